// The idle-control sheet: Current beside New. The lower half of both boxes
// is worded for a bus or truck or for a fork-lift truck, as the module's
// one feature flag says; the values are the same fields in both wordings.
#include "app/print/print_frame.h"
#include "app/print/settings_sheets.h"
#include "settings/feature_flags.h"
#include "settings/idle_settings.h"

namespace {

using Rec = IdleCtrlSettings;
#define FIELD(m) [](const Rec& r) -> Real { return r.m; }

const char* const kFigure = "##,##0.00";

bool ForBus(const Rec&) { return gPfIdle_IdleCtrlIsForBus != 0; }

// Each row's label is the fork-lift wording; the bus or truck wording is
// its alternative.
const SheetRow<Rec> kTimeRows[] = {
    {4.2f, SheetRow_Value, "Idle Time [Min]: ", FIELD(IdleTimeMinutes), kFigure},
    {4.6f, SheetRow_SubHeading, "Alarm"},
    {4.8f, SheetRow_Value, "Alarm Time [Min]: ", FIELD(AlarmTimeMinutes), kFigure},
    {5.1f, SheetRow_Value, "Alarm/Horn ON Time [S]: ", FIELD(HornOnTimeS), kFigure},
    {5.3f, SheetRow_Value, "Alarm/Horn OFF Time [S]: ", FIELD(HornOffTimeS), kFigure},
};
const SheetRow<Rec> kWordedRows[] = {
    {5.7f, SheetRow_SubHeading, "Idle", nullptr, nullptr, "Neutral High", ForBus},
    {5.9f, SheetRow_Value, "APPS Threshold for Idle [V]: ", FIELD(AppsIdleThresholdApps1V), kFigure,
     "Threshold for Neutral Hi [V]: ", ForBus},
    {6.5f, SheetRow_Value, "Seat Switch - Out of Seat GND: ", FIELD(OutofSeatIsGND), nullptr, "In Neutral -> GND: ",
     ForBus},
    {6.7f, SheetRow_Value, "Aux Active -> GND: ", FIELD(LiftDeployedIsGND), nullptr, "Lift Deployed -> GND: ", ForBus},
    {7.5f, SheetRow_Caption, "Idle Control for Fork Lift", nullptr, nullptr, "Idle Control for Bus/Truck", ForBus},
};
#undef FIELD

}  // namespace

void Print_IdleCtrlPage(float& pageWidth, float&) {
  Print_SheetFrame(pageWidth, "Idle Control");
  Print_Section(kSheetLeft, 3.8f, 8.1f, "Current Settings");
  Print_Rows(kSheetLeft, gIdleCur, kTimeRows);
  Print_Section(kSheetRight, 3.8f, 8.1f, "New Settings");
  Print_Rows(kSheetRight, gIdleNew, kTimeRows);
  Print_Rows(kSheetLeft, gIdleCur, kWordedRows);
  Print_Rows(kSheetRight, gIdleNew, kWordedRows);
}
