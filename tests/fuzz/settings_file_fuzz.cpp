// libFuzzer target of the settings-file reader: each input is written to a
// file and opened as a settings file, in the full mode and in the speed-file
// import mode. Seeds: tests/fuzz/corpus/settings_file (files the writer made).
// A finding is a crash, a sanitizer report, or an RF list count beyond the
// list.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sys/message_box.h"
#include "settings/files/settings_file.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"

namespace {

const std::string& InputPath() {
  static const std::string path = [] {
    char name[] = "/tmp/corvan_settings_fuzz_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    std::atexit([] { std::remove(InputPath().c_str()); });
    return std::string(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = InputPath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  gIrRfZoneCount = 6;
  // A key of the fuzzer's own: the installation settings stay untouched.
  gIntegrityKeyText = "00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF";
  gProgramVersion = {6, 1, 12};
  for (int mode : {0, 2}) {
    Msg_ResetRecorder();
    SettingsFile_Open(path, mode);
    if (RfEcmList_Count > RfList_Capacity) __builtin_trap();
  }
  return 0;
}
