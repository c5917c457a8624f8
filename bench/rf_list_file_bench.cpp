// Benchmark of the RF-ID list file reader on a hostile file: the header and
// 5 MB of bare CR line ends (five million empty lines). Target: under
// 100 ms; the reader goes through the file line by line and skips empty
// lines at once, never holding the lines.
//
//   BM_RfListFileEmptyLines   RfListFile_Read of that file into a list:
//                             read_ms (median), floor_ms (reading the
//                             file's bytes into memory, median), ratio
//
// Run: build/debug/bench/corvan_bench --benchmark_filter=RfListFile
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screens/receivers/rf_list_files.h"

namespace {

void BM_RfListFileEmptyLines(benchmark::State& state) {
  char dir[] = "/tmp/corvan_bench_XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no folder");
    return;
  }
  const std::string path = std::string(dir) + "/crs.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << "RF RECEIVER ID MAIN LIST\r\n \r\n \r\nNOTE\r\n \r\n \r\nheads\r\ndashes\r\n5\tA\tB\t1\tZone\tFlood\r\n";
    out << std::string(5 * 1000 * 1000, '\r');
  }
  using RfBenchClock = std::chrono::steady_clock;
  const auto ms = [](RfBenchClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(RfBenchClock::now() - t0).count();
  };
  static RfIdList list;
  std::vector<double> reads, floors;
  for (auto _ : state) {
    const RfBenchClock::time_point t0 = RfBenchClock::now();
    int32_t count = 0;
    benchmark::DoNotOptimize(RfListFile_Read(path, list, count));
    reads.push_back(ms(t0));
    state.SetIterationTime(reads.back() / 1e3);
    if (count != 1) state.SkipWithError("the row was not read");
    // The floor: the file's bytes read into memory.
    const RfBenchClock::time_point t1 = RfBenchClock::now();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    benchmark::DoNotOptimize(bytes.str().size());
    floors.push_back(ms(t1));
  }
  std::filesystem::remove_all(dir);
  if (reads.empty()) return;
  std::sort(reads.begin(), reads.end());
  std::sort(floors.begin(), floors.end());
  const double read = reads[reads.size() / 2], floor = floors[floors.size() / 2];
  state.counters["read_ms"] = read;
  state.counters["floor_ms"] = floor;
  state.counters["ratio"] = floor > 0 ? read / floor : 0;
  state.SetLabel(std::string(read < 100 ? "target < 100 ms: met" : "target < 100 ms: MISSED") +
                 "; floor: reading the file's bytes");
}
BENCHMARK(BM_RfListFileEmptyLines)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
