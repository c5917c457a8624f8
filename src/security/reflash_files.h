// Re-flash files: which sealed firmware files exist and where they are
// searched, loading them (ReflashFile_Load), the checks run on their plain
// lines (a CRC-16 per data line, a CRC-16 on the version line, the line
// count the seal recorded), the firmware version and date of the version
// line, and the line-to-frame routine.
//
//   FILE                          SEARCH LIST             LINES AND COUNT
//   "CorvanCode_6xx_Encr.txt"     gDataSearch             gReflashLines, gReflashLineCount (data lines only)
//   "CorvanCode_6xx_56_Encr.txt"  gDataSearch             the same (the downgrade)
//   "Corvan_G3_Code_6xx.txt"      gCorvanG3ReflashSearch  gProgFwLines, gProgFwLineCount (all lines)
//   "QuillZone_ECMCode_6xx.txt"   gEcmReflashSearch       gEcmReflashFiles[1]
//   "QuillMini_ECMCode_6xx.txt"   gEcmReflashSearch       gEcmReflashFiles[2]
//   "QuillMax_ECMCode_6xx.txt"    gEcmReflashSearch       gEcmReflashFiles[3]
//   "Rd1CANIO_ECMCode_6xx.txt"    gEcmReflashSearch       gEcmReflashFiles[4]
//
// An opened file of N lines: 1 .. N-5 plain data lines, N-4 .. N the seal
// lines (the version line is N-2). A G3 or module data line is one transfer
// frame whose last two bytes are the CRC-16 of the bytes before them, low
// byte first; a line starting ";" is a comment, neither checked nor sent.
// A Gen 2 data line is a record of the programmer's stream (link/
// reflash_stream.h) and carries no CRC. The version line ends in four hex
// digits: the CRC-16 of the characters before them, low byte first.
//
// CRC-16: polynomial 0x755B, initial value 0, final XOR 0, no reflection
// (CRC-16/OPENSAFETY-B; "123456789" gives 0x20FE).
//
// A file is used only when it passed everything: a file that is missing,
// whose seal failed, or whose plain lines fail a check is never streamed.
// A Gen 2 file that failed its seal is not kept at all (gReflashLineCount
// 0), so no path can stream its undecrypted lines; a G3 or module file is
// kept, so its screen can show its version and "File Corrupted", with its
// opening result beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/program_folders.h"
#include "link/reflash_stream.h"
#include "settings/image_frame.h"

// The search lists gDataSearch, gCorvanG3ReflashSearch and
// gEcmReflashSearch (foundation/program_folders.h): the folder under the
// public documents data folder first, the same folder under the
// older-system documents folder second. The start-up sets them
// (ProgramFolders_Set); this builds the same three lists from the data
// folders ("\Corvan_6xx" under both documents folders).
void ReflashFiles_SetSearchLists();

// ReflashFile_Load's result besides Fw_File_Open's (sealed_file.h).
constexpr int32_t kReflashFileNotFound = -1;

// The Gen 2 programmer file in gReflashLines: its opening result (0 when
// opened; any other value and gReflashLineCount is 0).
extern int32_t gReflashFileResult;

// The G3 programmer file: its lines gProgFwLines and their count
// gProgFwLineCount, seal lines included, 0 = no file (link/reflash_stream.h).
extern uint32_t gProgFwSealLineCount;   // the count recorded in the seal
extern int32_t gProgFwSealResult;       // its opening result
extern int32_t gProgFwIntact;           // 1 = passed every check
extern uint16_t gProgFwFileVersion[3];  // major, minor, build of its version line
extern std::string gProgFwFileDate;

// Module families: the slots of gEcmReflashFiles.
enum EcmFamily : int32_t {
  EcmFamily_None = 0,
  EcmFamily_QuillZone = 1,
  EcmFamily_QuillMini = 2,
  EcmFamily_QuillMax = 3,
  EcmFamily_Ardo1Can = 4,
};
constexpr int kEcmFamilies = 4;

struct EcmReflashFile {
  std::string Path;                // full path; "" when not found
  std::vector<std::string> Lines;  // elements 1 .. LineCount
  int32_t LineCount = 0;           // 0 when not loaded
  uint32_t SealLineCount = 0;      // recorded in the seal
  int32_t SealResult = 0;          // opening result
  int32_t Intact = 0;
  uint16_t VersionMajor = 0, VersionMinor = 0, VersionBuild = 0;
  std::string Date;
};
extern EcmReflashFile gEcmReflashFiles[kEcmFamilies + 1];  // 1 .. 4

// Finds fileName along searchList, reads its lines (CR LF removed) into
// lines 1 .. count and opens it with Fw_File_Open (mode 2). Returns the
// opening result, or kReflashFileNotFound (nothing read, lines and count
// left as they were). path receives the full path ("" when not found).
int32_t ReflashFile_Load(const std::string& fileName, const std::string& searchList, std::vector<std::string>& lines,
                         int32_t& count, std::string* path = nullptr);

// The file loads with their messages (the table of docs/firmware-files.md).
enum Gen2FileUse {
  Gen2File_StartUp,        // "CorvanCode_6xx_Encr.txt" at start-up
  Gen2File_Reload,         // the same after a downgrade command
  Gen2File_Downgrade506,   // "CorvanCode_6xx_56_Encr.txt"
};
// Loads a Gen 2 file into gReflashLines; true when it opened. A file not
// found or refused leaves gReflashLineCount 0. tellMissing false: a file
// not found shows no box (the caller has just said that the installation
// lacks a file); a refused one still shows its box.
bool ReflashFiles_LoadGen2(Gen2FileUse use, bool tellMissing = true);
// Loads the G3 file into gProgFwLines (count 0 first); true when it opened.
bool ReflashFiles_LoadG3();
// Start-up: the Gen 2 file, then the G3 file; no failure stops anything.
void ReflashFiles_LoadProgrammerFiles();
// "Re-Flash ECM": the four module files, slot by slot, path and count
// cleared first; one message when all four are missing.
void ReflashFiles_LoadModules();

// The file check on one G3 or module file (count as kept, seal lines
// included; recorded = the seal's count; sealResult = its opening result).
// Returns the intact flag and always parses the version line (when the file
// has one) into version and date, so a corrupted file still shows them.
// letterRule: the programmer screen's reading of version components (a
// component above "9" as text is a letter: "A" = 10).
int32_t ReflashFile_Check(const std::vector<std::string>& lines, int32_t count, uint32_t recorded, int32_t sealResult,
                          bool letterRule, uint16_t version[3], std::string& date);
// Only the data-line, version-line and count steps of the check (no seal).
int32_t ReflashFile_CheckLines(const std::vector<std::string>& lines, int32_t count, uint32_t recorded);

// The version line parse: major, minor, build and the date text.
void ReflashFile_ParseVersionLine(const std::string& line, bool letterRule, uint16_t version[3], std::string& date);

// Sets the CRC-16 parameters and table of the re-flash files.
void ReflashFile_SetCrc();

// The G3 file check for the automatic update: 1 when the file passed, 0
// otherwise (0 at once when gProgFwLineCount is 0, leaving version and date
// alone); sets the CRC-16 first and the file's version and date.
int32_t ReflashFile_ParseVersion();

// Copies the line into buf from index start on and returns the line's
// length (the bytes that fit the buffer are copied).
uint16_t Str_ToByteBuf(LinkBuf& buf, const std::string& line, int32_t start);

// The module files' names in the loading messages ("QuillZone" ...
// "Rd1CANIO") and in the screen ("QuillZone" ... "Ardo1 CAN").
const char* Ecm_FileLabel(int32_t family);
const char* Ecm_FamilyName(int32_t family);
