// The APPS calculator's page refresh and its graph (apps_calc.h).
//
// Every change redraws the whole graph on a cleared white canvas (grid,
// output traces, input traces), so no trace is erased by drawing it again
// in white and nothing a white line crossed needs mending.
#include <cmath>
#include <string>

#include "app/app_state.h"
#include "foundation/format_mask.h"
#include "platform/ui/ui_canvas.h"
#include "screens/speed_tuning/apps_calc.h"
#include "screens/speed_tuning/apps_calc_ids.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/shared_input_layout.h"
#include "settings/shared_inputs.h"

// Brings the calculator's controls and graph into line with the stored calibration and the
// module's feature flags. Apps_Show_Page settles the sensor kind, the values, the pedal or
// joystick set and the idle switch in that order, later steps overriding earlier ones, and then
// calls Apps_Draw_Graph. The refresh also writes settings: it clears options that the sensor kind
// or the features rule out. The drawing helpers share gGraphDlg and gAppsGraphVoltScale, so both
// must be set before a trace is drawn.
int32_t gAppsCaptureAvailable = 0;
int32_t gAppsOutputMapOnSaved = 0;
int32_t gAppsIdleSwitchOnSaved = 0;
// Joystick mode zeroes only the first of the pair, so the saved one can bring the choice back when
// the page returns to a pedal.
int32_t gAppsShowOutputs = 0, gAppsShowOutputsSaved = 0;
int32_t gAppsAllowZeroVolt = 0;
// Non-zero makes Apps_Show_Page return before its mapping-feature check and the graph.
int32_t gAppsPageForCfgScreen = 0;
// Volts per grid line: 1 on the 5 V graph, 3 on the 15 V one. Y divides by it, so it must not be
// 0.
Real gAppsGraphVoltScale = 1;
Real gAppsInputAccErrV = 0;
Real gAppsFwdCompDeltaV = 0, gAppsRevCompDeltaV = 0, gAppsFwdRevCompRatio = 0;
Real gAppsAsymFwdDeltaV = 0, gAppsAsymRevDeltaV = 0, gAppsAsymFwdRevRatio = 0;
// The pedal values in the unit their boxes show, percent on PWM sensors and volts otherwise, while
// the calibration itself stays in volts.
Real gAppsWot1Entered = 0, gAppsWot2Entered = 0, gAppsIdle1Entered = 0, gAppsIdle2Entered = 0;
Real gAppsJoyWotFwdEntered = 0, gAppsJoyNeutralEntered = 0, gAppsJoyWotRevEntered = 0;
Real gAppsPwmFreq1Hz = 0, gAppsPwmFreq2Hz = 0, gAppsPwmFreqResult = 0;
Real gAppsPedalIdle1V = 0, gAppsPedalIdle2V = 0, gAppsPedalWot1V = 0, gAppsPedalWot2V = 0;
Real gAppsJoyIdle1V = 0, gAppsJoyIdle2V = 0, gAppsJoyWot1V = 0, gAppsJoyWot2V = 0;
Real gAppsCalcEntry1 = 0, gAppsCalcEntry2 = 0, gAppsCalcResult1 = 0, gAppsCalcResult2 = 0;

namespace {

// The dialog whose canvas the helpers draw on. Apps_Draw_Graph sets it itself; a caller of a
// single drawing function sets it through Apps_SetCurrentGraph first.
UiHandle gGraphDlg = 0;

// Tessarin, Ardo or shut-down, on a module whose layouts hold the pedal
// calibration (a shut-down module of the extended structures has no bytes
// for it: its boxes show "N/A" rather than take values PROGRAM drops).
bool Products() { return (gProducts & 0x0E) != 0 && SharedInput_PedalCalibrationHeld(); }

void AppsCalcPageShow(UiHandle dlg, int id, Real v, const char* mask = "#0.000") { Ui_SetText(dlg, id, Format_Mask(v, mask)); }

void NA(UiHandle dlg, std::initializer_list<int> ids) {
  for (int id : ids) Ui_SetText(dlg, id, "N/A");
}

void Enable(UiHandle dlg, std::initializer_list<int> ids, bool on) {
  for (int id : ids) Ui_Enable(dlg, id, on);
}

void ShowIds(UiHandle dlg, std::initializer_list<int> ids, bool on) {
  for (int id : ids) Ui_Show(dlg, id, on);
}

void Uncheck(UiHandle dlg, std::initializer_list<int> ids) {
  for (int id : ids) Ui_SetCheck(dlg, id, false);
}

// Output mapping forced off (PWM pedals, no product).
void MappingOff(UiHandle dlg) {
  // Clearing the saved choice as well keeps the pedal branch of Apps_Show_Page from restoring the
  // output traces afterwards.
  gXds1APPSOutputMappingTurnedONEnabled = 0;
  gAppsShowOutputs = gAppsShowOutputsSaved = 0;
  Uncheck(dlg, {IDC_AC_MappingOn, IDC_AC_ShowOutputs});
  Enable(dlg, {IDC_AC_MappingOn, IDC_AC_ShowOutputs, IDC_AC_AppsMap}, false);
}

// The stored option counts only on a module with the feature, so a leftover flag draws no second
// sensor.
bool DualJoystick() { return gPfArdo_MoreFlgsJoyStickDualApps != 0 && gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn != 0; }

UiFont TitleFont() { return UiFont{"Arial", FontTable[1].Points, FontTable[1].Bold != 0}; }
UiFont ScaleFont() { return UiFont{"Arial", FontTable[3].Points, false}; }

constexpr UiColor kAppsCalcPageBlack = Ui_Rgb(0, 0, 0);
constexpr UiColor kAppsCalcPageRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kAppsCalcPageGreen = Ui_Rgb(0, 255, 0);
constexpr UiColor kAppsCalcPageBlue = Ui_Rgb(0, 0, 255);
constexpr UiColor kAppsCalcPageOrange = Ui_Rgb(255, 165, 0);
constexpr UiColor kTeal = Ui_Rgb(0, 128, 128);
constexpr UiColor kAppsCalcPageWhite = Ui_Rgb(255, 255, 255);

// Takes graph units, not volts: x is 0 to 100 % throttle and y counts grid lines from 0 to 5.
// Voltages go through Y first.
void Line(double x0, double y0, double x1, double y1, UiColor c) {
  Ui_CanvasMoveTo(gGraphDlg, IDC_APPS_Graph, x0, y0);
  Ui_CanvasLineTo(gGraphDlg, IDC_APPS_Graph, x1, y1, c);
}

// On the 15 V graph 9 V gives 9 / 3 = 3, the grid line labelled "9"; on the 5 V graph volts and
// grid lines are the same number.
double Y(Real v) { return static_cast<double>(v / gAppsGraphVoltScale); }

void AppsCalcPageText(double x, double y, const std::string& s, const UiFont& f, UiColor c) {
  Ui_CanvasText(gGraphDlg, IDC_APPS_Graph, x, y, s, f, c, false);
}

// The idle-switch step between the levels lo and hi (volts).
void Step(Real lo, Real hi, UiColor c) {
  // Both branches draw the same upright at p and differ in which level comes first: with idle to
  // ground the trace is low up to p and high after it, otherwise high first and then low.
  const double p = static_cast<double>(Apps_StepPosition());
  if (gArdo_EtcIdleGND != 0) {
    Line(0, Y(lo), p, Y(lo), c);
    Line(p, Y(lo), p, Y(hi), c);
    Line(p, Y(hi), 100, Y(hi), c);
  } else {
    Line(0, Y(hi), p, Y(hi), c);
    Line(p, Y(lo), p, Y(hi), c);
    Line(p, Y(lo), 100, Y(lo), c);
  }
}

// The idle-switch group (its switch, output-only box, levels and
// transition) applies to a pedal of analog sensors with an idle switch and
// no Gen 2 ETC.
bool IdleGroupAvailable() {
  return gPfArdo_PWMApps == 0 && gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0 &&
         (gPfTess_IdleSwitch != 0 || gPfArdo_IdleSwitch != 0) && gPfArdo_Gen2ETC == 0;
}

void RefreshTransition() {
  // With this feature the counts are the master and the voltage is derived from them again at each
  // refresh and trace, so code that changes only the voltage loses its change here. Without it the
  // stored voltage stands.
  if (gPfArdo_PctThrottleEnabled != 0) gArdo_IdleSwitchTransitionV = Sensor_CountsToValue_A(gArdo_IdleSwitchTransitionDig);
}

}  // namespace

// A switch stored as enabled still reads as 0 here when the sensor kind, joystick mode or the
// module rules the group out, so the graph then draws APPS2 as a plain line.
int32_t Apps_IdleSwitchShown() {
  return IdleGroupAvailable() && gArdo_EtcAcceleratorPedalIdleSwitchEnabled != 0 ? 1 : 0;
}

void Apps_SetCurrentGraph(UiHandle dlg) { gGraphDlg = dlg; }

// Turns the transition voltage into % throttle along the APPS1 travel. With idle 0.5 V, WOT 4.5 V
// and transition 1.5 V it is 1 / 4 * 100 = 25. A falling sensor works too, since both differences
// turn negative: 4.5 V idle, 0.5 V WOT and 3.5 V give -1 / -4, again 25.
Real Apps_StepPosition() {
  const Real span = gWOTApps1V - gIdleApps1V;
  const Real t = gArdo_IdleSwitchTransitionV - gIdleApps1V;
  // A flat calibration has no travel: the step lies at the far end when the
  // transition lies above the pedal's voltage, else at the start.
  if (span == 0) return t > 0 ? 100 : 0;
  Real p = t / span * 100;
  // Written as a negated comparison so that a NaN also becomes 0 instead of reaching the canvas.
  if (!(p >= 0)) p = 0;
  if (p > 100) p = 100;
  return p;
}

// The first voltage lies at 0 % throttle and the second at 100 %, so a pedal passes idle before
// WOT. Nothing is clipped to the grid here.
void Apps_Draw_Line(Real v0, Real v1, UiColor color) { Line(0, Y(v0), 100, Y(v1), color); }

// Draws the axes thick and the grid thin, then leaves the pen at 2, the width the output traces
// drawn next rely on.
void Apps_Draw_Grid() {
  Ui_CanvasSetPenWidth(gGraphDlg, IDC_APPS_Graph, 2);
  Line(0, 0, 100, 0, kAppsCalcPageBlack);
  Line(0, 0, 0, 5, kAppsCalcPageBlack);
  Ui_CanvasSetPenWidth(gGraphDlg, IDC_APPS_Graph, 1);
  // Starting at -1, and at -0.07 for the uprights, lets each line stick out past the axis as a
  // tick mark.
  for (int y = 1; y <= 5; ++y) Line(-1, y, 100, y, kAppsCalcPageBlack);
  for (int x = 10; x <= 100; x += 10) Line(x, -0.07, x, 5, kAppsCalcPageBlack);
  Ui_CanvasSetPenWidth(gGraphDlg, IDC_APPS_Graph, 2);
}

// Draws the APPS2 trace, the output for selector 0 and the input for other values. With the idle
// switch on it is a step, except that an input stays a sloped line while
// gArdo_IdleSwitchOnOutputONLY is set, because then only the output switches.
void Apps_Draw_Curves(int32_t selector, int32_t idleSwitch, UiColor color) {
  const bool output = selector == 0;
  // The output step runs from 0.05 to 4.95 V and the input step from 0.1 to 4.9 V, so their level
  // parts stay apart when both are drawn.
  const Real lo = output && idleSwitch != 0 ? 0.05L : 0.1L;
  const Real hi = output && idleSwitch != 0 ? 4.95L : 4.9L;
  RefreshTransition();
  if (idleSwitch != 0 && (output || gArdo_IdleSwitchOnOutputONLY == 0)) {
    Step(lo, hi, color);
  } else if (output) {
    Apps_Draw_Line(gOutputIdleApps2V, gOutputWOTApps2V, color);
  } else {
    Apps_Draw_Line(gIdleApps2V, gWOTApps2V, color);
  }
}

void Apps_Draw_Unmapped_Outputs(UiColor apps1, UiColor apps2) {
  RefreshTransition();
  if (Apps_IdleSwitchShown() != 0)
    Step(0.05L, 4.95L, apps2);
  else
    Line(0, Y(gIdleApps2V) - 0.075, 100, Y(gWOTApps2V) - 0.075, apps2);
  Line(0, Y(gIdleApps1V) - 0.075, 100, Y(gWOTApps1V) - 0.075, apps1);
}

// Redraws everything from the current settings: labels, grid, output traces, then input traces, so
// where they cross the inputs lie on top.
void Apps_Draw_Graph(UiHandle dlg) {
  gGraphDlg = dlg;
  // The canvas is added on the first call only; later calls clear and reuse it.
  if (!Ui_HasControl(dlg, IDC_APPS_Graph))
    Ui_AddControl(dlg, UiControl{IDC_APPS_Graph, UiKind_Canvas, 0, "", 35, 20, 365, 200});
  const int g = IDC_APPS_Graph;
  // The plot fills 0 to 100 by 0 to 5, and the wider range leaves margins for the titles and scale
  // numbers.
  Ui_CanvasSetScale(dlg, g, -20, 6, 120, -1);
  Ui_CanvasClear(dlg, g, kAppsCalcPageWhite);
  const bool pwm = gPfArdo_PWMApps != 0;
  const bool joystick = gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0;
  const UiFont title = TitleFont(), scale = ScaleFont();
  AppsCalcPageText(-11, 5.6, pwm ? "APPS Duty Cycle [%]" : "APPS Voltage [V]", title, kAppsCalcPageBlack);
  AppsCalcPageText(103, 0.15, "% Throttle", title, kAppsCalcPageBlack);
  AppsCalcPageText(105, 2.75, "APPS1", title, kAppsCalcPageRed);
  if (!joystick) {
    AppsCalcPageText(105, 2.35, "APPS2", title, kAppsCalcPageBlue);
  } else {
    AppsCalcPageText(105, 2.35, "NEURAL", title, kAppsCalcPageGreen);
    if (DualJoystick()) AppsCalcPageText(105, 1.95, "APPS2", title, kAppsCalcPageBlue);
  }
  static const char* const k10V[] = {"15", "12", "9", "6", "3", "0"};
  static const char* const kPct[] = {"100", "80", "60", "40", "20", "0"};
  static const char* const kVolts[] = {"5", "4", "3", "2", "1", "0"};
  // The 10 V option takes precedence over PWM for the scale numbers. On a PWM sensor the traces
  // are still plotted from volts, and only the labels change, one grid line reading 20 %.
  const char* const* labels = gPfArdo_10VAPPS != 0 ? k10V : pwm ? kPct : kVolts;
  // Must be set before the first trace, since Y reads it. The grid is drawn in graph units and
  // does not depend on it.
  gAppsGraphVoltScale = gPfArdo_10VAPPS != 0 ? 3 : 1;
  for (int i = 0; i < 6; ++i) AppsCalcPageText(-5, 5.15 - i, labels[i], scale, kAppsCalcPageBlack);
  AppsCalcPageText(-0.7, -0.2, "0", scale, kAppsCalcPageBlack);
  AppsCalcPageText(8.5, -0.2, "10", scale, kAppsCalcPageBlack);
  for (int n = 20; n <= 100; n += 10) AppsCalcPageText(n - 2, -0.2, std::to_string(n), scale, kAppsCalcPageBlack);
  Apps_Draw_Grid();
  const int32_t idle = Apps_IdleSwitchShown();
  const bool mapped = gXds1APPSOutputMappingTurnedONEnabled != 0;
  // Mapped outputs come from their own four voltages. Unmapped ones follow the inputs and appear
  // only when the user asked to see them.
  if (mapped) {
    Apps_Draw_Line(gOutputIdleApps1V, gOutputWOTApps1V, kAppsCalcPageOrange);
    Apps_Draw_Curves(0, idle, kAppsCalcPageGreen);
  } else if (gAppsShowOutputs != 0) {
    Apps_Draw_Unmapped_Outputs(kAppsCalcPageOrange, kAppsCalcPageGreen);
  }
  if (mapped || gAppsShowOutputs != 0) {
    AppsCalcPageText(105, 1.75, "APPS1 Out", title, kAppsCalcPageOrange);
    AppsCalcPageText(105, 1.35, "APPS2 Out", title, kAppsCalcPageGreen);
  }
  Ui_CanvasSetPenWidth(dlg, g, 2);
  if (!joystick) {
    Apps_Draw_Line(gIdleApps1V, gWOTApps1V, kAppsCalcPageRed);
    Apps_Draw_Curves(1, idle, kAppsCalcPageBlue);
  } else {
    // A joystick keeps full reverse in gWOTApps2V, so its line runs from that voltage at 0 % to
    // full forward at 100 %. Neutral is one voltage, drawn as a level line.
    Apps_Draw_Line(gWOTApps2V, gWOTApps1V, kAppsCalcPageRed);
    Apps_Draw_Line(gIdleApps1V, gIdleApps1V, kAppsCalcPageGreen);
    if (DualJoystick()) {
      // The second sensor's neutral, reverse and forward are kept in the output-map fields, which
      // are free because joystick mode switches mapping off.
      Apps_Draw_Line(gOutputIdleApps1V, gOutputIdleApps1V, kTeal);
      Apps_Draw_Line(gOutputWOTApps2V, gOutputWOTApps1V, kAppsCalcPageBlue);
    }
  }
  Ui_CanvasRefresh(dlg, g);
}

// Lays out the joystick boxes for one or two sensors. The second column appears only when the
// joystick, the module's feature and the dual option are all on; in other cases it is hidden and
// the first column takes the wider layout.
void Apps_Show_JoyStick_Fields(UiHandle dlg, int32_t joystick, int32_t dual) {
  const bool feature = gPfArdo_MoreFlgsJoyStickDualApps != 0;
  bool two = false;
  if (joystick != 0) {
    if (feature) {
      Ui_Show(dlg, IDC_AC_DualOn, true);
      Ui_SetCheck(dlg, IDC_AC_DualOn, dual != 0);
    } else {
      Ui_SetCheck(dlg, IDC_AC_DualOn, false);
      Ui_Show(dlg, IDC_AC_DualOn, false);
    }
    two = feature && dual != 0;
  } else {
    Ui_Show(dlg, IDC_AC_DualOn, false);
  }
  if (two) {
    AppsCalcPageShow(dlg, IDC_AC_JoyFwd2, gOutputWOTApps1V);
    AppsCalcPageShow(dlg, IDC_AC_JoyNeutral2, gOutputIdleApps1V);
    AppsCalcPageShow(dlg, IDC_AC_JoyRev2, gOutputWOTApps2V);
  }
  ShowIds(dlg, {IDC_AC_JoyFwd2, IDC_AC_JoyNeutral2, IDC_AC_JoyRev2, IDC_AC_HeadA1, IDC_AC_HeadA2}, two);
  // Two columns need narrower boxes further left: the first column then ends at 79 + 30 = 109
  // instead of 95 + 40 = 135.
  const int labelX = two ? 12 : 25, labelW = two ? 64 : 67, boxX = two ? 79 : 95, boxW = two ? 30 : 40;
  const int ids[3][2] = {{IDC_AC_LabelJoyFwd, IDC_AC_JoyFwd}, {IDC_AC_LabelJoyNeutral, IDC_AC_JoyNeutral},
                         {IDC_AC_LabelJoyRev, IDC_AC_JoyRev}};
  for (int i = 0; i < 3; ++i) {
    // Rows are 15 apart, so with two columns the labels lie at 297, 312 and 327, each box starting
    // 2 higher.
    Ui_Move(dlg, ids[i][0], labelX, (two ? 297 : 296) + 15 * i, labelW, 10);
    Ui_Move(dlg, ids[i][1], boxX, (two ? 295 : 294) + 15 * i, boxW, 13);
  }
  Ui_SetText(dlg, IDC_AC_LabelJoyFwd, "WOT Forw  [V]");
  Ui_SetText(dlg, IDC_AC_LabelJoyNeutral, "Neutral  [V]");
  Ui_SetText(dlg, IDC_AC_LabelJoyRev, "WOT Rev  [V]");
}

// Safe order matters here: the first step enables the controls and each later one takes away what
// does not apply, so a step moved up could be undone by one below it. Call it after a change of
// sensor kind, joystick mode or calibration.
void Apps_Show_Page(UiHandle dlg) {
  const bool pwm = gPfArdo_PWMApps != 0;
  // 1, 2: the sensor kind.
  Enable(dlg, {IDC_AC_ApplyPwm, IDC_AC_CapturePwm, IDC_AC_PwmFreq, IDC_AC_SetPwmFreq, IDC_AC_Wot1, IDC_AC_Idle1,
               IDC_AC_Wot2, IDC_AC_Idle2, IDC_AC_MappingOn, IDC_AC_AppsMap, IDC_AC_ShowOutputs},
         true);
  const char* const unit = pwm ? "[%]" : "[V]";
  Ui_SetText(dlg, IDC_AC_LabelWot1, std::string("WOT APPS1  ") + unit);
  Ui_SetText(dlg, IDC_AC_LabelWot2, std::string("WOT APPS2  ") + unit);
  Ui_SetText(dlg, IDC_AC_LabelIdle1, std::string("Idle APPS1  ") + unit);
  Ui_SetText(dlg, IDC_AC_LabelIdle2, std::string("Idle APPS2  ") + unit);
  if (pwm) {
    AppsCalcPageShow(dlg, IDC_AC_SetPwmFreq, gArdo_Xds1PWMAPPSPWMFrequency);
    MappingOff(dlg);
    // Clearing the joystick flags here makes the control-set step below take the pedal branch.
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
    gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn = 0;
  } else {
    NA(dlg, {IDC_AC_PwmFreq, IDC_AC_SetPwmFreq});
    Enable(dlg, {IDC_AC_PwmFreq, IDC_AC_SetPwmFreq, IDC_AC_ApplyPwm, IDC_AC_CapturePwm}, false);
  }
  // 3, 4, 5.
  Enable(dlg, {IDC_AC_CaptureIdle, IDC_AC_CaptureWot, IDC_AC_CaptJoyFwd, IDC_AC_CaptJoyNeutral, IDC_AC_CaptJoyRev},
         gAppsCaptureAvailable != 0);
  // The output map's boxes use this as their upper limit, so it has to follow the sensor kind just
  // settled.
  gInputFullScale = Input_Full_Scale();
  // The 0 V permission lasts until the next refresh; after it the output map's lower limits of 0.2
  // and 0.1 V apply again.
  gAppsAllowZeroVolt = 0;
  // 6: the values.
  if (!Products()) {
    NA(dlg, {IDC_AC_Wot1, IDC_AC_Idle1, IDC_AC_Wot2, IDC_AC_Idle2, IDC_AC_PwmFreq, IDC_AC_SetPwmFreq});
    MappingOff(dlg);
    Uncheck(dlg, {IDC_AC_ZeroVolt, IDC_AC_FaultDelay});
    Enable(dlg, {IDC_AC_ZeroVolt, IDC_AC_FaultDelay, IDC_AC_PwmFreq, IDC_AC_SetPwmFreq, IDC_AC_ApplyPwm,
                 IDC_AC_CapturePwm, IDC_AC_Wot1, IDC_AC_Idle1, IDC_AC_Wot2, IDC_AC_Idle2},
           false);
  } else {
    // Converts for display only; the calibration globals keep their volts.
    auto shown = [pwm](Real v) { return pwm ? Volts_To_Pct(v) : v; };
    gAppsWot1Entered = shown(gWOTApps1V);
    gAppsIdle1Entered = shown(gIdleApps1V);
    gAppsWot2Entered = shown(gWOTApps2V);
    gAppsIdle2Entered = shown(gIdleApps2V);
    AppsCalcPageShow(dlg, IDC_AC_Wot1, gAppsWot1Entered);
    AppsCalcPageShow(dlg, IDC_AC_Idle1, gAppsIdle1Entered);
    AppsCalcPageShow(dlg, IDC_AC_Wot2, gAppsWot2Entered);
    AppsCalcPageShow(dlg, IDC_AC_Idle2, gAppsIdle2Entered);
    if (pwm) AppsCalcPageShow(dlg, IDC_AC_PwmFreq, 0);
    Ui_SetCheck(dlg, IDC_AC_MappingOn, gXds1APPSOutputMappingTurnedONEnabled != 0);
    Ui_SetCheck(dlg, IDC_AC_ShowOutputs, gAppsShowOutputs != 0);
    Ui_SetCheck(dlg, IDC_AC_ZeroVolt, gAppsAllowZeroVolt != 0);
    Ui_SetCheck(dlg, IDC_AC_FaultDelay, gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp != 0);
  }
  // 7, 8.
  if (gPfArdo_UpTo15SecFaultDelayEnabled == 0) {
    // Clears the setting along with its tick, undoing the one the values step may just have set.
    gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp = 0;
    Ui_SetCheck(dlg, IDC_AC_FaultDelay, false);
    Ui_Enable(dlg, IDC_AC_FaultDelay, false);
  }
  if (gPfArdo_JoyStickApps != 0) {
    Ui_SetCheck(dlg, IDC_AC_JoystickOn, gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0);
  } else {
    // Without the joystick feature both flags are cleared before the control set is chosen, so the
    // pedal boxes come up.
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn = 0;
    Ui_SetCheck(dlg, IDC_AC_JoystickOn, false);
    Ui_Enable(dlg, IDC_AC_JoystickOn, false);
  }
  // 9: the control set.
  const bool joystick = gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0;
  const std::initializer_list<int> pedal = {IDC_AC_LabelWot1, IDC_AC_LabelIdle1, IDC_AC_LabelIdle2, IDC_AC_LabelWot2,
                                            IDC_AC_Wot1,      IDC_AC_Wot2,       IDC_AC_Idle1,      IDC_AC_Idle2,
                                            IDC_AC_CaptureIdle, IDC_AC_CaptureWot, IDC_AC_CapturePwm, IDC_AC_ApplyPwm};
  const std::initializer_list<int> stick = {IDC_AC_JoyFwd,     IDC_AC_JoyNeutral,     IDC_AC_JoyRev,
                                            IDC_AC_CaptJoyFwd, IDC_AC_CaptJoyNeutral, IDC_AC_CaptJoyRev,
                                            IDC_AC_LabelJoyFwd, IDC_AC_LabelJoyNeutral, IDC_AC_LabelJoyRev};
  if (joystick) {
    ShowIds(dlg, pedal, false);
    ShowIds(dlg, stick, true);
    Enable(dlg, {IDC_AC_ApplyPwm, IDC_AC_CapturePwm}, false);
    NA(dlg, {IDC_AC_PwmFreq, IDC_AC_SetPwmFreq});
    Enable(dlg, {IDC_AC_PwmFreq, IDC_AC_SetPwmFreq}, false);
    Uncheck(dlg, {IDC_AC_MappingOn, IDC_AC_ShowOutputs});
    Enable(dlg, {IDC_AC_MappingOn, IDC_AC_ShowOutputs, IDC_AC_IdleSwOn, IDC_AC_IdleSwOutputOnly}, false);
    Ui_Show(dlg, IDC_AC_AppsMap, false);
    // Mapping has to be off because its voltage fields serve as the joystick's second sensor.
    gXds1APPSOutputMappingTurnedONEnabled = 0;
    // The saved copy is left alone, so the pedal branch can restore the choice later.
    gAppsShowOutputs = 0;
    // The stick reuses the pedal calibration: forward is WOT 1, neutral is idle 1 and reverse is
    // WOT 2.
    gAppsJoyWotFwdEntered = gWOTApps1V;
    gAppsJoyNeutralEntered = gIdleApps1V;
    gAppsJoyWotRevEntered = gWOTApps2V;
    AppsCalcPageShow(dlg, IDC_AC_JoyFwd, gWOTApps1V);
    AppsCalcPageShow(dlg, IDC_AC_JoyNeutral, gIdleApps1V);
    AppsCalcPageShow(dlg, IDC_AC_JoyRev, gWOTApps2V);
  } else {
    gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn = 0;
    gAppsShowOutputs = gAppsShowOutputsSaved;
    Ui_SetCheck(dlg, IDC_AC_ShowOutputs, gAppsShowOutputs != 0);
    ShowIds(dlg, stick, false);
    ShowIds(dlg, pedal, true);
    Ui_Show(dlg, IDC_AC_AppsMap, true);
  }
  // 10: the compensation groups stay hidden and off.
  Ui_Show(dlg, IDC_AC_AsymOn, false);
  // Clearing both flags keeps a compensation stored earlier from staying active while its controls
  // are hidden.
  gArdo_Xds2JoyStickAppsAsymetricAppsCompenstion = 0;
  gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp5 = 0;
  for (int id : kAppsFwdRevGroup) Ui_Show(dlg, id, false);
  // 11.
  Apps_Show_JoyStick_Fields(dlg, gArdo_Xds1JoyStickAPPSTurnedONEnabled, gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn);
  // 12: the idle-switch group.
  const std::initializer_list<int> idleGroup = {IDC_AC_IdleSwOn, IDC_AC_IdleSwOutputOnly, IDC_AC_IdleGnd,
                                                IDC_AC_IdleFloat, IDC_AC_LogIdleSw, IDC_AC_IdleTransition};
  if (IdleGroupAvailable()) {
    Enable(dlg, idleGroup, true);
    Ui_SetCheck(dlg, IDC_AC_IdleSwOn, gArdo_EtcAcceleratorPedalIdleSwitchEnabled != 0);
    Ui_SetCheck(dlg, IDC_AC_IdleSwOutputOnly, gArdo_IdleSwitchOnOutputONLY != 0);
    // Has to come before the box is filled, or the box could show a voltage older than the counts.
    RefreshTransition();
    AppsCalcPageShow(dlg, IDC_AC_IdleTransition, gArdo_IdleSwitchTransitionV, "###.000");
    Ui_SetCheck(dlg, IDC_AC_IdleGnd, gArdo_EtcIdleGND != 0);
    Ui_SetCheck(dlg, IDC_AC_IdleFloat, gArdo_EtcIdleGND == 0);
    // With the switch off its own tick box stays enabled, so the user can turn the group on again.
    if (gArdo_EtcAcceleratorPedalIdleSwitchEnabled == 0)
      Enable(dlg, {IDC_AC_IdleSwOutputOnly, IDC_AC_IdleGnd, IDC_AC_IdleFloat, IDC_AC_IdleTransition,
                   IDC_AC_LogIdleSw},
             false);
  } else {
    // Shown off; the module keeps its own switch (a value nobody typed).
    Uncheck(dlg, {IDC_AC_IdleSwOn, IDC_AC_IdleSwOutputOnly});
    Ui_SetText(dlg, IDC_AC_IdleTransition, "N/A");
    Ui_SetCheck(dlg, IDC_AC_IdleGnd, true);
    Ui_SetCheck(dlg, IDC_AC_IdleFloat, false);
    Enable(dlg, idleGroup, false);
  }
  // 13, 14.
  if (pwm) {
    Ui_SetCheck(dlg, IDC_AC_JoystickOn, false);
    Ui_Enable(dlg, IDC_AC_JoystickOn, false);
  }
  if (gAppsPageForCfgScreen != 0) return;
  // 15, 16: mapping goes off without the feature before the graph is drawn,
  // so the graph never shows outputs the module cannot map.
  if (gPfArdo_APPSOutputMappingEnabled == 0) {
    // Only mapping is cleared; the unmapped output traces can still be shown without the feature.
    gXds1APPSOutputMappingTurnedONEnabled = 0;
    Ui_SetCheck(dlg, IDC_AC_MappingOn, false);
    Enable(dlg, {IDC_AC_MappingOn, IDC_AC_AppsMap}, false);
  }
  // Drawn last because the steps above may have changed the joystick, mapping and output flags it
  // reads.
  Apps_Draw_Graph(dlg);
}
