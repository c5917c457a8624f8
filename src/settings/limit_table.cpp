// The speed-control limit table.
//
// Eight limits per speed limit k, by the state of its tuning algorithm
// (H the frequency maximum of the module's speed range):
//
//   OFFSET  LIMIT               ALGORITHM OFF  ALGORITHM ON
//   0       On frequency max    H              H
//   1       On frequency min    1.0            1.0
//   2       Off frequency max   H              65535.0
//   3       Off frequency min   1.0            0
//   4       On delay max        33000.0        65535.0
//   5       On delay min        0.512          0
//   6       Off delay max       33000.0        65535.0
//   7       Off delay min       0.512          0
//
// With the algorithm on, the Off frequency and the delays carry raw
// parameter words of the algorithm, hence the 0..65535 limits.
//
// Speed limits 1 and 2 of a first-generation module have their own
// frequency limits: On 8..1800 Hz, Off 7.8..1950 Hz (algorithm off).
#include "settings/limit_table.h"

#include "settings/count_scale.h"
#include "settings/scaling_state.h"
#include "settings/input_range.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"

namespace {

constexpr Real kNarrowMaxHz = 1950.0L;
constexpr Real kWideMaxHz = 7800.0L;
constexpr Real kRawWordMax = 65535.0L;
constexpr Real kDelayMaxMs = 33000.0L;
constexpr Real kDelayMinMs = 0.512L;

constexpr int kOnMax = 0, kOnMin = 1, kOffMax = 2, kOffMin = 3;
constexpr int kOnDelayMax = 4, kOnDelayMin = 5, kOffDelayMax = 6, kOffDelayMin = 7;

Real& Limit(int k, int offset) { return TuningLimits[TuningLimits_Group(k) + offset]; }

// Every limit of group k but the two delay maxima (step 5 sets those).
void SetGroup(int k, bool algorithmOn, Real maxHz) {
  Limit(k, kOnMax) = maxHz;
  Limit(k, kOnMin) = 1.0L;
  Limit(k, kOffMax) = algorithmOn ? kRawWordMax : maxHz;
  Limit(k, kOffMin) = algorithmOn ? 0 : 1.0L;
  Limit(k, kOnDelayMin) = algorithmOn ? 0 : kDelayMinMs;
  Limit(k, kOffDelayMin) = algorithmOn ? 0 : kDelayMinMs;
}

// Speed limits 1 and 2 of a first-generation module.
void SetFirstGenGroup(int k, bool algorithmOn) {
  Limit(k, kOnMax) = 1800.0L;
  Limit(k, kOnMin) = 8.0L;
  Limit(k, kOffMax) = algorithmOn ? kRawWordMax : kNarrowMaxHz;
  Limit(k, kOffMin) = algorithmOn ? 0 : 7.8L;
  Limit(k, kOnDelayMin) = algorithmOn ? 0 : kDelayMinMs;
  Limit(k, kOffDelayMin) = algorithmOn ? 0 : kDelayMinMs;
}

}  // namespace

void Limits_Init(int32_t useCurrent) {
  // 1. Algorithm flags of speeds 1..6 and the frequency ranges.
  const ArdoSettings& flags = useCurrent != 0 ? gArdoCur : gArdoNew;
  const bool algorithm[7] = {false,
                             flags.Velomance1AlgorithmTurnedON != 0,
                             flags.Velomance2AlgorithmTurnedON != 0,
                             flags.Velomance3AlgorithmTurnedON != 0,
                             flags.Velomance4AlgorithmTurnedON != 0,
                             flags.Xds2Velomance5AlgorithmTurnedON != 0,
                             flags.Xds2Velomance6AlgorithmTurnedON != 0};
  const bool wide = gPfArdo_ElectricForkLift != 0 || gPfTess_WideBandSpeedSensorAMP != 0 ||
                    gPfArdo_WideBandSpeedSensorAMP != 0 || gXds1WideBandSpeedSensorONEnabled != 0;
  const Real maxHz = wide ? kWideMaxHz : kNarrowMaxHz;
  const bool joystick = gPfArdo_JoyStickApps != 0;
  // A joystick module's range follows its own speed-sensor switch only.
  const Real joystickMaxHz = gXds1WideBandSpeedSensorONEnabled != 0 ? kWideMaxHz : kNarrowMaxHz;
  const Real groupMaxHz = joystick ? joystickMaxHz : maxHz;

  // 2. Speed limits 1 and 2.
  if (gGen2Product == 0) {
    // The first generation decides on the New flags whatever was asked.
    const bool on = gArdoNew.Velomance1AlgorithmTurnedON != 0 || gArdoNew.Velomance2AlgorithmTurnedON != 0;
    SetFirstGenGroup(1, on);
    SetFirstGenGroup(2, on);
  } else {
    SetGroup(1, algorithm[1], groupMaxHz);
    SetGroup(2, algorithm[2], groupMaxHz);
  }

  // 3. Speed limits 3 and 4.
  SetGroup(3, algorithm[3], groupMaxHz);
  SetGroup(4, algorithm[4], groupMaxHz);

  // 4. Speed limits 5 and 6. Joystick modules take their own range; the
  // other modules get the rule of speeds 3 and 4, so that their speeds 5
  // and 6 are checked against real limits rather than against 0.
  SetGroup(5, algorithm[5], groupMaxHz);
  SetGroup(6, algorithm[6], groupMaxHz);

  // 5. Delay maxima, first generation included.
  for (int k = 1; k <= 6; ++k) {
    Limit(k, kOnDelayMax) = algorithm[k] ? kRawWordMax : kDelayMaxMs;
    Limit(k, kOffDelayMax) = algorithm[k] ? kRawWordMax : kDelayMaxMs;
  }

  // 6. Minimum throttle ramp time: shorter with the Gen 2 traction-signal
  // smoothing (gPfArdo_Gen2SmoothingMirror mirrors
  // gPfArdo_Gen2TractionSignalSmoothingAnd3Spd).
  TuningLimits[60] = gPfArdo_Gen2SmoothingMirror != 0 ? 0.05L : 0.26L;

  // 7. Throttle-ramp OFF speed and throttle-tuning range 1 maxima.
  TuningLimits[61] = groupMaxHz;
  TuningLimits[62] = groupMaxHz;

  // 8. Full scale and the APPS threshold maxima of speed limits 1..6.
  gInputFullScale = Input_Full_Scale();
  for (int i = 0; i < 12; ++i) TuningLimits[i] = gInputFullScale;
}

void Speed_Scale_Init() {
  const bool wide = gPfTess_WideBandSpeedSensorAMP != 0 || gXds1WideBandSpeedSensorONEnabled != 0;
  gEngineSpeedScale = wide ? 7800.0L : 1800.0L;
  gEngineSpeedScale2 = gEngineSpeedScale;
}

uint16_t ThrottleRamp_Rate(const CountScale& rate, Real t) {
  return Count_Of16Within(rate, t, TuningLimits[60], kThrottleRampTimeMaxS);
}
