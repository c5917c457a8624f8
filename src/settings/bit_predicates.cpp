// Bit-field, flag-index and chassis-CAN queries used when the CAN decode and
// I/O-logic screens label their inputs.
#include "settings/bit_predicates.h"

#include "settings/settings_records.h"

namespace {
constexpr int32_t kMaxFieldLength = 4;
}  // namespace

int32_t Mask_Bit_Field(int32_t mask, int32_t& length) {
  if (mask == 0) {
    length = 0;
    return -1;
  }
  int32_t first = 0;
  while (first < 8 && (mask & (1 << first)) == 0) ++first;
  if (first == 8) {
    // Only bits above 7 are set: the field starts at 0 and is empty.
    length = 0;
    return 0;
  }
  int32_t n = 0;
  while (first + n < 8 && n < kMaxFieldLength && (mask & (1 << (first + n))) != 0) ++n;
  length = n;
  return first;
}

int32_t Option8_Index(const CanDecodeBits& bits) {
  for (int32_t i = 0; i < 8; ++i) {
    if (bits[i] != 0) return i;
  }
  return -1;
}

int32_t Ecm_Has_Feature_A() {
  return ((gIoLogicFlags & (1 << 5)) != 0 && gArdoNew.Xds2ChassisCANChassisCANOn != 0) ? 1 : 0;
}

int32_t Ecm_Has_Feature_B() {
  return (gArdoNew.Xds2ChassisCANChassisCANOn != 0 || gPfArdo_CANBasedAppsCANBasedSpeedEnabled != 0) ? 1 : 0;
}
