// "Vehicle Speed Threshold": typed speeds as periods, the output list with
// and without the output driver, the working copy shown again on reopening,
// and the two captures against the simulator, whole and under its faults.
#include "screens/speed_config/io_logic_lists.h"
#include "screens/speed_config/option_dialog_fixture.h"
#include "screens/speed_config/speed_threshold.h"
#include "settings/module_state.h"

namespace {

constexpr int kThrEcmCan = 0x1721, kThrEnable = 0x1722, kThrMaxHz = 0x1724, kThrMaxMph = 0x1726;
constexpr int kThrHz = 0x1728, kThrOffHz = 0x172A, kThrList = 0x172D;
// The two capture buttons fill different boxes: kThrCaptureMax the one at kThrMaxHz (word 2 of the
// record), kThrCaptureSpd the one at kThrHz (word 6).
constexpr int kThrCaptureMax = 0x172E, kThrCaptureSpd = 0x172F, kThrExit = 0x1730;

// Words lie in the record low byte first, at a byte offset: 625 (0x0271) at offset 2 is 0x71 in
// byte 2 and 0x02 in byte 3.
uint16_t OptWord(const ByteBlock<20>& r, size_t off) { return static_cast<uint16_t>(r[off] | (r[off + 1] << 8)); }
void SetOptWord(ByteBlock<20>& r, size_t off, uint16_t v) {
  r[off] = static_cast<uint8_t>(v & 0xFF);
  r[off + 1] = static_cast<uint8_t>(v >> 8);
}

// Runs the threshold dialog on a known record. Seed is kept apart from SetUp because the capture
// test needs the same record again for each of its runs.
class SpeedThresholdDialog : public OptionDialogTest {
 protected:
  void SetUp() override {
    OptionDialogTest::SetUp();
    Seed();
  }
  // Fills the working copy (gIoOptions) and the committed copy (gIoOptionsNew) alike, so a later
  // difference between them comes from the dialog. Frequencies are stored as periods, 62500 / Hz,
  // so a larger word is a slower speed; mph is stored in 256ths. The flag bytes 0 and 1 stay zero:
  // ECM CAN and the threshold are both off.
  static void Seed() {
    IoLogicBlock = IoLogicRec{};
    gIoOptions = gIoOptionsNew = {};
    for (ByteBlock<20>* r : {&gIoOptions, &gIoOptionsNew}) {
      SetOptWord(*r, 2, 625);        // 100 Hz
      SetOptWord(*r, 4, 20 * 256);   // 20 mph
      SetOptWord(*r, 6, 1250);       // 50 Hz
      SetOptWord(*r, 8, 2500);       // 25 Hz
    }
  }
  // The selected output as a 1-based number, matching the values of SpeedThresholdOutput. It reads
  // the active dialog, so it must be called from within a step.
  static int Shown() { return Ui_ListSelected(Ui_ActiveDialog(), kThrList) + 1; }
};

// Typed text is turned into a stored word, and the box then shows what that word stands for, not
// what was typed. Periods are held to 30..65535 and mph words to 0..65535.
TEST_F(SpeedThresholdDialog, TypedSpeedsBecomeLimitedPeriods) {
  struct Case {
    // Wide band multiplies the frequency of a period by four: 65535 reads .95 without it and 3.81
    // with it, and the shortest period, 30, reads 2,083.33 or 8,333.33.
    int32_t wideBand;
    int box;
    const char* typed;
    const char* shown;
    size_t word;
    uint16_t stored;
  };
  // Zero, negative and unreadable frequencies all end at the longest period. For mph, 256 x 256 =
  // 65536 is one too many, so 65535 is stored, which still rounds to 256.00 on screen. A thousands
  // comma is accepted.
  const Case cases[] = {
      {0, kThrMaxHz, "0", ".95", 2, 65535},          {1, kThrMaxHz, "-4", "3.81", 2, 65535},
      {0, kThrHz, "3000", "2,083.33", 6, 30},        {1, kThrHz, "9000", "8,333.33", 6, 30},
      {0, kThrOffHz, "1,200", "1,201.92", 8, 52},    // 62500 / 1200 = 52.08
      {0, kThrOffHz, "abc", ".95", 8, 65535},        {0, kThrMaxMph, "256", "256.00", 4, 65535},
      {0, kThrMaxMph, "1,234.5", "256.00", 4, 65535}, {0, kThrMaxMph, "-3", "0.00", 4, 0},
      {0, kThrMaxMph, "12.3", "12.30", 4, 3149},     // 3148.8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.wideBand ? " wide band" : ""));
    gXds1WideBandSpeedSensorONEnabled = c.wideBand;
    // The text is checked in a step of its own, after the typed value has been taken; Exit then
    // closes the dialog, as RunOver needs.
    RunOver(SpeedThreshold_Screen, {[&c] { UiTest_Type(c.box, c.typed); },
                                    [&c] {
                                      EXPECT_EQ(UiTest_Text(c.box), c.shown);
                                      UiTest_Click(kThrExit);
                                    }});
    EXPECT_EQ(OptWord(gIoOptions, c.word), c.stored);
  }
  EXPECT_EQ(OptWord(gIoOptionsNew, 2), 625);  // only Load Changes commits
}

// Opening repairs periods outside 30..65535 in the working copy itself: 0 becomes 65535 and 12
// becomes 30. The edit to 250 Hz survives Escape, so closing that way does not discard it.
TEST_F(SpeedThresholdDialog, ReopeningShowsAndNormalisesTheWorkingCopy) {
  SetOptWord(gIoOptions, 6, 0);   // no threshold period yet
  SetOptWord(gIoOptions, 8, 12);  // below the shortest period
  gIoOptions[0] = 0x01;           // ECM CAN on
  gIoOptions[1] = 0x01;           // threshold enabled (bit 8)
  RunOver(SpeedThreshold_Screen, {[] {
            EXPECT_EQ(UiTest_Text(kThrMaxHz), "100.00");
            EXPECT_EQ(UiTest_Text(kThrMaxMph), "20.00");
            EXPECT_EQ(UiTest_Text(kThrHz), ".95");
            EXPECT_EQ(UiTest_Text(kThrOffHz), "2,083.33");
            EXPECT_TRUE(UiTest_Checked(kThrEcmCan) && UiTest_Checked(kThrEnable));
            // Both boxes show their stored flags but are greyed here, so the flags can be seen and
            // not changed.
            EXPECT_FALSE(UiTest_Enabled(kThrEcmCan) || UiTest_Enabled(kThrEnable));
            UiTest_Type(kThrMaxHz, "250");
          },
          [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(OptWord(gIoOptions, 6), 65535);
  EXPECT_EQ(OptWord(gIoOptions, 8), 30);
  EXPECT_EQ(OptWord(gIoOptionsNew, 6), 1250);  // the committed copy waits for Load Changes
  RunOver(SpeedThreshold_Screen, {[] {
            EXPECT_EQ(UiTest_Text(kThrMaxHz), "250.00");  // the edit, not the committed 100 Hz
            UiTest_Key(UiKey_Escape);
          }});
}

// With the driver, a stored output out of range is replaced by 1 on opening, and a refused choice
// puts the previous entry back. Without it, the list is greyed and shows entry 1 while the stored
// 3 is left as it was.
TEST_F(SpeedThresholdDialog, TheOutputListNeedsTheDriverAndOffersOnlyFreeOutputs) {
  struct Case {
    const char* what;
    int32_t driver, idleSwitch;
    uint8_t stored;
    int choose;  // 1-based entry chosen, 0 none
    int shownAtOpen, shownAfter;
    uint8_t storedAfter;
    bool enabled;
  };
  const Case cases[] = {
      {"no driver", 0, 0, 3, 0, 1, 1, 3, false},
      {"a stored 0 opens as 1", 1, 0, 0, 0, 1, 1, 1, true},
      {"a stored 9 opens as 1", 1, 0, 9, 0, 1, 1, 1, true},
      {"pin 5 chosen", 1, 0, 1, 4, 1, 4, 4, true},
      {"pin 4 is the idle switch's: back to the last choice", 1, 1, 2, 3, 2, 2, 2, true},
      {"ECM CAN without ECM CAN on", 1, 0, 5, 6, 5, 5, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gPfArdo_VehicleSpeedThresholdHzOutDrv = c.driver;
    gArdo_EtcAcceleratorPedalIdleSwitchEnabled = c.idleSwitch;
    IoLogicBlock.SpeedThresholdOutput() = c.stored;
    std::vector<std::function<void()>> steps;
    steps.push_back([&c] {
      EXPECT_EQ(Shown(), c.shownAtOpen);
      EXPECT_EQ(UiTest_Enabled(kThrList), c.enabled);
      // The table counts entries from 1, the combo from 0. A row with 0 chooses nothing, so the
      // next step checks that the opening state held.
      if (c.choose) UiTest_ChooseCombo(kThrList, c.choose - 1);
    });
    steps.push_back([&c] {
      EXPECT_EQ(Shown(), c.shownAfter);
      EXPECT_EQ(UiTest_Enabled(kThrMaxHz), true);  // the speeds work without the driver
      UiTest_Key(UiKey_Escape);
    });
    RunOver(SpeedThreshold_Screen, steps);
    EXPECT_EQ(IoLogicBlock.SpeedThresholdOutput(), c.storedAfter);
  }
}

// Each row runs once per capture button. An accepted sample replaces the word, limited like a
// typed speed: 2500 Hz would be 25 and is stored as 30. A failed capture leaves both word and box
// alone.
TEST_F(SpeedThresholdDialog, CaptureTakesThePeriodOfAnAcceptedLiveSample) {
  // A callable that does nothing, so the loop can call fault for every row without a test.
  void (*const none)() = [] {};
  struct Case {
    const char* what;
    const char* profile;
    void (*fault)();
    uint16_t period;       // afterwards in the captured word
    const char* shown;
    const char* message;   // nullptr: none of the dialog's own
    bool sampleAsked;
  };
  const char* kNoReply = "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: 65";  // the link's
  // Faults placed at 1 and 2 end the capture before the sample is requested; those at 3 strike the
  // sample, so its request is still seen.
  const Case cases[] = {
      {"100 Hz", "ardo-capture", none, 625, "100.00", nullptr, true},
      {"2500 Hz: the shortest period", "ardo-capture-2500hz", none, 30, "2,083.33", nullptr, true},
      {"no speed signal", "ardo-capture-still", none, 65535, ".95", nullptr, true},
      {"first generation: silently", "ardo-gen1", none, 1000, "62.50", nullptr, false},
      {"silent module id", "ardo-capture", [] { Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways); }, 1000,
       "62.50", nullptr, false},
      {"silent identification", "ardo-capture", [] { Sim_InjectFault(SimFault_Silence, 2, kSimFaultAlways); },
       1000, "62.50", nullptr, false},
      {"silent sample", "ardo-capture", [] { Sim_InjectFault(SimFault_Silence, 3, kSimFaultAlways); }, 1000,
       "62.50", nullptr, true},
      {"short sample", "ardo-capture", [] { Sim_InjectFault(SimFault_ShortReply, 3, kSimFaultAlways); }, 1000,
       "62.50", kNoReply, true},
      {"refused sample", "ardo-capture",
       [] { Sim_InjectFault(SimFault_ReplyCode, 3, kSimFaultAlways, 0x82); }, 1000, "62.50", nullptr, true},
      {"sample without the period", "ardo-capture", [] { Sim_SetBlock(0x65, 0x41, 0x01, {0x02, 0x66, 0x01}); },
       1000, "62.50", "Speed Threshold Capture Failed - Incomplete Data from Module ", true},
  };
  for (int button : {kThrCaptureMax, kThrCaptureSpd}) {
    const int box = button == kThrCaptureMax ? kThrMaxHz : kThrHz;
    const size_t word = button == kThrCaptureMax ? 2 : 6;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (button == kThrCaptureMax ? " (max)" : " (threshold)"));
      Start(c.profile);
      // Seeding again after Start drops the previous run's captured period and gives this run the
      // fixture's record.
      Seed();
      // 1000 (62.50 Hz) differs from both seeded periods and from every captured one, so finding
      // it afterwards proves nothing was written. It is also within 30..65535, so opening does not
      // alter it.
      SetOptWord(gIoOptions, word, 1000);
      Msg_ResetRecorder();
      c.fault();
      RunOver(SpeedThreshold_Screen, {[button] { UiTest_Click(button); },
                                      [&c, box] {
                                        EXPECT_EQ(UiTest_Text(box), c.shown);
                                        UiTest_Key(UiKey_Escape);
                                      }});
      EXPECT_EQ(OptWord(gIoOptions, word), c.period);
      EXPECT_EQ(OptWord(gIoOptions, 8), 2500);  // the off threshold is never captured
      bool own = false;
      for (const std::string& t : Texts()) own = own || t.rfind("Speed Threshold Capture", 0) == 0;
      // Rows without a message only rule out the dialog's own texts, known by their prefix;
      // messages from elsewhere are allowed.
      if (c.message)
        EXPECT_EQ(Texts().back(), c.message);
      else
        EXPECT_FALSE(own) << Texts().back();
      bool asked = false;
      // Looks for the sample request among the frames the simulator received; the size test comes
      // first so that the bytes read below exist.
      for (const auto& f : Sim_Received())
        if (f.size() >= 5 && f[2] == 0x41) {
          asked = true;
          EXPECT_EQ(f[0], gEcmTargetId);
          EXPECT_EQ(f[3], 0x01);
        }
      EXPECT_EQ(asked, c.sampleAsked);
      Sim_Stop();
    }
  }
}

}  // namespace
