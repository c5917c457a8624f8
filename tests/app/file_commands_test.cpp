// The File menu through the real main window: Save and Open give back the
// same settings with the caption and the last-file item; refused names; a
// file that does not open changes nothing; a failed write leaves the old
// file whole; "Open_Speed1_File".
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "main_window_fixture.h"

#include "app/file_commands.h"
#include "app/main_window_ids.h"
#include "foundation/text_codecs.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/folders.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/settings_reset.h"
#include "settings/shared_inputs.h"
#include "settings/speed_fields.h"
#include "settings/speed_set_import.h"
#include "settings/validate.h"
#include "support/complete_profiles.h"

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
  }
  void TearDown() override {
    Sys_WriteAll_TestFailAfter(-1);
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

// Save, then Open of the same file through the menu, over every complete
// module: the settings that come back are the ones saved (a second save
// writes the same file), and the caption and the File menu's last item name
// the file.
class SaveOpenRoundTrip : public FileCommands, public ::testing::WithParamInterface<std::string> {};

// The lines (by label) that the second save writes otherwise than the first,
// by module, each with the reason: what the file does not carry back as READ
// gave it. Every other line comes back as it was saved.
struct NotCarriedBack {
  const char* label;
  const char* why;
};
const char* const kLandSpeedData = "Ext Data Struct No 2 - Rd1_10_60, CAN Apps Land Speed, Data: ";
const char* const kSeparateLimits = "Ext Data Struct No 2 - Rd1_10_60, Separate Forw/Rev Speed Limits: ";
const std::vector<NotCarriedBack> kSpeedControlGen1 = {
    {"Speed Limit3 APPS2 [V]: ", "APPS2 of a speed limit: the reader takes the count of the voltage"},
    {"Speed Limit4 APPS2 [V]: ", "the same"},
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit", "speeds 5-8: the same"},
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, CAN Speed Scale: ", "not taken without the chassis CAN"},
    {kLandSpeedData, "taken only with CAN-based APPS"},
    {kSeparateLimits, "not taken without the separate forward and reverse speeds"},
    {"Ext Data Struct No 2 - Rd1_10_60, Separate Forw/Rev VloMance Preserves: ", "the same"},
    {"Ext Data Struct No 2 - Rd1_10_60, Separate Forw/Rev SpdLim Preserves: ", "the same"},
};
// Speeds 1 and 2 of a module whose APPS2 thresholds are not the pairing of
// their APPS1 ones on the pedal calibration: the reader pairs them.
std::vector<NotCarriedBack> WithApps2Paired(std::vector<NotCarriedBack> v) {
  v.push_back({"Speed Limit1 APPS2 [V]: ", "the reader pairs APPS2 with APPS1 on the pedal calibration"});
  v.push_back({"Speed Limit2 APPS2 [V]: ", "the same"});
  return v;
}
const std::vector<NotCarriedBack> kSpeedControlGen2 = {
    {kLandSpeedData, "the offset and the CAN-based APPS parts are taken only with CAN-based APPS"},
    {kSeparateLimits, "the voltages of the speed sets come back from their counts (the same to three decimals)"},
};
const std::vector<NotCarriedBack> kImpactDate = {
    {"TeleMatics - Impact Parameters Edit Date: ", "the reader dates the impact parameters today"},
};
const std::map<std::string, std::vector<NotCarriedBack>> kNotCarriedBack = {
    {"ardo-gen1-settings", WithApps2Paired(kSpeedControlGen1)},
    {"ardo-gen2-s0-settings", kSpeedControlGen1},
    {"ardo-s1-settings", std::vector<NotCarriedBack>(kSpeedControlGen1.begin() + 3, kSpeedControlGen1.end())},
    {"ardo-s2-settings", kSpeedControlGen2},
    {"ardo-s2-enhanced", kSpeedControlGen2},
    {"ardo-t6-complete", kSpeedControlGen2},
    {"idle-s1-dpf-complete",
     {{"IdleCTRL MCFA DPF (Perkins) - DPF Regen Counter: ", "the counters are for information: not read back"},
      {"IdleCTRL MCFA DPF (Perkins) - DPF Resetable Regen Counter: ", "the same"}}},
    {"quillmini-complete", kImpactDate},
    {"bigquill-complete", kImpactDate},
};

// The lines of a saved file without those the module's list above names.
std::vector<std::string> CarriedBackLines(const std::string& profile, const std::vector<std::string>& lines) {
  const auto it = kNotCarriedBack.find(profile);
  if (it == kNotCarriedBack.end()) return lines;
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (std::none_of(it->second.begin(), it->second.end(),
                     [&](const NotCarriedBack& n) { return line.rfind(n.label, 0) == 0; }))
      kept.push_back(line);
  return kept;
}

TEST_P(SaveOpenRoundTrip, SaveThenOpenGivesBackTheSameSettings) {
  Start(GetParam());
  const std::string first = Path("truck 12.txt");
  const std::string second = Path("again.txt");
  // One step: the READ of a module with lists pumps messages while it
  // reads, and a pump runs the steps still pending.
  Run({[&] {
    EXPECT_EQ(UiTest_Caption(), Caption("Unsaved File"));
    ReadCopySaveAs(first);
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    EXPECT_EQ(UiTest_Caption(), Caption(first));
    EXPECT_EQ(LastItem(), "truck 12.txt");
    EXPECT_EQ(gLastSettingsPath, first);
    // Open resets the Current settings itself: what comes back comes from
    // the file, but for what the file does not carry, which keeps the
    // values of the READ.
    gAccessCardListPending = gPasswordListPending = gChecklistListPending = 1;
    UiTest_QueueFile(first);
    UiTest_Menu(IDM_Open);
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    EXPECT_EQ(UiTest_Caption(), Caption(first));
    // Open drops the operator lists imported for the settings it replaced.
    EXPECT_EQ(gAccessCardListPending + gPasswordListPending + gChecklistListPending, 0);
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_QueueFile(second);
    UiTest_Menu(IDM_SaveAs);
    EXPECT_EQ(LastItem(), "again.txt");
    UiTest_Click(IDC_BUTTON_Exit);
  }});
  std::vector<std::string> saved = SettingsLines(first);
  ASSERT_GT(saved.size(), 40u);
  const std::vector<std::string> again = CarriedBackLines(GetParam(), SettingsLines(second));
  saved = CarriedBackLines(GetParam(), saved);
  ASSERT_EQ(again.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(again[i], saved[i]) << "line " << i;
  // The last path is what the shut-down keeps in the recent-file list.
  EXPECT_EQ(gLastSettingsPath, second);
}

INSTANTIATE_TEST_SUITE_P(Complete, SaveOpenRoundTrip, ::testing::ValuesIn(complete::kProfiles),
                         [](const ::testing::TestParamInfo<std::string>& i) { return complete::TestName(i.param); });

// Save after an Open writes to the opened file without a dialog; reopen
// of the last file reads it again without one; Save right after start-up
// asks for a name.
// Open of a speedometer's file while the telematics tab shows a BigQuill's
// page: the tab stays and shows the speedometer page alone.
TEST_F(FileCommands, OpenOfASpeedometerFileShowsItsPageOnTheSelectedTab) {
  const std::string path = Path("speedo.txt");
  Start("speedo-gen1-complete:gen2");
  Run({[&] { ReadCopySaveAs(path); },
       [] {
         Sim_Stop();
         ASSERT_TRUE(Sim_Start("bigquill-complete:gen2"));
         UiTest_Click(IDC_BUTTON_Read);
       },
       [&] {
         ASSERT_EQ(gMainTabIndex, 5);
         ASSERT_TRUE(Ui_DialogShown(MainPageDlg[5][2]));
         UiTest_QueueFile(path);
         UiTest_Menu(IDM_Open);
       },
       [] {
         EXPECT_EQ(gMainTabIndex, 5);
         EXPECT_EQ(MainPageVariant[5], 1);
         EXPECT_TRUE(Ui_DialogShown(MainPageDlg[5][1]));
         EXPECT_FALSE(Ui_DialogShown(MainPageDlg[5][2]));
         UiTest_Click(IDC_BUTTON_Exit);
       }});
}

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
// never the one that failed. A FIFO or a device is refused at once (no wait
// for a writer, no endless read), the message saying why.
TEST_F(FileCommands, FileThatDoesNotOpenChangesNothing) {
  const std::string good = Path("good.txt");
  const std::string junk = Path("junk.txt");
  {
    std::ofstream out(junk, std::ios::binary);
    out << "not a settings file\r\n";
  }
  ASSERT_EQ(mkfifo(Path("pipe.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", Path("zero.txt"));
  struct Case {
    std::string path;
    std::string message;  // "": the reader's own
  };
  const std::string notRegular = "\n" + Sys_ReadRefusalText(EINVAL);
  const Case cases[] = {
      {junk, ""},
      {Path("pipe.txt"), "Failure to Open Specified File:  " + Path("pipe.txt") + notRegular},
      {Path("zero.txt"), "Failure to Open Specified File:  " + Path("zero.txt") + notRegular},
  };
  std::vector<std::function<void()>> steps = {[&] { ReadCopySaveAs(good); }};
  for (const Case& c : cases) {
    steps.push_back([&] {
      Msg_ResetRecorder();
      UiTest_QueueFile(c.path);
      UiTest_Menu(IDM_Open);
    });
    steps.push_back([&] {
      ASSERT_EQ(Msg_Recorded().size(), 1u) << AllTexts();  // the reader says why
      if (!c.message.empty()) {
        EXPECT_EQ(Msg_Recorded()[0].text, c.message);
      }
      EXPECT_EQ(UiTest_Caption(), Caption(good)) << c.path;
      EXPECT_EQ(gSettingsFilePath, good);
      EXPECT_EQ(gLastSettingsPath, good);
      EXPECT_EQ(LastItem(), "good.txt");
    });
  }
  steps.push_back([&] { UiTest_Menu(IDM_Save); });
  steps.push_back([&] {
    EXPECT_EQ(Read(junk), "not a settings file\r\n");
    UiTest_Click(IDC_BUTTON_Exit);
  });
  Run(steps);
}

// Save As writes the name the user chose as it stands: "Truck.txt" beside
// an existing "truck.txt" is a file of its own (nothing to replace, the
// other untouched), a backslash is part of the name, and a save through a
// symbolic link replaces the linked file and keeps the link. Open reads
// such names back as they stand.
TEST_F(FileCommands, SaveAsWritesTheChosenNameAsItStands) {
  {
    std::ofstream out(Path("truck.txt"), std::ios::binary);
    out << "other\r\n";
  }
  {
    std::ofstream out(Path("linked.txt"), std::ios::binary);
    out << "old\r\n";
  }
  std::filesystem::create_symlink("linked.txt", Path("link.txt"));
  const std::string cased = Path("Truck.txt"), slashed = Path("a\\b.txt"), link = Path("link.txt");
  Run({[&] {
         Msg_ResetRecorder();
         ReadCopySaveAs(cased);
       },
       [&] {
         EXPECT_TRUE(Msg_Recorded().empty()) << "no \"Replace Existing File ?\": " << AllTexts();
         EXPECT_EQ(Read(Path("truck.txt")), "other\r\n");
         EXPECT_GT(Read(cased).size(), 1000u);
         UiTest_QueueFile(slashed);
         UiTest_Menu(IDM_SaveAs);
       },
       [&] {
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         EXPECT_GT(Read(slashed).size(), 1000u);
         EXPECT_FALSE(std::filesystem::exists(Path("a")));
         Msg_QueueAnswer(MsgBox_IdYes);  // "Replace Existing File ?"
         UiTest_QueueFile(link);
         UiTest_Menu(IDM_SaveAs);
       },
       [&] {
         EXPECT_EQ(Texts(), std::vector<std::string>{"Replace Existing File ?"});
         EXPECT_TRUE(std::filesystem::is_symlink(link));
         EXPECT_NE(Read(Path("linked.txt")).find("\r\nFile Name: " + link + "\r\n"), std::string::npos)
             << "the linked file holds the settings saved through the link";
         Msg_ResetRecorder();
         UiTest_QueueFile(slashed);
         UiTest_Menu(IDM_Open);
       },
       [&] {
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         EXPECT_EQ(gLastSettingsPath, slashed);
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

// The accountability record counts the saves under the present file name:
// Save As writes a count of 1, each Save to the same file one more, Save As
// to another name 1 again, and a save that fails counts nothing. The count
// is bytes 116-117 of the record (low byte first), read back from each file;
// the module read is taken as one that keeps the record (its feature flag,
// which no simulated speed control sets, switched on after READ).
TEST_F(FileCommands, SaveCountCountsTheSavesUnderTheFileName) {
  const std::string first = Path("count.txt"), other = Path("other.txt");
  const auto count = [&](const std::string& path) -> int {
    const std::string label = "Rd1x-10-60 Accntblty: ";
    const std::string text = Read(path);
    const size_t at = text.find(label);
    if (at == std::string::npos) return -1;
    const size_t from = at + label.size();
    const std::string bytes = Base64_Decode_Str(text.substr(from, text.find('\r', from) - from));
    if (bytes.size() != 122) return -2;
    return static_cast<uint8_t>(bytes[116]) | static_cast<uint8_t>(bytes[117]) << 8;
  };
  Run({[&] {
         UiTest_Click(IDC_BUTTON_Read);
         UiTest_Click(IDC_BUTTON_Copy);
         gPfArdo_AccntbltyEnabled = 1;
         UiTest_QueueFile(first);
         UiTest_Menu(IDM_SaveAs);
       },
       [&] {
         EXPECT_EQ(count(first), 1) << "after Save As";
         UiTest_Menu(IDM_Save);
       },
       [&] {
         EXPECT_EQ(count(first), 2) << "after a Save to the same file";
         UiTest_Menu(IDM_Save);
       },
       [&] {
         EXPECT_EQ(count(first), 3) << "after a second Save";
         Sys_WriteAll_TestFailAfter(300);
         UiTest_Menu(IDM_Save);
       },
       [&] {
         Sys_WriteAll_TestFailAfter(-1);
         EXPECT_EQ(count(first), 3) << "a failed Save leaves the file";
         UiTest_Menu(IDM_Save);
       },
       [&] {
         EXPECT_EQ(count(first), 4) << "the failed Save is not counted";
         UiTest_QueueFile(other);
         UiTest_Menu(IDM_SaveAs);
       },
       [&] {
         EXPECT_EQ(count(other), 1) << "after Save As to another name";
         EXPECT_EQ(count(first), 4);
         UiTest_Menu(IDM_Save);
       },
       [&] {
         EXPECT_EQ(count(other), 2);
         UiTest_Click(IDC_BUTTON_Exit);
       }});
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
         // The speed 3 to 6 refreshes made the Current copy consistent.
         EXPECT_EQ(gArdoCur.SpeedLimit3Apps2V, Input_Range_Check(gArdoCur.SpeedLimit3Apps1V));
         EXPECT_EQ(*ArdoSpeed_Fields(gArdoNew, 2).onHz, 123.5L);
         EXPECT_NE(*ArdoSpeed_Fields(gArdoNew, 1).onHz, 123.5L);
         EXPECT_NE(*ArdoSpeed_Fields(gArdoCur, 2).onHz, 123.5L);
         // Opening a speed file is no Open: the file in hand stays.
         EXPECT_EQ(UiTest_Caption(), Caption(file));
         // A speed file that cannot be read leaves nothing to take.
         std::ofstream(Path("log.txt"), std::ios::binary) << "Data Log\r\n";
         UiTest_QueueFile(Path("log.txt"));
         UiTest_Menu(IDM_OpenSpeed1File);
       },
       [&] {
         EXPECT_EQ(Msg_Recorded().size(), 1u);  // the reader's message
         UiTest_Click(IDC_BUTTON_Exit);
       }});
}

}  // namespace
