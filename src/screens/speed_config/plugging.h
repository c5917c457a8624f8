// "Speed Change - Fast to Slow": what the speed-control module does while
// it brings the truck down from a faster to a slower speed limit, per
// target speed 0 to 6: hold the pedal at idle plus a share of its range,
// or plug at a percentage. Idle and plugging exclude each other and share
// one amount per target speed. Every edit goes at once into the
// speed-change record gArdo_Xds2SpdChangeFastToSlowIdlePluggingSettings.
// The I/O logic screen's "Speed Change" button opens it.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int Plugging_Screen(UiHandle parent);
intptr_t Plugging_ScreenCB(UiHandle dlg, const UiEvent& ev);
// Sets check and enabled states from the record and fills the voltage column.
void Plugging_UpdateControls(UiHandle dlg);
