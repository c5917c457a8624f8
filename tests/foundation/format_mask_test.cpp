#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "foundation/format_mask.h"

namespace {
struct MaskCase {
  Real value;
  const char* mask;
  const char* common;  // MaskUnits_Digit
  const char* bare;    // MaskUnits_Bare
};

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
  std::string saved = old ? old : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
    EXPECT_EQ(Format_Mask(1234.5L, "##,##0.00"), "1,234.50");
  }
  std::setlocale(LC_ALL, saved.c_str());
}
