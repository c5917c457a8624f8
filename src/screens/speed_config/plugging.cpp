// "Speed Change - Fast to Slow" (plugging.h), 384 x 380, one column.
//
// The speed-change record (10 bytes, stored whole in the settings file):
//   0      IdleFlags      bit 0 idle applied; bits 1-7 target speeds 0-6
//   1      PluggingFlags  bit 0 plugging applied; bits 1-7 target speeds 0-6
//   2..8   Amount[0..6]   per target speed, in 1/256 of full scale, shown
//                         as a x 100 / 256 % ("###.00")
//   9      reserved
//
//   control               takes
//   apply idle            bit 0 of IdleFlags; ticked: clears the plugging
//                         bit and lowers every amount to its idle limit
//   apply plugging        bit 0 of PluggingFlags; ticked: clears the idle bit
//   target-speed boxes    their bit, nothing else
//   idle "%" boxes        0 .. 99.61 %, rounded half to even to 1/256, then
//                         lowered to the speed's idle limit
//   plugging "%" boxes    the same without the limit
//   "Exit", Esc, close    end the dialog (a box left with Esc is taken first)
//
// Idle limit Ln of target speed n (fixed while the dialog is open): 0 for
// speed 0, else (New speed-limit n pedal count - 102) x 256 / 819,
// truncated and kept within 0..255, so that counts below idle (102) give 0
// and counts above full pedal (921) give 255, not a wrapped value.
//
// Plugging is allowed with a plugging-capable module, plugging turned on
// and the working I/O logic's travel direction from CAN (2) or quadrature
// (3): the I/O logic screen that opens this dialog edits that copy.
// The mode: idle when the idle bit is set, else plugging when its bit is
// set and plugging is allowed, else neither.
#include "screens/speed_config/plugging.h"

#include <array>

#include "foundation/format_mask.h"
#include "foundation/real.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/sensor_scaling.h"

namespace {

constexpr int kSpeeds = 7;
constexpr int kIdApplyIdle = 0x1904, kIdApplyPlug = 0x1909, kIdPlugHeader = 0x1908, kPluggingIdExit = 0x190C;
constexpr int kIdIdleCheck = 0x1910, kIdIdleCaption = 0x1918, kIdIdleBox = 0x1920, kIdVoltBox = 0x1928;
constexpr int kIdPlugCheck = 0x1930, kIdPlugCaption = 0x1938, kIdPlugBox = 0x1940;

constexpr const char* kSpeedText[kSpeeds] = {"Changing to Speed 0", "Changing to Speed 1", "Changing to Speed 2",
                                             "Changing to Speed 3", "Changing to Speed 4", "Changing to Speed 5",
                                             "Changing to Speed 6"};
constexpr int kIdleRowY = 63, kPlugRowY = 219, kRowStep = 15;

// One section's seven rows: target-speed box, caption, "%" box (and the
// "V" box of the idle section), in tab order.
template <bool Idle>
constexpr std::array<PageControl, kSpeeds*(Idle ? 4 : 3)> Rows() {
  std::array<PageControl, kSpeeds*(Idle ? 4 : 3)> out{};
  size_t k = 0;
  for (int n = 0; n < kSpeeds; ++n) {
    const int y = (Idle ? kIdleRowY : kPlugRowY) + kRowStep * n;
    out[k++] = Tf_NewCheck((Idle ? kIdIdleCheck : kIdPlugCheck) + n, kSpeedText[n], 29, y + 1, 105);
    out[k++] = Tf_Label((Idle ? kIdIdleCaption : kIdPlugCaption) + n, Idle ? "Use Idle + x  [%]" : "Plugging  [%]", 140,
                        y + 2, 90);
    out[k++] = Tf_NewBox((Idle ? kIdIdleBox : kIdPlugBox) + n, 235, y);
    if (Idle) out[k++] = Tf_CurBox(kIdVoltBox + n, 280, y);
  }
  return out;
}

// clang-format off
constexpr std::array<PageControl, 2> kIdleHead = {
    Tf_NewCheck(kIdApplyIdle, "Apply Idle During Speed Change (Fast to Slow)", 29, 39, 250),
    Tf_Heading(0x1905, "%", 235, 52, 40, 10, 3)};
constexpr std::array<PageControl, 2> kPlugHead = {
    Tf_NewCheck(kIdApplyPlug, "Apply Plugging During Speed Change (Fast to Slow)", 29, 195, 250),
    Tf_Heading(0x190A, "%", 235, 208, 40, 10, 3)};
constexpr std::array<PageControl, 12> kPluggingRest = {
    Tf_Button(kPluggingIdExit, "Exit", 157, 355),
    Tf_Heading(0x1906, "V", 280, 52, 40, 10, 3),
    Tf_Note(0x190B, "NOTE:  Plugging requires Vehicle Travel Direction to be either CAN Based, or Quadrature - "
                    "see Config I/O Logic.", 19, 334, 346, 16, 3),
    Tf_Frame(0x1902, 19, 26, 346, 151),
    Tf_Header(0x1903, "Speed Change - Idle", 19, 26, 346, 10, PageColors_SectionRose),
    Tf_Frame(0x1907, 19, 182, 346, 151),
    Tf_Header(kIdPlugHeader, "Speed Change - Plugging", 19, 182, 346, 10, PageColors_SectionRose),
    Tf_Band(0x190D, 0, 0, 384, 22),
    Tf_Title(0x1901, "Speed Change / Speed Transitions - Fast to Slow", 0, 3, 384, 16),
    Tf_Band(0x190E, 0, 350, 384, 30),
    Tf_Band(0x190F, 0, 0, 3, 380), Tf_Band(0x1950, 381, 0, 3, 380),
};
// clang-format on
constexpr auto kPluggingControls = Tf_Join(kIdleHead, Rows<true>(), kPlugHead, Rows<false>(), kPluggingRest);

ByteBlock<10>& Rec() { return gArdo_Xds2SpdChangeFastToSlowIdlePluggingSettings; }
uint8_t& IdleFlags() { return Rec()[0]; }
uint8_t& PlugFlags() { return Rec()[1]; }
uint8_t& Amount(int n) { return Rec()[static_cast<size_t>(2 + n)]; }

void EditIdle(UiHandle dlg, const PageField& f, Real typed);
void EditPlug(UiHandle dlg, const PageField& f, Real typed);

// The "%" boxes: taken through the number reader, then handed to the edit
// procedures (which clamp, round and limit).
template <bool Idle>
constexpr std::array<PageField, kSpeeds> AmountFields() {
  std::array<PageField, kSpeeds> out{};
  for (int n = 0; n < kSpeeds; ++n) {
    out[static_cast<size_t>(n)] = PageField{PageF_Number, 0, (Idle ? kIdIdleBox : kIdPlugBox) + n, {}, {},
                                            "###.00", {}, {}, nullptr, Idle ? EditIdle : EditPlug};
  }
  return out;
}
constexpr std::array<PageField, 2 * kSpeeds> JoinFields(const std::array<PageField, kSpeeds>& a,
                                                        const std::array<PageField, kSpeeds>& b) {
  std::array<PageField, 2 * kSpeeds> out{};
  for (size_t i = 0; i < kSpeeds; ++i) out[i] = a[i], out[kSpeeds + i] = b[i];
  return out;
}
constexpr auto kPluggingFields = JoinFields(AmountFields<true>(), AmountFields<false>());

const PageDecl kPluggingPage{kPluggingControls.data(), kPluggingControls.size(), kPluggingFields.data(), kPluggingFields.size(), kMaskUnits_Common};

// The idle limits of the open dialog.
std::array<uint8_t, kSpeeds> gPluggingIdleLimit{};

uint8_t IdleLimit(uint16_t count) {
  const int32_t l = (static_cast<int32_t>(count) - 102) * 256 / 819;
  return static_cast<uint8_t>(l < 0 ? 0 : (l > 255 ? 255 : l));
}

void ComputeLimits() {
  const ArdoSettings& n = gArdoNew;
  const uint16_t counts[kSpeeds - 1] = {n.SpeedLimit1Apps1Dig,     n.SpeedLimit2Apps1Dig,     n.SpeedLimit3Apps1Dig,
                                        n.SpeedLimit4Apps1Dig,     n.Xds2SpeedLimit5Apps1Dig, n.Xds2SpeedLimit6Apps1Dig};
  gPluggingIdleLimit[0] = 0;
  for (int s = 1; s < kSpeeds; ++s) gPluggingIdleLimit[static_cast<size_t>(s)] = IdleLimit(counts[s - 1]);
}

void LowerToLimits() {
  for (int s = 0; s < kSpeeds; ++s)
    if (Amount(s) > gPluggingIdleLimit[static_cast<size_t>(s)]) Amount(s) = gPluggingIdleLimit[static_cast<size_t>(s)];
}

bool PluggingAllowed() {
  const uint8_t dir = IoLogicBlock.TravelDirSource();
  return gPfArdo_PluggingCapable != 0 && gArdo_Xds2PluggingPluggingON != 0 && (dir == 2 || dir == 3);
}

enum class Mode { Neither, Idle, Plugging };
Mode CurrentMode() {
  if ((IdleFlags() & 1u) != 0) return Mode::Idle;
  if ((PlugFlags() & 1u) != 0 && PluggingAllowed()) return Mode::Plugging;
  return Mode::Neither;
}

std::string Percent(uint8_t a) { return Format_Mask(static_cast<Real>(a) * 100.0L / 256.0L, "###.00"); }

void ShowAmount(UiHandle dlg, int n) {
  Ui_SetText(dlg, kIdIdleBox + n, Percent(Amount(n)));
  Ui_SetText(dlg, kIdPlugBox + n, Percent(Amount(n)));
}

void ShowVoltage(UiHandle dlg, int n) {
  const auto count = static_cast<uint16_t>(Real_RoundEven(static_cast<Real>(Amount(n)) * 819.0L / 256.0L + 102.0L));
  Real a = Sensor_CountsToValue_A(count);
  Real b = Sensor_CountsToValue_B(count);
  Sensor_SyncValues(a, b, 1);
  Ui_SetText(dlg, kIdVoltBox + n, Format_Mask(a, "###.000"));
}

void EnableSection(UiHandle dlg, bool idle, bool on) {
  for (int n = 0; n < kSpeeds; ++n) {
    Ui_Enable(dlg, (idle ? kIdIdleCheck : kIdPlugCheck) + n, on);
    Ui_Enable(dlg, (idle ? kIdIdleBox : kIdPlugBox) + n, on);
  }
}

// A typed "%" value as an amount: 0 .. 99.609375 %, to the nearest 1/256.
uint8_t TypedAmount(Real p) {
  if (p > 255.0L * 100.0L / 256.0L) p = 255.0L * 100.0L / 256.0L;
  if (p < 0) p = 0;
  return static_cast<uint8_t>(Real_RoundEven(p / 100.0L * 256.0L));
}

int SpeedOf(const PageField& f) { return static_cast<int>((&f - kPluggingFields.data()) % kSpeeds); }

void EditIdle(UiHandle dlg, const PageField& f, Real typed) {
  const int n = SpeedOf(f);
  const uint8_t a = TypedAmount(typed);
  const uint8_t limit = gPluggingIdleLimit[static_cast<size_t>(n)];
  Amount(n) = a > limit ? limit : a;
  ShowAmount(dlg, n);
  Plugging_UpdateControls(dlg);
}

void EditPlug(UiHandle dlg, const PageField& f, Real typed) {
  const int n = SpeedOf(f);
  Amount(n) = TypedAmount(typed);
  ShowAmount(dlg, n);
}

void PluggingSetBit(uint8_t& b, int bit, bool on) {
  b = static_cast<uint8_t>(on ? (b | (1u << bit)) : (b & ~(1u << bit)));
}

void PluggingFill(UiHandle dlg) {
  ComputeLimits();
  if ((IdleFlags() & 1u) != 0) LowerToLimits();
  Ui_SetCheck(dlg, kIdApplyIdle, (IdleFlags() & 1u) != 0);
  Ui_SetCheck(dlg, kIdApplyPlug, (PlugFlags() & 1u) != 0);
  for (int n = 0; n < kSpeeds; ++n) {
    Ui_SetCheck(dlg, kIdIdleCheck + n, ((IdleFlags() >> (n + 1)) & 1u) != 0);
    Ui_SetCheck(dlg, kIdPlugCheck + n, ((PlugFlags() >> (n + 1)) & 1u) != 0);
    ShowAmount(dlg, n);
  }
  if (gPfArdo_PluggingCapable == 0 || gArdo_Xds2PluggingPluggingON == 0)
    Ui_SetText(dlg, kIdPlugHeader, "Speed Change - Plugging  (Plugging Turned Off)");
  Plugging_UpdateControls(dlg);
}

// The commands of the check boxes; false for any other control.
bool TakeCheck(UiHandle dlg, int id) {
  const bool on = Ui_GetCheck(dlg, id);
  if (id == kIdApplyIdle) {
    PluggingSetBit(IdleFlags(), 0, on);
    if (on) {
      PluggingSetBit(PlugFlags(), 0, false);
      LowerToLimits();
    }
    for (int n = 0; n < kSpeeds; ++n) ShowAmount(dlg, n);
    Plugging_UpdateControls(dlg);
    return true;
  }
  if (id == kIdApplyPlug) {
    PluggingSetBit(PlugFlags(), 0, on);
    if (on) PluggingSetBit(IdleFlags(), 0, false);
    Plugging_UpdateControls(dlg);
    return true;
  }
  if (id >= kIdIdleCheck && id < kIdIdleCheck + kSpeeds) {
    PluggingSetBit(IdleFlags(), id - kIdIdleCheck + 1, on);
    return true;
  }
  if (id >= kIdPlugCheck && id < kIdPlugCheck + kSpeeds) {
    PluggingSetBit(PlugFlags(), id - kIdPlugCheck + 1, on);
    return true;
  }
  return false;
}

UiHandle gPluggingSavedFocus = 0;

const TuningDialog kPluggingDialog{"Speed Change - Fast to Slow", 384, 380, kPluggingPage, nullptr, PluggingFill, nullptr, kPluggingIdExit,
                           &gPluggingSavedFocus};

}  // namespace

void Plugging_UpdateControls(UiHandle dlg) {
  Ui_SetCheck(dlg, kIdApplyIdle, (IdleFlags() & 1u) != 0);
  const bool allowed = PluggingAllowed();
  Ui_Enable(dlg, kIdApplyPlug, allowed);
  Ui_SetCheck(dlg, kIdApplyPlug, allowed && (PlugFlags() & 1u) != 0);
  const Mode mode = CurrentMode();
  if (mode == Mode::Idle) Ui_SetCheck(dlg, kIdApplyPlug, false);
  EnableSection(dlg, true, mode == Mode::Idle);
  EnableSection(dlg, false, mode == Mode::Plugging);
  for (int n = 0; n < kSpeeds; ++n) {
    if (mode == Mode::Idle) {
      Ui_Enable(dlg, kIdVoltBox + n, true);
      ShowVoltage(dlg, n);
    } else {
      Page_ShowNA(dlg, kIdVoltBox + n);
    }
  }
}

intptr_t Plugging_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Command && ev.code == UiCode_Clicked && TakeCheck(dlg, ev.id)) return 0;
  return TuningFrame_Handle(dlg, kPluggingDialog, ev);
}

int Plugging_Screen(UiHandle parent) { return TuningFrame_Show(parent, kPluggingDialog, Plugging_ScreenCB); }
