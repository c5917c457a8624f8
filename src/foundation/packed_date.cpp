// Packed 16-bit dates (see packed_date.h).
#include "foundation/packed_date.h"

#include <limits>

#include "foundation/calendar.h"

namespace {
// Strips spaces only, so a leading tab stays and shifts the fixed positions; a text of blanks
// alone comes back empty.
std::string PackedDateTrimBlanks(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// The number at the fixed 1-based positions pos .. pos + len - 1.
int64_t FieldAt(const std::string& s, size_t pos, size_t len) {
  // substr throws when its start lies past the end, so a missing field reads as 0 here. A field
  // cut short is fine: in "05-17-24" the year field takes just "24".
  if (pos > s.size()) return 0;
  return Date_ReadField(std::string_view(s).substr(pos - 1, len));
}

// Whole days from a real day count, kept inside the 32-bit range.
int32_t WholeDays(Real n) {
  int64_t d = Real_RoundEven(n);
  if (d > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (d < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(d);
}

// Adds the fields instead of masking them: 17 May 2024 gives 24 * 512 + 5 * 32 + 17 = 12465, while
// a year of 1999 (-1) wraps and unpacks as 2127.
uint16_t Pack(int64_t yearsFrom2000, int64_t month, int64_t day) {
  return Low16(yearsFrom2000 * 512 + month * 32 + day);
}
}  // namespace

uint16_t Date_Pack16(std::string text) {
  std::string t = PackedDateTrimBlanks(text);
  int64_t month = FieldAt(t, 1, 2), day = FieldAt(t, 4, 2), year = FieldAt(t, 7, 4);
  if (year > 99) year -= 2000;
  return Pack(year, month, day);
}

uint16_t Date_Pack16_FromRec(SysTime rec) {
  return Pack(static_cast<int64_t>(rec.wYear) - 2000, rec.wMonth, rec.wDay);
}

uint16_t Date_Pack16_PlusDays(const Real& n, std::string& text) {
  text = PackedDateTrimBlanks(text);
  SysTime rec;
  int64_t year = FieldAt(text, 7, 4);
  // The day arithmetic needs the full year, whereas Date_Pack16 goes straight to the offset from
  // 2000.
  if (year < 100) year += 2000;
  rec.wYear = Low16(year);
  rec.wMonth = Low16(FieldAt(text, 1, 2));
  rec.wDay = Low16(FieldAt(text, 4, 2));
  Date_AddDays(WholeDays(n), rec, rec);
  return Date_Pack16_FromRec(rec);
}

void Date16_Unpack(uint16_t packed, SysTime& rec) {
  rec.wYear = static_cast<uint16_t>(2000 + Date16_Year(packed));
  rec.wMonth = Date16_Month(packed);
  rec.wDay = Date16_Day(packed);
}

uint8_t Date16_Year(uint16_t packed) { return static_cast<uint8_t>(packed >> 9); }
// The shift binds tighter than the mask: 12465 >> 5 is 389, whose low four bits give 5.
uint8_t Date16_Month(uint16_t packed) { return static_cast<uint8_t>(packed >> 5 & 0x0F); }
uint8_t Date16_Day(uint16_t packed) { return static_cast<uint8_t>(packed & 0x1F); }

std::string Date16_MinusDaysText(const Real& n, Real packed, Real& daysFromToday) {
  SysTime end;
  Date16_Unpack(Low16(Real_RoundEven(packed)), end);
  SysTime start = end;
  Date_SubDays(WholeDays(n), end, start);
  SysTime today;
  Sys_LocalTime(today);
  // Counted to the packed date itself, before n is taken off, so n affects only the returned text.
  daysFromToday = Days_Between(end, today);
  return Date_Text(start);
}
