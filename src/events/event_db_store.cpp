// Storing the event log in memory into the event database (see event_db.h).
//
// One transaction holds the whole log: the company, facility, vehicle,
// vehicle-model and check-list rows that are missing, then the events not
// stored yet and their tag rows. Any failure rolls it back, so the database
// keeps either all of the log or nothing of it.
//
// Events and tag rows go in as column-wise parameter arrays, all their
// values being numbers: one bulk request each, no statement text to parse.
// The server gives the events their Evnt_Inst; the transaction reads them
// back (its own rows above the highest number it saw before, in number
// order, fetched in blocks of bound columns) to link the tag rows.
//
// Whether an event is stored already is decided against the rows the
// database held before this log: two events of one log with the same key
// (vehicle, main and sub event, date and time) are both stored, and storing
// the same log again stores nothing.
#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "events/event_db.h"
#include "platform/sys/message_box.h"

namespace {

constexpr size_t kStatementShown = 400;

std::string Num(int64_t v) { return std::to_string(v); }

std::string DateText(const EvtRecord& r) {
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", 2000 + r.Year, r.Month, r.Day);
  return b;
}

bool ValidDate(const EvtRecord& r) { return r.Month >= 1 && r.Month <= 12 && r.Day >= 1 && r.Day <= 31; }

// An event's identity in the database: vehicle, main and sub event, year,
// month, day, hour, minute and second, as numbers.
using EventKey = std::array<int64_t, 9>;

EventKey KeyOf(const EvtRecord& r) {
  return {r.VehicleId, r.MainEvent, r.SubEvent, 2000 + r.Year, r.Month, r.Day, r.Hour, r.Minute, r.Second};
}

// The key of row r of a query's columns, from column first on.
EventKey KeyAt(const std::vector<std::vector<int64_t>>& columns, size_t first, size_t r) {
  EventKey k{};
  for (size_t c = 0; c < k.size(); ++c) k[c] = columns[first + c][r];
  return k;
}

// The key columns of main_tbl as numbers, in EventKey's order.
constexpr const char* kKeyColumns =
    "Veh_ID, Main_Evnt, Sub_Evnt, YEAR(Date), MONTH(Date), DAYOFMONTH(Date), HOUR(Time), MINUTE(Time), SECOND(Time)";

struct Store {
  DbHandles& h;
  std::array<EvtRecord, kEventRecordMax + 1>& records;
  int32_t count;
  std::array<EventTagBlock, kEventRecordMax + 1>& tags;
  std::string error, statement;
  int64_t insertId = 0;  // the id the summary reports, as each insert leaves it
  int64_t mainRows = 0, tagRows = 0;

  std::string Place() const {
    return Num(gEventLogHeader.CompanyId) + " AND Facility=" + Num(gEventLogHeader.FacilityId);
  }

  bool Exec(const std::string& text, const SqlParams& params, int32_t& rows) {
    statement = text;
    int32_t noId = 0;
    return Sql_Exec(h, text, params, rows, error, noId) == 1;
  }

  // Steps 1 to 5: a lookup, and the insert when the row is missing.
  bool Ensure(const std::string& lookup, const std::string& insert, const SqlParams& params) {
    statement = lookup;
    int32_t found = 0;
    const int32_t r = Sql_Select_Co_Id(h, lookup, params, found, error);
    if (r == 0) return false;
    if (r == 1) return true;
    int32_t rows = 0;
    insertId = 0;
    if (!Exec(insert, params, rows)) {
      statement = lookup;
      return false;
    }
    return true;
  }

  bool Company() {
    const std::string lookup = "SELECT Co_Id FROM company_tbl WHERE Co_Name=?;";
    const SqlParams name = {gEventLogHeader.CompanyName};
    statement = lookup;
    int32_t id = 0;
    const int32_t r = Sql_Select_Co_Id(h, lookup, name, id, error);
    if (r == 0) return false;
    if (r == -1) {
      int32_t rows = 0;
      int32_t ask = 1;
      if (Sql_Exec(h, "INSERT IGNORE INTO company_tbl VALUES (DEFAULT, ?);", name, rows, error, ask) != 1)
        return false;
      id = ask;
      insertId = ask;
    }
    if (id <= 0 || id > 0xFFFF) {
      error = "Sql_Store_Events(): no company number was obtained for \"" + gEventLogHeader.CompanyName + "\"";
      return false;
    }
    gEventLogHeader.CompanyId = static_cast<uint16_t>(id);
    return true;
  }

  bool Places() {
    const EventLogHeader& g = gEventLogHeader;
    const std::string co = Num(g.CompanyId), fac = Num(g.FacilityId);
    if (!Ensure("SELECT Co_Id FROM facility_tbl WHERE Co_Id=" + Place() + ";",
                "INSERT IGNORE INTO facility_tbl VALUES (" + co + ", " + fac + ", ?);", {g.FacilityName}))
      return false;
    if (!Ensure("SELECT Co_Id FROM vin_tbl WHERE Co_Id=" + Place() + " AND Veh_Id=" + Num(g.VehicleId) + ";",
                "INSERT IGNORE INTO vin_tbl VALUES (" + co + ", " + fac + ", " + Num(g.VehicleId) + ", ?);", {g.Vin}))
      return false;
    if (!Ensure("SELECT Co_Id FROM veh_descr_tbl WHERE Co_Id=" + Place() + " AND Grp_Id=" + Num(g.GroupId) + ";",
                "INSERT IGNORE INTO veh_descr_tbl VALUES (" + co + ", " + fac + ", " + Num(g.GroupId) + ", ?);",
                {g.VehicleModel}))
      return false;
    if (gEventChecklistCount > 0 &&
        !Ensure("SELECT Co_Id, Facility, Grp_Id FROM chk_list_tbl WHERE Co_Id=" + Place() + " AND Grp_Id=" +
                    Num(g.GroupId),
                "INSERT IGNORE INTO chk_list_tbl VALUES (" + co + ", " + fac + ", " + Num(g.GroupId) + ", " +
                    Num(gEventChecklistCount) + ", ?);",
                {EvtDb_ChecklistText(gEventChecklist, gEventChecklistCount)}))
      return false;
    return true;
  }

  // The rows of a query, its first columns.size() columns as numbers.
  bool Query(const std::string& query, std::vector<std::vector<int64_t>>& columns) {
    statement = query;
    if (Db_AllocHandle(DbHandle_Stmt, h.hDbc, h.hStmt) < 0) {
      error = "Sql_Error_Msg, Sql_Store_Events() - SQLAllocHandle() ";
      return false;
    }
    const bool ok = Db_QueryIntColumns(h.hStmt, query, columns) >= 0;
    if (!ok) error = "Sql_Error_Msg, SQLExecuteDirect() = " + Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
    Db_FreeHandle(DbHandle_Stmt, h.hStmt);
    return ok;
  }

  // The keys of the events of this log's vehicles and dates stored already.
  bool StoredKeys(std::set<EventKey>& keys) {
    std::set<uint16_t> vehicles;
    std::string first, last;
    for (int32_t i = 1; i <= count; ++i) {
      const EvtRecord& r = records[static_cast<size_t>(i)];
      if (!ValidDate(r)) continue;
      vehicles.insert(r.VehicleId);
      const std::string d = DateText(r);
      if (first.empty() || d < first) first = d;
      if (last.empty() || d > last) last = d;
    }
    if (vehicles.empty()) return true;
    std::string in;
    for (uint16_t v : vehicles) in += (in.empty() ? "" : ", ") + Num(v);
    std::vector<std::vector<int64_t>> rows(std::tuple_size_v<EventKey>);
    if (!Query(std::string("SELECT ") + kKeyColumns + " FROM main_tbl WHERE Co_Id=" + Place() + " AND Veh_ID IN (" +
                   in + ") AND Date>='" + first + "' AND Date<='" + last + "';",
               rows))
      return false;
    for (size_t r = 0; r < rows[0].size(); ++r) keys.insert(KeyAt(rows, 0, r));
    return true;
  }

  // A number the first query of the transaction reads, in its snapshot.
  bool Number(const std::string& query, int64_t& value) {
    std::vector<std::vector<int64_t>> rows(1);
    if (!Query(query, rows)) return false;
    if (rows[0].empty()) {
      error = "Sql_Store_Events(): no row from " + query;
      return false;
    }
    value = rows[0][0];
    return true;
  }

  // One bulk request of rows (column-wise parameter arrays); every row must go in.
  bool InsertArrays(const std::string& insert, const std::vector<std::vector<int64_t>>& columns, const char* what) {
    const size_t n = columns[0].size();
    statement = insert + " (" + Num(static_cast<int64_t>(n)) + " rows)";
    if (Db_AllocHandle(DbHandle_Stmt, h.hDbc, h.hStmt) < 0) {
      error = "Sql_Error_Msg, Sql_Store_Events() - SQLAllocHandle() ";
      return false;
    }
    int64_t processed = 0;
    const bool ok = Db_ExecIntArrays(h.hStmt, insert, columns, processed) >= 0;
    if (!ok) error = "Sql_Error_Msg, SQLExecute() = " + Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
    Db_FreeHandle(DbHandle_Stmt, h.hStmt);
    if (ok && static_cast<size_t>(processed) != n) {
      error = "Sql_Store_Events(): " + Num(processed) + " of " + Num(static_cast<int64_t>(n)) + " " + what +
              " were stored";
      return false;
    }
    return ok;
  }

  // The Evnt_Inst of each event just inserted: the rows of this company and
  // facility above the highest number the transaction saw before, in
  // number order, which is the order they went in. Their keys must be the
  // events' own (under READ COMMITTED another program's rows could show).
  bool ReadIds(int64_t before, const std::vector<int32_t>& fresh, std::vector<int64_t>& ids) {
    std::vector<std::vector<int64_t>> rows(1 + std::tuple_size_v<EventKey>);
    if (!Query("SELECT Evnt_Inst, " + std::string(kKeyColumns) + " FROM main_tbl WHERE Evnt_Inst>" + Num(before) +
                   " AND Co_Id=" + Place() + " ORDER BY Evnt_Inst;",
               rows))
      return false;
    ids.clear();
    for (size_t k = 0; k < rows[0].size(); ++k) {
      if (k >= fresh.size() || KeyAt(rows, 1, k) != KeyOf(records[static_cast<size_t>(fresh[k])])) {
        error = "Sql_Store_Events(): the events just stored could not be told apart from others";
        return false;
      }
      ids.push_back(rows[0][k]);
    }
    if (ids.size() != fresh.size()) {
      error = "Sql_Store_Events(): the events just stored were not found";
      return false;
    }
    return true;
  }

  bool Events() {
    std::set<EventKey> stored;
    if (!StoredKeys(stored)) return false;
    std::vector<int32_t> fresh;  // record positions to insert
    for (int32_t i = 1; i <= count; ++i) {
      const EvtRecord& r = records[static_cast<size_t>(i)];
      if (!stored.count(KeyOf(r))) fresh.push_back(i);
    }
    if (fresh.empty()) return true;
    int64_t before = 0;
    if (!Number("SELECT COALESCE(MAX(Evnt_Inst), 0) FROM main_tbl;", before)) return false;

    // Event rows; the date as YYYYMMDD and the time as HHMMSS, which the
    // server takes into its DATE and TIME columns (and refuses when invalid).
    const EventLogHeader& g = gEventLogHeader;
    std::vector<std::vector<int64_t>> cols(13);
    for (int32_t i : fresh) {
      const EvtRecord& r = records[static_cast<size_t>(i)];
      const int64_t v[13] = {g.CompanyId,
                             g.FacilityId,
                             r.VehicleId,
                             g.GroupId,
                             r.MainEvent,
                             r.SubEvent,
                             (2000 + r.Year) * 10000LL + r.Month * 100 + r.Day,
                             r.Hour * 10000LL + r.Minute * 100 + r.Second,
                             r.UserAuth,
                             r.OperatorId,
                             r.HourMeter,
                             SettingsVersion_Value(g.SettingsVersion),
                             r.EventData};
      for (size_t c = 0; c < 13; ++c) cols[c].push_back(v[c]);
    }
    if (!InsertArrays("INSERT INTO main_tbl (Co_Id, Facility, Veh_ID, Grp_Id, Main_Evnt, Sub_Evnt, Date, Time, "
                      "User_Auth, Oper_ID, Hr_Meter, Setngs_Vers, Evnt_Data) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?)",
                      cols, "events"))
      return false;
    mainRows = static_cast<int64_t>(fresh.size());
    std::vector<int64_t> ids;
    if (!ReadIds(before, fresh, ids)) return false;

    // Tag rows: Evnt_Inst, the tag's main code, Data_1 to Data_7.
    std::vector<std::vector<int64_t>> tagColumns(9);
    for (size_t k = 0; k < fresh.size(); ++k) {
      const int32_t i = fresh[k];
      const EvtRecord& r = records[static_cast<size_t>(i)];
      const EventTagBlock& block = tags[static_cast<size_t>(EvtLog_TagIndex(r, i))];
      for (int j = 1; j <= std::min<int>(r.TagCount, kEventTagSlots); ++j) {
        const EventTag& t = block[static_cast<size_t>(j)];
        tagColumns[0].push_back(ids[k]);
        tagColumns[1].push_back(t.MainEvent);
        for (size_t w = 0; w < 7; ++w) tagColumns[2 + w].push_back(t.Data[w]);
      }
      // The summary's id: each insert of an event leaves its id, each
      // insert of its tags 0.
      insertId = r.TagCount > 0 ? 0 : ids[k];
    }
    if (!tagColumns[0].empty() &&
        !InsertArrays("INSERT INTO tag_data_tbl (Evnt_Inst, Main_Evnt, Data_1, Data_2, Data_3, Data_4, Data_5, "
                      "Data_6, Data_7) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      tagColumns, "tag rows"))
      return false;
    tagRows = static_cast<int64_t>(tagColumns[0].size());
    return true;
  }

  std::string Shown(const std::string& text) const {
    return text.size() <= kStatementShown ? text : text.substr(0, kStatementShown) + " ...";
  }

  int32_t Failed(uint16_t companyBefore) {
    std::string ignored;
    Sql_EndWork(h, false, ignored);
    gEventLogHeader.CompanyId = companyBefore;
    Msg_Box(error + "\r\nNothing of the event log was stored.", "SQL/ODBC Error", MsgBox_IconError);
    Msg_Box("sSQL = " + Shown(statement), "", MsgBox_TaskModal);
    return 0;
  }

  void Summary() const {
    const int32_t last = count >= 1 ? count : 1;
    const std::string id = Sql_CodeText(static_cast<int>(insertId));
    Msg_Box("Main_Table: iUpdated = " + Sql_CodeText(static_cast<int>(mainRows)) + "   Get_Auto_Incr = " + id +
                "    Tag Len = " + Sql_CodeText(records[static_cast<size_t>(last)].TagCount),
            "", MsgBox_TaskModal);
    Msg_Box("Tag_Table: iUpdated = " + Sql_CodeText(static_cast<int>(tagRows)) + "   Get_Auto_Incr = " + id +
                "    Get_Auto_Incr = " + id,
            "", MsgBox_TaskModal);
  }
};

}  // namespace

int32_t Sql_Store_Events(DbHandles& h, std::array<EvtRecord, kEventRecordMax + 1>& records, int32_t count,
                         std::array<EventTagBlock, kEventRecordMax + 1>& tags) {
  Store s{h, records, std::clamp(count, 0, kEventRecordMax), tags, "", "", 0, 0, 0};
  const uint16_t companyBefore = gEventLogHeader.CompanyId;
  s.statement = "START TRANSACTION";
  if (Sql_BeginWork(h, s.error) != 1) return s.Failed(companyBefore);
  if (!s.Company() || !s.Places() || !s.Events()) return s.Failed(companyBefore);
  s.statement = "COMMIT";
  if (Sql_EndWork(h, true, s.error) != 1) return s.Failed(companyBefore);
  s.Summary();
  return 1;
}
