// Daylight-saving presets, transition dates, the zone table and the clock
// view of the module date/time dialog.
#include "foundation/daylight_saving.h"

#include <cstdio>
#include <ctime>

// Keeps the daylight-saving rule in use, recognises or installs the two built-in presets, and
// fills a view of the PC's clock in UTC, local time and a chosen zone. A custom rule is copied to
// the backup before a preset replaces it, with a pending flag passing from Dst_MatchPreset to
// Dst_SetPreset. Dst_ClockFromPc reads zone and clocks into gPcClock, derives the texts and ends
// with Dst_ZoneTimeFromUtc, which works on the UTC time stored there. Biases are minutes with UTC
// = local + bias, so zones east of Greenwich are negative.
EcmClockRule EcmClockTexts;
EcmClockRule gDstRuleBackup;
int32_t gDstRuleSavePending = 0;
PcClockView gPcClock;

namespace {

// ---- Stand-ins for the calendar helpers and the platform's time zone ----
// (the calendar helpers and the sys layer's time-zone call replace these).

uint16_t Days_In_Month(uint16_t month, uint16_t year) {
  static constexpr uint16_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Callers take 0 as "no such month": Date_AddMinutes then skips the month carry and
  // Dst_TransitionDate stops early.
  if (month < 1 || month > 12) return 0;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return (month == 2 && leap) ? 29 : kDays[month - 1];
}

// 0 = Sunday. A month outside 1 to 12 reads as January (no table overrun).
uint16_t Day_Of_Week(const SysTime& t) {
  static constexpr int kTable[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int month = (t.wMonth >= 1 && t.wMonth <= 12) ? t.wMonth : 1;
  int y = t.wYear;
  // January and February count with the year before, which puts the leap day at the end of the
  // counted year. For 1 January 2018: 2017 + 504 - 20 + 5 + 0 + 1 = 2507, and 2507 % 7 = 1,
  // Monday.
  if (month < 3) y -= 1;
  int r = (y + y / 4 - y / 100 + y / 400 + kTable[month - 1] + t.wDay) % 7;
  return static_cast<uint16_t>(r < 0 ? r + 7 : r);
}

// Expects the 0-based weekday. A record written by StoreDate is 1-based and must be lowered by 1
// first, or Saturday (7) would read as " ".
const char* Day_Name(const SysTime& t) {
  static constexpr const char* kNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
  return t.wDayOfWeek < 7 ? kNames[t.wDayOfWeek] : " ";
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Counts whole days first, then minutes: 2 January 2018 01:30 gives (1 * 24 + 1) * 60 + 30 = 1530.
int32_t MinuteCount(const SysTime& t) {
  int32_t days = t.wDay - 1;
  for (int m = 1; m < t.wMonth && m <= 12; ++m) days += Days_In_Month(static_cast<uint16_t>(m), t.wYear);
  for (int y = 2018; y < t.wYear; ++y) days += IsLeap(y) ? 366 : 365;
  return (days * 24 + t.wHour) * 60 + t.wMinute;
}

int32_t Minutes_Between(const SysTime& a, const SysTime& b) { return MinuteCount(a) - MinuteCount(b); }

void StoreDate(SysTime& dst, int year, int month, int day, int hour, int minute, uint16_t second) {
  dst.wYear = static_cast<uint16_t>(year);
  dst.wMonth = static_cast<uint16_t>(month);
  dst.wDay = static_cast<uint16_t>(day);
  dst.wHour = static_cast<uint16_t>(hour);
  dst.wMinute = static_cast<uint16_t>(minute);
  dst.wSecond = second;
  // Comes last because Day_Of_Week reads the year, month and day just stored.
  dst.wDayOfWeek = static_cast<uint16_t>(Day_Of_Week(dst) + 1);
}

// Works on local copies, so dst may be src. One month end is carried at most, so n has to stay
// small; the caller here passes up to 1440. 31 December 2023 23:50 plus 20 minutes runs through
// day 32 and month 13 to 1 January 2024 00:10.
void Date_AddMinutes(uint16_t n, const SysTime& src, SysTime& dst) {
  int minute = src.wMinute + n, hour = src.wHour, day = src.wDay, month = src.wMonth, year = src.wYear;
  while (minute > 59) minute -= 60, hour += 1;
  while (hour > 23) hour -= 24, day += 1;
  int dim = Days_In_Month(static_cast<uint16_t>(month), static_cast<uint16_t>(year));
  if (dim > 0 && day > dim) {
    day -= dim;
    if (++month > 12) month -= 12, year += 1;
  }
  StoreDate(dst, year, month, day, hour, minute, src.wSecond);
}

void Date_SubMinutes(uint16_t n, const SysTime& src, SysTime& dst) {
  // The difference must fit a signed 16-bit value, which the caller's limit of 1440 ensures.
  int minute = static_cast<int16_t>(src.wMinute - n), hour = src.wHour, day = src.wDay,
      month = src.wMonth, year = src.wYear;
  while (minute < 0) minute += 60, hour -= 1;
  while (hour < 0) hour += 24, day -= 1;
  if (day < 1) {
    // The month steps back before its length is added: 1 March 2024 00:10 minus 20 minutes reaches
    // day 0, then 0 + 29 gives 29 February 23:50.
    if (--month < 1) month += 12, year -= 1;
    day += Days_In_Month(static_cast<uint16_t>(month), static_cast<uint16_t>(year));
  }
  StoreDate(dst, year, month, day, hour, minute, src.wSecond);
}

// The PC's zone in the platform's recurring form, read from the C
// library's zone database: the year is scanned for the two changes of the
// daylight flag. The test clock runs on UTC, so with it on the zone is UTC
// without daylight saving.
void ReadPcTimeZone(PcTimeZoneInfo& tz) {
  tz = {};
  if (Sys_TestClock_IsOn()) return;
  std::time_t now = std::time(nullptr);
  std::tm tmNow{};
  localtime_r(&now, &tmNow);
  std::tm jan{};
  jan.tm_year = tmNow.tm_year;
  jan.tm_mday = 1;
  jan.tm_hour = 12;
  // A negative flag lets mktime decide whether daylight time applies on 1 January, as it can in
  // southern zones.
  jan.tm_isdst = -1;
  std::time_t t = std::mktime(&jan);
  std::tm prev{};
  localtime_r(&t, &prev);
  // If the year opens in daylight time, the standard offset stays open until the scan meets the
  // change back.
  long stdOff = prev.tm_isdst > 0 ? 0 : prev.tm_gmtoff;
  long dstOff = 0;
  bool haveStd = prev.tm_isdst <= 0, haveDst = false;
  SysTime toDst{}, toStd{};
  for (int hour = 1; hour <= 366 * 24; ++hour) {
    std::time_t tt = t + static_cast<std::time_t>(hour) * 3600;
    std::tm cur{};
    localtime_r(&tt, &cur);
    if (cur.tm_year != tmNow.tm_year) break;
    if ((cur.tm_isdst > 0) != (prev.tm_isdst > 0)) {
      // The change lies within this hour: find its minute, then express it
      // as the local time before the change.
      std::time_t lo = tt - 3600, hi = tt;
      // lo keeps the old flag and hi the new one, so hi ends less than a minute past the change,
      // and a change on a full minute still yields that minute.
      while (hi - lo > 60) {
        std::time_t mid = lo + (hi - lo) / 2;
        std::tm m{};
        localtime_r(&mid, &m);
        if ((m.tm_isdst > 0) == (prev.tm_isdst > 0)) lo = mid; else hi = mid;
      }
      // Adding the old offset and reading the sum as UTC gives the wall time before the change:
      // 07:00 UTC at -18000 seconds is 02:00.
      std::time_t before = hi + prev.tm_gmtoff;
      std::tm b{};
      gmtime_r(&before, &b);
      SysTime when{};
      when.wMonth = static_cast<uint16_t>(b.tm_mon + 1);
      when.wDayOfWeek = static_cast<uint16_t>(b.tm_wday);
      int week = (b.tm_mday - 1) / 7 + 1;
      // In the recurring form wDay holds a week number, with 5 for the last one. Day 10 gives (10
      // - 1) / 7 + 1 = 2; 25 March has no same weekday after it in the month (25 + 7 > 31), so it
      // gives 5.
      if (b.tm_mday + 7 > Days_In_Month(when.wMonth, static_cast<uint16_t>(b.tm_year + 1900))) week = 5;
      when.wDay = static_cast<uint16_t>(week);
      when.wHour = static_cast<uint16_t>(b.tm_hour);
      when.wMinute = static_cast<uint16_t>(b.tm_min);
      if (cur.tm_isdst > 0) {
        toDst = when;
        dstOff = cur.tm_gmtoff;
        haveDst = true;
      } else {
        toStd = when;
        stdOff = cur.tm_gmtoff;
        haveStd = true;
      }
    }
    prev = cur;
  }
  // Reached when daylight time held all year with no change to standard time; the current offset
  // then serves as the base.
  if (!haveStd) stdOff = tmNow.tm_gmtoff;
  tz.Bias = static_cast<int32_t>(-stdOff / 60);
  // A rule needs both changes; with one alone, both dates stay unset and Dst_ClockFromPc reports
  // daylight saving as not in use.
  if (haveDst && toStd.wMonth != 0) {
    tz.DaylightDate = toDst;
    tz.StandardDate = toStd;
    // Relative to standard time, not to UTC: offsets of 7200 and 3600 seconds give -60.
    tz.DaylightBias = static_cast<int32_t>(-(dstOff - stdOff) / 60);
  }
}

// Stand-ins for the telematics settings the preset choice reads and writes.
int32_t gTelem_EcmUseDaylightSaving = 0;
int32_t gTelem_EcmManualTimeZone = 0;
int32_t gTelem_EcmDstBias_New = 0;

// ---- The presets and the zone table ----

struct Transition {
  // Weekday is 1 = Sunday, and Week 5 means the last one, as Dst_TransitionDate reads them; {3, 1,
  // 2} is the second Sunday of March.
  int32_t Month, Weekday, Week;
  const char* Time;
  int32_t Bias;
};
constexpr Transition kUsStart = {3, 1, 2, "02:00:00", -60};
constexpr Transition kUsEnd = {11, 1, 1, "02:00:00", -60};
constexpr Transition kEuStart = {3, 1, 5, "01:00:00", -60};
constexpr Transition kEuEnd = {10, 1, 5, "01:00:00", -60};

bool Matches(const Transition& p, int32_t month, int32_t weekday, int32_t week, const std::string& time,
             int32_t bias) {
  // The time is compared as text, so "2:00:00" does not match "02:00:00" and the rule counts as
  // custom.
  return month == p.Month && weekday == p.Weekday && week == p.Week && time == p.Time && bias == p.Bias;
}

void PutPreset(EcmClockRule& r, const Transition& s, const Transition& e) {
  r.DstStartMonth = s.Month;
  r.DstStartWeekday = s.Weekday;
  r.DstStartWeek = s.Week;
  r.DstStartTime = s.Time;
  r.DstStartBias = s.Bias;
  r.DstEndMonth = e.Month;
  r.DstEndWeekday = e.Weekday;
  r.DstEndWeek = e.Week;
  r.DstEndTime = e.Time;
  r.DstEndBias = e.Bias;
}

// Bias in minutes of rows 1 to 38 (UTC = local + bias).
constexpr int32_t kZoneBias[kTimeZoneRows] = {
    720,  660,  600,  570,  540,  480,  420,  360,  300,  240,  210,  180,  120,
    60,   0,    -60,  -120, -180, -210, -240, -270, -300, -330, -345, -360, -390,
    -420, -480, -525, -540, -570, -600, -630, -660, -720, -765, -780, -840,
};

std::string TwoDigits(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02u", v % 100);
  return b;
}

std::string DateText(const SysTime& t) {
  char b[16];
  std::snprintf(b, sizeof b, "%02u-%02u-%04u", t.wMonth % 100u, t.wDay % 100u, t.wYear % 10000u);
  return b;
}

std::string TimeText(const SysTime& t) {
  return TwoDigits(t.wHour) + ":" + TwoDigits(t.wMinute) + ":" + TwoDigits(t.wSecond);
}

}  // namespace

// Returns 1 for the US start, 2 for the European start and 3 for a custom rule; Dst_EndRulePreset
// uses the same numbers.
int32_t Dst_StartRulePreset(int32_t month, int32_t weekday, int32_t week, const std::string& time,
                            int32_t bias) {
  if (Matches(kUsStart, month, weekday, week, time, bias)) return 1;
  if (Matches(kEuStart, month, weekday, week, time, bias)) return 2;
  return 3;
}

int32_t Dst_EndRulePreset(int32_t month, int32_t weekday, int32_t week, const std::string& time,
                          int32_t bias) {
  if (Matches(kUsEnd, month, weekday, week, time, bias)) return 1;
  if (Matches(kEuEnd, month, weekday, week, time, bias)) return 2;
  return 3;
}

// Both ends must belong to the same preset, so a US start with a European end is custom. That
// result also marks the rule for saving, so this call is more than a query.
int32_t Dst_MatchPreset() {
  const EcmClockRule& r = EcmClockTexts;
  int32_t s = Dst_StartRulePreset(r.DstStartMonth, r.DstStartWeekday, r.DstStartWeek, r.DstStartTime,
                                  r.DstStartBias);
  int32_t e = Dst_EndRulePreset(r.DstEndMonth, r.DstEndWeekday, r.DstEndWeek, r.DstEndTime, r.DstEndBias);
  if (s == 1 && e == 1) return 1;
  if (s == 2 && e == 2) return 2;
  gDstRuleSavePending = 1;
  return 3;
}

void Dst_SetPreset(int32_t preset) {
  // The backup must be taken before PutPreset overwrites the rule. Clearing the flag keeps a
  // switch from preset 1 to 2 from replacing the saved custom rule with preset 1.
  if ((preset == 1 || preset == 2) && gDstRuleSavePending != 0) {
    gDstRuleBackup = EcmClockTexts;
    gDstRuleSavePending = 0;
  }
  if (preset == 1)
    PutPreset(EcmClockTexts, kUsStart, kUsEnd);
  else if (preset == 2)
    PutPreset(EcmClockTexts, kEuStart, kEuEnd);
  else
    EcmClockTexts = gDstRuleBackup;
  if (gTelem_EcmUseDaylightSaving != 0 && gTelem_EcmManualTimeZone == 0)
    gTelem_EcmDstBias_New = EcmClockTexts.DstStartBias;
}

void Dst_TransitionDate(int32_t week, int32_t weekday, const SysTime& src, SysTime& result) {
  // Supplies the current year. It overwrites result before src is read, so the two must be
  // separate records.
  Sys_LocalTime(result);
  result.wMonth = src.wMonth;
  result.wDay = 1;
  result.wHour = src.wHour;
  result.wMinute = src.wMinute;
  result.wSecond = src.wSecond;
  result.wDayOfWeek = static_cast<uint16_t>(weekday);
  uint16_t dim = Days_In_Month(result.wMonth, result.wYear);
  if (dim == 0) return;  // no such month: no transition date
  int32_t f = Day_Of_Week(result) + 1;
  // f is the 1-based weekday of the 1st. In October 2024 the 1st is a Tuesday (f = 3), so the
  // first Sunday is 1 + 1 + 7 - 3 = 6; week 5 then gives 34, which steps back to 27.
  int32_t day = (f <= weekday) ? 1 + (weekday - f) : 1 + weekday + 7 - f;
  if (week >= 2 && week <= 5) {
    day += 7 * (week - 1);
    while (day > dim) day -= 7;
  }
  result.wDay = static_cast<uint16_t>(day);
}

// Rows count from 1, so 0 is free to mean that no row has this bias: -60 is row 16, and 840 gives
// 0.
int32_t TimeZone_IndexFromBias(int32_t bias) {
  for (int i = 0; i < kTimeZoneRows; ++i)
    if (kZoneBias[i] == bias) return i + 1;
  return 0;
}

int32_t TimeZone_BiasFromIndex(int32_t row) {
  // 840 is not in kZoneBias, so TimeZone_IndexFromBias turns it back into 0 and not into a real
  // row.
  if (row < 1 || row > kTimeZoneRows) return 840;
  return kZoneBias[row - 1];
}

std::string TimeZone_OffsetText(int32_t row) {
  if (row < 1 || row > kTimeZoneRows) return "";
  // The text shows the offset from UTC, the bias with its sign turned: row 24 holds -345 and reads
  // "UTC + 05:45".
  int32_t offset = -kZoneBias[row - 1];
  unsigned mag = static_cast<unsigned>(offset < 0 ? -offset : offset);
  return std::string("UTC ") + (offset < 0 ? "- " : "+ ") + TwoDigits(mag / 60) + ":" + TwoDigits(mag % 60);
}

void Dst_ClockFromPc(int32_t reset) {
  PcClockView& c = gPcClock;
  ReadPcTimeZone(c.TimeZone);
  Sys_UtcTime(c.Utc);
  Sys_LocalTime(c.Local);
  c.DstInUse = (c.TimeZone.DaylightDate.wMonth != 0 && c.TimeZone.StandardDate.wMonth != 0) ? 1 : 0;

  c.UtcDateText = DateText(c.Utc);
  c.UtcDayName = Day_Name(c.Utc);
  c.UtcTimeText = TimeText(c.Utc);

  // These dates are recurring rules, so the middle group of the text is the week number, not a day
  // of the month.
  c.DstDateText = DateText(c.TimeZone.DaylightDate);
  c.DstDayName = Day_Name(c.TimeZone.DaylightDate);
  c.DstTimeText = TimeText(c.TimeZone.DaylightDate);
  c.DstBias = c.DstInUse ? c.TimeZone.DaylightBias : 0;
  c.DstBiasHours = static_cast<Real>(c.DstBias) / 60;

  c.StdDateText = DateText(c.TimeZone.StandardDate);
  c.StdDayName = Day_Name(c.TimeZone.StandardDate);
  c.StdTimeText = TimeText(c.TimeZone.StandardDate);
  c.StdBias = c.TimeZone.Bias;
  c.StdBiasHours = static_cast<Real>(c.StdBias) / 60;

  c.LocalDateText = DateText(c.Local);
  c.LocalDayName = Day_Name(c.Local);
  c.LocalTimeText = TimeText(c.Local);
  // Has the sign of a bias but includes daylight time: with a standard bias of -60 it is -120 in
  // summer, while StdBias stays -60.
  c.LocalOffset = Minutes_Between(c.Utc, c.Local);
  c.LocalOffsetHours = static_cast<Real>(c.LocalOffset) / 60;

  if (reset != 0) {
    // A zone bias of 0 counts as not chosen and takes the PC's standard bias. ZoneIndex becomes 0
    // if the table has no row for the bias.
    if (c.ZoneBias == 0) c.ZoneBias = c.StdBias;
    c.ZoneIndex = TimeZone_IndexFromBias(c.ZoneBias);
  }
  Dst_ZoneTimeFromUtc();
}

// Does not read the clock: after ZoneBias changes it can be called alone, once Dst_ClockFromPc has
// filled Utc.
void Dst_ZoneTimeFromUtc() {
  PcClockView& c = gPcClock;
  // Zone biases lie within +-14 hours; the minute helpers carry across one
  // month end at most, so a larger value is held at one day.
  int32_t bias = c.ZoneBias;
  if (bias > 1440) bias = 1440;
  if (bias < -1440) bias = -1440;
  // Local time is UTC minus bias, and the helpers take an unsigned count, hence the two branches.
  // Bias -330 adds 330 minutes: 20:00 UTC becomes 01:30 the next day.
  if (bias >= 0)
    Date_SubMinutes(static_cast<uint16_t>(bias), c.Utc, c.ZoneTime);
  else
    Date_AddMinutes(static_cast<uint16_t>(-bias), c.Utc, c.ZoneTime);
  // The minute helpers store the weekday 1-based and Day_Name needs it 0-based, so this must run
  // once, between the two.
  c.ZoneTime.wDayOfWeek = static_cast<uint16_t>(c.ZoneTime.wDayOfWeek - 1);
  c.ZoneDateText = DateText(c.ZoneTime);
  c.ZoneDayName = Day_Name(c.ZoneTime);
  c.ZoneTimeText = TimeText(c.ZoneTime);
  c.ZoneBiasHours = static_cast<Real>(c.ZoneBias) / 60;
}
