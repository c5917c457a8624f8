// The telematics settings instances and single-instance fields, defined once.
#include "settings/telematics_settings.h"

TelematicsSettings gTelemCur, gTelemNew;

#define TELEM_DEFINE(type, name) type name{};
TELEM_SINGLE_FIELDS(TELEM_DEFINE)
#undef TELEM_DEFINE

uint16_t gFaultReportBits_Cur, gFaultReportBits_New;
EcmClockTexts gEcmClockTexts;
PcClockView gPcClock;
