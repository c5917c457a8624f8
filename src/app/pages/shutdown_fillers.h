// The two fillers of the shut-down page (tab 3), for either layout (a call
// on a control the layout lacks does nothing):
//
//   ShutDown_FormatValues   the Current column (READ, Open, the tab change)
//   ShutDown_FormatValues2  the New column (COPY, the pedal calculator, the
//                           page's own switches and screens)
//
// Each writes the values through their masks, shows "N/A" and greys what
// does not apply, sets the unit captions (blue on a CAN module of the
// standard layout) and the "ShutDown Options " and "ShutDown Counters"
// indicators. Each also forces its column's record where the module leaves
// no choice: "Enable Shut Down" without the ON/OFF feature, the sensor
// switches of a module without CAN, the engine-off option without the
// fork-lift, school-bus and CAN features; the New filler clears the switches
// of the sensors the module lacks. On a T6 truck the New filler converts the
// New temperatures and oil pressure when "Metric Units" changed since the
// last fill (F <-> C, psi <-> kPa with the factor 6.895 as a 32-bit float).
#pragma once

#include "platform/ui/ui.h"

void ShutDown_FormatValues(UiHandle page);
void ShutDown_FormatValues2(UiHandle page);
