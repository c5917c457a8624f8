// The telematics settings instances and single-instance fields, defined once.
#include "settings/telematics_settings.h"

// Gives the extern records and globals their storage, zero or empty at start; each name listed in
// TELEM_SINGLE_FIELDS must be defined with the type the list gives it.
TelematicsSettings gTelemCur, gTelemNew;

int32_t gTelem_BlockAddress{};
int32_t gTelem_EcmManualTimeZone{};
int32_t gTelem_EcmUseDaylightSaving{};
int32_t gTelem_FeatureWord{};
int32_t gTelem_HourMeterFlags{};
int32_t gTelem_ImpactEventCount{};
int32_t gTelem_InitiateReFlashMode{};
int32_t gTelem_ManualDstBiasMin{};
int32_t gTelem_ManualUtcBiasMin{};
int32_t gTelem_ProgramEcmClock{};
// Another name for the int above, not a second flag: a 0 written through it also reads as 0
// through gTelem_EcmClockSetPending.
int32_t& gTelem_ProgramClock = gTelem_ProgramEcmClock;
int32_t& gTelem_EcmClockSetPending = gTelem_ProgramEcmClock;
int32_t& gTelem_UseDaylightSaving = gTelem_EcmUseDaylightSaving;
int32_t& gTelem_ManualTimeZoneConfig = gTelem_EcmManualTimeZone;
uint16_t gTelem_Xds2ImpactFlagsWord{};
int32_t gTelem_Xds2ImpactMaxSoftImpactEventsPerMin{};

uint16_t gFaultReportBits_Cur, gFaultReportBits_New;
EcmClockTexts gEcmClockTexts;
PcClockView gPcClock;
