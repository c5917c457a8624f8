// The one definition of every global of the module link (link_state.h).
#include "link/link_state.h"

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

void Link_ResetState() {
  ImageFrame_Reset();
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
  ModuleState_Reset();
}
