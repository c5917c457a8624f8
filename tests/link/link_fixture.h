// A fixture for link tests: the test clock, the message-box recorder, the
// link state and a started simulator, all fresh for every test.
#pragma once

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "platform/sys/message_box.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "link/reflash_stream.h"
#include "platform/sys/clock.h"
#include "platform/usb/port_sim.h"
#include "sim/sim.h"

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Sys_TestClock_Enable(SysTime{2026, 3, 0, 1, 8, 0, 0, 0});
    Msg_ResetRecorder();
    Link_ResetState();
    Link_SetVersionLabelSink(nullptr);
    Link_ShowVersionLabel("");
    gReflashLines.clear();
    gReflashLineCount = 0;
    gReflashOk = 0;
    gReflashAbort = 0;
    Start("ardo-gen2");
  }
  void TearDown() override {
    Sim_Stop();
    Sys_TestClock_Disable();
  }

  // A module profile alone gets a Gen 2 programmer that answers at
  // 115,200 baud, the speed Corvan_Open starts with.
  void Start(const std::string& profile) {
    std::string p = profile.find(':') == std::string::npos ? profile + ":gen2-115k" : profile;
    ASSERT_TRUE(Sim_Start(p)) << p;
    Link_ResetState();
  }

  // Opens the programmer and forgets the boxes that showed meanwhile.
  void Open() {
    ASSERT_EQ(Corvan_Open(gFtHandle), 1);
    Sim_ClearReceived();
    Msg_ResetRecorder();
  }

  static std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) t.push_back(r.text);
    return t;
  }

  static unsigned Sum(const std::vector<uint8_t>& v) { return std::accumulate(v.begin(), v.end(), 0u) & 0xFF; }
};
