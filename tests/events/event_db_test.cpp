// Storing event logs in the private MariaDB server and reading them back:
// a module's log comes back equal event by event and tag by tag; a log is
// stored whole or not at all (a constraint violated half-way, with the
// server's reason; the server gone half-way); an event the server would
// refuse is left out and named, never blocking the others; what is stored
// already (the same memory twice, events added since in the same minute,
// dates of a clock never set); repeats within one minute, also more than
// sixty; a server whose packet is smaller than the log; hostile texts;
// event data beyond 16-bit signed; the query's limit of events; the check
// list and its cache.
#include <memory>

#include "events/cut_proxy.h"
#include "events/db_fixture.h"
#include "events/event_memory_read.h"
#include "events/sample_log.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "platform/sys/clock.h"
#include "settings/access_settings.h"
#include "sim/sim.h"

namespace {

using Records = std::array<EvtRecord, kEventRecordMax + 1>;
using Tags = std::array<EventTagBlock, kEventRecordMax + 1>;

class EventDb : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    EvtLog_Reset();
    SampleLog_Header();
    gChkListCacheCoId = 0;
    gChkListCacheFacility = 0;
    gChkListCacheGrpId = 0;
  }

  // The module's log as the event-memory read makes it.
  int32_t ReadFromSim(int32_t entries, const std::vector<uint8_t>* memory = nullptr) {
    Sys_TestClock_Enable(SysTime{2026, 3, 0, 1, 8, 0, 0, 0});
    EXPECT_TRUE(Sim_Start("bigquill-events:gen2-115k"));
    Link_ResetState();
    EXPECT_EQ(Corvan_Open(gFtHandle), 1);
    if (memory) Sim_SetEventMemory(*memory);
    gChecklistCount = 5;
    gTelemNew.AssignedVehicleID = 77;
    gEventReadCount = entries;
    const int32_t n = EvtLog_ReadFromModule();
    gEventRecordCount = n;
    Sim_Stop();
    Sys_TestClock_Disable();
    Msg_ResetRecorder();
    return n;
  }

  // Module memory of events without tags, all on 05-17-2024 at 14:32:
  // each pair is a main and a sub event code.
  static std::vector<uint8_t> Memory(const std::vector<std::pair<uint8_t, uint8_t>>& events) {
    std::vector<uint8_t> mem;
    for (const auto& [main, sub] : events) {
      const std::vector<uint8_t> e = Sim_EventEntry(1, main, sub, 9, 0, 5, 4321, 24, 5, 17, 14, 32);
      mem.insert(mem.end(), e.begin(), e.end());
    }
    return mem;
  }

  // n synthetic events with tagsEach tag entries each, one per minute.
  void MakeLog(int32_t n, int tagsEach) {
    for (int32_t i = 1; i <= n; ++i) {
      EvtRecord& r = gEventRecords[static_cast<size_t>(i)];
      r = EvtRecord{};
      r.UserAuth = 1;
      r.MainEvent = static_cast<uint8_t>(1 + i % 25);
      r.SubEvent = static_cast<uint8_t>(i % 7);
      r.OperatorId = static_cast<uint32_t>(i);
      r.FacilityCode = 4321;
      r.Year = 24;
      r.Month = static_cast<uint8_t>(1 + (i / 1440) % 12);
      r.Day = static_cast<uint8_t>(1 + (i / 60 / 24) % 28);
      r.Hour = static_cast<uint8_t>((i / 60) % 24);
      r.Minute = static_cast<uint8_t>(i % 60);
      r.VehicleId = 77;
      r.EventData = i;
      r.HourMeter = static_cast<uint32_t>(1000 * i);
      r.TagCount = static_cast<uint8_t>(tagsEach);
      r.RecordNo = i;
      for (int s = 1; s <= std::min(tagsEach, 15); ++s)
        gEventRecordTexts[static_cast<size_t>(i)][static_cast<size_t>(s)] =
            EventTag{0, static_cast<uint8_t>(s), {static_cast<uint16_t>(i), static_cast<uint16_t>(s), 0, 0, 0, 0, 65535}};
    }
    gEventRecordCount = n;
  }

  int32_t Store() { return Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts); }

  // The check list of the sample header's facility and group (of company
  // co), loaded into an emptied gEventChecklist; returns its count.
  static int32_t LoadChecklist(uint16_t co, uint16_t group = 3) {
    EvtRecord r;
    r.CompanyId = co;
    r.FacilityCode = 4321;
    r.GroupId = group;
    gEventChecklist.fill(EventChecklistEntry{});
    int32_t n = 0;
    Sql_Load_ChkList(r, gEventChecklist, n);
    return n;
  }

  // Everything stored, read back by the event query.
  int32_t ReadBack(Records& records, Tags& tags, int32_t& count) {
    std::string err;
    const int32_t r = Sql_Select(gDbHandles, EvtDb_EventQuery("", "", {}), records, count, tags, err);
    EXPECT_NE(r, 0) << err;
    return r;
  }

  void ExpectEqualLog(const Records& back, const Tags& backTags, int32_t count) {
    ASSERT_EQ(count, gEventRecordCount);
    const EventLogHeader& h = gEventLogHeader;
    for (int32_t i = 1; i <= count; ++i) {
      const EvtRecord &a = gEventRecords[static_cast<size_t>(i)], &b = back[static_cast<size_t>(i)];
      SCOPED_TRACE("event " + std::to_string(i));
      EXPECT_EQ(b.CompanyId, h.CompanyId);
      EXPECT_EQ(b.FacilityCode, h.FacilityId);
      EXPECT_EQ(b.GroupId, h.GroupId);
      EXPECT_EQ(b.SettingsVersion, h.SettingsVersion);
      EXPECT_EQ(b.VehicleId, a.VehicleId);
      EXPECT_EQ(b.MainEvent, a.MainEvent);
      EXPECT_EQ(b.SubEvent, a.SubEvent);
      EXPECT_EQ(b.Year, a.Year);
      EXPECT_EQ(b.Month, a.Month);
      EXPECT_EQ(b.Day, a.Day);
      EXPECT_EQ(b.Hour, a.Hour);
      EXPECT_EQ(b.Minute, a.Minute);
      EXPECT_EQ(b.Second, a.Second);
      EXPECT_EQ(b.UserAuth, a.UserAuth);
      EXPECT_EQ(b.OperatorId, a.OperatorId);
      EXPECT_EQ(b.HourMeter, a.HourMeter);
      EXPECT_EQ(b.EventData, a.EventData);
      EXPECT_EQ(b.RecordNo, i);
      ASSERT_EQ(b.TagCount, std::min<int>(a.TagCount, 15));
      for (int s = 1; s <= b.TagCount; ++s) {
        const EventTag &x = gEventRecordTexts[static_cast<size_t>(EvtLog_TagIndex(a, i))][static_cast<size_t>(s)],
                       &y = backTags[static_cast<size_t>(i)][static_cast<size_t>(s)];
        EXPECT_EQ(y.MainEvent, x.MainEvent) << "tag " << s;
        for (int k = 0; k < 7; ++k) EXPECT_EQ(y.Data[k], x.Data[k]) << "tag " << s << " word " << k + 1;
      }
    }
  }

  void ExpectNothingStored() {
    for (const char* t : {"company_tbl", "facility_tbl", "vin_tbl", "veh_descr_tbl", "chk_list_tbl", "main_tbl",
                          "tag_data_tbl"})
      EXPECT_EQ(Count(t), 0) << t;
  }

  std::unique_ptr<Records> back_ = std::make_unique<Records>();
  std::unique_ptr<Tags> backTags_ = std::make_unique<Tags>();
};

}  // namespace

TEST_F(EventDb, AModulesLogComesBackEqualEventByEventAndTagByTag) {
  const int32_t n = ReadFromSim(1024);
  ASSERT_GT(n, 500);
  ASSERT_EQ(gEventChecklistCount, 5);
  ASSERT_TRUE(Connect());
  ASSERT_EQ(Store(), 1) << BoxTexts();
  EXPECT_NE(gEventLogHeader.CompanyId, 0);
  int32_t count = 0;
  ASSERT_EQ(ReadBack(*back_, *backTags_, count), 1);
  ExpectEqualLog(*back_, *backTags_, count);
  // Impacts below zero and data above 32767 came back as they were.
  bool negative = false, high = false;
  for (int32_t i = 1; i <= count; ++i) {
    negative = negative || (*back_)[static_cast<size_t>(i)].EventData < 0;
    high = high || (*back_)[static_cast<size_t>(i)].EventData > 32767;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(high);
  // The summary: every event is new.
  ASSERT_EQ(Msg_Recorded().size(), 2u) << BoxTexts();
  EXPECT_EQ(Msg_Recorded()[0].text.rfind("Main_Table: iUpdated =  " + std::to_string(n) + "   Get_Auto_Incr = ", 0),
            0u)
      << Msg_Recorded()[0].text;
  EXPECT_EQ(Msg_Recorded()[1].text.rfind("Tag_Table: iUpdated = ", 0), 0u);
}

TEST_F(EventDb, StoringTheSameLogTwiceStoresNothingTheSecondTime) {
  MakeLog(40, 2);
  ASSERT_TRUE(Connect());
  ASSERT_EQ(Store(), 1) << BoxTexts();
  Msg_ResetRecorder();
  ASSERT_EQ(Store(), 1) << BoxTexts();
  EXPECT_EQ(Count("main_tbl"), 40);
  EXPECT_EQ(Count("tag_data_tbl"), 80);
  EXPECT_EQ(Count("company_tbl"), 1);
  ASSERT_EQ(Msg_Recorded().size(), 2u);
  EXPECT_EQ(Msg_Recorded()[0].text.rfind("Main_Table: iUpdated =  0", 0), 0u) << Msg_Recorded()[0].text;
  EXPECT_EQ(Msg_Recorded()[1].text.rfind("Tag_Table: iUpdated =  0", 0), 0u) << Msg_Recorded()[1].text;
}

TEST_F(EventDb, RepeatsWithinOneMinuteAllSurvive) {
  // From the module: three equal events, then login, logout, login, all in
  // one minute.
  const std::vector<uint8_t> mem = Memory({{9, 4}, {9, 4}, {9, 4}, {3, 1}, {3, 2}, {3, 1}});
  ASSERT_EQ(ReadFromSim(6, &mem), 6);
  ASSERT_TRUE(Connect());
  ASSERT_EQ(Store(), 1) << BoxTexts();
  EXPECT_EQ(Count("main_tbl"), 6);
  int32_t count = 0;
  ASSERT_EQ(ReadBack(*back_, *backTags_, count), 1);
  ExpectEqualLog(*back_, *backTags_, count);
  // And storing it again adds none of them.
  ASSERT_EQ(Store(), 1);
  EXPECT_EQ(Count("main_tbl"), 6);
}

// Seventy equal events in one minute: seconds 0 to 59, then 59 again; all
// are stored, in their order, and none a second time.
TEST_F(EventDb, MoreThanSixtyRepeatsInOneMinuteAreAllStoredInOrder) {
  const std::vector<uint8_t> mem = Memory(std::vector<std::pair<uint8_t, uint8_t>>(70, {9, 4}));
  ASSERT_EQ(ReadFromSim(70, &mem), 70);
  EXPECT_EQ(gEventRecords[60].Second, 59);
  EXPECT_EQ(gEventRecords[70].Second, 59);
  ASSERT_TRUE(Connect());
  ASSERT_EQ(Store(), 1) << BoxTexts();
  EXPECT_EQ(Count("main_tbl"), 70);
  int32_t count = 0;
  ASSERT_EQ(ReadBack(*back_, *backTags_, count), 1);
  ExpectEqualLog(*back_, *backTags_, count);
  Msg_ResetRecorder();
  ASSERT_EQ(Store(), 1) << BoxTexts();
  EXPECT_EQ(Count("main_tbl"), 70);
  ASSERT_FALSE(Msg_Recorded().empty());
  EXPECT_EQ(Msg_Recorded()[0].text.rfind("Main_Table: iUpdated =  0", 0), 0u) << BoxTexts();
}

// Whether an event is stored already does not depend on when the log was
// saved: a memory stored, then the same memory with events added since in
// the same minute and of the same kinds, then that memory again.
TEST_F(EventDb, EventsAddedSinceInTheSameMinuteAreStoredAndNothingTwice) {
  using Kind = std::pair<uint8_t, uint8_t>;
  using Kinds = std::vector<Kind>;
  const Kind login{3, 1}, logout{3, 2}, crit{9, 4};
  const struct {
    Kinds memory;
    int64_t rows;  // main_tbl rows after storing it
  } steps[] = {
      {{login, logout, crit, crit}, 4},
      {{login, logout, crit, crit, login, crit}, 6},  // a second login and a third equal event
      {{login, logout, crit, crit, login, crit}, 6},  // the same memory again
      {{login, logout, crit, crit, login, crit, crit}, 7},
  };
  ASSERT_TRUE(Connect());
  for (const auto& step : steps) {
    SCOPED_TRACE(step.memory.size());
    const std::vector<uint8_t> mem = Memory(step.memory);
    const int32_t n = static_cast<int32_t>(step.memory.size());
    ASSERT_EQ(ReadFromSim(n, &mem), n);
    ASSERT_EQ(Store(), 1) << BoxTexts();
    EXPECT_EQ(Count("main_tbl"), step.rows);
  }
  // What the database holds is the last memory, event by event.
  int32_t count = 0;
  ASSERT_EQ(ReadBack(*back_, *backTags_, count), 1);
  ExpectEqualLog(*back_, *backTags_, count);
}

// A module whose clock was never set packs date 0: the server keeps a zero
// month or day, so such events are stored, once, and come back as they were.
TEST_F(EventDb, EventsWithAZeroMonthOrDayAreStoredOnce) {
  MakeLog(4, 1);
  const int zero[][2] = {{0, 0}, {0, 0}, {5, 0}, {0, 7}};  // month, day
  for (int i = 1; i <= 4; ++i) {
    gEventRecords[i].Year = 0;
    gEventRecords[i].Month = static_cast<uint8_t>(zero[i - 1][0]);
    gEventRecords[i].Day = static_cast<uint8_t>(zero[i - 1][1]);
  }
  ASSERT_TRUE(Connect());
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(Store(), 1) << BoxTexts();
    EXPECT_EQ(Count("main_tbl"), 4) << "round " << round;
    EXPECT_EQ(Count("tag_data_tbl"), 4) << "round " << round;
  }
  int32_t count = 0;
  ASSERT_EQ(ReadBack(*back_, *backTags_, count), 1);
  ExpectEqualLog(*back_, *backTags_, count);
}

// Events the server would refuse (dates and times that do not exist) are
// left out and named; the rest of the log is stored with its tags, and the
// next store leaves them out again without storing anything twice.
TEST_F(EventDb, AnEventTheServerWouldRefuseIsLeftOutAndNamed) {
  MakeLog(3000, 2);
  const struct {
    int32_t at;
    uint8_t month, day, hour, minute;
  } faults[] = {{10, 13, 5, 10, 0}, {20, 2, 30, 10, 0}, {30, 4, 31, 10, 0}, {40, 5, 32, 10, 0},
                {50, 5, 5, 24, 0},  {60, 5, 5, 10, 60}};
  for (const auto& f : faults) {
    EvtRecord& r = gEventRecords[static_cast<size_t>(f.at)];
    r.Month = f.month;
    r.Day = f.day;
    r.Hour = f.hour;
    r.Minute = f.minute;
  }
  gEventRecords[2500].Second = 60;
  gEventRecords[2600].Year = 24;  // 2024-02-29 exists
  gEventRecords[2600].Month = 2;
  gEventRecords[2600].Day = 29;
  ASSERT_TRUE(Connect());
  ASSERT_EQ(Store(), 1) << BoxTexts();
  EXPECT_EQ(Count("main_tbl"), 3000 - 7);
  EXPECT_EQ(Count("tag_data_tbl"), 2 * (3000 - 7));
  ASSERT_EQ(Msg_Recorded().size(), 3u) << BoxTexts();
  const std::string& named = Msg_Recorded()[0].text;
  EXPECT_EQ(named.rfind("7 events cannot be stored and were left out; the others were stored:", 0), 0u) << named;
  for (const char* part : {"Event 10, ", "13-05-2024 10:00:00: its date does not exist", "Event 20, ",
                           "02-30-2024", "Event 50, ", "05-05-2024 24:00:00: its time does not exist", "Event 2500, "})
    EXPECT_NE(named.find(part), std::string::npos) << part << "\n" << named;
  EXPECT_EQ(named.find("Event 2600"), std::string::npos);
  EXPECT_EQ(Msg_Recorded()[1].text.rfind("Main_Table: iUpdated =  2993", 0), 0u) << BoxTexts();
  Msg_ResetRecorder();
  ASSERT_EQ(Store(), 1) << BoxTexts();
  EXPECT_EQ(Count("main_tbl"), 3000 - 7);
}

TEST_F(EventDb, HostileTextsAreStoredAndReadBackLiterally) {
  EventLogHeader& h = gEventLogHeader;
  h.CompanyName = "O'Brien; DROP TABLE main_tbl;--";
  h.FacilityName = "{yard}} `b` \"c\"";
  h.Vin = "VIN'); DELETE FROM vin_tbl; --";
  h.VehicleModel = "Model \\ 'x'";
  MakeLog(3, 0);
  gEventChecklistCount = 2;
  gEventChecklistOk = 1;
  Checklist_SetItemText(gEventChecklist[1].Item, "Horn's 'test'; --");
  gEventChecklist[1].Item.ItemClass = 1;
  Checklist_SetItemText(gEventChecklist[2].Item, "`brakes`");
  gEventChecklist[2].Item.ItemClass = 2;
  gEventChecklist[2].Item.EngineState = 2;
  ASSERT_TRUE(Connect());
  ASSERT_EQ(Store(), 1) << BoxTexts();
  const auto one = [&](const std::string& q, const std::string& param) {
    std::vector<std::string> list;
    int32_t rows = 0;
    std::string err;
    EXPECT_EQ(Sql_Select_Count(gDbHandles, q, {param}, list, rows, err, 2), 1) << q << err;
    return list.size() > 1 ? list[1] : std::string();
  };
  EXPECT_EQ(one("SELECT Co_Name FROM company_tbl WHERE Co_Id=?;", std::to_string(h.CompanyId)), h.CompanyName);
  EXPECT_EQ(one("SELECT Faclty_txt FROM facility_tbl WHERE Facility=?;", "4321"), h.FacilityName);
  EXPECT_EQ(one("SELECT VIN FROM vin_tbl WHERE Veh_Id=?;", "77"), h.Vin);
  EXPECT_EQ(one("SELECT Veh_txt FROM veh_descr_tbl WHERE Grp_Id=?;", "3"), h.VehicleModel);
  EXPECT_EQ(Count("main_tbl"), 3);
  // The check list comes back through its loader.
  ASSERT_EQ(LoadChecklist(h.CompanyId), 2);
  EXPECT_EQ(Checklist_ItemText(gEventChecklist[1].Item), "   Horn's 'test'; --");  // after its slot's blanks
  EXPECT_EQ(Checklist_ItemText(gEventChecklist[2].Item), "   `brakes`");
  EXPECT_EQ(gEventChecklist[2].Item.EngineState, 2);
}

TEST_F(EventDb, AConstraintViolatedHalfWayLeavesNothingOfTheLogAndSaysWhy) {
  MakeLog(3000, 2);
  gEventChecklistCount = 1;
  Checklist_SetItemText(gEventChecklist[1].Item, "Horn");
  const uint16_t companyBefore = gEventLogHeader.CompanyId;
  ASSERT_TRUE(Connect());
  // A rule of the server's own that event 2500 breaks.
  Exec("ALTER TABLE main_tbl ADD CONSTRAINT no_2500 CHECK (Oper_ID <> 2500);");
  EXPECT_EQ(Store(), 0);
  ExpectNothingStored();
  EXPECT_EQ(gEventLogHeader.CompanyId, companyBefore);
  ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
  EXPECT_EQ(Msg_Recorded()[0].title, "SQL/ODBC Error");
  EXPECT_NE(Msg_Recorded()[0].text.find("Nothing of the event log was stored."), std::string::npos);
  EXPECT_NE(Msg_Recorded()[0].text.find("no_2500"), std::string::npos) << "the server's reason: " << BoxTexts();
  EXPECT_NE(Msg_Recorded()[0].text.find("\r\nsSQL = INSERT INTO main_tbl (Co_Id, "), std::string::npos) << BoxTexts();
  EXPECT_NE(Msg_Recorded()[0].text.find("(3000 rows)"), std::string::npos);
  // The connection is usable again, and the log goes in whole.
  Exec("ALTER TABLE main_tbl DROP CONSTRAINT no_2500;");
  Msg_ResetRecorder();
  ASSERT_EQ(Store(), 1) << BoxTexts();
  EXPECT_EQ(Count("main_tbl"), 3000);
  EXPECT_EQ(Count("tag_data_tbl"), 6000);
}

TEST_F(EventDb, AServerGoneHalfWayLeavesNothingOfTheLog) {
  MakeLog(500, 3);
  CutProxy proxy(srv_.port, "INSERT INTO tag_data_tbl");
  const DbLoginPieces p = Pieces(proxy.port());
  std::string completed;
  ASSERT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, db_, p.user, p.password, completed), 1) << BoxTexts();
  EXPECT_EQ(Store(), 0);
  EXPECT_TRUE(proxy.cut());
  // One box: the connection lost, nothing stored, and where.
  ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
  EXPECT_EQ(Msg_Recorded()[0].title, "SQL/ODBC Error");
  EXPECT_NE(Msg_Recorded()[0].text.find("or the connection to it was lost.\r\nNothing of the event log was stored."),
            std::string::npos)
      << BoxTexts();
  EXPECT_NE(Msg_Recorded()[0].text.find("sSQL = INSERT INTO tag_data_tbl"), std::string::npos) << BoxTexts();
  Sql_Disconnect(gDbHandles);
  ASSERT_TRUE(Connect());
  ExpectNothingStored();
}

// A server that takes requests of at most 512 KiB (scripts/dbserver starts
// it beside the main one): the 10,000 tag rows of a full log take more, and
// go in as several requests of the one transaction.
TEST_F(EventDb, ALogLargerThanTheServersPacketGoesInSeveralRequests) {
  ASSERT_GT(srv_.smallPacketPort, 0) << kDbTestNoServer;
  MakeLog(3500, 3);
  for (int i = 3001; i <= 3500; ++i) gEventRecords[i].TagCount = 2;
  dropAlsoOn_ = srv_.smallPacketPort;
  const DbLoginPieces p = Pieces(srv_.smallPacketPort);
  std::string completed;
  ASSERT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, db_, p.user, p.password, completed), 1) << BoxTexts();
  int32_t packet = 0;
  std::string err;
  ASSERT_EQ(Sql_Select_Co_Id(gDbHandles, "SELECT @@max_allowed_packet;", {}, packet, err), 1) << err;
  ASSERT_EQ(packet, 512 * 1024);
  ASSERT_EQ(Store(), 1) << BoxTexts();
  EXPECT_EQ(Count("main_tbl"), 3500);
  EXPECT_EQ(Count("tag_data_tbl"), 10000);
  int32_t count = 0;
  ASSERT_EQ(ReadBack(*back_, *backTags_, count), 1);
  ExpectEqualLog(*back_, *backTags_, count);
}

// A database an older program made holds event data in a signed smallint:
// the login adds only the tables it lacks, and an event whose data do not
// fit is left out and named while the others are stored.
TEST_F(EventDb, EventDataThatAnOlderDatabaseCannotHoldAreLeftOutAndNamed) {
  ASSERT_TRUE(Connect("mysql"));
  Exec("CREATE DATABASE `" + db_ + "`;");
  Exec("USE `" + db_ + "`;");
  for (const auto& st : EvtDb_SchemaStatements(db_)) {
    std::string text = st.text;
    const size_t at = text.find("`Evnt_Data` int(11)");
    if (at == std::string::npos) continue;
    Exec(text.replace(at, 19, "`Evnt_Data` smallint(5)"));
  }
  Sql_Disconnect(gDbHandles);
  ASSERT_TRUE(Connect());
  MakeLog(5, 1);
  gEventRecords[3].EventData = 40000;
  gEventRecords[4].EventData = -32768;
  ASSERT_EQ(Store(), 1) << BoxTexts();
  EXPECT_EQ(Count("main_tbl"), 4);
  EXPECT_EQ(Count("tag_data_tbl"), 4);
  ASSERT_EQ(Msg_Recorded().size(), 3u) << BoxTexts();
  EXPECT_NE(Msg_Recorded()[0].text.find("Event 3, "), std::string::npos) << BoxTexts();
  EXPECT_NE(Msg_Recorded()[0].text.find("its event data do not fit"), std::string::npos) << BoxTexts();
}

TEST_F(EventDb, EventDataOfEverySignComesBackEqual) {
  MakeLog(6, 0);
  const int32_t values[] = {0, -32768, -5, 32767, 40000, 65535};
  for (int i = 1; i <= 6; ++i) {
    gEventRecords[i].EventData = values[i - 1];
    gEventRecords[i].MainEvent = i <= 3 ? 2 : 9;
  }
  ASSERT_TRUE(Connect());
  ASSERT_EQ(Store(), 1) << BoxTexts();
  int32_t count = 0;
  ASSERT_EQ(ReadBack(*back_, *backTags_, count), 1);
  ExpectEqualLog(*back_, *backTags_, count);
}

TEST_F(EventDb, AnEventWithMoreThan15TagsStoresTheFifteenKept) {
  MakeLog(2, 15);
  gEventRecords[1].TagCount = 20;
  ASSERT_TRUE(Connect());
  ASSERT_EQ(Store(), 1) << BoxTexts();
  EXPECT_EQ(Count("tag_data_tbl"), 30);
  int32_t count = 0;
  ASSERT_EQ(ReadBack(*back_, *backTags_, count), 1);
  EXPECT_EQ((*back_)[1].TagCount, 15);
}

TEST_F(EventDb, TheQueryLimitsEventsNotRowsAndSaysWhenItIsReached) {
  MakeLog(3500, 2);
  ASSERT_TRUE(Connect());
  ASSERT_EQ(Store(), 1) << BoxTexts();
  MakeLog(100, 2);
  for (int i = 1; i <= 100; ++i) gEventRecords[i].Year = 25;  // 100 more events
  ASSERT_EQ(Store(), 1) << BoxTexts();
  Msg_ResetRecorder();
  int32_t count = 0;
  ASSERT_EQ(ReadBack(*back_, *backTags_, count), 1);
  EXPECT_EQ(count, 3500);
  EXPECT_EQ(gSqlSelectLimitReached, 1);
  for (int i = 1; i <= count; ++i) ASSERT_EQ((*back_)[static_cast<size_t>(i)].TagCount, 2) << i;
  EXPECT_EQ((*back_)[3500].OperatorId, 3500u);  // the first 3,500 in storage order
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "More than 3,500 events match the filters: the first 3,500 are shown.");
  // A date range and a condition narrow it below the limit.
  std::string err;
  ASSERT_EQ(Sql_Select(gDbHandles, EvtDb_EventQuery("2025-01-01", "2025-12-31", {" AND main_tbl.Main_Evnt<>2"}),
                       *back_, count, *backTags_, err),
            1)
      << err;
  EXPECT_EQ(count, 96);
  EXPECT_EQ(gSqlSelectLimitReached, 0);
}

TEST_F(EventDb, AFailedOrEmptyQueryLeavesTheLogInMemory) {
  MakeLog(5, 1);
  ASSERT_TRUE(Connect());
  std::string err;
  int32_t count = 5;
  EXPECT_EQ(Sql_Select(gDbHandles, "SELECT * FROM no_such_tbl;", gEventRecords, count, gEventRecordTexts, err), 0);
  EXPECT_EQ(err.rfind("Sql_Error_Msg, SQLExecuteDirect( SELECT ... ) = 42S02:", 0), 0u) << err;
  EXPECT_EQ(count, 5);
  EXPECT_EQ(gEventRecords[5].OperatorId, 5u);
  // No row: -1 and no records.
  EXPECT_EQ(Sql_Select(gDbHandles, EvtDb_EventQuery("", "", {}), gEventRecords, count, gEventRecordTexts, err), -1);
  EXPECT_EQ(count, 0);
}

TEST_F(EventDb, ExistingPlacesKeepTheirNamesAndCompaniesTheirNumbers) {
  MakeLog(2, 0);
  ASSERT_TRUE(Connect());
  ASSERT_EQ(Store(), 1);
  const uint16_t co = gEventLogHeader.CompanyId;
  gEventLogHeader.FacilityName = "Another name";
  gEventLogHeader.CompanyId = 0;
  MakeLog(4, 0);
  ASSERT_EQ(Store(), 1);
  EXPECT_EQ(gEventLogHeader.CompanyId, co);
  std::vector<std::string> list;
  int32_t rows = 0;
  std::string err;
  ASSERT_EQ(Sql_Select_Count(gDbHandles, "SELECT Faclty_txt FROM facility_tbl;", {}, list, rows, err, 2), 1);
  EXPECT_EQ(list[1], "North Yard");
  // Another company name gets a number of its own.
  gEventLogHeader.CompanyName = "Beta Forklifts";
  ASSERT_EQ(Store(), 1);
  EXPECT_NE(gEventLogHeader.CompanyId, co);
  EXPECT_EQ(Count("company_tbl"), 2);
}

TEST_F(EventDb, TheCheckListIsLoadedOnceAndSplitAtItsCommas) {
  gEventChecklistCount = 3;
  const char* texts[] = {"Horn", "Forks, chains", "Lights"};
  for (int i = 1; i <= 3; ++i) {
    gEventChecklist[i].Item.ItemClass = static_cast<uint8_t>(i);
    gEventChecklist[i].Item.EngineState = static_cast<uint8_t>(10 * i);
    Checklist_SetItemText(gEventChecklist[i].Item, texts[i - 1]);
  }
  EXPECT_EQ(EvtDb_ChecklistText(gEventChecklist, 3), "1,   10,  Horn,2,   20,  Forks, chains,3,   30,  Lights,");
  MakeLog(1, 0);
  ASSERT_TRUE(Connect());
  ASSERT_EQ(Store(), 1);
  ASSERT_EQ(LoadChecklist(gEventLogHeader.CompanyId), 3);
  EXPECT_EQ(Checklist_ItemText(gEventChecklist[1].Item), "  Horn");  // leading blanks kept
  EXPECT_EQ(Checklist_ItemText(gEventChecklist[2].Item), "  Forks");
  EXPECT_EQ(gEventChecklist[3].Item.ItemClass, 0);  // " chains" shifted the fields
  // The same company, facility and group: no second query (a changed row
  // is not seen).
  Exec("UPDATE chk_list_tbl SET ChkLst_txt='9, 9, Changed,';");
  EvtRecord r;
  r.CompanyId = gEventLogHeader.CompanyId;
  r.FacilityCode = 4321;
  r.GroupId = 3;
  int32_t n = 3;
  Sql_Load_ChkList(r, gEventChecklist, n);
  EXPECT_EQ(Checklist_ItemText(gEventChecklist[1].Item), "  Horn");
  EXPECT_EQ(n, 3);
  // Another group: queried, and nothing found.
  EXPECT_EQ(LoadChecklist(gEventLogHeader.CompanyId, 4), 0);
}

TEST_F(EventDb, WithoutAConnectionTheStoreFailsAndSaysSo) {
  MakeLog(3, 1);
  EXPECT_EQ(Store(), 0);
  ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
  EXPECT_EQ(Msg_Recorded()[0].title, "SQL/ODBC Error");
  EXPECT_NE(Msg_Recorded()[0].text.find("Nothing of the event log was stored."), std::string::npos);
  EXPECT_NE(Msg_Recorded()[0].text.find("\r\nsSQL = "), std::string::npos) << BoxTexts();
  EXPECT_EQ(gEventLogHeader.CompanyId, 0);
}

// A server that stops answering (the relay passes nothing more on, the
// connection staying open, as a stopped server's does) at any statement of
// a store: the store ends after the answer wait of the installation
// settings with one box that names the server's silence, and nothing of the
// log is stored.
TEST_F(EventDb, AServerThatStopsAnsweringEndsTheStoreInBoundedTimeWithOneBox) {
  Sys_Install_Set("DbAnswerTimeout", "1");
  for (const char* at : {"SELECT Co_Id FROM company_tbl", "INSERT INTO main_tbl", "INSERT INTO tag_data_tbl"}) {
    SCOPED_TRACE(at);
    MakeLog(300, 2);
    gEventLogHeader.CompanyId = 0;
    CutProxy proxy(srv_.port, at, CutProxy::Silent);
    const DbLoginPieces p = Pieces(proxy.port());
    std::string completed;
    ASSERT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, db_, p.user, p.password, completed), 1) << BoxTexts();
    Msg_ResetRecorder();
    const uint64_t t0 = Sys_MonotonicMs();
    EXPECT_EQ(Store(), 0);
    EXPECT_LT(Sys_MonotonicMs() - t0, 10000u);
    EXPECT_TRUE(proxy.cut());
    ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
    const MsgBoxRecord& b = Msg_Recorded()[0];
    EXPECT_EQ(b.title, "SQL/ODBC Error");
    EXPECT_EQ(b.text.rfind("The database server did not answer within 1 second, or the connection to it was lost.", 0),
              0u)
        << b.text;
    EXPECT_NE(b.text.find("Nothing of the event log was stored."), std::string::npos) << b.text;
    EXPECT_NE(b.text.find("sSQL = " + std::string(at)), std::string::npos) << b.text;
    Sql_Disconnect(gDbHandles);
    ASSERT_TRUE(Connect());
    EXPECT_EQ(Count("main_tbl"), 0);
    EXPECT_EQ(Count("tag_data_tbl"), 0);
    Sql_Disconnect(gDbHandles);
  }
}

// The COMMIT sent and its answer lost (the server committed, or the link
// went before it got there): the store cannot know whether the log is in
// the database and says so, and that storing it again is safe; storing
// again writes every event exactly once.
TEST_F(EventDb, ACommitWhoseAnswerIsLostSaysTheOutcomeIsUnknownAndARetryIsSafe) {
  Sys_Install_Set("DbAnswerTimeout", "1");
  const struct {
    CutProxy::Mode mode;
    int64_t storedBefore;  // what the failed store left in the database
  } cases[] = {{CutProxy::LoseAnswer, 300}, {CutProxy::Cut, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode == CutProxy::Cut ? "cut at the COMMIT" : "the COMMIT's answer lost");
    MakeLog(300, 1);
    gEventLogHeader.CompanyId = 0;
    {
      CutProxy proxy(srv_.port, "COMMIT", c.mode);
      const DbLoginPieces p = Pieces(proxy.port());
      std::string completed;
      ASSERT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, db_, p.user, p.password, completed), 1) << BoxTexts();
      Msg_ResetRecorder();
      const uint64_t t0 = Sys_MonotonicMs();
      EXPECT_EQ(Store(), 0);
      EXPECT_LT(Sys_MonotonicMs() - t0, 10000u);
      EXPECT_TRUE(proxy.cut());
      ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
      const std::string& text = Msg_Recorded()[0].text;
      EXPECT_EQ(Msg_Recorded()[0].title, "SQL/ODBC Error");
      EXPECT_NE(text.find("whether the event log was stored cannot be known"), std::string::npos) << text;
      EXPECT_NE(text.find("Storing it again is safe"), std::string::npos) << text;
      EXPECT_EQ(text.find("Nothing of the event log was stored"), std::string::npos) << text;
      Sql_Disconnect(gDbHandles);
    }
    ASSERT_TRUE(Connect());
    EXPECT_EQ(Count("main_tbl"), c.storedBefore);
    Msg_ResetRecorder();
    ASSERT_EQ(Store(), 1) << BoxTexts();
    EXPECT_EQ(Count("main_tbl"), 300);
    EXPECT_EQ(Count("tag_data_tbl"), 300);
    Exec("DELETE FROM tag_data_tbl;");
    Exec("DELETE FROM main_tbl;");
    Sql_Disconnect(gDbHandles);
  }
}
