// Fixture of the telematics dialog tests: the toolkit's test mode (test
// clock, scripted dialogs, a PNG of each step under $CORVAN_SHOTS), every
// setting at its reset value with both telematics copies cleared, every
// feature flag clear, the fonts of the default screen size and the stand-ins'
// call log empty.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/screen_size.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "settings/feature_flags.h"
#include "settings/settings_reset.h"
#include "settings/telematics_settings.h"
#include "sim/sim.h"

class TelemDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    UiTest_SetShotName(std::string(info->test_suite_name()) + "." + info->name());
    Msg_ResetRecorder();
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    gProducts = 0;
    Settings_ResetAll();
    gTelemCur = TelematicsSettings{};
    gTelemNew = TelematicsSettings{};
    // The fonts the main window sets up at its default screen size.
    const DialogFontChoice font = ScreenSize_DialogFont(3);
    Ui_SetDialogFont(font.Face, font.Points);
    int32_t base = font.Points;
    Font_Sizes_By_ScreenSize(base);
  }
  void TearDown() override {
    Sim_Stop();
    UiTest_End();
  }

  // Opens a dialog with open(0) and runs the steps in it; Esc closes it
  // after the last one (Esc keeps every edit, as Exit does).
  static void OnDialog(int32_t (*open)(UiHandle), std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(std::move(s));
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    EXPECT_EQ(open(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    EXPECT_TRUE(Msg_Recorded().empty()) << "the telematics dialogs show no message";
  }
};
