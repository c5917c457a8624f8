// The benchmark program's entry: Google Benchmark's own run, behind a
// watchdog that bounds every benchmark. A benchmark that has not finished
// within the limit (CORVAN_BENCH_LIMIT_S seconds, 120 by default) after the
// one before it ends the program with a message naming the last one that
// finished, so a benchmark that waits on a window or a device can never
// keep the run from ending.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  // A benchmark has finished: the next one gets the whole limit.
  void Finished(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    last_ = name;
    ++generation_;
    wake_.notify_all();
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_) {
      const uint64_t seen = generation_;
      if (!wake_.wait_for(lock, limit_, [&] { return done_ || generation_ != seen; })) {
        std::fprintf(stderr, "corvan_bench: no benchmark finished within %lld s after %s; stopped\n",
                     static_cast<long long>(limit_.count()), last_.empty() ? "the start" : last_.c_str());
        std::fflush(stdout);
        std::_Exit(3);
      }
    }
  }

  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  uint64_t generation_ = 0;
  std::string last_;
  std::thread thread_;
};

// Hands every report to the display reporter the flags chose and tells the
// watchdog.
class WatchedReporter : public benchmark::BenchmarkReporter {
 public:
  WatchedReporter(benchmark::BenchmarkReporter* display, Watchdog& watchdog) : display_(display), watchdog_(watchdog) {}
  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    display_->ReportRuns(runs);
    if (!runs.empty()) watchdog_.Finished(runs.back().benchmark_name());
  }
  void Finalize() override { display_->Finalize(); }

 private:
  benchmark::BenchmarkReporter* display_;
  Watchdog& watchdog_;
};

std::chrono::seconds Limit() {
  const char* text = std::getenv("CORVAN_BENCH_LIMIT_S");
  const long s = text ? std::strtol(text, nullptr, 10) : 0;
  return std::chrono::seconds(s > 0 ? s : 120);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
  Watchdog watchdog(Limit());
  WatchedReporter reporter(display.get(), watchdog);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
