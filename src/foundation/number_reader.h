// The number reader: the one routine that turns typed text, state-file lines
// and settings-file values into numbers.
//
// Grammar, read from the start of the text:
//   leading blanks, TABs and line feeds are skipped;
//   "&H", "&O" (or "&Q") or "&B" (either case) followed by hexadecimal,
//   octal or binary digits gives that unsigned value, and an ampersand
//   followed directly by digits reads them as octal ("&17" is 15);
//   otherwise an optional sign, decimal digits with at most one decimal point
//   (".95" and "5." are numbers) and an optional exponent: E or D in either
//   case, an optional sign and at least one digit.
// Reading stops at the first character that cannot continue the number, so
// "1,500" reads 1 and "24.5 Hz" reads 24.5. A text that does not begin with a
// number ("", "abc", "-", ".", "E5") reads as 0.
//
// Independent of the locale: the decimal point is always ".". The value is
// the nearest 80-bit real to the decimal text. The result is always finite:
// an exponent too large for the real gives the largest real of that sign, one
// too small gives 0, so a typed "1E9999" ends at a field's upper limit when
// it is clipped and can never reach an integer conversion as infinity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/real.h"

// The leading number of text. When used is given it receives the number of
// characters taken (0 when the text holds no number; leading blanks count).
Real Number_Read(std::string_view text, size_t* used = nullptr);

// The powers of ten that are exact in the 80-bit real (up to 10^19).
inline constexpr Real kNumberReader_Powers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                                1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                                1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};

// A text that is a plain decimal and nothing else, as a settings file
// prints its reals ("-12.345", "0.000", "7"): an optional '-', then 1 to 19
// digits with at most one '.' among them, a digit on either side of it.
// True with the value Number_Read gives for it, by the same steps (the
// digits as an integer, exact, divided once by an exact power of ten), made
// inline for a reader of many lines; false, with value untouched, for any
// other text, which goes to Number_Read.
inline bool Number_ReadPlainDecimal(std::string_view t, Real& value) {
  const char* p = t.data();
  const char* const end = p + t.size();
  const bool negative = p < end && *p == '-';
  p += negative;
  const char* const first = p;
  uint64_t m = 0;
  size_t fraction = 0;
  for (; p < end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d > 9) break;
    m = m * 10 + d;
  }
  size_t digits = static_cast<size_t>(p - first);
  if (digits == 0 || digits > 19) return false;
  if (p < end) {
    if (*p != '.') return false;
    const char* const point = ++p;
    for (; p < end; ++p) {
      const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (d > 9) return false;
      m = m * 10 + d;
    }
    fraction = static_cast<size_t>(p - point);
    digits += fraction;
    if (fraction == 0 || digits > 19) return false;
  }
  const Real v = fraction == 0 || m == 0 ? static_cast<Real>(m) : static_cast<Real>(m) / kNumberReader_Powers[fraction];
  value = negative ? -v : v;
  return true;
}

// Integer fields. The number is rounded to the nearest whole number, an exact
// half going to the even neighbour (2.5 -> 2, 3.5 -> 4), and the field keeps
// the low 8, 16 or 32 bits of it (-1 gives 0xFF, 65536 gives 0). Values
// beyond the 64-bit range give 0 (Real_RoundEven).
uint8_t Number_Read8(std::string_view text);
uint16_t Number_Read16(std::string_view text);
uint32_t Number_ReadLow32(std::string_view text);

// A signed 32-bit target: the rounded value, or the most negative 32-bit
// integer when it lies outside the 32-bit range (Real_RoundToInt32).
int32_t Number_Read32(std::string_view text);
