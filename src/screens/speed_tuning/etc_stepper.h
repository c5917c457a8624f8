// The stepper-motor arithmetic of the two electronic-throttle dialogs: WOT
// steps, arm travel, rotation range, the APPS1 voltage at WOT and the
// resulting pedal travel from the pulley and the arm (the Gen 2 dialog
// counts full steps, the first-generation dialog double steps and may
// switch to 400 steps a revolution), and the Gen 2 stepper speeds.
//
// The APPS1 voltage at WOT follows from the steps in both dialogs (4 x 5 /
// 1024 V a full step above the idle voltage); the pedal travel is its share
// of the calibrated APPS1 span, 0 when the span is 0. Every figure is
// finite: a division without a finite quotient gives 0.
#pragma once

#include <cstdint>

#include "foundation/real.h"

struct EtcCalibration {
  Real Diameter = 0;       // D [in]
  Real ArmTravel = 0;      // T [in]
  uint8_t WotSteps = 0;    // S: full steps (Gen 2), double steps (first generation)
  int StepsPerRev = 200;   // N
  Real Circumference = 0;  // C [in], doubled with 400 steps
  Real RotationPct = 0;    // R
  Real Apps1VoltsAtWot = 0;  // V
  Real PedalTravelPct = 0;   // P
  int32_t IncreasedRange = 0;  // first generation: the per-step voltage counts double
};

// Gen 2, at opening: S of 0 becomes 50 and T follows from S.
EtcCalibration EtcGen2_Open(Real diameter, uint8_t steps, Real idleV, Real wotV);
// Gen 2, on leaving the diameter field (D clipped to 0.125 .. 15) or the arm
// travel field (T clipped to C / 15 .. 0.99 C): S from T.
EtcCalibration EtcGen2_Edit(Real diameter, Real armTravel, bool diameterEdit, Real idleV, Real wotV);

// First generation, at opening (Etc_Figures): S of 0 becomes 25 with the
// increased range; above 100 double steps 400 steps a revolution.
EtcCalibration EtcGen1_Open(Real diameter, uint8_t steps, int32_t increasedRange, Real idleV, Real wotV);
// First generation, on leaving the diameter field (D clipped to 0.125 ..
// 15) or the arm travel field (T clipped to C / 15 .. 2 C). An arm travel
// of 0 or below counts as C / 15 in either edit.
EtcCalibration EtcGen1_Edit(Real diameter, Real armTravel, bool diameterEdit, Real idleV, Real wotV);

// The Gen 2 stepper speeds [steps/s] and the acceleration steps, and what
// they give in revolutions a second and revolutions a second squared.
struct EtcSpeeds {
  uint16_t Index = 0, Start = 0, Max = 0, AccelSteps = 0;
  Real IndexRevs = 0, StartRevs = 0, MaxRevs = 0, IndexAccel = 0, MaxAccel = 0;
};
enum class EtcSpeedField { Index, Start, Max, AccelSteps };
// The figures of the speeds as they stand.
EtcSpeeds EtcSpeeds_Compute(EtcSpeeds s);
// An entry into one field: the text's value rounded (ties to even), brought
// into 0 .. 65535, clipped to the field's range, and what it moves: the
// acceleration steps are max / start rounded and kept in 1 .. 16 (the start
// or maximum speed giving way at 16); an acceleration-steps entry sets the
// start speed to max / steps.
EtcSpeeds EtcSpeeds_Enter(EtcSpeeds s, EtcSpeedField field, Real typed);

// The working values of the last calibration shown (the printed sheet and
// the first-generation dialog read them) and the Gen 2 speed figures.
extern int32_t gEtc_StepsPerRev;
extern Real gEtc_PulleyCircumferenceIn, gEtc_Apps1VoltsAtWot;
extern int32_t gEtc_PedalRangeExponent;
extern Real gEtc_IndexRevsPerSec, gEtc_StartRevsPerSec, gEtc_MaxRevsPerSec, gEtc_IndexAccel, gEtc_MaxAccel;
