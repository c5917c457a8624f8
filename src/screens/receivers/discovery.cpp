// "IR/RF Discovery", the live display of the zone-state form, and the
// polling loop both discovery screens run (discovery.h).
//
// Each accepted pass takes IR = byte 5 & 0x0F, pedestrian = byte 6 & 0x0F,
// RF channels 1 to 4 = bytes 7 to 10 whole and speed = byte 18 & 0x0F. A
// channel reported (above 0) shows its value and holds it for the hold time
// in passes of 0.25 s, rounded half to even (1.5 s: 6 passes, 1.375 s: 6,
// 1.3 s: 5); a pass without a report counts the hold down and clears the
// value when it runs out. An RF channel's bit 4 (latched) paints its digit
// on silver for that pass; the digit shows the low nibble. Speed has no
// hold. Digits show "8" until the first pass.
#include <algorithm>
#include <array>

#include "app/app_state.h"
#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "link/corvan_commands.h"
#include "platform/sys/clock.h"
#include "screens/receivers/receiver_layout.h"
#include "screens/receivers/receiver_screens.h"

int32_t gRfDiscoveryRunning = 0;
Real gRfDiscoveryHoldTimeS = 1.5;
int32_t gRfDiscoveryPasses = 0;
int32_t gRfDiscoveryLoops = 0;

namespace {

constexpr unsigned DiscoveryWM_DEFERRED_START = Ui_User(998);
// The pump's turns while a pass waits on the test clock, the cadence the
// harness runs its steps in; the program waits for its input instead
// (Ui_WaitMessages).
constexpr uint64_t kDiscoveryPumpMs = 4;
constexpr uint64_t kDiscoveryPassMs = 250;

constexpr UiColor kSilver = Ui_Rgb(192, 192, 192);
constexpr UiColor kWhite = Ui_Rgb(255, 255, 255);
constexpr UiColor kDiscoveryBlue = Ui_Rgb(0, 0, 255);
constexpr UiColor kDiscoveryRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kDiscoveryGreen = Ui_Rgb(0, 128, 0);
constexpr UiColor kBlack = Ui_Rgb(0, 0, 0);

// The six held channels: IR, pedestrian, RF zones 1 to 4.
struct Channel {
  int32_t shown = 0;
  int32_t hold = 1;
  int32_t highlight = 0;
};
std::array<Channel, 6> gChannels;

// The tiles stand 77 units apart, each caption as wide as that: at screen
// size 1 "RF Stridewall" needs all of it.
constexpr int kDigitPitch = 77;
constexpr int kDigitW = kDigitPitch - 4, kDigitH = 108, kDigitY = 62;
// The Speed tile holds two digits ("15"); the window is as much wider.
constexpr int kSpeedDigitW = 2 * kDigitW;
constexpr int DigitX(int k) { return 8 + kDigitPitch * k; }  // k: IR 0, RF 1 to 4, pedestrian 5, speed 6
constexpr int kDiscoveryW = DigitX(6) + kSpeedDigitW + 8;

// The digits are 140 points bold, a size of their own that does not follow
// the screen size. Screen size 1 lays the window out in a font 7/8 of the
// default one, where 140-point digits would need tiles too wide for the
// small desktops that size is for; there the digits shrink with the window
// (entry 3 of the font table is 7 points only in that size's row).
int DigitPoints() { return gFont3Points <= 7 ? 140 * 7 / 8 : 140; }

std::vector<PageControl> DiscoveryControls() {
  std::vector<PageControl> v = {
      {IDC_DISC_HoldTime, UiKind_Edit, kPageS_NewBox, "", 142, 24, 44, 14, 7},
      {IDC_DISC_On, UiKind_Button, kPageS_Button, "Discover ON", 12, 202, 70, 16, 2},
      {IDC_DISC_Off, UiKind_Button, kPageS_Button, "Discover OFF", 146, 202, 70, 16, 2},
      {IDC_DISC_Exit, UiKind_Button, kPageS_Button | UiS_Default, "Exit", kDiscoveryW - 70, 202, 60, 16, 2},
      {0x640, UiKind_Label, UiS_Center | UiS_VCenter, "IR/RF Discovery", 8, 4, kDiscoveryW - 16, 16, 6, PageColors_RedOnWhite},
      {0x641, UiKind_Label, UiS_Right | UiS_VCenter, "Discover Hold Time [S]", 8, 24, 130, 14, 7},
      {0x642, UiKind_Label, UiS_Center | UiS_VCenter, "lumbrel", DigitX(1), 44, DigitX(4) + kDigitW - DigitX(1), 14, 8,
       PageColors_SectionRose},
      {IDC_DISC_Status, UiKind_Label, UiS_Center | UiS_VCenter, "OFF", 88, 202, 52, 16, 4, PageColors_RedOnWhite},
      {0x650, UiKind_Rect, 0, "", 0, 196, kDiscoveryW, 28},
      {0x651, UiKind_Rect, 0, "", 0, 0, 3, 196},
      {0x652, UiKind_Rect, 0, "", kDiscoveryW - 3, 0, 3, 196},
  };
  const int ids[7] = {IDC_DISC_Ir, IDC_DISC_Rf1, IDC_DISC_Rf1 + 1, IDC_DISC_Rf1 + 2, IDC_DISC_Rf1 + 3, IDC_DISC_Ped,
                      IDC_DISC_Speed};
  const char* const caps[7] = {"IR Zone", "RF Zone 1", "RF Zone 2", "RF Zone 3", "RF Zone 4", "RF Stridewall", "Speed"};
  for (int k = 0; k < 7; ++k) {
    const int w = k == 6 ? kSpeedDigitW : kDigitW;
    v.push_back({ids[k], UiKind_Label, UiS_Center | UiS_VCenter, "8", DigitX(k), kDigitY, w, kDigitH});
    v.push_back({0x660 + k, UiKind_Label, UiS_Center | UiS_VCenter, caps[k], DigitX(k) - 2, 174, w + 4, 14, 7});
  }
  return v;
}

void SetStatus(UiHandle dlg, const char* text) {
  Ui_SetText(dlg, IDC_DISC_Status, text);
  Ui_Redraw(dlg);
}

std::string Digit(int32_t v) { return Format_Mask(v, "##0", kMaskUnits_ReceiverAccess); }

void DiscoveryHold(Channel& c, int32_t value) {
  if (value > 0) {
    c.shown = value;
    const int64_t passes = Real_RoundEven(gRfDiscoveryHoldTimeS / 0.25L);
    c.hold = static_cast<int32_t>(std::clamp<int64_t>(passes, 1, 0x7FFFFFFF));
  } else if (--c.hold <= 0) {
    c.shown = 0;
    c.hold = 1;
  }
}

void ShowZoneState(UiHandle dlg) {
  const RfDiscoveryDigits d = RfDiscovery_TakeZoneState();
  Ui_SetText(dlg, IDC_DISC_Speed, Digit(d.Speed));
  Ui_SetText(dlg, IDC_DISC_Ir, Digit(d.Ir));
  Ui_SetText(dlg, IDC_DISC_Ped, Digit(d.Ped));
  for (size_t k = 0; k < 4; ++k) {
    Ui_SetColors(dlg, IDC_DISC_Rf1 + static_cast<int>(k), d.RfLatched[k] ? kSilver : kWhite, kDiscoveryBlue);
    Ui_SetText(dlg, IDC_DISC_Rf1 + static_cast<int>(k), Digit(d.Rf[k]));
  }
}

void DiscoveryOpening(UiHandle dlg) {
  RfDiscovery_ResetChannels();
  gRfDiscoveryPasses = 0;
  gRfDiscoveryHoldTimeS = 1.5;
  Ui_SetText(dlg, IDC_DISC_HoldTime, Format_Mask(gRfDiscoveryHoldTimeS, "###.00", kMaskUnits_ReceiverAccess));
  Ui_SetText(dlg, IDC_DISC_Status, "OFF");
}

void DiscoveryBeforeShow(UiHandle dlg) {
  const UiFont digits{"Microsoft Sans Serif", DigitPoints(), true};
  for (int id = IDC_DISC_Speed; id <= IDC_DISC_Rf1 + 3; ++id) Ui_SetFont(dlg, id, digits);
  Ui_SetColors(dlg, IDC_DISC_Speed, kWhite, kBlack);
  Ui_SetColors(dlg, IDC_DISC_Ir, kSilver, kDiscoveryRed);
  Ui_SetColors(dlg, IDC_DISC_Ped, kWhite, kDiscoveryGreen);
  for (int k = 0; k < 4; ++k) Ui_SetColors(dlg, IDC_DISC_Rf1 + k, kWhite, kDiscoveryBlue);
}

}  // namespace

namespace {

void Loop(UiHandle dlg, uint64_t periodMs, int32_t needBytes, void (*pass)(UiHandle dlg)) {
  SetStatus(dlg, "ON");
  uint64_t previous = Sys_MonotonicMs();
  while (gRfDiscoveryRunning != 0) {
    // The messages are taken at least once between two passes, also when
    // an exchange took the whole period.
    for (;;) {
      if (!Ui_PumpMessages(dlg)) return;  // closed meanwhile
      const uint64_t waited = Sys_MonotonicMs() - previous;
      if (gRfDiscoveryRunning == 0 || waited >= periodMs) break;
      if (!Ui_WaitMessages(dlg, previous + periodMs, kDiscoveryPumpMs)) return;
    }
    if (gRfDiscoveryRunning == 0) break;
    previous = Sys_MonotonicMs();
    // Values come only from an accepted reply carrying every byte the form
    // reads; anything else ends the loop with the flag still set.
    if (!Corvan_Request(kAddrZoneRx, Cmd_LiveSample, 1) || gReqLen < needBytes) return;
    ++gRfDiscoveryPasses;
    pass(dlg);
  }
  SetStatus(dlg, "OFF");
}

}  // namespace

RfDiscoveryDigits RfDiscovery_TakeZoneState() {
  const int32_t values[6] = {gRxBuf[5] & 0x0F, gRxBuf[6] & 0x0F, gRxBuf[7], gRxBuf[8], gRxBuf[9], gRxBuf[10]};
  for (size_t k = 0; k < 6; ++k) DiscoveryHold(gChannels[k], values[k]);
  for (size_t k = 2; k < 6; ++k) {
    gChannels[k].highlight = (gChannels[k].shown >> 4) & 1;
    gChannels[k].shown &= 0x0F;
  }
  RfDiscoveryDigits d;
  d.Speed = gRxBuf[18] & 0x0F;
  d.Ir = gChannels[0].shown;
  d.Ped = gChannels[1].shown;
  for (size_t k = 0; k < 4; ++k) {
    d.Rf[k] = gChannels[2 + k].shown;
    d.RfLatched[k] = gChannels[2 + k].highlight != 0;
  }
  return d;
}

void RfDiscovery_ResetChannels() { gChannels = {}; }

void RfDiscovery_Loop(UiHandle dlg, uint64_t periodMs, int32_t needBytes, void (*pass)(UiHandle dlg)) {
  ++gRfDiscoveryLoops;
  Loop(dlg, periodMs, needBytes, pass);
  --gRfDiscoveryLoops;
}

void RfDiscovery_TakeHoldTime(UiHandle dlg) {
  const Real v = Number_Read(Ui_GetText(dlg, IDC_DISC_HoldTime));
  gRfDiscoveryHoldTimeS = std::clamp<Real>(v, 0.25L, 655.0L);
  Ui_SetText(dlg, IDC_DISC_HoldTime, Format_Mask(gRfDiscoveryHoldTimeS, "###.00", kMaskUnits_ReceiverAccess));
}

void RfDiscovery_Switch(UiHandle dlg, bool on) {
  gRfDiscoveryRunning = on ? 1 : 0;
  Ui_PostMessage(dlg, DiscoveryWM_DEFERRED_START);
}

intptr_t RfDiscovery_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: DiscoveryOpening(dlg); break;
    case DiscoveryWM_DEFERRED_START: {
      // "Discover ON" or "OFF" clicked while the loop runs ends it first and
      // then switches, so that no second loop runs inside the first (ON
      // starts it again); the hold time is typed while it runs.
      UiWorkHold hold(dlg, [](UiHandle) { gRfDiscoveryRunning = 0; }, {IDC_DISC_On, IDC_DISC_Off});
      RfDiscovery_Loop(dlg, kDiscoveryPassMs, kRfZoneStateBytes, ShowZoneState);
      break;
    }
    case UiMsg_Destroy: gRfDiscoveryRunning = 0; break;
    case UiMsg_Command: {
      const bool clicked = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
      if (ev.id == IDC_DISC_HoldTime && Page_LeftTyped(dlg, ev)) RfDiscovery_TakeHoldTime(dlg);
      if (ev.id == IDC_DISC_On && clicked) RfDiscovery_Switch(dlg, true);
      if (ev.id == IDC_DISC_Off && clicked) RfDiscovery_Switch(dlg, false);
      if (ev.id == 2 || (ev.id == IDC_DISC_Exit && clicked)) Ui_EndDialog(dlg, 0);
      break;
    }
    default: break;
  }
  return 0;
}

void RfDiscovery_Screen(UiHandle owner) {
  gRfDiscoveryRunning = 0;
  static const std::vector<PageControl> controls = DiscoveryControls();
  Rcvr_RunDialog(owner, "IR/RF Discovery", kDiscoveryW, 224, controls, RfDiscovery_ScreenCB, DiscoveryBeforeShow);
}
