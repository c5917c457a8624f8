// The benchmark program's entry. Each benchmark (a row) runs in a process
// of its own, this program started again for that one row, under the heap
// set-up the program itself runs with (app/heap_setup.h): a row's figures
// and its verdict never depend on what the rows before it left in the heap,
// the caches or Qt. The first process only lists the rows the flags choose
// and runs them in turn, with every flag but the filter passed on.
//
// A watchdog in the first process bounds each row: a row that used no
// processor time (its own and that of the programs it started and waited
// for) for CORVAN_BENCH_LIMIT_S seconds (120 by default) waits on a window
// or a device that will not answer, and is stopped, with everything it
// started, as is a row that runs longer than ten times the limit; the run
// goes on with the next row and ends with status 3. A loaded machine makes
// a row slow, not absent: a row that gets processor time is never stopped
// before that bound.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "app/heap_setup.h"

extern char** environ;

namespace {

constexpr const char* kBenchRowEnv = "CORVAN_BENCH_ROW";

// The width of the rows' names in the table, handed from the first process
// to each row's so that their lines line up.
constexpr const char* kBenchNameWidthEnv = "CORVAN_BENCH_NAME_WIDTH";

class BenchNullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c == EOF ? 0 : c; }
};

// A row's process: the display reporter, with the machine's description
// (the context) left to the first process, which printed it once.
class RowReporter : public benchmark::BenchmarkReporter {
 public:
  explicit RowReporter(benchmark::BenchmarkReporter* display) : display_(display) {}
  bool ReportContext(const Context& context) override {
    BenchNullBuffer nothing;
    std::ostream quiet(&nothing);
    std::ostream& err = display_->GetErrorStream();
    display_->SetErrorStream(&quiet);
    Context c = context;
    if (const char* w = std::getenv(kBenchNameWidthEnv)) c.name_field_width = std::strtoul(w, nullptr, 10);
    const bool ok = display_->ReportContext(c);
    display_->SetErrorStream(&err);
    return ok;
  }
  void ReportRuns(const std::vector<Run>& runs) override { display_->ReportRuns(runs); }
  void Finalize() override { display_->Finalize(); }

 private:
  benchmark::BenchmarkReporter* display_;
};

// Prints the machine's description once, as a run of a single process does.
class ContextOnlyReporter : public benchmark::BenchmarkReporter {
 public:
  explicit ContextOnlyReporter(benchmark::BenchmarkReporter* display) : display_(display) {}
  bool ReportContext(const Context& context) override {
    width = context.name_field_width;
    BenchNullBuffer nothing;
    std::ostream quiet(&nothing);
    std::ostream& out = display_->GetOutputStream();
    display_->SetOutputStream(&quiet);  // the context only: each row prints its own header
    const bool ok = display_->ReportContext(context);
    display_->SetOutputStream(&out);
    return ok;
  }
  void ReportRuns(const std::vector<Run>&) override {}
  size_t width = 0;

 private:
  benchmark::BenchmarkReporter* display_;
};

std::chrono::seconds BenchLimit() {
  const char* text = std::getenv("CORVAN_BENCH_LIMIT_S");
  const long s = text ? std::strtol(text, nullptr, 10) : 0;
  return std::chrono::seconds(s > 0 ? s : 120);
}

// A name as a filter that matches it alone.
std::string BenchExactFilter(const std::string& name) {
  std::string f = "^";
  for (char c : name) {
    if (std::strchr("\\.^$|()[]{}*+?", c) != nullptr) f += '\\';
    f += c;
  }
  return f + "$";
}

// The processor time, in clock ticks, of a process and of the children it
// has waited for (/proc/PID/stat: utime, stime, cutime, cstime); -1 when it
// cannot be read.
long long BenchProcessTicks(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  FILE* f = std::fopen(path, "r");
  if (f == nullptr) return -1;
  char buf[1024];
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = '\0';
  const char* p = std::strrchr(buf, ')');  // the name may hold blanks
  if (p == nullptr) return -1;
  // After the name: state (3), then fields 4..13, utime is field 14.
  long long v[4] = {0, 0, 0, 0};
  int field = 2;
  for (const char* q = p + 1; *q != '\0' && field < 17; ++q) {
    if (*q != ' ') continue;
    ++field;
    if (field >= 14) v[field - 14] = std::strtoll(q + 1, nullptr, 10);
  }
  return v[0] + v[1] + v[2] + v[3];
}

std::string BenchSelf() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  path[n] = '\0';
  return path;
}

// Starts this program again with args (argv[0] first) in a process group
// of its own, its standard output to outFd (-1: this one's); 0 when it
// could not.
pid_t BenchSpawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int outFd) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> argv, envp;
  std::vector<std::string> a = args;
  for (std::string& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (std::string& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  const std::string self = BenchSelf();
  const int r = posix_spawn(&pid, self.c_str(), &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return r == 0 ? pid : 0;
}

// The rows the flags choose: this program run with --benchmark_list_tests.
std::vector<std::string> BenchListRows(const std::vector<std::string>& passed) {
  std::vector<std::string> args = passed;
  args.push_back("--benchmark_list_tests=true");
  int fds[2];
  std::vector<std::string> rows;
  if (pipe2(fds, O_CLOEXEC) != 0) return rows;
  const pid_t pid = BenchSpawn(args, {std::string(kBenchRowEnv) + "=1"}, fds[1]);
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  while (pid > 0 && (n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  size_t from = 0;
  while (from < out.size()) {
    size_t to = out.find('\n', from);
    if (to == std::string::npos) to = out.size();
    if (to > from) rows.push_back(out.substr(from, to - from));
    from = to + 1;
  }
  return rows;
}

// Runs one row in a process of its own under the watchdog; false when it
// failed or was stopped.
bool BenchRunRow(const std::vector<std::string>& passed, const std::string& row, size_t width) {
  std::vector<std::string> args = passed;
  args.push_back("--benchmark_filter=" + BenchExactFilter(row));
  std::fflush(stdout);
  const pid_t pid =
      BenchSpawn(args, {std::string(kBenchRowEnv) + "=1", std::string(kBenchNameWidthEnv) + "=" + std::to_string(width)}, -1);
  if (pid <= 0) {
    std::fprintf(stderr, "corvan_bench: %s could not be started\n", row.c_str());
    return false;
  }
  const auto limit = BenchLimit();
  const long tick = sysconf(_SC_CLK_TCK) > 0 ? sysconf(_SC_CLK_TCK) : 100;
  const auto start = std::chrono::steady_clock::now();
  auto lastProgress = start;
  long long lastTicks = BenchProcessTicks(pid);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      kill(-pid, SIGKILL);  // whatever it left running (an X server, a program)
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
      std::fprintf(stderr, "corvan_bench: %s ended with %s %d\n", row.c_str(),
                   WIFEXITED(status) ? "status" : "signal", WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto now = std::chrono::steady_clock::now();
    const long long ticks = BenchProcessTicks(pid);
    // Half a second of processor time counts as progress; a process busy
    // in its own children shows it once it has waited for them.
    if (ticks >= 0 && ticks - lastTicks >= tick / 2) {
      lastTicks = ticks;
      lastProgress = now;
    }
    const char* why = nullptr;
    if (now - lastProgress > limit) why = "it used no processor time";
    if (now - start > 10 * limit) why = "it ran ten times the limit";
    if (why != nullptr) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      std::fprintf(stderr, "corvan_bench: %s stopped after %.0f s: %s for %lld s (CORVAN_BENCH_LIMIT_S)\n",
                   row.c_str(), std::chrono::duration<double>(now - start).count(), why,
                   static_cast<long long>(limit.count()));
      return false;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Heap_SetUp();
  std::vector<std::string> passed;
  for (int i = 0; i < argc; ++i) passed.push_back(argv[i]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
  bool listOnly = false;
  for (const std::string& a : passed)
    if (a.rfind("--benchmark_list_tests", 0) == 0 && a != "--benchmark_list_tests=false") listOnly = true;
  if (std::getenv(kBenchRowEnv) != nullptr || listOnly) {
    RowReporter reporter(display.get());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
  }
  // The first process: the rows the filter chooses, each in turn.
  std::vector<std::string> rest;
  for (size_t i = 0; i < passed.size(); ++i)
    if (passed[i].rfind("--benchmark_filter", 0) != 0) rest.push_back(passed[i]);
  const std::vector<std::string> rows = BenchListRows(passed);
  benchmark::BenchmarkReporter::Context context;
  context.name_field_width = 0;
  ContextOnlyReporter contextOnly(display.get());
  for (const std::string& r : rows) context.name_field_width = std::max(context.name_field_width, r.size());
  contextOnly.ReportContext(context);
  int failed = 0;
  for (const std::string& r : rows)
    if (!BenchRunRow(rest, r, context.name_field_width)) ++failed;
  benchmark::Shutdown();
  if (failed > 0) std::fprintf(stderr, "corvan_bench: %d of %zu rows failed or were stopped\n", failed, rows.size());
  return failed > 0 ? 3 : 0;
}
