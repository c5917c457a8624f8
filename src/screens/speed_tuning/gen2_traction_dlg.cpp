// "Gen2 Traction Control" (traction_dlg.h), 365 x 393, on the tuning frame's
// look. Every value is worked on in display units and written into its
// setting when its box is left; a text holding a comma (the masks' thousands
// separators) is not read: the box keeps its value.
//
//   box    shows (F = SpeedDisplayFactor)        taken                    stores
//   0x5DE  speed ramp 1 [Hz/s], 0x5F8 actual      100 .. 25,500            steps of 100, nearest even
//   0x5E0  speed ramp 2, 0x5F9 actual             100 .. 25,500            steps of 100
//   0x5E1  gWOTSpeedPerHz x F                     10 .. 1,950 x F          gWOTSpeedPerHz = value / F, typed:
//                                                                          the speed of the period the module
//                                                                          holds, no more than COPY keeps
//   0x5E2  wheel slip [%] for 5 % throttle        0.05 .. 90               gKp = whole count / slip x 100
//                                                                          (the shown slip typed back: no change)
//          0x5E5 gKp, 0x5E6 wheel speed at 100 Hz
//   0x5E3  noise margin [%] of W / 32, 0x5E4 Hz   0 .. 1,600               gNoiseMarginHz
//   0x5FC  throttle increments [mV / 10 ms]       1 .. 1,249.98            gThrottleIncrements
//          0x5FD idle-to-WOT time, 0x5FE V/s
// An actual ramp is the normalized one / gTractionRampScale x F. A gain
// outside 47 .. 65,535 shows brought into them and is kept as the module
// holds it until a slip is typed. The slip a
// module's gain stands for opens within the slip box's limits, so the wheel
// speed shown is one a wheel can have; a note under the row (0x60D) then
// tells the slip the gain stands for, and the gain stays as the module holds
// it until a slip is typed. A derived
// value without a finite result (a five-percent count of 0, idle = WOT, a
// throttle increment of 0 from the module) shows "N/A"; a slip taken with a
// five-percent count of 0 changes no setting.
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/number_reader.h"
#include "screens/speed_tuning/sensor_capture.h"
#include "screens/speed_tuning/steering_angle_dlg.h"
#include "screens/speed_tuning/traction_dlg.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/shared_inputs.h"
#include "settings/settings_copy.h"
#include "settings/settings_records.h"
#include "settings/speed_control_image.h"

Real gTractionRampScale = 0;

Real Traction_RampScale(Real w) {
  const Real band = w >= 977 ? 1952 : w >= 489 ? 976 : w >= 245 ? 488 : w >= 123 ? 244 : 122;
  return 32767 / band;
}

TractionPedal Traction_Pedal() {
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0 && Input_Is_Inverted() != 0)
    return {Input_Flip(gIdleApps1V), Input_Flip(gWOTApps1V)};
  return {gIdleApps1V, gWOTApps1V};
}

Real Traction_FivePercentCount(Real wotV) { return 1024 * wotV / 5 * static_cast<Real>(0.05f); }

namespace {

constexpr int kIdEnable = 0x5DF, kIdRamp1 = 0x5DE, kIdActual1 = 0x5F8, kIdRamp2 = 0x5E0, kIdActual2 = 0x5F9,
              kIdMaxSpeed = 0x5E1, kIdSlip = 0x5E2, kIdKp = 0x5E5, kIdWheel = 0x5E6, kIdNoisePct = 0x5E3,
              kIdNoiseHz = 0x5E4, kIdThrottle = 0x5FC, kIdIdleToWot = 0x5FD, kIdRate = 0x5FE, kIdSteering = 0x604,
              kGen2TractionDlgIdExit = 0x60C, kGen2TractionDlgIdSlipHeld = 0x60D;
constexpr int kIdSpeed[] = {0x601, 0x602, 0x603, 0x605};
constexpr int kGen2TractionDlgBoxes[] = {kIdRamp1, kIdActual1, kIdRamp2, kIdActual2, kIdMaxSpeed, kIdSlip, kIdKp,
                          kIdWheel, kIdNoisePct, kIdNoiseHz, kIdThrottle, kIdIdleToWot, kIdRate};

void Take(UiHandle dlg, const PageField& f, Real typed);

// clang-format off
const PageControl kGen2TractionDlgControls[] = {
    Tf_Band(0x608, 0, 363, 365, 30),
    Tf_NewCheck(kIdEnable, "Enable Traction Control", 20, 48, 110),
    Tf_NewBox(kIdRamp1, 162, 67), Tf_CurBox(kIdActual1, 290, 67),
    Tf_NewBox(kIdRamp2, 162, 82), Tf_CurBox(kIdActual2, 290, 82),
    Tf_NewBox(kIdMaxSpeed, 162, 108),
    Tf_NewBox(kIdSlip, 162, 150), Tf_CurBox(kIdKp, 226, 150), Tf_CurBox(kIdWheel, 290, 150),
    Tf_NewBox(kIdNoisePct, 162, 193), Tf_CurBox(kIdNoiseHz, 290, 193),
    Tf_NewBox(kIdThrottle, 162, 231), Tf_CurBox(kIdIdleToWot, 226, 231), Tf_CurBox(kIdRate, 290, 231),
    Tf_NewCheck(kIdSpeed[0], "Speed 1", 87, 268, 53), Tf_NewCheck(kIdSpeed[1], "Speed 2", 142, 268, 53),
    Tf_NewCheck(kIdSpeed[2], "Speed 3", 197, 268, 53), Tf_NewCheck(kIdSpeed[3], "Speed 4", 252, 268, 53),
    Tf_NewCheck(kIdSteering, "Enable Steering Angle", 252, 285, 106),
    Tf_Button(kGen2TractionDlgIdExit, "Exit", 285, 368),
    Tf_Frame(0x606, 10, 28, 345, 235),
    Tf_Label(0x5EB, "Max Speed Increment  [Hz/Sec]", 14, 69, 145),
    Tf_Label(0x5EE, "Wheel Slip [%]  for 5% Throttle Reduction", 10, 152, 149),  // as wide as the text
    // Shown while the slip box shows a clipped slip; two lines high, for the
    // larger screen sizes' fonts.
    Tf_Note(kGen2TractionDlgIdSlipHeld, "", 14, 164, 270, 18, 3),
    Tf_Note(0x5E7, "NOTE:", 15, 292, 30, 10, 5),
    Tf_Note(0x5E8, "Maximum Speed Increment is the maximum allowed speed Increase without activating traction "
                   "control", 15, 304, 330, 10, 3),
    // As wide as the note above it: at screen size 1 it needs more than 325.
    Tf_Note(0x5E9, "In Traction Speed Increment is the maximum allowed speed increase when traction control is "
                   "activated", 15, 315, 330, 10, 3),
    Tf_Label(0x5EF, "Assigned Noise Margin  [%]", 14, 195, 145),
    Tf_Label(0x5ED, "Vehicle Max Speed [Hz]", 14, 110, 145),
    Tf_Heading(0x5F0, "Wheel Slip Gain", 226, 130, 40, 18, 3),
    Tf_Note(0x5EA, "Assigned Noise Margin is the margin between programmed Speed Increment and vehicle speed", 15,
            326, 325, 10, 3),
    Tf_Label(0x5EC, "In Traction Speed Increment  [Hz/Sec]", 14, 84, 145),
    Tf_Heading(0x5F1, "Wheel Speed [Hz]  for Spd Ramp at 100 [Hz]", 280, 121, 60, 27, 3),
    Tf_Heading(0x5F2, "Noise Margin [Hz]", 290, 173, 40, 18, 3),
    Tf_Label(0x5F4, "(Speed Ramp 1)", 210, 69, 77), Tf_Label(0x5F3, "(Speed Ramp 2)", 210, 84, 77),
    Tf_Label(0x5FA, "Throttle Increments  [mV]", 14, 233, 145),
    Tf_Heading(0x5FB, "Idle to WOT Time [S]", 221, 211, 50, 18, 3),
    Tf_Note(0x5F5, "Low Speed Throttle Increments is the maximum throttle voltage change per 10mS cycle, until the "
                   "Raw Apps voltage is reached.", 15, 337, 325, 21, 3),
    Tf_Heading(0x5F6, "Normalized Ramps", 160, 49, 45, 18, 3),
    Tf_Heading(0x5F7, "Actual Ramps", 290, 47, 40, 18, 3),
    Tf_Heading(0x5FF, "Throttle Increments [V/S]", 280, 211, 60, 18, 3),
    Tf_Label(0x600, "Use Traction for:", 16, 268, 70),
    Tf_Header(0x607, "Traction Control Parameters", 10, 28, 345),
    Tf_Band(0x609, 0, 0, 3, 393), Tf_Band(0x60A, 362, 0, 3, 393),
    Tf_Title(0x60B, "Gen2 Traction Control", 0, 0, 365, 14),
};

// The editable boxes' rows (the frame takes them when they are left) and
// the flags.
const PageField kGen2TractionDlgFields[] = {
    {PageF_Flag, 0, kIdEnable, {}, PageRef(&gTractionEnabled)},
    {PageF_Flag, 0, kIdSpeed[0], {}, PageRef(&gTractionForSpeed1)},
    {PageF_Flag, 0, kIdSpeed[1], {}, PageRef(&gTractionForSpeed2)},
    {PageF_Flag, 0, kIdSpeed[2], {}, PageRef(&gTractionForSpeed3)},
    {PageF_Flag, 0, kIdSpeed[3], {}, PageRef(&gTractionForSpeed4)},
    {PageF_Number, 0, kIdRamp1, {}, {}, "###,###.00", 100.0, 25500.0, nullptr, Take},
    {PageF_Number, 0, kIdRamp2, {}, {}, "###,###.00", 100.0, 25500.0, nullptr, Take},
    {PageF_Number, 0, kIdMaxSpeed, {}, {}, "##,###.00", {}, {}, nullptr, Take},
    {PageF_Number, 0, kIdSlip, {}, {}, "##,###.00", 0.05, 90.0, nullptr, Take},
    {PageF_Number, 0, kIdNoisePct, {}, {}, "##,###.00", 0.0, 1600.0, nullptr, Take},
    {PageF_Number, 0, kIdThrottle, {}, {}, "##,###.00", 1.0, 1249.98, nullptr, Take},
};
// clang-format on
const PageDecl kGen2TractionDlgPage = Page_Decl(kGen2TractionDlgControls, kGen2TractionDlgFields);

// Working values, in display units (the wheel speed and the idle-to-WOT
// time are worked out from them and the settings where shown).
struct Work {
  Real ramp1 = 0, ramp2 = 0, slipPct = 0, noisePct = 0;
  // The slip the module's gain stands for while the box shows it clipped
  // to its limits; NaN otherwise (within them, or a slip typed since).
  Real heldSlipPct = NAN;
  Real kp = 0;  // the gain shown: the module's, brought into 47 .. 65,535
} gW;

bool Gen2TractionDlgFinite(Real v) { return std::isfinite(static_cast<double>(v)); }
void Gen2TractionDlgShow(UiHandle dlg, int id, Real v, const char* mask) { Ui_SetText(dlg, id, Gen2TractionDlgFinite(v) ? Format_Mask(v, mask) : "N/A"); }

Real Factor() { return SpeedDisplayFactor(); }
// The maximum speed stored for hz (counted, not shown): within 10 .. 1,950 Hz
// and what the next COPY keeps, as the speed of the period the module holds.
Real Gen2TractionDlgWotKept(Real hz) { return Copy_WotSpeedKept(hz, 10, 1950); }
bool TractionFeature() { return gPfTess_Traction != 0 || gPfArdo_Traction != 0; }
bool SmoothingSpeeds() {
  return gPfTess_Gen2TractionSignalSmoothing3Spd != 0 || gPfArdo_Gen2TractionSignalSmoothingAnd3Spd != 0;
}

Real Gen2TractionDlgRatio(Real a, Real b) { return b != 0 ? a / b : Real(NAN); }
// The slip a gain stands for, within the slip box's limits.
Real SlipOfGain(Real count, Real kp) { return std::clamp(count / kp * 100, Real(0.05), Real(90)); }
Real WheelSpeed(Real slipPct) { return Gen2TractionDlgRatio(100, 1 - slipPct / 100); }
Real IdleToWot() {
  const TractionPedal p = Traction_Pedal();
  return Gen2TractionDlgRatio(p.Wot - p.Idle, gThrottleIncrements / 1000) / 100;
}

void ShowActualRamps(UiHandle dlg) {
  gTractionRampScale = Traction_RampScale(gWOTSpeedPerHz);
  Gen2TractionDlgShow(dlg, kIdActual1, Gen2TractionDlgRatio(gW.ramp1, gTractionRampScale) * Factor(), "###,###.00");
  Gen2TractionDlgShow(dlg, kIdActual2, Gen2TractionDlgRatio(gW.ramp2, gTractionRampScale) * Factor(), "###,###.00");
}
void ShowSlipHeld(UiHandle dlg, bool on) {
  on = on && Gen2TractionDlgFinite(gW.heldSlipPct);
  Ui_SetText(dlg, kGen2TractionDlgIdSlipHeld,
             on ? "The module's gain stands for a slip of " + Format_Mask(gW.heldSlipPct, "##,###.00") +
                      " %: the box shows its limit until a slip is typed."
                : std::string());
  Ui_Show(dlg, kGen2TractionDlgIdSlipHeld, on);
}
void ShowSlip(UiHandle dlg) {
  Gen2TractionDlgShow(dlg, kIdSlip, gW.slipPct, "##,###.00");
  Gen2TractionDlgShow(dlg, kIdKp, gW.kp, "##,###");
  Gen2TractionDlgShow(dlg, kIdWheel, WheelSpeed(gW.slipPct), "##,###.00");
  ShowSlipHeld(dlg, true);
}
void ShowNoise(UiHandle dlg) {
  Gen2TractionDlgShow(dlg, kIdNoisePct, gW.noisePct, "##,###.00");
  Gen2TractionDlgShow(dlg, kIdNoiseHz, gNoiseMarginHz * Factor(), "##,###.00");
}
void ShowThrottle(UiHandle dlg) {
  Gen2TractionDlgShow(dlg, kIdThrottle, gThrottleIncrements, "##,###.00");
  Gen2TractionDlgShow(dlg, kIdIdleToWot, IdleToWot(), "##,###.00");
  Gen2TractionDlgShow(dlg, kIdRate, Gen2TractionDlgRatio(std::fabs(gWOTApps1V - gIdleApps1V), IdleToWot()), "##,###.00");
}
void ShowAll(UiHandle dlg) {
  Gen2TractionDlgShow(dlg, kIdRamp1, gW.ramp1, "###,###.00");
  Gen2TractionDlgShow(dlg, kIdRamp2, gW.ramp2, "###,###.00");
  Gen2TractionDlgShow(dlg, kIdMaxSpeed, gWOTSpeedPerHz * Factor(), "##,###.00");
  ShowActualRamps(dlg);
  ShowSlip(dlg);
  ShowNoise(dlg);
  ShowThrottle(dlg);
}

void ShowNA(UiHandle dlg, bool boxesToo) {
  if (boxesToo) {
    for (int id : kGen2TractionDlgBoxes) Page_ShowNA(dlg, id);
    ShowSlipHeld(dlg, false);
  }
  for (int id : {kIdSpeed[0], kIdSpeed[1], kIdSpeed[2], kIdSpeed[3], kIdSteering}) {
    Ui_SetCheck(dlg, id, false);
    Ui_Enable(dlg, id, false);
  }
}

void SteeringRule(UiHandle dlg) {
  Ui_Enable(dlg, kIdSteering, gPfArdo_ElectricForkLift != 0);
  Ui_SetCheck(dlg, kIdSteering, gPfArdo_ElectricForkLift != 0 && gSteeringAngleTractionEnabled != 0);
}
void NoFourthSpeed(UiHandle dlg) {
  if (gPfArdo_4thSpeed != 0) return;
  Ui_SetCheck(dlg, kIdSpeed[3], false);
  Ui_Enable(dlg, kIdSpeed[3], false);
}
void TickSpeeds(UiHandle dlg) {
  const PageColumn c{dlg, kGen2TractionDlgPage, PageSide_New};
  for (size_t r = 1; r <= 4; ++r) {
    c.Enable(r, true);
    c.Show(r);
  }
}

void Gen2TractionDlgFill(UiHandle dlg) {
  Ui_Enable(dlg, kIdEnable, true);
  Page_EnableControls(dlg, {kIdSpeed[0], kIdSpeed[1], kIdSpeed[2], kIdSpeed[3], kIdSteering}, true);
  for (int id : kGen2TractionDlgBoxes) Ui_Enable(dlg, id, true);
  if (!TractionFeature()) {
    Ui_SetCheck(dlg, kIdEnable, false);
    Ui_Enable(dlg, kIdEnable, false);
    ShowNA(dlg, true);
    NoFourthSpeed(dlg);
    return;
  }
  Ui_SetCheck(dlg, kIdEnable, gTractionEnabled != 0);
  gW.ramp1 = gMaxSpeedDifferentialBeforeTraction / 0.01L;
  gW.ramp2 = gMaxSpeedDifferentialDuringTraction / 0.01L;
  // A gain outside 47 .. 65,535 shows brought into them; the module keeps
  // its own until the slip is typed.
  gW.kp = std::max(std::min(gKp, Real(65535)), Real(47));
  // Brought into 10 .. 1,950 Hz, as the speed of a period the module holds
  // within them (1,950 Hz itself is not one: 32 ticks of 16 us hold 1,953.13).
  if (!(gWOTSpeedPerHz >= 10 && gWOTSpeedPerHz <= 1950)) gWOTSpeedPerHz = Gen2TractionDlgWotKept(gWOTSpeedPerHz);
  const Real count = Traction_FivePercentCount(Traction_Pedal().Wot);
  // A gain the module holds may stand for a slip the box refuses (past
  // 90 %, up to a wheel turning backwards past 100 %): it shows within the
  // box's limits, and the gain stays as the module holds it.
  const Real heldSlip = count / gKp * 100;
  gW.slipPct = SlipOfGain(count, gW.kp);
  gW.heldSlipPct = gW.slipPct != heldSlip ? heldSlip : Real(NAN);
  gW.noisePct = gNoiseMarginHz / gWOTSpeedPerHz * 32 * 100;
  gTractionRampScale = Traction_RampScale(gWOTSpeedPerHz);
  if (gTractionEnabled != 0) {
    ShowAll(dlg);
    TickSpeeds(dlg);
    SteeringRule(dlg);
  } else {
    ShowNA(dlg, true);
  }
  const bool fixedSpeeds = gPfArdo_ExtendedDataStructureFlag == 0 &&
                           ((gPfTess_Gen2TractionSignalSmoothing3Spd == 0 &&
                             gPfArdo_Gen2TractionSignalSmoothingAnd3Spd == 0) ||
                            (gPfTess_Gen2TractionSignalSmoothing3Spd != 0 && gPfTess_TessarinArdo1Combo == 0));
  if (fixedSpeeds) {
    for (int id : kIdSpeed) {
      Ui_SetCheck(dlg, id, true);
      Ui_Enable(dlg, id, false);
    }
  }
  NoFourthSpeed(dlg);
}

void Switched(UiHandle dlg) {
  if (gTractionEnabled != 0) {
    for (int id : kGen2TractionDlgBoxes) Ui_Enable(dlg, id, true);
    if (SmoothingSpeeds()) TickSpeeds(dlg);
    ShowAll(dlg);
    SteeringRule(dlg);
  } else {
    ShowNA(dlg, true);
  }
  NoFourthSpeed(dlg);
}

// The typed number, or nothing when the text holds a comma.
bool Typed(UiHandle dlg, int id, Real& v) {
  const std::string t = Ui_GetText(dlg, id);
  if (t.find(',') != std::string::npos) return false;
  v = Number_Read(t);
  return true;
}
Real Limit(Real v, const PageField& f) { return std::max(std::min(v, f.Hi.Get()), f.Lo.Get()); }

// The value a box shows now, and whether it lies within what the box takes.
bool Gen2TractionDlgShownWithin(const PageField& f, Real& shown) {
  switch (f.NewId) {
    case kIdRamp1: shown = gW.ramp1; break;
    case kIdRamp2: shown = gW.ramp2; break;
    case kIdMaxSpeed:
      shown = gWOTSpeedPerHz * Factor();
      return shown >= 10 && shown <= 1950 * Factor();
    case kIdNoisePct: shown = gW.noisePct; break;
    case kIdThrottle: shown = gThrottleIncrements; break;
    default: return false;
  }
  return Limit(shown, f) == shown;
}

void Take(UiHandle dlg, const PageField& f, Real) {
  // The shown text typed back keeps the value it was shown from (the
  // module's count behind it), when the box takes that value at all.
  Real shown = 0;
  if (Gen2TractionDlgShownWithin(f, shown) && Gen2TractionDlgFinite(shown) &&
      Ui_GetText(dlg, f.NewId) == Format_Mask(shown, f.Mask))
    return;
  switch (f.NewId) {
    case kIdRamp1:
    case kIdRamp2: {
      Real& wv = f.NewId == kIdRamp1 ? gW.ramp1 : gW.ramp2;
      Typed(dlg, f.NewId, wv);
      wv = Limit(wv, f);
      (f.NewId == kIdRamp1 ? gMaxSpeedDifferentialBeforeTraction : gMaxSpeedDifferentialDuringTraction) =
          static_cast<uint16_t>(Real_RoundEven(wv * 0.01L));
      Gen2TractionDlgShow(dlg, f.NewId, wv, f.Mask);
      ShowActualRamps(dlg);
      break;
    }
    case kIdMaxSpeed: {
      Real v = gWOTSpeedPerHz * Factor();
      const bool typed = Typed(dlg, f.NewId, v);
      v = std::max(std::min(v, 1950 * Factor()), Real(10));
      if (typed) v = Factor() * Gen2TractionDlgWotKept(v / Factor());
      gWOTSpeedPerHz = v / Factor();
      Gen2TractionDlgShow(dlg, f.NewId, v, f.Mask);
      ShowActualRamps(dlg);
      break;
    }
    case kIdSlip: {
      const Real held = gW.heldSlipPct;
      gW.heldSlipPct = NAN;  // the slip typed replaces the module's gain
      Typed(dlg, f.NewId, gW.slipPct);
      gW.slipPct = Limit(gW.slipPct, f);
      const Real whole = std::floor(Traction_FivePercentCount(Traction_Pedal().Wot));
      if (whole < 1) {  // no gain gives a 5 % reduction: nothing is stored
        for (int id : {kIdSlip, kIdWheel}) Ui_SetText(dlg, id, "N/A");
        ShowSlipHeld(dlg, false);
        break;
      }
      // The slip shown, typed back, keeps the gain it was shown from.
      const Real count = Traction_FivePercentCount(Traction_Pedal().Wot);
      if (Format_Mask(gW.slipPct, f.Mask) == Format_Mask(SlipOfGain(count, gW.kp), f.Mask)) {
        gW.slipPct = SlipOfGain(count, gW.kp);
        gW.heldSlipPct = held;  // the shown slip typed back: the module's gain stands
      } else {
        gKp = static_cast<Real>(Real_RoundEven(whole / gW.slipPct * 100));
        gKp = gW.kp = std::max(std::min(gKp, Real(65535)), whole);
        gW.slipPct = whole / gKp * 100;
      }
      ShowSlip(dlg);
      break;
    }
    case kIdNoisePct:
      Typed(dlg, f.NewId, gW.noisePct);
      gW.noisePct = Limit(gW.noisePct, f);
      gNoiseMarginHz = gWOTSpeedPerHz * gW.noisePct / 32 / 100;
      ShowNoise(dlg);
      break;
    case kIdThrottle:
      Typed(dlg, f.NewId, gThrottleIncrements);
      gThrottleIncrements = Limit(gThrottleIncrements, f);
      ShowThrottle(dlg);
      break;
    default: break;
  }
}

UiHandle gGen2TractionDlgSavedFocus = 0;
const TuningDialog kGen2TractionDlgDialog{"Gen2 Traction Control", 365, 393, kGen2TractionDlgPage, nullptr, Gen2TractionDlgFill, nullptr, kGen2TractionDlgIdExit, &gGen2TractionDlgSavedFocus};

}  // namespace

intptr_t Gen2Traction_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Command && ev.id == kIdSteering) {
    SteeringAngle_Dlg(dlg);
    Ui_SetCheck(dlg, kIdSteering, gSteeringAngleTractionEnabled != 0);
    return 0;
  }
  TuningFrame_Handle(dlg, kGen2TractionDlgDialog, ev);
  if (ev.msg == UiMsg_Command && ev.id == kIdEnable) Switched(dlg);
  return 0;
}

int Gen2Traction_Dlg(UiHandle owner) { return TuningFrame_Show(owner, kGen2TractionDlgDialog, Gen2Traction_Callback); }
