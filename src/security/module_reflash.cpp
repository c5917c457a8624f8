// The module re-flash exchanges: identification and keep-alive
// (module_reflash.h).
#include "security/module_reflash.h"

#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "platform/sys/message_box.h"

// Talks to the module through one routine, Exchange, which sends a frame from gTxBuf and leaves
// the reply in gRxBuf for its caller to judge. ModuleReflash_Identify opens the link, decodes the
// reply into gModuleIdentity and shows it; ModuleReflash_KeepAliveOnce checks one fixed reply over
// a link that must already be open. Both clear RTS after an exchange that got as far as sending.
int32_t gFwVersionOverride = 0;
ModuleIdentity gModuleIdentity;

namespace {

constexpr int kCtsPolls = 250;
constexpr uint32_t kIdentifyReadMs = 10000;
constexpr uint8_t kIdQuillZone = 0xA0;
constexpr uint8_t kIdBigQuillFamily = 0xBE;
constexpr uint8_t kKeepAlive[8] = {0x5F, 0x00, 0x00, 0x02, 0x7F, 0x80, 0x00, 0x1A};

const char* kNotReflashable =
    "This ECM cannot be Re-Flashed here: it is none of QuillZone, QuillMini or QuillMax";
const char* kNotResponding = "Corvan is NOT Responding, check you connections and re-start the Corvan Program";

void Error(const std::string& text) { Msg_Box(text, " ", MsgBox_IconError); }
std::string Num(int v) { return " " + std::to_string(v); }

uint16_t Digit(uint8_t c) { return c >= '0' && c <= '9' ? static_cast<uint16_t>(c - '0') : 0; }

// Blanks inside the text stay; a text of nothing but junk gives an empty string, since e stops at
// b.
std::string TrimModuleText(const std::string& s) {
  auto isJunk = [](char c) { return c == '\0' || c == '\n' || c == '\r' || c == ' '; };
  size_t b = 0, e = s.size();
  while (b < e && isJunk(s[b])) ++b;
  while (e > b && isJunk(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Writes frame (n bytes) after the clear-to-send wait and reads the 5-byte
// header and its payload; false when CTS never came (after its message).
// got receives the bytes read.
bool Exchange(const uint8_t* frame, uint32_t n, uint32_t fixedReply, uint32_t& got) {
  got = 0;
  // Drops bytes left from an earlier exchange, so that the reply starts at gRxBuf[0].
  gFtStatus = FT_Purge(gFtHandle, FT_PURGE_RX);
  if (!Corvan_WaitCts(gFtHandle, kCtsPolls)) {
    Error(kNotResponding);
    return false;
  }
  std::copy(frame, frame + n, gTxBuf.begin());
  uint32_t done = 0;
  gFtStatus = FT_Write(gFtHandle, gTxBuf.data(), n, &done);
  // RTS stays set on every return of true, and the caller has to clear it.
  gFtStatus = FT_SetRts(gFtHandle);
  // Bytes that a short read does not deliver then read as 0, not as the previous reply.
  gRxBuf.fill(0);
  if (fixedReply) {
    gFtStatus = FT_Read(gFtHandle, gRxBuf.data(), fixedReply, &got);
    return true;
  }
  gFtStatus = FT_Read(gFtHandle, gRxBuf.data(), 5, &got);
  // True means only that the frame went out; a missing or short reply shows in got alone.
  if (got < 5) return true;
  uint32_t want = gRxBuf[4], more = 0;
  // got stays 5 here, so ModuleReflash_Identify counts a payload of 0 and rejects the reply.
  if (want > static_cast<uint32_t>(kLinkMaxReplyData)) return true;  // no reply of ours
  if (want > 0) gFtStatus = FT_Read(gFtHandle, gRxBuf.data() + 5, want, &more);
  got += more;
  return true;
}

}  // namespace

EcmRowIds ModuleReflash_RowIds(int32_t family) {
  switch (family) {
    case 1: return {0x5E5, 0x5E8, 0x5EB, 0x5EE};
    case 2: return {0x5E6, 0x5E9, 0x5EC, 0x5EF};
    case 3: return {0x5E7, 0x5EA, 0x5ED, 0x5F0};
    case 4: return {0x609, 0x60A, 0x60B, 0x60C};
    default: return {0, 0, 0, 0};
  }
}

int32_t ModuleReflash_Identify(UiHandle dlg) {
  // Cleared before anything can fail, so each failure path returns 0; word, version and text keep
  // their earlier values then.
  gModuleIdentity.family = 0;
  if (!Corvan_Open(gFtHandle)) return 0;
  gFtStatus = FT_Purge(gFtHandle, FT_PURGE_RX);
  gFtStatus = FT_SetTimeouts(gFtHandle, kIdentifyReadMs, kLinkTimeoutMs);
  uint32_t got = 0;
  if (Exchange(Cmd_ModuleSync, sizeof Cmd_ModuleSync, 0, got)) {
    uint32_t payload = got >= 5 ? got - 5 : 0;
    // The fields read below end at gRxBuf[15], hence 11 payload bytes. The second test catches a
    // cut reply: with 20 announced and 15 received, got is 20, less than 25.
    if (payload < 11 || got < 5u + gRxBuf[4]) {
      Error("Failed to Synchronize Com with ECM");
    } else {
      for (int id : {IDC_ECM_Module, IDC_ECM_FwVersion, IDC_ECM_FwText}) Ui_Show(dlg, id, true);
      gModuleIdentity.word = static_cast<uint16_t>(gRxBuf[5] | (gRxBuf[6] << 8));
      for (int i = 0; i < 3; ++i) gModuleIdentity.version[i] = Digit(gRxBuf[7 + static_cast<size_t>(i)]);
      gModuleIdentity.text = TrimModuleText(std::string(reinterpret_cast<const char*>(&gRxBuf[10]), 6));
      Ui_SetText(dlg, IDC_ECM_FwVersion,
                 "Firmware Version: " + Format_Mask(gModuleIdentity.version[0], "##0") + "." +
                     Format_Mask(gModuleIdentity.version[1], "##0") + "." +
                     Format_Mask(gModuleIdentity.version[2], "##0"));
      Ui_SetText(dlg, IDC_ECM_FwText, gModuleIdentity.text);
      uint8_t id = gRxBuf[0];
      uint16_t word = gModuleIdentity.word;
      // For the second id, word 256 has bit 1 clear and gives family 2, 258 has it set and gives
      // 3, and 1 matches neither and leaves 0.
      if (id == kIdQuillZone) gModuleIdentity.family = 1;
      else if (id == kIdBigQuillFamily && word == 256) gModuleIdentity.family = 2;
      else if (id == kIdBigQuillFamily && (word & 2)) gModuleIdentity.family = 3;
      if (gModuleIdentity.family != 0) {
        Ui_SetText(dlg, IDC_ECM_Module, std::string("ECM: ") +
                                            (gModuleIdentity.family == 1   ? "QuillZone"
                                             : gModuleIdentity.family == 2 ? "QuillMini"
                                                                           : "QuillMax"));
      } else {
        // A module that answered but is of no family this screen knows:
        // say so, rather than leave "ECM:" and a Re-Flash that does nothing.
        Ui_SetText(dlg, IDC_ECM_Module, "ECM: not supported");
        Msg_Box(kNotReflashable + std::string(" (ECM ID =") + Num(id) + ", Module =" + Num(word) + ")", " ",
                MsgBox_IconExclamation);
      }
    }
    gFtStatus = FT_ClrRts(gFtHandle);
  }
  // Also reached when the exchange failed, so the long read time-out does not outlast the
  // identification.
  gFtStatus = FT_SetTimeouts(gFtHandle, kLinkTimeoutMs, kLinkTimeoutMs);
  return gModuleIdentity.family;
}

KeepAliveResult ModuleReflash_KeepAliveOnce() {
  uint32_t got = 0;
  // RTS was not set on this path, so there is nothing to clear.
  if (!Exchange(kKeepAlive, sizeof kKeepAlive, 6, got)) return KeepAlive_NoCts;
  gFtStatus = FT_ClrRts(gFtHandle);
  if (got < 6) {
    Error("Corvan Timed-out Waiting for ECM");
    return KeepAlive_Lost;
  }
  // Has to come before the general mismatch test below, which would also catch this answer and
  // show the wrong message.
  if (gRxBuf[2] == 0x3C && gRxBuf[5] == 0x80) {
    Error("ECM Timed-out ");
    return KeepAlive_Lost;
  }
  if (gRxBuf[2] != 0x3C || gRxBuf[5] != 0x14) {
    Error("Loss of ECM Synch, ID = " + Num(gRxBuf[0]) + " CMD = " + Num(gRxBuf[2]) + " Data1 = " + Num(gRxBuf[5]));
    return KeepAlive_Lost;
  }
  return KeepAlive_InSync;
}

// The first differing part decides: 2.0.0 is newer than 1.9.9. Equal versions give false.
bool ModuleReflash_FileIsNewer(const uint16_t file[3], const uint16_t module[3]) {
  if (file[0] != module[0]) return file[0] > module[0];
  if (file[1] != module[1]) return file[1] > module[1];
  return file[2] > module[2];
}
