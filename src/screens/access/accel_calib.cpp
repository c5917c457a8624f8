// "Calibrate Accelerometer Orientation" (access_dialogs.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "link/corvan_commands.h"
#include "link/settings_decode.h"
#include "screens/access/access_dialogs.h"
#include "settings/access_settings.h"

// Runs the modal dialog that finds which accelerometer axis carries gravity and stores its number
// and g value in gAccNew. A live sample or typed text fills the working axis values, and Calibrate
// then picks one of them and copies it over. The working values are globals, so they outlast the
// dialog: opening it again replaces just the axis named by the stored orientation and shows the
// others as last left. Edits take effect as they are made, and closing the dialog undoes none of
// them.
Real gAccelCalX = 0, gAccelCalY = 0, gAccelCalZ = 0;
uint8_t gAccelCalDiag1 = 0, gAccelCalDiag2 = 0;
uint16_t gAccelCalDiag3 = 0;
int32_t gAccelCalDataRead = 0;

namespace {

// Turns a signed raw sample into g: 341 counts give 0.9990 g.
constexpr Real kGPerCount = 0.002929687L;
// Below 1 g, so an axis that is somewhat tilted still counts as vertical: 274 counts (0.8027 g)
// pass, 273 (0.7998 g) do not.
constexpr Real kGravityFloor = 0.8L;
constexpr uint32_t kField = UiS_Right | UiS_AutoHScroll | UiS_Border;  // not in the keyboard order
constexpr UiColor kPink = Ui_Rgb(251, 225, 225);
enum : int { IDC_CAL_LabelX = 0xC70, IDC_CAL_LabelY, IDC_CAL_LabelZ, IDC_CAL_LabelVertical, IDC_CAL_Note };

// clang-format off
const UiControl kControls[] = {
  {IDC_CAL_Get,           UiKind_Button, UiS_TabStop, "Get X, Y, Z Data",        112, 24, 86, 16},
  {IDC_CAL_Calibrate,     UiKind_Button, UiS_TabStop, "Calibrate Vertical Axis", 112, 60, 86, 16},
  {IDC_CAL_LabelX,        UiKind_Label,  UiS_Right, "X-Axis",         4, 10, 44, 10},
  {IDC_CAL_X,             UiKind_Edit,   kField,    "",              52,  8, 52, 12},
  {IDC_CAL_LabelY,        UiKind_Label,  UiS_Right, "Y-Axis",         4, 26, 44, 10},
  {IDC_CAL_Y,             UiKind_Edit,   kField,    "",              52, 24, 52, 12},
  {IDC_CAL_LabelZ,        UiKind_Label,  UiS_Right, "Z-Axis",         4, 42, 44, 10},
  {IDC_CAL_Z,             UiKind_Edit,   kField,    "",              52, 40, 52, 12},
  {IDC_CAL_LabelVertical, UiKind_Label,  UiS_Right, "Vertical Axis",  4, 64, 44, 10},
  {IDC_CAL_Vertical,      UiKind_Edit,   kField,    "",              52, 62, 52, 12},
  {IDC_CAL_Diag1,         UiKind_Label,  UiS_Right, "",              10, 84, 40, 10},
  {IDC_CAL_Diag1Hex,      UiKind_Label,  0,         "",              60, 84, 40, 10},
  {IDC_CAL_Diag2,         UiKind_Label,  UiS_Right, "",              10, 96, 40, 10},
  {IDC_CAL_Diag2Hex,      UiKind_Label,  0,         "",              60, 96, 40, 10},
  {IDC_CAL_Diag3,         UiKind_Label,  UiS_Right, "",              10, 108, 40, 10},
  {IDC_CAL_Diag3Hex,      UiKind_Label,  0,         "",              60, 108, 40, 10},
  {IDC_CAL_Note,          UiKind_Label,  0,
   "NOTE:  Use 'Get X, Y, Z Data' to Record Gravity (1g) on X, Y, or Z Axis. Vertical Axis = 1, 2, 3 for Z, Y, X Resp.",
   4, 124, 196, 28},
};
// clang-format on

const UiDialogDef kDialog = {"Calibrate Accelerometer Orientation", 0, 0, 204, 156,
                             UiD_Caption | UiD_SysMenu | UiD_CenterOwner, nullptr, 0};

struct Axis {
  int id;
  Real* value;
};
const Axis kAxes[] = {{IDC_CAL_X, &gAccelCalX}, {IDC_CAL_Y, &gAccelCalY}, {IDC_CAL_Z, &gAccelCalZ}};

// The working value of a vertical axis (1 Z, 2 Y, 3 X; anything else Z).
Real& AxisValue(int32_t axis) { return axis == 3 ? gAccelCalX : axis == 2 ? gAccelCalY : gAccelCalZ; }

void ShowAxis(UiHandle dlg, const Axis& a) { Ui_SetText(dlg, a.id, Format_Mask(*a.value, "###0.0000")); }
void ShowVertical(UiHandle dlg) {
  Ui_SetText(dlg, IDC_CAL_Vertical, Format_Mask(gAccNew.VerticalAccelerometerOrient, "####0"));
}

// Pads with zeros to the given width, so 10 with 2 digits gives 0A. The buffer has room for seven
// digits and the terminator; the callers ask for 2 or 4.
std::string Hex(unsigned v, int digits) {
  char b[8];
  std::snprintf(b, sizeof b, "%0*X", digits, v);
  return b;
}

// The diagnostics of a reply: each one below its all-ones value is shown,
// and only when at least one of the three is not 0.
void ShowDiagnostics(UiHandle dlg) {
  if (gAccelCalDiag1 == 0 && gAccelCalDiag2 == 0 && gAccelCalDiag3 == 0) return;
  struct Diag {
    unsigned value, allOnes;
    int id, hexId, digits;
    const char* mask;
  };
  const Diag diags[] = {{gAccelCalDiag1, 0xFF, IDC_CAL_Diag1, IDC_CAL_Diag1Hex, 2, "#0"},
                        {gAccelCalDiag2, 0xFF, IDC_CAL_Diag2, IDC_CAL_Diag2Hex, 2, "##0"},
                        {gAccelCalDiag3, 0xFFFF, IDC_CAL_Diag3, IDC_CAL_Diag3Hex, 4, "##,##0"}};
  for (const Diag& d : diags) {
    if (d.value >= d.allOnes) continue;
    Ui_SetText(dlg, d.id, Format_Mask(d.value, d.mask));
    Ui_SetText(dlg, d.hexId, Hex(d.value, d.digits));
  }
}

// The live read; a refused, failed or short reply changes nothing.
void GetData(UiHandle dlg) {
  // Marks an attempt, not a success: it is set before the request and stays 1 when the read fails.
  gAccelCalDataRead = 1;
  if (!Corvan_Request(kAddrArdo, Cmd_LiveSample, 3, 0xFF, 0x01)) return;
  const sdec::Frame f(gRxBuf);
  const auto x = f.W(17), y = f.W(19), z = f.W(21), d3 = f.W(25);
  const auto d1 = f.B(23), d2 = f.B(24);
  // All six fields are checked before the first is stored, so a short reply cannot leave new axis
  // values beside old ones.
  if (!x || !y || !z || !d1 || !d2 || !d3) return;
  // The cast restores the sign of the 16-bit word: 0xFEAB is -341 counts, or -0.9990 g. Without it
  // a negative reading would become a large positive one.
  gAccelCalX = static_cast<int16_t>(*x) * kGPerCount;
  gAccelCalY = static_cast<int16_t>(*y) * kGPerCount;
  gAccelCalZ = static_cast<int16_t>(*z) * kGPerCount;
  gAccelCalDiag1 = *d1;
  gAccelCalDiag2 = *d2;
  gAccelCalDiag3 = *d3;
  for (const Axis& a : kAxes) ShowAxis(dlg, a);
  ShowDiagnostics(dlg);
}

// The first of Z, Y, X that carries gravity becomes the vertical axis.
void Calibrate(UiHandle dlg) {
  // Z is the fallback when no axis reaches the floor, and its value is then stored however small
  // it is. With X 0.10, Y -0.98 and Z 0.05 the loop stops at 2, because the test ignores the sign.
  int32_t axis = 1;
  for (int32_t a : {1, 2, 3})
    if (std::fabs(AxisValue(a)) >= kGravityFloor) {
      axis = a;
      break;
    }
  gAccNew.VerticalAccelerometerOrient = axis;
  // The value keeps its sign, so the setting also tells which way the axis points: -0.98 in the
  // example above.
  gAccNew.ImpactZPaneCompensationForG = AxisValue(axis);
  ShowVertical(dlg);
}

void Command(UiHandle dlg, const UiEvent& ev) {
  for (const Axis& a : kAxes)
    if (ev.id == a.id) {
      // A typed value is taken once Page_LeftTyped accepts the event. It is held to -12 to 12 g
      // and written back to the box, so 15 turns into 12.0000. It changes the working value alone;
      // gAccNew waits for Calibrate.
      if (Page_LeftTyped(dlg, ev)) {
        *a.value = std::clamp<Real>(Number_Read(Ui_GetText(dlg, a.id)), -12, 12);
        ShowAxis(dlg, a);
      }
      return;
    }
  switch (ev.id) {
    case IDC_CAL_Vertical:
      if (Page_LeftTyped(dlg, ev)) {
        // Rounding and clamping keep the orientation at 1, 2 or 3, the values AxisValue tells
        // apart: 0 becomes 1 and 7 becomes 3.
        gAccNew.VerticalAccelerometerOrient =
            static_cast<int32_t>(Real_RoundClamped(Number_Read(Ui_GetText(dlg, IDC_CAL_Vertical)), 1, 3));
        ShowVertical(dlg);
      }
      break;
    case IDC_CAL_Get: GetData(dlg); break;
    case IDC_CAL_Calibrate: Calibrate(dlg); break;
    case 2: Ui_EndDialog(dlg, 0); break;
    default: break;
  }
}

}  // namespace

intptr_t AccelCalib_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    // Puts the stored compensation back into the axis it was taken from, so Calibrate can work
    // before a new sample is read. This must come before the loop that shows the axes.
    AxisValue(gAccNew.VerticalAccelerometerOrient) = gAccNew.ImpactZPaneCompensationForG;
    ShowVertical(dlg);
    // An axis at exactly 0 keeps its box blank instead of showing 0.0000.
    for (const Axis& a : kAxes)
      if (*a.value != 0) ShowAxis(dlg, a);
    // Relies on the ids of the six diagnostic labels forming one unbroken run from IDC_CAL_Diag1
    // to IDC_CAL_Diag3Hex.
    for (int id = IDC_CAL_Diag1; id <= IDC_CAL_Diag3Hex; ++id) Ui_SetText(dlg, id, "");
  } else if (ev.msg == UiMsg_Command) {
    Command(dlg, ev);
  }
  return 0;
}

int32_t AccelCalib_Screen(UiHandle owner) {
  UiHandle dlg = Ui_DialogCreate(owner, kDialog, AccelCalib_ScreenCB);
  Ui_AddControls(dlg, kControls);
  Ui_SetDialogColors(dlg, kPink, UiColor_Default);
  Ui_DialogModal(dlg);
  return 0;
}
