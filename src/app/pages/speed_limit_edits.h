// The APPS threshold edit that the speed-control page (speeds 1 and 2) and
// the speed limits 3 to 6 screens share: one typed APPS1 or APPS2 value of
// one speed limit, clipped by the pedal type, shown, and stored in volts
// with what follows from it.
//
//   clip   PWM pedal (the box holds percent): 5 .. 95 % as the pedal map
//          sees it (on a joystick, as it sees the volts of the percentage);
//          percent-throttle module: 0 .. full scale; otherwise a forward
//          box 0 .. its TuningLimits bound as the pedal map sees it and a
//          reverse box unclipped
//   APPS1  rewrites APPS2 from it (Input_Range_Check)
//   PWM    percentages are stored as volts
//   scale  a joystick on a module without percent throttle keeps the scaled
//          APPS1 volts in both fields of a forward speed
//   counts a percent-throttle module recomputes the counts (APPS1 both,
//          APPS2 its own) and their agreement word
#pragma once

#include <cstdint>

#include "app/pages/page_decl.h"
#include "foundation/real.h"
#include "platform/ui/ui.h"

struct SpeedAppsTarget {
  PageRef apps1, apps2;  // the New thresholds [V]
  uint16_t& apps1Dig;
  uint16_t& apps2Dig;
  int32_t& side;
  int apps1Box, apps2Box;  // the New boxes
  bool reverse;
  Real bound1, bound2;     // the forward clip's upper limits (TuningLimits)
};

void SpeedApps_Edit(UiHandle page, const SpeedAppsTarget& t, bool apps1, Real typed);
