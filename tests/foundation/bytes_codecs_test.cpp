// Memory helpers and the hex, base64 and XOR codecs.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "foundation/bytes.h"
#include "foundation/text_codecs.h"

namespace {
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}
}  // namespace

TEST(MemHelpers, CopyReverseFillTouchExactlyNBytes) {
  uint8_t src[4] = {1, 2, 3, 4};
  uint8_t dst[5] = {9, 9, 9, 9, 9};
  Mem_Copy_Reversed(dst, src, 4);
  EXPECT_EQ(0, memcmp(dst, "\x04\x03\x02\x01\x09", 5));
  Mem_Copy_Loop(dst, src, 1);
  EXPECT_EQ(dst[0], 1);
  EXPECT_EQ(dst[1], 3);
  Mem_Copy(dst, src, 3);
  EXPECT_EQ(0, memcmp(dst, "\x01\x02\x03\x01\x09", 5));
  Mem_Fill(dst, 0xFF, 3);
  EXPECT_EQ(0, memcmp(dst, "\xFF\xFF\xFF\x01\x09", 5));
  for (int n : {0, -1, -1000}) {
    Mem_Copy(dst, src, n);
    Mem_Copy_Reversed(dst, src, n);
    Mem_Fill(dst, 0, n);
    EXPECT_EQ(0, memcmp(dst, "\xFF\xFF\xFF\x01\x09", 5)) << n;
  }
}

TEST(MemHelpers, MacText) {
  const uint8_t mac[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
  const uint8_t odd[7] = {0x00, 0x0A, 0xB0, 0x01, 0x02, 0xFF, 0x77};
  EXPECT_EQ(Bytes6_To_Text(mac, 6), "66-55-44-33-22-11");
  EXPECT_EQ(Bytes6_To_Text(odd, 6), "FF-02-01-B0-0A-00");
  EXPECT_EQ(Bytes6_To_Text(odd, 5), " ");
  EXPECT_EQ(Bytes6_To_Text(odd, 7), " ");
}

TEST(HexCodec, BothWaysAndTolerances) {
  EXPECT_EQ(Bytes_To_Hex(B({0x00, 0xAB})), "00AB");
  EXPECT_EQ(Bytes_To_Hex(B({0x0A, 0xFF, 0x10})), "0AFF10");
  EXPECT_EQ(Bytes_To_Hex(""), "");
  struct Case { const char* hex; std::string bytes; };
  const Case cases[] = {
      {"00ab", B({0x00, 0xAB})}, {"00AB1", B({0x00, 0xAB})}, {"3Z", B({3})},
      {"Z3", B({0})},            {" 3", B({0})},             {"", ""},
      {"F", ""},                 {"fF7e", B({0xFF, 0x7E})},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex_To_Bytes(c.hex), c.bytes) << c.hex;
}

TEST(XorCodec, UnitFollowsBlockLength) {
  const uint8_t block[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const std::string key(16, '\xF0');
  // 16 bytes (units of 4) against a 10-byte key: two whole units.
  EXPECT_EQ(Mem_Xor(block, 16, key.substr(0, 10)).size(), 8u);
  // 6 bytes work in units of 2: a 5-byte key covers two of them.
  EXPECT_EQ(Mem_Xor(block, 6, key.substr(0, 5)), B({0xF1, 0xF2, 0xF3, 0xF4}));
  // 7 bytes work in single bytes.
  EXPECT_EQ(Mem_Xor(block, 7, key.substr(0, 5)), B({0xF1, 0xF2, 0xF3, 0xF4, 0xF5}));
  EXPECT_EQ(Mem_Xor(block, 7, ""), "");
  EXPECT_EQ(Bytes_To_Words(block, 4, key), B({0xF1, 0xF2, 0xF3, 0xF4}));
}

TEST(Base64Codec, EncodeStandardForm) {
  EXPECT_EQ(Base64_Encode("A"), "QQ==");
  EXPECT_EQ(Base64_Encode("AB"), "QUI=");
  EXPECT_EQ(Base64_Encode("ABC"), "QUJD");
  EXPECT_EQ(Base64_Encode(""), "");
  EXPECT_EQ(Base64_Encode(B({0xFB, 0xFF, 0x00, 0x01})), "+/8AAQ==");
}

TEST(Base64Codec, DecodeTolerances) {
  struct Case { std::string in; std::string out; };
  const Case cases[] = {
      {"QQ==", "A"},
      {"QQ", "A"},
      {"QUJDR", "ABC"},                  // a lone last character is not read
      {"QUJDRA", B({'A', 'B', 'C', 0x44})},
      {"====QUJD", "ABC"},               // an all-padding group gives nothing
      {"QU=D", B({0x41, 0x4F})},         // a pad takes part in the bits before it
      {"+/8AAQ==", B({0xFB, 0xFF, 0x00, 0x01})},
      {"", ""},
      // A blank counts as a position: " QUJ" is a group with one pad, and the
      // last D is left alone.
      {"QUJD QUJD", B({'A', 'B', 'C', 0xFD, 0x05})},
  };
  for (const auto& c : cases) EXPECT_EQ(Base64_Decode_Str(c.in), c.out) << c.in;
  // Every byte outside the alphabet stands for a pad, the top-bit ones too.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 256; ++i) {
    const char c = static_cast<char>(i);
    if (alphabet.find(c) == std::string::npos) EXPECT_EQ(Base64_Decode_Str(std::string("QU") + c + c), "A") << i;
  }
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(Base64_Decode_Str(Base64_Encode(all)), all);
}

namespace {

// The decoder's rule a position at a time: a group at every fourth
// position while a second position follows; a position past the text or
// outside the alphabet is a pad, which gives six bits of ones and costs the
// group one of its three bytes.
std::string Base64ByTheRule(const std::string& text) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t pos = 0; pos + 1 < text.size(); pos += 4) {
    uint32_t g = 0;
    int bytes = 3;
    for (size_t k = 0; k < 4; ++k) {
      const size_t v = pos + k < text.size() ? alphabet.find(text[pos + k]) : std::string::npos;
      bytes -= v == std::string::npos;
      g = g << 6 | static_cast<uint32_t>(v == std::string::npos ? 63 : v);
    }
    for (int k = 0; k < bytes; ++k) out += static_cast<char>(g >> (16 - 8 * k) & 0xFF);
  }
  return out;
}

}  // namespace

TEST(Base64Codec, WholeGroupsDecodeAsTheRuleForEachPosition) {
  // Groups of four alphabet characters are decoded in one step: texts of
  // every length mixing them with pads, blanks and other bytes decode as
  // the rule decodes them position by position.
  const std::string bytes = "QUJDRA+/9z=  \x80\xFF-_" + std::string(1, '\0');
  std::mt19937 rng(85);
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    const bool clean = n % 2 == 0;  // half of them of the alphabet alone
    for (size_t len = rng() % 40; len > 0; --len) text += bytes[rng() % (clean ? 10 : bytes.size())];
    EXPECT_EQ(Base64_Decode_Str(text), Base64ByTheRule(text)) << testing::PrintToString(text);
  }
}
