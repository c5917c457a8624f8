// The request and reply transactions: Corvan_Transact, Corvan_TransactFixed
// and Corvan_ReadReply, the reply-code messages and the retired-module check.
//
// Request frame (gTxBuf) by the length rule of Corvan_Transact, L = length:
//
//   condition (first match)        byte 4  byte 5  byte 6  bytes 7..   frame
//   CmdSub 0x81 or 0x82, or L = 3  3       Dat1    Dat2    as left     8
//   L >= 4                         L       Dat1    Dat2    as left     5 + L
//   L = 0, 1 or 2                  1       0       -       -           6
//
// Reply frame (gRxBuf):
//
//   OFFSET  SIZE  MEANING
//   0       1     ID of the answering unit
//   1       1     IDsub
//   2       1     Cmd: the echo of the request's command, or a reply code
//   3       1     CmdSub
//   4       1     N, the number of data bytes (at most 124 to fit)
//   5       N     data
//
// After every read, the bytes of gRxBuf past what arrived are cleared, so a
// decoder never sees an earlier reply's data. A header announcing more than
// 124 data bytes cannot be held and counts as a failed attempt. When no
// complete reply came (no programmer, CTS never raised, silence), the Cmd
// field holds LinkErr_NoResponse rather than the request's command, so that
// a caller comparing it with its command cannot take the failure for an
// echo; Corvan_ReplyAccepted tests both the flag and the echo.
//
// A reply whose header echoes the command but whose data never came whole
// (cut short, or announcing more than the frame holds) is a failed exchange
// like silence: after the last attempt it shows one message of its own, so
// no caller has to tell it apart from a reply code.
#include <string>

#include "foundation/format_mask.h"
#include "platform/sys/message_box.h"
#include "link/link_transact.h"
#include "platform/sys/clock.h"

namespace {

constexpr int kAttempts = 3;
constexpr int kCtsPolls = 500;
constexpr uint32_t kRetryPauseMs = 100;

const char* kNotResponding = "Corvan is NOT Responding, check you connections and re-start the Corvan Program";
const char* kNoResponseGen2 =
    "Corvan is not responding - Make sure the Corvan USB Driver software is installed correctly.  Code: ";
const char* kIncompleteReply =
    "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: ";
const char* kNoResponseG3 =
    "Corvan_G3 is not responding - Make sure the Corvan USB Driver software is installed correctly.  Code: ";

LinkLabelSink gLabelSink = nullptr;
std::string gLabelText;

void ClearRxFrom(size_t k) {
  for (size_t i = k; i < gRxBuf.size(); ++i) gRxBuf[i] = 0;
}

struct CodeText {
  uint8_t code;
  const char* text;
  unsigned icon;
};
const CodeText kCodeTexts[] = {
    {LinkErr_BadChecksum, "Corvan detected a data transmission error (Bad Check Sum).  Code: ", MsgBox_IconError},
    {LinkErr_ReflashInit, "Corvan Re-Flash initialization error.  Code: ", MsgBox_IconError},
    {LinkErr_EcmTimeout, "The Control Unit timed out - Check Control Unit connection & cycle Ignition.  Code: ",
     MsgBox_IconError},
    {LinkErr_EcmNotConnected, "Control Unit is not connected to Corvan, or Ignition is not turned ON.  Code: ",
     MsgBox_IconError},
    {LinkErr_EcmBusy, "Control Unit is busy resetting.  Code: ", MsgBox_IconExclamation},
    {LinkErr_WrongEcm, "Wrong Control Unit connected to Corvan.  Code: ", MsgBox_IconError},
    {LinkErr_WrongProgrammer, "Wrong Corvan is detected.  Code: ", MsgBox_IconError},
};

const CodeText* FindCode(uint8_t code) {
  for (const CodeText& c : kCodeTexts)
    if (c.code == code) return &c;
  return nullptr;
}

// The reply-code message of Corvan_Transact (full) or Corvan_ReadReply.
void ShowCode(uint8_t code, uint8_t dat1, bool full) {
  if (code == LinkErr_NoResponse) {
    if (!full) {
      Msg_Box(kNoResponseGen2 + Link_Code(code), " ", MsgBox_IconError);
      return;
    }
    if (gCorvanG3) {
      Msg_Box(kNoResponseG3 + Link_Code(code), " ", MsgBox_IconError);
      return;
    }
    // The programmer check's first version query asks in silence: no
    // answer there means a Gen 2 programmer already at 2,000,000 baud.
    if (gLinkQuietSilence == 0) Msg_Box(kNoResponseGen2 + Link_Code(code), " ", MsgBox_IconError);
    return;
  }
  if (code == LinkErr_MissedData) {
    std::string text = "Corvan missed the data transfer from your PC.  Code: " + Link_Code(code);
    if (full) Msg_Box(text + "   : " + Link_Code(dat1), "  ", MsgBox_IconError);
    else Msg_Box(text + "   " + Link_Code(dat1), " ", MsgBox_IconError);
    return;
  }
  if (const CodeText* c = FindCode(code)) {
    Msg_Box(c->text + Link_Code(code), " ", c->icon);
    return;
  }
  Msg_Box(kNoResponseGen2 + Link_Code(code), " ", MsgBox_IconError);
  if (!full) return;
  std::string dump = "ID, IDsub, Cmd, CmdSub, Len, Dat1, Dat2:";
  for (int i = 0; i < 7; ++i) {
    if (i) dump += " : ";
    dump += " " + std::to_string(gRxBuf[static_cast<size_t>(i)]);
  }
  Msg_Box(dump, "", MsgBox_TaskModal);
}

void RetiredCheck(uint8_t id) {
  if (id >= 0x70 && id <= 0x73)
    Msg_Box("Your Tessarin unit is no longer supported by this Corvan version. Use Corvan version 2.XX or 3.XX ",
            " ", MsgBox_IconExclamation);
  else if (id == 0x66 || id == 0x67 || id == 0x69 || id == 0x6A)
    Msg_Box("Your Ardo1 unit is no longer supported by this Corvan version. Use Corvan version 2.XX or 3.XX ",
            " ", MsgBox_IconExclamation);
}

// Builds the request of Corvan_Transact in gTxBuf; returns its length.
int BuildRequest(uint8_t id, uint8_t idSub, uint8_t cmd, uint8_t cmdSub, uint8_t len, uint8_t dat1,
                 uint8_t dat2) {
  int frame = Corvan_RequestFrameLength(cmdSub, len);
  gTxBuf[0] = id;
  gTxBuf[1] = idSub;
  gTxBuf[2] = cmd;
  gTxBuf[3] = cmdSub;
  if (frame == 6) {
    gTxBuf[4] = 1;
    gTxBuf[5] = 0;
  } else {
    gTxBuf[4] = frame == 8 ? 3 : len;
    gTxBuf[5] = dat1;
    gTxBuf[6] = dat2;
  }
  return frame;
}

}  // namespace

int Corvan_RequestFrameLength(uint8_t cmdSub, uint8_t len) {
  if (cmdSub == 0x81 || cmdSub == 0x82 || len == 3) return 8;
  if (len >= 4) return 5 + len;
  return 6;
}

std::string Link_Code(int value) { return Format_Mask(value, "###"); }

bool Corvan_WaitCts(FT_HANDLE handle, int polls) {
  for (int i = 0; i < polls; ++i) {
    uint32_t status = 0;
    if (FT_GetModemStatus(handle, &status) == FT_OK && (status & FT_MODEM_STATUS_CTS)) return true;
    Sys_SleepMs(1);
  }
  return false;
}

bool Corvan_ReplyAccepted(uint8_t cmdSent) { return gReqOk == 1 && gReqCmd == cmdSent; }

void Link_SetVersionLabelSink(LinkLabelSink sink) { gLabelSink = sink; }
void Link_ShowVersionLabel(const std::string& text) {
  gLabelText = text;
  if (gLabelSink) gLabelSink(text);
}
const std::string& Link_VersionLabelText() { return gLabelText; }

void Corvan_Transact(FT_HANDLE& handle, uint8_t& id, uint8_t& idSub, uint8_t& cmd, uint8_t& cmdSub,
                     uint8_t& len, uint8_t& dat1, uint8_t& dat2, int32_t& ok) {
  ok = 0;
  gLinkRequestSent = 0;
  gLinkOpen = Corvan_Open(handle);
  if (!gLinkOpen) {
    Link_ShowVersionLabel("No Corvan");
    cmd = LinkErr_NoResponse;
    RetiredCheck(id);
    return;
  }
  const uint8_t reqCmd = cmd;
  int frame = BuildRequest(id, idSub, cmd, cmdSub, len, dat1, dat2);
  if (frame > kLinkBufSize) {
    // A request that does not fit the frame buffer is never sent.
    cmd = LinkErr_NoResponse;
    return;
  }
  int code = -1;  // Cmd byte of the last header that arrived
  for (int attempt = 0; attempt < kAttempts && !ok; ++attempt) {
    gFtStatus = FT_Purge(handle, FT_PURGE_RX);
    if (!Corvan_WaitCts(handle, kCtsPolls)) {
      Msg_Box(kNotResponding, " ", MsgBox_IconError);
      cmd = LinkErr_NoResponse;
      return;
    }
    uint32_t done = 0;
    gFtStatus = FT_Write(handle, gTxBuf.data(), static_cast<uint32_t>(frame), &done);
    gLinkRequestSent = 1;
    FT_SetRts(handle);
    gFtStatus = FT_Read(handle, gRxBuf.data(), 5, &done);
    if (done < 5) {
      ClearRxFrom(done);
      Sys_SleepMs(kRetryPauseMs);
    } else {
      code = gRxBuf[2];
      uint32_t n = gRxBuf[4];
      if (n > static_cast<uint32_t>(kLinkMaxReplyData)) {
        // More than the buffer holds: a failed attempt, nothing of it read.
        ClearRxFrom(5);
      } else {
        FT_Read(handle, gRxBuf.data() + 5, n, &done);
        ClearRxFrom(5 + done);
        if (done == n) {
          ok = 1;
          id = gRxBuf[0];
          idSub = gRxBuf[1];
          cmdSub = gRxBuf[3];
          len = gRxBuf[4];
          dat1 = gRxBuf[5];
          dat2 = gRxBuf[6];
        }
      }
    }
    FT_ClrRts(handle);
  }
  uint8_t last = code < 0 ? uint8_t{LinkErr_NoResponse} : static_cast<uint8_t>(code);
  if (last != reqCmd) ShowCode(last, dat1, true);
  else if (!ok) Msg_Box(kIncompleteReply + Link_Code(last), " ", MsgBox_IconError);
  cmd = last;
  RetiredCheck(id);
}

void Corvan_TransactFixed(FT_HANDLE& handle, uint8_t& id, uint8_t& idSub, uint8_t& cmd, uint8_t& cmdSub,
                          uint8_t& len, int32_t& ok) {
  ok = 0;
  gLinkRequestSent = 0;
  gLinkOpen = Corvan_Open(handle);
  if (!gLinkOpen) {
    Link_ShowVersionLabel("No Corvan");
    cmd = LinkErr_NoResponse;
    return;
  }
  int frame = 5 + len;
  if (frame > kLinkBufSize) {
    cmd = LinkErr_NoResponse;
    return;
  }
  for (int attempt = 0; attempt < kAttempts && !ok; ++attempt) {
    gFtStatus = FT_Purge(handle, FT_PURGE_RX);
    if (!Corvan_WaitCts(handle, kCtsPolls)) {
      Msg_Box(kNotResponding, " ", MsgBox_IconError);
      cmd = LinkErr_NoResponse;
      return;
    }
    gTxBuf[0] = id;
    gTxBuf[1] = idSub;
    gTxBuf[2] = cmd;
    gTxBuf[3] = cmdSub;
    gTxBuf[4] = len;
    uint32_t done = 0;
    gFtStatus = FT_Write(handle, gTxBuf.data(), static_cast<uint32_t>(frame), &done);
    gLinkRequestSent = 1;
    FT_SetRts(handle);
    gFtStatus = FT_Read(handle, gRxBuf.data(), 6, &done);
    ClearRxFrom(done);
    if (done == 6) {
      ok = 1;
      id = gRxBuf[0];
      idSub = gRxBuf[1];
      cmd = gRxBuf[2];
      cmdSub = gRxBuf[3];
      len = gRxBuf[4];
    } else {
      Sys_SleepMs(kRetryPauseMs);
    }
    FT_ClrRts(handle);
  }
  gFtStatus = FT_Purge(handle, FT_PURGE_RX);
  if (!ok) cmd = LinkErr_NoResponse;
}

void Corvan_ReadReply(FT_HANDLE& handle, uint8_t& id, uint8_t& idSub, uint8_t& cmd, uint8_t& cmdSub,
                      uint8_t& len, uint8_t& dat1, uint8_t& dat2, int32_t& ok) {
  ok = 0;
  const uint8_t expected = cmd;
  gFtStatus = FT_Purge(handle, FT_PURGE_RX);
  FT_SetRts(handle);
  int code = -1;
  uint32_t done = 0;
  gFtStatus = FT_Read(handle, gRxBuf.data(), 5, &done);
  if (done < 5) {
    ClearRxFrom(done);
  } else {
    code = gRxBuf[2];
    uint32_t n = gRxBuf[4];
    len = gRxBuf[4];
    if (n > static_cast<uint32_t>(kLinkMaxReplyData)) {
      ClearRxFrom(5);
    } else {
      FT_Read(handle, gRxBuf.data() + 5, n, &done);
      ClearRxFrom(5 + done);
      if (done == n) {
        ok = 1;
        id = gRxBuf[0];
        idSub = gRxBuf[1];
        cmdSub = gRxBuf[3];
        dat1 = gRxBuf[5];
        dat2 = gRxBuf[6];
      }
    }
  }
  FT_ClrRts(handle);
  uint8_t last = code < 0 ? uint8_t{LinkErr_NoResponse} : static_cast<uint8_t>(code);
  if (last != expected) ShowCode(last, dat1, false);
  cmd = last;
}
