// STAND-IN for the one feature screen of the shift-lock page that has not
// been written yet: it takes the page as its owner and returns at once,
// without effect. Its own file replaces this definition (remove this file
// then); the others are in screens/features/tessarin_screens.h.
#pragma once

#include "platform/ui/ui.h"

// "Trans Brake": shows gTess_TransBrakeDlgEngineBrake_Cur and edits its New
// twin beside the trans-brake settings.
void TransBrake_Dialog(UiHandle owner);
