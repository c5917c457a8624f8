// The "Data Logging" dialog: its sections, the duration boxes, "Turn On",
// and LOG runs against the simulator, whole and under the stream's faults.
#include "datalog_fixture.h"

#include <algorithm>

namespace {

using Dialog = DataLogTest;

// With just the Ardo flag set, the Tessarin and shutdown controls checked here stay disabled. The
// 42 placed in the shutdown entry beforehand shows that opening and leaving the dialog does not
// overwrite the duration of a section that takes no part.
TEST_F(Dialog, SectionsFollowTheModulesLoggingFeatures) {
  gPfArdo_DataLoggingEnabled = 1;
  gLogSelArdo_SpeedHz = 1;
  LogDuration[kLogShutDown] = 42;
  RunDialog({[] {
               EXPECT_EQ(UiTest_Text(IDC_DL_TessDuration), "N/A");
               EXPECT_FALSE(UiTest_Enabled(IDC_DL_TessLog));
               EXPECT_FALSE(UiTest_Enabled(IDC_DL_SdTurnOn));
               EXPECT_EQ(UiTest_Text(IDC_DL_ArdoDuration), "10.00");
               EXPECT_TRUE(UiTest_Checked(IDC_DL_ArdoParams));
               EXPECT_FALSE(UiTest_Shown(IDC_DL_Progress));
               Shot("datalog_dialog");
             },
             [] { UiTest_Click(IDC_DL_Exit); }});
  EXPECT_EQ(LogDuration[kLogArdo], 10);
  EXPECT_EQ(gLogMaxX, 10);
  EXPECT_EQ(LogDuration[kLogShutDown], 42);  // a disabled section keeps its entry
}

// Text that is no number and values below 1 become 1, a fraction is cut off (12.7 gives 12), and
// anything above 655 becomes 655. The upper limit follows from the start command, which carries
// the sample count in two bytes: at 100 samples a second 655 s makes 65500, while 656 s would make
// 65600, past 65535.
TEST_F(Dialog, DurationsAreWholeSecondsFromOneTo655) {
  gPfArdo_DataLoggingEnabled = 1;
  const struct {
    const char* typed;
    const char* shown;
    Real seconds;
  } cases[] = {{"0", "1.00", 1}, {"-3", "1.00", 1}, {"abc", "1.00", 1},
               {"700", "655.00", 655}, {"12.7", "12.00", 12}, {"90", "90.00", 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Typing and reading are separate steps, so the box is read after the dialog has put its
    // corrected text there. Leaving with Escape must keep the duration too, as the checks after
    // the run show.
    RunDialog({[&] { UiTest_Type(IDC_DL_ArdoDuration, c.typed); },
               [&] { EXPECT_EQ(UiTest_Text(IDC_DL_ArdoDuration), c.shown); },
               [] { UiTest_Key(UiKey_Escape); }});
    EXPECT_EQ(LogDuration[kLogArdo], c.seconds);
    EXPECT_EQ(gLogMaxX, c.seconds);
  }
}

TEST_F(Dialog, TurnOnAsksAndTheIdleBoxDoesNot) {
  gPfArdo_DataLoggingEnabled = gPfIdle_DataLoggingEnabled = 1;
  // The answers are used in the order of the clicks on the Ardo box: Yes checks it, Yes leaves it
  // checked, No unchecks it. A new click on that box needs its answer added at the right place in
  // this queue.
  Msg_QueueAnswer(MsgBox_IdYes);
  Msg_QueueAnswer(MsgBox_IdYes);  // a click on the checked box, answered Yes: stays checked
  Msg_QueueAnswer(MsgBox_IdNo);
  RunDialog({[] { UiTest_Click(IDC_DL_ArdoTurnOn); },
             [] { EXPECT_TRUE(UiTest_Checked(IDC_DL_ArdoTurnOn)); UiTest_Click(IDC_DL_ArdoTurnOn); },
             [] { EXPECT_TRUE(UiTest_Checked(IDC_DL_ArdoTurnOn)); EXPECT_EQ(gLogKindOpt[kLogArdo], 1); },
             [] { UiTest_Click(IDC_DL_ArdoTurnOn); },
             [] { EXPECT_FALSE(UiTest_Checked(IDC_DL_ArdoTurnOn)); UiTest_Click(IDC_DL_IdleTurnOn); },
             [] { UiTest_Click(IDC_DL_Exit); }});
  EXPECT_EQ(gLogKindOpt[kLogArdo], 0);
  EXPECT_EQ(gLogKindOpt[kLogIdleCtrl], 1);
  // Four clicks but three messages: the idle box set its option without asking.
  ASSERT_EQ(Msg_Recorded().size(), 3u);
  EXPECT_EQ(Msg_Recorded()[0].title, "Please Confirm Algorithm Selection");
}

// A LOG run of the section, started from its button, with the duration
// typed first; graphed: the graph window it opens is closed again.
void Log(int logButton, int durationBox, const char* seconds, bool graphed = true) {
  // The steps are queued before DataLog_Screen because that call runs them and returns after Exit
  // has closed the dialog. The results can therefore be checked as soon as Log returns.
  UiTest_Then([=] { UiTest_Type(durationBox, seconds); });
  UiTest_Then([=] { UiTest_Click(logButton); });
  // A refused run opens no graph, so its caller passes false; otherwise a step would be waiting
  // for a window that never comes.
  if (graphed) DataLogTest::CloseGraph();
  UiTest_Then([] { UiTest_Click(IDC_DL_Exit); });
  DataLog_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
}

TEST_F(Dialog, ALogRunFillsTheStoreWithWhatTheModuleSent) {
  struct Case {
    const char* profile;
    int logButton, durationBox, product;
    int32_t* selection;
    bool turnOn;
  };
  const Case cases[] = {
      {"ardo-gen2-s0", IDC_DL_ArdoLog, IDC_DL_ArdoDuration, kLogArdo, &gLogSelArdo_Apps1In, false},
      {"tessarin-gen2-log", IDC_DL_TessLog, IDC_DL_TessDuration, kLogTessarin, &gLogSelTess_SpeedHz, true},
      {"shutdown-gen2", IDC_DL_SdLog, IDC_DL_SdDuration, kLogShutDown, &gLogSelSd_FuelLevelVolts, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    Start(c.profile);
    DataLog_ResetState();
    // Every visited flag is cleared and then only the flag of the product under test is set, so an
    // earlier case cannot leave its own section enabled.
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    // The dialog opens on the flags of the last identification.
    *(c.product == kLogArdo ? &gPfArdo_DataLoggingEnabled
                            : c.product == kLogTessarin ? &gPfTess_DataLoggingEnabled : &gPfSd_DataLoggingEnabled) = 1;
    *c.selection = 1;
    gGraphsSeen[c.product] = 0;
    // Queued ahead of the steps in Log, so the box is already checked when the duration is typed
    // and the run starts.
    if (c.turnOn) {
      UiTest_Then([] { UiTest_Click(IDC_DL_TessTurnOn); });  // answered Yes
    }
    Log(c.logButton, c.durationBox, "90");
    // 90 s at 100 samples a second.
    ASSERT_EQ(LogSampleCount, 9000);
    EXPECT_EQ(gLogPartial, 0);
    EXPECT_EQ(gLogReceivedCount, 9000);
    // The speed channels 5 and 8 are the graph window's to tidy as it opens.
    for (int32_t s : {1, 2, 4500, 9000})
      for (int ch : {1, 2, 3, 4, 6, 7, 9}) ASSERT_EQ(LogSamples(s, ch), Sim_CaptureValue(ch - 1, s - 1)) << s << " " << ch;
    const std::vector<uint8_t> start = StartFrame();
    ASSERT_EQ(start.size(), 7u);
    // Byte 3 is 0x08 for the one case that clicks "Turn On" and 0x02 for the others. Bytes 5 and 6
    // hold the sample count, high byte first: 0x23 * 256 + 0x28 = 8960 + 40 = 9000.
    EXPECT_EQ(start[3], c.turnOn ? 0x08 : 0x02);
    EXPECT_EQ(start[5], 0x23);  // 9000 = 0x2328
    EXPECT_EQ(start[6], 0x28);
    EXPECT_EQ(gGraphsSeen[c.product], 1);
    EXPECT_EQ(gLogKindOpt[static_cast<size_t>(c.product)], 0);  // every run ends with "Turn On" cleared
    const std::vector<std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), std::string(c.product == kLogArdo ? "Ardo1" : c.product == kLogTessarin ? "Tessarin"
                                                                                                   : "ShutDown") +
                                " Log Time: 1 Minutes,   30 Seconds,   ");
    Msg_ResetRecorder();
    Sim_Stop();
  }
}

// The simulator sweeps the pedal from 0.5 V to 4.5 V: a log of a module
// converting with 10 bits and one of a module converting with 12 bits both
// show that sweep in the graph's APPS1 curve, each module's counts divided
// by its own full scale.
TEST_F(Dialog, PedalSweepShowsHalfAVoltToFourAndAHalfOnTenAndTwelveBitModules) {
  const struct {
    const char* profile;
    uint16_t full;
  } cases[] = {{"ardo-gen2-s0", 1024}, {"ardo-s2-settings", 4096}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    Start(c.profile);
    DataLog_ResetState();
    gPfArdo_DataLoggingEnabled = gLogSelArdo_Apps1In = 1;
    Log(IDC_DL_ArdoLog, IDC_DL_ArdoDuration, "8");
    ASSERT_EQ(LogSampleCount, 800);
    // The full scale has to follow the module: counts from the 4096 module divided by 1024 would
    // come out four times too high.
    EXPECT_EQ(gAdcFullCount, c.full);
    const CurveSpec apps1 = DataLogGraph_Curve(kLogArdo, 1);
    ASSERT_EQ(apps1.map, CurveMap::Volts);
    // The starting values lie outside the expected sweep on the opposite sides, so the first
    // samples replace them.
    Real low = 5, high = 0;
    for (int32_t s = 1; s <= LogSampleCount; ++s) {
      const Real v = DataLogGraph_Height(apps1, LogSamples(s, apps1.channel), 1800, true);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    EXPECT_NEAR(static_cast<double>(low), 0.5, 0.01);
    EXPECT_NEAR(static_cast<double>(high), 4.5, 0.01);
    Msg_ResetRecorder();
    Sim_Stop();
  }
}

TEST_F(Dialog, TheLongestLogAndItsStartBytes) {
  Start("ardo-gen2-s0");
  gPfArdo_DataLoggingEnabled = gLogSelArdo_Apps1In = 1;
  // 655 s gives 65500 samples, sent as 0xFF * 256 + 0xDC = 65280 + 220.
  Log(IDC_DL_ArdoLog, IDC_DL_ArdoDuration, "655");
  EXPECT_EQ(LogSampleCount, 65500);
  const std::vector<uint8_t> start = StartFrame();
  ASSERT_EQ(start.size(), 7u);
  EXPECT_EQ(start[5], 0xFF);
  EXPECT_EQ(start[6], 0xDC);
  // The store counts samples and channels from 1 and the simulator from 0, hence sample 65500
  // against index 65499 and channel 1 against 0.
  EXPECT_EQ(LogSamples(65500, 1), Sim_CaptureValue(0, 65499));
}

TEST_F(Dialog, RefusedRunsSendNoStartCommand) {
  struct Case {
    const char* name;
    const char* profile;
    bool selected;
    int answer;
    const char* message;
  };
  const Case cases[] = {
      {"nothing selected", "ardo-gen2-s0", false, MsgBox_IdYes,
       "You have to have at least 1 Parameter selected to do Data Logging "},
      {"the question answered No", "ardo-gen2-s0", true, MsgBox_IdNo, nullptr},
      {"a first-generation module", "ardo-gen1", true, MsgBox_IdYes, "This Module/ECM Does NOT Support Data Logging "},
      {"a module without data logging", "ardo-s1-maint", true, MsgBox_IdYes,
       "This Module/ECM Does NOT Support Data Logging "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.profile);
    Msg_ResetRecorder();
    Sim_ClearReceived();
    // Set by hand even for the modules that cannot log, so that the LOG button is enabled and the
    // refusal comes from the run itself.
    gPfArdo_DataLoggingEnabled = 1;
    gLogSelArdo_Apps1In = c.selected ? 1 : 0;
    Msg_QueueAnswer(c.answer);
    Log(IDC_DL_ArdoLog, IDC_DL_ArdoDuration, "5", false);
    EXPECT_TRUE(StartFrame().empty());
    // A null message means that only the absence of the start command is checked, as after the
    // answer No. The others look at the last message, since the question may have been recorded
    // before it.
    if (c.message) {
      ASSERT_FALSE(Msg_Recorded().empty());
      EXPECT_EQ(Msg_Recorded().back().text, c.message);
    }
    Sim_Stop();
  }
}

TEST_F(Dialog, AStreamThatEndsEarlyKeepsWhatCameAndMarksItPartial) {
  struct Case {
    SimFaultKind fault;
    const char* message;
    int32_t complete;  // samples received whole of 500
    bool partial;
    // With 2 here, an unplugged run may end with 248 to 250 whole samples; the other faults must
    // give the exact count.
    int32_t lost = 0;  // whole samples that may still have been in the driver's buffer
  };
  const Case cases[] = {
      {SimFault_StalledStream, "Data Logging Failed - Transmission Stalled/Timed Out ", 250, true},
      {SimFault_ShortSample, "Data Logging Failed - Transmission Stalled/Timed Out ", 250, true},
      // What the driver held when the programmer went goes with it.
      {SimFault_UnplugMidStream, "Data Logging Failed - Transmission Stalled/Timed Out ", 250, true, 2},
      {SimFault_NoConfirmation, "Data Logging Failed - NO Confirmation ", 500, false},
      {SimFault_BadConfirmation, "Data Logging Failed - Bad Confirmation Data ", 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fault " << c.fault);
    Start("ardo-gen2-s0");
    gPfArdo_DataLoggingEnabled = gLogSelArdo_Apps1In = 1;
    gGraphsSeen[kLogArdo] = 0;
    Msg_ResetRecorder();
    // The start command is the fourth exchange: module id, identification,
    // (the probe), start.
    UiTest_Then([] { UiTest_Type(IDC_DL_ArdoDuration, "5"); });
    UiTest_Then([&] {
      // Injected right before the click and kept on for the whole run, so it must be cleared at
      // the end of each case or it would carry over into the next.
      Sim_InjectFault(c.fault, 1, kSimFaultAlways);
      UiTest_Click(IDC_DL_ArdoLog);
    });
    // The graph opens after every one of these faults, even when nothing but the confirmation
    // failed, so its window has to be closed before the dialog's status can be read.
    CloseGraph();
    UiTest_Then([&] {
      EXPECT_EQ(UiTest_Text(IDC_DL_Status), c.partial ? "Data Logging Stalled" : "Data Logging Failed");
      EXPECT_TRUE(UiTest_Enabled(IDC_DL_ArdoLog));  // the dialog stays usable
      UiTest_Click(IDC_DL_Exit);
    });
    DataLog_Screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    // The planned count stays 500 after a partial run; gLogReceivedCount tells how many of those
    // samples are real.
    ASSERT_EQ(LogSampleCount, 500);
    EXPECT_LE(gLogReceivedCount, c.complete);
    EXPECT_GE(gLogReceivedCount, c.complete - c.lost);
    EXPECT_EQ(gLogPartial, c.partial ? 1 : 0);
    if (c.partial) {
      // The time axis shrinks to what arrived: 250 samples end it at 2.5 s, not at the 5 s asked
      // for.
      EXPECT_EQ(gLogMaxX, gLogReceivedCount / 100.0L);
    }
    // Steps of 49 sample the received part only, for example 1, 50, 99 up to 246 of 250.
    for (int32_t s = 1; s <= gLogReceivedCount; s += 49) ASSERT_EQ(LogSamples(s, 1), Sim_CaptureValue(0, s - 1)) << s;
    // The last channel of the last planned sample: still 0 when the stream broke off, filled when
    // all 500 samples came.
    EXPECT_EQ(LogSamples(500, 9), c.partial ? 0 : Sim_CaptureValue(8, 499));
    EXPECT_EQ(gGraphsSeen[kLogArdo], 1);
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.message), texts.end());
    Sim_ClearFaults();
    Sim_Stop();
  }
}

TEST_F(Dialog, SoftStopChannelTakesTheModulesFullScale) {
  gTessCur.SoftStopPWMPeriodPR2 = 255;
  gAdcFullCount = 1024;
  // 128 * 1024 / 256 = 512, so the divisor that fits is the period register plus one; dividing by
  // 255 would give about 514.
  EXPECT_EQ(DataLog_SoftStopValue(128), 512);
  // 300 lies beyond the period and would scale to 1200, so the result is held at full scale.
  EXPECT_EQ(DataLog_SoftStopValue(300), 1024);
  // As a signed 16-bit value this is -1, and adding one to that would leave a divisor of zero.
  gTessCur.SoftStopPWMPeriodPR2 = static_cast<int16_t>(0xFFFF);  // 65535: read unsigned
  EXPECT_EQ(DataLog_SoftStopValue(65535), 1024);
}

}  // namespace
