// The programmer downgrade (prog_downgrade.h).
#include "security/prog_downgrade.h"

#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "link/reflash_stream.h"
#include "platform/sys/message_box.h"
#include "security/prog_reflash.h"
#include "security/reflash_files.h"
#include "security/sealed_file.h"

namespace {

constexpr uint32_t kDowngradeFloorNo = (5 * 256 + 7) * 256;  // 5.07: the first version to downgrade

void Info(const std::string& text) { Msg_Box(text, " ", MsgBox_IconInformation); }

// The version label after the command, when its last exchange succeeded.
void ShowVersion() {
  if (!gReqOk) return;
  Link_ShowVersionLabel(std::string(gCorvanKnownPid ? "WHQL - Version " : "Version ") +
                        Format_Mask(gProgFwVersion, "##") + "." + Format_Mask(gProgFwVersionMinor, "00"));
}

}  // namespace

void Corvan_Downgrade(UiHandle mainDlg) {
  if (gCorvanG3) {
    Info("Corvan_G3 does not support Downgrades ");
    return;
  }
  // The version query opens the programmer (its failure shows "No Corvan")
  // and switches a silent Gen 2 to 2,000,000 baud before it asks again.
  Corvan_ProgrammerVersionText();
  if (!gLinkOpen) return;
  if (gCorvanG3) {  // found only now: a G3 is never downgraded either
    Info("Corvan_G3 does not support Downgrades ");
    return;
  }
  gProgFwVersionNo = (uint32_t{gProgFwVersion} * 256 + gProgFwVersionMinor) * 256;
  if (!Corvan_ReplyAccepted(Cmd_ProgVersion.cmd)) return;
  if (gProgFwVersionNo < kDowngradeFloorNo) {
    Info("Corvan Firmware is already at version 5.06, or below");
    ShowVersion();
    return;
  }
  if (!ReflashFiles_LoadGen2(Gen2File_Downgrade506)) return;  // it said why
  if (gReflashLineCount < 4) {
    Msg_Box("A file that is needed to Downgrade the Corvan programmer is missing. Un-install and then re-install "
            "Corvan at the recommended location.",
            " ", MsgBox_IconError);
    return;
  }
  if (!Reflash_RecordsIntact()) return;  // it named the damaged record; nothing was started
  if (!Corvan_StartGen2Reflash()) {
    Info("Please reset the Corvan programmer (Disconnect & Reconnect the USB Cable)");
    Link_ShowVersionLabel("No Sync");
    ShowVersion();
    return;
  }
  Info("Corvan FirmWare is about to Downgrade to 5.06 ...");
  Reflash_Progress(mainDlg);
  if (!gReflashOk) {
    std::string where = Reflash_FailedLineText();
    Msg_Box(where.empty() ? std::string("Corvan Failed to Downgrade. ") : "Corvan Failed to Downgrade" + where, " ",
            MsgBox_IconError);
    Link_ShowVersionLabel("No Sync");
    return;
  }
  Info("SUCCESSFUL Corvan FirmWare Downgrade. Corvan can now be used with earlier versions of the Corvan app.");
  gProgFwVersion = 5;
  gProgFwVersionMinor = 6;
  gProgFwVersionNo = (5 * 256 + 6) * 256;
  ShowVersion();
}

void Corvan_DowngradeCommand(UiHandle mainDlg) {
  gReflashFileResult = FwFile_Opened;  // nothing looked up by the downgrade yet
  Corvan_Downgrade(mainDlg);
  // A downgrade that found no 5.06 file has said that the installation is
  // not whole; the current file missing too would bring the same box again.
  const bool toldMissing = gReflashFileResult == kReflashFileNotFound;
  ReflashFiles_LoadGen2(Gen2File_Reload, !toldMissing);
}
