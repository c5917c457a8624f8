// Benchmarks of the settings text file: Save and Open of a file that holds
// every section with every optional line (all Tessarin groups, every block
// of the speed-control section, a full RF ID list of 1000 entries, the access
// codes, the T6 shut-down and idle-control layouts with both idle-control
// groups, the large telematics module's lines), each beside its floor
// measured in the same run, in turn with it (medians of the rounds).
//
//   BM_SettingsFileSave   SettingsFile_Save: header, eight sections, the
//                         temporary file synced and renamed into place.
//                         Floor: the same bytes written to a temporary
//                         file in the same folder, synced and renamed into
//                         place. Goal: ratio <= 1.5
//   BM_SettingsFileOpen   SettingsFile_Open as File > Open calls it (the
//                         chosen path as it stands): header, reset, eight
//                         sections; with 1, 100 and 1,000 entries in the
//                         RF ID list (the argument).
//                         Floor: the file's bytes read as the program reads
//                         them (open, size, one read into memory not
//                         zero-filled first, close).
//                         Goal: ratio <= 5
//
// Run: build/<dir>/bench/corvan_bench --benchmark_filter=SettingsFile
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/message_box.h"
#include "settings/files/settings_file.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"

namespace {

// A folder of its own for one benchmark's file, removed when it ends.
class BenchFolder {
 public:
  BenchFolder() {
    char dir[] = "/tmp/corvan_bench_XXXXXX";
    if (mkdtemp(dir)) dir_ = dir;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  bool Ok() const { return !dir_.empty(); }
  std::string File() const { return dir_ + "/every_section.txt"; }

 private:
  std::string dir_;
};

// Every product present, every optional Tessarin group on, rfRows entries
// in the RF list (a full one by default).
void FillEverySection(const std::string& path, int rfRows = RfList_Capacity) {
  gProgramVersion = {6, 1, 12};
  gProducts = 510;
  gIrRfZoneCount = 6;
  Pf_VisitTessFlags(gProductFeatureFlags, [](const char*, int32_t& flag) { flag = 1; });
  Pf_VisitIrRfFlags(gProductFeatureFlags, [](const char*, int32_t& flag) { flag = 1; });
  Pf_VisitAccFlags(gProductFeatureFlags, [](const char*, int32_t& flag) { flag = 1; });
  Pf_VisitSdFlags(gProductFeatureFlags, [](const char*, int32_t& flag) { flag = 1; });
  Pf_VisitIdleFlags(gProductFeatureFlags, [](const char*, int32_t& flag) { flag = 1; });
  Pf_VisitTelemFlags(gProductFeatureFlags, [](const char*, int32_t& flag) { flag = 1; });
  gPfArdo_T6Truck = 1;
  // The speed-control blocks after the standard block, all of them.
  for (int32_t* flag : {&gPfArdo_Traction, &gPfArdo_Gen2ETC, &gPfArdo_Velomance, &gPfArdo_ThrottleRampLimit,
                        &gPfArdo_ThrottleTuningEnabled, &gPfArdo_AccntbltyEnabled, &gPfArdo_ForwAndRevSpeedsForSpeeds18})
    *flag = 1;
  gTelemNew.EMailBody = "Impact report: truck 7";
  gTessNew.SpeedLimitHighHz = 123.456L;
  gSpeedoNew.WheelDiameterIn = 24.5L;
  RfMainList_Count = rfRows;
  for (int i = 1; i <= rfRows; ++i) {
    RfIdRec& e = RfMainList[static_cast<size_t>(i)];
    e.RfId = static_cast<uint32_t>(4000000000u - 7919u * static_cast<uint32_t>(i));
    e.ZoneNo = static_cast<uint8_t>(i % 16);
    e.ZonePed = i % 2;
    e.TransFlood = i % 3 == 0;
    RfIdRec_SetSiteCode(e, "SITE " + std::to_string(i % 37));
    RfIdRec_SetDevLocation(e, "Dock door " + std::to_string(i));
  }
  gSettingsFilePath = path;
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double SettingsMedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The bytes of a file, or false.
bool ReadBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  if (ok) {
    bytes.resize(static_cast<size_t>(st.st_size));
    ok = read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  close(fd);
  return ok;
}

// The floor of an open: the file's bytes read as the program reads a file
// it opens for input (platform/sys/file_ops.cpp): open, its size, one read
// into memory that is not zero-filled first, with room for a byte more than
// the size (the read that stops short of it is the end), close. The size
// read, or -1.
long ReadBytesAsOpened(const std::string& path, std::unique_ptr<char[]>& buf) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  long got = -1;
  if (fstat(fd, &st) == 0) {
    const size_t room = static_cast<size_t>(st.st_size) + 1;
    buf = std::make_unique_for_overwrite<char[]>(room);
    got = static_cast<long>(read(fd, buf.get(), room));
  }
  close(fd);
  return got;
}

// The floor of a save: the bytes written to a temporary file beside path,
// synced and renamed onto it.
bool WriteSyncRename(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  return ok && rename(temp.c_str(), path.c_str()) == 0;
}

// The figure, its floor, the ratio and the goal, and the verdict.
void Judge(benchmark::State& state, const std::vector<double>& ms, const std::vector<double>& floorMs, double goal,
           const char* floor) {
  const double m = SettingsMedian(ms), f = SettingsMedian(floorMs);
  const double ratio = f > 0 ? m / f : 0;
  state.counters["ms"] = m;
  state.counters["floor_ms"] = f;
  state.counters["ratio"] = ratio;
  state.counters["goal"] = goal;
  char label[160];
  std::snprintf(label, sizeof label, "floor: %s; goal ratio <= %.1f: %s", floor, goal,
                ratio > 0 && ratio <= goal ? "met" : "MISSED");
  state.SetLabel(label);
}

void BM_SettingsFileSave(benchmark::State& state) {
  const BenchFolder folder;
  if (!folder.Ok()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  FillEverySection(folder.File());
  std::string bytes;
  if (!SettingsFile_Save(folder.File()) || !ReadBytes(folder.File(), bytes)) {
    state.SkipWithError("save failed");
    return;
  }
  const std::string floorFile = folder.File() + ".floor";
  std::vector<double> ms, floorMs;
  for (auto _ : state) {
    auto t0 = Clock::now();
    if (!SettingsFile_Save(folder.File())) state.SkipWithError("save failed");
    ms.push_back(MsSince(t0));
    t0 = Clock::now();
    if (!WriteSyncRename(floorFile, bytes)) state.SkipWithError("the floor's write failed");
    floorMs.push_back(MsSince(t0));
    state.SetIterationTime(ms.back() / 1e3);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  Judge(state, ms, floorMs, 1.5, "write + fsync + rename of the same bytes");
  Msg_ResetRecorder();
}
BENCHMARK(BM_SettingsFileSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

void BM_SettingsFileOpen(benchmark::State& state) {
  const BenchFolder folder;
  if (!folder.Ok()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const int rfRows = static_cast<int>(state.range(0));
  FillEverySection(folder.File(), rfRows);
  if (!SettingsFile_Save(folder.File())) {
    state.SkipWithError("save failed");
    return;
  }
  std::string bytes;
  if (!ReadBytes(folder.File(), bytes)) {
    state.SkipWithError("the file cannot be read");
    return;
  }
  std::unique_ptr<char[]> read;
  std::vector<double> ms, floorMs;
  for (auto _ : state) {
    auto t0 = Clock::now();
    // As File > Open opens the file the user chose: the path as it stands.
    if (!SettingsFile_Open(folder.File(), 0, SysPath_AsTyped)) state.SkipWithError("open failed");
    ms.push_back(MsSince(t0));
    t0 = Clock::now();
    if (ReadBytesAsOpened(folder.File(), read) != static_cast<long>(bytes.size()))
      state.SkipWithError("the floor's read failed");
    floorMs.push_back(MsSince(t0));
    benchmark::DoNotOptimize(read.get());
    state.SetIterationTime(ms.back() / 1e3);
  }
  if (RfEcmList_Count != rfRows) state.SkipWithError("the list did not come back whole");
  state.counters["bytes"] = static_cast<double>(bytes.size());
  Judge(state, ms, floorMs, 5, "reading the file's bytes");
  Msg_ResetRecorder();
}
// The RF list's rows: the file with a single entry, a hundred and a full list.
BENCHMARK(BM_SettingsFileOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200)->Arg(1)->Arg(100)->Arg(1000);

}  // namespace
