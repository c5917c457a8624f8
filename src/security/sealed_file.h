// Sealed firmware files: the format in which the firmware of the programmer
// and of the modules reaches the program, opening (Fw_File_Open), sealing
// (Fw_File_Seal), the seal key table and the printable 7-bit text encoding.
// docs/firmware-files.md describes the format for people.
//
// A sealed file (SealedFwFile) of N lines (CR LF ends), D = N - 5 data lines:
//
//   LINE     CONTENT
//   1 .. D   Text_Encode8 of the cipher text of one plain data line; the D
//            lines are one cipher stream (line 1 first piece, line D last)
//   N-4      header line: Text_Encode8 of SealHeader (96 bytes) + HMAC (32)
//   N-3      ";"
//   N-2      the plain file's version line (";Firmware Version ..."), as is
//   N-1      ";"
//   N        filler line: Text_Encode8 of 130 random bytes
//
// SealHeader (offsets from 0, numbers least significant byte first):
//
//   OFFSET  SIZE  MEANING
//   0       2     random
//   2       4     line count N XOR SealCountMask
//   6       35    salt of the cipher stream
//   41      16    starting IV (mode 1) or starting counter block (mode 2)
//   57      32    HMAC key (random)
//   89      1     random
//   90      2     counter increment 1 to 9 (mode 2); random (mode 1)
//   92      2     seal key index (the sealer writes 1 to 256)
//   94      2     random
//
// Seal HMAC: HMAC-SHA256 keyed with the header's HMAC key over lines 1 to D
// as stored, the 96 header bytes, lines N-3, N-2 and N-1 joined, and line N.
//
// Modes: 1 = CFB-8 (Aes_Cfb_*), 2 = counter mode (Aes_Ecb_*); every file the
// program opens is opened in mode 2. The pass text of the cipher stream is
// Hex_To_Bytes of Seal_Key_Table(index): entry 1 for every index.
//
// The constants of the format (the 256 seal keys, SealCountMask and the
// 128-character SealTextAlphabet) are values of the installation settings
// (sealed_file_keys.cpp), never of the code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t kSealLines = 5;
constexpr size_t kSealHeaderSize = 96;
constexpr size_t kSealHmacSize = 32;
constexpr size_t kSealFillerBytes = 130;
constexpr int kSealKeyCount = 256;

enum FwFileMode : int32_t {
  FwFileMode_Cfb = 1,
  FwFileMode_Counter = 2,
};

// Results of Fw_File_Open.
enum FwFileResult : int32_t {
  FwFile_Opened = 0,
  FwFile_SizeError = 1,     // fewer than 5 lines, or the sealed line count differs
  FwFile_AuthError = 2,     // the seal's HMAC differs (any changed byte), or the header line is damaged
  FwFile_DecryptError = 3,  // the lines do not open with this installation's key, or the cryptography failed
};

// The line count read from the seal (unmasked) by the latest Fw_File_Open,
// whatever its result; 0 when the file has fewer than 5 lines.
extern uint32_t gFwSealLineCount;

// Checks a sealed file already loaded into lines (elements 1 to count; 0
// unused) and, when it passes, turns its data lines 1 to count-5 back into
// the plain lines in place. Elements count-4 to count stay as they are.
// Any result but 0 leaves the array unchanged and decrypts nothing a caller
// could use; Fw_File_Open itself shows no message for results 1 and 2.
// listingFileNo > 0 writes the plain lines to that open output file (hex
// text when hexListing is non-zero).
int32_t Fw_File_Open(std::vector<std::string>& lines, const int32_t& count, int32_t listingFileNo,
                     int32_t fileMode, int32_t hexListing);

// The same checks and decryption over lines given as views (elements 1 to
// count; 0 unused), into plain: at result 0 plain[1..count-5] hold the plain
// lines (plain[0] empty, room reserved for count + 1 elements); at any
// other result plain is empty. Nothing is listed.
int32_t Fw_File_OpenViews(const std::vector<std::string_view>& lines, int32_t count, int32_t fileMode,
                          std::vector<std::string>& plain);

// Seals a plain firmware file held in lines (elements 1 to count): comment
// lines (";...") are dropped, the data lines up to the version line
// (";Firmware Version...") are enciphered as one stream whose last piece is
// the end record (a line beginning "FFFFFF0"), and the five seal lines
// follow. With hexInput the data lines are hex text and their bytes are
// sealed. The sealed lines replace the data lines of the array and go to
// outputFileNo when it is above 0. False, changing and writing nothing,
// when the input has no version line, fewer than two data lines, data after
// the end record or no end record, or when the cryptography or the random
// source fails (each with its message).
bool Fw_File_Seal(std::vector<std::string>& lines, int32_t count, int32_t outputFileNo, int32_t fileMode,
                  int32_t hexInput);
// The same into a file: written through a temporary file, so a failed seal
// leaves no file behind. False with the message on any failure.
bool Fw_File_SealToPath(const std::vector<std::string>& lines, int32_t count, const std::string& path, int32_t fileMode,
                        int32_t hexInput);

// The 64 upper-case hex digits of seal key entry 1, whatever the index
// (the other 255 entries are held but no index reaches them). "" (with a
// message) when the installation's keys cannot be read.
std::string Seal_Key_Table(uint16_t keyIndex);

// The printable 7-bit encoding (SealTextAlphabet of the installation):
// groups of 7 bytes become 8 characters, a short last group of m bytes its
// first m + 1 characters and 7 - m blanks. Decoding takes groups of 8
// characters (a final fragment of 2 to 7 characters is a group with fill,
// a single last character is ignored); a character outside the alphabet is
// fill (value 127) and each fill character costs its group one byte.
std::string Text_Encode8(const std::string& bytes);
std::string Text_Decode8(const std::string& text);

// ---- The installation's seal constants (sealed_file_keys.cpp) ----

struct SealConstants {
  std::string keyDigits;  // entry 1 of the key table, 64 hex digits
  uint32_t countMask = 0;
  char alphabet[128] = {};
  int16_t value[256] = {};  // character -> 7-bit value, -1 outside the alphabet
};
// Reads (or, at first use, generates and stores) the constants; false with
// a message naming the setting that cannot be had.
bool SealConstants_Load(SealConstants& sc);
// The characters an alphabet may use: printable single-byte characters,
// no blank, CR or LF.
bool Seal_AlphabetCharAllowed(uint8_t c);

// The encodings with constants in hand (Fw_File_Open and Fw_File_Seal use
// these for a whole file).
std::string Text_Encode8With(const SealConstants& sc, const std::string& bytes);
std::string Text_Decode8With(const SealConstants& sc, const std::string& text);
