// The figures the printed sheets work out: the electronic-throttle travel
// figures (a zero step count stands for 25 steps with the increased range,
// 400 steps a revolution above 100 WOT steps), the minimum speed-sensor
// signal of each code and the traction figures.
#include <gtest/gtest.h>

#include "record_snapshot.h"
#include "settings/sheet_figures.h"

namespace {

// Checks the figures of the printed sheets against values worked out by hand. Etc_Figures works
// from the EtcInputs passed to it, so its table needs no settings; Etc_InputsFromSettings fills
// that input from the globals. Traction_Figures takes no argument and reads the shared words
// itself. The tests that use globals therefore wipe them before and after. Real results are
// compared as double within a small tolerance.
struct EtcCase {
  const char* name;
  EtcInputs in;
  uint8_t steps;
  int32_t increased, stepsPerRev;
  Real circumference, armTravel, rotationPct, wotApps1V, pedalTravel;
};

// Eleven decimals are enough for the 1e-9 tolerance on the small products below.
constexpr Real kPi = 3.14159265359L;

TEST(SheetFigures, EtcFiguresFollowTheStepCount) {
  // This comes to 1.953125 V. Added to the 0.5 V idle voltage it gives the 2.4531 V of the worked
  // example, and divided by the 4 V pedal span it gives 48.828 percent.
  const Real v50 = (100.0L * 5 / 1024) * 4;  // 50 steps' working voltage above idle
  // Each WOT step counts double in the travel: 50 steps are 100 of 200, half a turn. At 101 steps
  // the revolution has 400, so 202 of 400 gives 50.5 percent, and the working voltage is halved.
  // An idle voltage equal to the WOT voltage leaves no span to divide by, and the pedal travel is
  // 0.
  const EtcCase cases[] = {
      {"the worked example: 50 steps, 1 in pulley, 0.5 V to 4.5 V",
       {1.0L, 50, 0, 0.5L, 4.5L}, 50, 0, 200, kPi, 0.5L * kPi, 50, v50 + 0.5L, v50 / 4 * 100},
      {"a zero step count works as 25 steps with the increased range",
       {1.0L, 0, 0, 0.5L, 4.5L}, 25, 1, 200, kPi, 0.25L * kPi, 25, v50 + 0.5L, v50 / 4 * 100},
      {"100 steps keep 200 steps a revolution",
       {2.0L, 100, 0, 0, 5}, 100, 0, 200, 2 * kPi, 2 * kPi, 100, 2 * v50, 2 * v50 / 5 * 100},
      {"101 steps take 400 a revolution and twice the circumference",
       {2.0L, 101, 0, 0, 5}, 101, 0, 400, 4 * kPi, (202.0L / 400) * 4 * kPi, 50.5L, (202.0L * 5 / 1024) * 4 / 2,
       (202.0L * 5 / 1024) * 4 / 2 / 5 * 100},
      {"the increased range doubles the working voltage",
       {1.0L, 50, 1, 0.5L, 4.5L}, 50, 1, 200, kPi, 0.5L * kPi, 50, 2 * v50 + 0.5L, 2 * v50 / 4 * 100},
      {"no pedal span gives no pedal travel", {1.0L, 50, 0, 1, 1}, 50, 0, 200, kPi, 0.5L * kPi, 50, v50 + 1, 0},
  };
  for (const EtcCase& c : cases) {
    SCOPED_TRACE(c.name);
    const EtcFigures f = Etc_Figures(c.in);
    EXPECT_EQ(f.WotSteps, c.steps);
    EXPECT_EQ(f.IncreasedPedalRange, c.increased);
    EXPECT_EQ(f.StepsPerRev, c.stepsPerRev);
    EXPECT_NEAR(static_cast<double>(f.PulleyCircumference), static_cast<double>(c.circumference), 1e-9);
    EXPECT_NEAR(static_cast<double>(f.ArmTravelIn), static_cast<double>(c.armTravel), 1e-9);
    EXPECT_NEAR(static_cast<double>(f.RotationRangePct), static_cast<double>(c.rotationPct), 1e-9);
    EXPECT_NEAR(static_cast<double>(f.WotApps1V), static_cast<double>(c.wotApps1V), 1e-9);
    EXPECT_NEAR(static_cast<double>(f.PedalTravelIn), static_cast<double>(c.pedalTravel), 1e-9);
  }
  // The worked example as the sheet rounds it.
  const EtcFigures f = Etc_Figures({1.0L, 50, 0, 0.5L, 4.5L});
  EXPECT_NEAR(static_cast<double>(f.ArmTravelIn), 1.5708, 1e-4);
  EXPECT_NEAR(static_cast<double>(f.WotApps1V), 2.4531, 1e-4);
  EXPECT_NEAR(static_cast<double>(f.PedalTravelIn), 48.828, 1e-3);
}

TEST(SheetFigures, EtcInputsAreReadAndLeftAlone) {
  snap::ResetAllSettingsState();
  gArdo_PulleyDiameter = 1.5L;
  gArdo_WOTSteps = 0;
  gArdo_EtcIncreasedPedalRange = 0;
  gIdleApps1V = 0.5L;
  gWOTApps1V = 4.5L;
  const EtcFigures f = Etc_Figures(Etc_InputsFromSettings());
  EXPECT_EQ(f.WotSteps, 25);
  EXPECT_NEAR(static_cast<double>(f.PulleyCircumference), 1.5 * 3.14159265359, 1e-9);
  EXPECT_EQ(gArdo_WOTSteps, 0);
  EXPECT_EQ(gArdo_EtcIncreasedPedalRange, 0);
  // The figures are returned and not stored, so the globals for circumference and arm travel stay
  // 0.
  EXPECT_EQ(gArdo_EtcPulleyCircumference, 0);
  EXPECT_EQ(gArdo_FuelPumpThrottleArmTravelIn, 0);
  snap::ResetAllSettingsState();
}

TEST(SheetFigures, MinimumSignalOfEachCode) {
  // Four codes are listed with a signal of their own and the rest give 300. The entries 0x0E and
  // 0x03 show that the low half of 0xFE or 0xF3 is not enough for a match.
  const struct {
    uint8_t code;
    int32_t mv;
  } cases[] = {{0xFE, 300}, {0xF9, 200}, {0xF5, 100}, {0xF3, 75}, {0x00, 300}, {0xF0, 300}, {0xFF, 300},
               {0x0E, 300}, {0x03, 300}};
  // The cast makes a failure print the code as a number and not as a character.
  for (const auto& c : cases) EXPECT_EQ(SpeedSensor_MinSignalMv(c.code), c.mv) << int(c.code);
}

TEST(SheetFigures, TractionFiguresFromTheSharedWords) {
  snap::ResetAllSettingsState();
  // The differentials are scaled by 100, so 5 gives 500, and the onset by 25, so 10 gives 250.
  // Read as signed, 65535 would come out as -100. A noise margin of 3 gives 18.75 percent, 6.25
  // for each count.
  gMaxSpeedDifferentialBeforeTraction = 5;
  gMaxSpeedDifferential2BeforeTraction = 65535;
  gMaxSpeedDifferentialDuringTraction = 6;
  gMaxSpeedDifferential2OnSet = 10;
  gWOTSpeedPerHz = 800;
  gIdleMultiplier = 0;
  gIdleApps1V = 1.25L;
  gNoiseMargin = 3;
  TractionFigures t = Traction_Figures();
  EXPECT_NEAR(static_cast<double>(t.MaxSpeedDifferential), 500, 1e-9);
  EXPECT_NEAR(static_cast<double>(t.SecondSpeedDifferential), 6553500, 1e-6);  // the word is unsigned
  EXPECT_NEAR(static_cast<double>(t.TractionSpeedDifferential), 600, 1e-9);
  EXPECT_NEAR(static_cast<double>(t.SecondDifferentialOnSetHz), 250, 1e-9);
  EXPECT_NEAR(static_cast<double>(t.ClampingAppsV), 1.25, 1e-12);  // multiplier 0: the idle voltage
  EXPECT_NEAR(static_cast<double>(t.VehicleMaxSpeedHz), 800, 1e-12);
  EXPECT_NEAR(static_cast<double>(t.NoiseMarginPct), 18.75, 1e-12);
  // A multiplier of 2 raises the clamping voltage to one and a half times the idle voltage: 1.25
  // becomes 1.875.
  gIdleMultiplier = 2;
  EXPECT_NEAR(static_cast<double>(Traction_Figures().ClampingAppsV), 1.875, 1e-12);
  snap::ResetAllSettingsState();
}

}  // namespace
