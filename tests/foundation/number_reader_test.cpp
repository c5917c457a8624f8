/*
 * Tests reading numbers from text, from the general reader down to its shortcuts. Tables of
 * literals fix which leading part of a text counts as the number, how huge exponents are limited
 * and how integer fields round and wrap. Seeded random texts then compare Number_Read with
 * std::from_chars, and the integer-field and plain-decimal readers with Number_Read. Since
 * Number_Read is the reference for those, its own tests have to hold before the later comparisons
 * mean anything.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "foundation/format_mask.h"
#include "foundation/number_reader.h"

TEST(NumberReader, ReadsTheLeadingNumber) {
  struct Case { const char* text; Real value; size_t used; };
  // The used count includes leading blanks, so "  7" uses 3. An exponent letter without digits is
  // left unread: "1.5E" gives 1.5 and uses 3, and "D" works as "E" does. Where no number starts,
  // value and count are both 0; a carriage return is not skipped as a blank, so "\r5" is such a
  // text.
  const Case cases[] = {
      {"24.500", 24.5L, 6},     {".95", 0.95L, 3},        {".10", 0.1L, 3},
      {"5.", 5.0L, 2},          {"  7", 7.0L, 3},         {"\t\n 12", 12.0L, 5},
      {"-3.25", -3.25L, 5},     {"+8", 8.0L, 2},          {"1,500", 1.0L, 1},
      {"24.5 Hz", 24.5L, 4},    {"1.5E2", 150.0L, 5},     {"1.5e-2", 0.015L, 6},
      {"2D3", 2000.0L, 3},      {"2d+1", 20.0L, 4},       {"1.5E", 1.5L, 3},
      {"1.5E+", 1.5L, 3},       {"3.1.4", 3.1L, 3},       {"&H1F", 31.0L, 4},
      {"&h1f", 31.0L, 4},       {"&O17", 15.0L, 4},       {"&B101", 5.0L, 5},
      {"&HFFFFFFFFFFFF", 281474976710655.0L, 14},         {"&H1G", 1.0L, 3},
      {"", 0.0L, 0},            {"abc", 0.0L, 0},         {"-", 0.0L, 0},
      {".", 0.0L, 0},           {"E5", 0.0L, 0},          {"&H", 0.0L, 0},
      {"- 5", 0.0L, 0},         {"\r5", 0.0L, 0},         {"0.1", 0.1L, 3},
      // &Q is octal as &O is, and so are digits right after the ampersand.
      {"&Q17", 15.0L, 4},       {"&q17", 15.0L, 4},       {"&17", 15.0L, 3},
      {"&178", 15.0L, 3},       {" &O7", 7.0L, 4},        {"&8", 0.0L, 0},
      {"&Q", 0.0L, 0},          {"&", 0.0L, 0},           {"& 17", 0.0L, 0},
  };
  for (const auto& c : cases) {
    // Starting at 99 shows that the count is written even when nothing is read.
    size_t used = 99;
    Real v = Number_Read(c.text, &used);
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    EXPECT_EQ(used, c.used) << '"' << c.text << '"';
  }
}

TEST(NumberReader, DecimalTextGivesTheNearestExtendedReal) {
  // The literal and the read text must agree to the last bit of the 80-bit real.
  EXPECT_EQ(Number_Read("0.0125"), 0.0125L);
  // Sixteen digits exceed what a double keeps, so a detour through double would fail here.
  EXPECT_EQ(Number_Read("6.894999980926514"), 6.894999980926514L);
  EXPECT_EQ(Number_Read("123456789012345678"), 123456789012345678.0L);
  EXPECT_EQ(Number_Read("0.000000000000000000001"), 1e-21L);
}

TEST(NumberReader, ZerosAndWholeNumbersKeepTheirSign) {
  // Read without the division by the power of ten that decimals take:
  // the value and the sign of zero as that division gives them.
  struct Case { const char* text; Real value; };
  const Case cases[] = {
      {"0", 0.0L},        {"0.000", 0.0L},  {"-0.000", -0.0L}, {"-0", -0.0L},  {"+0.0", 0.0L},
      {"000.000", 0.0L},  {"12", 12.0L},    {"-12", -12.0L},   {"12.", 12.0L}, {"5.000", 5.0L},
      {"-5.000", -5.0L},  {".000", 0.0L},   {"-.0", -0.0L},
      {"9999999999999999999", 9999999999999999999.0L},  {"18446744073709551615", 18446744073709551615.0L},
  };
  for (const Case& c : cases) {
    const Real v = Number_Read(c.text);
    EXPECT_EQ(v, c.value) << c.text;
    // 0.0 == -0.0 holds, so the sign of zero needs its own check.
    EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
  }
}

TEST(NumberReader, HugeExponentsStayFinite) {
  // Overflow stops at the largest finite value with the text's sign, and underflow gives 0.
  // "0E99999" must stay 0, though zero times an infinite power of ten would be NaN.
  const Real maxReal = std::numeric_limits<Real>::max();
  EXPECT_EQ(Number_Read("1E9999"), maxReal);
  EXPECT_EQ(Number_Read("-1E99999999999999"), -maxReal);
  EXPECT_EQ(Number_Read("1E-9999"), 0.0L);
  EXPECT_EQ(Number_Read("0E99999"), 0.0L);
  EXPECT_TRUE(std::isfinite(Number_Read("1E4933")));
  EXPECT_EQ(Number_Read16("1E9999"), 0);  // out of the 64-bit range: 0, never undefined
  // The signed 32-bit reader answers its lowest value for anything out of range, where the 16-bit
  // reader above gives 0.
  EXPECT_EQ(Number_Read32("1E9999"), std::numeric_limits<int32_t>::min());
}

TEST(NumberReader, IntegerFieldsRoundHalfEvenAndKeepLowBits) {
  struct Case { const char* text; uint8_t b; uint16_t w; uint32_t d; int32_t l; };
  // The unsigned columns keep the low bits of the rounded whole number: 300 is 0x12C, so the byte
  // is 0x2C = 44. The signed column does not wrap: "4294967295" gives the minimum, not -1.
  // "-2147483648.5" is a tie that rounds to the even -2147483648 and so still fits, while
  // "-2147483649" is out of range and yields the minimum although its low 32 bits are 0x7FFFFFFF.
  const Case cases[] = {
      {"2.5", 2, 2, 2, 2},
      {"3.5", 4, 4, 4, 4},
      {"-2.5", 0xFE, 0xFFFE, 0xFFFFFFFEu, -2},
      {"2.51", 3, 3, 3, 3},
      {"65536", 0, 0, 65536, 65536},
      {"-1", 0xFF, 0xFFFF, 0xFFFFFFFFu, -1},
      {"300", 44, 300, 300, 300},
      {"4294967295", 0xFF, 0xFFFF, 0xFFFFFFFFu, std::numeric_limits<int32_t>::min()},
      {"2147483647.4", 0xFF, 0xFFFF, 2147483647u, 2147483647},
      {"-2147483648.5", 0, 0, 0x80000000u, std::numeric_limits<int32_t>::min()},
      {"-2147483649", 0xFF, 0xFFFF, 0x7FFFFFFFu, std::numeric_limits<int32_t>::min()},
      {"abc", 0, 0, 0, 0},
      {"&HFFFF", 0xFF, 0xFFFF, 0xFFFF, 0xFFFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Number_Read8(c.text), c.b) << c.text;
    EXPECT_EQ(Number_Read16(c.text), c.w) << c.text;
    EXPECT_EQ(Number_ReadLow32(c.text), c.d) << c.text;
    EXPECT_EQ(Number_Read32(c.text), c.l) << c.text;
  }
}

TEST(NumberReader, ShortAndLongDecimalsRoundAsTheFullConversion) {
  // Texts of 1 to 22 digits with the point anywhere, read against the
  // correctly rounded conversion of the same text.
  std::mt19937_64 rng(85);
  for (int n = 0; n < 20000; ++n) {
    // Up to 22 digits crosses the limit of a 64-bit integer, which holds any 19-digit number but
    // not every 20-digit one.
    const int digits = 1 + static_cast<int>(rng() % 22);
    std::string text;
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + rng() % 10);
    // The draw can equal the length, and then no point is inserted and the text is a whole number.
    // A draw of 0 gives a form such as ".123".
    const size_t point = rng() % (text.size() + 1);
    if (point < text.size()) text.insert(point, ".");
    Real want = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), want);
    ASSERT_EQ(r.ec, std::errc()) << text;
    size_t used = 0;
    EXPECT_EQ(Number_Read(text, &used), want) << text;
    EXPECT_EQ(used, text.size()) << text;
    // Rounding to nearest is symmetric, so a minus sign may change nothing but the sign.
    EXPECT_EQ(Number_Read("-" + text), -want) << text;
  }
}

TEST(NumberReader, IntegerFieldsTakeTheRoundedRealOfEveryForm) {
  // Plain whole numbers are read without the real; every form, plain or
  // not, must give what rounding Number_Read's value gives.
  auto expectSame = [](const std::string& t) {
    // The expected fields are built the long way: read the real, round half to even, then take the
    // low bits or the checked 32-bit value.
    const Real v = Number_Read(t);
    EXPECT_EQ(Number_Read8(t), Low8(Real_RoundEven(v))) << '"' << t << '"';
    EXPECT_EQ(Number_Read16(t), Low16(Real_RoundEven(v))) << '"' << t << '"';
    EXPECT_EQ(Number_ReadLow32(t), Low32(Real_RoundEven(v))) << '"' << t << '"';
    EXPECT_EQ(Number_Read32(t), Real_RoundToInt32(v)) << '"' << t << '"';
  };
  // The whole numbers sit on both sides of the 8-, 16-, 32- and 64-bit limits; 9223372036854775807
  // is the largest signed 64-bit value and the two after it fall outside. The literals "\x80" "5"
  // and "\xA0" "5" are split because a hex escape would otherwise swallow the 5.
  const char* const forms[] = {
      "0", "-0", "+0", "007", "  12", "\t\n-7", "+255", "256", "-256", "65535", "65536", "-32768",
      "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295", "4294967296", "-4294967296",
      "999999999999999999", "-999999999999999999", "1000000000000000000", "9223372036854775807",
      "9223372036854775808", "-9223372036854775809", "99999999999999999999", "12.", "12.0", "12.5", "13.5",
      "-12.5", "12e3", "12E", "12E+", "12e-1", "12d2", "12D", "12x", "12 34", "12\t5", "12,500", "1,500.5",
      "12\r", "\r12", "- 5", "+-5", "-", "+", "", " ", "&H10", "&10", "12&H1", "\x80" "5", "5\x80", "5\xA0",
      "\xA0" "5", "0x1F", ".5", "-.5", "5.E3",
  };
  for (const char* t : forms) expectSame(t);
  // Random texts over the characters that can begin, continue or end a number.
  const std::string alphabet = " \t\n\r+-.,0123456789012345eEdD&HhOBx\x80\xA0";
  std::mt19937_64 rng(85);
  for (int n = 0; n < 20000; ++n) {
    std::string t;
    for (size_t len = rng() % 24; len > 0; --len) t += alphabet[rng() % alphabet.size()];
    expectSame(t);
  }
}

// The inline reader of plain decimals (the settings file's real lines) must
// give Number_Read's value to the last bit, sign of zero included, for every
// text it takes, and take every text of its form. Sampled with fixed seeds:
// values printed through the writer's masks, then random texts.
TEST(NumberReader, PlainDecimalsReadAsTheNumberReaderReadsThem) {
  // States the accepted form independently of the reader: an optional minus, at least one digit,
  // and at most one point with digits on both sides. Nineteen digits is the ceiling, leading zeros
  // included, and any such number fits in 64 unsigned bits. "5." fails because no digit follows
  // the point, and ".5" because none precedes it.
  const auto plainForm = [](const std::string& t) {
    size_t i = t.size() > 0 && t[0] == '-' ? 1 : 0, digits = 0, before = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
      if (t[i] >= '0' && t[i] <= '9') {
        ++digits;
      } else if (t[i] == '.' && !point && digits > 0) {
        point = true;
        before = digits;
      } else {
        return false;
      }
    }
    return digits > 0 && digits <= 19 && (!point || digits > before);
  };
  const auto expectSame = [&](const std::string& t) {
    // A marker value: when the reader refuses a text, it must leave the output as it was.
    Real fast = 12345.0L;
    const bool taken = Number_ReadPlainDecimal(t, fast);
    // Compared both ways, so refusing a plain text fails just as accepting a foreign one does.
    EXPECT_EQ(taken, plainForm(t)) << '"' << t << '"';
    if (!taken) {
      EXPECT_EQ(fast, 12345.0L) << '"' << t << '"';
      return;
    }
    const Real full = Number_Read(t);
    EXPECT_EQ(fast, full) << '"' << t << '"';
    EXPECT_EQ(std::signbit(fast), std::signbit(full)) << '"' << t << '"';
  };
  const char* const edges[] = {
      "", "-", ".", "-.", "5.", ".5", "-.5", "0", "-0", "0.000", "-0.000", "+5", " 5", "5 ", "1e5", "1E+2", "1d2",
      "&H1F", "1,000", "1.2.3", "--1", "1-", "1234567890123456789", "12345678901234567890", "1.234567890123456789",
      "1.2345678901234567890", "9999999999999999999", "99999999999999999.99", "0.0000000000000000001",
      "18446744073709551615", "00000000000000000000", "-123.456", "4294967295", "0.1", "0.3", "2.675",
  };
  for (const char* t : edges) expectSame(t);
  std::mt19937_64 rng(94);
  const char* const masks[] = {"#0.000", "###0", "#0.00", "#0.0", "0.000000", "#0.0000000000", "####0", "0"};
  for (int n = 0; n < 20000; ++n) {
    const Real unit = static_cast<Real>(rng()) / 18446744073709551616.0L;
    // The scale runs from 10^-6 to 10^12. The cast to int comes before the subtraction, which
    // would wrap around in unsigned arithmetic. Twelve integer digits with a mask of ten decimals
    // make 22, so some printed texts are too long and must be refused.
    Real v = unit * std::pow(10.0L, static_cast<int>(rng() % 19) - 6);
    if (rng() % 2) v = -v;
    expectSame(Format_Mask(v, masks[rng() % std::size(masks)]));
  }
  // Digits fill most of this alphabet, so that a fair share of the texts are plain decimals.
  const std::string alphabet = "0123456789012345678901234567890123456789..--+ eE,&H";
  for (int n = 0; n < 20000; ++n) {
    std::string t;
    for (size_t len = rng() % 24; len > 0; --len) t += alphabet[rng() % alphabet.size()];
    expectSame(t);
  }
}
