// Benchmark of the start-up to the main window: the start values, the PC
// identity, the programmer firmware files and state files, the main
// window's build, its opening and first display, up to the moment its
// programmer check begins (the splash's 2.5 seconds aside; the window runs
// on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise).
//
//   BM_StartUpToMainWindow   wall time per start-up, in ms; target < 300
//
// Run: build/debug/bench/corvan_bench --benchmark_filter=StartUp
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/app_state.h"
#include "app/main_callback.h"
#include "app/main_window.h"
#include "app/main_window_ids.h"
#include "app/screen_size.h"
#include "app/startup.h"
#include "link/link_state.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_test_harness.h"
#include "sim/sim.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point gUp;

// The real handler; the moment the programmer check's message arrives the
// window is up and shown.
intptr_t TimingCallback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == WM_PROGRAMMER_CHECK) {
    gUp = Clock::now();
    Ui_EndDialog(dlg, 0);
    return 0;
  }
  return Main_Callback(dlg, ev);
}

void BM_StartUpToMainWindow(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Ui_Start();
  Msg_SetHandler(nullptr);  // boxes (the missing firmware files) are recorded, not shown
  if (!Sim_Start("ardo-s2-settings:gen2")) {
    state.SkipWithError("simulator did not start");
    return;
  }
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    StartUp_SetStartValues();
    StartUp_RecordPcIdentity();
    StartUp_LoadFirmwareFiles();
    StartUp_ReadStateFiles(Ui_ScreenHeight());
    ScreenSize_ApplyCap();
    UiHandle dlg = MainWindow_Build();
    Ui_SetHandler(dlg, TimingCallback);
    Ui_DialogModal(dlg);
    const double ms = std::chrono::duration<double, std::milli>(gUp - t0).count();
    state.SetIterationTime(ms / 1000.0);
    Msg_ResetRecorder();
  }
  state.counters["target_ms"] = 300;
  Sim_Stop();
  Link_ResetState();
}
BENCHMARK(BM_StartUpToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
