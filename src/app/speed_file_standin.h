// STAND-IN for the screens the "Open_Speed1_File" command calls that have
// not been written yet: the speed-set choice (SpeedCopy_Screen), in which
// the user ticks the speed sets to take from the speed file (take flags 1
// to 12 of gSpeedFileImport), and the refresh of the derived speed 3/4 and
// 5/6 values (ArdoSpd34_Refresh, ArdoSpd56_Refresh).
//
// Each notes its name in gSpeedScreensStandInCalls and calls
// gSpeedScreensStandInAction when set (app/pages/speed_screens_standin.h),
// so tests stand in for the user there; otherwise the choice returns with
// no set ticked and the refreshes change nothing. The screens' own files
// replace these definitions; remove this file then.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

// Returns the dialog's result (0).
int32_t SpeedCopy_Screen(UiHandle owner);
void ArdoSpd34_Refresh(UiHandle dlg);
void ArdoSpd56_Refresh(UiHandle dlg);
