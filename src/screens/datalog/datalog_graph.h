// The data-log graph windows and the capture of a graph's operating point
// into the speed settings, which the data-logging dialog opens after a log.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int32_t DataLogGraph_Tessarin_Screen(UiHandle parent);
int32_t DataLogGraph_Ardo_Screen(UiHandle parent);
int32_t DataLogGraph_Shutdown_Screen(UiHandle parent);
// Opens the graph window of a product (kLogTessarin, kLogArdo, kLogShutDown).
int32_t DataLogGraph_Open(int product, UiHandle parent);

// After the Ardo graph window: writes the operating point captured in it
// into the speed limits of the New settings.
void DataLog_ApplyCaptured();
