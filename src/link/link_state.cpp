// The one definition of every global of the module link (link_state.h).
#include "link/link_state.h"

// Holds the link's state as plain globals whose initial values Link_ResetState repeats, so a
// changed start-up value must be changed in both places.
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
uint32_t gProgFwVersionNo = 0;
uint8_t gProgStatusByte = 0;
uint32_t gProgTypeCode = 0;
std::string gProgIdText;
int32_t gProgFwUpdated = 0;
int32_t gProgFwFileOk = 0;
int32_t gLinkQuietSilence = 0;
// Starts at (6 * 256 + 1) * 256 + 12 = 393484, above the 329472 of kHighSpeedMinVersionNo.
uint32_t gProgramVersionNo = kProgramVersionNo;

void Link_ResetState() {
  ImageFrame_Reset();
  // Only forgets the handle: this assignment closes no port, so an open one must be closed
  // beforehand.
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
  gProgFwVersionNo = 0;
  gProgStatusByte = 0;
  gProgTypeCode = 0;
  gProgIdText.clear();
  gProgFwUpdated = 0;
  gProgFwFileOk = 0;
  gLinkQuietSilence = 0;
  gProgramVersionNo = kProgramVersionNo;
  ModuleState_Reset();
}
