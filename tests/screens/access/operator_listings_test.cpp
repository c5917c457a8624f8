// The operator list listings: the head lines, the columns of each list kind
// (an ID's last digit stays in its column whatever its size), blocks,
// hidden passwords, the checklist's counts, and the proposed name.
#include <cstring>

#include "access_fixture.h"
#include "foundation/text_file.h"
#include "screens/access/operator_listings.h"

namespace {

class Listings : public AccessListTest {
 protected:
  std::vector<std::string> Listing(void (*write)(int, const std::string&), const std::string& title) {
    const std::string path = dir_ + "/listing.txt";
    const int f = File_FreeNumber();
    EXPECT_TRUE(File_Open(f, path, FileMode_Output));
    write(f, title);
    EXPECT_TRUE(File_Close(f));
    return Lines(path);
  }
  // The column (from 1) of the last character of a run of digits and
  // commas ending at or before the end of text's first number from column.
  static size_t LastDigitColumn(const std::string& line, size_t fromColumn) {
    size_t i = line.find_first_of("0123456789", fromColumn - 1);
    while (i < line.size() && (isdigit(static_cast<unsigned char>(line[i])) || line[i] == ',')) ++i;
    return i;  // index after the last digit = its column
  }
};

TEST_F(Listings, CardListingPutsEveryIdsLastDigitInColumn45) {
  gAccessCardFileDate = "03-14-2025";
  gAccessCardCount = 4;
  AccessCardList[1] = {static_cast<uint16_t>(7 * 32 + 14 + 24 * 512), 7 << 8 | kCardBlockStart, 100, 0, 5};
  AccessCardList[2] = {0, 7 << 8 | kCardBlockEnd, 104, 0, 5};
  AccessCardList[3] = {0, 12 << 8, 123456, 0, 1234567};
  AccessCardList[4] = {0, 255 << 8, 1234567, 0, 12};
  const std::vector<std::string> l = Listing(OperatorListing_WriteCards, "Access Card Main List");
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[0], std::string(25, ' ') + "Access Card Main List");
  EXPECT_EQ(l[1], " ");
  EXPECT_EQ(l[2], std::string(25, ' ') + "03-14-2025");
  EXPECT_EQ(l[4].substr(0, 11), "  User Code");
  EXPECT_EQ(l[4].substr(48, 15), "Block Start/End");
  EXPECT_EQ(l[6].substr(3, 6), "     7");
  EXPECT_EQ(l[6].substr(18, 8), "07-14-24");
  EXPECT_EQ(l[6].substr(50, 11), "Start Block");
  EXPECT_EQ(l[7].substr(50, 9), "End Block");
  EXPECT_EQ(l[7].substr(18, 8), "00-00-00");
  for (size_t row = 6; row < 10; ++row) {
    EXPECT_EQ(LastDigitColumn(l[row], 30), 45u) << l[row];
    EXPECT_EQ(LastDigitColumn(l[row], 62), 77u) << l[row];
  }
  EXPECT_NE(l[9].find("1,234,567"), std::string::npos);
}

TEST_F(Listings, PasswordListingHidesThePasswords) {
  gPasswordFileDate = "01-02-2025";
  gPasswordCount = 1;
  PasswordRec& p = PasswordList[1];
  std::memcpy(p.Password.data(), "secret", 6);
  p.UserCode = 32773;
  p.CardId = 98765;
  p.FacilityCode = 3;
  const std::vector<std::string> l = Listing(OperatorListing_WritePasswords, "Password Main List");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[6].substr(3, 6), "     5");
  EXPECT_EQ(l[6].substr(37, 30), std::string(30, '*'));
  EXPECT_EQ(l[6].find("secret"), std::string::npos);
  EXPECT_EQ(LastDigitColumn(l[6], 68), 79u);
  EXPECT_EQ(LastDigitColumn(l[6], 80), 91u);
}

TEST_F(Listings, ChecklistListingCountsItsQuestions) {
  gChecklistFileDate = "03-14-2025";
  gChecklistFontCode = 2;
  gChecklistEngOffRead = 1;
  gChecklistEngOnRead = 2;
  gChecklistCount = 3;
  for (int i = 1; i <= 3; ++i) {
    ChecklistList[i].ItemClass = static_cast<uint8_t>(i == 2 ? 2 : 1);
    ChecklistList[i].EngineState = static_cast<uint8_t>(i == 1 ? 1 : 2);
    Checklist_SetListText(ChecklistList[i], "Item " + std::to_string(i));
  }
  const std::vector<std::string> l = Listing(OperatorListing_WriteChecklist, "");
  ASSERT_EQ(l.size(), 15u);
  EXPECT_EQ(l[0], std::string(25, ' '));
  EXPECT_EQ(l[4], std::string(25, ' ') + "Font: Arial 10");
  EXPECT_EQ(l[6], "   Total ENG_OFF Questions: 1");
  EXPECT_EQ(l[7], "   Total ENG_ON Questions: 2");
  EXPECT_EQ(l[8], "   Total Questions: 3");
  EXPECT_EQ(l[12].substr(0, 4), "   1");
  EXPECT_EQ(l[13].substr(9, 11), "SERVC_PARAM");
  EXPECT_EQ(l[12].substr(27, 7), "ENG_OFF");
  EXPECT_EQ(l[12].substr(44), std::string("Item 1\0", 7) + std::string(50, ' ') + '\0' + std::string(6, ' '))
      << "the 64 bytes as stored";
}

TEST_F(Listings, TheListingNameCutsAtTheFileNamesLastDot) {
  EXPECT_EQ(OperatorListing_Name("lists.old/cards.txt"), "lists.old/cards_output.txt");
  EXPECT_EQ(OperatorListing_Name("/a/b.c/list.v2.txt"), "/a/b.c/list.v2_output.txt");
  EXPECT_EQ(OperatorListing_Name("lists.old/cards"), "lists.old/cards_output.txt");
  EXPECT_EQ(ListFile_Stem("C:\\lists.old\\cards.txt"), "C:\\lists.old\\cards");
}

}  // namespace
