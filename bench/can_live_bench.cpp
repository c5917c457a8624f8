// The live view of the CAN parameter screen in real time.
//
//   BM_CanLivePaced   a 10 s run of "Live Vehicle/Chassis CAN Parameters"
//                     against the simulator paced at wire speed, on the real
//                     clock: polls per second (target 4 within 5 %:
//                     3.8 .. 4.2) and the program's CPU time as a share of
//                     one core (target at most 2 %) beside its floor, the
//                     live exchange alone at that rate. The program's own loops
//                     run (no harness); the owner's timer closes the window
//                     after the 10 s.
//
//   BM_ChassisCanPaced  the same for the chassis CAN screen ("Rd1 Chassis
//                     CAN Bus Config") with chassis CAN on.
//
// Run: build/dev/bench/corvan_bench --benchmark_filter='CanLive|ChassisCan'
#include "paced_window.h"

#include <cstdlib>

#include "app/screen_size.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/ft_port.h"
#include "platform/usb/port_sim.h"
#include "screens/can/can_spec_screen.h"
#include "screens/can/chassis_can_config.h"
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

constexpr int kLiveExit = 3605;  // the live window's Exit button

void BM_CanLivePaced(benchmark::State& state) {
  // The program's own loops: no harness, the real clock.
  if (!Bench_StartPaced(state, "ardo-s2-settings:gen2-115k")) return;
  gPfArdo_ExtendedDataStructureFlag = 2;
  gPfArdo_DualCANChassisCANBusDataStruct = 1;
  gPfArdo_0SpeedCapableAppsIdle = 1;
  gPfArdo_MoreFlgsAuxIGNEN = 1;
  gInputFullScale = 5;
  PacedRun run;
  double polls = 0;
  for (auto _ : state) {
    Sim_ClearReceived();
    run = Bench_RunWindowFor(10000, kLiveExit, CanSpec_Live_Screen);
    polls = LiveRequests();
  }
  Bench_ReportFourASecond(state, run, polls, "polls", Bench_ExchangeFloorPct(250, [] { Corvan_Request(kAddrArdo, Cmd_LiveSample, 1); }));
  Sim_Stop();
  Port_UseLibftdi();
}
BENCHMARK(BM_CanLivePaced)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ChassisCanPaced(benchmark::State& state) {
  if (!Bench_StartPaced(state, "ardo-s2-settings:gen2-115k")) return;
  gPfArdo_MoreFlgsAuxIGNEN = 1;
  gArdoNew.Xds2ChassisCANChassisCANOn = 1;
  gChassisCanTypeEdit = 0x6901;
  SimChassisCanSample sample;
  sample.land = 2000;
  sample.engine = 8000;
  Sim_SetChassisCanSample(0x65, sample);
  PacedRun run;
  double polls = 0;
  for (auto _ : state) {
    Sim_ClearReceived();
    run = Bench_RunWindowFor(10000, IDC_CHCAN_Exit, ChassisCan_Config_Screen);
    polls = LiveRequests();
  }
  Bench_ReportFourASecond(state, run, polls, "polls", Bench_ExchangeFloorPct(250, [] { Corvan_Request(kAddrArdo, Cmd_LiveSample, 1); }));
  gArdoNew.Xds2ChassisCANChassisCANOn = 0;
  Sim_Stop();
  Port_UseLibftdi();
}
BENCHMARK(BM_ChassisCanPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
