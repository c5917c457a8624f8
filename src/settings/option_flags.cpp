// Fault-word packing and the I/O option record's start-up default.
#include "settings/option_flags.h"

#include "foundation/bytes.h"
#include "settings/settings_records.h"

namespace {

void SetIf(uint16_t& word, int bit, int32_t on) {
  if (on != 0) word = static_cast<uint16_t>(word | (1u << bit));
}

// Bits 1..10 of the first option value.
constexpr uint32_t kIoOptionDefaults = 0x7FE;

}  // namespace

uint16_t Pack_OptionFlags(uint16_t& word) {
  // 1. A second-stage impact flag means nothing without its impact fault.
  if (gTelemNew.ImpactZFaultON == 0) gTelemNew.ImpactZFaultFlag2 = 0;
  if (gTelemNew.ImpactXYFaultON == 0) gTelemNew.ImpactXYFaultFlag2 = 0;

  // 2. Telematics and CAN 1 switches.
  SetIf(word, 15, gTelemNew.ImpactZFaultFlag2);
  SetIf(word, 14, gTelemNew.ImpactXYFaultFlag2);
  SetIf(word, 13, gTelemNew.SoftImpactZFaultON);
  SetIf(word, 12, gTelemNew.SoftImpactXYFaultON);
  SetIf(word, 11, gTelemNew.ImpactZFaultON);
  SetIf(word, 10, gTelemNew.ImpactXYFaultON);
  SetIf(word, 9, gTelemNew.WDTFaultON);
  SetIf(word, 8, gTelemNew.FaultBit8);
  SetIf(word, 7, gArdoNew.Xds2CAN1QuillZoneFault);
  SetIf(word, 6, gArdoNew.Xds2CAN1BigQuillFault);

  // 3. CAN 1 fault: either of its two sources.
  gTelemNew.CAN1FaultON = gArdoNew.Xds2CAN1QuillZoneFault | gArdoNew.Xds2CAN1BigQuillFault;

  // 4. CAN accelerator faults.
  if (gPfArdo_CANBasedApps != 0) {
    SetIf(word, 5, gArdoNew.Xds2CANAppsCANAppsFault);
    SetIf(word, 4, gArdoNew.Xds2CANAppsCANAppsInitFault);
    gTelemNew.CAN2FaultON = gArdoNew.Xds2CANAppsCANAppsInitFault | gArdoNew.Xds2CANAppsCANAppsFault;
  }

  // 5. CAN 2 fault of the trucks that have a second bus.
  if (gPfArdo_T6Truck != 0 || gPfArdo_ChassisCANOnCAN2Periph != 0 || gPfArdo_PWMApps != 0) {
    SetIf(word, 5, gTelemNew.CAN2FaultON);
  }

  // 6. Accelerator faults.
  SetIf(word, 3, gTelemNew.AppsAccuracyFaultON);
  SetIf(word, 2, gTelemNew.Apps1And2FaultON);
  SetIf(word, 1, gTelemNew.Apps1FaultON);
  SetIf(word, 0, gTelemNew.Apps2FaultON);
  return word;
}

uint16_t Pack_OptionFlagsOwned() {
  uint16_t owned = 0xFFCFu;
  if (gPfArdo_CANBasedApps != 0) owned |= 0x0030u;
  if (gPfArdo_T6Truck != 0 || gPfArdo_ChassisCANOnCAN2Periph != 0 || gPfArdo_PWMApps != 0) owned |= 0x0020u;
  return owned;
}

void IoOptions_SetDefaults() {
  // The first value of the record is a 32-bit word, low byte first.
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | gIoOptions[i];
  bits |= kIoOptionDefaults;
  for (int i = 0; i < 4; ++i) gIoOptions[i] = static_cast<uint8_t>(bits >> (8 * i));
  Mem_Copy(gIoOptionsNew.data(), gIoOptions.data(), static_cast<int32_t>(gIoOptions.size()));
}
