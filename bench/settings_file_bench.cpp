// Benchmarks of the settings text file: Save and Open of a file that holds
// every section with every optional line (all Tessarin groups, every block
// of the speed-control section, a full RF ID list of 1000 entries, the access
// codes, the T6 shut-down and idle-control layouts with both idle-control
// groups, the large telematics module's lines). Target: save plus open under
// 5 ms.
//
//   BM_SettingsFileSave   SettingsFile_Save: header, eight sections, the
//                         temporary file synced and renamed into place
//   BM_SettingsFileOpen   SettingsFile_Open: header, reset, eight sections
//
// Run: build/debug/bench/corvan_bench --benchmark_filter=SettingsFile
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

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

// Every product present, every optional Tessarin group on, a full RF list.
void FillEverySection(const std::string& path) {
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
  RfMainList_Count = RfList_Capacity;
  for (int i = 1; i <= RfList_Capacity; ++i) {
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

void BM_SettingsFileSave(benchmark::State& state) {
  const BenchFolder folder;
  if (!folder.Ok()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  FillEverySection(folder.File());
  for (auto _ : state) {
    if (!SettingsFile_Save(folder.File())) state.SkipWithError("save failed");
  }
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder.File(), ec));
  state.SetLabel("no floor: the save of every section, timed alone");
  Msg_ResetRecorder();
}
BENCHMARK(BM_SettingsFileSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SettingsFileOpen(benchmark::State& state) {
  const BenchFolder folder;
  if (!folder.Ok()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  FillEverySection(folder.File());
  if (!SettingsFile_Save(folder.File())) state.SkipWithError("save failed");
  for (auto _ : state) {
    if (!SettingsFile_Open(folder.File(), 0)) state.SkipWithError("open failed");
  }
  if (RfEcmList_Count != RfList_Capacity) state.SkipWithError("the list did not come back whole");
  state.SetLabel("no floor: the open of every section, timed alone");
  Msg_ResetRecorder();
}
BENCHMARK(BM_SettingsFileOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
