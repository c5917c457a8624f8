// The shared input settings and steering-angle voltages, defined once, and
// the clears of their reset sets.
#include "settings/shared_inputs.h"

#define SHARED_INPUT_DEFINE(type, name) type name{};
SHARED_INPUT_FIELDS(SHARED_INPUT_DEFINE)
#undef SHARED_INPUT_DEFINE

#define SHARED_INPUT_CLEAR(type, name) name = type{};

void SharedInput_ResetSpeedSensorAppsTraction() {
  SHARED_SPEED_SENSOR_FIELDS(SHARED_INPUT_CLEAR)
  SHARED_APPS_FIELDS(SHARED_INPUT_CLEAR)
  SHARED_TRACTION_FIELDS(SHARED_INPUT_CLEAR)
}

void SharedInput_ResetApps() { SHARED_APPS_FIELDS(SHARED_INPUT_CLEAR) }

void SharedInput_ClearAllState() { SHARED_INPUT_FIELDS(SHARED_INPUT_CLEAR) }

#undef SHARED_INPUT_CLEAR
