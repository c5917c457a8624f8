// The shared values of the speed computations: the factors the gain
// formulas take (8, 1024, 65536, 256) and, from the last operating point an
// APPS capture turned into speed settings, its A/D counts to wide-open
// throttle and its own count.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/real.h"

extern std::array<uint32_t, 4> SpeedCalcConstants;
extern Real gSpeedCalcAppsHeadroom;
extern Real gSpeedCalcAppsCounts;
