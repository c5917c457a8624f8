// Speed selection codes and their labels for the speed fields of the
// speed-control screens.
#include "settings/speed_labels.h"

#include <cctype>

#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/real.h"
#include "settings/settings_records.h"

namespace {

char FirstUpper(const std::string& t) {
  return t.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
}

}  // namespace

int32_t Parse_SpeedValue(std::string text) {
  const bool maxAllowed = gPfArdo_EnhancedLowForksCANReverse != 0;
  if (maxAllowed && FirstUpper(text) == 'M') return kSpeedCodeMax;
  if (maxAllowed && text == "14") return kSpeedCodeMax;
  if (FirstUpper(text) == 'Z') return kSpeedCodeZero;
  if (text == "9" || text == "0") return kSpeedCodeZero;
  // Rounded and clamped as a real, so that a huge number cannot overflow.
  const Real v = Number_Read(text);
  if (v >= 6) return 6;
  if (v <= 1) return 1;
  const int64_t n = Real_RoundEven(v);
  return n < 1 ? 1 : (n > 6 ? 6 : static_cast<int32_t>(n));
}

std::string Format_SpeedLabel(int32_t code) {
  if (code == kSpeedCodeMax && gPfArdo_EnhancedLowForksCANReverse != 0) return "Max";
  if (code == kSpeedCodeZero) return "Zero";
  if (code < 1) return "1";
  if (code > 6) return "6";
  return Format_Mask(code, "###0");
}
