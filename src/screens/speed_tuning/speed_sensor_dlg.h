// "Sensors": how the speed-control and shift-lock modules treat the speed
// sensor (minimum signal, noise filters, wide band, multi-pulse filter), a
// few module options (turn-off delay, code protection, start-up speed
// limit, turn-off on APPS1, APPS idle on ignition off) and, on modules with
// the maximum-speed capture, the vehicle's maximum speed in Hz and mph or
// kph with "Load Changes" into the New I/O options and the conversion pair.
// "Capture" shows the sensor's amplitude and frequency, "Capture Hz" takes
// the maximum-speed period from the running truck.
//
// Two variants, one handler: the full one (SpeedSensor_Dlg) on modules with
// the maximum-speed capture or the extra-wide band, else the minimum-signal
// one (SpeedSensor_Dlg_MinSignal); SpeedSensor_Open chooses.
//
// The maximum-speed words are worked on in a work record (the I/O option
// record's layout): the dialog's own, seeded from gIoOptionsNew at each
// opening, so that the boxes show New, "Load Changes" right after opening
// leaves New as it is, and neither an opening nor an edit never loaded
// touches the Current copy gIoOptions (what READ or Open gave). A caller
// that keeps a work record of its own may pass it instead.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"
#include "settings/ardo_settings.h"

using IoOptionRecord = ByteBlock<20>;

int SpeedSensor_Dlg(UiHandle owner, IoOptionRecord* work = nullptr);
int SpeedSensor_Dlg_MinSignal(UiHandle owner, IoOptionRecord* work = nullptr);
intptr_t SpeedSensor_Callback(UiHandle dlg, const UiEvent& ev);
// The variant the module's features call for; true when it was the full one
// (whose closing the speed-control page follows).
bool SpeedSensor_Open(UiHandle owner, IoOptionRecord* work = nullptr);

// The maximum-speed words of an I/O option record (bytes 2-3 and 4-5, low
// byte first): the speed-sensor period at maximum speed in 16 us ticks, and
// the maximum speed in mph x 256.
uint16_t IoOptions_MaxSpeedPeriod(const IoOptionRecord& r);
uint16_t IoOptions_MaxSpeedMph256(const IoOptionRecord& r);
void IoOptions_SetMaxSpeed(IoOptionRecord& r, uint16_t period, uint16_t mph256);
