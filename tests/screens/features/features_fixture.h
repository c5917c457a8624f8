// Fixture of the shift-lock feature screen tests: the toolkit's test mode
// (test clock, scripted dialogs, the font table of the default screen
// size), the link reset, every feature flag and settings record clear, the
// log store empty and the capture dialog's values at 0. Start runs the
// simulator with a profile behind a Gen 2 programmer.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/screen_size.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/datalog/graph_window.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "screens/features/tessarin_screens.h"
#include "settings/feature_flags.h"
#include "settings/scaling_state.h"
#include "settings/shared_inputs.h"
#include "settings/tess_settings.h"
#include "sim/sim.h"
#include "support/state_reset.h"

class FeatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    Msg_ResetRecorder();
    Link_ResetState();
    TestState_ResetIdentification();
    TestState_ResetSettings();
    gTessCur = TessarinSettings{};
    DataLog_ResetState();
    LogChannelSel = LogChannelSelFlags{};
    MastLimitCapture_Reset();
    gEngineSpeedScale = gEngineSpeedScale2 = 7800;
    gEatTruncateShiftPoints = 1;
    int32_t base = 8;  // the font table of screen size 3, whose dialog font the harness uses
    Font_Sizes_By_ScreenSize(base);
    UiTest_SetShotName(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    Sim_Stop();
    UiTest_End();
  }

  void Start(const std::string& profile) {
    ASSERT_TRUE(Sim_Start(profile + ":gen2-115k")) << profile;
    Link_ResetState();
    EcmIdTable_Init();
  }

  // Runs a screen with the steps (the last closes it); the script must fit.
  static void Run(int (*screen)(UiHandle), std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(s);
    screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }

  static std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) t.push_back(r.text);
    return t;
  }
};

constexpr double kEps = 1e-9;
