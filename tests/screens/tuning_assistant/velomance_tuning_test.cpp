// The live tuning window on the test clock against the simulator: its pass
// rate, the fine tuning with its set-point write and bounds, the capture,
// the monitor layout, and the loop's end on a failed pass.
#include <functional>

#include "app/pages/speed_page_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "screens/tuning_assistant/velomance_tuning.h"
#include "settings/capture_handover.h"

namespace {

// Drives the live tuning window with queued UI steps while a simulated module answers its polls,
// then checks the digits, the captured values and the frames the module received. A test queues
// its steps before it calls the screen function, because they run while that call has the window
// open; a step must close the window before the checks below the call are reached. Steps that
// depend on polling wait on the count of received frames. Identify comes first, and a test's own
// factors or samples follow it, since it overwrites the conversion globals.
constexpr int kServed = 0x1711, kCapture = 0x1713, kExit = 0x1714, kSpeedDigits = 0x1719, kHzDigits = 0x171A;
constexpr int kCapApps1 = 0x1723, kCapHz = 0x1725, kHelp = 0x172D, kPlus = 0x172E, kMinus = 0x172F;
constexpr int kStart = 0x1732, kOnBlocks = 0x1733, kSecure = 0x1734, kStep10 = 0x1736, kMph = 0x171B, kKph = 0x171C;

class TuningWindow : public TuningTest {
 protected:
  // The window and the speed page keep state in globals that outlive a test, so both are reset
  // after the base fixture is set up.
  void SetUp() override {
    TuningTest::SetUp();
    Velomance_ResetState();
    SpeedPage_ResetState();
  }
  // The speed-limits module with the fine tuning, identified; a 0 .. 5 V
  // pedal on the 1024-count input.
  void Identify() {
    Start("ardo-s2-speeds");
    ASSERT_EQ(Ecm_IdentifyAgain(0), IdentResult::Identified);
    ASSERT_EQ(gPfArdo_CaptureAppsSpdFineTuning, 1);
    // Dropping the identification traffic lets the tests count frames and messages from zero.
    Sim_ClearReceived();
    Msg_ResetRecorder();
    // Idle at 0 V and wide open at 5 V span the whole input, so a raw count c stands for 5 x c /
    // 1024 volts.
    gIdleApps1V = gIdleApps2V = 0;
    gWOTApps1V = gWOTApps2V = 5;
    // The window divides by 256 after these factors, so 256 / 1 makes the speed digits equal the
    // frequency.
    gSpeedConvMul = 256;
    gSpeedConvDiv = 1;
  }
  // The window's exchanges so far, and those with CmdSub sub.
  static size_t Exchanges(int sub = -1) {
    size_t n = 0;
    // The size test comes first because the bytes at 0, 2 and 3 are read next. A negative sub
    // counts the exchanges whatever their CmdSub.
    for (const auto& f : Sim_Received())
      if (f.size() >= 5 && f[0] == 0x65 && f[2] == 0x41 && (sub < 0 || f[3] == sub)) ++n;
    return n;
  }
};

// The window's live exchanges so far.
size_t TuningWindowExchanges() {
  // Repeats the count outside the fixture because TuningWindowShowsAHundred is a free function and
  // cannot reach the protected Exchanges.
  size_t n = 0;
  for (const auto& f : Sim_Received())
    if (f.size() >= 5 && f[0] == 0x65 && f[2] == 0x41) ++n;
  return n;
}

// A step that waits (one pump at a time) until done() holds, then runs
// then(); the steps after it are queued by then.
std::function<void()> Until(std::function<bool()> done, std::function<void()> then) {
  // Both callables are captured by value: the step runs after the caller has returned, and each
  // retry queues a fresh copy of itself.
  return [done, then] {
    if (done()) {
      then();
    } else {
      UiTest_Then(Until(done, then));
    }
  };
}

TEST_F(TuningWindow, OneExchangeEveryQuarterSecondAndTheLiveValues) {
  Identify();
  gSpeedCaptureTarget = 33;
  gXds1WideBandSpeedSensorONEnabled = 1;
  UiTest_Then([] {
    EXPECT_EQ(UiTest_Text(kServed), "3R");
    EXPECT_EQ(UiTest_Text(kHelp), "Hide");
    // The start time and count are taken inside the first step, with the window already open, so
    // the opening does not count towards the second. 1000 ms at 250 ms a pass gives the 4
    // exchanges.
    const uint64_t t0 = Sys_MonotonicMs();
    const size_t n0 = Exchanges();
    UiTest_Then(Until([t0] { return Sys_MonotonicMs() >= t0 + 1000; }, [n0] {
      EXPECT_EQ(Exchanges() - n0, 4u) << "one exchange a quarter second";
      EXPECT_EQ(Exchanges(0x63), 0u);
      EXPECT_EQ(UiTest_Text(kHzDigits), "400");          // 100 Hz, wide band
      EXPECT_EQ(UiTest_Text(kSpeedDigits), "400");  // 400 x 256 / 1 / 256: 100 and more without a decimal
      UiTest_Click(kCapture);
      EXPECT_EQ(UiTest_Text(kHelp), "Help");
      EXPECT_EQ(UiTest_Text(kCapHz), "400");
      EXPECT_EQ(UiTest_Text(kCapApps1), "2.998");
      UiTest_Then([] { UiTest_Click(kExit); });
    }));
  });
  EXPECT_EQ(Velomance_Tuning_Screen(0), 0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  EXPECT_EQ(gSpeedCaptureDone, 1);
  EXPECT_EQ(gSpeedCaptureHz, 100) << "without the wide-band factor";
  // 5 x 614 / 1024 is 2.998046875, which the window shows as 2.998. Dividing by a power of two is
  // exact in binary, so no tolerance is needed.
  EXPECT_EQ(gSpeedCaptureApps1V, 5.0L * 614 / 1024);
  EXPECT_EQ(gTuneRun, 0);
}

TEST_F(TuningWindow, SpeedDigitsByUnit) {
  Identify();
  gSpeedConvMul = 25;  // 100 Hz x 25 / 1 = 2500 (9.8 in mph)
  UiTest_Then(Until([] { return Exchanges() >= 1; }, [] {
    EXPECT_EQ(UiTest_Text(kSpeedDigits), "9.8");
    UiTest_Click(kKph);
    EXPECT_EQ(gSpeedUnitKph, 1);
    EXPECT_TRUE(UiTest_Checked(0x171E));
    // The kph digits are read only after a further exchange. 2500 / 256 is 9.766 mph, times 1.609
    // is 15.7.
    UiTest_Then(Until([] { return Exchanges() >= 2; }, [] {
      EXPECT_EQ(UiTest_Text(kSpeedDigits), "15.7");
      UiTest_Click(kMph);
      UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    }));
  }));
  EXPECT_EQ(Velomance_Tuning_Screen(0), 0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  EXPECT_EQ(gSpeedUnitKph, 0);
}

// The widest speed the digits show with a decimal, s = 25,599 (100.0 in
// mph), and the kph figure of the same speed fit the box at the default
// screen size (the harness's caption check measures it).
void TuningWindowShowsAHundred(int monitor) {
  // 25,599 / 256 is 99.996, still below 100, so it keeps its decimal and rounds to 100.0. In kph
  // it is 160.9, past 100, hence 161 without one.
  gSpeedConvMul = 25599;  // 100 Hz x 25,599 / 100
  gSpeedConvDiv = 100;
  gSpeedUnitKph = 0;
  gVelomanceSpeedMode = monitor;
  UiTest_Then(Until([] { return TuningWindowExchanges() >= 1; }, [] {
    EXPECT_EQ(UiTest_Text(kSpeedDigits), "100.0");
    EXPECT_EQ(UiTest_CheckCaptions(0), 0);
    UiTest_Click(kKph);
    UiTest_Then(Until([] { return TuningWindowExchanges() >= 2; }, [] {
      EXPECT_EQ(UiTest_Text(kSpeedDigits), "161");
      EXPECT_EQ(UiTest_CheckCaptions(0), 0);
      UiTest_Click(kMph);
      UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    }));
  }));
  EXPECT_EQ(monitor ? Velomance_Tuning_Screen2(0) : Velomance_Tuning_Screen(0), 0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  // Google Test evaluates the streamed text only when the check fails, so the [0] is reached only
  // with a cut caption in the list.
  EXPECT_TRUE(UiTest_CutCaptions().empty()) << UiTest_CutCaptions()[0].Describe();
}

TEST_F(TuningWindow, TheSpeedDigitsHoldAHundredWithItsDecimal) {
  Identify();
  TuningWindowShowsAHundred(0);
}

TEST_F(TuningWindow, TheMonitorsSpeedDigitsHoldAHundredWithItsDecimal) {
  Identify();
  TuningWindowShowsAHundred(1);
}

TEST_F(TuningWindow, FineTuningArmsOnThePedalAndSendsTheGuardedSetPoint) {
  Identify();
  uint16_t g1 = 0, g2 = 0;
  ASSERT_TRUE(Velomance_GuardWords(g1, g2));
  // 152 raw counts are the A/D count 223, 153 are 224.
  Sim_SetLiveSample(0x65, SimLiveSample{152, 152, 625});
  UiTest_Then([] {
    // The secure box stays disabled until the on-blocks box is ticked, so the three clicks must
    // keep this order.
    EXPECT_FALSE(UiTest_Enabled(kSecure));
    UiTest_Click(kOnBlocks);
    UiTest_Click(kSecure);
    UiTest_Click(kStart);
    EXPECT_EQ(UiTest_Text(kStart), "Stop");
    EXPECT_EQ(gFineTuneState, kFineTune_Armed);
    UiTest_Then(Until([] { return Exchanges() >= 2; }, [] {
      EXPECT_EQ(gFineTuneState, kFineTune_Armed) << "223 counts: the pedal is not on";
      Sim_SetLiveSample(0x65, SimLiveSample{153, 153, 625});
      UiTest_Then(Until([] { return gFineTuneState == kFineTune_Active; }, [] {
        EXPECT_TRUE(UiTest_Enabled(kPlus));
        // Waiting for the first set-point write before touching the buttons puts the pedal's own
        // 224 at the front of the simulator's list.
        UiTest_Then(Until([] { return Exchanges(0x63) >= 1; }, [] {
          UiTest_Click(kStep10);
          // One step is 80 counts, as the later move from 102 to 182 shows. From 224, eight clicks
          // give 864 and the ninth would give 944, so reaching 921 proves that the value is
          // clamped, not that the click is ignored. Twelve clicks are also enough to come down to
          // 102.
          for (int k = 0; k < 12; ++k) UiTest_Click(kPlus);
          EXPECT_EQ(gFineTuneApps1Counts, 921);
          for (int k = 0; k < 12; ++k) UiTest_Click(kMinus);
          EXPECT_EQ(gFineTuneApps1Counts, 102);
          EXPECT_EQ(gFineTuneApps2Counts, 102);
          UiTest_Click(kPlus);
          // The count is taken after the last click, so the exchange waited for carries 182 and
          // becomes the last set point.
          const size_t before = Exchanges(0x63);
          UiTest_Then(Until([before] { return Exchanges(0x63) > before; }, [] {
            // The capture has to come before the stop, while the set point is still held; the
            // pedal itself stays at 224.
            UiTest_Click(kCapture);
            UiTest_Click(kStart);  // "Stop": back to Idle
            EXPECT_EQ(gFineTuneState, kFineTune_Idle);
            EXPECT_EQ(UiTest_Text(kStart), "Start");
            EXPECT_FALSE(UiTest_Checked(kOnBlocks));
            UiTest_Then([] { UiTest_Click(kExit); });
          }));
        }));
      }));
    }));
  });
  EXPECT_EQ(Velomance_Tuning_Screen(0), 0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  // With fewer than two entries, front and back would be the same element or none at all.
  ASSERT_GE(Sim_TuneSetPoints().size(), 2u);
  EXPECT_EQ(Sim_TuneSetPoints().front(), (SimTuneSetPoint{g1, g2, 224, 224}));
  EXPECT_EQ(Sim_TuneSetPoints().back(), (SimTuneSetPoint{g1, g2, 182, 182}));
  EXPECT_EQ(gSpeedCaptureApps1V, Sensor_CountsToValue_A(182)) << "the held set point, not the live pedal";
}

TEST_F(TuningWindow, WrongGuardWordsAreRefusedByTheModule) {
  Identify();
  // 300 raw counts lie well above the 153 that turned the pedal on in the test before, so the
  // armed state goes active without a change of sample.
  Sim_SetLiveSample(0x65, SimLiveSample{300, 300, 625});
  UiTest_Then([] {
    UiTest_Click(kOnBlocks);
    UiTest_Click(kSecure);
    UiTest_Click(kStart);
    UiTest_Then(Until([] { return gFineTuneState == kFineTune_Active; }, [] {
      // Flipping one bit after activation spoils the guard word for the writes that follow. The
      // counts are taken in the same step, so they mark the state before the refusal.
      gFineTuneGuard1 ^= 1;
      const size_t taken = Sim_TuneSetPoints().size();
      const size_t before = Exchanges();
      UiTest_Then(Until([before] { return Exchanges() > before; }, [taken] {
        const size_t after = Exchanges();
        // A running loop would make four more passes in this second.
        UiTest_AdvanceMs(1000);
        UiTest_Then([after, taken] {
          EXPECT_EQ(Exchanges(), after) << "a refused pass ends the loop";
          EXPECT_EQ(Sim_TuneSetPoints().size(), taken) << "the module took nothing";
          UiTest_Click(kExit);
        });
      }));
    }));
  });
  Velomance_Tuning_Screen(0);
  ASSERT_FALSE(Msg_Recorded().empty());
  EXPECT_NE(Texts().back().find("Code: 20"), std::string::npos) << Texts().back();
}

TEST_F(TuningWindow, MonitorLayoutShowsTheLiveValuesAndNeverWrites) {
  Identify();
  gVelomanceSpeedMode = 1;
  gFineTuneState = kFineTune_Armed;  // left from an earlier window: every opening starts Idle
  // 512 counts are 2.500 V and 625 gives 100 Hz. The pedal is pressed, so an Armed state left
  // standing could go active and show up as a 0x63 exchange at the end.
  Sim_SetLiveSample(0x65, SimLiveSample{512, 300, 625});
  UiTest_Then(Until([] { return Exchanges() >= 4; }, [] {
    EXPECT_EQ(UiTest_Caption(), "Land Speed x [mph/kph]");
    EXPECT_FALSE(UiTest_Shown(kCapture));
    EXPECT_EQ(UiTest_Text(kCapApps1), "2.500");
    EXPECT_EQ(UiTest_Text(kCapHz), "100");
    EXPECT_EQ(UiTest_Text(0x170D), "Speed in mph/kph");
    UiTest_Click(kKph);
    EXPECT_EQ(gSpeedUnitKph, 0) << "the monitor's unit is its own";
    UiTest_Click(kExit);
  }));
  EXPECT_EQ(Velomance_Tuning_Screen2(0), 0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  EXPECT_EQ(Exchanges(0x63), 0u);
}

TEST_F(TuningWindow, AFailedPassEndsPollingAndLeavesTheWindowUsable) {
  struct Case {
    const char* name;
    SimFaultKind fault;
    uint8_t code;
  };
  const Case cases[] = {{"silence", SimFault_Silence, 0},     {"wrong echo", SimFault_WrongEcho, 0},
                        {"reply code", SimFault_ReplyCode, 0x82}, {"short reply", SimFault_ShortReply, 0},
                        {"unplugged", SimFault_Unplugged, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round identifies again on a restarted simulator with cleared counts. The fault is
    // injected afterwards so that it hits the polling and not the identification.
    Identify();
    Sim_InjectFault(c.fault, 3, kSimFaultAlways, c.code);
    UiTest_Then(Until([] { return Exchanges() >= 2; }, [] {
      UiTest_AdvanceMs(1000);  // the third pass fails (with the link's own retries)
      UiTest_Then([] {
        // The count is taken after the failure because the link's retries may add frames. The next
        // 2000 ms would hold eight passes.
        const size_t failed = Exchanges();
        UiTest_AdvanceMs(2000);
        UiTest_Then([failed] {
          EXPECT_EQ(Exchanges(), failed) << "no pass after the failed one";
          EXPECT_EQ(UiTest_Text(kHzDigits), "100") << "the last values stay";
          // The capture must still work from the last good pass, so it hands over 100 Hz although
          // the link is failing.
          UiTest_Click(kCapture);
          UiTest_Click(kExit);
        });
      });
    }));
    EXPECT_EQ(Velomance_Tuning_Screen(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    EXPECT_EQ(gSpeedCaptureHz, 100);
    Sim_Stop();
  }
}

TEST_F(TuningWindow, NoSpeedSignalShowsZero) {
  Identify();
  // Only the speed input is zero, with the pedals still reading. The speed is below 100, so it
  // keeps its decimal as 0.0, while the frequency is a plain 0.
  Sim_SetLiveSample(0x65, SimLiveSample{614, 410, 0});
  UiTest_Then(Until([] { return Exchanges() >= 1; }, [] {
    EXPECT_EQ(UiTest_Text(kHzDigits), "0");
    EXPECT_EQ(UiTest_Text(kSpeedDigits), "0.0");
    UiTest_Click(kExit);
  }));
  Velomance_Tuning_Screen(0);
  EXPECT_EQ(gTuneLiveHz, 0);
}

}  // namespace
