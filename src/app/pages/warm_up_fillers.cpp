// The engine warm-up screen's column fillers (warm_up_fillers.h).
#include "app/pages/warm_up_fillers.h"

#include "screens/speed_tuning/tuning_frame.h"
#include "settings/feature_flags.h"
#include "settings/idle_settings.h"
#include "settings/shutdown_settings.h"

namespace {

constexpr int kCaptionCur = 0x6B3, kCaptionNew = 0x6B4;

#define IDLE(m) PAGE_TWIN(gIdleCur, gIdleNew, m)
// The rows stand in WarmUpRow order because the fillers address them by that index. Both sides of
// the coolant-trip row refer to one flag.
const PageField kWarmUpFillersFields[] = {
    {PageF_Flag, 0x6AE, 0x6AF, IDLE(EnableEngineWarmUp)},
    {PageF_Flag, 0x6B2, 0x6B1, PageRef(&gSd_CoolantTripsBelowSetPoint), PageRef(&gSd_CoolantTripsBelowSetPoint)},
    {PageF_Number, 0x6AC, 0x6AD, IDLE(EngineWarmUpTempVoltV), "####0.000"},
};
#undef IDLE

// The New temperature into the chosen unit, once per change of the unit.
void HoldInChosenUnit() {
  IdleCtrlSettings& n = gIdleNew;
  if (n.WarmTempHeldMetric == n.WarmUpTempInCelsius) return;
  const Real t = n.EngineWarmUpTempVoltV;
  // With Celsius chosen, a held 212 becomes (212 - 32) * 5 / 9 = 100; choosing Fahrenheit again
  // gives 100 * 9 / 5 + 32 = 212.
  n.EngineWarmUpTempVoltV = n.WarmUpTempInCelsius != 0 ? (t - 32) * 5 / 9 : t * 9 / 5 + 32;
  // Without this the next refresh would convert the 100 again, to about 37.8.
  n.WarmTempHeldMetric = n.WarmUpTempInCelsius;
}

void Show(UiHandle screen, PageSide side) {
  const PageColumn c{screen, kWarmUpFields, side};
  const IdleCtrlSettings& s = side == PageSide_Cur ? gIdleCur : gIdleNew;
  // The T6 branch returns before the gate and group calls, so boxes left greyed by an earlier fill
  // are enabled here.
  for (size_t r : {kWarmUpRow_Enable, kWarmUpRow_CoolantTrip, kWarmUpRow_Value}) c.Enable(r, true);
  if (gPfArdo_T6Truck != 0) {
    // Must precede c.Show, which reads the value from the record.
    if (side == PageSide_New) HoldInChosenUnit();
    Ui_SetText(screen, side == PageSide_Cur ? kCaptionCur : kCaptionNew,
               s.WarmUpTempInCelsius != 0 ? "Engine Warm Temp  [C]" : "Engine Warm Temp  [F]");
    c.Show(kWarmUpRow_Enable);
    c.Show(kWarmUpRow_Value);
    return;
  }
  // Runs first because s refers to the live record: a switch cleared here already counts as off in
  // the group below.
  TuningFrame_Gate(c, gPfIdle_EngineWarmUpEnabled != 0, kWarmUpRow_Enable);
  TuningFrame_ShowGroup(c, s.EnableEngineWarmUp != 0, {kWarmUpRow_CoolantTrip, kWarmUpRow_Value});
}

}  // namespace

const PageDecl kWarmUpFields{nullptr, 0, kWarmUpFillersFields, std::size(kWarmUpFillersFields), kMaskUnits_Common};

void CurSet_Show_EngineWarmTemp(UiHandle screen) { Show(screen, PageSide_Cur); }
void NewSet_Show_EngineWarmTemp(UiHandle screen) { Show(screen, PageSide_New); }
