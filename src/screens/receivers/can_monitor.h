// The CAN activity monitor's grid (can_monitor.cpp), for its tests and
// benchmark: the controls of its cells and marks, and the pass count.
#pragma once

#include <cstdint>

// Rows: 0 the master, 1 to 7 the subordinates. Columns: 0 IR, 1 to 4 RF
// zones 1 to 4, 5 Stridewall, 6 the activity mark, 7 the Ack mark
// (subordinates), 8 the speed (master).
enum RcvrMonitorColumn : int {
  kRcvrMon_IR = 0,
  kRcvrMon_Zone1 = 1,
  kRcvrMon_Stridewall = 5,
  kRcvrMon_Activity = 6,
  kRcvrMon_Ack = 7,
  kRcvrMon_Speed = 8,
};
constexpr int RcvrMonitor_CellId(int row, int column) { return 0x500 + 16 * row + column; }
constexpr int IDC_RCVRMON_Subs = 0x5A0;       // "Total No of Subordinates (Subs)"
constexpr int IDC_RCVRMON_Fault = 0x5A1;      // "CAN Fault Codes"
constexpr int IDC_RCVRMON_FaultMark = 0x5A2;

// Live passes that got an accepted reply since the monitor last opened.
extern int32_t gRcvrMonitorPasses;
