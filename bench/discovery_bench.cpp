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
//                         of one core ("cpu_pct", target under 5 %)
//   BM_DiscoveryPaced     the display the same way: 40 polls at 0.25 s
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=Discover
#include "bench_clock.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "app/screen_size.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/port_sim.h"
#include "screens/receivers/discovery.h"
#include "settings/rfid_lists.h"
#include "sim/sim.h"

namespace {

constexpr uint32_t kRunMs = 10000;
constexpr int kTimerId = 350;

UiHandler gScreenCB = nullptr;

// The screen's handler, ended by the run's timer.
intptr_t Timed(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Timer && ev.id == kTimerId) {
    Ui_EndDialog(dlg, 0);
    return 0;
  }
  return gScreenCB(dlg, ev);
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void RunPaced(benchmark::State& state, void (*screen)(UiHandle), UiHandler cb,
              const std::vector<std::vector<uint8_t>>& replies, double expectedPolls) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  UiTest_Begin();
  Sys_TestClock_Disable();  // the real clock: the passes are timed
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
  gScreenCB = cb;
  double cpu = 0, wall = 0;
  int polls = 0;
  for (auto _ : state) {
    Msg_ResetRecorder();
    Sim_SetBlockSequence(0xA1, 0x41, 0x01, replies);
    static double t0, c0;
    UiTest_Then([] {
      const UiHandle dlg = UiTest_ActiveDialog();
      Ui_SetHandler(dlg, Timed);
      Ui_SetTimer(dlg, kTimerId, kRunMs);
      t0 = Now();
      c0 = CpuSeconds();
      UiTest_Click(IDC_DISC_On);
    });
    screen(0);
    wall += Now() - t0;
    cpu += CpuSeconds() - c0;
    polls += gRfDiscoveryPasses;
  }
  if (!UiTest_Failures().empty()) state.SkipWithError(UiTest_Failures()[0].c_str());
  const double runs = static_cast<double>(state.iterations());
  const double expected = expectedPolls * runs;
  state.counters["polls"] = polls / runs;
  state.counters["deviation_pct"] = 100.0 * std::fabs(polls - expected) / expected;
  state.counters["cpu_pct"] = wall > 0 ? 100.0 * cpu / wall : 0;
  // The harness runs the window without painting it: Qt's drawing is not in cpu_pct.
  state.SetLabel("under the test harness: painting not counted; no floor: a poll count and a CPU share");
  Sim_Stop();
  UiTest_End();
  Msg_ResetRecorder();
}

void BM_DiscoverListPaced(benchmark::State& state) {
  std::vector<std::vector<uint8_t>> replies;
  for (uint32_t k = 0; k < 150; ++k)
    replies.push_back(Sim_TwoIdBlock(SimTwoIds{0x01, {0x81, 1000 + k % 20}, {0x12, 5000 + k % 20}}));
  RfRfDiscoverList_Count = 0;
  RunPaced(state, RfDiscoverList_Screen, RfDiscoverList_ScreenCB, replies, 100.0);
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
  RunPaced(state, RfDiscovery_Screen, RfDiscovery_ScreenCB, replies, 40.0);
}
BENCHMARK(BM_DiscoveryPaced)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
