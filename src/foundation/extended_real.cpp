// The 10-byte extended-real codec (layout in extended_real.h).
#include "foundation/extended_real.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr int kBias = 16383;
constexpr uint16_t kExpMax = 0x7FFF;
constexpr uint64_t kIntegerBit = 0x8000000000000000ull;
// The real is the x87 extended real, held little-endian in its first ten bytes.
constexpr bool kExtendedIsNative = std::numeric_limits<Real>::digits == 64 &&
                                   std::numeric_limits<Real>::max_exponent == 16384 && sizeof(Real) >= 10 &&
                                   std::endian::native == std::endian::little;

void ExtendedRealPut(uint8_t* out, uint64_t significand, uint16_t signExp) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(significand >> (8 * i));
  out[8] = static_cast<uint8_t>(signExp);
  out[9] = static_cast<uint8_t>(signExp >> 8);
}
}  // namespace

void ExtendedReal_Encode(Real v, uint8_t* out) {
  uint16_t sign = std::signbit(v) ? 0x8000 : 0;
  if (std::isnan(v)) {
    ExtendedRealPut(out, kIntegerBit | (kIntegerBit >> 1), sign | kExpMax);
    return;
  }
  if (std::isinf(v)) {
    ExtendedRealPut(out, kIntegerBit, sign | kExpMax);
    return;
  }
  if (v == 0.0L) {
    ExtendedRealPut(out, 0, sign);
    return;
  }
  int e = 0;
  Real m = std::frexp(std::fabs(v), &e);  // |v| = m x 2^e, 0.5 <= m < 1
  // m has at most 64 significant bits, so m x 2^64 is an exact integer below 2^64.
  uint64_t significand = static_cast<uint64_t>(std::ldexp(m, 64));
  int biased = e - 1 + kBias;
  if (biased <= 0) {
    // Denormal: the shift drops only zero bits, since v itself is a denormal
    // real whose significand fits in the remaining bits.
    significand >>= (1 - biased);
    biased = 0;
  }
  ExtendedRealPut(out, significand, static_cast<uint16_t>(sign | biased));
}

Real ExtendedReal_Decode(const uint8_t* in) {
  uint64_t significand = 0;
  for (int i = 0; i < 8; ++i) significand |= static_cast<uint64_t>(in[i]) << (8 * i);
  uint16_t signExp = static_cast<uint16_t>(in[8] | (in[9] << 8));
  bool negative = (signExp & 0x8000) != 0;
  int exponent = signExp & kExpMax;
  Real v;
  if (exponent == kExpMax) {
    if (significand == kIntegerBit) {
      v = std::numeric_limits<Real>::infinity();
    } else {
      v = std::numeric_limits<Real>::quiet_NaN();
    }
  } else if (exponent == 0 && significand == 0) {
    v = 0.0L;  // the formula below gives it too, at the cost of a call
  } else if (exponent == 0) {
    // Denormal (or pseudo-denormal, whose integer bit makes it a normal value
    // with the smallest exponent: the same formula gives it).
    v = std::ldexp(static_cast<Real>(significand), 1 - kBias - 63);
  } else if ((significand & kIntegerBit) == 0) {
    v = std::numeric_limits<Real>::quiet_NaN();  // unnormal
  } else if constexpr (kExtendedIsNative) {
    // A normal value's ten bytes, sign and all, are the processor's own form
    // of the value the formula below gives: taken as they stand (the
    // settings files and module reads decode hundreds of them).
    Real native = 0.0L;
    std::memcpy(&native, in, 10);
    return native;
  } else {
    v = std::ldexp(static_cast<Real>(significand), exponent - kBias - 63);
  }
  return negative ? -v : v;
}
