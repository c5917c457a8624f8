// "Vehicle Speed Threshold": which output carries the module's vehicle
// speed threshold (pin 3, 4, 5 or 6, or the ECM CAN), the speed at which it
// switches on and the lower one at which it switches off, and the vehicle's
// maximum speed as a speed-sensor frequency and in mph. Speeds are held as
// speed-sensor periods (16 us counts) in the working I/O options gIoOptions;
// the output choice is gSpeedThresholdOutput of the working I/O logic
// record. The I/O logic screen's "Spd Threshold" button opens it and its
// "Load Changes" commits what it edits.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

// A speed-sensor period of the I/O option words as the module may hold it:
// 0 (no period set) becomes 65535, anything below 30 becomes 30.
uint16_t SpeedPeriod_Normalise(uint16_t period);

int SpeedThreshold_Screen(UiHandle parent);
intptr_t SpeedThreshold_ScreenCB(UiHandle dlg, const UiEvent& ev);
// Switches the output list to its extended keyboard interface and adds the
// six entries in their available form.
void SpeedThreshold_FillList(UiHandle dlg, int id);
