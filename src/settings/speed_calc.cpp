// The shared speed-computation values (speed_calc.h).
#include "settings/speed_calc.h"

std::array<uint32_t, 4> SpeedCalcConstants{};
Real gSpeedCalcAppsHeadroom = 0;
Real gSpeedCalcAppsCounts = 0;
