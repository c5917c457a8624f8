// The speed-control page's handler, Page_ArdoSpeed_Callback, for both
// layouts: New edits into gArdoNew with their limits and dependent values,
// the New check boxes, the buttons. It never writes the Current copy.
//
// New edits (taken when the box loses the focus; the upper bound is tested
// first, the lower one only when the upper one did not apply; written back
// with "####0.000"):
//   on / off frequency, on / off delay  TuningLimits 12..19 (speed 1) and
//       20..27 (speed 2), maximum first; a reverse box uses the entries of
//       its forward speed. The value goes into the algorithm preserve (Hz,
//       Kp, Ki, Kd) while the speed's tuning algorithm is on, else into the
//       plain preserve. With the algorithm off an off frequency above the
//       on frequency is lowered to it. The on frequency refreshes New.
//   activation delay  10 .. 655350
//   APPS1, APPS2  PWM pedals: 5 .. 95 % as seen through the pedal map;
//       digital throttle: 0 .. full scale; otherwise forward boxes 0 ..
//       TuningLimits 0..3 as seen through the pedal map, reverse boxes
//       unclipped. An APPS1 edit rewrites APPS2 from it (Input_Range_Check);
//       a joystick pedal on an analogue module keeps the scaled APPS1 in
//       both fields; PWM percentages are stored as volts; digital-throttle
//       modules recompute the speed's counts and their agreement word.
//
// Screens opened here are modal, owned by the page.
#include "app/app_state.h"
#include "app/pages/speed_limit_edits.h"
#include "app/pages/speed_page_internal.h"
#include "app/pages/speed_page_state.h"
#include "screens/telematics/faults_dialog.h"
#include "screens/can/can_decode.h"
#include "screens/can/chassis_can_config.h"
#include "screens/shutdown/engine_monitors.h"
#include "screens/features/speed_limit_screens.h"
#include "screens/features/speed_transitions.h"
#include "screens/telematics/impact_dialog.h"
#include "foundation/format_mask.h"
#include "screens/speed_config/ardo_config.h"
#include "screens/speed_config/io_monitor.h"
#include "screens/speed_config/moving_speed.h"
#include "screens/speed_tuning/etc_diag.h"
#include "screens/speed_tuning/etc_faults.h"
#include "screens/speed_tuning/throttle_ramp.h"
#include "screens/speed_tuning/throttle_tune.h"
#include "screens/tuning_assistant/ardo_extended.h"
#include "screens/tuning_assistant/help_app_screen.h"
#include "platform/sys/message_box.h"
#include "screens/receivers/receiver_screens.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/module_state.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/speed_control_image.h"
#include "settings/telematics_settings.h"

int32_t gSpeedShowHz = 0;
int32_t gSpeedUnitKph = 0;
Real gJoyAppsSpan1 = 0;
Real gJoyAppsSpan2 = 0;
Real gJoyAppsSpanRatio = 0;
int32_t gSpeedPage_CanInfoButtonAdded = 0;

void SpeedPage_ResetState() {
  gSpeedShowHz = gSpeedUnitKph = 0;
  gVelomanceCaptureSpeed = gVelomanceCaptureTaken = gVelomanceCaptureStopUsing = 0;
  gVelomanceCaptureApps1V = gVelomanceCaptureApps2V = gVelomanceCaptureHz = 0;
  gCaptureCountsToFull = gCaptureThrottleCounts = 0;
  SpeedCalcConstants = {};
  gJoyAppsSpan1 = gJoyAppsSpan2 = gJoyAppsSpanRatio = 0;
  gSpeedPage_CanInfoButtonAdded = 0;
}

SpeedGroupNew SpeedPage_Group(SpeedGroup g) {
  switch (g) {
    case kGroupFwd1:
      return {g, false, 1, gArdoNew.Velomance1AlgorithmTurnedON,
              {&gArdo_Velomance1Hz, &gArdo_Velomance1Kp, &gArdo_Velomance1Ki, &gArdo_Velomance1Kd},
              {&gArdo_OldSpeedLimit1ONHz, &gArdo_OldSpeedLimit1OFFHz, &gArdo_OldSpeedLimit1ONDelayMs,
               &gArdo_OldSpeedLimit1OFFDelayMs},
              gArdoNew.SpeedLimit1Apps1Dig, gArdoNew.SpeedLimit1Apps2Dig, gArdo_AppsSync[0], 1};
    case kGroupFwd2:
      return {g, false, 2, gArdoNew.Velomance2AlgorithmTurnedON,
              {&gArdo_Velomance2Hz, &gArdo_Velomance2Kp, &gArdo_Velomance2Ki, &gArdo_Velomance2Kd},
              {&gArdo_OldSpeedLimit2ONHz, &gArdo_OldSpeedLimit2OFFHz, &gArdo_OldSpeedLimit2ONDelayMs,
               &gArdo_OldSpeedLimit2OFFDelayMs},
              gArdoNew.SpeedLimit2Apps1Dig, gArdoNew.SpeedLimit2Apps2Dig, gArdo_AppsSync[1], 2};
    default: {
      // Reverse speed n: record 2n-1 of the preserves (the algorithm's), 2n
      // the plain limit's; its switch is that of forward speed n.
      const size_t n = g == kGroupRev1 ? 0 : 1;
      RevPreserveRec& a = gArdo_RevSpeedPreserve[n].VloMance;
      RevPreserveRec& p = gArdo_RevSpeedPreserve[n].SpdLim;
      SpeedSetEntry& counts = gArdoNew.Xds2SpeedSetEntries.Entries[n];
      return {g, true, static_cast<int>(n + 1),
              n == 0 ? gArdoNew.Velomance1AlgorithmTurnedON : gArdoNew.Velomance2AlgorithmTurnedON,
              {&a[0], &a[1], &a[2], &a[3]}, {&p[0], &p[1], &p[2], &p[3]}, counts.Apps1Dig, counts.Apps2Dig,
              gArdo_RevAppsSync[n], n == 0 ? 11 : 22};
    }
  }
}

namespace {

const PageRef& NewField(SpeedGroup g, SpeedRowPart p) { return kSpeedPage.Fields[SpeedRow(g, p)].New; }
int NewBox(SpeedGroup g, SpeedRowPart p) { return kSpeedPage.Fields[SpeedRow(g, p)].NewId; }

void ShowTyped(UiHandle page, int id, Real v) { Ui_SetText(page, id, Format_Mask(v, "####0.000")); }

bool DualJoystick() { return gPfArdo_MoreFlgsJoyStickDualApps != 0 && gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn != 0; }

// A dual joystick's module holds a threshold as the count of the track that
// lies on the throttle side of neutral, and reads a forward threshold back
// on track 1, a reverse one on track 2. A voltage for which the conversion
// finds no side, or the other side, cannot be written: the module would get
// the neutral count 102, or a voltage of the other direction. Says so and
// gives false for such a voltage; `apps1` names the channel (APPS1, or
// APPS2 on the throttle output's calibration).
bool DualJoystickTakes(Real v, bool apps1, bool reverse) {
  const int32_t want = reverse ? -1 : 1;
  if (apps1) {
    Sensor_ValueToCounts_A(v);
    if (gSensorDirA == want) return true;
  } else {
    Sensor_ValueToCounts_B(v);
    if (gSensorDirB == want) return true;
  }
  const Real neutral = apps1 ? (reverse ? gIdleApps2V : gIdleApps1V) : (reverse ? gOutputIdleApps2V : gOutputIdleApps1V);
  const Real wot = apps1 ? (reverse ? gWOTApps2V : gWOTApps1V) : (reverse ? gOutputWOTApps2V : gOutputWOTApps1V);
  const char* side = reverse ? "reverse" : "forward";
  Msg_Box(std::string("The dual joystick's calibration reads ") + (apps1 ? "APPS1 " : "APPS2 ") +
              Format_Mask(v, "#0.000") + " V as no " + side +
              " throttle, so the module cannot hold it.\nType a voltage from the neutral " +
              Format_Mask(neutral, "#0.000") + " V towards the " + side + " WOT " + Format_Mask(wot, "#0.000") +
              " V (both tracks on their " + side + " side).",
          "APPS Threshold Not Taken", MsgBox_IconError);
  return false;
}

// Loads a group's four page fields from the preserve its switch chooses.
void LoadFromPreserve(SpeedGroup g) {
  const SpeedGroupNew s = SpeedPage_Group(g);
  const std::array<Real*, 4>& from = s.algorithmOn != 0 ? s.algorithm : s.plain;
  for (size_t k = 0; k < 4; ++k) NewField(g, static_cast<SpeedRowPart>(kSpeedOnHz + k)).Set(*from[k]);
}

}  // namespace

void SpeedPage_EditLimit(UiHandle page, const PageField& f, Real typed) {
  const size_t row = SpeedPage_RowOf(f);
  const SpeedGroup g = SpeedPage_GroupOfRow(row);
  const SpeedRowPart part = SpeedPage_PartOfRow(row);
  const SpeedGroupNew s = SpeedPage_Group(g);
  Real v = Page_Clip(f, typed);
  if (part == kSpeedOffHz && s.algorithmOn == 0) {
    const Real on = NewField(g, kSpeedOnHz).Get();
    if (v > on) v = on;
  }
  // A frequency is sent as a period: the box shows what the module holds.
  if (part == kSpeedOnHz || (part == kSpeedOffHz && s.algorithmOn == 0))
    v = ArdoSpeed_FrequencyHeld(v, f.Lo.Get(), f.Hi.Get(), s.reverse);
  Page_StoreNew(page, kSpeedPage, f, v);
  const size_t k = part - kSpeedOnHz;
  *(s.algorithmOn != 0 ? s.algorithm : s.plain)[k] = v;
  if (part == kSpeedOnHz) NewSet_Show_SpeedCtrl(page);
}

void SpeedApps_Edit(UiHandle page, const SpeedAppsTarget& t, bool apps1, Real typed) {
  const bool pwm = gPfArdo_PWMApps != 0;
  const bool digital = gPfArdo_PctThrottleEnabled != 0;
  const bool joystick = gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0;
  // 1. The clip.
  Real v = typed;
  if (pwm && joystick) {
    // A joystick folds a voltage below its centre (a voltage too) onto the
    // forward side: a PWM box's percent is folded and limited as the volts
    // it stands for, as the joystick's scale takes them.
    const Real volts = Pct_To_Volts(v);
    const Real clipped = Input_ForwardClip(volts, Pct_To_Volts(5), Pct_To_Volts(95), !apps1);
    if (clipped != volts) v = Volts_To_Pct(clipped);
  } else if (pwm) {
    v = Input_ForwardClip(v, 5, 95, !apps1);
  } else if (digital) {
    const Real fs = Input_Full_Scale();
    if (v > fs)
      v = fs;
    else if (v < 0)
      v = 0;
  } else if (!t.reverse) {
    const Real bound = apps1 ? t.bound1 : t.bound2;
    v = Input_ForwardClip(v, 0, bound, !apps1);
  }
  // A dual joystick's threshold the module cannot hold is refused: the box
  // shows the value it had.
  if (digital && DualJoystick() &&
      !(apps1 ? DualJoystickTakes(v, true, t.reverse) && DualJoystickTakes(Input_Range_Check(v), false, t.reverse)
              : DualJoystickTakes(v, false, t.reverse))) {
    ShowTyped(page, apps1 ? t.apps1Box : t.apps2Box, (apps1 ? t.apps1 : t.apps2).Get());
    return;
  }
  // 2. The box shows the value as taken (percent with PWM pedals).
  ShowTyped(page, apps1 ? t.apps1Box : t.apps2Box, v);
  Real a1 = t.apps1.Get();
  Real a2 = v;
  if (apps1) {
    // 3. APPS2 follows APPS1.
    a1 = v;
    a2 = pwm ? Volts_To_Pct(Input_Range_Check(Pct_To_Volts(v))) : Input_Range_Check(v);
    ShowTyped(page, t.apps2Box, a2);
  }
  // 5. Fields hold volts (a PWM box's percent first becomes its volts: the
  // joystick's scale below is one of volts, as the fillers' way back is).
  if (pwm) {
    if (apps1) a1 = Pct_To_Volts(a1);
    a2 = Pct_To_Volts(a2);
  }
  if (apps1) {
    // 4. A joystick pedal on an analogue module: the scaled APPS1 in both.
    if (!t.reverse && !digital && joystick) {
      a1 = Input_Scale(a1);
      a2 = a1;
    }
    t.apps1.Set(a1);
  }
  t.apps2.Set(a2);
  // 6. The counts of a digital-throttle module. The typed box's count is
  // the one whose shown text was typed, when one within reach shows it: a
  // text the box shows for a count gives that count back whenever it is
  // typed, whichever way the conversion rounds (the volts of count 320,
  // 3.0326, show as 3.032, which converts to 319.9).
  if (digital) {
    const uint16_t rule1 = apps1 ? Sensor_ValueToCounts_A(a1) : t.apps1Dig;
    const uint16_t rule2 = Sensor_ValueToCounts_B(a2);
    // A value the clip moved stays the rule's count: one count up could
    // stand above the limit.
    const auto typedCount = [&](uint16_t rule, uint16_t held, Real (*volts)(uint16_t)) -> uint16_t {
      if (v != typed) return rule;
      // The conversion back latches the dual joystick's track values:
      // they stay as the rule's conversion left them.
      const Real a1Latched = gSensorValueA1, a2Latched = gSensorValueA2;
      const Real b1Latched = gSensorValueB1, b2Latched = gSensorValueB2;
      const int64_t c = Page_CountOfShown(v, "#0.000", rule, held, 0, 0xFFFF, [&](int64_t k) {
        const Real x = volts(static_cast<uint16_t>(k));
        return pwm ? Volts_To_Pct(x) : x;
      });
      gSensorValueA1 = a1Latched, gSensorValueA2 = a2Latched;
      gSensorValueB1 = b1Latched, gSensorValueB2 = b2Latched;
      return static_cast<uint16_t>(c);
    };
    if (apps1) {
      t.apps1Dig = typedCount(rule1, t.apps1Dig, Sensor_CountsToValue_A);
      t.apps2Dig = rule2;
      if (t.apps1Dig != rule1) {
        // The count shown: APPS1 holds its volts, and APPS2 follows them
        // as it follows a count READ gives.
        a1 = Sensor_CountsToValue_A(t.apps1Dig);
        a2 = Input_Range_Check(a1);
        t.apps1.Set(a1);
        t.apps2.Set(a2);
        t.apps2Dig = Sensor_ValueToCounts_B(a2);
      }
    } else {
      t.apps2Dig = typedCount(rule2, t.apps2Dig, Sensor_CountsToValue_B);
    }
    t.side = Sensor_SyncCounts(t.apps1Dig, t.apps2Dig);
  } else if (t.reverse) {
    // The reverse block carries its thresholds as sensor counts on every
    // module, and no filler of a module without percent throttle makes
    // them: without them a typed reverse threshold never reached the
    // module. Each takes the nearest count on the track READ reads it on,
    // and the volts of its count, as READ gives them, so the boxes show
    // what PROGRAM sends.
    if (apps1) t.apps1Dig = Sensor_ReverseValueToCounts_A(a1);
    t.apps2Dig = Sensor_ReverseValueToCounts_B(a2);
    Real v1 = Sensor_CountsToValue_A(t.apps1Dig);
    Real v2 = Sensor_CountsToValue_B(t.apps2Dig);
    Sensor_SyncValues(v1, v2, -1);
    t.apps1.Set(v1);
    t.apps2.Set(v2);
    ShowTyped(page, t.apps1Box, pwm ? Volts_To_Pct(v1) : v1);
    ShowTyped(page, t.apps2Box, pwm ? Volts_To_Pct(v2) : v2);
  }
}

void SpeedPage_EditApps(UiHandle page, const PageField& f, Real typed) {
  const size_t row = SpeedPage_RowOf(f);
  const SpeedGroup g = SpeedPage_GroupOfRow(row);
  const SpeedGroupNew s = SpeedPage_Group(g);
  const size_t bound = static_cast<size_t>(2 * (s.speed - 1));
  const bool apps1 = SpeedPage_PartOfRow(row) == kSpeedApps1;
  SpeedApps_Edit(page,
                 SpeedAppsTarget{NewField(g, kSpeedApps1), NewField(g, kSpeedApps2), s.apps1Dig, s.apps2Dig, s.sync,
                                 NewBox(g, kSpeedApps1), NewBox(g, kSpeedApps2), s.reverse, TuningLimits[bound],
                                 TuningLimits[bound + 1]},
                 apps1, typed);
}

void SpeedPage_ShowAgain(UiHandle page) {
  if ((gPagesShowing & kPagesShowCurrent) != 0) {
    // The Current column shows the record again as the settings a screen
    // left take it (APPS2 from APPS1, say); the record keeps what READ or
    // Open left.
    const ArdoSettings kept = gArdoCur;
    CurSet_Show_SpeedCtrl(page);
    gArdoCur = kept;
  }
  if ((gPagesShowing & kPagesShowNew) != 0) NewSet_Show_SpeedCtrl(page);
}

namespace {

// ---- Check boxes ----

bool Checked(UiHandle page, int id) { return Ui_GetCheck(page, id); }

// A speed's tuning-algorithm switch: only that speed's fields (and its
// reverse speed's) are reloaded, also when a first-generation module's
// single switch moved the other speed's switch too.
void AlgorithmSwitch(UiHandle page, int speed) {
  const int32_t on = Checked(page, speed == 1 ? IDC_ARDO_Velo1New : IDC_ARDO_Velo2New) ? 1 : 0;
  (speed == 1 ? gArdoNew.Velomance1AlgorithmTurnedON : gArdoNew.Velomance2AlgorithmTurnedON) = on;
  if (gGen2Product == 0) {
    (speed == 1 ? gArdoNew.Velomance2AlgorithmTurnedON : gArdoNew.Velomance1AlgorithmTurnedON) = on;
    gArdoNew.VelomanceAlgorithmTurnedON = on;
  }
  LoadFromPreserve(speed == 1 ? kGroupFwd1 : kGroupFwd2);
  if (gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0) LoadFromPreserve(speed == 1 ? kGroupRev1 : kGroupRev2);
  Limits_Init(0);
  NewSet_Show_SpeedCtrl(page);
}

void FaultFlagClicked(UiHandle page) {
  TelematicsSettings& t = gTelemNew;
  if (gPfArdo_ExtendedDataStructureFlag >= 1 && gPfArdo_Gen2ETC == 0) {
    Faults_Dialog(page);
    EtcFault_Update(EtcFaultSet::Telematics, page);
  } else if (gPfArdo_Velomance != 0) {
    if (gPfArdo_Gen2ETC != 0 || gPfTess_ExtendedDataStructureFlag != 0 || gPfArdo_ExtendedDataStructureFlag != 0 ||
        gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0) {
      EtcFault_PresetApps();
      Gen2Etc_Diag_Dlg(page);
      EtcFault_Update(EtcFaultSet::Gen2, page);
    } else {
      Etc_Diag_Dlg(page);
      EtcFault_Update(EtcFaultSet::FirstGen, page);
    }
  } else {
    // No diagnostics screen: the box is the switch.
    gArdoNew.FaultFlag = Checked(page, IDC_ARDO_FaultNew) ? 1 : 0;
    if (t.Apps1FaultON == 0 || t.Apps2FaultON == 0 || t.Apps1And2FaultON == 0 || t.AppsAccuracyFaultON == 0)
      gTelem_AppsFaultGroupON_New = 0;
  }
}

void ThrottleTuneClicked(UiHandle page) {
  bool on;
  if (gPfArdo_ThrottleTuningEnabled == 0) {
    ThrottleRamp_Dlg(page);
    if (gArdoNew.ThrottleRampForSpeed1Disabled != 0 && gArdoNew.ThrottleRampForSpeed2Disabled != 0 &&
        gArdoNew.ThrottleRampForSpeed3Disabled != 0)
      gArdoNew.ThrottleRampLimitEnabled = 0;
    on = gArdoNew.ThrottleRampLimitEnabled != 0;
  } else {
    ThrottleTune_Dlg(page);
    on = gArdoNew.ThrottleTuning1Enabled != 0 || gArdoNew.ThrottleTuning2Enabled != 0 ||
         gArdoNew.ThrottleTuning3Enabled != 0;
  }
  Ui_SetCheck(page, IDC_ARDO_ThrottleNew, on);
}

void TransitionClicked(UiHandle page) {
  if (gPfArdo_Speed12TransitionsCapable != 0) {
    SpeedTransitions_Screen(page);
  } else {
    gArdoNew.Speed1To2TransitionsTurnedON = 0;
  }
  Ui_SetCheck(page, IDC_ARDO_TransitionNew, gArdoNew.Speed1To2TransitionsTurnedON != 0);
}

bool Speeds34Enabled(bool fourth) {
  return (fourth && gArdoNew.EnableSpeed4Limit != 0) || gArdoNew.EnableSpeed3Limit != 0;
}

void Speeds34Clicked(UiHandle page) {
  const bool fourth = gPfArdo_4thSpeed != 0;
  if (fourth && gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0)
    ArdoSpd34_Screen(page);
  else
    ArdoSpd34_Screen2(page);
  Ui_SetCheck(page, IDC_ARDO_Speeds34New, Speeds34Enabled(fourth));
}

void ZonePriorityClicked(UiHandle page) {
  const int32_t zones = gPfArdo_6SpeedSupportZoneStop != 0 ? 6 : 4;
  ZonePriorities_Screen(page, zones);
  if (ZonePriorities_AreDistinct(zones) == 0)
    Msg_Box("Error: Zones cannot have the same priority.", "Zone Priority Error", MsgBox_IconError);
  if (gPfArdo_6SpeedSupportZoneStop != 0) gArdoNew.Xds2SixZoneMark1 = gArdoNew.Xds2SixZoneMark2 = 6;
}

// The New check boxes; true when id is one.
bool CheckBoxCommand(UiHandle page, const UiEvent& ev) {
  switch (ev.id) {
    case IDC_ARDO_InchingNew:
    case IDC_ARDO_Rev1OnNew:
    case IDC_ARDO_Rev2OnNew:
      Page_TakeCommand(page, kSpeedPage, ev);
      NewSet_Show_SpeedCtrl(page);
      return true;
    case IDC_ARDO_Speed2OnNew:
      Page_TakeCommand(page, kSpeedPage, ev);
      Limits_Init(0);
      NewSet_Show_SpeedCtrl(page);
      return true;
    case IDC_ARDO_Capture1Choice:
    case IDC_ARDO_Capture2Choice:
      // The two "Captr" boxes are kept equal.
      Ui_SetCheck(page, ev.id == IDC_ARDO_Capture1Choice ? IDC_ARDO_Capture2Choice : IDC_ARDO_Capture1Choice,
                  Checked(page, ev.id));
      NewSet_Show_SpeedCtrl(page);
      return true;
    case IDC_ARDO_Velo1New: AlgorithmSwitch(page, 1); return true;
    case IDC_ARDO_Velo2New: AlgorithmSwitch(page, 2); return true;
    case IDC_ARDO_FaultNew: FaultFlagClicked(page); return true;
    case IDC_ARDO_ThrottleNew: ThrottleTuneClicked(page); return true;
    case IDC_ARDO_TransitionNew: TransitionClicked(page); return true;
    case IDC_ARDO_Speeds34New: Speeds34Clicked(page); return true;
    case IDC_ARDO_Speeds34Cur:
    case IDC_ARDO_ThrottleCur:
      // Display only: a click is undone at once, as on every Current box.
      if (ev.code == UiCode_Clicked) Ui_SetCheck(page, ev.id, !Checked(page, ev.id));
      return true;
    default: return false;
  }
}

void SpeedButtonClicked(UiHandle page, int id) {
  switch (id) {
    case IDC_ARDO_Config:
      ArdoCfg_Dialog(page);
      Ui_SetCheck(page, IDC_ARDO_Speeds34New, Speeds34Enabled(gPfArdo_4thSpeed != 0));
      SpeedPage_ShowAgain(page);
      break;
    case IDC_ARDO_Impact: Impact_Dialog(page); break;
    case IDC_ARDO_ModuleIo: IoMonitor_Screen(page); break;
    case IDC_ARDO_CanSettings:
      ChassisCan_Config_Screen(page);
      SpeedPage_ShowAgain(page);
      break;
    case IDC_ARDO_CanDecode:
      CanDecode_Screen(page);
      SpeedPage_ShowAgain(page);
      break;
    case IDC_ARDO_Speeds34: Speeds34Clicked(page); break;
    case IDC_ARDO_Speeds56:
      if (gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0)
        ArdoSpd56_Screen(page);
      else
        ArdoSpd56_Screen2(page);
      break;
    case IDC_ARDO_ZonePriority: ZonePriorityClicked(page); break;
    case IDC_ARDO_VeloHelp:
    case IDC_ARDO_Velomance: Velomance_HelpApp_Screen(page); break;
    case IDC_ARDO_Extended: ArdoExtended_Screen(page); break;
    case IDC_ARDO_MovingSpeed: MovingSpeed_Screen(page); break;
    case IDC_ARDO_CanInfo: J1939_EngineData_Screen(page); break;
    case IDC_ARDO_Capture1: SpeedCapture_Run(page, kGroupFwd1); break;
    case IDC_ARDO_Capture2: SpeedCapture_Run(page, kGroupFwd2); break;
    case IDC_ARDO_CaptureRev1: SpeedCapture_Run(page, kGroupRev1); break;
    case IDC_ARDO_CaptureRev2: SpeedCapture_Run(page, kGroupRev2); break;
    case IDC_ARDO_StartWmk: SpeedPage_StartStepper(page); break;
    default: break;
  }
}

void Initialise(UiHandle page) {
  Page_ShowControls(page, {IDC_ARDO_CanSettings, IDC_ARDO_MovingSpeed}, false);
  if (gPfArdo_T6Truck != 0 || gPfArdo_ChassisCANOnCAN2Periph != 0) {
    Ui_SetText(page, IDC_ARDO_CanSettings, "Chassis CAN");
    Ui_Show(page, IDC_ARDO_CanSettings, true);
  }
  Page_ShowControls(page, {IDC_ARDO_Calibration, IDC_ARDO_CalibrationCap, IDC_ARDO_TransitionCur, IDC_ARDO_TransitionNew},
                    gPfArdo_ExtendedDataStructureFlag != 2);
  Ui_Show(page, IDC_ARDO_Firmware, gPfArdo_FirmWareVersionReadout != 0);
}

}  // namespace

intptr_t Page_ArdoSpeed_Callback(UiHandle page, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: Initialise(page); break;
    case UiMsg_Command:
      if (CheckBoxCommand(page, ev)) break;
      if (Page_TakeCommand(page, kSpeedPage, ev)) break;
      if (ev.code == UiCode_Clicked || ev.code == UiCode_Accel) SpeedButtonClicked(page, ev.id);
      break;
    default: break;
  }
  return 0;
}
