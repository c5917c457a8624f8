// The PC's time zone from the tz database (see time_zone.h).
#include "platform/sys/time_zone.h"

#include <limits.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

std::optional<SysTimeZoneInfo> gTestZone;

constexpr const char* kZoneInfoDir = "/usr/share/zoneinfo";

struct NamedZone {
  const char* name;
  const char* zoneName;
  const char* rule;
};
// Searched by exact name before any zone file, so these zones work without the tz database. In a
// POSIX rule the offset counts west as positive, as Bias does: "EST5" is 300 minutes and "CET-1"
// is -60.
const NamedZone kNamedZones[] = {
    {"US Eastern", "America/New_York", "EST5EDT,M3.2.0,M11.1.0"},
    {"America/New_York", "America/New_York", "EST5EDT,M3.2.0,M11.1.0"},
    {"US Central", "America/Chicago", "CST6CDT,M3.2.0,M11.1.0"},
    {"America/Chicago", "America/Chicago", "CST6CDT,M3.2.0,M11.1.0"},
    {"US Mountain", "America/Denver", "MST7MDT,M3.2.0,M11.1.0"},
    {"America/Denver", "America/Denver", "MST7MDT,M3.2.0,M11.1.0"},
    {"US Pacific", "America/Los_Angeles", "PST8PDT,M3.2.0,M11.1.0"},
    {"America/Los_Angeles", "America/Los_Angeles", "PST8PDT,M3.2.0,M11.1.0"},
    {"Europe/Berlin", "Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"},
    {"Europe/London", "Europe/London", "GMT0BST,M3.5.0/1,M10.5.0"},
    {"UTC", "UTC", "UTC0"},
};

// ---- POSIX rule parsing ----

struct Cursor {
  std::string_view s;
  size_t i = 0;
  bool End() const { return i >= s.size(); }
  // Gives '\0' at the end, so the parsers can test the next character without checking End first.
  char Peek() const { return End() ? '\0' : s[i]; }
};

bool ParseName(Cursor& c, std::string& name) {
  // The quoted form allows digits and signs in a name: "<+03>-3" has the name "+03". Both forms
  // need at least three characters.
  if (c.Peek() == '<') {
    size_t close = c.s.find('>', c.i);
    if (close == std::string_view::npos) return false;
    name = std::string(c.s.substr(c.i + 1, close - c.i - 1));
    c.i = close + 1;
    return name.size() >= 3;
  }
  size_t start = c.i;
  while (!c.End() && ((c.Peek() >= 'A' && c.Peek() <= 'Z') || (c.Peek() >= 'a' && c.Peek() <= 'z'))) ++c.i;
  name = std::string(c.s.substr(start, c.i - start));
  return name.size() >= 3;
}

bool ParseNumber(Cursor& c, int& v) {
  if (c.Peek() < '0' || c.Peek() > '9') return false;
  v = 0;
  while (c.Peek() >= '0' && c.Peek() <= '9') {
    v = v * 10 + (c.Peek() - '0');
    // The limit keeps v * 10 from overflowing, and also the hours times 3600 in ParseTime.
    if (v > 100000) return false;
    ++c.i;
  }
  return true;
}

// [+-]hh[:mm[:ss]] in seconds.
bool ParseTime(Cursor& c, int& seconds) {
  int sign = 1;
  if (c.Peek() == '+' || c.Peek() == '-') {
    sign = c.Peek() == '-' ? -1 : 1;
    ++c.i;
  }
  int h = 0, m = 0, s = 0;
  if (!ParseNumber(c, h)) return false;
  if (c.Peek() == ':') {
    ++c.i;
    if (!ParseNumber(c, m)) return false;
    if (c.Peek() == ':') {
      ++c.i;
      if (!ParseNumber(c, s)) return false;
    }
  }
  // The sign covers the minutes and seconds too: "-3:30" is -12600, not -9000.
  seconds = sign * (h * 3600 + m * 60 + s);
  return true;
}

// ",Mm.w.d[/time]" into a recurring date. Day-of-year forms are refused.
bool ParseTransition(Cursor& c, SysTime& date) {
  if (c.Peek() != 'M') return false;
  ++c.i;
  int m, w, d;
  if (!ParseNumber(c, m) || c.Peek() != '.') return false;
  ++c.i;
  if (!ParseNumber(c, w) || c.Peek() != '.') return false;
  ++c.i;
  if (!ParseNumber(c, d)) return false;
  // Week 5 means the last such weekday of the month, and day 0 is Sunday. d needs no lower check
  // because ParseNumber accepts no sign.
  if (m < 1 || m > 12 || w < 1 || w > 5 || d > 6) return false;
  // Without "/time" the change comes at 02:00, as POSIX lays down.
  int t = 2 * 3600;
  if (c.Peek() == '/') {
    ++c.i;
    if (!ParseTime(c, t)) return false;
  }
  // The record holds a time of day; times outside the day (allowed by the
  // extended rule form) are kept within it.
  if (t < 0) t = 0;
  // So "/24" becomes 23:59. Seconds are dropped below.
  if (t > 23 * 3600 + 59 * 60) t = 23 * 3600 + 59 * 60;
  date = SysTime{};
  date.wMonth = static_cast<uint16_t>(m);
  // wDay holds the week of the month here, not a date; TransitionWallSeconds turns it into one.
  date.wDay = static_cast<uint16_t>(w);
  date.wDayOfWeek = static_cast<uint16_t>(d);
  date.wHour = static_cast<uint16_t>(t / 3600);
  date.wMinute = static_cast<uint16_t>((t % 3600) / 60);
  return true;
}

// ---- Calendar ----

int64_t DaysFromCivil(int y, int m, int d) {
  // Counts years from March, so that a leap day falls at the end of the year and month lengths
  // follow one formula. 1970-01-01 becomes year 1969, era 4, year 369 of the era, day 306: 584388
  // + 135080 - 719468 = 0.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted to round down.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<int64_t>(era) * 146097 + doe - 719468;
}

int YearOf(int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm.tm_year + 1900;
}

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// Seconds since 1970 of the transition in year y, as a wall time.
int64_t TransitionWallSeconds(const SysTime& rule, int y) {
  int64_t first = DaysFromCivil(y, rule.wMonth, 1);
  int firstWeekday = static_cast<int>(((first % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
  // Steps to the first matching weekday, then adds whole weeks. M3.2.0 in 2024: March 1 is a
  // Friday (5), so 1 + 2 + 7 gives March 10. Week 5 may overshoot and is pulled back below:
  // M10.5.0 in 2024 gives 34, then October 27.
  int day = 1 + (rule.wDayOfWeek - firstWeekday + 7) % 7 + (rule.wDay - 1) * 7;
  while (day > DaysInMonth(y, rule.wMonth)) day -= 7;
  return (first + day - 1) * 86400 + rule.wHour * 3600 + rule.wMinute * 60;
}

bool HasRule(const SysTimeZoneInfo& z) { return z.DaylightDate.wMonth != 0 && z.StandardDate.wMonth != 0; }

bool IsDaylightAtUtc(const SysTimeZoneInfo& z, int64_t utc) {
  if (!HasRule(z)) return false;
  // The rules are yearly, so the year is taken in local time, which near New Year can differ from
  // the UTC year.
  int y = YearOf(utc - z.Bias * 60);
  // Each change is given in the wall time in force just before it, so the start uses the standard
  // offset and the end the daylight one. For US Eastern, 02:00 becomes 07:00 UTC in March and
  // 06:00 UTC in November.
  int64_t start = TransitionWallSeconds(z.DaylightDate, y) + (z.Bias + z.StandardBias) * 60;
  int64_t end = TransitionWallSeconds(z.StandardDate, y) + (z.Bias + z.DaylightBias) * 60;
  if (start < end) return utc >= start && utc < end;
  // Here daylight time runs across New Year, so standard time is the stretch between end and
  // start.
  return !(utc >= end && utc < start);  // southern hemisphere
}

// ---- The machine's zone ----

std::string ReadFile(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::string data;
  data.resize(limit);
  in.read(data.data(), static_cast<std::streamsize>(limit));
  data.resize(static_cast<size_t>(in.gcount()));
  return data;
}

// The POSIX rule at the end of a version 2+ zone file ("" when none).
std::string ZoneFileRule(const std::string& path) {
  std::string data = ReadFile(path, 1 << 20);
  // A version 1 file has no rule at its end, so the version byte must be at least '2'.
  if (data.size() < 45 || data.compare(0, 4, "TZif") != 0 || data[4] < '2') return "";
  if (data.back() != '\n') return "";
  // The rule stands between two newlines. The search starts before the final one, and the length
  // leaves out both: a tail of "\nUTC0\n" gives "UTC0". A file with an empty rule gives "".
  size_t start = data.rfind('\n', data.size() - 2);
  if (start == std::string::npos) return "";
  return data.substr(start + 1, data.size() - start - 2);
}

std::string TimeZoneTrim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r')) s.pop_back();
  size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b);
}

std::string LocalZoneName() {
  std::string name = TimeZoneTrim(ReadFile("/etc/timezone", 256));
  if (!name.empty()) return name;
  char buf[PATH_MAX];
  ssize_t n = readlink("/etc/localtime", buf, sizeof buf - 1);
  if (n > 0) {
    // readlink does not terminate the text, so the length comes from n.
    std::string target(buf, static_cast<size_t>(n));
    size_t at = target.find("zoneinfo/");
    // 9 is the length of "zoneinfo/", so a link to /usr/share/zoneinfo/Europe/Berlin gives
    // "Europe/Berlin".
    if (at != std::string::npos) return target.substr(at + 9);
  }
  return "";
}

// A zone from a name or a rule; false when it is neither.
bool ZoneFromText(std::string_view text, SysTimeZoneInfo& out) {
  for (const NamedZone& z : kNamedZones) {
    if (text == z.name) {
      out = SysTimeZoneInfo{};
      Sys_TimeZone_ParseRule(z.rule, out);
      out.ZoneName = z.zoneName;
      return true;
    }
  }
  std::string name(text);
  // POSIX lets a TZ value begin with ":", which is not part of the file name.
  if (!name.empty() && name[0] == ':') name.erase(0, 1);
  std::string file = !name.empty() && name[0] == '/' ? name : std::string(kZoneInfoDir) + "/" + name;
  // A name with ".." is not opened as a file, which keeps relative names inside kZoneInfoDir.
  if (name.find("..") == std::string::npos && !name.empty()) {
    std::string rule = ZoneFileRule(file);
    if (!rule.empty()) {
      SysTimeZoneInfo z;
      if (Sys_TimeZone_ParseRule(rule, z)) {
        z.ZoneName = name[0] == '/' ? "" : name;
        out = z;
        return true;
      }
    }
  }
  SysTimeZoneInfo z;
  if (Sys_TimeZone_ParseRule(text, z)) {
    out = z;
    return true;
  }
  return false;
}

int64_t NowUtcSeconds() {
  SysTime t;
  Sys_UtcTime(t);
  return DaysFromCivil(t.wYear, t.wMonth, t.wDay) * 86400 + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
}

void MachineZone(SysTimeZoneInfo& out) {
  const char* tz = std::getenv("TZ");
  // A TZ value that cannot be understood falls through to the system's zone file.
  if (tz && *tz && ZoneFromText(tz, out)) return;
  std::string rule = ZoneFileRule("/etc/localtime");
  if (!rule.empty() && Sys_TimeZone_ParseRule(rule, out)) {
    out.ZoneName = LocalZoneName();
    return;
  }
  // No readable rule: the present offset, without daylight saving.
  out = SysTimeZoneInfo{};
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_gmtoff is seconds east of UTC and Bias minutes west, hence the sign: 3600 gives -60.
  out.Bias = static_cast<int32_t>(-tm.tm_gmtoff / 60);
  out.StandardName = tm.tm_zone ? tm.tm_zone : "";
  out.ZoneName = LocalZoneName();
}

}  // namespace

bool Sys_TimeZone_ParseRule(std::string_view rule, SysTimeZoneInfo& out) {
  Cursor c{rule};
  SysTimeZoneInfo z;
  // Carried over so that the final assignment keeps the caller's ZoneName, which a rule does not
  // contain.
  z.ZoneName = out.ZoneName;
  int stdOffset;
  if (!ParseName(c, z.StandardName) || !ParseTime(c, stdOffset)) return false;
  z.Bias = stdOffset / 60;
  if (!c.End()) {
    if (!ParseName(c, z.DaylightName)) return false;
    // Daylight time is one hour ahead unless the rule gives its own offset. "EST5EDT" has 18000 -
    // 3600 = 14400 seconds, so DaylightBias is 240 - 300 = -60.
    int dstOffset = stdOffset - 3600;
    if (!c.End() && c.Peek() != ',' && !ParseTime(c, dstOffset)) return false;
    z.DaylightBias = dstOffset / 60 - z.Bias;
    if (c.End()) {
      // A daylight name without rule: the US rule, as the POSIX default.
      Cursor d{"M3.2.0,M11.1.0"};
      ParseTransition(d, z.DaylightDate);
      // Steps over the comma between the two dates.
      ++d.i;
      ParseTransition(d, z.StandardDate);
    } else {
      if (c.Peek() != ',') return false;
      ++c.i;
      if (!ParseTransition(c, z.DaylightDate) || c.Peek() != ',') return false;
      ++c.i;
      if (!ParseTransition(c, z.StandardDate) || !c.End()) return false;
    }
  }
  out = z;
  return true;
}

int64_t Sys_TimeZone_UtcToLocal(const SysTimeZoneInfo& z, int64_t utc, bool* daylight) {
  bool dst = IsDaylightAtUtc(z, utc);
  if (daylight) *daylight = dst;
  return utc - static_cast<int64_t>(z.Bias + (dst ? z.DaylightBias : z.StandardBias)) * 60;
}

int64_t Sys_TimeZone_LocalToUtc(const SysTimeZoneInfo& z, int64_t local) {
  // Daylight time is tried first, so an hour that occurs twice in autumn is read as its first
  // pass. A time skipped in spring fails the test and takes the standard offset: 02:30 US Eastern
  // becomes 07:30 UTC, which shows as 03:30.
  int64_t asDaylight = local + static_cast<int64_t>(z.Bias + z.DaylightBias) * 60;
  if (HasRule(z) && IsDaylightAtUtc(z, asDaylight)) return asDaylight;
  return local + static_cast<int64_t>(z.Bias + z.StandardBias) * 60;
}

SysTimeZoneId Sys_GetTimeZoneInfo(SysTimeZoneInfo& out) {
  if (gTestZone) {
    out = *gTestZone;
  } else {
    MachineZone(out);
  }
  if (!HasRule(out)) return SysTimeZone_Unknown;
  return IsDaylightAtUtc(out, NowUtcSeconds()) ? SysTimeZone_Daylight : SysTimeZone_Standard;
}

bool Sys_TimeZone_SetTest(std::string_view zone) {
  if (zone.empty()) {
    gTestZone.reset();
    return true;
  }
  SysTimeZoneInfo z;
  // A zone that cannot be read leaves the earlier test zone in force.
  if (!ZoneFromText(zone, z)) return false;
  gTestZone = z;
  return true;
}

// Points into gTestZone, so the result must not be used after Sys_TimeZone_SetTest("") has removed
// the zone.
const SysTimeZoneInfo* Sys_TimeZone_Test() { return gTestZone ? &*gTestZone : nullptr; }
