// Extended block 3: speed-change/plugging settings, the I/O option record
// and the customer ECM CAN type (low byte first).
//
//   OFFSET  SIZE  MEANING
//   15      10    speed change fast-to-slow idle / plugging settings; bit 0
//                 of bytes 15 and 16 are feature switches
//   59      20    I/O option record; bit 0 of its first word mirrors the
//                 customer ECM CAN switch
//   83      2     customer ECM CAN type code
#include "foundation/bytes.h"
#include "link/speed_control_blocks.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"

using namespace ardo_units;

void Rx_Decode_65_Blk3(LinkBuf& rx, int32_t& /*structNo*/) {
  Ardo_StoreBlockHead(rx, 3);
  Mem_Copy(gArdo_Xds2SpdChangeIdlePluggingSettings.data(), &rx[15], 10);
  if (gPfArdo_SpeedChangeIdlePlugging == 0) {
    gArdo_Xds2SpdChangeIdlePluggingSettings[0] &= 0xFE;
    gArdo_Xds2SpdChangeIdlePluggingSettings[1] &= 0xFE;
  }
  Mem_Copy(gIoOptions.data(), &rx[59], 20);
  if (gArdoCur.Xds2CustomerECMCANCustomerECMCANOn != 0)
    gIoOptions[0] |= 0x01;
  else
    gIoOptions[0] &= 0xFE;
  gIoOptionsNew = gIoOptions;
  gArdoCur.Xds2CustomerECMCANCustomerECMCANType = Le16(rx, 83);
  gArdo_Xds2CustomerECMCANCustomerECMCANType = gArdoCur.Xds2CustomerECMCANCustomerECMCANType;
}
