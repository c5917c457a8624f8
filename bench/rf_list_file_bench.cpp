// Benchmark of the RF-ID list file reader on a hostile file: the header and
// 5 MB of bare CR line ends (five million empty lines). Target: under
// 100 ms; the reader goes through the file line by line and skips empty
// lines at once, never holding the lines.
//
//   BM_RfListFileEmptyLines   RfListFile_Read of that file into a list
//
// Run: build/debug/bench/corvan_bench --benchmark_filter=RfListFile
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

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
  static RfIdList list;
  for (auto _ : state) {
    int32_t count = 0;
    benchmark::DoNotOptimize(RfListFile_Read(path, list, count));
    if (count != 1) state.SkipWithError("the row was not read");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RfListFileEmptyLines)->Unit(benchmark::kMillisecond);

}  // namespace
