// STAND-INS for the page fillers of the main window that READ, COPY and
// PROGRAM call and whose page is not built yet: the shut-down page (tab 3).
// Each is one small function under the name its page will give it and does
// nothing (the page keeps what it shows). Delete each stand-in when its real
// one lands.
#pragma once

#include "platform/ui/ui.h"

void ShutDown_FormatValues(UiHandle page);      // tab 3, Current
void ShutDown_FormatValues2(UiHandle page);     // tab 3, New
