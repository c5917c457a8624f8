// The product feature flags, their start-up values and the block clears that
// the settings resets use; gGroup1Caps and gProducts.
#include "settings/feature_flags.h"

#include <initializer_list>

// Holds the storage behind the feature flags and gives it two bulk operations, a full start-up
// preset and a clear per product group. The flag lists of the header are expanded here into one
// global reference per name, so a write through a flag's own name, through an alias or through the
// record reaches the same integer. Pf_SetStartUpDefaults rewrites the whole record, while
// Pf_ClearBlock runs a list visitor with ClearFlag over a single block. gGroup1Caps and gProducts
// lie outside the record, and neither function changes them.
ProductFeatureFlags gProductFeatureFlags;

// The references bind to members of a static object in the same source file, which is constant
// initialization, so they are usable even from other files' static constructors. They carry no
// value of their own.
#define PF_DEFINE(name) int32_t& name = gProductFeatureFlags.name;
PF_ALL_FLAGS(PF_DEFINE)
#undef PF_DEFINE
#define PF_DEFINE_ALIAS(alias, name) int32_t& alias = gProductFeatureFlags.name;
PF_ALIASES(PF_DEFINE_ALIAS)
#undef PF_DEFINE_ALIAS

int32_t gGroup1Caps;
// A second name for the same integer, not a copy. It is separate from the Tessarin and
// speed-control flags ending in WideBandSpeedSensorAMP, which are record members with their own
// storage.
int32_t& gPfWideBandSpeedSensorAMP = gGroup1Caps;
int32_t gProducts;

namespace {

// Visitor for the Pf_Visit functions. It takes the flag by reference so that the record itself is
// written, and it ignores the name.
struct ClearFlag {
  void operator()(const char*, int32_t& flag) const { flag = 0; }
};

}  // namespace

void Pf_SetStartUpDefaults() {
  // Every member has an empty initializer, so this assignment zeroes all flags, and a repeated
  // call leaves nothing from earlier settings. The object stays in place, so the global references
  // remain valid.
  gProductFeatureFlags = ProductFeatureFlags{};
  // Must follow the record reset, which would put it back to 0. The flag is kept out of the list
  // below because the loop would turn the 2 into 1.
  gPfArdo_ExtendedDataStructureFlag = 2;
  // Taking the address of a reference gives the address of the record member. The entries ending
  // in Copy have storage of their own and are listed beside their originals so that both start at
  // 1. gPfTess_EATController is an alias, and its entry sets
  // gPfTess_ElectricDeClutchResumePreviousGearEnable2.
  for (int32_t* flag : {
           &gPfTess_AuxInput,
           &gPfTess_Traction,
           &gPfTess_ETC,
           &gPfTess_APPSCapture,
           &gPfTess_ElectricDeClutch,
           &gPfTess_TransBrake,
           &gPfTess_ElectricDeClutchSignalFlipEnabled,
           &gPfTess_PedalDanceFieldCaptureEnabled,
           &gPfTess_ElectricDeClutchResumePreviousGearEnable,
           &gPfTess_EATController,
           &gPfArdo_Traction,
           &gPfArdo_ETC,
           &gPfArdo_Velomance,
           &gPfArdo_3rdSpeed,
           &gPfArdo_ThrottleRampLimit,
           &gPfArdo_EncoderFaultEnabled,
           &gPfArdo_DataLoggingEnabled,
           &gPfArdo_ThrottleTuningEnabled,
           &gPfArdo_Gen2TractionEnabled,
           &gPfArdo_Gen2TractionSignalSmoothingAnd3Spd,
           &gPfArdo_Gen2TractionSignalSmoothingAnd3SpdCopy,
           &gPfArdo_IdleSwitch,
           &gPfArdo_Speed3PriorityVsSpeed1And2,
           &gPfArdo_SpeedSensorFilteringCapable,
           &gPfArdo_Speed12TransitionsCapable,
           &gPfArdo_StartUpSpeedLimitONOFFCapable,
           &gPfArdo_4thSpeed,
           &gPfArdo_UpTo15SecFaultDelayEnabled,
           &gPfArdo_DuneValeSAEJ1939CAN,
           &gPfArdo_APPSOutputMappingEnabled,
           &gPfArdo_MCFADPFSAEJ1939CAN,
           &gPfArdo_MaintenanceTimer,
           &gPfArdo_ZoneSpeedRamp,
           &gPfArdo_JoyStickApps,
           &gPfArdo_ExpandedTurnOffDelay,
           &gPfArdo_ImpactSensorEnabled,
           &gPfArdo_CANEnabled,
           &gPfArdo_Ardo1IOEnabled,
           &gPfArdo_Ardo1ZoneStopEnabled,
           &gPfArdo_TurnOffOnApps1,
           &gPfArdo_PctThrottleEnabled,
           &gPfArdo_CANBasedApps,
           &gPfArdo_CANSpeed800KbpsSupported,
           &gPfArdo_6SpeedSupportZoneStop,
           &gPfArdo_T6Truck,
           &gPfArdo_ChassisCANOnCAN2Periph,
           &gPfArdo_6SpeedThrottleRamp,
           &gPfArdo_CANBusSpeedDiagnosticsEnabled,
           &gPfArdo_CANBasedAppsCANBasedSpeedEnabled,
           &gPfArdo_ZoneStopProgrammable0SpdAndAppsIdleEnabl,
           &gPfArdo_IOLogicEnabled,
           &gPfArdo_AbsoluteAppsAccError,
           &gPfArdo_CombinedReverseAndLowForksInputs,
           &gPfArdo_0SpeedCapableAppsIdle,
           &gPfArdo_PluggingCapable,
           &gPfArdo_ForwRevAsymetricComp,
           &gPfArdo_ForwRevAsymetricComp2,
           &gPfArdo_EnhancedLowForksCANReverse,
           &gPfArdo_VehicleSpeedThresholdHzOutDrv,
           &gPfArdo_DualCANChassisCANBusDataStruct,
           &gPfArdo_DualChassisCANBusses,
           &gPfArdo_MaxSpdHzAndMphCapture,
           &gPfArdo_MastHeightAntiTamper,
           &gPfArdo_MoreFlgsJoyStickDualApps,
           &gPfArdo_MoreFlgsAuxIGNEN,
           &gPfArdo_CANSpeeds1xxKbpsSupported,
           &gPfArdo_CaptureAppsSpdFineTuning,
           &gPfArdo_CaptureAppsSpdFineTuningCopy,
           &gPfArdo_ForwAndRevSpeedsForSpeeds18,
           &gPfArdo_CANSpeedIs9Bit,
           &gPfArdo_SpeedChangeIdlePlugging,
           &gPfArdo_AuxTachSignalENGOff,
           &gPfArdo_IdleSwitchOnPins345,
           &gPfArdo_IGNKeyOut,
           &gPfArdo_APPSStartUpByPassEnabled,
           &gPfArdo_AccntbltyEnabled,
           &gPfArdo_1224VdcECM,
           &gPfArdo_AltLandSpeedSAEJ1939,
           &gPfSd_EngineCoolantTempEnabled,
           &gPfSd_TransmissionFluidTempEnabled,
           &gPfSd_FuelLevelEnabled,
           &gPfSd_EngineOilPressureEnabled,
           &gPfSd_Aux2Enabled,
           &gPfSd_Aux3Enabled,
           &gPfSd_ShutDownONOFFEnabled,
           &gPfSd_ShutDownForTruck,
           &gPfSd_CANCapabilityFlag,
           &gPfSd_FaultCounterFlag,
           &gPfSd_FaultLogFlag,
           &gPfIdle_IdleCtrlIsForTruck,
           &gPfIdle_IdleCtrlHasIdleUp1,
           &gPfIdle_IdleCtrlHasIdleUp2,
           &gPfIdle_IdleCtrlHasIdleUp3,
           &gPfIdle_EngineWarmUpEnabled,
           &gPfIdle_OverrideIdleCtrlIdleUp1Or2,
           &gPfIdle_IdleCtrlHasRPMCapableIdleUp,
           &gPfIdle_IdleCtrlHasRPMRampCapableIdleUp,
           &gPfIdle_IdleCtrlHasParkBrakeEnableEquation,
           &gPfIdle_IdleCtrlHasSeatSwitchEnableEquation,
           &gPfIdle_IdleCtrlHasAppsThresholdEnableEquation,
           &gPfIdle_IdleCtrlExtendedDataStructureFlag,
           &gPfIrRf_Gen2ExtendedDataStructureNo,
           &gPfIrRf_RFPortionOfIRRFReceiverEnabled,
           &gPfIrRf_IRRFReceiverConvertedToZoneTransmitter,
           &gPfIrRf_IRRFTransmitterZoneLatchCapable,
           &gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable,
           &gPfIrRf_IRRFReceiverVehicleToVehicleComON,
           &gPfIrRf_IRRFReceiver6SpeedCapable,
           &gPfAcc_Gen2ExtendedDataStructureNo,
           &gPfAcc_ImpactSensorEnabled,
           &gPfAcc_ProgrammableAccessCodes,
           &gPfTelem_BigQuill,
           &gPfTelem_Gen2ExtendedDataStructureNo,
           &gPfTelem_ImpactSensorEnabled,
           &gPfTelem_DisplayEnabled,
       }) {
    *flag = 1;
  }
}

// The argument is a group number, not a kProductBit mask: kProductBitArdo is 1 << 2 = 4 and would
// clear the idle-control block instead of speed control. Clearing means 0, not the start-up value,
// so gPfArdo_ExtendedDataStructureFlag goes from 2 to 0.
void Pf_ClearBlock(int group) {
  ProductFeatureFlags& f = gProductFeatureFlags;
  switch (group) {
    case 1:
      // The list also covers the flags without a settings-file line, and aliases such as
      // gPfTess_EATController read 0 afterwards because they share the cleared storage.
      Pf_VisitTessFlags(f, ClearFlag{});
      break;
    case 2: {
      // The anti-tamper mirror follows the module identification alone.
      const int32_t keep = f.gPfArdo_MastHeightAntiTamper;
      // The visitor zeroes the anti-tamper flag too, since it is in the speed-control list, hence
      // the save before and the restore after. Its aliases, such as
      // gPfArdo_MastHtSequencedCapable, keep their value with it.
      Pf_VisitArdoFlags(f, ClearFlag{});
      f.gPfArdo_MastHeightAntiTamper = keep;
      break;
    }
    case 3:
      Pf_VisitSdFlags(f, ClearFlag{});
      break;
    case 4:
      Pf_VisitIdleFlags(f, ClearFlag{});
      break;
    case 6:
      Pf_VisitIrRfFlags(f, ClearFlag{});
      break;
    case 7:
      Pf_VisitAccFlags(f, ClearFlag{});
      break;
    case 8:
      Pf_VisitTelemFlags(f, ClearFlag{});
      break;
    // Group 5 and any number outside 1 to 8 end here without touching a flag.
    default:
      break;
  }
}
