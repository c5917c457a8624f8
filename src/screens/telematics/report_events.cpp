// The included-events dialogs A and B of the report scheduler
// (report_events.h).
#include "screens/telematics/report_events.h"

#include "screens/telematics/telem_dialog.h"

namespace {

using ReportEventsT = TelematicsSettings;
// Two modal check-box dialogs are built here from tables. Each row table pairs the Current and New
// box ids with one flag of the settings record, and serves twice: the twin tables take the ids for
// layout, and EventFields turns the same rows into page fields bound to gTelemCur and gTelemNew. A
// dialog function creates its window from a frame and a twin table and then runs it. Its callback
// passes messages to one shared handler, which fills both columns at the start and lets the page
// code store later clicks. The Current column is the New one moved left by this distance.
constexpr int kReportEventsDx = 320;

}  // namespace

// clang-format off
const ReportEventRow kReportEventsA[13] = {
    {0xDBD, 0xDBE, &ReportEventsT::ReportSchedulerImpactSendOnImp_2},   // SEND "Soft" Impacts
    {0xDB1, 0xDB3, &ReportEventsT::ReportSchedulerImpactSendOnImp},     // SEND Impacts
    {0xDB2, 0xDB4, &ReportEventsT::ReportSchedulerImpactIncludeSe},
    {0xDB8, 0xDB9, &ReportEventsT::ReportSchedulerImpactIncludeHo},
    {0xDB6, 0xDBA, &ReportEventsT::ReportSchedulerCriticalSendSel},
    {0xDB5, 0xDBB, &ReportEventsT::ReportSchedulerCriticalInclude},
    {0xDB7, 0xDBC, &ReportEventsT::ReportSchedulerCriticalInclude_2},
    {0xDC3, 0xDC4, &ReportEventsT::ReportSchedulerAlarmSendSelect},
    {0xDC5, 0xDC6, &ReportEventsT::ReportSchedulerAlarmIncludeSel},
    {0xDC7, 0xDC8, &ReportEventsT::ReportSchedulerAlarmIncludeSel_2},
    {0xDD0, 0xDD1, &ReportEventsT::ReportSchedulerLogSendSelected},     // captioned "Include Impact CAN Parameters"
    {0xDD2, 0xDD3, &ReportEventsT::ReportSchedulerLogIncludeSelec},     // captioned "Include Critical CAN Parameters"
    {0xDD4, 0xDD5, &ReportEventsT::ReportSchedulerLogIncludeAccel},     // captioned "Include Impact Sensor"
};
// Several ids recur from dialog A with another meaning: 0xDB8 is the hour-meter row there and the
// maintenance switch here. An id therefore means something only together with its own dialog's
// table. The row index also matters, because the ROW entries pick their ids by position while the
// caption is written separately, so a row inserted here shifts the captions below it.
const ReportEventRow kReportEventsB[9] = {
    {0xDB8, 0xDB9, &ReportEventsT::ReportSchedulerMaintenanceSend},
    {0xDBA, 0xDBB, &ReportEventsT::ReportSchedulerMaintenanceIncl},
    {0xDBE, 0xDBF, &ReportEventsT::ReportSchedulerProductivitySen},
    {0xDC0, 0xDC1, &ReportEventsT::ReportSchedulerProductivityInc},
    {0xDC4, 0xDC5, &ReportEventsT::ReportSchedulerOSHACheckListSe},
    {0xDC6, 0xDC7, &ReportEventsT::ReportSchedulerOSHACheckListIn},
    {0xDCA, 0xDCB, &ReportEventsT::ReportSchedulerScheduleInclude},     // "SEND Hour Meter": the scheduled report's switch
    {0xDCC, 0xDCD, &ReportEventsT::ReportSchedulerScheduleInclude_2},
    {0xDCE, 0xDCF, &ReportEventsT::ReportSchedulerScheduleInclude_3},
};
// clang-format on

namespace {

// Positions are for the 560 unit wide window: the centre band begins at 240 and the column
// headings at 10 and 330, which is the same 320 shift the controls use.
const TelemFrame kFrameA = {"Report Scheduler - Included Events A", 560, 379, 240, 0xDEC,
                            {0xDE8, 0xDEB, 0xDE9, 0xDEA}, 0xDCD, "Included Events A", 28, {0xDEE, 0xDEF},
                            {10, 330}, 220, IDC_REVA_Exit, 349};
// This window is 35 units lower than A's (344 against 379), and its Exit button moves up by the
// same 35 (314 against 349).
const TelemFrame kFrameB = {"Report Scheduler - Included Events, Cont. B", 560, 344, 240, 0xDE8,
                            {0xDE4, 0xDE7, 0xDE5, 0xDE6}, 0xDAF, "Included Events B", 28, {0xDE2, 0xDE3},
                            {10, 330}, 220, IDC_REVB_Exit, 314};

// A check box of row k at y, w wide.
#define ROW(rows, k, text, y, w) {rows[k].CurId, rows[k].NewId, Twin_Check, text, 340, y, w, 10}
// A group: its title strip and frame at y, h high.
#define GROUP(curFrame, curTitle, newFrame, newTitle, title, y, h)   \
  {curTitle, newTitle, Twin_Heading, title, 330, y, 220, 10},         \
      {curFrame, newFrame, Twin_Frame, "", 330, y, 220, h}
// clang-format off
const TwinControl kTwinsA[] = {
  ROW(kReportEventsA, 0, "SEND \"Soft\" Impacts", 60, 200),
  ROW(kReportEventsA, 1, "SEND Impacts", 78, 200),
  ROW(kReportEventsA, 2, "Include Impact CAN Parameters", 89, 180),
  ROW(kReportEventsA, 3, "Include Hour Meter", 100, 180),
  ROW(kReportEventsA, 4, "SEND Critical CAN Parameters When Tripped", 155, 180),
  ROW(kReportEventsA, 5, "Include Impact CAN Parameters", 166, 180),
  ROW(kReportEventsA, 6, "Include Alarm CAN Parameters", 177, 180),
  ROW(kReportEventsA, 7, "SEND Alarm CAN Parameters When Tripped", 235, 180),
  ROW(kReportEventsA, 8, "Include Impact CAN Parameters", 246, 180),
  ROW(kReportEventsA, 9, "Include Critical CAN Parameters", 257, 180),
  ROW(kReportEventsA, 10, "Include Impact CAN Parameters", 315, 180),
  ROW(kReportEventsA, 11, "Include Critical CAN Parameters", 326, 180),
  ROW(kReportEventsA, 12, "Include Impact Sensor", 337, 180),
  GROUP(0xDD8, 0xDD9, 0xDE0, 0xDE1, "Send On Impact", 40, 80),
  GROUP(0xDDA, 0xDDB, 0xDE2, 0xDE3, "Send Critical CAN Parameters When Tripped", 135, 65),
  GROUP(0xDDC, 0xDDD, 0xDE4, 0xDE5, "Send Alarm CAN Parameters When Tripped", 215, 65),
  GROUP(0xDDE, 0xDDF, 0xDE6, 0xDE7, "Send Logged Parameters", 295, 65),
};
// Only New positions are written; the Current ones are derived. A group must enclose its rows: the
// first runs from 55 to 110 and holds the boxes at 75 and 86, each 10 high.
const TwinControl kTwinsB[] = {
  ROW(kReportEventsB, 0, "SEND Maintenance Report when Triggered", 75, 200),
  ROW(kReportEventsB, 1, "Include Hour Meter", 86, 180),
  ROW(kReportEventsB, 2, "SEND Productivity Report when Triggered", 145, 180),
  ROW(kReportEventsB, 3, "Include Hour Meter", 156, 180),
  ROW(kReportEventsB, 4, "SEND OSHA Check List w/ Problem", 215, 180),
  ROW(kReportEventsB, 5, "Include Hour Meter", 226, 180),
  ROW(kReportEventsB, 6, "SEND Hour Meter", 285, 180),
  ROW(kReportEventsB, 7, "Include Impact CAN Parameters", 296, 180),
  ROW(kReportEventsB, 8, "Include Critical CAN Parameters", 307, 180),
  GROUP(0xDD2, 0xDD3, 0xDDA, 0xDDB, "Send Maintenance Report", 55, 55),
  GROUP(0xDD4, 0xDD5, 0xDDC, 0xDDD, "Send Productivity Report", 125, 55),
  GROUP(0xDD6, 0xDD7, 0xDDE, 0xDDF, "Send OSHA Check List", 195, 55),
  GROUP(0xDD8, 0xDD9, 0xDE0, 0xDE1, "Send Scheduled Parameters", 265, 65),
};
// clang-format on
#undef GROUP
#undef ROW

// The field table of a dialog: one flag row per check box.
template <size_t N>
struct EventFields {
  PageField Rows[N];
  // Points at Rows of the same object, so an EventFields must stay where it was built; a copy
  // would still refer to the rows of its source.
  PageDecl Decl;
  // Decl receives the address and count of Rows before the body fills them, which works because
  // both tables are complete before a dialog can use them.
  explicit EventFields(const ReportEventRow (&rows)[N]) : Rows{}, Decl{nullptr, 0, Rows, N, kMaskUnits_Common} {
    // Applying one member pointer to both records guarantees that the two boxes of a row show the
    // same flag, one from each copy.
    for (size_t k = 0; k < N; ++k)
      Rows[k] = PageField{PageF_Flag, rows[k].CurId, rows[k].NewId, PageRef(&(gTelemCur.*rows[k].Flag)),
                          PageRef(&(gTelemNew.*rows[k].Flag))};
  }
};
// The row table is taken as a reference to an array of N, so a count that differs from the table's
// size does not compile.
const EventFields<13> kFieldsA(kReportEventsA);
const EventFields<9> kFieldsB(kReportEventsB);

// Both handlers: every box from its field at the start, New clicks stored,
// Current clicks undone.
intptr_t EventsCallback(UiHandle dlg, const UiEvent& ev, const TelemFrame& frame, const PageDecl& decl) {
  // Reading both records at each opening means that a reopened dialog shows the flags as they are
  // now.
  if (ev.msg == UiMsg_Init) {
    Page_ShowColumn(dlg, decl, PageSide_Cur);
    Page_ShowColumn(dlg, decl, PageSide_New);
  } else if (ev.msg == UiMsg_Command && !TelemDialog_Closing(dlg, frame, ev)) {
    // Reached only when the command did not close the dialog. The result can be ignored because no
    // row here has a dependent control to refresh.
    Page_TakeCommand(dlg, decl, ev);
  }
  return 0;
}

}  // namespace

// A and B differ only in the frame, which supplies the exit id, and in the field table.
intptr_t TeleM_ReportEventsA_Callback(UiHandle dlg, const UiEvent& ev) {
  return EventsCallback(dlg, ev, kFrameA, kFieldsA.Decl);
}
intptr_t TeleM_ReportEventsB_Callback(UiHandle dlg, const UiEvent& ev) {
  return EventsCallback(dlg, ev, kFrameB, kFieldsB.Decl);
}

// Blocks until the dialog is closed. Clicks are stored as they happen, so there is no confirm or
// cancel step, and the caller can read the final flags from gTelemNew on return.
int32_t TeleM_ReportEventsA_Dialog(UiHandle owner) {
  return TelemDialog_Run(TelemDialog_Create(owner, kFrameA, TeleM_ReportEventsA_Callback, kTwinsA, kReportEventsDx));
}
// Callback, frame and twin table must all be B's: with ids shared between the dialogs, a mixed set
// would tie boxes to the wrong flags.
int32_t TeleM_ReportEventsB_Dialog(UiHandle owner) {
  return TelemDialog_Run(TelemDialog_Create(owner, kFrameB, TeleM_ReportEventsB_Callback, kTwinsB, kReportEventsDx));
}
