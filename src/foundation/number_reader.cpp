// The number reader (see number_reader.h for the grammar).
//
// Decimal texts are rebuilt into a canonical "digits.digitsE±exp" form and
// converted by std::from_chars, which rounds correctly to the 80-bit real and
// never looks at the locale.
#include "foundation/number_reader.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// "&H1F", "&O17" or "&Q17", "&B101": the digits after the prefix in the
// given base; "&17", an ampersand followed directly by digits, is octal.
// Returns false when the text at pos is no prefixed number.
bool ReadPrefixed(std::string_view t, size_t pos, Real& value, size_t& end) {
  if (pos + 2 > t.size() || t[pos] != '&') return false;
  int base = 0;
  size_t i = pos + 2;
  switch (t[pos + 1]) {
    case 'H': case 'h': base = 16; break;
    case 'O': case 'o': case 'Q': case 'q': base = 8; break;
    case 'B': case 'b': base = 2; break;
    default:
      if (!IsDigit(t[pos + 1])) return false;
      base = 8;
      i = pos + 1;
      break;
  }
  Real v = 0.0L;
  size_t first = i;
  while (i < t.size() && DigitValue(t[i]) < base) {
    v = v * base + DigitValue(t[i]);
    ++i;
  }
  if (i == first) return false;
  // Beyond 2^16384 the sum overflows; keep the reader's promise of a finite value.
  if (v > std::numeric_limits<Real>::max()) v = std::numeric_limits<Real>::max();
  value = v;
  end = i;
  return true;
}

// The common texts (up to 19 digits, no exponent) read straight: the
// digits as an integer and the powers of ten up to 10^19 are exact in the
// 80-bit real, so one division rounds as from_chars does. False (nothing
// set) for any other text, which the general reader takes.
bool ReadShortDecimal(std::string_view t, size_t i, bool negative, Real& value, size_t& end) {
  // The digits summed as they come (past 19 of them the sum is of no use:
  // such a text goes to the general reader).
  const auto digitsFrom = [&t](size_t at, uint64_t& m) {
    for (; at < t.size(); ++at) {
      const unsigned d = static_cast<unsigned char>(t[at]) - unsigned{'0'};
      if (d > 9) break;
      m = m * 10 + d;
    }
    return at;
  };
  uint64_t m = 0;
  const size_t first = i;
  i = digitsFrom(i, m);
  const size_t intDigits = i - first;
  size_t fraction = 0;
  if (i < t.size() && t[i] == '.') {
    const size_t j = digitsFrom(i + 1, m);
    fraction = j - (i + 1);
    if (intDigits > 0 || fraction > 0) i = j;
  }
  const size_t digits = intDigits + fraction;
  if (digits == 0 || digits > 19) return false;
  // A letter of an exponent with a digit after it: the general reader.
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && IsDigit(t[j])) return false;
  }
  // A whole number, and every zero, is exact without the division (which
  // would give the same: its quotient needs no rounding).
  const Real v = fraction == 0 || m == 0 ? static_cast<Real>(m) : static_cast<Real>(m) / kNumberReader_Powers[fraction];
  value = negative ? -v : v;
  end = i;
  return true;
}

}  // namespace

Real Number_Read(std::string_view t, size_t* used) {
  if (used) *used = 0;
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n')) ++i;

  Real prefixed;
  size_t end;
  if (ReadPrefixed(t, i, prefixed, end)) {
    if (used) *used = end;
    return prefixed;
  }

  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    negative = t[i] == '-';
    ++i;
  }
  Real quick;
  if (ReadShortDecimal(t, i, negative, quick, end)) {
    if (used) *used = end;
    return quick;
  }
  std::string intDigits, fracDigits;
  while (i < t.size() && IsDigit(t[i])) intDigits += t[i++];
  if (i < t.size() && t[i] == '.') {
    size_t j = i + 1;
    while (j < t.size() && IsDigit(t[j])) fracDigits += t[j++];
    if (!intDigits.empty() || !fracDigits.empty()) i = j;
  }
  if (intDigits.empty() && fracDigits.empty()) return 0.0L;

  // Exponent, taken only when at least one digit follows the letter.
  long long exponent = 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
      expNegative = t[j] == '-';
      ++j;
    }
    if (j < t.size() && IsDigit(t[j])) {
      long long e = 0;
      while (j < t.size() && IsDigit(t[j])) {
        if (e < 1000000000LL) e = e * 10 + (t[j] - '0');
        ++j;
      }
      exponent = expNegative ? -e : e;
      i = j;
    }
  }
  if (used) *used = i;

  // Where the first significant digit stands decides overflow and underflow
  // before from_chars sees an absurd exponent.
  std::string all = intDigits + fracDigits;
  size_t firstSig = all.find_first_not_of('0');
  if (firstSig == std::string::npos) return negative ? -0.0L : 0.0L;
  long long magnitude = static_cast<long long>(intDigits.size()) - static_cast<long long>(firstSig) + exponent;
  Real result;
  if (magnitude > 5000) {
    result = std::numeric_limits<Real>::max();
  } else if (magnitude < -5000) {
    result = 0.0L;
  } else {
    std::string canon = all.substr(firstSig);
    long long e = exponent - static_cast<long long>(fracDigits.size());
    canon += 'e';
    canon += std::to_string(e);
    Real v = 0.0L;
    auto r = std::from_chars(canon.data(), canon.data() + canon.size(), v, std::chars_format::scientific);
    if (r.ec == std::errc::result_out_of_range) {
      v = magnitude > 0 ? std::numeric_limits<Real>::max() : 0.0L;
    } else if (r.ec != std::errc()) {
      v = 0.0L;
    }
    if (v > std::numeric_limits<Real>::max()) v = std::numeric_limits<Real>::max();
    result = v;
  }
  return negative ? -result : result;
}

namespace {

// A plain whole number (leading blanks, an optional sign, 1 to 18 digits,
// then neither a point nor a letter that may begin an exponent) as an
// integer, without the real: such a text reads exactly as that integer, and
// rounding it changes nothing. False for any other text, which the integer
// readers take through Number_Read.
bool ReadPlainWhole(std::string_view t, int64_t& value) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n')) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    negative = t[i] == '-';
    ++i;
  }
  const size_t first = i;
  uint64_t m = 0;
  for (; i < t.size() && IsDigit(t[i]); ++i) m = m * 10 + static_cast<uint64_t>(t[i] - '0');
  if (i == first || i - first > 18) return false;
  if (i < t.size()) {
    const char c = t[i];
    if (c == '.' || c == 'E' || c == 'e' || c == 'D' || c == 'd') return false;
  }
  value = negative ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
  return true;
}

}  // namespace

uint8_t Number_Read8(std::string_view text) {
  int64_t n;
  return Low8(ReadPlainWhole(text, n) ? n : Real_RoundEven(Number_Read(text)));
}

uint16_t Number_Read16(std::string_view text) {
  int64_t n;
  return Low16(ReadPlainWhole(text, n) ? n : Real_RoundEven(Number_Read(text)));
}

uint32_t Number_ReadLow32(std::string_view text) {
  int64_t n;
  return Low32(ReadPlainWhole(text, n) ? n : Real_RoundEven(Number_Read(text)));
}

int32_t Number_Read32(std::string_view text) {
  int64_t n;
  if (!ReadPlainWhole(text, n)) return Real_RoundToInt32(Number_Read(text));
  return n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()
             ? std::numeric_limits<int32_t>::min()
             : static_cast<int32_t>(n);
}
