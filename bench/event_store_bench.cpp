// Storing an event log into the event database, each row against a floor
// measured in the same run on the same server:
//
//   store      Sql_Store_Events of 3,500 events with 10,000 tag rows into
//              empty event tables, against MariaDB's own LOAD DATA INFILE
//              of the same rows (files written beforehand, the events'
//              numbers given) in one transaction. Goal: ratio <= 1.
//   history    stores of one vehicle as its stored history grows to
//              1,000,000 events (built with bulk INSERT ... SELECT between
//              the steps), each beside the same store for a vehicle with
//              none at the same moment. Goal: ratio <= 1.5 at every step
//              (a store's time stays flat).
//
// Each row prints its figure, its floor, the ratio and the goal, and "met"
// only when the ratio meets the goal. Medians of several stores each.
//
// Needs a MariaDB server: run it as
//   scripts/dbserver run build/test/bench/event_store_bench
// which starts a private one and sets CORVAN_TEST_DB_* for it. Exits 1 when
// a goal is missed, 2 without a server or when a step fails.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "events/db_login.h"
#include "events/event_db.h"
#include "events/sql_access.h"
#include "platform/sys/message_box.h"

namespace {

constexpr int32_t kEvents = 3500;
constexpr int kTags = 10000;
constexpr int kStoreRounds = 7;
constexpr int kHistoryRounds = 5;
constexpr int64_t kHistorySteps[] = {0, 100000, 1000000};
constexpr double kStoreGoal = 1.0;
constexpr double kHistoryGoal = 1.5;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// 3,500 events of one vehicle in 2024, one per minute; 3,000 of them with 3
// tags, 500 with 2.
void MakeLog(uint16_t vehicle) {
  EvtLog_Reset();
  EventLogHeader& h = gEventLogHeader;
  h.CompanyName = "Bench Co";
  h.FacilityId = 1;
  h.FacilityName = "Bench yard";
  h.VehicleId = vehicle;
  h.GroupId = 1;
  h.Vin = "BENCH";
  h.VehicleModel = "Bench";
  int tags = 0;
  for (int32_t i = 1; i <= kEvents; ++i) {
    EvtRecord& r = gEventRecords[static_cast<size_t>(i)];
    r.UserAuth = 1;
    r.MainEvent = static_cast<uint8_t>(1 + i % 25);
    r.SubEvent = 1;
    r.OperatorId = static_cast<uint32_t>(i);
    r.Year = 24;
    r.Month = static_cast<uint8_t>(1 + i / 1440);
    r.Day = 1;
    r.Hour = static_cast<uint8_t>((i / 60) % 24);
    r.Minute = static_cast<uint8_t>(i % 60);
    r.VehicleId = vehicle;
    r.EventData = i;
    r.RecordNo = i;
    r.TagCount = static_cast<uint8_t>(i <= 3000 ? 3 : 2);
    for (int s = 1; s <= r.TagCount; ++s, ++tags)
      gEventRecordTexts[static_cast<size_t>(i)][static_cast<size_t>(s)] =
          EventTag{0, 7, {static_cast<uint16_t>(s), 2, 3, 4, 5, 6, 7}};
  }
  gEventRecordCount = kEvents;
  if (tags != kTags) std::fprintf(stderr, "bench: %d tags instead of %d\n", tags, kTags);
}

bool Exec(const std::string& sql) {
  int32_t rows = 0, ask = 0;
  std::string err;
  const bool ok = Sql_Exec(gDbHandles, sql, {}, rows, err, ask) == 1;
  if (!ok) std::fprintf(stderr, "bench: %s: %s\n", sql.substr(0, 100).c_str(), err.c_str());
  return ok;
}

int64_t Number(const std::string& query) {
  int32_t n = 0;
  std::string err;
  if (Sql_Select_Co_Id(gDbHandles, query, {}, n, err) == 0) std::fprintf(stderr, "bench: %s: %s\n", query.c_str(), err.c_str());
  return n;
}

bool Connect(const std::string& db) {
  const int port = std::atoi(Env("CORVAN_TEST_DB_PORT").c_str());
  const DbLoginPieces p = Db_Login_Pieces(Env("CORVAN_TEST_DB_DRIVER"), Env("CORVAN_TEST_DB_SERVER"), port,
                                          Env("CORVAN_TEST_DB_USER"), Env("CORVAN_TEST_DB_PASSWORD"));
  std::string completed;
  return Sql_Connect(gDbHandles, p.driver, p.server, db, p.user, p.password, completed) == 1;
}

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One store of the log in memory; its time in ms, or a negative value when
// it failed.
double TimedStore() {
  Msg_ResetRecorder();
  const auto t0 = std::chrono::steady_clock::now();
  const int32_t r = Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts);
  const double ms = Ms(t0);
  if (r != 1 || Msg_Recorded().size() != 2) {
    for (const auto& b : Msg_Recorded()) std::fprintf(stderr, "bench: box: %s\n", b.text.c_str());
    return -1;
  }
  return ms;
}

// The rows a store of the log writes, as LOAD DATA files (tab-separated,
// one row a line), the events numbered from first on.
bool WriteLoadFiles(const std::string& mainPath, const std::string& tagPath, int64_t first) {
  std::FILE* m = std::fopen(mainPath.c_str(), "w");
  std::FILE* t = std::fopen(tagPath.c_str(), "w");
  bool ok = m && t;
  const EventLogHeader& h = gEventLogHeader;
  for (int32_t i = 1; ok && i <= gEventRecordCount; ++i) {
    const EvtRecord& r = gEventRecords[static_cast<size_t>(i)];
    const long long id = first + i - 1;
    std::fprintf(m, "%lld\t%u\t%u\t%u\t%u\t%u\t%u\t%04d-%02d-%02d\t%02d:%02d:%02d\t%u\t%u\t%u\t%u\t%d\n", id,
                 static_cast<unsigned>(h.CompanyId), static_cast<unsigned>(h.FacilityId),
                 static_cast<unsigned>(r.VehicleId), static_cast<unsigned>(h.GroupId),
                 static_cast<unsigned>(r.MainEvent), static_cast<unsigned>(r.SubEvent), 2000 + r.Year, r.Month, r.Day,
                 r.Hour, r.Minute, r.Second, static_cast<unsigned>(r.UserAuth), static_cast<unsigned>(r.OperatorId),
                 static_cast<unsigned>(r.HourMeter), static_cast<unsigned>(SettingsVersion_Value(h.SettingsVersion)),
                 static_cast<int>(r.EventData));
    for (int s = 1; s <= r.TagCount; ++s) {
      const EventTag& g = gEventRecordTexts[static_cast<size_t>(i)][static_cast<size_t>(s)];
      std::fprintf(t, "\\N\t%lld\t%u", id, static_cast<unsigned>(g.MainEvent));
      for (int w = 0; w < 7; ++w) std::fprintf(t, "\t%u", static_cast<unsigned>(g.Data[w]));
      std::fprintf(t, "\n");
    }
  }
  if (m && std::fclose(m) != 0) ok = false;
  if (t && std::fclose(t) != 0) ok = false;
  return ok;
}

// The floor: LOAD DATA INFILE of both files in one transaction; its time in
// ms, or a negative value when it failed.
double TimedLoad(const std::string& mainPath, const std::string& tagPath) {
  std::string err;
  const auto t0 = std::chrono::steady_clock::now();
  if (Sql_BeginWork(gDbHandles, err) != 1) return -1;
  bool ok = Exec("LOAD DATA INFILE '" + mainPath + "' INTO TABLE main_tbl;");
  ok = ok && Exec("LOAD DATA INFILE '" + tagPath + "' INTO TABLE tag_data_tbl;");
  if (Sql_EndWork(gDbHandles, ok, err) != 1 || !ok) return -1;
  return Ms(t0);
}

bool EmptyEvents() { return Exec("DELETE FROM tag_data_tbl;") && Exec("DELETE FROM main_tbl;"); }

// Removes what the stores of the log's year wrote (the history stays).
bool RemoveLogs(uint16_t co) {
  return Exec("DELETE t FROM tag_data_tbl t JOIN main_tbl m USING (Evnt_Inst) WHERE m.Co_Id=" + std::to_string(co) +
              " AND m.Date>='2024-01-01';") &&
         Exec("DELETE FROM main_tbl WHERE Co_Id=" + std::to_string(co) + " AND Date>='2024-01-01';");
}

// Events of vehicle 1 before the logs' year, one a minute from 2020-01-01:
// numbers from + 1 to to, in bulk requests of 100,000 rows.
bool GrowHistory(uint16_t co, int64_t from, int64_t to) {
  for (int64_t a = from + 1; a <= to; a += 100000) {
    const int64_t b = std::min(to, a + 99999);
    if (!Exec("INSERT INTO main_tbl (Co_Id, Facility, Veh_ID, Grp_Id, Main_Evnt, Sub_Evnt, Date, Time, User_Auth, "
              "Oper_ID, Hr_Meter, Setngs_Vers, Evnt_Data) SELECT " +
              std::to_string(co) +
              ", 1, 1, 1, 1 + seq % 25, 1, DATE('2020-01-01') + INTERVAL (seq DIV 1440) DAY, "
              "SEC_TO_TIME((seq % 1440) * 60), 1, seq, 0, 0, seq % 30000 FROM seq_" +
              std::to_string(a) + "_to_" + std::to_string(b) + ";"))
      return false;
  }
  return true;
}

void Row(const char* what, double figure, const char* floorWhat, double floor, double goal, bool& allMet) {
  const double ratio = floor > 0 ? figure / floor : 0;
  const bool met = floor > 0 && ratio <= goal;
  allMet = allMet && met;
  std::printf("%s: %.1f ms; floor (%s): %.1f ms; ratio %.2f; goal <= %.2f: %s\n", what, figure, floorWhat, floor,
              ratio, goal, met ? "met" : "MISSED");
}

}  // namespace

int main() {
  if (Env("CORVAN_TEST_DB_PORT").empty()) {
    std::fprintf(stderr, "event_store_bench: no database server; run it as "
                         "scripts/dbserver run build/test/bench/event_store_bench\n");
    return 2;
  }
  const std::string db = "corvan_bench_" + std::to_string(getpid());
  const std::string mainPath = "/tmp/corvan_bench_" + std::to_string(getpid()) + "_main.tsv";
  const std::string tagPath = "/tmp/corvan_bench_" + std::to_string(getpid()) + "_tags.tsv";
  if (!Connect(db)) return 2;
  bool allMet = true, failed = false;

  // The store against LOAD DATA, alternating which goes first.
  MakeLog(1);
  std::vector<double> stores, loads;
  for (int round = 0; round < kStoreRounds && !failed; ++round) {
    for (int k = 0; k < 2 && !failed; ++k) {
      if ((round + k) % 2 == 0) {
        const double ms = TimedStore();
        failed = ms < 0;
        stores.push_back(ms);
      } else {
        const int64_t first = Number("SELECT COALESCE(MAX(Evnt_Inst), 0) + 1 FROM main_tbl;");
        failed = !WriteLoadFiles(mainPath, tagPath, first);
        const double ms = failed ? -1 : TimedLoad(mainPath, tagPath);
        failed = failed || ms < 0;
        loads.push_back(ms);
      }
      failed = failed || !EmptyEvents();
    }
  }
  std::remove(mainPath.c_str());
  std::remove(tagPath.c_str());
  if (failed) {
    std::fprintf(stderr, "event_store_bench: the store or the LOAD DATA floor failed\n");
    Exec("DROP DATABASE `" + db + "`;");
    return 2;
  }
  Row("store of 3,500 events with 10,000 tag rows (one transaction, median of 7)", Median(stores),
      "LOAD DATA INFILE of the same rows in one transaction", Median(loads), kStoreGoal, allMet);

  // The store of a vehicle whose history grows, beside one with none.
  const uint16_t co = gEventLogHeader.CompanyId;
  int64_t history = 0;
  for (int64_t step : kHistorySteps) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!GrowHistory(co, history, step)) {
      failed = true;
      break;
    }
    const double grown = Ms(t0);
    history = step;
    std::vector<double> with, without;
    for (int round = 0; round < kHistoryRounds && !failed; ++round) {
      for (uint16_t vehicle : round % 2 == 0 ? std::vector<uint16_t>{1, 2} : std::vector<uint16_t>{2, 1}) {
        MakeLog(vehicle);
        const double ms = TimedStore();
        failed = failed || ms < 0;
        (vehicle == 1 ? with : without).push_back(ms);
      }
      failed = failed || !RemoveLogs(co);
    }
    if (failed) break;
    char what[160];
    std::snprintf(what, sizeof what, "store for a vehicle holding %lld events (history built in %.0f ms; median of %d)",
                  static_cast<long long>(history), grown, kHistoryRounds);
    Row(what, Median(with), "the same store for a vehicle with none, beside it", Median(without), kHistoryGoal,
        allMet);
  }
  Exec("DROP DATABASE `" + db + "`;");
  Sql_Disconnect(gDbHandles);
  if (failed) {
    std::fprintf(stderr, "event_store_bench: a step of the history rows failed\n");
    return 2;
  }
  return allMet ? 0 : 1;
}
