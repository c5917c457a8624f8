// The count descriptions of the module layouts (count_scale.h).
#include "settings/count_scale.h"

// Converts between raw module counts and the values the settings hold, in both directions, from
// one CountScale description. Count_Value decodes and Count_Nearest encodes; the Held functions
// chain the two to show what a field can really store, and the Within functions move to a
// neighbouring count when rounding alone would cross a limit. The functions keep no state between
// calls. The end of the file picks or builds scales for the chassis dialects and throttle ramps,
// and lists them by name.
Real Count_Value(const CountScale& s, uint32_t count) {
  if (s.kind == CountScale::Kind::Period) return count == 0 ? 0 : s.per / (static_cast<Real>(count) * s.unit);
  // The cast to 16 bits makes 0xFFFF read as -1, so degrees C + 40 gives -41 instead of 65495.
  const Real c = s.signed16 ? static_cast<Real>(static_cast<int16_t>(static_cast<uint16_t>(count)))
                            : static_cast<Real>(count);
  return c / s.per * s.unit + s.offset;
}

int64_t Count_Nearest(const CountScale& s, Real value) {
  // A period value of 0 divides to infinity, which rounds to count 0, the count that Count_Value
  // turns back into 0.
  if (s.kind == CountScale::Kind::Period) return Real_RoundEven(s.per / (value * s.unit));
  return Real_RoundEven((value - s.offset) / s.unit * s.per);
}

Real Count_Held(const CountScale& s, Real value) {
  if (s.kind == CountScale::Kind::Period) {
    // Written as a negated comparison so that NaN also ends here and is held as 0.
    if (!(value > 0)) return 0;
    // The lower bound of 1 keeps a very high frequency from rounding to 0 ticks, which would read
    // back as 0 Hz.
    return Count_Value(s, static_cast<uint32_t>(Real_RoundClamped(s.per / (value * s.unit), 1, s.max)));
  }
  // Typing 6 V for a 5 V input gives 1228.8 counts, is clamped to 1023 and is held as about 4.995
  // V.
  return Count_Value(s, static_cast<uint32_t>(Real_RoundClamped((value - s.offset) / s.unit * s.per, 0, s.max)));
}

namespace {

// The value of a count before any store keeps its low bits.
Real CountValueWide(const CountScale& s, int64_t count) {
  // Takes a signed count because a candidate may be negative: -5 on degrees C + 40 must give -45,
  // where a uint32_t would wrap to a huge count.
  if (s.kind == CountScale::Kind::Period) return count == 0 ? 0 : s.per / (static_cast<Real>(count) * s.unit);
  return static_cast<Real>(count) / s.per * s.unit + s.offset;
}

}  // namespace

int64_t Count_NearestWithin(const CountScale& s, Real value, Real lo, Real hi) {
  const int64_t n = Count_Nearest(s, value);
  // A value outside the limits, or NaN, keeps its plain nearest count, so it is not pulled inside
  // them unnoticed.
  if (!(value >= lo && value <= hi)) return n;
  const auto inside = [&](int64_t c) {
    const Real v = CountValueWide(s, c);
    return v >= lo && v <= hi;
  };
  // For 0.1 V as the lower limit of a 5 V input, 20.48 rounds to 20, which is 0.0977 V and
  // outside; the loop below then finds 21, which is 0.1025 V.
  if (inside(n)) return n;
  // The count on the other side of the value is the one inside; with both
  // limits between the same two counts there is none, and the nearest stays.
  for (const int64_t c : {n - 1, n + 1})
    if (inside(c)) return c;
  return n;
}

Real Count_HeldWithin(const CountScale& s, Real value, Real lo, Real hi) {
  const Real held = Count_Held(s, value);
  // The plain held value is enough when it already meets the limits, or when the typed value
  // itself does not.
  if (!(value >= lo && value <= hi) || (held >= lo && held <= hi)) return held;
  const int64_t c = Count_NearestWithin(s, value, lo, hi);
  // A period of 0 ticks stands for no frequency, so it is not accepted as a substitute count.
  const int64_t least = s.kind == CountScale::Kind::Period ? 1 : 0;
  if (c < least || c > static_cast<int64_t>(s.max)) return held;
  const Real v = CountValueWide(s, c);
  // Checked again because Count_NearestWithin falls back to the nearest count when neither
  // neighbour lies inside.
  return v >= lo && v <= hi ? v : held;
}

namespace scale {

// Both outputs are left untouched when the result is false. A pressure count of 100 means 25 kPa
// for 0x101, 172.375 kPa for 0x301 and 400 kPa for 0x401.
bool ChassisCanOilAndFuel(int32_t dialect, CountScale& pressure, CountScale& fuel) {
  switch (dialect) {
    case 0x101:
    case 0x201:
      pressure = kQuarters;
      fuel = kFuelOf250;
      return true;
    case 0x301:
      pressure = kOilPressurePsiQuarters;
      fuel = kFuelOf250;
      return true;
    case 0x401:
    case 0x501:
    case 0x601:
      pressure = kFours;
      fuel = kFuelOf255;
      return true;
    default:
      return false;
  }
}

CountScale ThrottleRamp(Real span, Real full, bool smoothingShadow) {
  // The result is the tick of a period scale, so seconds are 1 / (word x tick). For 1.5 V of 5 V
  // without smoothing the tick is 5 / 122.88, and a word of 10 gives 2.4576 s.
  return Count_Period(smoothingShadow ? full * 100.0L / (262144.0L * span) : full / (1024.0L * span * 0.08L));
}

const std::vector<Named>& All() {
  // Built on the first call and kept, so the returned reference stays valid. The list is kept by
  // hand: a new scale has to be added here to be seen by users of the list.
  static const std::vector<Named> all = {
      {"5 V input", kInput5V},
      {"hundredths of a second", kCentiseconds},
      {"tens of milliseconds", kTensOfMs},
      {"0.512 ms ticks", kTicks512us},
      {"2 us period", kPeriod2us},
      {"16 us period", kPeriod16us},
      {"fraction of 16384", kFraction16384},
      {"tenths", kTenths},
      {"throttle ramp rate", kRampRate},
      {"throttle increment in mV", kThrottleIncrementMv},
      {"shut-down sender, 3.3 V behind the divider", kSdSender3v3},
      {"shut-down structure 1 sender, 3.3 V behind the divider", kSdSender3v3Gen1},
      {"shut-down sender, 16.55 V", kSdSender16v55},
      {"shut-down sender, 14.608 V", kSdSender14v608},
      {"shut-down sender, 14.256 V", kSdSender14v256},
      {"shut-down sender, 16.4006 V", kSdSender16v4},
      {"fuel level, 4.95 V", kFuel4v95},
      {"soft-stop solenoid duty, 3.33 V", kSoftStopDuty3v33},
      {"degrees C + 40", kCelsiusPlus40},
      {"degrees C + 40, signed", kCelsiusPlus40Signed},
      {"degrees C + 50", kCelsiusPlus50},
      {"degrees C + 50, signed", kCelsiusPlus50Signed},
      {"quarters", kQuarters},
      {"oil pressure, psi x 4", kOilPressurePsiQuarters},
      {"fours", kFours},
      {"fuel percent of 250", kFuelOf250},
      {"fuel percent of 255", kFuelOf255},
      {"plain count", kWhole},
      {"hundreds, a byte", kHundreds},
      {"quarter seconds, a byte", kQuarterSeconds},
      {"thousandths", kThousandths},
      {"hundredths", kHundredths},
      {"fiftieths", kFiftieths},
      {"hours in seconds", kHoursInSeconds},
      {"minutes in seconds", kMinutesInSeconds},
      {"impact threshold, g", kImpactG},
      {"impact compensation, g, signed", kImpactGSigned},
      {"speedometer maximum speed", kSpeedoMaxSpeed},
      {"stepper pulley diameter", kPulleyDiameter},
      {"hours in 240ths", kHoursIn240ths},
      {"hours in hundredths of a second", kHoursInCentiseconds},
      {"minutes in hundredths of a second", kMinutesInCentiseconds},
      {"PWM pedal period, 16 MHz", kPwmPeriod16MHz},
      {"PWM pedal period, 6 MHz", kPwmPeriod6MHz},
      {"first-generation idle threshold steps", kIdleThresholdSteps},
      {"throttle ramp, smoothing shadow, 1.5 V of 5 V", ThrottleRamp(1.5L, 5.0L, true)},
      {"throttle ramp, 1.5 V of 5 V", ThrottleRamp(1.5L, 5.0L, false)},
      {"throttle ramp, smoothing shadow, 3.2 V of 10 V", ThrottleRamp(3.2L, 10.0L, true)},
      {"throttle ramp, 3.2 V of 10 V", ThrottleRamp(3.2L, 10.0L, false)},
  };
  return all;
}

}  // namespace scale
