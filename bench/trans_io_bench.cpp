// Benchmark of the transmission I/O monitor of the shift-lock page.
//
//   BM_TransIoMonitorPaced  the monitor's loop for 10 s against the paced
//                           simulator (real clock, 2,000,000 baud, 1 ms USB
//                           latency): the mean time of a pass (passes
//                           counted by their three exchanges) against its
//                           floor: the same exchanges (identification, the
//                           0.2 s stream of 20 samples at the module's 100 a
//                           second) and the 100 ms pause, back to back on the
//                           same link with no window ("floor_ms"); "ratio" is
//                           pass / floor, target within 5 %; "modelled_ms"
//                           is the pause and the longer of the stream and its
//                           bytes' modelled time alone. cpu_pct is the
//                           program's CPU time over the run's wall time,
//                           target at most 2 % of one core, beside the floor's
//                           ("floor_cpu_pct", "cpu_ratio"). In the program's
//                           own loops (bench/paced_window.h), painted, Exit
//                           sent after 10 s.
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=TransIo
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "link/corvan_commands.h"
#include "link/link_transact.h"
#include "link/module_identity.h"
#include "paced_window.h"
#include "screens/features/feature_dialog.h"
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
  // The floor: a pass's exchanges alone (identification, the 0.2 s stream)
  // and the pause between, back to back on the same paced link with no
  // window; its time a pass and its CPU share. The modelled time (the pause
  // and the stream's bytes alone) is printed beside it.
  int floorPasses = 0;
  const auto floor0 = std::chrono::steady_clock::now();
  const double floorPct = Bench_ExchangeFloorPct(0, [&floorPasses] {
    std::vector<uint16_t> words;
    CaptureOutcome outcome;
    Feature_Reidentify(kAddrArdo, "");
    Corvan_StreamCapture(gEcmTargetId, Cmd_StartLog, 20, "Tessarin Transmission I/O", "Communication", words,
                         &outcome);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ++floorPasses;
  });
  const double floorWallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - floor0).count();
  const double floorMs = floorPasses > 0 ? floorWallMs / floorPasses : 0;
  state.counters["pass_ms"] = passMs;
  state.counters["modelled_ms"] = expectedMs;
  state.counters["floor_ms"] = floorMs;
  state.counters["ratio"] = floorMs > 0 ? passMs / floorMs : 0;
  Bench_ReportCpu(state, PacedRun{1, cpuPct / 100}, floorPct);
  const bool met = floorMs > 0 && passMs <= floorMs * 1.05 && Bench_LiveCpuMet(cpuPct);
  Bench_SetLiveLabel(state, met,
                     "(pass_ms within 5 % of floor_ms, cpu_pct <= 2 % of a core); floor: a pass's exchanges and "
                     "pause alone, no window");
  PortSim_SetPacing(false, 0);
  Sim_Stop();
  Msg_ResetRecorder();
}
BENCHMARK(BM_TransIoMonitorPaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
