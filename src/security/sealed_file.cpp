// Opening and sealing firmware files, and the 7-bit text encoding
// (sealed_file.h).
//
// Opening runs the checks before anything is decrypted: the line count in
// the seal, then the HMAC over every stored byte. Only then are the data
// lines decrypted, one stream from line 1 to line count-5 (in counter mode
// decoded and decrypted a run of about 64 KiB at a time), into new strings:
// a line that does not decrypt to a framed piece (another installation's
// key, the other file mode, a failing library) refuses the whole file and
// the caller's array stays as it was read.
#include "security/sealed_file.h"

#include <cstring>
#if defined(__x86_64__) && defined(__clang__)
#include <immintrin.h>
#elif defined(__x86_64__)
// The intrinsics' own "undefined" vectors read as uninitialised to gcc 12.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif
#include <memory>

#include "foundation/text_codecs.h"
#include "foundation/text_file.h"
#include "platform/crypto/crypto.h"
#include "platform/sys/message_box.h"

uint32_t gFwSealLineCount = 0;

namespace {

const char* kVersionPrefix = ";Firmware Version";
const char* kEndRecord = "FFFFFF0";

uint32_t Le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(b[at + static_cast<size_t>(i)])} << (8 * i);
  return v;
}
uint16_t SealedFileLe16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
void SealedFilePutLe(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b += static_cast<char>(v >> (8 * i));
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The HMAC of a sealed file: lines 1..D, header, ";" + version + ";", filler.
bool SealHmac(const std::vector<std::string_view>& lines, int32_t count, const std::string& header,
              const std::string& hmacKey, std::string& out) {
  std::string none;
  if (!Hash_Digest("SHA256", "", hmacKey, CryptPhase_First, none)) return false;
  // The data lines go to the digest 64 KiB at a time (the digest of the
  // pieces joined is the digest of the stream; one call a line costs more
  // than the copy).
  std::string chunk;
  chunk.reserve(64 * 1024 + 256);
  for (int32_t i = 1; i <= count - kSealLines; ++i) {
    chunk += lines[static_cast<size_t>(i)];
    if (chunk.size() >= 64 * 1024) {
      if (!Hash_Digest("SHA256", chunk, "", CryptPhase_Next, none)) return false;
      chunk.clear();
    }
  }
  chunk += header;
  if (!Hash_Digest("SHA256", chunk, "", CryptPhase_Next, none)) return false;
  chunk.clear();
  for (int32_t i = count - 3; i <= count - 1; ++i) chunk += lines[static_cast<size_t>(i)];
  if (!Hash_Digest("SHA256", chunk, "", CryptPhase_Next, none)) return false;
  return Hash_Digest("SHA256", std::string(lines[static_cast<size_t>(count)]), "", CryptPhase_Last, out);
}

void WriteListing(int32_t fileNo, const std::vector<std::string>& plain, const std::vector<std::string>& lines,
                  int32_t count, int32_t hex) {
  for (size_t i = 1; i < plain.size(); ++i) {
    if (i == 1) {
      TextFile_WriteLine(fileNo, ";");
      TextFile_WriteLine(fileNo, std::string(24, 'x'));
      TextFile_WriteLine(fileNo, ";");
    }
    TextFile_WriteLine(fileNo, hex ? Bytes_To_Hex(plain[i]) : plain[i]);
  }
  TextFile_WriteLine(fileNo, std::string(204, 'x'));
  TextFile_WriteLine(fileNo, ";");
  TextFile_WriteLine(fileNo, lines[static_cast<size_t>(count - 2)]);
  TextFile_WriteLine(fileNo, ";");
  TextFile_WriteLine(fileNo, std::string(204, 'x'));
}

bool SealRefused(const std::string& why) {
  Msg_Box("The firmware file was not sealed: " + why, " ", MsgBox_IconError);
  return false;
}

}  // namespace

std::string Text_Encode8With(const SealConstants& sc, const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 6) / 7 * 8);
  for (size_t at = 0; at < bytes.size(); at += 7) {
    size_t m = std::min<size_t>(7, bytes.size() - at);
    uint64_t v = 0;
    for (size_t i = 0; i < 7; ++i) v = (v << 8) | (i < m ? static_cast<uint8_t>(bytes[at + i]) : 0u);
    for (size_t c = 0; c < 8; ++c) {
      if (m < 7 && c > m) {
        out += ' ';
      } else {
        out += sc.alphabet[(v >> (7 * (7 - c))) & 0x7F];
      }
    }
  }
  return out;
}

namespace {
// The decoding of one alphabet. group[k][c] is character c's 7-bit value
// where character k of a whole group puts it in the group's 8-byte word as
// stored (the group's 7 bytes most significant first, then a spare byte
// the next group overwrites): a group's word is the OR of its eight
// entries. A character outside the alphabet sets the spare byte's top bit.
struct SealedFileDecoder {
  explicit SealedFileDecoder(const SealConstants& constants) : sc(constants) {
    for (int c = 0; c < 256; ++c) value[c] = sc.value[c] < 0 ? 0x80 : static_cast<uint8_t>(sc.value[c]);
    for (int k = 0; k < 8; ++k)
      for (int c = 0; c < 256; ++c) {
        const int16_t x = sc.value[c];
        group[k][c] = x < 0 ? kOutside : __builtin_bswap64(static_cast<uint64_t>(x) << (7 * (7 - k) + 8));
      }
  }
  static constexpr uint64_t kOutside = uint64_t{1} << 63;
  const SealConstants& sc;
  alignas(64) uint8_t value[256];  // character -> 7-bit value, 0x80 outside the alphabet
  uint64_t group[8][256];
};

#if defined(__x86_64__)
// Eight whole groups (64 characters at text) to 56 bytes at o with the
// processor's 64-byte byte permutes; false, writing nothing, when one of
// the characters is outside the alphabet.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) bool SealedFileDecode64(const SealedFileDecoder& d,
                                                                                  const char* text, char* o) {
  const __m512i chars = _mm512_loadu_si512(text);
  const __m512i low = _mm512_permutex2var_epi8(_mm512_load_si512(d.value), chars, _mm512_load_si512(d.value + 64));
  const __m512i high =
      _mm512_permutex2var_epi8(_mm512_load_si512(d.value + 128), chars, _mm512_load_si512(d.value + 192));
  const __m512i v = _mm512_mask_blend_epi8(_mm512_movepi8_mask(chars), low, high);
  if (_mm512_movepi8_mask(v) != 0) return false;
  // Pairs, quads, then the eight 7-bit values of a group into its 56 bits
  // (the first character most significant); 0xEA: (a AND b) OR c.
  __m512i w = _mm512_ternarylogic_epi32(_mm512_slli_epi16(v, 7), _mm512_set1_epi16(0x3F80), _mm512_srli_epi16(v, 8),
                                        0xEA);
  w = _mm512_ternarylogic_epi32(_mm512_slli_epi32(w, 14), _mm512_set1_epi32(0x0FFFC000), _mm512_srli_epi32(w, 16),
                                0xEA);
  w = _mm512_ternarylogic_epi64(_mm512_slli_epi64(w, 28), _mm512_set1_epi64(0x00FFFFFFF0000000),
                                _mm512_srli_epi64(w, 32), 0xEA);
  // Group j's 7 bytes, most significant first, to bytes 7j .. 7j+6.
  alignas(64) static const uint8_t kOrder[64] = {
      6,  5,  4,  3,  2,  1,  0,  14, 13, 12, 11, 10, 9,  8,  22, 21, 20, 19, 18, 17, 16, 30, 29, 28, 27, 26, 25, 24,
      38, 37, 36, 35, 34, 33, 32, 46, 45, 44, 43, 42, 41, 40, 54, 53, 52, 51, 50, 49, 48, 62, 61, 60, 59, 58, 57, 56,
      0,  0,  0,  0,  0,  0,  0,  0};
  _mm512_mask_storeu_epi8(o, (uint64_t{1} << 56) - 1, _mm512_permutexvar_epi8(_mm512_load_si512(kOrder), w));
  return true;
}
const bool kSealedFileDecode64 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vbmi");
}();
#endif

// Decodes text to o, which has room for text.size() / 8 * 7 + 7 bytes;
// returns the end of the bytes decoded.
char* SealedFileDecodeTo(const SealedFileDecoder& d, std::string_view text, char* o) {
  const char* const t = text.data();
  size_t at = 0;
#if defined(__x86_64__)
  if (kSealedFileDecode64)
    for (; at + 64 <= text.size() && SealedFileDecode64(d, t + at, o); at += 64) o += 56;
#endif
  // Whole groups of alphabet characters, the most of a line: one 8-byte
  // word each (the room of the last group holds its spare byte).
  for (; at + 8 <= text.size(); at += 8) {
    const uint8_t* const g = reinterpret_cast<const uint8_t*>(t + at);
    const uint64_t w = (d.group[0][g[0]] | d.group[1][g[1]] | d.group[2][g[2]] | d.group[3][g[3]]) |
                       (d.group[4][g[4]] | d.group[5][g[5]] | d.group[6][g[6]] | d.group[7][g[7]]);
    if (w & SealedFileDecoder::kOutside) break;
    std::memcpy(o, &w, 8);
    o += 7;
  }
  for (; at + 1 < text.size(); at += 8) {
    size_t have = std::min<size_t>(8, text.size() - at);
    uint64_t v = 0;
    int fill = 0;
    for (size_t c = 0; c < 8; ++c) {
      int16_t x = c < have ? d.sc.value[static_cast<uint8_t>(t[at + c])] : -1;
      if (x < 0) {
        ++fill;
        x = 127;
      }
      v = (v << 7) | static_cast<uint64_t>(x);
    }
    for (int i = 0; i < 7 - fill; ++i) *o++ = static_cast<char>(v >> (8 * (6 - i)));
  }
  return o;
}

size_t SealedFileDecodeRoom(std::string_view text) { return text.size() / 8 * 7 + 7; }

// Decodes text into out (cleared first, its room kept).
void SealedFileDecodeInto(const SealedFileDecoder& d, std::string_view text, std::string& out) {
  out.resize(SealedFileDecodeRoom(text));
  out.resize(static_cast<size_t>(SealedFileDecodeTo(d, text, out.data()) - out.data()));
}
}  // namespace

std::string Text_Decode8With(const SealConstants& sc, const std::string& text) {
  std::string out;
  SealedFileDecodeInto(SealedFileDecoder(sc), text, out);
  return out;
}

std::string Text_Encode8(const std::string& bytes) {
  SealConstants sc;
  return SealConstants_Load(sc) ? Text_Encode8With(sc, bytes) : std::string();
}

std::string Text_Decode8(const std::string& text) {
  SealConstants sc;
  return SealConstants_Load(sc) ? Text_Decode8With(sc, text) : std::string();
}

namespace {

// The counter-mode data lines 1 to D of a sealed file into plain[1..D]:
// decoded a run of about 64 KiB of cipher text at a time into one buffer,
// and each run decrypted in one call.
bool SealedFileDecryptCounter(const SealedFileDecoder& d, const std::vector<std::string_view>& lines, size_t dataLines,
                              const std::string& pass, const std::string& salt, const std::string& start,
                              uint16_t increment, std::vector<std::string>& plain) {
  constexpr size_t kRun = 64 * 1024;
  std::string cipher;
  std::vector<size_t> ends;
  std::vector<CryptPiece> pieces;
  for (size_t first = 1; first <= dataLines;) {
    cipher.clear();
    ends.clear();
    size_t next = first;
    for (; next <= dataLines && (next == first || cipher.size() < kRun); ++next) {
      const size_t at = cipher.size();
      cipher.resize(at + SealedFileDecodeRoom(lines[next]));
      cipher.resize(static_cast<size_t>(SealedFileDecodeTo(d, lines[next], cipher.data() + at) - cipher.data()));
      ends.push_back(cipher.size());
    }
    if (!Aes_Ecb_DecryptRun(cipher, ends, pass, salt, start, increment, first == 1, next > dataLines, pieces))
      return false;
    for (size_t k = 0; k < pieces.size(); ++k) plain[first + k].assign(cipher, pieces[k].at, pieces[k].size);
    first = next;
  }
  return true;
}

}  // namespace

int32_t Fw_File_OpenViews(const std::vector<std::string_view>& lines, int32_t count, int32_t fileMode,
                          std::vector<std::string>& plain) {
  plain.clear();
  gFwSealLineCount = 0;
  if (count < kSealLines || static_cast<int32_t>(lines.size()) <= count) return FwFile_SizeError;
  SealConstants sc;
  if (!SealConstants_Load(sc)) return FwFile_DecryptError;

  const auto decoder = std::make_unique<SealedFileDecoder>(sc);
  std::string seal;
  SealedFileDecodeInto(*decoder, lines[static_cast<size_t>(count - 4)], seal);
  if (seal.size() >= 6) gFwSealLineCount = Le32(seal, 2) ^ sc.countMask;
  if (gFwSealLineCount != static_cast<uint32_t>(count)) return FwFile_SizeError;
  // A header line that does not decode to exactly header and HMAC has been
  // cut or added to: nothing in it can be trusted.
  if (seal.size() != kSealHeaderSize + kSealHmacSize) return FwFile_AuthError;
  std::string header = seal.substr(0, kSealHeaderSize);
  std::string stored = seal.substr(kSealHeaderSize);
  std::string salt = header.substr(6, 35), start = header.substr(41, 16), hmacKey = header.substr(57, 32);
  uint16_t increment = SealedFileLe16(header, 90);

  std::string hmac;
  if (!SealHmac(lines, count, header, hmacKey, hmac)) return FwFile_DecryptError;
  if (hmac != stored) return FwFile_AuthError;

  std::string pass = Hex_To_Bytes(sc.keyDigits);
  const size_t dataLines = static_cast<size_t>(count - kSealLines);
  // Room for the seal lines a caller may add after the plain lines.
  plain.reserve(static_cast<size_t>(count) + 1);
  plain.resize(dataLines + 1);
  bool ok = true;
  if (fileMode == FwFileMode_Cfb) {
    std::string cipher;
    for (size_t i = 1; ok && i <= dataLines; ++i) {
      int32_t phase = i == 1 ? CryptPhase_First : (i == dataLines ? CryptPhase_Last : CryptPhase_Next);
      SealedFileDecodeInto(*decoder, lines[i], cipher);
      ok = Aes_Cfb_Decrypt(cipher, pass, salt, start, phase, plain[i]);
    }
  } else {
    ok = SealedFileDecryptCounter(*decoder, lines, dataLines, pass, salt, start, increment, plain);
  }
  if (!ok) {
    plain.clear();  // the decryption has said so
    return FwFile_DecryptError;
  }
  return FwFile_Opened;
}

int32_t Fw_File_Open(std::vector<std::string>& lines, const int32_t& count, int32_t listingFileNo, int32_t fileMode,
                     int32_t hexListing) {
  // The plain lines go into the array only once every line has decrypted.
  std::vector<std::string> plain;
  const int32_t result =
      Fw_File_OpenViews(std::vector<std::string_view>(lines.begin(), lines.end()), count, fileMode, plain);
  if (result != FwFile_Opened) return result;
  for (size_t i = 1; i < plain.size(); ++i) lines[i].swap(plain[i]);
  if (listingFileNo > 0) {
    std::vector<std::string> shown(lines.begin(), lines.begin() + (count - kSealLines + 1));
    WriteListing(listingFileNo, shown, lines, count, hexListing);
  }
  return FwFile_Opened;
}

namespace {

// Seals in memory: fileLines receives the sealed file (the sealed data
// lines, then the five seal lines) and data the index of each data line in
// lines. Nothing is written.
bool SealInMemory(const std::vector<std::string>& lines, int32_t count, int32_t fileMode, int32_t hexInput,
                  std::vector<int32_t>& data, std::vector<std::string>& fileLines) {
  data.clear();
  fileLines.clear();
  if (count < 1 || static_cast<int32_t>(lines.size()) <= count) return SealRefused("no lines");
  // The shape of the input first: data lines, the end record last among
  // them, then the version line. Nothing is drawn or enciphered before.
  int32_t version = 0, endAt = 0;
  for (int32_t i = 1; i <= count && version == 0; ++i) {
    const std::string& l = lines[static_cast<size_t>(i)];
    if (StartsWith(l, kVersionPrefix)) {
      version = i;
    } else if (l.empty() || l[0] != ';') {
      if (endAt != 0) return SealRefused("data after the end record (line " + std::to_string(i) + ")");
      data.push_back(i);
      if (StartsWith(l, kEndRecord)) endAt = i;
    }
  }
  if (version == 0) return SealRefused("no version line");
  if (data.size() < 2) return SealRefused("fewer than two data lines");
  if (endAt == 0) return SealRefused("no end record");

  SealConstants sc;
  if (!SealConstants_Load(sc)) return false;
  std::string w, hmacKey, k, none;
  if (!Rng_Bytes(2, w) || !Rng_Bytes(32, hmacKey) || !Rng_Bytes(1, k)) return SealRefused("the random source failed");
  if (!Hash_Digest("SHA256", "", hmacKey, CryptPhase_First, none)) return SealRefused("the digest failed");
  uint16_t keyIndex = static_cast<uint16_t>(1 + static_cast<uint8_t>(k[0]));
  std::string pass = Hex_To_Bytes(sc.keyDigits);

  std::string salt, start;
  uint16_t spare = SealedFileLe16(w, 0);
  for (size_t n = 0; n < data.size(); ++n) {
    const std::string& l = lines[static_cast<size_t>(data[n])];
    std::string bytes = hexInput ? Hex_To_Bytes(l) : l;
    int32_t phase = n == 0 ? CryptPhase_First : (n + 1 == data.size() ? CryptPhase_Last : CryptPhase_Next);
    std::string cipher;
    bool ok = fileMode == FwFileMode_Cfb ? Aes_Cfb_Encrypt(bytes, pass, phase, cipher)
                                         : Aes_Ecb_Encrypt(bytes, pass, phase, cipher);
    if (!ok) return SealRefused("the encryption failed");
    if (phase == CryptPhase_Last) {
      size_t tail = fileMode == FwFileMode_Cfb ? kCryptCfbTailSize : kCryptCounterTailSize;
      std::string t = cipher.substr(cipher.size() - tail);
      cipher.resize(cipher.size() - tail);
      start = t.substr(0, 16);
      salt = t.substr(16, 35);
      if (fileMode != FwFileMode_Cfb) spare = SealedFileLe16(t, 51);
    }
    fileLines.push_back(Text_Encode8With(sc, cipher));
    if (!Hash_Digest("SHA256", fileLines.back(), "", CryptPhase_Next, none))
      return SealRefused("the digest failed");
  }

  int32_t total = static_cast<int32_t>(data.size()) + kSealLines;
  std::string r1, r2, r3, filler;
  if (!Rng_Bytes(2, r1) || !Rng_Bytes(1, r2) || !Rng_Bytes(2, r3) ||
      !Rng_Bytes(static_cast<int32_t>(kSealFillerBytes), filler))
    return SealRefused("the random source failed");
  std::string header = r1;
  SealedFilePutLe(header, static_cast<uint32_t>(total) ^ sc.countMask, 4);
  header += salt + start + hmacKey + r2;
  SealedFilePutLe(header, spare, 2);
  SealedFilePutLe(header, keyIndex, 2);
  header += r3;
  const std::string& versionLine = lines[static_cast<size_t>(version)];
  std::string fillerLine = Text_Encode8With(sc, filler), hmac;
  if (!Hash_Digest("SHA256", header, "", CryptPhase_Next, none) ||
      !Hash_Digest("SHA256", ";" + versionLine + ";", "", CryptPhase_Next, none) ||
      !Hash_Digest("SHA256", fillerLine, "", CryptPhase_Last, hmac))
    return SealRefused("the digest failed");
  for (const std::string& l : {Text_Encode8With(sc, header + hmac), std::string(";"), versionLine, std::string(";"),
                               fillerLine})
    fileLines.push_back(l);
  return true;
}

}  // namespace

bool Fw_File_Seal(std::vector<std::string>& lines, int32_t count, int32_t outputFileNo, int32_t fileMode,
                  int32_t hexInput) {
  std::vector<int32_t> data;
  std::vector<std::string> fileLines;
  if (!SealInMemory(lines, count, fileMode, hexInput, data, fileLines)) return false;
  for (size_t n = 0; n < data.size(); ++n) lines[static_cast<size_t>(data[n])] = fileLines[n];
  if (outputFileNo > 0)
    for (const std::string& l : fileLines) TextFile_WriteLine(outputFileNo, l);
  return true;
}

bool Fw_File_SealToPath(const std::vector<std::string>& lines, int32_t count, const std::string& path,
                        int32_t fileMode, int32_t hexInput) {
  std::vector<int32_t> data;
  std::vector<std::string> fileLines;
  if (!SealInMemory(lines, count, fileMode, hexInput, data, fileLines)) return false;
  int f = File_FreeNumber();
  bool ok = File_Open(f, path, FileMode_Output);
  for (size_t i = 0; ok && i < fileLines.size(); ++i) ok = TextFile_WriteLine(f, fileLines[i]);
  ok = File_Close(f) && ok;  // the file replaces an old one only when all of it was written
  if (!ok) Msg_Box("Failure to Save Specified File:  " + path, " ", MsgBox_IconError);
  return ok;
}
