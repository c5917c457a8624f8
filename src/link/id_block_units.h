// Unit conversions shared by the identification-block settings decoders of
// structure generations 1 and 2 (module units to volts, Hz and percent).
//
// A zero period, span or rate has no physical value; such a conversion
// yields 0 instead of an infinity or NaN, and the decoding goes on with the
// remaining fields.
#pragma once

#include <cstdint>
#include <string>

#include "link/module_identity.h"
#include "settings/count_scale.h"

namespace idblock {

inline bool Bit(uint32_t v, int n) { return ((v >> n) & 1u) != 0; }
inline int32_t Flag(bool b) { return b ? 1 : 0; }

// a / b, or 0 when b is 0 or the quotient is not finite.
inline Real Div(Real a, Real b) {
  if (b == 0.0L) return 0.0L;
  const Real q = a / b;
  return Real_IsFinite(q) ? q : 0.0L;
}

// 10-bit accelerator count to volts: V / 1024 x full scale.
inline Real Volts(uint32_t v) { return static_cast<Real>(v) / 1024.0L * gInputFullScale; }
// 12-bit accelerator count to volts: full scale x V / 4096.
inline Real Volts12(uint32_t v) { return gInputFullScale * static_cast<Real>(v) / 4096.0L; }
// Period in 16-microsecond ticks to Hz.
inline Real Hz(uint32_t v) { return Div(1.0L, static_cast<Real>(v) * 0.000002L * 8.0L); }

// Position of a 10-bit count within the APPS1 range, in percent (normal and
// inverted ranges alike).
inline Real Pct(uint32_t v) {
  const Real m = gWOTApps1V > gIdleApps1V ? gIdleApps1V : gWOTApps1V;
  const Real span = gWOTApps1V > gIdleApps1V ? gWOTApps1V - gIdleApps1V : gIdleApps1V - gWOTApps1V;
  return Div(100.0L * (static_cast<Real>(v) * gInputFullScale / 1024.0L - m), span);
}
// Position of a 12-bit count between the idle count 102 and the WOT count 921.
inline Real Pct12(uint32_t v) { return (static_cast<Real>(v) - 102.0L) / 819.0L * 100.0L; }

// The wide-band speed-sensor rule: a decoded speed is four times the
// period-derived value on a wide-band sensor.
inline Real WideBand(Real hz) {
  bool x4;
  if (gPfArdo_JoyStickApps == 0)
    x4 = gPfArdo_ElectricForkLift != 0 || gPfTess_WideBandSpeedSensorAMP != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 ||
         gXds1WideBandSpeedSensorONEnabled != 0;
  else
    x4 = gXds1WideBandSpeedSensorONEnabled != 0;
  return x4 ? hz * 4.0L : hz;
}

// Noise margin in Hz from its count, scaled by the band of the WOT speed.
inline Real NoiseMarginHz(Real count) {
  Real k = 1.0L;
  if (gWOTSpeedPerHz >= 977.0L)
    k = 16.0L;
  else if (gWOTSpeedPerHz >= 489.0L)
    k = 8.0L;
  else if (gWOTSpeedPerHz >= 245.0L)
    k = 4.0L;
  else if (gWOTSpeedPerHz >= 123.0L)
    k = 2.0L;
  return k * count * 62500.0L / 16776704.0L;
}

// Raw throttle increment (0 stands for 0xFFFF) and its value in millivolts,
// always on the 5.0 V scale.
inline void ThrottleIncrements(uint16_t raw) {
  gThrottleIncrementsRaw = raw == 0 ? 0xFFFF : raw;
  gThrottleIncrements = Count_Value(scale::kThrottleIncrementMv, gThrottleIncrementsRaw);
}

// Traction for speeds 1 to 4, taken as the identification image sends
// them: with 3-speed smoothing the four setting bits, whatever the traction
// features (the image sends the switches then, so a module without Gen 2
// traction keeps them through READ and PROGRAM); else, on a module whose
// Gen 2 traction is read (gen2Traction), on for every speed.
inline void TractionForSpeeds(uint32_t s, bool gen2Traction) {
  if (gPfTess_Gen2TractionSignalSmoothing3Spd != 0 || gPfArdo_Gen2TractionSignalSmoothingAnd3Spd != 0) {
    gTractionForSpeed1 = Flag(Bit(s, 3));
    gTractionForSpeed2 = Flag(Bit(s, 4));
    gTractionForSpeed3 = Flag(Bit(s, 5));
    gTractionForSpeed4 = Flag(Bit(s, 12));
  } else if (gen2Traction) {
    gTractionForSpeed1 = gTractionForSpeed2 = gTractionForSpeed3 = gTractionForSpeed4 = 1;
  }
}

// The joystick APPS: the decoded pedal calibration becomes the speed-control
// module's own, and the shared one goes back to 1.0 to 4.0 V.
inline void JoystickCopy() {
  gArdo_WOTApps1V = gWOTApps1V;
  gArdo_WOTApps2V = gWOTApps2V;
  gArdo_IdleApps1V = gIdleApps1V;
  gArdo_IdleApps2V = gIdleApps2V;
  Input_Range_Copy();
}

// Copies the settings identity (bytes 115 to 126) as it stands and clears
// its last byte.
void CopySettingsIdentity(const LinkBuf& rx);

// The server address text: four bytes in decimal joined by ".".
std::string DottedQuad(const LinkBuf& rx, int n);

}  // namespace idblock
