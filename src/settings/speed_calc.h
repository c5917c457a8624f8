// The shared values of the speed computations: the factors the gain
// formulas take (8, 1024, 65536, 256) and, from the last operating point an
// APPS capture turned into speed settings, its A/D counts to wide-open
// throttle and its own count.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/real.h"

extern std::array<uint32_t, 4> SpeedCalcConstants;
// The four factors by name: the prescaler P of the 500000 speed-timer base
// and the divisors of Kp, Ki and Kd.
extern uint32_t& gSpeedCalcPrescaler;
extern uint32_t& gSpeedCalcKpDivisor;
extern uint32_t& gSpeedCalcKiDivisor;
extern uint32_t& gSpeedCalcKdDivisor;
extern Real gSpeedCalcAppsHeadroom;
extern Real gSpeedCalcAppsCounts;
