// The fault-report word's switches.
#include "ident_fixture.h"

namespace {

using FaultReportTest = IdentTest;

// Both the expected rows and Current() fill this struct by position. A switch added or moved here
// must be added or moved in the same place in both.
struct Switches {
  int32_t z2, xy2, softZ, softXY, z, xy, wdt, bit8, quill, bigQuill, apps, appsInit, acc, apps12, apps1, apps2,
      can1, can2;
  bool operator==(const Switches&) const = default;
};

// The values come from two records, gTelemCur and gArdoCur, and must be returned in the member
// order of Switches.
Switches Current() {
  const TelematicsSettings& t = gTelemCur;
  return {t.ImpactZFaultFlag2, t.ImpactXYFaultFlag2, t.SoftImpactZFaultON, t.SoftImpactXYFaultON,
          t.ImpactZFaultON, t.ImpactXYFaultON, t.WDTFaultON, t.FaultBit8,
          gArdoCur.Xds2CAN1QuillZoneFault, gArdoCur.Xds2CAN1BigQuillFault, gArdoCur.Xds2CANAppsCANAppsFault,
          gArdoCur.Xds2CANAppsCANAppsInitFault, t.AppsAccuracyFaultON, t.Apps1And2FaultON, t.Apps1FaultON,
          t.Apps2FaultON, t.CAN1FaultON, t.CAN2FaultON};
}

// Bit 4 shows the choice being made: word 0x0010 with CAN-based APPS raises the init fault and CAN
// 2, but with one of the bit-5 flags set it raises the init fault alone, and CAN 2 then answers to
// 0x0020.
TEST_F(FaultReportTest, WordsToSwitches) {
  struct Case {
    uint16_t word;
    int32_t canApps;
    int32_t* bit5Flag;  // a flag that gives CAN 2 bit 5 alone, or none
    Switches expect;
  } const cases[] = {
      {0x00C0, 0, nullptr, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0}},
      {0x0010, 1, nullptr, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
      {0x0010, 1, &gPfArdo_T6Truck, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
      {0x0010, 1, &gPfArdo_ChassisCANOnCAN2Periph, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
      {0x0010, 1, &gPfArdo_PWMApps, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
      {0x0020, 0, &gPfArdo_T6Truck, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {0x0020, 0, &gPfArdo_PWMApps, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {0x8000, 0, nullptr, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0x000F, 0, nullptr, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0}},
      {0x7F00, 0, nullptr, {0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The reset comes before the flags are set, so that a flag from the previous case can't change
    // which bit feeds CAN 2.
    ResetIdentState();
    gPfArdo_CANBasedApps = c.canApps;
    if (c.bit5Flag != nullptr) *c.bit5Flag = 1;
    uint16_t w = c.word;
    Rx_Decode_Ranges(w);
    EXPECT_TRUE(Current() == c.expect) << std::hex << c.word << " canApps " << c.canApps << " bit 5 flag " << (c.bit5Flag != nullptr);
  }
}

// Without CAN-based APPS the two CAN-apps switches keep their values; every
// other switch is written from the word.
TEST_F(FaultReportTest, CanAppsSwitchesKeptWithoutCanBasedApps) {
  // All four switches start at 1 and the word is 0, so a switch that is written drops to 0 and one
  // that is skipped stays 1.
  gArdoCur.Xds2CANAppsCANAppsFault = 1;
  gArdoCur.Xds2CANAppsCANAppsInitFault = 1;
  gTelemCur.WDTFaultON = 1;
  gTelemCur.CAN2FaultON = 1;
  uint16_t w = 0;
  Rx_Decode_Ranges(w);
  EXPECT_EQ(gArdoCur.Xds2CANAppsCANAppsFault, 1);
  EXPECT_EQ(gArdoCur.Xds2CANAppsCANAppsInitFault, 1);
  EXPECT_EQ(gTelemCur.WDTFaultON, 0);
  EXPECT_EQ(gTelemCur.CAN2FaultON, 0);
}

}  // namespace
