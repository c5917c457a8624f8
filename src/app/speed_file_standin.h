// STAND-IN for the refreshes the "Open_Speed1_File" command calls after the
// copy that have not been written yet: the derived speed 3/4 and 5/6 values
// of the module feature screens (ArdoSpd34_Refresh, ArdoSpd56_Refresh).
//
// Each notes its name in gSpeedScreensStandInCalls and calls
// gSpeedScreensStandInAction when set (app/pages/speed_screens_standin.h);
// otherwise it changes nothing. The screens' own files replace these
// definitions; remove this file then.
#pragma once

#include "platform/ui/ui.h"

void ArdoSpd34_Refresh(UiHandle dlg);
void ArdoSpd56_Refresh(UiHandle dlg);
