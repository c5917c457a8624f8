// The IR/RF receiver settings instances and single-instance fields, defined once.
#include "settings/irrf_settings.h"

IrRfReceiverSettings gIrRfCur, gIrRfNew;

int32_t gIrRf_DefaultZoneSet{};
int32_t gIrRf_FeatureWord{};
uint16_t gIrRf_StartUpZone{};
int32_t gIrRf_StartUpZoneEnabled{};
uint16_t gIrRf_Word15{};
