// The speed-limit transition and fuel-saving throttle ramp dialogs through
// their shared column refresh: the enable box's gate, the 6-speed rows and
// their switches, the margins' two and three decimals, the Current end
// speed lowered on opening.
#include "screens/speed_config/throttle_ramp_dialogs.h"
#include "screens/speed_tuning/tuning_fixture.h"

namespace {

using RampDialogs = TuningTest;

// The enable box is live only with the ramp limit and a zone-speed or
// fuel-saving ramp; otherwise both flags are cleared, the boxes unticked and
// greyed, and neither the time nor the 6-speed rows can be edited.
TEST_F(RampDialogs, EnableBoxGateClearsTheFlagsWithoutARampToDrive) {
  struct Case {
    int32_t limit, zone, fuel;
    bool enabled, kept;
  };
  const Case cases[] = {
      {1, 1, 0, true, true}, {1, 0, 1, true, true}, {1, 0, 0, false, false}, {0, 1, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.limit << c.zone << c.fuel);
    ThrottleFeatures();
    gPfArdo_ThrottleRampLimit = c.limit;
    gPfArdo_ZoneSpeedRamp = c.zone;
    gPfArdo_DuneValeSAEJ1939CAN = c.fuel;
    Run(ArdoThrottleRamp_Dialog, {[&] {
          for (int id : {0x5E2, 0x5E3}) {
            EXPECT_EQ(UiTest_Enabled(id), c.enabled) << id;
            EXPECT_EQ(UiTest_Checked(id), c.kept) << id;
          }
          // The time follows the flag, not the box.
          EXPECT_EQ(UiTest_Text(0x6A9), c.kept ? "2.000" : "N/A");
          UiTest_Click(0x5F1);
        }});
    EXPECT_EQ(gArdoCur.ThrottleRampLimitEnabled, c.kept ? 1 : 0);
    EXPECT_EQ(gArdoNew.ThrottleRampLimitEnabled, c.kept ? 1 : 0);
  }
}

// The ramp limit with neither ramp to drive it: the 6-speed dialog opens
// with both flags cleared, its boxes unticked and every row greyed.
TEST_F(RampDialogs, SixSpeedRowsAreGreyedWithoutARampToDrive) {
  ThrottleFeatures();
  gPfArdo_ZoneSpeedRamp = gPfArdo_DuneValeSAEJ1939CAN = 0;
  Run(ArdoThrottleRamp6_Dialog, {[] {
        for (int id : {0x5E2, 0x5E3}) {
          EXPECT_FALSE(UiTest_Enabled(id)) << id;
          EXPECT_FALSE(UiTest_Checked(id)) << id;
        }
        for (int id : {0x5F3, 0x5F8, 0x5F9, 0x605, 0x60C, 0x64E, 0x650}) EXPECT_FALSE(UiTest_Enabled(id)) << id;
        UiTest_Key(UiKey_Escape);
      }});
  EXPECT_EQ(gArdoCur.ThrottleRampLimitEnabled, 0);
  EXPECT_EQ(gArdoNew.ThrottleRampLimitEnabled, 0);
}

TEST_F(RampDialogs, SixSpeedRowsAreGreyedByTheirSwitches) {
  ThrottleFeatures();
  gPfArdo_0SpeedCapableAppsIdle = 0;
  gArdoNew.Xds2ThrottleRampRampTimeToFastSpeed2 = 8;  // speed 2's switch is off
  Run(ArdoThrottleRamp6_Dialog, {[] {
                                   // Row 1 on: times and ramps live.
                                   EXPECT_EQ(UiTest_Text(0x5F8), "4.000");
                                   EXPECT_EQ(UiTest_Text(0x5F6), "1.000");
                                   EXPECT_TRUE(UiTest_Enabled(0x5F8));
                                   // Row 2 off: greyed, its values shown.
                                   EXPECT_EQ(UiTest_Text(0x610), "8.000");
                                   EXPECT_EQ(UiTest_Text(0x611), "0.500");
                                   for (int id : {0x60C, 0x60D, 0x610, 0x611}) EXPECT_FALSE(UiTest_Enabled(id)) << id;
                                   EXPECT_TRUE(UiTest_Enabled(0x605));
                                   // Without the 0-speed feature its switch is greyed and
                                   // still shows its flag.
                                   EXPECT_TRUE(UiTest_Checked(0x64E));
                                   for (int id : {0x64E, 0x650, 0x651}) EXPECT_FALSE(UiTest_Enabled(id)) << id;
                                   UiTest_Click(0x605);
                                 },
                                 [] {
                                   EXPECT_TRUE(UiTest_Enabled(0x610));
                                   UiTest_Type(0x610, "70");
                                 },
                                 [] {
                                   EXPECT_EQ(UiTest_Text(0x610), "65.000");
                                   EXPECT_EQ(UiTest_Text(0x611), "0.062");
                                   UiTest_Click(0x5E3);  // the ramp off: every row greyed, values kept
                                 },
                                 [] {
                                   for (int id : {0x5F3, 0x5F8, 0x605, 0x610, 0x64E}) EXPECT_FALSE(UiTest_Enabled(id)) << id;
                                   EXPECT_EQ(UiTest_Text(0x610), "65.000");
                                   UiTest_Click(0x5F1);
                                 }});
  EXPECT_EQ(gArdoNew.Xds2ThrottleRampRampSpeed2On, 1);
  EXPECT_EQ(gArdoNew.Xds2ThrottleRampRampTimeToFastSpeed2, 65);
  EXPECT_EQ(gArdoNew.ThrottleRampLimitEnabled, 0);
}

// Opened with the ramp off, the rows are greyed and were never filled.
TEST_F(RampDialogs, SixSpeedRowsOfARampThatIsOffStayEmptyUntilItIsOn) {
  ThrottleFeatures();
  gArdoNew.ThrottleRampLimitEnabled = 0;
  Run(ArdoThrottleRamp6_Dialog, {[] {
                                   EXPECT_EQ(UiTest_Text(0x5F8), "");
                                   EXPECT_FALSE(UiTest_Enabled(0x5F8));
                                   EXPECT_EQ(UiTest_Text(0x5FA), "4.000");  // the Current column is on
                                   UiTest_Click(0x5E3);
                                 },
                                 [] {
                                   EXPECT_EQ(UiTest_Text(0x5F8), "4.000");
                                   EXPECT_TRUE(UiTest_Checked(0x5F3));
                                   UiTest_Key(UiKey_Escape);
                                 }});
}

TEST_F(RampDialogs, MarginsShowTwoDecimalsThenThreeAndNeedTheFuelSavingFeature) {
  ThrottleFeatures();
  gArdoNew.ThrottleRampMarginingForThrottleTuneRang2 = 12.5L;
  Run(FuelThrottleRamp_Dialog, {[] {
                                  EXPECT_EQ(UiTest_Text(0x7BC), "12.50");
                                  UiTest_Focus(0x7BC);
                                  UiTest_Tab();
                                  EXPECT_EQ(UiTest_Text(0x7BC), "12.50") << "the focus only passed through";
                                  UiTest_Type(0x7BC, "12.5");
                                },
                                [] {
                                  EXPECT_EQ(UiTest_Text(0x7BC), "12.500");
                                  UiTest_Click(0x5E3);
                                },
                                [] {
                                  EXPECT_EQ(UiTest_Text(0x7BC), "N/A");
                                  EXPECT_FALSE(UiTest_Enabled(0x7BC));
                                  UiTest_Click(0x5E3);
                                },
                                [] {
                                  EXPECT_EQ(UiTest_Text(0x7BC), "12.50");
                                  UiTest_CloseBox();
                                }});
  gPfArdo_DuneValeSAEJ1939CAN = 0;
  Run(FuelThrottleRamp_Dialog, {[] {
    for (int id : {0x7BD, 0x7BC, 0x7BE, 0x7BF, 0x7BA, 0x7C0, 0x7BB}) {
      EXPECT_EQ(UiTest_Text(id), "N/A") << id;
      EXPECT_FALSE(UiTest_Enabled(id)) << id;
    }
    EXPECT_EQ(UiTest_Text(0x6A9), "2.000");  // the time needs only the ramp
    UiTest_Key(UiKey_Escape);
  }});
}

TEST_F(RampDialogs, OpeningLowersTheCurrentEndSpeedToTheModulesLimit) {
  for (int (*open)(UiHandle) : {ArdoThrottleRamp_Dialog, ArdoThrottleRamp6_Dialog, FuelThrottleRamp_Dialog}) {
    ThrottleFeatures();
    gArdoCur.ThrottleRampTurnOFFSpeedHz = 8000;
    gArdoNew.ThrottleRampTurnOFFSpeedHz = 8000;
    Run(open, {[] { UiTest_Key(UiKey_Escape); }});
    EXPECT_EQ(gArdoCur.ThrottleRampTurnOFFSpeedHz, 1950);
    EXPECT_EQ(gArdoNew.ThrottleRampTurnOFFSpeedHz, 8000);
  }
}

}  // namespace
