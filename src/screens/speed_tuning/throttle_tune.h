// "Ardo1 - Throttle Tuning": the throttle limited by vehicle speed for each
// of speeds 1 to 3, two speed ranges with a maximum throttle each, Current
// beside New. Its "Throttle Ramps 2, 3" box opens the fuel-saving throttle
// ramp ("DuneVale - Throttle Ramp") and then shows whether that ramp is on.
// The speed-control page opens it from its throttle box on modules with
// throttle tuning.
#pragma once

#include <cstddef>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

// The rows of the field table: five per speed n = 1..3 from
// ThrottleTune_Row(n, part), then the two bottom boxes.
enum ThrottleTunePart : size_t {
  kTunePart_Enable,     // "Enable Throttle Tuning (Speed n)"
  kTunePart_Range1Hz,   // upper end of speed range 1
  kTunePart_Max1Pct,    // maximum throttle in range 1
  kTunePart_Range2Hz,   // upper end of speed range 2
  kTunePart_Max2Pct,    // maximum throttle in range 2
  kTuneParts
};
constexpr size_t ThrottleTune_Row(int speed, ThrottleTunePart part) {
  return static_cast<size_t>(speed - 1) * kTuneParts + part;
}
constexpr size_t kTuneRow_Independent = 3 * kTuneParts;  // 0x6E6 / 0x6E5
constexpr size_t kTuneRow_Ramps = kTuneRow_Independent + 1;  // 0x6E7 / 0x6E8, shown only
extern const PageDecl kThrottleTunePage;
// The note under the Current column, shown while it shows a value at its
// limit in place of the module's (which PROGRAM replaces by the limit).
constexpr int kThrottleTuneIdAtLimitNote = 0x704;

int ThrottleTune_Dlg(UiHandle owner);
intptr_t ThrottleTune_Callback(UiHandle dlg, const UiEvent& ev);
