// The signal-selection dialogs: what each offers, withdraws and renames for
// a module, and that a click stores its flag at once.
#include "datalog_fixture.h"

namespace {

using Sel = DataLogTest;

// Opens the layout's dialog, runs check(), then closes it with Esc.
void WithDialog(LogLayout layout, std::function<void()> check) {
  // Both steps are queued before the screen function below is called, so they run while its dialog
  // is up: the check first, Escape second.
  UiTest_Then([check] { check(); });
  UiTest_Then([] { UiTest_Key(UiKey_Escape); });
  // There is no default: a layout added to the enum needs its own case here, or no dialog opens
  // for the two queued steps.
  switch (layout) {
    case kLogLayoutTessStd: DataLogSel_Tessarin_Screen(0); break;
    case kLogLayoutTessGen2: DataLogSel_TessarinGen2_Screen(0); break;
    case kLogLayoutArdoStd: DataLogSel_Ardo_Screen(0); break;
    case kLogLayoutArdoGen2: DataLogSel_ArdoGen2_Screen(0); break;
    case kLogLayoutSdCan: DataLogSel_Shutdown_Screen(0); break;
    case kLogLayoutSdOther: DataLogSel_Shutdown2_Screen(0); break;
  }
  // The harness's first failure becomes the message; the conditional keeps [0] off an empty list.
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
}

TEST_F(Sel, ClicksStoreTheirFlagsAndSharedFlagsShowInBothLayouts) {
  WithDialog(kLogLayoutArdoStd, [] {
    // The box has to start unchecked, so that the single click below turns its flag on rather than
    // off.
    EXPECT_FALSE(UiTest_Checked(0x642));
    UiTest_Click(0x642);  // Apps1 Input Signal Voltage
    UiTest_Click(0x653);  // Apps Fault
    // The second click on the same box toggles it back, which is why its flag is expected to be 0
    // and the sum 1 rather than 2.
    UiTest_Click(0x653);
    Shot("datalog_select_ardo");
  });
  // Read after Escape has closed the dialog, so this also proves that Esc does not roll the clicks
  // back.
  EXPECT_EQ(gLogSelArdo_Apps1In, 1);
  EXPECT_EQ(gLogSelArdo_AppsFault, 0);
  EXPECT_EQ(DataLog_SelectionSum(kLogLayoutArdoStd), 1);
  // The Gen2 ETC layout shows the same flag at its own box.
  WithDialog(kLogLayoutArdoGen2, [] {
    EXPECT_TRUE(UiTest_Checked(0x644));
    Shot("datalog_select_ardo_gen2");
  });
}

TEST_F(Sel, ArdoStandardLayoutFollowsTheModule) {
  struct Case {
    const char* name;
    // Runs before the dialog opens, since the layout is chosen from the flags as they stand at
    // opening.
    std::function<void()> setUp;
    // Runs while the dialog is up, because it reads the controls.
    std::function<void()> check;
  };
  const Case cases[] = {
      {"no shut-down, no electric fork lift: A/D and shut-down warning withdrawn",
       [] { gLogSelArdo_AdcVolts = gLogSelArdo_SdWarnOut = 1; },
       [] {
         EXPECT_FALSE(UiTest_Enabled(0x646));
         EXPECT_FALSE(UiTest_Enabled(0x651));
         EXPECT_FALSE(UiTest_Checked(0x646));
         // Nothing was clicked: opening the dialog alone took the two flags from 1 to 0.
         EXPECT_EQ(gLogSelArdo_AdcVolts, 0);
         EXPECT_EQ(gLogSelArdo_SdWarnOut, 0);
       }},
      {"an opened file offers them with their flags as they were",
       [] {
         // The same two flags as in the case above; gLogFromFile is the one difference, and it is
         // what keeps them.
         gLogSelArdo_AdcVolts = gLogSelArdo_SdWarnOut = 1;
         gLogFromFile = 1;
       },
       [] {
         EXPECT_TRUE(UiTest_Enabled(0x646) && UiTest_Checked(0x646));
         EXPECT_TRUE(UiTest_Enabled(0x651) && UiTest_Checked(0x651));
       }},
      {"electric fork lift: speed amp withdrawn, steering angle instead of A/D",
       [] {
         gPfArdo_ElectricForkLift = 1;
         gLogSelArdo_SpeedAmpVolts = 1;
       },
       [] {
         EXPECT_FALSE(UiTest_Enabled(0x644));
         EXPECT_EQ(gLogSelArdo_SpeedAmpVolts, 0);
         // Box 0x646 is not withdrawn here but given another caption, so the same id stands for a
         // different signal.
         EXPECT_EQ(UiTest_Text(0x646), "Steering Angle Voltage");
       }},
      {"impact sensor and soft stop: the later soft-stop captions win on 0x644 and 0x646",
       [] { gPfAcc_ImpactSensorEnabled = gPfTess_SoftStopController = 1; },
       [] {
         EXPECT_EQ(UiTest_Text(0x644), "PWM Solenoid Duty Cycle (5V=100%)");
         EXPECT_EQ(UiTest_Text(0x646), "Tilt Sensor Signal Voltage      ");
         // The soft stop leaves these two boxes alone, so the impact sensor's captions stay.
         // Captions are compared with their padding blanks.
         EXPECT_EQ(UiTest_Text(0x654), "Z Axis Impact Sensor            ");
         EXPECT_EQ(UiTest_Text(0x651), "Impact Fault                    ");
       }},
      {"foot-feed truck: idle-up and light flags survive, its captions enabled",
       [] {
         gPfArdo_JungheinrichElectricCATDirectionalFootFe = 1;
         gLogSelArdo_IdleUp1In = gLogSelArdo_IdleUp3In = gLogSelArdo_IgnFeedOut = gLogSelArdo_IdleWarnOut = 1;
       },
       [] {
         // Each flag was set to 1, so the sum is 4 when none of them was cleared.
         EXPECT_EQ(gLogSelArdo_IdleUp1In + gLogSelArdo_IdleUp3In + gLogSelArdo_IgnFeedOut + gLogSelArdo_IdleWarnOut, 4);
         // A failing id is printed in decimal: 0x647 appears as 1607.
         for (int id : {0x647, 0x649, 0x64a, 0x64b, 0x64f, 0x650}) EXPECT_TRUE(UiTest_Enabled(id)) << id;
         EXPECT_EQ(UiTest_Text(0x64a), "Forward Idle Switch (12V) Output");
         EXPECT_EQ(UiTest_Text(0x650), "Reverse Light Output            ");
       }},
      {"extended data structure: the twelve kept flags come back",
       [] {
         gPfArdo_ExtendedDataStructureFlag = 2;
         // The first two are the flags that the first case sees cleared; here they survive without
         // a file having been opened.
         gLogSelArdo_AdcVolts = gLogSelArdo_SdWarnOut = gLogSelArdo_ParkIn = gLogSelArdo_Speed2Hz = 1;
       },
       [] {
         EXPECT_EQ(gLogSelArdo_AdcVolts + gLogSelArdo_SdWarnOut + gLogSelArdo_ParkIn + gLogSelArdo_Speed2Hz, 4);
         EXPECT_EQ(UiTest_Text(0x644), "Vehicle Direction               ");
         EXPECT_EQ(UiTest_Text(0x64b), "Speed A (Active High)\t\t\t");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share global state, so all of it is reset before setUp. Without this, the
    // gLogFromFile = 1 of the second case would reach the third, which expects a flag to be
    // cleared.
    LogChannelSel = LogChannelSelFlags{};
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    gLogFromFile = 0;
    c.setUp();
    WithDialog(kLogLayoutArdoStd, c.check);
  }
}

// The steps build on each other: flags set at the top are checked again after later dialogs, so
// their order matters.
TEST_F(Sel, TessarinAndShutDownLayouts) {
  gPfTess_MastLimitController = 1;
  gLogSelTess_RevGearIn = gLogSelTess_NeutralOut = 1;
  WithDialog(kLogLayoutTessStd, [] {
    // Disabled and shown unchecked; the flags keep their values and count.
    EXPECT_FALSE(UiTest_Enabled(0x64a));
    EXPECT_FALSE(UiTest_Checked(0x650));
    EXPECT_TRUE(Ui_HasControl(UiTest_ActiveDialog(), 0x65b));
    EXPECT_EQ(UiTest_Text(0x65b), "Filtered Tilt Pressure Signal Voltage");
    Shot("datalog_select_tessarin_mast");
  });
  // Unlike the withdrawn boxes of the Ardo standard layout, these keep their flags, and the
  // selection sum still counts them: 1 + 1 = 2.
  EXPECT_EQ(gLogSelTess_RevGearIn + gLogSelTess_NeutralOut, 2);
  EXPECT_EQ(DataLog_SelectionSum(kLogLayoutTessStd), 2);

  gPfTess_MastLimitController = 0;
  gLogSelTess_TiltVolts = 1;
  // Without the mast limit the control does not exist at all, rather than being disabled, yet its
  // flag keeps the 1.
  WithDialog(kLogLayoutTessStd, [] { EXPECT_FALSE(Ui_HasControl(UiTest_ActiveDialog(), 0x65b)); });
  EXPECT_EQ(gLogSelTess_TiltVolts, 1);

  // The soft stop renames three boxes and adds the tilt; every caption whole
  // (the harness's caption check fails a cut one).
  gPfTess_SoftStopController = 1;
  WithDialog(kLogLayoutTessStd, [] {
    EXPECT_EQ(UiTest_Text(0x644), "PWM Solenoid Duty Cycle (5V -> 100%) ");
    EXPECT_EQ(UiTest_Text(0x646), "Tilt Sensor Signal Voltage");
    EXPECT_EQ(UiTest_Text(0x65b), "Filtered Tilt Signal Voltage         ");
    Shot("datalog_select_tessarin_soft_stop");
  });
  // Switched off again so that the soft stop plays no part in the Gen2 step that follows.
  gPfTess_SoftStopController = 0;

  gPfTess_GNDSwitched = 0;
  WithDialog(kLogLayoutTessGen2, [] {
    EXPECT_FALSE(UiTest_Enabled(0x654));
    EXPECT_FALSE(UiTest_Checked(0x654));
    EXPECT_EQ(UiTest_Text(0x64f), "Reverse Gear Input Signal");
    Shot("datalog_select_tessarin_gen2");
  });
  // Set before the first dialog, this flag has now come through four openings unchanged.
  EXPECT_EQ(gLogSelTess_NeutralOut, 1);

  gLogSelSd_SpeedHz = gLogSelSd_NC = 1;
  WithDialog(kLogLayoutSdOther, [] {
    EXPECT_FALSE(UiTest_Enabled(0x64a));
    EXPECT_FALSE(UiTest_Enabled(0x64b));
    EXPECT_FALSE(UiTest_Enabled(0x652));  // no idle-control product
    Shot("datalog_select_shutdown");
  });
  // This layout does clear the flags of boxes it withdraws: both were 1 before it opened.
  EXPECT_EQ(gLogSelSd_SpeedHz + gLogSelSd_NC, 0);
  WithDialog(kLogLayoutSdCan, [] {
    EXPECT_TRUE(UiTest_Enabled(0x6a0));
    Shot("datalog_select_shutdown_can");
  });
}

}  // namespace
