// The shift-lock (Tessarin) sheet. Left column: the pedal maps, the speed
// sensor and the Current settings; right column: traction (when the module
// has it), the aux input and the New settings, row for row beside Current.
#include "app/print/print_frame.h"
#include "app/print/settings_sheets.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "settings/tess_settings.h"

namespace {

using ShiftLockRec = TessarinSettings;
// Makes a row's value reader. The lambda captures nothing, so it converts to the plain function
// pointer that SheetRow holds, and the member is converted to Real whatever its own numeric type.
#define FIELD(m) [](const ShiftLockRec& r) -> Real { return r.m; }

// This mask also formats the delays in milliseconds and the aux input's delay, so a change made
// for the frequencies shows in those rows too.
const char* const kHz = "##,##0.00";
const char* const kShiftLockVolts = "###0.000";

// Both settings boxes print from this one table, so a row added or moved here changes on both
// sides and they stay level. Each y counts from the top of the paper, not of the box, and must
// stay within the outline, drawn from 5.4 to 9.8. A value row without a mask prints as a flag: a
// delay of 250 with its mask left out would read YES.
const SheetRow<ShiftLockRec> kCurrentNewRows[] = {
    {5.5f, SheetRow_Value, "Speed Limit (High) [Hz]: ", FIELD(SpeedLimitHighHz), kHz},
    {5.7f, SheetRow_Value, "Speed Limit (Low) [Hz]: ", FIELD(SpeedLimitLowHz), kHz},
    {5.9f, SheetRow_Value, "Spd Limit (High) Delay [mS]: ", FIELD(SpeedLimitHighDelayMs), kHz},
    {6.1f, SheetRow_Value, "Spd Limit (Low) Delay [mS]: ", FIELD(SpeedLimitLowDelayMs), kHz},
    {6.5f, SheetRow_Value, "Enable Shift Above Threshold: ", FIELD(EnableShiftAboveThrehsoldLimitHigh)},
    {6.9f, SheetRow_Value, "Enable Throttle Delay: ", FIELD(EnableThrottleDelay)},
    {7.3f, SheetRow_Value, "Throttle (Set Delay) [V]: ", FIELD(ThrottleV2), kShiftLockVolts},
    {7.5f, SheetRow_Value, "Throttle (Release Delay) [V]: ", FIELD(ThrottleV), kShiftLockVolts},
    {7.7f, SheetRow_Value, "Idle (to Shift) Delay [mS]: ", FIELD(IdleDelayMs), "##,##0.000"},
    {8.1f, SheetRow_Value, "Enable Engine Brake: ", FIELD(EnableEngineBrake)},
    {8.4f, SheetRow_SubHeading, "APPS 1"},
    {8.6f, SheetRow_Value, "Engine Brake Max Throttle [V]: ", FIELD(EngineBrakeMaxThrottleApps1V), kShiftLockVolts},
    {8.8f, SheetRow_Value, "Enable Gear Max Throttle [V]: ", FIELD(EnableGearMaxThrottleApps1V), kShiftLockVolts},
    {9.1f, SheetRow_SubHeading, "APPS 2"},
    {9.3f, SheetRow_Value, "Engine Brake Max Throttle [V]: ", FIELD(EngineBrakeMaxThrottleApps2V), kShiftLockVolts},
    {9.5f, SheetRow_Value, "Enable Gear Max Throttle [V]: ", FIELD(EnableGearMaxThrottleApps2V), kShiftLockVolts},
};

// The aux input's settings exist once; the rows ignore the record.
const SheetRow<ShiftLockRec> kAuxRows[] = {
    {4.3f, SheetRow_Value, "Aux Input Activated: ", [](const ShiftLockRec&) -> Real { return gTess_EnableAuxInput; }},
    {4.5f, SheetRow_Value, "Aux Input Delay [S]: ", [](const ShiftLockRec&) -> Real { return gTess_AuxInputDelay; }, kHz},
    {4.7f, SheetRow_Value, "Aux Input In-Active -> GND: ",
     [](const ShiftLockRec&) -> Real { return gTess_AuxInputInActiveGND; }},
};
#undef FIELD

}  // namespace

void Print_TessarinPage(float& pageWidth, float&) {
  Print_SheetFrame(pageWidth, "Tessarin");
  Print_AppsMaps();
  Print_SpeedSensorBox(4.3f, Print_MinSignal(), Print_Number(gTurnOFFDelayS, "##,##0.00"));
  Print_Section(kSheetLeft, 5.3f, 9.7f, "Current Settings");
  Print_Rows(kSheetLeft, gTessCur, kCurrentNewRows);

  // Either family's flag is enough to bring the box in. Without it the space above the aux input
  // stays empty, as the other boxes have fixed positions.
  if (gPfTess_Traction != 0 || gPfArdo_Traction != 0) Print_TractionBox(1.5f);
  Print_Section(kSheetRightInset, 4.1f, 4.8f, "Aux Input Settings");
  // The record only lets Print_Rows deduce its type here; gTessCur would print the same three
  // rows.
  Print_Rows(kSheetRightInset, gTessNew, kAuxRows);
  Print_Section(kSheetRight, 5.3f, 9.7f, "New Settings");
  Print_Rows(kSheetRight, gTessNew, kCurrentNewRows);
}
