// The main window's handler: the programmer check and its firmware update,
// tab changes past absent product groups, Esc and the close box, the F1 key,
// the Data Logging menu entry, the progress bar's timer.
#include "main_window_fixture.h"

#include "app/main_commands.h"
#include "app/main_window_ids.h"
#include "app/programmer_check.h"
#include "link/reflash_stream.h"
#include "screens/datalog/datalog_dialog.h"
#include "settings/feature_flags.h"

namespace {

class MainCallback : public MainWindowTest {
 protected:
  // The frames the simulator received with the given command.
  static int Received(uint8_t cmd) {
    int n = 0;
    for (const auto& f : Sim_Received())
      if (f.size() > 2 && f[2] == cmd) ++n;
    return n;
  }
};

struct CheckCase {
  const char* profile;
  const char* label;
  int highSpeed;
  bool boxes;  // boxes of the link (no programmer)
};

class ProgrammerCheck : public MainCallback, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ProgrammerCheck, LabelTellsTheProgrammerAndItsVersion) {
  const CheckCase& c = GetParam();
  Start(c.profile);
  Run({[&] {
    EXPECT_EQ(UiTest_Text(IDC_LABEL_Version), c.label);
    EXPECT_EQ(gCorvanHighSpeed, c.highSpeed);
    EXPECT_EQ(Msg_Recorded().empty(), !c.boxes) << AllTexts();
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

INSTANTIATE_TEST_SUITE_P(
    Programmers, ProgrammerCheck,
    ::testing::Values(CheckCase{"ardo-gen2:gen2", "Version 6.01", 1, false},
                      CheckCase{"ardo-gen2:gen2-115k", "Version 6.01", 0, false},
                      CheckCase{"ardo-gen2:gen2-6001", "WHQL - Version 6.01.12", 1, false},
                      CheckCase{"ardo-gen2:g3", "WHQL - Version 6.01.12", 0, false},
                      CheckCase{"ardo-gen2:none", "No Corvan", 0, true}),
    [](const ::testing::TestParamInfo<CheckCase>& i) { return std::to_string(i.index); });

// A programmer at another version is updated only from a firmware file whose
// seal and integrity pass: until the check exists every file is refused,
// nothing is streamed and the programmer keeps working at its version.
TEST_F(MainCallback, ProgrammerAtAnotherVersionIsNotUpdatedFromAnUncheckedFile) {
  struct Case {
    const char* profile;
    uint8_t major, minor, build;
    const char* label;
    uint8_t startCmd;  // the update start the programmer would get
  };
  const Case cases[] = {
      {"ardo-gen2:gen2", 5, 6, 0, "Version 5.06", 0x33},
      {"ardo-gen2:g3", 6, 1, 9, "WHQL - Version 6.01.12", 0x33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    Start(c.profile);
    Sim_SetFirmwareVersion(c.major, c.minor, c.build);
    // Loaded firmware lines of both files (more than the 4 lines needed).
    gReflashLines.assign(6, "S00600004844521B");
    gReflashLineCount = 5;
    gProgFwLines.assign(10, "S00600004844521B");
    gProgFwLineCount = 9;
    Run({[&] {
      EXPECT_EQ(Texts(), std::vector<std::string>{"The Corvan programmer was not updated: firmware files cannot "
                                                  "be checked yet"});
      EXPECT_EQ(Received(c.startCmd), 0);
      EXPECT_FALSE(Sim_InReflash());
      EXPECT_EQ(UiTest_Text(IDC_LABEL_Version), c.label);
      UiTest_Click(IDC_BUTTON_Exit);
    }});
  }
}

TEST_F(MainCallback, MissingFirmwareFileStopsTheUpdateWithItsMessage) {
  Sim_SetFirmwareVersion(5, 6, 0);
  Run({[] {
    EXPECT_EQ(Texts(), std::vector<std::string>{"A file that is needed to update the Corvan programmer is missing. "
                                                "Un-install and then re-install Corvan at the recommended location."});
    EXPECT_FALSE(Sim_InReflash());
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

// Choosing a tab whose product is absent moves on to the next present tab,
// and the tab strip shows the tab whose page is shown.
TEST_F(MainCallback, TabChangePassesOverTabsWhoseProductIsAbsent) {
  struct Case {
    const char* name;
    int32_t products;
    int idleDisabled;
    int chosen;  // tab 1 to 7
    int shown;
  };
  const Case cases[] = {
      {"present", 0x04, 0, 2, 2},
      {"next to the right", 0x22, 0, 3, 5},
      {"wraps after tab 7", 0x02, 0, 6, 1},
      {"none present", 0x00, 0, 4, 1},
      {"idle control disabled passes to tab 5", 0x30, 1, 4, 5},
      {"telematics shows tab 5", 0x100, 0, 5, 5},
      {"the search does not stop at tab 5 for telematics", 0x104, 0, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run({[&] {
           gProducts = c.products;
           gPfIdle_IdleCtrlIsDisabled = c.idleDisabled;
           gPfArdo_T6Truck = 0;  // a T6 truck's idle page stays (its variant 3)
           gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 0;
           gPfIdle_IdleCtrlHasIdleUp1 = gPfIdle_IdleCtrlHasIdleUp2 = gPfIdle_IdleCtrlHasIdleUp3 = 0;
           UiTest_SelectTab(IDC_TAB_Main, c.chosen - 1);
         },
         [&] {
           EXPECT_EQ(gMainTabIndex, c.shown);
           EXPECT_EQ(Ui_TabSelected(gMainDlg, IDC_TAB_Main), c.shown - 1);
           EXPECT_TRUE(Ui_DialogShown(Main_Page(c.shown)));
           for (int t = 1; t <= 7; ++t)
             if (t != c.shown) {
               EXPECT_FALSE(Ui_DialogShown(Main_Page(t))) << t;
             }
           EXPECT_EQ(Ui_TabText(gMainDlg, IDC_TAB_Main, 4), "  TeleMatics");
           UiTest_Click(IDC_BUTTON_Exit);
         }});
    StartUp_SetStartValues();
  }
}

TEST_F(MainCallback, TabToolTipsByTab) {
  EXPECT_EQ(Main_TabTipText(1), "Transmission Shift Control");
  EXPECT_EQ(Main_TabTipText(5), "TeleMatics - WiFi");
  EXPECT_EQ(Main_TabTipText(7), "RF Card Based Access Control and Impact Detection");
  EXPECT_EQ(Main_TabTipText(0), "");
  EXPECT_EQ(Main_TabTipText(8), "");
}

// Esc does nothing in the main window; the close box and EXIT close it.
TEST_F(MainCallback, EscDoesNothingTheCloseBoxCloses) {
  UiHandle dlg = 0;
  Run({[&] {
         dlg = UiTest_ActiveDialog();
         UiTest_Key(UiKey_Escape);
       },
       [&] {
         EXPECT_TRUE(Ui_DialogAlive(dlg));
         EXPECT_EQ(UiTest_ActiveDialog(), dlg);
         UiTest_Key(UiKey_F1);  // vehicle management comes later: nothing
       },
       [&] {
         EXPECT_EQ(UiTest_ActiveDialog(), dlg);
         UiTest_CloseBox();
       }});
  EXPECT_FALSE(Ui_DialogAlive(dlg));
  EXPECT_EQ(gRebuildMainWindow, 0);
}

// "Data Logging" of the menu opens the data-logging dialog over the main
// window; its Exit comes back to the main window.
TEST_F(MainCallback, DataLoggingMenuOpensTheDataLoggingDialog) {
  UiHandle main = 0;
  Run({[&] {
         main = UiTest_ActiveDialog();
         UiTest_Menu(IDM_DataLogging);
       },
       [&] {
         EXPECT_NE(UiTest_ActiveDialog(), main);
         EXPECT_EQ(UiTest_Caption(), "Data Logging");
         UiTest_Click(IDC_DL_Exit);
       },
       [&] {
         EXPECT_EQ(UiTest_ActiveDialog(), main);
         UiTest_Click(IDC_BUTTON_Exit);
       }});
  EXPECT_FALSE(Ui_DialogAlive(main));
}

TEST_F(MainCallback, TimerThreeFiftyHidesTheProgressBarAndEveryCommandToo) {
  Run({[] {
    const RoadScreens& s = Main_RoadScreens();
    s.ProgressBegin(30);
    EXPECT_TRUE(UiTest_Shown(IDC_PROGRESSBAR_Main));
    s.ProgressEnd(30);
    EXPECT_EQ(Ui_ProgressPos(gMainDlg, IDC_PROGRESSBAR_Main), 30);
    UiTest_AdvanceMs(1999);
    EXPECT_TRUE(UiTest_Shown(IDC_PROGRESSBAR_Main));
    UiTest_AdvanceMs(1);
    EXPECT_FALSE(UiTest_Shown(IDC_PROGRESSBAR_Main));
    // Any command hides it as well.
    s.ProgressBegin(30);
    UiTest_Click(IDC_BUTTON_Help);
    EXPECT_FALSE(UiTest_Shown(IDC_PROGRESSBAR_Main));
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

}  // namespace
