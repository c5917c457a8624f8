// A printable snapshot of every settings value the program holds for a
// module: both instances of every group's record (the speed-control record
// included), the single-instance fields each group names and the inputs the
// groups share. Two snapshots compare name by name, so that a test can say
// which fields a step changed. A test takes several snapshots a step, so
// each kind's names are made once and kept; a snapshot holds the fields'
// bytes and makes a text only where one is read.
#pragma once

#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "settings/ardo_settings.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace sides {

template <class T>
std::string Text(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    return "'" + v + "'";
  } else if constexpr (std::is_same_v<T, Real>) {
    char b[64];
    std::snprintf(b, sizeof b, "%.15Lg", v);
    return b;
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    std::string s;
    char b[4];
    for (unsigned char c : bytes) {
      std::snprintf(b, sizeof b, "%02X", c);
      s += b;
    }
    return s;
  }
}

// The text of a field's bytes as Text gives it (the bytes of a std::string
// are its characters).
template <class T>
std::string TextOfBytes(const char* bytes, std::size_t n) {
  if constexpr (std::is_same_v<T, std::string>) {
    return Text(std::string(bytes, n));
  } else {
    T v;
    std::memcpy(static_cast<void*>(&v), bytes, sizeof(T));
    return Text(v);
  }
}
using TextMaker = std::string (*)(const char*, std::size_t);

// The names of one kind of snapshot, made on its first taking and kept:
// every later taking of the kind visits the same fields in the same order
// and only copies their bytes. A name visited twice keeps one slot, whose
// value is the later visit's.
struct Layout {
  std::vector<std::string> names;               // by slot
  std::vector<TextMaker> textOf;                // by slot: how its bytes read as text
  std::vector<std::size_t> slotOfVisit;         // the slot of each visit, in visiting order
  std::vector<std::size_t> sorted;              // the slots in name order
  std::vector<std::size_t> rankOf;              // a slot's place in `sorted`
  std::unordered_map<std::string, std::size_t> slotOf;
  std::size_t bytes = 0;                        // the bytes of the last taking
  bool made = false;
};

// Names and their texts, in name order; read like a std::map of name to
// text (find, at, iteration over {first, second}). A taking copies each
// field's bytes; a text is made when it is first read. Two snapshots of one
// kind compare slot by slot: equal bytes are an equal text, and only fields
// whose bytes differ have their texts made and compared.
class Snapshot {
 public:
  struct Entry {
    const std::string& first;
    const std::string& second;
  };
  class const_iterator {
   public:
    struct Arrow {
      Entry e;
      const Entry* operator->() const { return &e; }
    };
    const_iterator(const Snapshot* s, std::size_t rank) : s_(s), rank_(rank) {}
    Entry operator*() const {
      const std::size_t slot = s_->layout_->sorted[rank_];
      return {s_->layout_->names[slot], s_->TextAt(slot)};
    }
    Arrow operator->() const { return {**this}; }
    const_iterator& operator++() {
      ++rank_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return rank_ == o.rank_; }
    bool operator!=(const const_iterator& o) const { return rank_ != o.rank_; }

   private:
    const Snapshot* s_;
    std::size_t rank_;
  };

  Snapshot() = default;
  explicit Snapshot(const Layout* layout) : layout_(layout) {}

  std::size_t size() const { return layout_ ? layout_->names.size() : 0; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  const_iterator find(const std::string& name) const {
    const std::string* t = Lookup(name);
    return t ? const_iterator(this, layout_->rankOf[layout_->slotOf.at(name)]) : end();
  }
  const std::string& at(const std::string& name) const {
    const std::string* t = Lookup(name);
    if (!t) throw std::out_of_range("no field " + name);
    return *t;
  }
  // The text of a name; nullptr when the snapshot has no such name.
  const std::string* Lookup(const std::string& name) const {
    if (!layout_) return nullptr;
    auto it = layout_->slotOf.find(name);
    return it == layout_->slotOf.end() ? nullptr : &TextAt(it->second);
  }
  const Layout* layout() const { return layout_; }
  const std::string& TextAt(std::size_t slot) const {
    if (texts_.empty()) {
      texts_.resize(size());
      texted_.assign(size(), 0);
    }
    if (!texted_[slot]) {
      texts_[slot] = layout_->textOf[slot](raw_.data() + where_[slot].first, where_[slot].second);
      texted_[slot] = 1;
    }
    return texts_[slot];
  }
  // Whether a slot holds the same bytes in both snapshots (of one kind).
  bool SameBytes(const Snapshot& o, std::size_t slot) const {
    const auto [at, n] = where_[slot];
    const auto [oat, on] = o.where_[slot];
    return n == on && std::memcmp(raw_.data() + at, o.raw_.data() + oat, n) == 0;
  }

  // Whether every slot holds the same bytes in both snapshots (of one kind).
  bool SameBytes(const Snapshot& o) const {
    return raw_.size() == o.raw_.size() && where_.size() == o.where_.size() &&
           std::memcmp(raw_.data(), o.raw_.data(), raw_.size()) == 0 &&
           std::memcmp(where_.data(), o.where_.data(), where_.size() * sizeof where_[0]) == 0;
  }

  // Takes one field's bytes, its name built from the parts on the layout's
  // first taking only.
  template <class T>
  void Take(const char* a, const char* b, const char* c, const T& f) {
    Layout& l = *taking_;
    if (!l.made) {
      std::string name = std::string(a) + b + c;
      auto [it, fresh] = l.slotOf.emplace(std::move(name), l.names.size());
      if (fresh) {
        l.names.push_back(it->first);
        l.textOf.push_back(nullptr);
        where_.emplace_back();
      }
      l.textOf[it->second] = &TextOfBytes<T>;
      l.slotOfVisit.push_back(it->second);
    } else if (visit_ >= l.slotOfVisit.size()) {
      std::fprintf(stderr, "sides: a snapshot visited more fields than its first taking\n");
      std::abort();
    }
    const char* bytes;
    std::size_t n;
    if constexpr (std::is_same_v<T, std::string>) {
      bytes = f.data();
      n = f.size();
    } else {
      static_assert(std::is_trivially_copyable_v<T>);
      bytes = reinterpret_cast<const char*>(&f);
      n = sizeof(T);
    }
    where_[l.slotOfVisit[visit_++]] = {raw_.size(), n};
    raw_.append(bytes, n);
  }
  // Starts a taking of the layout's kind, and ends it.
  void Begin(Layout& l) {
    layout_ = taking_ = &l;
    visit_ = 0;
    raw_.clear();
    raw_.reserve(l.bytes);
    texts_.clear();
    texted_.clear();
    where_.assign(l.names.size(), {0, 0});
  }
  void End() {
    Layout& l = *taking_;
    taking_ = nullptr;
    l.bytes = raw_.size();
    if (l.made) {
      if (visit_ != l.slotOfVisit.size()) {
        std::fprintf(stderr, "sides: a snapshot visited fewer fields than its first taking\n");
        std::abort();
      }
      return;
    }
    l.sorted.resize(l.names.size());
    for (std::size_t i = 0; i < l.sorted.size(); ++i) l.sorted[i] = i;
    std::sort(l.sorted.begin(), l.sorted.end(), [&l](std::size_t x, std::size_t y) { return l.names[x] < l.names[y]; });
    l.rankOf.resize(l.sorted.size());
    for (std::size_t r = 0; r < l.sorted.size(); ++r) l.rankOf[l.sorted[r]] = r;
    l.made = true;
  }

 private:
  const Layout* layout_ = nullptr;
  std::string raw_;                                        // every field's bytes, in visiting order
  std::vector<std::pair<std::size_t, std::size_t>> where_;  // by slot: where its bytes are in raw_, how many
  mutable std::vector<std::string> texts_;                 // by slot, once one is read
  mutable std::vector<char> texted_;                       // by slot: its text is made
  Layout* taking_ = nullptr;  // while the snapshot is taken
  std::size_t visit_ = 0;
};

// A snapshot of the kind of `layout`, its fields taken by `fields(s)`.
template <class Fields>
Snapshot TakeKind(Layout& layout, Fields fields) {
  Snapshot s;
  s.Begin(layout);
  fields(s);
  s.End();
  return s;
}

// One instance of every group's record, as "<side>.<group>.<field>".
inline void TakeSide(Snapshot& s, const char* side, bool current) {
  const std::string prefix = std::string(side) + ".";
  auto rec = [&](const char* group) {
    const std::string g = std::string(group) + ".";
    return [&s, &prefix, g](const char* n, const auto& f) { s.Take(prefix.c_str(), g.c_str(), n, f); };
  };
  Tess_VisitFields(current ? gTessCur : gTessNew, rec("tess"));
  Ardo_VisitFields(current ? gArdoCur : gArdoNew, rec("ardo"));
  Sd_VisitFields(current ? gSdCur : gSdNew, rec("sd"));
  Idle_VisitFields(current ? gIdleCur : gIdleNew, rec("idle"));
  Speedo_VisitFields(current ? gSpeedoCur : gSpeedoNew, rec("speedo"));
  IrRf_VisitFields(current ? gIrRfCur : gIrRfNew, rec("irrf"));
  Acc_VisitFields(current ? gAccCur : gAccNew, rec("acc"));
  Telem_VisitFields(current ? gTelemCur : gTelemNew, rec("telem"));
}

// Every Current field ("cur.<group>.<field>").
inline Snapshot Current() {
  static Layout layout;
  return TakeKind(layout, [](Snapshot& s) { TakeSide(s, "cur", true); });
}

// Every New field, under the same names with "new." in front.
inline Snapshot NewSide() {
  static Layout layout;
  return TakeKind(layout, [](Snapshot& s) { TakeSide(s, "new", false); });
}

// Both instances, the single-instance fields ("single.<field>") and the
// inputs the groups share, the pedal calibration among them
// ("shared.<field>").
inline Snapshot All() {
  static Layout layout;
  return TakeKind(layout, [](Snapshot& s) {
    TakeSide(s, "cur", true);
    TakeSide(s, "new", false);
    auto single = [&s](const char* n, const auto& f) { s.Take("single.", "", n, f); };
    Tess_VisitSingleFields(single);
    Ardo_VisitSingleFields(single);
    Sd_VisitSingleFields(single);
    Idle_VisitSingleFields(single);
    Speedo_VisitSingleFields(single);
    IrRf_VisitSingleFields(single);
    Acc_VisitSingleFields(single);
    Telem_VisitSingleFields(single);
    // The telematics module's daylight-saving rule, which READ fills and
    // PROGRAM sends.
    const EcmClockTexts& r = gEcmClockTexts;
    single("DstStartMonth", r.DstStartMonth);
    single("DstStartWeekday", r.DstStartWeekday);
    single("DstStartWeek", r.DstStartWeek);
    single("DstStartTime", r.DstStartTime);
    single("DstStartBias", r.DstStartBias);
    single("DstEndMonth", r.DstEndMonth);
    single("DstEndWeekday", r.DstEndWeekday);
    single("DstEndWeek", r.DstEndWeek);
    single("DstEndTime", r.DstEndTime);
    single("DstEndBias", r.DstEndBias);
    SharedInput_VisitFields([&s](const char* n, const auto& f) { s.Take("shared.", "", n, f); });
  });
}

// The names whose values differ between two snapshots, with both values, in
// name order; names that match a pattern of `except` (a name, '*' for any
// run of characters) are left out.
inline std::vector<std::string> Differences(const Snapshot& a, const Snapshot& b,
                                            const std::set<std::string>& except = {}) {
  auto excepted = [&](const std::string& k) {
    for (const std::string& e : except)
      if (fnmatch(e.c_str(), k.c_str(), 0) == 0) return true;
    return false;
  };
  const bool sameKind = a.layout() != nullptr && a.layout() == b.layout();
  std::vector<std::string> d;
  if (sameKind && a.SameBytes(b)) return d;
  for (std::size_t r = 0; r < a.size(); ++r) {
    const std::size_t slot = a.layout()->sorted[r];
    if (sameKind && a.SameBytes(b, slot)) continue;
    const std::string& k = a.layout()->names[slot];
    const std::string& v = a.TextAt(slot);
    const std::string* w = sameKind ? &b.TextAt(slot) : b.Lookup(k);
    if (w != nullptr && *w == v) continue;
    if (excepted(k)) continue;
    d.push_back(k + ": " + v + " -> " + (w == nullptr ? "?" : *w));
  }
  return d;
}

inline std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += "\n  " + x;
  return s;
}

}  // namespace sides
