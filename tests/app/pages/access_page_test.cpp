// The access-control page in the main window against the simulator: its New
// edits, the three list imports with their questions, listings and declines,
// the indicators, and a PROGRAM after the imports that sends exactly the
// pending lists, which the checklist editor then reads back.
#include <cstring>

#include "app/main_window_fixture.h"
#include "app/main_window_ids.h"
#include "app/pages/access_fillers.h"
#include "app/pages/access_page.h"
#include "app/pages/page_table.h"
#include "settings/feature_flags.h"
#include "screens/access/access_dialogs.h"
#include "screens/access/access_fixture.h"
#include "screens/access/checklist_editor.h"

namespace {

// Works the access-control page as a user would, with typing, clicks, and queued message answers
// and file choices, then checks the globals, the page's texts, the listing files and the frames
// the simulator received. OnPage puts a test's steps between opening the tab and clicking Exit,
// and Import does one list import. Whatever a click will ask for is queued before that click, and
// what a dialog or an import leaves behind is checked in a later step. The recorders are cleared
// between steps so that a check sees only the messages or frames it is about.
class AccessPage : public MainWindowTest, protected AccessFiles {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Begin(false);
  }
  // Undoes SetUp in reverse: the access files end first, then the main window's own teardown runs.
  void TearDown() override {
    End();
    MainWindowTest::TearDown();
  }
  static UiHandle P() { return MainPageDlg[7][1]; }
  static std::string T(int id) { return Ui_GetText(P(), id); }
  // The page shown (tab 7), then the steps, then the window closed.
  void OnPage(std::vector<std::function<void()>> steps) {
    // The tab control is given 6 for the page that MainPageDlg holds under 7. The New column is
    // filled here because tests set the globals directly, before the window runs.
    steps.insert(steps.begin(), [] {
      UiTest_SelectTab(IDC_TAB_Main, 6);
      NewSet_Show_OptionFlags(P());
    });
    // Exit is a step of its own at the end, so the last checks still find the page open.
    steps.push_back([] { UiTest_Click(IDC_BUTTON_Exit); });
    Run(steps);
  }
  // One import through the page: the opening question Yes, the file, the
  // listing saved as listing (or cancelled when empty), the import answer.
  static void Import(int button, const std::string& file, const std::string& listing, int answer) {
    // The answers are used in the order they are queued: Yes for the opening question, then answer
    // for the import question. The two files go the same way, first the one to open, then the
    // listing to save. The click comes last because it sets off the questions.
    Msg_QueueAnswer(MsgBox_IdYes);
    UiTest_QueueFile(file);
    // Cancelling the listing does not cancel the import; the question about proceeding still
    // follows and decides it.
    if (listing.empty())
      UiTest_QueueFileCancel();
    else
      UiTest_QueueFile(listing);
    Msg_QueueAnswer(answer);
    UiTest_Click(button);
  }
  std::string CardFile(const std::string& name, const std::vector<std::string>& rows) {
    // The date depends on the name, so a test can tell from gAccessCardFileDate whether a.txt or
    // b.txt is in place. The card format in the heading ends up as option 2 of the New column.
    return Write(name, Head("ACCESS CARD MAIN LIST", name == "b.txt" ? "05-06-2025" : "03-14-2025", " ",
                            "Card Format: HID N1002"),
                 19, rows);
  }
};

TEST_F(AccessPage, NewEditsClipAndShowTheEditMask) {
  // Both switches have to be on before the page is filled, otherwise the boxes edited below are
  // greyed and show "N/A".
  gAccNew.VehicleInspectionTimerTurne = 1;
  gPfAcc_ProgrammableAccessCodes = 1;
  OnPage({[] {
    struct Case {
      int id;
      const char* typed;
      const char* shown;
    };
    // The order matters, as the last entry for an id is what the record holds afterwards. Too
    // large a value is cut to the upper limit, as 20 to 18.2, and halves go to the even number:
    // 2.5 gives 2, 3.5 gives 4. A typed comma is accepted but not shown again.
    const Case cases[] = {{0x9D4, "20", "18.200"},   {0x9D4, "abc", ".003"},   {0x9D9, "0.01", ".050"},
                          {0x9DA, "2.5", "2"},       {0x9DA, "3.5", "4"},      {0x9DA, "99", "31"},
                          {0x9DA, "0", "1"},         {0x9F2, "1,000", "1000.000"}, {0x9DF, "9999", "3600.000"}};
    for (const Case& c : cases) {
      UiTest_Type(c.id, c.typed);
      EXPECT_EQ(T(c.id), c.shown) << c.typed;
    }
    // The box shows .003, but the record keeps the unrounded 0.0025 left by "abc".
    EXPECT_NEAR(static_cast<double>(gAccNew.VehicleInspectionTimerHrs), 0.0025, 1e-12);
    EXPECT_EQ(gAccNew.VehicleCategoryTugger4ForkL, 1);
    EXPECT_EQ(gAccNew.SeatSwitchLogoutDelaySecs, 1000);
    // The list counts are shown only: a lost focus there reads nothing.
    gAccessCardCount = 2048;
    NewSet_Show_OptionFlags(P());
    UiTest_Focus(0x9C9);
    UiTest_Tab();
    EXPECT_EQ(gAccessCardCount, 2048);
    EXPECT_EQ(T(0x9C9), "2,048");
    UiTest_Click(0x9D0);  // inspection off: the timer rows go "N/A"
    EXPECT_EQ(gAccNew.VehicleInspectionTimerTurne, 0);
    EXPECT_EQ(T(0x9D4), "N/A");
    // 0x9EF is option 4 of the New card types, which start at 0x9EB, so 35 is stored.
    UiTest_Click(0x9EF);
    EXPECT_EQ(gAcc_RFIDCardType, 35);
    UiTest_Shot("access-page");
  }});
}

// "Config" and "Access Codes" open their dialogs over the page.
TEST_F(AccessPage, ConfigAndAccessCodesOpenTheirDialogs) {
  gPfAcc_ProgrammableAccessCodes = 1;
  // Emptied so that the 0x80 checked at the end can only come from the one box clicked in the
  // dialog.
  gAccNew.OperatorActions = {};
  OnPage({[] { UiTest_Click(IDC_ACC_Config); },
          [] {
            EXPECT_EQ(UiTest_Caption(), "Access Control - Config");
            UiTest_Click(Cfg_Check(kCfgNew, 0));
            UiTest_Click(IDC_ACFG_Exit);
          },
          [] { UiTest_Click(IDC_ACC_AccessCodes); },
          [] {
            EXPECT_EQ(UiTest_Caption(), "User Access Authority");
            UiTest_Type(IDC_UAA_Reset1, "7");
            UiTest_Click(IDC_UAA_Exit);
          }});
  // The first New check box is the top bit of element 1. Finding it here, like the reset code 7
  // below, shows that leaving the dialogs with Exit keeps the edits.
  EXPECT_EQ(gAccNew.OperatorActions[1], 0x80);
  EXPECT_EQ(gAcc_ResetAuthorizationCode1, 7);
}

TEST_F(AccessPage, ImportsAskListAndDeclinesBringBackTheEarlierImportWhole) {
  // The two files differ in count, card ids and date, so anything left over from the declined
  // b.txt would show.
  const std::string a = CardFile("a.txt", {"5\t00/00/00\t100\t0\tAnn\t7", "5\t00/00/00\t300\t0\tBo\t7"});
  const std::string b = CardFile("b.txt", {"9\t00/00/00\t555\t0\tCy\t8"});
  OnPage({[&] {
            // No to the opening question: nothing at all.
            Msg_QueueAnswer(MsgBox_IdNo);
            UiTest_Click(IDC_ACC_LoadCards);
            EXPECT_EQ(MainWindowTest::Texts(), std::vector<std::string>{
                                   "Opening this File will Change all RFID Card IDs when programming ECMs"});
            EXPECT_TRUE(UiTest_FileDialogs().empty());
            Msg_ResetRecorder();
            Import(IDC_ACC_LoadCards, a, dir_ + "/a_output.txt", MsgBox_IdYes);
          },
          [&] {
            EXPECT_EQ(MainWindowTest::Texts(), (std::vector<std::string>{
                                   "Opening this File will Change all RFID Card IDs when programming ECMs",
                                   "Proceed w/ Importing New RFID Card IDs ?"}));
            // Entry 0 is the dialog that opened the file and entry 1 the one for the listing,
            // which proposes the input's name with _output added.
            EXPECT_EQ(UiTest_FileDialogs()[1].proposed, dir_ + "/a_output.txt");
            EXPECT_EQ(T(IDC_ACC_CardsLoaded), "YES");
            EXPECT_EQ(T(0x9C9), "2");
            EXPECT_TRUE(Ui_GetCheck(P(), 0x9ED)) << "the file's card format";
            EXPECT_EQ(Lines(dir_ + "/a_output.txt").size(), 8u);
            // A second import declined: the first comes back whole.
            Msg_ResetRecorder();
            Import(IDC_ACC_LoadCards, b, "", MsgBox_IdNo);
          },
          [&] {
            EXPECT_EQ(MainWindowTest::Texts().back(), "Proceed w/ Importing New RFID Card IDs ?");
            EXPECT_EQ(gAccessCardCount, 2);
            // The list counts from 1: entry 2 is the file's second row, card 300.
            EXPECT_EQ(AccessCardList[2].CardId, 300u);
            EXPECT_EQ(gAccessCardFileDate, "03-14-2025");
            EXPECT_EQ(gAccessCardListPending, 1);
            EXPECT_EQ(T(IDC_ACC_CardsLoaded), "YES");
            // "TXT" is refused, and the pending import is asked about again;
            // No now undoes the first import too.
            Msg_ResetRecorder();
            Msg_QueueAnswer(MsgBox_IdYes);
            // The extension is compared by case, so .TXT is refused. No listing is queued, since
            // the refusal leads straight to the import question.
            UiTest_QueueFile(dir_ + "/A.TXT");
            Msg_QueueAnswer(MsgBox_IdOk);  // the extension message
            Msg_QueueAnswer(MsgBox_IdNo);
            UiTest_Click(IDC_ACC_LoadCards);
          },
          [&] {
            EXPECT_EQ(MainWindowTest::Texts(), (std::vector<std::string>{
                                   "Opening this File will Change all RFID Card IDs when programming ECMs",
                                   "Selected File MUST have .txt extension - " + dir_ + "/A.TXT",
                                   "Proceed w/ Importing New RFID Card IDs ?"}));
            EXPECT_EQ(gAccessCardListPending, 0);
            EXPECT_EQ(gAccessCardCount, 0);
            EXPECT_EQ(T(IDC_ACC_CardsLoaded), "NO");
            // A count of 0 is shown as an empty box, not as "0".
            EXPECT_EQ(T(0x9C9), "");
          }});
}

TEST_F(AccessPage, AcceptedChecklistTakesTheFilesEngineCounts) {
  std::vector<std::string> rows;
  // Questions 1 to 7 are ENG_OFF and 8 to 12 ENG_ON, which gives the counts 7 and 5 expected
  // below.
  for (int i = 1; i <= 12; ++i)
    rows.push_back(" " + std::to_string(i) + "\tCRIT_PARAM\t" + (i <= 7 ? "ENG_OFF" : "ENG_ON") + "\tQ\t");
  const std::string path = Checklist(rows, "chk.txt");
  OnPage({[&] { Import(IDC_ACC_LoadChecklist, path, dir_ + "/chk_output.txt", MsgBox_IdYes); },
          [&] {
            EXPECT_EQ(MainWindowTest::Texts().back(), "Proceed w/ Importing New Checklist ?");
            EXPECT_EQ(gChecklistEngOffCount, 7);
            EXPECT_EQ(gChecklistEngOnCount, 5);
            EXPECT_EQ(gChecklistCount, 12);
            EXPECT_EQ(T(IDC_ACC_ChecklistLoaded), "YES");
            const std::vector<std::string> l = Lines(dir_ + "/chk_output.txt");
            // Stops the step before l[6] is read from a listing that is too short.
            ASSERT_GE(l.size(), 9u);
            EXPECT_EQ(l[6], "   Total ENG_OFF Questions: 7");
          }});
}

// READ and COPY of a telematics module, the three imports, PROGRAM: exactly
// the pending lists go out, the password's user code 5 as 05 80; the
// editor's Read ECM then gives the checklist back.
TEST_F(AccessPage, ProgramAfterTheImportsSendsThePendingLists) {
  Start("bigquill-complete:gen2");
  const std::string cards = CardFile("cards.txt", {"5\t00/00/00\t100\t0\tAnn\t7"});
  const std::string pw = Write("pw.txt", Head("PASSWORD MAIN LIST"), 10, {"5\t01/15/25\tsecret\t42\tAnn\t7"});
  const std::string chk = Checklist({" 1\tSERVC_PARAM\tENG_OFF\tTyres\t", " 2\tCRIT_PARAM\tENG_ON\tHorn\t",
                                     " 3\tCRIT_PARAM\tENG_ON\tLights\t"});
  // Picks the frames of one list out of everything received: 0x7F for cards, 0x7E for passwords,
  // 0x7D for the checklist. The length test comes first so that the bytes compared after it exist.
  auto frames = [](uint8_t cmdSub) {
    std::vector<std::vector<uint8_t>> out;
    for (const auto& f : Sim_Received())
      if (f.size() > 7 && f[0] == 0xAB && f[2] == 0xF0 && f[3] == cmdSub) out.push_back(f);
    return out;
  };
  // Run is called directly instead of OnPage because READ and COPY come before the tab is opened.
  Run({[] {
         Msg_ResetRecorder();
         UiTest_Click(IDC_BUTTON_Read);
       },
       [] { UiTest_Click(IDC_BUTTON_Copy); },
       [&] {
         UiTest_SelectTab(IDC_TAB_Main, 6);
         Msg_ResetRecorder();
         Import(IDC_ACC_LoadPasswords, pw, "", MsgBox_IdYes);
       },
       [&] {
         // Forgets the frames of the READ, so the counts below are those of this PROGRAM only.
         Sim_ClearReceived();
         UiTest_Click(IDC_BUTTON_Program);
       },
       [&] {
         EXPECT_TRUE(frames(0x7F).empty()) << "no card list pending";
         EXPECT_TRUE(frames(0x7D).empty()) << "no checklist pending";
         const auto p = frames(0x7E);
         ASSERT_EQ(p.size(), 1u);
         EXPECT_EQ(std::string(p[0].begin() + 8, p[0].begin() + 14), "secret");
         // The list data starts at byte 8 of the frame. The user code sits 32 bytes into it, low
         // byte first, after the password at its start.
         EXPECT_EQ(p[0][8 + 32], 0x05);
         EXPECT_EQ(p[0][8 + 33], 0x80);
         Import(IDC_ACC_LoadCards, cards, "", MsgBox_IdYes);
       },
       [&] { Import(IDC_ACC_LoadChecklist, chk, "", MsgBox_IdYes); },
       [&] {
         Sim_ClearReceived();
         UiTest_Click(IDC_BUTTON_Program);
       },
       [&] {
         EXPECT_EQ(frames(0x7F).size(), 1u);
         EXPECT_EQ(frames(0x7E).size(), 1u) << "a pending list goes again";
         // The three questions take two frames, while the single card and the single password fit
         // in one each.
         ASSERT_EQ(frames(0x7D).size(), 2u);
         Msg_ResetRecorder();
         UiTest_Click(IDC_ACC_EditChecklist);
       },
       [] { UiTest_Click(IDC_CHK_ReadEcm); },
       [] {
         EXPECT_EQ(UiTest_Text(IDC_CHK_Text1), "Tyres");
         EXPECT_EQ(UiTest_Text(IDC_CHK_Text1 + 2), "Lights");
         EXPECT_EQ(gChecklistCount, 3);
         UiTest_Click(IDC_CHK_Exit);
       },
       [] { UiTest_Click(IDC_BUTTON_Exit); }});
  // The recorder was last cleared just before the editor opened, so this covers its Read ECM and
  // both exits.
  EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
}

}  // namespace
