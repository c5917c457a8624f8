// The CAN APPS scaling (can_apps_scaling.h).
#include "settings/can_apps_scaling.h"

#include <cstdlib>

// Keeps the raw throttle range and its scale factors in shared globals, whose starting values
// equal those a reset restores.
int32_t gCanAppsRawMin = 0;
int32_t gCanAppsRawMax = 1;
Real gCanAppsFullScale = 1 / 0.9L;
Real gCanAppsNegFullScale = 0;
Real gCanAppsGain = 0;
Real gCanAppsOffset = 0;

void CanApps_SetRawRange(int32_t rawMin, int32_t rawMax) {
  gCanAppsRawMin = rawMin;
  gCanAppsRawMax = rawMax;
  // Converting before std::abs avoids integer overflow at the lowest int32_t; -90 to 45 gives full
  // scales 100 and -100.
  const Real a = std::abs(static_cast<Real>(rawMin)), b = std::abs(static_cast<Real>(rawMax));
  gCanAppsFullScale = (a > b ? a : b) / 0.9L;
  gCanAppsNegFullScale = rawMin < 0 ? -gCanAppsFullScale : 0;
}

void CanAppsScaling_Reset() {
  CanApps_SetRawRange(0, 1);
  gCanAppsGain = 0;
  gCanAppsOffset = 0;
}
