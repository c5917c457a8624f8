// Benchmark of the transmission I/O monitor of the shift-lock page.
//
//   BM_TransIoMonitorPaced  the monitor's loop for 10 s against the paced
//                           simulator (real clock, 2,000,000 baud, 1 ms USB
//                           latency): the mean time of a pass against what
//                           a pass is made of, its floor: the 100 ms pause
//                           and the longer of the 0.2 s stream (20 samples
//                           at the module's 100 a second) and the modelled
//                           time of its exchanges and bytes, which travel
//                           while the stream runs (PortSim_Paced per pass;
//                           passes counted by their three exchanges);
//                           "ratio" is pass / floor, target within 5 %. cpu_pct is
//                           the program's CPU time over the run's wall time,
//                           target under 5 % of one core. In the program's
//                           own loops (bench/paced_window.h), painted, Exit
//                           sent after 10 s.
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=TransIo
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "link/link_transact.h"
#include "paced_window.h"
#include "screens/features/tessarin_screens.h"
#include "settings/feature_flags.h"
#include "sim/sim.h"

namespace {

void BM_TransIoMonitorPaced(benchmark::State& state) {
  Bench_StartProgramLoops(10);
  if (!Sim_Start("tessarin-mast-limit:gen2")) {
    state.SkipWithError("simulator did not start");
    return;
  }
  gCorvanHighSpeed = 1;  // open the Gen 2 programmer at 2,000,000 baud, as the program's check leaves it
  if (Corvan_Open(gFtHandle) != 1) {
    state.SkipWithError("no programmer");
    Sim_Stop();
    return;
  }
  gPfTess_GNDSwitched = 1;
  double passMs = 0, expectedMs = 0, cpuPct = 0;
  for (auto _ : state) {
    Msg_ResetRecorder();
    PortSim_SetPacing(true, 1000);
    const int exchanges0 = Sim_ExchangeCount();
    const PacedRun r = Bench_RunWindowFor(10000, IDC_TIO_Exit, TessarinTransIo_Screen);
    const double wall = r.wall, cpu = r.cpu;
    if (!Msg_Recorded().empty()) state.SkipWithError(Msg_Recorded()[0].text.c_str());
    const int passes = (Sim_ExchangeCount() - exchanges0) / 3;  // module id, identification block, start
    if (passes == 0) {
      state.SkipWithError("no pass");
      break;
    }
    passMs = wall * 1e3 / passes;
    // The stream's bytes travel while its 0.2 s run: a pass cannot end
    // before the pause and the longer of the two.
    expectedMs = 100 + std::max(200.0, static_cast<double>(PortSim_Paced().us) / 1e3 / passes);
    cpuPct = cpu / wall * 100;
    state.counters["passes"] = passes;
  }
  state.counters["pass_ms"] = passMs;
  state.counters["floor_ms"] = expectedMs;
  state.counters["ratio"] = expectedMs > 0 ? passMs / expectedMs : 0;
  state.counters["cpu_pct"] = cpuPct;
  const bool met = expectedMs > 0 && passMs <= expectedMs * 1.05 && passMs >= expectedMs * 0.95 && cpuPct < 5;
  state.SetLabel(std::string(met ? "target met (within 5 %, under 5 % CPU)" : "target missed") + "; painted");
  PortSim_SetPacing(false, 0);
  Sim_Stop();
  Msg_ResetRecorder();
}
BENCHMARK(BM_TransIoMonitorPaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
