// The speedometer settings instances and single-instance fields, defined once.
#include "settings/speedo_settings.h"

SpeedoSettings gSpeedoCur, gSpeedoNew;

#define SPEEDO_DEFINE(type, name) type name{};
SPEEDO_SINGLE_FIELDS(SPEEDO_DEFINE)
#undef SPEEDO_DEFINE
