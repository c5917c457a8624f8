// Reading events back from the event database (see event_db.h).
//
// Columns of an event query, main_tbl then tag_data_tbl without its join
// column:
//   1 Evnt_Inst   2 Co_Id   3 Facility   4 Veh_ID   5 Grp_Id   6 Main_Evnt
//   7 Sub_Evnt    8 Date    9 Time      10 User_Auth 11 Oper_ID 12 Hr_Meter
//  13 Setngs_Vers 14 Evnt_Data 15 Row_No 16 the tag's Main_Evnt 17-23 Data_1..7
// A new Evnt_Inst starts a record; a Row_No above 0 (NULL: an event without
// tags) adds a tag to it.
#include <algorithm>
#include <memory>

#include "events/event_db.h"
#include "foundation/number_reader.h"
#include "foundation/real.h"
#include "platform/sys/message_box.h"

// Builds the SELECT for stored events and turns its joined rows back into log records with their
// tag blocks, both held from position 1. The query orders rows by event and asks for one event
// beyond kEvtDbSelectMax; Sql_Select needs the order to group rows and the extra event to notice a
// cut. Rows gather in a scratch Reading and reach the caller's arrays only once the loop has ended
// without an error. Each Sql_Select call first clears this flag, so it speaks for the latest query
// only.
int32_t gSqlSelectLimitReached = 0;

namespace {

// Checks the shape only: 2024-13-45 passes. Nothing but digits and two dashes gets through, so the
// text can stand between quotes in the query.
bool IsIsoDate(const std::string& d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (d[i] < '0' || d[i] > '9') return false;
  return true;
}

// What one query reads, kept apart until the rows have all come.
struct Reading {
  std::array<EvtRecord, kEventRecordMax + 1> records;
  std::array<EventTagBlock, kEventRecordMax + 1> tags;
};

// The length test comes first because substr throws when from lies past the end; a short text
// gives 0.
uint8_t Chars8(const std::string& s, size_t from, size_t n) {
  return from < s.size() ? Number_Read8(s.substr(from, n)) : 0;
}

}  // namespace

std::string EvtDb_EventQuery(const std::string& startDate, const std::string& endDate,
                             const std::vector<std::string>& conditions) {
  // A malformed date opens the range on its side; both bounds are inclusive.
  std::string where = "Date>='" + (IsIsoDate(startDate) ? startDate : "1000-01-01") + "' AND Date<='" +
                      (IsIsoDate(endDate) ? endDate : "9999-12-31") + "'";
  // Conditions are appended as they stand, so each must bring its own leading AND.
  for (const auto& c : conditions) where += c;
  // The LIMIT sits in the inner query to count events, not joined rows: an event with three tags
  // gives three rows but uses one place.
  return "SELECT * FROM (SELECT * FROM main_tbl WHERE " + where + " ORDER BY Evnt_Inst LIMIT " +
         std::to_string(kEvtDbSelectMax + 1) +
         ") AS main_tbl LEFT JOIN tag_data_tbl USING (Evnt_Inst) ORDER BY Evnt_Inst, Row_No;";
}

int32_t Sql_Select(DbHandles& h, const std::string& query, std::array<EvtRecord, kEventRecordMax + 1>& records,
                   int32_t& count, std::array<EventTagBlock, kEventRecordMax + 1>& tags, std::string& error) {
  gSqlSelectLimitReached = 0;
  if (!h.hDbc || Db_AllocHandle(DbHandle_Stmt, h.hDbc, h.hStmt) < 0) {
    error = "Sql_Error_Msg, Sql_Select() - SQLAllocHandle() ";
    return 0;
  }
  const auto done = [&](int32_t r) {
    Db_FreeHandle(DbHandle_Stmt, h.hStmt);
    return r;
  };
  if (Db_ExecDirect(h.hStmt, query) < 0) {
    error = "Sql_Error_Msg, SQLExecuteDirect( SELECT ... ) = " + Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
    return done(0);
  }
  int16_t cols = 0;
  Db_NumResultCols(h.hStmt, cols);
  if (cols == 0) {
    error = "Sql_Select(), Num cols = 0 -> " + Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
    return done(0);
  }

  auto in = std::make_unique<Reading>();
  int32_t n = 0;
  // Evnt_Inst is unsigned, so -1 matches no row and the first row starts a record.
  int64_t previous = -1;
  for (;;) {
    const int16_t f = Db_Fetch(h.hStmt);
    if (f == Db_NoData) break;
    int64_t inst = 0;
    // A failed fetch passes its own code on, so one test below covers both calls.
    const int16_t g = Db_Ok(f) ? Db_GetInt64(h.hStmt, 1, inst) : f;
    if (!Db_Ok(g)) {
      // A query that breaks off leaves the log in memory as it was.
      error = "Sql_Select() Error " + Sql_CodeText(g) + (Db_Ok(f) ? " reading - SQLGetData() - " : " reading - SQLFetch() - ") +
              Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
      return done(0);
    }
    const auto col = [&](int c) {
      int64_t v = 0;
      Db_GetInt64(h.hStmt, c, v);
      return v;
    };
    if (inst != previous) {
      // Tested only when a new event begins: the last event kept still gets all its rows, and
      // exactly kEvtDbSelectMax events raise no flag.
      if (n == kEvtDbSelectMax) {
        gSqlSelectLimitReached = 1;
        break;
      }
      previous = inst;
      EvtRecord& r = in->records[static_cast<size_t>(++n)];
      r = EvtRecord{};
      r.CompanyId = Low16(col(2));
      r.FacilityCode = Low32(col(3));
      r.VehicleId = Low16(col(4));
      r.GroupId = Low16(col(5));
      r.MainEvent = Low8(col(6));
      r.SubEvent = Low8(col(7));
      std::string date, time;
      Db_GetText(h.hStmt, 8, date, 15);
      Db_GetText(h.hStmt, 9, time, 15);
      // The year is kept as an offset from 2000: "2024-05-17" gives 24, 5 and 17.
      r.Year = Low8(Number_Read32(date.substr(0, 4)) - 2000);
      r.Month = Chars8(date, 5, 2);
      r.Day = Chars8(date, 8, 2);
      r.Hour = Chars8(time, 0, 2);
      r.Minute = Chars8(time, 3, 2);
      r.Second = Chars8(time, 6, 2);
      r.UserAuth = Low8(col(10));
      r.OperatorId = Low32(col(11));
      r.HourMeter = Low32(col(12));
      r.SettingsVersion = SettingsVersion_FromValue(Low32(col(13)));
      r.EventData = static_cast<int32_t>(col(14));
      r.RecordNo = n;
      r.TagCount = 0;
      in->tags[static_cast<size_t>(n)] = EventTagBlock{};
    }
    EvtRecord& r = in->records[static_cast<size_t>(n)];
    // Tags fill slots from 1; those beyond kEventTagSlots are dropped.
    if (col(15) > 0 && r.TagCount < kEventTagSlots) {
      EventTag& t = in->tags[static_cast<size_t>(n)][++r.TagCount];
      t.Kind = 0;
      t.MainEvent = Low8(col(16));
      for (int k = 0; k < 7; ++k) t.Data[k] = Low16(col(17 + k));
    }
  }
  // Positions above n keep their former contents, so readers must stop at count.
  std::copy(in->records.begin() + 1, in->records.begin() + 1 + n, records.begin() + 1);
  std::copy(in->tags.begin() + 1, in->tags.begin() + 1 + n, tags.begin() + 1);
  count = n;
  if (gSqlSelectLimitReached)
    Msg_Box("More than 3,500 events match the filters: the first 3,500 are shown.", "", MsgBox_IconInformation);
  // With no match the result is -1 and count is 0; a result of 0 means failure and leaves count
  // untouched.
  return done(n > 0 ? 1 : -1);
}
