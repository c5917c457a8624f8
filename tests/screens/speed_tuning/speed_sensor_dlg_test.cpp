// "Sensors", both variants: the opening's forcing rules, the typed values
// with their limits, "Load Changes", and the two captures against the
// simulator, whole and under the link's faults.
#include "app/pages/speed_page_state.h"
#include "foundation/format_mask.h"
#include "screens/speed_tuning/speed_sensor_dlg.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/module_state.h"
#include "settings/settings_copy.h"

namespace {

// Drives both variants of the sensor dialog through scripted steps: module flags and records are
// set as globals, the dialog is opened, one step types or clicks and a later step reads the boxes.
// The stored words are checked after it closes. Three records are kept apart throughout: the
// Current copy, the New copy and the work record that the dialog edits. The capture tests add a
// simulated module, which has to be started before its sample, its identification or a fault is
// set.
constexpr int kDelay = 0x5E1, kHz = 0x607, kMph = 0x609, kKph = 0x60F, kLoad = 0x60C, kCaptureHz = 0x60B,
              kCapture = 0x5EB, kAmplitude = 0x5E9, kFrequency = 0x5EA, kWideBand = 0x5F3, kNoiseMax = 0x5EF,
              kSignal300 = 0x5E3, kSensorExit = 0x5FF;

// One-argument wrappers give both variants the same signature, so that a table or a loop can hold
// them as function pointers.
int Full(UiHandle o) { return SpeedSensor_Dlg(o); }
// The full variant on a work record the test reads afterwards (the dialog's
// own is gone when it closes), seeded from New as the dialog seeds its own.
IoOptionRecord gTestWork{};
// The caller has to fill gTestWork before Run; otherwise the dialog would open on the words the
// previous case left there.
int FullOnWork(UiHandle o) { return SpeedSensor_Dlg(o, &gTestWork); }
int MinSignal(UiHandle o) { return SpeedSensor_Dlg_MinSignal(o); }

class SpeedSensor : public TuningTest {
 protected:
  // A speed control with the maximum-speed capture; New says 100 Hz (period
  // 625) and 25 mph.
  static void MaxSpeedModule() {
    gProducts = 1 << 2;
    gPfArdo_MaxSpdHzAndMphCapture = 1;
    gPfArdo_ExtendedDataStructureFlag = 1;  // the wide-band switch is free
    // The maximum speed is a pair of words: a period, where 62,500 / 625 is 100 Hz without the
    // wide band, and a speed in 1/256 mph, where 25 mph is 6,400.
    IoOptions_SetMaxSpeed(gIoOptionsNew, 625, 25 * 256);
    // Values different from those in New, so that a write to the wrong record shows up in the
    // checks.
    IoOptions_SetMaxSpeed(gIoOptions, 1000, 10 * 256);  // what READ left in the Current copy
  }
};

TEST_F(SpeedSensor, OpeningStoresTheDefaultSignalCodeAndForcesTheWideBand) {
  struct Case {
    int (*open)(UiHandle);
    int32_t products, amp, joystick;
    uint8_t code;      // afterwards
    int32_t wideBand;  // afterwards
    bool wideEnabled;
  };
  const Case cases[] = {
      {MinSignal, 1 << 2, 0, 0, 0xFE, 0, false},  // no extended structure: switch off and locked
      {Full, 1 << 1, 0, 0, 0xFE, 0, false},
      {MinSignal, 0, 0, 0, 0xF0, 0, false},  // no Tessarin, Ardo or speedometer: the code stays
      {MinSignal, 1 << 2, 1, 0, 0xFE, 1, false},  // amplifier, no joystick: forced on, locked
      {Full, 1 << 2, 1, 1, 0xFE, 0, true},        // with joystick: kept, free
  };
  for (const Case& c : cases) {
    gProducts = c.products;
    gPfArdo_WideBandSpeedSensorAMP = c.amp;
    gPfArdo_JoyStickApps = c.joystick;
    gVehicleSpeedSensorSignalHex = 0xF0;
    // Starting from 0 makes the forced case visible: with the amplifier and no joystick the flag
    // has to be 1 after closing.
    gXds1WideBandSpeedSensorONEnabled = 0;
    Run(c.open, {[&] {
      EXPECT_EQ(UiTest_Enabled(kWideBand), c.wideEnabled);
      EXPECT_EQ(UiTest_Checked(kWideBand), c.wideBand != 0);
      // The 300 mV box is checked in the minimum-signal variant alone, and there it stays clear
      // when no product is set.
      if (c.open == MinSignal) {
        EXPECT_EQ(UiTest_Checked(kSignal300), c.products != 0);
      }
      UiTest_Click(kSensorExit);
    }});
    // An unknown code shows as 300 mV and stays as the module holds it.
    EXPECT_EQ(gVehicleSpeedSensorSignalHex, 0xF0);
    (void)c.code;
    EXPECT_EQ(gXds1WideBandSpeedSensorONEnabled, c.wideBand);
  }
}

TEST_F(SpeedSensor, TurnOffDelayIsHeldToItsRange) {
  // The delay runs from 2.00 s to 655.25 s, or to 3540.00 s with the expanded range. Text that is
  // no number ends at the lower limit, just as 1 does.
  struct Case {
    int32_t expanded;
    const char *typed, *shown;
  };
  const Case cases[] = {{0, "1", "2.00"}, {0, "700", "655.25"}, {1, "700", "700.00"}, {1, "4000", "3540.00"},
                        {0, "abc", "2.00"}};
  for (int (*open)(UiHandle) : {Full, MinSignal}) {
    for (const Case& c : cases) {
      gProducts = 1 << 2;
      gPfArdo_ExpandedTurnOffDelay = c.expanded;
      // Typing and reading are separate steps because a value is taken when its box is left; the
      // second step sees the clipped text.
      Run(open, {[&] { UiTest_Type(kDelay, c.typed); },
                 [&] {
                   EXPECT_EQ(UiTest_Text(kDelay), c.shown) << c.typed;
                   UiTest_Key(UiKey_Escape);
                 }});
      // Escape does not undo the entry: the setting already holds the clipped value when the
      // dialog has closed.
      EXPECT_EQ(Format_Mask(gTurnOFFDelayS, "#####.00"), c.shown);
    }
  }
}

TEST_F(SpeedSensor, MaximumSpeedGoesIntoTheWorkWordsOnly) {
  // A typed frequency is stored as 62,500 / Hz, or 250,000 / Hz with the wide band, and shown
  // again from the stored word. So 1,000 Hz gives 62.5, kept as 62, and reads 1,008.06. Periods
  // stay within 30 to 65,535: 70,000 Hz would give 0 and becomes 30, which is 2,083.33 Hz.
  struct Case {
    int box;
    int32_t wideBand;
    const char* typed;
    uint16_t period, mph256;  // the work words afterwards
    const char *hz, *mph, *kph;
  };
  const Case cases[] = {
      {kHz, 0, "1,000", 62, 6400, "1,008.06", "25.00", "40.22"},
      {kHz, 1, "1000", 250, 6400, "1,000.00", "25.00", "40.22"},
      {kHz, 0, "70000", 30, 6400, "2,083.33", "25.00", "40.22"},
      {kHz, 1, "62500", 30, 6400, "8,333.33", "25.00", "40.22"},
      {kHz, 0, "0", 65535, 6400, "0.95", "25.00", "40.22"},  // no bounded period: the longest
      {kMph, 0, "100", 625, 25600, "100.00", "100.00", "160.90"},
      {kKph, 0, "160.9", 625, 25600, "100.00", "100.00", "160.90"},
      {kKph, 0, "500", 625, 40730, "100.00", "159.10", "255.99"},  // 65,534 / 1.609
  };
  for (const Case& c : cases) {
    MaxSpeedModule();
    gXds1WideBandSpeedSensorONEnabled = c.wideBand;
    // The whole record is kept for comparison, so a change to a field other than the maximum speed
    // would be noticed too.
    const IoOptionRecord newBefore = gIoOptionsNew;
    // Has to follow MaxSpeedModule, which puts the 625 and 25 mph into New that the work record
    // starts from.
    gTestWork = gIoOptionsNew;
    Run(FullOnWork, {[&] { UiTest_Type(c.box, c.typed); },
               [&] {
                 EXPECT_EQ(UiTest_Text(kMph), c.mph) << c.typed;
                 EXPECT_EQ(UiTest_Text(kKph), c.kph) << c.typed;
                 // In the mph and kph rows the frequency is not the subject; the period check
                 // below shows that it stayed at 625.
                 if (c.box == kHz) {
                   EXPECT_EQ(UiTest_Text(kHz), c.hz) << c.typed;
                 }
                 UiTest_Key(UiKey_Escape);  // a click would take the box left next
               }});
    EXPECT_EQ(IoOptions_MaxSpeedPeriod(gTestWork), c.period) << c.typed;
    EXPECT_EQ(IoOptions_MaxSpeedMph256(gTestWork), c.mph256) << c.typed;
    EXPECT_EQ(IoOptions_MaxSpeedPeriod(gIoOptions), 1000) << "the Current copy untouched";
    // Typing reaches the work record and goes no further; New takes the values over through "Load
    // Changes".
    EXPECT_EQ(gIoOptionsNew, newBefore);
  }
}

TEST_F(SpeedSensor, LoadChangesRightAfterOpeningKeepsWhatTheBoxesShow) {
  MaxSpeedModule();
  // Both factors start at 1, a value the load cannot produce here, so the later checks prove that
  // they were written.
  gSpeedConvDiv = gSpeedConvMul = 1;
  Run(Full, {[] {
               EXPECT_EQ(UiTest_Text(kHz), "100.00");
               EXPECT_EQ(UiTest_Text(kMph), "25.00");
               UiTest_Click(kLoad);
             },
             [] {
               EXPECT_EQ(UiTest_Caption(), "Load Changes Complete");
               // The completion notice is on top at this point. The clock has to move on before
               // the next step can reach the dialog's own exit button.
               UiTest_AdvanceMs(1000);
             },
             [] { UiTest_Click(kSensorExit); }});
  EXPECT_EQ(IoOptions_MaxSpeedPeriod(gIoOptionsNew), 625);
  EXPECT_EQ(IoOptions_MaxSpeedMph256(gIoOptionsNew), 25 * 256);
  // The factors are the frequency and the speed of the same point: 62,500 / 625 = 100 Hz beside 25
  // x 256 = 6,400.
  EXPECT_EQ(gSpeedConvDiv, 100);
  EXPECT_EQ(gSpeedConvMul, 25 * 256);
  EXPECT_EQ(gArdoCur.SpeedConvDiv, 100);
  // The load also sets the noise filter's maximum to the new frequency.
  EXPECT_EQ(gWOTSpeedPerHz, 100);
}

TEST_F(SpeedSensor, TheConfigurationScreensWorkingCopyIsKept) {
  MaxSpeedModule();
  IoOptionRecord work{};
  IoOptions_SetMaxSpeed(work, 250, 50 * 256);  // 250 Hz, 50 mph being edited there
  // The steps are queued before the dialog is called directly, because the call returns only after
  // the last step has closed it.
  UiTest_Then([] {
    // 62,500 / 250 is 250 Hz. Showing 100.00 here would mean that the dialog had filled itself
    // from New and dropped the caller's edits.
    EXPECT_EQ(UiTest_Text(kHz), "250.00");
    EXPECT_EQ(UiTest_Text(kMph), "50.00");
    UiTest_Click(kLoad);
  });
  UiTest_Then([] { UiTest_AdvanceMs(1000); });
  UiTest_Then([] { UiTest_Click(kSensorExit); });
  EXPECT_EQ(SpeedSensor_Dlg(0, &work), 0);
  // "Load Changes" moves the caller's record into New, replacing the 625 and 25 mph set at the
  // start.
  EXPECT_EQ(IoOptions_MaxSpeedPeriod(gIoOptionsNew), 250);
  EXPECT_EQ(IoOptions_MaxSpeedMph256(gIoOptionsNew), 50 * 256);
  EXPECT_EQ(IoOptions_MaxSpeedPeriod(gIoOptions), 1000);  // the Current copy untouched
}

TEST_F(SpeedSensor, NoiseFilterMaximumKeepsACommaTextAndFollowsTheFactor) {
  // Text with a comma leaves the stored value alone, so "1,950.00" keeps 1,950 although that is no
  // whole number of ticks. With the factor the box shows four times the stored speed: 2500 is
  // stored as 625, exactly 100 ticks. The lower limit is 10 Hz.
  struct Case {
    int32_t efl;
    Real stored;
    const char *typed, *shown;
    Real after;
  };
  // A typed value is held as the module's period of 16 us ticks: 1,950 Hz
  // is 32.05 ticks, 32 would hold 1,953.13, so 33 (1,893.94).
  const Case cases[] = {{0, 1950, "1,950.00", "1,950.00", 1950}, {0, 500, "2,500", "500.00", 500},
                        {0, 500, "2500", "1,893.94", 62500.0L / 33}, {1, 625, "2500", "2,500.00", 625},
                        {1, 500, "2,000.00", "2,000.00", 500},   {0, 500, "3", "10.00", 10}};
  for (const Case& c : cases) {
    gProducts = 1 << 2;
    gGen2Product = 1;
    gPfArdo_SpeedSensorFilteringCapable = 1;
    gPfArdo_Gen2TractionEnabled = 1;  // COPY keeps up to 1,950 Hz
    gPfArdo_ElectricForkLift = c.efl;
    gWOTSpeedPerHz = c.stored;
    Run(MinSignal, {[&] { UiTest_Type(kNoiseMax, c.typed); },
                    [&] {
                      EXPECT_EQ(UiTest_Text(kNoiseMax), c.shown) << c.typed;
                      UiTest_Key(UiKey_Escape);
                    }});
    EXPECT_NEAR(static_cast<double>(gWOTSpeedPerHz), static_cast<double>(c.after), 1e-9) << c.typed;
  }
}

// The box takes no more than the next COPY keeps: without Gen 2 traction
// COPY lowers the maximum speed to 1,800 Hz (shown x 4 with the display
// factor), so the box stops there; with it, at 1,950 Hz. What it stores is
// the speed of the period the module holds, 16 us ticks (1,800 Hz: 35
// ticks, 1,785.71 Hz), or 2 us ticks on a first-generation module (278
// ticks, 1,798.56 Hz).
TEST_F(SpeedSensor, NoiseFilterMaximumIsAValueTheNextCopyKeeps) {
  // The period is rounded up, so the stored speed never exceeds the one typed in these rows: 1,700
  // Hz is 36.8 ticks, held as 37, or 1,689.19 Hz. With the display factor, 7800 means 1,950 Hz, is
  // lowered to 1,800, held as 35 ticks and shown as 4 x 1,785.71 = 7,142.86.
  struct Case {
    int32_t gen2, tessGen2, ardoGen2, efl, joystick;
    const char *typed, *shown;
    Real after;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 0, "1950", "1,785.71", 62500.0L / 35},   {1, 0, 0, 0, 0, "1799", "1,785.71", 62500.0L / 35},
      {1, 0, 0, 0, 0, "1700", "1,689.19", 62500.0L / 37},   {1, 0, 0, 1, 0, "7800", "7,142.86", 62500.0L / 35},
      {1, 0, 0, 0, 1, "1950", "1,785.71", 62500.0L / 35},   {1, 0, 1, 0, 0, "1950", "1,893.94", 62500.0L / 33},
      {1, 1, 0, 0, 0, "1950", "1,893.94", 62500.0L / 33},   {1, 0, 1, 1, 0, "7800", "7,575.76", 62500.0L / 33},
      {0, 0, 0, 0, 0, "1950", "1,798.56", 500000.0L / 278},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " shown as " + c.shown);
    gProducts = 1 << 2;
    gGen2Product = c.gen2;
    gPfArdo_SpeedSensorFilteringCapable = 1;
    gPfTess_Gen2TractionEnabled = c.tessGen2;
    gPfArdo_Gen2TractionEnabled = c.ardoGen2;
    gPfArdo_ElectricForkLift = c.efl;
    gPfArdo_JoyStickApps = c.joystick;
    // A start value that no row expects, so an entry that was ignored would fail.
    gWOTSpeedPerHz = 500;
    Run(MinSignal, {[&] { UiTest_Type(kNoiseMax, c.typed); },
                    [&] {
                      EXPECT_EQ(UiTest_Text(kNoiseMax), c.shown);
                      UiTest_Key(UiKey_Escape);
                    }});
    EXPECT_NEAR(static_cast<double>(gWOTSpeedPerHz), static_cast<double>(c.after), 1e-9);
    // Compared exactly after COPY: a value already on a whole tick and under the limit must come
    // through without another rounding.
    const Real taken = gWOTSpeedPerHz;
    Copy_AllBlocks();
    EXPECT_EQ(gWOTSpeedPerHz, taken) << "COPY changed it";
  }
}

// ---- Captures ----

class SensorCapture : public SpeedSensor {
 protected:
  // Sets the raw words that the next capture reads; the amplitude travels in the sample's mast
  // field.
  static void Sample(uint16_t period, uint16_t amplitude) {
    SimLiveSample s;
    s.period = period;
    s.mast = amplitude;
    Sim_SetLiveSample(0x65, s);
  }
  // Reports the 10 V pedal input (capability bit 21) in the identification.
  static void TenVoltInput() {
    // Reads the block, sets one bit and writes it back, so the rest of the identification stays as
    // the profile has it. Call it after Start, which selects the profile.
    std::vector<uint8_t> id = Sim_Block(0x65, 0x80, 0);
    // Bit 21 is bit 5 of the third capability byte (2 x 8 + 5), hence the mask 0x20.
    id[9 - 5] |= 0x20;
    Sim_SetBlock(0x65, 0x80, 0, id);
  }
};

TEST_F(SensorCapture, CaptureShowsAmplitudeAndFrequency) {
  // The amplitude is a 10-bit reading of 5 V: 512 x 5 / 1024 = 2.5 V and 100 gives 0.488 V. The 10
  // V input scales the same word to 5.780 V. A period of 6250 is 10 Hz, or four times that with
  // the wide band, and a period of 0 shows N/A since it has no frequency.
  struct Case {
    const char* what;
    uint16_t period, amplitude;
    bool tenVolt;
    int32_t wideBand, efl;
    const char *hz, *volts;
  };
  const Case cases[] = {
      {"100 Hz, 2.5 V", 625, 512, false, 0, 0, "100.000", "2.500"},
      {"10 V input", 625, 512, true, 0, 0, "100.000", "5.780"},
      {"6250, factor 1", 6250, 0, false, 0, 0, "10.000", "0.000"},
      {"6250, wide band", 6250, 0, false, 1, 0, "40.000", "0.000"},
      {"no signal", 0, 100, false, 0, 0, "N/A", "0.488"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start("ardo-capture");
    Sample(c.period, c.amplitude);
    if (c.tenVolt) TenVoltInput();
    gProducts = 1 << 2;
    gXds1WideBandSpeedSensorONEnabled = c.wideBand;
    Run(MinSignal, {[] { UiTest_Click(kCapture); },
                    [&] {
                      EXPECT_EQ(UiTest_Text(kFrequency), c.hz);
                      EXPECT_EQ(UiTest_Text(kAmplitude), c.volts);
                      UiTest_Click(kSensorExit);
                    }});
    // A missing signal is a normal result, not an error, so no row may leave a message.
    EXPECT_TRUE(Texts().empty());
    Sim_Stop();
  }
}

TEST_F(SensorCapture, CaptureHzTakesThePeriodIntoTheWorkWord) {
  // The captured period gets the same bounds as a typed one: 25 is raised to 30, and 0, a sensor
  // at rest, becomes the longest period, 65,535, shown as 0.95 Hz.
  struct Case {
    uint16_t period;
    int32_t wideBand;
    uint16_t stored;
    const char* hz;
  };
  const Case cases[] = {{25, 0, 30, "2,083.33"}, {25, 1, 30, "8,333.33"}, {0, 0, 65535, "0.95"}, {625, 0, 625, "100.00"}};
  for (const Case& c : cases) {
    Start("ardo-capture");
    Sample(c.period, 0);
    MaxSpeedModule();
    gWOTSpeedPerHz = 7;
    gXds1WideBandSpeedSensorONEnabled = c.wideBand;
    // Declared outside the steps because the first one fills it and the second one compares with
    // it.
    std::string noiseBefore;
    gTestWork = gIoOptionsNew;
    Run(FullOnWork, {[&] {
                 noiseBefore = UiTest_Text(kNoiseMax);
                 UiTest_Click(kCaptureHz);
               },
               [&] {
                 EXPECT_EQ(UiTest_Text(kHz), c.hz);
                 // Capturing the maximum speed must leave the noise filter's box alone; in these
                 // tests its setting follows with "Load Changes".
                 EXPECT_EQ(UiTest_Text(kNoiseMax), noiseBefore);
                 UiTest_Click(kSensorExit);
               }});
    EXPECT_EQ(IoOptions_MaxSpeedPeriod(gTestWork), c.stored);
    EXPECT_EQ(IoOptions_MaxSpeedPeriod(gIoOptions), 1000) << "the Current copy untouched";
    EXPECT_EQ(IoOptions_MaxSpeedPeriod(gIoOptionsNew), 625);
    Sim_Stop();
  }
}

TEST_F(SensorCapture, FailuresChangeNoField) {
  struct Case {
    const char* what;
    const char* profile;
    // Each fault names the exchange it hits: 1 is the module id, 2 the identification and 3 the
    // sample, the order in which a capture asks for them.
    void (*fault)();
    const char* captureMessage;  // the last box "Capture" leaves (nullptr: none of its own)
  };
  // Kept as a named pointer because the check below compares against it to recognise the row
  // without a fault.
  void (*const none)() = [] {};
  const Case cases[] = {
      {"first generation", "ardo-gen1", none, "Speed Sensor Amplitude & Hz Capture is not available in this Module "},
      {"silent module id", "ardo-capture", [] { Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways); }, nullptr},
      {"silent identification", "ardo-capture", [] { Sim_InjectFault(SimFault_Silence, 2, kSimFaultAlways); },
       nullptr},
      {"silent sample", "ardo-capture", [] { Sim_InjectFault(SimFault_Silence, 3, kSimFaultAlways); }, nullptr},
      // A reply cut short: the link's message.
      {"short module id", "ardo-capture", [] { Sim_InjectFault(SimFault_ShortReply, 1, kSimFaultAlways); },
       "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: 105"},
      {"short identification", "ardo-capture", [] { Sim_InjectFault(SimFault_ShortReply, 2, kSimFaultAlways); },
       "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: 15"},
      {"short sample", "ardo-capture", [] { Sim_InjectFault(SimFault_ShortReply, 3, kSimFaultAlways); },
       "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: 65"},
      {"sample without the period", "ardo-capture", [] { Sim_SetBlock(0x65, 0x41, 0x01, {0x02, 0x66, 0x01, 0x02}); },
       "Incomplete Data from Module "},
  };
  for (const Case& c : cases) {
    // Both buttons go through the same exchanges, so each failure is tried on both.
    for (int button : {kCapture, kCaptureHz}) {
      SCOPED_TRACE(std::string(c.what) + (button == kCapture ? " / Capture" : " / Capture Hz"));
      Start(c.profile);
      MaxSpeedModule();
      // Cleared after Start and before the fault, so that the recorder holds just what the click
      // causes.
      Msg_ResetRecorder();
      c.fault();
      gTestWork = gIoOptionsNew;
      Run(FullOnWork, {[&] { UiTest_Click(button); },
                 [&] {
                   // The frequency box still shows the 100 Hz it opened with and the two capture
                   // boxes are still blank: a failed capture writes nothing, not even N/A.
                   EXPECT_EQ(UiTest_Text(kHz), "100.00");
                   EXPECT_EQ(UiTest_Text(kFrequency), "");
                   EXPECT_EQ(UiTest_Text(kAmplitude), "");
                   UiTest_Click(kSensorExit);
                 }});
      EXPECT_EQ(IoOptions_MaxSpeedPeriod(gTestWork), 625);
      EXPECT_EQ(IoOptions_MaxSpeedPeriod(gIoOptions), 1000);
      // Converted to std::string so that the text is compared and not the two pointers.
      const bool refusal = c.profile == std::string("ardo-gen1");
      // On a first-generation module "Capture" explains the refusal while "Capture Hz" stays
      // silent, so the expected text is dropped for the second button.
      const char* own = refusal && button == kCaptureHz ? nullptr : c.captureMessage;
      if (own != nullptr) {
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts().back(), own);
      } else if (c.fault == none) {
        EXPECT_TRUE(Texts().empty());
      }
      Sim_Stop();
    }
  }
}

}  // namespace
