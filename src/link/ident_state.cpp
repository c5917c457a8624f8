// The one definition of the module-identification globals of link_state.h.
#include "link/link_state.h"

// Holds the words and byte positions that module identification shares with the link code, all
// starting at zero. Ident_ResetState returns the same set to zero, so a variable added here needs
// a line there too, or its value would outlast the reset and reach the next module.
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
