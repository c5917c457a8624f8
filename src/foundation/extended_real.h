// The 10-byte extended-real codec: how settings-file records and module
// images carry an 80-bit real.
//
// Layout (the x87 extended format), little-endian:
//   OFFSET  SIZE  MEANING
//   0       8     significand, least significant byte first; bit 63 is the
//                 explicit integer bit (1 for normal numbers)
//   8       2     bits 0-14 biased exponent (bias 16383), bit 15 the sign
//
//   exponent 0       : zero (significand 0) or a denormal (value =
//                      significand x 2^-16445)
//   exponent 1-32766 : value = significand x 2^(exponent - 16383 - 63)
//   exponent 32767   : infinity (significand 0x8000000000000000), else NaN
//
// The bytes are built and taken apart with explicit arithmetic on the
// value's sign, exponent and significand, never by copying the memory of a
// long double, so the codec does not depend on how the compiler stores Real.
// Every finite value, both infinities and NaN survive the round trip (a NaN
// keeps its sign and comes back as a quiet NaN). Patterns the x87 itself
// refuses (an exponent other than 0 with the integer bit clear, "pseudo"
// infinities and NaNs) decode as NaN; a set integer bit with exponent 0
// (a pseudo-denormal) decodes to the value the x87 gives it.
#pragma once

#include <cstdint>

#include "foundation/real.h"

constexpr int kExtendedRealSize = 10;

// Writes v into out[0..9].
void ExtendedReal_Encode(Real v, uint8_t* out);

// The value held in in[0..9].
Real ExtendedReal_Decode(const uint8_t* in);
