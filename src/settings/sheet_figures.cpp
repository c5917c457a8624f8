/*
 * Works out the sheets' figures and returns them by value. For the throttle,
 * Etc_InputsFromSettings copies the globals and Etc_Figures computes from that copy alone. The
 * traction figures read the shared globals directly, and the signal code is a plain lookup.
 */
#include "settings/sheet_figures.h"

#include "settings/ardo_settings.h"
#include "settings/shared_inputs.h"
#include "settings/validate.h"

EtcFigures Etc_Figures(const EtcInputs& in) {
  EtcFigures f;
  f.WotSteps = in.WotSteps;
  f.IncreasedPedalRange = in.IncreasedPedalRange;
  f.PulleyCircumference = in.PulleyDiameter * gPi;
  f.StepsPerRev = 200;
  if (f.WotSteps == 0) {
    f.WotSteps = 25;
    f.IncreasedPedalRange = 1;
  } else if (2 * f.WotSteps > 200) {
    // Doubling both leaves the arm travel per step unchanged but halves the rotation: 120 steps
    // give 240 / 400, or 60 %.
    f.PulleyCircumference *= 2;
    f.StepsPerRev = 400;
  }
  const Real turns = 2.0L * f.WotSteps / f.StepsPerRev;
  f.ArmTravelIn = turns * f.PulleyCircumference;
  f.RotationRangePct = turns * 100;
  // 50 steps give 100 * 5 / 1024 * 4 = 1.95 V above idle.
  f.WotApps1V = (2.0L * f.WotSteps * 5 / 1024) * 4;
  if (f.StepsPerRev > 200) f.WotApps1V /= 2;
  if (f.IncreasedPedalRange != 0) f.WotApps1V *= 2;
  f.WotApps1V += in.IdleApps1V;
  const Real span = in.WotApps1V - in.IdleApps1V;
  // Equal idle and WOT voltages give 0 rather than a division by zero.
  f.PedalTravelIn = span == 0 ? 0 : (f.WotApps1V - in.IdleApps1V) / span * 100;
  return f;
}

EtcInputs Etc_InputsFromSettings() {
  EtcInputs in;
  in.PulleyDiameter = gArdo_PulleyDiameter;
  in.WotSteps = gArdo_WOTSteps;
  in.IncreasedPedalRange = gArdo_EtcIncreasedPedalRange;
  in.IdleApps1V = gIdleApps1V;
  in.WotApps1V = gWOTApps1V;
  return in;
}

int32_t SpeedSensor_MinSignalMv(uint8_t signalHex) {
  switch (signalHex - 240) {
    case 14:
      return 300;
    case 9:
      return 200;
    case 5:
      return 100;
    case 3:
      return 75;
    default:
      return 300;
  }
}

TractionFigures Traction_Figures() {
  TractionFigures t;
  t.MaxSpeedDifferential = gMaxSpeedDifferentialBeforeTraction / 0.01L;
  t.SecondSpeedDifferential = gMaxSpeedDifferential2BeforeTraction / 0.01L;
  // The on-set counts in 32nds of the WOT speed: 4 at 1,600 Hz is 200 Hz.
  t.SecondDifferentialOnSetHz = (gWOTSpeedPerHz / 32) * gMaxSpeedDifferential2OnSet;
  t.TractionSpeedDifferential = gMaxSpeedDifferentialDuringTraction / 0.01L;
  // Each multiplier step adds a quarter of the idle voltage: 2 makes 0.5 V into 0.75 V.
  t.ClampingAppsV = ((4.0L + gIdleMultiplier) / 4) * gIdleApps1V;
  t.VehicleMaxSpeedHz = gWOTSpeedPerHz;
  t.NoiseMarginPct = 6.25L * gNoiseMargin;
  return t;
}
