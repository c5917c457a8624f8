// STAND-IN: see speed_page_standin.h.
#include "app/pages/speed_page_standin.h"

void NewSet_Show_SpeedCtrl(UiHandle) {}
