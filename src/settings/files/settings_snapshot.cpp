// The settings snapshot of the file readers (settings_snapshot.h).
#include "settings/files/settings_snapshot.h"

#include "settings/module_state.h"
#include "settings/scaling_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

template <class T>
void Keep(SettingsSnapshot& s, T& field) {
  s.restore.push_back([&field, value = field]() { field = value; });
}

}  // namespace

void SettingsSnapshot_Take(SettingsSnapshot& s) {
  s.restore.clear();
  Keep(s, gTessCur);
  Keep(s, gArdoCur);
  Keep(s, gSdCur);
  Keep(s, gIdleCur);
  Keep(s, gSpeedoCur);
  Keep(s, gIrRfCur);
  Keep(s, gAccCur);
  Keep(s, gTelemCur);
  auto keep = [&s](const char*, auto& field) { Keep(s, field); };
  Tess_VisitSingleFields(keep);
  Ardo_VisitSingleFields(keep);
  Sd_VisitSingleFields(keep);
  Idle_VisitSingleFields(keep);
  Speedo_VisitSingleFields(keep);
  IrRf_VisitSingleFields(keep);
  Acc_VisitSingleFields(keep);
  Telem_VisitSingleFields(keep);
  SharedInput_VisitFields(keep);
  Keep(s, gProductFeatureFlags);
  Keep(s, gGroup1Caps);
  Keep(s, gProducts);
  Keep(s, gGen2Product);
  Keep(s, gExtDataStructNo);
  Keep(s, RfEcmList);
  Keep(s, RfEcmList_Count);
  // What the settings resets write besides the above.
  Keep(s, gAccessCardCount_Cur);
  Keep(s, gAccNew.ImpactResetCount);
  Keep(s, gInputFullScale);
}

void SettingsSnapshot_Restore(const SettingsSnapshot& s) {
  for (const auto& put : s.restore) put();
}
