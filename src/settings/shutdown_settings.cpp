// The shut-down settings instances and single-instance fields, defined once.
#include "settings/shutdown_settings.h"

// Gives the group its storage; a name added to SD_SINGLE_FIELDS needs a definition here too, or
// the visitors fail to link.
ShutdownSettings gSdCur, gSdNew;
ShutdownSettings& gShutdownCur = gSdCur;
ShutdownSettings& gShutdownNew = gSdNew;

int32_t gSd_Aux2TripCounter{};
int32_t gSd_Aux3TripCounter{};
int32_t gSd_CoolantTempTripCounter{};
int32_t gSd_CoolantTripsBelowSetPoint{};
// Not in SD_SINGLE_FIELDS, so the visitors meet this counter once, under its other name.
int32_t& gSd_EngineCoolantTripsBelowSetPoint = gSd_CoolantTripsBelowSetPoint;
int32_t gSd_FeatureWord{};
int32_t gSd_FuelLevelTripCounter{};
int32_t gSd_MetricUnitsShown{};
int32_t gSd_OilPressureTripCounter{};
int32_t gSd_PropPullupTo5V{};
int32_t gSd_PropRefAt12or24V{};
int32_t gSd_PropRefAt5V{};
int32_t gSd_TransmissionTempTripCounter{};
std::string gSd_Xds1DateModified{};
