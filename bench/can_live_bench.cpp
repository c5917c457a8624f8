// The live view of the CAN parameter screen in real time.
//
//   BM_CanLivePaced   a 10 s run of "Live Vehicle/Chassis CAN Parameters"
//                     against the simulator paced at wire speed, on the real
//                     clock: polls per second (target 4 within 5 %:
//                     3.8 .. 4.2) and the program's CPU time as a share of
//                     one core (target under 5 %). The program's own loops
//                     run (no harness); the owner's timer closes the window
//                     after the 10 s.
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=CanLive
#include "bench_clock.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "app/screen_size.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/ft_port.h"
#include "platform/usb/port_sim.h"
#include "screens/can/can_spec_screen.h"
#include "settings/feature_flags.h"
#include "settings/scaling_state.h"
#include "sim/sim.h"

namespace {

int LiveRequests() {
  int n = 0;
  for (const auto& f : Sim_Received())
    if (f.size() > 3 && f[0] == 0x65 && f[2] == 0x41 && f[3] == 0x01) ++n;
  return n;
}

// The owner of the live window: its timer ends the run (the window's own
// handler takes no timer), as a user's click on Exit would.
constexpr int kRunTimer = 1;
intptr_t OwnerCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Timer && ev.id == kRunTimer) {
    Ui_KillTimer(dlg, kRunTimer);
    Ui_SendCommand(Ui_ActiveDialog(), 3605);
  }
  return 0;
}

void BM_CanLivePaced(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The program's own loops: no harness, the real clock.
  if (UiTest_IsOn()) UiTest_End();
  Ui_Start();
  Sys_TestClock_Disable();
  int32_t basePoints = 8;
  Font_Sizes_By_ScreenSize(basePoints);
  Link_ResetState();
  EcmIdTable_Init();
  if (!Port_UseSimulator("ardo-s2-settings:gen2-115k")) {
    state.SkipWithError("simulator did not start");
    return;
  }
  gPfArdo_ExtendedDataStructureFlag = 2;
  gPfArdo_DualCANChassisCANBusDataStruct = 1;
  gPfArdo_0SpeedCapableAppsIdle = 1;
  gPfArdo_MoreFlgsAuxIGNEN = 1;
  gInputFullScale = 5;
  constexpr uint32_t kRunMs = 10000;
  static const UiDialogDef kOwner = {"Bench", 0, 0, 100, 50, UiD_Caption, nullptr, 0};
  double polls = 0, cpu = 0, wall = 0;
  for (auto _ : state) {
    Sim_ClearReceived();
    const UiHandle owner = Ui_DialogCreate(0, kOwner, OwnerCB);
    Ui_SetTimer(owner, kRunTimer, kRunMs);
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = CpuSeconds();
    CanSpec_Live_Screen(owner);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu = CpuSeconds() - c0;
    polls = LiveRequests();
    Ui_DestroyDialog(owner);
  }
  const double perSecond = polls / wall;
  const double cpuPct = 100 * cpu / wall;
  state.counters["polls_per_s"] = perSecond;
  state.counters["cpu_pct"] = cpuPct;
  const bool met = perSecond >= 3.8 && perSecond <= 4.2 && cpuPct < 5;
  state.SetLabel(met ? "target met (4 polls/s +-5 %, < 5 % CPU)" : "target MISSED (4 polls/s +-5 %, < 5 % CPU)");
  Sim_Stop();
  Port_UseLibftdi();
}
BENCHMARK(BM_CanLivePaced)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
