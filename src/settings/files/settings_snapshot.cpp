// The settings snapshot of the file readers (settings_snapshot.h).
#include "settings/files/settings_snapshot.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "foundation/text_scan.h"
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
  // A run of plain bytes: one field, or fields that lie one right after
  // another in memory. A long run (the RF ID list) is kept up to its last
  // byte that is not zero, its length written before it in the buffer.
  struct Plain {
    void* at;
    size_t size;
    bool zeroTail = false;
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
  } else {
    layout.others.push_back({&field, &SnapshotKeepOther<T>});
  }
}

// A run at least this long keeps only its bytes up to the last that is not
// zero: an RF ID list holds a thousand entries, most of them empty.
constexpr size_t kSnapshotZeroTailMin = 4096;

// The plain fields by address, those that touch or overlap joined into one
// run (only bytes of listed fields: a gap between two stays out), and the
// buffer's size.
void SnapshotJoinRuns(SnapshotLayout& layout) {
  using Plain = SnapshotLayout::Plain;
  auto& plain = layout.plain;
  const auto begin = [](const Plain& p) { return reinterpret_cast<uintptr_t>(p.at); };
  std::sort(plain.begin(), plain.end(), [&](const Plain& a, const Plain& b) { return begin(a) < begin(b); });
  std::vector<Plain> runs;
  for (const Plain& p : plain) {
    if (!runs.empty() && begin(p) <= begin(runs.back()) + runs.back().size) {
      runs.back().size = std::max(runs.back().size, begin(p) + p.size - begin(runs.back()));
    } else {
      runs.push_back(p);
    }
  }
  layout.bytes = 0;
  for (Plain& r : runs) {
    r.zeroTail = r.size >= kSnapshotZeroTailMin;
    layout.bytes += r.size + (r.zeroTail ? sizeof(size_t) : 0);
  }
  plain = std::move(runs);
}

// The length of the bytes at p up to the last one that is not zero.
size_t SnapshotUsedLength(const unsigned char* p, size_t n) {
#if defined(__SSE2__)
  // Sixty-four bytes a step from the end while they are all zero.
  for (; n >= 64; n -= 64) {
    const char* const q = reinterpret_cast<const char*>(p + n - 64);
    const __m128i any = _mm_or_si128(_mm_or_si128(TextScan_Load16(q), TextScan_Load16(q + 16)),
                                     _mm_or_si128(TextScan_Load16(q + 32), TextScan_Load16(q + 48)));
    if (TextScan_Mask(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFFu) break;
  }
#endif
  while (n > 0 && p[n - 1] == 0) --n;
  return n;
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
  SnapshotJoinRuns(layout);
  return layout;
}

const SnapshotLayout& SnapshotLayoutOf() {
  static const SnapshotLayout layout = SnapshotLayoutMade();
  return layout;
}

}  // namespace

void SettingsSnapshot_Take(SettingsSnapshot& s) {
  const SnapshotLayout& layout = SnapshotLayoutOf();
  s.bytes = std::make_unique_for_overwrite<unsigned char[]>(layout.bytes);
  unsigned char* to = s.bytes.get();
  for (const SnapshotLayout::Plain& f : layout.plain) {
    size_t kept = f.size;
    if (f.zeroTail) {
      kept = SnapshotUsedLength(static_cast<const unsigned char*>(f.at), f.size);
      std::memcpy(to, &kept, sizeof kept);
      to += sizeof kept;
    }
    std::memcpy(to, f.at, kept);
    to += f.size;
  }
  s.restore.clear();
  s.restore.reserve(layout.others.size());
  for (const SnapshotLayout::Other& o : layout.others) o.keep(s, o.at);
}

void SettingsSnapshot_Restore(const SettingsSnapshot& s) {
  if (s.bytes == nullptr) return;
  const unsigned char* from = s.bytes.get();
  for (const SnapshotLayout::Plain& f : SnapshotLayoutOf().plain) {
    size_t kept = f.size;
    if (f.zeroTail) {
      std::memcpy(&kept, from, sizeof kept);
      from += sizeof kept;
    }
    auto* at = static_cast<unsigned char*>(f.at);
    std::memcpy(at, from, kept);
    std::memset(at + kept, 0, f.size - kept);
    from += f.size;
  }
  for (const auto& put : s.restore) put();
}
