// The access-control dialogs against the simulator: the operator-action
// configuration, the 28 access codes, the module clock and the
// accelerometer calibration, each driven through its own builder, and the
// round trips of what they edit through PROGRAM and READ.
#include <cmath>

#include "access_fixture.h"
#include "app/main_commands.h"
#include "commands/roads_fixture.h"
#include "link/link_state.h"
#include "screens/access/access_dialogs.h"
#include "settings/validate.h"
#include "sim/sim.h"

namespace {

// Drives the access-control dialogs with queued UI steps, checks the settings globals they edit,
// and in several tests carries the edits through PROGRAM and READ on the simulated module. Run
// queues its steps before it opens the screen, because the screen call returns only after a step
// has closed it. ReadAndCopy sets the starting state from a module profile, and ProgramAndRead
// sends the New settings out and reads them back as Current. The access files are set up inside
// RoadsTest and torn down before it.
class AccessDialogs : public RoadsTest, protected AccessFiles {
 protected:
  void SetUp() override {
    RoadsTest::SetUp();
    Begin();
    ProgramFonts();
  }
  void TearDown() override {
    End();
    RoadsTest::TearDown();
  }
  template <class Screen>
  static void Run(Screen screen, std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(std::move(s));
    EXPECT_EQ(screen(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
  // READ and COPY of the profile, with no message.
  void ReadAndCopy(const std::string& profile) {
    Start(profile);
    // A failed ASSERT leaves only this helper: the copy is skipped, but the calling test runs on.
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Main_Copy(0);
  }
  void ProgramAndRead() {
    ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  }
};

// ---- Access Control - Config ----

TEST_F(AccessDialogs, ConfigShowsEventsNotActedOnGreyedAndEditsTheNewFlags) {
  // New driver acted on; licence expired not (code 4 kept); critical acted
  // on with the combined code 3; service acted on, Access Denied.
  gAccNew.OperatorActions = {3, 0x85, 2, 0x04, 2, 0x83, 3, 0x88};
  // Each event takes two values, a speed and an action byte. In the byte 0x80 means acted on and
  // the low bits hold the code, so 0x85 is acted on with code 5, while 0x04 keeps code 4 without
  // acting on it.
  gAccCur.OperatorActions = {1, 0x00, 4, 0x02, 0, 0, 0, 0};
  Run(AccessCtrl_Config_Screen,
      {[] {
         // The two columns store different values for the licence event, speed 2 with code 4 and
         // speed 4 with code 2. As neither is acted on, both must show the same 0 and Access
         // Denied.
         for (int side : {kCfgCur, kCfgNew}) {
           EXPECT_FALSE(UiTest_Checked(Cfg_Check(side, 1)));
           EXPECT_EQ(UiTest_Text(Cfg_Speed(side, 1)), "0");
           EXPECT_FALSE(UiTest_Enabled(Cfg_Speed(side, 1)));
           EXPECT_TRUE(UiTest_Checked(Cfg_Option(side, 1, 0))) << "Access Denied";
           EXPECT_FALSE(UiTest_Enabled(Cfg_Option(side, 1, 0)));
         }
         EXPECT_EQ(UiTest_Text(Cfg_Speed(kCfgNew, 0)), "3");
         for (int k = 0; k < 4; ++k) EXPECT_FALSE(UiTest_Checked(Cfg_Option(kCfgNew, 2, k))) << "code 3: none";
         EXPECT_TRUE(UiTest_Checked(Cfg_Option(kCfgNew, 3, 0)));
         // Acting on the licence event shows what it stored.
         UiTest_Click(Cfg_Check(kCfgNew, 1));
         EXPECT_EQ(UiTest_Text(Cfg_Speed(kCfgNew, 1)), "2");
         EXPECT_TRUE(UiTest_Checked(Cfg_Option(kCfgNew, 1, 1))) << "Limp Speed";
         EXPECT_TRUE(UiTest_Enabled(Cfg_Speed(kCfgNew, 1)));
         UiTest_Type(Cfg_Speed(kCfgNew, 1), "9");
         UiTest_Type(Cfg_Speed(kCfgNew, 0), "1e20");  // beyond any whole number: the upper limit
         EXPECT_EQ(UiTest_Text(Cfg_Speed(kCfgNew, 0)), "4");
         UiTest_Type(Cfg_Speed(kCfgNew, 0), "-1e20");
         EXPECT_EQ(UiTest_Text(Cfg_Speed(kCfgNew, 0)), "1");
         UiTest_Type(Cfg_Speed(kCfgNew, 1), "1e20");
         UiTest_Type(Cfg_Speed(kCfgNew, 3), "abc");
         // A half goes to the even neighbour, so 2.5 is stored as 2.
         UiTest_Type(Cfg_Speed(kCfgNew, 0), "2.5");
         UiTest_Click(Cfg_Option(kCfgNew, 2, 2));  // Speed (Priority)
         UiTest_Click(Cfg_Check(kCfgNew, 3));      // service: no longer acted on
         UiTest_Click(Cfg_Check(kCfgCur, 2));      // the Current column takes nothing
       },
       [] {
         EXPECT_EQ(UiTest_Text(Cfg_Speed(kCfgNew, 1)), "4");
         EXPECT_EQ(UiTest_Text(Cfg_Speed(kCfgNew, 3)), "0") << "greyed";
         UiTest_Key(UiKey_Escape);
       }});
  // Event by event: the first speed became 2 and code 5 stayed. The licence speed was cut to 4,
  // and ticking it turned 0x04 into 0x84. Choosing Speed (Priority) replaced the combined code 3
  // by 2, so 0x83 became 0x82. For the service event "abc" gave the lower limit 1, and unticking
  // took away only 0x80, so 0x88 became 0x08 with its code kept.
  EXPECT_EQ(gAccNew.OperatorActions, (AccessOperatorActions{2, 0x85, 4, 0x84, 2, 0x82, 1, 0x08}));
  // The other two names must give the same eight values after the edit.
  EXPECT_EQ(gAccNew.AccessOperatorActions, gAccNew.OperatorActions);
  EXPECT_EQ(gAccNew.ActionConfig, gAccNew.OperatorActions);
  EXPECT_EQ(gAccCur.OperatorActions, (AccessOperatorActions{1, 0x00, 4, 0x02, 0, 0, 0, 0}));
}

// The operator actions travel in the structure-2 block (bytes 63-70), here
// the access-control function of a BigQuill.
TEST_F(AccessDialogs, ConfigEditsTravelThroughProgramAndRead) {
  ReadAndCopy("bigquill-complete");
  // Starting from zeros, the values read back can only come from the clicks below.
  gAccNew.OperatorActions = {};
  Run(AccessCtrl_Config_Screen, {[] {
        // Ticked first, because the speed and options of an event not acted on are disabled.
        UiTest_Click(Cfg_Check(kCfgNew, 2));
        UiTest_Click(Cfg_Option(kCfgNew, 2, 1));
        UiTest_Type(Cfg_Speed(kCfgNew, 2), "3");
        UiTest_Shot("access-config");
        UiTest_Click(IDC_ACFG_Exit);
      }});
  ProgramAndRead();
  EXPECT_EQ(gAccCur.OperatorActions, (AccessOperatorActions{0, 0, 0, 0, 3, 0x84, 0, 0}));
  bool found = false;
  // With two bytes for each event from byte 63 on, event 2 lies at 63 + 2 * 2 = 67. If several
  // long 0xAB writes were sent, the last one decides found.
  for (const auto& w : Writes())
    if (w[0] == 0xAB && w.size() > 70) found = w[67] == 3 && w[68] == 0x84;
  EXPECT_TRUE(found) << "bytes 67-68 of the block write";
}

// ---- User Access Authority ----

TEST_F(AccessDialogs, AccessCodesRoundClipAndMirrorGroup1Code1) {
  // 40 and 44 lie above 31, the most a typed code can be, so any rewrite as the focus passes would
  // show.
  gAcc_VehicleAccessAuthorizationG5 = 40;  // from a module or a file: kept until a code is typed
  gAcc_VehicleAccessAuthorizationG6 = 44;
  struct Case {
    const char* typed;
    uint16_t want;
  };
  // Halves go to the even neighbour: 7.5 gives 8 but 6.5 gives 6. "12xy" counts by its leading
  // number and text without one gives 0. 1e10 and 1e20 are there because they exceed a 32-bit
  // whole number and must still end at 31.
  static const Case kCases[] = {{"45", 31}, {"7.5", 8}, {"6.5", 6}, {"-3", 0}, {"abc", 0}, {"", 0}, {"12xy", 12},
                                {"1e20", 31}, {"-1e20", 0}, {"1e10", 31}};
  Run(UserAccessAuthority_Screen,
      {[] {
         EXPECT_EQ(UiTest_Text(IDC_UAA_Group1 + 4), "40");
         UiTest_Focus(IDC_UAA_Group1 + 4);
         UiTest_Tab();
         EXPECT_EQ(UiTest_Text(IDC_UAA_Group1 + 4), "40") << "the focus only passed through";
         EXPECT_EQ(UiTest_Text(IDC_UAA_Group1 + 5), "44");
         for (const Case& c : kCases) {
           UiTest_Type(IDC_UAA_Reset1 + 2, c.typed);
           EXPECT_EQ(gAcc_ResetAuthorizationCode3, c.want) << c.typed;
         }
         // The two boxes follow each other in both directions: 12 typed in the first shows in the
         // second, then 5 typed in the second shows in the first.
         UiTest_Type(IDC_UAA_Group1, "12");
         EXPECT_EQ(UiTest_Text(IDC_UAA_Group2), "12");
         UiTest_Type(IDC_UAA_Group2, "5");
         EXPECT_EQ(UiTest_Text(IDC_UAA_Group1), "5");
         UiTest_Shot("access-codes");
         UiTest_CloseBox();
       }});
  EXPECT_EQ(gAcc_VehicleAccessAuthorizationG, 5);
  EXPECT_EQ(gAcc_Group1Code1Mirror, 5);
  EXPECT_EQ(gAcc_VehicleAccessAuthorizationG5, 40);
}

TEST_F(AccessDialogs, TheTwentyEightCodesTravelThroughProgramAndRead) {
  ReadAndCopy("access-s1-complete");
  Run(UserAccessAuthority_Screen, {[] {
        // Every code gets a different value, so two swapped codes would show. Offsets 0 to 15 take
        // 1 to 16, offset 16 is left out, and offsets 17 to 28 take 17 to 28, all within the limit
        // of 31.
        for (int i = 0; i < 29; ++i)
          if (i != 16) UiTest_Type(IDC_UAA_Group1 + i, std::to_string(i + 1 > 16 ? i : i + 1));
        UiTest_Click(IDC_UAA_Exit);
      }});
  std::vector<uint16_t> want;
  for (uint16_t* c : gAccAuthorizationCodes) want.push_back(*c);
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  // Cleared between PROGRAM and READ, so matching values afterwards must have come from the
  // module.
  for (uint16_t* c : gAccAuthorizationCodes) *c = 0;
  gAcc_Group1Code1Mirror = 0;
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(*gAccAuthorizationCodes[i], want[i]) << i;
  EXPECT_EQ(gAcc_Group1Code1Mirror, gAcc_VehicleAccessAuthorizationG);
  EXPECT_EQ(gAcc_VehicleAccessAuthorizationG, 1);
}

// ---- Set ECM Date and Time ----

TEST_F(AccessDialogs, DateAndTimeTakesThePcClockAndTheBoxSetsTheFlag) {
  // A fixed clock makes the date and time texts below predictable.
  Sys_TestClock_Enable(SysTime{2025, 12, 1, 1, 9, 30, 15, 0});
  gAcc_SetEcmDateTime = 0;
  Run(EcmDateTime_Screen, {[] {
        EXPECT_FALSE(UiTest_Checked(IDC_EDT_Program));
        UiTest_Click(IDC_EDT_Now);
        EXPECT_EQ(UiTest_Text(IDC_EDT_Date), "12-01-2025");
        EXPECT_EQ(UiTest_Text(IDC_EDT_Time), "09:30:15");
        // Taking the PC clock fills in the texts only; the flag waits for the tick.
        EXPECT_FALSE(UiTest_Checked(IDC_EDT_Program));
        UiTest_Click(IDC_EDT_Program);
        UiTest_Shot("ecm-date-time");
        UiTest_Key(UiKey_Escape);
      }});
  EXPECT_EQ(gAcc_SetEcmDateTime, 1);
  EXPECT_EQ(gAcc_ProgramEcmClock, 1) << "the telematics name";
  EXPECT_EQ(gAcc_ProgramEcmWithDateAndTime, 1) << "the decoder's name";
  gExtDataStructNo = 1;
  // The image starts as zeros, so the flag bit and clock bytes found in it were put there by the
  // call.
  LinkBuf image{};
  ASSERT_EQ(Chk_AccessCtrl_ExtDs1(image), 1) << FirstText();
  EXPECT_NE(image[8] & 0x80, 0) << "bit 23 of the flags word";
  // Hour, minute, two-digit year, month and day: 09:30 on 12-01-2025 gives 9, 30, 25, 12, 1. The
  // 15 seconds are not among these five bytes.
  EXPECT_EQ((std::vector<int>{image[23], image[24], image[25], image[26], image[27]}),
            (std::vector<int>{9, 30, 25, 12, 1}));
}

// The flag goes with an accepted PROGRAM, stays after a refused one, and
// READ clears it.
TEST_F(AccessDialogs, TheSetClockFlagLastsUntilTheModuleTookTheClock) {
  ReadAndCopy("access-s1-complete");
  gAccNew.EcmDate = "12-01-2025";
  gAccNew.EcmTime = "09:30:15";
  // Where the access-control block write falls among PROGRAM's exchanges.
  gAcc_SetEcmDateTime = 1;
  // Emptied so that the index found below counts from the first exchange of this PROGRAM.
  Sim_ClearReceived();
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  EXPECT_EQ(gAcc_SetEcmDateTime, 0) << "accepted";
  int write = -1;
  for (size_t i = 0; i < Sim_Received().size() && write < 0; ++i)
    if (Sim_Received()[i][0] == 0xAB && Sim_Received()[i][2] == 0xF0 && Sim_Received()[i][3] == 0) write = static_cast<int>(i);
  ASSERT_GE(write, 0);
  gAcc_SetEcmDateTime = 1;
  // The received list counts from 0 and the fault from 1, hence write + 1. This relies on the
  // second PROGRAM sending its exchanges in the same order as the first.
  Sim_InjectFault(SimFault_ReplyCode, write + 1, 1, 0x96);
  Program_Module(RoadScreens{});
  // Confirms that the fault was really hit; without it the flag staying set would say nothing
  // about a refusal.
  EXPECT_EQ(Sim_FaultsFired(), 1);
  EXPECT_EQ(gAcc_SetEcmDateTime, 1) << "refused: " << FirstText();
  Sim_ClearFaults();
  Msg_ResetRecorder();
  // Set through the telematics name and checked through the other one, so READ must clear the flag
  // under both.
  gAcc_ProgramEcmClock = 1;
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  EXPECT_EQ(gAcc_SetEcmDateTime, 0);
}

// ---- Calibrate Accelerometer Orientation ----

TEST_F(AccessDialogs, CalibrationTakesTheFirstAxisCarryingGravity) {
  struct Case {
    const char *x, *y, *z;
    int32_t axis;
    double reading;
  };
  // The stored axis is 1 for Z, 2 for Y and 3 for X, and the reading keeps its sign. With 0.90 on
  // X and -1.00 on Z, Z is taken with -1.00; 0.79 on Z gives way to 0.85 on Y. When no axis comes
  // near 1, as with 0.1, 0.2 and 0.3, the result is Z.
  static const Case kCases[] = {
      {"0.02", "-0.03", "1.01", 1, 1.01}, {"-0.99", "0.20", "0.10", 3, -0.99}, {"0.90", "0", "-1.00", 1, -1.00},
      {"0", "0.85", "0.79", 2, 0.85},     {"0.1", "0.2", "0.3", 1, 0.3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.z);
    gAccNew.VerticalAccelerometerOrient = 0;
    Run(AccelCalib_Screen, {[&c] {
          UiTest_Type(IDC_CAL_X, c.x);
          UiTest_Type(IDC_CAL_Y, c.y);
          UiTest_Type(IDC_CAL_Z, c.z);
          UiTest_Click(IDC_CAL_Calibrate);
          UiTest_CloseBox();
        }});
    EXPECT_EQ(gAccNew.VerticalAccelerometerOrient, c.axis);
    EXPECT_NEAR(static_cast<double>(gAccNew.ImpactZPaneCompensationForG), c.reading, 1e-9);
  }
  gAccNew.VerticalAccelerometerOrient = 2;
  gAccNew.ImpactZPaneCompensationForG = -0.98L;
  Run(AccelCalib_Screen, {[] {
        EXPECT_EQ(UiTest_Text(IDC_CAL_Y), "-0.9800") << "the stored reading on its axis";
        UiTest_Type(IDC_CAL_X, "30");
        EXPECT_EQ(UiTest_Text(IDC_CAL_X), "12.0000");
        UiTest_Type(IDC_CAL_X, "-30");
        EXPECT_EQ(UiTest_Text(IDC_CAL_X), "-12.0000");
        // The axis is a whole number from 1 to 3. 2.5 goes to the even 2, 3.5 would round to 4 and
        // is cut to 3, and 0 or text without a number gives 1.
        for (auto [typed, want] : {std::pair{"2.5", 2}, {"3.5", 3}, {"0", 1}, {"xy", 1}, {"1e20", 3}, {"-1e20", 1}}) {
          UiTest_Type(IDC_CAL_Vertical, typed);
          EXPECT_EQ(gAccNew.VerticalAccelerometerOrient, want) << typed;
        }
        UiTest_CloseBox();
      }});
  EXPECT_NEAR(static_cast<double>(gAccNew.ImpactZPaneCompensationForG), -0.98, 1e-9) << "typing changes no reading";
}

TEST_F(AccessDialogs, GetDataReadsTheAxesAndDiagnosticsFromTheModule) {
  ReadAndCopy("access-s1-complete");
  gAccelCalX = gAccelCalY = gAccelCalZ = 0;
  gAccelCalDataRead = 0;
  // The second and third values are the raw Y and Z counts, the last three the diagnostics. One
  // count is worth 0.002929687, so 341 shows as 0.9990 and -10 as -0.0293. 255 is a byte of all
  // ones, while 300 needs the two bytes 012C.
  Sim_SetAccelSample({7, -10, 341, 7, 255, 300});
  Run(AccelCalib_Screen, {[] {
        UiTest_Click(IDC_CAL_Get);
        EXPECT_EQ(UiTest_Text(IDC_CAL_Z), "0.9990");
        EXPECT_EQ(UiTest_Text(IDC_CAL_Y), "-0.0293");
        EXPECT_EQ(UiTest_Text(IDC_CAL_Diag1), "7");
        EXPECT_EQ(UiTest_Text(IDC_CAL_Diag1Hex), "07");
        EXPECT_EQ(UiTest_Text(IDC_CAL_Diag2), "") << "all ones: left as it was";
        EXPECT_EQ(UiTest_Text(IDC_CAL_Diag3), "300");
        EXPECT_EQ(UiTest_Text(IDC_CAL_Diag3Hex), "012C");
        UiTest_Click(IDC_CAL_Calibrate);
        UiTest_Shot("accel-calib");
        UiTest_CloseBox();
      }});
  EXPECT_EQ(gAccelCalDataRead, 1);
  EXPECT_EQ(gAccNew.VerticalAccelerometerOrient, 1);
  // The tolerance is far finer than the four decimals on screen, so the reading stored must be the
  // unrounded one, not the text of the box.
  EXPECT_NEAR(static_cast<double>(gAccNew.ImpactZPaneCompensationForG), 341 * 0.002929687, 1e-9);
  const auto& sent = Sim_Received();
  ASSERT_FALSE(sent.empty());
  // The last request is still the axis read ending in 0x01: run on its own, the dialog sends
  // nothing further when it closes.
  EXPECT_EQ((std::vector<uint8_t>(sent.back().begin(), sent.back().begin() + 7)),
            (std::vector<uint8_t>{0x65, 0, 0x41, 1, 3, 0xFF, 0x01}));
}

// A failed, refused or short read leaves the axes and diagnostics alone.
TEST_F(AccessDialogs, AFailedAxisReadChangesNothing) {
  for (SimFaultKind fault : {SimFault_Silence, SimFault_ShortReply, SimFault_WrongEcho}) {
    SCOPED_TRACE(static_cast<int>(fault));
    ReadAndCopy("access-s1-complete");
    // X holds a reading while Y and Z are zero, so the test catches both a value overwritten and a
    // value cleared by the failed read. The boxes must go on showing 0.5000 and blank.
    gAccelCalX = 0.5L;
    gAccelCalY = gAccelCalZ = 0;
    gAccelCalDiag1 = 0;
    gAccNew.VerticalAccelerometerOrient = 3;
    gAccNew.ImpactZPaneCompensationForG = 0.5L;
    // The fault starts at the first exchange and never ends, so a repeated attempt cannot succeed
    // either.
    Sim_InjectFault(fault, 1, kSimFaultAlways);
    Run(AccelCalib_Screen, {[] {
          UiTest_Click(IDC_CAL_Get);
          EXPECT_EQ(UiTest_Text(IDC_CAL_X), "0.5000");
          EXPECT_EQ(UiTest_Text(IDC_CAL_Z), "");
          EXPECT_EQ(UiTest_Text(IDC_CAL_Diag1), "");
          UiTest_CloseBox();
        }});
    // Cleared within the loop, because the READ of the next round needs a module that answers.
    Sim_ClearFaults();
    EXPECT_EQ(static_cast<double>(gAccelCalX), 0.5);
    EXPECT_EQ(static_cast<double>(gAccelCalZ), 0.0);
    EXPECT_EQ(gAccelCalDiag1, 0);
  }
}

}  // namespace
