// "Ardo1 Receiver (IRRF Receiver) - CAN Monitor" (receiver_screens.h): what
// the zone receiver reports about itself and the subordinate receivers on
// its CAN bus, at most four times a second.
//
// Opening reads the receiver afresh at 0xA1 the way READ does: the
// identification block (Settings_ResetAll, structure generation, the
// identification decoder and the settings it carries), the settings block,
// the receiver's settings and its RF-ID list; then the main window shows
// what is now held (every Current filler, the page variants, a tab whose
// product is present, the description line). A receiver whose CAN is off
// gets the task-modal warning "This ECM has CAN Turned Off...." and is
// polled all the same. A failed identification paints the fault and Ack
// marks red and polls regardless; a failed settings-block read ends the
// opening (no list, no warning, no polling).
//
// The live loop runs in the handler of Ui_User(998): a pass starts at least
// 250 ms (monotonic clock) after the one before, the dialog's messages
// handled meanwhile as they come (Ui_WaitMessages: asleep until the pass or
// the window's input); each pass sends Cmd_LiveSample to 0xA1
// and shows the reply:
//   17      number of subordinates reporting; rows beyond it keep their text
//   18      CAN fault code (high nibble, mark green when 0), speed (low)
//   19, 20  master IR and Stridewall zone (low nibble)
//   21-24   master RF zones 1 to 4: low nibble the zone, bit 4 latched ("L")
//   25      bit k-1: subordinate k acknowledges
//   20+6k .. 25+6k  subordinate k: IR, Stridewall, zones 1 to 4
// A cell holds a reported value for its hold time (IR, Stridewall or RF
// zone hold time of the Current settings) in passes, at least one pass, so
// a zero reading clears it once the hold has run out. A row's activity mark
// turns green at its first non-zero value and stays green. A failed
// exchange, or a reply with fewer than the 63 data bytes the grid reads,
// ends polling; the screen keeps its last values. Closing the dialog (also
// from inside the pump) ends the loop.
#include "screens/receivers/can_monitor.h"

#include <algorithm>
#include <array>

#include "app/main_commands.h"
#include "app/pages/page_decl.h"
#include "commands/module_roads.h"
#include "commands/rfid_transfer.h"
#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "link/settings_decode.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "screens/receivers/receiver_layout.h"
#include "screens/receivers/receiver_screens.h"
#include "settings/feature_flags.h"
#include "settings/irrf_settings.h"
#include "settings/settings_reset.h"

int32_t gRcvrMonitorRunning = 0;
int32_t gRcvrMonitorPasses = 0;

namespace {

// The private message whose handler runs the live loop.
constexpr unsigned WM_DEFERRED_START = Ui_User(998);
constexpr uint64_t kPassMs = 250;
// The pump's turns while a pass waits on the test clock, the cadence the
// harness runs its steps in; the program waits for its input instead
// (Ui_WaitMessages).
constexpr uint64_t kPumpMs = 4;
constexpr UiColor kGreen = Ui_Rgb(0, 255, 0);
constexpr UiColor kRed = Ui_Rgb(255, 0, 0);

constexpr int kRows = kRcvrMonitorRows;
constexpr size_t kCells = kRcvrMonitorCells;

struct RcvrMonitorCell {
  int32_t held = 0;
  int32_t countdown = 1;
};
std::array<std::array<RcvrMonitorCell, kCells>, kRows> gCells;

// ---- The dialog ----

constexpr int kColX[9] = {90, 132, 174, 216, 258, 300, 374, 410, 448};
constexpr int kColW[9] = {40, 40, 40, 40, 40, 62, 16, 16, 40};
constexpr int RowY(int row) { return 78 + 19 * row; }

std::vector<PageControl> Controls() {
  std::vector<PageControl> v;
  v.push_back({IDC_RCVR_DlgExit, UiKind_Button, kPageS_Button | UiS_Default, "Exit", 225, 260, 50, 14, 2});
  v.push_back({0x5B0, UiKind_Label, UiS_Center, "Ardo1 Receiver (IRRF Receiver) CAN Activity", 5, 4, 490, 16, 6});
  v.push_back({0x5B1, UiKind_Label, UiS_Right | UiS_VCenter, "Total No of Subordinates (Subs)", 5, 26, 183, 16, 7});
  v.push_back({IDC_RCVRMON_Subs, UiKind_Edit, kPageS_CurBox, "", 192, 26, 40, 16, 7});
  v.push_back({0x5B2, UiKind_Label, UiS_Right | UiS_VCenter, "CAN Fault Codes", 260, 26, 100, 16, 7});
  v.push_back({IDC_RCVRMON_Fault, UiKind_Edit, kPageS_CurBox, "", 364, 26, 40, 16, 7});
  v.push_back({IDC_RCVRMON_FaultMark, UiKind_Edit, kPageS_CurBox, " ", 410, 26, 16, 16, 7});
  v.push_back({0x5B3, UiKind_Label, UiS_Center, "lumbrel", kColX[1], 44, kColX[4] + kColW[4] - kColX[1], 14, 8});
  static const char* const kHeads[9] = {"IR", "Zone1", "Zone 2", "Zone 3", "Zone 4", "Stridewall", "", "Ack Signal",
                                        "Speed"};
  for (int c = 0; c < 9; ++c) {
    if (c == kRcvrMon_Activity) continue;
    const int w = c == kRcvrMon_Ack ? 70 : kColW[c];
    const int x = c == kRcvrMon_Ack ? kColX[c] + kColW[c] / 2 - w / 2 : kColX[c];
    v.push_back({0x5C0 + c, UiKind_Label, UiS_Center, kHeads[c], x, 60, w, 16, 7});
  }
  static const char* const kRowCaps[kRows] = {"Master ",    "Sub No. 1 ", "Sub No. 2 ", "Sub No. 3 ",
                                              "Sub No. 4 ", "Sub No. 5 ", "Sub No. 6 ", "Sub No. 7 "};
  for (int r = 0; r < kRows; ++r) {
    v.push_back({0x5D0 + r, UiKind_Label, UiS_VCenter, kRowCaps[r], 5, RowY(r), 82, 16, 7});
    for (int c = 0; c < 9; ++c) {
      if ((r == 0 && c == kRcvrMon_Ack) || (r != 0 && c == kRcvrMon_Speed)) continue;
      const bool mark = c == kRcvrMon_Activity || c == kRcvrMon_Ack;
      v.push_back({RcvrMonitor_CellId(r, c), UiKind_Edit, kPageS_CurBox, mark ? " " : "", kColX[c], RowY(r),
                   kColW[c], 16, 7});
    }
  }
  v.push_back({0x5B4, UiKind_Label, 0, "NOTE:  The above parameters are read from the CAN bus (ozCAN).", 5, 236, 490,
               16, 7});
  return v;
}

void Paint(UiHandle dlg, int id, bool green) {
  Ui_SetColors(dlg, id, green ? kGreen : kRed, UiColor_Default);
  Ui_SetText(dlg, id, " ");
}

std::string Num(int32_t v) { return Format_Mask(v, "##0", kMaskUnits_ReceiverAccess); }

// Hold step of one cell: a value stays for the hold time in passes (at
// least one) after the receiver last reported it.
void Hold(RcvrMonitorCell& c, int32_t v, Real holdS) {
  if (v > 0) {
    c.held = v;
    const int64_t passes = Real_RoundEven(holdS / 0.25L);
    c.countdown = passes >= 1 ? static_cast<int32_t>(passes < 0x7FFFFFFF ? passes : 0x7FFFFFFF) : 1;
  } else if (--c.countdown <= 0) {
    c.held = 0;
    c.countdown = 1;
  }
}

// One row's cells from the six reply bytes at ir, stridewall and zone1.
void TakeRow(RcvrMonitorRow& shown, int row, size_t ir, size_t stridewall, size_t zone1) {
  std::array<RcvrMonitorCell, kCells>& cells = gCells[static_cast<size_t>(row)];
  Hold(cells[0], gRxBuf[ir] & 0x0F, gIrRfCur.IRHoldTimeS);
  Hold(cells[5], gRxBuf[stridewall] & 0x0F, gIrRfCur.RFPedALertHoldTimeS);
  for (size_t z = 0; z < 4; ++z) Hold(cells[1 + z], gRxBuf[zone1 + z], gIrRfCur.RFZoneHoldTimeS);
  for (size_t z = 1; z <= 4; ++z) {
    RcvrMonitorCell& c = cells[z];
    shown.Latched[z] = (c.held & 0x10) != 0;
    c.held &= 0x0F;
  }
  int32_t sum = 0;
  for (size_t c = 0; c < kCells; ++c) {
    shown.Held[c] = cells[c].held;
    sum += cells[c].held;
  }
  shown.Shown = true;
  shown.Active = sum > 0;
}

void ShowRow(UiHandle dlg, int row, const RcvrMonitorRow& r) {
  Ui_SetText(dlg, RcvrMonitor_CellId(row, kRcvrMon_IR), Num(r.Held[0]) + "L");
  Ui_SetText(dlg, RcvrMonitor_CellId(row, kRcvrMon_Stridewall), Num(r.Held[5]));
  for (size_t z = 1; z <= 4; ++z)
    Ui_SetText(dlg, RcvrMonitor_CellId(row, static_cast<int>(z)), Num(r.Held[z]) + (r.Latched[z] ? "L" : ""));
  if (r.Active) Paint(dlg, RcvrMonitor_CellId(row, kRcvrMon_Activity), true);
}

void ShowPass(UiHandle dlg) {
  const RcvrMonitorPass p = RcvrMonitor_TakePass();
  Ui_SetText(dlg, IDC_RCVRMON_Subs, Num(p.Subs));
  Ui_SetText(dlg, IDC_RCVRMON_Fault, Num(p.Fault));
  Paint(dlg, IDC_RCVRMON_FaultMark, p.Fault == 0);
  Ui_SetText(dlg, RcvrMonitor_CellId(0, kRcvrMon_Speed), Num(p.Speed));
  ShowRow(dlg, 0, p.Rows[0]);
  for (int k = 1; k <= 7; ++k) Paint(dlg, RcvrMonitor_CellId(k, kRcvrMon_Ack), (p.Acks >> (k - 1) & 1) != 0);
  for (int k = 7; k >= 1; --k)
    if (p.Rows[static_cast<size_t>(k)].Shown) ShowRow(dlg, k, p.Rows[static_cast<size_t>(k)]);
}

// Whether READ would fill the shut-down page for the module just read: its
// filler applies the page's rules to the Current settings (a module without
// CAN gets every sensor shut-down on), so it runs only where READ runs it.
bool ShutDownFilled() {
  if ((gProducts & kProductBitShutdown) != 0) return true;
  // A speed control's idle block with the RPM idle-up.
  const int32_t both = kProductBitArdo | kProductBitIdleCtrl;
  return (gProducts & both) == both && gPfArdo_T6Truck == 0 && gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0;
}

// The main window shows what the opening's read left in the settings; the
// settings themselves stay as the read left them.
void RefreshMainWindow() {
  const RoadScreens& s = Main_RoadScreens();
  for (void (*f)() : {s.TabPage_Switch, s.MainTab3_Select_Variant, s.MainTab4_Select_Variant, s.MainPage1_Show,
                      s.CurSet_Show_SpeedCtrl, ShutDownFilled() ? s.ShutDown_FormatValues : nullptr,
                      s.CurSet_Show_IdleCtrl, s.CurSet_Show_Speedometer, s.EcmTitle_Firmware,
                      s.CurSet_Show_VersionRf, s.CurSet_Show_OptionFlags, s.ShowPresentTab, s.Module_Description})
    if (f != nullptr) f();
}

// The opening's module read; false when it ends without polling.
bool ReadReceiver(UiHandle dlg) {
  if (!Corvan_Request(kAddrZoneRx, Cmd_ReadIdBlock, 1)) {
    Paint(dlg, IDC_RCVRMON_FaultMark, false);
    for (int k = 1; k <= 7; ++k) Paint(dlg, RcvrMonitor_CellId(k, kRcvrMon_Ack), false);
    return true;
  }
  Settings_ResetAll();
  uint8_t idSub = gReqIdSub;
  const uint8_t replyId = gReqId;
  // The generation of the module that answered (not of the one read last)
  // decides the structure generation.
  const uint8_t blockAddress = Ecm_TargetId(replyId);
  gExtDataStructNo = ExtDataStructNo_FromIdSub(idSub);
  bool polling = true;
  if (gExtDataStructNo >= 1) {
    uint8_t target = kAddrZoneRx;
    Ecm_Decode_Id(target, idSub, gProducts, gExtDataStructNo);
    if ((gProducts & kProductNoBlocks) == 0) {
      if (gExtDataStructNo == 1)
        Rx_Decode_Main4(gRxBuf);
      else if (gExtDataStructNo == 2)
        Rx_Decode_Main5(gRxBuf);
      polling = Corvan_Request(blockAddress, Cmd_ReadBlock, 1);
    }
  }
  if (polling && (gProducts & kProductBitIrRf) != 0) {
    if (gExtDataStructNo == 1) Rx_Decode_Rfid(gRxBuf);
    RfIdList_ReadCurrent();
  }
  RefreshMainWindow();
  if (!polling) return false;
  if (gIrRfCur.RFZoneReceiverCANMasterSlave == 0)
    Msg_Box("This ECM has CAN Turned Off....", "CAN Status", MsgBox_IconExclamation | MsgBox_TaskModal);
  return true;
}

void Opening(UiHandle dlg) {
  gRcvrMonitorPasses = 0;
  RcvrMonitor_ResetCells();
  // As built every mark is green.
  Paint(dlg, IDC_RCVRMON_FaultMark, true);
  for (int r = 0; r < kRows; ++r)
    for (int c : {kRcvrMon_Activity, kRcvrMon_Ack}) Paint(dlg, RcvrMonitor_CellId(r, c), true);
  if (!ReadReceiver(dlg)) return;
  for (int r = 0; r < kRows; ++r) Paint(dlg, RcvrMonitor_CellId(r, kRcvrMon_Activity), false);
  gRcvrMonitorRunning = 1;
  Ui_PostMessage(dlg, WM_DEFERRED_START);
}

void LiveLoop(UiHandle dlg) {
  uint64_t previous = Sys_MonotonicMs();
  while (gRcvrMonitorRunning == 1) {
    while (Sys_MonotonicMs() - previous < kPassMs) {
      if (!Ui_PumpMessages(dlg) || gRcvrMonitorRunning != 1) return;  // closed meanwhile
      // Asleep until the pass is due, woken by the window's input.
      if (!Ui_WaitMessages(dlg, previous + kPassMs, kPumpMs) || gRcvrMonitorRunning != 1) return;
    }
    previous = Sys_MonotonicMs();
    if (!Corvan_Request(kAddrZoneRx, Cmd_LiveSample, 1) || gReqLen < kRcvrMonitorLiveBytes) {
      gRcvrMonitorRunning = 0;
      return;
    }
    ++gRcvrMonitorPasses;
    ShowPass(dlg);
  }
}

}  // namespace

RcvrMonitorPass RcvrMonitor_TakePass() {
  RcvrMonitorPass p;
  p.Subs = gRxBuf[17];
  p.Fault = gRxBuf[18] >> 4;
  p.Speed = gRxBuf[18] & 0x0F;
  p.Acks = gRxBuf[25];
  TakeRow(p.Rows[0], 0, 19, 20, 21);
  for (int k = 7; k >= 1; --k)
    if (p.Subs >= k) {
      const size_t base = 20 + 6 * static_cast<size_t>(k);
      TakeRow(p.Rows[static_cast<size_t>(k)], k, base, base + 1, base + 2);
    }
  return p;
}

void RcvrMonitor_ResetCells() { gCells = {}; }

intptr_t Ardo_Rcvr_CanMonitorCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: Opening(dlg); break;
    case WM_DEFERRED_START: LiveLoop(dlg); break;
    case UiMsg_Destroy: gRcvrMonitorRunning = 0; break;
    case UiMsg_Command:
      if (Rcvr_IsExit(ev)) Ui_EndDialog(dlg, 0);
      break;
    default: break;
  }
  return 0;
}

void Ardo_Rcvr_CanMonitor_Screen(UiHandle owner) {
  gRcvrMonitorRunning = 0;
  static const std::vector<PageControl> controls = Controls();
  Rcvr_RunDialog(owner, "Ardo1 Receiver (IRRF Receiver) - CAN Monitor", 500, 280, controls, Ardo_Rcvr_CanMonitorCB);
}
