// Storing the event log in memory into the event database (see event_db.h).
//
// One transaction holds the whole log: the company, facility, vehicle,
// vehicle-model and check-list rows that are missing, then the events not
// stored yet and their tag rows. Any failure rolls it back, so the database
// keeps either all of the log or nothing of it.
//
// Events go in as multi-row INSERTs (all their values are numbers), the
// tag rows as column-wise parameter arrays (one bulk request, no text to
// parse); the server gives a multi-row INSERT consecutive
// Evnt_Inst values from LAST_INSERT_ID() on, in steps of
// @@auto_increment_increment, unless InnoDB interleaves them
// (innodb_autoinc_lock_mode 2), when each event gets its own INSERT.
//
// Whether an event is stored already is decided against the rows the
// database held before this log: two events of one log with the same key
// (vehicle, main and sub event, date and time) are both stored, and storing
// the same log again stores nothing.
#include <algorithm>
#include <cstdio>
#include <set>

#include "events/event_db.h"
#include "platform/sys/message_box.h"

namespace {

constexpr size_t kEventsPerInsert = 3500;
constexpr size_t kTagsPerInsert = 10000;
constexpr size_t kStatementShown = 400;

std::string Num(int64_t v) { return std::to_string(v); }

std::string DateText(const EvtRecord& r) {
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", 2000 + r.Year, r.Month, r.Day);
  return b;
}

std::string TimeText(const EvtRecord& r) {
  char b[32];
  std::snprintf(b, sizeof b, "%02d:%02d:%02d", r.Hour, r.Minute, r.Second);
  return b;
}

bool ValidDate(const EvtRecord& r) { return r.Month >= 1 && r.Month <= 12 && r.Day >= 1 && r.Day <= 31; }

// The rows of a query on the statement handle, column by column.
class Rows {
 public:
  Rows(DbHandles& h, const std::string& query, std::string& error) : h_(h), error_(error) {
    ok_ = Db_AllocHandle(DbHandle_Stmt, h.hDbc, h.hStmt) >= 0;
    if (!ok_) {
      error_ = "Sql_Error_Msg, Sql_Store_Events() - SQLAllocHandle() ";
      return;
    }
    open_ = true;
    if (Db_ExecDirect(h.hStmt, query) < 0) Fail("Sql_Error_Msg, SQLExecuteDirect() = ");
  }
  ~Rows() {
    if (open_) Db_FreeHandle(DbHandle_Stmt, h_.hStmt);
  }
  bool ok() const { return ok_; }
  // The next row; false at the end or on a failure (ok() tells).
  bool Next() {
    if (!ok_) return false;
    const int16_t rc = Db_Fetch(h_.hStmt);
    if (rc == Db_NoData) return false;
    if (!Db_Ok(rc)) return Fail("Sql_Error_Msg, SQLFetch() = ");
    return true;
  }
  int64_t Int(int column) {
    int64_t v = 0;
    if (ok_ && !Db_Ok(Db_GetInt64(h_.hStmt, column, v))) Fail("Sql_Error_Msg, SQLGetData() = ");
    return v;
  }
  std::string Text(int column) {
    std::string v;
    if (ok_ && !Db_Ok(Db_GetText(h_.hStmt, column, v, 63))) Fail("Sql_Error_Msg, SQLGetData() = ");
    return v;
  }

 private:
  bool Fail(const char* what) {
    error_ = what + Sql_Error_Msg(DbHandle_Stmt, h_.hStmt);
    ok_ = false;
    return false;
  }
  DbHandles& h_;
  std::string& error_;
  bool ok_ = false, open_ = false;
};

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

  static std::string Key(uint16_t vehicle, int main, int sub, const std::string& date, const std::string& time) {
    return Num(vehicle) + "|" + Num(main) + "|" + Num(sub) + "|" + date + "|" + time;
  }

  // The keys of the events of this log's vehicles and dates stored already.
  bool StoredKeys(std::set<std::string>& keys) {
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
    statement = "SELECT Veh_ID, Main_Evnt, Sub_Evnt, Date, Time FROM main_tbl WHERE Co_Id=" + Place() +
                " AND Veh_ID IN (" + in + ") AND Date>='" + first + "' AND Date<='" + last + "';";
    Rows rows(h, statement, error);
    while (rows.Next())
      keys.insert(Key(static_cast<uint16_t>(rows.Int(1)), static_cast<int>(rows.Int(2)), static_cast<int>(rows.Int(3)),
                      rows.Text(4), rows.Text(5)));
    return rows.ok();
  }

  bool ServerIds(int64_t& step, bool& oneByOne) {
    statement = "SELECT @@auto_increment_increment, @@innodb_autoinc_lock_mode;";
    Rows rows(h, statement, error);
    if (!rows.Next()) {
      if (rows.ok()) error = "Sql_Store_Events(): the server did not report its auto-increment settings";
      return false;
    }
    step = std::max<int64_t>(rows.Int(1), 1);
    oneByOne = rows.Int(2) == 2;
    return rows.ok();
  }

  bool FirstId(int64_t& id) {
    statement = "SELECT LAST_INSERT_ID();";
    Rows rows(h, statement, error);
    if (!rows.Next()) {
      if (rows.ok()) error = "SELECT Last_Insert_Id(), No Data returned";
      return false;
    }
    id = rows.Int(1);
    return rows.ok();
  }

  std::string EventRow(const EvtRecord& r) const {
    const EventLogHeader& g = gEventLogHeader;
    return "(DEFAULT, " + Num(g.CompanyId) + ", " + Num(g.FacilityId) + ", " + Num(r.VehicleId) + ", " +
           Num(g.GroupId) + ", " + Num(r.MainEvent) + ", " + Num(r.SubEvent) + ", '" + DateText(r) + "', '" +
           TimeText(r) + "', " + Num(r.UserAuth) + ", " + Num(r.OperatorId) + ", " + Num(r.HourMeter) + ", " +
           Num(SettingsVersion_Value(g.SettingsVersion)) + ", " + Num(r.EventData) + ")";
  }

  // Runs a multi-row INSERT and checks that every row went in.
  bool InsertRows(const std::string& head, const std::vector<std::string>& values, size_t from, size_t n) {
    std::string text = head;
    for (size_t k = 0; k < n; ++k) text += (k ? ", " : "") + values[from + k];
    text += ";";
    int32_t rows = 0;
    if (!Exec(text, {}, rows)) return false;
    if (static_cast<size_t>(rows) != n) {
      error = "Sql_Store_Events(): " + Num(rows) + " of " + Num(static_cast<int64_t>(n)) + " rows were stored";
      return false;
    }
    return true;
  }

  bool Events() {
    std::set<std::string> stored;
    if (!StoredKeys(stored)) return false;
    std::vector<int32_t> fresh;  // record positions to insert
    for (int32_t i = 1; i <= count; ++i) {
      const EvtRecord& r = records[static_cast<size_t>(i)];
      if (!stored.count(Key(r.VehicleId, r.MainEvent, r.SubEvent, DateText(r), TimeText(r)))) fresh.push_back(i);
    }
    if (fresh.empty()) return true;
    int64_t step = 1;
    bool oneByOne = false;
    if (!ServerIds(step, oneByOne)) return false;

    std::vector<std::string> values;
    values.reserve(fresh.size());
    for (int32_t i : fresh) values.push_back(EventRow(records[static_cast<size_t>(i)]));
    std::vector<int64_t> ids(fresh.size());
    const size_t chunk = oneByOne ? 1 : kEventsPerInsert;
    for (size_t from = 0; from < fresh.size(); from += chunk) {
      const size_t n = std::min(chunk, fresh.size() - from);
      if (!InsertRows("INSERT INTO main_tbl VALUES ", values, from, n)) return false;
      int64_t id = 0;
      if (!FirstId(id)) return false;
      for (size_t k = 0; k < n; ++k) ids[from + k] = id + static_cast<int64_t>(k) * step;
      mainRows += static_cast<int64_t>(n);
    }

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
    for (size_t from = 0; from < tagColumns[0].size(); from += kTagsPerInsert) {
      const size_t n = std::min(kTagsPerInsert, tagColumns[0].size() - from);
      std::vector<std::vector<int64_t>> part(9);
      for (size_t c = 0; c < 9; ++c)
        part[c].assign(tagColumns[c].begin() + static_cast<long>(from), tagColumns[c].begin() + static_cast<long>(from + n));
      if (!InsertTags(part)) return false;
      tagRows += static_cast<int64_t>(n);
    }
    return true;
  }

  // One bulk request of tag rows.
  bool InsertTags(const std::vector<std::vector<int64_t>>& columns) {
    const size_t n = columns[0].size();
    statement = "INSERT INTO tag_data_tbl (Evnt_Inst, Main_Evnt, Data_1, Data_2, Data_3, Data_4, Data_5, Data_6, "
                "Data_7) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?); (" + Num(static_cast<int64_t>(n)) + " rows)";
    if (Db_AllocHandle(DbHandle_Stmt, h.hDbc, h.hStmt) < 0) {
      error = "Sql_Error_Msg, Sql_Store_Events() - SQLAllocHandle() ";
      return false;
    }
    int64_t processed = 0;
    const bool ok = Db_ExecIntArrays(h.hStmt, statement.substr(0, statement.find(';')), columns, processed) >= 0;
    if (!ok) error = "Sql_Error_Msg, SQLExecute() = " + Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
    Db_FreeHandle(DbHandle_Stmt, h.hStmt);
    if (ok && static_cast<size_t>(processed) != n) {
      error = "Sql_Store_Events(): " + Num(processed) + " of " + Num(static_cast<int64_t>(n)) + " tag rows were stored";
      return false;
    }
    return ok;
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
