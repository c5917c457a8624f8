// "Open File, Copy Speed 1 to Speed(s) x": the twelve take flags, cleared at
// every opening and set by their boxes.
#include "screens/speed_config/speed_copy.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/speed_set_import.h"

namespace {

using SpeedCopy = TuningTest;

constexpr int kFirstBox = 0x7E1, kCopyExit = 0x7D2;

TEST_F(SpeedCopy, OpeningClearsTheChoiceAndEachBoxSetsItsFlag) {
  gSpeedFileImport.gSpeedFile_Take.fill(1);  // an earlier opening's choice
  Run(SpeedCopy_Screen, {[] {
                           for (int k = 0; k < 12; ++k) EXPECT_FALSE(UiTest_Checked(kFirstBox + k)) << k;
                           EXPECT_EQ(UiTest_Caption(), "Open File, Copy Speed 1 to Speed(s) x");
                           UiTest_Click(kFirstBox + 2);  // "Copy to Current Speed 3"
                         },
                         [] { UiTest_Click(kFirstBox + 8); },   // "Copy to New Speed 3"
                         [] { UiTest_Click(kFirstBox + 11); },  // on and off again
                         [] { UiTest_Click(kFirstBox + 11); },
                         [] { UiTest_Click(kCopyExit); }});
  std::array<int32_t, 12> want{};
  want[2] = want[8] = 1;
  EXPECT_EQ(gSpeedFileImport.gSpeedFile_Take, want);
  Run(SpeedCopy_Screen, {[] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gSpeedFileImport.gSpeedFile_Take, (std::array<int32_t, 12>{}));
}

}  // namespace
