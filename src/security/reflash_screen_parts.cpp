// The re-flash screens' shared parts (reflash_screen_parts.h).
#include "security/reflash_screen_parts.h"

#include "foundation/format_mask.h"
#include "security/reflash_transfer.h"

namespace {

// Must equal kReflashTransferTimerId in reflash_transfer.cpp, which starts the timer; with a
// different id ReflashScreen_Timer would ignore the tick and the progress bar would stay visible.
constexpr int kTimerId = 350;
constexpr UiColor kBackground = Ui_Rgb(219, 219, 219);
constexpr UiColor kHeadingBack = Ui_Rgb(255, 187, 165);

}  // namespace

// The controls are added before the title and headings are coloured, because the colour calls
// address them by the ids the table creates.
UiHandle ReflashScreen_Create(UiHandle parent, const UiDialogDef& def, UiHandler handler, const UiControl* table,
                              size_t count, const ReflashScreenIds& ids) {
  UiHandle dlg = Ui_DialogCreate(parent, def, handler);
  if (dlg == 0) return 0;
  Ui_AddControls(dlg, table, count);
  Ui_SetDialogColors(dlg, kBackground, UiColor_Default);
  Ui_SetColors(dlg, ids.title, Ui_Rgb(255, 255, 255), Ui_Rgb(255, 0, 0));
  Ui_SetColors(dlg, ids.fileHeading, kHeadingBack, UiColor_Default);
  Ui_SetColors(dlg, ids.statusHeading, kHeadingBack, UiColor_Default);
  return dlg;
}

// The intact flag decides only the status text, so a corrupted file still shows the version and
// date parsed from it.
void ReflashScreen_ShowFileRow(UiHandle dlg, int versionId, int dateId, int statusId, bool present, int32_t intact,
                               const uint16_t version[3], const std::string& date) {
  if (!present) {
    Ui_SetText(dlg, versionId, "Vers.   x.x.x");
    Ui_SetText(dlg, dateId, "xx-xx-xx");
    Ui_SetText(dlg, statusId, "File Missing");
    return;
  }
  Ui_SetText(dlg, versionId,
             "Vers.   " + Format_Mask(version[0], "##0") + "." + Format_Mask(version[1], "##0") + "." +
                 Format_Mask(version[2], "##0"));
  Ui_SetText(dlg, dateId, date);
  if (intact) Reflash_ShowStatus(dlg, statusId, "OK", kReflashGreen);
  else Reflash_ShowStatus(dlg, statusId, "File Corrupted", kReflashRed);
}

// Uses the same Reflash_CountText as the running transfer, so the counters look alike before and
// during a run.
void ReflashScreen_ResetCounters(UiHandle dlg, const ReflashScreenIds& ids) {
  for (int id : {ids.blocks, ids.bytes, ids.resent}) Ui_SetText(dlg, id, Reflash_CountText(0));
  Ui_SetText(dlg, ids.status, "N/A");
}

// Setting screen to true is what makes Reflash_SendLines write the counters and the status; it
// reports failures in its own message box and returns 1 on success, 0 on failure.
int32_t ReflashScreen_Transfer(UiHandle dlg, const ReflashScreenIds& ids, uint8_t ackCmd,
                               const std::vector<std::string>& lines, int32_t count) {
  ReflashRun run;
  run.dlg = dlg;
  run.progressId = ids.progress;
  run.screen = true;
  run.blocksId = ids.blocks;
  run.bytesId = ids.bytes;
  run.resentId = ids.resent;
  run.statusId = ids.status;
  run.ackCmd = ackCmd;
  return Reflash_SendLines(run, lines, count);
}

// False leaves any other event, including other timers, to the caller.
bool ReflashScreen_Timer(UiHandle dlg, const UiEvent& ev, const ReflashScreenIds& ids) {
  if (ev.msg != UiMsg_Timer || ev.id != kTimerId) return false;
  Ui_Show(dlg, ids.progress, false);
  Ui_KillTimer(dlg, kTimerId);
  return true;
}
