// The product feature flags: start-up values, blocks, second names; and the
// 74-byte form of the speed-set record.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/extended_real.h"
#include "settings/settings_records.h"

namespace {

// Checks the global block of product flags and the packed form of one speed-set record. The flag
// tests go through the visit functions, which hand a callback a name and a reference to the flag,
// so a walk can count, check or set flags. The fixture puts the flags and the separate gGroup1Caps
// word back to their initial values before and after a test, because both are globals that would
// carry over into the next one. The record test needs no fixture, as it works on local data alone.
class FeatureFlagsTest : public ::testing::Test {
 protected:
  void SetUp() override { gProductFeatureFlags = ProductFeatureFlags{}; gGroup1Caps = 0; }
  void TearDown() override { SetUp(); }
};


}  // namespace

TEST_F(FeatureFlagsTest, StartUpSetsTheListedFlagsAndTheStructureFlag) {
  gPfArdo_Truck = 1;  // anything set before is cleared
  Pf_SetStartUpDefaults();
  int ones = 0, others = 0;
  // Values other than 0 and 1 are counted apart and checked by name inside the callback, so a
  // failure prints the flag that holds one.
  Pf_VisitAllFlags(gProductFeatureFlags, [&](const char* name, int32_t& f) {
    if (f == 1) ++ones;
    else if (f != 0) { ++others; EXPECT_STREQ(name, "gPfArdo_ExtendedDataStructureFlag"); }
  });
  EXPECT_EQ(ones, 115);
  EXPECT_EQ(others, 1);
  EXPECT_EQ(gPfArdo_ExtendedDataStructureFlag, 2);
  EXPECT_EQ(gPfArdo_JoyStickApps, 1);
  EXPECT_EQ(gPfArdo_MastHeightAntiTamper, 1);
  EXPECT_EQ(gPfIrRf_IRRFReceiver6SpeedCapable, 1);
  EXPECT_EQ(gPfTess_EATController, 1);
  EXPECT_EQ(gPfArdo_Truck, 0);
  EXPECT_EQ(gPfTess_Gen2TractionSignalSmoothing3Spd, 0);
  EXPECT_EQ(gPfAcc_ProgrammableAccessCodes2, 0);
}

TEST_F(FeatureFlagsTest, BlocksHaveTheirSizesAndSecondNamesShareTheFlag) {
  auto size = [](auto visit) {
    int n = 0;
    visit(gProductFeatureFlags, [&](const char*, int32_t&) { ++n; });
    return n;
  };
  EXPECT_EQ(size([](auto& f, auto&& v) { Pf_VisitTessFlags(f, v); }), 30);
  EXPECT_EQ(size([](auto& f, auto&& v) { Pf_VisitArdoFlags(f, v); }), 95);
  EXPECT_EQ(size([](auto& f, auto&& v) { Pf_VisitSdFlags(f, v); }), 15);
  EXPECT_EQ(size([](auto& f, auto&& v) { Pf_VisitIdleFlags(f, v); }), 23);
  EXPECT_EQ(size([](auto& f, auto&& v) { Pf_VisitIrRfFlags(f, v); }), 7);
  EXPECT_EQ(size([](auto& f, auto&& v) { Pf_VisitAccFlags(f, v); }), 4);
  EXPECT_EQ(size([](auto& f, auto&& v) { Pf_VisitTelemFlags(f, v); }), 12);

  gPfArdo_CaptureAppsSpdFineTuningCopy = 1;
  EXPECT_EQ(gPfArdo_ChassisCanPlus, 1);
  EXPECT_EQ(gPfArdo_CanPlusDialects, 1);
  gPfTess_Gen2SmoothingMirror = 1;
  EXPECT_EQ(gPfTess_Gen2TractionSignalSmoothing3SpdCopy, 1);
  // This name reaches gGroup1Caps, a global outside gProductFeatureFlags, which is why the fixture
  // resets that word by itself.
  gPfWideBandSpeedSensorAMP = 1;
  EXPECT_EQ(gGroup1Caps, 1);
}

TEST_F(FeatureFlagsTest, ClearBlockTouchesOneBlockAndKeepsTheAntiTamperMirror) {
  Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 1; });
  const ProductFeatureFlags all = gProductFeatureFlags;
  Pf_ClearBlock(5);  // the speedometer has no block
  EXPECT_EQ(std::memcmp(&all, &gProductFeatureFlags, sizeof all), 0);
  Pf_ClearBlock(2);
  EXPECT_EQ(gPfArdo_JoyStickApps, 0);
  EXPECT_EQ(gPfArdo_MastHeightAntiTamper, 1);
  EXPECT_EQ(gPfTess_AuxInput, 1);
  Pf_ClearBlock(7);
  EXPECT_EQ(gPfAcc_ProgrammableAccessCodes2, 0);
  EXPECT_EQ(gPfTelem_BigQuill, 1);
}

TEST(SpeedSetRecord, PacksInto74BytesFlagThenSevenExtendedReals) {
  SeparateSpeedLimitRec rec;
  rec.On = 1;
  rec.Apps1V = 1.25L;
  rec.OnHz = 100;
  rec.ActivationDelayMs = 2560;
  // Seven reals of 10 bytes follow a 4-byte start, 4 + 7 * 10 = 74, and real n begins at 4 + 10 *
  // (n - 1). The one extra byte is a guard that shows a write beyond the record.
  uint8_t bytes[kSeparateSpeedLimitRecBytes + 1];
  bytes[kSeparateSpeedLimitRecBytes] = 0xAB;
  SeparateSpeedLimitRec_Pack(rec, bytes);
  EXPECT_EQ(bytes[kSeparateSpeedLimitRecBytes], 0xAB);  // nothing past 74 bytes
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(ExtendedReal_Decode(bytes + 4), 1.25L);
  EXPECT_EQ(ExtendedReal_Decode(bytes + 24), 100);   // real 3, bytes 24 to 33
  EXPECT_EQ(ExtendedReal_Decode(bytes + 64), 2560);  // real 7, bytes 64 to 73
  SeparateSpeedLimitRec back;
  SeparateSpeedLimitRec_Unpack(bytes, back);
  // The flag was set as On before packing and is read here as RevSpeedOn, so both names must give
  // the same value.
  EXPECT_EQ(back.RevSpeedOn, 1);
  EXPECT_EQ(back.Apps1V, 1.25L);
  EXPECT_EQ(back.OnHz, 100);
  EXPECT_EQ(back.ActivationDelayMs, 2560);
  EXPECT_EQ(back.OffHz, 0);
}
