// STAND-IN for the speed-control page's New filler, which the speed-control
// page brings; the capture into the speed settings refreshes the page
// through it. Delete with speed_page_standin.cpp when the page lands.
#pragma once

#include "platform/ui/ui.h"

void NewSet_Show_SpeedCtrl(UiHandle page);
