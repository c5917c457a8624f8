// The command set's procedures: requests by name, the programmer check with
// its speed switch and version text, the Gen 2 update start and the
// streamed capture.
#include "link/corvan_commands.h"

#include "foundation/format_mask.h"
#include "platform/sys/message_box.h"
#include "platform/sys/clock.h"
#include "platform/sys/install_settings.h"

namespace {

constexpr uint32_t kProbeTimeoutMs = 100;
constexpr uint32_t kStallPauseMs = 100;

void AskVersion() {
  gReqId = kAddrProgrammer;
  gReqIdSub = 0;
  gReqCmd = Cmd_ProgVersion.cmd;
  gReqCmdSub = Cmd_ProgVersion.cmdSub;
  gReqLen = 1;
  Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gProgFwVersion,
                  gProgFwVersionMinor, gReqOk);
}

}  // namespace

uint8_t Corvan_G3VersionDigit(uint8_t c) {
  const uint8_t d = static_cast<uint8_t>(c - '0');
  return d > 9 ? static_cast<uint8_t>(c - 'A' + 10) : d;
}

bool Corvan_Request(uint8_t address, CorvanCommand command, uint8_t len, uint8_t dat1, uint8_t dat2,
                    uint8_t idSub) {
  gReqId = address;
  gReqIdSub = idSub;
  gReqCmd = command.cmd;
  gReqCmdSub = command.cmdSub;
  gReqLen = len;
  gReqDat1 = dat1;
  gReqDat2 = dat2;
  Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
  return Corvan_ReplyAccepted(command.cmd);
}

bool Corvan_RequestFixed(uint8_t address, CorvanCommand command, uint8_t len, uint8_t idSub) {
  gReqId = address;
  gReqIdSub = idSub;
  gReqCmd = command.cmd;
  gReqCmdSub = command.cmdSub;
  gReqLen = len;
  Corvan_TransactFixed(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqOk);
  return Corvan_ReplyAccepted(command.cmd);
}

bool Corvan_QueryVersion() {
  if (!Corvan_Open(gFtHandle)) return false;
  gFtStatus = FT_SetTimeouts(gFtHandle, kProbeTimeoutMs, kProbeTimeoutMs);
  // A Gen 2 programmer that may already run at 2,000,000 baud is asked in
  // silence: no answer at 115,200 baud is the sign of it, not a failure.
  const bool mayProbe = !gCorvanG3 && !gCorvanHighSpeed && gProgramVersionNo >= kHighSpeedMinVersionNo;
  gLinkQuietSilence = mayProbe ? 1 : 0;
  AskVersion();
  gLinkQuietSilence = 0;
  // Only a query that went out and met silence is the sign of a programmer
  // at the other speed; one that never went out (CTS, open) is not.
  if (mayProbe && gLinkRequestSent && gReqOk == 0 && gReqCmd == LinkErr_NoResponse) {
    gCorvanHighSpeed = 1;
    gFtStatus = FT_SetBaudRate(gFtHandle, kBaudGen2High);
    if (gFtStatus != FT_OK) Msg_Box("Baud rate did not Get Set ", " ", MsgBox_IconError);
    AskVersion();
  }
  gFtStatus = FT_SetTimeouts(gFtHandle, kLinkTimeoutMs, kLinkTimeoutMs);
  return gLinkOpen != 0;
}

std::string Corvan_ProgrammerVersionText() {
  if (!Corvan_QueryVersion()) {
    Link_ShowVersionLabel("No Corvan");
    return "No Corvan";
  }
  // Without an answer the version bytes are an earlier programmer's: the
  // label keeps what it says.
  if (!Corvan_ReplyAccepted(Cmd_ProgVersion.cmd)) return Link_VersionLabelText();
  if (gCorvanG3 && gRxBuf[4] >= 17) {
    gProgFwVersion = Corvan_G3VersionDigit(gRxBuf[6]);
    gProgFwVersionMinor = Corvan_G3VersionDigit(gRxBuf[7]);
    gProgFwVersionBuild = Corvan_G3VersionDigit(gRxBuf[8]);
  }
  std::string text = "Version " + Format_Mask(gProgFwVersion, "##") + "." + Format_Mask(gProgFwVersionMinor, "00");
  Link_ShowVersionLabel(text);
  return text;
}

bool Corvan_StartGen2Reflash() {
  // The 19 pattern bytes are shared with the programmer's firmware: a value
  // of the installation, not of the code.
  std::vector<uint8_t> pattern;
  if (!Sys_Install_ReflashStartPattern(pattern)) {
    Msg_Box("The programmer settings of this installation cannot be read or made: ReflashStartPattern", " ",
            MsgBox_IconError);
    return false;
  }
  // ID, IDsub and CmdSub stay as the version reply left them.
  gReqCmd = Cmd_ProgReflashStart.cmd;
  gReqLen = 0x14;
  unsigned sum = gReqId + gReqIdSub + gReqCmd + gReqCmdSub + gReqLen;
  for (size_t i = 0; i < kReflashStartPatternSize; ++i) {
    gTxBuf[5 + i] = pattern[i];
    sum += pattern[i];
  }
  gTxBuf[24] = static_cast<uint8_t>(-sum);
  Corvan_TransactFixed(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqOk);
  return Corvan_ReplyAccepted(Cmd_ProgReflashStart.cmd);
}

bool Corvan_StreamCapture(uint8_t address, CorvanCommand start, int samples, const std::string& name,
                          const std::string& stallWord, std::vector<uint16_t>& out, CaptureOutcome* outcome,
                          CaptureProgress progress) {
  CaptureOutcome local;
  CaptureOutcome& result = outcome ? *outcome : local;
  result = CaptureOutcome{};
  if (samples < 0) samples = 0;
  if (samples > 0xFFFF) samples = 0xFFFF;
  out.assign(static_cast<size_t>(samples) * kCaptureChannels, 0);
  gTxBuf[5] = static_cast<uint8_t>(samples >> 8);
  gTxBuf[6] = static_cast<uint8_t>(samples);
  Corvan_RequestFixed(address, start, 2);
  // The start reply is not judged (the stream and its confirmation are),
  // but without an open programmer there is nothing to read: Corvan_Open
  // has already said so.
  if (!gLinkOpen) return false;

  FT_SetRts(gFtHandle);
  for (int s = 0; s < samples; ++s) {
    for (int c = 0; c < kCaptureChannels; ++c) {
      uint8_t two[2] = {0, 0};
      uint32_t got = 0;
      FT_Read(gFtHandle, two, 2, &got);
      if (got < 2) {
        result.end = CaptureEnd::Stalled;
        Msg_Box(name + " Failed - " + stallWord + " Stalled/Timed Out ", " ", MsgBox_IconError);
        Sys_SleepMs(kStallPauseMs);
        FT_ClrRts(gFtHandle);
        FT_Purge(gFtHandle, FT_PURGE_RX);
        return false;
      }
      out[static_cast<size_t>(c) * static_cast<size_t>(samples) + static_cast<size_t>(s)] =
          static_cast<uint16_t>((two[0] << 8) | two[1]);
    }
    result.completeSamples = s + 1;
    if (progress && ((s + 1) % 100 == 0 || s + 1 == samples)) progress(s + 1, samples);
  }
  uint8_t confirm[6] = {};
  uint32_t got = 0;
  FT_Read(gFtHandle, confirm, 6, &got);
  FT_ClrRts(gFtHandle);
  if (got < 6) {
    result.end = CaptureEnd::NoConfirmation;
    Msg_Box(name + " Failed - NO Confirmation ", " ", MsgBox_IconError);
    return false;
  }
  if (confirm[2] != kCmdLive || confirm[3] != 4) {
    result.end = CaptureEnd::BadConfirmation;
    Msg_Box(name + " Failed - Bad Confirmation Data ", " ", MsgBox_IconError);
    return false;
  }
  result.end = CaptureEnd::Complete;
  return true;
}
