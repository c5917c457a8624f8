// STAND-IN log of the screens not written yet (see speed_screens_standin.h).
#include "app/pages/speed_screens_standin.h"

std::vector<std::string> gSpeedScreensStandInCalls;
void (*gSpeedScreensStandInAction)(const std::string& name) = nullptr;
