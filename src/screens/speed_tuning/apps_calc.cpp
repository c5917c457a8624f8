// "APPS_Calculator" (apps_calc.h), 580 x 379: its controls, its opening and
// what each field, check box and option button does. The captures and the
// idle-switch log are in apps_calc_capture.cpp, the page refresh and the
// graph in apps_calc_page.cpp.
//
// Every change that moves a trace redraws the whole graph (Apps_Draw_Graph).
#include <cmath>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "link/module_identity.h"
#include "screens/speed_tuning/apps_calc.h"
#include "screens/speed_tuning/apps_calc_capture.h"
#include "screens/speed_tuning/apps_calc_ids.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/bit_predicates.h"
#include "settings/count_scale.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/module_in_hand.h"
#include "settings/module_state.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/shared_inputs.h"

namespace {

// The extra flags carry the grouping: the first button of a set passes UiS_Group and UiS_TabStop,
// the following ones 0. The edit box after the two idle buttons starts a group of its own, which
// ends theirs.
constexpr PageControl Radio(int id, const char* text, int x, int y, uint32_t extra) {
  return {id, UiKind_Radio, UiS_VCenter | extra, text, x, y, 100, 10, 1, PageColors_Page};
}

// clang-format off
const PageControl kControls[] = {
    Tf_Band(IDC_AC_GraphArea, 35, 20, 365, 200),
    Tf_Band(IDC_AC_Band, 0, 349, 580, 30),
    Tf_CurBox(IDC_AC_InputAccErr, 95, 244),
    Tf_NewBox(IDC_AC_AccErr, 95, 258),
    Tf_NewBox(IDC_AC_Wot1, 95, 279),
    Tf_NewBox(IDC_AC_Wot2, 95, 293),
    Tf_NewBox(IDC_AC_Idle1, 95, 313),
    Tf_NewBox(IDC_AC_Idle2, 95, 327),
    Tf_NewCheck(IDC_AC_DualOn, "Dual Apps ON", 20, 275, 96),
    Tf_NewBox(IDC_AC_JoyFwd, 95, 294),
    Tf_NewBox(IDC_AC_JoyFwd2, 110, 295, 30),
    Tf_NewBox(IDC_AC_JoyNeutral, 95, 309),
    Tf_NewBox(IDC_AC_JoyNeutral2, 110, 310, 30),
    Tf_NewBox(IDC_AC_JoyRev, 95, 324),
    Tf_NewBox(IDC_AC_JoyRev2, 110, 325, 30),
    Tf_NewCheck(IDC_AC_Plugging, "Plugging ON", 165, 243, 107),
    Tf_NewCheck(IDC_AC_AbsAccErr, "Absolute Acc Err ON", 165, 254, 107),
    Tf_NewCheck(IDC_AC_NonLinear, "Non-Linear Comp ON", 165, 265, 107),
    Tf_NewCheck(IDC_AC_JoystickOn, "JoyStick Apps ON", 165, 276, 96),
    Tf_NewCheck(IDC_AC_AsymOn, "Asym. Apps Comp ON", 305, 225, 107),
    Tf_NewCheck(IDC_AC_MappingOn, "Apps Mapping ON", 165, 287, 96),
    Tf_NewCheck(IDC_AC_StartUpByPass, "Apps StartUp ByPass ON", 165, 298, 108),
    Tf_NewCheck(IDC_AC_FaultDelay, "Apps Fault Delay ON", 165, 309, 96),
    Tf_NewCheck(IDC_AC_ZeroVolt, "Enable 0  [V] Idle", 165, 320, 96),
    Tf_NewCheck(IDC_AC_ShowOutputs, "Show Outputs", 165, 331, 96),
    Tf_NewBox(IDC_AC_PwmFreq, 366, 311),
    Tf_CurBox(IDC_AC_SetPwmFreq, 366, 326),
    Tf_NewCheck(IDC_AC_FwdRevOn, "Forw/Rev Apps Comp ON", 425, 45, 127),
    Tf_NewBox(IDC_AC_FwdCompV, 525, 60),
    Tf_NewBox(IDC_AC_FwdCompHz, 525, 74),
    Tf_NewBox(IDC_AC_RevCompV, 525, 90),
    Tf_NewBox(IDC_AC_RevCompHz, 525, 104),
    Tf_CurBox(IDC_AC_CompRatio, 525, 120),
    Tf_NewCheck(IDC_AC_IdleSwOn, "Apps2 Idle Switch ON", 435, 250, 100),
    Tf_NewCheck(IDC_AC_IdleSwOutputOnly, "Apps Idle Switch, Output Only", 435, 263, 124),
    Radio(IDC_AC_IdleGnd, "Idle -> GND", 445, 280, UiS_Group | UiS_TabStop),
    Radio(IDC_AC_IdleFloat, "Idle -> Float", 445, 292, 0),
    {IDC_AC_IdleTransition, UiKind_Edit, UiS_Group | UiS_TabStop | UiS_Right | UiS_AutoHScroll | UiS_Border, "",
     517, 312, 40, 13, 1},
    Tf_NewCheck(IDC_AC_Pin3, "Pin 3", 435, 330, 44),
    Tf_NewCheck(IDC_AC_Pin4, "Pin 4", 480, 330, 44),
    Tf_NewCheck(IDC_AC_Pin5, "Pin 5", 525, 330, 43),
    Tf_Button(IDC_AC_CaptureWot, "Capture WOT", 8, 354),
    Tf_Button(IDC_AC_CaptureIdle, "Capture IDLE", 83, 354),
    Tf_Button(IDC_AC_AppsMap, "Apps Map", 170, 354),
    Tf_Button(IDC_AC_CaptJoyFwd, "Capt Forw WOT", 8, 354, 72),
    Tf_Button(IDC_AC_CaptJoyNeutral, "Capt Neutral", 83, 354),
    Tf_Button(IDC_AC_CaptJoyRev, "Capt Rev WOT", 158, 354),
    Tf_Button(IDC_AC_CaptFwdSpd, "Capt Forw Spd", 257, 354),
    Tf_Button(IDC_AC_CaptRevSpd, "Capt Rev Spd", 332, 354),
    Tf_Button(IDC_AC_CapturePwm, "Capture PWM", 257, 354),
    Tf_Button(IDC_AC_ApplyPwm, "Apply PWM", 332, 354),
    Tf_Button(IDC_AC_LogIdleSw, "Log Idle Sw", 417, 354),
    Tf_Button(IDC_AC_Exit, "Exit", 502, 354),
    Tf_Frame(0x60A, 155, 225, 120, 121),
    {IDC_AC_Title, UiKind_Label, UiS_Center, "APPS Calculator", 0, 0, 580, 14, 6, PageColors_RedOnWhite},
    Tf_Label(IDC_AC_LabelWot1, "WOT Apps1  [V]", 25, 281, 67),
    Tf_Label(IDC_AC_LabelIdle1, "Idle Apps1  [V]", 25, 315, 67),
    Tf_Label(IDC_AC_LabelIdle2, "Idle Apps2  [V]", 25, 329, 67),
    Tf_Label(IDC_AC_LabelWot2, "WOT Apps2  [V]", 25, 295, 67),
    Tf_Label(0x5F0, "Set PWM Freq. [Hz]", 286, 328, 77),
    Tf_Label(0x5F1, "PWM Freq. [Hz]", 286, 313, 77),
    Tf_Frame(0x5FA, 10, 225, 135, 121),
    Tf_Header(0x5FB, "Apps  Data", 10, 225, 135),
    Tf_Band(0x5FD, 0, 0, 3, 379),
    Tf_Band(0x5FE, 577, 0, 3, 379),
    Tf_Frame(0x600, 285, 262, 131, 84),
    Tf_Header(0x601, "PWM Apps Data", 285, 262, 131),
    Tf_Label(0x606, "Idle Sw Transition  [V]", 428, 314, 86),
    Tf_Frame(0x608, 425, 230, 146, 116),
    Tf_Header(0x609, "Idle Switch Settings", 425, 230, 146),
    Tf_Header(0x60B, "Apps Options", 155, 225, 120),
    Tf_Note(0x60C, "NOTE:  Requires HW option", 295, 288, 116, 10),
    {IDC_AC_Logging, UiKind_Label, 0, "Logging Data ...", 426, 130, 149, 18, 9, PageColors_RedOnPage},
    Tf_CurBox(IDC_AC_AsymFwd, 525, 170),
    Tf_Label(0x612, "delta Forw Apps  [V]", 422, 172, 100),
    Tf_CurBox(IDC_AC_AsymRev, 525, 185),
    Tf_Label(0x614, "delta Rev Apps  [V]", 422, 187, 100),
    Tf_CurBox(IDC_AC_AsymRatio, 525, 200),
    Tf_Label(0x616, "Forw to Rev Ratio  [%]", 422, 202, 100),
    Tf_Label(0x618, "Acc. err  [V]", 20, 260, 72),
    Tf_Frame(0x61D, 415, 150, 156, 71),
    Tf_Header(0x61C, "Asym. Apps Compensation", 415, 150, 156),
    Tf_Label(0x621, "Forw Speed  [Hz]", 422, 76, 100),
    Tf_Label(0x61F, "delta Forw Apps  [V]", 422, 62, 100),
    Tf_Label(0x625, "Rev Speed  [Hz]", 422, 106, 100),
    Tf_Label(0x623, "delta Rev Apps  [V]", 422, 92, 100),
    Tf_Label(0x627, "Forw/Rev Ration  [V/V]", 422, 122, 100),
    Tf_Frame(0x62A, 415, 25, 156, 116),
    Tf_Header(0x629, "Forw/Rev Apps Compensation", 415, 25, 156),
    Tf_Label(0x62C, "Input Acc. err  [V]", 20, 246, 72, 11),
    Tf_Label(IDC_AC_LabelJoyFwd, "WOT Forw  [V]", 25, 296, 67),
    Tf_Label(IDC_AC_LabelJoyNeutral, "Neutral  [V]", 25, 311, 67),
    Tf_Label(IDC_AC_LabelJoyRev, "WOT Rev  [V]", 25, 326, 67),
    {IDC_AC_HeadA1, UiKind_Label, UiS_Center, "A1", 79, 285, 30, 10, 1, PageColors_Page},
    {IDC_AC_HeadA2, UiKind_Label, UiS_Center, "A2", 110, 285, 30, 10, 1, PageColors_Page},
};

// The check boxes that only store their flag (then their "also" below).
const PageField kFields[] = {
    {PageF_Flag, 0, IDC_AC_Plugging, {}, PageRef(&gArdo_Xds2PluggingPluggingON)},
    {PageF_Flag, 0, IDC_AC_AbsAccErr, {}, PageRef(&gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON)},
    {PageF_Flag, 0, IDC_AC_NonLinear, {}, PageRef(&gArdo_Xds2NonLinearAppsCorrectionCorrectionON)},
    {PageF_Flag, 0, IDC_AC_ZeroVolt, {}, PageRef(&gAppsAllowZeroVolt)},
    {PageF_Flag, 0, IDC_AC_FaultDelay, {}, PageRef(&gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp)},
    {PageF_Flag, 0, IDC_AC_StartUpByPass, {}, PageRef(&gArdo_Xds2AppsStartUpByPassON)},
    {PageF_Flag, 0, IDC_AC_DualOn, {}, PageRef(&gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn)},
};
// clang-format on

const TuningDialog kDialog{"APPS_Calculator", 580, 379, Page_Decl(kControls, kFields), nullptr, nullptr, nullptr,
                           IDC_AC_Exit};

// The default mask matters beyond looks: TakeVoltBox compares a box's text with its value in this
// same "#0.000" form to tell whether anything new was typed. A voltage box filled with another
// mask would count as edited.
void Show(UiHandle dlg, int id, Real v, const char* mask = "#0.000") { Ui_SetText(dlg, id, Format_Mask(v, mask)); }

// Pwm and Pct look at the feature flags on every call and keep no copy, because Identify can bring
// in the features of the connected module while the window opens.
bool Pwm() { return gPfArdo_PWMApps != 0; }
bool Pct() { return gPfArdo_PctThrottleEnabled != 0; }

Real Read(UiHandle dlg, int id) { return Number_Read(Ui_GetText(dlg, id)); }

// The clip of an APPS voltage box: percent for the pedal boxes of a PWM
// pedal, volts otherwise.
Real ClipApps(Real v, bool percent) {
  // The low limits of 5 % and 0.2 V hold only while gAppsAllowZeroVolt is 0; with it set the floor
  // is 0 in either unit. Typing 0.1 V gives 0.2 with the flag off and 0.1 with it on; -1 gives 0.2
  // or 0. The high limit ignores the flag.
  const Real hi = percent ? 95.0L : gInputFullScale, lo = percent ? 5.0L : 0.2L;
  if (v > hi) return hi;
  if (gAppsAllowZeroVolt == 0) return v <= lo ? lo : v;
  return v < 0 ? 0 : v;
}

// Both callers run this after Apps_Show_Page, so the group ends up hidden and its two flags 0
// whatever the page refresh did with them. Calling it earlier would lose that guarantee.
void HideAsym(UiHandle dlg) {
  for (int id : kAppsAsymGroup) Ui_Show(dlg, id, false);
  gArdo_Xds2JoyStickAppsAsymetricAppsCompenstion = 0;
  gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp5 = 0;
}

// Bit 14 is needed for either logic-input route: with bit 4 it is enough alone (0x4010), with bit
// 5 (0x4020) the CAN chassis flag must be on too. The joystick or CAN-based speed qualifies
// without looking at the bits.
bool PluggingAvailable() {
  const uint16_t f = gIoLogicFlags;
  auto bit = [f](int n) { return (f >> n & 1) != 0; };
  return (bit(5) && bit(14) && gArdoNew.Xds2ChassisCANChassisCANOn != 0) || (bit(14) && bit(4)) ||
         gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0 || gPfArdo_CANBasedAppsCANBasedSpeedEnabled != 0;
}

// Changes only whether the box can be used, not the stored flag or the tick. The joystick switch
// is one of the inputs, so JoystickSwitch calls this again after changing it.
void GatePlugging(UiHandle dlg) { Ui_Enable(dlg, IDC_AC_Plugging, gPfArdo_PluggingCapable != 0 && PluggingAvailable()); }

void Redraw(UiHandle dlg) { Apps_Draw_Graph(dlg); }

// The opening's identification: ReadModuleId, then the identification
// block; on success the capture buttons follow the module's features.
void Identify() {
  // On a failed identification gAppsCaptureAvailable stays as it was. This function never clears
  // it, so Opening sets it to 0 beforehand; otherwise a value from an earlier opening would
  // survive.
  if (Ecm_IdentifyAgain(0) != IdentResult::Identified) return;
  if (gPfTess_APPSCapture != 0 || gPfArdo_APPSCapture != 0 || (gProducts & 0x08) != 0) gAppsCaptureAvailable = 1;
}

// With the feature, the stored values are shown and the two error boxes follow the absolute-error
// switch. Without it, the group is hidden and the flags are forced to fixed values. The speed
// limits below run only when the module has both this feature and the forward/reverse
// compensation.
void OpenAccuracyError(UiHandle dlg) {
  const std::initializer_list<int> group = {0x618, IDC_AC_AccErr, IDC_AC_AbsAccErr, 0x62C, IDC_AC_InputAccErr};
  if (gPfArdo_AbsoluteAppsAccError != 0) {
    for (int id : group) Ui_Show(dlg, id, true);
    Real& e = gArdo_Xds2AbsoluteAppsAccuracyErrorErrorOn0102;
    // Both 0 and -1 count as no error entered and take the default. This must come before the box
    // is filled and before Apps_RefreshAccuracyError, which multiplies by this value.
    if (e == 0 || e == -1) e = static_cast<Real>(0.57f);
    Ui_SetCheck(dlg, IDC_AC_AbsAccErr, gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON != 0);
    Ui_SetCheck(dlg, IDC_AC_NonLinear, gArdo_Xds2NonLinearAppsCorrectionCorrectionON != 0);
    Show(dlg, IDC_AC_AccErr, e);
    Apps_RefreshAccuracyError(dlg);
    const bool abs = gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON != 0;
    Ui_Enable(dlg, IDC_AC_AccErr, abs);
    Ui_Enable(dlg, IDC_AC_InputAccErr, abs);
    if (gPfArdo_ForwRevAsymetricComp != 0) {
      // A speed above the ceiling comes down to the speed of the period the
      // module holds below it (a period of 16 us ticks, of a quarter of the
      // speed with the wide-band switch on): 1,950 Hz itself would go out as
      // 32 ticks, 1,953.13 Hz, above the ceiling again. A speed below that of
      // the longest period (0.954 Hz, 65,535 ticks) would go out as a period
      // that does not fit the 16 bits: it comes up to that speed. A speed of
      // 0 or below goes out as period 0, which READ gives back as 0.
      const Real k = gXds1WideBandSpeedSensorONEnabled != 0 ? 4 : 1;
      // With the wide-band switch on, k is 4 and the whole range moves up: the ceiling is 7800 Hz
      // and the lowest speed about 3.815 Hz, against 1950 Hz and 0.954 Hz without it.
      const Real ceiling = 1950 * k;
      const Real least = k * Count_Value(scale::kPeriod16us, scale::kPeriod16us.max);
      for (Real* hz : {&gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp2, &gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp4}) {
        // The period scale works on the speed divided by k, so the ceiling is divided going in and
        // the result multiplied coming out. With k = 1, 5000 Hz becomes 62500 / 33 = 1893.94 Hz;
        // with k = 4, 9000 Hz becomes 7575.76 Hz.
        if (*hz > ceiling) *hz = k * Count_HeldWithin(scale::kPeriod16us, ceiling / k, 0, ceiling / k);
        if (*hz < 0) *hz = 0;
        // The test for above 0 keeps a speed of 0, including a negative one just raised to 0, from
        // being lifted to the lowest speed. With k = 1, 0.5 Hz becomes 0.954 Hz but 0 stays 0.
        if (*hz > 0 && *hz < least) *hz = least;
      }
      Apps_RefreshCompensation(dlg);
      Show(dlg, IDC_AC_FwdCompHz, gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp2, "#####0.000");
      Show(dlg, IDC_AC_RevCompHz, gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp4, "#####0.000");
    }
  } else {
    for (int id : group) Ui_Show(dlg, id, false);
    gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON = 0;
    // Without the feature the non-linear correction is forced on, and its box is ticked and
    // disabled so that the screen agrees with the stored flag. The flag is in the opening hold's
    // list, as is the absolute-error flag cleared above.
    gArdo_Xds2NonLinearAppsCorrectionCorrectionON = 1;
    Ui_SetCheck(dlg, IDC_AC_NonLinear, true);
    Ui_Enable(dlg, IDC_AC_NonLinear, false);
  }
}

// Leaves exactly one of the three pins set, with the value 1. The boxes are only ever disabled
// here, never enabled, so one reason to disable is enough.
void OpenPins(UiHandle dlg) {
  int32_t* pins[3] = {&gArdo_IdleSwitchOnPin3, &gArdo_IdleSwitchOnPin4, &gArdo_IdleSwitchOnPin5};
  const int ids[3] = {IDC_AC_Pin3, IDC_AC_Pin4, IDC_AC_Pin5};
  bool disable = false;
  // Setting pin 3 before the scan below makes it win there, since the scan keeps the first pin it
  // finds set.
  if (gPfArdo_IdleSwitchIs3648VHardWired != 0) {
    gArdo_IdleSwitchOnPin3 = 1;
    disable = true;
  }
  if (gPfArdo_IdleSwitchOnPins345 != 0) {
    bool kept = false;
    for (int32_t* p : pins) {
      // The first non-zero pin in the order 3, 4, 5 is kept and made exactly 1, and the later ones
      // are cleared: 0, 1, 1 becomes 0, 1, 0. If none was set, pin 3 is chosen after the loop.
      if (*p != 0 && !kept) {
        *p = 1;
        kept = true;
      } else {
        *p = 0;
      }
    }
    if (!kept) gArdo_IdleSwitchOnPin3 = 1;
    if (gArdo_EtcAcceleratorPedalIdleSwitchEnabled == 0) disable = true;
  } else {
    // A module without the pin choice ends on pin 4, whatever was stored or set above, and the
    // boxes only display it.
    gArdo_IdleSwitchOnPin4 = 1;
    gArdo_IdleSwitchOnPin3 = gArdo_IdleSwitchOnPin5 = 0;
    disable = true;
  }
  for (int i = 0; i < 3; ++i) {
    Ui_SetCheck(dlg, ids[i], *pins[i] != 0);
    if (disable) Ui_Enable(dlg, ids[i], false);
  }
}

// The order counts: the calibration is brought into the shared fields first, then unset capture
// values are filled from it, then the module is identified, and only then is the page built,
// because the gates that follow test the identified module's features.
void Opening(UiHandle dlg) {
  Ui_Show(dlg, IDC_AC_GraphArea, false);
  Ui_Show(dlg, IDC_AC_Logging, false);
  // These copies are what JoystickSwitch puts back when the joystick is turned off. IdleSwitchBox
  // and OutputMap update them whenever the user changes the setting.
  gAppsOutputMapOnSaved = gXds1APPSOutputMappingTurnedONEnabled;
  gAppsIdleSwitchOnSaved = gArdo_EtcAcceleratorPedalIdleSwitchEnabled;
  gAppsShowOutputs = gAppsShowOutputsSaved = 0;
  gAppsCaptureAvailable = 0;
  // A joystick on a module without percent throttle keeps its calibration
  // in the speed-control copies (READ, the menu command after the
  // calculator): the calculator works on it in the shared fields. A pedal
  // module's calibration is the shared one already.
  if (!Pct() && gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0) {
    gWOTApps1V = gArdo_WOTApps1V;
    gWOTApps2V = gArdo_WOTApps2V;
    gIdleApps1V = gArdo_IdleApps1V;
    gIdleApps2V = gArdo_IdleApps2V;
  }
  // Must follow the copying above, so that empty joystick and pedal sets take the calibration now
  // in the shared fields and not the one they held before.
  Apps_FillUnsetCaptureValues();
  Identify();
  Apps_Show_Page(dlg);
  Show(dlg, IDC_AC_AsymFwd, gAppsAsymFwdDeltaV, "###.000");
  Show(dlg, IDC_AC_AsymRev, gAppsAsymRevDeltaV, "###.000");
  Apps_ShowRatio(dlg, IDC_AC_AsymRatio, gAppsAsymFwdRevRatio, gAppsAsymRevDeltaV, "###.000");
  HideAsym(dlg);
  if (gPfArdo_APPSStartUpByPassEnabled != 0) {
    Ui_SetCheck(dlg, IDC_AC_StartUpByPass, gArdo_Xds2AppsStartUpByPassON != 0);
  } else {
    // A module without the bypass gets the flag itself cleared as well as the box. The plugging
    // branch further down clears and disables only its box and leaves the stored flag alone.
    gArdo_Xds2AppsStartUpByPassON = 0;
    Ui_SetCheck(dlg, IDC_AC_StartUpByPass, false);
    Ui_Enable(dlg, IDC_AC_StartUpByPass, false);
  }
  OpenAccuracyError(dlg);
  if (gPfArdo_PluggingCapable != 0) {
    Ui_SetCheck(dlg, IDC_AC_Plugging, gArdo_Xds2PluggingPluggingON != 0);
    GatePlugging(dlg);
  } else {
    Ui_SetCheck(dlg, IDC_AC_Plugging, false);
    Ui_Enable(dlg, IDC_AC_Plugging, false);
  }
  OpenPins(dlg);
}

// ---- The voltage boxes ----

struct VoltBox {
  // One row describes one box, so TakeVoltBox can serve the pedal, joystick and output boxes
  // alike; the flags pick which follow-up work an edit needs. A null pointer in entered or twin
  // means that step is skipped.
  int id;
  Real* field;
  // Receives the clipped value in the unit the box shows, so it is a percentage for a pedal box on
  // a PWM pedal, while the field holds volts.
  Real* entered;
  Real* twin;          // set to the same value (the neutral boxes)
  bool pedal;          // percent on a PWM pedal
  bool derived;        // accuracy error and compensation follow
  bool spans;          // the joystick spans follow
  // Set only for the second pedal idle box, whose value tells whether the idle switch goes to
  // ground or floats.
  bool senseIdleSwitch;
};
// Pedal and joystick rows share the same four fields: for a joystick, WOT 1 is forward, WOT 2 is
// reverse and idle 1 is neutral, with idle 2 kept equal to it. JoystickSwitch therefore has to
// exchange the whole set when the mode changes.
const VoltBox kVoltBoxes[] = {
    {IDC_AC_Wot1, &gWOTApps1V, &gAppsWot1Entered, nullptr, true, true, false, false},
    {IDC_AC_Wot2, &gWOTApps2V, &gAppsWot2Entered, nullptr, true, false, false, false},
    {IDC_AC_Idle1, &gIdleApps1V, &gAppsIdle1Entered, nullptr, true, true, false, false},
    {IDC_AC_Idle2, &gIdleApps2V, &gAppsIdle2Entered, nullptr, true, false, false, true},
    {IDC_AC_JoyFwd, &gWOTApps1V, &gAppsJoyWotFwdEntered, nullptr, false, true, true, false},
    {IDC_AC_JoyNeutral, &gIdleApps1V, &gAppsJoyNeutralEntered, &gIdleApps2V, false, true, true, false},
    {IDC_AC_JoyRev, &gWOTApps2V, &gAppsJoyWotRevEntered, nullptr, false, true, true, false},
    {IDC_AC_JoyFwd2, &gOutputWOTApps1V, nullptr, nullptr, false, false, false, false},
    {IDC_AC_JoyNeutral2, &gOutputIdleApps1V, nullptr, &gOutputIdleApps2V, false, false, false, false},
    {IDC_AC_JoyRev2, &gOutputWOTApps2V, nullptr, nullptr, false, false, false, false},
};

// Takes an edit in a fixed order: clip, show, store, then the idle switch state, the graph, and
// last the figures worked out from the fields. The later steps read the shared fields, so they
// have to come after the store.
void TakeVoltBox(UiHandle dlg, const VoltBox& b) {
  const bool percent = b.pedal && Pwm();
  // The text the box shows, typed back, keeps the value it was shown from:
  // the module holds the calibration as counts, whose volts have more
  // decimals than the box shows.
  const Real held = percent ? Volts_To_Pct(*b.field) : *b.field;
  // A field of 1.23456 V is shown as "1.235". If that text comes back, held (1.23456) is used in
  // place of 1.235; if "1.236" comes back, the typed number counts. The comparison must precede
  // the Show below, which rewrites the text.
  const bool same = Ui_GetText(dlg, b.id) == Format_Mask(held, "#0.000");
  const Real v = ClipApps(same ? held : Read(dlg, b.id), percent);
  Show(dlg, b.id, v);
  if (b.entered) *b.entered = v;
  // An unchanged value is not written back, which also spares it the trip from volts to percent
  // and back. It is still written if the clip moved it, for instance when the zero-volt flag was
  // turned off after a value of 0.1 V was taken.
  if (!same || v != held) *b.field = percent ? Pct_To_Volts(v) : v;
  // Copied from the field and not from v, since v may be a percentage.
  if (b.twin) *b.twin = *b.field;
  if (b.senseIdleSwitch) Apps_SenseIdleSwitch(dlg, v);
  Redraw(dlg);
  if (b.spans) Apps_RefreshJoystickSpans(dlg);
  if (b.derived) {
    Apps_RefreshAccuracyError(dlg);
    Apps_RefreshCompensation(dlg);
  }
}

// ---- The other boxes ----

void TakeAccErr(UiHandle dlg, int id, Real& field) {
  Real v = Read(dlg, id);
  if (v < 0) v = 0;
  const Real fs = Input_Full_Scale();
  if (v > fs) v = fs;
  field = v;
  Show(dlg, id, v);
  // The link runs one way: a new accuracy error recomputes the input error, but a typed input
  // error leaves the accuracy error alone. It lasts until the next Apps_RefreshAccuracyError
  // overwrites it.
  if (id == IDC_AC_AccErr) Apps_RefreshAccuracyError(dlg);
}

void TakeTransition(UiHandle dlg) {
  // Refreshed first because the clip below uses this shared copy as its upper limit, and so does
  // ClipApps.
  gInputFullScale = Input_Full_Scale();
  // The shown text typed back keeps the value (and its count).
  if (Format_Mask(Read(dlg, IDC_AC_IdleTransition), "#0.000") == Format_Mask(gArdo_IdleSwitchTransitionV, "#0.000")) {
    Show(dlg, IDC_AC_IdleTransition, gArdo_IdleSwitchTransitionV);
    return;
  }
  Real v = Read(dlg, IDC_AC_IdleTransition);
  if (v >= gInputFullScale)
    v = gInputFullScale;
  else if (v <= 0)
    v = 0;
  gArdo_IdleSwitchTransitionV = v;
  Show(dlg, IDC_AC_IdleTransition, v);
  // With percent throttle, IdleSwitchBox works the voltage out again from this count. If the count
  // did not follow, ticking the idle switch box again would bring back the old voltage.
  if (Pct()) gArdo_IdleSwitchTransitionDig = Sensor_ValueToCounts_A(v);
  Redraw(dlg);
}

// The limits depend on the module: 0 to 800 for a PWM pedal, with a floor of 92 when percent
// throttle is present, and otherwise the voltage limits. Typing 50 gives 92 with percent throttle;
// without it 50 is kept, and ApplyPwm then passes over it as below 245.
void TakePwmFreq(UiHandle dlg) {
  Real v = Read(dlg, IDC_AC_PwmFreq);
  if (Pwm()) {
    if (v > 800)
      v = 800;
    else if (v <= 0)
      v = 0;
    if (Pct() && v <= 92) v = 92;
  } else if (v > gInputFullScale) {
    v = gInputFullScale;
  } else if (v <= 0.2L) {
    v = 0.2L;
  }
  // Only the first of the two frequencies ApplyPwm combines is set here. The setting itself does
  // not change until Apply PWM is clicked.
  gAppsPwmFreq1Hz = v;
  Show(dlg, IDC_AC_PwmFreq, v);
}

// Combines the two frequencies into the setting. One below the floor is ignored in favour of the
// other; if both are usable, their mean is taken. With a floor of 245, 300 and 310 give 305, while
// 100 and 300 give 300.
void ApplyPwm(UiHandle dlg) {
  if (!Pwm()) return;
  const Real lo = Pct() ? 92 : 245;
  if (gAppsPwmFreq1Hz < lo)
    gAppsPwmFreqResult = gAppsPwmFreq2Hz;
  else if (gAppsPwmFreq2Hz < lo)
    gAppsPwmFreqResult = gAppsPwmFreq1Hz;
  else
    gAppsPwmFreqResult = (gAppsPwmFreq1Hz + gAppsPwmFreq2Hz) / 2;
  // If both frequencies are below the floor, the result is too and fails this test, so the setting
  // keeps its earlier value and the box shows that. A result above 800 is turned down the same
  // way.
  if (gAppsPwmFreqResult >= lo && gAppsPwmFreqResult <= 800) gArdo_Xds1PWMAPPSPWMFrequency = gAppsPwmFreqResult;
  Show(dlg, IDC_AC_SetPwmFreq, gArdo_Xds1PWMAPPSPWMFrequency);
}

// ---- Idle switch, output map, joystick ----

void IdleSwitchBox(UiHandle dlg) {
  const bool on = Ui_GetCheck(dlg, IDC_AC_IdleSwOn);
  // The saved copy changes along with the setting, so that leaving joystick mode later restores
  // this choice and not the one found at opening.
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = gAppsIdleSwitchOnSaved = on ? 1 : 0;
  for (int id : {IDC_AC_LogIdleSw, IDC_AC_IdleTransition, IDC_AC_IdleSwOutputOnly, IDC_AC_IdleGnd, IDC_AC_IdleFloat})
    Ui_Enable(dlg, id, on);
  // The same three conditions as in OpenPins: the switch is on, the module offers the pin choice
  // and the pin is not hard-wired. If one of the two places changes, the other has to follow.
  const bool pins = on && gPfArdo_IdleSwitchOnPins345 != 0 && gPfArdo_IdleSwitchIs3648VHardWired == 0;
  for (int id : {IDC_AC_Pin3, IDC_AC_Pin4, IDC_AC_Pin5}) Ui_Enable(dlg, id, pins);
  if (on) {
    // With percent throttle the count is the master value, so the voltage is derived from it
    // before being shown.
    if (Pct()) gArdo_IdleSwitchTransitionV = Sensor_CountsToValue_A(gArdo_IdleSwitchTransitionDig);
    Show(dlg, IDC_AC_IdleTransition, gArdo_IdleSwitchTransitionV, "###.000");
    Ui_SetCheck(dlg, IDC_AC_IdleSwOutputOnly, gArdo_IdleSwitchOnOutputONLY != 0);
    Ui_SetCheck(dlg, IDC_AC_IdleGnd, gArdo_EtcIdleGND != 0);
    Ui_SetCheck(dlg, IDC_AC_IdleFloat, gArdo_EtcIdleGND == 0);
  }
  Redraw(dlg);
}

void PinBox(UiHandle dlg, int id) {
  int32_t* pins[3] = {&gArdo_IdleSwitchOnPin3, &gArdo_IdleSwitchOnPin4, &gArdo_IdleSwitchOnPin5};
  const int ids[3] = {IDC_AC_Pin3, IDC_AC_Pin4, IDC_AC_Pin5};
  // The index relies on the three pin ids being consecutive and in the order of the arrays above.
  const int k = id - IDC_AC_Pin3;
  *pins[k] = Ui_GetCheck(dlg, id) ? 1 : 0;
  // Unticking a pin leaves the others as they are, so all three can be 0 for a while; OpenPins
  // chooses one again at the next opening. Ticking a pin clears the other two.
  if (*pins[k] == 0) return;
  for (int i = 0; i < 3; ++i)
    if (i != k) {
      *pins[i] = 0;
      Ui_SetCheck(dlg, ids[i], false);
    }
}

// Serves both the check box and the Apps Map button. The tick is set from the flag as it stands
// after the map dialog, so the click on the box does not decide it.
void OutputMap(UiHandle dlg) {
  AppsOutputMap_Dlg(dlg);
  Ui_SetCheck(dlg, IDC_AC_MappingOn, gXds1APPSOutputMappingTurnedONEnabled != 0);
  gAppsOutputMapOnSaved = gXds1APPSOutputMappingTurnedONEnabled;
  Redraw(dlg);
}

void ShowOutputsBox(UiHandle dlg) {
  gAppsShowOutputs = gAppsShowOutputsSaved = Ui_GetCheck(dlg, IDC_AC_ShowOutputs) ? 1 : 0;
  // While the output map is on, the choice is stored but the graph is not redrawn for it.
  if (gXds1APPSOutputMappingTurnedONEnabled == 0) Redraw(dlg);
}

// The four shared fields hold the active calibration, and each mode has a set of its own to rest
// in. With pedal idle 0.8 V and joystick neutral 2.5 V, turning the joystick on parks 0.8 and
// loads 2.5; turning it off parks 2.5 and loads 0.8.
void JoystickSwitch(UiHandle dlg) {
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = Ui_GetCheck(dlg, IDC_AC_JoystickOn) ? 1 : 0;
  // The three arrays must list their fields in the same order (idle 1, idle 2, WOT 1, WOT 2),
  // because the loops pair them by index.
  Real* four[4] = {&gIdleApps1V, &gIdleApps2V, &gWOTApps1V, &gWOTApps2V};
  Real* pedal[4] = {&gAppsPedalIdle1V, &gAppsPedalIdle2V, &gAppsPedalWot1V, &gAppsPedalWot2V};
  Real* joy[4] = {&gAppsJoyIdle1V, &gAppsJoyIdle2V, &gAppsJoyWot1V, &gAppsJoyWot2V};
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0) {
    // Saving has to finish before loading starts, since loading overwrites the shared fields. The
    // other branch keeps the same order in the opposite direction.
    for (int i = 0; i < 4; ++i) *pedal[i] = *four[i];
    for (int i = 0; i < 4; ++i) *four[i] = *joy[i];
    // A joystick has a single neutral, so both idle fields hold the same value, as the twin of the
    // neutral row in kVoltBoxes also ensures.
    gIdleApps2V = gIdleApps1V;
  } else {
    gXds1APPSOutputMappingTurnedONEnabled = gAppsOutputMapOnSaved;
    gArdo_EtcAcceleratorPedalIdleSwitchEnabled = gAppsIdleSwitchOnSaved;
    for (int i = 0; i < 4; ++i) *joy[i] = *four[i];
    for (int i = 0; i < 4; ++i) *four[i] = *pedal[i];
  }
  // The page is refreshed only once the flag and the calibration are both in place. The error and
  // compensation figures come last, because they are computed from the newly loaded voltages.
  Apps_Show_Page(dlg);
  HideAsym(dlg);
  GatePlugging(dlg);
  Apps_RefreshAccuracyError(dlg);
  Apps_RefreshCompensation(dlg);
}

void Command(UiHandle dlg, const UiEvent& ev) {
  const bool clicked = TuningFrame_Clicked(ev);
  // Asked once for the event; every edit box below relies on it, so passing through a box without
  // typing stores nothing.
  const bool typed = Page_LeftTyped(dlg, ev);
  for (const VoltBox& b : kVoltBoxes)
    if (b.id == ev.id) {
      // A voltage box ends the command here even when nothing was typed, so its id never reaches
      // the switch or the capture commands.
      if (typed) TakeVoltBox(dlg, b);
      return;
    }
  switch (ev.id) {
    case IDC_AC_AccErr:
      if (typed) TakeAccErr(dlg, ev.id, gArdo_Xds2AbsoluteAppsAccuracyErrorErrorOn0102);
      break;
    case IDC_AC_InputAccErr:
      if (typed) TakeAccErr(dlg, ev.id, gAppsInputAccErrV);
      break;
    case IDC_AC_IdleTransition:
      if (typed) TakeTransition(dlg);
      break;
    case IDC_AC_PwmFreq:
      if (typed) TakePwmFreq(dlg);
      break;
    case IDC_AC_ApplyPwm:
      if (clicked) ApplyPwm(dlg);
      break;
    case IDC_AC_AbsAccErr: {
      // Page_TakeCommand has already stored the box's new state in this flag, so it is read here
      // and not from the box. The same goes for the dual box, whose case only refreshes the page.
      const bool on = gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON != 0;
      Ui_Enable(dlg, IDC_AC_AccErr, on);
      Ui_Enable(dlg, IDC_AC_InputAccErr, on);
      break;
    }
    case IDC_AC_DualOn: Apps_Show_Page(dlg); break;
    // The idle-switch boxes store only when clicked: the focus reaching one
    // (a radio's group entered by Tab) changes nothing.
    case IDC_AC_IdleSwOn:
      if (clicked) IdleSwitchBox(dlg);
      break;
    case IDC_AC_IdleGnd:
    case IDC_AC_IdleFloat:
      if (!clicked) break;
      gArdo_EtcIdleGND = ev.id == IDC_AC_IdleGnd ? 1 : 0;
      Ui_SetCheck(dlg, IDC_AC_IdleGnd, gArdo_EtcIdleGND != 0);
      Ui_SetCheck(dlg, IDC_AC_IdleFloat, gArdo_EtcIdleGND == 0);
      Redraw(dlg);
      break;
    case IDC_AC_IdleSwOutputOnly:
      if (!clicked) break;
      gArdo_IdleSwitchOnOutputONLY = Ui_GetCheck(dlg, ev.id) ? 1 : 0;
      Redraw(dlg);
      break;
    case IDC_AC_Pin3:
    case IDC_AC_Pin4:
    case IDC_AC_Pin5: PinBox(dlg, ev.id); break;
    case IDC_AC_MappingOn: OutputMap(dlg); break;
    case IDC_AC_AppsMap:
      if (clicked) OutputMap(dlg);
      break;
    case IDC_AC_ShowOutputs: ShowOutputsBox(dlg); break;
    case IDC_AC_JoystickOn: JoystickSwitch(dlg); break;
    default:
      // Clicks on ids without a case above go to the capture code, the capture and log buttons
      // among them.
      if (clicked) Apps_Capture_Command(dlg, ev.id);
      break;
  }
}

}  // namespace

void Apps_ShowRatio(UiHandle dlg, int id, Real ratio, Real divisor, const char* mask) {
  // The divisor is tested as well as the ratio because Ratio returns 0 for a zero divisor, and
  // that would otherwise be shown as a real ratio of 0.
  if (divisor == 0 || !std::isfinite(ratio))
    Ui_SetText(dlg, id, "N/A");
  else
    Show(dlg, id, ratio, mask);
}

// A ratio without a divisor has no value: it is kept as 0 and shown "N/A".
static Real Ratio(Real a, Real b) { return b == 0 ? 0 : a / b; }

// The error is scaled by the pedal's travel relative to 4 V: idle 0.5 V, WOT 3.5 V and an error of
// 0.57 give 3 / 4 x 0.57 = 0.4275 V. The travel keeps its sign, so a WOT voltage below idle gives
// a negative figure.
void Apps_RefreshAccuracyError(UiHandle dlg) {
  gAppsInputAccErrV = (gWOTApps1V - gIdleApps1V) / 4 * gArdo_Xds2AbsoluteAppsAccuracyErrorErrorOn0102;
  Show(dlg, IDC_AC_InputAccErr, gAppsInputAccErrV);
}

// The bounds may come in either order, because a full-travel voltage can lie above or below
// neutral: 5 between 2.5 and 0.5 becomes 2.5.
static void ClampBetween(Real& v, Real a, Real b) {
  const Real hi = a > b ? a : b, lo = a > b ? b : a;
  if (v > hi) v = hi;
  if (v < lo) v = lo;
}

// The settings hold absolute voltages while the boxes show distances from neutral. With neutral
// 2.5, forward WOT 4.5 and reverse WOT 0.5, points at 4.0 and 1.5 show 1.5 and 1.0, a ratio of
// 1.5. The clamps write to the settings through the references, so a refresh can change them: a
// forward point of 5.0 becomes 4.5.
void Apps_RefreshCompensation(UiHandle dlg) {
  Real& fwd = gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp;
  Real& rev = gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp3;
  ClampBetween(fwd, gIdleApps1V, gWOTApps1V);
  ClampBetween(rev, gIdleApps1V, gWOTApps2V);
  gAppsFwdCompDeltaV = std::fabs(fwd - gIdleApps1V);
  gAppsRevCompDeltaV = std::fabs(rev - gIdleApps1V);
  gAppsFwdRevCompRatio = Ratio(gAppsFwdCompDeltaV, gAppsRevCompDeltaV);
  Show(dlg, IDC_AC_FwdCompV, gAppsFwdCompDeltaV, "#####0.000");
  Show(dlg, IDC_AC_RevCompV, gAppsRevCompDeltaV, "#####0.000");
  Apps_ShowRatio(dlg, IDC_AC_CompRatio, gAppsFwdRevCompRatio, gAppsRevCompDeltaV, "#####0.000");
}

// The spans are distances from neutral to each end, without sign: forward 4.5, neutral 2.5 and
// reverse 1.0 give 2.0 and 1.5, a ratio of 1.333. If reverse equals neutral, the ratio is kept as
// 0 and shown as "N/A".
void Apps_RefreshJoystickSpans(UiHandle dlg) {
  gAppsAsymFwdDeltaV = std::fabs(gWOTApps1V - gIdleApps1V);
  gAppsAsymRevDeltaV = std::fabs(gWOTApps2V - gIdleApps1V);
  gAppsAsymFwdRevRatio = Ratio(gAppsAsymFwdDeltaV, gAppsAsymRevDeltaV);
  Show(dlg, IDC_AC_AsymFwd, gAppsAsymFwdDeltaV, "###.000");
  Show(dlg, IDC_AC_AsymRev, gAppsAsymRevDeltaV, "###.000");
  Apps_ShowRatio(dlg, IDC_AC_AsymRatio, gAppsAsymFwdRevRatio, gAppsAsymRevDeltaV, "###.000");
}

void Apps_SenseIdleSwitch(UiHandle dlg, Real apps2) {
  if (Apps_IdleSwitchShown() == 0) return;
  // The value as its box shows it: 2.000458 % reads "2.000" and is ground.
  const Real shown = Number_Read(Format_Mask(apps2, "#0.000"));
  // Readings between 2.0 and 3.0 decide nothing and keep the earlier state, so 2.5 leaves the
  // buttons as they were. The limits apply to the number in the box's own unit, percent or volts.
  if (shown <= 2.0L)
    gArdo_EtcIdleGND = 1;
  else if (shown >= 3.0L)
    gArdo_EtcIdleGND = 0;
  Ui_SetCheck(dlg, IDC_AC_IdleGnd, gArdo_EtcIdleGND != 0);
  Ui_SetCheck(dlg, IDC_AC_IdleFloat, gArdo_EtcIdleGND == 0);
}

intptr_t AppsCalc_Callback(UiHandle dlg, const UiEvent& ev) {
  // Once closing has begun, the focus may still pass through the boxes as
  // the window goes: closing takes nothing the screen did not take while it
  // was open.
  static bool closing = false;
  // The static flag outlives the window, so each opening has to reset it; otherwise a second
  // opening would ignore its commands.
  if (ev.msg == UiMsg_Init) {
    closing = false;
    Opening(dlg);
    AppsCalc_OpeningHold().Corrected();
  } else if (ev.msg == UiMsg_Command) {
    if (closing) return 0;
    if (ev.id == 2 || (ev.id == IDC_AC_Exit && TuningFrame_Clicked(ev))) {
      // Set before the dialog is ended, because ending it can itself send focus commands, and the
      // test above must already turn those away.
      closing = true;
      Ui_EndDialog(dlg, 0);
    } else {
      // The plain flags are stored first because Command acts on some of them, such as the
      // absolute-error and dual switches, by reading the stored field.
      Page_TakeCommand(dlg, kDialog.Page, ev);  // the plain flags
      Command(dlg, ev);
    }
  }
  return 0;
}

int AppsCalc_Dlg(UiHandle owner) {
  // The window works with the features of the module it identifies (the
  // opening, the captures); the settings in hand keep the module READ or
  // Open gave them, which need not be the one connected.
  const ModuleInHand inHand = ModuleInHand_Take();
  // The calls are nested: the module in hand is taken before the hold begins and put back after
  // the hold is restored. Hold comes before the window opens, Corrected right after Opening, and
  // Restore once the window has closed.
  AppsCalc_OpeningHold().Hold();
  const int r = TuningFrame_Show(owner, kDialog, AppsCalc_Callback);
  AppsCalc_OpeningHold().Restore();
  ModuleInHand_PutBack(inHand);
  return r;
}

// A value of 0 means not yet captured, and each of the eight slots is judged by itself: with idle
// 1 at 0.8 V, a joystick slot of 0 becomes 0.8 while a pedal slot of 0.7 stays. Without this, the
// first change of mode would load zeros into the shared fields.
void Apps_FillUnsetCaptureValues() {
  const Real present[4] = {gIdleApps1V, gIdleApps2V, gWOTApps1V, gWOTApps2V};
  Real* joy[4] = {&gAppsJoyIdle1V, &gAppsJoyIdle2V, &gAppsJoyWot1V, &gAppsJoyWot2V};
  Real* pedal[4] = {&gAppsPedalIdle1V, &gAppsPedalIdle2V, &gAppsPedalWot1V, &gAppsPedalWot2V};
  for (int i = 0; i < 4; ++i) {
    if (*joy[i] == 0) *joy[i] = present[i];
    if (*pedal[i] == 0) *pedal[i] = present[i];
  }
}

// The first list takes the flags, the second the Real values. A new correction made by the opening
// or the page refresh needs its field added here to be covered by the hold.
TuningFrame_OpeningHold AppsCalc_NewOpeningHold() {
  // What the opening and the page refresh correct: the accuracy error and
  // the compensation voltages, the idle switch's pin, and the features'
  // flags a module without the feature holds. (The compensation speeds are
  // brought to speeds of periods the module can hold: those stay.)
  return TuningFrame_OpeningHold(
      {&gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON, &gArdo_Xds2NonLinearAppsCorrectionCorrectionON,
       &gArdo_IdleSwitchOnPin3, &gArdo_IdleSwitchOnPin4, &gArdo_IdleSwitchOnPin5, &gArdo_Xds2AppsStartUpByPassON,
       &gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp, &gArdo_Xds1JoyStickAPPSTurnedONEnabled,
       &gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn, &gXds1APPSOutputMappingTurnedONEnabled,
       &gArdo_Xds2JoyStickAppsAsymetricAppsCompenstion, &gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp5},
      {&gArdo_Xds2AbsoluteAppsAccuracyErrorErrorOn0102, &gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp,
       &gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp3});
}

TuningFrame_OpeningHold& AppsCalc_OpeningHold() {
  // Built on the first call and then kept, so that Hold, Corrected and Restore, called from
  // different functions, all work on the same object.
  static TuningFrame_OpeningHold hold = AppsCalc_NewOpeningHold();
  return hold;
}
