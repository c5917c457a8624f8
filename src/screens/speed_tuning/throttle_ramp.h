// "Ardo1 - Throttle Ramp": how fast the throttle may follow the pedal. The
// time from idle to wide-open throttle, the speed at which the ramp limit is
// released and the speeds 1 to 3 without the ramp, Current beside New, with
// the resulting ramp in volts per second. The speed-control page opens it
// from its throttle box on modules without throttle tuning.
#pragma once

#include <cstddef>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

// The rows of the dialog's field table, which its fillers
// (app/pages/throttle_fillers.h) address.
enum ThrottleRampRow : size_t {
  kRampRow_Enable,    // 0x5E2 / 0x5E3
  kRampRow_Time,      // 0x6A8 / 0x6A9, seconds from idle to WOT
  kRampRow_EndSpeed,  // 0x6B4 / 0x6B5, Hz
  kRampRow_Rate,      // 0x6AA / 0x6AB, the resulting ramp (shown only)
  kRampRow_Disable1,  // 0x6BA / 0x6BD .. 0x6BC / 0x6BF
  kRampRow_Disable2,
  kRampRow_Disable3,
};
extern const PageDecl kThrottleRampPage;

// Builds and shows the dialog; returns when it has ended (always 0).
int ThrottleRamp_Dlg(UiHandle owner);
intptr_t ThrottleRamp_Callback(UiHandle dlg, const UiEvent& ev);
