// The transmission-lock settings instances and single-instance fields, defined once.
#include "settings/tess_settings.h"

// Gives the transmission-lock records and single globals their storage; COPY assigns gTessCur to
// gTessNew whole, and the single globals lie outside that assignment.
TessarinSettings gTessCur, gTessNew;
// Bound to the record itself, so a write through gTessarinCur changes gTessCur at once.
TessarinSettings& gTessarinCur = gTessCur;
TessarinSettings& gTessarinNew = gTessNew;

Real gTess_AuxInputDelay{};
int32_t gTess_AuxInputInActiveGND{};
int32_t gTess_BrakePedalDeClutchAuxShown{};
int32_t gTess_BrakePedalDeClutchShown{};
uint16_t gTess_CodeProtectionActivated{};
Real gTess_EatShiftDownTotalHz{};
Real gTess_EatShiftUpTotalHz{};
int32_t gTess_EnableAuxInput{};
int32_t gTess_FeatureWord{};
int32_t gTess_FilterIncrementalSpeedSensorPulsesThatEx{};
int32_t gTess_FilterSpeedSensorPulsesThatExceedMaxSpee{};
// Separate storage from the record member TiltLimitOverrideCounter; writing one leaves the other
// as it was.
int32_t gTess_TiltLimitOverrideCounter{};
int32_t gTess_TruncateShiftPointToInteger = 1;  // the shift-points screen starts with truncation on
int32_t& gEatTruncateShiftPoints = gTess_TruncateShiftPointToInteger;
int32_t gTess_Xds1BreakPedalDeClutchONEnabled{};
Real gTess_Xds1EATCtrlRShiftDownRawHz{};
Real gTess_Xds1EATCtrlRShiftUpRawHz{};
Real gTess_Xds1ElectricDeClutchHighSpeedDelayS{};
Real gTess_Xds1ElectricDeClutchLowSpeedDelayS{};
int32_t gTess_Xds1ElectricDeClutchResumeTurnedONEnable{};
int32_t gTess_Xds1ElectricDeClutchTurnedActiveOnIronON{};
int32_t gTess_Xds1ElectricDeClutchTurnedONEnabled{};
int32_t gTess_Xds1PedalDanceONEnabled{};

// Shares one int with gTessPage_ShowPercentThrottle, so a 1 set through either reads as 1 through
// both; the aux-input dialog's view has its own int.
int32_t& gTess_ShowThrottlePct = gTess_BrakePedalDeClutchShown;
int32_t& gTessPage_ShowPercentThrottle = gTess_BrakePedalDeClutchShown;
int32_t& gAuxInputDlg_ShowPercentThrottle = gTess_BrakePedalDeClutchAuxShown;
