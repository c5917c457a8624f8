// The hold of the New values the fields of both columns had before a READ
// (new_hold.h).
#include "settings/new_hold.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "settings/field_side.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

// Whether two values of a held field are the same: numbers by value (NaN
// the same as NaN), plain blocks and records byte by byte, texts and lists
// by their own comparison.
template <class T>
bool HoldSame(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return a == b || (a != a && b != b);
  } else if constexpr (std::is_trivially_copyable_v<T>) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  } else {
    return a == b;
  }
}

// One held field: where it lives, its value before the READ that started
// the hold (or an edit since), and its value after the last READ.
struct HoldEntry {
  virtual ~HoldEntry() = default;
  virtual void TakeBase() = 0;   // after a READ: what it left
  virtual void TakeEdit() = 0;   // before another READ: an edit since the last
  virtual void PutBack() = 0;    // PROGRAM: the held value, unless edited
};

template <class T>
struct HoldField final : HoldEntry {
  explicit HoldField(T& f) : live(&f), held(f), base(f) {}
  void TakeBase() override { base = *live; }
  void TakeEdit() override {
    if (!HoldSame(*live, base)) held = *live;
  }
  void PutBack() override {
    if (HoldSame(*live, base)) *live = held;
  }
  T* live;
  T held, base;
};

using HoldList = std::vector<std::unique_ptr<HoldEntry>>;

struct HoldState {
  bool newFilled = false;
  bool holding = false;
  HoldList shared;   // the single fields of the module's side and the shared inputs
  HoldList current;  // the Current records
  uint64_t heldKey = 0;      // the module the held Current records came from
  uint64_t lastReadKey = 0;  // the module read last
};
HoldState gHold;

struct HoldAdd {
  HoldList& list;
  template <class T>
  void operator()(const char*, T& f) const {
    list.push_back(std::make_unique<HoldField<T>>(f));
  }
  template <class T>
  void operator()(const char* n, T& f, FieldSide side) const {
    if (side == FieldSide::Module) (*this)(n, f);
  }
};

void HoldTake() {
  HoldList shared, current;
  Settings_VisitSingleFieldSides(HoldAdd{shared});
  SharedInput_VisitFields(HoldAdd{shared});
  Tess_VisitFields(gTessCur, HoldAdd{current});
  Ardo_VisitFields(gArdoCur, HoldAdd{current});
  Sd_VisitFields(gSdCur, HoldAdd{current});
  Idle_VisitFields(gIdleCur, HoldAdd{current});
  Speedo_VisitFields(gSpeedoCur, HoldAdd{current});
  IrRf_VisitFields(gIrRfCur, HoldAdd{current});
  Acc_VisitFields(gAccCur, HoldAdd{current});
  Telem_VisitFields(gTelemCur, HoldAdd{current});
  gHold.shared = std::move(shared);
  gHold.current = std::move(current);
  gHold.heldKey = gHold.lastReadKey;
  gHold.holding = true;
}

}  // namespace

void NewHold_NewFilled() {
  gHold.shared.clear();
  gHold.current.clear();
  gHold.holding = false;
  gHold.newFilled = true;
}

void NewHold_Clear() { gHold = HoldState{}; }

void NewHold_BeforeRead() {
  if (!gHold.newFilled) return;
  if (!gHold.holding) {
    HoldTake();
    return;
  }
  for (auto& e : gHold.shared) e->TakeEdit();
  for (auto& e : gHold.current) e->TakeEdit();
}

void NewHold_AfterRead() {
  gHold.lastReadKey = NewHold_ModuleKey();
  for (auto& e : gHold.shared) e->TakeBase();
  for (auto& e : gHold.current) e->TakeBase();
}

void NewHold_BeforeProgram() {
  if (!gHold.holding) return;
  for (auto& e : gHold.shared) e->PutBack();
  const uint64_t key = NewHold_ModuleKey();
  if (key == gHold.heldKey && key != gHold.lastReadKey) {
    for (auto& e : gHold.current) e->PutBack();
    gHold.lastReadKey = key;
  }
  gHold.shared.clear();
  gHold.current.clear();
  gHold.holding = false;
}

uint64_t NewHold_ModuleKey() {
  return (uint64_t{gEcmTargetId} << 40) | (uint64_t(uint8_t(gExtDataStructNo)) << 32) | uint32_t(gProducts);
}
