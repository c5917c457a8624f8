// The three-sensor APPS calculator "APPS_Calculator" (apps_calc.h), 476 x
// 378: the idle and WOT voltages of APPS1 to APPS3, their lines on a graph,
// their capture from the module, the APPS2 voltages that go with two chosen
// APPS1 voltages, and the output map.
//
// The graph is drawn whole on a cleared canvas after every change; it is
// drawn in volts on a fixed 0 to 5 axis (gAppsGraphVoltScale 1).
#include <cmath>
#include <string>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_canvas.h"
#include "screens/speed_tuning/apps_calc.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/module_in_hand.h"
#include "settings/module_state.h"
#include "settings/scaling_state.h"
#include "settings/shared_inputs.h"

namespace {

// Runs a modal window in which six calibration voltages, shared with the rest of the program
// through global settings, can be typed or captured from the module. kSensors ties each edit box
// to its setting, so typing, capture and the first fill of the boxes go through one table. A
// change to a voltage is stored first, then shown, then drawn, because Draw reads the settings and
// not the boxes. Init must identify the module before it looks at the product bits, and must add
// the canvas before the first Draw. Calculate works apart from the graph, on two stored entries.
constexpr int IDC_A3_Wot1 = 0x5E9, IDC_A3_Wot2 = 0x5EA, IDC_A3_Wot3 = 0x594;
constexpr int IDC_A3_Idle1 = 0x5EB, IDC_A3_Idle2 = 0x5EC, IDC_A3_Idle3 = 0x593;
constexpr int IDC_A3_CaptureWot = 0x5F2, IDC_A3_CaptureIdle = 0x5F3;
constexpr int IDC_A3_Entry1 = 0x5EE, IDC_A3_Entry2 = 0x5DD, IDC_A3_Result1 = 0x5ED, IDC_A3_Result2 = 0x5DE;
constexpr int IDC_A3_Calculate = 0x5EF, IDC_A3_Mapping = 0x5F4, IDC_A3_Exit = 0x5DF;
constexpr int IDC_A3_Title = 0x5E4, IDC_A3_DataFrame = 0x5E0, IDC_A3_CalcFrame = 0x5E1;
constexpr int IDC_A3_SelLabel = 0x5F1, IDC_A3_CalcLabel = 0x5F0;

// The two styles differ in that kEdit boxes take typing and can be tabbed to, while kShown boxes
// are read-only, since Calculate fills them.
constexpr uint32_t kEdit = UiS_TabStop | UiS_Right | UiS_Border | UiS_AutoHScroll;
constexpr uint32_t kShown = UiS_ReadOnly | UiS_Right | UiS_Border | UiS_AutoHScroll;

// clang-format off
const UiControl kAppsCalc3Controls[] = {
    {IDC_A3_Title,      UiKind_Label,    UiS_Center, "APPS Calculator", 195, 10, 105, 15},
    {IDC_A3_DataFrame,  UiKind_GroupBox, UiS_Center, "APPS Data", 6, 245, 194, 115},
    {0x5E5,             UiKind_Label,    0, "WOT APPS1  [V]", 13, 265, 56, 10},
    {IDC_A3_Wot1,       UiKind_Edit,     kEdit, "", 70, 263, 50, 13},
    {0x5E8,             UiKind_Label,    0, "WOT APPS2  [V]", 13, 278, 56, 10},
    {IDC_A3_Wot2,       UiKind_Edit,     kEdit, "", 70, 276, 50, 13},
    {0x599,             UiKind_Label,    0, "WOT APPS3  [V]", 13, 290, 56, 10},
    {IDC_A3_Wot3,       UiKind_Edit,     kEdit, "", 70, 289, 50, 13},
    {IDC_A3_CaptureWot, UiKind_Button,   UiS_TabStop, "Capture WOT", 130, 277, 60, 15},
    {0x5E6,             UiKind_Label,    0, "Idle APPS1  [V]", 13, 315, 53, 10},
    {IDC_A3_Idle1,      UiKind_Edit,     kEdit, "", 70, 314, 50, 13},
    {0x5E7,             UiKind_Label,    0, "Idle APPS2  [V]", 13, 328, 53, 10},
    {IDC_A3_Idle2,      UiKind_Edit,     kEdit, "", 70, 327, 50, 13},
    {0x59A,             UiKind_Label,    0, "Idle APPS3  [V]", 13, 341, 53, 10},
    {IDC_A3_Idle3,      UiKind_Edit,     kEdit, "", 70, 340, 50, 13},
    {IDC_A3_CaptureIdle, UiKind_Button,  UiS_TabStop, "Capture IDLE", 130, 327, 60, 15},
    {IDC_A3_CalcFrame,  UiKind_GroupBox, UiS_Center, "Calculate APPS2 from Selected APPS1", 220, 245, 250, 85},
    {IDC_A3_SelLabel,   UiKind_Label,    UiS_Center, "Selected Values APPS1", 231, 272, 72, 15},
    {IDC_A3_Entry1,     UiKind_Edit,     kEdit, "", 241, 291, 50, 13},
    {IDC_A3_Entry2,     UiKind_Edit,     kEdit, "", 241, 304, 50, 13},
    {IDC_A3_Calculate,  UiKind_Button,   UiS_TabStop, "Calculate ----->", 311, 295, 70, 20},
    {IDC_A3_CalcLabel,  UiKind_Label,    UiS_Center, "Calculated Values APPS2", 387, 271, 72, 15},
    {IDC_A3_Result1,    UiKind_Edit,     kShown, "", 401, 291, 50, 13},
    {IDC_A3_Result2,    UiKind_Edit,     kShown, "", 401, 304, 50, 13},
    {IDC_A3_Mapping,    UiKind_CheckBox, UiS_VCenter, "Enable APPS Mapping", 10, 365, 100, 10},
    {IDC_A3_Exit,       UiKind_Button,   UiS_TabStop, "Exit", 405, 340, 65, 20},
};
// clang-format on

constexpr UiColor kBlack = Ui_Rgb(0, 0, 0), kRed = Ui_Rgb(255, 0, 0), kBlue = Ui_Rgb(0, 0, 255);
constexpr UiColor kOrange = Ui_Rgb(255, 165, 0), kGreen = Ui_Rgb(0, 255, 0), kWhite = Ui_Rgb(255, 255, 255);

// Joins a box to the setting it edits. The pointer refers to a global, so storing through it
// changes the setting at once, with no later save step in this window.
struct SensorBox {
  int id;
  Real* field;
};
// The order matters: the three WOT rows come first and the three idle rows after them, each in the
// order APPS1 to APPS3. Capture picks its rows by index, 0 to 2 or 3 to 5, so a row moved here
// would refresh the wrong box.
const SensorBox kSensors[] = {{IDC_A3_Wot1, &gWOTApps1V},        {IDC_A3_Wot2, &gWOTApps2V},
                              {IDC_A3_Wot3, &gArdo_WOTApps3V},   {IDC_A3_Idle1, &gIdleApps1V},
                              {IDC_A3_Idle2, &gIdleApps2V},      {IDC_A3_Idle3, &gArdo_IdleApps3V}};

void AppsCalc3Show(UiHandle dlg, int id, Real v) { Ui_SetText(dlg, id, Format_Mask(v, "#0.000")); }

// Limits a typed voltage to 0.2 to 5.0: 7 becomes 5.0, 0 becomes 0.2, and 2.5 stays. Captured
// voltages do not pass through here and are stored as measured.
Real Clip(Real v) {
  if (v > 5.0L) return 5.0L;
  return v <= 0.2L ? 0.2L : v;
}

// One of the two feature flags or product bit 0x08 is enough. These globals describe the module
// last identified, so callers identify first and ask afterwards.
bool CaptureAvailable() { return gPfTess_APPSCapture != 0 || gPfArdo_APPSCapture != 0 || (gProducts & 0x08) != 0; }

void Text(UiHandle dlg, double x, double y, const char* s, int points, bool bold, UiColor c) {
  Ui_CanvasText(dlg, IDC_APPS_Graph, x, y, s, UiFont{"MS Sans Serif", points, bold}, c, false);
}

// Rebuilds the picture from the settings. The canvas must be made current before the shared
// Apps_Draw routines run, since they take no canvas and draw on the current one. The sensor lines
// come last so that they lie over the grid and the mapped outputs.
void Draw(UiHandle dlg) {
  const int g = IDC_APPS_Graph;
  Apps_SetCurrentGraph(dlg);
  // The shared routines divide a voltage by this scale, and the two-sensor calculator may have
  // left it at 3. With 3, a 4.5 V value would be drawn at 1.5 on this axis.
  gAppsGraphVoltScale = 1;  // volts on the fixed 0 to 5 axis
  // The corners are given as left, top, right, bottom, so y runs upwards from -1 to 6. The room
  // beyond 0 to 100 and 0 to 5 holds the labels.
  Ui_CanvasSetScale(dlg, g, -20, 6, 120, -1);
  Ui_CanvasClear(dlg, g, kWhite);
  Text(dlg, -11, 5.6, "APPS Voltage [V]", 8, true, kBlack);
  Text(dlg, 103, 0.15, "% Throttle", 8, true, kBlack);
  Text(dlg, 105, 2.75, "APPS1", 7, true, kRed);
  Text(dlg, 105, 2.35, "APPS2", 7, true, kBlue);
  Text(dlg, 105, 1.95, "APPS3", 7, true, kOrange);
  for (int n = 5; n >= 0; --n) Text(dlg, -5, n + 0.15, std::to_string(n).c_str(), 6, false, kBlack);
  Text(dlg, -0.7, -0.2, "0", 6, false, kBlack);
  Text(dlg, 8.5, -0.2, "10", 6, false, kBlack);
  // Labels from 20 on are moved 2 units left to centre them on their grid line; 0 and 10 are
  // placed above with offsets of their own, as they are narrower than "100".
  for (int n = 20; n <= 100; n += 10) Text(dlg, n - 2, -0.2, std::to_string(n).c_str(), 6, false, kBlack);
  Apps_Draw_Grid();
  // With mapping off neither the output traces nor their legends are drawn, so clearing this flag
  // and calling Draw is enough to remove them.
  if (gXds1APPSOutputMappingTurnedONEnabled != 0) {
    Apps_Draw_Line(gOutputIdleApps1V, gOutputWOTApps1V, kOrange);
    Apps_Draw_Curves(0, gArdo_EtcAcceleratorPedalIdleSwitchEnabled, kGreen);
    Text(dlg, 105, 1.75, "APPS1 Out", 7, true, kOrange);
    Text(dlg, 105, 1.35, "APPS2 Out", 7, true, kGreen);
  }
  Ui_CanvasSetPenWidth(dlg, g, 2);
  Apps_Draw_Line(gIdleApps1V, gWOTApps1V, kRed);
  Apps_Draw_Line(gIdleApps2V, gWOTApps2V, kBlue);
  Apps_Draw_Line(gArdo_IdleApps3V, gArdo_WOTApps3V, kOrange);
  Ui_CanvasRefresh(dlg, g);
}

// Sets the controls to a usable state first and then takes away what the module does not support.
// The product test further down depends on the identification made here.
void Init(UiHandle dlg) {
  for (int id : {IDC_A3_Calculate, IDC_A3_Result1, IDC_A3_Result2, IDC_A3_Entry1, IDC_A3_Entry2, IDC_A3_Wot1,
                 IDC_A3_Idle1, IDC_A3_Wot2, IDC_A3_Idle2, IDC_A3_Mapping})
    Ui_Enable(dlg, id, true);
  // Both capture buttons start disabled and are enabled after a successful identification with the
  // capture feature, so a missing module leaves the window usable for typing.
  Ui_Enable(dlg, IDC_A3_CaptureIdle, false);
  Ui_Enable(dlg, IDC_A3_CaptureWot, false);
  if (Ecm_IdentifyAgain(0) == IdentResult::Identified && CaptureAvailable()) {
    Ui_Enable(dlg, IDC_A3_CaptureIdle, true);
    Ui_Enable(dlg, IDC_A3_CaptureWot, true);
  }
  // None of the product bits 0x02, 0x04 and 0x08 is set. Bit 0x08 is also one of the capture
  // conditions, so a product that captures by that bit never lands in this branch.
  if ((gProducts & 0x0E) == 0) {
    for (int id : {IDC_A3_Wot1, IDC_A3_Idle1, IDC_A3_Wot2, IDC_A3_Idle2, IDC_A3_Entry1, IDC_A3_Entry2,
                   IDC_A3_Result1, IDC_A3_Result2})
      Ui_SetText(dlg, id, "N/A");
    // The setting itself is cleared, not just the check box, so the Draw at the end of Init leaves
    // out the output traces.
    gXds1APPSOutputMappingTurnedONEnabled = 0;
    Ui_SetCheck(dlg, IDC_A3_Mapping, false);
    for (int id : {IDC_A3_Mapping, IDC_A3_Calculate, IDC_A3_Result1, IDC_A3_Result2, IDC_A3_Entry1, IDC_A3_Entry2,
                   IDC_A3_Wot1, IDC_A3_Idle1, IDC_A3_Wot2, IDC_A3_Idle2})
      Ui_Enable(dlg, id, false);
  } else {
    for (const SensorBox& s : kSensors) AppsCalc3Show(dlg, s.id, *s.field);
    AppsCalc3Show(dlg, IDC_A3_Entry1, gAppsCalcEntry1);
    AppsCalc3Show(dlg, IDC_A3_Entry2, gAppsCalcEntry2);
    Ui_SetCheck(dlg, IDC_A3_Mapping, gXds1APPSOutputMappingTurnedONEnabled != 0);
  }
  // The graph is not in the control table; it is created here and has to exist before Draw
  // addresses it.
  Ui_AddControl(dlg, UiControl{IDC_APPS_Graph, UiKind_Canvas, 0, "", 55, 35, 365, 200});
  Draw(dlg);
}

// The APPS2 voltage that goes with APPS1 voltage v; false on a flat APPS1
// calibration, which has none.
bool Apps2Of(Real v, Real& out) {
  // Linear interpolation by the share of APPS1 travel. With APPS1 from 0.5 to 4.5 V and APPS2 from
  // 1.0 to 3.0 V, an entry of 2.5 V is half the span and gives 2.0 V. An entry outside the APPS1
  // range is extrapolated.
  const Real span = gWOTApps1V - gIdleApps1V;
  if (span == 0) return false;
  out = gIdleApps2V + (v - gIdleApps1V) / span * (gWOTApps2V - gIdleApps2V);
  // Out has been written by now even when the answer is false, so a caller must look at the return
  // value before using it.
  return std::isfinite(out);
}

// Works from the stored entries, not from the box texts. A row without an answer shows "N/A" while
// its stored result keeps the earlier value, which is why the value is first computed into a
// local.
void Calculate(UiHandle dlg) {
  const struct {
    Real& entry;
    Real& result;
    int id;
  } rows[] = {{gAppsCalcEntry1, gAppsCalcResult1, IDC_A3_Result1}, {gAppsCalcEntry2, gAppsCalcResult2, IDC_A3_Result2}};
  for (const auto& r : rows) {
    Real v = 0;
    if (Apps2Of(r.entry, v)) {
      r.result = v;
      AppsCalc3Show(dlg, r.id, v);
    } else {
      Ui_SetText(dlg, r.id, "N/A");
    }
  }
}

// Reads the sensors once for the idle or the WOT position. The settings are written after the last
// check has passed, so an early return leaves the calibration as it was.
void Capture(UiHandle dlg, bool idle) {
  if (Ecm_IdentifyAgain(0) != IdentResult::Identified) return;
  if (!CaptureAvailable()) {
    Msg_Box(idle ? "APPS Capture is not available in this Module "
                 : "APPS Capture is not available in this Tessarin Module ",
            " ", MsgBox_IconError);
    return;
  }
  const bool gen2 = gGen2Product != 0;
  // A Gen 2 module uses the same live sample for both positions; the older ones have a command for
  // each. The generation flag is read after the identification that may change it.
  const CorvanCommand cmd = gen2 ? Cmd_LiveSample : idle ? Cmd_LegacyCaptureF : Cmd_LegacyCaptureK;
  if (!Corvan_Request(gEcmTargetId, cmd, 1)) return;  // the link has told it
  // Byte 4 holds a length that counts the bytes after it. Reading up to byte 18 needs at least 14,
  // and reading up to byte 8 needs at least 4.
  if (gRxBuf[4] < (gen2 ? 18 : 8) - 4) {
    Msg_Box("APPS Capture Failed - Incomplete Data from Module ", " ", MsgBox_IconError);
    return;
  }
  // Both scale values must be set before volts is called. With a full scale of 5 V and 1024
  // counts, a reading of 512 becomes 2.5 V; with 4096 counts the same voltage reads 2048.
  gInputFullScale = Input_Full_Scale();
  gAdcFullCount = static_cast<uint16_t>(gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024);
  auto volts = [](int off) {
    return static_cast<Real>(gRxBuf[off] << 8 | gRxBuf[off + 1]) * gInputFullScale / static_cast<Real>(gAdcFullCount);
  };
  (idle ? gIdleApps1V : gWOTApps1V) = volts(5);
  (idle ? gIdleApps2V : gWOTApps2V) = volts(7);
  // Just the Gen 2 reply is read as far as APPS3. After an older command the APPS3 setting is
  // unchanged, and the loop below shows its present value again.
  if (gen2) (idle ? gArdo_IdleApps3V : gArdo_WOTApps3V) = volts(17);
  // The three boxes of the kind captured: the last three rows, or the first.
  for (int i = 0; i < 3; ++i) AppsCalc3Show(dlg, kSensors[(idle ? 3 : 0) + i].id, *kSensors[(idle ? 3 : 0) + i].field);
  Draw(dlg);
}

}  // namespace

// Handles each command in turn by control id. The event is first tested for a click and for a
// finished entry, and every branch but the closing one for id 2 requires one of the two.
intptr_t AppsCalc3_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    Init(dlg);
    return 0;
  }
  if (ev.msg != UiMsg_Command) return 0;
  const bool clicked = TuningFrame_Clicked(ev);
  const bool typed = Page_LeftTyped(dlg, ev);
  for (const SensorBox& s : kSensors)
    if (s.id == ev.id && typed) {
      *s.field = Clip(Number_Read(Ui_GetText(dlg, s.id)));
      // Written back because Clip may have changed the number: after typing 9 the box shows 5.000,
      // the same value the graph uses.
      AppsCalc3Show(dlg, s.id, *s.field);
      Draw(dlg);
    }
  // The entries do not appear on the graph, so nothing is redrawn. The results beside them stay as
  // they are until Calculate is clicked.
  if (typed && (ev.id == IDC_A3_Entry1 || ev.id == IDC_A3_Entry2)) {
    Real& e = ev.id == IDC_A3_Entry1 ? gAppsCalcEntry1 : gAppsCalcEntry2;
    e = Clip(Number_Read(Ui_GetText(dlg, ev.id)));
    AppsCalc3Show(dlg, ev.id, e);
  }
  if (ev.id == IDC_A3_Calculate && clicked) Calculate(dlg);
  if (ev.id == IDC_A3_CaptureIdle && clicked) Capture(dlg, true);
  if (ev.id == IDC_A3_CaptureWot && clicked) Capture(dlg, false);
  // A click opens the map dialog instead of switching the flag directly. The box is then set from
  // the flag, since the click may have changed its look while the dialog left mapping as it was.
  if (ev.id == IDC_A3_Mapping && clicked) {
    AppsOutputMap_Dlg(dlg);
    Ui_SetCheck(dlg, IDC_A3_Mapping, gXds1APPSOutputMappingTurnedONEnabled != 0);
    Draw(dlg);
  }
  // Id 2 closes the window whatever its notification, while Exit needs a click. There is nothing
  // to save or undo here, as accepted values are already in the settings.
  if (ev.id == 2 || (ev.id == IDC_A3_Exit && clicked)) Ui_EndDialog(dlg, 0);
  return 0;
}

int AppsCalc3_Screen(UiHandle owner) {
  const UiDialogDef def{"APPS_Calculator", 0, 0, 476, 378, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center,
                        nullptr, 0};
  const UiHandle dlg = Ui_DialogCreate(owner, def, AppsCalc3_ScreenCB);
  Ui_SetDialogColors(dlg, Ui_Rgb(225, 225, 251), UiColor_Default);
  Ui_AddControls(dlg, kAppsCalc3Controls);
  const char* const face = "MS Sans Serif";
  Ui_SetFont(dlg, IDC_A3_Title, UiFont{face, 12, true});
  for (int id : {IDC_A3_DataFrame, IDC_A3_CalcFrame}) Ui_SetFont(dlg, id, UiFont{face, 10, true});
  for (int id : {IDC_A3_SelLabel, IDC_A3_CalcLabel}) Ui_SetFont(dlg, id, UiFont{face, 8, true});
  // The window works with the features of the module it identifies; the
  // settings in hand keep their own module (module_in_hand.h).
  const ModuleInHand inHand = ModuleInHand_Take();
  Ui_DialogModal(dlg);
  // Done after the modal loop has ended, since Init and each capture identify the module again and
  // would otherwise leave its features behind.
  ModuleInHand_PutBack(inHand);
  return 0;
}
