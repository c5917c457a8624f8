// Voltage <-> A/D count conversions of the accelerator channels and the
// joystick channel reconcilers.
//
// count(v) = 102 + trunc(819 (v - I) / (W - I))   product first, then the
//                                                 division, truncated
// value(c) = I + (c - 102) (W - I) / 819           not rounded
//
// for a track with idle voltage I and wide-open-throttle voltage W; a track
// may run backwards (W < I) without a special case.
#include "settings/sensor_scaling.h"

#include "settings/scaling_state.h"
#include "settings/settings_records.h"

namespace {

struct Track {
  Real idle;
  Real wot;
};

// The calibrations of one channel: its single pair and its two tracks in
// dual-joystick mode.
struct Channel {
  Track single;
  Track dual1;
  Track dual2;
};

Channel ChannelA() {
  return {{gIdleApps1V, gWOTApps1V}, {gIdleApps1V, gWOTApps1V}, {gIdleApps2V, gWOTApps2V}};
}

Channel ChannelB() {
  return {{gIdleApps2V, gWOTApps2V}, {gOutputIdleApps1V, gOutputWOTApps1V}, {gOutputIdleApps2V, gOutputWOTApps2V}};
}

bool SensorScalingJoystickMode() { return gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0; }

bool DualJoystickMode() {
  return gPfArdo_MoreFlgsJoyStickDualApps != 0 && gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn != 0;
}

// Counts far outside the 16-bit range are held here, so that truncation
// stays defined for any voltage.
constexpr Real kCountLimit = 1.0e9L;

// Signed, unclamped count of v on track t. A flat track has no count
// scale; *flat tells the caller so.
int64_t Count(Real v, const Track& t, bool* flat) {
  const Real span = t.wot - t.idle;
  *flat = !(span != 0) || !Real_IsFinite(span);
  if (*flat) return kSensorIdleCount;
  Real q = kSensorSpanCount * (v - t.idle) / span;
  if (!(q < kCountLimit)) q = q != q ? 0 : kCountLimit;  // NaN gives 0
  if (q < -kCountLimit) q = -kCountLimit;
  return kSensorIdleCount + Real_Fix(q);
}

Real Value(uint16_t c, const Track& t) {
  return t.idle + (static_cast<Real>(c) - kSensorIdleCount) * (t.wot - t.idle) / kSensorSpanCount;
}

uint16_t ValueToCounts(Real v, const Channel& ch, int32_t& dir) {
  bool flat = false;
  if (!DualJoystickMode()) {
    const int64_t k = Count(v, ch.single, &flat);
    if (flat || k < 0) return 0;
    // A voltage far beyond WOT reads as the top of the count range rather
    // than wrapping round to a small count.
    return k > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(k);
  }
  // A flat track counts as idle (102), so it never decides the direction.
  const int64_t k1 = Count(v, ch.dual1, &flat);
  const int64_t k2 = Count(v, ch.dual2, &flat);
  int64_t result = kSensorIdleCount;
  if (k2 < kSensorIdleCount && k1 > kSensorIdleCount) {
    dir = 1;
    result = k1;
  } else if (k2 > kSensorIdleCount && k1 < kSensorIdleCount) {
    dir = -1;
    result = k2;
  } else {
    dir = 0;
  }
  return result > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(result);
}

Real CountsToValue(uint16_t c, const Channel& ch, Real& latched1, Real& latched2) {
  if (!DualJoystickMode()) return Value(c, ch.single);
  latched1 = Value(c, ch.dual1);
  latched2 = Value(c, ch.dual2);
  return latched1;
}

// The count of v on the track CountsToValue reads (track 2 of a dual
// joystick for a reverse threshold), rounded to the nearest count: the
// inverse of Value, so that the voltage of a count gives that count back
// (a truncated quotient falls one count short whenever its last bit is off).
uint16_t ValueTrackCounts(Real v, const Channel& ch, bool reverse = false) {
  const Track& t = DualJoystickMode() ? (reverse ? ch.dual2 : ch.dual1) : ch.single;
  const Real span = t.wot - t.idle;
  if (!(span != 0) || !Real_IsFinite(span)) return 0;
  const Real q = kSensorIdleCount + kSensorSpanCount * (v - t.idle) / span;
  if (!(q > 0)) return 0;  // below the range, or NaN
  return q >= 0xFFFF ? 0xFFFF : static_cast<uint16_t>(Real_RoundEven(q));
}

}  // namespace

uint16_t Sensor_ValueToCountsOfValue_A(Real v) { return ValueTrackCounts(v, ChannelA()); }
uint16_t Sensor_ValueToCountsOfValue_B(Real v) { return ValueTrackCounts(v, ChannelB()); }
uint16_t Sensor_ReverseValueToCounts_A(Real v) { return ValueTrackCounts(v, ChannelA(), true); }
uint16_t Sensor_ReverseValueToCounts_B(Real v) { return ValueTrackCounts(v, ChannelB(), true); }

uint16_t Sensor_ValueToCounts_A(Real v) { return ValueToCounts(v, ChannelA(), gSensorDirA); }
uint16_t Sensor_ValueToCounts_B(Real v) { return ValueToCounts(v, ChannelB(), gSensorDirB); }

Real Sensor_CountsToValue_A(uint16_t c) { return CountsToValue(c, ChannelA(), gSensorValueA1, gSensorValueA2); }
Real Sensor_CountsToValue_B(uint16_t c) { return CountsToValue(c, ChannelB(), gSensorValueB1, gSensorValueB2); }

int32_t Sensor_SyncCounts(uint16_t& countA, uint16_t& countB) {
  if (!SensorScalingJoystickMode()) return 0;
  if (DualJoystickMode()) return gSensorDirA == gSensorDirB ? gSensorDirA : 0;
  if (countB < kSensorIdleCount && countA > kSensorIdleCount) {
    countB = countA;
    return 1;
  }
  if (countB > kSensorIdleCount && countA < kSensorIdleCount) {
    countA = countB;
    return -1;
  }
  return 0;
}

void Sensor_SyncValues(Real& valueA, Real& valueB, int32_t dir) {
  if (!SensorScalingJoystickMode()) return;
  if (DualJoystickMode()) {
    if (dir == 0 || dir == 1) {
      valueA = gSensorValueA1;
      valueB = gSensorValueB1;
    } else if (dir == -1) {
      valueA = gSensorValueA2;
      valueB = gSensorValueB2;
    }
    return;
  }
  if (dir == 1) {
    valueB = valueA;
  } else if (dir == -1) {
    valueA = valueB;
  } else if (dir == 0) {
    const Real i1 = gIdleApps1V;
    const Real i2 = gIdleApps2V;
    if (gWOTApps1V > gIdleApps1V) {
      if (valueB < i2 && valueA > i1) {
        valueB = valueA;
      } else if (valueB > i2 && valueA < i1) {
        valueA = valueB;
      }
    } else {
      if (valueB > i2 && valueA < i1) {
        valueB = valueA;
      } else if (valueB < i2 && valueA > i1) {
        valueA = valueB;
      }
    }
  }
}
