// The settings snapshot of the file readers (settings_snapshot.h).
#include "settings/files/settings_snapshot.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "settings/files/field_bytes.h"
#include "settings/module_state.h"
#include "settings/scaling_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

// The fields the snapshot holds, found once by visiting them: each field of
// plain bytes by address and size (its place in the buffer follows from the
// sizes before it), each other field by address and the function that
// keeps a copy of it.
struct SnapshotLayout {
  struct Plain {
    void* at;
    size_t size;
  };
  struct Other {
    void* at;
    void (*keep)(SettingsSnapshot& s, void* at);
  };
  std::vector<Plain> plain;
  std::vector<Other> others;
  size_t bytes = 0;
};

// A field that is not plain bytes (a text, a record with texts) is copied
// once, into memory of its own (held in the function by value it was
// copied into the function object and again where the function keeps it).
template <class T>
void SnapshotKeepOther(SettingsSnapshot& s, void* at) {
  T& field = *static_cast<T*>(at);
  auto kept = std::make_shared<const T>(field);
  s.restore.emplace_back([&field, kept]() { field = *kept; });
}

template <class T>
void SnapshotList(SnapshotLayout& layout, T& field) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    layout.plain.push_back({&field, sizeof(T)});
    layout.bytes += sizeof(T);
  } else {
    layout.others.push_back({&field, &SnapshotKeepOther<T>});
  }
}

SnapshotLayout SnapshotLayoutMade() {
  SnapshotLayout layout;
  SnapshotList(layout, gTessCur);
  SnapshotList(layout, gArdoCur);
  SnapshotList(layout, gSdCur);
  SnapshotList(layout, gIdleCur);
  SnapshotList(layout, gSpeedoCur);
  SnapshotList(layout, gIrRfCur);
  SnapshotList(layout, gAccCur);
  SnapshotList(layout, gTelemCur);
  auto list = [&layout](const char*, auto& field) { SnapshotList(layout, field); };
  Tess_VisitSingleFields(list);
  Ardo_VisitSingleFields(list);
  Sd_VisitSingleFields(list);
  Idle_VisitSingleFields(list);
  Speedo_VisitSingleFields(list);
  IrRf_VisitSingleFields(list);
  Acc_VisitSingleFields(list);
  Telem_VisitSingleFields(list);
  SharedInput_VisitFields(list);
  SnapshotList(layout, gProductFeatureFlags);
  SnapshotList(layout, gGroup1Caps);
  SnapshotList(layout, gProducts);
  SnapshotList(layout, gGen2Product);
  SnapshotList(layout, gExtDataStructNo);
  SnapshotList(layout, RfEcmList);
  SnapshotList(layout, RfEcmList_Count);
  // What the settings resets write besides the above.
  SnapshotList(layout, gAccessCardCount_Cur);
  SnapshotList(layout, gAccNew.ImpactResetCount);
  SnapshotList(layout, gInputFullScale);
  return layout;
}

const SnapshotLayout& SnapshotLayoutOf() {
  static const SnapshotLayout layout = SnapshotLayoutMade();
  return layout;
}

}  // namespace

void SettingsSnapshot_Take(SettingsSnapshot& s) {
  const SnapshotLayout& layout = SnapshotLayoutOf();
  s.bytes = FieldBytes_Take(layout.plain, layout.bytes);
  s.restore.clear();
  s.restore.reserve(layout.others.size());
  for (const SnapshotLayout::Other& o : layout.others) o.keep(s, o.at);
}

void SettingsSnapshot_Restore(const SettingsSnapshot& s) {
  if (s.bytes == nullptr) return;
  FieldBytes_Restore(SnapshotLayoutOf().plain, s.bytes.get(), [](const SnapshotLayout::Plain&) { return true; });
  for (const auto& put : s.restore) put();
}
