// The classifier of structure-generation-0 modules (module_classify.h).
#include "settings/module_classify.h"

#include <initializer_list>

#include "settings/feature_flags.h"
#include "settings/image_frame.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"

namespace {


bool ModuleClassifyBit(uint32_t v, int n) { return ((v >> n) & 1u) != 0; }

bool IdIn(uint8_t id, std::initializer_list<uint8_t> ids) {
  for (uint8_t i : ids)
    if (i == id) return true;
  return false;
}

// The whole feature-flag block of a product group.
void ClearIdleFileFlags() { Pf_ClearBlock(4); }

void ClearSdFlags() { Pf_ClearBlock(3); }

void ClearArdoFlags() { Pf_ClearBlock(2); }

void ClearTessFlags() { Pf_ClearBlock(1); }

// The head shared by the Gen 2 single IDs: product set, option bits and the
// group's capability word from the reply.
void Gen2Head(uint32_t& capabilityWord, int32_t& products) {
  // Byte 0x25 is the high half, so capability bits 15 to 8 come from it and bits 7 to 0 from byte
  // 0x26: bytes 0x01 and 0x80 give 0x0180, bits 8 and 7. The product set is replaced by reply byte
  // 5, where the first-generation functions mostly add a bit to what the caller passed.
  gGen2Product = 1;
  gEcmIdByte5 = gRxBuf[5];
  gEcmOptionBits = gRxBuf[6];
  capabilityWord = static_cast<uint32_t>(gRxBuf[0x25]) * 256u + gRxBuf[0x26];
  products = static_cast<int32_t>(gEcmIdByte5);
}

// Reply positions of the first-generation speed-control layout, with or
// without the traction bytes.
void SetArdoPositions(bool traction) {
  // The traction fields start at 51, 53, 55 and 57, which moves the scale bytes from 51 up to 59.
  // Without traction the four traction positions are not written and keep their earlier values, so
  // a reader must check the traction flag before using them.
  if (traction) {
    gArdoScaleBytesPos = 59;
    gArdoLiftTruckIdPos = 49;
    gArdoTractionDiffPos = 51;
    gArdoTractionIdleNoisePos = 53;
    gArdoTractionWotSpeedPos = 55;
    gArdoTractionDiff2Pos = 57;
  } else {
    gArdoScaleBytesPos = 51;
    gArdoLiftTruckIdPos = 49;
  }
  // The encoder finds the calibration gain of the block at the same place.
  gArdo_CalibOffset = gArdoScaleBytesPos;
}

void IdentifyFirstGenArdo(uint8_t id, int32_t& products) {
  if (id == 0x65)
    products = kProductsUnclassified;
  else
    products |= kProductBitArdo;
  // The clear has to precede the assignments below. They raise a flag on a match and do nothing
  // otherwise, so the zeros left here are the answer for whatever the module lacks.
  ClearArdoFlags();
  gGroup1Caps = 0;
  if (IdIn(id, {0x64, 0x6B, 0x6E})) gPfArdo_2ndSpeedGNDSwitched = 1;
  // The ID lists overlap, and one ID collects flags from several of them. 0x64 gets the
  // ground-switched second speed, AutoCal and traction, so its scale bytes are at 59; 0x6C gets
  // AutoCal and the combo flag but no traction, so they are at 51.
  if (IdIn(id, {0x62, 0x63, 0x64, 0x6C, 0x6D, 0x6E})) gPfArdo_AutoCal = 1;
  if (IdIn(id, {0x61, 0x62, 0x6C})) gPfArdo_Ardo1TessarinCombo = 1;
  if (IdIn(id, {0x61, 0x62, 0x63, 0x64})) gPfArdo_Traction = 1;
  if (id == 0x61) {
    gPfArdo_ETC = 1;
    gPfArdo_Velomance = 1;
  }
  // A module reporting 0x65 has traction (set below); its positions follow
  // the traction layout so that the traction bytes are read from defined
  // places instead of whatever an earlier module left.
  SetArdoPositions(gPfArdo_Traction != 0 || id == 0x65);
  if (ModuleClassifyBit(gRxBuf[0x0D], 5)) gPfArdo_APPSCapture = 1;
  // Either source is enough for this flag: ID 0x61 has already raised it above, and a clear bit
  // here does not take it back.
  if (ModuleClassifyBit(gRxBuf[0x2F], 1)) gPfArdo_Velomance = 1;
  if (ModuleClassifyBit(gRxBuf[0x2F], 2)) gPfArdo_EncoderFaultEnabled = 1;
  if (id == 0x65) {
    gPfArdo_Traction = 1;
    gPfArdo_ETC = 1;
    products = kProductsUnclassified;
  }
}

void IdentifyFirstGenTess(uint8_t id, int32_t& products) {
  if (id == 0x6F)
    products = kProductsUnclassified;
  else
    products |= kProductBitTessarin;
  ClearTessFlags();
  // These two start at 1 and the ID lists below withdraw them, so the defaults must be set first.
  // An ID in none of the lists, such as 0x70, keeps both.
  gPfTess_AuxInput = 1;
  gPfTess_AutoCal = 1;
  gGroup1Caps = 0;
  if (IdIn(id, {0x74, 0x76, 0x78, 0x7A, 0x7C, 0x7E, 0x83})) {
    gPfTess_GNDSwitched = 1;
    gPfArdo_2ndSpeedGNDSwitched = 1;
  }
  if (IdIn(id, {0x74, 0x75})) {
    gPfTess_AuxInput = 0;
    gPfTess_AutoCal = 0;
  }
  if (IdIn(id, {0x76, 0x77})) gPfTess_AutoCal = 0;
  // A combo unit also counts as a speed-control product, hence the second product bit. This test
  // must stay ahead of the traction test, which reads the combo flag to decide whether the
  // speed-control side gets traction too: 0x7C is in both lists, 0x7E only in the traction list.
  if (IdIn(id, {0x78, 0x79, 0x7C, 0x7D, 0x80, 0x83})) {
    gPfTess_TessarinArdo1Combo = 1;
    gPfArdo_Ardo1TessarinCombo = 1;
    products |= kProductBitArdo;
  }
  if (IdIn(id, {0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x83})) {
    gPfTess_Traction = 1;
    if (gPfArdo_Ardo1TessarinCombo != 0) gPfArdo_Traction = 1;
  }
  if (IdIn(id, {0x80, 0x83})) {
    gPfTess_AutoCal = 0;
    gPfArdo_AutoCal = 0;
    gPfArdo_ETC = 1;
    gPfTess_ETC = 1;
    gPfTess_EtcCombo = 1;
    gPfArdo_Velomance = 1;
  }
  if (ModuleClassifyBit(gRxBuf[0x13], 3)) gPfTess_APPSCapture = 1;
  // 0x6F appears in none of the ID lists above, so its feature set is spelled out here, and its
  // product set stays the unclassified value instead of a sum of product bits.
  if (id == 0x6F) {
    gPfTess_AuxInput = 1;
    gPfTess_TessarinArdo1Combo = 1;
    gPfTess_AutoCal = 1;
    gPfTess_Traction = 1;
    gPfTess_ETC = 1;
    gPfTess_APPSCapture = 1;
    gPfArdo_Ardo1TessarinCombo = 1;
    gPfArdo_Traction = 1;
    gPfArdo_ETC = 1;
    products = kProductsUnclassified;
  }
}

void IdentifyFirstGenIdle(int32_t& products) {
  products |= kProductBitIdleCtrl;
  ClearIdleFileFlags();
  const uint8_t b = gRxBuf[0x13];
  if (ModuleClassifyBit(b, 4)) gPfIdle_IdleCtrlIsForBus = 1;
  // Bits 2 and 4 together mark the Gen15 variant, and bit 4 alone a bus module. A byte of 0x10
  // therefore leaves the bus flag set, while 0x14 raises it on the line above and has it taken
  // back here. Bit 2 alone selects neither.
  if (ModuleClassifyBit(b, 2) && ModuleClassifyBit(b, 4)) {
    gPfIdle_IdleCtrlGen15Flag = 1;
    gPfIdle_IdleCtrlIsForBus = 0;
    gPfIdle_IdleCtrlIsForTruck = 0;
    gPfIdle_IdleCtrlIsForForkLift = 0;
    gPfIdle_IdleCtrlHasParkBrakeEnableEquation = 1;
    gPfIdle_IdleCtrlHasSeatSwitchEnableEquation = 1;
    gPfIdle_IdleCtrlHasAppsThresholdEnableEquation = 1;
    // Byte 5 is the high half: 0x01 and 0x03 give 0x0103, in which bits 0 and 1 are both set. The
    // largest value is 65535, so the narrowing to 16 bits below loses nothing.
    gIdle_Gen15OptionWord = static_cast<int32_t>(gRxBuf[5]) * 256 + gRxBuf[6];
    gIdle_Gen15FeatureWord = static_cast<uint16_t>(gIdle_Gen15OptionWord);  // sent back by the image
    if (ModuleClassifyBit(static_cast<uint32_t>(gIdle_Gen15OptionWord), 0)) gPfIdle_IdleCtrlGen15HasStartInterLockEnabledFla = 1;
    if (ModuleClassifyBit(static_cast<uint32_t>(gIdle_Gen15OptionWord), 1)) gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo = 1;
  }
  gGroup1Caps = 0;
}

void IdentifyFirstGenShutdown(int32_t& products) {
  products |= kProductBitShutdown;
  ClearSdFlags();
  // No reply byte is consulted: this generation gets all six inputs by its ID alone, whereas
  // IdentifyGen2Shutdown takes the same six from capability bits.
  gPfSd_EngineCoolantTempEnabled = 1;
  gPfSd_TransmissionFluidTempEnabled = 1;
  gPfSd_FuelLevelEnabled = 1;
  gPfSd_EngineOilPressureEnabled = 1;
  gPfSd_Aux2Enabled = 1;
  gPfSd_Aux3Enabled = 1;
  gGroup1Caps = 0;
}

void IdentifyGen2Tess(uint8_t idSub, int32_t& products) {
  // Must run first, because the option bits, the capability word and the product set tested below
  // are all what this call has just stored from the reply.
  Gen2Head(gTess_CapabilityWord, products);
  // Sent back by the encoder at bytes 0x25-0x26, where it was read.
  gTess_FeatureWord = static_cast<int32_t>(gTess_CapabilityWord);
  ClearTessFlags();
  gPfTess_AuxInput = 1;
  gGroup1Caps = 0;
  const uint32_t opt = gEcmOptionBits;
  const uint32_t cap = gTess_CapabilityWord;
  if (ModuleClassifyBit(static_cast<uint32_t>(products), 2)) gPfTess_TessarinArdo1Combo = 1;
  if (idSub == 1) gPfTess_GNDSwitched = 1;
  if (ModuleClassifyBit(opt, 1)) gPfTess_APPSCapture = 1;
  if (ModuleClassifyBit(opt, 0)) gPfTess_Traction = 1;
  if (ModuleClassifyBit(opt, 2)) gPfTess_ThrottleRampLimit = 1;
  if (ModuleClassifyBit(opt, 3)) gPfTess_WideBandSpeedSensorAMP = 1;
  if (ModuleClassifyBit(opt, 5)) gPfTess_ElectricDeClutchResumePreviousGearEnable2 = 1;
  if (ModuleClassifyBit(opt, 6)) {
    gPfTess_Gen2TractionSignalSmoothing3Spd = 1;
    gPfTess_Gen2SmoothingMirror = 1;
  }
  if (ModuleClassifyBit(opt, 7)) gPfTess_Gen2TractionEnabled = 1;
  if (ModuleClassifyBit(cap, 15)) gPfTess_DataLoggingEnabled = 1;
  if (ModuleClassifyBit(cap, 8)) gPfTess_SpeedSensorFilteringCapable = 1;
  // This bit works the other way round from its neighbours: set, it removes the auxiliary input
  // that was switched on by default above.
  if (ModuleClassifyBit(cap, 7)) gPfTess_AuxInput = 0;
  // Relies on the combo flag having been settled from the product set earlier in this function; a
  // combo module does not get this flag even with bit 0 set.
  if (ModuleClassifyBit(cap, 0) && gPfTess_TessarinArdo1Combo == 0) gPfTess_AppsCodesStoredInTessarinFaults = 1;
  if (ModuleClassifyBit(cap, 14)) gPfTess_WetBrakeController = 1;
  if (ModuleClassifyBit(cap, 13)) gPfTess_MastLimitController = 1;
  if (ModuleClassifyBit(cap, 12)) gPfTess_SoftStopController = 1;
  if (ModuleClassifyBit(cap, 10)) gPfTess_SS = 1;
  // Bit 5 counts only together with bit 4: a capability word of 0x0030 raises both flags, 0x0020
  // neither.
  if (ModuleClassifyBit(cap, 4)) {
    gPfTess_ElectricDeClutch = 1;
    if (ModuleClassifyBit(cap, 5)) gPfTess_ElectricDeClutchSignalFlipEnabled = 1;
  }
  if (ModuleClassifyBit(cap, 9)) gPfTess_PedalDanceFieldCaptureEnabled = 1;
  if (ModuleClassifyBit(cap, 11)) {
    gPfTess_BreakPedalDeClutchEnabled = 1;
    gTess_BrakePedalDeClutchShown = 1;
    gTess_BrakePedalDeClutchAuxShown = 1;
  }
  if (ModuleClassifyBit(cap, 6)) gPfTess_ElectricDeClutchResumePreviousGearEnable = 1;
  if (ModuleClassifyBit(cap, 3)) gPfTess_TransBrake = 1;
}

void IdentifyGen2Ardo(uint8_t idSub, int32_t& products) {
  Gen2Head(gArdo_CapabilityWord, products);
  // Sent back by the encoder at bytes 0x25-0x26, where it was read.
  gArdo_FeatureWord = static_cast<int32_t>(gArdo_CapabilityWord);
  ClearArdoFlags();
  gGroup1Caps = 0;
  const uint32_t opt = gEcmOptionBits;
  const uint32_t cap = gArdo_CapabilityWord;
  if (ModuleClassifyBit(static_cast<uint32_t>(products), 2)) gPfTess_TessarinArdo1Combo = 1;
  if (ModuleClassifyBit(static_cast<uint32_t>(products), 1)) gPfArdo_Ardo1TessarinCombo = 1;
  if (idSub == 1) gPfArdo_Truck = 1;
  // This flag also widens the frequency range: Limits_Init takes 7800 Hz instead of 1950 Hz as the
  // maximum for it, as it does for the wide-band sensor flag below, unless the module is a
  // joystick one.
  if (idSub == 3) gPfArdo_ElectricForkLift = 1;
  if (ModuleClassifyBit(opt, 1)) gPfArdo_APPSCapture = 1;
  if (ModuleClassifyBit(opt, 0)) gPfArdo_Traction = 1;
  if (ModuleClassifyBit(opt, 2)) gPfArdo_ThrottleRampLimit = 1;
  if (ModuleClassifyBit(opt, 3)) gPfArdo_WideBandSpeedSensorAMP = 1;
  if (ModuleClassifyBit(opt, 6)) {
    gPfArdo_Gen2TractionSignalSmoothingAnd3Spd = 1;
    gPfArdo_Gen2SmoothingMirror = 1;
  }
  if (ModuleClassifyBit(opt, 7)) gPfArdo_Gen2TractionEnabled = 1;
  if (ModuleClassifyBit(cap, 0)) gPfArdo_Velomance = 1;
  if (ModuleClassifyBit(cap, 1)) gPfArdo_3rdSpeed = 1;
  if (ModuleClassifyBit(cap, 2)) gPfArdo_Speed3PriorityVsSpeed1And2 = 1;
  if (ModuleClassifyBit(cap, 4)) gPfArdo_PulsingAPPS2Supply = 1;
  if (ModuleClassifyBit(cap, 15)) gPfArdo_DataLoggingEnabled = 1;
  if (ModuleClassifyBit(cap, 8)) gPfArdo_SpeedSensorFilteringCapable = 1;
  // Throttle tuning displaces the ramp limit, so this must follow the option-bit test that may
  // have raised it. With option bit 2 and capability bit 7 both set, the ramp limit ends at 0.
  if (ModuleClassifyBit(cap, 7)) {
    gPfArdo_ThrottleTuningEnabled = 1;
    gPfArdo_ThrottleRampLimit = 0;
  }
  if (ModuleClassifyBit(cap, 13)) gPfArdo_Speed12TransitionsCapable = 1;
  if (ModuleClassifyBit(cap, 14)) gPfArdo_StartUpSpeedLimitONOFFCapable = 1;
}

void IdentifyGen2Shutdown(uint8_t idSub, int32_t& products) {
  Gen2Head(gSd_CapabilityWord, products);
  ClearSdFlags();
  gGroup1Caps = 0;
  const uint32_t cap = gSd_CapabilityWord;
  if (idSub == 1) gPfSd_ShutDownForTruck = 1;
  if (idSub == 2) gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown = 1;
  if (idSub == 5) gPfSd_ShutDownForSchoolBusIdleCtrlAndShutDown = 1;
  // The six inputs are spread over both capability bytes: a word of 0x0701 enables coolant
  // temperature, transmission fluid temperature, fuel level and oil pressure, and leaves the two
  // auxiliary inputs off.
  if (ModuleClassifyBit(cap, 8)) gPfSd_EngineCoolantTempEnabled = 1;
  if (ModuleClassifyBit(cap, 9)) gPfSd_TransmissionFluidTempEnabled = 1;
  if (ModuleClassifyBit(cap, 10)) gPfSd_FuelLevelEnabled = 1;
  if (ModuleClassifyBit(cap, 0)) gPfSd_EngineOilPressureEnabled = 1;
  if (ModuleClassifyBit(cap, 1)) gPfSd_Aux2Enabled = 1;
  if (ModuleClassifyBit(cap, 2)) gPfSd_Aux3Enabled = 1;
  if (ModuleClassifyBit(cap, 15)) gPfSd_DataLoggingEnabled = 1;
  if (ModuleClassifyBit(cap, 7)) gPfSd_ShutDownONOFFEnabled = 1;
}

void IdentifyGen2Idle(uint8_t idSub, int32_t& products) {
  Gen2Head(gIdle_CapabilityWord, products);
  gIdle_FeatureWord = static_cast<int32_t>(gIdle_CapabilityWord);  // sent back by the image
  ClearIdleFileFlags();
  gPfIdle_IdleCtrlHasAppsCapture = 1;
  gGroup1Caps = 0;
  const uint32_t cap = gIdle_CapabilityWord;
  if (ModuleClassifyBit(cap, 0)) gPfIdle_IdleCtrlHasIdleUp1 = 1;
  if (ModuleClassifyBit(cap, 1)) gPfIdle_IdleCtrlHasIdleUp2 = 1;
  if (ModuleClassifyBit(cap, 2)) gPfIdle_IdleCtrlHasIdleUp3 = 1;
  // Sub-ID 1 does not settle the vehicle by itself; bits 3 and 4 do. Under another sub-ID those
  // bits are ignored.
  if (idSub == 1) {
    if (ModuleClassifyBit(cap, 3)) gPfIdle_IdleCtrlIsForTruck = 1;
    if (ModuleClassifyBit(cap, 4)) gPfIdle_IdleCtrlIsForForkLift = 1;
  }
  if (idSub == 2) gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown = 1;
  if (idSub == 5) gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown = 1;
  if (ModuleClassifyBit(cap, 7)) gPfIdle_IdleCtrlIsDisabled = 1;
  if (ModuleClassifyBit(cap, 15)) gPfIdle_DataLoggingEnabled = 1;
  if (ModuleClassifyBit(cap, 6)) gPfIdle_EngineWarmUpEnabled = 1;
  if (ModuleClassifyBit(cap, 9)) gPfIdle_OverrideIdleCtrlIdleUp1Or2 = 1;
  if (ModuleClassifyBit(cap, 8)) gPfIdle_IdleCtrlHasRPMCapableIdleUp = 1;
  if (ModuleClassifyBit(cap, 12)) gPfIdle_IdleCtrlHasRPMRampCapableIdleUp = 1;
  // Combined idle and shutdown modules, sub-IDs 2 and 5, report the three enable conditions one by
  // one: 0x2800 gives park brake and seat switch but no APPS threshold. For other sub-IDs the bits
  // are not consulted and all three conditions are present.
  if (gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown != 0 || gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown != 0) {
    gPfIdle_IdleCtrlHasParkBrakeEnableEquation = ModuleClassifyBit(cap, 11) ? 1 : 0;
    gPfIdle_IdleCtrlHasSeatSwitchEnableEquation = ModuleClassifyBit(cap, 13) ? 1 : 0;
    gPfIdle_IdleCtrlHasAppsThresholdEnableEquation = ModuleClassifyBit(cap, 14) ? 1 : 0;
  } else {
    gPfIdle_IdleCtrlHasParkBrakeEnableEquation = 1;
    gPfIdle_IdleCtrlHasSeatSwitchEnableEquation = 1;
    gPfIdle_IdleCtrlHasAppsThresholdEnableEquation = 1;
  }
}

}  // namespace

// Expects the identification reply in gRxBuf, since the functions it calls read option and
// capability bytes there. Neither id nor idSub is changed.
void Ecm_Identify(uint8_t& id, uint8_t& idSub, int32_t& products) {
  // Gen2Head raises this again for the four Gen 2 IDs, so first-generation and unknown modules end
  // with 0. Limits_Init branches on it and has to run after the classification.
  gGen2Product = 0;
  // The single IDs 0x81 and 0x82 must be tested before the ranges: both lie within 0x6F to 0x83
  // and would otherwise be classified by IdentifyFirstGenTess.
  if (id == 0x81) {
    products |= kProductBitSpeedo;
  } else if (id == 0x82) {
    IdentifyFirstGenIdle(products);
  } else if (id == 0x84) {
    IdentifyFirstGenShutdown(products);
  } else if (id >= 0x61 && id <= 0x6E) {
    IdentifyFirstGenArdo(id, products);
  } else if (id >= 0x6F && id <= 0x83) {
    IdentifyFirstGenTess(id, products);
  } else if (id == 0x87) {
    IdentifyGen2Tess(idSub, products);
  } else if (id == 0x5F) {
    IdentifyGen2Ardo(idSub, products);
  } else if (id == 0xB4) {
    IdentifyGen2Shutdown(idSub, products);
  } else if (id == 0x96) {
    IdentifyGen2Idle(idSub, products);
  } else {
    // An unknown ID discards the product bits the caller passed in and leaves the feature-flag
    // blocks as they were.
    products = kProductsUnclassified;
  }
}
