/*
 * Tests printing a real through a digit mask, with Format_Mask as the reference and CompiledMask
 * measured against it. A table of literal results fixes rounding, grouping, signs, literals and
 * fill under both units rules, and short tests add non-finite and huge values, the empty mask and
 * the locale. The last test then runs a grid of masks and values through both routes and demands
 * equal texts, so a wrong rule shared by both can only be caught by the literal results.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/format_mask.h"

namespace {
// The two expected texts differ only where the integer part is zero and the mask puts no "0" in
// the units place: 0.95 through "#.00" is "0.95" in common and ".95" in bare.
struct MaskCase {
  Real value;
  const char* mask;
  const char* common;  // MaskUnits_Digit
  const char* bare;    // MaskUnits_Bare
};

// Rounding example: 0.0625 at three decimals lies halfway between 0.062 and 0.063 and goes to the
// even 2, while 0.1875 goes up to 0.188. 123.45 has no exact binary form, yet counts as the tie
// its decimal digits spell and prints 123.4. Fill example: "* #,##0" has two fill positions and
// four digits, so 5 prints after five blanks; a minus sign uses up one of those blanks, and a
// grouping comma comes on top of the six.
const MaskCase kCases[] = {
    // Rounding to the mask's decimals, a half to the even digit on the decimal form.
    {2.5L, "###0", "2", "2"},
    {3.5L, "###0", "4", "4"},
    {0.0625L, "#0.000", "0.062", "0.062"},
    {0.1875L, "#0.000", "0.188", "0.188"},
    {0.9996L, "#0.000", "1.000", "1.000"},
    {0.0125L, "#0.000", "0.012", "0.012"},
    {5.25L, "#00.0", "05.2", "05.2"},
    {123.45L, "#00.0", "123.4", "123.4"},
    {7.0L, "#00.0", "07.0", "07.0"},
    {0.999L, "#00.0", "01.0", "01.0"},
    // Grouping and integer digits beyond the mask.
    {1234.5L, "##,##0.00", "1,234.50", "1,234.50"},
    {12345.6789L, "##,###.000", "12,345.679", "12,345.679"},
    {1000000.0L, "##,###.000", "1,000,000.000", "1,000,000.000"},
    {999.0L, "##,##0", "999", "999"},
    {1500.0L, "##,##0", "1,500", "1,500"},
    {12345678.0L, "#,###,###,###", "12,345,678", "12,345,678"},
    {1234567.0L, "#,", "1,234,567", "1,234,567"},
    {123456.0L, "###0", "123456", "123456"},
    {1234567.0L, "###.00", "1234567.00", "1234567.00"},
    {42.0L, "#####0.000", "42.000", "42.000"},
    {0.1L, "#########0.0000000000", "0.1000000000", "0.1000000000"},
    // Leading zeros and signs.
    {6.0L, "00", "06", "06"},
    {12.0L, "00", "12", "12"},
    {-5.0L, "00", "-05", "-05"},
    {-1500.0L, "##,##0", "-1,500", "-1,500"},
    {-3.0L, "###0", "-3", "-3"},
    {-0.0004L, "#0.000", "-0.000", "-0.000"},
    {-0.4L, "###0", "0", "0"},
    // The units place: the one choice the screens disagree on.
    {0.95L, "#.00", "0.95", ".95"},
    {0.1L, "#.00", "0.10", ".10"},
    {0.1L, "###.000", "0.100", ".100"},
    {0.25L, "###.00", "0.25", ".25"},
    {-0.25L, "###.00", "-0.25", "-.25"},
    {0.0L, "#", "0", ""},
    {0.0L, "######", "0", ""},
    {0.0L, "##0", "0", "0"},
    {0.5L, "######.000", "0.500", ".500"},
    {0.5L, ".00", "0.50", ".50"},
    {12.5L, ".00", "12.50", "12.50"},
    // Literals, the point, "#" decimals, percent.
    {3.0L, "00\\-", "03-", "03-"},
    {5.0L, "#.", "5.", "5."},
    {1.5L, "#.##", "1.5", "1.5"},
    {5.0L, "#.##", "5.", "5."},
    {0.5L, "#%", "50%", "50%"},
    {0.456L, "#%\" done\"", "46% done", "46% done"},
    {3.0L, "N/A", "N/A", "N/A"},
    {6.0L, "##0.", "6.", "6."},
    {7.0L, "Device #", "Device 7", "Device 7"},
    // Fill: "*x" counts two digit positions and fills the empty ones.
    {5.0L, "* #,##0", "     5", "     5"},
    {1234.0L, "* #,##0", "  1,234", "  1,234"},
    {-5.0L, "* #,##0", "    -5", "    -5"},
    {7.0L, "* #0", "   7", "   7"},
    {1234567.0L, "* ##,###,##0", "   1,234,567", "   1,234,567"},
    {0.0L, "* ##", "   0", "    "},
};
}  // namespace

TEST(FormatMask, TableOfExamples) {
  for (const auto& c : kCases) {
    // No units rule is passed here, so the common column also tests the default argument.
    EXPECT_EQ(Format_Mask(c.value, c.mask), c.common) << c.mask << " " << static_cast<double>(c.value);
    EXPECT_EQ(Format_Mask(c.value, c.mask, MaskUnits_Bare), c.bare) << c.mask << " " << static_cast<double>(c.value);
  }
}

TEST(FormatMask, DefaultIsTheCommonRule) {
  EXPECT_EQ(kMaskUnits_Common, MaskUnits_Digit);
  EXPECT_EQ(Format_Mask(0.95L, "#.00"), Format_Mask(0.95L, "#.00", kMaskUnits_Common));
  EXPECT_EQ(Format_Mask(0.95L, "#.00", kMaskUnits_ReceiverAccess), ".95");
}

TEST(FormatMask, NonFiniteValuesPrintAsZero) {
  const Real bad[] = {std::numeric_limits<Real>::quiet_NaN(), std::numeric_limits<Real>::infinity(),
                      -std::numeric_limits<Real>::infinity()};
  // The sign is dropped as well: negative infinity gives "0.000", not "-0.000".
  for (Real v : bad) {
    EXPECT_EQ(Format_Mask(v, "##,###.000"), "0.000");
    EXPECT_EQ(Format_Mask(v, "###0"), "0");
  }
  Real zero = 0.0L;
  EXPECT_EQ(Format_Mask(1.0L / zero, "#0.000"), "0.000");
  // Finite, but infinite once "%" has scaled it by 100.
  EXPECT_EQ(Format_Mask(1E4932L, "0%"), "0%");
  EXPECT_EQ(Format_Mask(-std::numeric_limits<Real>::max(), "#0.0%"), "0.0%");
}

TEST(FormatMask, HugeValuesShowEveryDigit) {
  EXPECT_EQ(Format_Mask(1e20L, "###0"), "100000000000000000000");
  // The largest 80-bit real is about 1.19E4932, which has 4933 digits before the point.
  EXPECT_EQ(Format_Mask(std::numeric_limits<Real>::max(), "0").size(), 4933u);
}

TEST(FormatMask, EmptyMaskPrintsTheShortestForm) {
  EXPECT_EQ(Format_Mask(24.5L, ""), "24.5");
  EXPECT_EQ(Format_Mask(-3.0L, ""), "-3");
  EXPECT_EQ(Format_Mask(0.0L, ""), "0");
  EXPECT_EQ(Format_Mask(0.1L, ""), "0.1");
}

TEST(FormatMask, LocaleDoesNotChangeTheOutput) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // The pointer from setlocale may be overwritten by the next call, so the name is copied before
  // the locale changes.
  std::string saved = old ? old : "C";
  // Both locales write a decimal comma, which would show up in the text. Where neither is
  // installed, nothing is checked and the test passes.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
    EXPECT_EQ(Format_Mask(1234.5L, "##,##0.00"), "1,234.50");
  }
  // The locale belongs to the whole process, so later tests would inherit it if it were not put
  // back. The check above is an EXPECT, so a failure still reaches this line.
  std::setlocale(LC_ALL, saved.c_str());
}

// The compiled form finds the digits by integer arithmetic where
// Format_Mask takes the decimal conversion: the texts must be the same, at
// the exact halves of every decimal place, at the ends of the integer range
// and beyond them, and for the quotients the data-log columns write.
TEST(FormatMask, CompiledMaskGivesWhatFormatMaskGives) {
  const char* const masks[] = {"##0.000", "#####0.000", "#####",   "####0", "###,##0", "###0.000", "####0.00",
                               "#",       "0",          "#0.0",    "#.00",  ".00",     "* #,##0",  "#.##",
                               "#%",      "",           "N/A",     "#,###,###,##0.0000000000",
                               "0.0000000000000000000",
                               // The settings file's masks.
                               "###0", "#####0", "######.000", "#0.000", "########0.000", "#########0.0000000000",
                               "##,##0", "##########0.00000", "#########0.000000", "######.00", "00", ".", ","};
  std::vector<Real> values = {0.0L, 0.5L, 1.5L, 2.5L, 0.0005L, 0.0015L, 0.0025L, 0.9995L, 999.9995L, 0.00049999999999999L,
                              1e-10L, 9.9e-11L, 1e17L, 9.99999999999999999e16L, 1e18L, 123456789012345678.0L,
                              65535.0L, 32768.0L, 62500.0L, 1e300L, std::numeric_limits<Real>::denorm_min(),
                              std::numeric_limits<Real>::max(), std::numeric_limits<Real>::infinity(),
                              std::numeric_limits<Real>::quiet_NaN()};
  // k / 2^j: an exact half at the last place of each decimal count.
  for (int j = 1; j <= 24; ++j)
    for (int k = 1; k < 64; k += 2) values.push_back(std::ldexp(static_cast<Real>(k), -j));
  for (int w = 1; w < 65536; w += 97) {
    // As a Real, u keeps the divisions below from being whole-number divisions: u / 512 would
    // otherwise be 0 for every w under 512.
    const Real u = w;
    values.push_back(62500 / u);
    values.push_back(u * 0.002929687L);
    values.push_back(u / 512 * 2.35214583L);
    values.push_back(5 * u / 1024);
  }
  // The count is taken before the loop appends to the same vector; testing against values.size()
  // would never end. Negating also adds -0.0, negative infinity and a NaN with its sign flipped.
  const size_t positives = values.size();
  for (size_t i = 0; i < positives; ++i) values.push_back(-values[i]);
  int differences = 0;
  for (const char* mask : masks) {
    for (MaskUnits units : {MaskUnits_Digit, MaskUnits_Bare}) {
      // One compiled mask serves all the values, so anything that one Format call left behind for
      // the next would show as a difference.
      const CompiledMask compiled(mask, units);
      for (Real v : values) {
        const std::string want = Format_Mask(v, mask, units), got = compiled.Format(v);
        // The counter goes up only when the texts differ. Just the first ten are reported in full,
        // but the total is still checked after the loops.
        if (got != want && ++differences <= 10)
          ADD_FAILURE() << "mask \"" << mask << "\" value " << static_cast<double>(v) << ": " << got << " for " << want;
      }
    }
  }
  EXPECT_EQ(differences, 0);
  // AppendTo must keep what the row already holds and add only the number's text.
  std::string row = "12 ";
  CompiledMask("##0.000").AppendTo(row, 2.5L);
  EXPECT_EQ(row, "12 2.500");
}
