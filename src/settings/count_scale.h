// How a module field's count stands for the value the settings hold: the
// one description a decoder reads a count through and the matching encoder
// writes it back through, so that writing what was read gives the count
// that was read, for every count the field's bytes carry.
//
// A linear field holds value = count / per x unit + offset (a 5 V input in
// 10-bit counts: per 1024, unit 5); a period field holds the period of a
// frequency in ticks, value = 1 / (count x tick). The encoder takes the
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
  Real per = 1;     // counts of one unit (linear), or 1 (period)
  Real unit = 1;    // value of per counts (linear), or the tick in seconds (period)
  Real offset = 0;  // value of count 0 (linear)
  uint32_t max = 0xFFFF;  // the largest count the field's bytes carry
};

constexpr CountScale Count_Linear(Real per, Real unit, Real offset = 0, uint32_t max = 0xFFFF) {
  return CountScale{CountScale::Kind::Linear, per, unit, offset, max};
}
constexpr CountScale Count_Period(Real tick, uint32_t max = 0xFFFF) {
  return CountScale{CountScale::Kind::Period, 1, tick, 0, max};
}

// The value of a count: count / per x unit + offset, or 1 / (count x tick)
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

// Every scale above with its name, for the codec test.
struct Named {
  const char* name;
  CountScale scale;
};
const std::vector<Named>& All();
}  // namespace scale
