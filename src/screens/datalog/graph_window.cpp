// The graph windows (graph_window.h).
#include "screens/datalog/graph_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_state.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_canvas.h"
#include "screens/datalog/datalog_file.h"
#include "screens/datalog/datalog_graph.h"
#include "screens/datalog/graph_curves.h"
#include "screens/datalog/graph_legend.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "settings/ardo_settings.h"
#include "settings/can_apps_scaling.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"

namespace {

// Runs the modal graph window for the three products. Each screen function passes its own callback
// to Build, and the callback adds the product family and hands the event to Handle. On opening,
// Open has DataLogGraph_Prepare correct the stored counts and find the frequency range, then
// draws; after that, edits only store limits and the guide value, and Update or a new size plots
// again. All state except the remembered focus lies in globals shared by the three windows, and
// gLogMinX, gLogMaxX and the samples must be in place before a window opens.
const UiColor kGraphGrey = Ui_Rgb(219, 219, 219);

// The window keeps the 564 x 379 units it was laid out with, so that it
// opens whole on a 1024 x 768 desktop at every screen size offered there;
// the legend column widens within the graph where the graph is too narrow
// for the legend's rows (DataLogGraph_RightMargin), the plot area giving
// way. Resizing keeps the same rules.
// clang-format off
const UiControl kGraphTable[] = {
    {IDC_DLG_Band, UiKind_Rect, 0, "", 0, 349, 564, 30},
    {IDC_DLG_MaxY, UiKind_Edit, UiS_TabStop | UiS_Border | UiS_AutoHScroll, "", 90, 316, 40, 13},
    {IDC_DLG_GuideUnit, UiKind_CheckBox, UiS_TabStop, "Guide Line [Hz]/[V]", 7, 332, 82, 10},
    {IDC_DLG_GuideValue, UiKind_Edit, UiS_TabStop | UiS_Border | UiS_AutoHScroll, "", 90, 331, 40, 13},
    {IDC_DLG_MaxX, UiKind_Edit, UiS_TabStop | UiS_Border | UiS_AutoHScroll, "", 220, 316, 40, 13},
    {IDC_DLG_MinX, UiKind_Edit, UiS_TabStop | UiS_Border | UiS_AutoHScroll, "", 220, 331, 40, 13},
    {IDC_DLG_Update, UiKind_Button, UiS_TabStop, "Update Graph", 240, 354, 70, 20},
    {IDC_DLG_AddGraph, UiKind_Button, UiS_TabStop, "Add Graph", 315, 354, 70, 20},
    {IDC_DLG_Capture, UiKind_CheckBox, UiS_TabStop, "Capture Apps, Spd", 268, 319, 84, 10},
    {IDC_DLG_SetSpd1, UiKind_CheckBox, UiS_TabStop, "Set Spd1", 355, 319, 48, 10},
    {IDC_DLG_SetSpd2, UiKind_CheckBox, UiS_TabStop, "Set Spd2", 406, 319, 48, 10},
    {IDC_DLG_SetSpd3, UiKind_CheckBox, UiS_TabStop, "Set Spd3", 457, 319, 48, 10},
    {IDC_DLG_SetSpd4, UiKind_CheckBox, UiS_TabStop, "Set Spd4", 508, 319, 48, 10},
    {IDC_DLG_SaveAs, UiKind_Button, UiS_TabStop, "Save As ...", 409, 354, 70, 20},
    {IDC_DLG_Exit, UiKind_Button, UiS_TabStop, "Exit", 484, 354, 70, 20},
    {IDC_DLG_MaxYLabel, UiKind_Label, UiS_Right, "Max Y-Axis freq. [Hz]", 10, 318, 77, 10},
    {IDC_DLG_MaxXLabel, UiKind_Label, UiS_Right, "Max X-Axis Time  [S]", 135, 318, 82, 10},
    {IDC_DLG_MinXLabel, UiKind_Label, UiS_Right, "Min X-Axis Time  [S]", 135, 333, 82, 10},
    {IDC_DLG_Graph, UiKind_Canvas, 0, "", 10, 6, 544, 304},
};
// clang-format on

const UiDialogDef kGraphDialog = {"Data Log Graph", 0, 0, 564, 379,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_MaximizeBox | UiD_Center, nullptr, 0};

constexpr int kSetBoxes[4] = {IDC_DLG_SetSpd1, IDC_DLG_SetSpd2, IDC_DLG_SetSpd3, IDC_DLG_SetSpd4};
// Runs parallel to kSetBoxes: the same index means the same check box, so both lists must keep the
// same order.
int32_t* const kSetFlags[4] = {&gLogSetSpd1, &gLogSetSpd2, &gLogSetSpd3, &gLogSetSpd4};

// The control that had the focus when the window was deactivated, by family; 0 means none is
// remembered.
int gGraphRememberedFocus[3] = {};

bool CanApps() { return gPfArdo_CANBasedApps != 0 && gPfArdo_6SpeedSupportZoneStop != 0; }
// The counts are rescaled in DataLogGraph_Prepare only while both of these kinds are 0, whichever
// of the two families is shown.
bool Live() { return gLogFileKind[kLogTessarin] == 0 && gLogFileKind[kLogArdo] == 0; }

// The counts are periods, so a quarter of the count is four times the frequency: 100 stands for
// 625 Hz and 25 for 2500 Hz. Dividing by 4.0L keeps the fraction for the rounding; an integer
// division would cut it off.
uint16_t Quarter(uint16_t w) { return Low16(Real_RoundEven(w / 4.0L)); }

// The frequency of a period count; 0 for a count of 0, which has none.
Real Hz(uint16_t count) { return count == 0 ? 0 : 62500.0L / count; }

// The first matching flag names the variant, so Gen2ETC wins over mast limit and soft stop. The
// shutdown family returns before the flags are looked at and has no variants.
std::string Heading(int family) {
  const std::string on = gLogKindOpt[static_cast<size_t>(family)] != 0 ? "(ON)" : "(OFF)";
  if (family == kLogShutDown) return "ShutDown " + on;
  if (family == kLogTessarin) {
    if (gPfArdo_Gen2ETC != 0) return "Tessarin Gen2ETC " + on;
    if (gPfTess_MastLimitController != 0) return "Tessarin - Mast Limit " + on;
    if (gPfTess_SoftStopController != 0) return "Tessarin - SoftStop " + on;
    return "Tessarin " + on;
  }
  if (gPfArdo_Gen2ETC != 0) return "Ardo 1 Gen2ETC " + on;
  if (gPfTess_SoftStopController != 0) return "Ardo 1 - SoftStop " + on;
  return "Ardo 1 " + on;
}

void Show(UiHandle dlg, int id, Real v, const char* mask) { Ui_SetText(dlg, id, Format_Mask(v, mask)); }

Real GraphRead(UiHandle dlg, int id) { return Number_Read(Ui_GetText(dlg, id)); }

void SetBoxesEnabled(UiHandle dlg, bool on) {
  for (int id : kSetBoxes) Ui_Enable(dlg, id, on);
}

// Sets the globals in the order in which they depend on each other: the heading and the time range
// first, then the frequency range found by DataLogGraph_Prepare, then the step and span derived
// from these, and the drawing last.
void Open(int family, UiHandle dlg) {
  gAdcFullCount = gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024;
  gLogGraphHeading = Heading(family);
  if (family == kLogArdo && CanApps()) Ui_SetText(dlg, IDC_DLG_GuideUnit, "Guide Line [Hz]/[Dig]");
  Ui_SetCaption(dlg, Ui_Caption(dlg) + " - " + gLogFromFileName);
  Show(dlg, IDC_DLG_MaxX, gLogMaxX, "###.00");
  Show(dlg, IDC_DLG_MinX, gLogMinX, "###.00");
  Real& duration = LogDuration[static_cast<size_t>(family)];
  // This is a reference into the store, so the cut is lasting. TakeAxis uses the duration as its
  // upper limit, and therefore Max X cannot be raised above the value the window opened with.
  if (duration > gLogMaxX) duration = gLogMaxX;
  // The samples to draw: never more than the store holds.
  const int32_t n = std::min<int32_t>(Low16(Real_Fix(100 * gLogMaxX)), LogSampleCount);
  // Has to come before gLogAutoMaxY is read below, because this call computes it from the samples.
  DataLogGraph_Prepare(family, n);
  gLogMaxY = gLogAutoMaxY;
  Show(dlg, IDC_DLG_MaxY, gLogMaxY, "###.00");
  gLogStepY = (gLogAutoMaxY - gLogMinY) / 5;
  gLogSpanX = gLogMaxX - gLogMinX;
  gLogCaptureOn = 0;
  for (int32_t* f : kSetFlags) *f = 0;
  SetBoxesEnabled(dlg, false);
  // Only the speed-control window can capture; Handle checks the family once more before it calls
  // Capture.
  if (family != kLogArdo) Ui_Enable(dlg, IDC_DLG_Capture, false);
  PlotOptions o;
  // Samples are numbered from 1 and there are 100 to the second, so a Min X of 0 starts at sample
  // 1 and one of 2.00 at sample 201.
  o.first = Low16(Real_Fix(100 * gLogMinX)) + 1;
  o.last = n;
  o.hzFullScale = gLogAutoMaxY;
  o.clipHz = false;
  o.guide = false;
  DataLogGraph_Draw(family, dlg, o);
}

// Limits the typed value, stores it and writes it back, so the box shows what was really accepted.
// The graph, gLogSpanX and gLogStepY are left alone here.
void TakeAxis(UiHandle dlg, int family, int id) {
  const Real v = GraphRead(dlg, id);
  if (id == IDC_DLG_MaxX) {
    gLogMaxX = std::clamp<Real>(v, 0, LogDuration[static_cast<size_t>(family)]);
    Show(dlg, id, gLogMaxX, "###.00");
  } else if (id == IDC_DLG_MinX) {
    gLogMinX = v > gLogMaxX ? gLogMaxX - 1 : (v < 0 ? 0 : v);
    Show(dlg, id, gLogMinX, "###.00");
  } else {
    // DataLogGraph_Prepare keeps gLogAutoMaxY at 5 or more, so the range from 5 up to it is never
    // reversed.
    gLogMaxY = v > gLogAutoMaxY ? gLogAutoMaxY : (v < 5 ? 5 : v);
    Show(dlg, id, gLogMaxY, "###.00");
  }
}

// Reads the number in the unit chosen at the moment the box loses the focus. Ticking the unit box
// later does not convert a value already stored.
void TakeGuide(UiHandle dlg, int family) {
  Real v = GraphRead(dlg, IDC_DLG_GuideValue);
  if (gLogGuideInHz != 0) {
    v = std::clamp<Real>(v, 0, gLogAutoMaxY);
    gLogGuideValue = v;
    Show(dlg, IDC_DLG_GuideValue, v, "###.000");
  } else if (family == kLogArdo && CanApps()) {
    v = std::min(v, gCanAppsFullScale);
    const Real d = gCanAppsFullScale - gCanAppsNegFullScale;
    // The scale that maps the CAN range onto the plot height of 5; an empty range gives 0 instead
    // of a division by zero. From -500 to 1,000 the factor is 5 / 1500.
    gCanAppsVoltsPerCount = d > 0 ? 5 / d : 0;
    // Values below zero are accepted only where the range itself is signed: with a lower end of
    // -500, a typed -800 becomes -500, and with a lower end of 0 it becomes 0.
    v = std::max<Real>(v, gCanAppsNegFullScale < 0 ? gCanAppsNegFullScale : 0);
    gLogGuideValue = v;
    Show(dlg, IDC_DLG_GuideValue, v, "####0");
  } else {
    v = std::clamp<Real>(v, 0, 5);
    gLogGuideValue = v;
    Show(dlg, IDC_DLG_GuideValue, v, "###.000");
  }
}

// APPS1 in graph volts.
Real GraphVolts(uint16_t w) {
  CurveSpec c;
  // Uses the conversion of the curves, so that the captured average comes out in plot height and
  // can be drawn as it is.
  c.map = CanApps() ? CurveMap::CanApps : CurveMap::Volts;
  return DataLogGraph_Height(c, w, 1, true);
}

// Averages channels 1 and 5 over the time range shown and draws both results as level lines across
// the plot. Clearing the box only disables the four Set Spd boxes; the last averages stay in the
// globals.
void Capture(UiHandle dlg) {
  gLogCaptureOn = Ui_GetCheck(dlg, IDC_DLG_Capture) ? 1 : 0;
  if (gLogCaptureOn == 0) {
    SetBoxesEnabled(dlg, false);
    return;
  }
  const int32_t s1 = Low16(Real_Fix(100 * gLogMinX)) + 1;
  const int32_t s2 = std::min<int32_t>(Low16(Real_Fix(100 * gLogMaxX)), LogSampleCount);
  gAdcFullCount = gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024;
  // Averages over the samples shown; samples without a speed count have no
  // frequency and are left out.
  Real apps = 0, hz = 0;
  int32_t count = 0;
  for (int32_t s = s1; s <= s2; ++s) {
    // Skips the whole sample, pedal value included, so that both averages are taken over the same
    // samples and share one count.
    if (LogSamples(s, 5) == 0) continue;
    apps += GraphVolts(LogSamples(s, 1));
    // Averages the frequencies, not the counts. Counts of 100 and 300 give 625 and 208.3 Hz, a
    // mean of 416.7 Hz, whereas their mean count of 200 would give 312.5 Hz.
    hz += Hz(LogSamples(s, 5));
    ++count;
  }
  // Guards the divisions below. The box is cleared again, so that the window does not show a
  // capture that did not take place.
  if (count == 0) {
    Msg_Box("No samples are shown between Min X-Axis and Max X-Axis: nothing was captured.", " ",
            MsgBox_IconExclamation);
    gLogCaptureOn = 0;
    Ui_SetCheck(dlg, IDC_DLG_Capture, false);
    SetBoxesEnabled(dlg, false);
    return;
  }
  SetBoxesEnabled(dlg, true);
  gLogCaptureCount = count;
  gLogCapturedAppsV = apps / count;
  gLogCapturedSpeedHz = hz / count;
  const double y1 = static_cast<double>(gLogCapturedAppsV);
  // Scales the speed to the plot height of 5, with gLogAutoMaxY at the top: 50 Hz out of 200 is
  // drawn at 1.25.
  const double y2 = gLogAutoMaxY > 0 ? static_cast<double>(5 * gLogCapturedSpeedHz / gLogAutoMaxY) : 0;
  Ui_CanvasMoveTo(dlg, IDC_DLG_Graph, static_cast<double>(gLogMinX), y1);
  Ui_CanvasLineTo(dlg, IDC_DLG_Graph, static_cast<double>(gLogMaxX), y1, Ui_Rgb(153, 50, 204));
  Ui_CanvasMoveTo(dlg, IDC_DLG_Graph, static_cast<double>(gLogMinX), y2);
  Ui_CanvasLineTo(dlg, IDC_DLG_Graph, static_cast<double>(gLogMaxX), y2, Ui_Rgb(0, 100, 0));
  Ui_CanvasRefresh(dlg, IDC_DLG_Graph);
}

// A new size: the graph fills the window above the controls, which keep
// their places from the right and bottom edges.
void Relayout(UiHandle dlg, int family, const UiEvent& ev) {
  // The event brings pixels, but the control table and the offsets below are in dialog units.
  const int w = Ui_PxToDuX(dlg, static_cast<int>(ev.wParam)), h = Ui_PxToDuY(dlg, static_cast<int>(ev.lParam));
  if (w <= 0 || h <= 0) return;  // minimised
  Ui_Move(dlg, IDC_DLG_Graph, 10, 6, std::max(w - 20, 1), std::max(h - 75, 1));
  struct Place {
    int id, dx, dy;  // x = W - dx (or dx when negative), y = H - dy
  };
  // Offsets from the right and bottom edges, taken from the 564 x 379 layout: Update stands at
  // 240, 354 there, which gives 324 and 25. If a control moves in kGraphTable, its offsets here
  // have to follow, or it jumps at the first resize.
  const Place kPlaces[] = {
      {IDC_DLG_Update, 324, 25},  {IDC_DLG_AddGraph, 249, 25}, {IDC_DLG_SaveAs, 155, 25}, {IDC_DLG_Exit, 80, 25},
      {IDC_DLG_Capture, 296, 60}, {IDC_DLG_SetSpd1, 209, 60},  {IDC_DLG_SetSpd2, 158, 60}, {IDC_DLG_SetSpd3, 107, 60},
      {IDC_DLG_SetSpd4, 51, 60},
  };
  for (const Place& p : kPlaces) {
    // Width and height still come from kGraphTable. The result is used without a test for a
    // missing entry, so an id may be listed in kPlaces or kLeft only if the table has it.
    const UiControl* c = std::find_if(std::begin(kGraphTable), std::end(kGraphTable), [&](const UiControl& t) { return t.id == p.id; });
    Ui_Move(dlg, p.id, w - p.dx, h - p.dy, c->w, c->h);
  }
  const Place kLeft[] = {{IDC_DLG_MaxYLabel, 10, 61}, {IDC_DLG_MaxY, 90, 63},     {IDC_DLG_GuideUnit, 7, 47},
                         {IDC_DLG_GuideValue, 90, 48}, {IDC_DLG_MaxXLabel, 135, 61}, {IDC_DLG_MaxX, 220, 63},
                         {IDC_DLG_MinXLabel, 135, 46}, {IDC_DLG_MinX, 220, 48}};
  // In this list dx is the distance from the left edge, so these controls keep their x and follow
  // only the bottom edge.
  for (const Place& p : kLeft) {
    const UiControl* c = std::find_if(std::begin(kGraphTable), std::end(kGraphTable), [&](const UiControl& t) { return t.id == p.id; });
    Ui_Move(dlg, p.id, p.dx, h - p.dy, c->w, c->h);
  }
  Ui_Move(dlg, IDC_DLG_Band, 0, h - 30, w, 30);
  DataLogGraph_Plot(family, dlg);
}

// The common handler of the three windows. The family selects the store entries and the remembered
// focus, and it decides whether a capture is allowed.
intptr_t Handle(int family, UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      Open(family, dlg);
      break;
    case UiMsg_Size:
      Relayout(dlg, family, ev);
      break;
    case UiMsg_Activate:
      // Code 0 means the window is losing activation. The focus is noted then, put back on the
      // next activation and forgotten, so that it is restored only once.
      if (ev.code == 0) {
        gGraphRememberedFocus[family] = Ui_FocusId(dlg);
      } else if (gGraphRememberedFocus[family] != 0) {
        Ui_SetFocus(dlg, gGraphRememberedFocus[family]);
        gGraphRememberedFocus[family] = 0;
      }
      break;
    case UiMsg_Command: {
      const bool click = ev.code == 0 || ev.code == 1;
      switch (ev.id) {
        case IDC_DLG_MaxX:
        case IDC_DLG_MinX:
        case IDC_DLG_MaxY:
          // Taken only when the box loses the focus; limiting at each keystroke would change a
          // number while it is still being typed.
          if (ev.code == UiCode_KillFocus) TakeAxis(dlg, family, ev.id);
          break;
        case IDC_DLG_GuideUnit: gLogGuideInHz = Ui_GetCheck(dlg, IDC_DLG_GuideUnit) ? 1 : 0; break;
        case IDC_DLG_GuideValue:
          if (ev.code == UiCode_KillFocus) TakeGuide(dlg, family);
          break;
        case IDC_DLG_Capture:
          if (family == kLogArdo) Capture(dlg);
          break;
        case IDC_DLG_Update:
          if (click) DataLogGraph_Plot(family, dlg);
          break;
        case IDC_DLG_SaveAs:
          if (click) DataLogFile_Save(dlg, family);
          break;
        case IDC_DLG_AddGraph: DataLog_OpenSelection(family, dlg); break;
        case IDC_DLG_Exit:
          if (click) Ui_EndDialog(dlg, 0);
          break;
        default:
          // The four Set Spd boxes are found by position in kSetBoxes, and the flag at the same
          // index takes the state of the box.
          for (int i = 0; i < 4; ++i)
            if (ev.id == kSetBoxes[i]) *kSetFlags[i] = Ui_GetCheck(dlg, ev.id) ? 1 : 0;
          break;
      }
      // Stands outside the inner switch and closes the window with the same result as Exit.
      if (ev.id == 2) Ui_EndDialog(dlg, 0);
      break;
    }
  }
  return 0;
}

// Does not return until the window is closed. A negative result is passed on to the caller and
// anything else becomes 0.
int32_t Build(UiHandler handler, UiHandle parent) {
  UiHandle dlg = Ui_DialogCreate(parent, kGraphDialog, handler);
  Ui_SetDialogColors(dlg, kGraphGrey, UiColor_Default);
  Ui_AddControls(dlg, kGraphTable);
  const UiFont f1{"Arial", gFont1Points, gFont1Bold != 0};
  const UiFont f2{"Arial", gFont2Points, gFont2Bold != 0};
  for (const UiControl& c : kGraphTable) {
    if (c.kind == UiKind_Button) Ui_SetFont(dlg, c.id, f2);
    else if (c.kind == UiKind_Edit || c.kind == UiKind_Label || c.kind == UiKind_CheckBox) Ui_SetFont(dlg, c.id, f1);
  }
  const int r = Ui_DialogModal(dlg);
  return r < 0 ? r : 0;
}

}  // namespace

// Finds the highest frequency among the first n samples and makes it the full scale. For the Ardo
// and Tessarin families it also rewrites counts in the store, so Capture and later plots read the
// corrected values.
void DataLogGraph_Prepare(int family, int32_t n) {
  n = std::clamp<int32_t>(n, 0, LogSampleCount);
  Real top = 0;
  auto enter = [&top](uint16_t count) {
    // A count of 0 has no frequency and must not affect the scale.
    if (count != 0) top = std::max(top, Hz(count));
  };
  if (family == kLogArdo) {
    const bool dual = gPfArdo_DualSpeedSensorInputs != 0, efl = gPfArdo_ElectricForkLift != 0;
    const bool wide = gPfTess_WideBandSpeedSensorAMP != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 ||
                      gXds1WideBandSpeedSensorONEnabled != 0;
    // The last twentieth of the samples follows other rules. With n = 1000, low counts up to
    // sample 949 are raised to 10. From 950 on, a 0 becomes 65535, which is just under 1 Hz, and a
    // count from 1 to 9 takes the value of the sample before it.
    const Real tail = 0.95f * static_cast<Real>(n);
    uint16_t prev = LogSamples(1, 5);
    for (int32_t i = 1; i <= n; ++i) {
      uint16_t& c5 = LogSamples(i, 5);
      uint16_t& c8 = LogSamples(i, 8);
      if (i < tail) {
        // A count of 1 would stand for 62500 Hz and flatten the rest of the curve; the floor of 10
        // limits it to 6250 Hz before any quartering.
        if (c5 < 10) c5 = 10;
      } else if (c5 == 0) {
        c5 = 65535;
      } else if (c5 < 10) {
        c5 = prev;
      }
      if (dual && c8 < 10) c8 = 10;
      // Kept before the quartering below. A later sample that takes over this value is quartered
      // in its own turn; a value kept afterwards would be quartered twice.
      prev = c5;
      if (Live()) {
        if (efl) {
          c5 = Quarter(c5);
          c8 = Quarter(c8);
        }
        // Without the joystick flag, any of the three wide-band flags quarters channel 5 alone.
        // With it, only gXds1WideBandSpeedSensorONEnabled counts, and channel 8 is quartered too
        // if there are two sensors.
        if (gPfArdo_JoyStickApps == 0) {
          if (wide) c5 = Quarter(c5);
        } else if (gXds1WideBandSpeedSensorONEnabled != 0) {
          c5 = Quarter(c5);
          if (dual) c8 = Quarter(c8);
        }
      }
      enter(c5);
      // Channel 8 affects the scale only where one of these flags is set; otherwise its values
      // could stretch the axis.
      if (dual || efl || gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0) enter(c8);
    }
  } else if (family == kLogTessarin) {
    const bool wide = gPfTess_WideBandSpeedSensorAMP != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 ||
                      gXds1WideBandSpeedSensorONEnabled != 0;
    for (int32_t i = 1; i <= n; ++i) {
      uint16_t& c5 = LogSamples(i, 5);
      if (wide && Live()) c5 = Quarter(c5);
      enter(c5);
    }
  } else {
    // The shutdown family takes its frequency from channel 8, and its counts are left unchanged.
    for (int32_t i = 1; i <= n; ++i) enter(LogSamples(i, 8));
  }
  // The minimum of 5 keeps the full scale above zero when there are no samples or no speed, as it
  // is used as a divisor and as a limit elsewhere.
  gLogAutoMaxY = std::max<Real>(top, 5);
  // Curves kept from before would still show the old counts and scale, so they are dropped once
  // both are final.
  DataLogGraph_ForgetCurves();
}

// The handler signature has no room for the family, so each window needs a callback that supplies
// it.
intptr_t DataLogGraph_ArdoCB(UiHandle dlg, const UiEvent& ev) { return Handle(kLogArdo, dlg, ev); }
intptr_t DataLogGraph_TessarinCB(UiHandle dlg, const UiEvent& ev) { return Handle(kLogTessarin, dlg, ev); }
intptr_t DataLogGraph_ShutdownCB(UiHandle dlg, const UiEvent& ev) { return Handle(kLogShutDown, dlg, ev); }

int32_t DataLogGraph_Ardo_Screen(UiHandle parent) { return Build(DataLogGraph_ArdoCB, parent); }
int32_t DataLogGraph_Tessarin_Screen(UiHandle parent) { return Build(DataLogGraph_TessarinCB, parent); }
int32_t DataLogGraph_Shutdown_Screen(UiHandle parent) { return Build(DataLogGraph_ShutdownCB, parent); }
