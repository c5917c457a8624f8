// STAND-IN for the I/O logic screen's option buttons until the speed-
// threshold, aux-ignition and speed-change dialogs land: the buttons do
// nothing, and the scale word is normalised here as the speed-threshold
// dialog will do it.
#include <cstdint>

#include "screens/speed_config/io_logic.h"

void IoLogic_ThresholdButton(UiHandle) {}
void IoLogic_AuxIgnButton(UiHandle) {}
void IoLogic_SpeedChangeButton(UiHandle) {}
uint16_t SpeedThreshold_NormalisePeriod(uint16_t w) { return w == 0 ? 65535 : w < 30 ? 30 : w; }
