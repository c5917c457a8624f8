// "Idle Control - Engine Warm Up" (warm_up_screen.h).
//
// New edits: the threshold box, when it loses the focus, takes the typed
// number, clipped (upper limit first) to -40 .. 400 degrees on a T6 truck
// (in the unit shown) and to 0.1 .. 16.4 V elsewhere, written back
// "#####.00" (no digit before the point below 1: 0.1 shows ".10"); the
// fillers show it "####0.000".
//
// The unit flags go by several names (docs/settings-names.md): the chosen
// unit MetricUnits is also WarmTempMetric, and the unit the New temperature
// is held in, gIdle_MetricUnitsApplied, is also WarmTempHeldMetric,
// WarmUpTempInCelsius (which the module image's encoder reads) and
// gIdle_WarmUpTempInCelsiusShown. The coolant-trip flag is
// gSd_EngineCoolantTripsBelowSetPoint and gSd_CoolantTripsBelowSetPoint.
#include "screens/features/warm_up_screen.h"

#include "app/pages/page_decl.h"
#include "screens/features/idle_screen_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/idle_settings.h"
#include "settings/shutdown_settings.h"

namespace {

void EditThreshold(UiHandle dlg, const PageField& f, Real typed);

enum Row : size_t { kEnable, kCoolant, kValue, kMetric, kRows };

const PageField kFields[kRows] = {
    {PageF_Flag, IDC_WARMUP_EnableCur, IDC_WARMUP_EnableNew, PAGE_TWIN(gIdleCur, gIdleNew, EnableEngineWarmUp)},
    {PageF_Flag, IDC_WARMUP_CoolantCur, IDC_WARMUP_CoolantNew, PageRef(&gSd_EngineCoolantTripsBelowSetPoint),
     PageRef(&gSd_EngineCoolantTripsBelowSetPoint)},
    {PageF_Number, IDC_WARMUP_ValueCur, IDC_WARMUP_ValueNew, PAGE_TWIN(gIdleCur, gIdleNew, EngineWarmUpTempVoltV),
     "####0.000", {}, {}, nullptr, EditThreshold},
    {PageF_Flag, IDC_WARMUP_MetricCur, IDC_WARMUP_MetricNew, PAGE_TWIN(gIdleCur, gIdleNew, MetricUnits)},
};

// ---- Layout (dialog units): 480 x 220, the middle band x 200 .. 280 ----

constexpr int kColX[2] = {10, 290};
constexpr const char* kNoteA =
    "NOTE:  Engine Warm Up Delays the Idle Control Function until the engine is warmed-up.  Engine Warm Up is only "
    "available WITH Engine Shut Down.  Engine Coolant Trips Below Set Point\" is shared with Shut Down.";
constexpr const char* kNoteB = "NOTE:  Engine Warm Up Delays the Idle Control Function until the engine is warmed-up.";

std::vector<PageControl> BuildControls(bool layoutB) {
  std::vector<PageControl> v;
  for (int side : {1, 0}) {  // New first: the tab order
    const bool neu = side == 1;
    const int x0 = kColX[side];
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

const PageDecl& Decl(bool layoutB) {
  static const std::vector<PageControl> a = BuildControls(false), b = BuildControls(true);
  static const PageDecl da{a.data(), a.size(), kFields, kRows, kMaskUnits_Common};
  static const PageDecl db{b.data(), b.size(), kFields, kRows, kMaskUnits_Common};
  return layoutB ? db : da;
}
// The fields are the same in both layouts; an id a layout lacks does nothing.
const PageDecl& Fields() { return Decl(false); }

bool T6() { return gPfArdo_T6Truck != 0; }

// The other names of the unit flags and of the coolant-trip flag follow
// the ones the screen sets.
void KeepNamesInStep() {
  gIdleNew.WarmTempMetric = gIdleNew.MetricUnits;
  gIdleNew.WarmTempHeldMetric = gIdleNew.WarmUpTempInCelsius = gIdle_WarmUpTempInCelsiusShown =
      gIdle_MetricUnitsApplied;
  gSd_CoolantTripsBelowSetPoint = gSd_EngineCoolantTripsBelowSetPoint;
}

void EditThreshold(UiHandle dlg, const PageField& f, Real typed) {
  const Real hi = T6() ? 400.0L : 16.4L, lo = T6() ? -40.0L : 0.1L;
  Real v = typed;
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  f.New.Set(v);
  Ui_SetText(dlg, f.NewId, Format_Mask(v, "#####.00", kMaskUnits_WarmUpEntry));
}

void ShowColumn(UiHandle dlg, PageSide side) {
  const bool neu = side == PageSide_New;
  const PageColumn c{dlg, Fields(), side};
  IdleCtrlSettings& s = neu ? gIdleNew : gIdleCur;
  for (size_t r : {kEnable, kCoolant, kValue}) c.Enable(r, true);
  if (T6()) {
    if (neu && gIdle_MetricUnitsApplied != s.MetricUnits) {
      const Real t = s.EngineWarmUpTempVoltV;
      s.EngineWarmUpTempVoltV = s.MetricUnits != 0 ? (t - 32) * 5 / 9 : t * 9 / 5 + 32;
      gIdle_MetricUnitsApplied = s.MetricUnits;
      KeepNamesInStep();
    }
    Ui_SetText(dlg, neu ? IDC_WARMUP_CaptionNew : IDC_WARMUP_CaptionCur,
               s.MetricUnits != 0 ? "Engine Warm Temp  [C]" : "Engine Warm Temp  [F]");
    c.Show(kEnable);
    c.Show(kValue);
    return;
  }
  if (gPfIdle_EngineWarmUpEnabled != 0) {
    c.Show(kEnable);
  } else {
    s.EnableEngineWarmUp = 0;
    c.Check(kEnable, false);
    c.Enable(kEnable, false);
  }
  if (s.EnableEngineWarmUp != 0) {
    c.Show(kCoolant);
    c.Show(kValue);
  } else {
    c.Check(kCoolant, false);
    c.Enable(kCoolant, false);
    c.NA(kValue);
  }
}

const UiDialogDef kDialog = {"Idle Control - Engine Warm Up", 0, 0, 480, 220,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

}  // namespace

void CurSet_Show_EngineWarmTemp(UiHandle dlg) { ShowColumn(dlg, PageSide_Cur); }
void NewSet_Show_EngineWarmTemp(UiHandle dlg) { ShowColumn(dlg, PageSide_New); }

intptr_t WarmUp_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    CurSet_Show_EngineWarmTemp(dlg);
    NewSet_Show_EngineWarmTemp(dlg);
    Page_ShowField(dlg, Fields(), kFields[kMetric], PageSide_Cur);
    Page_ShowField(dlg, Fields(), kFields[kMetric], PageSide_New);
    return 0;
  }
  if (IdleScreen_IsExit(ev, IDC_WARMUP_Exit)) {
    Ui_EndDialog(dlg, 0);
    return 0;
  }
  if (!Page_TakeCommand(dlg, Fields(), ev)) return 0;
  KeepNamesInStep();
  if (ev.id == IDC_WARMUP_MetricNew || ev.id == IDC_WARMUP_EnableNew) NewSet_Show_EngineWarmTemp(dlg);
  return 0;
}

void WarmUp_Screen(UiHandle owner) { IdleScreen_Run(owner, kDialog, WarmUp_ScreenCB, Decl(false)); }
void WarmUp_Screen2(UiHandle owner) { IdleScreen_Run(owner, kDialog, WarmUp_ScreenCB, Decl(true)); }
