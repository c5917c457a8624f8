// "Mast Limit Parameters" and "Tilt Limit Parameters": what a typed value
// stores and shows, the throttle clip voltages, the options and check
// boxes, and what opening does to the stored values.
#include "features_fixture.h"
#include "settings/input_range.h"

namespace {

using MastLimit = FeatureTest;

// One typed entry with the value it must store and the text the box must show afterwards.
struct Typed {
  int box;
  const char* text;
  // A pointer to a member lets one loop check a different settings field in each row.
  Real TessarinSettings::*field;
  Real stored;
  const char* shown;
};

// Voltages are limited to 0 to 5 V and times to 10 to 655350 ms, which is 65535 * 10. Text that is
// not a number ends at the lower limit. Halves round to the even neighbour, so 12.5 becomes 12 and
// 13.5 becomes 14.
TEST_F(MastLimit, TypedValuesAreClippedRoundedAndShownWithTheirMasks) {
  const Typed cases[] = {
      {IDC_ML_HiV, "7", &TessarinSettings::MastLimitLoadLimitHiV, 5.0, "5.000"},
      {IDC_ML_LoV, "-1", &TessarinSettings::MastLimitLoadLimitLoV, 0.0, "0.000"},
      {IDC_ML_HiSetMs, "abc", &TessarinSettings::MastLimitLoadLimitHiSetTimeMs, 10, "10.00"},
      {IDC_ML_LoResetMs, "700000", &TessarinSettings::MastLimitLoadLimitLoResetTimeMs, 655350, "655350.00"},
      {IDC_ML_HornOnMs, "12.5", &TessarinSettings::MastLimitWarningHornONTimeMs, 12, "12.00"},
      {IDC_ML_HornOffMs, "13.5", &TessarinSettings::MastLimitWarningHornOFFTimeMs, 14, "14.00"},
      {IDC_ML_WindowMs, "1e30", &TessarinSettings::MastLimitMeasurementQualificationWindowM, 655350, "655350.00"},
      {IDC_ML_QualV, "2.5", &TessarinSettings::MastLimitMeasurementQualificationVoltage, 2.5, "2.500"},
  };
  gTessNew.MastLimitDynamicMastPressureCompensation2 = 1;
  std::vector<std::function<void()>> steps;
  // The reference captured here is to the array element, which outlives the run, and not to
  // something that ends with the loop.
  for (const Typed& c : cases) steps.push_back([&c] { UiTest_Type(c.box, c.text); });
  // The boxes are read after the last entry, so an edit that disturbed another box would be
  // noticed too.
  steps.push_back([&] {
    for (const Typed& c : cases) EXPECT_EQ(UiTest_Text(c.box), c.shown) << c.text;
  });
  steps.push_back([] { UiTest_Key(UiKey_Escape); });
  Run(MastLimit_Screen, steps);
  for (const Typed& c : cases) EXPECT_EQ(gTessNew.*c.field, c.stored) << c.text;
}

TEST_F(MastLimit, Apps1ClipSetsApps2AndApps2LeavesApps1) {
  gIdleApps1V = 0.5;
  gWOTApps1V = 4.5;
  gIdleApps2V = 0.25;
  gWOTApps2V = 2.25;
  Run(MastLimit_Screen, {[] { UiTest_Type(IDC_ML_Apps1Clip, "6"); },
                         [] {
                           EXPECT_EQ(UiTest_Text(IDC_ML_Apps1Clip), "4.500");
                           EXPECT_EQ(UiTest_Text(IDC_ML_Apps2Clip), "2.250");
                           UiTest_Type(IDC_ML_Apps2Clip, "1");
                         },
                         [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gTessNew.MastLimitApps1ClipVoltageV, 4.5);
  EXPECT_EQ(gTessNew.MastLimitApps2ClipVoltageV, 1.0);
}

// The APPS1 clip's shown text typed back is no edit: the APPS2 clip the
// module holds apart from the pairing stays, on both screens that pair them.
TEST_F(MastLimit, Apps1TypedBackAsShownLeavesApps2) {
  // With equal spans on both pedals the pairing would set APPS2 to about 2.0 V, clearly apart from
  // the 1.25 stored below, so an unwanted update cannot go unseen.
  gIdleApps1V = gIdleApps2V = 0.5;
  gWOTApps1V = gWOTApps2V = 4.5;
  const struct {
    const char* name;
    int (*screen)(UiHandle);
    Real TessarinSettings::*apps1;
    Real TessarinSettings::*apps2;
    int apps1Box;
  } screens[] = {
      {"mast limit", MastLimit_Screen, &TessarinSettings::MastLimitApps1ClipVoltageV,
       &TessarinSettings::MastLimitApps2ClipVoltageV, IDC_ML_Apps1Clip},
      {"soft stop", MastSoftStop_Screen, &TessarinSettings::SoftStopApps1ClipVoltageV,
       &TessarinSettings::SoftStopApps2ClipVoltageV, IDC_SS_Apps1New},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    // The box shows 2.001. Storing that text again would lose the further decimals, so the field
    // must keep its value when the text has not changed.
    gTessNew.*s.apps1 = 2.0009765625L;  // a count's voltage, more decimals than shown
    gTessNew.*s.apps2 = 1.25L;
    // Static, so that the step lambdas can use it without capturing it.
    static int box;
    // Assigned separately because a static initializer runs once, which would leave the first
    // screen's box in place for the second.
    box = s.apps1Box;
    Run(s.screen, {[] { UiTest_Type(box, UiTest_Text(box)); }, [] { UiTest_Key(UiKey_Escape); }});
    EXPECT_EQ(gTessNew.*s.apps1, 2.0009765625L);
    EXPECT_EQ(gTessNew.*s.apps2, 1.25L);
  }
}

// A pedal whose idle voltage lies above its wide-open voltage still clips
// between the two (the idle voltage is not the only answer).
TEST_F(MastLimit, AnInvertedPedalClipsBetweenItsTwoVoltages) {
  // The permitted span is 0.5 to 4.5 V although idle is the higher end: 2 is kept, 6 becomes 4.5
  // and 0.1 becomes 0.5.
  gIdleApps1V = 4.5;
  gWOTApps1V = 0.5;
  gIdleApps2V = 2.25;
  gWOTApps2V = 0.25;
  gTessNew.MastLimitApps1ClipVoltageV = 0.1;  // below both: opening raises it to 0.5
  const struct {
    const char* typed;
    Real stored;
  } cases[] = {{"2", 2.0}, {"6", 4.5}, {"0.1", 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Run(MastLimit_Screen, {[] { EXPECT_EQ(UiTest_Text(IDC_ML_Apps1Clip), "0.500"); },
                           [&] { UiTest_Type(IDC_ML_Apps1Clip, c.typed); },
                           [] { UiTest_Key(UiKey_Escape); }});
    EXPECT_EQ(gTessNew.MastLimitApps1ClipVoltageV, c.stored);
    // The expected value comes from the pairing function itself, so this checks that the screen
    // applies it to the limited APPS1 value, not the arithmetic inside it.
    EXPECT_EQ(gTessNew.MastLimitApps2ClipVoltageV, Input_Apps2_From_Apps1(c.stored));
    // Put back below the span so that the next opening has something to raise to 0.500 again.
    gTessNew.MastLimitApps1ClipVoltageV = 0.1;
  }
}

// The Current column is shown clipped; the Current record keeps what the
// module sent.
TEST_F(MastLimit, OpeningShowsCurrentClippedAndKeepsAnUnknownTapCount) {
  // Both Current values lie outside their limits, 6.2 above 5 V and 3 below 10 ms, so the shown
  // text and the record must differ.
  gTessCur.MastLimitLoadLimitHiV = 6.2;
  gTessCur.MastLimitLoadLimitHiSetTimeMs = 3;
  // 0 matches none of the tap choices. The screen then marks 32 but must not write it until the
  // user clicks.
  gTessNew.MastLimitMastPressureFilterTaps = 0;
  gTessCur.MastLimitMastPressureFilterTaps = 28;
  Run(MastLimit_Screen, {[] {
                           // A Current control's id is the New control's id plus a fixed offset.
                           EXPECT_EQ(UiTest_Text(IDC_ML_HiV + kMastLimitCurOffset), "5.000");
                           EXPECT_EQ(UiTest_Text(IDC_ML_HiSetMs + kMastLimitCurOffset), "10.00");
                           EXPECT_TRUE(UiTest_Checked(IDC_ML_Taps28 + kMastLimitCurOffset));
                           // The 28 tap choice is shown as selected in the Current column but
                           // cannot be clicked.
                           EXPECT_FALSE(UiTest_Enabled(IDC_ML_Taps28 + kMastLimitCurOffset));
                           EXPECT_TRUE(UiTest_Checked(IDC_ML_Taps32));
                           EXPECT_EQ(gTessNew.MastLimitMastPressureFilterTaps, 0);
                           UiTest_Shot("mast_limit");
                           UiTest_Click(IDC_ML_Taps16);
                         },
                         [] {
                           EXPECT_EQ(gTessNew.MastLimitMastPressureFilterTaps, 16);
                           UiTest_Click(IDC_ML_Taps32);
                         },
                         [] { UiTest_CloseBox(); }});
  EXPECT_EQ(gTessCur.MastLimitLoadLimitHiV, 6.2);
  EXPECT_EQ(gTessCur.MastLimitLoadLimitHiSetTimeMs, 3);
  EXPECT_EQ(gTessNew.MastLimitMastPressureFilterTaps, 32);
}

// Each compensation has a flag and a value. Switching the flag off replaces the text with N/A but
// leaves the voltage in the record, so switching it on again brings back 1.250.
TEST_F(MastLimit, CompensationBoxesShowNAWhileOffAndKeepTheValue) {
  gTessNew.MastLimitDynamicMastPressureCompensation = 1.25;
  gTessNew.MastLimitDynamicMastPressureCompensation2 = 1;
  Run(MastLimit_Screen, {[] {
                           EXPECT_EQ(UiTest_Text(IDC_ML_DynV), "1.250");
                           EXPECT_EQ(UiTest_Text(IDC_ML_UpperV), "N/A");
                           EXPECT_FALSE(UiTest_Enabled(IDC_ML_UpperV));
                           UiTest_Click(IDC_ML_DynOn);
                         },
                         [] {
                           EXPECT_EQ(UiTest_Text(IDC_ML_DynV), "N/A");
                           EXPECT_EQ(gTessNew.MastLimitDynamicMastPressureCompensation2, 0);
                           UiTest_Click(IDC_ML_DynOn);
                         },
                         [] {
                           EXPECT_EQ(UiTest_Text(IDC_ML_DynV), "1.250");
                           UiTest_Click(IDC_ML_DynOn + kMastLimitCurOffset);  // display only
                         },
                         [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gTessNew.MastLimitDynamicMastPressureCompensation2, 1);
  // The click on the Current column's box must not reach the Current record.
  EXPECT_EQ(gTessCur.MastLimitDynamicMastPressureCompensation2, 0);
}

// A click on the box opens the tilt screen, and the box then shows that screen's flag and not the
// click. Leaving with Escape and no change gives an unchecked box; the second visit switches the
// limit on, and the box is checked.
TEST_F(MastLimit, EnableTiltLimitOpensTheTiltScreenAndFollowsItsFlag) {
  Run(MastLimit_Screen, {[] { UiTest_Click(IDC_ML_TiltOn); },
                         [] { EXPECT_EQ(UiTest_Caption(), "Tilt Limit Parameters"); UiTest_Key(UiKey_Escape); },
                         [] { EXPECT_FALSE(UiTest_Checked(IDC_ML_TiltOn)); UiTest_Click(IDC_ML_TiltOn); },
                         [] { UiTest_Click(IDC_TL_On); },
                         [] { UiTest_CloseBox(); },
                         [] { EXPECT_TRUE(UiTest_Checked(IDC_ML_TiltOn)); UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gTessNew.TiltLimitTurnedON, 1);
}

using TiltLimit = FeatureTest;

// The trip counter is a whole number from 0 to 65535, with halves rounded to even, and the
// override time runs from 0.01 to 655 seconds. The cases share one record, so the final checks see
// the last entry made for each field.
TEST_F(TiltLimit, TypedValuesIgnoreCommasAndAreClipped) {
  // The limit must be on, because the boxes show N/A and are disabled while it is off.
  gTessNew.TiltLimitTurnedON = 1;
  const struct {
    int box;
    const char* text;
    const char* shown;
  } cases[] = {
      {IDC_TL_TripCount, "70000", "65,535"}, {IDC_TL_TripCount, "1,234", "1,234"}, {IDC_TL_TripCount, "2.5", "2"},
      {IDC_TL_TripCount, "3.5", "4"},        {IDC_TL_TripCount, "-5", "0"},         {IDC_TL_OverrideS, "0", "0.01"},
      {IDC_TL_OverrideS, "1000", "655.00"},  {IDC_TL_NoGoV, "5.5", "5.000"},        {IDC_TL_GoV, "-0.1", "0.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Run(TiltLimit_Screen, {[&] { UiTest_Type(c.box, c.text); },
                           [&] {
                             EXPECT_EQ(UiTest_Text(c.box), c.shown);
                             // Leaving the box reads its own text again. For "1,234" the comma has
                             // to be ignored, or the second pass would change the number.
                             UiTest_Focus(c.box);  // tabbing through it again keeps the value
                             UiTest_Tab();
                           },
                           [&] { EXPECT_EQ(UiTest_Text(c.box), c.shown); UiTest_Key(UiKey_Escape); }});
  }
  // The last trip counter entry was -5, which is limited to 0.
  EXPECT_EQ(gTessNew.TiltLimitOverrideTripCounter, 0);
  EXPECT_EQ(gTessNew.TiltLimitOverrideTimeS, 655.0);
  EXPECT_EQ(gTessNew.TiltLimitNoGoWeightV, 5.0);
}

// The shown text alone would not prove the stored number, so the record is checked to hold 1234
// and not just the digit before the comma.
TEST_F(TiltLimit, TripCounterWithThousandsSeparatorIsStoredWhole) {
  gTessNew.TiltLimitTurnedON = 1;
  Run(TiltLimit_Screen, {[] { UiTest_Type(IDC_TL_TripCount, "1,234"); }, [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gTessNew.TiltLimitOverrideTripCounter, 1234);
}

// Opening must not correct what is stored: an override time of 0 is shown as 0.00, although typing
// 0 would give 0.01. The Current column is off, so its counter of 77 is hidden behind N/A.
TEST_F(TiltLimit, OpeningClipsNothingAndAnOffColumnShowsNA) {
  gTessNew.TiltLimitTurnedON = 1;
  gTessNew.TiltLimitOverrideTimeS = 0;
  gTessCur.TiltLimitOverrideCounter = 77;
  gTessNew.TiltLimitGoWeightV = 2.5;
  Run(TiltLimit_Screen, {[] {
                           EXPECT_EQ(UiTest_Text(IDC_TL_OverrideS), "0.00");
                           EXPECT_EQ(UiTest_Text(IDC_TL_CurOverrideCount), "N/A");
                           EXPECT_EQ(UiTest_Text(IDC_TL_TripCount + kTiltLimitCurOffset), "N/A");
                           UiTest_Shot("tilt_limit");
                           UiTest_Click(IDC_TL_On);
                         },
                         [] {
                           // Switching off hides and locks the value, and switching on again shows
                           // the 2.500 that stayed in the record.
                           EXPECT_EQ(UiTest_Text(IDC_TL_GoV), "N/A");
                           EXPECT_FALSE(UiTest_Enabled(IDC_TL_GoV));
                           UiTest_Click(IDC_TL_On);
                         },
                         [] { EXPECT_EQ(UiTest_Text(IDC_TL_GoV), "2.500"); UiTest_Key(UiKey_Escape); }});
  // Still 0 after opening and toggling twice, so neither has applied the lower limit.
  EXPECT_EQ(gTessNew.TiltLimitOverrideTimeS, 0);
  EXPECT_EQ(gTessNew.TiltLimitTurnedON, 1);
}

}  // namespace
