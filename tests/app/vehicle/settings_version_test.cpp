// The settings version screen over a fleet tree: the version log of the
// company (a log of another company is backed up before it is replaced),
// "Incr Version", "Apply Version" with its folders and log row, the limits
// of the new-version boxes.
#include "fleet_fixture.h"

#include "app/vehicle/settings_version.h"
#include "app/vehicle/vehicle_screens.h"

namespace {

class SetngsVers : public FleetTest {
 protected:
  void SetUp() override {
    FleetTest::SetUp();
    LoadLists();
    SetngsVers_Reset();
  }
  void OnScreen(std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(s);
    UiTest_Then([] { UiTest_Click(IDC_SV_Exit); });
    SetngsVers_Screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
  std::string Log() const { return Vehicles() + "/Setngs_Versions.txt"; }
  std::string LogBackup() const { return Docs() + "/Corvan_Vehicles_Backup/Setngs_Versions_01-01-2024_12.00.00.txt"; }
  static std::string Log12(const std::string& company, const std::string& rows, const char* date = "02-02-2023") {
    return "Settings Versions\r\n \r\n" + company + "\r\n \r\n" + date +
           "\r\n \r\n \r\nNote:  major.minor.vers.rev\r\n \r\n \r\nECM Version\tComment\r\n" + rows;
  }
  // The fresh log of the fleet's company, written today.
  static std::string Fresh() { return Log12("Acme Fleet", " 1.0.0.0\tOriginal Settings.\t01-01-2024\t\r\n", "01-01-2024"); }
};

// At opening the log is shown when it is the company's and has rows; any
// other log is replaced by a fresh one of the company, a log that was there
// kept first in the backup folder.
TEST_F(SetngsVers, TheLogOfAnotherCompanyIsBackedUpBeforeItIsReplaced) {
  const std::string rows = " 1.0.0.0\tOriginal Settings.\t02-02-2023\t\r\n 1.2.0.5\tSecond" +
                           std::string(54, ' ') + "\t03-04-2024\t\r\n";
  struct Case {
    const char* what;
    std::string log;  // "" no log
    bool replaced;
    int32_t rows;
  };
  const Case cases[] = {
      {"no log", "", true, 0},
      {"the company's log", Log12("Acme Fleet", rows), false, 2},
      {"the company in quotes", Log12("\"Acme Fleet\"", rows), false, 2},
      {"another company's log", Log12("Other Fleet", rows), true, 2},
      {"the company's log without rows", Log12("Acme Fleet", ""), true, 0},
      {"a blank row ends the list", Log12("Acme Fleet", " 1.0.0.0\tA\t01-01-2023\t\r\n \t\t\t\r\n 2.0.0.0\tB\tx\t\r\n"),
       false, 1},
      {"too short", "Settings Versions\r\n", true, 0},
  };
  for (const Case& c : cases) {
    fleet::fs::remove(Log());
    fleet::fs::remove_all(Docs() + "/Corvan_Vehicles_Backup");
    if (!c.log.empty()) fleet::Write(Log(), c.log);
    Msg_ResetRecorder();
    int rowsShown = -1;
    std::string date, comment;
    OnScreen({[&] {
      rowsShown = Ui_LvRowCount(UiTest_ActiveDialog(), IDC_SV_Log);
      date = UiTest_Text(IDC_SV_Date);
      comment = UiTest_Text(IDC_SV_Comment);
    }});
    EXPECT_EQ(rowsShown, c.rows) << c.what;
    EXPECT_EQ(gSetngsLogRows, c.rows) << c.what;
    EXPECT_EQ(AllTexts(), "") << c.what;
    EXPECT_EQ(fleet::Read(Log()), c.replaced ? Fresh() : c.log) << c.what;
    EXPECT_EQ(fleet::fs::exists(LogBackup()), c.replaced && !c.log.empty()) << c.what;
    if (c.replaced && !c.log.empty()) {
      EXPECT_EQ(fleet::Read(LogBackup()), c.log) << c.what;
    }
    if (c.rows == 2) {
      EXPECT_EQ(date, "03-04-2024") << c.what;
      EXPECT_EQ(comment, "Second" + std::string(54, ' ')) << c.what;
    }
  }
}

// When the backup cannot be made the log of the other company stays as it
// is, and the screen says so.
TEST_F(SetngsVers, ALogThatCannotBeBackedUpIsNotReplaced) {
  const std::string other = Log12("Other Fleet", " 1.0.0.0\tOriginal Settings.\t02-02-2023\t\r\n");
  fleet::Write(Log(), other);
  Sys_CopyFile_TestFailAfter(0);
  OnScreen({});
  Sys_CopyFile_TestFailAfter(-1);
  ASSERT_EQ(Msg_Recorded().size(), 1u) << AllTexts();
  EXPECT_NE(Msg_Recorded()[0].text.find("could not be backed up"), std::string::npos);
  EXPECT_EQ(fleet::Read(Log()), other);
}

// "Incr Version" only when armed, once per arming; "Apply Version" only for
// an edited, larger version: then the version, the previous one, the date,
// the log row and the empty folders of the new version.
TEST_F(SetngsVers, IncrementAndApplyMakeTheNewVersionCurrent) {
  gSetngsVersion = 0x010000FF;  // 1.0.0.255
  const std::string comment70(70, 'c');
  OnScreen({[&] {
              UiTest_Click(IDC_SV_Apply);  // not edited since the opening
              UiTest_Click(IDC_SV_Incr);   // not armed
              UiTest_Click(IDC_SV_IncrArm);
              UiTest_Click(IDC_SV_Incr);
              EXPECT_EQ(UiTest_Text(IDC_SV_NewMajor + 2), "1");
              EXPECT_EQ(UiTest_Text(IDC_SV_NewMajor + 3), "0");
              EXPECT_FALSE(UiTest_Checked(IDC_SV_IncrArm)) << "every increment is armed anew";
              UiTest_Type(IDC_SV_NewComment, comment70);
              Msg_QueueAnswer(MsgBox_IdNo);
              UiTest_Click(IDC_SV_Apply);
              EXPECT_EQ(gSetngsVersion, 0x010000FFu) << "No changes nothing";
              UiTest_Click(IDC_SV_Apply);
              EXPECT_EQ(UiTest_Text(IDC_SV_Current), "1.0.1.0");
              UiTest_Click(IDC_SV_Apply);  // the same version again
            }});
  std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 5u) << AllTexts();
  EXPECT_EQ(texts[0], "The New Version has to be larger than the Current Version");
  EXPECT_EQ(texts[1], "'Increment Settings Version' has to be checked to enable this function");
  EXPECT_EQ(texts[2], "Are you sure you want to change the settings version?");
  EXPECT_EQ(texts[4], "The New Version has to be larger than the Current Version");
  EXPECT_EQ(gSetngsVersion, 0x01000100u);
  EXPECT_EQ(gSetngsVersionPrev, 0x010000FFu);
  EXPECT_EQ(gSetngsVersionDate, "01-01-2024");
  EXPECT_EQ(gSetngsVersionChanged, 1);
  EXPECT_EQ(gSetngsLogLastComment, std::string(60, 'c'));
  const std::string log = fleet::Read(Log());
  const std::string row = " 1.0.1.0\t" + std::string(60, 'c') + "\t01-01-2024\t\r\n";
  ASSERT_GE(log.size(), row.size());
  EXPECT_EQ(log.substr(log.size() - row.size()), row);
  for (const char* f : kFamilyFolders) EXPECT_TRUE(fleet::fs::is_directory(Ecms() + "/ECMs_1_0_1_0/" + f)) << f;
  EXPECT_EQ(fleet::fs::directory_iterator(Ecms() + "/ECMs_1_0_1_0/Ardo1_Setngs_Files"),
            fleet::fs::directory_iterator()) << "the new version's folders start empty";
}

// The new-version boxes: the leading number, rounded and clamped (major 1
// to 255, the others 0 to 255); the top version wraps to 0.0.0.0, which
// cannot be applied.
TEST_F(SetngsVers, TheNewVersionBoxesClampWhatIsTyped) {
  struct Case {
    int part;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{0, "0", "1"},   {0, "300", "255"}, {1, "-5", "0"}, {2, "abc", "0"},
                        {0, "abc", "1"}, {3, "7.6", "8"},   {1, "", "0"}};
  OnScreen({[&] {
    for (const Case& c : cases) {
      UiTest_Type(IDC_SV_NewMajor + c.part, c.typed);
      EXPECT_EQ(UiTest_Text(IDC_SV_NewMajor + c.part), c.shown) << c.typed;
    }
  }});
  gSetngsVersion = 0xFFFFFFFF;
  Msg_ResetRecorder();
  OnScreen({[&] {
    UiTest_Click(IDC_SV_IncrArm);
    UiTest_Click(IDC_SV_Incr);
    EXPECT_EQ(UiTest_Text(IDC_SV_NewMajor), "0");
    UiTest_Click(IDC_SV_Apply);
  }});
  EXPECT_EQ(AllTexts(), "[The New Version has to be larger than the Current Version] ");
}

// "Version Log" switches to the log and back.
TEST_F(SetngsVers, VersionLogSwitchesTheViews) {
  OnScreen({[&] {
    EXPECT_FALSE(UiTest_Shown(IDC_SV_Log));
    EXPECT_FALSE(UiTest_Shown(IDC_SV_Archive));
    UiTest_Click(IDC_SV_LogButton);
    EXPECT_TRUE(UiTest_Shown(IDC_SV_Log));
    EXPECT_FALSE(UiTest_Shown(IDC_SV_NewMajor));
    EXPECT_FALSE(UiTest_Enabled(IDC_SV_Incr));
    EXPECT_EQ(UiTest_Text(IDC_SV_LogButton), "Settings Info");
    UiTest_Click(IDC_SV_LogButton);
    EXPECT_TRUE(UiTest_Shown(IDC_SV_NewMajor));
    EXPECT_EQ(UiTest_Text(IDC_SV_LogButton), "Settings Log");
  }});
}

}  // namespace
