// The speed-control I/O monitor's live loop against the simulator:
//   BM_IoMonitorPaced  the monitor for 10 s on the real clock, the module
//                      behind a Gen 2 programmer at wire speed; the target:
//                      4 polls a second within 5 % and at most 2 % of one core,
//                      beside the floor: the status poll alone at that rate.
#include "paced_window.h"

#include "link/corvan_commands.h"
#include "screens/speed_config/io_monitor.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "sim/sim.h"

namespace {

int StatusPolls() {
  int n = 0;
  for (const auto& f : Sim_Received())
    if (f.size() > 4 && f[0] == 0x65 && f[2] == 0x41 && f[3] == 0x01 && f[4] == 0x01) ++n;
  return n;
}

void BM_IoMonitorPaced(benchmark::State& state) {
  if (!Bench_StartPaced(state, "ardo-gen2:gen2-115k")) return;
  gProductFeatureFlags = ProductFeatureFlags{};
  gPfArdo_ExtendedDataStructureFlag = 2;
  gArdoNew.Xds2ConfigBigQuillCANOn = 1;
  Sim_SetBlock(0x65, 0x41, 0x01, Sim_IoMonitorSampleBlock({.s1 = 0x0001, .s4 = 0x0001}));
  PacedRun run;
  double polls = 0;
  for (auto _ : state) {
    Sim_ClearReceived();
    run = Bench_RunWindowFor(10000, IDC_IOMON_Exit, IoMonitor_Screen);
    polls = StatusPolls();
  }
  Bench_ReportFourASecond(state, run, polls, "polls", Bench_ExchangeFloorPct(250, [] { Corvan_Request(kAddrArdo, Cmd_LiveSample, 1); }));
  Sim_Stop();
  Port_UseLibftdi();
}
BENCHMARK(BM_IoMonitorPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
