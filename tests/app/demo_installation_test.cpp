// The demo installation of simulated runs: made by the program's own
// writers into a folder of its own, it starts without a box, its settings
// files load, and the programmer and module re-flash, the downgrade and
// the automatic update back run end to end against the simulator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/demo_installation.h"
#include "app/main_callback.h"
#include "app/main_window.h"
#include "app/main_window_ids.h"
#include "app/menu_commands.h"
#include "app/startup.h"
#include "app/vehicle/vehicle_lists.h"
#include "foundation/program_folders.h"
#include "link/link_state.h"
#include "link/link_transact.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "security/module_reflash.h"
#include "security/prog_downgrade.h"
#include "security/prog_reflash.h"
#include "security/reflash_files.h"
#include "security/sealed_file.h"
#include "settings/feature_flags.h"
#include "settings/files/settings_file.h"
#include "sim/sim.h"

namespace {

namespace fs = std::filesystem;

// Steps that wait until something holds (a re-flash running in the
// screen's own loop), served from the harness's queue.
struct Wait {
  std::function<bool()> ready;
  std::function<void()> act;
};
std::deque<Wait> gWaits;
int gWaitPasses = 0;

void ServeWaits() {
  if (gWaits.empty()) return;
  if (++gWaitPasses > 20000) {
    ADD_FAILURE() << "a wait never came true";
    gWaits.clear();
    return;
  }
  if (!gWaits.front().ready()) {
    UiTest_Then(ServeWaits);
    return;
  }
  gWaitPasses = 0;
  Wait w = gWaits.front();
  gWaits.pop_front();
  if (!gWaits.empty()) UiTest_Then(ServeWaits);
  w.act();
}

void When(std::function<bool()> ready, std::function<void()> act) {
  const bool idle = gWaits.empty();
  gWaits.push_back({std::move(ready), std::move(act)});
  if (idle) UiTest_Then(ServeWaits);
}

std::vector<std::string> Texts() {
  std::vector<std::string> t;
  for (const auto& r : Msg_Recorded()) t.push_back(r.text);
  return t;
}

// One demo installation for the whole suite (made as a first simulated run
// makes it), each test starting the program's state afresh over it.
class DemoInstallation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/corvan_demo_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    sDir = tmpl;
    Roots();
    std::string error;
    sMade = DemoInstall_Make(sDir, error);
    sError = error;
    Sim_Stop();
  }
  static void TearDownTestSuite() {
    Sys_Install_SetPath("");
    Sys_Folders_SetRoots("", "");
    fs::remove_all(sDir);
  }
  static void Roots() {
    Sys_Folders_SetRoots(sDir + "/documents", sDir + "/share");
    Sys_Install_SetPath(sDir + "/config/installation.conf");
  }
  void SetUp() override {
    ASSERT_TRUE(sMade) << sError;
    Roots();
    UiTest_Begin();
    gWaits.clear();
    gWaitPasses = 0;
  }
  void TearDown() override {
    EXPECT_TRUE(gWaits.empty()) << "steps left waiting";
    gWaits.clear();
    UiTest_End();
    Sim_Stop();
    Link_SetVersionLabelSink(nullptr);
    gHotKeyScreenOpen1 = 0;
    Link_ResetState();
    StartUp_SetStartValues();
  }
  // The start-up as WinMain runs it, over a simulator profile.
  static void StartUp(const std::string& profile) {
    Sim_Stop();
    ASSERT_TRUE(Sim_Start(profile)) << profile;
    Link_ResetState();
    Msg_ResetRecorder();
    StartUp_SetStartValues();
    StartUp_RecordPcIdentity();
    StartUp_LoadFirmwareFiles();
    StartUp_ReadStateFiles(Ui_ScreenHeight());
    StartUp_LoadVehicleLists();
  }
  // The main window's programmer check, which puts a Gen 2 link at its
  // speed before any re-flash command.
  static void ProgrammerChecked() {
    Link_SetVersionLabelSink([](const std::string&) {});
    ASSERT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_UpToDate);
    ASSERT_EQ(Texts(), std::vector<std::string>{});
  }
  static std::string Data(const std::string& rel) { return sDir + "/documents/Corvan_6xx/" + rel; }

  static inline std::string sDir, sError;
  static inline bool sMade = false;
};

TEST_F(DemoInstallation, IsMadeOutsideEveryOtherFolderAndMarkedWhole) {
  EXPECT_TRUE(DemoInstall_Ready(sDir));
  EXPECT_FALSE(DemoInstall_Ready(sDir + "/documents"));
  for (const DemoFirmwareFile& f : kDemoFirmware) {
    const std::string sub = *f.sub != '\0' ? std::string(f.sub) + "/" : "";
    EXPECT_TRUE(fs::exists(sDir + "/share/Corvan_6xx/" + sub + f.file)) << f.file;
  }
  EXPECT_TRUE(fs::exists(sDir + "/config/installation.conf"));
  EXPECT_EQ(DemoInstall_Folder(), Sys_UserDataFolder() + "/corvan-programmer/demo");
}

// The three roots go to the demo installation unless the environment
// names them already.
TEST_F(DemoInstallation, UseKeepsWhatTheEnvironmentNames) {
  const char* names[] = {"CORVAN_DOCUMENTS_DIR", "CORVAN_SHARE_DIR", "CORVAN_CONFIG_DIR"};
  std::string kept[3];
  for (int i = 0; i < 3; ++i) kept[i] = std::getenv(names[i]) ? std::getenv(names[i]) : "";
  unsetenv("CORVAN_DOCUMENTS_DIR");
  unsetenv("CORVAN_SHARE_DIR");
  setenv("CORVAN_CONFIG_DIR", "/elsewhere/config", 1);
  DemoInstall_Use("/demo");
  EXPECT_STREQ(std::getenv("CORVAN_DOCUMENTS_DIR"), "/demo/documents");
  EXPECT_STREQ(std::getenv("CORVAN_SHARE_DIR"), "/demo/share");
  EXPECT_STREQ(std::getenv("CORVAN_CONFIG_DIR"), "/elsewhere/config");
  for (int i = 0; i < 3; ++i) {
    if (kept[i].empty()) unsetenv(names[i]);
    else setenv(names[i], kept[i].c_str(), 1);
  }
}

// A start over the demo installation shows no box: both programmer files
// pass their seals, the fleet lists and every family's settings file are
// there, and the main window's programmer check finds nothing to update.
TEST_F(DemoInstallation, StartsWithoutABoxAndItsSettingsFilesLoad) {
  StartUp("ardo-s2-settings:gen2");
  EXPECT_EQ(Texts(), std::vector<std::string>{});
  EXPECT_EQ(gReflashFileResult, FwFile_Opened);
  EXPECT_GT(gReflashLineCount, 100);
  EXPECT_EQ(gProgFwSealResult, FwFile_Opened);
  EXPECT_EQ(gVehicleCount, 3);
  EXPECT_EQ(gGroupCount, 2);
  EXPECT_EQ(gFacilityCount, 2);
  EXPECT_EQ(gCompany, "Demo Fleet");
  EXPECT_EQ(gSetngsVersion, 0x01000000u);
  EXPECT_EQ(gSetngsOk_QuillZone, 1);
  EXPECT_EQ(gSetngsOk_QuillMini, 1);
  EXPECT_EQ(gSetngsOk_ArdoGroups, 1);
  EXPECT_EQ(gSetngsOk_BigQuill, 1);
  UiHandle dlg = MainWindow_Build();
  Ui_SetHandler(dlg, Main_Callback);
  UiTest_Then([] {
    EXPECT_EQ(UiTest_Text(IDC_LABEL_Version), "Version 6.01");
    UiTest_Click(IDC_BUTTON_Exit);
  });
  Ui_DialogModal(dlg);
  EXPECT_EQ(Texts(), std::vector<std::string>{});
  EXPECT_TRUE(UiTest_Failures().empty());
  // Each settings file holds its family's groups, as READ found them.
  const struct {
    const char* file;
    int32_t products;
  } files[] = {
      {"Ardo1_Setngs_Files/Ardo1_Setngs_Grp_1.txt", 0x04},
      {"Ardo1_Setngs_Files/Ardo1_Setngs_Grp_2.txt", 0x04},
      {"QuillZone_Setngs_Files/QuillZone_Setngs.txt", 0x40},
      {"QuillMini_Setngs_Files/QuillMini_Setngs.txt", 0x100},
      {"BigQuill_Setngs_Files/BigQuill_Setngs.txt", 0x180},
  };
  for (const auto& f : files) {
    const std::string path = Data("Vehicles/ECMs/ECMs_1_0_0_0/") + f.file;
    EXPECT_TRUE(SettingsFile_Open(path, 0)) << f.file;
    EXPECT_EQ(gProducts & 0x1FF, f.products) << f.file;
  }
  EXPECT_EQ(Texts(), std::vector<std::string>{});
}

// "Re-Flash Corvan" with a G3: the demo's G3 file goes to the programmer
// whole and it reports the program's version afterwards.
TEST_F(DemoInstallation, ProgrammerReflashOfAG3RunsToItsEnd) {
  StartUp("ardo-s2-settings:g3");
  ProgrammerChecked();
  UiTest_Then([] { UiTest_Click(IDC_PROG_Reflash); });
  When([] { return UiTest_Text(IDC_PROG_Status) == "Success" || UiTest_Text(IDC_PROG_Status) == "Aborted"; },
       [] {
         EXPECT_EQ(UiTest_Text(IDC_PROG_Status), "Success");
         UiTest_Click(IDC_PROG_Exit);
       });
  Main_ReflashCorvan(0);
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(Texts(), std::vector<std::string>{});
  EXPECT_EQ(gProgFwUpdated, 1);
  const SimFirmware fw = Sim_ProgrammerFirmware();
  EXPECT_TRUE(fw.valid);
  EXPECT_EQ(std::vector<uint8_t>(fw.version, fw.version + 3), (std::vector<uint8_t>{6, 1, 12}));
  EXPECT_EQ(static_cast<int>(fw.blocks.size()), kDemoFirmware[2].lines + 1);
}

// "Re-Flash ECM" with the modules of the families the simulator has: the
// newer demo file reaches the module, which then reports its version.
TEST_F(DemoInstallation, ModuleReflashOfQuillZoneAndQuillMiniRunsToItsEnd) {
  const struct {
    const char* profile;
    const char* label;
    int file;  // in kDemoFirmware
  } cases[] = {{"receiver-s1-complete:gen2", "ECM: QuillZone", 3}, {"quillmini-complete:gen2", "ECM: QuillMini", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    StartUp(c.profile);
    ProgrammerChecked();
    UiTest_Then([] { UiTest_Click(IDC_ECM_Info); });
    When([] { return Sim_ModuleInSync() && Sim_ExchangeCount() > 4; },
         [&c] {
           EXPECT_EQ(UiTest_Text(IDC_ECM_Module), c.label);
           UiTest_Click(IDC_ECM_Reflash);
         });
    When([] { return UiTest_Text(IDC_ECM_Status) == "Success" || UiTest_Text(IDC_ECM_Status) == "Aborted"; },
         [] {
           EXPECT_EQ(UiTest_Text(IDC_ECM_Status), "Success");
           UiTest_Click(IDC_ECM_Exit);
         });
    Main_ReflashEcm(0);
    EXPECT_TRUE(UiTest_Failures().empty());
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    const SimFirmware fw = Sim_ModuleFirmware();
    EXPECT_TRUE(fw.valid);
    EXPECT_EQ(std::vector<uint8_t>(fw.version, fw.version + 3), (std::vector<uint8_t>{2, 0, 1}));
    EXPECT_EQ(static_cast<int>(fw.blocks.size()), kDemoFirmware[c.file].lines + 1);
  }
}

// The downgrade puts 5.06 on a Gen 2 programmer; the automatic update of
// the next programmer check brings it back to the program's 6.01.
TEST_F(DemoInstallation, DowngradeAndTheAutomaticUpdateBackRunToTheirEnds) {
  StartUp("ardo-s2-settings:gen2");
  ProgrammerChecked();
  Corvan_DowngradeCommand(0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Corvan FirmWare is about to Downgrade to 5.06 ...",
                         "SUCCESSFUL Corvan FirmWare Downgrade. Corvan can now be used with earlier versions of the "
                         "Corvan app."}));
  SimFirmware fw = Sim_ProgrammerFirmware();
  EXPECT_TRUE(fw.valid);
  EXPECT_EQ(fw.version[0], 5);
  EXPECT_EQ(fw.version[1], 6);
  Msg_ResetRecorder();
  EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_Updated);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Corvan FirmWare is about to update...", "SUCCESSFUL Corvan FirmWare update"}));
  fw = Sim_ProgrammerFirmware();
  EXPECT_EQ(fw.version[0], 6);
  EXPECT_EQ(fw.version[1], 1);
  EXPECT_EQ(static_cast<int>(fw.blocks.size()), kDemoFirmware[0].lines + 1);
}

}  // namespace
