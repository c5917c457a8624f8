// The CAN bus analysis screen in real time.
//
//   BM_CanAnalysisPaced  a 10 s run of "CAN Bus Analysis" against a
//                        simulated BigQuill paced at wire speed, on the
//                        real clock: samples per second (target 4 within
//                        5 %: 3.8 .. 4.2) and the program's CPU time as a
//                        share of one core (target under 2 %) beside its
//                        floor, the live exchange alone at that rate. The
//                        program's own loops run (no harness); the owner's
//                        timer closes the screen after the 10 s.
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=CanAnalysis
#include "paced_window.h"

#include <cstdlib>
#include <vector>

#include "app/screen_size.h"
#include "link/corvan_commands.h"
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

void BM_CanAnalysisPaced(benchmark::State& state) {
  if (!Bench_StartPaced(state, "bigquill-complete:gen2-115k")) return;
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

  PacedRun run;
  double samples = 0;
  for (auto _ : state) {
    Sim_ClearReceived();
    run = Bench_RunWindowFor(10000, IDC_CANA_Exit, CanAnalysis_Dialog);
    samples = Samples();
  }
  Bench_ReportFourASecond(state, run, samples, "samples", Bench_ExchangeFloorPct(250, [] { Corvan_Request(0xBF, Cmd_LiveSample, 1); }));
  gTelemNew = TelematicsSettings{};
  Sim_Stop();
  Port_UseLibftdi();
}
BENCHMARK(BM_CanAnalysisPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
