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
//                           target under 5 % of one core.
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=TransIo
#include "bench_clock.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/screen_size.h"
#include "link/link_state.h"
#include "link/link_transact.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/port_sim.h"
#include "screens/features/tessarin_screens.h"
#include "settings/feature_flags.h"
#include "sim/sim.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point gEnd;

// The script step the monitor's pump hands over: "Exit" once the run's
// time is up (the harness offers it between passes, not after every one).
void Step() {
  if (Clock::now() >= gEnd)
    UiTest_Click(IDC_TIO_Exit);
  else
    UiTest_Then(Step);
}

void BM_TransIoMonitorPaced(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  UiTest_Begin();
  Sys_TestClock_Disable();  // the module's pace and the pauses in real time
  int32_t basePoints = 10;
  Font_Sizes_By_ScreenSize(basePoints);
  Link_ResetState();
  EcmIdTable_Init();
  if (!Sim_Start("tessarin-mast-limit:gen2")) {
    state.SkipWithError("simulator did not start");
    UiTest_End();
    return;
  }
  gCorvanHighSpeed = 1;  // open the Gen 2 programmer at 2,000,000 baud, as the program's check leaves it
  if (Corvan_Open(gFtHandle) != 1) {
    state.SkipWithError("no programmer");
    Sim_Stop();
    UiTest_End();
    return;
  }
  gPfTess_GNDSwitched = 1;
  double passMs = 0, expectedMs = 0, cpuPct = 0;
  for (auto _ : state) {
    Msg_ResetRecorder();
    PortSim_SetPacing(true, 1000);
    const int exchanges0 = Sim_ExchangeCount();
    gEnd = Clock::now() + std::chrono::seconds(10);
    UiTest_Then(Step);
    const double cpu0 = CpuSeconds();
    const Clock::time_point t0 = Clock::now();
    TessarinTransIo_Screen(0);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const double cpu = CpuSeconds() - cpu0;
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
  if (!UiTest_Failures().empty()) state.SkipWithError(UiTest_Failures()[0].c_str());
  state.counters["pass_ms"] = passMs;
  state.counters["floor_ms"] = expectedMs;
  state.counters["ratio"] = expectedMs > 0 ? passMs / expectedMs : 0;
  state.counters["cpu_pct"] = cpuPct;
  const bool met = expectedMs > 0 && passMs <= expectedMs * 1.05 && passMs >= expectedMs * 0.95 && cpuPct < 5;
  // The harness runs the window without painting it: Qt's drawing is not in cpu_pct.
  state.SetLabel(std::string(met ? "target met (within 5 %, under 5 % CPU)" : "target missed") +
                 "; under the test harness: painting not counted");
  PortSim_SetPacing(false, 0);
  Sim_Stop();
  UiTest_End();
  Msg_ResetRecorder();
}
BENCHMARK(BM_TransIoMonitorPaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
