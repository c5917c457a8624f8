// The shut-down section, third in the file: the engine shut-down module's
// feature flags and its trip points, limp mode, buzzer and fault switches, the
// APPS voltages it shares with the other speed sections, and on T6 trucks the
// engine oil temperature and pressure.
//
//   BLOCK   LINES  CONTENT
//   EOPF    18     gGen2Product, the shut-down feature flags, gExtDataStructNo,
//                  and last the T6 truck flag
//   EOSTD   54     lines 1..3 in one of three layouts, then the standard
//                  lines; 53 and 54 the oil temperature and pressure
//
// Layouts of lines 1..3 (coolant, transmission fluid, fuel level):
//
//   LAYOUT  WHEN                         LINES 1, 2              LINE 3
//   T6      gPfArdo_T6Truck set          deg C, "#####0.00"      percent, "#####0.00"
//   CAN     not T6, CAN capability set   deg C as held, ".00"    volts, "#####0.000"
//   Volt    neither                      volts, "#####0.000"     volts, "#####0.000"
//
// T6 files carry the three temperatures in degrees Celsius and the pressure
// in kilopascals whatever unit the settings hold (gSd_MetricUnits_New), and
// reading turns them back into degrees Fahrenheit and psi once line 54 has
// come, with gSd_MetricUnits_Cur 0. Outside T6 lines 53 and 54 print 0.
//
// The T6 flag belongs to the speed-control section, but a file whose
// speed-control section holds no blocks would otherwise not say which layout
// these lines hold: the feature block prints it as its 18th line, and the
// section read last sets it, as for every field several sections print. A
// file of an older version ends the block after line 17; the flag then keeps
// what the speed-control section gave it.
//
// Line 48 prints the date of writing and reads into the Current date only,
// trimmed and blank-padded or cut to 10 characters.
#include "settings/files/settings_file.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

#define PF(name) ONCE(gProductFeatureFlags.name)
#define PF_LABEL(text) "Product Feature for ShutDown - " text
#define XDS1(text) "Ext Data Struct No 1 - " text

bool ShutdownT6() { return gPfArdo_T6Truck != 0; }
bool CanLayout() { return !ShutdownT6() && gPfSd_CANCapabilityFlag != 0; }
bool VoltLayout() { return !ShutdownT6() && gPfSd_CANCapabilityFlag == 0; }

// The kilopascals of one psi, held as a single-precision constant.
constexpr Real kKpaPerPsi = static_cast<Real>(6.895f);

Real CelsiusOf(Real f) { return (f - 32) * 5 / 9; }
Real FahrenheitOf(Real c) { return c * 9 / 5 + 32; }

// What the T6 lines print, worked out before the standard block is written.
Real sCoolantOut, sXmissionOut, sOilTempOut, sOilPressureOut;
std::string sDateOut;

void WorkOutStandardLines() {
  sDateOut = SettingsFile_TodayText();
  sCoolantOut = sXmissionOut = sOilTempOut = sOilPressureOut = 0;
  if (!ShutdownT6()) return;
  const ShutdownSettings& n = gSdNew;
  const bool metric = n.MetricUnits != 0;
  sCoolantOut = metric ? n.CoolantTempVoltDegC : CelsiusOf(n.CoolantTempVoltDegC);
  sXmissionOut = metric ? n.XmissionTempVoltDegC : CelsiusOf(n.XmissionTempVoltDegC);
  sOilTempOut = metric ? n.EngineOilTempDegC : CelsiusOf(n.EngineOilTempDegC);
  sOilPressureOut = metric ? n.EngineOilPressureKPa : n.EngineOilPressureKPa * kKpaPerPsi;
}

// After line 54: a T6 file's values back into degrees Fahrenheit and psi.
void TakeBackT6Units() {
  if (!ShutdownT6()) return;
  ShutdownSettings& c = gSdCur;
  c.CoolantTempVoltDegC = FahrenheitOf(c.CoolantTempVoltDegC);
  c.XmissionTempVoltDegC = FahrenheitOf(c.XmissionTempVoltDegC);
  c.EngineOilTempDegC = FahrenheitOf(c.EngineOilTempDegC);
  c.EngineOilPressureKPa = c.EngineOilPressureKPa / kKpaPerPsi;
  c.MetricUnits = 0;
}

// The date read: blanks trimmed, then padded or cut to 10 characters.
void FitDate() {
  std::string& d = gSdCur.Xds1DateModified;
  const size_t b = d.find_first_not_of(' ');
  d = b == std::string::npos ? std::string() : d.substr(b, d.find_last_not_of(' ') - b + 1);
  d.resize(10, ' ');
}

const FileLine kShutdownFeatureLines[] = {
    {PF_LABEL("Gen 2 Product: "), "###0", W_Dword, ONCE(gGen2Product)},
    {PF_LABEL("Engine Coolant Temp Enabled: "), "###0", W_Dword, PF(gPfSd_EngineCoolantTempEnabled)},
    {PF_LABEL("Transmission Fluid Temp Enabled: "), "###0", W_Dword, PF(gPfSd_TransmissionFluidTempEnabled)},
    {PF_LABEL("Fuel Level Enabled: "), "###0", W_Dword, PF(gPfSd_FuelLevelEnabled)},
    {PF_LABEL("Engine Oil Pressure Enabled: "), "###0", W_Dword, PF(gPfSd_EngineOilPressureEnabled)},
    {PF_LABEL("Aux2 Enabled: "), "###0", W_Dword, PF(gPfSd_Aux2Enabled)},
    {PF_LABEL("Aux3 Enabled: "), "###0", W_Dword, PF(gPfSd_Aux3Enabled)},
    {PF_LABEL("Data Logging Enabled: "), "###0", W_Dword, PF(gPfSd_DataLoggingEnabled)},
    {PF_LABEL("Shut Down ON/OFF Enabled: "), "###0", W_Dword, PF(gPfSd_ShutDownONOFFEnabled)},
    {PF_LABEL("Gen 2 Extended Data Structure No: "), "###0", W_Dword, ONCE(gExtDataStructNo)},
    {PF_LABEL("ShutDown for Truck: "), "###0", W_Dword, PF(gPfSd_ShutDownForTruck)},
    {PF_LABEL("ShutDown for ForkLift (IdleCtrl & ShutDown): "), "###0", W_Dword,
     PF(gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown)},
    {PF_LABEL("ShutDown for (School) Bus (IdleCtrl & ShutDown): "), "###0", W_Dword,
     PF(gPfSd_ShutDownForSchoolBusIdleCtrlAndShutDown)},
    {PF_LABEL("Extended Data Structure Flag: "), "###0", W_Dword, PF(gPfSd_ExtendedDataStructureFlag)},
    {PF_LABEL("CAN Capability Flag: "), "###0", W_Dword, PF(gPfSd_CANCapabilityFlag)},
    {PF_LABEL("Fault Counter Flag: "), "###0", W_Dword, PF(gPfSd_FaultCounterFlag)},
    {PF_LABEL("Fault Log Flag: "), "###0", W_Dword, PF(gPfSd_FaultLogFlag)},
    {PF_LABEL("T6 Truck: "), "###0", W_Dword, PF(gPfArdo_T6Truck)},
};

const FileLine kShutdownStandardLines[] = {
    // Lines 1 to 3, one layout of each.
    {"Coolant Temp  [Deg C]: ", "#####0.00", W_Real, sCoolantOut, gSdCur.CoolantTempVoltDegC, ShutdownT6},
    {"Coolant Temp Volt [Deg C]: ", "#####0.00", W_Real, NEW_CUR(gSd, CoolantTempVoltDegC), CanLayout},
    {"Coolant Temp Volt [V]: ", "#####0.000", W_Real, NEW_CUR(gSd, CoolantTempVoltDegC), VoltLayout},
    {"Trans Fluid Temp  [Deg C]: ", "#####0.00", W_Real, sXmissionOut, gSdCur.XmissionTempVoltDegC, ShutdownT6},
    {"Xmission Temp Volt [Deg C]: ", "#####0.00", W_Real, NEW_CUR(gSd, XmissionTempVoltDegC), CanLayout},
    {"Xmission Temp Volt [V]: ", "#####0.000", W_Real, NEW_CUR(gSd, XmissionTempVoltDegC), VoltLayout},
    {"Fuel Level [%]: ", "#####0.00", W_Real, NEW_CUR(gSd, FuelLevelPct), ShutdownT6},
    {"Fuel Level Volt [V]: ", "#####0.000", W_Real, NEW_CUR(gSd, FuelLevelPct), [] { return !ShutdownT6(); }},
    {"APPS1 Limp Mode [V]: ", "#####0.000", W_Real, NEW_CUR(gSd, APPS1LimpModeV)},
    {"APPS2 Limp Mode [V]: ", "#####0.000", W_Real, NEW_CUR(gSd, APPS2LimpModeV)},
    {"Buzzer Warning Time [S]: ", "#####0.000", W_Real, NEW_CUR(gSd, BuzzerWarningTimeS)},
    {"Limp Mode Duration [S]: ", "#####0.000", W_Real, NEW_CUR(gSd, LimpModeDurationS)},
    {"Proportional Settings - Trip Coolant Temp Below: ", "###0", W_Dword, NEW_CUR(gSd, PropTripCoolantTempBelow)},
    {"Proportional Settings - Trip Xmission Temp Below: ", "###0", W_Dword,
     NEW_CUR(gSd, PropTripXmissionTempBelow)},
    {"Proportional Settings - Trip Fuel Level Below: ", "###0", W_Dword, NEW_CUR(gSd, PropTripFuelLevelBelow)},
    {"Proportional Settings - Pullup to 5V: ", "###0", W_Dword, ONCE(gSd_PropPullupTo5V)},
    {"Proportional Settings - Ref at 5V: ", "###0", W_Dword, ONCE(gSd_PropRefAt5V)},
    {"Proportional Settings - Ref at 12or24V: ", "###0", W_Dword, ONCE(gSd_PropRefAt12or24V)},
    {"On/Off Settings - GND Trips Engine Oil Pressure: ", "###0", W_Dword,
     NEW_CUR(gSd, OnOffGNDTripsEngineOilPressure)},
    {"On/Off Settings - GND Trips Aux2: ", "###0", W_Dword, NEW_CUR(gSd, OnOffGNDTripsAux2)},
    {"On/Off Settings - GND Trips Aux3: ", "###0", W_Dword, NEW_CUR(gSd, OnOffGNDTripsAux3)},
    {"ShutDown Faults - Coolant Temp Fault: ", "###0", W_Dword, NEW_CUR(gSd, FaultCoolantTempFault)},
    {"ShutDown Faults - Xmission Temp Fault: ", "###0", W_Dword, NEW_CUR(gSd, FaultXmissionTempFault)},
    {"ShutDown Faults - Fuel Level Fault: ", "###0", W_Dword, NEW_CUR(gSd, FaultFuelLevelFault)},
    {"ShutDown Faults - Eng Oil Pressure Fault: ", "###0", W_Dword, NEW_CUR(gSd, FaultEngOilPressureFault)},
    {"ShutDown Faults - Aux2 Fault: ", "###0", W_Dword, NEW_CUR(gSd, FaultAux2Fault)},
    {"ShutDown Faults - Aux3 Fault: ", "###0", W_Dword, NEW_CUR(gSd, FaultAux3Fault)},
    {"Turn OFF Delay [S]: ", "######.000", W_Real, ONCE(gTurnOFFDelayS)},
    {"Lift Truck ID: ", "#####0", W_Word, ONCE(gLiftTruckID)},
    PEDAL_MAP_LINES,
    {"Enable Shut Down: ", "###0", W_Dword, NEW_CUR(gSd, EnableShutDown)},
    {"Engine Turns OFF when ShutDown Timer Expires: ", "###0", W_Dword,
     NEW_CUR(gSd, EngineTurnsOFFWhenShutDownTimerExpires)},
    {XDS1("WideBand Speed Sensor ON/Enabled (Software Only): "), "###0", W_Dword,
     ONCE(gXds1WideBandSpeedSensorONEnabled)},
    {XDS1("Multi-Pulse Speed Sensor Filter ON/Enabled: "), "###0", W_Dword,
     ONCE(gXds1MultiPulseSpeedSensorFilterONEnabled)},
    {XDS1("CAN Capability: "), "###0", W_Dword, NEW_CUR(gSd, Xds1CANCapability)},
    {XDS1("Engine Coolant Temp ShutDown Parameter Turned ON: "), "###0", W_Dword,
     NEW_CUR(gSd, Xds1EngineCoolantTempSdOn)},
    {XDS1("Transmission Fluid Temp ShutDown Parameter Turned ON: "), "###0", W_Dword,
     NEW_CUR(gSd, Xds1TransmissionFluidTempSdOn)},
    {XDS1("Fuel Level ShutDown Parameter Turned ON: "), "###0", W_Dword, NEW_CUR(gSd, Xds1FuelLevelSdOn)},
    {XDS1("Engine Oil Pressure ShutDown Parameter Turned ON: "), "###0", W_Dword,
     NEW_CUR(gSd, Xds1EngineOilPressureSdOn)},
    {XDS1("Aux 2 ShutDown Parameter Turned ON: "), "###0", W_Dword, NEW_CUR(gSd, Xds1Aux2SdOn)},
    {XDS1("Aux 3 ShutDown Parameter Turned ON: "), "###0", W_Dword, NEW_CUR(gSd, Xds1Aux3SdOn)},
    {XDS1("Limp Mode --> Rd1 Speed 4, Parameter Turned ON: "), "###0", W_Dword,
     NEW_CUR(gSd, Xds1LimpModeArdo1Speed4On)},
    {XDS1("SD Turns OFF at 0 Speed, Parameter Turned ON: "), "###0", W_Dword, NEW_CUR(gSd, Xds1SDTurnsOFFAt0SpeedOn)},
    {XDS1("SD Fuel Level Warning: "), "#0.000", W_Real, NEW_CUR(gSd, Xds1SDFuelLevelWarning)},
    {XDS1("Vehicle/Truck ID: "), "####0", W_Word, NEW_CUR(gSd, Xds1VehicleTruckID)},
    {XDS1("Date Modified: "), "", W_Text, sDateOut, gSdCur.Xds1DateModified, nullptr, FitDate},
    {XDS1("APPS Output Mapping Turned ON/Enabled: "), "###0", W_Dword, ONCE(gXds1APPSOutputMappingTurnedONEnabled)},
    {XDS1("Limp Mode Speed x: "), "###0", W_Dword, NEW_CUR(gSd, Xds1LimpModeSpeedX)},
    {XDS1("Engine Oil Temp ShutDown Parameter Turned ON: "), "###0", W_Dword, NEW_CUR(gSd, Xds1EngineOilTempSdOn)},
    {"ShutDown Faults - Eng Oil Temp Fault: ", "###0", W_Dword, NEW_CUR(gSd, FaultEngOilTempFault)},
    {"Engine Oil Temp  [Deg C]: ", "#####0.00", W_Real, sOilTempOut, gSdCur.EngineOilTempDegC},
    {"Engine Oil Pressure  [kPa]: ", "#####0.00", W_Real, sOilPressureOut, gSdCur.EngineOilPressureKPa, nullptr,
     TakeBackT6Units},
};

const FileBlock kShutdownBlocks[] = {
    {BlockMarker_EOPF, kShutdownFeatureLines},
    {BlockMarker_EOSTD, kShutdownStandardLines, nullptr, WorkOutStandardLines},
};

}  // namespace

const SettingsSection kShutdownSection = {
    "ShutDown Section", 32, 2, kProductBitShutdown, ValueRule_SkipColonAndBlank, TitleAtEnd_Read, kShutdownBlocks,
};

void SettingsFile_WriteShutdown(int fileNo) { SettingsSection_Write(fileNo, kShutdownSection); }

bool SettingsFile_ReadShutdown(int& fileNo) { return SettingsSection_Read(fileNo, kShutdownSection); }

// The macros stay in this file (the libraries compile as unity files).
#undef PF
#undef PF_LABEL
#undef XDS1
