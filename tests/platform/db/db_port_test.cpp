// The database port against the private MariaDB server: the driver list,
// text parameters that reach the server literally, column reads (NULL, cut
// texts, numbers beyond 16 bits), transactions, and the trace that never
// sees the password.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "events/db_fixture.h"
#include "platform/db/db.h"
#include "platform/sys/shell.h"

namespace {

class DbPort : public DbTest {
 protected:
  // A statement handle on the open connection, freed at the end.
  struct Stmt {
    DbHandle h = nullptr;
    explicit Stmt(DbHandle dbc) { EXPECT_GE(Db_AllocHandle(DbHandle_Stmt, dbc, h), 0); }
    ~Stmt() { Db_FreeHandle(DbHandle_Stmt, h); }
  };
};

}  // namespace

TEST_F(DbPort, TheDriverListNamesTheProjectsDriver) {
  DbHandle env = nullptr;
  ASSERT_GE(Db_AllocHandle(DbHandle_Env, nullptr, env), 0);
  ASSERT_GE(Db_SetOdbc3(env), 0);
  bool found = false;
  std::string desc, attrs;
  for (int16_t rc; Db_Ok(rc = Db_Drivers(env, desc, 64, attrs, 256));)
    if (desc == "MariaDB ODBC 3.1 Driver") found = true;
  EXPECT_TRUE(found) << "scripts/setup registers it in odbcinst.ini";
  // A description buffer too small cuts the text and says so.
  DbHandle env2 = nullptr;
  ASSERT_GE(Db_AllocHandle(DbHandle_Env, nullptr, env2), 0);
  ASSERT_GE(Db_SetOdbc3(env2), 0);
  EXPECT_EQ(Db_Drivers(env2, desc, 4, attrs, 256), Db_SuccessWithInfo);
  EXPECT_EQ(desc.size(), 3u);
  Db_FreeHandle(DbHandle_Env, env2);
  Db_FreeHandle(DbHandle_Env, env);
}

TEST_F(DbPort, TextParametersReachTheServerLiterally) {
  ASSERT_TRUE(Connect());
  Exec("CREATE TABLE t (a VARCHAR(64), b INT UNSIGNED, c SMALLINT UNSIGNED, d VARCHAR(8));");
  const std::vector<std::string> hostile = {"O'Brien", "a;b", "x`y", "{brace}}", "\"quoted\"", "back\\slash",
                                            "'); DROP TABLE t; --", "caf\xE9"};
  Stmt s(gDbHandles.hDbc);
  for (const auto& v : hostile)
    ASSERT_GE(Db_ExecDirect(s.h, "INSERT INTO t VALUES (?, 4000000000, 65535, NULL);", {v}), 0) << v;
  ASSERT_GE(Db_ExecDirect(s.h, "SELECT a, b, c, d FROM t;"), 0);
  std::vector<std::string> back;
  while (Db_Fetch(s.h) == Db_Success) {
    std::string a;
    int64_t b = 0;
    int32_t c = 0;
    std::string d = "kept";
    bool null = false;
    ASSERT_TRUE(Db_Ok(Db_GetText(s.h, 1, a, 64)));
    ASSERT_TRUE(Db_Ok(Db_GetInt64(s.h, 2, b)));
    ASSERT_TRUE(Db_Ok(Db_GetInt32(s.h, 3, c)));
    ASSERT_TRUE(Db_Ok(Db_GetText(s.h, 4, d, 8, &null)));
    EXPECT_EQ(b, 4000000000LL);
    EXPECT_EQ(c, 65535);
    EXPECT_TRUE(null);
    EXPECT_EQ(d, "kept");  // a NULL leaves the variable alone
    back.push_back(a);
  }
  EXPECT_EQ(back, hostile);
}

TEST_F(DbPort, ATextLongerThanAskedComesBackCut) {
  ASSERT_TRUE(Connect());
  Stmt s(gDbHandles.hDbc);
  ASSERT_GE(Db_ExecDirect(s.h, "SELECT REPEAT('x', 40);"), 0);
  ASSERT_EQ(Db_Fetch(s.h), Db_Success);
  std::string v;
  EXPECT_EQ(Db_GetText(s.h, 1, v, 31), Db_SuccessWithInfo);
  EXPECT_EQ(v, std::string(31, 'x'));
}

TEST_F(DbPort, RollbackLeavesNothingAndCommitKeepsAll) {
  ASSERT_TRUE(Connect());
  Exec("CREATE TABLE t (a INT) ENGINE=InnoDB;");
  Stmt s(gDbHandles.hDbc);
  ASSERT_GE(Db_SetAutoCommit(gDbHandles.hDbc, false), 0);
  ASSERT_GE(Db_ExecDirect(s.h, "INSERT INTO t VALUES (1), (2);"), 0);
  ASSERT_GE(Db_EndTran(gDbHandles.hDbc, false), 0);
  ASSERT_GE(Db_ExecDirect(s.h, "INSERT INTO t VALUES (3);"), 0);
  ASSERT_GE(Db_EndTran(gDbHandles.hDbc, true), 0);
  ASSERT_GE(Db_SetAutoCommit(gDbHandles.hDbc, true), 0);
  EXPECT_EQ(Count("t"), 1);
}

TEST_F(DbPort, AFailedStatementLeavesItsDiagnostic) {
  ASSERT_TRUE(Connect());
  Stmt s(gDbHandles.hDbc);
  // Without parameters, and with bound texts (unbound again before the
  // call returns, which clears the driver's own record).
  for (const std::vector<std::string>& params : {std::vector<std::string>{}, std::vector<std::string>{"a", "b"}}) {
    SCOPED_TRACE(params.size());
    EXPECT_LT(Db_ExecDirect(s.h, params.empty() ? "SELECT * FROM no_such_table;"
                                                : "INSERT INTO no_such_table VALUES (?, ?);",
                            params),
              0);
    std::string state, msg;
    ASSERT_TRUE(Db_GetDiagRec(DbHandle_Stmt, s.h, state, msg));
    EXPECT_EQ(state, "42S02");
    EXPECT_NE(msg.find("no_such_table"), std::string::npos);
    // Cut to the buffer less one.
    ASSERT_TRUE(Db_GetDiagRec(DbHandle_Stmt, s.h, state, msg, 11));
    EXPECT_EQ(msg.size(), 10u);
  }
  // The next statement that succeeds leaves no record behind.
  ASSERT_GE(Db_ExecDirect(s.h, "SELECT ?;", {"x"}), 0);
  Db_CloseCursor(s.h);
  std::string state, msg;
  EXPECT_FALSE(Db_GetDiagRec(DbHandle_Stmt, s.h, state, msg)) << state << msg;
}

TEST_F(DbPort, ParameterArraysStoreEveryRowOrSayWhichFailed) {
  ASSERT_TRUE(Connect());
  Exec("CREATE TABLE p (id INT PRIMARY KEY) ENGINE=InnoDB;");
  Exec("CREATE TABLE c (a INT, b SMALLINT UNSIGNED, FOREIGN KEY (a) REFERENCES p (id)) ENGINE=InnoDB;");
  Exec("INSERT INTO p VALUES (1), (2), (3);");
  Stmt s(gDbHandles.hDbc);
  std::vector<std::vector<int64_t>> cols = {{}, {}};
  for (int r = 0; r < 3000; ++r) {
    cols[0].push_back(1 + r % 3);
    cols[1].push_back(65535 - r);
  }
  int64_t done = 0;
  ASSERT_GE(Db_ExecIntArrays(s.h, "INSERT INTO c VALUES (?, ?)", cols, done), 0);
  EXPECT_EQ(done, 3000);
  EXPECT_EQ(Count("c"), 3000);
  int32_t top = 0;
  std::string err;
  ASSERT_EQ(Sql_Select_Co_Id(gDbHandles, "SELECT MAX(b) FROM c;", {}, top, err), 1);
  EXPECT_EQ(top, 65535);
  // A row that breaks the foreign key fails the request, and the server's
  // reason is still there after the arrays were unbound.
  cols[0][1500] = 9;
  EXPECT_LT(Db_ExecIntArrays(s.h, "INSERT INTO c VALUES (?, ?)", cols, done), 0);
  std::string state, msg;
  ASSERT_TRUE(Db_GetDiagRec(DbHandle_Stmt, s.h, state, msg));
  EXPECT_EQ(state, "23000");
  EXPECT_NE(msg.find("foreign key constraint fails"), std::string::npos) << msg;
  // Columns of unequal length are refused before anything is sent.
  cols[1].pop_back();
  EXPECT_LT(Db_ExecIntArrays(s.h, "INSERT INTO c VALUES (?, ?)", cols, done), 0);
}

TEST_F(DbPort, IntegerColumnsComeBackInBlocksRowByRow) {
  ASSERT_TRUE(Connect());
  Exec("CREATE TABLE q (id INT PRIMARY KEY, v INT UNSIGNED, n SMALLINT NULL, d DATE) ENGINE=InnoDB;");
  // More rows than one block holds, values beyond 32 bits, NULLs.
  Exec("INSERT INTO q SELECT seq, 4000000000 - seq, IF(seq % 7 = 0, NULL, -seq), '2024-02-29' FROM seq_1_to_2500;");
  Stmt s(gDbHandles.hDbc);
  std::vector<std::vector<int64_t>> cols(5);
  ASSERT_EQ(Db_QueryIntColumns(s.h, "SELECT id, v, n, YEAR(d), DAYOFMONTH(d) FROM q ORDER BY id;", cols), Db_Success);
  ASSERT_EQ(cols[0].size(), 2500u);
  for (size_t c = 1; c < cols.size(); ++c) EXPECT_EQ(cols[c].size(), 2500u);
  for (int64_t r = 0; r < 2500; ++r) {
    const int64_t id = r + 1;
    const size_t i = static_cast<size_t>(r);
    ASSERT_EQ(cols[0][i], id);
    ASSERT_EQ(cols[1][i], 4000000000 - id);
    ASSERT_EQ(cols[2][i], id % 7 == 0 ? 0 : -id) << id;
    ASSERT_EQ(cols[3][i], 2024);
    ASSERT_EQ(cols[4][i], 29);
  }
  // Fewer columns than the result has read the first ones; an empty result
  // leaves the columns empty.
  std::vector<std::vector<int64_t>> one(1, {99});
  ASSERT_EQ(Db_QueryIntColumns(s.h, "SELECT v, id FROM q WHERE id > 2499;", one), Db_Success);
  EXPECT_EQ(one[0], std::vector<int64_t>{3999997500});
  ASSERT_EQ(Db_QueryIntColumns(s.h, "SELECT v FROM q WHERE id > 9999;", one), Db_Success);
  EXPECT_TRUE(one[0].empty());
  // More columns asked for than the result has, or a query that fails.
  EXPECT_LT(Db_QueryIntColumns(s.h, "SELECT id FROM q;", cols), 0);
  EXPECT_LT(Db_QueryIntColumns(s.h, "SELECT id FROM no_such_table;", cols), 0);
  std::string state, msg;
  ASSERT_TRUE(Db_GetDiagRec(DbHandle_Stmt, s.h, state, msg));
  EXPECT_EQ(state, "42S02");
  // The handle reads row by row again afterwards.
  ASSERT_GE(Db_ExecDirect(s.h, "SELECT id FROM q WHERE id <= 3 ORDER BY id;"), 0);
  int64_t n = 0, sum = 0;
  while (Db_Fetch(s.h) == Db_Success && Db_Ok(Db_GetInt64(s.h, 1, n))) sum += n;
  EXPECT_EQ(sum, 6);
}

// With a wait hook, a statement that waits on the server runs on the
// port's thread: the calling thread gets a turn every kDbWaitTurnMs (a
// sleep of 0.4 s on the server: at least four, never 200 ms apart), told
// how long the call has waited; a port call made in a turn is refused and
// touches nothing; the statement's result is whole. Without the hook the
// same call runs on the calling thread, with no turn.
TEST_F(DbPort, AWaitingCallGivesTheCallerTurnsAndRefusesCallsMadeInThem) {
  ASSERT_TRUE(Connect());
  Stmt s(gDbHandles.hDbc);
  std::vector<std::chrono::steady_clock::time_point> turns;
  int16_t nested = 0;
  DbHandle freshStmt = nullptr;
  const auto start = std::chrono::steady_clock::now();
  const DbWaitHook before = Db_SetWaitHook([&](const DbWaitTurn& turn) {
    EXPECT_TRUE(Db_CallUnderWay());
    EXPECT_FALSE(turn.connecting);
    turns.push_back(std::chrono::steady_clock::now());
    nested = Db_AllocHandle(DbHandle_Stmt, gDbHandles.hDbc, freshStmt);
  });
  EXPECT_FALSE(before);
  std::vector<std::vector<int64_t>> rows(2);
  EXPECT_EQ(Db_QueryIntColumns(s.h, "SELECT SLEEP(0.4), 7;", rows), Db_Success);
  const auto end = std::chrono::steady_clock::now();
  Db_SetWaitHook({});
  EXPECT_FALSE(Db_CallUnderWay());
  ASSERT_EQ(rows[1].size(), 1u);
  EXPECT_EQ(rows[1][0], 7);
  EXPECT_EQ(nested, Db_Busy);
  EXPECT_EQ(freshStmt, nullptr);
  ASSERT_GE(turns.size(), 4u);
  auto last = start;
  for (const auto& t : turns) {
    EXPECT_LT(t - last, std::chrono::milliseconds(200));
    last = t;
  }
  EXPECT_LT(end - last, std::chrono::milliseconds(200));
  turns.clear();
  EXPECT_EQ(Db_QueryIntColumns(s.h, "SELECT SLEEP(0.1), 8;", rows), Db_Success);
  EXPECT_TRUE(turns.empty());
  EXPECT_EQ(rows[1][0], 8);
}

// The driver manager's trace, switched on for every program by odbcinst.ini,
// never receives the connection string: its password masking stops at the
// first ";", and the test password has one. The driver manager looks up
// odbcinst.ini's folder once a process, at its first use, so the connect
// runs in a fresh process: this test program again, with only this test
// and the folder in kDbTraceIni.
constexpr const char* kDbTraceIni = "CORVAN_TEST_DB_TRACE_INI";

TEST_F(DbPort, TheTraceNeverSeesThePassword) {
  ASSERT_NE(srv_.password.find(';'), std::string::npos);
  if (const char* given = std::getenv(kDbTraceIni)) {
    // The fresh process: its first use of the driver manager reads the
    // test's odbcinst.ini.
    setenv("ODBCSYSINI", given, 1);
    EXPECT_TRUE(Connect());
    return;
  }
  const std::string ini = dir_ + "/odbc";
  std::filesystem::create_directories(ini);
  {
    std::ofstream f(ini + "/odbcinst.ini");
    f << "[ODBC]\nTrace=Yes\nTraceFile=" << ini << "/trace.log\n\n[" << srv_.driver << "]\nDriver=libmaodbc.so\n";
  }
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  setenv(kDbTraceIni, ini.c_str(), 1);
  std::fflush(nullptr);
  const int rc =
      Sys_RunAndWait({self, std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()});
  unsetenv(kDbTraceIni);
  ASSERT_EQ(rc, 0) << "the connect in a process of its own failed (its output above)";
  std::ifstream t(ini + "/trace.log");
  std::stringstream all;
  all << t.rdbuf();
  EXPECT_NE(all.str().find("SQLAllocHandle"), std::string::npos) << "the trace was not on";
  const std::string pw = srv_.password;
  for (const std::string& part : {pw, pw.substr(0, pw.find(';')), pw.substr(pw.find(';') + 1)})
    EXPECT_EQ(all.str().find(part), std::string::npos) << part;
}
