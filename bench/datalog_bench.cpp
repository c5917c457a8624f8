// Benchmarks of the data logs.
//
//   BM_DataLogRunCpu     the CPU time per sample of a LOG run of the
//                        data-logging dialog against the simulator (the
//                        module's 100 samples a second on the test clock, so
//                        only the work of receiving, storing and showing
//                        them is measured; the dialog paints as on a screen).
//                        The run ends in the graph window, which the
//                        harness closes; the window's own cost, measured by
//                        opening it once more on the same log, is taken off
//                        and shown as graph_open_ms.
//   BM_DataLogSave       saving a full store (65,535 samples) as a data-log
//                        file (target: under 200 ms), beside its floor, the
//                        file's bytes written in one call; "ratio" is
//                        save / floor
//   BM_DataLogRead       reading that file back into the store, beside its
//                        floor, the file's bytes read in one call (target:
//                        at most 3 times the floor)
//   BM_DataLogReadLineFeeds  the same file with LF line ends alone (a file
//                        edited with Linux tools), the same target
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=DataLog
#include "bench_clock.h"
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/screen_size.h"
#include "foundation/text_file.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/datalog/datalog_dialog.h"
#include "screens/datalog/datalog_file.h"
#include "screens/datalog/datalog_graph.h"
#include "screens/datalog/graph_window.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "settings/feature_flags.h"
#include "sim/sim.h"

namespace {

// The next graph window that opens is closed by the harness.
void CloseNextGraph() {
  UiTest_Then([] { UiTest_Click(IDC_DLG_Exit); });
}

void BM_DataLogRunCpu(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  UiTest_Begin();
  Sys_TestClock_Enable(SysTime{2026, 3, 0, 1, 8, 0, 0, 0});
  int32_t basePoints = 10;
  Font_Sizes_By_ScreenSize(basePoints);
  Link_ResetState();
  EcmIdTable_Init();
  if (!Sim_Start("ardo-gen2-s0:gen2-115k")) {
    state.SkipWithError("simulator did not start");
    UiTest_End();
    return;
  }
  gLogSelArdo_Apps1In = 1;
  const int seconds = static_cast<int>(state.range(0));
  double cpu = 0, graph = 0;
  int64_t samples = 0;
  for (auto _ : state) {
    LogDuration[kLogArdo] = seconds;
    Msg_ResetRecorder();
    CloseNextGraph();
    const double t0 = CpuSeconds();
    DataLog_Run(0, kLogArdo);
    const double t1 = CpuSeconds();
    if (gLogReceivedCount != seconds * 100) state.SkipWithError("the log did not complete");
    samples += gLogReceivedCount;
    CloseNextGraph();
    DataLogGraph_Open(kLogArdo, 0);
    const double t2 = CpuSeconds();
    cpu += (t1 - t0) - (t2 - t1);
    graph += t2 - t1;
  }
  if (!UiTest_Failures().empty()) state.SkipWithError(UiTest_Failures()[0].c_str());
  state.counters["cpu_us_per_sample"] = samples ? std::max(cpu, 0.0) * 1e6 / static_cast<double>(samples) : 0;
  state.counters["graph_open_ms"] = state.iterations() ? graph * 1e3 / static_cast<double>(state.iterations()) : 0;
  // The harness shows the dialog on Qt's offscreen platform, where it paints
  // as on a screen: its drawing is in cpu_us_per_sample.
  state.SetLabel("under the test harness, painted; no floor: CPU time per sample received");
  Sim_Stop();
  UiTest_End();
  Msg_ResetRecorder();
}
BENCHMARK(BM_DataLogRunCpu)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(3);

std::string LogPath() {
  return (std::filesystem::temp_directory_path() / ("corvan_bench_datalog_" + std::to_string(getpid()) + ".txt"))
      .string();
}

// A full store whose every column runs through 65,535 different words.
void FillStore() {
  LogSamples.Dim(kLogMaxSamples);
  LogSampleCount = kLogMaxSamples;
  gLogPartial = 0;
  for (int32_t s = 1; s <= kLogMaxSamples; ++s)
    for (int c = 1; c <= 9; ++c) LogSamples(s, c) = static_cast<uint16_t>(s * 31 + c * 977);
}

// The floors: the saved file's bytes written in one call, and read back in
// one call, through the system's file calls.
bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}
std::string ReadBytes(const std::string& path) {
  std::string out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  std::fseek(f, 0, SEEK_END);
  out.resize(static_cast<size_t>(std::ftell(f)));
  std::fseek(f, 0, SEEK_SET);
  out.resize(std::fread(out.data(), 1, out.size(), f));
  std::fclose(f);
  return out;
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_DataLogSave(benchmark::State& state) {
  const std::string path = LogPath(), plainPath = path + ".plain";
  FillStore();
  if (!DataLogFile_Write(path, kLogArdo)) state.SkipWithError("save failed");
  const std::string bytes = ReadBytes(path);
  std::vector<double> save, plain;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!DataLogFile_Write(path, kLogArdo)) state.SkipWithError("save failed");
    const auto t1 = std::chrono::steady_clock::now();
    if (!WriteBytes(plainPath, bytes)) state.SkipWithError("plain write failed");
    const auto t2 = std::chrono::steady_clock::now();
    state.SetIterationTime(Ms(t0, t1) / 1000);
    save.push_back(Ms(t0, t1));
    plain.push_back(Ms(t1, t2));
  }
  std::sort(save.begin(), save.end());
  std::sort(plain.begin(), plain.end());
  const double saveMs = save.empty() ? 0 : save[save.size() / 2], plainMs = plain.empty() ? 0 : plain[plain.size() / 2];
  state.counters["save_ms"] = saveMs;
  state.counters["floor_ms"] = plainMs;
  state.counters["ratio"] = plainMs > 0 ? saveMs / plainMs : 0;
  state.SetLabel(saveMs < 200 ? "target < 200 ms: met" : "target < 200 ms: MISSED");
  std::filesystem::remove(path);
  std::filesystem::remove(plainPath);
  Msg_ResetRecorder();
}
BENCHMARK(BM_DataLogSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// Reads the saved file back, with CR LF line ends as saved or (lineFeeds)
// with LF alone, as a file edited with Linux tools has them.
void DataLogReadBench(benchmark::State& state, bool lineFeeds) {
  const std::string path = LogPath();
  FillStore();
  if (!DataLogFile_Write(path, kLogArdo)) state.SkipWithError("save failed");
  if (lineFeeds) {
    std::string bytes = ReadBytes(path);
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
    if (!WriteBytes(path, bytes)) state.SkipWithError("LF copy failed");
  }
  std::vector<double> read, plain;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const DataLogFileRead r = DataLogFile_Read(path);
    const auto t1 = std::chrono::steady_clock::now();
    if (r.rows != kLogMaxSamples) state.SkipWithError("read back short");
    benchmark::DoNotOptimize(ReadBytes(path));
    const auto t2 = std::chrono::steady_clock::now();
    read.push_back(Ms(t0, t1));
    plain.push_back(Ms(t1, t2));
  }
  std::sort(read.begin(), read.end());
  std::sort(plain.begin(), plain.end());
  const double readMs = read.empty() ? 0 : read[read.size() / 2], plainMs = plain.empty() ? 0 : plain[plain.size() / 2];
  state.counters["read_ms"] = readMs;
  state.counters["floor_ms"] = plainMs;
  state.counters["ratio"] = plainMs > 0 ? readMs / plainMs : 0;
  state.SetLabel(plainMs > 0 && readMs <= 3 * plainMs ? "target <= 3x reading the bytes: met"
                                                      : "target <= 3x reading the bytes: MISSED");
  std::filesystem::remove(path);
  Msg_ResetRecorder();
}

void BM_DataLogRead(benchmark::State& state) { DataLogReadBench(state, false); }
BENCHMARK(BM_DataLogRead)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_DataLogReadLineFeeds(benchmark::State& state) { DataLogReadBench(state, true); }
BENCHMARK(BM_DataLogReadLineFeeds)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
