// Globals of the speed-control page that other screens share: how the page
// shows speeds, the hand-over between the page's captures and the
// speed-tuning window, and the work values of a capture.
//
// None of them is saved; none is written by a settings reset.
// SpeedPage_ResetState puts them back to their start values (start-up
// values are all 0).
#pragma once

#include "settings/speed_calc.h"

#include <array>
#include <cstdint>

#include "foundation/real.h"

// SpeedDisplay (besides gSpeedConvMul and gSpeedConvDiv of the settings):
// set by the speed-sensor dialog and the speed-tuning window.
extern int32_t gSpeedShowHz;   // 0: the group titles show the limits as vehicle speeds
extern int32_t gSpeedUnitKph;  // vehicle speeds in kph instead of mph

// Capture hand-over with the speed-tuning window. The page's capture sets
// the target's code (1, 2, 11, 22: forward speeds 1 and 2, reverse speeds 1
// and 2) and clears Taken; the window's capture button sets Taken and the
// three values; its "Stop Using" box sets StopUsing.
extern int32_t gVelomanceCaptureSpeed;
extern int32_t gVelomanceCaptureTaken;
extern int32_t gVelomanceCaptureStopUsing;
extern Real gVelomanceCaptureApps1V;
extern Real gVelomanceCaptureApps2V;
extern Real gVelomanceCaptureHz;

// Work values of the last capture, read by the speed 3 to 6 screens and
// the speed-tuning help application: the throttle position in A/D counts
// (the distance left to full throttle, and the position itself), the
// factors of the gain formulas (8, 1024, 65536, 256) and the joystick spans.
// The same values the capture into the speed settings leaves, kept once
// (settings/speed_calc.h) under both names.
inline Real& gCaptureCountsToFull = gSpeedCalcAppsHeadroom;
inline Real& gCaptureThrottleCounts = gSpeedCalcAppsCounts;
extern Real gJoyAppsSpan1;
extern Real gJoyAppsSpan2;
extern Real gJoyAppsSpanRatio;

// 1 once the New filler has added the CAN-information button 0x2C6 to a
// page (it adds it to every newly built page that lacks it).
extern int32_t gSpeedPage_CanInfoButtonAdded;

void SpeedPage_ResetState();
