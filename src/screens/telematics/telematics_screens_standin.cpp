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

void EcmDateTime_Dialog(UiHandle) { Called("EcmDateTime_Dialog"); }
