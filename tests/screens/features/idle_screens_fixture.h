// Fixture of the idle-control feature screen tests: the main window's
// fixture (harness, start values, a simulated module behind a Gen 2
// programmer), the font table of the default screen size, and two ways to
// drive a screen:
//   Screen(open, steps)   runs a screen on its own: the steps act in it and
//                          the last must end it
//   ReadCopyThen(profile, steps)
//                          READ and COPY through the main window, tab 4
//                          shown, then the steps (a step that opens a screen
//                          hands the steps after it to the screen), then EXIT
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_window_fixture.h"
#include "app/main_window_ids.h"
#include "app/pages/idle_page.h"
#include "app/pages/page_table.h"
#include "app/screen_size.h"
#include "foundation/format_mask.h"
#include "platform/ui/ui_test_harness.h"
#include "settings/feature_flags.h"
#include "settings/idle_settings.h"
#include "sim/sim.h"

class IdleScreenTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    int32_t base = 8;  // the font table of screen size 3, whose dialog font the harness uses
    Font_Sizes_By_ScreenSize(base);
  }

  // Runs open() with the steps queued for the screen it opens.
  static void Screen(const std::function<void()>& open, std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(std::move(s));
    open();
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }

  void ReadCopyThen(const std::string& profile, std::vector<std::function<void()>> steps) {
    Start(profile + ":gen2");
    std::vector<std::function<void()>> all = {[] {
                                                Msg_ResetRecorder();
                                                UiTest_Click(IDC_BUTTON_Read);
                                              },
                                              [] {
                                                UiTest_SelectTab(IDC_TAB_Main, 3);
                                                UiTest_Click(IDC_BUTTON_Copy);
                                              }};
    for (auto& s : steps) all.push_back(std::move(s));
    all.push_back([] { UiTest_Click(IDC_BUTTON_Exit); });
    Run(all);
  }

  // A fresh simulated module with the programmer opened, for a screen run
  // on its own.
  void StartOpen(const std::string& profile) {
    Start(profile + ":gen2");
    ASSERT_TRUE(Corvan_QueryVersion()) << profile;
    Msg_ResetRecorder();
  }

  // The idle-control page on screen.
  static UiHandle Page() { return MainPageDlg[4][MainPageVariant[4]]; }
  static std::string T(int id) { return UiTest_Text(id); }

  // PROGRAM, then READ: the steps after it see what the module kept.
  static void ProgramThenRead() {
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_Program);
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    UiTest_Click(IDC_BUTTON_Read);
  }
};
