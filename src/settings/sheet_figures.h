// Figures the printed settings sheets work out from the settings: the
// electronic throttle's travel figures, the minimum speed-sensor signal and
// the traction figures. Each is computed from values handed in (or read)
// and written nowhere: printing a sheet changes no setting.
#pragma once

#include <cstdint>

#include "foundation/real.h"

// The electronic throttle (stepper motor) figures of a speed-control module.
struct EtcInputs {
  Real PulleyDiameter = 0;          // gArdo_PulleyDiameter [in]
  uint8_t WotSteps = 0;             // gArdo_WOTSteps
  int32_t IncreasedPedalRange = 0;  // gArdo_EtcIncreasedPedalRange
  Real IdleApps1V = 0;              // gIdleApps1V
  Real WotApps1V = 0;               // gWOTApps1V
};
struct EtcFigures {
  // The step count and range the figures are worked out with: a step count
  // of 0 stands for 25 steps with the increased pedal range.
  uint8_t WotSteps = 0;
  int32_t IncreasedPedalRange = 0;
  Real PulleyCircumference = 0;  // [in]; doubled for 400 steps a revolution
  int32_t StepsPerRev = 0;       // 200, or 400 above 100 WOT steps
  Real WotApps1V = 0;            // APPS1 voltage at wide-open throttle [V]
  Real ArmTravelIn = 0;          // fuel pump / throttle arm travel [in]
  Real PedalTravelIn = 0;        // resulting pedal travel [%] of the APPS1 span
  Real RotationRangePct = 0;     // stepper motor rotation range [%]
};
EtcFigures Etc_Figures(const EtcInputs& in);
// The inputs as the speed-control settings hold them now.
EtcInputs Etc_InputsFromSettings();

// The minimum speed-sensor signal [mV] that gVehicleSpeedSensorSignalHex
// codes: 0xFE 300, 0xF9 200, 0xF5 100, 0xF3 75, every other code 300.
int32_t SpeedSensor_MinSignalMv(uint8_t signalHex);

// The traction settings as the sheets show them, from the shared traction
// fields and gIdleApps1V.
struct TractionFigures {
  Real MaxSpeedDifferential = 0;       // [Hz/s]
  Real SecondSpeedDifferential = 0;    // [Hz/s]
  Real SecondDifferentialOnSetHz = 0;  // [Hz]
  Real TractionSpeedDifferential = 0;  // [Hz/s]
  Real ClampingAppsV = 0;              // [V]
  Real VehicleMaxSpeedHz = 0;          // [Hz]
  Real NoiseMarginPct = 0;             // [%]
};
TractionFigures Traction_Figures();
