// Extension block 2 of a generation-2 speed-control module: the checks of
// the throttle-ramp times of speeds 1 to 6 and the image of the ramp rates,
// the chassis CAN bus record, the I/O logic structure and the aux-ignition
// bytes.
//
//   OFFSET  SIZE  MEANING (low byte first)
//   5       4     block header (as read)
//   9       4     option word: bits 0-5 ramps of speeds 1-6 on, bit 8 ramp to
//                 zero speed on
//   13      2     fault word (0)
//   15      24    ramp rates, per speed 1-6 slow then fast:
//                 FIX((819 / (T x 100)) x 256)
//   39      16    chassis CAN bus record, single-bus structure, or
//   39      18    the dual-bus structure (then 55-56 are its bytes 16-17)
//   55      2     rate of the ramp to zero speed (single-bus structure)
//   57      44    I/O logic structure (normalised; as read without the
//                 I/O logic feature)
//   109     2     aux-ignition record bytes 0 and 1 (normalised; as read
//                 without the I/O logic feature)
//   127     1     block number
//
// 18-byte chassis CAN bus record (dual-bus structure):
//   0  4  identifier (bit 31 extended)   4  2  bit timing: bits 0-13 rate,
//   6  1  flags: 0 own timing, 1 bus option, 2/3 option flags, 4 second
//         bus, 7 extended (5, 6 kept)      7  1  byte value (offset 36)
//   8  1  byte value (offset 40)           9  1  low 4 bits (offset 44)
//   10 2  CAN speed scale                  12 2  word (offset 24)
//   14 2  word (offset 52)                 16 2  word (offset 56)
// 16-byte record (single-bus structure):
//   0  2  CAN speed scale   2  2  word (offset 24)   4  1  0
//   5  1  byte (offset 36)  6  1  byte (offset 40)   7  1  low 4 bits (44)
//   8  4  identifier (bit 31 set when extended)
//   12 2  word (offset 52)  14 2  word (offset 56)
#include <cstdio>
#include <string>

#include "foundation/bytes.h"
#include "settings/scaling_state.h"
#include "settings/limit_table.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/speed_ext_blocks.h"
#include "settings/validate.h"

namespace {

struct RampRefs {
  int32_t* on;
  Real* slow;
  Real* fast;
};

RampRefs Ramp(int s) {
  ArdoSettings& n = gArdoNew;
  switch (s) {
    case 1: return {&n.Xds2ThrottleRampRampSpeed1On, &n.Xds2ThrottleRampRampTimeToSlowSpeed1, &n.Xds2ThrottleRampRampTimeToFastSpeed1};
    case 2: return {&n.Xds2ThrottleRampRampSpeed2On, &n.Xds2ThrottleRampRampTimeToSlowSpeed2, &n.Xds2ThrottleRampRampTimeToFastSpeed2};
    case 3: return {&n.Xds2ThrottleRampRampSpeed3On, &n.Xds2ThrottleRampRampTimeToSlowSpeed3, &n.Xds2ThrottleRampRampTimeToFastSpeed3};
    case 4: return {&n.Xds2ThrottleRampRampSpeed4On, &n.Xds2ThrottleRampRampTimeToSlowSpeed4, &n.Xds2ThrottleRampRampTimeToFastSpeed4};
    case 5: return {&n.Xds2ThrottleRampRampSpeed5On, &n.Xds2ThrottleRampRampTimeToSlowSpeed5, &n.Xds2ThrottleRampRampTimeToFastSpeed5};
    default: return {&n.Xds2ThrottleRampRampSpeed6On, &n.Xds2ThrottleRampRampTimeToSlowSpeed6, &n.Xds2ThrottleRampRampTimeToFastSpeed6};
  }
}

// The value as the box shows it: up to 15 significant digits, a blank in
// front of a value that is not negative.
std::string Shown(Real v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15Lg", v);
  return (v >= 0 ? " " : "") + std::string(buf);
}

bool RampOk(Real t) { return t >= TuningLimits[60] && t <= kThrottleRampTimeMaxS; }

uint16_t Rate(Real t) { return Count_Of16(scale::kRampRate, t); }

void PutLe16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutLe32(uint8_t* p, uint32_t v) {
  PutLe16(p, v);
  PutLe16(p + 2, v >> 16);
}
void SetBit(uint8_t& b, int bit, bool on) {
  b = static_cast<uint8_t>(on ? (b | (1u << bit)) : (b & ~(1u << bit)));
}

// The chassis CAN bus record from the land-speed block. Without CAN-based
// APPS both records go back as READ found them (a module not read sends
// zeros): the module's record is not this program's to clear.
void BuildChassisCanRecords() {
  if (gPfArdo_CANBasedApps == 0) return;
  CanBusRec& L = gArdo_Xds2CANAppsLandSpeedData;
  // The CAN speed scale is the land-speed block's own field, the one READ
  // and the settings file fill; a scale of 0 is sent as 30.
  if (L.SpeedScale == 0) L.SpeedScale = 30;
  if (gPfArdo_DualCANChassisCANBusDataStruct != 0) {
    uint8_t* r = gArdo_Xds2ChassisCanBusRec18.data();
    const bool ext = L.CanIdExtended != 0;
    PutLe32(r, ext ? (L.CanId | 0x80000000u) : (L.CanId & 0x7FFFFFFFu));
    SetBit(r[6], 7, ext);
    SetBit(r[6], 4, gPfArdo_DualChassisCANBusses != 0 && (L.SecondChassisBus & 1u) != 0);
    if (L.ChassisCanOn != 0 && (r[6] & 0x10) != 0) {
      SetBit(r[6], 0, true);
    } else {
      SetBit(r[6], 0, false);
      L.BitRate = gArdo_Xds2CANAppsData.BitRate;
      L.SamplePointPct = gArdo_Xds2CANAppsData.SamplePointPct;
      L.BigEndian = gArdo_Xds2CANAppsData.BigEndian;
    }
    const uint32_t code = L.SamplePointPct == 75 ? 0 : L.SamplePointPct == 81 ? 1 : 2;
    PutLe16(r + 4, (L.BitRate & 0x3FFFu) | (code * 0x4000u));
    SetBit(r[6], 1, L.BigEndian == 1);
    SetBit(r[6], 3, L.OffsetNegative != 0);
    SetBit(r[6], 2, L.SignedValues != 0);
    PutLe16(r + 10, L.SpeedScale);
    r[7] = static_cast<uint8_t>(L.A1StartByte);
    r[8] = static_cast<uint8_t>(L.A2StartByte);
    r[9] = static_cast<uint8_t>(L.A1ByteLength & 0x0Fu);
    PutLe16(r + 12, static_cast<uint32_t>(L.OffsetRaw));
    PutLe16(r + 14, static_cast<uint32_t>(L.AppsMax));
    PutLe16(r + 16, static_cast<uint32_t>(L.AppsMin));
  } else {
    uint8_t* r = gArdo_Xds2ChassisCanBusRec16.data();
    uint32_t id = L.CanId;
    if (L.CanIdExtended != 0) id |= 0x80000000u;
    PutLe32(r + 8, id);
    PutLe16(r, L.SpeedScale);
    PutLe16(r + 2, static_cast<uint32_t>(L.OffsetRaw));
    r[4] = 0;
    r[5] = static_cast<uint8_t>(L.A1StartByte);
    r[6] = static_cast<uint8_t>(L.A2StartByte);
    r[7] = static_cast<uint8_t>(L.A1ByteLength & 0x0Fu);
    PutLe16(r + 12, static_cast<uint32_t>(L.AppsMax));
    PutLe16(r + 14, static_cast<uint32_t>(L.AppsMin));
  }
}

// The I/O logic structure, normalised in place. Offsets count from the
// structure's first byte; offset 6 + i is Bytes[i].
void NormaliseIoLogic() {
  IoLogicRec& s = gArdo_Xds2IOLogicStructureString;
  auto at = [&s](int off) -> uint8_t& { return s.Bytes[static_cast<size_t>(off - 6)]; };
  uint16_t& w = s.LogicFlags;
  const auto bit = [&w](int b) { return (w >> b) & 1u; };
  if (bit(2) == 0) w = static_cast<uint16_t>(w & ~((1u << 3) | (1u << 15)));
  for (int off : {6, 8, 9, 10, 12, 13}) at(off) &= 0x0F;
  if (bit(0) == 0)
    for (int off : {6, 8, 9}) at(off) = 0;
  if (bit(1) == 0)
    for (int off : {10, 12, 13}) at(off) = 0;
  if (bit(2) == 0) at(18) = 0;
  if (bit(3) == 0) at(20) = 0;
  if (bit(4) == 0) at(22) = 0;
  if (bit(6) == 0) at(26) = 0;
  if (bit(14) == 0) at(24) = 0;
  if (bit(15) == 0) at(33) = 0;
}

// Clears the source mask of a record without a source and returns the
// choice as frame byte 110 carries it: with bit 7 set for the tach at
// engine off on modules with that function, and on a module without it
// bit 7 as the block just read holds it (held), since READ takes no switch
// from it there. The record keeps the bare choice, so that its dialog still
// reads an input choice next time.
uint8_t NormaliseAuxIgnition(uint8_t held) {
  auto& a = gArdo_Xds2AuxIGNSettings;
  if (a[1] > 8 || a[1] <= 1) a[0] = 0;
  uint8_t sent = a[1];
  if (gPfArdo_AuxTachSignalENGOff != 0)
    SetBit(sent, 7, gAuxTachEngOff != 0);
  else
    sent = static_cast<uint8_t>(sent | (held & 0x80));
  return sent;
}

}  // namespace

int32_t Chk_ArdoSpeedRamps_ExtDs2(LinkBuf& image, int32_t blockNo) {
  ArdoSettings& n = gArdoNew;
  Limits_Init(0);
  // Checks: one message at most per speed, every switched-on speed tested.
  bool ok = true;
  if (n.ThrottleRampLimitEnabled != 0) {
    for (int s = 1; s <= 6; ++s) {
      const RampRefs r = Ramp(s);
      if (*r.on == 0) continue;
      const std::string text = "Invalid Speed Ramp, Speed " + std::to_string(s) + ", ";
      if (!RampOk(*r.slow)) {
        ok = Chk_Reject(text + Shown(*r.slow)) != 0;
      } else if (!RampOk(*r.fast)) {
        ok = Chk_Reject(text + Shown(*r.fast)) != 0;
      }
    }
  }
  if (!ok) return 0;

  Image_Prefill(image);
  XdsBlockHeader& h = XdsBlockHeaders[1];
  Image_Le32(image, 5, h.Header);
  h.NewOptionWord = 0;
  h.NewFaultWord = 0;
  uint32_t w = 0;
  for (int s = 1; s <= 6; ++s)
    if (*Ramp(s).on != 0) w |= 1u << (s - 1);
  if (n.Xds2ThrottleRampRamp0SpeedOn != 0) w |= 1u << 8;
  h.NewOptionWord = w;
  Image_Le32(image, 9, w);
  Image_Le16(image, 13, h.NewFaultWord);
  for (int s = 1; s <= 6; ++s) {
    const RampRefs r = Ramp(s);
    Image_Le16(image, 15 + 4 * (s - 1), ThrottleRamp_Rate(scale::kRampRate, *r.slow));
    Image_Le16(image, 17 + 4 * (s - 1), ThrottleRamp_Rate(scale::kRampRate, *r.fast));
  }
  Image_Le16(image, 55, Rate(n.Xds2ThrottleRampRampTimeToSlow0Speed));
  BuildChassisCanRecords();
  if (gPfArdo_DualCANChassisCANBusDataStruct != 0)
    Mem_Copy(&image[39], gArdo_Xds2ChassisCanBusRec18.data(), 18);
  else
    Mem_Copy(&image[39], gArdo_Xds2ChassisCanBusRec16.data(), 16);
  // Without the I/O logic feature READ takes nothing from the I/O logic
  // structure and the aux-ignition bytes: they go back as the block just
  // read holds them (the image holds its block).
  if (gPfArdo_IOLogicEnabled != 0) {
    NormaliseIoLogic();
    Mem_Copy(&image[57], &gArdo_Xds2IOLogicStructureString, 44);
    const uint8_t choice = NormaliseAuxIgnition(image[110]);
    image[109] = gArdo_Xds2AuxIGNSettings[0];
    image[110] = choice;
  }
  image[127] = static_cast<uint8_t>(blockNo);
  return 1;
}
