// The speed-control limit table (TuningLimits, gInputFullScale) and the
// transmission-lock speed scales (gEngineSpeedScale, gEngineSpeedScale2),
// computed from the module type. The results live in foundation_state.h.
#pragma once

#include <cstdint>

#include "foundation/real.h"

struct CountScale;

// Computes TuningLimits and gInputFullScale. useCurrent non-zero takes the
// Current tuning-algorithm flags (VelomanceFlags) of speeds 1..6, zero the
// New ones.
void Limits_Init(int32_t useCurrent);

// Sets gEngineSpeedScale and gEngineSpeedScale2: 7800 Hz with a wide-band
// speed sensor on the transmission-lock side, else 1800 Hz.
void Speed_Scale_Init();

// The longest throttle ramp time the checks take, in seconds; the shortest
// is TuningLimits[60].
constexpr Real kThrottleRampTimeMaxS = 65.0L;

// The rate word of a checked throttle ramp time t on the rate scale `rate`:
// the nearest word, kept on a word whose time lies within the check's
// limits when t does. The time of a word is a period of it, so a limit
// falls between two words (65 s is a word of 32.26 on a 5 V ramp rate, and
// 32 reads back as 65.52 s), and the word outside would come back from
// READ as a time the next PROGRAM refuses.
uint16_t ThrottleRamp_Rate(const CountScale& rate, Real t);
