// Benchmark of the receiver CAN activity monitor.
//
//   BM_ReceiverMonitorPaced  the monitor against the simulator paced at wire
//                            speed (2,000,000 baud, 1 ms USB latency) on the
//                            real clock for 10 s: "polls" against the 40
//                            that a pass every 250 ms gives ("deviation_pct",
//                            target within 5 %), and the process's CPU time
//                            over the run as a share of one core
//                            ("cpu_pct", target at most 2 %) beside its
//                            floor, the exchange alone at the same rate
//                            ("floor_cpu_pct", "cpu_ratio"); in the
//                            program's own loops (bench/paced_window.h),
//                            painted, Exit sent after 10 s
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=ReceiverMonitor
#include <benchmark/benchmark.h>

#include <cmath>

#include "link/corvan_commands.h"
#include "paced_window.h"
#include "screens/receivers/can_monitor.h"
#include "screens/receivers/receiver_layout.h"
#include "screens/receivers/receiver_screens.h"
#include "sim/sim.h"

namespace {

void BM_ReceiverMonitorPaced(benchmark::State& state) {
  Bench_StartProgramLoops();
  if (!Sim_Start("receiver-s1-complete:gen2")) {
    state.SkipWithError("simulator did not start");
    return;
  }
  PortSim_SetPacing(true, 1000);
  gCorvanHighSpeed = 1;
  double cpu = 0, wall = 0;
  int polls = 0;
  for (auto _ : state) {
    Msg_ResetRecorder();
    const int32_t p0 = gRcvrMonitorPasses;
    const PacedRun r = Bench_RunWindowFor(10000, IDC_RCVR_DlgExit, Ardo_Rcvr_CanMonitor_Screen);
    wall += r.wall;
    cpu += r.cpu;
    polls += gRcvrMonitorPasses - p0;
  }
  if (!Msg_Recorded().empty()) state.SkipWithError(Msg_Recorded()[0].text.c_str());
  const double runs = static_cast<double>(state.iterations());
  const double expected = 40.0 * runs;
  state.counters["polls"] = polls / runs;
  state.counters["deviation_pct"] = 100.0 * std::fabs(polls - expected) / expected;
  const double floorPct = Bench_ExchangeFloorPct(250, [] { Corvan_Request(kAddrZoneRx, Cmd_LiveSample, 1); });
  const double cpuPct = Bench_ReportCpu(state, PacedRun{wall, cpu}, floorPct);
  const bool met = std::fabs(polls - expected) <= 0.05 * expected && Bench_LiveCpuMet(cpuPct);
  Bench_SetLiveLabel(state, met,
                     "(40 polls +-5 %, cpu_pct <= 2 % of a core); floor: the CPU share of the exchange alone at that "
                     "rate");
  Sim_Stop();
  Msg_ResetRecorder();
}
BENCHMARK(BM_ReceiverMonitorPaced)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
