// The whole settings text file: the header, the writer that prints the eight
// sections in order, Save, and the frame reader that reads them back.
//
// Header (SettingsFile_Header), 9 lines:
//
//   LINE  TEXT
//   1     38 blanks, "Corvan"
//   2, 3  empty
//   4     "File Name: " and gSettingsFilePath (not read back)
//   5     "Date: " and today's date MM-DD-YYYY (not read back)
//   6     "Corvan Version: " and the program version, e.g. 06.01.12
//   7     empty
//   8     "Products: " and gProducts ("####0")
//   9     "Vehicle ID: xxxxx, Group ID: 12, Settings Version: 1.0.2.7,
//         Firmware Version: 3.14.1" (one line; the vehicle ID itself is not
//         carried, the five x stand in its place)
#include "settings/files/settings_file.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/text_file.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "settings/new_hold.h"
#include "settings/settings_records.h"

namespace {

constexpr const char* kMsgNotAcquired =
    "Invalid Data. Aquire Data by opening a file, or by reading Data from a control module ";
constexpr const char* kMsgSaveFailed = "Failure to Save Specified File:  ";

// The version of files whose header has no version line (or one without a
// major part).
constexpr FileVersion kVersionOfUnversionedFiles = {4, 1, 0};

// The eight sections in file order.
void (*const kSectionWriters[])(int) = {
    SettingsFile_WriteTessarin, SettingsFile_WriteArdo,       SettingsFile_WriteShutdown,
    SettingsFile_WriteIdleCtrl, SettingsFile_WriteSpeedo,     SettingsFile_WriteIrRfReceiver,
    SettingsFile_WriteAccessCtrl, SettingsFile_WriteTelematics,
};
struct SectionReaderEntry {
  const SettingsSection& section;
  bool (*read)(int&);
};
const SectionReaderEntry kSectionReaders[] = {
    {kTessarinSection, SettingsFile_ReadTessarin},         {kArdoSection, SettingsFile_ReadArdo},
    {kShutdownSection, SettingsFile_ReadShutdown},         {kIdleCtrlSection, SettingsFile_ReadIdleCtrl},
    {kSpeedoSection, SettingsFile_ReadSpeedo},             {kIrRfReceiverSection, SettingsFile_ReadIrRfReceiver},
    {kAccessCtrlSection, SettingsFile_ReadAccessCtrl},     {kTelematicsSection, SettingsFile_ReadTelematics},
};

// Bit 0 of gProducts marks settings never acquired (start-up, a failed READ).
bool SettingsAcquired() {
  if ((gProducts & 1) == 0) return true;
  Msg_Box(kMsgNotAcquired, " ", MsgBox_Ok | MsgBox_IconExclamation);
  return false;
}

std::string Dotted(const uint8_t* parts, size_t n, const char* mask) {
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) s += '.';
    s += Format_Mask(parts[i], mask);
  }
  return s;
}

std::string IdentityLine() {
  const uint8_t settings[] = {gSettingsVersion[3], gSettingsVersion[2], gSettingsVersion[1], gSettingsVersion[0]};
  const uint8_t firmware[] = {gFirmwareVersion[2], gFirmwareVersion[1], gFirmwareVersion[0]};
  return "Vehicle ID: xxxxx, Group ID: " + Format_Mask(gGroupId, "####0") +
         ", Settings Version: " + Dotted(settings, 4, "0") + ", Firmware Version: " + Dotted(firmware, 3, "0");
}

// Pieces of a text cut at every one of the separators (empty pieces kept).
std::vector<std::string_view> Cut(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

// Piece n (from 1) of the cut line, or "" past its end.
std::string_view Piece(const std::vector<std::string_view>& pieces, size_t n) {
  return n >= 1 && n <= pieces.size() ? pieces[n - 1] : std::string_view();
}

// A header line's label: the text between its last two ':' (from the start
// with one ':'), trimmed; a line without ':' has none.
std::string_view HeaderLabel(std::string_view line) {
  const size_t last = line.rfind(':');
  if (last == std::string_view::npos) return {};
  const size_t before = last == 0 ? std::string_view::npos : line.rfind(':', last - 1);
  const size_t start = before == std::string_view::npos ? 0 : before + 1;
  return line.substr(start, last - start);
}

// A header line's value: the text after its last ':' (the whole line
// without one).
std::string_view HeaderValue(std::string_view line) {
  const size_t last = line.rfind(':');
  return last == std::string_view::npos ? line : line.substr(last + 1);
}

// The version of the version line, e.g. 06.01.12: the last three of its
// '.' pieces; with two, major and minor; with one, the minor alone (so
// major 0). A value without a number is no version (0.0.0).
FileVersion HeaderVersion(std::string_view value) {
  if (Number_Read(value) == 0) return {};
  const auto parts = Cut(value, ".");
  const size_t n = parts.size();
  if (n >= 3) return {Number_Read32(parts[n - 3]), Number_Read32(parts[n - 2]), Number_Read32(parts[n - 1])};
  return {n == 2 ? Number_Read32(parts[0]) : 0, Number_Read32(parts[n - 1]), 0};
}

void ReadIdentity(std::string_view line, SettingsFile_Header& h) {
  const auto p = Cut(line, ":,.");
  h.hasIdentity = true;
  h.groupId = Number_Read16(Piece(p, 4));
  for (size_t i = 0; i < 4; ++i) h.settingsVersion[3 - i] = Number_Read8(Piece(p, 6 + i));
  for (size_t i = 0; i < 3; ++i) h.firmwareVersion[2 - i] = Number_Read8(Piece(p, 11 + i));
}

}  // namespace

std::string SettingsFile_TodayText() {
  SysTime now;
  Sys_LocalTime(now);
  char date[16];
  std::snprintf(date, sizeof date, "%02u-%02u-%04u", now.wMonth % 100u, now.wDay % 100u, now.wYear % 10000u);
  return date;
}

void SettingsFile_WriteHeader(int f) {
  TextFile_WriteLine(f, std::string(kHeaderTitleIndent, ' ') + kHeaderTitle);
  TextFile_WriteLine(f);
  TextFile_WriteLine(f);
  TextFile_WriteLine(f, "File Name: " + SettingsFile_LineText(gSettingsFilePath));
  TextFile_WriteLine(f, "Date: " + SettingsFile_TodayText());
  const uint8_t version[] = {gProgramVersionMajor, gProgramVersionMinor, gProgramVersionBuild};
  TextFile_WriteLine(f, "Corvan Version: " + Dotted(version, 3, "00"));
  TextFile_WriteLine(f);
  TextFile_WriteLine(f, "Products: " + Format_Mask(static_cast<uint32_t>(gProducts), "####0"));
  TextFile_WriteLine(f, IdentityLine());
}

void SettingsFile_ReadHeader(int& f, SettingsFile_Header& h) {
  h = SettingsFile_Header{};
  std::string line;
  while (!File_Eof(f)) {
    TextFile_ReadLine(f, line);
    const std::string key = SettingsFile_TitleKey(HeaderLabel(line));
    const std::string_view value = HeaderValue(line);
    if (key == "PRODUCTS") {
      h.hasProducts = true;
      h.products = static_cast<int32_t>(Number_ReadLow32(value));
      if (!File_Eof(f)) {
        TextFile_ReadLine(f, line);
        ReadIdentity(line, h);
      }
      return;
    }
    if (key == "CORVAN VERSION") {
      h.hasVersion = true;
      h.version = HeaderVersion(value);
    }
  }
  // No products line: the last line read stands in its place.
  h.products = static_cast<int32_t>(Number_ReadLow32(HeaderValue(line)));
}

int64_t FileVersion_Packed(const FileVersion& v) {
  return (static_cast<int64_t>(v.Major) * 256 + v.Minor) * 256 + v.Build;
}

FileVersion FileVersion_Of(const VersionTriple& v) { return {v.Major, v.Minor, v.Build}; }

FileVersion SettingsFile_WrittenVersion(const SettingsFile_Header& h) {
  return h.version.Major != 0 ? h.version : kVersionOfUnversionedFiles;
}

bool SettingsFile_Write(int fileNo) {
  if (!SettingsAcquired()) return false;
  SettingsFile_WriteHeader(fileNo);
  for (auto write : kSectionWriters) write(fileNo);
  return true;
}

bool SettingsFile_Save(const std::string& path, SysPathKind kind) {
  if (!SettingsAcquired()) return false;
  const int f = File_FreeNumber();
  if (f == 0 || !File_Open(f, path, FileMode_Output, kind)) {
    Msg_Box(kMsgSaveFailed + path, " ", MsgBox_Ok | MsgBox_IconError);
    return false;
  }
  const NewHoldForSave held;  // the New values a READ since COPY holds apart
  SettingsFile_Write(f);
  if (!File_Close(f)) {
    Msg_Box(kMsgSaveFailed + path, " ", MsgBox_Ok | MsgBox_IconError);
    return false;
  }
  return true;
}

const SettingsSection* SettingsFile_SectionOfBit(int32_t bit) {
  for (const SectionReaderEntry& e : kSectionReaders)
    if (e.section.productBit == bit) return &e.section;
  return nullptr;
}

SectionsRead SettingsFile_ReadSections(int& fileNo) {
  SectionsRead result;
  for (const SectionReaderEntry& e : kSectionReaders) {
    if (File_Eof(fileNo)) break;
    if (!e.read(fileNo)) {
      result.failed = &e.section;
      break;
    }
    if (SettingsSection_LastEnd() == SectionEnd_Read) result.readBits |= e.section.productBit;
  }
  return result;
}
