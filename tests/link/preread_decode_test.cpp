// PROGRAM's pre-read decoders: each keeps the feature word of the block in
// gRxBuf in the byte order of its generation (bytes 5-7 high byte first, or
// 5-8 low byte first), where the group's encoder sends it back from.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "link/link_state.h"
#include "link/preread_decode.h"
#include "settings/feature_flags.h"
#include "settings/settings_records.h"

namespace {

struct PreReadCase {
  const char* name;
  std::function<void()> decode;
  std::function<int32_t()> word;
  int32_t expected;
};

TEST(PreReadDecode, FeatureWordByteOrderPerGeneration) {
  uint8_t id = 0, idSub = 0;
  int32_t products = 0, s1 = 1, s2 = 2;
  const PreReadCase cases[] = {
      {"speed control, generation 1", [&] { Rx_Decode_180(id, idSub, products, s1); },
       [] { return gArdo_FeatureWord; }, 0x123456},
      {"speed control, generation 2", [&] { Rx_Decode_180(id, idSub, products, s2); },
       [] { return gArdo_FeatureWord; }, 0x78563412},
      {"shut-down, generation 1", [&] { Rx_Decode_181(id, idSub, products); }, [] { return gSd_FeatureWord; },
       0x123456},
      {"shut-down, generation 2", [&] { Rx_Decode_182(id, idSub, products); }, [] { return gSd_FeatureWord; },
       0x78563412},
      {"telematics, generation 1", [&] { Rx_Decode_184(id, idSub, products); },
       [] { return gTelem_FeatureWord; }, 0x78563412},
      {"telematics, generation 2", [&] { Rx_Decode_185(id, idSub, products); },
       [] { return gTelem_FeatureWord; }, 0x78563412},
  };
  for (const auto& c : cases) {
    Link_ResetState();
    gProductFeatureFlags = ProductFeatureFlags{};
    gArdo_FeatureWord = gSd_FeatureWord = gTelem_FeatureWord = 0;
    gRxBuf.fill(0);
    gRxBuf[4] = 4;  // data bytes
    gRxBuf[5] = 0x12;
    gRxBuf[6] = 0x34;
    gRxBuf[7] = 0x56;
    gRxBuf[8] = 0x78;
    c.decode();
    EXPECT_EQ(c.word(), c.expected) << c.name;
  }
  gProductFeatureFlags = ProductFeatureFlags{};
}

TEST(PreReadDecode, ShutDownGeneration1FlagsFollowTheWord) {
  Link_ResetState();
  gProductFeatureFlags = ProductFeatureFlags{};
  gPfSd_FuelLevelEnabled = 1;
  gRxBuf.fill(0);
  gRxBuf[4] = 3;     // data bytes
  gRxBuf[6] = 0x01;  // bit 8: coolant temperature
  gRxBuf[7] = 0x81;  // bits 0 and 7: oil pressure, ON/OFF
  uint8_t id = 0x84, idSub = 0x21;
  int32_t products = 0;
  Rx_Decode_181(id, idSub, products);
  EXPECT_EQ(gSd_FeatureWord, 0x0181);
  EXPECT_EQ(gPfSd_EngineOilPressureEnabled, 1);
  EXPECT_EQ(gPfSd_ShutDownONOFFEnabled, 1);
  EXPECT_EQ(gPfSd_EngineCoolantTempEnabled, 1);
  EXPECT_EQ(gPfSd_FuelLevelEnabled, 0);  // cleared first, bit 10 not set
  EXPECT_EQ(gPfSd_ShutDownForTruck, 1);
  gProductFeatureFlags = ProductFeatureFlags{};
}

}  // namespace
