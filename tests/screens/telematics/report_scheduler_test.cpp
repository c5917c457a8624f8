// The report scheduler and its included-events dialogs: what opening writes
// into both copies, the clips and roundings of the typed values, the
// calendar time's separators and low eight bits, the enabling rules of the
// schedule rows, the day boxes, and the summary boxes that open dialog A or
// B and show the flags again once it has closed; in A and B each box edits
// exactly its own flag.
#include <cmath>

#include "screens/telematics/report_events.h"
#include "screens/telematics/report_scheduler.h"
#include "telem_fixture.h"

namespace {

using T = TelematicsSettings;

// Adds nothing to the shared dialog fixture; the class only gives these tests a suite name of
// their own.
class ReportScheduler : public TelemDialogTest {};

// The one callback only reads, so every difference between the seeded values and the records
// checked afterwards comes from opening and closing the dialog.
TEST_F(ReportScheduler, OpeningClipsBothCopiesAndSetsTheEveryDayDefault) {
  T& c = gTelemCur;
  T& n = gTelemNew;
  c.ReportSchedulerLogNumberOfLogg = 70000;  // a settings file's value
  c.ReportSchedulerLogLogDurationM = -4;
  // Below the range of the date list: the Current column falls back to entry 0, while the record
  // still holds -3 after closing.
  c.ReportSchedulerSendReportOnDay = -3;
  c.ReportSchedulerImpactSendOnImp_2 = 1;
  c.ReportSchedulerMaintenanceSend = 1;
  n.ReportSchedulerLogLogRepeatTim = 70000;
  n.ReportSchedulerLogIncludeOpera = 1;  // a log flag dialog A does not show
  n.ReportSchedulerScheduleInclude = 1;
  n.ReportSchedulerSendReportEvery = 1;
  // Above the 65535 that a typed value is held to in this box, yet shown as 70000.50 and still
  // stored after closing, because only an edit clips it.
  n.ReportSchedulerSendReportEvery_2 = 70000.5L;  // not clipped at opening
  n.ReportSchedulerSendReportOnXIs = 1;
  // With a period already set, opening must not add the every-day default to this copy.
  n.ReportSchedulerSendReportEvery_4 = 1;  // week
  // The weekday list has entries 0 to 7, so 9 matches none and the selection reads -1.
  n.ReportSchedulerSendReportOnDay_2 = 9;  // no such weekday: nothing selected, kept
  n.ReportSchedulerSendReportOnDay = 12;
  n.ReportSchedulerSendReportOnHou = 7;
  n.ReportSchedulerSendReportOnMin = 5;
  OnDialog(TeleM_Report_Dialog, {[] {
             EXPECT_EQ(UiTest_Caption(), "Report Scheduler");
             EXPECT_TRUE(UiTest_Checked(IDC_RS_CurImpacts));
             EXPECT_FALSE(UiTest_Checked(IDC_RS_CurLogged));
             EXPECT_TRUE(UiTest_Checked(IDC_RS_CurMaint));
             EXPECT_EQ(UiTest_Text(IDC_RS_CurSamples), "65535");
             EXPECT_EQ(UiTest_Text(IDC_RS_CurDuration), "0.000");
             // The Current switch for the hours is off, so the box shows N/A instead of the number
             // in the field.
             EXPECT_EQ(UiTest_Text(IDC_RS_CurHours), "N/A");
             EXPECT_FALSE(UiTest_Enabled(IDC_RS_CurHours));
             EXPECT_EQ(UiTest_Text(IDC_RS_CurTime), "N/A");
             EXPECT_FALSE(UiTest_Enabled(IDC_RS_CurDay));
             // No period is set in the Current record, so the column shows Day as its default; the
             // check after closing proves that the flag itself stays 0.
             EXPECT_TRUE(UiTest_Checked(IDC_RS_CurDay));
             EXPECT_EQ(Ui_ListSelected(UiTest_ActiveDialog(), IDC_RS_CurDate), 0) << "N/A for 0";

             EXPECT_FALSE(UiTest_Checked(IDC_RS_NewImpacts));
             EXPECT_TRUE(UiTest_Checked(IDC_RS_NewLogged)) << "any of the four log flags";
             EXPECT_TRUE(UiTest_Checked(IDC_RS_NewScheduled));
             EXPECT_EQ(UiTest_Text(IDC_RS_NewRepeat), "65535");
             EXPECT_EQ(UiTest_Text(IDC_RS_NewHours), "70000.50");
             // Hour 7 and minute 5 are each padded to two digits.
             EXPECT_EQ(UiTest_Text(IDC_RS_NewTime), "07:05");
             EXPECT_TRUE(UiTest_Checked(IDC_RS_NewWeek));
             EXPECT_TRUE(UiTest_Enabled(IDC_RS_NewWeekday));
             EXPECT_FALSE(UiTest_Enabled(IDC_RS_NewDate));
             EXPECT_EQ(Ui_ListSelected(UiTest_ActiveDialog(), IDC_RS_NewWeekday), -1);
             // Entry 0 is N/A, so the index of an entry equals the day it stands for. The list is
             // greyed under Week but still shows the stored 12.
             EXPECT_EQ(Ui_ListSelected(UiTest_ActiveDialog(), IDC_RS_NewDate), 12);
           }});
  // The Current column is shown clipped; the Current record keeps what the
  // module sent.
  EXPECT_EQ(c.ReportSchedulerLogNumberOfLogg, 70000);
  EXPECT_EQ(c.ReportSchedulerLogLogDurationM, -4);
  EXPECT_EQ(c.ReportSchedulerSendReportOnDay, -3);
  EXPECT_EQ(c.ReportSchedulerSendReportEvery_3, 0);
  EXPECT_EQ(n.ReportSchedulerSendReportEvery_3, 0) << "the New copy has its week";
  EXPECT_EQ(n.ReportSchedulerLogLogRepeatTim, 65535);
  EXPECT_EQ(n.ReportSchedulerSendReportEvery_2, 70000.5L);
  EXPECT_EQ(n.ReportSchedulerSendReportOnDay_2, 9);

  // A fresh record has no period at all. Here the default is written to the record, unlike in the
  // Current copy, where it is only shown. The reference n still names this object, as the
  // assignment replaces its contents.
  gTelemNew = T{};
  OnDialog(TeleM_Report_Dialog, {[] { EXPECT_TRUE(UiTest_Checked(IDC_RS_NewDay)); }});
  EXPECT_EQ(gTelemNew.ReportSchedulerSendReportEvery_3, 1) << "every day in the New copy";
}

// Text and field are both compared while the dialog is still open, so a value has to reach the
// record when its box is edited, not when the dialog closes.
TEST_F(ReportScheduler, TypedValuesAreRoundedOrClippedByTheirBox) {
  struct Edit {
    int id;
    const char* typed;
    const char* shown;
    // A getter instead of a value, because the field must be read after the typing. Converting to
    // Real lets whole-number and fractional fields share one table.
    std::function<Real()> field;
  };
  const T& n = gTelemNew;
  // The counts are stored as whole numbers with halves going to the even neighbour, so 2.5 gives 2
  // and 3.5 gives 4. Duration and hours are rounded only for display: 1.255 shows as 1.26 but
  // stays 1.255 in the record. Text that is no number gives 0.
  const std::vector<Edit> edits = {
      {IDC_RS_NewSamples, "70000", "65535", [&] { return Real(n.ReportSchedulerLogNumberOfLogg); }},
      {IDC_RS_NewSamples, "-5", "0", [&] { return Real(n.ReportSchedulerLogNumberOfLogg); }},
      {IDC_RS_NewRepeat, "2.5", "2", [&] { return Real(n.ReportSchedulerLogLogRepeatTim); }},
      {IDC_RS_NewRepeat, "3.5", "4", [&] { return Real(n.ReportSchedulerLogLogRepeatTim); }},
      {IDC_RS_NewDuration, "12.3456", "12.346", [&] { return n.ReportSchedulerLogLogDurationM; }},
      {IDC_RS_NewDuration, "minutes", "0.000", [&] { return n.ReportSchedulerLogLogDurationM; }},
      {IDC_RS_NewHours, "99999", "65535.00", [&] { return n.ReportSchedulerSendReportEvery_2; }},
      {IDC_RS_NewHours, "1.255", "1.26", [&] { return n.ReportSchedulerSendReportEvery_2; }},
  };
  // Matched to the edits by index, so both lists must keep the same order and length. The L suffix
  // keeps the fractions at long double precision, which the exact comparison needs.
  const Real stored[] = {65535, 0, 2, 4, 12.3456L, 0, 65535, 1.255L};
  // Without this switch the hours box is greyed and shows N/A, so the hours edits below could not
  // be made.
  gTelemNew.ReportSchedulerSendReportEvery = 1;
  OnDialog(TeleM_Report_Dialog, {[&] {
             for (size_t k = 0; k < edits.size(); ++k) {
               const Edit& e = edits[k];
               UiTest_Type(e.id, e.typed);
               EXPECT_EQ(UiTest_Text(e.id), e.shown) << e.typed;
               EXPECT_EQ(e.field(), stored[k]) << e.typed;
             }
           }});
}

// Text before the first separator is the hour and what follows is the minute; each is cut to eight
// bits and then clipped to 23 or 59. In "-5:30" the minus is the first separator, so the hour is
// empty and the minute is 5. "1130" has no separator: 1130 - 4 * 256 = 106, which clips to 23.
// "256:10" leaves hour 0.
TEST_F(ReportScheduler, CalendarTimeTakesTheFirstSeparatorAndTheLowEightBits) {
  const struct {
    const char* typed;
    const char* shown;
    uint8_t hour, minute;
  } cases[] = {
      {"7", "07:00", 7, 0},     {"8.30", "08:30", 8, 30},   {"12:5", "12:05", 12, 5},
      {"25:70", "23:59", 23, 59}, {"-5:30", "00:05", 0, 5}, {"256:10", "00:10", 0, 10},
      {"1130", "23:00", 23, 0}, {"9=45", "09:45", 9, 45},   {"", "00:00", 0, 0},
  };
  gTelemNew.ReportSchedulerSendReportOnXIs = 1;
  OnDialog(TeleM_Report_Dialog, {[&] {
             // The cases share one dialog, so each starts from the time the last one left. "1130"
             // follows a minute of 10 and must set it back to 0.
             for (const auto& c : cases) {
               UiTest_Type(IDC_RS_NewTime, c.typed);
               EXPECT_EQ(UiTest_Text(IDC_RS_NewTime), c.shown) << c.typed;
               EXPECT_EQ(gTelemNew.ReportSchedulerSendReportOnHou, c.hour) << c.typed;
               EXPECT_EQ(gTelemNew.ReportSchedulerSendReportOnMin, c.minute) << c.typed;
             }
           }});
}

// Rows 15 to 21: the hours by their switch, the calendar controls by theirs
// and the day boxes by the period; the fields keep their values throughout.
TEST_F(ReportScheduler, ScheduleRowsFollowTheirSwitchesAndTheDayBoxesKeepTheirChoice) {
  T& n = gTelemNew;
  // The values are set while both switches are off, so the boxes must first show N/A and bring
  // these numbers up once switched on.
  n.ReportSchedulerSendReportEvery_2 = 6;
  n.ReportSchedulerSendReportOnHou = 14;
  n.ReportSchedulerSendReportOnMin = 30;
  OnDialog(TeleM_Report_Dialog, {[] {
             const UiHandle dlg = UiTest_ActiveDialog();
             EXPECT_EQ(UiTest_Text(IDC_RS_NewHours), "N/A");
             UiTest_Click(IDC_RS_NewEvery);
             EXPECT_TRUE(UiTest_Enabled(IDC_RS_NewHours));
             EXPECT_EQ(UiTest_Text(IDC_RS_NewHours), "6.00");
             // The second click switches the hours off again; the 6 stays in the record, as the
             // check after closing shows.
             UiTest_Click(IDC_RS_NewEvery);
             EXPECT_EQ(UiTest_Text(IDC_RS_NewHours), "N/A");
             EXPECT_FALSE(UiTest_Enabled(IDC_RS_NewHours));

             for (int id : {IDC_RS_NewDay, IDC_RS_NewWeek, IDC_RS_NewMonth, IDC_RS_NewTime})
               EXPECT_FALSE(UiTest_Enabled(id)) << id;
             UiTest_Click(IDC_RS_NewOnX);
             EXPECT_EQ(UiTest_Text(IDC_RS_NewTime), "14:30");
             EXPECT_TRUE(UiTest_Enabled(IDC_RS_NewMonth));
             // No period was set before, so Day applies by default, and it needs neither the date
             // list nor the weekday list.
             EXPECT_FALSE(UiTest_Enabled(IDC_RS_NewDate)) << "Day";
             EXPECT_FALSE(UiTest_Enabled(IDC_RS_NewWeekday));
             UiTest_Click(IDC_RS_NewWeek);
             EXPECT_TRUE(UiTest_Enabled(IDC_RS_NewWeekday));
             EXPECT_FALSE(UiTest_Enabled(IDC_RS_NewDate));
             EXPECT_EQ(Ui_ListText(dlg, IDC_RS_NewWeekday, 1), "Sunday");
             // N/A plus seven weekdays, with Sunday at index 1.
             EXPECT_EQ(Ui_ListCount(dlg, IDC_RS_NewWeekday), 8);
             // Stored as 1. Choosing Month next greys this list but must not clear the value,
             // which is checked after closing and again on reopening.
             UiTest_ChooseCombo(IDC_RS_NewWeekday, 1);
             UiTest_Click(IDC_RS_NewMonth);
             EXPECT_TRUE(UiTest_Enabled(IDC_RS_NewDate));
             EXPECT_FALSE(UiTest_Enabled(IDC_RS_NewWeekday));
             // N/A plus 31 days. The assertion leaves this callback on a wrong count, so the reads
             // by index below are not reached with a short list.
             ASSERT_EQ(Ui_ListCount(dlg, IDC_RS_NewDate), 32);
             const char* texts[] = {"N/A", " 1st", " 2nd", " 3rd", " 4th"};
             for (int k = 0; k < 5; ++k) EXPECT_EQ(Ui_ListText(dlg, IDC_RS_NewDate, k), texts[k]);
             // 11 to 13 take "th" although they end in 1 to 3, while 21 to 23 and 31 follow their
             // last digit. Days of one digit carry a leading space instead.
             for (auto [k, t] : {std::pair{11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"},
                                 {23, "23rd"}, {31, "31st"}})
               EXPECT_EQ(Ui_ListText(dlg, IDC_RS_NewDate, k), t);
             UiTest_ChooseCombo(IDC_RS_NewDate, 1);
             // Switching the calendar off and on again must bring back the same time, period and
             // enabled list, so the switch may not reset any of them.
             UiTest_Click(IDC_RS_NewOnX);
             EXPECT_EQ(UiTest_Text(IDC_RS_NewTime), "N/A");
             EXPECT_FALSE(UiTest_Enabled(IDC_RS_NewMonth));
             UiTest_Click(IDC_RS_NewOnX);
             EXPECT_EQ(UiTest_Text(IDC_RS_NewTime), "14:30");
             EXPECT_TRUE(UiTest_Enabled(IDC_RS_NewDate));
             EXPECT_FALSE(UiTest_Enabled(IDC_RS_NewWeekday));
             UiTest_Click(IDC_RS_CurOnX);
             EXPECT_FALSE(UiTest_Checked(IDC_RS_CurOnX)) << "the Current column only shows";
           }});
  EXPECT_EQ(n.ReportSchedulerSendReportEvery, 0);
  EXPECT_EQ(n.ReportSchedulerSendReportEvery_2, 6);
  EXPECT_EQ(n.ReportSchedulerSendReportOnXIs, 1);
  // Choosing a period clears the others: Day and Week were both active earlier in this dialog, and
  // only Month is left.
  EXPECT_EQ(n.ReportSchedulerSendReportEvery_3 + n.ReportSchedulerSendReportEvery_4, 0);
  EXPECT_EQ(n.ReportSchedulerSendReportEvery_5, 1);
  EXPECT_EQ(n.ReportSchedulerSendReportOnDay, 1);
  EXPECT_EQ(n.ReportSchedulerSendReportOnDay_2, 1) << "Sunday";
  EXPECT_EQ(gTelemCur.ReportSchedulerSendReportOnXIs, 0);

  // A second opening fills the lists from the record alone, which proves that the stored indexes
  // lead back to the same entries. Choosing entry 0 then stores 0.
  OnDialog(TeleM_Report_Dialog, {[] {
             const UiHandle dlg = UiTest_ActiveDialog();
             EXPECT_EQ(Ui_ListSelected(dlg, IDC_RS_NewDate), 1) << "\" 1st\" again";
             EXPECT_EQ(Ui_ListSelected(dlg, IDC_RS_NewWeekday), 1) << "Sunday again";
             UiTest_ChooseCombo(IDC_RS_NewDate, 0);
           }});
  EXPECT_EQ(n.ReportSchedulerSendReportOnDay, 0) << "N/A";
}

// The summary boxes open their dialog; closing it without a change undoes
// the click, a change inside shows once it has closed.
TEST_F(ReportScheduler, SummaryBoxesOpenTheirDialogAndShowItsFlagsAfterwards) {
  // The callbacks run in turn, each in the dialog then active: a click that opens A or B hands
  // over to the next callback inside it, and closing hands back to the scheduler. Each such click
  // or close therefore stands last in its callback.
  OnDialog(TeleM_Report_Dialog,
           {[] { UiTest_Click(IDC_RS_NewImpacts); },
            [] {
              EXPECT_EQ(UiTest_Caption(), "Report Scheduler - Included Events A");
              UiTest_Key(UiKey_Escape);
            },
            [] {
              EXPECT_FALSE(UiTest_Checked(IDC_RS_NewImpacts)) << "no change in A: the click is undone";
              UiTest_Click(IDC_RS_ReportA);
            },
            [] {
              UiTest_Click(kReportEventsA[12].NewId);  // "Include Impact Sensor": a log flag
              UiTest_CloseBox();
            },
            [] {
              // The box follows the kind of flag changed inside, not the box or button that opened
              // the dialog: a log flag ticks Logged and leaves Impacts clear.
              EXPECT_TRUE(UiTest_Checked(IDC_RS_NewLogged));
              EXPECT_FALSE(UiTest_Checked(IDC_RS_NewImpacts));
              UiTest_Click(IDC_RS_NewOsha);
            },
            [] {
              EXPECT_EQ(UiTest_Caption(), "Report Scheduler - Included Events, Cont. B");
              // A schedule flag, although B was opened from the OSHA box, so Scheduled ends up
              // ticked and OSHA does not.
              UiTest_Click(kReportEventsB[6].NewId);  // "SEND Hour Meter"
              UiTest_Click(IDC_REVB_Exit);
            },
            [] {
              EXPECT_TRUE(UiTest_Checked(IDC_RS_NewScheduled));
              EXPECT_FALSE(UiTest_Checked(IDC_RS_NewOsha));
              UiTest_Click(IDC_RS_CurMaint);
              EXPECT_FALSE(UiTest_Checked(IDC_RS_CurMaint));
            }});
  EXPECT_EQ(gTelemNew.ReportSchedulerLogIncludeAccel, 1);
  EXPECT_EQ(gTelemNew.ReportSchedulerScheduleInclude, 1);
  EXPECT_EQ(gTelemNew.ReportSchedulerOSHACheckListSe, 0);
}

class ReportEvents : public TelemDialogTest {};

// Every flag of one copy as text, to compare whole records.
std::vector<std::string> Flags(T& t) {
  std::vector<std::string> v;
  Telem_VisitFields(t, [&v](const char* name, auto& field) {
    // Fields that are not numbers are skipped at compile time, as the cast to long double would
    // not compile for all types. The decay is needed because field is a reference, which never
    // counts as arithmetic. The name in each entry lets a failed comparison tell which field
    // differs.
    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(field)>>)
      v.push_back(std::string(name) + "=" + std::to_string(static_cast<long double>(field)));
  });
  return v;
}

// Each box edits its own flag and nothing else: the hidden flags (operator
// ID, data port, access-control impact sensor, critical hour meter), set
// beforehand, stay; two clicks give 1 then 0; a Current click stores nothing.
TEST_F(ReportEvents, EachBoxEditsExactlyItsFlag) {
  T& n = gTelemNew;
  // With these at 1, a box tied to one of them by mistake would open ticked and fail the first
  // check on its row.
  for (int32_t T::*hidden :
       {&T::ReportSchedulerCriticalInclude_5, &T::ReportSchedulerAlarmIncludeOpe, &T::ReportSchedulerLogIncludeOpera,
        &T::ReportSchedulerMaintenanceIncl_2, &T::ReportSchedulerProductivityInc_2,
        &T::ReportSchedulerOSHACheckListIn_2, &T::ReportSchedulerScheduleInclude_4,
        &T::ReportSchedulerImpactSendOnImp_3, &T::ReportSchedulerImpactIncludeSe_2,
        &T::ReportSchedulerCriticalInclude_3, &T::ReportSchedulerScheduleInclude_5,
        &T::ReportSchedulerCriticalInclude_4})
    n.*hidden = 1;
  // One Current flag starts at 1, so a Current click that cleared flags would show up as well as
  // one that set them.
  gTelemCur.ReportSchedulerImpactIncludeHo = 1;
  struct Dialog {
    int32_t (*open)(UiHandle);
    const ReportEventRow* rows;
    size_t count;
    const char* caption;
  };
  const Dialog dialogs[] = {
      {TeleM_ReportEventsA_Dialog, kReportEventsA, std::size(kReportEventsA), "Report Scheduler - Included Events A"},
      {TeleM_ReportEventsB_Dialog, kReportEventsB, std::size(kReportEventsB),
       "Report Scheduler - Included Events, Cont. B"},
  };
  size_t boxes = 0;
  for (const Dialog& d : dialogs) {
    for (size_t k = 0; k < d.count; ++k) {
      const ReportEventRow& r = d.rows[k];
      // All rows run through the same checks, so a failure needs the dialog and row number to be
      // traced to its box.
      SCOPED_TRACE(d.caption + std::string(" row ") + std::to_string(k));
      // Taken anew for each row. It holds the row's own flag at 0, because the row before it ended
      // with its flag cleared.
      const std::vector<std::string> before = Flags(n);
      OnDialog(d.open, {[&] {
                 EXPECT_EQ(UiTest_Caption(), d.caption);
                 EXPECT_FALSE(UiTest_Checked(r.NewId));
                 UiTest_Click(r.NewId);
                 UiTest_Click(r.CurId);
               }});
      EXPECT_EQ(n.*r.Flag, 1);
      // Putting the flag back by hand lets the whole record be compared with the snapshot in one
      // step; anything still different was changed by the clicks. It also makes the next opening
      // start from 0.
      n.*r.Flag = 0;
      EXPECT_EQ(Flags(n), before) << "only its own flag";
      OnDialog(d.open, {[&] {
                 UiTest_Click(r.NewId);
                 UiTest_Click(r.NewId);
               }});
      EXPECT_EQ(n.*r.Flag, 0);
      ++boxes;
    }
  }
  // Guards the loops themselves: with a row lost from either table they would simply run fewer
  // times and still pass.
  EXPECT_EQ(boxes, 22u);
  EXPECT_EQ(gTelemCur.ReportSchedulerImpactIncludeHo, 1);
  // The expected Current record is a default one plus the single flag set above, so this relies on
  // the fixture starting each test with gTelemCur at its defaults.
  T reset;
  EXPECT_EQ(Flags(gTelemCur), [&] {
    reset.ReportSchedulerImpactIncludeHo = 1;
    return Flags(reset);
  }()) << "no Current field changes";
}

}  // namespace
