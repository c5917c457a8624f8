// "Speed 1 and 2 Transitions": whether the speed-control module blends its
// speed 1 and speed 2 parameters as the vehicle speed changes, and the two
// speed-sensor frequencies between which it blends. Current beside New;
// only New is edited, and the two speeds are kept within bounds taken from
// the New speed limits 1 and 2 (S1, S2):
//
//   T1  at or below 0.2 S1: 0.2 S1; then at or above S2 / 1.0625: S2 / 1.0625
//   T2  at or below 1.0625 T1: that; then at or above 4 T1: that; then at
//       most S2
//
// A typed speed is clipped as it is taken (the other one is left as it
// is); the New column clips both each time it is filled (opening, the
// check box). The window has no button: Esc or the close box end it.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int SpeedTransitions_Screen(UiHandle owner);
intptr_t SpeedTransitions_ScreenCB(UiHandle dlg, const UiEvent& ev);
void SpeedTransitions_ShowValues(UiHandle dlg);
void SpeedTransitions_ShowNewValues(UiHandle dlg);
