// The speed-sensor capture (speed_capture.h) and the speed-control page's
// targets for it (speeds 1 and 2, forward and reverse).
//
// Live-sample reply (Cmd 0x41 / 1; frame offsets, high byte first):
//   OFFSET  SIZE  MEANING
//   5       2     APPS1 A/D count
//   7       2     APPS2 A/D count
//   9       2     speed-sensor period in 16 us units: F = 62500 / period Hz
//   11      4     not used here
//   15      2     PWM APPS1 pulse width in clock counts (PWM pedals)
//   17      2     PWM APPS2 pulse width
//
// Gains, with P = 500000 / (8 F) and T = 500000 / (0.47 x 8 F):
//   Kp = 1024 x CountsToFull / (T - P)
//   Ki = 1024 x 0.22 x ThrottleCounts / Kp x 65536 / 65535
//   Kd = (1024 x 0.04 x ThrottleCounts / Kp x 256) / (500000 x 0.05 / (8 F))
// A wide-band sensor counts four times the frequency; the gains use the
// frequency before that. The plain limit is 0.95 F on, 0.9 of that off,
// 100 ms delays.
//
// Everything is worked out before anything is stored: a failed exchange
// (the link's box says why; the capture adds none), a short
// reply, a period of 0 (no speed signal), a throttle at full (a zero Kp)
// or a flat joystick calibration ends the capture with a message and
// leaves the New settings as they were. A throttle at or past full (921
// counts and more) leaves no headroom: its Kp is 0 or negative, and such
// gains are refused too.
#include <cmath>

#include "app/pages/speed_capture.h"
#include "app/pages/speed_page_internal.h"
#include "app/pages/speed_page_state.h"
#include "screens/tuning_assistant/velomance_tuning.h"
#include "foundation/format_mask.h"
#include "foundation/real.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/shared_inputs.h"

// A failed exchange has been reported by the link (silence, a refusal, a
// reply cut short): the command ends without a box of its own.
bool SpeedPage_Reidentify(uint8_t idAddress) { return Ecm_IdentifyAgain(idAddress) == IdentResult::Identified; }

namespace {

constexpr int kLiveSampleBytes = 14;   // frame bytes 5 to 18 (the PWM pulse widths)
constexpr int kPlainSampleBytes = 6;   // frame bytes 5 to 10

bool Finite(Real v) { return std::isfinite(v); }

uint16_t SpeedCaptureWord(int frameOffset) {
  return static_cast<uint16_t>((gRxBuf[static_cast<size_t>(frameOffset)] << 8) | gRxBuf[static_cast<size_t>(frameOffset) + 1]);
}

const std::string kFailed = "Speed Sensor Capture Failed - ";

void Refuse(const char* why) { Msg_Box(kFailed + why, " ", MsgBox_IconError); }

bool UseTuningWindow() {
  return gPfArdo_MaxSpdHzAndMphCapture != 0 && gSpeedConvMul != 0 && gVelomanceCaptureStopUsing == 0;
}

// What a capture works out, before any of it is stored.
struct CaptureResult {
  Real apps1V = 0, apps2V = 0;
  bool digital = false;  // counts and agreement word below apply
  uint16_t apps1Dig = 0, apps2Dig = 0;
  int32_t sync = 0;
  Real countsToFull = 0, throttleCounts = 0;
  bool joySpans = false;
  Real span1 = 0, span2 = 0, ratio = 0;
  Real hz = 0, kp = 0, ki = 0, kd = 0;  // the algorithm preserve
};

// The throttle position on the digital path; false when a flat joystick
// calibration leaves no ratio to compensate with.
bool DigitalPosition(const SpeedCaptureTarget& g, Real a1, Real a2, CaptureResult& r) {
  const bool joystick = gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0;
  if (joystick) a2 = Input_Range_Check(a1);
  r.digital = true;
  r.apps1Dig = Sensor_ValueToCounts_A(a1);
  r.apps2Dig = Sensor_ValueToCounts_B(a2);
  r.sync = Sensor_SyncCounts(r.apps1Dig, r.apps2Dig);
  if (!g.reverse && joystick) {
    r.joySpans = true;
    r.span1 = std::fabs(gWOTApps1V - gIdleApps1V);
    r.span2 = std::fabs(gWOTApps2V - gIdleApps1V);
    r.ratio = r.span2 != 0 ? r.span1 / r.span2 : 0;
    if (gArdo_Xds2JoyStickAppsAsymetricAppsCompenstion != 0 && r.sync == -1) {
      if (r.ratio == 0 || !Finite(r.ratio)) return false;
      const int64_t c = kSensorIdleCount + Real_Fix((static_cast<Real>(r.apps1Dig) - kSensorIdleCount) / r.ratio);
      r.apps1Dig = static_cast<uint16_t>(c < 0 ? 0 : c > 0xFFFF ? 0xFFFF : c);
    }
  }
  r.countsToFull = kSensorWotCount - static_cast<Real>(r.apps1Dig);
  r.throttleCounts = r.apps1Dig;
  r.apps1V = a1;
  r.apps2V = a2;
  return true;
}

void AnaloguePosition(Real a1, Real a2, CaptureResult& r) {
  const bool joystick = gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0;
  const bool inverted = Input_Is_Inverted() != 0;
  if (joystick) {
    const Real centre = gIdleApps1V;
    if ((inverted && a1 > centre) || (!inverted && a1 < centre)) a1 = 2 * centre - a1;
  }
  r.apps1V = a1;
  r.apps2V = a2;
  Real d;
  if (joystick) {
    a1 = Input_Scale(a1);
    d = gWOTApps1V - a1;
  } else {
    d = inverted ? gIdleApps1V - Input_Flip(a1) : gWOTApps1V - a1;
    a1 = Input_Map(a1);
  }
  r.countsToFull = d * 1024 / gInputFullScale;
  r.throttleCounts = a1 * 1024 / gInputFullScale;
}

// The gains of frequency f (before the wide-band factor); false when they
// have no value (a zero Kp, or values beyond the real range).
bool Gains(Real f, CaptureResult& r) {
  const Real c1 = SpeedCalcConstants[0], c2 = SpeedCalcConstants[1];
  const Real c3 = SpeedCalcConstants[2], c4 = SpeedCalcConstants[3];
  const Real p = 500000 / (c1 * f);
  const Real t = 500000 / (static_cast<Real>(0.47f) * c1 * f);
  if (t - p == 0 || !Finite(t - p)) return false;
  r.kp = c2 * r.countsToFull / (t - p);
  if (!(r.kp > 0) || !Finite(r.kp)) return false;
  r.ki = c2 * static_cast<Real>(0.22f) * r.throttleCounts / r.kp * c3 / 65535;
  r.kd = (c2 * static_cast<Real>(0.04f) * r.throttleCounts / r.kp * c4) /
         (500000 * static_cast<Real>(0.05f) / (c1 * f));
  return Finite(r.ki) && Finite(r.kd);
}

bool WideBand(const SpeedCaptureTarget& g) {
  if (g.reverse) return gXds1WideBandSpeedSensorONEnabled != 0;
  if (gPfArdo_JoyStickApps == 0)
    return gPfArdo_ElectricForkLift != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 ||
           gXds1WideBandSpeedSensorONEnabled != 0;
  return gXds1WideBandSpeedSensorONEnabled != 0;
}

// Stores a worked-out capture into the target's New fields and shows it.
void Store(UiHandle dlg, const SpeedCaptureTarget& g, const CaptureResult& r) {
  const bool pwm = gPfArdo_PWMApps != 0;
  g.fields[0].Set(r.apps1V);
  g.fields[1].Set(r.apps2V);
  if (r.digital) {
    g.apps1Dig = r.apps1Dig;
    g.apps2Dig = r.apps2Dig;
    g.side = r.sync;
  }
  gCaptureCountsToFull = r.countsToFull;
  gCaptureThrottleCounts = r.throttleCounts;
  if (r.joySpans) {
    gJoyAppsSpan1 = r.span1;
    gJoyAppsSpan2 = r.span2;
    gJoyAppsSpanRatio = r.ratio;
  }
  const std::array<Real, 4> algorithm = {r.hz, r.kp, r.ki, r.kd};
  const Real on = static_cast<Real>(0.95f) * r.hz;
  const std::array<Real, 4> plain = {on, static_cast<Real>(0.9f) * on, 100, 100};
  for (size_t k = 0; k < 4; ++k) {
    *g.algorithm[k] = algorithm[k];
    *g.kept[k] = plain[k];
  }
  const std::array<Real, 4>& fields = g.algorithmOn != 0 ? algorithm : plain;
  for (size_t k = 0; k < 4; ++k) g.fields[2 + k].Set(fields[k]);
  // The six boxes (percent for PWM pedals).
  for (size_t p = 0; p < 6; ++p) {
    Real v = g.fields[p].Get();
    if (pwm && p <= 1) v = Volts_To_Pct(v);
    Ui_SetText(dlg, g.boxes[p], Format_Mask(v, "####0.000"));
  }
  if (!g.reverse && gPfArdo_PctThrottleEnabled == 0 && gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0) {
    const Real scaled = Input_Scale(g.fields[0].Get());
    g.fields[0].Set(scaled);
    g.fields[1].Set(scaled);
  }
}

}  // namespace

bool SpeedCapture_TakeSample(bool digital, Real& apps1V, Real& apps2V, Real& hz) {
  const bool pwm = gPfArdo_PWMApps != 0;
  if (gRxBuf[4] < (pwm ? kLiveSampleBytes : kPlainSampleBytes)) return false;
  gInputFullScale = Input_Full_Scale();
  gAdcFullCount = static_cast<uint16_t>(gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024);
  apps1V = gInputFullScale * SpeedCaptureWord(5) / gAdcFullCount;
  apps2V = gInputFullScale * SpeedCaptureWord(7) / gAdcFullCount;
  const uint16_t period = SpeedCaptureWord(9);
  hz = period != 0 ? 62500.0L / period : 0;
  if (pwm) {
    const Real clock = digital ? 6000000 : 16000000;
    apps1V = Pct_To_Volts(SpeedCaptureWord(15) * gArdo_Xds1PWMAPPSPWMFrequency / clock * 100);
    apps2V = Pct_To_Volts(SpeedCaptureWord(17) * gArdo_Xds1PWMAPPSPWMFrequency / clock * 100);
  }
  return true;
}

void SpeedCapture_Run(UiHandle page, const SpeedCaptureTarget& g) {
  // 1-2. The speed-tuning window first, where the module captures the
  // maximum speed.
  gVelomanceCaptureTaken = 0;
  if (UseTuningWindow()) {
    gSpeedCaptureTarget = g.captureCode;
    Velomance_Tuning_Screen(page);
  }
  // 3. The module again: its product bits and feature flags.
  if (!SpeedPage_Reidentify(0)) return;
  // 4.
  if (gGen2Product == 0 ||
      (gPfArdo_APPSCapture == 0 && gPfTess_APPSCapture == 0 && gPfIdle_IdleCtrlHasAppsCapture == 0)) {
    Msg_Box("Speed Sensor Amplitude & Hz Capture is not available in this Module ", " ", MsgBox_IconError);
    return;
  }
  // 5. The live sample.
  if (!Corvan_Request(gEcmTargetId, Cmd_LiveSample, 1)) return;  // the link has said why
  // 6-7. Volts and frequency.
  const bool digital = g.reverse || gPfArdo_PctThrottleEnabled != 0;
  Real a1 = 0, a2 = 0, f = 0;
  if (!SpeedCapture_TakeSample(digital, a1, a2, f)) {
    Refuse("Incomplete Data from Module ");
    return;
  }
  // 8. The window's values, when it was used (the user may have ticked
  // "Stop Using" meanwhile).
  if (UseTuningWindow()) {
    if (gVelomanceCaptureTaken == 0) return;
    a1 = gVelomanceCaptureApps1V;
    a2 = gVelomanceCaptureApps2V;
    f = gVelomanceCaptureHz;
  }
  if (!(f > 0) || !Finite(f)) {
    Refuse("No Speed Sensor Signal ");
    return;
  }
  // 9-12.
  SpeedCalcConstants = {8, 1024, 65536, 256};
  CaptureResult r;
  if (digital) {
    if (!DigitalPosition(g, a1, a2, r)) {
      Refuse("Flat Joystick Calibration ");
      return;
    }
  } else {
    AnaloguePosition(a1, a2, r);
  }
  if (!Gains(f, r)) {
    Refuse("Throttle Position Gives No Gains ");
    return;
  }
  // 13-15.
  r.hz = WideBand(g) ? f * 4 : f;
  Store(page, g, r);
}

void SpeedCapture_Run(UiHandle page, SpeedGroup group) {
  const SpeedGroupNew g = SpeedPage_Group(group);
  const PageField* rows = &kSpeedPage.Fields[SpeedRow(group, kSpeedApps1)];
  std::array<PageRef, 6> fields;
  std::array<int, 6> boxes{};
  for (size_t p = 0; p < kSpeedParts; ++p) {
    fields[p] = rows[p].New;
    boxes[p] = rows[p].NewId;
  }
  SpeedCapture_Run(page, SpeedCaptureTarget{g.reverse, g.captureCode, g.algorithmOn, g.algorithm, g.plain, fields,
                                            g.apps1Dig, g.apps2Dig, g.sync, boxes});
}
