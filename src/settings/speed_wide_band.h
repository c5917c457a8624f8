// The rule of 4 of the speed-control module's speed input. On a wide-band
// speed input the module counts a quarter of the sensor's frequency, so a
// speed frequency travels as the period of a quarter of its value and is
// read back times 4. The encoders and the decoders of every layout take the
// rule from here, so that a frequency PROGRAM sends comes back from READ as
// it was sent.
#pragma once

#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"

// The forward speed limits and the throttle-ramp turn-off speed: a joystick
// module counts a quarter only with its own wide-band switch; any other
// module also as an electric fork lift or with the wide-band amplifier.
inline bool ArdoSpeed_WideBand() {
  if (gPfArdo_JoyStickApps != 0) return gXds1WideBandSpeedSensorONEnabled != 0;
  return gPfArdo_ElectricForkLift != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 ||
         gXds1WideBandSpeedSensorONEnabled != 0;
}

// The throttle-tuning speed ranges of the Gen 2 standard block: a quarter
// on any of the three, joystick or not.
inline bool ArdoSpeed_WideBandAny() {
  return gPfArdo_ElectricForkLift != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 ||
         gXds1WideBandSpeedSensorONEnabled != 0;
}
