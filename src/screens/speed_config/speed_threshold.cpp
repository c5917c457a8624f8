#include "screens/speed_config/speed_threshold.h"

uint16_t SpeedPeriod_Normalise(uint16_t period) {
  if (period == 0) return 65535;
  return period < 30 ? uint16_t{30} : period;
}

// Placeholder bodies: the dialog is filled in by the next commit.
int SpeedThreshold_Screen(UiHandle) { return 0; }
intptr_t SpeedThreshold_ScreenCB(UiHandle, const UiEvent&) { return 0; }
void SpeedThreshold_FillList(UiHandle, int) {}
