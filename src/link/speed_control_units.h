// Shared arithmetic of the speed-control decoders: reply word readers, the
// unit conversions and the rule that multiplies a Gen 2 frequency by 4 on a
// wide-band speed sensor. Internal to the decoders of src/link.
//
// A period word of 0 (a speed limit the module leaves unset) gives 0 Hz
// instead of an infinite frequency, and a ramp word of 0 gives 0 s, so that
// no infinite value reaches the pages, the validators or the settings file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/scaling_state.h"
#include "foundation/real.h"
#include "link/link_state.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "settings/speed_wide_band.h"

namespace ardo_units {

// Big-endian (structure generations 0 and 1, first generation) and
// little-endian (structure generation 2, extended blocks) reply numbers.
inline uint16_t Be16(const LinkBuf& rx, int k) {
  return static_cast<uint16_t>((rx[static_cast<std::size_t>(k)] << 8) | rx[static_cast<std::size_t>(k + 1)]);
}
inline uint16_t Le16(const LinkBuf& rx, int k) {
  return static_cast<uint16_t>(rx[static_cast<std::size_t>(k)] | (rx[static_cast<std::size_t>(k + 1)] << 8));
}
inline uint32_t Le32(const LinkBuf& rx, int k) {
  return static_cast<uint32_t>(Le16(rx, k)) | (static_cast<uint32_t>(Le16(rx, k + 2)) << 16);
}
inline int32_t Bit(uint32_t v, int n) { return static_cast<int32_t>((v >> n) & 1u); }

// 1 / (0.000002 x w) [Hz], first-generation 2 us ticks.
inline Real FreqGen1(uint16_t w) { return w == 0 ? 0.0L : 1.0L / (0.000002L * static_cast<Real>(w)); }
// 1 / (0.000002 x w x 8) [Hz], Gen 2 16 us ticks (62500 / w).
inline Real FreqGen2(uint16_t w) { return w == 0 ? 0.0L : 1.0L / (0.000002L * static_cast<Real>(w) * 8.0L); }
inline Real DelayMs(uint16_t w) { return 0.512L * static_cast<Real>(w); }
inline Real ActivationMs(uint16_t w) { return 10.0L * static_cast<Real>(w); }
inline Real TurnOffS(uint16_t w) { return 0.01L * static_cast<Real>(w); }
inline Real CalVolts(uint16_t w) { return static_cast<Real>(w) / 1024.0L * 5.0L; }

}  // namespace ardo_units

// For each of speeds 1 to 4 whose tuning algorithm is on (Current flags),
// the Off frequency, On delay and Off delay take their raw words.
void Ardo_SubstituteTunedSpeeds1To4();
// Mirrors the APPS1 thresholds of speeds 1 to 4 when track 1 runs
// backwards, and the APPS2 thresholds when track 2 does.
void Ardo_FlipThresholds1To4();
