// What the files of the speed-control page share (not for other screens):
// the New-side settings of each speed group, the edit procedures of the
// field table, and the two live commands.
//
//   speed_page_layouts.cpp   the control tables and the field table
//   speed_page.cpp           the handler and its edit procedures
//   speed_fillers.cpp        CurSet_Show_SpeedCtrl, NewSet_Show_SpeedCtrl
//   speed_capture.cpp        the speed-sensor capture of the capture buttons
//   speed_stepper_startup.cpp  "Start WMK"
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/pages/speed_page.h"
#include "foundation/real.h"
#include "settings/ardo_settings.h"

// The New fields of one speed group besides its page fields: the switch of
// its speed-tuning algorithm (a reverse speed follows the forward speed of
// its number), the two preserves its page fields are kept in, its digital
// counts and their agreement word.
struct SpeedGroupNew {
  SpeedGroup group;
  bool reverse;
  int speed;                     // 1 or 2
  int32_t& algorithmOn;
  std::array<Real*, 4> algorithm;  // Hz, Kp, Ki, Kd
  std::array<Real*, 4> plain;      // on Hz, off Hz, on delay, off delay
  uint16_t& apps1Dig;
  uint16_t& apps2Dig;
  int32_t& sync;
  int32_t captureCode;           // the tuning window's code: 1, 2, 11, 22
};
SpeedGroupNew SpeedPage_Group(SpeedGroup g);

// The row of a field of the page's table, and its group and part.
size_t SpeedPage_RowOf(const PageField& f);
inline SpeedGroup SpeedPage_GroupOfRow(size_t row) { return static_cast<SpeedGroup>(row / kSpeedParts); }
inline SpeedRowPart SpeedPage_PartOfRow(size_t row) { return static_cast<SpeedRowPart>(row % kSpeedParts); }

// Edit procedures of the field table (speed_page.cpp): an APPS voltage, and
// a frequency or delay of a speed limit.
void SpeedPage_EditApps(UiHandle page, const PageField& f, Real typed);
void SpeedPage_EditLimit(UiHandle page, const PageField& f, Real typed);

// The capture of one speed group (speed_capture.cpp).
void SpeedCapture_Run(UiHandle page, SpeedGroup target);
// "Start WMK" (speed_stepper_startup.cpp).
void SpeedPage_StartStepper(UiHandle page);

// Identifies the module behind the programmer again before a live command
// (Ecm_IdentifyAgain, the identification block read at idAddress, 0: at
// the module's address). False when an exchange failed; nothing else is
// changed then, and the link has reported the failure (silence, a refusal,
// a reply cut short), so the command ends without a box of its own.
bool SpeedPage_Reidentify(uint8_t idAddress);
