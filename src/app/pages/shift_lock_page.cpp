// The shift-lock page: its control table, its field column and its handler.
//
// Layout (dialog units of the page): the Current column x 5..231, the white
// middle strip x 237..317 with the title and the feature-screen buttons, the
// New column x 323..550. The boxes of the speed limit, delay and throttle
// rows are 48 wide, for "655350.000" and "33553.920" whole. "Transmission I/O", "Electr Park Brake",
// "  SoftStop  " and the later "Mast Limit" share the place 239, 160; the New
// filler shows one of them. The strip's buttons are 76 units wide (not 70
// from 242) and the "Output Fault Detected" boxes 96 (not 90): at screen
// sizes 1 and 5 their fonts outgrow the narrower boxes. The section titles lie over the top edge of
// their frames.
//
// New edits (taken when the box loses the focus; the upper limit is tested
// first, the lower one only when the upper one did not apply):
//   box    field                              limits
//   0x409  speed limit high [Hz]              8.0 .. gEngineSpeedScale
//   0x41D  speed limit low [Hz]               7.8 .. gEngineSpeedScale2, then
//                                             at most the New high limit
//   0x40D  high delay [ms]                    0.512 .. 33000
//   0x40E  low delay [ms]                     0.512 .. 33000
//   0x423  throttle (idle-to-shift) delay     10 .. 655350
//   0x41F, 0x421, 0x42D, 0x42B  APPS1 [V]     0.5 .. 5.0 on the rising pedal
//                                             scale; the release voltage stays
//                                             below the set voltage; the
//                                             percentage follows, and the
//                                             APPS2 twin of gear and brake
//   0x436, 0x437  APPS2 [V]                   0.2 .. 5.0 on the rising scale
// Values are clipped without a message; PROGRAM's validation reports. The
// speed limits are then held as the module holds them, a period of whole
// ticks (shared_input_layout.h): 1800 Hz in 16 us ticks is 34.72 ticks,
// which the module holds as 35, 1785.714 Hz, and the box shows that.
#include "app/pages/shift_lock_page.h"

#include "screens/features/tessarin_screens.h"
#include "screens/speed_config/trans_brake.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/scaling_state.h"
#include "settings/setting_limits.h"
#include "settings/shared_input_layout.h"
#include "settings/tess_settings.h"
#include "settings/throttle_thresholds.h"

namespace {

constexpr PageColors kShiftLockGrey = PageColors_Page;
constexpr uint32_t kShiftLockLabel = UiS_Right;
constexpr uint32_t kShiftLockHead = UiS_Center;
constexpr uint32_t kShiftLockCurBox = kPageS_CurBox;
constexpr uint32_t kShiftLockNewBox = kPageS_NewBox;
constexpr uint32_t kShiftLockCurCheck = kPageS_CurCheck;
constexpr uint32_t kShiftLockNewCheck = kPageS_NewCheck;

// clang-format off
const PageControl kControls[] = {
  // The New column's boxes and check boxes: the page's tab order.
  {0x409, UiKind_Edit,     kShiftLockNewBox,   "", 460,  27, 48, 13, 1},
  {0x41D, UiKind_Edit,     kShiftLockNewBox,   "", 460,  42, 48, 13, 1},
  {0x40D, UiKind_Edit,     kShiftLockNewBox,   "", 460,  57, 48, 13, 1},
  {0x40E, UiKind_Edit,     kShiftLockNewBox,   "", 460,  72, 48, 13, 1},
  {0x41A, UiKind_CheckBox, kShiftLockNewCheck, "Enable Shift Above Speed Limit (High)", 333, 95, 170, 11, 1, kShiftLockGrey},
  {0x41B, UiKind_CheckBox, kShiftLockNewCheck, "Enable Throttle Delay", 333, 130, 110, 10, 1, kShiftLockGrey},
  {0x41F, UiKind_Edit,     kShiftLockNewBox,   "", 460, 151, 48, 13, 1},
  {0x421, UiKind_Edit,     kShiftLockNewBox,   "", 460, 166, 48, 13, 1},
  {0x423, UiKind_Edit,     kShiftLockNewBox,   "", 460, 181, 48, 13, 1},
  {0x425, UiKind_CheckBox, kShiftLockNewCheck, "Enable Engine Brake", 333, 232, 105, 10, 1, kShiftLockGrey},
  {0x42B, UiKind_Edit,     kShiftLockNewBox,   "", 437, 247, 40, 13, 1},
  {0x436, UiKind_Edit,     kShiftLockNewBox,   "", 478, 247, 40, 13, 1},
  {0x42D, UiKind_Edit,     kShiftLockNewBox,   "", 437, 262, 40, 13, 1},
  {0x437, UiKind_Edit,     kShiftLockNewBox,   "", 478, 262, 40, 13, 1},
  {0x41C, UiKind_CheckBox, kShiftLockNewCheck, "Output Fault Detected", 333, 294, 96, 10, 1, kShiftLockGrey},

  // Rows: Current label, Current boxes, New label.
  {0x403, UiKind_Label,    kShiftLockLabel,  "Speed Limit (High)  [Hz]",        35,  29, 100, 10, 1, kShiftLockGrey},
  {0x402, UiKind_Edit,     kShiftLockCurBox, "",                               139,  27,  48, 13, 1},
  {0x40A, UiKind_Label,    kShiftLockLabel,  "Speed Limit (High)  [Hz]",       356,  29, 100, 10, 1, kShiftLockGrey},
  {0x404, UiKind_Label,    kShiftLockLabel,  "Speed Limit (Low)  [Hz]",         35,  44, 100, 10, 1, kShiftLockGrey},
  {0x416, UiKind_Edit,     kShiftLockCurBox, "",                               139,  42,  48, 13, 1},
  {0x40F, UiKind_Label,    kShiftLockLabel,  "Speed Limit (Low)  [Hz]",        356,  44, 100, 11, 1, kShiftLockGrey},
  {0x405, UiKind_Label,    kShiftLockLabel,  "Spd Limit (High) Delay  [mS]",    20,  59, 115, 10, 1, kShiftLockGrey},
  {0x406, UiKind_Edit,     kShiftLockCurBox, "",                               139,  57,  48, 13, 1},
  {0x410, UiKind_Label,    kShiftLockLabel,  "Spd Limit (High) Delay  [mS]",   341,  59, 115, 10, 1, kShiftLockGrey},
  {0x411, UiKind_Label,    kShiftLockLabel,  "Spd Limit (Low) Delay  [mS]",     20,  74, 115, 10, 1, kShiftLockGrey},
  {0x408, UiKind_Edit,     kShiftLockCurBox, "",                               139,  72,  48, 13, 1},
  {0x40B, UiKind_Label,    kShiftLockLabel,  "Spd Limit (Low) Delay  [mS]",    341,  74, 115, 10, 1, kShiftLockGrey},
  {0x417, UiKind_CheckBox, kShiftLockCurCheck, "Enable Shift Above Speed Limit (High)", 15, 93, 170, 10, 1, kShiftLockGrey},
  {0x418, UiKind_CheckBox, kShiftLockCurCheck, "Enable Throttle Delay",          15, 130, 110, 10, 1, kShiftLockGrey},
  {0x412, UiKind_Label,    kShiftLockLabel,  "Throttle (Set Delay)  [V]",       41, 152,  95, 10, 1, kShiftLockGrey},
  {0x41E, UiKind_Edit,     kShiftLockCurBox, "",                               139, 151,  48, 13, 1},
  {0x413, UiKind_Label,    kShiftLockLabel,  "Throttle (Set Delay)  [V]",      362, 152,  95, 10, 1, kShiftLockGrey},
  {0x415, UiKind_Label,    kShiftLockLabel,  "Throttle (Release Delay)  [V]",   26, 167, 110, 10, 1, kShiftLockGrey},
  {0x420, UiKind_Edit,     kShiftLockCurBox, "",                               139, 166,  48, 13, 1},
  {0x414, UiKind_Label,    kShiftLockLabel,  "Throttle (Release Delay)  [V]",  347, 168, 110, 10, 1, kShiftLockGrey},
  {0x407, UiKind_Label,    kShiftLockLabel,  "Throttle Delay  [mS]",            51, 183,  85, 10, 1, kShiftLockGrey},
  {0x422, UiKind_Edit,     kShiftLockCurBox, "",                               139, 181,  48, 13, 1},
  {0x40C, UiKind_Label,    kShiftLockLabel,  "Throttle Delay  [mS]",           372, 183,  85, 10, 1, kShiftLockGrey},
  {0x424, UiKind_CheckBox, kShiftLockCurCheck, "Enable Engine Brake",            15, 232, 105, 10, 1, kShiftLockGrey},
  {0x427, UiKind_Label,    kShiftLockLabel,  "Eng. Brake Max Throttle  [V]",     8, 249, 107, 10, 1, kShiftLockGrey},
  {0x42A, UiKind_Edit,     kShiftLockCurBox, "",                               117, 247,  40, 13, 1},
  {0x434, UiKind_Edit,     kShiftLockCurBox, "",                               159, 247,  40, 13, 1},
  {0x429, UiKind_Label,    kShiftLockLabel,  "Eng. Brake Max Throttle  [V]",   325, 249, 110, 10, 1, kShiftLockGrey},
  {0x426, UiKind_Label,    kShiftLockLabel,  "Enable Gear Max Throttle  [V]",    8, 264, 107, 10, 1, kShiftLockGrey},
  {0x42C, UiKind_Edit,     kShiftLockCurBox, "",                               117, 262,  40, 13, 1},
  {0x435, UiKind_Edit,     kShiftLockCurBox, "",                               159, 262,  40, 13, 1},
  {0x428, UiKind_Label,    kShiftLockLabel,  "Enable Gear Max Throttle  [V]",  325, 264, 110, 10, 1, kShiftLockGrey},
  {0x419, UiKind_CheckBox, kShiftLockCurCheck, "Output Fault Detected",          15, 294,  96, 10, 1, kShiftLockGrey},

  // Headings, column headers, frames with their titles, strip and title.
  {0x42E, UiKind_Label,    kShiftLockHead, "APPS1",  139, 140,  40, 10, 3, kShiftLockGrey},
  {0x430, UiKind_Label,    kShiftLockHead, "APPS1",  460, 140,  40, 10, 3, kShiftLockGrey},
  {0x432, UiKind_Label,    kShiftLockHead, "APPS1",  117, 236,  40, 10, 3, kShiftLockGrey},
  {0x433, UiKind_Label,    kShiftLockHead, "APPS1",  437, 236,  40, 10, 3, kShiftLockGrey},
  {0x42F, UiKind_Label,    kShiftLockHead, "APPS2",  159, 236,  40, 10, 3, kShiftLockGrey},
  {0x431, UiKind_Label,    kShiftLockHead, "APPS2",  478, 236,  40, 10, 3, kShiftLockGrey},
  {0x439, UiKind_Label,    kShiftLockHead, "Current Settings", 10, 0, 216, 12, 4, kShiftLockGrey},
  {0x43A, UiKind_Label,    kShiftLockHead, "New Settings",    330, 0, 216, 12, 4, kShiftLockGrey},
  {0x43D, UiKind_Frame,    0,     "",                  5, 114, 226, 89},
  {0x43C, UiKind_Label,    kShiftLockHead, "Throttle Delay",    5, 114, 226, 10, 5, PageColors_Section},
  {0x43F, UiKind_Frame,    0,     "",                323, 114, 227, 89},
  {0x43E, UiKind_Label,    kShiftLockHead, "Throttle Delay",  323, 114, 227, 10, 5, PageColors_Section},
  {0x441, UiKind_Frame,    0,     "",                  5, 218, 226, 64},
  {0x440, UiKind_Label,    kShiftLockHead, "Engine Brake",      5, 218, 226, 10, 5, PageColors_Section},
  {0x443, UiKind_Frame,    0,     "",                323, 218, 227, 64},
  {0x442, UiKind_Label,    kShiftLockHead, "Engine Brake",    323, 218, 227, 10, 5, PageColors_Section},
  {0x43B, UiKind_Rect,     0,     "",                237,   0,  80, 316, 0, PageColors_White},
  {0x438, UiKind_Label,    kShiftLockHead, "Tessarin",        244,   6,  66, 16, 6, PageColors_RedOnWhite},

  // Percentages: the "%" heads and the boxes, shown only.
  {0x444, UiKind_Label,    kShiftLockHead,   "%", 200, 140, 26, 10, 3, kShiftLockGrey},
  {0x445, UiKind_Label,    kShiftLockHead,   "%", 519, 140, 26, 10, 3, kShiftLockGrey},
  {0x446, UiKind_Label,    kShiftLockHead,   "%", 202, 236, 26, 10, 3, kShiftLockGrey},
  {0x447, UiKind_Label,    kShiftLockHead,   "%", 521, 236, 26, 10, 3, kShiftLockGrey},
  {0x448, UiKind_Edit,     kShiftLockCurBox, "",  200, 151, 26, 13, 1},
  {0x449, UiKind_Edit,     kShiftLockCurBox, "",  200, 166, 26, 13, 1},
  {0x44A, UiKind_Edit,     kShiftLockCurBox, "",  519, 151, 26, 13, 1},
  {0x44B, UiKind_Edit,     kShiftLockCurBox, "",  519, 166, 26, 13, 1},
  {0x44C, UiKind_Edit,     kShiftLockCurBox, "",  202, 247, 26, 13, 1},
  {0x44D, UiKind_Edit,     kShiftLockCurBox, "",  202, 262, 26, 13, 1},
  {0x44E, UiKind_Edit,     kShiftLockCurBox, "",  521, 247, 26, 13, 1},
  {0x44F, UiKind_Edit,     kShiftLockCurBox, "",  521, 262, 26, 13, 1},

  // The middle strip's buttons.
  {IDC_TESS_EatShift, UiKind_Button, kPageS_Button, "EAT Trans Shift",   239, 135, 76, 20, 2},
  {IDC_TESS_TransIo,  UiKind_Button, kPageS_Button, "Transmission I/O",  239, 160, 76, 20, 2},
  {IDC_TESS_WetBrake, UiKind_Button, kPageS_Button, "Electr Park Brake", 239, 160, 76, 20, 2},
  {IDC_TESS_SoftStop, UiKind_Button, kPageS_Button, "  SoftStop  ",      239, 160, 76, 20, 2},
  {IDC_TESS_ShowPct,  UiKind_Button, kPageS_Button, "Show %Throttle",    239, 200, 76, 20, 2},
};

void EditSpeedHigh(UiHandle page, const PageField& f, Real typed);
void EditSpeedLow(UiHandle page, const PageField& f, Real typed);
void EditThrottleSetV(UiHandle page, const PageField& f, Real typed);
void EditThrottleReleaseV(UiHandle page, const PageField& f, Real typed);
void EditGearApps1(UiHandle page, const PageField& f, Real typed);
void EditBrakeApps1(UiHandle page, const PageField& f, Real typed);
void EditApps2(UiHandle page, const PageField& f, Real typed);

#define TESS(m) PAGE_TWIN(gTessCur, gTessNew, m)
// The rows in the order of ShiftLockRow.
const PageField kShiftLockFields[] = {
  // kind         Current New    field                               mask          New range
  {PageF_Number,  0x402, 0x409, TESS(SpeedLimitHighHz),             "####0.000", kTessSpeedLimitHighMinHz, &gEngineSpeedScale, nullptr, EditSpeedHigh},
  {PageF_Number,  0x416, 0x41D, TESS(SpeedLimitLowHz),              "####0.000", kTessSpeedLimitLowMinHz, &gEngineSpeedScale2, nullptr, EditSpeedLow},
  {PageF_Number,  0x406, 0x40D, TESS(SpeedLimitHighDelayMs),        "####0.000", kTessSpeedDelayMinMs, kTessSpeedDelayMaxMs},
  {PageF_Number,  0x408, 0x40E, TESS(SpeedLimitLowDelayMs),         "####0.000", kTessSpeedDelayMinMs, kTessSpeedDelayMaxMs},
  {PageF_Number,  0x41E, 0x41F, TESS(ThrottleV2),                   "#0.000", {}, {}, nullptr, EditThrottleSetV},
  {PageF_Number,  0x420, 0x421, TESS(ThrottleV),                    "#0.000", {}, {}, nullptr, EditThrottleReleaseV},
  {PageF_Number,  0x422, 0x423, TESS(IdleDelayMs),                  "####0.000", kTessIdleDelayMinMs, kTessIdleDelayMaxMs},
  {PageF_Number,  0x42A, 0x42B, TESS(EngineBrakeMaxThrottleApps1V), "#0.000", {}, {}, nullptr, EditBrakeApps1},
  {PageF_Number,  0x434, 0x436, TESS(EngineBrakeMaxThrottleApps2V), "#0.000", {}, {}, nullptr, EditApps2},
  {PageF_Number,  0x42C, 0x42D, TESS(EnableGearMaxThrottleApps1V),  "#0.000", {}, {}, nullptr, EditGearApps1},
  {PageF_Number,  0x435, 0x437, TESS(EnableGearMaxThrottleApps2V),  "#0.000", {}, {}, nullptr, EditApps2},
  {PageF_Percent, 0x448, 0x44A, TESS(Xds1ThrottleDelaySet),         "#00.0"},
  {PageF_Percent, 0x449, 0x44B, TESS(Xds1ThrottleDelayReset),       "#00.0"},
  {PageF_Percent, 0x44C, 0x44E, TESS(Xds1EngineBreakMaxApps),       "#00.0"},
  {PageF_Percent, 0x44D, 0x44F, TESS(Xds1EnableGearMaxApps),        "#00.0"},
  {PageF_Flag,    0x417, 0x41A, TESS(EnableShiftAboveThrehsoldLimitHigh)},
  {PageF_Flag,    0x418, 0x41B, TESS(EnableThrottleDelay)},
  {PageF_Flag,    0x424, 0x425, TESS(EnableEngineBrake)},
  {PageF_Flag,    0x419, 0x41C, TESS(OutputFaultDetected)},
};
#undef TESS
// clang-format on
static_assert(sizeof(kShiftLockFields) / sizeof(kShiftLockFields[0]) == kTessRows, "one row per ShiftLockRow");

const PageField& ShiftLockRow(size_t r) { return kShiftLockFields[r]; }

void EditSpeedHigh(UiHandle page, const PageField& f, Real typed) {
  Page_StoreNew(page, kShiftLockPage, f, ShiftLock_SpeedHeld(Page_Clip(f, typed), f.Lo.Get(), f.Hi.Get()));
}

// Held at or below the New high limit as well, which the validator tests.
void EditSpeedLow(UiHandle page, const PageField& f, Real typed) {
  Real v = Page_Clip(f, typed);
  Real hi = f.Hi.Get();
  if (gTessNew.SpeedLimitHighHz < hi) hi = gTessNew.SpeedLimitHighHz;
  if (v > hi) v = hi;
  Page_StoreNew(page, kShiftLockPage, f, ShiftLock_SpeedHeld(v, f.Lo.Get(), hi));
}

// An APPS1 threshold: limited on the rising pedal scale, written back as
// the raw voltage; the fractions follow (curve k of Input_Curve_Calc).
void EditApps1(UiHandle page, const PageField& f, Real typed, int32_t curve, size_t pctRow, size_t apps2Row) {
  Real v = Input_ForwardClip(typed, kTessApps1MinV, kTessAppsMaxV, false);
  if (curve == 2 && !(Input_Map(v) < Input_Map(gTessNew.ThrottleV2))) v = gTessNew.ThrottleV2;
  f.New.Set(v);
  Input_Curve_Calc(curve);
  Page_ShowField(page, kShiftLockPage, f, PageSide_New);
  if (ShiftLockPage_RowHeld(pctRow)) Page_ShowField(page, kShiftLockPage, ShiftLockRow(pctRow), PageSide_New);
  if (apps2Row != kTessRows) {
    const PageField& twin = ShiftLockRow(apps2Row);
    twin.New.Set(Input_Range_Check(f.New.Get()));
    Page_ShowField(page, kShiftLockPage, twin, PageSide_New);
  }
}

void EditThrottleSetV(UiHandle page, const PageField& f, Real typed) {
  EditApps1(page, f, typed, 1, kTessRow_SetPct, kTessRows);
}
void EditThrottleReleaseV(UiHandle page, const PageField& f, Real typed) {
  EditApps1(page, f, typed, 2, kTessRow_ReleasePct, kTessRows);
}
void EditGearApps1(UiHandle page, const PageField& f, Real typed) {
  EditApps1(page, f, typed, 3, kTessRow_GearPct, kTessRow_GearApps2);
}
void EditBrakeApps1(UiHandle page, const PageField& f, Real typed) {
  EditApps1(page, f, typed, 4, kTessRow_BrakePct, kTessRow_BrakeApps2);
}

// An APPS2 limit on its own: 0.2 .. 5.0 on the rising scale.
void EditApps2(UiHandle page, const PageField& f, Real typed) {
  Page_StoreNew(page, kShiftLockPage, f, Input_ForwardClip(typed, kTessApps2MinV, kTessAppsMaxV, true));
}

constexpr std::initializer_list<int> kPctControls = {
    IDC_TESS_PctHeadCur1, IDC_TESS_PctHeadNew1, IDC_TESS_PctHeadCur2, IDC_TESS_PctHeadNew2,
    IDC_TESS_PctSetCur,   IDC_TESS_PctReleaseCur, IDC_TESS_PctSetNew, IDC_TESS_PctReleaseNew,
    IDC_TESS_PctBrakeCur, IDC_TESS_PctGearCur,  IDC_TESS_PctBrakeNew, IDC_TESS_PctGearNew,
};

// The New "Enable Engine Brake" box of a module with a transmission brake
// opens the trans-brake dialog, which edits the flag beside its own.
// The dialog's Current box shows the Current flag through the Current
// working fields, which are put back when it closes: Current holds what
// READ or Open gave.
void EngineBrakeClicked(UiHandle page) {
  const int32_t curDlg = gTessCur.TransBrakeDlgEngineBrake, cur = gTessCur.TransBrakeEngineBrake;
  gTessCur.TransBrakeDlgEngineBrake = gTessCur.TransBrakeEngineBrake = gTessCur.EnableEngineBrake;
  gTessNew.TransBrakeDlgEngineBrake = gTessNew.TransBrakeEngineBrake = gTessNew.EnableEngineBrake;
  TransBrake_Dialog(page);
  gTessCur.TransBrakeDlgEngineBrake = curDlg;
  gTessCur.TransBrakeEngineBrake = cur;
  gTessNew.TransBrakeEngineBrake = gTessNew.TransBrakeDlgEngineBrake;
  gTessNew.EnableEngineBrake = gTessNew.TransBrakeDlgEngineBrake;
  Ui_SetCheck(page, IDC_TESS_EngineBrakeNew, gTessNew.EnableEngineBrake != 0);
}

void ShiftLockButtonClicked(UiHandle page, int id) {
  switch (id) {
    case IDC_TESS_EatShift: EatShiftPoints_Screen(page); break;
    case IDC_TESS_TransIo: TessarinTransIo_Screen(page); break;
    case IDC_TESS_WetBrake:
      WetBrake_Screen(page);
      if (ShiftLock_ValuesHeld(false))
        for (size_t r : {kTessRow_SpeedHigh, kTessRow_SpeedLow, kTessRow_ThrottleDelay})
          Page_ShowField(page, kShiftLockPage, ShiftLockRow(r), PageSide_New);
      break;
    case IDC_TESS_SoftStop: MastSoftStop_Screen(page); break;
    case IDC_TESS_MastLimit: MastLimit_Screen(page); break;
    case IDC_TESS_MastCapture: MastLimitCapture_Screen(page); break;
    case IDC_TESS_ShowPct:
      gTess_ShowThrottlePct = gTess_ShowThrottlePct == 0 ? 1 : 0;
      Page_ShowControls(page, kPctControls, gTess_ShowThrottlePct != 0);
      break;
    default: break;
  }
}

}  // namespace

const PageDecl kShiftLockPage = Page_Decl(kControls, kShiftLockFields);

intptr_t Page_Tessarin_Callback(UiHandle page, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      Page_ShowControls(page, {IDC_TESS_WetBrake, IDC_TESS_SoftStop}, false);
      gTess_ShowThrottlePct = 0;
      Page_ShowControls(page, kPctControls, false);
      if (gPfTess_BreakPedalDeClutchEnabled == 0) Ui_Show(page, IDC_TESS_ShowPct, false);
      break;
    case UiMsg_Command:
      if (ev.id == IDC_TESS_EngineBrakeNew && gPfTess_TransBrake != 0) {
        EngineBrakeClicked(page);
      } else if (!Page_TakeCommand(page, kShiftLockPage, ev) && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel)) {
        ShiftLockButtonClicked(page, ev.id);
      }
      break;
    default: break;
  }
  return 0;
}

void Page_Tessarin_Build(UiHandle page) {
  Page_AddControls(page, kShiftLockPage);
  Ui_SetHandler(page, Page_Tessarin_Callback);
  Page_Tessarin_Callback(page, UiEvent{UiMsg_Init});
  Ui_ShowDialog(page, true);
}
