// The "Maintenance" dialog (maint_settings.h).
#include "screens/telematics/maint_settings.h"

#include <array>
#include <string>
#include <vector>

#include "app/pages/page_decl.h"
#include "foundation/calendar.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "screens/events/event_log_window.h"
#include "screens/telematics/telem_dialog.h"
#include "settings/telematics_settings.h"

using T = TelematicsSettings;

// clang-format off
const MaintPeriodIds kMaintCurIds[7] = {
    {0xBBC, 0xBC2, 0xC53, 0xBC0, 0xBC3, 0xC54}, {0xBF6, 0xBEA, 0xC55, 0xBFC, 0xBE4, 0xC56},
    {0xBF7, 0xBEB, 0xC57, 0xBFD, 0xBE5, 0xC58}, {0xBF8, 0xBEC, 0xC59, 0xBFE, 0xBE6, 0xC5A},
    {0xBF9, 0xBED, 0xC5B, 0xBFF, 0xBE7, 0xC5C}, {0xBFA, 0xBEE, 0xC5D, 0xC00, 0xBE8, 0xC5E},
    {0xBFB, 0xBEF, 0xC5F, 0xC01, 0xBE9, 0xC60},
};
// Each row lists the New column's ids in the member order of MaintPeriodIds, and row k stands for
// the same period as row k of kMaintCurIds and kPeriods. Twins and Fields pair the tables by
// index, so moving a row in one table alone would join a Current box to another period's New box.
const MaintPeriodIds kMaintNewIds[7] = {
    {0xC05, 0xC06, 0xC61, 0xC08, 0xC09, 0xC62}, {0xC1D, 0xC23, 0xC63, 0xC29, 0xC2F, 0xC64},
    {0xC1E, 0xC24, 0xC65, 0xC2A, 0xC30, 0xC66}, {0xC1F, 0xC25, 0xC67, 0xC2B, 0xC31, 0xC68},
    {0xC20, 0xC26, 0xC69, 0xC2C, 0xC32, 0xC6A}, {0xC21, 0xC27, 0xC6B, 0xC2D, 0xC33, 0xC6C},
    {0xC22, 0xC28, 0xC6D, 0xC2E, 0xC34, 0xC6E},
};
// clang-format on
const int kMaintResetIds[7] = {0xC3B, 0xC3C, 0xC3D, 0xC3E, 0xC3F, 0xC40, 0xC41};
// TakeText searches this table to find which period a typed date belongs to, so position k must
// match kPeriods[k].
const int kMaintResetDateIds[7] = {0xC7A, 0xC7B, 0xC7C, 0xC7D, 0xC7E, 0xC7F, 0xC80};

namespace {

// A TwinControl row carries one position for a pair of controls; this distance goes to
// TelemDialog_Create along with those rows. The boxes in Extras don't depend on it, since each
// column's x is written out there.
constexpr int kMaintSettingsDx = 376;
// The largest 16-bit count, 65535, divided by 10 gives 6553.5; a larger set value would not fit
// the field.
constexpr Real kMaxSetHours = 6553.5L;   // 16-bit tenths of an hour
// Worked the same way: 65535 / 50 = 1310.7.
constexpr Real kMaxSetDays = 1310.7L;    // 16-bit fiftieths of a day
constexpr Real kMaxRefHours = 715827;    // 32-bit thousandths of an hour
// Date_Parse gets these bounds for the reference date and for the seven reset dates alike.
constexpr int kLowYear = 2018, kHighYear = 2100;
constexpr uint8_t kTelemAddress = 0xBF;
// Data byte n sits at gRxBuf[n + 4], so the meter's bytes 19 to 22 are gRxBuf[23] to gRxBuf[26],
// and a reply needs 22 data bytes before the last of them is present.
constexpr uint8_t kHourMeterMinLen = 22;  // data bytes up to the hour meter's last

const TelemFrame kMaintSettingsFrame = {"Maintenance", 674, 379, 297, 0xC4D, {0xC45, 0xC48, 0xC46, 0xC47}, 0xBBB,
                           "Maintenance", 28, {0xC43, 0xC44}, {10, 387}, 277, IDC_MAINT_Exit, 349};

// A period: its caption, row, the ids of its caption and unit labels, and
// its fields.
struct Period {
  const char* Caption;
  int Y;
  int CaptionIds[2], HrsLabelIds[2], DaysLabelIds[2];  // Current, New
  // Pointers to members rather than to variables let one row serve both gTelemCur and gTelemNew;
  // the caller picks the object, as in gTelemNew.*p.HoursSet.
  int32_t T::*HoursOn;
  int32_t T::*DaysOn;
  Real T::*HoursSet;
  Real T::*DaysSet;
  // The counters, which a reset reloads from HoursSet and DaysSet. In kPeriods they are the
  // members whose names end in _2.
  Real T::*HoursLeft;
  Real T::*DaysLeft;
  std::string T::*ResetDate;
  Real T::*DaysLeftRead;  // Current: the module reader's days from today to the due date
};
// clang-format off
const Period kPeriods[7] = {
  {"Monthly", 84, {0xBBD, 0xC04}, {0xBBE, 0xC07}, {0xBC1, 0xC0A},
   &T::MaintenanceMonthlyHourMeter, &T::MaintenanceMonthlyCalendar, &T::MaintenanceMonthlyTripOnHourMe,
   &T::MaintenanceMonthlyTripOnCalend, &T::MaintenanceMonthlyTripOnHourMe_2, &T::MaintenanceMonthlyTripOnCalend_2,
   &T::MaintenanceMonthlyResetDate, &T::MaintenanceMonthlyCalendarDaysFromToday},
  {"Quarterly", 99, {0xBF0, 0xC17}, {0xBBF, 0xC11}, {0xBDE, 0xC0B},
   &T::MaintenanceQuarterlyHourMeter, &T::MaintenanceQuarterlyCalendar, &T::MaintenanceQuarterlyTripOnHour,
   &T::MaintenanceQuarterlyTripOnCale, &T::MaintenanceQuarterlyTripOnHour_2, &T::MaintenanceQuarterlyTripOnCale_2,
   &T::MaintenanceQuarterlyResetDate, &T::MaintenanceQuarterlyCalendarDaysFromToday},
  {"Semi Ann.", 114, {0xBF1, 0xC18}, {0xBD9, 0xC12}, {0xBDF, 0xC0C},
   &T::MaintenanceSemiAnnuallyHourMet, &T::MaintenanceSemiAnnuallyCalenda, &T::MaintenanceSemiAnnuallyTripOnH,
   &T::MaintenanceSemiAnnuallyTripOnC, &T::MaintenanceSemiAnnuallyTripOnH_2, &T::MaintenanceSemiAnnuallyTripOnC_2,
   &T::MaintenanceSemiAnnuallyResetDate, &T::MaintenanceSemiAnnuallyCalendarDaysFromToday},
  {"Annually", 129, {0xBF2, 0xC19}, {0xBDA, 0xC13}, {0xBE0, 0xC0D},
   &T::MaintenanceAnnuallyHourMeter, &T::MaintenanceAnnuallyCalendar, &T::MaintenanceAnnuallyTripOnHourM,
   &T::MaintenanceAnnuallyTripOnCalen, &T::MaintenanceAnnuallyTripOnHourM_2, &T::MaintenanceAnnuallyTripOnCalen_2,
   &T::MaintenanceAnnuallyResetDate, &T::MaintenanceAnnuallyCalendarDaysFromToday},
  {"Biennially", 144, {0xBF3, 0xC1A}, {0xBDB, 0xC14}, {0xBE1, 0xC0E},
   &T::MaintenanceBienniallyHourMeter, &T::MaintenanceBienniallyCalendar, &T::MaintenanceBienniallyTripOnHou,
   &T::MaintenanceBienniallyTripOnCal, &T::MaintenanceBienniallyTripOnHou_2, &T::MaintenanceBienniallyTripOnCal_2,
   &T::MaintenanceBienniallyResetDate, &T::MaintenanceBienniallyCalendarDaysFromToday},
  {"Custom 1", 166, {0xBF4, 0xC1B}, {0xBDC, 0xC15}, {0xBE2, 0xC0F},
   &T::MaintenanceCustom1HourMeter, &T::MaintenanceCustom1Calendar, &T::MaintenanceCustom1TripOnHourMe,
   &T::MaintenanceCustom1TripOnCalend, &T::MaintenanceCustom1TripOnHourMe_2, &T::MaintenanceCustom1TripOnCalend_2,
   &T::MaintenanceCustom1ResetDate, &T::MaintenanceCustom1CalendarDaysFromToday},
  {"Custom 2", 181, {0xBF5, 0xC1C}, {0xBDD, 0xC16}, {0xBE3, 0xC10},
   &T::MaintenanceCustom2HourMeter, &T::MaintenanceCustom2Calendar, &T::MaintenanceCustom2TripOnHourMe,
   &T::MaintenanceCustom2TripOnCalend, &T::MaintenanceCustom2TripOnHourMe_2, &T::MaintenanceCustom2TripOnCalend_2,
   &T::MaintenanceCustom2ResetDate, &T::MaintenanceCustom2CalendarDaysFromToday},
};
// clang-format on

// The hour meter's boxes hold its set values' limit "6553.50" whole. The
// calendar column's boxes are wider: its counters run to "13537.00" days
// and below zero ("-168.00"), its set values to "1310.70"; the "[Days]"
// caption takes the room it needs.
//
// The New column's twins (the tab order: per period its hours check and set
// box, its days check and set box; the alert, its percent, Speed Limit 4 and
// the reset selections), then labels, headings and frames.
std::vector<TwinControl> Twins() {
  // The order of the push_back calls matters, because it sets the tab order. Add a control where
  // the user should reach it, not at the end.
  std::vector<TwinControl> v;
  for (int k = 0; k < 7; ++k) {
    const MaintPeriodIds &c = kMaintCurIds[k], &n = kMaintNewIds[k];
    const int y = kPeriods[k].Y;
    v.push_back({c.HoursCheck, n.HoursCheck, Twin_Check, "", 436, y, 10, 10});
    v.push_back({c.HoursSet, n.HoursSet, Twin_Number, "", 447, y - 1, 34, 13});
    v.push_back({c.HoursCounter, n.HoursCounter, Twin_Value, "", 504, y - 1, 34, 13});
    v.push_back({c.DaysCheck, n.DaysCheck, Twin_Check, "", 550, y, 10, 10});
    v.push_back({c.DaysSet, n.DaysSet, Twin_Number, "", 562, y - 1, 34, 13});
    v.push_back({c.DaysCounter, n.DaysCounter, Twin_Value, "", 623, y - 1, 38, 13});
  }
  v.push_back({IDC_MAINT_CurAlert, IDC_MAINT_NewAlert, Twin_Check, "Alert when x% of maintenance reached", 446, 216,
               166, 10});
  v.push_back({IDC_MAINT_CurPercent, IDC_MAINT_NewPercent, Twin_Number, "", 617, 215, 40, 13});
  v.push_back({IDC_MAINT_CurSpeed4, IDC_MAINT_NewSpeed4, Twin_Check, "Enable Speed Limit 4 on maintenance expiration",
               446, 230, 200, 10});
  static const char* const kResetCaptions[7] = {"Reset Monthly",    "Reset Quarterly", "Reset Semi An.",
                                                "Reset Annually",   "Reset Biennially", "Reset Custom 1",
                                                "Reset Custom 2"};
  // These have no Current twin, hence the id 0. The first four periods fill the left column and
  // the other three the right, with k % 4 as the line: Custom 1 (k = 5) lands at x 530, y 290 + 15
  // = 305.
  for (int k = 0; k < 7; ++k)
    v.push_back({0, kMaintResetIds[k], Twin_Check, kResetCaptions[k], k < 4 ? 392 : 530, 290 + 15 * (k % 4),
                 k < 4 ? 78 : 80, 10});
  // Captions and units come in a second pass over the periods so that they don't fall between the
  // check and edit boxes in the list.
  for (int k = 0; k < 7; ++k) {
    const Period& p = kPeriods[k];
    v.push_back({p.CaptionIds[0], p.CaptionIds[1], Twin_LabelRight, p.Caption, 391, p.Y, 43, 11});
    v.push_back({p.HrsLabelIds[0], p.HrsLabelIds[1], Twin_Label, "[Hrs]", 483, p.Y + 1, 20, 10});
    v.push_back({p.DaysLabelIds[0], p.DaysLabelIds[1], Twin_Label, "[Days]", 598, p.Y + 1, 24, 10});
  }
  const TwinControl fixed[] = {
      {0xC37, 0xC39, Twin_Label, "Set", 447, 72, 34, 10},
      {0xC73, 0xC75, Twin_Label, "Cntr", 504, 72, 34, 10},
      {0xC38, 0xC3A, Twin_Label, "Set", 562, 72, 30, 10},
      {0xC74, 0xC76, Twin_Label, "Cntr", 623, 72, 38, 10},
      {0xBC9, 0xC78, Twin_LabelRight, "Last Maintenance Reset", 388, 261, 100, 10},
      {0xBCB, 0xBCE, Twin_Label, "Date", 491, 250, 50, 10},
      {0xBCC, 0xBCF, Twin_Label, "Time", 544, 250, 50, 10},
      {0xBCD, 0xBD0, Twin_Label, "Hour Meter", 597, 250, 60, 10},
      {0xBC4, 0xC02, Twin_Heading, "Run Hours (Hour Meter)", 388, 55, 152, 10},
      {0xC6F, 0xC71, Twin_Frame, "", 388, 55, 152, 150},
      {0xBC5, 0xC03, Twin_Heading, "Calendar Time", 546, 55, 118, 10},
      {0xC70, 0xC72, Twin_Frame, "", 546, 55, 118, 150},
      {0xC4B, 0xC4C, Twin_Heading, "Maintenance Settings", 382, 30, 286, 10},
      {0xC49, 0xC4A, Twin_Frame, "", 382, 30, 286, 325},
  };
  v.insert(v.end(), std::begin(fixed), std::end(fixed));
  return v;
}

// The reference boxes and the last-reset dates take typed text but are no
// tab stops; then the notes and the band's buttons.
std::vector<PageControl> Extras() {
  // Shared by the New reference boxes and the reset dates; the Current reference boxes take
  // kPageS_CurBox instead.
  constexpr uint32_t kTyped = UiS_Right | UiS_AutoHScroll | UiS_Border;
  std::vector<PageControl> v = {
      {IDC_MAINT_CurRefDate, UiKind_Edit, kPageS_CurBox, "", 114, 260, 50, 13, 1},
      {IDC_MAINT_CurRefTime, UiKind_Edit, kPageS_CurBox, "", 167, 260, 50, 13, 1},
      {IDC_MAINT_CurRefHours, UiKind_Edit, kPageS_CurBox, "", 220, 260, 60, 13, 1},
      {IDC_MAINT_NewRefDate, UiKind_Edit, kTyped, "", 491, 260, 50, 13, 1},
      {IDC_MAINT_NewRefTime, UiKind_Edit, kTyped, "", 544, 260, 50, 13, 1},
      {IDC_MAINT_NewRefHours, UiKind_Edit, kTyped, "", 597, 260, 60, 13, 1},
  };
  // Same grid as the reset check boxes in Twins, one unit higher: Custom 1's date box is at x 610,
  // y 289 + 15 = 304, beside its check at y 305. Move both together.
  for (int k = 0; k < 7; ++k)
    v.push_back({kMaintResetDateIds[k], UiKind_Edit, kTyped, "", k < 4 ? 470 : 610, 289 + 15 * (k % 4), 50, 13, 1});
  const PageControl rest[] = {
      {0xC77, UiKind_Label, 0, "NOTE:  Maintenance Counters (Cntr) count down to zero.", 17, 299, 262, 10, 1,
       PageColors_Page},
      {0xBC6, UiKind_Label, 0,
       "NOTE:  Checking a parameter enables E-Mail alerts when maintenance expires/trips  (based on  internal "
       "calendar-clock and/or hour meter - which ever expires first)",
       17, 314, 263, 35, 1, PageColors_Page},
      {IDC_MAINT_EventLog, UiKind_Button, kPageS_Button, "Event  Log", 302, 115, 70, 20, 2},
      {IDC_MAINT_SetHrMeter, UiKind_Button, 0, "Set Hr Meter", 302, 195, 70, 20, 2},
      {IDC_MAINT_GetDateTime, UiKind_Button, kPageS_Button, "Get Date/Time", 302, 231, 70, 20, 2},
      {IDC_MAINT_Reset, UiKind_Button, kPageS_Button, "Reset Maint", 302, 256, 70, 20, 2},
  };
  v.insert(v.end(), std::begin(rest), std::end(rest));
  return v;
}

// Rows 6k .. 6k + 5 of period k: the two switches, the two set values, the
// two counters (shown only); then the single fields.
enum : size_t { kRowHoursOn, kRowDaysOn, kRowHoursSet, kRowDaysSet, kRowHoursLeft, kRowDaysLeft, kPerPeriod };
// With six rows per period the single fields start at row 42, and kRowCount comes to 48. These
// names are plain indexes into the table built by Fields, so the add calls there must keep exactly
// this order.
enum : size_t { kRowAlert = 7 * kPerPeriod, kRowPercent, kRowSpeed4, kRowRefHours, kRowRefDate, kRowRefTime, kRowCount };

// Serves as the edit handler of the counter boxes: its empty body stores nothing, so text in such
// a box can't change a counter.
void ShownOnly(UiHandle, const PageField&, Real) {}

std::vector<PageField> Fields() {
  std::vector<PageField> v;
  // Binds one settings member twice, in gTelemCur for the Current box and in gTelemNew for the New
  // one.
  const auto twin = [](auto T::*m) { return std::pair{PageRef(&(gTelemCur.*m)), PageRef(&(gTelemNew.*m))}; };
  const auto add = [&v](PageFieldKind kind, int cur, int neu, std::pair<PageRef, PageRef> f, const char* mask = nullptr,
                        PageLimit lo = {}, PageLimit hi = {}, PageEdit edit = nullptr) {
    v.push_back({kind, cur, neu, f.first, f.second, mask, lo, hi, nullptr, edit});
  };
  // Six add calls per period, in the order of the kRow names. Semi Ann. (k = 2) therefore owns
  // rows 12 to 17, with its days set value at 12 + 3 = 15.
  for (int k = 0; k < 7; ++k) {
    const Period& p = kPeriods[k];
    const MaintPeriodIds &c = kMaintCurIds[k], &n = kMaintNewIds[k];
    add(PageF_Flag, c.HoursCheck, n.HoursCheck, twin(p.HoursOn));
    add(PageF_Flag, c.DaysCheck, n.DaysCheck, twin(p.DaysOn));
    add(PageF_Number, c.HoursSet, n.HoursSet, twin(p.HoursSet), "#####0.00", 0, kMaxSetHours);
    add(PageF_Number, c.DaysSet, n.DaysSet, twin(p.DaysSet), "#####0.00", 0, kMaxSetDays);
    add(PageF_Number, c.HoursCounter, n.HoursCounter, twin(p.HoursLeft), "#####0.00", {}, {}, ShownOnly);
    // The one pair that can't use twin: the Current box shows the days worked out by the module
    // reader, while the New box shows the stored counter that a reset rewrites.
    add(PageF_Number, c.DaysCounter, n.DaysCounter,
        std::pair{PageRef(&(gTelemCur.*p.DaysLeftRead)), PageRef(&(gTelemNew.*p.DaysLeft))}, "#####0.00", {}, {},
        ShownOnly);
  }
  add(PageF_Flag, IDC_MAINT_CurAlert, IDC_MAINT_NewAlert, twin(&T::MaintenanceWarnAtXPctON));
  add(PageF_Number, IDC_MAINT_CurPercent, IDC_MAINT_NewPercent, twin(&T::MaintenanceWarnAtXPct), "#####.00", 0, 100);
  add(PageF_Flag, IDC_MAINT_CurSpeed4, IDC_MAINT_NewSpeed4, twin(&T::MaintenanceSpeed4OnMaintExpira));
  add(PageF_Number, IDC_MAINT_CurRefHours, IDC_MAINT_NewRefHours, twin(&T::MaintenanceMaintenanceReferenc_3),
      "#######0.000", 0, kMaxRefHours);
  // Date and time carry no limits here, because TakeText parses them before the page code sees the
  // event.
  add(PageF_Text, IDC_MAINT_CurRefDate, IDC_MAINT_NewRefDate, twin(&T::MaintenanceMaintenanceReferenc));
  add(PageF_Text, IDC_MAINT_CurRefTime, IDC_MAINT_NewRefTime, twin(&T::MaintenanceMaintenanceReferenc_2));
  return v;
}

// Built once, on first use, and never changed afterwards. Decl keeps a raw pointer to the vector's
// elements, so adding rows later could leave that pointer dangling.
const std::vector<PageField>& FieldTable() {
  static const std::vector<PageField> v = Fields();
  return v;
}
const PageDecl& Decl() {
  static const PageDecl d = {nullptr, 0, FieldTable().data(), FieldTable().size(), kMaskUnits_Common};
  return d;
}
const PageField& MaintSettingsRow(size_t r) { return FieldTable()[r]; }

// The reset selections live only while the dialog is open.
std::array<bool, 7> gResetSelected{};

// A period's set and counter boxes of one kind follow its switch; the
// percent box follows the alert.
void EnableByFlags(UiHandle dlg, PageSide side) {
  // Reads the switch from the settings field, not from the check box, so a changed switch must be
  // stored before this runs.
  const auto on = [](size_t r, PageSide s) { return Page_FieldRef(MaintSettingsRow(r), s).Get() != 0; };
  for (size_t k = 0; k < 7; ++k) {
    // For Quarterly (k = 1) the base is 6: row 6 switches the hours boxes in rows 8 and 10, and
    // row 7 the days boxes in rows 9 and 11.
    const size_t base = k * kPerPeriod;
    for (size_t r : {kRowHoursSet, kRowHoursLeft}) Ui_Enable(dlg, Page_FieldId(MaintSettingsRow(base + r), side), on(base, side));
    for (size_t r : {kRowDaysSet, kRowDaysLeft})
      Ui_Enable(dlg, Page_FieldId(MaintSettingsRow(base + r), side), on(base + kRowDaysOn, side));
  }
  Ui_Enable(dlg, Page_FieldId(MaintSettingsRow(kRowPercent), side), on(kRowAlert, side));
}

// Clears the array and the check boxes together. The array outlives the dialog, so without this
// call at opening a selection left from the last time would still count in ResetMaintenance while
// its box showed nothing.
void ClearResetSelections(UiHandle dlg) {
  for (int k = 0; k < 7; ++k) {
    gResetSelected[static_cast<size_t>(k)] = false;
    Ui_SetCheck(dlg, kMaintResetIds[k], false);
  }
}

// The reset dates are not rows of the field table, so Page_ShowColumn doesn't fill them; they are
// written here, from the New settings only.
void ShowResetDates(UiHandle dlg) {
  for (int k = 0; k < 7; ++k) Ui_SetText(dlg, kMaintResetDateIds[k], gTelemNew.*kPeriods[k].ResetDate);
}

}  // namespace

// The module's hour meter from its live sample, in hours; false when the
// exchange failed (the link has shown why) or the reply is too short to
// hold it (said here).
bool ReadHourMeter(Real& hours) {
  if (!Corvan_Request(kTelemAddress, Cmd_LiveSample, 1)) return false;
  // Tested before gRxBuf is touched, so bytes that don't belong to this reply are never taken for
  // a reading.
  if (gReqLen < kHourMeterMinLen) {
    Msg_Box("Hour Meter data could not be read from the ECM", " ", MsgBox_Ok | MsgBox_IconError);
    return false;
  }
  uint32_t count = 0;
  // Low byte first: 40 E2 01 00 (hex) gives 0x0001E240 = 123456, which is 123.456 hours. The cast
  // to unsigned comes before the shift, since shifting a high byte by 24 as a signed int could
  // overflow.
  for (int i = 0; i < 4; ++i) count |= static_cast<uint32_t>(gRxBuf[23 + i]) << (8 * i);
  hours = static_cast<Real>(count) / 1000.0L;
  return true;
}

namespace {

// The reference point: the PC's date and time, then the module's hour
// meter when it answers. A reference point is one moment: "Get Date/Time"
// (whole) takes the date and time only with the hour meter and changes
// nothing when the reading does not come; a reset takes the PC's date and
// time in any case.
void TakeReference(UiHandle dlg, bool whole) {
  // The clock is sampled before the exchange, so a slow reply or an error box left open doesn't
  // move the reference time.
  SysTime now;
  Sys_LocalTime(now);
  T& n = gTelemNew;
  Real hours = 0;
  const bool read = ReadHourMeter(hours);
  // Must stay ahead of the first assignment: it is what leaves the old date, time and hours
  // together when "Get Date/Time" gets no reading.
  if (whole && !read) return;
  n.MaintenanceMaintenanceReferenc = Date_Text(now);
  n.MaintenanceMaintenanceReferenc_2 = Time_Text(now);
  Page_ShowField(dlg, Decl(), MaintSettingsRow(kRowRefDate), PageSide_New);
  Page_ShowField(dlg, Decl(), MaintSettingsRow(kRowRefTime), PageSide_New);
  // In a reset without a reading, the date and time are new while the reference hours keep their
  // earlier value.
  if (read) {
    n.MaintenanceMaintenanceReferenc_3 = hours;
    Page_ShowField(dlg, Decl(), MaintSettingsRow(kRowRefHours), PageSide_New);
  }
}

// Works on the selections gathered in gResetSelected. Cancelling returns before anything changes,
// so the selections stay; confirming clears them, even if the hour meter could not be read.
void ResetMaintenance(UiHandle dlg) {
  if (Msg_Box("Are you sure you want to reset Maintenance?   ", "Maintenance Reset",
              MsgBox_OkCancel | MsgBox_IconExclamation | MsgBox_TaskModal) != MsgBox_IdOk)
    return;
  bool any = false;
  for (bool s : gResetSelected) any = any || s;
  // Has to run before the loop, which copies the new reference date into each selected period.
  // With nothing selected there is no exchange and the reference point stays as it was.
  if (any) TakeReference(dlg, false);
  T& n = gTelemNew;
  const bool alert = n.MaintenanceWarnAtXPctON != 0;
  for (size_t k = 0; k < 7; ++k) {
    if (!gResetSelected[k]) continue;
    const Period& p = kPeriods[k];
    // Period k owns bits 2k and 2k + 1. For Semi Ann. (k = 2) the mask is 3 << 4 = 0x30, so bits 4
    // and 5 are cleared and the other periods' bits are kept.
    n.MaintenanceTripFlags = static_cast<uint16_t>(n.MaintenanceTripFlags & ~(3u << (2 * k)));
    // With a set value of 500 hours and the alert on at 80 %, the counter restarts at 80 * 500 /
    // 100 = 400; with the alert off it restarts at 500.
    n.*p.HoursLeft = alert ? n.MaintenanceWarnAtXPct * (n.*p.HoursSet) / 100.0L : n.*p.HoursSet;
    n.*p.DaysLeft = alert ? n.MaintenanceWarnAtXPct * (n.*p.DaysSet) / 100.0L : n.*p.DaysSet;
    Page_ShowField(dlg, Decl(), MaintSettingsRow(k * kPerPeriod + kRowHoursLeft), PageSide_New);
    Page_ShowField(dlg, Decl(), MaintSettingsRow(k * kPerPeriod + kRowDaysLeft), PageSide_New);
    // Correct only because TakeReference has already stored today's date; it does so in a reset
    // even when the meter doesn't answer.
    n.*p.ResetDate = n.MaintenanceMaintenanceReferenc;
  }
  ShowResetDates(dlg);
  ClearResetSelections(dlg);
}

// The typed texts: dates within 2018..2100, times of day.
bool TakeText(UiHandle dlg, const UiEvent& ev) {
  // Returning false hands the event on to the rest of MaintSettingsOnCommand; true means the text
  // has been stored and shown again.
  if (!Page_LeftTyped(dlg, ev)) return false;
  std::string text = Ui_GetText(dlg, ev.id);
  std::string* field = nullptr;
  if (ev.id == IDC_MAINT_NewRefDate) field = &gTelemNew.MaintenanceMaintenanceReferenc;
  for (int k = 0; k < 7; ++k)
    if (ev.id == kMaintResetDateIds[k]) field = &(gTelemNew.*kPeriods[k].ResetDate);
  // The New reference date and the seven reset dates share one parser; field stays null for other
  // ids, which leaves the time box to be tested next.
  if (field != nullptr) {
    *field = Date_Parse(text, "-", kLowYear, kHighYear);
  } else if (ev.id == IDC_MAINT_NewRefTime) {
    field = &gTelemNew.MaintenanceMaintenanceReferenc_2;
    *field = Date_Parse2(text, ":");
  } else {
    return false;
  }
  // Writes the parsed result back, so the box shows what was stored rather than what was typed.
  Ui_SetText(dlg, ev.id, *field);
  return true;
}

// The order of the steps matters. TakeText goes first because the reference date and time are also
// text rows of the field table, and the page code would otherwise get them without the date and
// time parsing.
void MaintSettingsOnCommand(UiHandle dlg, const UiEvent& ev) {
  if (TakeText(dlg, ev)) return;
  // A stored edit may have changed a switch, so the greying is redone, for the New column only, as
  // Current fields are not edited here.
  if (Page_TakeCommand(dlg, Decl(), ev)) return EnableByFlags(dlg, PageSide_New);
  // The reset checks belong to no settings field, so the page code doesn't know them; their state
  // is copied to gResetSelected for ResetMaintenance to use later.
  for (size_t k = 0; k < 7; ++k)
    if (ev.id == kMaintResetIds[k]) gResetSelected[k] = Ui_GetCheck(dlg, ev.id);
  // Other notifications that carry a button's id, such as a change of focus, must not start an
  // exchange or a reset.
  if (ev.code != UiCode_Clicked && ev.code != UiCode_Accel) return;
  switch (ev.id) {
    case IDC_MAINT_EventLog: EvtLog_Window(dlg); break;
    case IDC_MAINT_GetDateTime: TakeReference(dlg, true); break;
    case IDC_MAINT_Reset: ResetMaintenance(dlg); break;
    default: break;  // "Set Hr Meter" has no action
  }
}

}  // namespace

intptr_t TeleM_Maint_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    // Comes first so that the dialog opens with no period selected, whatever the previous use left
    // in gResetSelected.
    ClearResetSelections(dlg);
    for (PageSide side : {PageSide_Cur, PageSide_New}) {
      Page_ShowColumn(dlg, Decl(), side);
      // Both columns need this at opening; later calls touch only the New one.
      EnableByFlags(dlg, side);
    }
    ShowResetDates(dlg);
  } else if (ev.msg == UiMsg_Command && !TelemDialog_Closing(dlg, kMaintSettingsFrame, ev)) {
    // Reached only when TelemDialog_Closing has not taken the event, so a command that closes the
    // dialog is not also handled as an edit.
    MaintSettingsOnCommand(dlg, ev);
  }
  return 0;
}

int32_t TeleM_Maint_Dialog(UiHandle owner) {
  // Static because the dialog gets raw pointers into these vectors; they are built at the first
  // opening and reused at later ones.
  static const std::vector<TwinControl> twins = Twins();
  static const std::vector<PageControl> extras = Extras();
  return TelemDialog_Run(TelemDialog_Create(owner, kMaintSettingsFrame, TeleM_Maint_Callback, twins.data(), twins.size(), kMaintSettingsDx,
                                            extras.data(), extras.size()));
}
