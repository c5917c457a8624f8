// The speed-control (Ardo) page of tab 2, "Ardo1": speed limits 1 and 2
// with their frequencies, delays and pedal voltages, the option check
// boxes and the strip of buttons that open the speed-control screens.
//
// Two layouts, one per page variant, share one handler, one field table and
// one pair of fillers:
//   variant 1  Page_ArdoSpeed_Build_B  the speed-limit layout: one value
//              column a side, captions written out, a "Capture" button
//              beside each speed's New values
//   variant 2  Page_ArdoSpeed_Build_A  the forward-and-reverse layout: a
//              forward and a reverse column a side, "Rev Spd" and "Captr"
//              check boxes, four capture buttons in the middle strip
// Layout A carries every control of layout B, with the same ids, and 46
// more (0x8B6 to 0x8E3); the fillers and the handler address either page
// with the same ids and rely on absent ids doing nothing.
//
//   Page_ArdoSpeed_Callback  takes New edits and check boxes, keeps the
//                            dependent values, runs the buttons, the
//                            captures and the stepper start-up
//   CurSet_Show_SpeedCtrl    the Current filler (READ, Open, screens)
//   NewSet_Show_SpeedCtrl    the New filler (COPY, the handler, screens)
//
// Both fillers write the record they show: A/D counts turned into volts on
// digital-throttle modules, each APPS2 voltage recomputed from its APPS1
// voltage, the speed-limit frequencies clamped to the limit table and the
// zone priorities defaulted to 1..6. A filler never touches the other
// column's record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

void Page_ArdoSpeed_Build_A(UiHandle page);
void Page_ArdoSpeed_Build_B(UiHandle page);
intptr_t Page_ArdoSpeed_Callback(UiHandle page, const UiEvent& ev);
void CurSet_Show_SpeedCtrl(UiHandle page);
void NewSet_Show_SpeedCtrl(UiHandle page);
// After a screen: each column that shows settings shows them again; a
// column READ or COPY has not filled yet stays empty (its filler
// would default New fields the user never saw).
void SpeedPage_ShowAgain(UiHandle page);

// The pages' tables (speed_page_layouts.cpp). Both share the field table;
// kSpeedPage carries the controls of the forward-and-reverse layout (every
// id of the page), kSpeedPageB those of the speed-limit layout.
extern const PageDecl kSpeedPage;
extern const PageDecl kSpeedPageB;

// Rows of the field table. The four speed groups (forward speeds 1 and 2,
// reverse speeds 1 and 2) have six rows each in this order: APPS1, APPS2,
// on frequency, off frequency, on delay, off delay.
enum SpeedRowPart : size_t { kSpeedApps1, kSpeedApps2, kSpeedOnHz, kSpeedOffHz, kSpeedOnDelay, kSpeedOffDelay, kSpeedParts };
enum SpeedGroup : size_t { kGroupFwd1, kGroupFwd2, kGroupRev1, kGroupRev2, kSpeedGroups };
constexpr size_t SpeedRow(SpeedGroup g, SpeedRowPart p) { return static_cast<size_t>(g) * kSpeedParts + p; }
enum SpeedRow : size_t {
  kSpeedRow_Fwd2Activation = static_cast<size_t>(kSpeedGroups) * static_cast<size_t>(kSpeedParts),
  kSpeedRow_Rev2Activation,
  kSpeedRow_Inching,
  kSpeedRow_Velo1,
  kSpeedRow_Velo2,
  kSpeedRow_Speed2On,
  kSpeedRow_Fault,
  kSpeedRow_Rev1On,
  kSpeedRow_Rev2On,
  kSpeedRow_Transition,
  kSpeedRows
};

// Control ids the fillers and the handler name (the value boxes are named
// by their rows).
enum SpeedPageId : int {
  // Captions of the rows whose text follows the speed-tuning algorithm.
  IDC_ARDO_Spd1OffCapCur = 0x83D, IDC_ARDO_Spd1OnDlyCapCur = 0x83E, IDC_ARDO_Spd1OffDlyCapCur = 0x840,
  IDC_ARDO_Spd2OffCapCur = 0x852, IDC_ARDO_Spd2OnDlyCapCur = 0x850, IDC_ARDO_Spd2OffDlyCapCur = 0x851,
  IDC_ARDO_Spd1OffCapNew = 0x860, IDC_ARDO_Spd1OnDlyCapNew = 0x861, IDC_ARDO_Spd1OffDlyCapNew = 0x862,
  IDC_ARDO_Spd2OffCapNew = 0x869, IDC_ARDO_Spd2OnDlyCapNew = 0x868, IDC_ARDO_Spd2OffDlyCapNew = 0x867,
  // APPS voltage captions ("[V]" or "[%]").
  IDC_ARDO_Spd1VoltCapCur = 0x845, IDC_ARDO_Spd2VoltCapCur = 0x856,
  IDC_ARDO_Spd1VoltCapNew = 0x863, IDC_ARDO_Spd2VoltCapNew = 0x86B,
  // Group titles.
  IDC_ARDO_Speed1TitleCur = 0x893, IDC_ARDO_Speed1TitleNew = 0x894,
  IDC_ARDO_Speed2TitleCur = 0x895, IDC_ARDO_Speed2TitleNew = 0x896,
  // Check boxes without a plain field.
  IDC_ARDO_Speeds34Cur = 0x880, IDC_ARDO_Speeds34New = 0x87F,
  IDC_ARDO_ThrottleCur = 0x881, IDC_ARDO_ThrottleNew = 0x882,
  IDC_ARDO_Capture1Choice = 0x8E1, IDC_ARDO_Capture2Choice = 0x8E0,
  // Check boxes with a field and a rule of their own.
  IDC_ARDO_InchingCur = 0x847, IDC_ARDO_InchingNew = 0x848,
  IDC_ARDO_Velo1New = 0x87C, IDC_ARDO_Velo2New = 0x87E,
  IDC_ARDO_Speed2OnNew = 0x875,
  IDC_ARDO_FaultNew = 0x843,
  IDC_ARDO_Rev1OnCur = 0x8BA, IDC_ARDO_Rev2OnCur = 0x8BB, IDC_ARDO_Rev1OnNew = 0x8DF, IDC_ARDO_Rev2OnNew = 0x8BC,
  IDC_ARDO_TransitionCur = 0x887, IDC_ARDO_TransitionNew = 0x886,
  // The calibration value and its caption, the firmware-version line.
  IDC_ARDO_CalibrationCap = 0x85E, IDC_ARDO_Calibration = 0x87A,
  IDC_ARDO_Firmware = 0x8E4,
  // Buttons.
  IDC_ARDO_StartWmk = 0x888,
  IDC_ARDO_Config = 0x88A,
  IDC_ARDO_Capture1 = 0x883,
  IDC_ARDO_Impact = 0x88B,
  IDC_ARDO_CaptureRev1 = 0x8E3,
  IDC_ARDO_ZonePriority = 0x88C,
  IDC_ARDO_CanSettings = 0x88E,
  IDC_ARDO_CanDecode = 0x89E,
  IDC_ARDO_ModuleIo = 0x88D,
  IDC_ARDO_Capture2 = 0x884,
  IDC_ARDO_Speeds34 = 0x88F,
  IDC_ARDO_CaptureRev2 = 0x8E2,
  IDC_ARDO_Speeds56 = 0x89F,
  IDC_ARDO_Velomance = 0x890,
  IDC_ARDO_MovingSpeed = 0x89D,
  IDC_ARDO_Extended = 0x889,
  IDC_ARDO_VeloHelp = 0x885,
  IDC_ARDO_CanInfo = 0x2C6,  // added by the New filler, once per page
};
