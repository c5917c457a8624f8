// Capability-word decoders: each product group's settings reply of structure
// generation 1 or 2 opens with a capability word, which these decoders keep
// for the encoders and turn into the group's feature flags.
//
// Capability word at the head of a settings reply (frame offsets of the
// reply each decoder is handed):
//
//   OFFSET  SIZE  MEANING
//   5       3     generation 1: 24-bit word, high byte first
//   5       4     generation 2: 32-bit word, low byte first
//
// A reply whose length byte (frame byte 4) does not cover the whole word
// carries no word: the decoder then changes nothing, so the word and every
// flag derived from it keep their values.
//
// The ID sub-byte of a generation-1 reply is 0x20 plus a variant code; the
// decoders test the whole byte (0x21 to 0x26, 0x2B).
//
// A flag "set by bit n" becomes 1 when the bit is 1 and otherwise keeps the
// value it had after the clearing step of its decoder.
#include "link/module_identity.h"
#include "link/settings_decode.h"

namespace {

bool CapabilityBit(uint32_t v, int n) { return ((v >> n) & 1u) != 0; }

std::optional<uint32_t> Word24(const LinkBuf& rx) { return sdec::Frame(rx).W24(5); }
std::optional<uint32_t> Word32(const LinkBuf& rx) { return sdec::Frame(rx).L32(5); }

void SetIf(int32_t& flag, uint32_t word, int n) {
  if (CapabilityBit(word, n)) flag = 1;
}

void AccCaps(uint32_t word) {
  gAcc_CapabilityBits = word;
  gPfAcc_ProgrammableAccessCodes = 0;
  gPfAcc_ProgrammableAccessCodes2 = 0;
  SetIf(gPfAcc_ProgrammableAccessCodes, word, 0);
  SetIf(gPfAcc_ProgrammableAccessCodes2, word, 1);
}

}  // namespace

void Rx_Decode_ArdoCaps(const LinkBuf& rx, uint8_t& /*id*/, uint8_t& idSub, int32_t& products, int32_t& structNo) {
  // Generations 1 and 2 carry the word; any other keeps the one it has.
  if (structNo == 1 || structNo == 2) {
    const auto word = structNo == 1 ? Word24(rx) : Word32(rx);
    if (!word) return;
    gArdo_CapabilityWord = *word;
  }
  const uint32_t w = gArdo_CapabilityWord;

  gPfArdo_2ndSpeedGNDSwitched = 0;
  gPfArdo_Ardo1TessarinCombo = 0;
  gPfArdo_ETC = 0;
  gPfArdo_Gen2ETC = 0;
  gPfArdo_Velomance = 0;
  gPfArdo_3rdSpeed = 0;
  gPfArdo_Truck = 0;
  gPfArdo_EncoderFaultEnabled = 0;
  gPfArdo_ElectricForkLift = 0;
  gPfArdo_Speed3PriorityVsSpeed1And2 = 0;
  gPfArdo_Speed12TransitionsCapable = 0;
  gPfArdo_StartUpSpeedLimitONOFFCapable = 0;
  gPfArdo_PulsingAPPS2Supply = 0;
  gPfArdo_4thSpeed = 0;
  gPfArdo_3APPS = 0;
  gPfArdo_FloorMagnets = 0;
  gPfArdo_Ardo1MovingSpeedEnabled = 0;

  if (structNo == 1) {
    if (CapabilityBit(static_cast<uint32_t>(products), 1)) gPfArdo_Ardo1TessarinCombo = 1;
    switch (idSub) {
      case 0x21: gPfArdo_Truck = 1; break;
      case 0x22: gPfArdo_Truck = 0; break;
      case 0x23: gPfArdo_ElectricForkLift = 1; break;
      case 0x24: gPfArdo_Gen2ETC = 1; break;
      case 0x25: gPfArdo_3APPS = 1; break;
      case 0x26:
        gPfArdo_3APPS = 1;
        gPfArdo_Truck = 1;
        break;
      case 0x2B: gPfArdo_FloorMagnets = 1; break;
      default: break;
    }
  }

  if (gPfArdo_ExtendedDataStructureFlag == 2) {
    gPfArdo_Velomance = 1;
    gPfArdo_3rdSpeed = 1;
    gPfArdo_4thSpeed = 1;
    gPfArdo_DataLoggingEnabled = 1;
    gPfArdo_PulsingAPPS2Supply = 0;
    SetIf(gPfArdo_Speed12TransitionsCapable, w, 13);
    SetIf(gPfArdo_StartUpSpeedLimitONOFFCapable, w, 14);
    SetIf(gPfArdo_Ardo1MovingSpeedEnabled, w, 25);
  } else {
    SetIf(gPfArdo_Velomance, w, 0);
    SetIf(gPfArdo_3rdSpeed, w, 1);
    SetIf(gPfArdo_4thSpeed, w, 3);
    SetIf(gPfArdo_Speed3PriorityVsSpeed1And2, w, 2);
    SetIf(gPfArdo_PulsingAPPS2Supply, w, 4);
    gPfArdo_EncoderFaultEnabled = 1;
    SetIf(gPfArdo_Speed12TransitionsCapable, w, 13);
    SetIf(gPfArdo_StartUpSpeedLimitONOFFCapable, w, 14);
    SetIf(gPfArdo_DataLoggingEnabled, w, 15);
    SetIf(gPfArdo_Ardo1MovingSpeedEnabled, w, 20);
  }
}

void Rx_Decode_AccCtrlCaps(const LinkBuf& rx, uint8_t& /*id*/, uint8_t& /*idSub*/, int32_t& /*products*/) {
  if (const auto w = Word24(rx)) AccCaps(*w);
}

void Rx_Decode_AccCtrlCaps2(const LinkBuf& rx, uint8_t& /*id*/, uint8_t& /*idSub*/, int32_t& /*products*/) {
  if (const auto w = Word32(rx)) AccCaps(*w);
}

void Rx_Decode_TessCaps(const LinkBuf& rx, uint8_t& /*id*/, uint8_t& idSub, int32_t& products) {
  const auto word = Word24(rx);
  if (!word) return;
  const uint32_t w = *word;
  gTess_CapabilityWord = w;
  gPfTess_GNDSwitched = 0;
  gPfTess_TessarinArdo1Combo = 0;
  gPfTess_ETC = 0;
  gPfTess_EtcCombo = 0;
  gPfTess_AppsCodesStoredInTessarinFaults = 0;
  gPfTess_ElectricDeClutch = 0;
  gPfTess_TransBrake = 0;
  gPfTess_ElectricDeClutchSignalFlipEnabled = 0;
  gPfTess_PedalDanceFieldCaptureEnabled = 0;
  gPfTess_BreakPedalDeClutchEnabled = 0;
  gPfTess_ElectricDeClutchResumePreviousGearEnable = 0;
  gPfTess_AuxInput = 1;

  if (CapabilityBit(static_cast<uint32_t>(products), 2)) gPfTess_TessarinArdo1Combo = 1;
  if (idSub == 0x21)
    gPfTess_GNDSwitched = 1;
  else if (idSub == 0x22)
    gPfTess_GNDSwitched = 0;
  else if (idSub == 0x24)
    gPfTess_SoftStopController = 1;

  if (CapabilityBit(w, 7)) gPfTess_AuxInput = 0;
  if (CapabilityBit(w, 0) && gPfTess_TessarinArdo1Combo == 0) gPfTess_AppsCodesStoredInTessarinFaults = 1;
  SetIf(gPfTess_DataLoggingEnabled, w, 15);
  if (CapabilityBit(w, 4)) {
    gPfTess_ElectricDeClutch = 1;
    SetIf(gPfTess_ElectricDeClutchSignalFlipEnabled, w, 5);
  }
  SetIf(gPfTess_PedalDanceFieldCaptureEnabled, w, 9);
  SetIf(gPfTess_BreakPedalDeClutchEnabled, w, 11);
  SetIf(gPfTess_ElectricDeClutchResumePreviousGearEnable, w, 6);
  SetIf(gPfTess_TransBrake, w, 3);
  if (gPfTess_SoftStopController != 0) gPfTess_DataLoggingEnabled = 0;
}

void Rx_Decode_IdleCaps(const LinkBuf& rx, uint8_t& /*id*/, uint8_t& idSub, int32_t& /*products*/) {
  const auto word = Word24(rx);
  if (!word) return;
  const uint32_t w = *word;
  gIdle_CapabilityWord = w;
  // The idle-control flags of the settings file, except the two structure
  // flags that the identification block sets.
  const int32_t keepStruct = gPfIdle_IdleCtrlExtendedDataStructureFlag;
  const int32_t keepDpf = gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF;
#define CLR(name) name = 0;
  PF_IDLE_FLAGS(CLR)
#undef CLR
  gPfIdle_IdleCtrlExtendedDataStructureFlag = keepStruct;
  gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = keepDpf;
  gPfIdle_IdleCtrlHasAppsCapture = 1;

  if (idSub == 0x21) {
    SetIf(gPfIdle_IdleCtrlIsForTruck, w, 3);
    SetIf(gPfIdle_IdleCtrlIsForForkLift, w, 4);
  } else if (idSub == 0x22) {
    gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown = 1;
  } else if (idSub == 0x23) {
    gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo = 1;
  } else if (idSub == 0x25) {
    gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown = 1;
  }
  SetIf(gPfIdle_IdleCtrlHasIdleUp1, w, 0);
  SetIf(gPfIdle_IdleCtrlHasIdleUp2, w, 1);
  SetIf(gPfIdle_IdleCtrlHasIdleUp3, w, 2);

  if (idSub == 0x23) {
    gPfIdle_IdleCtrlGen15HasStartInterLockEnabledFla = 1;
    gPfIdle_IdleCtrlHasParkBrakeEnableEquation = 1;
    gPfIdle_IdleCtrlHasSeatSwitchEnableEquation = 1;
    gPfIdle_IdleCtrlHasAppsThresholdEnableEquation = 1;
    return;
  }
  SetIf(gPfIdle_EngineWarmUpEnabled, w, 6);
  SetIf(gPfIdle_IdleCtrlIsDisabled, w, 7);
  SetIf(gPfIdle_OverrideIdleCtrlIdleUp1Or2, w, 9);
  SetIf(gPfIdle_IdleCtrlHasRPMCapableIdleUp, w, 8);
  SetIf(gPfIdle_IdleCtrlHasRPMRampCapableIdleUp, w, 12);
  SetIf(gPfIdle_DataLoggingEnabled, w, 15);
  if (gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown != 0 || gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown != 0) {
    SetIf(gPfIdle_IdleCtrlHasParkBrakeEnableEquation, w, 11);
    SetIf(gPfIdle_IdleCtrlHasSeatSwitchEnableEquation, w, 13);
    SetIf(gPfIdle_IdleCtrlHasAppsThresholdEnableEquation, w, 14);
  } else {
    gPfIdle_IdleCtrlHasParkBrakeEnableEquation = 1;
    gPfIdle_IdleCtrlHasSeatSwitchEnableEquation = 1;
    gPfIdle_IdleCtrlHasAppsThresholdEnableEquation = 1;
  }
}

void Rx_Decode_IdleCaps2(const LinkBuf& rx, uint8_t& /*id*/, uint8_t& /*idSub*/, int32_t& /*products*/) {
  const auto word = Word32(rx);
  if (!word) return;
  gIdle_CapabilityWord = *word;
  gPfIdle_DataLoggingEnabled = 1;
}

void Rx_Decode_IrRfCaps(const LinkBuf& rx, uint8_t& /*id*/, uint8_t& /*idSub*/, int32_t& /*products*/) {
  const auto word = Word24(rx);
  if (!word) return;
  const uint32_t w = *word;
  gIrRf_CapabilityWord = w;
  gPfIrRf_IRRFReceiverConvertedToZoneTransmitter = CapabilityBit(w, 8) ? 1 : 0;
  gPfIrRf_IRRFTransmitterZoneLatchCapable = CapabilityBit(w, 9) ? 1 : 0;
  gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable = CapabilityBit(w, 11) ? 1 : 0;
  gPfIrRf_IRRFReceiverVehicleToVehicleComON = CapabilityBit(w, 14) ? 1 : 0;
}

void Rx_Decode_SdCaps(const LinkBuf& rx, uint8_t& /*id*/, uint8_t& idSub, int32_t& /*products*/) {
  const auto word = Word24(rx);
  if (!word) return;
  const uint32_t w = *word;
  gSd_CapabilityWord = w;
  gPfSd_EngineCoolantTempEnabled = 0;
  gPfSd_TransmissionFluidTempEnabled = 0;
  gPfSd_FuelLevelEnabled = 0;
  gPfSd_EngineOilPressureEnabled = 0;
  gPfSd_Aux2Enabled = 0;
  gPfSd_Aux3Enabled = 0;
  gPfSd_DataLoggingEnabled = 0;
  gPfSd_ShutDownONOFFEnabled = 0;
  gPfSd_ShutDownForTruck = 0;
  gPfSd_ShutDownForSchoolBusIdleCtrlAndShutDown = 0;
  if (idSub == 0x21)
    gPfSd_ShutDownForTruck = 1;
  else if (idSub == 0x25)
    gPfSd_ShutDownForSchoolBusIdleCtrlAndShutDown = 1;
  SetIf(gPfSd_EngineOilPressureEnabled, w, 0);
  SetIf(gPfSd_Aux2Enabled, w, 1);
  SetIf(gPfSd_Aux3Enabled, w, 2);
  SetIf(gPfSd_ShutDownONOFFEnabled, w, 7);
  SetIf(gPfSd_EngineCoolantTempEnabled, w, 8);
  SetIf(gPfSd_TransmissionFluidTempEnabled, w, 9);
  SetIf(gPfSd_FuelLevelEnabled, w, 10);
  SetIf(gPfSd_DataLoggingEnabled, w, 15);
  // On a CAN shut-down module (not a BigQuill) the shut-down module logs the
  // data, so the other groups do not.
  if (CapabilityBit(w, 15) && gPfTelem_BigQuill == 0 && gPfSd_CANCapabilityFlag != 0) {
    gPfTess_DataLoggingEnabled = 0;
    gPfArdo_DataLoggingEnabled = 0;
    gPfIdle_DataLoggingEnabled = 0;
  }
}

void Rx_Decode_SdCaps2(const LinkBuf& rx, uint8_t& /*id*/, uint8_t& /*idSub*/, int32_t& /*products*/) {
  const auto word = Word32(rx);
  if (!word) return;
  gSd_CapabilityWord = *word;
  gPfSd_DataLoggingEnabled = 1;
}

void Rx_Decode_TelemCaps(const LinkBuf& rx, uint8_t& /*id*/, uint8_t& /*idSub*/, int32_t& /*products*/) {
  const auto word = Word32(rx);
  if (!word) return;
  const uint32_t w = *word;
  gTelem_CapabilityBits = w;
  gPfTelem_AccessCtrlEnabled = 0;
  gPfTelem_Ardo1Enabled = 0;
  gPfTelem_ShutDownEnabled = 0;
  gPfTelem_TessarinEnabled = 0;
  gPfTelem_GenericCANEnabled = 0;
  gPfTelem_SAEJ1939CANEnabled = 0;
  gPfTelem_GMLANCANEnabled = 0;
  gPfTelem_ForCANEnabled = 0;
  if (gPfTelem_BigQuill == 0) {
    SetIf(gPfTelem_AccessCtrlEnabled, w, 0);
    SetIf(gPfTelem_Ardo1Enabled, w, 1);
    SetIf(gPfTelem_ShutDownEnabled, w, 2);
    SetIf(gPfTelem_TessarinEnabled, w, 3);
  }
  SetIf(gPfTelem_GenericCANEnabled, w, 8);
  SetIf(gPfTelem_SAEJ1939CANEnabled, w, 9);
  SetIf(gPfTelem_GMLANCANEnabled, w, 10);
  SetIf(gPfTelem_ForCANEnabled, w, 11);
}

void Rx_Decode_TelemCaps1(const LinkBuf& rx, uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_TelemCaps(rx, id, idSub, products);
}
