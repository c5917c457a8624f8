// State of the settings helpers: the speed-control limit table, the
// accelerator input's full scale, the transmission-lock speed scales, the
// latched results of the dual-joystick sensor conversions and the kept
// daylight-saving rule of the module clock.
//
// Every value here is a single instance that starts at 0 and holds the
// result of the last call that wrote it. ScalingState_Reset puts them all
// back to 0 (tests call it in their fixtures).
#pragma once

#include <array>
#include <cstdint>

#include "foundation/real.h"
#include "settings/telematics_settings.h"

// ---- Limit table (limit_table.cpp) ----

// Number of entries of TuningLimits.
constexpr int kTuningLimitCount = 63;

// TuningLimits: the speed-control validation limits, computed by
// Limits_Init for the module type at hand.
//
//   ENTRIES  MEANING
//   0-11     maximum APPS threshold voltage of speed limits 1 to 6:
//            entry 2(k-1) for APPS 1, 2(k-1)+1 for APPS 2 of speed limit k
//   12-59    eight limits per speed limit k = 1..6, from 12 + 8(k-1):
//            +0 On frequency max   +1 On frequency min
//            +2 Off frequency max  +3 Off frequency min
//            +4 On delay max       +5 On delay min
//            +6 Off delay max      +7 Off delay min
//   60       minimum throttle ramp time [s]
//   61       maximum throttle-ramp OFF speed frequency [Hz]
//   62       maximum frequency of speed range 1 of the throttle tuning [Hz]
//
// Frequencies in Hz, delays in ms, voltages in V. Bounds are inclusive.
extern std::array<Real, kTuningLimitCount> TuningLimits;

// First entry of the eight-limit group of speed limit k (1..6).
constexpr int TuningLimits_Group(int k) { return 12 + 8 * (k - 1); }

// Full-scale voltage of the accelerator input (11.56 V for a 10 V pedal,
// else 5.0 V); written by Limits_Init.
extern Real gInputFullScale;

// Maxima of the transmission-lock module's high and low speed-limit
// frequencies [Hz]; written by Speed_Scale_Init.
extern Real gEngineSpeedScale;
extern Real gEngineSpeedScale2;

// ---- Dual-joystick sensor conversions (sensor_scaling.cpp) ----

// Direction found by the last dual-joystick value-to-count conversion of
// channel A (B): 1, -1 or 0.
extern int32_t gSensorDirA;
extern int32_t gSensorDirB;

// Channel values on tracks 1 and 2 from the last dual-joystick
// count-to-value conversion [V].
extern Real gSensorValueA1;
extern Real gSensorValueA2;
extern Real gSensorValueB1;
extern Real gSensorValueB2;



// The module clock's custom daylight-saving rule, kept while a preset is
// shown (daylight_saving.cpp), and the flag that says the rule shown matches
// no preset, so that the next preset choice keeps it first.
extern EcmClockTexts gDstRuleBackup;
extern int32_t gDstRuleSavePending;

// Puts every value above but the daylight-saving rule back to 0, as at
// start-up.
void ScalingState_Reset();
