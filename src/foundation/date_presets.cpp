// Date-range presets of the event filter (see date_presets.h).
//
// Weeks run from Sunday to Saturday; quarters start in months 1, 4, 7 and
// 10. "Last ..." of the first week, month, quarter or year reaches back
// into the year before.
#include "foundation/date_presets.h"

#include <cstring>

#include "foundation/calendar.h"
#include "platform/sys/clock.h"

namespace {
void Put(char (&field)[12], const std::string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), text.size() < sizeof field - 1 ? text.size() : sizeof field - 1);
}

std::string Text(int month, int day, int year) {
  SysTime t;
  t.wYear = static_cast<uint16_t>(year);
  t.wMonth = static_cast<uint16_t>(month);
  t.wDay = static_cast<uint16_t>(day);
  return Date_Text(t);
}

// The range from day 1 of firstMonth to the last day of lastMonth, both of
// the same year.
void Months(EvtLogFilter& f, int firstMonth, int lastMonth, int year) {
  Put(f.FromDate, Text(firstMonth, 1, year));
  Put(f.ToDate, Text(lastMonth, Days_In_Month(static_cast<uint16_t>(lastMonth),
                                              static_cast<uint16_t>(year)), year));
}

// The week that starts daysBack days before today.
void Week(EvtLogFilter& f, const SysTime& today, int daysBack) {
  SysTime from = today, to = today;
  Date_SubDays(daysBack, today, from);
  Date_AddDays(6, from, to);
  Put(f.FromDate, Date_Text(from));
  Put(f.ToDate, Date_Text(to));
}
}  // namespace

void Date_Range_Preset(EvtLogFilter& filter, const std::string& name) {
  SysTime today;
  Sys_LocalTime(today);
  const int w = Day_Of_Week(today);
  const int year = today.wYear, month = today.wMonth;
  const int quarterStart = (month - 1) / 3 * 3 + 1;

  if (name == "This Week    ") {
    Week(filter, today, w);
  } else if (name == "Last Week    ") {
    Week(filter, today, w + 7);
  } else if (name == "This Month   ") {
    Months(filter, month, month, year);
  } else if (name == "Last Month   ") {
    if (month == 1)
      Months(filter, 12, 12, year - 1);
    else
      Months(filter, month - 1, month - 1, year);
  } else if (name == "This Quarter ") {
    Months(filter, quarterStart, quarterStart + 2, year);
  } else if (name == "Last Quarter ") {
    if (quarterStart == 1)
      Months(filter, 10, 12, year - 1);
    else
      Months(filter, quarterStart - 3, quarterStart - 1, year);
  } else if (name == "This Year    ") {
    Months(filter, 1, 12, year);
  } else if (name == "Last Year    ") {
    Months(filter, 1, 12, year - 1);
  } else {
    Put(filter.FromDate, "01-01-2018");
    Put(filter.ToDate, "12-31-2100");
  }
}
