// The programmer's version query, its G3 block transfer and the automatic
// update (prog_reflash.h).
#include "security/prog_reflash.h"

#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "link/reflash_stream.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"
#include "security/reflash_files.h"
#include "security/reflash_transfer.h"
#include "security/sealed_file.h"

// Brings the programmer's firmware to the program's own version and answers version queries for
// the manual screen. The automatic update asks the version, then takes the G3 path with its block
// transfer or the Gen 2 path with its record stream; both refuse an unusable file before they send
// a start request. Replies are read out of the shared gRxBuf, so their fields must be copied
// before another request is sent. Results are kept in the gProgFw globals and in gProgReflashOk.
int32_t gProgReflashOk = 0;

namespace {

const char* kResetProgrammer =
    "Please reset the Corvan programmer (Disconnect & Reconnect the USB Cable) and manually Re-Flash under the "
    "ReFlash Menu";
const char* kFailedToUpdate =
    "Corvan Failed to Update. Please reset the Corvan programmer (Disconnect & Reconnect the USB Cable) and "
    "manually Re-Flash under the ReFlash Menu";
const char* kAboutToUpdate = "Corvan FirmWare is about to update...";
const char* kUpdated = "SUCCESSFUL Corvan FirmWare update";

void ProgReflashError(const std::string& text) { Msg_Box(text, " ", MsgBox_IconError); }
void ProgReflashInfo(const std::string& text) { Msg_Box(text, " ", MsgBox_IconInformation); }

// Decodes one version character: '7' gives 7, 'A' gives 10 and 'C' gives 12. Anything below '0',
// such as a blank, counts as 0.
uint8_t VersionChar(uint8_t c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c > '9') return static_cast<uint8_t>(c - 'A' + 10);
  return 0;
}

// Strips spaces only. For two blanks, "AB" and one blank, b is 2 and the last non-blank is at 3,
// so two characters remain. Empty or all-blank text returns early, because there is no position to
// cut from.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Reads the version, status byte, identity word and text of a G3 version
// reply in gRxBuf (its payload is known to be at least 17 bytes).
void ReadG3Reply() {
  gProgFwVersion = VersionChar(gRxBuf[6]);
  gProgFwVersionMinor = VersionChar(gRxBuf[7]);
  gProgFwVersionBuild = VersionChar(gRxBuf[8]);
  gProgStatusByte = gRxBuf[9];
  // Each byte is widened before its shift, so the top one cannot overflow a signed int. Bytes 78
  // 56 34 12 (hex) give 0x12345678.
  gProgTypeCode = uint32_t{gRxBuf[10]} | uint32_t{gRxBuf[11]} << 8 | uint32_t{gRxBuf[12]} << 16 |
                  uint32_t{gRxBuf[13]} << 24;
  // Takes exactly 8 bytes, so the field needs no terminator in the frame.
  gProgIdText = Trim(std::string(reinterpret_cast<const char*>(&gRxBuf[14]), 8));
}

// True when the identity word of the last reply is the installation's G3.
bool IsOurG3() {
  uint32_t identity = 0;
  // Unreadable settings are told to the user and then count as "not ours", so callers treat both
  // cases alike.
  if (!Sys_Install_G3IdentityValue(identity)) {
    ProgReflashError("The programmer settings of this installation cannot be read or made: G3IdentityValue");
    return false;
  }
  return gProgTypeCode == identity;
}

// The program version packs major, minor and build into one byte each: 0x060102 splits into 6, 1
// and 2.
uint8_t ProgramMajor() { return static_cast<uint8_t>(gProgramVersionNo >> 16); }
uint8_t ProgramMinor() { return static_cast<uint8_t>(gProgramVersionNo >> 8); }
uint8_t ProgramBuild() { return static_cast<uint8_t>(gProgramVersionNo); }

// Records the new version after a successful update without asking the programmer again.
void TakeProgramVersion() {
  gProgFwVersion = ProgramMajor();
  gProgFwVersionMinor = ProgramMinor();
  gProgFwVersionBuild = ProgramBuild();
}

ProgUpdateOutcome UpdateG3(UiHandle mainDlg) {
  // Must come before ReadG3Reply, which reads up to byte 21 of the frame and checks no length
  // itself.
  if (gReqLen < 17) {
    ProgReflashError("Failed to Synchronize Com with Corvan");
    return ProgUpdate_SyncFailed;
  }
  gProgReflashOk = 0;
  ReadG3Reply();
  if (!IsOurG3()) return ProgUpdate_NotIdentified;
  // Any difference leads to an update, so a programmer with newer firmware is taken back to the
  // program's version.
  if (gProgFwVersion == ProgramMajor() && gProgFwVersionMinor == ProgramMinor() &&
      gProgFwVersionBuild == ProgramBuild()) {
    if (gProgStatusByte != 0) Corvan_Request(kAddrProgrammer, CorvanCommand{kCmdModuleRead, 0x00}, 1);
    return ProgUpdate_UpToDate;
  }
  // Fewer than 4 lines is refused without parsing, and the verdict replaces the one in
  // gProgFwIntact.
  gProgFwIntact = gProgFwLineCount < 4 ? 0 : ReflashFile_ParseVersion();
  if (gProgFwIntact == 0) {
    ProgReflashError(" A file that is needed to update the CorvanG3 programmer is missing or Corrupted. Un-install and then "
          "re-install Corvan at the recommended location.");
    return ProgUpdate_FileRefused;
  }
  ProgReflashInfo(kAboutToUpdate);
  if (!Corvan_Request(kAddrProgrammer, Cmd_ProgReflashStart, 1)) {
    ProgReflashInfo(kResetProgrammer);
    Link_ShowVersionLabel("No Sync");
    return ProgUpdate_StartRefused;
  }
  if (ProgReflash_Transfer(mainDlg, kProgKindG3) == 0) {
    ProgReflashError(kFailedToUpdate);
    Link_ShowVersionLabel("No Sync");
    return ProgUpdate_Failed;
  }
  ProgReflashInfo(kUpdated);
  TakeProgramVersion();
  return ProgUpdate_Updated;
}

void SwitchToHighSpeed() {
  // The programmer has just received the program's firmware, so the program's version decides
  // whether it can talk at the high rate. A link already switched is left alone.
  if (gProgramVersionNo >= kHighSpeedMinVersionNo && !gCorvanHighSpeed) {
    gCorvanHighSpeed = 1;
    if (FT_SetBaudRate(gFtHandle, kBaudGen2High) != FT_OK) ProgReflashError("Baud rate did not Get Set ");
  }
}

ProgUpdateOutcome UpdateGen2(UiHandle mainDlg) {
  // Same packing as the program version with a build of 0: 5.07 becomes 0x050700.
  gProgFwVersionNo = (uint32_t{gProgFwVersion} * 256 + gProgFwVersionMinor) * 256;
  // Only major and minor are compared here, while the G3 path compares the build too.
  if (gProgFwVersion == ProgramMajor() && gProgFwVersionMinor == ProgramMinor()) return ProgUpdate_UpToDate;
  if (gReflashLineCount < 4) {
    // A file that failed its seal was not kept: say it is corrupted, not missing.
    ProgReflashError(gReflashFileResult > 0
              ? "A file that is needed to update the Corvan programmer is missing or Corrupted. Un-install and then "
                "re-install Corvan at the recommended location."
              : "A file that is needed to update the Corvan programmer is missing. Un-install and then re-install "
                "Corvan at the recommended location.");
    return ProgUpdate_FileRefused;
  }
  // Every record is checked before the start request: once started, the
  // programmer has no firmware until a stream completes.
  if (!Reflash_RecordsIntact()) return ProgUpdate_FileRefused;
  if (!Corvan_StartGen2Reflash()) {
    ProgReflashInfo(kResetProgrammer);
    Link_ShowVersionLabel("No Sync");
    return ProgUpdate_StartRefused;
  }
  ProgReflashInfo(kAboutToUpdate);
  // Returns no result; the outcome is read from gReflashOk.
  Reflash_Progress(mainDlg);
  if (!gReflashOk) {
    ProgReflashError(kFailedToUpdate + Reflash_FailedLineText());
    Link_ShowVersionLabel("No Sync");
    return ProgUpdate_Failed;
  }
  ProgReflashInfo(kUpdated);
  TakeProgramVersion();
  SwitchToHighSpeed();
  return ProgUpdate_Updated;
}

}  // namespace

int32_t ProgReflash_GetVersion(UiHandle dlg, int32_t reflashRequested) {
  // A query that fails below leaves version 0.0.0 rather than the numbers of an earlier
  // programmer.
  gProgFwVersion = gProgFwVersionMinor = gProgFwVersionBuild = 0;
  if (!Corvan_Open(gFtHandle)) return kProgKindNone;
  // Discards bytes still waiting from earlier traffic, which could otherwise be taken for the
  // start of the reply.
  gFtStatus = FT_Purge(gFtHandle, FT_PURGE_RX);
  if (!Corvan_Request(kAddrProgrammer, Cmd_ProgVersion, 1)) return kProgKindNone;
  if (gReqLen < 17) {
    ProgReflashError("Failed to Synchronize Com with Corvan");
    return kProgKindNone;
  }
  Ui_Show(dlg, IDC_PROG_Kind, true);
  Ui_Show(dlg, IDC_PROG_FwVersion, true);
  Ui_Show(dlg, IDC_PROG_FwText, true);
  ReadG3Reply();
  Ui_SetText(dlg, IDC_PROG_FwVersion,
             "Firmware Version: " + Format_Mask(gProgFwVersion, "##0") + "." + Format_Mask(gProgFwVersionMinor, "##0") +
                 "." + Format_Mask(gProgFwVersionBuild, "##0"));
  Ui_SetText(dlg, IDC_PROG_FwText, gProgIdText);
  // A programmer with a foreign identity word still gets its version and text shown, but the
  // result stays kProgKindNone and the kind label keeps its text.
  int32_t kind = kProgKindNone;
  if (IsOurG3()) {
    kind = kProgKindG3;
    Ui_SetText(dlg, IDC_PROG_Kind, "Corvan G3");
  }
  if (reflashRequested) Corvan_Request(kAddrProgrammer, Cmd_ProgReflashStart, 1);
  else if (gProgStatusByte != 0) Corvan_Request(kAddrProgrammer, Cmd_ProgSkipReflash, 1);
  return kind;
}

int32_t ProgReflash_Transfer(UiHandle dlg, int32_t kind) {
  // Cleared first, so a refused kind does not leave the success of an earlier transfer behind.
  gProgReflashOk = 0;
  if (kind == kProgKindNone) {
    ProgReflashError("Corvan_G3 Connection Failed");
    return 0;
  }
  if (kind != kProgKindG3) {
    ProgReflashError("Un-Identified Corvan_G3");
    return 0;
  }
  ReflashRun run;
  run.dlg = dlg;
  run.progressId = kMainProgressBarId;
  run.ackCmd = kReflashAckCmdProgrammer;
  gProgReflashOk = Reflash_SendLines(run, gProgFwLines, gProgFwLineCount);
  return gProgReflashOk;
}

ProgUpdateOutcome ProgReflash_AutoUpdate(UiHandle mainDlg) {
  // The version query with its speed switch, as the programmer check of the
  // link runs it; it writes "No Corvan" when there is no programmer.
  Corvan_ProgrammerVersionText();
  if (!gLinkOpen) return ProgUpdate_NoProgrammer;
  if (!Corvan_ReplyAccepted(Cmd_ProgVersion.cmd)) return ProgUpdate_NoReply;
  // gCorvanG3 is settled by the version query, so it must not be read before that.
  return gCorvanG3 ? UpdateG3(mainDlg) : UpdateGen2(mainDlg);
}
