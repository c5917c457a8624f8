// The two fillers of the shift-lock page.
//
// MainPage1_Show (Current): clamps the Current speed limits to the engine-
// speed scale of the module (so it writes the Current record), fills the
// Current column, and shows the Current percentages only on a module with
// the brake-pedal de-clutch while the percentage view is on.
//
// Where the module's layout lends the bytes of the speed limits, delays,
// throttle voltages and delay, or of the engine-brake and enable-gear APPS
// limits, to the mast limit or the soft stop (shared_input_layout.h), both
// fillers show "N/A" greyed in those boxes and in the percentages that
// follow the thresholds: PROGRAM sends none of them, READ gives none back.
// The set, release and engine-brake percentages likewise where the layout
// has no bytes of its own for them (ShiftLock_BrakePedalValuesHeld).
//
// MainPage_Layout_MastLimit (New): brings the New throttle thresholds in line
// with the pedal calibration where it is not the one they were taken at
// (COPY takes a module's own thresholds as they are: Input_Curve_Refresh), fills the New column (the APPS2 limits as
// they are: an APPS1 limit typed sets its APPS2 one, shift_lock_page.cpp,
// and a module's own pair goes back as it holds it), shows "Show %Throttle" and the New
// percentages by the same rule, adds the two mast-limit buttons once per
// page and shows the one middle-slot button the module's features choose:
//   first flag set               shown
//   gPfTess_WetBrakeController   "Electr Park Brake"
//   gPfTess_DataLoggingEnabled   "Transmission I/O"
//   gPfTess_SoftStopController   "  SoftStop  "
//   gPfTess_MastLimitController  "Mast Limit" and "Capture Mast Limit"
//   none                         "Transmission I/O"
#include "app/pages/shift_lock_page.h"

#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"
#include "settings/shared_input_layout.h"
#include "settings/tess_settings.h"
#include "settings/throttle_thresholds.h"

namespace {

// The strip's buttons are 76 wide from x 239, not 70 from 242: at screen
// sizes 1 and 5 the button font outgrows 70 units ("Electr Park Brake").
// "Capture Mast Limit" is 84 wide from x 235, 2 units past each side of the
// white strip and 4 clear of the frames beside it: at screen size 1 even
// the strip's 80 units do not hold it.
// clang-format off
const PageControl kMastLimitButtons[] = {
  {IDC_TESS_MastLimit,   UiKind_Button, kPageS_Button, "Mast Limit",         239, 160, 76, 20, 2},
  {IDC_TESS_MastCapture, UiKind_Button, kPageS_Button, "Capture Mast Limit", 235, 182, 84, 20, 2},
};
// clang-format on

bool PercentShown() { return gPfTess_BreakPedalDeClutchEnabled != 0 && gTessPage_ShowPercentThrottle != 0; }

// The middle slot: the one button the module's features choose.
void ShowMiddleSlot(UiHandle page) {
  int shown = IDC_TESS_TransIo;
  if (gPfTess_WetBrakeController != 0)
    shown = IDC_TESS_WetBrake;
  else if (gPfTess_DataLoggingEnabled != 0)
    shown = IDC_TESS_TransIo;
  else if (gPfTess_SoftStopController != 0)
    shown = IDC_TESS_SoftStop;
  else if (gPfTess_MastLimitController != 0)
    shown = IDC_TESS_MastLimit;
  for (int id : {IDC_TESS_TransIo, IDC_TESS_SoftStop, IDC_TESS_WetBrake, IDC_TESS_MastLimit})
    Ui_Show(page, id, id == shown);
  Ui_Show(page, IDC_TESS_MastCapture, shown == IDC_TESS_MastLimit);
}

bool BrakeOrGearRow(size_t r) {
  return r == kTessRow_BrakeApps1 || r == kTessRow_BrakeApps2 || r == kTessRow_GearApps1 ||
         r == kTessRow_GearApps2 || r == kTessRow_BrakePct || r == kTessRow_GearPct;
}

// The set, release and engine-brake percentages are values of their own
// (bytes 77-82 of the Gen 2 standard layout).
bool BrakePedalRow(size_t r) {
  return r == kTessRow_SetPct || r == kTessRow_ReleasePct || r == kTessRow_BrakePct;
}

// The value rows' boxes of one column: as filled where the layout holds the
// values, else "N/A" greyed.
void ShowValuesHeld(UiHandle page, PageSide side) {
  for (size_t r = kTessRow_SpeedHigh; r <= kTessRow_GearPct; ++r) {
    const PageField& f = kShiftLockPage.Fields[r];
    const int id = side == PageSide_Cur ? f.CurId : f.NewId;
    if (ShiftLockPage_RowHeld(r))
      Ui_Enable(page, id, true);
    else
      Page_ShowNA(page, id);
  }
}

}  // namespace

bool ShiftLockPage_RowHeld(size_t row) {
  if (row > kTessRow_GearPct) return true;
  if (BrakePedalRow(row) && !ShiftLock_BrakePedalValuesHeld()) return false;
  return ShiftLock_ValuesHeld(BrakeOrGearRow(row));
}

void MainPage1_Show(UiHandle page) {
  Speed_Scale_Init();
  if (gTessCur.SpeedLimitHighHz > gEngineSpeedScale) gTessCur.SpeedLimitHighHz = gEngineSpeedScale;
  if (gTessCur.SpeedLimitLowHz > gEngineSpeedScale2) gTessCur.SpeedLimitLowHz = gEngineSpeedScale2;
  Page_ShowColumn(page, kShiftLockPage, PageSide_Cur);
  ShowValuesHeld(page, PageSide_Cur);
  Page_ShowControls(page,
                    {IDC_TESS_PctHeadCur1, IDC_TESS_PctHeadCur2, IDC_TESS_PctSetCur, IDC_TESS_PctReleaseCur,
                     IDC_TESS_PctGearCur, IDC_TESS_PctBrakeCur},
                    PercentShown());
}

void MainPage_Layout_MastLimit(UiHandle page) {
  Input_Curve_Refresh();
  Speed_Scale_Init();
  Page_ShowColumn(page, kShiftLockPage, PageSide_New);
  ShowValuesHeld(page, PageSide_New);
  Ui_Show(page, IDC_TESS_ShowPct, gPfTess_BreakPedalDeClutchEnabled != 0);
  Page_ShowControls(page,
                    {IDC_TESS_PctHeadNew1, IDC_TESS_PctHeadNew2, IDC_TESS_PctSetNew, IDC_TESS_PctReleaseNew,
                     IDC_TESS_PctBrakeNew, IDC_TESS_PctGearNew},
                    PercentShown());
  // A page built anew has no mast-limit buttons yet.
  if (!Ui_HasControl(page, IDC_TESS_MastLimit)) Page_AddControls(page, kMastLimitButtons);
  ShowMiddleSlot(page);
}
