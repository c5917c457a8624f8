// The hold of the New values the fields of both columns had before a READ
// (new_hold.h).
#include "settings/new_hold.h"

#include <memory>
#include <type_traits>
#include <vector>

#include "settings/field_same.h"
#include "settings/field_side.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

// One held field: where it lives, its value before the READ that started
// the hold (or an edit since), and its value after the last READ.
struct HoldEntry {
  virtual ~HoldEntry() = default;
  virtual void TakeBase() = 0;   // after a READ: what it left
  virtual void TakeEdit() = 0;   // before another READ: an edit since the last
  virtual void PutBack() = 0;    // PROGRAM: the held value, unless edited
  virtual void Restore() = 0;    // the held value
  virtual void Lend() = 0;       // Save: the held value for a while, unless edited
  virtual void GiveBack() = 0;   // the value before Lend
};

template <class T>
struct HoldField final : HoldEntry {
  explicit HoldField(T& f) : live(&f), held(f), base(f) {}
  void TakeBase() override { base = *live; }
  void TakeEdit() override {
    if (!Field_Same(*live, base)) held = *live;
  }
  void PutBack() override {
    if (Field_Same(*live, base)) *live = held;
  }
  void Restore() override { *live = held; }
  void Lend() override {
    lent = Field_Same(*live, base);
    if (!lent) return;
    saved = *live;
    *live = held;
  }
  void GiveBack() override {
    if (lent) *live = saved;
    lent = false;
  }
  T* live;
  T held, base, saved{};
  bool lent = false;
};

using HoldList = std::vector<std::unique_ptr<HoldEntry>>;

// The New records and the single fields of the New side.
struct HoldNewSide : SettingsSideRecords {
  HoldList singles;
};

struct HoldState {
  bool newFilled = false;
  bool holding = false;
  HoldList shared;   // the shared inputs and the single fields of the module's side
  HoldList current;  // the Current records
  uint64_t heldKey = 0;      // the module the held Current records came from
  uint64_t lastReadKey = 0;  // the module read last
  // The New side as the READ under way found it, put back when it ends.
  bool readingNew = false;
  HoldNewSide newSide;
};
HoldState gHold;

struct HoldAdd {
  HoldList& list;
  template <class T>
  void operator()(const char*, T& f) const {
    list.push_back(std::make_unique<HoldField<T>>(f));
  }
  FieldSide side = FieldSide::Module;  // the single fields it takes
  template <class T>
  void operator()(const char* n, T& f, FieldSide s) const {
    if (s == side) (*this)(n, f);
  }
};

void HoldNewSideTake(HoldNewSide& n) {
  n.tess = gTessNew;
  n.ardo = gArdoNew;
  n.sd = gSdNew;
  n.idle = gIdleNew;
  n.speedo = gSpeedoNew;
  n.irrf = gIrRfNew;
  n.acc = gAccNew;
  n.telem = gTelemNew;
  n.singles.clear();
  Settings_VisitSingleFieldSides(HoldAdd{n.singles, FieldSide::New});
}

// The module's event counts, which the decoders write into both copies:
// they follow the module, READ gives New its latest values as well.
struct HoldNewSideCounts {
  int32_t impacts = gAccNew.ImpactEventCount, resets = gAccNew.ImpactResetCount,
          impactsResets = gAccNew.NoOfImpactsResets;
  uint16_t events = gTelemNew.EventCount;
  void Put() const {
    gAccNew.ImpactEventCount = impacts;
    gAccNew.ImpactResetCount = resets;
    gAccNew.NoOfImpactsResets = impactsResets;
    gTelemNew.EventCount = events;
  }
};

void HoldNewSidePut(HoldNewSide& n) {
  const HoldNewSideCounts counts;
  gTessNew = n.tess;
  gArdoNew = n.ardo;
  gSdNew = n.sd;
  gIdleNew = n.idle;
  gSpeedoNew = n.speedo;
  gIrRfNew = n.irrf;
  gAccNew = n.acc;
  gTelemNew = n.telem;
  for (auto& e : n.singles) e->Restore();
  n.singles.clear();
  counts.Put();
}

void HoldTake() {
  HoldList shared, current;
  SharedInput_VisitFields(HoldAdd{shared, FieldSide::Module});
  Settings_VisitSingleFieldSides(HoldAdd{shared, FieldSide::Module});
  Tess_VisitFields(gTessCur, HoldAdd{current, FieldSide::Module});
  Ardo_VisitFields(gArdoCur, HoldAdd{current, FieldSide::Module});
  Sd_VisitFields(gSdCur, HoldAdd{current, FieldSide::Module});
  Idle_VisitFields(gIdleCur, HoldAdd{current, FieldSide::Module});
  Speedo_VisitFields(gSpeedoCur, HoldAdd{current, FieldSide::Module});
  IrRf_VisitFields(gIrRfCur, HoldAdd{current, FieldSide::Module});
  Acc_VisitFields(gAccCur, HoldAdd{current, FieldSide::Module});
  Telem_VisitFields(gTelemCur, HoldAdd{current, FieldSide::Module});
  gHold.shared = std::move(shared);
  gHold.current = std::move(current);
  gHold.heldKey = gHold.lastReadKey;
  gHold.holding = true;
}

void HoldDrop() {
  gHold.shared.clear();
  gHold.current.clear();
  gHold.holding = false;
}

}  // namespace

void NewHold_NewFilled() {
  HoldDrop();
  gHold.newFilled = true;
}

void NewHold_Clear() { gHold = HoldState{}; }

void NewHold_BeforeRead() {
  if (!gHold.newFilled) return;
  HoldNewSideTake(gHold.newSide);
  gHold.readingNew = true;
  if (!gHold.holding) {
    HoldTake();
    return;
  }
  for (auto& e : gHold.shared) e->TakeEdit();
  for (auto& e : gHold.current) e->TakeEdit();
}

void NewHold_AfterRead() {
  if (gHold.readingNew) HoldNewSidePut(gHold.newSide);
  gHold.readingNew = false;
  gHold.lastReadKey = NewHold_ModuleKey();
  for (auto& e : gHold.shared) e->TakeBase();
  for (auto& e : gHold.current) e->TakeBase();
}

void NewHold_BeforeProgram() {
  if (!gHold.holding) return;
  for (auto& e : gHold.shared) e->PutBack();
}

void NewHold_ProgramIdentified() {
  if (!gHold.holding) return;
  const uint64_t key = NewHold_ModuleKey();
  if (key == gHold.heldKey && key != gHold.lastReadKey) {
    for (auto& e : gHold.current) e->PutBack();
    gHold.lastReadKey = key;
  }
  HoldDrop();
}

NewHoldForSave::NewHoldForSave() : lent_(gHold.holding && gHold.lastReadKey == gHold.heldKey) {
  if (lent_)
    for (auto& e : gHold.shared) e->Lend();
}

NewHoldForSave::~NewHoldForSave() {
  if (lent_)
    for (auto& e : gHold.shared) e->GiveBack();
}

struct NewHoldAside::Kept {
  HoldState hold;
  HoldNewSide newSide;
};

NewHoldAside::NewHoldAside() : kept_(std::make_unique<Kept>()) {
  kept_->hold = std::move(gHold);
  gHold = HoldState{};
  HoldNewSideTake(kept_->newSide);
}

NewHoldAside::~NewHoldAside() {
  HoldNewSidePut(kept_->newSide);
  gHold = std::move(kept_->hold);
}

uint64_t NewHold_ModuleKey() {
  return (uint64_t{gEcmTargetId} << 40) | (uint64_t(uint8_t(gExtDataStructNo)) << 32) | uint32_t(gProducts);
}
