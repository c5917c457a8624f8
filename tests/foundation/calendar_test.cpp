// Calendar arithmetic, day and minute counts, and the date and time parsers.
#include <gtest/gtest.h>

#include <string>

#include "foundation/calendar.h"

namespace {
SysTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  SysTime t;
  t.wYear = static_cast<uint16_t>(y);
  t.wMonth = static_cast<uint16_t>(mo);
  t.wDay = static_cast<uint16_t>(d);
  t.wHour = static_cast<uint16_t>(h);
  t.wMinute = static_cast<uint16_t>(mi);
  t.wSecond = static_cast<uint16_t>(s);
  return t;
}

std::string Show(const SysTime& t) {
  return Date_Text(t) + " " + Time_Text(t) + " w" + std::to_string(t.wDayOfWeek);
}
}  // namespace

TEST(Calendar, LeapYearsAndMonthLengths) {
  EXPECT_EQ(Is_Leap_Year(2000), 1);
  EXPECT_EQ(Is_Leap_Year(2024), 1);
  EXPECT_EQ(Is_Leap_Year(2100), 0);
  EXPECT_EQ(Is_Leap_Year(2023), 0);
  EXPECT_EQ(Days_In_Month(2, 2100), 28);
  EXPECT_EQ(Days_In_Month(2, 2024), 29);
  EXPECT_EQ(Day_Number(4, 2024), 30);
  EXPECT_EQ(Days_In_Month(13, 2024), 0);
  EXPECT_EQ(Days_In_Month(0, 2024), 0);
}

TEST(Calendar, Weekdays) {
  struct Case { SysTime t; int dow; const char* name; };
  const Case cases[] = {
      {At(2000, 1, 1), 6, "Saturday"}, {At(2024, 2, 29), 4, "Thursday"},
      {At(2021, 12, 26), 0, "Sunday"}, {At(2100, 3, 1), 1, "Monday"},
      {At(2024, 3, 1), 5, "Friday"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Day_Of_Week(c.t), c.dow) << Date_Text(c.t);
    SysTime named = c.t;
    named.wDayOfWeek = static_cast<uint16_t>(c.dow);
    EXPECT_EQ(Day_Name(named), c.name);
  }
  SysTime bad = At(2024, 1, 1);
  bad.wDayOfWeek = 7;
  EXPECT_EQ(Day_Name(bad), " ");
  EXPECT_EQ(Day_Of_Week(SysTime{}), 0);       // month 0: no table entry read
  EXPECT_EQ(Day_Of_Week(At(2024, 13, 1)), 0);
}

TEST(Calendar, AddAndSubtractDays) {
  struct Case { SysTime from; int n; bool add; std::string want; };
  const Case cases[] = {
      {At(2021, 12, 26), 6, true, "01-01-2022 00:00:00 w7"},
      {At(2021, 12, 26), 0, true, "12-26-2021 00:00:00 w1"},  // only refreshes the weekday
      {At(2024, 2, 28), 1, true, "02-29-2024 00:00:00 w5"},
      {At(2023, 2, 28), 1, true, "03-01-2023 00:00:00 w4"},
      {At(2024, 3, 1), 1, false, "02-29-2024 00:00:00 w5"},
      {At(2024, 1, 1), 1, false, "12-31-2023 00:00:00 w1"},
      {At(2024, 1, 1), 366, true, "01-01-2025 00:00:00 w4"},
      {At(2024, 1, 1), 146097 * 2 + 1, true, "01-02-2824 00:00:00 w3"},
      {At(2024, 3, 1), -1, true, "02-29-2024 00:00:00 w5"},   // a negative n counts back
      {At(2024, 2, 28), -1, false, "02-29-2024 00:00:00 w5"},
      // 0 days from an invalid day 0: subtracting borrows from the month
      // before, adding leaves it.
      {At(2024, 3, 0), 0, false, "02-29-2024 00:00:00 w5"},
      {At(2024, 3, 0), 0, true, "03-00-2024 00:00:00 w5"},
  };
  for (const auto& c : cases) {
    SysTime out = c.from;
    out.wHour = 9;  // not named by the day helpers: kept
    if (c.add)
      Date_AddDays(c.n, c.from, out);
    else
      Date_SubDays(c.n, c.from, out);
    out.wHour = 0;
    EXPECT_EQ(Show(out), c.want) << Date_Text(c.from) << (c.add ? " + " : " - ") << c.n;
  }
  // Destination = source.
  SysTime t = At(2024, 12, 31);
  Date_AddDays(1, t, t);
  EXPECT_EQ(Date_Text(t), "01-01-2025");
}

TEST(Calendar, OddMonthsEndWithoutHanging) {
  SysTime t = At(2024, 99, 10);
  Date_AddDays(5, t, t);
  EXPECT_GE(t.wMonth, 1);
  EXPECT_LE(t.wMonth, 12);
  t = At(2024, 0, 0);
  Date_SubDays(3, t, t);
  EXPECT_GE(t.wMonth, 1);
  EXPECT_LE(t.wMonth, 12);
}

TEST(Calendar, AddAndSubtractMinutes) {
  struct Case { SysTime from; int n; bool add; std::string want; };
  const Case cases[] = {
      {At(2022, 1, 1, 2, 0, 30), 300, false, "12-31-2021 21:00:30 w6"},
      {At(2021, 12, 31, 23, 30), 60, true, "01-01-2022 00:30:00 w7"},
      {At(2024, 2, 28, 23, 59), 1, true, "02-29-2024 00:00:00 w5"},
      {At(2024, 3, 1, 0, 0), 840, false, "02-29-2024 10:00:00 w5"},
      {At(2024, 12, 31, 20, 0), 840, true, "01-01-2025 10:00:00 w4"},
      {At(2024, 1, 1, 0, 0), 1440, true, "01-02-2024 00:00:00 w3"},
      // Beyond one day: several month ends are carried, no 16-bit wrap.
      {At(2024, 1, 1, 0, 0), 65535, true, "02-15-2024 12:15:00 w5"},
      {At(2024, 3, 1, 0, 0), 65535, false, "01-15-2024 11:45:00 w2"},
  };
  for (const auto& c : cases) {
    SysTime out;
    out.wMilliseconds = 123;
    if (c.add)
      Date_Serial(static_cast<uint16_t>(c.n), c.from, out);
    else
      Date_From_Serial(static_cast<uint16_t>(c.n), c.from, out);
    EXPECT_EQ(Show(out), c.want) << Show(c.from) << (c.add ? " + " : " - ") << c.n;
    EXPECT_EQ(out.wMilliseconds, 123);
  }
}

TEST(Calendar, DayAndMinuteCounts) {
  EXPECT_EQ(Minutes_Between(At(2018, 1, 1, 0, 1), At(2018, 1, 1)), 1);
  EXPECT_EQ(Minutes_Between(At(2020, 3, 1), At(2020, 2, 28)), 2880);
  EXPECT_EQ(Minutes_Between(At(2021, 3, 1), At(2021, 2, 28)), 1440);
  EXPECT_EQ(Minutes_Between(At(2025, 1, 1, 0, 0, 59), At(2024, 12, 31, 23, 0)), 60);
  EXPECT_EQ(Minutes_Between(At(2018, 1, 1), At(2017, 12, 31, 23, 0)), 60);
  EXPECT_EQ(Days_Between(At(2024, 3, 1), At(2024, 2, 28)), 2);
  EXPECT_EQ(Days_Between(At(2000, 1, 1), At(2000, 1, 1)), 0);
  EXPECT_EQ(Days_Between(At(2001, 1, 1), At(2000, 1, 1)), 366);
  EXPECT_EQ(Days_Between(At(2024, 1, 1), At(2023, 12, 31)), 1);
  EXPECT_EQ(Days_Between(At(2000, 1, 1), At(2024, 1, 1)), -8766);
}

TEST(Calendar, ParseDatesAndTimes) {
  struct Case { const char* in; const char* out; };
  const Case dates[] = {
      {"2/30/2024", "02-29-2024"}, {"13.1.2017", "12-01-2018"}, {"", "01-01-2018"},
      {"1-5-2150", "01-05-2100"},  {" 7, 4 ,2030", "07-04-2030"}, {"2--2024", "02-01-2024"},
      {"4:31:2023", "04-30-2023"}, {"x-y-z", "01-01-2018"}, {"1E1/5/2030", "10-05-2030"},
      {"\t3/ 9x/2031", "03-09-2031"},
      // A huge number is clamped like any other too large one.
      {"1/1/1E30", "01-01-2100"}, {"1E30/1E30/2024", "12-31-2024"},
  };
  for (const auto& c : dates) {
    std::string text = c.in;
    EXPECT_EQ(Date_Parse(text, " - ", 2018, 2100), c.out) << c.in;
    EXPECT_EQ(text, c.out);
  }
  const Case times[] = {{"25:61:75", "23:59:59"}, {"7:5", "07:05:00"}, {"", "00:00:00"},
                        {"12.30.15", "12:30:15"}, {"1E30:9E99:5", "23:59:05"}};
  for (const auto& c : times) {
    std::string text = c.in;
    EXPECT_EQ(Date_Parse2(text, ":"), c.out) << c.in;
    EXPECT_EQ(text, c.out);
  }
  EXPECT_EQ(Date_Text_Reorder("03-07-2024"), "2024-03-07");
  EXPECT_EQ(Date_Text_Reorder("03/07/2024"), "2024/03/07");
  EXPECT_EQ(Date_Text_Reorder(""), "");
}

namespace {

TEST(Calendar, RuleDatesOfTheCurrentYear) {
  Sys_TestClock_Enable(SysTime{2026, 12, 2, 15, 9, 30, 0, 250});
  struct Case {
    int32_t week, weekday;
    uint16_t month, day;
  } const cases[] = {
      {2, 1, 3, 8},    // second Sunday of March
      {1, 1, 11, 1},   // the month starts on the weekday
      {5, 1, 10, 25},  // last Sunday: the fifth would be past the month
      {5, 7, 2, 28},   // last Saturday of February
      {4, 5, 10, 22},  // fourth Thursday, the month starting on it
      {0, 3, 3, 3},    // week outside 2-5 keeps the first Tuesday
      // A module's rule nibble holds weekdays 0 to 15: those outside 1-7 run
      // through the same count as the module-clock decoder's, not to the 1st.
      {1, 0, 3, 7},
      {1, 9, 3, 9},
      // A corrupt weekday at either end of the 32-bit range.
      {2, INT32_MAX, 3, 29},
      {5, INT32_MAX, 2, 22},
      {2, INT32_MIN, 3, 14},
  };
  for (const auto& c : cases) {
    SysTime tmpl{1999, c.month, 0, 9, 2, 45, 17, 0};
    SysTime out;
    Date_Now_Serial(c.week, c.weekday, tmpl, out);
    EXPECT_EQ(out.wYear, 2026);
    EXPECT_EQ(out.wMonth, c.month);
    EXPECT_EQ(out.wDay, c.day) << c.week << "/" << c.weekday << " in " << c.month;
    EXPECT_EQ(out.wDayOfWeek, static_cast<uint16_t>(c.weekday));
    EXPECT_EQ(out.wHour, 2);
    EXPECT_EQ(out.wMinute, 45);
    EXPECT_EQ(out.wSecond, 17);
    EXPECT_EQ(out.wMilliseconds, 250);
  }
  SysTime same{1999, 3, 0, 9, 2, 45, 17, 0};  // the rule's record as the result
  Date_Now_Serial(2, 1, same, same);
  EXPECT_EQ(Date_Text(same) + " " + Time_Text(same), "03-08-2026 02:45:17");
  Sys_TestClock_Disable();
}

}  // namespace
