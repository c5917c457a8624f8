// The firmware-file fixture (fw_fixture.h).
#include "fw_fixture.h"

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

namespace {

// Builds small firmware files for the tests, seals them into a temporary data folder and resets
// the reflash globals around each test. Binary records go into PlainFirmware::data and their hex
// text into lines, so a test can compare what it reads back with either form. Seal shifts the
// lines to start at index 1 before Fw_File_SealToPath takes them. Checksums are appended low byte
// first, with ReflashFile_SetCrc called before each calculation.
std::string WithCrc(std::string bytes) {
  ReflashFile_SetCrc();
  uint16_t crc = Crc16_Calc(bytes.data(), static_cast<uint32_t>(bytes.size()));
  bytes += static_cast<char>(crc & 0xFF);
  bytes += static_cast<char>(crc >> 8);
  return bytes;
}

std::string Hex2(uint8_t b) {
  static const char* d = "0123456789ABCDEF";
  return {d[b >> 4], d[b & 15]};
}

}  // namespace

// Kind 0x60 carries 64 data bytes and every other kind 96, so with four header and two checksum
// bytes a block is 70 or 102 bytes long. Short data is filled with the low byte of i * 7 +
// address: at address 0x1000, byte 1 is 0x07. Longer data is cut.
std::string Fw_Block(uint8_t kind, uint32_t address, const std::string& data) {
  size_t size = kind == 0x60 ? 64 : 96;
  std::string d = data;
  for (size_t i = d.size(); i < size; ++i) d += static_cast<char>(i * 7 + address);
  d.resize(size);
  std::string b;
  b += static_cast<char>(kind);
  // The address is written as 24 bits, high byte first: 0x1060 becomes 00 10 60.
  b += static_cast<char>(address >> 16);
  b += static_cast<char>(address >> 8);
  b += static_cast<char>(address);
  return WithCrc(b + d);
}

// The checksum covers the text from the semicolon through the last blank. Its hex digits follow
// low byte first, so 0x1234 would end the line as "3412".
std::string Fw_VersionLine(const FwVersionText& v) {
  std::string t = ";Firmware Version " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                  std::to_string(v.build) + " - " + v.tag + " - " + v.date + ", made for the tests ";
  ReflashFile_SetCrc();
  uint16_t crc = Crc16_Calc(t.data(), static_cast<uint32_t>(t.size()));
  return t + Hex2(static_cast<uint8_t>(crc & 0xFF)) + Hex2(static_cast<uint8_t>(crc >> 8));
}

// Comment lines go into lines only, so the two vectors don't share indexes. Five blocks with
// comments give 6 data entries and 9 lines.
PlainFirmware Fw_PlainBlockFile(int blocks, const FwVersionText& v, bool comments) {
  PlainFirmware p;
  p.lines.push_back(";Corvan firmware image for the tests");
  for (int i = 0; i < blocks; ++i) {
    if (comments && i % 5 == 2) p.lines.push_back(";block group " + std::to_string(i));
    // Addresses step by 0x60 for both kinds, although a 0x60 block holds only 0x40 data bytes.
    p.data.push_back(Fw_Block(i % 2 == 0 ? 0x61 : 0x60, 0x1000 + static_cast<uint32_t>(i) * 0x60));
    p.lines.push_back(Bytes_To_Hex(p.data.back()));
  }
  std::string ver = {static_cast<char>(v.major), static_cast<char>(v.minor), static_cast<char>(v.build)};
  p.data.push_back(Fw_Block(0xFF, 0xFFFF00, ver));  // "FFFFFF00...": the end record
  p.lines.push_back(Bytes_To_Hex(p.data.back()));
  p.lines.push_back(Fw_VersionLine(v));
  return p;
}

PlainFirmware Fw_PlainGen2File(int records, int major, int minor) {
  PlainFirmware p;
  for (int i = 0; i < records; ++i) {
    // The fourth byte is the binary value 16, the count of data bytes that follow, and not a
    // digit.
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

// Slot 0 stays empty so that line n sits at index n; the line count passed along with it leaves
// that slot out.
std::vector<std::string> Fw_Indexed(const std::vector<std::string>& lines) {
  std::vector<std::string> v(1);
  v.insert(v.end(), lines.begin(), lines.end());
  return v;
}

void FwFilesTest::SetUp() {
  char tmpl[] = "/tmp/corvan_fw_XXXXXX";
  // mkdtemp replaces the X characters in place, which is why the template is a writable array.
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
  installPath_ = dir_ + "/config/installation.conf";
  Sys_Install_SetPath(installPath_);
  Sys_Folders_SetRoots(dir_ + "/docs", dir_ + "/share");
  ReflashFiles_SetSearchLists();
  Crypt_ResetStreams();
  Msg_ResetRecorder();
  // One empty slot with a count of 0 is the empty state of a list that starts at index 1.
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

void FwFilesTest::TearDown() {
  Crypt_TestFail(CryptFault_Random, 0);
  Crypt_TestFail(CryptFault_Cipher, 0);
  Crypt_TestFail(CryptFault_Digest, 0);
  Crypt_ResetStreams();
  // Files are closed before their folder is removed at the end.
  File_CloseAll();
  Sys_Install_SetPath("");
  Sys_Folders_SetRoots("", "");
  std::filesystem::remove_all(dir_);
}

namespace {
std::string Seal(const std::string& folder, const std::string& name, const PlainFirmware& plain) {
  std::filesystem::create_directories(folder);
  std::string path = folder + "/" + name;
  std::vector<std::string> lines = Fw_Indexed(plain.lines);
  // A failed seal is recorded without ending the test, and the path is still returned.
  EXPECT_TRUE(Fw_File_SealToPath(lines, static_cast<int32_t>(plain.lines.size()), path, FwFileMode_Counter, 1))
      << name;
  return path;
}
// Turns backslashes into slashes, so "\a\b" becomes "/a/b". Callers append the result directly to
// the data folder, with no separator added.
std::string Sub(const std::string& sub) {
  std::string s = sub;
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}
}  // namespace

std::string FwFilesTest::PutSealed(const std::string& sub, const std::string& name, const PlainFirmware& plain) {
  return Seal(Sys_DataFolder() + Sub(sub), name, plain);
}

std::string FwFilesTest::PutSealedOld(const std::string& sub, const std::string& name, const PlainFirmware& plain) {
  return Seal(Sys_DataFolderOld() + Sub(sub), name, plain);
}

std::vector<std::string> FwFilesTest::ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  EXPECT_TRUE(TextFile_ReadAllLines(path, lines)) << path;
  return lines;
}

void FwFilesTest::WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  // Binary mode keeps the CR LF written below exactly as it is on any platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& l : lines) out << l << "\r\n";
}

std::vector<std::string> FwFilesTest::Texts() {
  std::vector<std::string> t;
  for (const auto& r : Msg_Recorded()) t.push_back(r.text);
  return t;
}
