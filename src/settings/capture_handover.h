// The hand-over between the speed-control page's captures and the live
// speed-tuning window: which speed the window serves, whether its capture
// button was pressed, its "Stop Using" box and what it captured.
//
// The two sides name these values apart; each value is stored once, under
// the page's name, and the window's name is a reference to it:
//
//   page's name                    window's name            meaning
//   gVelomanceCaptureSpeed         gSpeedCaptureTarget      the speed served: n for a
//                                                           forward speed, 11 x n for
//                                                           the reverse set of speed n
//   gVelomanceCaptureTaken         gSpeedCaptureDone        1 after the window's capture
//   gVelomanceCaptureStopUsing     gSpeedCaptureStopUsing   the "Stop Using" box (kept
//                                                           between openings)
//   gVelomanceCaptureApps1V        gSpeedCaptureApps1V      captured APPS1 [V]
//   gVelomanceCaptureApps2V        gSpeedCaptureApps2V      captured APPS2 [V]
//   gVelomanceCaptureHz            gSpeedCaptureHz          captured speed [Hz]
#pragma once

#include <cstdint>

#include "foundation/real.h"

extern int32_t gVelomanceCaptureSpeed;
extern int32_t gVelomanceCaptureTaken;
extern int32_t gVelomanceCaptureStopUsing;
extern Real gVelomanceCaptureApps1V;
extern Real gVelomanceCaptureApps2V;
extern Real gVelomanceCaptureHz;

extern int32_t& gSpeedCaptureTarget;
extern int32_t& gSpeedCaptureDone;
extern int32_t& gSpeedCaptureStopUsing;
extern Real& gSpeedCaptureApps1V;
extern Real& gSpeedCaptureApps2V;
extern Real& gSpeedCaptureHz;
