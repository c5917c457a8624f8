/*
 * Checks time zone records, the rule texts they are parsed from, the conversion between UTC and
 * local time, and the test clock that follows the chosen zone. Zones are picked by a display name,
 * a tz database name or a POSIX rule text. Local times are passed about as seconds too, counted as
 * if the wall clock showed UTC, so both sides of a conversion can be written with Seconds. The
 * test zone and clock are process-wide and are reset around each test.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"

namespace {
class TimeZoneTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    Sys_TestClock_Disable();
    Sys_TimeZone_SetTest("");
  }
};

SysTime At(int y, int mo, int d, int h, int mi) {
  SysTime t;
  t.wYear = static_cast<uint16_t>(y);
  t.wMonth = static_cast<uint16_t>(mo);
  t.wDay = static_cast<uint16_t>(d);
  t.wHour = static_cast<uint16_t>(h);
  t.wMinute = static_cast<uint16_t>(mi);
  return t;
}

// timegm is used because mktime would apply the zone of the machine. The tm structure counts years
// from 1900 and months from 0, hence the two subtractions.
int64_t Seconds(int y, int mo, int d, int h, int mi) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  return static_cast<int64_t>(timegm(&tm));
}

// A change date in its yearly form: the year is 0 and the day field holds the week, where 5 means
// the last one. {3, 2, 0, 2, 0} is the second Sunday of March at 02:00.
struct Rule { int month, week, weekday, hour, minute; };
void ExpectRule(const SysTime& t, Rule r) {
  EXPECT_EQ(t.wYear, 0);
  EXPECT_EQ(t.wMonth, r.month);
  EXPECT_EQ(t.wDay, r.week);
  EXPECT_EQ(t.wDayOfWeek, r.weekday);
  EXPECT_EQ(t.wHour, r.hour);
  EXPECT_EQ(t.wMinute, r.minute);
}
}  // namespace

TEST_F(TimeZoneTest, FixedZonesGiveThePlatformRecord) {
  struct Case {
    const char* zone;
    int bias, daylightBias;
    const char* stdName;
    const char* dstName;
    Rule daylight, standard;
    const char* zoneName;
  };
  // The hour of a change is read on the clock in force before it. Berlin goes forward at 02:00
  // standard time and back at 03:00 daylight time, and both are 01:00 UTC.
  const Case cases[] = {
      {"US Eastern", 300, -60, "EST", "EDT", {3, 2, 0, 2, 0}, {11, 1, 0, 2, 0}, "America/New_York"},
      {"US Pacific", 480, -60, "PST", "PDT", {3, 2, 0, 2, 0}, {11, 1, 0, 2, 0}, "America/Los_Angeles"},
      {"Europe/Berlin", -60, -60, "CET", "CEST", {3, 5, 0, 2, 0}, {10, 5, 0, 3, 0}, "Europe/Berlin"},
      {"Europe/London", 0, -60, "GMT", "BST", {3, 5, 0, 1, 0}, {10, 5, 0, 2, 0}, "Europe/London"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Sys_TimeZone_SetTest(c.zone)) << c.zone;
    SysTimeZoneInfo z;
    Sys_GetTimeZoneInfo(z);
    // Bias is the number of minutes to add to local time to get UTC: 300 for New York. In summer
    // DaylightBias is added, 300 - 60 = 240, or four hours.
    EXPECT_EQ(z.Bias, c.bias) << c.zone;
    EXPECT_EQ(z.StandardBias, 0);
    EXPECT_EQ(z.DaylightBias, c.daylightBias) << c.zone;
    EXPECT_EQ(z.StandardName, c.stdName);
    EXPECT_EQ(z.DaylightName, c.dstName);
    EXPECT_EQ(z.ZoneName, c.zoneName);
    ExpectRule(z.DaylightDate, c.daylight);
    ExpectRule(z.StandardDate, c.standard);
  }
}

TEST_F(TimeZoneTest, RulesWithoutDaylightSavingAndBadTexts) {
  // In a POSIX rule a negative offset lies east of Greenwich, so -5:30 gives -(5 * 60 + 30) =
  // -330.
  ASSERT_TRUE(Sys_TimeZone_SetTest("IST-5:30"));
  SysTimeZoneInfo z;
  EXPECT_EQ(Sys_GetTimeZoneInfo(z), SysTimeZone_Unknown);
  EXPECT_EQ(z.Bias, -330);
  EXPECT_EQ(z.DaylightDate.wMonth, 0);
  EXPECT_EQ(z.StandardDate.wMonth, 0);

  // The angle brackets allow a zone name with a sign and digits. The 3 after them is the offset,
  // three hours behind UTC, hence 180.
  ASSERT_TRUE(Sys_TimeZone_SetTest("<-03>3"));
  Sys_GetTimeZoneInfo(z);
  EXPECT_EQ(z.Bias, 180);
  EXPECT_EQ(z.StandardName, "-03");

  // An unknown zone, a name that is too short, a missing offset and a month 13 are refused. So are
  // changes given by day of the year, which POSIX allows but the month, week and weekday record
  // cannot express.
  for (const char* bad : {"Nowhere/Town", "E5", "QQQ", "EST5EDT,M13.1.0,M11.1.0", "EST5EDT,J60,J300"})
    EXPECT_FALSE(Sys_TimeZone_SetTest(bad)) << bad;
  // A refused text leaves the zone as it was.
  Sys_GetTimeZoneInfo(z);
  EXPECT_EQ(z.Bias, 180);
}

TEST_F(TimeZoneTest, TransitionsInTheUsAndEurope) {
  SysTimeZoneInfo us, eu;
  // A change without a time happens at 02:00. In spring that is 02:00 + 5 h = 07:00 UTC, in autumn
  // 02:00 + 4 h = 06:00 UTC, the moments tested on both sides below.
  ASSERT_TRUE(Sys_TimeZone_ParseRule("EST5EDT,M3.2.0,M11.1.0", us));
  ASSERT_TRUE(Sys_TimeZone_ParseRule("CET-1CEST,M3.5.0,M10.5.0/3", eu));
  struct Case { const SysTimeZoneInfo* zone; int64_t utc; bool daylight; int64_t local; };
  const Case cases[] = {
      // 2026: US change on 8 March 07:00 UTC and 1 November 06:00 UTC.
      {&us, Seconds(2026, 3, 8, 6, 59), false, Seconds(2026, 3, 8, 1, 59)},
      {&us, Seconds(2026, 3, 8, 7, 0), true, Seconds(2026, 3, 8, 3, 0)},
      {&us, Seconds(2026, 11, 1, 5, 59), true, Seconds(2026, 11, 1, 1, 59)},
      {&us, Seconds(2026, 11, 1, 6, 0), false, Seconds(2026, 11, 1, 1, 0)},
      {&us, Seconds(2026, 12, 31, 20, 0), false, Seconds(2026, 12, 31, 15, 0)},
      // Europe: last Sunday of March 01:00 UTC, last Sunday of October 01:00 UTC.
      {&eu, Seconds(2026, 3, 29, 0, 59), false, Seconds(2026, 3, 29, 1, 59)},
      {&eu, Seconds(2026, 3, 29, 1, 0), true, Seconds(2026, 3, 29, 3, 0)},
      {&eu, Seconds(2026, 10, 25, 0, 59), true, Seconds(2026, 10, 25, 2, 59)},
      {&eu, Seconds(2026, 10, 25, 1, 0), false, Seconds(2026, 10, 25, 2, 0)},
      // 2024 (leap year): 31 March and 27 October.
      {&eu, Seconds(2024, 3, 31, 1, 0), true, Seconds(2024, 3, 31, 3, 0)},
      {&eu, Seconds(2024, 10, 27, 1, 0), false, Seconds(2024, 10, 27, 2, 0)},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected flag, so a conversion that leaves it unwritten fails
    // the check.
    bool dst = !c.daylight;
    EXPECT_EQ(Sys_TimeZone_UtcToLocal(*c.zone, c.utc, &dst), c.local) << c.utc;
    EXPECT_EQ(dst, c.daylight) << c.utc;
  }
  // Local to UTC: the skipped spring hour counts as standard time, the
  // repeated autumn hour as daylight time.
  EXPECT_EQ(Sys_TimeZone_LocalToUtc(us, Seconds(2026, 3, 8, 2, 30)), Seconds(2026, 3, 8, 7, 30));
  // 01:30 comes twice on this day. Taken as daylight time it is 05:30 UTC; standard time would
  // give 06:30.
  EXPECT_EQ(Sys_TimeZone_LocalToUtc(us, Seconds(2026, 11, 1, 1, 30)), Seconds(2026, 11, 1, 5, 30));
  EXPECT_EQ(Sys_TimeZone_LocalToUtc(us, Seconds(2026, 7, 4, 12, 0)), Seconds(2026, 7, 4, 16, 0));
}

TEST_F(TimeZoneTest, SouthernHemisphereRule) {
  SysTimeZoneInfo au;
  // Daylight time begins in October and ends in April, so it runs across the new year and the
  // start month is later than the end month. A plain test for lying between the two would get
  // January wrong.
  ASSERT_TRUE(Sys_TimeZone_ParseRule("AEST-10AEDT,M10.1.0,M4.1.0/3", au));
  bool dst = false;
  Sys_TimeZone_UtcToLocal(au, Seconds(2026, 1, 15, 0, 0), &dst);
  EXPECT_TRUE(dst);
  Sys_TimeZone_UtcToLocal(au, Seconds(2026, 7, 15, 0, 0), &dst);
  EXPECT_FALSE(dst);
}

TEST_F(TimeZoneTest, TestClockFollowsTheTestZone) {
  ASSERT_TRUE(Sys_TimeZone_SetTest("US Eastern"));
  // The test clock is set in local time: 01:30 standard time is 06:30 UTC.
  Sys_TestClock_Enable(At(2026, 3, 8, 1, 30));
  SysTime local, utc;
  Sys_UtcTime(utc);
  EXPECT_EQ(utc.wHour, 6);
  SysTimeZoneInfo z;
  EXPECT_EQ(Sys_GetTimeZoneInfo(z), SysTimeZone_Standard);
  // UTC moves to 07:30, past the change at 07:00, so the local clock reads 07:30 - 4 h = 03:30 and
  // never shows 02:30.
  Sys_TestClock_AdvanceMs(60 * 60 * 1000);  // one hour later the clocks have gone forward
  Sys_LocalTime(local);
  Sys_UtcTime(utc);
  EXPECT_EQ(local.wHour, 3);
  EXPECT_EQ(local.wMinute, 30);
  EXPECT_EQ(utc.wHour, 7);
  EXPECT_EQ(Sys_GetTimeZoneInfo(z), SysTimeZone_Daylight);
}

TEST_F(TimeZoneTest, MachineZoneIsReadable) {
  SysTimeZoneInfo z;
  SysTimeZoneId id = Sys_GetTimeZoneInfo(z);
  // Real zones reach from 14 hours ahead of UTC to 12 hours behind it, and being ahead makes Bias
  // negative.
  EXPECT_GE(z.Bias, -14 * 60);
  EXPECT_LE(z.Bias, 12 * 60);
  if (id == SysTimeZone_Unknown) {
    EXPECT_EQ(z.DaylightDate.wMonth, 0);
  }
}

TEST_F(TimeZoneTest, ZonesFromTheTzDatabase) {
  if (!Sys_TimeZone_SetTest("Europe/Paris")) GTEST_SKIP() << "no tz database on this machine";
  SysTimeZoneInfo z;
  Sys_GetTimeZoneInfo(z);
  EXPECT_EQ(z.ZoneName, "Europe/Paris");
  EXPECT_EQ(z.Bias, -60);
  EXPECT_EQ(z.DaylightBias, -60);
  ExpectRule(z.DaylightDate, {3, 5, 0, 2, 0});
  ExpectRule(z.StandardDate, {10, 5, 0, 3, 0});
  ASSERT_TRUE(Sys_TimeZone_SetTest("Asia/Tokyo"));
  // Unknown is no failure here: it is the result for a zone without daylight saving. Tokyo is nine
  // hours ahead, so Bias is -540.
  EXPECT_EQ(Sys_GetTimeZoneInfo(z), SysTimeZone_Unknown);
  EXPECT_EQ(z.Bias, -540);
}
