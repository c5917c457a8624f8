// The IR/RF receiver settings instances and single-instance fields, defined once.
#include "settings/irrf_settings.h"

IrRfReceiverSettings gIrRfCur, gIrRfNew;

#define IRRF_DEFINE(type, name) type name{};
IRRF_SINGLE_FIELDS(IRRF_DEFINE)
#undef IRRF_DEFINE
