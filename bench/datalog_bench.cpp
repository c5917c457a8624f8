// Benchmarks of the data logs.
//
//   BM_DataLogRunCpu     the CPU time per sample of a LOG run of the
//                        data-logging dialog against the simulator (the
//                        module's 100 samples a second on the test clock, so
//                        only the work of receiving and storing is measured)
//   BM_DataLogSaveRead   saving a full store (65,535 samples) as a data-log
//                        file and reading it back
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "screens/datalog/datalog_dialog.h"
#include "screens/datalog/datalog_file.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "settings/feature_flags.h"
#include "sim/sim.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_DataLogRunCpu(benchmark::State& state) {
  Sys_TestClock_Enable(SysTime{2026, 3, 0, 1, 8, 0, 0, 0});
  Link_ResetState();
  EcmIdTable_Init();
  if (!Sim_Start("ardo-gen2-s0:gen2-115k")) {
    state.SkipWithError("simulator did not start");
    return;
  }
  gLogSelArdo_Apps1In = 1;
  const int seconds = static_cast<int>(state.range(0));
  double cpu = 0;
  int64_t samples = 0;
  for (auto _ : state) {
    LogDuration[kLogArdo] = seconds;
    Msg_ResetRecorder();
    const double t0 = CpuSeconds();
    DataLog_Run(0, kLogArdo);
    cpu += CpuSeconds() - t0;
    samples += gLogReceivedCount;
    if (gLogReceivedCount != seconds * 100) state.SkipWithError("the log did not complete");
  }
  state.counters["cpu_us_per_sample"] = samples ? cpu * 1e6 / static_cast<double>(samples) : 0;
  Sim_Stop();
  Sys_TestClock_Disable();
}
BENCHMARK(BM_DataLogRunCpu)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DataLogSaveRead(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "corvan_bench_datalog.txt").string();
  LogSamples.Dim(kLogMaxSamples);
  LogSampleCount = kLogMaxSamples;
  gLogPartial = 0;
  for (int32_t s = 1; s <= kLogMaxSamples; ++s)
    for (int c = 1; c <= 9; ++c) LogSamples(s, c) = static_cast<uint16_t>(s * 31 + c * 977);
  for (auto _ : state) {
    if (!DataLogFile_Write(path, kLogArdo)) state.SkipWithError("save failed");
    const DataLogFileRead r = DataLogFile_Read(path);
    if (r.rows != kLogMaxSamples) state.SkipWithError("read back short");
  }
  std::filesystem::remove(path);
  Msg_ResetRecorder();
}
BENCHMARK(BM_DataLogSaveRead)->Unit(benchmark::kMillisecond);

}  // namespace
