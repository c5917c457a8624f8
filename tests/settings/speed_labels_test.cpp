// Speed selection codes: typed text to code and code to label.
#include <gtest/gtest.h>

#include "settings/speed_labels.h"
#include "helper_fixture.h"
#include "settings/settings_records.h"

namespace {

using SpeedLabels = HelperFixture;

TEST_F(SpeedLabels, ParseTypedText) {
  struct Case { const char* text; int32_t withMax, withoutMax; };
  // Numbers round to the nearest code with halves going to the even one, so 2.5 gives 2 and 3.5
  // gives 4. The text 9 gives the zero code, while 09 is a plain number capped at 6. With the flag
  // off, max reads as unknown text and gives 1, but 14 is still a number and gives 6.
  const Case cases[] = {
      {"max", 14, 1}, {"M2", 14, 1}, {"14", 14, 6}, {"zero", 9, 9}, {"z", 9, 9},
      {"9", 9, 9},    {"0", 9, 9},   {"-3", 1, 1},  {"7", 6, 6},    {"2.6", 3, 3},
      {"2.5", 2, 2},  {"3.5", 4, 4}, {"", 1, 1},    {" 4", 4, 4},   {"5 km", 5, 5},
      {"abc", 1, 1},  {"1e300", 6, 6}, {"09", 6, 6}, {"4x", 4, 4},
  };
  for (const Case& c : cases) {
    gPfArdo_EnhancedLowForksCANReverse = 1;
    EXPECT_EQ(Parse_SpeedValue(c.text), c.withMax) << '"' << c.text << '"';
    gPfArdo_EnhancedLowForksCANReverse = 0;
    EXPECT_EQ(Parse_SpeedValue(c.text), c.withoutMax) << '"' << c.text << '"';
  }
}

TEST_F(SpeedLabels, FormatLabel) {
  struct Case { int32_t code; const char* withMax; const char* withoutMax; };
  // Without the flag, code 14 is capped like 7 and reads 6; codes below 1 read 1.
  const Case cases[] = {
      {14, "Max", "6"}, {9, "Zero", "Zero"}, {0, "1", "1"}, {-5, "1", "1"},
      {1, "1", "1"},    {6, "6", "6"},       {7, "6", "6"}, {3, "3", "3"},
  };
  for (const Case& c : cases) {
    gPfArdo_EnhancedLowForksCANReverse = 1;
    EXPECT_EQ(Format_SpeedLabel(c.code), c.withMax) << c.code;
    gPfArdo_EnhancedLowForksCANReverse = 0;
    EXPECT_EQ(Format_SpeedLabel(c.code), c.withoutMax) << c.code;
  }
}

}  // namespace
