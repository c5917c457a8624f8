// Throttle threshold reconciliation of the transmission-lock New settings.
#include <gtest/gtest.h>

#include <cmath>

#include "settings/throttle_thresholds.h"
#include "helper_fixture.h"
#include "settings/settings_records.h"

namespace {

class ThrottleThresholds : public HelperFixture {
 protected:
  static void Track(Real idle, Real wot) { gIdleApps1V = idle, gWOTApps1V = wot; }
  static Real* Volts(int k) {
    Real* v[] = {&gTessNew.ThrottleV2, &gTessNew.ThrottleV, &gTessNew.EnableGearMaxThrottleApps1V,
                 &gTessNew.EngineBrakeMaxThrottleApps1V, &gTessNew.Xds1BreakPedalMaxApps1V};
    return v[k - 1];
  }
  static Real* Fraction(int k) {
    Real* f[] = {&gTessNew.Xds1ThrottleDelaySet, &gTessNew.Xds1ThrottleDelayReset, &gTessNew.Xds1EnableGearMaxApps,
                 &gTessNew.Xds1EngineBreakMaxApps, &gTessNew.Xds1BreakPedalMaxApps1};
    return f[k - 1];
  }
  static void SetAll(Real v) {
    for (int k = 1; k <= 5; ++k) *Volts(k) = v;
  }
};

TEST_F(ThrottleThresholds, FixedFloorsWithoutDeClutch) {
  struct Case { Real idle, wot; int k; Real v, v2; };
  const Case cases[] = {
      {1.0L, 4.0L, 1, 1.2L, 1.4L}, {1.0L, 4.0L, 1, 1.4L, 1.4L}, {1.0L, 4.0L, 1, 2.0L, 2.0L},
      {1.0L, 4.0L, 4, 1.0L, 1.15L}, {4.0L, 1.0L, 2, 3.9L, 3.7L}, {4.0L, 1.0L, 3, 3.5L, 3.5L},
      // The brake-pedal threshold has no fixed floor.
      {1.0L, 4.0L, 5, 0.5L, 0.5L}, {4.0L, 1.0L, 5, 4.5L, 4.5L},
  };
  for (int mode : {0, 1, 5, 7}) {
    for (const Case& c : cases) {
      Track(c.idle, c.wot);
      *Volts(c.k) = c.v;
      *Fraction(c.k) = 0.77L;
      Input_Curve_Calc(mode);
      EXPECT_NEAR((double)*Volts(c.k), (double)c.v2, 1e-15) << "mode " << mode << " k " << c.k << " v " << (double)c.v;
      EXPECT_EQ(*Fraction(c.k), 0.77L);
    }
  }
}

TEST_F(ThrottleThresholds, EditedVoltageWithDeClutch) {
  gPfTess_BreakPedalDeClutchEnabled = 1;
  struct Case { Real idle, wot; int k; Real v, v2, f2; };
  const Case cases[] = {
      {1.0L, 4.0L, 1, 2.5L, 2.5L, 0.5L},
      {1.0L, 4.0L, 1, 1.2L, 1.0L + 3.0L * 0.1325f, 0.1325f},
      {1.0L, 4.0L, 5, 4.5L, 4.5L, 1.0L},  // beyond WOT: fraction capped at 1
      {4.0L, 1.0L, 1, 3.9L, 4.0L - 3.0L * 0.1325f, 0.1325f},
      {4.0L, 1.0L, 5, 3.9L, 4.0L - 3.0L * 0.05f, 0.05f},
      {4.0L, 1.0L, 2, 2.0L, 2.0L, 2.0L / 3},
  };
  for (const Case& c : cases) {
    Track(c.idle, c.wot);
    *Volts(c.k) = c.v;
    *Fraction(c.k) = 0;
    Input_Curve_Calc(c.k);
    EXPECT_NEAR((double)*Volts(c.k), (double)c.v2, 1e-12) << c.k << " " << (double)c.v;
    EXPECT_NEAR((double)*Fraction(c.k), (double)c.f2, 1e-12) << c.k << " " << (double)c.v;
  }
  // Only the edited threshold's fraction changes.
  Track(1.0L, 4.0L);
  SetAll(2.5L);
  for (int k = 1; k <= 5; ++k) *Fraction(k) = 0;
  Input_Curve_Calc(3);
  EXPECT_EQ(*Fraction(1), 0.0L);
  EXPECT_NEAR((double)*Fraction(3), 0.5, 1e-15);
}

TEST_F(ThrottleThresholds, BackwardsTrackFloorsEveryThreshold) {
  gPfTess_BreakPedalDeClutchEnabled = 1;
  Track(4.0L, 1.0L);
  const Real shares[] = {0.1325f, 0.1f, 0.1f, 0.05f, 0.05f};
  // Mode 7 edits nothing: the floors apply and no fraction changes.
  for (int mode : {1, 2, 3, 4, 5, 7}) {
    SetAll(3.99L);
    *Volts(2) = 2.0L;  // already further from idle
    for (int k = 1; k <= 5; ++k) *Fraction(k) = 0.77L;
    Input_Curve_Calc(mode);
    for (int k = 1; k <= 5; ++k) {
      if (k == 2) {
        EXPECT_EQ(*Volts(k), 2.0L);
      } else {
        EXPECT_NEAR((double)*Volts(k), (double)(4.0L - 3.0L * shares[k - 1]), 1e-12) << mode << " " << k;
      }
      if (k != mode) { EXPECT_EQ(*Fraction(k), 0.77L) << mode << " " << k; }
    }
  }
}

TEST_F(ThrottleThresholds, PageRefreshFromFractions) {
  gPfTess_BreakPedalDeClutchEnabled = 1;
  Track(1.0L, 4.0L);
  struct Case { Real v, f, v2, f2; };
  const Case cases[] = {
      // No stored fraction: computed from the voltage.
      {2.5L, 0, 2.5L, 0.5L},
      // Stored 0.30, entry 0.31 (3.2 % away): the fraction follows the voltage.
      {1.93L, 0.30L, 1.93L, 0.31L},
      // Stored 0.30, entry 0.305 (1.6 % away): the voltage follows the fraction.
      {1.915L, 0.30L, 1.9L, 0.30L},
      // Beyond WOT: entry fraction 1, so the voltage is recomputed to WOT.
      {5.0L, 0.5L, 4.0L, 1.0L},
  };
  for (const Case& c : cases) {
    *Volts(2) = c.v;
    *Fraction(2) = c.f;
    Input_Curve_Calc(0);
    EXPECT_NEAR((double)*Volts(2), (double)c.v2, 1e-12) << (double)c.v << " " << (double)c.f;
    EXPECT_NEAR((double)*Fraction(2), (double)c.f2, 1e-12) << (double)c.v << " " << (double)c.f;
  }
  // A voltage at idle with no fraction: floored, given the default fraction
  // and recomputed from it.
  SetAll(1.0L);
  for (int k = 1; k <= 5; ++k) *Fraction(k) = 0;
  Input_Curve_Calc(0);
  const Real defaults[] = {0.1325f, 0.1f, 0.1f, 0.05f, 0.05f};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR((double)*Fraction(k), (double)defaults[k - 1], 1e-12) << k;
    EXPECT_NEAR((double)*Volts(k), (double)(1.0L + 3.0L * defaults[k - 1]), 1e-12) << k;
  }
}

TEST_F(ThrottleThresholds, FlatTrackEndsWithDefinedValues) {
  gPfTess_BreakPedalDeClutchEnabled = 1;
  Track(2.0L, 2.0L);
  for (int mode : {0, 1, 2, 3, 4, 5, 7}) {
    SetAll(2.7L);
    for (int k = 1; k <= 5; ++k) *Fraction(k) = k == 3 ? 0.4L : 0;
    Input_Curve_Calc(mode);
    for (int k = 1; k <= 5; ++k) {
      EXPECT_TRUE(std::isfinite((double)*Volts(k))) << mode << " " << k;
      EXPECT_TRUE(std::isfinite((double)*Fraction(k))) << mode << " " << k;
      // The thresholds keep their voltages rather than collapsing onto idle.
      EXPECT_EQ(*Volts(k), 2.7L) << mode << " " << k;
    }
    EXPECT_EQ(*Fraction(3), 0.4L);
  }
}

}  // namespace
