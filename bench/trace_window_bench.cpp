// The telematics trace window reading a long trace from the simulated
// BigQuill's console:
//   BM_TraceWindowPaced  "Init WiFi" answered by 5,000 trace frames, read on
//                        the real clock behind a Gen 2 programmer at wire
//                        speed, the window pumping its messages for 10 ms
//                        between frames. Its floor: frames read by a bare
//                        loop at the same 10 ms cadence (the link, the
//                        simulator and the sleeps, no window), half before
//                        and half after the window, so that a change in the
//                        machine's load weighs on both alike. The target:
//                        at most 5 % of one core at 100 frames a second (the
//                        CPU time of a frame times 100), and the time per
//                        frame flat as the list grows (the last quarter's
//                        frames within 10 % of the first quarter's, wall
//                        time and CPU time alike).
#include <algorithm>
#include <string>
#include <vector>

#include "paced_window.h"

#include "link/corvan_commands.h"
#include "link/link_transact.h"
#include "settings/image_frame.h"
#include "screens/telematics/trace_window.h"
#include "sim/sim.h"

namespace {

constexpr size_t kTrcBenchFrames = 5000;
constexpr size_t kTrcBenchFloorFrames = 500;  // each of the two floor runs
constexpr uint32_t kTrcBenchSampleMs = 250;
constexpr double kTrcBenchLimitS = 300;  // a stuck trace ends the run
constexpr int kTrcBenchStart = 1, kTrcBenchSample = 2;

struct TraceSample {
  double wall, cpu;  // seconds since the trace started
  size_t done;       // frames read by then
};

std::vector<TraceSample> gTrcBenchSamples;
size_t gTrcBenchQueued = 0;  // frames queued when the trace started, the end frame among them
std::chrono::steady_clock::time_point gTrcBenchT0;
double gTrcBenchC0 = 0;

std::vector<std::string> TrcBenchTexts(size_t n) {
  std::vector<std::string> texts;
  texts.reserve(n);
  for (size_t i = 0; i < n; ++i)
    texts.push_back("+EVT+TRACE=" + std::to_string(i) + ",rssi -" + std::to_string(40 + i % 50) + ",ok\r\n");
  return texts;
}

// The frames the window has read, from the simulator's queue: reading the
// list would put its waiting entries into the view, which the window alone
// would not do.
void TrcBenchRecord() {
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - gTrcBenchT0).count();
  const size_t read = gTrcBenchQueued - Sim_ConsoleFramesLeft();
  gTrcBenchSamples.push_back({wall, CpuSeconds() - gTrcBenchC0, std::min(read, kTrcBenchFrames)});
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
    Ui_SendCommand(Ui_ActiveDialog(), IDC_TRC_InitWiFi);  // the simulator queues the trace as it answers
    gTrcBenchQueued = Sim_ConsoleFramesLeft();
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

// The floor: the console command and its trace read as the window reads
// it, each frame's text taken into a string, at the window's cadence (10 ms
// from one frame's start to the next's), sleeping in between; no window.
// Adds the frames read and their CPU seconds to floor.
struct FloorRun {
  size_t frames = 0;
  double cpu = 0;
};
void TrcBenchFloor(FloorRun& floor) {
  Sim_SetConsoleReplies(1, TrcBenchTexts(kTrcBenchFloorFrames));
  const double c0 = CpuSeconds();
  size_t frames = 0;
  if (Corvan_Request(kAddrTelematics, Cmd_TelemConsole, 3, 1)) {
    uint64_t t = Sys_MonotonicMs();
    for (;;) {
      gReqId = kAddrTelematics;
      gReqIdSub = 0;
      gReqCmd = Cmd_TelemConsole.cmd;
      gReqCmdSub = Cmd_TelemConsole.cmdSub;
      gReqLen = 1;
      Corvan_ReadReply(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
      if (!Corvan_ReplyAccepted(Cmd_TelemConsole.cmd) || gReqCmdSub == 4) break;
      const std::string text(gRxBuf.begin() + 5, gRxBuf.begin() + 5 + gReqLen);
      benchmark::DoNotOptimize(text.data());
      ++frames;
      for (uint64_t passed; (passed = Sys_MonotonicMs() - t) < 10;) Sys_SleepMs(static_cast<uint32_t>(10 - passed));
      t = Sys_MonotonicMs();
    }
  }
  floor.frames += frames;
  floor.cpu += CpuSeconds() - c0;
}

void BM_TraceWindowPaced(benchmark::State& state) {
  if (!Bench_StartPaced(state, "bigquill:gen2-115k")) return;
  const std::vector<std::string> texts = TrcBenchTexts(kTrcBenchFrames);
  static const UiDialogDef kOwner = {"Bench", 0, 0, 100, 50, UiD_Caption, nullptr, 0};
  FloorRun floor;
  for (auto _ : state) {
    TrcBenchFloor(floor);
    Sim_SetConsoleReplies(1, texts);
    const UiHandle owner = Ui_DialogCreate(0, kOwner, TrcBenchOwnerCB);
    Ui_SetTimer(owner, kTrcBenchStart, 10);
    TeleM_Trace_Dialog(owner);
    Ui_DestroyDialog(owner);
    TrcBenchFloor(floor);
  }
  const size_t done = gTrcBenchSamples.empty() ? 0 : gTrcBenchSamples.back().done;
  const PerFrame all = Rate(0, kTrcBenchFrames);
  const PerFrame first = Rate(0, kTrcBenchFrames / 4);
  const PerFrame last = Rate(kTrcBenchFrames - kTrcBenchFrames / 4, kTrcBenchFrames);
  // A share of one core at 100 frames a second: the CPU time of a frame
  // (in microseconds) times 100 a second, as a percentage of a second.
  const double cpuPct = all.cpuUs / 100;
  const double floorPct = floor.frames > 0 ? 1e4 * floor.cpu / static_cast<double>(floor.frames) : 0;
  state.counters["frames"] = static_cast<double>(done);
  state.counters["frames_per_s"] = all.wallMs > 0 ? 1e3 / all.wallMs : 0;
  state.counters["cpu_pct_at_100fps"] = cpuPct;
  state.counters["floor_cpu_pct_at_100fps"] = floorPct;
  state.counters["floor_ratio"] = floorPct > 0 ? cpuPct / floorPct : 0;
  state.counters["first_ms_per_frame"] = first.wallMs;
  state.counters["last_ms_per_frame"] = last.wallMs;
  state.counters["first_cpu_us_per_frame"] = first.cpuUs;
  state.counters["last_cpu_us_per_frame"] = last.cpuUs;
  const bool met = done >= kTrcBenchFrames && first.wallMs > 0 && cpuPct <= 5 &&
                   last.wallMs <= 1.1 * first.wallMs && last.cpuUs <= 1.1 * first.cpuUs;
  Bench_SetLiveLabel(state, met,
                     "(5,000 frames; <= 5 % CPU at 100 frames/s; last quarter's time per frame within 10 % of the "
                     "first's); floor: the frames read by a bare loop at the same cadence");
  Sim_Stop();
  Port_UseLibftdi();
}
BENCHMARK(BM_TraceWindowPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
