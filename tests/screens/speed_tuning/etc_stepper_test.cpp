// The stepper arithmetic of the two throttle dialogs: WOT steps, arm travel
// and rotation range of both generations, the pedal figures, and the Gen 2
// speeds with their acceleration steps.
#include <gtest/gtest.h>

#include <cmath>

#include "screens/speed_tuning/etc_stepper.h"
#include "settings/validate.h"

namespace {

// Exercises the stepper arithmetic as plain functions, with no dialog open. An Open call turns
// stored steps into a calibration record and an Edit call turns a typed diameter or arm travel
// into one, so both paths are held to the same figures. The speed tests enter one typed field into
// a record, which settles start, maximum and acceleration steps against each other, and then check
// the figures derived from it.
constexpr double kStepTol = 1e-9;

TEST(EtcStepper, Gen2CalibrationFromTheStepsAndFromTheEdits) {
  // One turn of the pulley moves the arm by its circumference, here about 6.28 in, so a quarter
  // turn is c2 / 4.
  const Real c2 = 2 * gPi;  // a 2 in pulley
  // At opening: 0 steps become 50, a quarter turn.
  EtcCalibration c = EtcGen2_Open(2, 0, 0.5L, 4.5L);
  EXPECT_EQ(c.WotSteps, 50);
  EXPECT_NEAR(static_cast<double>(c.RotationPct), 25.0, kStepTol);
  EXPECT_NEAR(static_cast<double>(c.ArmTravel), static_cast<double>(c2 / 4), kStepTol);
  // The voltage at WOT follows from the steps (4 x 5 / 1024 V a step), and
  // the pedal travel is its share of the span: not 100 whatever the steps.
  EXPECT_NEAR(static_cast<double>(c.Apps1VoltsAtWot), 0.5 + 50 * 20.0 / 1024, kStepTol);
  EXPECT_NEAR(static_cast<double>(c.PedalTravelPct), 100 * (50 * 20.0 / 1024) / 4.0, kStepTol);
  EXPECT_EQ(EtcGen2_Open(2, 0, 1, 1).PedalTravelPct, 0);  // no span: 0, never infinite
  // A turn is 200 steps. The arm is held between a fifteenth of a turn (200 / 15 = 13.3, so 13
  // steps or 6.5 %) and 0.99 turn (198 steps).
  struct Case {
    const char* what;
    Real diameter, arm;
    bool diameterEdit;
    Real storedDiameter;
    int steps;
    double rotation;
  } const cases[] = {
      {"diameter 20 is 15", 20, 10, true, 15, static_cast<int>(std::lround(10 / (15 * gPi) * 200)), -1},
      {"diameter 0 is 0.125", 0, 0.1L, true, 0.125L, -1, -1},
      {"arm above 0.99 turn", 2, 10, false, 2, 198, 99.0},
      {"arm below a fifteenth", 2, 0.01L, false, 2, 13, 6.5},
      {"arm of 0 entered: a fifteenth", 2, 0, false, 2, 13, 6.5},
      {"a negative arm in the diameter edit: 0 steps", 2, -3, true, 2, 0, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const EtcCalibration e = EtcGen2_Edit(k.diameter, k.arm, k.diameterEdit, 0.5L, 4.5L);
    // Exact comparison is possible because 15 and 0.125 have no rounding error in binary.
    EXPECT_EQ(e.Diameter, k.storedDiameter);
    // A negative expectation marks a figure the row leaves unchecked.
    if (k.steps >= 0) {
      EXPECT_EQ(e.WotSteps, k.steps);
    }
    if (k.rotation >= 0) {
      EXPECT_NEAR(static_cast<double>(e.RotationPct), k.rotation, kStepTol);
    }
    EXPECT_TRUE(std::isfinite(static_cast<double>(e.PedalTravelPct)));
  }
}

TEST(EtcStepper, FirstGenerationCountsDoubleStepsAndSwitchesTo400) {
  const Real c = 3 * gPi;
  EtcCalibration o = EtcGen1_Open(3, 0, 0, 0.5L, 4.5L);
  // Here one count stands for two steps of a 200-step turn, so a quarter turn is 25 where the
  // other generation has 50.
  EXPECT_EQ(o.WotSteps, 25);
  EXPECT_EQ(o.IncreasedRange, 1);
  EXPECT_NEAR(static_cast<double>(o.RotationPct), 25.0, kStepTol);
  EXPECT_NEAR(static_cast<double>(o.ArmTravel), static_cast<double>(c / 4), kStepTol);
  o = EtcGen1_Open(3, 120, 0, 0.5L, 4.5L);
  // 120 counts are 240 steps, more than one turn of 200, so the scale becomes 400 and the rotation
  // 240 / 400 = 60 %.
  EXPECT_EQ(o.StepsPerRev, 400);
  EXPECT_NEAR(static_cast<double>(o.RotationPct), 60.0, kStepTol);
  EXPECT_NEAR(static_cast<double>(o.ArmTravel), static_cast<double>(1.2L * c), 1e-6);
  // The increased range is on at 0.4 turn and off at 0.6. Beyond one turn the percentage refers to
  // 400 steps: 150 counts give 300 / 400 = 75 %, and travel stops at 200 counts.
  struct Case {
    const char* what;
    Real arm;
    bool diameterEdit;
    int steps, perRev;
    int32_t increased;
    double rotation;
  } const cases[] = {
      {"0.4 turn", 0.4L * c, false, 40, 200, 1, 40.0},
      {"0.6 turn", 0.6L * c, false, 60, 200, 0, 60.0},
      {"1.5 turns", 1.5L * c, false, 150, 400, 0, 75.0},
      {"above two turns", 2.5L * c, false, 200, 400, 0, 100.0},
      {"arm 0 in the diameter edit: a fifteenth", 0, true, 7, 200, 1, 7.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const EtcCalibration e = EtcGen1_Edit(3, k.arm, k.diameterEdit, 0.5L, 4.5L);
    EXPECT_EQ(e.WotSteps, k.steps);
    EXPECT_EQ(e.StepsPerRev, k.perRev);
    EXPECT_EQ(e.IncreasedRange, k.increased);
    EXPECT_NEAR(static_cast<double>(e.RotationPct), k.rotation, kStepTol);
    EXPECT_TRUE(std::isfinite(static_cast<double>(e.Apps1VoltsAtWot)));
  }
}

TEST(EtcStepper, SpeedEntriesKeepTheAccelerationStepsWithin1To16) {
  // The steps are the maximum divided by the start, held to 1 to 16, and the speed not typed gives
  // way. Typing 800 over a start of 25 would need 32 steps, so the start rises to 800 / 16 = 50.
  struct Case {
    const char* what;
    EtcSpeeds from;
    EtcSpeedField field;
    Real typed;
    uint16_t start, max, steps;
  } const cases[] = {
      {"start 25 under max 800: 16 steps, max 400", {200, 100, 800, 8}, EtcSpeedField::Start, 25, 25, 400, 16},
      {"max below start is raised to it", {200, 300, 600, 2}, EtcSpeedField::Max, 150, 300, 300, 1},
      {"max 800 over start 25: start 50", {200, 25, 400, 16}, EtcSpeedField::Max, 800, 50, 800, 16},
      {"steps 20 are 16", {200, 50, 800, 4}, EtcSpeedField::AccelSteps, 20, 50, 800, 16},
      {"steps 0 are 1", {200, 50, 800, 4}, EtcSpeedField::AccelSteps, 0, 800, 800, 1},
      {"start far above max: 1 step, not 0", {200, 100, 100, 1}, EtcSpeedField::Start, 400, 400, 100, 1},
      {"index beyond 16 bits", {200, 100, 800, 8}, EtcSpeedField::Index, 99999, 100, 800, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const EtcSpeeds s = EtcSpeeds_Enter(k.from, k.field, k.typed);
    EXPECT_EQ(s.Start, k.start);
    EXPECT_EQ(s.Max, k.max);
    EXPECT_EQ(s.AccelSteps, k.steps);
    EXPECT_TRUE(std::isfinite(static_cast<double>(s.MaxAccel)));
    EXPECT_GT(s.MaxAccel, 0);
  }
  // The table shows that the other fields survive an oversized index; this shows the index itself
  // is limited to 400 and not wrapped to 99999 - 65536 = 34463.
  EXPECT_EQ(EtcSpeeds_Enter({200, 100, 800, 8}, EtcSpeedField::Index, 99999).Index, 400);
  // Figures: 400 steps/s index is 2 rev/s and 800 rev/s^2; a start of 0 read
  // from the settings gives an acceleration of 0, not infinity.
  const EtcSpeeds f = EtcSpeeds_Compute({400, 0, 800, 4});
  EXPECT_NEAR(static_cast<double>(f.IndexRevs), 2.0, kStepTol);
  EXPECT_NEAR(static_cast<double>(f.IndexAccel), 800.0, kStepTol);
  EXPECT_EQ(f.MaxAccel, 0);
}

}  // namespace
