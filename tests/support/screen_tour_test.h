// The fixture of the tests that tour the main window's screens
// (tests/support/screen_tour.h): the harness on for each test, and after it
// the simulator stopped and the program's start values back.
#pragma once

#include <gtest/gtest.h>

#include "support/screen_tour.h"

class ScreenTourTest : public ::testing::Test {
 protected:
  void SetUp() override { UiTest_Begin(); }
  void TearDown() override {
    UiTest_End();
    Sim_Stop();
    StartUp_SetStartValues();
  }
};

// Runs the main window of ScreenTour_Start with the steps queued, then
// clears what the tour left (steps, boxes, the document handler), and
// expects of the openings the steps made that each one's watch returned
// nothing and that the tour opened screens.
inline void ScreenTour_RunExpectingNothingWatched(UiHandle dlg, const std::vector<TourOpening>& openings) {
  Ui_DialogModal(dlg);
  UiTest_DropSteps();
  Msg_ResetRecorder();
  Sys_ShellOpen_SetHandler(nullptr);
  int opened = 0;
  for (const TourOpening& o : openings) {
    opened += o.opened;
    EXPECT_EQ(o.watched, "") << o.name;
  }
  EXPECT_GT(opened, 0) << "the tour reaches screens";
}
