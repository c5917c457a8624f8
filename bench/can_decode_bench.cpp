// The CAN bus decode window's live capture and the bit-rate analyser in real
// time, and one drawing pass of the analyser's graph.
//
//   BM_CanDecodePollPaced    a 10 s run of "CAN Bus Decode" with "Get CAN
//                            Data" pressed, against the simulator paced at
//                            wire speed on the real clock: polls per second
//                            (target 4 within 5 %) and the program's share of
//                            one core (target under 2 %) beside its floor,
//                            the poll's exchange alone at that rate
//   BM_CanBusSpeedPaced      the same for "CAN Decode - CAN Bus Speed"
//                            (samples per second)
//   BM_CanBusSpeedDrawZoom10 a drawing pass at the widest time scale (the old
//                            trace erased, the grid restored, the new trace
//                            drawn and painted): draw_ms, target 2 ms or less
//
// Run: build/dev/bench/corvan_bench --benchmark_filter='CanDecode|CanBusSpeed'
#include "paced_window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/screen_size.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/ft_port.h"
#include "platform/usb/port_sim.h"
#include "screens/can/can_decode.h"
#include "settings/feature_flags.h"
#include "sim/sim.h"

namespace {

int CanRequests(uint8_t sub) {
  int n = 0;
  for (const auto& f : Sim_Received())
    if (f.size() > 3 && f[0] == 0x65 && f[2] == 0x41 && f[3] == sub) ++n;
  return n;
}

// The program's own loops on the real clock, the simulated module behind a
// Gen 2 programmer at wire speed; false when the simulator did not start.
bool StartPaced(benchmark::State& state) {
  if (!Bench_StartPaced(state, "ardo-s2-settings:gen2-115k")) return false;
  gPfArdo_CANBasedApps = 1;
  gPfArdo_CANBasedAppsCANBasedSpeedEnabled = 1;
  gPfArdo_CANBusSpeedDiagnosticsEnabled = 1;
  return true;
}

void StopPaced() {
  Sim_Stop();
  Port_UseLibftdi();
}

void BM_CanDecodePollPaced(benchmark::State& state) {
  if (!StartPaced(state)) return;
  // The joystick message of the simulator's default bus.
  CanMsgSpec m{};
  m.CanId = 0x00FDD600;
  m.CanIdExtended = 1;
  m.BitRate = 250;
  m.SamplePointPct = 87;
  m.ScaleFactor = 1;
  gArdoNew.ArdoCanAppsRec = gCanAppsMsg = m;
  gCanDecodeSpeed = 0;
  PacedRun run;
  double polls = 0;
  for (auto _ : state) {
    Sim_ClearReceived();
    run = Bench_RunWindowFor(10000, IDC_BUTTON_CanDec_Exit, CanDecode_Screen, IDC_BUTTON_CanDec_GetData);
    polls = CanRequests(0x1A);
  }
  Bench_ReportFourASecond(state, run, polls, "polls", Bench_ExchangeFloorPct(250, [] {
                            Corvan_Request(kAddrArdo, Cmd_CanStatusPoll, 1, 0, 0, CanDecode_BusSelector());
                          }));
  StopPaced();
}
BENCHMARK(BM_CanDecodePollPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CanBusSpeedPaced(benchmark::State& state) {
  if (!StartPaced(state)) return;
  PacedRun run;
  double samples = 0;
  for (auto _ : state) {
    Sim_ClearReceived();
    gCanSpeedBitTimes.assign(11, 0);
    gCanSpeedBitStats.assign(11, CanSpeedBitStat{});
    gCanSpeedRankTexts.assign(6, std::string());
    run = Bench_RunWindowFor(10000, IDC_CANSPD_Exit, CanBusSpeed_Screen);
    samples = CanRequests(0x1C);
  }
  Bench_ReportFourASecond(state, run, samples, "samples", Bench_ExchangeFloorPct(250, [] {
                            Corvan_Request(kAddrArdo, Cmd_CanBitTiming, 1, 0, 0, CanDecode_BusSelector());
                          }));
  StopPaced();
}
BENCHMARK(BM_CanBusSpeedPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CanBusSpeedDrawZoom10(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Ui_Start();
  static const UiDialogDef def = {"graph", 0, 0, 590, 360, UiD_Caption, nullptr, 0};
  const UiHandle dlg = Ui_DialogCreate(0, def, nullptr);
  Ui_AddControl(dlg, {IDC_CANSPD_Graph, UiKind_Canvas, 0, "", 20, 40, 551, 180});
  Ui_DialogShowModeless(dlg);
  CanBusSpeedState s{};
  s.Zoom = 10;
  s.RescalePending = 1;
  Ui_CanvasClear(dlg, IDC_CANSPD_Graph, Ui_Rgb(255, 255, 255));
  CanBusSpeed_DrawGrid(s.SpanTicks, s.Divisions);
  // A busy 500 kbit/s bus: sixteen short intervals of one to three bits.
  for (size_t i = 0; i < 16; ++i) s.Capture.Intervals[i] = static_cast<uint16_t>(96 * (1 + i % 3));
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    CanBusSpeed_DrawPass(dlg, s);
    UiTest_CanvasPaint(dlg, IDC_CANSPD_Graph);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    s.PrevCapture = s.Capture;
    s.PrevTraceOffset = s.TraceOffset;
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["draw_ms"] = median;
  state.SetLabel(median <= 2 ? "target met (<= 2 ms); no floor: a redraw against its budget"
                              : "target MISSED (<= 2 ms); no floor: a redraw against its budget");
  Ui_DestroyDialog(dlg);
}
BENCHMARK(BM_CanBusSpeedDrawZoom10)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
