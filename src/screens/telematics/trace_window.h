// The trace window of the telematics page: the console of the telematics
// module (0xBF) and its trace.
//
// Five buttons send fixed console commands (Cmd 0x41 / 0x10, Len 3, frame
// byte 5 the code 1 to 5, bytes 6 and 7 zero); with "Use AP" ticked, "Run
// Cmd" sends the command line as text (Len L + 3, byte 5 = 6, the L
// characters from byte 7, a zero byte after them; L at most 60). Once a
// command is taken the window reads the frames the module sends on its own
// (Corvan_ReadReply) and lists each text of more than one character with a
// blank entry after it, until a frame with CmdSub 4 ends the trace, a read
// fails or the window closes; between reads it handles its messages for at
// least 10 ms of the monotonic clock. After "Init WiFi" (code 1) and
// "Connect WiFi" (code 3) it waits 20 ms and asks for the status record
// (Cmd 0x41 / 0x11, byte 5 the code): layout A fills the module ID, MAC,
// RF revision, time and versions, layout B the IP address, signal
// strength, time and, when connected, the New primary SSID.
//
// Typed text: blanks trimmed; "\X01S...": the escapes become the bytes
// 0x01 "S" (and a closing "\X01E" or "\X01E\R\N" 0x01 "E" (CR LF));
// "STREAM+" (at least 9 characters) and "SMTP+" (at least 7) become
// 0x01 "S", the selector character, the payload length as 4 digits, the
// payload, 0x01 "E"; any other text (a shorter "STREAM+" or "SMTP+"
// among them) is a plain command: a literal "\r\n" or "\R\N" at its end
// turns every such pair into CR LF, else CR LF is appended.
//
// "Get Prim WiFi" and "Get Sec WiFi" take the command line (a scan result
// picked from the list) apart: "+EVT+SCAN=" (any case), two fields, the
// security code, a field with a ":", the SSID as the rest. Only a whole
// line is taken: the security code and the SSID are stored together, or
// neither with the message "Please Select WiFi Network Scan Result
// (+EVT+SCAN=....) from List above". "Save Trace" writes every entry as a
// line with four blanks before it (a ".txt" file, lower case).
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

int32_t TeleM_Trace_Dialog(UiHandle owner);
// A scan result line as the Primary and Secondary WiFi buttons take it (the
// rule above): its security code and SSID; false when it is not one.
bool TraceWindow_ReadScanLine(const std::string& line, uint16_t& security, std::string& ssid);
// Appends the banner to list id: 90 blanks, seven TABs and "C", five TABs
// and "****** Telematics Trace Window ******", 90 blanks. The third number
// is not used.
void TeleM_Trace_Banner(UiHandle dlg, int id, int unused);
intptr_t TeleM_Trace_Callback(UiHandle dlg, const UiEvent& ev);

// The command line's text as "Run Cmd" sends it (at most 60 characters).
std::string TeleM_Trace_CommandText(const std::string& line);

// A trace frame the window read (Corvan_ReadReply, accepted): Ends for
// CmdSub 4, which ends the trace; else the text the list takes (the
// frame's data bytes), empty when the frame has one data byte or none.
struct TraceFrame {
  bool Ends = false;
  std::string Text;
};
TraceFrame TeleM_Trace_TakeFrame();
// The status record in gRxBuf (Cmd 0x41 / 0x11) of code 1 (layout A, 28
// data bytes) or 3 (layout B, 17), as the boxes show it; Layout 0, nothing
// taken, for another code or a reply too short for its layout. Connected:
// layout B's byte 21 says connected, and the SSID box shows the New
// primary SSID.
struct TraceStatusTexts {
  int Layout = 0;
  std::string ModuleId, Mac, RfRev, Time, Firmware, Driver;  // layout A (Time: both)
  std::string Ip, Signal;                                    // layout B
  bool Connected = false;
};
TraceStatusTexts TeleM_Trace_TakeStatus(uint8_t code);

// The window's state.
extern int32_t gTraceBusy;     // reading the trace of a command
extern int32_t gTraceClosing;  // the window is going: the trace loop ends
extern int32_t gTraceUseAp;    // "Use AP"
extern uint8_t gTraceCmdCode;  // the console code sent last
extern std::string gTraceSelLine;
extern std::string gTraceCmdText;

enum TraceWindowId : int {
  IDC_TRC_CommandLine = 3002,
  IDC_TRC_List = 3012,
  IDC_TRC_InitWiFi = 3013,  // codes 1 to 5: 3013 to 3017
  IDC_TRC_ScanWiFi = 3014,
  IDC_TRC_ConnectWiFi = 3015,
  IDC_TRC_SendEMail = 3016,
  IDC_TRC_TestMqtt = 3017,
  IDC_TRC_GetPrimWiFi = 3018,
  IDC_TRC_ModuleId = 3019,
  IDC_TRC_Mac = 3020,
  IDC_TRC_RfRev = 3021,
  IDC_TRC_Time = 3022,
  IDC_TRC_Ssid = 3023,
  IDC_TRC_Ip = 3024,
  IDC_TRC_Signal = 3025,
  IDC_TRC_Firmware = 3026,
  IDC_TRC_Driver = 3027,
  IDC_TRC_UseAp = 3028,
  IDC_TRC_SaveTrace = 3029,
  IDC_TRC_RunCmd = 3030,
  IDC_TRC_GetSecWiFi = 3031,
  IDC_TRC_Exit = 3032,
};
