// The vehicle CAN specification file's reader on any file content.
//
// The input is written as the version's file into a data folder of the
// process's own and read with maxIndex 30 into arrays of 31, then with
// maxIndex 2 into arrays of only 2 entries. Besides the sanitizers: the
// count stays within maxIndex + 1 and the arrays, every name comes back at
// its fixed widths, and an entry past the count stays untouched. Seeds:
// files the appender wrote and files with short groups
// (tests/fuzz/corpus/can_spec_file).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/program_folders.h"
#include "fuzz_support.h"
#include "platform/sys/folders.h"
#include "settings/can_spec_file.h"

namespace {

std::string gRoot;

void RemoveRoot() {
  unlink((gRoot + "/docs/Corvan_6xx/Veh_CAN_Spec_06_01_12.txt").c_str());
  rmdir((gRoot + "/docs/Corvan_6xx").c_str());
  rmdir((gRoot + "/docs").c_str());
  rmdir((gRoot + "/share").c_str());
  rmdir(gRoot.c_str());
}

const std::string& InputPath() {
  static std::string path;
  if (path.empty()) {
    std::string t = access("/dev/shm", W_OK) == 0 ? "/dev/shm/corvan-fuzz-XXXXXX" : "/tmp/corvan-fuzz-XXXXXX";
    if (!mkdtemp(t.data())) Fuzz_Fail(__FILE__, __LINE__, "mkdtemp");
    gRoot = t;
    for (const char* d : {"/docs", "/docs/Corvan_6xx", "/share"}) mkdir((gRoot + d).c_str(), 0700);
    std::atexit(RemoveRoot);
    Sys_Folders_SetRoots(gRoot + "/docs", gRoot + "/share");
    ProgramFolders_Set();
    gProgVersionText = "06_01_12";
    path = gRoot + "/docs/Corvan_6xx/Veh_CAN_Spec_06_01_12.txt";
  }
  return path;
}

void CheckLoad(int32_t maxIndex, size_t room) {
  std::vector<VehicleNameRec> names(room);
  std::vector<CanSignalSpecBytes> specs(room);
  std::vector<CanFnrSpecBytes> fnrs(room);
  const CanSignalSpecBytes marker = [] {
    CanSignalSpecBytes m{};
    m.fill(0xA5);
    return m;
  }();
  for (auto& s : specs) s = marker;
  const int32_t n = Veh_CAN_Spec_Load(maxIndex, names, specs, fnrs);
  FUZZ_CHECK(n >= 0 && n <= maxIndex + 1 && static_cast<size_t>(n) <= room);
  for (int32_t i = 0; i < n; ++i) {
    FUZZ_CHECK(names[i].Brand.size() == kVehBrandChars);
    FUZZ_CHECK(names[i].Model.size() == kVehModelChars);
    FUZZ_CHECK(names[i].Description.size() == kVehDescrChars);
  }
  for (size_t i = static_cast<size_t>(n); i < room; ++i) FUZZ_CHECK(specs[i] == marker);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = InputPath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) Fuzz_Fail(__FILE__, __LINE__, "fopen");
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  CheckLoad(30, 31);
  CheckLoad(30, 2);
  return 0;
}
