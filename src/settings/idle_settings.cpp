// The idle-control settings instances and single-instance fields, defined once.
#include "settings/idle_settings.h"

IdleCtrlSettings gIdleCur, gIdleNew;
IdleCtrlSettings& gIdleCtrlCur = gIdleCur;
IdleCtrlSettings& gIdleCtrlNew = gIdleNew;

#define IDLE_DEFINE(type, name) type name{};
IDLE_SINGLE_FIELDS(IDLE_DEFINE)
#undef IDLE_DEFINE
