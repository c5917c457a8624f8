// Which layouts carry the turn-off delay and the pedal calibration
// (shared_input_layout.h): the decoders of the identification block and of
// the group blocks read them back only there.
#include "settings/shared_input_layout.h"

#include "settings/feature_flags.h"
#include "settings/module_state.h"

namespace {

bool Present(int32_t bit) { return (gProducts & bit) != 0; }
bool ExtendedStructure() { return gExtDataStructNo == 1 || gExtDataStructNo == 2; }
bool ShiftLockOrSpeedControl() { return Present(kProductBitTessarin) || Present(kProductBitArdo); }

}  // namespace

bool SharedInput_TurnOffDelayHeld() {
  if (!ExtendedStructure()) return true;
  if (ShiftLockOrSpeedControl() || Present(kProductBitIrRf) || Present(kProductBitAccessCtrl)) return true;
  if (Present(kProductBitTelematics) && (gExtDataStructNo == 1 || gPfTelem_BigQuill != 0)) return true;
  return gExtDataStructNo == 1 && gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0;
}

bool SharedInput_PedalCalibrationHeld() { return !ExtendedStructure() || ShiftLockOrSpeedControl(); }
