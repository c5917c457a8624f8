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
intptr_t MovingSpeed_ScreenCB(UiHandle dlg, const UiEvent& ev);
