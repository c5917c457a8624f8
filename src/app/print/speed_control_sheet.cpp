// The speed-control (Ardo1) sheet. Left column: the pedal maps, the speed
// sensor and the Current settings; right column: the electronic throttle
// and traction (each when the module has it) and the New settings.
//
// The electronic-throttle figures are worked out for the sheet alone
// (Etc_Figures): a step count of 0 prints as 25 steps with the increased
// pedal range, and the settings keep the 0.
#include "app/print/print_frame.h"
#include "app/print/settings_sheets.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/sheet_figures.h"
#include "settings/shared_inputs.h"

namespace {

using SpeedControlRec = ArdoSettings;
#define FIELD(m) [](const SpeedControlRec& r) -> Real { return r.m; }

const char* const kSpeedControlFigure = "##,##0.00";
const char* const kSpeedControlVolts = "##,##0.000";

bool Combo(const SpeedControlRec&) { return gPfTess_TessarinArdo1Combo != 0 || gPfArdo_Ardo1TessarinCombo != 0; }
bool Tuned1(const SpeedControlRec& r) { return r.Velomance1AlgorithmTurnedON != 0; }
bool Tuned2(const SpeedControlRec& r) { return r.Velomance2AlgorithmTurnedON != 0; }

const char* const kKp = "Kp - Proportional Gain : ";
const char* const kKi = "Ki - Load Correction : ";
const char* const kKd = "Kd - Overshoot Correction : ";

// While a speed limit's tuning algorithm is on, its off frequency and its
// two delays hold the algorithm's gains, and the rows say so.
const SheetRow<SpeedControlRec> kSpeedControlCurrentNewRows[] = {
    {5.8f, SheetRow_Value, "Enable Inching Speed Limit: ", FIELD(EnableInchingSpeedLimit), nullptr,
     "Make Reverse Speed Higher: ", Combo},
    {6.1f, SheetRow_Value, "Speed Limit1, APPS1 [V]: ", FIELD(SpeedLimit1Apps1V), kSpeedControlVolts},
    {6.3f, SheetRow_Value, "Speed Limit1, APPS2 [V]: ", FIELD(SpeedLimit1Apps2V), kSpeedControlVolts},
    {6.5f, SheetRow_Value, "Speed Limit1 (On) [Hz]: ", FIELD(SpeedLimit1OnHz), kSpeedControlFigure},
    {6.7f, SheetRow_Value, "Speed Limit1 (Off) [Hz]: ", FIELD(SpeedLimit1OffHz), kSpeedControlFigure, kKp, Tuned1},
    {6.9f, SheetRow_Value, "Speed Limit1 (On) Delay [mS]: ", FIELD(SpeedLimit1OnDelayMs), kSpeedControlFigure, kKi, Tuned1},
    {7.1f, SheetRow_Value, "Speed Limit1 (Off) Delay [mS]: ", FIELD(SpeedLimit1OffDelayMs), kSpeedControlFigure, kKd, Tuned1},
    {7.4f, SheetRow_Value, "Enable Speed 2 Limit: ", FIELD(EnableSpeed2Limit)},
    {7.7f, SheetRow_Value, "Speed Limit2, APPS1 [V]: ", FIELD(SpeedLimit2Apps1V), kSpeedControlVolts},
    {7.9f, SheetRow_Value, "Speed Limit2, APPS2 [V]: ", FIELD(SpeedLimit2Apps2V), kSpeedControlVolts},
    {8.1f, SheetRow_Value, "Speed Limit2 (On) [Hz]: ", FIELD(SpeedLimit2OnHz), kSpeedControlFigure},
    {8.3f, SheetRow_Value, "Speed Limit2 (Off) [Hz]: ", FIELD(SpeedLimit2OffHz), kSpeedControlFigure, kKp, Tuned2},
    {8.5f, SheetRow_Value, "Speed Limit2 (On) Delay [mS]: ", FIELD(SpeedLimit2OnDelayMs), kSpeedControlFigure, kKi, Tuned2},
    {8.7f, SheetRow_Value, "Speed Limit2 (Off) Delay [mS]: ", FIELD(SpeedLimit2OffDelayMs), kSpeedControlFigure, kKd, Tuned2},
    {9.0f, SheetRow_Value, "Speed2 Activation Delay [mS]: ", FIELD(Speed2ActivationDelayMs), kSpeedControlFigure},
};
#undef FIELD

void EtcBox() {
  const EtcFigures f = Etc_Figures(Etc_InputsFromSettings());
  const SheetColumn& col = kSheetRightInset;
  Print_Section(col, 1.1f, 2.6f, "ETC Settings");
  Print_ValueRow(col, 1.3f, "Idle Switch Enabled: ", Print_Flag(gArdo_EtcAcceleratorPedalIdleSwitchEnabled));
  Print_ValueRow(col, 1.5f, "Ground at Idle: ", Print_Flag(gArdo_EtcIdleGND));
  Print_ValueRow(col, 1.8f, "Motor Pulley Diameter  [in]: ", Print_Number(gArdo_PulleyDiameter, kSpeedControlFigure));
  Print_ValueRow(col, 2.0f, "Fuel Pump/Throttle Arm Travel  [in]: ", Print_Number(f.ArmTravelIn, kSpeedControlFigure));
  Print_ValueRow(col, 2.3f, "Resulting Pedal Travel  [in]: ", Print_Number(f.PedalTravelIn, kSpeedControlFigure));
  Print_ValueRow(col, 2.5f, "Stepper Motor Rotation range  [%]: ", Print_Number(f.RotationRangePct, kSpeedControlFigure));
}

}  // namespace

void Print_ArdoPage(float& pageWidth, float&) {
  Print_SheetFrame(pageWidth, "Ardo1");
  Print_AppsMaps();
  Print_SpeedSensorBox(4.3f, Print_MinSignal(), Print_Number(gTurnOFFDelayS, kSpeedControlFigure));
  Print_Section(kSheetLeft, 5.6f, 9.2f, "Current Settings");
  Print_Rows(kSheetLeft, gArdoCur, kSpeedControlCurrentNewRows);

  if (gPfTess_ETC != 0 || gPfArdo_ETC != 0) EtcBox();
  if (gPfTess_Traction != 0 || gPfArdo_Traction != 0) Print_TractionBox(3.0f);
  Print_Section(kSheetRight, 5.6f, 9.2f, "New Settings");
  Print_Rows(kSheetRight, gArdoNew, kSpeedControlCurrentNewRows);
}
