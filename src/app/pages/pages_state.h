// Globals of the main window's settings pages and their small dialogs.
#pragma once

#include "platform/ui/ui.h"

// The control that had the keyboard focus when a "Load Changes Complete"
// box was deactivated; given back when it is activated again. 0 when empty.
extern UiHandle gLoadChangesSavedFocus;
