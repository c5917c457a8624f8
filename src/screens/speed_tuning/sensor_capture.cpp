// The speed-sensor and steering captures' shared road (sensor_capture.h).
#include "screens/speed_tuning/sensor_capture.h"

#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/module_state.h"
#include "settings/shared_inputs.h"

// Gives the dialogs their frequency factors and fetches one live sample, whose reply a successful
// capture leaves in the shared gRxBuf for SensorCapture_Word to pick values from.
Real SpeedSwitchFactor() { return gXds1WideBandSpeedSensorONEnabled != 0 ? 4.0L : 1.0L; }

Real SpeedDisplayFactor() {
  // Tested first, so the switch gives 4 even with joystick APPS, which otherwise holds the factor
  // at 1.
  if (gXds1WideBandSpeedSensorONEnabled != 0) return 4.0L;
  const bool wide = gPfArdo_ElectricForkLift != 0 || gPfTess_WideBandSpeedSensorAMP != 0 ||
                    gPfArdo_WideBandSpeedSensorAMP != 0;
  return gPfArdo_JoyStickApps == 0 && wide ? 4.0L : 1.0L;
}

// Bytes 0x01, 0xF4 give 500; at + 1 must not pass the lastByte the capture was asked for.
uint16_t SensorCapture_Word(int at) { return static_cast<uint16_t>((gRxBuf[at] << 8) | gRxBuf[at + 1]); }

bool SensorCapture_LiveSample(bool (*capable)(), const char* refusal, bool fullScale, int lastByte) {
  if (Ecm_IdentifyAgain(0) != IdentResult::Identified) return false;
  if (gGen2Product == 0 || !capable()) {
    if (refusal != nullptr) Msg_Box(refusal, " ", MsgBox_IconError);
    return false;
  }
  if (fullScale) gInputFullScale = Input_Full_Scale();
  const bool answered = Corvan_Request(gEcmTargetId, Cmd_LiveSample, 1);
  gAdcFullCount = static_cast<uint16_t>(gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024);
  if (!answered) return false;  // the link has told it
  // The count in byte 4 covers the bytes after it: a lastByte of 12 needs at least 8, bytes 5 to
  // 12.
  if (gRxBuf[4] < lastByte - 4) {
    Msg_Box("Incomplete Data from Module ", " ", MsgBox_IconError);
    return false;
  }
  return true;
}
