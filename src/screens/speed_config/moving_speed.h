// "Ardo1- Moving Speed": the speed-control module's moving-speed detection,
// its switch, the speed-sensor frequency from which the truck counts as
// moving and the lower one below which it stands again, Current beside New.
// "Capture Spd" takes the moving speed from the running truck and sets the
// not-moving speed to 80 % of it. The speed-control page's "Moving Speed"
// button opens it.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int MovingSpeed_Screen(UiHandle owner);

// What a speed capture reads from the running truck once the module is
// identified: nothing from a module that is not a Gen 2 product with a
// capture feature (NotOffered); else one live sample of gEcmTargetId, with
// gAdcFullCount set for the module's throttle scale, and from an accepted
// reply through frame byte 10 the speed-sensor period of bytes 9-10.
enum class SpeedSample { NotOffered, Unanswered, Short, Taken };
SpeedSample SpeedCapture_TakePeriod(uint16_t& period);
// Its last step, on the accepted live sample in gRxBuf: Short, leaving
// period alone, for a reply without frame byte 10, else Taken.
SpeedSample SpeedCapture_PeriodOfSample(uint16_t& period);
intptr_t MovingSpeed_ScreenCB(UiHandle dlg, const UiEvent& ev);
