// Bit-rate codes of the CAN screens: the 1-based position of a rate in the
// drop-down list, for the two lists the modules support.
#include "settings/can_tables.h"

namespace {

// Table A: modules without the 1xx kbit/s rates.
constexpr uint16_t kRatesA[] = {50, 100, 125, 150, 250, 300, 375, 500, 625, 667, 750, 800, 1000};
// Table B: modules with the 1xx kbit/s rates (133, 136, 187 added).
constexpr uint16_t kRatesB[] = {50,  100, 125, 133, 136, 150, 187, 250,
                                300, 375, 500, 625, 667, 750, 800, 1000};

// The first rate of either list, written back for a rate the list lacks.
constexpr uint16_t kFallbackKbps = 50;

template <size_t N>
int32_t KbpsToCode(const uint16_t (&table)[N], uint16_t& kbps) {
  for (size_t i = 0; i < N; ++i) {
    if (table[i] == kbps) return static_cast<int32_t>(i + 1);
  }
  kbps = kFallbackKbps;
  return 1;
}

template <size_t N>
uint16_t CodeToKbps(const uint16_t (&table)[N], int32_t code) {
  if (code < 1 || code > static_cast<int32_t>(N)) return 0;
  return table[code - 1];
}

}  // namespace

int32_t CanBaud_KbpsToCode_A(uint16_t& kbps) { return KbpsToCode(kRatesA, kbps); }
int32_t CanBaud_KbpsToCode_B(uint16_t& kbps) { return KbpsToCode(kRatesB, kbps); }
uint16_t CanBaud_CodeToKbps_A(int32_t& code) { return CodeToKbps(kRatesA, code); }
uint16_t CanBaud_CodeToKbps_B(int32_t& code) { return CodeToKbps(kRatesB, code); }
