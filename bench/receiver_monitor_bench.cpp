// Benchmark of the receiver CAN activity monitor.
//
//   BM_ReceiverMonitorPaced  the monitor against the simulator paced at wire
//                            speed (2,000,000 baud, 1 ms USB latency) on the
//                            real clock for 10 s: "polls" against the 40
//                            that a pass every 250 ms gives ("deviation_pct",
//                            target within 5 %), and the process's CPU time
//                            over the run as a share of one core
//                            ("cpu_pct", target under 5 %)
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=ReceiverMonitor
#include "bench_clock.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "app/screen_size.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/port_sim.h"
#include "screens/receivers/can_monitor.h"
#include "screens/receivers/receiver_screens.h"
#include "sim/sim.h"

namespace {

constexpr uint32_t kRunMs = 10000;
constexpr int kTimerId = 350;

// The monitor's handler, ended by the run's timer.
intptr_t TimedMonitor(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Timer && ev.id == kTimerId) {
    Ui_EndDialog(dlg, 0);
    return 0;
  }
  return Ardo_Rcvr_CanMonitorCB(dlg, ev);
}

void BM_ReceiverMonitorPaced(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  UiTest_Begin();
  Sys_TestClock_Disable();  // the real clock: the monitor's passes are timed
  int32_t basePoints = 8;
  Font_Sizes_By_ScreenSize(basePoints);
  Link_ResetState();
  EcmIdTable_Init();
  if (!Sim_Start("receiver-s1-complete:gen2")) {
    state.SkipWithError("simulator did not start");
    UiTest_End();
    return;
  }
  PortSim_SetPacing(true, 1000);
  gCorvanHighSpeed = 1;
  double cpu = 0, wall = 0;
  int polls = 0;
  for (auto _ : state) {
    Msg_ResetRecorder();
    static double t0, c0;
    static int32_t p0;
    // At the live loop's first turn: the run's timer, from then on.
    UiTest_Then([] {
      const UiHandle dlg = UiTest_ActiveDialog();
      Ui_SetHandler(dlg, TimedMonitor);
      Ui_SetTimer(dlg, kTimerId, kRunMs);
      t0 = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      c0 = CpuSeconds();
      p0 = gRcvrMonitorPasses;
    });
    Ardo_Rcvr_CanMonitor_Screen(0);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() - t0;
    cpu += CpuSeconds() - c0;
    polls += gRcvrMonitorPasses - p0;
  }
  if (!UiTest_Failures().empty()) state.SkipWithError(UiTest_Failures()[0].c_str());
  const double runs = static_cast<double>(state.iterations());
  const double expected = 40.0 * runs;
  state.counters["polls"] = polls / runs;
  state.counters["deviation_pct"] = 100.0 * std::fabs(polls - expected) / expected;
  state.counters["cpu_pct"] = wall > 0 ? 100.0 * cpu / wall : 0;
  // The harness runs the window without painting it: Qt's drawing is not in cpu_pct.
  state.SetLabel("under the test harness: painting not counted; no floor: a poll count and a CPU share");
  Sim_Stop();
  UiTest_End();
  Msg_ResetRecorder();
}
BENCHMARK(BM_ReceiverMonitorPaced)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
