// The speed-control limit table by module type, and the transmission-lock
// speed scales.
#include <gtest/gtest.h>

#include <vector>

#include "settings/scaling_state.h"
#include "settings/limit_table.h"
#include "helper_fixture.h"
#include "link/link_state.h"
#include "settings/settings_records.h"

namespace {

using Group = std::vector<Real>;  // the eight limits of one speed limit

// Copies the eight consecutive limits that start at the index TuningLimits_Group answers, so that
// a whole group is compared at once. The copy does not follow a later Limits_Init, so call this
// again after each one.
Group GroupOf(int k) {
  const int first = TuningLimits_Group(k);
  return Group(TuningLimits.begin() + first, TuningLimits.begin() + first + 8);
}

// The "on" groups keep the first pair of the "off" groups and put 65535 and 0 in the other three
// pairs. Comparison is exact, so fractions need the L suffix: a plain 0.512 is rounded to double
// and would not equal the long double value.
const Group kOff7800 = {7800, 1, 7800, 1, 33000, 0.512L, 33000, 0.512L};
const Group kOn7800 = {7800, 1, 65535, 0, 65535, 0, 65535, 0};
const Group kOff1950 = {1950, 1, 1950, 1, 33000, 0.512L, 33000, 0.512L};
const Group kOn1950 = {1950, 1, 65535, 0, 65535, 0, 65535, 0};

class LimitTable : public HelperFixture {};

TEST_F(LimitTable, Gen2WideBandWithoutAlgorithm) {
  // Covers the table outside the speed groups as well: entry 60, entries 61 and 62, which take the
  // same 7800 as the groups here, and entries 0 to 11, which repeat gInputFullScale.
  gGen2Product = 1;
  gPfArdo_WideBandSpeedSensorAMP = 1;
  Limits_Init(0);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(GroupOf(k), kOff7800) << "speed " << k;
  EXPECT_EQ(TuningLimits[60], 0.26L);
  EXPECT_EQ(TuningLimits[61], 7800.0L);
  EXPECT_EQ(TuningLimits[62], 7800.0L);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(TuningLimits[i], 5.0L) << i;
  EXPECT_EQ(gInputFullScale, 5.0L);
}

// Argument 1 takes the algorithm flags from gArdoCur and 0 takes them from gArdoNew. Each record
// has a different speed turned on, so reading the wrong one shows up: speed 2 is on only after
// Limits_Init(1), speed 6 only after Limits_Init(0).
TEST_F(LimitTable, AlgorithmFlagsFollowTheArgument) {
  gGen2Product = 1;
  gPfArdo_WideBandSpeedSensorAMP = 1;
  gArdoCur.Velomance2AlgorithmTurnedON = 1;
  gArdoNew.Xds2Velomance6AlgorithmTurnedON = 1;
  Limits_Init(1);
  EXPECT_EQ(GroupOf(1), kOff7800);
  EXPECT_EQ(GroupOf(2), kOn7800);
  EXPECT_EQ(GroupOf(6), kOff7800);
  Limits_Init(0);
  EXPECT_EQ(GroupOf(2), kOff7800);
  EXPECT_EQ(GroupOf(6), kOn7800);
}

// With the joystick and fork-lift flags both set, the six groups use 1950, and the algorithm flag
// of speed 3 still switches its own group to the "on" form.
TEST_F(LimitTable, JoystickRuleOverridesWideRule) {
  gGen2Product = 1;
  gPfArdo_JoyStickApps = 1;
  gPfArdo_ElectricForkLift = 1;
  gArdoNew.Velomance3AlgorithmTurnedON = 1;
  Limits_Init(0);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(GroupOf(k), k == 3 ? kOn1950 : kOff1950) << "speed " << k;
  EXPECT_EQ(TuningLimits[61], 1950.0L);
  EXPECT_EQ(TuningLimits[62], 1950.0L);
  // The sensor flag lifts speed 5 and entry 62 from 1950 to 7800. The second Limits_Init runs over
  // the table left by the first, so it has to rewrite these entries and not just fill empty ones.
  gXds1WideBandSpeedSensorONEnabled = 1;
  Limits_Init(0);
  EXPECT_EQ(GroupOf(5), kOff7800);
  EXPECT_EQ(TuningLimits[62], 7800.0L);
}

TEST_F(LimitTable, SpeedsFiveAndSixWithoutJoystickGetTheGroupRule) {
  // Speeds 5 and 6 of a module without the joystick feature are checked
  // against the limits of speeds 3 and 4, not against zeros.
  struct Case { int32_t gen2, wide, algorithm5; Group five, six; };
  // The third row differs from the second only in the speed 5 algorithm flag, and only group 5
  // changes with it. The last row shows that a first-generation module gets the same 1950 groups
  // here, unlike its speeds 1 and 2.
  const Case cases[] = {
      {1, 0, 0, kOff1950, kOff1950},
      {1, 1, 0, kOff7800, kOff7800},
      {1, 1, 1, kOn7800, kOff7800},
      {0, 0, 0, kOff1950, kOff1950},
  };
  for (const Case& c : cases) {
    // Clears what the previous row left before this row's three inputs are set.
    ScalingState_Reset();
    gGen2Product = c.gen2;
    gPfTess_WideBandSpeedSensorAMP = c.wide;
    gArdoNew.Xds2Velomance5AlgorithmTurnedON = c.algorithm5;
    Limits_Init(0);
    EXPECT_EQ(GroupOf(5), c.five) << c.gen2 << c.wide << c.algorithm5;
    EXPECT_EQ(GroupOf(6), c.six) << c.gen2 << c.wide << c.algorithm5;
  }
}

// On the first generation, speeds 1 and 2 have a form of their own, with 1800 and 8 in the first
// pair and 1950 and 7.8 in the second, while speed 3 keeps the ordinary 1950 group.
TEST_F(LimitTable, FirstGenerationSpeedsOneAndTwo) {
  gGen2Product = 0;
  Limits_Init(0);
  const Group off = {1800, 8, 1950, 7.8L, 33000, 0.512L, 33000, 0.512L};
  EXPECT_EQ(GroupOf(1), off);
  EXPECT_EQ(GroupOf(2), off);
  EXPECT_EQ(GroupOf(3), kOff1950);

  // The New flag of speed 2 decides the frequencies even for Current values;
  // the delay maxima follow the Current flags, all clear.
  gArdoNew.Velomance2AlgorithmTurnedON = 1;
  Limits_Init(1);
  // Against the "off" group, the second pair goes from 1950 and 7.8 to 65535 and 0, and both 0.512
  // values go to 0. Both 33000 values stay, because the Current flags are clear. The single flag
  // of speed 2 changes speeds 1 and 2 alike.
  const Group on = {1800, 8, 65535, 0, 33000, 0, 33000, 0};
  EXPECT_EQ(GroupOf(1), on);
  EXPECT_EQ(GroupOf(2), on);
}

// The smoothing flag lowers entry 60 from 0.26 to 0.05. The 10 V flag raises the full scale from
// 5.0 to 11.56, and the first twelve limits must move with it.
TEST_F(LimitTable, RampTimeAndFullScale) {
  gGen2Product = 1;
  gPfArdo_Gen2SmoothingMirror = 1;
  gPfArdo_10VAPPS = 1;
  Limits_Init(0);
  EXPECT_EQ(TuningLimits[60], 0.05L);
  EXPECT_EQ(gInputFullScale, 11.56L);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(TuningLimits[i], 11.56L) << i;
}

TEST_F(LimitTable, SpeedScales) {
  struct Case { int32_t tessWide, ardoWide, sensorWide; Real scale; };
  // Either the Tess flag or the sensor flag alone selects 7800. The Ardo flag alone leaves 1800,
  // although the same flag widens the limit groups in Limits_Init. Each row sets the three flags
  // again, so no reset is needed between rows.
  const Case cases[] = {{0, 0, 0, 1800}, {1, 0, 0, 7800}, {0, 1, 0, 1800}, {0, 0, 1, 7800}};
  for (const Case& c : cases) {
    gPfTess_WideBandSpeedSensorAMP = c.tessWide;
    gPfArdo_WideBandSpeedSensorAMP = c.ardoWide;
    gXds1WideBandSpeedSensorONEnabled = c.sensorWide;
    Speed_Scale_Init();
    EXPECT_EQ(gEngineSpeedScale, c.scale) << c.tessWide << c.ardoWide << c.sensorWide;
    EXPECT_EQ(gEngineSpeedScale2, c.scale) << c.tessWide << c.ardoWide << c.sensorWide;
  }
}

}  // namespace
