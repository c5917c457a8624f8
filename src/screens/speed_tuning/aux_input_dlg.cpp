// "Aux Input" (aux_input_dlg.h), 324 x 370, one column.
//
//   box    field                                     taken
//   0x5DF  aux delay [s]                             nearest quarter (half to even), 1 .. 63
//   0x5E8  de-clutch high-speed delay [s]            0 .. 655
//   0x5E9  de-clutch low-speed delay [s]             0 .. 655
//   0x5F9  brake-pedal activation delay [s] (New)    0 .. 655
//   0x5FA  brake-pedal maximum throttle [V] (New)    0 .. 5.0, then Input_Curve_Calc(5);
//          0x5FC shows it in percent
// "Enable Electric De-Clutch" overrides the aux-input group; with the
// signal-flip feature the two options then set the de-clutch polarity, and
// every choice sets both polarity flags. Ticking "Enable Aux input" while
// the stored delay is below 1 s (0: the module's aux input off) also stores
// the 2.0 s the box shows. Without the aux-input feature the group shows
// unchecked and greyed, but the stored flag (and with it the module's aux
// byte) keeps what was read or loaded: opening the dialog, or switching the
// de-clutch, changes no value the user did not touch.
// The brake-pedal delay, throttle and percent live in bytes a Gen 2 module
// with a ground-switched wet brake, trans brake, mast limit or soft stop
// gives to that feature (and no other layout has): there they show "N/A"
// greyed, while the tick (an option bit every layout holds) stays free.
#include "screens/speed_tuning/aux_input_dlg.h"

#include <algorithm>

#include "screens/speed_tuning/tuning_frame.h"
#include "settings/feature_flags.h"
#include "settings/shared_input_layout.h"
#include "settings/tess_settings.h"
#include "settings/throttle_thresholds.h"

namespace {

constexpr int kIdEnableAux = 0x5DE, kIdAuxDelay = 0x5DF, kIdActiveGnd = 0x5E2, kIdInactiveGnd = 0x5E3,
              kIdDeClutch = 0x5E4, kIdHiDelay = 0x5E8, kIdLoDelay = 0x5E9, kIdResume = 0x5FE, kIdBrake = 0x5F6,
              kIdBrakeDelay = 0x5F9, kIdBrakeV = 0x5FA, kIdPedalDance = 0x5F3, kIdShowPct = 0x5FD, kIdExit = 0x5F2,
              kIdDelayLabel = 0x5E0, kIdPctLabel = 0x5FB, kIdPct = 0x5FC;
constexpr Real kAuxDelayOff = 2.0L;  // what the delay box shows while the aux input is off

void TakeAuxDelay(UiHandle dlg, const PageField& f, Real typed);
void TakeBrakeV(UiHandle dlg, const PageField& f, Real typed);

// clang-format off
const PageControl kAuxInputDlgControls[] = {
    Tf_Band(0x5EE, 0, 340, 324, 30),
    Tf_NewCheck(kIdEnableAux, "Enable Aux input", 95, 43, 120),
    Tf_NewBox(kIdAuxDelay, 185, 58),
    {kIdActiveGnd, UiKind_Radio, UiS_TabStop | UiS_Group, "Aux Input Active -> GND", 95, 77, 120, 11, 1, PageColors_Page},
    {kIdInactiveGnd, UiKind_Radio, 0, "Aux Input In-Active -> GND", 95, 89, 120, 10, 1, PageColors_Page},
    Tf_NewCheck(kIdDeClutch, "Enable Electric De-Clutch", 95, 136, 140),
    Tf_NewBox(kIdHiDelay, 185, 152), Tf_NewBox(kIdLoDelay, 185, 167),
    Tf_NewCheck(kIdResume, "Enable Resume Gear", 95, 189, 140),
    Tf_NewCheck(kIdBrake, "Enable Break Pedal De-Clutch", 95, 240, 150, 11),
    Tf_NewBox(kIdBrakeDelay, 185, 257), Tf_NewBox(kIdBrakeV, 185, 272),
    Tf_NewCheck(kIdPedalDance, "Apps Field Capture ON", 10, 307, 120),
    Tf_Button(kIdShowPct, "Show %Throttle", 10, 345), Tf_Button(kIdExit, "Exit", 244, 345),
    Tf_Label(kIdDelayLabel, "Aux Input Delay  [S]", 105, 60, 77),
    Tf_Note(0x5E5, "NOTE:  Electric De-Clutch overrides the standard Aux Input feature.", 10, 325, 295, 10, 3),
    Tf_Label(0x5E6, "Hi Speed Delay  [S]", 105, 154, 77), Tf_Label(0x5E7, "Lo Speed Delay  [S]", 105, 169, 77),
    Tf_Frame(0x5EA, 62, 118, 200, 90), Tf_Header(0x5EB, "Electric De-Clutch", 62, 118, 200),
    Tf_Frame(0x5EC, 62, 25, 200, 81), Tf_Header(0x5ED, "Aux Input", 62, 26, 200),
    Tf_Band(0x5EF, 0, 0, 3, 370), Tf_Band(0x5F0, 321, 0, 3, 370),
    Tf_Title(0x5F1, "Aux Input", 0, 0, 324, 14),
    Tf_Label(0x5F7, "Activation Delay  [S]", 85, 259, 97), Tf_Label(0x5F8, "Max Throttle  [V]", 85, 274, 97),
    Tf_Frame(0x5F5, 62, 220, 200, 75), Tf_Header(0x5F4, "Break Pedal De-Clutch", 62, 220, 200),
    {kIdPctLabel, UiKind_Label, UiS_Center, "%", 232, 259, 26, 10, 3, PageColors_Page},
    Tf_CurBox(kIdPct, 232, 272, 26, 13),
};

enum Row : size_t { kEnableAux, kAuxDelay, kActiveGnd, kInactiveGnd, kDeClutch, kHiDelay, kLoDelay, kResume, kBrake,
                    kBrakeDelay, kBrakeV, kPct, kPedalDance };
const PageField kAuxInputDlgFields[] = {
    {PageF_Flag, 0, kIdEnableAux, {}, PageRef(&gTess_EnableAuxInput)},
    {PageF_Number, 0, kIdAuxDelay, {}, PageRef(&gTess_AuxInputDelay), "##.00", 1.0, 63.0, nullptr, TakeAuxDelay},
    Page_Option(0, kIdActiveGnd, {}, PageRef(&gTess_AuxInputInActiveGND), 0),
    Page_Option(0, kIdInactiveGnd, {}, PageRef(&gTess_AuxInputInActiveGND), 1),
    {PageF_Flag, 0, kIdDeClutch, {}, PageRef(&gTess_Xds1ElectricDeClutchTurnedONEnabled)},
    {PageF_Number, 0, kIdHiDelay, {}, PageRef(&gTess_Xds1ElectricDeClutchHighSpeedDelayS), "##0.00", 0.0, 655.0},
    {PageF_Number, 0, kIdLoDelay, {}, PageRef(&gTess_Xds1ElectricDeClutchLowSpeedDelayS), "##0.00", 0.0, 655.0},
    {PageF_Flag, 0, kIdResume, {}, PageRef(&gTess_Xds1ElectricDeClutchResumeTurnedONEnable)},
    {PageF_Flag, 0, kIdBrake, {}, PageRef(&gTess_Xds1BreakPedalDeClutchONEnabled)},
    {PageF_Number, 0, kIdBrakeDelay, {}, PageRef(&gTessNew.Xds1BreakPedalDeClutchDelayS), "##0.00", 0.0, 655.0},
    {PageF_Number, 0, kIdBrakeV, {}, PageRef(&gTessNew.Xds1BreakPedalMaxApps1V), "##0.000", 0.0, 5.0, nullptr, TakeBrakeV},
    {PageF_Percent, 0, kIdPct, {}, PageRef(&gTessNew.Xds1BreakPedalMaxApps1), "##0.0"},
    {PageF_Flag, 0, kIdPedalDance, {}, PageRef(&gTess_Xds1PedalDanceONEnabled)},
};
// clang-format on
const PageDecl kPage = Page_Decl(kAuxInputDlgControls, kAuxInputDlgFields);

PageColumn Col(UiHandle dlg) { return PageColumn{dlg, kPage, PageSide_New}; }
bool DeClutchOn() { return gTess_Xds1ElectricDeClutchTurnedONEnabled != 0; }

void TakeAuxDelay(UiHandle dlg, const PageField& f, Real typed) {
  const Real quarters = static_cast<Real>(Real_RoundEven(std::max(std::min(typed, Real(1e6)), Real(-1e6)) * 4));
  Page_StoreNew(dlg, kPage, f, Page_Clip(f, quarters / 4));
}

void ShowPercent(UiHandle dlg) { Col(dlg).Show(kPct); }

void TakeBrakeV(UiHandle dlg, const PageField& f, Real typed) {
  gTessNew.Xds1BreakPedalMaxApps1V = Page_Clip(f, typed);
  Input_Curve_Calc(5);
  Col(dlg).Show(kBrakeV);
  ShowPercent(dlg);
}

void ShowPercentControls(UiHandle dlg) {
  const bool feature = gPfTess_BreakPedalDeClutchEnabled != 0;
  if (!feature) gAuxInputDlg_ShowPercentThrottle = 0;
  Ui_Show(dlg, kIdShowPct, feature);
  Page_ShowControls(dlg, {kIdPctLabel, kIdPct}, feature && gAuxInputDlg_ShowPercentThrottle != 0);
}

// The aux delay box: the stored delay while the aux input is on, else "2.0".
void ShowAuxDelay(UiHandle dlg) {
  if (gTess_EnableAuxInput != 0)
    Col(dlg).Show(kAuxDelay);
  else
    Ui_SetText(dlg, kIdAuxDelay, "2.0");
}

void AuxGroup(UiHandle dlg, bool on) {
  Page_EnableControls(dlg, {kIdEnableAux, kIdAuxDelay, kIdDelayLabel, kIdActiveGnd, kIdInactiveGnd}, on);
}

// Whether the module's layout carries the brake-pedal values the boxes edit.
bool BrakeValuesHeld() { return ShiftLock_BrakePedalValuesHeld(); }

void BrakeBoxes(UiHandle dlg, bool on) {
  Page_EnableControls(dlg, {kIdBrakeDelay, kIdBrakeV, kIdPct}, on && BrakeValuesHeld());
}

void BrakeNA(UiHandle dlg) {
  Page_ShowNA(dlg, kIdBrakeDelay);
  Page_ShowNA(dlg, kIdBrakeV);
  Page_ShowNA(dlg, kIdPct);
}

// The de-clutch switch's effect on the other groups (also the opening's).
void DeClutchSwitched(UiHandle dlg) {
  const PageColumn c = Col(dlg);
  if (DeClutchOn()) {
    Page_EnableControls(dlg, {kIdHiDelay, kIdLoDelay}, true);
    c.Show(kHiDelay);
    c.Show(kLoDelay);
    Ui_SetCheck(dlg, kIdEnableAux, false);
    AuxGroup(dlg, false);
    if (gPfTess_ElectricDeClutchSignalFlipEnabled != 0) {
      Page_EnableControls(dlg, {kIdActiveGnd, kIdInactiveGnd}, true);
      Ui_SetText(dlg, kIdActiveGnd, "Signal Active Off Iron");
      Ui_SetText(dlg, kIdInactiveGnd, "Signal Active On Iron");
    }
    if (gPfTess_BreakPedalDeClutchEnabled != 0) {
      Ui_Enable(dlg, kIdBrake, true);
      c.Show(kBrake);
      BrakeBoxes(dlg, gTess_Xds1BreakPedalDeClutchONEnabled != 0);
    } else {
      Ui_SetCheck(dlg, kIdBrake, false);
      BrakeNA(dlg);
      Ui_Enable(dlg, kIdBrake, false);
      BrakeBoxes(dlg, false);
    }
    TuningFrame_Gate(c, gPfTess_ElectricDeClutchResumePreviousGearEnable != 0, kResume, false);
    return;
  }
  Page_EnableControls(dlg, {kIdHiDelay, kIdLoDelay}, false);
  Ui_SetText(dlg, kIdActiveGnd, "Aux Input Active -> GND");
  Ui_SetText(dlg, kIdInactiveGnd, "Aux Input In-Active -> GND");
  if (gPfTess_AuxInput != 0) {
    AuxGroup(dlg, true);
    c.Show(kEnableAux);
    ShowAuxDelay(dlg);
  } else {
    Ui_SetCheck(dlg, kIdEnableAux, false);
    AuxGroup(dlg, false);
  }
  if (gPfTess_BreakPedalDeClutchEnabled == 0) BrakeNA(dlg);
  Ui_SetCheck(dlg, kIdBrake, false);
  Ui_Enable(dlg, kIdBrake, false);
  BrakeBoxes(dlg, false);
  Ui_SetCheck(dlg, kIdResume, false);
  Ui_Enable(dlg, kIdResume, false);
}

void AuxInputDlgFill(UiHandle dlg) {
  const PageColumn c = Col(dlg);
  // 1. Percent display.
  ShowPercentControls(dlg);
  // 2. Aux input.
  c.Show(kActiveGnd);
  c.Show(kInactiveGnd);
  if (gPfTess_AuxInput != 0) {
    c.Show(kEnableAux);
    ShowAuxDelay(dlg);
  } else {
    Page_ShowNA(dlg, kIdAuxDelay);
    Ui_SetCheck(dlg, kIdEnableAux, false);
    AuxGroup(dlg, false);
  }
  // 3. Electric de-clutch (its boxes show "###.00" at opening).
  const bool deClutch = gPfTess_ElectricDeClutch != 0;
  if (deClutch) {
    c.Show(kDeClutch);
    for (int id : {kIdHiDelay, kIdLoDelay}) {
      const PageField& f = *Page_FindField(kPage, id);
      Ui_SetText(dlg, id, Format_Mask(f.New.Get(), "###.00"));
    }
    Page_EnableControls(dlg, {kIdHiDelay, kIdLoDelay}, DeClutchOn());
  } else {
    Ui_SetCheck(dlg, kIdDeClutch, false);
    Ui_Enable(dlg, kIdDeClutch, false);
    Page_ShowNA(dlg, kIdHiDelay);
    Page_ShowNA(dlg, kIdLoDelay);
  }
  // 4. Pedal dance.
  TuningFrame_Gate(c, gPfTess_PedalDanceFieldCaptureEnabled != 0, kPedalDance, false);
  // 5. Brake pedal.
  if (gPfTess_BreakPedalDeClutchEnabled != 0) {
    c.Show(kBrake);
    Ui_Enable(dlg, kIdBrake, true);
    if (BrakeValuesHeld()) {
      gTessNew.Xds1BreakPedalDeClutchDelayS = std::clamp(gTessNew.Xds1BreakPedalDeClutchDelayS, Real(0), Real(655));
      gTessNew.Xds1BreakPedalMaxApps1V = std::clamp(gTessNew.Xds1BreakPedalMaxApps1V, Real(0), Real(5));
      c.Show(kBrakeDelay);
      c.Show(kBrakeV);
      ShowPercent(dlg);
    } else {
      BrakeNA(dlg);
    }
    BrakeBoxes(dlg, gTess_Xds1BreakPedalDeClutchONEnabled != 0);
    if (!(deClutch && DeClutchOn())) {
      Ui_SetCheck(dlg, kIdBrake, false);
      Ui_Enable(dlg, kIdBrake, false);
      BrakeBoxes(dlg, false);
    }
  } else {
    Ui_SetCheck(dlg, kIdBrake, false);
    BrakeNA(dlg);
    Ui_Enable(dlg, kIdBrake, false);
  }
  // 6. Resume gear.
  const bool resume = gPfTess_ElectricDeClutchResumePreviousGearEnable != 0 && deClutch && DeClutchOn();
  TuningFrame_Gate(c, resume, kResume, false);
  // The de-clutch on overrides the aux controls.
  if (deClutch && DeClutchOn()) {
    Ui_SetCheck(dlg, kIdEnableAux, false);
    AuxGroup(dlg, false);
    if (gPfTess_ElectricDeClutchSignalFlipEnabled != 0) {
      Page_EnableControls(dlg, {kIdActiveGnd, kIdInactiveGnd}, true);
      Ui_SetText(dlg, kIdActiveGnd, "Signal Active Off Iron");
      Ui_SetText(dlg, kIdInactiveGnd, "Signal Active On Iron");
      Ui_SetCheck(dlg, kIdActiveGnd, gTess_Xds1ElectricDeClutchTurnedActiveOnIronON == 0);
      Ui_SetCheck(dlg, kIdInactiveGnd, gTess_Xds1ElectricDeClutchTurnedActiveOnIronON != 0);
    }
  }
}

UiHandle gSavedFocus = 0;
const TuningDialog kAuxInputDlgDialog{"Aux Input", 324, 370, kPage, nullptr, AuxInputDlgFill, nullptr, kIdExit, &gSavedFocus};

}  // namespace

intptr_t AuxInput_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Command && ev.id == kIdShowPct) {
    if (TuningFrame_Clicked(ev)) {
      gAuxInputDlg_ShowPercentThrottle = gAuxInputDlg_ShowPercentThrottle != 0 ? 0 : 1;
      ShowPercentControls(dlg);
    }
    return 0;
  }
  TuningFrame_Handle(dlg, kAuxInputDlgDialog, ev);
  if (ev.msg != UiMsg_Command) return 0;
  const bool click = TuningFrame_Clicked(ev);
  switch (ev.id) {
    case kIdEnableAux:
      // A stored delay below 1 s reads as the aux input off in the module:
      // ticking the box takes the 2.0 s it shows.
      if (gTess_EnableAuxInput != 0 && gTess_AuxInputDelay < 1) {
        gTess_AuxInputDelay = kAuxDelayOff;
        Col(dlg).Show(kAuxDelay);
      }
      break;
    case kIdActiveGnd:
    case kIdInactiveGnd:
      if (click && gPfTess_ElectricDeClutchSignalFlipEnabled != 0)
        gTess_Xds1ElectricDeClutchTurnedActiveOnIronON = ev.id == kIdInactiveGnd ? 1 : 0;
      if (click) gTess_AuxInputInActiveGND = ev.id == kIdInactiveGnd ? 1 : 0;
      break;
    case kIdDeClutch: DeClutchSwitched(dlg); break;
    case kIdBrake: BrakeBoxes(dlg, gTess_Xds1BreakPedalDeClutchONEnabled != 0); break;
    default: break;
  }
  return 0;
}

int AuxInput_Dlg(UiHandle owner) { return TuningFrame_Show(owner, kAuxInputDlgDialog, AuxInput_Callback); }
