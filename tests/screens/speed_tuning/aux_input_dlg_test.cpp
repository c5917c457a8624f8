// "Aux Input": the de-clutch switch's control matrix, the typed delays and
// maximum throttle, the polarity coupling and the aux delay a tick stores.
#include "screens/speed_tuning/aux_input_dlg.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/module_state.h"

namespace {

// The tests find each control by its id. The two polarity boxes keep their ids while their
// captions change with the de-clutch switch, so a caption check also shows which mode the dialog
// is in.
constexpr int kEnableAux = 0x5DE, kAuxDelay = 0x5DF, kActiveGnd = 0x5E2, kInactiveGnd = 0x5E3, kDeClutch = 0x5E4,
              kHiDelay = 0x5E8, kResume = 0x5FE, kBrake = 0x5F6, kBrakeDelay = 0x5F9, kBrakeV = 0x5FA,
              kPct = 0x5FC, kShowPct = 0x5FD, kExit = 0x5F2;

// The tests write the module globals, hand Run the dialog with a list of steps, and read the
// globals back once it has closed. The de-clutch state is not set by AllFeatures, so a test that
// depends on it sets it afterwards.
class AuxInput : public TuningTest {
 protected:
  static void AllFeatures() {
    // The loop goes over pointers so that the globals themselves are set, not copies of their
    // values.
    for (int32_t* f : {&gPfTess_AuxInput, &gPfTess_ElectricDeClutch, &gPfTess_ElectricDeClutchSignalFlipEnabled,
                       &gPfTess_ElectricDeClutchResumePreviousGearEnable, &gPfTess_BreakPedalDeClutchEnabled,
                       &gPfTess_PedalDanceFieldCaptureEnabled})
      *f = 1;
    gTess_EnableAuxInput = 1;
    gTess_AuxInputDelay = 5;
    gTess_Xds1BreakPedalDeClutchONEnabled = 1;
    gTess_Xds1ElectricDeClutchResumeTurnedONEnable = 1;
    // Idle at 1 V and full throttle at 4 V give a 3 V span. The voltage limits expected below rest
    // on it: 5 % of the span is 0.15 V, so the lowest throttle voltage is 1.150.
    gIdleApps1V = 1.0L;
    gWOTApps1V = 4.0L;
    gGen2Product = 1;  // the layout with bytes for the brake-pedal values
    gExtDataStructNo = 0;
  }
};

// A box may show off while its stored flag is on, so the screen is checked in the steps and the
// stored flags only after the exit.
TEST_F(AuxInput, TheDeClutchSwitchOverridesTheAuxInput) {
  AllFeatures();
  Run(AuxInput_Dlg, {[] {
                       // Off: the aux group is free, resume and brake pedal shown off.
                       EXPECT_TRUE(UiTest_Enabled(kEnableAux) && UiTest_Checked(kEnableAux));
                       EXPECT_EQ(UiTest_Text(kAuxDelay), "5.00");
                       EXPECT_FALSE(UiTest_Enabled(kHiDelay));
                       // AllFeatures stored both the resume and the brake flag as 1. The empty
                       // boxes are therefore display only, and the checks after Run confirm that
                       // nothing was written back.
                       EXPECT_FALSE(UiTest_Checked(kResume) || UiTest_Enabled(kResume));
                       EXPECT_FALSE(UiTest_Checked(kBrake) || UiTest_Enabled(kBrake));
                       UiTest_Click(kDeClutch);
                     },
                     [] {
                       EXPECT_FALSE(UiTest_Enabled(kEnableAux) || UiTest_Checked(kEnableAux));
                       EXPECT_FALSE(UiTest_Enabled(kAuxDelay));
                       EXPECT_TRUE(UiTest_Enabled(kHiDelay));
                       EXPECT_EQ(UiTest_Text(kActiveGnd), "Signal Active Off Iron");
                       EXPECT_TRUE(UiTest_Enabled(kInactiveGnd));
                       EXPECT_TRUE(UiTest_Checked(kResume) && UiTest_Enabled(kResume));
                       EXPECT_TRUE(UiTest_Checked(kBrake) && UiTest_Enabled(kBrakeV));
                       UiTest_Click(kInactiveGnd);  // on iron: both polarity flags
                     },
                     [] {
                       UiTest_Click(kDeClutch);  // off again: the stored flags come back
                     },
                     [] {
                       EXPECT_TRUE(UiTest_Checked(kEnableAux));
                       EXPECT_EQ(UiTest_Text(kInactiveGnd), "Aux Input In-Active -> GND");
                       EXPECT_FALSE(UiTest_Enabled(kBrakeDelay));
                       UiTest_Click(kExit);
                     }});
  // One click on the second polarity box, made while the de-clutch was on, has to set both this
  // flag and the de-clutch one. Switching the de-clutch off afterwards must leave both set.
  EXPECT_EQ(gTess_AuxInputInActiveGND, 1);
  EXPECT_EQ(gTess_Xds1ElectricDeClutchTurnedActiveOnIronON, 1);
  EXPECT_EQ(gTess_Xds1BreakPedalDeClutchONEnabled, 1);
  EXPECT_EQ(gTess_Xds1ElectricDeClutchResumeTurnedONEnable, 1);
  // The aux box was unticked and greyed while the de-clutch was on, yet the setting must end as it
  // started.
  EXPECT_EQ(gTess_EnableAuxInput, 1);
}

// Each row opens the dialog afresh, types into one box and reads the corrected text from that same
// box in the next step.
TEST_F(AuxInput, TypedValuesAreRoundedAndClipped) {
  struct Case {
    int box;
    const char *typed, *shown;
  };
  // In quarter-seconds 1.125 is 4.5 and goes down to 4, while 1.375 is 5.5 and goes up to 6, so a
  // tie goes to the even quarter. Text that is no number ends at the lower limit of 1.00. The
  // upper voltage limit is a fixed 5.000, above the 4 V of full throttle.
  const Case cases[] = {{kAuxDelay, "0.1", "1.00"},  {kAuxDelay, "1.125", "1.00"}, {kAuxDelay, "1.375", "1.50"},
                        {kAuxDelay, "70", "63.00"},  {kAuxDelay, "abc", "1.00"},   {kHiDelay, "700", "655.00"},
                        {kHiDelay, "-3", "0.00"},    {kHiDelay, "1.234", "1.23"},  {kBrakeDelay, "700", "655.00"},
                        {kBrakeV, "1.0", "1.150"},   {kBrakeV, "6", "5.000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    AllFeatures();
    // The aux delay box takes input only with the de-clutch off, and the other boxes only with it
    // on, so the switch is chosen from the box under test.
    gTess_Xds1ElectricDeClutchTurnedONEnabled = c.box == kAuxDelay ? 0 : 1;
    Run(AuxInput_Dlg, {[&] { UiTest_Type(c.box, c.typed); },
                       [&] {
                         EXPECT_EQ(UiTest_Text(c.box), c.shown);
                         UiTest_Key(UiKey_Escape);
                       }});
  }
  // This belongs to the last row. 6 V is cut to 5 V, which is (5 - 1) / 3 = 1.33 of the pedal
  // span, and the stored fraction stops at 1. It is there although the dialog was left with
  // Escape.
  EXPECT_EQ(gTessNew.Xds1BreakPedalMaxApps1, 1.0L);
}

// The second case has a pedal whose voltage falls as it is pressed. The limit is 5 % of the span
// from idle towards full throttle: 1.0 + 0.15 = 1.150 in the first case, 4.0 - 0.15 = 3.850 in the
// second.
TEST_F(AuxInput, MaximumThrottleFollowsThePedalAndShowsPercent) {
  struct Case {
    Real idle, wot;
    const char *typed, *volts, *pct;
  };
  const Case cases[] = {{1.0L, 4.0L, "1.0", "1.150", "5.0"}, {4.0L, 1.0L, "4.0", "3.850", "5.0"}};
  for (const Case& c : cases) {
    AllFeatures();
    gTess_Xds1ElectricDeClutchTurnedONEnabled = 1;
    // The flag outlives the dialog, and the first case leaves it at 1. Without this reset the
    // second case would open with the percent already shown, and its first check would fail.
    gAuxInputDlg_ShowPercentThrottle = 0;
    gIdleApps1V = c.idle;
    gWOTApps1V = c.wot;
    Run(AuxInput_Dlg, {[] {
                         EXPECT_FALSE(UiTest_Shown(kPct));
                         UiTest_Click(kShowPct);
                       },
                       [&] { UiTest_Type(kBrakeV, c.typed); },
                       [&] {
                         EXPECT_TRUE(UiTest_Shown(kPct));
                         EXPECT_EQ(UiTest_Text(kBrakeV), c.volts);
                         EXPECT_EQ(UiTest_Text(kPct), c.pct);
                         UiTest_Key(UiKey_Escape);
                       }});
    EXPECT_EQ(gAuxInputDlg_ShowPercentThrottle, 1);  // kept for the next opening
  }
}

TEST_F(AuxInput, EnablingWithAStoredZeroDelayStoresTheDelayShown) {
  AllFeatures();
  gTess_EnableAuxInput = 0;
  gTess_AuxInputDelay = 0;
  Run(AuxInput_Dlg, {[] {
                       // The default is only on display here, since the stored delay is still 0.
                       // Ticking the box stores it, and the text then changes to two decimals.
                       EXPECT_EQ(UiTest_Text(kAuxDelay), "2.0");
                       UiTest_Click(kEnableAux);
                     },
                     [] {
                       EXPECT_EQ(UiTest_Text(kAuxDelay), "2.00");
                       UiTest_Click(kExit);
                     }});
  EXPECT_EQ(gTess_EnableAuxInput, 1);
  EXPECT_EQ(gTess_AuxInputDelay, 2.0L);  // 8 quarter-seconds in the module image
  // Without the feature the group shows off and greyed and the button is
  // hidden, but neither the opening nor the de-clutch switch clears the
  // stored flag: the module's aux byte stays as it was read.
  gPfTess_AuxInput = gPfTess_BreakPedalDeClutchEnabled = 0;
  // The stored 1 contradicts the missing feature on purpose. Starting from 0, the test could not
  // tell a flag left alone from one that was cleared.
  gTess_EnableAuxInput = 1;
  gTess_Xds1ElectricDeClutchTurnedONEnabled = 0;
  // Starts at 1 so that the final check can see the dialog put it back to 0. No step clicks the
  // button, which is hidden without the brake-pedal feature.
  gAuxInputDlg_ShowPercentThrottle = 1;
  Run(AuxInput_Dlg, {[] {
                       EXPECT_EQ(UiTest_Text(kAuxDelay), "N/A");
                       EXPECT_FALSE(UiTest_Checked(kEnableAux));
                       EXPECT_FALSE(UiTest_Enabled(kEnableAux));
                       EXPECT_FALSE(UiTest_Shown(kShowPct));
                       // On here and off again in the next step. Switching off is what brought the
                       // aux tick back in the first test, so this is where a stored 1 could
                       // wrongly reappear as a tick.
                       UiTest_Click(kDeClutch);
                     },
                     [] { UiTest_Click(kDeClutch); },
                     [] {
                       EXPECT_FALSE(UiTest_Checked(kEnableAux));
                       EXPECT_FALSE(UiTest_Enabled(kEnableAux));
                       UiTest_Click(kExit);
                     }});
  EXPECT_EQ(gTess_EnableAuxInput, 1);
  EXPECT_EQ(gTess_Xds1ElectricDeClutchTurnedONEnabled, 0);
  EXPECT_EQ(gAuxInputDlg_ShowPercentThrottle, 0);
}

// The brake-pedal delay, throttle and percent have bytes only on a Gen 2
// module without a ground-switched wet brake, trans brake, mast limit or soft
// stop; elsewhere PROGRAM sends that feature's bytes (or none), so the boxes
// take nothing and say so, and the tick (an option bit) stays free.
TEST_F(AuxInput, BrakePedalBoxesShowNAWhereTheLayoutHasNoBytesForThem) {
  struct Case {
    const char* name;
    int32_t gen2, extDs, wetBrake, gndSwitched, transBrake, mastLimit, softStop;
    // True where the layout has room for the values. The boxes then show numbers and follow the
    // brake tick; otherwise they read N/A in every state.
    bool held;
  };
  const Case cases[] = {
      {"Gen 2 shift lock", 1, 0, 0, 0, 0, 0, 0, true},
      {"wet brake, not ground-switched", 1, 0, 1, 0, 0, 0, 0, true},
      {"ground-switched wet brake", 1, 0, 1, 1, 0, 0, 0, false},
      {"trans brake", 1, 0, 0, 0, 1, 0, 0, false},
      {"mast limit", 1, 0, 0, 0, 0, 1, 0, false},
      {"soft stop", 1, 0, 0, 0, 0, 0, 1, false},
      {"first generation", 0, 0, 0, 0, 0, 0, 0, false},
      {"Ext Data Struct No 1", 1, 1, 0, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AllFeatures();
    gGen2Product = c.gen2;
    gExtDataStructNo = c.extDs;
    gPfTess_WetBrakeController = c.wetBrake;
    gPfTess_GNDSwitched = c.gndSwitched;
    gPfTess_TransBrake = c.transBrake;
    gPfTess_MastLimitController = c.mastLimit;
    gPfTess_SoftStopController = c.softStop;
    gTess_Xds1ElectricDeClutchTurnedONEnabled = 1;
    gAuxInputDlg_ShowPercentThrottle = 1;
    // Both values lie inside their limits, so a difference after the run comes from the steps and
    // not from clipping at the opening.
    gTessNew.Xds1BreakPedalDeClutchDelayS = 3.0L;
    gTessNew.Xds1BreakPedalMaxApps1V = 2.0L;
    // Called only while the de-clutch is on, because the brake tick is greyed without it. That is
    // why the step that merely switches it back on makes no check.
    const auto boxes = [&c](const char* step) {
      SCOPED_TRACE(step);
      EXPECT_TRUE(UiTest_Enabled(kBrake));
      for (int id : {kBrakeDelay, kBrakeV, kPct}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(UiTest_Enabled(id), c.held && UiTest_Checked(kBrake));
        if (c.held)
          EXPECT_NE(UiTest_Text(id), "N/A");
        else
          EXPECT_EQ(UiTest_Text(id), "N/A");
      }
    };
    Run(AuxInput_Dlg, {[&] {
                         boxes("opened");
                         if (std::string(c.name) == "trans brake") UiTest_Shot("aux_input_trans_brake");
                         UiTest_Click(kBrake);  // off
                       },
                       [&] {
                         boxes("brake off");
                         UiTest_Click(kBrake);  // on again
                       },
                       [&] {
                         boxes("brake on");
                         UiTest_Click(kDeClutch);  // de-clutch off and on again
                       },
                       [&] { UiTest_Click(kDeClutch); },
                       [&] {
                         boxes("de-clutch on again");
                         if (c.held) UiTest_Type(kBrakeV, "1.0");
                       },
                       [&] {
                         if (c.held) EXPECT_EQ(UiTest_Text(kBrakeV), "1.150");
                         UiTest_Click(kExit);
                       }});
    // The delay must survive both toggles, also in the rows where its box only ever read N/A. That
    // text must not be stored as a number.
    EXPECT_EQ(gTessNew.Xds1BreakPedalDeClutchDelayS, 3.0L);
    // Where the box takes input, the typed 1.0 V was raised to 1.15 V. Elsewhere nothing was typed
    // and the 2.0 V from the setup has to remain.
    EXPECT_NEAR(static_cast<double>(gTessNew.Xds1BreakPedalMaxApps1V), c.held ? 1.15 : 2.0, 1e-6);
    EXPECT_EQ(gTess_Xds1BreakPedalDeClutchONEnabled, 1);
  }
}

}  // namespace
