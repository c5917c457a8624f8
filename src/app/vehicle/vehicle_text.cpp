// The text helpers of the vehicle files and screens (vehicle_text.h).
#include "app/vehicle/vehicle_text.h"

#include "platform/sys/clock.h"

namespace {
std::string Two(unsigned v) {
  // Keeps the last two digits, so the result is two characters long: 7 gives "07", 123 gives "23".
  v %= 100;
  return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}
}  // namespace

std::vector<std::string> VehText_SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t i = 0;
  for (;;) {
    const size_t t = line.find('\t', i);
    fields.push_back(line.substr(i, t == std::string::npos ? std::string::npos : t - i));
    if (t == std::string::npos) return fields;
    // After a trailing TAB, i equals the line's length, which substr still accepts: "a\t" gives
    // "a" and an empty field.
    i = t + 1;
  }
}

std::string VehText_TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  // A string of blanks alone, or an empty one, must end here: substr throws when its start is
  // npos.
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string VehText_Fit(const std::string& s, size_t n) {
  std::string f = s.substr(0, n);
  f.resize(n, ' ');
  return f;
}

std::string VehText_NoQuotes(const std::string& s) {
  std::string bare;
  for (char c : s)
    if (c != '"') bare += c;
  return bare;
}

std::string VehText_Today() {
  SysTime t;
  Sys_LocalTime(t);
  return Two(t.wMonth) + "-" + Two(t.wDay) + "-" + std::to_string(t.wYear);
}

std::string VehText_Stamp() {
  SysTime t;
  Sys_LocalTime(t);
  // A Windows file name cannot hold a colon, hence the dots: 9:05:07 becomes "09.05.07".
  return VehText_Today() + "_" + Two(t.wHour) + "." + Two(t.wMinute) + "." + Two(t.wSecond);
}
