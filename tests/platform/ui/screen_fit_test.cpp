// Windows fitted to the screen: a window larger than the work area shrinks
// to it and scrolls its client (every control keeps its place and can be
// brought into view), a window placed beyond an edge is moved onto the
// screen; and the harness's fit check, which finds what reaches beyond.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/ui_test_harness.h"

namespace {

std::vector<UiTestOutOfScreen> gFitReported;
void FitRecord(const UiTestOutOfScreen& o) { gFitReported.push_back(o); }

constexpr int kFitExit = 0x301, kFitFirst = 0x302;

class ScreenFit : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    gFitReported.clear();
    previous_ = UiTest_SetFitReporter(FitRecord);
    screens_ = UiTest_FitScreens();
    UiTest_SetFitScreens({});
  }
  void TearDown() override {
    UiTest_End();
    UiTest_SetFitReporter(previous_);
    UiTest_SetFitScreens(screens_);
  }
  // A window of w x h dialog units ("Arial" 8: 740 units are 1110 px) with
  // an edit at its top-left and Exit at its bottom-right corner.
  static UiHandle Build(UiHandle owner, int x, int y, int w, int h, uint32_t style, const char* caption = "Wide") {
    const UiDialogDef def = {caption, x, y, w, h, UiD_Caption | UiD_SysMenu | style, nullptr, 0};
    UiHandle d = Ui_DialogCreate(owner, def, nullptr);
    Ui_AddControl(d, {kFitFirst, UiKind_Edit, UiS_TabStop | UiS_Border, "", 4, 4, 40, 13});
    Ui_AddControl(d, {kFitExit, UiKind_Button, UiS_TabStop, "Exit", w - 54, h - 18, 50, 14});
    return d;
  }
  UiTestFitReporter previous_ = nullptr;
  std::vector<UiTestFitScreen> screens_;
};

bool Within(const UiRect& r, int x, int y, int w, int h) {
  return r.left >= x && r.top >= y && r.right <= x + w && r.bottom <= y + h;
}

TEST_F(ScreenFit, EveryWindowOpensWithinTheWorkAreaAndEachControlCanBeReached) {
  struct Case {
    const char* what;
    int x, y, w, h;  // the window, dialog units
    uint32_t style;
    bool owned;      // placed from the owner's client
    bool exitInView;  // Exit shows without scrolling
  };
  const Case cases[] = {
      {"a window that fits", 0, 0, 300, 200, UiD_Center, false, true},
      // Too large at its font: it opens at a smaller one and shows whole.
      {"wider than the screen", 0, 0, 740, 200, UiD_Center, false, true},
      {"taller than the screen", 0, 0, 300, 600, UiD_Center, false, true},
      {"larger both ways", 0, 0, 740, 600, UiD_Center, false, true},
      // Too large at any font the screen sizes use: it scrolls.
      {"larger than any font fits", 0, 0, 1800, 1200, UiD_Center, false, false},
      {"placed beyond the right edge", 700, 300, 300, 100, 0, true, true},
  };
  UiTest_SetWorkArea(0, 0, 1024, 768);
  const UiDialogDef ownerDef = {"Owner", 0, 0, 200, 100, UiD_Caption, nullptr, 0};
  UiHandle owner = Ui_DialogCreate(0, ownerDef, nullptr);
  Ui_DialogShowModeless(owner);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiHandle d = Build(c.owned ? owner : 0, c.x, c.y, c.w, c.h, c.style, c.what);
    Ui_DialogShowModeless(d);
    EXPECT_TRUE(Within(UiTest_WindowRect(d), 0, 0, 1024, 768));
    // Only an Exit that needs scrolling to be seen is out of reach: a
    // window's commands show as it opens.
    const size_t before = gFitReported.size();
    EXPECT_EQ(UiTest_CheckFit(d), c.exitInView ? 0 : 1) << (gFitReported.empty() ? "" : gFitReported.back().Describe());
    if (!c.exitInView && gFitReported.size() > before) {
      EXPECT_EQ(gFitReported.back().id, kFitExit);
      EXPECT_NE(gFitReported.back().why.find("the window shows unscrolled"), std::string::npos)
          << gFitReported.back().Describe();
    }
    EXPECT_TRUE(UiTest_ControlInView(d, kFitFirst));
    EXPECT_EQ(UiTest_ControlInView(d, kFitExit), c.exitInView);
    // The keyboard brings Exit into view.
    Ui_SetFocus(d, kFitExit);
    UiTest_Pump();
    EXPECT_TRUE(UiTest_ControlInView(d, kFitExit));
    Ui_DestroyDialog(d);
  }
}

// A window too wide for the screen at its font opens at a smaller one, the
// fonts set on its controls shrunk alike: the whole window shows, and on a
// screen with room it opens at the font it asked for.
TEST_F(ScreenFit, AWindowTooLargeOpensAtASmallerFontAndShowsWhole) {
  struct Desk {
    int w, h;
    bool smaller;
  };
  for (const Desk& desk : {Desk{1920, 1080, false}, Desk{1024, 768, true}}) {
    SCOPED_TRACE(desk.w);
    UiTest_SetWorkArea(0, 0, desk.w, desk.h);
    UiHandle d = Build(0, 0, 0, 740, 300, UiD_Center);
    Ui_SetFont(d, kFitExit, UiFont{"Arial", 12, false});
    Ui_DialogShowModeless(d);
    EXPECT_TRUE(Within(UiTest_WindowRect(d), 0, 0, desk.w, desk.h));
    EXPECT_TRUE(UiTest_ControlInView(d, kFitExit));
    EXPECT_EQ(UiTest_CheckFit(d), 0) << (gFitReported.empty() ? "" : gFitReported.back().Describe());
    const int wide = Ui_DuToPxX(d, 740);
    EXPECT_EQ(wide < 1110, desk.smaller) << wide;  // 1110 px at "Arial" 8
    EXPECT_EQ(UiTest_FontPx(d, kFitExit) < 16, desk.smaller) << UiTest_FontPx(d, kFitExit);
    Ui_DestroyDialog(d);
  }
}

// A window that can be resized does not scroll: it shrinks to the work area
// and its handler lays it out at that size, Exit at its corner in view.
TEST_F(ScreenFit, AResizableWindowShrinksToTheScreenAndIsLaidOutThere) {
  UiTest_SetWorkArea(0, 0, 1024, 600);
  static int sizes = 0;
  sizes = 0;
  UiHandle d = Build(0, 0, 0, 740, 600, UiD_Center | UiD_MaximizeBox);
  Ui_SetHandler(d, [](UiHandle dlg, const UiEvent& ev) -> intptr_t {
    if (ev.msg == UiMsg_Size) {
      ++sizes;
      const int w = Ui_PxToDuX(dlg, static_cast<int>(ev.wParam)), h = Ui_PxToDuY(dlg, static_cast<int>(ev.lParam));
      Ui_Move(dlg, kFitExit, w - 54, h - 18, 50, 14);
    }
    if (ev.msg == UiMsg_Command && ev.id == 2) Ui_EndDialog(dlg, 0);
    return 0;
  });
  UiTest_Then([] {
    const UiHandle a = UiTest_ActiveDialog();
    EXPECT_TRUE(Within(UiTest_WindowRect(a), 0, 0, 1024, 600));
    EXPECT_GT(sizes, 0) << "the handler heard the size it has";
    EXPECT_TRUE(UiTest_ControlInView(a, kFitExit));
    EXPECT_EQ(UiTest_CheckFit(a), 0) << (gFitReported.empty() ? "" : gFitReported.back().Describe());
    UiTest_Key(UiKey_Escape);
  });
  Ui_DialogModal(d);
  EXPECT_TRUE(gFitReported.empty()) << gFitReported.front().Describe();
}

TEST_F(ScreenFit, ClickingAnExitScrolledIntoViewEndsTheDialog) {
  UiTest_SetWorkArea(0, 0, 1024, 768);
  UiHandle d = Build(0, 0, 0, 1800, 1200, UiD_Center);
  Ui_SetHandler(d, [](UiHandle dlg, const UiEvent& ev) -> intptr_t {
    if (ev.msg == UiMsg_Command && ev.id == kFitExit) Ui_EndDialog(dlg, 7);
    return 0;
  });
  UiTest_Then([] { UiTest_Click(kFitExit); });
  EXPECT_EQ(Ui_DialogModal(d), 7);
  // The check finds the Exit that had to be scrolled to, and only it.
  ASSERT_EQ(gFitReported.size(), 1u);
  EXPECT_EQ(gFitReported[0].id, kFitExit);
}

TEST_F(ScreenFit, CheckFindsAControlBeyondItsWindowAndNamesTheScreen) {
  UiTest_SetFitScreens({{"1024 x 768 at Size 4", 1024, 768, "Arial", 9}});
  const UiDialogDef def = {"Edges", 0, 0, 200, 100, UiD_Caption | UiD_Center, nullptr, 0};
  UiHandle d = Ui_DialogCreate(0, def, nullptr);
  Ui_AddControl(d, {0x310, UiKind_Button, 0, "Next", 170, 80, 50, 14});  // 20 units past the right edge
  Ui_AddControl(d, {0x311, UiKind_Rect, 0, "", 0, 90, 202, 10});         // a band may run past the edge
  Ui_AddControl(d, {0x312, UiKind_Button, UiS_Disabled, "Off", 190, 80, 50, 14});  // disabled: nothing to reach
  Ui_DialogShowModeless(d);
  EXPECT_EQ(UiTest_CheckFit(d), 2);
  ASSERT_EQ(gFitReported.size(), 2u);
  EXPECT_EQ(gFitReported[0].id, 0x310);
  EXPECT_EQ(gFitReported[0].text, "Next");
  EXPECT_EQ(gFitReported[0].screen, "this screen (1920 x 1080)");
  EXPECT_EQ(gFitReported[1].screen, "1024 x 768 at Size 4");
  EXPECT_NE(gFitReported[1].Describe().find("beyond the window's client"), std::string::npos)
      << gFitReported[1].Describe();
  // Once per test: the window's going finds nothing new.
  Ui_DestroyDialog(d);
  EXPECT_EQ(gFitReported.size(), 2u);
}

// On a screen the window would scroll on, a button beyond the part it shows
// unscrolled is out of reach; an edit there is left to the scroll bars.
TEST_F(ScreenFit, CheckCountsAButtonThatNeedsScrollingAsOutOfReach) {
  UiTest_SetFitScreens({{"1024 x 768 at Size 4", 1024, 768, "Arial", 9}});
  const UiDialogDef def = {"Wide", 0, 0, 1200, 200, UiD_Caption | UiD_Center, nullptr, 0};
  UiHandle d = Ui_DialogCreate(0, def, nullptr);
  Ui_AddControl(d, {0x320, UiKind_Edit, UiS_Border, "", 1100, 20, 40, 13});
  Ui_AddControl(d, {0x321, UiKind_Button, 0, "Exit", 1120, 180, 50, 14});
  Ui_AddControl(d, {0x322, UiKind_Button, 0, "Go", 10, 180, 50, 14});
  Ui_DialogShowModeless(d);
  EXPECT_EQ(UiTest_CheckFit(d), 1);
  ASSERT_EQ(gFitReported.size(), 1u);
  EXPECT_EQ(gFitReported[0].id, 0x321);
  EXPECT_EQ(gFitReported[0].screen, "1024 x 768 at Size 4");
  EXPECT_NE(gFitReported[0].why.find("the window shows unscrolled"), std::string::npos) << gFitReported[0].Describe();
  Ui_DestroyDialog(d);
}

// The screens every test checks its windows for: 1024 x 768 at each size its
// Screen Size menu offers (the program's tests install them).
TEST_F(ScreenFit, TestsCheckEveryWindowOnTheSmallDesktopAtEachOfferedSize) {
  ASSERT_EQ(screens_.size(), 4u);
  EXPECT_EQ(screens_[0].name, "1024 x 768 at Size 1");
  EXPECT_EQ(screens_[3].name, "1024 x 768 at Size 4");
  EXPECT_EQ(screens_[3].face, "Arial");
  EXPECT_EQ(screens_[3].points, 9);
}

}  // namespace
