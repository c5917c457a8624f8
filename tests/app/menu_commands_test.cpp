// The Help documents and the Re-Flash entries through the real main window
// and its menu: documents handed to the desktop's viewer (recorded here,
// never launched), refused endings and viewer failures; the re-flash
// screens opened over the main window with their firmware files.
#include <filesystem>
#include <fstream>

#include "main_window_fixture.h"
#include "support/fw_fixture.h"

#include "app/main_window_ids.h"
#include "foundation/program_folders.h"
#include "link/reflash_stream.h"
#include "platform/sys/folders.h"
#include "platform/sys/shell.h"
#include "security/module_reflash.h"
#include "security/prog_reflash.h"
#include "security/reflash_files.h"
#include "security/screen_fonts.h"

namespace {

std::vector<std::string> gOpened;
int gShellResult = kSysShell_Ok;

int RecordOpen(const std::string& path) {
  gOpened.push_back(path);
  return gShellResult;
}

class MenuCommands : public MainWindowTest, public FwFiles {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Begin();
    ReflashFiles_SetSearchLists();
    gOpened.clear();
    gShellResult = kSysShell_Ok;
    Sys_ShellOpen_SetHandler(RecordOpen);
  }
  void TearDown() override {
    Sys_ShellOpen_SetHandler(nullptr);
    Security_SetFontSource(nullptr);
    gHotKeyScreenOpen1 = 0;
    End();
    MainWindowTest::TearDown();
  }
  // A document file in the folder (written the system's way) of an entry.
  static std::string PutDocument(const std::string& folder, const std::string& name) {
    const std::string dir = Sys_NativePath(folder);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name;
    std::ofstream(path) << "%PDF-1.4\n";
    return path;
  }
  using MainWindowTest::Texts;
};

// Each Help entry opens its document with the desktop's viewer; the ending
// is tested without regard to case.
TEST_F(MenuCommands, HelpEntriesOpenTheirDocuments) {
  struct Case {
    int id;
    const std::string* folder;
    const char* caption;
    const char* name;
    const char* filter;
  };
  const char* const docs = "pdf Files (*.pdf)|*.pdf|Word Files (*.doc)|*.doc|All Files (*.*)|*.*||";
  const char* const excel = "Excel Files (*.xls)|*.xlsx|All Files (*.*)|*.*||";
  const Case cases[] = {
      {IDM_PinoutDiagrams, &gPinOutFolder, "Open ECM Pinout Diagram File", "Ardo1 pinout.pdf", docs},
      {IDM_QuickStartGuides, &gQuickStartFolder, "Open Quick Start Guide File", "Guide.PDF", docs},
      {IDM_VersionInfo, &gVersionInfoFolder, "Open Version Info File", "release notes.doc", docs},
      {IDM_VehicleMgmt, &gVehiclesFolder, "Open Vehicle_List File", "Fleet.XLSX", excel},
      {IDM_VehicleMgmt, &gVehiclesFolder, "Open Vehicle_List File", "old fleet.xls", excel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    gOpened.clear();
    const std::string path = PutDocument(*c.folder, c.name);
    Run({[&] {
           UiTest_QueueFile(path);
           UiTest_Menu(c.id);
         },
         [&] {
           ASSERT_FALSE(UiTest_FileDialogs().empty());
           const UiTestFileDialog& d = UiTest_FileDialogs().back();
           EXPECT_EQ(d.kind, "open");
           EXPECT_EQ(d.title, c.caption);
           EXPECT_EQ(d.proposed, "");
           EXPECT_EQ(d.filter, c.filter);
           EXPECT_EQ(gOpened, std::vector<std::string>{path});
           EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
           UiTest_Click(IDC_BUTTON_Exit);
         }});
  }
}

// A file of another kind is refused before the viewer; a viewer that cannot
// open the file is named with the system's number; a cancelled dialog does
// nothing.
TEST_F(MenuCommands, DocumentFailuresAreShown) {
  struct Case {
    int id;
    const char* name;
    int result;
    const char* message;  // "" for none
    bool opened;
  };
  const Case cases[] = {
      {IDM_PinoutDiagrams, "wiring.txt", kSysShell_Ok, "The selected file MUST have .pdf or .doc extension - ", false},
      {IDM_PinoutDiagrams, "wiring.pdf", kSysShell_NoAssociation, "The selected file failed to open pdf viewer -  31",
       true},
      {IDM_PinoutDiagrams, "wiring.DOC", kSysShell_FileNotFound, "The selected file failed to open MS Word -  2", true},
      {IDM_VehicleMgmt, "fleet.pdf", kSysShell_Ok, "The selected file MUST have .xls, or  .xlsx extension - ", false},
      {IDM_VehicleMgmt, "fleet.xlsx", kSysShell_NoAssociation, "The selected file failed to open Excel -  31", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Msg_ResetRecorder();
    gOpened.clear();
    gShellResult = c.result;
    const std::string path = PutDocument(c.id == IDM_VehicleMgmt ? gVehiclesFolder : gPinOutFolder, c.name);
    Run({[&] {
           UiTest_QueueFile(path);
           UiTest_Menu(c.id);
         },
         [&] {
           const std::string want = c.opened ? std::string(c.message) : c.message + path;
           EXPECT_EQ(Texts(), std::vector<std::string>{want});
           EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, unsigned{MsgBox_IconError});
           EXPECT_EQ(gOpened.size(), c.opened ? 1u : 0u);
           UiTest_Click(IDC_BUTTON_Exit);
         }});
  }
  Msg_ResetRecorder();
  gOpened.clear();
  Run({[] {
         UiTest_QueueFileCancel();
         UiTest_Menu(IDM_QuickStartGuides);
       },
       [] {
         EXPECT_TRUE(gOpened.empty());
         EXPECT_TRUE(Msg_Recorded().empty());
         UiTest_Click(IDC_BUTTON_Exit);
       }});
}

// "Re-Flash ECM" loads the module files it finds and opens the screen,
// with the message first when none is installed; the screen's fonts come
// from the main window's font table.
TEST_F(MenuCommands, ReflashEcmLoadsTheInstalledFilesAndOpensTheScreen) {
  struct Case {
    bool installed;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {true, {}},
      {false, {"No Re-Flash Files are Installed. Error = File Not Found"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.installed);
    if (c.installed) PutSealed("\\ECM_ReFlash", "Rd1CANIO_ECMCode_6xx.txt", Fw_PlainBlockFile(5, {6, 1, 3, "ECM"}));
    Run({[] {
           Msg_ResetRecorder();
           UiTest_Menu(IDM_ReflashEcm);
         },
         [&] {
           EXPECT_EQ(UiTest_Caption(), "ECM Re-Flash");
           EXPECT_EQ(Texts(), c.texts);
           EXPECT_EQ(Security_Font(2).points, FontTable[2].Points);
           UiTest_Click(IDC_ECM_Exit);
         },
         [] {
           EXPECT_EQ(UiTest_ActiveDialog(), gMainDlg);
           UiTest_Click(IDC_BUTTON_Exit);
         }});
    EXPECT_EQ(gEcmReflashFiles[EcmFamily_Ardo1Can].LineCount > 0, c.installed);
    for (int f = EcmFamily_QuillZone; f <= EcmFamily_QuillMax; ++f) EXPECT_EQ(gEcmReflashFiles[f].LineCount, 0);
    std::filesystem::remove_all(Sys_DataFolder() + "/ECM_ReFlash");
  }
}

// "Re-Flash Corvan" opens the programmer's screen; a re-flash that completed
// there writes the program's version into the label, one that did not
// leaves the label alone.
TEST_F(MenuCommands, ReflashCorvanShowsTheVersionOnlyAfterASuccess) {
  const PlainFirmware g3 = Fw_PlainBlockFile(6, {6, 1, 12});
  PutSealed("\\CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", g3);
  for (bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds);
    Start("ardo-gen2:g3");
    ReflashFiles_SetSearchLists();
    ASSERT_TRUE(ReflashFiles_LoadG3());
    Run({[] {
           Ui_SetText(gMainDlg, IDC_LABEL_Version, "before");
           UiTest_Menu(IDM_ReflashCorvan);
         },
         [&] {
           EXPECT_EQ(UiTest_Caption(), "Corvan_G3 Re-Flash");
           if (!succeeds) Sim_InjectFault(SimFault_AckChecksum, 5, kSimFaultAlways);
           UiTest_Click(IDC_PROG_Reflash);
         },
         [&] {
           EXPECT_EQ(UiTest_Text(IDC_PROG_Status), succeeds ? "Success" : "Aborted");
           UiTest_Click(IDC_PROG_Exit);
         },
         [&] {
           EXPECT_EQ(UiTest_Text(IDC_LABEL_Version), succeeds ? "WHQL - Version 6.01.12" : "before");
           UiTest_Click(IDC_BUTTON_Exit);
         }});
    EXPECT_EQ(Sim_ProgrammerFirmware().valid, succeeds);
    Sim_ClearFaults();
  }
}

// "Downgrade Corvan to 5.06" puts the 5.06 firmware on a Gen 2 programmer
// and then loads the program's own programmer file again for later updates.
TEST_F(MenuCommands, DowngradeThenReloadsTheProgrammerFile) {
  const PlainFirmware current = Fw_PlainGen2File(8, 6, 1);
  const PlainFirmware old = Fw_PlainGen2File(5, 5, 6);
  PutSealed("", "CorvanCode_6xx_Encr.txt", current);
  PutSealed("", "CorvanCode_6xx_56_Encr.txt", old);
  Start("ardo-gen2:gen2-115k");
  ReflashFiles_SetSearchLists();
  ASSERT_TRUE(ReflashFiles_LoadGen2(Gen2File_StartUp));
  const int32_t lines = gReflashLineCount;
  Run({[] {
         Msg_ResetRecorder();
         UiTest_Menu(IDM_DowngradeCorvan);
       },
       [&] {
         ASSERT_FALSE(Texts().empty());
         EXPECT_EQ(Texts().back().rfind("SUCCESSFUL Corvan FirmWare Downgrade", 0), 0u) << AllTexts();
         EXPECT_EQ(UiTest_Text(IDC_LABEL_Version), "Version 5.06");
         EXPECT_EQ(gReflashLineCount, lines);  // the 6.01 file again, not the 5.06 one
         UiTest_Click(IDC_BUTTON_Exit);
       }});
  const SimFirmware fw = Sim_ProgrammerFirmware();
  EXPECT_EQ(fw.version[0], 5);
  EXPECT_EQ(fw.version[1], 6);
  EXPECT_EQ(fw.blocks.size(), old.data.size());
}

}  // namespace
