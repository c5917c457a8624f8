// The column refreshes of the speed limit screens (speed_limit_screens.h).
// One procedure serves the four: the screen and the side choose the copy
// and the controls. Steps, in this order:
//
//   1  first speed's enable box: enabled, ticked by its flag
//   2  "Rev Spd" boxes: with separate reverse speeds enabled and ticked by
//      the reverse sets' flags, else off; off for a disabled speed
//   3  percent throttle: the APPS volts from the stored counts (stored)
//   4  speeds 3, 4: speed 3 on without the speed 3 priority feature
//      clears both speed 3 priority flags
//   5  "Velo Mance" box and the three switched row captions
//   6  On and Off above their TuningLimits bounds lowered to them, the
//      reverse set's as well (stored)
//   7  APPS captions "[V]", or "[%]" for PWM pedals
//   8  the speed's values ("N/A" while it is off; APPS2 shown from APPS1
//      but for percent throttle, the field kept as the module holds it)
//   9  the reverse set's values (blank without separate reverse speeds)
//   10 second speed: as 5, 6, 8, 9; its enable box only ticked (the
//      screen decides whether it may be used); speed 4 on without the
//      priority feature clears its priority flag
//   11 a single-track joystick has no APPS2
//   12 speeds 3, 4: CAN-reverse boxes only on T6 trucks without I/O logic
//   13 the panel titles with the limits as vehicle speeds, where the
//      module captures them (a divisor of 0 keeps the titles)
//
// What a step stores it stores only in New: the Current column shows the
// outcome of its steps and leaves the Current copy as it was.
//
// Both speeds' tuning-algorithm box follows the module's tuning feature
// (gPfArdo_Velomance): without it the box is unticked and disabled.
#include <optional>

#include "app/pages/speed_page_state.h"
#include "foundation/format_mask.h"
#include "screens/features/speed_limit_screens_internal.h"
#include "screens/features/speed_limit_screens.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"

namespace {

bool On(int32_t v) { return v != 0; }

struct Refresh {
  UiHandle dlg;
  const SpeedLimitScreen& s;
  PageSide side;
  ArdoSettings& copy;
  PageColumn col;
  bool reverseLayout;

  size_t Row(size_t k, size_t part) const { return k * kSlParts + part; }
  const SpeedLimitSpeed& Speed(size_t k) const { return s.speeds[k]; }
  const SpeedLimitIds& Ids(size_t k) const { return s.ids[side][k]; }
  SeparateSpeedLimitRec& Rev(size_t k) const { return SpeedLimits_Rev(copy, Speed(k).speed); }
  bool Enabled(size_t k) const { return On(copy.*Speed(k).enable); }
  bool DualTrack() const {
    return On(gPfArdo_MoreFlgsJoyStickDualApps) && On(gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn);
  }
  void Apps(size_t row, Real v) const { Ui_SetText(dlg, col.Id(row), Format_Mask(v, "#0.000")); }

  static void CountsToVolts(Real& v1, Real& v2, uint16_t c1, uint16_t c2, int32_t direction) {
    v1 = Sensor_CountsToValue_A(c1);
    v2 = Sensor_CountsToValue_B(c2);
    Sensor_SyncValues(v1, v2, direction);
  }

  void Step3Counts() const {
    if (!On(gPfArdo_PctThrottleEnabled)) return;
    for (size_t k = 0; k < 2; ++k) {
      const SpeedLimitSpeed& sp = Speed(k);
      CountsToVolts(copy.*sp.apps1V, copy.*sp.apps2V, copy.*sp.apps1Dig, copy.*sp.apps2Dig, 1);
    }
    if (!reverseLayout) return;
    for (size_t k = 0; k < 2; ++k) {
      const SpeedSetEntry& c = SpeedLimits_RevCounts(copy, Speed(k).speed);
      CountsToVolts(Rev(k).Apps1V, Rev(k).Apps2V, c.Apps1Dig, c.Apps2Dig, -1);
    }
  }

  void Step5Algorithm(size_t k) const {
    const size_t box = Row(k, kSlAlgorithm);
    const bool feature = On(gPfArdo_Velomance);
    const bool on = feature && On(copy.*Speed(k).algorithm);
    col.Enable(box, feature);
    col.Check(box, on);
    const std::string n = std::to_string(Speed(k).speed);
    std::string t[3];
    if (on && reverseLayout) {
      t[0] = " Kp - Gain ", t[1] = " Ki - Gain ", t[2] = " Kd - Gain ";
    } else if (on) {
      t[0] = " Kp - Proportional Gain ", t[1] = " Ki - Load Correction ", t[2] = " Kd - Overshoot Correction ";
    } else if (feature && reverseLayout) {
      t[0] = "Spd " + n + " (Off)  [Hz]", t[1] = "On Delay  [mS]", t[2] = "Off Delay  [mS]";
    } else {
      t[0] = "Speed Limit " + n + " (Off) [Hz] ", t[1] = "Speed " + n + " (On) Delay  [mS]";
      t[2] = "Speed " + n + " (Off) Delay  [mS]";
    }
    Ui_SetText(dlg, Ids(k).offCaption, t[0]);
    Ui_SetText(dlg, Ids(k).onDelayCaption, t[1]);
    Ui_SetText(dlg, Ids(k).offDelayCaption, t[2]);
  }

  void Step6Clip(size_t k) const {
    const SpeedLimitSpeed& sp = Speed(k);
    const Real onMax = TuningLimits[sp.onLimit], offMax = TuningLimits[sp.onLimit + 2];
    for (Real* v : {&(copy.*sp.onHz), &Rev(k).OnHz})
      if (*v > onMax) *v = onMax;
    for (Real* v : {&(copy.*sp.offHz), &Rev(k).OffHz})
      if (*v > offMax) *v = offMax;
  }

  // The APPS2 box shows the APPS2 that goes with APPS1 (Input_Range_Check),
  // on a percent-throttle module the volts of the count the module holds;
  // the field keeps what the module holds until APPS1 or APPS2 is typed
  // (the edit then stores the pair), so an opening changes neither column.
  void ShowApps(size_t k, bool reverse) const {
    const size_t r1 = Row(k, reverse ? kSlRevApps1 : kSlApps1), r2 = r1 + 1;
    const Real a1 = col.Field(r1).Get();
    const Real a2 = On(gPfArdo_PctThrottleEnabled) ? col.Field(r2).Get() : Input_Range_Check(a1);
    const bool joystick = On(gArdo_Xds1JoyStickAPPSTurnedONEnabled);
    // A forward joystick threshold shows a voltage that the edit's scale
    // takes back to the count the module holds. A PWM pedal's boxes hold
    // percent, on a joystick too: the percent of the volts shown otherwise,
    // which the edit takes back into volts before it scales them.
    const bool pwm = On(gPfArdo_PWMApps);
    auto shown = [pwm](Real v) { return pwm ? Volts_To_Pct(v) : v; };
    if (joystick) {
      Apps(r1, shown(reverse || On(gPfArdo_PctThrottleEnabled) ? a1 : Input_ScaleShown(a1)));
      if (DualTrack()) Apps(r2, shown(a2));
    } else if (pwm) {
      Apps(r1, Volts_To_Pct(a1));
      Apps(r2, Volts_To_Pct(a2));
    } else {
      Apps(r1, a1);
      Apps(r2, a2);
    }
  }

  void Step8Values(size_t k) const {
    for (size_t p = kSlApps1; p <= kSlActivation; ++p) col.Enable(Row(k, p), true);
    const bool on = Enabled(k);
    if (!on) {
      for (size_t p = kSlApps1; p <= kSlActivation; ++p) col.NA(Row(k, p));
    } else {
      ShowApps(k, false);
      for (size_t p = kSlOnHz; p <= kSlActivation; ++p) col.Show(Row(k, p));
    }
    if (!on || !On(gPfArdo_Velomance)) col.Enable(Row(k, kSlAlgorithm), false);
    col.Enable(Row(k, kSlCanRev), on);
    if (side == PageSide_New) Ui_Enable(dlg, Ids(k).capture, on);
  }

  void Step9Reverse(size_t k) const {
    SeparateSpeedLimitRec& rev = Rev(k);
    const bool shown = reverseLayout && Enabled(k) && On(rev.On);
    for (size_t p = kSlRevApps1; p <= kSlRevActivation; ++p) col.Enable(Row(k, p), shown);
    if (shown) {
      ShowApps(k, true);
      for (size_t p = kSlRevOnHz; p <= kSlRevActivation; ++p) col.Show(Row(k, p));
    }
    if (side == PageSide_New) Ui_Enable(dlg, Ids(k).revCapture, shown);
    if (!reverseLayout)
      for (size_t p = kSlRevApps1; p <= kSlRevActivation; ++p) col.Blank(Row(k, p));
  }

  void Step11Joystick() const {
    if (!On(gArdo_Xds1JoyStickAPPSTurnedONEnabled) || DualTrack()) return;
    for (size_t k = 0; k < 2; ++k) {
      col.NA(Row(k, kSlApps2));
      col.Blank(Row(k, kSlRevApps2));
      col.Enable(Row(k, kSlRevApps2), false);
    }
  }

  void Step12CanReverse() const {
    const bool can = On(gPfArdo_T6Truck) && !On(gPfArdo_IOLogicEnabled);
    for (size_t k = 0; k < 2; ++k) {
      const size_t r = Row(k, kSlCanRev);
      if (can) {
        col.Show(r);
      } else {
        col.Check(r, false);
        col.Enable(r, false);
      }
    }
  }

  void Step13Titles() const {
    if (!On(gPfArdo_MaxSpdHzAndMphCapture) || gSpeedConvMul == 0 || gSpeedShowHz != 0 || gSpeedConvDiv == 0) return;
    const bool kph = On(gSpeedUnitKph);
    const std::string unit = kph ? "  [kph]" : "  [mph]";
    auto speed = [&](Real hz) {
      Real v = hz * gSpeedConvMul / 256 / gSpeedConvDiv;
      if (kph) v *= static_cast<Real>(1.609f);
      return Format_Mask(v, "##0.0") + unit;
    };
    for (size_t k = 0; k < 2; ++k) {
      std::string t = speed(copy.*Speed(k).onHz);
      if (reverseLayout && On(Rev(k).On)) t += " / " + speed(Rev(k).OnHz);
      Ui_SetText(dlg, Ids(k).title, std::string(Speed(k).name) + " - " + t);
    }
  }

  void Run() const {
    // 1, 2.
    col.Enable(Row(0, kSlEnable), true);
    col.Show(Row(0, kSlEnable));
    for (size_t k = 0; k < 2; ++k) {
      const size_t r = Row(k, kSlRevOn);
      const bool on = reverseLayout && Enabled(k);
      col.Enable(r, on);
      col.Check(r, on && On(Rev(k).On));
    }
    Step3Counts();
    // 4.
    if (s.speeds34 && Enabled(0) && !On(gPfArdo_Speed3PriorityVsSpeed1And2))
      copy.Speed3VsSpeed1Priority0Spd3OveridesSpd11 = copy.Speed3VsSpeed2Priority0Spd3OveridesSpd21 = 0;
    Step5Algorithm(0);
    Step6Clip(0);
    // 7.
    const char* unit = On(gPfArdo_PWMApps) ? "  [%] " : "  [V] ";
    for (size_t k = 0; k < 2; ++k)
      Ui_SetText(dlg, Ids(k).appsCaption,
                 (reverseLayout ? "Spd " : "Speed Limit ") + std::to_string(Speed(k).speed) + unit);
    Step8Values(0);
    Step9Reverse(0);
    // 10.
    col.Check(Row(1, kSlEnable), Enabled(1));
    if (s.speeds34 && Enabled(1) && !On(gPfArdo_Speed3PriorityVsSpeed1And2)) copy.Speed4Priority = 0;
    Step5Algorithm(1);
    Step6Clip(1);
    Step8Values(1);
    Step9Reverse(1);
    Step11Joystick();
    if (s.speeds34) Step12CanReverse();
    Step13Titles();
  }
};

}  // namespace

void SpeedLimits_Refresh(UiHandle dlg, const SpeedLimitScreen& s, PageSide side) {
  // The Current column shows what its steps make of the Current copy (the
  // volts of the counts, the clips, the cleared priority flags) and stores
  // none of it: Current holds what READ or Open gave.
  std::optional<ArdoSettings> kept;
  if (side == PageSide_Cur) kept = gArdoCur;
  const Refresh r{dlg,
                  s,
                  side,
                  side == PageSide_New ? gArdoNew : gArdoCur,
                  PageColumn{dlg, SpeedLimits_Decl(s), side},
                  gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0};
  r.Run();
  if (kept) gArdoCur = *kept;
}
