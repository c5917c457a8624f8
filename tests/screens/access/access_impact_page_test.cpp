// The access/impact page in a host window against the simulator: its New
// edits (thresholds with the edit date, horn times), the data-set reader's
// variants, the three listing layouts, the decline that brings the list
// back, and the calibration's end of the live read.
#include "access_fixture.h"
#include "app/main_commands.h"
#include "app/pages/access_fillers.h"
#include "app/pages/page_decl.h"
#include "commands/roads_fixture.h"
#include "screens/access/access_dialogs.h"
#include "screens/access/access_impact_page.h"
#include "sim/sim.h"

namespace {

// Runs the access/impact page inside a host window, and checks the data-set reader behind its
// import as well. OnPage creates the host and the child page, builds the page, queues the steps
// and a final close, and only then runs the host modally; HostCB ends that run on command 2. The
// page handle is kept in page_, through which the steps and T reach the controls. The feature
// flags are globals that decide how a card row is read and listed, so the tests set them before an
// import.
intptr_t HostCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Command && ev.id == 2) Ui_EndDialog(dlg, 0);
  return 0;
}

class AccessImpactPage : public RoadsTest, protected AccessFiles {
 protected:
  void SetUp() override {
    RoadsTest::SetUp();
    Begin();
    ProgramFonts();
    gPfAcc_ImpactSensorEnabled = 1;
    gPfTelem_BigQuill = 0;  // a READ of a BigQuill elsewhere leaves it set
  }
  void TearDown() override {
    End();
    RoadsTest::TearDown();
  }
  // The page built into a host window, the steps, the window closed.
  static void OnPage(std::vector<std::function<void()>> steps) {
    const UiHandle host = Ui_DialogCreate(0, UiDialogDef{"Access/Impact", 0, 0, 560, 338, UiD_Caption | UiD_SysMenu,
                                                         nullptr, 0},
                                          HostCB);
    page_ = Ui_DialogCreate(host, UiDialogDef{"", 2, 2, 556, 332, UiD_Child, nullptr, 0}, nullptr);
    Ui_SetDialogColors(page_, kPageGrey, UiColor_Default);
    EXPECT_EQ(AccessImpact_Screen(page_), 0);
    for (auto& s : steps) UiTest_Then(std::move(s));
    // Queued after the caller's steps, so they need not close the host. A step that opens a
    // further dialog must still close that one, or this close would reach the wrong window.
    UiTest_Then([] { UiTest_CloseBox(); });
    Ui_DialogModal(host);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
  static std::string T(int id) { return Ui_GetText(page_, id); }
  std::string DataSet(const std::vector<std::string>& rows, const std::string& name = "set.txt") {
    return Write(name, Head("ACCESS CARD MAIN LIST"), 10, rows);
  }
  // Import Data Set: Yes, the file, the listing (cancelled when empty), the answer.
  static void Import(const std::string& file, const std::string& listing, int answer) {
    // All answers and files are queued before the click, because the import asks for them while
    // the click is being handled.
    Msg_QueueAnswer(MsgBox_IdYes);
    UiTest_QueueFile(file);
    if (listing.empty())
      UiTest_QueueFileCancel();
    else
      UiTest_QueueFile(listing);
    Msg_QueueAnswer(answer);
    UiTest_Click(IDC_AIP_ImportDataSet);
  }
  static inline UiHandle page_ = 0;
};

TEST_F(AccessImpactPage, ThresholdsDateTheirChangeAndHornTimesClip) {
  gAccCur.AccelerometerThresholdXYHor = 2;
  gAccNew.AccelerometerThresholdXYHor = 2;
  gAcc_ImpactDataEditDate = "05-05-2020";
  OnPage({[] {
    UiTest_Type(IDC_AIP_ThresholdXYNew, "2");
    EXPECT_EQ(gAcc_ImpactDataEditDate, "05-05-2020") << "the Current value: no change";
    // 0.001 is raised to 0.002929687, the worth of one accelerometer count. As that differs from
    // the Current value 2, the edit date changes too.
    UiTest_Type(IDC_AIP_ThresholdXYNew, "0.001");
    EXPECT_NEAR(static_cast<double>(gAccNew.AccelerometerThresholdXYHor), 0.002929687, 1e-12);
    EXPECT_EQ(gAcc_ImpactDataEditDate, "01-01-2024");
    UiTest_Type(IDC_AIP_ThresholdZNew, "99");
    EXPECT_EQ(T(IDC_AIP_ThresholdZNew), "12.0000");
    // Horn times are held between 10 and 30,000: 5 is raised to 10, and 40,000, accepted with its
    // comma, is cut to 30,000.
    UiTest_Type(IDC_AIP_HornOnMsNew, "5");
    EXPECT_EQ(gAccNew.HornAfterImpactONTimeMS, 10);
    UiTest_Type(IDC_AIP_HornOffMsNew, "40,000");
    EXPECT_EQ(T(IDC_AIP_HornOffMsNew), "30,000");
    UiTest_Click(IDC_AIP_ImpactXYNew);
    EXPECT_EQ(gAccNew.VehicleImpactXYHorizontalPl, 1);
    UiTest_Shot("access-impact");
  }});
  EXPECT_EQ(gAccNew.HornAfterImpactOFFTimeMS, 30000);
}

TEST_F(AccessImpactPage, TheDataSetReaderFollowsTheModulesCodes) {
  struct Card {
    uint16_t user;
    uint32_t id, facility;
    uint16_t expiry;
    bool operator==(const Card&) const = default;
  };
  struct Case {
    const char* name;
    int bigQuill, codes, codes2;
    const char* row;
    std::vector<Card> want;
  };
  // The expiry date is packed as years since 2000 times 512, plus month times 32, plus day:
  // 06/30/2027 gives 13824 + 192 + 30 = 14046.
  const uint16_t june2027 = 27 * 512 + 6 * 32 + 30;
  // The first two cases read the same row. With the date column, user code 12 is shifted by 8 and
  // card 500 gets the date; without it "06/30/2027" is read as user code 6 and 12 to 500 as a
  // range, stored as a start and an end record. With programmable codes off, 100 to 103 becomes
  // four single cards and the code is not shifted. With only the first flag on, the shift is 3, so
  // 12 is stored as 96.
  const Case kCases[] = {
      {"date column", 1, 1, 1, "06/30/2027\t12\t500\t0\tAnn Lee\t7", {{12 << 8, 500, 7, june2027}}},
      {"no date column", 0, 1, 1, "06/30/2027\t12\t500\t0\tAnn Lee\t7",
       {{6 << 8 | kCardBlockStart, 12, 0, 0}, {6 << 8 | kCardBlockEnd, 500, 0, 0}}},
      {"range as singles", 0, 0, 0, "12\t100\t103\tAnn Lee\t7",
       {{12, 100, 7, 0}, {12, 101, 7, 0}, {12, 102, 7, 0}, {12, 103, 7, 0}}},
      {"shift by 8", 0, 1, 1, "12\t100\t103\tAnn Lee\t7",
       {{12 << 8 | kCardBlockStart, 100, 7, 0}, {12 << 8 | kCardBlockEnd, 103, 7, 0}}},
      {"shift by 3", 0, 1, 0, "12\t100\t0\tAnn Lee\t7", {{12 << 3, 100, 7, 0}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetLists();
    gPfTelem_BigQuill = c.bigQuill;
    gPfAcc_ProgrammableAccessCodes = c.codes;
    gPfAcc_ProgrammableAccessCodes2 = c.codes2;
    ASSERT_EQ(ListFile_ReadDataSet(0, DataSet({c.row})), 1) << FirstText();
    std::vector<Card> got;
    // Records count from 1, so the last one is at gAccessCardCount itself.
    for (int32_t i = 1; i <= gAccessCardCount; ++i) {
      const AccessCardRec& r = AccessCardList[static_cast<size_t>(i)];
      got.push_back({r.UserCodeFlags, r.CardId, r.FacilityCode, r.ExpiryDate});
    }
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(gAccessCardListPending, 1);
  }
  gPfTelem_BigQuill = 0;
  const std::string other = Write("other.txt", Head("PASSWORD MAIN LIST"), 10, {"1\t0\t5\tx\t1"});
  EXPECT_EQ(ListFile_ReadDataSet(0, other), 0);
  EXPECT_EQ(RoadsTest::Texts(),
            std::vector<std::string>{"Selected File is NOT an Access Card Main/Master List:  " + other});
}

TEST_F(AccessImpactPage, TheListingHasThreeLayouts) {
  struct Case {
    int bigQuill, codes;
    size_t titleBlanks;
    std::string head;
    size_t lines;  // the expiry head is 20 wide: "  User Code" at column 20 starts a line of its own
  };
  const Case kCases[] = {{1, 1, 25, "  License Expiration", 9}, {0, 1, 25, "  User Code        ID", 7},
                         {0, 0, 74, "  User Code     ID", 7}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.head);
    ResetLists();
    gPfTelem_BigQuill = c.bigQuill;
    gPfAcc_ProgrammableAccessCodes = c.codes;
    gPfAcc_ProgrammableAccessCodes2 = 1;
    // Only the BigQuill row starts with a date, since there the reader takes the user code from
    // the second column.
    const std::string set = DataSet({c.bigQuill ? "03/31/2030\t4\t77\t0\tx\t9" : "4\t77\t0\tx\t9"}), listing = dir_ + "/listing.txt";
    // Removed first, so the lines checked below were written in this round.
    std::filesystem::remove(listing);
    OnPage({[&] { Import(set, listing, MsgBox_IdYes); }});
    const auto lines = Lines(listing);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], std::string(c.titleBlanks, ' ') + "ACCESS CARD MAIN LIST");
    EXPECT_EQ(lines[4].substr(0, c.head.size()), c.head);
    EXPECT_EQ(lines.size(), c.lines);
  }
}

// No brings back the list as it stood, records and all.
TEST_F(AccessImpactPage, DecliningTheImportRestoresThePreviousList) {
  gPfAcc_ProgrammableAccessCodes = 0;
  // The first set holds one card and the second a range of three ids, so a count of 1 with card 40
  // can only be the first list.
  const std::string first = DataSet({"3\t40\t0\tx\t2"}, "first.txt");
  const std::string second = DataSet({"5\t90\t92\tx\t2"}, "second.txt");
  OnPage({[&] {
    Import(first, "", MsgBox_IdYes);
    EXPECT_EQ(T(IDC_ACC_CardsLoaded), "YES");
    Import(second, "", MsgBox_IdNo);
  }});
  EXPECT_EQ(gAccessCardCount, 1);
  EXPECT_EQ(AccessCardList[1].CardId, 40u);
  EXPECT_EQ(gAccessCardListPending, 1) << "the first import still waits";
}

TEST_F(AccessImpactPage, CalibrationEndsTheLiveReadItStarted) {
  Start("access-s1-complete");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  Main_Copy(0);
  // Set again because the READ above came after SetUp.
  gPfAcc_ImpactSensorEnabled = 1;
  gAccNew.VerticalAccelerometerOrient = 0;
  // The click opens the calibration dialog, the second step works in it and closes it, and the
  // third finds itself back on the page.
  OnPage({[] { UiTest_Click(IDC_AIP_CalibrateNew); },
          [] {
            UiTest_Click(IDC_CAL_Get);
            UiTest_Click(IDC_CAL_Calibrate);
            UiTest_CloseBox();
          },
          [] { EXPECT_TRUE(Ui_GetCheck(page_, IDC_AIP_CalibrateNew)) << "the axis is set"; }});
  const auto& sent = Sim_Received();
  ASSERT_GE(sent.size(), 2u);
  // The axis read ends in 0x01; this last request differs only in its final 0xFF, which ends the
  // live read. The dialog run on its own sends no such request, so it comes with the use from the
  // page.
  EXPECT_EQ((std::vector<uint8_t>(sent.back().begin(), sent.back().begin() + 7)),
            (std::vector<uint8_t>{0x65, 0, 0x41, 1, 3, 0xFF, 0xFF}));
  EXPECT_EQ(gAcc_CalibrateOrientationChecked, 1);
  EXPECT_EQ(gAccNew.VerticalAccelerometerOrient, 1);
}

}  // namespace
