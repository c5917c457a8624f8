// Accelerator input-range mapping (see input_range.h).
#include "settings/input_range.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/settings_records.h"

namespace {

bool JoystickMode() { return gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0; }

// A count of 1/1024 of full scale, held in the 0..65535 range of the
// module's 16-bit words: a value outside saturates instead of wrapping
// (a voltage below idle must not turn into a count near full scale).
uint16_t Sat16(Real v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 65535.0L) return 0xFFFF;
  return static_cast<uint16_t>(Real_Fix(v));
}

// Standard pedal scale: idle at count 204, and a 3 V travel (gain 64 / 64)
// as the neutral stretch.
constexpr int32_t kStdIdleCount = 204;
constexpr Real kNeutralGainTimesTravel = 192.0L;  // 64 x 3 V
constexpr int32_t kNeutralGain = 64;
constexpr int32_t kMaxGain = 1920;

struct ScaleSetup {
  Real fs;
  uint16_t gain;
  uint16_t idleCount;
};

ScaleSetup Scale_Setup() {
  ScaleSetup s;
  s.fs = Input_Full_Scale();
  const Real idle = gArdo_IdleApps1V;
  const Real top = gArdo_IdleApps1V > gArdo_WOTApps1V ? gArdo_WOTApps2V : gArdo_WOTApps1V;
  const Real travel = top - idle;
  uint16_t gain = 1;
  if (travel != 0) gain = Sat16(kNeutralGainTimesTravel / travel);
  if (gain < 1) gain = 1;
  if (gain > kMaxGain) gain = kMaxGain;
  s.gain = gain;
  s.idleCount = Sat16(1024 * idle / s.fs);
  return s;
}

}  // namespace

int32_t Input_Is_Inverted() {
  if (JoystickMode()) return gArdo_WOTApps1V < gArdo_IdleApps1V ? 1 : 0;
  return gWOTApps1V < gIdleApps1V ? 1 : 0;
}

int32_t Input_Is_Inverted2() {
  if (JoystickMode()) return gArdo_WOTApps1V < gArdo_IdleApps1V ? 1 : 0;
  return gWOTApps2V < gIdleApps2V ? 1 : 0;
}

Real Input_Flip(Real x) {
  if (JoystickMode()) return 2 * gArdo_IdleApps1V - x;
  return (gIdleApps1V + gWOTApps1V) - x;
}

Real Input_Flip2(Real x) {
  if (JoystickMode()) return x;
  return (gIdleApps2V + gWOTApps2V) - x;
}

Real Input_Map(Real x) {
  if (!JoystickMode()) return Input_Is_Inverted() == 1 ? Input_Flip(x) : x;
  // A joystick position at or below the centre is folded above it.
  return x > gArdo_IdleApps1V ? x : 2 * gArdo_IdleApps1V - x;
}

Real Input_Map2(Real x) {
  if (!JoystickMode()) return Input_Map(x);
  const Real centre = gArdo_IdleApps1V;
  const Real mirrored = 2 * centre - x;
  const bool backwards = Input_Is_Inverted() == 1;
  if (x > centre) return backwards ? mirrored : x;
  return backwards ? x : mirrored;
}

Real Input_Map_Inv(Real x) { return Input_Is_Inverted2() == 1 ? Input_Flip2(x) : x; }

Real Input_Map2_Inv(Real x) { return Input_Map_Inv(x); }

namespace {

// The raw voltage whose forward value is the limit, or the nearest one
// within it.
Real RawAtLimit(Real limit, bool upper, bool apps2) {
  auto fwd = [apps2](Real x) { return apps2 ? Input_Map_Inv(x) : Input_Map(x); };
  Real v = apps2 ? Input_Map2_Inv(limit) : Input_Map2(limit);
  for (int step = 0; step < 8; ++step) {
    const Real f = fwd(v);
    if (upper ? !(f > limit) : !(f < limit)) break;
    const Real up = std::nextafter(v, std::numeric_limits<Real>::infinity());
    const Real down = std::nextafter(v, -std::numeric_limits<Real>::infinity());
    // The step that moves the forward value back inside.
    v = (upper ? fwd(up) < fwd(down) : fwd(up) > fwd(down)) ? up : down;
  }
  return v;
}

}  // namespace

Real Input_ForwardClip(Real v, Real lo, Real hi, bool apps2) {
  auto fwd = [apps2](Real x) { return apps2 ? Input_Map_Inv(x) : Input_Map(x); };
  if (fwd(v) > hi) v = RawAtLimit(hi, true, apps2);
  if (fwd(v) < lo) v = RawAtLimit(lo, false, apps2);
  return v;
}

void Input_Range_Copy() {
  gWOTApps1V = 4.0L;
  gWOTApps2V = 4.0L;
  gIdleApps1V = 1.0L;
  gIdleApps2V = 1.0L;
}

Real Input_Range_Check(Real x) {
  if (gPfArdo_PctThrottleEnabled != 0 && gPfArdo_MoreFlgsJoyStickDualApps != 0 &&
      gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn != 0) {
    const uint16_t k = Sensor_ValueToCounts_A(x);
    Sensor_CountsToValue_B(k);
    return gSensorDirA == -1 ? gSensorValueB2 : gSensorValueB1;
  }
  const Real i1 = gIdleApps1V, w1 = gWOTApps1V, i2 = gIdleApps2V, w2 = gWOTApps2V;
  Real y = x;
  if (!JoystickMode()) {
    // A flat track 1 (no pedal calibration known: an idle-control module
    // alone carries none) has no position to carry over: APPS2 takes the
    // APPS1 voltage itself, as with two equal tracks. Its idle voltage
    // (0 V after READ) would put APPS2 below every limit the module takes.
    y = (w1 != i1) ? i2 + (x - i1) / (w1 - i1) * (w2 - i2) : x;
    if (w2 > i2 && y > w2) y = w2;
  }
  if (gArdo_EtcAcceleratorPedalIdleSwitchEnabled != 0 && gArdo_IdleSwitchOnOutputONLY == 0) {
    const Real t = gArdo_IdleSwitchTransitionV;
    if (w1 >= i1) {
      y = x > t ? w2 : i2;
    } else {
      y = x > t ? i2 : w2;
    }
  }
  return y;
}

Real Input_Full_Scale() { return gPfArdo_10VAPPS != 0 ? 11.56L : 5.0L; }

Real Pct_To_Volts(Real p) { return Input_Full_Scale() * p / 100; }

Real Volts_To_Pct(Real v) { return v / Input_Full_Scale() * 100; }

Real Input_Scale(Real x) {
  const ScaleSetup s = Scale_Setup();
  const Real mapped = Input_Map(x);
  const uint16_t c = Sat16(1024 * mapped / s.fs);
  const Real n = kStdIdleCount + static_cast<Real>(Real_Fix(static_cast<Real>(s.gain) *
                                                           (static_cast<Real>(c) - s.idleCount) / kNeutralGain));
  return s.fs * Sat16(n) / 1024;
}

Real Input_Scale2(Real x) {
  const ScaleSetup s = Scale_Setup();
  const uint16_t c = Sat16(1024 * x / s.fs);
  const Real n = s.idleCount + static_cast<Real>(kNeutralGain) * (static_cast<Real>(c) - kStdIdleCount) / s.gain;
  return Input_Map2(s.fs * Sat16(n) / 1024);
}

Real Input_ScaleShown(Real x) {
  const ScaleSetup s = Scale_Setup();
  const Real held = Real_RoundEven(1024 * x / s.fs);  // the count the module holds
  auto scaled = [&s](Real c) {
    return Sat16(kStdIdleCount + static_cast<Real>(Real_Fix(static_cast<Real>(s.gain) * (c - s.idleCount) / kNeutralGain)));
  };
  // The raw counts that Input_Scale takes onto the held count: a run of at
  // most 64 / gain + 1 from where the way back lands.
  const Real from = std::floor(s.idleCount + static_cast<Real>(kNeutralGain) * (held - kStdIdleCount) / s.gain) - 2;
  Real lo = -1, hi = -1;
  for (Real c = std::max<Real>(from, 0); c <= std::min<Real>(from + kNeutralGain / s.gain + 4, 65535); ++c) {
    if (scaled(c) != held) continue;
    if (lo < 0) lo = c;
    hi = c;
  }
  // A count the scale skips (a gain above the neutral one) has no raw
  // voltage of its own: the way back's is the nearest.
  if (lo < 0) return Input_Scale2(x);
  return Input_Map2(s.fs * (lo + hi + 1) / 2 / 1024);
}
