// STAND-IN definitions for ident_standins.h: weak, so that the owners'
// definitions replace them as they land. Remove each block with its owner.
#include "link/ident_standins.h"

#define IDENT_WEAK __attribute__((weak))

IDENT_WEAK Real gInputFullScale = 0;
IDENT_WEAK int32_t gIrRfZoneCount = 0;
IDENT_WEAK uint16_t MainPageVariant[8] = {};

// The accelerator input's full scale: 11.56 V for a 10 V pedal, else 5.0 V.
IDENT_WEAK Real Input_Full_Scale() { return gPfArdo_10VAPPS != 0 ? 11.56L : 5.0L; }

// Resets the shared pedal calibration to 1.0 V idle and 4.0 V wide open.
IDENT_WEAK void Input_Range_Copy() {
  gWOTApps1V = 4.0L;
  gWOTApps2V = 4.0L;
  gIdleApps1V = 1.0L;
  gIdleApps2V = 1.0L;
}

// APPS1 voltage of an A/D count on the single calibration of track 1 (idle
// count 102, span 819 counts).
IDENT_WEAK Real Sensor_CountsToValue_A(uint16_t c) {
  return gIdleApps1V + (static_cast<Real>(c) - 102.0L) * (gWOTApps1V - gIdleApps1V) / 819.0L;
}

void IdentStandIns_Reset() {
  gInputFullScale = 0;
  gIrRfZoneCount = 0;
  for (int i = 0; i < 8; ++i) MainPageVariant[i] = 0;
}
