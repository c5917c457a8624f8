// A live window run for a fixed time on the real clock, as the paced
// benchmarks measure it: an owner dialog whose timer sends the window's Exit
// command (the window's own handler takes no timer), as a user's click on
// Exit would; then the rate of its exchanges and its share of one core
// against the 4-a-second target, beside the floor: the same exchange alone.
// The target is judged on an X server; run the paced benchmarks on Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
//       build/<dir>/bench/corvan_bench --benchmark_filter=Paced
// (one command line).
#pragma once

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "app/screen_size.h"
#include "bench_clock.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/port_sim.h"

namespace paced_window_detail {
// The windows' time and CPU time from a second after each opened to its end:
// their share at the poll rate, the opening and its first paint aside.
inline double gSteadyWall = 0, gSteadyCpu = 0;
}  // namespace paced_window_detail

// The program's own loops: no test harness (its script steps and checks
// take no time, and the windows paint as the program's do: on the platform
// QT_QPA_PLATFORM names, xcb on an X server such as Xvfb, else Qt's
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
  paced_window_detail::gSteadyWall = paced_window_detail::gSteadyCpu = 0;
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
constexpr int kRunTimer = 1, kStartTimer = 2, kSteadyTimer = 3;
constexpr uint32_t kSteadyAfterMs = 1000;
inline int gExitId = 0, gStartId = 0;
inline bool gSteadyOn = false;
inline std::chrono::steady_clock::time_point gSteadyT0;
inline double gSteadyC0 = 0;
inline intptr_t OwnerCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Timer && ev.id == kSteadyTimer) {
    Ui_KillTimer(dlg, ev.id);
    gSteadyOn = true;
    gSteadyT0 = std::chrono::steady_clock::now();
    gSteadyC0 = CpuSeconds();
  }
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
  if (runMs > 2 * kSteadyAfterMs) Ui_SetTimer(owner, kSteadyTimer, kSteadyAfterMs);
  gSteadyOn = false;
  PacedRun r;
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = CpuSeconds();
  screen(owner);
  const auto t1 = std::chrono::steady_clock::now();
  const double c1 = CpuSeconds();
  r.wall = std::chrono::duration<double>(t1 - t0).count();
  r.cpu = c1 - c0;
  if (gSteadyOn) {
    gSteadyWall += std::chrono::duration<double>(t1 - gSteadyT0).count();
    gSteadyCpu += c1 - gSteadyC0;
  }
  Ui_DestroyDialog(owner);
  return r;
}

// The floor of a paced window's CPU share: its exchange alone, once every
// periodMs on the real clock for runMs with one sleep between (no window, no
// pump, no painting): the simulated wire's and the link's share of one core,
// which no window polling at that rate goes under. A periodMs of 0: one
// exchange after the other (the exchange sleeps itself).
inline double Bench_ExchangeFloorPct(uint32_t periodMs, const std::function<void()>& exchange,
                                     uint32_t runMs = 5000) {
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = CpuSeconds();
  auto next = t0;
  while (std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(runMs)) {
    exchange();
    next += std::chrono::milliseconds(periodMs);
    std::this_thread::sleep_until(next);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return wall > 0 ? 100 * (CpuSeconds() - c0) / wall : 0;
}

// The CPU share of one core a live window may take at most, painted, on a
// real X server.
constexpr double kBenchLiveCpuPct = 2;

inline bool Bench_LiveCpuMet(double cpuPct) { return cpuPct <= kBenchLiveCpuPct; }

// The platform the windows were painted on, named in each row: the goal is
// judged on an X server ("xcb"); "offscreen" draws into memory only.
inline std::string Bench_Platform() { return QGuiApplication::platformName().toStdString(); }

// A live window's row: "target met" only when met, the goal, what else the
// row says, and the platform.
inline void Bench_SetLiveLabel(benchmark::State& state, bool met, const std::string& goalAndMore) {
  state.SetLabel(std::string(met ? "target met" : "target MISSED") + " " + goalAndMore + "; painted on " +
                 Bench_Platform());
}

// The CPU counters of a paced run: its share of one core, the floor's and
// their ratio; beside them the windows' share from a second after their
// opening to their end ("steady_cpu_pct"), what polling at the rate costs
// with the opening and its first paint aside.
inline double Bench_ReportCpu(benchmark::State& state, const PacedRun& r, double floorPct) {
  const double cpuPct = r.wall > 0 ? 100 * r.cpu / r.wall : 0;
  state.counters["cpu_pct"] = cpuPct;
  using paced_window_detail::gSteadyCpu, paced_window_detail::gSteadyWall;
  if (gSteadyWall > 0) state.counters["steady_cpu_pct"] = 100 * gSteadyCpu / gSteadyWall;
  state.counters["floor_cpu_pct"] = floorPct;
  state.counters["cpu_ratio"] = floorPct > 0 ? cpuPct / floorPct : 0;
  state.counters["goal_cpu_pct"] = kBenchLiveCpuPct;
  return cpuPct;
}

// Reports count exchanges ("samples", "polls") over the run against the
// target: 4 a second within 5 % (3.8 .. 4.2) and at most 2 % of one core,
// beside the floor of the CPU share (Bench_ExchangeFloorPct).
inline void Bench_ReportFourASecond(benchmark::State& state, const PacedRun& r, double count,
                                    const std::string& unit, double floorPct) {
  const double perSecond = r.wall > 0 ? count / r.wall : 0;
  state.counters[unit + "_per_s"] = perSecond;
  const double cpuPct = Bench_ReportCpu(state, r, floorPct);
  const bool met = perSecond >= 3.8 && perSecond <= 4.2 && Bench_LiveCpuMet(cpuPct);
  Bench_SetLiveLabel(state, met,
                     "(4 " + unit +
                         "/s +-5 %, cpu_pct <= 2 % of a core); the rate is the screen's own; floor: the CPU share "
                         "of its exchange alone at that rate");
}
