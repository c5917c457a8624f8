// STAND-INS for names that other parts of the system own and that have not
// landed yet: the product feature flags and gProducts (settings model), the
// speed-control record and the shared input settings, the settings identity
// of the settings files, the main window's page variants, the input full
// scale and the accelerator conversions of the foundation.
//
// Every declaration here repeats the owner's name and type, so that it stays
// a harmless redeclaration once the owner's header lands; the definitions in
// ident_standins.cpp are weak, so the owner's definitions replace them at
// link time without a clash. The speed-control record is only made here
// while the settings model's own record (ARDO_FIELDS) is absent.
// Remove each block as its owner lands.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/real.h"
#include "settings/settings_records.h"

// ---- Product feature flags (32-bit, 0/1 unless a structure number) ----
// clang-format off
#define IDENT_PF_TESS_FLAGS(X) \
  X(gPfTess_AuxInput) X(gPfTess_AutoCal) X(gPfTess_GNDSwitched) X(gPfTess_TessarinArdo1Combo) \
  X(gPfTess_Traction) X(gPfTess_ETC) X(gPfTess_EtcCombo) X(gPfTess_APPSCapture) X(gPfTess_ThrottleRampLimit) \
  X(gPfTess_ThrottleTune) X(gPfTess_WideBandSpeedSensorAMP) X(gPfTess_Gen2TractionSignalSmoothing3Spd) \
  X(gPfTess_Gen2SmoothingMirror) X(gPfTess_Gen2TractionEnabled) X(gPfTess_DataLoggingEnabled) \
  X(gPfTess_SpeedSensorFilteringCapable) X(gPfTess_AppsCodesStoredInTessarinFaults) \
  X(gPfTess_WetBrakeController) X(gPfTess_MastLimitController) X(gPfTess_SoftStopController) X(gPfTess_SS) \
  X(gPfTess_ElectricDeClutch) X(gPfTess_ElectricDeClutchSignalFlipEnabled) \
  X(gPfTess_PedalDanceFieldCaptureEnabled) X(gPfTess_BreakPedalDeClutchEnabled) \
  X(gPfTess_ElectricDeClutchResumePreviousGearEnable) X(gPfTess_ElectricDeClutchResumePreviousGearEnable2) \
  X(gPfTess_TransBrake) X(gPfTess_IdleSwitch) X(gPfTess_ExtendedDataStructureFlag)

#define IDENT_PF_ARDO_FLAGS(X) \
  X(gPfArdo_2ndSpeedGNDSwitched) X(gPfArdo_AutoCal) X(gPfArdo_Ardo1TessarinCombo) X(gPfArdo_Traction) \
  X(gPfArdo_ETC) X(gPfArdo_Gen2ETC) X(gPfArdo_Velomance) X(gPfArdo_APPSCapture) X(gPfArdo_EncoderFaultEnabled) \
  X(gPfArdo_Truck) X(gPfArdo_ElectricForkLift) X(gPfArdo_ThrottleRampLimit) X(gPfArdo_WideBandSpeedSensorAMP) \
  X(gPfArdo_Gen2TractionSignalSmoothingAnd3Spd) X(gPfArdo_Gen2SmoothingMirror) X(gPfArdo_Gen2TractionEnabled) \
  X(gPfArdo_3rdSpeed) X(gPfArdo_4thSpeed) X(gPfArdo_Speed3PriorityVsSpeed1And2) X(gPfArdo_PulsingAPPS2Supply) \
  X(gPfArdo_DataLoggingEnabled) X(gPfArdo_SpeedSensorFilteringCapable) X(gPfArdo_ThrottleTuningEnabled) \
  X(gPfArdo_Speed12TransitionsCapable) X(gPfArdo_StartUpSpeedLimitONOFFCapable) X(gPfArdo_3APPS) \
  X(gPfArdo_FloorMagnets) X(gPfArdo_Ardo1MovingSpeedEnabled) X(gPfArdo_ExtendedDataStructureFlag) \
  X(gPfArdo_IdleSwitch) X(gPfArdo_UpTo15SecFaultDelayEnabled) X(gPfArdo_SS) \
  X(gPfArdo_JungheinrichElectricCATDirectionalFootFe) X(gPfArdo_DuneValeSAEJ1939CAN) X(gPfArdo_10VAPPS) \
  X(gPfArdo_APPSOutputMappingEnabled) X(gPfArdo_MCFADPFSAEJ1939CAN) X(gPfArdo_MaintenanceTimer) \
  X(gPfArdo_ZoneSpeedRamp) X(gPfArdo_JoyStickApps) X(gPfArdo_ExpandedTurnOffDelay) X(gPfArdo_TurnOffOnApps1) \
  X(gPfArdo_PWMApps) X(gPfArdo_ImpactSensorEnabled) X(gPfArdo_CANEnabled) X(gPfArdo_Ardo1IOEnabled) \
  X(gPfArdo_Ardo1ZoneStopEnabled) X(gPfArdo_PctThrottleEnabled) X(gPfArdo_DualSpeedSensorInputs) \
  X(gPfArdo_CANBasedApps) X(gPfArdo_SpeedAAndBActiveHigh) X(gPfArdo_CANSpeed800KbpsSupported) \
  X(gPfArdo_6SpeedSupportZoneStop) X(gPfArdo_HiGainSpdSensAmp) X(gPfArdo_T6Truck) \
  X(gPfArdo_ChassisCANOnCAN2Periph) X(gPfArdo_6SpeedThrottleRamp) X(gPfArdo_IGNFeedIs5VCapable) \
  X(gPfArdo_CANBusSpeedDiagnosticsEnabled) X(gPfArdo_CANBasedAppsCANBasedSpeedEnabled) \
  X(gPfArdo_ZoneStopProgrammable0SpdAndAppsIdleEnabl) X(gPfArdo_IOLogicEnabled) X(gPfArdo_AbsoluteAppsAccError) \
  X(gPfArdo_CombinedReverseAndLowForksInputs) X(gPfArdo_0SpeedCapableAppsIdle) X(gPfArdo_PluggingCapable) \
  X(gPfArdo_MUXAppsYaleCurtisTillerHandle) X(gPfArdo_ForwRevAsymetricComp) X(gPfArdo_ForwRevAsymetricComp2) \
  X(gPfArdo_EnhancedLowForksCANReverse) X(gPfArdo_VehicleSpeedThresholdHzOutDrv) X(gPfArdo_12VSensorDCSupply) \
  X(gPfArdo_DualCANChassisCANBusDataStruct) X(gPfArdo_MaxSpdHzAndMphCapture) X(gPfArdo_DualChassisCANBusses) \
  X(gPfArdo_DualCANChassisCANBusDataStruct2) X(gPfArdo_ExtraWideBandCapable) \
  X(gPfArdo_MoreFlgsJoyStickDualApps) X(gPfArdo_MoreFlgsAuxIGNEN) X(gPfArdo_CANSpeeds1xxKbpsSupported) \
  X(gPfArdo_CaptureAppsSpdFineTuning) X(gPfArdo_CaptureAppsSpdFineTuning2) \
  X(gPfArdo_ForwAndRevSpeedsForSpeeds18) X(gPfArdo_CANSpeedIs9Bit) X(gPfArdo_SpeedChangeIdlePlugging) \
  X(gPfArdo_AuxTachSignalENGOff) X(gPfArdo_IdleSwitchOnPins345) X(gPfArdo_IdleSwitchIs3648VHardWired) \
  X(gPfArdo_SpdSnsOutPins46) X(gPfArdo_FirmWareVersionReadout) X(gPfArdo_IGNKeyOut) \
  X(gPfArdo_APPSStartUpByPassEnabled) X(gPfArdo_AccntbltyEnabled) X(gPfArdo_1224VdcECM) \
  X(gPfArdo_AltLandSpeedSAEJ1939)

#define IDENT_PF_SD_FLAGS(X) \
  X(gPfSd_EngineCoolantTempEnabled) X(gPfSd_TransmissionFluidTempEnabled) X(gPfSd_FuelLevelEnabled) \
  X(gPfSd_EngineOilPressureEnabled) X(gPfSd_Aux2Enabled) X(gPfSd_Aux3Enabled) X(gPfSd_DataLoggingEnabled) \
  X(gPfSd_ShutDownONOFFEnabled) X(gPfSd_ShutDownForTruck) X(gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown) \
  X(gPfSd_ShutDownForSchoolBusIdleCtrlAndShutDown) X(gPfSd_CANCapabilityFlag) X(gPfSd_FaultCounterFlag) \
  X(gPfSd_FaultLogFlag) X(gPfSd_ExtendedDataStructureFlag)

#define IDENT_PF_IDLE_FLAGS(X) \
  X(gPfIdle_IdleCtrlIsForBus) X(gPfIdle_IdleCtrlIsForTruck) X(gPfIdle_IdleCtrlIsForForkLift) \
  X(gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown) X(gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown) \
  X(gPfIdle_IdleCtrlGen15Flag) X(gPfIdle_IdleCtrlHasParkBrakeEnableEquation) \
  X(gPfIdle_IdleCtrlHasSeatSwitchEnableEquation) X(gPfIdle_IdleCtrlHasAppsThresholdEnableEquation) \
  X(gPfIdle_IdleCtrlGen15HasStartInterLockEnabledFla) X(gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo) \
  X(gPfIdle_IdleCtrlHasAppsCapture) X(gPfIdle_IdleCtrlHasIdleUp1) X(gPfIdle_IdleCtrlHasIdleUp2) \
  X(gPfIdle_IdleCtrlHasIdleUp3) X(gPfIdle_IdleCtrlIsDisabled) X(gPfIdle_DataLoggingEnabled) \
  X(gPfIdle_EngineWarmUpEnabled) X(gPfIdle_OverrideIdleCtrlIdleUp1Or2) X(gPfIdle_IdleCtrlHasRPMCapableIdleUp) \
  X(gPfIdle_IdleCtrlHasRPMRampCapableIdleUp) X(gPfIdle_IdleCtrlExtendedDataStructureFlag) \
  X(gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF)

#define IDENT_PF_IRRF_FLAGS(X) \
  X(gPfIrRf_IRRFReceiverConvertedToZoneTransmitter) X(gPfIrRf_IRRFTransmitterZoneLatchCapable) \
  X(gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable) X(gPfIrRf_IRRFReceiverVehicleToVehicleComON) \
  X(gPfIrRf_Gen2ExtendedDataStructureNo) X(gPfIrRf_RFPortionOfIRRFReceiverEnabled) \
  X(gPfIrRf_IRRFReceiver6SpeedCapable)

#define IDENT_PF_ACC_FLAGS(X) \
  X(gPfAcc_ProgrammableAccessCodes) X(gPfAcc_ProgrammableAccessCodes2) X(gPfAcc_Gen2ExtendedDataStructureNo) \
  X(gPfAcc_ImpactSensorEnabled)

#define IDENT_PF_TELEM_FLAGS(X) \
  X(gPfTelem_BigQuill) X(gPfTelem_AccessCtrlEnabled) X(gPfTelem_Ardo1Enabled) X(gPfTelem_ShutDownEnabled) \
  X(gPfTelem_TessarinEnabled) X(gPfTelem_GenericCANEnabled) X(gPfTelem_SAEJ1939CANEnabled) \
  X(gPfTelem_GMLANCANEnabled) X(gPfTelem_ForCANEnabled) X(gPfTelem_Gen2ExtendedDataStructureNo) \
  X(gPfTelem_ImpactSensorEnabled) X(gPfTelem_DisplayEnabled)
#define IDENT_PF_FLAGS(X) \
  IDENT_PF_TESS_FLAGS(X) IDENT_PF_ARDO_FLAGS(X) IDENT_PF_SD_FLAGS(X) IDENT_PF_IDLE_FLAGS(X) IDENT_PF_IRRF_FLAGS(X) IDENT_PF_ACC_FLAGS(X) IDENT_PF_TELEM_FLAGS(X) X(gGroup1Caps)
// clang-format on

#define IDENT_PF_EXTERN(name) extern int32_t name;
IDENT_PF_FLAGS(IDENT_PF_EXTERN)
#undef IDENT_PF_EXTERN

// Product groups present (bit 1 Tessarin ... bit 8 telematics; bit 0 = read
// no product block; 0x1FF = unclassified module).
extern int32_t gProducts;

// ---- Speed-control record (Current and New instances) ----
#ifndef ARDO_FIELDS
// clang-format off
#define IDENT_ARDO_STANDIN_FIELDS(X) \
  X(int32_t, ThrottleRampLimitEnabled) X(Real, ThrottleRampTimeS) X(Real, ThrottleRampTurnOFFSpeedHz) \
  X(int32_t, ThrottleRampForSpeed1Disabled) X(int32_t, ThrottleRampForSpeed2Disabled) \
  X(int32_t, ThrottleRampForSpeed3Disabled) \
  X(int32_t, ThrottleTuning1Enabled) X(int32_t, ThrottleTuning2Enabled) X(int32_t, ThrottleTuning3Enabled) \
  X(int32_t, ThrottleTuningIsSpeedLimitIndependent) \
  X(Real, ThrottleTuning1SpeedRange1Hz) X(Real, ThrottleTuning1MaxThrottlePct) \
  X(Real, ThrottleTuning1SpeedRange2Hz) X(Real, ThrottleTuning1MaxThrottlePct2) \
  X(Real, ThrottleTuning2SpeedRange1Hz) X(Real, ThrottleTuning2MaxThrottlePct) \
  X(Real, ThrottleTuning2SpeedRange2Hz) X(Real, ThrottleTuning2MaxThrottlePct2) \
  X(Real, ThrottleTuning3SpeedRange1Hz) X(Real, ThrottleTuning3MaxThrottlePct) \
  X(Real, ThrottleTuning3SpeedRange2Hz) X(Real, ThrottleTuning3MaxThrottlePct2) \
  X(Real, ThrottleRampMarginingForThrottleTuneRang) X(Real, ThrottleRampMarginingForThrottleTuneRang2) \
  X(Real, ThrottleRampMarginingForThrottleTuneRang3) X(Real, ThrottleRampMarginingForThrottleTuneRang4) \
  X(Real, ThrottleRampAPSSThresholdForMarginingPct) \
  X(uint8_t, MaintTimerFlags) X(int32_t, MaintTimerEnabled) X(int32_t, MaintHornContinuousAtEndOfService) \
  X(int32_t, MaintHornNotificationAtStartUp) X(int32_t, MaintSpeedLimit4AtEndOfService) \
  X(int32_t, MaintLowOilPressureIsGND) X(Real, MaintServiceIntervalHrs) X(Real, MaintWarningIntervalHrs) \
  X(Real, MaintTimerHrs) X(Real, MaintHornOnTimeS) X(Real, MaintHornOffTimeS) \
  X(int32_t, MaintHornPulsesWarning) X(int32_t, MaintHornPulsesEndOfService) \
  X(int32_t, FaultFlag) X(int32_t, Xds2ConfigImpactSensorOn) X(int32_t, Xds2ConfigQuillZoneCANOn) \
  X(int32_t, Xds2ConfigBigQuillCANOn) X(int32_t, Xds2ChassisCANChassisCANOn) \
  X(int32_t, Xds2CustomerECMCANCustomerECMCANOn) \
  X(int32_t, Xds2CAN1QuillZoneFault) X(int32_t, Xds2CAN1BigQuillFault) X(int32_t, Xds2CANAppsCANAppsFault) \
  X(int32_t, Xds2CANAppsCANAppsInitFault)
// clang-format on
struct ArdoSettings {
#define IDENT_ARDO_MEMBER(type, name) type name{};
  IDENT_ARDO_STANDIN_FIELDS(IDENT_ARDO_MEMBER)
#undef IDENT_ARDO_MEMBER
};
extern ArdoSettings gArdoCur, gArdoNew;
#endif

// ---- Speed-control single-instance fields ----
// clang-format off
#define IDENT_ARDO_SINGLE_FIELDS(X) \
  X(int32_t, gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp) X(int32_t, gArdo_Xds1JoyStickAPPSTurnedONEnabled) \
  X(int32_t, gArdo_Xds1TurnOffOnApps1) X(int32_t, gArdo_EtcAcceleratorPedalIdleSwitchEnabled) \
  X(int32_t, gArdo_EtcIdleGND) X(int32_t, gArdo_IdleSwitchOnOutputONLY) \
  X(int32_t, gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee) X(int32_t, gArdo_FilterIncrementalSpeedSensorPulsesThatEx) \
  X(int32_t, gArdo_Xds2JoyStickAppsAsymetricAppsCompenstion) X(int32_t, gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON) \
  X(int32_t, gArdo_Xds2NonLinearAppsCorrectionCorrectionON) X(int32_t, gArdo_Xds2PluggingPluggingON) \
  X(int32_t, gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp5) X(int32_t, gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn) \
  X(int32_t, gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn) X(int32_t, gArdo_Xds2HVIdleSwitchDriveOnPin) \
  X(int32_t, gArdo_Xds2HVIdleSwitchOnPin3) X(int32_t, gArdo_Xds2HVIdleSwitchOnPin4) \
  X(int32_t, gArdo_Xds2HVIdleSwitchOnPin5) X(int32_t, gArdo_Xds2Drvr1LandSpdOut) X(int32_t, gArdo_Xds2Drvr2LandSpdOut) \
  X(int32_t, gArdo_Xds2LandSpdOnPin4) X(int32_t, gArdo_Xds2LandSpdOnPin6) X(int32_t, gArdo_Xds2InpAENGOff) \
  X(int32_t, gArdo_Xds2InpBENGOff) X(int32_t, gArdo_Xds2InpCENGOff) X(int32_t, gArdo_Xds2InpDENGOff) \
  X(int32_t, gArdo_Xds2IGNKeyOutEN) X(int32_t, gArdo_Xds2AppsStartUpByPassON) \
  X(Real, gArdo_WOTApps1V) X(Real, gArdo_WOTApps2V) X(Real, gArdo_IdleApps1V) X(Real, gArdo_IdleApps2V) \
  X(Real, gArdo_WOTApps3V) X(Real, gArdo_IdleApps3V) X(Real, gArdo_IdleSwitchTransitionV) \
  X(Real, gArdo_Apps1SpanV) X(Real, gArdo_Apps2SpanV) X(Real, gArdo_AppsSpanRatio) \
  X(Real, gArdo_Xds1PWMAPPSPWMFrequency) X(Real, gArdo_Xds2AbsoluteAppsAccuracyErrorErrorOn0102) \
  X(uint16_t, gArdo_IdleSwitchTransitionDig) \
  X(uint16_t, gArdo_FuelRefIdleTimeHi) X(uint16_t, gArdo_FuelRefIdleTimeLo) X(uint16_t, gArdo_FuelRefMilageHi) \
  X(uint16_t, gArdo_FuelRefMilageLo) X(uint16_t, gArdo_FuelRefFuelUsedHi) X(uint16_t, gArdo_FuelRefFuelUsedLo) \
  X(uint16_t, gArdo_FuelRefYear) X(uint8_t, gArdo_FuelRefMonth) X(uint8_t, gArdo_FuelRefDay) \
  X(uint32_t, gArdo_FuelRefIdleTime) X(uint32_t, gArdo_FuelRefMilage) X(uint32_t, gArdo_FuelRefFuelUsed)

// ---- Shared input settings (single instances) ----
#define IDENT_SHARED_INPUT_FIELDS(X) \
  X(int32_t, gXds1WideBandSpeedSensorONEnabled) X(int32_t, gXds1MultiPulseSpeedSensorFilterONEnabled) \
  X(int32_t, gXds1APPSOutputMappingTurnedONEnabled) X(int32_t, gTractionEnabled) X(int32_t, gTractionForSpeed1) \
  X(int32_t, gTractionForSpeed2) X(int32_t, gTractionForSpeed3) X(int32_t, gTractionForSpeed4) \
  X(uint8_t, gVehicleSpeedSensorSignalHex) X(uint16_t, gLiftTruckID) \
  X(uint16_t, gMaxSpeedDifferentialBeforeTraction) X(uint16_t, gMaxSpeedDifferentialDuringTraction) \
  X(uint16_t, gMaxSpeedDifferential2BeforeTraction) X(uint16_t, gMaxSpeedDifferential2OnSet) \
  X(uint16_t, gIdleMultiplier) X(uint16_t, gNoiseMargin) X(uint16_t, gThrottleIncrementsRaw) \
  X(Real, gTurnOFFDelayS) X(Real, gWOTApps1V) X(Real, gWOTApps2V) X(Real, gIdleApps1V) X(Real, gIdleApps2V) \
  X(Real, gOutputWOTApps1V) X(Real, gOutputWOTApps2V) X(Real, gOutputIdleApps1V) X(Real, gOutputIdleApps2V) \
  X(Real, gWOTSpeedPerHz) X(Real, gNoiseMarginCount) X(Real, gNoiseMarginHz) X(Real, gKp) \
  X(Real, gThrottleIncrements) X(Real, gInputFullScale) X(int32_t, gIrRfZoneCount)
// clang-format on

#define IDENT_FIELD_EXTERN(type, name) extern type name;
IDENT_ARDO_SINGLE_FIELDS(IDENT_FIELD_EXTERN)
IDENT_SHARED_INPUT_FIELDS(IDENT_FIELD_EXTERN)
#undef IDENT_FIELD_EXTERN

// ---- Settings identity of the settings files: 12 bytes, copied from the
// identification block as they stand ----
struct SettingsIdentityRec {
  uint16_t gVehicleIdNo;                 // little-endian as copied
  uint16_t gGroupId;                     // little-endian
  std::array<uint8_t, 4> gSettingsVersion;  // parts d, c, b, a of a.b.c.d
  std::array<uint8_t, 4> gFirmwareVersion;  // parts g, f, e of e.f.g, then the record's last byte
};
static_assert(sizeof(SettingsIdentityRec) == 12);
extern SettingsIdentityRec SettingsIdentity;

// ---- Main window page variants (tab 4 "Idle Ctrl", tab 5 " TeleMatics ") ----
extern uint16_t MainPageVariant[];

// ---- Accelerator input conversions of the foundation ----
Real Input_Full_Scale();
void Input_Range_Copy();
Real Sensor_CountsToValue_A(uint16_t c);

// Puts every stand-in above back to 0 (tests call it in their fixtures).
void IdentStandIns_Reset();
