// Fault-word packing and the I/O option record's start-up default.
#include <gtest/gtest.h>

#include <cstring>

#include "settings/option_flags.h"
#include "helper_fixture.h"
#include "settings/settings_records.h"

namespace {

using OptionFlags = HelperFixture;

TEST_F(OptionFlags, AllOffGivesZeroAndClearsSecondStageFlags) {
  gTelemNew.ImpactZFaultFlag2 = 1;
  gTelemNew.ImpactXYFaultFlag2 = 1;
  uint16_t word = 0;
  EXPECT_EQ(Pack_OptionFlags(word), 0);
  EXPECT_EQ(word, 0);
  EXPECT_EQ(gTelemNew.ImpactZFaultFlag2, 0);
  EXPECT_EQ(gTelemNew.ImpactXYFaultFlag2, 0);
}

TEST_F(OptionFlags, EachSwitchSetsItsBit) {
  struct Case { int32_t* sw; uint16_t bits; };
  const Case cases[] = {
      {&gTelemNew.SoftImpactZFaultON, 1u << 13}, {&gTelemNew.SoftImpactXYFaultON, 1u << 12},
      {&gTelemNew.ImpactZFaultON, 1u << 11},     {&gTelemNew.ImpactXYFaultON, 1u << 10},
      {&gTelemNew.WDTFaultON, 1u << 9},          {&gTelemNew.FaultBit8, 1u << 8},
      {&gArdoNew.Xds2CAN1QuillZoneFault, 1u << 7}, {&gArdoNew.Xds2CAN1BigQuillFault, 1u << 6},
      {&gTelemNew.AppsAccuracyFaultON, 1u << 3}, {&gTelemNew.Apps1And2FaultON, 1u << 2},
      {&gTelemNew.Apps1FaultON, 1u << 1},        {&gTelemNew.Apps2FaultON, 1u << 0},
      // Without the CAN-based accelerator these switches set nothing.
      {&gArdoNew.Xds2CANAppsCANAppsFault, 0},    {&gArdoNew.Xds2CANAppsCANAppsInitFault, 0},
      {&gTelemNew.CAN2FaultON, 0},
  };
  for (const Case& c : cases) {
    *c.sw = 1;
    uint16_t word = 0;
    EXPECT_EQ(Pack_OptionFlags(word), c.bits) << std::hex << c.bits;
    *c.sw = 0;
  }
}

TEST_F(OptionFlags, SecondStageImpactFlagsNeedTheirImpactFault) {
  gTelemNew.ImpactZFaultFlag2 = 1;
  gTelemNew.ImpactXYFaultFlag2 = 1;
  gTelemNew.ImpactXYFaultON = 1;
  uint16_t word = 0;
  EXPECT_EQ(Pack_OptionFlags(word), (1u << 14) | (1u << 10));
  EXPECT_EQ(gTelemNew.ImpactZFaultFlag2, 0);
  EXPECT_EQ(gTelemNew.ImpactXYFaultFlag2, 1);
}

TEST_F(OptionFlags, CanFaults) {
  // CAN 1 fault: OR of its two sources.
  gArdoNew.Xds2CAN1BigQuillFault = 1;
  uint16_t word = 0;
  Pack_OptionFlags(word);
  EXPECT_EQ(gTelemNew.CAN1FaultON, 1);

  // Without the CAN accelerator, CAN 2 is not recomputed, and bit 5 comes
  // from it only on trucks with a second bus.
  gTelemNew.CAN2FaultON = 1;
  word = 0;
  EXPECT_EQ(Pack_OptionFlags(word), 1u << 6);
  EXPECT_EQ(gTelemNew.CAN2FaultON, 1);
  gPfArdo_PWMApps = 1;
  word = 0;
  EXPECT_EQ(Pack_OptionFlags(word), (1u << 6) | (1u << 5));

  // With it, bits 5 and 4 and the CAN 2 fault follow the accelerator faults.
  gPfArdo_PWMApps = 0;
  gPfArdo_CANBasedApps = 1;
  gArdoNew.Xds2CANAppsCANAppsInitFault = 1;
  word = 0;
  EXPECT_EQ(Pack_OptionFlags(word), (1u << 6) | (1u << 4));
  EXPECT_EQ(gTelemNew.CAN2FaultON, 1);
  gArdoNew.Xds2CANAppsCANAppsInitFault = 0;
  word = 0;
  EXPECT_EQ(Pack_OptionFlags(word), 1u << 6);
  EXPECT_EQ(gTelemNew.CAN2FaultON, 0);
}

TEST_F(OptionFlags, BitsAreOnlySet) {
  uint16_t word = 0x8001;
  EXPECT_EQ(Pack_OptionFlags(word), 0x8001);
}

}  // namespace

namespace {

TEST_F(OptionFlags, IoOptionDefaults) {
  IoOptions_SetDefaults();
  const ByteBlock<20> expected = {0xFE, 0x07};
  EXPECT_EQ(gIoOptions, expected);
  EXPECT_EQ(gIoOptionsNew, expected);

  // Bit 0, bits 11-31 and the other bytes keep their values.
  gIoOptions = {};
  gIoOptions[0] = 0x01;
  gIoOptions[1] = 0x08;
  gIoOptions[3] = 0x80;
  gIoOptions[10] = 0xF4;
  gIoOptionsNew.fill(0xAA);
  IoOptions_SetDefaults();
  const ByteBlock<20> kept = {0xFF, 0x0F, 0x00, 0x80, 0, 0, 0, 0, 0, 0, 0xF4};
  EXPECT_EQ(gIoOptions, kept);
  EXPECT_EQ(gIoOptionsNew, kept);
}

}  // namespace
