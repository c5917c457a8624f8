// The idle-control page kind (idle_page_kind.h).
#include "settings/idle_page_kind.h"

#include "settings/feature_flags.h"
#include "settings/module_state.h"

// Picks one of four page kinds from global flags read afresh on each call, so a result kept by a
// caller goes stale once those flags change.
bool IdleCtrl_IsGen15() {
  return gPfIdle_IdleCtrlGen15Flag != 0 || gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo != 0;
}

IdlePageKind IdleCtrl_PageKind() {
  if (gPfArdo_T6Truck != 0) return IdlePage_T6;
  if (gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0) return IdlePage_Dpf;
  const bool shutDownFamily =
      gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown != 0 || gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown != 0;
  // A shut-down flag with gGen2Product at 0 and neither generation-1.5 condition set falls through
  // to IdlePage_Truck.
  if (IdleCtrl_IsGen15() || (shutDownFamily && gGen2Product != 0)) return IdlePage_InputParam;
  return IdlePage_Truck;
}
