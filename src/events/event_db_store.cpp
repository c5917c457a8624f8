// Storing the event log in memory into the event database (see event_db.h
// and docs/event-database.md).
//
// One transaction holds the whole log: the company, facility, vehicle,
// vehicle-model and check-list rows that are missing, then the events not
// stored yet and their tag rows. Any failure rolls it back, so the database
// keeps either all of the log or nothing of it; only a COMMIT whose answer
// never comes leaves the outcome unknown, and the box then says so (a new
// store of the log is safe: it writes only what is missing).
//
// Each event is checked before anything is sent: one the server would
// refuse (a date or time that does not exist, event data beyond the
// Evnt_Data column) is left out and named afterwards, and never stops the
// others. A zero month or day (a module whose clock was never set) is a
// date the server keeps: such events are stored like any other.
//
// Whether an event is stored already does not depend on when the log was
// saved: its identity is its vehicle, main and sub event, date, time
// (seconds included), user authority, operator, hour meter and event data
// under the log's company and facility, and the k-th event of the log with
// one identity is stored already when the database holds at least k rows
// of it. So the same memory stored twice writes nothing the second time,
// and an event added since (even of the same kind in the same minute) is
// written.
//
// Two stores of the same events at the same moment keep each once: the
// transaction takes its facility's named lock of the server before its
// first plain read (whose snapshot the look-up then sees), so stores of one
// facility run one after another and each sees what the one before it
// committed; the company's unique name keeps a company new to the database
// once. A store needs SELECT and INSERT on the event tables, nothing more.
//
// Events and tag rows go in as column-wise parameter arrays, all their
// values being numbers: bulk requests, each as large as the server's
// max_allowed_packet takes. The server gives the events their Evnt_Inst;
// the transaction reads them back (its own rows above the highest number it
// saw before, in number order, fetched in blocks of bound columns) to link
// the tag rows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "events/event_db.h"
#include "platform/sys/message_box.h"

namespace {

constexpr size_t kStatementShown = 400;
constexpr size_t kSkippedShown = 20;
// What a store needs of the database user, told when a right was refused.
constexpr const char* kStoreRights =
    "A store needs the rights SELECT and INSERT on the event database's tables.";

std::string Num(int64_t v) { return std::to_string(v); }

// How long a store waits for another store's lock: a second less than the
// answer wait, so that the server ends the wait before the driver does.
int LockWaitSeconds() { return std::max(1, Sql_AnswerTimeout() - 1); }

std::string DateText(const EvtRecord& r) {
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", 2000 + r.Year, r.Month, r.Day);
  return b;
}

int DaysIn(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Why the server would refuse an event, or nullptr. A zero month or day is
// kept by the server (and by every DATE column without NO_ZERO_IN_DATE).
const char* EntryFault(const EvtRecord& r, int64_t dataMin, int64_t dataMax) {
  if (r.Month > 12 || r.Day > 31 || (r.Month >= 1 && r.Day >= 1 && r.Day > DaysIn(2000 + r.Year, r.Month)))
    return "its date does not exist";
  if (r.Hour > 23 || r.Minute > 59 || r.Second > 59) return "its time does not exist";
  if (r.EventData < dataMin || r.EventData > dataMax) return "its event data do not fit the database's Evnt_Data column";
  return nullptr;
}

// An event's identity in the database under the log's company and
// facility: vehicle, main and sub event, year, month, day, hour, minute,
// second, user authority, operator, hour meter and event data, as numbers.
using EventKey = std::array<int64_t, 13>;

EventKey KeyOf(const EvtRecord& r) {
  return {r.VehicleId, r.MainEvent,  r.SubEvent,  2000 + r.Year, r.Month,   r.Day,      r.Hour,
          r.Minute,    r.Second,     r.UserAuth,  r.OperatorId,  r.HourMeter, r.EventData};
}

// The key of row r of a query's columns, from column first on.
EventKey KeyAt(const std::vector<std::vector<int64_t>>& columns, size_t first, size_t r) {
  EventKey k{};
  for (size_t c = 0; c < k.size(); ++c) k[c] = columns[first + c][r];
  return k;
}

// The key columns of main_tbl as numbers, in EventKey's order.
constexpr const char* kKeyColumns =
    "Veh_ID, Main_Evnt, Sub_Evnt, YEAR(Date), MONTH(Date), DAYOFMONTH(Date), HOUR(Time), MINUTE(Time), SECOND(Time), "
    "User_Auth, Oper_ID, Hr_Meter, Evnt_Data";

// The bytes one row of a bulk request takes at most: per value its
// indicator and eight bytes, and a margin per row.
size_t RowBytes(size_t columns) { return columns * 9 + 16; }

struct Store {
  DbHandles& h;
  std::array<EvtRecord, kEventRecordMax + 1>& records;
  int32_t count;
  std::array<EventTagBlock, kEventRecordMax + 1>& tags;
  std::string error, statement;
  int64_t insertId = 0;  // the id the summary reports, as each insert leaves it
  int64_t mainRows = 0, tagRows = 0;
  std::vector<std::pair<int32_t, const char*>> skipped;  // record positions the server would refuse, and why
  std::string lockName;       // the facility's named lock, as an expression, once asked for
  bool lockTimedOut = false;  // another store held it for the whole wait

  std::string Place() const {
    return Num(gEventLogHeader.CompanyId) + " AND Facility=" + Num(gEventLogHeader.FacilityId);
  }

  bool Exec(const std::string& text, const SqlParams& params, int32_t& rows) {
    statement = text;
    int32_t noId = 0;
    return Sql_Exec(h, text, params, rows, error, noId) == 1;
  }

  // The session's waits for the store. A store waiting for another one's
  // lock gives up within the answer wait, with a box of its own, before
  // the driver's wait for the answer ends (which would count as a
  // connection lost). And the server ends the session when the program
  // sends nothing for longer than the answer wait (a link gone silent
  // under the store: the transaction is rolled back and the facility's
  // lock freed, so that the other programs' stores of it go on); the
  // session's own wait comes back after the store (Unwind).
  bool Waits() {
    int32_t rows = 0;
    return Exec("SET @corvan_wait_timeout=@@SESSION.wait_timeout, SESSION innodb_lock_wait_timeout=" +
                    Num(LockWaitSeconds()) + ", SESSION wait_timeout=" + Num(Sql_AnswerTimeout() + 1) + ";",
                {}, rows);
  }
  // After the COMMIT or ROLLBACK: the session's own wait, and the
  // facility's lock given back.
  void Unwind() {
    int32_t rows = 0, noId = 0;
    std::string ignored;
    Sql_Exec(h,
             "SET SESSION wait_timeout=COALESCE(@corvan_wait_timeout, @@GLOBAL.wait_timeout)" +
                 (lockName.empty() ? std::string() : ", @corvan_released=RELEASE_LOCK(" + lockName + ")") + ";",
             {}, rows, ignored, noId);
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

  // The company's name as company_tbl keeps it: its column holds 32
  // characters, so a longer name is looked up, inserted and found again by
  // its first 32 (otherwise every store would miss the stored one and file
  // the same events again under a new company).
  static std::string CompanyName() { return gEventLogHeader.CompanyName.substr(0, kEvtDbCompanyNameMax); }

  // Before the transaction: the company's number when it is stored
  // already (0 when not). Done outside the transaction so that its first
  // plain read, whose snapshot all its later plain reads see, comes after
  // the facility's lock (Serialise).
  bool FindCompany(int32_t& id) {
    statement = "SELECT Co_Id FROM company_tbl WHERE Co_Name=?;";
    id = 0;
    return Sql_Select_Co_Id(h, statement, {CompanyName()}, id, error) != 0;
  }

  // The company, inserted when it was missing. company_tbl's unique key on
  // the name keeps it once: a store inserting the same name at the same
  // moment makes this insert wait for its end and then leave the row as it
  // is, and the number is read then (a locking read, which sees what was
  // committed since).
  bool Company(int32_t id) {
    const SqlParams name = {CompanyName()};
    if (id == 0) {
      int32_t rows = 0;
      int32_t ask = 1;
      statement = "INSERT IGNORE INTO company_tbl VALUES (DEFAULT, ?);";
      if (Sql_Exec(h, statement, name, rows, error, ask) != 1) return false;
      if (rows == 1) {
        id = ask;
        insertId = ask;
      } else {
        statement = "SELECT Co_Id FROM company_tbl WHERE Co_Name=? LOCK IN SHARE MODE;";
        if (Sql_Select_Co_Id(h, statement, name, id, error) == 0) return false;
      }
    }
    if (id <= 0 || id > 0xFFFF) {
      error = "Sql_Store_Events(): no company number was obtained for \"" + gEventLogHeader.CompanyName + "\"";
      return false;
    }
    gEventLogHeader.CompanyId = static_cast<uint16_t>(id);
    return true;
  }

  // Stores of one company's facility, and so of each of its vehicles, run
  // one after another: each takes the server's named lock of the facility
  // (GET_LOCK, which needs no right on any table) before its first plain
  // read, and gives it back after its COMMIT or ROLLBACK (a session that
  // ends, the server giving up on a silent link, frees it too). A second
  // store of the same events waits here until the first has ended, and only
  // then makes its first plain read: its look-up of the events stored
  // already sees the first one's rows, and it adds none of them again. The
  // facility's row is then inserted when it is missing (INSERT IGNORE: a
  // store needs no more than SELECT and INSERT on the event tables).
  bool Serialise() {
    const EventLogHeader& g = gEventLogHeader;
    lockName = "CONCAT('corvan_store_', MD5(CONCAT_WS('/', COALESCE(DATABASE(), ''), " + Num(g.CompanyId) + ", " +
               Num(g.FacilityId) + ")))";
    statement = "SELECT GET_LOCK(" + lockName + ", " + Num(LockWaitSeconds()) + ");";
    int32_t got = 0;
    const int32_t r = Sql_Select_Co_Id(h, statement, {}, got, error);
    if (r == 0) return false;
    if (r != 1 || got != 1) {
      lockTimedOut = true;
      error = "Sql_Store_Events(): the facility's lock was not given within " + Num(LockWaitSeconds()) + " s";
      return false;
    }
    int32_t rows = 0;
    if (!Exec("INSERT IGNORE INTO facility_tbl VALUES (" + Num(g.CompanyId) + ", " + Num(g.FacilityId) + ", ?);",
              {g.FacilityName}, rows))
      return false;
    if (rows == 1) insertId = 0;
    return true;
  }

  bool Places() {
    const EventLogHeader& g = gEventLogHeader;
    const std::string co = Num(g.CompanyId), fac = Num(g.FacilityId);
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

  // The values the database's Evnt_Data column holds (a database made by
  // an older program has a signed smallint there). The whole 32-bit range
  // when the column cannot be looked at: the server then decides.
  bool EventDataRange(int64_t& low, int64_t& high) {
    low = INT32_MIN;
    high = INT32_MAX;
    std::vector<std::vector<int64_t>> rows(2);
    if (!Query("SELECT CASE DATA_TYPE WHEN 'tinyint' THEN 1 WHEN 'smallint' THEN 2 WHEN 'mediumint' THEN 3 WHEN "
               "'int' THEN 4 ELSE 0 END, COLUMN_TYPE LIKE '%unsigned%' FROM information_schema.columns WHERE "
               "table_schema=DATABASE() AND table_name='main_tbl' AND column_name='Evnt_Data';",
               rows))
      return false;
    if (rows[0].empty() || rows[0][0] < 1 || rows[0][0] > 4) return true;
    const int bits = static_cast<int>(8 * rows[0][0]);
    if (rows[1][0] != 0) {
      low = 0;
      high = (int64_t{1} << bits) - 1;
    } else {
      low = -(int64_t{1} << (bits - 1));
      high = (int64_t{1} << (bits - 1)) - 1;
    }
    return true;
  }

  // How many rows of each identity the database holds among the events of
  // this log's vehicles and dates.
  bool StoredCounts(const std::vector<int32_t>& storable, std::map<EventKey, int64_t>& counts) {
    if (storable.empty()) return true;
    std::vector<uint16_t> vehicles;
    std::string first, last;
    for (int32_t i : storable) {
      const EvtRecord& r = records[static_cast<size_t>(i)];
      vehicles.push_back(r.VehicleId);
      const std::string d = DateText(r);
      if (first.empty() || d < first) first = d;
      if (last.empty() || d > last) last = d;
    }
    std::sort(vehicles.begin(), vehicles.end());
    vehicles.erase(std::unique(vehicles.begin(), vehicles.end()), vehicles.end());
    std::string in;
    for (uint16_t v : vehicles) in += (in.empty() ? "" : ", ") + Num(v);
    std::vector<std::vector<int64_t>> rows(std::tuple_size_v<EventKey>);
    if (!Query(std::string("SELECT ") + kKeyColumns + " FROM main_tbl WHERE Co_Id=" + Place() + " AND Veh_ID IN (" +
                   in + ") AND Date>='" + first + "' AND Date<='" + last + "';",
               rows))
      return false;
    for (size_t r = 0; r < rows[0].size(); ++r) ++counts[KeyAt(rows, 0, r)];
    return true;
  }

  // Bulk requests of rows (column-wise parameter arrays), each of at most
  // perRequest rows; every row must go in.
  bool InsertArrays(const std::string& insert, const std::vector<std::vector<int64_t>>& columns, size_t perRequest,
                    const char* what) {
    const size_t n = columns[0].size();
    for (size_t from = 0; from < n; from += perRequest) {
      const size_t to = std::min(n, from + perRequest);
      statement = insert + (to - from == n ? " (" + Num(static_cast<int64_t>(n)) + " rows)"
                                           : " (rows " + Num(static_cast<int64_t>(from + 1)) + " to " +
                                                 Num(static_cast<int64_t>(to)) + " of " +
                                                 Num(static_cast<int64_t>(n)) + ")");
      std::vector<std::vector<int64_t>> part;
      if (to - from < n)
        for (const auto& c : columns) part.emplace_back(c.begin() + static_cast<std::ptrdiff_t>(from),
                                                        c.begin() + static_cast<std::ptrdiff_t>(to));
      if (Db_AllocHandle(DbHandle_Stmt, h.hDbc, h.hStmt) < 0) {
        error = "Sql_Error_Msg, Sql_Store_Events() - SQLAllocHandle() ";
        return false;
      }
      int64_t processed = 0;
      const bool ok = Db_ExecIntArrays(h.hStmt, insert, part.empty() ? columns : part, processed) >= 0;
      if (!ok) error = "Sql_Error_Msg, SQLExecute() = " + Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
      Db_FreeHandle(DbHandle_Stmt, h.hStmt);
      if (!ok) return false;
      if (static_cast<size_t>(processed) != to - from) {
        error = "Sql_Store_Events(): " + Num(processed) + " of " + Num(static_cast<int64_t>(to - from)) + " " +
                what + " were stored";
        return false;
      }
    }
    return true;
  }

  // The Evnt_Inst of each event just inserted: the rows of this company and
  // facility above the highest number the transaction saw before, in
  // number order, which is the order they went in. Their keys must be the
  // events' own (under READ COMMITTED another program's rows could show).
  //
  // Mostly one small answer does: the rows the transaction sees above
  // before are its own and all others committed since (READ COMMITTED), so
  // when there are as many as it inserted they are its own, and when their
  // numbers run without a gap the k-th event has the k-th number. Otherwise
  // the rows are read and their keys compared.
  bool ReadIds(int64_t before, const std::vector<int32_t>& fresh, std::vector<int64_t>& ids) {
    std::vector<std::vector<int64_t>> span(3);
    if (!Query("SELECT COUNT(*), COALESCE(MIN(Evnt_Inst), 0), COALESCE(MAX(Evnt_Inst), 0) FROM main_tbl WHERE "
               "Evnt_Inst>" + Num(before) + " AND Co_Id=" + Place() + ";",
               span))
      return false;
    const int64_t n = static_cast<int64_t>(fresh.size());
    if (!span[0].empty() && span[0][0] == n && span[2][0] - span[1][0] + 1 == n) {
      ids.clear();
      for (int64_t k = 0; k < n; ++k) ids.push_back(span[1][0] + k);
      return true;
    }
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
    int64_t dataLow = 0, dataHigh = 0;
    if (!EventDataRange(dataLow, dataHigh)) return false;
    std::vector<int32_t> storable;  // record positions the server takes
    for (int32_t i = 1; i <= count; ++i) {
      const EvtRecord& r = records[static_cast<size_t>(i)];
      if (const char* why = EntryFault(r, dataLow, dataHigh)) skipped.push_back({i, why});
      else storable.push_back(i);
    }
    // The first rows of one identity in the log are those stored already,
    // as many as the database holds.
    std::map<EventKey, int64_t> stored;
    if (!StoredCounts(storable, stored)) return false;
    std::vector<int32_t> fresh;  // record positions to insert
    for (int32_t i : storable) {
      const auto it = stored.find(KeyOf(records[static_cast<size_t>(i)]));
      if (it != stored.end() && it->second > 0) --it->second;
      else fresh.push_back(i);
    }
    if (fresh.empty()) return true;
    std::vector<std::vector<int64_t>> numbers(2);
    if (!Query("SELECT COALESCE(MAX(Evnt_Inst), 0), @@max_allowed_packet FROM main_tbl;", numbers)) return false;
    const int64_t before = numbers[0].empty() ? 0 : numbers[0][0], packet = numbers[1].empty() ? 0 : numbers[1][0];
    // Half the packet for the rows: the request's own header and the
    // driver's framing fit in the rest.
    const auto perRequest = [&](size_t columns) {
      return std::max<size_t>(1, static_cast<size_t>(std::max<int64_t>(packet, 0)) / 2 / RowBytes(columns));
    };

    // Event rows; the date as YYYYMMDD and the time as HHMMSS, which the
    // server takes into its DATE and TIME columns.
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
                      cols, perRequest(cols.size()), "events"))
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
                      tagColumns, perRequest(tagColumns.size()), "tag rows"))
      return false;
    tagRows = static_cast<int64_t>(tagColumns[0].size());
    return true;
  }

  std::string Shown(const std::string& text) const {
    return text.size() <= kStatementShown ? text : text.substr(0, kStatementShown) + " ...";
  }

  // After a failure: rolls back and says so. When the connection itself
  // failed (the server did not answer in time, or the link went), one box
  // says that, and that the program must be started again: the connection
  // stays open for it and the login is offered only while none is. After a
  // COMMIT sent, the outcome is then unknown, and a new store is safe (what
  // is stored already is not stored twice).
  int32_t Failed(uint16_t companyBefore, bool atCommit = false) {
    const bool lost = Sql_LastErrorLost();
    std::string ignored;
    Sql_EndWork(h, false, ignored);
    if (!lost) Unwind();
    gEventLogHeader.CompanyId = companyBefore;
    if (lost && atCommit) {
      Msg_Box(Sql_SilenceText(false) + " before it confirmed the COMMIT: whether the event log was stored cannot "
                  "be known.\r\nStoring it again is safe: the events stored already are not stored twice.\r\n" +
                  kSqlReconnectAdvice + "\r\n" + error,
              "SQL/ODBC Error", MsgBox_IconError);
    } else if (lost) {
      Msg_Box(Sql_SilenceText(false) + ".\r\nNothing of the event log was stored.\r\n" + kSqlReconnectAdvice + "\r\n" +
                  error + "\r\nsSQL = " + Shown(statement),
              "SQL/ODBC Error", MsgBox_IconError);
    } else if (lockTimedOut || error.find("Lock wait timeout exceeded") != std::string::npos) {
      // Another store of the facility held its lock for the whole wait.
      const int waited = LockWaitSeconds();
      Msg_Box("Another store of this facility's events did not end within " + Num(waited) +
                  (waited == 1 ? " second" : " seconds") +
                  ".\r\nNothing of the event log was stored: store it again when the other store has "
                  "ended.\r\n" + error,
              "SQL/ODBC Error", MsgBox_IconError);
    } else {
      // One box: the server's reason (a right the user lacks is named
      // there), what it means, and the statement.
      const bool denied = error.find("command denied") != std::string::npos;
      Msg_Box(error + "\r\nNothing of the event log was stored." +
                  (denied ? std::string("\r\n") + kStoreRights : std::string()) + "\r\nsSQL = " + Shown(statement),
              "SQL/ODBC Error", MsgBox_IconError);
    }
    return 0;
  }

  // Names the events left out: their number in the log, kind, date and
  // time as the list shows them, and why.
  void SkippedBox() const {
    if (skipped.empty()) return;
    const auto name = [](int32_t kind, const EvtRecord& r) {
      std::string n = EvtLog_EventName(kind, r.MainEvent, r.SubEvent);
      const size_t b = n.find_first_not_of(' ');
      return b == std::string::npos ? std::string() : n.substr(b, n.find_last_not_of(' ') - b + 1);
    };
    std::string text = Num(static_cast<int64_t>(skipped.size())) +
                       (skipped.size() == 1 ? " event cannot be stored and was" : " events cannot be stored and were") +
                       " left out; the others were stored:";
    for (size_t k = 0; k < std::min(skipped.size(), kSkippedShown); ++k) {
      const EvtRecord& r = records[static_cast<size_t>(skipped[k].first)];
      char when[48];
      std::snprintf(when, sizeof when, "%02d-%02d-%04d %02d:%02d:%02d", r.Month, r.Day, 2000 + r.Year, r.Hour,
                    r.Minute, r.Second);
      text += "\r\nEvent " + Num(r.RecordNo > 0 ? r.RecordNo : skipped[k].first) + ", " + name(1, r) + " " +
              name(2, r) + ", " + when + ": " + skipped[k].second;
    }
    if (skipped.size() > kSkippedShown)
      text += "\r\n... and " + Num(static_cast<int64_t>(skipped.size() - kSkippedShown)) + " more";
    Msg_Box(text, "", MsgBox_TaskModal | MsgBox_IconExclamation);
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
  Store s{h, records, std::clamp(count, 0, kEventRecordMax), tags, "", "", 0, 0, 0, {}, "", false};
  const uint16_t companyBefore = gEventLogHeader.CompanyId;
  Sql_ForgetLost();
  int32_t company = 0;
  if (!s.Waits() || !s.FindCompany(company)) return s.Failed(companyBefore);
  s.statement = "START TRANSACTION";
  if (Sql_BeginWork(h, s.error) != 1) return s.Failed(companyBefore);
  if (!s.Company(company) || !s.Serialise() || !s.Places() || !s.Events()) return s.Failed(companyBefore);
  s.statement = "COMMIT";
  if (Sql_EndWork(h, true, s.error) != 1) return s.Failed(companyBefore, true);
  s.Unwind();
  s.SkippedBox();
  s.Summary();
  return 1;
}
