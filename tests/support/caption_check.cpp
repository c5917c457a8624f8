// Linked into every test program: a caption that the harness finds cut at
// the default screen size fails the test that showed it; one cut at another
// screen size is a note on stderr.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/ui/ui_test_harness.h"

namespace {

void ReportCutCaption(const UiTestCutCaption& c) {
  if (c.defaultSize)
    ADD_FAILURE() << "cut caption: " << c.Describe();
  else
    std::fprintf(stderr, "note, cut caption: %s\n", c.Describe().c_str());
}

const bool kReporterInstalled = (UiTest_SetCaptionReporter(ReportCutCaption), true);

}  // namespace
