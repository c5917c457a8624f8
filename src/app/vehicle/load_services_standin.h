// STAND-INS for the services the settings-set load calls that other parts
// of the program have not built yet:
//   RfIdList_FillListView   the RF-ID list view filler of the receiver page.
// It notes its call (name and count) in gLoadStandInCalls and changes
// nothing. Delete it when its real one lands.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "settings/rfid_lists.h"

extern std::vector<std::string> gLoadStandInCalls;

void RfIdList_FillListView(UiHandle dlg, RfIdList& list, int listViewId, int columns, int count);
