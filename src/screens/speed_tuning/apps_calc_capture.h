// The APPS calculator's captures and the refreshes they share with its
// fields (apps_calc.h for the screens themselves).
#pragma once

#include "foundation/real.h"
#include "platform/ui/ui.h"

// A capture button's command (Capture IDLE, WOT, PWM, the joystick
// captures, Log Idle Sw); any other id does nothing.
void Apps_Capture_Command(UiHandle dlg, int id);

// The input accuracy error (0x62B), the compensation points and spans
// (0x61E, 0x622, 0x626) and the joystick spans (0x611, 0x613, 0x615). A
// ratio whose divisor span is 0 is kept as 0 and shown "N/A".
void Apps_RefreshAccuracyError(UiHandle dlg);
void Apps_RefreshCompensation(UiHandle dlg);
void Apps_RefreshJoystickSpans(UiHandle dlg);
void Apps_ShowRatio(UiHandle dlg, int id, Real ratio, Real divisor, const char* mask);
// With the idle switch on as the page shows it (never on PWM sensors), an
// APPS2 idle value of 2.0 or less as its box shows it ("#0.000") selects
// "Idle -> GND", 3.0 or more "Idle -> Float"; the options follow.
void Apps_SenseIdleSwitch(UiHandle dlg, Real apps2);

// The 15-second idle-switch log (Cmd 0x41 / 2 at the speed control) and its
// graph, as the APPS calculator and the Gen 2 throttle dialog run it: the
// module identified again, refused without the log feature; after the
// graph, with the idle switch on, the guide line's voltage (above 0 and at
// most 5 V; a graph closed without one changes nothing) becomes the
// transition voltage, shown in transitionId. With stallAxis a stalled
// stream sets the X-axis to the seconds received. False when it ended early.
bool IdleSwitchLog_Run(UiHandle dlg, int transitionId, bool stallAxis);
