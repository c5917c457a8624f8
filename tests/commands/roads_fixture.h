// A fixture for the READ and PROGRAM roads: the program's start values, the
// test clock, the message-box recorder and a simulated module behind a
// Gen 2 programmer; and a printable snapshot of every Current settings
// field, to compare two READs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "app/startup.h"
#include "commands/module_roads.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "settings/ardo_settings.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"
#include "sim/sim.h"
#include "support/state_reset.h"

namespace roads {

using Snapshot = std::map<std::string, std::string>;

template <class T>
std::string Text(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    return "'" + v + "'";
  } else if constexpr (std::is_same_v<T, Real>) {
    char b[64];
    std::snprintf(b, sizeof b, "%.12Lg", v);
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

// The names of one kind of snapshot, made on its first taking and kept:
// every later taking of the kind visits the same fields in the same order,
// makes only their texts and fills them into a copy of the kind's map of
// names. A name visited twice holds the later visit's text.
struct Layout {
  std::vector<std::string> names;  // by visit
  std::vector<std::size_t> order;  // the visit that gives each name its text, in name order
  Snapshot shape;                  // every name, with no text
  bool made = false;
};

// A snapshot of the kind of `layout`: visit(put) calls put(group, name,
// field) for each field, named "<group>.<name>".
template <class Visit>
Snapshot Take(Layout& layout, Visit visit) {
  std::vector<std::string> texts;
  texts.reserve(layout.names.size());
  auto put = [&layout, &texts](const char* group, const char* n, const auto& f) {
    if (!layout.made) layout.names.push_back(std::string(group) + "." + n);
    texts.push_back(Text(f));
  };
  visit(put);
  if (!layout.made) {
    std::vector<std::size_t> visits(layout.names.size());
    for (std::size_t i = 0; i < visits.size(); ++i) visits[i] = i;
    std::stable_sort(visits.begin(), visits.end(),
                     [&layout](std::size_t x, std::size_t y) { return layout.names[x] < layout.names[y]; });
    for (std::size_t i = 0; i < visits.size(); ++i)
      if (i + 1 == visits.size() || layout.names[visits[i + 1]] != layout.names[visits[i]])
        layout.order.push_back(visits[i]);
    for (std::size_t i : layout.order) layout.shape.emplace_hint(layout.shape.end(), layout.names[i], std::string());
    layout.made = true;
  } else if (texts.size() != layout.names.size()) {
    std::fprintf(stderr, "roads: a snapshot visited other fields than its first taking\n");
    std::abort();
  }
  // A copy of the names' tree, its texts then filled in order: no name is
  // compared with another.
  Snapshot s = layout.shape;
  auto at = s.begin();
  for (std::size_t i : layout.order) (at++)->second = std::move(texts[i]);
  return s;
}

// Visits every field of every group's Current record (the speed-control
// record included), named "<group>.<field>", or of its New record, named
// "<group>New.<field>" (or, untagged, as the Current one), for Take.
template <class Put>
void VisitRecords(Put& put, bool current, bool tagged = true) {
  auto rec = [&put, current, tagged](const char* cur, const char* neu) {
    return [&put, group = current || !tagged ? cur : neu](const char* n, const auto& f) { put(group, n, f); };
  };
  Tess_VisitFields(current ? gTessCur : gTessNew, rec("tess", "tessNew"));
  Ardo_VisitFields(current ? gArdoCur : gArdoNew, rec("ardo", "ardoNew"));
  Sd_VisitFields(current ? gSdCur : gSdNew, rec("sd", "sdNew"));
  Idle_VisitFields(current ? gIdleCur : gIdleNew, rec("idle", "idleNew"));
  Speedo_VisitFields(current ? gSpeedoCur : gSpeedoNew, rec("speedo", "speedoNew"));
  IrRf_VisitFields(current ? gIrRfCur : gIrRfNew, rec("irrf", "irrfNew"));
  Acc_VisitFields(current ? gAccCur : gAccNew, rec("acc", "accNew"));
  Telem_VisitFields(current ? gTelemCur : gTelemNew, rec("telem", "telemNew"));
}

// Every Current field of every group, by group and name.
inline Snapshot TakeCurrent() {
  static Layout layout;
  return Take(layout, [](auto& put) { VisitRecords(put, true); });
}

// Every New field: the New records and the single fields of the New side.
inline Snapshot TakeNew() {
  static Layout layout;
  return Take(layout, [](auto& put) {
    VisitRecords(put, false);
    Settings_VisitSingleFieldSides([&put](const char* n, const auto& f, FieldSide side) {
      if (side == FieldSide::New) put("single", n, f);
    });
  });
}

// The New records' fields under the names TakeCurrent gives the Current
// ones ("tess.", not "tessNew.").
inline Snapshot TakeNewAsCurrent() {
  static Layout layout;
  return Take(layout, [](auto& put) { VisitRecords(put, false, false); });
}

// The names whose values differ between two snapshots (the names of `a`,
// in name order; both maps are walked side by side).
inline std::vector<std::string> Differences(const Snapshot& a, const Snapshot& b) {
  std::vector<std::string> d;
  auto it = b.begin();
  for (const auto& [k, v] : a) {
    while (it != b.end() && it->first < k) ++it;
    const bool found = it != b.end() && it->first == k;
    if (!found || it->second != v) d.push_back(k + ": " + v + " -> " + (found ? it->second : "?"));
  }
  return d;
}

}  // namespace roads

class RoadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Sys_TestClock_Enable(SysTime{2026, 3, 0, 2, 9, 0, 0, 0});
    Msg_ResetRecorder();
    Link_ResetState();
    FreshProgram();
  }

  // The program as started: every settings record, single-instance field,
  // flag and list back to its start value, so that a test starts alike
  // whether it has a process of its own or follows others in one. READ
  // keeps the user's requests for the next PROGRAM, so a test's leftovers
  // would otherwise reach the next test's module.
  static void FreshProgram() {
    Sim_Stop();
    TestState_ResetIdentification();
    TestState_ResetSettings();
    gTessCur = TessarinSettings{};
    gSdCur = ShutdownSettings{};
    gIdleCur = IdleCtrlSettings{};
    gSpeedoCur = SpeedoSettings{};
    gIrRfCur = IrRfReceiverSettings{};
    gAccCur = AccessCtrlSettings{};
    gTelemCur = TelematicsSettings{};
    StartUp_SetStartValues();
  }
  void TearDown() override {
    Sim_Stop();
    Sys_TestClock_Disable();
    Msg_ResetRecorder();
    StartUp_SetStartValues();
  }

  void Start(const std::string& profile) {
    ASSERT_TRUE(Sim_Start(profile.find(':') == std::string::npos ? profile + ":gen2" : profile)) << profile;
    Link_ResetState();
    EcmIdTable_Init();
    gCorvanHighSpeed = 1;  // the programmer check has switched the line
    Msg_ResetRecorder();
  }

  static std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) t.push_back(r.text);
    return t;
  }
  static std::string FirstText() {
    std::string all;
    for (const auto& r : Msg_Recorded()) all += "[" + r.text + "] ";
    return all;
  }

  // The block writes (Cmd 0xF0) the simulator received.
  static std::vector<std::vector<uint8_t>> Writes() {
    std::vector<std::vector<uint8_t>> w;
    for (const auto& f : Sim_Received())
      if (f.size() > 4 && f[2] == 0xF0) w.push_back(f);
    return w;
  }
};
