// Desktop size classes, the screen-size cap, dialog fonts and the font table.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/screen_size.h"

namespace {
// Checks how a desktop height becomes a size class, how that class caps the chosen screen size,
// and how the size then picks the dialog font, the font table and the main window's fonts. The cap
// and the font table work through globals, so the fixture resets the application state before each
// test.
class ScreenSize : public ::testing::Test {
 protected:
  void SetUp() override { AppState_Reset(); }
};
}  // namespace

TEST_F(ScreenSize, DesktopHeightGivesItsClassEachThresholdBelongingToTheHigherClass) {
  struct Case { int32_t height, cls; };
  // Heights come in pairs on either side of a threshold: 1013 is the lowest height of class 8 and
  // 1012 the highest of class 7. Below 679 everything is class 1, even 0.
  const Case cases[] = {
      {2160, 8}, {1013, 8}, {1012, 7}, {917, 7}, {916, 6}, {870, 6}, {869, 5}, {822, 5},
      {821, 4},  {774, 4},  {773, 3},  {727, 3}, {726, 2}, {700, 2}, {679, 2}, {678, 1}, {0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenSize_ClassFromHeight(c.height), c.cls) << c.height;
}

TEST_F(ScreenSize, CapTableKeepsTheSizeAtMostOneAboveTheDesktopClass) {
  struct Case { int32_t size, sizeMax, capped; };
  const Case cases[] = {
      {8, 8, 8}, {8, 7, 8}, {8, 5, 6}, {3, 1, 2}, {2, 1, 2}, {1, 1, 1}, {7, 2, 3}, {4, 3, 4},
  };
  for (const Case& c : cases) {
    // ScreenSize_ApplyCap takes no arguments: it reads both globals and overwrites gScreenSize, so
    // both are set anew for each case. Size 8 on class 5 drops to 6, while size 4 on class 3
    // stays.
    gScreenSize = c.size;
    gScreenSizeMax = c.sizeMax;
    ScreenSize_ApplyCap();
    EXPECT_EQ(gScreenSize, c.capped) << c.size << " on class " << c.sizeMax;
    // Class 8 has no size above it, so its limit stays 8 instead of becoming 9.
    EXPECT_EQ(ScreenSize_Limit(c.sizeMax), c.sizeMax == 8 ? 8 : c.sizeMax + 1);
  }
}

TEST_F(ScreenSize, EachSizeChoosesItsDialogFontAndFontTableRowAndMainWindowFonts) {
  struct Case {
    int32_t size; const char* face; int32_t points;
    uint8_t e1, e6, e6bold, e9; int32_t tab, label, button;
  };
  const Case cases[] = {
      {1, "Arial", 7, 8, 10, 1, 14, 8, 7, 8},
      {2, "MS Sans Serif", 8, 9, 12, 1, 18, 9, 8, 9},
      {3, "Arial", 8, 9, 12, 1, 18, 9, 8, 9},
      {4, "Arial", 9, 9, 12, 1, 18, 9, 8, 10},
      {5, "MS Sans Serif", 10, 10, 14, 1, 20, 9, 8, 10},
      {6, "Arial", 11, 10, 14, 1, 20, 10, 8, 10},
      {7, "Arial", 12, 12, 16, 1, 22, 10, 8, 10},
      {8, "MS Sans Serif", 12, 12, 16, 1, 22, 10, 8, 10},
  };
  for (const Case& c : cases) {
    DialogFontChoice f = ScreenSize_DialogFont(c.size);
    EXPECT_STREQ(f.Face, c.face) << c.size;
    EXPECT_EQ(f.Points, c.points) << c.size;
    int32_t base = f.Points;
    // The dialog font's points, not the size, select the row, so sizes 2 and 3 (both 8 points)
    // share one.
    Font_Sizes_By_ScreenSize(base);
    EXPECT_EQ(gFont1Points, c.e1) << c.size;
    EXPECT_EQ(gFont1Bold, 0);
    EXPECT_EQ(gFont6Points, c.e6) << c.size;
    EXPECT_EQ(gFont6Bold, c.e6bold);
    EXPECT_EQ(gFont9Points, c.e9) << c.size;
    EXPECT_EQ(gFont9Bold, 1);
    MainWindowFonts m = ScreenSize_MainWindowFonts(base);
    EXPECT_EQ(m.TabPoints, c.tab) << c.size;
    EXPECT_EQ(m.LabelPoints, c.label) << c.size;
    EXPECT_EQ(m.ButtonPoints, c.button) << c.size;
  }
}

TEST_F(ScreenSize, FontTableRowOfTwelve) {
  int32_t base = 12;
  Font_Sizes_By_ScreenSize(base);
  // Entry 0 is only a filler that keeps the indexes aligned; the loop starts at 1.
  const FontEntry want[10] = {{}, {12, 0}, {14, 0}, {11, 0}, {14, 1}, {12, 1}, {16, 1}, {18, 0}, {18, 1}, {22, 1}};
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(FontTable[i].Points, want[i].Points) << i;
    EXPECT_EQ(FontTable[i].Bold, want[i].Bold) << i;
  }
}

TEST_F(ScreenSize, FontHeightsTruncateTowardZero) {
  EXPECT_EQ(Font_HeightForPoints(9, 96), -12);
  EXPECT_EQ(Font_HeightForPoints(8, 96), -10);  // -768/72 = -10.67
  // 960/72 is 13.33, so -13.
  EXPECT_EQ(Font_HeightForPoints(10, 96), -13);
  EXPECT_EQ(Font_HeightForPoints(9, 120), -15);
  EXPECT_EQ(Font_HeightForPoints(14, 96), -18);
}
