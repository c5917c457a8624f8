// The speed-limit transition throttle ramps and the fuel-saving ramp: three
// dialogs that show the Current ramp settings beside the New ones and edit
// the New copy, filled by one column refresh per side.
//
//   ArdoThrottleRamp6_Dialog  "Ardo1 - Speed Limit Transition Throttle Ramp (6 Speed)":
//                             a time into and out of each of speeds 1 to 6 and
//                             into 0 speed, each transition with its own switch
//   ArdoThrottleRamp_Dialog   "Ardo1 - Speed Limit Transition Throttle Ramp":
//                             one time for every transition
//   FuelThrottleRamp_Dialog   "DuneVale - Throttle Ramp": the one time, the
//                             throttle margins of tune ranges 3 to 6 and the
//                             margin threshold
//
// The menu's "Throttle Ramp" opens the 6-speed dialog on modules with
// gPfArdo_6SpeedThrottleRamp and the single one otherwise; the throttle
// tuning dialog opens the fuel-saving one. The dialogs give one kind of
// field the same ids, so the refresh serves all three: a group whose
// controls the open dialog lacks changes nothing on the screen (its writes
// to the settings happen all the same).
#pragma once

#include <cstddef>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

int ArdoThrottleRamp6_Dialog(UiHandle owner);
int ArdoThrottleRamp_Dialog(UiHandle owner);
int FuelThrottleRamp_Dialog(UiHandle owner);
intptr_t Ardo_ThrottleRamp_ScreenCB(UiHandle dlg, const UiEvent& ev);
intptr_t ArdoThrottleRamp_Callback(UiHandle dlg, const UiEvent& ev);
intptr_t FuelThrottleRamp_Callback(UiHandle dlg, const UiEvent& ev);

// The Current and the New column of whichever of the three is dlg.
void ThrottleRamp_RefreshFields1(UiHandle dlg);
void ThrottleRamp_RefreshFields2(UiHandle dlg);

// The field table the three dialogs share, by row.
//   kRampCol_Enable        0x5E2 / 0x5E3
//   kRampCol_Time, _Rate   0x6A8 / 0x6A9, 0x6AA / 0x6AB (single and fuel-saving)
//   kRampCol_Margin3 .. 6, _Threshold   0x7C0 / 0x7BD .. 0x7BB / 0x7BA (fuel-saving)
//   the 6-speed rows       per speed k = 1..6 from RampCol_SixRow(k): its switch,
//                          then time and ramp to the slow, then to the fast
//                          speed; the 0-speed row from RampCol_SixRow(7):
//                          switch, time, ramp
enum RampColumnRow : size_t {
  kRampCol_Enable,
  kRampCol_Time,
  kRampCol_Rate,
  kRampCol_Margin3,
  kRampCol_Margin4,
  kRampCol_Margin5,
  kRampCol_Margin6,
  kRampCol_Threshold,
  kRampCol_Six,
};
enum RampSixPart : size_t { kSix_On, kSix_SlowTime, kSix_SlowRate, kSix_FastTime, kSix_FastRate, kSixParts };
constexpr size_t RampCol_SixRow(int speed) { return kRampCol_Six + static_cast<size_t>(speed - 1) * kSixParts; }
constexpr size_t kRampColRows = RampCol_SixRow(7) + 3;  // the 0-speed row has one line
extern const PageField kRampColumnFields[kRampColRows];
