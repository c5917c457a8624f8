// The self-closing confirmation boxes close on their own clocks.
#include <gtest/gtest.h>

#include <vector>

#include "app/app_state.h"
#include "app/screen_size.h"
#include "app/pages/confirm_boxes.h"
#include "app/pages/pages_state.h"
#include "platform/sys/clock.h"
#include "platform/ui/ui_test_harness.h"

namespace {
class ConfirmBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    AppState_Reset();
    int32_t base = 8;  // the font table of screen size 3, as the main window leaves it
    Font_Sizes_By_ScreenSize(base);
    gLoadChangesSavedFocus = 0;
  }
  void TearDown() override {
    UiTest_End();
    gLoadChangesSavedFocus = 0;
  }
};
}  // namespace

TEST_F(ConfirmBoxes, ProgrammingSuccessfulHoldsTwoSecondsThenEnds) {
  const uint64_t start = Sys_MonotonicMs();
  EXPECT_EQ(Show_Programming_Successful(0), 0);
  EXPECT_EQ(Sys_MonotonicMs() - start, 2000u);
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(UiTest_ActiveDialog(), 0);
}

// What the screen showed of the box while it held, grabbed when its wait
// moves the test clock.
struct HeldShot {
  std::vector<UiColor> px;
  int w = 0, h = 0;
};
HeldShot gHeld;
void GrabWhileHeld(uint64_t) {
  const UiHandle box = UiTest_ActiveDialog();
  if (!gHeld.px.empty() || box == 0 || Ui_Caption(box) != "Programming Successful") return;
  gHeld.px = UiTest_ScreenPixels(box, gHeld.w, gHeld.h);
}

// The box is on the screen, its text drawn, during its two seconds, not
// only its frame: it is painted before it waits.
TEST_F(ConfirmBoxes, ProgrammingSuccessfulShowsItsTextWhileItHolds) {
  gHeld = HeldShot{};
  Sys_TestClock_SetListener(GrabWhileHeld);
  EXPECT_EQ(Show_Programming_Successful(0), 0);
  Sys_TestClock_SetListener(nullptr);
  ASSERT_FALSE(gHeld.px.empty()) << "nothing of the box was on the screen";
  auto at = [](int x, int y) { return gHeld.px[static_cast<size_t>(y * gHeld.w + x)]; };
  auto dark = [](UiColor c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 240; };
  // The window's own background in its corner, and the strokes of the
  // line of text across its middle.
  EXPECT_FALSE(dark(at(2, 2)));
  int strokes = 0;
  for (int y = gHeld.h / 4; y < gHeld.h * 3 / 4; ++y)
    for (int x = 0; x < gHeld.w; ++x) strokes += dark(at(x, y)) ? 1 : 0;
  EXPECT_GT(strokes, 200) << gHeld.w << " x " << gHeld.h;
}

TEST_F(ConfirmBoxes, LoadChangesCompleteClosesOnItsOneSecondTimer) {
  UiHandle box = 0;
  UiTest_Then([&] {
    box = UiTest_ActiveDialog();
    ASSERT_NE(box, 0);
    EXPECT_EQ(UiTest_Caption(), "Load Changes Complete");
    EXPECT_EQ(UiTest_Text(0x7c7), "Load Changes");
    EXPECT_EQ(UiTest_Text(0x7cb), "Complete !!");
    UiTest_Shot("load_changes_complete");
    UiTest_AdvanceMs(999);
    EXPECT_TRUE(Ui_DialogAlive(box));
    // Commands are ignored: the box stays.
    Ui_SendCommand(box, 0x7cb);
    EXPECT_TRUE(Ui_DialogAlive(box));
    UiTest_AdvanceMs(1);
    EXPECT_FALSE(Ui_DialogAlive(box));
  });
  EXPECT_EQ(Show_Load_Changes_Complete(0), 0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  EXPECT_FALSE(Ui_DialogAlive(box));
}

TEST_F(ConfirmBoxes, LoadChangesCompleteGivesTheFocusBackOnReactivation) {
  UiTest_Then([&] {
    // The box itself holds no control that takes the focus: the test gives
    // it one, focused when the box loses the keyboard.
    const UiHandle box = UiTest_ActiveDialog();
    const UiHandle edit =
        Ui_AddControl(box, UiControl{0x7d0, UiKind_Edit, UiS_TabStop | UiS_Border, "", 10, 20, 40, 13});
    UiTest_Focus(0x7d0);
    UiTest_Deactivate();
    EXPECT_EQ(gLoadChangesSavedFocus, edit);
    Ui_AddControl(box, UiControl{0x7d1, UiKind_Edit, UiS_TabStop | UiS_Border, "", 60, 20, 40, 13});
    Ui_SetFocus(box, 0x7d1);  // the focus moves elsewhere meanwhile
    UiTest_Reactivate();
    EXPECT_EQ(gLoadChangesSavedFocus, 0);
    EXPECT_EQ(Ui_FocusHandle(), edit);
    UiTest_AdvanceMs(1000);
  });
  EXPECT_EQ(Show_Load_Changes_Complete(0), 0);
  EXPECT_TRUE(UiTest_Failures().empty());
}
