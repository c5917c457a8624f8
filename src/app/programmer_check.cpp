// The programmer check of the main window (programmer_check.h).
//
// The automatic update (ProgReflash_AutoUpdate) opens the programmer, asks
// its version with the speed switch and, when the version differs, streams
// the programmer file after its checks; it shows every message and writes
// "No Corvan" / "No Sync" itself. What is left here is the label step and
// the G3's update flag that the label reads:
//
//   OUTCOME          gProgFwUpdated   LABEL STEP
//   NoProgrammer     kept             no ("No Corvan" written already)
//   NoReply          kept             no (the label keeps its text)
//   SyncFailed       kept             yes
//   NotIdentified    0                yes
//   UpToDate         0                yes
//   FileRefused      0                no (the check stopped)
//   StartRefused     0                yes, when the last exchange succeeded
//   Failed           0                no ("No Sync")
//   Updated          1 (a G3)         yes
//
// The label step itself runs only when the last exchange succeeded
// (gReqOk); otherwise the label keeps what it says.
#include "app/programmer_check.h"

#include "foundation/format_mask.h"
#include "link/corvan_commands.h"

namespace {

bool LabelStepFollows(ProgUpdateOutcome outcome) {
  switch (outcome) {
    case ProgUpdate_SyncFailed:
    case ProgUpdate_NotIdentified:
    case ProgUpdate_UpToDate:
    case ProgUpdate_StartRefused:
    case ProgUpdate_Updated:
      return true;
    default:
      return false;
  }
}

}  // namespace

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

ProgUpdateOutcome Main_ProgrammerCheck(UiHandle dlg) {
  const ProgUpdateOutcome outcome = ProgReflash_AutoUpdate(dlg);
  // A G3 reply that was read clears the update flag; only a G3 updated now
  // sets it.
  if (gCorvanG3 != 0 && outcome >= ProgUpdate_NotIdentified) gProgFwUpdated = outcome == ProgUpdate_Updated ? 1 : 0;
  if (LabelStepFollows(outcome) && gReqOk != 0) Link_ShowVersionLabel(ProgrammerCheck_LabelText());
  return outcome;
}
