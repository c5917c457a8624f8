// Definitions of the settings helpers' state (see scaling_state.h).
#include "settings/scaling_state.h"

std::array<Real, kTuningLimitCount> TuningLimits{};
Real gInputFullScale = 0;
Real gEngineSpeedScale = 0;
Real gEngineSpeedScale2 = 0;

// Written only in dual-joystick mode; single-track conversions leave the last direction in place.
int32_t gSensorDirA = 0;
int32_t gSensorDirB = 0;
// In dual-joystick mode Sensor_SyncValues copies from these, so both channels' count-to-value
// conversions must run first.
Real gSensorValueA1 = 0;
Real gSensorValueA2 = 0;
Real gSensorValueB1 = 0;
Real gSensorValueB2 = 0;

void ScalingState_Reset() {
  TuningLimits.fill(0);
  gInputFullScale = 0;
  gEngineSpeedScale = 0;
  gEngineSpeedScale2 = 0;
  gSensorDirA = 0;
  gSensorDirB = 0;
  gSensorValueA1 = 0;
  gSensorValueA2 = 0;
  gSensorValueB1 = 0;
  gSensorValueB2 = 0;
}
