// The operator list file readers: titles and dates, the three row forms,
// expiry dates, the read limits, sorting and the merging of card runs, and
// what a refused file leaves alone.
#include <cstring>
#include <functional>

#include "access_fixture.h"
#include "foundation/text_file.h"

namespace {

class ListFiles : public AccessListTest {};

std::string Pw(const PasswordRec& p) { return reinterpret_cast<const char*>(p.Password.data()); }

TEST_F(ListFiles, TitlesAndListDatesDecideWhetherAFileIsTaken) {
  struct Case {
    const char* title;
    const char* date;
    bool taken;
  };
  const Case cases[] = {
      {"  checklist master list\t", "03-14-2025", true},
      {"CHECKLIST LIST", "03-14-2025", false},
      {"CHECKLIST MAIN LIST", "3/14/2025", false},  // its year part reads 25
      {"CHECKLIST MAIN LIST", "13-01-2025", false},
      {"CHECKLIST MAIN LIST", " 12/31/2199\t", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " " + c.date);
    ResetLists();
    Msg_ResetRecorder();
    gChecklistFileDate = "before";
    const std::string path = Write("c.txt", Head(c.title, c.date), 12, {" 1\tCRIT_PARAM\tENG_OFF\tHorn\t"});
    std::string title;
    EXPECT_EQ(ListFile_ReadChecklist(0, path, &title), c.taken ? 1 : 0);
    EXPECT_EQ(title, std::string(c.title).find("master") != std::string::npos ? "checklist master list" : c.title)
        << "the title line, trimmed, as it stands";
    EXPECT_EQ(gChecklistListPending, c.taken ? 1 : 0);
    EXPECT_EQ(gChecklistCount, c.taken ? 1 : 0);
    if (c.taken) {
      EXPECT_TRUE(Msg_Recorded().empty());
    } else {
      EXPECT_EQ(Texts(), std::vector<std::string>{"Selected File is NOT a Checklist Main/Master List:  " + path});
      EXPECT_EQ(gChecklistFileDate, "before") << "a refused file changes nothing";
    }
  }
  Msg_ResetRecorder();
  std::string title = "x";
  EXPECT_EQ(ListFile_ReadPasswords(0, dir_ + "/none.txt", &title), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Failure to Open Specified File:  " + dir_ + "/none.txt"});
  EXPECT_EQ(title, "");
}

TEST_F(ListFiles, ExpiryDatesPackMonthDayAndYear) {
  struct Case {
    const char* field;
    uint16_t packed;
  };
  const Case cases[] = {
      {"01/15/25", 12847},   {"00/00/00", 0},       {"00-00-00", 0},     {"00/15/25", 0},
      {"12/31/17", 9631},    // year 2018 at the least
      {"02/30/25", 12894},   // as written
      {"06/30/2027", 14046}, // a four-digit year is that year
      {"06/30/27", 14046},   {"06/30/1990", 9438},  // 2018 at the least
      {"13/40/30", 15775},   // month and day held in range
  };
  for (const Case& c : cases) EXPECT_EQ(ListFile_ExpiryDate(c.field), c.packed) << c.field;
}

TEST_F(ListFiles, ChecklistRowsGiveClassEngineAndTextAndStopAt128) {
  std::vector<std::string> rows = {" 1\tcrit_param\tENG_OFF\tHorn\t",
                                   " 3\tSERVC_PARAM\tENG_ON\t\"Check horn, lights\"\t",
                                   " 4\tOTHER\tOFF\t" + std::string(70, 'x') + "\t"};
  while (rows.size() < 130) rows.push_back(" 9\tCRIT_PARAM\tENG_ON\tMore\t");
  ASSERT_EQ(ListFile_ReadChecklist(0, Checklist(rows, "c.txt", "Arial Font Size: 10")), 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Selected File is Too Large to Load into the ECM  \r"
                                              "2 rows were not taken: the list holds 128 records at most"})
      << "the rows past 128 are said";
  EXPECT_EQ(gChecklistCount, 128);
  EXPECT_EQ(gChecklistEngOffRead, 2);
  EXPECT_EQ(gChecklistEngOnRead, 126);
  EXPECT_EQ(gChecklistFontCode, 2);
  EXPECT_EQ(gChecklistFileDate, "03-14-2025");
  const ChecklistItemRec& a = ChecklistList[1];
  const ChecklistItemRec& b = ChecklistList[2];
  const ChecklistItemRec& c = ChecklistList[3];
  EXPECT_EQ(a.ItemClass * 10 + a.EngineState, 11);
  EXPECT_EQ(b.ItemClass * 10 + b.EngineState, 22);
  EXPECT_EQ(Checklist_ItemText(b), "Check horn, lights");
  EXPECT_EQ(c.ItemClass * 10 + c.EngineState, 11) << "unknown keywords: critical, engine off";
  EXPECT_EQ(Checklist_ItemText(c), std::string(57, 'x'));
  EXPECT_EQ(c.ItemText[57], 0);
  EXPECT_EQ(c.ItemText[63], ' ') << "blank padded after the NUL";

  // An empty row ends the list.
  ASSERT_EQ(ListFile_ReadChecklist(0, Checklist({" 1\tCRIT_PARAM\tENG_OFF\tA\t", "", " 2\tCRIT_PARAM\tENG_OFF\tB\t"})),
            1);
  EXPECT_EQ(gChecklistCount, 1);
  EXPECT_EQ(gChecklistCountPrev, 128);
  EXPECT_EQ(gChecklistFontCode, 1);
}

TEST_F(ListFiles, PasswordsSkipBadRowsAndComeOutSortedByTheirBytes) {
  ASSERT_EQ(ListFile_ReadPasswords(0, Passwords({"5\t01/15/25\tzeta\t1,234\tAnn\t77",
                                                  "6\t00/00/00",                       // empty
                                                  "7\t00/00/00  lead\t3\tCy\t1",     // starts with a blank
                                                  "70000\t00/00/00\t\"Ab,c\"  \t4\tDi\t\"1,000\"",
                                                  "9\t00/00/00\tab\t5\tEd\t1",
                                                  "10\t00/00/00\t" + std::string(40, 'q') + "\t6\tFi\t1"})),
            1);
  ASSERT_EQ(gPasswordCount, 4);
  EXPECT_EQ(Pw(PasswordList[1]), "Abc");
  EXPECT_EQ(Pw(PasswordList[2]), "ab");
  EXPECT_EQ(Pw(PasswordList[3]), std::string(29, 'q'));
  EXPECT_EQ(Pw(PasswordList[4]), "zeta");
  const PasswordRec& z = PasswordList[4];
  EXPECT_EQ(+z.UserCode, 32773) << "user code 5 with bit 15 set";
  EXPECT_EQ(+z.ExpiryDate, 12847);
  EXPECT_EQ(+z.CardId, 1234u);
  EXPECT_EQ(+z.FacilityCode, 77u);
  EXPECT_EQ(+PasswordList[1].UserCode, (70000 & 0xFFFF) | 0x8000);
  EXPECT_EQ(+PasswordList[1].FacilityCode, 1000u);
  EXPECT_EQ(gPasswordListPending, 1);
}

TEST_F(ListFiles, CardRunsBecomeBlocksAndTheFormatLineSetsTheCardType) {
  ASSERT_EQ(ListFile_ReadAccessCards(0, Cards({"3\t00/00/00\t103\t0\tA\t5", "3\t00/00/00\t101\t0\tA\t5",
                                                "3\t00/00/00\t100\t0\tA\t5", "3\t00/00/00\t102\t0\tA\t5",
                                                "3\t00/00/00\t200\t0\tB\t5", "3\t00/00/00\t201\t0\tB\t5",
                                                "300\t06/30/27\t500\t600\tC\t1",
                                                "3\t00/00/00\t104\t0\tD\t4"},
                                               "Card Format: hid h10304 37 bit")),
            1);
  EXPECT_EQ(gAcc_RFIDCardType, 37);
  // Facility 1 first (the range), then facility 4, then facility 5's block
  // 100-103 and the two single cards 200 and 201.
  struct Want {
    uint32_t id, facility;
    uint16_t flags;
  };
  const Want want[] = {{500, 1, kCardBlockStart}, {600, 1, kCardBlockEnd}, {104, 4, 0},
                       {100, 5, kCardBlockStart}, {103, 5, kCardBlockEnd}, {200, 5, 0},
                       {201, 5, 0}};
  ASSERT_EQ(gAccessCardCount, 7);
  for (size_t i = 0; i < 7; ++i) {
    const AccessCardRec& c = AccessCardList[i + 1];
    EXPECT_EQ(+c.CardId, want[i].id) << i;
    EXPECT_EQ(+c.FacilityCode, want[i].facility) << i;
    EXPECT_EQ(c.UserCodeFlags & 0xFF, want[i].flags) << i;
  }
  EXPECT_EQ(AccessCardList[1].UserCodeFlags >> 8, 300 & 0xFF);
  EXPECT_EQ(+AccessCardList[2].ExpiryDate, 14046);

  ASSERT_EQ(ListFile_ReadAccessCards(0, Cards({"1\t00/00/00\t9\t0\tA\t5"}, "Card Format: EM4100")), 1);
  EXPECT_EQ(gAcc_RFIDCardType, 26);
}

// 3000 single cards: 2048 read and the other 952 said; with programmable
// access codes all 3000, the too-large message, result 0, the list pending.
TEST_F(ListFiles, LongCardFilesStopAtTheReadLimit) {
  std::vector<std::string> rows;
  for (int i = 0; i < 3000; ++i) rows.push_back("1\t00/00/00\t" + std::to_string(10 * i) + "\t0\tX\t5");
  const std::string path = Cards(rows);
  for (int32_t codes : {0, 1}) {
    SCOPED_TRACE(codes);
    ResetLists();
    Msg_ResetRecorder();
    gPfAcc_ProgrammableAccessCodes = codes;
    EXPECT_EQ(ListFile_ReadAccessCards(0, path), codes ? 0 : 1);
    EXPECT_EQ(gAccessCardCount, codes ? 3000 : 2048);
    EXPECT_EQ(gAccessCardListPending, 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           codes ? "Selected File is Too Large to Load into the ECM  "
                                 : "Selected File is Too Large to Load into the ECM  \r"
                                   "952 rows were not taken: the list holds 2048 records at most"});
  }
}

TEST_F(ListFiles, AHeaderWithoutRowsLoadsAnEmptyPendingList) {
  gAccessCardCount = 5;
  const std::string path = Cards({});
  ASSERT_EQ(ListFile_ReadAccessCards(0, path), 1);
  EXPECT_EQ(gAccessCardCount, 0);
  EXPECT_EQ(gAccessCardCountPrev, 5);
  EXPECT_EQ(gAccessCardListPending, 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Selected File holds no RFID Cards: the card list is now empty  " + path})
      << "the empty list is said as it is taken";
}

// The readers of the other lists (and a card file cut inside its header)
// refuse a file without a row with their own refusal: taken, it would
// replace the list with nothing and PROGRAM would send that.
TEST_F(ListFiles, ACutFileOrOneWithoutRowsIsRefused) {
  struct Reader {
    const char* what;
    int32_t (*read)(UiHandle, const std::string&, std::string*);
    const char* title;
    int firstRow;
    const char* refusal;
    std::string* date;
    int32_t* count;
    int32_t* pending;
    bool emptyTaken;  // a whole header without a row is an empty list
  };
  const Reader readers[] = {
      {"checklist", ListFile_ReadChecklist, "CHECKLIST MAIN LIST", 12,
       "Selected File is NOT a Checklist Main/Master List:  ", &gChecklistFileDate, &gChecklistCount,
       &gChecklistListPending, false},
      {"passwords", ListFile_ReadPasswords, "PASSWORD MAIN LIST", 10,
       "Selected File is NOT a PassWord Main/Master List:  ", &gPasswordFileDate, &gPasswordCount,
       &gPasswordListPending, false},
      {"cards", ListFile_ReadAccessCards, "ACCESS CARD MAIN LIST", 19,
       "Selected File is NOT an RFID Card Main/Master List:  ", &gAccessCardFileDate, &gAccessCardCount,
       &gAccessCardListPending, true},
      {"data set", ListFile_ReadDataSet, "ACCESS CARD MAIN LIST", 10,
       "Selected File is NOT an Access Card Main/Master List:  ", &gAccessCardFileDate, &gAccessCardCount,
       &gAccessCardListPending, false},
  };
  struct Shape {
    const char* what;
    int lines;         // header lines kept (0: all of them)
    bool blankRow;     // an empty row follows the header
  };
  const Shape shapes[] = {{"cut after the date line", 5, false},
                          {"cut before the last header line", -2, false},
                          {"the header and no row", 0, false},
                          {"the header and an empty row", 0, true}};
  for (const Reader& r : readers) {
    for (const Shape& sh : shapes) {
      SCOPED_TRACE(std::string(r.what) + ", " + sh.what);
      ResetLists();
      Msg_ResetRecorder();
      *r.date = "before";
      *r.count = 3;
      std::vector<std::string> head = Head(r.title);
      head.resize(static_cast<size_t>(r.firstRow - 1), " ");
      head.resize(static_cast<size_t>(sh.lines > 0 ? sh.lines : r.firstRow - 1 + sh.lines));
      std::string text;
      for (const std::string& l : head) text += l + "\r\n";
      if (sh.blankRow) text += "\r\n1\t00/00/00\t5\t0\tA\t1\r\n";
      const std::string path = dir_ + "/list.txt";
      std::ofstream(path, std::ios::binary) << text;
      const bool taken = r.emptyTaken && sh.lines == 0;
      EXPECT_EQ(r.read(0, path, nullptr), taken ? 1 : 0);
      if (taken) {
        EXPECT_EQ(Texts(), std::vector<std::string>{"Selected File holds no RFID Cards: the card list is now empty  " +
                                                    path});
        EXPECT_EQ(*r.count, 0);
        continue;
      }
      EXPECT_EQ(Texts(), std::vector<std::string>{r.refusal + path});
      EXPECT_EQ(*r.date, "before") << "a refused file changes nothing";
      EXPECT_EQ(*r.count, 3);
      EXPECT_EQ(*r.pending, 0);
    }
  }
}

// Rows the read limit leaves are said, with how many, in the reader's
// too-large text; the list keeps what the limit took.
TEST_F(ListFiles, RowsPastTheReadLimitAreSaid) {
  const auto card = [](int i) { return "1\t00/00/00\t" + std::to_string(10 * i) + "\t0\tX\t5"; };
  const auto next = [](int i) { return "1\t00/00/00\t" + std::to_string(1000 + i) + "\t0\tX\t5"; };
  const auto set = [](int i) { return "1\t" + std::to_string(10 * i) + "\t0\tX\t5"; };
  struct Case {
    const char* what;
    int32_t (*read)(UiHandle, const std::string&, std::string*);
    const char* title;
    int firstRow;
    int rows;
    std::function<std::string(int)> row;
    int32_t codes;
    int32_t* count;
    int32_t taken;  // the list's count after the read
    const char* said;
  };
  const Case cases[] = {
      {"checklist", ListFile_ReadChecklist, "CHECKLIST MAIN LIST", 12, 129,
       [](int) { return std::string(" 1\tCRIT_PARAM\tENG_OFF\tHorn\t"); }, 0, &gChecklistCount, 128,
       "1 row was not taken: the list holds 128 records at most"},
      {"passwords", ListFile_ReadPasswords, "PASSWORD MAIN LIST", 10, 521,
       [](int i) { return "5\t00/00/00\tpw" + std::to_string(i) + "\t1\tA\t1"; }, 0, &gPasswordCount, 520,
       "1 row was not taken: the list holds 520 records at most"},
      {"cards", ListFile_ReadAccessCards, "ACCESS CARD MAIN LIST", 19, 2049, card, 0, &gAccessCardCount, 2048,
       "1 row was not taken: the list holds 2048 records at most"},
      {"cards with programmable codes", ListFile_ReadAccessCards, "ACCESS CARD MAIN LIST", 19, 10050, next, 1,
       &gAccessCardCount, 2, "50 rows were not taken: the list holds 10000 records at most"},
      {"data set", ListFile_ReadDataSet, "ACCESS CARD MAIN LIST", 10, 2049, set, 0, &gAccessCardCount, 2048,
       "1 row was not taken: the list holds 2048 records at most"},
      {"data set with programmable codes", ListFile_ReadDataSet, "ACCESS CARD MAIN LIST", 10, 10050, set, 1,
       &gAccessCardCount, 10000, "50 rows were not taken: the list holds 10000 records at most"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetLists();
    Msg_ResetRecorder();
    gPfAcc_ProgrammableAccessCodes = c.codes;
    std::vector<std::string> rows;
    for (int i = 0; i < c.rows; ++i) rows.push_back(c.row(i));
    const std::vector<std::string> head =
        c.firstRow == 19 ? Head(c.title, "03-14-2025", " ", "Card Format: HID H10301") : Head(c.title);
    const int32_t result = c.read(0, Write("long.txt", head, c.firstRow, rows), nullptr);
    EXPECT_EQ(*c.count, c.taken);
    const bool tooLarge = *c.count > kAccessCardsProgrammed && c.codes == 1;
    EXPECT_EQ(result, tooLarge ? 0 : 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string("Selected File is Too Large to Load into the ECM  \r") +
                                                c.said});
  }
}

// A password row whose password cell is empty in a TAB row is not taken
// (its ID is not its password), and the rows not taken are counted.
TEST_F(ListFiles, AnEmptyPasswordCellIsNotTaken) {
  const std::string path = Passwords({"5\t01/15/25\t\t555\tAnn\t7", "6\t01/15/25\tok\t556\tBo\t7",
                                      "7\t00/00/00  lead\t3\tCy\t1"});
  ASSERT_EQ(ListFile_ReadPasswords(0, path), 1);
  ASSERT_EQ(gPasswordCount, 1);
  EXPECT_EQ(Pw(PasswordList[1]), "ok");
  EXPECT_EQ(Texts(), std::vector<std::string>{"2 rows were not taken: the password is empty or starts with a blank, "
                                              "a control character or a character above 126"});
}

// What the editor writes, the reader takes back unchanged.
TEST_F(ListFiles, AWrittenChecklistReadsBackAsItWas) {
  ASSERT_EQ(ListFile_ReadChecklist(0, Checklist({" 1\tCRIT_PARAM\tENG_OFF\tHorn\t",
                                                 " 2\tSERVC_PARAM\tENG_ON\tForks, chains\t"})),
            1);
  const std::vector<ChecklistItemRec> before(ChecklistList.begin() + 1, ChecklistList.begin() + 3);
  const std::string path = dir_ + "/written.txt";
  const int f = File_FreeNumber();
  ASSERT_TRUE(File_Open(f, path, FileMode_Output));
  ChecklistFile_Write(f);
  ASSERT_TRUE(File_Close(f));
  EXPECT_EQ(Lines(path)[2], "Checklist Master List");
  EXPECT_EQ(Lines(path)[4], "01-01-2024") << "the test clock's date";
  EXPECT_EQ(Lines(path)[8], "No of Records =  2");
  ResetLists();
  ASSERT_EQ(ListFile_ReadChecklist(0, path), 1);
  ASSERT_EQ(gChecklistCount, 2);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(std::memcmp(&before[i], &ChecklistList[i + 1], sizeof(ChecklistItemRec)), 0) << i;
}

}  // namespace
