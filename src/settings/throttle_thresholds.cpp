// Throttle threshold reconciliation of the transmission-lock New settings.
//
//   k  voltage field                    fraction field             a_k [V]  r_k = d_k
//   1  ThrottleV2 (Set Delay)           Xds1ThrottleDelaySet       0.4      0.1325
//   2  ThrottleV  (Release Delay)       Xds1ThrottleDelayReset     0.3      0.1
//   3  EnableGearMaxThrottleApps1V      Xds1EnableGearMaxApps      0.3      0.1
//   4  EngineBrakeMaxThrottleApps1V     Xds1EngineBreakMaxApps     0.15     0.05
//   5  Xds1BreakPedalMaxApps1V          Xds1BreakPedalMaxApps1     -        0.05
//
// A fraction F and a voltage V correspond by V = I + span F, with I the
// idle and span = WOT - idle of track 1 (negative for a backwards track).
// a_k is the fixed floor without the de-clutch feature, r_k the relative
// floor with it and d_k the default of a fraction that comes out as 0.
// The relative offsets and the 2.5 % tolerance are single-precision
// constants, as the module's tools have always used them.
#include "settings/throttle_thresholds.h"

#include "settings/input_range.h"
#include "foundation/real.h"
#include "settings/settings_records.h"

namespace {

constexpr int kThresholds = 5;

struct Threshold {
  Real* volts;
  Real* fraction;
  Real fixedOffset;  // 0 = none (the brake-pedal threshold)
  float relative;
};

// The thresholds in the order of the table above (k = index + 1).
void Thresholds(Threshold (&t)[kThresholds]) {
  t[0] = {&gTessNew.ThrottleV2, &gTessNew.Xds1ThrottleDelaySet, 0.4L, 0.1325f};
  t[1] = {&gTessNew.ThrottleV, &gTessNew.Xds1ThrottleDelayReset, 0.3L, 0.1f};
  t[2] = {&gTessNew.EnableGearMaxThrottleApps1V, &gTessNew.Xds1EnableGearMaxApps, 0.3L, 0.1f};
  t[3] = {&gTessNew.EngineBrakeMaxThrottleApps1V, &gTessNew.Xds1EngineBreakMaxApps, 0.15L, 0.05f};
  t[4] = {&gTessNew.Xds1BreakPedalMaxApps1V, &gTessNew.Xds1BreakPedalMaxApps1, 0, 0.05f};
}

constexpr float kTolerance = 0.025f;

// The pedal calibration the New thresholds were taken or last brought in
// line at.
struct CurveCalibration {
  bool known = false;
  Real idle = 0, wot = 0;
};
CurveCalibration gCurveInLineAt;

// Fraction of voltage v, capped at 1. A flat track (span 0) has no travel
// to measure against: its fractions read as 0, so that they take their
// defaults.
Real FractionOf(Real v, Real idle, Real span) {
  if (span == 0) return 0;
  Real f = (v - idle) / span;
  if (f > 1) f = 1;
  return f;
}

// Raises v to the bound (lowers it, for a backwards track) when it is not
// beyond it.
void Floor(Real& v, Real bound, bool backwards) {
  if (!backwards) {
    if (!(v > bound)) v = bound;
  } else {
    if (!(v < bound)) v = bound;
  }
}

}  // namespace

void Input_Curve_Calc(int32_t mode) {
  Threshold t[kThresholds];
  Thresholds(t);
  const Real idle = gIdleApps1V;
  const Real span = gWOTApps1V - gIdleApps1V;

  // 1. Entry fractions, from the voltages as they stand before the floors.
  Real entry[kThresholds] = {};
  if (mode == 0) {
    for (int k = 0; k < kThresholds; ++k) {
      entry[k] = FractionOf(*t[k].volts, idle, span);
      if (entry[k] == 0) entry[k] = t[k].relative;
    }
  }

  // 2. Direction of track 1.
  const bool backwards = Input_Is_Inverted() == 1;

  // 3. Without the de-clutch feature only the fixed floors apply.
  if (gPfTess_BreakPedalDeClutchEnabled == 0) {
    for (int k = 0; k < 4; ++k) {
      Floor(*t[k].volts, backwards ? idle - t[k].fixedOffset : idle + t[k].fixedOffset, backwards);
    }
    return;
  }

  // 4. Relative floors, at each threshold's share of the travel.
  for (int k = 0; k < kThresholds; ++k) Floor(*t[k].volts, idle + span * t[k].relative, backwards);

  // 5. Fractions by mode.
  if (mode >= 1 && mode <= kThresholds) {
    Threshold& e = t[mode - 1];
    if (span != 0) {
      *e.fraction = FractionOf(*e.volts, idle, span);
    } else if (*e.fraction == 0) {
      // A flat track gives no fraction to derive: keep the stored one, or
      // take the default when there is none.
      *e.fraction = e.relative;
    }
    return;
  }
  if (mode != 0) return;
  for (int k = 0; k < kThresholds; ++k) {
    Real& f = *t[k].fraction;
    if (f == 0) {
      f = FractionOf(*t[k].volts, idle, span);
      if (f == 0) f = t[k].relative;
    } else if (span != 0) {
      const Real p = entry[k];
      Real diff = (p - f) / p;
      if (diff < 0) diff = -diff;
      if (diff > kTolerance) f = p;
    }
  }
  // On a flat track every voltage would collapse onto idle: keep the
  // floored voltages instead.
  if (span == 0) return;
  for (int k = 0; k < kThresholds; ++k) *t[k].volts = idle + span * *t[k].fraction;
}

void Input_Curve_Taken() { gCurveInLineAt = {true, gIdleApps1V, gWOTApps1V}; }

void Input_Curve_Forget() { gCurveInLineAt = {}; }

void Input_Curve_Refresh() {
  if (!gCurveInLineAt.known || !(gCurveInLineAt.idle == gIdleApps1V) || !(gCurveInLineAt.wot == gWOTApps1V)) {
    Input_Curve_Calc(0);
    Input_Curve_Taken();
    return;
  }
  if (gPfTess_BreakPedalDeClutchEnabled == 0) return;
  Threshold t[kThresholds];
  Thresholds(t);
  for (const Threshold& k : t) {
    if (*k.fraction != 0) continue;
    *k.fraction = FractionOf(*k.volts, gIdleApps1V, gWOTApps1V - gIdleApps1V);
    if (*k.fraction == 0) *k.fraction = k.relative;
  }
}
