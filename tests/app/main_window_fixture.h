// A fixture for the main window: the harness, the program's start values, a
// simulated module behind a Gen 2 programmer, and the window built and run
// modally with its real handler and the test's steps.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_callback.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "link/corvan_commands.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "sim/sim.h"
#include "support/state_reset.h"

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    UiTest_SetShotName(std::string(info->test_suite_name()) + "." + info->name());
    // Each test starts as the program does: nothing that an earlier test's
    // READ left (the identification, both copies of every settings group,
    // the single fields) reaches it.
    TestState_ResetIdentification();
    TestState_ResetSettings();
    Start("ardo-s2-settings:gen2");
  }
  void TearDown() override {
    UiTest_End();
    Sim_Stop();
    Link_SetVersionLabelSink(nullptr);
    StartUp_SetStartValues();
  }

  // A fresh simulated module and programmer, and the program's start values.
  // What READ filled stays, as it stays in the program when the technician
  // reads another module.
  void Start(const std::string& profile) {
    Sim_Stop();
    ASSERT_TRUE(Sim_Start(profile)) << profile;
    Link_ResetState();
    StartUp_SetStartValues();
    Msg_ResetRecorder();
  }

  // Builds the window and runs it modally with the steps, the last of
  // which must close it; the window's own programmer check runs first.
  int Run(std::vector<std::function<void()>> steps, UiHandler handler = Main_Callback) {
    UiHandle dlg = MainWindow_Build();
    EXPECT_NE(dlg, 0);
    Ui_SetHandler(dlg, handler);
    for (auto& s : steps) UiTest_Then(s);
    int r = Ui_DialogModal(dlg);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    return r;
  }

  static std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) t.push_back(r.text);
    return t;
  }
  static std::string AllTexts() {
    std::string all;
    for (const auto& r : Msg_Recorded()) all += "[" + r.text + "] ";
    return all;
  }
};
