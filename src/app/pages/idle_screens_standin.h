// STAND-IN for the feature screens that the idle-control page opens and
// that have not been written yet: "Idle Control - Engine Warm Up" (volts
// and degrees layouts), "Idle Control - RPM Based Idle Up" and "Start
// Interlock & Short Idle". Each takes the page as its owner and returns at
// once, as a screen closed without a change would: the idle-up stand-in
// hands back the New values it was opened with, so that the page's copy
// of its results changes nothing. The screens' own files replace these
// definitions (remove this file then).
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "platform/ui/ui.h"

void WarmUp_Screen(UiHandle owner);
void WarmUp_Screen2(UiHandle owner);
void IdleUp_Screen(UiHandle owner);
void StartInterlock_Screen(UiHandle owner);

// The RPM idle-up screen's results, which the page copies into the New
// settings after the screen has closed.
extern int32_t gIdleUpScr_IdleUp1On, gIdleUpScr_IdleUp2On;
extern Real gIdleUpScr_IdleUp1Apps1V, gIdleUpScr_IdleUp1Apps2V, gIdleUpScr_IdleUp2Apps1V, gIdleUpScr_IdleUp2Apps2V;
