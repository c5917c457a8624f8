// Packed dates both ways and the date-range presets, on the test clock.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/calendar.h"
#include "foundation/date_presets.h"
#include "foundation/packed_date.h"
#include "platform/sys/clock.h"

namespace {
// Sets only the date and noon; the weekday keeps whatever SysTime starts with.
SysTime Day(int y, int m, int d) {
  SysTime t;
  t.wYear = static_cast<uint16_t>(y);
  t.wMonth = static_cast<uint16_t>(m);
  t.wDay = static_cast<uint16_t>(d);
  t.wHour = 12;
  return t;
}

// Gives expected values through the packing function itself, so those tests rest on the literal
// results in TextAndRecordToPacked.
uint16_t Packed(int y, int m, int d) { return Date_Pack16_FromRec(Day(y, m, d)); }

// Tests that read "today" put the test clock on a fixed day.
class OnFixedDay : public ::testing::Test {
 protected:
  // The test clock outlives a single test, so it is switched off after each one, failed or not;
  // otherwise later tests would still read the fixed day.
  void TearDown() override { Sys_TestClock_Disable(); }
  static void Today(int y, int m, int d) { Sys_TestClock_Enable(Day(y, m, d)); }
};
}  // namespace

TEST(PackedDate, TextAndRecordToPacked) {
  struct Case { const char* text; uint16_t packed; };
  // The packed form is (year - 2000) * 512 + month * 32 + day. For 12-31-2127 that is 65024 + 384
  // + 31 = 65439 = 0xFF9F. For 2128 the year part is 65536, which drops out of 16 bits and leaves
  // 32 + 1 = 33, the same as 01-01-2000.
  const Case cases[] = {
      {"12-31-2127", 0xFF9F}, {"01-01-2000", 33},   {"01-05-24", 12325},
      {"  12-31-2127  ", 0xFF9F}, {"02-29-2024", 24 * 512 + 2 * 32 + 29},
      {"01-01-2128", 33},     // 2128 does not fit: it wraps into the low years
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Date_Pack16(c.text), c.packed) << '"' << c.text << '"';
  EXPECT_EQ(Packed(2127, 12, 31), 0xFF9F);
  EXPECT_EQ(Packed(2000, 1, 1), 33);
}

TEST(PackedDate, PackedToFields) {
  // The year field counts from 2000; the full year appears only after unpacking.
  EXPECT_EQ(Date16_Year(0xFF9F), 127);
  EXPECT_EQ(Date16_Month(0xFF9F), 12);
  EXPECT_EQ(Date16_Day(0xFF9F), 31);
  SysTime t;
  t.wDayOfWeek = 3;
  t.wHour = 7;
  Date16_Unpack(0xFF9F, t);
  EXPECT_EQ(Date_Text(t), "12-31-2127");
  EXPECT_EQ(t.wDayOfWeek, 3);  // weekday and time untouched
  EXPECT_EQ(t.wHour, 7);
  for (uint16_t p : {uint16_t{33}, Packed(2024, 2, 29), Packed(2099, 3, 1)}) {
    SysTime r;
    Date16_Unpack(p, r);
    EXPECT_EQ(Date_Pack16_FromRec(r), p);
    EXPECT_EQ(Date_Pack16(Date_Text(r)), p);
  }
}

TEST(PackedDate, PlusDays) {
  struct Case { const char* text; Real n; uint16_t want; };
  // The day count is rounded before it is added: 0.5 becomes 0 and leaves the date alone, and 1.5
  // becomes 2, so 12-31-2023 moves to 01-02-2024. The two-digit year 99 means 2099.
  const Case cases[] = {
      {"02-28-2024", 0, Packed(2024, 2, 28)}, {"02-28-2024", 1, Packed(2024, 2, 29)},
      {"02-28-2024", 2, Packed(2024, 3, 1)},  {"03-01-99", 0, Packed(2099, 3, 1)},
      {"12-31-2023", 0.5L, Packed(2023, 12, 31)},  // ties to even
      {"12-31-2023", 1.5L, Packed(2024, 1, 2)},
      {"03-01-2024", -1, Packed(2024, 2, 29)},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(Date_Diff(c.n, text), c.want) << c.text << " + " << static_cast<double>(c.n);
  }
  std::string padded = " 02-28-2024 ";
  EXPECT_EQ(Date_Pack16_PlusDays(1, padded), Packed(2024, 2, 29));
  EXPECT_EQ(padded, "02-28-2024");  // the caller's text keeps the trimmed form
}

TEST_F(OnFixedDay, MinusDaysTextKeepsThePackedDate) {
  Today(2024, 3, 1);
  const Real end = Packed(2024, 3, 31);
  Real packedField = end;  // a caller's packed-date field
  // Neither call yields -99, so a count that was never written would show.
  Real daysLeft = -99;
  EXPECT_EQ(Date16_MinusDaysText(30, packedField, daysLeft), "03-01-2024");
  EXPECT_EQ(daysLeft, 30);
  EXPECT_EQ(packedField, end);

  Today(2024, 3, 31);
  // 80 days back from 03-31-2024: 31 reach 02-29, 29 more reach 01-31, and the last 20 reach
  // 01-11. The days left are counted from today to the end date, whatever the offset, so they are
  // 0 here.
  EXPECT_EQ(Date_Now_Text(0.8L * 100, end, daysLeft), "01-11-2024");
  EXPECT_EQ(daysLeft, 0);
  Today(2024, 4, 2);
  // Today is two days past the end date, and the count goes negative instead of stopping at 0.
  Date16_MinusDaysText(0, end, daysLeft);
  EXPECT_EQ(daysLeft, -2);
}

TEST_F(OnFixedDay, RangePresets) {
  struct Case { int y, m, d; const char* name; const char* from; const char* to; };
  // The preset names are padded with blanks to 13 characters, and the padding is part of the
  // match: "This Week" without it gets the fallback range of 2018 to 2100, as an unknown name
  // does. Weeks run from Sunday to Saturday. On 01-02-2025, a Thursday, the current week began on
  // 12-29, so last week is 12-22 to 12-28.
  const Case cases[] = {
      {2024, 3, 10, "This Week    ", "03-10-2024", "03-16-2024"},  // a Sunday starts its week
      {2024, 3, 16, "This Week    ", "03-10-2024", "03-16-2024"},  // a Saturday ends it
      {2024, 1, 3, "This Week    ", "12-31-2023", "01-06-2024"},
      {2025, 1, 2, "Last Week    ", "12-22-2024", "12-28-2024"},
      {2024, 2, 10, "This Month   ", "02-01-2024", "02-29-2024"},
      {2023, 2, 10, "This Month   ", "02-01-2023", "02-28-2023"},
      {2024, 1, 15, "Last Month   ", "12-01-2023", "12-31-2023"},
      {2024, 7, 31, "Last Month   ", "06-01-2024", "06-30-2024"},
      {2024, 2, 10, "Last Quarter ", "10-01-2023", "12-31-2023"},
      {2024, 8, 10, "Last Quarter ", "04-01-2024", "06-30-2024"},
      {2024, 11, 10, "This Quarter ", "10-01-2024", "12-31-2024"},
      {2024, 5, 10, "This Quarter ", "04-01-2024", "06-30-2024"},
      {2024, 5, 10, "This Year    ", "01-01-2024", "12-31-2024"},
      {2024, 5, 10, "Last Year    ", "01-01-2023", "12-31-2023"},
      {2024, 5, 10, "This Week", "01-01-2018", "12-31-2100"},
      {2024, 5, 10, " No Selection", "01-01-2018", "12-31-2100"},
  };
  for (const auto& c : cases) {
    Today(c.y, c.m, c.d);
    EvtLogFilter f;
    std::memset(f.FromDate, 'x', sizeof f.FromDate);  // stale contents
    std::memset(f.ToDate, 'x', sizeof f.ToDate);
    Date_Range_Preset(f, c.name);
    EXPECT_STREQ(f.FromDate, c.from) << c.name << " on " << c.m << "/" << c.d << "/" << c.y;
    EXPECT_STREQ(f.ToDate, c.to) << c.name << " on " << c.m << "/" << c.d << "/" << c.y;
    // The ten characters of the date and their terminator fill indexes 0 to 10. Index 11 held an
    // 'x' before the call, so this shows that clearing goes on past the terminator.
    EXPECT_EQ(f.FromDate[11], '\0');
  }
}
