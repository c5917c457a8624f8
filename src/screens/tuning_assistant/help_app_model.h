// The work area of the "Velomance Help App" and its arithmetic, without a
// window: the per-speed values of speeds 1 to 6 of the direction shown
// (forward speeds or the separate reverse speeds), the conversion of the New
// settings into 16-bit gain words, throttle reductions and performance
// percentages (Velomance_ToModuleUnits), the inverse formulas that turn
// percentages into gains, and the places of a speed in the New settings
// that the three sections write.
//
// Per-speed arrays are indexed by speed - 1. The work area lives for the
// program run and starts at zero; closing the help application keeps it.
//
// Symbols of the formulas, for speed n: P = gSpeedCalcPrescaler, C1, C2, C3
// = gSpeedCalcKpDivisor, KiDivisor, KdDivisor; F = gHelpHz (Hz), R =
// gHelpThrRedCounts and A = gHelpAppsCounts (A/D counts); T0 = 500000 /
// (F x P), the speed-limit period in speed-timer ticks; W = D / (F x P) with
// D = 500000 x 0.05 and 0.05 held in single precision (25000.00037...).
//
//   Kp onset [%]  T = C1 x R / Kp + T0;  500000 / (T x P) / F x 100
//   Ki mod [%]    (Kp / C1 x Ki / C2 x 65535) / A x 100
//   Kd mod [%]    (Kp / C1 x Kd / C3 x W) / A x 100
//   Kp            C1 x R / (500000 / (p x P / 100 x F) - T0), 0 for p = 0
//   Ki            q / 100 x A x C1 / Kp x C2 / 65535, 0 for q = 0 or Kp = 0
//   Kd            r / 100 x A x C1 / Kp x C3 / W,     0 for r = 0 or Kp = 0
//
// A computed gain becomes a word by Velomance_GainWord: rounded half to even
// and held to 0..65535, so a Kp onset of 100 % or more, or a throttle
// reduction below 0 (a digital APPS1 value above 921), gives Kp 0 (and so
// Ki and Kd 0) instead of a wrapped huge gain; a result without a finite
// value gives 0. A percentage without a finite value (0 Hz, APPS counts 0)
// is held as 0 and marked undefined; the window shows "N/A" for it.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/real.h"

using HelpWords = std::array<uint16_t, 6>;
using HelpReals = std::array<Real, 6>;
using HelpFlags = std::array<int32_t, 6>;

// ---- Direction and opening state ----
extern int32_t gHelpForward;  // 1: forward speeds shown, 0: reverse speeds
extern int32_t gHelpOpened;   // 1 once the window has opened in this run

// ---- Source values of the shown direction ----
extern HelpWords gHelpKpSrc, gHelpKiSrc, gHelpKdSrc;  // the gains as converted (Cancel's values)
extern HelpReals gHelpHz;                             // speed-limit frequency [Hz]
extern HelpReals gHelpApps1V, gHelpApps2V;            // APPS voltages at the speed limit
extern HelpWords gHelpApps1Dig, gHelpApps2Dig;        // digital APPS values of the speed limit
// Derived: throttle reduction in volts and in counts, APPS1 in counts.
extern HelpReals gHelpThrRedV, gHelpThrRedCounts, gHelpAppsCounts;

// ---- Copy section ----
extern HelpFlags gHelpCopyFrom;  // the source speed's element is 1
extern int32_t gHelpCopyToNC;    // 1 while the target is "N/C"
extern HelpFlags gHelpCopyTo;    // the target speed's element is 1
extern HelpWords gHelpKpOrig, gHelpKiOrig, gHelpKdOrig;
extern HelpReals gHelpHzOrig, gHelpApps1VOrig, gHelpApps2VOrig;
extern HelpReals gHelpKpOnsetPctOrig, gHelpKiModPctOrig, gHelpKdModPctOrig;
extern HelpWords gHelpKpClone, gHelpKiClone, gHelpKdClone;
extern HelpReals gHelpHzClone, gHelpApps1VClone, gHelpApps2VClone;
extern HelpWords gHelpApps1DigClone, gHelpApps2DigClone;
extern std::array<int32_t, 6> gHelpAppsSyncClone;

// ---- Boiler-plate section ----
extern HelpFlags gHelpBpNC, gHelpBpHot, gHelpBpMedium, gHelpBpSoft;
extern HelpReals gHelpKpOnsetPctBp, gHelpKiModPctBp, gHelpKdModPctBp;
extern HelpWords gHelpKpBp, gHelpKiBp, gHelpKdBp;
extern Real gHelpHotKpOnsetPct, gHelpHotKiModPct, gHelpHotKdModPct;
extern Real gHelpMediumKpOnsetPct, gHelpMediumKiModPct, gHelpMediumKdModPct;
extern Real gHelpSoftKpOnsetPct, gHelpSoftKiModPct, gHelpSoftKdModPct;

// ---- Performance-tuning section ----
extern HelpWords gHelpKpTune, gHelpKiTune, gHelpKdTune;
extern HelpReals gHelpKpOnsetPctTune, gHelpKiModPctTune, gHelpKdModPctTune;
// Which tuning percentages have no finite value (held as 0, shown "N/A"):
// bit kHelpPctKp, kHelpPctKi, kHelpPctKd per speed.
enum : uint8_t { kHelpPctKp = 1, kHelpPctKi = 2, kHelpPctKd = 4 };
extern std::array<uint8_t, 6> gHelpTunePctUndefined;

// ---- The New settings of a speed ----

// Where speed n (1..6) of a direction lives. Forward: the tuning gains are
// the VelomanceStore reals, the mirrors the speed limit's Off [Hz], On delay
// and Off delay, tuneHz is the On [Hz] itself. Reverse: the gains and
// tuneHz are the speed's gArdo_Xds2SeparateForwRevVloMancePreserves record,
// the mirrors and onHz reals 3 to 6 of its separate speed limit, the digital
// values and sync code those of its speed set.
struct HelpSpeedRefs {
  int32_t* on;  // the speed's tuning-algorithm switch (New)
  Real *kp, *ki, *kd;
  Real* tuneHz;
  Real *onHz, *offHz, *onDelay, *offDelay;
  Real *apps1V, *apps2V;
  uint16_t *dig1, *dig2;
  int32_t* sync;
};
HelpSpeedRefs Velomance_SpeedRefs(int n, bool forward);
// The New tuning-algorithm switch of speed n.
int32_t& Velomance_AlgorithmOn(int n);
// True when at least one of speeds 1 to 6 has its switch on.
bool Velomance_AnyOn();

// ---- Conversion and formulas ----

// The opening's constants: the four speed-calculation factors for the
// module (Gen 2: 8, 1024, 65536, 256, else 1, 1024, 2048, 4096; the
// prescaler 2 with the wide-band speed-sensor cases), gInputFullScale and
// the nine level percentages.
void Velomance_SetConstants();

// Refreshes the source, derived, as-opened and tuning values of speeds 1 to
// 6 from the New settings of the direction (forward non-zero), resets every
// boiler-plate choice to N/C and recomputes the percentages. Forward with
// digital percent throttle it first rebuilds each speed limit's New APPS
// voltages from its digital values. Leaves the copy selection, the Clone
// values (but gHelpHzClone and gHelpApps1VClone), the boiler-plate gains and
// percentages and the constants alone.
void Velomance_ToModuleUnits(int32_t forward);

// A computed gain as a word (see the header comment).
uint16_t Velomance_GainWord(Real x);

// A percentage of speed n and whether it has a finite value (value 0 when
// it has none).
struct HelpPct {
  Real value;
  bool defined;
};
HelpPct Velomance_KpOnsetPct(int n, uint16_t kp);
HelpPct Velomance_KiModPct(int n, uint16_t kp, uint16_t ki);
HelpPct Velomance_KdModPct(int n, uint16_t kp, uint16_t kd);
// The gains that percentages give for speed n (Kp first; Ki and Kd from the
// new Kp).
uint16_t Velomance_KpFromOnset(int n, Real onset);
uint16_t Velomance_KiFromMod(int n, uint16_t kp, Real mod);
uint16_t Velomance_KdFromMod(int n, uint16_t kp, Real mod);

// A boiler-plate level of speed n: sets the level's flag, copies its three
// percentages into the speed's Bp percentages and computes gHelpKpBp,
// gHelpKiBp and gHelpKdBp from them.
enum HelpLevel { kHelpHot, kHelpMedium, kHelpSoft };
void Velomance_BoilerPlateGains(int n, HelpLevel level);
// N/C for speed n (the percentages and gains stay).
void Velomance_BoilerPlateNC(int n);

// ---- What the sections write ----

// Gains of speed n into the direction's tuning gains and their mirrors.
void Velomance_WriteGains(int n, bool forward, uint16_t kp, uint16_t ki, uint16_t kd);
// The copy section: the clone of target t from source k (work area only).
void Velomance_MakeClone(int t, int k);
// The clone of speed n into the New settings of the direction.
void Velomance_WriteClone(int n, bool forward);
// The copy section's Cancel for speed n: gains, frequency, APPS voltages
// (forward) and digital values as converted.
void Velomance_RestoreSpeed(int n, bool forward);
