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

// Runs the dialog that edits the steering-angle traction settings of electric fork lifts,
// converting between the stored settings and the units shown in the boxes. On opening, the fill
// step derives the shown values from the settings. After that, an edited number goes through the
// field table to one take routine, which reads the text, limits it, writes the setting and redraws
// the results that depend on it. The capture buttons bypass the table and store a voltage measured
// from a live sample. The globals here keep the shown units beside the settings, so both sides of
// a pair have to be updated together.
Real gSteerMaxSpeedIncrementHzPerS = 0;
// The two Hz/s globals are working copies of settings that count in steps of 100 Hz/s. On a fork
// lift they are rebuilt from those counts at each opening, so anything finer than a step lasts
// only until then.
Real gSteerInTractionSpeedIncrementHzPerS = 0;
// Derived from the gain gSteerKp: slip = five-percent count / gain x 100. A change to the gain has
// to be followed by working out this value and the wheel speed again.
Real gSteerWheelSlipPct = 0;
Real gSteerWheelSpeedHz = 0;
Real gSteerNoiseMarginPct = 0;
Real gSteerIdleToWotTime = 0;

namespace {

// The three capture ids must stay consecutive, with Left lowest and Right highest: the callback
// and ShowState recognise the capture buttons by that range, not by listing them.
constexpr int kSteeringAngleDlgIdEnable = 0x686, kSteeringAngleDlgIdRamp1 = 0x687, kSteeringAngleDlgIdRamp2 = 0x688, kSteeringAngleDlgIdSlip = 0x68B, kSteeringAngleDlgIdNoisePct = 0x68E,
              kSteeringAngleDlgIdThrottle = 0x690, kIdTransition = 0x699, kIdLeft = 0x693, kIdStraight = 0x695, kIdRight = 0x694,
              kIdCaptureLeft = 0x69D, kIdCaptureStraight = 0x69E, kIdCaptureRight = 0x69F, kSteeringAngleDlgIdKp = 0x68C,
              kSteeringAngleDlgIdWheel = 0x68D, kSteeringAngleDlgIdNoiseHz = 0x68F, kSteeringAngleDlgIdIdleToWot = 0x691, kSteeringAngleDlgIdActual1 = 0x689, kSteeringAngleDlgIdActual2 = 0x68A,
              kSteeringAngleDlgIdRate = 0x692;
// The controls that are enabled and disabled as a group. The enable check box is left out, because
// it has to stay usable while the others are greyed.
constexpr int kValueControls[] = {kSteeringAngleDlgIdRamp1,   kSteeringAngleDlgIdRamp2,     kSteeringAngleDlgIdActual1, kSteeringAngleDlgIdActual2,     kSteeringAngleDlgIdSlip,
                                  kSteeringAngleDlgIdKp,      kSteeringAngleDlgIdWheel,     kSteeringAngleDlgIdNoisePct, kSteeringAngleDlgIdNoiseHz,    kSteeringAngleDlgIdThrottle,
                                  kSteeringAngleDlgIdIdleToWot, kSteeringAngleDlgIdRate,    kIdTransition, kIdLeft,     kIdStraight,
                                  kIdRight,   kIdCaptureLeft, kIdCaptureStraight, kIdCaptureRight};

// Declared early because the field table below needs its address, while the body uses helpers that
// are defined after the table.
void SteeringAngleDlgTake(UiHandle dlg, const PageField& f, Real typed);

constexpr PageControl SteeringAngleDlgBox(int id, int x, int y) { return Tf_NewBox(id, x, y, 50, 13); }
// Used for results only. None of these boxes has a row in the field table, so nothing is read back
// from them.
constexpr PageControl SteeringAngleDlgShown(int id, int x, int y) { return Tf_CurBox(id, x, y, 50, 13); }
constexpr PageControl SteeringAngleDlgText(int id, const char* t, int x, int y, int w, int h = 10) { return Tf_Note(id, t, x, y, w, h, 0); }
constexpr PageControl Centred(int id, const char* t, int x, int y, int w, int h) {
  return {id, UiKind_Label, UiS_Center, t, x, y, w, h, 0, PageColors_Page};
}
constexpr PageControl Group(int id, const char* t, int x, int y, int w, int h) {
  return {id, UiKind_GroupBox, UiS_Center, t, x, y, w, h, 0, PageColors_Page};
}

// clang-format off
const PageControl kSteeringAngleDlgControls[] = {
    {kSteeringAngleDlgIdEnable, UiKind_CheckBox, UiS_TabStop, "Enable Traction Control at Maximum Steering Angle", 20, 10, 180, 10, 0,
     PageColors_Page},
    SteeringAngleDlgBox(kSteeringAngleDlgIdRamp1, 165, 59), SteeringAngleDlgBox(kSteeringAngleDlgIdRamp2, 165, 76), SteeringAngleDlgBox(kSteeringAngleDlgIdSlip, 165, 127), SteeringAngleDlgBox(kSteeringAngleDlgIdNoisePct, 164, 170),
    SteeringAngleDlgBox(kSteeringAngleDlgIdThrottle, 164, 208), SteeringAngleDlgBox(kIdTransition, 50, 265),
    SteeringAngleDlgBox(kIdLeft, 163, 265), {kIdCaptureLeft, UiKind_Button, UiS_TabStop, "Capture Left", 163, 285, 50, 15},
    SteeringAngleDlgBox(kIdStraight, 227, 265), {kIdCaptureStraight, UiKind_Button, UiS_TabStop, "Capture Straight", 222, 285, 60, 15},
    SteeringAngleDlgBox(kIdRight, 290, 265), {kIdCaptureRight, UiKind_Button, UiS_TabStop, "Capture Right", 291, 285, 50, 15},
    SteeringAngleDlgShown(kSteeringAngleDlgIdKp, 228, 127), SteeringAngleDlgShown(kSteeringAngleDlgIdWheel, 291, 127), SteeringAngleDlgShown(kSteeringAngleDlgIdNoiseHz, 291, 169), SteeringAngleDlgShown(kSteeringAngleDlgIdIdleToWot, 228, 208),
    SteeringAngleDlgText(0x5EB, "Maximum Speed Increment  [Hz/Sec]", 29, 62, 134),  // as wide as their texts
    // Two lines high: at screen size 5 the caption wraps.
    SteeringAngleDlgText(0x5EE, "Wheel Slip [%]  for 5% Throttle Reduction", 28, 129, 136, 18),
    SteeringAngleDlgText(0x5E7, "NOTE:", 10, 314, 30),
    // The long notes in the program's note font, so that each keeps to its line.
    Tf_Note(0x5E8, "Maximum Speed Increment is the maximum allowed speed Increase without activating traction "
                   "control", 42, 314, 330, 10, 3),
    // As wide as the note above it: at screen size 1 it needs more than 325.
    Tf_Note(0x5E9, "In Traction Speed Increment is the maximum allowed speed increase when traction control is "
                   "activated", 42, 326, 330, 10, 3),
    Group(0x5DD, "Traction Control Parameters", 20, 25, 335, 205),
    SteeringAngleDlgText(0x5EF, "Assigned Noise Margin  [%]", 30, 172, 115),
    Centred(0x5F0, "Wheel Slip Gain", 231, 107, 45, 18),
    Tf_Note(0x5EA, "Assigned Noise Margin is the margin between programmed Speed Increment and vehicle speed", 42,
            338, 325, 10, 3),
    SteeringAngleDlgText(0x5EC, "In Traction Speed Increment  [Hz/Sec]", 29, 78, 130),
    Centred(0x5F1, "Wheel Speed [Hz]  for Spd Ramp at 100 [Hz]", 286, 97, 60, 28),
    Centred(0x5F2, "Noise Margin [Hz]", 295, 149, 45, 18),
    SteeringAngleDlgText(0x5F4, "(Speed Ramp 1)", 220, 62, 60), SteeringAngleDlgText(0x5F3, "(Speed Ramp 2)", 220, 78, 60),
    SteeringAngleDlgText(0x5FA, "Throttle Increments  [mV]", 30, 210, 115),
    Centred(0x5FB, "Idle to WOT Time [S]", 220, 188, 61, 18),
    Tf_Note(0x5F5, "Low Speed Throttle Increments is the maximum throttle voltage change per 10mS cycle, until the "
                   "Raw Apps voltage is reached.", 42, 350, 325, 21, 3),
    Centred(0x5F6, "Normalized Ramps", 165, 41, 45, 18), Centred(0x5F7, "Actual Ramps", 300, 41, 36, 18),
    SteeringAngleDlgShown(kSteeringAngleDlgIdActual1, 291, 59), SteeringAngleDlgShown(kSteeringAngleDlgIdActual2, 291, 76), SteeringAngleDlgShown(kSteeringAngleDlgIdRate, 291, 208),
    Centred(0x5FF, "Throttle Increments [V/S]", 287, 188, 61, 18),
    Centred(0x696, "Max Left", 166, 255, 45, 10), Centred(0x697, "Straight", 230, 255, 45, 10),
    Centred(0x698, "Max Right", 292, 255, 45, 10),
    Centred(0x69A, "Parameter Transition", 53, 248, 45, 15),
    Centred(0x69B, "128 --> Linear     0 --> Cubic", 50, 282, 50, 15),
    Group(0x69C, "Steering Angle", 20, 239, 335, 66),
};

// The number rows name no variable; SteeringAngleDlgTake picks the target by control id, so a new
// row also needs a case there. The limits are read from the row when a value is taken. The lower
// limits for slip (0.05) and throttle increments (1) also keep both from being zero where they are
// used as divisors.
const PageField kSteeringAngleDlgFields[] = {
    {PageF_Flag, 0, kSteeringAngleDlgIdEnable, {}, PageRef(&gEflTractionEnabled)},
    {PageF_Number, 0, kSteeringAngleDlgIdRamp1, {}, {}, "###,###.00", 100.0, 25500.0, nullptr, SteeringAngleDlgTake},
    {PageF_Number, 0, kSteeringAngleDlgIdRamp2, {}, {}, "###,###.00", 100.0, 25500.0, nullptr, SteeringAngleDlgTake},
    {PageF_Number, 0, kSteeringAngleDlgIdSlip, {}, {}, "##,###.00", 0.05, 90.0, nullptr, SteeringAngleDlgTake},
    {PageF_Number, 0, kSteeringAngleDlgIdNoisePct, {}, {}, "##,###.00", 0.0, 1600.0, nullptr, SteeringAngleDlgTake},
    {PageF_Number, 0, kSteeringAngleDlgIdThrottle, {}, {}, "##,###.00", 1.0, 1249.98, nullptr, SteeringAngleDlgTake},
    {PageF_Number, 0, kIdTransition, {}, {}, "##,###", 0.0, 128.0, nullptr, SteeringAngleDlgTake},
    {PageF_Number, 0, kIdLeft, {}, {}, "##,##0.000", 0.0, 5.0, nullptr, SteeringAngleDlgTake},
    {PageF_Number, 0, kIdStraight, {}, {}, "##,##0.000", 0.0, 5.0, nullptr, SteeringAngleDlgTake},
    {PageF_Number, 0, kIdRight, {}, {}, "##,##0.000", 0.0, 5.0, nullptr, SteeringAngleDlgTake},
};
// clang-format on
const PageDecl kSteeringAngleDlgPage = Page_Decl(kSteeringAngleDlgControls, kSteeringAngleDlgFields);

bool SteeringAngleDlgFinite(Real v) { return std::isfinite(static_cast<double>(v)); }
// A zero divisor gives NaN instead of a number. The NaN carries on through later arithmetic, and
// SteeringAngleDlgShow turns it into "N/A", so callers can chain ratios without testing each one.
Real SteeringAngleDlgRatio(Real a, Real b) { return b != 0 ? a / b : Real(NAN); }
void SteeringAngleDlgShow(UiHandle dlg, int id, Real v, const char* mask) { Ui_SetText(dlg, id, SteeringAngleDlgFinite(v) ? Format_Mask(v, mask) : "N/A"); }
Real EflFactor() { return gPfArdo_ElectricForkLift != 0 ? 4 : 1; }

// Time for the throttle to travel from idle to WOT, in seconds. The increment is divided by 1000
// to get volts, and the final division by 100 reflects 100 cycles of 10 ms per second. Example:
// 3.2 V of travel at 20 mV is 3.2 / 0.02 = 160 cycles, or 1.6 s.
Real SteeringAngleDlgIdleToWot() {
  const TractionPedal p = Traction_Pedal();
  return SteeringAngleDlgRatio(p.Wot - p.Idle, gSteerThrottleIncrements / 1000) / 100;
}
// The driven wheel speed that matches 100 Hz at the given slip: 20 % gives 100 / 0.8 = 125 Hz. A
// slip of exactly 100 % makes the divisor zero, so the result is NaN and the box reads "N/A".
Real Wheel(Real slip) { return SteeringAngleDlgRatio(100, 1 - slip / 100); }

// Wheel speed and idle-to-WOT time are worked out again here rather than read from their globals,
// because the fill step replaces a result that is not finite with 0, and that 0 would look like a
// real value.
void ShowValues(UiHandle dlg) {
  SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdRamp1, gSteerMaxSpeedIncrementHzPerS, "###,###.00");
  SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdRamp2, gSteerInTractionSpeedIncrementHzPerS, "###,###.00");
  // Actual ramp = normalized ramp / ramp scale x fork lift factor. With 2,000 Hz/s, a scale of 2
  // and a factor of 4, the box shows 4,000.00; a scale of 0 shows "N/A".
  SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdActual1, SteeringAngleDlgRatio(gSteerMaxSpeedIncrementHzPerS, gTractionRampScale) * EflFactor(), "###,###.00");
  SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdActual2, SteeringAngleDlgRatio(gSteerInTractionSpeedIncrementHzPerS, gTractionRampScale) * EflFactor(), "###,###.00");
  SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdSlip, gSteerWheelSlipPct, "##,###.00");
  SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdKp, gSteerKp, "##,###");
  SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdWheel, Wheel(gSteerWheelSlipPct), "##,###.00");
  SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdNoisePct, gSteerNoiseMarginPct, "##,###.00");
  SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdNoiseHz, gSteerNoiseMarginHz * EflFactor(), "##,###.00");
  SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdThrottle, gSteerThrottleIncrements, "##,###.00");
  SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdIdleToWot, SteeringAngleDlgIdleToWot(), "##,###.00");
  // Volts per second: 3.2 V of APPS1 travel in 1.6 s shows 2.00. The absolute value keeps the
  // voltage difference positive for a sensor whose signal falls as the pedal goes down. With no
  // pedal travel the time is 0 and the box reads "N/A".
  SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdRate, SteeringAngleDlgRatio(std::fabs(gWOTApps1V - gIdleApps1V), SteeringAngleDlgIdleToWot()), "##,###.00");
  SteeringAngleDlgShow(dlg, kIdTransition, gSteerParamTransition, "##,###");
  SteeringAngleDlgShow(dlg, kIdLeft, gSteerMaxLeftV, "##,##0.000");
  SteeringAngleDlgShow(dlg, kIdStraight, gSteerStraightV, "##,##0.000");
  SteeringAngleDlgShow(dlg, kIdRight, gSteerMaxRightV, "##,##0.000");
}

// Switching off changes only the display: the settings and globals keep their values, so switching
// on again can restore the boxes from them through ShowValues.
void ShowState(UiHandle dlg, bool on) {
  for (int id : kValueControls) Ui_Enable(dlg, id, on);
  if (on) {
    ShowValues(dlg);
    return;
  }
  // The capture buttons are skipped because setting their text would overwrite their captions, and
  // ShowValues does not put captions back.
  for (int id : kValueControls)
    if (id < kIdCaptureLeft || id > kIdCaptureRight) Ui_SetText(dlg, id, "N/A");
}


void SteeringAngleDlgFill(UiHandle dlg) {
  for (int id : {0x5E7, 0x5DD, 0x69C}) Ui_SetFont(dlg, id, UiFont{"MS Sans Serif", 8, true});
  Ui_Enable(dlg, kSteeringAngleDlgIdEnable, true);
  // On other modules the box is shown unticked and the values read "N/A". Returning here leaves
  // the settings untouched, including the gain limit applied further down.
  if (gPfArdo_ElectricForkLift == 0) {
    Ui_SetCheck(dlg, kSteeringAngleDlgIdEnable, false);
    ShowState(dlg, false);
    return;
  }
  Ui_SetCheck(dlg, kSteeringAngleDlgIdEnable, gSteeringAngleTractionEnabled != 0);
  // A stored count of 25 becomes 2,500 Hz/s, and 255 gives the 25,500 that is the upper limit of
  // the boxes.
  gSteerMaxSpeedIncrementHzPerS = gSteerMaxSpeedIncrement * 100.0L;
  gSteerInTractionSpeedIncrementHzPerS = gSteerInTractionSpeedIncrement * 100.0L;
  // This writes the limited gain back into the setting, so opening the dialog can itself change a
  // gain outside 47 to 65,535. The lower limit also guarantees a divisor above zero for the slip
  // below.
  gSteerKp = std::max(std::min(gSteerKp, Real(65535)), Real(47));
  // The count is used here with its fraction, while taking a slip rounds it down first. A count of
  // 40.5 with a gain of 200 therefore opens as 20.25 %.
  const Real count = Traction_FivePercentCount(Traction_Pedal().Wot);
  gSteerWheelSlipPct = count / gSteerKp * 100;
  gSteerWheelSpeedHz = Wheel(gSteerWheelSlipPct);
  // The inverse of the conversion used when a margin is taken: 2 Hz with gWOTSpeedPerHz at 64
  // gives 2 / 64 x 32 x 100 = 100 %. The two formulas must be changed together.
  gSteerNoiseMarginPct = SteeringAngleDlgRatio(gSteerNoiseMarginHz, gWOTSpeedPerHz) * 32 * 100;
  gSteerIdleToWotTime = SteeringAngleDlgIdleToWot();
  // A value without a finite result is kept as 0 and shown "N/A" (the
  // display works the ratios out again).
  for (Real* w : {&gSteerWheelSpeedHz, &gSteerNoiseMarginPct, &gSteerIdleToWotTime})
    if (!SteeringAngleDlgFinite(*w)) *w = 0;
  // Comes last because ShowValues prints the globals computed above.
  ShowState(dlg, gSteeringAngleTractionEnabled != 0);
}

// The typed number; a text with a comma leaves v as it was.
void SteeringAngleDlgTyped(UiHandle dlg, int id, Real& v) {
  // The masks put commas into larger numbers, so a box still showing "2,500.00" is not parsed
  // again and v keeps its full precision. A number typed with a comma is likewise not taken, and
  // the old value is shown again.
  const std::string t = Ui_GetText(dlg, id);
  if (t.find(',') == std::string::npos) v = Number_Read(t);
}
// A NaN passes through both comparisons unchanged, which is why the slip and noise cases replace a
// starting value that is not finite with 0 before they read the box.
Real SteeringAngleDlgLimit(Real v, const PageField& f) { return std::max(std::min(v, f.Hi.Get()), f.Lo.Get()); }

// v refers to the setting itself. It has to be stored before Steer_Angle_Check, which receives
// only a code for the voltage and how it was entered, and it is shown afterwards so that the box
// reflects what the setting then holds.
void TakeVoltage(UiHandle dlg, const PageField& f, Real& v, int32_t check) {
  SteeringAngleDlgTyped(dlg, f.NewId, v);
  v = SteeringAngleDlgLimit(v, f);
  Steer_Angle_Check(check);
  SteeringAngleDlgShow(dlg, f.NewId, v, f.Mask);
}

// The number passed by the caller is ignored. Each case reads the box text again, so that the
// comma rule applies and the previous value is available to fall back on.
void SteeringAngleDlgTake(UiHandle dlg, const PageField& f, Real) {
  switch (f.NewId) {
    case kSteeringAngleDlgIdRamp1:
    case kSteeringAngleDlgIdRamp2: {
      const bool one = f.NewId == kSteeringAngleDlgIdRamp1;
      Real& wv = one ? gSteerMaxSpeedIncrementHzPerS : gSteerInTractionSpeedIncrementHzPerS;
      SteeringAngleDlgTyped(dlg, f.NewId, wv);
      // The limits keep the count stored next within 1 to 255. Typing 2549 stores 25, the nearest
      // step.
      wv = SteeringAngleDlgLimit(wv, f);
      (one ? gSteerMaxSpeedIncrement : gSteerInTractionSpeedIncrement) = static_cast<uint16_t>(Real_RoundEven(wv * 0.01L));
      // Shows the value as taken, not the stored count x 100: after typing 2549 the box reads
      // 2,549.00, and the next opening shows 2,500.00.
      SteeringAngleDlgShow(dlg, f.NewId, wv, f.Mask);
      SteeringAngleDlgShow(dlg, one ? kSteeringAngleDlgIdActual1 : kSteeringAngleDlgIdActual2, SteeringAngleDlgRatio(wv, gTractionRampScale) * EflFactor(), "###,###.00");
      break;
    }
    case kSteeringAngleDlgIdSlip: {
      // Works on a local copy, so that gSteerWheelSlipPct stays unchanged when the count turns out
      // too small to give a gain.
      Real slip = SteeringAngleDlgFinite(gSteerWheelSlipPct) ? gSteerWheelSlipPct : 0;
      SteeringAngleDlgTyped(dlg, f.NewId, slip);
      slip = SteeringAngleDlgLimit(slip, f);
      const Real whole = std::floor(Traction_FivePercentCount(Traction_Pedal().Wot));
      if (whole >= 1) {  // else no gain gives a 5 % reduction: nothing is stored
        // The gain is a whole number, so the slip is worked out again from it. With a count of 40
        // and 30 % typed, 133.33 rounds to 133, and the slip becomes 40 / 133 x 100 = 30.08 %,
        // which is what the box then shows.
        gSteerKp = static_cast<Real>(Real_RoundEven(whole / slip * 100));
        // A gain no smaller than the count keeps the resulting slip at 100 % or below. At the
        // other end, a count of 40 with 0.05 % asks for 80,000; it is cut to 65,535, and the slip
        // comes back as about 0.06 %.
        gSteerKp = std::max(std::min(gSteerKp, Real(65535)), whole);
        gSteerWheelSlipPct = whole / gSteerKp * 100;
        gSteerWheelSpeedHz = Wheel(gSteerWheelSlipPct);
      }
      // Without a usable count the slip and wheel speed read "N/A", while the gain box still shows
      // the unchanged stored gain.
      SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdSlip, whole >= 1 ? gSteerWheelSlipPct : Real(NAN), "##,###.00");
      SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdKp, gSteerKp, "##,###");
      SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdWheel, whole >= 1 ? gSteerWheelSpeedHz : Real(NAN), "##,###.00");
      break;
    }
    case kSteeringAngleDlgIdNoisePct:
      if (!SteeringAngleDlgFinite(gSteerNoiseMarginPct)) gSteerNoiseMarginPct = 0;
      SteeringAngleDlgTyped(dlg, f.NewId, gSteerNoiseMarginPct);
      gSteerNoiseMarginPct = SteeringAngleDlgLimit(gSteerNoiseMarginPct, f);
      // Only the Hz value is the setting; the percentage is its shown form. Example: 64 x 100 % /
      // 32 / 100 = 2 Hz. The fork lift factor is applied to the display alone and must not be
      // stored.
      gSteerNoiseMarginHz = gWOTSpeedPerHz * gSteerNoiseMarginPct / 32 / 100;
      SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdNoisePct, gSteerNoiseMarginPct, "##,###.00");
      SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdNoiseHz, gSteerNoiseMarginHz * EflFactor(), "##,###.00");
      break;
    case kSteeringAngleDlgIdThrottle:
      SteeringAngleDlgTyped(dlg, f.NewId, gSteerThrottleIncrements);
      gSteerThrottleIncrements = SteeringAngleDlgLimit(gSteerThrottleIncrements, f);
      // The global gets 0 when there is no finite time, while the two boxes below use the fresh
      // result so that they can show "N/A".
      gSteerIdleToWotTime = SteeringAngleDlgFinite(SteeringAngleDlgIdleToWot()) ? SteeringAngleDlgIdleToWot() : 0;
      SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdThrottle, gSteerThrottleIncrements, "##,###.00");
      SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdIdleToWot, SteeringAngleDlgIdleToWot(), "##,###.00");
      SteeringAngleDlgShow(dlg, kSteeringAngleDlgIdRate, SteeringAngleDlgRatio(std::fabs(gWOTApps1V - gIdleApps1V), SteeringAngleDlgIdleToWot()), "##,###.00");
      break;
    case kIdTransition: {
      Real v = gSteerParamTransition;
      SteeringAngleDlgTyped(dlg, f.NewId, v);
      // The first limit of plus or minus one million keeps a huge typed number within the range of
      // the 64-bit result; the real range is applied after rounding. So 64.6 is stored as 65 and
      // 500 as 128.
      const int64_t r = Real_RoundEven(std::max(std::min(v, Real(1e6)), Real(-1e6)));
      gSteerParamTransition = static_cast<uint16_t>(std::clamp<int64_t>(r, 0, 128));
      SteeringAngleDlgShow(dlg, kIdTransition, gSteerParamTransition, "##,###");
      break;
    }
    case kIdLeft: TakeVoltage(dlg, f, gSteerMaxLeftV, SteerCheck_LeftTyped); break;
    case kIdStraight: TakeVoltage(dlg, f, gSteerStraightV, SteerCheck_StraightTyped); break;
    case kIdRight: TakeVoltage(dlg, f, gSteerMaxRightV, SteerCheck_RightTyped); break;
    default: break;
  }
}

bool ElectricForkLift() { return gPfArdo_ElectricForkLift != 0; }

// Measures the steering sensor once and stores the voltage for the position whose button was
// pressed. If no live sample is obtained, it returns before anything is changed.
void SteeringAngleDlgCapture(UiHandle dlg, int button) {
  if (!SensorCapture_LiveSample(ElectricForkLift, "Steering Angle Capture is not available in this Module ", true, 18))
    return;
  // Scales the raw count to volts. With a full scale of 5 V and a full count of 1,000, a reading
  // of 500 gives 2.5 V. It must follow the successful sample above, since the word is read from
  // that sample.
  const Real v = gInputFullScale * SensorCapture_Word(17) / gAdcFullCount;
  // One row ties a button to its box, its setting and its check code. The field is a reference, so
  // assigning to it writes the setting directly.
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
    // Runs after the voltage is stored and before it is shown, the same order as for a typed
    // voltage, but with the code for a captured one.
    Steer_Angle_Check(t.check);
    SteeringAngleDlgShow(dlg, t.box, t.field, "##,##0.000");
  }
}

const TuningDialog kSteeringAngleDlgDialog{"Gen2 Traction Control at Maximum Steering Angle", 376, 373, kSteeringAngleDlgPage, nullptr, SteeringAngleDlgFill, nullptr};

}  // namespace

// Capture button commands are dealt with here and never reach the frame, even when the event is
// not a click. Other events go to the frame, which works the field table.
intptr_t SteeringAngle_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Command && ev.id >= kIdCaptureLeft && ev.id <= kIdCaptureRight) {
    if (TuningFrame_Clicked(ev)) SteeringAngleDlgCapture(dlg, ev.id);
    return 0;
  }
  TuningFrame_Handle(dlg, kSteeringAngleDlgDialog, ev);
  if (ev.msg == UiMsg_Command && ev.id == kSteeringAngleDlgIdEnable) ShowState(dlg, gSteeringAngleTractionEnabled != 0);
  return 0;
}

int SteeringAngle_Dlg(UiHandle owner) { return TuningFrame_Show(owner, kSteeringAngleDlgDialog, SteeringAngle_Callback); }
