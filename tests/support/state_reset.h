// Resets shared by the link test fixtures and the fuzz targets: everything
// the identification and the settings decoders read or write, back to zero.
#pragma once

#include <type_traits>

#include "link/link_state.h"
#include "link/module_identity.h"
#include "link/settings_decode.h"
#include "settings/settings_reset.h"
#include "settings/shared_inputs.h"
#include "settings/throttle_thresholds.h"

// The identification's state, with the reported-ID table filled as at
// start-up.
inline void TestState_ResetIdentification() {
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

// Every New settings record and every single field of the decoded groups.
inline void TestState_ResetSettings() {
  auto zero = [](const char*, auto& v) { v = std::remove_reference_t<decltype(v)>{}; };
  gTessNew = TessarinSettings{};
  Input_Curve_Forget();
  gIdleNew = IdleCtrlSettings{};
  gAccNew = AccessCtrlSettings{};
  gIrRfNew = IrRfReceiverSettings{};
  gSpeedoNew = SpeedoSettings{};
  gSdNew = ShutdownSettings{};
  gTelemNew = TelematicsSettings{};
  Tess_VisitSingleFields(zero);
  Idle_VisitSingleFields(zero);
  Acc_VisitSingleFields(zero);
  IrRf_VisitSingleFields(zero);
  Speedo_VisitSingleFields(zero);
  Sd_VisitSingleFields(zero);
  Telem_VisitSingleFields(zero);
  gEcmClockTexts = EcmClockTexts{};
  gAccessCardCount_Cur = gPasswordCount_Cur = gChecklistCount_Cur = 0;
}
