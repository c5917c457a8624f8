// The speed limits 3 and 4 and 5 and 6 screens of the speed-control module
// and their column refreshes.
//
// Each screen has two layouts on one handler: with reverse columns
// (ArdoSpd34_Screen, ArdoSpd56_Screen: per speed a forward and a reverse
// set, "Rev Spd" boxes and the capture buttons in the middle strip) and
// forward only (ArdoSpd34_Screen2, ArdoSpd56_Screen2: a "Capture" button in
// each New panel). Per speed they show the enable box, the tuning-algorithm
// ("Velo Mance") box, the APPS1 and APPS2 thresholds, the On and Off
// frequencies, the On, Off and activation delays; while the speed's
// algorithm is on, Off, On delay and Off delay carry its gains Kp, Ki, Kd.
// They edit the New settings only; every value written into one of the
// four switched fields also goes into the store of the role that is on
// (the algorithm's Hz, Kp, Ki, Kd or the plain limit's kept values), and
// the algorithm switch reloads the four fields from the other store.
//
// Typed values are taken when their box loses the focus, clipped silently
// and written back with "####0.000":
//   On, Off, On delay, Off delay  TuningLimits (speed 3: 28..35, 4: 36..43,
//       5: 44..51, 6: 52..59), the reverse set with its speed's entries;
//       with the algorithm off an Off above the On becomes the On; On
//       refreshes the New column
//   activation delay  10 .. 655350 ms
//   APPS1, APPS2  app/pages/speed_limit_edits.h, with TuningLimits 4..11
//
// The refreshes fill one column of whichever layout is open from the
// Current (ArdoSpd34_Refresh, ArdoSpd56_Refresh) or New copy (..._Refresh2)
// and first make that copy consistent: the APPS volts from the counts on
// percent-throttle modules, each APPS2 from its APPS1, the On and Off
// values lowered to their TuningLimits bounds, the speed 3 and 4 priority
// flags a module without that priority cannot use cleared. Called with a
// window that has none of the screens' controls they change only the
// settings (the main window after a speed file, the vehicle screen after a
// settings set).
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int ArdoSpd34_Screen(UiHandle owner);   // with reverse columns
int ArdoSpd34_Screen2(UiHandle owner);  // forward only
int ArdoSpd56_Screen(UiHandle owner);
int ArdoSpd56_Screen2(UiHandle owner);
intptr_t ArdoSpd34_ScreenCB(UiHandle dlg, const UiEvent& ev);
intptr_t ArdoSpd56_ScreenCB(UiHandle dlg, const UiEvent& ev);

void ArdoSpd34_Refresh(UiHandle dlg);
void ArdoSpd34_Refresh2(UiHandle dlg);
void ArdoSpd56_Refresh(UiHandle dlg);
void ArdoSpd56_Refresh2(UiHandle dlg);

// The control that had the focus when the speeds 5 and 6 screen was last
// deactivated (0: none).
extern UiHandle gArdoSpd56_SavedFocus;
