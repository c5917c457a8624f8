// STAND-INS for the two discovery screens the receiver page's "Discover
// IR/RF" button opens: the IR/RF discovery of a receiver with CAN and
// master/subordinate (RfDiscovery_Screen) and the discover list of the
// others (RfDiscoverList_Screen). Each returns at once without effect and
// notes its name in gRfDiscoveryStandInCalls. Their own files (RF
// transmitter discovery, the discover list) replace these; delete this
// file and discovery_standin.cpp then.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui.h"

void RfDiscovery_Screen(UiHandle owner);
void RfDiscoverList_Screen(UiHandle owner);

extern std::vector<std::string> gRfDiscoveryStandInCalls;
