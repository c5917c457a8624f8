// The two fillers of the speed-control page: CurSet_Show_SpeedCtrl writes
// the Current column from gArdoCur, NewSet_Show_SpeedCtrl the New column
// from gArdoNew. They are twins, one procedure on the column's side; the
// steps below run in this order in both, on either layout (the reverse
// rows of the forward-and-reverse layout simply take nothing on the
// speed-limit page):
//
//   1  reverse check boxes: enabled and set only with forward/reverse speeds
//   2  digital throttle: the A/D counts become the APPS volts (stored)
//   3  the inching box's caption by the truck kind
//   4  the tuning-algorithm boxes and the captions of the rows they turn
//      into gains (" Kp - ...", " Ki - ...", " Kd - ...")
//   5  speed-limit frequencies above TuningLimits 12, 14, 20, 22 lowered to
//      them (stored; New only: the Current column shows the module's own)
//   6  APPS captions "[V]", or "[%]" for PWM pedals
//   7  the calibration factor, "N/A" on electronic-throttle modules
//   8  speed 1, its checks
//   9  throttle ramp or throttle tuning box
//   10 reverse speed 1            11 speed 2 ("N/A" while it is off)
//   12 the speed 1 to 2 transition 13 reverse speed 2
//      (New: "Rd1 Ext.", "Start WMK" and the CAN-information button)
//   14 a single-APPS joystick: no APPS2
//   15 the extended structure hides the inching and transition boxes
//   16 the strip's buttons by feature   18 "Speed 5, 6"
//   19 all-zero zone priorities become 1..6 (stored)
//   17 the capture buttons (Current: hidden with forward/reverse speeds;
//      New: shown in place of the strip's buttons while "Captr" is ticked)
//   20 the group titles, with the limits as vehicle speeds when the module
//      captures them        21 the firmware line (Current only)
//
// The APPS2 thresholds are shown as held: an APPS1 threshold typed sets its
// APPS2 one (speed_page.cpp), and a module's own pair goes back to it as it
// holds it, whether or not it is the pairing of the pedal calibration.
//
// APPS display: a joystick on a digital-throttle module shows its volts
// (APPS2 only with dual joysticks); a joystick otherwise shows APPS1 on the
// standard pedal scale; PWM pedals show percent of full scale; all others
// volts.
//
// The CAN-information button 0x2C6 is added by the New filler to every page
// that does not have it yet: both layouts carry it.
#include "app/pages/speed_page_internal.h"
#include "app/pages/speed_page_state.h"
#include "foundation/format_mask.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"

namespace {

// Controls of one column that have no row in the field table.
struct ColumnIds {
  int spd1Labels[3];  // off frequency, on delay, off delay
  int spd2Labels[3];
  int voltCaption1, voltCaption2;
  int title1, title2;
  int speeds34, throttle;
};
constexpr ColumnIds kCurIds = {{IDC_ARDO_Spd1OffCapCur, IDC_ARDO_Spd1OnDlyCapCur, IDC_ARDO_Spd1OffDlyCapCur},
                               {IDC_ARDO_Spd2OffCapCur, IDC_ARDO_Spd2OnDlyCapCur, IDC_ARDO_Spd2OffDlyCapCur},
                               IDC_ARDO_Spd1VoltCapCur, IDC_ARDO_Spd2VoltCapCur,
                               IDC_ARDO_Speed1TitleCur, IDC_ARDO_Speed2TitleCur,
                               IDC_ARDO_Speeds34Cur, IDC_ARDO_ThrottleCur};
constexpr ColumnIds kNewIds = {{IDC_ARDO_Spd1OffCapNew, IDC_ARDO_Spd1OnDlyCapNew, IDC_ARDO_Spd1OffDlyCapNew},
                               {IDC_ARDO_Spd2OffCapNew, IDC_ARDO_Spd2OnDlyCapNew, IDC_ARDO_Spd2OffDlyCapNew},
                               IDC_ARDO_Spd1VoltCapNew, IDC_ARDO_Spd2VoltCapNew,
                               IDC_ARDO_Speed1TitleNew, IDC_ARDO_Speed2TitleNew,
                               IDC_ARDO_Speeds34New, IDC_ARDO_ThrottleNew};

// The engine-data button, 65 units wide: its caption needs more than 60;
// widened to the right, it stays within the middle strip (235 to 315).
// clang-format off
const PageControl kCanInfoButton[] = {
  {IDC_ARDO_CanInfo, UiKind_Button, kPageS_Button, "DuneVale CAN Info", 247, 155, 65, 15},
};
// clang-format on

bool SpeedFillersOn(int32_t flag) { return flag != 0; }

struct SpeedFillersFiller {
  UiHandle page;
  PageSide side;
  bool isNew;
  ArdoSettings& s;
  const ColumnIds& ids;
  PageColumn col;
  bool fwdRev;

  SeparateSpeedLimitRec& Rev(size_t n) const { return s.Xds2SeparateForwRevSpeedLimits[n]; }
  size_t Row(SpeedGroup g, SpeedRowPart p) const { return SpeedRow(g, p); }

  void EnableRows(SpeedGroup g, bool on, bool activation) const {
    for (size_t p = 0; p < kSpeedParts; ++p) col.Enable(Row(g, static_cast<SpeedRowPart>(p)), on);
    if (activation) col.Enable(g == kGroupFwd2 ? kSpeedRow_Fwd2Activation : kSpeedRow_Rev2Activation, on);
  }
  void ShowLimits(SpeedGroup g) const {
    for (size_t p = kSpeedOnHz; p < kSpeedParts; ++p) col.Show(Row(g, static_cast<SpeedRowPart>(p)));
  }
  void BlankRows(SpeedGroup g, bool activation) const {
    for (size_t p = 0; p < kSpeedParts; ++p) col.Blank(Row(g, static_cast<SpeedRowPart>(p)));
    if (activation) col.Blank(kSpeedRow_Rev2Activation);
  }

  // The APPS display rule for a group's pair. A reverse pair of a joystick
  // shows its volts as they are, as the speed-limit screens show theirs:
  // its edit takes the voltage as typed (only a forward threshold is
  // scaled for the joystick), so scaled figures would change the threshold
  // each time the shown text is typed again. A forward one shows a voltage
  // that the edit's scale takes back to the count the module holds. A PWM
  // pedal's boxes hold percent, on a joystick too: the percent of the volts
  // shown otherwise, which the edit takes back into volts before it scales
  // them.
  void ShowApps(SpeedGroup g) const {
    const size_t r1 = Row(g, kSpeedApps1), r2 = Row(g, kSpeedApps2);
    const Real a1 = col.Field(r1).Get(), a2 = col.Field(r2).Get();
    const bool joystick = SpeedFillersOn(gArdo_Xds1JoyStickAPPSTurnedONEnabled);
    const bool reverse = g == kGroupRev1 || g == kGroupRev2;
    const bool pwm = SpeedFillersOn(gPfArdo_PWMApps);
    auto shown = [pwm](Real v) { return pwm ? Volts_To_Pct(v) : v; };
    if (joystick && (SpeedFillersOn(gPfArdo_PctThrottleEnabled) || reverse)) {
      col.ShowValue(r1, shown(a1));
      if (SpeedFillersOn(gPfArdo_MoreFlgsJoyStickDualApps) && SpeedFillersOn(gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn))
        col.ShowValue(r2, shown(a2));
    } else if (joystick) {
      col.ShowValue(r1, shown(Input_ScaleShown(a1)));
    } else if (pwm) {
      col.ShowValue(r1, Volts_To_Pct(a1));
      col.ShowValue(r2, Volts_To_Pct(a2));
    } else {
      col.ShowValue(r1, a1);
      col.ShowValue(r2, a2);
    }
  }

  // Step 2 for one pair. A reverse record's counts are read back in the
  // reverse direction, as READ decodes them: a dual joystick holds them on
  // its reverse track, whose voltage lies on the other side of neutral.
  static void CountsToVolts(Real& v1, Real& v2, uint16_t c1, uint16_t c2, int32_t direction = 1) {
    v1 = Sensor_CountsToValue_A(c1);
    v2 = Sensor_CountsToValue_B(c2);
    Sensor_SyncValues(v1, v2, direction);
  }

  void AlgorithmCaptions(int speed, bool algorithmOn, bool forwardReverse) const {
    const int* labels = speed == 1 ? ids.spd1Labels : ids.spd2Labels;
    const std::string n = speed == 1 ? "1" : "2";
    const char* const gains[2][3] = {{" Kp - Proportional Gain ", " Ki - Load Correction ", " Kd - Overshoot Correction "},
                                     {" Kp - Gain ", " Ki - Gain ", " Kd - Gain "}};
    std::string texts[3];
    if (algorithmOn) {
      for (int k = 0; k < 3; ++k) texts[k] = gains[forwardReverse ? 1 : 0][k];
    } else if (forwardReverse) {
      texts[0] = "Spd " + n + " (Off)  [Hz]";
      texts[1] = "On Delay  [mS]";
      texts[2] = "Off Delay  [mS]";
    } else {
      texts[0] = "Speed Limit " + n + " (Off) [Hz] ";
      texts[1] = "Speed Limit " + n + " (On) Delay  [mS]";
      texts[2] = "Speed Limit " + n + " (Off) Delay  [mS]";
    }
    for (int k = 0; k < 3; ++k) Ui_SetText(page, labels[k], texts[k]);
  }

  const char* InchingCaption() const {
    if (SpeedFillersOn(gPfArdo_Truck)) return fwdRev ? "Inv Spd 2" : "Invert Speed 2 Signal";
    if (SpeedFillersOn(gPfArdo_Ardo1TessarinCombo)) return fwdRev ? "Rev Spd Hi" : "Make Reverse Speed Higher";
    return fwdRev ? "Inch Spd" : "Enable Inching Speed limit";
  }

  void Step4Algorithm() const {
    if (SpeedFillersOn(gPfArdo_Velomance)) {
      col.Enable(kSpeedRow_Velo1, true);
      col.Enable(kSpeedRow_Velo2, true);
      col.Check(kSpeedRow_Velo1, SpeedFillersOn(s.Velomance1AlgorithmTurnedON));
      col.Check(kSpeedRow_Velo2, SpeedFillersOn(s.Velomance2AlgorithmTurnedON));
      AlgorithmCaptions(1, SpeedFillersOn(s.Velomance1AlgorithmTurnedON), fwdRev);
      AlgorithmCaptions(2, SpeedFillersOn(s.Velomance2AlgorithmTurnedON), fwdRev);
    } else {
      for (size_t r : {kSpeedRow_Velo1, kSpeedRow_Velo2}) {
        col.Check(r, false);
        col.Enable(r, false);
      }
      // The forward-and-reverse layout's labels have room for its own
      // captions only (the long ones wrap into the rows below).
      AlgorithmCaptions(1, false, fwdRev);
      AlgorithmCaptions(2, false, fwdRev);
    }
  }

  static void Clamp(Real& v, size_t entry) {
    if (v > TuningLimits[entry]) v = TuningLimits[entry];
  }

  void Step5Clamps() const {
    Clamp(s.SpeedLimit1OnHz, 12);
    Clamp(Rev(0).OnHz, 12);
    Clamp(s.SpeedLimit1OffHz, 14);
    Clamp(Rev(0).OffHz, 14);
    Clamp(s.SpeedLimit2OnHz, 20);
    Clamp(Rev(1).OnHz, 20);
    Clamp(s.SpeedLimit2OffHz, 22);
    Clamp(Rev(1).OffHz, 22);
  }

  void Step7Calibration() const {
    Ui_Enable(page, IDC_ARDO_Calibration, true);
    if (SpeedFillersOn(gPfArdo_ETC) || SpeedFillersOn(gPfArdo_Gen2ETC)) {
      Page_ShowNA(page, IDC_ARDO_Calibration);
    } else {
      Ui_SetText(page, IDC_ARDO_Calibration, Format_Mask(gArdo_CalibrationFactor, "#0.0000000"));
    }
  }

  void Step9Throttle() const {
    if (!SpeedFillersOn(gPfArdo_ThrottleTuningEnabled)) {
      Ui_SetText(page, ids.throttle, "Throttle Ramp Enabled");
      Ui_SetCheck(page, ids.throttle, SpeedFillersOn(s.ThrottleRampLimitEnabled));
    } else {
      Ui_SetText(page, ids.throttle, "Throttle Tuning Enabled");
      Ui_SetCheck(page, ids.throttle,
                  SpeedFillersOn(s.ThrottleTuning2Enabled) || SpeedFillersOn(s.ThrottleTuning1Enabled) || SpeedFillersOn(s.ThrottleTuning3Enabled));
    }
  }

  // Steps 10 and 13: a reverse speed.
  void ReverseSpeed(SpeedGroup g, bool shown) const {
    const bool activation = g == kGroupRev2;
    EnableRows(g, shown, activation);
    if (isNew) Ui_Enable(page, g == kGroupRev1 ? IDC_ARDO_CaptureRev1 : IDC_ARDO_CaptureRev2, shown);
    if (shown) {
      ShowApps(g);
      ShowLimits(g);
      if (activation) col.Show(kSpeedRow_Rev2Activation);
    }
    if (!fwdRev) BlankRows(g, activation);
  }

  void Step11Speed2() const {
    EnableRows(kGroupFwd2, true, true);
    if (!SpeedFillersOn(s.EnableSpeed2Limit)) {
      for (size_t p = 0; p < kSpeedParts; ++p) col.NA(Row(kGroupFwd2, static_cast<SpeedRowPart>(p)));
      col.NA(kSpeedRow_Fwd2Activation);
      if (isNew) Ui_Enable(page, IDC_ARDO_Capture2, false);
    } else {
      ShowApps(kGroupFwd2);
      ShowLimits(kGroupFwd2);
      col.Show(kSpeedRow_Fwd2Activation);
      if (isNew) Ui_Enable(page, IDC_ARDO_Capture2, true);
    }
  }

  void Step12Transition() const {
    col.Enable(kSpeedRow_Transition, true);
    if (SpeedFillersOn(gPfArdo_Speed12TransitionsCapable) && SpeedFillersOn(s.EnableSpeed2Limit) && SpeedFillersOn(s.Velomance1AlgorithmTurnedON) &&
        SpeedFillersOn(s.Velomance2AlgorithmTurnedON)) {
      col.Show(kSpeedRow_Transition);
    } else {
      col.Check(kSpeedRow_Transition, false);
      col.Enable(kSpeedRow_Transition, false);
    }
  }

  // After step 13, New only.
  void NewButtons() const {
    Ui_Show(page, IDC_ARDO_Extended, SpeedFillersOn(gPfArdo_4thSpeed));
    Ui_Show(page, IDC_ARDO_StartWmk, SpeedFillersOn(gPfArdo_Gen2ETC));
    if (!Ui_HasControl(page, IDC_ARDO_CanInfo)) {
      Page_AddControls(page, kCanInfoButton);
      gSpeedPage_CanInfoButtonAdded = 1;
    }
    if (SpeedFillersOn(gPfArdo_DuneValeSAEJ1939CAN)) {
      Ui_SetText(page, IDC_ARDO_CanInfo, "DuneVale CAN Info");
      Ui_Show(page, IDC_ARDO_CanInfo, true);
    } else if (SpeedFillersOn(gPfArdo_MCFADPFSAEJ1939CAN)) {
      Ui_SetText(page, IDC_ARDO_CanInfo, "  DPF CAN Info  ");
      Ui_Show(page, IDC_ARDO_CanInfo, true);
    } else {
      Ui_Show(page, IDC_ARDO_CanInfo, false);
    }
  }

  void Step14Joystick() const {
    if (!SpeedFillersOn(gArdo_Xds1JoyStickAPPSTurnedONEnabled) ||
        (SpeedFillersOn(gPfArdo_MoreFlgsJoyStickDualApps) && SpeedFillersOn(gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn)))
      return;
    col.NA(Row(kGroupFwd1, kSpeedApps2));
    col.NA(Row(kGroupFwd2, kSpeedApps2));
    for (SpeedGroup g : {kGroupRev1, kGroupRev2}) {
      col.Blank(Row(g, kSpeedApps2));
      col.Enable(Row(g, kSpeedApps2), false);
    }
  }

  void Step15Extended() const {
    const bool extended = gPfArdo_ExtendedDataStructureFlag == 2;
    if (!isNew) {
      Page_ShowControls(page, {IDC_ARDO_InchingCur, IDC_ARDO_TransitionCur}, !extended);
    } else if (extended) {
      Page_ShowControls(page, {IDC_ARDO_InchingNew, IDC_ARDO_StartWmk, IDC_ARDO_TransitionNew, IDC_ARDO_CanInfo}, false);
    } else {
      Page_ShowControls(page, {IDC_ARDO_InchingNew, IDC_ARDO_TransitionNew}, true);
    }
  }

  void Step16Strip() const {
    const bool extended = gPfArdo_ExtendedDataStructureFlag == 2;
    Ui_Enable(page, IDC_ARDO_Impact, SpeedFillersOn(gPfArdo_ImpactSensorEnabled));
    Ui_Show(page, IDC_ARDO_MovingSpeed, SpeedFillersOn(gPfArdo_Ardo1MovingSpeedEnabled));
    Page_EnableControls(page, {IDC_ARDO_ZonePriority, IDC_ARDO_ModuleIo}, extended);
    const bool can = SpeedFillersOn(gPfArdo_T6Truck) || SpeedFillersOn(gPfArdo_ChassisCANOnCAN2Periph) || SpeedFillersOn(gPfArdo_PWMApps);
    Ui_Enable(page, IDC_ARDO_CanDecode, can || SpeedFillersOn(gPfArdo_CANBasedApps));
    Ui_Enable(page, IDC_ARDO_CanSettings, can);
    Page_ShowControls(page, {IDC_ARDO_Calibration, IDC_ARDO_CalibrationCap}, !extended);
  }

  void Step19ZonePriorities() const {
    int32_t* const p[6] = {&s.Xds2ZonePriorityZoneWPriority1Lowest, &s.Xds2ZonePriorityZoneWPriority2,
                           &s.Xds2ZonePriorityZoneWPriority3,       &s.Xds2ZonePriorityZoneWPriority4,
                           &s.Xds2ZonePriorityZoneWPriority5,       &s.Xds2ZonePriorityZoneWPriority6};
    for (int32_t* v : p)
      if (*v != 0) return;
    for (int k = 0; k < 6; ++k) *p[k] = k + 1;
  }

  void Step17Captures() const {
    if (!fwdRev) return;
    if (!isNew) {
      Page_ShowControls(page, {IDC_ARDO_Capture1, IDC_ARDO_CaptureRev1, IDC_ARDO_Capture2, IDC_ARDO_CaptureRev2}, false);
      return;
    }
    const bool capture = Ui_GetCheck(page, IDC_ARDO_Capture1Choice) || Ui_GetCheck(page, IDC_ARDO_Capture2Choice);
    Page_ShowControls(page, {IDC_ARDO_Capture1, IDC_ARDO_CaptureRev1, IDC_ARDO_Capture2, IDC_ARDO_CaptureRev2}, capture);
    Page_ShowControls(page,
                      {IDC_ARDO_Config, IDC_ARDO_Impact, IDC_ARDO_ZonePriority, IDC_ARDO_CanSettings,
                       IDC_ARDO_CanDecode, IDC_ARDO_ModuleIo, IDC_ARDO_Speeds34, IDC_ARDO_Speeds56,
                       IDC_ARDO_Velomance},
                      !capture);
  }

  // Step 20. A divisor of 0 gives no vehicle speed: the plain titles.
  void Step20Titles() const {
    std::string t1 = "Speed 1", t2 = "Speed 2";
    if (SpeedFillersOn(gPfArdo_MaxSpdHzAndMphCapture) && gSpeedConvMul > 0 && gSpeedShowHz == 0 && gSpeedConvDiv != 0) {
      const bool kph = SpeedFillersOn(gSpeedUnitKph);
      const std::string unit = kph ? "  [kph]" : "  [mph]";
      auto speed = [&](Real hz) {
        Real v = hz * gSpeedConvMul / 256 / gSpeedConvDiv;
        if (kph) v *= static_cast<Real>(1.609f);
        return Format_Mask(v, "##0.0") + unit;
      };
      std::string s1 = speed(s.SpeedLimit1OnHz), s2 = speed(s.SpeedLimit2OnHz);
      if (fwdRev && SpeedFillersOn(Rev(0).On)) s1 += " / " + speed(Rev(0).OnHz);
      if (fwdRev && SpeedFillersOn(Rev(1).On)) s2 += " / " + speed(Rev(1).OnHz);
      t1 += " - " + s1;
      t2 += " - " + s2;
    }
    Ui_SetText(page, ids.title1, t1);
    Ui_SetText(page, ids.title2, t2);
  }

  void Step21Firmware() const {
    if (!SpeedFillersOn(gPfArdo_FirmWareVersionReadout)) {
      Ui_Show(page, IDC_ARDO_Firmware, false);
      return;
    }
    Ui_Show(page, IDC_ARDO_Firmware, true);
    const uint8_t e = gFirmwareVersion[2], f = gFirmwareVersion[1], g = gFirmwareVersion[0];
    const bool unset = (e == 0 && f == 0 && g == 0) || (e == 255 && f == 255 && g == 255);
    Ui_SetText(page, IDC_ARDO_Firmware,
               unset ? std::string("FirmWare Version: nnn.nnn.nnn")
                     : "FirmWare Version: " + Format_Mask(e, "##0.") + Format_Mask(f, "##0.") + Format_Mask(g, "##0"));
  }

  void Run() const {
    // 1.
    col.Enable(kSpeedRow_Rev1On, fwdRev);
    col.Enable(kSpeedRow_Rev2On, fwdRev);
    col.Check(kSpeedRow_Rev1On, fwdRev && SpeedFillersOn(Rev(0).On));
    col.Check(kSpeedRow_Rev2On, fwdRev && SpeedFillersOn(Rev(1).On));
    if (!SpeedFillersOn(s.EnableSpeed2Limit)) {
      col.Enable(kSpeedRow_Rev2On, false);
      col.Check(kSpeedRow_Rev2On, false);
    }
    // 2.
    if (SpeedFillersOn(gPfArdo_PctThrottleEnabled)) {
      CountsToVolts(s.SpeedLimit1Apps1V, s.SpeedLimit1Apps2V, s.SpeedLimit1Apps1Dig, s.SpeedLimit1Apps2Dig);
      CountsToVolts(s.SpeedLimit2Apps1V, s.SpeedLimit2Apps2V, s.SpeedLimit2Apps1Dig, s.SpeedLimit2Apps2Dig);
      if (fwdRev)
        for (size_t n : {0, 1}) {
          const SpeedSetEntry& c = s.Xds2SpeedSetEntries.Entries[n];
          CountsToVolts(Rev(n).Apps1V, Rev(n).Apps2V, c.Apps1Dig, c.Apps2Dig, -1);
        }
    }
    // 3. The forward-and-reverse layout's head row holds three check boxes
    // of 64 units side by side: there the box takes the short form of its
    // caption, as its neighbours have theirs ("Velo Mance", "Rev Spd").
    Ui_SetText(page, col.Id(kSpeedRow_Inching), InchingCaption());
    Step4Algorithm();
    // The Current column shows what the module holds: the limit table is
    // the New settings' (their speed-tuning choice), which need not be the
    // module's, and a speed-tuning module holds gains there.
    if (isNew) Step5Clamps();
    // 6.
    const std::string prefix = fwdRev ? "Spd " : "Speed Limit ";
    const char* const unit = SpeedFillersOn(gPfArdo_PWMApps) ? "  [%] " : "  [V] ";
    Ui_SetText(page, ids.voltCaption1, prefix + "1" + unit);
    Ui_SetText(page, ids.voltCaption2, prefix + "2" + unit);
    Step7Calibration();
    // 8.
    col.Show(kSpeedRow_Inching);
    col.Enable(Row(kGroupFwd1, kSpeedApps2), true);
    ShowApps(kGroupFwd1);
    ShowLimits(kGroupFwd1);
    col.Show(kSpeedRow_Speed2On);
    col.Show(kSpeedRow_Fault);
    Ui_SetCheck(page, ids.speeds34, (s.EnableSpeed4Limit | s.EnableSpeed3Limit) != 0);
    Step9Throttle();
    // 10. A reverse set's APPS2 stays as held (an APPS1 typed pairs it).
    ReverseSpeed(kGroupRev1, fwdRev && SpeedFillersOn(Rev(0).On));
    Step11Speed2();
    Step12Transition();
    // 13.
    ReverseSpeed(kGroupRev2, fwdRev && SpeedFillersOn(s.EnableSpeed2Limit) && SpeedFillersOn(Rev(1).On));
    if (isNew) NewButtons();
    Step14Joystick();
    Step15Extended();
    Step16Strip();
    if (!isNew) Step17Captures();
    // 18.
    Ui_Enable(page, IDC_ARDO_Speeds56, SpeedFillersOn(gPfArdo_6SpeedSupportZoneStop));
    // The all-zero default goes into New only: the Current column keeps
    // what the module reported.
    if (isNew) Step19ZonePriorities();
    if (isNew) Step17Captures();
    Step20Titles();
    if (!isNew) Step21Firmware();
  }
};

void ShowColumn(UiHandle page, PageSide side) {
  const bool isNew = side == PageSide_New;
  const SpeedFillersFiller f{page,
                 side,
                 isNew,
                 isNew ? gArdoNew : gArdoCur,
                 isNew ? kNewIds : kCurIds,
                 PageColumn{page, kSpeedPage, side},
                 gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0};
  f.Run();
}

}  // namespace

void CurSet_Show_SpeedCtrl(UiHandle page) { ShowColumn(page, PageSide_Cur); }
void NewSet_Show_SpeedCtrl(UiHandle page) { ShowColumn(page, PageSide_New); }
