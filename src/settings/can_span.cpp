// CAN span routines: the two derived reals of a CanBusRec. Span is the
// larger APPS limit's magnitude over 0.9 (AppsMin with its sign when it is
// at least as large); SpanOffset is -Span for a negative AppsMax, else 0.
#include <cstdlib>

#include "settings/can_apps_scaling.h"

Real Rx_Field_A(int32_t& a, int32_t& b) {
  const int64_t ma = std::llabs(static_cast<int64_t>(a));
  const int64_t mb = std::llabs(static_cast<int64_t>(b));
  if (ma >= mb) return static_cast<Real>(a) / 0.9L;
  return static_cast<Real>(mb) / 0.9L;
}

Real Rx_Field_B(Real& x, int32_t& n) {
  if (n < 0) return -x;
  return 0.0L;
}
