// STAND-IN for the feature screens that the shift-lock page opens and that
// have not been written yet: each takes the page as its owner and returns at
// once, without effect, as the menu's later screens do. The screens'
// own files replace these definitions (remove this file then).
#pragma once

#include "platform/ui/ui.h"

// "EAT Controller - Transmission Shift Points".
void EatShiftPoints_Screen(UiHandle owner);
// The "Transmission I/O" monitor.
void TessarinTransIo_Screen(UiHandle owner);
// "Wet Brake Parameters": may change the New speed limits and the throttle
// delay, which the page shows again afterwards.
void WetBrake_Screen(UiHandle owner);
// "Soft Stop".
void MastSoftStop_Screen(UiHandle owner);
// "Mast Limit Parameters".
void MastLimit_Screen(UiHandle owner);
// "Mast/Tilt Limit Capture".
void MastLimitCapture_Screen(UiHandle owner);
