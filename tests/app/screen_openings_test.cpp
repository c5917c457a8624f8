// Every screen the main window opens goes whole when it closes: a tour of
// a module's pages and menu (tests/support/screen_tour.h) opens each once,
// and each opening leaves the live widgets, dialogs and controls as they
// were before it.
#include "support/screen_tour_test.h"

namespace {

class ScreenOpenings : public ScreenTourTest {};

// The access module: its pages open windows and file dialogs.
TEST_F(ScreenOpenings, EachWindowGoesWholeWhenItCloses) {
  std::vector<TourOpening> openings;
  ASSERT_TRUE(ScreenTour_Run("access-s1-complete:gen2", openings));
  int opened = 0;
  for (const TourOpening& o : openings) {
    SCOPED_TRACE(o.name);
    opened += o.opened;
    EXPECT_EQ(o.after, o.before);
  }
  EXPECT_GE(opened, 10) << "the tour reaches the screens";
}

}  // namespace
