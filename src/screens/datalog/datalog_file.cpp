// The data-log text file: writer, reader and the column kinds (see
// datalog_file.h for the layout).
#include "screens/datalog/datalog_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/text_file.h"
#include "foundation/text_file_dialogs.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "screens/datalog/datalog_dialog.h"
#include "screens/datalog/datalog_graph.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "settings/ardo_settings.h"
#include "settings/can_apps_scaling.h"
#include "settings/feature_flags.h"

namespace {

// What a column holds and how its text reads back (v the word unsigned,
// s signed, F the A/D full count, x the field's number).
enum Kind {
  kVolts,        // 5 v / F              "##0.000"     round(F x / 5)
  kVoltsCapped,  // 5 v / F              "##0.000"     1024 above 5.0, else round(F x / 5)
  kFrequency,    // 62500 / v            "#####0.000"  65535 when 62500 / x > 65535, else round(62500 / x)
  kRaw,          // v                    "#####"       round(x)
  kDigital,      // v                    "####0"       round(x)
  kDigitalBound, // v                    "####0"       round(x) held to gCanAppsRawMin..Max
  kSigned,       // s                    "###,##0"     round(x)
  kSignedCount,  // s                    "###0.000"    round(x)
  kAccel,        // s x 0.002929687 g    "###0.000"    round(x / 0.002929687)
  kFuelMileage,  // v / 512 x 2.35214583 "###0.000"    round(x x 512 / 2.35214583)
  kTach,         // v / 8 RPM            "###0.000"    round(x x 8)
  kTemperature,  // v - 50 C             "####0.00"    round(x + 50)
};

using ColumnSet = std::array<Kind, 9>;
using Titles = std::array<const char*, 9>;

constexpr Real kG = 0.002929687L;
constexpr Real kMpg = 2.35214583L;

Real FullCount() { return gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024; }

bool ImpactLayout() { return gPfAcc_ImpactSensorEnabled != 0 || gPfArdo_ExtendedDataStructureFlag == 2; }
bool CanThrottle() { return gPfArdo_CANBasedApps != 0 && gPfArdo_6SpeedSupportZoneStop != 0; }
bool Accelerometer() { return gPfArdo_ImpactSensorEnabled != 0; }
bool EngineData() { return gPfArdo_DuneValeSAEJ1939CAN != 0 || gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0; }
bool SecondFrequency() { return gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0 || gPfArdo_ElectricForkLift != 0; }

ColumnSet Columns(int product) {
  switch (product) {
    case kLogTessarin:
      if (gPfArdo_Gen2ETC != 0)
        return {kVolts, kVolts, kVolts, kVolts, kFrequency, kSigned, kSigned, kRaw, kRaw};
      if (gPfTess_MastLimitController != 0 || gPfTess_SoftStopController != 0)
        return {kVolts, kVolts, kVolts, kVolts, kFrequency, kVoltsCapped, kVoltsCapped, kVolts, kRaw};
      return {kVolts, kVolts, kVolts, kVolts, kFrequency, kVoltsCapped, kVoltsCapped, kRaw, kRaw};
    case kLogArdo:
      if (gPfArdo_Gen2ETC != 0)
        return {kVolts, kVolts, kVolts, kVolts, kFrequency, kSigned, kSigned, kRaw, kRaw};
      if (ImpactLayout()) {
        const bool can = CanThrottle(), acc = Accelerometer();
        const Kind in = can ? kDigital : kVolts, out = can ? kDigitalBound : kVoltsCapped;
        const Kind axis = acc ? kAccel : kSignedCount;
        return {in, in, axis, axis, kFrequency, out, out, acc ? kAccel : kFrequency, kRaw};
      }
      if (EngineData())
        return {kVolts, kVolts, kSignedCount, kFuelMileage, kFrequency, kVoltsCapped, kVoltsCapped, kTach, kRaw};
      return {kVolts, kVolts, kVolts, kVolts, kFrequency, kVoltsCapped, kVoltsCapped,
              SecondFrequency() ? kFrequency : kRaw, kRaw};
    default:
      if (gPfSd_CANCapabilityFlag != 0)
        return {kVolts, kVolts, kTemperature, kTemperature, kVolts, kVolts, kVolts, kFrequency, kRaw};
      return {kVolts, kVolts, kVolts, kVolts, kVolts, kVolts, kVolts, kFrequency, kRaw};
  }
}

Titles Header(int product) {
  switch (product) {
    case kLogTessarin:
      return {" Apps1 [V]", " Apps2 [V]", " SpdSens [V]", "   A/D [V]", "SpdSens [Hz]", " ", " ", " ", "I/O Signals"};
    case kLogArdo:
      if (ImpactLayout() && CanThrottle())
        return {"  Apps1 [Dig]", "  Apps2 [Dig]", "   X-Axis [g]", "   Y-Axis [g]", " SpdSens [Hz]", " A1 Out [Dig]",
                " A2 Out [Dig]", "   Z-Axis [g]", "  I/O Signals"};
      if (ImpactLayout() && !Accelerometer())
        return {"   Apps1 [V]", "   Apps2 [V]", " Vehicle Dir ", " Selected Dir", " SpdSens [Hz]", "  A1 Out [V]",
                "  A2 Out [V]", "SpdSens2 [Hz]", "  I/O Signals"};
      if (ImpactLayout())
        return {"   Apps1 [V]", "   Apps2 [V]", "   X-Axis [g]", "   Y-Axis [g]", " SpdSens [Hz]", "  A1 Out [V]",
                "  A2 Out [V]", "   Z-Axis [g]", "  I/O Signals"};
      if (EngineData())
        return {"   Apps1 [V]", "   Apps2 [V]", "Engin Load [%]", "Fuel Mil. [mpg]", " SpdSens [Hz]", "  A1 Out [V]",
                "  A2 Out [V]", "   Tach [RPM]", "  I/O Signals"};
      return {" Apps1 [V]", " Apps2 [V]", " SpdSens [V]", "   A/D [V]", "SpdSens [Hz]", " ",
              gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0 ? "RPM [Hz]" : " ", " ", "I/O Signals"};
    default:
      if (gPfSd_CANCapabilityFlag != 0)
        return {" Apps1 [V]", " Apps2 [V]", "Xmis Tmp [C]", "Cool Tmp [C]", "Fuel Lev [V]", "A1 Out", "A2 Out",
                "SpdSens [Hz]", "I/O Signals"};
      return {" Apps1 [V]", " Apps2 [V]", "Xmis Tmp [V]", "Cool Tmp [V]", "Fuel Lev [V]", "A1 Out", "A2 Out",
              "SpdSens [Hz]", "I/O Signals"};
  }
}

std::string ProductLine(int product) {
  const bool on = gLogKindOpt[static_cast<size_t>(product)] != 0;
  const std::string kind = on ? "(ON)" : "(OFF)";
  switch (product) {
    case kLogTessarin:
      if (gPfArdo_Gen2ETC != 0) return "Tessarin Gen2ETC " + kind;
      if (gPfTess_MastLimitController != 0) return "Tessarin - Mast Limit " + kind;
      if (gPfTess_SoftStopController != 0) return "Tessarin - SoftStop " + kind;
      return "Tessarin " + kind;
    case kLogArdo:
      if (gPfArdo_Gen2ETC != 0) return "Ardo1 Gen2ETC " + kind;
      if (gPfTess_SoftStopController != 0) return "Ardo1 - SoftStop " + kind;
      return "Ardo1 " + kind;
    default:
      return "ShutDown " + kind;
  }
}

// The mask of each kind's column.
const char* MaskOf(Kind k) {
  switch (k) {
    case kVolts:
    case kVoltsCapped: return "##0.000";
    case kFrequency: return "#####0.000";
    case kRaw: return "#####";
    case kDigital:
    case kDigitalBound: return "####0";
    case kSigned: return "###,##0";
    case kSignedCount:
    case kAccel:
    case kFuelMileage:
    case kTach: return "###0.000";
    case kTemperature: return "####0.00";
  }
  return "";
}

// The engineering value of word v in a column of kind k.
Real Quantity(Kind k, uint16_t v) {
  const Real u = v, s = static_cast<int16_t>(v);
  switch (k) {
    case kVolts:
    case kVoltsCapped: return 5 * u / FullCount();
    case kFrequency: return v == 0 ? Real(0) : 62500 / u;
    case kRaw:
    case kDigital:
    case kDigitalBound: return u;
    case kSigned:
    case kSignedCount: return s;
    case kAccel: return s * kG;
    case kFuelMileage: return u / 512 * kMpg;
    case kTach: return u / 8;
    case kTemperature: return u - 50;
  }
  return 0;
}

std::string Text(Kind k, uint16_t v) { return Format_Mask(Quantity(k, v), MaskOf(k)); }

uint16_t Round16(Real y) { return Low16(Real_RoundEven(y)); }

// The written field's parts: sign, its digits as a whole number and the
// count of digits after the decimal point.
struct PlainField {
  bool negative = false;
  uint64_t digits = 0;
  int fraction = 0;
};

// Reads a field as PlainFieldNumber does (the same fields accepted, the same
// digits and decimal places); false for any other field.
bool PlainFieldParts(const char* p, const char* end, PlainField& f) {
  f.negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  uint64_t digits = 0;
  int count = 0, fraction = -1;
  for (; p < end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      if (++count > 18) return false;
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      if (fraction >= 0) ++fraction;
    } else if (c == '.' && fraction < 0) {
      fraction = 0;
    } else if (c != ',') {
      return false;
    }
  }
  if (count == 0) return false;
  f.digits = digits;
  f.fraction = fraction > 0 ? fraction : 0;
  return true;
}

// A field as the writer makes it: an optional sign, digits with "," between
// them and at most one decimal point, at most 18 digits in all, nothing
// else. Its value is the digits as a whole number over a power of ten, both
// exact in an 80-bit real, so the one rounding of the division gives the
// nearest real to the text, as the number reader does. False for any other
// field, which then goes through the number reader.
bool PlainFieldNumber(std::string_view field, Real& x) {
  PlainField f;
  if (!PlainFieldParts(field.data(), field.data() + field.size(), f)) return false;
  static constexpr Real kDataLogTens[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L,
                                          1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
  const Real v = static_cast<Real>(f.digits) / kDataLogTens[f.fraction];
  x = f.negative ? -v : v;
  return true;
}

// The leading number of a field, "," between digits ignored; ok is false
// for a field without one.
Real FieldNumber(std::string_view field, bool* ok) {
  Real x = 0;
  if (PlainFieldNumber(field, x)) {
    if (ok) *ok = true;
    return x;
  }
  std::string t;
  t.reserve(field.size());
  for (char c : field)
    if (c != ',') t += c;
  size_t used = 0;
  x = Number_Read(t, &used);
  if (ok) *ok = used > 0;
  return x;
}

uint16_t Value(Kind k, Real x) {
  const Real f = FullCount();
  switch (k) {
    case kVolts: return Round16(f * x / 5);
    case kVoltsCapped: return x > 5.0L ? 1024 : Round16(f * x / 5);
    case kFrequency: return (x == 0 || 62500 / x > 65535) ? 65535 : Round16(62500 / x);
    case kRaw:
    case kDigital:
    case kSigned:
    case kSignedCount: return Round16(x);
    case kDigitalBound: {
      int64_t r = Real_RoundEven(x);
      if (r > gCanAppsRawMax) r = gCanAppsRawMax;
      if (r < gCanAppsRawMin) r = gCanAppsRawMin;
      return Low16(r);
    }
    case kAccel: return Round16(x / kG);
    case kFuelMileage: return Round16(x * 512 / kMpg);
    case kTach: return Round16(x * 8);
    case kTemperature: return Round16(x + 50);
  }
  return 0;
}

// Round half to even of n / m (m > 0, both below 2^53 in size; inverse the
// double nearest 1 / m), the sign of n kept; false at an exact half, which
// is left to the real arithmetic.
bool RoundRatio(int64_t n, uint64_t m, double inverse, int64_t& out) {
  const bool negative = n < 0;
  const uint64_t a = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  // a is exact as a double and a / m below 2^52: a times the inverse is
  // within one of the integer quotient, which the remainder then sets right
  // (cheaper than the processor's 64-bit division).
  uint64_t q = static_cast<uint64_t>(static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(a)) * inverse));
  int64_t rest = static_cast<int64_t>(a) - static_cast<int64_t>(q * m);
  while (rest < 0) {
    --q;
    rest += static_cast<int64_t>(m);
  }
  while (rest >= static_cast<int64_t>(m)) {
    ++q;
    rest -= static_cast<int64_t>(m);
  }
  const uint64_t twice = static_cast<uint64_t>(rest) * 2;
  if (twice == m) return false;
  if (twice > m) ++q;
  out = negative ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
  return true;
}

// How the integer reading treats a column kind. A field of the digits d
// over m = 10^f gives round((times d + plus m) / (m, or 5 m for volts)),
// held to low .. high; capped fields above 5.0 give 1024; the frequency
// gives 62500 m / d; the kinds whose factors are not exact ratios (g, mpg)
// go the real way. Chosen once for a file's columns (with what each count
// of decimals f from 0 to 6 makes of it), so a row's fields are read
// without a choice among the kinds.
struct ColumnRule {
  enum Form : uint8_t { kRatio, kPerPeriod, kRealOnly } form = kRatio;
  int64_t times = 1, low = INT64_MIN, high = INT64_MAX;
  struct Scale {
    uint64_t divisor = 1;       // m, or 5 m
    double inverse = 1;         // the double nearest 1 / divisor
    int64_t plus = 0;           // plus m
    uint64_t cap = UINT64_MAX;  // digits above it give 1024
    // The quick rounding: d times per plus lift is the quotient plus a half
    // plus kDataLogLift (per the double nearest times / divisor; lift exact).
    double per = 1, lift = 0;
  } scale[7];
};

// Added to the quotients of the quick rounding so that they are positive.
constexpr double kDataLogLift = 0x1p27;

ColumnRule RuleOf(Kind k) {
  ColumnRule rule;
  bool five = false, capped = false;
  int64_t plus = 0;
  switch (k) {
    case kVoltsCapped:
    case kVolts:
      capped = k == kVoltsCapped;
      five = true;
      rule.times = gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024;
      break;
    case kFrequency: rule.form = ColumnRule::kPerPeriod; break;
    case kDigitalBound:
      rule.low = gCanAppsRawMin;
      rule.high = gCanAppsRawMax;
      break;
    case kRaw:
    case kDigital:
    case kSigned:
    case kSignedCount: break;
    case kTach: rule.times = 8; break;
    case kTemperature: plus = 50; break;
    case kAccel:
    case kFuelMileage: rule.form = ColumnRule::kRealOnly; break;
  }
  uint64_t m = 1;
  for (ColumnRule::Scale& scale : rule.scale) {
    scale.divisor = five ? 5 * m : m;
    scale.inverse = 1.0 / static_cast<double>(scale.divisor);
    scale.plus = plus * static_cast<int64_t>(m);
    if (capped) scale.cap = 5 * m;
    scale.per = static_cast<double>(rule.times) / static_cast<double>(scale.divisor);
    // plus m / divisor is plus (m) or plus / 5 (volts, whose plus is 0):
    // exact, as are the half and the lift added to it.
    scale.lift = static_cast<double>(five ? plus / 5 : plus) + 0.5 + kDataLogLift;
    m *= 10;
  }
  return rule;
}

// The word Value gives for the field's number, worked out in integers: the
// field is n / m exactly and the result is n / m rounded half to even. The
// real arithmetic rounds at most three times, each time by at most 2^-64 of
// its value, so with n below 2^60 its result lies within 1 / (4 m) of n / m,
// while n / m that is not a half lies at least 1 / (2 m) from every half:
// both round to the same integer. An exact half, the kinds whose factors are
// not exact ratios (g, mpg) and larger numbers give false and go the real
// way.
//
// Most ratios are settled in doubles first: y = d per + lift is n / m plus
// a half plus 2^27 within 2^-24 when n / m is below 2^26 in size (per is
// within 2^-53 of its ratio, the product and the sum round once each), so
// when y's fraction is more than 10^-4 from a whole number, y's whole part
// less 2^27 is n / m rounded, and n / m is no half (halves and all else go
// the integer way).
inline bool ExactValue(const ColumnRule& rule, const PlainField& f, uint16_t& word) {
  if (f.fraction > 6 || f.digits >= (uint64_t{1} << 40)) return false;
  int64_t r = 0;
  if (rule.form == ColumnRule::kRatio) {
    const ColumnRule::Scale& scale = rule.scale[f.fraction];
    if (!f.negative && f.digits > scale.cap) {
      word = 1024;
      return true;
    }
    const int64_t d = f.negative ? -static_cast<int64_t>(f.digits) : static_cast<int64_t>(f.digits);
    const double y = static_cast<double>(d) * scale.per + scale.lift;
    const int64_t whole = static_cast<int64_t>(y);
    const double fraction = y - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) < 0.5 - 1e-4 && std::fabs(y - kDataLogLift) < 0x1p26) {
      r = whole - static_cast<int64_t>(kDataLogLift);
    } else if (!RoundRatio(rule.times * d + scale.plus, scale.divisor, scale.inverse, r)) {
      return false;
    }
    word = Low16(std::clamp(r, rule.low, rule.high));
    return true;
  }
  if (rule.form == ColumnRule::kRealOnly) return false;
  if (f.digits == 0) {
    word = 65535;
    return true;
  }
  // 62500 / x = 62500 m / digits, above 65535 reads as 65535.
  static constexpr uint64_t kDataLogPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  const uint64_t n = 62500 * kDataLogPow10[f.fraction];
  if (!f.negative && n == 65535 * f.digits) return false;
  if (!f.negative && n > 65535 * f.digits) {
    word = 65535;
    return true;
  }
  if (!RoundRatio(f.negative ? -static_cast<int64_t>(n) : static_cast<int64_t>(n), f.digits,
                  1.0 / static_cast<double>(f.digits), r))
    return false;
  word = Low16(r);
  return true;
}

// The word of a field of kind k; ok false when the field has no leading
// number (it reads as 0 then).
uint16_t FieldWord(Kind k, std::string_view field, bool& ok) {
  PlainField f;
  uint16_t word = 0;
  if (PlainFieldParts(field.data(), field.data() + field.size(), f) && ExactValue(RuleOf(k), f, word)) {
    ok = true;
    return word;
  }
  return Value(k, FieldNumber(field, &ok));
}

// Passes over the field that starts at p (not a blank) and returns its end,
// reading it on the way as PlainFieldParts does; plain is false for a field
// PlainFieldParts would not take.
const char* ScanField(const char* p, const char* end, PlainField& f, bool& plain) {
  f.negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  uint64_t digits = 0;
  int count = 0, fraction = -1;
  plain = true;
  for (; p < end; ++p) {
    const char c = *p;
    const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
    if (d <= 9) {
      digits = digits * 10 + d;
      ++count;
      if (fraction >= 0) ++fraction;
    } else if (c == ' ' || c == '\t') {
      break;
    } else if (c == '.' && fraction < 0) {
      fraction = 0;
    } else if (c != ',') {
      plain = false;
    }
  }
  if (count == 0 || count > 18) plain = false;
  f.digits = digits;
  f.fraction = fraction > 0 ? fraction : 0;
  return p;
}

// The fields of a row are the runs between blanks and tabs; the first ten
// are read (the sample number, then the nine channels).
constexpr int kDataLogRowFields = 10;

// A row is read where it stands when this many bytes are readable from its
// start, 16 past its end and 8 before it (else from a copy with blanks
// around it): the row's layout is looked at in its first
// kDataLogLayoutBytes bytes, a field 16 bytes from its start and 8 before
// its point and its end.
constexpr size_t kDataLogLayoutBytes = 192;
constexpr size_t kDataLogRowSlack = 16;
constexpr size_t kDataLogRowLead = 8;

bool DataLogBlank(char c) { return c == ' ' || c == '\t'; }

#if defined(__SSE2__)
// The blanks and tabs among the 16 bytes at p (bit i for byte i).
unsigned DataLogBlanks16(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
  return static_cast<unsigned>(_mm_movemask_epi8(blank));
}
#endif

const char* SkipBlanks(const char* p, const char* end) {
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16)
    if (const unsigned other = ~DataLogBlanks16(p) & 0xFFFFu) return p + __builtin_ctz(other);
#endif
  while (p < end && DataLogBlank(*p)) ++p;
  return p;
}

const char* SkipField(const char* p, const char* end) {
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16)
    if (const unsigned blank = DataLogBlanks16(p)) return p + __builtin_ctz(blank);
#endif
  while (p < end && !DataLogBlank(*p)) ++p;
  return p;
}

// The offsets of the first fields of the row at p (length bytes), at most
// kDataLogRowFields; returns their count.
int RowStarts(const char* p, size_t length, uint32_t starts[kDataLogRowFields]) {
  const char* const end = p + length;
  int count = 0;
  for (const char* q = SkipBlanks(p, end); q < end && count < kDataLogRowFields; q = SkipBlanks(SkipField(q, end), end))
    starts[count++] = static_cast<uint32_t>(q - p);
  return count;
}

// The field starts of the last row whose first kDataLogLayoutBytes bytes
// held it whole. The rows of a written file have their fields at the same
// places: a row whose starts are those of the row before is read at the
// places already found, so no field waits for the end of the one before.
struct RowLayout {
  bool known = false;
  uint64_t startBits[kDataLogLayoutBytes / 64] = {};
  int count = 0;
  uint32_t starts[kDataLogRowFields] = {};
};

// The starts of the row's fields as bits (bit i of word w for byte 64 w + i),
// from the bytes at p; bytes from length on count as blanks.
void StartBits(const char* p, size_t length, uint64_t bits[kDataLogLayoutBytes / 64]) {
  uint64_t before = 0;  // the byte before the word's first is part of a field
  for (size_t w = 0; w < kDataLogLayoutBytes / 64; ++w) {
    const char* const b = p + 64 * w;
#if defined(__SSE2__)
    uint64_t field = ~(uint64_t{DataLogBlanks16(b)} | uint64_t{DataLogBlanks16(b + 16)} << 16 |
                       uint64_t{DataLogBlanks16(b + 32)} << 32 | uint64_t{DataLogBlanks16(b + 48)} << 48);
#else
    uint64_t field = 0;
    for (int i = 0; i < 64; ++i) field |= uint64_t{!DataLogBlank(b[i])} << i;
#endif
    const size_t from = 64 * w;
    if (length <= from) field = 0;
    else if (length - from < 64) field &= (uint64_t{1} << (length - from)) - 1;
    bits[w] = field & ~(field << 1 | before);
    before = field >> 63;
  }
}

// The starts of the row's first fields (count of them): those of layout
// when the row's starts are the same, else found and kept in layout, or
// for a longer row found into room. The row's first kDataLogLayoutBytes
// bytes are readable.
const uint32_t* RowFieldStarts(const char* p, size_t length, RowLayout& layout, uint32_t room[kDataLogRowFields],
                               int& count) {
  if (length > kDataLogLayoutBytes) {
    count = RowStarts(p, length, room);
    return room;
  }
  uint64_t bits[kDataLogLayoutBytes / 64];
  StartBits(p, length, bits);
  bool same = layout.known;
  for (size_t w = 0; w < kDataLogLayoutBytes / 64; ++w) same = same && bits[w] == layout.startBits[w];
  if (!same) {
    layout.known = true;
    std::copy(std::begin(bits), std::end(bits), layout.startBits);
    layout.count = RowStarts(p, length, layout.starts);
  }
  count = layout.count;
  return layout.starts;
}

#if defined(__SSE2__)
// The low k bytes (k 0 to 8) of a 64-bit word.
constexpr uint64_t kDataLogLow[] = {0,
                                    0xFFULL,
                                    0xFFFFULL,
                                    0xFFFFFFULL,
                                    0xFFFFFFFFULL,
                                    0xFFFFFFFFFFULL,
                                    0xFFFFFFFFFFFFULL,
                                    0xFFFFFFFFFFFFFFULL,
                                    ~uint64_t{0}};

// The whole number of the `whole` digits that end at point followed by the
// `fraction` digits that end at end (whole + fraction from 1 to 8; the 8
// bytes before point and before end readable). Read as 64-bit words ending
// there, the digits come right-aligned (the last at the top byte): the
// whole digits are moved down below the fractional ones, '0's fill the
// bytes below, and three multiplications add them up in pairs, fours and
// eights.
uint64_t DataLogDigits8(const char* point, int whole, const char* end, int fraction) {
  uint64_t a, b;
  std::memcpy(&a, point - 8, 8);
  std::memcpy(&b, end - 8, 8);
  const uint64_t fractional = ~kDataLogLow[8 - fraction], digits = ~kDataLogLow[8 - fraction - whole];
  uint64_t v = (a >> (8 * fraction & 63) & ~fractional) | (b & fractional);
  v = ((v & digits) | (0x3030303030303030ULL & ~digits)) - 0x3030303030303030ULL;
  v = v * 10 + (v >> 8);
  return ((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)) +
          ((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))) >>
         32;
}
#endif

// Reads the field at q (not a blank; rest bytes of the row from q on, and
// kDataLogRowSlack readable past them) as PlainFieldParts does: its length,
// and false for a field PlainFieldParts would not take. A field of a sign,
// digits and a point, fewer than 16 characters and at most 8 digits is
// classed 16 bytes at a time and added up a word at a time; others (commas
// among them) go byte by byte.
bool DataLogPlainField(const char* q, size_t rest, PlainField& f, size_t& length) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
  // Digits: the bytes that are at most 9 above '0' (unsigned).
  const __m128i above = _mm_sub_epi8(v, _mm_set1_epi8('0'));
  const unsigned digit =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(above, _mm_set1_epi8(9)), above)));
  const unsigned point = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('.'))));
  const int sign = (*q == '-' || *q == '+') ? 1 : 0;
  // The field is read up to its first byte that is neither: that must be
  // a blank or the row's end (the byte at the row's end is a line end or a
  // blank of the copy).
  const int n = __builtin_ctz(~(digit | point | static_cast<unsigned>(sign)));
  if (n < 16 && (static_cast<size_t>(n) == rest || DataLogBlank(q[n]))) {
    const unsigned body = ((1u << n) - 1) & ~static_cast<unsigned>(sign);
    const unsigned points = point & body;
    const int at = points != 0 ? __builtin_ctz(points) : n;
    const int whole = at - sign, fraction = points != 0 ? n - at - 1 : 0;
    if ((digit & body) != 0 && (points & (points - 1)) == 0 && whole + fraction <= 8) {
      f.negative = *q == '-';
      f.digits = DataLogDigits8(q + at, whole, q + n, fraction);
      f.fraction = fraction;
      length = static_cast<size_t>(n);
      return true;
    }
  }
#endif
  bool plain = false;
  length = static_cast<size_t>(ScanField(q, q + rest, f, plain) - q);
  return plain;
}

// Puts text at column (from 1) of line: blanks up to column - 1, or one
// blank when the line already reaches past it, so fields stay apart.
void Place(std::string& line, int column, const std::string& text) {
  const size_t at = static_cast<size_t>(column - 1);
  if (line.size() < at) line.append(at - line.size(), ' ');
  else if (line.size() > at) line += ' ';
  line += text;
}

bool EndsTxt(const std::string& path) { return path.size() >= 3 && path.compare(path.size() - 3, 3, "txt") == 0; }

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The text after the first occurrence of key in s, or nothing.
bool After(const std::string& s, const std::string& key, std::string& rest) {
  const size_t at = s.find(key);
  if (at == std::string::npos) return false;
  rest = s.substr(at + key.size());
  return true;
}

}  // namespace

std::string DataLogFile_FieldText(int product, int column, uint16_t v) {
  return Text(Columns(product)[static_cast<size_t>(std::clamp(column, 1, 9) - 1)], v);
}

uint16_t DataLogFile_FieldValue(int product, int column, const std::string& field) {
  bool ok = false;
  return FieldWord(Columns(product)[static_cast<size_t>(std::clamp(column, 1, 9) - 1)], field, ok);
}

bool DataLogFile_Write(const std::string& path, int product) {
  const int f = File_FreeNumber();
  if (f == 0 || !File_Open(f, path, FileMode_Output, SysPath_AsTyped)) {
    if (f != 0) File_Close(f);
    Msg_Box("Failure to Save Specified File:  " + path, " ", MsgBox_IconError);
    return false;
  }
  TextFile_WriteLine(f, std::string(74, ' ') + "DATA LOGGING");
  TextFile_WriteLine(f, " ");
  TextFile_WriteLine(f, std::string(77, ' ') + ProductLine(product));
  TextFile_WriteLine(f, " ");
  std::string header = "  Sample  ";
  const Titles titles = Header(product);
  for (int k = 1; k <= 9; ++k) Place(header, 15 * k, titles[static_cast<size_t>(k - 1)]);
  TextFile_WriteLine(f, header);
  gAdcFullCount = static_cast<uint16_t>(FullCount());
  const ColumnSet kinds = Columns(product);
  // Each column's mask is parsed once for all its rows.
  const CompiledMask number("#####0");
  std::vector<CompiledMask> masks;
  for (Kind k : kinds) masks.emplace_back(MaskOf(k));
  // A log that ended early is saved as far as it came.
  const int32_t rows = gLogPartial != 0 ? std::min(gLogReceivedCount, LogSampleCount) : LogSampleCount;
  std::string row, field;
  for (int32_t s = 1; s <= rows; ++s) {
    row.clear();
    field.clear();
    number.AppendTo(field, s);
    Place(row, 5, field);
    for (size_t c = 0; c < 9; ++c) {
      field.clear();
      masks[c].AppendTo(field, Quantity(kinds[c], LogSamples(s, static_cast<int>(c) + 1)));
      Place(row, 15 * static_cast<int>(c) + 20, field);
    }
    TextFile_WriteLine(f, row);
  }
  if (!File_Close(f)) {
    Msg_Box("Failure to Save Specified File:  " + path, " ", MsgBox_IconError);
    return false;
  }
  return true;
}

void DataLogFile_Save(UiHandle window, int product) {
  for (;;) {
    if (TextFile_SaveDialog(window, LogFilePath) == 0) return;
    const std::string path = LogFilePath;
    if (Sys_FileExists(path, SysPath_AsTyped) &&
        Msg_Box("Replace Existing File ?", " ", MsgBox_YesNo | MsgBox_IconExclamation) != MsgBox_IdYes)
      continue;
    if (!EndsTxt(path)) {
      Msg_Box("Selected File MUST have .txt extension - " + path, " ", MsgBox_IconError);
      continue;
    }
    // The file on show stays open, unshared, while its graph window is
    // open: it cannot be written over from there.
    if (gLogFromFile != 0 && path == gLogFromFileName) {
      Msg_Box("Failure to Save Specified File:  " + path, " ", MsgBox_IconError);
      continue;
    }
    if (DataLogFile_Write(path, product)) return;
  }
}

DataLogFileRead DataLogFile_Read(const std::string& path) {
  DataLogFileRead r;
  const int f = File_FreeNumber();
  if (f == 0 || !File_Open(f, path, FileMode_Input, SysPath_AsTyped)) {
    if (f != 0) File_Close(f);
    Msg_Box("Failure to Open Specified File:  " + path, " ", MsgBox_IconError);
    return r;
  }
  std::string line1, ignored, line3;
  TextFile_ReadLine(f, line1);
  TextFile_ReadLine(f, ignored);
  TextFile_ReadLine(f, line3);
  line1 = Trim(line1);
  line3 = Trim(line3);
  if (Upper(line1) != "DATA LOGGING") {
    gLogFileKind.fill(0);
    File_Close(f);
    Msg_Box("Selected File is NOT a Corvan DataLog:  " + path, " ", MsgBox_IconError);
    return r;
  }
  TextFile_ReadLine(f, ignored);
  TextFile_ReadLine(f, ignored);
  const std::string up = Upper(line3);
  int product = -1;
  if (up.rfind("ARDO1", 0) == 0) product = kLogArdo;
  else if (up.rfind("TESSARIN", 0) == 0) product = kLogTessarin;
  else if (up.rfind("SHUTDOWN", 0) == 0) product = kLogShutDown;
  if (product < 0) {
    gLogFileKind.fill(0);
    File_Close(f);
    Msg_Box("Selected File does NOT contain Data for a supported Product Function:  " + path, " ", MsgBox_IconError);
    return r;
  }
  // The product line: the Gen2ETC marker (as written) and "(ON)".
  std::string pl = line3;
  if (product != kLogShutDown) {
    if (pl.find("Gen2ETC") != std::string::npos) {
      gPfArdo_Gen2ETC = 1;
      for (size_t at; (at = pl.find("Gen2ETC ")) != std::string::npos;) pl.erase(at, 8);
    } else {
      gPfArdo_Gen2ETC = 0;
    }
  }
  const std::string upl = Upper(pl);
  static const char* const kWord[3] = {"TESSARIN ", "ARDO1 ", "SHUTDOWN "};
  std::string rest;
  bool on = After(upl, kWord[product], rest) && rest == "(ON)";
  if (!on && product != kLogShutDown) on = After(upl, " (", rest) && rest == "ON)";
  gLogKindOpt[static_cast<size_t>(product)] = on ? 1 : 0;
  // The store, for as many rows as it holds.
  gLogFileKind.fill(0);
  gLogFileKind[static_cast<size_t>(product)] = 1;
  gProductsSaved = gProducts;
  gProducts |= 1;
  LogSamples.Dim(kLogMaxSamples);
  LogSampleCount = kLogMaxSamples;
  LogDuration[static_cast<size_t>(product)] = kLogMaxSamples / 100.0L;
  gLogMaxX = kLogMaxSamples / 100.0L;
  gLogReceivedCount = 0;
  gLogPartial = 0;
  r.product = product;
  // The column set and the full count follow feature flags that reading
  // rows does not change.
  gAdcFullCount = static_cast<uint16_t>(FullCount());
  const ColumnSet kinds = Columns(product);
  ColumnRule rules[9];
  for (size_t c = 0; c < 9; ++c) rules[c] = RuleOf(kinds[c]);
  const std::string_view text = TextFile_InputText(f);
  const char* const textEnd = text.data() + text.size();
  std::string padded;
  RowLayout layout;
  std::string_view line;
  for (int32_t s = 1; s <= kLogMaxSamples; ++s) {
    const bool real = TextFile_ReadLineView(f, line);
    // The row is read where it stands when the file's text goes on far
    // enough before and past it, else (the file's last bytes) from a copy
    // with blanks around it.
    const char* row = line.data();
    const size_t readable = std::max(line.size() + kDataLogRowSlack, kDataLogLayoutBytes);
    if (!line.empty() && (static_cast<size_t>(row - text.data()) < kDataLogRowLead ||
                          static_cast<size_t>(textEnd - row) < readable)) {
      padded.assign(kDataLogRowLead, ' ');
      padded.append(line);
      padded.resize(kDataLogRowLead + readable, ' ');
      row = padded.data() + kDataLogRowLead;
    }
    uint32_t room[kDataLogRowFields];
    int fields = 0;
    const uint32_t* const starts = line.empty() ? room : RowFieldStarts(row, line.size(), layout, room, fields);
    uint16_t words[9] = {};
    for (int i = 1; i < fields; ++i) {
      const size_t c = static_cast<size_t>(i - 1);
      PlainField plain;
      size_t length = 0;
      const char* const at = row + starts[i];
      if (!DataLogPlainField(at, line.size() - starts[i], plain, length) || !ExactValue(rules[c], plain, words[c])) {
        bool ok = false;
        words[c] = FieldWord(kinds[c], std::string_view(at, length), ok);
        if (!ok) ++r.badFields;
      }
    }
    if (real && fields < 10) ++r.shortRows;
    // A missing field reads as 0, as Value gives it.
    for (int c = fields < 1 ? 0 : fields - 1; c < 9; ++c) words[c] = Value(kinds[static_cast<size_t>(c)], 0);
    for (int c = 1; c <= 9; ++c) LogSamples(s, c) = words[c - 1];
    r.rows = s;
    if (File_Eof(f)) {
      LogSampleCount = s;
      LogDuration[static_cast<size_t>(product)] = s / 100.0L;
      gLogMaxX = s / 100.0L;
      break;
    }
    if (s == kLogMaxSamples) r.truncated = true;
  }
  gLogReceivedCount = LogSampleCount;
  File_Close(f);
  return r;
}

void DataLogFile_Open(UiHandle dialog) {
  std::string path;
  if (TextFile_OpenDialog(dialog, LogFilePath, "Open File") != 0) {
    path = LogFilePath;
    if (!EndsTxt(path)) {
      Msg_Box("Selected File MUST have .txt extension - " + path, " ", MsgBox_IconError);
    } else {
      gLogFromFileName = path;
      gLogFromFile = 1;
      const DataLogFileRead r = DataLogFile_Read(path);
      if (r.product >= 0) {
        // What a person's edits did to the file, said once.
        if (r.truncated || r.shortRows > 0 || r.badFields > 0) {
          std::string text = "Some of this file could not be read as a data log:";
          if (r.truncated)
            text += "\r- it holds more than " + std::to_string(kLogMaxSamples) + " samples; the first " +
                    std::to_string(kLogMaxSamples) + " were read";
          if (r.shortRows > 0)
            text += "\r- " + std::to_string(r.shortRows) + " row(s) have fewer than 9 values; the missing ones read as 0";
          if (r.badFields > 0)
            text += "\r- " + std::to_string(r.badFields) + " value(s) are not numbers and read as 0";
          Msg_Box(text + "\r" + path, " ", MsgBox_IconExclamation);
        }
        Ui_SetText(dialog, IDC_DL_Status, "Opened Data File");
        gLogMinX = 0;
        switch (r.product) {
          case kLogTessarin:
            if (gPfTess_MastLimitController != 0 || gPfTess_SoftStopController != 0) {
              gLogSelTess_Apps1In = gLogSelTess_AdcVolts = 1;
            } else {
              gLogSelTess_Apps1In = gLogSelTess_Apps2In = gLogSelTess_SpeedHz = 1;
            }
            break;
          case kLogArdo: gLogSelArdo_Apps1In = gLogSelArdo_Apps2In = gLogSelArdo_SpeedHz = 1; break;
          default: gLogSelSd_Apps1In = gLogSelSd_Apps2In = gLogSelSd_CoolantTempVolts = 1; break;
        }
        DataLogGraph_Open(r.product, dialog);
        if (r.product == kLogArdo) DataLog_ApplyCaptured();
        gProducts = gProductsSaved;
        gLogFileKind[static_cast<size_t>(r.product)] = 0;
      }
      gLogFromFileName = " ";
      gLogFromFile = 0;
    }
  }
  gLogKindOpt[kLogArdo] = 0;
  Ui_SetCheck(dialog, IDC_DL_ArdoTurnOn, false);
}
