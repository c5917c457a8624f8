// "Wet Brake Parameters" and "EAT Controller - Transmission Shift Points":
// the timer units behind hertz and percent, the rows the ground-switching
// feature chooses, the shift-point limits and the truncate option.
#include "features_fixture.h"

#include <cmath>

#include "settings/validate.h"

namespace {

using WetBrake = FeatureTest;

TEST_F(WetBrake, DutyCountsFollowThePeriodOfTheFrequency) {
  gPfTess_GNDSwitched = 1;
  gTessNew.WetBrakePWMFrequency = 1000;  // 100 Hz, period 624
  gTessCur.WetBrakePWMFrequency = 0;
  Run(WetBrake_Screen, {[] {
                          EXPECT_EQ(UiTest_Text(IDC_WB_FreqCur), "1.00");
                          EXPECT_EQ(UiTest_Text(IDC_WB_FreqNew), "100.00");
                          UiTest_Shot("wet_brake");
                          UiTest_Type(IDC_WB_DutyNew, "50");
                        },
                        [] {
                          EXPECT_EQ(gTessNew.WetBrakeDutyCycle, 312);
                          EXPECT_EQ(UiTest_Text(IDC_WB_DutyNew), "49.92");
                          UiTest_Type(IDC_WB_FreqNew, "50");
                        },
                        [] {
                          EXPECT_EQ(gTessNew.WetBrakePWMPeriodPR3, 1249);
                          EXPECT_EQ(gTessNew.WetBrakeDutyCycle, 312);
                          EXPECT_EQ(UiTest_Text(IDC_WB_DutyNew), "24.96");
                          UiTest_Type(IDC_WB_DutyNew, "150");
                        },
                        [] {
                          EXPECT_EQ(gTessNew.WetBrakeDutyCycle, 1250);
                          EXPECT_EQ(UiTest_Text(IDC_WB_DutyNew), "100.00");
                          // A higher frequency: the full count is lowered to the new period + 1.
                          UiTest_Type(IDC_WB_FreqNew, "100");
                        },
                        [] {
                          EXPECT_EQ(gTessNew.WetBrakeDutyCycle, 625);
                          EXPECT_EQ(UiTest_Text(IDC_WB_DutyNew), "100.00");
                          UiTest_Type(IDC_WB_DutyNew, "-5");
                        },
                        [] { EXPECT_EQ(UiTest_Text(IDC_WB_DutyNew), "0.00"); UiTest_Click(IDC_WB_Exit); }});
  // The Current column showed its frequency limited; the record keeps it.
  EXPECT_EQ(gTessCur.WetBrakePWMFrequency, 0);
  EXPECT_EQ(gTessCur.WetBrakePWMPeriodPR3, 0);
}

TEST_F(WetBrake, FrequencyIsKeptWithinOneTo120Hertz) {
  gPfTess_GNDSwitched = 1;
  const struct {
    const char* typed;
    const char* shown;
    uint16_t stored, period;
  } cases[] = {{"0.5", "1.00", 10, 62499}, {"500", "120.00", 1200, 520}, {"-3", "1.00", 10, 62499}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Run(WetBrake_Screen, {[&] { UiTest_Type(IDC_WB_FreqNew, c.typed); },
                          [&] { EXPECT_EQ(UiTest_Text(IDC_WB_FreqNew), c.shown); UiTest_Key(UiKey_Escape); }});
    EXPECT_EQ(gTessNew.WetBrakePWMFrequency, c.stored);
    EXPECT_EQ(gTessNew.WetBrakePWMPeriodPR3, c.period);
  }
}

TEST_F(WetBrake, RowsEditWetBrakeFieldsOrThePageSpeedLimits) {
  const struct {
    int32_t gnd;
    Real TessarinSettings::*above;
    Real TessarinSettings::*timer;
    Real scale;
    Real aboveStored;
  } cases[] = {
      // The wet brake's own speed is held as a period of 16 us ticks: 1800
      // Hz is 34.7 ticks, so the nearest the module holds is 35, 1785.71 Hz.
      {1, &TessarinSettings::WetBrakeApplyPWMAboveThisSpeed, &TessarinSettings::WetBrakeStartUpTimer, 7800,
       62500.0L / 35},
      {0, &TessarinSettings::SpeedLimitHighHz, &TessarinSettings::IdleDelayMs, 7800, 1800},
      {0, &TessarinSettings::SpeedLimitHighHz, &TessarinSettings::IdleDelayMs, 1500, 1500},  // the page's range
  };
  for (const auto& c : cases) {
    gTessNew = TessarinSettings{};
    gPfTess_GNDSwitched = c.gnd;
    gEngineSpeedScale = c.scale;
    Run(WetBrake_Screen, {[] { UiTest_Type(IDC_WB_AboveNew, "2000"); },
                          [] { UiTest_Type(IDC_WB_TimerNew, "5"); },
                          [] { EXPECT_EQ(UiTest_Text(IDC_WB_TimerNew), "10.00"); UiTest_Click(IDC_WB_Exit); }});
    EXPECT_NEAR(static_cast<double>(gTessNew.*c.above), static_cast<double>(c.aboveStored), 1e-9);
    EXPECT_EQ(gTessNew.*c.timer, 10);
  }
}

using ShiftPoints = FeatureTest;
using ShiftPointsHeld = FeatureTest;

TEST_F(ShiftPoints, ShiftFrequenciesOffsetAndFilterKeepTheirRanges) {
  gPfTess_EatController = 1;
  gTessNew.Xds1EATCtrlRTurnedON = 1;
  gTessCur.Xds1EATCtrlRShiftUpHz = 2500;
  const struct {
    int box;
    const char* typed;
    const char* shown;
  } cases[] = {
      // Clipped to 8 .. 1800 and cut to whole hertz, held as the period
      // the module keeps and cut again: 1800 is 34.72 ticks of 16 us, held
      // as 35 (1785.714).
      {IDC_EAT_UpNew, "2000", "1785.000"},  {IDC_EAT_UpNew, "5", "8.000"},         {IDC_EAT_DownNew, "abc", "8.000"},
      {IDC_EAT_UpNew, "123.9", "123.000"},  {IDC_EAT_OffsetNew, "-150", "-100.000"}, {IDC_EAT_OffsetNew, "12.5", "12.500"},
      {IDC_EAT_FilterNew, "2.5", "2"},      {IDC_EAT_FilterNew, "3.5", "4"},       {IDC_EAT_FilterNew, "0", "1"},
      {IDC_EAT_FilterNew, "5000", "1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Run(EatShiftPoints_Screen, {[&] { UiTest_Type(c.box, c.typed); },
                                [&] { EXPECT_EQ(UiTest_Text(c.box), c.shown); UiTest_Click(IDC_EAT_Exit); }});
  }
  EXPECT_EQ(gTessCur.Xds1EATCtrlRShiftUpHz, 2500);  // shown clamped; the Current record keeps it
  // Each offset held the shift point again, and each opening cut it.
  EXPECT_EQ(gTessNew.Xds1EATCtrlRShiftUpHz, 123);
  EXPECT_EQ(gTessNew.Xds1EATCtrlRFilterCount, 1000);
}

// The module keeps offset + shift point as one period of 16 us ticks: the
// box shows the shift point READ gives back, and an offset typed afterwards
// holds the points again. A sum no period holds stays as typed (PROGRAM
// refuses it).
TEST_F(ShiftPointsHeld, ShiftPointsAreHeldWithTheOffsetAsOnePeriod) {
  gPfTess_EatController = 1;
  gTessNew.Xds1EATCtrlRTurnedON = 1;
  gTessNew.Xds1EATCtrlRShiftOffSetHz = -100;
  // Cut to whole hertz, the held point is cut again.
  Run(EatShiftPoints_Screen, {[] {
                                UiTest_Type(IDC_EAT_DownNew, "1800");
                                EXPECT_EQ(UiTest_Text(IDC_EAT_DownNew), "1789.000");
                                UiTest_Click(IDC_EAT_Exit);
                              }});
  gEatTruncateShiftPoints = 0;
  Run(EatShiftPoints_Screen, {[] {
                                UiTest_Type(IDC_EAT_DownNew, "1800");  // 1700 Hz: 36.76 ticks, held as 37
                                EXPECT_EQ(UiTest_Text(IDC_EAT_DownNew), "1789.189");
                                UiTest_Type(IDC_EAT_UpNew, "8");  // -92 Hz: no period
                                EXPECT_EQ(UiTest_Text(IDC_EAT_UpNew), "8.000");
                                UiTest_Type(IDC_EAT_OffsetNew, "100");  // 1889.189 Hz: 33.08 ticks, held as 33
                                EXPECT_EQ(UiTest_Text(IDC_EAT_DownNew), "1793.939");
                                // 108 Hz is 578.7 ticks: 579 is below 8 + 100, 578 is not
                                EXPECT_EQ(UiTest_Text(IDC_EAT_UpNew), "8.131");
                                UiTest_Click(IDC_EAT_Exit);
                              }});
  EXPECT_NEAR(static_cast<double>(gTessNew.Xds1EATCtrlRShiftDownHz), 62500.0 / 33 - 100, 1e-9);
  EXPECT_NEAR(static_cast<double>(gTessNew.Xds1EATCtrlRShiftUpHz), 62500.0 / 578 - 100, 1e-9);
}

// With "Truncate Shift Point to Integer" the box shows a whole number the
// module carries: PROGRAM sends offset + shift point as the nearest period,
// and that period's shift point is the whole number or a fraction more, so
// READ and COPY's cut give it back. Where periods lie closer than a hertz,
// a whole number can fall into the period below it (8 + 100 Hz: 579 ticks,
// 7.944; 162 + 100 Hz: 239 ticks, 161.506); the nearest carried one is shown.
TEST_F(ShiftPointsHeld, WithTheTruncateOptionTheBoxShowsAWholeNumberTheModuleCarries) {
  gPfTess_EatController = 1;
  gTessNew.Xds1EATCtrlRTurnedON = 1;
  gEatTruncateShiftPoints = 1;
  const struct {
    Real offset;
    const char* typed;
    const char* shown;
  } cases[] = {
      {100, "8", "9.000"},         {100, "163", "161.000"}, {100, "1800", "1793.000"}, {100, "15.7", "15.000"},
      {0, "123.9", "123.000"},     {0, "2000", "1785.000"}, {-100, "1800", "1789.000"}, {-12.5, "20", "20.000"},
      {-100, "8", "8.000"},  // -92 Hz: no period; PROGRAM refuses it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " with offset " + std::to_string(static_cast<double>(c.offset)));
    gTessNew.Xds1EATCtrlRShiftOffSetHz = c.offset;
    Run(EatShiftPoints_Screen, {[&] {
                                  UiTest_Type(IDC_EAT_UpNew, c.typed);
                                  EXPECT_EQ(UiTest_Text(IDC_EAT_UpNew), c.shown);
                                  UiTest_Click(IDC_EAT_Exit);
                                }});
    const Real w = gTessNew.Xds1EATCtrlRShiftUpHz;
    const Real total = c.offset + w;
    if (total < 8) continue;
    const uint16_t ticks = Enc_Period16(total);  // what PROGRAM sends
    const Real held = 1.0L / (static_cast<Real>(ticks) * 0.000016L) - c.offset;
    EXPECT_EQ(std::trunc(held), w) << "the module holds " << static_cast<double>(held);
    EXPECT_GE(held, 8);
    EXPECT_LE(held, 1800);
  }
}

TEST_F(ShiftPoints, TruncateOptionAppliesToTheNextEntryOnly) {
  gPfTess_EatController = 1;
  gTessNew.Xds1EATCtrlRTurnedON = 1;
  gEatTruncateShiftPoints = 0;
  Run(EatShiftPoints_Screen, {[] { UiTest_Type(IDC_EAT_UpNew, "123.9"); },
                              [] {
                                EXPECT_EQ(UiTest_Text(IDC_EAT_UpNew), "124.008");  // 504 ticks
                                UiTest_Click(IDC_EAT_Truncate);
                              },
                              [] {
                                EXPECT_EQ(UiTest_Text(IDC_EAT_UpNew), "124.008");  // nothing cut now
                                UiTest_Shot("eat_shift_points");
                                UiTest_Click(IDC_EAT_OnNew);
                              },
                              [] { EXPECT_FALSE(UiTest_Enabled(IDC_EAT_UpNew)); UiTest_Click(IDC_EAT_Exit); }});
  EXPECT_EQ(gEatTruncateShiftPoints, 1);
  EXPECT_EQ(gTessNew.Xds1EATCtrlRTurnedON, 0);
  EXPECT_EQ(gTessNew.Xds1EATCtrlRShiftUpHz, 62500.0L / 504);
  // Opened again: shown cut, the held shift point stays as it is.
  Run(EatShiftPoints_Screen, {[] { EXPECT_EQ(UiTest_Text(IDC_EAT_UpNew), "124.000"); UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gTessNew.Xds1EATCtrlRShiftUpHz, 62500.0L / 504);
}

TEST_F(ShiftPoints, WithoutTheFeatureOnlyTheTruncateOptionWorks) {
  gTessNew.Xds1EATCtrlRShiftUpHz = 2500;
  Run(EatShiftPoints_Screen, {[] {
                                for (int id : {IDC_EAT_UpNew, IDC_EAT_DownCur, IDC_EAT_FilterNew})
                                  EXPECT_EQ(UiTest_Text(id), "N/A");
                                EXPECT_FALSE(UiTest_Enabled(IDC_EAT_OnNew));
                                UiTest_Click(IDC_EAT_Truncate);
                              },
                              [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gEatTruncateShiftPoints, 0);
  EXPECT_EQ(gTessNew.Xds1EATCtrlRShiftUpHz, 2500);
}

}  // namespace
