// The APPS calculator's captures and its idle-switch log (apps_calc.h,
// apps_calc_capture.h).
//
// Every capture identifies the module again (Ecm_IdentifyAgain), checks its
// capture feature, and samples gEcmTargetId: a Gen 2 module with the live
// sample 0x41 / 1, a first-generation one with 0x46 (idle, neutral) or 0x4B.
// The command follows the generation the identification found. Values are
// taken only from an accepted reply whose length covers every byte read;
// otherwise nothing changes.
#include <cmath>
#include <string>
#include <vector>

#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "screens/datalog/datalog_graph.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "screens/speed_tuning/apps_calc.h"
#include "screens/speed_tuning/apps_calc_capture.h"
#include "screens/speed_tuning/apps_calc_ids.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/module_state.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/shared_inputs.h"

namespace {

// Turns a module's raw reply into calibration values, and a streamed log into an idle-switch
// voltage. The button handler picks a capture; the capture calls Sample, which fills gRxBuf and
// sets the two voltage scales, and then decodes it with Volts or Duty. Decoding before Sample has
// succeeded would use stale bytes and scales. Results go to the shared settings and the shown
// copies, and the graph and derived fields are refreshed last. The log takes its own path through
// a stream and the data-log store.
constexpr const char* kNoCapture = "APPS Capture is not available in this ECM ";
constexpr const char* kNoPwmCapture = "PWM APPS Capture is not available in this ECM ";
// Spread over the 15 s of the log this is 100 samples a second, the rate by which a stalled log's
// sample count is turned into seconds.
constexpr int kLogSamplesIdleSw = 1500;

void AppsCalcCaptureShow(UiHandle dlg, int id, Real v) { Ui_SetText(dlg, id, Format_Mask(v, "#0.000")); }

// The high byte comes first: 0x01 followed by 0xF4 gives 500.
uint16_t Word(int frameOffset) { return static_cast<uint16_t>(gRxBuf[frameOffset] << 8 | gRxBuf[frameOffset + 1]); }

bool AppsCalcCapturePct() { return gPfArdo_PctThrottleEnabled != 0; }
// Ticks per second of the counts in PWM replies. It follows the same flag as the 4096 or 1024
// count scale, so both depend on the module identified last.
Real TimerClock() { return AppsCalcCapturePct() ? 6000000.0L : 16000000.0L; }
Real Volts(int frameOffset) {
  return static_cast<Real>(Word(frameOffset)) * gInputFullScale / static_cast<Real>(gAdcFullCount);
}
// On time as a percentage of the period: 1500 ticks at a set frequency of 200 Hz and a 6 MHz clock
// are 1500 * 200 / 6000000 * 100 = 5 %. The frequency comes from the setting, not from this reply.
Real Duty(int frameOffset) {
  return static_cast<Real>(Word(frameOffset)) * gArdo_Xds1PWMAPPSPWMFrequency / TimerClock() * 100;
}

// The capture exchange; true when the reply carries frame bytes up to
// lastByte. legacy is the first-generation command (0x46 or 0x4B).
bool Sample(const CorvanCommand& legacy, const char* refusal, int lastByte) {
  constexpr const char* kFailed = "APPS Capture Failed - ";
  // A failed exchange, a reply cut short among them, is told by the link.
  if (Ecm_IdentifyAgain(0) != IdentResult::Identified) return false;
  // Set after the identification and before the reply is decoded, because Volts multiplies by it.
  gInputFullScale = Input_Full_Scale();
  if (gPfTess_APPSCapture == 0 && gPfArdo_APPSCapture == 0 && (gProducts & 0x08) == 0) {
    Msg_Box(refusal, " ", MsgBox_IconError);
    return false;
  }
  const CorvanCommand cmd = gGen2Product != 0 ? Cmd_LiveSample : legacy;
  const bool ok = Corvan_Request(gEcmTargetId, cmd, 1);
  gAdcFullCount = static_cast<uint16_t>(AppsCalcCapturePct() ? 4096 : 1024);
  if (!ok) return false;
  // The length in byte 4 counts the bytes after it, so lastByte 8 needs at least 4, 18 needs 14
  // and 20 needs 16. Callers pass the index of the low byte of the last word they decode.
  if (gRxBuf[4] < lastByte - 4) {
    Msg_Box(std::string(kFailed) + "Incomplete Data from Module ", " ", MsgBox_IconError);
    return false;
  }
  return true;
}

// Capture IDLE (idle true) and Capture WOT.
void CapturePedal(UiHandle dlg, bool idle) {
  const bool pwm = gPfArdo_PWMApps != 0;
  if (!Sample(idle ? Cmd_LegacyCaptureF : Cmd_LegacyCaptureK, kNoCapture, pwm ? 18 : 8)) return;
  // PWM pedals are read as duty from bytes 15 to 18, analog ones as volts from bytes 5 to 8. Until
  // the conversion below, a1 and a2 are in the unit the page shows.
  Real a1 = pwm ? Duty(15) : Volts(5);
  Real a2 = pwm ? Duty(17) : Volts(7);
  AppsCalcCaptureShow(dlg, idle ? IDC_AC_Idle1 : IDC_AC_Wot1, a1);
  AppsCalcCaptureShow(dlg, idle ? IDC_AC_Idle2 : IDC_AC_Wot2, a2);
  (idle ? gAppsIdle1Entered : gAppsWot1Entered) = a1;
  (idle ? gAppsIdle2Entered : gAppsWot2Entered) = a2;
  // Must come before the conversion, so that it receives APPS2 in the shown unit, as the Entered
  // copies do.
  if (idle) Apps_SenseIdleSwitch(dlg, a2);
  // The calibration settings hold volts for both pedal kinds, so percentages are converted here,
  // after the boxes and the Entered copies have taken them.
  if (pwm) {
    a1 = Pct_To_Volts(a1);
    a2 = Pct_To_Volts(a2);
  }
  (idle ? gIdleApps1V : gWOTApps1V) = a1;
  (idle ? gIdleApps2V : gWOTApps2V) = a2;
  Apps_Draw_Graph(dlg);
  Apps_RefreshAccuracyError(dlg);
  Apps_RefreshCompensation(dlg);
}

// Measures the pedal's PWM frequency from the period word at bytes 19 and 20: 30000 ticks of a 6
// MHz clock give 200 Hz. The result goes to the calculator's working values; the frequency setting
// that Duty uses is not changed here.
void CapturePwm(UiHandle dlg) {
  if (!Sample(Cmd_LegacyCaptureK, kNoPwmCapture, 20)) return;
  if (gPfArdo_PWMApps == 0) return;
  const uint16_t period = Word(19);
  if (period == 0) return;  // no pedal signal: the frequency stays
  gAppsPwmFreqResult = gAppsPwmFreq1Hz = TimerClock() / period;
  AppsCalcCaptureShow(dlg, IDC_AC_PwmFreq, gAppsPwmFreq1Hz);
}

enum class Joy { Fwd, Neutral, Rev };

// One stick position per call. Forward is kept as APPS1 WOT and reverse as APPS2 WOT, both read
// from the first sensor. With a dual joystick the second sensor's readings go into the four output
// voltages.
void CaptureJoystick(UiHandle dlg, Joy which) {
  if (!Sample(which == Joy::Neutral ? Cmd_LegacyCaptureF : Cmd_LegacyCaptureK, kNoCapture, 8)) return;
  const Real a1 = Volts(5), a2 = Volts(7);
  const bool dual = gPfArdo_MoreFlgsJoyStickDualApps != 0 && gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn != 0;
  switch (which) {
    case Joy::Fwd:
      gWOTApps1V = gAppsJoyWotFwdEntered = a1;
      AppsCalcCaptureShow(dlg, IDC_AC_JoyFwd, a1);
      if (dual) {
        gOutputWOTApps1V = a2;
        AppsCalcCaptureShow(dlg, IDC_AC_JoyFwd2, a2);
      }
      break;
    case Joy::Neutral:
      // Forward and reverse travel both start at neutral, so one reading sets both idle voltages.
      gIdleApps1V = gIdleApps2V = gAppsJoyNeutralEntered = a1;
      AppsCalcCaptureShow(dlg, IDC_AC_JoyNeutral, a1);
      if (dual) {
        gOutputIdleApps1V = gOutputIdleApps2V = a2;
        AppsCalcCaptureShow(dlg, IDC_AC_JoyNeutral2, a2);
      }
      break;
    case Joy::Rev:
      gWOTApps2V = gAppsJoyWotRevEntered = a1;
      AppsCalcCaptureShow(dlg, IDC_AC_JoyRev, a1);
      if (dual) {
        gOutputWOTApps2V = a2;
        AppsCalcCaptureShow(dlg, IDC_AC_JoyRev2, a2);
      }
      break;
  }
  Apps_Draw_Graph(dlg);
  Apps_RefreshJoystickSpans(dlg);
  Apps_RefreshAccuracyError(dlg);
  Apps_RefreshCompensation(dlg);
}

}  // namespace

// Returns true when a complete log was shown, whether or not a transition voltage was taken from
// it. The stored transition changes near the end, after the graph screen has returned.
bool IdleSwitchLog_Run(UiHandle dlg, int transitionId, bool stallAxis) {
  gLogKindOpt[kLogArdo] = gLogKindOpt[kLogShutDown] = 0;
  // Cleared so that a guide line from an earlier graph cannot be taken as this log's answer; 0
  // fails the range test below.
  gLogGuideValue = 0;
  gLogSampleCountReal = 15;
  LogDuration[kLogArdo] = LogDuration[kLogShutDown] = 15;
  LogSampleCount = kLogSamplesIdleSw;
  if (Ecm_IdentifyAgain(kAddrArdo) != IdentResult::Identified) return false;  // the link has told it
  if (gGen2Product == 0 || gPfArdo_DataLoggingEnabled == 0) {
    Msg_Box("This Module/ECM Does NOT Support The Idle Switch Log Feature ", " ", MsgBox_IconError);
    return false;
  }
  std::vector<uint16_t> words;
  CaptureOutcome outcome;
  Corvan_StreamCapture(gEcmTargetId, Cmd_StartLog, kLogSamplesIdleSw, "Idle Switch Log", "Communication", words,
                       &outcome);
  // The previous log goes only when the module has started sending: a
  // refused start, a missing programmer or a silent module keep it.
  if (outcome.end == CaptureEnd::NotStarted || (outcome.completeSamples == 0 && outcome.end != CaptureEnd::Complete))
    return false;
  // The store is sized before the stream is unpacked into it. From here on the previous log is
  // gone, even if this one turns out to be incomplete.
  LogSamples.Dim(kLogSamplesIdleSw);
  LogSamples_FromStream(words, kLogSamplesIdleSw);
  gLogFileKind[kLogArdo] = gLogFileKind[kLogShutDown] = 0;
  gLogReceivedCount = outcome.completeSamples;
  gLogPartial = outcome.end == CaptureEnd::Stalled ? 1 : 0;
  gAdcFullCount = static_cast<uint16_t>(AppsCalcCapturePct() ? 4096 : 1024);
  // Fits the time axis to what arrived: 750 samples end it at 7.5 s. The caller chooses this with
  // stallAxis; the calculator does not ask for it.
  if (stallAxis && outcome.end == CaptureEnd::Stalled) gLogMaxX = outcome.completeSamples / 100.0L;
  if (outcome.end != CaptureEnd::Complete) return false;
  gLogKindOpt[kLogArdo] = gLogKindOpt[kLogShutDown] = 0;
  gLogMaxX = LogDuration[kLogShutDown];
  // Both APPS inputs are selected for the two graph kinds alike, as the module's CAN flag decides
  // just below which one opens.
  gLogSelArdo_Apps1In = gLogSelArdo_Apps2In = gLogSelSd_Apps1In = gLogSelSd_Apps2In = 1;
  if (gPfSd_CANCapabilityFlag != 0)
    DataLogGraph_Shutdown_Screen(dlg);
  else
    DataLogGraph_Ardo_Screen(dlg);
  gLogKindOpt[kLogArdo] = gLogKindOpt[kLogShutDown] = 0;
  const Real guide = gLogGuideValue;
  // The guide is accepted for an enabled idle switch on a module that has the feature, and within
  // 0 exclusive to 5 V inclusive. Otherwise the stored transition stays.
  if (gArdo_EtcAcceleratorPedalIdleSwitchEnabled != 0 && (gPfArdo_IdleSwitch != 0 || gPfTess_IdleSwitch != 0) &&
      guide > 0 && guide <= 5) {
    gArdo_IdleSwitchTransitionV = guide;
    Ui_SetText(dlg, transitionId, Format_Mask(guide, "###0.000"));
    // The count form of the transition is kept in step with the volts for modules with the
    // percent-throttle feature.
    if (AppsCalcCapturePct()) gArdo_IdleSwitchTransitionDig = Sensor_ValueToCounts_A(guide);
  }
  return true;
}

// Shows the logging notice and redraws at once, since the capture that follows holds up this
// routine until it ends. The notice is hidden on success and failure alike.
bool Apps_IdleSwitch_Log(UiHandle dlg) {
  Ui_Show(dlg, IDC_AC_Logging, true);
  Ui_Redraw(dlg);
  const bool shown = IdleSwitchLog_Run(dlg, IDC_AC_IdleTransition, false);
  Ui_Show(dlg, IDC_AC_Logging, false);
  if (shown) Apps_Show_Page(dlg);
  return shown;
}

// Maps a button id to its capture; an id not listed does nothing, so the caller may pass other
// controls.
void Apps_Capture_Command(UiHandle dlg, int id) {
  switch (id) {
    case IDC_AC_CaptureIdle: CapturePedal(dlg, true); break;
    case IDC_AC_CaptureWot: CapturePedal(dlg, false); break;
    case IDC_AC_CapturePwm: CapturePwm(dlg); break;
    case IDC_AC_CaptJoyFwd: CaptureJoystick(dlg, Joy::Fwd); break;
    case IDC_AC_CaptJoyNeutral: CaptureJoystick(dlg, Joy::Neutral); break;
    case IDC_AC_CaptJoyRev: CaptureJoystick(dlg, Joy::Rev); break;
    case IDC_AC_LogIdleSw: Apps_IdleSwitch_Log(dlg); break;
    default: break;
  }
}
