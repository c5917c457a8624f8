// The shut-down sheet: the New settings alone, each once. Left column: the
// pedal maps, the speed sensor, the progressive sensors and the time and
// pedal parameters; right column: the on/off sensors and the faults. The
// three sensor thresholds print as stored, in volts.
#include "app/print/print_frame.h"
#include "app/print/settings_sheets.h"
#include "settings/shared_inputs.h"
#include "settings/shutdown_settings.h"

namespace {

using ShutdownRec = ShutdownSettings;
// The row's type fixes the reader's signature, so these tables can only be printed over a
// ShutdownSettings record.
#define FIELD(m) [](const ShutdownRec& r) -> Real { return r.m; }

const char* const kShutdownVolts = "##,##0.000";
const char* const kSeconds = "##,##0.00";

// The member names of the thresholds end in DegC and Pct, but the labels and the mask present the
// values as volts, with no conversion on the way. The three trip rows carry no mask and so print
// YES or NO.
const SheetRow<ShutdownRec> kProgressiveSensors[] = {
    {5.8f, SheetRow_Value, "Engine Coolant Temperature [V]: ", FIELD(CoolantTempVoltDegC), kShutdownVolts},
    {6.0f, SheetRow_Value, "Transmission Temperature [V]: ", FIELD(XmissionTempVoltDegC), kShutdownVolts},
    {6.2f, SheetRow_Value, "Fuel Level [V]: ", FIELD(FuelLevelPct), kShutdownVolts},
    {6.6f, SheetRow_Value, "Trip Engine Coolant Temp Below Set Point ?: ", FIELD(PropTripCoolantTempBelow)},
    {6.8f, SheetRow_Value, "Trip Transmission Temp Below Set Point ?: ", FIELD(PropTripXmissionTempBelow)},
    {7.0f, SheetRow_Value, "Trip Fuel Level Below Set Point ?: ", FIELD(PropTripFuelLevelBelow)},
};
// Times and pedal voltages share this box but not a mask: the seconds take two decimals, the volts
// three.
const SheetRow<ShutdownRec> kTimeAndApps[] = {
    {7.8f, SheetRow_Value, "Buzzer/Light Warning time [S]: ", FIELD(BuzzerWarningTimeS), kSeconds},
    {8.0f, SheetRow_Value, "Limp Mode Duration [S]: ", FIELD(LimpModeDurationS), kSeconds},
    {8.4f, SheetRow_Value, "Limp Mode APPS1 [V]: ", FIELD(APPS1LimpModeV), kShutdownVolts},
    {8.6f, SheetRow_Value, "Limp Mode APPS2 [V]: ", FIELD(APPS2LimpModeV), kShutdownVolts},
};
const SheetRow<ShutdownRec> kOnOffSensors[] = {
    {5.8f, SheetRow_Value, "Ground Trips Engine Oil Pressure ?: ", FIELD(OnOffGNDTripsEngineOilPressure)},
    {6.0f, SheetRow_Value, "Ground Trips Aux2 ?: ", FIELD(OnOffGNDTripsAux2)},
    {6.2f, SheetRow_Value, "Ground Trips Aux3 ?: ", FIELD(OnOffGNDTripsAux3)},
};
// These rows have no mask, so any non-zero fault value prints as YES, whatever the number is.
const SheetRow<ShutdownRec> kSensorFaults[] = {
    {7.0f, SheetRow_Value, "Engine Coolant Temperaure Fault ?: ", FIELD(FaultCoolantTempFault)},
    {7.2f, SheetRow_Value, "Transmission Temperaure Fault ?: ", FIELD(FaultXmissionTempFault)},
    {7.4f, SheetRow_Value, "Fuel Level Fault ?: ", FIELD(FaultFuelLevelFault)},
};
const SheetRow<ShutdownRec> kOnOffFaults[] = {
    {8.2f, SheetRow_Value, "Engine Oil Pressure Fault ?: ", FIELD(FaultEngOilPressureFault)},
    {8.4f, SheetRow_Value, "Aux2 Fault ?: ", FIELD(FaultAux2Fault)},
    {8.6f, SheetRow_Value, "Aux3 Fault ?: ", FIELD(FaultAux3Fault)},
};
#undef FIELD

// The row count N is deduced from the array, so tables of six, four and three rows pass without a
// separate count. The table must arrive as an array, since a pointer would not match. The section
// comes first because it selects the font its rows print in.
template <std::size_t N>
void RowBox(const SheetColumn& col, float top, float bottom, const char* heading, const SheetRow<ShutdownRec> (&rows)[N]) {
  Print_Section(col, top, bottom, heading);
  Print_Rows(col, gSdNew, rows);
}

}  // namespace

void Print_ShutdownPage(float& pageWidth, float&) {
  Print_SheetFrame(pageWidth, "Shut Down");
  Print_AppsMaps();
  // The box takes finished texts, which lets this sheet put N/A where others print the minimum
  // signal, while the turn-off delay is the shared setting.
  Print_SpeedSensorBox(4.3f, "N/A", Print_Number(gTurnOFFDelayS, kSeconds));
  // Rows and boxes carry separate fixed positions, so moving a box means moving its table's y
  // values as well. In the left column this outline ends at 7.2 and the next heading stands at
  // 7.5; both columns end at 8.8.
  RowBox(kSheetLeft, 5.6f, 7.1f, "Progressive Sensors", kProgressiveSensors);
  RowBox(kSheetLeft, 7.6f, 8.7f, "Time and APPS Parameters", kTimeAndApps);
  RowBox(kSheetRight, 5.6f, 6.3f, "ON/OFF Sensors", kOnOffSensors);
  RowBox(kSheetRight, 6.8f, 7.5f, "Progressive Sensor Faults", kSensorFaults);
  RowBox(kSheetRight, 8.0f, 8.7f, "ON/OFF Faults", kOnOffFaults);
}
