// Fixture for the identification tests: everything the identification reads
// or writes starts from zero, with the reported-ID table filled as at
// start-up, and a simulator running behind a Gen 2 programmer.
#pragma once

#include "link/module_identity.h"
#include "link_fixture.h"
#include "settings/settings_reset.h"
#include "settings/shared_inputs.h"

class IdentTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    ResetIdentState();
  }

  static void ResetIdentState() {
    Ident_ResetState();
    gIrRfZoneCount = 0;
    gInputFullScale = 0;
    for (uint16_t& v : MainPageVariant) v = 0;
    gProductFeatureFlags = ProductFeatureFlags{};
    gGroup1Caps = 0;
    Ardo_ClearAllState();
    SharedInput_ClearAllState();
    Settings_ResetAll();
    gTelemNew = TelematicsSettings{};
    gFaultReportBits_Cur = 0;
    gTelem_InitiateReFlashMode = 0;
    RfEcmList_Count = 0;
    gTess_CapabilityWord = gArdo_CapabilityWord = gSd_CapabilityWord = gIdle_CapabilityWord = 0;
    gAcc_CapabilityBits = gIrRf_CapabilityWord = gTelem_CapabilityBits = 0;
    gTess_FilterSpeedSensorPulsesThatExceedMaxSpee = gTess_FilterIncrementalSpeedSensorPulsesThatEx = 0;
    gGen2Product = 0;
    gExtDataStructNo = 0;
    gEcmTargetId = 0;
    gProducts = 0;
    gRxBuf.fill(0);
    EcmIdTable_Init();
  }

  // Starts profile and runs the READ road's identification on it.
  IdentResult Read(const std::string& profile) {
    Start(profile);
    EcmIdTable_Init();
    Open();
    return Ecm_ReadIdentity(true);
  }
};
