// The speedometer sheet: the minimum speed-sensor signal, then Current
// beside New. The tooth counts are whole numbers printed with two decimals.
#include "app/print/print_frame.h"
#include "app/print/settings_sheets.h"
#include "settings/speedo_settings.h"

namespace {

using SpeedometerRec = SpeedoSettings;
// Used for the diameter, the two flags and the recorded speed, which need no change of sign on
// their way to Real.
#define FIELD(m) [](const SpeedometerRec& r) -> Real { return r.m; }
// The records keep tooth counts in 16-bit words, unsigned.
#define TEETH(m) [](const SpeedometerRec& r) -> Real { return static_cast<uint16_t>(r.m); }

const char* const kSpeedometerFigure = "##,##0.00";

// Tooth counts go through the unsigned cast, so a stored -1 would print as 65535 and not as a
// negative count. The rows without a mask are the two that tell where the speed sensor sits,
// printed as YES or NO. The same table fills both boxes, which keeps Current and New level.
const SheetRow<SpeedometerRec> kSpeedometerCurrentNewRows[] = {
    {4.7f, SheetRow_Value, "Drive Wheel Diameter [in]: ", FIELD(WheelDiameterIn), kSpeedometerFigure},
    {5.1f, SheetRow_SubHeading, "Axle Parameters"},
    {5.4f, SheetRow_Value, "Speed Sensor in Axle?: ", FIELD(SpeedSensorInAxle)},
    {5.7f, SheetRow_Value, "Axle Ratio - Large Gear [Teeth]: ", TEETH(NoOfTeethOnLargeAxleGear), kSpeedometerFigure},
    {5.9f, SheetRow_Value, "Axle Ratio - Small Gear [Teeth]: ", TEETH(NoOfTeethOnSmallAxleGear), kSpeedometerFigure},
    {6.3f, SheetRow_SubHeading, "Transmission Parameters"},
    {6.6f, SheetRow_Value, "Speed Sensor in Transmission?: ", FIELD(SpeedSensorInTransmission)},
    {7.0f, SheetRow_Value, "Transmission Ratio - Large Gear [Teeth]: ", TEETH(NoOfTeethOnLargeTransmissionGear),
     kSpeedometerFigure},
    {7.2f, SheetRow_Value, "Transmission Ratio - Small Gear [Teeth]: ", TEETH(NoOfTeethOnSmallTransmissionGear),
     kSpeedometerFigure},
    {7.5f, SheetRow_Value, "Transmission Gear [Teeth]: ", TEETH(NoOfTeethOnTransmissionSpeedSensorGear), kSpeedometerFigure},
    {8.0f, SheetRow_Value, "Recorded Max Speed [mph]: ", FIELD(MaxSpeed), kSpeedometerFigure},
};
#undef TEETH
#undef FIELD

}  // namespace

// This sheet has no pedal maps, so its boxes start an inch higher than on the sheets that print
// them.
void Print_SpeedometerPage(float& pageWidth, float&) {
  Print_SheetFrame(pageWidth, "Speedometer");
  // The turn-off delay is given as N/A here, and only the minimum signal is read from the
  // settings. The outline ends at 3.9, above the headings at 4.2.
  Print_SpeedSensorBox(3.3f, Print_MinSignal(), "N/A");
  Print_Section(kSheetLeft, 4.3f, 8.6f, "Current Settings");
  Print_Rows(kSheetLeft, gSpeedoCur, kSpeedometerCurrentNewRows);
  Print_Section(kSheetRight, 4.3f, 8.6f, "New Settings");
  Print_Rows(kSheetRight, gSpeedoNew, kSpeedometerCurrentNewRows);
}
