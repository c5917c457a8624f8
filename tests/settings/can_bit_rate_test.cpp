// CAN bit-rate codes of tables A and B, both ways.
#include <gtest/gtest.h>

#include "settings/can_tables.h"

namespace {

// Pairs the two conversions of one table with its rates, so one loop can check both tables.
struct Table {
  const char* name;
  int32_t (*toCode)(uint16_t&);
  uint16_t (*toKbps)(int32_t&);
  std::vector<uint16_t> rates;  // code 1 first
};

// Table B has 133, 136 and 187 in addition, so the same code can mean different rates: code 4 is
// 150 in A and 133 in B.
const Table kTables[] = {
    {"A", CanBaud_KbpsToCode_A, CanBaud_CodeToKbps_A,
     {50, 100, 125, 150, 250, 300, 375, 500, 625, 667, 750, 800, 1000}},
    {"B", CanBaud_KbpsToCode_B, CanBaud_CodeToKbps_B,
     {50, 100, 125, 133, 136, 150, 187, 250, 300, 375, 500, 625, 667, 750, 800, 1000}},
};

TEST(CanBitRateCodes, BothWaysForEveryCode) {
  for (const Table& t : kTables) {
    for (size_t i = 0; i < t.rates.size(); ++i) {
      // Codes count from 1, so the rate at index 0 belongs to code 1. The variable is needed
      // because the conversions take their argument by non-const reference.
      int32_t code = static_cast<int32_t>(i + 1);
      const uint16_t kbps = t.toKbps(code);
      EXPECT_EQ(kbps, t.rates[i]) << t.name << " code " << code;
      uint16_t rate = kbps;
      EXPECT_EQ(t.toCode(rate), code) << t.name << " rate " << kbps;
      // A listed rate must come back unchanged; only an unknown one is rewritten.
      EXPECT_EQ(rate, kbps);
    }
  }
}

TEST(CanBitRateCodes, UnknownRateFallsBackTo50) {
  struct Case { const char* table; uint16_t in; int32_t code; uint16_t out; };
  const Case cases[] = {
      {"A", 133, 1, 50}, {"B", 133, 4, 133}, {"A", 0, 1, 50}, {"B", 999, 1, 50}, {"A", 65535, 1, 50},
  };
  for (const Case& c : cases) {
    // The fallback shows in two places: the returned code is 1 and the caller's rate is
    // overwritten with 50. The rate 133 does this in table A only, since B lists it as code 4.
    uint16_t rate = c.in;
    const int32_t code = c.table[0] == 'A' ? CanBaud_KbpsToCode_A(rate) : CanBaud_KbpsToCode_B(rate);
    EXPECT_EQ(code, c.code) << c.table << " " << c.in;
    EXPECT_EQ(rate, c.out) << c.table << " " << c.in;
  }
}

// Table A ends at code 13 and B at 16, so code 14 gives 0 in A but 750 in B. Unlike an unknown
// rate, a bad code is not replaced in the caller's variable.
TEST(CanBitRateCodes, CodeOutsideTableGivesZeroAndKeepsArgument) {
  struct Case { const char* table; int32_t code; uint16_t kbps; };
  const Case cases[] = {
      {"A", 14, 0}, {"B", 14, 750}, {"A", 0, 0}, {"B", 0, 0}, {"A", -1, 0}, {"B", 17, 0}, {"B", 16, 1000},
  };
  for (const Case& c : cases) {
    int32_t code = c.code;
    const uint16_t kbps = c.table[0] == 'A' ? CanBaud_CodeToKbps_A(code) : CanBaud_CodeToKbps_B(code);
    EXPECT_EQ(kbps, c.kbps) << c.table << " " << c.code;
    EXPECT_EQ(code, c.code);
  }
}

}  // namespace
