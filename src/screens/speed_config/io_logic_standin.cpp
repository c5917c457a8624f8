// STAND-IN definitions (io_logic_standin.h).
#include "screens/speed_config/io_logic_standin.h"

#include <string>

#include "app/pages/speed_screens_standin.h"

namespace {

// Both dialog entries share one helper, which appends the name before it runs the optional hook,
// so the hook finds its own call listed.
int Called(const char* name) {
  gSpeedScreensStandInCalls.emplace_back(name);
  if (gSpeedScreensStandInAction) gSpeedScreensStandInAction(name);
  return 0;
}

}  // namespace

int IoLogic_Dialog(UiHandle) { return Called("IoLogic_Dialog"); }
int IoLogic_Dialog2(UiHandle) { return Called("IoLogic_Dialog2"); }
