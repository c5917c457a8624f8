// A live window run for a fixed time on the real clock, as the paced
// benchmarks measure it: an owner dialog whose timer sends the window's Exit
// command (the window's own handler takes no timer), as a user's click on
// Exit would; then the rate of its exchanges and its share of one core
// against the 4-a-second target.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/screen_size.h"
#include "bench_clock.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/port_sim.h"

// The program's own loops: no test harness (its script steps and checks
// take no time, and the windows paint as the program's do, on Qt's
// offscreen platform), the real clock, the program's fonts at basePoints
// (8: the default screen size) and a fresh link. Message boxes go to the
// recorder.
inline void Bench_StartProgramLoops(int32_t basePoints = 8) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (UiTest_IsOn()) UiTest_End();
  Ui_Start();
  Sys_TestClock_Disable();
  Font_Sizes_By_ScreenSize(basePoints);
  Link_ResetState();
  EcmIdTable_Init();
}

// The program's own loops and the simulator with profile as --simulate
// starts it ("name:gen2-115k": a Gen 2 programmer at wire speed). False,
// the benchmark marked skipped, when the simulator did not start.
inline bool Bench_StartPaced(benchmark::State& state, const std::string& profile) {
  Bench_StartProgramLoops();
  if (Port_UseSimulator(profile)) return true;
  state.SkipWithError("simulator did not start");
  return false;
}

struct PacedRun {
  double wall = 0;  // seconds the window ran
  double cpu = 0;   // the process's CPU seconds meanwhile
};

namespace paced_window_detail {
constexpr int kRunTimer = 1, kStartTimer = 2;
inline int gExitId = 0, gStartId = 0;
inline intptr_t OwnerCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Timer && (ev.id == kRunTimer || ev.id == kStartTimer)) {
    Ui_KillTimer(dlg, ev.id);
    Ui_SendCommand(Ui_ActiveDialog(), ev.id == kRunTimer ? gExitId : gStartId);
  }
  return 0;
}
}  // namespace paced_window_detail

// Opens the window (screen(owner) runs until it closes) and closes it with
// exitId after runMs; a startId other than 0 is sent to it 10 ms after it
// opened (a window whose loop a button starts).
template <typename Screen>
PacedRun Bench_RunWindowFor(uint32_t runMs, int exitId, Screen screen, int startId = 0) {
  using namespace paced_window_detail;
  static const UiDialogDef kOwner = {"Bench", 0, 0, 100, 50, UiD_Caption, nullptr, 0};
  gExitId = exitId;
  gStartId = startId;
  const UiHandle owner = Ui_DialogCreate(0, kOwner, OwnerCB);
  Ui_SetTimer(owner, kRunTimer, runMs);
  if (startId != 0) Ui_SetTimer(owner, kStartTimer, 10);
  PacedRun r;
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = CpuSeconds();
  screen(owner);
  r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.cpu = CpuSeconds() - c0;
  Ui_DestroyDialog(owner);
  return r;
}

// Reports count exchanges ("samples", "polls") over the run against the
// target: 4 a second within 5 % (3.8 .. 4.2) and under 5 % of one core.
inline void Bench_ReportFourASecond(benchmark::State& state, const PacedRun& r, double count,
                                    const std::string& unit) {
  const double perSecond = r.wall > 0 ? count / r.wall : 0;
  const double cpuPct = r.wall > 0 ? 100 * r.cpu / r.wall : 0;
  state.counters[unit + "_per_s"] = perSecond;
  state.counters["cpu_pct"] = cpuPct;
  const bool met = perSecond >= 3.8 && perSecond <= 4.2 && cpuPct < 5;
  state.SetLabel(std::string(met ? "target met" : "target MISSED") + " (4 " + unit +
                 "/s +-5 %, < 5 % CPU); painted; no floor: the rate is the screen's own, the CPU a share of one core");
}
