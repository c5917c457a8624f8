// Storing event logs under concurrent use and after failures, against the
// private MariaDB server. Stores of the same log at the same moment: each
// store runs in a process of its own (this test program again, started
// with --store-child=...), as two programs would, one of them paused by a
// relay at its insert or at its COMMIT while the other runs; and two
// programs storing the same logs side by side. Each event and each company
// ends up in the database once, and each store's summary says how many
// events it added. Then a company name longer than its column, a server
// restarted between two stores, and a store that waits too long for
// another one.
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "events/cut_proxy.h"
#include "events/db_fixture.h"
#include "events/event_log_file.h"
#include "events/sample_log.h"
#include "platform/sys/shell.h"

namespace {

constexpr const char* kStoreChildFlag = "--store-child=";

// The argument this process was started with that begins with flag, its
// rest ("" when there is none): the children's orders come in argv, not in
// the environment, which two children started at once from two threads
// would share.
std::string ConcurrentArg(const char* flag) {
  std::ifstream f("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::istringstream in(all);
  for (std::string a; std::getline(in, a, '\0');)
    if (a.rfind(flag, 0) == 0) return a.substr(std::strlen(flag));
  return "";
}

// Log number k of a run: n events of vehicle 77 whose values come from a
// fixed seed (a few kinds, a few days, repeats in one minute included),
// each with 0 to 3 tags. The same k gives the same log in every process.
void ConcurrentLog(uint32_t k, int32_t n) {
  std::mt19937 rng(1000 + k);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  SampleLog_Header();
  for (int32_t i = 1; i <= n; ++i) {
    EvtRecord& r = gEventRecords[static_cast<size_t>(i)];
    r = EvtRecord{};
    r.UserAuth = static_cast<uint8_t>(pick(1, 3));
    r.MainEvent = static_cast<uint8_t>(pick(1, 12));
    r.SubEvent = static_cast<uint8_t>(pick(0, 3));
    r.OperatorId = static_cast<uint32_t>(pick(1, 40));
    r.FacilityCode = 4321;
    r.Year = static_cast<uint8_t>(20 + k);
    r.Month = static_cast<uint8_t>(pick(1, 12));
    r.Day = static_cast<uint8_t>(pick(1, 28));
    r.Hour = static_cast<uint8_t>(pick(0, 23));
    r.Minute = static_cast<uint8_t>(pick(0, 3));
    r.VehicleId = 77;
    r.EventData = pick(0, 9);
    r.HourMeter = static_cast<uint32_t>(pick(0, 5));
    r.TagCount = static_cast<uint8_t>(pick(0, 3));
    r.RecordNo = i;
    for (int s = 1; s <= r.TagCount; ++s)
      gEventRecordTexts[static_cast<size_t>(i)][static_cast<size_t>(s)] =
          EventTag{0, static_cast<uint8_t>(s), {static_cast<uint16_t>(i), static_cast<uint16_t>(s), 0, 0, 0, 0, 7}};
  }
  gEventRecordCount = n;
  EvtLog_NumberRepeats(n, gEventRecords);
}

constexpr int32_t kConcurrentEvents = 400;

// The password of the users a test makes with the rights it gives them.
constexpr const char* kRightsPassword = "r;gh{t}s";

class EventDbStore : public DbTest {
 protected:
  void TearDown() override {
    if (!users_.empty() && srv_.ok) {
      if (gDbHandles.hDbc) Sql_Disconnect(gDbHandles);
      if (Connect("mysql", false))
        for (const std::string& u : users_) Exec("DROP USER IF EXISTS '" + u + "'@'127.0.0.1';");
    }
    DbTest::TearDown();
  }

  // A user of the test's database with these rights on its tables (and no
  // other), password kRightsPassword; dropped when the test ends.
  std::string UserWith(const std::string& rights) {
    const std::string user = "corvan_r" + std::to_string(users_.size()) + "_" + std::to_string(getpid());
    Exec("CREATE USER '" + user + "'@'127.0.0.1' IDENTIFIED BY '" + kRightsPassword + "';");
    Exec("GRANT " + rights + " ON `" + db_ + "`.* TO '" + user + "'@'127.0.0.1';");
    users_.push_back(user);
    return user;
  }

  // In a child (--store-child=PORT,DATABASE,FIRST,LOGS,GOFILE,OUTFILE,USER):
  // connects through PORT to DATABASE as USER (password kRightsPassword;
  // "" for the server's test user), waits for GOFILE ("" for none), stores
  // logs FIRST to FIRST + LOGS - 1 and writes, per store, its result and its
  // boxes to OUTFILE. True when this process is such a child.
  bool RunAsChild() {
    const std::string orders = ConcurrentArg(kStoreChildFlag);
    if (orders.empty()) return false;
    std::vector<std::string> f;
    std::istringstream in(orders);
    for (std::string part; std::getline(in, part, ',');) f.push_back(part);
    if (f.size() == 6) f.emplace_back();
    if (f.size() != 7) {
      ADD_FAILURE() << "a child's orders are seven fields: " << orders;
      return true;
    }
    const int port = std::atoi(f[0].c_str());
    const uint32_t first = static_cast<uint32_t>(std::atoi(f[2].c_str()));
    const int logs = std::atoi(f[3].c_str());
    EvtLog_Reset();
    if (f[6].empty()) {
      EXPECT_TRUE(Connect(f[1], true, port));
    } else {
      const DbLoginPieces p = Pieces(port, f[6], kRightsPassword);
      std::string completed;
      EXPECT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, f[1], p.user, p.password, completed), 1) << BoxTexts();
    }
    std::ofstream(f[5] + ".ready").put('\n');
    for (int waited = 0; !f[4].empty() && !std::filesystem::exists(f[4]) && waited < 20000; waited += 2)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::ofstream out(f[5]);
    for (int k = 0; k < logs; ++k) {
      ConcurrentLog(first + static_cast<uint32_t>(k), kConcurrentEvents);
      Msg_ResetRecorder();
      out << "store " << Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts) << "\n";
      for (const auto& b : Msg_Recorded()) {
        std::string t = b.text;
        for (char& c : t)
          if (c == '\r' || c == '\n') c = ' ';
        out << "box " << t << "\n";
      }
    }
    return true;
  }

  // Starts a child on a thread of its own; its report is in file, its exit
  // code in rc once done is set.
  struct Child {
    std::thread thread;
    std::string file;
    std::atomic<int> rc{-2};
    std::atomic<bool> done{false};
    ~Child() {
      if (thread.joinable()) thread.join();
    }
  };
  void StartChild(Child& c, int port, uint32_t first, int logs, const std::string& name,
                  const std::string& go = "", const std::string& user = "") {
    c.file = dir_ + "/" + name + ".txt";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::vector<std::string> argv = {
        std::filesystem::read_symlink("/proc/self/exe").string(),
        std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name(),
        kStoreChildFlag + std::to_string(port) + "," + db_ + "," + std::to_string(first) + "," +
            std::to_string(logs) + "," + go + "," + c.file + "," + user};
    // The child runs its one test whole, whatever shard of the program
    // this process is.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    std::fflush(nullptr);
    c.thread = std::thread([&c, argv] {
      c.rc = Sys_RunAndWait(argv);
      c.done = true;
    });
  }

  // The texts of boxes, as a child reports them.
  static std::vector<std::string> Report(const std::vector<MsgBoxRecord>& boxes) {
    std::vector<std::string> texts;
    for (const auto& b : boxes) texts.push_back(b.text);
    return texts;
  }

  // The lines of a child's report that begin with what.
  static std::vector<std::string> Report(const Child& c, const std::string& what) {
    std::ifstream f(c.file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);)
      if (l.rfind(what, 0) == 0) lines.push_back(l.substr(what.size()));
    return lines;
  }

  // Waits until ready() (at most 20 s); false when it never was.
  static bool WaitUntil(const std::function<bool()>& ready) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // Whether another session of the test's database has waited for its
  // statement's answer for a quarter of a second: a store's statements
  // answer within milliseconds unless the server holds them for a lock
  // (asked on the test's own connection, idle while the children run).
  bool SomeStoreWaitsForALock() {
    int32_t n = 0;
    std::string err;
    Sql_Select_Co_Id(gDbHandles,
                     "SELECT COUNT(*) FROM information_schema.processlist WHERE DB=? AND ID<>CONNECTION_ID() AND "
                     "COMMAND<>'Sleep' AND TIME_MS>250;",
                     {db_}, n, err);
    EXPECT_EQ(err, "");
    return n > 0;
  }

  // The events added, as a store's summary says: its first box's count.
  static int64_t Added(const std::vector<std::string>& boxes) {
    const std::string head = "Main_Table: iUpdated = ";
    for (const std::string& b : boxes)
      if (b.rfind(head, 0) == 0) return std::atoll(b.c_str() + head.size());
    return -1;
  }

  std::vector<std::string> users_;

  void EmptyTables() {
    for (const char* t : {"tag_data_tbl", "main_tbl", "chk_list_tbl", "veh_descr_tbl", "vin_tbl", "facility_tbl",
                          "company_tbl"})
      Exec(std::string("DELETE FROM ") + t + ";");
  }
};

// One store paused by the relay at its insert or at its COMMIT while a
// second store of the same log starts; then one of the two is let go, then
// the other. However they interleave, the log is in the database once, its
// company once, and one store's summary counts every event, the other's
// none. The two programs log in as a user with the rights a store needs,
// SELECT and INSERT, and no more.
TEST_F(EventDbStore, TwoStoresOfOneLogPausedAtTheInsertOrTheCommitStoreEachEventOnce) {
  if (RunAsChild()) return;
  ASSERT_TRUE(Connect());
  const std::string user = UserWith("SELECT, INSERT");
  ConcurrentLog(0, kConcurrentEvents);
  int64_t tags = 0;
  for (int32_t i = 1; i <= gEventRecordCount; ++i) tags += gEventRecords[static_cast<size_t>(i)].TagCount;
  const struct {
    const char* at;
    bool firstGoesFirst;  // the store paused first is let go first
  } cases[] = {{"INSERT INTO main_tbl", true}, {"INSERT INTO main_tbl", false}, {"COMMIT", true}, {"COMMIT", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.at) + (c.firstGoesFirst ? ", the first let go first" : ", the second let go first"));
    EmptyTables();
    Child a, b;  // after the relays are gone (their connections with them), the children are waited for
    CutProxy relayA(srv_.port, c.at, CutProxy::Pause), relayB(srv_.port, c.at, CutProxy::Pause);
    StartChild(a, relayA.port(), 0, 1, "a", "", user);
    ASSERT_TRUE(WaitUntil([&] { return relayA.held() || a.done; }));
    StartChild(b, relayB.port(), 0, 1, "b", "", user);
    // The second store runs until it is paused too, or waits for the first.
    ASSERT_TRUE(WaitUntil([&] { return relayB.held() || SomeStoreWaitsForALock() || b.done; }));
    CutProxy& goesFirst = c.firstGoesFirst ? relayA : relayB;
    Child& firstChild = c.firstGoesFirst ? a : b;
    goesFirst.Release();
    EXPECT_TRUE(WaitUntil([&] { return firstChild.done || SomeStoreWaitsForALock(); }));
    relayA.Release();
    relayB.Release();
    a.thread.join();
    b.thread.join();
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(b.rc, 0);
    EXPECT_EQ(Report(a, "store "), std::vector<std::string>{"1"}) << "first store";
    EXPECT_EQ(Report(b, "store "), std::vector<std::string>{"1"}) << "second store";
    EXPECT_EQ(Count("main_tbl"), kConcurrentEvents);
    EXPECT_EQ(Count("tag_data_tbl"), tags);
    EXPECT_EQ(Count("company_tbl"), 1);
    const int64_t addedA = Added(Report(a, "box ")), addedB = Added(Report(b, "box "));
    EXPECT_EQ(addedA + addedB, kConcurrentEvents) << addedA << " and " << addedB;
    EXPECT_TRUE(addedA == 0 || addedB == 0) << addedA << " and " << addedB;
  }
}

// Two programs storing the same five logs, of a company new to the
// database, from the same moment on, as a user allowed to SELECT and
// INSERT: every event and the company once, and the two summaries of each
// log add up to its events.
TEST_F(EventDbStore, TwoProgramsStoringTheSameLogsAtOnceStoreEachEventOnce) {
  if (RunAsChild()) return;
  ASSERT_TRUE(Connect());
  const std::string user = UserWith("SELECT, INSERT");
  constexpr int kLogs = 5;
  const std::string go = dir_ + "/go";
  Child a, b;
  struct Go {  // however the test ends, the children are let go
    std::string file;
    ~Go() { std::ofstream(file).put('\n'); }
  } letGo{go};
  StartChild(a, srv_.port, 1, kLogs, "a", go, user);
  StartChild(b, srv_.port, 1, kLogs, "b", go, user);
  ASSERT_TRUE(WaitUntil([&] {  // both connected and waiting
    return (std::filesystem::exists(a.file + ".ready") || a.done) && (std::filesystem::exists(b.file + ".ready") || b.done);
  }));
  std::ofstream(go).put('\n');
  a.thread.join();
  b.thread.join();
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(b.rc, 0);
  EXPECT_EQ(Report(a, "store "), std::vector<std::string>(kLogs, "1"));
  EXPECT_EQ(Report(b, "store "), std::vector<std::string>(kLogs, "1"));
  EXPECT_EQ(Count("main_tbl"), kLogs * kConcurrentEvents);
  EXPECT_EQ(Count("company_tbl"), 1);
  // Each store's summary: the events it added; the two of a log add up.
  std::vector<int64_t> added;
  for (const Child* c : {&a, &b}) {
    int64_t sum = 0;
    for (const std::string& l : Report(*c, "box "))
      if (l.rfind("Main_Table: iUpdated = ", 0) == 0) sum += Added({l});
    added.push_back(sum);
  }
  EXPECT_EQ(added[0] + added[1], kLogs * kConcurrentEvents) << added[0] << " and " << added[1];
}

// A company name longer than company_tbl's column keeps its 32 first
// characters there; the store looks it up by them, so storing the same log
// again finds the company and adds nothing.
TEST_F(EventDbStore, ACompanyNameLongerThanItsColumnIsStoredOnce) {
  ASSERT_TRUE(Connect());
  const std::string names[] = {std::string(32, 'c'), std::string(33, 'c'), "Acme Lifts and Forklift Services of the North",
                               std::string(300, 'x')};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    EmptyTables();
    ConcurrentLog(0, 40);
    gEventLogHeader.CompanyName = name;
    for (int round = 0; round < 2; ++round) {
      Msg_ResetRecorder();
      ASSERT_EQ(Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts), 1) << BoxTexts();
      EXPECT_EQ(Count("company_tbl"), 1) << "round " << round;
      EXPECT_EQ(Count("main_tbl"), 40) << "round " << round;
      EXPECT_EQ(Added(Report(Msg_Recorded())), round == 0 ? 40 : 0) << BoxTexts();
    }
    std::vector<std::string> list;
    int32_t rows = 0;
    std::string err;
    ASSERT_EQ(Sql_Select_Count(gDbHandles, "SELECT Co_Name FROM company_tbl;", {}, list, rows, err, 2), 1) << err;
    EXPECT_EQ(list[1], name.substr(0, 31));  // the list reads 31 characters of it
  }
}

// The rights a store needs: a user allowed to SELECT and INSERT stores a
// log, into an empty database and beside a company and facility stored
// already; one allowed only to SELECT stores nothing, with one box that
// names the right the server refused.
TEST_F(EventDbStore, AStoreNeedsSelectAndInsertAndTellsTheRightItLacks) {
  ASSERT_TRUE(Connect());
  const struct {
    const char* rights;
    int32_t result;
  } cases[] = {{"SELECT, INSERT", 1}, {"SELECT", 0}};
  for (const auto& c : cases) {
    Sql_Disconnect(gDbHandles);
    ASSERT_TRUE(Connect());
    const std::string user = UserWith(c.rights);
    for (const bool before : {false, true}) {
      SCOPED_TRACE(std::string(c.rights) + (before ? ", beside a log stored before" : ", into an empty database"));
      Sql_Disconnect(gDbHandles);
      ASSERT_TRUE(Connect());
      EmptyTables();
      if (before) {
        ConcurrentLog(1, 40);
        ASSERT_EQ(Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts), 1);
      }
      Sql_Disconnect(gDbHandles);
      const DbLoginPieces p = Pieces(0, user, kRightsPassword);
      std::string completed;
      ASSERT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, db_, p.user, p.password, completed), 1) << BoxTexts();
      ConcurrentLog(0, 40);
      Msg_ResetRecorder();
      EXPECT_EQ(Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts), c.result);
      const int64_t stored = before ? 40 : 0;
      if (c.result == 1) {
        EXPECT_EQ(Added(Report(Msg_Recorded())), 40) << BoxTexts();
        EXPECT_EQ(Count("main_tbl"), stored + 40);
      } else {
        ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
        const std::string& text = Msg_Recorded()[0].text;
        EXPECT_NE(text.find("INSERT command denied"), std::string::npos) << text;
        EXPECT_NE(text.find("Nothing of the event log was stored."), std::string::npos) << text;
        EXPECT_NE(text.find("A store needs the rights SELECT and INSERT"), std::string::npos) << text;
        EXPECT_EQ(Count("main_tbl"), stored);
      }
      EXPECT_EQ(Count("company_tbl"), before || c.result == 1 ? 1 : 0);
    }
  }
}

// A server restarted between two stores (the relay drops the idle
// connection): the next store fails at once with one box that says the
// connection was lost, that nothing was stored and that the program must
// be started again before the next login.
TEST_F(EventDbStore, AServerRestartedBetweenTwoStoresGivesOneBoxThatSaysWhatToDo) {
  CutProxy relay(srv_.port, "not a statement of the store");
  ASSERT_TRUE(Connect("", true, relay.port()));
  ConcurrentLog(0, 40);
  ASSERT_EQ(Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts), 1) << BoxTexts();
  relay.Drop();
  ASSERT_TRUE(WaitUntil([&] { return !relay.relaying(); }));
  ConcurrentLog(1, 40);
  Msg_ResetRecorder();
  EXPECT_EQ(Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts), 0);
  ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
  const std::string& text = Msg_Recorded()[0].text;
  EXPECT_EQ(text.rfind("The database server did not answer within 30 seconds, or the connection to it was lost.", 0),
            0u)
      << text;
  EXPECT_NE(text.find("Nothing of the event log was stored."), std::string::npos) << text;
  EXPECT_NE(text.find("close the program, start it again and log in"), std::string::npos) << text;
  // The driver's own report when a transaction starts on such a
  // connection (HY001) counts as the connection lost too.
  Sql_Disconnect(gDbHandles);
  ASSERT_TRUE(Connect("", true, relay.port()));
  relay.Drop();
  ASSERT_TRUE(WaitUntil([&] { return !relay.relaying(); }));
  std::string err;
  Sql_ForgetLost();
  EXPECT_EQ(Sql_BeginWork(gDbHandles, err), 0);
  EXPECT_TRUE(Sql_LastErrorLost()) << err;
}

// A store that waits for another one of the same facility longer than the
// answer wait less a second gives up with one box that says so, and stores
// nothing; the other store goes on, and the log goes in once it has ended.
// The other store: a store of this program in a process of its own, paused
// by the relay at its insert (it holds the facility's lock), or a
// transaction holding the facility's row, as an older program's store did.
TEST_F(EventDbStore, AStoreThatWaitsTooLongForAnotherOneSaysSoAndStoresNothing) {
  if (RunAsChild()) return;
  ASSERT_TRUE(Connect());
  for (const bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "a store paused at its insert" : "a transaction holding the facility's row");
    EmptyTables();
    Sys_Install_Set("DbAnswerTimeout", "30");
    ConcurrentLog(0, 40);
    ASSERT_EQ(Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts), 1) << BoxTexts();
    Child holder;  // waited for after the relay is gone
    std::unique_ptr<CutProxy> relay;
    DbHandles other;
    std::string err;
    if (paused) {
      relay = std::make_unique<CutProxy>(srv_.port, "INSERT INTO main_tbl", CutProxy::Pause);
      StartChild(holder, relay->port(), 1, 1, "holder");
      ASSERT_TRUE(WaitUntil([&] { return relay->held() || holder.done; }));
      ASSERT_TRUE(relay->held());
    } else {
      ASSERT_TRUE(ConnectOther(other));
      ASSERT_EQ(Sql_BeginWork(other, err), 1) << err;
      int32_t rows = 0, id = 0;
      ASSERT_EQ(Sql_Exec(other, "UPDATE facility_tbl SET Faclty_txt=Faclty_txt;", {}, rows, err, id), 1) << err;
    }
    Sys_Install_Set("DbAnswerTimeout", "2");
    ConcurrentLog(2, 40);
    Msg_ResetRecorder();
    EXPECT_EQ(Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts), 0);
    ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
    EXPECT_EQ(Msg_Recorded()[0].text.rfind("Another store of this facility's events did not end within 1 second.\r\n"
                                           "Nothing of the event log was stored: store it again when the other "
                                           "store has ended.",
                                           0),
              0u)
        << BoxTexts();
    EXPECT_EQ(Count("main_tbl"), 40);
    if (paused) {
      relay->Release();
      holder.thread.join();
      EXPECT_EQ(holder.rc, 0);
      EXPECT_EQ(Report(holder, "store "), std::vector<std::string>{"1"});
    } else {
      Sql_EndWork(other, false, err);
      Sql_Disconnect(other);
    }
    ASSERT_EQ(Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts), 1) << BoxTexts();
    EXPECT_EQ(Count("main_tbl"), 80 + (paused ? kConcurrentEvents : 0));
  }
}

// A store whose link goes silent under it (the relay passes nothing more
// on, and keeps its connection to the server open when the program gives
// up) holds its facility's lock only as long
// as the server waits for its next statement, the answer wait and a second:
// the server then ends the session, and another program's store of the
// facility goes on. A store that ends gives its session back its own wait.
TEST_F(EventDbStore, AStoreWhoseLinkGoesSilentDoesNotHoldUpTheNextOne) {
  ASSERT_TRUE(Connect());
  int32_t before = 0;
  std::string err;
  ASSERT_EQ(Sql_Select_Co_Id(gDbHandles, "SELECT @@SESSION.wait_timeout;", {}, before, err), 1) << err;
  ConcurrentLog(0, 40);
  ASSERT_EQ(Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts), 1) << BoxTexts();
  int32_t after = 0;
  ASSERT_EQ(Sql_Select_Co_Id(gDbHandles, "SELECT @@SESSION.wait_timeout;", {}, after, err), 1) << err;
  EXPECT_EQ(after, before);
  Sql_Disconnect(gDbHandles);
  Sys_Install_Set("DbAnswerTimeout", "1");
  CutProxy relay(srv_.port, "INSERT INTO main_tbl", CutProxy::Vanish);
  ASSERT_TRUE(Connect("", true, relay.port()));
  ConcurrentLog(1, 40);
  EXPECT_EQ(Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts), 0);
  EXPECT_TRUE(relay.cut());
  // Another program, waiting at most 4 seconds for the lock.
  Sys_Install_Set("DbAnswerTimeout", "5");
  DbHandles other;
  const DbLoginPieces p = Pieces();
  std::string completed;
  ASSERT_EQ(Sql_Connect(other, p.driver, p.server, db_, p.user, p.password, completed), 1) << BoxTexts();
  Msg_ResetRecorder();
  EXPECT_EQ(Sql_Store_Events(other, gEventRecords, gEventRecordCount, gEventRecordTexts), 1) << BoxTexts();
  Sql_Disconnect(other);
  Sql_Disconnect(gDbHandles);
  ASSERT_TRUE(Connect());
  EXPECT_EQ(Count("main_tbl"), 80);
}

}  // namespace
