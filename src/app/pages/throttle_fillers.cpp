// The throttle dialogs' column fillers (throttle_fillers.h).
//
//   filler                      feature gate                     limits (Current only)
//   CurSet/NewSet_Show_         gPfArdo_ThrottleRampLimit:       end speed shown at most entry 61
//     ThrottleRamp              enable box; New flag cleared
//   CurSet/NewSet_Show_         gPfArdo_ThrottleTuningEnabled:   speed ranges shown at most entry 62,
//     ThrottleTune              the three enable boxes;          maximum throttles at least 0
//                               gPfArdo_DuneValeSAEJ1939CAN: the
//                               bottom boxes (only "Speed Limit
//                               Independent" is cleared, in New)
//
// A group whose enable flag is 0, or whose feature the module lacks, shows
// "N/A" in its boxes and clears its check boxes, all disabled
// (TuningFrame_ShowGroup). The Current column shows the values as the
// module's features and limits take them; the Current record keeps what
// READ or Open left (COPY and the New filler tidy New).
#include "app/pages/throttle_fillers.h"

#include <cmath>

#include "foundation/format_mask.h"
#include "screens/speed_tuning/throttle_ramp.h"
#include "screens/speed_tuning/throttle_tune.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"
#include "settings/shared_inputs.h"

Real gThrottleRampRateVps = 0;
Real& gThrottleRampResultVPerS = gThrottleRampRateVps;

bool ThrottleRamp_Rate(Real seconds, Real& rate) {
  rate = 0;
  if (seconds == 0) return false;
  const Real r = std::fabs(gWOTApps1V - gIdleApps1V) / seconds;
  if (!std::isfinite(r)) return false;
  rate = r;
  return true;
}

void ThrottleRamp_ShowRate(UiHandle dlg, int id, Real seconds, Real* into) {
  Real rate;
  const bool finite = ThrottleRamp_Rate(seconds, rate);
  if (into) *into = rate;
  Ui_SetText(dlg, id, finite ? Format_Mask(rate, "####0.000") : "N/A");
}

namespace {

// ---- Throttle ramp ----

bool CurrentSide(const PageColumn& c) { return c.Side == PageSide_Cur; }

// Shows one column; true when its value rows apply.
bool ShowRamp(const PageColumn& c, const ArdoSettings& s) {
  TuningFrame_Gate(c, gPfArdo_ThrottleRampLimit != 0, kRampRow_Enable, !CurrentSide(c));
  const bool on = gPfArdo_ThrottleRampLimit != 0 && s.ThrottleRampLimitEnabled != 0;
  TuningFrame_ShowGroup(c, on, {kRampRow_Time, kRampRow_EndSpeed, kRampRow_Rate, kRampRow_Disable1,
                                kRampRow_Disable2, kRampRow_Disable3});
  if (on) ThrottleRamp_ShowRate(c.Page, c.Id(kRampRow_Rate), s.ThrottleRampTimeS);
  return on;
}

// ---- Throttle tuning ----

void GateTune(const PageColumn& c) {
  for (int n = 1; n <= 3; ++n)
    TuningFrame_Gate(c, gPfArdo_ThrottleTuningEnabled != 0, ThrottleTune_Row(n, kTunePart_Enable), !CurrentSide(c));
  const bool fuelSaving = gPfArdo_DuneValeSAEJ1939CAN != 0;
  TuningFrame_Gate(c, fuelSaving, kTuneRow_Independent, !CurrentSide(c));
  TuningFrame_Gate(c, fuelSaving, kTuneRow_Ramps, false);  // the ramp's own flag stays
}

void ShowTune(const PageColumn& c) {
  bool atLimit = false;
  for (int n = 1; n <= 3; ++n) {
    auto row = [n](ThrottleTunePart p) { return ThrottleTune_Row(n, p); };
    const bool on = gPfArdo_ThrottleTuningEnabled != 0 && c.Field(row(kTunePart_Enable)).Get() != 0;
    TuningFrame_ShowGroup(c, on, {row(kTunePart_Range1Hz), row(kTunePart_Max1Pct), row(kTunePart_Range2Hz),
                                  row(kTunePart_Max2Pct)});
    if (!on || !CurrentSide(c)) continue;
    // The Current values as the module's limits take them.
    for (ThrottleTunePart p : {kTunePart_Range1Hz, kTunePart_Range2Hz}) {
      const Real v = c.Field(row(p)).Get();
      if (v > TuningLimits[62]) {
        c.ShowValue(row(p), TuningLimits[62]);
        atLimit = true;
      }
    }
    for (ThrottleTunePart p : {kTunePart_Max1Pct, kTunePart_Max2Pct})
      if (c.Field(row(p)).Get() < 0) {
        c.ShowValue(row(p), 0);
        atLimit = true;
      }
  }
  if (CurrentSide(c)) Ui_Show(c.Page, kThrottleTuneIdAtLimitNote, atLimit);
}

}  // namespace

void CurSet_Show_ThrottleRamp(UiHandle dlg) {
  const PageColumn c{dlg, kThrottleRampPage, PageSide_Cur};
  Limits_Init(0);
  if (ShowRamp(c, gArdoCur) && gArdoCur.ThrottleRampTurnOFFSpeedHz > TuningLimits[61])
    c.ShowValue(kRampRow_EndSpeed, TuningLimits[61]);
}

void NewSet_Show_ThrottleRamp(UiHandle dlg) { ShowRamp(PageColumn{dlg, kThrottleRampPage, PageSide_New}, gArdoNew); }

void CurSet_Show_ThrottleTune(UiHandle dlg) {
  const PageColumn c{dlg, kThrottleTunePage, PageSide_Cur};
  GateTune(c);
  Limits_Init(0);
  ShowTune(c);
}

void NewSet_Show_ThrottleTune(UiHandle dlg) {
  const PageColumn c{dlg, kThrottleTunePage, PageSide_New};
  GateTune(c);
  ShowTune(c);
}
