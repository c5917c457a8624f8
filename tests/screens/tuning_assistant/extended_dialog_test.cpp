// "Ardo1- Extended": the New flags follow their boxes and Esc keeps them;
// the Current boxes change no flag; speeds with separate reverse limits lose
// the extended algorithm only on modules with forward and reverse speeds.
#include "help_app_fixture.h"
#include "screens/tuning_assistant/ardo_extended.h"

namespace {

using ArdoExtended = HelpAppTest;

// Points at the New flag of speed n, so one index reaches all six although speeds 5 and 6 keep
// theirs under other names than 1 to 4. The index is one-based and unchecked: n must be 1 to 6, as
// 0 or 7 would read outside the table.
int32_t* NewFlag(int n) {
  int32_t* f[6] = {&gArdoNew.EnableArdo1Ext1AntiSaturationForSpeed1, &gArdoNew.EnableArdo1Ext1AntiSaturationForSpeed2,
                   &gArdoNew.EnableArdo1Ext1AntiSaturationForSpeed3, &gArdoNew.EnableArdo1Ext1AntiSaturationForSpeed4,
                   &gArdoNew.Xds2AntiSaturationForSpeed5,            &gArdoNew.Xds2AntiSaturationForSpeed6};
  return f[n - 1];
}
int32_t* CurFlag(int n) {
  int32_t* f[6] = {&gArdoCur.EnableArdo1Ext1AntiSaturationForSpeed1, &gArdoCur.EnableArdo1Ext1AntiSaturationForSpeed2,
                   &gArdoCur.EnableArdo1Ext1AntiSaturationForSpeed3, &gArdoCur.EnableArdo1Ext1AntiSaturationForSpeed4,
                   &gArdoCur.Xds2AntiSaturationForSpeed5,            &gArdoCur.Xds2AntiSaturationForSpeed6};
  return f[n - 1];
}
int Extended(UiHandle owner) { return ArdoExtended_Screen(owner); }

TEST_F(ArdoExtended, NewFlagsFollowTheBoxesAndCurrentOnesNever) {
  *CurFlag(1) = *CurFlag(6) = 1;
  *NewFlag(3) = 1;
  // Speed 7 has a flag in the same record but none of the six boxes, so the value set here must
  // still be there once the window has closed.
  gArdoNew.Xds2AntiSaturationForSpeed7 = 1;
  Run(Extended, {[] {
                   EXPECT_EQ(UiTest_Caption(), "Ardo1- Extended");
                   // Each column must be loaded from its own record: Current has speeds 1 and 6,
                   // New only speed 3. The differing patterns would show up swapped columns.
                   for (int n = 1; n <= 6; ++n) {
                     EXPECT_EQ(UiTest_Checked(kArdoExtendedBoxes[n - 1].cur), n == 1 || n == 6) << n;
                     EXPECT_EQ(UiTest_Checked(kArdoExtendedBoxes[n - 1].neu), n == 3) << n;
                     EXPECT_TRUE(UiTest_Enabled(kArdoExtendedBoxes[n - 1].neu)) << n;
                   }
                   UiTest_Click(kArdoExtendedBoxes[1].neu);  // speed 2 on
                   UiTest_Click(kArdoExtendedBoxes[2].neu);  // speed 3 off
                   UiTest_Click(kArdoExtendedBoxes[5].neu);  // speed 6 on
                   UiTest_Click(kArdoExtendedBoxes[0].cur);  // a Current box: no flag
                 },
                 [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(*NewFlag(2), 1) << "Esc keeps what was clicked";
  EXPECT_EQ(*NewFlag(3), 0);
  EXPECT_EQ(*NewFlag(6), 1);
  EXPECT_EQ(*CurFlag(1), 1);
  EXPECT_EQ(gArdoNew.Xds2AntiSaturationForSpeed7, 1);
  // The second opening loads the boxes from the flags again: the click on Current box 1 has left
  // no trace, while speed 2 in New comes back checked.
  Run(Extended, {[] {
                   EXPECT_TRUE(UiTest_Checked(kArdoExtendedBoxes[0].cur));
                   EXPECT_TRUE(UiTest_Checked(kArdoExtendedBoxes[1].neu));
                   UiTest_Click(IDC_EXT_Exit);
                 }});
  EXPECT_TRUE(Msg_Recorded().empty());
}

TEST_F(ArdoExtended, SeparateReverseSpeedsLoseTheAlgorithmOnlyWithForwardAndReverseSpeeds) {
  for (bool feature : {false, true}) {
    SCOPED_TRACE(feature ? "forward and reverse speeds" : "no forward and reverse speeds");
    gPfArdo_ForwAndRevSpeedsForSpeeds18 = feature ? 1 : 0;
    // All flags are set again on each pass, so a 0 found afterwards can only come from this
    // opening.
    for (int n = 1; n <= 6; ++n) *CurFlag(n) = *NewFlag(n) = 1;
    // Entries count from 0, so [2] is speed 3 and [4] is speed 5. Each limit is set in one record
    // only, yet the speed must lose the algorithm in both columns: one side is enough.
    gArdoNew.Xds2SeparateForwRevSpeedLimits[2].SeparateRevSpeed = 1;  // speed 3, New only
    gArdoCur.Xds2SeparateForwRevSpeedLimits[4].SeparateRevSpeed = 1;  // speed 5, Current only
    Run(Extended, {[feature] {
                     for (int n = 1; n <= 6; ++n) {
                       const bool cleared = feature && (n == 3 || n == 5);
                       for (int id : {kArdoExtendedBoxes[n - 1].cur, kArdoExtendedBoxes[n - 1].neu}) {
                         EXPECT_EQ(UiTest_Checked(id), !cleared) << n;
                         EXPECT_EQ(UiTest_Enabled(id), !cleared) << n;
                       }
                     }
                     UiTest_CloseBox();
                   }});
    // The flags must be 0 as well, not just the boxes unchecked and disabled, although nothing was
    // clicked before the window closed.
    for (int n = 1; n <= 6; ++n) {
      const bool cleared = feature && (n == 3 || n == 5);
      EXPECT_EQ(*CurFlag(n), cleared ? 0 : 1) << n;
      EXPECT_EQ(*NewFlag(n), cleared ? 0 : 1) << n;
    }
  }
}

}  // namespace
