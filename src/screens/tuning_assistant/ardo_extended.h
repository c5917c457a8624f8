// "Ardo1- Extended": the extended speed algorithm (anti-saturation) switch
// of speeds 1 to 6, New beside Current, opened by the speed-control page's
// "Rd1 Ext." button. A New box stores its flag when clicked; nothing is
// confirmed or undone, and "Exit", Esc and the close box keep every change.
// On a module with forward and reverse speeds, a speed with separate
// reverse limits (SeparateRevSpeed in its Current or New speed set) has
// both flags cleared and both boxes unchecked and disabled at opening.
// Speeds 7 and 8 are not touched.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

// Returns the dialog's end value (0).
int32_t ArdoExtended_Screen(UiHandle parent);
intptr_t ArdoExtended_ScreenCB(UiHandle dlg, const UiEvent& ev);

// The boxes of speed n (1..6): ids[n - 1].
struct ArdoExtendedIds {
  int cur, neu;
};
extern const ArdoExtendedIds kArdoExtendedBoxes[6];
constexpr int IDC_EXT_Exit = 0x6BE;
