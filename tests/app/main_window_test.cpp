// The main window as built: caption, tabs and pages, buttons, labels,
// menu, accelerators, screen-size submenu; the splash; a screenshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_commands.h"
#include "app/main_window.h"
#include "main_window_fixture.h"
#include "app/pages/confirm_boxes.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "platform/sys/message_box.h"
#include "platform/sys/clock.h"
#include "platform/ui/ui_test_harness.h"
#include "sim/sim.h"

namespace {

struct Command {
  int id, code;
};
std::vector<Command> gCommands;

// Records every command, then hands it to the real handler.
intptr_t RecordingCallback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Command) gCommands.push_back({ev.id, ev.code});
  return Main_Callback(dlg, ev);
}

class MainWindow : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    gCommands.clear();
  }
  int Run(UiHandler handler, std::vector<std::function<void()>> steps) {
    return MainWindowTest::Run(std::move(steps), handler);
  }
};

}  // namespace

TEST_F(MainWindow, StartUpWindowShowsItsCaptionTabsButtonsLabelsAndProgressBar) {
  Run(Main_Callback, {[] {
        UiHandle d = UiTest_ActiveDialog();
        EXPECT_EQ(d, gMainDlg);
        EXPECT_EQ(UiTest_Caption(), "Corvan Device Programmer - [Unsaved File]");
        const char* tabs[] = {"Tessarin", "Ardo1", "Shut Down", "Idle Ctrl", " TeleMatics ", "Ardo1 Receiver",
                              "Access Control"};
        ASSERT_EQ(Ui_TabCount(d, IDC_TAB_Main), 7);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(Ui_TabText(d, IDC_TAB_Main, i), tabs[i]);
        EXPECT_EQ(Ui_TabSelected(d, IDC_TAB_Main), 0);
        struct Ctl { int id; const char* text; };
        const Ctl ctls[] = {
            {IDC_BUTTON_Read, "READ"}, {IDC_BUTTON_Copy, "COPY"}, {IDC_BUTTON_Program, "PROGRAM"},
            {IDC_BUTTON_Help, "HELP"}, {IDC_BUTTON_Exit, "EXIT"}, {IDC_LABEL_Company, "Brenmoor, Inc."},
            {IDC_LABEL_Version, "Version 6.01"}, {IDC_LABEL_Banner, "Corvan Programmer"},
        };
        for (const Ctl& c : ctls) {
          EXPECT_EQ(UiTest_Text(c.id), c.text) << c.id;
          EXPECT_TRUE(UiTest_Shown(c.id)) << c.id;
        }
        // The handler hides the progress bar when the window opens.
        EXPECT_TRUE(Ui_HasControl(d, IDC_PROGRESSBAR_Main));
        EXPECT_FALSE(UiTest_Shown(IDC_PROGRESSBAR_Main));
        UiTest_Shot("main_window");
        // The programmer check found the Gen 2 programmer at 2,000,000 baud
        // without a box for the silent probe at 115,200.
        EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
        EXPECT_EQ(gCorvanHighSpeed, 1);
        UiTest_Click(IDC_BUTTON_Exit);
      }});
}

TEST_F(MainWindow, EveryTabHasItsPageVariantsAndOnlyTheSelectedPageShows) {
  const int counts[8] = {0, 1, 2, 2, 3, 2, 1, 1};
  Run(Main_Callback, {
      [&] {
        for (int tab = 1; tab <= 7; ++tab) {
          for (int v = 1; v <= kMainPageVariants; ++v)
            EXPECT_EQ(MainPageDlg[tab][v] != 0, v <= counts[tab]) << tab << "/" << v;
        }
        // With the start-up flags tab 5 opens on its telematics variant.
        EXPECT_EQ(MainPageVariant[5], 2);
        EXPECT_EQ(MainPageVariant[1], 1);
        EXPECT_EQ(gIdlePanelLayout, 1);
        EXPECT_TRUE(Ui_DialogShown(MainPageDlg[1][1]));
        EXPECT_FALSE(Ui_DialogShown(MainPageDlg[2][1]));
        UiTest_SelectTab(IDC_TAB_Main, 4);
      },
      [] {
        EXPECT_EQ(gMainTabIndex, 5);
        EXPECT_TRUE(Ui_DialogShown(MainPageDlg[5][2]));
        EXPECT_FALSE(Ui_DialogShown(MainPageDlg[5][1]));
        EXPECT_FALSE(Ui_DialogShown(MainPageDlg[1][1]));
        UiTest_CloseBox();
      },
  });
}

// READ of one module after another keeps exactly one page on screen: the
// selected tab's, in the variant the module in hand gives it, also when the
// selected tab stays and only its variant changes (idle page B, the filter
// page and the plain idle page; the telematics and the speedometer page).
// A change of the idle page's variant from the page table's own rule
// re-lays the tabs (the filter page to the T6 truck's, on tab 2).
TEST_F(MainWindow, ReadOfAnotherModuleShowsTheSelectedTabInItsNewVariant) {
  const struct {
    const char* profile;
    int selected;      // before the READ
    int tab, variant;  // shown after it
  } reads[] = {{"ardo-t6-complete", 4, 4, 3},     {"idle-s1-dpf-complete", 4, 4, 2}, {"idle-gen2-complete", 4, 4, 1},
               {"idle-s1-dpf-complete", 4, 4, 2}, {"ardo-t6-complete", 4, 2, 2},     {"bigquill-complete", 5, 5, 2},
               {"speedo-gen1-complete", 5, 5, 1}, {"bigquill-complete", 5, 5, 2}};
  std::vector<std::function<void()>> steps;
  for (const auto& r : reads) {
    steps.push_back([&r] {
      Sim_Stop();
      ASSERT_TRUE(Sim_Start(std::string(r.profile) + ":gen2")) << r.profile;
      if (gMainTabIndex != r.selected) UiTest_SelectTab(IDC_TAB_Main, r.selected - 1);
      UiTest_Click(IDC_BUTTON_Read);
    });
    steps.push_back([&r] {
      EXPECT_EQ(gMainTabIndex, r.tab) << r.profile;
      std::vector<std::pair<int, int>> shown;
      for (int t = 1; t <= kMainTabs; ++t)
        for (int v = 1; v <= kMainPageVariants; ++v)
          if (MainPageDlg[t][v] != 0 && Ui_DialogShown(MainPageDlg[t][v])) shown.emplace_back(t, v);
      EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{r.tab, r.variant}})) << r.profile;
    });
  }
  steps.push_back([] { UiTest_Click(IDC_BUTTON_Exit); });
  Run(Main_Callback, steps);
}

TEST_F(MainWindow, MenuItemsCarryTheirTextsShortcutsAndIds) {
  gLastSettingsPath = "c:\\data\\truck 12.txt";
  Run(Main_Callback, {[] {
        struct Item { int id; const char* text; };
        const Item items[] = {
            {IDM_Open, "Open\tCtrl+O"}, {IDM_OpenSpeed1File, "Open_Speed1_File\tCtrl+Shft+O"},
            {IDM_Save, "Save File\tCtrl+S"}, {IDM_SaveAs, "Save File As......."},
            {IDM_Print, "Print File\tCtrl+P"}, {IDM_Exit, "Exit\tCtrl+E"}, {IDM_LastFile, "truck 12.txt"},
            {IDM_ReflashCorvan, "Re-Flash Corvan"}, {IDM_DowngradeCorvan, "Downgrade Corvan to 5.06"},
            {IDM_ReflashEcm, "Re-Flash ECM"}, {IDM_AppsCalculator, "APPS Calculator"},
            {IDM_Sensors, "Sensors"}, {IDM_AuxInput, "Aux Input"}, {IDM_TractionControl, "Traction Control"},
            {IDM_Etc, "Electronic Throttle Control"}, {IDM_ThrottleRamp, "Throttle Ramp"},
            {IDM_DataLogging, "Data Logging"}, {IDM_Faults, "Faults"}, {IDM_HelpScreen, "Corvan Help Screen"},
            {IDM_PinoutDiagrams, "ECM Pinout Diagrams"}, {IDM_QuickStartGuides, "Quick Start Guides"},
            {IDM_VehicleMgmt, "Vehicle Mgmt"}, {IDM_VersionInfo, "Version Info"},
            {0xF0, " < 680 dpi / Size 1"}, {0xF7, " > 1015 dpi / Size 8"},
        };
        for (const Item& i : items) EXPECT_EQ(Ui_MenuText(gMainMenu, i.id), i.text) << i.id;
        ASSERT_NE(gScreenSizeMenu, 0);
        EXPECT_EQ(Ui_MenuItemCount(gScreenSizeMenu), 8);
        for (int n = 1; n <= 8; ++n) {
          EXPECT_EQ(Ui_MenuIsChecked(gScreenSizeMenu, 0xEF + n), n == 3) << n;
          EXPECT_TRUE(Ui_MenuIsEnabled(gScreenSizeMenu, 0xEF + n)) << n;
        }
        UiTest_Menu(IDM_Exit);
      }});
}

TEST_F(MainWindow, EmptyLastFileGivesAnEmptyItemThatKeepsItsId) {
  Run(Main_Callback, {[] {
        EXPECT_EQ(Ui_MenuText(gMainMenu, IDM_LastFile), "");
        UiTest_Menu(IDM_Exit);
      }});
}

TEST_F(MainWindow, AcceleratorsSendTheirCommandsWithTheAcceleratorCode) {
  Run(RecordingCallback, {
      [] {
        gWOTApps1V = 0;  // no speed-control data: the command ends at its message
        UiTest_Key('O', UiAccel_Control | UiAccel_Shift);
      },
      [] {
        UiTest_QueueFileCancel();  // the open dialog
        UiTest_Key('O', UiAccel_Control);
      },
      [] {
        UiTest_QueueFileCancel();  // the save dialog of a file never saved
        UiTest_Key('S', UiAccel_Control);
      },
      [] {
        UiTest_QueueFileCancel();  // the print dialog
        UiTest_Key('P', UiAccel_Control);
      },
      [] { UiTest_Key('E', UiAccel_Control); },
  });
  ASSERT_EQ(gCommands.size(), 5u);
  const int want[] = {0xE8, 0xC9, 0xCA, 0xCC, 0xCD};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(gCommands[i].id, want[i]);
    EXPECT_EQ(gCommands[i].code, UiCode_Accel);
  }
}

TEST_F(MainWindow, LargeSizeOnASmallDesktopIsCappedAndTheSizesAboveAreGreyed) {
  struct Case { int32_t size, sizeMax, built; int firstGrey; int tabPoints; };
  const Case cases[] = {
      {8, 5, 6, 7, 10},  // Arial 11: row of 10 or 11
      {8, 1, 2, 3, 9},   // class 1: sizes 3 to 8 greyed
      {5, 8, 5, 9, 9},   // class 8: nothing greyed
  };
  for (const Case& c : cases) {
    AppState_Reset();
    gScreenSize = c.size;
    gScreenSizeMax = c.sizeMax;
    Run(Main_Callback, {[&] {
          EXPECT_EQ(gScreenSize, c.built);
          for (int n = 1; n <= 8; ++n) {
            EXPECT_EQ(Ui_MenuIsEnabled(gScreenSizeMenu, 0xEF + n), n < c.firstGrey) << c.size << " " << n;
            EXPECT_EQ(Ui_MenuIsChecked(gScreenSizeMenu, 0xEF + n), n == c.built);
          }
          UiTest_Menu(IDM_Exit);
        }});
  }
  // Size 6 (the first case's size after the cap) uses the row of 11.
  EXPECT_EQ(gFont9Points, 20);
}

TEST_F(MainWindow, ChoosingAScreenSizeAsksForARebuild) {
  Run(Main_Callback, {[] { UiTest_Menu(0xF4); }});
  EXPECT_EQ(gScreenSize, 5);
  EXPECT_EQ(gRebuildMainWindow, 1);
}

TEST_F(MainWindow, SplashClosesItselfAfterTwoAndAHalfSeconds) {
  const uint64_t start = Sys_MonotonicMs();
  Splash_Screen(0);
  EXPECT_EQ(Sys_MonotonicMs() - start, 2500u);
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(UiTest_ActiveDialog(), 0);
}

// The splash's wait hook, as the splash calls it: the call, the test clock
// then, and whether the splash was still on the screen.
struct SplashHookCall {
  bool waitBegins;
  uint64_t atMs;
  bool splashShown;
};
std::vector<SplashHookCall> gSplashHookCalls;

TEST_F(MainWindow, SplashCallsItsWaitHookAroundTheWaitWhileItIsShown) {
  gSplashHookCalls.clear();
  Splash_SetWaitHook([](bool waitBegins) {
    const UiHandle shown = UiTest_ActiveDialog();
    gSplashHookCalls.push_back({waitBegins, Sys_MonotonicMs(), shown != 0 && Ui_DialogShown(shown)});
  });
  const uint64_t start = Sys_MonotonicMs();
  Splash_Screen(0);
  Splash_SetWaitHook(nullptr);
  ASSERT_EQ(gSplashHookCalls.size(), 2u);
  EXPECT_TRUE(gSplashHookCalls[0].waitBegins);
  EXPECT_FALSE(gSplashHookCalls[1].waitBegins);
  EXPECT_EQ(gSplashHookCalls[0].atMs - start, 0u);
  EXPECT_EQ(gSplashHookCalls[1].atMs - start, 2500u);
  EXPECT_TRUE(gSplashHookCalls[0].splashShown);
  EXPECT_TRUE(gSplashHookCalls[1].splashShown);
  EXPECT_EQ(Sys_MonotonicMs() - start, 2500u);
  EXPECT_EQ(UiTest_ActiveDialog(), 0);
  // Without a hook the splash only waits (the test above).
  gSplashHookCalls.clear();
  Splash_Screen(0);
  EXPECT_TRUE(gSplashHookCalls.empty());
}

TEST_F(MainWindow, TelematicsTabStartsOnTheSpeedometerPageWithoutTheFlag) {
  gPfTelem_Gen2ExtendedDataStructureNo = 0;
  Run(Main_Callback, {[] {
        EXPECT_EQ(MainPageVariant[5], 1);
        UiTest_SelectTab(IDC_TAB_Main, 4);
        EXPECT_TRUE(Ui_DialogShown(MainPageDlg[5][1]));
        EXPECT_FALSE(Ui_DialogShown(MainPageDlg[5][2]));
        UiTest_Click(IDC_BUTTON_Exit);
      }});
}

TEST_F(MainWindow, ScreenSizeChoiceRebuildsTheWindowWithTheNewSizeAndKeepsTheState) {
  gSettingsFilePath = "/home/tech/truck 12.txt";
  UiHandle first = 0;
  UiTest_Then([&] {
    first = UiTest_ActiveDialog();
    EXPECT_TRUE(Ui_MenuIsChecked(gScreenSizeMenu, 0xF2));
    UiTest_Menu(0xF6);
  });
  UiTest_Then([&] {
    EXPECT_NE(UiTest_ActiveDialog(), first);
    EXPECT_EQ(gMainDlg, UiTest_ActiveDialog());
    EXPECT_EQ(UiTest_Caption(), "Corvan Device Programmer - [/home/tech/truck 12.txt]");
    EXPECT_TRUE(Ui_MenuIsChecked(gScreenSizeMenu, 0xF6));
    EXPECT_FALSE(Ui_MenuIsChecked(gScreenSizeMenu, 0xF2));
    EXPECT_EQ(gFont9Points, 22);  // Arial 12: the row of 12
    UiTest_Click(IDC_BUTTON_Exit);
  });
  StartUp_MainWindowLoop();
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  EXPECT_EQ(gScreenSize, 7);
  EXPECT_EQ(gRebuildMainWindow, 0);
  EXPECT_EQ(UiTest_ActiveDialog(), 0);
}

// The first wait of the programmer check (the default programmer's silence
// at 115,200 baud) moves the test clock: what was on the screen by then.
struct AtFirstWait {
  bool seen = false, painted = false;
  int exchanges = 0;
};
AtFirstWait gAtFirstWait;
void NoteFirstWait(uint64_t) {
  if (gAtFirstWait.seen) return;
  gAtFirstWait = {true, Ui_DialogPainted(gMainDlg), Sim_ExchangeCount()};
}

// The window is shown and painted before its programmer check, which
// then runs and writes the version label.
TEST_F(MainWindow, WindowIsPaintedBeforeItsProgrammerCheckStarts) {
  gAtFirstWait = AtFirstWait{};
  Sys_TestClock_SetListener(NoteFirstWait);
  Run(Main_Callback, {[] {
        EXPECT_EQ(UiTest_Text(IDC_LABEL_Version), "Version 6.01");
        UiTest_Click(IDC_BUTTON_Exit);
      }});
  Sys_TestClock_SetListener(nullptr);
  ASSERT_TRUE(gAtFirstWait.seen);
  EXPECT_TRUE(gAtFirstWait.painted);
  EXPECT_LE(gAtFirstWait.exchanges, 1) << "the check's first request";
}

// After a screen-size change the rebuilt window shows the settings the old
// one showed, Current and New, on the tab that was selected.
TEST_F(MainWindow, ScreenSizeRebuildShowsTheSettingsAgainOnTheSameTab) {
  struct Case {
    const char* profile;
    int tab, variant, curId, newId;
  };
  const Case cases[] = {
      {"ardo-s2-settings:gen2", 2, 2, 0x84F, 0x874},  // forward and reverse speeds: variant 2
      {"speedo-gen1-complete:gen2", 5, 1, 0x563, 0x564},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    Start(c.profile);
    std::string cur, nw;
    UiTest_Then([&] {
      UiTest_Click(IDC_BUTTON_Read);
      UiTest_Click(IDC_BUTTON_Copy);
      ASSERT_EQ(gMainTabIndex, c.tab);
      cur = Ui_GetText(Main_Page(c.tab), c.curId);
      nw = Ui_GetText(Main_Page(c.tab), c.newId);
      EXPECT_FALSE(cur.empty());
      EXPECT_EQ(nw, cur);
      UiTest_Menu(0xF5);  // size 6
    });
    UiTest_Then([&] {
      EXPECT_EQ(gMainTabIndex, c.tab);
      EXPECT_EQ(Ui_TabSelected(gMainDlg, IDC_TAB_Main), c.tab - 1);
      EXPECT_EQ(MainPageVariant[c.tab], c.variant);
      EXPECT_TRUE(Ui_DialogShown(Main_Page(c.tab)));
      EXPECT_FALSE(Ui_DialogShown(MainPageDlg[1][1]));
      EXPECT_EQ(Ui_GetText(Main_Page(c.tab), c.curId), cur);
      EXPECT_EQ(Ui_GetText(Main_Page(c.tab), c.newId), nw);
      UiTest_Click(IDC_BUTTON_Exit);
    });
    StartUp_MainWindowLoop();
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
}

// Before anything was read, opened or copied, a rebuilt window is the
// first window again: empty pages, tab 1.
TEST_F(MainWindow, ScreenSizeRebuildBeforeAnyReadKeepsThePagesEmpty) {
  UiTest_Then([] { UiTest_Menu(0xF5); });
  UiTest_Then([] {
    EXPECT_EQ(gMainTabIndex, 1);
    EXPECT_TRUE(Ui_DialogShown(MainPageDlg[1][1]));
    EXPECT_EQ(Ui_GetText(Main_Page(2), 0x84F), "");
    UiTest_Click(IDC_BUTTON_Exit);
  });
  StartUp_MainWindowLoop();
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
}

TEST_F(MainWindow, VersionLabelFormatsTheProgrammerFirmwareVersion) {
  struct Case { uint8_t major, minor; const char* text; };
  const Case cases[] = {{0, 0, "Version 0.00"}, {6, 2, "Version 6.02"}, {12, 34, "Version 12.34"}};
  for (const Case& c : cases) {
    gProgFwVersion = c.major;
    gProgFwVersionMinor = c.minor;
    EXPECT_EQ(MainWindow_VersionText(), c.text);
  }
}

TEST_F(MainWindow, SelfClosingBoxesOverTheMainWindowGiveItBackTheKeyboard) {
  Run(Main_Callback, {[] {
        uint64_t start = Sys_MonotonicMs();
        EXPECT_EQ(Show_Programming_Successful(gMainDlg), 0);
        EXPECT_EQ(Sys_MonotonicMs() - start, 2000u);
        EXPECT_EQ(UiTest_ActiveDialog(), gMainDlg);
        start = Sys_MonotonicMs();
        UiTest_Then([] { UiTest_AdvanceMs(1000); });
        EXPECT_EQ(Show_Load_Changes_Complete(gMainDlg), 0);
        EXPECT_EQ(Sys_MonotonicMs() - start, 1000u);
        EXPECT_EQ(UiTest_ActiveDialog(), gMainDlg);
        UiTest_Click(IDC_BUTTON_Exit);
      }});
}
