// How a module field's count stands for the value the settings hold: the
// one description a decoder reads a count through and the matching encoder
// writes it back through, so that writing what was read gives the count
// that was read, for every count the field's bytes carry.
//
// A linear field holds value = count / per x unit + offset (a 5 V input in
// 10-bit counts: per 1024, unit 5); a signed linear field takes its count
// as a two's-complement 16-bit word first; a period field holds the period of a
// frequency in ticks, value = 1 / (count x tick), or hz / count for ticks of
// an hz clock. The encoder takes the
// nearest count: the decoded value of a count is that count's value within
// a few units in the last place of an extended real, and a value the
// settings file printed with three decimals lies within half a count of
// the count it was printed from, which truncation toward zero would lose
// to the count below. Values between two counts (a typed value) take the
// nearer one. Out-of-range values keep the low bits as every encoder store
// does (foundation/real.h), NaN and infinity give 0.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/real.h"

struct CountScale {
  enum class Kind { Linear, Period };
  Kind kind = Kind::Linear;
  Real per = 1;     // counts of one unit (linear), or the ticks of a second (period)
  Real unit = 1;    // value of per counts (linear), or the tick in units of 1 / per seconds (period)
  Real offset = 0;  // value of count 0 (linear)
  uint32_t max = 0xFFFF;  // the largest count the field's bytes carry
  bool signed16 = false;  // the count is a two's-complement 16-bit word
};

constexpr CountScale Count_Linear(Real per, Real unit, Real offset = 0, uint32_t max = 0xFFFF) {
  return CountScale{CountScale::Kind::Linear, per, unit, offset, max};
}
constexpr CountScale Count_Period(Real tick, uint32_t max = 0xFFFF) {
  return CountScale{CountScale::Kind::Period, 1, tick, 0, max};
}
// A period counted in ticks of a clock of `hz` ticks a second: value = hz /
// count, exact for a frequency that divides the clock.
constexpr CountScale Count_PeriodOfClock(Real hz, uint32_t max = 0xFFFF) {
  return CountScale{CountScale::Kind::Period, hz, 1, 0, max};
}
constexpr CountScale Count_Signed16(Real per, Real unit, Real offset = 0) {
  return CountScale{CountScale::Kind::Linear, per, unit, offset, 0xFFFF, true};
}

// The value of a count: count / per x unit + offset, or per / (count x unit)
// (a period of 0 ticks gives 0).
Real Count_Value(const CountScale& s, uint32_t count);

// The nearest count of a value (ties to even), as a signed 64-bit integer
// before any store keeps its low bits.
int64_t Count_Nearest(const CountScale& s, Real value);

// What the field holds for a value: the value of its nearest count within
// the counts its bytes carry (a period field: of 1 .. max ticks, and 0 for
// a value of 0 or below, which the field holds as 0). A box that stores
// this shows what PROGRAM sends and READ gives back.
Real Count_Held(const CountScale& s, Real value);

// The held value of a value a validator checks against [lo, hi]: the value
// of the count Count_NearestWithin gives, so that a value typed within the
// limits is held within them too (7.8 Hz as a period of 16 us ticks is
// 8012.8 ticks: 8013 holds 7.7998, below the limit, 8012 holds 7.8008).
// Outside the limits, or with no count within them, it is Count_Held.
Real Count_HeldWithin(const CountScale& s, Real value, Real lo, Real hi);

// The nearest count of a value a validator checks against [lo, hi] (in the
// scale's own units), kept on a count whose value lies within them when the
// value does. A limit between two counts (-50 F is -5.56 counts of degrees C
// + 40, 0.1 V is 20.48 counts of a 5 V input) would otherwise send a value
// typed at the limit to the count outside it, which READ gives back as a
// value the next PROGRAM's check refuses.
int64_t Count_NearestWithin(const CountScale& s, Real value, Real lo, Real hi);
inline uint16_t Count_Of16Within(const CountScale& s, Real value, Real lo, Real hi) {
  return Low16(Count_NearestWithin(s, value, lo, hi));
}
inline uint8_t Count_Of8(const CountScale& s, Real value) { return Low8(Count_Nearest(s, value)); }
inline uint16_t Count_Of16(const CountScale& s, Real value) { return Low16(Count_Nearest(s, value)); }
inline uint32_t Count_Of32(const CountScale& s, Real value) { return Low32(Count_Nearest(s, value)); }

// The scales of the module layouts, by what they carry. The decoders and
// encoders of the layouts read and write their scaled fields through these;
// the codec test takes every count of each through both directions.
namespace scale {
constexpr CountScale kInput5V = Count_Linear(1024, 5.0L, 0, 1023);        // a 5 V input, 10-bit counts
constexpr CountScale kCentiseconds = Count_Linear(1, 0.01L);                // time in hundredths of a second
constexpr CountScale kTensOfMs = Count_Linear(1, 10.0L);                    // time in tens of milliseconds
constexpr CountScale kTicks512us = Count_Linear(1, 0.512L);                 // delay in 0.512 ms ticks
constexpr CountScale kPeriod2us = Count_Period(0.000002L);                  // period in 2 us ticks
constexpr CountScale kPeriod16us = Count_Period(0.000016L);                 // period in 16 us ticks
constexpr CountScale kFraction16384 = Count_Linear(16384, 1.0L);            // a fraction in 1/16384
constexpr CountScale kTenths = Count_Linear(10, 1.0L);                      // a value in tenths
// A throttle ramp in seconds from its rate word: 819 / (w x 100 / 256).
constexpr CountScale kRampRate = Count_Period(100.0L / (819.0L * 256.0L));
constexpr CountScale kThrottleIncrementMv = Count_Linear(256.0L * 1024.0L, 5000.0L);  // mV in 1/256 counts
// Shut-down structure 2, fork-lift and school-bus senders: 3.3 V counts
// behind a 4.47368 divider.
constexpr CountScale kSdSender3v3 = Count_Linear(1024, 3.3L * 4.47368L, 0, 1023);
// Shut-down structure 1: 3.3 V counts behind a 4.5162 divider.
constexpr CountScale kSdSender3v3Gen1 = Count_Linear(1024, 3.3L * 4.5162L, 0, 1023);
constexpr CountScale kSdSender16v55 = Count_Linear(1024, 16.55L, 0, 1023);   // the idle-control variant
constexpr CountScale kSdSender14v608 = Count_Linear(1024, 14.608L, 0, 1023); // the truck variant
constexpr CountScale kSdSender14v256 = Count_Linear(1024, 14.256L);         // the electronic-throttle variant
constexpr CountScale kSdSender16v4 = Count_Linear(1024, 16.40060241L);      // fork lift and school bus, CAN-less
constexpr CountScale kFuel4v95 = Count_Linear(1024, 4.95L);                 // fuel level sender, 4.95 V
constexpr CountScale kSoftStopDuty3v33 = Count_Linear(1024, 3.33L);         // solenoid current at maximum duty
// Chassis CAN figures of the shut-down module, by dialect.
constexpr CountScale kCelsiusPlus40 = Count_Linear(1, 1, -40);              // degrees C + 40
constexpr CountScale kCelsiusPlus40Signed = Count_Signed16(1, 1, -40);
constexpr CountScale kCelsiusPlus50 = Count_Linear(1, 1, -50);              // degrees C + 50
constexpr CountScale kCelsiusPlus50Signed = Count_Signed16(1, 1, -50);
constexpr CountScale kQuarters = Count_Linear(4, 1);                        // a value in quarters (kPa x 4)
constexpr CountScale kOilPressurePsiQuarters = Count_Linear(4, static_cast<Real>(6.895f));  // kPa in psi x 4
constexpr CountScale kFours = Count_Linear(1, 4);                           // a value in fours (kPa / 4)
constexpr CountScale kFuelOf250 = Count_Linear(250, 100);                   // percent in 1/250
constexpr CountScale kFuelOf255 = Count_Linear(255, 100);                   // percent in 1/255
// Plain counts and whole units.
constexpr CountScale kWhole = Count_Linear(1, 1);                           // the value is the count
constexpr CountScale kHundreds = Count_Linear(1, 100, 0, 0xFF);             // a byte of hundreds (CAN delays in ms)
constexpr CountScale kQuarterSeconds = Count_Linear(4, 1, 0, 0xFF);         // a byte of 0.25 s
constexpr CountScale kThousandths = Count_Linear(1000, 1);                  // a value in thousandths
constexpr CountScale kHundredths = Count_Linear(100, 1);                    // a value in hundredths (wheel inches)
constexpr CountScale kFiftieths = Count_Linear(50, 1);                      // a value in fiftieths
constexpr CountScale kHoursInSeconds = Count_Linear(3600, 1);               // hours held in seconds
constexpr CountScale kMinutesInSeconds = Count_Linear(60, 1);               // minutes held in seconds
constexpr CountScale kImpactG = Count_Linear(1, 0.002929687L);              // an impact threshold in g
constexpr CountScale kImpactGSigned = Count_Signed16(1, 0.002929687L);      // the signed gravity compensation
constexpr CountScale kSpeedoMaxSpeed = Count_Linear(65536, 100);            // maximum speed x 65536 / 100
constexpr CountScale kPulleyDiameter = Count_Linear(4096, 1);               // stepper pulley diameter in 1/4096
constexpr CountScale kHoursIn240ths = Count_Linear(240, 1);                 // maintenance intervals, hours in 15 s
constexpr CountScale kHoursInCentiseconds = Count_Linear(360000, 1);        // the maintenance timer, hours in 0.01 s
constexpr CountScale kMinutesInCentiseconds = Count_Linear(6000, 1);        // the receiver tamper time, minutes in 0.01 s
constexpr CountScale kPwmPeriod16MHz = Count_PeriodOfClock(16000000);      // PWM pedal frequency, 16 MHz ticks
constexpr CountScale kPwmPeriod6MHz = Count_PeriodOfClock(6000000);        // the same with percent throttle, 6 MHz
// The first-generation idle APPS threshold: 5 V in 24 steps, the step held
// in the low nibble of a word of 160 + steps.
constexpr CountScale kIdleThresholdSteps = Count_Linear(24, 5, 0, 15);

// A throttle ramp time in seconds from its rate word, over an APPS1 span
// of `span` volts of a `full`-volt input. With the smoothing shadow the
// word is a slope in 1/256 counts per 10 ms, t = span / (w x full / 1024 /
// 256) / 100; without it t = 1024 x span x 0.08 / full / w. Both are
// periods of the word (a span of 0 gives no ramp and a word of 0).
CountScale ThrottleRamp(Real span, Real full, bool smoothingShadow);

// The oil pressure (kPa) and fuel level (percent) scales of the shut-down
// module's chassis CAN figures by dialect code; false for a dialect that
// carries neither. Dialects 0x101 and 0x201 count kPa x 4, 0x301 psi x 4,
// 0x401, 0x501 and 0x601 kPa / 4.
bool ChassisCanOilAndFuel(int32_t dialect, CountScale& pressure, CountScale& fuel);

// Every scale above with its name, for the codec test.
struct Named {
  const char* name;
  CountScale scale;
};
const std::vector<Named>& All();
}  // namespace scale
