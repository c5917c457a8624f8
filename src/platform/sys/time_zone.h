// The PC's time zone, in the form the daylight-saving code works with (the
// fields of the platform's TIME_ZONE_INFORMATION record).
//
// The zone comes from the system's tz database: the zone named by TZ (a
// zone name, ":name", or a POSIX rule such as "EST5EDT,M3.2.0,M11.1.0"),
// else /etc/localtime. Its rule is the POSIX rule at the end of the zone
// file, which states the yearly transitions as month / week / weekday / time,
// the same form as the recurring dates below. A zone whose rule cannot be
// read, or that uses day-of-year transitions, is reported without daylight
// saving, with its present offset as the bias.
//
// Tests fix the zone with Sys_TimeZone_SetTest, independent of the machine;
// while a test zone is set, Sys_LocalTime (clock.h) follows it too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/clock.h"

// Biases are minutes, in the platform's sense: UTC = local time + bias.
// The transition dates are in the recurring form: wYear 0, wMonth 1-12,
// wDayOfWeek 0 (Sunday) to 6, wDay the week of the month 1-5 (5 = the last),
// wHour and wMinute the local time of the change (in the time that is in
// force before it). wMonth 0 means the zone has no daylight saving.
struct SysTimeZoneInfo {
  int32_t Bias = 0;          // UTC minus local standard time
  std::string StandardName;  // abbreviation of standard time, e.g. "EST"
  SysTime StandardDate;      // when daylight saving ends
  int32_t StandardBias = 0;  // added to Bias during standard time (0)
  std::string DaylightName;  // e.g. "EDT"
  SysTime DaylightDate;      // when daylight saving starts
  int32_t DaylightBias = 0;  // added to Bias during daylight time (-60 for one hour)
  std::string ZoneName;      // tz database name, e.g. "America/New_York" ("" when unknown)
};

enum SysTimeZoneId {
  SysTimeZone_Unknown = 0,   // the zone has no daylight saving
  SysTimeZone_Standard = 1,  // standard time is in force now
  SysTimeZone_Daylight = 2,  // daylight time is in force now
};

// Fills out with the zone and tells which time is in force now (by the
// system clock, or the test clock when it is on).
SysTimeZoneId Sys_GetTimeZoneInfo(SysTimeZoneInfo& out);

// Fixes the zone for tests: a name of the built-in table ("US Eastern",
// "US Central", "US Mountain", "US Pacific", "Europe/Berlin",
// "Europe/London", "UTC", the US zones also by their tz names), another tz
// database name (when the machine has it), or a POSIX rule. "" goes back to
// the machine's zone. Returns false (and changes nothing) when the text is
// neither.
bool Sys_TimeZone_SetTest(std::string_view zone);

// Reads a POSIX rule ("CET-1CEST,M3.5.0,M10.5.0/3") into the record
// (ZoneName is left alone). False when the text is no rule.
bool Sys_TimeZone_ParseRule(std::string_view rule, SysTimeZoneInfo& out);

// Local time for a UTC time under a zone record (seconds since 1970), and
// whether daylight time is in force then.
int64_t Sys_TimeZone_UtcToLocal(const SysTimeZoneInfo& zone, int64_t utcSeconds, bool* daylight = nullptr);
// UTC for a local time under a zone record (a local time inside the hour
// skipped in spring counts as standard time, one inside the repeated hour in
// autumn as daylight time).
int64_t Sys_TimeZone_LocalToUtc(const SysTimeZoneInfo& zone, int64_t localSeconds);

// The test zone, when one is set (nullptr otherwise). For the clock.
const SysTimeZoneInfo* Sys_TimeZone_Test();
