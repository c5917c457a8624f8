// The settings-file reader on any file content.
//
// The input is written to a file and opened as a settings file, in the full
// mode and in the speed-file import mode, and read by the speed-file import's
// section reader from its first line, from a fresh program state each time.
// Besides the sanitizers: the Current RF ID list count stays within the
// list, every box shown is one the reader has, a file that is not loaded
// leaves the product bits as they were, and a loaded settings text file
// keeps no product bit of a section it does not hold from title to
// end-of-section line. Seeds: files the writer made and single-product files
// (tests/fuzz/corpus/settings_file).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/text_file.h"
#include "fuzz_support.h"
#include "platform/sys/message_box.h"
#include "settings/files/ardo_section.h"
#include "settings/files/settings_file.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"
#include "support/settings_file_sections.h"

namespace {

// A folder of the process's own, in memory where the system has one.
std::string gFolder;

void RemoveFolder() {
  unlink((gFolder + "/in.txt").c_str());
  rmdir(gFolder.c_str());
}

const std::string& InputPath() {
  static std::string path;
  if (path.empty()) {
    std::string t = access("/dev/shm", W_OK) == 0 ? "/dev/shm/corvan-fuzz-XXXXXX" : "/tmp/corvan-fuzz-XXXXXX";
    if (!mkdtemp(t.data())) Fuzz_Fail(__FILE__, __LINE__, "mkdtemp");
    gFolder = t;
    std::atexit(RemoveFolder);
    path = gFolder + "/in.txt";
  }
  return path;
}

bool KnownMessage(const std::string& text) {
  for (const char* known : {kMsgCorruptedData, kMsgReadFailure, kMsgOldFormat, kMsgCanAppsKey,
                            "You have selected a Data Log file, or a file of unknown format "})
    if (text == known) return true;
  return text.rfind("You have Selected a file that is Created by a Newer Software Version - Version ", 0) == 0 ||
         text.rfind("The RF ID list of this file holds ", 0) == 0 || text.rfind(kMsgFileNotLoaded, 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = InputPath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = SettingsFileText_Lines(bytes);
  const bool settingsText = !lines.empty() && SettingsFile_TitleKey(lines.front()) == "CORVAN";
  for (int mode : {0, 2}) {
    Fuzz_ResetLink();
    gIrRfZoneCount = 6;
    gProgramVersion = {6, 1, 12};
    // A key of the fuzzer's own: the installation settings stay untouched.
    gIntegrityKeyText = "00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF";
    const int32_t productsBefore = gProducts;
    const bool loaded = SettingsFile_Open(path, mode);
    FUZZ_CHECK(RfEcmList_Count <= RfList_Capacity);
    for (const MsgBoxRecord& r : Msg_Recorded()) FUZZ_CHECK(KnownMessage(r.text));
    if (!loaded) FUZZ_CHECK(gProducts == productsBefore);
    if (loaded && mode == 0 && settingsText) FUZZ_CHECK((gProducts & 0x1FE & ~SettingsFileText_SectionBits(bytes)) == 0);
  }
  // The speed-file import's reader, the input standing for its section.
  Fuzz_ResetLink();
  int fileNo = File_FreeNumber();
  if (fileNo != 0 && File_Open(fileNo, path, FileMode_Input)) {
    SettingsFile_ReadArdoSpeedPart(fileNo);
    File_Close(fileNo);
  }
  for (const MsgBoxRecord& r : Msg_Recorded()) FUZZ_CHECK(KnownMessage(r.text));
  return 0;
}
