// The focus passing through the New boxes of the shift-lock and shut-down
// pages and of the screens they open, with nothing typed, changes no
// setting: a box whose text still shows its value takes nothing, neither
// the box's rounding of the value nor the row's own rule (a partner that
// follows it, a clip to a neighbour). Complete simulated modules, after
// READ and COPY; each box in turn gets the focus, then the screen closes
// with Esc (a page's focus goes back to its first box).
#include "main_window_fixture.h"

#include <set>

#include "app/main_commands.h"
#include "app/main_window_ids.h"
#include "app/pages/shift_lock_page.h"
#include "app/pages/shutdown_page.h"
#include "screens/features/tessarin_screens.h"
#include "support/settings_sides.h"

namespace {

struct PassRow {
  const char* name;
  const char* profile;
  int tab;                // the page
  int opener;             // the page button; 0: the page's own boxes
  std::vector<int> boxes;  // the New boxes, in the order the focus visits them
  // What the screen's opening sets by rule (as the untouched table says).
  std::set<std::string> rebuilt = {};
  int inner = 0;  // a box of the opened screen that opens the screen under test
};

void PrintTo(const PassRow& r, std::ostream* os) { *os << r.name; }

class FocusPassing : public MainWindowTest, public ::testing::WithParamInterface<PassRow> {};

TEST_P(FocusPassing, ChangesNoSetting) {
  const PassRow& r = GetParam();
  Start(std::string(r.profile) + ":gen2");
  Run({[&] {
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_Read);
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, r.tab - 1);
    const sides::Snapshot before = sides::All();
    auto pass = [&] {
      for (int box : r.boxes) {
        EXPECT_TRUE(UiTest_Shown(box) && UiTest_Enabled(box)) << std::hex << box;
        UiTest_Focus(box);
      }
    };
    if (r.opener == 0) {
      pass();
      UiTest_Focus(r.boxes.front());
    } else {
      UiTest_Then([&] {
        if (r.inner != 0) {
          UiTest_Then([&] {
            pass();
            UiTest_Key(UiKey_Escape);
          });
          UiTest_Click(r.inner);
        } else {
          pass();
        }
        UiTest_Key(UiKey_Escape);
      });
      UiTest_Click(r.opener);
      EXPECT_EQ(UiTest_PendingSteps(), 0u);
    }
    EXPECT_EQ(sides::Join(sides::Differences(before, sides::All(), r.rebuilt)), "");
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

const PassRow kPassRows[] = {
    {"ShiftLockPage", "tessarin-gen2-complete", 1, 0,
     {0x409, 0x41D, 0x40D, 0x40E, 0x41F, 0x421, 0x423, 0x42B, 0x436, 0x42D, 0x437}},
    {"EatShift", "tessarin-eat-complete", 1, IDC_TESS_EatShift,
     {IDC_EAT_UpNew, IDC_EAT_DownNew, IDC_EAT_OffsetNew, IDC_EAT_FilterNew}},
    {"MastLimit", "tessarin-mast-only-complete", 1, IDC_TESS_MastLimit,
     {IDC_ML_HiV, IDC_ML_LoV, IDC_ML_HiSetMs, IDC_ML_LoResetMs, IDC_ML_HornOnMs, IDC_ML_HornOffMs, IDC_ML_DynV,
      IDC_ML_UpperV, IDC_ML_Apps1Clip, IDC_ML_Apps2Clip, IDC_ML_QualV, IDC_ML_WindowMs}},
    {"TiltLimit", "tessarin-mast-only-complete", 1, IDC_TESS_MastLimit,
     {IDC_TL_NoGoV, IDC_TL_GoV, IDC_TL_DeadHeadV, IDC_TL_StaticV, IDC_TL_OverrideS, IDC_TL_TripCount}, {}, IDC_ML_TiltOn},
    {"WetBrake", "tessarin-wet-brake-complete", 1, IDC_TESS_WetBrake,
     {IDC_WB_FreqNew, IDC_WB_DutyNew, IDC_WB_AboveNew, IDC_WB_BelowNew, IDC_WB_TimerNew}},
    {"SoftStop", "tessarin-soft-stop-complete", 1, IDC_TESS_SoftStop,
     {IDC_SS_FreqNew, IDC_SS_MaxDutyNew, IDC_SS_VertVNew, IDC_SS_RefVNew, IDC_SS_VertDutyNew, IDC_SS_StartVNew,
      IDC_SS_StartDutyNew, IDC_SS_ClipVNew, IDC_SS_DeadVNew, IDC_SS_Apps1New, IDC_SS_Apps2New},
     {"new.tess.SoftStopPWMSolenoidCurrentSensorMaxDutyV"}},
    {"TransBrake", "tessarin-trans-brake-complete", 1, IDC_TESS_EngineBrakeNew,
     {0x6B4, 0x6B5, 0x6D1, 0x6D2, 0x6B6, 0x6B7, 0x6B8},
     {"cur.tess.TransBrake*EngineBrake", "new.tess.TransBrake*EngineBrake"}},
    {"ShutDownPage", "shutdown-s1-complete", 3, 0, {0x4B6, 0x4B7, 0x4B8, 0x4C4, 0x4C5, 0x4C6, 0x4C7}},
    {"ShutDownPageT6", "ardo-t6-complete", 3, 0, {0x4B6, 0x510, 0x4B7, 0x511, 0x4B8, 0x4C4, 0x4C5}},
    {"ShutDownOptions", "shutdown-s1-can-complete", 3, IDC_SD_OptionsNew, {0x6C2}},
    {"ShutDownOptionsT6", "ardo-t6-complete", 3, IDC_SD_OptionsNew, {0x6D8}},
};

INSTANTIATE_TEST_SUITE_P(Pages, FocusPassing, ::testing::ValuesIn(kPassRows),
                         [](const ::testing::TestParamInfo<PassRow>& i) { return std::string(i.param.name); });

}  // namespace
