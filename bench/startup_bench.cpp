// Benchmark of the start-up to the main window on the screen, in a process
// of its own: corvan-programmer --simulate is started (posix_spawn) with
// CORVAN_STARTUP_TIMING set and ends at the main window's first paint,
// writing the paint's time on the monotonic clock and the splash's wait
// (src/app/main.cpp). The time runs from just before the spawn to that
// paint, less the splash's wait: the process's start, the libraries'
// loading, Qt's start-up, the start values, the PC identity, the programmer
// firmware files (with a G3 file of 4 MiB, opened and checked through its
// seal), the state files, the fleet lists and the main window's build.
//
// Its floor is an empty Qt window started the same way (corvan_empty_window,
// bench/empty_window_main.cpp), to its first paint; the two run in turn,
// once each untimed first (the files in the page cache), then five times
// each. Medians.
//
//   BM_StartUpToFirstPaint   time_ms (exec to paint, splash aside), floor_ms,
//                            ratio, splash_ms (the splash's own wait)
//   BM_MainWindowMemory      the same runs' memory at that paint, as the
//                            program reports it: rss_MB (the resident set:
//                            mostly the shared libraries' pages), anon_MB
//                            (its own part: heap, stacks, the libraries'
//                            data), heap_MB (malloc's heap in use); the
//                            floor is the empty Qt window's resident set
//                            (floor_rss_MB, floor_anon_MB), the ratio
//                            rss / floor_rss
//
// The installation is a demo installation (app/demo_installation.h) made
// once in a temporary folder (XDG_DATA_HOME of the runs), with its G3 file
// replaced by one of 4 MiB; the windows run on Qt's offscreen platform
// unless QT_QPA_PLATFORM says otherwise.
//
// Run: build/<dir>/bench/corvan_bench --benchmark_filter=StartUp
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_paths.h"
#include "app/demo_installation.h"
#include "platform/sys/folders.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui.h"

extern char** environ;

namespace {

double StartUpNowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// One run: from just before the spawn to the first paint the program
// reports, and the splash's wait it reports; false (with why) when it
// reported none within a minute.
struct StartUpRun {
  double toPaintMs = 0;
  double splashMs = 0;
  double rssKb = 0, anonKb = 0, heapKb = 0;  // at the paint
};

// The platform the runs start on: QT_QPA_PLATFORM as the benchmark found it
// (the toolkit's start in this process rewrites it), else offscreen.
std::string gStartUpPlatform;

bool StartUpTimedRun(const std::string& file, const std::vector<std::string>& args, const std::string& dataHome,
                     StartUpRun& run, std::string& why) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    if (v.rfind("XDG_DATA_HOME=", 0) != 0 && v.rfind("CORVAN_STARTUP_TIMING=", 0) != 0 &&
        v.rfind("QT_QPA_PLATFORM=", 0) != 0)
      env.push_back(v);
  }
  env.push_back("QT_QPA_PLATFORM=" + gStartUpPlatform);
  env.push_back("XDG_DATA_HOME=" + dataHome);
  env.push_back("CORVAN_STARTUP_TIMING=1");
  std::vector<char*> envp, argv;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStore{file};
  argStore.insert(argStore.end(), args.begin(), args.end());
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    why = "no pipe";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const double t0 = StartUpNowMs();
  const int spawned = posix_spawn(&pid, file.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    why = "could not start " + file;
    return false;
  }
  std::string out;
  const double deadline = t0 + 60'000;
  for (;;) {
    const double left = deadline - StartUpNowMs();
    if (left <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left) + 1) <= 0) break;
    char buf[4096];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  const size_t at = out.find("startup-timing: painted ");
  double painted = 0, splash = 0;
  if (at == std::string::npos ||
      std::sscanf(out.c_str() + at, "startup-timing: painted %lf splash %lf", &painted, &splash) != 2) {
    why = file + " reported no paint: " + out.substr(0, 300);
    return false;
  }
  run.toPaintMs = painted - t0;
  run.splashMs = splash;
  const size_t mem = out.find(" rss_kb ", at);
  if (mem != std::string::npos)
    std::sscanf(out.c_str() + mem, " rss_kb %lf anon_kb %lf heap_kb %lf", &run.rssKb, &run.anonKb, &run.heapKb);
  return true;
}

double StartUpMedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A G3 file of about 4 MiB: a sealed 102-byte block takes 154 characters.
constexpr int kStartUpLines4MiB = static_cast<int>((4u << 20) / 154);

// The demo installation with its 4 MiB G3 file made in a temporary folder,
// one untimed run of each program, then a run of each per iteration,
// handed to take(empty, program); false (the benchmark marked skipped)
// when a run failed.
template <typename Take>
bool StartUpRuns(benchmark::State& state, Take take) {
  if (gStartUpPlatform.empty()) {
    const char* p = std::getenv("QT_QPA_PLATFORM");
    gStartUpPlatform = p != nullptr && *p != '\0' ? p : "offscreen";
    // Another benchmark's toolkit start wrote its own configuration here.
    if (gStartUpPlatform.rfind("offscreen:configfile=", 0) == 0) gStartUpPlatform = "offscreen";
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Ui_Start();
  Msg_SetHandler(nullptr);  // any box is recorded, not shown (a whole installation shows none)
  char tmpl[] = "/tmp/corvan_startup_bench_XXXXXX";
  if (!mkdtemp(tmpl)) {
    state.SkipWithError("no temporary folder");
    return false;
  }
  const std::string dir = tmpl;
  // Where corvan-programmer --simulate looks for its demo installation with
  // XDG_DATA_HOME=dir (DemoInstall_Folder).
  const std::string demo = dir + "/corvan-programmer/demo";
  Sys_Folders_SetRoots(demo + "/documents", demo + "/share");
  Sys_Install_SetPath(demo + "/config/installation.conf");
  std::string error;
  DemoFirmwareFile g3 = kDemoFirmware[2];
  g3.lines = kStartUpLines4MiB;
  const std::vector<std::string> programArgs{"--simulate=ardo-s2-settings:gen2"};
  StartUpRun warm;
  bool ok = true;
  if (!DemoInstall_Make(demo, error) || !DemoInstall_SealFirmware(g3, error)) {
    state.SkipWithError(("the installation could not be made: " + error).c_str());
    ok = false;
  } else if (!StartUpTimedRun(kBenchEmptyWindowFile, {}, dir, warm, error) ||
             !StartUpTimedRun(kBenchProgramFile, programArgs, dir, warm, error)) {
    state.SkipWithError(error.c_str());
    ok = false;
  } else {
    for (auto _ : state) {
      StartUpRun empty, program;
      if (!StartUpTimedRun(kBenchEmptyWindowFile, {}, dir, empty, error) ||
          !StartUpTimedRun(kBenchProgramFile, programArgs, dir, program, error)) {
        state.SkipWithError(error.c_str());
        ok = false;
        break;
      }
      take(empty, program);
    }
    if (ok)
      state.counters["g3_file_MiB"] = static_cast<double>(std::filesystem::file_size(
                                          demo + "/share/Corvan_6xx/CorvanG3_ReFlash/Corvan_G3_Code_6xx.txt")) /
                                      (1 << 20);
  }
  Msg_ResetRecorder();
  Sys_Install_SetPath("");
  Sys_Folders_SetRoots("", "");
  std::filesystem::remove_all(dir);
  return ok;
}

void BM_StartUpToFirstPaint(benchmark::State& state) {
  std::vector<double> times, floors, splashes;
  const bool ok = StartUpRuns(state, [&](const StartUpRun& empty, const StartUpRun& program) {
    const double ms = program.toPaintMs - program.splashMs;
    times.push_back(ms);
    floors.push_back(empty.toPaintMs);
    splashes.push_back(program.splashMs);
    state.SetIterationTime(ms / 1e3);
  });
  if (!ok) return;
  const double time = StartUpMedian(times), floor = StartUpMedian(floors);
  state.counters["time_ms"] = time;
  state.counters["floor_ms"] = floor;
  state.counters["ratio"] = floor > 0 ? time / floor : 0;
  state.counters["splash_ms"] = StartUpMedian(splashes);
}
BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MainWindowMemory(benchmark::State& state) {
  std::vector<double> rss, anon, heap, floorRss, floorAnon;
  const bool ok = StartUpRuns(state, [&](const StartUpRun& empty, const StartUpRun& program) {
    rss.push_back(program.rssKb / 1024);
    anon.push_back(program.anonKb / 1024);
    heap.push_back(program.heapKb / 1024);
    floorRss.push_back(empty.rssKb / 1024);
    floorAnon.push_back(empty.anonKb / 1024);
  });
  if (!ok) return;
  const double r = StartUpMedian(rss), f = StartUpMedian(floorRss);
  state.counters["rss_MB"] = r;
  state.counters["anon_MB"] = StartUpMedian(anon);
  state.counters["heap_MB"] = StartUpMedian(heap);
  state.counters["floor_rss_MB"] = f;
  state.counters["floor_anon_MB"] = StartUpMedian(floorAnon);
  state.counters["ratio"] = f > 0 ? r / f : 0;
  state.SetLabel("at the main window's first paint; floor: an empty Qt window at its first paint");
}
BENCHMARK(BM_MainWindowMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
