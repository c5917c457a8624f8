// "Aux Input": how the shift-lock module uses its auxiliary input (the
// standard aux input with its polarity and delay, or the electric
// de-clutch with its two delays, resume gear and signal polarity, with the
// brake-pedal de-clutch beside it) and the pedal-dance field capture. The
// main window's "Aux Input" (0xD2) opens it at any time; what it offers
// follows the module's feature flags.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int AuxInput_Dlg(UiHandle owner);
intptr_t AuxInput_Callback(UiHandle dlg, const UiEvent& ev);
