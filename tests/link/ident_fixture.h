// Fixture for the identification tests: everything the identification reads
// or writes starts from zero, with the reported-ID table filled as at
// start-up, and a simulator running behind a Gen 2 programmer.
#pragma once

#include "link/module_identity.h"
#include "link_fixture.h"
#include "settings/settings_reset.h"
#include "settings/shared_inputs.h"
#include "support/state_reset.h"

class IdentTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    ResetIdentState();
  }

  static void ResetIdentState() { TestState_ResetIdentification(); }

  // Starts profile and runs the READ road's identification on it.
  IdentResult Read(const std::string& profile) {
    Start(profile);
    EcmIdTable_Init();
    Open();
    return Ecm_ReadIdentity(true);
  }
};
