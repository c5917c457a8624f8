// The format-mask printer (rules in format_mask.h).
//
// The value is first turned into its decimal digits (std::to_chars, 18
// significant digits, no locale), rounded on those digits, and then laid out
// into the mask's digit positions from the point outwards: integer positions
// right to left, decimal positions left to right. A CompiledMask keeps the
// parsed mask and finds the rounded digits of the values in its range with
// integer arithmetic on the value's binary form instead (the same digits:
// the 18-digit decimal form correctly rounded, then rounded on its digits).
#include "foundation/format_mask.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

enum TokKind { Tok_Digit, Tok_Literal };

struct Tok {
  TokKind kind;
  bool zero;         // Tok_Digit: a "0" position
  std::string text;  // Tok_Literal
};

}  // namespace

struct CompiledMask::Parsed {
  std::vector<Tok> intPart;   // tokens before the point
  std::vector<Tok> fracPart;  // tokens after the point
  bool hasPoint = false;
  bool grouping = false;
  bool percent = false;
  char fill = 0;  // 0: no fill
  // Worked out once the tokens are known (Prepare).
  bool empty = false;            // no mask text at all: the shortest form
  bool noDigits = false;         // no digit positions: only the mask's text
  std::string text;              // that text
  size_t decimals = 0;           // digit positions after the point
  size_t intPositions = 0;       // digit positions before it
  size_t zeroDigits = 0;         // integer digits the "0" positions ask for
  size_t leftmost = 0;           // index of the leftmost integer digit token
  std::vector<bool> fracZero;    // per decimal position: a "0" position
  MaskUnits units = kMaskUnits_Common;
};

namespace {

using Mask = CompiledMask::Parsed;

Mask ParseMask(std::string_view m) {
  Mask mask;
  bool seenDigit = false;
  auto cur = [&]() -> std::vector<Tok>& { return mask.hasPoint ? mask.fracPart : mask.intPart; };
  auto literal = [&](std::string s) {
    auto& v = cur();
    if (!v.empty() && v.back().kind == Tok_Literal) {
      v.back().text += s;
    } else {
      v.push_back({Tok_Literal, false, std::move(s)});
    }
  };
  for (size_t i = 0; i < m.size(); ++i) {
    char c = m[i];
    switch (c) {
      case '#':
      case '0':
        cur().push_back({Tok_Digit, c == '0', {}});
        seenDigit = true;
        break;
      case '.':
        if (mask.hasPoint) {
          literal(".");
        } else {
          mask.hasPoint = true;
        }
        break;
      case ',':
        if (!mask.hasPoint && seenDigit) {
          mask.grouping = true;
        } else {
          literal(",");
        }
        break;
      case '\\':
        if (i + 1 < m.size()) literal(std::string(1, m[++i]));
        break;
      case '*':
        if (i + 1 < m.size()) {
          mask.fill = m[++i];
          cur().push_back({Tok_Digit, false, {}});
          cur().push_back({Tok_Digit, false, {}});
          seenDigit = true;
        }
        break;
      case '%':
        mask.percent = true;
        literal("%");
        break;
      case '"': {
        size_t end = m.find('"', i + 1);
        if (end == std::string_view::npos) end = m.size();
        literal(std::string(m.substr(i + 1, end - i - 1)));
        i = end;
        break;
      }
      default:
        literal(std::string(1, c));
        break;
    }
  }
  return mask;
}

size_t CountDigits(const std::vector<Tok>& toks) {
  return static_cast<size_t>(std::count_if(toks.begin(), toks.end(), [](const Tok& t) { return t.kind == Tok_Digit; }));
}

// What the layout needs of a mask that does not depend on the value.
void Prepare(Mask& mask, std::string_view maskText, MaskUnits units) {
  mask.units = units;
  mask.empty = maskText.empty();
  mask.intPositions = CountDigits(mask.intPart);
  mask.decimals = CountDigits(mask.fracPart);
  if (mask.intPositions == 0 && mask.decimals == 0) {
    mask.noDigits = true;
    for (const Tok& t : mask.intPart) mask.text += t.text;
    return;
  }
  if (mask.intPositions == 0) {
    // ".00": the integer digits still need a place, just before the point.
    mask.intPart.push_back({Tok_Digit, false, {}});
    mask.intPositions = 1;
  }
  // Each "0" left of the point asks for one digit at least, counted from the
  // leftmost "0" to the point.
  size_t pos = 0;
  for (const Tok& t : mask.intPart) {
    if (t.kind != Tok_Digit) continue;
    if (t.zero) {
      mask.zeroDigits = mask.intPositions - pos;
      break;
    }
    ++pos;
  }
  while (mask.intPart[mask.leftmost].kind != Tok_Digit) ++mask.leftmost;
  for (const Tok& t : mask.fracPart)
    if (t.kind == Tok_Digit) mask.fracZero.push_back(t.zero);
}

// The decimal digits of |v| to 18 significant digits: digits and the number
// of them that stand before the point (which may be <= 0 or beyond the
// digit count).
void DecimalDigits(Real v, std::string& digits, long& pointPos) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 17);
  std::string s(buf, r.ptr);
  size_t e = s.find('e');
  digits = s.substr(0, 1) + s.substr(2, e - 2);
  pointPos = std::strtol(s.c_str() + e + 1, nullptr, 10) + 1;
}

// Rounds |v| to `decimals` places, half to even on its decimal digits.
// intDigits gets the integer digits without leading zeros ("" for 0),
// fracDigits exactly `decimals` digits.
void RoundDecimal(Real v, size_t decimals, std::string& intDigits, std::string& fracDigits) {
  std::string ds;
  long pointPos;
  if (v == 0.0L) {
    ds = "0";
    pointPos = 1;
  } else {
    DecimalDigits(v, ds, pointPos);
  }
  if (pointPos < 0) {
    ds.insert(0, static_cast<size_t>(-pointPos), '0');
    pointPos = 0;
  }
  if (static_cast<long>(ds.size()) < pointPos) ds.append(static_cast<size_t>(pointPos) - ds.size(), '0');
  size_t keep = static_cast<size_t>(pointPos) + decimals;
  if (ds.size() <= keep) {
    ds.append(keep - ds.size(), '0');
  } else {
    std::string rest = ds.substr(keep);
    ds.resize(keep);
    bool up;
    if (rest[0] > '5') {
      up = true;
    } else if (rest[0] < '5') {
      up = false;
    } else if (rest.find_first_not_of('0', 1) != std::string::npos) {
      up = true;
    } else {
      up = !ds.empty() && ((ds.back() - '0') % 2 == 1);
    }
    if (up) {
      long i = static_cast<long>(ds.size()) - 1;
      while (i >= 0 && ds[static_cast<size_t>(i)] == '9') ds[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++ds[static_cast<size_t>(i)];
      } else {
        ds.insert(ds.begin(), '1');
        ++pointPos;
      }
    }
  }
  intDigits = ds.substr(0, static_cast<size_t>(pointPos));
  fracDigits = ds.substr(static_cast<size_t>(pointPos));
  size_t nz = intDigits.find_first_not_of('0');
  intDigits = nz == std::string::npos ? std::string() : intDigits.substr(nz);
}

// RoundDecimal's digits by integer arithmetic, for values from about 1e-10
// to 1e17 with at most 19 digits in all once rounded; false outside that
// range (the caller then takes RoundDecimal). The value is m 2^q (m the
// 64-bit significand); its 18-digit decimal form is N 10^-k with
// 10^17 <= N < 10^18, N = m 5^k 2^(q+k) rounded to nearest, an exact half to
// even, as std::to_chars rounds; that form is then rounded to `decimals`
// places on its digits. The digits are written to buf (40 bytes).
bool FastRoundDecimal(Real v, size_t decimals, char* buf, std::string_view& intDigits, std::string_view& fracDigits) {
  using U128 = unsigned __int128;
  static constexpr uint64_t kPow10[20] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull,
                                          100000000000000000ull,
                                          1000000000000000000ull,
                                          10000000000000000000ull};
  static constexpr auto kPow5 = [] {
    std::array<uint64_t, 28> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
  }();
  if (decimals > 19) return false;
  const Real a = std::fabs(v);
  uint64_t r = 0;  // the value rounded to `decimals` places, times 10^decimals
  if (a != 0.0L) {
    // The x87 extended format: 64-bit significand with its leading bit, then
    // sign and 15-bit biased exponent.
    uint64_t m = 0;
    uint16_t signExp = 0;
    std::memcpy(&m, &a, 8);
    std::memcpy(&signExp, reinterpret_cast<const unsigned char*>(&a) + 8, 2);
    const int biased = signExp & 0x7FFF;
    if (biased == 0 || (m >> 63) == 0) return false;
    const int q = biased - 16383 - 63;
    // floor(log10 a) is floor((q + 63) log10 2) or one more.
    int k = 17 - (((q + 63) * 78913) >> 18);
    uint64_t n = 0;
    int pointPos = 0;
    for (int tries = 0;; ++tries) {
      if (tries > 2 || k < 0 || k > 27) return false;
      const int shift = -(q + k);
      if (shift <= 0 || shift >= 128) return false;
      const U128 x = static_cast<U128>(m) * kPow5[k];
      const U128 whole = x >> shift;
      if (whole >= kPow10[18]) {
        --k;
        continue;
      }
      if (whole < kPow10[17]) {
        ++k;
        continue;
      }
      const U128 rest = x & ((static_cast<U128>(1) << shift) - 1), half = static_cast<U128>(1) << (shift - 1);
      n = static_cast<uint64_t>(whole);
      if (rest > half || (rest == half && (n & 1) != 0)) ++n;
      pointPos = 18 - k;
      if (n == kPow10[18]) {
        n = kPow10[17];
        ++pointPos;
      }
      break;
    }
    if (pointPos + static_cast<int>(decimals) > 19) return false;
    const int drop = 18 - pointPos - static_cast<int>(decimals);
    if (drop <= 0) {
      r = n * kPow10[-drop];
    } else if (drop < 19) {
      const uint64_t p = kPow10[drop], rest = n % p, half = p / 2;
      r = n / p;
      if (rest > half || (rest == half && (r & 1) != 0)) ++r;
    }
  }
  const uint64_t whole = r / kPow10[decimals], frac = r % kPow10[decimals];
  char* end = buf + 20;
  char* p = end;
  for (uint64_t w = whole; w != 0; w /= 10) *--p = static_cast<char>('0' + w % 10);
  intDigits = std::string_view(p, static_cast<size_t>(end - p));
  char* f = buf + 20;
  uint64_t d = frac;
  for (size_t i = decimals; i-- > 0; d /= 10) f[i] = static_cast<char>('0' + d % 10);
  fracDigits = std::string_view(f, decimals);
  return true;
}

// An empty mask: the value in its shortest form to 18 significant digits.
std::string GeneralForm(Real v) {
  std::string intDigits, fracDigits;
  std::string ds;
  long pointPos;
  if (v == 0.0L) return "0";
  DecimalDigits(v, ds, pointPos);
  // Round to 18 significant digits is what DecimalDigits gave; place them.
  size_t decimals = pointPos >= 18 ? 0 : static_cast<size_t>(18 - pointPos);
  RoundDecimal(v, decimals, intDigits, fracDigits);
  while (!fracDigits.empty() && fracDigits.back() == '0') fracDigits.pop_back();
  std::string out = v < 0 ? "-" : "";
  out += intDigits.empty() ? "0" : intDigits;
  if (!fracDigits.empty()) out += "." + fracDigits;
  return out;
}

// The value laid out into the mask, appended to out; fast: the digits by
// FastRoundDecimal where it can.
void Render(const Mask& mask, Real value, bool fast, std::string& out) {
  if (!std::isfinite(value)) value = 0.0L;
  if (mask.empty) {
    out += GeneralForm(value);
    return;
  }
  if (mask.percent) {
    // Checked again after the scaling: a finite value near the top of the
    // range becomes infinite by it.
    value *= 100.0L;
    if (!std::isfinite(value)) value = 0.0L;
  }
  if (mask.noDigits) {
    out += mask.text;
    return;
  }
  const size_t decimals = mask.decimals;
  char buf[40];
  std::string slowInt, slowFrac;
  std::string_view intDigits, fracDigits;
  if (!fast || !FastRoundDecimal(value, decimals, buf, intDigits, fracDigits)) {
    RoundDecimal(value, decimals, slowInt, slowFrac);
    intDigits = slowInt;
    fracDigits = slowFrac;
  }
  const bool isZero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string_view::npos;
  const bool negative = value < 0.0L && (!isZero || decimals > 0);

  // The integer digits, padded with zeros to what the "0" positions and the
  // units rule ask for.
  size_t minDigits = mask.zeroDigits;
  if (mask.units == MaskUnits_Digit) minDigits = std::max<size_t>(minDigits, 1);
  const size_t padding = intDigits.size() < minDigits ? minDigits - intDigits.size() : 0;
  auto digitAt = [&](size_t i) { return i < padding ? '0' : intDigits[i - padding]; };

  // Integer part, right to left, then turned round in place.
  const size_t start = out.size();
  size_t di = padding + intDigits.size();
  size_t written = 0;
  bool signDone = !negative;
  bool signTookPlace = true;  // false while the sign written after a digit still owes a position
  auto emitDigit = [&](char d) {
    if (mask.grouping && written > 0 && written % 3 == 0) out += ',';
    out += d;
    ++written;
  };
  for (size_t k = mask.intPart.size(); k-- > 0;) {
    const Tok& t = mask.intPart[k];
    if (t.kind == Tok_Literal) {
      out.append(t.text.rbegin(), t.text.rend());
      continue;
    }
    if (di > 0) {
      emitDigit(digitAt(--di));
      if (k == mask.leftmost)
        while (di > 0) emitDigit(digitAt(--di));
      if (di == 0 && !signDone) {
        out += '-';
        signDone = true;
        signTookPlace = false;
      }
    } else if (!signDone) {
      // The sign takes the place of the first empty position.
      out += '-';
      signDone = true;
    } else if (!signTookPlace) {
      signTookPlace = true;
    } else if (mask.fill) {
      out += mask.fill;
    }
  }
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());

  if (mask.hasPoint) out += '.';
  // Decimal part: "#" positions at the end drop trailing zeros.
  size_t shown = decimals;
  while (shown > 0 && !mask.fracZero[shown - 1] && fracDigits[shown - 1] == '0') --shown;
  size_t fi = 0;
  for (const Tok& t : mask.fracPart) {
    if (t.kind == Tok_Literal) {
      out += t.text;
    } else {
      if (fi < shown) out += fracDigits[fi];
      ++fi;
    }
  }
}

Mask Compile(std::string_view maskText, MaskUnits units) {
  Mask mask = ParseMask(maskText);
  Prepare(mask, maskText, units);
  return mask;
}

// The masks the program writes through are the few hundred texts of its
// pages, dialogs and files: each is parsed once, on its first use, and kept
// for the next values (a COPY writes every box of every page). A mask text
// built at run time could make them many more; past kMaskCacheSize the kept
// ones are dropped and parsed again as they come.
const Mask& MaskParsedOnce(std::string_view maskText, MaskUnits units) {
  constexpr size_t kMaskCacheSize = 1024;
  thread_local std::map<std::string, Mask, std::less<>> parsed[2];
  auto& cache = parsed[units == MaskUnits_Bare ? 1 : 0];
  auto it = cache.find(maskText);
  if (it != cache.end()) return it->second;
  if (cache.size() >= kMaskCacheSize) cache.clear();
  return cache.emplace(std::string(maskText), Compile(maskText, units)).first->second;
}

}  // namespace

std::string Format_Mask(Real value, std::string_view maskText, MaskUnits units) {
  std::string out;
  Render(MaskParsedOnce(maskText, units), value, false, out);
  return out;
}

CompiledMask::CompiledMask(std::string_view mask, MaskUnits units)
    : parsed_(std::make_shared<const Parsed>(Compile(mask, units))) {}

void CompiledMask::AppendTo(std::string& out, Real value) const { Render(*parsed_, value, true, out); }

std::string CompiledMask::Format(Real value) const {
  std::string out;
  AppendTo(out, value);
  return out;
}
