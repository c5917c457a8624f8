/*
 * Checks how extended-precision reals become integers: by truncation, by rounding with ties to
 * even, by wrapping to 16 or 8 bits, and by clipping to limits before rounding. The tests share no
 * state and compare each result with a literal. Input without a usable integer has a fixed result
 * too, which differs between the conversions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/real.h"

TEST(RealConversion, FixRoundAndWrap) {
  struct Case { Real v; int64_t fix; int64_t round; };
  const Case cases[] = {
      {2.5L, 2, 2},   {3.5L, 3, 4},   {-2.5L, -2, -2}, {-3.5L, -3, -4},
      {2.4999L, 2, 2}, {2.5001L, 2, 3}, {0.0L, 0, 0},  {-0.7L, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Real_Fix(c.v), c.fix) << static_cast<double>(c.v);
    EXPECT_EQ(Real_RoundEven(c.v), c.round) << static_cast<double>(c.v);
  }
  // Wrapping keeps the low bits: -1 becomes 0xFFFF, and 300 becomes 300 - 256 = 44.
  EXPECT_EQ(Fix16(-1.0L), 0xFFFF);
  EXPECT_EQ(Fix8(300.0L), 300 & 0xFF);
}

TEST(RealConversion, NonFiniteAndOutOfRangeGiveZero) {
  const Real bad[] = {std::numeric_limits<Real>::quiet_NaN(), std::numeric_limits<Real>::infinity(),
                      -std::numeric_limits<Real>::infinity(), 1e30L, -1e30L};
  for (Real v : bad) {
    EXPECT_EQ(Real_Fix(v), 0);
    EXPECT_EQ(Real_RoundEven(v), 0);
  }
  // 3e9 fits 64 bits but exceeds 2147483647, so the 32-bit form gives its minimum, not the 0
  // expected above.
  EXPECT_EQ(Real_RoundToInt32(3e9L), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Real_RoundToInt32(2.5L), 2);
}

// A value for a field with limits is clipped before it is rounded, so
// that no value beyond the 64-bit range falls to the rounding's 0.
TEST(RealConversion, RoundClampedEndsAtTheNearerLimit) {
  struct Case { Real v; int64_t lo, hi, want; };
  // Clipping comes first: 31.5 becomes 31, where rounding first would give 32. NaN has no nearer
  // limit and takes the lower one.
  const Case cases[] = {
      {1e20L, 1, 4, 4},   {-1e20L, 1, 4, 1},     {1e10L, 1, 4, 4},   {2.5L, 1, 4, 2},
      {3.5L, 1, 4, 4},    {0.5L, 0, 31, 0},      {31.5L, 0, 31, 31}, {-0.5L, 0, 31, 0},
      {1e30L, -5, 5, 5},  {-1e30L, -5, 5, -5},   {0.0L, 1, 3, 1},    {1e4000L, 0, 65535, 65535},
      {std::numeric_limits<Real>::infinity(), 0, 9, 9},   {-std::numeric_limits<Real>::infinity(), 0, 9, 0},
      {std::numeric_limits<Real>::quiet_NaN(), 2, 9, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Real_RoundClamped(c.v, c.lo, c.hi), c.want) << static_cast<double>(c.v) << " in " << c.lo << ".." << c.hi;
}

TEST(RealConversion, ExtendedPrecisionTicks) {
  // 100 Hz on two-microsecond ticks: 4999 in extended precision.
  Real f = 100.0L;
  // The exact quotient is 5000; the computed one falls just below it, and truncation drops the
  // fraction.
  EXPECT_EQ(Real_Fix(1.0L / f / 0.000002L), 4999);
}
