// STAND-INS for names that other parts of the system own and that have not
// landed yet: the main window's page variants, the input full scale, the
// IR/RF zone count and the accelerator conversions of the foundation.
//
// Every declaration here repeats the owner's name and type, so that it stays
// a harmless redeclaration once the owner's header lands; the definitions in
// ident_standins.cpp are weak, so the owner's definitions replace them at
// link time without a clash.
// Remove each block as its owner lands.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/real.h"
#include "settings/settings_records.h"

// ---- Input full scale and the IR/RF zone count ----
extern Real gInputFullScale;  // APPS input full scale, 11.56 or 5.0 V
extern int32_t gIrRfZoneCount;  // zones of the IR/RF receiver: 6 or 4

// ---- Main window page variants (tab 4 "Idle Ctrl", tab 5 " TeleMatics ") ----
extern uint16_t MainPageVariant[];

// ---- Accelerator input conversions of the foundation ----
Real Input_Full_Scale();
void Input_Range_Copy();
Real Sensor_CountsToValue_A(uint16_t c);

// Puts every stand-in above back to 0 (tests call it in their fixtures).
void IdentStandIns_Reset();
