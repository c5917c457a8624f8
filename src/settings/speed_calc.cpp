// The shared speed-computation values (speed_calc.h).
#include "settings/speed_calc.h"

// Stores the factors in one array that the names below alias by index; all start at zero, so set
// them before dividing.
std::array<uint32_t, 4> SpeedCalcConstants{};
uint32_t& gSpeedCalcPrescaler = SpeedCalcConstants[0];
uint32_t& gSpeedCalcKpDivisor = SpeedCalcConstants[1];
uint32_t& gSpeedCalcKiDivisor = SpeedCalcConstants[2];
uint32_t& gSpeedCalcKdDivisor = SpeedCalcConstants[3];
Real gSpeedCalcAppsHeadroom = 0;
Real gSpeedCalcAppsCounts = 0;
