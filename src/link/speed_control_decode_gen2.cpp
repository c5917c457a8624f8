// Main settings block of a speed-control module of structure generation 2
// ("Ext Data Struct No 2"), every number low byte first:
//
//   OFFSET  SIZE  MEANING
//   5       4     capability word (Rx_Decode_ArdoCaps)
//   9       4     option word (bit table in the code)
//   13      2     status word; bits 4-7 CAN 1 quill-zone slave number
//   15      16    APPS1 thresholds of speeds 1-4, then APPS2 of speeds 1-4
//   31      16    On periods of speeds 1-4, then Off periods
//   47      16    On delays of speeds 1-4, then Off delays
//   63      6     activation delays of speeds 2-4
//   69      10    zone speeds of inputs B, A; zone priorities 4, 3, 2, 1, 6,
//                 5; zone-priority counts A, B
//   79      2     zone-stop zone number, transition on
//   81      4     transition speeds 1 and 2, and also the zone-stop idle
//                 count (81) and the zone-stop 0 speed period (83)
//   85      2     CAN APPS minimum
//   87      2     gear CAN specification word
//   91      4     moving-speed On/Off periods
//   95      5     zone-stop reset delay (10 ms), transition-from zone,
//                 reset-to zone, source bits
//   101     2     vehicle CAN specification code
//   103     2     CAN APPS maximum
//   105     4     CAN-APPS option words 1 and 2
//   109     4     scale S, offset O
//   113     4     offset sign / signed values, APPS1 and APPS2 start bytes,
//                 byte lengths (low nibble APPS1, high nibble APPS2)
//   117     4     CAN identifier, bit 31 extended
//   121     4     bit rate, sample point [%], big-endian
//   125     2     network engine off, network engine version
#include "foundation/bytes.h"
#include "link/module_identity.h"
#include "link/speed_control_decode.h"
#include "link/speed_control_units.h"
#include "settings/ardo_settings.h"
#include "settings/settings_records.h"
#include "settings/telematics_settings.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/sensor_scaling.h"

using namespace ardo_units;

namespace {

// Gear record fields from a CAN-APPS record.
void GearFromCanApps(const CanBusRec& r) {
  GearCanRec& g = gArdoCur.GearCanRec;
  g.IdleSwitchByte = static_cast<uint16_t>(r.IdleSwitchByte);
  g.Apps1ForwardBit = static_cast<uint8_t>(r.Apps1ForwardBit);
  g.Apps1ReverseBit = static_cast<uint8_t>(r.Apps1ReverseBit);
  g.Apps2ForwardBit = static_cast<uint8_t>(r.Apps2ForwardBit);
  g.Apps2ReverseBit = static_cast<uint8_t>(r.Apps2ReverseBit);
  g.NeutralBit = static_cast<uint8_t>(r.NeutralBit);
  g.Flags = (g.Flags & ~0x0Cu) | ((r.UseNeutralBit & 1u) << 2) | ((r.OverlapAppsData & 1u) << 3);
}

void DecodeCanPart(const LinkBuf& rx) {
  CanBusRec& w = gCanBusRecWork;
  // 1-4.
  gArdo_CanVehicleCode = Le16(rx, 101);
  w.AppsMin = Le16(rx, 85);
  w.AppsMax = Le16(rx, 103);
  gArdoCur.GearCanRec.SpecWord = Le16(rx, 87);
  gCanAppsWord1 = Le16(rx, 105);
  gCanAppsWord2 = Le16(rx, 107);
  auto low16 = [](int32_t& word, uint16_t v) {
    word = static_cast<int32_t>((static_cast<uint32_t>(word) & 0xFFFF0000u) | v);
  };
  low16(gCanAppsFlagsWord, gCanAppsWord1);
  low16(gCanAppsFlagsWordEnh, gCanAppsWord1);
  // PROGRAM builds the enhanced word in place: bits 13-15, which no setting
  // feeds, go back as the module sent them.
  gArdo_Xds2CanBitsEnh = gCanAppsWord1;
  low16(gCanAppsBitsWord, gCanAppsWord2);
  // 5. First option word.
  const uint32_t w1 = gCanAppsWord1, w2 = gCanAppsWord2;
  if (gPfArdo_EnhancedLowForksCANReverse != 0) {
    w.IdleSwitchByte = w1 & 0x0Fu;
    w.NeutralBit = (w1 >> 4) & 0x0Fu;
    w.UseIdleSwitch = Bit(w1, 8);
    w.UseNeutralBit = Bit(w1, 9);
    w.OverlapAppsData = Bit(w1, 10);
    // The enhanced form carries the no-maximum-speed switch in bit 11.
    w.MaxSpeedZero = Bit(w1, 11);
    w.DualControls = Bit(w1, 12);
  } else {
    w.DualControls = (w1 >> 12) & 0x0Fu;
    w.UseIdleSwitch = (w1 >> 8) & 0x0Fu;
    w.IdleSwitchByte = w1 & 0xFFu;
    w.MaxSpeedZero = 1;
  }
  // 6. Second option word.
  w.Apps1ForwardBit = w2 & 0x0Fu;
  w.Apps1ReverseBit = (w2 >> 4) & 0x0Fu;
  w.Apps2ForwardBit = (w2 >> 8) & 0x0Fu;
  w.Apps2ReverseBit = (w2 >> 12) & 0x0Fu;
  // 7-9.
  const uint16_t s = Le16(rx, 109), o = Le16(rx, 111);
  w.OffsetNegative = rx[113];
  w.A1StartByte = rx[114];
  w.A2StartByte = rx[115];
  w.A1ByteLength = rx[116] & 0x0Fu;
  w.A2ByteLength = (rx[116] >> 4) & 0x0Fu;
  w.CanId = Le32(rx, 117);
  w.BitRate = Le16(rx, 121);
  w.SamplePointPct = rx[123];
  w.BigEndian = rx[124];
  // 10. Network engine.
  gArdo_TurnOffNetworkEngine = rx[125];
  gArdo_NetworkEngineVersion = rx[126];
  int32_t& v = gArdo_NetworkEngineVersion;
  if (gPfArdo_MoreFlgsAuxIGNEN == 0) {
    if (v != 0) v = 255;
  } else {
    if (v == 0)
      v = 1;
    else if (v == 1 || v > 14)
      v = 255;
  }
  // 11. The chassis type takes the code as received.
  gArdoCur.ChassisCanType = gArdo_CanVehicleCode;
  if (gPfArdo_CANSpeed800KbpsSupported == 0) gArdo_CanVehicleCode = 0xFFFF;
  // 12-16.
  // The high nibble of byte 113 is the signed-values switch: PROGRAM sends
  // it as 0xF, a module may hold any non-zero nibble; it reads back as 1 so
  // a READ after PROGRAM gives the settings it had.
  w.SignedValues = (w.OffsetNegative / 16u) != 0 ? 1u : 0u;
  w.OffsetNegative &= 0x0Fu;
  if (s == 0) {
    w.ScaleRaw = 256;
    w.SpeedScale = 30;
  } else {
    w.ScaleRaw = s;
    w.SpeedScale = s;
  }
  w.CanIdExtended = w.CanId >> 31;
  w.CanId &= 0x7FFFFFFFu;
  w.OffsetRaw = w.OffsetNegative != 0 ? -static_cast<int32_t>(o) : static_cast<int32_t>(o);
  if (w.SignedValues != 0 && (w.AppsMax & 0x8000) != 0)
    w.AppsMax = static_cast<int32_t>(static_cast<uint32_t>(w.AppsMax) | 0xFFFF0000u);
  // 17. Derived reals.
  w.ScaleFactor = static_cast<Real>(w.ScaleRaw) / 256.0L;
  w.Offset = w.OffsetRaw;
  w.Span = Rx_Field_A(w.AppsMin, w.AppsMax);
  w.SpanOffset = Rx_Field_B(w.Span, w.AppsMax);
  // 18.
  gChassisCanType = gArdoCur.ChassisCanType;
  gChassisCanTypeEdit = gChassisCanType;
  gArdo_CanAppsVehicleCode = gArdo_CanVehicleCode;
  // 19. The record's instances (whole-record copies: the reals stay exact).
  if (gPfArdo_CANBasedApps != 0) {
    gArdoCur.ArdoCanAppsRec = w;
    gArdoNew.ArdoCanAppsRec = w;
  } else {
    gArdoCur.ArdoChassisCanRec = w;
    gArdoNew.ArdoChassisCanRec = w;
  }
  // 20. Plugging trucks.
  if (gPfArdo_CANBasedApps == 0 && gPfArdo_PluggingCapable != 0 && gPfArdo_T6Truck == 0 && gPfArdo_Truck == 0) {
    CanBusRec r{};
    r.IdleSwitchByte = w.IdleSwitchByte;
    r.Apps1ForwardBit = w.Apps1ForwardBit;
    r.Apps1ReverseBit = w.Apps1ReverseBit;
    r.Apps2ForwardBit = w.Apps2ForwardBit;
    r.Apps2ReverseBit = w.Apps2ReverseBit;
    r.NeutralBit = w.NeutralBit;
    r.UseNeutralBit = w.UseNeutralBit;
    r.OverlapAppsData = w.OverlapAppsData;
    r.MaxSpeedZero = w.MaxSpeedZero;
    r.BitRate = w.BitRate;
    r.SamplePointPct = w.SamplePointPct;
    r.BigEndian = w.BigEndian;
    r.AppsMin = 1;
    r.ScaleRaw = 1;
    r.SpeedScale = 1;
    gArdoCur.ArdoCanAppsRec = r;
    gArdoNew.ArdoCanAppsRec = r;
    GearFromCanApps(gArdoCur.ArdoCanAppsRec);
  }
  // 21.
  if (gPfArdo_EnhancedLowForksCANReverse != 0 && gPfArdo_CANBasedApps != 0) GearFromCanApps(gArdoCur.ArdoCanAppsRec);
  // 23. The 18 saved bytes of the gear record (the high half of New's Flags
  // word stays, as COPY keeps it).
  Mem_Copy(&gArdoNew.GearCanRec, &gArdoCur.GearCanRec, static_cast<int32_t>(kGearCanRecSavedBytes));
}

}  // namespace

void Rx_Decode_Main3(LinkBuf& rx, int32_t& structNo) {
  ArdoSettings& c = gArdoCur;
  // 1-3.
  c.OptionWord = static_cast<int32_t>(Le32(rx, 9));
  Rx_Decode_ArdoCaps(rx, gReqId, gReqIdSub, gProducts, structNo);
  c.StatusWord = Le16(rx, 13);
  c.Xds2CAN1QuillZoneSlaveNoWFault = (c.StatusWord >> 4) & 0x0F;
  const uint32_t opt = static_cast<uint32_t>(c.OptionWord);
  // 4. Speed tuning (left alone without the feature).
  if (gPfArdo_Velomance != 0) {
    c.Velomance1AlgorithmTurnedON = Bit(opt, 4);
    c.Velomance2AlgorithmTurnedON = Bit(opt, 5);
    c.Velomance3AlgorithmTurnedON = Bit(opt, 6);
    c.Velomance4AlgorithmTurnedON = Bit(opt, 7);
    c.VelomanceAnyOn = (c.Velomance1AlgorithmTurnedON | c.Velomance2AlgorithmTurnedON |
                        c.Velomance3AlgorithmTurnedON | c.Velomance4AlgorithmTurnedON) != 0
                           ? 1
                           : 0;
  }
  // 5. Option bits.
  c.EnableSpeed2Limit = Bit(opt, 0);
  c.EnableSpeed3Limit = Bit(opt, 1);
  c.EnableSpeed4Limit = Bit(opt, 2);
  c.EnableInchingSpeedLimit = Bit(opt, 3);
  c.EnableArdo1Ext1AntiSaturationForSpeed1 = Bit(opt, 8);
  c.EnableArdo1Ext1AntiSaturationForSpeed2 = Bit(opt, 9);
  c.EnableArdo1Ext1AntiSaturationForSpeed3 = Bit(opt, 10);
  c.EnableArdo1Ext1AntiSaturationForSpeed4 = Bit(opt, 11);
  c.Speed1To2TransitionsTurnedON = gPfArdo_Speed12TransitionsCapable != 0 ? Bit(opt, 12) : 0;
  gArdo_StartUpSpeedLimitTurnedOFF = gPfArdo_StartUpSpeedLimitONOFFCapable != 0 ? Bit(opt, 13) : 0;
  c.Xds2ECMIOPinsSeatSwitchInputOn = Bit(opt, 14);
  c.Xds2ECMIOPinsSeatBeltInputOn = Bit(opt, 15);
  c.Xds2ECMIOPinsParkBrakeInputOn = Bit(opt, 16);
  c.Xds2ECMIOPinsSpeedAInputOn = Bit(opt, 17);
  c.Xds2ECMIOPinsSpeedBInputOn = Bit(opt, 18);
  c.Xds2ECMIOPinsOperatorInSeatIsGND = Bit(opt, 19);
  c.Xds2ECMIOPinsSeatBeltOnIsGND = Bit(opt, 20);
  c.Xds2ECMIOPinsParkBrakeAppliedIsGND = Bit(opt, 21);
  c.Xds2ECMIOPinsSpeedABInputsLegacyModeOn = Bit(opt, 22);
  c.Xds2ECMIOPinsSpeedBInputIsNowParkBrakeIn = Bit(opt, 23);
  if (c.Xds2ECMIOPinsSpeedBInputIsNowParkBrakeIn == 1)
    c.Xds2ECMIOPinsSpeedBInputOn = 0;
  else
    c.Xds2ECMIOPinsParkBrakeInputOn = 0;
  c.Xds2ZoneStopZoneStopTurnedOn = Bit(opt, 24);
  c.Xds1MovingSpeedTurnedON = gPfArdo_Ardo1MovingSpeedEnabled != 0 ? Bit(opt, 25) : 0;
  c.Xds2CANBasedReverseSpeedSpeedLimit3On = gPfArdo_T6Truck != 0 ? Bit(opt, 27) : 0;
  c.Xds2CANBasedReverseSpeedSpeedLimit4On = gPfArdo_T6Truck != 0 ? Bit(opt, 28) : 0;
  c.Xds2MaxSpeedIsDafaultSpeedOn = gPfArdo_EnhancedLowForksCANReverse != 0 ? Bit(opt, 29) : 0;
  gArdoNew.Xds2MaxSpeedIsDafaultSpeedOn = c.Xds2MaxSpeedIsDafaultSpeedOn;
  // 6-7.
  gArdo_AppsScaleFactor = 1.0L;
  gArdo_StatusBit15 = 1;
  if (gPfTelem_BigQuill != 0) c.StatusWord = 0;
  gInputFullScale = Input_Full_Scale();
  // 8-10. Thresholds: counts or volts.
  uint16_t* digs[8] = {&c.SpeedLimit1Apps1Dig, &c.SpeedLimit2Apps1Dig, &c.SpeedLimit3Apps1Dig,
                       &c.SpeedLimit4Apps1Dig, &c.SpeedLimit1Apps2Dig, &c.SpeedLimit2Apps2Dig,
                       &c.SpeedLimit3Apps2Dig, &c.SpeedLimit4Apps2Dig};
  Real* volts[8] = {&c.SpeedLimit1Apps1V, &c.SpeedLimit2Apps1V, &c.SpeedLimit3Apps1V, &c.SpeedLimit4Apps1V,
                    &c.SpeedLimit1Apps2V, &c.SpeedLimit2Apps2V, &c.SpeedLimit3Apps2V, &c.SpeedLimit4Apps2V};
  const bool pct = gPfArdo_PctThrottleEnabled != 0;
  for (int i = 0; i < 8; ++i) {
    const uint16_t word = Le16(rx, 15 + 2 * i);
    if (pct)
      *digs[i] = word;
    else
      *volts[i] = static_cast<Real>(word) * gArdo_AppsScaleFactor / 1024.0L * gInputFullScale;
  }
  gArdo_SpeedLimit1DigFlag = gArdo_SpeedLimit2DigFlag = gArdo_SpeedLimit3DigFlag = gArdo_SpeedLimit4DigFlag = 1;
  if (pct)
    for (int i = 0; i < 4; ++i) {
      *volts[i] = Sensor_CountsToValue_A(*digs[i]);
      *volts[i + 4] = Sensor_CountsToValue_B(*digs[i + 4]);
      Sensor_SyncValues(*volts[i], *volts[i + 4], 0);
    }
  // 11. Frequencies, delays, activation delays.
  Real* on[4] = {&c.SpeedLimit1OnHz, &c.SpeedLimit2OnHz, &c.SpeedLimit3OnHz, &c.SpeedLimit4OnHz};
  Real* off[4] = {&c.SpeedLimit1OffHz, &c.SpeedLimit2OffHz, &c.SpeedLimit3OffHz, &c.SpeedLimit4OffHz};
  Real* onD[4] = {&c.SpeedLimit1OnDelayMs, &c.SpeedLimit2OnDelayMs, &c.SpeedLimit3OnDelayMs, &c.SpeedLimit4OnDelayMs};
  Real* offD[4] = {&c.SpeedLimit1OffDelayMs, &c.SpeedLimit2OffDelayMs, &c.SpeedLimit3OffDelayMs,
                   &c.SpeedLimit4OffDelayMs};
  const bool x4 = ArdoSpeed_WideBand();
  for (int i = 0; i < 4; ++i) {
    *on[i] = FreqGen2(Le16(rx, 31 + 2 * i)) * (x4 ? 4.0L : 1.0L);
    *off[i] = FreqGen2(Le16(rx, 39 + 2 * i)) * (x4 ? 4.0L : 1.0L);
    *onD[i] = DelayMs(Le16(rx, 47 + 2 * i));
    *offD[i] = DelayMs(Le16(rx, 55 + 2 * i));
  }
  c.Speed2ActivationDelayMs = ActivationMs(Le16(rx, 63));
  c.Speed3ActivationDelayMs = ActivationMs(Le16(rx, 65));
  c.Speed4ActivationDelayMs = ActivationMs(Le16(rx, 67));
  // 12. Raw words and the substitution.
  uint16_t* rawOff[4] = {&gArdo_VeloRawSpeed1OffHz, &gArdo_VeloRawSpeed2OffHz, &gArdo_VeloRawSpeed3OffHz,
                         &gArdo_VeloRawSpeed4OffHz};
  uint16_t* rawOn[4] = {&gArdo_VeloRawSpeed1OnDelay, &gArdo_VeloRawSpeed2OnDelay, &gArdo_VeloRawSpeed3OnDelay,
                        &gArdo_VeloRawSpeed4OnDelay};
  uint16_t* rawOffD[4] = {&gArdo_VeloRawSpeed1OffDelay, &gArdo_VeloRawSpeed2OffDelay,
                          &gArdo_VeloRawSpeed3OffDelay, &gArdo_VeloRawSpeed4OffDelay};
  for (int i = 0; i < 4; ++i) {
    *rawOff[i] = Le16(rx, 39 + 2 * i);
    *rawOn[i] = Le16(rx, 47 + 2 * i);
    *rawOffD[i] = Le16(rx, 55 + 2 * i);
  }
  Ardo_SubstituteTunedSpeeds1To4();
  // 13. Zone bytes.
  c.Xds2ECMIOPinsZoneSpeedForInputB = rx[69];
  c.Xds2ECMIOPinsZoneSpeedForInputA = rx[70];
  c.Xds2ZonePriorityZoneWPriority4 = rx[71];
  c.Xds2ZonePriorityZoneWPriority3 = rx[72];
  c.Xds2ZonePriorityZoneWPriority2 = rx[73];
  c.Xds2ZonePriorityZoneWPriority1Lowest = rx[74];
  c.Xds2ZonePriorityZoneWPriority6 = rx[75];
  c.Xds2ZonePriorityZoneWPriority5 = rx[76];
  c.Xds2ZonePriorityCountA = rx[77];
  c.Xds2ZonePriorityCountB = rx[78];
  gArdoNew.Xds2ZonePriorityCountA = c.Xds2ZonePriorityCountA;
  gArdoNew.Xds2ZonePriorityCountB = c.Xds2ZonePriorityCountB;
  // 14. Transition speeds.
  if (gPfArdo_Speed12TransitionsCapable != 0) {
    c.Speed1To2TransitionsTransitionsSpeed1 = FreqGen2(Le16(rx, 81)) * (x4 ? 4.0L : 1.0L);
    c.Speed1To2TransitionsTransitionsSpeed2 = FreqGen2(Le16(rx, 83)) * (x4 ? 4.0L : 1.0L);
  }
  // 15. Zone stop.
  c.Xds2ZoneStopZoneStopZoneNumber = rx[79];
  c.Xds2ZoneStopZoneStopTransitionTurnedOn = rx[80];
  c.Xds2ZoneStopZoneStopResetDelayMs = 10 * static_cast<int32_t>(Le16(rx, 95));
  c.Xds2ZoneStopZoneStopTransitionFromZone = rx[97];
  c.Xds2ZoneStopZoneStopResetToZone = rx[98];
  gArdo_Xds2ZoneStopSourceBits = rx[99];
  c.Xds2ZoneStopZoneStopUseIR = Bit(rx[99], 0);
  c.Xds2ZoneStopZoneStopUseStridewall = Bit(rx[99], 1);
  c.Xds2ZoneStopZoneStopUseLumbrel = Bit(rx[99], 2);
  c.Xds2ZoneStopZoneStopUseDiscreteII = Bit(rx[99], 3);
  c.Xds2ZoneStop0SpeedHz = FreqGen2(Le16(rx, 83)) * (gXds1WideBandSpeedSensorONEnabled != 0 ? 4.0L : 1.0L);
  gArdoNew.Xds2ZoneStop0SpeedHz = c.Xds2ZoneStop0SpeedHz;
  // 16. Zone-stop idle.
  c.Xds2ZoneStopIdleApps1Dig = Le16(rx, 81);
  c.Xds2ZoneStopIdleApps2Dig = c.Xds2ZoneStopIdleApps1Dig;
  gArdo_Xds2ZoneStopIdleDigFlag = 1;
  c.Xds2ZoneStopIdleApps1V = Sensor_CountsToValue_A(c.Xds2ZoneStopIdleApps1Dig);
  c.Xds2ZoneStopIdleApps2V = Sensor_CountsToValue_B(c.Xds2ZoneStopIdleApps2Dig);
  Sensor_SyncValues(c.Xds2ZoneStopIdleApps1V, c.Xds2ZoneStopIdleApps2V, 0);
  gArdoNew.Xds2ZoneStopIdleApps1Dig = c.Xds2ZoneStopIdleApps1Dig;
  gArdoNew.Xds2ZoneStopIdleApps2Dig = c.Xds2ZoneStopIdleApps2Dig;
  gArdoNew.Xds2ZoneStopIdleApps1V = c.Xds2ZoneStopIdleApps1V;
  gArdoNew.Xds2ZoneStopIdleApps2V = c.Xds2ZoneStopIdleApps2V;
  // 17. Input flip (not with a joystick).
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0) Ardo_FlipThresholds1To4();
  // 18. Moving speed.
  if (gPfArdo_Ardo1MovingSpeedEnabled != 0) {
    const Real m = gXds1WideBandSpeedSensorONEnabled != 0 ? 4.0L : 1.0L;
    c.Xds1MovingSpeedOnThresholdHz = FreqGen2(Le16(rx, 91)) * m;
    c.Xds1MovingSpeedOffThresholdHz = FreqGen2(Le16(rx, 93)) * m;
  }
  // 19. CAN part.
  if (gPfArdo_CANBasedApps != 0 || gPfArdo_ChassisCANOnCAN2Periph != 0 || gPfArdo_T6Truck != 0 ||
      gPfArdo_PWMApps != 0)
    DecodeCanPart(rx);
}
