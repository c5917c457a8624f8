// The idle-control section, fourth in the file: the idle-control module's
// feature flags and its timers, horn cadence, APPS idle thresholds, idle-up
// levels with their RPM regulation, engine warm-up, seat-switch and
// park-brake conditions, and two optional groups.
//
//   BLOCK   LINES   CONTENT
//   EOPF    26      gGen2Product, the idle-control feature flags,
//                   gExtDataStructNo, and last the T6 truck flag
//   EOSTD   50..83  lines 1..45; the start-interlock group (46..68) while the
//                   Gen 1.5 or the ISO 3691-8 start-interlock flag is set; the
//                   particulate-filter group (69..78) while the MCFA DPF flag
//                   is set; lines 79..83
//
// Lines 3 and 14..17 carry digital throttle values ("#####0", words) on T6
// trucks and volts otherwise; line 21 the warm-up temperature in degrees
// Celsius on T6 trucks (converted from Fahrenheit unless
// the New unit flag gIdle_WarmUpTempInCelsius_New is set) and the sensor volts
// otherwise. Reading takes the T6 temperature back into Fahrenheit, the
// Current unit flag 0.
//
// As in the shut-down section, the T6 flag of the speed-control section is
// printed as the feature block's last line so that the file itself says
// which layout its lines hold; files of older versions end the block one
// line earlier and keep the speed-control section's flag.
//
// The two filter counters (lines 74, 75) are printed for information and
// not taken back; the Current fields of an optional group the file does not
// hold are set to 0.
#include "settings/files/settings_file.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

#define PF(name) ONCE(gProductFeatureFlags.name)
#define PF_LABEL(text) "Product Feature for IdleCtrl - " text
#define XDS1(text) "Ext Data Struct No 1 - " text

bool T6() { return gPfArdo_T6Truck != 0; }
bool NotT6() { return gPfArdo_T6Truck == 0; }
bool StartInterlockGroup() {
  return gPfIdle_IdleCtrlGen15Flag != 0 || gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo != 0;
}
bool FilterGroup() { return gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0; }

// The T6 warm-up temperature as printed (degrees Celsius).
Real sWarmUpOut;

void WorkOutWarmUp() {
  const Real t = gIdleNew.EngineWarmUpTempVoltV;
  sWarmUpOut = gIdleNew.WarmUpTempInCelsius != 0 ? t : (t - 32) * 5 / 9;
}

void TakeBackWarmUp() {
  gIdleCur.EngineWarmUpTempVoltV = gIdleCur.EngineWarmUpTempVoltV * 9 / 5 + 32;
  gIdleCur.WarmUpTempInCelsius = 0;
}

const FileLine kIdleFeatureLines[] = {
    {PF_LABEL("Gen 2 Product: "), "###0", W_Dword, ONCE(gGen2Product)},
    {PF_LABEL("IdleCtrl is for Bus: "), "###0", W_Dword, PF(gPfIdle_IdleCtrlIsForBus)},
    {PF_LABEL("IdleCtrl is for Truck: "), "###0", W_Dword, PF(gPfIdle_IdleCtrlIsForTruck)},
    {PF_LABEL("IdleCtrl has Apps Capture: "), "###0", W_Dword, PF(gPfIdle_IdleCtrlHasAppsCapture)},
    {PF_LABEL("IdleCtrl has Idle Up 1: "), "###0", W_Dword, PF(gPfIdle_IdleCtrlHasIdleUp1)},
    {PF_LABEL("IdleCtrl has Idle Up 2: "), "###0", W_Dword, PF(gPfIdle_IdleCtrlHasIdleUp2)},
    {PF_LABEL("IdleCtrl has Idle Up 3: "), "###0", W_Dword, PF(gPfIdle_IdleCtrlHasIdleUp3)},
    {PF_LABEL("IdleCtrl is Disabled: "), "###0", W_Dword, PF(gPfIdle_IdleCtrlIsDisabled)},
    {PF_LABEL("IdleCtrl is for Fork Lift: "), "###0", W_Dword, PF(gPfIdle_IdleCtrlIsForForkLift)},
    {PF_LABEL("Data Logging Enabled: "), "###0", W_Dword, PF(gPfIdle_DataLoggingEnabled)},
    {PF_LABEL("Engine Warm-Up Enabled: "), "###0", W_Dword, PF(gPfIdle_EngineWarmUpEnabled)},
    {PF_LABEL("Gen 2 Extended Data Structure No: "), "###0", W_Dword, ONCE(gExtDataStructNo)},
    {PF_LABEL("Override IdleCtrl w/ IdleUp 1 or 2: "), "###0", W_Dword, PF(gPfIdle_OverrideIdleCtrlIdleUp1Or2)},
    {PF_LABEL("IdleCtrl is for Fork Lift (IdleCtrl ShutDown): "), "###0", W_Dword,
     PF(gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown)},
    {PF_LABEL("IdleCtrl is for (School) Bus (IdleCtrl ShutDown): "), "###0", W_Dword,
     PF(gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown)},
    {PF_LABEL("IdleCtrl has RPM Capable IdleUp: "), "###0", W_Dword, PF(gPfIdle_IdleCtrlHasRPMCapableIdleUp)},
    {PF_LABEL("IdleCtrl has RPM Ramp Capable IdleUp: "), "###0", W_Dword, PF(gPfIdle_IdleCtrlHasRPMRampCapableIdleUp)},
    {PF_LABEL("IdleCtrl has ParkBrake Enable (equation): "), "###0", W_Dword,
     PF(gPfIdle_IdleCtrlHasParkBrakeEnableEquation)},
    {PF_LABEL("IdleCtrl has SeatSwitch Enable (Equation): "), "###0", W_Dword,
     PF(gPfIdle_IdleCtrlHasSeatSwitchEnableEquation)},
    {PF_LABEL("IdleCtrl has AppsThreshold Enable (equation): "), "###0", W_Dword,
     PF(gPfIdle_IdleCtrlHasAppsThresholdEnableEquation)},
    {PF_LABEL("IdleCtrl Extended Data Structure Flag: "), "###0", W_Dword,
     PF(gPfIdle_IdleCtrlExtendedDataStructureFlag)},
    {PF_LABEL("IdleCtrl Gen1.5 Flag: "), "###0", W_Dword, PF(gPfIdle_IdleCtrlGen15Flag)},
    {PF_LABEL("IdleCtrl Gen1.5 has Start InterLock Enabled Flag: "), "###0", W_Dword,
     PF(gPfIdle_IdleCtrlGen15HasStartInterLockEnabledFla)},
    {PF_LABEL("IdleCtrl Gen1.5 has ISO3691-8 2012 Start InterLock Enabled Flag: "), "###0", W_Dword,
     PF(gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo)},
    {PF_LABEL("IdleCtrl Gen2 is MCFA IdleCTRL DPF: "), "###0", W_Dword, PF(gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF)},
    {PF_LABEL("T6 Truck: "), "###0", W_Dword, PF(gPfArdo_T6Truck)},
};

#define DIG(label, member) {label " [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gIdle, member), T6}
#define VOLT(label, member) {label " [V]: ", "#####0.000", W_Real, NEW_CUR(gIdle, member), NotT6}
#define SI(label, mask, width, member) {label, mask, width, NEW_CUR(gIdle, member), StartInterlockGroup}
#define DPF(label, mask, width, member) \
  {"IdleCTRL MCFA DPF (Perkins) - " label, mask, width, NEW_CUR(gIdle, member), FilterGroup}

const FileLine kIdleStandardLines[] = {
    {"OutofSeat is GND: ", "###0", W_Dword, NEW_CUR(gIdle, OutofSeatIsGND)},
    {"LiftDeployed is GND: ", "###0", W_Dword, NEW_CUR(gIdle, LiftDeployedIsGND)},
    DIG("Apps Idle Threshold Apps1", AppsIdleThresholdApps1Dig),
    VOLT("Apps Idle Threshold Apps1", AppsIdleThresholdApps1V),
    {"Idle Time [Minutes]: ", "#####0.000", W_Real, NEW_CUR(gIdle, IdleTimeMinutes)},
    {"Alarm Time [Minutes]: ", "#####0.000", W_Real, NEW_CUR(gIdle, AlarmTimeMinutes)},
    {"Horn On Time [S]: ", "#####0.000", W_Real, NEW_CUR(gIdle, HornOnTimeS)},
    {"Horn Off Time [S]: ", "#####0.000", W_Real, NEW_CUR(gIdle, HornOffTimeS)},
    {"Enable IdleCtrl when in Park & No Throttle: ", "###0", W_Dword,
     NEW_CUR(gIdle, EnableIdleCtrlWhenInParkAndNoThrottle)},
    {"Enable IdleCtrl when in Park & No Speed: ", "###0", W_Dword, NEW_CUR(gIdle, EnableIdleCtrlWhenInParkAndNoSpeed)},
    {"Apps Idle Threshold Apps2 [V]: ", "#####0.000", W_Real, NEW_CUR(gIdle, AppsIdleThresholdApps2V)},
    {"Enable Idle Up 1: ", "###0", W_Dword, NEW_CUR(gIdle, EnableIdleUp1)},
    {"Enable Idle Up 2: ", "###0", W_Dword, NEW_CUR(gIdle, EnableIdleUp2)},
    {"Enable Idle Up 3: ", "###0", W_Dword, NEW_CUR(gIdle, EnableIdleUp3)},
    DIG("Idle Up 1 Apps1", IdleUp1Apps1Dig),
    VOLT("Idle Up 1 Apps1", IdleUp1Apps1V),
    DIG("Idle Up 1 Apps2", IdleUp1Apps2Dig),
    VOLT("Idle Up 1 Apps2", IdleUp1Apps2V),
    DIG("Idle Up 2 Apps1", IdleUp2Apps1Dig),
    VOLT("Idle Up 2 Apps1", IdleUp2Apps1V),
    DIG("Idle Up 2 Apps2", IdleUp2Apps2Dig),
    VOLT("Idle Up 2 Apps2", IdleUp2Apps2V),
    {"Idle Up 3 Apps1 [V]: ", "#####0.000", W_Real, NEW_CUR(gIdle, IdleUp3Apps1V)},
    {"Idle Up 3 Apps2 [V]: ", "#####0.000", W_Real, NEW_CUR(gIdle, IdleUp3Apps2V)},
    {"Enable Engine Warm-Up: ", "###0", W_Dword, NEW_CUR(gIdle, EnableEngineWarmUp)},
    {"Engine Warm-Up Temp  [Deg C]: ", "#####0.00", W_Real, sWarmUpOut, gIdleCur.EngineWarmUpTempVoltV, T6,
     TakeBackWarmUp},
    VOLT("Engine Warm-Up Temp Volt", EngineWarmUpTempVoltV),
    {"IdleUp 1 Overrides IdleCtrl: ", "###0", W_Dword, NEW_CUR(gIdle, IdleUp1OverridesIdleCtrl)},
    {"IdleUp 2 Overrides IdleCtrl: ", "###0", W_Dword, NEW_CUR(gIdle, IdleUp2OverridesIdleCtrl)},
    {"Apps Threshold Parameter Turned ON: ", "###0", W_Dword, NEW_CUR(gIdle, AppsThresholdOn)},
    {"Trigger Apps Parameter Below Threshold: ", "###0", W_Dword,
     NEW_CUR(gIdle, TriggerAppsParameterBelowThreshold)},
    {"Extra/Seat Switch Parameter Turned ON: ", "###0", W_Dword, NEW_CUR(gIdle, ExtraSeatSwitchOn)},
    {"Seat Switch - Out of Seat = GND: ", "###0", W_Dword, NEW_CUR(gIdle, SeatSwitchOutOfSeatGND)},
    {"Seat Switch - INVert Paramter: ", "###0", W_Dword, NEW_CUR(gIdle, SeatSwitchINVertParamter)},
    {"Park Brake Parameter Turned ON: ", "###0", W_Dword, NEW_CUR(gIdle, ParkBrakeOn)},
    {"Park Brake SET = GND: ", "###0", W_Dword, NEW_CUR(gIdle, ParkBrakeSETGND)},
    {"Park Brake - INVert Paramter: ", "###0", W_Dword, NEW_CUR(gIdle, ParkBrakeINVertParamter)},
    {"Engine Turns OFF when IdleCTRL Timer Expires: ", "###0", W_Dword,
     NEW_CUR(gIdle, EngineTurnsOFFWhenIdleCTRLTimerExpires)},
    {"RPM Based IdleUp Turned ON: ", "#####0", W_Dword, NEW_CUR(gIdle, RPMBasedIdleUpTurnedON)},
    {"Idle Up 1 RPM  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gIdle, IdleUp1RPMHz)},
    {"Idle Up 2 RPM  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gIdle, IdleUp2RPMHz)},
    {"Engine Idle RPM  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gIdle, EngineIdleRPMHz)},
    {"Idle Up 1 RPM - Kp1: ", "#####0", W_Dword, NEW_CUR(gIdle, IdleUp1RPMKp1)},
    {"Idle Up 2 RPM - Kp2: ", "#####0", W_Dword, NEW_CUR(gIdle, IdleUp2RPMKp2)},
    {"RPM Based IdleUp Ramp1 Turned ON: ", "#####0", W_Dword, NEW_CUR(gIdle, RPMBasedIdleUpRamp1TurnedON)},
    {"RPM Based IdleUp Ramp2 Turned ON: ", "#####0", W_Dword, NEW_CUR(gIdle, RPMBasedIdleUpRamp2TurnedON)},
    {"RPM Ramp Time 1  [S]: ", "#####0.00", W_Real, NEW_CUR(gIdle, RPMRampTime1S)},
    {"RPM Ramp Time 2  [S]: ", "#####0.00", W_Real, NEW_CUR(gIdle, RPMRampTime2S)},
    {"Idle Up 1 RPM - Ki1: ", "#####0", W_Dword, NEW_CUR(gIdle, IdleUp1RPMKi1)},
    {"Idle Up 2 RPM - Ki2: ", "#####0", W_Dword, NEW_CUR(gIdle, IdleUp2RPMKi2)},
    {"Throttle Boost Turned ON: ", "#####0", W_Dword, NEW_CUR(gIdle, ThrottleBoostTurnedON)},
    // Start-interlock group
    SI("Seat Switch is Active High (+12V): ", "###0", W_Dword, SeatSwitchIsActiveHighPlus12V),
    SI("Park Brake is Active High (+12V): ", "###0", W_Dword, ParkBrakeIsActiveHighPlus12V),
    SI("APPS/Proportional Input ORed w/ Next Parameter (Seat Switch/Inut A): ", "###0", W_Dword,
       APPSProportionalInputORedNextParameterSe),
    SI("Seat Switch/Input A ORed w/ Next Parameter (Park Brake/Input B): ", "###0", W_Dword,
       SeatSwitchInputAORedNextParameterParkBra),
    SI("Short Idle Time [Minutes]: ", "#####0.000", W_Real, ShortIdleTimeMinutes),
    SI("Short Alarm Time [Minutes]: ", "#####0.000", W_Real, ShortAlarmTimeMinutes),
    SI("Short Idle - Proportional/Apps Parameter Turned ON: ", "###0", W_Dword, ShortIdleProportionalAppsOn),
    SI("Short Idle - Proportional/Apps ORed w/ Next Parameter: ", "###0", W_Dword,
       ShortIdleProportionalAppsORedNextParamet),
    SI("Short Idle - Trigger Proportional/Apps Parameter Below Threshold: ", "###0", W_Dword,
       ShortIdleTriggerProportionalAppsParamete),
    SI("Short Idle - SeatSwitch/Input A Parameter Turned ON: ", "###0", W_Dword, ShortIdleSeatSwitchInputAOn),
    SI("Short Idle - SeatSwitch/Input A ORed w/ Next Parameter: ", "###0", W_Dword,
       ShortIdleSeatSwitchInputAORedNextParamet),
    SI("Short Idle - SeatSwitch/Input A INVerted: ", "###0", W_Dword, ShortIdleSeatSwitchInputAINVerted),
    SI("Short Idle - ParkBrake/Input B Parameter Turned ON: ", "###0", W_Dword, ShortIdleParkBrakeInputBOn),
    SI("Short Idle - ParkBrake/Input B INVerted: ", "###0", W_Dword, ShortIdleParkBrakeInputBINVerted),
    SI("Start Interlock - Proportional/Apps Parameter Turned ON: ", "###0", W_Dword,
       StartInterlockProportionalAppsOn),
    SI("Start Interlock - Proportional/Apps ORed w/ Next Parameter: ", "###0", W_Dword,
       StartInterlockProportionalAppsORedNextPa),
    SI("Start Interlock - Trigger Proportional/Apps Parameter Below Threshold: ", "###0", W_Dword,
       StartInterlockTriggerProportionalAppsPar),
    SI("Start Interlock - SeatSwitch/Input A Parameter Turned ON: ", "###0", W_Dword,
       StartInterlockSeatSwitchInputAOn),
    SI("Start Interlock - SeatSwitch/Input A ORed w/ Next Parameter: ", "###0", W_Dword,
       StartInterlockSeatSwitchInputAORedNextPa),
    SI("Start Interlock - SeatSwitch/Input A INVerted: ", "###0", W_Dword, StartInterlockSeatSwitchInputAINVerted),
    SI("Start Interlock - ParkBrake/Input B Parameter Turned ON: ", "###0", W_Dword,
       StartInterlockParkBrakeInputBOn),
    SI("Start Interlock - ParkBrake/Input B INVerted: ", "###0", W_Dword, StartInterlockParkBrakeInputBINVerted),
    SI("Start Interlock - ISO3691-8 2012 Start InterLock Turn ON: ", "###0", W_Dword,
       StartInterlockISO369182012StartInterLock),
    // Particulate-filter group
    DPF("Audivle Regen Warning ON: ", "###0", W_Dword, IdleCTRLMCFADPFPerkinsAudivleRegenWarnin),
    DPF("DPF Regen Needed Threshold [%]: ", "#####0.000", W_Real, IdleCTRLMCFADPFPerkinsDPFRegenNeededThre),
    DPF("DPF Regen Reset Threshold [%]: ", "#####0.000", W_Real, IdleCTRLMCFADPFPerkinsDPFRegenResetThres),
    DPF("DPF Regen On/Occuring Threshold [%]: ", "#####0.000", W_Real, IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring),
    DPF("DPF Regen On/Occuring Duration [min]: ", "#####0.000", W_Real,
        IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring_2),
    // The two counters are the module's own: printed, not taken back.
    {"IdleCTRL MCFA DPF (Perkins) - DPF Regen Counter: ", "#####0", W_Dword,
     gIdleNew.IdleCTRLMCFADPFPerkinsDPFRegenCounter, FieldRef(), FilterGroup},
    {"IdleCTRL MCFA DPF (Perkins) - DPF Resetable Regen Counter: ", "#####0", W_Dword,
     gIdleNew.IdleCTRLMCFADPFPerkinsDPFResetableRegenC, FieldRef(), FilterGroup},
    DPF("DPF Warning ON Time [S]: ", "#####0.000", W_Real, IdleCTRLMCFADPFPerkinsDPFWarningONTimeS),
    DPF("DPF Warning OFF Time [S]: ", "#####0.000", W_Real, IdleCTRLMCFADPFPerkinsDPFWarningOFFTimeS),
    DPF("DPF Number of Warning Pulses: ", "#####0", W_Dword, IdleCTRLMCFADPFPerkinsDPFNumberOfWarning),
    {XDS1("WideBand Speed Sensor ON/Enabled (Software Only): "), "###0", W_Dword,
     ONCE(gXds1WideBandSpeedSensorONEnabled)},
    {"RPM Signal Filter Turned ON: ", "#####0", W_Dword, NEW_CUR(gIdle, RPMSignalFilterTurnedON)},
    {"Engine Max RPM  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gIdle, EngineMaxRPMHz)},
    {XDS1("Multi-Pulse Speed Sensor Filter ON/Enabled: "), "###0", W_Dword,
     ONCE(gXds1MultiPulseSpeedSensorFilterONEnabled)},
    {"ECM Turn OFF Delay [S]: ", "######.000", W_Real, ONCE(gTurnOFFDelayS)},
};

// Before the standard block is read: the Current fields of an optional group
// that this file's feature flags leave out are set to 0, the filter group's
// two counters (which a file never sets) included.
void ClearAbsentGroups() {
  for (const FileLine& l : kIdleStandardLines)
    if ((l.present == StartInterlockGroup || l.present == FilterGroup) && !l.present()) l.in.Set(0);
  if (!FilterGroup()) {
    gIdleCur.IdleCTRLMCFADPFPerkinsDPFRegenCounter = 0;
    gIdleCur.IdleCTRLMCFADPFPerkinsDPFResetableRegenC = 0;
  }
}

// Once the title matched: a module is neither disabled nor a fork-lift one
// unless this section's feature block says so.
void ClearModuleKindFlags() {
  gPfIdle_IdleCtrlIsDisabled = 0;
  gPfIdle_IdleCtrlIsForForkLift = 0;
}

const FileBlock kIdleBlocks[] = {
    {BlockMarker_EOPF, kIdleFeatureLines, nullptr, nullptr, ClearModuleKindFlags},
    {BlockMarker_EOSTD, kIdleStandardLines, nullptr, WorkOutWarmUp, ClearAbsentGroups},
};

}  // namespace

const SettingsSection kIdleCtrlSection = {
    "IdleCtrl Section", 32, 2, kProductBitIdleCtrl, ValueRule_SkipColonAndBlank, TitleAtEnd_Read, kIdleBlocks,
};

void SettingsFile_WriteIdleCtrl(int fileNo) { SettingsSection_Write(fileNo, kIdleCtrlSection); }

bool SettingsFile_ReadIdleCtrl(int& fileNo) { return SettingsSection_Read(fileNo, kIdleCtrlSection); }

// The macros stay in this file (the libraries compile as unity files).
#undef PF
#undef PF_LABEL
#undef XDS1
#undef DIG
#undef VOLT
#undef SI
#undef DPF
