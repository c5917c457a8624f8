// STAND-IN definitions of the telematics screens still to come (see
// telematics_screens_standin.h): none has an effect of its own yet.
#include "screens/telematics/telematics_screens_standin.h"

std::vector<std::string> gTelemScreensStandInCalls;
void (*gTelemScreensStandInAction)(const std::string& name) = nullptr;

namespace {

void Called(const char* name) {
  gTelemScreensStandInCalls.emplace_back(name);
  if (gTelemScreensStandInAction) gTelemScreensStandInAction(name);
}

}  // namespace

#define TELEM_STANDIN(name)   \
  int32_t name(UiHandle) {    \
    Called(#name);            \
    return 0;                 \
  }
TELEM_STANDIN(TeleM_Trace_Dialog)
#undef TELEM_STANDIN

void EcmDateTime_Dialog(UiHandle) { Called("EcmDateTime_Dialog"); }
