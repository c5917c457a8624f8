// Benchmark of the start-up to the main window on the screen, in a process
// of its own on a real X server: an Xvfb of the benchmark's own
// (xvfb_display.h), the programs on Qt's xcb platform. corvan-programmer
// --simulate is started (posix_spawn) with CORVAN_STARTUP_TIMING set
// (app/startup_timing.h); it reports once the main window's first frame
// has gone to the X server, stops itself while the benchmark reads its
// memory, and ends. The time runs from just before the spawn to the moment
// the X server drew that frame, seen from outside (x_damage_watch.h: the
// picture of the whole main window the server drew before the report),
// less the splash's wait (the program's report): the
// process's start, the libraries' loading, Qt's start-up, the start
// values, the PC identity, the programmer firmware files (with a G3 file of
// 4 MiB, opened and checked through its seal), the state files, the fleet
// lists, the main window's build and its first frame.
//
// Its floor is an empty Qt window started and measured the same way
// (corvan_empty_window, bench/empty_window_main.cpp), to its own painted
// frame as the server drew it; the two run in turn, once each untimed first
// (the files in the page cache), then five times each. Medians.
//
//   BM_StartUpToFirstPaint   time_ms (exec to the frame on the server,
//                            splash aside), floor_ms, ratio, splash_ms (the
//                            splash's own wait), reported_ms and
//                            floor_reported_ms (the same to the moment each
//                            program reported its frame, for comparison);
//                            goal: ratio <= 1.5
//   BM_MainWindowMemory      the same runs' memory at that frame, as the
//                            process has it, read from outside while the
//                            program waits stopped: rss_MB (the resident set:
//                            mostly the shared libraries' pages), anon_MB
//                            (its own part: heap, stacks, the libraries'
//                            data), heap_MB (malloc's heap in use); the
//                            floor is the empty Qt window's resident set
//                            (floor_rss_MB, floor_anon_MB), the ratio
//                            rss / floor_rss (no goal: the program's memory
//                            is judged by BM_DataLogMemory)
//   BM_DataLogMemory         the program's memory with a full data log
//                            (65,535 samples of the speed controller, a
//                            file the benchmark writes, in a folder with
//                            3,000 other logs) opened as a user opens it:
//                            the program started in that folder, from the
//                            main window's first frame Data_Log > Data
//                            Logging, Open File (the dialog lists the
//                            folder), the log's name typed into the file
//                            dialog, the graph window shown; then Exit and
//                            again, four openings in one run
//                            (CORVAN_STARTUP_DATALOG, app/startup_timing.h).
//                            rss_MB_1..4: the resident set at each graph
//                            window's first frame, read from outside;
//                            rss_MB the largest, growth_MB the fourth less
//                            the first; heap_MB_1, heap_MB_4 malloc's heap
//                            in use; main_window_rss_MB (the same program
//                            without the log), floor_rss_MB (the empty Qt
//                            window) and the ratio rss / floor; goal:
//                            rss_MB < 64 (every opening), growth_MB < 1
//
// The installation is a demo installation (app/demo_installation.h) made
// once in a temporary folder (XDG_DATA_HOME of the runs), with its G3 file
// replaced by one of 4 MiB.
//
// Run: build/<dir>/bench/corvan_bench --benchmark_filter=StartUp (Xvfb must
// be installed: scripts/packages.txt has it)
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
#include "x_damage_watch.h"
#include "xvfb_display.h"
#include "app/demo_installation.h"
#include "platform/sys/folders.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui.h"
#include "screens/datalog/datalog_file.h"
#include "screens/datalog/log_store.h"
#include "sim/sim.h"

extern char** environ;

namespace {

double StartUpNowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// One run: from just before the spawn to the first frame the program
// reports, and the splash's wait it reports; false (with why) when it
// reported none within a minute.
struct StartUpRun {
  double toPaintMs = 0;  // to the moment the program reported its first frame
  // To the moment the X server drew the first frame of the program's
  // largest window, seen from outside (x_damage_watch.h); 0 when no
  // drawing was seen.
  double toFrameMs = 0;
  double splashMs = 0;
  // At the frame: the resident set and its anonymous part read from
  // outside (/proc/PID/status) while the program waits stopped, and
  // malloc's heap in use as the program reports it.
  double rssKb = 0, anonKb = 0, heapKb = 0;
  // With the road to a data log: the same at each opening's graph window.
  struct Opening {
    double rssKb = 0, anonKb = 0, heapKb = 0;
  };
  std::vector<Opening> openings;
};

// A stopped process's resident set and its anonymous part, in KiB.
void StartUpReadMemory(pid_t pid, double& rssKb, double& anonKb) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  if (FILE* f = std::fopen(path, "r")) {
    char line[256];
    long v = 0;
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "VmRSS: %ld", &v) == 1) rssKb = static_cast<double>(v);
      if (std::sscanf(line, "RssAnon: %ld", &v) == 1) anonKb = static_cast<double>(v);
    }
    std::fclose(f);
  }
}

// A report line the program wrote and stopped itself after: its memory read
// from outside, then the program let go on.
void StartUpTakeReport(pid_t pid, const std::string& line, StartUpRun& run) {
  int status = 0;
  if (waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status)) return;
  double rss = 0, anon = 0, heap = 0;
  StartUpReadMemory(pid, rss, anon);
  const size_t mem = line.find(" heap_kb ");
  if (mem != std::string::npos) std::sscanf(line.c_str() + mem, " heap_kb %lf", &heap);
  if (line.rfind("startup-timing: opening ", 0) == 0) {
    run.openings.push_back({rss, anon, heap});
  } else {
    run.rssKb = rss;
    run.anonKb = anon;
    run.heapKb = heap;
  }
  kill(pid, SIGCONT);
}

// The X server the runs start on (its display name, e.g. ":7"), and what it
// draws.
std::string gStartUpDisplay;
XDamageWatch* gStartUpWatch = nullptr;

// The moment, since t0, the server drew the first frame of the largest
// window on the screen (the program's main window, or the empty window):
// the last rectangle drawn since t0 that covers the whole window (Qt sends
// a window's frame as one picture of it; the report that follows the frame
// comes before anything else is drawn there); 0 when none was seen.
double StartUpFrameMs(double t0) {
  XDamageRect window;
  if (gStartUpWatch == nullptr || !gStartUpWatch->Ok() || !gStartUpWatch->LargestWindow(window)) return 0;
  double at = 0;
  for (const XDamageRect& r : gStartUpWatch->Rects())
    if (r.atMs >= t0 && r.x <= window.x && r.y <= window.y && r.x + r.w >= window.x + window.w &&
        r.y + r.h >= window.y + window.h)
      at = r.atMs - t0;
  return at;
}

// folder: the current folder the program starts in (empty: the benchmark's).
bool StartUpTimedRun(const std::string& file, const std::vector<std::string>& args, const std::string& dataHome,
                     StartUpRun& run, std::string& why, const std::vector<std::string>& extraEnv = {},
                     const std::string& folder = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    if (v.rfind("XDG_DATA_HOME=", 0) != 0 && v.rfind("CORVAN_STARTUP_TIMING=", 0) != 0 &&
        v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("DISPLAY=", 0) != 0 && v.rfind("WAYLAND_DISPLAY=", 0) != 0)
      env.push_back(v);
  }
  env.push_back("QT_QPA_PLATFORM=xcb");
  env.push_back("DISPLAY=" + gStartUpDisplay);
  env.push_back("XDG_DATA_HOME=" + dataHome);
  env.push_back("CORVAN_STARTUP_TIMING=1");
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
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
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  if (gStartUpWatch != nullptr) {
    gStartUpWatch->Take();
    gStartUpWatch->Clear();
  }
  const int xFd = gStartUpWatch != nullptr ? gStartUpWatch->Fd() : -1;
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
  size_t lineFrom = 0;
  const double deadline = t0 + 60'000;
  for (;;) {
    const double left = deadline - StartUpNowMs();
    if (left <= 0) break;
    pollfd p[2] = {{fds[0], POLLIN, 0}, {xFd, POLLIN, 0}};
    if (poll(p, xFd >= 0 ? 2 : 1, static_cast<int>(left) + 1) <= 0) break;
    if (xFd >= 0 && (p[1].revents & POLLIN) != 0) gStartUpWatch->Take();
    if ((p[0].revents & (POLLIN | POLLHUP)) == 0) continue;
    char buf[4096];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
    // Each report line is followed by the program stopping itself.
    for (size_t end; (end = out.find('\n', lineFrom)) != std::string::npos; lineFrom = end + 1) {
      const std::string line = out.substr(lineFrom, end - lineFrom);
      if (line.rfind("startup-timing: ", 0) != 0) continue;
      // The first report: the frame has been drawn by then.
      if (run.toFrameMs == 0 && run.openings.empty() && run.rssKb == 0) run.toFrameMs = StartUpFrameMs(t0);
      StartUpTakeReport(pid, line, run);
    }
  }
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  // The first report's time: the main window's frame, or the first graph's
  // on the road to a data log.
  const size_t report = out.find("startup-timing: ");
  const size_t at = report == std::string::npos ? report : out.find("painted ", report);
  double painted = 0, splash = 0;
  if (at == std::string::npos || std::sscanf(out.c_str() + at, "painted %lf splash %lf", &painted, &splash) != 2) {
    why = file + " reported no paint: " + out.substr(0, 300);
    return false;
  }
  run.toPaintMs = painted - t0;
  run.splashMs = splash;
  return true;
}

double StartUpMedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The openings of the full data log in one run of the program.
constexpr int kStartUpLogOpenings = 4;

// The other files in the full log's folder: a technician's logs of years.
constexpr int kStartUpLogNeighbours = 3000;

// A G3 file of about 4 MiB: a sealed 102-byte block takes 154 characters.
constexpr int kStartUpLines4MiB = static_cast<int>((4u << 20) / 154);

// A data-log file of the speed controller, every sample of the store
// filled (the simulator's capture), written as the graph window's Save As
// writes it; false (with why) when it could not be written.
bool StartUpWriteFullLog(const std::string& path, std::string& why) {
  LogSamples.Dim(kLogMaxSamples);
  LogSampleCount = kLogMaxSamples;
  for (int32_t s = 1; s <= kLogMaxSamples; ++s)
    for (int c = 1; c <= 9; ++c) LogSamples(s, c) = Sim_CaptureValue(c - 1, s - 1);
  LogDuration[kLogArdo] = kLogMaxSamples / 100.0L;
  if (DataLogFile_Write(path, kLogArdo)) return true;
  why = "the data log " + path + " could not be written";
  return false;
}

// The files beside the full log in its folder, named as dated logs (the
// dialog lists them under its "Text Files (*.txt)" filter), each a line of
// text; false (with why) when one could not be written.
bool StartUpWriteNeighbours(const std::string& folder, std::string& why) {
  for (int i = 0; i < kStartUpLogNeighbours; ++i) {
    char name[96];
    std::snprintf(name, sizeof name, "/Ardo log 20%02d-%02d-%02d %02d%02d.txt", 18 + i / 500, 1 + i / 40 % 12,
                  1 + i % 28, 6 + i % 12, i % 60);
    const std::string path = folder + name;
    FILE* f = std::fopen(path.c_str(), "wx");
    if (f == nullptr || std::fputs("Ardo data log\r\n", f) < 0 || std::fclose(f) != 0) {
      why = "the file " + path + " could not be written";
      return false;
    }
  }
  return true;
}

// The demo installation with its 4 MiB G3 file made in a temporary folder,
// one untimed run of each program, then a run of each per iteration,
// handed to take(empty, program); false (the benchmark marked skipped)
// when a run failed.
// dataLog: also a run of the program per iteration with a full data log
// (65,535 samples) in a folder of its own with kStartUpLogNeighbours other
// files, the program started in that folder (the Open dialog opens there)
// and the log's name typed, opened at its main window and its graph
// shown, handed to take as a third run.
template <typename Take>
bool StartUpRuns(benchmark::State& state, Take take, bool dataLog = false) {
  const XvfbDisplay x;
  if (!x.Ok()) {
    state.SkipWithError("no X server: Xvfb did not start");
    return false;
  }
  gStartUpDisplay = x.Display();
  XDamageWatch watch;
  watch.Open(x.Display());
  gStartUpWatch = &watch;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Ui_Start();
  Msg_SetHandler(nullptr);  // any box is recorded, not shown (a whole installation shows none)
  char tmpl[] = "/tmp/corvan_startup_bench_XXXXXX";
  if (!mkdtemp(tmpl)) {
    state.SkipWithError("no temporary folder");
    return false;
  }
  const std::string dir = tmpl;
  const std::string logs = dir + "/logs";  // the full log's folder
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
  } else if (dataLog && (!std::filesystem::create_directory(logs) ||
                         !StartUpWriteFullLog(logs + "/full_log.txt", error) ||
                         !StartUpWriteNeighbours(logs, error))) {
    state.SkipWithError(error.empty() ? "no folder for the log" : error.c_str());
    ok = false;
  } else {
    const std::vector<std::string> logEnv{"CORVAN_STARTUP_DATALOG=full_log.txt",
                                          "CORVAN_STARTUP_OPENINGS=" + std::to_string(kStartUpLogOpenings)};
    for (auto _ : state) {
      StartUpRun empty, program, withLog;
      if (!StartUpTimedRun(kBenchEmptyWindowFile, {}, dir, empty, error) ||
          !StartUpTimedRun(kBenchProgramFile, programArgs, dir, program, error) ||
          (dataLog && !StartUpTimedRun(kBenchProgramFile, programArgs, dir, withLog, error, logEnv, logs))) {
        state.SkipWithError(error.c_str());
        ok = false;
        break;
      }
      take(empty, program, withLog);
    }
    if (ok)
      state.counters["g3_file_MiB"] = static_cast<double>(std::filesystem::file_size(
                                          demo + "/share/Corvan_6xx/CorvanG3_ReFlash/Corvan_G3_Code_6xx.txt")) /
                                      (1 << 20);
  }
  gStartUpWatch = nullptr;
  Msg_ResetRecorder();
  Sys_Install_SetPath("");
  Sys_Folders_SetRoots("", "");
  std::filesystem::remove_all(dir);
  return ok;
}

void BM_StartUpToFirstPaint(benchmark::State& state) {
  std::vector<double> times, floors, splashes, reported, floorReported;
  bool seen = true;
  const bool ok = StartUpRuns(state, [&](const StartUpRun& empty, const StartUpRun& program, const StartUpRun&) {
    if (program.toFrameMs <= 0 || empty.toFrameMs <= 0) seen = false;
    const double ms = program.toFrameMs - program.splashMs;
    times.push_back(ms);
    floors.push_back(empty.toFrameMs);
    reported.push_back(program.toPaintMs - program.splashMs);
    floorReported.push_back(empty.toPaintMs);
    splashes.push_back(program.splashMs);
    state.SetIterationTime(std::max(ms, 0.0) / 1e3);
  });
  if (!ok) return;
  if (!seen) {
    state.SkipWithError("the X server's drawing was not seen (no DAMAGE extension?)");
    return;
  }
  const double time = StartUpMedian(times), floor = StartUpMedian(floors);
  state.counters["time_ms"] = time;
  state.counters["floor_ms"] = floor;
  state.counters["ratio"] = floor > 0 ? time / floor : 0;
  state.counters["splash_ms"] = StartUpMedian(splashes);
  state.counters["reported_ms"] = StartUpMedian(reported);
  state.counters["floor_reported_ms"] = StartUpMedian(floorReported);
  constexpr double kGoal = 1.5;
  state.counters["goal"] = kGoal;
  const double ratio = floor > 0 ? time / floor : 0;
  state.SetLabel(std::string("on Xvfb to the frame the server drew; floor: an empty Qt window the same way; "
                             "ratio <= 1.5: ") +
                 (ratio > 0 && ratio <= kGoal ? "met" : "MISSED"));
}
BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MainWindowMemory(benchmark::State& state) {
  std::vector<double> rss, anon, heap, floorRss, floorAnon;
  const bool ok = StartUpRuns(state, [&](const StartUpRun& empty, const StartUpRun& program, const StartUpRun&) {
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
  state.SetLabel("on Xvfb at the main window's first frame; floor: an empty Qt window at its first frame");
}
BENCHMARK(BM_MainWindowMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DataLogMemory(benchmark::State& state) {
  // Each opening's figures, over the runs: openings[k] holds the (k+1)th.
  std::vector<std::vector<double>> openRss(kStartUpLogOpenings), openHeap(kStartUpLogOpenings);
  std::vector<double> mainRss, floorRss;
  bool whole = true;
  const bool ok = StartUpRuns(
      state,
      [&](const StartUpRun& empty, const StartUpRun& program, const StartUpRun& withLog) {
        if (withLog.openings.size() != static_cast<size_t>(kStartUpLogOpenings)) whole = false;
        for (size_t k = 0; k < withLog.openings.size() && k < openRss.size(); ++k) {
          openRss[k].push_back(withLog.openings[k].rssKb / 1024);
          openHeap[k].push_back(withLog.openings[k].heapKb / 1024);
        }
        mainRss.push_back(program.rssKb / 1024);
        floorRss.push_back(empty.rssKb / 1024);
      },
      true);
  if (!ok) return;
  if (!whole) {
    state.SkipWithError("the program did not reach every opening of the log");
    return;
  }
  constexpr double kGoalMB = 64, kGoalGrowthMB = 1;
  double worst = 0;
  for (int k = 0; k < kStartUpLogOpenings; ++k) {
    const double r = StartUpMedian(openRss[static_cast<size_t>(k)]);
    worst = std::max(worst, r);
    state.counters["rss_MB_" + std::to_string(k + 1)] = r;
  }
  const double f = StartUpMedian(floorRss);
  state.counters["rss_MB"] = worst;
  state.counters["growth_MB"] = StartUpMedian(openRss.back()) - StartUpMedian(openRss.front());
  state.counters["heap_MB_1"] = StartUpMedian(openHeap[0]);
  state.counters["heap_MB_" + std::to_string(kStartUpLogOpenings)] = StartUpMedian(openHeap.back());
  state.counters["main_window_rss_MB"] = StartUpMedian(mainRss);
  state.counters["floor_rss_MB"] = f;
  state.counters["ratio"] = f > 0 ? worst / f : 0;
  state.counters["goal_MB"] = kGoalMB;
  const double growth = state.counters["growth_MB"];
  state.counters["goal_growth_MB"] = kGoalGrowthMB;
  state.counters["neighbour_files"] = kStartUpLogNeighbours;
  state.SetLabel(std::string("on Xvfb, Data_Log > Data Logging > Open File of a full log beside ") +
                 std::to_string(kStartUpLogNeighbours) + " files, its name typed, graph shown, " +
                 std::to_string(kStartUpLogOpenings) +
                 " openings; rss_MB the largest; goal < 64 MB at each and growth_MB < 1: " +
                 (worst > 0 && worst < kGoalMB && growth < kGoalGrowthMB ? "met" : "MISSED"));
}
BENCHMARK(BM_DataLogMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
