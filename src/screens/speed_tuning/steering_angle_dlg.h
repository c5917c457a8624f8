// "Gen2 Traction Control at Maximum Steering Angle": on electric fork lifts,
// the second traction set that applies while the steering wheel is at its
// maximum angle (its switch, speed increments, wheel slip, noise margin,
// throttle increments, parameter transition) and the three steering-sensor
// voltages, typed or captured from the running truck. Opened by the Gen 2
// traction dialog's "Enable Steering Angle".
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "platform/ui/ui.h"

int SteeringAngle_Dlg(UiHandle owner);
intptr_t SteeringAngle_Callback(UiHandle dlg, const UiEvent& ev);

// What the dialog shows between openings, in display units.
extern Real gSteerMaxSpeedIncrementHzPerS;
extern Real gSteerInTractionSpeedIncrementHzPerS;
extern Real gSteerWheelSlipPct;
extern Real gSteerWheelSpeedHz;
extern Real gSteerNoiseMarginPct;
extern Real gSteerIdleToWotTime;
