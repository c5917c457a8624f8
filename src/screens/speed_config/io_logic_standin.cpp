// STAND-IN definitions (io_logic_standin.h).
#include "screens/speed_config/io_logic_standin.h"

#include <initializer_list>
#include <string>

#include "app/pages/speed_screens_standin.h"
#include "settings/feature_flags.h"
#include "settings/telematics_settings.h"

namespace {

int Called(const char* name) {
  gSpeedScreensStandInCalls.emplace_back(name);
  if (gSpeedScreensStandInAction) gSpeedScreensStandInAction(name);
  return 0;
}

}  // namespace

int IoLogic_Dialog(UiHandle) { return Called("IoLogic_Dialog"); }
int IoLogic_Dialog2(UiHandle) { return Called("IoLogic_Dialog2"); }

int32_t FaultCount_StandIn() {
  int32_t n = 0;
  if (gPfArdo_ExtendedDataStructureFlag >= 2) {
    const TelematicsSettings& t = gTelemNew;
    for (int32_t s : {t.Apps1FaultON, t.Apps2FaultON, t.Apps1And2FaultON, t.AppsAccuracyFaultON, t.CAN1FaultON,
                      t.CAN2FaultON, t.ImpactXYFaultON, t.ImpactZFaultON, t.SoftImpactXYFaultON,
                      t.SoftImpactZFaultON})
      n += s != 0 ? 1 : 0;
    return n;
  }
  for (size_t k : {2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16}) n += EtcFaultSwitches[k] != 0 ? 1 : 0;
  return n;
}
