// "Transmission I/O": a live window that shows, pass after pass while it is
// open, whether the shift-lock module's gear-selector inputs and
// transmission outputs read "Voltage" or "Ground ".
//
// A pass identifies the module again (the identification block read at
// 0x65), streams 20 samples of the nine logged words (0.2 s) and shows the
// bits of channel 9 in sample 10:
//   value            without Gen 2 ETC   with it
//   Forward Input    bit 8               bit 13
//   Reverse Input    bit 3               bit 12
//   Forward Output   bit 7               bit 11
//   Reverse Output   bit 9               bit 10
//   Neutral Output   "Ground " when both output bits are set, else "Voltage"
//                    (only on ground-switched modules; without the feature
//                    its value is removed and its caption stays)
// A set bit shows "Voltage", a clear one "Ground ".
//
// The loop runs inside the handler of WM_USER + 998, posted as the window
// opens: a pass, then a pause of 100 ms in which the window's messages are
// handled as they come (Ui_PumpMessages, Ui_WaitMessages), while
// gTransIoRunning is set. "Exit" clears the flag and posts the
// message again, so a running loop or the message itself ends the window;
// Esc and the close box end it at once (the pump then reports it gone). A
// pass that fails shows its one message (the link's, the not-supported
// text, or the stream's) and stops polling; the window keeps the texts of
// the last good pass until it is closed.
#include <vector>

#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "screens/datalog/log_store.h"
#include "screens/features/feature_dialog.h"
#include "screens/features/tessarin_screens.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"

int32_t gTransIoRunning = 0;

namespace {

constexpr unsigned kPollMsg = Ui_User(998);
constexpr int32_t kPassSamples = 20;  // 0.2 s at 100 samples a second
constexpr int kWordSample = 10, kWordChannel = 9;
constexpr uint32_t kPauseMs = 100;
constexpr uint32_t kPumpMs = 10;  // the pump's cadence within the pause
const std::string kFailed = "Tessarin Transmission I/O Failed - ";

enum TransIoOther : int {
  IDC_TIO_Title = 0x891, IDC_TIO_InFrame, IDC_TIO_OutFrame, IDC_TIO_InHead, IDC_TIO_OutHead, IDC_TIO_FwdInCap,
  IDC_TIO_RevInCap, IDC_TIO_FwdOutCap, IDC_TIO_RevOutCap, IDC_TIO_BandTop, IDC_TIO_BandBottom, IDC_TIO_BandLeft,
  IDC_TIO_BandRight, IDC_TIO_BandMiddle,
};

constexpr PageColors kTransIoMonitorGrey = PageColors_Page;
// clang-format off
const std::vector<PageControl> kTransIoMonitorControls = Feature_Join({
  Feature_Chrome({460, 155, 3, 190, IDC_TIO_Title, "Transmission I/O", IDC_TIO_Exit, 200, 128, IDC_TIO_BandTop}),
  {{IDC_TIO_FwdInCap,   UiKind_Label, UiS_Right, "Forward Input:", 20, 58, 80, 10, 1, kTransIoMonitorGrey},
   {IDC_TIO_FwdIn,      UiKind_Label, 0,         "Voltage",        106, 58, 60, 10, 1, kTransIoMonitorGrey},
   {IDC_TIO_RevInCap,   UiKind_Label, UiS_Right, "Reverse Input:", 20, 84, 80, 10, 1, kTransIoMonitorGrey},
   {IDC_TIO_RevIn,      UiKind_Label, 0,         "Ground",         106, 84, 60, 10, 1, kTransIoMonitorGrey},
   {IDC_TIO_FwdOutCap,  UiKind_Label, UiS_Right, "Forward Output:", 286, 54, 80, 10, 1, kTransIoMonitorGrey},
   {IDC_TIO_FwdOut,     UiKind_Label, 0,         "Voltage",         372, 54, 60, 10, 1, kTransIoMonitorGrey},
   {IDC_TIO_NeutralCaption, UiKind_Label, UiS_Right, "Neutral Output:", 286, 74, 80, 10, 1, kTransIoMonitorGrey},
   {IDC_TIO_NeutralOut, UiKind_Label, 0,         "Ground",          372, 74, 60, 10, 1, kTransIoMonitorGrey},
   {IDC_TIO_RevOutCap,  UiKind_Label, UiS_Right, "Reverse Output:", 286, 94, 80, 10, 1, kTransIoMonitorGrey},
   {IDC_TIO_RevOut,     UiKind_Label, 0,         "Ground",          372, 94, 60, 10, 1, kTransIoMonitorGrey}},
  Feature_Box(IDC_TIO_InFrame, IDC_TIO_InHead, "Gear Selector (Input)", 12, 30, 170, 90),
  Feature_Box(IDC_TIO_OutFrame, IDC_TIO_OutHead, "Tessarin Output", 278, 30, 170, 90),
});
// clang-format on
const PageDecl kTransIoMonitorDecl{kTransIoMonitorControls.data(), kTransIoMonitorControls.size(), nullptr, 0, kMaskUnits_Common};

bool Bit(uint16_t w, int n) { return ((w >> n) & 1u) != 0; }
const char* TransIoMonitorLevel(bool set) { return set ? "Voltage" : "Ground "; }

void ShowWord(UiHandle dlg, uint16_t w) {
  const bool etc = gPfArdo_Gen2ETC != 0;
  const bool fwdOut = Bit(w, etc ? 11 : 7), revOut = Bit(w, etc ? 10 : 9);
  Ui_SetText(dlg, IDC_TIO_FwdIn, TransIoMonitorLevel(Bit(w, etc ? 13 : 8)));
  Ui_SetText(dlg, IDC_TIO_RevIn, TransIoMonitorLevel(Bit(w, etc ? 12 : 3)));
  Ui_SetText(dlg, IDC_TIO_FwdOut, TransIoMonitorLevel(fwdOut));
  Ui_SetText(dlg, IDC_TIO_RevOut, TransIoMonitorLevel(revOut));
  if (gPfTess_GNDSwitched != 0) Ui_SetText(dlg, IDC_TIO_NeutralOut, fwdOut && revOut ? "Ground " : "Voltage");
}

// One pass; false when it stopped early (its message has been shown).
bool Pass(UiHandle dlg) {
  gLogKindOpt[kLogArdo] = 0;
  gLogSampleCountReal = 0.2;
  LogSampleCount = static_cast<int32_t>(Low16(Real_Fix(100 * gLogSampleCountReal)));
  LogSamples.Dim(LogSampleCount);
  if (!Feature_Reidentify(kAddrArdo, kFailed)) return false;
  if (gGen2Product == 0 || gPfTess_DataLoggingEnabled == 0) {
    Msg_Box("This Module/ECM Does NOT Support The Tessarin Transmission I/O Feature ", " ", MsgBox_IconError);
    return false;
  }
  std::vector<uint16_t> words;
  CaptureOutcome outcome;
  Corvan_StreamCapture(gEcmTargetId, Cmd_StartLog, LogSampleCount, "Tessarin Transmission I/O", "Communication",
                       words, &outcome);
  LogSamples_FromStream(words, LogSampleCount);
  gLogReceivedCount = outcome.completeSamples;
  gLogPartial = outcome.end == CaptureEnd::Complete ? 0 : 1;
  if (outcome.end != CaptureEnd::Complete) return false;
  ShowWord(dlg, LogSamples(kWordSample, kWordChannel));
  return true;
}

bool gLoopRunning = false;

// The pause between passes: the window's messages (input, paints, the
// window system's requests) are handled as they come until it is over.
// False when the window was closed meanwhile.
bool Pause(UiHandle dlg) {
  const uint64_t until = Sys_MonotonicMs() + kPauseMs;
  do {
    if (!Ui_PumpMessages(dlg)) return false;
    if (gTransIoRunning == 0) return true;
    if (!Ui_WaitMessages(dlg, until, kPumpMs)) return false;
  } while (gTransIoRunning != 0 && Sys_MonotonicMs() < until);
  return true;
}

void Poll(UiHandle dlg) {
  if (gLoopRunning) return;  // the loop below sees the flag
  if (gTransIoRunning == 0) {
    Ui_EndDialog(dlg, 0);
    return;
  }
  gLoopRunning = true;
  Ui_Redraw(dlg);
  bool ended = !Pause(dlg);
  while (!ended && gTransIoRunning != 0) {
    if (!Pass(dlg)) break;  // stalled: the window stays open, nothing polls
    if (!Pause(dlg)) ended = true;  // closed inside the pump
  }
  gLoopRunning = false;
  if (!ended && gTransIoRunning == 0) Ui_EndDialog(dlg, 0);
}

}  // namespace

intptr_t TessarinTransIo_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      if (gPfTess_GNDSwitched == 0) Ui_DestroyControl(dlg, IDC_TIO_NeutralOut);
      gTransIoRunning = 1;
      Ui_PostMessage(dlg, kPollMsg);
      break;
    case kPollMsg: Poll(dlg); break;
    case UiMsg_Command:
      if (ev.id == 2) {
        Ui_EndDialog(dlg, 0);
      } else if (ev.id == IDC_TIO_Exit && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel)) {
        gTransIoRunning = 0;
        Ui_PostMessage(dlg, kPollMsg);
      }
      break;
    case UiMsg_Destroy:
      gTransIoRunning = 0;
      break;
    default: break;
  }
  return 0;
}

int TessarinTransIo_Screen(UiHandle owner) {
  return Feature_RunDialog(owner, "Transmission I/O", 460, 155, TessarinTransIo_ScreenCB, kTransIoMonitorDecl);
}
