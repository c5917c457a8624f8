// Firmware files for the tests: plain firmware made up here (nobody has the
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
class FwFilesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Seals plain into the data folder (sub = "", "\\CorvanG3_ReFlash" or
  // "\\ECM_ReFlash") under name; returns the sealed file's path.
  std::string PutSealed(const std::string& sub, const std::string& name, const PlainFirmware& plain);
  // The same file in the older-system folder (the share root).
  std::string PutSealedOld(const std::string& sub, const std::string& name, const PlainFirmware& plain);
  // The lines of a file (CR LF removed), and writing lines back.
  static std::vector<std::string> ReadLines(const std::string& path);
  static void WriteLines(const std::string& path, const std::vector<std::string>& lines);
  static std::vector<std::string> Texts();

  std::string dir_;
  std::string installPath_;
};
