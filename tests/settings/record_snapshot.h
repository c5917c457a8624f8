// Test helpers over the settings field lists: fill every field of a record
// with a marker, take a printable snapshot of a record, and put the seven
// groups' records, single-instance fields and RF lists back to start-up.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <type_traits>

#include "settings/scaling_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace snap {

// Hexadecimal floating-point output is exact, so two reals that differ in the last bit still print
// differently. The L in the format requires Real to be long double.
inline std::string Text(Real v) {
  char b[64];
  std::snprintf(b, sizeof b, "%La", v);
  return b;
}
// The quotes keep an empty string visible in a snapshot, as ''.
inline std::string Text(const std::string& s) { return "'" + s + "'"; }
// The dot after each byte keeps the values apart: {1, 23} gives "1.23." and {12, 3} gives "12.3.",
// where plain joining would give 123 for both.
template <size_t N>
std::string Text(const std::array<uint8_t, N>& a) {
  std::string s;
  for (uint8_t b : a) s += std::to_string(b) + ".";
  return s;
}
// Restricted to integral types, so that a field of another type without its own overload fails to
// compile and is not silently converted.
template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
std::string Text(T v) {
  return std::to_string(v);
}

// The Fill overloads must cover the same field types as Text, since the snapshot code calls both.
// Each marker differs from the type's cleared value, so a field that a reset or copy missed can be
// told apart.
inline void Fill(Real& v) { v = 7.25L; }
inline void Fill(std::string& s) { s = "filled"; }
template <size_t N>
void Fill(std::array<uint8_t, N>& a) {
  a.fill(7);
}
// A bool field becomes true here, not 7. FilledText goes through the same assignment, so the
// expected text still agrees.
template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
void Fill(T& v) {
  v = 7;
}

// The printed value a field takes when it is filled, and when it is cleared.
template <class T>
std::string FilledText() {
  // Filling a fresh value of the field's own type and printing it gives the expected text without
  // repeating the marker for each type.
  T v{};
  Fill(v);
  return Text(v);
}
template <class T>
std::string ZeroText() {
  // T{} gives 0, an empty string or an all-zero array, the same value the resets below assign.
  return Text(T{});
}

using Snapshot = std::map<std::string, std::string>;

// Generates four overloads for one record type by pasting the group prefix onto _VisitFields. Take
// and FillAll read and write the record itself. Filled and Zeroed use it only to walk the names
// and types, so their result does not depend on its contents and the record stays unchanged. Maps
// are keyed by field name, so names must be unique within a record or a later field replaces an
// earlier one. The decay strips the reference from auto&, leaving a type that can be created.
#define SNAP_GROUP(P, Rec)                                                      \
  inline Snapshot Take(Rec& r) {                                                \
    Snapshot s;                                                                 \
    P##_VisitFields(r, [&](const char* n, auto& f) { s[n] = Text(f); });        \
    return s;                                                                   \
  }                                                                             \
  inline void FillAll(Rec& r) {                                                 \
    P##_VisitFields(r, [](const char*, auto& f) { Fill(f); });                  \
  }                                                                             \
  inline Snapshot Filled(Rec& r) {                                              \
    Snapshot s;                                                                 \
    P##_VisitFields(r, [&](const char* n, auto& f) {                            \
      s[n] = FilledText<std::decay_t<decltype(f)>>();                           \
    });                                                                         \
    return s;                                                                   \
  }                                                                             \
  inline Snapshot Zeroed(Rec& r) {                                              \
    Snapshot s;                                                                 \
    P##_VisitFields(r, [&](const char* n, auto& f) {                            \
      s[n] = ZeroText<std::decay_t<decltype(f)>>();                             \
    });                                                                         \
    return s;                                                                   \
  }

// The overloads are told apart by the record type alone, so each group needs a distinct struct. A
// group missing from this list has no Take or FillAll.
SNAP_GROUP(Tess, TessarinSettings)
SNAP_GROUP(Sd, ShutdownSettings)
SNAP_GROUP(Idle, IdleCtrlSettings)
SNAP_GROUP(Speedo, SpeedoSettings)
SNAP_GROUP(IrRf, IrRfReceiverSettings)
SNAP_GROUP(Acc, AccessCtrlSettings)
SNAP_GROUP(Telem, TelematicsSettings)
#undef SNAP_GROUP

// Every single-instance field of the seven groups, by name.
inline Snapshot TakeSingles() {
  // All seven groups share one map, so a name visited in two groups would keep only the last
  // value.
  Snapshot s;
  auto take = [&](const char* n, auto& f) { s[n] = Text(f); };
  Tess_VisitSingleFields(take);
  Sd_VisitSingleFields(take);
  Idle_VisitSingleFields(take);
  Speedo_VisitSingleFields(take);
  IrRf_VisitSingleFields(take);
  Acc_VisitSingleFields(take);
  Telem_VisitSingleFields(take);
  return s;
}

// Fills the single-instance fields only; the Current and New records are filled separately with
// FillAll.
inline void FillSingles() {
  auto fill = [](const char*, auto& f) { Fill(f); };
  Tess_VisitSingleFields(fill);
  Sd_VisitSingleFields(fill);
  Idle_VisitSingleFields(fill);
  Speedo_VisitSingleFields(fill);
  IrRf_VisitSingleFields(fill);
  Acc_VisitSingleFields(fill);
  Telem_VisitSingleFields(fill);
}

// The seven groups' state as at start-up.
inline void ResetGroups() {
  gTessCur = gTessNew = TessarinSettings{};
  gSdCur = gSdNew = ShutdownSettings{};
  gIdleCur = gIdleNew = IdleCtrlSettings{};
  gSpeedoCur = gSpeedoNew = SpeedoSettings{};
  gIrRfCur = gIrRfNew = IrRfReceiverSettings{};
  gAccCur = gAccNew = AccessCtrlSettings{};
  gTelemCur = gTelemNew = TelematicsSettings{};
  // Assigns a value-initialized object of the field's own type, so one lambda serves numbers,
  // strings and arrays.
  auto zero = [](const char*, auto& f) { f = std::decay_t<decltype(f)>{}; };
  Tess_VisitSingleFields(zero);
  Sd_VisitSingleFields(zero);
  Idle_VisitSingleFields(zero);
  Speedo_VisitSingleFields(zero);
  IrRf_VisitSingleFields(zero);
  Acc_VisitSingleFields(zero);
  Telem_VisitSingleFields(zero);
  // This one starts at 1, not 0. Keep it after the zeroing passes, so that none of them can clear
  // it again.
  gTess_TruncateShiftPointToInteger = 1;
  gClearDpfRegenCounters = 0;
  gFaultReportBits_Cur = gFaultReportBits_New = 0;
  gAccessCardCount_Cur = gAccessCardCount = gPasswordCount_Cur = gPasswordCount = 0;
  gChecklistCount_Cur = gChecklistCount = 0;
  gAccessCardListDate_Cur.clear();
  gAccessCardListDate.clear();
  gPasswordListDate_Cur.clear();
  gPasswordListDate.clear();
  gChecklistListDate_Cur.clear();
  gChecklistListDate.clear();
  // Going through pointers clears the strings themselves; a list of std::string values would clear
  // copies.
  for (std::string* d : {&gAccessCardFileDate_Cur, &gAccessCardFileDate, &gPasswordFileDate_Cur, &gPasswordFileDate,
                         &gChecklistFileDate_Cur, &gChecklistFileDate})
    d->clear();
  // The lists are cleared whole, not just up to their counts, so no old entry is left above a
  // count of 0.
  RfEcmList = {};
  RfMainList = {};
  RfEcmList_Count = RfMainList_Count = 0;
}

// Every settings global these tests touch, as at start-up: the seven
// groups, the speed-control record, the shared inputs, the feature flags,
// the product bits and the foundation's limit state.
inline void ResetAllSettingsState() {
  // ResetGroups leaves out the speed-control record and the shared inputs, so they are cleared by
  // their own calls. The feature flags and product bits go too, so that settings made by one test
  // do not carry over into the next.
  ResetGroups();
  Ardo_ClearAllState();
  SharedInput_ClearAllState();
  gProductFeatureFlags = ProductFeatureFlags{};
  gProducts = 0;
  gGroup1Caps = 0;
  ScalingState_Reset();
}

}  // namespace snap
