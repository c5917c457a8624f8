// Chk_ArdoSpeedLimits_ExtDs2: the speed-control validator and main-block
// image of structure generation 2. Little-endian behind the 32-bit feature
// word; speed periods in 16 us ticks.
//
//   OFFSET   SIZE  MEANING
//   5        4     gArdo_FeatureWord
//   9        4     option word
//   13       2     fault word
//   15       8     first pedal input of speeds 1 to 4
//   23       8     second pedal input of speeds 1 to 4
//   31       8     On frequency of speeds 1 to 4: 16 us periods
//   39       8     Off frequency of speeds 1 to 4 (plain word with the algorithm)
//   47       8     On delay of speeds 1 to 4: 0.512 ms ticks (or plain word)
//   55       8     Off delay of speeds 1 to 4 (or plain word)
//   63       6     activation delays of speeds 2, 3, 4: 10 ms ticks
//   69       12    zone speeds, zone priorities, zone counts, zone stop
//   81       2     zone-stop idle APPS1 (digital)
//   83       2     zone-stop 0 speed: 16 us period
//   85       4     CAN working block offset 56; gear record bytes 2-3
//   91       4     moving-speed On, Off thresholds (with that feature)
//   95       2     zone-stop reset delay: 10 ms ticks
//   97       3     zone-stop transition-from and reset-to zones; zone-stop
//                  source bits (bits 4-7 as the module holds them)
//   101      26    CAN signal values (CAN modules only)
//   127      1     0
//
// CAN working block (gArdo_Xds2CanSpecWork): the 152-byte CAN signal block of
// the pedal (CAN pedal modules) or of the land speed, copied whole; the
// encoder fills in defaults there and builds the CAN bytes from it. Its
// module offsets name these fields:
//
//   OFFSET  FIELD             OFFSET  FIELD
//   0       CanId             44      A1ByteLength
//   4       CanIdExtended     48      A2ByteLength
//   8       BitRate (16)      52      AppsMax
//   10      SamplePointPct    56      AppsMin
//   12      BigEndian         60      DualControls
//   16      ScaleRaw          64      UseIdleSwitch
//   20      SpeedScale        68      IdleSwitchByte
//   24      OffsetRaw         72..84  Apps1/2 Forward/Reverse bits
//   28      OffsetNegative    128     NeutralBit
//   32      SignedValues      132     UseNeutralBit
//   36, 40  A1/A2StartByte    136     OverlapAppsData
#include <cstdlib>

#include "settings/scaling_state.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/settings_records.h"
#include "settings/speed_control_image.h"
#include "settings/speed_wide_band.h"

namespace {

void EncodeCan(LinkBuf& image) {
  ArdoSettings& n = gArdoNew;
  const bool canApps = gPfArdo_CANBasedApps != 0;
  const bool chassisLike = gPfArdo_ChassisCANOnCAN2Periph || gPfArdo_T6Truck || gPfArdo_PWMApps;

  // 1.
  if (canApps && !gPfArdo_CANSpeed800KbpsSupported) {
    gArdoCur.Can2BaudCode = 0xFFFF;
    gArdoNew.Can2BaudCode = 0xFFFF;
  }

  // 2. The working copy.
  CanBusRec& w = gArdo_Xds2CanSpecWork;
  w = canApps ? gArdo_Xds2CANAppsData : gArdo_Xds2CANAppsLandSpeedData;

  // 3. Reverse and plugging values from the gear record.
  const GearCanRec& gear = n.Xds2ForwRevGearCANNoMaxSpdMph;
  if ((!canApps && gPfArdo_PluggingCapable && !gPfArdo_T6Truck && !gPfArdo_Truck) ||
      (gPfArdo_EnhancedLowForksCANReverse && canApps)) {
    w.IdleSwitchByte = gear.IdleSwitchByte;
    w.Apps1ForwardBit = gear.Apps1ForwardBit;
    w.Apps1ReverseBit = gear.Apps1ReverseBit;
    w.Apps2ForwardBit = gear.Apps2ForwardBit;
    w.Apps2ReverseBit = gear.Apps2ReverseBit;
    w.NeutralBit = gear.NeutralBit;
    w.UseNeutralBit = (gear.Flags >> 2) & 1;
    w.OverlapAppsData = (gear.Flags >> 3) & 1;
  }

  // 4.
  w.OffsetNegative = w.OffsetRaw < 0 ? 1 : 0;

  // 5.
  Image_Le16(image, 101, chassisLike ? Low16(gChassisCanType) : n.Can2BaudCode);

  // 6. Bytes 2 and 3 of the gear record in its memory order.
  Image_Le16(image, 85, Low16(w.AppsMin));
  Image_Le16(image, 87, gear.SpecWord);
  Image_Le16(image, 103, Low16(w.AppsMax));

  // 7.
  uint16_t wordA;
  if (gPfArdo_EnhancedLowForksCANReverse) {
    uint16_t e = gArdo_Xds2CanBitsEnh & 0xE000;
    e |= w.IdleSwitchByte & 0xF;
    e |= (w.NeutralBit & 0xF) << 4;
    e |= (w.UseIdleSwitch & 1) << 8;
    e |= (w.UseNeutralBit & 1) << 9;
    e |= (w.OverlapAppsData & 1) << 10;
    e |= 1u << 11;
    e |= (w.DualControls & 1) << 12;
    gArdo_Xds2CanBitsEnh = e;
    wordA = e;
  } else {
    wordA = static_cast<uint16_t>((w.IdleSwitchByte & 0xFF) | ((w.UseIdleSwitch & 0xF) << 8) |
                                  ((w.DualControls & 0xF) << 12));
  }
  gArdo_Xds2CanBitsWordA = wordA;
  gArdo_Xds2CanBitsWordB = static_cast<uint16_t>(
      (w.Apps1ForwardBit & 0xF) | ((w.Apps1ReverseBit & 0xF) << 4) |
      ((w.Apps2ForwardBit & 0xF) << 8) | ((w.Apps2ReverseBit & 0xF) << 12));
  Image_Le16(image, 105, gArdo_Xds2CanBitsWordA);
  Image_Le16(image, 107, gArdo_Xds2CanBitsWordB);

  // 8.
  if (chassisLike) {
    if (w.SpeedScale == 0) w.SpeedScale = 30;
    Image_Le16(image, 109, Low16(w.SpeedScale));
  } else {
    if (w.ScaleRaw == 0) w.ScaleRaw = 256;
    Image_Le16(image, 109, Low16(w.ScaleRaw));
  }

  // 9.
  Image_Le16(image, 111, Low16(std::llabs(static_cast<long long>(w.OffsetRaw))));
  image[113] = static_cast<uint8_t>(Low8(w.OffsetNegative) | (w.SignedValues != 0 ? 0xF0 : 0));
  image[114] = Low8(w.A1StartByte);
  image[115] = Low8(w.A2StartByte);
  image[116] = Low8(16 * static_cast<int64_t>(w.A2ByteLength) + w.A1ByteLength);

  // 10.
  if (w.CanIdExtended != 0)
    w.CanId |= 0x80000000u;
  else
    w.CanId &= 0x7FFFFFFFu;
  Image_Le32(image, 117, w.CanId);

  // 11.
  Image_Le16(image, 121, w.BitRate);
  image[123] = Low8(w.SamplePointPct);
  image[124] = Low8(w.BigEndian);

  // 12. Byte 126 carries no value in this image.
  image[125] = Low8(gArdo_Xds2CanFlagA);
  image[126] = 0;
}

void EncodeXds2(LinkBuf& image) {
  const ArdoSettings& n = gArdoNew;

  // 1.
  Image_Le32(image, 5, static_cast<uint32_t>(gArdo_FeatureWord));
  // 2.
  gArdo_FaultWordBit15 = 1;

  // 3.
  uint32_t o = 0;
  auto bit = [&o](int b, bool on) {
    if (on) o |= 1u << b;
  };
  bit(0, n.EnableSpeed2Limit);
  bit(1, n.EnableSpeed3Limit);
  bit(2, n.EnableSpeed4Limit);
  bit(3, n.EnableInchingSpeedLimit);
  bit(4, n.Velomance1AlgorithmTurnedON);
  bit(5, n.Velomance2AlgorithmTurnedON);
  bit(6, n.Velomance3AlgorithmTurnedON);
  bit(7, n.Velomance4AlgorithmTurnedON);
  bit(8, n.EnableArdo1Ext1AntiSaturationForSpeed1);
  bit(9, n.EnableArdo1Ext1AntiSaturationForSpeed2);
  bit(10, n.EnableArdo1Ext1AntiSaturationForSpeed3);
  bit(11, n.EnableArdo1Ext1AntiSaturationForSpeed4);
  bit(12, gPfArdo_Speed12TransitionsCapable && n.Speed1To2TransitionsTurnedON);
  bit(13, gPfArdo_StartUpSpeedLimitONOFFCapable && gArdo_StartUpSpeedLimitTurnedOFF);
  bit(14, n.Xds2ECMIOPinsSeatSwitchInputOn);
  bit(15, n.Xds2ECMIOPinsSeatBeltInputOn);
  bit(16, n.Xds2ECMIOPinsParkBrakeInputOn);
  bit(17, n.Xds2ECMIOPinsSpeedAInputOn);
  bit(18, n.Xds2ECMIOPinsSpeedBInputOn);
  bit(19, n.Xds2ECMIOPinsOperatorInSeatIsGND);
  bit(20, n.Xds2ECMIOPinsSeatBeltOnIsGND);
  bit(21, n.Xds2ECMIOPinsParkBrakeAppliedIsGND);
  bit(22, n.Xds2ECMIOPinsSpeedABInputsLegacyModeOn);
  bit(23, n.Xds2ECMIOPinsSpeedBInputIsNowParkBrakeIn);
  bit(24, n.Xds2ZoneStopZoneStopTurnedOn);
  bit(25, n.Xds1MovingSpeedTurnedON);
  if (gPfArdo_T6Truck) {
    bit(27, n.Xds2CANBasedReverseSpeedSpeedLimit3On);
    bit(28, n.Xds2CANBasedReverseSpeedSpeedLimit4On);
  }
  if (gPfArdo_EnhancedLowForksCANReverse) bit(29, n.Xds2MaxSpeedIsDafaultSpeedOn);
  gArdo_OptionWord = static_cast<int32_t>(o);
  gArdo_FaultWord = Low16(16 * static_cast<int64_t>(n.Xds2CAN1QuillZoneSlaveNoWFault));
  Image_Le32(image, 9, o);
  Image_Le16(image, 13, gArdo_FaultWord);

  // 4.
  gArdo_AppsGain = 1.0L;
  gInputFullScale = Input_Full_Scale();
  const Real g = gArdo_AppsGain;
  const Real fs = gInputFullScale;
  const bool joystick = gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0;
  auto a1 = [joystick](Real v) {
    return !joystick && Input_Is_Inverted() == 1 ? Input_Flip(v) : v;
  };
  auto a2 = [joystick](Real v) {
    return !joystick && Input_Is_Inverted2() == 1 ? Input_Flip2(v) : v;
  };

  struct SpeedRow {
    Real apps1, apps2, onHz, offHz, onDelay, offDelay;
    uint16_t dig1, dig2;
    int32_t algorithm;
    uint16_t& wOffHz;
    uint16_t& wOnDelay;
    uint16_t& wOffDelay;
  };
  const SpeedRow speeds[4] = {
      {n.SpeedLimit1Apps1V, n.SpeedLimit1Apps2V, n.SpeedLimit1OnHz, n.SpeedLimit1OffHz,
       n.SpeedLimit1OnDelayMs, n.SpeedLimit1OffDelayMs, n.SpeedLimit1Apps1Dig,
       n.SpeedLimit1Apps2Dig, n.Velomance1AlgorithmTurnedON, gArdo_Speed1OffHzWord,
       gArdo_Speed1OnDelayWord, gArdo_Speed1OffDelayWord},
      {n.SpeedLimit2Apps1V, n.SpeedLimit2Apps2V, n.SpeedLimit2OnHz, n.SpeedLimit2OffHz,
       n.SpeedLimit2OnDelayMs, n.SpeedLimit2OffDelayMs, n.SpeedLimit2Apps1Dig,
       n.SpeedLimit2Apps2Dig, n.Velomance2AlgorithmTurnedON, gArdo_Speed2OffHzWord,
       gArdo_Speed2OnDelayWord, gArdo_Speed2OffDelayWord},
      {n.SpeedLimit3Apps1V, n.SpeedLimit3Apps2V, n.SpeedLimit3OnHz, n.SpeedLimit3OffHz,
       n.SpeedLimit3OnDelayMs, n.SpeedLimit3OffDelayMs, n.SpeedLimit3Apps1Dig,
       n.SpeedLimit3Apps2Dig, n.Velomance3AlgorithmTurnedON, gArdo_Speed3OffHzWord,
       gArdo_Speed3OnDelayWord, gArdo_Speed3OffDelayWord},
      {n.SpeedLimit4Apps1V, n.SpeedLimit4Apps2V, n.SpeedLimit4OnHz, n.SpeedLimit4OffHz,
       n.SpeedLimit4OnDelayMs, n.SpeedLimit4OffDelayMs, n.SpeedLimit4Apps1Dig,
       n.SpeedLimit4Apps2Dig, n.Velomance4AlgorithmTurnedON, gArdo_Speed4OffHzWord,
       gArdo_Speed4OnDelayWord, gArdo_Speed4OffDelayWord},
  };

  // 6. Frequencies divided by 4 on copies, as in structure generation 1.
  const bool wide = ArdoSpeed_WideBand();
  auto hz = [wide](Real f) { return wide ? f / 4 : f; };
  const bool quarter = gXds1WideBandSpeedSensorONEnabled != 0;
  auto hzQ = [quarter](Real f) { return quarter ? f / 4 : f; };

  for (int i = 0; i < 4; ++i) {
    const SpeedRow& s = speeds[i];
    // 5.
    if (gPfArdo_PctThrottleEnabled) {
      Image_Le16(image, 15 + 2 * i, s.dig1);
      Image_Le16(image, 23 + 2 * i, s.dig2);
    } else {
      Image_Le16(image, 15 + 2 * i, Ardo_PedalCountsGain(a1(s.apps1), g, fs));
      Image_Le16(image, 23 + 2 * i, Ardo_PedalCountsGain(a2(s.apps2), g, fs));
    }
    Image_Le16(image, 31 + 2 * i, Ardo_Period16us(hz(s.onHz)));
    Image_Le16(image, 39 + 2 * i, Ardo_Period16us(hz(s.offHz)));
    Image_Le16(image, 47 + 2 * i, Ardo_DelayTicks(s.onDelay));
    Image_Le16(image, 55 + 2 * i, Ardo_DelayTicks(s.offDelay));
  }
  Image_Le16(image, 63, Ardo_ActivationTicks(n.Speed2ActivationDelayMs));
  Image_Le16(image, 65, Ardo_ActivationTicks(n.Speed3ActivationDelayMs));
  Image_Le16(image, 67, Ardo_ActivationTicks(n.Speed4ActivationDelayMs));

  // 7. Plain words.
  for (int i = 0; i < 4; ++i) {
    const SpeedRow& s = speeds[i];
    s.wOffHz = Count_Of16(scale::kWhole, s.offHz);
    s.wOnDelay = Count_Of16(scale::kWhole, s.onDelay);
    s.wOffDelay = Count_Of16(scale::kWhole, s.offDelay);
    if (s.algorithm) {
      Image_Le16(image, 39 + 2 * i, s.wOffHz);
      Image_Le16(image, 47 + 2 * i, s.wOnDelay);
      Image_Le16(image, 55 + 2 * i, s.wOffDelay);
    }
  }

  // 8. Zones and zone stop.
  image[69] = Low8(n.Xds2ECMIOPinsZoneSpeedForInputB);
  image[70] = Low8(n.Xds2ECMIOPinsZoneSpeedForInputA);
  image[71] = Low8(n.Xds2ZonePriorityZoneWPriority4);
  image[72] = Low8(n.Xds2ZonePriorityZoneWPriority3);
  image[73] = Low8(n.Xds2ZonePriorityZoneWPriority2);
  image[74] = Low8(n.Xds2ZonePriorityZoneWPriority1Lowest);
  image[75] = Low8(n.Xds2ZonePriorityZoneWPriority6);
  image[76] = Low8(n.Xds2ZonePriorityZoneWPriority5);
  image[77] = Low8(gArdo_Xds2ZoneSpeedCountA);
  image[78] = Low8(gArdo_Xds2ZoneSpeedCountB);
  image[79] = Low8(n.Xds2ZoneStopZoneStopZoneNumber);
  image[80] = Low8(n.Xds2ZoneStopZoneStopTransitionTurnedOn);
  Image_Le16(image, 81, n.Xds2ZoneStopIdleApps1Dig);
  Image_Le16(image, 83, Ardo_Period16us(hzQ(n.Xds2ZoneStop0SpeedHz)));
  Image_Le16(image, 95, Ardo_ActivationTicks(Real(n.Xds2ZoneStopZoneStopResetDelayMs)));
  image[97] = Low8(n.Xds2ZoneStopZoneStopTransitionFromZone);
  image[98] = Low8(n.Xds2ZoneStopZoneStopResetToZone);
  // Bits 4-7 of the zone-stop source byte belong to no switch: they go back
  // as the block just read holds them (the image holds its block).
  int32_t zs = image[99] & 0xF0;
  if (n.Xds2ZoneStopZoneStopUseIR) zs |= 1;
  if (n.Xds2ZoneStopZoneStopUseStridewall) zs |= 2;
  if (n.Xds2ZoneStopZoneStopUseLumbrel) zs |= 4;
  if (n.Xds2ZoneStopZoneStopUseDiscreteII) zs |= 8;
  gArdo_Xds2ZoneStopBits = zs;
  image[99] = Low8(zs);

  // 10.
  if (gPfArdo_Ardo1MovingSpeedEnabled) {
    Image_Le16(image, 91, Ardo_Period16us(hzQ(n.Xds1MovingSpeedOnThresholdHz)));
    Image_Le16(image, 93, Ardo_Period16us(hzQ(n.Xds1MovingSpeedOffThresholdHz)));
  }

  // 11.
  if (gPfArdo_CANBasedApps || gPfArdo_ChassisCANOnCAN2Periph || gPfArdo_T6Truck ||
      gPfArdo_PWMApps)
    EncodeCan(image);

  // 12.
  image[127] = 0;
}

}  // namespace

int32_t Chk_ArdoSpeedLimits_ExtDs2(LinkBuf& image) {
  // The module takes no activation delay below 10 ms; the raise stays even
  // when a check then fails.
  for (Real* d : {&gArdoNew.Speed2ActivationDelayMs, &gArdoNew.Speed3ActivationDelayMs,
                  &gArdoNew.Speed4ActivationDelayMs})
    if (*d < 10) *d = 10;
  Limits_Init(0);
  if (ArdoSpeed_CheckChain(true) == 0 || ArdoSpeed_PeriodsCarried(1, 4) == 0 ||
      ArdoSpeed_DualJoystickForward(1, 4) == 0)
    return 0;
  const ArdoSettings& n = gArdoNew;
  const int32_t priorities[6] = {n.Xds2ZonePriorityZoneWPriority1Lowest, n.Xds2ZonePriorityZoneWPriority2,
                                 n.Xds2ZonePriorityZoneWPriority3,       n.Xds2ZonePriorityZoneWPriority4,
                                 n.Xds2ZonePriorityZoneWPriority5,       n.Xds2ZonePriorityZoneWPriority6};
  if (Chk_ZonePrioritiesDistinct(priorities, gPfArdo_6SpeedSupportZoneStop != 0 ? 6 : 4) == 0) return 0;
  Image_Prefill(image);
  EncodeXds2(image);
  return 1;
}
