// STAND-IN graph windows: the graph windows and the capture into the speed
// settings are still to come. Until then "opening" a graph window counts the
// call and shows nothing, and the capture changes no setting, so the
// data-logging dialog and the data-log file run end to end.
#include "screens/datalog/datalog_graph.h"
#include "screens/datalog/graph_standins.h"
#include "screens/datalog/log_store.h"

int gGraphStandInOpened[3] = {};
int gApplyCapturedStandInCalls = 0;

int32_t DataLogGraph_Tessarin_Screen(UiHandle) { return ++gGraphStandInOpened[kLogTessarin], 0; }
int32_t DataLogGraph_Ardo_Screen(UiHandle) { return ++gGraphStandInOpened[kLogArdo], 0; }
int32_t DataLogGraph_Shutdown_Screen(UiHandle) { return ++gGraphStandInOpened[kLogShutDown], 0; }
void DataLog_ApplyCaptured() { ++gApplyCapturedStandInCalls; }
