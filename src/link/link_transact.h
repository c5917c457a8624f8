// Opening the programmer and the request/reply transactions.
//
//   Corvan_Open            finds the programmer, tells its generation, opens
//                          it when needed and sets up the line
//   Corvan_Transact        the general exchange: length rule, 3 attempts,
//                          reply-code messages, retired-module warnings
//   Corvan_TransactFixed   the bulk write: header + gTxBuf as it stands,
//                          a fixed 6-byte reply, no reply-code messages
//   Corvan_ReadReply       one reply the programmer sends unasked
//   Corvan_ReplyAccepted   the one success test every caller uses
//
// All of them report their own failures in message boxes. The header fields
// are passed by reference (callers pass gFtHandle and the gRequestHeader
// fields, see link_state.h) and hold the reply's header afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "link/link_state.h"

// ---- Recognition ----

constexpr uint16_t kPidG3 = 0x6014;
constexpr uint16_t kPidGen2 = 0xD879;
constexpr uint16_t kPidGen2Default = 0x6001;
constexpr uint16_t kPidGen1 = 0xD878;
inline constexpr const char* kDescG3 = "Corvan G3 Device Programmer";
inline constexpr const char* kDescGen2 = "Corvan Device Programmer - Gen 2";
inline constexpr const char* kDescGen1 = "Corvan Device Programmer";

constexpr uint32_t kBaudGen2 = 115200;
constexpr uint32_t kBaudGen2High = 2000000;
constexpr uint32_t kBaudG3 = 6000000;
constexpr uint32_t kLinkTimeoutMs = 3000;

// Returns 1 when a G3 or Gen 2 programmer is open and usable through
// handle (the caller's handle variable, always gFtHandle), else 0. Sets the
// generation flags, may replace the handle (a stale or refused handle is
// closed first), writes gFtDevCount and gFtStatus, shows its own boxes.
int Corvan_Open(FT_HANDLE& handle);

// ---- Reply codes ----

enum LinkReplyCode : uint8_t {
  LinkErr_NoResponse = 0x00,
  LinkErr_BadChecksum = 0x14,
  LinkErr_ReflashInit = 0x18,
  LinkErr_EcmTimeout = 0x80,
  LinkErr_EcmNotConnected = 0x82,
  LinkErr_EcmBusy = 0x96,
  LinkErr_WrongEcm = 0xC3,
  LinkErr_WrongProgrammer = 0xC4,
  LinkErr_MissedData = 0xFF,
};

// ---- Transactions ----

void Corvan_Transact(FT_HANDLE& handle, uint8_t& id, uint8_t& idSub, uint8_t& cmd, uint8_t& cmdSub,
                     uint8_t& len, uint8_t& dat1, uint8_t& dat2, int32_t& ok);
void Corvan_TransactFixed(FT_HANDLE& handle, uint8_t& id, uint8_t& idSub, uint8_t& cmd, uint8_t& cmdSub,
                          uint8_t& len, int32_t& ok);
// The same with the spare argument the telematics transfer passes; unused.
inline void Corvan_TransactFixed(FT_HANDLE& handle, uint8_t& id, uint8_t& idSub, uint8_t& cmd, uint8_t& cmdSub,
                                 uint8_t& len, int32_t& ok, int32_t& /*spare*/) {
  Corvan_TransactFixed(handle, id, idSub, cmd, cmdSub, len, ok);
}
void Corvan_ReadReply(FT_HANDLE& handle, uint8_t& id, uint8_t& idSub, uint8_t& cmd, uint8_t& cmdSub,
                      uint8_t& len, uint8_t& dat1, uint8_t& dat2, int32_t& ok);

// True when the last exchange succeeded for the command sent: a complete
// reply arrived (gReqOk) and it echoes cmdSent (gReqCmd). Neither alone is
// enough: after a failed exchange gReqCmd may still read like an echo.
bool Corvan_ReplyAccepted(uint8_t cmdSent);

// Number of bytes Corvan_Transact sends for a request of length byte len
// and sub-command cmdSub (the length rule).
int Corvan_RequestFrameLength(uint8_t cmdSub, uint8_t len);

// A number as the link's messages write it (format mask "###").
std::string Link_Code(int value);

// ---- The programmer label ----
//
// The main window's programmer-version label (IDC_LABEL_Version). The link
// writes "No Corvan" into it when the programmer cannot be opened; the main
// window installs the function that sets the label's text. Without one the
// text is only kept (tests read it back).
using LinkLabelSink = void (*)(const std::string& text);
void Link_SetVersionLabelSink(LinkLabelSink sink);
void Link_ShowVersionLabel(const std::string& text);
const std::string& Link_VersionLabelText();

// Waits for CTS: at most polls reads of the modem status, 1 ms apart.
bool Corvan_WaitCts(FT_HANDLE handle, int polls);
