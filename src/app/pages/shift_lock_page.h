// The shift-lock (Tessarin) page, the only page of tab 1: the transmission-
// lock settings, Current (left, display only) beside New (right, edited),
// with the middle strip of feature-screen buttons.
//
//   Page_Tessarin_Build        the page's controls, fonts and handler
//   Page_Tessarin_Callback     takes New edits and runs the buttons
//   MainPage1_Show             the Current filler (READ, Open)
//   MainPage_Layout_MastLimit  the New filler (COPY, the pedal calculator):
//                              also the optional controls and, once per
//                              page, the two mast-limit buttons
#pragma once

#include <cstdint>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

void Page_Tessarin_Build(UiHandle page);
intptr_t Page_Tessarin_Callback(UiHandle page, const UiEvent& ev);
void MainPage1_Show(UiHandle page);
void MainPage_Layout_MastLimit(UiHandle page);

// The page's tables (shift_lock_page.cpp), for its fillers.
extern const PageDecl kShiftLockPage;

// Rows of kShiftLockPage's field table.
enum ShiftLockRow : size_t {
  kTessRow_SpeedHigh,
  kTessRow_SpeedLow,
  kTessRow_SpeedHighDelay,
  kTessRow_SpeedLowDelay,
  kTessRow_ThrottleSetV,
  kTessRow_ThrottleReleaseV,
  kTessRow_ThrottleDelay,
  kTessRow_BrakeApps1,
  kTessRow_BrakeApps2,
  kTessRow_GearApps1,
  kTessRow_GearApps2,
  kTessRow_SetPct,
  kTessRow_ReleasePct,
  kTessRow_BrakePct,
  kTessRow_GearPct,
  kTessRow_ShiftAbove,
  kTessRow_ThrottleDelayOn,
  kTessRow_EngineBrake,
  kTessRow_OutputFault,
  kTessRows
};

// Whether the module's layout holds the value of a row (shift_lock_fillers.cpp):
// where it does not, both columns show the row's boxes "N/A" greyed.
bool ShiftLockPage_RowHeld(size_t row);

// Control ids the fillers and the handler name.
enum ShiftLockId : int {
  IDC_TESS_PctHeadCur1 = 0x444,
  IDC_TESS_PctHeadNew1 = 0x445,
  IDC_TESS_PctHeadCur2 = 0x446,
  IDC_TESS_PctHeadNew2 = 0x447,
  IDC_TESS_PctSetCur = 0x448,
  IDC_TESS_PctReleaseCur = 0x449,
  IDC_TESS_PctSetNew = 0x44A,
  IDC_TESS_PctReleaseNew = 0x44B,
  IDC_TESS_PctBrakeCur = 0x44C,
  IDC_TESS_PctGearCur = 0x44D,
  IDC_TESS_PctBrakeNew = 0x44E,
  IDC_TESS_PctGearNew = 0x44F,
  IDC_TESS_ShowPct = 0x450,
  IDC_TESS_EatShift = 0x453,
  IDC_TESS_TransIo = 0x2BD,
  IDC_TESS_SoftStop = 0x2BE,
  IDC_TESS_WetBrake = 0x2BF,
  IDC_TESS_MastLimit = 0x2C0,
  IDC_TESS_MastCapture = 0x2C1,
  IDC_TESS_EngineBrakeNew = 0x425,
};
