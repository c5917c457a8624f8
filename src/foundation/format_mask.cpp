// The format-mask printer (rules in format_mask.h).
//
// The value is first turned into its decimal digits (std::to_chars, 18
// significant digits, no locale), rounded on those digits, and then laid out
// into the mask's digit positions from the point outwards: integer positions
// right to left, decimal positions left to right.
#include "foundation/format_mask.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

enum TokKind { Tok_Digit, Tok_Literal };

struct Tok {
  TokKind kind;
  bool zero;         // Tok_Digit: a "0" position
  std::string text;  // Tok_Literal
};

struct Mask {
  std::vector<Tok> intPart;   // tokens before the point
  std::vector<Tok> fracPart;  // tokens after the point
  bool hasPoint = false;
  bool grouping = false;
  bool percent = false;
  char fill = 0;  // 0: no fill
};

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

}  // namespace

std::string Format_Mask(Real value, std::string_view maskText, MaskUnits units) {
  if (!std::isfinite(value)) value = 0.0L;
  if (maskText.empty()) return GeneralForm(value);

  Mask mask = ParseMask(maskText);
  if (mask.percent) {
    // Checked again after the scaling: a finite value near the top of the
    // range becomes infinite by it.
    value *= 100.0L;
    if (!std::isfinite(value)) value = 0.0L;
  }

  size_t intPositions = CountDigits(mask.intPart);
  size_t decimals = CountDigits(mask.fracPart);
  if (intPositions == 0 && decimals == 0) {
    // No digit positions: only the mask's own text.
    std::string out;
    for (const Tok& t : mask.intPart) out += t.text;
    return out;
  }
  if (intPositions == 0) {
    // ".00": the integer digits still need a place, just before the point.
    mask.intPart.push_back({Tok_Digit, false, {}});
    intPositions = 1;
  }

  std::string intDigits, fracDigits;
  RoundDecimal(value, decimals, intDigits, fracDigits);
  bool isZero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos;
  bool negative = value < 0.0L && (!isZero || decimals > 0);

  // Each "0" left of the point asks for one digit at least, counted from the
  // leftmost "0" to the point; the units rule may ask for one more.
  size_t minDigits = 0;
  {
    size_t pos = 0;
    for (const Tok& t : mask.intPart) {
      if (t.kind != Tok_Digit) continue;
      if (t.zero) {
        minDigits = intPositions - pos;
        break;
      }
      ++pos;
    }
  }
  if (units == MaskUnits_Digit) minDigits = std::max<size_t>(minDigits, 1);
  if (intDigits.size() < minDigits) intDigits.insert(0, minDigits - intDigits.size(), '0');

  // Integer part, right to left.
  std::string rev;
  size_t di = intDigits.size();
  size_t written = 0;
  bool signDone = !negative;
  bool signTookPlace = true;  // false while the sign written after a digit still owes a position
  size_t leftmost = 0;
  while (mask.intPart[leftmost].kind != Tok_Digit) ++leftmost;
  auto emitDigit = [&](char d) {
    if (mask.grouping && written > 0 && written % 3 == 0) rev += ',';
    rev += d;
    ++written;
  };
  for (size_t k = mask.intPart.size(); k-- > 0;) {
    const Tok& t = mask.intPart[k];
    if (t.kind == Tok_Literal) {
      rev.append(t.text.rbegin(), t.text.rend());
      continue;
    }
    if (di > 0) {
      emitDigit(intDigits[--di]);
      if (k == leftmost)
        while (di > 0) emitDigit(intDigits[--di]);
      if (di == 0 && !signDone) {
        rev += '-';
        signDone = true;
        signTookPlace = false;
      }
    } else if (!signDone) {
      // The sign takes the place of the first empty position.
      rev += '-';
      signDone = true;
    } else if (!signTookPlace) {
      signTookPlace = true;
    } else if (mask.fill) {
      rev += mask.fill;
    }
  }
  std::string out(rev.rbegin(), rev.rend());

  if (mask.hasPoint) out += '.';
  // Decimal part: "#" positions at the end drop trailing zeros.
  size_t shown = decimals;
  {
    std::vector<bool> zeroPos;
    for (const Tok& t : mask.fracPart)
      if (t.kind == Tok_Digit) zeroPos.push_back(t.zero);
    while (shown > 0 && !zeroPos[shown - 1] && fracDigits[shown - 1] == '0') --shown;
  }
  size_t fi = 0;
  for (const Tok& t : mask.fracPart) {
    if (t.kind == Tok_Literal) {
      out += t.text;
    } else {
      if (fi < shown) out += fracDigits[fi];
      ++fi;
    }
  }
  return out;
}
