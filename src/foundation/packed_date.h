// Packed 16-bit dates, as modules keep them (card and password expiry,
// event-log records, telematics maintenance dates), and their conversions
// to date texts and date-time records.
//
//   BITS    FIELD         RANGE
//   15-9    year - 2000   0 to 127 (2000 to 2127)
//   8-5     month         1 to 12
//   4-0     day           1 to 31
//
// value = (year - 2000) * 512 + month * 32 + day, kept to its low 16 bits.
// No conversion checks the ranges: a field outside its range runs into its
// neighbour's bits, and a year of 2128 or later wraps into the low years.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "platform/sys/clock.h"

// Packed date of a date text MM-DD-YYYY (or MM-DD-YY), blanks around it
// ignored; a year above 99 is reduced by 2000, one of 99 or less taken as a
// two-digit year.
uint16_t Date_Pack16(std::string text);

// Packed date of wYear, wMonth and wDay.
uint16_t Date_Pack16_FromRec(SysTime rec);

// Packed date of the text's date plus n days (n rounded to the nearest
// whole number, ties to even; a negative n counts back). The caller's text
// is trimmed of blanks in place; a year below 100 is taken as 2000 + year.
uint16_t Date_Pack16_PlusDays(const Real& n, std::string& text);

// Sets wYear, wMonth and wDay of rec; its other fields stay as they are.
void Date16_Unpack(uint16_t packed, SysTime& rec);

uint8_t Date16_Year(uint16_t packed);   // year - 2000, bits 15-9
uint8_t Date16_Month(uint16_t packed);  // bits 8-5
uint8_t Date16_Day(uint16_t packed);    // bits 4-0

// Date text of the packed date (rounded to a whole 16-bit number) minus n
// days (rounded), and in daysFromToday the number of days from today (the
// local clock) to the packed date: positive when it lies in the future.
// The packed date is an input only: the day count goes to a field of its
// own, so a caller's packed-date field keeps its date.
std::string Date16_MinusDaysText(const Real& n, Real packed, Real& daysFromToday);

// Names other subsystems use for the same operations.
inline uint16_t Date_Diff(const Real& n, std::string& text) { return Date_Pack16_PlusDays(n, text); }
inline std::string Date_Now_Text(const Real& n, Real packed, Real& daysFromToday) {
  return Date16_MinusDaysText(n, packed, daysFromToday);
}
