// The File menu through the real main window: Save and Open give back the
// same settings with the caption and the last-file item; refused names; a
// file that does not open changes nothing; a failed write leaves the old
// file whole; "Open_Speed1_File".
#include <filesystem>
#include <fstream>
#include <sstream>

#include "main_window_fixture.h"

#include "app/file_commands.h"
#include "app/main_window_ids.h"
#include "app/pages/speed_screens_standin.h"
#include "platform/sys/folders.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/settings_reset.h"
#include "settings/shared_inputs.h"
#include "settings/speed_fields.h"
#include "settings/speed_set_import.h"
#include "settings/validate.h"

namespace {

const char* const kMustBeTxt = "Selected File MUST have .txt extension - ";
const char* const kSaveFailed = "Failure to Save Specified File:  ";

class FileCommands : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    char tmpl[] = "/tmp/corvan_files_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    gSpeedFilePath.clear();
    gSpeedScreensStandInCalls.clear();
    gSpeedScreensStandInAction = nullptr;
  }
  void TearDown() override {
    Sys_WriteAll_TestFailAfter(-1);
    gSpeedScreensStandInAction = nullptr;
    MainWindowTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string Caption(const std::string& path) { return "Corvan Device Programmer - [" + path + "]"; }
  static std::string LastItem() { return Ui_MenuText(gMainMenu, IDM_LastFile); }
  // The file's lines without the one that names the file itself.
  static std::vector<std::string> SettingsLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(Read(path));
    for (std::string l; std::getline(in, l);)
      if (l.find("File Name: ") == std::string::npos) lines.push_back(l);
    return lines;
  }
  // The module read and copied into New, saved as path through Save As.
  void ReadCopySaveAs(const std::string& path) {
    UiTest_Click(IDC_BUTTON_Read);
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_QueueFile(path);
    UiTest_Menu(IDM_SaveAs);
  }
  size_t FilesInDir() const {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) n += e.is_regular_file() ? 1 : 0;
    return n;
  }
  std::string dir_;
};

// Save, then Open of the same file through the menu: the settings that come
// back are the ones saved (a second save writes the same file), and the
// caption and the File menu's last item name the file.
class SaveOpenRoundTrip : public FileCommands, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveOpenRoundTrip, SaveThenOpenGivesBackTheSameSettings) {
  Start(GetParam());
  const std::string first = Path("truck 12.txt");
  const std::string second = Path("again.txt");
  Run({[&] {
         EXPECT_EQ(UiTest_Caption(), Caption("Unsaved File"));
         ReadCopySaveAs(first);
       },
       [&] {
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         EXPECT_EQ(UiTest_Caption(), Caption(first));
         EXPECT_EQ(LastItem(), "truck 12.txt");
         EXPECT_EQ(gLastSettingsPath, first);
         // Nothing of the module is left in memory: what comes back comes
         // from the file.
         Settings_ResetAll();
         UiTest_Click(IDC_BUTTON_Copy);
         gAccessCardListPending = gPasswordListPending = gChecklistListPending = 1;
         UiTest_QueueFile(first);
         UiTest_Menu(IDM_Open);
       },
       [&] {
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         EXPECT_EQ(UiTest_Caption(), Caption(first));
         // Open drops the operator lists imported for the settings it replaced.
         EXPECT_EQ(gAccessCardListPending + gPasswordListPending + gChecklistListPending, 0);
         UiTest_Click(IDC_BUTTON_Copy);
         UiTest_QueueFile(second);
         UiTest_Menu(IDM_SaveAs);
       },
       [&] {
         EXPECT_EQ(LastItem(), "again.txt");
         UiTest_Click(IDC_BUTTON_Exit);
       }});
  const std::vector<std::string> saved = SettingsLines(first);
  ASSERT_GT(saved.size(), 40u);
  const std::vector<std::string> again = SettingsLines(second);
  ASSERT_EQ(again.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(again[i], saved[i]) << "line " << i;
  // The last path is what the shut-down keeps in the recent-file list.
  EXPECT_EQ(gLastSettingsPath, second);
}

INSTANTIATE_TEST_SUITE_P(Families, SaveOpenRoundTrip,
                         ::testing::Values("tessarin-gen2-complete", "tessarin-s2-complete", "shutdown-gen2-complete",
                                           "idle-gen2-complete", "idle-s1-complete", "speedo-gen1-complete",
                                           "access-s1-complete"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           std::string n = i.param;
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// Save after an Open writes to the opened file without a dialog; reopen
// of the last file reads it again without one; Save right after start-up
// asks for a name.
TEST_F(FileCommands, SaveInPlaceAndReopenTheLastFileAskNothing) {
  const std::string file = Path("site.txt");
  Run({[&] {
         UiTest_QueueFileCancel();
         UiTest_Menu(IDM_Save);  // never saved: the save dialog
       },
       [&] {
         ASSERT_EQ(UiTest_FileDialogs().size(), 1u);
         EXPECT_EQ(UiTest_FileDialogs()[0].kind, "save");
         EXPECT_EQ(UiTest_FileDialogs()[0].title, "Save File As...");
         UiTest_Menu(IDM_LastFile);  // no last file: nothing
       },
       [&] {
         EXPECT_EQ(UiTest_FileDialogs().size(), 1u);
         EXPECT_TRUE(Msg_Recorded().empty());
         ReadCopySaveAs(file);
       },
       [&] {
         std::filesystem::remove(file);
         UiTest_Menu(IDM_Save);  // in place
       },
       [&] {
         EXPECT_EQ(UiTest_FileDialogs().size(), 2u);
         EXPECT_TRUE(std::filesystem::exists(file));
         gSettingsFilePath = "Unsaved File";
         Settings_ResetAll();
         UiTest_Menu(IDM_LastFile);
       },
       [&] {
         EXPECT_EQ(UiTest_FileDialogs().size(), 2u);
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         EXPECT_EQ(gSettingsFilePath, file);
         EXPECT_EQ(UiTest_Caption(), Caption(file));
         EXPECT_EQ(gProducts & 1, 0);  // settings in memory again
         UiTest_Click(IDC_BUTTON_Exit);
       }});
}

// Names refused: Open takes "txt" in any case, Save only in lower case; a
// refused save, and No to "Replace Existing File ?", ask again.
TEST_F(FileCommands, NamesAreTestedAsTheyAreChosen) {
  const std::string file = Path("a.txt");
  const std::string upper = Path("A2.TXT");
  Run({[&] { ReadCopySaveAs(file); },
       [&] {
         std::filesystem::copy_file(file, upper);
         Msg_ResetRecorder();
         UiTest_QueueFile(Path("notes.dat"));
         UiTest_Menu(IDM_Open);
       },
       [&] {
         EXPECT_EQ(Texts(), std::vector<std::string>{kMustBeTxt + Path("notes.dat")});
         EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, unsigned{MsgBox_IconError});
         EXPECT_EQ(UiTest_Caption(), Caption(file));
         EXPECT_EQ(LastItem(), "a.txt");
         Msg_ResetRecorder();
         UiTest_QueueFile(upper);
         UiTest_Menu(IDM_Open);
       },
       [&] {
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         EXPECT_EQ(UiTest_Caption(), Caption(upper));
         EXPECT_EQ(LastItem(), "A2.TXT");
         UiTest_QueueFile(Path("b.TXT"));  // refused: asks again
         UiTest_QueueFile(file);           // exists: No asks again
         Msg_QueueAnswer(MsgBox_IdOk);  // the extension message
         Msg_QueueAnswer(MsgBox_IdNo);  // "Replace Existing File ?"
         UiTest_QueueFileCancel();
         UiTest_Menu(IDM_SaveAs);
       },
       [&] {
         EXPECT_EQ(Texts(), (std::vector<std::string>{kMustBeTxt + Path("b.TXT"), "Replace Existing File ?"}));
         EXPECT_EQ(Msg_Recorded()[1].flags, unsigned{MsgBox_YesNo | MsgBox_IconExclamation});
         EXPECT_FALSE(std::filesystem::exists(Path("b.TXT")));
         EXPECT_EQ(UiTest_FileDialogs().size(), 6u);  // save, open, open, save x3
         // Save in place of an upper-case name refuses it too.
         Msg_ResetRecorder();
         gSettingsFilePath = upper;
         UiTest_Menu(IDM_Save);
       },
       [&] {
         EXPECT_EQ(Texts(), std::vector<std::string>{kMustBeTxt + upper});
         UiTest_Click(IDC_BUTTON_Exit);
       }});
}

// A file that is not a settings file is not taken: the caption, the path
// in hand and the last file stay, so a later Save writes the earlier file,
// never the one that failed.
TEST_F(FileCommands, FileThatDoesNotOpenChangesNothing) {
  const std::string good = Path("good.txt");
  const std::string junk = Path("junk.txt");
  {
    std::ofstream out(junk, std::ios::binary);
    out << "not a settings file\r\n";
  }
  Run({[&] { ReadCopySaveAs(good); },
       [&] {
         Msg_ResetRecorder();
         UiTest_QueueFile(junk);
         UiTest_Menu(IDM_Open);
       },
       [&] {
         EXPECT_EQ(Msg_Recorded().size(), 1u) << AllTexts();  // the reader says why
         EXPECT_EQ(UiTest_Caption(), Caption(good));
         EXPECT_EQ(gSettingsFilePath, good);
         EXPECT_EQ(gLastSettingsPath, good);
         EXPECT_EQ(LastItem(), "good.txt");
         UiTest_Menu(IDM_Save);
       },
       [&] {
         EXPECT_EQ(Read(junk), "not a settings file\r\n");
         UiTest_Click(IDC_BUTTON_Exit);
       }});
}

// A save that cannot be completed - the disk fills up half-way, or the
// folder is missing - shows the failure and leaves the old file whole,
// with no partial file beside it; the dialog loop asks again.
TEST_F(FileCommands, FailedSaveLeavesTheOldFileWhole) {
  const std::string file = Path("fleet.txt");
  std::string before;
  Run({[&] { ReadCopySaveAs(file); },
       [&] {
         before = Read(file);
         ASSERT_GT(before.size(), 1000u);
         Msg_ResetRecorder();
         Sys_WriteAll_TestFailAfter(300);
         UiTest_Menu(IDM_Save);
       },
       [&] {
         Sys_WriteAll_TestFailAfter(-1);
         EXPECT_EQ(Texts(), std::vector<std::string>{kSaveFailed + file});
         EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, unsigned{MsgBox_IconError});
         EXPECT_EQ(Read(file), before);
         EXPECT_EQ(FilesInDir(), 1u);
         Msg_ResetRecorder();
         UiTest_QueueFile(Path("gone/fleet2.txt"));
         UiTest_QueueFileCancel();
         UiTest_Menu(IDM_SaveAs);
       },
       [&] {
         EXPECT_EQ(Texts(), std::vector<std::string>{kSaveFailed + Path("gone/fleet2.txt")});
         EXPECT_EQ(UiTest_FileDialogs().size(), 3u);  // asked again after the failure
         EXPECT_EQ(LastItem(), "fleet.txt");
         UiTest_Click(IDC_BUTTON_Exit);
       }});
  EXPECT_EQ(Read(file), before);
}

// "Open_Speed1_File": refused before any dialog without speed-control data;
// otherwise the file's speed set goes into the speeds the user ticks.
TEST_F(FileCommands, OpenSpeedFileTakesTheChosenSets) {
  const std::string file = Path("speeds.txt");
  Run({[&] {
         gWOTApps1V = 0;
         UiTest_Menu(IDM_OpenSpeed1File);
       },
       [&] {
         EXPECT_EQ(Texts(), std::vector<std::string>{"Data not loaded into Corvan"});
         EXPECT_TRUE(UiTest_FileDialogs().empty());
         ReadCopySaveAs(file);
       },
       [&] {
         ASSERT_NE(gWOTApps1V, 0);
         ASSERT_NE(gWOTApps2V, 0);
         Msg_ResetRecorder();
         gSpeedScreensStandInCalls.clear();
         UiTest_QueueFile(file);
         UiTest_Menu(IDM_OpenSpeed1File);
       },
       [&] {
         // The choice of speeds, over the main window.
         EXPECT_EQ(UiTest_Caption(), "Open File, Copy Speed 1 to Speed(s) x");
         gSpeedFileImport.gSpeedFile_OnHz = 123.5L;  // the speed set as read
         UiTest_Click(0x7E8);                        // "Copy to New Speed 2"
       },
       [&] { UiTest_Click(0x7D2); },
       [&] {
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         ASSERT_EQ(UiTest_FileDialogs().size(), 2u);
         EXPECT_EQ(UiTest_FileDialogs()[1].title, "Open Speed 1 File");
         // The path in hand when the command was first used ("Unsaved File").
         EXPECT_EQ(UiTest_FileDialogs()[1].proposed, "Unsaved File");
         EXPECT_EQ(gSpeedFilePath, file);
         EXPECT_EQ(gSpeedScreensStandInCalls, (std::vector<std::string>{"ArdoSpd34_Refresh", "ArdoSpd56_Refresh"}));
         EXPECT_EQ(*ArdoSpeed_Fields(gArdoNew, 2).onHz, 123.5L);
         EXPECT_NE(*ArdoSpeed_Fields(gArdoNew, 1).onHz, 123.5L);
         EXPECT_NE(*ArdoSpeed_Fields(gArdoCur, 2).onHz, 123.5L);
         // Opening a speed file is no Open: the file in hand stays.
         EXPECT_EQ(UiTest_Caption(), Caption(file));
         // A speed file that cannot be read leaves nothing to take.
         std::ofstream(Path("log.txt"), std::ios::binary) << "Data Log\r\n";
         gSpeedScreensStandInCalls.clear();
         UiTest_QueueFile(Path("log.txt"));
         UiTest_Menu(IDM_OpenSpeed1File);
       },
       [&] {
         EXPECT_EQ(Msg_Recorded().size(), 1u);  // the reader's message
         EXPECT_TRUE(gSpeedScreensStandInCalls.empty());
         UiTest_Click(IDC_BUTTON_Exit);
       }});
}

}  // namespace
