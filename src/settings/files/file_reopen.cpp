// A settings file opened with no module read before it (file_reopen.h).
#include "settings/files/file_reopen.h"

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "settings/access_settings.h"
#include "settings/field_same.h"
#include "settings/files/settings_file.h"
#include "settings/files/settings_snapshot.h"
#include "settings/new_hold.h"
#include "settings/settings_provenance.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

// A field both columns share (a shared input or a single field): its value
// as Open left it, before PROGRAM's READ and as that READ left it.
template <class T>
struct ReopenSharedValues {
  T opened, before{}, read{};

  // After the file was opened again: a value changed since the Open goes
  // back as it was changed; the New side's own fields, which Open does not
  // write, take what the READ gave them.
  void Merge(T& live, bool newSide) const {
    if (!Field_Same(before, opened))
      live = before;
    else if (newSide)
      live = read;
  }
};

// A shared field of another type (a record, an array, a text), kept on its own.
struct ReopenSharedOther {
  virtual ~ReopenSharedOther() = default;
  virtual void TakeBefore() = 0;
  virtual void TakeRead() = 0;
  virtual void Merge() = 0;
};

template <class T>
struct ReopenSharedBox final : ReopenSharedOther {
  ReopenSharedBox(T& f, bool newSide) : live(&f), values{f}, newSide(newSide) {}
  void TakeBefore() override { values.before = *live; }
  void TakeRead() override { values.read = *live; }
  void Merge() override { values.Merge(*live, newSide); }
  T* live;
  ReopenSharedValues<T> values;
  bool newSide;
};

// Where the shared fields are (globals, the same on every Open): found once
// by visiting them, a list for each of the number types, which nearly all
// of them are, and one of the others.
template <class T>
struct ReopenSharedPlace {
  T* live;
  bool newSide;
};

template <class... T>
struct ReopenSharedLayout {
  std::tuple<std::vector<ReopenSharedPlace<T>>...> places;
  struct Other {
    void* at;
    bool newSide;
    std::unique_ptr<ReopenSharedOther> (*make)(void* at, bool newSide);
  };
  std::vector<Other> others;

  template <class F>
  void Add(F& f, bool newSide) {
    if constexpr ((std::is_same_v<F, T> || ...)) {
      std::get<std::vector<ReopenSharedPlace<F>>>(places).push_back({&f, newSide});
    } else {
      others.push_back({&f, newSide, [](void* at, bool side) -> std::unique_ptr<ReopenSharedOther> {
                          return std::make_unique<ReopenSharedBox<F>>(*static_cast<F*>(at), side);
                        }});
    }
  }
};

// The shared fields' values, in the layout's order. Every Open without a
// module in hand notes several hundred of them: a note is one copy a
// number (the lists keep their memory from one Open to the next). Each
// field's merge reads only its own entry, so the order of the lists does
// not count.
template <class... T>
struct ReopenSharedLists {
  using Layout = ReopenSharedLayout<T...>;
  std::tuple<std::vector<ReopenSharedValues<T>>...> values;
  std::vector<std::unique_ptr<ReopenSharedOther>> others;

  static const Layout& Places() {
    static const Layout layout = [] {
      Layout l;
      SharedInput_VisitFields([&l](const char*, auto& f) { l.Add(f, false); });
      Settings_VisitSingleFieldSides([&l](const char*, auto& f, FieldSide side) { l.Add(f, side == FieldSide::New); });
      return l;
    }();
    return layout;
  }

  // Each field's value as Open left it.
  void TakeOpened() {
    const Layout& layout = Places();
    (..., [&](auto& vals, const auto& places) {
      vals.resize(places.size());
      for (size_t i = 0; i < places.size(); ++i) vals[i] = {*places[i].live};
    }(std::get<std::vector<ReopenSharedValues<T>>>(values), std::get<std::vector<ReopenSharedPlace<T>>>(layout.places)));
    others.clear();
    for (const auto& o : layout.others) others.push_back(o.make(o.at, o.newSide));
  }
  void TakeBefore() {
    Each([](auto& v, const auto& p) { v.before = *p.live; });
    for (auto& o : others) o->TakeBefore();
  }
  void TakeRead() {
    Each([](auto& v, const auto& p) { v.read = *p.live; });
    for (auto& o : others) o->TakeRead();
  }
  void Merge() {
    Each([](auto& v, const auto& p) { v.Merge(*p.live, p.newSide); });
    for (auto& o : others) o->Merge();
  }
  void Clear() {
    std::apply([](auto&... list) { (..., list.clear()); }, values);
    others.clear();
  }

 private:
  // d(values, place) for each number field noted.
  template <class Do>
  void Each(Do d) {
    const Layout& layout = Places();
    (..., [&](auto& vals, const auto& places) {
      for (size_t i = 0; i < vals.size(); ++i) d(vals[i], places[i]);
    }(std::get<std::vector<ReopenSharedValues<T>>>(values), std::get<std::vector<ReopenSharedPlace<T>>>(layout.places)));
  }
};
using ReopenShared = ReopenSharedLists<int32_t, uint32_t, int16_t, uint16_t, uint8_t, Real>;

// A field of the New side that COPY fills from a field of the Current side
// outside the records (the operator lists' counts and dates from the
// module's, the soft impacts a minute from the telematics record, the
// option bits of frame byte 7): still as COPY (or nothing) left it from the value Open left,
// it takes the Current value the file opened over the module gives.
struct ReopenCopied {
  virtual ~ReopenCopied() = default;
  virtual void Merge() = 0;
};

template <class T>
struct ReopenCopiedField final : ReopenCopied {
  ReopenCopiedField(T& to, const T& from) : to(&to), from(&from), opened(from) {}
  void Merge() override {
    if (Field_Same(*to, opened)) *to = *from;
  }
  T* to;
  const T* from;
  T opened;
};

// The Current records as Open left them (taken into the records of an
// earlier note, their texts keep their memory).
using ReopenRecords = SettingsSideRecords;

struct ReopenState {
  bool moduleInHand = false;  // the Current settings hold a module's values
  bool pending = false;
  std::string path;
  int mode = 0;
  SysPathKind kind = SysPath_System;
  std::unique_ptr<ReopenRecords> opened;
  ReopenShared shared;
  std::vector<std::unique_ptr<ReopenCopied>> copied;
};
ReopenState gReopen;

// Each field of the New record still as Open left it in the Current one
// takes the Current record's value now (what COPY copies); the fields are
// found by their place in the record, the same in all three.
template <class Rec, class Visit>
void ReopenMergeRecord(Rec& newRec, const Rec& opened, const Rec& now, Visit visit) {
  auto* base = reinterpret_cast<unsigned char*>(&newRec);
  visit(newRec, [&](const char*, auto& field) {
    using T = std::remove_reference_t<decltype(field)>;
    const size_t at = reinterpret_cast<unsigned char*>(&field) - base;
    const T& was = *reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(&opened) + at);
    if (Field_Same(field, was)) field = *reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(&now) + at);
  });
}

void ReopenMergeNew(const ReopenRecords& o) {
  ReopenMergeRecord(gTessNew, o.tess, gTessCur, [](auto& r, auto&& f) { Tess_VisitFields(r, f); });
  ReopenMergeRecord(gArdoNew, o.ardo, gArdoCur, [](auto& r, auto&& f) { Ardo_VisitFields(r, f); });
  ReopenMergeRecord(gSdNew, o.sd, gSdCur, [](auto& r, auto&& f) { Sd_VisitFields(r, f); });
  ReopenMergeRecord(gIdleNew, o.idle, gIdleCur, [](auto& r, auto&& f) { Idle_VisitFields(r, f); });
  ReopenMergeRecord(gSpeedoNew, o.speedo, gSpeedoCur, [](auto& r, auto&& f) { Speedo_VisitFields(r, f); });
  ReopenMergeRecord(gIrRfNew, o.irrf, gIrRfCur, [](auto& r, auto&& f) { IrRf_VisitFields(r, f); });
  ReopenMergeRecord(gAccNew, o.acc, gAccCur, [](auto& r, auto&& f) { Acc_VisitFields(r, f); });
  ReopenMergeRecord(gTelemNew, o.telem, gTelemCur, [](auto& r, auto&& f) { Telem_VisitFields(r, f); });
}

void ReopenTakeOpened(ReopenState& s) {
  if (!s.opened) s.opened = std::make_unique<ReopenRecords>();
  s.opened->Take(false);
  s.shared.TakeOpened();
  s.copied.clear();
  for (auto [to, from] : {std::pair{&gAccessCardCount, &gAccessCardCount_Cur}, std::pair{&gPasswordCount, &gPasswordCount_Cur},
                          std::pair{&gChecklistCount, &gChecklistCount_Cur},
                          std::pair{&gTelem_Xds2ImpactMaxSoftImpactEventsPerMin,
                                    &gTelemCur.Xds2ImpactMaxSoftImpactEventsPerMin},
                          std::pair{&gTractionOptionBits_New, &gTractionOptionBits_Cur}})
    s.copied.push_back(std::make_unique<ReopenCopiedField<int32_t>>(*to, *from));
  for (auto [to, from] : {std::pair{&gAccessCardListDate, &gAccessCardListDate_Cur},
                          std::pair{&gPasswordListDate, &gPasswordListDate_Cur},
                          std::pair{&gChecklistListDate, &gChecklistListDate_Cur}})
    s.copied.push_back(std::make_unique<ReopenCopiedField<std::string>>(*to, *from));
}

}  // namespace

void SettingsFile_NoteOpened(const std::string& path, int mode, SysPathKind kind) {
  ReopenState& s = gReopen;
  s.pending = !s.moduleInHand;
  if (!s.pending) {
    s.opened.reset();
    s.shared.Clear();
    s.copied.clear();
    return;
  }
  s.path = path;
  s.mode = mode;
  s.kind = kind;
  ReopenTakeOpened(s);
}

void SettingsFile_NoteModuleRead(bool done) { gReopen.moduleInHand = done; }

bool SettingsFile_OpenedWithoutModule() { return gReopen.pending; }

void SettingsFile_NoteCopied() {
  // Pending means no module's values were in hand at the Open: in hand now,
  // a READ came since.
  if (!gReopen.pending || !gReopen.moduleInHand) return;
  gReopen = ReopenState{};
  gReopen.moduleInHand = true;
}

ReopenResult SettingsFile_OpenAgainOverModule(const std::function<bool()>& readModule) {
  ReopenState& s = gReopen;
  if (!s.pending) return ReopenResult::Done;
  SettingsSnapshot inHand;
  SettingsSnapshot_Take(inHand);
  const bool wasInHand = s.moduleInHand;
  const SettingsProvenance madeFrom = Provenance_Current();
  s.shared.TakeBefore();
  const SettingsIdentityRec identity = SettingsIdentity;
  // The module's event counts, which a READ gives both columns, stay as
  // they were when the READ does not finish.
  SettingsSideRecords newSide;
  newSide.Take(true);
  bool read;
  {
    const NewHoldAside aside;
    read = readModule();
    if (read) s.shared.TakeRead();
  }
  // Opened again, the file notes itself as opened over the module: keep
  // what this Open left meanwhile.
  ReopenState noted = std::move(s);
  s = ReopenState{};
  s.moduleInHand = read;
  if (noted.mode == 1) SettingsIdentity = identity;  // vehicle management's identity
  const bool opened = read && SettingsFile_Open(noted.path, noted.mode, noted.kind);
  if (!opened) {
    SettingsSnapshot_Restore(inHand);
    newSide.PutBack(true);
    Provenance_RestoreCurrent(madeFrom);
    s = std::move(noted);
    s.moduleInHand = wasInHand;
    return read ? ReopenResult::NotOpened : ReopenResult::NotRead;
  }
  ReopenMergeNew(*noted.opened);
  noted.shared.Merge();
  for (auto& f : noted.copied) f->Merge();
  return ReopenResult::Done;
}

void SettingsFile_ForgetOpened() {
  gReopen = ReopenState{};
  Provenance_Forget();
}
