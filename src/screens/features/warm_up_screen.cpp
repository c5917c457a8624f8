// "Idle Control - Engine Warm Up" (warm_up_screen.h).
//
// New edits: the threshold box, when it loses the focus, takes the typed
// number, clipped (upper limit first) to -40 .. 400 degrees on a T6 truck
// (in the unit shown) and to 0.1 .. 16.4 V elsewhere, written back
// "#####.00" (no digit before the point below 1: 0.1 shows ".10"); the
// fillers show it "####0.000". The New enable and "Metric Units" boxes
// store their state and refill the New column; the New coolant-trip box
// stores the flag it shares with the shut-down screens.
#include "screens/features/warm_up_screen.h"

#include <vector>

#include "app/pages/page_decl.h"
#include "app/pages/warm_up_fillers.h"
#include "foundation/number_reader.h"
#include "screens/features/idle_screen_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/idle_settings.h"

namespace {

// ---- Layout (dialog units): 480 x 220, the middle band x 200 .. 280 ----

constexpr int kWarmUpColX[2] = {10, 290};
constexpr const char* kNoteA =
    "NOTE:  Engine Warm Up Delays the Idle Control Function until the engine is warmed-up.  Engine Warm Up is only "
    "available WITH Engine Shut Down.  Engine Coolant Trips Below Set Point\" is shared with Shut Down.";
constexpr const char* kNoteB = "NOTE:  Engine Warm Up Delays the Idle Control Function until the engine is warmed-up.";

std::vector<PageControl> WarmUpBuildControls(bool layoutB) {
  std::vector<PageControl> v;
  for (int side : {1, 0}) {  // New first: the tab order
    const bool neu = side == 1;
    const int x0 = kWarmUpColX[side];
    const int label = neu ? 0x6D0 : 0x6C8;
    const uint32_t check = neu ? kPageS_NewCheck : kPageS_CurCheck;
    v.push_back({neu ? IDC_WARMUP_EnableNew : IDC_WARMUP_EnableCur, UiKind_CheckBox, check, "Enable Engine Warm Up",
                 x0 + 8, 42, 160, 11, 1, PageColors_Page});
    v.push_back({neu ? IDC_WARMUP_ValueNew : IDC_WARMUP_ValueCur, UiKind_Edit, neu ? kPageS_NewBox : kPageS_CurBox, "",
                 x0 + 132, 58, 40, 13, 1});
    if (!layoutB) {
      v.push_back({neu ? IDC_WARMUP_CoolantNew : IDC_WARMUP_CoolantCur, UiKind_CheckBox, check,
                   "Engine Coolant Trips Below Set Point", x0 + 8, 78, 168, 11, 1, PageColors_Page});
    } else {
      v.push_back({neu ? IDC_WARMUP_MetricNew : IDC_WARMUP_MetricCur, UiKind_CheckBox, check, "Metric Units", x0 + 8,
                   128, 100, 11, 1, PageColors_Page});
    }
    v.push_back({neu ? IDC_WARMUP_CaptionNew : IDC_WARMUP_CaptionCur, UiKind_Label, UiS_Right,
                 layoutB ? "Engine Warm Temp  [F]" : "Engine Warm Temp  [V]", x0 + 4, 60, 124, 10, 1,
                 PageColors_Page});
    v.push_back({label, UiKind_Label, UiS_Center, neu ? "New Settings" : "Current Settings", x0, 8, 180, 12, 4,
                 PageColors_Page});
    v.push_back({label + 1, UiKind_Frame, 0, "", x0, 24, 180, 98});
    v.push_back({label + 2, UiKind_Label, UiS_Center, "Engine Warm Up", x0, 24, 180, 11, 5, PageColors_Section});
  }
  if (layoutB)
    v.push_back({0x6DA, UiKind_Label, 0, kNoteB, 10, 160, 180, 30, 1, PageColors_Page});
  else
    v.push_back({0x6DA, UiKind_Label, 0, kNoteA, 10, 128, 180, 60, 1, PageColors_Page});
  v.push_back({0x6DB, UiKind_Label, UiS_Center, "Engine Warm Up", 205, 6, 70, 30, 6, PageColors_RedOnWhite});
  v.push_back({IDC_WARMUP_Exit, UiKind_Button, kPageS_Button, "Exit", 205, 190, 70, 20, 2});
  return v;
}

// The "Metric Units" boxes: the unit flag of each copy.
const PageField kMetric[] = {
    {PageF_Flag, IDC_WARMUP_MetricCur, IDC_WARMUP_MetricNew, PAGE_TWIN(gIdleCur, gIdleNew, WarmUpTempInCelsius)},
};

PageDecl WarmUpLayout(bool layoutB) {
  static const std::vector<PageControl> a = WarmUpBuildControls(false), b = WarmUpBuildControls(true);
  const std::vector<PageControl>& c = layoutB ? b : a;
  return PageDecl{c.data(), c.size(), kMetric, std::size(kMetric), kMaskUnits_Common};
}
const PageDecl kMetricDecl{nullptr, 0, kMetric, std::size(kMetric), kMaskUnits_Common};

bool T6() { return gPfArdo_T6Truck != 0; }

void TakeThreshold(UiHandle dlg) {
  const Real hi = T6() ? 400.0L : 16.4L, lo = T6() ? -40.0L : 0.1L;
  Real v = Number_Read(Ui_GetText(dlg, IDC_WARMUP_ValueNew));
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  gIdleNew.EngineWarmUpTempVoltV = v;
  Ui_SetText(dlg, IDC_WARMUP_ValueNew, Format_Mask(v, "#####.00", kMaskUnits_WarmUpEntry));
}

const UiDialogDef kWarmUpDialog = {"Idle Control - Engine Warm Up", 0, 0, 480, 220,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

}  // namespace

intptr_t WarmUp_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    CurSet_Show_EngineWarmTemp(dlg);
    NewSet_Show_EngineWarmTemp(dlg);
    Page_ShowField(dlg, kMetricDecl, kMetric[0], PageSide_Cur);
    Page_ShowField(dlg, kMetricDecl, kMetric[0], PageSide_New);
    return 0;
  }
  if (IdleScreen_IsExit(ev, IDC_WARMUP_Exit)) {
    Ui_EndDialog(dlg, 0);
    return 0;
  }
  if (ev.msg != UiMsg_Command) return 0;
  if (ev.id == IDC_WARMUP_ValueNew) {
    if (Page_LeftTyped(dlg, ev)) TakeThreshold(dlg);
    return 0;
  }
  if (Page_TakeCommand(dlg, kMetricDecl, ev) || Page_TakeCommand(dlg, kWarmUpFields, ev)) {
    if (ev.id == IDC_WARMUP_MetricNew || ev.id == IDC_WARMUP_EnableNew) NewSet_Show_EngineWarmTemp(dlg);
  }
  return 0;
}

void WarmUp_Screen(UiHandle owner) { IdleScreen_Run(owner, kWarmUpDialog, WarmUp_ScreenCB, WarmUpLayout(false)); }
void WarmUp_Screen2(UiHandle owner) { IdleScreen_Run(owner, kWarmUpDialog, WarmUp_ScreenCB, WarmUpLayout(true)); }
