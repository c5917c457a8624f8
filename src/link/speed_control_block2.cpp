// Extended block 2: throttle ramps per speed, the chassis CAN structure,
// the I/O logic structure and the aux-ignition selection (low byte first).
//
//   OFFSET  SIZE  MEANING
//   9       4     option bits: 0-5 ramp of speeds 1-6 on, 8 ramp of speed 0
//   15      24    ramp to a slower / faster speed, speeds 1-6 (slow first)
//   39      18    chassis CAN structure (dual-bus structure modules):
//                 39 identifier (bit 31 = 29-bit), 43 timing (bits 0-13
//                 bit rate, 14-15 sample-point code), 45 flags (0 on,
//                 1 big-endian, 4 second bus, 7 29-bit), 46 APPS1 start,
//                 47 APPS2 start, 48 byte length, 49 speed scale (0 = 30),
//                 51 offset, 53 APPS maximum, 55 APPS minimum
//   39      16    chassis CAN structure (other modules): 39 speed scale,
//                 41 offset, 44 APPS1 start, 45 APPS2 start, 46 byte
//                 length, 47 identifier, 51 APPS maximum, 53 APPS minimum
//   55      2     ramp of speed 0 toward a slower speed
//   57      44    I/O logic structure (I/O logic modules)
//   109     1     aux-ignition input mask
//   110     1     aux-ignition source (bits 0-3), aux tach at engine off (7)
#include <cstring>

#include "foundation/bytes.h"
#include "link/speed_control_blocks.h"
#include "settings/count_scale.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/io_logic.h"
#include "settings/sensor_scaling.h"

using namespace ardo_units;

namespace {

// 819 / (w x 100 / 256) [s]; a word of 0 gives 0 s.
Real RampSeconds(uint16_t w) { return Count_Value(scale::kRampRate, w); }

uint16_t At16(const uint8_t* s, int off) { return static_cast<uint16_t>(s[off] | (s[off + 1] << 8)); }
uint32_t At32(const uint8_t* s, int off) {
  return static_cast<uint32_t>(At16(s, off)) | (static_cast<uint32_t>(At16(s, off + 2)) << 16);
}

}  // namespace

void Rx_Decode_65_Blk2(LinkBuf& rx, int32_t& /*structNo*/) {
  ArdoSettings& c = gArdoCur;
  ArdoSettings& n = gArdoNew;
  // 1. Head and option bits.
  Ardo_StoreBlockHead(rx, 2);
  const uint32_t opt = XdsBlockHeaders[1].OptionBitsCur;
  c.Xds2ThrottleRampRampSpeed1On = Bit(opt, 0);
  c.Xds2ThrottleRampRampSpeed2On = Bit(opt, 1);
  c.Xds2ThrottleRampRampSpeed3On = Bit(opt, 2);
  c.Xds2ThrottleRampRampSpeed4On = Bit(opt, 3);
  c.Xds2ThrottleRampRampSpeed5On = Bit(opt, 4);
  c.Xds2ThrottleRampRampSpeed6On = Bit(opt, 5);
  c.Xds2ThrottleRampRamp0SpeedOn = Bit(opt, 8);
  // 2. Ramp times.
  Real* ramps[12] = {&c.Xds2ThrottleRampRampTimeToSlowSpeed1, &c.Xds2ThrottleRampRampTimeToFastSpeed1,
                     &c.Xds2ThrottleRampRampTimeToSlowSpeed2, &c.Xds2ThrottleRampRampTimeToFastSpeed2,
                     &c.Xds2ThrottleRampRampTimeToSlowSpeed3, &c.Xds2ThrottleRampRampTimeToFastSpeed3,
                     &c.Xds2ThrottleRampRampTimeToSlowSpeed4, &c.Xds2ThrottleRampRampTimeToFastSpeed4,
                     &c.Xds2ThrottleRampRampTimeToSlowSpeed5, &c.Xds2ThrottleRampRampTimeToFastSpeed5,
                     &c.Xds2ThrottleRampRampTimeToSlowSpeed6, &c.Xds2ThrottleRampRampTimeToFastSpeed6};
  for (int i = 0; i < 12; ++i) *ramps[i] = RampSeconds(Le16(rx, 15 + 2 * i));
  c.Xds2ThrottleRampRampTimeToSlow0Speed = RampSeconds(Le16(rx, 55));
  // 3. Chassis CAN structure, as received in both copies and in the record
  // PROGRAM sends back. Without CAN-based APPS, PROGRAM sends either record
  // as it holds it, so that the module keeps what it held (the 18-byte
  // record's last word is the slow ramp of speed 0 too).
  const bool dual = gPfArdo_DualCANChassisCANBusDataStruct != 0;
  if (dual) {
    Mem_Copy(c.ChassisCanStruct18.data(), &rx[39], 18);
    n.ChassisCanStruct18 = c.ChassisCanStruct18;
    gArdo_Xds2ChassisCanBusRec18 = c.ChassisCanStruct18;
  } else {
    Mem_Copy(c.ChassisCanStruct16.data(), &rx[39], 16);
    n.ChassisCanStruct16 = c.ChassisCanStruct16;
    gArdo_Xds2ChassisCanBusRec16 = c.ChassisCanStruct16;
  }
  // 4. The chassis CAN bus record.
  if (gPfArdo_CANBasedApps != 0) {
    CanBusRec r{};
    const CanBusRec& apps = c.ArdoCanAppsRec;
    int scaleOff, offsetOff, startOff, maxOff;
    uint8_t* s;
    if (dual) {
      s = c.ChassisCanStruct18.data();
      if (gPfArdo_DualChassisCANBusses == 0 || Bit(s[6], 4) == 0) s[6] &= 0xFE;
      r.SecondChassisBus = Bit(s[6], 4);
      const uint32_t id = At32(s, 0);
      r.CanIdExtended = (Bit(s[6], 7) != 0 || (id >> 31) != 0) ? 1 : 0;
      r.CanId = id & 0x7FFFFFFFu;
      if (Bit(s[6], 0) != 0) {
        const uint16_t timing = At16(s, 4);
        static constexpr uint16_t kSamplePoint[4] = {75, 81, 87, 87};
        r.ChassisCanOn = 1;
        r.BitRate = timing & 0x3FFF;
        r.BigEndian = Bit(s[6], 1);
        r.SamplePointPct = kSamplePoint[timing / 16384];
        n.Xds2ChassisCANChassisCANOn = 1;
      } else {
        r.ChassisCanOn = 0;
        r.BitRate = apps.BitRate;
        r.SamplePointPct = apps.SamplePointPct;
        r.BigEndian = apps.BigEndian;
        n.Xds2ChassisCANChassisCANOn = 0;
      }
      c.Xds2ChassisCANChassisCANOn = n.Xds2ChassisCANChassisCANOn;
      scaleOff = 10, offsetOff = 12, startOff = 7, maxOff = 14;
    } else {
      s = c.ChassisCanStruct16.data();
      const uint32_t id = At32(s, 8);
      r.CanIdExtended = id >> 31;
      r.CanId = id & 0x7FFFFFFFu;
      r.BitRate = apps.BitRate;
      r.SamplePointPct = apps.SamplePointPct;
      r.BigEndian = apps.BigEndian;
      scaleOff = 0, offsetOff = 2, startOff = 5, maxOff = 12;
    }
    if (At16(s, scaleOff) == 0) {
      s[scaleOff] = 30;
      s[scaleOff + 1] = 0;
    }
    r.ScaleRaw = apps.ScaleRaw;
    r.SpeedScale = At16(s, scaleOff);
    c.ArdoCanAppsRec.SpeedScale = r.SpeedScale;
    r.OffsetRaw = At16(s, offsetOff);
    r.OffsetNegative = 0;
    r.SignedValues = 0;
    r.A1StartByte = s[startOff];
    r.A2StartByte = s[startOff + 1];
    r.A1ByteLength = r.A2ByteLength = s[startOff + 2] & 0x0Fu;
    r.AppsMax = At16(s, maxOff);
    r.AppsMin = At16(s, maxOff + 2);
    c.ArdoChassisCanRec = r;
    n.ArdoChassisCanRec = r;
  }
  // 5-6. I/O logic and aux ignition. The aux-ignition names are fields of
  // its record (ardo_settings.h): bytes 109-110 fill its head, its dialog's
  // fields (bytes 18-29) stay as they are, and the tach flag leaves bit 7
  // of the choice for its own field.
  if (gPfArdo_IOLogicEnabled != 0) {
    Mem_Copy(&IoLogicBlock, &rx[57], 44);
    gIoLogicBlockNew = IoLogicBlock;
    gAuxIgnInputMask = rx[109];
    gAuxIgnSource = rx[110];
    gAuxTachEngOff = (gPfArdo_AuxTachSignalENGOff != 0 && Bit(gAuxIgnSource, 7) != 0) ? 1 : 0;
    gAuxIgnSource &= 0x0F;
    if (gAuxIgnSource > 1) {
      gAuxIgnOn = 1;
      if (gAuxIgnSource == 8) {
        gAuxIgnFromCan = 1;
        gAuxIgnFromInput = 0;
      } else {
        // Code 2 is the first input (mask 1), as the aux-ignition dialog
        // reads it, so it counts as an input like codes 3 to 7.
        gAuxIgnFromCan = 0;
        gAuxIgnFromInput = 1;
      }
    } else {
      gAuxIgnOn = gAuxIgnFromInput = gAuxIgnFromCan = 0;
      gAuxIgnSource = 1;
    }
    gAuxIgnSourceSaved = gAuxIgnSource;
  } else {
    IoLogicBlock = IoLogicRec{};
    gIoLogicBlockNew = IoLogicRec{};
    gArdo_Xds2AuxIGNSettings = {};
  }
  // 7. The I/O logic screens' memory of the binary selection.
  IoLogic_DecodeOnly();
}
