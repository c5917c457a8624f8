// Chassis CAN records of the extended blocks: the CAN section of block 1,
// block 4 and the two CAN parameter records at the head of block 5.
//
// Block 1, bytes 77 onward (low byte first):
//   OFFSET  SIZE  MEANING
//   77      2     gear CAN record maximum speed [mph]
//   79      1     delay of driver 2 (x 100); 80 delay of driver 4 (x 100)
//   81      4     items of drivers 1-4
//   85      2     number of CAN identifiers that follow (list cases)
//   87      4n    CAN identifiers; in the single-identifier case 87-90 is
//                 the gear CAN identifier
//
// Block 4:
//   15      2     vehicle maximum speed [Hz] (0xFFFF = none, kept as 0)
//   17      2     vehicle maximum speed [mph]
//   19      18    steering angle CAN parameters
//   37      18    spare/extra CAN parameters
//   55      26    steering data
//   81      18    aux ignition CAN parameters
//   99      18    park/foot brake CAN parameters
//
// Block 5:
//   15      18    alternative foot brake CAN parameters
//   33      18    tach CAN parameters
#include <algorithm>

#include "foundation/bytes.h"
#include "link/speed_control_blocks.h"
#include "settings/ardo_settings.h"
#include "settings/count_scale.h"
#include "settings/feature_flags.h"

using namespace ardo_units;

namespace {

// The identifier list holds 11 entries, and a reply ends at frame byte 128:
// whole identifiers fit from byte 87 up to byte 126, ten of them.
constexpr int kCanIdListFirstByte = 87;
constexpr int kCanIdsInFrame = (kLinkBufSize - kCanIdListFirstByte) / 4;
constexpr int kCanIdListRoom = std::min<int>(static_cast<int>(std::tuple_size_v<CanIdList>), kCanIdsInFrame);

// An 18-byte CAN parameter record from the reply into Current, then New.
void CopyParams(const LinkBuf& rx, int k, CanParamRec& cur, CanParamRec& nw) {
  uint8_t bytes[18];
  Mem_Copy(bytes, &rx[static_cast<size_t>(k)], 18);
  cur.CanId = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
              (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  Mem_Copy(cur.Data.data(), bytes + 4, 14);
  nw = cur;
}

void SetNoMaxSpeed(uint32_t& flags, bool on) { flags = on ? (flags | 2u) : (flags & ~2u); }

}  // namespace

void Ardo_DecodeBlk1Can(const LinkBuf& rx) {
  ArdoSettings& c = gArdoCur;
  ArdoSettings& n = gArdoNew;
  // 1. Driver entries.
  gChassisCanDrvrWork[1].Delay = static_cast<int32_t>(Count_Value(scale::kHundreds, rx[79]));
  gChassisCanDrvrWork[3].Delay = static_cast<int32_t>(Count_Value(scale::kHundreds, rx[80]));
  for (int i = 0; i < 4; ++i) gChassisCanDrvrWork[static_cast<size_t>(i)].Item = rx[static_cast<size_t>(81 + i)];
  gArdo_Xds2ChassisCANDrvr2Delay = gChassisCanDrvrWork[1].Delay;
  gArdo_Xds2ChassisCANDrvr4Delay = gChassisCanDrvrWork[3].Delay;
  gArdo_Xds2ChassisCANDrvr1Item = gChassisCanDrvrWork[0].Item;
  gArdo_Xds2ChassisCANDrvr2Item = gChassisCanDrvrWork[1].Item;
  gArdo_Xds2ChassisCANDrvr3Item = gChassisCanDrvrWork[2].Item;
  gArdo_Xds2ChassisCANDrvr4Item = gChassisCanDrvrWork[3].Item;
  // 2. Maximum speed of the gear record.
  c.GearCanRec.MaxSpeedMph = Le16(rx, 77);
  n.GearCanRec.MaxSpeedMph = c.GearCanRec.MaxSpeedMph;
  const bool noMaxSpeed = rx[77] == 0 && rx[78] == 0;
  // 3. The case.
  const bool enhanced = gPfArdo_EnhancedLowForksCANReverse != 0;
  const bool canApps = gPfArdo_CANBasedApps != 0;
  const bool caseA = enhanced && (gChassisCanType >= 0x7900 || canApps);
  const bool caseB = enhanced && !caseA && (gChassisCanType == 0x6901 || gChassisCanType == 0x6A01);
  const bool caseC = !enhanced && !canApps && gPfArdo_PluggingCapable != 0 && gPfArdo_T6Truck == 0 &&
                     gPfArdo_Truck == 0;
  if (caseA || caseB) {
    // 4. Identifier list: a fresh list; the module's count is clamped to the
    // identifiers the list and the frame can hold.
    gCanIdList.fill(0);
    gCanIdListCount = static_cast<uint16_t>(std::min<int>(Le16(rx, 85), kCanIdListRoom));
    for (int i = 0; i < gCanIdListCount; ++i)
      gCanIdList[static_cast<size_t>(i)] = Le32(rx, kCanIdListFirstByte + 4 * i);
    const bool fromCanApps = caseA && canApps;
    c.GearCanRec.CanId = fromCanApps ? c.ArdoCanAppsRec.CanId : gCanIdList[0];
    c.CanSteerAngleParams.CanId = gCanIdList[1];
    c.CanSpareParams.CanId = gCanIdList[2];
    const bool aux = gPfArdo_MoreFlgsAuxIGNEN != 0;
    c.CanAuxIgnParams.CanId = aux ? gCanIdList[3] : 0;
    c.CanParkFootBrakeParams.CanId = aux ? gCanIdList[4] : 0;
    c.CanAltFootBrakeParams.CanId = aux ? gCanIdList[5] : 0;
    c.CanTachParams.CanId = aux ? gCanIdList[6] : 0;
    if (!fromCanApps) n.GearCanRec.CanId = c.GearCanRec.CanId;
    n.CanSteerAngleParams.CanId = c.CanSteerAngleParams.CanId;
    n.CanSpareParams.CanId = c.CanSpareParams.CanId;
    n.CanAuxIgnParams.CanId = c.CanAuxIgnParams.CanId;
    n.CanParkFootBrakeParams.CanId = c.CanParkFootBrakeParams.CanId;
    n.CanAltFootBrakeParams.CanId = c.CanAltFootBrakeParams.CanId;
    n.CanTachParams.CanId = c.CanTachParams.CanId;
    c.ArdoCanAppsRec.CanId = c.GearCanRec.CanId;
    n.ArdoCanAppsRec.CanId = c.GearCanRec.CanId;
    if (caseA && !canApps) {
      SetNoMaxSpeed(c.GearCanRec.Flags, noMaxSpeed);
      SetNoMaxSpeed(n.GearCanRec.Flags, noMaxSpeed);
    } else if (caseB) {
      SetNoMaxSpeed(c.GearCanRec.Flags, false);
      SetNoMaxSpeed(n.GearCanRec.Flags, false);
    }
  } else if (caseC) {
    // 5. Single identifier.
    const uint32_t id = Le32(rx, 87);
    c.GearCanRec.CanId = n.GearCanRec.CanId = id;
    c.ArdoCanAppsRec.CanId = n.ArdoCanAppsRec.CanId = id;
    SetNoMaxSpeed(c.GearCanRec.Flags, noMaxSpeed);
    SetNoMaxSpeed(n.GearCanRec.Flags, noMaxSpeed);
  }
}

void Rx_Decode_65_Blk4(LinkBuf& rx, int32_t& /*structNo*/) {
  ArdoSettings& c = gArdoCur;
  ArdoSettings& n = gArdoNew;
  Ardo_StoreBlockHead(rx, 4);
  const uint16_t hz = Le16(rx, 15);
  c.VehicleMaxSpeedHz = hz == 0xFFFF ? 0 : hz;
  c.VehicleMaxSpeedMph = Le16(rx, 17);
  gSpeedConvDiv = c.VehicleMaxSpeedHz;
  gSpeedConvMul = c.VehicleMaxSpeedMph;
  CopyParams(rx, 19, c.CanSteerAngleParams, n.CanSteerAngleParams);
  CopyParams(rx, 37, c.CanSpareParams, n.CanSpareParams);
  Mem_Copy(c.CanSteerData.data(), &rx[55], 26);
  n.CanSteerData = c.CanSteerData;
  CopyParams(rx, 81, c.CanAuxIgnParams, n.CanAuxIgnParams);
  CopyParams(rx, 99, c.CanParkFootBrakeParams, n.CanParkFootBrakeParams);
}

void Ardo_DecodeBlk5Can(const LinkBuf& rx) {
  CopyParams(rx, 15, gArdoCur.CanAltFootBrakeParams, gArdoNew.CanAltFootBrakeParams);
  CopyParams(rx, 33, gArdoCur.CanTachParams, gArdoNew.CanTachParams);
}
