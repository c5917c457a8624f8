// STAND-IN counters of graph_standins.cpp, for the tests of the dialog that
// opens the graph windows. They go with the stand-ins.
#pragma once

extern int gGraphStandInOpened[3];   // graph windows "opened", by product
extern int gApplyCapturedStandInCalls;
