// Fixture of the tests of the settings helpers (scaling, limits, predicates): every setting, feature flag and
// piece of state the helpers read or write starts at 0, and the message-box
// recorder is empty.
#pragma once

#include <gtest/gtest.h>

#include "settings/scaling_state.h"
#include "platform/sys/message_box.h"
#include "link/link_state.h"
#include "settings/settings_records.h"

class HelperFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    ScalingState_Reset();
    Link_ResetState();
    Ardo_ClearAllState();
    SharedInput_ClearAllState();
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& flag) { flag = 0; });
    gTessCur = {};
    gTessNew = {};
    gTelemCur = {};
    gTelemNew = {};
    Msg_ResetRecorder();
  }
};
