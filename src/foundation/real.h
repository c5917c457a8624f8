// Real numbers and their conversion to integer fields.
//
// Physical values are 80-bit extended reals, computed in the order the
// formulas are written: the bytes sent to a module depend on it (100 Hz is
// 4999 two-microsecond ticks in extended precision, 5000 in double).
//
// Every real-to-integer conversion in the system goes through these helpers,
// so that NaN, infinity and values outside the integer range never reach a
// C++ conversion (undefined behaviour) but give 0 instead.
#pragma once

#include <cstdint>
#include <limits>

using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64,
              "Real must be the x87 80-bit extended type (64-bit mantissa)");

// Truncation toward zero (FIX). NaN, infinity and values outside the 64-bit
// range give 0.
int64_t Real_Fix(Real v);

// Rounding to the nearest integer, an exact half going to the even
// neighbour (2.5 -> 2, 3.5 -> 4). NaN, infinity and out of range give 0.
int64_t Real_RoundEven(Real v);

// A typed value for a whole-number field with limits: brought into lo..hi
// first, then rounded as Real_RoundEven does. A value beyond the 64-bit
// range (a typed 1E20) so ends at the nearer limit, never at the rounding's
// 0; NaN gives lo.
int64_t Real_RoundClamped(Real v, int64_t lo, int64_t hi);

// A rounded value for a 32-bit target: outside the 32-bit range (or NaN) the
// field receives the most negative 32-bit integer, as the number reader's
// integer stores do.
int32_t Real_RoundToInt32(Real v);

// True when v is a finite number.
bool Real_IsFinite(Real v);

// Low-bit stores: the field keeps the low 8, 16 or 32 bits of the integer,
// negative values in two's complement, so values wrap rather than saturate.
inline uint8_t Low8(int64_t v) { return static_cast<uint8_t>(static_cast<uint64_t>(v) & 0xFFu); }
inline uint16_t Low16(int64_t v) { return static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFFu); }
inline uint32_t Low32(int64_t v) { return static_cast<uint32_t>(static_cast<uint64_t>(v) & 0xFFFFFFFFu); }

// FIX then keep the low bits: the common encoder store.
inline uint8_t Fix8(Real v) { return Low8(Real_Fix(v)); }
inline uint16_t Fix16(Real v) { return Low16(Real_Fix(v)); }
inline uint32_t Fix32(Real v) { return Low32(Real_Fix(v)); }
