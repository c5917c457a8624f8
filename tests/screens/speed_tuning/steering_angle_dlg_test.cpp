// "Gen2 Traction Control at Maximum Steering Angle": the states of the
// feature and the switch, the typed values, the steering-angle checks, the
// captures against the simulator and the set's way through PROGRAM and READ.
#include "app/main_commands.h"
#include "commands/module_roads.h"
#include "screens/speed_tuning/steering_angle_dlg.h"
#include "screens/speed_tuning/traction_dlg.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/speed_control_image.h"

namespace {

// Checks the steering-angle traction dialog from its boxes down to the module's data. Most tests
// set the feature's globals through one helper, open the dialog with scripted steps and compare
// the boxes, the messages and the globals afterwards. The captures and the last test need a
// simulated module started first; the last one carries edited values through COPY, PROGRAM and
// READ and back.
constexpr int kEnable = 0x686, kRamp1 = 0x687, kActual1 = 0x689, kSlip = 0x68B, kKp = 0x68C, kTransition = 0x699,
              kLeft = 0x693, kStraight = 0x695, kRight = 0x694, kCaptureLeft = 0x69D, kCaptureStraight = 0x69E;

class SteeringAngle : public TuningTest {
 protected:
  // A complete, valid set with the feature on. The three voltages rise from left over straight to
  // right, the order the angle checks expect.
  static void Module() {
    gPfArdo_ElectricForkLift = 1;
    gSteeringAngleTractionEnabled = 1;
    gSteerMaxSpeedIncrement = 10;
    gSteerKp = 460;
    gSteerThrottleIncrements = 20;
    gIdleApps1V = 1.0L;
    gWOTApps1V = 4.5L;
    gWOTSpeedPerHz = 300;
    // Has to follow the speed set just above, since the scale is computed for that same 300 Hz.
    gTractionRampScale = Traction_RampScale(300);
    gSteerMaxLeftV = 0.5L;
    gSteerStraightV = 2.5L;
    gSteerMaxRightV = 4.5L;
  }
};

TEST_F(SteeringAngle, WithoutTheFeatureOrSwitchedOffEverythingIsNA) {
  // Opened without the helper, so the feature is off. The enable box stays usable, otherwise
  // nobody could switch it on.
  Run(SteeringAngle_Dlg, {[] {
    EXPECT_TRUE(UiTest_Enabled(kEnable));
    EXPECT_FALSE(UiTest_Checked(kEnable));
    for (int id : {kRamp1, kSlip, kLeft, kRight}) {
      EXPECT_EQ(UiTest_Text(id), "N/A");
      EXPECT_FALSE(UiTest_Enabled(id));
    }
    EXPECT_FALSE(UiTest_Enabled(kCaptureLeft));
    UiTest_Key(UiKey_Escape);
  }});
  Module();
  gSteerKp = 20;  // raised to 47 at opening
  Run(SteeringAngle_Dlg, {[] {
                            // One increment is shown as 100, so the stored 10 reads 1,000.00.
                            EXPECT_EQ(UiTest_Text(kRamp1), "1,000.00");
                            EXPECT_EQ(UiTest_Text(kActual1), "59.57");  // x 4: 1000 / (32767 / 488) x 4
                            EXPECT_EQ(UiTest_Text(kKp), "47");
                            UiTest_Click(kEnable);
                          },
                          [] {
                            EXPECT_EQ(UiTest_Text(kRamp1), "N/A");
                            EXPECT_FALSE(UiTest_Enabled(kCaptureLeft));
                            // Switching off hides the values behind N/A but does not clear them;
                            // switching on again brings back the same 1,000.00.
                            UiTest_Click(kEnable);
                          },
                          [] {
                            EXPECT_EQ(UiTest_Text(kRamp1), "1,000.00");
                            UiTest_Key(UiKey_Escape);
                          }});
  EXPECT_EQ(gSteeringAngleTractionEnabled, 1);
  // The raised value is stored by opening the dialog, without anybody typing in the box.
  EXPECT_EQ(gSteerKp, 47);
}

TEST_F(SteeringAngle, TypedValuesAndTheAngleChecks) {
  // Ramp, slip and transition entries are corrected silently: the transition runs from 0 to 128
  // and a half goes to the even neighbour, 64.5 to 64 and 65.5 to 66. A voltage out of range also
  // brings a message and is replaced. The straight position accepts 1.26 but not 1.25, which
  // returns it to 2.500.
  struct Case {
    int box;
    const char *typed, *shown;
    const char* message;  // the start of the box shown, nullptr: none
  };
  const Case cases[] = {
      {kRamp1, "1500", "1,500.00", nullptr},
      {kRamp1, "1,700", "1,000.00", nullptr},  // a comma keeps the value
      {kSlip, "95", "90.20", nullptr},
      {kTransition, "200", "128", nullptr},
      {kTransition, "64.5", "64", nullptr},
      {kTransition, "65.5", "66", nullptr},
      {kTransition, "-5", "0", nullptr},
      {kLeft, "2.0", "1.869", "The Max Left Steering Angle Value is Invalid. The Range is : 0.005 Though 1.870"},
      {kStraight, "1.25", "2.500", "The Straight/Center Steering Angle Value is Out of Range."},
      {kStraight, "1.26", "1.260", nullptr},
      {kRight, "7", "4.994", "The Max Right Steering Angle Value is invalid."},  // 5 first, then the range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Set again for each row, because an accepted entry changes the globals and would shift the
    // limits of the next one.
    Module();
    Msg_ResetRecorder();
    Run(SteeringAngle_Dlg, {[&] { UiTest_Type(c.box, c.typed); },
                            [&] {
                              EXPECT_EQ(UiTest_Text(c.box), c.shown);
                              UiTest_Key(UiKey_Escape);
                            }});
    if (c.message) {
      ASSERT_FALSE(Texts().empty());
      // rfind with position 0 can match at the very start alone, so this tests for a prefix and
      // leaves the rest of the message free.
      EXPECT_EQ(Texts().back().rfind(c.message, 0), 0u) << Texts().back();
    } else {
      EXPECT_TRUE(Texts().empty());
    }
  }
}

TEST_F(SteeringAngle, CapturesTakeTheSteeringWordUnclipped) {
  // A captured voltage is treated differently from a typed one. Typing 2.0 as the left voltage
  // ends at 1.869, while a captured 2.5 is reported as invalid and still kept. A capture that
  // fails or is refused leaves 2.500 and 0.500 as they were.
  struct Case {
    const char* what;
    const char* profile;
    int button;
    void (*fault)();
    const char *straight, *left;
    const char* message;
  };
  void (*const none)() = [] {};
  const Case cases[] = {
      {"straight", "ardo-gen2-s0-steering", kCaptureStraight, none, "2.500", "0.500", nullptr},
      // 2.5 V as the max left voltage is out of its range: reported, kept.
      {"left out of range", "ardo-gen2-s0-steering", kCaptureLeft, none, "2.500", "2.500",
       "The Max Left Steering Angle Value is Invalid."},
      {"no electric fork lift", "ardo-capture", kCaptureStraight, none, "2.500", "0.500",
       "Steering Angle Capture is not available in this Module "},
      {"first generation", "ardo-gen1", kCaptureStraight, none, "2.500", "0.500",
       "Steering Angle Capture is not available in this Module "},
      {"silent sample", "ardo-gen2-s0-steering", kCaptureLeft,
       [] { Sim_InjectFault(SimFault_Silence, 3, kSimFaultAlways); }, "2.500", "0.500", nullptr},
      {"short sample", "ardo-gen2-s0-steering", kCaptureLeft,
       [] { Sim_InjectFault(SimFault_ShortReply, 3, kSimFaultAlways); }, "2.500", "0.500",
       "No Complete Reply from the Control Unit"},  // the link's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.profile);
    // Comes after Start so that the boxes open on these voltages, whatever the profile brings with
    // it.
    Module();
    Msg_ResetRecorder();
    // The number in the fault is the exchange within the capture; the third is the sample, so the
    // module has already been identified when it fails.
    c.fault();
    Run(SteeringAngle_Dlg, {[&] {
                              // A module that does not report the feature
                              // leaves the flag as it was: the test clears it.
                              if (c.profile != std::string("ardo-gen2-s0-steering")) gPfArdo_ElectricForkLift = 0;
                              UiTest_Click(c.button);
                            },
                            [&] {
                              EXPECT_EQ(UiTest_Text(kStraight), c.straight);
                              EXPECT_EQ(UiTest_Text(kLeft), c.left);
                              UiTest_Key(UiKey_Escape);
                            }});
    if (c.message) {
      ASSERT_FALSE(Texts().empty());
      EXPECT_EQ(Texts().back().rfind(c.message, 0), 0u) << Texts().back();
    }
    Sim_Stop();
  }
}

TEST_F(SteeringAngle, ProgramThenReadCarriesTheSet) {
  Start("ardo-gen2-s0-steering");
  // The first READ supplies a full set from the simulated module, so the values not edited below
  // have something to be compared with.
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  EXPECT_EQ(gSteeringAngleTractionEnabled, 1);
  EXPECT_EQ(gSteerMaxSpeedIncrement, 5);
  EXPECT_EQ(gSteerInTractionSpeedIncrement, 3);
  EXPECT_EQ(gSteerKp, 300);
  EXPECT_EQ(gSteerParamTransition, 64);
  EXPECT_NEAR(static_cast<double>(gSteerThrottleIncrements), 19.53, 0.01);
  EXPECT_NEAR(static_cast<double>(gSteerStraightV), 2.5, 0.001);
  // The scale is not taken from the module here but computed again from the maximum speed just
  // read, before the dialog uses it.
  gTractionRampScale = Traction_RampScale(gWOTSpeedPerHz);
  Run(SteeringAngle_Dlg, {[] {
                            // Three entries in one step: going to the next box takes the one
                            // before it, and 700 becomes 7 increments of 100.
                            UiTest_Type(kRamp1, "700");
                            UiTest_Type(kTransition, "100");
                            UiTest_Type(kStraight, "2.6");
                          },
                          [] { UiTest_Key(UiKey_Escape); }});
  // COPY comes before PROGRAM so that the edited settings are in the data that is sent.
  Main_Copy(0);
  Msg_ResetRecorder();
  ASSERT_TRUE(Program_Module(RoadScreens{})) << (Texts().empty() ? "" : Texts()[0]);
  // Wiped so that the checks below can pass only if the second READ brings the values back from
  // the module.
  gSteerMaxSpeedIncrement = 0;
  gSteerParamTransition = 0;
  gSteerStraightV = 0;
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  EXPECT_EQ(gSteerMaxSpeedIncrement, 7);
  EXPECT_EQ(gSteerParamTransition, 100);
  // The voltage returns rounded to the module's resolution, so the tolerance is wider than a plain
  // comparison would need.
  EXPECT_NEAR(static_cast<double>(gSteerStraightV), 2.6, 0.005);
  // This one was never edited, so it shows that PROGRAM sends the untouched values of the set
  // along unchanged.
  EXPECT_EQ(gSteerInTractionSpeedIncrement, 3);
}

}  // namespace
