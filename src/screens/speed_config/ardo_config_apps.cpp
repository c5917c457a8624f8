// The configuration screen's zero speed, APPS1 at idle and APPS summary
// (ardo_config.h).
//
// Zero speed: clipped to entries 53 .. 52 of the limit table (the speed
// limit 6 on-frequency range), which Limits_Init sets on every module.
//
// APPS1 at idle: the module stores a pair of A/D counts. The box shows the
// APPS1 value of the counts (percent of full scale under a PWM pedal, unless
// the joystick is on). A typed value is clipped to the pedal's range and
// stored as the counts of it and of its APPS2 partner, on modules with
// percent throttle. Elsewhere the counts are not the screen's to change:
// the box is read-only there and shows the value of the counts.
//
// APPS summary: the calibration as the two-sensor calculator's page
// refresh leaves its shown copies (volts, or percent under a PWM pedal; the
// joystick's forward, neutral and reverse values), with the indicators of
// the pedal's options.
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "screens/speed_config/ardo_config.h"
#include "screens/speed_tuning/apps_calc.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/shared_inputs.h"

Real gZoneStopIdleApps1V = 0, gZoneStopIdleApps2V = 0;

namespace {

bool AppsOn(int32_t v) { return v != 0; }
bool Pwm() { return AppsOn(gPfArdo_PWMApps); }
bool Pct() { return AppsOn(gPfArdo_PctThrottleEnabled); }
bool Joystick() { return AppsOn(gArdo_Xds1JoyStickAPPSTurnedONEnabled); }

void Show(UiHandle dlg, int id, Real v, const char* mask) { Ui_SetText(dlg, id, Format_Mask(v, mask)); }

void ClipZeroSpeed() {
  Real& hz = gArdoNew.Xds2ZoneStop0SpeedHz;
  if (hz > TuningLimits[52]) {
    hz = TuningLimits[52];
  } else if (hz < TuningLimits[53]) {
    hz = TuningLimits[53];
  }
}

// Clips v so that its mapped value stays within lo .. hi.
Real ClipMapped(Real v, Real lo, Real hi) {
  if (Input_Map(v) > hi) return Input_Map2(hi);
  if (Input_Map(v) < lo) return Input_Map2(lo);
  return v;
}

Real ClipFullScale(Real v) {
  const Real top = Input_Full_Scale();
  return v > top ? top : (v < 0 ? 0 : v);
}

// The value shown for an APPS1 idle voltage.
Real Shown(Real v) { return !Joystick() && Pwm() ? Volts_To_Pct(v) : v; }

void ShowIndicators(UiHandle dlg) {
  const bool idleSwitch = AppsOn(gArdo_EtcAcceleratorPedalIdleSwitchEnabled);
  Ui_Show(dlg, IDC_CFG_IdleSwitch, idleSwitch);
  if (AppsOn(gPfArdo_IdleSwitchOnPins345)) {
    if (AppsOn(gArdo_IdleSwitchOnPin3)) {
      Ui_SetText(dlg, IDC_CFG_IdleSwitch, "Idle Switch ON - Pin 3");
    } else if (AppsOn(gArdo_IdleSwitchOnPin4)) {
      Ui_SetText(dlg, IDC_CFG_IdleSwitch, "Idle Switch ON - Pin 4");
    } else if (AppsOn(gArdo_IdleSwitchOnPin5)) {
      Ui_SetText(dlg, IDC_CFG_IdleSwitch, "Idle Switch ON - Pin 5");
    }
  } else {
    Ui_SetText(dlg, IDC_CFG_IdleSwitch, "Idle Switch ON - Pin 4");
  }
  Ui_Show(dlg, IDC_CFG_FaultDelay, AppsOn(gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp));
  Ui_Show(dlg, IDC_CFG_JoystickOn, Joystick());
  Ui_Show(dlg, IDC_CFG_PwmApps, Pwm());
  Ui_Show(dlg, IDC_CFG_10VApps, AppsOn(gPfArdo_10VAPPS));
}

// Steps 5 to 8 of the summary: captions, values, indicators, and the
// joystick's values given back to its own fields.
void SummaryFields(UiHandle dlg, bool again) {
  const char* const m = "####0.00";
  if (Pwm() || !Joystick()) {
    if (again) {
      Ui_Show(dlg, IDC_CFG_LabelWot1, true);
      Ui_Show(dlg, IDC_CFG_WotApps1, true);
    }
    const char* const unit = Pwm() ? " [%]" : " [V]";
    Ui_SetText(dlg, IDC_CFG_LabelWot1, std::string("WOT Apps1") + unit);
    Ui_SetText(dlg, IDC_CFG_LabelWot2, std::string("WOT Apps2") + unit);
    Ui_SetText(dlg, IDC_CFG_LabelIdle1, std::string("Idle Apps1") + unit);
    Ui_SetText(dlg, IDC_CFG_LabelIdle2, std::string("Idle Apps2") + unit);
    Show(dlg, IDC_CFG_WotApps1, gAppsWot1Entered, m);
    Show(dlg, IDC_CFG_WotApps2, gAppsWot2Entered, m);
    Show(dlg, IDC_CFG_IdleApps1, gAppsIdle1Entered, m);
    Show(dlg, IDC_CFG_IdleApps2, gAppsIdle2Entered, m);
  } else {
    Ui_SetText(dlg, IDC_CFG_LabelWot1, "WOT Apps1 [V]");
    Ui_SetText(dlg, IDC_CFG_LabelWot2, "WOT Forw [V]");
    Ui_SetText(dlg, IDC_CFG_LabelIdle1, "Neutral [V]");
    Ui_SetText(dlg, IDC_CFG_LabelIdle2, "Wot Rev [V]");
    Ui_Show(dlg, IDC_CFG_LabelWot1, false);
    Ui_Show(dlg, IDC_CFG_WotApps1, false);
    Show(dlg, IDC_CFG_WotApps2, gAppsJoyWotFwdEntered, m);
    Show(dlg, IDC_CFG_IdleApps1, gAppsJoyNeutralEntered, m);
    Show(dlg, IDC_CFG_IdleApps2, gAppsJoyWotRevEntered, m);
  }
  ShowIndicators(dlg);
  if (!Pct() && Joystick()) {
    gArdo_WOTApps1V = gWOTApps1V;
    gArdo_WOTApps2V = gWOTApps2V;
    gArdo_IdleApps1V = gIdleApps1V;
    gArdo_IdleApps2V = gIdleApps2V;
    Input_Range_Copy();
  }
}

}  // namespace

void ArdoCfg_ZoneStopCalibration(UiHandle dlg) {
  Limits_Init(0);
  // The opening brings the zero speed into the range of the joystick
  // modules' speed limit 6; another module's stored zero speed stays as it
  // is until it is edited.
  if (gPfArdo_JoyStickApps != 0) ClipZeroSpeed();
  Show(dlg, IDC_CFG_ZeroSpeed, gArdoNew.Xds2ZoneStop0SpeedHz, "###0.00");
  gZoneStopIdleApps1V = Sensor_CountsToValue_A(gArdoNew.Xds2ZoneStopIdleApps1Dig);
  gZoneStopIdleApps2V = Sensor_CountsToValue_B(gArdoNew.Xds2ZoneStopIdleApps2Dig);
  Sensor_SyncValues(gZoneStopIdleApps1V, gZoneStopIdleApps2V, 0);
  // The clip of the value shown (the counts stay): a PWM pedal's volts to
  // the 5 .. 95 % it may be set to, like a typed value.
  Real& v = gZoneStopIdleApps1V;
  if (Pwm()) {
    v = Pct_To_Volts(ClipMapped(Volts_To_Pct(v), 5.0L, 95.0L));
  } else if (Pct()) {
    v = ClipFullScale(v);
  } else {
    v = ClipMapped(v, 0.0L, TuningLimits[0]);
  }
  Show(dlg, IDC_CFG_IdleApps1Zs, Shown(v), "#0.000");
  Ui_EditSetReadOnly(dlg, IDC_CFG_IdleApps1Zs, !Pct());
}

void ArdoCfg_TakeZeroSpeed(UiHandle dlg) {
  gArdoNew.Xds2ZoneStop0SpeedHz = Number_Read(Ui_GetText(dlg, IDC_CFG_ZeroSpeed));
  ClipZeroSpeed();
  Show(dlg, IDC_CFG_ZeroSpeed, gArdoNew.Xds2ZoneStop0SpeedHz, "###0.00");
}

void ArdoCfg_TakeIdleApps1(UiHandle dlg) {
  ArdoSettings& n = gArdoNew;
  if (!Pct()) {
    // Nothing would be stored: the box keeps the value of the counts.
    Show(dlg, IDC_CFG_IdleApps1Zs, Shown(gZoneStopIdleApps1V), "#0.000");
    return;
  }
  Real& v1 = gZoneStopIdleApps1V;
  Real& v2 = gZoneStopIdleApps2V;
  v1 = Number_Read(Ui_GetText(dlg, IDC_CFG_IdleApps1Zs));
  v2 = Input_Range_Check(v1);
  v1 = Pwm() ? ClipMapped(v1, 5.0L, 95.0L) : ClipFullScale(v1);
  Show(dlg, IDC_CFG_IdleApps1Zs, v1, "####0.000");
  if (Pwm()) {
    v1 = Pct_To_Volts(v1);
    v2 = Pct_To_Volts(v2);
  }
  n.Xds2ZoneStopIdleApps1Dig = Sensor_ValueToCounts_A(v1);
  n.Xds2ZoneStopIdleApps2Dig = Sensor_ValueToCounts_B(v2);
  gArdo_AppsPairSync1 = Sensor_SyncCounts(n.Xds2ZoneStopIdleApps1Dig, n.Xds2ZoneStopIdleApps2Dig);
}

TuningFrame_OpeningHold& ArdoCfg_AppsHold() {
  static TuningFrame_OpeningHold hold = AppsCalc_NewOpeningHold();
  return hold;
}

void ArdoCfg_AppsSummary(UiHandle dlg) {
  // The summary runs the calculator's page refresh: its corrections are
  // shown, and put back as the module held them when the screen closes.
  ArdoCfg_AppsHold().Hold();
  gAppsPageForCfgScreen = 1;
  if (!Pct() && Joystick()) {
    gWOTApps1V = gArdo_WOTApps1V;
    gWOTApps2V = gArdo_WOTApps2V;
    gIdleApps1V = gArdo_IdleApps1V;
    gIdleApps2V = gArdo_IdleApps2V;
  }
  Apps_FillUnsetCaptureValues();
  Apps_Show_Page(dlg);
  SummaryFields(dlg, false);
  gAppsPageForCfgScreen = 0;
  ArdoCfg_AppsHold().Corrected();
}

void ArdoCfg_AppsSummaryAgain(UiHandle dlg) { SummaryFields(dlg, true); }
