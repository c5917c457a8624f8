// COPY of the Current speed-control settings into New: plain twins, the WOT
// speed and throttle clamps, the speed 3/4 clamps, the default zone
// priorities, the side stores, the anti-saturation rule and the
// accountability record.
#include <cstring>
#include <string>
#include <vector>

#include "ardo_test_support.h"
#include "settings/limit_table.h"

using ardo_test::ArdoSettingsTest;
using ardo_test::FillArdo;
using ardo_test::Same;

namespace {

// The limits Copy_ArdoBlock will work with for the present state.
std::array<Real, kTuningLimitCount> LimitsForNew() {
  Limits_Init(0);
  return TuningLimits;
}

}  // namespace

TEST_F(ArdoSettingsTest, CopyMakesEveryPlainTwinEqual) {
  FillArdo(gArdoCur, 40);
  FillArdo(gArdoNew, 900);
  // Values inside every clamp, so no clamp applies.
  gArdoCur.ThrottleRampTurnOFFSpeedHz = 0;
  gArdoCur.SpeedLimit3OnHz = gArdoCur.SpeedLimit3OffHz = 0;
  gArdoCur.SpeedLimit4OnHz = gArdoCur.SpeedLimit4OffHz = 0;
  for (Real* r : {&gArdoCur.ThrottleTuning1SpeedRange1Hz, &gArdoCur.ThrottleTuning1SpeedRange2Hz,
                  &gArdoCur.ThrottleTuning2SpeedRange1Hz, &gArdoCur.ThrottleTuning2SpeedRange2Hz,
                  &gArdoCur.ThrottleTuning3SpeedRange1Hz, &gArdoCur.ThrottleTuning3SpeedRange2Hz})
    *r = 0;

  Copy_ArdoBlock();

  std::vector<std::string> differ;
  Ardo_VisitFieldPairs(gArdoCur, gArdoNew, [&](const char* name, auto& c, auto& n) {
    if (!Same(c, n)) differ.push_back(name);
  });
  // The gear record differs only past its saved 18 bytes.
  ASSERT_EQ(differ.size(), 1u);
  EXPECT_EQ(differ.front(), "Xds2ForwRevGearCANNoMaxSpdMph");
  EXPECT_EQ(std::memcmp(&gArdoCur.Xds2ForwRevGearCANNoMaxSpdMph,
                        &gArdoNew.Xds2ForwRevGearCANNoMaxSpdMph, kGearCanRecSavedBytes),
            0);
}

TEST_F(ArdoSettingsTest, CopyClampsTheWotSpeedToTheCeilingOfTheModule) {
  struct Case {
    int32_t joystick, tessGen2, ardoGen2, electric, wideBandAmp, wideBandOn;
    Real before, after;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 2000, 1800},  // no Gen 2 traction
      {0, 0, 0, 0, 0, 0, 1800, 1800},  // equal to the ceiling stays
      {0, 0, 0, 0, 0, 0, 1500, 1500},
      {0, 1, 0, 0, 0, 0, 2000, 1950},  // Gen 2 traction, no wide band
      {0, 0, 1, 1, 0, 0, 9000, 7800},  // electric fork lift
      {0, 0, 1, 0, 1, 0, 9000, 7800},  // wide-band amplifier
      {0, 1, 0, 0, 0, 1, 7000, 7000},  // wide-band sensor switched on
      {1, 0, 0, 0, 0, 0, 2000, 1950},  // joystick: Gen 2 traction not asked
      {1, 0, 0, 0, 0, 1, 9000, 7800},  // joystick with a wide-band sensor
      {1, 0, 0, 1, 1, 0, 2000, 1950},  // joystick ignores the amplifier flags
  };
  for (const Case& c : cases) {
    gPfArdo_JoyStickApps = c.joystick;
    gPfTess_Gen2TractionEnabled = c.tessGen2;
    gPfArdo_Gen2TractionEnabled = c.ardoGen2;
    gPfArdo_ElectricForkLift = c.electric;
    gPfArdo_WideBandSpeedSensorAMP = c.wideBandAmp;
    gXds1WideBandSpeedSensorONEnabled = c.wideBandOn;
    gWOTSpeedPerHz = c.before;
    Copy_ArdoBlock();
    EXPECT_EQ(gWOTSpeedPerHz, c.after) << "before " << static_cast<double>(c.before)
                                       << " joystick " << c.joystick;
  }
}

// The clamps hold for the ramp and the tuning sets that are on; the values
// of a set that is off go to New as the module holds them.
TEST_F(ArdoSettingsTest, CopyClampsTheThrottleValuesInNewAndKeepsCurrent) {
  const auto limits = LimitsForNew();
  gPfArdo_ThrottleTuningEnabled = 1;
  gPfArdo_ThrottleRampLimit = 1;
  gArdoCur.ThrottleRampLimitEnabled = 1;
  gArdoCur.ThrottleTuning1Enabled = 1;
  gArdoCur.ThrottleTuning2Enabled = 1;
  gArdoCur.ThrottleTuning2MaxThrottlePct = -5;
  gArdoCur.ThrottleTuning3MaxThrottlePct2 = 12.5L;
  gArdoCur.ThrottleTuning1SpeedRange2Hz = limits[62] + 10;
  gArdoCur.ThrottleRampTurnOFFSpeedHz = limits[61] + 1;
  gArdoCur.ThrottleTuning3SpeedRange1Hz = limits[62] + 10;  // set 3 is off
  gArdoCur.ThrottleTuning3MaxThrottlePct = -5;

  Copy_ArdoBlock();

  EXPECT_EQ(gArdoCur.ThrottleTuning2MaxThrottlePct, -5);
  EXPECT_EQ(gArdoNew.ThrottleTuning2MaxThrottlePct, 0);
  EXPECT_EQ(gArdoNew.ThrottleTuning3MaxThrottlePct2, 12.5L);
  EXPECT_EQ(gArdoCur.ThrottleTuning1SpeedRange2Hz, limits[62] + 10);
  EXPECT_EQ(gArdoNew.ThrottleTuning1SpeedRange2Hz, limits[62]);
  EXPECT_EQ(gArdoNew.ThrottleRampTurnOFFSpeedHz, limits[61]);
  EXPECT_EQ(gArdoNew.ThrottleTuning3SpeedRange1Hz, limits[62] + 10);
  EXPECT_EQ(gArdoNew.ThrottleTuning3MaxThrottlePct, -5);

  gArdoCur.ThrottleRampLimitEnabled = 0;  // the ramp off: its end speed as held
  Copy_ArdoBlock();
  EXPECT_EQ(gArdoNew.ThrottleRampTurnOFFSpeedHz, limits[61] + 1);
}

TEST_F(ArdoSettingsTest, CopyClampsOnlySpeeds3And4InNew) {
  const auto limits = LimitsForNew();
  gArdoCur.SpeedLimit3OnHz = limits[28] + 50;
  gArdoCur.SpeedLimit3OffHz = limits[30] + 50;
  gArdoCur.SpeedLimit4OnHz = limits[36] + 50;
  gArdoCur.SpeedLimit4OffHz = limits[38] + 50;
  gArdoCur.SpeedLimit1OnHz = limits[12] + 50;

  Copy_ArdoBlock();

  EXPECT_EQ(gArdoNew.SpeedLimit3OnHz, limits[28]);
  EXPECT_EQ(gArdoNew.SpeedLimit3OffHz, limits[30]);
  EXPECT_EQ(gArdoNew.SpeedLimit4OnHz, limits[36]);
  EXPECT_EQ(gArdoNew.SpeedLimit4OffHz, limits[38]);
  EXPECT_EQ(gArdoCur.SpeedLimit3OnHz, limits[28] + 50);  // Current keeps it
  EXPECT_EQ(gArdoNew.SpeedLimit1OnHz, limits[12] + 50);  // speed 1 is not clamped
}

TEST_F(ArdoSettingsTest, CopyKeepsTheValuesOfTheAlgorithmChoiceInItsSideStore) {
  for (int32_t algorithm : {1, 0}) {
    ResetEverything();
    gArdoCur.Velomance2AlgorithmTurnedON = algorithm;
    gArdoCur.SpeedLimit2OnHz = 11;
    gArdoCur.SpeedLimit2OffHz = 12;
    gArdoCur.SpeedLimit2OnDelayMs = 13;
    gArdoCur.SpeedLimit2OffDelayMs = 14;
    gArdoCur.Xds2SeparateForwRevSpeedLimits[1] = {};
    gArdoCur.Xds2SeparateForwRevSpeedLimits[1].OnHz = 21;
    gArdoCur.Xds2SeparateForwRevSpeedLimits[1].OffDelayMs = 24;

    Copy_ArdoBlock();

    const RevPreserveRec velo = {gArdo_Velomance2Hz, gArdo_Velomance2Kp, gArdo_Velomance2Ki,
                                 gArdo_Velomance2Kd};
    const RevPreserveRec old = {gArdo_OldSpeedLimit2ONHz, gArdo_OldSpeedLimit2OFFHz,
                                gArdo_OldSpeedLimit2ONDelayMs, gArdo_OldSpeedLimit2OFFDelayMs};
    const RevPreserveRec values = {11, 12, 13, 14};
    const RevPreserveRec zero = {};
    EXPECT_EQ(velo, algorithm ? values : zero) << "algorithm " << algorithm;
    EXPECT_EQ(old, algorithm ? zero : values) << "algorithm " << algorithm;

    const RevPreserveRec setValues = {21, 0, 0, 24};
    EXPECT_EQ(gArdo_Xds2SeparateForwRevVloMancePreserves[1], algorithm ? setValues : zero);
    EXPECT_EQ(gArdo_Xds2SeparateForwRevSpdLimPreserves[1], algorithm ? zero : setValues);
    // The common array holds both, assistant record first.
    EXPECT_EQ(gArdo_Xds2SeparateForwRevPreserves[1].VloMance,
              gArdo_Xds2SeparateForwRevVloMancePreserves[1]);
  }
}

TEST_F(ArdoSettingsTest, CopyDefaultsZonePrioritiesOnlyWhenAllAreZero) {
  Copy_ArdoBlock();
  EXPECT_EQ(gArdoNew.Xds2ZonePriorityZoneWPriority1Lowest, 1);
  EXPECT_EQ(gArdoNew.Xds2ZonePriorityZoneWPriority6, 6);
  EXPECT_EQ(gArdoNew.Xds2ZonePriorityZoneWPriority4, 4);
  EXPECT_EQ(gArdoCur.Xds2ZonePriorityZoneWPriority1Lowest, 0) << "Current keeps what the module reported";

  ResetEverything();
  gArdoCur.Xds2ZonePriorityZoneWPriority5 = 3;
  Copy_ArdoBlock();
  EXPECT_EQ(gArdoNew.Xds2ZonePriorityZoneWPriority1Lowest, 0);
  EXPECT_EQ(gArdoNew.Xds2ZonePriorityZoneWPriority5, 3);
}

TEST_F(ArdoSettingsTest, CopyTurnsOffAntiSaturationOfSpeedsWithSeparateLimits) {
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  gArdoCur.EnableArdo1Ext1AntiSaturationForSpeed1 = 1;
  gArdoCur.EnableArdo1Ext1AntiSaturationForSpeed2 = 1;
  gArdoCur.Xds2AntiSaturationForSpeed6 = 1;
  gArdoCur.Xds2AntiSaturationForSpeed7 = 1;
  gArdoCur.Xds2SeparateForwRevSpeedLimits[0].On = 1;  // speed 1
  gArdoCur.Xds2SeparateForwRevSpeedLimits[5].On = 1;  // speed 6
  gArdoCur.Xds2SeparateForwRevSpeedLimits[6].On = 1;  // speed 7: left as copied

  Copy_ArdoBlock();

  EXPECT_EQ(gArdoCur.EnableArdo1Ext1AntiSaturationForSpeed1, 1);
  EXPECT_EQ(gArdoNew.EnableArdo1Ext1AntiSaturationForSpeed1, 0);
  EXPECT_EQ(gArdoNew.EnableArdo1Ext1AntiSaturationForSpeed2, 1);
  EXPECT_EQ(gArdoNew.Xds2AntiSaturationForSpeed6, 0);
  EXPECT_EQ(gArdoNew.Xds2AntiSaturationForSpeed7, 1);

  // Without the feature nothing changes.
  ResetEverything();
  gArdoCur.EnableArdo1Ext1AntiSaturationForSpeed1 = 1;
  gArdoCur.Xds2SeparateForwRevSpeedLimits[0].On = 1;
  Copy_ArdoBlock();
  EXPECT_EQ(gArdoNew.EnableArdo1Ext1AntiSaturationForSpeed1, 1);
}

TEST_F(ArdoSettingsTest, CopyCarriesSideRecordsAndKeepsThePcAddress) {
  gIoOptions[3] = 0x55;
  gTractionOptionBits_Cur = 0x1234;
  gFaultReportBits_Cur = 0x8001;
  gTelemCur.Apps2FaultON = 1;
  XdsBlockHeaders[0].OptionBitsCur = 7;
  XdsBlockHeaders[1].OptionBitsCur = 9;  // blocks 2 to 7 are rebuilt by their encoders
  gArdoCur.Xds2ForwRevGearCANNoMaxSpdMph.Flags = 0x0002;
  gArdoNew.Xds2ForwRevGearCANNoMaxSpdMph.Flags = 0x00050000;
  gArdoAccntbltyNew.MacAddress = {0x5E, 0x4D, 0x3C, 0x2B, 0x1A, 0x00};
  gArdoAccntbltyCur.SaveCount = 3;

  Copy_ArdoBlock();

  EXPECT_EQ(gIoOptionsNew[3], 0x55);
  EXPECT_EQ(gTractionOptionBits_New, 0x1234);
  EXPECT_EQ(gEcmFaultReportBits_New, 0x8001);
  EXPECT_EQ(gTelemNew.Apps2FaultON, 1);
  EXPECT_EQ(XdsBlockHeaders[0].OptionBitsNew, 7u);
  EXPECT_EQ(XdsBlockHeaders[1].OptionBitsNew, 0u);
  // Only the saved 18 bytes of the gear record are copied.
  EXPECT_EQ(gArdoNew.Xds2ForwRevGearCANNoMaxSpdMph.Flags, 0x00050002u);
  EXPECT_EQ(gArdoAccntbltyNew.SaveCount, 3);
  const ByteBlock<6> mac = {0x5E, 0x4D, 0x3C, 0x2B, 0x1A, 0x00};
  EXPECT_EQ(gArdoAccntbltyNew.MacAddress, mac);
}
