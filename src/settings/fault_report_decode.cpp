// Fault-report word decoding: the 16-bit word in which a module reports
// which fault conditions it signals, split into the fault-report switches of
// the Current settings.
//
//   BIT  SWITCH
//   15   gTelem_ImpactZFaultFlag2_Cur
//   14   gTelem_ImpactXYFaultFlag2_Cur
//   13   gTelem_SoftImpactZFaultON_Cur
//   12   gTelem_SoftImpactXYFaultON_Cur
//   11   gTelem_ImpactZFaultON_Cur
//   10   gTelem_ImpactXYFaultON_Cur
//   9    gTelem_WDTFaultON_Cur
//   8    gTelem_FaultBit8_Cur
//   7    gArdo_Xds2CAN1QuillZoneFault_Cur
//   6    gArdo_Xds2CAN1BigQuillFault_Cur
//   5    gArdo_Xds2CANAppsCANAppsFault_Cur      (only with CAN-based APPS)
//   4    gArdo_Xds2CANAppsCANAppsInitFault_Cur  (only with CAN-based APPS)
//   3    gTelem_AppsAccuracyFaultON_Cur
//   2    gTelem_Apps1And2FaultON_Cur
//   1    gTelem_Apps1FaultON_Cur
//   0    gTelem_Apps2FaultON_Cur
//
// Summaries: gTelem_CAN1FaultON_Cur = bit 7 or bit 6; gTelem_CAN2FaultON_Cur
// = bit 4 or bit 5 with CAN-based APPS, bit 5 alone on a T6 truck, a chassis
// CAN on the second peripheral bus or a PWM accelerator, else 0.
#include "settings/option_flags.h"
#include "settings/settings_records.h"

namespace {

int32_t Bit(uint16_t v, int n) { return (v >> n) & 1; }

}  // namespace

void Rx_Decode_Ranges(uint16_t& value) {
  const uint16_t w = value;
  TelematicsSettings& t = gTelemCur;
  t.ImpactZFaultFlag2 = Bit(w, 15);
  t.ImpactXYFaultFlag2 = Bit(w, 14);
  t.SoftImpactZFaultON = Bit(w, 13);
  t.SoftImpactXYFaultON = Bit(w, 12);
  t.ImpactZFaultON = Bit(w, 11);
  t.ImpactXYFaultON = Bit(w, 10);
  t.WDTFaultON = Bit(w, 9);
  t.FaultBit8 = Bit(w, 8);
  gArdoCur.Xds2CAN1QuillZoneFault = Bit(w, 7);
  gArdoCur.Xds2CAN1BigQuillFault = Bit(w, 6);
  t.CAN1FaultON = Bit(w, 7) | Bit(w, 6);
  t.CAN2FaultON = 0;
  if (gPfArdo_CANBasedApps != 0) {
    gArdoCur.Xds2CANAppsCANAppsFault = Bit(w, 5);
    gArdoCur.Xds2CANAppsCANAppsInitFault = Bit(w, 4);
    t.CAN2FaultON = Bit(w, 4) | Bit(w, 5);
  }
  if (gPfArdo_T6Truck != 0 || gPfArdo_ChassisCANOnCAN2Periph != 0 || gPfArdo_PWMApps != 0) t.CAN2FaultON = Bit(w, 5);
  t.AppsAccuracyFaultON = Bit(w, 3);
  t.Apps1And2FaultON = Bit(w, 2);
  t.Apps1FaultON = Bit(w, 1);
  t.Apps2FaultON = Bit(w, 0);
}
