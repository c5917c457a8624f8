// Benchmark of the live tuning window.
//
//   BM_TuningWindowPaced  the tuning layout on the real clock against the
//                         paced simulator (a Gen 2 programmer at 2,000,000
//                         baud, 1 ms latency) for 10 s in the program's own
//                         loops (bench/paced_window.h), painted, Exit sent
//                         after 10 s: "passes" is the live exchanges in the
//                         run (target: 40, within 5 %), "cpu_pct" the
//                         program's CPU time over the run in percent of one
//                         core (target: at most 2 %), beside its floor, a
//                         live exchange alone at the same rate
//                         ("floor_cpu_pct", "cpu_ratio").
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=TuningWindow
#include <benchmark/benchmark.h>

#include <cmath>

#include "link/corvan_commands.h"
#include "paced_window.h"
#include "screens/tuning_assistant/velomance_tuning.h"
#include "sim/sim.h"

namespace {

constexpr uint32_t kTuningRunMs = 10000;
constexpr double kTuningPasses = 40;

size_t Passes() {
  size_t n = 0;
  for (const auto& f : Sim_Received())
    if (f.size() >= 5 && f[0] == kAddrArdo && f[2] == kCmdLive) ++n;
  return n;
}

void BM_TuningWindowPaced(benchmark::State& state) {
  const DialogFontChoice font = ScreenSize_DialogFont(3);
  Bench_StartProgramLoops(font.Points);
  Ui_SetDialogFont(font.Face, font.Points);
  if (!Sim_Start("ardo-s2-speeds:gen2")) {
    state.SkipWithError("simulator did not start");
    return;
  }
  gCorvanHighSpeed = 1;
  PortSim_SetPacing(true, 1000);
  if (Corvan_Open(gFtHandle) != 1) state.SkipWithError("no programmer");
  double passes = 0, cpu = 0;
  for (auto _ : state) {
    Velomance_ResetState();
    Sim_ClearReceived();
    Msg_ResetRecorder();
    // Exit is the window's Cancel command (Esc).
    const PacedRun r = Bench_RunWindowFor(kTuningRunMs, 2, Velomance_Tuning_Screen);
    if (!Msg_Recorded().empty()) state.SkipWithError(Msg_Recorded()[0].text.c_str());
    passes += r.wall > 0 ? static_cast<double>(Passes()) * kTuningRunMs / 1000.0 / r.wall : 0;
    cpu += r.wall > 0 ? r.cpu / r.wall * 100 : 0;
  }
  const double n = static_cast<double>(state.iterations());
  const double perRun = n > 0 ? passes / n : 0, cpuPct = n > 0 ? cpu / n : 0;
  state.counters["passes"] = perRun;
  const double floorPct = Bench_ExchangeFloorPct(250, [] { Corvan_Request(kAddrArdo, Cmd_LiveSample, 1); });
  Bench_ReportCpu(state, PacedRun{1, cpuPct / 100}, floorPct);
  const bool met = std::fabs(perRun - kTuningPasses) <= 0.05 * kTuningPasses && Bench_LiveCpuMet(cpuPct);
  Bench_SetLiveLabel(state, met,
                     "(40 passes in 10 s +-5 %, cpu_pct <= 2 % of a core); floor: the CPU share of a live exchange "
                     "alone at that rate");
  Msg_ResetRecorder();
  Sim_Stop();
}
BENCHMARK(BM_TuningWindowPaced)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
