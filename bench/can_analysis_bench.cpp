// The CAN bus analysis screen in real time.
//
//   BM_CanAnalysisPaced  a 10 s run of "CAN Bus Analysis" against a
//                        simulated BigQuill paced at wire speed, on the
//                        real clock: samples per second (target 4 within
//                        5 %: 3.8 .. 4.2) and the program's CPU time as a
//                        share of one core (target under 5 %). The
//                        program's own loops run (no harness); the owner's
//                        timer closes the screen after the 10 s.
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=CanAnalysis
#include "bench_clock.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/screen_size.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/port_sim.h"
#include "screens/telematics/can_analysis.h"
#include "settings/telematics_settings.h"
#include "sim/sim.h"

namespace {

int Samples() {
  int n = 0;
  for (const auto& f : Sim_Received())
    if (f.size() > 3 && f[0] == 0xBF && f[2] == 0x41 && f[3] == 0x01) ++n;
  return n;
}

constexpr int kRunTimer = 1;
intptr_t OwnerCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Timer && ev.id == kRunTimer) {
    Ui_KillTimer(dlg, kRunTimer);
    Ui_SendCommand(Ui_ActiveDialog(), IDC_CANA_Exit);
  }
  return 0;
}

void BM_CanAnalysisPaced(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (UiTest_IsOn()) UiTest_End();
  Ui_Start();
  Sys_TestClock_Disable();
  int32_t basePoints = 8;
  Font_Sizes_By_ScreenSize(basePoints);
  Link_ResetState();
  EcmIdTable_Init();
  if (!Port_UseSimulator("bigquill-complete:gen2-115k")) {
    state.SkipWithError("simulator did not start");
    return;
  }
  // A sample and a VIN as a truck on the bus gives them.
  std::vector<uint8_t> sample(54, 0);
  sample[0] = 130;               // coolant 90 Deg C
  sample[6] = 0x40, sample[7] = 0x1F;  // 1000 rpm
  sample[44] = 1;                // seat belt
  Sim_SetBlock(0xBF, 0x41, 0x01, sample);
  std::vector<uint8_t> vin(86, 0);
  const char* text = "1ABCDEFGHJKLMNPRS";
  for (int k = 0; text[k]; ++k) vin[54 + k] = static_cast<uint8_t>(text[k]);
  Sim_SetBlock(0xBF, 0x41, 0x20, vin);
  gTelemNew.CANSAEJ1939Selected = 1;

  constexpr uint32_t kRunMs = 10000;
  static const UiDialogDef kOwner = {"Bench", 0, 0, 100, 50, UiD_Caption, nullptr, 0};
  double samples = 0, cpu = 0, wall = 0;
  for (auto _ : state) {
    Sim_ClearReceived();
    const UiHandle owner = Ui_DialogCreate(0, kOwner, OwnerCB);
    Ui_SetTimer(owner, kRunTimer, kRunMs);
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = CpuSeconds();
    CanAnalysis_Dialog(owner);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu = CpuSeconds() - c0;
    samples = Samples();
    Ui_DestroyDialog(owner);
  }
  const double perSecond = samples / wall;
  const double cpuPct = 100 * cpu / wall;
  state.counters["samples_per_s"] = perSecond;
  state.counters["cpu_pct"] = cpuPct;
  const bool met = perSecond >= 3.8 && perSecond <= 4.2 && cpuPct < 5;
  state.SetLabel(met ? "target met (4 samples/s +-5 %, < 5 % CPU)" : "target MISSED (4 samples/s +-5 %, < 5 % CPU)");
  gTelemNew = TelematicsSettings{};
  Sim_Stop();
  Port_UseLibftdi();
}
BENCHMARK(BM_CanAnalysisPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
