// The checklist editor against the simulator: the screens of three items,
// Open File, Read ECM (the module's own count; a failed read changes
// nothing), the typed text's cut, and Save (the file and the pending flag).
#include <cstring>

#include "access_fixture.h"
#include "app/screen_size.h"
#include "link/decode_fixture.h"
#include "screens/access/checklist_editor.h"
#include "sim/sim.h"

namespace {

// Drives the checklist editor and checks what belongs to its working copy, ChecklistEditList, and
// what to the checklist itself, ChecklistList. Open File and Read ECM fill the working copy and
// enable Save; Save carries the items to the checklist, marks it pending and writes the file. The
// counts and the font code have no separate working copy, so a successful load changes them at
// once. Tests of Read ECM also start and open the simulated module first.
class ChecklistEditor : public DecodeTest, protected AccessFiles {
 protected:
  void SetUp() override {
    DecodeTest::SetUp();
    Begin();
    // The fonts the main window sets up, for the editor run on its own.
    const DialogFontChoice font = ScreenSize_DialogFont(3);
    Ui_SetDialogFont(font.Face, font.Points);
    int32_t base = font.Points;
    Font_Sizes_By_ScreenSize(base);
  }
  void TearDown() override {
    End();
    DecodeTest::TearDown();
  }

  // Runs the editor with the steps; the last one must close it.
  static void Edit(std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(std::move(s));
    EXPECT_EQ(Checklist_Edit_Screen(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
  // Rows count from 1 and their control ids follow one another.
  static std::string Row(int r) { return UiTest_Text(IDC_CHK_Text1 + r - 1); }
  // Puts n critical items straight into the checklist, the first engineOff of them for engine off,
  // with counts to match. Fill(6, 4) makes Q1 to Q4 engine-off and Q5 and Q6 engine-on items. The
  // lists must have been sized before, which Begin does.
  static void Fill(int n, int engineOff) {
    for (int i = 1; i <= n; ++i) {
      ChecklistList[i].ItemClass = 1;
      ChecklistList[i].EngineState = static_cast<uint8_t>(i <= engineOff ? 1 : 2);
      Checklist_SetListText(ChecklistList[i], "Q" + std::to_string(i));
    }
    gChecklistCount = n;
    gChecklistEngOffCount = engineOff;
    gChecklistEngOnCount = n - engineOff;
  }
};

TEST_F(ChecklistEditor, ScreensOfThreeItemsFollowTheEngineCounts) {
  // The total counts the screens of the two engine states apart: 4 items need 2 screens and 2
  // items need 1, which makes 3. The items themselves follow one another, so Q1 to Q6 fill the
  // first two screens and the third is empty.
  Fill(6, 4);
  Edit({[] {
          // Nothing pending, read or opened: blank rows, Save disabled.
          EXPECT_EQ(Row(1), " ");
          EXPECT_FALSE(UiTest_Enabled(IDC_CHK_Save));
          EXPECT_EQ(UiTest_Text(IDC_CHK_TotalLabel), "Total Screens: < 3 >");
          // On the first screen Previous changes nothing.
          UiTest_Click(IDC_CHK_Previous);
          EXPECT_EQ(UiTest_Text(IDC_CHK_ScreenLabel), "<  Screen 1 >");
          UiTest_Click(IDC_CHK_Exit);
        }});
  // The pending flag alone makes the difference to the run above: the same items now show.
  gChecklistListPending = 1;
  Edit({[] {
          EXPECT_EQ(Row(1), "Q1");
          EXPECT_TRUE(UiTest_Checked(IDC_CHK_Critical1));
          EXPECT_TRUE(UiTest_Shown(IDC_CHK_Cross1));
          EXPECT_FALSE(UiTest_Shown(IDC_CHK_Triangle1));
          EXPECT_FALSE(UiTest_Checked(IDC_CHK_EngineRunning));
          UiTest_Click(IDC_CHK_Next);
          UiTest_Click(IDC_CHK_Next);
          UiTest_Click(IDC_CHK_Next);  // the last screen: no further
          EXPECT_EQ(UiTest_Text(IDC_CHK_ScreenLabel), "<  Screen 3 >");
          EXPECT_EQ(Row(1), "") << "item 7, never filled";
          // Two screens of three come before this one, so its second row is item 6 + 2 = 8. Taking
          // away the critical mark gives it class 2.
          UiTest_Click(IDC_CHK_Critical1 + 1);  // item 8 becomes a service item
          EXPECT_TRUE(UiTest_Shown(IDC_CHK_Triangle1 + 1));
          UiTest_Click(IDC_CHK_Previous);
          EXPECT_EQ(Row(2), "Q5");
          EXPECT_FALSE(UiTest_Checked(IDC_CHK_EngineRunning)) << "item 4, the screen's first, is an engine-off item";
          UiTest_Click(IDC_CHK_Exit);
        }});
  EXPECT_EQ(ChecklistEditList[8].ItemClass, 2);
  EXPECT_EQ(ChecklistList[8].ItemClass, 0) << "nothing reaches the checklist without Save";
}

TEST_F(ChecklistEditor, OpenFileTakesAtMost128ItemsAndTheirCounts) {
  std::vector<std::string> rows;
  // One row more than the list holds: items 1 to 128 are kept and the message about the size
  // appears.
  for (int i = 1; i <= 129; ++i) rows.push_back(" " + std::to_string(i) + "\tCRIT_PARAM\tENG_ON\tItem " + std::to_string(i) + "\t");
  const std::string path = Checklist(rows, "big.txt", "Arial Font Size: 10");
  // A marker value, to show that Open File leaves the previous count alone.
  gChecklistCountPrev = 9;
  UiTest_QueueFile(path);
  Edit({[] { UiTest_Click(IDC_CHK_OpenFile); },
        [] {
          EXPECT_EQ(AccessFiles::Texts(),
                    std::vector<std::string>{"Selected File is Too Large to Load into the ECM  "});
          EXPECT_TRUE(UiTest_Enabled(IDC_CHK_Save));
          EXPECT_EQ(Row(1), "Item 1");
          EXPECT_EQ(UiTest_Text(IDC_CHK_FontCombo), "Font - Arial 10");
          // 128 items, all engine-on, make 42 full screens and one with the last two items.
          EXPECT_EQ(UiTest_Text(IDC_CHK_TotalLabel), "Total Screens: < 43 >");
          UiTest_Click(IDC_CHK_Exit);
        }});
  EXPECT_EQ(gChecklistCount, 128);
  EXPECT_EQ(gChecklistEngOnCount, 128);
  EXPECT_EQ(gChecklistEngOffCount, 0);
  EXPECT_EQ(gChecklistFontCode, 2);
  EXPECT_EQ(gChecklistCountPrev, 9);
  EXPECT_EQ(gChecklistListPending, 0) << "the working copy only";
  // The checklist still has no text, although the shared counts already describe the opened file.
  EXPECT_EQ(Checklist_ItemText(ChecklistList[1]), "");
}

// The module holds one item; the PC's count says nothing of it.
TEST_F(ChecklistEditor, ReadEcmTakesTheModulesOwnCount) {
  Start("bigquill-complete");
  Open();
  Sim_SetChecklistCounts(1, 0, 1);
  // Item 1 has class 2, so the triangle shows and the critical box is clear, and engine state 1,
  // so it counts as an engine-off item.
  Sim_SetChecklistItem(1, 2, 1, "Brake fluid");
  // With a count of 0 on the PC, the 1 expected below can only come from the module.
  gChecklistCount = 0;
  Edit({[] { UiTest_Click(IDC_CHK_ReadEcm); },
        [] {
          EXPECT_EQ(Row(1), "Brake fluid");
          EXPECT_FALSE(UiTest_Checked(IDC_CHK_Critical1));
          EXPECT_TRUE(UiTest_Shown(IDC_CHK_Triangle1));
          EXPECT_TRUE(UiTest_Enabled(IDC_CHK_Save));
          EXPECT_EQ(UiTest_Text(IDC_CHK_TotalLabel), "Total Screens: < 1 >");
          UiTest_Click(IDC_CHK_Exit);
        }});
  EXPECT_EQ(gChecklistCount, 1);
  EXPECT_EQ(gChecklistEngOffCount, 1);
  EXPECT_EQ(gChecklistEditFromEcm, 1);
}

// Silence on the block or on an item pair: the working copy, the screen,
// Save and the checklist settings stay as they were.
TEST_F(ChecklistEditor, AFailedReadEcmChangesNothing) {
  // With 1 the block itself is not answered. With 2 the block arrives but the items do not, so the
  // counts and font it brought must not be kept either.
  for (int exchange : {1, 2}) {
    SCOPED_TRACE(exchange);
    Start("bigquill-complete");
    Open();
    Fill(2, 2);
    // Font code and counts get values of their own here, so that a partly applied read would show.
    gChecklistFontCode = 2;
    gChecklistRandomize = 0;
    Sim_InjectFault(SimFault_Silence, exchange, kSimFaultAlways);
    Edit({[] { UiTest_Click(IDC_CHK_ReadEcm); },
          [] {
            EXPECT_EQ(Row(1), " ");
            EXPECT_FALSE(UiTest_Enabled(IDC_CHK_Save));
            UiTest_Click(IDC_CHK_Exit);
          }});
    Sim_ClearFaults();
    EXPECT_EQ(gChecklistCount, 2);
    EXPECT_EQ(gChecklistEngOffCount, 2);
    EXPECT_EQ(gChecklistFontCode, 2);
    // The working copy was filled from the checklist when the editor opened, though its rows stay
    // blank while nothing is pending.
    EXPECT_EQ(Checklist_ItemText(ChecklistEditList[1]), "Q1");
    EXPECT_EQ(gChecklistEditFromEcm, 0);
  }
}

// A module whose block announces no items (structure 1's): Read ECM, Next
// and Previous each say there is no list, and nothing changes.
TEST_F(ChecklistEditor, WithoutAListEachPressSaysSo) {
  Start("access-s1-complete");
  Open();
  // Cleared because the total of screens is made from these two counts.
  gChecklistEngOffCount = gChecklistEngOnCount = 0;
  struct Case {
    int id;
    const char* text;
  };
  for (const Case c : {Case{IDC_CHK_ReadEcm, "No Checklist Items stored in the ECM"},
                       Case{IDC_CHK_Next, "No Checklist Items - use Read ECM or Open File"},
                       Case{IDC_CHK_Previous, "No Checklist Items - use Read ECM or Open File"}}) {
    SCOPED_TRACE(c.text);
    // Emptied in each round, so that the size of 1 below counts the message of this press alone.
    Msg_ResetRecorder();
    Edit({[c] {
            UiTest_Click(c.id);
            ASSERT_EQ(Msg_Recorded().size(), 1u);
            EXPECT_EQ(Msg_Recorded()[0].text, c.text);
            EXPECT_EQ(UiTest_Text(IDC_CHK_ScreenLabel), "<  Screen 1 >");
            EXPECT_EQ(UiTest_Text(IDC_CHK_TotalLabel), "Total Screens: < 0 >");
            EXPECT_FALSE(UiTest_Enabled(IDC_CHK_Save));
            UiTest_Shot("no-list");
            UiTest_Click(IDC_CHK_Exit);
          }});
    EXPECT_EQ(gChecklistEditFromEcm, 0);
  }
}

TEST_F(ChecklistEditor, SaveCommitsMarksPendingAndWritesTheChecklistFile) {
  Fill(2, 1);
  gChecklistListPending = 1;
  gChecklistPath = dir_ + "/lists.old/chk.txt";
  // The proposed name puts ECM_CheckList_DownLoad between name and extension: chk.txt becomes
  // chkECM_CheckList_DownLoad.txt. The folder lists.old has a dot as well, so a cut at the first
  // dot of the path would give another name.
  const std::string saved = dir_ + "/lists.old/chkECM_CheckList_DownLoad.txt";
  std::filesystem::create_directories(dir_ + "/lists.old");
  // Queued before the editor runs, since Save asks for the file while its click is handled.
  UiTest_QueueFile(saved);
  Edit({[] {
          // The 70 characters are cut to 57 as soon as they are typed, before Save is pressed.
          UiTest_Type(IDC_CHK_Text1, std::string(70, 'y'));
          EXPECT_EQ(Checklist_ItemText(ChecklistEditList[1]), std::string(57, 'y'));
          UiTest_Click(IDC_CHK_Save);
        },
        [] { UiTest_Click(IDC_CHK_Exit); }});
  ASSERT_GE(UiTest_FileDialogs().size(), 1u);
  EXPECT_EQ(UiTest_FileDialogs().back().proposed, saved);
  EXPECT_EQ(gChecklistListPending, 1);
  EXPECT_EQ(Checklist_ItemText(ChecklistList[1]), std::string(57, 'y'));
  const std::vector<std::string> l = Lines(saved);
  ASSERT_EQ(l.size(), 13u);
  EXPECT_EQ(l[0], "Item Count\tEngine On/Off\tChecklist Text");
  EXPECT_EQ(l[2], "Checklist Master List");
  EXPECT_EQ(l[6], "Arial Font Size: 12");
  EXPECT_EQ(l[8], "No of Records =  2");
  EXPECT_EQ(l[11].substr(0, 22), " 1\tCRIT_PARAM\tENG_OFF\t");
  EXPECT_EQ(l[12].substr(0, 21), " 2\tCRIT_PARAM\tENG_ON\t");
  EXPECT_EQ(l[12].size(), 21u + 64u + 1u) << "the 64 bytes of the text, then a TAB";
}

}  // namespace
