// "Gen2 Traction Control at Maximum Steering Angle" (steering_angle_dlg.h),
// 376 x 373, grey, the dialog font with "MS Sans Serif" 8 bold for "NOTE:"
// and the two group boxes.
//
//   box    taken into (a text with a comma keeps it)   range        then
//   0x687  speed increment 1 [Hz/s]                    100 .. 25,500  steps of 100, nearest even
//   0x688  speed increment 2                           100 .. 25,500
//   0x68B  wheel slip [%]                              0.05 .. 90     gain = whole count / slip x 100
//   0x68E  noise margin [%]                            0 .. 1,600     Hz = W x % / 32 / 100
//   0x690  throttle increments [mV]                    1 .. 1,249.98  idle-to-WOT time
//   0x699  parameter transition, rounded               0 .. 128
//   0x693, 0x695, 0x694  max left, straight, max right [V]  0 .. 5    Steer_Angle_Check
//   0x69D..0x69F  capture the voltage (live sample frame bytes 17-18), unclipped
//
// Actual ramps and the noise margin in Hz are shown x 4 on electric fork
// lifts. Derived values without a finite result show "N/A"; a slip taken
// with a five-percent count of 0 stores nothing.
#include "screens/speed_tuning/steering_angle_dlg.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/number_reader.h"
#include "screens/speed_tuning/sensor_capture.h"
#include "screens/speed_tuning/traction_dlg.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/scaling_state.h"
#include "settings/shared_inputs.h"
#include "settings/settings_records.h"
#include "settings/speed_control_image.h"
#include "settings/steering_angle.h"

Real gSteerMaxSpeedIncrementHzPerS = 0;
Real gSteerInTractionSpeedIncrementHzPerS = 0;
Real gSteerWheelSlipPct = 0;
Real gSteerWheelSpeedHz = 0;
Real gSteerNoiseMarginPct = 0;
Real gSteerIdleToWotTime = 0;

namespace {

constexpr int kIdEnable = 0x686, kIdRamp1 = 0x687, kIdRamp2 = 0x688, kIdSlip = 0x68B, kIdNoisePct = 0x68E,
              kIdThrottle = 0x690, kIdTransition = 0x699, kIdLeft = 0x693, kIdStraight = 0x695, kIdRight = 0x694,
              kIdCaptureLeft = 0x69D, kIdCaptureStraight = 0x69E, kIdCaptureRight = 0x69F, kIdKp = 0x68C,
              kIdWheel = 0x68D, kIdNoiseHz = 0x68F, kIdIdleToWot = 0x691, kIdActual1 = 0x689, kIdActual2 = 0x68A,
              kIdRate = 0x692;
constexpr int kValueControls[] = {kIdRamp1,   kIdRamp2,     kIdActual1, kIdActual2,     kIdSlip,
                                  kIdKp,      kIdWheel,     kIdNoisePct, kIdNoiseHz,    kIdThrottle,
                                  kIdIdleToWot, kIdRate,    kIdTransition, kIdLeft,     kIdStraight,
                                  kIdRight,   kIdCaptureLeft, kIdCaptureStraight, kIdCaptureRight};

void Take(UiHandle dlg, const PageField& f, Real typed);

constexpr PageControl Box(int id, int x, int y) { return Tf_NewBox(id, x, y, 50, 13); }
constexpr PageControl Shown(int id, int x, int y) { return Tf_CurBox(id, x, y, 50, 13); }
constexpr PageControl Text(int id, const char* t, int x, int y, int w, int h = 10) { return Tf_Note(id, t, x, y, w, h, 0); }
constexpr PageControl Centred(int id, const char* t, int x, int y, int w, int h) {
  return {id, UiKind_Label, UiS_Center, t, x, y, w, h, 0, PageColors_Page};
}
constexpr PageControl Group(int id, const char* t, int x, int y, int w, int h) {
  return {id, UiKind_GroupBox, UiS_Center, t, x, y, w, h, 0, PageColors_Page};
}

// clang-format off
const PageControl kControls[] = {
    {kIdEnable, UiKind_CheckBox, UiS_TabStop, "Enable Traction Control at Maximum Steering Angle", 20, 10, 180, 10, 0,
     PageColors_Page},
    Box(kIdRamp1, 165, 59), Box(kIdRamp2, 165, 76), Box(kIdSlip, 165, 127), Box(kIdNoisePct, 164, 170),
    Box(kIdThrottle, 164, 208), Box(kIdTransition, 50, 265),
    Box(kIdLeft, 163, 265), {kIdCaptureLeft, UiKind_Button, UiS_TabStop, "Capture Left", 163, 285, 50, 15},
    Box(kIdStraight, 227, 265), {kIdCaptureStraight, UiKind_Button, UiS_TabStop, "Capture Straight", 222, 285, 60, 15},
    Box(kIdRight, 290, 265), {kIdCaptureRight, UiKind_Button, UiS_TabStop, "Capture Right", 291, 285, 50, 15},
    Shown(kIdKp, 228, 127), Shown(kIdWheel, 291, 127), Shown(kIdNoiseHz, 291, 169), Shown(kIdIdleToWot, 228, 208),
    Text(0x5EB, "Maximum Speed Increment  [Hz/Sec]", 29, 62, 134),  // as wide as their texts
    Text(0x5EE, "Wheel Slip [%]  for 5% Throttle Reduction", 28, 129, 136),
    Text(0x5E7, "NOTE:", 10, 314, 30),
    // The long notes in the program's note font, so that each keeps to its line.
    Tf_Note(0x5E8, "Maximum Speed Increment is the maximum allowed speed Increase without activating traction "
                   "control", 42, 314, 330, 10, 3),
    Tf_Note(0x5E9, "In Traction Speed Increment is the maximum allowed speed increase when traction control is "
                   "activated", 42, 326, 325, 10, 3),
    Group(0x5DD, "Traction Control Parameters", 20, 25, 335, 205),
    Text(0x5EF, "Assigned Noise Margin  [%]", 30, 172, 115),
    Centred(0x5F0, "Wheel Slip Gain", 231, 107, 45, 18),
    Tf_Note(0x5EA, "Assigned Noise Margin is the margin between programmed Speed Increment and vehicle speed", 42,
            338, 325, 10, 3),
    Text(0x5EC, "In Traction Speed Increment  [Hz/Sec]", 29, 78, 130),
    Centred(0x5F1, "Wheel Speed [Hz]  for Spd Ramp at 100 [Hz]", 286, 97, 60, 28),
    Centred(0x5F2, "Noise Margin [Hz]", 295, 149, 45, 18),
    Text(0x5F4, "(Speed Ramp 1)", 220, 62, 60), Text(0x5F3, "(Speed Ramp 2)", 220, 78, 60),
    Text(0x5FA, "Throttle Increments  [mV]", 30, 210, 115),
    Centred(0x5FB, "Idle to WOT Time [S]", 220, 188, 61, 18),
    Tf_Note(0x5F5, "Low Speed Throttle Increments is the maximum throttle voltage change per 10mS cycle, until the "
                   "Raw Apps voltage is reached.", 42, 350, 325, 21, 3),
    Centred(0x5F6, "Normalized Ramps", 165, 41, 45, 18), Centred(0x5F7, "Actual Ramps", 300, 41, 36, 18),
    Shown(kIdActual1, 291, 59), Shown(kIdActual2, 291, 76), Shown(kIdRate, 291, 208),
    Centred(0x5FF, "Throttle Increments [V/S]", 287, 188, 61, 18),
    Centred(0x696, "Max Left", 166, 255, 45, 10), Centred(0x697, "Straight", 230, 255, 45, 10),
    Centred(0x698, "Max Right", 292, 255, 45, 10),
    Centred(0x69A, "Parameter Transition", 53, 248, 45, 15),
    Centred(0x69B, "128 --> Linear     0 --> Cubic", 50, 282, 50, 15),
    Group(0x69C, "Steering Angle", 20, 239, 335, 66),
};

const PageField kFields[] = {
    {PageF_Flag, 0, kIdEnable, {}, PageRef(&gEflTractionEnabled)},
    {PageF_Number, 0, kIdRamp1, {}, {}, "###,###.00", 100.0, 25500.0, nullptr, Take},
    {PageF_Number, 0, kIdRamp2, {}, {}, "###,###.00", 100.0, 25500.0, nullptr, Take},
    {PageF_Number, 0, kIdSlip, {}, {}, "##,###.00", 0.05, 90.0, nullptr, Take},
    {PageF_Number, 0, kIdNoisePct, {}, {}, "##,###.00", 0.0, 1600.0, nullptr, Take},
    {PageF_Number, 0, kIdThrottle, {}, {}, "##,###.00", 1.0, 1249.98, nullptr, Take},
    {PageF_Number, 0, kIdTransition, {}, {}, "##,###", 0.0, 128.0, nullptr, Take},
    {PageF_Number, 0, kIdLeft, {}, {}, "##,##0.000", 0.0, 5.0, nullptr, Take},
    {PageF_Number, 0, kIdStraight, {}, {}, "##,##0.000", 0.0, 5.0, nullptr, Take},
    {PageF_Number, 0, kIdRight, {}, {}, "##,##0.000", 0.0, 5.0, nullptr, Take},
};
// clang-format on
const PageDecl kPage = Page_Decl(kControls, kFields);

bool Finite(Real v) { return std::isfinite(static_cast<double>(v)); }
Real Ratio(Real a, Real b) { return b != 0 ? a / b : Real(NAN); }
void Show(UiHandle dlg, int id, Real v, const char* mask) { Ui_SetText(dlg, id, Finite(v) ? Format_Mask(v, mask) : "N/A"); }
Real EflFactor() { return gPfArdo_ElectricForkLift != 0 ? 4 : 1; }

Real IdleToWot() {
  const TractionPedal p = Traction_Pedal();
  return Ratio(p.Wot - p.Idle, gSteerThrottleIncrements / 1000) / 100;
}
Real Wheel(Real slip) { return Ratio(100, 1 - slip / 100); }

void ShowValues(UiHandle dlg) {
  Show(dlg, kIdRamp1, gSteerMaxSpeedIncrementHzPerS, "###,###.00");
  Show(dlg, kIdRamp2, gSteerInTractionSpeedIncrementHzPerS, "###,###.00");
  Show(dlg, kIdActual1, Ratio(gSteerMaxSpeedIncrementHzPerS, gTractionRampScale) * EflFactor(), "###,###.00");
  Show(dlg, kIdActual2, Ratio(gSteerInTractionSpeedIncrementHzPerS, gTractionRampScale) * EflFactor(), "###,###.00");
  Show(dlg, kIdSlip, gSteerWheelSlipPct, "##,###.00");
  Show(dlg, kIdKp, gSteerKp, "##,###");
  Show(dlg, kIdWheel, Wheel(gSteerWheelSlipPct), "##,###.00");
  Show(dlg, kIdNoisePct, gSteerNoiseMarginPct, "##,###.00");
  Show(dlg, kIdNoiseHz, gSteerNoiseMarginHz * EflFactor(), "##,###.00");
  Show(dlg, kIdThrottle, gSteerThrottleIncrements, "##,###.00");
  Show(dlg, kIdIdleToWot, IdleToWot(), "##,###.00");
  Show(dlg, kIdRate, Ratio(std::fabs(gWOTApps1V - gIdleApps1V), IdleToWot()), "##,###.00");
  Show(dlg, kIdTransition, gSteerParamTransition, "##,###");
  Show(dlg, kIdLeft, gSteerMaxLeftV, "##,##0.000");
  Show(dlg, kIdStraight, gSteerStraightV, "##,##0.000");
  Show(dlg, kIdRight, gSteerMaxRightV, "##,##0.000");
}

void ShowState(UiHandle dlg, bool on) {
  for (int id : kValueControls) Ui_Enable(dlg, id, on);
  if (on) {
    ShowValues(dlg);
    return;
  }
  for (int id : kValueControls)
    if (id < kIdCaptureLeft || id > kIdCaptureRight) Ui_SetText(dlg, id, "N/A");
}


void Fill(UiHandle dlg) {
  for (int id : {0x5E7, 0x5DD, 0x69C}) Ui_SetFont(dlg, id, UiFont{"MS Sans Serif", 8, true});
  Ui_Enable(dlg, kIdEnable, true);
  if (gPfArdo_ElectricForkLift == 0) {
    Ui_SetCheck(dlg, kIdEnable, false);
    ShowState(dlg, false);
    return;
  }
  Ui_SetCheck(dlg, kIdEnable, gSteeringAngleTractionEnabled != 0);
  gSteerMaxSpeedIncrementHzPerS = gSteerMaxSpeedIncrement * 100.0L;
  gSteerInTractionSpeedIncrementHzPerS = gSteerInTractionSpeedIncrement * 100.0L;
  gSteerKp = std::max(std::min(gSteerKp, Real(65535)), Real(47));
  const Real count = Traction_FivePercentCount(Traction_Pedal().Wot);
  gSteerWheelSlipPct = count / gSteerKp * 100;
  gSteerWheelSpeedHz = Wheel(gSteerWheelSlipPct);
  gSteerNoiseMarginPct = Ratio(gSteerNoiseMarginHz, gWOTSpeedPerHz) * 32 * 100;
  gSteerIdleToWotTime = IdleToWot();
  // A value without a finite result is kept as 0 and shown "N/A" (the
  // display works the ratios out again).
  for (Real* w : {&gSteerWheelSpeedHz, &gSteerNoiseMarginPct, &gSteerIdleToWotTime})
    if (!Finite(*w)) *w = 0;
  ShowState(dlg, gSteeringAngleTractionEnabled != 0);
}

// The typed number; a text with a comma leaves v as it was.
void Typed(UiHandle dlg, int id, Real& v) {
  const std::string t = Ui_GetText(dlg, id);
  if (t.find(',') == std::string::npos) v = Number_Read(t);
}
Real Limit(Real v, const PageField& f) { return std::max(std::min(v, f.Hi.Get()), f.Lo.Get()); }

void TakeVoltage(UiHandle dlg, const PageField& f, Real& v, int32_t check) {
  Typed(dlg, f.NewId, v);
  v = Limit(v, f);
  Steer_Angle_Check(check);
  Show(dlg, f.NewId, v, f.Mask);
}

void Take(UiHandle dlg, const PageField& f, Real) {
  switch (f.NewId) {
    case kIdRamp1:
    case kIdRamp2: {
      const bool one = f.NewId == kIdRamp1;
      Real& wv = one ? gSteerMaxSpeedIncrementHzPerS : gSteerInTractionSpeedIncrementHzPerS;
      Typed(dlg, f.NewId, wv);
      wv = Limit(wv, f);
      (one ? gSteerMaxSpeedIncrement : gSteerInTractionSpeedIncrement) = static_cast<uint16_t>(Real_RoundEven(wv * 0.01L));
      Show(dlg, f.NewId, wv, f.Mask);
      Show(dlg, one ? kIdActual1 : kIdActual2, Ratio(wv, gTractionRampScale) * EflFactor(), "###,###.00");
      break;
    }
    case kIdSlip: {
      Real slip = Finite(gSteerWheelSlipPct) ? gSteerWheelSlipPct : 0;
      Typed(dlg, f.NewId, slip);
      slip = Limit(slip, f);
      const Real whole = std::floor(Traction_FivePercentCount(Traction_Pedal().Wot));
      if (whole >= 1) {  // else no gain gives a 5 % reduction: nothing is stored
        gSteerKp = static_cast<Real>(Real_RoundEven(whole / slip * 100));
        gSteerKp = std::max(std::min(gSteerKp, Real(65535)), whole);
        gSteerWheelSlipPct = whole / gSteerKp * 100;
        gSteerWheelSpeedHz = Wheel(gSteerWheelSlipPct);
      }
      Show(dlg, kIdSlip, whole >= 1 ? gSteerWheelSlipPct : Real(NAN), "##,###.00");
      Show(dlg, kIdKp, gSteerKp, "##,###");
      Show(dlg, kIdWheel, whole >= 1 ? gSteerWheelSpeedHz : Real(NAN), "##,###.00");
      break;
    }
    case kIdNoisePct:
      if (!Finite(gSteerNoiseMarginPct)) gSteerNoiseMarginPct = 0;
      Typed(dlg, f.NewId, gSteerNoiseMarginPct);
      gSteerNoiseMarginPct = Limit(gSteerNoiseMarginPct, f);
      gSteerNoiseMarginHz = gWOTSpeedPerHz * gSteerNoiseMarginPct / 32 / 100;
      Show(dlg, kIdNoisePct, gSteerNoiseMarginPct, "##,###.00");
      Show(dlg, kIdNoiseHz, gSteerNoiseMarginHz * EflFactor(), "##,###.00");
      break;
    case kIdThrottle:
      Typed(dlg, f.NewId, gSteerThrottleIncrements);
      gSteerThrottleIncrements = Limit(gSteerThrottleIncrements, f);
      gSteerIdleToWotTime = Finite(IdleToWot()) ? IdleToWot() : 0;
      Show(dlg, kIdThrottle, gSteerThrottleIncrements, "##,###.00");
      Show(dlg, kIdIdleToWot, IdleToWot(), "##,###.00");
      Show(dlg, kIdRate, Ratio(std::fabs(gWOTApps1V - gIdleApps1V), IdleToWot()), "##,###.00");
      break;
    case kIdTransition: {
      Real v = gSteerParamTransition;
      Typed(dlg, f.NewId, v);
      const int64_t r = Real_RoundEven(std::max(std::min(v, Real(1e6)), Real(-1e6)));
      gSteerParamTransition = static_cast<uint16_t>(std::clamp<int64_t>(r, 0, 128));
      Show(dlg, kIdTransition, gSteerParamTransition, "##,###");
      break;
    }
    case kIdLeft: TakeVoltage(dlg, f, gSteerMaxLeftV, SteerCheck_LeftTyped); break;
    case kIdStraight: TakeVoltage(dlg, f, gSteerStraightV, SteerCheck_StraightTyped); break;
    case kIdRight: TakeVoltage(dlg, f, gSteerMaxRightV, SteerCheck_RightTyped); break;
    default: break;
  }
}

bool ElectricForkLift() { return gPfArdo_ElectricForkLift != 0; }

void Capture(UiHandle dlg, int button) {
  if (!SensorCapture_LiveSample(ElectricForkLift, "Steering Angle Capture is not available in this Module ", true, 18))
    return;
  const Real v = gInputFullScale * SensorCapture_Word(17) / gAdcFullCount;
  struct Target {
    int button, box;
    Real& field;
    int32_t check;
  };
  const Target targets[] = {{kIdCaptureLeft, kIdLeft, gSteerMaxLeftV, SteerCheck_LeftCaptured},
                            {kIdCaptureStraight, kIdStraight, gSteerStraightV, SteerCheck_StraightCaptured},
                            {kIdCaptureRight, kIdRight, gSteerMaxRightV, SteerCheck_RightCaptured}};
  for (const Target& t : targets) {
    if (t.button != button) continue;
    t.field = v;
    Steer_Angle_Check(t.check);
    Show(dlg, t.box, t.field, "##,##0.000");
  }
}

const TuningDialog kDialog{"Gen2 Traction Control at Maximum Steering Angle", 376, 373, kPage, nullptr, Fill, nullptr};

}  // namespace

intptr_t SteeringAngle_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Command && ev.id >= kIdCaptureLeft && ev.id <= kIdCaptureRight) {
    if (TuningFrame_Clicked(ev)) Capture(dlg, ev.id);
    return 0;
  }
  TuningFrame_Handle(dlg, kDialog, ev);
  if (ev.msg == UiMsg_Command && ev.id == kIdEnable) ShowState(dlg, gSteeringAngleTractionEnabled != 0);
  return 0;
}

int SteeringAngle_Dlg(UiHandle owner) { return TuningFrame_Show(owner, kDialog, SteeringAngle_Callback); }
