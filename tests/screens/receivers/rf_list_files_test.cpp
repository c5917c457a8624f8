// The RF-ID list views and list files: the cells of both layouts, the
// writer's columns, the reader's rows (hand-typed, cut short, empty texts,
// more rows than the list holds), the titles, and the open and save
// commands with their refusals.
#include <gtest/gtest.h>

#include "rf_list_fixture.h"

namespace {

// The tests go from the views to the writer, the reader and the open and save commands built on
// them. Parse feeds lines straight to the reader without a file, while the other tests use files
// in the fixture's temporary folder. Both lists are globals with entries from 1 and a separate
// count, so each result is checked on the list as well as on the returned value.
class RfListFiles : public RfListTest {
 protected:
  // Reads lines into the main list; the result.
  static RfListRead Parse(const std::vector<std::string>& lines) {
    // The parser takes its count as a 32-bit reference, and the main list's count is narrower, so
    // it passes through a local. It is written back after a refusal too, which lets the tests see
    // that the reader left it alone.
    int32_t count = RfMainList_Count;
    const RfListRead r = RfListFile_ParseLines(lines, RfMainList, count);
    RfMainList_Count = static_cast<uint16_t>(count);
    return r;
  }
  // The text fields have a fixed length, so the length is given and the padding is part of the
  // compared string.
  static std::string Site(const RfIdRec& r) { return std::string(r.SiteCode, 20); }
  static std::string Location(const RfIdRec& r) { return std::string(r.DevLocation, 30); }
};

constexpr int kView = 0x300;

UiHandle ViewDialog() {
  // Static, so that the control table and the definition still exist after the function has
  // returned the open dialog.
  static const UiControl table[] = {{kView, UiKind_ListView, UiS_Border, "", 0, 0, 300, 100}};
  static const UiDialogDef def = {"Views", 0, 0, 310, 110, UiD_Caption, nullptr, 0};
  const UiHandle d = Ui_DialogCreate(0, def, nullptr);
  Ui_AddControls(d, table);
  return d;
}

TEST_F(RfListFiles, ViewsShowTheLayoutsCellsAndEveryFillReplacesTheRows) {
  const UiHandle d = ViewDialog();
  // 6 is the highest column index, not the number of columns: with the hidden column 0 there are
  // seven. The 30 rows are filled with placeholder texts.
  RfList_SetColumns(d, kView, 6, 30);
  EXPECT_EQ(Ui_LvRowCount(d, kView), 30);
  // The placeholders count rows and columns from 1, the cell calls from 0.
  EXPECT_EQ(Ui_LvCell(d, kView, 0, 1), "Column 2 Row 1");
  EXPECT_EQ(Ui_LvColumnWidth(d, kView, 0), 0) << "the hidden column";
  const int width = Ui_LvColumnWidth(d, kView, 6);
  RfIdList_FillListView(d, RfMainList, kView, 6, 0);
  EXPECT_EQ(Ui_LvRowCount(d, kView), 0);
  EXPECT_EQ(Ui_LvColumnWidth(d, kView, 6), width) << "an empty fill keeps the widths";

  // The largest ID, a zone of 0 that shows as an empty cell, and the bytes 0x80 and 0x10, which
  // show as Zone and Transition just as a 1 would.
  RfMainList[1] = RfEntry(4294967295u, 0, 0x80, 0x10, "SITE A");
  // RfEntry fills its texts with blanks, a bare record leaves them NUL. That is why the first row
  // expects 30 blanks as its location and the second an empty cell.
  RfMainList[2] = RfIdRec{};  // texts never set: NUL bytes
  RfMainList[2].RfId = 999;
  RfMainList[2].ZoneNo = 3;
  // Filled twice on purpose: if a fill added to the rows already there, the count would be 4.
  for (int pass = 0; pass < 2; ++pass) RfIdList_FillListView(d, RfMainList, kView, 6, 2);
  ASSERT_EQ(Ui_LvRowCount(d, kView), 2) << "the second fill deleted the first's rows";
  const std::vector<std::string> want[2] = {
      {"", "4,294,967,295", "", "Zone", "Transition", "SITE A              ", std::string(30, ' ')},
      {"", "999", "3", "Ped.", "Flood", "", ""}};  // never-set texts (NUL bytes) show empty
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c <= 6; ++c) EXPECT_EQ(Ui_LvCell(d, kView, r, c), want[r][static_cast<size_t>(c)]) << r << c;

  const int master = 0x301;
  // A second list view for the master layout, whose highest column index is 3, hence four columns.
  Ui_AddControl(d, UiControl{master, UiKind_ListView, UiS_Border, "", 0, 0, 300, 100});
  RfList_SetMasterColumns(d, master, 3, 30);
  EXPECT_EQ(Ui_LvColumnCount(d, master), 4);
  RfMasterList_FillListView(d, RfMainList, master, 3, 1);
  EXPECT_EQ(Ui_LvCell(d, master, 0, 1), "4,294,967,295");
  EXPECT_EQ(Ui_LvCell(d, master, 0, 2), "SITE A              ");
}

TEST_F(RfListFiles, WriterLaysOutTheHeaderAndEachRowsColumns) {
  // The entries are out of order (4294967295, 1234567, 5) so that the writer's sort can be seen
  // both in the list and in the file.
  RfMainList[1] = RfEntry(4294967295u, 2, 0, 0, "B");
  RfMainList[2] = RfEntry(1234567, 3, 0x80, 0x10, "SITE", "Dock");
  // Index 5 lies in the padding behind "SITE"; the expected line shows a blank there.
  RfMainList[2].SiteCode[5] = '\0';  // a NUL is written as a blank
  RfMainList[3] = RfIdRec{};         // never set: zone 0 and NUL texts
  RfMainList[3].RfId = 5;
  const std::string path = dir_ + "/main.txt";
  ASSERT_TRUE(RfListFile_Write(path, RfMainList, 3, false));
  EXPECT_EQ(+RfMainList[1].RfId, 5u) << "the writer sorts the list itself";
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(path));
  // getline splits at the LF only, so each line must still end in the CR, which is checked and
  // then cut off.
  for (std::string l; std::getline(in, l);) {
    ASSERT_FALSE(l.empty());
    ASSERT_EQ(l.back(), '\r');
    lines.push_back(l.substr(0, l.size() - 1));
  }
  // Eight header lines and three rows.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], std::string(74, ' ') + "RF RECEIVER ID MAIN LIST");
  EXPECT_EQ(lines[3], "NOTE for manual entry: There HAS TO BE A 'TAB' between each column");
  EXPECT_EQ(lines[6], "  RFID No.   \t     SITE CODE      \t DEVICE LOCATION DESCRIPTION  \t ZONE NO. \t ZONE/PED \t"
                      " TRANSITION ");
  EXPECT_EQ(lines[7], std::string(13, '-') + "\t" + std::string(20, '-') + "\t" + std::string(30, '-') + "\t" +
                          std::string(10, '-') + "\t" + std::string(10, '-') + "\t" + std::string(12, '-'));
  // The ID is set to the right of a field 13 wide. Zone 0 is written as blanks, not as a digit.
  EXPECT_EQ(lines[8], "            5\t" + std::string(20, ' ') + "\t" + std::string(30, ' ') +
                          "\t         \t   Ped.   \t Flood");
  EXPECT_EQ(lines[9], "    1,234,567\tSITE" + std::string(16, ' ') + "\tDock" + std::string(26, ' ') +
                          "\t     3    \t   Zone   \t Transition");
  // With its commas the largest ID takes all 13 places, so the tab follows at once.
  EXPECT_EQ(lines[10].substr(0, 14), "4,294,967,295\t");
  // A count of 0 still gives the header; the last argument selects the master title.
  EXPECT_EQ(RfListFile_Lines(RfMasterList, 0, true)[0], std::string(74, ' ') + "RF RECEIVER ID MASTER LIST");
}

TEST_F(RfListFiles, ReaderTakesHandTypedRowsAndSkipsLinesWithoutAnId) {
  ASSERT_EQ(Parse(ListLines("  rf receiver id master list \t",
                            {"123\tSITE A\tDock 4\t2\tZone\tFlood", "\"1234567\"\t  lead  \t\t7", "1,234,568",
                             "abc\tx", "", "0\tZero", "  \t99 extra\tS\tL\t1 x\tzone\ttrans"})),
            RfListRead_Ok)
      << "the master title in lower case opens as the main list";
  // Seven rows go in and four come out. "abc", the empty line and ID 0 are passed over, and the
  // result is still Ok. In the last row the blanks and the tab before 99 do not count as an empty
  // column.
  ASSERT_EQ(RfMainList_Count, 4);
  const RfIdRec& a = RfMainList[1];
  EXPECT_EQ(+a.RfId, 123u);
  EXPECT_EQ(Site(a), "SITE A" + std::string(14, ' '));
  EXPECT_EQ(Location(a), "Dock 4" + std::string(24, ' '));
  EXPECT_EQ(a.ZoneNo, 2);
  EXPECT_EQ(a.ZonePed, 1);
  EXPECT_EQ(a.TransFlood, 0);
  const RfIdRec& b = RfMainList[2];
  EXPECT_EQ(+b.RfId, 1234567u);
  EXPECT_EQ(Site(b), "lead" + std::string(16, ' ')) << "blanks around a text are not kept";
  EXPECT_EQ(Location(b), std::string(30, ' ')) << "an empty location stays empty: the zone does not slide in";
  // The reader keeps zone 7 as it stands; only the edit screen's box holds a zone to 1 to 4.
  EXPECT_EQ(b.ZoneNo, 7);
  EXPECT_EQ(b.ZonePed, 0) << "a row ending early: pedestrian and flood";
  EXPECT_EQ(+RfMainList[3].RfId, 1234568u);
  EXPECT_EQ(Site(RfMainList[3]), std::string(20, ' '));
  const RfIdRec& d = RfMainList[4];
  EXPECT_EQ(+d.RfId, 99u) << "the ID ends at its first blank";
  EXPECT_EQ(d.ZoneNo, 1);
  EXPECT_EQ(d.ZonePed, 1);
  EXPECT_EQ(d.TransFlood, 1);

  EXPECT_EQ(Parse(ListLines("RF RECEIVER ID MAIN LIST", {})), RfListRead_Ok);
  EXPECT_EQ(RfMainList_Count, 0) << "only the header: an empty list";
  // A count of 1 is set so that the two refusals below have something they could wrongly clear.
  RfMainList_Count = 1;
  // The title names neither MAIN nor MASTER, so even a good row does not make this a list file.
  EXPECT_EQ(Parse(ListLines("RF RECEIVER ID LIST", {"5\tA"})), RfListRead_NotAList);
  EXPECT_EQ(Parse({}), RfListRead_NotAList);
  EXPECT_EQ(RfMainList_Count, 1) << "a refused file leaves the list";
}

TEST_F(RfListFiles, ReaderKeepsTheFirstThousandRowsOfALongerFile) {
  std::vector<std::string> rows;
  // One row more than the list holds: the result says Full, yet the first 1000 rows stay.
  for (int i = 1; i <= 1001; ++i) rows.push_back(std::to_string(i) + "\tS\tL\t1\tZone\tFlood");
  EXPECT_EQ(Parse(ListLines("RF RECEIVER ID MAIN LIST", rows)), RfListRead_Full);
  EXPECT_EQ(RfMainList_Count, 1000);
  EXPECT_EQ(+RfMainList[1000].RfId, 1000u);
}

TEST_F(RfListFiles, WrittenListsReadBackEqualAlsoWithEmptyTexts) {
  RfMasterList[1] = RfEntry(42, 4, 0x80, 0x10, "", "Gate 2");
  RfMasterList[2] = RfEntry(7, 0, 0, 0, "NORTH", "");
  RfMasterList[3] = RfIdRec{};  // texts never set
  RfMasterList[3].RfId = 9;
  const std::string path = dir_ + "/master.txt";
  ASSERT_TRUE(RfListFile_Write(path, RfMasterList, 3, true));
  int32_t count = 0;
  ASSERT_EQ(RfListFile_Read(path, RfMainList, count), RfListRead_Ok) << "a master file opens as the main list";
  ASSERT_EQ(count, 3);
  // The writer has sorted the master list in place by ID (7, 9, 42), and the file has the same
  // order, so entry i can be compared with entry i.
  for (int i = 1; i <= 3; ++i) {
    RfIdRec want = RfMasterList[static_cast<size_t>(i)];
    // The file holds words, not bytes: 0x80 goes out as "Zone" and comes back as 1, so the
    // expected record is brought to 0 or 1 first.
    want.ZonePed = want.ZonePed != 0;
    want.TransFlood = want.TransFlood != 0;
    // A text that was never set is written as blanks and comes back as blanks, so the NULs are
    // replaced before the comparison.
    if (want.SiteCode[0] == 0) RfIdRec_SetSiteCode(want, "");
    if (want.DevLocation[0] == 0) RfIdRec_SetDevLocation(want, "");
    EXPECT_EQ(RfIdRec_Compare(RfMainList[static_cast<size_t>(i)], want), 0) << i;
  }
}

TEST_F(RfListFiles, OpenAndSaveRefuseWhatIsNoListFile) {
  // The title opens with 74 blanks before it, as the writer puts them, and without them, as in the
  // next file.
  const std::string good = WriteFile("a.txt", ListLines(std::string(74, ' ') + kRfMainListTitle, {"5\tA"}));
  const std::string upper = WriteFile("b.TXT", ListLines(kRfMainListTitle, {"5\tA"}));
  const std::string notList = WriteFile("c.txt", {"Hello"});
  struct Case {
    std::string path;
    bool master, opened;
    std::string message;  // "" none
  } cases[] = {
      {upper, false, false, "Selected File MUST have .txt extension - " + upper},
      {notList, true, false, "Selected File is NOT a RF Receiver ID Main/Master List:  " + notList},
      {dir_ + "/missing.txt", true, false, "Failure to Open Specified File:  " + dir_ + "/missing.txt"},
      {good, true, true, ""},
      {good, false, true, ""},
  };
  for (const Case& c : cases) {
    Msg_ResetRecorder();
    UiTest_QueueFile(c.path);
    EXPECT_EQ(RfListFile_Open(0, c.master), c.opened) << c.path;
    const auto& rec = Msg_Recorded();
    const size_t asks = c.master ? 0 : 1;  // the main list asks first
    ASSERT_EQ(rec.size(), asks + (c.message.empty() ? 0 : 1)) << c.path;
    if (asks) {
      EXPECT_EQ(rec[0].title, "Proceed w/ Opening File ?");
    }
    if (!c.message.empty()) {
      EXPECT_EQ(rec.back().text, c.message);
    }
  }
  // Only the two openings of the good file have changed the lists, and each gave its single row.
  EXPECT_EQ(RfMainList_Count, 1);
  EXPECT_EQ(RfMasterList_Count, 1);
  Msg_ResetRecorder();
  Msg_QueueAnswer(MsgBox_IdNo);
  EXPECT_FALSE(RfListFile_Open(0, false)) << "No to the question: no dialog";
  // Five dialogs come from the five cases above; the No has added none.
  EXPECT_EQ(UiTest_FileDialogs().size(), 5u);

  // Save: an upper-case extension brings the dialog back; a file that
  // exists is replaced only after Yes.
  Msg_ResetRecorder();
  UiTest_QueueFile(dir_ + "/new.TXT");
  // The first queued name is refused and the dialog comes back, taking this one. The file exists,
  // so the question about replacing it follows.
  UiTest_QueueFile(good);
  RfListFile_Save(0, true);
  ASSERT_EQ(Msg_Recorded().size(), 2u);
  EXPECT_EQ(Msg_Recorded()[0].text, "Selected File MUST have .txt extension - " + dir_ + "/new.TXT");
  EXPECT_EQ(Msg_Recorded()[1].text, "Replace Existing File ?");
  // The file began as a main list. The master title behind the 74 blanks proves that it was
  // written anew.
  EXPECT_EQ(ReadFile(good).substr(74, 26), kRfMasterListTitle);
  EXPECT_EQ(gRfMasterListPath, good);
}

// An ID is kept to its low 32 bits; a row whose ID then reads 0 is refused
// and named with its line, removes no other row, and a file whose rows were
// all refused leaves the list as it was (only a file without rows is an
// empty list).
TEST_F(RfListFiles, RefusedRowsAreNamedAndNeverEmptyTheList) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool opened;
    std::vector<uint32_t> ids;  // the list after the open
    std::string said;           // after the path; "" no message
  };
  const std::string refusedAll = "No Row of the Selected File was Taken, the List is Unchanged (an RF ID is a number "
                                 "from 1 to 4,294,967,295):  ";
  const std::string refusedSome =
      "Rows of the Selected File were NOT Taken (an RF ID is a number from 1 to 4,294,967,295):  ";
  const Case cases[] = {
      {"the one row reads 0 when cut", {"4294967296\tS\tL\t1\tZone\tFlood"}, false, {5, 6},
       refusedAll + "@\r- line 9: 4294967296 S L 1 Zone Flood"},
      {"one row of three", {"123\tA", "4,294,967,296\tB", "4294967297\tC"}, true, {123, 1},
       refusedSome + "@\r- line 10: 4,294,967,296 B"},
      {"ID 0 and a text line", {"0\tZero", "abc\tx", ""}, false, {5, 6}, refusedAll + "@\r- line 9: 0 Zero"},
      {"only the header", {}, true, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Seeded anew for each case, since an opened file replaces the list.
    RfMasterList[1] = RfEntry(5, 1, 0, 0, "A", "B");
    RfMasterList[2] = RfEntry(6, 1, 0, 0, "A", "B");
    RfMasterList_Count = 2;
    Msg_ResetRecorder();
    const std::string path = WriteFile("rows.txt", ListLines(kRfMasterListTitle, c.rows));
    UiTest_QueueFile(path);
    // Opening the master list asks no question first, so a recorded message can only be about the
    // file.
    EXPECT_EQ(RfListFile_Open(0, true), c.opened);
    std::vector<uint32_t> ids;
    for (int32_t i = 1; i <= RfMasterList_Count; ++i) {
      ids.push_back(uint32_t{RfMasterList[static_cast<size_t>(i)].RfId});  // a copy: the field is unaligned
    }
    EXPECT_EQ(ids, c.ids);
    std::string said = c.said;
    if (!said.empty()) said.replace(said.find('@'), 1, path);
    EXPECT_EQ(Msg_Recorded().empty() ? "" : Msg_Recorded().back().text, said);
  }
}

}  // namespace
