// The Event Log Window, driven headless: one log read from the simulated
// module, saved to a file and opened again, stored into the private MariaDB
// server and selected back shows the same rows from each source; the
// filters select their rows (names with quotes, semicolons, braces and
// backquotes go as bound parameters); a filter that matches nothing says so;
// sorting, the opening's caps and resets, dates, the source display, the
// saves' warnings, and the hand-over to the event data window.
#include <fstream>
#include <functional>
#include <utility>

#include "event_window_fixture.h"
#include "events/cut_proxy.h"
#include "events/db_fixture.h"
#include "events/db_wait_steps.h"
#include "events/event_db.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "settings/feature_flags.h"
#include "settings/telematics_settings.h"
#include "sim/sim.h"

namespace {

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::vector<uint8_t> Ev(uint8_t auth, uint8_t main, uint8_t sub, uint16_t data, uint8_t tags, int minute) {
  return Sim_EventEntry(auth, main, sub, data, tags, 77, 4321, 24, 5, 17, 14, minute);
}

std::vector<uint8_t> MaintTag(uint32_t hourMeter) {
  const uint16_t words[7] = {3, 0, 0, 0, 0, static_cast<uint16_t>(hourMeter), static_cast<uint16_t>(hourMeter >> 16)};
  return Sim_TagEntry(7, words);
}

void Header(const std::string& company, uint32_t facility, const std::string& facilityName, uint16_t group,
            const std::string& model) {
  EventLogHeader& h = gEventLogHeader;
  h = EventLogHeader{};
  h.CompanyName = company;
  h.FacilityId = facility;
  h.FacilityName = facilityName;
  h.VehicleId = 77;
  h.GroupId = group;
  h.Vin = "1FTXW43F";
  h.VehicleModel = model;
}

EvtRecord Rec(uint8_t main, uint16_t vehicle, uint32_t oper, int month, int day, int minute) {
  EvtRecord r;
  r.UserAuth = 3;
  r.MainEvent = main;
  r.SubEvent = 1;
  r.FacilityCode = 4321;
  r.OperatorId = oper;
  r.VehicleId = vehicle;
  r.Year = 24;
  r.Month = static_cast<uint8_t>(month);
  r.Day = static_cast<uint8_t>(day);
  r.Hour = 8;
  r.Minute = static_cast<uint8_t>(minute);
  return r;
}

void SetLog(std::initializer_list<EvtRecord> records) {
  gEventRecordCount = 0;
  for (EvtRecord r : records) {
    r.RecordNo = ++gEventRecordCount;
    gEventRecords[static_cast<size_t>(gEventRecordCount)] = r;
    gEventRecordTexts[static_cast<size_t>(gEventRecordCount)] = EventTagBlock{};
  }
}

bool HasBox(const std::string& text) {
  for (const auto& b : Msg_Recorded())
    if (b.text == text) return true;
  return false;
}

// The window against the private server, with the test's own database.
class EvtLogDb : public DbTest, public EvtFolderTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    UiTest_Begin();
    MakeFolders();
    Msg_ResetRecorder();
    ASSERT_TRUE(Connect());
  }
  void TearDown() override {
    UiTest_End();
    Sim_Stop();
    gPfTelem_BigQuill = 0;
    RemoveFolders();
    DbTest::TearDown();
  }
  void Run() {
    DbTest_ThenIdle([] { UiTest_Key(UiKey_Escape); });
    EvtLog_Window(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << UiTest_Failures().front();
  }
};

TEST_F(EvtLogDb, EachSourceShowsTheSameRowsForOneLog) {
  ASSERT_TRUE(Sim_Start("bigquill-events:gen2-115k"));
  Link_ResetState();
  ASSERT_EQ(Corvan_Open(gFtHandle), 1);
  // An impact, a renewal with its maintenance tag and the hour meter, and
  // two logins within one minute.
  const std::vector<uint8_t> memory = Join({Ev(3, 2, 1, 500, 0, 30), Ev(5, 3, 3, 12391, 1, 31),
                                            MaintTag(1234567), Ev(5, 3, 1, 0, 0, 32), Ev(5, 3, 1, 0, 0, 32)});
  Sim_SetEventMemory(memory);
  gEventStoredCount = static_cast<uint16_t>(memory.size() / 16);
  gPfTelem_BigQuill = 1;
  gTelemNew.AssignedVehicleID = 77;
  Header("Acme Lifts", 4321, "North Yard", 3, "Reach 3000");
  const std::string file = root_ + "/events.txt";
  EvtRows module, fromFile, fromDb;
  UiTest_Then([&] {
    UiTest_Click(IDC_BUTTON_EvtLog_GetEcmEvts);
    module = EvtTest_Rows(UiTest_ActiveDialog());
    EXPECT_EQ(UiTest_Text(IDC_EDIT_EvtLog_Count), "4");
    EXPECT_EQ(UiTest_Text(IDC_LABEL_EvtLog_Source), "Using File");
    EXPECT_FALSE(UiTest_Enabled(IDC_COMBOBOX_EvtLog_Company));
    UiTest_QueueFile(file);
    UiTest_Click(IDC_BUTTON_EvtLog_SaveFile);
    UiTest_QueueFile(file);
    UiTest_Click(IDC_BUTTON_EvtLog_OpenFile);
    fromFile = EvtTest_Rows(UiTest_ActiveDialog());
    UiTest_Click(IDC_BUTTON_EvtLog_SaveDb);
    UiTest_Click(IDC_BUTTON_EvtLog_OpenDb);
    fromDb = EvtTest_Rows(UiTest_ActiveDialog());
    EXPECT_EQ(UiTest_Text(IDC_LABEL_EvtLog_Source), "Using dB");
    EXPECT_TRUE(UiTest_Enabled(IDC_COMBOBOX_EvtLog_Company));
    EvtTest_Shot("event_log_window.png");
  });
  Run();
  ASSERT_EQ(module.size(), 4u) << BoxTexts();
  EXPECT_EQ(module[0][0], "Acme Lifts");
  EXPECT_EQ(module[0][2], "77");
  EXPECT_EQ(module[0][4], "Impact  ");
  EXPECT_EQ(module[1][6], "05-17-2024");
  EXPECT_EQ(module[1][10], "1,234.567");
  EXPECT_EQ(module[3][7], "14:32:01");  // the repeat within the minute keeps its own second
  EXPECT_EQ(fromFile, module);
  EXPECT_EQ(fromDb, module);
}

// 50 events of Acme Lifts in the window, then Open File on a file of Bravo
// Cranes whose header is whole but which is cut after its column heads: the
// file is refused, the window keeps Acme's rows, and Save to dB stores them
// under Acme's facility, never under Bravo's.
TEST_F(EvtLogDb, AFileThatLoadsNoEventLeavesTheLogAndItsHeaderTogether) {
  Header("Acme Lifts", 4321, "North Yard", 3, "Reach 3000");
  gEventRecordCount = 0;
  for (int i = 1; i <= 50; ++i) {
    EvtRecord r = Rec(7, 77, static_cast<uint32_t>(i), 5, 1 + i / 60, i % 60);
    r.RecordNo = ++gEventRecordCount;
    gEventRecords[static_cast<size_t>(i)] = r;
    gEventRecordTexts[static_cast<size_t>(i)] = EventTagBlock{};
  }
  gDbEventsFromDb = 0;
  const std::string file = root_ + "/bravo.txt";
  {
    std::ofstream f(file, std::ios::binary);
    for (const char* l : {"                              BigQuill/QuillMini Event Log", " ",
                          "                         05-17-2024, 14:30:00", " ", "     Company Name: Bravo Cranes",
                          "     Facility ID: 9999, Facility Name: Bravo Yard",
                          "     Vehicle ID: 5, Group ID: 2, Settings Version: 1.0.0.0", "     VIN: B", "     Vehicle Model: Crane",
                          "     Hr Meter: 10", " ", "     Logged Events (Saved): 120", " ", " User Code     Event No",
                          " ---------     --------"})
      f << l << "\r\n";
  }
  EvtRows before, after;
  UiTest_Then([&] {
    before = EvtTest_Rows(UiTest_ActiveDialog());
    Msg_ResetRecorder();
    UiTest_QueueFile(file);
    UiTest_Click(IDC_BUTTON_EvtLog_OpenFile);
    EXPECT_TRUE(HasBox("The Opened Log File holds no events:  " + file)) << BoxTexts();
    EXPECT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
    after = EvtTest_Rows(UiTest_ActiveDialog());
    UiTest_Click(IDC_BUTTON_EvtLog_SaveDb);
  });
  Run();
  ASSERT_EQ(before.size(), 50u);
  EXPECT_EQ(after, before);
  EXPECT_EQ(after[0][0], "Acme Lifts");
  EXPECT_EQ(gEventRecordCount, 50);
  EXPECT_EQ(gEventLogHeader.CompanyName, "Acme Lifts");
  EXPECT_EQ(gEventLogHeader.FacilityId, 4321u);
  int32_t n = 0;
  std::string err;
  ASSERT_EQ(Sql_Select_Co_Id(gDbHandles, "SELECT COUNT(*) FROM main_tbl WHERE Facility=4321;", {}, n, err), 1) << err;
  EXPECT_EQ(n, 50);
  EXPECT_EQ(Count("main_tbl"), 50);
  EXPECT_EQ(Count("facility_tbl"), 1);
}

// A server that stops answering under a store (the relay passes nothing
// more on from the insert of the events, the connection staying open): the
// window's loop goes on while the store waits, at least every 200 ms, and
// the title says how long the statement has waited of its answer wait.
// Meanwhile a second Save to dB and the other buttons do nothing, and
// Escape closes the window once the store has ended, with its one box and
// nothing of the log stored.
TEST_F(EvtLogDb, TheWindowAnswersWhileAStoreWaitsAndTheStoreEndsWithOneBox) {
  Sys_Install_Set("DbAnswerTimeout", "2");
  Header("Acme Lifts", 4321, "North Yard", 3, "Reach 3000");
  SetLog({Rec(2, 77, 42, 5, 17, 1), Rec(3, 77, 42, 5, 17, 2), Rec(7, 77, 42, 5, 18, 3)});
  gDbEventsFromDb = 0;
  Sql_Disconnect(gDbHandles);
  CutProxy proxy(srv_.port, "INSERT INTO main_tbl", CutProxy::Silent);
  const DbLoginPieces p = Pieces(proxy.port());
  std::string completed;
  ASSERT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, db_, p.user, p.password, completed), 1) << BoxTexts();
  gDbConnected = 1;
  DbWaitSteps wait;
  UiTest_Then([&] {
    Msg_ResetRecorder();
    wait.Start([] { UiTest_Click(IDC_BUTTON_EvtLog_SaveDb); });
  });
  wait.Tick([&](size_t) {
    if (!proxy.cut()) return;  // the statements before the insert
    // The test clock stands for the time waited.
    UiTest_AdvanceMs(400);
    wait.texts.push_back(UiTest_Text(IDC_LABEL_EvtLog_Title));
    if (wait.texts.size() == 1) {
      for (int id : {IDC_BUTTON_EvtLog_SaveDb, IDC_BUTTON_EvtLog_OpenDb, IDC_BUTTON_EvtLog_GetEcmEvts,
                     IDC_BUTTON_EvtLog_OpenFile, IDC_BUTTON_EvtLog_SaveFile})
        UiTest_Click(id);
      UiTest_ClickColumn(IDC_LISTVIEW_EvtLog_Events, 2);
    }
    if (wait.texts.size() == 6) {
      EvtTest_Shot("event_log_store_waiting.png");
      wait.escaped = true;
      UiTest_Key(UiKey_Escape);
    }
  });
  EvtLog_Window(0);
  UiTest_DropSteps();
  wait.ExpectAnswered("Storing ... waited 1 s of 2 s");
  ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
  EXPECT_NE(Msg_Recorded()[0].text.find("Nothing of the event log was stored."), std::string::npos) << BoxTexts();
  Sql_Disconnect(gDbHandles);
  ASSERT_TRUE(Connect());
  EXPECT_EQ(Count("main_tbl"), 0);
  EXPECT_EQ(Count("company_tbl"), 0);
}

// Each read of the window that fails gives one box that says what it left
// and why: the company list of the opening (its table gone) and Open dB
// (the tag table gone), with the statement in the same box.
TEST_F(EvtLogDb, EachReadThatFailsGivesOneBox) {
  Exec("DROP TABLE tag_data_tbl;");
  Exec("DROP TABLE company_tbl;");
  Msg_ResetRecorder();
  std::vector<MsgBoxRecord> opening;
  UiTest_Then([&] {
    opening = Msg_Recorded();
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_EvtLog_OpenDb);
    EXPECT_EQ(Ui_ListCount(UiTest_ActiveDialog(), IDC_COMBOBOX_EvtLog_Company), 1);
  });
  Run();
  ASSERT_EQ(opening.size(), 1u);
  EXPECT_EQ(opening[0].text.rfind("The company list could not be read from the database: Filter Company offers only "
                                  "\" No Selection\".\r\n",
                                  0),
            0u)
      << opening[0].text;
  EXPECT_NE(opening[0].text.find("company_tbl"), std::string::npos) << opening[0].text;
  EXPECT_EQ(opening[0].title, "SQL/ODBC Error");
  ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
  const std::string& text = Msg_Recorded()[0].text;
  EXPECT_EQ(text.rfind("The events could not be read from the database: the list stays as it was.\r\n", 0), 0u)
      << text;
  EXPECT_NE(text.find("tag_data_tbl"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nsSQL = SELECT * FROM (SELECT * FROM main_tbl"), std::string::npos) << text;
}

// The reads that open a window wait the way a store does, against a server
// that stops answering under them (the relay passes nothing more on): the
// company list as the event log window opens, and the VIN and the check
// list as the event data window opens on an event of the database. The
// window's loop turns at least every 200 ms meanwhile (the window is still
// being opened: its title is not looked at here); the company list that
// could not be read says so in its one box.
TEST_F(EvtLogDb, TheReadsThatOpenAWindowKeepItAnswering) {
  Sys_Install_Set("DbAnswerTimeout", "1");
  const struct {
    const char* at;  // where the server goes silent
    bool logWindow;  // else the data window
  } cases[] = {{"SELECT COUNT(*) FROM company_tbl", true},
               {"SELECT VIN FROM vin_tbl", false},
               {"SELECT ChkLst_Items", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    Sql_Disconnect(gDbHandles);
    CutProxy proxy(srv_.port, c.at, CutProxy::Silent);
    const DbLoginPieces p = Pieces(proxy.port());
    std::string completed;
    ASSERT_EQ(Sql_Connect(gDbHandles, p.driver, p.server, db_, p.user, p.password, completed), 1) << BoxTexts();
    gDbConnected = 1;
    gDbEventsFromDb = 1;
    gSelectedEvent = Rec(7, 77, 42, 5, 17, 1);
    gSelectedEvent.CompanyId = 1;
    VinCache = VinCacheRec{};
    gChkListCacheCoId = 0;
    gEventChecklist = {};
    Msg_ResetRecorder();
    std::vector<int64_t> ticks;
    std::function<void()> watch = [&] {
      if (proxy.cut() && Sql_Waiting()) {
        ticks.push_back(DbWaitSteps::Now());
      } else if (proxy.cut()) {
        UiTest_Key(UiKey_Escape);
        return;
      }
      UiTest_Then(watch);
    };
    UiTest_Then(watch);
    if (c.logWindow) EvtLog_Window(0);
    else EvtData_Window(0);
    UiTest_DropSteps();
    EXPECT_TRUE(UiTest_Failures().empty()) << UiTest_Failures().front();
    EXPECT_GE(ticks.size(), 4u);
    int64_t gap = 0;
    for (size_t k = 1; k < ticks.size(); ++k) gap = std::max(gap, ticks[k] - ticks[k - 1]);
    EXPECT_LE(gap, 200);
    if (c.logWindow) {
      ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
      EXPECT_NE(Msg_Recorded()[0].text.find("The database server did not answer within 1 second"), std::string::npos)
          << BoxTexts();
    }
    Sql_Disconnect(gDbHandles);
  }
  gDbEventsFromDb = 0;
}

// A login closed while it waits (Escape), opened by the event log window:
// it stays on the screen until the connect has ended, and its title goes on
// counting the seconds waited of the connect wait until the box, while the
// window under it goes on answering.
TEST_F(EvtLogDb, ALoginClosedWhileItWaitsGoesOnCountingUntilItsBox) {
  Sql_Disconnect(gDbHandles);
  gDbConnected = 0;
  Sys_Install_Set("DbConnectTimeout", "1");
  CutProxy proxy(0, "", CutProxy::Silent);
  Sys_Install_Set("DbDefaultServer", srv_.server);
  Sys_Install_Set("DbDefaultPort", std::to_string(proxy.port()));
  Sys_Install_Set("DbDefaultUserId", srv_.user);
  DbWaitSteps wait;
  UiHandle login = 0;
  std::vector<std::string> afterClose;
  UiTest_Then([&] {
    login = UiTest_ActiveDialog();
    wait.Start([] { UiTest_Click(IDC_BUTTON_DbLogin_Connect); });
  });
  wait.Tick([&](size_t k) {
    UiTest_AdvanceMs(400);  // the test clock stands for the time waited
    if (wait.escaped) afterClose.push_back(Ui_GetText(login, IDC_LABEL_DbLogin_Title));
    if (k == 1) {
      wait.escaped = true;
      UiTest_Key(UiKey_Escape);
    }
  });
  Run();
  UiTest_DropSteps();
  EXPECT_TRUE(wait.ended);
  EXPECT_LE(wait.LongestGap(), 200);
  // Closed before a second of the test clock had passed; counted on after it.
  EXPECT_NE(std::find(afterClose.begin(), afterClose.end(), "Connecting to dB ... waited 1 s of 1 s"), afterClose.end())
      << ::testing::PrintToString(afterClose);
  ASSERT_EQ(Msg_Recorded().size(), 1u) << BoxTexts();
  EXPECT_EQ(Msg_Recorded()[0].text.rfind("The database server did not answer within 1 second", 0), 0u) << BoxTexts();
  EXPECT_EQ(gDbConnected, 0);
}

TEST_F(EvtLogDb, FiltersSelectTheirRows) {
  const std::string hostile = "O'Brien \"Lifts\"; `x` {y}";
  Header(hostile, 4321, "Yard; {1}", 3, "Reach`3000'");
  SetLog({Rec(2, 1234, 70000, 5, 17, 1), Rec(3, 77, 42, 1, 10, 2), Rec(7, 1234, 42, 6, 1, 3)});
  ASSERT_EQ(Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts), 1) << BoxTexts();
  Header("Beta Co", 9, "South", 4, "Pallet");
  SetLog({Rec(2, 5, 9, 5, 17, 4)});
  ASSERT_EQ(Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts), 1) << BoxTexts();
  gEventRecordCount = 0;
  Msg_ResetRecorder();

  const auto openDb = [] {
    UiTest_Click(IDC_BUTTON_EvtLog_OpenDb);
    return Ui_LvRowCount(UiTest_ActiveDialog(), IDC_LISTVIEW_EvtLog_Events);
  };
  UiTest_Then([&] {
    EXPECT_EQ(openDb(), 4);
    EXPECT_EQ(UiTest_Text(IDC_EDIT_EvtLog_Count), "4");
    EvtTest_Choose(IDC_COMBOBOX_EvtLog_Company, hostile);
    EvtTest_Choose(IDC_COMBOBOX_EvtLog_Facility, "Yard; {1}");
    EvtTest_Choose(IDC_COMBOBOX_EvtLog_VehModel, "Reach`3000'");
    EXPECT_NE(EvtLog_Query().find(" AND Facility=4321 AND Grp_Id=3"), std::string::npos) << EvtLog_Query();
    EXPECT_EQ(openDb(), 3);
    EXPECT_EQ(Ui_LvCell(UiTest_ActiveDialog(), IDC_LISTVIEW_EvtLog_Events, 0, 1), hostile);
    EXPECT_EQ(Ui_LvCell(UiTest_ActiveDialog(), IDC_LISTVIEW_EvtLog_Events, 0, 4), "Reach`3000'");
    EvtTest_Choose(IDC_COMBOBOX_EvtLog_Event, "Impact  ");
    EXPECT_EQ(openDb(), 1);
    EvtTest_Choose(IDC_COMBOBOX_EvtLog_Event, " No Selection");
    EvtTest_Choose(IDC_COMBOBOX_EvtLog_Exclude, "Impact  ");
    EXPECT_EQ(openDb(), 2);
    EvtTest_Choose(IDC_COMBOBOX_EvtLog_Exclude, " No Selection");
    UiTest_Type(IDC_EDIT_EvtLog_VehicleId, "1,234");
    UiTest_Click(IDC_CHECKBOX_EvtLog_VehFilter);
    EXPECT_NE(EvtLog_Query().find(" AND Veh_ID=1234"), std::string::npos);
    EXPECT_EQ(openDb(), 2);
    UiTest_Type(IDC_EDIT_EvtLog_OperatorId, "42");
    UiTest_Click(IDC_CHECKBOX_EvtLog_OperFilter);
    EXPECT_EQ(openDb(), 1);
    EXPECT_EQ(Ui_LvCell(UiTest_ActiveDialog(), IDC_LISTVIEW_EvtLog_Events, 0, 7), "06-01-2024");
    // An end before the start becomes the start; the range still holds the row.
    UiTest_Type(IDC_EDIT_EvtLog_StartDate, "06-01-2024");
    UiTest_Type(IDC_EDIT_EvtLog_EndDate, "05-01-2024");
    EXPECT_EQ(UiTest_Text(IDC_EDIT_EvtLog_EndDate), "06-01-2024");
    EXPECT_EQ(openDb(), 1);
    UiTest_Type(IDC_EDIT_EvtLog_StartDate, "07-01-2024");
    UiTest_Type(IDC_EDIT_EvtLog_EndDate, "12-31-2100");
    EXPECT_EQ(openDb(), 0);
    EXPECT_TRUE(HasBox("No events match the filters."));
    EXPECT_EQ(UiTest_Text(IDC_EDIT_EvtLog_Count), "0");
    EXPECT_EQ(UiTest_Text(IDC_LABEL_EvtLog_Source), "Using dB");
    UiTest_Click(IDC_BUTTON_EvtLog_SaveFile);
    UiTest_Click(IDC_BUTTON_EvtLog_SaveDb);
    EXPECT_TRUE(HasBox("Cannot Save DataBase to text File"));
    EXPECT_TRUE(HasBox("Open File to Save to dB with 'Open File' Button, before selecting 'Save to dB'"));
    // Choosing no company empties the company, facility and group conditions.
    EvtTest_Choose(IDC_COMBOBOX_EvtLog_Company, " No Selection");
    EXPECT_EQ(gEventFilterConds[kCondCompany] + gEventFilterConds[kCondFacility] + gEventFilterConds[kCondGroup], "");
    UiTest_Click(IDC_CHECKBOX_EvtLog_VehFilter);
    UiTest_Click(IDC_CHECKBOX_EvtLog_OperFilter);
    UiTest_Type(IDC_EDIT_EvtLog_StartDate, "01-01-2018");
    EXPECT_EQ(openDb(), 4);
  });
  Run();
  EXPECT_EQ(Count("main_tbl"), 4);
}

// The window with the log in memory only (no database connection: the
// login is left with Escape).
class EvtLogLocal : public ::testing::Test, public EvtFolderTest {
 protected:
  void SetUp() override {
    UiTest_Begin();
    MakeFolders();
    Msg_ResetRecorder();
    gDbConnected = 0;
    gPfTelem_BigQuill = 0;
    Header("Acme Lifts", 4321, "North Yard", 3, "Reach 3000");
  }
  void TearDown() override {
    UiTest_End();
    RemoveFolders();
  }
  void Run(const std::function<void()>& steps) {
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });  // the login
    UiTest_Then(steps);
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    EvtLog_Window(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << UiTest_Failures().front();
  }
};

TEST_F(EvtLogLocal, OpeningShowsAtMost1024RowsAndEmptiesTheFilters) {
  gEventRecordCount = 3000;
  for (int i = 1; i <= 3000; ++i) gEventRecords[static_cast<size_t>(i)] = Rec(1, static_cast<uint16_t>(i), 1, 5, 1, 1);
  gEventRecords[2].UserAuth = 0;
  gEventFilterConds[kCondVehicle] = " AND Veh_ID=9";
  Run([] {
    const UiHandle dlg = UiTest_ActiveDialog();
    EXPECT_EQ(Ui_LvRowCount(dlg, IDC_LISTVIEW_EvtLog_Events), 1024);
    EXPECT_EQ(Ui_LvCell(dlg, IDC_LISTVIEW_EvtLog_Events, 1, 3), "");  // user authority 0
    EXPECT_EQ(Ui_LvCell(dlg, IDC_LISTVIEW_EvtLog_Events, 0, 3), " 1");
    EXPECT_EQ(UiTest_Text(IDC_LABEL_EvtLog_Source), "Using File");
    EXPECT_EQ(UiTest_Text(IDC_EDIT_EvtLog_Count), "");
    EXPECT_EQ(UiTest_Text(IDC_EDIT_EvtLog_StartDate), "01-01-2018");
    EXPECT_EQ(Ui_ListText(dlg, IDC_COMBOBOX_EvtLog_Event, Ui_ListSelected(dlg, IDC_COMBOBOX_EvtLog_Event)),
              " No Selection");
    EXPECT_EQ(Ui_ListCount(dlg, IDC_COMBOBOX_EvtLog_Event), 24);
    EXPECT_EQ(Ui_ListCount(dlg, IDC_COMBOBOX_EvtLog_DateRange), 9);
    EXPECT_EQ(EvtLog_Query().find("Veh_ID"), std::string::npos);
  });
  EXPECT_EQ(gEventRecordCount, 1024);
}

TEST_F(EvtLogLocal, DatesTypedAreMadeValid) {
  Run([] {
    const std::pair<const char*, const char*> cases[] = {{"1/5/23", "01-05-2018"}, {"2-30-2024", "02-29-2024"}};
    for (const auto& [typed, shown] : cases) {
      UiTest_Type(IDC_EDIT_EvtLog_StartDate, typed);
      EXPECT_EQ(UiTest_Text(IDC_EDIT_EvtLog_StartDate), shown) << typed;
    }
    EvtTest_Choose(IDC_COMBOBOX_EvtLog_DateRange, " No Selection");
    EXPECT_EQ(UiTest_Text(IDC_EDIT_EvtLog_StartDate), "01-01-2018");
    EXPECT_EQ(UiTest_Text(IDC_EDIT_EvtLog_EndDate), "12-31-2100");
    UiTest_Type(IDC_EDIT_EvtLog_VehicleId, "70000");
    UiTest_Click(IDC_CHECKBOX_EvtLog_VehFilter);
    EXPECT_EQ(gEventFilter.VehicleId, 4464);
  });
}

// An ID typed after its filter was set counts from the check box's next
// notification: a click, or the focus moving onto the box and away.
TEST_F(EvtLogLocal, AnIdTypedSinceCountsWhenTheFocusPassesItsCheckBox) {
  Run([] {
    const struct {
      int check, edit;
      const char* cond;
    } filters[] = {{IDC_CHECKBOX_EvtLog_VehFilter, IDC_EDIT_EvtLog_VehicleId, " AND Veh_ID="},
                   {IDC_CHECKBOX_EvtLog_OperFilter, IDC_EDIT_EvtLog_OperatorId, " AND Oper_ID="}};
    for (const auto& f : filters) {
      SCOPED_TRACE(f.cond);
      const auto has = [&](const char* id) {
        return EvtLog_Query().find(f.cond + std::string(id)) != std::string::npos;
      };
      UiTest_Type(f.edit, "1,234");
      UiTest_Click(f.check);
      EXPECT_TRUE(has("1234 "));
      UiTest_Type(f.edit, "999");
      EXPECT_TRUE(has("1234 "));  // not yet
      UiTest_Focus(f.check);
      EXPECT_TRUE(has("999 ")) << EvtLog_Query();
      UiTest_Tab();
      EXPECT_TRUE(has("999 ")) << EvtLog_Query();
      UiTest_Click(f.check);  // off
      EXPECT_FALSE(has(""));
    }
  });
}

TEST_F(EvtLogLocal, ColumnClicksSortAscending) {
  SetLog({Rec(7, 30, 3, 5, 1, 1), Rec(2, 10, 1, 5, 3, 1), Rec(3, 20, 2, 5, 2, 1)});
  Run([] {
    const UiHandle dlg = UiTest_ActiveDialog();
    const auto column = [dlg](int c) {
      std::vector<std::string> v;
      for (int r = 0; r < 3; ++r) v.push_back(Ui_LvCell(dlg, IDC_LISTVIEW_EvtLog_Events, r, c - 1));
      return v;
    };
    UiTest_ClickColumn(IDC_LISTVIEW_EvtLog_Events, 3);  // "Vehicle ID"
    EXPECT_EQ(column(4), (std::vector<std::string>{"10", "20", "30"}));
    UiTest_ClickColumn(IDC_LISTVIEW_EvtLog_Events, 3);
    EXPECT_EQ(column(4), (std::vector<std::string>{"10", "20", "30"}));
    UiTest_ClickColumn(IDC_LISTVIEW_EvtLog_Events, 7);  // "Date"
    EXPECT_EQ(column(8), (std::vector<std::string>{"05-01-2024", "05-02-2024", "05-03-2024"}));
    UiTest_ClickColumn(IDC_LISTVIEW_EvtLog_Events, 0);  // sorts nothing
    EXPECT_EQ(column(8), (std::vector<std::string>{"05-01-2024", "05-02-2024", "05-03-2024"}));
  });
  // The records moved; each still finds its tag data through its RecordNo.
  EXPECT_EQ(gEventRecords[1].RecordNo, 1);
  EXPECT_EQ(gEventRecords[2].RecordNo, 3);
}

TEST_F(EvtLogLocal, CommandsWithoutTheirSource) {
  SetLog({Rec(7, 30, 3, 5, 1, 1)});
  gEventStoredCount = 5;
  Run([] {
    UiTest_Click(IDC_BUTTON_EvtLog_GetEcmEvts);  // no BigQuill event log
    EXPECT_EQ(Ui_LvRowCount(UiTest_ActiveDialog(), IDC_LISTVIEW_EvtLog_Events), 1);
    UiTest_QueueFileCancel();
    UiTest_Click(IDC_BUTTON_EvtLog_OpenFile);
    EXPECT_EQ(Ui_LvRowCount(UiTest_ActiveDialog(), IDC_LISTVIEW_EvtLog_Events), 1);
    EXPECT_EQ(UiTest_Text(IDC_EDIT_EvtLog_Count), "0");
    UiTest_Click(IDC_BUTTON_EvtLog_OpenDb);  // no connection: the source display only
    EXPECT_EQ(UiTest_Text(IDC_LABEL_EvtLog_Source), "Using File");
    EXPECT_FALSE(UiTest_Enabled(IDC_EDIT_EvtLog_StartDate));
    EXPECT_TRUE(UiTest_Enabled(IDC_EDIT_EvtLog_VehicleId));
  });
  EXPECT_TRUE(HasBox("Event Log is only available in BigQuill and QuillMini ECMs "));
  EXPECT_EQ(gEventRecordCount, 1);
  EXPECT_EQ(gDbEventsFromDb, 0);
}

TEST_F(EvtLogLocal, ViewDataHandsTheChosenRowOver) {
  SetLog({Rec(7, 30, 3, 5, 1, 1), Rec(2, 10, 1, 5, 3, 1)});
  UiTest_Then([] { UiTest_Key(UiKey_Escape); });  // the login
  UiTest_Then([] {
    UiTest_ClickRow(IDC_LISTVIEW_EvtLog_Events, 1, 2);
    UiTest_Click(IDC_BUTTON_EvtLog_ViewData);
  });
  UiTest_Then([] {  // inside the data window
    EXPECT_EQ(UiTest_Caption(), "Event Data Window  -  Acme Lifts, North Yard  -  Reach 3000");
    EXPECT_EQ(UiTest_Text(IDC_EDIT_EvtData_MainEvent), "Impact  ");
    UiTest_Key(UiKey_Escape);
  });
  UiTest_Then([] { UiTest_Key(UiKey_Escape); });
  EvtLog_Window(0);
  EXPECT_TRUE(UiTest_Failures().empty()) << UiTest_Failures().front();
  EXPECT_EQ(gEventSelectedRow, 2);
  EXPECT_EQ(gSelectedEvent.VehicleId, 10);
  EXPECT_EQ(gEventLogHeader.SelVehicleModel, "Reach 3000");
}

}  // namespace
