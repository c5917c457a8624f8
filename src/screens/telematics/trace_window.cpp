// The trace window (trace_window.h).
#include "screens/telematics/trace_window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "app/pages/page_decl.h"
#include "foundation/number_reader.h"
#include "foundation/text_file.h"
#include "link/corvan_commands.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "screens/access/operator_listings.h"
#include "screens/datalog/log_store.h"
#include "settings/telematics_settings.h"

// Drives the module's console from a modal window whose state lives in globals shared by the
// message handler and the trace loop. A button or the typed line sends one request; once it is
// accepted, the window is marked busy and posts itself kTraceMsg, and TraceLoop runs inside that
// message. The loop pumps messages between reads, so the callback is entered again while it runs,
// and clicks and closing still work. Destroy ends the loop through gTraceClosing and gTraceBusy.
// Replies land in the shared gRxBuf and gReq values, so each must be decoded before the next
// request or read.
int32_t gTraceBusy = 0;
int32_t gTraceClosing = 0;
int32_t gTraceUseAp = 0;
uint8_t gTraceCmdCode = 1;
std::string gTraceSelLine;
std::string gTraceCmdText;

namespace {

constexpr unsigned kTraceMsg = Ui_User(998);
constexpr uint64_t kTracePumpMs = 10;
constexpr uint64_t kStatusDelayMs = 20;
// Counts the finished text, with framing bytes and CR LF; with the 3 added for Len the sum is at
// most 63, which fits the one-byte length.
constexpr size_t kMaxCommand = 60;
constexpr uint8_t kTypedCode = 6;

// clang-format off
const PageControl kTraceControls[] = {
  {3001, UiKind_Label, UiS_Center, "Trace Window", 0, 0, 554, 14, 6, PageColors_RedOnWhite},
  {3006, UiKind_Label, UiS_Right, "WiFi Module ID", 10, 23, 62, 10, 1, PageColors_Page},
  {IDC_TRC_ModuleId, UiKind_Edit, kPageS_CurBox, "", 75, 21, 120, 13, 1},
  {3003, UiKind_Label, UiS_Right, "MAC Address", 10, 38, 62, 10, 1, PageColors_Page},
  {IDC_TRC_Mac, UiKind_Edit, kPageS_CurBox, "", 75, 36, 120, 13, 1},
  {3004, UiKind_Label, UiS_Right, "RF Rev ID", 10, 53, 62, 10, 1, PageColors_Page},
  {IDC_TRC_RfRev, UiKind_Edit, kPageS_CurBox, "", 75, 51, 120, 13, 1},
  {3005, UiKind_Label, UiS_Right, "System Time", 10, 68, 62, 10, 1, PageColors_Page},
  {IDC_TRC_Time, UiKind_Edit, kPageS_CurBox, "", 75, 66, 120, 13, 1},
  {3007, UiKind_Label, UiS_Right, "WiFi Network (SSID)", 200, 23, 87, 10, 1, PageColors_Page},
  {IDC_TRC_Ssid, UiKind_Edit, kPageS_CurBox, "", 290, 21, 245, 13, 1},
  {3008, UiKind_Label, UiS_Right, "WiFi Module IP", 200, 38, 87, 10, 1, PageColors_Page},
  {IDC_TRC_Ip, UiKind_Edit, kPageS_CurBox, "", 290, 36, 86, 13, 1},
  {3009, UiKind_Label, UiS_Right, "Signal Strength  [dBm]", 200, 53, 87, 10, 1, PageColors_Page},
  {IDC_TRC_Signal, UiKind_Edit, kPageS_CurBox, "", 290, 51, 86, 13, 1},
  {3010, UiKind_Label, UiS_Right, "Firmware Vers.", 380, 38, 62, 10, 1, PageColors_Page},
  {IDC_TRC_Firmware, UiKind_Edit, kPageS_CurBox, "", 445, 36, 90, 13, 1},
  {3011, UiKind_Label, UiS_Right, "Driver Vers.", 380, 53, 62, 10, 1, PageColors_Page},
  {IDC_TRC_Driver, UiKind_Edit, kPageS_CurBox, "", 445, 51, 90, 13, 1},
  {IDC_TRC_List, UiKind_List, UiS_TabStop | UiS_Border | UiS_VScroll | UiS_HScroll | UiS_TabStops, "",
   25, 85, 424, 215, 1},
  {IDC_TRC_CommandLine, UiKind_Edit, UiS_TabStop | UiS_Border | UiS_AutoHScroll, "", 25, 305, 424, 13, 1},
  {IDC_TRC_UseAp, UiKind_CheckBox, UiS_TabStop, "Use AP", 25, 320, 46, 10, 1, PageColors_Page},
  {IDC_TRC_InitWiFi, UiKind_Button, kPageS_Button, "Init WiFi", 10, 345, 70, 20, 2},
  {IDC_TRC_ScanWiFi, UiKind_Button, kPageS_Button, "Scan WiFi", 85, 345, 70, 20, 2},
  {IDC_TRC_ConnectWiFi, UiKind_Button, kPageS_Button, "Connect WiFi", 160, 345, 70, 20, 2},
  {IDC_TRC_SendEMail, UiKind_Button, kPageS_Button, "Send E-Mail", 235, 345, 70, 20, 2},
  {IDC_TRC_TestMqtt, UiKind_Button, kPageS_Button, "Test MQTT", 310, 345, 70, 20, 2},
  {IDC_TRC_GetPrimWiFi, UiKind_Button, kPageS_Button, "Get Prim WiFi", 471, 230, 70, 20, 2},
  {IDC_TRC_GetSecWiFi, UiKind_Button, kPageS_Button, "Get Sec WiFi", 471, 252, 70, 20, 2},
  {IDC_TRC_SaveTrace, UiKind_Button, kPageS_Button, "Save Trace", 472, 274, 70, 20, 2},
  {IDC_TRC_RunCmd, UiKind_Button, kPageS_Button | UiS_Disabled, "Run Cmd", 471, 302, 70, 20, 2},
  {IDC_TRC_Exit, UiKind_Button, kPageS_Button, "Exit", 471, 345, 70, 20, 2},
  {3033, UiKind_Rect, 0, "", 0, 340, 554, 30, 0, PageColors_White},
  {3034, UiKind_Rect, 0, "", 466, 225, 80, 102, 0, PageColors_White},
  {3035, UiKind_Rect, 0, "", 0, 0, 3, 370, 0, PageColors_White},
  {3036, UiKind_Rect, 0, "", 551, 0, 3, 370, 0, PageColors_White},
};
// clang-format on

const int kConsoleButtons[] = {IDC_TRC_InitWiFi, IDC_TRC_ScanWiFi, IDC_TRC_ConnectWiFi, IDC_TRC_SendEMail,
                               IDC_TRC_TestMqtt};

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a char above 0x7F can be.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
bool EndsWith(const std::string& s, const std::string& p) {
  // The size test must come first: with a shorter s the subtraction would wrap around.
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the pattern is not
  // replaced again. The pattern must not be empty, or the loop would not end.
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}
std::string Trim(const std::string& s, const char* set) {
  const size_t a = s.find_first_not_of(set);
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(set) - a + 1);
}

// A literal "\r\n" (exactly) or "\R\N" at the end turns every such pair
// into CR LF; true when one did.
bool LineEndEscapes(std::string& t) {
  for (const char* e : {"\\r\\n", "\\R\\N"})
    if (EndsWith(t, e)) {
      t = ReplaceAll(t, e, "\r\n");
      return true;
    }
  return false;
}
void PlainLineEnd(std::string& t) {
  // Adds CR LF unless the text already ends in an escaped pair. A mixed-case ending such as "\r\N"
  // matches neither spelling in LineEndEscapes, but passes the upper-case test here and stays as
  // typed.
  if (!LineEndEscapes(t) && !(t.size() >= 4 && Upper(t.substr(t.size() - 4)) == "\\R\\N")) t += "\r\n";
}
// 0x01 "S", the selector, the payload length in four digits, the payload
// (the characters after the selector and its separator), 0x01 "E".
std::string Framed(const std::string& t, size_t selector) {
  // The selector index is also the length of the prefix, and 2 more characters go for the selector
  // and its separator. The text must be at least selector + 2 long or n wraps. "STREAM+1,HELLO"
  // with selector 7 has 14 characters, so n is 5 and the digits are "0005".
  const size_t n = t.size() - selector - 2;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04zu", n);
  // "E" stands in a literal of its own because it is a hex digit: written together, the compiler
  // would read it as part of the \x escape. "S" is no hex digit and can follow directly.
  return std::string("\x01S") + t[selector] + digits + t.substr(t.size() - n) + "\x01" "E";
}

// ---- The status record ----

std::string Num(long v) { return (v < 0 ? "" : " ") + std::to_string(v); }
// Num puts a blank before a number that is not negative, so the bytes 1, 2, 3 joined with "." read
// " 1. 2. 3".
std::string Numbers(const uint8_t* p, int n, const char* join) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? join : "") + Num(p[i]);
  return s;
}
// Takes the highest byte first and prints no leading zeros: 00 12 34 56 becomes "0x123456".
std::string HexWord(const uint8_t* p) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%X", static_cast<unsigned>(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]));
  return b;
}
// Reads seven bytes. The year has its low byte first, unlike the other multi-byte values of the
// record: E8 07 is 0x07E8, shown as 2024.
std::string DateTime(const uint8_t* p) {
  char b[48];
  std::snprintf(b, sizeof b, "%04u-%02u-%02u, %02u:%02u:%02u", static_cast<unsigned>(p[0] | p[1] << 8), p[2], p[3],
                p[4], p[5], p[6]);
  return b;
}

// Shows the status record of layout A (code 1) or B (code 3) from gRxBuf;
// a reply too short for the layout changes nothing.
void ShowStatus(UiHandle dlg, uint8_t code) {
  const TraceStatusTexts t = TeleM_Trace_TakeStatus(code);
  if (t.Layout == 1) {
    Ui_SetText(dlg, IDC_TRC_ModuleId, t.ModuleId);
    Ui_SetText(dlg, IDC_TRC_Mac, t.Mac);
    Ui_SetText(dlg, IDC_TRC_RfRev, t.RfRev);
    Ui_SetText(dlg, IDC_TRC_Time, t.Time);
    Ui_SetText(dlg, IDC_TRC_Firmware, t.Firmware);
    Ui_SetText(dlg, IDC_TRC_Driver, t.Driver);
  } else if (t.Layout == 3) {
    Ui_SetText(dlg, IDC_TRC_Ip, t.Ip);
    Ui_SetText(dlg, IDC_TRC_Signal, t.Signal);
    Ui_SetText(dlg, IDC_TRC_Time, t.Time);
    // The SSID is not taken from the reply; the box shows the New setting, and keeps its old text
    // when the module is not connected.
    if (t.Connected) Ui_SetText(dlg, IDC_TRC_Ssid, gTelemNew.WiFiSSID);
  }
}

}  // namespace

TraceStatusTexts TeleM_Trace_TakeStatus(uint8_t code) {
  const uint8_t* r = gRxBuf.data();
  TraceStatusTexts t;
  // The data begins at byte 5, so 28 data bytes end at byte 32, the last one the driver version
  // reads. The length test is what keeps old bytes in the buffer from being shown.
  if (code == 1 && gReqLen >= 28) {
    t.Layout = 1;
    t.ModuleId = HexWord(r + 5);
    std::string mac = "0x";
    char b[4];
    for (int i = 0; i < 6; ++i) {
      std::snprintf(b, sizeof b, "%02X", r[9 + i]);
      mac += (i ? ":" : "") + std::string(b);
    }
    t.Mac = mac;
    t.RfRev = HexWord(r + 15);
    t.Time = DateTime(r + 20);
    t.Firmware = Numbers(r + 27, 3, ".");
    t.Driver = Numbers(r + 30, 3, ".");
  } else if (code == 3 && gReqLen >= 17) {
    t.Layout = 3;
    t.Ip = Numbers(r + 5, 4, ".");
    // High byte first, and the cast to 16 bits restores the sign: FF C4 becomes -60 and not 65476.
    t.Signal = Num(static_cast<int16_t>(r[11] << 8 | r[12]));
    t.Time = DateTime(r + 14);
    t.Connected = r[21] >= 1;
  }
  return t;
}

TraceFrame TeleM_Trace_TakeFrame() {
  TraceFrame f;
  if (gReqCmdSub == 4)
    f.Ends = true;
  else if (gReqLen > 1)
    f.Text = std::string(gRxBuf.begin() + 5, gRxBuf.begin() + 5 + gReqLen);
  return f;
}

namespace {

// ---- Requests ----

bool SendConsole(CorvanCommand command, uint8_t len, uint8_t code) {
  // Len 3 covers the bytes 5 to 7, so byte 7 must be cleared of text an earlier typed command left
  // there. A typed command has at least two characters, hence Len 5 or more, and its first
  // character in byte 7 stays.
  if (len == 3) gTxBuf[7] = 0;
  return Corvan_Request(kAddrTelematics, command, len, code, 0);
}

void StartTrace(UiHandle dlg) {
  // Busy is set before the message is posted, so a second click handled before the loop starts is
  // refused. Posting lets the click's handler return before the long loop begins.
  gTraceBusy = 1;
  Ui_PostMessage(dlg, kTraceMsg);
}

void FixedCommand(UiHandle dlg, uint8_t code) {
  if (gTraceBusy != 0) return;
  gTraceCmdCode = code;
  // The trace starts only when the request was accepted; otherwise busy stays 0 and the next click
  // can try again.
  if (SendConsole(Cmd_TelemConsole, 3, code)) StartTrace(dlg);
}

void TypedCommand(UiHandle dlg) {
  // The text is noted even when a running trace then refuses the command.
  gTraceCmdText = Ui_GetText(dlg, IDC_TRC_CommandLine);
  if (gTraceBusy == 1) return;
  gTraceCmdCode = kTypedCode;
  const std::string text = TeleM_Trace_CommandText(gTraceCmdText);
  std::copy(text.begin(), text.end(), gTxBuf.begin() + 7);
  // The closing zero lies behind the counted bytes: Len is the text's length plus 3.
  gTxBuf[7 + text.size()] = 0;
  if (SendConsole(Cmd_TelemConsole, static_cast<uint8_t>(text.size() + 3), kTypedCode)) StartTrace(dlg);
}

// Handles the window's messages until ms have passed since t0 (at least
// once), sleeping before each turn at most kTracePumpMs; false when the
// window went meanwhile. Sleeping first, a frame read in less than 10 ms
// costs one turn, and a message that came meanwhile waits no longer than
// it would between two turns.
bool PumpUntil(UiHandle dlg, uint64_t t0, uint64_t ms) {
  for (;;) {
    const uint64_t passed = Sys_MonotonicMs() - t0;
    // The sleep is cut to the time left: with 4 of 10 ms passed it lasts 6 ms. When the time is
    // already over there is no sleep, but the messages are still handled once.
    if (passed < ms) Sys_SleepMs(static_cast<uint32_t>(std::min<uint64_t>(kTracePumpMs, ms - passed)));
    // A false result tells the caller to leave at once without touching the dialog's controls
    // again.
    if (!Ui_PumpMessages(dlg) || gTraceClosing != 0) return false;
    if (Sys_MonotonicMs() - t0 >= ms) return true;
  }
}

void TraceLoop(UiHandle dlg) {
  uint64_t t = Sys_MonotonicMs();
  while (gTraceBusy == 1) {
    // Set anew on every turn, because the read leaves the received frame's values in these
    // globals, where TeleM_Trace_TakeFrame looks for the sub-command and length.
    gReqId = kAddrTelematics;
    gReqIdSub = 0;
    gReqCmd = Cmd_TelemConsole.cmd;
    gReqCmdSub = Cmd_TelemConsole.cmdSub;
    gReqLen = 1;
    Corvan_ReadReply(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
    if (!Corvan_ReplyAccepted(Cmd_TelemConsole.cmd)) {
      // A failed read leaves the function here, so neither the scroll to the newest entry nor the
      // status request follows, unlike after an end frame.
      gTraceBusy = 0;
      return;
    }
    const TraceFrame frame = TeleM_Trace_TakeFrame();
    if (frame.Ends) {
      gTraceBusy = 0;
    } else if (!frame.Text.empty()) {
      Ui_ListAdd(dlg, IDC_TRC_List, frame.Text);
      Ui_ListAdd(dlg, IDC_TRC_List, " ");
    }
    if (!PumpUntil(dlg, t, kTracePumpMs)) return;
    // The clock restarts after the messages were handled, so the next wait includes the time of
    // the next read: a read of 4 ms leaves 6 ms to sleep, one of 15 ms none.
    t = Sys_MonotonicMs();
  }
  // The newest entries are the command's answer: the list shows them,
  // whatever earlier traces filled it with.
  if (gTraceClosing == 0) Ui_ListEnsureVisible(dlg, IDC_TRC_List, Ui_ListCount(dlg, IDC_TRC_List) - 1);
  if (gTraceClosing != 0 || (gTraceCmdCode != 1 && gTraceCmdCode != 3)) return;
  if (!PumpUntil(dlg, Sys_MonotonicMs(), kStatusDelayMs)) return;
  const uint8_t code = gTraceCmdCode;
  // The record is shown straight from gRxBuf, so no other request may come between the two calls.
  if (SendConsole(Cmd_TelemConsole2, 3, code)) ShowStatus(dlg, code);
}

// ---- Scan results ----

// The security code and the SSID of a scan result line; none when the line
// is not one.
struct ScanResult {
  uint16_t Security;
  std::string Ssid;
};
// Peels fields off the front. "+EVT+SCAN=1,-60,2,AA:BB,Net" loses two fields and leaves
// "2,AA:BB,Net", which gives security 2; dropping through the first ":" and then the next ","
// leaves "Net". Further commas stay in the SSID, since nothing is cut after that.
std::optional<ScanResult> ParseScanLine(const std::string& line) {
  if (Upper(line.substr(0, 10)) != "+EVT+SCAN=") return std::nullopt;
  std::string rest = line;
  auto dropThrough = [&rest](char c, size_t from) {
    const size_t at = rest.find(c, from);
    if (at == std::string::npos) return false;
    rest.erase(0, at + 1);
    // A separator at the very end counts as a failure, so a line broken off there is rejected.
    return !rest.empty();
  };
  // The search starts at 10, just behind the prefix.
  if (!dropThrough(',', 10) || !dropThrough(',', 0)) return std::nullopt;
  const uint16_t security = Number_Read16(rest.substr(0, rest.find(',')));
  if (!dropThrough(':', 0) || !dropThrough(',', 0)) return std::nullopt;
  return ScanResult{security, Trim(rest, " \r\n")};
}

void TakeScanResult(UiHandle dlg, bool primary) {
  // Reads the command line and not the list's selection, so a line the user edited or typed there
  // counts as well.
  gTraceCmdText = Ui_GetText(dlg, IDC_TRC_CommandLine);
  const std::optional<ScanResult> scan = ParseScanLine(gTraceCmdText);
  if (!scan) {
    Msg_Box("Please Select WiFi Network Scan Result (+EVT+SCAN=....) from List above",
            primary ? "Select Primary WiFi Network" : "Select Secondary WiFi Network", MsgBox_Ok | MsgBox_IconError);
    return;
  }
  (primary ? gTelemNew.WiFiSecurity : gTelemNew.WiFiSecurity2) = scan->Security;
  (primary ? gTelemNew.WiFiSSID : gTelemNew.WiFiSSID2) = scan->Ssid;
}

void SaveTrace(UiHandle dlg) {
  ListFile_SaveLoop(dlg, LogFilePath, [dlg](int f) {
    const int n = Ui_ListCount(dlg, IDC_TRC_List);
    for (int i = 0; i < n; ++i) TextFile_WriteLine(f, "    " + Ui_ListText(dlg, IDC_TRC_List, i));
  });
}

void TraceOnCommand(UiHandle dlg, const UiEvent& ev) {
  if (ev.id == 2) return Ui_EndDialog(dlg, 0);
  if (ev.id == IDC_TRC_UseAp) {
    gTraceUseAp = Ui_GetCheck(dlg, IDC_TRC_UseAp) ? 1 : 0;
    Ui_Enable(dlg, IDC_TRC_RunCmd, gTraceUseAp != 0);
    return;
  }
  // Handled before the test for clicks below, because a list selection need not arrive with a
  // click code. With nothing selected the command line is emptied.
  if (ev.id == IDC_TRC_List) {
    const int sel = Ui_ListSelected(dlg, IDC_TRC_List);
    gTraceSelLine = sel >= 0 ? Ui_ListText(dlg, IDC_TRC_List, sel) : "";
    Ui_SetText(dlg, IDC_TRC_CommandLine, gTraceSelLine);
    return;
  }
  if (ev.code != UiCode_Clicked && ev.code != UiCode_Accel) return;
  for (int k = 0; k < 5; ++k)
    if (ev.id == kConsoleButtons[k]) return FixedCommand(dlg, static_cast<uint8_t>(k + 1));
  switch (ev.id) {
    case IDC_TRC_RunCmd: TypedCommand(dlg); break;
    case IDC_TRC_GetPrimWiFi: TakeScanResult(dlg, true); break;
    case IDC_TRC_GetSecWiFi: TakeScanResult(dlg, false); break;
    case IDC_TRC_SaveTrace: SaveTrace(dlg); break;
    case IDC_TRC_Exit: Ui_EndDialog(dlg, 0); break;
    default: break;
  }
}

}  // namespace

bool TraceWindow_ReadScanLine(const std::string& line, uint16_t& security, std::string& ssid) {
  const std::optional<ScanResult> scan = ParseScanLine(line);
  // On failure both outputs keep their old values.
  if (!scan) return false;
  security = scan->Security;
  ssid = scan->Ssid;
  return true;
}

std::string TeleM_Trace_CommandText(const std::string& line) {
  std::string t = Trim(line, " ");
  // The prefixes are compared in upper case, but the text is cut from t, so the payload keeps the
  // case it was typed in.
  const std::string up = Upper(t);
  if (StartsWith(up, "\\X01S")) {
    t = "\x01S" + t.substr(5);
    const std::string u = Upper(t);
    // Five characters are the escape "\X01E"; the nine in the next branch add the four of "\R\N".
    if (EndsWith(u, "\\X01E")) t = t.substr(0, t.size() - 5) + "\x01" "E";
    else if (EndsWith(u, "\\X01E\\R\\N")) t = t.substr(0, t.size() - 9) + "\x01" "E\r\n";
  } else if (StartsWith(up, "STREAM+") && t.size() >= 9) {
    // Unlike "SMTP+", no CR LF is added when the text has no line end. The conversion comes before
    // framing, so the length counts the two real bytes and not the four typed characters.
    LineEndEscapes(t);
    t = Framed(t, 7);
  } else if (StartsWith(up, "SMTP+") && t.size() >= 7) {
    PlainLineEnd(t);
    t = Framed(t, 5);
  } else {
    PlainLineEnd(t);
  }
  return t.substr(0, kMaxCommand);
}

void TeleM_Trace_Banner(UiHandle dlg, int id, int /*unused*/) {
  Ui_ListAdd(dlg, id, std::string(90, ' '));
  Ui_ListAdd(dlg, id, std::string(7, '\t') + "C");
  Ui_ListAdd(dlg, id, std::string(5, '\t') + "****** Telematics Trace Window ******");
  Ui_ListAdd(dlg, id, std::string(90, ' '));
}

intptr_t TeleM_Trace_Callback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      // The globals outlive the window, so a reopened one would otherwise start with gTraceClosing
      // still 1 and end its first trace early.
      gTraceBusy = gTraceClosing = gTraceUseAp = 0;
      gTraceCmdCode = 1;
      gTraceSelLine.clear();
      gTraceCmdText.clear();
      break;
    case UiMsg_Command: TraceOnCommand(dlg, ev); break;
    case UiMsg_Destroy:
      // The window may be destroyed while TraceLoop is pumping messages further up the stack;
      // these two values make the pump return false and the loop stop.
      gTraceClosing = 1;
      gTraceBusy = 0;
      break;
    case kTraceMsg: TraceLoop(dlg); break;
    default: break;
  }
  return 0;
}

int32_t TeleM_Trace_Dialog(UiHandle owner) {
  const UiDialogDef def{"Trace WIndow", 0, 0, 554, 370, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center,
                        nullptr, 0};
  UiHandle dlg = Ui_DialogCreate(owner, def, TeleM_Trace_Callback);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kTraceControls);
  // The banner needs the list, so it follows the creation of the controls.
  TeleM_Trace_Banner(dlg, IDC_TRC_List, 30);
  Ui_DialogModal(dlg);
  return 0;
}
