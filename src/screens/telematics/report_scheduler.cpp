// The "Report Scheduler" dialog (report_scheduler.h).
#include "screens/telematics/report_scheduler.h"

#include <cstdio>
#include <string>

#include "app/pages/page_decl.h"
#include "foundation/number_reader.h"
#include "screens/telematics/report_events.h"
#include "screens/telematics/telem_dialog.h"
#include "settings/telematics_settings.h"

namespace {

using ReportSchedulerT = TelematicsSettings;
// One modal dialog edits the report schedule of gTelemNew beside a display of gTelemCur. Plain
// numbers and flags go through the page field table, while summary boxes, calendar controls and
// the N/A display follow rules coded here. Opening runs the same steps for each column, then puts
// the Current record back. Commands are tried in a fixed order: summary boxes and report buttons
// open a sub-dialog, then the page table, then the restoring of Current controls, then the New
// calendar controls. Day lists must be filled before a column is opened, since days are selected
// by position.
constexpr int kReportSchedulerDx = 320;

const TelemFrame kReportSchedulerFrame = {"Report Scheduler", 560, 379, 240, 0xC02, {0xBFE, 0xC01, 0xBFF, 0xC00}, 0xBB9,
                           "Report Schedule", 28, {0xBFC, 0xBFD}, {10, 330}, 220, IDC_RS_Exit, 349};

// clang-format off
const TwinControl kReportSchedulerTwins[] = {
  {IDC_RS_CurImpacts, IDC_RS_NewImpacts, Twin_Check, "SEND Impacts", 340, 44, 206, 10},
  {IDC_RS_CurCritical, IDC_RS_NewCritical, Twin_Check, "SEND Critical CAN Parameters", 340, 62, 180, 10},
  {IDC_RS_CurAlarm, IDC_RS_NewAlarm, Twin_Check, "SEND Alarm CAN Parameters", 340, 80, 180, 10},
  {IDC_RS_CurLogged, IDC_RS_NewLogged, Twin_Check, "SEND Logged Parameters", 340, 98, 110, 10},
  // The log boxes hold "65535.000", a duration at its limit, whole.
  {0xBEC, 0xBEF, Twin_LabelRight, "Samples/Hr", 395, 112, 95, 10},
  {IDC_RS_CurSamples, IDC_RS_NewSamples, Twin_Number, "", 493, 110, 44, 13},
  {0xBED, 0xBF0, Twin_LabelRight, "Log Duration  [Min]", 395, 127, 95, 10},
  {IDC_RS_CurDuration, IDC_RS_NewDuration, Twin_Number, "", 493, 125, 44, 13},
  {0xBEE, 0xBF1, Twin_LabelRight, "Repeat  [Times]", 395, 142, 95, 10},
  {IDC_RS_CurRepeat, IDC_RS_NewRepeat, Twin_Number, "", 493, 140, 44, 13},
  {IDC_RS_CurMaint, IDC_RS_NewMaint, Twin_Check, "SEND Maintenance Report", 340, 169, 180, 10},
  {IDC_RS_CurProd, IDC_RS_NewProd, Twin_Check, "SEND Productivity Report", 340, 187, 180, 10},
  {IDC_RS_CurOsha, IDC_RS_NewOsha, Twin_Check, "SEND OSHA Check List", 340, 205, 180, 10},
  {IDC_RS_CurScheduled, IDC_RS_NewScheduled, Twin_Check, "SEND Sceduled Parameters", 340, 223, 180, 10},
  {IDC_RS_CurCanHours, IDC_RS_NewCanHours, Twin_Check, "Use CAN Based Hour Meter", 340, 250, 180, 10},
  {IDC_RS_CurEmail, IDC_RS_NewEmail, Twin_Check, "SEND Report with E-Mail", 340, 265, 180, 10},
  {IDC_RS_CurServer, IDC_RS_NewServer, Twin_Check, "SEND Report to Server", 340, 276, 180, 10},
  {IDC_RS_CurEvery, IDC_RS_NewEvery, Twin_Check, "SEND Report Every", 340, 299, 95, 10},
  {IDC_RS_CurHours, IDC_RS_NewHours, Twin_Number, "", 436, 299, 40, 13},
  {0xBC3, 0xBD0, Twin_Label, "[Hrs]", 479, 300, 25, 10},
  {IDC_RS_CurOnX, IDC_RS_NewOnX, Twin_Check, "SEND Report Every", 340, 310, 95, 10},
  // The Current period options stand a unit below the New ones.
  {IDC_RS_CurDay, IDC_RS_NewDay, Twin_RadioFirst, "Day", 345, 327, 40, 10, 1},
  {IDC_RS_CurWeek, IDC_RS_NewWeek, Twin_Radio, "Week", 345, 337, 40, 10, 1},
  {IDC_RS_CurMonth, IDC_RS_NewMonth, Twin_Radio, "Month", 345, 347, 40, 10, 1},
  {IDC_RS_CurDate, IDC_RS_NewDate, Twin_Combo, "", 388, 336, 40, 120},
  {IDC_RS_CurWeekday, IDC_RS_NewWeekday, Twin_Combo, "", 432, 336, 48, 120},
  {IDC_RS_CurTime, IDC_RS_NewTime, Twin_Centred, "", 485, 336, 40, 13},
  {0xBCB, 0xBD7, Twin_Label, "Date", 395, 325, 30, 10},
  {0xBCC, 0xBD8, Twin_Label, "Day", 445, 325, 30, 10},
  {0xBCD, 0xBD9, Twin_Label, "Time (Military)", 482, 325, 60, 10},
  {0xBF9, 0xBFB, Twin_Heading, "Report Selection", 330, 24, 220, 10},
  {0xBF8, 0xBFA, Twin_Frame, "", 330, 24, 220, 346},
};
// clang-format on

const PageControl kButtons[] = {
    {IDC_RS_ReportA, UiKind_Button, kPageS_Button, "Report A", 245, 65, 70, 20, 2},
    {IDC_RS_ReportB, UiKind_Button, kPageS_Button, "Report B", 245, 190, 70, 20, 2},
};

// Gives a row its Current and New references from one member name, so the two columns cannot be
// tied to different fields.
#define TELEM(m) PAGE_TWIN(gTelemCur, gTelemNew, m)
// Row order matters: ReportSchedulerOpenColumn clips rows 0 to 2 by index, and kHoursRow is row 3.
// A new row belongs after these four.
const PageField kReportSchedulerFields[] = {
    {PageF_Number, IDC_RS_CurSamples, IDC_RS_NewSamples, TELEM(ReportSchedulerLogNumberOfLogg), "######", 0, 65535},
    {PageF_Number, IDC_RS_CurDuration, IDC_RS_NewDuration, TELEM(ReportSchedulerLogLogDurationM), "######.000", 0,
     65535},
    {PageF_Number, IDC_RS_CurRepeat, IDC_RS_NewRepeat, TELEM(ReportSchedulerLogLogRepeatTim), "######", 0, 65535},
    {PageF_Number, IDC_RS_CurHours, IDC_RS_NewHours, TELEM(ReportSchedulerSendReportEvery_2), "#####.00", 0, 65535},
    {PageF_Flag, IDC_RS_CurCanHours, IDC_RS_NewCanHours, TELEM(ReportSchedulerUseCANBasedHour)},
    {PageF_Flag, IDC_RS_CurEmail, IDC_RS_NewEmail, TELEM(ReportSchedulerSendReportToLis)},
    {PageF_Flag, IDC_RS_CurServer, IDC_RS_NewServer, TELEM(ReportSchedulerSendReportToLis_2)},
    {PageF_Flag, IDC_RS_CurEvery, IDC_RS_NewEvery, TELEM(ReportSchedulerSendReportEvery)},
    {PageF_Flag, IDC_RS_CurOnX, IDC_RS_NewOnX, TELEM(ReportSchedulerSendReportOnXIs)},
};
#undef TELEM
const PageDecl kReportSchedulerDecl = {nullptr, 0, kReportSchedulerFields, std::size(kReportSchedulerFields), kMaskUnits_Common};
// Named so that ShowEvery can redraw this one box without redrawing the whole column.
const PageField& kHoursRow = kReportSchedulerFields[3];

// The controls of one column that the handler sets by rule.
struct ColumnIds {
  // These eight boxes have no row in the field table, because what they show is derived from flags
  // that the sub-dialogs edit.
  int Impacts, Critical, Alarm, Logged, Maint, Prod, Osha, Scheduled;
  int Hours, Day, Week, Month, Date, Weekday, Time;
};
// Indexed by PageSide, so the Current entry must stand first. The initialisers are positional and
// all of type int, so two swapped ids would compile and drive the wrong control.
constexpr ColumnIds kIds[2] = {
    {IDC_RS_CurImpacts, IDC_RS_CurCritical, IDC_RS_CurAlarm, IDC_RS_CurLogged, IDC_RS_CurMaint, IDC_RS_CurProd,
     IDC_RS_CurOsha, IDC_RS_CurScheduled, IDC_RS_CurHours, IDC_RS_CurDay, IDC_RS_CurWeek, IDC_RS_CurMonth,
     IDC_RS_CurDate, IDC_RS_CurWeekday, IDC_RS_CurTime},
    {IDC_RS_NewImpacts, IDC_RS_NewCritical, IDC_RS_NewAlarm, IDC_RS_NewLogged, IDC_RS_NewMaint, IDC_RS_NewProd,
     IDC_RS_NewOsha, IDC_RS_NewScheduled, IDC_RS_NewHours, IDC_RS_NewDay, IDC_RS_NewWeek, IDC_RS_NewMonth,
     IDC_RS_NewDate, IDC_RS_NewWeekday, IDC_RS_NewTime},
};

// Returns a reference to the live record: what a caller writes through it changes the settings
// themselves.
ReportSchedulerT& ReportSchedulerCopy(PageSide side) { return side == PageSide_Cur ? gTelemCur : gTelemNew; }

// Rows 1 to 4: the kinds dialog A sets.
void ShowSummaryA(UiHandle dlg, PageSide side) {
  const ReportSchedulerT& t = ReportSchedulerCopy(side);
  const ColumnIds& c = kIds[side];
  // Either kind of impact ticks the box, so a record that sends only "Soft" impacts still shows it
  // on.
  Ui_SetCheck(dlg, c.Impacts, t.ReportSchedulerImpactSendOnImp != 0 || t.ReportSchedulerImpactSendOnImp_2 != 0);
  Ui_SetCheck(dlg, c.Critical, t.ReportSchedulerCriticalSendSel != 0);
  Ui_SetCheck(dlg, c.Alarm, t.ReportSchedulerAlarmSendSelect != 0);
  // The last flag has no row in dialog A, so the box can stay ticked after the three logged rows
  // there have been cleared.
  Ui_SetCheck(dlg, c.Logged, t.ReportSchedulerLogSendSelected != 0 || t.ReportSchedulerLogIncludeSelec != 0 ||
                                 t.ReportSchedulerLogIncludeAccel != 0 || t.ReportSchedulerLogIncludeOpera != 0);
}

// Rows 8 to 11: the kinds dialog B sets.
void ShowSummaryB(UiHandle dlg, PageSide side) {
  const ReportSchedulerT& t = ReportSchedulerCopy(side);
  const ColumnIds& c = kIds[side];
  // Only the send flags count in this group; an include flag that is set while its report is off
  // leaves the box clear.
  Ui_SetCheck(dlg, c.Maint, t.ReportSchedulerMaintenanceSend != 0);
  Ui_SetCheck(dlg, c.Prod, t.ReportSchedulerProductivitySen != 0);
  Ui_SetCheck(dlg, c.Osha, t.ReportSchedulerOSHACheckListSe != 0);
  Ui_SetCheck(dlg, c.Scheduled, t.ReportSchedulerScheduleInclude != 0);
}

// The every-x-hours box: the hours while the report is on, else "N/A".
void ShowEvery(UiHandle dlg, PageSide side) {
  const int id = kIds[side].Hours;
  // The switch is read from the record, not from the check box, so a click must be stored before
  // this is called.
  if (ReportSchedulerCopy(side).ReportSchedulerSendReportEvery != 0) {
    Ui_Enable(dlg, id, true);
    // The hours are not touched while the report is off, so switching it on again brings back the
    // earlier number.
    Page_ShowField(dlg, kReportSchedulerDecl, kHoursRow, side);
  } else {
    Page_ShowNA(dlg, id);
  }
}

// The calendar period: 0 day, 1 week, 2 month (the first set flag); -1
// when none is set.
int ReportSchedulerPeriod(const ReportSchedulerT& t) {
  // The order decides when several flags are set: with both week and month set the result is 1.
  if (t.ReportSchedulerSendReportEvery_3 != 0) return 0;
  if (t.ReportSchedulerSendReportEvery_4 != 0) return 1;
  if (t.ReportSchedulerSendReportEvery_5 != 0) return 2;
  return -1;
}

// "Day" greys both day boxes, "Week" the date, "Month" the weekday.
void DisableByPeriod(UiHandle dlg, PageSide side, int period) {
  const ColumnIds& c = kIds[side];
  // This only greys and never enables, so the caller must have enabled the boxes beforehand.
  // Period 0 and the missing period -1 both grey the two boxes.
  if (period != 2) Ui_Enable(dlg, c.Date, false);
  if (period != 1) Ui_Enable(dlg, c.Weekday, false);
}

// The calendar rows by the calendar switch: on, the period, day and time
// controls are enabled (the day boxes then greyed by the period) and the
// time shows hh:mm; off, all six are greyed and the time shows "N/A".
void ShowCalendar(UiHandle dlg, PageSide side) {
  const ReportSchedulerT& t = ReportSchedulerCopy(side);
  const ColumnIds& c = kIds[side];
  const bool on = t.ReportSchedulerSendReportOnXIs != 0;
  // All six are set alike first, and DisableByPeriod then takes away what the period does not use.
  // In the reverse order this loop would enable the unused day box again.
  for (int id : {c.Day, c.Week, c.Month, c.Date, c.Weekday, c.Time}) Ui_Enable(dlg, id, on);
  if (!on) return Page_ShowNA(dlg, c.Time);
  // Seven characters and the terminator, enough for three digits on each side such as "255:255";
  // snprintf cuts off anything longer.
  char text[8];
  std::snprintf(text, sizeof text, "%02u:%02u", unsigned{t.ReportSchedulerSendReportOnHou},
                unsigned{t.ReportSchedulerSendReportOnMin});
  Ui_SetText(dlg, c.Time, text);
  DisableByPeriod(dlg, side, ReportSchedulerPeriod(t));
}

// The period's option and the two day boxes' selections.
void ShowPeriodAndDays(UiHandle dlg, PageSide side) {
  const ReportSchedulerT& t = ReportSchedulerCopy(side);
  const ColumnIds& c = kIds[side];
  const int period = ReportSchedulerPeriod(t);
  // All three options are set each time, so a period of -1 clears the whole group.
  Ui_SetCheck(dlg, c.Day, period == 0);
  Ui_SetCheck(dlg, c.Week, period == 1);
  Ui_SetCheck(dlg, c.Month, period == 2);
  // Item 0 is "N/A", which makes day k item k. Day 31 selects "31st", while 32 passes -1 and
  // selects nothing, leaving the stored 32 alone.
  Ui_ListSelect(dlg, c.Date, t.ReportSchedulerSendReportOnDay <= 31 ? t.ReportSchedulerSendReportOnDay : -1);
  Ui_ListSelect(dlg, c.Weekday, t.ReportSchedulerSendReportOnDay_2 <= 7 ? t.ReportSchedulerSendReportOnDay_2 : -1);
}

// Shows one column and brings its record into range on the way. For New the corrected values stay
// in the record; for Current they serve the display only.
void ReportSchedulerOpenColumn(UiHandle dlg, PageSide side) {
  // The Current column is shown with the same rules; the Current record
  // keeps what the module sent (it is put back below).
  const TelematicsSettings kept = gTelemCur;
  ReportSchedulerT& t = ReportSchedulerCopy(side);
  ShowSummaryA(dlg, side);
  // Clipping comes before Page_ShowColumn so that the boxes show the corrected numbers: a stored
  // 70000 samples becomes 65535 in the record and on screen. The hours in row 3 are not clipped
  // here.
  for (size_t r = 0; r < 3; ++r) {
    const PageRef& field = Page_FieldRef(kReportSchedulerFields[r], side);
    field.Set(Page_Clip(kReportSchedulerFields[r], field.Get()));
  }
  Page_ShowColumn(dlg, kReportSchedulerDecl, side);
  ShowSummaryB(dlg, side);
  // Must follow Page_ShowColumn, which also covers the hours row; run earlier, the "N/A" would be
  // replaced by the number.
  ShowEvery(dlg, side);
  ShowCalendar(dlg, side);
  // Day is the default period. ShowCalendar has already run, but the greying does not change,
  // since -1 and 0 both grey the two day boxes.
  if (ReportSchedulerPeriod(t) < 0) t.ReportSchedulerSendReportEvery_3 = 1;
  DisableByPeriod(dlg, side, ReportSchedulerPeriod(t));
  // Zero is the position of "N/A", so a stored -3 shows as "N/A". This has to precede
  // ShowPeriodAndDays, which passes the value on as a list position.
  if (t.ReportSchedulerSendReportOnDay < 1) t.ReportSchedulerSendReportOnDay = 0;
  if (t.ReportSchedulerSendReportOnDay_2 < 1) t.ReportSchedulerSendReportOnDay_2 = 0;
  ShowPeriodAndDays(dlg, side);
  // Undoes the clipping and defaults made above for display, so the Current record still holds
  // exactly what it held before opening.
  if (side == PageSide_Cur) gTelemCur = kept;
}

// A New period option: its flag alone set, the day box it uses enabled.
void ChoosePeriod(UiHandle dlg, int period) {
  ReportSchedulerT& n = gTelemNew;
  // All three flags are written because ReportSchedulerPeriod takes the first one set: a day flag
  // left at 1 would hide a later choice of week or month.
  n.ReportSchedulerSendReportEvery_3 = period == 0 ? 1 : 0;
  n.ReportSchedulerSendReportEvery_4 = period == 1 ? 1 : 0;
  n.ReportSchedulerSendReportEvery_5 = period == 2 ? 1 : 0;
  // Only the greying changes. The day and weekday already chosen stay in the record and show again
  // when their period is picked.
  Ui_Enable(dlg, IDC_RS_NewDate, period == 2);
  Ui_Enable(dlg, IDC_RS_NewWeekday, period == 1);
}

// A New day box: the chosen item's position, 0 for "N/A" or none.
void ChooseDay(UiHandle dlg, int id, int32_t& day) {
  // A negative position, meaning no selection, ends up as 0 like the "N/A" item itself.
  const int k = Ui_ListSelected(dlg, id);
  day = k >= 1 ? k : 0;
  // Selecting again makes the list agree with the record when nothing was selected: it then shows
  // "N/A".
  Ui_ListSelect(dlg, id, day);
}

// The New time box: hour and minute split at the first separator, each the
// low eight bits of its rounded number, then capped at 23 and 59.
void TakeTime(UiHandle dlg) {
  uint8_t hour = 0, minute = 0;
  // Reads into locals first, so the record receives only values that are already capped.
  ReportScheduler_ReadTime(Ui_GetText(dlg, IDC_RS_NewTime), hour, minute);
  gTelemNew.ReportSchedulerSendReportOnHou = hour;
  gTelemNew.ReportSchedulerSendReportOnMin = minute;
  // Rewrites the box from the stored numbers, so the user sees what was taken: "7.5" turns into
  // "07:05".
  ShowCalendar(dlg, PageSide_New);
}

// Lists the Current controls that a user can still operate although they are display only. The
// hours and time boxes are left out because they are created as read-only edits.
bool IsCurrentRuled(int id) {
  const ColumnIds& c = kIds[PageSide_Cur];
  for (int cur : {c.Impacts, c.Critical, c.Alarm, c.Logged, c.Maint, c.Prod, c.Osha, c.Scheduled, c.Day, c.Week,
                  c.Month, c.Date, c.Weekday})
    if (id == cur) return true;
  return false;
}

void ReportSchedulerOnCommand(UiHandle dlg, const UiEvent& ev) {
  // Needed only for the two report buttons; the summary boxes below react to any notification
  // code.
  const bool click = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
  const ColumnIds& n = kIds[PageSide_New];
  const int id = ev.id;
  // A click on a summary box stores nothing itself. The sub-dialog runs to its end first, and the
  // box is then set from the flags, whatever state the click had left it in.
  if (id == n.Impacts || id == n.Critical || id == n.Alarm || id == n.Logged || (id == IDC_RS_ReportA && click)) {
    TeleM_ReportEventsA_Dialog(dlg);
    return ShowSummaryA(dlg, PageSide_New);
  }
  if (id == n.Maint || id == n.Prod || id == n.Osha || id == n.Scheduled || (id == IDC_RS_ReportB && click)) {
    TeleM_ReportEventsB_Dialog(dlg);
    return ShowSummaryB(dlg, PageSide_New);
  }
  // Once the page table has taken the command, the new switch value is in the record, which
  // ShowEvery and ShowCalendar rely on.
  if (Page_TakeCommand(dlg, kReportSchedulerDecl, ev)) {
    if (id == IDC_RS_NewEvery) ShowEvery(dlg, PageSide_New);
    if (id == IDC_RS_NewOnX) ShowCalendar(dlg, PageSide_New);
    return;
  }
  // Whichever Current control was touched, all thirteen are drawn again from gTelemCur, so no
  // separate undo per control is needed.
  if (IsCurrentRuled(id)) {
    ShowSummaryA(dlg, PageSide_Cur);
    ShowSummaryB(dlg, PageSide_Cur);
    return ShowPeriodAndDays(dlg, PageSide_Cur);
  }
  switch (id) {
    case IDC_RS_NewDay: return ChoosePeriod(dlg, 0);
    case IDC_RS_NewWeek: return ChoosePeriod(dlg, 1);
    case IDC_RS_NewMonth: return ChoosePeriod(dlg, 2);
    case IDC_RS_NewDate: return ChooseDay(dlg, id, gTelemNew.ReportSchedulerSendReportOnDay);
    case IDC_RS_NewWeekday: return ChooseDay(dlg, id, gTelemNew.ReportSchedulerSendReportOnDay_2);
    case IDC_RS_NewTime:
      // Waits until typing is finished. Reacting to each change would turn a half-typed "1" into
      // "01:00" under the user's hands.
      if (Page_LeftTyped(dlg, ev)) TakeTime(dlg);
      return;
    default: return;
  }
}

}  // namespace

void ReportScheduler_ReadTime(const std::string& text, uint8_t& hour, uint8_t& minute) {
  // The point and the comma are separators too, so "12.30" means half past twelve and not a
  // fraction of an hour.
  const size_t cut = text.find_first_of(",.:;/*-+=");
  // Without a separator, cut is npos and the whole text is the hour: "7" gives 07:00.
  hour = Number_Read8(text.substr(0, cut));
  minute = cut == std::string::npos ? 0 : Number_Read8(text.substr(cut + 1));
  // The cap follows the reduction to eight bits, so "300:70" becomes 44 and 70 first and then
  // 23:59.
  if (hour > 23) hour = 23;
  if (minute > 59) minute = 59;
}

intptr_t TeleM_Report_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    // Each column is opened on its own and the Current record is restored in between, so neither
    // opening affects the other.
    ReportSchedulerOpenColumn(dlg, PageSide_Cur);
    ReportSchedulerOpenColumn(dlg, PageSide_New);
  } else if (ev.msg == UiMsg_Command && !TelemDialog_Closing(dlg, kReportSchedulerFrame, ev)) {
    // Not reached for a command that has just ended the dialog, so no handler works on a closing
    // window.
    ReportSchedulerOnCommand(dlg, ev);
  }
  return 0;
}

int32_t Weekday_FillCombo(UiHandle dlg, int id, int count) {
  static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  Ui_ComboSetExtendedUi(dlg, id, true);
  // Added first so that list positions equal day numbers; the selecting and reading code depends
  // on it.
  Ui_ListAdd(dlg, id, "N/A");
  // The id, not the count, chooses the content: weekday boxes get seven names whatever count is
  // passed.
  if (id == IDC_RS_CurDate || id == IDC_RS_NewDate) {
    // The count includes the "N/A" item, so 32 adds the days 1 to 31.
    for (int k = 1; k < count; ++k) {
      const int last = k % 10;
      // 11, 12 and 13 end in 1, 2 and 3 but take "th"; without this test 11 would read "11st",
      // while 21 correctly becomes "21st".
      const bool teen = k >= 11 && k <= 13;
      const char* suffix = teen ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
      char text[16];
      std::snprintf(text, sizeof text, "%2d%s", k, suffix);
      Ui_ListAdd(dlg, id, text);
    }
  } else {
    for (const char* day : kDays) Ui_ListAdd(dlg, id, day);
  }
  return 0;
}

int32_t TeleM_Report_Dialog(UiHandle owner) {
  const UiHandle dlg = TelemDialog_Create(owner, kReportSchedulerFrame, TeleM_Report_Callback, kReportSchedulerTwins, kReportSchedulerDx, kButtons);
  // Filling stands between creating and running because opening a column selects days by position,
  // which needs the items to be in the lists.
  Weekday_FillCombo(dlg, IDC_RS_NewDate, 32);
  Weekday_FillCombo(dlg, IDC_RS_CurDate, 32);
  Weekday_FillCombo(dlg, IDC_RS_NewWeekday, 8);
  Weekday_FillCombo(dlg, IDC_RS_CurWeekday, 8);
  return TelemDialog_Run(dlg);
}
