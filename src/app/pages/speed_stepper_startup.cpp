// "Start WMK": powers up the stepper motor system of a speed-zone
// installation through the connected speed-control module. After the user
// confirms and the module proves to support it (a Gen 2 module with data
// logging and the Gen 2 electronic throttle), it runs a one-second data log:
// the start-log request, then 100 samples of nine 16-bit values (high byte
// first) read straight from the programmer, then the 6-byte confirmation
// (byte 2 0x41, byte 3 4). The samples land in the data-log store; a
// successful start-up ends silently.
//
// The stream is read inside the button's command, without pumping messages;
// each read waits at most the programmer's read time-out, so a module that
// stops sending ends the start-up after that time. A failed exchange of the
// identification ends it with the link's box alone. Failures:
//   stalled stream     "Waymark Star-Up Failed - Transmission Stalled/Timed
//                      Out "; the samples that came whole stay in the store,
//                      marked partial (gLogPartial, gLogReceivedCount), and
//                      the graph's X-axis ends where they end
//   short confirmation "Waymark Star-Up Failed - NO Confirmation "
//   bad confirmation   "Waymark Star-Up Failed - Bad Confirmation Data "
// No setting changes either way.
#include <vector>

#include "app/pages/speed_page_internal.h"
#include "link/corvan_commands.h"
#include "platform/sys/message_box.h"
#include "screens/datalog/log_store.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"

void SpeedPage_StartStepper(UiHandle /*page*/) {
  // 1.
  if (Msg_Box("You are about to Power-Up the Waymark Stepper Motor System", "Waymark Start-Up",
              MsgBox_IconExclamation | MsgBox_YesNo) != MsgBox_IdYes)
    return;
  // 2. The log store: one second at 100 samples a second, zeroed.
  gLogKindOpt[kLogArdo] = 0;
  gLogSampleCountReal = 1;
  LogSampleCount = static_cast<int32_t>(Real_Fix(100 * gLogSampleCountReal));
  LogSamples.Dim(LogSampleCount);
  gLogReceivedCount = 0;
  gLogPartial = 0;
  // 3-5. The speed-control module, identified again.
  if (!SpeedPage_Reidentify(kAddrArdo)) return;
  // 6.
  if (gGen2Product == 0 || gPfArdo_DataLoggingEnabled == 0 || gPfArdo_Gen2ETC == 0) {
    Msg_Box("This Module/ECM Does NOT Support The Start-Up Feature ", " ", MsgBox_IconError);
    return;
  }
  // 7-10. The log stream and its confirmation.
  std::vector<uint16_t> words;
  CaptureOutcome outcome;
  Corvan_StreamCapture(gEcmTargetId, Cmd_StartLog, LogSampleCount, "Waymark Star-Up", "Transmission", words,
                       &outcome);
  LogSamples_FromStream(words, LogSampleCount);
  gLogReceivedCount = outcome.completeSamples;
  if (outcome.end == CaptureEnd::Stalled || outcome.end == CaptureEnd::NotStarted) {
    gLogPartial = 1;
    gLogMaxX = static_cast<Real>(outcome.completeSamples) / 100;
  }
}
