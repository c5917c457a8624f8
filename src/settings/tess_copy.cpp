// COPY of the transmission-lock settings: the plain copy of every twin, the
// speed scale, the WOT speed clamp, the limit table refresh, the throttle
// clamps on the speed-control New fields and the optional truncation of
// the EAT shift points to whole hertz.
#include "settings/scaling_state.h"
#include "settings/limit_table.h"
#include "foundation/real.h"
#include "settings/settings_copy.h"
#include "settings/settings_records.h"

namespace {

// Integer part of a shift point, toward zero (9.9 -> 9, -2.5 -> -2); a value
// that is not a number becomes 0 rather than reaching the module as garbage.
Real TruncateTowardZero(Real v) { return static_cast<Real>(Real_Fix(v)); }

}  // namespace

void Copy_TessarinBlock() {
  // Steps in this order: Limits_Init reads what the clamp and the copy wrote.
  gTessNew = gTessCur;
  gTractionOptionBits_New = gTractionOptionBits_Cur;
  Speed_Scale_Init();
  Copy_ClampWotSpeedTessarin();
  Limits_Init(0);
  Ardo_ClampThrottleNew();
  if (gTess_TruncateShiftPointToInteger != 0) {
    gTessNew.Xds1EATCtrlRShiftUpHz = TruncateTowardZero(gTessNew.Xds1EATCtrlRShiftUpHz);
    gTessNew.Xds1EATCtrlRShiftDownHz = TruncateTowardZero(gTessNew.Xds1EATCtrlRShiftDownHz);
  }
}

void Copy_AllBlocks() {
  Copy_TessarinBlock();
  Copy_ArdoBlock();
  Copy_ShutdownBlock();
  Copy_IdleCtrlBlock();
  Copy_SpeedoBlock();
  Copy_IrRfReceiverBlock();
  Copy_AccessCtrlBlock();
  Copy_TelematicsBlock();
}
