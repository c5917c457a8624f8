// "Open File, Copy Speed 1 to Speed(s) x": the choice of File >
// Open_Speed1_File, into which of speeds 1 to 6 of the Current and of the
// New settings the speed file's speed 1 is copied. The dialog only records
// the choice in the twelve take flags of gSpeedFileImport (Current speeds 1
// to 6, then New speeds 1 to 6), all cleared when it opens; the command
// copies after it has closed.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

// Returns the dialog's result (0).
int32_t SpeedCopy_Screen(UiHandle owner);
intptr_t SpeedCopy_Callback(UiHandle dlg, const UiEvent& ev);
