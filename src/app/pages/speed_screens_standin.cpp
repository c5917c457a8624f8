// STAND-IN definitions of the screens the speed-control page opens (see
// speed_screens_standin.h): none has an effect of its own yet.
#include "app/pages/speed_screens_standin.h"

std::vector<std::string> gSpeedScreensStandInCalls;
void (*gSpeedScreensStandInAction)(const std::string& name) = nullptr;

namespace {

void Called(const char* name) {
  gSpeedScreensStandInCalls.emplace_back(name);
  if (gSpeedScreensStandInAction) gSpeedScreensStandInAction(name);
}

}  // namespace

#define ARDO_STANDIN(name) \
  void name(UiHandle) { Called(#name); }
ARDO_STANDIN(Etc_Diag_Dlg)
ARDO_STANDIN(Gen2Etc_Diag_Dlg)
ARDO_STANDIN(ArdoCfg_Dialog)
ARDO_STANDIN(IoMonitor_Screen)
ARDO_STANDIN(ChassisCan_Config_Screen)
ARDO_STANDIN(CanDecode_Screen)
ARDO_STANDIN(Impact_Dialog)
#undef ARDO_STANDIN
