// Firmware files for the tests (header only, so any test folder can use it): plain firmware made up here (nobody has the
// maker's files), sealed with Fw_File_Seal under an installation settings
// file of the test's own, and put into the folders the search lists name.
//
// Plain lines are hex text (sealed with the hex flag), as a firmware
// release would hold them:
//   G3 and module files   re-flash blocks (the simulator's block layout,
//                         src/sim/sim_reflash.cpp): kind 0x60 or 0x61,
//                         a 24-bit address, 64 or 96 data bytes, the CRC;
//                         the end block (kind 0xFF, address FF FF 00)
//                         carries the version in its first data bytes
//   Gen 2 files           records: three header bytes, L, L data bytes;
//                         the end record FF FF FF 02 major minor
// then the version line ";Firmware Version M.m.b - TAG - DATE, ..." with its
// CRC, and comment lines where asked.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The definitions below the declarations need these.
#include <filesystem>
#include <fstream>
#include "foundation/crc.h"
#include "foundation/text_codecs.h"
#include "foundation/text_file.h"
#include "link/reflash_stream.h"
#include "platform/crypto/crypto.h"
#include "platform/sys/folders.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"
#include "security/reflash_files.h"
#include "security/sealed_file.h"

struct PlainFirmware {
  std::vector<std::string> lines;  // from element 0: what a plain file holds
  std::vector<std::string> data;   // the data lines as bytes, in order (what the device must end with)
};

struct FwVersionText {
  int major, minor, build;
  std::string tag = "G3";
  std::string date = "12-22-2019";
};

// Bytes of one re-flash block with its CRC (kind 0x60: 64 data bytes,
// other kinds 96; data shorter than that is padded with its index).
std::string Fw_Block(uint8_t kind, uint32_t address, const std::string& data = "");
// The version line with its CRC (four hex digits, low byte first).
std::string Fw_VersionLine(const FwVersionText& v);
// A G3 or module file: blocks data blocks (kinds alternating 0x61, 0x60),
// the end block carrying the version, the version line; comment lines
// (";...") between some blocks when comments is set.
PlainFirmware Fw_PlainBlockFile(int blocks, const FwVersionText& v, bool comments = false);
// A Gen 2 file: records data records, then the end record with major.minor.
PlainFirmware Fw_PlainGen2File(int records, int major, int minor);

// The lines as Fw_File_Seal takes them (element 0 unused).
std::vector<std::string> Fw_Indexed(const std::vector<std::string>& lines);

// A fresh folder tree and installation for each test: the documents and
// share roots in a temporary folder, the installation settings file there,
// the search lists built, the re-flash globals and crypto streams reset.
// FwFiles does it for any fixture (Begin in SetUp, End in TearDown);
// FwFilesTest is the fixture of the firmware tests. End puts the loaded
// files' globals back to the program's start, so that no later test in the
// same process finds this test's files loaded or refused.
class FwFiles {
 public:
  void Begin();
  void End();
  // The re-flash globals as the program starts: nothing loaded, nothing found.
  static void ResetLoaded();

  // Seals plain into the data folder (sub = "", "\\CorvanG3_ReFlash" or
  // "\\ECM_ReFlash") under name; returns the sealed file's path.
  std::string PutSealed(const std::string& sub, const std::string& name, const PlainFirmware& plain);
  // The same file in the older-system folder (the share root).
  std::string PutSealedOld(const std::string& sub, const std::string& name, const PlainFirmware& plain);
  // The lines of a file (CR LF removed), and writing lines back.
  static std::vector<std::string> ReadLines(const std::string& path);
  static void WriteLines(const std::string& path, const std::vector<std::string>& lines);
  static std::vector<std::string> Texts();

 protected:
  std::string dir_;
  std::string installPath_;
};

class FwFilesTest : public ::testing::Test, public FwFiles {
 protected:
  void SetUp() override { Begin(); }
  void TearDown() override { End(); }
};

// ---- Definitions ----

namespace fw_fixture_detail {

inline std::string WithCrc(std::string bytes) {
  ReflashFile_SetCrc();
  uint16_t crc = Crc16_Calc(bytes.data(), static_cast<uint32_t>(bytes.size()));
  bytes += static_cast<char>(crc & 0xFF);
  bytes += static_cast<char>(crc >> 8);
  return bytes;
}

inline std::string Hex2(uint8_t b) {
  static const char* d = "0123456789ABCDEF";
  return {d[b >> 4], d[b & 15]};
}

}  // namespace fw_fixture_detail

inline std::string Fw_Block(uint8_t kind, uint32_t address, const std::string& data) {
  size_t size = kind == 0x60 ? 64 : 96;
  std::string d = data;
  for (size_t i = d.size(); i < size; ++i) d += static_cast<char>(i * 7 + address);
  d.resize(size);
  std::string b;
  b += static_cast<char>(kind);
  b += static_cast<char>(address >> 16);
  b += static_cast<char>(address >> 8);
  b += static_cast<char>(address);
  return fw_fixture_detail::WithCrc(b + d);
}

inline std::string Fw_VersionLine(const FwVersionText& v) {
  std::string t = ";Firmware Version " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                  std::to_string(v.build) + " - " + v.tag + " - " + v.date + ", made for the tests ";
  ReflashFile_SetCrc();
  uint16_t crc = Crc16_Calc(t.data(), static_cast<uint32_t>(t.size()));
  return t + fw_fixture_detail::Hex2(static_cast<uint8_t>(crc & 0xFF)) + fw_fixture_detail::Hex2(static_cast<uint8_t>(crc >> 8));
}

inline PlainFirmware Fw_PlainBlockFile(int blocks, const FwVersionText& v, bool comments) {
  PlainFirmware p;
  p.lines.push_back(";Corvan firmware image for the tests");
  for (int i = 0; i < blocks; ++i) {
    if (comments && i % 5 == 2) p.lines.push_back(";block group " + std::to_string(i));
    p.data.push_back(Fw_Block(i % 2 == 0 ? 0x61 : 0x60, 0x1000 + static_cast<uint32_t>(i) * 0x60));
    p.lines.push_back(Bytes_To_Hex(p.data.back()));
  }
  std::string ver = {static_cast<char>(v.major), static_cast<char>(v.minor), static_cast<char>(v.build)};
  p.data.push_back(Fw_Block(0xFF, 0xFFFF00, ver));  // "FFFFFF00...": the end record
  p.lines.push_back(Bytes_To_Hex(p.data.back()));
  p.lines.push_back(Fw_VersionLine(v));
  return p;
}

inline PlainFirmware Fw_PlainGen2File(int records, int major, int minor) {
  PlainFirmware p;
  for (int i = 0; i < records; ++i) {
    std::string r = {'S', '1', '0', static_cast<char>(16)};
    for (int k = 0; k < 16; ++k) r += static_cast<char>(i + k);
    p.data.push_back(r);
    p.lines.push_back(Bytes_To_Hex(r));
  }
  p.data.push_back(std::string("\xFF\xFF\xFF\x02", 4) + static_cast<char>(major) + static_cast<char>(minor));
  p.lines.push_back(Bytes_To_Hex(p.data.back()));
  p.lines.push_back(Fw_VersionLine({major, minor, 0, "Gen2", "01-15-2021"}));
  return p;
}

inline std::vector<std::string> Fw_Indexed(const std::vector<std::string>& lines) {
  std::vector<std::string> v(1);
  v.insert(v.end(), lines.begin(), lines.end());
  return v;
}

inline void FwFiles::Begin() {
  char tmpl[] = "/tmp/corvan_fw_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
  installPath_ = dir_ + "/config/installation.conf";
  Sys_Install_SetPath(installPath_);
  Sys_Folders_SetRoots(dir_ + "/docs", dir_ + "/share");
  ReflashFiles_SetSearchLists();
  Crypt_ResetStreams();
  Msg_ResetRecorder();
  ResetLoaded();
}

inline void FwFiles::ResetLoaded() {
  gReflashLines.assign(1, std::string());
  gReflashLineCount = 0;
  gReflashFileResult = kReflashFileNotFound;
  gProgFwLines.assign(1, std::string());
  gProgFwLineCount = 0;
  gProgFwSealLineCount = 0;
  gProgFwSealResult = kReflashFileNotFound;
  gProgFwIntact = 0;
  for (EcmReflashFile& f : gEcmReflashFiles) f = EcmReflashFile{};
}

inline void FwFiles::End() {
  Crypt_TestFail(CryptFault_Random, 0);
  Crypt_TestFail(CryptFault_Cipher, 0);
  Crypt_TestFail(CryptFault_Digest, 0);
  Crypt_ResetStreams();
  File_CloseAll();
  ResetLoaded();
  Sys_Install_SetPath("");
  Sys_Folders_SetRoots("", "");
  std::filesystem::remove_all(dir_);
}

namespace fw_fixture_detail {
inline std::string Seal(const std::string& folder, const std::string& name, const PlainFirmware& plain) {
  std::filesystem::create_directories(folder);
  std::string path = folder + "/" + name;
  std::vector<std::string> lines = Fw_Indexed(plain.lines);
  EXPECT_TRUE(Fw_File_SealToPath(lines, static_cast<int32_t>(plain.lines.size()), path, FwFileMode_Counter, 1))
      << name;
  return path;
}
inline std::string Sub(const std::string& sub) {
  std::string s = sub;
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}
}  // namespace fw_fixture_detail

inline std::string FwFiles::PutSealed(const std::string& sub, const std::string& name, const PlainFirmware& plain) {
  return fw_fixture_detail::Seal(Sys_DataFolder() + fw_fixture_detail::Sub(sub), name, plain);
}

inline std::string FwFiles::PutSealedOld(const std::string& sub, const std::string& name, const PlainFirmware& plain) {
  return fw_fixture_detail::Seal(Sys_DataFolderOld() + fw_fixture_detail::Sub(sub), name, plain);
}

inline std::vector<std::string> FwFiles::ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  EXPECT_TRUE(TextFile_ReadAllLines(path, lines)) << path;
  return lines;
}

inline void FwFiles::WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& l : lines) out << l << "\r\n";
}

inline std::vector<std::string> FwFiles::Texts() {
  std::vector<std::string> t;
  for (const auto& r : Msg_Recorded()) t.push_back(r.text);
  return t;
}
