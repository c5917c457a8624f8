#include "foundation/real.h"

#include <cmath>

namespace {
// 2^63 is exactly representable; anything at or beyond it does not fit int64.
constexpr Real kTwo63 = 9223372036854775808.0L;

bool FitsInt64(Real v) { return v > -kTwo63 - 1.0L && v < kTwo63; }
}  // namespace

bool Real_IsFinite(Real v) { return std::isfinite(v); }

int64_t Real_Fix(Real v) {
  if (!std::isfinite(v)) return 0;
  Real t = std::trunc(v);
  if (!FitsInt64(t)) return 0;
  return static_cast<int64_t>(t);
}

int64_t Real_RoundEven(Real v) {
  if (!std::isfinite(v)) return 0;
  // nearbyintl rounds in the current mode, which is round-to-nearest-even
  // unless someone changed it; do it by hand so the result never depends on
  // the floating-point environment.
  Real fl = std::floor(v);
  Real diff = v - fl;
  Real r;
  if (diff > 0.5L) {
    r = fl + 1.0L;
  } else if (diff < 0.5L) {
    r = fl;
  } else {
    r = (std::fmod(fl, 2.0L) == 0.0L) ? fl : fl + 1.0L;
  }
  if (!FitsInt64(r)) return 0;
  return static_cast<int64_t>(r);
}

int64_t Real_RoundClamped(Real v, int64_t lo, int64_t hi) {
  if (std::isnan(v) || v < static_cast<Real>(lo)) return lo;
  if (v > static_cast<Real>(hi)) return hi;
  return Real_RoundEven(v);  // whole limits: the rounded value stays within them
}

int32_t Real_RoundToInt32(Real v) {
  if (!std::isfinite(v)) return std::numeric_limits<int32_t>::min();
  Real fl = std::floor(v);
  Real diff = v - fl;
  Real r = diff > 0.5L ? fl + 1.0L : diff < 0.5L ? fl : (std::fmod(fl, 2.0L) == 0.0L ? fl : fl + 1.0L);
  if (r < -2147483648.0L || r > 2147483647.0L) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}
