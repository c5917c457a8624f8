// The idle-control settings instances and single-instance fields, defined once.
#include "settings/idle_settings.h"

IdleCtrlSettings gIdleCur, gIdleNew;
IdleCtrlSettings& gIdleCtrlCur = gIdleCur;
IdleCtrlSettings& gIdleCtrlNew = gIdleNew;

int32_t gIdle_FeatureWord{};
uint16_t gIdle_Gen15FeatureWord{};
int32_t gIdle_Gen15OptionWord{};
int32_t& gIdle_MetricUnitsApplied = gIdleNew.WarmTempHeldMetric;
int32_t& gIdle_WarmUpTempInCelsiusShown = gIdleNew.WarmTempHeldMetric;

int32_t gClearDpfRegenCounters = 0;
