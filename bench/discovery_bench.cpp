// Benchmarks of the two IR/RF discovery screens.
//
//   BM_DiscoverListPaced  the discover list against the simulator paced at
//                         wire speed (2,000,000 baud, 1 ms USB latency) on
//                         the real clock for 10 s after "Discover ON", a
//                         site of 40 transmitters heard two at a time, over
//                         and over (the list view refilled for each new
//                         one, 20 times): "polls" against the 100 that
//                         a pass every 0.1 s gives ("deviation_pct", target
//                         within 5 %), and the process's CPU time as a share
//                         of one core ("cpu_pct", target at most 2 %) beside
//                         its floor, the exchange alone at the same rate
//                         ("floor_cpu_pct", "cpu_ratio")
//   BM_DiscoveryPaced     the display the same way: 40 polls at 0.25 s
//
// Both run in the program's own loops (bench/paced_window.h), painted:
// "Discover ON" is clicked 10 ms after the window opened and Exit 10 s
// after that.
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=Discover
#include <benchmark/benchmark.h>

#include <cmath>

#include "link/corvan_commands.h"
#include "paced_window.h"
#include "screens/receivers/discovery.h"
#include "settings/rfid_lists.h"
#include "sim/sim.h"

namespace {

constexpr uint32_t kDiscoveryRunMs = 10000;

void RunPaced(benchmark::State& state, void (*screen)(UiHandle), const std::vector<std::vector<uint8_t>>& replies,
              double expectedPolls) {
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
    Sim_SetBlockSequence(0xA1, 0x41, 0x01, replies);
    // The run's time counts from "Discover ON", 10 ms after the opening.
    // Exit is the windows' Cancel command (Esc).
    const PacedRun r = Bench_RunWindowFor(kDiscoveryRunMs + 10, 2, screen, IDC_DISC_On);
    wall += r.wall;
    cpu += r.cpu;
    polls += gRfDiscoveryPasses;  // counted from "Discover ON"
  }
  if (!Msg_Recorded().empty()) state.SkipWithError(Msg_Recorded()[0].text.c_str());
  const double runs = static_cast<double>(state.iterations());
  const double expected = expectedPolls * runs;
  state.counters["polls"] = polls / runs;
  state.counters["deviation_pct"] = 100.0 * std::fabs(polls - expected) / expected;
  const double floorPct = Bench_ExchangeFloorPct(static_cast<uint32_t>(kDiscoveryRunMs / expectedPolls),
                                                 [] { Corvan_Request(kAddrZoneRx, Cmd_LiveSample, 1); });
  const double cpuPct = Bench_ReportCpu(state, PacedRun{wall, cpu}, floorPct);
  const bool met = std::fabs(polls - expected) <= 0.05 * expected && Bench_LiveCpuMet(cpuPct);
  Bench_SetLiveLabel(state, met,
                     "(polls +-5 %, cpu_pct <= 2 % of a core); floor: the CPU share of the exchange alone at that "
                     "rate");
  Sim_Stop();
  Msg_ResetRecorder();
}

void BM_DiscoverListPaced(benchmark::State& state) {
  std::vector<std::vector<uint8_t>> replies;
  for (uint32_t k = 0; k < 150; ++k)
    replies.push_back(Sim_TwoIdBlock(SimTwoIds{0x01, {0x81, 1000 + k % 20}, {0x12, 5000 + k % 20}}));
  RfRfDiscoverList_Count = 0;
  RunPaced(state, RfDiscoverList_Screen, replies, 100.0);
}
BENCHMARK(BM_DiscoverListPaced)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DiscoveryPaced(benchmark::State& state) {
  std::vector<std::vector<uint8_t>> replies;
  for (uint8_t k = 0; k < 60; ++k) {
    SimZoneState s;
    s.ir = static_cast<uint8_t>(k % 16);
    s.rf[k % 4] = static_cast<uint8_t>(0x10 | (k % 15 + 1));
    s.speed = static_cast<uint8_t>(k % 16);
    replies.push_back(Sim_ZoneStateBlock(s));
  }
  RunPaced(state, RfDiscovery_Screen, replies, 40.0);
}
BENCHMARK(BM_DiscoveryPaced)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
