// "Traction Control" (traction_dlg.h), 366 x 299, first-generation traction.
//
//   box    shows                          taken (upper limit first)        stores
//   0x68C  steps / 0.01 [Hz/s]             100 .. 7200, shown as limited   value x 0.01, nearest even
//   0x699  the same, during traction
//   0x69E  the same, second differential
//   0x69F  steps x W / 32 [Hz]             W / 32 .. W                      value / (W / 32), nearest
//   0x68D  clipping voltage of the steps   idle .. WOT voltage             whole quarter steps above idle
//                                                                         (the shown text typed back: its steps)
//   0x694  W = gWOTSpeedPerHz              15 .. 1800                      the speed of the period the
//                                                                         module holds, no more than COPY keeps
//   0x698  steps x 6.25 [%]                                                value / 6.25, then 0 .. 255
//
// With an inverted pedal the quarter steps of the clipping voltage are
// counted on the mirrored scale. A maximum speed of 0 gives the on-set 0
// steps and an idle voltage of 0 the multiplier 0, without dividing by 0.
// Its own look: lavender RGB(225, 225, 251), the dialog font, "MS Sans
// Serif" 8 bold for "NOTE:" and the group; the close box and Esc end it.
#include "screens/speed_tuning/traction_dlg.h"

#include <algorithm>
#include <cmath>

#include "app/pages/page_decl.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/settings_copy.h"
#include "settings/shared_inputs.h"

namespace {

constexpr UiColor kLavender = Ui_Rgb(225, 225, 251);
constexpr int kTractionDlgIdEnable = 0x68B, kIdBefore = 0x68C, kIdSecond = 0x69E, kIdOnSet = 0x69F, kIdDuring = 0x699,
              kIdClip = 0x68D, kTractionDlgIdMaxSpeed = 0x694, kIdNoise = 0x698;

constexpr uint32_t kBox = UiS_TabStop | UiS_Border | UiS_AutoHScroll;
constexpr PageControl TractionDlgBox(int id, int y, int x = 195) { return {id, UiKind_Edit, kBox, "", x, y, 100, 13}; }
constexpr PageControl TractionDlgText(int id, const char* t, int x, int y, int w, int h = 10) {
  return {id, UiKind_Label, 0, t, x, y, w, h, 0, PageColors_Page};
}

void TakeSteps(UiHandle dlg, const PageField& f, Real typed);
void TakeOnSet(UiHandle dlg, const PageField& f, Real typed);
void TakeClip(UiHandle dlg, const PageField& f, Real typed);
void TakeNoise(UiHandle dlg, const PageField& f, Real typed);
void TakeMaxSpeed(UiHandle dlg, const PageField& f, Real typed);

// clang-format off
const PageControl kTractionDlgControls[] = {
    {kTractionDlgIdEnable, UiKind_CheckBox, UiS_TabStop, "Enable Traction Control", 50, 20, 100, 10, 0, PageColors_Page},
    TractionDlgBox(kIdBefore, 69), TractionDlgBox(kIdSecond, 98), TractionDlgBox(kIdOnSet, 112), TractionDlgBox(kIdDuring, 139), TractionDlgBox(kIdClip, 164),
    TractionDlgBox(kTractionDlgIdMaxSpeed, 179), TractionDlgBox(kIdNoise, 209, 175),
    // As wide as the text, and two lines high (as is 0x69D) for the larger
    // screen sizes' fonts, which wrap it.
    TractionDlgText(0x68E, "Maximum Speed Differential  [Hz/Sec]", 70, 72, 124, 20),
    TractionDlgText(0x68F, "Traction Clipping APPS Voltage  [V]", 70, 166, 115),
    TractionDlgText(0x690, "NOTE:", 15, 238, 30),
    TractionDlgText(0x691, "Maximum Speed Differential is the maximum allowed speed difference without activating traction "
                "control", 15, 248, 345),
    TractionDlgText(0x692, "Traction Speed Differential is the maximum allowed speed difference when traction control is "
                "activated", 15, 270, 345),
    {0x693, UiKind_GroupBox, UiS_Center, "Traction Control Parameters", 60, 50, 245, 150, 0, PageColors_Page},
    TractionDlgText(0x695, "2nd Speed Differential  [Hz/Sec]", 70, 100, 115),
    TractionDlgText(0x696, "Vehicle Max Speed [Hz]", 70, 181, 95),
    TractionDlgText(0x697, "Assigned Noise Margin  [%] (in 6.25% Increments)", 80, 209, 90, 18),
    TractionDlgText(0x69A, "Traction Clipping APPS voltage is in 25% increments of the APPS1 idle voltage", 15, 281, 325),
    TractionDlgText(0x69B, "Traction Speed Differential  [Hz/Sec]", 70, 142, 120),
    TractionDlgText(0x69D, "2nd Speed Differential On-Set  [Hz]", 70, 115, 115, 20),
    TractionDlgText(0x69C, "The 2nd Speed Differential becomes effective at the selected On-Set Speed [Hz]", 15, 259, 330),
};

enum TractionDlgRow : size_t { kEnable, kBefore, kDuring, kSecond, kOnSet, kClip, kMaxSpeed, kNoise };
const PageField kTractionDlgFields[] = {
    {PageF_Flag, 0, kTractionDlgIdEnable, {}, PageRef(&gTractionEnabled)},
    {PageF_Number, 0, kIdBefore, {}, PageRef(&gMaxSpeedDifferentialBeforeTraction), "#####.00", 100.0, 7200.0, nullptr, TakeSteps},
    {PageF_Number, 0, kIdDuring, {}, PageRef(&gMaxSpeedDifferentialDuringTraction), "#####.00", 100.0, 7200.0, nullptr, TakeSteps},
    {PageF_Number, 0, kIdSecond, {}, PageRef(&gMaxSpeedDifferential2BeforeTraction), "#####.00", 100.0, 7200.0, nullptr, TakeSteps},
    {PageF_Number, 0, kIdOnSet, {}, PageRef(&gMaxSpeedDifferential2OnSet), "#####.00", {}, {}, nullptr, TakeOnSet},
    {PageF_Number, 0, kIdClip, {}, PageRef(&gIdleMultiplier), "#####.000", {}, {}, nullptr, TakeClip},
    {PageF_Number, 0, kTractionDlgIdMaxSpeed, {}, PageRef(&gWOTSpeedPerHz), "#####.00", 15.0, 1800.0, nullptr, TakeMaxSpeed},
    {PageF_Number, 0, kIdNoise, {}, PageRef(&gNoiseMargin), "#####.00", {}, {}, nullptr, TakeNoise},
};
// clang-format on
const PageDecl kTractionDlgPage = Page_Decl(kTractionDlgControls, kTractionDlgFields);

// The limits are applied upper first.
Real TractionDlgLimit(Real v, Real lo, Real hi) { return std::max(std::min(v, hi), lo); }

// The clipping voltage's base and scale: the idle voltage, both taken on
// the mirrored scale with an inverted pedal.
bool Inverted() { return Input_Is_Inverted() != 0; }
Real ClipBase() { return Inverted() ? Input_Flip(gIdleApps1V) : gIdleApps1V; }
Real ClipVoltage(uint16_t m) {
  const Real v = ClipBase() * (4 + m) / 4;
  return Inverted() ? Input_Flip(v) : v;
}
Real OnSetStep() { return gWOTSpeedPerHz / 32; }

void ShowRow(UiHandle dlg, size_t r, Real v) { Page_ShowValue(dlg, kTractionDlgPage, kTractionDlgFields[r], PageSide_New, v); }

// Whether the box shows the text of shown typed back, a value it takes as
// it stands: the value it was shown from then stays (the module's count
// behind it).
bool TractionDlgTypedBack(UiHandle dlg, const PageField& f, Real shown, Real lo, Real hi) {
  return shown >= lo && shown <= hi && Ui_GetText(dlg, f.NewId) == Page_FormatField(kTractionDlgPage, f, shown);
}

void TakeSteps(UiHandle dlg, const PageField& f, Real typed) {
  if (TractionDlgTypedBack(dlg, f, f.New.Get() / 0.01L, f.Lo.Get(), f.Hi.Get())) return;
  const Real v = TractionDlgLimit(typed, f.Lo.Get(), f.Hi.Get());
  f.New.Set(v * 0.01L);  // nearest step, a half to the even one
  Ui_SetText(dlg, f.NewId, Page_FormatField(kTractionDlgPage, f, v));  // as typed, not the stored step
}

void TakeOnSet(UiHandle dlg, const PageField& f, Real typed) {
  const Real step = OnSetStep();
  if (TractionDlgTypedBack(dlg, f, gMaxSpeedDifferential2OnSet * step, step, gWOTSpeedPerHz)) return;
  const Real v = TractionDlgLimit(typed, step, gWOTSpeedPerHz);
  gMaxSpeedDifferential2OnSet = step > 0 ? static_cast<uint16_t>(Real_RoundEven(v / step)) : 0;
  ShowRow(dlg, kOnSet, gMaxSpeedDifferential2OnSet * step);
  (void)f;
}

void TakeClip(UiHandle dlg, const PageField&, Real typed) {
  Real v = TractionDlgLimit(typed, std::min(gIdleApps1V, gWOTApps1V), std::max(gIdleApps1V, gWOTApps1V));
  if (Inverted()) v = Input_Flip(v);
  const Real base = ClipBase();
  const Real steps = base > 0 ? std::floor(4 * v / base) - 4 : 0;
  const int64_t rule = steps > 0 && std::isfinite(static_cast<double>(steps))
                           ? static_cast<int64_t>(std::min<Real>(steps, 65535))
                           : 0;
  // The voltage shown, typed back, keeps its steps (its three decimals may
  // lie a hair below the voltage the steps make).
  gIdleMultiplier = static_cast<uint16_t>(Page_CountOfShown(typed, kTractionDlgFields[kClip].Mask, rule,
                                                            gIdleMultiplier, 0, 65535,
                                                            [](int64_t m) { return ClipVoltage(static_cast<uint16_t>(m)); }));
  ShowRow(dlg, kClip, ClipVoltage(gIdleMultiplier));
}

void TakeNoise(UiHandle dlg, const PageField& f, Real typed) {
  if (TractionDlgTypedBack(dlg, f, 6.25L * gNoiseMargin, 0, 6.25L * 255)) return;
  gNoiseMargin = static_cast<uint16_t>(Real_RoundClamped(typed / 6.25L, 0, 255));
  ShowRow(dlg, kNoise, 6.25L * gNoiseMargin);
}

// The speed of the period the module holds, within the limits and no more
// than the next COPY keeps (1,800 Hz in 2 us ticks is 277.8: 278 holds
// 1,798.56).
void TakeMaxSpeed(UiHandle dlg, const PageField& f, Real typed) {
  if (TractionDlgTypedBack(dlg, f, gWOTSpeedPerHz, f.Lo.Get(), f.Hi.Get())) return;
  gWOTSpeedPerHz = Copy_WotSpeedKept(typed, f.Lo.Get(), f.Hi.Get());
  ShowRow(dlg, kMaxSpeed, gWOTSpeedPerHz);
}

void TractionDlgFill(UiHandle dlg) {
  for (size_t r = 0; r < std::size(kTractionDlgFields); ++r) Ui_Enable(dlg, kTractionDlgFields[r].NewId, true);
  Ui_SetCheck(dlg, kTractionDlgIdEnable, gTractionEnabled != 0);
  for (size_t r : {kBefore, kDuring, kSecond}) ShowRow(dlg, r, kTractionDlgFields[r].New.Get() / 0.01L);
  ShowRow(dlg, kOnSet, OnSetStep() * gMaxSpeedDifferential2OnSet);
  ShowRow(dlg, kClip, ClipVoltage(gIdleMultiplier));
  ShowRow(dlg, kMaxSpeed, gWOTSpeedPerHz);
  ShowRow(dlg, kNoise, 6.25L * gNoiseMargin);
}

}  // namespace

intptr_t Traction_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) TractionDlgFill(dlg);
  if (ev.msg == UiMsg_Command) {
    Page_TakeCommand(dlg, kTractionDlgPage, ev);
    if (ev.id == 2) Ui_EndDialog(dlg, 0);
  }
  return 0;
}

int Traction_Dlg(UiHandle owner) {
  const UiDialogDef def{"Traction Control", 0, 0, 366, 299,
                        UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_ModalFrame | UiD_Center, nullptr, 0};
  const UiHandle dlg = Ui_DialogCreate(owner, def, Traction_Callback);
  Ui_SetDialogColors(dlg, kLavender, UiColor_Default);
  Page_AddControls(dlg, kTractionDlgPage);
  for (int id : {0x690, 0x693}) Ui_SetFont(dlg, id, UiFont{"MS Sans Serif", 8, true});
  Ui_DialogModal(dlg);
  return 0;
}

void Traction_Open(UiHandle owner) {
  if (gPfTess_Gen2TractionEnabled != 0 || gPfArdo_Gen2TractionEnabled != 0)
    Gen2Traction_Dlg(owner);
  else if (gPfTess_Traction != 0 || gPfArdo_Traction != 0)
    Traction_Dlg(owner);
  else
    Gen2Traction_Dlg(owner);
}
