// Identification block decoding for modules of structure generation 1 or
// more (Ecm_Decode_Id): the module's own product set becomes gProducts, and
// the address, the ID sub-byte and the capability bits give the feature
// flags, the page variants of the "Idle Ctrl" and " TeleMatics " tabs, the
// input full scale and the zone count of the IR/RF receiver.
//
// Reply to command 0x0F, sub-command 0x80 (gRxBuf, frame offsets):
//
//   OFFSET  SIZE  MEANING
//   0       1     module address
//   1       1     ID sub-byte (structure generation in the top three bits)
//   2       1     command 0x0F
//   3       1     sub-command 0x80
//   4       1     data length
//
// Generation 1 head (high byte first):
//   5       3     gEcmIdByte5: the module's product set
//   8       1     vehicle speed sensor signal
//   9       3     gEcmOptionBits: capability bits
//   12      3     gEcmOptionByte_Cur: setting bits
//
// Generation 2 head and extension words (low byte first):
//   5       4     gEcmIdByte5
//   9       4     gEcmOptionBits
//   13      4     gEcmOptionByte_Cur
//   73      4     gEcmOptionBits2: extended capability bits   } only with
//   77      4     gEcmSettingBits2_Cur: extended setting bits } capability
//   81      4     gEcmOptionBits3                             } bit 9
//   85      4     third setting word (not kept)               }
//   107     2     gEcmIdKeptWord
//
// A field that the block does not carry is cleared, so the decoding never
// runs on values of the previously connected module. A structure generation
// without a known layout (3 to 7) classifies the module as unclassified
// (gProducts 0x1FF: every page shown, no block read).
#include <cstring>

#include "foundation/bytes.h"
#include "link/module_identity.h"

namespace {

// Bit 0 is the lowest bit, and n has to stay within 0 to 31 because a larger shift of a 32-bit
// value is undefined. With v = 0x200, n = 9 gives true and n = 8 gives false.
bool IdBlockBit(uint32_t v, int n) { return ((v >> n) & 1u) != 0; }

// Joins three bytes high byte first, so 01 02 03 gives 0x010203. Bits 24 to 31 of the result are
// zero, which means a generation-1 word can only carry bits 0 to 23.
uint32_t Be24(int n) {
  return static_cast<uint32_t>(gRxBuf[n]) << 16 | static_cast<uint32_t>(gRxBuf[n + 1]) << 8 | gRxBuf[n + 2];
}

// The bytes are copied in memory order, so the value matches the low-byte-first layout on a
// little-endian host: 04 01 00 00 becomes 0x104. The copy also avoids reading a 32-bit value
// through a pointer that may not be aligned, as the offsets used here are odd.
uint32_t Le32(int n) {
  uint32_t v = 0;
  Mem_Copy(&v, &gRxBuf[n], 4);
  return v;
}

// These two constants index MainPageVariant and have to follow the order of the tabs there.
constexpr int kTabIdle = 4;
constexpr int kTabTelem = 5;

// The later steps mostly raise flags and leave a flag alone when its bit is clear, so they depend
// on this zeroing. A new flag that is only ever set to 1 further down must be added to this list,
// or it would carry over from the module connected before.
void ResetIdentifiedFlags() {
  int32_t* const kFlags[] = {
      &gPfTess_AutoCal, &gPfTess_Traction, &gPfTess_APPSCapture, &gPfTess_ThrottleRampLimit, &gPfTess_ThrottleTune,
      &gPfTess_DataLoggingEnabled, &gPfTess_Gen2TractionEnabled, &gPfTess_Gen2TractionSignalSmoothing3Spd,
      &gPfTess_Gen2SmoothingMirror, &gPfTess_IdleSwitch, &gPfTess_SpeedSensorFilteringCapable,
      &gPfTess_WideBandSpeedSensorAMP, &gPfTess_WetBrakeController, &gPfTess_ExtendedDataStructureFlag,
      &gPfTess_MastLimitController, &gPfTess_SoftStopController, &gPfTess_SS, &gPfTess_TransBrake, &gPfArdo_AutoCal,
      &gPfArdo_Traction, &gPfArdo_APPSCapture, &gPfArdo_ThrottleRampLimit, &gPfArdo_DataLoggingEnabled,
      &gPfArdo_ThrottleTuningEnabled, &gPfArdo_Gen2TractionEnabled, &gPfArdo_Gen2TractionSignalSmoothingAnd3Spd,
      &gPfArdo_Gen2SmoothingMirror, &gPfArdo_IdleSwitch, &gPfArdo_SpeedSensorFilteringCapable,
      &gPfArdo_WideBandSpeedSensorAMP, &gPfArdo_ExtendedDataStructureFlag, &gPfArdo_3APPS,
      &gPfArdo_UpTo15SecFaultDelayEnabled, &gPfArdo_SS, &gPfArdo_JungheinrichElectricCATDirectionalFootFe,
      &gPfArdo_DuneValeSAEJ1939CAN, &gPfArdo_10VAPPS, &gPfArdo_APPSOutputMappingEnabled, &gPfArdo_MCFADPFSAEJ1939CAN,
      &gPfArdo_MaintenanceTimer, &gPfArdo_ZoneSpeedRamp, &gPfArdo_JoyStickApps, &gPfArdo_ExpandedTurnOffDelay,
      &gPfArdo_TurnOffOnApps1, &gPfArdo_PWMApps, &gPfArdo_ImpactSensorEnabled, &gPfArdo_CANEnabled,
      &gPfArdo_Ardo1IOEnabled, &gPfArdo_Ardo1ZoneStopEnabled, &gPfArdo_PctThrottleEnabled,
      &gPfArdo_DualSpeedSensorInputs, &gPfArdo_CANBasedApps, &gPfArdo_SpeedAAndBActiveHigh,
      &gPfArdo_CANSpeed800KbpsSupported, &gPfArdo_6SpeedSupportZoneStop, &gPfArdo_HiGainSpdSensAmp,
      &gPfArdo_T6Truck, &gPfArdo_ChassisCANOnCAN2Periph, &gPfArdo_6SpeedThrottleRamp, &gPfArdo_IGNFeedIs5VCapable,
      &gPfArdo_CANBusSpeedDiagnosticsEnabled, &gPfArdo_CANBasedAppsCANBasedSpeedEnabled,
      &gPfArdo_ZoneStopProgrammable0SpdAndAppsIdleEnabl, &gPfArdo_IOLogicEnabled, &gPfArdo_AbsoluteAppsAccError,
      &gPfArdo_CombinedReverseAndLowForksInputs, &gPfArdo_0SpeedCapableAppsIdle, &gPfArdo_PluggingCapable,
      &gPfArdo_MUXAppsYaleCurtisTillerHandle, &gPfArdo_ForwRevAsymetricComp, &gPfArdo_ForwRevAsymetricComp2,
      &gPfArdo_EnhancedLowForksCANReverse, &gPfArdo_VehicleSpeedThresholdHzOutDrv, &gPfArdo_12VSensorDCSupply,
      &gPfArdo_DualCANChassisCANBusDataStruct, &gPfArdo_MaxSpdHzAndMphCapture, &gPfArdo_DualChassisCANBusses,
      &gPfArdo_DualCANChassisCANBusDataStruct2, &gPfArdo_ExtraWideBandCapable, &gPfArdo_MoreFlgsJoyStickDualApps,
      &gPfArdo_MoreFlgsAuxIGNEN, &gPfArdo_CANSpeeds1xxKbpsSupported, &gPfArdo_CaptureAppsSpdFineTuning,
      &gPfArdo_CaptureAppsSpdFineTuning2, &gPfArdo_ForwAndRevSpeedsForSpeeds18, &gPfArdo_CANSpeedIs9Bit,
      &gPfArdo_SpeedChangeIdlePlugging, &gPfArdo_AuxTachSignalENGOff, &gPfArdo_IdleSwitchOnPins345,
      &gPfArdo_IdleSwitchIs3648VHardWired, &gPfArdo_SpdSnsOutPins46, &gPfArdo_FirmWareVersionReadout,
      &gPfArdo_IGNKeyOut, &gPfArdo_APPSStartUpByPassEnabled, &gPfArdo_AccntbltyEnabled, &gPfArdo_1224VdcECM,
      &gPfArdo_AltLandSpeedSAEJ1939, &gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown, &gPfSd_CANCapabilityFlag,
      &gPfSd_FaultCounterFlag, &gPfSd_FaultLogFlag, &gPfSd_ExtendedDataStructureFlag,
      &gPfIdle_IdleCtrlExtendedDataStructureFlag, &gPfIrRf_Gen2ExtendedDataStructureNo,
      &gPfAcc_Gen2ExtendedDataStructureNo, &gPfIrRf_RFPortionOfIRRFReceiverEnabled,
      &gPfIrRf_IRRFReceiver6SpeedCapable, &gPfAcc_ImpactSensorEnabled, &gGroup1Caps,
      &gPfTelem_Gen2ExtendedDataStructureNo, &gPfTelem_ImpactSensorEnabled, &gPfTelem_DisplayEnabled,
      &gPfTelem_BigQuill};
  for (int32_t* f : kFlags) *f = 0;
}

// Step 5: rows keyed by address and sub-byte.
void AddressRules(uint8_t address, uint8_t sub) {
  // This flag steers the rest of the decoding: it keeps the module out of step 6 and brings it
  // into step 8.
  if (address == kAddrTelematics && (sub == 0x41 || sub == 0x42)) gPfTelem_BigQuill = 1;
  // The value 2 marks the generation-2 structure and is what selects step 7. Step 6 writes 1 into
  // the same flag, so tests for "not zero" and "equal to 2" mean different things.
  if (address == kAddrArdo && sub >= 0x42 && sub <= 0x4A) {
    gPfArdo_ExtendedDataStructureFlag = 2;
    // The features add up across the sub-bytes; 0x46, for example, is 0x44 and 0x45 together. For
    // 0x43 only the PWM flag is set here, yet the joystick flag also ends up as 1, because step 7
    // raises it for every module that comes this way.
    switch (sub) {
      case 0x42: gPfArdo_JoyStickApps = 1; break;
      case 0x43: gPfArdo_PWMApps = 1; break;
      case 0x44:
        gPfArdo_JoyStickApps = 1;
        gPfArdo_DualSpeedSensorInputs = 1;
        break;
      case 0x45:
        gPfArdo_JoyStickApps = 1;
        gPfArdo_CANBasedApps = 1;
        break;
      case 0x46:
        gPfArdo_JoyStickApps = 1;
        gPfArdo_DualSpeedSensorInputs = 1;
        gPfArdo_CANBasedApps = 1;
        break;
      case 0x47:
        gPfArdo_JoyStickApps = 1;
        gPfArdo_T6Truck = 1;
        break;
      case 0x48:
        gPfArdo_JoyStickApps = 1;
        gPfArdo_MUXAppsYaleCurtisTillerHandle = 1;
        break;
      case 0x49:
        gPfArdo_JoyStickApps = 1;
        gPfArdo_T6Truck = 1;
        gPfArdo_1224VdcECM = 1;
        break;
      case 0x4A:
        gPfArdo_JoyStickApps = 1;
        gPfArdo_T6Truck = 1;
        gPfArdo_1224VdcECM = 1;
        gPfArdo_PWMApps = 1;
        break;
      default: break;
    }
  }
  if (address == kAddrZoneRx && sub == 0x22) gPfIrRf_IRRFReceiver6SpeedCapable = 1;
  // Written for every address, so any module other than the six-speed receiver puts the count back
  // to 4. It relies on the flag having been cleared before this step.
  gIrRfZoneCount = gPfIrRf_IRRFReceiver6SpeedCapable != 0 ? 6 : 4;
}

// Step 6a: sub-byte rules of generation-1 structures.
void Gen1SubByteRules(uint8_t address, uint8_t sub) {
  // These rules have to run before the capability bits are read. The joystick flag set here
  // decides whether bits 10 and 18 count, gPfArdo_DuneValeSAEJ1939CAN affects the throttle ramp
  // decision, and gPfTess_SoftStopController later switches data logging off.
  if (address == kAddrArdo) {
    switch (sub) {
      case 0x25:
        gPfArdo_3APPS = 1;
        gPfArdo_Truck = 0;
        break;
      case 0x26:
        gPfArdo_3APPS = 1;
        gPfArdo_Truck = 1;
        break;
      case 0x27:
        gPfArdo_JungheinrichElectricCATDirectionalFootFe = 1;
        gPfArdo_Truck = 0;
        break;
      case 0x28:
        gPfTess_SoftStopController = 1;
        gPfArdo_Truck = 0;
        break;
      case 0x29:
        gPfArdo_DuneValeSAEJ1939CAN = 1;
        gPfArdo_Truck = 0;
        break;
      case 0x2A:
        gPfArdo_MaintenanceTimer = 1;
        gPfArdo_Truck = 0;
        break;
      case 0x2C: gPfArdo_JoyStickApps = 1; break;
      case 0x2E:
        gPfArdo_JoyStickApps = 1;
        gPfArdo_PWMApps = 1;
        break;
      default: break;
    }
  } else if (address == kAddrShutDown) {
    // Each sub-byte keeps the features of the one before it: 0x22 sets the basic flag, 0x23 adds
    // CAN and 0x24 adds the fault counter. The CAN flag has a side effect in OrdinaryProductRules,
    // where it turns the data logging flags off.
    if (sub == 0x22) {
      gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown = 1;
    } else if (sub == 0x23) {
      gPfSd_CANCapabilityFlag = 1;
      gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown = 1;
    } else if (sub == 0x24) {
      gPfSd_CANCapabilityFlag = 1;
      gPfSd_FaultCounterFlag = 1;
      gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown = 1;
    }
  }
}

// Step 6b: capability bits of ordinary modules.
void OrdinaryCapabilities(uint32_t cap, uint32_t prod) {
  const bool tess = IdBlockBit(prod, 1);
  const bool ardo = IdBlockBit(prod, 2);
  // Tested outside the product check and ahead of bit 8, because the handling of bit 8 reads
  // gPfArdo_ZoneSpeedRamp.
  if (IdBlockBit(cap, 20)) {
    gPfArdo_APPSOutputMappingEnabled = 1;
    gPfArdo_ZoneSpeedRamp = 1;
  }
  // Most bits in this block raise the flag of both product groups even if the module holds only
  // one of them. Code that reads such a flag therefore can't use it to tell which product is
  // present.
  if (tess || ardo) {
    if (IdBlockBit(cap, 0)) gPfTess_Traction = gPfArdo_Traction = 1;
    if (IdBlockBit(cap, 1)) gPfTess_APPSCapture = gPfArdo_APPSCapture = 1;
    if (IdBlockBit(cap, 2)) gPfTess_ThrottleRampLimit = gPfArdo_ThrottleRampLimit = 1;
    if (IdBlockBit(cap, 3)) gPfTess_WideBandSpeedSensorAMP = gPfArdo_WideBandSpeedSensorAMP = gGroup1Caps = 1;
    if (IdBlockBit(cap, 4)) gPfTess_IdleSwitch = gPfArdo_IdleSwitch = 1;
    if (IdBlockBit(cap, 6)) {
      gPfTess_Gen2TractionSignalSmoothing3Spd = gPfTess_Gen2SmoothingMirror = 1;
      gPfArdo_Gen2TractionSignalSmoothingAnd3Spd = gPfArdo_Gen2SmoothingMirror = 1;
    }
    if (IdBlockBit(cap, 7)) gPfTess_Gen2TractionEnabled = gPfArdo_Gen2TractionEnabled = 1;
    if (IdBlockBit(cap, 8)) {
      gPfTess_ThrottleTune = gPfArdo_ThrottleTuningEnabled = 1;
      // Throttle tuning replaces the ramp limit unless one of these two features keeps both. The
      // check must come after bit 2, which sets the ramp flags. With cap = 0x104, bit 2 sets them
      // and bit 8 clears them again; with cap = 0x100104, bit 20 has set the zone ramp and they
      // stay at 1.
      if (gPfArdo_ZoneSpeedRamp == 0 && gPfArdo_DuneValeSAEJ1939CAN == 0)
        gPfTess_ThrottleRampLimit = gPfArdo_ThrottleRampLimit = 0;
    }
    if (IdBlockBit(cap, 15)) {
      if (tess) gPfTess_DataLoggingEnabled = 1;
      if (ardo) gPfArdo_DataLoggingEnabled = 1;
    }
    // Unlike data logging above, this is an either/or: a module with both products gets only the
    // gPfTess flag. The generation-1 settings decoder accepts either of the two flags.
    if (IdBlockBit(cap, 16)) {
      if (tess)
        gPfTess_SpeedSensorFilteringCapable = 1;
      else if (ardo)
        gPfArdo_SpeedSensorFilteringCapable = 1;
    }
  }
  if (IdBlockBit(cap, 22)) gPfArdo_UpTo15SecFaultDelayEnabled = 1;
  // Both branches write the full scale, so a value left by the previous module can't survive. The
  // voltage settings are decoded later and depend on it.
  if (IdBlockBit(cap, 21)) {
    gPfArdo_10VAPPS = 1;
    gInputFullScale = 11.56L;
  } else {
    gInputFullScale = 5.0L;
  }
  if (IdBlockBit(cap, 23)) {
    if (tess)
      gPfTess_SS = 1;
    else if (ardo)
      gPfArdo_SS = 1;
  }
  // On this path the joystick flag can only come from sub-bytes 0x2C and 0x2E. The expanded delay
  // changes the unit of the turn-off delay in the settings decoder: a raw 500 is then read as 500
  // s instead of 5 s.
  if (gPfArdo_JoyStickApps != 0) {
    if (IdBlockBit(cap, 10)) gPfArdo_ExpandedTurnOffDelay = 1;
    if (IdBlockBit(cap, 18)) gPfArdo_TurnOffOnApps1 = 1;
  }
  // Capability bit 0 has a meaning per product: traction for product bits 1 and 2, the RF portion
  // for bit 6, and the display for bit 8. A module that holds several products gets each of these
  // from the same bit.
  if (IdBlockBit(prod, 6) && IdBlockBit(cap, 0)) gPfIrRf_RFPortionOfIRRFReceiverEnabled = 1;
}

// Steps 6c and 6d.
void OrdinaryProductRules(uint8_t sub, uint32_t cap, int32_t products) {
  const uint32_t prod = static_cast<uint32_t>(products);
  // Runs after OrdinaryCapabilities, since it takes back a logging flag that capability bit 15 may
  // just have set. In the opposite order the flag would come on again.
  if (gPfTess_SoftStopController != 0) gPfTess_DataLoggingEnabled = 0;
  if (IdBlockBit(prod, 1)) gPfTess_ExtendedDataStructureFlag = 1;
  if (IdBlockBit(prod, 2)) gPfArdo_ExtendedDataStructureFlag = 1;
  if (IdBlockBit(prod, 3)) gPfSd_ExtendedDataStructureFlag = 1;
  if (gPfSd_CANCapabilityFlag != 0) {
    gPfTess_DataLoggingEnabled = 0;
    gPfArdo_DataLoggingEnabled = 0;
    gPfIdle_DataLoggingEnabled = 0;
  }
  if (IdBlockBit(prod, 4)) {
    gPfIdle_IdleCtrlExtendedDataStructureFlag = 1;
    // The comparison is with the whole product set, not with one bit, so a module that holds idle
    // control together with any other product takes the else branch even with sub-byte 0x26.
    if (sub == 0x26 && products == kProductBitIdleCtrl) {
      gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 1;
      MainPageVariant[kTabIdle] = 2;
    } else {
      gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 0;
      MainPageVariant[kTabIdle] = 1;
    }
  }
  if (IdBlockBit(prod, 6)) gPfIrRf_Gen2ExtendedDataStructureNo = 1;
  if (IdBlockBit(prod, 7)) {
    gPfAcc_Gen2ExtendedDataStructureNo = 1;
    if (sub == 0x22) gPfAcc_ImpactSensorEnabled = 1;
  }
  if (IdBlockBit(prod, 8)) {
    gPfTelem_Gen2ExtendedDataStructureNo = 2;
    if (sub == 0x41) MainPageVariant[kTabTelem] = 2;
    if (IdBlockBit(cap, 0)) gPfTelem_DisplayEnabled = 1;
    if (IdBlockBit(cap, 1)) gPfTelem_ImpactSensorEnabled = 1;
  } else {
    MainPageVariant[kTabTelem] = 1;
  }
}

// Step 7: generation-2 speed-control modules.
void Gen2ArdoCapabilities(uint32_t cap, uint32_t ext) {
  // These features are switched on for every generation-2 speed-control module, whatever its
  // capability bits say. The ramp limit and throttle tuning are both on here, without the
  // exclusion that step 6 applies.
  for (int32_t* f : {&gPfArdo_APPSCapture, &gPfArdo_ThrottleRampLimit, &gPfArdo_WideBandSpeedSensorAMP, &gGroup1Caps,
                     &gPfArdo_IdleSwitch, &gPfArdo_Gen2TractionSignalSmoothingAnd3Spd, &gPfArdo_Gen2SmoothingMirror,
                     &gPfArdo_ThrottleTuningEnabled, &gPfArdo_DataLoggingEnabled,
                     &gPfArdo_SpeedSensorFilteringCapable, &gPfArdo_UpTo15SecFaultDelayEnabled,
                     &gPfArdo_APPSOutputMappingEnabled, &gPfArdo_ZoneSpeedRamp, &gPfArdo_JoyStickApps,
                     &gPfArdo_ExpandedTurnOffDelay, &gPfArdo_TurnOffOnApps1, &gPfArdo_Ardo1IOEnabled,
                     &gPfArdo_Ardo1ZoneStopEnabled})
    *f = 1;
  gPfArdo_Traction = 0;
  gPfArdo_Gen2TractionEnabled = 0;
  gPfArdo_10VAPPS = 0;
  // This is the base value; capability bit 21 raises it to 11.56 further down, so this line has to
  // stay ahead of that test.
  gInputFullScale = 5.0L;

  // The helper only raises a flag; a clear bit leaves it as it was, which is correct because the
  // flags were zeroed in step 3. The bit numbers are those of this structure and don't match step
  // 6: bit 1 means 800 kbps CAN here, but APPS capture there.
  auto set = [](int32_t& flag, uint32_t word, int n) {
    if (IdBlockBit(word, n)) flag = 1;
  };
  set(gPfArdo_ImpactSensorEnabled, cap, 18);
  set(gPfArdo_CANEnabled, cap, 14);
  set(gPfArdo_PctThrottleEnabled, cap, 25);
  set(gPfArdo_SpeedAAndBActiveHigh, cap, 26);
  set(gPfArdo_6SpeedSupportZoneStop, cap, 27);
  set(gPfArdo_CANSpeed800KbpsSupported, cap, 1);
  set(gPfArdo_HiGainSpdSensAmp, cap, 23);
  set(gPfArdo_ChassisCANOnCAN2Periph, cap, 22);
  set(gPfArdo_6SpeedThrottleRamp, cap, 20);
  set(gPfArdo_IGNFeedIs5VCapable, cap, 19);
  if (IdBlockBit(cap, 17)) gPfArdo_CANBusSpeedDiagnosticsEnabled = gPfArdo_CANBasedAppsCANBasedSpeedEnabled = 1;
  set(gPfArdo_ZoneStopProgrammable0SpdAndAppsIdleEnabl, cap, 16);
  set(gPfArdo_IOLogicEnabled, cap, 12);
  // Copies the flag just decoded from bit 12, so it must stay below that line.
  gPfArdo_AbsoluteAppsAccError = gPfArdo_IOLogicEnabled;
  set(gPfArdo_CombinedReverseAndLowForksInputs, cap, 11);
  set(gPfArdo_0SpeedCapableAppsIdle, cap, 10);
  if (IdBlockBit(cap, 9)) {
    gPfArdo_ForwRevAsymetricComp = gPfArdo_ForwRevAsymetricComp2 = 1;
    // Plugging needs bits 9 and 10 together, and bit 10 has to be decoded first. A cap of 0x600
    // sets both compensation flags and plugging, while 0x200 sets the compensation flags alone.
    if (gPfArdo_0SpeedCapableAppsIdle != 0) gPfArdo_PluggingCapable = 1;
  }
  if (IdBlockBit(cap, 8)) gPfArdo_EnhancedLowForksCANReverse = gPfArdo_VehicleSpeedThresholdHzOutDrv = 1;
  set(gPfArdo_12VSensorDCSupply, cap, 7);
  set(gPfArdo_DualCANChassisCANBusDataStruct, cap, 6);
  set(gPfArdo_DualChassisCANBusses, cap, 5);
  // The mirror always equals its source, whatever bit 5 says; the maximum
  // speed capture goes with the dual-CAN data structure.
  gPfArdo_MaxSpdHzAndMphCapture = gPfArdo_DualCANChassisCANBusDataStruct;
  gPfArdo_DualCANChassisCANBusDataStruct2 = gPfArdo_DualCANChassisCANBusDataStruct;
  set(gPfArdo_ExtraWideBandCapable, cap, 4);
  if (IdBlockBit(cap, 21)) {
    gPfArdo_10VAPPS = 1;
    gInputFullScale = 11.56L;
  }
  set(gPfArdo_MoreFlgsJoyStickDualApps, ext, 0);
  set(gPfArdo_MoreFlgsAuxIGNEN, ext, 1);
  set(gPfArdo_CANSpeeds1xxKbpsSupported, ext, 2);
  set(gPfArdo_CaptureAppsSpdFineTuning, ext, 3);
  // This second flag has no bit of its own and follows extension bit 3. The whole ext group stays
  // at 0 when capability bit 9 is clear, because the caller then passes a zero word.
  gPfArdo_CaptureAppsSpdFineTuning2 = gPfArdo_CaptureAppsSpdFineTuning;
  set(gPfArdo_ForwAndRevSpeedsForSpeeds18, ext, 4);
  set(gPfArdo_CANSpeedIs9Bit, ext, 5);
  set(gPfArdo_SpeedChangeIdlePlugging, ext, 6);
  set(gPfArdo_AuxTachSignalENGOff, ext, 7);
  set(gPfArdo_IdleSwitchOnPins345, ext, 8);
  set(gPfArdo_IdleSwitchIs3648VHardWired, ext, 9);
  set(gPfArdo_SpdSnsOutPins46, ext, 10);
  set(gPfArdo_FirmWareVersionReadout, ext, 11);
  set(gPfArdo_IGNKeyOut, ext, 12);
  set(gPfArdo_APPSStartUpByPassEnabled, ext, 13);
  set(gPfArdo_AccntbltyEnabled, ext, 14);
  set(gPfArdo_AltLandSpeedSAEJ1939, ext, 15);
}

}  // namespace

// Expects the complete reply in gRxBuf and the structure generation in structNo. The address,
// sub-byte and generation are only read; products is the one reference parameter written. The
// settings decoder relies on the flags set here, so this has to run before it.
void Ecm_Decode_Id(uint8_t& address, uint8_t& idSub, int32_t& products, int32_t& structNo) {
  // Step 1: the head.
  if (structNo == 1) {
    gEcmIdByte5 = Be24(5);
    gEcmOptionBits = Be24(9);
    gEcmOptionByte_Cur = Be24(12);
    // A generation-1 block has no extension words.
    gEcmOptionBits2 = 0;
    gEcmSettingBits2_Cur = 0;
    gEcmOptionBits3 = 0;
  } else if (structNo == 2) {
    gEcmIdByte5 = Le32(5);
    gEcmOptionBits = Le32(9);
    gEcmOptionByte_Cur = Le32(13);
    // Bit 9 can be tested only once the capability word has been read. It guards offsets 73 to 84,
    // which hold the three extension words one after another.
    if (IdBlockBit(gEcmOptionBits, 9)) {
      gEcmOptionBits2 = Le32(73);
      gEcmSettingBits2_Cur = Le32(77);
      gEcmOptionBits3 = Le32(81);
    } else {
      // Not carried by this block: the extended capability bits must not
      // come from the previously connected module.
      gEcmOptionBits2 = 0;
      gEcmSettingBits2_Cur = 0;
      gEcmOptionBits3 = 0;
    }
    uint16_t kept = 0;
    Mem_Copy(&kept, &gRxBuf[107], 2);
    gEcmIdKeptWord = kept;
  }

  // This exit comes before the address and capability rules, so the values those rules would
  // provide, such as the full scale and the zone count, are given their defaults here.
  if (structNo != 1 && structNo != 2) {
    // No layout for this structure generation: nothing of the block is
    // trusted and nothing of the previous module is kept.
    gEcmIdByte5 = 0;
    gEcmOptionBits = 0;
    gEcmOptionByte_Cur = 0;
    gEcmOptionBits2 = 0;
    gEcmSettingBits2_Cur = 0;
    gEcmOptionBits3 = 0;
    gEcmIdKeptWord = 0;
    ResetIdentifiedFlags();
    gGen2Product = 1;
    gInputFullScale = 5.0L;
    gIrRfZoneCount = 4;
    products = kProductsUnclassified;
    return;
  }

  // Step 2.
  products = static_cast<int32_t>(gEcmIdByte5);
  // Step 3.
  // (This also clears gPfArdo_ForwRevAsymetricComp2; step 7 sets it again
  // from capability bit 9 for a generation-2 speed-control module.)
  ResetIdentifiedFlags();
  // Step 4.
  gGen2Product = 1;
  // Step 5.
  AddressRules(address, idSub);
  const uint32_t cap = gEcmOptionBits;
  // Steps 6 and 7 exclude each other.
  if (gPfTelem_BigQuill == 0 && gPfArdo_ExtendedDataStructureFlag != 2) {
    // The order of these three calls matters: the sub-byte rules supply flags that the capability
    // step reads, and the product rules then clear flags that the capability step may have set.
    Gen1SubByteRules(address, idSub);
    OrdinaryCapabilities(cap, static_cast<uint32_t>(products));
    OrdinaryProductRules(idSub, cap, products);
  } else if (gPfArdo_ExtendedDataStructureFlag == 2) {
    Gen2ArdoCapabilities(cap, gEcmOptionBits2);
  }
  // Step 8: BigQuill.
  if (gPfTelem_BigQuill != 0) {
    // Clears product bits 0 to 6 and keeps bit 7 and above, so 0x1FF becomes 0x180. With bits 1
    // and 2 gone, the settings decoder doesn't read the block as speed-control settings.
    // gEcmIdByte5 still holds the set as the module reported it.
    products = static_cast<int32_t>(static_cast<uint32_t>(products) & ~0x7Fu);
    gPfArdo_DataLoggingEnabled = 1;
    gInputFullScale = 5.0L;
    MainPageVariant[kTabTelem] = 2;
    gPfTelem_DisplayEnabled = 1;
    // Product bit 7 survives the mask above, so it can still be tested here. The value is 2, where
    // an ordinary module gets 1 from OrdinaryProductRules.
    if (IdBlockBit(static_cast<uint32_t>(products), 7)) gPfAcc_Gen2ExtendedDataStructureNo = 2;
    gPfTelem_Gen2ExtendedDataStructureNo = 2;
  }
}
