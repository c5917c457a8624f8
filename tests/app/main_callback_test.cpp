// The main window's handler: the programmer check and its firmware update
// from sealed programmer files, tab changes past absent product groups, Esc
// and the close box, the F1 key, the Data Logging menu entry, the progress
// bar's timer.
#include "main_window_fixture.h"
#include "support/fw_fixture.h"

#include "app/main_commands.h"
#include "app/main_window_ids.h"
#include "app/pages/speed_page.h"
#include "app/programmer_check.h"
#include "link/reflash_stream.h"
#include "screens/datalog/datalog_dialog.h"
#include "security/reflash_files.h"
#include "screens/speed_tuning/etc_faults.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "settings/telematics_settings.h"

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

// The automatic update when the window opens, with sealed programmer files
// made for the tests in a data folder of the test's own.
class ProgrammerUpdate : public MainCallback, public FwFiles {
 protected:
  void SetUp() override {
    MainCallback::SetUp();
    Begin();
  }
  void TearDown() override {
    End();
    MainCallback::TearDown();
  }
  // A programmer of the profile at the version given, with the programmer
  // files loaded as start-up loads them.
  void Programmer(const char* profile, uint8_t major, uint8_t minor, uint8_t build) {
    Start(profile);
    ReflashFiles_SetSearchLists();
    Sim_SetFirmwareVersion(major, minor, build);
    ReflashFiles_LoadProgrammerFiles();
    Msg_ResetRecorder();
  }
  // Seals both programmer files (at version 6.01.12) into the data folders;
  // returns the path of the one the profile uses.
  std::string PutProgrammerFiles(bool g3) {
    const std::string gen2 = PutSealed("", "CorvanCode_6xx_Encr.txt", gen2_);
    const std::string g3Path = PutSealed("\\CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", g3_);
    return g3 ? g3Path : gen2;
  }
  // The programmer holds exactly the data of the file.
  void ExpectHolds(bool g3) {
    const SimFirmware fw = Sim_ProgrammerFirmware();
    const PlainFirmware& p = g3 ? g3_ : gen2_;
    EXPECT_TRUE(fw.valid);
    ASSERT_EQ(fw.blocks.size(), p.data.size());
    for (size_t i = 0; i < p.data.size(); ++i) {
      // A Gen 2 record arrives with the stream's checksum byte after it.
      const auto end = g3 ? fw.blocks[i].end() : fw.blocks[i].end() - 1;
      EXPECT_EQ(std::string(fw.blocks[i].begin(), end), p.data[i]) << "block " << i + 1;
    }
  }
  using MainCallback::Texts;
  PlainFirmware gen2_ = Fw_PlainGen2File(10, 6, 1);
  PlainFirmware g3_ = Fw_PlainBlockFile(6, {6, 1, 12});
};

struct UpdateCase {
  const char* profile;
  bool g3;
  uint8_t major, minor, build;
  const char* label;  // after the update
};
const UpdateCase kUpdateCases[] = {
    {"ardo-gen2:gen2-115k", false, 5, 6, 0, "Version 6.01"},
    {"ardo-gen2:g3", true, 6, 1, 9, "WHQL - Version 6.01.12"},
};

// A programmer whose version differs gets the firmware of a good sealed
// file, and the label then shows the program's version.
TEST_F(ProgrammerUpdate, ProgrammerAtAnotherVersionIsUpdatedFromAGoodSealedFile) {
  for (const UpdateCase& c : kUpdateCases) {
    SCOPED_TRACE(c.profile);
    PutProgrammerFiles(c.g3);
    Programmer(c.profile, c.major, c.minor, c.build);
    Run({[&] {
      EXPECT_EQ(Texts(), (std::vector<std::string>{"Corvan FirmWare is about to update...",
                                                   "SUCCESSFUL Corvan FirmWare update"}));
      EXPECT_EQ(UiTest_Text(IDC_LABEL_Version), c.label);
      EXPECT_EQ(gProgFwUpdated, c.g3 ? 1 : 0);
      if (!c.g3) {
        EXPECT_EQ(gCorvanHighSpeed, 1);  // the updated Gen 2 runs fast
      }
      UiTest_Click(IDC_BUTTON_Exit);
    }});
    ExpectHolds(c.g3);
  }
}

// A file whose seal fails (one character changed) streams nothing: the
// programmer is never asked to start, keeps its firmware and the user is
// told the file is corrupted.
TEST_F(ProgrammerUpdate, BadSealStreamsNothingAndSaysSo) {
  const char* const refused[] = {
      "A file that is needed to update the Corvan programmer is missing or Corrupted. Un-install and then "
      "re-install Corvan at the recommended location.",
      " A file that is needed to update the CorvanG3 programmer is missing or Corrupted. Un-install and then "
      "re-install Corvan at the recommended location."};
  for (const UpdateCase& c : kUpdateCases) {
    SCOPED_TRACE(c.profile);
    const std::string path = PutProgrammerFiles(c.g3);
    std::vector<std::string> lines = ReadLines(path);
    lines[2][7] = lines[2][7] == 'A' ? 'B' : 'A';
    WriteLines(path, lines);
    Programmer(c.profile, c.major, c.minor, c.build);
    Sim_ClearReceived();
    Run({[&] {
      ASSERT_FALSE(Texts().empty());
      EXPECT_EQ(Texts().back(), refused[c.g3 ? 1 : 0]) << AllTexts();
      EXPECT_EQ(Received(0x33), 0);
      EXPECT_NE(UiTest_Text(IDC_LABEL_Version), "No Sync");
      UiTest_Click(IDC_BUTTON_Exit);
    }});
    EXPECT_TRUE(Sim_ProgrammerFirmware().valid);
    EXPECT_EQ(Sim_ProgrammerFirmware().version[1], c.minor);
  }
}

// A programmer pulled out in the middle of the stream ends the update with
// the failure message and "No Sync"; it is left where the reset and manual
// re-flash start from (a G3 waits in its loader), never "SUCCESSFUL".
TEST_F(ProgrammerUpdate, PulledCableMidStreamFailsCleanly) {
  for (const UpdateCase& c : kUpdateCases) {
    SCOPED_TRACE(c.profile);
    PutProgrammerFiles(c.g3);
    Programmer(c.profile, c.major, c.minor, c.build);
    Sim_InjectFault(SimFault_Unplugged, 2 + 3, kSimFaultAlways);  // the query, the start, then the third line
    Run({[&] {
      const std::vector<std::string> t = Texts();
      ASSERT_FALSE(t.empty());
      EXPECT_EQ(t.back().rfind("Corvan Failed to Update. Please reset the Corvan programmer", 0), 0u) << AllTexts();
      for (const std::string& text : t) EXPECT_EQ(text.find("SUCCESSFUL"), std::string::npos) << text;
      EXPECT_EQ(UiTest_Text(IDC_LABEL_Version), "No Sync");
      EXPECT_EQ(gProgFwUpdated, 0);
      UiTest_Click(IDC_BUTTON_Exit);
    }});
    EXPECT_FALSE(Sim_ProgrammerFirmware().valid);
    Sim_ClearFaults();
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
         UiTest_Key(UiKey_F1);  // the vehicle management screen, which Esc closes
       },
       [&] {
         EXPECT_EQ(UiTest_Caption(), "Manage - Vehicle ID, VIN, Vehicle Group, Settings Version");
         UiTest_Key(UiKey_Escape);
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

// "Throttle Ramp" opens the 6-speed transition ramps on a module with them,
// else the single one.
TEST_F(MainCallback, ThrottleRampMenuOpensTheSixSpeedOrTheSingleDialog) {
  for (int32_t six : {1, 0}) {
    SCOPED_TRACE(six);
    Run({[=] {
           gPfArdo_6SpeedThrottleRamp = six;
           UiTest_Menu(IDM_ThrottleRamp);
         },
         [=] {
           EXPECT_EQ(UiTest_Caption(), six ? "Ardo1 - Speed Limit Transition Throttle Ramp (6 Speed)"
                                           : "Ardo1 - Speed Limit Transition Throttle Ramp");
           UiTest_Click(0x5F1);
         },
         [] { UiTest_Click(IDC_BUTTON_Exit); }});
  }
}

// "Electronic Throttle Control" opens the Gen 2 diagnostics for the module
// families that use them (the APPS switches preset from the fault word of a
// first extended structure, the fault flag and the page's box set from the
// switches afterwards), the Gen 2 dialog alone on a Gen 1.5 idle control and
// the first-generation dialog otherwise.
TEST_F(MainCallback, EtcMenuOpensTheDiagnosticsOfTheModuleAndSetsTheFaultFlag) {
  struct Case {
    const char* name;
    int32_t* flag;
    int32_t value;
    const char* screen;
    void (*action)();
    int32_t faultFlag;  // -1: left as it was
  };
  constexpr const char* kGen2 = "Gen2 Electronic Throttle Control Diagnostics and Stepper Motor Calibration";
  constexpr const char* kGen1 = "Electronic Throttle Control Diagnostics and Initial Calibration";
  static const Case cases[] = {
      {"Gen 2 ETC", &gPfArdo_Gen2ETC, 1, kGen2, [] { gEtcFault_Can = 1; }, 1},
      {"Gen 2 ETC, a first-generation flag", &gPfArdo_Gen2ETC, 1, kGen2, [] { gEtcFault_Motor = 1; }, 0},
      {"first structure: the APPS preset, the switches left as the dialog found them: no flag update",
       &gPfArdo_ExtendedDataStructureFlag, 1, kGen2, [] { gEtcFault_Apps1 = gTelemNew.Apps1FaultON; }, -1},
      {"first structure: a switch changed in the dialog", &gPfArdo_ExtendedDataStructureFlag, 1, kGen2,
       [] { gEtcFault_Can = 1; }, 1},
      {"second structure without Gen 2 ETC: the telematics switches", &gPfArdo_ExtendedDataStructureFlag, 2, kGen2,
       [] { gTelemNew.ImpactZFaultON = 1; }, 1},
      {"electric de-clutch", &gPfTess_ElectricDeClutch, 1, kGen2, [] {}, 0},
      {"Gen 1.5 idle control: no flag update", &gPfIdle_IdleCtrlGen15Flag, 1, kGen2, [] { gEtcFault_Can = 1; }, -1},
      {"first generation: no flag update", nullptr, 0, kGen1, [] { gEtcFault_Encoder = 1; }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gProductFeatureFlags = ProductFeatureFlags{};
    if (c.flag) *c.flag = c.value;
    gEtcFaultFlags = {};
    gTelemNew = TelematicsSettings{};
    gArdo_Faults = 0x0002;  // APPS1
    gArdoNew.FaultFlag = 7;
    Run({[&] { UiTest_Menu(IDM_Etc); },
         [&] {
           EXPECT_EQ(UiTest_Caption(), c.screen);
           gEtcFaultFlags = {};  // the user leaves only the action's fault set
           c.action();
           UiTest_Key(UiKey_Escape);
         },
         [&] {
           EXPECT_EQ(gArdoNew.FaultFlag, c.faultFlag < 0 ? 7 : c.faultFlag);
           if (c.faultFlag >= 0) {
             EXPECT_EQ(Ui_GetCheck(Main_Page(2), IDC_ARDO_FaultNew), c.faultFlag == 1);
           }
           UiTest_Click(IDC_BUTTON_Exit);
         }});
    // Only the first structure takes the APPS switches from the fault word.
    EXPECT_EQ(gTelemNew.Apps1FaultON, c.flag == &gPfArdo_ExtendedDataStructureFlag && c.value == 1 ? 1 : 0);
  }
}

// "Faults" opens the faults dialog; afterwards, once the user has changed a
// switch, the count of the telematics switches (a second structure) or of
// the Gen 2 flags sets the fault flag and its box on the speed-control page.
TEST_F(MainCallback, FaultsMenuOpensTheFaultsDialogAndSetsTheFaultFlag) {
  for (const bool tick : {true, false}) {
    SCOPED_TRACE(tick);
    gProductFeatureFlags = ProductFeatureFlags{};
    gPfArdo_ExtendedDataStructureFlag = 2;
    gEtcFaultFlags = {};
    gTelemNew = TelematicsSettings{};
    gArdoNew.FaultFlag = 7;
    Run({[] { UiTest_Menu(IDM_Faults); },
         [&] {
           EXPECT_EQ(UiTest_Caption(), "Faults");
           if (tick) UiTest_Click(1527);  // New CAN 1
           UiTest_Key(UiKey_Escape);
         },
         [&] {
           // Closed as it opened, the dialog leaves the module's flag.
           EXPECT_EQ(gArdoNew.FaultFlag, tick ? 1 : 7);
           EXPECT_TRUE(Ui_GetCheck(Main_Page(2), IDC_ARDO_FaultNew));
           UiTest_Click(IDC_BUTTON_Exit);
         }});
  }
}

// "APPS Calculator" opens the three-sensor calculator on a module with a
// third pedal sensor, else the two-sensor one, whose joystick calibration
// then goes into the speed-control record and the shared one is reset.
TEST_F(MainCallback, AppsCalculatorMenuOpensTheCalculatorOfTheModule) {
  for (int32_t three : {1, 0}) {
    SCOPED_TRACE(three);
    Run({[=] {
           gPfArdo_3APPS = three;
           gPfArdo_JoyStickApps = 1;
           gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
           gPfArdo_PctThrottleEnabled = 0;  // the settings in hand: a module without percent throttle
           UiTest_Menu(IDM_AppsCalculator);
         },
         [=] {
           EXPECT_EQ(UiTest_Caption(), "APPS_Calculator");
           EXPECT_EQ(UiTest_Shown(0x594), three == 1);  // WOT APPS3
           if (three == 0) {
             gWOTApps1V = 4.25L;  // the joystick's forward WOT
           }
           UiTest_Key(UiKey_Escape);
         },
         [=] {
           if (three == 0) {
             EXPECT_EQ(gArdo_WOTApps1V, 4.25L);
             EXPECT_EQ(gWOTApps1V, 4);  // Input_Range_Copy
           }
           UiTest_Click(IDC_BUTTON_Exit);
         }});
  }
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
