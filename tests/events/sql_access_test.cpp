// The access layer against the private MariaDB server: the login road
// (driver list, database and schema, quoting), the small queries and their
// edge cases, a second connect, and the names and values that must not
// change what a statement or connection string does.
#include <filesystem>
#include <fstream>

#include "events/cut_proxy.h"
#include "events/db_fixture.h"
#include "platform/sys/clock.h"
#include "foundation/text_file.h"

namespace {

class SqlAccess : public DbTest {
 protected:
  int64_t Tables(const std::string& db) {
    int32_t n = 0;
    std::string err;
    EXPECT_NE(Sql_Select_Co_Id(gDbHandles, "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=?;",
                               {db}, n, err),
              0)
        << err;
    return n;
  }
  bool DatabaseExists(const std::string& db) {
    int32_t n = 0;
    std::string err;
    Sql_Select_Co_Id(gDbHandles, "SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name=?;", {db}, n,
                     err);
    return n == 1;
  }
};

}  // namespace

TEST_F(SqlAccess, TheLoginRoadCreatesTheDatabaseWithItsSevenTables) {
  ASSERT_TRUE(Connect());
  EXPECT_EQ(Tables(db_), 7);
  EXPECT_TRUE(Msg_Recorded().empty()) << BoxTexts();
  // Evnt_Data holds the whole range of event data: -32768 to 65535.
  std::vector<std::string> list;
  int32_t rows = 0;
  std::string err;
  ASSERT_EQ(Sql_Select_Count(gDbHandles,
                             "SELECT DATA_TYPE FROM information_schema.columns WHERE table_schema=? AND "
                             "table_name='main_tbl' AND column_name='Evnt_Data';",
                             {db_}, list, rows, err, 2),
            1)
      << err;
  EXPECT_EQ(list[1], "int");
  // The driver list of this attempt, in the data folder.
  std::vector<std::string> lines;
  ASSERT_TRUE(TextFile_ReadAllLines(Sys_DataFolder() + "/Windows_Drivers.txt", lines));
  bool found = false;
  for (const auto& l : lines) found = found || l.rfind("MariaDB ODBC 3.1 Driver", 0) == 0;
  EXPECT_TRUE(found);
}

// A database that exists without (all of) its tables, made by a DBA or
// left by a first login cut during the schema, gets the tables it lacks at
// the next login; what it holds stays.
TEST_F(SqlAccess, AnExistingDatabaseGetsTheTablesItLacks) {
  ASSERT_TRUE(Connect("mysql"));
  Exec("CREATE DATABASE `" + db_ + "`;");
  Exec("CREATE TABLE `" + db_ + "`.only_one (a INT);");
  Sql_Disconnect(gDbHandles);
  ASSERT_TRUE(Connect());
  EXPECT_EQ(Tables(db_), 8);
  EXPECT_TRUE(Msg_Recorded().empty()) << BoxTexts();
  // Cut during the schema: two tables made, one of them holding a row.
  Exec("DROP TABLE tag_data_tbl, vin_tbl, veh_descr_tbl, chk_list_tbl;");
  Exec("INSERT INTO company_tbl VALUES (DEFAULT, 'Kept');");
  Sql_Disconnect(gDbHandles);
  ASSERT_TRUE(Connect());
  EXPECT_EQ(Tables(db_), 8);
  EXPECT_EQ(Count("company_tbl"), 1);
  EXPECT_TRUE(Msg_Recorded().empty()) << BoxTexts();
}

// A user who may read and insert but not create tables (nor databases) logs
// in to a database that has them all: the database is found, not created,
// no schema statement is run for him, and no box is shown.
TEST_F(SqlAccess, AUserWithoutTheRightToCreateTablesLogsInToACompleteDatabase) {
  ASSERT_TRUE(Connect());
  const std::string user = "corvan_dml_" + std::to_string(getpid());
  Exec("CREATE USER '" + user + "'@'127.0.0.1' IDENTIFIED BY 'dml';");
  Exec("GRANT SELECT, INSERT ON `" + db_ + "`.* TO '" + user + "'@'127.0.0.1';");
  Sql_Disconnect(gDbHandles);
  Msg_ResetRecorder();
  const DbLoginPieces p = Pieces(0, user, "dml");
  std::string completed;
  const int32_t r = Sql_Connect(gDbHandles, p.driver, p.server, db_, p.user, p.password, completed);
  Sql_Disconnect(gDbHandles);
  ASSERT_TRUE(Connect());
  Exec("DROP USER '" + user + "'@'127.0.0.1';");
  EXPECT_EQ(r, 1) << BoxTexts();
  EXPECT_TRUE(Msg_Recorded().empty()) << BoxTexts();
}

// A server that stops answering at any step of the login (a port that
// takes the connection and never greets; a server that stops after the
// greeting, at the look-up of the database or at the second connect): the
// login fails after the waits of the installation settings with one box
// that names the server's silence, and leaves no connection.
TEST_F(SqlAccess, AServerThatStopsAnsweringEndsTheLoginInBoundedTimeWithOneBox) {
  Sys_Install_Set("DbConnectTimeout", "1");
  Sys_Install_Set("DbAnswerTimeout", "1");
  const struct {
    int target;      // 0: nothing behind the port
    const char* at;  // where the relay goes silent
    const char* wait;
  } cases[] = {
      {0, "", "1 second"},
      {srv_.port, "information_schema.schemata", "1 second"},
      {srv_.port, "SELECT table_name FROM information_schema.tables", "1 second"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    CutProxy proxy(c.target, c.at, CutProxy::Silent);
    const DbLoginPieces p = Pieces(proxy.port());
    std::string completed;
    Msg_ResetRecorder();
    const uint64_t t0 = Sys_MonotonicMs();
    EXPECT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, db_, p.user, p.password, completed), 0);
    EXPECT_LT(Sys_MonotonicMs() - t0, 10000u);
    EXPECT_EQ(gDbHandles.hDbc, nullptr);
    EXPECT_EQ(gDbHandles.hEnv, nullptr);
    ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
    const MsgBoxRecord& b = Msg_Recorded()[0];
    EXPECT_EQ(b.title, "SQL/ODBC Error");
    EXPECT_EQ(b.text.rfind("The database server did not answer within " + std::string(c.wait) +
                               ", or the connection to it was lost: no connection to the database was made.",
                           0),
              0u)
        << b.text;
    EXPECT_EQ(b.text.find(srv_.password), std::string::npos);
  }
}

// A database made before an index of the schema existed (the store's
// look-up index, the unique key on the company's name) gets it at the next
// login, holding what it held; one that has them runs nothing more.
TEST_F(SqlAccess, AnExistingDatabaseGetsTheIndexItLacks) {
  const auto present = [this](const SqlSchemaIndex& x) {
    int32_t n = 0;
    std::string err;
    EXPECT_NE(Sql_Select_Co_Id(gDbHandles,
                               "SELECT COUNT(DISTINCT index_name) FROM information_schema.statistics WHERE "
                               "table_schema=? AND table_name=? AND index_name=?;",
                               {db_, x.table, x.name}, n, err),
              0)
        << err;
    return n;
  };
  const std::vector<SqlSchemaIndex> all = EvtDb_SchemaIndexes(db_);
  ASSERT_EQ(all.size(), 2u);
  ASSERT_TRUE(Connect());
  for (const SqlSchemaIndex& x : all) {
    EXPECT_EQ(present(x), 1) << x.name;
    Exec("DROP INDEX `" + x.name + "` ON " + x.table + ";");
    EXPECT_EQ(present(x), 0) << x.name;
  }
  Exec("INSERT INTO main_tbl (Co_Id, Facility, Veh_ID, Date) VALUES (1, 2, 3, '2024-05-17');");
  Exec("INSERT INTO company_tbl (Co_Name) VALUES ('Acme'), ('Beta');");
  Sql_Disconnect(gDbHandles);
  ASSERT_TRUE(Connect());
  for (const SqlSchemaIndex& x : all) EXPECT_EQ(present(x), 1) << x.name;
  EXPECT_EQ(Count("main_tbl"), 1);
  EXPECT_EQ(Count("company_tbl"), 2);
  EXPECT_TRUE(Msg_Recorded().empty()) << BoxTexts();
}

// A database that holds a company's name twice (two stores of an older
// program at the same moment) cannot take the key that keeps each name
// once: the login says which names are doubled, leaves the rows as they
// are and connects; once the doubles are gone the next login adds the key.
TEST_F(SqlAccess, ADatabaseHoldingACompanyTwiceIsToldAndLeftAsItIs) {
  ASSERT_TRUE(Connect());
  Exec("DROP INDEX `Co_Name_Unique` ON company_tbl;");
  Exec("INSERT INTO company_tbl (Co_Name) VALUES ('Acme Lifts'), ('Beta'), ('Acme Lifts'), ('O''Brien'), "
       "('o''brien');");
  Sql_Disconnect(gDbHandles);
  Msg_ResetRecorder();
  ASSERT_TRUE(Connect());
  EXPECT_EQ(Count("company_tbl"), 5);
  ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
  const MsgBoxRecord& b = Msg_Recorded()[0];
  EXPECT_EQ(b.title, "SQL/ODBC Error");
  EXPECT_EQ(b.text.rfind("The database's company_tbl holds these values more than once: \"Acme Lifts\", \"O'Brien\".", 0),
            0u)
      << b.text;
  EXPECT_NE(b.text.find("The rows were left as they are"), std::string::npos) << b.text;
  Exec("DELETE FROM company_tbl WHERE Co_Id IN (3, 5);");
  Sql_Disconnect(gDbHandles);
  Msg_ResetRecorder();
  ASSERT_TRUE(Connect());
  EXPECT_TRUE(Msg_Recorded().empty()) << BoxTexts();
  int32_t rows = 0, id = 0;
  std::string err;
  EXPECT_EQ(Sql_Exec(gDbHandles, "INSERT INTO company_tbl (Co_Name) VALUES ('ACME LIFTS');", {}, rows, err, id), 0);
  EXPECT_NE(err.find("Co_Name_Unique"), std::string::npos) << err;
}

// A login beside another program's store under way (a transaction that
// has inserted into company_tbl and main_tbl and not ended) of a database
// that lacks its unique key and index: the login never waits for the store
// and ends within its own wait. Over doubled company names it tells them
// and tries no key; without doubles it leaves the key and the index for
// the next login, which adds them once the store has ended.
TEST_F(SqlAccess, ALoginBesideARunningStoreDoesNotWaitForIt) {
  Sys_Install_Set("DbConnectTimeout", "2");
  Sys_Install_Set("DbAnswerTimeout", "2");
  const struct {
    const char* companies;
    size_t boxes;
  } cases[] = {{"('Acme Lifts'), ('Acme Lifts')", 1}, {"('Acme Lifts'), ('Beta')", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.companies);
    ASSERT_TRUE(Connect());
    Exec("DELETE FROM main_tbl;");
    Exec("DELETE FROM company_tbl;");
    for (const SqlSchemaIndex& x : EvtDb_SchemaIndexes(db_))
      Exec("DROP INDEX IF EXISTS `" + x.name + "` ON " + x.table + ";");
    Exec(std::string("INSERT INTO company_tbl (Co_Name) VALUES ") + c.companies + ";");
    Sql_Disconnect(gDbHandles);
    DbHandles store;
    std::string err;
    ASSERT_TRUE(ConnectOther(store));
    ASSERT_EQ(Sql_BeginWork(store, err), 1) << err;
    int32_t rows = 0, id = 0;
    ASSERT_EQ(Sql_Exec(store, "INSERT INTO company_tbl (Co_Name) VALUES ('Gamma');", {}, rows, err, id), 1) << err;
    ASSERT_EQ(Sql_Exec(store, "INSERT INTO main_tbl (Co_Id, Date) VALUES (3, '2024-05-17');", {}, rows, err, id), 1)
        << err;
    Msg_ResetRecorder();
    const uint64_t t0 = Sys_MonotonicMs();
    EXPECT_TRUE(Connect());
    EXPECT_LT(Sys_MonotonicMs() - t0, 2000u);
    EXPECT_EQ(Msg_Recorded().size(), c.boxes) << BoxTexts();
    if (c.boxes == 1)
      EXPECT_EQ(Msg_Recorded()[0].text.rfind("The database's company_tbl holds these values more than once: "
                                             "\"Acme Lifts\".",
                                             0),
                0u)
          << BoxTexts();
    Sql_EndWork(store, false, err);
    Sql_Disconnect(store);
    Sql_Disconnect(gDbHandles);
    Msg_ResetRecorder();
    ASSERT_TRUE(Connect());
    int32_t keys = 0;
    EXPECT_EQ(Sql_Select_Co_Id(gDbHandles,
                               "SELECT COUNT(DISTINCT index_name) FROM information_schema.statistics WHERE "
                               "table_schema=DATABASE() AND index_name IN ('Co_Name_Unique', 'Veh_Date_Indx');",
                               {}, keys, err),
              1)
        << err;
    EXPECT_EQ(keys, c.boxes == 1 ? 1 : 2);
    Sql_Disconnect(gDbHandles);
  }
}

TEST_F(SqlAccess, HostileDatabaseNamesAreRefusedBeforeAnyStatement) {
  ASSERT_TRUE(Connect("mysql"));
  const std::string names[] = {"x`; DROP DATABASE mysql; --", "a'b", "a;b", "a{b}", "a b", "", std::string(65, 'a')};
  for (const auto& name : names) {
    Msg_ResetRecorder();
    const DbLoginPieces p = Pieces();
    std::string completed;
    EXPECT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, name, p.user, p.password, completed), 0) << name;
    EXPECT_EQ(gDbHandles.hDbc, nullptr);
    EXPECT_EQ(gDbHandles.hEnv, nullptr);
    ASSERT_EQ(Msg_Recorded().size(), 1u) << name;
    EXPECT_EQ(Msg_Recorded()[0].text.rfind("Invalid database name", 0), 0u);
  }
  ASSERT_TRUE(Connect("mysql"));
  EXPECT_TRUE(DatabaseExists("mysql"));
  EXPECT_FALSE(DatabaseExists("a'b"));
  EXPECT_TRUE(Sql_ValidDbName(std::string(64, 'z')));
  EXPECT_TRUE(Sql_ValidDbName("corvan_db"));
}

TEST_F(SqlAccess, UserAndPasswordWithSeparatorsAndBracesConnect) {
  ASSERT_TRUE(Connect("mysql"));
  Exec("CREATE USER IF NOT EXISTS 'od}d;u{s=r'@'127.0.0.1' IDENTIFIED BY 'p;w}d{x=1''';");
  Exec("GRANT ALL ON *.* TO 'od}d;u{s=r'@'127.0.0.1';");
  Sql_Disconnect(gDbHandles);
  const DbLoginPieces p = Pieces(0, "od}d;u{s=r", "p;w}d{x=1'");
  EXPECT_EQ(p.user, "UID={od}}d;u{s=r};");
  std::string completed;
  EXPECT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, db_, p.user, p.password, completed), 1) << BoxTexts();
  int32_t rows = 0;
  std::vector<std::string> list;
  std::string err;
  ASSERT_EQ(Sql_Select_Count(gDbHandles, "SELECT CURRENT_USER();", {}, list, rows, err, 2), 1) << err;
  EXPECT_EQ(list[1], "od}d;u{s=r@127.0.0.1");
  Exec("DROP USER 'od}d;u{s=r'@'127.0.0.1';");
}

// A NUL byte in any value given to the connect (which would end the
// connection string there, and with it the user, password, database or
// waits after it): the connect is refused with its one box, no connection
// is made, and the driver list is written all the same.
TEST_F(SqlAccess, AValueHoldingANulByteIsRefused) {
  const std::string nul(1, '\0');
  const struct {
    const char* field;
    std::string driver, server, user, password, db;
  } cases[] = {
      {"driver", srv_.driver + nul + "x", srv_.server, srv_.user, srv_.password, db_},
      {"server", srv_.driver, srv_.server + nul + "x", srv_.user, srv_.password, db_},
      {"user", srv_.driver, srv_.server, srv_.user + nul + "x", srv_.password, db_},
      {"password", srv_.driver, srv_.server, srv_.user, srv_.password + nul + "x", db_},
      {"database", srv_.driver, srv_.server, srv_.user, srv_.password, db_ + nul + "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    std::filesystem::remove(Sys_DataFolder() + "/Windows_Drivers.txt");
    const DbLoginPieces p = Db_Login_Pieces(c.driver, c.server, srv_.port, c.user, c.password);
    std::string completed;
    Msg_ResetRecorder();
    EXPECT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, c.db, p.user, p.password, completed), 0);
    EXPECT_EQ(gDbHandles.hDbc, nullptr);
    EXPECT_EQ(gDbHandles.hEnv, nullptr);
    EXPECT_EQ(completed, "");
    ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
    EXPECT_NE(Msg_Recorded()[0].text.find("NUL"), std::string::npos) << BoxTexts();
    EXPECT_EQ(Msg_Recorded()[0].text.find(srv_.password), std::string::npos) << BoxTexts();
    EXPECT_TRUE(Sys_FileExists(Sys_DataFolder() + "/Windows_Drivers.txt"));
    Sql_Disconnect(gDbHandles);
  }
}

TEST_F(SqlAccess, AFailedFirstConnectionSaysSoInATaskModalBoxWithoutThePassword) {
  const DbLoginPieces p = Pieces(0, srv_.user, "wrong;secret");
  std::string completed;
  EXPECT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, db_, p.user, p.password, completed), 0);
  EXPECT_EQ(gDbHandles.hDbc, nullptr);
  EXPECT_EQ(gDbHandles.hEnv, nullptr);
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  const MsgBoxRecord& b = Msg_Recorded()[0];
  EXPECT_EQ(b.text.rfind("Sql_Error_Msg, SqlDriverConnect(Default_dB) = ", 0), 0u);
  EXPECT_EQ(b.title, "");
  EXPECT_EQ(b.flags, unsigned(MsgBox_TaskModal));
  EXPECT_EQ(b.text.find("secret"), std::string::npos);
  // The driver list was written all the same.
  EXPECT_TRUE(Sys_FileExists(Sys_DataFolder() + "/Windows_Drivers.txt"));
}

// A user who can neither see nor create the database: the one box of the
// refusal, no connection to a database that is not there.
TEST_F(SqlAccess, AUserWhoCanNeitherSeeNorCreateTheDatabaseGetsOneBox) {
  ASSERT_TRUE(Connect("mysql"));
  Exec("CREATE USER IF NOT EXISTS 'nobody_t'@'127.0.0.1' IDENTIFIED BY 'pw';");
  Sql_Disconnect(gDbHandles);
  Msg_ResetRecorder();
  const DbLoginPieces p = Pieces(0, "nobody_t", "pw");
  std::string completed;
  EXPECT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, db_, p.user, p.password, completed), 0);
  ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
  EXPECT_EQ(Msg_Recorded()[0].text.rfind("Sql_Error_Msg, -1,   SQLExecDirect(CREATE dB) = ", 0), 0u);
  EXPECT_NE(Msg_Recorded()[0].text.find("Access denied"), std::string::npos) << BoxTexts();
  EXPECT_EQ(Msg_Recorded()[0].title, "SQL/ODBC Error");
  EXPECT_EQ(Msg_Recorded()[0].flags, unsigned(MsgBox_IconError));
  EXPECT_EQ(gDbHandles.hDbc, nullptr);
  ASSERT_TRUE(Connect("mysql"));
  Exec("DROP USER 'nobody_t'@'127.0.0.1';");
}

TEST_F(SqlAccess, ASecondConnectClosesTheFirstConnection) {
  ASSERT_TRUE(Connect());
  int32_t first = 0, n = 0;
  std::string err;
  ASSERT_EQ(Sql_Select_Co_Id(gDbHandles, "SELECT CONNECTION_ID();", {}, first, err), 1);
  ASSERT_TRUE(Connect());
  // The server ends the old session as it reads its goodbye: allow it a
  // moment (a count of 0 reads as "no row").
  int32_t r = 1;
  for (int i = 0; i < 100 && r != -1; ++i) {
    r = Sql_Select_Co_Id(gDbHandles,
                         "SELECT COUNT(*) FROM information_schema.processlist WHERE id=" + std::to_string(first) + ";",
                         {}, n, err);
    if (r != -1) usleep(20000);
  }
  EXPECT_EQ(r, -1) << err;
}

TEST_F(SqlAccess, SelectCoIdTakesTheLastRowAndLeavesTheValueWithoutOne) {
  ASSERT_TRUE(Connect());
  Exec("CREATE TABLE t (a INT, b INT);");
  Exec("INSERT INTO t VALUES (5, 1), (9, 2), (NULL, 3);");
  int32_t v = 42;
  std::string err;
  EXPECT_EQ(Sql_Select_Co_Id(gDbHandles, "SELECT a FROM t WHERE b > 5;", {}, v, err), -1);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(Sql_Select_Co_Id(gDbHandles, "SELECT a FROM t WHERE b < 3 ORDER BY b;", {}, v, err), 1);
  EXPECT_EQ(v, 9);
  // A NULL keeps the number read before it.
  EXPECT_EQ(Sql_Select_Co_Id(gDbHandles, "SELECT a FROM t ORDER BY b;", {}, v, err), 1);
  EXPECT_EQ(v, 9);
  EXPECT_EQ(Sql_Select_Co_Id(gDbHandles, "SELECT a FROM no_such;", {}, v, err), 0);
  EXPECT_EQ(err.rfind("Sql_Error_Msg, SQLExecuteDirect( SELECT Co_Id ) = 42S02:", 0), 0u) << err;
}

TEST_F(SqlAccess, SelectCountFillsItsListByMode) {
  ASSERT_TRUE(Connect());
  std::vector<std::string> list;
  int32_t rows = 7;
  std::string err;
  // Mode 1 on an empty table: no row, two empty elements.
  EXPECT_EQ(Sql_Select_Count(gDbHandles, "SELECT Co_Name FROM company_tbl;", {}, list, rows, err, 1), -1);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(list.size(), 3u);
  const std::string long32(32, 'L');
  for (const std::string name : {"Beta", "Alpha", "x"}) Exec("INSERT INTO company_tbl VALUES (DEFAULT, '" + name + "');");
  Exec("INSERT INTO company_tbl VALUES (DEFAULT, '" + long32 + "');");
  // Mode 1: from element 2 on; a 32-character name comes back cut to 31.
  ASSERT_EQ(Sql_Select_Count(gDbHandles, "SELECT Co_Name FROM company_tbl WHERE Co_Id<>3 ORDER BY Co_Id;", {}, list,
                             rows, err, 1),
            1)
      << err;
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(list[1], "");
  EXPECT_EQ(list[2], "Beta");
  EXPECT_EQ(list[3], "Alpha");
  EXPECT_EQ(list[4], std::string(31, 'L'));
  EXPECT_EQ(list.size(), 4u + 12u);  // sized by the whole table: 4 rows + 11
  // Mode 2: from element 1, a bound text.
  ASSERT_EQ(Sql_Select_Count(gDbHandles, "SELECT Co_Id FROM company_tbl WHERE Co_Name=?;", {"Alpha"}, list, rows, err, 2),
            1);
  EXPECT_EQ(list[1], "2");
  // Mode 3: the item count and a long text.
  Exec("INSERT INTO chk_list_tbl VALUES (1, 2, 3, 4, '" + std::string(4000, 'c') + "');");
  ASSERT_EQ(Sql_Select_Count(gDbHandles, "SELECT ChkLst_Items, ChkLst_txt FROM chk_list_tbl;", {}, list, rows, err, 3),
            1);
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(list[1].size(), 4000u);
}

TEST_F(SqlAccess, ExecReportsRowsAndTheInsertIdAndSendsLongStatementsWhole) {
  ASSERT_TRUE(Connect());
  int32_t rows = 0, id = 1;
  std::string err;
  ASSERT_EQ(Sql_Exec(gDbHandles, "INSERT IGNORE INTO company_tbl VALUES (DEFAULT, ?);", {"Acme"}, rows, err, id), 1);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(id, 1);
  // An INSERT IGNORE that inserts nothing: 1, no row, the server's id.
  id = 1;
  ASSERT_EQ(Sql_Exec(gDbHandles, "INSERT IGNORE INTO company_tbl VALUES (1, ?);", {"Dup"}, rows, err, id), 1) << err;
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(id, 1);
  // A statement far beyond 1,999 characters reaches the server whole.
  id = 0;
  const std::string name(27, 'n');  // and a number: each company name is stored once
  std::string many = "INSERT INTO company_tbl (Co_Name) VALUES ('" + name + "000')";
  for (int i = 1; i <= 200; ++i) many += ", ('" + name + std::to_string(1000 + i).substr(1) + "')";
  ASSERT_GT(many.size(), 6000u);
  ASSERT_EQ(Sql_Exec(gDbHandles, many + ";", {}, rows, err, id), 1) << err;
  EXPECT_EQ(rows, 201);
  EXPECT_EQ(Sql_Exec(gDbHandles, "INSERT INTO no_such VALUES (1);", {}, rows, err, id), 0);
  EXPECT_EQ(err.rfind("Sql_Error_Msg, SQLExecuteDirect() = 42S02:", 0), 0u) << err;
}

TEST_F(SqlAccess, WithoutAConnectionEveryRoutineFailsQuietly) {
  int32_t rows = 0, id = 0, v = 0;
  std::string err;
  std::vector<std::string> list;
  EXPECT_EQ(Sql_Exec(gDbHandles, "SELECT 1;", {}, rows, err, id), 0);
  EXPECT_EQ(err, "Sql_Error_Msg, Sql_Exec() - SQLAllocHandle() ");
  EXPECT_EQ(Sql_Select_Co_Id(gDbHandles, "SELECT 1;", {}, v, err), 0);
  EXPECT_EQ(Sql_Select_Count(gDbHandles, "SELECT 1;", {}, list, rows, err, 2), 0);
  EXPECT_TRUE(Msg_Recorded().empty());
  Sql_Disconnect(gDbHandles);  // nothing open: nothing to do
}

TEST(SqlQuoting, ValuesAreBraceQuotedWithTheirClosingBracesDoubled) {
  EXPECT_EQ(Sql_QuoteValue(""), "");
  EXPECT_EQ(Sql_QuoteValue("localhost"), "{localhost}");
  EXPECT_EQ(Sql_QuoteValue("a;b}c{"), "{a;b}}c{}");
  EXPECT_EQ(Sql_CodeText(2), " 2");
  EXPECT_EQ(Sql_CodeText(-1), "-1");
  EXPECT_EQ(Sql_Error_Msg(DbHandle_Stmt, nullptr), "Error Getting SQL Error Message");
}
