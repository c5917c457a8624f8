// "Velomance Help App" driven through the harness: opening and the
// direction box, the copy section's cloning, the boiler-plate levels, the
// tuning fields, each section's guard, "Copy to Screen" and "Cancel" in both
// directions, and the page refresh that follows them.
#include "help_app_fixture.h"
#include "settings/sensor_scaling.h"

namespace {

using HelpApp = HelpAppTest;
const HelpRowIds& Row(int n) { return kHelpRows[n - 1]; }

// The 28 controls of speed n.
std::vector<int> SpeedControls(int n) {
  // Two clone buttons, five source and five target cells, four level buttons, six level cells and
  // six tuning fields: 2 + 5 + 5 + 4 + 6 + 6 = 28.
  const HelpRowIds& r = Row(n);
  std::vector<int> ids{r.src, r.dst};
  for (int id : r.srcCells) ids.push_back(id);
  for (int id : r.dstCells) ids.push_back(id);
  for (int id : r.bp) ids.push_back(id);
  for (int id : r.bpCells) ids.push_back(id);
  for (int id : r.tune) ids.push_back(id);
  return ids;
}
std::vector<std::string> Cells(const int* ids, int count) {
  std::vector<std::string> t;
  for (int c = 0; c < count; ++c) t.push_back(UiTest_Text(ids[c]));
  return t;
}
// A blanked cell holds one space, while a source cell of a speed that is off at opening has an
// empty text, so the two states compare as different.
const std::vector<std::string> kBlankRow(5, " ");

TEST_F(HelpApp, OpeningShowsTheSpeedsThatAreOnAndDisablesTheOthers) {
  Forward(2, 120, 2.25L, 1000, 100, 50);
  Forward(4, 80, 1.5L, 500, 60, 30);
  Forward(5, 70, 1.0L, 1, 2, 3);  // no six-speed support: switched off at opening
  Help({[] {
          EXPECT_EQ(UiTest_Caption(), "Velomance Help App");
          EXPECT_EQ(UiTest_Text(IDC_HELP_Title), "Velomance Help App");
          EXPECT_FALSE(UiTest_Enabled(IDC_HELP_Reverse));
          EXPECT_FALSE(UiTest_Checked(IDC_HELP_Reverse));
          EXPECT_TRUE(UiTest_Checked(Row(2).src)) << "the first speed that is on";
          EXPECT_TRUE(UiTest_Checked(IDC_HELP_CopyToNC));
          for (int n = 1; n <= 6; ++n) EXPECT_TRUE(UiTest_Checked(Row(n).bp[0])) << n;
          EXPECT_EQ(Cells(Row(2).srcCells, 5), (std::vector<std::string>{"120", "2.250", "1000", "100", "50"}));
          EXPECT_EQ(UiTest_Text(Row(2).tune[0]), "1000");
          EXPECT_EQ(UiTest_Text(Row(4).tune[4]), "30");
          for (int n : {1, 3, 5, 6})
            for (int id : SpeedControls(n)) EXPECT_FALSE(UiTest_Enabled(id)) << n << " " << id;
          for (int id : SpeedControls(2)) EXPECT_TRUE(UiTest_Enabled(id)) << id;
          EXPECT_EQ(UiTest_Text(Row(5).srcCells[0]), "") << "a speed that is off gets no values";
          EXPECT_EQ(Ui_GetBackground(UiTest_ActiveDialog(), Row(2).srcCells[0]), UiColor_Default);
          UiTest_Key(UiKey_Escape);
        }});
  EXPECT_EQ(gArdoNew.Xds2Velomance5AlgorithmTurnedON, 0) << "stays off after the window closed";
  // The fixture sets this to 0, so the 1 was written by the opening: without forward and reverse
  // speeds the window works on the forward ones.
  EXPECT_EQ(gHelpForward, 1);
}

TEST_F(HelpApp, TheDirectionBoxSwitchesTheSpeedsAndIsKeptForTheNextOpening) {
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  gPfArdo_6SpeedSupportZoneStop = 1;
  Forward(1, 100, 2.0L, 700, 70, 7);
  Reverse(1, 60, 3.0L, 300, 30, 3);
  Forward(6, 90, 2.5L, 900, 90, 9);
  Help({[] {
          EXPECT_EQ(UiTest_Text(IDC_HELP_Title), "Velomance Help App - Forward Speeds");
          EXPECT_EQ(UiTest_Text(Row(1).srcCells[2]), "700");
          // Leaves a level chosen while the direction changes. The choice must fall back to N/C,
          // or gains computed from the forward speed could be copied onto the reverse one.
          UiTest_Click(Row(1).bp[1]);  // "Hot", then the box
          UiTest_Click(IDC_HELP_Reverse);
        },
        [] {
          EXPECT_EQ(UiTest_Text(IDC_HELP_Title), "Velomance Help App - Reverse Speeds");
          EXPECT_EQ(Cells(Row(1).srcCells, 5), (std::vector<std::string>{"60", "3.000", "300", "30", "3"}));
          EXPECT_TRUE(UiTest_Checked(Row(1).bp[0])) << "back at N/C";
          EXPECT_NE(UiTest_Text(Row(1).bpCells[0]), " ") << "the level's numbers stay";
          EXPECT_EQ(Cells(Row(1).dstCells, 5), kBlankRow);
          EXPECT_EQ(Ui_GetBackground(UiTest_ActiveDialog(), Row(1).tune[0]), Ui_Rgb(255, 213, 191));
          EXPECT_EQ(Ui_GetBackground(UiTest_ActiveDialog(), Row(6).dstCells[4]), Ui_Rgb(255, 213, 191));
          UiTest_Shot("HelpApp.Reverse");
          UiTest_CloseBox();
        }});
  EXPECT_EQ(gHelpBpNC[0], 1);
  // The work area outlives the window. The first opening came up in Forward although gHelpForward
  // started at 0; from then on the last direction is kept, so this one starts in Reverse with the
  // box untouched.
  Help({[] {
          EXPECT_TRUE(UiTest_Checked(IDC_HELP_Reverse));
          EXPECT_EQ(UiTest_Text(IDC_HELP_Title), "Velomance Help App - Reverse Speeds");
          EXPECT_EQ(UiTest_Text(Row(1).tune[0]), "300");
          UiTest_Click(IDC_HELP_Reverse);
        },
        [] {
          EXPECT_EQ(UiTest_Text(Row(1).tune[0]), "700");
          EXPECT_EQ(Ui_GetBackground(UiTest_ActiveDialog(), Row(1).tune[0]), UiColor_Default);
          UiTest_Shot("HelpApp.Forward");
          UiTest_Click(IDC_HELP_TuneExit);
        }});
}

TEST_F(HelpApp, CloningCopiesTheSourceWordForWordIntoTheTarget) {
  gPfArdo_6SpeedSupportZoneStop = 1;
  // 40000 needs all sixteen bits of a word, and 12.6 must arrive as 13: the clone carries the
  // rounded words, not the settings as they stand.
  Forward(1, 100, 2.0L, 40000, 12.6L, 7);
  Forward(3, 50, 1.0L, 10, 20, 30);
  Forward(4, 60, 1.2L, 11, 21, 31);
  gArdoNew.SpeedLimit3Apps1Dig = 333;
  Help({[] { UiTest_Click(Row(3).dst); },
        [] {
          EXPECT_EQ(Cells(Row(3).dstCells, 5), (std::vector<std::string>{"100", "2.000", "40000", "13", "7"}));
          EXPECT_EQ(Cells(Row(1).dstCells, 5), kBlankRow);
          UiTest_Click(Row(4).src);  // another source leaves the target row alone
        },
        [] {
          EXPECT_EQ(UiTest_Text(Row(3).dstCells[2]), "40000");
          // With speed 1 as the source again, a new target is picked. Speed 3's row must go blank,
          // since only one speed at a time can be the target.
          UiTest_Click(Row(1).src);
          UiTest_Click(Row(4).dst);
        },
        [] {
          EXPECT_EQ(Cells(Row(3).dstCells, 5), kBlankRow);
          EXPECT_EQ(UiTest_Text(Row(4).dstCells[0]), "100");
          UiTest_Click(IDC_HELP_CloneCopy);
        },
        [] {
          // Speed 4 alone took the clone; speed 3 and speed 1 as they were.
          EXPECT_EQ(Gains(4, true), (std::vector<Real>{40000, 13, 7, 40000, 13, 7}));
          EXPECT_EQ(gArdoNew.SpeedLimit4OnHz, 100);
          EXPECT_EQ(gArdoNew.SpeedLimit4Apps1V, 2.0L);
          EXPECT_EQ(Gains(3, true), (std::vector<Real>{10, 20, 30, 10, 20, 30}));
          EXPECT_EQ(gArdoNew.SpeedLimit3Apps1Dig, 333);
          // Cancel puts back what the target held when the window opened, 11, 21 and 31 at 60 Hz.
          // Speed 1 was not a target, yet its Ki of 12.6 has become 13 by then.
          UiTest_Click(IDC_HELP_CloneCancel);
        },
        [] {
          EXPECT_EQ(Gains(4, true), (std::vector<Real>{11, 21, 31, 11, 21, 31}));
          EXPECT_EQ(gArdoNew.SpeedLimit4OnHz, 60);
          EXPECT_EQ(Gains(1, true), (std::vector<Real>{40000, 13, 7, 40000, 13, 7})) << "whole numbers now";
          UiTest_Click(IDC_HELP_CloneExit);
        }});
  EXPECT_TRUE(Msg_Recorded().empty());
}

TEST_F(HelpApp, CloningPercentThrottleTakesTheSourcesDigitalValues) {
  gPfArdo_PctThrottleEnabled = 1;
  // Both voltages are 0, since with percent throttle the digital values are what the clone
  // carries. Speed 2 starts at 800, so the 400 found later can only have come from speed 1.
  Forward(1, 100, 0, 500, 50, 5);
  Forward(2, 70, 0, 200, 20, 2);
  gArdoNew.SpeedLimit1Apps1Dig = 400;
  gArdoNew.SpeedLimit1Apps2Dig = 410;
  gArdo_SpeedLimitAppsSync[0] = 1;
  gArdoNew.SpeedLimit2Apps1Dig = 800;
  Help({[] { UiTest_Click(Row(2).dst); }, [] { UiTest_Click(IDC_HELP_CloneCopy); }, [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gArdoNew.SpeedLimit2Apps1Dig, 400);
  EXPECT_EQ(gArdoNew.SpeedLimit2Apps2Dig, 410);
  EXPECT_EQ(gArdo_SpeedLimitAppsSync[1], 1);
  EXPECT_EQ(gArdoNew.SpeedLimit2OnHz, 100);
}

TEST_F(HelpApp, ReverseCloneRecomputesTheCountsAndADirectionChangeResetsTheTarget) {
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  gPfArdo_6SpeedSupportZoneStop = 1;
  Forward(1, 100, 2.0L, 500, 50, 5);
  Forward(2, 70, 1.0L, 200, 20, 2);
  Reverse(1, 60, 2.5L, 300, 30, 3);
  Reverse(2, 40, 1.0L, 100, 10, 1);
  // A marker: the reverse copy must replace the 9 with the counts of the source's 2.5 V.
  gSpeedSetAppsCounts.Entries[1].Apps1Dig = 9;
  Help({[] { UiTest_Click(Row(2).dst); },
        [] {
          UiTest_Click(IDC_HELP_Reverse);  // the target goes back to N/C
        },
        [] {
          EXPECT_TRUE(UiTest_Checked(IDC_HELP_CopyToNC));
          EXPECT_EQ(Cells(Row(2).dstCells, 5), kBlankRow);
          // The target is back at N/C, so this click must leave both directions alone. The next
          // step checks it on speed 2: Kp 100 in reverse and 200 forward.
          UiTest_Click(IDC_HELP_CloneCopy);  // writes nothing
        },
        [] {
          // The first index is the speed less 1 and the second picks the value: slot 0 holds the
          // reverse frequency, slot 1 the reverse Kp.
          EXPECT_EQ(gArdo_Xds2SeparateForwRevVloMancePreserves[1][1], 100);
          EXPECT_EQ(Gains(2, true)[0], 200);
          UiTest_Click(Row(2).dst);
        },
        [] {
          EXPECT_EQ(UiTest_Text(Row(2).dstCells[0]), "60");
          UiTest_Click(IDC_HELP_CloneCopy);
        },
        [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(Gains(2, false), (std::vector<Real>{300, 30, 3, 300, 30, 3}));
  EXPECT_EQ(gArdo_Xds2SeparateForwRevVloMancePreserves[1][0], 60);
  EXPECT_EQ(gArdoNew.Xds2SeparateForwRevSpeedLimits[1].OnHz, 60);
  // Voltage and counts part here: the target keeps its stored 1.0 V, while its counts are computed
  // from the source's 2.5 V.
  EXPECT_EQ(gArdoNew.Xds2SeparateForwRevSpeedLimits[1].Apps1V, 1.0L) << "the voltages are not written";
  EXPECT_EQ(gSpeedSetAppsCounts.Entries[1].Apps1Dig, Sensor_ValueToCounts_A(2.5L));
  EXPECT_EQ(gSpeedSetAppsCounts.Entries[1].Apps2Dig, Sensor_ValueToCounts_B(2.5L));
  EXPECT_EQ(Gains(2, true), (std::vector<Real>{200, 20, 2, 200, 20, 2})) << "forward untouched";
}

TEST_F(HelpApp, EachSectionRefusesWhileAnotherHasAChoice) {
  Forward(1, 100, 2.0L, 500, 50, 5);
  const std::vector<Real> before = Gains(1, true);
  Help({[] {
          // The first two copy clicks meet a chosen level, the last two a chosen clone target. The
          // tuning copy appears in both halves because either choice blocks it, whereas the
          // cloning and boiler-plate copies block each other.
          UiTest_Click(Row(1).bp[2]);  // "Medium"
          UiTest_Click(IDC_HELP_CloneCopy);
          UiTest_Click(IDC_HELP_TuneCopy);
          UiTest_Click(Row(1).bp[0]);
          UiTest_Click(Row(1).dst);
          UiTest_Click(IDC_HELP_BpCopy);
          UiTest_Click(IDC_HELP_TuneCopy);
        },
        [] { UiTest_Key(UiKey_Escape); }});
  const std::vector<std::string> want = {
      "You CANNOT copy Cloning Parameters while Boiler Plate parameters are selected. Click on the Boiler Plate "
      "'N/C' Radio Buttons first.",
      "You CANNOT copy Tuning Parameters while Cloning or Boiler Plate parameters are selected. Click on the 'N/C' "
      "Radio Buttons first.",
      "You CANNOT copy Boiler Plate Parameters while Cloning parameters are selected. Click on the Cloning 'N/C' "
      "Radio Button first.",
      "You CANNOT copy Tuning Parameters while Cloning or Boiler Plate parameters are selected. Click on the 'N/C' "
      "Radio Buttons first."};
  EXPECT_EQ(Texts(), want);
  for (const auto& r : Msg_Recorded()) {
    EXPECT_EQ(r.title, " ");
    EXPECT_EQ(r.flags, MsgBox_Ok | MsgBox_IconError);
  }
  EXPECT_EQ(Gains(1, true), before);
}

TEST_F(HelpApp, BoilerPlateCopiesTheLevelsOfTheSpeedsThatAreOn) {
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  // Speeds and directions all get different gains, so a write to the wrong one shows. Speed 1 runs
  // at 1000 Hz because Kp grows with the frequency and has to pass 1800 below.
  Forward(1, 1000, 2.0L, 500, 50, 5);
  Forward(3, 100, 2.0L, 600, 60, 6);
  Reverse(1, 100, 2.0L, 300, 30, 3);
  Reverse(3, 100, 2.0L, 301, 31, 4);
  // The page's limits come from Current, whose switches are off: Off [Hz]
  // admits 5,000 only once the copy has run Limits_Init(0).
  Limits_Init(1);
  Help({[] {
          UiTest_Click(Row(1).bp[1]);  // "Hot"
          UiTest_Click(Row(3).bp[3]);  // "Soft", then N/C: skipped
          UiTest_Click(Row(3).bp[0]);
        },
        [] {
          EXPECT_EQ(Cells(Row(3).bpCells, 6), std::vector<std::string>(6, " "));
          // These cells show the percentages "Hot" aims at, 55 % for the onset and 6 % for Kd,
          // from which its gains are computed.
          EXPECT_EQ(UiTest_Text(Row(1).bpCells[3]), "55.00");
          EXPECT_EQ(UiTest_Text(Row(1).bpCells[5]), "6.00");
          UiTest_Click(IDC_HELP_BpCopy);
        },
        [] {
          const Real kp = gHelpKpBp[0];
          EXPECT_GT(kp, 1800) << "above the limit of a speed without tuning";
          // Gains lists the three tuning values and then Off [Hz] and the two delays, which carry
          // the same numbers. The repeated triple proves that the copy wrote both sets.
          EXPECT_EQ(Gains(1, true), (std::vector<Real>{kp, Real(gHelpKiBp[0]), Real(gHelpKdBp[0]), kp,
                                                       Real(gHelpKiBp[0]), Real(gHelpKdBp[0])}));
          EXPECT_EQ(Gains(3, true), (std::vector<Real>{600, 60, 6, 600, 60, 6}));
          EXPECT_EQ(Gains(1, false), (std::vector<Real>{300, 30, 3, 300, 30, 3})) << "reverse untouched";
          UiTest_Click(IDC_HELP_BpCancel);
        },
        [] {
          EXPECT_EQ(Gains(1, true), (std::vector<Real>{500, 50, 5, 500, 50, 5}));
          // The change of direction also puts speed 1 back to N/C, so the reverse copy that
          // follows takes speed 3 alone and speed 1 keeps 300, 30 and 3.
          UiTest_Click(IDC_HELP_Reverse);
          UiTest_Click(Row(3).bp[1]);
          UiTest_Click(IDC_HELP_BpCopy);
        },
        [] { UiTest_Click(IDC_HELP_BpExit); }});
  EXPECT_EQ(Gains(3, false), (std::vector<Real>{Real(gHelpKpBp[2]), Real(gHelpKiBp[2]), Real(gHelpKdBp[2]),
                                                Real(gHelpKpBp[2]), Real(gHelpKiBp[2]), Real(gHelpKdBp[2])}));
  EXPECT_EQ(gArdo_Xds2SeparateForwRevVloMancePreserves[2][0], 100) << "the frequency is not written";
  EXPECT_EQ(Gains(1, false), (std::vector<Real>{300, 30, 3, 300, 30, 3}));
  EXPECT_EQ(Gains(3, true), (std::vector<Real>{600, 60, 6, 600, 60, 6}));
  EXPECT_TRUE(Msg_Recorded().empty());
}

TEST_F(HelpApp, TuningFieldsTakeTheirEntriesAndCopyToScreen) {
  // Speed 1 is the worked example: 50 Hz, R 300 and A 500 counts on a Gen 2
  // module (P 8, C1 1024, C2 65536, C3 256).
  gWOTApps1V = 3.90625L;
  // The voltages are chosen for round counts: 3.90625 - 2.44140625 = 1.46484375 V, times 1024 / 5
  // is exactly 300 for the reduction, and 2.44140625 V is exactly 500.
  Forward(1, 50, 2.44140625L, 1000, 100, 50);
  Forward(2, 0, 2.0L, 1000, 100, 50);  // 0 Hz: the onset and Kd percentages have no value
  Forward(3, 70, 1.0L, 7, 8, 9);
  const std::vector<Real> third = Gains(3, true);
  Help({[] {
          EXPECT_EQ(UiTest_Text(Row(2).tune[1]), "N/A");
          EXPECT_EQ(UiTest_Text(Row(2).tune[5]), "N/A");
          EXPECT_NE(UiTest_Text(Row(2).tune[3]), "N/A");
          // Halves go to the even word, so 12.5 shows as 12 and 13.5 as 14; 70000 and -3 stop at
          // the ends of a word. Each entry is read back one step later.
          UiTest_Type(Row(1).tune[0], "12.5");
        },
        [] {
          EXPECT_EQ(UiTest_Text(Row(1).tune[0]), "12");
          UiTest_Type(Row(1).tune[0], "13.5");
        },
        [] {
          EXPECT_EQ(UiTest_Text(Row(1).tune[0]), "14");
          UiTest_Type(Row(1).tune[0], "70000");
        },
        [] {
          EXPECT_EQ(UiTest_Text(Row(1).tune[0]), "65535");
          UiTest_Type(Row(1).tune[0], "-3");
        },
        [] {
          EXPECT_EQ(UiTest_Text(Row(1).tune[0]), "0");
          EXPECT_EQ(UiTest_Text(Row(1).tune[1]), "0.00") << "Kp 0 with a positive reduction";
          UiTest_Type(Row(1).tune[3], "20");  // with Kp 0 the modulation stays 0
        },
        [] {
          EXPECT_EQ(UiTest_Text(Row(1).tune[3]), "0.00");
          EXPECT_EQ(UiTest_Text(Row(1).tune[2]), "0");
          UiTest_Type(Row(1).tune[1], "120");  // an onset above 100 %: no negative gain
        },
        [] {
          EXPECT_EQ(UiTest_Text(Row(1).tune[0]), "0");
          // Text that is no number leaves the field at 0, which it also held before. On speed 2
          // the onset entry is held to 65535.00 although that speed has no onset at 0 Hz, and it
          // brings Kp to 0.
          UiTest_Type(Row(1).tune[0], "abc");
          UiTest_Type(Row(2).tune[1], "99999");
        },
        [] {
          EXPECT_EQ(UiTest_Text(Row(1).tune[0]), "0");
          EXPECT_EQ(UiTest_Text(Row(2).tune[1]), "65535.00");
          EXPECT_EQ(UiTest_Text(Row(2).tune[0]), "0") << "0 Hz gives no gain";
          // Kp goes in first because the Ki and Kd percentages are computed from it as well as
          // from their own gain; the next step expects all three to match Kp 1000.
          UiTest_Type(Row(1).tune[0], "1000");
          UiTest_Type(Row(1).tune[2], "100");
          UiTest_Type(Row(1).tune[4], "50");
        },
        [] {
          EXPECT_EQ(UiTest_Text(Row(1).tune[1]), "80.27");
          EXPECT_EQ(UiTest_Text(Row(1).tune[3]), "19.53");
          EXPECT_EQ(UiTest_Text(Row(1).tune[5]), "2.38");
          UiTest_Click(IDC_HELP_TuneCopy);  // the Kd % field loses the focus first
        },
        [third] {
          EXPECT_EQ(Gains(1, true), (std::vector<Real>{1000, 100, 50, 1000, 100, 50}));
          // The copy takes every speed that is on, not just the one edited last, so the zeros of
          // speed 2 reach New, and speed 3 is written with the values it already had.
          EXPECT_EQ(Gains(2, true), (std::vector<Real>{0, 0, 0, 0, 0, 0})) << "the onset entry gave no gains";
          EXPECT_EQ(Gains(3, true), third);
          UiTest_Click(IDC_HELP_TuneCancel);
        },
        [] {
          // Cancel restores the settings in New but not the fields, so from here on the two
          // differ: speed 2 has Kp 1000 in New while its field shows 0.
          EXPECT_EQ(Gains(2, true), (std::vector<Real>{1000, 100, 50, 1000, 100, 50}));
          EXPECT_EQ(UiTest_Text(Row(2).tune[0]), "0") << "the section still shows its edits";
          UiTest_Type(Row(3).tune[0], "4321");
          // The focus moves on after the entry, but no copy button is clicked, so closing must
          // leave speed 3 at 7, 8 and 9 in New.
          UiTest_Focus(Row(3).tune[2]);
        },
        [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(Gains(3, true), third) << "Esc with an edit pending writes nothing";
  EXPECT_TRUE(Msg_Recorded().empty());
}

TEST_F(HelpApp, SpeedsWithTheSwitchOffAreLeftAloneAndNothingOnWritesNothing) {
  Forward(2, 100, 2.0L, 500, 50, 5);
  // Forward has just switched the speed on. Turning it off again leaves a full tuning record
  // behind a switch that is off, so an unwanted write would have something to change.
  gArdoNew.Velomance2AlgorithmTurnedON = 0;
  const ArdoSettings before = gArdoNew;
  Help({[] {
          for (int n = 1; n <= 6; ++n) EXPECT_FALSE(UiTest_Checked(Row(n).src)) << n;
          // With no speed on, these clicks must pass quietly: no setting changes, and no message
          // appears because neither a clone target nor a level is chosen.
          UiTest_Click(IDC_HELP_TuneCopy);
          UiTest_Click(IDC_HELP_BpCancel);
          UiTest_Click(IDC_HELP_CloneCancel);
          UiTest_Click(IDC_HELP_BpCopy);
        },
        [] { UiTest_Click(IDC_HELP_CloneExit); }});
  EXPECT_EQ(Gains(2, true), (std::vector<Real>{500, 50, 5, 500, 50, 5}));
  EXPECT_EQ(gArdoNew.SpeedLimit2OnHz, before.SpeedLimit2OnHz);
  EXPECT_TRUE(Msg_Recorded().empty());
}

}  // namespace
