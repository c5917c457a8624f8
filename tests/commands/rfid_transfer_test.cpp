// The RF-ID list between PROGRAM, the zone receiver and READ: packets of 24
// entries, their offsets, padding and attribute bytes, the counts the
// transfer refuses, and what a failed packet leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/main_commands.h"
#include "commands/program_writers.h"
#include "commands/rfid_transfer.h"
#include "roads_fixture.h"
#include "settings/rfid_lists.h"

namespace {

class RfIdTransfer : public RoadsTest {
 protected:
  void SetUp() override {
    RoadsTest::SetUp();
    RfMainList = {};
    RfEcmList = {};
    RfMainList_Count = RfEcmList_Count = 0;
  }

  // The receiver identified, as READ and PROGRAM leave the header.
  void Identified() {
    Start("receiver-s1-complete");
    ASSERT_EQ(Ecm_ReadIdentity(true), IdentResult::Identified);
    Sim_ClearReceived();
    Msg_ResetRecorder();
  }

  // Entries 1 to n: IDs 0x01000000 + 7 i (descending, so the write sorts
  // them), zone i mod 16, a zone transmitter with transition every third.
  static void FillMain(int n) {
    for (int i = 1; i <= n; ++i) {
      RfIdRec& r = RfMainList[static_cast<size_t>(i)];
      r.RfId = 0x01000000u + 7u * static_cast<uint32_t>(n - i);
      r.ZoneNo = static_cast<uint8_t>(i % 16);
      r.ZonePed = r.TransFlood = i % 3 == 0 ? 1 : 0;
    }
    RfMainList_Count = static_cast<uint16_t>(n);
  }

  static std::vector<std::vector<uint8_t>> ListFrames(uint8_t cmd) {
    std::vector<std::vector<uint8_t>> v;
    for (const auto& f : Sim_Received())
      if (f.size() > 4 && f[2] == cmd && f[3] == 0x82) v.push_back(f);
    return v;
  }
};

TEST_F(RfIdTransfer, ProgramWritesThePacketsAndASecondReadFillsTheSameList) {
  for (int n : {25, 1000}) {
    SCOPED_TRACE(n);
    Start("receiver-s1-complete");
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Main_Copy(0);  // PROGRAM takes the settings from New, as a technician has them after COPY
    FillMain(n);
    RfMainList[1] = RfIdRec{};
    RfMainList[1].RfId = 0x12345678;
    RfMainList[1].ZoneNo = 3;
    RfMainList[1].ZonePed = RfMainList[1].TransFlood = 1;
    RfMainList[2].ZoneNo = 18;  // carries only its four bits
    RfMainList[2].ZonePed = RfMainList[2].TransFlood = 0;
    const uint32_t zone18 = RfMainList[2].RfId;
    Sim_ClearReceived();
    ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();

    const auto frames = ListFrames(0xF0);
    const size_t packets = static_cast<size_t>((n + 23) / 24);
    ASSERT_EQ(frames.size(), packets);
    for (size_t p = 0; p < packets; ++p) {
      ASSERT_EQ(frames[p].size(), 127u);
      EXPECT_EQ(frames[p][0], 0xA1);
      EXPECT_EQ(frames[p][4], 0x7A);
      EXPECT_EQ((frames[p][5] << 8) | frames[p][6], static_cast<int>(96 * p));
    }
    const auto& last = frames.back();
    if (n == 1000) {
      EXPECT_EQ((last[5] << 8) | last[6], 0x0F60);
    }
    const int inLast = n - 24 * static_cast<int>(packets - 1);
    for (int s = inLast; s < 24; ++s) {
      for (int k = 0; k < 4; ++k) EXPECT_EQ(last[static_cast<size_t>(7 + 4 * s + k)], 0xFF) << s;
      EXPECT_EQ(last[static_cast<size_t>(103 + s)], 0xFF) << s;
    }
    // Sorted by ID: the entry 0x12345678 comes after every 0x01xxxxxx one.
    int at = 0;
    for (int i = 1; i <= n; ++i)
      if (RfMainList[static_cast<size_t>(i)].RfId == 0x12345678) at = i;
    ASSERT_EQ(at, n) << "the write sorts the New list";
    const auto& f = frames[static_cast<size_t>((at - 1) / 24)];
    const size_t slot = static_cast<size_t>((at - 1) % 24);
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 7 + 4 * static_cast<long>(slot), f.begin() + 11 + 4 * static_cast<long>(slot)),
              (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(f[103 + slot], 0x93);
    for (int i = 1; i <= n; ++i)
      if (RfMainList[static_cast<size_t>(i)].RfId == zone18) {
        const auto& g = frames[static_cast<size_t>((i - 1) / 24)];
        EXPECT_EQ(g[103 + static_cast<size_t>((i - 1) % 24)], 0x02) << "zone 18 goes out as zone 2";
      }

    RfEcmList = {};
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    ASSERT_EQ(RfEcmList_Count, n);
    EXPECT_EQ(ListFrames(0x0F).size(), packets);
    for (int i = 1; i <= n; ++i) {
      const RfIdRec& w = RfMainList[static_cast<size_t>(i)];
      const RfIdRec& r = RfEcmList[static_cast<size_t>(i)];
      ASSERT_EQ(uint32_t{r.RfId}, uint32_t{w.RfId}) << i;  // copies: the record is packed
      EXPECT_EQ(r.ZoneNo, w.ZoneNo & 0x0F) << i;
      EXPECT_EQ(r.ZonePed, w.ZonePed != 0 ? 0x80 : 0) << i;
      EXPECT_EQ(r.TransFlood, w.TransFlood != 0 ? 0x10 : 0) << i;
    }
  }
}

TEST_F(RfIdTransfer, CountsOfNoneAndAboveTheCapacitySendNothing) {
  Identified();
  EXPECT_FALSE(RfIdList_ReadFromEcm(0));
  EXPECT_FALSE(RfIdList_ReadFromEcm(1001));
  EXPECT_FALSE(RfIdList_WriteToEcm(0));
  EXPECT_TRUE(Msg_Recorded().empty());
  EXPECT_FALSE(RfIdList_WriteToEcm(1001));
  EXPECT_TRUE(Sim_Received().empty());
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text,
            "The maximum number of RF IDs is exceeded, cannot store this data set.  " + std::to_string(gReqId));
  EXPECT_EQ(Msg_Recorded()[0].title, "");
  EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_TaskModal});
}

TEST_F(RfIdTransfer, AFailedOrShortPacketEndsTheReadAndKeepsTheEntriesBeforeIt) {
  struct Case {
    const char* name;
    SimFaultKind kind;
    uint8_t code;
  };
  for (const Case& c : {Case{"silence", SimFault_Silence, 0}, Case{"refused", SimFault_ReplyCode, 0x96},
                        Case{"short", SimFault_ShortReply, 0}}) {
    SCOPED_TRACE(c.name);
    Identified();
    std::vector<uint8_t> page(120, 0);
    for (uint16_t offset : {0, 96}) {
      for (int s = 0; s < 24; ++s) page[static_cast<size_t>(4 * s)] = static_cast<uint8_t>(offset / 96 * 24 + s + 1);
      Sim_SetBlock(0xA1, 0x82, offset, page);
    }
    RfEcmList[30].RfId = 0xDEAD;
    // Three attempts of the second packet fail.
    Sim_InjectFault(c.kind, 2, 3, c.code);
    EXPECT_FALSE(RfIdList_ReadFromEcm(40));
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(uint32_t{RfEcmList[static_cast<size_t>(i)].RfId}, static_cast<uint32_t>(i));
    EXPECT_EQ(uint32_t{RfEcmList[30].RfId}, 0xDEADu) << "entries of the failed packet keep what they held";
    Sim_ClearFaults();
  }
}

// READ of a receiver whose list read fails at its packet, by each
// fault of the exchange and by a complete reply shorter than a packet: the
// road keeps none of the list, and the one failure is told once: by the
// link's box where the exchange failed, by the list's own message where the
// link accepted a reply too short for a packet.
TEST_F(RfIdTransfer, ReadTellsAListNotReadWholeAndKeepsNone) {
  Start("receiver-s1-complete");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  ASSERT_GT(RfEcmList_Count, 0);
  size_t packet = 0;  // the exchange of the (first) list packet
  for (size_t i = 0; i < Sim_Received().size() && packet == 0; ++i)
    if (Sim_Received()[i][2] == 0x0F && Sim_Received()[i][3] == 0x82) packet = i + 1;
  ASSERT_GT(packet, 0u);

  struct Case {
    const char* name;
    SimFaultKind kind;
    uint8_t code;
  };
  const Case kCases[] = {
      {"silence", SimFault_Silence, 0},       {"short", SimFault_ShortReply, 0},
      {"wrong echo", SimFault_WrongEcho, 0},  {"code 0x14", SimFault_ReplyCode, 0x14},
      {"code 0x80", SimFault_ReplyCode, 0x80}, {"overlong", SimFault_OverlongReply, 0},
      {"unplugged", SimFault_Unplugged, 0},   {"a page of 60 bytes", SimFault_Silence, 0xFF},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Start("receiver-s1-complete");
    if (c.code == 0xFF)
      Sim_SetBlock(0xA1, 0x82, 0, std::vector<uint8_t>(60, 0x11));
    else
      Sim_InjectFault(c.kind, static_cast<int>(packet), 3, c.code);
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::GroupsNotRead) << "a partial list read as whole";
    EXPECT_EQ(RfEcmList_Count, 0) << "a partial list kept as the Current list";
    const std::vector<std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    const auto listTold = std::count(texts.begin(), texts.end(), std::string(kRfListNotReadText));
    if (c.code == 0xFF) {
      EXPECT_EQ(texts, std::vector<std::string>{kRfListNotReadText});
    } else {
      EXPECT_EQ(listTold, 0) << "the link's box told it already: " << FirstText();
      // The link follows a wrong echo's box with the frame it sent.
      const auto boxes = std::count_if(texts.begin(), texts.end(),
                                       [](const std::string& t) { return t.rfind("ID, IDsub, Cmd", 0) != 0; });
      EXPECT_EQ(boxes, 1) << FirstText();
    }
  }
}

TEST_F(RfIdTransfer, AFailedListPacketIsJournalledByProgram) {
  Start("receiver-s1-complete");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  Main_Copy(0);
  FillMain(30);
  Sim_ClearReceived();
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  size_t first = 0;
  for (size_t i = 0; i < Sim_Received().size() && first == 0; ++i)
    if (Sim_Received()[i][2] == 0xF0 && Sim_Received()[i][3] == 0x82) first = i + 1;
  ASSERT_GT(first, 0u);

  for (SimFaultKind kind : {SimFault_Silence, SimFault_ReplyCode}) {
    SCOPED_TRACE(kind);
    Start("receiver-s1-complete");
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
    FillMain(30);
    Msg_ResetRecorder();
    // Every attempt at the second packet.
    Sim_InjectFault(kind, static_cast<int>(first) + 1, 3, 0x96);
    EXPECT_FALSE(Program_Module(RoadScreens{}));
    EXPECT_EQ(ProgramJournal_NotWrittenList(), std::vector<std::string>{"RF ID list"});
    ASSERT_FALSE(Msg_Recorded().empty());
    EXPECT_EQ(Msg_Recorded().back().text, "Programming NOT Completed - Not Written: RF ID list");
  }
}

}  // namespace
