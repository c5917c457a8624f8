// STAND-IN for the speed-file screens (speed_file_standin.h).
#include "app/speed_file_standin.h"

#include "app/pages/speed_screens_standin.h"
#include "settings/speed_set_import.h"

namespace {

void Note(const char* name) {
  gSpeedScreensStandInCalls.emplace_back(name);
  if (gSpeedScreensStandInAction) gSpeedScreensStandInAction(name);
}

}  // namespace

int32_t SpeedCopy_Screen(UiHandle) {
  // The screen starts with every box clear: nothing is taken unless ticked.
  gSpeedFileImport.gSpeedFile_Take.fill(0);
  Note("SpeedCopy_Screen");
  return 0;
}

void ArdoSpd34_Refresh(UiHandle) { Note("ArdoSpd34_Refresh"); }
void ArdoSpd56_Refresh(UiHandle) { Note("ArdoSpd56_Refresh"); }
