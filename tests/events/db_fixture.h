// A fixture for tests against the private MariaDB server that scripts/test
// starts (scripts/dbserver): its address comes from the environment, each
// test gets a database of its own (created by the login road, dropped at the
// end), the data folder and the installation settings live in a temporary
// folder. Without the server's environment a test fails and says so.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "events/db_login.h"
#include "events/event_db.h"
#include "events/sql_access.h"
#include "platform/sys/folders.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"

struct DbServer {
  std::string driver, server, user, password;
  int port = 0;
  int smallPacketPort = 0;  // a second server whose max_allowed_packet is 512 KiB
  bool ok = false;
};

// The server scripts/test started, from CORVAN_TEST_DB_*.
inline DbServer DbTest_Server() {
  DbServer s;
  const auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  s.driver = env("CORVAN_TEST_DB_DRIVER");
  s.server = env("CORVAN_TEST_DB_SERVER");
  s.user = env("CORVAN_TEST_DB_USER");
  s.password = env("CORVAN_TEST_DB_PASSWORD");
  s.port = std::atoi(env("CORVAN_TEST_DB_PORT").c_str());
  s.smallPacketPort = std::atoi(env("CORVAN_TEST_DB_SMALL_PACKET_PORT").c_str());
  s.ok = !s.driver.empty() && !s.server.empty() && !s.user.empty() && s.port > 0;
  return s;
}

constexpr const char* kDbTestNoServer =
    "no private database server: the database tests need the CORVAN_TEST_DB_* environment that "
    "scripts/test sets after it starts one (scripts/dbserver run ctest ... starts one by hand)";

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    srv_ = DbTest_Server();
    ASSERT_TRUE(srv_.ok) << kDbTestNoServer;
    char tmpl[] = "/tmp/corvan_dbtest_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::filesystem::create_directories(dir_ + "/docs/Corvan_6xx");
    Sys_Folders_SetRoots(dir_ + "/docs", dir_ + "/share");
    Sys_Install_SetPath(dir_ + "/installation.conf");
    Msg_ResetRecorder();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    db_ = "corvan_t_" + std::to_string(getpid()) + "_";
    for (char c : std::string(info->name()))
      if (db_.size() < 60) db_ += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    gDbHandles = DbHandles{};
    gDbConnected = 0;
  }

  void TearDown() override {
    if (gDbHandles.hDbc) Sql_Disconnect(gDbHandles);
    for (int port : {srv_.port, dropAlsoOn_}) {
      if (!srv_.ok || port == 0 || !Connect("mysql", false, port)) continue;
      int32_t rows = 0, id = 0;
      std::string err;
      Sql_Exec(gDbHandles, "DROP DATABASE IF EXISTS `" + db_ + "`;", {}, rows, err, id);
      Sql_Disconnect(gDbHandles);
    }
    gDbHandles = DbHandles{};
    gDbConnected = 0;
    Sys_Install_SetPath("");
    Sys_Folders_SetRoots("", "");
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // The pieces of the login for the test server (a port of 0: the server's).
  DbLoginPieces Pieces(int port = 0, const std::string& user = "", const std::string& password = "") const {
    return Db_Login_Pieces(srv_.driver, srv_.server, port ? port : srv_.port, user.empty() ? srv_.user : user,
                           user.empty() ? srv_.password : password);
  }

  // Connects to the test's own database (or to "name" when given), the way
  // the login does, on the main server (or the one at port). expectOk: the
  // connect must succeed.
  bool Connect(const std::string& name = "", bool expectOk = true, int port = 0) {
    const DbLoginPieces p = Pieces(port);
    std::string completed;
    const int32_t r =
        Sql_Connect(gDbHandles, p.driver, p.server, name.empty() ? db_ : name, p.user, p.password, completed);
    if (expectOk) {
      EXPECT_EQ(r, 1) << BoxTexts();
    }
    gDbConnected = r;
    return r == 1;
  }

  // A second connection to the test's database, as another program's.
  bool ConnectOther(DbHandles& other) {
    const DbLoginPieces p = Pieces();
    std::string completed;
    const bool ok = Sql_Connect(other, p.driver, p.server, db_, p.user, p.password, completed) == 1;
    EXPECT_TRUE(ok) << BoxTexts();
    return ok;
  }

  // A statement the test runs itself (never fails silently).
  void Exec(const std::string& sql) {
    int32_t rows = 0, id = 0;
    std::string err;
    EXPECT_EQ(Sql_Exec(gDbHandles, sql, {}, rows, err, id), 1) << sql << ": " << err;
  }

  int64_t Count(const std::string& table) {
    int32_t n = 0;
    std::string err;
    const int32_t r = Sql_Select_Co_Id(gDbHandles, "SELECT COUNT(*) FROM " + table + ";", {}, n, err);
    EXPECT_NE(r, 0) << err;
    return r == 1 ? n : 0;
  }

  static std::string BoxTexts() {
    std::string t;
    for (const auto& b : Msg_Recorded()) t += "[" + b.title + "] " + b.text + "\n";
    return t;
  }

  DbServer srv_;
  std::string dir_, db_;
  int dropAlsoOn_ = 0;  // the port of a second server that holds the test's database too
};
