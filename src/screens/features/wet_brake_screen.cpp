// "Wet Brake Parameters": the PWM with which the shift-lock module drives a
// wet brake, in the module's timer units, shown in hertz and percent.
//
//   frequency   stored in tenths of a hertz, 10 .. 1200; the period count of
//               the 16 MHz timer with a 1:256 prescaler follows it:
//               PR3 = 10 x 16e6 / (F x 256) - 1 (624 at 100 Hz)
//   duty        a count of 0 .. PR3 + 1, shown as count / (PR3 + 1) x 100;
//               after a frequency change a count above PR3 + 1 is lowered to
//               PR3 + 1, so that the duty never reads above 100 %
//   speed rows  1 .. 1800 Hz, held as periods of 16 us ticks: a typed speed
//               is taken as the speed of its nearest period (1800 gives
//               1785.71, 35 ticks), which PROGRAM sends as it stands; a
//               module without ground switching edits the
//               page's speed limits here, which are then also kept within
//               the page's range (8.0 .. gEngineSpeedScale, 7.8 ..
//               gEngineSpeedScale2)
//   timer row   10 .. 655350 ms (the page's throttle delay without ground
//               switching)
// Opening clips the New frequency into range and recomputes its period; the
// Current column shows its frequency and duty so normalised, and the
// Current record keeps what the module sent.
// The shift-lock page shows its speed limits and delay again afterwards.
#include "screens/features/feature_dialog.h"
#include "screens/features/tessarin_screens.h"
#include "settings/count_scale.h"
#include "settings/feature_flags.h"
#include "settings/scaling_state.h"
#include "settings/tess_settings.h"

#define TESS(m) PAGE_TWIN(gTessCur, gTessNew, m)

namespace {

enum WetBrakeOther : int {
  IDC_WB_Title = 0x821, IDC_WB_CurHead, IDC_WB_NewHead, IDC_WB_CurFrame, IDC_WB_NewFrame, IDC_WB_CurSection,
  IDC_WB_NewSection, IDC_WB_BandTop, IDC_WB_BandBottom, IDC_WB_BandLeft, IDC_WB_BandRight, IDC_WB_BandMiddle,
};

// clang-format off
const FeatureRow kWetBrakeRows[] = {
  {IDC_WB_FreqCur,  IDC_WB_FreqNew,  UiKind_Edit, "Modulation (PWM) Frequency  [Hz]", 50},
  {IDC_WB_DutyCur,  IDC_WB_DutyNew,  UiKind_Edit, "Modulation (PWM) Duty Cycle  [%]", 67},
  {IDC_WB_AboveCur, IDC_WB_AboveNew, UiKind_Edit, "Apply PWM Above This Speed  [Hz]", 98},
  {IDC_WB_BelowCur, IDC_WB_BelowNew, UiKind_Edit, "No PWM Below This Speed  [Hz]",    115},
  {IDC_WB_TimerCur, IDC_WB_TimerNew, UiKind_Edit, "Start-Up Timer  [mS]",             132},
};
// clang-format on
// The boxes hold "655350.00", a timer at its limit, whole.
constexpr FeatureLayout kWetBrakeLayout{12, 305, 2, 134, 142, 46, 1, 0x960};

const std::vector<PageControl> kWetBrakeControls = Feature_Controls(kWetBrakeLayout, kWetBrakeRows, Feature_Join({
  Feature_Chrome({510, 235, 3, 215, IDC_WB_Title, "Wet Brake Parameters", IDC_WB_Exit, 225, 205, IDC_WB_BandTop}),
  {{IDC_WB_CurHead, UiKind_Label, UiS_Center, "Current Settings", 12, 10, 193, 12, 4, PageColors_Page},
   {IDC_WB_NewHead, UiKind_Label, UiS_Center, "New Settings", 305, 10, 193, 12, 4, PageColors_Page}},
  Feature_Box(IDC_WB_CurFrame, IDC_WB_CurSection, "PWM Parameters", 12, 28, 193, 150),
  Feature_Box(IDC_WB_NewFrame, IDC_WB_NewSection, "PWM Parameters", 305, 28, 193, 150),
}));

void WetBrakeEditFrequency(UiHandle dlg, const PageField& f, Real typed);
void WetBrakeEditDuty(UiHandle dlg, const PageField& f, Real typed);
void EditSpeed(UiHandle dlg, const PageField& f, Real typed);
void EditHeldSpeed(UiHandle dlg, const PageField& f, Real typed);

enum : size_t { kWetBrakeRowFreq, kRowDuty };

// The speed and timer rows edit the wet-brake fields on a ground-switched
// module and the page's speed limits and delay otherwise.
// clang-format off
const PageField kFieldsGnd[] = {
  {PageF_Number, IDC_WB_FreqCur,  IDC_WB_FreqNew,  TESS(WetBrakePWMFrequency), "####0.00", {}, {}, nullptr, WetBrakeEditFrequency},
  {PageF_Number, IDC_WB_DutyCur,  IDC_WB_DutyNew,  TESS(WetBrakeDutyCycle),    "####0.00", {}, {}, nullptr, WetBrakeEditDuty},
  {PageF_Number, IDC_WB_AboveCur, IDC_WB_AboveNew, TESS(WetBrakeApplyPWMAboveThisSpeed), "####0.00", 1, 1800, nullptr, EditHeldSpeed},
  {PageF_Number, IDC_WB_BelowCur, IDC_WB_BelowNew, TESS(WetBrakeNOPWMBelowThisSpeed),    "####0.00", 1, 1800, nullptr, EditHeldSpeed},
  {PageF_Number, IDC_WB_TimerCur, IDC_WB_TimerNew, TESS(WetBrakeStartUpTimer),           "####0.00", 10, 655350},
};
const PageField kFieldsPage[] = {
  kFieldsGnd[kWetBrakeRowFreq],
  kFieldsGnd[kRowDuty],
  {PageF_Number, IDC_WB_AboveCur, IDC_WB_AboveNew, TESS(SpeedLimitHighHz), "####0.00", 8.0, &gEngineSpeedScale, nullptr, EditSpeed},
  {PageF_Number, IDC_WB_BelowCur, IDC_WB_BelowNew, TESS(SpeedLimitLowHz),  "####0.00", 7.8, &gEngineSpeedScale2, nullptr, EditSpeed},
  {PageF_Number, IDC_WB_TimerCur, IDC_WB_TimerNew, TESS(IdleDelayMs),      "####0.00", 10, 655350},
};
// clang-format on
const PageDecl kDeclGnd = Feature_Decl(kWetBrakeControls, kFieldsGnd);
const PageDecl kDeclPage = Feature_Decl(kWetBrakeControls, kFieldsPage);

const PageDecl& WetBrakeDecl() { return gPfTess_GNDSwitched != 0 ? kDeclGnd : kDeclPage; }

TessarinSettings& WetBrakeRecord(PageSide side) { return side == PageSide_Cur ? gTessCur : gTessNew; }

void WetBrakeShowPwm(UiHandle dlg, PageSide side) {
  const TessarinSettings& s = WetBrakeRecord(side);
  Page_ShowValue(dlg, WetBrakeDecl(), kFieldsGnd[kWetBrakeRowFreq], side, static_cast<Real>(s.WetBrakePWMFrequency) / 10);
  Page_ShowValue(dlg, WetBrakeDecl(), kFieldsGnd[kRowDuty], side,
                 Feature_DutyPercent(s.WetBrakeDutyCycle, s.WetBrakePWMPeriodPR3));
}

void WetBrakeSetFrequency(TessarinSettings& s, Real tenths) {
  s.WetBrakePWMFrequency = static_cast<uint16_t>(Real_RoundEven(Feature_Clip(tenths, 10, 1200)));
  s.WetBrakePWMPeriodPR3 = Feature_PwmPeriod(s.WetBrakePWMFrequency, 256);
}

void WetBrakeEditFrequency(UiHandle dlg, const PageField& f, Real typed) {
  WetBrakeSetFrequency(gTessNew, typed * 10);
  gTessNew.WetBrakeDutyCycle = Feature_DutyWithin(gTessNew.WetBrakeDutyCycle, gTessNew.WetBrakePWMPeriodPR3);
  WetBrakeShowPwm(dlg, PageSide_New);
}

void WetBrakeEditDuty(UiHandle dlg, const PageField& f, Real typed) {
  gTessNew.WetBrakeDutyCycle = Feature_DutyCount(typed, gTessNew.WetBrakePWMPeriodPR3);
  WetBrakeShowPwm(dlg, PageSide_New);
}

void EditSpeed(UiHandle dlg, const PageField& f, Real typed) {
  Page_StoreNew(dlg, WetBrakeDecl(), f, Page_Clip(f, Feature_Clip(typed, 1, 1800)));
}

void EditHeldSpeed(UiHandle dlg, const PageField& f, Real typed) {
  Page_StoreNew(dlg, WetBrakeDecl(), f, Count_Held(scale::kPeriod16us, Page_Clip(f, typed)));
}

}  // namespace

intptr_t WetBrake_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: {
      // The Current column is shown as New is normalised; the Current record
      // keeps what the module sent.
      const TessarinSettings kept = gTessCur;
      for (PageSide side : {PageSide_Cur, PageSide_New}) {
        TessarinSettings& s = WetBrakeRecord(side);
        WetBrakeSetFrequency(s, s.WetBrakePWMFrequency);
        Page_ShowColumn(dlg, WetBrakeDecl(), side);
        WetBrakeShowPwm(dlg, side);
      }
      gTessCur = kept;
      break;
    }
    case UiMsg_Command:
      if (ev.id == 2 || (ev.id == IDC_WB_Exit && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel)))
        Ui_EndDialog(dlg, 0);
      else
        Page_TakeCommand(dlg, WetBrakeDecl(), ev);
      break;
    default: break;
  }
  return 0;
}

int WetBrake_Screen(UiHandle owner) {
  return Feature_RunDialog(owner, "Wet Brake Parameters", 510, 235, WetBrake_ScreenCB, WetBrakeDecl());
}

// The macros stay in this file (the libraries compile as unity files).
#undef TESS
