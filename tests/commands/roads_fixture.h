// A fixture for the READ and PROGRAM roads: the program's start values, the
// test clock, the message-box recorder and a simulated module behind a
// Gen 2 programmer; and a printable snapshot of every Current settings
// field, to compare two READs.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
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

// Every field of one side's records, by group and name: the Current side's
// under "tess", "ardo", ..., the New side's under "tessNew", "ardoNew", ...
// (or, untagged, under the Current side's names).
inline void TakeRecords(Snapshot& s, bool newSide, bool tagged = true) {
  const std::string side = newSide && tagged ? "New" : "";
  auto rec = [&](const char* group) {
    return [&s, at = group + side](const char* n, const auto& f) { s[at + "." + n] = Text(f); };
  };
  Tess_VisitFields(newSide ? gTessNew : gTessCur, rec("tess"));
  Ardo_VisitFields(newSide ? gArdoNew : gArdoCur, rec("ardo"));
  Sd_VisitFields(newSide ? gSdNew : gSdCur, rec("sd"));
  Idle_VisitFields(newSide ? gIdleNew : gIdleCur, rec("idle"));
  Speedo_VisitFields(newSide ? gSpeedoNew : gSpeedoCur, rec("speedo"));
  IrRf_VisitFields(newSide ? gIrRfNew : gIrRfCur, rec("irrf"));
  Acc_VisitFields(newSide ? gAccNew : gAccCur, rec("acc"));
  Telem_VisitFields(newSide ? gTelemNew : gTelemCur, rec("telem"));
}

// Every Current field of every group (the speed-control record included)
// and the single-instance fields, by group and name.
inline Snapshot TakeCurrent() {
  Snapshot s;
  TakeRecords(s, false);
  return s;
}

// Every New field: the New records and the single fields of the New side.
inline Snapshot TakeNew() {
  Snapshot s;
  TakeRecords(s, true);
  Settings_VisitSingleFieldSides([&s](const char* n, const auto& f, FieldSide side) {
    if (side == FieldSide::New) s[std::string("single.") + n] = Text(f);
  });
  return s;
}

// The names whose values differ between two snapshots.
inline std::vector<std::string> Differences(const Snapshot& a, const Snapshot& b) {
  std::vector<std::string> d;
  for (const auto& [k, v] : a) {
    auto it = b.find(k);
    if (it == b.end() || it->second != v) d.push_back(k + ": " + v + " -> " + (it == b.end() ? "?" : it->second));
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
