// The idle-control page's handler (idle_page.h).
//
// The edit table follows the page kind: the input-parameter table on the
// input-parameter layout, the truck table on the truck and T6 layouts; an
// id the table lacks does nothing, and a click on a Current check box is
// undone.
//
// Time boxes, clipped (upper limit first) and written back "####0.000":
//   box    field          first generation   Gen 2
//   0x529  idle [min]     0.0171 .. 1092     0.0171 .. 1092 (gen 1.5, input table: from 0.016666666)
//   0x52B  alarm [min]    0.0171 .. 4.25     0.0171 .. 1092 (gen 1.5, input table: from 0.016666666)
//   0x52C  horn on        0.2 .. 2.55        0.05 .. 655; T6 (ms, truck table) 10 .. 6555,
//                                            held in tens of ms
//   0x52F  horn off       as horn on
// APPS boxes (volts), APPS 1 on the pedal's forward scale (Input_Map),
// APPS 2 on track 2's (Input_Map_Inv); leaving an APPS 1 box sets its
// row's APPS 2 to Input_Range_Check of it:
//   row          not T6                                   T6 (truck table)
//   threshold    first generation 0.208 .. 3.125 (plain);  0 .. full scale (plain), PWM pedal
//                Gen 2 0.1 .. 5.0                          5 % .. 95 % of full scale; with
//   idle-up 1,2  0.1 .. 3.0                                the digital throttle the row's
//   idle-up 3    0.1 .. 3.51 (also on T6)                  counts follow the volts
#include <cmath>

#include "app/pages/idle_page_internal.h"
#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "screens/features/idle_up_screen.h"
#include "screens/features/start_interlock_screen.h"
#include "screens/features/warm_up_screen.h"
#include "settings/ardo_settings.h"
#include "settings/count_scale.h"
#include "settings/feature_flags.h"
#include "settings/count_scale.h"
#include "settings/idle_page_kind.h"
#include "settings/input_range.h"
#include "settings/module_state.h"
#include "settings/sensor_scaling.h"

namespace {

bool InputTable() { return IdleCtrl_PageKind() == IdlePage_InputParam; }
const PageDecl& Table() { return InputTable() ? kIdleInputPage : kIdleTruckPage; }
bool Gen1() { return gGen2Product == 0; }
bool T6() { return gPfArdo_T6Truck != 0; }

Real Clip(Real v, Real lo, Real hi) {
  if (v > hi) return hi;
  if (v < lo) return lo;
  return v;
}

// One APPS row: its two New boxes, voltages and (digital throttle) counts.
struct AppsRow {
  int apps1Id, apps2Id;
  Real IdleCtrlSettings::*apps1;
  Real IdleCtrlSettings::*apps2;
  uint16_t IdleCtrlSettings::*dig1;  // nullptr: no count
  uint16_t IdleCtrlSettings::*dig2;
  Real hi;                           // upper limit of the forward clip off T6
  bool t6Rule;                       // the T6 rule applies on T6 modules
};
const AppsRow kAppsRows[] = {
    {0x531, 0x533, &IdleCtrlSettings::AppsIdleThresholdApps1V, &IdleCtrlSettings::AppsIdleThresholdApps2V,
     &IdleCtrlSettings::AppsIdleThresholdApps1Dig, nullptr, 5.0L, true},
    {0x54C, 0x54F, &IdleCtrlSettings::IdleUp1Apps1V, &IdleCtrlSettings::IdleUp1Apps2V, &IdleCtrlSettings::IdleUp1Apps1Dig,
     &IdleCtrlSettings::IdleUp1Apps2Dig, 3.0L, true},
    {0x54D, 0x550, &IdleCtrlSettings::IdleUp2Apps1V, &IdleCtrlSettings::IdleUp2Apps2V, &IdleCtrlSettings::IdleUp2Apps1Dig,
     &IdleCtrlSettings::IdleUp2Apps2Dig, 3.0L, true},
    {0x54E, 0x551, &IdleCtrlSettings::IdleUp3Apps1V, &IdleCtrlSettings::IdleUp3Apps2V, nullptr, nullptr, 3.51L, false},
};

void ShowVolts(UiHandle page, int id, Real v, const char* mask = "####0.000") {
  Ui_SetText(page, id, Format_Mask(v, mask));
}

// The counts of a row from its volts. A T6 module's image carries the
// counts (and its filler shows the volts of the counts), so they follow
// every edit there; elsewhere only with the digital throttle.
void RowCounts(const AppsRow& r, bool apps1Too) {
  if ((gPfArdo_PctThrottleEnabled == 0 && !T6()) || r.dig1 == nullptr) return;
  IdleCtrlSettings& n = gIdleCtrlNew;
  if (apps1Too) n.*r.dig1 = Sensor_ValueToCounts_A(n.*r.apps1);
  if (r.dig2 == nullptr) return;
  n.*r.dig2 = Sensor_ValueToCounts_B(n.*r.apps2);
  Sensor_SyncCounts(n.*r.dig1, n.*r.dig2);
}

// The T6 clip: the whole input range, or 5..95 % of it for a PWM pedal.
Real T6Clip(Real v, bool track2) {
  if (gPfArdo_PWMApps != 0) return Input_ForwardClip(v, Pct_To_Volts(5), Pct_To_Volts(95), track2);
  return Clip(v, 0, Input_Full_Scale());
}

void EditApps(UiHandle page, const AppsRow& r, bool track2, Real typed, bool inputTable) {
  IdleCtrlSettings& n = gIdleCtrlNew;
  const bool t6 = !inputTable && T6() && r.t6Rule;
  Real v;
  if (t6)
    v = T6Clip(typed, track2);
  else if (!track2 && r.apps1Id == 0x531 && Gen1())
    v = Clip(typed, 0.208L, 3.125L);
  else
    v = Input_ForwardClip(typed, 0.1L, r.hi, track2);
  if (track2) {
    n.*r.apps2 = v;
    ShowVolts(page, r.apps2Id, v);
    if (t6) RowCounts(r, false);
    return;
  }
  n.*r.apps1 = v;
  ShowVolts(page, r.apps1Id, v);
  n.*r.apps2 = Input_Range_Check(v);
  ShowVolts(page, r.apps2Id, n.*r.apps2);
  if (t6) RowCounts(r, true);
}

// The feature screens behind the check boxes.
void WarmUpClicked(UiHandle page, bool inputTable) {
  IdleCtrlSettings& n = gIdleCtrlNew;
  if (inputTable && IdleCtrl_IsGen15()) {
    StartInterlock_Screen(page);
    n.EnableEngineWarmUp = (n.StartInterlockSeatSwitchInputAOn | n.StartInterlockProportionalAppsOn |
                            n.StartInterlockParkBrakeInputBOn | n.ShortIdleProportionalAppsOn |
                            n.ShortIdleSeatSwitchInputAOn | n.ShortIdleParkBrakeInputBOn) != 0
                               ? 1
                               : 0;
  } else if (!inputTable && T6()) {
    WarmUp_Screen2(page);
  } else {
    WarmUp_Screen(page);
  }
  Ui_SetCheck(page, IDC_IDLE_WarmUpNew, n.EnableEngineWarmUp != 0);
  if (inputTable) NewSet_Show_IdleCtrl(page);
}

void RpmIdleUpClicked(UiHandle page) {
  IdleCtrlSettings& n = gIdleCtrlNew;
  IdleUp_Screen(page);  // edits the New settings in place
  Ui_SetCheck(page, IDC_IDLE_IdleUp1New, n.EnableIdleUp1 != 0);
  Ui_SetCheck(page, IDC_IDLE_IdleUp2New, n.EnableIdleUp2 != 0);
  for (int k = 1; k <= 2; ++k) {
    ShowVolts(page, kAppsRows[k].apps1Id, n.*kAppsRows[k].apps1);
    ShowVolts(page, kAppsRows[k].apps2Id, n.*kAppsRows[k].apps2);
  }
}

uint16_t Word(size_t frameOffset) { return IdleCtrl_SampleWord(frameOffset); }

// "Capture #1" .. "Capture #3": the pedal's position now, from the module,
// into idle-up row 1..3. A failed or short live sample stops the capture
// with the fields as they were.
void Capture(UiHandle page, int row) {
  const bool pwm = gPfArdo_PWMApps != 0 && row <= 2;
  if (!IdleCtrl_CaptureSample(pwm ? 14 : 4)) return;
  gAdcFullCount = static_cast<uint16_t>(gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024);
  Real a1 = 5.0L * Word(5) / gAdcFullCount;
  Real a2 = 5.0L * Word(7) / gAdcFullCount;
  if (pwm) {
    const Real clock = gPfArdo_PctThrottleEnabled != 0 ? 6000000 : 16000000;
    a1 = Pct_To_Volts(gArdo_Xds1PWMAPPSPWMFrequency * Word(15) / clock * 100);
    a2 = Pct_To_Volts(gArdo_Xds1PWMAPPSPWMFrequency * Word(17) / clock * 100);
  }
  const AppsRow& r = kAppsRows[row];
  IdleCtrlSettings& n = gIdleCtrlNew;
  n.*r.apps1 = a1;
  n.*r.apps2 = a2;
  if (row <= 2) RowCounts(r, true);
  if (T6() && r.t6Rule) {
    // A T6 module holds the row as counts and its filler shows their volts:
    // the row shows now what it will show after every later fill.
    n.*r.apps1 = Sensor_CountsToValue_A(n.*r.dig1);
    n.*r.apps2 = Input_Range_Check(n.*r.apps1);
  }
  ShowVolts(page, r.apps1Id, n.*r.apps1, "#0.000");
  ShowVolts(page, r.apps2Id, n.*r.apps2, "#0.000");
}

bool TruckCommand(UiHandle page, const UiEvent& ev) {
  IdleCtrlSettings& n = gIdleCtrlNew;
  const bool click = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
  switch (ev.id) {
    case IDC_IDLE_WarmUpNew: WarmUpClicked(page, false); return true;
    case IDC_IDLE_Check1New:
      n.OutofSeatIsGND = n.EnableIdleCtrlWhenInParkAndNoThrottle = Ui_GetCheck(page, ev.id) ? 1 : 0;
      return true;
    case IDC_IDLE_Check2New:
      n.LiftDeployedIsGND = n.EnableIdleCtrlWhenInParkAndNoSpeed = Ui_GetCheck(page, ev.id) ? 1 : 0;
      return true;
    case IDC_IDLE_IdleUp1New:
    case IDC_IDLE_IdleUp2New:
      if (gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0 && !T6()) {
        RpmIdleUpClicked(page);
        return true;
      }
      break;
    case IDC_IDLE_Capture1:
    case IDC_IDLE_Capture2:
    case IDC_IDLE_Capture3:
      if (click) Capture(page, ev.id - IDC_IDLE_Capture1 + 1);
      return true;
    default: break;
  }
  if (!Page_TakeCommand(page, kIdleTruckPage, ev)) return false;
  if (ev.id == 0x559 || ev.id == 0x55A) NewSet_Show_IdleCtrl(page);
  return true;
}

bool InputCommand(UiHandle page, const UiEvent& ev) {
  if (ev.id == IDC_IDLE_WarmUpNew) {
    WarmUpClicked(page, true);
    return true;
  }
  const PageField* f = Page_FindField(kIdleInputPage, ev.id);
  if (!Page_TakeCommand(page, kIdleInputPage, ev)) return false;
  if (f->Kind == PageF_Flag && ev.id == f->NewId) NewSet_Show_IdleCtrl(page);
  return true;
}

}  // namespace

Real IdleCtrl_AppsClip(Real v, Real lo, Real hi, bool track2) {
  return Input_ForwardClip(v, lo, hi, track2);
}

bool IdleCtrl_CaptureSample(uint8_t dataBytes) {
  if (Ecm_IdentifyAgain(0) != IdentResult::Identified) return false;
  if (gPfTess_APPSCapture == 0 && gPfArdo_APPSCapture == 0 && gPfIdle_IdleCtrlHasAppsCapture == 0 &&
      ((gProducts >> 3) & 1) == 0) {
    Msg_Box("APPS Capture is not available in this Module ", " ", MsgBox_IconError);
    return false;
  }
  if (!Corvan_Request(gEcmTargetId, Cmd_LiveSample, 1)) return false;
  if (gRxBuf[4] < dataBytes) {
    Msg_Box("APPS Capture Failed - Incomplete Data from Module ", " ", MsgBox_IconError);
    return false;
  }
  return true;
}

uint16_t IdleCtrl_SampleWord(size_t frameOffset) {
  return static_cast<uint16_t>((gRxBuf[frameOffset] << 8) | gRxBuf[frameOffset + 1]);
}

void IdlePage_EditTime(UiHandle page, const PageField& f, Real typed) {
  const bool input = InputTable();
  const bool gen15 = input && IdleCtrl_IsGen15();
  Real lo = 0.0171L, hi = 1092.0L;
  switch (f.NewId) {
    case 0x529:
      if (gen15) lo = 0.016666666L;
      break;
    case 0x52B:
      if (gen15)
        lo = 0.016666666L;
      else if (Gen1())
        hi = 4.25L;
      break;
    default:  // the horn times
      if (Gen1()) {
        lo = 0.2L, hi = 2.55L;
      } else if (!input && T6()) {
        // Milliseconds, held in tens: the box shows the time the module
        // keeps (6555 is held as 6550), inside the limits the check
        // before PROGRAM takes.
        const Real t = Clip(typed, kIdleT6HornMinMs, kIdleT6HornMaxMs);
        Page_StoreNew(page, Table(), f, Count_HeldWithin(scale::kTensOfMs, t, kIdleT6HornMinMs, kIdleT6HornMaxMs));
        return;
      } else {
        // Hundredths of a second in 16 bits hold up to 655.35 s, and the
        // checks before PROGRAM take up to 655: a larger time would reach
        // the module with its high bits lost.
        lo = 0.05L, hi = 655.0L;
      }
      break;
  }
  Real v = Clip(typed, lo, hi);
  // The idle time goes out in whole seconds on a count within its limits
  // (0.0171 min is 1.026 s, and 1 s would read back below them): the box
  // holds that count's value, what READ gives back.
  if (f.NewId == 0x529) v = Count_HeldWithin(scale::kMinutesInSeconds, v, lo, hi);
  Page_StoreNew(page, Table(), f, v);
}

void IdlePage_EditApps(UiHandle page, const PageField& f, Real typed) {
  const bool input = InputTable();
  for (const AppsRow& r : kAppsRows) {
    if (input && r.apps1Id != 0x531) continue;  // the input table has the threshold only
    if (f.NewId == r.apps1Id || f.NewId == r.apps2Id) {
      EditApps(page, r, f.NewId == r.apps2Id, typed, input);
      return;
    }
  }
}

intptr_t Page_IdleCtrl_Callback(UiHandle page, const UiEvent& ev) {
  if (ev.msg != UiMsg_Command) return 0;
  if (InputTable())
    InputCommand(page, ev);
  else
    TruckCommand(page, ev);
  return 0;
}
