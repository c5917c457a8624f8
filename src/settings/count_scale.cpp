// The count descriptions of the module layouts (count_scale.h).
#include "settings/count_scale.h"

Real Count_Value(const CountScale& s, uint32_t count) {
  if (s.kind == CountScale::Kind::Period) return count == 0 ? 0 : 1.0L / (static_cast<Real>(count) * s.unit);
  return static_cast<Real>(count) / s.per * s.unit + s.offset;
}

int64_t Count_Nearest(const CountScale& s, Real value) {
  if (s.kind == CountScale::Kind::Period) return Real_RoundEven(1.0L / (value * s.unit));
  return Real_RoundEven((value - s.offset) / s.unit * s.per);
}

Real Count_Held(const CountScale& s, Real value) {
  if (s.kind == CountScale::Kind::Period) {
    if (!(value > 0)) return 0;
    return Count_Value(s, static_cast<uint32_t>(Real_RoundClamped(1.0L / (value * s.unit), 1, s.max)));
  }
  return Count_Value(s, static_cast<uint32_t>(Real_RoundClamped((value - s.offset) / s.unit * s.per, 0, s.max)));
}

namespace scale {

const std::vector<Named>& All() {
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
  };
  return all;
}

}  // namespace scale
