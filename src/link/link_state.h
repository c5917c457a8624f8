// The module link's shared state: the request/reply header, the two frame
// buffers, the programmer link state and the module identity.
//
// Every exchange with the programmer reads and writes these globals; they are
// declared here and defined once, in link_state.cpp. Nothing else defines
// state of the link.
//
// Invariants
//   - gTxBuf and gRxBuf hold one frame each; frame byte k is element k.
//   - After a reply, gRxBuf bytes past the reply's length are 0 (a decoder
//     that reads past the data sees zeros, never an earlier reply).
//   - gFtHandle is 0 until the first successful open; it names an open port
//     handle of the USB layer afterwards.
//   - At most one of gCorvanG3 and gCorvanGen2 is set.
#pragma once

#include <array>
#include <cstdint>

#include "platform/usb/ft_port.h"

// ---- Frame buffers ----

// 129 bytes: a 5-byte header and at most 124 data bytes.
constexpr int kLinkBufSize = 129;
// The most data bytes a reply may announce and still fit in gRxBuf.
constexpr int kLinkMaxReplyData = kLinkBufSize - 5;

using LinkBuf = std::array<uint8_t, kLinkBufSize>;

// The request frame; also the module image the settings encoders fill before
// a block write (bytes 5 onward).
extern LinkBuf gTxBuf;
// The last reply: header in bytes 0 to 4, data from byte 5.
extern LinkBuf gRxBuf;

// ---- The request/reply header ----
//
// The caller fills it before an exchange; afterwards the fields hold the
// reply's header (see link_transact.h for which field takes which byte).
struct RequestHeader {
  uint8_t Id = 0;      // target address / reply byte 0
  uint8_t IdSub = 0;   // ID sub-byte / reply byte 1
  uint8_t Cmd = 0;     // command / reply byte 2: the echo or a reply code
  uint8_t CmdSub = 0;  // sub-command / reply byte 3
  uint8_t Len = 0;     // request length byte / reply data count
  uint8_t Dat1 = 0;    // frame byte 5
  uint8_t Dat2 = 0;    // frame byte 6
  int32_t Ok = 0;      // 1 when a complete reply arrived
  int32_t Spare = 0;   // passed along by some block writers, never read
};
extern RequestHeader gRequestHeader;

// The header fields under the names every caller uses.
inline uint8_t& gReqId = gRequestHeader.Id;
inline uint8_t& gReqIdSub = gRequestHeader.IdSub;
inline uint8_t& gReqCmd = gRequestHeader.Cmd;
inline uint8_t& gReqCmdSub = gRequestHeader.CmdSub;
inline uint8_t& gReqLen = gRequestHeader.Len;
inline uint8_t& gReqDat1 = gRequestHeader.Dat1;
inline uint8_t& gReqDat2 = gRequestHeader.Dat2;
inline int32_t& gReqOk = gRequestHeader.Ok;
inline int32_t& gReqSpare = gRequestHeader.Spare;

// ---- Programmer link state ----

extern FT_HANDLE gFtHandle;       // the open programmer; 0 until first opened
extern uint32_t gFtDevCount;      // devices found by the last device-list build
extern FT_STATUS gFtStatus;       // status of the last port call made by the link
extern int32_t gCorvanG3;         // the open programmer is a G3
extern int32_t gCorvanGen2;       // the open programmer is a Gen 2
extern int32_t gCorvanKnownPid;   // G3, or a Gen 2 with the chip's default product id
extern int32_t gCorvanHighSpeed;  // the Gen 2 line runs at 2,000,000 baud
extern int32_t gLinkOpen;         // result of the last Corvan_Open made by a transaction
// 1 when the last Corvan_Transact or Corvan_TransactFixed wrote its request
// (the programmer was open and raised CTS). After a failure it tells "the
// request went out and nothing came back" from "it never went out"; both
// leave LinkErr_NoResponse in the Cmd field.
extern int32_t gLinkRequestSent;

// The programmer's firmware version as the version query left it (major,
// minor, build; 0.0.0 until a programmer has been found), and the program's
// own version. The shell shows them; the link writes and compares them.
//
extern uint8_t gProgFwVersion;
extern uint8_t gProgFwVersionMinor;
extern uint8_t gProgFwVersionBuild;

// The program's own version, (major * 256 + minor) * 256 + build. The link
// compares it with 5.07.00, the first version that switches Gen 2
// programmers to 2,000,000 baud.
constexpr uint32_t kProgramVersionNo = (6 * 256 + 1) * 256 + 12;
extern uint32_t gProgramVersionNo;
constexpr uint32_t kHighSpeedMinVersionNo = (5 * 256 + 7) * 256;

// ---- Module identity ----
//
// State of the module identification (reading the reported module id,
// mapping it to an address, telling the structure generation and the
// capability words). Declared here so that the foundation's limit table, the
// settings model and the files can read it; the identification procedures
// that fill it are built on top of the link.

// Reported-id ranges and single ids, filled at start-up: five ranges of two
// bytes (low, high) followed by seven single ids.
constexpr int kEcmIdTableSize = 17;
extern std::array<uint8_t, kEcmIdTableSize> gEcmIdTable;

extern int32_t gGen2Product;      // the module is a Gen 2 module
extern uint8_t gEcmTargetId;      // target address, copied after the id mapping
extern int32_t gExtDataStructNo;  // structure generation 0 to 7

// Capability words of the product groups, as read from the module.
extern uint32_t gTess_CapabilityWord;
extern uint32_t gArdo_CapabilityWord;
extern uint32_t gSd_CapabilityWord;
extern uint32_t gIdle_CapabilityWord;
extern uint32_t gAcc_CapabilityBits;
extern uint32_t gIrRf_CapabilityWord;
extern uint32_t gTelem_CapabilityBits;

// ---- Module identification: the identification block and its decoders ----
//
// Written by Ecm_ReadId, Ecm_Identify, Ecm_Decode_Id, the capability
// decoders and the identification-block settings decoders
// (module_identity.h); defined in ident_state.cpp.

extern int32_t gEcmReadIdError;  // error result of Ecm_ReadId, kept by the reading roads

// EcmIdInfo: the head of the identification block. A field that a block does
// not carry is cleared when the block is decoded, so that no value of an
// earlier module survives into the next identification.
extern uint32_t gEcmIdByte5;           // the module's product set (numbering of gProducts)
extern uint32_t gEcmOptionBits;        // capability bits
extern uint32_t gEcmOptionByte_Cur;    // setting bits as read
extern uint32_t gEcmOptionBits2;       // extended capability bits (generation 2, capability bit 9)
extern uint32_t gEcmSettingBits2_Cur;  // extended setting bits (same condition)
extern uint32_t gEcmOptionBits3;       // kept and written back unchanged
extern uint16_t gEcmIdKeptWord;        // kept and written back unchanged
// The New twins that the identification-block encoders send.
extern uint32_t gEcmOptionByte_New;
extern uint32_t gEcmSettingBits2_New;

// gIdle_Gen15OptionWord (option word of a generation-1.5 idle-control
// module) is a single-instance field of the idle-control record.

// Frame positions used by the first-generation speed-control decoder and
// encoder; set by Ecm_Identify for reported IDs 0x61 to 0x6E.
extern int32_t gArdoScaleBytesPos;
extern int32_t gArdoLiftTruckIdPos;
extern int32_t gArdoTractionDiffPos;
extern int32_t gArdoTractionIdleNoisePos;
extern int32_t gArdoTractionWotSpeedPos;
extern int32_t gArdoTractionDiff2Pos;

// gTess_BrakePedalDeClutchShown and gTess_BrakePedalDeClutchAuxShown, the
// display switches that Ecm_Identify sets, are single-instance fields of the
// Tessarin record.

// Puts the globals of this block back to their start-up values.
void Ident_ResetState();

// Puts every global of this header back to its start-up value (the id table
// stays empty until its start-up fill). Tests call it in their fixtures.
void Link_ResetState();
