// Settings_ResetForRead: the reset at the start of READ (settings_reset.h).
#include <string_view>
#include <type_traits>

#include "settings/feature_flags.h"
#include "settings/option_flags.h"
#include "settings/settings_records.h"
#include "settings/settings_reset.h"
#include "settings/shared_inputs.h"

namespace {

// The single-instance fields READ leaves alone: the New side, the user's
// requests for the next PROGRAM, the check list's counts, font and order,
// which travel with the operator lists that every reset keeps, and the
// program's own options, which last while it runs (the shift points'
// truncate option: 1 at start, changed only by its screen).
bool ReadResetKeeps(std::string_view name) {
  if (name.find("New") != std::string_view::npos) return true;
  static const char* const kRequests[] = {
      "gAcc_ChecklistGroup1Count", "gAcc_ChecklistGroup2Count", "gAcc_ChecklistMode", "gAcc_ChecklistRandomize",
      "gTelem_ProgramEcmClock",  "gTelem_EcmManualTimeZone", "gTelem_ManualUtcBiasMin",
      "gTelem_ManualDstBiasMin", "gAcc_SetEcmDateTime",
      "gIrRf_DefaultZoneSet",    "gAcc_CalibrateOrientationChecked",
      "gArdo_G25DuneValeStoreMilageInSettings", "gArdo_G25DuneValeStoredFiguresPending",
      "gTess_TruncateShiftPointToInteger"};
  for (const char* r : kRequests)
    if (name == r) return true;
  return false;
}

struct ReadResetClear {
  template <class T>
  void operator()(const char* name, T& field) const {
    if (!ReadResetKeeps(name)) field = T{};
  }
};

}  // namespace

void Settings_ResetForRead() {
  gTessCur = TessarinSettings{};
  gArdoCur = ArdoSettings{};
  gSdCur = ShutdownSettings{};
  gIdleCur = IdleCtrlSettings{};
  gSpeedoCur = SpeedoSettings{};
  gIrRfCur = IrRfReceiverSettings{};
  gAccCur = AccessCtrlSettings{};
  gTelemCur = TelematicsSettings{};

  const ReadResetClear clear;
  Tess_VisitSingleFields(clear);
  Ardo_VisitSingleFields(clear);
  Sd_VisitSingleFields(clear);
  Idle_VisitSingleFields(clear);
  Speedo_VisitSingleFields(clear);
  IrRf_VisitSingleFields(clear);
  Acc_VisitSingleFields(clear);
  Telem_VisitSingleFields(clear);
  SharedInput_ClearAllState();

  // The decoders' own New copies: the I/O logic structure, and the I/O
  // options with their defaults as at start-up.
  gIoLogicBlockNew = IoLogicRec{};
  gIoOptions = {};
  IoOptions_SetDefaults();

  // Every flag, the anti-tamper mirror included: the identification sets
  // those of the module in hand.
  gProductFeatureFlags = ProductFeatureFlags{};

  Settings_ResetAll();
}
