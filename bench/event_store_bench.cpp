// Storing an event log of 3,500 events with 10,000 tag rows into the event
// database, against the same rows stored one INSERT per row in auto-commit
// mode (each event's insert id asked for, as a row-by-row store must), in
// the same run on the same server. Target: under 100 ms, and at least 20
// times faster than row by row.
//
// Needs a MariaDB server: run it as
//   scripts/dbserver run build/test/bench/event_store_bench
// which starts a private one and sets CORVAN_TEST_DB_* for it. Prints the
// times and the ratio; exits 1 when the target is missed, 2 without a server.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "events/db_login.h"
#include "events/event_db.h"
#include "events/sql_access.h"

namespace {

constexpr int32_t kEvents = 3500;
constexpr int kTags = 10000;
constexpr int kRounds = 3;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// 3,500 events, one per minute; 3,000 of them with 3 tags, 500 with 2.
void MakeLog() {
  EvtLog_Reset();
  EventLogHeader& h = gEventLogHeader;
  h.CompanyName = "Bench Co";
  h.FacilityId = 1;
  h.FacilityName = "Bench yard";
  h.VehicleId = 1;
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
    r.VehicleId = 1;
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

bool Exec(const std::string& sql, int32_t* id = nullptr) {
  int32_t rows = 0, ask = id ? 1 : 0;
  std::string err;
  const bool ok = Sql_Exec(gDbHandles, sql, {}, rows, err, ask) == 1;
  if (!ok) std::fprintf(stderr, "bench: %s: %s\n", sql.substr(0, 80).c_str(), err.c_str());
  if (id) *id = ask;
  return ok;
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

// The same rows, one INSERT each, every one its own transaction.
bool RowByRow() {
  const EventLogHeader& h = gEventLogHeader;
  for (int32_t i = 1; i <= kEvents; ++i) {
    const EvtRecord& r = gEventRecords[static_cast<size_t>(i)];
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", 2000 + r.Year, r.Month, r.Day);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", r.Hour, r.Minute, r.Second);
    int32_t id = 0;
    if (!Exec("INSERT INTO main_tbl VALUES (DEFAULT, " + std::to_string(h.CompanyId) + ", 1, 1, 1, " +
                  std::to_string(r.MainEvent) + ", 1, '" + date + "', '" + time + "', 1, " +
                  std::to_string(r.OperatorId) + ", 0, 0, " + std::to_string(r.EventData) + ");",
              &id))
      return false;
    for (int s = 1; s <= r.TagCount; ++s)
      if (!Exec("INSERT INTO tag_data_tbl VALUES (DEFAULT, " + std::to_string(id) + ", 7, " + std::to_string(s) +
                ", 2, 3, 4, 5, 6, 7);"))
        return false;
  }
  return true;
}

}  // namespace

int main() {
  if (Env("CORVAN_TEST_DB_PORT").empty()) {
    std::fprintf(stderr, "event_store_bench: no database server; run it as "
                         "scripts/dbserver run build/test/bench/event_store_bench\n");
    return 2;
  }
  MakeLog();
  double best = 1e9, baseline = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    const std::string db = "corvan_bench_" + std::to_string(getpid()) + "_" + std::to_string(round);
    if (!Connect(db)) return 2;
    gEventLogHeader.CompanyId = 0;
    auto t0 = std::chrono::steady_clock::now();
    if (Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts) != 1) {
      std::fprintf(stderr, "event_store_bench: the store failed\n");
      return 2;
    }
    best = std::min(best, Ms(t0));
    Exec("DELETE FROM tag_data_tbl;");
    Exec("DELETE FROM main_tbl;");
    if (round == 0) {
      t0 = std::chrono::steady_clock::now();
      if (!RowByRow()) return 2;
      baseline = Ms(t0);
    }
    Exec("DROP DATABASE `" + db + "`;");
    Sql_Disconnect(gDbHandles);
  }
  const double ratio = baseline / best;
  const bool met = best < 100.0 && ratio >= 20.0;
  std::printf("store of %d events with %d tag rows (one transaction, best of %d): %.1f ms\n", kEvents, kTags, kRounds,
              best);
  std::printf("one INSERT per row in auto-commit: %.1f ms\n", baseline);
  std::printf("ratio: %.1f x faster; target (under 100 ms, at least 20 x): %s\n", ratio, met ? "met" : "NOT met");
  return met ? 0 : 1;
}
