// The stepper arithmetic of the electronic-throttle dialogs (etc_stepper.h).
#include "screens/speed_tuning/etc_stepper.h"

#include <algorithm>
#include <cmath>

#include "settings/sheet_figures.h"
#include "settings/validate.h"

// Converts between pulley size, arm travel, step counts and pedal voltage, and keeps the stepper
// speeds consistent. The Open functions start from a stored step count, the Edit functions from a
// diameter and travel; both end in Pedal, which places the calculated voltage within the pedal's
// range. EtcSpeeds_Enter limits one typed field, adjusts those tied to it and finishes in
// EtcSpeeds_Compute.
int32_t gEtc_StepsPerRev = 200;
Real gEtc_PulleyCircumferenceIn = 0, gEtc_Apps1VoltsAtWot = 0;
int32_t gEtc_PedalRangeExponent = 0;
Real gEtc_IndexRevsPerSec = 0, gEtc_StartRevsPerSec = 0, gEtc_MaxRevsPerSec = 0, gEtc_IndexAccel = 0, gEtc_MaxAccel = 0;

namespace {

constexpr Real kVoltsPerStep = 4.0L * 5 / 1024;

Real Finite(Real v) { return std::isfinite(static_cast<double>(v)) ? v : 0; }

void Pedal(EtcCalibration& c, Real idleV, Real wotV) {
  c.Apps1VoltsAtWot = Finite(c.Apps1VoltsAtWot);
  const Real span = wotV - idleV;
  c.PedalTravelPct = span == 0 ? 0 : Finite(100 * (c.Apps1VoltsAtWot - idleV) / span);
}

uint8_t Steps8(Real v) {
  const Real f = Finite(v);
  return static_cast<uint8_t>(Real_RoundClamped(f, 0, 255));
}

// Gen 2: R and V from S (full steps, 200 a revolution), then P.
void Gen2Derived(EtcCalibration& c, Real idleV, Real wotV) {
  c.RotationPct = c.WotSteps * 100.0L / c.StepsPerRev;
  c.Apps1VoltsAtWot = idleV + c.WotSteps * kVoltsPerStep;
  Pedal(c, idleV, wotV);
}

uint16_t Entry16(Real typed) {
  const Real f = Finite(typed);
  return static_cast<uint16_t>(Real_RoundClamped(f, 0, 65535));
}
uint16_t EtcStepperClip(uint16_t v, uint16_t lo, uint16_t hi) { return std::clamp(v, lo, hi); }
uint16_t EtcStepperRatio(uint16_t num, uint16_t den) {
  return den == 0 ? 0 : static_cast<uint16_t>(std::min<int64_t>(Real_RoundEven(Real(num) / den), 65535));
}

}  // namespace

EtcCalibration EtcGen2_Open(Real diameter, uint8_t steps, Real idleV, Real wotV) {
  EtcCalibration c;
  c.Diameter = diameter;
  c.Circumference = diameter * gPi;
  c.WotSteps = steps == 0 ? 50 : steps;
  c.ArmTravel = Real(c.WotSteps) / c.StepsPerRev * c.Circumference;
  Gen2Derived(c, idleV, wotV);
  return c;
}

EtcCalibration EtcGen2_Edit(Real diameter, Real armTravel, bool diameterEdit, Real idleV, Real wotV) {
  EtcCalibration c;
  c.Diameter = diameterEdit ? std::clamp<Real>(Finite(diameter), 0.125L, 15) : Finite(diameter);
  c.Circumference = c.Diameter * gPi;
  // The travel stops at 198 of 200 steps, so the step count fits its byte; the lower limit, 1/15
  // of a turn or about 13 steps, applies only when the travel itself was typed.
  const Real top = 198 * c.Circumference / 200;
  Real t = Finite(armTravel);
  if (t >= top)
    t = top;
  else if (!diameterEdit && t < c.Circumference / 15)
    t = c.Circumference / 15;
  c.ArmTravel = t;
  c.WotSteps = c.Circumference > 0 ? Steps8(t / c.Circumference * 200) : 0;
  Gen2Derived(c, idleV, wotV);
  return c;
}

EtcCalibration EtcGen1_Open(Real diameter, uint8_t steps, int32_t increasedRange, Real idleV, Real wotV) {
  EtcInputs in;
  in.PulleyDiameter = diameter;
  in.WotSteps = steps;
  in.IncreasedPedalRange = increasedRange;
  in.IdleApps1V = idleV;
  in.WotApps1V = wotV;
  const EtcFigures f = Etc_Figures(in);
  EtcCalibration c;
  c.Diameter = diameter;
  c.WotSteps = f.WotSteps;
  c.StepsPerRev = f.StepsPerRev;
  c.Circumference = f.PulleyCircumference;
  c.ArmTravel = f.ArmTravelIn;
  c.RotationPct = f.RotationRangePct;
  c.Apps1VoltsAtWot = f.WotApps1V;
  c.IncreasedRange = f.IncreasedPedalRange;
  Pedal(c, idleV, wotV);
  return c;
}

EtcCalibration EtcGen1_Edit(Real diameter, Real armTravel, bool diameterEdit, Real idleV, Real wotV) {
  EtcCalibration c;
  c.Diameter = diameterEdit ? std::clamp<Real>(Finite(diameter), 0.125L, 15) : Finite(diameter);
  Real circ = c.Diameter * gPi;
  Real t = Finite(armTravel);
  if (!diameterEdit && t > 2 * circ) t = 2 * circ;
  if (t < circ / 15 && (!diameterEdit || t <= 0)) t = circ / 15;
  c.ArmTravel = t;
  int n = 200, k = 0;
  // k is 1 when the travel is half a turn or less, and the voltage above idle is then doubled.
  // With a circumference of 6 and a travel of 3, the 100 steps give 1.95 V, doubled to 3.91 V.
  if (t > 0 && std::floor(circ / (2 * t)) >= 1) k = 1;
  c.IncreasedRange = k;
  // Beyond one turn, the figures are based on two turns of 400 steps. A circumference of 6 and a
  // travel of 9 give 9/12 of 400, or 300 steps, and the voltage is halved to 2.93 V above idle.
  if (t > circ) {
    circ *= 2;
    n = 400;
    k = 0;
    c.IncreasedRange = 0;
  }
  c.Circumference = circ;
  c.StepsPerRev = n;
  const Real turns = circ > 0 ? t / circ : 0;
  c.Apps1VoltsAtWot = turns * n * kVoltsPerStep * (k == 1 ? 2 : 1);
  if (n > 200) c.Apps1VoltsAtWot /= 2;
  c.Apps1VoltsAtWot += idleV;
  // WotSteps counts steps in pairs, so 300 steps are held as 150 and fit in a byte; the percentage
  // below doubles them back, 2 * 150 / 400 = 75.
  c.WotSteps = Steps8(turns * n / 2);
  c.RotationPct = 2.0L * c.WotSteps / n * 100;
  Pedal(c, idleV, wotV);
  return c;
}

EtcSpeeds EtcSpeeds_Compute(EtcSpeeds s) {
  s.IndexRevs = s.Index / 200.0L;
  s.StartRevs = s.Start / 200.0L;
  s.MaxRevs = s.Max / 200.0L;
  s.IndexAccel = s.IndexRevs * s.Index;  // (index / 200) / (1 / index)
  Real sum = 0;
  // Adds the time of one step at each multiple of Start. With Start 100, four steps and Max 400,
  // the sum is 0.0208 s, and 2 revolutions a second divided by it give 96. A Start of 0 makes the
  // sum infinite and the result 0.
  for (int k = 1; k <= s.AccelSteps; ++k) sum += 1 / (Real(k) * s.Start);
  s.MaxAccel = sum > 0 ? Finite(s.MaxRevs / sum) : 0;
  return s;
}

EtcSpeeds EtcSpeeds_Enter(EtcSpeeds s, EtcSpeedField field, Real typed) {
  const uint16_t v = Entry16(typed);
  const auto steps = [&] { return static_cast<uint16_t>(std::max<uint16_t>(EtcStepperRatio(s.Max, s.Start), 1)); };
  switch (field) {
    case EtcSpeedField::Index:
      s.Index = EtcStepperClip(v, 100, 400);
      break;
    case EtcSpeedField::Start:
      s.Start = EtcStepperClip(v, 25, 400);
      s.AccelSteps = steps();
      // The typed Start stands and Max gives way: Start 25 with Max 800 would need 32 steps, so
      // the steps become 16 and Max 400.
      if (s.AccelSteps > 16) {
        s.AccelSteps = 16;
        s.Max = static_cast<uint16_t>(16 * s.Start);
      }
      break;
    case EtcSpeedField::Max:
      s.Max = std::max(EtcStepperClip(v, 100, 800), s.Start);
      s.AccelSteps = steps();
      if (s.AccelSteps > 16) {
        s.AccelSteps = 16;
        // Here the typed Max stands and Start moves instead: Max 800 with Start 25 raises Start to
        // 50.
        s.Start = EtcStepperRatio(s.Max, 16);
      }
      break;
    case EtcSpeedField::AccelSteps:
      s.AccelSteps = EtcStepperClip(v, 1, 16);
      s.Start = EtcStepperRatio(s.Max, s.AccelSteps);
      break;
  }
  return EtcSpeeds_Compute(s);
}
