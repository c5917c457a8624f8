// Calendar arithmetic and date and time texts (see calendar.h).
//
// The day and minute helpers work on plain int copies of the fields and
// store the low 16 bits back, so a record with odd contents (month 0, day
// 40) gives an odd date, never a hang or an overflow.
#include "foundation/calendar.h"

#include <limits>

#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/real.h"

namespace {
// Days in a 400-year Gregorian cycle: adding it moves a date 400 years on.
constexpr int64_t kDaysPer400Years = 146097;

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int DaysIn(int64_t month, int64_t year) {
  if (month < 1 || month > 12) return 0;
  return Days_In_Month(static_cast<uint16_t>(month), static_cast<uint16_t>(year));
}

// Date fields being worked on, wider than the record's.
struct Ymd {
  int64_t y, m, d;
};

Ymd YmdOf(const SysTime& t) { return {t.wYear, t.wMonth, t.wDay}; }

// Carries a day beyond the month's length into the following months.
void CarryForward(Ymd& v) {
  if (v.d > kDaysPer400Years) {
    int64_t cycles = (v.d - 1) / kDaysPer400Years;
    v.d -= cycles * kDaysPer400Years;
    v.y += cycles * 400;
  }
  while (v.d > DaysIn(v.m, v.y)) {
    v.d -= DaysIn(v.m, v.y);
    v.m += 1;
    while (v.m > 12) {
      v.m -= 12;
      v.y += 1;
    }
  }
}

// Borrows a day below 1 from the preceding months.
void BorrowBack(Ymd& v) {
  if (v.d < -kDaysPer400Years) {
    int64_t cycles = -v.d / kDaysPer400Years;
    v.d += cycles * kDaysPer400Years;
    v.y -= cycles * 400;
  }
  while (v.d < 1) {
    v.m -= 1;
    if (v.m < 1) {
      v.m += 12;
      v.y -= 1;
    }
    v.d += DaysIn(v.m, v.y);
  }
}

void StoreDate(const Ymd& v, SysTime& dst) {
  dst.wYear = static_cast<uint16_t>(v.y);
  dst.wMonth = static_cast<uint16_t>(v.m);
  dst.wDay = static_cast<uint16_t>(v.d);
  dst.wDayOfWeek = static_cast<uint16_t>(Day_Of_Week(dst) + 1);
}

// Moves the date n days on and normalises it with the loop of the
// direction counted: forward carries a day beyond the month's end, back
// borrows a day below 1. Subtracting 0 days is counting back, so a day 0
// borrows there where adding 0 days leaves it.
void AddDays(int64_t n, bool forward, const SysTime& src, SysTime& dst) {
  Ymd v = YmdOf(src);
  v.d += n;
  if (forward)
    CarryForward(v);
  else
    BorrowBack(v);
  StoreDate(v, dst);
}

// Minutes from 1 January 2018 00:00 to the record's date and time.
int64_t MinuteCount(const SysTime& t) {
  int64_t days = static_cast<int64_t>(t.wDay) - 1;
  for (int m = 1; m < t.wMonth; ++m) days += DaysIn(m, t.wYear);
  for (int y = 2018; y < t.wYear; ++y) days += Is_Leap_Year(static_cast<uint16_t>(y)) ? 366 : 365;
  for (int y = t.wYear; y < 2018; ++y) days -= Is_Leap_Year(static_cast<uint16_t>(y)) ? 366 : 365;
  return (days * 24 + t.wHour) * 60 + t.wMinute;
}

int64_t DayNumber(const SysTime& t) {
  int64_t y = t.wYear, m = t.wMonth;
  if (m == 1 || m == 2) {
    y -= 1;
    m += 13;
  } else {
    m += 1;
  }
  return FloorDiv(1461 * y, 4) + FloorDiv(153 * m, 5) + t.wDay - 730563;
}

int32_t Saturate32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Fields 1 to 3 of a typed date or time; every one of the characters
// "+-*/,.;:" ends a field.
void SplitFields(const std::string& text, int64_t out[3]) {
  static const std::string_view kSeparators = "+-*/,.;:";
  std::string_view rest = text;
  for (int i = 0; i < 3; ++i) {
    size_t cut = rest.find_first_of(kSeparators);
    out[i] = Date_ReadField(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
}

std::string TrimBlanks(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

int64_t Clamp(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }

std::string Two(int64_t v) { return Format_Mask(static_cast<Real>(v), "00"); }
std::string Four(int64_t v) { return Format_Mask(static_cast<Real>(v), "0000"); }

// Mid$-style slice: characters from 1-based position pos, at most len,
// empty where the text is too short.
std::string Mid(const std::string& s, size_t pos, size_t len) {
  if (pos < 1 || pos > s.size()) return "";
  return s.substr(pos - 1, len);
}
}  // namespace

int32_t Is_Leap_Year(uint16_t year) {
  return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0;
}

uint16_t Days_In_Month(uint16_t month, uint16_t year) {
  static const uint16_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && Is_Leap_Year(year)) return 29;
  return kDays[month - 1];
}

int32_t Day_Of_Week(const SysTime& t) {
  static const int kMonthOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (t.wMonth < 1 || t.wMonth > 12) return 0;
  int64_t y = t.wYear;
  if (t.wMonth < 3) y -= 1;
  int64_t r = y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400) + kMonthOffset[t.wMonth - 1] +
              t.wDay;
  return static_cast<int32_t>(((r % 7) + 7) % 7);
}

void Date_AddDays(int32_t n, const SysTime& src, SysTime& dst) { AddDays(n, n >= 0, src, dst); }

void Date_SubDays(int32_t n, const SysTime& src, SysTime& dst) {
  AddDays(-static_cast<int64_t>(n), n < 0, src, dst);
}

void Date_AddMinutes(uint16_t n, const SysTime& src, SysTime& dst) {
  int64_t minute = static_cast<int64_t>(src.wMinute) + n;
  int64_t hour = src.wHour + minute / 60;
  minute %= 60;
  Ymd v = YmdOf(src);
  v.d += hour / 24;
  hour %= 24;
  CarryForward(v);
  uint16_t second = src.wSecond;
  StoreDate(v, dst);
  dst.wHour = static_cast<uint16_t>(hour);
  dst.wMinute = static_cast<uint16_t>(minute);
  dst.wSecond = second;
}

void Date_SubMinutes(uint16_t n, const SysTime& src, SysTime& dst) {
  // Worked in wide ints: a 16-bit minute would wrap for n above 32767.
  int64_t minute = static_cast<int64_t>(src.wMinute) - n;
  int64_t hour = src.wHour;
  while (minute < 0) {
    minute += 60;
    hour -= 1;
  }
  Ymd v = YmdOf(src);
  while (hour < 0) {
    hour += 24;
    v.d -= 1;
  }
  BorrowBack(v);
  uint16_t second = src.wSecond;
  StoreDate(v, dst);
  dst.wHour = static_cast<uint16_t>(hour);
  dst.wMinute = static_cast<uint16_t>(minute);
  dst.wSecond = second;
}

int32_t Minutes_Between(const SysTime& a, const SysTime& b) {
  return Saturate32(MinuteCount(a) - MinuteCount(b));
}

int32_t Days_Between(const SysTime& a, const SysTime& b) { return Saturate32(DayNumber(a) - DayNumber(b)); }

std::string Day_Name(const SysTime& t) {
  static const char* const kNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
  if (t.wDayOfWeek > 6) return " ";
  return kNames[t.wDayOfWeek];
}

std::string Date_Parse(std::string& text, const std::string& separator, int32_t lowYear,
                       int32_t highYear) {
  int64_t f[3];
  SplitFields(text, f);
  int64_t month = f[0], day = f[1], year = f[2];
  if (year < lowYear) year = lowYear;
  if (year > highYear) year = highYear;
  month = Clamp(month, 1, 12);
  int64_t last = DaysIn(month, year);
  if (day < 1) day = 1;
  if (day > last) day = last;
  std::string sep = TrimBlanks(separator);
  text = Two(month) + sep + Two(day) + sep + Four(year);
  return text;
}

std::string Time_Parse(std::string& text, const std::string& separator) {
  int64_t f[3];
  SplitFields(text, f);
  std::string sep = TrimBlanks(separator);
  text = Two(Clamp(f[0], 0, 23)) + sep + Two(Clamp(f[1], 0, 59)) + sep + Two(Clamp(f[2], 0, 59));
  return text;
}

std::string Date_Text_Reorder(const std::string& text) {
  std::string last4 = text.size() >= 4 ? text.substr(text.size() - 4) : text;
  std::string sep = Mid(text, 3, 1);
  return last4 + sep + Mid(text, 1, 2) + sep + Mid(text, 4, 2);
}

std::string Date_Text(const SysTime& t) {
  return Two(t.wMonth) + "-" + Two(t.wDay) + "-" + Four(t.wYear);
}

std::string Time_Text(const SysTime& t) {
  return Two(t.wHour) + ":" + Two(t.wMinute) + ":" + Two(t.wSecond);
}

int64_t Date_ReadField(std::string_view field) {
  // A huge typed number stays huge, so the clamps of the parsers bring it to
  // their upper limit rather than reading it as 0.
  Real v = Number_Read(field);
  if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) v = std::numeric_limits<int32_t>::min();
  return Real_RoundEven(v);
}

void Date_Now_Serial(int32_t w, int32_t d, const SysTime& tmpl, SysTime& dst) {
  // The same routine as the module clock's; the copy lets tmpl be dst, which
  // the routine would overwrite with the clock before reading it.
  const SysTime t = tmpl;
  Dst_TransitionDate(w, d, t, dst);
}

void Dst_TransitionDate(int32_t week, int32_t weekday, const SysTime& src, SysTime& result) {
  Sys_LocalTime(result);
  result.wMonth = src.wMonth;
  result.wDay = 1;
  result.wHour = src.wHour;
  result.wMinute = src.wMinute;
  result.wSecond = src.wSecond;
  result.wDayOfWeek = static_cast<uint16_t>(weekday);
  uint16_t dim = Days_In_Month(result.wMonth, result.wYear);
  if (dim == 0) return;  // no such month: no transition date
  // Worked in 64 bits: a corrupt weekday may be any 32-bit number.
  int64_t f = Day_Of_Week(result) + 1;
  int64_t day = (f <= weekday) ? 1 + (weekday - f) : 1 + weekday + 7 - f;
  if (week >= 2 && week <= 5) {
    day += 7 * (week - 1);
    if (day > dim) day -= 7 * ((day - dim + 6) / 7);  // whole weeks off, to the month's last
  }
  result.wDay = static_cast<uint16_t>(day);
}
