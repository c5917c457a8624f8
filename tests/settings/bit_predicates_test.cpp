// Bit-field, flag-index and chassis-CAN queries.
#include <gtest/gtest.h>

#include "settings/bit_predicates.h"
#include "helper_fixture.h"
#include "settings/settings_records.h"

namespace {

using BitPredicates = HelperFixture;

TEST_F(BitPredicates, MaskBitField) {
  struct Case { int32_t mask, first, length; };
  // The result is the lowest set bit and the length of the run from there: 0x38 has bits 3 to 5,
  // giving 3 and 3. A gap ends the run (0x05), bits above 7 do not count (0x1C0 gives length 2),
  // and 0xFF gives only 4.
  const Case cases[] = {
      {0x38, 3, 3}, {0xF0, 4, 4}, {0xFF, 0, 4}, {0x05, 0, 1}, {0x80, 7, 1},
      {0x100, 0, 0}, {0, -1, 0}, {0x1C0, 6, 2}, {-1, 0, 4},
  };
  for (const Case& c : cases) {
    // Starts at 99 so that a length left unwritten shows up, also for the zero mask.
    int32_t length = 99;
    EXPECT_EQ(Mask_Bit_Field(c.mask, length), c.first) << std::hex << c.mask;
    EXPECT_EQ(length, c.length) << std::hex << c.mask;
  }
}

TEST_F(BitPredicates, Option8Index) {
  CanDecodeBits bits{};
  EXPECT_EQ(Option8_Index(bits), -1);
  bits[6] = 1;
  EXPECT_EQ(Option8_Index(bits), 6);
  // With two entries set the lower index wins; further down a 5 counts as set just like a 1.
  bits[3] = 1;
  EXPECT_EQ(Option8_Index(bits), 3);
  bits = {0, 0, 0, 0, 0, 0, 0, 5};
  EXPECT_EQ(Option8_Index(bits), 7);
}

TEST_F(BitPredicates, ChassisCanFeatures) {
  struct Case { int32_t ioLogic, chassisCan, canApps, a, b; };
  // Feature A needs both the 0x20 flag and chassis CAN. Feature B needs chassis CAN or CAN-based
  // speed, whatever the flags are. Any non-zero value counts as on, as the 5 shows.
  const Case cases[] = {
      {0x00, 0, 0, 0, 0}, {0x20, 0, 0, 0, 0}, {0x20, 1, 0, 1, 1},
      {0x1F, 1, 0, 0, 1}, {0x20, 0, 1, 0, 1}, {0x00, 5, 0, 0, 1},
  };
  for (const Case& c : cases) {
    gIoLogicFlags = c.ioLogic;
    gArdoNew.Xds2ChassisCANChassisCANOn = c.chassisCan;
    gPfArdo_CANBasedAppsCANBasedSpeedEnabled = c.canApps;
    EXPECT_EQ(Ecm_Has_Feature_A(), c.a) << c.ioLogic << " " << c.chassisCan << " " << c.canApps;
    EXPECT_EQ(Ecm_Has_Feature_B(), c.b) << c.ioLogic << " " << c.chassisCan << " " << c.canApps;
  }
}

}  // namespace
