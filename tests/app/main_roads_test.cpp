// READ, COPY and PROGRAM driven from the main window's buttons against a
// simulated module of each family: READ fills Current and the description
// line, COPY fills New, PROGRAM writes and ends in the success box, and a
// second READ gives back what was programmed. Rejected values, a pulled
// programmer, silence and a refused write each end in a failure message.
#include "main_window_fixture.h"

#include <functional>

#include "app/main_commands.h"
#include "app/main_window_ids.h"
#include "settings/feature_flags.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

// The success box holds the window for 2000 ms after two beeps 200 ms apart;
// a fault-free exchange costs no time on the test clock.
constexpr uint64_t kSuccessMs = 2200;

struct Family {
  const char* profile;
  const char* banner;             // the description line after READ
  int tab;                        // the tab READ leaves selected
  std::function<Real()> current;  // a Current field READ fills
  std::function<Real&()> edit;    // its New twin, edited before PROGRAM
  Real newValue;
  Real tolerance;
  bool pumps = false;  // READ lets the window pump its messages once (a step runs there)
  // The field's two controls on the family's page and the text the
  // programmed value shows in them (0: the page is not built yet).
  int curId = 0, newId = 0;
  const char* programmedText = "";
};

// The text of a control on the page of a tab.
std::string PageText(int tab, int id) { return Ui_GetText(Main_Page(tab), id); }

void PrintTo(const Family& f, std::ostream* os) { *os << f.profile; }

class MainRoads : public MainWindowTest, public ::testing::WithParamInterface<Family> {
 protected:
  // Clicks a button and returns how long the command held the window.
  static uint64_t TimedClick(int id) {
    const uint64_t t0 = Sys_MonotonicMs();
    UiTest_Click(id);
    return Sys_MonotonicMs() - t0;
  }
};

TEST_P(MainRoads, ReadCopyProgramAndReadAgainFromTheButtons) {
  const Family& f = GetParam();
  Start(std::string(f.profile) + ":gen2");
  Real read = 0;
  std::string readText;
  auto inReadsPump = [&] {
    // The receiver's READ pumps the window's messages once: this step runs
    // there, in the middle of READ.
  };
  std::vector<std::function<void()>> steps;
  steps.push_back([&] {
    Msg_ResetRecorder();  // the programmer check's boxes are not READ's
    UiTest_Click(IDC_BUTTON_Read);
  });
  if (f.pumps) steps.push_back(inReadsPump);
  steps.push_back([&] {
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         EXPECT_EQ(UiTest_Text(IDC_LABEL_Banner), f.banner);
         EXPECT_EQ(gProductBanner, f.banner);
         EXPECT_EQ(gMainTabIndex, f.tab);
         EXPECT_EQ(Ui_TabSelected(gMainDlg, IDC_TAB_Main), f.tab - 1);
         EXPECT_TRUE(Ui_DialogShown(Main_Page(f.tab)));
         read = f.current();
         EXPECT_NE(read, 0) << "READ filled the Current field";
         if (f.curId != 0) {
           readText = PageText(f.tab, f.curId);
           EXPECT_FALSE(readText.empty()) << "the Current column shows what READ found";
           EXPECT_NE(readText, f.programmedText);
         }
         UiTest_Click(IDC_BUTTON_Copy);
       });
  steps.push_back([&] {
         EXPECT_EQ(f.edit(), read) << "COPY filled New";
         if (f.newId != 0) {
           EXPECT_EQ(PageText(f.tab, f.newId), readText) << "the New column shows the copy";
         }
         f.edit() = f.newValue;
         EXPECT_EQ(TimedClick(IDC_BUTTON_Program), kSuccessMs) << AllTexts();
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         UiTest_Click(IDC_BUTTON_Read);
       });
  if (f.pumps) steps.push_back(inReadsPump);
  steps.push_back([&] {
         EXPECT_NEAR(static_cast<double>(f.current()), static_cast<double>(f.newValue),
                     static_cast<double>(f.tolerance));
         if (f.curId != 0) {
           EXPECT_EQ(PageText(f.tab, f.curId), f.programmedText);
         }
         UiTest_Click(IDC_BUTTON_Exit);
       });
  Run(steps);
}

INSTANTIATE_TEST_SUITE_P(
    Families, MainRoads,
    ::testing::Values(
        Family{"tessarin-s1-complete", "Gen2 Tessarin KRV201 Wide Band Speed Sensor", 1, [] { return gTessCur.SpeedLimitHighDelayMs; },
               []() -> Real& { return gTessNew.SpeedLimitHighDelayMs; }, 250, 1, false, 0x406, 0x40D, "249.856"},
        Family{"ardo-s2-settings", "Ardo1 10-60 CanSpeed (Tach)   (5V Out)", 2, [] { return gArdoCur.Speed2ActivationDelayMs; },
               []() -> Real& { return gArdoNew.Speed2ActivationDelayMs; }, 120, 1, false, 0x84F, 0x874, "120.000"},
        Family{"shutdown-s1-complete", "Gen2 ShutDown", 3, [] { return gSdCur.LimpModeDurationS; },
               []() -> Real& { return gSdNew.LimpModeDurationS; }, 20, 0.1L},
        Family{"idle-gen15-complete", "IdleCtrl Gen1.5", 4, [] { return gIdleCur.IdleTimeMinutes; },
               []() -> Real& { return gIdleNew.IdleTimeMinutes; }, 7, 0.02L},
        Family{"speedo-gen1-complete", "Speedometer", 5, [] { return gSpeedoCur.WheelDiameterIn; },
               []() -> Real& { return gSpeedoNew.WheelDiameterIn; }, 18, 0.01L, false, 0x563, 0x564, "18.00"},
        Family{"receiver-s1-complete", "Ardo1 Receiver (IR/RF)", 6, [] { return gIrRfCur.IRHoldTimeS; },
               []() -> Real& { return gIrRfNew.IRHoldTimeS; }, 3, 0.01L, true},
        Family{"access-s1-complete", "Access Ctrl", 7, [] { return gAccCur.SeatSwitchLogoutDelaySecs; },
               []() -> Real& { return gAccNew.SeatSwitchLogoutDelaySecs; }, 12, 0.01L},
        Family{"bigquill-complete", "TeleMatics", 5, [] { return gAccCur.SeatSwitchLogoutDelaySecs; },
               []() -> Real& { return gAccNew.SeatSwitchLogoutDelaySecs; }, 12, 0.01L}),
    [](const ::testing::TestParamInfo<Family>& i) { return std::to_string(i.index); });

// ---- Failures ----

class MainRoadFaults : public MainWindowTest {
 protected:
  // READ and COPY of the profile, then the steps of the test.
  void ReadCopyThen(const std::string& profile, std::function<void()> then) {
    Start(profile + ":gen2");
    Run({[] {
           Msg_ResetRecorder();
           UiTest_Click(IDC_BUTTON_Read);
         },
         [] {
           ASSERT_TRUE(Msg_Recorded().empty()) << AllTexts();
           UiTest_Click(IDC_BUTTON_Copy);
         },
         [then] {
           Msg_ResetRecorder();
           Sim_ClearReceived();
           then();
         },
         [] { UiTest_Click(IDC_BUTTON_Exit); }});
  }
  static std::string LastText() { return Msg_Recorded().empty() ? "" : Msg_Recorded().back().text; }
  static int Writes() {
    int n = 0;
    for (const auto& f : Sim_Received())
      if (f.size() > 2 && f[2] == 0xF0) ++n;
    return n;
  }
};

// A rejected value of the module's own group: its limit message, nothing
// written, and no success box.
TEST_F(MainRoadFaults, RejectedValueShowsItsLimitAndLeavesTheModuleAsItWas) {
  ReadCopyThen("tessarin-gen1-complete", [] {
    const std::vector<uint8_t> before = Sim_Block(0x6F, 0x80, 0);
    gTessNew.SpeedLimitHighHz = 99999;
    const uint64_t t0 = Sys_MonotonicMs();
    UiTest_Click(IDC_BUTTON_Program);
    EXPECT_LT(Sys_MonotonicMs() - t0, kSuccessMs);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Invalid Speed Limit (High) [Hz]",
                                                 "Programming NOT Completed - Not Written: Shift Lock"}));
    EXPECT_EQ(Writes(), 0);
    EXPECT_EQ(Sim_Block(0x6F, 0x80, 0), before);
  });
}

// A rejected later group of a speed-control module is skipped and the next
// group is still written; the failure message names what was not written.
TEST_F(MainRoadFaults, RejectedLaterGroupIsSkippedAndTheOthersWritten) {
  ReadCopyThen("ardo-t6-complete", [] {
    const std::vector<uint8_t> shutdown = Sim_Block(0x84, 0x00, 0);
    gSdNew.EnableShutDown = 1;
    gSdNew.CoolantTempVoltDegC = 999;
    UiTest_Click(IDC_BUTTON_Program);
    ASSERT_GE(Msg_Recorded().size(), 2u);
    EXPECT_EQ(Msg_Recorded()[0].text.rfind("Invalid ", 0), 0u) << AllTexts();
    EXPECT_EQ(LastText(), "Programming NOT Completed - Not Written: Shut Down");
    EXPECT_EQ(Sim_Block(0x84, 0x00, 0), shutdown);
    bool idleWritten = false;
    for (const auto& f : Sim_Received()) idleWritten = idleWritten || (f[0] == 0x82 && f[2] == 0xF0);
    EXPECT_TRUE(idleWritten) << "the idle control after the rejected shut-down";
  });
}

// Faults of the simulator in the middle of PROGRAM: exchange 5 is the
// speed-control main block's write (1 module ID, 2 identification block,
// 3 its write, 4 the main block's read).
TEST_F(MainRoadFaults, PulledProgrammerSilenceAndRefusedWriteEndInAFailureMessage) {
  struct Case {
    const char* name;
    SimFaultKind kind;
    int count;  // exchanges it acts on: silence on all three attempts of the write
    uint8_t code;
  };
  const Case cases[] = {
      {"pulled programmer", SimFault_Unplugged, 1, 0},
      {"silence", SimFault_Silence, 3, 0},
      {"refused write", SimFault_ReplyCode, 1, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadCopyThen("ardo-s2-settings", [&] {
      Sim_InjectFault(c.kind, 5, c.count, c.code);
      const uint64_t t0 = Sys_MonotonicMs();
      UiTest_Click(IDC_BUTTON_Program);
      EXPECT_EQ(Sim_FaultsFired(), c.count);
      EXPECT_NE(Sys_MonotonicMs() - t0, kSuccessMs);
      EXPECT_EQ(LastText().rfind("Programming NOT Completed - Not Written: Speed Control", 0), 0u) << AllTexts();
      for (const auto& r : Msg_Recorded()) EXPECT_EQ(r.text.find("Successful"), std::string::npos);
      if (c.kind == SimFault_Unplugged) {  // nothing more could be sent: every block after it is named
        EXPECT_EQ(LastText(), "Programming NOT Completed - Not Written: Speed Control, Speed Control Block 1, "
                              "Speed Control Block 2, Speed Control Block 3, Speed Control Block 4, Speed Control "
                              "Block 5, Speed Control Block 6, Speed Control Block 7");
      }
    });
  }
}

}  // namespace
