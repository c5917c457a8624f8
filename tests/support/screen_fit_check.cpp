// Linked into every test program: the harness's fit check fails the test
// that showed a window reaching beyond the screen. Besides the screen the
// tests run on, every window is checked as it would open on the smallest
// desktop the program is used on, 1024 x 768, at each screen size the
// Screen Size menu offers there.
#include <gtest/gtest.h>

#include <string>

#include "app/screen_size.h"
#include "platform/ui/ui_test_harness.h"

namespace {

constexpr int kSmallDesktopW = 1024, kSmallDesktopH = 768;

void ReportOutOfScreen(const UiTestOutOfScreen& o) { ADD_FAILURE() << "out of screen: " << o.Describe(); }

std::vector<UiTestFitScreen> SmallDesktopSizes() {
  std::vector<UiTestFitScreen> out;
  const int32_t limit = ScreenSize_Limit(ScreenSize_ClassFromHeight(kSmallDesktopH));
  for (int32_t size = 1; size <= limit; ++size) {
    const DialogFontChoice f = ScreenSize_DialogFont(size);
    out.push_back({std::to_string(kSmallDesktopW) + " x " + std::to_string(kSmallDesktopH) + " at Size " +
                       std::to_string(size),
                   kSmallDesktopW, kSmallDesktopH, f.Face, f.Points});
  }
  return out;
}

const bool kFitCheckInstalled = (UiTest_SetFitReporter(ReportOutOfScreen), UiTest_SetFitScreens(SmallDesktopSizes()), true);

}  // namespace
