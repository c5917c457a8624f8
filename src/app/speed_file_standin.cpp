// STAND-IN for the speed-file refreshes (speed_file_standin.h).
#include "app/speed_file_standin.h"

#include "app/pages/speed_screens_standin.h"

namespace {

// Records refresh calls by name; the entry is appended before the action runs, so the action
// already finds its own call listed.
void Note(const char* name) {
  gSpeedScreensStandInCalls.emplace_back(name);
  if (gSpeedScreensStandInAction) gSpeedScreensStandInAction(name);
}

}  // namespace

void ArdoSpd34_Refresh(UiHandle) { Note("ArdoSpd34_Refresh"); }
void ArdoSpd56_Refresh(UiHandle) { Note("ArdoSpd56_Refresh"); }
