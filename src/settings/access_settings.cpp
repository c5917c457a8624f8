// The access-control settings instances and single-instance fields, defined once.
#include "settings/access_settings.h"

AccessCtrlSettings gAccCur, gAccNew;
AccessCtrlSettings& gAccessCtrlCur = gAccCur;
AccessCtrlSettings& gAccessCtrlNew = gAccNew;

#define ACC_DEFINE(type, name) type name{};
ACC_SINGLE_FIELDS(ACC_DEFINE)
#undef ACC_DEFINE
