// The speed-control page's two layouts and its field table, and the two
// builders.
//
// Both layouts share the middle strip x 235..315 (white, behind the strip's
// buttons) and place the Current column left of it and the New column right
// of it. Dialog units of the page:
//
//   speed-limit layout (B)           forward-and-reverse layout (A)
//   frames       x 10 / 322, 220 w   x 5 / 320, 226 w
//   captions     end 3-4 left of     end 4 left of their box, 85 w
//                their box, 96-100 w
//   value boxes  x 119 / 430 (APPS2  forward x 95 / 410, reverse x 180 / 495;
//                x 169 / 480), 44x13 voltages 35 w at 65, 104 / 380, 419
//                                    (reverse 150, 189 / 465, 504)
//   speed 1      y 16, frame 114 h   y 20, frame 116 h
//   speed 2      y 135, frame 134 h  y 145, frame 131 h
//
// In layout A the four capture buttons lie over the strip's feature
// buttons; the New filler shows one set at a time. Creation order is the
// tab order: the New column first, then the rest. Each builder only lays
// the page out; it reads and writes no setting.
//
// Wider than the grid they were drawn on, because their captions do not
// fit it in the page's 9-point font: layout B's delay captions (111 wide,
// from x 4 / 317, inside frames that start at 2 / 316), its APPS voltage captions (66
// wide), its "Velo Mance" boxes (54) and the throttle boxes of both layouts
// (100, for the filler's "Throttle Tuning Enabled").
#include "app/pages/speed_page_internal.h"
#include "settings/scaling_state.h"
#include "settings/setting_limits.h"

namespace {

constexpr PageColors kSpeedLayoutsGrey = PageColors_Page;
constexpr PageColors kTitle = PageColors_Section;
constexpr uint32_t kCap = UiS_Right;
constexpr uint32_t kMid = UiS_Center;
constexpr uint32_t kCur = kPageS_CurBox;
constexpr uint32_t kNew = kPageS_NewBox;
constexpr uint32_t kCurChk = kPageS_CurCheck;
constexpr uint32_t kNewChk = kPageS_NewCheck;
constexpr uint32_t kBtn = kPageS_Button;
constexpr uint32_t kWmk = UiS_Center | UiS_VCenter;  // "Start WMK": no tab stop
constexpr UiKind E = UiKind_Edit, C = UiKind_CheckBox, L = UiKind_Label, B = UiKind_Button, F = UiKind_Frame;

// clang-format off
// The strip's feature buttons, "Config" to "Moving Speed", in creation order.
#define ARDO_STRIP_BUTTONS \
  {IDC_ARDO_Config,      B, kBtn, "Config",          240,  50, 70, 20, 2}, \
  {IDC_ARDO_Impact,      B, kBtn, "Impact Settings", 240,  75, 70, 20, 2}, \
  {IDC_ARDO_ZonePriority,B, kBtn, "Zone Priority",   240,  97, 70, 20, 2}, \
  {IDC_ARDO_CanSettings, B, kBtn, "CAN Settings",    240, 125, 70, 20, 2}, \
  {IDC_ARDO_CanDecode,   B, kBtn, "CAN Decode",      240, 148, 70, 20, 2}, \
  {IDC_ARDO_ModuleIo,    B, kBtn, "Ardo1 I/O",       240, 170, 70, 20, 2}
#define ARDO_STRIP_BUTTONS_2 \
  {IDC_ARDO_Speeds34,    B, kBtn, "Speed 3, 4",      240, 199, 70, 20, 2}, \
  {IDC_ARDO_Speeds56,    B, kBtn, "Speed 5, 6",      240, 222, 70, 20, 2}, \
  {IDC_ARDO_Velomance,   B, kBtn, "Velo Mance",      240, 245, 70, 20, 2}, \
  {IDC_ARDO_MovingSpeed, B, kBtn, "Moving Speed",    240, 268, 70, 20, 2}
#define ARDO_STRIP_REST \
  {IDC_ARDO_Calibration,    E, kCur, "",            249, 291, 50, 13, 1}, \
  {IDC_ARDO_CalibrationCap, L, kMid, "Calibration", 249, 281, 50, 10, 1, PageColors_White}, \
  {0x89C,                   L, kMid, "Ardo1",       247,   5, 60, 15, 6, PageColors_RedOnWhite}
#define ARDO_STRIP_BACK {0x89B, UiKind_Rect, 0, "", 235, 0, 80, 316, 0, PageColors_White}

// ---- Speed-limit layout (variant 1) ----
const PageControl kControlsB[] = {
  // The New column: the page's tab order.
  {IDC_ARDO_InchingNew,   C, kNewChk, "Enable Inching Speed Limit", 330, 30, 120, 10, 1, kSpeedLayoutsGrey},
  {0x86E, E, kNew, "", 430,  50, 44, 13, 1},
  {0x86F, E, kNew, "", 480,  50, 44, 13, 1},
  {0x83F, E, kNew, "", 430,  65, 44, 13, 1},
  {0x844, E, kNew, "", 430,  80, 44, 13, 1},
  {IDC_ARDO_Velo1New,     C, kNewChk, "Velo Mance", 482, 105, 54, 10, 1, kSpeedLayoutsGrey},
  {0x872, E, kNew, "", 430,  95, 44, 13, 1},
  {0x873, E, kNew, "", 430, 110, 44, 13, 1},
  {IDC_ARDO_Speed2OnNew,  C, kNewChk, "Enable Speed 2",          330, 151, 100, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_TransitionNew,C, kNewChk, "Speed 1 to 2 Transition", 435, 151, 100, 10, 1, kSpeedLayoutsGrey},
  {0x870, E, kNew, "", 430, 176, 44, 13, 1},
  {0x871, E, kNew, "", 480, 176, 44, 13, 1},
  {0x876, E, kNew, "", 430, 191, 44, 13, 1},
  {0x877, E, kNew, "", 430, 206, 44, 13, 1},
  {IDC_ARDO_Velo2New,     C, kNewChk, "Velo Mance", 482, 230, 54, 10, 1, kSpeedLayoutsGrey},
  {0x878, E, kNew, "", 430, 221, 44, 13, 1},
  {0x879, E, kNew, "", 430, 236, 44, 13, 1},
  {0x874, E, kNew, "", 430, 251, 44, 13, 1},
  {IDC_ARDO_Speeds34New,  C, kNewChk, "Enable Speed 3, 4",    322, 275, 90, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_ThrottleNew,  C, kNewChk, "Enable Throttle Tune", 442, 275, 100, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_FaultNew,     C, kNewChk, "Fault Detected",       322, 290, 90, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_StartWmk,     B, kWmk, "Start WMK",       486,  85, 40, 14, 1},
  {IDC_ARDO_Capture1,     B, kBtn, "Capture",         480,  65, 53, 19, 2},
  {IDC_ARDO_Capture2,     B, kBtn, "Capture",         480, 192, 54, 18, 2},
  {IDC_ARDO_Extended,     B, kBtn, "Rd1 Ext.",        423, 291, 50, 18, 1},
  {IDC_ARDO_VeloHelp,     B, kBtn, "VloMance ? App",  477, 291, 60, 18, 1},

  // The Current column.
  {IDC_ARDO_Spd1VoltCapCur, L, kCap, "Speed Limit 1  [V]",  50, 52, 66, 10, 1, kSpeedLayoutsGrey},
  {0x84A, L, 0, "APPS1", 130, 41, 24, 9, 3, kSpeedLayoutsGrey},
  {0x849, L, 0, "APPS2", 180, 41, 24, 9, 3, kSpeedLayoutsGrey},
  {0x84B, E, kCur, "", 119,  50, 44, 13, 1},
  {0x84C, E, kCur, "", 169,  50, 44, 13, 1},
  {0x83C, L, kCap, "Speed Limit 1 (On)  [Hz]",         19,  67,  96, 10, 1, kSpeedLayoutsGrey},
  {0x83B, E, kCur, "", 119,  65, 44, 13, 1},
  {IDC_ARDO_Spd1OffCapCur,   L, kCap, "Speed Limit 1 (Off)  [Hz]",       19,  82,  96, 10, 1, kSpeedLayoutsGrey},
  {0x841, E, kCur, "", 119,  80, 44, 13, 1},
  {IDC_ARDO_Spd1OnDlyCapCur, L, kCap, "Speed Limit 1 (On) Delay  [mS]",  4,  97, 111, 10, 1, kSpeedLayoutsGrey},
  {0x84D, E, kCur, "", 119,  95, 44, 13, 1},
  {IDC_ARDO_Spd1OffDlyCapCur,L, kCap, "Speed Limit 1 (Off) Delay  [mS]", 4, 112, 111, 10, 1, kSpeedLayoutsGrey},
  {0x84E, E, kCur, "", 119, 110, 44, 13, 1},
  {IDC_ARDO_InchingCur,   C, kCurChk, "Enable Inching Speed Limit",  19,  30, 120, 10, 1, kSpeedLayoutsGrey},
  {0x87B,                 C, kCurChk, "Velo Mance",                 171, 105,  54, 10, 1, kSpeedLayoutsGrey},
  {0x857,                 C, kCurChk, "Enable Speed 2",              19, 151, 100, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_TransitionCur,C, kCurChk, "Speed 1 to 2 Transition",    123, 151, 100, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd2VoltCapCur, L, kCap, "Speed Limit 2  [V]",  50, 178, 66, 10, 1, kSpeedLayoutsGrey},
  {0x854, L, 0, "APPS1", 130, 167, 24, 9, 3, kSpeedLayoutsGrey},
  {0x855, L, 0, "APPS2", 180, 167, 24, 9, 3, kSpeedLayoutsGrey},
  {0x858, E, kCur, "", 119, 176, 44, 13, 1},
  {0x859, E, kCur, "", 169, 176, 44, 13, 1},
  {0x853, L, kCap, "Speed Limit 2 (On)  [Hz]",         19, 193,  96, 10, 1, kSpeedLayoutsGrey},
  {0x85A, E, kCur, "", 119, 191, 44, 13, 1},
  {IDC_ARDO_Spd2OffCapCur,   L, kCap, "Speed Limit 2 (Off)  [Hz]",       19, 208,  96, 10, 1, kSpeedLayoutsGrey},
  {0x85B, E, kCur, "", 119, 206, 44, 13, 1},
  {IDC_ARDO_Spd2OnDlyCapCur, L, kCap, "Speed Limit 2 (On) Delay  [mS]",  4, 223, 111, 10, 1, kSpeedLayoutsGrey},
  {0x85C, E, kCur, "", 119, 221, 44, 13, 1},
  {IDC_ARDO_Spd2OffDlyCapCur,L, kCap, "Speed Limit 2 (Off) Delay  [mS]", 4, 238, 111, 10, 1, kSpeedLayoutsGrey},
  {0x85D, E, kCur, "", 119, 236, 44, 13, 1},
  {0x846, L, kCap, "Speed 2 Activation Delay  [mS]",   4, 253, 111, 10, 1, kSpeedLayoutsGrey},
  {0x84F, E, kCur, "", 119, 251, 50, 13, 1},  // wide enough for its largest value, 655350.000
  {0x87D,                 C, kCurChk, "Velo Mance",           171, 230, 54, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Speeds34Cur,  C, kCurChk, "Enable Speed 3, 4",     10, 275, 90, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_ThrottleCur,  C, kCurChk, "Enable Throttle Tune", 130, 275, 100, 10, 1, kSpeedLayoutsGrey},
  {0x842,                 C, kCurChk, "Fault Detected",        10, 290, 90, 10, 1, kSpeedLayoutsGrey},

  // The New column's captions and heads.
  {IDC_ARDO_Spd1VoltCapNew,  L, kCap, "Speed Limit 1  [V]",              361,  52,  66, 10, 1, kSpeedLayoutsGrey},
  {0x865, L, 0, "APPS1", 440, 41, 24, 9, 3, kSpeedLayoutsGrey},
  {0x864, L, 0, "APPS2", 490, 41, 24, 9, 3, kSpeedLayoutsGrey},
  {0x85F, L, kCap, "Speed Limit 1 (On)  [Hz]",                          331,  67,  96, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd1OffCapNew,   L, kCap, "Speed Limit 1 (Off)  [Hz]",       331,  82,  96, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd1OnDlyCapNew, L, kCap, "Speed Limit 1 (On) Delay  [mS]",  317,  97, 111, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd1OffDlyCapNew,L, kCap, "Speed Limit 1 (Off) Delay  [mS]", 317, 112, 111, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd2VoltCapNew,  L, kCap, "Speed Limit 2  [V]",              361, 178,  66, 10, 1, kSpeedLayoutsGrey},
  {0x86D, L, 0, "APPS1", 440, 167, 24, 9, 3, kSpeedLayoutsGrey},
  {0x86C, L, 0, "APPS2", 490, 167, 24, 9, 3, kSpeedLayoutsGrey},
  {0x86A, L, kCap, "Speed Limit 2 (On)  [Hz]",                          331, 193,  96, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd2OffCapNew,   L, kCap, "Speed Limit 2 (Off)  [Hz]",       331, 208,  96, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd2OnDlyCapNew, L, kCap, "Speed Limit 2 (On) Delay  [mS]",  317, 223, 111, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd2OffDlyCapNew,L, kCap, "Speed Limit 2 (Off) Delay  [mS]", 317, 238, 111, 10, 1, kSpeedLayoutsGrey},
  {0x866, L, kCap, "Speed 2 Activation Delay  [mS]",                    317, 253, 111, 10, 1, kSpeedLayoutsGrey},

  // Titles, frames and group titles.
  {0x891, L, kMid, "Current Settings",  10, 0, 220, 12, 4, kSpeedLayoutsGrey},
  {0x892, L, kMid, "New Settings",     322, 0, 220, 12, 4, kSpeedLayoutsGrey},
  // The frames reach further left than the grid's 10 and 322 (to 2 and
  // 315, their right edges kept), so that the delay captions, as wide as
  // their texts in the page's font, lie inside them, 2 units clear of the
  // side line (at screen size 1 one unit is too little).
  {0x897, F, 0, "",   2,  16, 228, 114},
  {0x898, F, 0, "",   2, 135, 228, 134},
  {0x89A, F, 0, "", 315,  16, 227, 114},
  {0x899, F, 0, "", 315, 135, 227, 134},
  {IDC_ARDO_Speed1TitleCur, L, kMid, "Speed 1",   2,  16, 228, 10, 5, kTitle},
  {IDC_ARDO_Speed2TitleCur, L, kMid, "Speed 2",   2, 135, 228, 10, 5, kTitle},
  {IDC_ARDO_Speed1TitleNew, L, kMid, "Speed 1", 316,  16, 226, 10, 5, kTitle},
  {IDC_ARDO_Speed2TitleNew, L, kMid, "Speed 2", 316, 135, 226, 10, 5, kTitle},

  // The middle strip.
  ARDO_STRIP_BACK,
  ARDO_STRIP_BUTTONS,
  ARDO_STRIP_BUTTONS_2,
  ARDO_STRIP_REST,
  {IDC_ARDO_Firmware, L, 0, "FirmWare Version:  nnn.nnn.nnn", 10, 305, 150, 9, 3, kSpeedLayoutsGrey},
};

// ---- Forward-and-reverse layout (variant 2) ----
const PageControl kControlsA[] = {
  ARDO_STRIP_BACK,
  // The New column: the page's tab order. Speed 1, forward then reverse.
  {IDC_ARDO_InchingNew,     C, kNewChk, "Inch Spd",   330, 35, 64, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Velo1New,       C, kNewChk, "Velo Mance", 395, 35, 64, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Rev1OnNew,      C, kNewChk, "Rev Spd",    465, 35, 64, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Capture1Choice, C, kNewChk, "Captr",      330, 46, 49, 10, 1, kSpeedLayoutsGrey},
  {0x86E, E, kNew, "", 380,  58, 35, 13, 1},
  {0x86F, E, kNew, "", 419,  58, 35, 13, 1},
  {0x83F, E, kNew, "", 410,  73, 44, 13, 1},
  {0x844, E, kNew, "", 410,  88, 44, 13, 1},
  {0x872, E, kNew, "", 410, 103, 44, 13, 1},
  {0x873, E, kNew, "", 410, 118, 44, 13, 1},
  {0x8C9, E, kNew, "", 465,  58, 35, 13, 1},
  {0x8CA, E, kNew, "", 504,  58, 35, 13, 1},
  {0x8CF, E, kNew, "", 495,  73, 44, 13, 1},
  {0x8D3, E, kNew, "", 495,  88, 44, 13, 1},
  {0x8D7, E, kNew, "", 495, 103, 44, 13, 1},
  {0x8DB, E, kNew, "", 495, 118, 44, 13, 1},
  // Speed 2.
  {IDC_ARDO_Speed2OnNew,    C, kNewChk, "Spd 2 ON",   330, 160, 64, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Velo2New,       C, kNewChk, "Velo Mance", 395, 160, 64, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Rev2OnNew,      C, kNewChk, "Rev Spd",    465, 160, 64, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Capture2Choice, C, kNewChk, "Captr",      330, 171, 49, 10, 1, kSpeedLayoutsGrey},
  {0x870, E, kNew, "", 380, 183, 35, 13, 1},
  {0x871, E, kNew, "", 419, 183, 35, 13, 1},
  {0x876, E, kNew, "", 410, 198, 44, 13, 1},
  {0x877, E, kNew, "", 410, 213, 44, 13, 1},
  {0x878, E, kNew, "", 410, 228, 44, 13, 1},
  {0x879, E, kNew, "", 410, 243, 44, 13, 1},
  {0x874, E, kNew, "", 410, 258, 44, 13, 1},
  {0x8CB, E, kNew, "", 465, 183, 35, 13, 1},
  {0x8CC, E, kNew, "", 504, 183, 35, 13, 1},
  {0x8D0, E, kNew, "", 495, 198, 44, 13, 1},
  {0x8D4, E, kNew, "", 495, 213, 44, 13, 1},
  {0x8D8, E, kNew, "", 495, 228, 44, 13, 1},
  {0x8DC, E, kNew, "", 495, 243, 44, 13, 1},
  {0x8DE, E, kNew, "", 495, 258, 44, 13, 1},
  {IDC_ARDO_Speeds34New,  C, kNewChk, "Enable Speed 3, 4",    320, 280, 100, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_ThrottleNew,  C, kNewChk, "Enable Throttle Tune", 442, 280,  100, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_FaultNew,     C, kNewChk, "Fault Detected",       320, 293,  90, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Extended,     B, kBtn, "Rd1 Ext.",       423, 293, 50, 18, 1},
  {IDC_ARDO_VeloHelp,     B, kBtn, "VloMance ? App", 477, 293, 60, 18, 1},
  {IDC_ARDO_StartWmk,     B, kWmk, "Start WMK",      255,  20, 40, 14, 1},
  {IDC_ARDO_Capture1,     B, kBtn, "Capture 1",      240,  65, 70, 20, 2},
  {IDC_ARDO_CaptureRev1,  B, kBtn, "Captr Rev 1",    240,  90, 70, 20, 2},
  ARDO_STRIP_BUTTONS,
  {IDC_ARDO_Capture2,     B, kBtn, "Capture 2",      240, 190, 70, 20, 2},
  {IDC_ARDO_CaptureRev2,  B, kBtn, "Captr Rev 2",    240, 215, 70, 20, 2},
  ARDO_STRIP_BUTTONS_2,
  {IDC_ARDO_TransitionNew,C, kNewChk, "Spd Trans", 480, 270, 64, 10, 1, kSpeedLayoutsGrey},

  // The New column's captions and forward heads. The (Off) captions reach 2
  // units further right than the others: the filler's longer text
  // ("Speed Limit 1 (Off) [Hz] ") would otherwise touch the frame's line.
  {IDC_ARDO_Spd1VoltCapNew,  L, kCap, "Spd 1  [V]",          326,  60, 50, 10, 1, kSpeedLayoutsGrey},
  {0x865, L, kMid, "APPS1", 380, 49, 35, 9, 3, kSpeedLayoutsGrey},
  {0x864, L, kMid, "APPS2", 419, 49, 35, 9, 3, kSpeedLayoutsGrey},
  {0x85F, L, kCap, "Spd  1 (On)  [Hz]",                      321,  75, 85, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd1OffCapNew,   L, kCap, "Spd  1 (Off)  [Hz]",  321,  90, 87, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd1OnDlyCapNew, L, kCap, "On Delay  [mS]",      321, 105, 85, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd1OffDlyCapNew,L, kCap, "Off Delay  [mS]",     321, 120, 85, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd2VoltCapNew,  L, kCap, "Spd 2  [V]",          326, 185, 50, 10, 1, kSpeedLayoutsGrey},
  {0x86D, L, kMid, "APPS1", 380, 174, 35, 9, 3, kSpeedLayoutsGrey},
  {0x86C, L, kMid, "APPS2", 419, 174, 35, 9, 3, kSpeedLayoutsGrey},
  {0x86A, L, kCap, "Spd  2 (On)  [Hz]",                      321, 200, 85, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd2OffCapNew,   L, kCap, "Spd  2 (Off)  [Hz]",  321, 215, 87, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd2OnDlyCapNew, L, kCap, "On Delay  [mS]",      321, 230, 85, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd2OffDlyCapNew,L, kCap, "Off Delay  [mS]",     321, 245, 85, 10, 1, kSpeedLayoutsGrey},
  {0x866, L, kCap, "Activtn Delay  [mS]",                    321, 260, 85, 10, 1, kSpeedLayoutsGrey},

  // The Current column (forward).
  {IDC_ARDO_InchingCur, C, kCurChk, "Inch Spd",   15, 35, 64, 10, 1, kSpeedLayoutsGrey},
  {0x87B,               C, kCurChk, "Velo Mance", 80, 35, 64, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Rev1OnCur,  C, kCurChk, "Rev Spd",   150, 35, 64, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd1VoltCapCur, L, kCap, "Spd 1  [V]", 11, 60, 50, 10, 1, kSpeedLayoutsGrey},
  {0x84A, L, kMid, "APPS1",  65, 49, 35, 9, 3, kSpeedLayoutsGrey},
  {0x849, L, kMid, "APPS2", 104, 49, 35, 9, 3, kSpeedLayoutsGrey},
  {0x84B, E, kCur, "",  65,  58, 35, 13, 1},
  {0x84C, E, kCur, "", 104,  58, 35, 13, 1},
  {0x83C, L, kCap, "Spd  1 (On)  [Hz]",                     6,  75, 85, 10, 1, kSpeedLayoutsGrey},
  {0x83B, E, kCur, "",  95,  73, 44, 13, 1},
  {IDC_ARDO_Spd1OffCapCur,   L, kCap, "Spd  1 (Off)  [Hz]", 6,  90, 85, 10, 1, kSpeedLayoutsGrey},
  {0x841, E, kCur, "",  95,  88, 44, 13, 1},
  {IDC_ARDO_Spd1OnDlyCapCur, L, kCap, "On Delay  [mS]",     6, 105, 85, 10, 1, kSpeedLayoutsGrey},
  {0x84D, E, kCur, "",  95, 103, 44, 13, 1},
  {IDC_ARDO_Spd1OffDlyCapCur,L, kCap, "Off Delay  [mS]",    6, 120, 85, 10, 1, kSpeedLayoutsGrey},
  {0x84E, E, kCur, "",  95, 118, 44, 13, 1},
  {0x857,               C, kCurChk, "Spd 2 ON",   15, 160, 64, 10, 1, kSpeedLayoutsGrey},
  {0x87D,               C, kCurChk, "Velo Mance", 80, 160, 64, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Rev2OnCur,  C, kCurChk, "Rev Spd",   150, 160, 64, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Spd2VoltCapCur, L, kCap, "Spd 2  [V]", 11, 185, 50, 10, 1, kSpeedLayoutsGrey},
  {0x854, L, kMid, "APPS1",  65, 174, 35, 9, 3, kSpeedLayoutsGrey},
  {0x855, L, kMid, "APPS2", 104, 174, 35, 9, 3, kSpeedLayoutsGrey},
  {0x858, E, kCur, "",  65, 183, 35, 13, 1},
  {0x859, E, kCur, "", 104, 183, 35, 13, 1},
  {0x853, L, kCap, "Spd  2 (On)  [Hz]",                     6, 200, 85, 10, 1, kSpeedLayoutsGrey},
  {0x85A, E, kCur, "",  95, 198, 44, 13, 1},
  {IDC_ARDO_Spd2OffCapCur,   L, kCap, "Spd  2 (Off)  [Hz]", 6, 215, 85, 10, 1, kSpeedLayoutsGrey},
  {0x85B, E, kCur, "",  95, 213, 44, 13, 1},
  {IDC_ARDO_Spd2OnDlyCapCur, L, kCap, "On Delay  [mS]",     6, 230, 85, 10, 1, kSpeedLayoutsGrey},
  {0x85C, E, kCur, "",  95, 228, 44, 13, 1},
  {IDC_ARDO_Spd2OffDlyCapCur,L, kCap, "Off Delay  [mS]",    6, 245, 85, 10, 1, kSpeedLayoutsGrey},
  {0x85D, E, kCur, "",  95, 243, 44, 13, 1},
  {0x846, L, kCap, "Activtn Delay  [mS]",                   6, 260, 85, 10, 1, kSpeedLayoutsGrey},
  {0x84F, E, kCur, "",  95, 258, 50, 13, 1},  // wide enough for 655350.000
  {IDC_ARDO_TransitionCur,C, kCurChk, "Spd Trans",           165, 270,  64, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_Speeds34Cur,  C, kCurChk, "Enable Speed 3, 4",     5, 280, 100, 10, 1, kSpeedLayoutsGrey},
  {IDC_ARDO_ThrottleCur,  C, kCurChk, "Enable Throttle Tune", 130, 280,  100, 10, 1, kSpeedLayoutsGrey},
  {0x842,                 C, kCurChk, "Fault Detected",        5, 293,  90, 10, 1, kSpeedLayoutsGrey},

  // Titles, frames, group titles, the strip's value and label.
  {0x891, L, kMid, "Current Settings",   5, 0, 226, 12, 4, kSpeedLayoutsGrey},
  {0x892, L, kMid, "New Settings",     320, 0, 226, 12, 4, kSpeedLayoutsGrey},
  {0x897, F, 0, "",   5,  20, 226, 116},
  {0x898, F, 0, "",   5, 145, 226, 131},
  {0x89A, F, 0, "", 320,  20, 226, 116},
  {0x899, F, 0, "", 320, 145, 226, 131},
  {IDC_ARDO_Speed1TitleCur, L, kMid, "Speed 1",   5,  20, 226, 10, 5, kTitle},
  {IDC_ARDO_Speed2TitleCur, L, kMid, "Speed 2",   5, 145, 226, 10, 5, kTitle},
  {IDC_ARDO_Speed1TitleNew, L, kMid, "Speed 1", 320,  20, 226, 10, 5, kTitle},
  {IDC_ARDO_Speed2TitleNew, L, kMid, "Speed 2", 320, 145, 226, 10, 5, kTitle},
  ARDO_STRIP_REST,

  // Separators between forward and reverse, the Current reverse column,
  // the reverse heads, the firmware line.
  {0x8B6, F, 0, "", 145,  35, 1,  96},
  {0x8B7, F, 0, "", 145, 160, 1, 111},
  {0x8B8, F, 0, "", 460,  35, 1,  96},
  {0x8B9, F, 0, "", 460, 160, 1, 111},
  {0x8C5, E, kCur, "", 150,  58, 35, 13, 1},
  {0x8C6, E, kCur, "", 189,  58, 35, 13, 1},
  {0x8CD, E, kCur, "", 180,  73, 44, 13, 1},
  {0x8D1, E, kCur, "", 180,  88, 44, 13, 1},
  {0x8D5, E, kCur, "", 180, 103, 44, 13, 1},
  {0x8D9, E, kCur, "", 180, 118, 44, 13, 1},
  {0x8C7, E, kCur, "", 150, 183, 35, 13, 1},
  {0x8C8, E, kCur, "", 189, 183, 35, 13, 1},
  {0x8CE, E, kCur, "", 180, 198, 44, 13, 1},
  {0x8D2, E, kCur, "", 180, 213, 44, 13, 1},
  {0x8D6, E, kCur, "", 180, 228, 44, 13, 1},
  {0x8DA, E, kCur, "", 180, 243, 44, 13, 1},
  {0x8DD, E, kCur, "", 180, 258, 44, 13, 1},
  {0x8BD, L, kMid, "APPS1", 150,  49, 35, 9, 3, kSpeedLayoutsGrey},
  {0x8BE, L, kMid, "APPS2", 189,  49, 35, 9, 3, kSpeedLayoutsGrey},
  {0x8BF, L, kMid, "APPS1", 150, 174, 35, 9, 3, kSpeedLayoutsGrey},
  {0x8C0, L, kMid, "APPS2", 189, 174, 35, 9, 3, kSpeedLayoutsGrey},
  {0x8C1, L, kMid, "APPS1", 465,  49, 35, 9, 3, kSpeedLayoutsGrey},
  {0x8C2, L, kMid, "APPS2", 504,  49, 35, 9, 3, kSpeedLayoutsGrey},
  {0x8C3, L, kMid, "APPS1", 465, 174, 35, 9, 3, kSpeedLayoutsGrey},
  {0x8C4, L, kMid, "APPS2", 504, 174, 35, 9, 3, kSpeedLayoutsGrey},
  {IDC_ARDO_Firmware, L, 0, "FirmWare Version:  nnn.nnn.nnn", 5, 305, 150, 9, 3, kSpeedLayoutsGrey},
};
#undef ARDO_STRIP_BUTTONS
#undef ARDO_STRIP_BUTTONS_2
#undef ARDO_STRIP_REST
#undef ARDO_STRIP_BACK

static_assert(sizeof(kControlsB) / sizeof(kControlsB[0]) == 102, "the speed-limit layout's controls");
static_assert(sizeof(kControlsA) / sizeof(kControlsA[0]) == 148, "the forward-and-reverse layout's controls");

// ---- The field table ----
// Limits of the New frequencies and delays: TuningLimits entries (maximum
// first), speed 1 at 12..19, speed 2 at 20..27; a reverse speed uses those
// of its forward speed. Every edit of the four speed groups goes through an
// edit procedure (speed_page.cpp); the activation delays take the standard
// clip.
#define ARDO(m) PAGE_TWIN(gArdoCur, gArdoNew, m)
#define REV(n, m) PAGE_TWIN(gArdoCur, gArdoNew, Xds2SeparateForwRevSpeedLimits[n].m)
#define TL(e) PageLimit(&TuningLimits[e])
#define APPS(cur, neu, field) {PageF_Number, cur, neu, field, "#0.000", {}, {}, nullptr, SpeedPage_EditApps}
#define LIMIT(cur, neu, field, hi) {PageF_Number, cur, neu, field, "####0.000", TL((hi) + 1), TL(hi), nullptr, SpeedPage_EditLimit}
const PageField kSpeedLayoutsFields[] = {
  // Forward speed 1.
  APPS (0x84B, 0x86E, ARDO(SpeedLimit1Apps1V)),
  APPS (0x84C, 0x86F, ARDO(SpeedLimit1Apps2V)),
  LIMIT(0x83B, 0x83F, ARDO(SpeedLimit1OnHz), 12),
  LIMIT(0x841, 0x844, ARDO(SpeedLimit1OffHz), 14),
  LIMIT(0x84D, 0x872, ARDO(SpeedLimit1OnDelayMs), 16),
  LIMIT(0x84E, 0x873, ARDO(SpeedLimit1OffDelayMs), 18),
  // Forward speed 2.
  APPS (0x858, 0x870, ARDO(SpeedLimit2Apps1V)),
  APPS (0x859, 0x871, ARDO(SpeedLimit2Apps2V)),
  LIMIT(0x85A, 0x876, ARDO(SpeedLimit2OnHz), 20),
  LIMIT(0x85B, 0x877, ARDO(SpeedLimit2OffHz), 22),
  LIMIT(0x85C, 0x878, ARDO(SpeedLimit2OnDelayMs), 24),
  LIMIT(0x85D, 0x879, ARDO(SpeedLimit2OffDelayMs), 26),
  // Reverse speed 1 (speed set 1).
  APPS (0x8C5, 0x8C9, REV(0, Apps1V)),
  APPS (0x8C6, 0x8CA, REV(0, Apps2V)),
  LIMIT(0x8CD, 0x8CF, REV(0, OnHz), 12),
  LIMIT(0x8D1, 0x8D3, REV(0, OffHz), 14),
  LIMIT(0x8D5, 0x8D7, REV(0, OnDelayMs), 16),
  LIMIT(0x8D9, 0x8DB, REV(0, OffDelayMs), 18),
  // Reverse speed 2 (speed set 2).
  APPS (0x8C7, 0x8CB, REV(1, Apps1V)),
  APPS (0x8C8, 0x8CC, REV(1, Apps2V)),
  LIMIT(0x8CE, 0x8D0, REV(1, OnHz), 20),
  LIMIT(0x8D2, 0x8D4, REV(1, OffHz), 22),
  LIMIT(0x8D6, 0x8D8, REV(1, OnDelayMs), 24),
  LIMIT(0x8DA, 0x8DC, REV(1, OffDelayMs), 26),
  // Activation delays [ms].
  {PageF_Number, 0x84F, 0x874, ARDO(Speed2ActivationDelayMs), "####0.000", kArdoActivationDelayMinMs, kArdoActivationDelayMaxMs},
  {PageF_Number, 0x8DD, 0x8DE, REV(1, ActivationDelayMs),    "####0.000", kArdoActivationDelayMinMs, kArdoActivationDelayMaxMs},
  // Check boxes.
  {PageF_Flag, IDC_ARDO_InchingCur, IDC_ARDO_InchingNew, ARDO(EnableInchingSpeedLimit)},
  {PageF_Flag, 0x87B, IDC_ARDO_Velo1New, ARDO(Velomance1AlgorithmTurnedON)},
  {PageF_Flag, 0x87D, IDC_ARDO_Velo2New, ARDO(Velomance2AlgorithmTurnedON)},
  {PageF_Flag, 0x857, IDC_ARDO_Speed2OnNew, ARDO(EnableSpeed2Limit)},
  {PageF_Flag, 0x842, IDC_ARDO_FaultNew, ARDO(FaultFlag)},
  {PageF_Flag, IDC_ARDO_Rev1OnCur, IDC_ARDO_Rev1OnNew, REV(0, On)},
  {PageF_Flag, IDC_ARDO_Rev2OnCur, IDC_ARDO_Rev2OnNew, REV(1, On)},
  {PageF_Flag, IDC_ARDO_TransitionCur, IDC_ARDO_TransitionNew, ARDO(Speed1To2TransitionsTurnedON)},
};
#undef ARDO
#undef REV
#undef TL
#undef APPS
#undef LIMIT
// clang-format on
static_assert(sizeof(kSpeedLayoutsFields) / sizeof(kSpeedLayoutsFields[0]) == kSpeedRows, "one row per SpeedRow");

void SpeedLayoutsBuild(UiHandle page, const PageDecl& layout) {
  Page_AddControls(page, layout);
  Ui_SetHandler(page, Page_ArdoSpeed_Callback);
  Page_ArdoSpeed_Callback(page, UiEvent{UiMsg_Init});
  Ui_ShowDialog(page, true);
}

}  // namespace

const PageDecl kSpeedPage = Page_Decl(kControlsA, kSpeedLayoutsFields);
const PageDecl kSpeedPageB = Page_Decl(kControlsB, kSpeedLayoutsFields);

size_t SpeedPage_RowOf(const PageField& f) { return static_cast<size_t>(&f - kSpeedLayoutsFields); }

void Page_ArdoSpeed_Build_A(UiHandle page) { SpeedLayoutsBuild(page, kSpeedPage); }
void Page_ArdoSpeed_Build_B(UiHandle page) { SpeedLayoutsBuild(page, kSpeedPageB); }
