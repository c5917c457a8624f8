// The telematics trace window reading a long trace from the simulated
// BigQuill's console:
//   BM_TraceWindowPaced  "Init WiFi" answered by 5,000 trace frames, read on
//                        the real clock behind a Gen 2 programmer at wire
//                        speed, the window pumping its messages for 10 ms
//                        between frames; the target: the time per frame
//                        stays flat as the list grows (the last quarter's
//                        frames within 10 % of the first quarter's, wall
//                        time and CPU time alike).
#include <algorithm>
#include <string>
#include <vector>

#include "paced_window.h"

#include "screens/telematics/trace_window.h"
#include "sim/sim.h"

namespace {

constexpr size_t kTrcBenchFrames = 5000;
constexpr uint32_t kTrcBenchSampleMs = 250;
constexpr double kTrcBenchLimitS = 300;  // a stuck trace ends the run
constexpr int kTrcBenchStart = 1, kTrcBenchSample = 2;

struct TraceSample {
  double wall, cpu;  // seconds since the trace started
  size_t done;       // frames read by then
};

std::vector<TraceSample> gTrcBenchSamples;
size_t gTrcBenchQueued = 0;  // frames waiting when the trace started, the end frame among them
std::chrono::steady_clock::time_point gTrcBenchT0;
double gTrcBenchC0 = 0;

void TrcBenchRecord() {
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - gTrcBenchT0).count();
  gTrcBenchSamples.push_back({wall, CpuSeconds() - gTrcBenchC0, static_cast<size_t>(std::max(0, Ui_ListCount(Ui_ActiveDialog(), IDC_TRC_List) - 4)) / 2});
}

// The owner starts the trace (the window reads it from a message it posts
// itself) and samples the frames read; once all are read and the trace has
// ended (or the run takes too long) it closes the window.
intptr_t TrcBenchOwnerCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg != UiMsg_Timer) return 0;
  if (ev.id == kTrcBenchStart) {
    Ui_KillTimer(dlg, kTrcBenchStart);
    gTrcBenchT0 = std::chrono::steady_clock::now();
    gTrcBenchC0 = CpuSeconds();
    gTrcBenchSamples.assign(1, TraceSample{0, 0, 0});
    Ui_SetTimer(dlg, kTrcBenchSample, kTrcBenchSampleMs);
    Ui_SendCommand(Ui_ActiveDialog(), IDC_TRC_InitWiFi);
  } else if (ev.id == kTrcBenchSample) {
    TrcBenchRecord();
    const bool ended = gTraceBusy == 0 && Sim_ConsoleFramesLeft() == 0;
    if (ended || gTrcBenchSamples.back().wall > kTrcBenchLimitS) {
      Ui_KillTimer(dlg, kTrcBenchSample);
      Ui_SendCommand(Ui_ActiveDialog(), IDC_TRC_Exit);  // a trace still running ends with the window
    }
  }
  return 0;
}

// Wall and CPU seconds per frame over the samples' frames from..to, read
// between the first sample at or after from and the first at or after to.
struct PerFrame {
  double wallMs = 0, cpuUs = 0;
};
PerFrame Rate(size_t from, size_t to) {
  const TraceSample* a = nullptr;
  const TraceSample* b = nullptr;
  for (const TraceSample& s : gTrcBenchSamples) {
    if (!a && s.done >= from) a = &s;
    if (!b && s.done >= to) b = &s;
  }
  if (!a || !b || b->done <= a->done) return {};
  const double n = static_cast<double>(b->done - a->done);
  return {1e3 * (b->wall - a->wall) / n, 1e6 * (b->cpu - a->cpu) / n};
}

void BM_TraceWindowPaced(benchmark::State& state) {
  if (!Bench_StartPaced(state, "bigquill:gen2-115k")) return;
  std::vector<std::string> texts;
  texts.reserve(kTrcBenchFrames);
  for (size_t i = 0; i < kTrcBenchFrames; ++i)
    texts.push_back("+EVT+TRACE=" + std::to_string(i) + ",rssi -" + std::to_string(40 + i % 50) + ",ok\r\n");
  static const UiDialogDef kOwner = {"Bench", 0, 0, 100, 50, UiD_Caption, nullptr, 0};
  for (auto _ : state) {
    Sim_SetConsoleReplies(1, texts);
    gTrcBenchQueued = Sim_ConsoleFramesLeft();
    const UiHandle owner = Ui_DialogCreate(0, kOwner, TrcBenchOwnerCB);
    Ui_SetTimer(owner, kTrcBenchStart, 10);
    TeleM_Trace_Dialog(owner);
    Ui_DestroyDialog(owner);
  }
  const size_t done = gTrcBenchSamples.empty() ? 0 : gTrcBenchSamples.back().done;
  const PerFrame first = Rate(0, kTrcBenchFrames / 4);
  const PerFrame last = Rate(kTrcBenchFrames - kTrcBenchFrames / 4, kTrcBenchFrames);
  state.counters["frames"] = static_cast<double>(done);
  state.counters["first_ms_per_frame"] = first.wallMs;
  state.counters["last_ms_per_frame"] = last.wallMs;
  state.counters["first_cpu_us_per_frame"] = first.cpuUs;
  state.counters["last_cpu_us_per_frame"] = last.cpuUs;
  const bool met = done >= kTrcBenchFrames && first.wallMs > 0 && last.wallMs <= 1.1 * first.wallMs &&
                   last.cpuUs <= 1.1 * first.cpuUs;
  state.SetLabel(std::string(met ? "target met" : "target MISSED") +
                 " (5,000 frames; last quarter's time per frame within 10 % of the first's); no floor: the "
                 "first quarter's frames are the measure of the last's");
  Sim_Stop();
  Port_UseLibftdi();
}
BENCHMARK(BM_TraceWindowPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
