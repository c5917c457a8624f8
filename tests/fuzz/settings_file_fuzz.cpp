// The settings-file reader on any file content.
//
// The input is written to a file and opened as a settings file, in the full
// mode and in the speed-file import mode, and read by the speed-file import's
// section reader from its first line, from a fresh program state each time.
// Besides the sanitizers: every line read as an RF ID list row gives the
// general reading rules' entry, every line's value stored at an integer
// width gives the number reader's value, the Current RF ID list count stays within
// the list, every box shown is one the reader has, a file that is not loaded
// (refused, empty, cut, of unknown format, a single-product file naming a
// Gen 2 module) and a settings text file's speed-file import change no
// setting at all, and a loaded settings text file keeps no product bit of a
// section it does not hold from title to end-of-section line. A file loaded
// whole, taken into New by COPY and saved, loads back without a message,
// and from the second save on saves the same bytes and loads the same
// settings. Seeds:
// files the writer made and single-product files
// (tests/fuzz/corpus/settings_file).
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "foundation/number_reader.h"
#include "foundation/text_file.h"
#include "fuzz_support.h"
#include "platform/sys/message_box.h"
#include "settings/files/ardo_section.h"
#include "settings/files/rf_list_row.h"
#include "settings/files/settings_file.h"
#include "settings/module_state.h"
#include "settings/scaling_state.h"
#include "settings/settings_copy.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"
#include "support/settings_file_sections.h"

namespace {

// A folder of the process's own, in memory where the system has one.
std::string gFolder;

void RemoveFolder() {
  for (const char* name : {"/in.txt", "/saved1.txt", "/saved2.txt"}) unlink((gFolder + name).c_str());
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

// The bytes of a field that are no part of its value: the six of a real
// past its ten (the x87 extended real is stored in sixteen) and the padding
// of a record. No store of a value writes them, so a record copied from one
// made on the stack carries there whatever the stack held, and a signal
// taken meanwhile changes that from one run to the next. Canonical gives the
// field with those bytes zero: a zeroed record, its members stored into it.
template <class T>
T Zeroed() {
  T r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  return r;
}
SeparateSpeedLimitRec Canonical(const SeparateSpeedLimitRec& v) {
  SeparateSpeedLimitRec r = Zeroed<SeparateSpeedLimitRec>();
  r.On = v.On;
  r.Apps1V = v.Apps1V;
  r.Apps2V = v.Apps2V;
  r.OnHz = v.OnHz;
  r.OffHz = v.OffHz;
  r.OnDelayMs = v.OnDelayMs;
  r.OffDelayMs = v.OffDelayMs;
  r.ActivationDelayMs = v.ActivationDelayMs;
  return r;
}
SeparateForwRevPreserve Canonical(const SeparateForwRevPreserve& v) {
  SeparateForwRevPreserve r = Zeroed<SeparateForwRevPreserve>();
  for (size_t i = 0; i < v.VloMance.size(); ++i) r.VloMance[i] = v.VloMance[i];
  for (size_t i = 0; i < v.SpdLim.size(); ++i) r.SpdLim[i] = v.SpdLim[i];
  return r;
}
CanBusRec Canonical(const CanBusRec& v) {
  // The words up to the last before the reals lie one after the other.
  CanBusRec r = Zeroed<CanBusRec>();
  std::memcpy(static_cast<void*>(&r), &v, offsetof(CanBusRec, Apps2ReverseBit) + sizeof v.Apps2ReverseBit);
  r.ScaleFactor = v.ScaleFactor;
  r.Offset = v.Offset;
  r.Span = v.Span;
  r.SpanOffset = v.SpanOffset;
  r.NeutralBit = v.NeutralBit;
  r.UseNeutralBit = v.UseNeutralBit;
  r.OverlapAppsData = v.OverlapAppsData;
  r.SecondChassisBus = v.SecondChassisBus;
  r.MaxSpeedZero = v.MaxSpeedZero;
  r.ChassisCanOn = v.ChassisCanOn;
  return r;
}
CanParamRec Canonical(const CanParamRec& v) {
  CanParamRec r = Zeroed<CanParamRec>();
  r.CanId = v.CanId;
  r.Data = v.Data;
  return r;
}
XdsBlockHeader Canonical(const XdsBlockHeader& v) {
  XdsBlockHeader r = Zeroed<XdsBlockHeader>();
  r.Header = v.Header;
  r.OptionBitsCur = v.OptionBitsCur;
  r.OptionWordCur = v.OptionWordCur;
  r.OptionBitsNew = v.OptionBitsNew;
  r.OptionWordNew = v.OptionWordNew;
  return r;
}
template <class T, size_t N>
std::array<T, N> Canonical(const std::array<T, N>& v) {
  std::array<T, N> r = Zeroed<std::array<T, N>>();
  for (size_t i = 0; i < N; ++i) r[i] = Canonical(v[i]);
  return r;
}

// The records compared by their bytes that have bytes of no value, which
// Canonical zeroes.
template <class T>
constexpr bool kHasCanonical = std::is_same_v<T, SeparateSpeedLimitRec> ||
                               std::is_same_v<T, SeparateForwRevPreserve> || std::is_same_v<T, CanBusRec> ||
                               std::is_same_v<T, CanParamRec> || std::is_same_v<T, XdsBlockHeader>;
template <class T, size_t N>
constexpr bool kHasCanonical<std::array<T, N>> = kHasCanonical<T>;

// One field as text: numbers by value, texts as they are, anything else
// by its bytes, those of no value zeroed (every byte compared is part of
// the field's value).
template <class T>
void Put(std::string& out, const char* name, const T& v) {
  out += name;
  out += '=';
  if constexpr (std::is_same_v<T, std::string>) {
    out += v;
  } else if constexpr (std::is_same_v<T, Real>) {
    char b[48];
    std::snprintf(b, sizeof b, "%La", v);
    out += b;
  } else {
    static_assert(std::is_trivially_copyable_v<T>);
    static_assert(std::has_unique_object_representations_v<T> || kHasCanonical<T>,
                  "a field with bytes that are no part of its value: give it a Canonical");
    if constexpr (kHasCanonical<T>) {
      const T c = Canonical(v);
      out.append(reinterpret_cast<const char*>(&c), sizeof(T));
    } else {
      out.append(reinterpret_cast<const char*>(&v), sizeof(T));
    }
  }
  out += ';';
}

// Everything a settings file can set: the Current records, the
// single-instance fields, the shared inputs, the feature flags, the
// product bits, the identity and the Current RF ID list.
std::string SettingsState() {
  std::string s;
  auto put = [&s](const char* n, const auto& f) { Put(s, n, f); };
  Tess_VisitFields(gTessCur, put);
  Ardo_VisitFields(gArdoCur, put);
  Sd_VisitFields(gSdCur, put);
  Idle_VisitFields(gIdleCur, put);
  Speedo_VisitFields(gSpeedoCur, put);
  IrRf_VisitFields(gIrRfCur, put);
  Acc_VisitFields(gAccCur, put);
  Telem_VisitFields(gTelemCur, put);
  Tess_VisitSingleFields(put);
  Ardo_VisitSingleFields(put);
  Sd_VisitSingleFields(put);
  Idle_VisitSingleFields(put);
  Speedo_VisitSingleFields(put);
  IrRf_VisitSingleFields(put);
  Acc_VisitSingleFields(put);
  Telem_VisitSingleFields(put);
  SharedInput_VisitFields(put);
  Put(s, "flags", gProductFeatureFlags);
  Put(s, "products", gProducts);
  Put(s, "gen2", gGen2Product);
  Put(s, "struct", gExtDataStructNo);
  Put(s, "caps", gGroup1Caps);
  Put(s, "rf", RfEcmList_Count);
  Put(s, "rfList", RfEcmList);
  return s;
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);
  }
  return bytes;
}

// The file loaded whole, saved and loaded back: loads again without a
// message, and from the second save on saves the same bytes and loads the
// same settings. (The first reload may still differ: a few speed-control
// records are taken from a file only with the features they belong to, and
// come back as Open keeps them.)
void CheckSavesAndLoadsBack() {
  gSettingsFilePath = gFolder + "/saved.txt";  // the same "File Name: " line in every file
  std::string state, bytes;
  for (int round = 1; round <= 3; ++round) {
    Copy_AllBlocks();
    const std::string file = gFolder + "/saved" + std::to_string(round % 2 + 1) + ".txt";
    FUZZ_CHECK(SettingsFile_Save(file));
    Msg_ResetRecorder();
    FUZZ_CHECK(SettingsFile_Open(file, 0));
    FUZZ_CHECK(Msg_Recorded().empty());
    if (round == 3) {
      FUZZ_CHECK(FileBytes(file) == bytes);
      FUZZ_CHECK(SettingsState() == state);
    }
    bytes = FileBytes(file);
    state = SettingsState();
  }
}

// A value stored at each integer width as the number reader's function of
// that width reads it (values of plain digits are stored without it).
bool StoresAsTheNumberReader(std::string_view value) {
  int32_t dword = 0;
  uint32_t dwordU = 0;
  uint16_t word = 0;
  uint8_t byte = 0;
  SettingsFile_StoreValue(dword, W_Dword, value);
  SettingsFile_StoreValue(dwordU, W_DwordU, value);
  SettingsFile_StoreValue(word, W_Word, value);
  SettingsFile_StoreValue(byte, W_Byte, value);
  return dword == Number_Read32(value) && dwordU == Number_ReadLow32(value) && word == Number_Read16(value) &&
         byte == Number_Read8(value);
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
  // Every line read as an RF ID list row: the short way for the writer's
  // layout gives what the general rules give.
  for (const std::string& line : lines) {
    RfIdRec a, b;
    std::memset(&a, 0xA5, sizeof a);
    std::memset(&b, 0xA5, sizeof b);
    FUZZ_CHECK(RfListRow_Read(line, a) == RfListRow_ReadAnyLayout(line, b));
    FUZZ_CHECK(std::memcmp(&a, &b, sizeof a) == 0);
  }
  // Every line's value by each rule stored at the integer widths, and found
  // with its ',' in one step as the rule finds it.
  for (const std::string& line : lines)
    for (const ValueRule rule : {ValueRule_SkipColonAndBlank, ValueRule_AfterColon}) {
      const std::string_view value = SettingsFile_ValueText(line, rule);
      FUZZ_CHECK(StoresAsTheNumberReader(value));
      bool comma = false;
      FUZZ_CHECK(SettingsFile_ValueAndComma(line, rule, W_Real, comma) == value);
      FUZZ_CHECK(comma == (value.find(',') != std::string_view::npos));
    }
  // A row taken from the text ahead of the line reader (at each line's
  // start, the rest of the text after it) is the line as the reader cuts it.
  for (size_t at = 0; at < bytes.size() && bytes[at] != '\x1A';) {
    const std::string_view rest = std::string_view(bytes).substr(at);
    const std::string_view line = rest.substr(0, std::min(rest.find_first_of("\r\n\x1A"), rest.size()));
    RfIdRec a, b;
    std::memset(&a, 0xA5, sizeof a);
    std::memset(&b, 0xA5, sizeof b);
    const size_t taken = RfListRow_TakePrinted(rest, a);
    FUZZ_CHECK(taken == (RfListRow_ReadAsPrinted(line, b) ? line.size() : 0));
    FUZZ_CHECK(std::memcmp(&a, &b, sizeof a) == 0);
    at += line.size();
    if (at < bytes.size() && bytes[at] != '\x1A') at += bytes.compare(at, 2, "\r\n") == 0 ? 2 : 1;
  }
  for (int mode : {0, 2}) {
    Fuzz_ResetLink();
    gIrRfZoneCount = 6;
    gProgramVersion = {6, 1, 12};
    // A key of the fuzzer's own: the installation settings stay untouched.
    gIntegrityKeyText = "00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF";
    const std::string before = SettingsState();
    const bool loaded = SettingsFile_Open(path, mode);
    FUZZ_CHECK(RfEcmList_Count <= RfList_Capacity);
    for (const MsgBoxRecord& r : Msg_Recorded()) FUZZ_CHECK(KnownMessage(r.text));
    // A file not loaded (refused, empty, cut, of unknown format, a
    // single-product file of a Gen 2 module ID), or a settings text file's
    // speed-file import: no setting changes.
    if (!loaded || (mode == 2 && settingsText)) FUZZ_CHECK(SettingsState() == before);
    if (loaded && mode == 0 && settingsText)
      FUZZ_CHECK((gProducts & 0x1FE & ~SettingsFileText_SectionBits(bytes)) == 0);
    // Loaded whole: a single-product file, or a settings text file with all
    // eight sections to their end-of-section lines (an older file that ends
    // early loads only part). Settings never acquired are not saved.
    const bool whole = !settingsText || (SettingsFileText_SectionBits(bytes) & 0x1FE) == 0x1FE;
    if (loaded && mode == 0 && whole && (gProducts & 1) == 0) CheckSavesAndLoadsBack();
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
