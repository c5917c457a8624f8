// Hexadecimal, base64 and XOR codecs over byte strings (see text_codecs.h).
#include "foundation/text_codecs.h"

#include <array>
#include <cstdint>

namespace {
const char kHexDigits[] = "0123456789ABCDEF";
constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Six-bit value of a base64 character, -1 for a padding position.
// Looked up in a table: the settings file decodes a few thousand
// characters of records at every Open.
constexpr std::array<int8_t, 256> kBase64Values = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int8_t v = 0; v < 64; ++v) values[static_cast<unsigned char>(kBase64Alphabet[v])] = v;
  return values;
}();
int Base64Value(unsigned char c) { return kBase64Values[c]; }
}  // namespace

std::string Bytes_To_Hex(std::string text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char b : text) {
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 0x0F];
  }
  return out;
}

uint8_t Hex_Pair_Value(const char* p) {
  int hi = HexDigit(p[0]);
  if (hi < 0) return 0;
  int lo = HexDigit(p[1]);
  if (lo < 0) return static_cast<uint8_t>(hi);
  return static_cast<uint8_t>(hi * 16 + lo);
}

std::string Hex_To_Bytes(std::string text) {
  std::string out;
  size_t count = text.size() / 2;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out += static_cast<char>(Hex_Pair_Value(&text[2 * i]));
  return out;
}

std::string Mem_Xor(const void* block, uint32_t n, const std::string& text) {
  // Unit-wise little-endian XOR is the same as byte-wise XOR; the unit only
  // decides how many bytes take part.
  uint32_t unit = (n % 4 == 0) ? 4 : (n % 2 == 0) ? 2 : 1;
  uint64_t units = n / unit;
  uint64_t textUnits = text.size() / unit;
  if (textUnits < units) units = textUnits;
  size_t m = static_cast<size_t>(units * unit);
  const auto* b = static_cast<const uint8_t*>(block);
  std::string out(m, '\0');
  for (size_t i = 0; i < m; ++i)
    out[i] = static_cast<char>(b[i] ^ static_cast<uint8_t>(text[i]));
  return out;
}

std::string Base64_Encode(const std::string& text) {
  std::string out;
  out.reserve((text.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= text.size(); i += 3) {
    uint32_t g = static_cast<uint8_t>(text[i]) << 16 | static_cast<uint8_t>(text[i + 1]) << 8 |
                 static_cast<uint8_t>(text[i + 2]);
    out += kBase64Alphabet[g >> 18 & 63];
    out += kBase64Alphabet[g >> 12 & 63];
    out += kBase64Alphabet[g >> 6 & 63];
    out += kBase64Alphabet[g & 63];
  }
  size_t rest = text.size() - i;
  if (rest == 1) {
    uint32_t g = static_cast<uint8_t>(text[i]) << 16;
    out += kBase64Alphabet[g >> 18 & 63];
    out += kBase64Alphabet[g >> 12 & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t g = static_cast<uint8_t>(text[i]) << 16 | static_cast<uint8_t>(text[i + 1]) << 8;
    out += kBase64Alphabet[g >> 18 & 63];
    out += kBase64Alphabet[g >> 12 & 63];
    out += kBase64Alphabet[g >> 6 & 63];
    out += '=';
  }
  return out;
}

std::string Base64_Decode_Str(const std::string& text) {
  // A group starts at every fourth position; the last character alone
  // (first position = length - 1) is not read: positions are counted from 1
  // and must lie below the length. The bytes are written into room for
  // three a group, and the room is cut to what was written.
  const size_t size = text.size();
  std::string out((size + 3) / 4 * 3, '\0');
  char* to = out.data();
  for (size_t pos = 0; pos + 1 < size; pos += 4) {
    if (pos + 4 <= size) {
      // Four characters of the alphabet (most groups): three bytes.
      const int v0 = Base64Value(static_cast<unsigned char>(text[pos])),
                v1 = Base64Value(static_cast<unsigned char>(text[pos + 1])),
                v2 = Base64Value(static_cast<unsigned char>(text[pos + 2])),
                v3 = Base64Value(static_cast<unsigned char>(text[pos + 3]));
      if ((v0 | v1 | v2 | v3) >= 0) {
        const uint32_t g = static_cast<uint32_t>(v0) << 18 | static_cast<uint32_t>(v1) << 12 |
                           static_cast<uint32_t>(v2) << 6 | static_cast<uint32_t>(v3);
        to[0] = static_cast<char>(g >> 16 & 0xFF);
        to[1] = static_cast<char>(g >> 8 & 0xFF);
        to[2] = static_cast<char>(g & 0xFF);
        to += 3;
        continue;
      }
    }
    uint32_t g = 0;
    int bytes = 3;
    for (size_t k = 0; k < 4; ++k) {
      int v = pos + k < size ? Base64Value(static_cast<unsigned char>(text[pos + k])) : -1;
      if (v < 0) {
        v = 63;
        --bytes;
      }
      g = g << 6 | static_cast<uint32_t>(v);
    }
    for (int k = 0; k < bytes; ++k) *to++ = static_cast<char>(g >> (16 - 8 * k) & 0xFF);
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return out;
}
