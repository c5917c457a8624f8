// The two engine-data monitors in real time.
//
//   BM_DpfCanMonitorPaced    a 10 s run of "IdleCtrl-DPF-CAN" against the
//   BM_J1939EngineDataPaced  simulated particulate-filter idle control and
//                            of "Rd1-Dune Vale-CAN" against the DuneVale
//                            speed control, paced at wire speed, on the real
//                            clock: live samples per second (target 4 within
//                            5 %: 3.8 .. 4.2) and the program's CPU time as
//                            a share of one core (target at most 2 %) beside
//                            its floor, the live exchange alone at that rate. The
//                            owner's timer closes the screen after the 10 s
//                            (Exit, or IDCANCEL where there is no Exit).
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=Monitor\|EngineData
#include "paced_window.h"

#include <cstdlib>

#include "app/screen_size.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/port_sim.h"
#include "screens/shutdown/engine_monitors.h"
#include "sim/sim.h"

namespace {

int EngineSamples() {
  int n = 0;
  for (const auto& f : Sim_Received())
    if (f.size() > 3 && f[0] == 0x65 && f[2] == 0x41 && f[3] == 0x01) ++n;
  return n;
}

void RunMonitor(benchmark::State& state, const char* profile, int exitId, void (*screen)(UiHandle)) {
  if (!Bench_StartPaced(state, std::string(profile) + ":gen2-115k")) return;
  PacedRun run;
  double samples = 0;
  for (auto _ : state) {
    Sim_ClearReceived();
    run = Bench_RunWindowFor(10000, exitId, screen);
    samples = EngineSamples();
  }
  Bench_ReportFourASecond(state, run, samples, "samples", Bench_ExchangeFloorPct(250, [] { Corvan_Request(kAddrArdo, Cmd_LiveSample, 1); }));
  Sim_Stop();
  Port_UseLibftdi();
}

void BM_DpfCanMonitorPaced(benchmark::State& state) {
  RunMonitor(state, "idle-s1-dpf-complete", IDC_DPFMON_Exit, Dpf_CanMonitor_Screen);
}
BENCHMARK(BM_DpfCanMonitorPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_J1939EngineDataPaced(benchmark::State& state) {
  RunMonitor(state, "ardo-s1-dunevale", 2, J1939_EngineData_Screen);
}
BENCHMARK(BM_J1939EngineDataPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
