#include "screens/speed_config/aux_ign.h"

// Placeholder bodies: the dialog is filled in by the next commit.
int AuxIgn_Screen(UiHandle) { return 0; }
intptr_t AuxIgn_ScreenCB(UiHandle, const UiEvent&) { return 0; }
void AuxIgn_FillList(UiHandle, int) {}
