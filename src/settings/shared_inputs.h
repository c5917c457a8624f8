// The input settings shared by the transmission-lock, speed-control and
// shut-down groups (SharedInputSettings) and the steering-angle sensor
// voltages (SteerAngles). They exist once and serve the Current and the New
// view alike; no copy writes them, the resets of groups 1, 2 and 3 clear the
// sets they own.
#pragma once

#include <cstdint>

#include "foundation/real.h"

// clang-format off
// The speed-sensor set (cleared by the resets of groups 1 and 2).
#define SHARED_SPEED_SENSOR_FIELDS(X) \
  X(int32_t, gXds1WideBandSpeedSensorONEnabled) \
  X(int32_t, gXds1MultiPulseSpeedSensorFilterONEnabled) \
  X(uint8_t, gVehicleSpeedSensorSignalHex)

// The accelerator set (cleared by the resets of groups 1, 2 and 3): WOT and
// idle voltages of tracks 1 and 2 [V], the module output's calibration [V],
// the output mapping switch, the turn-off delay [s] and the truck ID.
#define SHARED_APPS_FIELDS(X) \
  X(Real, gWOTApps1V) \
  X(Real, gWOTApps2V) \
  X(Real, gIdleApps1V) \
  X(Real, gIdleApps2V) \
  X(Real, gOutputWOTApps1V) \
  X(Real, gOutputWOTApps2V) \
  X(Real, gOutputIdleApps1V) \
  X(Real, gOutputIdleApps2V) \
  X(int32_t, gXds1APPSOutputMappingTurnedONEnabled) \
  X(Real, gTurnOFFDelayS) \
  X(uint16_t, gLiftTruckID)

// The traction set (cleared by the resets of groups 1 and 2).
#define SHARED_TRACTION_FIELDS(X) \
  X(int32_t, gTractionEnabled) \
  X(Real, gWOTSpeedPerHz) \
  X(uint16_t, gMaxSpeedDifferentialBeforeTraction) \
  X(uint16_t, gMaxSpeedDifferentialDuringTraction) \
  X(uint16_t, gMaxSpeedDifferential2BeforeTraction) \
  X(uint16_t, gMaxSpeedDifferential2OnSet) \
  X(uint16_t, gIdleMultiplier) \
  X(uint16_t, gNoiseMargin) \
  X(Real, gKp) \
  X(Real, gNoiseMarginHz) \
  X(Real, gThrottleIncrements) \
  X(int32_t, gTractionForSpeed1) \
  X(int32_t, gTractionForSpeed2) \
  X(int32_t, gTractionForSpeed3) \
  X(int32_t, gTractionForSpeed4)

// Raw traction values and the electric fork-lift traction settings, which
// no reset writes.
#define SHARED_TRACTION_RAW_FIELDS(X) \
  X(Real, gNoiseMarginCount) \
  X(uint16_t, gThrottleIncrementsRaw) \
  X(int32_t, gEflTractionEnabled) \
  X(uint16_t, gEflMaxSpeedDifferentialBeforeTraction) \
  X(uint16_t, gEflMaxSpeedDifferentialDuringTraction) \
  X(uint16_t, gEflThrottleIncrementsRaw) \
  X(uint16_t, gEflSteerTransitionParameter) \
  X(Real, gEflNoiseMarginCount) \
  X(Real, gEflNoiseMarginHz) \
  X(Real, gEflKp) \
  X(Real, gEflThrottleIncrements)

// SteerAngles: steering-angle sensor voltage at maximum left, straight and
// maximum right [V]; no reset writes them.
#define STEER_ANGLE_FIELDS(X) \
  X(Real, gSteerMaxLeftV) \
  X(Real, gSteerStraightV) \
  X(Real, gSteerMaxRightV)

#define SHARED_INPUT_FIELDS(X) \
  SHARED_SPEED_SENSOR_FIELDS(X) SHARED_APPS_FIELDS(X) SHARED_TRACTION_FIELDS(X) \
  SHARED_TRACTION_RAW_FIELDS(X) STEER_ANGLE_FIELDS(X)
// clang-format on

#define SHARED_INPUT_EXTERN(type, name) extern type name;
SHARED_INPUT_FIELDS(SHARED_INPUT_EXTERN)
#undef SHARED_INPUT_EXTERN

// Calls v(name, global) for every shared input field, in list order.
template <class V>
void SharedInput_VisitFields(V&& v) {
#define SHARED_INPUT_VISIT(type, name) v(#name, name);
  SHARED_INPUT_FIELDS(SHARED_INPUT_VISIT)
#undef SHARED_INPUT_VISIT
}

// The three sets that the resets clear, by group: the speed-sensor, APPS
// and traction sets (groups 1 and 2), or the APPS set alone (group 3).
void SharedInput_ResetSpeedSensorAppsTraction();
void SharedInput_ResetApps();

// Puts every shared input field back to 0, for test fixtures.
void SharedInput_ClearAllState();
