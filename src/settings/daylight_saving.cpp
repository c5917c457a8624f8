// Daylight-saving presets, transition dates, the zone table and the clock
// view of the module date/time dialog.
#include "settings/daylight_saving.h"

#include <cstdio>

#include "foundation/calendar.h"
#include "platform/sys/time_zone.h"

// Recognises and applies daylight-saving rules in gEcmClockTexts, translates between zone rows and
// biases, and fills gPcClock with the PC's clock as values and texts. Dst_MatchPreset marks a
// custom rule as worth saving, and Dst_SetPreset saves it here before a preset overwrites it, so
// the match has to run first for the rule to be restorable. Dst_ClockFromPc reads the system time
// and ends in Dst_ZoneTimeFromUtc, which works only from the stored UTC time and zone bias and can
// therefore be called alone after the bias changes.
EcmClockTexts gDstRuleBackup;
// Set to 1 when a custom rule is found and cleared once it has been copied to the backup.
int32_t gDstRuleSavePending = 0;

namespace {

SysTime ToSys(const PcClockDateTime& t) {
  SysTime s;
  s.wYear = t.wYear;
  s.wMonth = t.wMonth;
  s.wDayOfWeek = t.wDayOfWeek;
  s.wDay = t.wDay;
  s.wHour = t.wHour;
  s.wMinute = t.wMinute;
  s.wSecond = t.wSecond;
  s.wMilliseconds = t.wMilliseconds;
  return s;
}

PcClockDateTime FromSys(const SysTime& s) {
  PcClockDateTime t;
  t.wYear = s.wYear;
  t.wMonth = s.wMonth;
  t.wDayOfWeek = s.wDayOfWeek;
  t.wDay = s.wDay;
  t.wHour = s.wHour;
  t.wMinute = s.wMinute;
  t.wSecond = s.wSecond;
  t.wMilliseconds = s.wMilliseconds;
  return t;
}

// The PC's zone in the platform's record form.
void ReadPcTimeZone(PcClockTimeZone& tz) {
  SysTimeZoneInfo info;
  Sys_GetTimeZoneInfo(info);
  tz.Bias = info.Bias;
  tz.StandardName = info.StandardName;
  tz.StandardDate = FromSys(info.StandardDate);
  tz.StandardBias = info.StandardBias;
  tz.DaylightName = info.DaylightName;
  tz.DaylightDate = FromSys(info.DaylightDate);
  tz.DaylightBias = info.DaylightBias;
}

// ---- The presets and the zone table ----

struct Transition {
  // Weekday 1 is Sunday, and Week 5 means the last one in the month, as the US and EU rules below
  // show.
  int32_t Month, Weekday, Week;
  const char* Time;
  int32_t Bias;
};
// US rule: second Sunday of March to first Sunday of November, at 02:00 local time.
constexpr Transition kUsStart = {3, 1, 2, "02:00:00", -60};
constexpr Transition kUsEnd = {11, 1, 1, "02:00:00", -60};
// EU rule: last Sunday of March to last Sunday of October, at 01:00 UTC.
constexpr Transition kEuStart = {3, 1, 5, "01:00:00", -60};
constexpr Transition kEuEnd = {10, 1, 5, "01:00:00", -60};

bool Matches(const Transition& p, int32_t month, int32_t weekday, int32_t week, const std::string& time,
             int32_t bias) {
  // The time is compared as text, so "2:00:00" does not match "02:00:00" and makes the rule a
  // custom one.
  return month == p.Month && weekday == p.Weekday && week == p.Week && time == p.Time && bias == p.Bias;
}

// Replaces only the ten transition fields; the other clock texts keep their contents.
void PutPreset(EcmClockTexts& r, const Transition& s, const Transition& e) {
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

}  // namespace

// Returns 1 for the US start, 2 for the EU start and 3 for anything else; one differing field is
// enough for 3.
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

// Both ends must belong to the same preset: a US start with an EU end is custom and gives 3.
// Finding a custom rule also has the side effect of arming the backup.
int32_t Dst_MatchPreset() {
  const EcmClockTexts& r = gEcmClockTexts;
  int32_t s = Dst_StartRulePreset(r.DstStartMonth, r.DstStartWeekday, r.DstStartWeek, r.DstStartTime,
                                  r.DstStartBias);
  int32_t e = Dst_EndRulePreset(r.DstEndMonth, r.DstEndWeekday, r.DstEndWeek, r.DstEndTime, r.DstEndBias);
  if (s == 1 && e == 1) return 1;
  if (s == 2 && e == 2) return 2;
  gDstRuleSavePending = 1;
  return 3;
}

void Dst_SetPreset(int32_t preset) {
  // Saves only on the first move away from a custom rule. Going on from preset 1 to 2 finds the
  // flag cleared, so the backup is not overwritten with preset 1.
  if ((preset == 1 || preset == 2) && gDstRuleSavePending != 0) {
    gDstRuleBackup = gEcmClockTexts;
    gDstRuleSavePending = 0;
  }
  if (preset == 1)
    PutPreset(gEcmClockTexts, kUsStart, kUsEnd);
  else if (preset == 2)
    PutPreset(gEcmClockTexts, kEuStart, kEuEnd);
  else
    gEcmClockTexts = gDstRuleBackup;
  // The bias in the telemetry settings follows the rule only while daylight saving is on and the
  // zone is not set by hand.
  if (gTelem_EcmUseDaylightSaving != 0 && gTelem_EcmManualTimeZone == 0)
    gTelemNew.EcmDstBias = gEcmClockTexts.DstStartBias;
}

// Needs an exact match: 300 gives row 9, while a bias not in the table gives 0, which is no valid
// row.
int32_t TimeZone_IndexFromBias(int32_t bias) {
  for (int i = 0; i < kTimeZoneRows; ++i)
    if (kZoneBias[i] == bias) return i + 1;
  return 0;
}

int32_t TimeZone_BiasFromIndex(int32_t row) {
  // 840 is not in the table (only -840 is), so TimeZone_IndexFromBias turns this fallback back
  // into 0, not into a real row.
  if (row < 1 || row > kTimeZoneRows) return 840;
  return kZoneBias[row - 1];
}

std::string TimeZone_OffsetText(int32_t row) {
  if (row < 1 || row > kTimeZoneRows) return "";
  // The bias is what is added to local time to reach UTC, so the sign is flipped for display: row
  // 9 (300) gives "UTC - 05:00" and row 24 (-345) gives "UTC + 05:45".
  int32_t offset = -kZoneBias[row - 1];
  unsigned mag = static_cast<unsigned>(offset < 0 ? -offset : offset);
  return std::string("UTC ") + (offset < 0 ? "- " : "+ ") + TwoDigits(mag / 60) + ":" + TwoDigits(mag % 60);
}

void Dst_ClockFromPc(int32_t reset) {
  PcClockView& c = gPcClock;
  ReadPcTimeZone(c.TimeZone);
  SysTime utc, local;
  Sys_UtcTime(utc);
  Sys_LocalTime(local);
  c.Utc = FromSys(utc);
  c.Local = FromSys(local);
  // A month of 0 marks a transition date that is not set; both dates are needed for daylight
  // saving to count as in use.
  c.DstInUse = (c.TimeZone.DaylightDate.wMonth != 0 && c.TimeZone.StandardDate.wMonth != 0) ? 1 : 0;

  c.UtcDateText = Date_Text(utc);
  c.UtcDayName = Day_Name(utc);
  c.UtcTimeText = Time_Text(utc);

  // The transition dates are in the platform's recurring form: the day
  // field holds the week and the year is 0 ("03-02-0000").
  const SysTime dst = ToSys(c.TimeZone.DaylightDate);
  c.DstDateText = Date_Text(dst);
  c.DstDayName = Day_Name(dst);
  c.DstTimeText = Time_Text(dst);
  c.DstBias = c.DstInUse ? c.TimeZone.DaylightBias : 0;
  // Dividing as Real keeps part hours: a bias of -90 minutes gives -1.5.
  c.DstBiasHours = static_cast<Real>(c.DstBias) / 60;

  const SysTime std = ToSys(c.TimeZone.StandardDate);
  c.StdDateText = Date_Text(std);
  c.StdDayName = Day_Name(std);
  c.StdTimeText = Time_Text(std);
  c.StdBias = c.TimeZone.Bias;
  c.StdBiasHours = static_cast<Real>(c.StdBias) / 60;

  c.LocalDateText = Date_Text(local);
  c.LocalDayName = Day_Name(local);
  c.LocalTimeText = Time_Text(local);
  c.LocalOffset = Minutes_Between(utc, local);
  c.LocalOffsetHours = static_cast<Real>(c.LocalOffset) / 60;

  if (reset != 0) {
    // A zone bias of 0 counts as not chosen yet and takes the PC's standard bias. Without reset,
    // the chosen zone and its row stay as they are.
    if (c.ZoneBias == 0) c.ZoneBias = c.StdBias;
    c.ZoneIndex = TimeZone_IndexFromBias(c.ZoneBias);
  }
  // Has to come last, since it reads the UTC time and the zone bias set above.
  Dst_ZoneTimeFromUtc();
}

void Dst_ZoneTimeFromUtc() {
  PcClockView& c = gPcClock;
  // Zone biases lie within +-14 hours; the minute helpers carry across one
  // month end at most, so a larger value is held at one day.
  int32_t bias = c.ZoneBias;
  // The limit is applied to the local copy only; c.ZoneBias keeps its value, and the hours at the
  // end are computed from that.
  if (bias > 1440) bias = 1440;
  if (bias < -1440) bias = -1440;
  const SysTime utc = ToSys(c.Utc);
  SysTime zone = ToSys(c.ZoneTime);
  // The helpers take unsigned minutes, so the sign selects the direction: with a bias of 300,
  // 03:00 UTC becomes 22:00 on the day before.
  if (bias >= 0)
    Date_SubMinutes(static_cast<uint16_t>(bias), utc, zone);
  else
    Date_AddMinutes(static_cast<uint16_t>(-bias), utc, zone);
  // Has to precede the copy and Day_Name below, as both use the lowered weekday.
  zone.wDayOfWeek = static_cast<uint16_t>(zone.wDayOfWeek - 1);
  c.ZoneTime = FromSys(zone);
  c.ZoneDateText = Date_Text(zone);
  c.ZoneDayName = Day_Name(zone);
  c.ZoneTimeText = Time_Text(zone);
  c.ZoneBiasHours = static_cast<Real>(c.ZoneBias) / 60;
}
