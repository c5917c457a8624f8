// The CAN activity monitor's grid (can_monitor.cpp), for its tests and
// benchmark: the controls of its cells and marks, and the pass count.
#pragma once

#include <array>
#include <cstddef>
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

// A pass over the accepted live reply in gRxBuf (63 data bytes or more: the
// table at the top of can_monitor.cpp): the master's row and the rows of the
// subordinates reporting take their values into the cells' holds (the hold
// times of the Current receiver settings), and come back as the grid shows
// them; a row beyond the subordinates reporting is not shown (Shown false)
// and keeps its cells. RcvrMonitor_ResetCells clears the holds (as the
// monitor opens).
constexpr int32_t kRcvrMonitorLiveBytes = 63;  // frame bytes 5 to 67
constexpr int kRcvrMonitorRows = 8;            // the master and seven subordinates
constexpr size_t kRcvrMonitorCells = 6;        // IR, RF zones 1 to 4, Stridewall
struct RcvrMonitorRow {
  bool Shown = false;
  std::array<int32_t, kRcvrMonitorCells> Held{};
  std::array<bool, kRcvrMonitorCells> Latched{};  // RF zones: "L"
  bool Active = false;                            // the row's activity mark turns green
};
struct RcvrMonitorPass {
  int32_t Subs = 0, Fault = 0, Speed = 0;
  uint8_t Acks = 0;  // bit k-1: subordinate k acknowledges
  std::array<RcvrMonitorRow, kRcvrMonitorRows> Rows{};
};
RcvrMonitorPass RcvrMonitor_TakePass();
void RcvrMonitor_ResetCells();
