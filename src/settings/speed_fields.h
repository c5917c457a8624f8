// The fields of one speed limit (speeds 1 to 8) in one instance of the
// speed-control record, and the two side stores kept per speed, reached by
// the speed's number: COPY, the speed-set import and the extension-block
// images walk the speeds with these instead of naming each field.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/real.h"
#include "settings/ardo_settings.h"

struct ArdoSpeedFields {
  Real* apps1V;
  Real* apps2V;
  uint16_t* apps1Dig;
  uint16_t* apps2Dig;
  Real* onHz;
  Real* offHz;
  Real* onDelayMs;
  Real* offDelayMs;
  int32_t* antiSaturation;  // the speed's anti-saturation flag
  int32_t* algorithm;       // its speed-tuning algorithm flag
};

// Speed k (1 to 8; any other k is speed 8) of instance s.
ArdoSpeedFields ArdoSpeed_Fields(ArdoSettings& s, int k);

// The speed-tuning assistant's store of speed k: Hz, Kp, Ki, Kd.
std::array<Real*, 4> ArdoSpeed_VelomanceStore(int k);

// The plain speed-limit values kept for speed k while its tuning algorithm
// is on: On [Hz], Off [Hz], On delay, Off delay.
std::array<Real*, 4> ArdoSpeed_OldLimits(int k);
