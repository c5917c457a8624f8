// The help application's work area and arithmetic (help_app_model.h).
#include "screens/tuning_assistant/help_app_model.h"

#include <algorithm>

#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/module_state.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/shared_inputs.h"
#include "settings/speed_calc.h"

// Converts the New settings of speeds 1 to 6 into gain words and percentages, and turns
// percentages back into gains. Velomance_SetConstants has to run first, since the formulas divide
// by its factors; Velomance_ToModuleUnits then fills the shared arrays below for one direction.
// The boiler-plate and clone functions compute from those arrays into their own, without touching
// the settings. Velomance_WriteGains, Velomance_WriteClone and Velomance_RestoreSpeed carry
// results back through the pointers of HelpSpeedRefs, so forward and reverse speeds share the same
// code.
int32_t gHelpForward = 0;
int32_t gHelpOpened = 0;
HelpWords gHelpKpSrc{}, gHelpKiSrc{}, gHelpKdSrc{};
HelpReals gHelpHz{}, gHelpApps1V{}, gHelpApps2V{};
HelpWords gHelpApps1Dig{}, gHelpApps2Dig{};
HelpReals gHelpThrRedV{}, gHelpThrRedCounts{}, gHelpAppsCounts{};
HelpFlags gHelpCopyFrom{};
int32_t gHelpCopyToNC = 0;
HelpFlags gHelpCopyTo{};
HelpWords gHelpKpOrig{}, gHelpKiOrig{}, gHelpKdOrig{};
HelpReals gHelpHzOrig{}, gHelpApps1VOrig{}, gHelpApps2VOrig{};
HelpReals gHelpKpOnsetPctOrig{}, gHelpKiModPctOrig{}, gHelpKdModPctOrig{};
HelpWords gHelpKpClone{}, gHelpKiClone{}, gHelpKdClone{};
HelpReals gHelpHzClone{}, gHelpApps1VClone{}, gHelpApps2VClone{};
HelpWords gHelpApps1DigClone{}, gHelpApps2DigClone{};
std::array<int32_t, 6> gHelpAppsSyncClone{};
HelpFlags gHelpBpNC{}, gHelpBpHot{}, gHelpBpMedium{}, gHelpBpSoft{};
HelpReals gHelpKpOnsetPctBp{}, gHelpKiModPctBp{}, gHelpKdModPctBp{};
HelpWords gHelpKpBp{}, gHelpKiBp{}, gHelpKdBp{};
Real gHelpHotKpOnsetPct = 0, gHelpHotKiModPct = 0, gHelpHotKdModPct = 0;
Real gHelpMediumKpOnsetPct = 0, gHelpMediumKiModPct = 0, gHelpMediumKdModPct = 0;
Real gHelpSoftKpOnsetPct = 0, gHelpSoftKiModPct = 0, gHelpSoftKdModPct = 0;
HelpWords gHelpKpTune{}, gHelpKiTune{}, gHelpKdTune{};
HelpReals gHelpKpOnsetPctTune{}, gHelpKiModPctTune{}, gHelpKdModPctTune{};
std::array<uint8_t, 6> gHelpTunePctUndefined{};

namespace {

// Speeds 1 to 6 give 0 to 5. A number outside is held to the nearest end, so the index cannot
// leave the six-element arrays.
size_t Ix(int n) { return static_cast<size_t>(std::clamp(n, 1, 6) - 1); }

// The initializers are positional and must follow the member order of HelpSpeedRefs. OnHz appears
// twice because a forward speed has no separate tuning frequency: tuneHz and onHz point to the
// same value. OffHz and the two delays stand in the places of the gain mirrors.
#define FWD_SPEED(sw, gains, lim, k)                                                             \
  HelpSpeedRefs {                                                                                \
    &gArdoNew.sw##AlgorithmTurnedON, &gains##Kp, &gains##Ki, &gains##Kd, &gArdoNew.lim##OnHz,   \
        &gArdoNew.lim##OnHz, &gArdoNew.lim##OffHz, &gArdoNew.lim##OnDelayMs,                     \
        &gArdoNew.lim##OffDelayMs, &gArdoNew.lim##Apps1V, &gArdoNew.lim##Apps2V,                 \
        &gArdoNew.lim##Apps1Dig, &gArdoNew.lim##Apps2Dig, &gArdo_SpeedLimitAppsSync[k]          \
  }

// A switch is needed because the forward settings are separately named members, not an array, and
// speeds 5 and 6 carry another prefix than 1 to 4.
HelpSpeedRefs Forward(int n) {
  switch (n) {
    case 1: return FWD_SPEED(Velomance1, gArdo_Velomance1, SpeedLimit1, 0);
    case 2: return FWD_SPEED(Velomance2, gArdo_Velomance2, SpeedLimit2, 1);
    case 3: return FWD_SPEED(Velomance3, gArdo_Velomance3, SpeedLimit3, 2);
    case 4: return FWD_SPEED(Velomance4, gArdo_Velomance4, SpeedLimit4, 3);
    case 5: return FWD_SPEED(Xds2Velomance5, gArdo_Xds2Velomance5, Xds2SpeedLimit5, 4);
    default: return FWD_SPEED(Xds2Velomance6, gArdo_Xds2Velomance6, Xds2SpeedLimit6, 5);
  }
}
#undef FWD_SPEED

// The tuning record holds the frequency at 0 and Kp, Ki, Kd at 1 to 3, hence the order of the
// pointers. The switch is the forward one, so turning a speed off turns it off in both directions.
HelpSpeedRefs Reverse(int n) {
  const size_t i = Ix(n);
  RevPreserveRec& tune = gArdo_Xds2SeparateForwRevVloMancePreserves[i];
  SeparateSpeedLimitRec& lim = gArdoNew.Xds2SeparateForwRevSpeedLimits[i];
  SpeedSetEntry& set = gSpeedSetAppsCounts.Entries[i];
  return HelpSpeedRefs{&Velomance_AlgorithmOn(n), &tune[1],       &tune[2],       &tune[3],  &tune[0],
                       &lim.OnHz,                 &lim.OffHz,     &lim.OnDelayMs, &lim.OffDelayMs,
                       &lim.Apps1V,               &lim.Apps2V,    &set.Apps1Dig,  &set.Apps2Dig,
                       &gSpeedSetAppsSync[i]};
}

// The single-precision 0.05 of the derivative time base.
const Real kD = 500000.0L * static_cast<Real>(0.05f);

// These read the factors at each call, so a change by Velomance_SetConstants takes effect at once.
// As Real they also keep fractions in the divisions: a Kp of 1536 over 1024 is 1.5, not 1.
Real P() { return static_cast<Real>(gSpeedCalcPrescaler); }
Real C1() { return static_cast<Real>(gSpeedCalcKpDivisor); }
Real C2() { return static_cast<Real>(gSpeedCalcKiDivisor); }
Real C3() { return static_cast<Real>(gSpeedCalcKdDivisor); }

// Catches the divisions by zero of the formulas in one place. At 0 Hz the Kp onset ends in 0 / 0
// and comes back undefined; a Kp of 0 with a reduction above 0 makes the period infinite, which
// ends in a defined 0 %.
HelpPct Pct(Real v) {
  if (!Real_IsFinite(v)) return {0, false};
  return {v == 0 ? 0.0L : v, true};  // a negative zero would show "-0.00"
}

void ThrottleReduction(size_t i) {
  // With digital percent throttle the reduction is counted down from 921, so a digital value of
  // 700 gives R = 221 and A = 700. The reduction in volts is not updated on this path.
  if (gPfArdo_PctThrottleEnabled != 0) {
    gHelpThrRedCounts[i] = 921.0L - static_cast<Real>(gHelpApps1Dig[i]);
    gHelpAppsCounts[i] = gHelpApps1Dig[i];
    return;
  }
  // The joystick case is tested first and so wins over an inverted input. Only the inverted case
  // measures from the idle voltage, with the speed's own voltage flipped before it is subtracted.
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0)
    gHelpThrRedV[i] = gWOTApps1V - gHelpApps1V[i];
  else if (Input_Is_Inverted() != 0)
    gHelpThrRedV[i] = gIdleApps1V - Input_Flip(gHelpApps1V[i]);
  else
    gHelpThrRedV[i] = gWOTApps1V - gHelpApps1V[i];
  // Volts become counts as a share of 1024, so gInputFullScale must already be set. With a full
  // scale of 5, a reduction of 1 V is 204.8 counts; the fraction is kept.
  gHelpThrRedCounts[i] = gHelpThrRedV[i] * 1024.0L / gInputFullScale;
  gHelpAppsCounts[i] = gHelpApps1V[i] * 1024.0L / gInputFullScale;
}

// A null `undefined` drops the marks, as the as-opened percentages do. Otherwise the byte is
// written whole, replacing older bits: Kp and Ki undefined give 1 | 2 = 3.
void Percentages(int n, uint16_t kp, uint16_t ki, uint16_t kd, Real& onset, Real& kiMod, Real& kdMod,
                 uint8_t* undefined) {
  const HelpPct a = Velomance_KpOnsetPct(n, kp), b = Velomance_KiModPct(n, kp, ki), c = Velomance_KdModPct(n, kp, kd);
  onset = a.value;
  kiMod = b.value;
  kdMod = c.value;
  if (undefined)
    *undefined = static_cast<uint8_t>((a.defined ? 0 : kHelpPctKp) | (b.defined ? 0 : kHelpPctKi) |
                                      (c.defined ? 0 : kHelpPctKd));
}

}  // namespace

HelpSpeedRefs Velomance_SpeedRefs(int n, bool forward) { return forward ? Forward(n) : Reverse(n); }

// Returns a reference into the New settings, so a caller can also switch the speed off by
// assigning to it.
int32_t& Velomance_AlgorithmOn(int n) { return *Forward(n).on; }

bool Velomance_AnyOn() {
  for (int n = 1; n <= 6; ++n)
    if (Velomance_AlgorithmOn(n) != 0) return true;
  return false;
}

void Velomance_SetConstants() {
  if (gGen2Product != 0)
    SpeedCalcConstants = {8, 1024, 65536, 256};
  else
    SpeedCalcConstants = {1, 1024, 2048, 4096};
  const bool wideBand = gPfArdo_ElectricForkLift != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 ||
                        gXds1WideBandSpeedSensorONEnabled != 0;
  // Must follow the assignment of the four factors, which would overwrite it: on a Gen 2 module
  // the prescaler goes from 8 to 2. With joystick APPS only the enabled wide-band switch counts;
  // without it, any of the three wide-band conditions does.
  if ((gPfArdo_JoyStickApps == 0 && wideBand) ||
      (gPfArdo_JoyStickApps != 0 && gXds1WideBandSpeedSensorONEnabled != 0))
    gSpeedCalcPrescaler = 2;
  gInputFullScale = Input_Full_Scale();
  gHelpHotKpOnsetPct = 55;
  gHelpMediumKpOnsetPct = 47;
  gHelpSoftKpOnsetPct = 40;
  gHelpHotKiModPct = 30;
  gHelpMediumKiModPct = 22;
  gHelpSoftKiModPct = 15;
  gHelpHotKdModPct = 6;
  gHelpMediumKdModPct = 4;
  gHelpSoftKdModPct = 2;
}

// The finite test comes before the clamp, because a NaN passes through std::clamp unchanged and
// its conversion to an integer is undefined. Examples: -3 gives 0, 2.5 gives 2, 3.5 gives 4, 70000
// gives 65535.
uint16_t Velomance_GainWord(Real x) {
  if (!Real_IsFinite(x)) return 0;
  return static_cast<uint16_t>(Real_RoundEven(std::clamp(x, 0.0L, 65535.0L)));
}

// Example with P = 8, C1 = 1024, 5000 Hz, a reduction of 100 counts and Kp 8192: the period is
// 12.5 + 12.5 = 25 ticks, which is 2500 Hz, or 50 %. Raising Kp shortens the first term and moves
// the onset towards 100 %.
HelpPct Velomance_KpOnsetPct(int n, uint16_t kp) {
  const size_t i = Ix(n);
  const Real f = gHelpHz[i];
  const Real t = C1() * gHelpThrRedCounts[i] / static_cast<Real>(kp) + 500000.0L / (f * P());
  return Pct(500000.0L / (t * P()) / f * 100.0L);
}

// Example with C1 = 1024, C2 = 65536, Kp 8192, Ki 20 and 800 APPS counts: 8 x 20 / 65536 x 65535
// is just under 160 counts, about 20 %. Kp is a factor, so the same Ki gives another percentage
// after Kp changes.
HelpPct Velomance_KiModPct(int n, uint16_t kp, uint16_t ki) {
  const size_t i = Ix(n);
  return Pct((static_cast<Real>(kp) / C1() * static_cast<Real>(ki) / C2() * 65535.0L) / gHelpAppsCounts[i] * 100.0L);
}

// Example with P = 8, C1 = 1024, C3 = 256, 5000 Hz, Kp 8192, Kd 2560 and 800 APPS counts: w is
// about 0.625, so 8 x 10 x 0.625 = 50 counts, or 6.25 %.
HelpPct Velomance_KdModPct(int n, uint16_t kp, uint16_t kd) {
  const size_t i = Ix(n);
  const Real w = kD / (gHelpHz[i] * P());
  return Pct((static_cast<Real>(kp) / C1() * static_cast<Real>(kd) / C3() * w) / gHelpAppsCounts[i] * 100.0L);
}

// Solves the onset formula for Kp. With the numbers of that example, 50 % is a period of 25 ticks;
// less the 12.5 ticks of the limit itself this leaves 12.5, and 102400 / 12.5 gives back 8192.
uint16_t Velomance_KpFromOnset(int n, Real onset) {
  if (onset == 0) return 0;
  const size_t i = Ix(n);
  const Real f = gHelpHz[i];
  return Velomance_GainWord(C1() * gHelpThrRedCounts[i] /
                            (500000.0L / (onset * P() / 100.0L * f) - 500000.0L / (f * P())));
}

// The Kp passed in must be the final, rounded word, since it divides the result. 20 % of 800
// counts with Kp 8192 gives 20.0003, which rounds back to the Ki of 20.
uint16_t Velomance_KiFromMod(int n, uint16_t kp, Real mod) {
  if (mod == 0 || kp == 0) return 0;
  return Velomance_GainWord(mod / 100.0L * gHelpAppsCounts[Ix(n)] * C1() / static_cast<Real>(kp) * C2() / 65535.0L);
}

uint16_t Velomance_KdFromMod(int n, uint16_t kp, Real mod) {
  if (mod == 0 || kp == 0) return 0;
  const size_t i = Ix(n);
  return Velomance_GainWord(mod / 100.0L * gHelpAppsCounts[i] * C1() / static_cast<Real>(kp) * C3() /
                            (kD / (gHelpHz[i] * P())));
}

// The order inside the loop matters: voltages are rebuilt before they are read, the throttle
// reduction needs the voltages and digital values, and the percentages need the reduction and the
// frequency.
void Velomance_ToModuleUnits(int32_t forward) {
  const bool fwd = forward != 0;
  for (int n = 1; n <= 6; ++n) {
    const size_t i = Ix(n);
    const HelpSpeedRefs s = Velomance_SpeedRefs(n, fwd);
    gHelpKpSrc[i] = Velomance_GainWord(*s.kp);
    gHelpKiSrc[i] = Velomance_GainWord(*s.ki);
    gHelpKdSrc[i] = Velomance_GainWord(*s.kd);
    // This writes into the New settings, not just into the work area: the digital values lead, and
    // the voltages and sync code are brought into line with them.
    if (fwd && gPfArdo_PctThrottleEnabled != 0) {
      *s.apps1V = Sensor_CountsToValue_A(*s.dig1);
      *s.apps2V = Sensor_CountsToValue_B(*s.dig2);
      Sensor_SyncValues(*s.apps1V, *s.apps2V, *s.sync);
    }
    gHelpApps1V[i] = *s.apps1V;
    gHelpApps2V[i] = *s.apps2V;
    gHelpHz[i] = *s.onHz;
    gHelpApps1Dig[i] = *s.dig1;
    gHelpApps2Dig[i] = *s.dig2;
    // Three copies start equal and then part ways: Src is what Cancel writes back, Orig is what
    // the copy section shows and clones from, and Tune is what the user edits.
    gHelpKpOrig[i] = gHelpKpTune[i] = gHelpKpSrc[i];
    gHelpKiOrig[i] = gHelpKiTune[i] = gHelpKiSrc[i];
    gHelpKdOrig[i] = gHelpKdTune[i] = gHelpKdSrc[i];
    gHelpBpNC[i] = 1;
    gHelpBpHot[i] = gHelpBpMedium[i] = gHelpBpSoft[i] = 0;
    gHelpHzOrig[i] = gHelpHzClone[i] = gHelpHz[i];
    gHelpApps1VOrig[i] = gHelpApps1VClone[i] = gHelpApps1V[i];
    gHelpApps2VOrig[i] = gHelpApps2V[i];
    ThrottleReduction(i);
    Percentages(n, gHelpKpOrig[i], gHelpKiOrig[i], gHelpKdOrig[i], gHelpKpOnsetPctOrig[i], gHelpKiModPctOrig[i],
                gHelpKdModPctOrig[i], nullptr);
    Percentages(n, gHelpKpTune[i], gHelpKiTune[i], gHelpKdTune[i], gHelpKpOnsetPctTune[i], gHelpKiModPctTune[i],
                gHelpKdModPctTune[i], &gHelpTunePctUndefined[i]);
  }
}

void Velomance_BoilerPlateNC(int n) {
  const size_t i = Ix(n);
  gHelpBpNC[i] = 1;
  gHelpBpHot[i] = gHelpBpMedium[i] = gHelpBpSoft[i] = 0;
}

void Velomance_BoilerPlateGains(int n, HelpLevel level) {
  const size_t i = Ix(n);
  gHelpBpNC[i] = 0;
  gHelpBpHot[i] = level == kHelpHot;
  gHelpBpMedium[i] = level == kHelpMedium;
  gHelpBpSoft[i] = level == kHelpSoft;
  // The rows must follow the order of HelpLevel, since the level is the row index: kHelpMedium is
  // 1 and takes 47, 22 and 4 as Velomance_SetConstants sets them.
  const Real p[3][3] = {{gHelpHotKpOnsetPct, gHelpHotKiModPct, gHelpHotKdModPct},
                        {gHelpMediumKpOnsetPct, gHelpMediumKiModPct, gHelpMediumKdModPct},
                        {gHelpSoftKpOnsetPct, gHelpSoftKiModPct, gHelpSoftKdModPct}};
  gHelpKpOnsetPctBp[i] = p[level][0];
  gHelpKiModPctBp[i] = p[level][1];
  gHelpKdModPctBp[i] = p[level][2];
  // Kp comes first because the Ki and Kd formulas divide by it. If it comes out as 0, both of the
  // others become 0 too.
  gHelpKpBp[i] = Velomance_KpFromOnset(n, gHelpKpOnsetPctBp[i]);
  gHelpKiBp[i] = Velomance_KiFromMod(n, gHelpKpBp[i], gHelpKiModPctBp[i]);
  gHelpKdBp[i] = Velomance_KdFromMod(n, gHelpKpBp[i], gHelpKdModPctBp[i]);
}

// Each gain goes to its tuning place and to its mirror in the speed limit in one statement, so the
// two cannot differ after a write.
void Velomance_WriteGains(int n, bool forward, uint16_t kp, uint16_t ki, uint16_t kd) {
  const HelpSpeedRefs s = Velomance_SpeedRefs(n, forward);
  *s.kp = *s.offHz = kp;
  *s.ki = *s.onDelay = ki;
  *s.kd = *s.offDelay = kd;
}

// The clone is stored under the target's index but filled from the source's. Gains, frequency and
// voltages are the as-opened ones, so a copy written since the last conversion does not change
// what is cloned.
void Velomance_MakeClone(int t, int k) {
  const size_t ti = Ix(t), ki = Ix(k);
  gHelpHzClone[ti] = gHelpHzOrig[ki];
  gHelpApps1VClone[ti] = gHelpApps1VOrig[ki];
  gHelpApps2VClone[ti] = gHelpApps2VOrig[ki];
  // The digital values and the sync code come from forward speed k as New
  // holds them now, in either direction.
  const HelpSpeedRefs src = Forward(k);
  gHelpApps1DigClone[ti] = *src.dig1;
  gHelpApps2DigClone[ti] = *src.dig2;
  gHelpAppsSyncClone[ti] = *src.sync;
  gHelpKpClone[ti] = gHelpKpOrig[ki];
  gHelpKiClone[ti] = gHelpKiOrig[ki];
  gHelpKdClone[ti] = gHelpKdOrig[ki];
}

void Velomance_WriteClone(int n, bool forward) {
  const size_t i = Ix(n);
  const HelpSpeedRefs s = Velomance_SpeedRefs(n, forward);
  Velomance_WriteGains(n, forward, gHelpKpClone[i], gHelpKiClone[i], gHelpKdClone[i]);
  *s.tuneHz = *s.onHz = gHelpHzClone[i];
  // The target receives its APPS point in one form: a reverse speed gets digital values computed
  // from the cloned voltages, a forward speed gets the digital values with percent throttle and
  // the voltages without it.
  if (!forward) {
    *s.dig1 = Sensor_ValueToCounts_A(gHelpApps1VClone[i]);
    *s.dig2 = Sensor_ValueToCounts_B(gHelpApps2VClone[i]);
    *s.sync = Sensor_SyncCounts(*s.dig1, *s.dig2);
  } else if (gPfArdo_PctThrottleEnabled != 0) {
    *s.dig1 = gHelpApps1DigClone[i];
    *s.dig2 = gHelpApps2DigClone[i];
    *s.sync = gHelpAppsSyncClone[i];
  } else {
    *s.apps1V = gHelpApps1VClone[i];
    *s.apps2V = gHelpApps2VClone[i];
  }
}

// Works from the values of the last Velomance_ToModuleUnits, so several copies in a row are undone
// together.
void Velomance_RestoreSpeed(int n, bool forward) {
  const size_t i = Ix(n);
  const HelpSpeedRefs s = Velomance_SpeedRefs(n, forward);
  Velomance_WriteGains(n, forward, gHelpKpSrc[i], gHelpKiSrc[i], gHelpKdSrc[i]);
  *s.tuneHz = *s.onHz = gHelpHz[i];
  // Reverse voltages are left out because Velomance_WriteClone does not write them either; there
  // the digital values below carry the APPS point.
  if (forward) {
    *s.apps1V = gHelpApps1V[i];
    *s.apps2V = gHelpApps2V[i];
  }
  *s.dig1 = gHelpApps1Dig[i];
  *s.dig2 = gHelpApps2Dig[i];
}
