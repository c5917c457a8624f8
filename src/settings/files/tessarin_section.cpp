// The Tessarin (shift-lock) section, the first after the header, and the
// speed-file import's pass over it.
//
//   BLOCK       LINES     CONTENT
//   EOPF        29        gGen2Product, the Tessarin feature flags, gExtDataStructNo
//   EOSTD       61..107   speed limits, throttle delays, engine brake, aux
//                         input, the APPS voltages, then the optional groups
//                         (speed-sensor filter, wet brake, mast and tilt
//                         limit, soft stop) and the Ext Data Struct No 1 lines
//   EOTRAC      0 or 15   the traction set (shared with the speed control)
//   EOTHLERAMP  0 or 3    the first three throttle-ramp fields
//
// The optional groups of the standard block are present exactly while their
// feature flags, read from this section's EOPF block, are set; writer and
// reader test the same flags. The traction and throttle-ramp blocks are
// written only under their flags but read whatever rows they hold. Rows 28
// and 29 of EOPF carry the same label and two flags, told apart by position.
//
// Besides the rows the reader sets: the smoothing copy after row 12, the
// percent-throttle views after row 29 (brake-pedal de-clutch), gGroup1Caps
// once past the EOPF marker (wide-band amplifier of an extended structure).
// It writes no New field: the brake-pedal de-clutch delay and maximum APPS
// reach the New settings through COPY like every other value.
#include "settings/files/ardo_section.h"
#include "settings/files/settings_file.h"
#include "settings/settings_records.h"
#include "settings/module_state.h"
#include "settings/shared_inputs.h"

namespace {

// PF names a member of gProductFeatureFlags and hands it to ONCE, so PF(gPfTess_Traction) stands
// for ONCE(gProductFeatureFlags.gPfTess_Traction). The condition functions below read the same
// flags by their bare names. A flag renamed in one place has to be renamed in both, or the rows
// and the tests that depend on them stop referring to the same thing.
#define PF(name) ONCE(gProductFeatureFlags.name)

// The conditions are functions rather than values because the tables are built once, at program
// start. A value stored there would freeze the flag as it stood then, while a function reads it at
// the moment a row is handled, after the feature block of the file in hand has set it. This one
// decides over the three speed-sensor filter rows as a group.
bool TessarinSpeedSensorFiltering() { return gPfTess_SpeedSensorFilteringCapable != 0; }
// Covers the first three wet-brake rows: PWM frequency, PWM period and duty cycle. They depend on
// the controller flag alone, unlike the speed and timer rows that follow them.
bool WetBrake() { return gPfTess_WetBrakeController != 0; }
// A narrower test for the last three wet-brake rows: the two speed thresholds and the start-up
// timer. With the wet-brake flag set and gPfTess_GNDSwitched clear, the file holds three wet-brake
// rows. With both set it holds six, and with gPfTess_GNDSwitched alone it holds none, because this
// test repeats the wet-brake flag instead of relying on the rows before it.
bool WetBrakeGndSwitched() { return gPfTess_WetBrakeController != 0 && gPfTess_GNDSwitched != 0; }
// One flag covers both the 15 mast-limit rows and the 7 tilt-limit rows, so tilt limit has no
// feature flag of its own. Its "Tilt Limit Turned ON" row is a setting inside the group and does
// not decide whether the rows are present.
bool MastLimit() { return gPfTess_MastLimitController != 0; }
// Covers the 15 soft-stop rows as one group. A row added to the group without this condition would
// be expected in files of products that lack soft stop, and each row after it would then be taken
// from the wrong place.
bool SoftStop() { return gPfTess_SoftStopController != 0; }
// Condition of the whole EOTRAC block, not of single rows. It looks at the Tessarin flag only. The
// speed control has its own flag, gPfArdo_Traction, and a product with just that one set gets no
// traction rows in this section, although the rows themselves are the ones the speed-control
// section uses.
bool Traction() { return gPfTess_Traction != 0; }
// Condition of the whole EOTHLERAMP block. As with traction, only the Tessarin flag counts here,
// even though the three rows it covers name fields of the speed-control settings (gArdo).
bool ThrottleRamp() { return gPfTess_ThrottleRampLimit != 0; }

// The flag without a line of its own always equals the smoothing flag.
void MirrorSmoothing() { gPfTess_Gen2TractionSignalSmoothing3SpdCopy = gPfTess_Gen2TractionSignalSmoothing3Spd; }

// A complete feature block with the brake-pedal de-clutch shows the
// percent-throttle controls of the shift-lock page and of the aux-input
// dialog; the reader never hides them.
void ShowPercentThrottle() {
  // The flag tested comes from row 27, two rows before the row this hook hangs on, so it already
  // holds the file's value. A feature block that ends before row 29 does not reach the hook, and
  // the two views then stay as they were. The same holds when the flag is zero: the function
  // returns without clearing anything.
  if (gPfTess_BreakPedalDeClutchEnabled == 0) return;
  // The page and the dialog each have a view flag of their own, so both are raised here. Raising
  // just one would show the percent-throttle controls in one place and leave them out in the
  // other.
  gTessPage_ShowPercentThrottle = 1;
  gAuxInputDlg_ShowPercentThrottle = 1;
}

// Once past the feature block's marker: the wide-band amplifier of an
// extended structure raises the shared capability flag (never cleared here).
void RaiseGroup1Caps() {
  // Both flags are needed: the amplifier flag is row 18 and the extended-structure flag row 20. A
  // hook on row 18 would test the second flag before the file had supplied it, which is why this
  // waits for the marker. The result matters beyond this section: IdBlock_SpeedControlWord sets
  // bit 11 from gGroup1Caps when the joystick flag is clear.
  if (gPfTess_ExtendedDataStructureFlag != 0 && gPfTess_WideBandSpeedSensorAMP != 0) gGroup1Caps = 1;
}

// Joins the prefix and the text at compile time, which works only when the argument is a string
// literal. PF_LABEL("ETC: ") gives "Product Feature for Tessarin - ETC: ". The trailing colon and
// blank belong to the label and have to be kept in each row.
#define PF_LABEL(text) "Product Feature for Tessarin - " text

// The order of these rows is part of the file format, so inserting, removing or swapping one
// changes how existing files are read. A row gives its label, number mask, width and target, then
// optionally a condition and a hook. The nullptr in the rows with a hook fills the condition's
// place: no row of this block is conditional, since the conditions of later blocks are built on
// what is read here. Rows 1 and 13 go to variables of their own instead of gProductFeatureFlags.
const FileLine kTessarinFeatureLines[] = {
    {PF_LABEL("Gen 2 Product: "), "###0", W_Dword, ONCE(gGen2Product)},
    {PF_LABEL("GND Switched: "), "###0", W_Dword, PF(gPfTess_GNDSwitched)},
    {PF_LABEL("Aux Input: "), "###0", W_Dword, PF(gPfTess_AuxInput)},
    {PF_LABEL("Tessarin Ardo1 Combo: "), "###0", W_Dword, PF(gPfTess_TessarinArdo1Combo)},
    {PF_LABEL("AutoCal: "), "###0", W_Dword, PF(gPfTess_AutoCal)},
    {PF_LABEL("Traction: "), "###0", W_Dword, PF(gPfTess_Traction)},
    {PF_LABEL("ETC: "), "###0", W_Dword, PF(gPfTess_ETC)},
    {PF_LABEL("APPS Capture: "), "###0", W_Dword, PF(gPfTess_APPSCapture)},
    {PF_LABEL("Throttle Ramp Limit: "), "###0", W_Dword, PF(gPfTess_ThrottleRampLimit)},
    {PF_LABEL("Data Logging Enabled: "), "###0", W_Dword, PF(gPfTess_DataLoggingEnabled)},
    {PF_LABEL("Gen 2 Traction Enabled: "), "###0", W_Dword, PF(gPfTess_Gen2TractionEnabled)},
    {PF_LABEL("Gen 2 Traction Signal Smoothing, 3 Spd: "), "###0", W_Dword,
     PF(gPfTess_Gen2TractionSignalSmoothing3Spd), nullptr, MirrorSmoothing},
    {PF_LABEL("Gen 2 Extended Data Structure No: "), "###0", W_Dword, ONCE(gExtDataStructNo)},
    {PF_LABEL("Throttle Tune: "), "###0", W_Dword, PF(gPfTess_ThrottleTune)},
    {PF_LABEL("Idle Switch: "), "###0", W_Dword, PF(gPfTess_IdleSwitch)},
    {PF_LABEL("Apps Codes Stored in Tessarin Faults: "), "###0", W_Dword,
     PF(gPfTess_AppsCodesStoredInTessarinFaults)},
    {PF_LABEL("Speed Sensor Filtering Capable: "), "###0", W_Dword, PF(gPfTess_SpeedSensorFilteringCapable)},
    {PF_LABEL("Wide Band Speed Sensor AMP: "), "###0", W_Dword, PF(gPfTess_WideBandSpeedSensorAMP)},
    {PF_LABEL("Wet Brake Controller: "), "###0", W_Dword, PF(gPfTess_WetBrakeController)},
    {PF_LABEL("Extended Data Structure Flag: "), "###0", W_Dword, PF(gPfTess_ExtendedDataStructureFlag)},
    {PF_LABEL("Mast Limit Controller: "), "###0", W_Dword, PF(gPfTess_MastLimitController)},
    {PF_LABEL("SoftStop Controller: "), "###0", W_Dword, PF(gPfTess_SoftStopController)},
    {PF_LABEL("Electric De-Clutch: "), "###0", W_Dword, PF(gPfTess_ElectricDeClutch)},
    {PF_LABEL("Trans Brake: "), "###0", W_Dword, PF(gPfTess_TransBrake)},
    {PF_LABEL("Electric De-Clutch Signal Flip Enabled: "), "###0", W_Dword,
     PF(gPfTess_ElectricDeClutchSignalFlipEnabled)},
    {PF_LABEL("Pedal Dance (Field Capture) Enabled: "), "###0", W_Dword, PF(gPfTess_PedalDanceFieldCaptureEnabled)},
    {PF_LABEL("Break Pedal De-Clutch Enabled: "), "###0", W_Dword, PF(gPfTess_BreakPedalDeClutchEnabled)},
    {PF_LABEL("Electric De-Clutch Resume Previous Gear Enabled: "), "###0", W_Dword,
     PF(gPfTess_ElectricDeClutchResumePreviousGearEnable)},
    // The same label again: the EAT controller flag.
    {PF_LABEL("Electric De-Clutch Resume Previous Gear Enabled: "), "###0", W_Dword,
     PF(gPfTess_ElectricDeClutchResumePreviousGearEnable2), nullptr, ShowPercentThrottle},
};

// The same kind of prefix for the extended rows, again needing a string literal. Some of the
// resulting labels differ only in their unit: "Break Pedal Max Apps1" appears once with [V] and
// once with [% Throttle], and the two fill different fields, so the bracketed unit must stay in
// the label.
#define XDS1(text) "Ext Data Struct No 1 - " text

// The row count follows from the flags. With the optional flags clear there are 61 rows: 20 up to
// Lift Truck ID, 8 from PEDAL_MAP_LINES and 33 extended ones. The filter adds 3, the wet brake 3
// or 6, mast and tilt limit 22 and soft stop 15, so 61 + 3 + 6 + 22 + 15 = 107 at most. Because
// the extended rows come last, each optional group moves them further down. ONCE rows name a
// single variable, while NEW_CUR rows name a field of a settings pair.
const FileLine kTessarinStandardLines[] = {
    {"Speed Limit (High) [Hz]: ", "#####0.000", W_Real, NEW_CUR(gTess, SpeedLimitHighHz)},
    {"Speed Limit (Low) [Hz]: ", "#####0.000", W_Real, NEW_CUR(gTess, SpeedLimitLowHz)},
    {"Speed Limit (High) Delay [mS]: ", "######.000", W_Real, NEW_CUR(gTess, SpeedLimitHighDelayMs)},
    {"Speed Limit (Low) Delay [mS]: ", "######.000", W_Real, NEW_CUR(gTess, SpeedLimitLowDelayMs)},
    {"Enable Shift Above Threhsold Limit (High): ", "###0", W_Dword,
     NEW_CUR(gTess, EnableShiftAboveThrehsoldLimitHigh)},
    {"Enable Throttle Delay: ", "###0", W_Dword, NEW_CUR(gTess, EnableThrottleDelay)},
    {"Throttle (Set Delay) [V]: ", "#0.000", W_Real, NEW_CUR(gTess, ThrottleV2)},
    {"Throttle (Release Delay) [V]: ", "#0.000", W_Real, NEW_CUR(gTess, ThrottleV)},
    {"Idle (to Shift) Delay [mS]: ", "######.000", W_Real, NEW_CUR(gTess, IdleDelayMs)},
    {"Enable Engine Brake: ", "###0", W_Dword, NEW_CUR(gTess, EnableEngineBrake)},
    {"Engine Brake Max Throttle APPS1 [V]: ", "#0.000", W_Real, NEW_CUR(gTess, EngineBrakeMaxThrottleApps1V)},
    {"Enable Gear Max Throttle APPS1 [V]: ", "#0.000", W_Real, NEW_CUR(gTess, EnableGearMaxThrottleApps1V)},
    {"Engine Brake Max Throttle APPS2 [V]: ", "#0.000", W_Real, NEW_CUR(gTess, EngineBrakeMaxThrottleApps2V)},
    {"Enable Gear Max Throttle APPS2 [V]: ", "#0.000", W_Real, NEW_CUR(gTess, EnableGearMaxThrottleApps2V)},
    {"Vehicle Speed Sensor Signal (Hex): ", "##0", W_Byte, ONCE(gVehicleSpeedSensorSignalHex)},
    {"Turn OFF Delay [S]: ", "######.000", W_Real, ONCE(gTurnOFFDelayS)},
    {"Aux Input Delay: ", "##0.000", W_Real, ONCE(gTess_AuxInputDelay)},
    {"Enable Aux Input: ", "###0", W_Dword, ONCE(gTess_EnableAuxInput)},
    {"Aux Input In-Active -> GND: ", "###0", W_Dword, ONCE(gTess_AuxInputInActiveGND)},
    {"Lift Truck ID: ", "#####0", W_Word, ONCE(gLiftTruckID)},
    PEDAL_MAP_LINES,
    // Speed-sensor filter
    {"Filter Speed Sensor Pulses that Exceed Max Speed (WOT Speed) : ", "###0", W_Dword,
     ONCE(gTess_FilterSpeedSensorPulsesThatExceedMaxSpee), TessarinSpeedSensorFiltering},
    {"Filter Incremental Speed Sensor Pulses that Exceed 1/2 Max Speed (WOT Speed) : ", "###0", W_Dword,
     ONCE(gTess_FilterIncrementalSpeedSensorPulsesThatEx), TessarinSpeedSensorFiltering},
    {"WOT Speed [1/Hz] (Traction) : ", "#####0", W_Real, ONCE(gWOTSpeedPerHz), TessarinSpeedSensorFiltering},
    // Wet brake
    {"Wet Brake PWM Frequency (Frequency x 10) : ", "#####0", W_Word, NEW_CUR(gTess, WetBrakePWMFrequency),
     WetBrake},
    {"Wet Brake PWM Period - PR3 : ", "#####0", W_Word, NEW_CUR(gTess, WetBrakePWMPeriodPR3), WetBrake},
    {"Wet Brake (absolute) Duty Cycle : ", "#####0", W_Word, NEW_CUR(gTess, WetBrakeDutyCycle), WetBrake},
    {"Wet Brake, Apply PWM Above This Speed : ", "####0.00", W_Real,
     NEW_CUR(gTess, WetBrakeApplyPWMAboveThisSpeed), WetBrakeGndSwitched},
    {"Wet Brake, NO PWM Below This Speed : ", "####0.00", W_Real, NEW_CUR(gTess, WetBrakeNOPWMBelowThisSpeed),
     WetBrakeGndSwitched},
    {"Wet Brake Start-up Timer : ", "####0.00", W_Real, NEW_CUR(gTess, WetBrakeStartUpTimer), WetBrakeGndSwitched},
    // Mast limit and tilt limit
    {"Mast Limit Load Limit Hi [V]: ", "#####0.000", W_Real, NEW_CUR(gTess, MastLimitLoadLimitHiV), MastLimit},
    {"Mast Limit Load Limit Lo [V]: ", "#####0.000", W_Real, NEW_CUR(gTess, MastLimitLoadLimitLoV), MastLimit},
    {"Mast Limit Load Limit Hi Set Time [mS]: ", "######.00", W_Dword,
     NEW_CUR(gTess, MastLimitLoadLimitHiSetTimeMs), MastLimit},
    {"Mast Limit Load Limit Lo Reset Time [mS]: ", "######.00", W_Dword,
     NEW_CUR(gTess, MastLimitLoadLimitLoResetTimeMs), MastLimit},
    {"Mast Limit Warning Horn ON Time [mS]: ", "######.00", W_Dword, NEW_CUR(gTess, MastLimitWarningHornONTimeMs),
     MastLimit},
    {"Mast Limit Warning Horn OFF Time [mS]: ", "######.00", W_Dword,
     NEW_CUR(gTess, MastLimitWarningHornOFFTimeMs), MastLimit},
    {"Mast Limit Dynamic Mast Pressure Compensation [V]: ", "#####0.000", W_Real,
     NEW_CUR(gTess, MastLimitDynamicMastPressureCompensation), MastLimit},
    {"Mast Limit Upper Mast Pressure Compensation [V]: ", "#####0.000", W_Real,
     NEW_CUR(gTess, MastLimitUpperMastPressureCompensationV), MastLimit},
    {"Mast Limit Dynamic Mast Pressure Compensation Turned ON : ", "#####0", W_Dword,
     NEW_CUR(gTess, MastLimitDynamicMastPressureCompensation2), MastLimit},
    {"Mast Limit Upper Mast Pressure Compensation Turned ON : ", "#####0", W_Dword,
     NEW_CUR(gTess, MastLimitUpperMastPressureCompensationTu), MastLimit},
    {"Mast Limit Mast Pressure Filter Taps : ", "#####0", W_Dword, NEW_CUR(gTess, MastLimitMastPressureFilterTaps),
     MastLimit},
    {"Mast Limit Apps1 Clip Voltage [V]: ", "#####0.000", W_Real, NEW_CUR(gTess, MastLimitApps1ClipVoltageV),
     MastLimit},
    {"Mast Limit Apps2 Clip Voltage [V]: ", "#####0.000", W_Real, NEW_CUR(gTess, MastLimitApps2ClipVoltageV),
     MastLimit},
    {"Mast Limit Measurement/Qualification Voltage [V]: ", "#####0.000", W_Real,
     NEW_CUR(gTess, MastLimitMeasurementQualificationVoltage), MastLimit},
    {"Mast Limit Measurement/Qualification Window [mS]: ", "######.00", W_Dword,
     NEW_CUR(gTess, MastLimitMeasurementQualificationWindowM), MastLimit},
    {"Tilt Limit Turned ON : ", "#####0", W_Dword, NEW_CUR(gTess, TiltLimitTurnedON), MastLimit},
    {"Tilt Limit Go Weight [V]: ", "#####0.000", W_Real, NEW_CUR(gTess, TiltLimitGoWeightV), MastLimit},
    {"Tilt Limit NoGo Weight [V]: ", "#####0.000", W_Real, NEW_CUR(gTess, TiltLimitNoGoWeightV), MastLimit},
    {"Tilt Limit Override Time [S]: ", "######.00", W_Real, NEW_CUR(gTess, TiltLimitOverrideTimeS), MastLimit},
    {"Tilt Limit Override Trip Counter: ", "#####0", W_Dword, NEW_CUR(gTess, TiltLimitOverrideTripCounter),
     MastLimit},
    {"Tilt Limit Dead Head Weight [V]: ", "#####0.000", W_Real, NEW_CUR(gTess, TiltLimitDeadHeadWeightV), MastLimit},
    {"Tilt Limit Static No Load Weight [V]: ", "#####0.000", W_Real, NEW_CUR(gTess, TiltLimitStaticNoLoadWeightV),
     MastLimit},
    // Soft stop
    {"SoftStop PWM Frequency (Frequency x 10) : ", "#####0", W_Word, NEW_CUR(gTess, SoftStopPWMFrequency), SoftStop},
    {"SoftStop PWM Period - PR2 : ", "#####0", W_Word, NEW_CUR(gTess, SoftStopPWMPeriodPR2), SoftStop},
    {"SoftStop Vertical Sensor Voltage [V]: ", "#####0.000", W_Real, NEW_CUR(gTess, SoftStopVerticalSensorVoltageV),
     SoftStop},
    {"SoftStop Vertical Mast (absolute) Duty Cycle : ", "#####0", W_Word,
     NEW_CUR(gTess, SoftStopVerticalMastDutyCycle), SoftStop},
    {"SoftStop PWM Start Position Sensor Voltage [V]: ", "#####0.000", W_Real,
     NEW_CUR(gTess, SoftStopPWMStartPositionSensorVoltageV), SoftStop},
    {"SoftStop PWM Start Position (absolute) Duty Cycle : ", "#####0", W_Word,
     NEW_CUR(gTess, SoftStopPWMStartPositionDutyCycle), SoftStop},
    {"SoftStop Apps1 Clip Voltage [V]: ", "#####0.000", W_Real, NEW_CUR(gTess, SoftStopApps1ClipVoltageV), SoftStop},
    {"SoftStop Apps2 Clip Voltage [V]: ", "#####0.000", W_Real, NEW_CUR(gTess, SoftStopApps2ClipVoltageV), SoftStop},
    {"SoftStop PWM Max (absolute) Duty Cycle : ", "#####0", W_Word, NEW_CUR(gTess, SoftStopPWMMaxDutyCycle),
     SoftStop},
    {"SoftStop Throttle Clip Position Sensor Voltage [V]: ", "#####0.000", W_Real,
     NEW_CUR(gTess, SoftStopThrottleClipPositionSensorVoltag), SoftStop},
    {"SoftStop Override Switch is Normally Closed - Turned ON : ", "#####0", W_Dword,
     NEW_CUR(gTess, SoftStopOverrideSwitchIsNormallyClosedTu), SoftStop},
    {"SoftStop Negative Tilt Sensor Pulse Detected Before Throttle Clip Turned ON : ", "#####0", W_Dword,
     NEW_CUR(gTess, SoftStopNegativeTiltSensorPulseDetectedB), SoftStop},
    {"SoftStop Dead Head Mast Position Sensor Voltage [V]: ", "#####0.000", W_Real,
     NEW_CUR(gTess, SoftStopDeadHeadMastPositionSensorVoltag), SoftStop},
    {"SoftStop Chassis Sensor Voltage [V]: ", "#####0.000", W_Real, NEW_CUR(gTess, SoftStopChassisSensorVoltageV),
     SoftStop},
    {"SoftStop PWM Solenoid Current Sensor @ max Duty [V]: ", "#####0.000", W_Real,
     NEW_CUR(gTess, SoftStopPWMSolenoidCurrentSensorMaxDutyV), SoftStop},
    // Ext Data Struct No 1, whatever gExtDataStructNo holds
    {XDS1("WideBand Speed Sensor ON/Enabled (Software Only): "), "###0", W_Dword,
     ONCE(gXds1WideBandSpeedSensorONEnabled)},
    {XDS1("Multi-Pulse Speed Sensor Filter ON/Enabled: "), "###0", W_Dword,
     ONCE(gXds1MultiPulseSpeedSensorFilterONEnabled)},
    {XDS1("APPS Output Mapping Turned ON/Enabled: "), "###0", W_Dword, ONCE(gXds1APPSOutputMappingTurnedONEnabled)},
    {XDS1("Electric De-Clutch Turned ON/Enabled: "), "###0", W_Dword,
     ONCE(gTess_Xds1ElectricDeClutchTurnedONEnabled)},
    {XDS1("Electric De-Clutch High Speed Delay [S]: "), "###.000", W_Real,
     ONCE(gTess_Xds1ElectricDeClutchHighSpeedDelayS)},
    {XDS1("Electric De-Clutch Low Speed Delay [S]: "), "###.000", W_Real,
     ONCE(gTess_Xds1ElectricDeClutchLowSpeedDelayS)},
    {XDS1("Electric De-Clutch Turned Active On Iron ON/Enabled: "), "###0", W_Dword,
     ONCE(gTess_Xds1ElectricDeClutchTurnedActiveOnIronON)},
    {XDS1("Pedal Dance (Field Capture) ON/Enabled: "), "###0", W_Dword, ONCE(gTess_Xds1PedalDanceONEnabled)},
    {XDS1("Break Pedal De-Clutch ON/Enabled: "), "###0", W_Dword, ONCE(gTess_Xds1BreakPedalDeClutchONEnabled)},
    {XDS1("Break Pedal De-Clutch Delay [S]: "), "###.000", W_Real, NEW_CUR(gTess, Xds1BreakPedalDeClutchDelayS)},
    {XDS1("Break Pedal Max Apps1 [V]: "), "#####0.000", W_Real, NEW_CUR(gTess, Xds1BreakPedalMaxApps1V)},
    {XDS1("Throttle Delay Set [% Throttle]: "), "##0.000000", W_Real, NEW_CUR(gTess, Xds1ThrottleDelaySet)},
    {XDS1("Throttle Delay Reset [% Throttle]: "), "##0.000000", W_Real, NEW_CUR(gTess, Xds1ThrottleDelayReset)},
    {XDS1("Enable Gear Max Apps [% Throttle]: "), "##0.000000", W_Real, NEW_CUR(gTess, Xds1EnableGearMaxApps)},
    {XDS1("Engine Break Max Apps [% Throttle]: "), "##0.000000", W_Real, NEW_CUR(gTess, Xds1EngineBreakMaxApps)},
    {XDS1("Break Pedal Max Apps1 [% Throttle]: "), "##0.000000", W_Real, NEW_CUR(gTess, Xds1BreakPedalMaxApps1)},
    {XDS1("Electric De-Clutch Resume Turned ON/Enabled: "), "###0", W_Dword,
     ONCE(gTess_Xds1ElectricDeClutchResumeTurnedONEnable)},
    {XDS1("Trans_Brake Turned ON : "), "###0", W_Dword, NEW_CUR(gTess, Xds1TransBrakeTurnedON)},
    {XDS1("Trans_Brake Slow Down Turned ON : "), "###0", W_Dword, NEW_CUR(gTess, Xds1TransBrakeSlowDownTurnedON)},
    {XDS1("Trans_Brake PWM Frequency (Frequency x 10) : "), "#####0", W_Word,
     NEW_CUR(gTess, Xds1TransBrakePWMFrequency)},
    {XDS1("Trans_Brake PWM Period - PR3 : "), "#####0", W_Word, NEW_CUR(gTess, Xds1TransBrakePWMPeriodPR3)},
    {XDS1("Trans_Brake (absolute) Duty Cycle : "), "#####0", W_Word, NEW_CUR(gTess, Xds1TransBrakeDutyCycle)},
    {XDS1("Trans_Brake, Set Speed (Apply PWM Above This Speed) [Hz] : "), "####0.00", W_Real,
     NEW_CUR(gTess, Xds1TransBrakeSetSpeedHz)},
    {XDS1("Trans_Brake, Reset Speed (NO PWM Below This Speed) [Hz] : "), "####0.00", W_Real,
     NEW_CUR(gTess, Xds1TransBrakeResetSpeedHz)},
    {XDS1("Trans_Brake Start-up Timer : "), "####0.00", W_Real, NEW_CUR(gTess, Xds1TransBrakeStartUpTimer)},
    {XDS1("Trans_Brake (absolute) Duty Cycle2 (Going Forward) : "), "#####0", W_Word,
     NEW_CUR(gTess, Xds1TransBrakeDutyCycle2)},
    {XDS1("Trans_Brake PWM Frequency (Frequency x 10) (Going Forward) : "), "#####0", W_Word,
     NEW_CUR(gTess, Xds1TransBrakePWMFrequency2)},
    {XDS1("Trans_Brake PWM Period - PR3 (Going Forward) : "), "#####0", W_Word,
     NEW_CUR(gTess, Xds1TransBrakePWMPeriodPR32)},
    {XDS1("EAT Ctrl'r Turned ON : "), "###0", W_Dword, NEW_CUR(gTess, Xds1EATCtrlRTurnedON)},
    {XDS1("EAT Ctrl'r Shift Up [Hz] : "), "#####0.000", W_Real, NEW_CUR(gTess, Xds1EATCtrlRShiftUpHz)},
    {XDS1("EAT Ctrl'r Shift Down [Hz] : "), "#####0.000", W_Real, NEW_CUR(gTess, Xds1EATCtrlRShiftDownHz)},
    {XDS1("EAT Ctrl'r Shift OffSet [Hz] : "), "#####0.000", W_Real, NEW_CUR(gTess, Xds1EATCtrlRShiftOffSetHz)},
    {XDS1("EAT Ctrl'r Filter Count [Cnt] : "), "#####0", W_Dword, NEW_CUR(gTess, Xds1EATCtrlRFilterCount)},
};

// The first three lines of the speed-control section's throttle-ramp block.
const FileLine kTessarinThrottleRampLines[] = {
    {"Throttle Ramp Limit Enabled? : ", "###0", W_Dword, NEW_CUR(gArdo, ThrottleRampLimitEnabled)},
    {"Throttle Ramp time (Idle to WOT)  [Sec] : ", "#0.000", W_Real, NEW_CUR(gArdo, ThrottleRampTimeS)},
    {"Throttle Ramp Turn OFF Speed  [Hz] : ", "#0.000", W_Real, NEW_CUR(gArdo, ThrottleRampTurnOFFSpeedHz)},
};

// The feature block has to stay first, because the conditions of the standard, traction and
// throttle-ramp blocks read the flags it fills. In the positional entries the third value is the
// block's condition; the first entry names its members so that it can give afterMarker without
// one. The traction rows are taken from the speed-control section, so a change to
// kArdoTractionLines changes the format of both sections.
const FileBlock kTessarinBlocks[] = {
    {.marker = BlockMarker_EOPF, .lines = kTessarinFeatureLines, .afterMarker = RaiseGroup1Caps},
    {BlockMarker_EOSTD, kTessarinStandardLines},
    {BlockMarker_EOTRAC, kArdoTractionLines, Traction},  // the speed-control section's own lines
    {BlockMarker_EOTHLERAMP, kTessarinThrottleRampLines, ThrottleRamp},
};

}  // namespace

// Writing, reading and skipping all work from this one record, so a change to the tables reaches
// the three of them together and they cannot drift apart. The values are positional and have to
// follow the member order of SettingsSection. The block list comes last.
const SettingsSection kTessarinSection = {
    "Tessarin Section", 33, 1, kProductBitTessarin, ValueRule_SkipColonAndBlank, TitleAtEnd_Read, kTessarinBlocks,
};

// The feature flags have to describe the right product before this call, because they decide which
// optional rows and blocks are written. With gPfTess_MastLimitController clear, for example, the
// 22 mast and tilt rows are left out of the file whatever values their fields hold.
void SettingsFile_WriteTessarin(int fileNo) { SettingsSection_Write(fileNo, kTessarinSection); }

// The file number is passed by reference here and by value in the writer, so the reading code can
// change the caller's variable. The result of SettingsSection_Read is handed on as it is. The
// feature flags, the two view flags and gGroup1Caps may differ after the call, so anything derived
// from them has to be worked out afterwards.
bool SettingsFile_ReadTessarin(int& fileNo) { return SettingsSection_Read(fileNo, kTessarinSection); }

// Uses the same record as the reader, so both go by one description of the section's layout.
// Unlike the reader it returns no result, and it too can change the caller's file number.
void SettingsFile_SkipTessarinSection(int& fileNo) { SettingsSection_Skip(fileNo, kTessarinSection); }

// The macros stay in this file (the libraries compile as unity files).
#undef PF
#undef PF_LABEL
#undef XDS1
