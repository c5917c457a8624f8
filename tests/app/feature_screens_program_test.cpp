// The shift-lock feature screens whose fields share module words with other
// settings (the mast-limit horn-on time with the de-clutch delay, the
// trans-brake PWM frequency and the soft-stop vertical sensor voltage; the
// tilt override time with the high speed limit), opened and closed with
// nothing typed: PROGRAM and READ then find every setting as the plain round
// before left it.
#include "main_window_fixture.h"

#include <string>

#include "app/main_window_ids.h"
#include "app/pages/shift_lock_page.h"
#include "screens/features/tessarin_screens.h"
#include "support/settings_sides.h"

namespace {

struct FeatureProgramRow {
  const char* name;
  const char* profile;
  int opener;  // the shift-lock page's button
  int inner;   // a box of the opened screen that opens the screen under test
};

void PrintTo(const FeatureProgramRow& r, std::ostream* os) { *os << r.name; }

const FeatureProgramRow kFeatureProgramRows[] = {
    {"EatShiftS1", "tessarin-s1-complete", IDC_TESS_EatShift, 0},
    {"EatShiftEat", "tessarin-eat-complete", IDC_TESS_EatShift, 0},
    {"EatShiftMastOnly", "tessarin-mast-only-complete", IDC_TESS_EatShift, 0},
    {"MastLimitMastOnly", "tessarin-mast-only-complete", IDC_TESS_MastLimit, 0},
    {"TiltLimitMastOnly", "tessarin-mast-only-complete", IDC_TESS_MastLimit, IDC_ML_TiltOn},
};

class FeatureScreenProgram : public MainWindowTest, public ::testing::WithParamInterface<FeatureProgramRow> {};

// READ, COPY, PROGRAM and READ first, so that what the first PROGRAM
// recomputes (module_bytes_test lists it) is in the module; then COPY, the
// screen opened and closed with Esc, PROGRAM and READ.
TEST_P(FeatureScreenProgram, OpenedAndClosedTheModuleKeepsItsSettings) {
  const FeatureProgramRow& r = GetParam();
  Start(std::string(r.profile) + ":gen2");
  Run({[&] {
    UiTest_Click(IDC_BUTTON_Read);
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_Click(IDC_BUTTON_Program);
    UiTest_Click(IDC_BUTTON_Read);
    const sides::Snapshot read = sides::Current();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, 0);
    EXPECT_TRUE(UiTest_Shown(r.opener) && UiTest_Enabled(r.opener)) << "the opener is there";
    int opened = 0;
    UiTest_Then([&] {
      ++opened;
      if (r.inner != 0) {
        UiTest_Then([&] {
          ++opened;
          UiTest_Key(UiKey_Escape);
        });
        UiTest_Click(r.inner);
      }
      UiTest_Key(UiKey_Escape);
    });
    UiTest_Click(r.opener);
    EXPECT_EQ(opened, r.inner != 0 ? 2 : 1) << "every screen on the way opened";
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_Program);
    UiTest_Click(IDC_BUTTON_Read);
    EXPECT_EQ(sides::Join(sides::Differences(read, sides::Current())), "");
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

INSTANTIATE_TEST_SUITE_P(Screens, FeatureScreenProgram, ::testing::ValuesIn(kFeatureProgramRows),
                         [](const ::testing::TestParamInfo<FeatureProgramRow>& i) { return std::string(i.param.name); });

}  // namespace
