// STAND-IN definitions of the discovery screens (discovery_standin.h).
#include "screens/receivers/discovery_standin.h"

std::vector<std::string> gRfDiscoveryStandInCalls;

void RfDiscovery_Screen(UiHandle) { gRfDiscoveryStandInCalls.emplace_back("RfDiscovery_Screen"); }
void RfDiscoverList_Screen(UiHandle) { gRfDiscoveryStandInCalls.emplace_back("RfDiscoverList_Screen"); }
