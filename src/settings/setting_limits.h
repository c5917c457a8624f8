// The limits that a settings page clips a New value to and that the group's
// validator then checks, one constant each for both. A page that clipped to
// the double 7.8 (7.79999999999999982...) would hand the validator a value
// below its extended 7.8 and PROGRAM would refuse what the page offered; so
// both sides take the same extended constant, and a value clipped to a limit
// always passes its check.
#pragma once

#include "foundation/real.h"

// ---- Shift lock (Tessarin) ----

inline constexpr Real kTessSpeedLimitHighMinHz = 8.0L;  // up to gEngineSpeedScale
inline constexpr Real kTessSpeedLimitLowMinHz = 7.8L;   // up to gEngineSpeedScale2
inline constexpr Real kTessSpeedDelayMinMs = 0.512L;    // the high and low speed-limit delays
inline constexpr Real kTessSpeedDelayMaxMs = 33000.0L;
inline constexpr Real kTessIdleDelayMinMs = 10.0L;
inline constexpr Real kTessIdleDelayMaxMs = 655350.0L;
// Pedal limits on the rising scale: APPS1 (throttle set and release, the
// engine-brake and enable-gear maxima) and APPS2.
inline constexpr Real kTessApps1MinV = 0.5L;
inline constexpr Real kTessApps2MinV = 0.2L;
inline constexpr Real kTessAppsMaxV = 5.0L;

// ---- Speedometer ----

inline constexpr Real kSpeedoWheelDiameterMinIn = 5.0L;
inline constexpr Real kSpeedoWheelDiameterMaxIn = 120.0L;
inline constexpr Real kSpeedoLargeAxleTeethMin = 10.0L;
inline constexpr Real kSpeedoLargeAxleTeethMax = 1000.0L;
inline constexpr Real kSpeedoSmallAxleTeethMin = 5.0L;
inline constexpr Real kSpeedoSmallAxleTeethMax = 300.0L;
inline constexpr Real kSpeedoLargeTransmissionTeethMin = 10.0L;
inline constexpr Real kSpeedoLargeTransmissionTeethMax = 2000.0L;
inline constexpr Real kSpeedoSmallTransmissionTeethMin = 5.0L;
inline constexpr Real kSpeedoSmallTransmissionTeethMax = 500.0L;
inline constexpr Real kSpeedoSensorTeethMin = 10.0L;
inline constexpr Real kSpeedoSensorTeethMax = 2000.0L;
inline constexpr Real kSpeedoMaxSpeedMin = 0.0L;
inline constexpr Real kSpeedoMaxSpeedMax = 99.9L;

// ---- Speed control ----

// The speed 2 and reverse speed 2 activation delays.
inline constexpr Real kArdoActivationDelayMinMs = 10.0L;
inline constexpr Real kArdoActivationDelayMaxMs = 655350.0L;
