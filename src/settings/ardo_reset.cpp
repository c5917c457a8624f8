// The speed-control settings reset (group 2): what READ and Open clear
// before they fill the Current speed-control settings.
//
// The reset writes no New field. It clears bit 2 of gProducts, the
// speed-control feature flags (the anti-tamper mirror excepted) and
// gGroup1Caps; the Current record but the fields that only the module
// blocks fill; the single-instance fields the group owns; the shared input
// settings; and the telematics Current fields that the speed-control module
// reports. Values kept, by design: the digital APPS thresholds of speed
// limits 7 and 8, the speed E and F input switches, the max-speed-is-default
// switch, the two reference voltages, the packed option and status words of
// the main block, XdsBlockHeaders, gChassisCanType, gCanSpecBlock, the
// chassis-CAN choices and driver items that have settings-file lines,
// gArdo_Xds2HVIdleSwitchDriveOnPin and the New I/O option and I/O logic
// records.
#include <string>

#include "settings/scaling_state.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "settings/telematics_settings.h"

namespace {

// gArdoCur: every field is cleared but these, which only the module blocks
// (and the legacy speed-control file) fill.
void ClearArdoCurrent() {
  ArdoSettings& c = gArdoCur;
  const ArdoSettings kept = c;
  c = ArdoSettings{};
  c.Xds2SpeedLimit7Apps1Dig = kept.Xds2SpeedLimit7Apps1Dig;
  c.Xds2SpeedLimit7Apps2Dig = kept.Xds2SpeedLimit7Apps2Dig;
  c.Xds2SpeedLimit8Apps1Dig = kept.Xds2SpeedLimit8Apps1Dig;
  c.Xds2SpeedLimit8Apps2Dig = kept.Xds2SpeedLimit8Apps2Dig;
  c.Xds2ECMIOPinsSpeedEInputOn = kept.Xds2ECMIOPinsSpeedEInputOn;
  c.Xds2ECMIOPinsSpeedFInputOn = kept.Xds2ECMIOPinsSpeedFInputOn;
  c.Xds2MaxSpeedIsDafaultSpeedOn = kept.Xds2MaxSpeedIsDafaultSpeedOn;
  c.Apps1RefV = kept.Apps1RefV;
  c.Apps2RefV = kept.Apps2RefV;
  c.OptionWord = kept.OptionWord;
  c.StatusWord = kept.StatusWord;
  c.Gen1OptionByte = kept.Gen1OptionByte;
  c.Gen1StatusByte = kept.Gen1StatusByte;
  // The chassis CAN dialect as read belongs to the CAN choices that keep
  // their values.
  c.ChassisCanType = kept.ChassisCanType;
}

void ClearSingleFields() {
  // Accelerator calibration, start-up and fault switches, pulse filters.
  gArdo_WOTApps3V = 0;
  gArdo_IdleApps3V = 0;
  gArdo_IdleSwitchTransitionV = 0;
  gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp = 0;
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
  gArdo_Xds1TurnOffOnApps1 = 0;
  gArdo_Xds2AppsStartUpByPassON = 0;
  gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn = 0;
  gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON = 0;
  gArdo_Xds2AbsoluteAppsAccuracyErrorErrorOn0102 = 0;
  gArdo_Xds2NonLinearAppsCorrectionCorrectionON = 0;
  gArdo_StartUpSpeedLimitTurnedOFF = 0;
  gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee = 0;
  gArdo_FilterIncrementalSpeedSensorPulsesThatEx = 0;
  gArdo_Faults = 0;

  // Electronic throttle and stepper motor.
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 0;
  gArdo_EtcIdleGND = 0;
  gArdo_EtcIncreasedPedalRange = 0;
  gArdo_IdleSwitchOnOutputONLY = 0;
  gArdo_PulleyDiameter = 0;
  gArdo_WOTSteps = 0;
  gArdo_MicroStepping0FullStep112Step214StepAnd3 = 0;
  gArdo_StepperMotorIndexSpeed = 0;
  gArdo_StepperMotorStartSpeed = 0;
  gArdo_StepperMotorMaxSpeed = 0;
  gArdo_NumberOfStepperMotorAcceleratonSteps = 0;

  // I/O: the Current I/O logic structure with gInputDevice and
  // gIoLogicFlags, the 34-byte aux-ignition run, the Current I/O options,
  // the ignition and engine-off switches and the three HV idle-switch pin
  // choices (the pin derived from them keeps its value).
  IoLogicBlock = IoLogicRec{};
  gArdo_Xds2AuxIGNSettings = {};  // and with it every aux-ignition field
  gIoOptions = {};
  gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn = 0;
  gArdo_Xds2PluggingPluggingON = 0;
  gArdo_Xds2IGNKeyOutEN = 0;
  gArdo_Xds2InpAENGOff = 0;
  gArdo_Xds2InpBENGOff = 0;
  gArdo_Xds2InpCENGOff = 0;
  gArdo_Xds2InpDENGOff = 0;
  gArdo_Xds2HVIdleSwitchOnPin3 = 0;
  gArdo_Xds2HVIdleSwitchOnPin4 = 0;
  gArdo_Xds2HVIdleSwitchOnPin5 = 0;

  // CAN: the work CAN bus record (the Current CAN-APPS and chassis records
  // go with gArdoCur), the chassis-CAN set-up word and dwords, and the two
  // driver delays that have no settings-file line.
  gCanBusRecWork = CanBusRec{};
  gArdo_CanVehicleCode = 0;
  gArdo_CanBlockChassisCanOn = 0;
  gArdo_SecondaryChassisCanOn = 0;
  gArdo_SecondaryChassisCanVeh = 0;
  gArdo_Xds2ChassisCANDrvr1Delay = 0;
  gArdo_Xds2ChassisCANDrvr3Delay = 0;

  // The speed-tuning assistant's store (VelomanceStore) and the sixteen
  // 40-byte preserve records of the speed sets.
#define ARDO_VELOMANCE_STORE(N, P)            \
  gArdo_##P##Velomance##N##Hz = 0;            \
  gArdo_##P##Velomance##N##Kp = 0;            \
  gArdo_##P##Velomance##N##Ki = 0;            \
  gArdo_##P##Velomance##N##Kd = 0;            \
  gArdo_##P##OldSpeedLimit##N##ONHz = 0;      \
  gArdo_##P##OldSpeedLimit##N##OFFHz = 0;     \
  gArdo_##P##OldSpeedLimit##N##ONDelayMs = 0; \
  gArdo_##P##OldSpeedLimit##N##OFFDelayMs = 0;
  ARDO_VELOMANCE_STORE(1, )
  ARDO_VELOMANCE_STORE(2, )
  ARDO_VELOMANCE_STORE(3, )
  ARDO_VELOMANCE_STORE(4, )
  ARDO_VELOMANCE_STORE(5, Xds2)
  ARDO_VELOMANCE_STORE(6, Xds2)
  ARDO_VELOMANCE_STORE(7, Xds2)
  ARDO_VELOMANCE_STORE(8, Xds2)
#undef ARDO_VELOMANCE_STORE
  gArdo_Xds2SeparateForwRevPreserves = {};

  // The settings identity and the Current accountability record.
  SettingsIdentity = SettingsIdentityRec{};
  gArdoAccntbltyCur = AccntbltyRec{};
}

// The telematics Current fields that the speed-control module reports and
// this reset clears although they belong to group 8. (The speed-control CAN
// fault flags kept beside them are members of gArdoCur and were cleared
// with it.)
void ClearTelematicsFieldsOfArdo() {
  TelematicsSettings& t = gTelemCur;
#define ARDO_CLEAR_TELEM(type, name) t.name = type{};
  TELEM_FAULT_REPORT_FIELDS(ARDO_CLEAR_TELEM)
#undef ARDO_CLEAR_TELEM
  t.WDTFaultON = 0;
  t.CANFaultON = 0;
  t.SoftImpactZFaultON = 0;
  t.SoftImpactXYFaultON = 0;
  t.ImpactZFaultON = 0;
  t.ImpactXYFaultON = 0;
  t.Xds2ImpactXYOn = 0;
  t.Xds2ImpactZOn = 0;
  t.Xds2ImpactSoftXYOn = 0;
  t.Xds2ImpactSoftZOn = 0;
  t.Xds2ImpactHornOn = 0;
  t.Xds2ImpactLimpSpeedPriority4On = 0;
  t.Xds2ImpactXYPlaneOrientation = 0;
  t.Xds2ImpactXYThreshold = 0;
  t.Xds2ImpactZThreshold = 0;
  t.Xds2ImpactSoftXYThreshold = 0;
  t.Xds2ImpactSoftZThreshold = 0;
  t.Xds2ImpactZCompensation = 0;
  t.Xds2ImpactHornOnTime10MSIncrements = 0;
  t.Xds2ImpactHornOffTime10MSIncrements = 0;
  t.Xds2ImpactDateOfFileEdit.assign(1, ' ');
}

}  // namespace

void Settings_ResetArdo() {
  // 1. The product bit; the other bits keep their values.
  gProducts &= ~kProductBitArdo;

  // 2. The speed-control flag block and the group-1 capability flag.
  Pf_ClearBlock(2);
  gGroup1Caps = 0;

  // 3. The Current record.
  ClearArdoCurrent();

  // 4. Single-instance fields, shared input settings, the values other than
  // zero, and the telematics fields of the speed-control module.
  ClearSingleFields();
  SharedInput_ResetSpeedSensorAppsTraction();
  gInputFullScale = 5.0L;
  gArdo_VoltScale = 1.0L;
  ClearTelematicsFieldsOfArdo();
}
