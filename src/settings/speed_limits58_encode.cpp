// Extension block 1 of a generation-2 speed-control module: the checks of
// speed limits 5 and 6 and the image of speed limits 5 to 8, the zone speeds
// of inputs C to F, the chassis CAN drivers and the chassis CAN identifiers.
//
//   OFFSET  SIZE  MEANING (low byte first)
//   5       4     block header (as read)
//   9       4     option word: 0-3 speeds 5-8 on, 4-7 speed tuning, 8-11
//                 anti-saturation, 12-15 inputs C-F, 16 legacy A/B, 17
//                 independent A-D, 18 CAN land speed, 19 alternative CAN oil
//                 pressure, 20-23 inverted inputs A-D (with I/O logic)
//   13      2     fault word (0)
//   15      8     APPS1 thresholds of speeds 5-8 (counts or digital words)
//   23      8     APPS2 thresholds of speeds 5-8
//   31      8     On periods of speeds 5-8 (16 us)
//   39      8     Off periods (16 us), or the Kp gain with speed tuning on
//   47      8     On delays (0.512 ms), or Ki
//   55      8     Off delays (0.512 ms), or Kd
//   63      8     activation delays (10 ms)
//   71      4     zone speeds of inputs C-F
//   75      2     not written
//   77      2     first two bytes of the gear CAN record
//   79      1     driver 2 delay / 100; 80 driver 4 delay / 100
//   81      4     items of drivers 1-4
//   85      2     number of CAN identifiers
//   87      4n    CAN identifiers (at most 10, ending at byte 126)
//   127     1     block number
#include <algorithm>
#include <cstring>

#include "foundation/bytes.h"
#include "settings/can_tables.h"
#include "settings/scaling_state.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/speed_control_image.h"
#include "settings/speed_wide_band.h"
#include "settings/speed_ext_blocks.h"
#include "settings/speed_fields.h"
#include "settings/validate.h"

std::vector<uint32_t> gChassisCanIdList;

namespace {

// Speed s (5 to 8) of New: its fields, enable flag and activation delay.
struct SpeedRefs : ArdoSpeedFields {
  int32_t* enable;
  Real* activation;
};

SpeedRefs SpeedLimits58Speed(int s) {
  ArdoSettings& n = gArdoNew;
  int32_t* const enable[4] = {&n.Xds2EnableSpeed5, &n.Xds2EnableSpeed6, &n.Xds2EnableSpeed7, &n.Xds2EnableSpeed8};
  Real* const activation[4] = {&n.Xds2Speed5ActivationDelayMs, &n.Xds2Speed6ActivationDelayMs,
                               &n.Xds2Speed7ActivationDelayMs, &n.Xds2Speed8ActivationDelayMs};
  const int i = (s >= 5 && s <= 8) ? s - 5 : 3;
  return {ArdoSpeed_Fields(n, i + 5), enable[i], activation[i]};
}

bool SpeedLimits58In(Real v, Real lo, Real hi) { return v >= lo && v <= hi; }

// One chain of checks of speed s (5 or 6); limits of its group start at
// TuningLimits entry g, the APPS full scales at entries a1 and a2. Returns
// false after showing the first failing row's message.
bool ChainPasses(int s, int g, int a1, int a2, bool checkActivation) {
  const SpeedRefs r = SpeedLimits58Speed(s);
  const std::string sp = std::to_string(s);
  const auto L = [](int k) { return TuningLimits[static_cast<size_t>(k)]; };
  if (!SpeedLimits58In(Input_Map(*r.apps1V), 0.0L, L(a1))) return Chk_Reject("Invalid Speed Limit " + sp + " [V] APPS1"), false;
  if (!SpeedLimits58In(Input_Map_Inv(*r.apps2V), 0.0L, L(a2)))
    return Chk_Reject("Invalid Speed Limit " + sp + " [V] APPS2"), false;
  if (!SpeedLimits58In(*r.onHz, L(g + 1), L(g))) return Chk_Reject("Invalid Speed Limit " + sp + " (On) [Hz]"), false;
  if (*r.onHz < *r.offHz) {
    // With the tuning assistant on, the off "frequency" holds a gain: the
    // remaining rows do not apply.
    if (*r.algorithm != 0) return true;
    return Chk_Reject("Invalid Speed Limit " + sp + " (On) [Hz]"), false;
  }
  if (!SpeedLimits58In(*r.offHz, L(g + 3), L(g + 2))) return Chk_Reject("Invalid Speed Limit " + sp + " (Off) [Hz]"), false;
  if (!SpeedLimits58In(*r.onDelayMs, L(g + 5), L(g + 4))) return Chk_Reject("Invalid Speed Limit " + sp + " (On) Delay"), false;
  if (!SpeedLimits58In(*r.offDelayMs, L(g + 7), L(g + 6))) return Chk_Reject("Invalid Speed Limit " + sp + " (Off) Delay"), false;
  if (checkActivation && !SpeedLimits58In(*r.activation, 10.0L, 655350.0L))
    return Chk_Reject("Invalid Speed " + sp + " Activation Delay"), false;
  return true;
}

uint32_t Flag(int32_t v, int bit) { return v != 0 ? (1u << bit) : 0u; }

// The On or Off period of speed s in 16 us ticks, of hz already divided by
// d on a wide-band input. Speeds 5 and 6 are checked against their group's
// limits, and a frequency at a limit may lie between two periods: 1950 Hz
// is 32.05 ticks, and 32 reads back as 1953.125 Hz, above the limit, so
// the next PROGRAM of what READ gave is refused. Such a frequency goes out
// on the period inside the limits. Speeds 7 and 8 take the nearest period.
uint16_t SpeedPeriod(int s, bool off, Real hz, Real d) {
  if (s != 5 && s != 6) return Enc_Period16(hz);
  const int g = TuningLimits_Group(s);
  const Real lo = TuningLimits[static_cast<size_t>(g + (off ? 3 : 1))];
  const Real hi = TuningLimits[static_cast<size_t>(g + (off ? 2 : 0))];
  return Count_Of16Within(scale::kPeriod16us, hz, lo / d, hi / d);
}

}  // namespace

int32_t Chk_ArdoSpeedLimits56_ExtDs2(LinkBuf& image, int32_t blockNo) {
  ArdoSettings& n = gArdoNew;
  // Step 1: limits and activation delays of at least 10 ms.
  Limits_Init(0);
  for (int s = 5; s <= 8; ++s) {
    Real* a = SpeedLimits58Speed(s).activation;
    if (*a < 10.0L) *a = 10.0L;
  }
  // Step 2: two independent chains.
  bool ok = true;
  if (n.Xds2EnableSpeed5 != 0) ok = ChainPasses(5, 44, 8, 9, false) && ok;
  if (n.Xds2EnableSpeed6 != 0) ok = ChainPasses(6, 52, 10, 11, true) && ok;
  if (!ok || ArdoSpeed_PeriodsCarried(5, 8) == 0 || ArdoSpeed_DualJoystickForward(5, 8) == 0) return 0;

  // Step 3: the frame.
  Image_Prefill(image);
  XdsBlockHeader& h = XdsBlockHeaders[0];
  Image_Le32(image, 5, h.Header);
  gArdo_FaultWordBit15 = 1;
  h.NewOptionWord = 0;
  h.NewFaultWord = 0;
  uint32_t w = 0;
  for (int s = 5; s <= 8; ++s) {
    const SpeedRefs r = SpeedLimits58Speed(s);
    w |= Flag(*r.enable, s - 5) | Flag(*r.algorithm, s - 1) | Flag(*r.antiSaturation, s + 3);
  }
  w |= Flag(n.Xds2ECMIOPinsSpeedCInputOn, 12) | Flag(n.Xds2ECMIOPinsSpeedDInputOn, 13) |
       Flag(n.Xds2ECMIOPinsSpeedEInputOn, 14) | Flag(n.Xds2ECMIOPinsSpeedFInputOn, 15) |
       Flag(n.Xds2ECMIOPinsSpeedABInputsLegacyModeOn, 16) | Flag(n.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn, 17) |
       Flag(gArdo_Xds2ChassisCANUseCANLandSpeed, 18) | Flag(gArdo_Xds2ChassisCANUseAltCANOilPres, 19);
  if (gPfArdo_IOLogicEnabled != 0)
    w |= Flag(n.Xds2IOLogicInvInputA, 20) | Flag(n.Xds2IOLogicInvInputB, 21) | Flag(n.Xds2IOLogicInvInputC, 22) |
         Flag(n.Xds2IOLogicInvInputD, 23);
  h.NewOptionWord = w;
  Image_Le32(image, 9, h.NewOptionWord);
  Image_Le16(image, 13, h.NewFaultWord);

  // Pedal values, flipped onto the module's rising scale when a track runs
  // backwards (not with a joystick).
  Real v1[4], v2[4];
  for (int i = 0; i < 4; ++i) {
    v1[i] = *SpeedLimits58Speed(5 + i).apps1V;
    v2[i] = *SpeedLimits58Speed(5 + i).apps2V;
  }
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0) {
    if (Input_Is_Inverted() != 0)
      for (Real& v : v1) v = Input_Flip(v);
    if (Input_Is_Inverted2() != 0)
      for (Real& v : v2) v = Input_Flip2(v);
  }
  gInputFullScale = Input_Full_Scale();
  for (int i = 0; i < 4; ++i) {
    const SpeedRefs r = SpeedLimits58Speed(5 + i);
    if (gPfArdo_PctThrottleEnabled != 0) {
      Image_Le16(image, 15 + 2 * i, *r.apps1Dig);
      Image_Le16(image, 23 + 2 * i, *r.apps2Dig);
    } else {
      Image_Le16(image, 15 + 2 * i, Count_Of16(Count_Linear(1024, gInputFullScale), v1[i]));
      Image_Le16(image, 23 + 2 * i, Count_Of16(Count_Linear(1024, gInputFullScale), v2[i]));
    }
  }
  // Frequencies, delays, activation delays.
  const bool quarter = ArdoSpeed_WideBand();
  for (int i = 0; i < 4; ++i) {
    const SpeedRefs r = SpeedLimits58Speed(5 + i);
    const Real d = quarter ? 4.0L : 1.0L;
    Image_Le16(image, 31 + 2 * i, SpeedPeriod(5 + i, false, *r.onHz / d, d));
    Image_Le16(image, 39 + 2 * i, SpeedPeriod(5 + i, true, *r.offHz / d, d));
    Image_Le16(image, 47 + 2 * i, Enc_D512(*r.onDelayMs));
    Image_Le16(image, 55 + 2 * i, Enc_D512(*r.offDelayMs));
    Image_Le16(image, 63 + 2 * i, Enc_D10(*r.activation));
  }
  // Gains of the speed-tuning assistant in place of the off period and the
  // delays.
  for (int i = 0; i < 4; ++i) {
    const SpeedRefs r = SpeedLimits58Speed(5 + i);
    auto& g = gArdo_Xds2VelomanceGainWords[static_cast<size_t>(i)];
    g[0] = Count_Of16(scale::kWhole, *r.offHz);
    g[1] = Count_Of16(scale::kWhole, *r.onDelayMs);
    g[2] = Count_Of16(scale::kWhole, *r.offDelayMs);
    if (*r.algorithm != 0) {
      Image_Le16(image, 39 + 2 * i, g[0]);
      Image_Le16(image, 47 + 2 * i, g[1]);
      Image_Le16(image, 55 + 2 * i, g[2]);
    }
  }
  image[71] = static_cast<uint8_t>(n.Xds2ECMIOPinsZoneSpeedForInputC);
  image[72] = static_cast<uint8_t>(n.Xds2ECMIOPinsZoneSpeedForInputD);
  image[73] = static_cast<uint8_t>(n.Xds2ECMIOPinsZoneSpeedForInputE);
  image[74] = static_cast<uint8_t>(n.Xds2ECMIOPinsZoneSpeedForInputF);
  // Chassis CAN drivers.
  image[79] = Count_Of8(scale::kHundreds, static_cast<Real>(gArdo_Xds2ChassisCANDrvr2Delay));
  image[80] = Count_Of8(scale::kHundreds, static_cast<Real>(gArdo_Xds2ChassisCANDrvr4Delay));
  image[81] = static_cast<uint8_t>(gArdo_Xds2ChassisCANDrvr1Item);
  image[82] = static_cast<uint8_t>(gArdo_Xds2ChassisCANDrvr2Item);
  image[83] = static_cast<uint8_t>(gArdo_Xds2ChassisCANDrvr3Item);
  image[84] = static_cast<uint8_t>(gArdo_Xds2ChassisCANDrvr4Item);
  Mem_Copy(&image[77], &n.Xds2ForwRevGearCANNoMaxSpdMph, 2);

  // The chassis CAN identifiers.
  const bool enhanced = gPfArdo_EnhancedLowForksCANReverse != 0;
  const bool canApps = gPfArdo_CANBasedApps != 0;
  int32_t count = 0;
  const auto freshList = [] { gChassisCanIdList.assign(11, 0); };
  if (enhanced && (gChassisCanType >= 0x7900 || canApps)) {
    freshList();
    gChassisCanIdList[0] = n.Xds2ForwRevGearCANNoMaxSpdMph.CanId;
    gChassisCanIdList[1] = n.Xds2CANBasedSteeringAngleCANParameters.CanId;
    gChassisCanIdList[2] = n.Xds2CANBasedSpareExtraCANParameters.CanId;
    gChassisCanIdList[3] = n.Xds2CANBasedAuxIGNCANParameters.CanId;
    gChassisCanIdList[4] = n.Xds2CANBasedParkBrakeFootBrakeCANParameters.CanId;
    gChassisCanIdList[5] = n.Xds2CANBasedAltFootBrakeCANParameters.CanId;
    gChassisCanIdList[6] = n.Xds2CANBasedTachCANParameters.CanId;
    count = gPfArdo_MoreFlgsAuxIGNEN != 0 ? 7 : 3;
  } else if (enhanced && (gChassisCanType == 0x6901 || gChassisCanType == 0x6A01)) {
    freshList();
    count = CanIds_ByProtocol2(gChassisCanType, gChassisCanIdList);
  } else if (!enhanced && !canApps && gPfArdo_PluggingCapable != 0 && gPfArdo_T6Truck == 0 && gPfArdo_Truck == 0) {
    // The one gear identifier goes out directly; the list keeps what it held.
    gArdo_Xds2ChassisCanIdCount = 1;
    Image_Le16(image, 85, 1);
    Image_Le32(image, 87, n.Xds2ForwRevGearCANNoMaxSpdMph.CanId);
    image[127] = static_cast<uint8_t>(blockNo);
    return 1;
  } else {
    freshList();
    count = CanIds_ByProtocol(gChassisCanType, gChassisCanIdList);
  }
  // The frame holds ten identifiers (bytes 87 to 126).
  count = std::clamp<int32_t>(count, 0, std::min<int32_t>(10, static_cast<int32_t>(gChassisCanIdList.size())));
  gArdo_Xds2ChassisCanIdCount = count;
  Image_Le16(image, 85, static_cast<uint32_t>(count));
  for (int i = 0; i < count; ++i) Image_Le32(image, 87 + 4 * i, gChassisCanIdList[static_cast<size_t>(i)]);
  image[127] = static_cast<uint8_t>(blockNo);
  return 1;
}
