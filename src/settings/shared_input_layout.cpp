// Which layouts carry the turn-off delay, the pedal calibration and the
// shift-lock fields (shared_input_layout.h): the decoders of the
// identification block and of the group blocks read them back only there.
#include "settings/shared_input_layout.h"

#include "settings/count_scale.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "settings/module_state.h"

namespace {

bool Present(int32_t bit) { return (gProducts & bit) != 0; }
// Any other structure number counts as generation 0, for which both shared-input tests below
// answer true.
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

bool ShiftLock_ValuesHeld(bool brakeAndGear) {
  const bool soft = gPfTess_SoftStopController != 0;
  if (gExtDataStructNo == 1) return !soft;
  if (gGen2Product == 0) return true;
  // Tested before the soft stop: the mast-limit block overwrites both sets of values, whichever
  // brakeAndGear asks for.
  if (gPfTess_MastLimitController != 0) return false;
  return !(soft && brakeAndGear);
}

bool ShiftLock_BrakePedalValuesHeld() {
  if (gExtDataStructNo == 1 || gGen2Product == 0) return false;
  // Without the ground switch the wet brake writes bytes 67-72 only, so 73-84 keep the pedal
  // values.
  const bool groundSwitchedWetBrake = gPfTess_WetBrakeController != 0 && gPfTess_GNDSwitched != 0;
  return !groundSwitchedWetBrake && gPfTess_TransBrake == 0 && gPfTess_MastLimitController == 0 &&
         gPfTess_SoftStopController == 0;
}

Real ShiftLock_SpeedHeld(Real hz, Real lo, Real hi) {
  if (gExtDataStructNo != 1 && gGen2Product == 0) return Count_HeldWithin(scale::kPeriod2us, hz, lo, hi);
  // Must match WideBand() in the encoder, or the box would show a speed the image does not send.
  const bool wideBand = gPfTess_WideBandSpeedSensorAMP != 0 || gXds1WideBandSpeedSensorONEnabled != 0;
  const Real k = wideBand ? 4.0L : 1.0L;
  // The limits are divided by k as well, so count and limits compare on one scale. With the wide
  // band, 1,800 Hz goes out as 450 Hz: 138.89 ticks, so 139, which reads back as 1,798.56 Hz.
  return k * Count_HeldWithin(scale::kPeriod16us, hz / k, lo / k, hi / k);
}

// No wide-band quarter here: the encoders send this speed undivided.
Real SharedInput_WotSpeedHeld(Real hz, Real lo, Real hi) {
  const bool firstGeneration = gExtDataStructNo != 1 && gGen2Product == 0;
  return Count_HeldWithin(firstGeneration ? scale::kPeriod2us : scale::kPeriod16us, hz, lo, hi);
}

bool ShiftLock_PeriodHolds(Real hz) {
  const CountScale& s = scale::kPeriod16us;
  // Multiplying instead of dividing lets a zero or negative sum fail the first test with no
  // division by zero. The bounds are half a tick and s.max plus half a tick.
  return hz * ((static_cast<Real>(s.max) + 0.5L) * s.unit) >= 1.0L && hz * (0.5L * s.unit) <= 1.0L;
}
