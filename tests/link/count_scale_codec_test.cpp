// Every scaled field of the module layouts, both ways: for every count the
// field's bytes carry, the decoder's value written back by the encoder is
// that count again, and so is the value as a settings file prints it (three
// decimals) wherever three decimals tell one count from the next.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "link/settings_decode.h"
#include "settings/count_scale.h"
#include "settings/validate.h"

namespace {

struct CodecField {
  std::string name;
  std::function<Real(uint32_t)> decode;  // the decoder's conversion
  std::function<uint32_t(Real)> encode;  // the encoder's store
  uint32_t first, last;                  // the counts the field carries
};

// The counts of a field whose value, printed with three decimals, reads
// back to another count.
std::vector<uint32_t> CodecMisses(const CodecField& f, bool printed) {
  std::vector<uint32_t> miss;
  for (uint32_t c = f.first; c <= f.last; ++c) {
    const Real v = f.decode(c);
    if (printed) {
      // Only where one count lies more than a printed step from the next.
      const Real next = f.decode(c + 1 > f.last ? c - 1 : c + 1);
      if (std::fabs(static_cast<double>(next - v)) < 0.0011) continue;
      if (f.encode(Number_Read(Format_Mask(v, "#####0.000"))) != c) miss.push_back(c);
    } else if (f.encode(v) != c) {
      miss.push_back(c);
    }
  }
  return miss;
}

std::string CodecList(const std::vector<uint32_t>& v) {
  std::string s;
  for (size_t i = 0; i < v.size() && i < 8; ++i) s += " " + std::to_string(v[i]);
  return s + (v.size() > 8 ? " ..." : "");
}

// The decoders' conversions beside the encoders' stores of the same field.
std::vector<CodecField> CodecFields() {
  std::vector<CodecField> f = {
      {"volts (5 V input)", sdec::Volts, Enc_Counts, 0, 1023},
      {"idle volts", sdec::IdleVolts, Enc_Counts, 0, 1023},
      {"speed, 16 us period", sdec::HzGen2, Enc_Period16, 1, 65535},
      {"speed, 2 us period", sdec::HzGen1, Enc_Period2, 1, 65535},
      {"delay, 0.512 ms", sdec::DelayMs, Enc_D512, 0, 65535},
      {"time, tens of ms", sdec::TimeX10, Enc_D10, 0, 6553},
      {"turn-off delay, hundredths", sdec::TurnOffDelayS, Enc_Cs, 0, 65535},
      {"time, hundredths", sdec::Centiseconds, Enc_Cs, 0, 65535},
      {"fraction of 16384", sdec::Fraction, [](Real v) { return Count_Of16(scale::kFraction16384, v); }, 0, 16384},
      {"throttle increment, mV",
       [](uint32_t w) {
         sdec::ThrottleIncrements(static_cast<uint16_t>(w));
         return gThrottleIncrements;
       },
       [](Real v) { return Count_Of16(scale::kThrottleIncrementMv, v); }, 1, 65535},
  };
  // Every scale the layouts share, by its own description.
  for (const scale::Named& n : scale::All())
    f.push_back({std::string("scale: ") + n.name, [s = n.scale](uint32_t c) { return Count_Value(s, c); },
                 [s = n.scale](Real v) { return Count_Of16(s, v); },
                 n.scale.kind == CountScale::Kind::Period ? 1u : 0u, n.scale.max});
  return f;
}

TEST(CountScaleCodec, EveryCountOfEveryFieldWritesBackAsItWasRead) {
  for (const CodecField& f : CodecFields()) {
    const std::vector<uint32_t> miss = CodecMisses(f, false);
    EXPECT_TRUE(miss.empty()) << f.name << ": " << miss.size() << " counts come back otherwise:" << CodecList(miss);
  }
}

TEST(CountScaleCodec, AValueAsTheFilePrintsItWritesBackTheCountItWasPrintedFrom) {
  for (const CodecField& f : CodecFields()) {
    const std::vector<uint32_t> miss = CodecMisses(f, true);
    EXPECT_TRUE(miss.empty()) << f.name << ": " << miss.size() << " counts come back otherwise:" << CodecList(miss);
  }
}

// The shut-down structure 2 senders of a fork lift: the decoder's 3.3 V
// behind the 4.47368 divider and the encoder agree on every count
// (1023 counts are 14.7631 V; the encoder's former 14.7631579 and its
// truncation gave 1022).
TEST(CountScaleCodec, TheForkLiftShutDownSenderKeepsItsTopCounts) {
  EXPECT_EQ(Count_Of16(scale::kSdSender3v3, Count_Value(scale::kSdSender3v3, 1023)), 1023);
  EXPECT_EQ(Count_Of16(scale::kSdSender3v3, Count_Value(scale::kSdSender3v3, 0x3FC)), 0x3FC);
  // A typed value between two counts takes the nearer.
  EXPECT_EQ(Enc_Counts(2.5L + 0.6L * 5.0L / 1024.0L), 513);
  EXPECT_EQ(Enc_Counts(2.5L + 0.4L * 5.0L / 1024.0L), 512);
  EXPECT_EQ(Enc_Counts(std::nanl("")), 0);
}

// A value a validator checks against limits that fall between two counts
// goes to the count inside them, so READ gives back a value the next
// PROGRAM's check takes; elsewhere the nearest count stands.
TEST(CountScaleCodec, AValueAtACheckedLimitStaysOnACountInsideIt) {
  const auto fToC = [](Real f) { return (f - 32) * 5 / 9; };
  struct Row {
    const char* what;
    CountScale scale;
    Real value, lo, hi;
    int64_t count;
  } rows[] = {
      {"-50 F as degrees C + 40 (nearest -6 reads -50.8 F)", scale::kCelsiusPlus40Signed, fToC(-50), fToC(-50),
       fToC(400), -5},
      {"400 F, the nearest is inside", scale::kCelsiusPlus40Signed, fToC(400), fToC(-50), fToC(400), 244},
      {"0.1 V on the 5 V input (nearest 20 reads 0.0977 V)", scale::kInput5V, 0.1L, 0.1L, 16.4L, 21},
      {"0.1 V on the fork-lift sender", scale::kSdSender3v3, 0.1L, 0.1L, 16.4L, 7},
      {"inside, away from the limits", scale::kInput5V, 2.5L, 0.1L, 16.4L, 512},
      {"below the low limit: left to the check", scale::kInput5V, 0.05L, 0.1L, 16.4L, 10},
      {"both limits between the same two counts", scale::kWhole, 0.5L, 0.4L, 0.6L, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const int64_t n = Count_NearestWithin(r.scale, r.value, r.lo, r.hi);
    EXPECT_EQ(n, r.count);
    if (r.value >= r.lo && r.value <= r.hi && n != Count_Nearest(r.scale, r.value)) {
      const Real back = static_cast<Real>(n) / r.scale.per * r.scale.unit + r.scale.offset;
      EXPECT_GE(back, r.lo);
      EXPECT_LE(back, r.hi);
    }
  }
}

}  // namespace
