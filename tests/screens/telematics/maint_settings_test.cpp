// The maintenance dialog: clips and masks of the typed values, dates and
// times normalised, boxes greyed by their switches, the reference point
// from the test clock and the simulated module's hour meter (and what a
// silent, a cut or a short reply leaves), the resets with and without the
// alert, and the event log window it opens. Then what the report
// scheduler and the maintenance dialog edit reaches the module: PROGRAM and
// a second READ give it back in Current.
#include "app/main_commands.h"
#include "app/startup.h"
#include "commands/module_roads.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "screens/events/event_log_window.h"
#include "screens/telematics/maint_settings.h"
#include "screens/telematics/report_events.h"
#include "screens/telematics/report_scheduler.h"
#include "telem_fixture.h"

namespace {

using T = TelematicsSettings;

// Runs the maintenance dialog from queued steps and checks the New record it edits, with Current
// as the side that must not change. Run adds a closing Escape and then opens the dialog; when a
// step opens another window, the next steps act on that one. Tests that need a module call Start
// first, which also clears the recorded boxes and requests. The period tables share one index: 0
// is monthly, 1 quarterly, 3 annually, 4 biennially and 6 the second custom period.
const MaintPeriodIds& NewRow(int k) { return kMaintNewIds[k]; }

class MaintSettings : public TelemDialogTest {
 protected:
  void SetUp() override {
    TelemDialogTest::SetUp();
    Link_ResetState();
    StartUp_SetStartValues();
    int32_t base = ScreenSize_DialogFont(3).Points;  // the start values' fonts are the program's, not the page's
    Font_Sizes_By_ScreenSize(base);
  }
  // The start values are restored after the base has finished, so a test's records and switches do
  // not reach the next one.
  void TearDown() override {
    TelemDialogTest::TearDown();
    StartUp_SetStartValues();
  }
  // Kept out of SetUp because several tests need no module. The recorder and the request list are
  // cleared at the end, so later counts start from zero.
  static void Start() {
    ASSERT_TRUE(Sim_Start("bigquill-complete:gen2"));
    Link_ResetState();
    EcmIdTable_Init();
    gCorvanHighSpeed = 1;
    Msg_ResetRecorder();
    Sim_ClearReceived();
  }
  // The hour-meter requests the module received.
  static size_t LiveRequests() {
    size_t n = 0;
    for (const auto& f : Sim_Received())
      if (f.size() >= 4 && f[0] == 0xBF && f[2] == 0x41 && f[3] == 0x01) ++n;
    return n;
  }
  // Runs the dialog, then Esc; message boxes are the test's to check.
  static void Run(std::vector<std::function<void()>> steps) {
    // Everything must be queued before the dialog opens, since the call returns only when the
    // dialog closes. The Escape goes last so that it closes the dialog after the test's own steps.
    for (auto& s : steps) UiTest_Then(std::move(s));
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    EXPECT_EQ(TeleM_Maint_Dialog(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
};

TEST_F(MaintSettings, TypedValuesAreClippedUnroundedAndBoxesFollowTheirSwitches) {
  struct Edit {
    int id;
    const char* typed;
    const char* shown;
    // A pointer to the field lets one loop compare the box and the stored value for every row.
    Real T::*field;
    Real stored;
  };
  // The box rounds what it shows but the record keeps the typed number: 12.3456 shows as 12.35 or
  // 12.346, depending on the box, and is stored as 12.3456. Values out of range are moved to the
  // nearest limit, and "hours" counts as 0.
  const Edit edits[] = {
      {NewRow(0).HoursSet, "7000", "6553.50", &T::MaintenanceMonthlyTripOnHourMe, 6553.5L},
      {NewRow(0).HoursSet, "-3", "0.00", &T::MaintenanceMonthlyTripOnHourMe, 0},
      {NewRow(0).HoursSet, "hours", "0.00", &T::MaintenanceMonthlyTripOnHourMe, 0},
      {NewRow(0).HoursSet, "12.3456", "12.35", &T::MaintenanceMonthlyTripOnHourMe, 12.3456L},
      {NewRow(6).DaysSet, "1310.8", "1310.70", &T::MaintenanceCustom2TripOnCalend, 1310.7L},
      {IDC_MAINT_NewPercent, "150", "100.00", &T::MaintenanceWarnAtXPct, 100},
      {IDC_MAINT_NewPercent, "-5", "0.00", &T::MaintenanceWarnAtXPct, 0},
      {IDC_MAINT_NewRefHours, "1000000", "715827.000", &T::MaintenanceMaintenanceReferenc_3, 715827},
      {IDC_MAINT_NewRefHours, "12.3456", "12.346", &T::MaintenanceMaintenanceReferenc_3, 12.3456L},
  };
  T& n = gTelemNew;
  // These switches enable the boxes the table types into: row 0 hours, row 6 days and the
  // percentage. The counter of 40 is there to show that editing the set value does not touch it.
  n.MaintenanceMonthlyHourMeter = 1;
  n.MaintenanceCustom2Calendar = 1;
  n.MaintenanceWarnAtXPctON = 1;
  n.MaintenanceMonthlyTripOnHourMe_2 = 40;
  // Current has just the quarterly days on, so its days box must be enabled while the hours boxes
  // in the same row are greyed. Each switch governs its own half of a row.
  gTelemCur.MaintenanceQuarterlyCalendar = 1;
  gTelemCur.MaintenanceQuarterlyTripOnCale = 90;
  Run({[&] {
    EXPECT_EQ(UiTest_Caption(), "Maintenance");
    EXPECT_TRUE(UiTest_Enabled(kMaintCurIds[1].DaysSet));
    EXPECT_EQ(UiTest_Text(kMaintCurIds[1].DaysSet), "90.00");
    EXPECT_FALSE(UiTest_Enabled(kMaintCurIds[1].HoursSet));
    EXPECT_FALSE(UiTest_Enabled(kMaintCurIds[1].HoursCounter));
    EXPECT_FALSE(UiTest_Enabled(IDC_MAINT_CurPercent));
    EXPECT_FALSE(UiTest_Enabled(NewRow(0).DaysSet));
    for (const Edit& e : edits) {
      UiTest_Type(e.id, e.typed);
      EXPECT_EQ(UiTest_Text(e.id), e.shown) << e.typed;
      EXPECT_EQ(gTelemNew.*e.field, e.stored) << e.typed;
    }
    EXPECT_EQ(UiTest_Text(NewRow(0).HoursCounter), "40.00") << "set values leave the counters";
    // The switch was on, so this click turns it off. It greys the set value and the counter
    // together, but the counter's 40 stays in the record, as checked after the dialog closes.
    UiTest_Click(NewRow(0).HoursCheck);
    EXPECT_FALSE(UiTest_Enabled(NewRow(0).HoursSet));
    EXPECT_FALSE(UiTest_Enabled(NewRow(0).HoursCounter));
    UiTest_Click(NewRow(3).DaysCheck);
    EXPECT_TRUE(UiTest_Enabled(NewRow(3).DaysCounter));
    UiTest_Click(IDC_MAINT_NewAlert);
    EXPECT_FALSE(UiTest_Enabled(IDC_MAINT_NewPercent));
    UiTest_Click(IDC_MAINT_NewSpeed4);
    // Current is for display: the click is ignored and the box stays checked.
    UiTest_Click(kMaintCurIds[1].DaysCheck);
    EXPECT_TRUE(UiTest_Checked(kMaintCurIds[1].DaysCheck));
  }});
  EXPECT_EQ(n.MaintenanceMonthlyHourMeter, 0);
  EXPECT_EQ(n.MaintenanceAnnuallyCalendar, 1);
  EXPECT_EQ(n.MaintenanceWarnAtXPctON, 0);
  EXPECT_EQ(n.MaintenanceSpeed4OnMaintExpira, 1);
  EXPECT_EQ(n.MaintenanceMonthlyTripOnHourMe_2, 40);
  EXPECT_EQ(gTelemCur.MaintenanceQuarterlyCalendar, 1);
  EXPECT_TRUE(Msg_Recorded().empty());
}

TEST_F(MaintSettings, DatesAndTimesAreNormalisedWhenTheirBoxIsLeft) {
  // The order is month, day, year, with slash, dot or hyphen between them. The day is cut to the
  // length of the month, so February 30, 2020 becomes the 29th of that leap year. Years are held
  // between 2018 and 2100, and a two-digit year is not expanded: 25 is below the range and becomes
  // 2018.
  const std::pair<const char*, const char*> dates[] = {
      {"2/30/2020", "02-29-2020"}, {"13.45.1999", "12-31-2018"}, {"7-4-25", "07-04-2018"},
      {"5-6-2150", "05-06-2100"},  {"", "01-01-2018"},
  };
  // Parts are padded to two digits and clipped one by one, so 25:70 becomes 23:59. Seconds that
  // were not typed become 00.
  const std::pair<const char*, const char*> times[] = {{"7:5:9", "07:05:09"}, {"25:70", "23:59:00"}, {"", "00:00:00"}};
  Run({[&] {
    for (auto [typed, shown] : dates) {
      UiTest_Type(IDC_MAINT_NewRefDate, typed);
      EXPECT_EQ(UiTest_Text(IDC_MAINT_NewRefDate), shown) << typed;
      EXPECT_EQ(gTelemNew.MaintenanceMaintenanceReferenc, shown) << typed;
      // A period's reset date goes through the same rules as the reference date, so it is checked
      // with the same input.
      UiTest_Type(kMaintResetDateIds[4], typed);
      EXPECT_EQ(gTelemNew.MaintenanceBienniallyResetDate, shown) << typed;
    }
    for (auto [typed, shown] : times) {
      UiTest_Type(IDC_MAINT_NewRefTime, typed);
      EXPECT_EQ(UiTest_Text(IDC_MAINT_NewRefTime), shown) << typed;
      EXPECT_EQ(gTelemNew.MaintenanceMaintenanceReferenc_2, shown) << typed;
    }
  }});
  EXPECT_TRUE(gTelemCur.MaintenanceMaintenanceReferenc.empty());
}

// The test clock stands at 2024-01-01 12:00; the simulated module's hour
// meter at 1000.000 h.
TEST_F(MaintSettings, GetDateTimeTakesTheClockAndTheModulesHourMeter) {
  Start();
  // A starting value of 5 makes sure that the 1000 found later really came from the module.
  gTelemNew.MaintenanceMaintenanceReferenc_3 = 5;
  Run({[] {
    UiTest_Click(IDC_MAINT_GetDateTime);
    EXPECT_EQ(UiTest_Text(IDC_MAINT_NewRefDate), "01-01-2024");
    EXPECT_EQ(UiTest_Text(IDC_MAINT_NewRefTime), "12:00:00");
    EXPECT_EQ(UiTest_Text(IDC_MAINT_NewRefHours), "1000.000");
    // Clicked in the same run so that the request count below covers both buttons: one hour-meter
    // request in all, from the first.
    UiTest_Click(IDC_MAINT_SetHrMeter);
  }});
  EXPECT_EQ(gTelemNew.MaintenanceMaintenanceReferenc, "01-01-2024");
  EXPECT_EQ(gTelemNew.MaintenanceMaintenanceReferenc_2, "12:00:00");
  EXPECT_EQ(gTelemNew.MaintenanceMaintenanceReferenc_3, 1000);
  EXPECT_TRUE(Msg_Recorded().empty());
  ASSERT_EQ(LiveRequests(), 1u) << "\"Set Hr Meter\" sends nothing";
  for (const auto& f : Sim_Received()) {
    if (f.size() >= 4 && f[0] == 0xBF && f[2] == 0x41) {
      // The whole frame is compared, so a change in any byte of the request shows up here and not
      // just a change of address or command.
      EXPECT_EQ(f, (std::vector<uint8_t>{0xBF, 0x00, 0x41, 0x01, 0x01, 0x00}));
    }
  }
}

// A silent module, a reply cut short (one message from the link each) and
// a complete reply too short to hold the hour meter (the dialog's message):
// "Get Date/Time" takes a reference point only whole, so the reference
// date, time and hour meter all keep their values.
TEST_F(MaintSettings, AFailedHourMeterReadKeepsTheReferenceHourMeter) {
  // Each case holds the way the module fails and the one box the user must then see. The first two
  // boxes come from the link and the third from the dialog, which rejects 21 data bytes as too
  // few.
  const struct {
    const char* name;
    std::function<void()> fault;
    std::string box;
  } cases[] = {
      {"silence", [] { Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways); },
       "Corvan is not responding - Make sure the Corvan USB Driver software is installed correctly.  Code: 0"},
      {"cut short", [] { Sim_InjectFault(SimFault_ShortReply, 1, kSimFaultAlways); },
       "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: 65"},
      {"21 data bytes", [] { Sim_SetBlock(0xBF, 0x41, 0x01, std::vector<uint8_t>(21, 0x11)); },
       "Hour Meter data could not be read from the ECM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    // The fault is set after Start, because it has to act on the simulator that Start has just
    // brought up.
    c.fault();
    // None of these values equals the test clock or the simulated meter, so a reference point
    // taken in part would be noticed.
    gTelemNew.MaintenanceMaintenanceReferenc = "05-06-2020";
    gTelemNew.MaintenanceMaintenanceReferenc_2 = "07:08:09";
    gTelemNew.MaintenanceMaintenanceReferenc_3 = 5;
    // The hours box is read in a step of its own, after the click has run its course and its
    // message box is gone.
    Run({[] { UiTest_Click(IDC_MAINT_GetDateTime); },
         [] { EXPECT_EQ(UiTest_Text(IDC_MAINT_NewRefHours), "5.000"); }});
    EXPECT_EQ(gTelemNew.MaintenanceMaintenanceReferenc, "05-06-2020");
    EXPECT_EQ(gTelemNew.MaintenanceMaintenanceReferenc_2, "07:08:09");
    EXPECT_EQ(gTelemNew.MaintenanceMaintenanceReferenc_3, 5);
    // The texts are joined just for the failure message, so a wrong number of boxes also shows
    // which ones appeared.
    std::string boxes;
    for (const auto& b : Msg_Recorded()) boxes += "[" + b.text + "] ";
    ASSERT_EQ(Msg_Recorded().size(), 1u) << boxes;
    EXPECT_EQ(Msg_Recorded()[0].text, c.box);
    Sim_ClearFaults();
    Sim_Stop();
  }
}

TEST_F(MaintSettings, ResetRestartsTheSelectedPeriods) {
  Start();
  T& n = gTelemNew;
  // The counters, 3, 4 and 1, differ from the set values, 250, 30 and 10, so a restart can be
  // seen. The trip flags start with all 14 bits set, two for each of the seven periods. It is
  // called again before the last run because the run before has changed the record.
  const auto seed = [&] {
    n.MaintenanceMonthlyTripOnHourMe = 250;
    n.MaintenanceMonthlyTripOnCalend = 30;
    n.MaintenanceMonthlyTripOnHourMe_2 = 3;
    n.MaintenanceMonthlyTripOnCalend_2 = 4;
    n.MaintenanceCustom2TripOnHourMe = 10;
    n.MaintenanceCustom2TripOnHourMe_2 = 1;
    n.MaintenanceTripFlags = 0x3FFF;
    n.MaintenanceMonthlyResetDate = "06-01-2023";
    n.MaintenanceCustom2ResetDate = "06-02-2023";
    n.MaintenanceWarnAtXPct = 80;
  };
  seed();
  // Nothing selected: asked, then nothing changes and nothing is sent.
  Run({[] { UiTest_Click(IDC_MAINT_Reset); }});
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "Are you sure you want to reset Maintenance?   ");
  EXPECT_EQ(Msg_Recorded()[0].title, "Maintenance Reset");
  EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_OkCancel | MsgBox_IconExclamation | MsgBox_TaskModal});
  EXPECT_EQ(LiveRequests(), 0u);
  // With nothing selected the reset also takes no reference point: the date stays empty and the
  // hour meter is not asked.
  EXPECT_TRUE(n.MaintenanceMaintenanceReferenc.empty());
  EXPECT_EQ(n.MaintenanceTripFlags, 0x3FFF);

  // Cancel: the selection and the record stay as they were.
  Msg_ResetRecorder();
  // The other runs queue no answer and the reset goes ahead, so an unanswered box counts as OK
  // here. Cancel has to be queued.
  Msg_QueueAnswer(MsgBox_IdCancel);
  Run({[] {
    UiTest_Click(kMaintResetIds[0]);
    UiTest_Click(IDC_MAINT_Reset);
    EXPECT_TRUE(UiTest_Checked(kMaintResetIds[0]));
  }});
  EXPECT_EQ(n.MaintenanceMonthlyTripOnHourMe_2, 3);
  EXPECT_EQ(LiveRequests(), 0u);

  // The alert at 80 %: the counters start at 80 % of the set values; the
  // switches of a period play no part.
  n.MaintenanceWarnAtXPctON = 1;
  Msg_ResetRecorder();
  Run({[] {
    UiTest_Click(kMaintResetIds[0]);
    UiTest_Click(IDC_MAINT_Reset);
    // 80 % of 250 hours is 200, and 80 % of 30 days is 24.
    EXPECT_EQ(UiTest_Text(NewRow(0).HoursCounter), "200.00");
    EXPECT_EQ(UiTest_Text(NewRow(0).DaysCounter), "24.00");
    EXPECT_EQ(UiTest_Text(kMaintResetDateIds[0]), "01-01-2024");
    EXPECT_FALSE(UiTest_Checked(kMaintResetIds[0])) << "the selections are cleared";
    // A reset also takes a new reference point, which is why the module is asked for its hour
    // meter once.
    EXPECT_EQ(UiTest_Text(IDC_MAINT_NewRefHours), "1000.000");
  }});
  EXPECT_EQ(n.MaintenanceMonthlyTripOnHourMe_2, 200);
  EXPECT_EQ(n.MaintenanceMonthlyTripOnCalend_2, 24);
  // Period k owns bits 2k and 2k+1. Resetting period 0 clears bits 0 and 1, so 0x3FFF becomes
  // 0x3FFC.
  EXPECT_EQ(n.MaintenanceTripFlags, 0x3FFC);
  EXPECT_EQ(n.MaintenanceMonthlyResetDate, "01-01-2024");
  // The second custom period was not selected, so its reset date and its counter must be left as
  // they were.
  EXPECT_EQ(n.MaintenanceCustom2ResetDate, "06-02-2023");
  EXPECT_EQ(n.MaintenanceCustom2TripOnHourMe_2, 1);
  EXPECT_EQ(n.MaintenanceMaintenanceReferenc_3, 1000);
  EXPECT_EQ(LiveRequests(), 1u);

  // The alert off: the counters start at the set values.
  seed();
  n.MaintenanceWarnAtXPctON = 0;
  Run({[] {
    UiTest_Click(kMaintResetIds[0]);
    UiTest_Click(kMaintResetIds[6]);
    UiTest_Click(IDC_MAINT_Reset);
  }});
  EXPECT_EQ(n.MaintenanceMonthlyTripOnHourMe_2, 250);
  EXPECT_EQ(n.MaintenanceMonthlyTripOnCalend_2, 30);
  EXPECT_EQ(n.MaintenanceCustom2TripOnHourMe_2, 10);
  // Periods 0 and 6 clear bits 0, 1, 12 and 13, so 0x3FFF becomes 0x0FFC.
  EXPECT_EQ(n.MaintenanceTripFlags, 0x0FFC);
  EXPECT_EQ(n.MaintenanceCustom2ResetDate, "01-01-2024");
  EXPECT_TRUE(gTelemCur.MaintenanceMonthlyResetDate.empty()) << "Current is never written";
}

TEST_F(MaintSettings, EventLogButtonOpensTheEventLogWindow) {
  // Each step runs in the window that is open at that moment. Escape in the login leads on to the
  // event log window, and Escape there returns to the maintenance dialog, where the last step
  // checks the caption.
  Run({[] { UiTest_Click(IDC_MAINT_EventLog); },
       [] {
         // No database here: the window asks for its login first.
         EXPECT_EQ(UiTest_Caption(), "Corvan dB Login");
         UiTest_Key(UiKey_Escape);
       },
       [] {
         EXPECT_EQ(UiTest_Caption(), "Event Log Window");
         UiTest_Key(UiKey_Escape);
       },
       [] { EXPECT_EQ(UiTest_Caption(), "Maintenance"); }});
}

// ---- What the two dialogs edit reaches the module ----

TEST_F(MaintSettings, ProgramThenReadGivesBackTheSchedulerAndMaintenanceSettings) {
  Start();
  // Reading and copying first makes the edits start from the module's own settings, so switches
  // can be on already. That is why the steps below look at a check box before clicking it.
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  Main_Copy(0);
  // The steps move between windows: the first ends by opening report A, the second edits it and
  // closes it with Escape, the third opens report B from the scheduler and the fourth closes that
  // in turn.
  OnDialog(TeleM_Report_Dialog,
           {[] {
              UiTest_Type(IDC_RS_NewSamples, "120");
              UiTest_Type(IDC_RS_NewDuration, "15");
              UiTest_Type(IDC_RS_NewRepeat, "3");
              if (!UiTest_Checked(IDC_RS_NewCanHours)) UiTest_Click(IDC_RS_NewCanHours);
              if (!UiTest_Checked(IDC_RS_NewServer)) UiTest_Click(IDC_RS_NewServer);
              if (!UiTest_Checked(IDC_RS_NewEvery)) UiTest_Click(IDC_RS_NewEvery);
              UiTest_Type(IDC_RS_NewHours, "6");
              if (!UiTest_Checked(IDC_RS_NewOnX)) UiTest_Click(IDC_RS_NewOnX);
              UiTest_Click(IDC_RS_NewWeek);
              // The week choice is clicked before the weekday is picked. Entry 3 of the list is
              // expected back from the module as 3.
              UiTest_ChooseCombo(IDC_RS_NewWeekday, 3);
              // One typed time ends up in two fields: 8 in the hour and 15 in the minute, both
              // checked after the second READ.
              UiTest_Type(IDC_RS_NewTime, "8:15");
              UiTest_Click(IDC_RS_ReportA);
            },
            [] {
              for (int k : {0, 3, 7, 12}) UiTest_Click(kReportEventsA[k].NewId);
              UiTest_Key(UiKey_Escape);
            },
            [] { UiTest_Click(IDC_RS_ReportB); },
            [] {
              for (int k : {0, 3, 8}) UiTest_Click(kReportEventsB[k].NewId);
              UiTest_Key(UiKey_Escape);
            }});
  // The alert is turned off before the dialog opens, so the later click on it is sure to turn it
  // on, whatever the module held.
  gTelemNew.MaintenanceWarnAtXPctON = 0;
  Run({[] {
    if (UiTest_Checked(IDC_MAINT_NewAlert)) UiTest_Click(IDC_MAINT_NewAlert);
    if (!UiTest_Checked(NewRow(0).HoursCheck)) UiTest_Click(NewRow(0).HoursCheck);
    if (!UiTest_Checked(NewRow(0).DaysCheck)) UiTest_Click(NewRow(0).DaysCheck);
    UiTest_Type(NewRow(0).HoursSet, "250");
    UiTest_Type(NewRow(0).DaysSet, "30");
    // The alert has to be on before the percentage is typed, because its box is greyed otherwise.
    UiTest_Click(IDC_MAINT_NewAlert);
    UiTest_Type(IDC_MAINT_NewPercent, "80");
    UiTest_Click(IDC_MAINT_NewSpeed4);
    // The reset comes after the set values and the percentage, since it works out the counters
    // from them: 200 hours and 24 days.
    UiTest_Click(kMaintResetIds[0]);
    UiTest_Click(IDC_MAINT_Reset);
  }});
  // A copy taken before PROGRAM, so the comparison does not depend on what PROGRAM or READ does to
  // the global record.
  const T edited = gTelemNew;
  EXPECT_EQ(edited.MaintenanceMonthlyTripOnCalend_2, 24);

  ASSERT_TRUE(Program_Module(RoadScreens{}));
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  const T& c = gTelemCur;
  // These fields are compared with the edited copy in one loop, whatever value the clicks gave
  // them.
  int32_t T::*const flags[] = {
      &T::ReportSchedulerImpactSendOnImp_2, &T::ReportSchedulerImpactIncludeHo, &T::ReportSchedulerAlarmSendSelect,
      &T::ReportSchedulerLogIncludeAccel,   &T::ReportSchedulerMaintenanceSend, &T::ReportSchedulerProductivityInc,
      &T::ReportSchedulerScheduleInclude_3, &T::ReportSchedulerUseCANBasedHour, &T::ReportSchedulerSendReportToLis_2,
      &T::ReportSchedulerSendReportEvery,   &T::ReportSchedulerSendReportOnXIs, &T::ReportSchedulerSendReportEvery_4,
      &T::ReportSchedulerSendReportOnDay_2, &T::ReportSchedulerLogNumberOfLogg, &T::ReportSchedulerLogLogRepeatTim,
      &T::MaintenanceMonthlyHourMeter,      &T::MaintenanceMonthlyCalendar,     &T::MaintenanceWarnAtXPctON,
      &T::MaintenanceSpeed4OnMaintExpira,
  };
  for (auto f : flags) EXPECT_EQ(c.*f, edited.*f);
  // Fixed numbers back up the loop above: two records that both lost a setting would still match
  // each other.
  EXPECT_EQ(c.ReportSchedulerImpactSendOnImp_2, 1);
  EXPECT_EQ(c.ReportSchedulerSendReportOnDay_2, 3);
  EXPECT_EQ(c.ReportSchedulerSendReportOnHou, 8);
  EXPECT_EQ(c.ReportSchedulerSendReportOnMin, 15);
  EXPECT_EQ(c.ReportSchedulerLogLogDurationM, 15);
  EXPECT_EQ(c.ReportSchedulerSendReportEvery_2, 6);
  EXPECT_EQ(c.MaintenanceMonthlyTripOnHourMe, 250);
  EXPECT_EQ(c.MaintenanceMonthlyTripOnCalend, 30);
  EXPECT_EQ(c.MaintenanceWarnAtXPct, 80);
  EXPECT_EQ(c.MaintenanceTripFlags, edited.MaintenanceTripFlags);
  EXPECT_EQ(c.MaintenanceMaintenanceReferenc, "01-01-2024");
  // Hours and minutes are compared and the seconds are left out.
  EXPECT_EQ(c.MaintenanceMaintenanceReferenc_2.substr(0, 5), "12:00");
  EXPECT_EQ(c.MaintenanceMaintenanceReferenc_3, 1000);
  EXPECT_EQ(c.MaintenanceMonthlyTripOnHourMe_2, 200);
  // The due date is the reset date plus the counter's 24 days; the module
  // reader gives the reset date back as the due date less 80 % of 30 days.
  EXPECT_EQ(c.MaintenanceMonthlyResetDate, "01-01-2024");
  // The due date is 01-25-2024, 24 days after the reset on 01-01-2024. The test clock still stands
  // on the reset day, so the days left equal the whole counter.
  EXPECT_EQ(c.MaintenanceMonthlyCalendarDaysFromToday, 24);
}

}  // namespace
