// STAND-IN definitions of the shift-lock page's feature screens (see
// feature_screens_standin.h): none has an effect yet.
#include "app/pages/feature_screens_standin.h"

void EatShiftPoints_Screen(UiHandle) {}
void TessarinTransIo_Screen(UiHandle) {}
void WetBrake_Screen(UiHandle) {}
void MastSoftStop_Screen(UiHandle) {}
void MastLimit_Screen(UiHandle) {}
void MastLimitCapture_Screen(UiHandle) {}
