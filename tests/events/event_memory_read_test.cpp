// Reading a BigQuill's event memory through the simulator: the chunk plan,
// the conversion of events and tags, the hour meter, the repeats within one
// minute, a failed chunk, a memory shorter than asked, and the check list.
#include "events/event_memory_read.h"

#include "events/event_records.h"
#include "link/link_fixture.h"
#include "settings/access_settings.h"
#include "settings/telematics_settings.h"

namespace {

struct Chunk {
  uint16_t offset;
  uint8_t bytes;
  bool operator==(const Chunk& o) const { return offset == o.offset && bytes == o.bytes; }
};

std::vector<Chunk> EventReads() {
  std::vector<Chunk> v;
  for (const auto& f : Sim_Received())
    if (f.size() == 8 && f[0] == 0xBF && f[2] == 0x0F && f[3] == 0x7F && f[4] == 3)
      v.push_back({static_cast<uint16_t>(f[5] | f[6] << 8), f[7]});
  return v;
}

// One event of the module's layout (the simulator's encoder).
std::vector<uint8_t> Event(uint8_t auth, uint8_t main, uint8_t sub, uint16_t data, uint8_t tags = 0,
                           uint32_t oper = 0x0A0B0C, uint32_t facility = 0x123456, int year = 24, int month = 5,
                           int day = 17, int hour = 14, int minute = 32) {
  return Sim_EventEntry(auth, main, sub, data, tags, oper, facility, year, month, day, hour, minute);
}

// A tag whose first word and bytes 12-15 are given.
std::vector<uint8_t> Tag(uint8_t main, uint16_t first, uint32_t bytes12to15 = 0) {
  const uint16_t words[7] = {first, 0, 0, 0, 0, static_cast<uint16_t>(bytes12to15),
                             static_cast<uint16_t>(bytes12to15 >> 16)};
  return Sim_TagEntry(main, words);
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class EventRead : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    Start("bigquill-events");
    Open();
    EvtLog_Reset();
    gChecklistCount = 5;
    gTelemNew.AssignedVehicleID = 0x11234;  // records take the low 16 bits
  }
  int32_t Read(int32_t entries) {
    gEventReadCount = entries;
    return EvtLog_ReadFromModule();
  }
};

}  // namespace

TEST(EventEntry, TheSimulatorsEntriesFollowTheModulesLayout) {
  // Operator 0x0A0B0C, facility 0x123456, 17 May 2024 14:32, 2 tags, data 0xFFFB.
  EXPECT_EQ(Event(3, 2, 1, 0xFFFB, 2), (std::vector<uint8_t>{3, 2, 0x0C, 0x0B, 0x0A, 0x56, 0x34, 0x12, 0xB1, 0x30, 2,
                                                            14, 32, 1, 0xFB, 0xFF}));
  EXPECT_EQ(Tag(7, 0x1234, 0x0001E240),
            (std::vector<uint8_t>{0, 7, 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0xE2, 0x01, 0x00}));
}

TEST_F(EventRead, ChunksOf112BytesThenTheRest) {
  struct Case {
    int entries;
    std::vector<Chunk> head;  // the first requests
    size_t count;
    Chunk last;
  };
  const Case cases[] = {
      {0, {}, 0, {0, 0}},
      {7, {{0, 112}}, 1, {0, 112}},
      {8, {{0, 112}, {112, 16}}, 2, {112, 16}},
      {1024, {{0, 112}, {112, 112}}, 147, {16352, 32}},  // Dat1 0xE0, Dat2 0x3F
  };
  for (const auto& c : cases) {
    Sim_ClearReceived();
    Read(c.entries);
    const auto got = EventReads();
    ASSERT_EQ(got.size(), c.count) << c.entries;
    for (size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(got[i], c.head[i]) << c.entries;
    if (c.count) {
      EXPECT_EQ(got.back(), c.last) << c.entries;
    }
  }
  EXPECT_EQ(gEventChunkCount, 146);
  EXPECT_EQ(gEventChunkRest, 2);
  EXPECT_EQ(gEventMemOffset, 16384);
}

TEST_F(EventRead, EventsBecomeRecordsWithTheirFieldsAndHourMeter) {
  Sim_SetEventMemory(Join({Event(1, 2, 1, 0xFFFB),                       // impact: -5
                           Event(2, 9, 6, 0xFFFB),                       // unsigned: 65531
                           Event(3, 1, 1, 1234),                         // reset: hour meter 1,234,000
                           Event(4, 7, 3, 0, 1), Tag(7, 99, 123456),     // maintenance: tag's hour meter
                           Event(5, 6, 1, 77),                           // productivity: no hour meter
                           Event(6, 3, 3, 500),                          // operator renew: none either
                           Event(7, 3, 1, 1500, 2), Tag(0, 1), Tag(12, 2),  // login with two tags
                           Event(8, 15, 12, 3)}));
  ASSERT_EQ(Read(11), 8);
  const auto& r = gEventRecords;
  EXPECT_EQ(r[1].EventData, -5);
  EXPECT_EQ(r[1].HourMeter, 0u);
  EXPECT_EQ(r[2].EventData, 65531);
  EXPECT_EQ(r[3].HourMeter, 1234000u);
  EXPECT_EQ(r[4].HourMeter, 123456u);
  EXPECT_EQ(r[4].TagCount, 1);
  EXPECT_EQ(gEventRecordTexts[4][1].MainEvent, 7);
  EXPECT_EQ(gEventRecordTexts[4][1].Data[0], 99);
  EXPECT_EQ(r[5].HourMeter, 0u);
  EXPECT_EQ(r[6].HourMeter, 0u);
  EXPECT_EQ(r[7].HourMeter, 1500000u);
  EXPECT_EQ(r[7].TagCount, 2);
  EXPECT_EQ(gEventRecordTexts[7][2].MainEvent, 12);
  EXPECT_EQ(gEventRecordTexts[7][2].Data[0], 2);
  EXPECT_EQ(r[8].MainEvent, 15);
  EXPECT_EQ(r[8].SubEvent, 12);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(r[i].RecordNo, i);
    EXPECT_EQ(r[i].LoggedCount, 11);
    EXPECT_EQ(r[i].UserAuth, i);
    EXPECT_EQ(r[i].VehicleId, 0x1234);
    EXPECT_EQ(r[i].OperatorId, 0x0A0B0Cu);
    EXPECT_EQ(r[i].FacilityCode, 0x123456u);
    EXPECT_EQ(r[i].Year, 24);
    EXPECT_EQ(r[i].Month, 5);
    EXPECT_EQ(r[i].Day, 17);
    EXPECT_EQ(r[i].Hour, 14);
    EXPECT_EQ(r[i].Minute, 32);
  }
}

TEST_F(EventRead, ATagAfterTheFifteenthOverwritesSlotFifteen) {
  std::vector<uint8_t> mem = Event(1, 19, 1, 0, 20);
  for (uint16_t t = 1; t <= 20; ++t) {
    const auto tag = Tag(19, t);
    mem.insert(mem.end(), tag.begin(), tag.end());
  }
  const auto next = Event(2, 6, 1, 0);
  mem.insert(mem.end(), next.begin(), next.end());
  Sim_SetEventMemory(mem);
  ASSERT_EQ(Read(22), 2);
  EXPECT_EQ(gEventRecords[1].TagCount, 20);
  for (int s = 1; s <= 14; ++s) EXPECT_EQ(gEventRecordTexts[1][s].Data[0], s);
  EXPECT_EQ(gEventRecordTexts[1][15].Data[0], 20);
  EXPECT_EQ(gEventRecords[2].MainEvent, 6);
}

TEST_F(EventRead, AnEventWhoseTagsRunPastTheEndKeepsItsTagCount) {
  // Stale tag data of an earlier log must not show through.
  gEventRecordTexts[2][3].Data[0] = 0x5555;
  Sim_SetEventMemory(Join({Event(1, 6, 1, 0), Event(2, 9, 1, 0, 5), Tag(9, 1), Tag(9, 2)}));
  ASSERT_EQ(Read(4), 2);
  EXPECT_EQ(gEventRecords[2].TagCount, 5);
  EXPECT_EQ(gEventRecordTexts[2][2].Data[0], 2);
  EXPECT_EQ(gEventRecordTexts[2][3].Data[0], 0);
}

TEST_F(EventRead, EqualEventsWithinOneMinuteGetTheirOwnSeconds) {
  Sim_SetEventMemory(Join({Event(1, 3, 1, 10), Event(1, 3, 1, 10), Event(1, 3, 1, 10),  // 0, 1, 2
                           Event(1, 3, 2, 10),                                           // another kind: 0
                           Event(1, 3, 2, 10, 0, 1, 1, 24, 5, 17, 14, 33)}));            // next minute: 0
  ASSERT_EQ(Read(5), 5);
  const int want[] = {0, 0, 1, 2, 0, 0};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(gEventRecords[i].Second, want[i]) << i;
}

TEST_F(EventRead, AFailedChunkBuildsNoRecordAndKeepsTheCheckList) {
  gEventChecklistOk = 7;
  gEventChecklistCount = 9;
  Sim_InjectFault(SimFault_WrongEcho, 3);
  EXPECT_EQ(Read(30), 0);
  EXPECT_EQ(EventReads().size(), 3u);  // two chunks read, the third failed
  EXPECT_EQ(gEventChecklistOk, 7);
  EXPECT_EQ(gEventChecklistCount, 9);
  EXPECT_FALSE(Msg_Recorded().empty());  // the link said why
}

TEST_F(EventRead, AMemoryShorterThanAskedEndsWithTheEntriesSent) {
  std::vector<uint8_t> mem;
  for (int i = 0; i < 10; ++i) {
    const auto e = Event(1, 6, 1, static_cast<uint16_t>(i), 0, 0, 0, 24, 1, 1, 1, i);
    mem.insert(mem.end(), e.begin(), e.end());
  }
  mem.resize(mem.size() + 5, 0xEE);  // and a torn entry
  Sim_SetEventMemory(mem);
  ASSERT_EQ(Read(20), 10);
  EXPECT_EQ(gEventReadCount, 10);
  EXPECT_EQ(gEventRecords[10].EventData, 9);
  EXPECT_EQ(gEventRecords[10].LoggedCount, 10);
  EXPECT_EQ(EventReads().size(), 2u);  // 7 entries, then 3 and a torn one: the end
}

TEST_F(EventRead, TheCheckListTravelsWithTheLog) {
  ASSERT_GT(Read(7), 0);
  EXPECT_EQ(gEventChecklistOk, 1);
  ASSERT_EQ(gEventChecklistCount, 5);  // engine off 3 + engine on 2
  EXPECT_EQ(Checklist_ItemText(gEventChecklist[1].Item), "Horn");
  EXPECT_EQ(gEventChecklist[1].Item.ItemClass, 1);
  EXPECT_EQ(Checklist_ItemText(gEventChecklist[3].Item), "Forks, chains");
  EXPECT_EQ(gEventChecklist[5].Item.EngineState, 2);
  EXPECT_EQ(gEventChecklist[1].EventRecNo, 255);
  // Three item requests for five items: offsets 0, 64, 128.
  std::vector<uint16_t> offsets;
  for (const auto& f : Sim_Received())
    if (f[0] == 0xAB && f[3] == 0x7D) offsets.push_back(static_cast<uint16_t>(f[5] | f[6] << 8));
  EXPECT_EQ(offsets, (std::vector<uint16_t>{0, 64, 128}));
}

// The module's own count decides how many items are read, not the PC's.
TEST_F(EventRead, WithoutCheckListItemsInTheModuleNoCheckListIsRead) {
  gChecklistCount = 0;
  ASSERT_GT(Read(7), 0);
  EXPECT_EQ(gEventChecklistCount, 5) << "the PC's count plays no part";
  Sim_SetChecklistCounts(0, 0, 0);
  gChecklistCount = 5;
  ASSERT_GT(Read(7), 0);
  EXPECT_EQ(gEventChecklistOk, 0);
  EXPECT_EQ(gEventChecklistCount, 0);
  EXPECT_EQ(gEventChecklist[1].EventRecNo, 255);
}

TEST_F(EventRead, TheSimulatedMemoryReadsInFullAndConsistently) {
  const int32_t n = Read(1024);
  ASSERT_GT(n, 500);
  int entries = 0, runs = 0;
  for (int i = 1; i <= n; ++i) {
    const EvtRecord& r = gEventRecords[i];
    EXPECT_EQ(r.RecordNo, i);
    EXPECT_GE(r.UserAuth, 1);
    entries += 1 + r.TagCount;
    if (i >= 3 && r.Second == 2) ++runs;
  }
  EXPECT_GE(entries, 1024);  // the last event may have had tags beyond the entries read
  EXPECT_GE(runs, 1);        // three equal events within one minute: seconds 0, 1, 2
}
