// The column fillers of "Idle Control - Engine Warm Up": the warm-up switch,
// the shared coolant-trip switch and the warm point, a sensor voltage, or
// on the T6 truck a coolant temperature in degrees F or C.
//
//   control                       Current  New
//   "Enable Engine Warm Up"       0x6AE    0x6AF
//   "Engine Coolant Trips Below   0x6B2    0x6B1   (volts layout; one flag,
//    Set Point"                                     gSd_CoolantTripsBelowSetPoint)
//   the warm point, "####0.000"   0x6AC    0x6AD
//   its caption                   0x6B3    0x6B4
//
// T6 truck: the caption names the column's unit ("Engine Warm Temp  [C]" or
// "  [F]"); the New filler first converts the New temperature into the unit
// chosen (gIdleNew.WarmUpTempInCelsius) when it is held in the other one
// (gIdleNew.WarmTempHeldMetric), so calling it again converts nothing.
// Other modules: without gPfIdle_EngineWarmUpEnabled the column's switch is
// cleared and its box greyed; a switch that is off shows "N/A".
#pragma once

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

void CurSet_Show_EngineWarmTemp(UiHandle screen);
void NewSet_Show_EngineWarmTemp(UiHandle screen);

// The field table of the warm-up screen (rows: switch, coolant trip, warm
// point), which the fillers address.
enum WarmUpRow : size_t { kWarmUpRow_Enable, kWarmUpRow_CoolantTrip, kWarmUpRow_Value };
extern const PageDecl kWarmUpFields;
