// RF-ID record order, sorting, binary search and the bounded entry copy.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "settings/rfid_lists.h"

namespace {

// Builds a zeroed record and sets only what is passed. A text left out stays all NUL, while a text
// that is given goes through its setter and is padded with blanks, so the two forms do not compare
// equal.
RfIdRec Rec(uint32_t id, uint8_t zone = 0, uint8_t ped = 0, uint8_t trans = 0, const char* site = nullptr,
            const char* loc = nullptr) {
  RfIdRec r{};
  r.RfId = id;
  r.ZoneNo = zone;
  r.ZonePed = ped;
  r.TransFlood = trans;
  if (site) RfIdRec_SetSiteCode(r, site);
  if (loc) RfIdRec_SetDevLocation(r, loc);
  return r;
}

// The lists and counts are globals, so they are emptied before each test and again afterwards,
// leaving nothing for tests outside this fixture.
class RfIdListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RfEcmList = {};
    RfMainList = {};
    RfEcmList_Count = 0;
    RfMainList_Count = 0;
  }
  void TearDown() override { SetUp(); }
};

TEST_F(RfIdListTest, CompareOrdersFieldByField) {
  // Two bytes are copied without a terminator, so 18 NULs follow "AB". The setter would put 18
  // blanks there, and NUL (0) sorts before blank (32).
  RfIdRec nulPadded = Rec(7);
  std::memcpy(nulPadded.SiteCode, "AB", 2);  // the rest stays NUL
  struct Case { RfIdRec a, b; const char* why; };
  // Each pair is equal in the fields before the one it tests, so only that field can decide.
  // 4000000000 would be negative as a signed 32-bit number and sort before 5; likewise 0x80 as a
  // signed byte would sort before 1.
  const Case cases[] = {
      {Rec(5), Rec(4000000000u), "IDs compare unsigned"},
      {Rec(7, 2), Rec(7, 3), "then the zone number"},
      {Rec(7, 3, 0), Rec(7, 3, 1), "then pedestrian before zone"},
      {Rec(7, 3, 1), Rec(7, 3, 0x80), "a hand-entered zone flag 1 before the module's 0x80"},
      {Rec(7, 3, 1, 0), Rec(7, 3, 1, 1), "then flood before transition"},
      {Rec(7, 3, 1, 1, "ABC"), Rec(7, 3, 1, 1, "abc"), "site codes without case folding"},
      {nulPadded, Rec(7, 0, 0, 0, "AB"), "NUL padding before blank padding"},
      {Rec(7, 0, 0, 0, "S", "Dock 1"), Rec(7, 0, 0, 0, "S", "Dock 2"), "then the location"},
  };
  for (const auto& c : cases) {
    // Checks both directions and self-comparison, and expects exactly -1, 1 and 0, not just the
    // sign.
    EXPECT_EQ(RfIdRec_Compare(c.a, c.b), -1) << c.why;
    EXPECT_EQ(RfIdRec_Compare(c.b, c.a), 1) << c.why;
    EXPECT_EQ(RfIdRec_Compare(c.a, c.a), 0) << c.why;
  }
}

TEST_F(RfIdListTest, TextsArePaddedWithBlanksAndCut) {
  RfIdRec r = Rec(1, 0, 0, 0, "SITE", "a location text that is far longer than thirty");
  // The length is given because a padded or cut text has no terminator: "SITE" is followed by 16
  // blanks, and the location fills all 30 characters.
  EXPECT_EQ(std::string(r.SiteCode, 20), "SITE                ");
  EXPECT_EQ(std::string(r.DevLocation, 30), "a location text that is far lo");
}

// Entries are counted from 1, so a count of 3 sorts entries 1 to 3. The two records with ID 5 are
// ordered by zone, 0 before 1. Entry 4 has the lowest ID and would move to the front if the sort
// went past the count.
TEST_F(RfIdListTest, SortTouchesOnlyTheCountedEntries) {
  RfEcmList[1] = Rec(4000000000u);
  RfEcmList[2] = Rec(5);
  RfEcmList[3] = Rec(5, 1);
  RfEcmList[4] = Rec(1);  // above the count: stays where it is
  RfIdList_Sort(RfEcmList, 3);
  EXPECT_EQ(uint32_t{RfEcmList[1].RfId}, 5u);
  EXPECT_EQ(+RfEcmList[1].ZoneNo, 0);
  EXPECT_EQ(+RfEcmList[2].ZoneNo, 1);
  EXPECT_EQ(uint32_t{RfEcmList[3].RfId}, 4000000000u);
  EXPECT_EQ(uint32_t{RfEcmList[4].RfId}, 1u);

  // Counts of 0 and 1 leave nothing to exchange, so the whole list must stay the same byte for
  // byte.
  RfIdList before = RfEcmList;
  RfIdList_Sort(RfEcmList, 0);
  RfIdList_Sort(RfEcmList, 1);
  EXPECT_EQ(std::memcmp(&before, &RfEcmList, sizeof before), 0);
}

// The answer is the entry's index, and since entries start at 1, 0 is free to mean "not found".
// The IDs must already be in ascending unsigned order. The range comes from low and high:
// RfEcmList_Count is still 0 here, yet the searches succeed.
TEST_F(RfIdListTest, BinarySearchFindsOrAnswersZero) {
  const uint32_t ids[] = {3, 10, 77, 4000000000u};
  for (int i = 0; i < 4; ++i) RfEcmList[i + 1] = Rec(ids[i]);
  struct Case { uint32_t id; int32_t low, high, want; };
  const Case cases[] = {
      {3, 1, 4, 1}, {77, 1, 4, 3}, {4000000000u, 1, 4, 4}, {10, 1, 4, 2},
      {2, 1, 4, 0},           // below the first
      {4000000001u, 1, 4, 0}, // above the last
      {11, 1, 4, 0},          // between two
      {3, 1, 0, 0},           // empty list
      {3, 1, 1, 1},           // one-entry list
      {77, -5, 4, 3},         // a low below 1 is held to entry 1
  };
  for (const auto& c : cases)
    EXPECT_EQ(RfIdList_BinarySearch(c.id, RfEcmList, c.low, c.high), c.want) << c.id;
}

TEST_F(RfIdListTest, CopyStopsAtTheCapacity) {
  // Filling up to index RfList_Capacity itself needs a list with at least one element more than
  // the capacity, because entry 0 is not used.
  for (int i = 1; i <= RfList_Capacity; ++i) RfEcmList[static_cast<size_t>(i)] = Rec(static_cast<uint32_t>(i));
  // A marker above the count of 3, which shows that the copy neither overwrites nor clears later
  // entries.
  RfMainList[5] = Rec(999999);
  EXPECT_EQ(RfIdList_CopyEntries(RfMainList, RfEcmList, 3), 3);
  EXPECT_EQ(uint32_t{RfMainList[3].RfId}, 3u);
  EXPECT_EQ(uint32_t{RfMainList[4].RfId}, 0u);  // above the count: untouched
  EXPECT_EQ(uint32_t{RfMainList[5].RfId}, 999999u);

  // A count above the capacity is cut to it, and the return value is the number actually copied,
  // so callers can use it as the new count. A negative count copies nothing and returns 0.
  EXPECT_EQ(RfIdList_CopyEntries(RfMainList, RfEcmList, 65535), RfList_Capacity);
  EXPECT_EQ(uint32_t{RfMainList[static_cast<size_t>(RfList_Capacity)].RfId}, static_cast<uint32_t>(RfList_Capacity));
  EXPECT_EQ(RfIdList_CopyEntries(RfMainList, RfEcmList, -1), 0);
}

}  // namespace
