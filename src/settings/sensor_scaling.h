// Accelerator positions as A/D counts on the speed-control module's fixed
// normalised scale (a track's idle voltage is count 102, its wide-open
// throttle voltage count 921), and the reconciling of the two channels of a
// joystick that replaces the pedal.
//
// Channel A is the accelerator input as the module reads it; channel B its
// second track, or in dual-joystick mode the module's throttle output.
//
// In dual-joystick mode the conversions latch their per-track results in
// gSensorDirA/B and gSensorValueA1..B2 (foundation_state.h), which the
// reconcilers read: convert both channels first, then reconcile.
#pragma once

#include <cstdint>

#include "foundation/real.h"

constexpr int32_t kSensorIdleCount = 102;
constexpr int32_t kSensorSpanCount = 819;
constexpr int32_t kSensorWotCount = kSensorIdleCount + kSensorSpanCount;

// Count of voltage v on the channel's calibration. Outside dual-joystick
// mode a count below 0 gives 0 and one above 65535 gives 65535; a flat
// calibration (WOT = idle) gives 0. In dual-joystick mode the result is
// the count of the track that lies on the throttle side of idle (and the
// direction 1 or -1 is latched), else 102 with direction 0.
uint16_t Sensor_ValueToCounts_A(Real v);
uint16_t Sensor_ValueToCounts_B(Real v);

// The count whose voltage (Sensor_CountsToValue_A/_B) is v: on the track
// that conversion reads (the single calibration, in dual-joystick mode track
// 1), whatever side of idle the other track lies on, rounded to the nearest
// count; no direction latched.
// For a count kept beside a voltage that it must give back, where a
// dual-joystick count of a voltage alone falls to 102 when both tracks lie
// on the same side of idle. Clamped as Sensor_ValueToCounts_A outside
// dual-joystick mode.
uint16_t Sensor_ValueToCountsOfValue_A(Real v);
uint16_t Sensor_ValueToCountsOfValue_B(Real v);

// The same for a reverse threshold, which is read back with direction -1
// (Sensor_SyncValues): in dual-joystick mode the count on track 2, else the
// single calibration's.
uint16_t Sensor_ReverseValueToCounts_A(Real v);
uint16_t Sensor_ReverseValueToCounts_B(Real v);

// Voltage of count c on the channel's calibration; in dual-joystick mode
// both tracks' values are latched and track 1's is returned.
Real Sensor_CountsToValue_A(uint16_t c);
Real Sensor_CountsToValue_B(uint16_t c);

// Reconciles the two channels' counts of a joystick: returns the direction
// (1, -1 or 0); in single-joystick mode the channel still on the idle side
// takes the other's count.
int32_t Sensor_SyncCounts(uint16_t& countA, uint16_t& countB);

// Reconciles the two channels' voltages of a joystick for direction dir
// (0 = decide from the voltages where the mode allows it).
void Sensor_SyncValues(Real& valueA, Real& valueB, int32_t dir);
