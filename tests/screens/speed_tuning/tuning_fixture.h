// Fixture of the tuning and option dialog tests: the toolkit's test mode
// with the shell's dialog font and font table of screen size 3, every
// settings record, feature flag and identification value cleared, the
// limits filled for that, and no simulator until a test starts one.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/screen_size.h"
#include "link/link_state.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"
#include "settings/shared_inputs.h"
#include "settings/tess_settings.h"
#include "sim/sim.h"
#include "support/state_reset.h"

class TuningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    UiTest_SetShotName(std::string(info->test_suite_name()) + "." + info->name());
    Msg_ResetRecorder();
    Link_ResetState();
    TestState_ResetIdentification();
    TestState_ResetSettings();
    gArdoCur = gArdoNew = ArdoSettings{};
    gTessCur = TessarinSettings{};
    const DialogFontChoice font = ScreenSize_DialogFont(3);
    Ui_SetDialogFont(font.Face, font.Points);
    int32_t base = font.Points;
    Font_Sizes_By_ScreenSize(base);
    Limits_Init(0);
  }
  void TearDown() override {
    Sim_Stop();
    UiTest_End();
  }

  // Starts the simulator with profile behind a Gen 2 programmer at 115,200 baud.
  static void Start(const std::string& profile) {
    ASSERT_TRUE(Sim_Start(profile + ":gen2-115k")) << profile;
    Link_ResetState();
    EcmIdTable_Init();
  }

  // Opens a dialog with its builder and runs the steps in it; the last must
  // close it.
  static void Run(int (*open)(UiHandle), std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(std::move(s));
    EXPECT_EQ(open(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }

  // A module with every throttle feature, each throttle group on in both
  // copies (ramp time 2 s, the first 6-speed row and the 0-speed row on,
  // 4 s to slow speed 1), a 4 V pedal swing.
  static void ThrottleFeatures() {
    for (int32_t* f : {&gPfArdo_ThrottleRampLimit, &gPfArdo_ZoneSpeedRamp, &gPfArdo_DuneValeSAEJ1939CAN,
                       &gPfArdo_ThrottleTuningEnabled, &gPfArdo_6SpeedThrottleRamp, &gPfArdo_0SpeedCapableAppsIdle})
      *f = 1;
    gWOTApps1V = 4.5L;
    gIdleApps1V = 0.5L;
    for (ArdoSettings* s : {&gArdoCur, &gArdoNew}) {
      s->ThrottleRampLimitEnabled = 1;
      s->ThrottleRampTimeS = 2;
      s->ThrottleRampTurnOFFSpeedHz = 500;
      s->ThrottleTuning1Enabled = s->ThrottleTuning2Enabled = s->ThrottleTuning3Enabled = 1;
      s->Xds2ThrottleRampRampSpeed1On = s->Xds2ThrottleRampRamp0SpeedOn = 1;
      s->Xds2ThrottleRampRampTimeToSlowSpeed1 = 4;
    }
  }

  static std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) t.push_back(r.text);
    return t;
  }
};
