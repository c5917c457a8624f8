// The speedometer settings instances and single-instance fields, defined once.
#include "settings/speedo_settings.h"

SpeedoSettings gSpeedoCur, gSpeedoNew;

uint8_t gSpeedo_FlagsByte{};
