// The operator lists at the end of PROGRAM: the first-generation card
// blocks in their three layouts, the telematics card, password and
// checklist blocks with their partial last blocks (nothing of an earlier
// block or past the list's end), the progress-bar rule and a refused block.
#include "roads_fixture.h"

#include <cstring>

#include "commands/program_writers.h"
#include "settings/access_settings.h"
#include "settings/feature_flags.h"
#include "settings/operator_lists.h"
#include "settings/validate.h"

namespace {

using Frame = std::vector<uint8_t>;

// Each test gets a started module with an empty frame record and all three lists filled from index
// 1 to the end of their arrays, whatever count it sets later. A block that takes in a record past
// the count therefore carries nonzero bytes, which the padding and zero checks catch.
class OperatorLists : public RoadsTest {
 protected:
  void SetUp() override {
    RoadsTest::SetUp();
    Start("access-s1-complete");
    ProgramJournal_Begin();
    // Drops whatever Start exchanged, so that the block counts cover only what the test itself
    // sends.
    Sim_ClearReceived();
    for (size_t i = 1; i < AccessCardList.size(); ++i)
      AccessCardList[i] = {static_cast<uint16_t>(0x3000 + i), static_cast<uint16_t>(0x0500 + i),
                           static_cast<uint32_t>(0x00A1B2C0 + i), 0xDEADBEEF, static_cast<uint32_t>(0x00C0D0E0 + i)};
    // The index goes into the user code and the letter, while expiry, card ID and facility are the
    // same in each record. Password 4 is told from its neighbours by user code 0x8104.
    for (size_t i = 1; i < PasswordList.size(); ++i) {
      PasswordRec& p = PasswordList[i];
      p.Password.fill(static_cast<uint8_t>('a' + i % 26));
      p.UserCode = static_cast<uint16_t>(0x8100 + i);
      p.ExpiryDate = 0x2E21;
      p.CardId = 0x00112233;
      p.FacilityCode = 0x00445566;
    }
    for (size_t i = 1; i < ChecklistList.size(); ++i) {
      ChecklistList[i].ItemClass = 1;
      ChecklistList[i].EngineState = 2;
      std::memset(ChecklistList[i].ItemText, 'A' + i % 26, sizeof ChecklistList[i].ItemText);
    }
  }

  // Picks one list's blocks in the order received: 0x7F for cards, 0x7E for passwords, 0x7D for
  // the checklist. A refused block counts too, because the simulator records it on arrival.
  static std::vector<Frame> ListBlocks(uint8_t cmdSub) {
    std::vector<Frame> v;
    for (const Frame& f : Sim_Received())
      if (f[0] == 0xAB && f[2] == 0xF0 && f[3] == cmdSub) v.push_back(f);
    return v;
  }
  static bool ZeroFrom(const Frame& f, size_t first) {
    for (size_t k = first; k < f.size(); ++k)
      if (f[k] != 0) return false;
    return true;
  }
};

TEST_F(OperatorLists, FirstGenerationCardsInEachLayoutWithPaddingSlots) {
  // codes and codes2 select the layout. perBlock times size is 96 in each case (12 x 8 or 16 x 6),
  // the data bytes of one block.
  struct Case {
    int32_t codes, codes2;
    int cards;
    size_t blocks;
    int perBlock, size;
    Frame card1, pad;
  };
  // Card 1: expiry 0x3001, user-code word 0x0501, card ID 0x00A1B2C1,
  // facility 0x00C0D0E1.
  const Case cases[] = {
      {1, 1, 1, 1, 12, 8, {0x05, 0x01, 0xC0, 0xD0, 0xE1, 0xA1, 0xB2, 0xC1}, {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {1, 0, 17, 2, 16, 6, {0x01, 0xD0, 0xE1, 0xA1, 0xB2, 0xC1}, {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {0, 0, 16, 1, 16, 6, {0x10, 0x00, 0x00, 0xE1, 0xB2, 0xC1}, {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    Sim_ClearReceived();
    gPfAcc_ProgrammableAccessCodes = c.codes;
    gPfAcc_ProgrammableAccessCodes2 = c.codes2;
    gAccessCardCount = c.cards;
    AccessCards_SendGen1();
    const std::vector<Frame> b = ListBlocks(0x7F);
    // Stops the test on a wrong count, since b[0] and b.back() are used below.
    ASSERT_EQ(b.size(), c.blocks);
    for (size_t k = 0; k < b.size(); ++k) {
      // 0x63 is 99: two offset bytes, the byte at 7 and 96 data bytes, so the records start at
      // index 8.
      ASSERT_EQ(b[k].size(), 5u + 0x63);
      EXPECT_EQ(b[k][4], 0x63);
      EXPECT_EQ(b[k][5] << 8 | b[k][6], static_cast<int>(96 * k));  // offset, high byte first
      EXPECT_EQ(b[k][7], 3);
    }
    EXPECT_EQ(Frame(b[0].begin() + 8, b[0].begin() + 8 + c.size), c.card1);
    // The slot after the last card, and every slot after it, is padding.
    const Frame& last = b.back();
    // Cards left for the last block: 17 cards at 16 per block give 17 - 16 = 1, so slots 1 to 15
    // must be padding. With 16 cards the block is full and the loop below does not run.
    const int used = c.cards - static_cast<int>(b.size() - 1) * c.perBlock;
    for (int slot = used; slot < c.perBlock; ++slot)
      EXPECT_EQ(Frame(last.begin() + 8 + slot * c.size, last.begin() + 8 + (slot + 1) * c.size), c.pad) << slot;
  }
  EXPECT_TRUE(ProgramJournal_NotWrittenList().empty());
}

TEST_F(OperatorLists, TelematicsBlocksEndWithTheirOwnRecordsOnly) {
  gAccessCardListPending = gPasswordListPending = gChecklistListPending = 1;
  gAccessCardCount = 25;
  gPasswordCount = 4;
  gChecklistCount = 5;
  OperatorLists_SendTelematics(RoadScreens{});

  const std::vector<Frame> cards = ListBlocks(0x7F);
  // 25 cards at 12 per block leave one for the third block. Byte 7 then counts its 10 data bytes,
  // not the full 120.
  ASSERT_EQ(cards.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(cards[k][4], 0x7B);
    EXPECT_EQ(cards[k][5] | cards[k][6] << 8, static_cast<int>(120 * k));  // offset, low byte first
  }
  EXPECT_EQ(cards[0][7], 120);
  EXPECT_EQ(cards[2][7], 10);
  // Card 25, high byte first: expiry 0x3019, user code 0x0519, then the low three bytes of
  // facility 0x00C0D0F9 and of card ID 0x00A1B2D9.
  EXPECT_EQ(Frame(cards[2].begin() + 8, cards[2].begin() + 18),
            (Frame{0x30, 0x19, 0x05, 0x19, 0xC0, 0xD0, 0xF9, 0xA1, 0xB2, 0xD9}));
  EXPECT_TRUE(ZeroFrom(cards[2], 18)) << "no card of the block before";

  const std::vector<Frame> passwords = ListBlocks(0x7E);
  ASSERT_EQ(passwords.size(), 2u);
  EXPECT_EQ(passwords[1][7], 40);
  // A password record takes 40 bytes, three to a block, so password 4 is alone here. These are its
  // last ten bytes, low byte first unlike the cards: expiry, user code, facility, card ID.
  EXPECT_EQ(Frame(passwords[1].begin() + 38, passwords[1].begin() + 48),
            (Frame{0x21, 0x2E, 0x04, 0x81, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));
  EXPECT_TRUE(ZeroFrom(passwords[1], 48));

  const std::vector<Frame> checklist = ListBlocks(0x7D);
  ASSERT_EQ(checklist.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    // Checklist offsets advance by 128 although a block holds 120 data bytes, and byte 7 stays 120
    // even in the partial last block.
    EXPECT_EQ(checklist[k][5] | checklist[k][6] << 8, static_cast<int>(128 * k));
    EXPECT_EQ(checklist[k][7], 120);
  }
  EXPECT_EQ(checklist[2][8], 1);
  EXPECT_EQ(checklist[2][10], 'A' + 5);
  // Items take 60 bytes, two to a block, so item 5 fills bytes 8 to 67 of the third block and the
  // rest must be zero.
  EXPECT_TRUE(ZeroFrom(checklist[2], 68)) << "nothing past the last item";
}

// An exact multiple of 12 must not add an empty third block. Only the card list is marked pending,
// so the other two send nothing.
TEST_F(OperatorLists, TwentyFourCardsMakeTwoFullBlocks) {
  gAccessCardListPending = 1;
  gAccessCardCount = 24;
  OperatorLists_SendTelematics(RoadScreens{});
  const std::vector<Frame> cards = ListBlocks(0x7F);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[1][7], 120);
  EXPECT_TRUE(ListBlocks(0x7E).empty());
  EXPECT_TRUE(ListBlocks(0x7D).empty());
}

// The progress callbacks report here; -1 in gBegin or gEnd means that callback did not run.
int gBegin = -1, gSteps = 0, gEnd = -1;

TEST_F(OperatorLists, ProgressBarShowsForTwentyEightBlocksOrMoreOnABigQuill) {
  RoadScreens s;
  s.ProgressBegin = [](int32_t high) { gBegin = high; };
  s.ProgressStep = [] { ++gSteps; };
  s.ProgressEnd = [](int32_t pos) { gEnd = pos; };
  struct Case {
    int32_t bigQuill, pending, cards;
    int begin, steps, end;
  };
  // The bar's figures follow an estimate rounded down, 340 / 12 = 28, plus 2, which gives 30 for
  // range and end. The steps follow the 29 blocks really sent, plus the first one, which also
  // gives 30.
  const Case cases[] = {
      {1, 1, 300, -1, 0, 27},  // 25 blocks: no bar
      {1, 1, 340, 30, 30, 30},  // 28 blocks: range 1 to 30, one step, then one per block
      {1, 0, 340, -1, 0, 2},    // nothing pending: nothing sent, the end position still set
      {0, 1, 340, -1, 0, 2},    // not a BigQuill: no bar, the estimate of 0 kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    gBegin = gEnd = -1;
    gSteps = 0;
    // The estimate outlives a call, and the last case expects it to stay at 0. A value left by an
    // earlier case would move its end position away from 2.
    gListProgressBlocks = 0;
    Sim_ClearReceived();
    gPfTelem_BigQuill = c.bigQuill;
    gAccessCardListPending = c.pending;
    gAccessCardCount = c.cards;
    OperatorLists_SendTelematics(s);
    EXPECT_EQ(gBegin, c.begin);
    EXPECT_EQ(gSteps, c.steps);
    EXPECT_EQ(gEnd, c.end);
    // Rounded up, because a partial block is sent too: 340 cards give 351 / 12 = 29 blocks, with
    // or without a bar.
    EXPECT_EQ(ListBlocks(0x7F).size(), c.pending ? static_cast<size_t>((c.cards + 11) / 12) : 0u);
  }
}

TEST_F(OperatorLists, RefusedBlockStopsItsListAndIsNamedTheNextListStillGoes) {
  gAccessCardListPending = gPasswordListPending = 1;
  gAccessCardCount = 30;
  gPasswordCount = 3;
  // 30 cards need three blocks. The two counted below are the accepted first and the refused
  // second, so the refused block is not sent again either.
  Sim_InjectFault(SimFault_ReplyCode, 2, 1, 0x80);  // the second card block
  OperatorLists_SendTelematics(RoadScreens{});
  EXPECT_EQ(ListBlocks(0x7F).size(), 2u) << "the third card block is not sent";
  EXPECT_EQ(ListBlocks(0x7E).size(), 1u);
  EXPECT_EQ(ProgramJournal_NotWrittenList(), std::vector<std::string>{"Access Card List"});
}

}  // namespace
