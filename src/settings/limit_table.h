// The speed-control limit table (TuningLimits, gInputFullScale) and the
// transmission-lock speed scales (gEngineSpeedScale, gEngineSpeedScale2),
// computed from the module type. The results live in foundation_state.h.
#pragma once

#include <cstdint>

// Computes TuningLimits and gInputFullScale. useCurrent non-zero takes the
// Current tuning-algorithm flags (VelomanceFlags) of speeds 1..6, zero the
// New ones.
void Limits_Init(int32_t useCurrent);

// Sets gEngineSpeedScale and gEngineSpeedScale2: 7800 Hz with a wide-band
// speed sensor on the transmission-lock side, else 1800 Hz.
void Speed_Scale_Init();
