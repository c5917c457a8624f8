// The settings snapshot of the file readers (settings_snapshot.h).
#include "settings/files/settings_snapshot.h"

#include "settings/module_state.h"
#include "settings/scaling_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

template <class T>
void SettingsSnapshotKeep(SettingsSnapshot& s, T& field) {
  s.restore.push_back([&field, value = field]() { field = value; });
}

}  // namespace

void SettingsSnapshot_Take(SettingsSnapshot& s) {
  s.restore.clear();
  SettingsSnapshotKeep(s, gTessCur);
  SettingsSnapshotKeep(s, gArdoCur);
  SettingsSnapshotKeep(s, gSdCur);
  SettingsSnapshotKeep(s, gIdleCur);
  SettingsSnapshotKeep(s, gSpeedoCur);
  SettingsSnapshotKeep(s, gIrRfCur);
  SettingsSnapshotKeep(s, gAccCur);
  SettingsSnapshotKeep(s, gTelemCur);
  auto keep = [&s](const char*, auto& field) { SettingsSnapshotKeep(s, field); };
  Tess_VisitSingleFields(keep);
  Ardo_VisitSingleFields(keep);
  Sd_VisitSingleFields(keep);
  Idle_VisitSingleFields(keep);
  Speedo_VisitSingleFields(keep);
  IrRf_VisitSingleFields(keep);
  Acc_VisitSingleFields(keep);
  Telem_VisitSingleFields(keep);
  SharedInput_VisitFields(keep);
  SettingsSnapshotKeep(s, gProductFeatureFlags);
  SettingsSnapshotKeep(s, gGroup1Caps);
  SettingsSnapshotKeep(s, gProducts);
  SettingsSnapshotKeep(s, gGen2Product);
  SettingsSnapshotKeep(s, gExtDataStructNo);
  SettingsSnapshotKeep(s, RfEcmList);
  SettingsSnapshotKeep(s, RfEcmList_Count);
  // What the settings resets write besides the above.
  SettingsSnapshotKeep(s, gAccessCardCount_Cur);
  SettingsSnapshotKeep(s, gAccNew.ImpactResetCount);
  SettingsSnapshotKeep(s, gInputFullScale);
}

void SettingsSnapshot_Restore(const SettingsSnapshot& s) {
  for (const auto& put : s.restore) put();
}
