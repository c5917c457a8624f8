#include <gtest/gtest.h>

#include "foundation/cp1252.h"

TEST(Cp1252, ConvertsBothWays) {
  struct Case { const char* cp1252; const char* utf8; };
  const Case cases[] = {
      {"Speed [Hz]", "Speed [Hz]"},
      {"\xB0" "C", "\xC2\xB0" "C"},                 // degree sign
      {"\x80", "\xE2\x82\xAC"},                     // euro sign
      {"\x96", "\xE2\x80\x93"},                     // en dash
      {"Gr\xFC\xDF" "e", "Gr\xC3\xBC\xC3\x9F" "e"},  // umlaut, sharp s
      {"\x9F", "\xC5\xB8"},                         // Y with diaeresis
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252_ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8_ToCp1252(c.utf8), c.cp1252);
  }
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8_ToCp1252(Cp1252_ToUtf8(all)), all);
}

TEST(Cp1252, UnmappableAndMalformedInput) {
  EXPECT_EQ(Utf8_ToCp1252("\xE6\x97\xA5"), "?");        // a CJK character
  EXPECT_EQ(Utf8_ToCp1252("\xF0\x9F\x98\x80" "x"), "?x");  // an emoji
  EXPECT_EQ(Utf8_ToCp1252("a\xFC" "b"), "a\xFC" "b");      // a stray single byte stays
  EXPECT_EQ(Utf8_ToCp1252("\xC3"), "\xC3");              // cut short
  EXPECT_EQ(Utf8_ToCp1252("\xC0\xAF"), "\xC0\xAF");      // overlong
}
