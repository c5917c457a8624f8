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
