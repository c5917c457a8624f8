// The programmer check and the programmer's automatic firmware update
// (programmer_check.h).
//
//   1-5  open the programmer (none: label "No Corvan"), ask its version with
//        the speed switch (Corvan_QueryVersion)
//   6    no version reply: the label keeps its text
//   7    Gen 2: versions differing in major or minor update the firmware:
//        the file must be loaded (4 lines or more) and pass its seal and
//        integrity checks, then the 25-byte update start, the record stream
//        (Reflash_Progress) and the speed switch to 2,000,000 baud
//   8    G3: the version reply (17 bytes or more) gives version, status,
//        type code and identification text; a G3 of our type whose version
//        differs in any part is updated the same way through its own
//        transfer
//   9    the label, when the last exchange succeeded
//
// Version reply of a G3 (gRxBuf, frame offsets):
//   OFFSET  SIZE  MEANING
//   5       1     not used
//   6..8    3     major, minor, build: characters '0'..'9', 'A'..'F'
//   9       1     status byte
//   10      4     type code, least significant byte first
//   14      8     identification text, blanks trimmed
#include "app/programmer_check.h"

#include "app/firmware_check_standin.h"
#include "app/main_window_ids.h"
#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "link/reflash_stream.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"
#include "security/prog_reflash.h"

namespace {

const char* const kResetAndReflash =
    "Please reset the Corvan programmer (Disconnect & Reconnect the USB Cable) and manually Re-Flash under the "
    "ReFlash Menu";
const char* const kFailedToUpdate =
    "Corvan Failed to Update. Please reset the Corvan programmer (Disconnect & Reconnect the USB Cable) and "
    "manually Re-Flash under the ReFlash Menu";

void Info(const std::string& text) { Msg_Box(text, " ", MsgBox_IconInformation); }
void Error(const std::string& text) { Msg_Box(text, " ", MsgBox_IconError); }

void SwitchToHighSpeed() {
  if (gProgramVersionNo < kHighSpeedMinVersionNo || gCorvanHighSpeed != 0) return;
  gCorvanHighSpeed = 1;
  gFtStatus = FT_SetBaudRate(gFtHandle, kBaudGen2High);
  if (gFtStatus != FT_OK) Error("Baud rate did not Get Set ");
}

void TakeProgramVersion() {
  gProgFwVersion = static_cast<uint8_t>(gProgramVersionNo >> 16);
  gProgFwVersionMinor = static_cast<uint8_t>(gProgramVersionNo >> 8);
  gProgFwVersionBuild = static_cast<uint8_t>(gProgramVersionNo);
}

// Step 7; false when the check stops without the label step.
bool UpdateGen2(UiHandle dlg) {
  gProgFwVersionNo = (static_cast<uint32_t>(gProgFwVersion) * 256 + gProgFwVersionMinor) * 256;
  if (gProgFwVersion == static_cast<uint8_t>(gProgramVersionNo >> 16) &&
      gProgFwVersionMinor == static_cast<uint8_t>(gProgramVersionNo >> 8))
    return true;
  if (gReflashLineCount < 4) {
    Error("A file that is needed to update the Corvan programmer is missing. Un-install and then re-install Corvan "
          "at the recommended location.");
    return false;
  }
  // Only a file whose seal and integrity pass is streamed; otherwise the
  // programmer is left as it is and keeps working at its own version.
  if (!ProgFw_SealedFileVerified(kProgFwFileGen2)) return true;
  if (!Corvan_StartGen2Reflash()) {
    Info(kResetAndReflash);
    Link_ShowVersionLabel("No Sync");
    return true;
  }
  Info("Corvan FirmWare is about to update...");
  Reflash_Progress(dlg);
  if (gReflashOk == 0) {
    Error(kFailedToUpdate);
    Link_ShowVersionLabel("No Sync");
    return false;
  }
  Info("SUCCESSFUL Corvan FirmWare update");
  TakeProgramVersion();
  SwitchToHighSpeed();
  return true;
}

// Step 8; false when the check stops without the label step.
bool UpdateG3(UiHandle dlg) {
  if (gRxBuf[4] < 17) {
    Error("Failed to Synchronize Com with Corvan");
    return true;
  }
  gProgFwUpdated = 0;
  gProgFwVersion = Corvan_G3VersionDigit(gRxBuf[6]);
  gProgFwVersionMinor = Corvan_G3VersionDigit(gRxBuf[7]);
  gProgFwVersionBuild = Corvan_G3VersionDigit(gRxBuf[8]);
  gProgStatusByte = gRxBuf[9];
  gProgTypeCode = static_cast<uint32_t>(gRxBuf[10]) | static_cast<uint32_t>(gRxBuf[11]) << 8 |
                  static_cast<uint32_t>(gRxBuf[12]) << 16 | static_cast<uint32_t>(gRxBuf[13]) << 24;
  std::string id(reinterpret_cast<const char*>(&gRxBuf[14]), 8);
  const size_t a = id.find_first_not_of(' ');
  const size_t b = id.find_last_not_of(' ');
  gProgIdText = a == std::string::npos ? "" : id.substr(a, b - a + 1);
  if (gProgTypeCode != ProgrammerCheck_G3TypeCode()) return true;
  const bool same = gProgFwVersion == static_cast<uint8_t>(gProgramVersionNo >> 16) &&
                    gProgFwVersionMinor == static_cast<uint8_t>(gProgramVersionNo >> 8) &&
                    gProgFwVersionBuild == static_cast<uint8_t>(gProgramVersionNo);
  if (same) {
    if (gProgStatusByte != 0) Corvan_Request(kAddrProgrammer, Cmd_ReadBlock, 1);
    return true;
  }
  if (gProgFwLineCount < 4) {
    Error(" A file that is needed to update the CorvanG3 programmer is missing or Corrupted. Un-install and then "
          "re-install Corvan at the recommended location.");
    return false;
  }
  if (!ProgFw_SealedFileVerified(kProgFwFileG3)) return true;
  Info("Corvan FirmWare is about to update...");
  if (!Corvan_Request(kAddrProgrammer, Cmd_ProgReflashStart, 1)) {
    Info(kResetAndReflash);
    Link_ShowVersionLabel("No Sync");
    return true;
  }
  gProgFwUpdated = ProgReflash_Transfer(dlg, kProgKindG3);
  if (gProgFwUpdated == 0) {
    Error(kFailedToUpdate);
    Link_ShowVersionLabel("No Sync");
    return false;
  }
  Info("SUCCESSFUL Corvan FirmWare update");
  TakeProgramVersion();
  return true;
}

}  // namespace

uint32_t ProgrammerCheck_G3TypeCode() {
  // The one G3 identity word of the installation, which the re-flash screen
  // compares too; 0 (no G3 is ours) when the settings cannot be read.
  uint32_t value = 0;
  return Sys_Install_G3IdentityValue(value) ? value : 0;
}

std::string ProgrammerCheck_LabelText() {
  auto two = [](uint8_t v) { return Format_Mask(v, "00"); };
  const std::string major = Format_Mask(gProgFwVersion, "##");
  if (gCorvanG3 != 0) {
    if (gProgFwUpdated != 0)
      return "WHQL - Version " + major + "." + two(gProgFwVersionMinor) + "." + two(gProgFwVersionBuild);
    return "WHQL - Version " + Format_Mask(static_cast<uint8_t>(gProgramVersionNo >> 16), "##") + "." +
           two(static_cast<uint8_t>(gProgramVersionNo >> 8)) + "." + two(static_cast<uint8_t>(gProgramVersionNo));
  }
  if (gCorvanKnownPid == 0) return "Version " + major + "." + two(gProgFwVersionMinor);
  return "WHQL - Version " + major + "." + two(gProgFwVersionMinor) + "." +
         two(static_cast<uint8_t>(gProgramVersionNo));
}

void Main_ProgrammerCheck(UiHandle dlg) {
  if (!Corvan_QueryVersion()) {
    Link_ShowVersionLabel("No Corvan");
    return;
  }
  if (!Corvan_ReplyAccepted(Cmd_ProgVersion.cmd)) return;
  const bool label = gCorvanG3 != 0 ? UpdateG3(dlg) : UpdateGen2(dlg);
  if (label && gReqOk != 0) Link_ShowVersionLabel(ProgrammerCheck_LabelText());
}
