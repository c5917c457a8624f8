// "Aux Ignition Switch": where the speed-control module takes its aux
// ignition signal from (nowhere, speed input A to D, or the CAN bus), with
// "Apps Idle on IGN Off" and "Use/Turn On Tach for Engine Off". Every
// choice goes at once into the aux-ignition record gArdo_Xds2AuxIGNSettings
// (ardo_settings.h); the dialog never changes a device code itself: it
// leaves the choice in gAuxIgnPin and, taken when it opens, the input that
// carried the aux-ignition code (gAuxIgnPrevPin) and the other inputs'
// codes (gAuxIgnSavedDevice), from which the I/O logic screen moves the
// code when the dialog has closed.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int AuxIgn_Screen(UiHandle parent);
intptr_t AuxIgn_ScreenCB(UiHandle dlg, const UiEvent& ev);
// Switches the source list to its extended keyboard interface and adds the
// eight entries in their available form (inputs E and F always "- N/A").
void AuxIgn_FillList(UiHandle dlg, int id);
