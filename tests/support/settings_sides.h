// A printable snapshot of every settings value the program holds for a
// module: both instances of every group's record (the speed-control record
// included), the single-instance fields each group names and the inputs the
// groups share. Two snapshots compare name by name, so that a test can say
// which fields a step changed.
#pragma once

#include <fnmatch.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "settings/ardo_settings.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace sides {

using Snapshot = std::map<std::string, std::string>;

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

// One instance of every group's record, as "<side>.<group>.<field>".
inline void TakeSide(Snapshot& s, const char* side, bool current) {
  auto rec = [&](const char* group) {
    return [&s, side, group](const char* n, const auto& f) {
      s[std::string(side) + "." + group + "." + n] = Text(f);
    };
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
  Snapshot s;
  TakeSide(s, "cur", true);
  return s;
}

// Both instances, the single-instance fields ("single.<field>") and the
// inputs the groups share, the pedal calibration among them
// ("shared.<field>").
inline Snapshot All() {
  Snapshot s;
  TakeSide(s, "cur", true);
  TakeSide(s, "new", false);
  auto single = [&s](const char* n, const auto& f) { s[std::string("single.") + n] = Text(f); };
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
  SharedInput_VisitFields([&s](const char* n, const auto& f) { s[std::string("shared.") + n] = Text(f); });
  return s;
}

// The names whose values differ between two snapshots, with both values;
// names that match a pattern of `except` (a name, '*' for any run of
// characters) are left out.
inline std::vector<std::string> Differences(const Snapshot& a, const Snapshot& b,
                                            const std::set<std::string>& except = {}) {
  auto excepted = [&](const std::string& k) {
    for (const std::string& e : except)
      if (fnmatch(e.c_str(), k.c_str(), 0) == 0) return true;
    return false;
  };
  std::vector<std::string> d;
  for (const auto& [k, v] : a) {
    if (excepted(k)) continue;
    auto it = b.find(k);
    if (it == b.end() || it->second != v) d.push_back(k + ": " + v + " -> " + (it == b.end() ? "?" : it->second));
  }
  return d;
}

inline std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += "\n  " + x;
  return s;
}

}  // namespace sides
