// The capture hand-over values and their second names (capture_handover.h).
#include "settings/capture_handover.h"

// Stores the captured speed, button, box and voltage values once, all zero at start.
int32_t gVelomanceCaptureSpeed = 0;
int32_t gVelomanceCaptureTaken = 0;
int32_t gVelomanceCaptureStopUsing = 0;
Real gVelomanceCaptureApps1V = 0;
Real gVelomanceCaptureApps2V = 0;
Real gVelomanceCaptureHz = 0;

// Binding to statics is constant initialization, so these names already work in other files'
// start-up code.
int32_t& gSpeedCaptureTarget = gVelomanceCaptureSpeed;
int32_t& gSpeedCaptureDone = gVelomanceCaptureTaken;
int32_t& gSpeedCaptureStopUsing = gVelomanceCaptureStopUsing;
Real& gSpeedCaptureApps1V = gVelomanceCaptureApps1V;
Real& gSpeedCaptureApps2V = gVelomanceCaptureApps2V;
Real& gSpeedCaptureHz = gVelomanceCaptureHz;
