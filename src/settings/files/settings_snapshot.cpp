// The settings snapshot of the file readers (settings_snapshot.h).
#include "settings/files/settings_snapshot.h"

#include <cstring>
#include <memory>
#include <type_traits>

#include "settings/module_state.h"
#include "settings/scaling_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

// A small field of plain bytes goes into the snapshot's buffer. Any other
// field is copied once, into memory of its own (held in the function by
// value it was copied into the function object and again where the
// function keeps it: the RF ID list is 57 KB).
template <class T>
void SettingsSnapshotKeep(SettingsSnapshot& s, T& field) {
  if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= 64) {
    const size_t offset = s.bytes.size();
    const auto* const from = reinterpret_cast<const unsigned char*>(&field);
    s.bytes.insert(s.bytes.end(), from, from + sizeof(T));  // copied once, not zero-filled first
    s.plain.push_back({&field, sizeof(T), offset});
  } else {
    auto kept = std::make_shared<const T>(field);
    s.restore.emplace_back([&field, kept]() { field = *kept; });
  }
}

}  // namespace

void SettingsSnapshot_Take(SettingsSnapshot& s) {
  s.plain.clear();
  s.bytes.clear();
  s.restore.clear();
  // Room for what is kept, so the lists are not grown step by step.
  s.plain.reserve(512);
  s.bytes.reserve(4096);
  s.restore.reserve(64);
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
  for (const SettingsSnapshot::Plain& p : s.plain) std::memcpy(p.at, s.bytes.data() + p.offset, p.size);
  for (const auto& put : s.restore) put();
}
