// A/D count scaling of the accelerator channels and the input-range mapping.
#include <gtest/gtest.h>

#include <string>

#include "foundation/format_mask.h"
#include "settings/scaling_state.h"
#include "settings/input_range.h"
#include "settings/sensor_scaling.h"
#include "helper_fixture.h"
#include "settings/settings_records.h"

namespace {

class Accelerator : public HelperFixture {
 protected:
  static void Track1(Real idle, Real wot) { gIdleApps1V = idle, gWOTApps1V = wot; }
  static void Track2(Real idle, Real wot) { gIdleApps2V = idle, gWOTApps2V = wot; }
  static void ArdoPair(Real idle, Real wot1, Real wot2) {
    gArdo_IdleApps1V = idle, gArdo_WOTApps1V = wot1, gArdo_WOTApps2V = wot2;
  }
  static void DualJoystick() {
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
    gPfArdo_MoreFlgsJoyStickDualApps = 1;
    gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn = 1;
  }
};

TEST_F(Accelerator, ValueToCountsSingleCalibration) {
  struct Case { Real idle, wot, v; uint16_t count; };
  const Case cases[] = {
      {1.0L, 4.0L, 1.0L, 102},   {1.0L, 4.0L, 4.0L, 921},  {1.0L, 4.0L, 2.5L, 511},
      {1.0L, 4.0L, 0.5L, 0},     {1.0L, 4.0L, 4.5L, 1057}, {4.0L, 1.0L, 4.0L, 102},
      {4.0L, 1.0L, 1.0L, 921},   {4.0L, 1.0L, 3.99L, 104},
      // Far beyond WOT the count stops at the top instead of wrapping.
      {1.0L, 4.0L, 300.0L, 65535}, {1.0L, 4.0L, 1.0e30L, 65535},
      // A flat calibration has no scale.
      {2.0L, 2.0L, 3.0L, 0},
  };
  // Outside dual-joystick mode the latched directions are left alone.
  gSensorDirA = 7, gSensorDirB = 7;
  for (const Case& c : cases) {
    Track1(c.idle, c.wot);
    Track2(c.idle, c.wot);
    EXPECT_EQ(Sensor_ValueToCounts_A(c.v), c.count) << (double)c.idle << ">" << (double)c.wot << " " << (double)c.v;
    EXPECT_EQ(Sensor_ValueToCounts_B(c.v), c.count) << (double)c.v;
  }
  EXPECT_EQ(gSensorDirA, 7);
  EXPECT_EQ(gSensorDirB, 7);
}

TEST_F(Accelerator, CountsToValue) {
  Track1(1.0L, 4.0L);
  Track2(0.5L, 2.0L);
  EXPECT_EQ(Sensor_CountsToValue_A(102), 1.0L);
  EXPECT_NEAR((double)Sensor_CountsToValue_A(921), 4.0, 1e-15);
  EXPECT_NEAR((double)Sensor_CountsToValue_A(0), 1.0 - 102.0 * 3 / 819, 1e-15);
  EXPECT_NEAR((double)Sensor_CountsToValue_B(921), 2.0, 1e-15);
  Track1(2.0L, 2.0L);
  EXPECT_EQ(Sensor_CountsToValue_A(500), 2.0L);
}

TEST_F(Accelerator, DualJoystickDirection) {
  DualJoystick();
  Track1(2.5L, 4.5L);  // channel A track 1 rises
  Track2(2.5L, 0.5L);  // channel A track 2 falls
  struct Case { Real v; uint16_t count; int32_t dir; };
  const Case cases[] = {{3.5L, 511, 1}, {1.5L, 511, -1}, {2.5L, 102, 0}};
  for (const Case& c : cases) {
    gSensorDirA = 7;
    EXPECT_EQ(Sensor_ValueToCounts_A(c.v), c.count) << (double)c.v;
    EXPECT_EQ(gSensorDirA, c.dir) << (double)c.v;
  }
  // Both tracks on the same side of idle.
  Track2(2.5L, 4.5L);
  EXPECT_EQ(Sensor_ValueToCounts_A(3.5L), 102);
  EXPECT_EQ(gSensorDirA, 0);
  // A flat track never decides: the result is the defined idle count.
  Track2(2.5L, 2.5L);
  EXPECT_EQ(Sensor_ValueToCounts_A(3.5L), 102);
  EXPECT_EQ(gSensorDirA, 0);
}

TEST_F(Accelerator, DualJoystickLatchesBothTracks) {
  DualJoystick();
  gOutputIdleApps1V = 1.0L, gOutputWOTApps1V = 4.0L;
  gOutputIdleApps2V = 1.0L, gOutputWOTApps2V = 2.0L;
  EXPECT_NEAR((double)Sensor_CountsToValue_B(921), 4.0, 1e-15);
  EXPECT_NEAR((double)gSensorValueB1, 4.0, 1e-15);
  EXPECT_NEAR((double)gSensorValueB2, 2.0, 1e-15);
}

TEST_F(Accelerator, SyncCounts) {
  uint16_t a = 300, b = 50;
  EXPECT_EQ(Sensor_SyncCounts(a, b), 0);  // joystick off
  EXPECT_EQ(b, 50);

  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
  struct Case { uint16_t a, b; int32_t dir; uint16_t a2, b2; };
  const Case cases[] = {{300, 50, 1, 300, 300}, {50, 300, -1, 300, 300}, {102, 50, 0, 102, 50}, {300, 400, 0, 300, 400}};
  for (const Case& c : cases) {
    a = c.a, b = c.b;
    EXPECT_EQ(Sensor_SyncCounts(a, b), c.dir) << c.a << "/" << c.b;
    EXPECT_EQ(a, c.a2);
    EXPECT_EQ(b, c.b2);
  }

  DualJoystick();
  a = 300, b = 50;
  gSensorDirA = 1, gSensorDirB = -1;
  EXPECT_EQ(Sensor_SyncCounts(a, b), 0);
  gSensorDirB = 1;
  EXPECT_EQ(Sensor_SyncCounts(a, b), 1);
  EXPECT_EQ(a, 300);
  EXPECT_EQ(b, 50);
}

TEST_F(Accelerator, SyncValues) {
  Track1(1.0L, 4.0L);
  Track2(1.0L, 4.0L);
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
  struct Case { Real a, b; int32_t dir; Real a2, b2; };
  const Case cases[] = {
      {3.0L, 0.5L, 1, 3.0L, 3.0L}, {3.0L, 0.5L, -1, 0.5L, 0.5L}, {3.0L, 0.5L, 0, 3.0L, 3.0L},
      {0.5L, 3.0L, 0, 3.0L, 3.0L}, {3.0L, 2.0L, 0, 3.0L, 2.0L},  {3.0L, 0.5L, 5, 3.0L, 0.5L},
  };
  for (const Case& c : cases) {
    Real a = c.a, b = c.b;
    Sensor_SyncValues(a, b, c.dir);
    EXPECT_EQ(a, c.a2) << (double)c.a << "/" << (double)c.b << " dir " << c.dir;
    EXPECT_EQ(b, c.b2) << (double)c.a << "/" << (double)c.b << " dir " << c.dir;
  }
  // Falling track 1: the roles of the two sides swap.
  Track1(4.0L, 1.0L);
  Real a = 0.5L, b = 3.0L;
  Sensor_SyncValues(a, b, 0);
  EXPECT_EQ(b, 0.5L);

  DualJoystick();
  gSensorValueA1 = 1, gSensorValueA2 = 2, gSensorValueB1 = 3, gSensorValueB2 = 4;
  a = 0, b = 0;
  Sensor_SyncValues(a, b, -1);
  EXPECT_EQ(a, 2.0L);
  EXPECT_EQ(b, 4.0L);
  Sensor_SyncValues(a, b, 0);
  EXPECT_EQ(a, 1.0L);
  EXPECT_EQ(b, 3.0L);
  Sensor_SyncValues(a, b, 5);
  EXPECT_EQ(a, 1.0L);
}

TEST_F(Accelerator, MapAndFlip) {
  Track1(4.0L, 1.0L);
  EXPECT_EQ(Input_Is_Inverted(), 1);
  EXPECT_EQ(Input_Map(1.5L), 3.5L);
  EXPECT_EQ(Input_Map2(3.5L), 1.5L);
  Track1(1.0L, 4.0L);
  EXPECT_EQ(Input_Is_Inverted(), 0);
  EXPECT_EQ(Input_Map(1.5L), 1.5L);
  Track2(3.0L, 0.5L);
  EXPECT_EQ(Input_Is_Inverted2(), 1);
  EXPECT_EQ(Input_Map_Inv(1.0L), 2.5L);
  EXPECT_EQ(Input_Map2_Inv(1.0L), 2.5L);

  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
  ArdoPair(2.5L, 4.0L, 4.0L);  // forward pair
  EXPECT_EQ(Input_Map(2.0L), 3.0L);
  EXPECT_EQ(Input_Map(2.5L), 2.5L);
  EXPECT_EQ(Input_Map(3.0L), 3.0L);
  EXPECT_EQ(Input_Map2(2.0L), 3.0L);
  EXPECT_EQ(Input_Map_Inv(1.0L), 1.0L);
  EXPECT_EQ(Input_Flip2(1.0L), 1.0L);
  ArdoPair(2.5L, 1.0L, 1.0L);  // backwards pair
  EXPECT_EQ(Input_Map2(3.0L), 2.0L);
  EXPECT_EQ(Input_Map2(2.0L), 2.0L);
  EXPECT_EQ(Input_Is_Inverted2(), 1);
}

TEST_F(Accelerator, RangeCheck) {
  Track1(1.0L, 4.0L);
  Track2(0.5L, 2.0L);
  struct Case { Real x, y; };
  const Case cases[] = {{2.5L, 1.25L}, {5.0L, 2.0L}, {0.0L, 0.0L}};
  for (const Case& c : cases) EXPECT_NEAR((double)Input_Range_Check(c.x), (double)c.y, 1e-15) << (double)c.x;

  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
  gArdo_IdleSwitchTransitionV = 1.5L;
  EXPECT_EQ(Input_Range_Check(1.5L), 0.5L);
  EXPECT_EQ(Input_Range_Check(1.51L), 2.0L);
  Track1(4.0L, 1.0L);
  EXPECT_EQ(Input_Range_Check(1.51L), 0.5L);
  gArdo_IdleSwitchOnOutputONLY = 1;
  EXPECT_NEAR((double)Input_Range_Check(2.5L), 1.25, 1e-15);

  // A flat track 1 gives a defined voltage: APPS2 takes APPS1, held to the
  // top of track 2; with no calibration at all (every voltage 0, as READ
  // leaves it for a module that carries none) APPS1 itself.
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 0;
  Track1(2.0L, 2.0L);
  EXPECT_EQ(Input_Range_Check(1.5L), 1.5L);
  EXPECT_EQ(Input_Range_Check(3.0L), 2.0L);
  Track1(0.0L, 0.0L);
  Track2(0.0L, 0.0L);
  EXPECT_EQ(Input_Range_Check(1.5L), 1.5L);
  Track2(0.5L, 2.0L);

  // Joystick: the voltage itself, not held to the top of track 2.
  Track1(1.0L, 4.0L);
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
  EXPECT_EQ(Input_Range_Check(3.0L), 3.0L);
}

TEST_F(Accelerator, RangeCheckDualJoystick) {
  DualJoystick();
  gPfArdo_PctThrottleEnabled = 1;
  Track1(2.5L, 4.5L);
  Track2(2.5L, 0.5L);
  gOutputIdleApps1V = 1.0L, gOutputWOTApps1V = 4.0L;
  gOutputIdleApps2V = 1.0L, gOutputWOTApps2V = 2.0L;
  EXPECT_NEAR((double)Input_Range_Check(3.5L), 1.0 + 409.0 * 3 / 819, 1e-15);
  EXPECT_NEAR((double)Input_Range_Check(1.5L), 1.0 + 409.0 / 819, 1e-15);
}

TEST_F(Accelerator, FullScaleAndPercent) {
  EXPECT_EQ(Input_Full_Scale(), 5.0L);
  EXPECT_EQ(Pct_To_Volts(50), 2.5L);
  EXPECT_EQ(Volts_To_Pct(1.0L), 20.0L);
  gPfArdo_10VAPPS = 1;
  EXPECT_EQ(Input_Full_Scale(), 11.56L);
}

TEST_F(Accelerator, StandardPedalScale) {
  Track1(1.0L, 4.0L);
  struct Case { Real idle, wot1, wot2, x, scaled; };
  const Case cases[] = {
      {1.0L, 4.0L, 4.0L, 2.5L, 2.5L},
      {0.5L, 2.0L, 2.0L, 1.25L, 2.5L},
      // 0.05 V of travel: gain 3840 clamped to 1920.
      {1.0L, 1.05L, 1.05L, 1.01L, 5.0L * 264 / 1024},
      // Below idle with a steep gain the count would go negative: it stops at 0.
      {1.0L, 1.05L, 1.05L, 0.5L, 0.0L},
      // A negative travel saturates to the smallest gain instead of wrapping
      // round to the largest one.
      {4.0L, 3.0L, 3.0L, 4.5L, 5.0L * 205 / 1024},
  };
  for (const Case& c : cases) {
    ArdoPair(c.idle, c.wot1, c.wot2);
    EXPECT_NEAR((double)Input_Scale(c.x), (double)c.scaled, 1e-15) << (double)c.idle << "/" << (double)c.wot1 << " " << (double)c.x;
  }
  ArdoPair(0.5L, 2.0L, 2.0L);
  EXPECT_NEAR((double)Input_Scale2(2.5L), 1.25, 1e-15);
  // A flat pair (gain 1) far below the standard idle: 0 V, not a wrapped count.
  ArdoPair(1.0L, 1.0L, 1.0L);
  EXPECT_EQ(Input_Scale2(0.0L), 0.0L);
}

// A joystick threshold is held on the standard scale; its box shows a raw
// voltage with three decimals, in volts or, with a PWM pedal, in percent.
// Typed again, that text must give the count the module holds, for every
// count a raw voltage reaches, whatever the stretch of the scale.
TEST_F(Accelerator, AJoystickThresholdShownAndTypedAgainKeepsItsCount) {
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
  struct Case { Real idle, wot1, wot2; int32_t tenVolt; };
  const Case cases[] = {
      {0.5L, 4.5L, 4.5L, 0},  // gain 48
      {1.0L, 4.0L, 4.0L, 0},  // the neutral gain
      {0.5L, 2.0L, 2.0L, 0},  // gain 128: every other count
      {2.5L, 4.5L, 4.5L, 0},  // a centred stick
      {2.5L, 0.5L, 4.5L, 0},  // a backwards pair
      {1.0L, 9.0L, 9.0L, 1},  // 10 V sensors
  };
  for (const Case& c : cases) {
    ArdoPair(c.idle, c.wot1, c.wot2);
    gPfArdo_10VAPPS = c.tenVolt;
    const Real fs = Input_Full_Scale();
    int wrong = 0;
    for (int raw = 0; raw < 1024; ++raw) {
      const Real held = Input_Scale(fs * raw / 1024);
      const Real shown = Input_ScaleShown(held);
      const Real volts = std::stold(Format_Mask(shown, "#0.000"));
      const Real pct = Pct_To_Volts(std::stold(Format_Mask(Volts_To_Pct(shown), "#0.000")));
      if (Input_Scale(volts) != held || Input_Scale(pct) != held) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << (double)c.idle << "/" << (double)c.wot1 << " " << c.tenVolt;
  }
}

TEST_F(Accelerator, RangeCopy) {
  Input_Range_Copy();
  EXPECT_EQ(gIdleApps1V, 1.0L);
  EXPECT_EQ(gWOTApps1V, 4.0L);
  EXPECT_EQ(gIdleApps2V, 1.0L);
  EXPECT_EQ(gWOTApps2V, 4.0L);
}

}  // namespace
