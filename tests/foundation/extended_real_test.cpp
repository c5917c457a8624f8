/*
 * Tests the conversion between Real and its ten-byte form, low byte first, in both directions.
 * Fixed patterns pin known values, seeded random patterns are compared with the bytes the real
 * itself has in memory, and the last tests cover NaN signs and encodings the processor refuses.
 * The memory comparison presumes that Real is the 80-bit x87 type on a little-endian machine.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "foundation/extended_real.h"

namespace {
using Bytes = std::array<uint8_t, 10>;

Bytes Encode(Real v) {
  Bytes b{};
  ExtendedReal_Encode(v, b.data());
  return b;
}

// The compiler's own in-memory form, only to check the codec against it.
Bytes MemoryForm(Real v) {
  // Ten bytes, not sizeof(Real): the type is usually padded to 12 or 16 bytes, and the padding has
  // no defined content.
  Bytes b{};
  std::memcpy(b.data(), &v, 10);
  return b;
}

// Plain == is not enough, because a NaN differs from itself and 0.0 equals -0.0. NaN payloads are
// not compared.
bool SameValue(Real a, Real b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
  return a == b && std::signbit(a) == std::signbit(b);
}
}  // namespace

TEST(ExtendedReal, KnownBytePatterns) {
  struct Case { Real v; Bytes bytes; };
  const Real inf = std::numeric_limits<Real>::infinity();
  // Taking 100 = 1.5625 * 2^6: the exponent is 16383 + 6 = 0x4005, stored as 05 40, and the top
  // significand byte is 1.5625 * 128 = 0xC8.
  const Case cases[] = {
      {1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {-1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF}},
      {2.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x40}},
      {0.5L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F}},
      {3.0L, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40}},
      {100.0L, {0, 0, 0, 0, 0, 0, 0, 0xC8, 0x05, 0x40}},
      {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {-0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
      {inf, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
      {-inf, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
      {std::numeric_limits<Real>::denorm_min(), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {std::numeric_limits<Real>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
      {std::numeric_limits<Real>::min(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encode(c.v), c.bytes) << static_cast<double>(c.v);
    EXPECT_TRUE(SameValue(ExtendedReal_Decode(c.bytes.data()), c.v)) << static_cast<double>(c.v);
  }
}

TEST(ExtendedReal, MatchesTheX87LayoutAndRoundTrips) {
  std::mt19937_64 rng(12345);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns cover normals, denormals and every exponent.
    uint64_t sig = rng();
    uint16_t se = static_cast<uint16_t>(rng());
    if ((se & 0x7FFF) != 0) sig |= 0x8000000000000000ull;  // keep normals canonical
    Bytes b{};
    for (int k = 0; k < 8; ++k) b[k] = static_cast<uint8_t>(sig >> (8 * k));
    b[8] = static_cast<uint8_t>(se);
    b[9] = static_cast<uint8_t>(se >> 8);
    Real v = ExtendedReal_Decode(b.data());
    if (std::isnan(v)) continue;
    Real fromMemory;
    std::memcpy(&fromMemory, b.data(), 10);
    // Decoding is checked against memory first, then encoding against both the source bytes and
    // memory, so two matching errors in the codec cannot cancel out.
    ASSERT_TRUE(SameValue(v, fromMemory)) << i;
    ASSERT_EQ(Encode(v), b) << i;
    ASSERT_EQ(Encode(v), MemoryForm(v)) << i;
  }
}

TEST(ExtendedReal, NaNKeepsItsSign) {
  Real nan = std::numeric_limits<Real>::quiet_NaN();
  EXPECT_TRUE(SameValue(ExtendedReal_Decode(Encode(nan).data()), nan));
  EXPECT_TRUE(SameValue(ExtendedReal_Decode(Encode(-nan).data()), -nan));
  EXPECT_EQ(Encode(nan), (Bytes{0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}));
}

TEST(ExtendedReal, PatternsTheX87RefusesDecodeAsNaN) {
  const Bytes refused[] = {
      {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F},  // unnormal: integer bit clear
      {0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F},  // pseudo-infinity
      {1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F},  // signalling NaN
  };
  for (const auto& b : refused) EXPECT_TRUE(std::isnan(ExtendedReal_Decode(b.data())));
  // A pseudo-denormal is the smallest normal.
  const Bytes pseudo = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0};
  EXPECT_EQ(ExtendedReal_Decode(pseudo.data()), std::numeric_limits<Real>::min());
}
