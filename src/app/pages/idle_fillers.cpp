// The idle-control page's fillers (idle_page.h): one column of the page in
// the layout the page kind gives, from that column's record.
//
// Branches (IdleCtrl_PageKind):
//   Dpf         the particulate-filter thresholds, counters and warning
//   T6          volts from the stored counts, the in-park boxes, idle-ups 1-2
//   Truck       captions by family and generation, idle-ups 1-3 by feature,
//               "N/A" for a disabled idle control, warm-up and overrides
//   InputParam  the input-parameter boxes, the start-idle-timer sentence
// Write-backs into the column's own record: the T6 volts; fields of absent features
// cleared; the OR flags that nothing follows cleared; StartInterlockAnyOn.
// The two fillers differ only where `neu` is tested.
#include "app/pages/idle_page_internal.h"
#include "settings/feature_flags.h"
#include "settings/idle_page_kind.h"
#include "settings/input_range.h"
#include "settings/module_state.h"
#include "settings/sensor_scaling.h"
#include "settings/shared_inputs.h"

namespace {

bool On(int32_t f) { return f != 0; }

struct Filler {
  UiHandle page;
  bool neu;
  IdleCtrlSettings& s;
  PageColumn c;

  Filler(UiHandle p, bool isNew, const PageDecl& d)
      : page(p), neu(isNew), s(isNew ? gIdleCtrlNew : gIdleCtrlCur), c{p, d, isNew ? PageSide_New : PageSide_Cur} {}

  int Id(int cur, int neuId) const { return neu ? neuId : cur; }
  void Caption(int cur, int neuId, const char* text) const { Ui_SetText(page, Id(cur, neuId), text); }
  void Flag(size_t r) const { c.Check(r, c.Field(r).Get() != 0); }
  void ClearDisable(size_t r) const {
    c.Check(r, false);
    c.Enable(r, false);
  }
};

// ---- Particulate-filter page ----

#define IDLE(m) PAGE_TWIN(gIdleCtrlCur, gIdleCtrlNew, m)
// clang-format off
// The New ranges are the particulate-filter page's (dpf_page.cpp); the
// regen counter is never edited.
const PageField kDpfFields[] = {
  {PageF_Number, 0x5A1, 0x5A2, IDLE(IdleCTRLMCFADPFPerkinsDPFRegenNeededThre), "####0.00", 0, 250},
  {PageF_Number, 0x5A3, 0x5A4, IDLE(IdleCTRLMCFADPFPerkinsDPFRegenResetThres), "####0.00", 0, 250},
  {PageF_Number, 0x5A5, 0x5A6, IDLE(IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring), "####0.00", 0, 250},
  {PageF_Number, 0x5A7, 0x5A8, IDLE(IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring_2), "####0.00", 0, 250},
  {PageF_Number, 0x5C4, 0x5C5, IDLE(IdleCTRLMCFADPFPerkinsDPFRegenCounter), "####0"},
  {PageF_Number, 0x5CA, 0x5CB, IDLE(IdleCTRLMCFADPFPerkinsDPFResetableRegenC), "####0", 0, 65535},
  {PageF_Flag,   0x5A9, 0x5AA, IDLE(IdleCTRLMCFADPFPerkinsAudivleRegenWarnin)},
  {PageF_Number, 0x5AB, 0x5AE, IDLE(IdleCTRLMCFADPFPerkinsDPFWarningONTimeS), "####0.00", 0, 250},
  {PageF_Number, 0x5AC, 0x5AF, IDLE(IdleCTRLMCFADPFPerkinsDPFWarningOFFTimeS), "####0.00", 0, 250},
  {PageF_Number, 0x5AD, 0x5B0, IDLE(IdleCTRLMCFADPFPerkinsDPFNumberOfWarning), "####0", 0, 250},
};
// clang-format on
#undef IDLE
const PageDecl kDpfPage = PageDecl{nullptr, 0, kDpfFields, sizeof(kDpfFields) / sizeof(kDpfFields[0]),
                                   kMaskUnits_Common};
enum : size_t { kDpfWarning = 6, kDpfOnTime = 7 };

void DpfBranch(UiHandle page, bool neu) {
  Filler f(page, neu, kDpfPage);
  for (size_t r = 0; r < kDpfWarning; ++r) f.c.Show(r);
  for (size_t r = kDpfOnTime; r < kDpfPage.FieldCount; ++r) f.c.Enable(r, true);
  f.Flag(kDpfWarning);
  const bool warning = f.c.Field(kDpfWarning).Get() != 0;
  for (size_t r = kDpfOnTime; r < kDpfPage.FieldCount; ++r) warning ? f.c.Show(r) : f.c.NA(r);
}

// ---- Truck and T6 layouts ----

constexpr size_t kUpOn[3] = {kIdleT_Up1On, kIdleT_Up2On, kIdleT_Up3On};
constexpr size_t kUpApps1[3] = {kIdleT_Up1Apps1, kIdleT_Up2Apps1, kIdleT_Up3Apps1};
constexpr size_t kUpApps2[3] = {kIdleT_Up1Apps2, kIdleT_Up2Apps2, kIdleT_Up3Apps2};
constexpr int kCapture[3] = {IDC_IDLE_Capture1, IDC_IDLE_Capture2, IDC_IDLE_Capture3};

// An idle-up row shown (its box from its field) or "N/A"; the truck
// layout's capture button n follows it in the New column, the T6 layout's
// (captures false) stays as the page has it.
void IdleUpRow(const Filler& f, int n, bool on, bool captures = true) {
  for (size_t r : {kUpOn[n], kUpApps1[n], kUpApps2[n]}) f.c.Enable(r, on);
  if (f.neu && captures) Ui_Enable(f.page, kCapture[n], on);
  if (on) {
    f.Flag(kUpOn[n]);
    f.c.Show(kUpApps1[n]);
    f.c.Show(kUpApps2[n]);
  } else {
    f.c.Check(kUpOn[n], false);
    f.c.NA(kUpApps1[n]);
    f.c.NA(kUpApps2[n]);
  }
}

// Volts of a T6 row from its stored count, APPS 2 by the pedal calibration.
void T6Volts(Filler& f, uint16_t count, size_t apps1, size_t apps2) {
  const Real v = Sensor_CountsToValue_A(count);
  f.c.Field(apps1).Set(v);
  f.c.Field(apps2).Set(Input_Range_Check(v));
  f.c.Show(apps1);
  f.c.Show(apps2);
}

void T6Branch(UiHandle page, bool neu) {
  Filler f(page, neu, kIdleTruckPage);
  f.Flag(kIdleT_WarmUp);
  for (size_t r : {kIdleT_IdleTime, kIdleT_AlarmTime, kIdleT_HornOn, kIdleT_HornOff}) f.c.Show(r);
  T6Volts(f, f.s.AppsIdleThresholdApps1Dig, kIdleT_ThrApps1, kIdleT_ThrApps2);
  f.Flag(kIdleT_T6Throttle);
  f.Flag(kIdleT_T6Speed);
  T6Volts(f, f.s.IdleUp1Apps1Dig, kIdleT_Up1Apps1, kIdleT_Up1Apps2);
  T6Volts(f, f.s.IdleUp2Apps1Dig, kIdleT_Up2Apps1, kIdleT_Up2Apps2);
  f.Flag(kIdleT_Up1On);
  f.Flag(kIdleT_Up2On);
  f.Flag(kIdleT_Override1);
  f.Flag(kIdleT_Override2);
  IdleUpRow(f, 0, !On(f.s.IdleUp1OverridesIdleCtrl), false);
  IdleUpRow(f, 1, !On(f.s.IdleUp2OverridesIdleCtrl), false);
}

void StandardBranch(UiHandle page, bool neu) {
  Filler f(page, neu, kIdleTruckPage);
  IdleCtrlSettings& s = f.s;
  const bool hasUp[3] = {On(gPfIdle_IdleCtrlHasIdleUp1), On(gPfIdle_IdleCtrlHasIdleUp2), On(gPfIdle_IdleCtrlHasIdleUp3)};
  auto captions = [&](const char* c1, const char* c2, const char* thr, const char* title) {
    f.Caption(IDC_IDLE_Check1Cur, IDC_IDLE_Check1New, c1);
    f.Caption(IDC_IDLE_Check2Cur, IDC_IDLE_Check2New, c2);
    f.Caption(IDC_IDLE_ThrCaptionCur, IDC_IDLE_ThrCaptionNew, thr);
    f.Caption(IDC_IDLE_TitleCur, IDC_IDLE_TitleNew, title);
  };
  // 1. Family captions and the idle-up area.
  if (!On(gGen2Product)) {
    if (On(gPfIdle_IdleCtrlIsForBus))
      captions("In Neutral = GND", "Lift Deployed = GND", "Threshold for Neutral Hi [V]", "  Idle Control for Bus/Truck");
    else
      captions("Seat Switch - Out of Seat = GND", "Aux Active = GND", "Apps Threshold for Idle  [V]",
               "   Idle Control for Fork Lift");
    f.c.Enable(kIdleT_ThrApps2, false);
    for (int n = 0; n < 3; ++n) {
      for (size_t r : {kUpOn[n], kUpApps1[n], kUpApps2[n]}) f.c.Enable(r, false);
      if (neu) Ui_Enable(page, kCapture[n], false);
    }
  } else {
    if (On(gPfIdle_IdleCtrlIsForTruck))
      captions("Idle Ctrl = In Park  AND  Throttle at Idle", "Idle Ctrl = In Park  AND  Zero Speed",
               "Apps Threshold for Idle  [V]", neu ? "   Idle Control for Truck" : "  Idle Control for Truck");
    else if (On(gPfIdle_IdleCtrlIsForForkLift))
      captions("Seat Switch - Out of Seat = GND", "Park Brake Applied = GND", "Apps Threshold for Idle  [V]",
               "   Idle Control for Fork Lift");
    f.c.Enable(kIdleT_ThrApps2, true);
    // APPS 2 follows APPS 1 through the pedal calibration where an APPS 1
    // value is typed (idle_page.cpp); the module's own APPS 2 values stay
    // as they are here, so that READ, COPY, PROGRAM sends back what was read.
    f.c.Show(kIdleT_ThrApps2);
    for (int n = 0; n < 3; ++n) IdleUpRow(f, n, hasUp[n]);
    if (neu && !On(gPfIdle_IdleCtrlHasAppsCapture))
      for (int id : kCapture) Ui_Enable(page, id, false);
  }
  // 2. Times, threshold, check boxes 1 and 2.
  const size_t eight[] = {kIdleT_IdleTime, kIdleT_AlarmTime, kIdleT_HornOn, kIdleT_HornOff, kIdleT_ThrApps1};
  for (size_t r : eight) f.c.Enable(r, true);
  f.c.Enable(kIdleT_Check1, true);
  f.c.Enable(kIdleT_Check2, true);
  if (On(gPfIdle_IdleCtrlIsDisabled)) {
    for (size_t r : eight) f.c.NA(r);
    f.c.NA(kIdleT_ThrApps2);
    f.ClearDisable(kIdleT_Check1);
    f.ClearDisable(kIdleT_Check2);
  } else {
    for (size_t r : eight) f.c.Show(r);
    f.Flag(kIdleT_Check1);
    f.Flag(kIdleT_Check2);
  }
  // 3. Warm-up.
  f.c.Enable(kIdleT_WarmUp, true);
  if (On(gPfIdle_EngineWarmUpEnabled)) {
    f.Flag(kIdleT_WarmUp);
  } else {
    if (!neu) s.EnableEngineWarmUp = 0;
    f.ClearDisable(kIdleT_WarmUp);
  }
  // 4. Overrides.
  f.c.Enable(kIdleT_Override1, true);
  f.c.Enable(kIdleT_Override2, true);
  if (On(gPfIdle_OverrideIdleCtrlIdleUp1Or2)) {
    f.Flag(kIdleT_Override1);
    f.Flag(kIdleT_Override2);
    const int32_t overrides[2] = {s.IdleUp1OverridesIdleCtrl, s.IdleUp2OverridesIdleCtrl};
    for (int n = 0; n < 2; ++n) {
      if (On(overrides[n]))
        IdleUpRow(f, n, false);
      else if (hasUp[n])
        IdleUpRow(f, n, true);
    }
  } else {
    s.IdleUp1OverridesIdleCtrl = s.IdleUp2OverridesIdleCtrl = 0;
    f.ClearDisable(kIdleT_Override1);
    f.ClearDisable(kIdleT_Override2);
  }
}

// ---- Input-parameter layout ----

void InputBranch(UiHandle page, bool neu) {
  Filler f(page, neu, kIdleInputPage);
  IdleCtrlSettings& s = f.s;
  const bool gen15 = IdleCtrl_IsGen15();
  // 1. "Start Interlock" first shows the warm-up switch.
  f.c.Enable(kIdleI_WarmUp, true);
  if (On(gPfIdle_EngineWarmUpEnabled)) {
    f.Flag(kIdleI_WarmUp);
  } else {
    s.EnableEngineWarmUp = 0;
    f.ClearDisable(kIdleI_WarmUp);
  }
  // 2-3.
  for (size_t r : {kIdleI_IdleTime, kIdleI_AlarmTime, kIdleI_HornOn, kIdleI_HornOff}) {
    f.c.Enable(r, true);
    f.c.Show(r);
  }
  for (size_t r : {kIdleI_ThrOn, kIdleI_ThrApps1, kIdleI_ThrApps2, kIdleI_Trigger}) f.c.Enable(r, true);
  // 4. Generation 1.5.
  if (gen15) {
    f.c.NA(kIdleI_ThrApps2);
    if (On(gPfIdle_IdleCtrlGen15HasStartInterLockEnabledFla)) {
      f.c.Enable(kIdleI_WarmUp, true);
      s.StartInterlockAnyOn = (s.StartInterlockSeatSwitchInputAOn | s.StartInterlockProportionalAppsOn |
                               s.StartInterlockParkBrakeInputBOn | s.ShortIdleProportionalAppsOn |
                               s.ShortIdleSeatSwitchInputAOn | s.ShortIdleParkBrakeInputBOn |
                               s.StartInterlockISO369182012StartInterLock) != 0
                                  ? 1
                                  : 0;
      f.c.Check(kIdleI_WarmUp, On(s.StartInterlockAnyOn));
    } else {
      s.StartInterlockAnyOn = 0;
    }
    const int iso = f.Id(IDC_IDLE_IsoCur, IDC_IDLE_IsoNew);
    Ui_SetCheck(page, iso, On(gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo) && !On(gPfSd_CANCapabilityFlag));
    Ui_Enable(page, iso, false);
    f.Caption(IDC_IDLE_ALevelCur, IDC_IDLE_ALevelNew, On(s.SeatSwitchIsActiveHighPlus12V) ? "12V" : "GND");
    f.Caption(IDC_IDLE_BLevelCur, IDC_IDLE_BLevelNew, On(s.ParkBrakeIsActiveHighPlus12V) ? "12V" : "GND");
    Ui_SetText(page, f.c.Id(kIdleI_ThrOn), "A/D Input Threshold  [V]    ");
    Ui_SetText(page, f.c.Id(kIdleI_Trigger), "Trigger A/D Below ");
    f.Flag(kIdleI_ThrOr);
    f.Flag(kIdleI_AOr);
  } else {
    Ui_SetText(page, f.c.Id(kIdleI_ThrOn), "Apps Threshold for Idle  [V]");
    Ui_SetText(page, f.c.Id(kIdleI_Trigger), "Trigger Apps Below");
  }
  // 5-6. Threshold.
  if (!On(gPfIdle_IdleCtrlHasAppsThresholdEnableEquation)) {
    s.AppsThresholdOn = 0;
    f.ClearDisable(kIdleI_ThrOn);
  }
  f.Flag(kIdleI_ThrOn);
  if (On(s.AppsThresholdOn)) {
    f.c.Show(kIdleI_ThrApps1);
    if (!gen15) f.c.Show(kIdleI_ThrApps2);
    f.Flag(kIdleI_Trigger);
    if (gen15) {
      if (!On(s.ExtraSeatSwitchOn) && !On(s.ParkBrakeOn)) s.APPSProportionalInputORedNextParameterSe = 0;
      f.c.Enable(kIdleI_ThrOr, true);
      f.Flag(kIdleI_ThrOr);
    }
  } else {
    f.c.NA(kIdleI_ThrApps1);
    f.c.NA(kIdleI_ThrApps2);
    f.ClearDisable(kIdleI_Trigger);
    if (gen15) f.ClearDisable(kIdleI_ThrOr);
  }
  // 7. Inputs A and B.
  for (size_t r : {kIdleI_InputA, kIdleI_InputB, kIdleI_ALevel, kIdleI_AInv, kIdleI_BLevel, kIdleI_BInv})
    f.c.Enable(r, true);
  if (!On(gPfIdle_IdleCtrlHasParkBrakeEnableEquation)) {
    s.ParkBrakeOn = 0;
    f.ClearDisable(kIdleI_InputB);
  }
  if (!On(gPfIdle_IdleCtrlHasSeatSwitchEnableEquation)) {
    s.ExtraSeatSwitchOn = 0;
    f.ClearDisable(kIdleI_InputA);
  }
  f.Flag(kIdleI_InputA);
  f.Flag(kIdleI_InputB);
  // 8-9.
  if (On(s.ExtraSeatSwitchOn)) {
    f.Flag(kIdleI_ALevel);
    f.Flag(kIdleI_AInv);
    if (gen15) {
      if (!On(s.ParkBrakeOn)) s.SeatSwitchInputAORedNextParameterParkBra = 0;
      f.c.Enable(kIdleI_AOr, true);
      f.Flag(kIdleI_AOr);
    }
  } else {
    f.ClearDisable(kIdleI_ALevel);
    f.ClearDisable(kIdleI_AInv);
    if (gen15) f.ClearDisable(kIdleI_AOr);
  }
  if (On(s.ParkBrakeOn)) {
    f.Flag(kIdleI_BLevel);
    f.Flag(kIdleI_BInv);
  } else {
    f.ClearDisable(kIdleI_BLevel);
    f.ClearDisable(kIdleI_BInv);
  }
  // 10. The sentence.
  const auto lines = IdleCtrl_StartSentence(s);
  const int first = f.Id(IDC_IDLE_Sentence1Cur, IDC_IDLE_Sentence1New);
  for (int k = 0; k < 4; ++k) Ui_SetText(page, first + k, lines[static_cast<size_t>(k)]);
  // 11.
  f.c.Enable(kIdleI_EngineOff, true);
  f.Flag(kIdleI_EngineOff);
  // 12. Title and input captions.
  struct Family {
    const char *title, *a, *b;
  };
  Family fam{nullptr, nullptr, nullptr};
  if (On(gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown))
    fam = {"  Idle Control for Bus     ", "Lift Stowed =                    ", "In Neutral =       "};
  // The fork-lift shut-down's Input A is the seat switch; its box, 92 units
  // with "OR" 2 units after it, holds "Extra/Seat Switch - Out of Seat ="
  // only in a short form.
  else if (On(gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown))
    fam = {"  Idle Control for ForkLift", "Seat Sw Out of Seat =", "Park Brake - SET = "};
  else if (gen15)
    fam = {"  Idle Control             ", "Input A is Active =              ", "Input B is Active ="};
  if (fam.title != nullptr) {
    f.Caption(IDC_IDLE_TitleCur, IDC_IDLE_TitleNew, fam.title);
    Ui_SetText(page, f.c.Id(kIdleI_InputA), fam.a);
    Ui_SetText(page, f.c.Id(kIdleI_InputB), fam.b);
  }
}

void Fill(UiHandle page, bool neu) {
  switch (IdleCtrl_PageKind()) {
    case IdlePage_Dpf: DpfBranch(page, neu); break;
    case IdlePage_T6: T6Branch(page, neu); break;
    case IdlePage_InputParam: InputBranch(page, neu); break;
    case IdlePage_Truck: StandardBranch(page, neu); break;
  }
}

}  // namespace

const PageDecl& IdleCtrl_DpfFields() { return kDpfPage; }

void CurSet_Show_IdleCtrl(UiHandle page) { Fill(page, false); }
void NewSet_Show_IdleCtrl(UiHandle page) { Fill(page, true); }
