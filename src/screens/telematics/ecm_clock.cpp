// The module clock dialog (ecm_clock.h).
#include "screens/telematics/ecm_clock.h"

#include <cstdio>
#include <string>

#include "app/pages/page_decl.h"
#include "foundation/calendar.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "screens/telematics/telem_dialog.h"
#include "settings/telematics_settings.h"

// Runs the modal dialog that edits the daylight-saving rule and the New module clock beside the PC
// clock. EcmDateTime_Dialog builds the controls and fills the lists; the callback hands the init
// message to EcmClockOpen and commands to OnCommand, which sorts them into boxes left, list
// choices and clicks. The handlers write straight into shared globals (gTelemNew, gEcmClockTexts,
// gPcClock, the gTelem_ switches) and show the result again, so closing has nothing left to store.
// The New UTC bias must be settled before the New date and time, which are computed from it and
// the PC snapshot.
SysTime gClockWorkTime{};

namespace {

// clang-format off
const char* const TimeZoneTable[kTimeZoneRows] = {
  "UTC -  12:00   IDLW       Howland Island",
  "UTC -  11:00   SST         American Samoa",
  "UTC -  10:00   HST         Hawaii - US",
  "UTC -  09:30   MART      French Polynesia",
  "UTC -  09:00   AKST       Alaska - US",
  "UTC -  08:00   PST         California - US",
  "UTC -  07:00   MST         New Mexico - US",
  "UTC -  06:00   CST         Dallas, TX - US",
  "UTC -  05:00   EST         New York City, NY - US",
  "UTC -  04:00   AST         Bermuda",
  "UTC -  03:30   NST         New Foundland - Canada",
  "UTC -  03:00   BRT         Brazil (most)",
  "UTC -  02:00   GST         South Georgia - UK",
  "UTC -  01:00   AZOT       Portugal",
  "UTC -  00:00   GMT        UK",
  "UTC + 01:00   CET         France, Germany",
  "UTC + 02:00   EET         Greece",
  "UTC + 03:00   MSK        Moscow - Russia",
  "UTC + 03:30   IRST        Iran",
  "UTC + 04:00   GET        Georgia",
  "UTC + 04:30   AFT         Afghanistan",
  "UTC + 05:00   PKT         Pakistan",
  "UTC + 05:30   IST           India",
  "UTC + 05:45   NPT         Nepal",
  "UTC + 06:00   BST         Bangladesh",
  "UTC + 06:30   MMT        Myanmar",
  "UTC + 07:00   WIB         Western Indonesia",
  "UTC + 08:00   CST         China",
  "UTC + 08:45   ACWST    Western Australia",
  "UTC + 09:00   JST          Japan, South Korea",
  "UTC + 09:30   ACST       Central Australia",
  "UTC + 10:00   GST         Guam",
  "UTC + 10:30   LHST        Lord Howe Island - Australia",
  "UTC + 11:00   NFT          Norfolk",
  "UTC + 12:00   NZST        New Zealand (most)",
  "UTC + 12:45   CHAST     Catham Islands - New Zealand",
  "UTC + 13:00   WST         West Samoa",
  "UTC + 14:00   LINT          Line Islands",
};
// clang-format on
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
// Sunday must stay first: the rule stores list position + 1, so Sunday is 1, while wDayOfWeek
// counts Sunday as 0.
const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// "Last" is stored as 5, the same number the platform's recurring transition form uses for the
// last such weekday of a month.
const char* const kWeeks[] = {"1st", "2nd", "3rd", "4th", "Last"};

constexpr PageColors kGrey = PageColors_Page;
constexpr uint32_t kShow = UiS_ReadOnly | UiS_Right | UiS_Border;
constexpr uint32_t kBox = kPageS_NewBox;
constexpr uint32_t kList = UiS_TabStop;
// The heading and label ids are bases to which a running number is added. Headings use 0 to 12
// (0x820 to 0x82C) and labels 0 to 7 (0x840 to 0x847), so new ones have room before the next base;
// past it, ids would collide.
enum : int {
  IDC_ECK_Group1 = 0x810, IDC_ECK_Title1, IDC_ECK_Group2, IDC_ECK_Title2, IDC_ECK_Group3, IDC_ECK_Title3,
  IDC_ECK_Head = 0x820,   // + column of a group's headings
  IDC_ECK_Label = 0x840,  // + row labels
  IDC_ECK_Note = 0x860, IDC_ECK_Band, IDC_ECK_EdgeTop, IDC_ECK_EdgeLeft, IDC_ECK_EdgeRight,
};

// The grid columns (Date, Day, Time, Bias [Min], [Hrs]) and their rows.
constexpr int kGx[5] = {200, 262, 324, 386, 448};
constexpr int kGw[5] = {58, 58, 58, 58, 58};
// One grid row gives four table entries: the label, set 2 units lower to line up with the box
// text, and three read-only boxes. The bias boxes are a separate macro because the UTC row has
// none.
#define GRID_ROW(n, label, y, date, day, time) \
  {IDC_ECK_Label + (n), UiKind_Label, UiS_Right, label, 12, (y) + 2, 184, 10, 1, kGrey}, \
  {date, UiKind_Edit, kShow, "", kGx[0], y, kGw[0], 12, 1}, {day, UiKind_Edit, kShow, "", kGx[1], y, kGw[1], 12, 1}, \
  {time, UiKind_Edit, kShow, "", kGx[2], y, kGw[2], 12, 1}
#define GRID_BIAS(y, minutes, hours) \
  {minutes, UiKind_Edit, kShow, "", kGx[3], y, kGw[3], 12, 1}, {hours, UiKind_Edit, kShow, "", kGx[4], y, kGw[4], 12, 1}
#define HEAD(n, text, x, y, w) {IDC_ECK_Head + (n), UiKind_Label, UiS_Center, text, x, y, w, 10, 3, kGrey}

// The rule columns (Month, Day, Day of Month, Time [Military], Bias [Min]).
constexpr int kRx[5] = {70, 150, 230, 310, 376};

// clang-format off
const PageControl kControls[] = {
  // Group 1: the PC's clock and the chosen zone (read-only but the zone list).
  HEAD(0, "Date", kGx[0], 24, kGw[0]), HEAD(1, "Day", kGx[1], 24, kGw[1]), HEAD(2, "Time", kGx[2], 24, kGw[2]),
  HEAD(3, "Bias [Min]", kGx[3], 24, kGw[3]), HEAD(4, "[Hrs]", kGx[4], 24, kGw[4]),
  GRID_ROW(0, "UTC Date && Time", 36, IDC_CLK_UtcDate, IDC_CLK_UtcDay, IDC_CLK_UtcTime),
  GRID_ROW(1, "Daylight Saving Date && Time Start", 51, IDC_CLK_DstDate, IDC_CLK_DstDay, IDC_CLK_DstTime),
  GRID_BIAS(51, IDC_CLK_DstMinutes, IDC_CLK_DstHours),
  GRID_ROW(2, "Standard Date && Time Start", 66, IDC_CLK_StdDate, IDC_CLK_StdDay, IDC_CLK_StdTime),
  GRID_BIAS(66, IDC_CLK_StdMinutes, IDC_CLK_StdHours),
  GRID_ROW(3, "Current (Computer) Date && Time", 81, IDC_CLK_LocalDate, IDC_CLK_LocalDay, IDC_CLK_LocalTime),
  GRID_BIAS(81, IDC_CLK_LocalMinutes, IDC_CLK_LocalHours),
  {IDC_CLK_ZoneList, UiKind_Combo, kList | UiS_ExtendedUi, "", 12, 96, 184, 200, 1},
  {IDC_CLK_ZoneDate, UiKind_Edit, kShow, "", kGx[0], 96, kGw[0], 12, 1},
  {IDC_CLK_ZoneDay, UiKind_Edit, kShow, "", kGx[1], 96, kGw[1], 12, 1},
  {IDC_CLK_ZoneTime, UiKind_Edit, kShow, "", kGx[2], 96, kGw[2], 12, 1},
  GRID_BIAS(96, IDC_CLK_ZoneMinutes, IDC_CLK_ZoneHours),

  // Group 2: the daylight-saving rule and its presets.
  HEAD(5, "Month", kRx[0], 144, 76), HEAD(6, "Day", kRx[1], 144, 76), HEAD(7, "Day of Month", kRx[2], 144, 76),
  HEAD(8, "Time [Military]", kRx[3], 144, 62), HEAD(9, "Bias [Min]", kRx[4], 144, 50),
  {IDC_ECK_Label + 4, UiKind_Label, UiS_Right, "Start:", 20, 158, 46, 10, 1, kGrey},
  {IDC_DST_StartMonth, UiKind_Combo, kList, "", kRx[0], 156, 76, 150, 1},
  {IDC_DST_StartWeekday, UiKind_Combo, kList, "", kRx[1], 156, 76, 120, 1},
  {IDC_DST_StartWeek, UiKind_Combo, kList, "", kRx[2], 156, 76, 90, 1},
  {IDC_DST_StartTime, UiKind_Edit, kBox | UiS_Center, "", kRx[3], 156, 62, 12, 1},
  {IDC_DST_StartMinutes, UiKind_Edit, kBox, "", kRx[4], 156, 50, 12, 1},
  {IDC_ECK_Label + 5, UiKind_Label, UiS_Right, "End:", 20, 176, 46, 10, 1, kGrey},
  {IDC_DST_EndMonth, UiKind_Combo, kList, "", kRx[0], 174, 76, 150, 1},
  {IDC_DST_EndWeekday, UiKind_Combo, kList, "", kRx[1], 174, 76, 120, 1},
  {IDC_DST_EndWeek, UiKind_Combo, kList, "", kRx[2], 174, 76, 90, 1},
  {IDC_DST_EndTime, UiKind_Edit, kBox | UiS_Center, "", kRx[3], 174, 62, 12, 1},
  {IDC_DST_EndMinutes, UiKind_Edit, kBox, "", kRx[4], 174, 50, 12, 1},
  {IDC_DST_PresetUs, UiKind_Radio, UiS_Group | UiS_TabStop, "US", 460, 148, 40, 10, 1, kGrey},
  {IDC_DST_PresetEu, UiKind_Radio, 0, "EU", 460, 164, 40, 10, 1, kGrey},
  {IDC_DST_PresetOther, UiKind_Radio, 0, "Other", 460, 180, 40, 10, 1, kGrey},

  // Group 3: the New module clock.
  HEAD(10, "ECM Date", 300, 222, 62), HEAD(11, "ECM Time", 368, 222, 62), HEAD(12, "UTC Bias [Min]", 436, 222, 70),
  {IDC_ECK_UseDst, UiKind_CheckBox, UiS_TabStop, "Use Daylight Saving", 14, 236, 180, 10, 1, kGrey},
  {IDC_ECK_Manual, UiKind_CheckBox, UiS_TabStop, "Manual Time Zone Config", 14, 250, 180, 10, 1, kGrey},
  {IDC_ECK_Program, UiKind_CheckBox, UiS_TabStop, "Program ECM w/ Date, Time, and Time Zone", 14, 264, 180, 10, 1,
   kGrey},
  {IDC_ECK_Label + 6, UiKind_Label, UiS_Right, "ECM Standard Date && Time", 196, 238, 100, 10, 1, kGrey},
  {IDC_ECK_Date, UiKind_Edit, kBox | UiS_Center, "", 300, 236, 62, 12, 1},
  {IDC_ECK_Time, UiKind_Edit, kBox | UiS_Center, "", 368, 236, 62, 12, 1},
  {IDC_ECK_UtcBias, UiKind_Edit, kBox, "", 436, 236, 70, 12, 1},
  {IDC_ECK_Label + 7, UiKind_Label, UiS_Right, "Daylight Saving Bias [Minutes]", 290, 256, 142, 10, 1, kGrey},
  {IDC_ECK_DstBias, UiKind_Edit, kBox, "", 436, 254, 70, 12, 1},

  {IDC_ECK_Note, UiKind_Label, 0,
   "NOTE:  Use 'Date && Time' Button for System Date and Time.  Use Time Zone Button to choose any global time "
   "zone.", 12, 292, 536, 10, 1, kGrey},
  {IDC_ECK_Now, UiKind_Button, kPageS_Button, "Date && Time", 20, 318, 80, 20, 2},
  {IDC_ECK_Notes, UiKind_Button, kPageS_Button, "Notes", 110, 318, 80, 20, 2},
  {IDC_ECK_Exit, UiKind_Button, kPageS_Button, "Exit", 460, 318, 80, 20, 2},

  // Titles and frames behind the controls above.
  {IDC_ECK_Title1, UiKind_Label, UiS_Center, "Time Parameters", 190, 8, 180, 11, 5, PageColors_Section},
  {IDC_ECK_Group1, UiKind_Frame, 0, "", 6, 8, 548, 106},
  {IDC_ECK_Title2, UiKind_Label, UiS_Center, "Daylight Saving Setup", 190, 126, 180, 11, 5, PageColors_Section},
  {IDC_ECK_Group2, UiKind_Frame, 0, "", 6, 126, 548, 70},
  {IDC_ECK_Title3, UiKind_Label, UiS_Center, "Set ECM Date && Time", 190, 206, 180, 11, 5, PageColors_Section},
  {IDC_ECK_Group3, UiKind_Frame, 0, "", 6, 206, 548, 76},
  {IDC_ECK_Band, UiKind_Rect, 0, "", 0, 310, 560, 36, 0, PageColors_White},
  {IDC_ECK_EdgeTop, UiKind_Rect, 0, "", 0, 0, 560, 2, 0, PageColors_White},
  {IDC_ECK_EdgeLeft, UiKind_Rect, 0, "", 0, 0, 2, 346, 0, PageColors_White},
  {IDC_ECK_EdgeRight, UiKind_Rect, 0, "", 558, 0, 2, 346, 0, PageColors_White},
};
// clang-format on
#undef GRID_ROW
#undef GRID_BIAS
#undef HEAD

// The height of 346 matches the side edges and the button band (310 + 36) in the control table;
// change them together.
const UiDialogDef kEcmClockDialog = {"Set ECM Date and Time", 0, 0, 560, 346,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

// The seven lists in the order the builder fills them.
constexpr int kLists[] = {IDC_DST_StartMonth, IDC_DST_StartWeekday, IDC_DST_StartWeek, IDC_DST_EndWeek,
                          IDC_DST_EndWeekday, IDC_DST_EndMonth,     IDC_CLK_ZoneList};

// The remainder keeps the text at two digits, so 7 gives "07" and 123 would give "23". The callers
// here clip their values first, so it does not alter what they pass.
std::string Two(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02u", v % 100);
  return b;
}
// Takes 64 bits so that callers can negate a stored 32-bit bias without overflow, even for the
// lowest value.
std::string Minutes(int64_t v) { return Format_Mask(static_cast<Real>(v), "#####0"); }

// The UTC time t expressed in a zone of bias b (UTC = local + b). Biases
// lie within a day (the boxes clip to it; a module's is held there too).
SysTime Shift(const SysTime& utc, int32_t bias) {
  // The clip comes before the casts below, because the minute routines take an unsigned 16-bit
  // count. With a bias of 300, UTC 14:00 becomes 09:00 by subtraction; with -60 it becomes 15:00
  // by adding 60.
  if (bias > 1440) bias = 1440;
  if (bias < -1440) bias = -1440;
  SysTime out = utc;
  if (bias >= 0)
    DateTime_SubMinutes(static_cast<uint16_t>(bias), utc, out);
  else
    DateTime_AddMinutes(static_cast<uint16_t>(-bias), utc, out);
  return out;
}

SysTime PcUtc() {
  // Reads the stored snapshot, not the running clock, so the time stands still between refreshes.
  // The braces fill SysTime by position, with the weekday before the day of the month.
  const PcClockDateTime& u = gPcClock.Utc;
  return SysTime{u.wYear, u.wMonth, u.wDayOfWeek, u.wDay, u.wHour, u.wMinute, u.wSecond, u.wMilliseconds};
}

// The dialog's handlers change the New date and time through these two setters, which is what
// keeps each value equal to its text twin.
void SetEcmDate(const std::string& s) { gTelemNew.EcmDate = gTelemNew.EcmDateText = s; }
void SetEcmTime(const std::string& s) { gTelemNew.EcmTime = gTelemNew.EcmTimeText = s; }

// A part of a typed date or time: the leading number of characters
// from..from+n-1 (1-based), rounded and reduced to 16 bits unsigned, so a
// negative part reads as a large one.
uint16_t Part(const std::string& s, size_t from, size_t n) {
  // The length test comes first because substr throws when the start lies beyond the end. A text
  // too short to reach the part gives 0: "12" has no characters at position 4, so its minutes read
  // as 0.
  return from - 1 < s.size() ? Number_Read16(std::string_view(s).substr(from - 1, n)) : uint16_t{0};
}
uint16_t AtMost(uint16_t v, uint16_t hi) { return v > hi ? hi : v; }

// A typed time by fixed positions: HH:MM:SS, clipped to 23:59:59.
std::string ReadTime(const std::string& s) {
  // "99:75:10" becomes "23:59:10", and "12" becomes "12:00:00". A negative hour such as "-1" reads
  // as a large number and therefore clips to 23, not to 0.
  return Two(AtMost(Part(s, 1, 2), 23)) + ":" + Two(AtMost(Part(s, 4, 2), 59)) + ":" + Two(AtMost(Part(s, 7, 2), 59));
}

// A typed date by fixed positions: MM-DD-YYYY, month 1..12, year from
// 2019, day within the month.
std::string ReadDate(const std::string& s) {
  // Month and year are settled before the day, since the day's upper limit depends on both:
  // "02-31-2023" becomes "02-28-2023". Missing parts read as 0 and are raised to their minimum, so
  // "5" becomes "05-01-2019".
  uint16_t month = AtMost(Part(s, 1, 2), 12);
  if (month < 1) month = 1;
  uint16_t year = Part(s, 7, 4);
  if (year < 2019) year = 2019;
  uint16_t day = AtMost(Part(s, 4, 2), Month_DayCount(month, year));
  if (day < 1) day = 1;
  return Two(month) + "-" + Two(day) + "-" + std::to_string(year);
}

// A typed bias: the leading number, clipped to -limit..limit and rounded.
int32_t ReadBias(UiHandle dlg, int id, int32_t limit) { return EcmClock_ReadBias(Ui_GetText(dlg, id), limit); }

bool Manual() { return gTelem_ManualTimeZoneConfig != 0; }

// ---- The common steps ----

void NewDateAndTime() {
  // Needs gTelemNew.EcmTimeZoneBias already up to date, so callers run NewUtcBias first. The
  // daylight-saving bias is left out on purpose of the sum: the New date and time are standard
  // time, and that bias is held beside them.
  gClockWorkTime = Shift(PcUtc(), gTelemNew.EcmTimeZoneBias);
  SetEcmDate(Date_Text(gClockWorkTime));
  SetEcmTime(Time_Text(gClockWorkTime));
}

void NewUtcBias() {
  if (Manual()) {
    // A remembered bias of 0 means none, so the New bias then stays as it is instead of being
    // reset.
    if (gTelem_ManualUtcBiasMin != 0) gTelemNew.EcmTimeZoneBias = gTelem_ManualUtcBiasMin;
  } else {
    gTelemNew.EcmTimeZoneBias = gPcClock.ZoneBias;
  }
}

// Switched off, the New daylight-saving bias is 0. Switched on, it comes from the remembered
// manual bias or, without manual configuration, from the rule's Start bias. A source of 0 counts
// as not set and leaves the New value alone.
void NewDstBias() {
  if (gTelem_UseDaylightSaving == 0)
    gTelemNew.EcmDstBias = 0;
  else if (Manual() && gTelem_ManualDstBiasMin != 0)
    gTelemNew.EcmDstBias = gTelem_ManualDstBiasMin;
  else if (!Manual() && gEcmClockTexts.DstStartBias != 0)
    gTelemNew.EcmDstBias = gEcmClockTexts.DstStartBias;
}

void ShowDstBias(UiHandle dlg) { Ui_SetText(dlg, IDC_ECK_DstBias, Minutes(-int64_t{gTelemNew.EcmDstBias})); }

// Writes to the boxes alone and stores nothing, so handlers call it after their last change to the
// New record. Biases are negated on the way out: a stored 300 shows as -300.
void ShowNew(UiHandle dlg) {
  Ui_SetText(dlg, IDC_ECK_Date, gTelemNew.EcmDate);
  Ui_SetText(dlg, IDC_ECK_Time, gTelemNew.EcmTime);
  Ui_SetText(dlg, IDC_ECK_UtcBias, Minutes(-int64_t{gTelemNew.EcmTimeZoneBias}));
  ShowDstBias(dlg);
}

// Each rule field not set yet takes the PC's rule when its zone has one in
// the recurring form, else the US preset's value.
void FillUnsetRule() {
  const PcClockView& c = gPcClock;
  const PcClockDateTime& d = c.TimeZone.DaylightDate;
  const PcClockDateTime& s = c.TimeZone.StandardDate;
  // The PC's rule is usable only if both transition dates have year 0, the platform's mark for a
  // yearly rule, where wDay holds the week number 1 to 5. With a year given, wDay would be a day
  // of the month and could not go into the week field.
  const bool pc = c.DstInUse == 1 && d.wYear == 0 && s.wYear == 0;
  EcmClockTexts from;
  if (pc) {
    // The platform's weekday starts at 0 for Sunday and the rule's at 1, hence the + 1. It also
    // keeps a Sunday from looking like an unset field. Both ends get the daylight bias, as the
    // dialog keeps them equal.
    from = {d.wMonth, d.wDayOfWeek + 1, d.wDay, c.DstTimeText, c.DstBias,
            s.wMonth, s.wDayOfWeek + 1, s.wDay, c.StdTimeText, c.DstBias};
  } else {
    // Start is month 3, weekday 1, week 2: the second Sunday in March at 02:00. End is the first
    // Sunday in November, and -60 puts the clock one hour ahead.
    from = {3, 1, 2, "02:00:00", -60, 11, 1, 1, "02:00:00", -60};
  }
  EcmClockTexts& r = gEcmClockTexts;
  // Fields are tested one by one, so a partly set rule keeps its own values and gets just the gaps
  // filled. Since 0 means unset, a Start bias stored as 0 is replaced at the next opening.
  if (r.DstStartMonth == 0) r.DstStartMonth = from.DstStartMonth;
  if (r.DstStartWeekday == 0) r.DstStartWeekday = from.DstStartWeekday;
  if (r.DstStartWeek == 0) r.DstStartWeek = from.DstStartWeek;
  if (r.DstStartTime.empty()) r.DstStartTime = from.DstStartTime;
  if (r.DstStartBias == 0) r.DstStartBias = from.DstStartBias;
  if (r.DstEndMonth == 0) r.DstEndMonth = from.DstEndMonth;
  if (r.DstEndWeekday == 0) r.DstEndWeekday = from.DstEndWeekday;
  if (r.DstEndWeek == 0) r.DstEndWeek = from.DstEndWeek;
  if (r.DstEndTime.empty()) r.DstEndTime = from.DstEndTime;
  if (r.DstEndBias == 0) r.DstEndBias = from.DstEndBias;
}

// The "Daylight Saving ... Start" and "Standard ... Start" rows. With
// daylight saving in use they show the dates the dialog's rule falls on in
// the current year, its start bias beside the first; otherwise the PC
// zone's own transitions as the platform gives them (00-00-0000 for a zone
// without daylight saving).
void ShowTransitionRows(UiHandle dlg) {
  const PcClockView& c = gPcClock;
  const EcmClockTexts& r = gEcmClockTexts;
  // The string members are references into gEcmClockTexts and gPcClock. They stay valid because
  // the rows live no longer than this call and the globals outlast it.
  struct Row {
    int32_t month, weekday, week;
    const std::string& time;
    int dateId, dayId, timeId;
    const std::string &pcDate, &pcDay, &pcTime;
  };
  const Row rows[] = {
      {r.DstStartMonth, r.DstStartWeekday, r.DstStartWeek, r.DstStartTime, IDC_CLK_DstDate, IDC_CLK_DstDay,
       IDC_CLK_DstTime, c.DstDateText, c.DstDayName, c.DstTimeText},
      {r.DstEndMonth, r.DstEndWeekday, r.DstEndWeek, r.DstEndTime, IDC_CLK_StdDate, IDC_CLK_StdDay, IDC_CLK_StdTime,
       c.StdDateText, c.StdDayName, c.StdTimeText},
  };
  const bool rule = gTelem_UseDaylightSaving != 0;
  for (const Row& w : rows) {
    // Month and weekday are checked before they are narrowed to 16 bits and used to work out a
    // date. A row whose rule fails the check falls back to the PC's texts, without affecting the
    // other row.
    if (rule && w.month >= 1 && w.month <= 12 && w.weekday >= 1 && w.weekday <= 7) {
      SysTime at{};
      at.wMonth = static_cast<uint16_t>(w.month);
      // The time is split by the same fixed positions and limits as ReadTime, so a rule time that
      // did not come through the box is held to 23:59:59 as well.
      at.wHour = AtMost(Part(w.time, 1, 2), 23);
      at.wMinute = AtMost(Part(w.time, 4, 2), 59);
      at.wSecond = AtMost(Part(w.time, 7, 2), 59);
      SysTime d;
      Dst_TransitionDate(w.week, w.weekday, at, d);
      // Back from the rule's weekday to the platform's count, so that 1 becomes 0 for Sunday. It
      // is set before Day_Name is given the date.
      d.wDayOfWeek = static_cast<uint16_t>(w.weekday - 1);
      Ui_SetText(dlg, w.dateId, Date_Text(d));
      Ui_SetText(dlg, w.dayId, Day_Name(d));
      Ui_SetText(dlg, w.timeId, Time_Text(d));
    } else {
      Ui_SetText(dlg, w.dateId, w.pcDate);
      Ui_SetText(dlg, w.dayId, w.pcDay);
      Ui_SetText(dlg, w.timeId, w.pcTime);
    }
  }
  // Follows the same switch as the rows above, so the bias matches the dates shown. A bias of -60
  // gives 60 minutes and 1.00 hours.
  const int32_t bias = rule ? r.DstStartBias : c.DstBias;
  Ui_SetText(dlg, IDC_CLK_DstMinutes, Minutes(-int64_t{bias}));
  const Real hours = static_cast<Real>(-int64_t{bias}) / 60;
  Ui_SetText(dlg, IDC_CLK_DstHours, Format_Mask(hours == 0 ? Real(0) : hours, "#####0.00"));
}

void EcmClockOpen(UiHandle dlg) {
  // The snapshot has to come first, because FillUnsetRule and the transition rows read gPcClock.
  // The rule is then completed before it is shown and matched to a preset.
  PcClock_Refresh(dlg, 1);
  FillUnsetRule();
  Dst_ShowRule(dlg);
  DstRule_Classify(dlg);
  ShowTransitionRows(dlg);
  if (Manual()) {
    // In manual mode the remembered biases are taken afresh from the New record. A later "Date &&
    // Time" press then restores these values and not ones left over from an earlier opening.
    gTelem_ManualUtcBiasMin = gTelemNew.EcmTimeZoneBias;
    gTelem_ManualDstBiasMin = gTelemNew.EcmDstBias;
  }
  Ui_SetCheck(dlg, IDC_ECK_Program, gTelem_ProgramEcmClock != 0);
  Ui_SetCheck(dlg, IDC_ECK_UseDst, gTelem_UseDaylightSaving != 0);
  Ui_SetCheck(dlg, IDC_ECK_Manual, Manual());
  ShowNew(dlg);
}

// The rule field a rule list selects, or nullptr for any other control.
int32_t* RuleListField(int id) {
  // The pointer leads into the global rule, so OnCommand writes the choice straight through it. A
  // nullptr lets the command go on to the button handling.
  EcmClockTexts& r = gEcmClockTexts;
  switch (id) {
    case IDC_DST_StartMonth: return &r.DstStartMonth;
    case IDC_DST_StartWeekday: return &r.DstStartWeekday;
    case IDC_DST_StartWeek: return &r.DstStartWeek;
    case IDC_DST_EndMonth: return &r.DstEndMonth;
    case IDC_DST_EndWeekday: return &r.DstEndWeekday;
    case IDC_DST_EndWeek: return &r.DstEndWeek;
    default: return nullptr;
  }
}

void ZoneChosen(UiHandle dlg) {
  PcClockView& c = gPcClock;
  // List positions start at 0 and zone rows at 1: position 8 is row 9, the New York entry, whose
  // bias under UTC = local + bias is 300. The zone's bias must be stored before its time is worked
  // out.
  c.ZoneIndex = Ui_ListSelected(dlg, IDC_CLK_ZoneList) + 1;
  c.ZoneBias = TimeZone_RowToBias(c.ZoneIndex);
  Dst_ZoneTimeFromUtc();
  Ecm_Clock_ShowZone(dlg);
  // With manual configuration on, a new zone changes the zone row of the grid but leaves the New
  // bias, date and time as the user set them.
  if (!Manual()) {
    gTelemNew.EcmTimeZoneBias = c.ZoneBias;
    SetEcmDate(c.ZoneDateText);
    SetEcmTime(c.ZoneTimeText);
  }
  ShowNew(dlg);
}

void StartBiasTyped(UiHandle dlg) {
  const int32_t v = ReadBias(dlg, IDC_DST_StartMinutes, 1440);
  // The bias the box shows, typed back: no edit (the New daylight-saving
  // bias a module holds apart from the rule's stays).
  if (-v == gEcmClockTexts.DstStartBias) {
    // Rewrites the box even though nothing changed, so that a different spelling such as "060"
    // returns to "60".
    Ui_SetText(dlg, IDC_DST_StartMinutes, Minutes(v));
    return;
  }
  // The box holds the offset and the rule the bias: typing 60 stores -60. The End bias takes the
  // same value, as the two are kept equal.
  gEcmClockTexts.DstStartBias = gEcmClockTexts.DstEndBias = -v;
  DstRule_Classify(dlg);
  Ui_SetText(dlg, IDC_DST_StartMinutes, Minutes(v));
  // The End box shows the stored sign, unlike the Start box: after 60 is typed, Start shows 60 and
  // End shows -60.
  Ui_SetText(dlg, IDC_DST_EndMinutes, Minutes(-int64_t{v}));
  // The New bias follows the rule just while daylight saving is on and manual configuration is
  // off; otherwise NewDstBias takes it from elsewhere or holds it at 0.
  if (gTelem_UseDaylightSaving != 0 && !Manual()) {
    gTelemNew.EcmDstBias = gEcmClockTexts.DstStartBias;
    ShowDstBias(dlg);
  }
}

void ManualSwitched(UiHandle dlg) {
  gTelem_ManualTimeZoneConfig = Ui_GetCheck(dlg, IDC_ECK_Manual) ? 1 : 0;
  // Switching on either remembers the present New biases, if none are remembered, or brings the
  // remembered ones back. With a zone bias of 300 and 360 remembered, UTC 18:00 shows as 12:00
  // after switching on and as 13:00 after switching off.
  if (Manual()) {
    if (gTelem_ManualUtcBiasMin == 0)
      gTelem_ManualUtcBiasMin = gTelemNew.EcmTimeZoneBias;
    else
      gTelemNew.EcmTimeZoneBias = gTelem_ManualUtcBiasMin;
    if (gTelem_ManualDstBiasMin == 0)
      gTelem_ManualDstBiasMin = gTelemNew.EcmDstBias;
    else
      gTelemNew.EcmDstBias = gTelem_ManualDstBiasMin;
  }
  // The bias comes before the date and time computed from it. NewDstBias runs after the restore
  // above, so with daylight saving off the New daylight-saving bias ends at 0 even if a manual one
  // was just brought back.
  NewUtcBias();
  NewDateAndTime();
  NewDstBias();
  ShowNew(dlg);
}

// A text box the user typed into lost the focus.
void BoxLeft(UiHandle dlg, int id) {
  switch (id) {
    case IDC_DST_StartTime:
    case IDC_DST_EndTime: {
      std::string& t = id == IDC_DST_StartTime ? gEcmClockTexts.DstStartTime : gEcmClockTexts.DstEndTime;
      // The cleaned time is stored before the preset is matched and the rows are redrawn, since
      // both work from the stored rule and not from the box.
      t = ReadTime(Ui_GetText(dlg, id));
      DstRule_Classify(dlg);
      Ui_SetText(dlg, id, t);
      ShowTransitionRows(dlg);
      break;
    }
    case IDC_DST_StartMinutes:
      StartBiasTyped(dlg);
      ShowTransitionRows(dlg);
      break;
    case IDC_DST_EndMinutes:
      // What was typed here is dropped: the End bias is set from the Start bias and the box is
      // rewritten with it.
      gEcmClockTexts.DstEndBias = gEcmClockTexts.DstStartBias;
      DstRule_Classify(dlg);
      Ui_SetText(dlg, id, Minutes(gEcmClockTexts.DstEndBias));
      break;
    case IDC_ECK_Date:
      // Without manual configuration the typed text is ignored, and the next statement puts the
      // stored date back in the box.
      if (Manual()) SetEcmDate(ReadDate(Ui_GetText(dlg, id)));
      Ui_SetText(dlg, id, gTelemNew.EcmDate);
      break;
    case IDC_ECK_Time:
      if (Manual()) SetEcmTime(ReadTime(Ui_GetText(dlg, id)));
      Ui_SetText(dlg, id, gTelemNew.EcmTime);
      break;
    case IDC_ECK_UtcBias: {
      // The box left with the bias as it was (its shown text typed back)
      // keeps the New date and time, the user's or the module's, in both
      // modes; another bias recomputes them from the snapshot.
      const int32_t v = ReadBias(dlg, id, 1440);
      if (-v == gTelemNew.EcmTimeZoneBias) {
        Ui_SetText(dlg, IDC_ECK_UtcBias, Minutes(-int64_t{gTelemNew.EcmTimeZoneBias}));
        break;
      }
      // Typing -300 stores 300 in both places. Typing 0 stores 0 as the remembered bias, which
      // counts as none; NewUtcBias then leaves the New bias at 0, so the choice still holds.
      // Without manual configuration the bias stays and the box is reset below.
      if (Manual()) gTelemNew.EcmTimeZoneBias = gTelem_ManualUtcBiasMin = -v;
      NewDateAndTime();
      Ui_SetText(dlg, IDC_ECK_Date, gTelemNew.EcmDate);
      Ui_SetText(dlg, IDC_ECK_Time, gTelemNew.EcmTime);
      Ui_SetText(dlg, IDC_ECK_UtcBias, Minutes(-int64_t{gTelemNew.EcmTimeZoneBias}));
      break;
    }
    case IDC_ECK_DstBias:
      if (Manual()) {
        // The limit is half a day here, against a full day for the UTC and rule biases: typing 900
        // gives 720, stored as -720.
        const int32_t v = ReadBias(dlg, id, 720);
        gTelemNew.EcmDstBias = gTelem_ManualDstBiasMin = -v;
      }
      ShowDstBias(dlg);
      break;
    default: break;
  }
}

void OnCommand(UiHandle dlg, const UiEvent& ev) {
  // Tested first, so closing does not pass through the box and list handling below.
  if (ev.id == 2) return Ui_EndDialog(dlg, 0);  // Esc and the close box
  // Must stand before the focus test that follows, which would otherwise swallow the event that
  // tells a typed box was left.
  if (Page_LeftTyped(dlg, ev)) return BoxLeft(dlg, ev.id);
  if (ev.code == UiCode_KillFocus) return;
  const bool chosen = Page_ListChosen(ev);
  // The zone list's other notifications end here, so opening or leaving the list does not reapply
  // its zone to the New clock.
  if (ev.id == IDC_CLK_ZoneList) return chosen ? ZoneChosen(dlg) : void();
  // Any notification of a rule list ends in this block. A choice is stored as position + 1, so
  // picking "March" stores 3; the preset and the transition rows are then brought into line.
  if (int32_t* field = RuleListField(ev.id)) {
    if (!chosen) return;
    *field = Ui_ListSelected(dlg, ev.id) + 1;
    DstRule_Classify(dlg);
    return ShowTransitionRows(dlg);
  }
  if (ev.code != UiCode_Clicked && ev.code != UiCode_Accel) return;
  switch (ev.id) {
    case IDC_ECK_Now:
      // Takes a new snapshot, and the steps after it rebuild the New clock from it: bias first,
      // then date and time. A date or time typed by hand is replaced, in manual mode too.
      PcClock_Refresh(dlg, 0);
      ShowTransitionRows(dlg);
      NewUtcBias();
      NewDateAndTime();
      NewDstBias();
      ShowNew(dlg);
      break;
    case IDC_DST_PresetUs:
    case IDC_DST_PresetEu:
    case IDC_DST_PresetOther:
      // A click that leaves the radio button unchecked must not apply its preset.
      if (!Ui_GetCheck(dlg, ev.id)) break;
      DstRule_ApplyPreset(dlg, ev.id == IDC_DST_PresetUs ? 1 : ev.id == IDC_DST_PresetEu ? 2 : 3);
      ShowTransitionRows(dlg);
      break;
    // Just records the request; nothing is sent to the module from here.
    case IDC_ECK_Program: gTelem_ProgramEcmClock = Ui_GetCheck(dlg, ev.id) ? 1 : 0; break;
    case IDC_ECK_UseDst:
      // The New date and time are not recomputed, as they are standard time and do not depend on
      // this switch. The rows change because they move between the rule's dates and the PC's.
      gTelem_UseDaylightSaving = Ui_GetCheck(dlg, ev.id) ? 1 : 0;
      NewDstBias();
      ShowDstBias(dlg);
      ShowTransitionRows(dlg);
      break;
    case IDC_ECK_Manual: ManualSwitched(dlg); break;
    case IDC_ECK_Exit: Ui_EndDialog(dlg, 0); break;
    default: break;
  }
}

}  // namespace

std::string EcmClock_ReadTime(const std::string& text) { return ReadTime(text); }
std::string EcmClock_ReadDate(const std::string& text) { return ReadDate(text); }
int32_t EcmClock_ReadBias(const std::string& text, int32_t limit) {
  // The limits are symmetric, so the callers can negate the result and stay in range. With a limit
  // of 1440, "2000" gives 1440 and "-2000" gives -1440.
  return Telem_WholeIn(Number_Read(text), -limit, limit);
}

const char* TimeZone_RowText(int32_t row) { return row >= 1 && row <= kTimeZoneRows ? TimeZoneTable[row - 1] : ""; }

void TimeZone_FillCombos(UiHandle dlg, int listId, int32_t /*unused*/) {
  Ui_ComboSetExtendedUi(dlg, listId, true);
  // Entries are added in table order, and that order is what gives the stored numbers their
  // meaning (position + 1). The list is not emptied first, so a second call for the same list
  // would double its entries.
  const auto add = [&](const char* const* items, size_t n) {
    for (size_t i = 0; i < n; ++i) Ui_ListAdd(dlg, listId, items[i]);
  };
  switch (listId) {
    case IDC_DST_StartMonth:
    case IDC_DST_EndMonth: add(kMonths, std::size(kMonths)); break;
    case IDC_DST_StartWeekday:
    case IDC_DST_EndWeekday: add(kWeekdays, std::size(kWeekdays)); break;
    case IDC_DST_StartWeek:
    case IDC_DST_EndWeek: add(kWeeks, std::size(kWeeks)); break;
    case IDC_CLK_ZoneList: add(TimeZoneTable, std::size(TimeZoneTable)); break;
    default: break;
  }
}

// Messages other than init and command are left alone, and the result is 0 in every case.
intptr_t EcmDateTime_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init)
    EcmClockOpen(dlg);
  else if (ev.msg == UiMsg_Command)
    OnCommand(dlg, ev);
  return 0;
}

// The order matters: the lists can be filled only once their controls exist, and the modal call
// comes last because it does not return until the dialog closes.
void EcmDateTime_Dialog(UiHandle parent) {
  UiHandle dlg = Ui_DialogCreate(parent, kEcmClockDialog, EcmDateTime_Callback);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kControls);
  for (int id : kLists) TimeZone_FillCombos(dlg, id, 30);
  Ui_DialogModal(dlg);
}
