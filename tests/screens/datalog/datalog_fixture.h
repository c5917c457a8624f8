// Fixture of the data-logging tests: the toolkit's test mode (test clock,
// scripted dialogs), the link and a simulator behind a Gen 2 programmer,
// the log store and the selection flags empty, every feature flag clear.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/screen_size.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/datalog/datalog_dialog.h"
#include "screens/datalog/datalog_file.h"
#include "screens/datalog/graph_window.h"
#include "screens/datalog/graph_curves.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "settings/can_apps_scaling.h"
#include "settings/feature_flags.h"
#include "settings/settings_reset.h"
#include "sim/sim.h"

class DataLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    Msg_ResetRecorder();
    Link_ResetState();
    EcmIdTable_Init();
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    gProducts = 0;
    Settings_ResetAll();
    CanAppsScaling_Reset();
    DataLog_ResetState();
    LogChannelSel = LogChannelSelFlags{};
    gGraphsSeen[0] = gGraphsSeen[1] = gGraphsSeen[2] = 0;
    DataLogGraph_ForgetCurves();
    int32_t base = 8;  // the font table of screen size 3, whose dialog font the harness uses
    Font_Sizes_By_ScreenSize(base);
    dir_ = std::filesystem::temp_directory_path() / ("corvan_datalog_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    Sim_Stop();
    UiTest_End();
    std::filesystem::remove_all(dir_);
  }

  void Start(const std::string& profile) {
    ASSERT_TRUE(Sim_Start(profile + ":gen2-115k")) << profile;
    Link_ResetState();
    EcmIdTable_Init();
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Saves a PNG of the active dialog into $CORVAN_SHOTS when it is set.
  static void Shot(const std::string& name) {
    if (const char* d = std::getenv("CORVAN_SHOTS"); d && *d) {
      std::filesystem::create_directories(d);
      EXPECT_TRUE(UiTest_Screenshot(0, (std::filesystem::path(d) / (name + ".png")).string()));
    }
  }

  static std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) t.push_back(r.text);
    return t;
  }

  // The start command of the last LOG run as the simulator received it.
  static std::vector<uint8_t> StartFrame() {
    for (auto it = Sim_Received().rbegin(); it != Sim_Received().rend(); ++it)
      if (it->size() >= 7 && (*it)[2] == 0x41) return *it;
    return {};
  }

  // Runs the dialog with the steps; the last must close it.
  static void RunDialog(std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(s);
    DataLog_Screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }


 public:
  // A step for the graph window a LOG run or "Open File" opens: counts it
  // under the family its heading names, saves its picture, closes it.
  static void CloseGraph() {
    UiTest_Then([] {
      const std::string h = gLogGraphHeading;
      const int family = h.rfind("Tessarin", 0) == 0 ? kLogTessarin : h.rfind("ShutDown", 0) == 0 ? kLogShutDown : kLogArdo;
      EXPECT_EQ(UiTest_Caption().rfind("Data Log Graph - ", 0), 0u) << UiTest_Caption();
      ++gGraphsSeen[family];
      UiTest_Click(IDC_DLG_Exit);
    });
  }

  static inline int gGraphsSeen[3] = {};

 protected:
  std::filesystem::path dir_;
};
