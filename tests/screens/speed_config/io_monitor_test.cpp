// The speed control's I/O monitor: the status decoding by table, and the
// window against the simulator on the test clock (poll pacing, latched
// status lamps, fault lamps that clear, the failures that end polling and a
// close during the wait).
#include <cmath>

#include "platform/sys/clock.h"
#include "screens/receivers/live_steps.h"
#include "screens/speed_config/io_monitor.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/scaling_state.h"

namespace {

// Two groups of tests share one set of simulator samples. The decoding tests build a reply frame
// by hand, pass it to IoMonitorStatus_Decode and read the result from gIoMonitorStatus. The window
// tests place the same kind of sample in the simulator, schedule steps and let IoMonitor_Screen
// run until a step closes it. Feature flags and New settings are globals that steer the decoding,
// so they have to be set before a frame is decoded or a window is opened.
constexpr UiColor kIoMonTestGreen = Ui_Rgb(0, 255, 0), kIoMonTestRed = Ui_Rgb(255, 0, 0);

// A reply frame whose data are the simulator's I/O sample.
std::vector<uint8_t> IoFrame(const SimIoStatus& st, bool pwm = false, size_t dataBytes = 66) {
  // The sample is cut or zero-filled to dataBytes, and that same number goes into the fifth header
  // byte. A decoder that trusts the declared length therefore sees exactly this much data, while
  // one that reads further meets 0xEE instead of harmless zeros.
  std::vector<uint8_t> d = Sim_IoMonitorSampleBlock(st, pwm);
  d.resize(dataBytes);
  std::vector<uint8_t> f = {0x65, 0x42, 0x41, 0x01, static_cast<uint8_t>(dataBytes)};
  f.insert(f.end(), d.begin(), d.end());
  f.resize(200, 0xEE);  // what lies beyond the reply must not be read
  return f;
}

// Base for both groups: it fixes the voltage scale and empties the shared status, so no value of
// an earlier test can satisfy a check.
class IoMonitorDecode : public TuningTest {
 protected:
  void SetUp() override {
    TuningTest::SetUp();
    // The full scale that the voltage cases count on: 2048 of 4096 counts gives 2.5 V, and the
    // same 2048 read against 1024 counts gives 10.0 V, so a count above the 10-bit range is scaled
    // on and not held at 5 V.
    gInputFullScale = 5.0L;
    gIoMonitorStatus = IoMonitorStatus{};
  }
};

TEST_F(IoMonitorDecode, StatusWordsByTable) {
  // One row of the table: the words not named in st keep the defaults of SimIoStatus, flags sets
  // the features or settings the row needs, and check looks at the decoded status.
  struct Case {
    const char* what;
    SimIoStatus st;
    std::function<void()> flags;
    std::function<void(const IoMonitorStatus&)> check;
  };
  // The speed rows follow 62500 / period: 256 gives 244.140625 Hz, and the wide band setting
  // multiplies that by four to 976.5625 Hz. A period of 0 has to give 0 and not a division by
  // zero.
  const Case cases[] = {
      {"S1 0x0301", {.s1 = 0x0301}, [] {},
       [](const IoMonitorStatus& m) {
         // 0x0301 has three bits set, so the three named flags add up to 3, and the second sum
         // catches a bit that lands in a neighbouring flag.
         EXPECT_EQ(m.OperatorLoggedIn + m.GeneralLimpOn + m.AccessCtrlLimpOn, 3);
         EXPECT_EQ(m.VehicleStartEnabled + m.VehicleDriveEnabled + m.MaintenanceLimpOn + m.ReducedPowerLimpOn, 0);
       }},
      {"S1 with PWM APPS at byte 27", {.s1 = 0x0301}, [] { gPfArdo_PWMApps = 1; },
       [](const IoMonitorStatus& m) { EXPECT_EQ(m.OperatorLoggedIn + m.GeneralLimpOn + m.AccessCtrlLimpOn, 3); }},
      {"S2 0x0025", {.s2 = 0x0025}, [] {},
       [](const IoMonitorStatus& m) {
         // The lowest hex digit of 0x0025 is the speed, 5, and the digit above it is the fault
         // code, 2.
         EXPECT_EQ(m.RecvrSpeed, 5);
         EXPECT_EQ(m.RecvrCanFaultCode, 2);
       }},
      {"S3 0x0070, New speed inputs on", {.s3 = 0x0070},
       [] { gArdoNew.Xds2ECMIOPinsSpeedBInputOn = gArdoNew.Xds2ECMIOPinsSpeedCInputOn =
                gArdoNew.Xds2ECMIOPinsSpeedDInputOn = 1; },
       [](const IoMonitorStatus& m) {
         // Bits 4 to 6 report the three switches as turned on. They must not show up in the speed
         // inputs, even with those inputs enabled in New.
         EXPECT_EQ(m.SeatSwitchTurnedOn + m.SeatBeltTurnedOn + m.ParkBrakeTurnedOn, 3);
         EXPECT_EQ(m.SpeedBTurnedOn + m.SpeedCTurnedOn + m.SpeedDTurnedOn, 0);
         EXPECT_EQ(m.SpeedBActive + m.SpeedCActive + m.SpeedDActive, 0);
       }},
      {"S3 0x0007, New speed inputs on", {.s3 = 0x0007},
       [] { gArdoNew.Xds2ECMIOPinsSpeedBInputOn = gArdoNew.Xds2ECMIOPinsSpeedCInputOn =
                gArdoNew.Xds2ECMIOPinsSpeedDInputOn = 1; },
       [](const IoMonitorStatus& m) {
         // With the same settings as the row before, bits 0 to 2 drive the seat, belt and brake
         // states and also the speed inputs B, C and D, so the difference between the two rows
         // comes from the word alone.
         EXPECT_EQ(m.OperatorInSeat + m.SeatBeltOn + m.ParkBrakeSet, 3);
         EXPECT_EQ(m.SpeedBActive + m.SpeedCActive + m.SpeedDActive, 3);
         EXPECT_EQ(m.SpeedBTurnedOn + m.SpeedCTurnedOn + m.SpeedDTurnedOn, 3);
       }},
      {"S3 0x5300", {.s3 = 0x5300}, [] {},
       [](const IoMonitorStatus& m) {
         // In 0x5300 the two low bits of the second byte give the idle and zero-speed flags, and
         // the top hex digit gives the final speed, 5.
         EXPECT_EQ(m.AppsAtIdle + m.ZeroSpeed, 2);
         EXPECT_EQ(m.FinalSpeed, 5);
       }},
      {"2048 counts, 12 bits", {.apps1 = 2048}, [] { gPfArdo_PctThrottleEnabled = 1; },
       [](const IoMonitorStatus& m) { EXPECT_EQ(m.Apps1Volts, 2.5L); }},
      {"2048 counts, 10 bits", {.apps1 = 2048}, [] {},
       [](const IoMonitorStatus& m) { EXPECT_EQ(m.Apps1Volts, 10.0L); }},
      {"period 256", {.period = 256}, [] {}, [](const IoMonitorStatus& m) { EXPECT_EQ(m.LandSpeedHz, 244.140625L); }},
      {"period 256, wide band", {.period = 256}, [] { gXds1WideBandSpeedSensorONEnabled = 1; },
       [](const IoMonitorStatus& m) { EXPECT_EQ(m.LandSpeedHz, 976.5625L); }},
      {"period 0: no pulses", {.period = 0}, [] {}, [](const IoMonitorStatus& m) { EXPECT_EQ(m.LandSpeedHz, 0); }},
      {"acceleration -256", {.ax = -256}, [] {},
       [](const IoMonitorStatus& m) { EXPECT_NEAR(static_cast<double>(m.ImpactXg), -0.749999872, 1e-12); }},
      {"S4 0x8010", {.s4 = 0x8010}, [] {},
       [](const IoMonitorStatus& m) {
         // Two bits are set and two fields answer; the long sum below proves that neither bit
         // leaks into another fault.
         EXPECT_EQ(m.Priority4LimpMode, 1);
         EXPECT_EQ(m.SubordFaultNo, 1);
         EXPECT_EQ(m.AppsFault + m.RecvrCanFault + m.BigQuillCanFault + m.ChassisCanFault + m.ImpactXyFault +
                       m.ImpactZFault + m.SoftImpactXyFault + m.SoftImpactZFault + m.ImpactHornFault +
                       m.ReducedPowerLimpMode,
                   0);
       }},
      {"S5 0x80FF", {.s5 = 0x80FF}, [] { gPfArdo_0SpeedCapableAppsIdle = 1; },
       [](const IoMonitorStatus& m) {
         // The low byte holds the selected direction and the high byte the vehicle's. 0xFF and
         // 0x80 both have to come out as -1, so the high byte is not simply taken as a signed
         // number, which would be -128.
         EXPECT_EQ(m.SelectedDirection, -1);
         EXPECT_EQ(m.VehicleDirection, -1);
       }},
      {"S5 0x0201, S6 0x0107", {.s5 = 0x0201, .s6 = 0x0107}, [] { gPfArdo_0SpeedCapableAppsIdle = 1; },
       [](const IoMonitorStatus& m) {
         // The low byte 0x01 and high byte 0x02 of S5 arrive separately, and the speed is 7
         // although S6 also has bit 8 set.
         EXPECT_EQ(m.SelectedDirection, 1);
         EXPECT_EQ(m.VehicleDirection, 2);
         EXPECT_EQ(m.EcmSpeed, 7);
       }},
      {"without the zero-speed feature S5 and S6 are 0", {.s5 = 0x0201, .s6 = 7}, [] {},
       [](const IoMonitorStatus& m) { EXPECT_EQ(m.SelectedDirection + m.VehicleDirection + m.EcmSpeed, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Flags, settings and the wide band switch are cleared for each row, but gIoMonitorStatus is
    // not. The last row depends on this: the row before leaves 1, 2 and 7 there, and decoding
    // without the feature has to bring them back to 0.
    gProductFeatureFlags = ProductFeatureFlags{};
    gArdoNew = ArdoSettings{};
    gXds1WideBandSpeedSensorONEnabled = 0;
    c.flags();
    // Built after flags() has run, because the PWM feature decides which layout the sample must
    // have.
    const std::vector<uint8_t> f = IoFrame(c.st, gPfArdo_PWMApps != 0);
    ASSERT_TRUE(IoMonitorStatus_Decode(f.data()));
    c.check(gIoMonitorStatus);
  }
}

// The least data length is 38 bytes, plus 4 with PWM APPS and plus 24 with the zero-speed feature,
// so both together need 66. Each row tries one byte less and then the exact length, which pins the
// limit itself.
TEST_F(IoMonitorDecode, AShortReplyIsRefusedByFeature) {
  struct Case {
    int32_t pwm, zero;
    size_t need;
  } const cases[] = {{0, 0, 38}, {1, 0, 42}, {0, 1, 62}, {1, 1, 66}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.need);
    gPfArdo_PWMApps = c.pwm;
    gPfArdo_0SpeedCapableAppsIdle = c.zero;
    // A marker that 0x1000 cannot produce, since that word decodes to a final speed of 1; it shows
    // whether a refused reply wrote anything.
    gIoMonitorStatus.FinalSpeed = 9;
    EXPECT_FALSE(IoMonitorStatus_Decode(IoFrame({.s3 = 0x1000}, c.pwm != 0, c.need - 1).data()));
    EXPECT_EQ(gIoMonitorStatus.FinalSpeed, 9) << "nothing changed";
    EXPECT_TRUE(IoMonitorStatus_Decode(IoFrame({.s3 = 0x1000}, c.pwm != 0, c.need).data()));
    EXPECT_EQ(gIoMonitorStatus.FinalSpeed, 1);
  }
}

// ---- The window ----

class IoMonitorWindow : public IoMonitorDecode {
 protected:
  // The flags and settings are written after Start so that the values here are the ones that hold,
  // and the record of requests and messages is emptied last so that the counts cover only the
  // window. Tests also call this by hand to begin again.
  void SetUp() override {
    IoMonitorDecode::SetUp();
    UiTest_SetShotName(std::string("IoMonitor.") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Start("ardo-gen2");
    gProductFeatureFlags = ProductFeatureFlags{};
    gPfArdo_ExtendedDataStructureFlag = 2;
    gArdoNew.Xds2ConfigBigQuillCANOn = 1;
    Seed({});
    Sim_ClearReceived();
    Msg_ResetRecorder();
  }
  static void Seed(const SimIoStatus& st) { Sim_SetBlock(0x65, 0x41, 0x01, Sim_IoMonitorSampleBlock(st)); }
  // Counts requests that reached the simulator, repeated attempts included, whereas
  // gIoMonitorPolls counts only polls that were answered.
  static int Polls() {
    int n = 0;
    for (const auto& f : Sim_Received())
      if (f.size() >= 6 && f[2] == 0x41 && f[3] == 0x01) ++n;
    return n;
  }
  static UiColor LampColour(int n) { return Ui_GetBackground(UiTest_ActiveDialog(), IoMonitor_Lamp(n)); }
  // Uses at least k and not exactly k, because the condition may be looked at only after a further
  // poll.
  static std::function<bool()> AtPoll(int k) {
    return [k] { return gIoMonitorPolls >= k; };
  }
  // The steps are scheduled first because IoMonitor_Screen returns only when the window closes, so
  // the last step has to close it.
  static void Open(std::vector<LiveWait> waits) {
    LiveDrive(std::move(waits));
    IoMonitor_Screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    EXPECT_EQ(gIoMonitorRun, 0);
  }
};

// The window as it opens, before a poll has answered: the first poll is
// not answered, which ends the polling and leaves what the window showed.
TEST_F(IoMonitorWindow, BeforeAPollAnswersTheLampsAreRedAndBigQuillIsOff) {
  Sim_InjectFault(SimFault_Silence, 2, kSimFaultAlways);  // exchange 1 is the identification read
  // Once the loop has ended nothing moves the test clock: the wait moves it
  // on itself, well past the poll's attempts.
  const uint64_t opened = Sys_MonotonicMs();
  Open({{[opened] {
           UiTest_AdvanceMs(50);
           return Sys_MonotonicMs() - opened >= 20000;
         },
         [] {
           EXPECT_EQ(gIoMonitorPolls, 0);
           EXPECT_EQ(UiTest_Caption(), "Ardo1_10-60 - I/O Monitor");
           EXPECT_EQ(LampColour(0), kIoMonTestRed);
           // SetUp switched this setting on, yet the line says OFF until the first answered poll
           // updates it.
           EXPECT_EQ(UiTest_Text(IDC_IOMON_BigQuillLine), "BigQuill CAN is OFF");
           UiTest_Shot("before-poll");
           UiTest_Click(IDC_IOMON_Exit);
         }}});
}

// The harness's steps run between polls (a live loop handles its messages
// every 10 ms), so each step waits for the poll after the one it saw.
TEST_F(IoMonitorWindow, PollsFourTimesASecondAndLatchesItsStatusLamps) {
  uint64_t start = 0;
  // base is the poll count seen by the latest step, so the next step waits for a poll made after
  // the sample was changed.
  int base = 0, atStart = 0;
  Open({
      {[] { return true; },
       [&] {
         start = Sys_MonotonicMs();
         atStart = Polls();
         base = gIoMonitorPolls;
         EXPECT_EQ(UiTest_Caption(), "Ardo1_10-60 - I/O Monitor");
         EXPECT_EQ(LampColour(0), kIoMonTestRed) << "no log-in seen yet";
         Seed({.s1 = 0x0001, .s4 = 0x0001});  // logged in, an APPS fault
       }},
      {[&] { return gIoMonitorPolls >= base + 1; },
       [&] {
         base = gIoMonitorPolls;
         EXPECT_EQ(UiTest_Text(IDC_IOMON_BigQuillLine), "BigQuill CAN is ON");
         EXPECT_EQ(LampColour(0), kIoMonTestGreen);
         EXPECT_EQ(UiTest_Text(IDC_IOMON_CaptionBase + 0), "Operator Logged In");
         EXPECT_EQ(LampColour(28), kIoMonTestRed);  // the APPS fault
         // 614 / 1024 * 5 V is 2.99805, shown with three decimals.
         EXPECT_EQ(UiTest_Text(IoMonitor_Box(6)), "2.998");  // 614 of 1024 counts
         UiTest_Shot("after-poll");
         Seed({});  // logged out, the fault gone
       }},
      {[&] { return gIoMonitorPolls >= base + 1; },
       [] {
         EXPECT_EQ(LampColour(0), kIoMonTestGreen) << "a status lamp stays green";
         EXPECT_EQ(UiTest_Text(IDC_IOMON_CaptionBase + 0), "Operator Logged Out");
         EXPECT_EQ(LampColour(28), kIoMonTestGreen) << "a fault lamp follows its fault";
       }},
      {[&] { return Sys_MonotonicMs() - start >= 10000; }, [] { UiTest_Click(IDC_IOMON_Exit); }},
  });
  // Ten seconds at four polls a second make 40; one either way allows for where the first and last
  // poll fall. Subtracting atStart leaves out requests sent before the clock was noted.
  EXPECT_NEAR(Polls() - atStart, 40, 1);
  // The identification block first, at 0x65.
  ASSERT_FALSE(Sim_Received().empty());
  EXPECT_EQ(Sim_Received()[0], (std::vector<uint8_t>{0x65, 0, 0x0F, 0x80, 1, 0}));
}

TEST_F(IoMonitorWindow, AFailedPollEndsPollingOnceAndExitStillCloses) {
  struct Case {
    const char* what;
    std::function<void()> fault;
    size_t messages;
  } const cases[] = {
      {"silent from the 4th poll", [] { Sim_InjectFault(SimFault_Silence, 4, kSimFaultAlways); }, 1},
      {"unplugged while polling", [] { Sim_InjectFault(SimFault_Unplugged, 4, kSimFaultAlways); }, 1},
      {"a short reply", [] { Sim_SetBlockSequence(0x65, 0x41, 0x01, {Sim_IoMonitorSampleBlock({}),
                                                                    Sim_IoMonitorSampleBlock({}),
                                                                    std::vector<uint8_t>(20, 0)}); },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs before the fault is set, because it seeds the same block that the short-reply row
    // replaces with a sequence.
    SetUp();
    c.fault();  // exchange 1 is the identification read
    uint64_t at = 0;
    Open({{AtPoll(2), [&] { at = Sys_MonotonicMs(); }},
          // Once the loop has ended nothing moves the test clock: the wait
          // moves it on itself, well past the failed poll's attempts.
          {[&] {
             UiTest_AdvanceMs(50);
             return Sys_MonotonicMs() - at >= 20000;
           },
           [] { UiTest_Click(IDC_IOMON_Exit); }}});
    // Exchanges 2 and 3 are the good polls and exchange 4 fails. The short-reply row gets there by
    // its third block, whose 20 bytes are below the 38 needed.
    EXPECT_EQ(gIoMonitorPolls, 2);
    EXPECT_EQ(Msg_Recorded().size(), c.messages);
    const int polls = Polls();
    EXPECT_LE(polls, 6) << "no poll after the failure";  // 2 good, then the failed one's attempts
  }
}

TEST_F(IoMonitorWindow, AModuleOfAnotherStructureNeverPollsAndACloseInTheWaitSendsNothing) {
  gPfArdo_ExtendedDataStructureFlag = 1;
  Open({{[] { return true; },
         [] {
           UiTest_AdvanceMs(1000);
           UiTest_Key(UiKey_Escape);
         }}});
  // The window stayed open for a second, time enough for about four polls, so zero means that
  // polling never began.
  EXPECT_EQ(Polls(), 0);
  // Brings back structure flag 2 and an empty request record for the second half.
  SetUp();
  Open({{AtPoll(1), [] { UiTest_CloseBox(); }}});
  EXPECT_EQ(Polls(), 1) << "closed during the wait: no further exchange";
}

}  // namespace
