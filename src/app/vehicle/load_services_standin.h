// STAND-INS for the services the settings-set load calls that other parts
// of the program have not built yet:
//   ListFile_ReadAccessCards, ListFile_ReadPasswords, ListFile_ReadChecklist
//     the operator list file readers of the access-control lists;
//   RfIdList_FillListView   the RF-ID list view filler of the receiver page.
// Each notes its call (name and path or count) in gLoadStandInCalls. The
// list readers open their file and, when it cannot be opened, say so as the
// real readers do ("Failure to Open Specified File:  " + path); they read no
// list. The list-view filler changes nothing. Delete each when its real one lands.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "settings/rfid_lists.h"

extern std::vector<std::string> gLoadStandInCalls;

void ListFile_ReadAccessCards(UiHandle page, const std::string& path);
void ListFile_ReadPasswords(UiHandle page, const std::string& path);
void ListFile_ReadChecklist(UiHandle page, const std::string& path);
void RfIdList_FillListView(UiHandle dlg, RfIdList& list, int listViewId, int columns, int count);
