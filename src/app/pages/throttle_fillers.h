// The column fillers of the two throttle dialogs of the speed-control page
// ("Ardo1 - Throttle Ramp", "Ardo1 - Throttle Tuning"), and the resulting
// throttle ramp that they and the speed-limit transition dialogs show.
//
// Each filler writes one column of its dialog from one settings copy and
// keeps that copy consistent with the module: an enable flag whose feature
// the module lacks is cleared in the copy, and the Current fillers lower
// Current values to the module type's limits (Limits_Init with 0) before
// they show them. Both kinds of change stay in the records.
#pragma once

#include "foundation/real.h"
#include "platform/ui/ui.h"

void CurSet_Show_ThrottleRamp(UiHandle dlg);
void NewSet_Show_ThrottleRamp(UiHandle dlg);
void CurSet_Show_ThrottleTune(UiHandle dlg);
void NewSet_Show_ThrottleTune(UiHandle dlg);

// The resulting throttle ramp last shown, volts per second of the APPS1
// signal: |gWOTApps1V - gIdleApps1V| / the idle-to-WOT time. One value for
// every dialog that shows a ramp; nothing keeps it per copy and it is not
// saved. gThrottleRampResultVPerS is the throttle-ramp dialog's name for it.
extern Real gThrottleRampRateVps;
extern Real& gThrottleRampResultVPerS;

// The ramp of a time in seconds; false when it has no finite value (a time
// of 0, which only a module or a file can give: a taken time is at least the
// module's minimum). rate is then 0.
bool ThrottleRamp_Rate(Real seconds, Real& rate);
// Shows the ramp of seconds in box id ("####0.000"), or "N/A" when it has
// no finite value, and stores it (0 for "N/A") into *into: the one ramp
// value, unless a dialog shows a ramp for display only (nullptr).
void ThrottleRamp_ShowRate(UiHandle dlg, int id, Real seconds, Real* into = &gThrottleRampRateVps);
