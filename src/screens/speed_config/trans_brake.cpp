// "Trans Brake" (trans_brake.h), 510 x 305, two columns, no push button.
//
//   New control          taken
//   0x6B4 / 0x6D1 Hz     F = typed x 10 limited to 10..1200, PR3 recomputed; a duty
//                        count above the new period is lowered to PR3 + 1 (100 %)
//   0x6B5 / 0x6D2 %      D = (PR3 + 1) x p / 100 rounded; above 100: PR3 + 1; 0 or below: 0
//   0x6B6, 0x6B7 Hz      set and reset speed, each 1..1800 (not compared), held as
//                        periods of 16 us ticks: taken as the speed of the nearest
//                        period (1800 gives 1785.71, 35 ticks)
//   0x6B8 ms             the start-up timer: no module layout holds it (the
//                        settings file keeps it), so both columns show "N/A" greyed
//   0x6BA, 0x6BE, 0x6BC  engine brake, trans brake, coast; then the greying
//
// Greying, per column: the engine-brake box always enabled, the timer
// never; the trans-brake box while engine brake is on; the coast box and
// the six PWM and speed boxes while both are on.
//
// Opening limits the New frequencies and recomputes their periods in place;
// the Current column shows its own so limited, and the Current record keeps
// what the module sent.
#include "screens/speed_config/trans_brake.h"

#include <algorithm>

#include "screens/speed_tuning/tuning_frame.h"
#include "settings/count_scale.h"
#include "settings/tess_settings.h"

UiHandle gTransBrakeDlgSavedFocus = 0;

namespace {

enum TransBrakeRow : size_t {
  kEngineBrake,
  kTransBrake,
  kFreqRev,
  kDutyRev,
  kFreqFwd,
  kDutyFwd,
  kSetSpeed,
  kResetSpeed,
  kTimer,
  kCoast,
};

void TakeFrequency(UiHandle dlg, const PageField& f, Real typed);
void TakeDuty(UiHandle dlg, const PageField& f, Real typed);
void TakeBrakeSpeed(UiHandle dlg, const PageField& f, Real typed);

constexpr uint32_t kLeft = 0;  // this dialog's boxes are left-aligned
constexpr int kTransBrakeDx = 287;       // the New column's offset

// clang-format off
constexpr TfBoxRow kTransBrakeBoxRows[] = {
    // Current, New label; Current, New box
    {0x6A5, 0x6AF, 0x6AB, 0x6B4, "PWM Frequency (Reverse)  [Hz]", 18, 134, 156, 110},
    {0x6A7, 0x6B0, 0x6AC, 0x6B5, "PWM Duty Cycle (Reverse)  [%]", 18, 134, 156, 125},
    {0x6CB, 0x6CF, 0x6CD, 0x6D1, "PWM Frequency (Forward)  [Hz]", 18, 134, 156, 149},
    {0x6CC, 0x6D0, 0x6CE, 0x6D2, "PWM Duty Cycle (Forward)  [%]", 18, 134, 156, 164},
    {0x6A8, 0x6B1, 0x6AD, 0x6B6, "PWM Set Speed  [Hz]",           18, 134, 156, 188},
    {0x6A6, 0x6B2, 0x6BF, 0x6B7, "PWM Reset Speed  [Hz]",         18, 134, 156, 203},
    {0x6A9, 0x6B3, 0x6AE, 0x6B8, "Start-Up Timer  [mS]",          18, 134, 156, 227},
};

constexpr auto kNewChecks = std::to_array<PageControl>({
    Tf_NewCheck(0x6BA, "Enable Engine Brake", 30 + kTransBrakeDx, 70, 100),
    Tf_NewCheck(0x6BE, "Enable Trans Brake", 30 + kTransBrakeDx, 90, 100),
});
constexpr auto kCurChecks = std::to_array<PageControl>({
    Tf_CurCheck(0x6B9, "Enable Engine Brake", 30, 70, 100),
    Tf_CurCheck(0x6BD, "Enable Trans Brake", 30, 90, 100),
    Tf_CurCheck(0x6BB, "Enable Coast w/ Trans Brake", 30, 254, 120),
});
constexpr auto kNewCoast = std::to_array<PageControl>({
    Tf_NewCheck(0x6BC, "Enable Coast w/ Trans Brake", 30 + kTransBrakeDx, 254, 120),
});
constexpr auto kFrame = std::to_array<PageControl>({
    Tf_Heading(0x6C1, "Current Settings", 15, 3, 193), Tf_Heading(0x6C2, "New Settings", 302, 3, 193),
    Tf_Band(0x6C0, 215, 0, 80, 305),
    Tf_Title(0x6AA, "Trans Brake", 220, 5),
    Tf_Band(0x6C7, 0, 0, 510, 3), Tf_Band(0x6C8, 0, 302, 510, 3),
    Tf_Band(0x6C9, 0, 0, 3, 305), Tf_Band(0x6CA, 506, 0, 3, 305),
    Tf_Frame(0x6C3, 15, 45, 193, 229),  Tf_Header(0x6C5, "Trans Brake PWM", 15, 45, 193),
    Tf_Frame(0x6C4, 302, 45, 193, 229), Tf_Header(0x6C6, "Trans Brake PWM", 302, 45, 193),
});
// clang-format on

// The New column (engine and trans brake, the boxes, coast): the tab
// order; then the Current column and the frame.
constexpr auto kTransBrakeControls = Tf_Join(kNewChecks, Tf_BoxColumn(kTransBrakeBoxRows, PageSide_New, kTransBrakeDx, kLeft), kNewCoast,
                                   kCurChecks, Tf_BoxColumn(kTransBrakeBoxRows, PageSide_Cur, kTransBrakeDx, kLeft), kFrame);

#define TESS(m) PAGE_TWIN(gTessCur, gTessNew, m)
constexpr const char* kMask = "####0.00";
const PageField kTransBrakeFields[] = {
    {PageF_Flag,   0x6B9, 0x6BA, TESS(TransBrakeDlgEngineBrake)},
    {PageF_Flag,   0x6BD, 0x6BE, TESS(Xds1TransBrakeTurnedON)},
    {PageF_Number, 0x6AB, 0x6B4, TESS(Xds1TransBrakePWMFrequency),  kMask, {}, {}, nullptr, TakeFrequency},
    {PageF_Number, 0x6AC, 0x6B5, TESS(Xds1TransBrakeDutyCycle),     kMask, {}, {}, nullptr, TakeDuty},
    {PageF_Number, 0x6CD, 0x6D1, TESS(Xds1TransBrakePWMFrequency2), kMask, {}, {}, nullptr, TakeFrequency},
    {PageF_Number, 0x6CE, 0x6D2, TESS(Xds1TransBrakeDutyCycle2),    kMask, {}, {}, nullptr, TakeDuty},
    {PageF_Number, 0x6AD, 0x6B6, TESS(Xds1TransBrakeSetSpeedHz),    kMask, 1.0, 1800.0, nullptr, TakeBrakeSpeed},
    {PageF_Number, 0x6BF, 0x6B7, TESS(Xds1TransBrakeResetSpeedHz),  kMask, 1.0, 1800.0, nullptr, TakeBrakeSpeed},
    {PageF_Number, 0x6AE, 0x6B8, TESS(Xds1TransBrakeStartUpTimer),  kMask, 0.0, 65535.0},
    {PageF_Flag,   0x6BB, 0x6BC, TESS(Xds1TransBrakeSlowDownTurnedON)},
};
#undef TESS
// clang-format on

const PageDecl kTransBrakePage = Page_Decl(kTransBrakeControls, kTransBrakeFields);

// The two PWM outputs: a frequency row, its duty row, its period.
struct TransBrakePwm {
  size_t freqRow, dutyRow;
  uint16_t TessarinSettings::*freq;
  uint16_t TessarinSettings::*period;
  uint16_t TessarinSettings::*duty;
};
constexpr TransBrakePwm kPwm[2] = {
    {kFreqRev, kDutyRev, &TessarinSettings::Xds1TransBrakePWMFrequency, &TessarinSettings::Xds1TransBrakePWMPeriodPR3,
     &TessarinSettings::Xds1TransBrakeDutyCycle},
    {kFreqFwd, kDutyFwd, &TessarinSettings::Xds1TransBrakePWMFrequency2,
     &TessarinSettings::Xds1TransBrakePWMPeriodPR32, &TessarinSettings::Xds1TransBrakeDutyCycle2},
};

const TransBrakePwm& PwmOf(const PageField& f) {
  const size_t row = static_cast<size_t>(&f - kTransBrakeFields);
  return row == kFreqRev || row == kDutyRev ? kPwm[0] : kPwm[1];
}

uint16_t LimitFrequency(Real x10) {
  return static_cast<uint16_t>(Real_RoundClamped(x10, 10, 1200));
}

Real DutyPct(const TessarinSettings& s, const TransBrakePwm& p) {
  return static_cast<Real>(s.*p.duty) / (static_cast<Real>(s.*p.period) + 1) * 100;
}

void ShowPwm(const PageColumn& c, const TessarinSettings& s, const TransBrakePwm& p) {
  c.ShowValue(p.freqRow, static_cast<Real>(s.*p.freq) / 10);
  c.ShowValue(p.dutyRow, DutyPct(s, p));
}

void ApplyGreying(const PageColumn& c) {
  const bool engine = c.Field(kEngineBrake).Get() != 0;
  const bool trans = engine && c.Field(kTransBrake).Get() != 0;
  c.Enable(kEngineBrake, true);
  c.Enable(kTransBrake, engine);
  for (size_t r : {kCoast, kFreqRev, kDutyRev, kFreqFwd, kDutyFwd, kSetSpeed, kResetSpeed}) c.Enable(r, trans);
  c.NA(kTimer);
}

void TransBrakeFillColumn(UiHandle dlg, PageSide side) {
  const PageColumn c{dlg, kTransBrakePage, side};
  TessarinSettings& s = side == PageSide_Cur ? gTessCur : gTessNew;
  for (size_t r : {kEngineBrake, kTransBrake, kCoast}) c.Show(r);
  ApplyGreying(c);
  for (const TransBrakePwm& p : kPwm) {
    s.*p.freq = LimitFrequency(s.*p.freq);
    s.*p.period = TransBrake_PeriodPR3(s.*p.freq);
    ShowPwm(c, s, p);
  }
  for (size_t r : {kSetSpeed, kResetSpeed}) c.Show(r);
}

// The Current column is shown with its frequencies limited as New's are; the
// Current record keeps what the module sent.
void TransBrakeFillCur(UiHandle dlg) {
  const TessarinSettings kept = gTessCur;
  TransBrakeFillColumn(dlg, PageSide_Cur);
  gTessCur = kept;
}
void TransBrakeFillNew(UiHandle dlg) { TransBrakeFillColumn(dlg, PageSide_New); }
void GreyNew(UiHandle dlg) { ApplyGreying(PageColumn{dlg, kTransBrakePage, PageSide_New}); }

void TakeFrequency(UiHandle dlg, const PageField& f, Real typed) {
  const TransBrakePwm& p = PwmOf(f);
  TessarinSettings& s = gTessNew;
  s.*p.freq = LimitFrequency(typed * 10);
  s.*p.period = TransBrake_PeriodPR3(s.*p.freq);
  // A duty count is absolute: past the shorter period it would be more than
  // 100 %, which the output cannot give. It stops at full duty.
  const uint16_t full = static_cast<uint16_t>(s.*p.period + 1);
  if (s.*p.duty > full) s.*p.duty = full;
  ShowPwm(PageColumn{dlg, kTransBrakePage, PageSide_New}, s, p);
}

void TakeDuty(UiHandle dlg, const PageField& f, Real typed) {
  const TransBrakePwm& p = PwmOf(f);
  TessarinSettings& s = gTessNew;
  const Real full = static_cast<Real>(s.*p.period) + 1;
  Real d;
  if (typed > 100)
    d = full;
  else if (typed <= 0)
    d = 0;
  else
    d = static_cast<Real>(Real_RoundEven(full * typed / 100));
  s.*p.duty = static_cast<uint16_t>(d);
  ShowPwm(PageColumn{dlg, kTransBrakePage, PageSide_New}, s, p);
}

void TakeBrakeSpeed(UiHandle dlg, const PageField& f, Real typed) {
  Page_StoreNew(dlg, kTransBrakePage, f, Count_Held(scale::kPeriod16us, Page_Clip(f, typed)));
}

const TuningDialog kTransBrakeDialog{"Trans Brake", 510, 305, kTransBrakePage, TransBrakeFillCur, TransBrakeFillNew, GreyNew, 0, &gTransBrakeDlgSavedFocus};

}  // namespace

uint16_t TransBrake_PeriodPR3(uint16_t freqX10) {
  const uint16_t f = LimitFrequency(freqX10);
  return static_cast<uint16_t>(Real_RoundEven(625000.0L / f - 1));
}

intptr_t TransBrake_Callback(UiHandle dlg, const UiEvent& ev) { return TuningFrame_Handle(dlg, kTransBrakeDialog, ev); }

int TransBrake_Dialog(UiHandle owner) { return TuningFrame_Show(owner, kTransBrakeDialog, TransBrake_Callback); }
