// The product feature flags (ProductFeatureFlags), the capability flag
// gGroup1Caps and the product bit set gProducts.
//
// One 32-bit flag per module feature, 0 or 1 (gPfArdo_ExtendedDataStructureFlag
// holds 0, 1 or 2). The flags form one block per product group; a flag belongs
// to a block when its settings-file line begins with the group's prefix
// ("Product Feature for Ardo1 - " and so on). Each PF_<GROUP>_FLAGS list holds
// the block in the order of its settings-file lines, followed by the flags
// that have no line. Every flag is a member of the one ProductFeatureFlags
// record gProductFeatureFlags and is reachable under its full name as a
// global reference (gPfArdo_JoyStickApps). The speedometer group has no block;
// gGen2Product and gExtDataStructNo belong to the module identity (link).
#pragma once

#include <cstdint>

// clang-format off
#define PF_TESS_FLAGS(X) \
  X(gPfTess_GNDSwitched) \
  X(gPfTess_AuxInput) \
  X(gPfTess_TessarinArdo1Combo) \
  X(gPfTess_AutoCal) \
  X(gPfTess_Traction) \
  X(gPfTess_ETC) \
  X(gPfTess_APPSCapture) \
  X(gPfTess_ThrottleRampLimit) \
  X(gPfTess_DataLoggingEnabled) \
  X(gPfTess_Gen2TractionEnabled) \
  X(gPfTess_Gen2TractionSignalSmoothing3Spd) \
  X(gPfTess_ThrottleTune) \
  X(gPfTess_IdleSwitch) \
  X(gPfTess_AppsCodesStoredInTessarinFaults) \
  X(gPfTess_SpeedSensorFilteringCapable) \
  X(gPfTess_WideBandSpeedSensorAMP) \
  X(gPfTess_WetBrakeController) \
  X(gPfTess_ExtendedDataStructureFlag) \
  X(gPfTess_MastLimitController) \
  X(gPfTess_SoftStopController) \
  X(gPfTess_ElectricDeClutch) \
  X(gPfTess_TransBrake) \
  X(gPfTess_ElectricDeClutchSignalFlipEnabled) \
  X(gPfTess_PedalDanceFieldCaptureEnabled) \
  X(gPfTess_BreakPedalDeClutchEnabled) \
  X(gPfTess_ElectricDeClutchResumePreviousGearEnable) \
  X(gPfTess_ElectricDeClutchResumePreviousGearEnable2) \
  /* no settings-file line */ \
  X(gPfTess_Gen2TractionSignalSmoothing3SpdCopy) \
  X(gPfTess_EtcCombo) \
  X(gPfTess_SS)

#define PF_ARDO_FLAGS(X) \
  X(gPfArdo_2ndSpeedGNDSwitched) \
  X(gPfArdo_Ardo1TessarinCombo) \
  X(gPfArdo_AutoCal) \
  X(gPfArdo_Traction) \
  X(gPfArdo_ETC) \
  X(gPfArdo_APPSCapture) \
  X(gPfArdo_Velomance) \
  X(gPfArdo_3rdSpeed) \
  X(gPfArdo_Truck) \
  X(gPfArdo_ThrottleRampLimit) \
  X(gPfArdo_EncoderFaultEnabled) \
  X(gPfArdo_DataLoggingEnabled) \
  X(gPfArdo_ThrottleTuningEnabled) \
  X(gPfArdo_Gen2TractionEnabled) \
  X(gPfArdo_ElectricForkLift) \
  X(gPfArdo_Gen2TractionSignalSmoothingAnd3Spd) \
  X(gPfArdo_Gen2ETC) \
  X(gPfArdo_IdleSwitch) \
  X(gPfArdo_Speed3PriorityVsSpeed1And2) \
  X(gPfArdo_SpeedSensorFilteringCapable) \
  X(gPfArdo_Speed12TransitionsCapable) \
  X(gPfArdo_StartUpSpeedLimitONOFFCapable) \
  X(gPfArdo_WideBandSpeedSensorAMP) \
  X(gPfArdo_PulsingAPPS2Supply) \
  X(gPfArdo_ExtendedDataStructureFlag) \
  X(gPfArdo_4thSpeed) \
  X(gPfArdo_3APPS) \
  X(gPfArdo_FloorMagnets) \
  X(gPfArdo_UpTo15SecFaultDelayEnabled) \
  X(gPfArdo_JungheinrichElectricCATDirectionalFootFe) \
  X(gPfArdo_DuneValeSAEJ1939CAN) \
  X(gPfArdo_10VAPPS) \
  X(gPfArdo_APPSOutputMappingEnabled) \
  X(gPfArdo_MCFADPFSAEJ1939CAN) \
  X(gPfArdo_MaintenanceTimer) \
  X(gPfArdo_ZoneSpeedRamp) \
  X(gPfArdo_JoyStickApps) \
  X(gPfArdo_ExpandedTurnOffDelay) \
  X(gPfArdo_PWMApps) \
  X(gPfArdo_ImpactSensorEnabled) \
  X(gPfArdo_CANEnabled) \
  X(gPfArdo_Ardo1IOEnabled) \
  X(gPfArdo_Ardo1ZoneStopEnabled) \
  X(gPfArdo_TurnOffOnApps1) \
  X(gPfArdo_Ardo1MovingSpeedEnabled) \
  X(gPfArdo_PctThrottleEnabled) \
  X(gPfArdo_DualSpeedSensorInputs) \
  X(gPfArdo_CANBasedApps) \
  X(gPfArdo_SpeedAAndBActiveHigh) \
  X(gPfArdo_CANSpeed800KbpsSupported) \
  X(gPfArdo_6SpeedSupportZoneStop) \
  X(gPfArdo_HiGainSpdSensAmp) \
  X(gPfArdo_T6Truck) \
  X(gPfArdo_ChassisCANOnCAN2Periph) \
  X(gPfArdo_6SpeedThrottleRamp) \
  X(gPfArdo_IGNFeedIs5VCapable) \
  X(gPfArdo_CANBusSpeedDiagnosticsEnabled) \
  X(gPfArdo_CANBasedAppsCANBasedSpeedEnabled) \
  X(gPfArdo_ZoneStopProgrammable0SpdAndAppsIdleEnabl) \
  X(gPfArdo_IOLogicEnabled) \
  X(gPfArdo_AbsoluteAppsAccError) \
  X(gPfArdo_CombinedReverseAndLowForksInputs) \
  X(gPfArdo_0SpeedCapableAppsIdle) \
  X(gPfArdo_PluggingCapable) \
  X(gPfArdo_MUXAppsYaleCurtisTillerHandle) \
  X(gPfArdo_ForwRevAsymetricComp) \
  X(gPfArdo_ForwRevAsymetricComp2) \
  X(gPfArdo_EnhancedLowForksCANReverse) \
  X(gPfArdo_VehicleSpeedThresholdHzOutDrv) \
  X(gPfArdo_12VSensorDCSupply) \
  X(gPfArdo_DualCANChassisCANBusDataStruct) \
  X(gPfArdo_MaxSpdHzAndMphCapture) \
  X(gPfArdo_DualChassisCANBusses) \
  X(gPfArdo_ExtraWideBandCapable) \
  X(gPfArdo_MoreFlgsJoyStickDualApps) \
  X(gPfArdo_MoreFlgsAuxIGNEN) \
  X(gPfArdo_CANSpeeds1xxKbpsSupported) \
  X(gPfArdo_CaptureAppsSpdFineTuning) \
  X(gPfArdo_ForwAndRevSpeedsForSpeeds18) \
  X(gPfArdo_CANSpeedIs9Bit) \
  X(gPfArdo_SpeedChangeIdlePlugging) \
  X(gPfArdo_AuxTachSignalENGOff) \
  X(gPfArdo_IdleSwitchOnPins345) \
  X(gPfArdo_IdleSwitchIs3648VHardWired) \
  X(gPfArdo_SpdSnsOutPins46) \
  X(gPfArdo_FirmWareVersionReadout) \
  X(gPfArdo_IGNKeyOut) \
  X(gPfArdo_APPSStartUpByPassEnabled) \
  X(gPfArdo_AccntbltyEnabled) \
  X(gPfArdo_1224VdcECM) \
  X(gPfArdo_AltLandSpeedSAEJ1939) \
  /* no settings-file line */ \
  X(gPfArdo_Gen2TractionSignalSmoothingAnd3SpdCopy) \
  X(gPfArdo_CaptureAppsSpdFineTuningCopy) \
  X(gPfArdo_MastHeightAntiTamper) \
  X(gPfArdo_SS)

#define PF_SD_FLAGS(X) \
  X(gPfSd_EngineCoolantTempEnabled) \
  X(gPfSd_TransmissionFluidTempEnabled) \
  X(gPfSd_FuelLevelEnabled) \
  X(gPfSd_EngineOilPressureEnabled) \
  X(gPfSd_Aux2Enabled) \
  X(gPfSd_Aux3Enabled) \
  X(gPfSd_DataLoggingEnabled) \
  X(gPfSd_ShutDownONOFFEnabled) \
  X(gPfSd_ShutDownForTruck) \
  X(gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown) \
  X(gPfSd_ShutDownForSchoolBusIdleCtrlAndShutDown) \
  X(gPfSd_ExtendedDataStructureFlag) \
  X(gPfSd_CANCapabilityFlag) \
  X(gPfSd_FaultCounterFlag) \
  X(gPfSd_FaultLogFlag)

#define PF_IDLE_FLAGS(X) \
  X(gPfIdle_IdleCtrlIsForBus) \
  X(gPfIdle_IdleCtrlIsForTruck) \
  X(gPfIdle_IdleCtrlHasAppsCapture) \
  X(gPfIdle_IdleCtrlHasIdleUp1) \
  X(gPfIdle_IdleCtrlHasIdleUp2) \
  X(gPfIdle_IdleCtrlHasIdleUp3) \
  X(gPfIdle_IdleCtrlIsDisabled) \
  X(gPfIdle_IdleCtrlIsForForkLift) \
  X(gPfIdle_DataLoggingEnabled) \
  X(gPfIdle_EngineWarmUpEnabled) \
  X(gPfIdle_OverrideIdleCtrlIdleUp1Or2) \
  X(gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown) \
  X(gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown) \
  X(gPfIdle_IdleCtrlHasRPMCapableIdleUp) \
  X(gPfIdle_IdleCtrlHasRPMRampCapableIdleUp) \
  X(gPfIdle_IdleCtrlHasParkBrakeEnableEquation) \
  X(gPfIdle_IdleCtrlHasSeatSwitchEnableEquation) \
  X(gPfIdle_IdleCtrlHasAppsThresholdEnableEquation) \
  X(gPfIdle_IdleCtrlExtendedDataStructureFlag) \
  X(gPfIdle_IdleCtrlGen15Flag) \
  X(gPfIdle_IdleCtrlGen15HasStartInterLockEnabledFla) \
  X(gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo) \
  X(gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF)

#define PF_IRRF_FLAGS(X) \
  X(gPfIrRf_Gen2ExtendedDataStructureNo) \
  X(gPfIrRf_RFPortionOfIRRFReceiverEnabled) \
  X(gPfIrRf_IRRFReceiverConvertedToZoneTransmitter) \
  X(gPfIrRf_IRRFTransmitterZoneLatchCapable) \
  X(gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable) \
  X(gPfIrRf_IRRFReceiverVehicleToVehicleComON) \
  X(gPfIrRf_IRRFReceiver6SpeedCapable)

#define PF_ACC_FLAGS(X) \
  X(gPfAcc_Gen2ExtendedDataStructureNo) \
  X(gPfAcc_ImpactSensorEnabled) \
  X(gPfAcc_ProgrammableAccessCodes) \
  X(gPfAcc_ProgrammableAccessCodes2)

#define PF_TELEM_FLAGS(X) \
  X(gPfTelem_Gen2ExtendedDataStructureNo) \
  X(gPfTelem_DisplayEnabled) \
  X(gPfTelem_ImpactSensorEnabled) \
  X(gPfTelem_AccessCtrlEnabled) \
  X(gPfTelem_Ardo1Enabled) \
  X(gPfTelem_ShutDownEnabled) \
  X(gPfTelem_TessarinEnabled) \
  X(gPfTelem_GenericCANEnabled) \
  X(gPfTelem_SAEJ1939CANEnabled) \
  X(gPfTelem_GMLANCANEnabled) \
  X(gPfTelem_ForCANEnabled) \
  X(gPfTelem_BigQuill)

#define PF_ALL_FLAGS(X) \
  PF_TESS_FLAGS(X) PF_ARDO_FLAGS(X) PF_SD_FLAGS(X) PF_IDLE_FLAGS(X) \
  PF_IRRF_FLAGS(X) PF_ACC_FLAGS(X) PF_TELEM_FLAGS(X)

// Flags that other parts of the system know under a second name: each left
// name is the flag on the right. The copies without a settings-file line
// hold the value of the flag they are named after (the identification and
// the settings-file reader set both together); gPfTess_EATController is the
// second "Electric De-Clutch Resume Previous Gear Enabled: " line of the
// Tessarin block, which carries the EAT controller.
#define PF_ALIASES(A) \
  A(gPfTess_Gen2SmoothingMirror, gPfTess_Gen2TractionSignalSmoothing3SpdCopy) \
  A(gPfTess_Gen2TractionSmoothingCopy, gPfTess_Gen2TractionSignalSmoothing3SpdCopy) \
  A(gPfTess_Gen2TractionSmoothingShadow, gPfTess_Gen2TractionSignalSmoothing3SpdCopy) \
  A(gPfTess_EATController, gPfTess_ElectricDeClutchResumePreviousGearEnable2) \
  A(gPfTess_EatController, gPfTess_ElectricDeClutchResumePreviousGearEnable2) \
  A(gPfTess_EtcModule, gPfTess_EtcCombo) \
  A(gPfTess_SsVariant, gPfTess_SS) \
  A(gPfArdo_Gen2SmoothingMirror, gPfArdo_Gen2TractionSignalSmoothingAnd3SpdCopy) \
  A(gPfArdo_Gen2TractionSmoothingShadow, gPfArdo_Gen2TractionSignalSmoothingAnd3SpdCopy) \
  A(gPfArdo_CaptureAppsSpdFineTuning2, gPfArdo_CaptureAppsSpdFineTuningCopy) \
  A(gPfArdo_ChassisCanPlus, gPfArdo_CaptureAppsSpdFineTuningCopy) \
  A(gPfArdo_CanPlusDialects, gPfArdo_CaptureAppsSpdFineTuningCopy) \
  A(gPfArdo_DualCANChassisCANBusDataStructCopy, gPfArdo_MastHeightAntiTamper) \
  A(gPfArdo_DualCANChassisCANBusDataStruct2, gPfArdo_MastHeightAntiTamper) \
  A(gPfArdo_MastHtSequencedCapable, gPfArdo_MastHeightAntiTamper) \
  A(gPfArdo_SsVariant, gPfArdo_SS)
// clang-format on

struct ProductFeatureFlags {
#define PF_MEMBER(name) int32_t name{};
  PF_ALL_FLAGS(PF_MEMBER)
#undef PF_MEMBER
};

extern ProductFeatureFlags gProductFeatureFlags;

#define PF_EXTERN(name) extern int32_t& name;
PF_ALL_FLAGS(PF_EXTERN)
#undef PF_EXTERN
#define PF_EXTERN_ALIAS(alias, name) extern int32_t& alias;
PF_ALIASES(PF_EXTERN_ALIAS)
#undef PF_EXTERN_ALIAS

// The capability flag set together with the wide-band speed-sensor
// amplifier flags (the identification also knows it as
// gPfWideBandSpeedSensorAMP). It belongs to no block; the resets of groups
// 1 to 5 and the partial reset clear it.
extern int32_t gGroup1Caps;
extern int32_t& gPfWideBandSpeedSensorAMP;

// gProducts: the product groups whose settings are present, bit n for group
// n (1 Tessarin ... 8 telematics); bit 0 is no group. Start-up sets 0x1FF.
extern int32_t gProducts;

constexpr int32_t kProductBitTessarin = 1 << 1;
constexpr int32_t kProductBitArdo = 1 << 2;
constexpr int32_t kProductBitShutdown = 1 << 3;
constexpr int32_t kProductBitIdleCtrl = 1 << 4;
constexpr int32_t kProductBitSpeedo = 1 << 5;
constexpr int32_t kProductBitIrRf = 1 << 6;
constexpr int32_t kProductBitAccessCtrl = 1 << 7;
constexpr int32_t kProductBitTelematics = 1 << 8;
constexpr int32_t kProductsAtStartUp = 0x1FF;

// Calls v(name, flag) for every flag of one block (or of the whole record),
// in list order.
#define PF_VISIT_ONE(name) v(#name, f.name);
template <class V>
void Pf_VisitTessFlags(ProductFeatureFlags& f, V&& v) { PF_TESS_FLAGS(PF_VISIT_ONE) }
template <class V>
void Pf_VisitArdoFlags(ProductFeatureFlags& f, V&& v) { PF_ARDO_FLAGS(PF_VISIT_ONE) }
template <class V>
void Pf_VisitSdFlags(ProductFeatureFlags& f, V&& v) { PF_SD_FLAGS(PF_VISIT_ONE) }
template <class V>
void Pf_VisitIdleFlags(ProductFeatureFlags& f, V&& v) { PF_IDLE_FLAGS(PF_VISIT_ONE) }
template <class V>
void Pf_VisitIrRfFlags(ProductFeatureFlags& f, V&& v) { PF_IRRF_FLAGS(PF_VISIT_ONE) }
template <class V>
void Pf_VisitAccFlags(ProductFeatureFlags& f, V&& v) { PF_ACC_FLAGS(PF_VISIT_ONE) }
template <class V>
void Pf_VisitTelemFlags(ProductFeatureFlags& f, V&& v) { PF_TELEM_FLAGS(PF_VISIT_ONE) }
template <class V>
void Pf_VisitAllFlags(ProductFeatureFlags& f, V&& v) { PF_ALL_FLAGS(PF_VISIT_ONE) }
#undef PF_VISIT_ONE

// Sets every flag to its start-up value: gPfArdo_ExtendedDataStructureFlag
// 2, the 115 flags of the start-up list 1, every other flag 0.
void Pf_SetStartUpDefaults();

// Sets to 0 every flag of the block of product group `group` (1 Tessarin,
// 2 speed control, 3 shut-down, 4 idle control, 6 IR/RF receiver, 7 access
// control, 8 telematics; 5, the speedometer, has no block and nothing
// changes). The speed-control block keeps gPfArdo_MastHeightAntiTamper,
// which the module identification sets and clears itself. gGroup1Caps is no
// block flag; the caller clears it where its reset says so.
void Pf_ClearBlock(int group);
