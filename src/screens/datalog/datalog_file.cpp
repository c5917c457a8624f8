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
#include "foundation/text_scan.h"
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

// A row is read where it stands in its piece of the file (TextFilePieces):
// a field is looked at 16 bytes from its start and 8 before its point and
// its end, and a row of the layout below up to 16 bytes past its last
// field's start, all within the bytes readable around a piece.
static_assert(TextFilePieces::kLead >= 8 && TextFilePieces::kSlack >= 16 * (kDataLogRowFields + 1),
              "the bytes a row is read with lie around its piece");

#if defined(__SSE2__)
// The digits among the 16 bytes: those at most 9 above '0' (unsigned).
unsigned DataLogDigits16(__m128i v) {
  const __m128i above = _mm_sub_epi8(v, _mm_set1_epi8('0'));
  return TextScan_Mask(_mm_cmpeq_epi8(_mm_min_epu8(above, _mm_set1_epi8(9)), above));
}

// The line ends (CR, LF) among the 16 bytes.
unsigned DataLogLineEnds16(__m128i v) {
  return TextScan_Mask(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
}
#endif

// The bytes a line at p with its line end at lineEnd takes, the line end
// (a CR LF pair as one) included; none past end, the text's end.
size_t DataLogLineBytes(const char* p, const char* lineEnd, const char* end) {
  size_t used = static_cast<size_t>(lineEnd - p);
  if (lineEnd < end) used += *lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n' ? 2 : 1;
  return used;
}

// The offsets of the first fields of the row at p (length bytes), at most
// kDataLogRowFields; returns their count.
int RowStarts(const char* p, size_t length, uint32_t starts[kDataLogRowFields]) {
  const char* const end = p + length;
  int count = 0;
  for (const char* q = TextScan_SkipBlanks(p, end); q < end && count < kDataLogRowFields;
       q = TextScan_SkipBlanks(TextScan_WordEnd(q, end), end))
    starts[count++] = static_cast<uint32_t>(q - p);
  return count;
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

// A field of n bytes (n from 1 to 15) at q whose 16 bytes are v: true with
// its parts when it is a sign, digits and a point as PlainFieldParts takes
// them with at most 8 digits; false for any other field.
bool DataLogShortPlainField(const char* q, __m128i v, unsigned n, PlainField& f) {
  const unsigned bytes = (1u << n) - 1;
  const unsigned sign = *q == '-' || *q == '+' ? 1u : 0u;
  const unsigned points = TextScan_Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8('.'))) & bytes;
  const unsigned digits = DataLogDigits16(v) & bytes;
  if ((digits | points | sign) != bytes || (points & (points - 1)) != 0) return false;
  const int at = points != 0 ? __builtin_ctz(points) : static_cast<int>(n);
  const int whole = at - static_cast<int>(sign), fraction = points != 0 ? static_cast<int>(n) - at - 1 : 0;
  if (whole + fraction < 1 || whole + fraction > 8) return false;
  f.negative = *q == '-';
  f.digits = DataLogDigits8(q + at, whole, q + n, fraction);
  f.fraction = fraction;
  return true;
}
#endif

// Reads the field at q (not a blank; rest bytes of the row from q on, and
// 16 readable past them) as PlainFieldParts does: its length, and false for
// a field PlainFieldParts would not take. A field of a sign, digits and a
// point, fewer than 16 characters and at most 8 digits is classed 16 bytes
// at a time and added up a word at a time; others (commas among them) go
// byte by byte.
bool DataLogPlainField(const char* q, size_t rest, PlainField& f, size_t& length) {
#if defined(__SSE2__)
  // The field ends at its first blank or at the row's end (the byte there
  // is a line end or a blank past the text's end).
  const unsigned blanks = TextScan_Either16(q, ' ', '\t');
  const size_t n = std::min<size_t>(static_cast<size_t>(__builtin_ctz(blanks | 1u << 16)), rest);
  if (n < 16 && DataLogShortPlainField(q, TextScan_Load16(q), static_cast<unsigned>(n), f)) {
    length = n;
    return true;
  }
#endif
  bool plain = false;
  length = static_cast<size_t>(ScanField(q, q + rest, f, plain) - q);
  return plain;
}

#if defined(__SSE2__)
// The 16 bytes with every digit as '0': two fields of the same shape (the
// same length, sign, point and blanks after them) give the same bytes. The
// digits are the bytes that, moved up by 0x50, are the ten lowest signed
// bytes.
__m128i DataLogDigitBytes(__m128i v) {
  return _mm_cmpgt_epi8(_mm_set1_epi8(-128 + 10), _mm_add_epi8(v, _mm_set1_epi8(0x50)));
}
__m128i DataLogShapeBytes(__m128i v) { return _mm_andnot_si128(_mm_and_si128(DataLogDigitBytes(v), _mm_set1_epi8(0x0F)), v); }

// The shape of a column's last plain field, from its start to the next
// field (the last column's to its line end), and how a field of that shape
// is read: where its digits lie, how they are taken out of two words (as
// DataLogDigits8 does) and how its column turns them into the word.
struct DataLogShape {
  __m128i bytes = _mm_setzero_si128();  // DataLogShapeBytes of the field and the bytes after it
  unsigned compared = ~0u;              // the bytes compared, as bits (none matches at first)
  unsigned length = 0;
  // The digits: a field of at most 8 bytes is read as the word that ends
  // with it, its whole digits moved up over the point (`shift` 8, or 0
  // without one) to meet the fractional ones; a longer one as DataLogDigits8
  // reads it, from the words that end at `point` (the end of its whole
  // digits) and at its end.
  unsigned point = 0, shift = 0;
  uint64_t fractional = 0, whole = 0, fill = 0;
  bool negative = false;
  uint64_t sign = 0;  // all ones for a negative field
  int fraction = 0;
  // How the word is found, in integers: a ratio times d / divisor (less
  // for a negative field) plus `plus`, rounded, or the period of a
  // frequency, periods / d; or the number reader for the columns that have
  // it alone.
  enum Way : uint8_t { kRatio, kPeriod, kNumberReader } way = kNumberReader;
  bool bounded = false;  // held to low .. high
  uint64_t times = 1, divisor = 1, magic = 1, cap = UINT64_MAX, periods = 0;
  int64_t plus = 0, low = INT64_MIN, high = INT64_MAX;
  // Two fields at once (DataLogShapedColumn): the digit masks in both
  // 64-bit lanes, and how the lanes' words are found: a whole number (no
  // factor, no divisor), the quick rounding of ExactValue (per d + lift,
  // per signed as the field) for a ratio whose every quotient of the shape
  // is below 2^26, the same with the cap, or a frequency's period in
  // doubles; none for the others.
  enum Lanes : uint8_t { kNoLanes, kWholeLanes, kRatioLanes, kCappedLanes, kPeriodLanes } lanes = kNoLanes;
  __m128i fractional2 = _mm_setzero_si128(), whole2 = _mm_setzero_si128(), fill2 = _mm_setzero_si128();
  __m128i shift2 = _mm_setzero_si128();
  __m128i cap2 = _mm_setzero_si128();  // the cap, the sign and `plus` in 32-bit lanes
  __m128i sign2 = _mm_setzero_si128(), plus2 = _mm_setzero_si128();
  __m128d per2 = _mm_setzero_pd(), lift2 = _mm_setzero_pd(), periods2 = _mm_setzero_pd();

  // The digits of a field of this shape at q: of a short field (at most 8
  // bytes) or of a longer one.
  uint64_t ShortDigits(const char* q) const {
    uint64_t v;
    std::memcpy(&v, q + length - 8, 8);
    return Sum8((v & fractional) | ((v << shift) & whole) | fill);
  }
  uint64_t LongDigits(const char* q) const {
    uint64_t a, v;
    std::memcpy(&a, q + point - 8, 8);
    std::memcpy(&v, q + length - 8, 8);
    return Sum8((a >> shift & whole) | (v & fractional) | fill);
  }
  uint64_t Digits(const char* q) const { return length <= 8 ? ShortDigits(q) : LongDigits(q); }

  // The digits of the fields at q0 and q1, in the low 32 bits of each
  // 64-bit lane: the bytes taken as ShortDigits or LongDigits take them,
  // then added up as Sum8 does, in pairs, fours and eights.
  template <bool kShort>
  __m128i Digits2(const char* q0, const char* q1) const {
    __m128i v = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q0 + length - 8)),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q1 + length - 8)));
    if constexpr (kShort) {
      v = _mm_or_si128(_mm_or_si128(_mm_and_si128(v, fractional2), _mm_and_si128(_mm_sll_epi64(v, shift2), whole2)),
                       fill2);
    } else {
      const __m128i a = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q0 + point - 8)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q1 + point - 8)));
      v = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srl_epi64(a, shift2), whole2), _mm_and_si128(v, fractional2)),
                       fill2);
    }
    v = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    // 16-bit lanes: the earlier digit times 10 plus the later one.
    v = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(v, _mm_set1_epi16(0x00FF)), _mm_set1_epi16(10)),
                      _mm_srli_epi16(v, 8));
    v = _mm_madd_epi16(v, _mm_set1_epi32(100 | 1 << 16));
    return _mm_add_epi64(_mm_mul_epu32(v, _mm_set1_epi32(10000)), _mm_srli_epi64(v, 32));
  }

  // The words of two fields of this shape whose digits are d (Digits2):
  // the bits of the lanes whose words are settled (words in w), the
  // others left to RatioWord or PeriodWord.
  template <Lanes kLanes>
  unsigned Words2(__m128i d, int32_t w[2]) const {
    const __m128i d32 = _mm_shuffle_epi32(d, _MM_SHUFFLE(2, 0, 2, 0));
    if constexpr (kLanes == kWholeLanes) {
      const __m128i r = _mm_add_epi32(_mm_sub_epi32(_mm_xor_si128(d32, sign2), sign2), plus2);
      w[0] = _mm_cvtsi128_si32(r);
      w[1] = _mm_cvtsi128_si32(_mm_srli_si128(r, 4));
      if (bounded) {
        w[0] = static_cast<int32_t>(std::clamp<int64_t>(w[0], low, high));
        w[1] = static_cast<int32_t>(std::clamp<int64_t>(w[1], low, high));
      }
      return 3;
    }
    const __m128d x = _mm_cvtepi32_pd(d32);
    __m128d y;
    if constexpr (kLanes == kPeriodLanes) {
      // Settled only below 65535: 65535 d at least 62500 m (a field of 0
      // too) is left to PeriodWord.
      if (_mm_movemask_pd(_mm_cmple_pd(_mm_mul_pd(x, _mm_set1_pd(65535)), periods2)) != 0) return 0;
      y = _mm_add_pd(_mm_div_pd(periods2, x), _mm_set1_pd(0.5));
    } else {
      y = _mm_add_pd(_mm_mul_pd(x, per2), lift2);
    }
    const __m128i whole = _mm_cvttpd_epi32(y);
    const __m128d part = _mm_sub_pd(y, _mm_cvtepi32_pd(whole));
    const __m128d off = _mm_and_pd(_mm_sub_pd(part, _mm_set1_pd(0.5)), _mm_castsi128_pd(_mm_set1_epi64x(INT64_MAX)));
    unsigned settled = static_cast<unsigned>(_mm_movemask_pd(_mm_cmplt_pd(off, _mm_set1_pd(0.5 - 1e-4))));
    __m128i r = whole;
    if constexpr (kLanes != kPeriodLanes) r = _mm_sub_epi32(whole, _mm_set1_epi32(static_cast<int32_t>(kDataLogLift)));
    if constexpr (kLanes == kCappedLanes) {
      // Fields above 5.0 give 1024.
      const __m128i over = _mm_cmpgt_epi32(d32, cap2);
      r = _mm_or_si128(_mm_andnot_si128(over, r), _mm_and_si128(over, _mm_set1_epi32(1024)));
      settled |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(over))) & 3;
    }
    w[0] = _mm_cvtsi128_si32(r);
    w[1] = _mm_cvtsi128_si32(_mm_srli_si128(r, 4));
    return settled;
  }

  // The word of a field of this shape whose digits are d, the one
  // ExactValue gives; false for the fields it leaves to the number reader
  // (exact halves, and the columns whose factors are no exact ratios).
  bool RatioWord(uint64_t d, uint16_t& word) const {
    if (d > cap) {
      word = 1024;
      return true;
    }
    // n = times d is below 4096 10^8 < 2^38.6 and the divisor below 2^23.
    // With the divisor's magic number, 2^63 / divisor rounded up, n magic
    // / 2^63 is n / divisor plus less than n / 2^63 < 2^-24.4: its whole
    // part is the quotient's, and the 63 bits below are its fraction plus
    // that. A fraction of a half comes out below a half plus 2^-24, any
    // other at least 1 / (2 divisor) > 2^-23.3 away from a half.
    const unsigned __int128 product = static_cast<unsigned __int128>(times * d) * magic;
    const uint64_t part = static_cast<uint64_t>(product) & ~(uint64_t{1} << 63);
    constexpr uint64_t kHalf = uint64_t{1} << 62, kNear = uint64_t{1} << 39;
    if (part - kHalf < kNear) return false;
    return Rounded(static_cast<uint64_t>(product >> 63) + (part >= kHalf ? 1 : 0), word);
  }
  bool PeriodWord(uint64_t d, uint16_t& word) const {
    // 62500 / x above 65535 (a field of 0 too) reads as 65535.
    if (!negative && periods >= 65535 * d) {
      word = 65535;
      return periods != 65535 * d;
    }
    const uint64_t q = periods / d, twice = 2 * (periods - q * d);
    if (twice == d) return false;
    return Rounded(q + (twice > d ? 1 : 0), word);
  }
  bool Word(uint64_t d, uint16_t& word) const {
    if (way == kRatio) return RatioWord(d, word);
    if (way == kPeriod) return d != 0 ? PeriodWord(d, word) : (word = 65535, true);
    return false;
  }

 private:
  // Adds up 8 digit bytes (as '0' to '9', the last at the top): three
  // multiplications add them in pairs, fours and eights.
  static uint64_t Sum8(uint64_t v) {
    v -= 0x3030303030303030ULL;
    v = v * 10 + (v >> 8);
    return ((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)) +
            ((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))) >>
           32;
  }
  // The word of the rounded quotient q of a field of this shape.
  bool Rounded(uint64_t q, uint16_t& word) const {
    int64_t r = static_cast<int64_t>((q ^ sign) - sign) + plus;
    if (bounded) r = std::clamp(r, low, high);
    word = Low16(r);
    return true;
  }
};

// Gives sh the shape of the field of n bytes at q (16 bytes v, shape their
// DataLogShapeBytes; compared the bytes of the shape) of a column of rule
// when it is plain with at most 8 digits (only digits for the sample
// number); false, and no shape kept, for any other field.
bool DataLogTakeShape(DataLogShape& sh, const ColumnRule& rule, const char* q, __m128i v, __m128i shape, unsigned n,
                      unsigned compared, bool sampleNumber) {
  sh.compared = ~0u;
  PlainField f;
  if (n == 0 || n > 15 || !DataLogShortPlainField(q, v, n, f)) return false;
  const unsigned points = TextScan_Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8('.'))) & ((1u << n) - 1);
  const bool sign = *q == '-' || *q == '+';
  if (sampleNumber && (points != 0 || sign)) return false;
  const int whole = (points != 0 ? __builtin_ctz(points) : static_cast<int>(n)) - (sign ? 1 : 0);
  sh.bytes = shape;
  sh.compared = compared;
  sh.length = n;
  sh.negative = f.negative;
  sh.sign = f.negative ? ~uint64_t{0} : 0;
  sh.fraction = f.fraction;
  sh.point = static_cast<unsigned>(whole + (sign ? 1 : 0));
  const uint64_t digits = ~kDataLogLow[8 - f.fraction - whole];
  sh.fractional = ~kDataLogLow[8 - f.fraction];
  sh.whole = digits & ~sh.fractional;
  sh.fill = 0x3030303030303030ULL & ~digits;
  sh.shift = n <= 8 ? (points != 0 ? 8 : 0) : 8 * static_cast<unsigned>(f.fraction) & 63;
  sh.way = DataLogShape::kNumberReader;
  static constexpr uint64_t kDataLogTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  static constexpr uint64_t kDataLogTen8[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  sh.lanes = DataLogShape::kNoLanes;
  // The integer rounding holds for factors up to 4096 (the volts at 12
  // bits) and divisors below 2^23 (at most 6 decimals).
  if (f.fraction <= 6 && rule.form == ColumnRule::kRatio && rule.times >= 1 && rule.times <= 4096 &&
      rule.scale[f.fraction].plus % static_cast<int64_t>(rule.scale[f.fraction].divisor) == 0) {
    const ColumnRule::Scale& scale = rule.scale[f.fraction];
    sh.way = DataLogShape::kRatio;
    sh.times = static_cast<uint64_t>(rule.times);
    sh.divisor = scale.divisor;
    sh.magic = static_cast<uint64_t>(((static_cast<unsigned __int128>(1) << 63) + scale.divisor - 1) / scale.divisor);
    sh.cap = f.negative ? UINT64_MAX : scale.cap;
    // plus m / divisor, a whole number (the volts have none).
    sh.plus = scale.plus / static_cast<int64_t>(scale.divisor);
    sh.bounded = rule.low != INT64_MIN || rule.high != INT64_MAX;
    sh.low = rule.low;
    sh.high = rule.high;
    // The quick rounding holds where every quotient of the shape is below
    // 2^26; the cap fits 32 bits as the digits do (below 10^8).
    if (sh.times == 1 && sh.divisor == 1 && sh.cap == UINT64_MAX) {
      sh.lanes = DataLogShape::kWholeLanes;
    } else if (!sh.bounded && static_cast<double>(kDataLogTen8[whole + f.fraction]) * scale.per +
                                      std::fabs(scale.lift - kDataLogLift) + 1 <
                                  0x1p26) {
      sh.lanes = sh.cap == UINT64_MAX ? DataLogShape::kRatioLanes : DataLogShape::kCappedLanes;
    }
    sh.per2 = _mm_set1_pd(f.negative ? -scale.per : scale.per);
    sh.lift2 = _mm_set1_pd(scale.lift);
    sh.cap2 = _mm_set1_epi32(static_cast<int32_t>(std::min<uint64_t>(sh.cap, INT32_MAX)));
    sh.sign2 = _mm_set1_epi32(f.negative ? -1 : 0);
    sh.plus2 = _mm_set1_epi32(static_cast<int32_t>(sh.plus));
  } else if (f.fraction <= 6 && rule.form == ColumnRule::kPerPeriod) {
    sh.way = DataLogShape::kPeriod;
    sh.periods = 62500 * kDataLogTen[f.fraction];
    sh.plus = 0;
    sh.bounded = false;
    sh.lanes = f.negative ? DataLogShape::kNoLanes : DataLogShape::kPeriodLanes;
    sh.periods2 = _mm_set1_pd(static_cast<double>(sh.periods));
  }
  sh.fractional2 = _mm_set1_epi64x(static_cast<int64_t>(sh.fractional));
  sh.whole2 = _mm_set1_epi64x(static_cast<int64_t>(sh.whole));
  sh.fill2 = _mm_set1_epi64x(static_cast<int64_t>(sh.fill));
  sh.shift2 = _mm_cvtsi32_si128(static_cast<int>(sh.shift));
  return true;
}
#endif

// What reading a file's rows keeps from row to row: the columns, the words
// of a missing field, the counts for the report, and where the fields of
// the last row read field by field stood.
struct DataLogRows {
  ColumnSet kinds{};
  ColumnRule rules[9];
  uint16_t missing[9] = {};
  int32_t shortRows = 0, badFields = 0;
  // The layout of the rows as the writer lays them out, and as a person
  // keeps it when editing values: ten fields, the first in the row's first
  // 16 bytes, each of the others at most 16 bytes after the one before.
  // A row whose fields stand at the same places is checked and read 16
  // bytes a field, without looking for its fields or its line end.
  bool layout = false;
  uint32_t start[kDataLogRowFields] = {};
  unsigned lead = 0;                         // the blanks before the first field, as bits
  unsigned next[kDataLogRowFields - 1] = {}; // 1 << (start[k + 1] - start[k])
#if defined(__SSE2__)
  DataLogShape shapes[kDataLogRowFields];
  // The shape of the last row whose every field has its column's shape:
  // the DataLogShapeBytes of its bytes up to its line end and the byte
  // after that (the LF of a CR LF, or what follows a CR or LF alone). A
  // row of the same shape is its columns' shapes all at once.
  static constexpr int kBlocks = 11;
  bool rowKnown = false;
  int rowBlocks = 0;
  size_t rowBytes = 0;  // the bytes the row takes, its line end included
  // Each byte XOR its shape byte is at most its allowed byte: 0 (the
  // same byte), 9 (a digit) or 0xFF (past the compared bytes).
  __m128i rowShape[kBlocks] = {};
  __m128i rowAllowed[kBlocks] = {};
#endif
};

// Keeps the field starts of a row read field by field as the layout when
// the quick reading can check rows against them.
void DataLogLearnLayout(DataLogRows& rd, const uint32_t starts[kDataLogRowFields], int fields) {
  rd.layout = false;
  if (fields != kDataLogRowFields || starts[0] >= 16) return;
  for (int k = 0; k + 1 < kDataLogRowFields; ++k) {
    const uint32_t gap = starts[k + 1] - starts[k];
    if (gap < 2 || gap > 16) return;
    rd.next[k] = 1u << gap;
  }
  std::copy(starts, starts + kDataLogRowFields, rd.start);
  rd.lead = (1u << starts[0]) - 1;
  rd.layout = true;
  // The shapes were those of fields between other starts.
#if defined(__SSE2__)
  for (DataLogShape& sh : rd.shapes) sh.compared = ~0u;
  rd.rowKnown = false;
#endif
}

// Reads the row at p (its line end before end, or end the text's end)
// field by field into words; returns the bytes it takes.
size_t DataLogReadRow(DataLogRows& rd, const char* p, const char* end, uint16_t words[9]) {
  const char* const lineEnd = TextScan_LineEnd(p, end);
  const size_t length = static_cast<size_t>(lineEnd - p);
  uint32_t starts[kDataLogRowFields];
  const int fields = RowStarts(p, length, starts);
  for (int i = 1; i < fields; ++i) {
    const size_t c = static_cast<size_t>(i - 1);
    PlainField plain;
    size_t n = 0;
    const char* const at = p + starts[i];
    if (!DataLogPlainField(at, length - starts[i], plain, n) || !ExactValue(rd.rules[c], plain, words[c])) {
      bool ok = false;
      words[c] = FieldWord(rd.kinds[c], std::string_view(at, n), ok);
      if (!ok) ++rd.badFields;
    }
  }
  if (fields < kDataLogRowFields) ++rd.shortRows;
  // A missing field reads as 0, as Value gives it.
  for (int c = fields < 1 ? 0 : fields - 1; c < 9; ++c) words[c] = rd.missing[c];
  DataLogLearnLayout(rd, starts, fields);
  return DataLogLineBytes(p, lineEnd, end);
}

#if defined(__SSE2__)
// A field of the laid-out row at p whose column's shape it does not have:
// n its length and true when it stands where the layout has it (blanks
// alone up to the next field, the last field's line end right after it),
// with its column's new shape when it is plain; a field that is not plain
// is read into word as FieldWord reads it alone (bad counted), and shaped
// false then. False for a row to be read field by field.
bool DataLogReshape(DataLogRows& rd, int k, const char* q, __m128i v, __m128i shape, unsigned& n, bool& shaped,
                    uint16_t& word, int32_t& bad) {
  const unsigned spaces = TextScan_Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')));
  unsigned compared;
  if (k + 1 < kDataLogRowFields) {
    const unsigned x = spaces & (rd.next[k] - 1);
    if (x + (x & (0u - x)) != rd.next[k] || (x & 1) != 0) return false;
    n = static_cast<unsigned>(__builtin_ctz(x));
    compared = rd.next[k] - 1;
  } else {
    const unsigned ends = DataLogLineEnds16(v), x = spaces | ends;
    if (x == 0 || (x & 1) != 0) return false;
    n = static_cast<unsigned>(__builtin_ctz(x));
    if ((ends >> n & 1) == 0) return false;
    compared = (2u << n) - 1;
  }
  const size_t c = static_cast<size_t>(k > 0 ? k - 1 : 0);
  shaped = DataLogTakeShape(rd.shapes[k], rd.rules[c], q, v, shape, n, compared, k == 0);
  if (shaped) return true;
  if (k == 0) return false;
  for (unsigned i = 0; i < n; ++i)
    if (q[i] == '\t' || q[i] == '\r' || q[i] == '\n') return false;
  bool ok = false;
  word = FieldWord(rd.kinds[c], std::string_view(q, n), ok);
  if (!ok) ++bad;
  return true;
}
#endif

#if defined(__SSE2__)
// True when the row at p has the row shape.
bool DataLogShapedRow(const DataLogRows& rd, const char* p) {
  __m128i same = _mm_set1_epi8(-1);
  for (int b = 0; b < rd.rowBlocks; ++b) {
    const __m128i off = _mm_xor_si128(TextScan_Load16(p + 16 * b), rd.rowShape[b]);
    same = _mm_and_si128(same, _mm_cmpeq_epi8(_mm_max_epu8(off, rd.rowAllowed[b]), rd.rowAllowed[b]));
  }
  return TextScan_Mask(same) == 0xFFFF;
}

// The words of column c of n rows at rows whose fields start at start and
// have the column's shape sh, its digits read as a short field or a
// longer one and turned into the word its way; a field the way leaves is
// read as FieldWord reads it alone. Kept apart from its caller, so that
// the shape's numbers stay in registers from row to row.
template <bool kShort, DataLogShape::Lanes kLanes>
[[gnu::noinline]] void DataLogShapedColumn(const DataLogShape& sh, const char* const* rows, int n, uint32_t start,
                                           Kind kind, size_t c, uint16_t (*words)[9]) {
  // A field the lanes leave, and one read alone.
  const auto alone = [&sh, kind](const char* q, uint64_t digits, uint16_t& word) {
    bool done = false;
    if (sh.way == DataLogShape::kRatio) done = sh.RatioWord(digits, word);
    else if (sh.way == DataLogShape::kPeriod) done = digits != 0 ? sh.PeriodWord(digits, word) : (word = 65535, true);
    if (!done) {
      bool ok = false;
      word = FieldWord(kind, std::string_view(q, sh.length), ok);
    }
  };
  int i = 0;
  if constexpr (kLanes != DataLogShape::kNoLanes) {
    for (; i + 1 < n; i += 2) {
      const char* const q0 = rows[i] + start;
      const char* const q1 = rows[i + 1] + start;
      const __m128i d = sh.Digits2<kShort>(q0, q1);
      int32_t w[2] = {0, 0};
      const unsigned settled = sh.Words2<kLanes>(d, w);
      if (settled == 3) {
        words[i][c] = Low16(w[0]);
        words[i + 1][c] = Low16(w[1]);
        continue;
      }
      for (int lane = 0; lane < 2; ++lane) {
        uint16_t& word = words[i + lane][c];
        if ((settled >> lane & 1) != 0) word = Low16(w[lane]);
        else alone(lane == 0 ? q0 : q1, static_cast<uint32_t>(_mm_cvtsi128_si32(lane == 0 ? d : _mm_srli_si128(d, 8))), word);
      }
    }
  }
  for (; i < n; ++i) {
    const char* const q = rows[i] + start;
    alone(q, sh.way == DataLogShape::kNumberReader ? 0 : kShort ? sh.ShortDigits(q) : sh.LongDigits(q), words[i][c]);
  }
}

// Reads n rows of the row shape into words, a column at a time: a
// column's shape is the same in all of them.
void DataLogReadShapedRows(const DataLogRows& rd, const char* const* rows, int n, uint16_t (*words)[9]) {
  for (int k = 1; k < kDataLogRowFields; ++k) {
    const DataLogShape& sh = rd.shapes[k];
    const size_t c = static_cast<size_t>(k - 1);
    using Column = void (*)(const DataLogShape&, const char* const*, int, uint32_t, Kind, size_t, uint16_t(*)[9]);
    static constexpr Column kColumns[2][5] = {
        {DataLogShapedColumn<false, DataLogShape::kNoLanes>, DataLogShapedColumn<false, DataLogShape::kWholeLanes>,
         DataLogShapedColumn<false, DataLogShape::kRatioLanes>, DataLogShapedColumn<false, DataLogShape::kCappedLanes>,
         DataLogShapedColumn<false, DataLogShape::kPeriodLanes>},
        {DataLogShapedColumn<true, DataLogShape::kNoLanes>, DataLogShapedColumn<true, DataLogShape::kWholeLanes>,
         DataLogShapedColumn<true, DataLogShape::kRatioLanes>, DataLogShapedColumn<true, DataLogShape::kCappedLanes>,
         DataLogShapedColumn<true, DataLogShape::kPeriodLanes>}};
    const Column column = kColumns[sh.length <= 8 ? 1 : 0][sh.lanes];
    column(sh, rows, n, rd.start[k], rd.kinds[c], c, words);
  }
}
#endif

// Reads the row at p when its fields stand where the layout has them: the
// bytes it takes, or 0 for a row to be read field by field. Between the
// fields there are blanks alone, the sample number is digits, the last
// field ends at the line end, and nothing in the row is a tab or a line
// end but that, which makes the fields those the field-by-field reading
// finds. Each column keeps the shape of its last plain field (DataLogShape):
// a field of the same shape is checked and read from its 16 bytes alone;
// any other field goes through DataLogReshape.
size_t DataLogReadLaidOutRow(DataLogRows& rd, const char* p, const char* end, uint16_t words[9]) {
#if defined(__SSE2__)
  rd.rowKnown = false;
  if ((TextScan_Mask(_mm_cmpeq_epi8(TextScan_Load16(p), _mm_set1_epi8(' '))) & rd.lead) != rd.lead) return 0;
  int32_t bad = 0;
  unsigned n = 0;
  bool shaped = true, allShaped = true;
  {
    const char* const q = p + rd.start[0];
    const __m128i v = TextScan_Load16(q);
    const __m128i shape = DataLogShapeBytes(v);
    const DataLogShape& sh = rd.shapes[0];
    if ((TextScan_Mask(_mm_cmpeq_epi8(shape, sh.bytes)) & sh.compared) != sh.compared &&
        !DataLogReshape(rd, 0, q, v, shape, n, shaped, words[0], bad))
      return 0;
  }
  for (int k = 1; k < kDataLogRowFields; ++k) {
    const char* const q = p + rd.start[k];
    const __m128i v = TextScan_Load16(q);
    const __m128i shape = DataLogShapeBytes(v);
    const DataLogShape& sh = rd.shapes[k];
    uint16_t& word = words[k - 1];
    n = sh.length;
    shaped = true;
    if ((TextScan_Mask(_mm_cmpeq_epi8(shape, sh.bytes)) & sh.compared) != sh.compared &&
        !DataLogReshape(rd, k, q, v, shape, n, shaped, word, bad))
      return 0;
    if (!shaped) {
      allShaped = false;
      continue;
    }
    const uint64_t d = sh.Digits(q);
    if (!sh.Word(d, word)) {
      bool ok = false;
      word = FieldWord(rd.kinds[static_cast<size_t>(k - 1)], std::string_view(q, n), ok);
    }
  }
  const char* const lineEnd = p + rd.start[kDataLogRowFields - 1] + n;
  if (lineEnd >= end) return 0;
  rd.badFields += bad;
  const size_t used = DataLogLineBytes(p, lineEnd, end);
  if (allShaped) {
    // The row's shape, for the rows after it.
    const size_t compared = static_cast<size_t>(lineEnd - p) + (*lineEnd == '\r' ? 2 : 1);
    rd.rowBlocks = static_cast<int>((compared + 15) / 16);
    for (int b = 0; b < rd.rowBlocks; ++b) {
      const __m128i v = TextScan_Load16(p + 16 * b);
      alignas(16) char ignored[16];
      for (size_t i = 0; i < 16; ++i) ignored[i] = 16 * static_cast<size_t>(b) + i < compared ? 0 : -1;
      // A digit's byte XOR '0' is at most 9.
      const __m128i digit = _mm_and_si128(DataLogDigitBytes(v), _mm_set1_epi8(9));
      rd.rowShape[b] = DataLogShapeBytes(v);
      rd.rowAllowed[b] = _mm_or_si128(digit, _mm_load_si128(reinterpret_cast<const __m128i*>(ignored)));
    }
    rd.rowBytes = used;
    rd.rowKnown = true;
  }
  return used;
#else
  return 0;
#endif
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

namespace {
// The file's lines as TextFile_ReadLine gives them, read from its pieces.
struct DataLogText {
  TextFilePieces pieces;
  std::string_view piece;
  size_t pos = 0;  // in piece

  // The next line (a view valid until the next piece), or "" and false at
  // the end of the text or when a read failed (pieces.Error()).
  bool NextLine(std::string_view& line) {
    line = {};
    if (pos == piece.size()) {
      pos = 0;
      if (!pieces.Next(piece)) return false;
    }
    const char* const p = piece.data() + pos;
    const char* const end = piece.data() + piece.size();
    const char* const lineEnd = TextScan_LineEnd(p, end);
    line = std::string_view(p, static_cast<size_t>(lineEnd - p));
    pos += DataLogLineBytes(p, lineEnd, end);
    return true;
  }
};

std::string DataLogHeaderLine(DataLogText& text) {
  std::string_view line;
  text.NextLine(line);
  return std::string(line);
}
}  // namespace

DataLogFileRead DataLogFile_Read(const std::string& path) {
  DataLogFileRead r;
  DataLogText text;
  const std::string failed = "Failure to Open Specified File:  " + path;
  if (!text.pieces.Open(path, SysPath_AsTyped)) {
    Msg_Box(failed, " ", MsgBox_IconError);
    return r;
  }
  // Lines 1 and 3 name the file and its product; 2, 4 and 5 are not used.
  const std::string line1 = Trim(DataLogHeaderLine(text));
  DataLogHeaderLine(text);
  const std::string line3 = Trim(DataLogHeaderLine(text));
  DataLogHeaderLine(text);
  DataLogHeaderLine(text);
  if (text.pieces.Error() != 0) {
    Msg_Box(failed, " ", MsgBox_IconError);
    return r;
  }
  if (Upper(line1) != "DATA LOGGING") {
    gLogFileKind.fill(0);
    Msg_Box("Selected File is NOT a Corvan DataLog:  " + path, " ", MsgBox_IconError);
    return r;
  }
  const std::string up = Upper(line3);
  int product = -1;
  if (up.rfind("ARDO1", 0) == 0) product = kLogArdo;
  else if (up.rfind("TESSARIN", 0) == 0) product = kLogTessarin;
  else if (up.rfind("SHUTDOWN", 0) == 0) product = kLogShutDown;
  if (product < 0) {
    gLogFileKind.fill(0);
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
  DataLogRows rd;
  rd.kinds = Columns(product);
  for (size_t c = 0; c < 9; ++c) {
    rd.rules[c] = RuleOf(rd.kinds[c]);
    rd.missing[c] = Value(rd.kinds[c], 0);
  }
  // The rows, piece by piece, each where it stands: every line is a row
  // until the store is full.
  int32_t s = 0;
  for (;;) {
    if (text.pos == text.piece.size()) {
      if (text.pieces.AtEnd()) break;
      if (s < kLogMaxSamples) {
        text.pos = 0;
        if (text.pieces.Next(text.piece)) continue;
        if (text.pieces.Error() == 0) break;
        // The file could not be read to its end: nothing of it is kept.
        gProducts = gProductsSaved;
        gLogFileKind.fill(0);
        LogSamples.Dim(0);
        LogSampleCount = gLogReceivedCount = 0;
        LogDuration[static_cast<size_t>(product)] = gLogMaxX = 0;
        Msg_Box(failed, " ", MsgBox_IconError);
        return DataLogFileRead{};
      }
    }
    // Text follows the last row the store holds: the rest is not read.
    if (s == kLogMaxSamples) {
      r.truncated = true;
      break;
    }
    const char* p = text.piece.data() + text.pos;
    const char* const end = text.piece.data() + text.piece.size();
    while (p < end && s < kLogMaxSamples) {
#if defined(__SSE2__)
      // The rows after one whose fields all have their columns' shapes,
      // as long as they have its shape, go a batch at a time.
      if (rd.rowKnown) {
        constexpr int kBatch = 64;
        const char* rows[kBatch];
        int n = 0;
        for (const int room = std::min(kBatch, kLogMaxSamples - s); n < room && p < end && DataLogShapedRow(rd, p);
             p += rd.rowBytes)
          rows[n++] = p;
        if (n > 0) {
          uint16_t batch[kBatch][9];
          DataLogReadShapedRows(rd, rows, n, batch);
          for (int i = 0; i < n; ++i) LogSamples.SetSample(s + 1 + i, batch[i]);
          s += n;
          continue;
        }
      }
#endif
      ++s;
      uint16_t words[9];
      size_t used = rd.layout ? DataLogReadLaidOutRow(rd, p, end, words) : 0;
      if (used == 0) used = DataLogReadRow(rd, p, end, words);
      LogSamples.SetSample(s, words);
      p += used;
    }
    text.pos = static_cast<size_t>(p - text.piece.data());
  }
  // A file without rows reads as one row of no fields.
  if (s == 0) {
    s = 1;
    for (int c = 1; c <= 9; ++c) LogSamples(s, c) = rd.missing[c - 1];
  }
  LogSampleCount = s;
  LogDuration[static_cast<size_t>(product)] = s / 100.0L;
  gLogMaxX = s / 100.0L;
  gLogReceivedCount = LogSampleCount;
  r.rows = s;
  r.shortRows = rd.shortRows;
  r.badFields = rd.badFields;
  return r;
}

void DataLogFile_Open(UiHandle dialog) {
  if (TextFile_OpenDialog(dialog, LogFilePath, "Open File") != 0) DataLogFile_OpenPath(dialog, LogFilePath);
  gLogKindOpt[kLogArdo] = 0;
  Ui_SetCheck(dialog, IDC_DL_ArdoTurnOn, false);
}

void DataLogFile_OpenPath(UiHandle dialog, const std::string& path) {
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
