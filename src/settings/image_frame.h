// The image frame: the request/reply header and the two frame buffers that
// the module images are built in and the link sends and receives.
//
// A validator fills gTxBuf from byte 5 on (prefilled from the block just read
// in gRxBuf) and sets the length in the header; the link's transaction sends
// the header and gTxBuf and leaves the reply's header in the same fields and
// the reply in gRxBuf. The images need the frame but no I/O, so the frame
// lives here, below the link; defined in image_frame.cpp.
//
// Invariants
//   - gTxBuf and gRxBuf hold one frame each; frame byte k is element k.
//   - After a reply, gRxBuf bytes past the reply's length are 0 (a decoder
//     that reads past the data sees zeros, never an earlier reply).
#pragma once

#include <array>
#include <cstdint>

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

// Puts the buffers and the header back to zeros.
void ImageFrame_Reset();
