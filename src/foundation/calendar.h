// Calendar arithmetic on date-time records, and the date and time texts in
// which dates travel through the system.
//
// Date-time record: SysTime (platform/sys/clock.h), the SYSTEMTIME layout
// of eight unsigned 16-bit fields:
//   OFFSET SIZE MEANING
//   0      2    wYear          four-digit year
//   2      2    wMonth         1 to 12
//   4      2    wDayOfWeek     weekday, see below
//   6      2    wDay           1 to 31
//   8      2    wHour          0 to 23
//   10     2    wMinute        0 to 59
//   12     2    wSecond        0 to 59
//   14     2    wMilliseconds
//
// Two weekday forms live side by side. The clock and the time-zone records
// use 0 = Sunday .. 6 = Saturday: Day_Of_Week returns it and Day_Name reads
// it. Every helper here that writes a record stores Day_Of_Week + 1 into
// wDayOfWeek (1 = Sunday .. 7 = Saturday), the form of the daylight-saving
// rules; a caller that wants the name of such a record subtracts 1 first.
//
// Texts: date text MM-DD-YYYY, time text HH:MM:SS, leading zeros kept.
// Counting bases: day 0 is 1 January 2000 (Days_Between); minute 0 is
// 1 January 2018 00:00 (Minutes_Between).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/clock.h"

using SYSTEMTIME = SysTime;

// 1 when year is divisible by 4 and not by 100, or by 400; else 0.
int32_t Is_Leap_Year(uint16_t year);

// Days of the month (29 for February of a leap year); 0 for a month
// outside 1 to 12.
uint16_t Days_In_Month(uint16_t month, uint16_t year);

// Weekday of the record's date, 0 = Sunday; wDayOfWeek is not read. A month
// outside 1 to 12 has no weekday and gives 0.
int32_t Day_Of_Week(const SysTime& t);

// dst = src date + n days (Date_SubDays: - n days). They write wYear,
// wMonth, wDay and wDayOfWeek (1-based); other fields of dst keep their
// value. dst may be src. A negative n counts the other way.
void Date_AddDays(int32_t n, const SysTime& src, SysTime& dst);
void Date_SubDays(int32_t n, const SysTime& src, SysTime& dst);

// dst = src date and time + n minutes (Date_SubMinutes: - n minutes). They
// write the date fields as above, wHour and wMinute, and copy wSecond from
// src; wMilliseconds of dst keeps its value. dst may be src.
void Date_AddMinutes(uint16_t n, const SysTime& src, SysTime& dst);
void Date_SubMinutes(uint16_t n, const SysTime& src, SysTime& dst);

// Minutes of a minus minutes of b, counted from 1 January 2018 00:00
// (seconds ignored; dates before 2018 count negative).
int32_t Minutes_Between(const SysTime& a, const SysTime& b);

// Day number of a minus day number of b (day 0 = 1 January 2000; exact
// from 1 March 1900 to 28 February 2100).
int32_t Days_Between(const SysTime& a, const SysTime& b);

// "Sunday" .. "Saturday" for wDayOfWeek 0 to 6; " " for any other value.
std::string Day_Name(const SysTime& t);

// Normalises a typed date: fields month, day, year split at any of
// "+-*/,.;:", the year clamped to lowYear..highYear, the month to 1..12 and
// the day to the month's length; joined by the trimmed separator as
// MM sep DD sep YYYY. The result is also written back into text.
std::string Date_Parse(std::string& text, const std::string& separator, int32_t lowYear,
                       int32_t highYear);

// Normalises a typed time the same way: hour 0..23, minute and second
// 0..59, HH sep MM sep SS; also written back into text.
std::string Time_Parse(std::string& text, const std::string& separator);

// MM-DD-YYYY to YYYY-MM-DD, keeping the text's own separator.
std::string Date_Text_Reorder(const std::string& text);

// The date text MM-DD-YYYY and the time text HH:MM:SS of a record.
std::string Date_Text(const SysTime& t);
std::string Time_Text(const SysTime& t);

// Reads one numeric field of a date or time text with the number reader,
// rounded to the nearest integer, halves to even; no number reads as 0, and
// a number beyond the 32-bit range as the end of that range.
int64_t Date_ReadField(std::string_view field);

// The date of a daylight-saving rule in the current year: another name of
// Dst_TransitionDate (below), the w-th weekday d of tmpl's month
// at tmpl's hour, minute and second. tmpl may be dst.
void Date_Now_Serial(int32_t w, int32_t d, const SysTime& tmpl, SysTime& dst);

// Names other subsystems use for the same operations.
inline uint16_t Day_Number(uint16_t month, uint16_t year) { return Days_In_Month(month, year); }
inline void Date_Serial(uint16_t n, const SysTime& src, SysTime& dst) { Date_AddMinutes(n, src, dst); }
inline void Date_From_Serial(uint16_t n, const SysTime& src, SysTime& dst) {
  Date_SubMinutes(n, src, dst);
}
inline std::string Date_Parse2(std::string& text, const std::string& separator) {
  return Time_Parse(text, separator);
}

// The date and time of a transition in the current year: the n-th weekday
// (1 = Sunday .. 7) of src.wMonth at src's hour, minute and second. Week 2
// to 5 counts on from the first occurrence, week 5 and any week beyond the
// month's end giving the last one; any other week gives the first. The
// result's wDayOfWeek is the weekday (1-based). A month outside 1 to 12 has
// no transition: the result is the 1st of that (invalid) month with
// wDayOfWeek = weekday, and no month table is read.
void Dst_TransitionDate(int32_t week, int32_t weekday, const SysTime& src, SysTime& result);
