// The shift-lock screens that talk to the module: the soft stop and the
// mast/tilt limit capture (live samples, the mast limit log and its graph,
// Copy to Settings) and the transmission I/O monitor, on the simulator and
// under its faults.
#include <cmath>

#include "app/main_commands.h"
#include "commands/module_roads.h"
#include "features_fixture.h"
#include "settings/settings_copy.h"

namespace {

// The 5 V, 1024-count conversion of the tessarin profiles' live sample:
// APPS1 205, APPS2 410, mast 512, tilt 307 counts.
constexpr Real kApps1 = 205 * 5.0L / 1024, kApps2 = 410 * 5.0L / 1024;
// 512 of 1024 counts is exactly 2.5 V, while the tilt's 307 counts give about 1.499 V. The two
// differ, so a capture that mixed up the mast and tilt channels would fail the comparisons below.
constexpr Real kMast = 2.5L, kTilt = 307 * 5.0L / 1024;

// The record keeps its counts in signed 16-bit fields, so a period of 65358 is held as -178. The
// cast brings back the unsigned value before it is compared.
uint16_t U(int16_t v) { return static_cast<uint16_t>(v); }

using SoftStop = FeatureTest;

// A typed frequency is stored in tenths of a hertz, and the period register follows from it as
// 2,000,000 / Hz - 1, with the division cut to a whole number. 500 Hz gives 4000 - 1 = 3999, the
// upper limit of 976 Hz gives 2049 - 1 = 2048, and the lower limit of 30.6 Hz gives 65359 - 1 =
// 65358, which still fits 16 bits.
TEST_F(SoftStop, FrequencySetsThePeriodOfTheTimer) {
  gTessCur.SoftStopPWMFrequency = 0;
  const struct {
    const char* typed;
    const char* shown;
    uint16_t stored, pr2;
  } cases[] = {{"500", "500.00", 5000, 3999}, {"1000", "976.00", 9760, 2048}, {"7000", "976.00", 9760, 2048},
               {"10", "30.60", 306, 65358},   {"-4", "30.60", 306, 65358}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Run(MastSoftStop_Screen, {[&] {
                                // The Current record holds 0 here, so the 30.60 on show is the
                                // lower limit and not a stored value.
                                EXPECT_EQ(UiTest_Text(IDC_SS_FreqCur), "30.60");
                                UiTest_Type(IDC_SS_FreqNew, c.typed);
                              },
                              [&] { EXPECT_EQ(UiTest_Text(IDC_SS_FreqNew), c.shown); UiTest_Click(IDC_SS_Exit); }});
    // The stored number is the limited one: both 1000 and 7000 end as 9760, and both 10 and -4 end
    // as 306.
    EXPECT_EQ(U(gTessNew.SoftStopPWMFrequency), c.stored);
    EXPECT_EQ(U(gTessNew.SoftStopPWMPeriodPR2), c.pr2);
  }
  // The Current column shows its frequency limited; the record keeps it.
  EXPECT_EQ(U(gTessCur.SoftStopPWMFrequency), 0);
  // Limiting the shown Current frequency must not work out a period for the Current record either.
  EXPECT_EQ(U(gTessCur.SoftStopPWMPeriodPR2), 0);
  EXPECT_EQ(gTessCur.SoftStopPWMSolenoidCurrentSensorMaxDutyV, 0);
}

// Duty is stored as a count of timer ticks, so its percentage depends on the period in force. The
// steps build on each other: duties are entered at 500 Hz, where the period is 4000 ticks, and
// then the frequency is raised and the same counts are read against 2049 ticks. Each step types
// one value, and the next step checks what became of it.
TEST_F(SoftStop, DutyCountsStayWithinThePeriod) {
  // The frequency is the sole timer input set here, and the duty results below rest on the period
  // of 4000 ticks that belongs to it.
  gTessNew.SoftStopPWMFrequency = 5000;
  Run(MastSoftStop_Screen,
      {[] { UiTest_Type(IDC_SS_VertDutyNew, "50"); },
       [] {
         // 50 % of 4000 ticks is 2000.
         EXPECT_EQ(U(gTessNew.SoftStopVerticalMastDutyCycle), 2000);
         EXPECT_EQ(UiTest_Text(IDC_SS_VertDutyNew), "50.00");
         UiTest_Type(IDC_SS_MaxDutyNew, "150");
       },
       [] {
         // 150 is limited to 100 %, the full 4000 ticks. The sensor voltage checked next is
         // derived from the maximum duty and is set by the same edit.
         EXPECT_EQ(U(gTessNew.SoftStopPWMMaxDutyCycle), 4000);
         EXPECT_NEAR(static_cast<double>(gTessNew.SoftStopPWMSolenoidCurrentSensorMaxDutyV), 1.980, 0.001);
         UiTest_Type(IDC_SS_FreqNew, "976");
       },
       [] {
         // The count still fits the shorter period, so it is kept and the percentage moves
         // instead: 2000 / 2049 is 97.61 %.
         EXPECT_EQ(U(gTessNew.SoftStopVerticalMastDutyCycle), 2000);
         EXPECT_EQ(UiTest_Text(IDC_SS_VertDutyNew), "97.61");
         // 100 % at 500 Hz stays 100 % at 976 Hz: the count is lowered to PR2 + 1.
         EXPECT_EQ(U(gTessNew.SoftStopPWMMaxDutyCycle), 2049);
         EXPECT_EQ(UiTest_Text(IDC_SS_MaxDutyNew), "100.00");
         UiTest_Type(IDC_SS_StartDutyNew, "50");
       },
       [] {
         // Half of 2049 is 1024.5, stored as the whole count 1024. The box then shows what the
         // count really gives, 1024 / 2049 = 49.98 %, and not the 50 that was typed.
         EXPECT_EQ(U(gTessNew.SoftStopPWMStartPositionDutyCycle), 1024);
         EXPECT_EQ(UiTest_Text(IDC_SS_StartDutyNew), "49.98");
         UiTest_Type(IDC_SS_StartDutyNew, "-3");
       },
       [] { EXPECT_EQ(UiTest_Text(IDC_SS_StartDutyNew), "0.00"); UiTest_Key(UiKey_Escape); }});
}

// A clip voltage is limited to the span between the pedal's idle and wide-open voltages, whichever
// is higher. APPS1 runs from 4.0 down to 1.0 V, so 0.2 becomes 1.000, its wide-open end, and the
// paired APPS2 clip moves to its own wide-open end, 0.500. Sensor voltages such as the vertical
// mast one are limited to 5 V instead.
TEST_F(SoftStop, TypedVoltagesAndPedalClips) {
  gIdleApps1V = 4.0;  // a pedal running backwards
  gWOTApps1V = 1.0;
  gIdleApps2V = 2.0;
  gWOTApps2V = 0.5;
  Run(MastSoftStop_Screen, {[] { UiTest_Type(IDC_SS_VertVNew, "6"); },
                            [] { UiTest_Type(IDC_SS_Apps1New, "0.2"); },
                            [] {
                              EXPECT_EQ(UiTest_Text(IDC_SS_VertVNew), "5.000");
                              EXPECT_EQ(UiTest_Text(IDC_SS_Apps1New), "1.000");
                              EXPECT_EQ(UiTest_Text(IDC_SS_Apps2New), "0.500");
                              UiTest_Type(IDC_SS_Apps2New, "1.5");
                            },
                            [] { UiTest_Click(IDC_SS_OverrideCur); },
                            [] { UiTest_Click(IDC_SS_Exit); }});
  EXPECT_EQ(gTessNew.SoftStopApps1ClipVoltageV, 1.0);
  // Editing APPS2 works one way: 1.5 lies within its 0.5 to 2.0 V span and is stored, and APPS1
  // stays at 1.0.
  EXPECT_EQ(gTessNew.SoftStopApps2ClipVoltageV, 1.5);
  // The click on the Current column's override box must leave the Current record as it was.
  EXPECT_EQ(gTessCur.SoftStopOverrideSwitchIsNormallyClosedTu, 0);
}

// Two good captures fill four fields, then two captures fail in different ways, once with no reply
// and once with a reply that is accepted but too short. The fields behind the failed captures must
// still hold 0 at the end.
TEST_F(SoftStop, CapturesTakeTheLiveSensorsAndAFailedOneChangesNothing) {
  Start("tessarin-soft-stop");
  Run(MastSoftStop_Screen, {[] { UiTest_Click(IDC_SS_CapVert); },
                            [] { UiTest_Click(IDC_SS_CapApps); },
                            [] {
                              EXPECT_EQ(UiTest_Text(IDC_SS_VertVNew), "2.500");
                              UiTest_Shot("soft_stop");
                              // The fault is set after the good captures have been checked, so
                              // that it hits the dead-head capture alone.
                              Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways);
                              UiTest_Click(IDC_SS_CapDead);
                            },
                            [] {
                              // Without clearing the silence first, the next capture would fail
                              // for lack of a reply and the short block would not be tested.
                              Sim_ClearFaults();
                              Sim_SetBlock(0x6F, 0x41, 1, {0, 1, 2});  // an accepted reply too short
                              UiTest_Click(IDC_SS_CapStart);
                            },
                            [] { UiTest_Click(IDC_SS_Exit); }});
  // Exact comparison works because the constants at the top are built with the same long double
  // conversion that the capture has to use.
  EXPECT_EQ(gTessNew.SoftStopVerticalSensorVoltageV, kMast);
  EXPECT_EQ(gTessNew.SoftStopChassisSensorVoltageV, kTilt);
  EXPECT_EQ(gTessNew.SoftStopApps1ClipVoltageV, kApps1);
  EXPECT_EQ(gTessNew.SoftStopApps2ClipVoltageV, kApps2);
  // A zero here shows that the silent capture stored nothing, not even a partial or default
  // voltage.
  EXPECT_EQ(gTessNew.SoftStopDeadHeadMastPositionSensorVoltag, 0);
  EXPECT_EQ(gTessNew.SoftStopPWMStartPositionSensorVoltageV, 0);
  ASSERT_FALSE(Texts().empty());
  // The last text is the one compared, because the silent capture before it can have left a
  // message of its own.
  EXPECT_EQ(Texts().back(), "Soft Stop Capture Failed - Incomplete Data from Module ");
}

using MastCapture = FeatureTest;

// Capturing the mast NO GO or GO value also stores the tilt sensor's voltage in the matching tilt
// field, from the same click. The staging capture has no tilt twin, and the tilt buttons leave the
// mast fields alone.
TEST_F(MastCapture, LiveCapturesFillTheirValuesAndTheTiltTwins) {
  const struct {
    int button;
    // The fields this button must set; the remaining ones in the list below must stay 0.
    std::vector<Real*> set;
  } cases[] = {
      {IDC_MC_CapMastNoGo, {&gMastCap_MastNoGoV, &gMastCap_TiltNoGoV}},
      {IDC_MC_CapMastGo, {&gMastCap_MastGoV, &gMastCap_TiltGoV}},
      {IDC_MC_CapMastStaging, {&gMastCap_MastGoStagingV}},
      {IDC_MC_CapTiltNoGo, {&gMastCap_TiltNoGoV}},
      {IDC_MC_CapTiltGo, {&gMastCap_TiltGoV}},
      {IDC_MC_CapTiltDeadHead, {&gMastCap_TiltDeadHeadV}},
      {IDC_MC_CapTiltStatic, {&gMastCap_TiltStaticNoLoadV}},
  };
  Start("tessarin-mast-limit");
  // The full set of capture values is checked for each button, so a write to a wrong field is
  // caught. The dynamic value is included although no button in the table sets it.
  Real* const all[] = {&gMastCap_MastNoGoV, &gMastCap_MastGoV, &gMastCap_MastGoStagingV, &gMastCap_MastGoDynamicV,
                       &gMastCap_TiltNoGoV, &gMastCap_TiltGoV, &gMastCap_TiltDeadHeadV, &gMastCap_TiltStaticNoLoadV};
  for (const auto& c : cases) {
    // Captured values outlive the screen, so the previous button's results have to be cleared
    // before the zero checks mean anything.
    MastLimitCapture_Reset();
    Run(MastLimitCapture_Screen, {[&] { UiTest_Click(c.button); }, [] { UiTest_Key(UiKey_Escape); }});
    for (Real* v : all) {
      const bool set = std::find(c.set.begin(), c.set.end(), v) != c.set.end();
      const bool mast = v == &gMastCap_MastNoGoV || v == &gMastCap_MastGoV || v == &gMastCap_MastGoStagingV;
      // A field that was set must carry its own sensor's voltage. For the mast GO button this
      // means 2.5 V in the mast GO field, about 1.499 V in the tilt GO field and 0 in the other
      // six.
      EXPECT_EQ(*v, set ? (mast ? kMast : kTilt) : 0) << c.button;
    }
  }
  EXPECT_TRUE(Msg_Recorded().empty());
}

// The values live outside the window, so closing with Escape does not discard them. 7.2 is limited
// to 5 and -1 to 0, and the second opening must show the limited values.
TEST_F(MastCapture, TypedValuesAreLimitedAndKeptForTheNextOpening) {
  Run(MastLimitCapture_Screen, {[] { UiTest_Type(IDC_MC_MastGo, "7.2"); },
                                [] { UiTest_Type(IDC_MC_TiltGo, "-1"); },
                                [] { UiTest_Key(UiKey_Escape); }});
  Run(MastLimitCapture_Screen, {[] {
                                  EXPECT_EQ(UiTest_Text(IDC_MC_MastGo), "5.000");
                                  EXPECT_EQ(UiTest_Text(IDC_MC_TiltGo), "0.000");
                                  UiTest_Shot("mast_capture");
                                },
                                [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gMastCap_MastGoV, 5.0);
}

// Eight numbered steps in their order, then the note, which is no step.
TEST_F(MastCapture, TheInstructionsNumberEightStepsAndLeaveTheNoteUnnumbered) {
  // The control ids do not follow the step order: step 6 is 0x6C4, and steps 7 and 8 are 0x6C2 and
  // 0x6C3. Sorting this list would break the test.
  const int lines[] = {0x6BD, 0x6BE, 0x6BF, 0x6C0, 0x6C1, 0x6C4, 0x6C2, 0x6C3};
  Run(MastLimitCapture_Screen, {[&] {
                                  // The compared prefix is four characters long: the digit, the
                                  // bracket and two spaces.
                                  for (int i = 0; i < 8; ++i)
                                    EXPECT_EQ(UiTest_Text(lines[i]).substr(0, 4), std::to_string(i + 1) + ")  ");
                                  // Comparing the whole text also proves that no number stands in
                                  // front of the note.
                                  EXPECT_EQ(UiTest_Text(0x6C5),
                                            "NOTE:  The Tilt Limit Capture section is automatically updated when "
                                            "capturing the Mast Limit NO GO and the GO Weights. ");
                                },
                                [] { UiTest_Key(UiKey_Escape); }});
}

// The mast field starts at 1.0 and its tilt twin at 0, so the test notices both an overwritten
// value and a twin filled without its partner.
TEST_F(MastCapture, FailedLiveCaptureChangesNothing) {
  Start("tessarin-mast-limit");
  gMastCap_MastNoGoV = 1.0;
  Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways);
  Run(MastLimitCapture_Screen, {[] { UiTest_Click(IDC_MC_CapMastNoGo); }, [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gMastCap_MastNoGoV, 1.0);
  EXPECT_EQ(gMastCap_TiltNoGoV, 0);
  EXPECT_FALSE(Msg_Recorded().empty());  // the link's own message
}

// The whole path of the dynamic capture: the button runs the log, a complete log opens the graph,
// and the guide value typed there comes back as the dynamic GO voltage when the graph is closed.
// The checks after the run look at the stored samples and at the bytes the simulator received.
TEST_F(MastCapture, TheLogOpensTheGraphAndTakesItsGuideValue) {
  Start("tessarin-mast-limit");
  Run(MastLimitCapture_Screen, {[] { UiTest_Click(IDC_MC_CapDynamic); },
                                [] {
                                  // Searching backwards from position 0 makes this a test of the
                                  // caption's beginning; the rest of the caption is left open and
                                  // printed on failure.
                                  EXPECT_EQ(UiTest_Caption().rfind("Data Log Graph - ", 0), 0u) << UiTest_Caption();
                                  UiTest_Type(IDC_DLG_GuideValue, "2.345");
                                },
                                [] { UiTest_Click(IDC_DLG_Exit); },
                                [] {
                                  EXPECT_EQ(UiTest_Text(IDC_MC_MastDynamic), "2.345");
                                  UiTest_Key(UiKey_Escape);
                                }});
  EXPECT_NEAR(static_cast<double>(gMastCap_MastGoDynamicV), 2.345, kEps);
  EXPECT_EQ(LogSampleCount, 1500);
  EXPECT_EQ(LogSamples.Samples(), 1500);
  EXPECT_EQ(LogSamples(10, 9), 0x0380);
  // The sample store counts samples and channels from 1, the simulator from 0, so sample 1500 of
  // channel 1 is the simulator's channel 0, sample 1499.
  EXPECT_EQ(LogSamples(1500, 1), Sim_CaptureValue(0, 1499));
  EXPECT_EQ(gLogSelTess_SpeedAmpVolts, 1);
  // 1500 samples over a duration of 15 makes 100 samples per unit, the same scale that turns 250
  // samples into 2.5 in the stalled log below.
  EXPECT_EQ(LogDuration[kLogTessarin], 15);
  EXPECT_EQ(gLogPartial, 0);
  EXPECT_TRUE(Msg_Recorded().empty());
  // The module was identified at the speed-control address, then asked for 1500 samples.
  bool idAt65 = false, start = false;
  for (const auto& f : Sim_Received()) {
    if (f.size() >= 4 && f[0] == 0x65 && f[2] == 0x0F && f[3] == 0x80) idAt65 = true;
    // The sample count travels high byte first: 0x05 * 256 + 0xDC = 1280 + 220 = 1500. The size is
    // tested before the bytes are read, since shorter frames are in the list as well.
    if (f.size() == 7 && f[0] == 0x6F && f[2] == 0x41 && f[3] == 2 && f[5] == 0x05 && f[6] == 0xDC) start = true;
  }
  EXPECT_TRUE(idAt65);
  EXPECT_TRUE(start);
}

// One failing run, used by both the mast limit log and the transmission I/O tests. A row without a
// fault fails because its profile does not offer the feature.
struct LogFault {
  const char* profile;
  SimFaultKind kind;  // SimFault_Unplugged: none
  // For a stalled stream, the number of samples that arrive before it stops; the other rows pass
  // 0.
  uint8_t code;
  const char* text;   // the one message, nullptr: none
};

// Whatever goes wrong, the user must land back on the capture screen with one message and the old
// dynamic value.
TEST_F(MastCapture, AFailedLogOpensNoGraphAndKeepsTheDynamicValue) {
  const LogFault cases[] = {
      {"tessarin-mast-limit", SimFault_StalledStream, 250, "Mast Limit Log Failed - Communication Stalled/Timed Out "},
      {"tessarin-mast-limit", SimFault_ShortSample, 0, "Mast Limit Log Failed - Communication Stalled/Timed Out "},
      {"tessarin-mast-limit", SimFault_NoConfirmation, 0, "Mast Limit Log Failed - NO Confirmation "},
      {"tessarin-mast-limit", SimFault_BadConfirmation, 0, "Mast Limit Log Failed - Bad Confirmation Data "},
      {"tessarin-mast-limit", SimFault_UnplugMidStream, 0, "Mast Limit Log Failed - Communication Stalled/Timed Out "},
      {"tessarin-gen2", SimFault_Unplugged, 0, "This Module/ECM Does NOT Support The Mast Limit Log Feature "},
  };
  for (const LogFault& c : cases) {
    SCOPED_TRACE(c.text);
    Start(c.profile);
    // The recorder is emptied for each row, otherwise the count of one message would include those
    // of earlier rows.
    Msg_ResetRecorder();
    // Five is a marker size. It differs from the 1500 of a real log, so the size afterwards tells
    // whether the log got as far as preparing its store.
    LogSamples.Dim(5);
    gMastCap_MastGoDynamicV = 1.5;
    if (c.kind != SimFault_Unplugged) Sim_InjectFault(c.kind, 1, kSimFaultAlways, c.code);
    Run(MastLimitCapture_Screen, {[] { UiTest_Click(IDC_MC_CapDynamic); },
                                  [] {
                                    // The caption shows that no graph window was opened on top.
                                    EXPECT_EQ(UiTest_Caption(), "Mast/Tilt Limit Capture");
                                    UiTest_Key(UiKey_Escape);
                                  }});
    EXPECT_EQ(gMastCap_MastGoDynamicV, 1.5);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], c.text);
    if (c.kind == SimFault_Unplugged) {
      EXPECT_EQ(LogSamples.Samples(), 5);  // no stream started: the store stays
    } else {
      // The store already has its full size when the confirmation is missing or bad, so its size
      // says nothing about how many samples arrived. The received count does.
      EXPECT_EQ(LogSamples.Samples(), 1500);
    }
    if (c.kind == SimFault_StalledStream) {
      // The log keeps what arrived before the stall: 250 samples, marked as partial, with the
      // graph's right edge at 250 / 100 = 2.5.
      EXPECT_EQ(gLogReceivedCount, 250);
      EXPECT_EQ(gLogPartial, 1);
      EXPECT_EQ(gLogMaxX, 2.5);
    }
    // The simulator is stopped here so that the next row can start its own profile.
    Sim_Stop();
  }
}

// Both profiles identify as the same product and differ in the structure number. Neither has data
// logging enabled, so the log must be refused with one message.
TEST_F(MastCapture, LaterStructureGenerationsAreClassifiedByTheirOwnDecoder) {
  for (const char* p : {"tessarin-s1", "tessarin-s2"}) {
    SCOPED_TRACE(p);
    Start(p);
    Msg_ResetRecorder();
    Run(MastLimitCapture_Screen, {[] { UiTest_Click(IDC_MC_CapDynamic); }, [] { UiTest_Key(UiKey_Escape); }});
    // The eleventh character of the profile name is the digit after "s", which gives the expected
    // structure number.
    EXPECT_EQ(gExtDataStructNo, p[10] == '1' ? 1 : 2);
    EXPECT_EQ(gProducts, 0x02);
    EXPECT_EQ(gGen2Product, 1);
    EXPECT_EQ(gPfTess_DataLoggingEnabled, 0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "This Module/ECM Does NOT Support The Mast Limit Log Feature ");
    Sim_Stop();
  }
}

// Copying derives some fields from the captures and fills others with fixed defaults. With GO at
// 2.0, the staging value gives 2.75 - 2.0 = 0.75, while the dynamic one gives 1.5 - 2.0 = -0.5 and
// is stored as 0. A second copy then shows which fields are worked out again and which keep the
// user's value.
TEST_F(MastCapture, CopyToSettingsWritesTheLimitsAndTheDefaults) {
  gMastCap_MastNoGoV = 3.0;
  gMastCap_MastGoV = 2.0;
  gMastCap_MastGoStagingV = 2.75;
  gMastCap_MastGoDynamicV = 1.5;  // below GO: the compensation would be negative
  gMastCap_TiltGoV = 6.0;         // a capture above 5 V on an 11.56 V input
  gIdleApps1V = 1.0;
  gIdleApps2V = 0.5;
  // An override time of 0 counts as not set, so the tilt copy puts in 3.0. The second copy finds
  // 4.0 and leaves it.
  gTessNew.TiltLimitOverrideTimeS = 0;
  Run(MastLimitCapture_Screen, {[] { UiTest_Click(IDC_MC_CopyMast); },
                                [] { UiTest_Click(IDC_MC_CopyTilt); },
                                [] { UiTest_Key(UiKey_Escape); }});
  // A reference, not a copy, so the checks after the second run see the new values.
  const TessarinSettings& n = gTessNew;
  EXPECT_EQ(n.MastLimitLoadLimitHiV, 3.0);
  EXPECT_EQ(n.MastLimitLoadLimitLoV, 2.0);
  EXPECT_EQ(n.MastLimitDynamicMastPressureCompensation, 0);
  EXPECT_EQ(n.MastLimitUpperMastPressureCompensationV, 0.75);
  // The qualification voltage is the NO GO value plus 0.1. The 0.1 is taken as a float and
  // widened, because 0.1 in long double is a slightly different number and the exact comparison
  // would fail.
  EXPECT_EQ(n.MastLimitMeasurementQualificationVoltage, 3.0L + static_cast<Real>(0.1f));
  EXPECT_EQ(n.MastLimitLoadLimitHiSetTimeMs, 300);
  EXPECT_EQ(n.MastLimitLoadLimitLoResetTimeMs, 200);
  EXPECT_EQ(n.MastLimitWarningHornONTimeMs, 250);
  EXPECT_EQ(n.MastLimitWarningHornOFFTimeMs, 1000);
  EXPECT_EQ(n.MastLimitDynamicMastPressureCompensation2, 1);
  EXPECT_EQ(n.MastLimitUpperMastPressureCompensationTu, 1);
  EXPECT_EQ(n.MastLimitMastPressureFilterTaps, 32);
  // The clip defaults are 1.4 times each pedal's idle voltage: 1.4 V for APPS1 and 0.7 V for
  // APPS2.
  EXPECT_EQ(n.MastLimitApps1ClipVoltageV, static_cast<Real>(1.4f) * 1.0L);
  EXPECT_EQ(n.MastLimitApps2ClipVoltageV, static_cast<Real>(1.4f) * 0.5L);
  EXPECT_EQ(n.MastLimitMeasurementQualificationWindowM, 500);
  // Copying the tilt values also switches the tilt limit on.
  EXPECT_EQ(n.TiltLimitTurnedON, 1);
  // The 6.0 V capture is limited to 5 V on its way into the settings.
  EXPECT_EQ(n.TiltLimitGoWeightV, 5.0);
  EXPECT_EQ(n.TiltLimitOverrideTimeS, 3.0);
  // A second copy with the set time kept changes only the computed fields.
  gTessNew.MastLimitLoadLimitLoResetTimeMs = 210;
  // Both times now differ from their defaults of 200 and 3.0, so a copy that wrote the defaults
  // again would show.
  gTessNew.TiltLimitOverrideTimeS = 4.0;
  gMastCap_MastNoGoV = 3.5;
  Run(MastLimitCapture_Screen, {[] { UiTest_Click(IDC_MC_CopyMast); },
                                [] { UiTest_Click(IDC_MC_CopyTilt); },
                                [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(n.MastLimitLoadLimitHiV, 3.5);
  EXPECT_EQ(n.MastLimitLoadLimitLoResetTimeMs, 210);
  EXPECT_EQ(n.TiltLimitOverrideTimeS, 4.0);
}

// A full round trip: the screen's copy changes the New record, programming sends it to the module,
// and the second read brings it back into the Current record, where it is compared.
TEST_F(MastCapture, CopiedValuesSurviveProgramAndRead) {
  Start("tessarin-mast-limit-complete");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << (Texts().empty() ? "" : Texts()[0]);
  // The rest makes sense only for a module that reports the mast limit feature, so the test stops
  // here if the flag is missing.
  ASSERT_EQ(gPfTess_MastLimitController, 1);
  Main_Copy(0);
  Run(MastLimitCapture_Screen, {[] { UiTest_Click(IDC_MC_CapMastNoGo); },
                                [] { UiTest_Click(IDC_MC_CapTiltGo); },
                                [] { UiTest_Type(IDC_MC_MastGo, "1.25"); },
                                [] { UiTest_Click(IDC_MC_CopyMast); },
                                [] { UiTest_Click(IDC_MC_CopyTilt); },
                                [] { UiTest_Key(UiKey_Escape); }});
  // Emptied so that the text printed on a failed programming run is not one left over from the
  // steps before.
  Msg_ResetRecorder();
  ASSERT_TRUE(Program_Module(RoadScreens{})) << (Texts().empty() ? "" : Texts()[0]);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  const double count = 5.0 / 1024;  // volts travel as 10-bit counts
  // One count, about 0.0049 V, is the most that rounding to a whole count may move a value.
  EXPECT_NEAR(static_cast<double>(gTessCur.MastLimitLoadLimitHiV), static_cast<double>(kMast), count);
  EXPECT_NEAR(static_cast<double>(gTessCur.MastLimitLoadLimitLoV), 1.25, count);
  EXPECT_NEAR(static_cast<double>(gTessCur.TiltLimitGoWeightV), static_cast<double>(kTilt), count);
  EXPECT_EQ(gTessCur.TiltLimitTurnedON, 1);
}

using TransIo = FeatureTest;

// Runs the monitor until its first pass has shown its texts, then reads
// them and closes it with "Exit".
std::vector<std::string> MonitorTexts() {
  // The steps are queued before the screen is opened, because the call does not return until the
  // window closes. That also keeps this local vector alive while the queued step fills it.
  std::vector<std::string> seen;
  UiTest_Then([&] {
    for (int id : {IDC_TIO_FwdIn, IDC_TIO_RevIn, IDC_TIO_FwdOut, IDC_TIO_RevOut, IDC_TIO_NeutralOut})
      seen.push_back(UiTest_Text(id));
    UiTest_Shot("transmission_io");
    UiTest_Click(IDC_TIO_Exit);
  });
  TessarinTransIo_Screen(0);
  // Failures inside queued steps are collected by the harness, so they have to be checked here or
  // they would go unnoticed.
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  return seen;
}

// The same sample word, 0x0380, is read in two ways. The first two rows differ in the flag alone
// and give different texts; the third row repeats the first with the ground-switched flag off,
// which leaves the neutral text blank.
TEST_F(TransIo, TheWordOfChannel9Sample10DecodesByTheEtcFlag) {
  const struct {
    const char* profile;
    int32_t etc;
    std::vector<std::string> texts;  // forward in, reverse in, forward out, reverse out, neutral
  } cases[] = {
      {"tessarin-mast-limit", 0, {"Voltage", "Ground ", "Voltage", "Voltage", "Ground "}},
      {"tessarin-mast-limit", 1, {"Ground ", "Ground ", "Ground ", "Ground ", "Voltage"}},
      {"tessarin-log-nognd", 0, {"Voltage", "Ground ", "Voltage", "Voltage", ""}},  // no Neutral Output value
  };
  // The window opens on the flags of the last identification (a READ).
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    Start(c.profile);
    // Set after the simulator starts and before the window opens, as the monitor works with the
    // flags it finds.
    gPfArdo_Gen2ETC = c.etc;  // left by a READ; the monitor's identification does not touch it
    // The string object makes this a comparison of characters; two plain char pointers would be
    // compared by address.
    gPfTess_GNDSwitched = c.profile == std::string("tessarin-log-nognd") ? 0 : 1;
    EXPECT_EQ(MonitorTexts(), c.texts);
    EXPECT_EQ(gTransIoRunning, 0);
    // A pass asks for 20 samples, enough to include sample 10, whose channel 9 word is decoded.
    EXPECT_EQ(LogSampleCount, 20);
    EXPECT_EQ(LogSamples(10, 9), 0x0380);
    EXPECT_TRUE(Msg_Recorded().empty());
    Sim_Stop();
  }
}

// Closing from inside the message pump must let the running loop end in order: the running flag is
// cleared and no pass is left half done.
TEST_F(TransIo, PassesRepeatUntilExitAndSurviveTheCloseBoxInsideThePump) {
  Start("tessarin-mast-limit");
  // Three pumps (each after one pass), then the close box from inside the loop.
  UiTest_Then([] {});
  UiTest_Then([] {});
  UiTest_Then([] { UiTest_CloseBox(); });
  // Taken after the start, so that exchanges made before the window opened are not counted.
  const int before = Sim_ExchangeCount();
  TessarinTransIo_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  EXPECT_EQ(gTransIoRunning, 0);
  EXPECT_EQ((Sim_ExchangeCount() - before) % 3, 0);  // whole passes: id, id block, start
  // Three pumps after one pass each make at least 3 * 3 = 9 exchanges.
  EXPECT_GE(Sim_ExchangeCount() - before, 9);
}

// A failed pass ends the polling but not the window, which waits for the user to close it. If
// polling went on, each further pass would fail again and add another message.
TEST_F(TransIo, AFailedPassShowsItsMessageOnceAndStopsPolling) {
  const LogFault cases[] = {
      {"tessarin-mast-limit", SimFault_StalledStream, 5,
       "Tessarin Transmission I/O Failed - Communication Stalled/Timed Out "},
      {"tessarin-mast-limit", SimFault_ShortSample, 0,
       "Tessarin Transmission I/O Failed - Communication Stalled/Timed Out "},
      {"tessarin-mast-limit", SimFault_NoConfirmation, 0, "Tessarin Transmission I/O Failed - NO Confirmation "},
      {"tessarin-mast-limit", SimFault_BadConfirmation, 0, "Tessarin Transmission I/O Failed - Bad Confirmation Data "},
      {"tessarin-mast-limit", SimFault_UnplugMidStream, 0,
       "Tessarin Transmission I/O Failed - Communication Stalled/Timed Out "},
      {"tessarin-soft-stop", SimFault_Unplugged, 0,
       "This Module/ECM Does NOT Support The Tessarin Transmission I/O Feature "},
  };
  for (const LogFault& c : cases) {
    SCOPED_TRACE(c.text);
    Start(c.profile);
    Msg_ResetRecorder();
    if (c.kind != SimFault_Unplugged) Sim_InjectFault(c.kind, 1, kSimFaultAlways, c.code);
    // The window stays open with its first texts; nothing polls any more.
    UiTest_Then([] {
      EXPECT_EQ(UiTest_Text(IDC_TIO_FwdIn), "Voltage");
      // There is no trailing space here, unlike the "Ground " written by a decoded sample, so this
      // is still the text from the opening.
      EXPECT_EQ(UiTest_Text(IDC_TIO_RevIn), "Ground");
      // The running flag belongs to the open window and not to the polling, so it stays set after
      // the failure.
      EXPECT_EQ(gTransIoRunning, 1);
    });
    // Two seconds pass with the window open, which gives a leftover poll the chance to show itself
    // as a second message.
    UiTest_Then([] { UiTest_AdvanceMs(2000); });
    UiTest_Then([] { UiTest_Click(IDC_TIO_Exit); });
    TessarinTransIo_Screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], c.text);
    if (c.kind == SimFault_StalledStream) {
      // The five samples that came before the stall are counted and the log is marked partial.
      EXPECT_EQ(gLogReceivedCount, 5);
      EXPECT_EQ(gLogPartial, 1);
    }
    Sim_Stop();
  }
}

// A silent or cut-short reply to the identification: one message, the
// link's.
TEST_F(TransIo, AnUnansweredIdentificationEndsThePassWithOneMessage) {
  const struct {
    SimFaultKind kind;
    // The exchange within a pass at which the fault begins: 1 is the identification, 2 the
    // identification block.
    int exchange;
    const char* text;  // nullptr: the link's
  } cases[] = {{SimFault_Silence, 1, nullptr},
               {SimFault_ShortReply, 1, "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: 105"},
               {SimFault_ShortReply, 2, "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: 15"}};
  for (const auto& c : cases) {
    Start("tessarin-mast-limit");
    Msg_ResetRecorder();
    Sim_InjectFault(c.kind, c.exchange, kSimFaultAlways);
    UiTest_Then([] { UiTest_Click(IDC_TIO_Exit); });
    TessarinTransIo_Screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    // The count is the main point: the link has already reported the failure, and the monitor must
    // not add a message of its own.
    ASSERT_EQ(Texts().size(), 1u) << ::testing::PrintToString(Texts());
    if (c.text) {
      EXPECT_EQ(Texts()[0], c.text);
    }
    Sim_Stop();
  }
}

// Here the link itself rejects the cut reply and reports it, so the capture stays quiet. This
// differs from the soft stop case above, where the link accepts a short block and the capture has
// to report it.
TEST_F(MastCapture, ACutShortLiveSampleChangesNothingWithOneMessage) {
  Start("tessarin-mast-limit");
  Sim_InjectFault(SimFault_ShortReply, 1, kSimFaultAlways);
  Run(MastLimitCapture_Screen, {[] { UiTest_Click(IDC_MC_CapTiltGo); }, [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gMastCap_TiltGoV, 0);
  ASSERT_EQ(Texts().size(), 1u) << ::testing::PrintToString(Texts());
  EXPECT_EQ(Texts()[0], "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: 65");
}

}  // namespace
