// The "Corvan dB Login" dialog, driven headless: the defaults from the
// installation settings, values taken without their blanks, the pieces of
// the connection string, a failed and a successful connect (the password
// never shown), Escape and Exit.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "events/cut_proxy.h"
#include "events/db_fixture.h"
#include "events/db_wait_steps.h"
#include "platform/ui/ui_test_harness.h"

namespace {

void Shot(const char* name) {
  if (const char* dir = std::getenv("CORVAN_SHOTS"); dir && *dir) {
    EXPECT_TRUE(UiTest_Screenshot(0, std::string(dir) + "/" + name));
  }
}

std::string FileText(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class DbLoginScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/corvan_login_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Sys_Install_SetPath(dir_ + "/installation.conf");
    UiTest_Begin();
    Msg_ResetRecorder();
  }
  void TearDown() override {
    UiTest_End();
    Sys_Install_SetPath("");
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

class DbLoginConnect : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    Sys_Install_Set("DbDefaultServer", srv_.server);
    Sys_Install_Set("DbDefaultPort", std::to_string(srv_.port));
    Sys_Install_Set("DbDefaultUserId", srv_.user);
    Sys_Install_Set("DbDefaultPassword", srv_.password);
    UiTest_Begin();
    Msg_ResetRecorder();
  }
  void TearDown() override {
    UiTest_End();
    DbTest::TearDown();
  }
};

}  // namespace

TEST_F(DbLoginScreen, OpeningShowsTheDefaultsAndEscapeCloses) {
  UiTest_Then([] {
    EXPECT_EQ(UiTest_Caption(), "Corvan dB Login");
    const UiHandle dlg = UiTest_ActiveDialog();
    EXPECT_EQ(Ui_ListCount(dlg, IDC_COMBOBOX_DbLogin_Driver), 1);
    EXPECT_EQ(Ui_ListSelected(dlg, IDC_COMBOBOX_DbLogin_Driver), 0);
    EXPECT_EQ(Ui_ListText(dlg, IDC_COMBOBOX_DbLogin_Driver, 0), "MariaDB ODBC 3.1 Driver");
    EXPECT_EQ(UiTest_Text(IDC_EDIT_DbLogin_Server), "localhost");
    EXPECT_EQ(UiTest_Text(IDC_EDIT_DbLogin_Database), "corvan_db");
    EXPECT_EQ(UiTest_Text(IDC_EDIT_DbLogin_User), "root");
    EXPECT_EQ(UiTest_Text(IDC_EDIT_DbLogin_Password), "");  // no password without the installation's
    EXPECT_EQ(UiTest_Text(IDC_LABEL_DbLogin_Title), "Corvan dB Login");
    EXPECT_EQ(UiTest_Text(IDC_BUTTON_DbLogin_Connect), "Connect to dB");
    Shot("db_login.png");
    UiTest_Key(UiKey_Escape);
  });
  EXPECT_EQ(Db_Login_Screen(0), 0);
  EXPECT_TRUE(UiTest_Failures().empty()) << UiTest_Failures()[0];
  EXPECT_EQ(gDbDriver, "MariaDB ODBC 3.1 Driver");
  EXPECT_EQ(gDbName, "corvan_db");
  // The defaults live in the installation settings, listed there for the
  // administrator; the program holds no password, so none is written there.
  const std::string conf = FileText(dir_ + "/installation.conf");
  EXPECT_EQ(conf.find("DbDefaultPassword"), std::string::npos) << conf;
  EXPECT_NE(conf.find("DbDefaultServer"), std::string::npos);
  EXPECT_NE(conf.find("DbDefaultUserId"), std::string::npos);
}

// The password the installation's settings ship is offered (masked); an
// installation file that holds only a comment offers none and gets none
// written into it.
TEST_F(DbLoginScreen, ThePasswordOfferedIsTheInstallationsAndNoneIsBuiltIn) {
  const struct {
    const char* file;
    const char* shown;
  } cases[] = {
      {"# the installation's settings\n", ""},
      {"# the installation's settings\nDbDefaultPassword=quarfel\n", "quarfel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    {
      std::ofstream f(dir_ + "/installation.conf", std::ios::trunc);
      f << c.file;
    }
    Sys_Install_Reload();
    const std::string shown = c.shown;
    UiTest_Then([shown] {
      EXPECT_EQ(UiTest_Text(IDC_EDIT_DbLogin_Password), shown);
      UiTest_Click(IDC_BUTTON_DbLogin_Exit);
    });
    Db_Login_Screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << UiTest_Failures()[0];
    EXPECT_EQ(gDbPassword, shown);
    const std::string conf = FileText(dir_ + "/installation.conf");
    EXPECT_EQ(conf.find("DbDefaultPassword") != std::string::npos, !shown.empty()) << conf;
    EXPECT_EQ(conf.find("quarfel") != std::string::npos, !shown.empty()) << conf;
  }
}

TEST_F(DbLoginScreen, TypedValuesAreTakenWithoutBlanksAndEachOpeningStartsFromTheDefaults) {
  UiTest_Then([] {
    UiTest_Type(IDC_EDIT_DbLogin_Server, "  db.example  ");
    UiTest_Type(IDC_EDIT_DbLogin_User, " tech ");
    UiTest_Type(IDC_EDIT_DbLogin_Password, " ");
    UiTest_Click(IDC_BUTTON_DbLogin_Exit);
  });
  Db_Login_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(gDbServer, "db.example");
  EXPECT_EQ(gDbUserId, "tech");
  EXPECT_EQ(gDbPassword, "");
  EXPECT_EQ(gDbConnected, 0);
  UiTest_Then([] {
    EXPECT_EQ(UiTest_Text(IDC_EDIT_DbLogin_Server), "localhost");
    UiTest_CloseBox();
  });
  Db_Login_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty());
}

TEST(DbLoginPieces, EveryValueIsBraceQuotedAndEmptyValuesStayEmpty) {
  struct Case {
    std::string driver, server, user, password;
    int port;
    DbLoginPieces want;
  };
  const Case cases[] = {
      {"MariaDB ODBC 3.1 Driver", "localhost", "root", "quarfel", 0,
       {"DRIVER={MariaDB ODBC 3.1 Driver};", "SERVER={localhost};", "UID={root};", "PWD={quarfel};"}},
      {"", "", "", "", 0, {"DRIVER={};", "SERVER=;", "UID=;", "PWD=;"}},
      {"D}", "h;PORT=1", "a;DATABASE=x", "p}w;d", 3307,
       {"DRIVER={D}}};", "SERVER={h;PORT=1};PORT=3307;", "UID={a;DATABASE=x};", "PWD={p}}w;d};"}},
      {"D", "h", "u", "p", 70000, {"DRIVER={D};", "SERVER={h};", "UID={u};", "PWD={p};"}},  // no such port
  };
  for (const auto& c : cases) {
    const DbLoginPieces p = Db_Login_Pieces(c.driver, c.server, c.port, c.user, c.password);
    EXPECT_EQ(p.driver, c.want.driver);
    EXPECT_EQ(p.server, c.want.server);
    EXPECT_EQ(p.user, c.want.user);
    EXPECT_EQ(p.password, c.want.password);
  }
}

TEST(DbLoginPieces, ThePasswordIsLeftOutOfTheConnectionStringShown) {
  const std::pair<const char*, const char*> cases[] = {
      {"DRIVER={D};SERVER={h};UID={u};PWD={p;w}}d};DATABASE={x};", "DRIVER={D};SERVER={h};UID={u};PWD=;DATABASE={x};"},
      {"UID=u;PWD=secret;", "UID=u;PWD=;"},
      {"uid=u;pwd=secret", "uid=u;pwd="},
      {"UID=u;Password={a}}b};X=1;", "UID=u;Password=;X=1;"},
      {"", ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(Db_HidePassword(in), want) << in;
}

TEST_F(DbLoginConnect, AFailedConnectStaysOpenAndTheNextOneConnects) {
  UiTest_Then([this] {
    UiTest_Type(IDC_EDIT_DbLogin_Database, " " + db_ + " ");
    UiTest_Type(IDC_EDIT_DbLogin_Password, "wrong");
    // The click returns once the connect has ended: its outcome is seen in
    // the same step (a step queued after it would run while it waits).
    UiTest_Click(IDC_BUTTON_DbLogin_Connect);
    EXPECT_EQ(gDbConnected, 0);
    ASSERT_EQ(Msg_Recorded().size(), 1u);
    EXPECT_EQ(Msg_Recorded()[0].text.rfind("Sql_Error_Msg, SqlDriverConnect(Default_dB) = ", 0), 0u);
    Msg_ResetRecorder();
    UiTest_Type(IDC_EDIT_DbLogin_Password, srv_.password);
    UiTest_Click(IDC_BUTTON_DbLogin_Connect);
    EXPECT_EQ(gDbConnected, 1);
    ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
    const MsgBoxRecord& b = Msg_Recorded()[0];
    EXPECT_EQ(b.title, "dB Connect");
    EXPECT_EQ(b.flags, unsigned(MsgBox_IconInformation));
    EXPECT_EQ(b.text.rfind("Successful Connection to dB!!, Conn_Str: ", 0), 0u) << b.text;
    EXPECT_NE(b.text.find("PWD=;"), std::string::npos) << b.text;
    EXPECT_EQ(b.text.find(srv_.password), std::string::npos);
    EXPECT_NE(b.text.find("DATABASE={" + db_ + "}"), std::string::npos) << b.text;
    Shot("db_login_connected.png");
    UiTest_Click(IDC_BUTTON_DbLogin_Exit);
  });
  Db_Login_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty()) << UiTest_Failures()[0];
  EXPECT_EQ(gDbName, db_);
  // The connection outlives the dialog.
  EXPECT_EQ(gDbConnected, 1);
  EXPECT_EQ(Count("main_tbl"), 0);
}

// A server that takes the connection and never greets: the dialog's loop
// goes on while the connect waits, at least every 200 ms, and the title
// says how long it has waited of the connect wait. Meanwhile a second
// Connect and typed values do nothing, and Escape closes the dialog once
// the login has ended, with its one box and no connection.
TEST_F(DbLoginConnect, TheDialogAnswersWhileTheLoginWaitsAndTheLoginEndsWithOneBox) {
  Sys_Install_Set("DbConnectTimeout", "2");
  CutProxy proxy(0, "", CutProxy::Silent);
  Sys_Install_Set("DbDefaultPort", std::to_string(proxy.port()));
  DbWaitSteps wait;
  UiTest_Then([&] {
    UiTest_Type(IDC_EDIT_DbLogin_Database, db_);
    wait.Start([] { UiTest_Click(IDC_BUTTON_DbLogin_Connect); });
  });
  wait.Tick([&](size_t k) {
    // The test clock stands for the time waited.
    UiTest_AdvanceMs(400);
    wait.texts.push_back(UiTest_Text(IDC_LABEL_DbLogin_Title));
    if (k == 1) {
      UiTest_Type(IDC_EDIT_DbLogin_Database, "other_db");
      UiTest_Click(IDC_BUTTON_DbLogin_Connect);
    }
    if (!wait.escaped && DbWaitSteps::Now() - wait.started >= 600) {
      Shot("db_login_waiting.png");
      wait.escaped = true;
      UiTest_Key(UiKey_Escape);
    }
  });
  EXPECT_EQ(Db_Login_Screen(0), 0);
  UiTest_DropSteps();
  wait.ExpectAnswered("Connecting to dB ... waited 1 s of 2 s");
  ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
  EXPECT_EQ(Msg_Recorded()[0].text.rfind("The database server did not answer within 2 seconds", 0), 0u) << BoxTexts();
  EXPECT_EQ(gDbConnected, 0);
  EXPECT_EQ(gDbHandles.hDbc, nullptr);
}
