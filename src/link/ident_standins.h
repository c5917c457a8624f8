// What the identification uses of its neighbours: the input full scale and
// the accelerator conversions of the foundation, the main window's page
// variants, and one STAND-IN: gIrRfZoneCount, a field of the IR/RF receiver
// settings that the settings model does not declare yet. Its definition in
// ident_standins.cpp is weak, so the settings model's own definition
// replaces it at link time without a clash; remove it when that lands.
#pragma once

#include <cstdint>

#include "app/app_state.h"
#include "foundation/foundation_state.h"
#include "foundation/input_range.h"
#include "foundation/real.h"
#include "foundation/sensor_scaling.h"
#include "settings/settings_records.h"

// STAND-IN: zones of the IR/RF receiver, 6 or 4.
extern int32_t gIrRfZoneCount;

// Puts the stand-in back to 0 (tests call it in their fixtures).
void IdentStandIns_Reset();
