// Benchmark of the live tuning window.
//
//   BM_TuningWindowPaced  the tuning layout on the real clock against the
//                         paced simulator (a Gen 2 programmer at 2,000,000
//                         baud, 1 ms latency) for 40 passes: "passes" is
//                         the rate as passes in 10 s (target: 40, within
//                         5 %), "cpu_pct" the program's CPU time over the
//                         run in percent of one core (target: under 5 %).
//                         The module's 41st reply carries a wrong echo,
//                         which ends the live loop at once; the harness then
//                         ends the idle window, so no script step runs
//                         inside the measured loop.
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=TuningWindow
#include "bench_clock.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <functional>

#include "app/screen_size.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/port_sim.h"
#include "screens/tuning_assistant/velomance_tuning.h"
#include "sim/sim.h"

namespace {

constexpr uint64_t kRunMs = 10000;
constexpr int kPasses = 40;

size_t Passes() {
  size_t n = 0;
  for (const auto& f : Sim_Received())
    if (f.size() >= 5 && f[0] == kAddrArdo && f[2] == kCmdLive) ++n;
  return n;
}

void BM_TuningWindowPaced(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  UiTest_Begin();
  const DialogFontChoice font = ScreenSize_DialogFont(3);
  Ui_SetDialogFont(font.Face, font.Points);
  int32_t base = font.Points;
  Font_Sizes_By_ScreenSize(base);
  Sys_TestClock_Disable();  // the window paces itself on the real clock here
  Link_ResetState();
  if (!Sim_Start("ardo-s2-speeds:gen2")) {
    state.SkipWithError("simulator did not start");
    UiTest_End();
    return;
  }
  gCorvanHighSpeed = 1;
  PortSim_SetPacing(true, 1000);
  if (Corvan_Open(gFtHandle) != 1) state.SkipWithError("no programmer");
  double passes = 0, cpu = 0;
  for (auto _ : state) {
    Velomance_ResetState();
    Sim_ClearReceived();
    Sim_ClearFaults();
    Sim_InjectFault(SimFault_WrongEcho, kPasses + 1, kSimFaultAlways);
    const uint64_t start = Sys_MonotonicMs();
    const double c0 = CpuSeconds();
    Velomance_Tuning_Screen(0);
    const double c1 = CpuSeconds();
    const double wall = static_cast<double>(Sys_MonotonicMs() - start) / 1000.0;
    // kPasses + 1 waits of a pass each until the failed exchange.
    const double period = wall / (kPasses + 1);
    passes += period > 0 ? static_cast<double>(kRunMs) / 1000.0 / period : 0;
    if (Passes() < static_cast<size_t>(kPasses)) state.SkipWithError("the window stopped early");
    cpu += wall > 0 ? (c1 - c0) / wall * 100 : 0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["passes"] = n > 0 ? passes / n : 0;
  state.counters["cpu_pct"] = n > 0 ? cpu / n : 0;
  // The harness runs the window without painting it: Qt's drawing is not in cpu_pct.
  state.SetLabel("under the test harness: painting not counted; no floor: a poll count and a CPU share");
  Msg_ResetRecorder();
  Sim_Stop();
  UiTest_End();
}
BENCHMARK(BM_TuningWindowPaced)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
