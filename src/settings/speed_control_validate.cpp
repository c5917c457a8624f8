// The check chain of the speed-control main block, shared by the standard,
// Ext Data Struct No 1 and No 2 validators, the image prefill and the
// encoder-only single-instance values.
//
// The chain: rows 1 to 7 (speed limit 1) always run; then exactly one group,
// the first whose switch is on, in the order speed 2, speed 3, throttle
// ramp, throttle tuning sets 1, 2, 3 (the Ext Data Struct variants stop after
// speed 3). A speed whose On frequency lies below its Off frequency fails,
// unless its speed algorithm is on: then the whole chain ends at once as
// passed. The first failing row ends the chain, except in the throttle-tuning
// groups, whose two halves are checked independently.
#include <algorithm>
#include <string>

#include "settings/limit_table.h"
#include "settings/count_scale.h"
#include "settings/feature_flags.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/speed_fields.h"
#include "settings/input_range.h"
#include "platform/sys/message_box.h"
#include "settings/setting_limits.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"
#include "settings/speed_control_image.h"
#include "settings/speed_wide_band.h"

int32_t& gSteeringAngleTractionEnabled = gEflTractionEnabled;
uint16_t& gSteerMaxSpeedIncrement = gEflMaxSpeedDifferentialBeforeTraction;
uint16_t& gSteerInTractionSpeedIncrement = gEflMaxSpeedDifferentialDuringTraction;
Real& gSteerKp = gEflKp;
Real& gSteerNoiseMarginHz = gEflNoiseMarginHz;
Real& gSteerThrottleIncrements = gEflThrottleIncrements;
uint16_t& gSteerParamTransition = gEflSteerTransitionParameter;
Real& gSteerAngleLeftV = gSteerMaxLeftV;
Real& gSteerAngleStraightV = gSteerStraightV;
Real& gSteerAngleRightV = gSteerMaxRightV;
Real gSteerTraction_NoiseMarginCount = 0;
uint16_t gSteerTraction_ThrottleIncrementsCount = 0;

void SpeedControlImage_ClearState() {
  gSteeringAngleTractionEnabled = 0;
  gSteerMaxSpeedIncrement = gSteerInTractionSpeedIncrement = 0;
  gSteerKp = gSteerNoiseMarginHz = gSteerThrottleIncrements = 0;
  gSteerParamTransition = 0;
  gSteerTraction_NoiseMarginCount = 0;
  gSteerTraction_ThrottleIncrementsCount = 0;
}

Real ArdoSpeed_FrequencyHeld(Real hz, Real lo, Real hi, bool reverse) {
  const bool extended = gExtDataStructNo == 1 || gExtDataStructNo == 2;
  // The wide-band condition of the encoders: a forward speed by the rule
  // of 4, every reverse speed set only with the module's own wide-band
  // switch.
  const bool wide = reverse ? gXds1WideBandSpeedSensorONEnabled != 0 : ArdoSpeed_WideBand();
  const bool firstGeneration = !extended && gGen2Product == 0;
  const CountScale& s = firstGeneration ? scale::kPeriod2us : scale::kPeriod16us;
  const Real k = !firstGeneration && wide ? 4.0L : 1.0L;
  if (hz > 0) {
    const int64_t ticks = Count_Nearest(s, hz / k);
    if (ticks >= 1 && ticks <= static_cast<int64_t>(s.max)) return hz;
  }
  return k * Count_HeldWithin(s, hz / k, lo / k, hi / k);
}

Real ArdoSpeed_FrequencyHeldWithin(Real hz, Real lo, Real hi) {
  const Real held = ArdoSpeed_FrequencyHeld(hz, lo, hi);
  if (held != hz || !(lo <= hz && hz <= hi)) return held;
  // The divisor and tick of a forward speed, as ArdoSpeed_FrequencyHeld.
  const bool extended = gExtDataStructNo == 1 || gExtDataStructNo == 2;
  const bool wide = ArdoSpeed_WideBand();
  const bool firstGeneration = !extended && gGen2Product == 0;
  const CountScale& s = firstGeneration ? scale::kPeriod2us : scale::kPeriod16us;
  const Real k = !firstGeneration && wide ? 4.0L : 1.0L;
  // The highest and lowest frequencies a period inside the limits holds.
  const Real top = k * Count_HeldWithin(s, hi / k, lo / k, hi / k);
  const Real bottom = k * Count_HeldWithin(s, lo / k, lo / k, hi / k);
  if (hz > top) return top;
  if (hz < bottom) return bottom;
  return hz;
}

namespace {

enum class SpeedControlValidateRow { Pass, Fail, EndPassed };

// Both bounds inclusive; a value that cannot be compared (NaN) fails.
SpeedControlValidateRow CheckRange(Real v, Real lo, Real hi, const std::string& text) {
  if (lo <= v && v <= hi) return SpeedControlValidateRow::Pass;
  Chk_Reject(text.c_str());
  return SpeedControlValidateRow::Fail;
}

// A frequency within its limits that no period of the layout carries (1 Hz
// on a wide-band module, from a file) fails too: the module would get the
// low 16 bits of its period, another frequency.
SpeedControlValidateRow CheckFrequency(Real v, Real lo, Real hi, const std::string& text) {
  SpeedControlValidateRow r = CheckRange(v, lo, hi, text);
  if (r != SpeedControlValidateRow::Pass || ArdoSpeed_FrequencyHeld(v, lo, hi) == v) return r;
  Chk_Reject(text.c_str());
  return SpeedControlValidateRow::Fail;
}

// On against Off: On >= Off passes; On < Off fails unless the speed's
// algorithm is on, which ends the chain as passed.
SpeedControlValidateRow CheckOnOff(Real on, Real off, int32_t algorithmOn, const std::string& text) {
  if (on >= off) return SpeedControlValidateRow::Pass;
  if (on < off && algorithmOn != 0) return SpeedControlValidateRow::EndPassed;
  Chk_Reject(text.c_str());
  return SpeedControlValidateRow::Fail;
}

struct SpeedFields {
  Real apps1, apps2, onHz, offHz, onDelay, offDelay, activation;
  int32_t algorithm;
};

SpeedFields Speed(int k) {
  const ArdoSettings& n = gArdoNew;
  switch (k) {
    case 1:
      return {n.SpeedLimit1Apps1V, n.SpeedLimit1Apps2V, n.SpeedLimit1OnHz, n.SpeedLimit1OffHz,
              n.SpeedLimit1OnDelayMs, n.SpeedLimit1OffDelayMs, 0, n.Velomance1AlgorithmTurnedON};
    case 2:
      return {n.SpeedLimit2Apps1V, n.SpeedLimit2Apps2V, n.SpeedLimit2OnHz, n.SpeedLimit2OffHz,
              n.SpeedLimit2OnDelayMs, n.SpeedLimit2OffDelayMs, n.Speed2ActivationDelayMs,
              n.Velomance2AlgorithmTurnedON};
    default:
      return {n.SpeedLimit3Apps1V, n.SpeedLimit3Apps2V, n.SpeedLimit3OnHz, n.SpeedLimit3OffHz,
              n.SpeedLimit3OnDelayMs, n.SpeedLimit3OffDelayMs, n.Speed3ActivationDelayMs,
              n.Velomance3AlgorithmTurnedON};
  }
}

// The rows of speed limit k. Speed 1 tests On against Off right after the
// On frequency; speeds 2 and 3 after the Off frequency, and add the
// activation delay.
SpeedControlValidateRow SpeedRows(int k, Real apps1Max, Real apps2Max) {
  const SpeedFields s = Speed(k);
  const std::string sl = "Invalid Speed Limit " + std::to_string(k);
  const int b = TuningLimits_Group(k);
  const auto& tl = TuningLimits;
  SpeedControlValidateRow r;
  if ((r = CheckRange(Input_Map(s.apps1), 0, apps1Max, sl + " [V] APPS1")) != SpeedControlValidateRow::Pass) return r;
  if ((r = CheckRange(Input_Map_Inv(s.apps2), 0, apps2Max, sl + " [V] APPS2")) != SpeedControlValidateRow::Pass)
    return r;
  if ((r = CheckFrequency(s.onHz, tl[b + 1], tl[b], sl + " (On) [Hz]")) != SpeedControlValidateRow::Pass) return r;
  if (k == 1) {
    if ((r = CheckOnOff(s.onHz, s.offHz, s.algorithm, sl + " (On) [Hz]")) != SpeedControlValidateRow::Pass) return r;
    if ((r = (s.algorithm != 0 ? CheckRange : CheckFrequency)(s.offHz, tl[b + 3], tl[b + 2], sl + " (Off) [Hz]")) !=
        SpeedControlValidateRow::Pass)
      return r;
  } else {
    if ((r = (s.algorithm != 0 ? CheckRange : CheckFrequency)(s.offHz, tl[b + 3], tl[b + 2], sl + " (Off) [Hz]")) !=
        SpeedControlValidateRow::Pass)
      return r;
    if ((r = CheckOnOff(s.onHz, s.offHz, s.algorithm, sl + " (On) [Hz]")) != SpeedControlValidateRow::Pass) return r;
  }
  if ((r = CheckRange(s.onDelay, tl[b + 5], tl[b + 4], sl + " (On) Delay")) != SpeedControlValidateRow::Pass) return r;
  if ((r = CheckRange(s.offDelay, tl[b + 7], tl[b + 6], sl + " (Off) Delay")) != SpeedControlValidateRow::Pass)
    return r;
  if (k > 1) {
    const std::string act = "Invalid Speed " + std::to_string(k) + " Activation Delay";
    if ((r = CheckRange(s.activation, kArdoActivationDelayMinMs, kArdoActivationDelayMaxMs, act)) != SpeedControlValidateRow::Pass)
      return r;
  }
  return SpeedControlValidateRow::Pass;
}

// One throttle-tuning set: two independent halves, each a speed range and
// the maximum throttle that goes with it (checked only when the range
// passed).
int32_t TuningRows(Real range1, Real max1, Real range2, Real max2) {
  int32_t ok = 1;
  const Real hi = TuningLimits[62];
  if (CheckRange(range1, 1, hi, "Invalid Speed Range 1 [Hz] - Throttle Tuning") != SpeedControlValidateRow::Pass)
    ok = 0;
  else if (CheckRange(max1, 0, 100, "Invalid Max Throttle (Range 1) [%] - Throttle Tuning") !=
           SpeedControlValidateRow::Pass)
    ok = 0;
  if (CheckRange(range2, 1, hi, "Invalid Speed Range 2 [Hz] - Throttle Tuning") != SpeedControlValidateRow::Pass)
    ok = 0;
  else if (CheckRange(max2, 0, 100, "Invalid Max Throttle (Range 2) [%] - Throttle Tuning") !=
           SpeedControlValidateRow::Pass)
    ok = 0;
  return ok;
}

int32_t Verdict(SpeedControlValidateRow r) { return r == SpeedControlValidateRow::Fail ? 0 : 1; }

// Whether speed k (1 to 8) is on: speed 1 always is.
bool SpeedOn(const ArdoSettings& n, int k) {
  const int32_t on[8] = {1, n.EnableSpeed2Limit, n.EnableSpeed3Limit, n.EnableSpeed4Limit,
                         n.Xds2EnableSpeed5, n.Xds2EnableSpeed6, n.Xds2EnableSpeed7, n.Xds2EnableSpeed8};
  return on[k - 1] != 0;
}

}  // namespace

int32_t ArdoSpeed_DualJoystickForward(int first, int last) {
  if (gPfArdo_PctThrottleEnabled == 0 || gPfArdo_MoreFlgsJoyStickDualApps == 0 ||
      gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn == 0)
    return 1;
  ArdoSettings& n = gArdoNew;
  for (int k = std::max(first, 1); k <= std::min(last, 8); ++k) {
    if (!SpeedOn(n, k)) continue;
    const ArdoSpeedFields f = ArdoSpeed_Fields(n, k);
    const std::string sl = "Invalid Speed Limit " + std::to_string(k);
    if (*f.apps1Dig <= kSensorIdleCount) return Chk_Reject(sl + " [V] APPS1");
    if (*f.apps2Dig <= kSensorIdleCount) return Chk_Reject(sl + " [V] APPS2");
  }
  return 1;
}

namespace {

// A frequency the layout's period carries as it stands (0 goes out as 0).
bool PeriodCarries(Real hz, bool reverse) { return ArdoSpeed_FrequencyHeld(hz, hz, hz, reverse) == hz; }

// Speed k's On and (tuning algorithm off) Off frequencies, forward or of
// its reverse set.
int32_t PeriodsOfSpeed(int k, Real on, Real off, int32_t algorithm, bool reverse) {
  const std::string sl = "Invalid Speed Limit " + std::to_string(k);
  const std::string set = reverse ? " - Reverse" : "";
  if (!PeriodCarries(on, reverse)) return Chk_Reject(sl + " (On) [Hz]" + set);
  if (algorithm == 0 && !PeriodCarries(off, reverse)) return Chk_Reject(sl + " (Off) [Hz]" + set);
  return 1;
}

}  // namespace

int32_t ArdoSpeed_PeriodsCarried(int first, int last) {
  ArdoSettings& n = gArdoNew;
  for (int k = std::max(first, 1); k <= std::min(last, 8); ++k) {
    if (!SpeedOn(n, k)) continue;
    const ArdoSpeedFields f = ArdoSpeed_Fields(n, k);
    if (PeriodsOfSpeed(k, *f.onHz, *f.offHz, *f.algorithm, false) == 0) return 0;
  }
  return 1;
}

int32_t ArdoSpeed_ReversePeriodsCarried() {
  ArdoSettings& n = gArdoNew;
  for (int k = 1; k <= 8; ++k) {
    const SeparateSpeedLimitRec& r = n.Xds2SeparateForwRevSpeedLimits[static_cast<size_t>(k - 1)];
    if (r.On == 0) continue;
    if (PeriodsOfSpeed(k, r.OnHz, r.OffHz, *ArdoSpeed_Fields(n, k).algorithm, true) == 0) return 0;
  }
  return 1;
}

int32_t ArdoSpeed_CheckChain(bool extDs) {
  const auto& tl = TuningLimits;
  const ArdoSettings& n = gArdoNew;
  auto appsMax = [&](int k, int input) -> Real {
    return extDs ? tl[2 * (k - 1) + (input - 1)] : Real(5.0L);
  };

  SpeedControlValidateRow r = SpeedRows(1, appsMax(1, 1), appsMax(1, 2));
  if (r != SpeedControlValidateRow::Pass) return Verdict(r);

  if (n.EnableSpeed2Limit != 0) return Verdict(SpeedRows(2, appsMax(2, 1), appsMax(2, 2)));
  if (n.EnableSpeed3Limit != 0) return Verdict(SpeedRows(3, appsMax(3, 1), appsMax(3, 2)));
  if (extDs) return 1;

  if (n.ThrottleRampLimitEnabled != 0) {
    if (CheckRange(n.ThrottleRampTimeS, tl[60], kThrottleRampTimeMaxS,
                   "Invalid Throttle Ramp Time [S] (from Idle to WOT)") != SpeedControlValidateRow::Pass)
      return 0;
    return Verdict(CheckRange(n.ThrottleRampTurnOFFSpeedHz, 1, tl[61],
                              "Invalid Throttle Ramp OFF Speed [Hz]"));
  }
  if (n.ThrottleTuning1Enabled != 0)
    return TuningRows(n.ThrottleTuning1SpeedRange1Hz, n.ThrottleTuning1MaxThrottlePct,
                      n.ThrottleTuning1SpeedRange2Hz, n.ThrottleTuning1MaxThrottlePct2);
  if (n.ThrottleTuning2Enabled != 0)
    return TuningRows(n.ThrottleTuning2SpeedRange1Hz, n.ThrottleTuning2MaxThrottlePct,
                      n.ThrottleTuning2SpeedRange2Hz, n.ThrottleTuning2MaxThrottlePct2);
  if (n.ThrottleTuning3Enabled != 0)
    return TuningRows(n.ThrottleTuning3SpeedRange1Hz, n.ThrottleTuning3MaxThrottlePct,
                      n.ThrottleTuning3SpeedRange2Hz, n.ThrottleTuning3MaxThrottlePct2);
  return 1;
}
