// The shut-down settings instances and single-instance fields, defined once.
#include "settings/shutdown_settings.h"

ShutdownSettings gSdCur, gSdNew;
ShutdownSettings& gShutdownCur = gSdCur;
ShutdownSettings& gShutdownNew = gSdNew;

#define SD_DEFINE(type, name) type name{};
SD_SINGLE_FIELDS(SD_DEFINE)
#undef SD_DEFINE
