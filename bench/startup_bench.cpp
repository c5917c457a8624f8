// Benchmark of the start-up to the main window on the screen: the start
// values, the PC identity, the programmer firmware files (with a G3 file of
// 4 MiB, opened and checked through its seal), the state files, the fleet
// lists and settings names, the main window's build and opening, up to the
// first paint of the main window (the splash's 2.5 seconds aside). The
// programmer check follows the paint and is not timed.
//
//   BM_StartUpToFirstPaint   wall time per start-up, in ms; target < 300
//
// The installation is a demo installation (app/demo_installation.h) made
// once in a temporary folder, with its G3 file replaced by one of 4 MiB;
// the window runs on Qt's offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
//
// Run: build/<dir>/bench/corvan_bench --benchmark_filter=StartUp
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "app/demo_installation.h"
#include "app/main_callback.h"
#include "app/main_window.h"
#include "app/screen_size.h"
#include "app/startup.h"
#include "link/link_state.h"
#include "platform/sys/folders.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui.h"
#include "sim/sim.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point gPainted;
bool gPaintSeen = false;

// The clock stops at the main window's first paint; the window then ends
// (its programmer check, which comes after the paint, does not run).
void StopAtFirstPaint(UiHandle dlg) {
  if (dlg != gMainDlg || gPaintSeen) return;
  gPainted = Clock::now();
  gPaintSeen = true;
  Ui_EndDialog(dlg, 0);
}

// A G3 file of about 4 MiB: a sealed 102-byte block takes 154 characters.
constexpr int kLines4MiB = static_cast<int>((4u << 20) / 154);

void BM_StartUpToFirstPaint(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Ui_Start();
  Msg_SetHandler(nullptr);  // any box is recorded, not shown (a whole installation shows none)
  char tmpl[] = "/tmp/corvan_startup_bench_XXXXXX";
  if (!mkdtemp(tmpl)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string dir = tmpl;
  Sys_Folders_SetRoots(dir + "/documents", dir + "/share");
  Sys_Install_SetPath(dir + "/config/installation.conf");
  std::string error;
  DemoFirmwareFile g3 = kDemoFirmware[2];
  g3.lines = kLines4MiB;
  if (!DemoInstall_Make(dir, error) || !DemoInstall_SealFirmware(g3, error)) {
    state.SkipWithError(("the installation could not be made: " + error).c_str());
  } else if (!Sim_Start("ardo-s2-settings:gen2")) {
    state.SkipWithError("simulator did not start");
  } else {
    Ui_SetFirstPaintHook(StopAtFirstPaint);
    size_t boxes = 0;
    for (auto _ : state) {
      Link_ResetState();
      Msg_ResetRecorder();
      gPaintSeen = false;
      const Clock::time_point t0 = Clock::now();
      StartUp_SetStartValues();
      StartUp_RecordPcIdentity();
      StartUp_LoadFirmwareFiles();
      StartUp_ReadStateFiles(Ui_ScreenHeight());
      StartUp_LoadVehicleLists();
      ScreenSize_ApplyCap();
      UiHandle dlg = MainWindow_Build();
      Ui_SetHandler(dlg, Main_Callback);
      Ui_DialogModal(dlg);
      if (!gPaintSeen) {
        state.SkipWithError("the main window was never painted");
        break;
      }
      state.SetIterationTime(std::chrono::duration<double>(gPainted - t0).count());
      boxes += Msg_Recorded().size();
    }
    Ui_SetFirstPaintHook(nullptr);
    state.counters["target_ms"] = 300;
    state.counters["g3_file_MiB"] =
        static_cast<double>(std::filesystem::file_size(dir + "/share/Corvan_6xx/CorvanG3_ReFlash/Corvan_G3_Code_6xx.txt")) /
        (1 << 20);
    state.counters["boxes"] = static_cast<double>(boxes);
  }
  Sim_Stop();
  Link_ResetState();
  Msg_ResetRecorder();
  Sys_Install_SetPath("");
  Sys_Folders_SetRoots("", "");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
