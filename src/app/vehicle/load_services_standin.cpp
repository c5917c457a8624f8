// STAND-INS (load_services_standin.h).
#include "app/vehicle/load_services_standin.h"

// Answers the list filler's calls by adding their id and count as text to one shared vector.
std::vector<std::string> gLoadStandInCalls;

void RfIdList_FillListView(UiHandle, RfIdList&, int listViewId, int, int count) {
  gLoadStandInCalls.push_back("RfIdList_FillListView " + std::to_string(listViewId) + " " + std::to_string(count));
}

