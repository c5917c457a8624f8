// Benchmark of the impact dialog's "Export Event Log" read:
//   BM_ImpactLogPaced  the 1024 entries of a simulated BigQuill (146 chunks
//                      of 112 bytes and one of 32) paced at wire speed
//                      (115,200 baud, a USB latency per call), on the real
//                      clock. Target: within 25 % of the time the pacing
//                      models (wire time plus latencies, the floor; the
//                      rest is the link's own wait for clear-to-send) and
//                      under 5 % of one core. Counters: wall, modelled and
//                      bare wire time, the CPU share.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "bench_clock.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/port_sim.h"
#include "screens/telematics/impact_log.h"
#include "settings/feature_flags.h"
#include "settings/telematics_settings.h"
#include "sim/sim.h"

namespace {

constexpr double kBaud = 115200;

// Bytes on the wire both ways for the reads the simulator received: the
// request frame, the 5-byte reply header and the bytes asked for.
double WireSeconds() {
  double bytes = 0;
  for (const auto& f : Sim_Received())
    if (f.size() > 7 && f[0] == 0xBF && f[2] == 0x0F && f[3] == 0x7F) bytes += static_cast<double>(f.size()) + 5 + f[7];
  return bytes * 10 / kBaud;
}

void BM_ImpactLogPaced(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (UiTest_IsOn()) UiTest_End();
  Ui_Start();
  Sys_TestClock_Disable();
  Link_ResetState();
  EcmIdTable_Init();
  if (!Port_UseSimulator("bigquill-events:gen2-115k")) {
    state.SkipWithError("simulator did not start");
    return;
  }
  gPfTelem_ImpactSensorEnabled = 1;
  gPfTelem_BigQuill = 1;
  gTelemCur.EventCount = gTelemNew.EventCount = 4000;
  double wall = 0, cpu = 0, wire = 0, modelled = 0;
  int32_t read = 0;
  for (auto _ : state) {
    Sim_ClearReceived();
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = CpuSeconds();
    const PortSimPaced p0 = PortSim_Paced();
    read = ImpactLog_ReadEvents(0);
    modelled = static_cast<double>(PortSim_Paced().us - p0.us) / 1e6;
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu = CpuSeconds() - c0;
    wire = WireSeconds();
  }
  const double cpuPct = wall > 0 ? 100 * cpu / wall : 0;
  state.counters["wall_s"] = wall;
  state.counters["modelled_s"] = modelled;
  state.counters["wire_s"] = wire;
  state.counters["cpu_pct"] = cpuPct;
  state.counters["ratio"] = modelled > 0 ? wall / modelled : 0;
  const bool met = read == 1024 && wall <= 1.25 * modelled && cpuPct < 5;
  state.SetLabel(std::string(met ? "target met" : "target MISSED") +
                 " (1024 entries within 25 % of the paced floor, < 5 % CPU)");
  gProductFeatureFlags = ProductFeatureFlags{};
  gTelemCur = gTelemNew = TelematicsSettings{};
  Sim_Stop();
  Port_UseLibftdi();
}
BENCHMARK(BM_ImpactLogPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
