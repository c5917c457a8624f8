// STAND-IN definition for ident_standins.h: weak, so that the settings
// model's definition replaces it when it lands.
#include "link/ident_standins.h"

__attribute__((weak)) int32_t gIrRfZoneCount = 0;

void IdentStandIns_Reset() { gIrRfZoneCount = 0; }
