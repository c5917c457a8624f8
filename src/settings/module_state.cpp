// The one definition of the module state (module_state.h).
#include "settings/module_state.h"

// 17 bytes: five low/high pairs take indexes 0 to 9, the seven single ids 10 to 16.
std::array<uint8_t, kEcmIdTableSize> gEcmIdTable{};
int32_t gGen2Product = 0;
uint8_t gEcmTargetId = 0;
int32_t gExtDataStructNo = 0;

uint32_t gTess_CapabilityWord = 0;
uint32_t gArdo_CapabilityWord = 0;
uint32_t gSd_CapabilityWord = 0;
uint32_t gIdle_CapabilityWord = 0;
uint32_t gAcc_CapabilityBits = 0;
uint32_t gIrRf_CapabilityWord = 0;
uint32_t gTelem_CapabilityBits = 0;

int32_t gIrRfZoneCount = 0;
// One entry more than there are tabs, so that a tab number 1 to 7 is the index itself. Static
// storage starts it at zero.
uint16_t MainPageVariant[kMainTabs + 1];

int32_t gEcmReadIdError = 0;

uint32_t gEcmIdByte5 = 0;
uint32_t gEcmOptionBits = 0;
uint32_t gEcmOptionByte_Cur = 0;
uint32_t gEcmOptionBits2 = 0;
uint32_t gEcmSettingBits2_Cur = 0;
uint32_t gEcmOptionBits3 = 0;
uint16_t gEcmIdKeptWord = 0;
uint32_t gEcmOptionByte_New = 0;
uint32_t gEcmSettingBits2_New = 0;

int32_t gArdoScaleBytesPos = 0;
int32_t gArdoLiftTruckIdPos = 0;
int32_t gArdoTractionDiffPos = 0;
int32_t gArdoTractionIdleNoisePos = 0;
int32_t gArdoTractionWotSpeedPos = 0;
int32_t gArdoTractionDiff2Pos = 0;


// Clears the New twins together with the values as read, so no setting bits of an earlier module
// remain to be sent. The address, generations and capability words stay; ModuleState_Reset clears
// those.
void Ident_ResetState() {
  gEcmReadIdError = 0;
  gEcmIdByte5 = 0;
  gEcmOptionBits = 0;
  gEcmOptionByte_Cur = 0;
  gEcmOptionBits2 = 0;
  gEcmSettingBits2_Cur = 0;
  gEcmOptionBits3 = 0;
  gEcmIdKeptWord = 0;
  gEcmOptionByte_New = 0;
  gEcmSettingBits2_New = 0;
  gArdoScaleBytesPos = 0;
  gArdoLiftTruckIdPos = 0;
  gArdoTractionDiffPos = 0;
  gArdoTractionIdleNoisePos = 0;
  gArdoTractionWotSpeedPos = 0;
  gArdoTractionDiff2Pos = 0;
}

// Does not call Ident_ResetState: a complete return to the start values needs both calls, and as
// they share no variable their order does not matter.
void ModuleState_Reset() {
  // This also wipes the id ranges, so the table has to be filled again before reported ids can be
  // looked up in it.
  gEcmIdTable.fill(0);
  gGen2Product = 0;
  gEcmTargetId = 0;
  gExtDataStructNo = 0;
  gTess_CapabilityWord = 0;
  gArdo_CapabilityWord = 0;
  gSd_CapabilityWord = 0;
  gIdle_CapabilityWord = 0;
  gAcc_CapabilityBits = 0;
  gIrRf_CapabilityWord = 0;
  gTelem_CapabilityBits = 0;
  gIrRfZoneCount = 0;
}
