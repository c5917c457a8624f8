// The one definition of every global of the module link (link_state.h).
#include "link/link_state.h"

LinkBuf gTxBuf{};
LinkBuf gRxBuf{};
RequestHeader gRequestHeader{};

FT_HANDLE gFtHandle = 0;
uint32_t gFtDevCount = 0;
FT_STATUS gFtStatus = FT_OK;
int32_t gCorvanG3 = 0;
int32_t gCorvanGen2 = 0;
int32_t gCorvanKnownPid = 0;
int32_t gCorvanHighSpeed = 0;
int32_t gLinkOpen = 0;
int32_t gLinkRequestSent = 0;

uint8_t gProgFwVersion = 0;
uint8_t gProgFwVersionMinor = 0;
uint8_t gProgFwVersionBuild = 0;
uint32_t gProgramVersionNo = kProgramVersionNo;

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

void Link_ResetState() {
  gTxBuf.fill(0);
  gRxBuf.fill(0);
  gRequestHeader = RequestHeader{};
  gFtHandle = 0;
  gFtDevCount = 0;
  gFtStatus = FT_OK;
  gCorvanG3 = 0;
  gCorvanGen2 = 0;
  gCorvanKnownPid = 0;
  gCorvanHighSpeed = 0;
  gLinkOpen = 0;
  gLinkRequestSent = 0;
  gProgFwVersion = 0;
  gProgFwVersionMinor = 0;
  gProgFwVersionBuild = 0;
  gProgramVersionNo = kProgramVersionNo;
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
}
