// Zone-receiver image: priority packing, power codes, tamper time, the
// default zone sent once, the zone count and the capability-gated bits.
#include <gtest/gtest.h>

#include "encode_fixture.h"

namespace {

// Builds the receiver image with Chk_IrRfReceiver_ExtDs1 from the New settings, the capability
// flags and the block last read, then compares bytes of gTxBuf. The set-up fills that block with
// 0x33, so a byte or bit the encoder leaves alone shows up as 0x33 in the image. The encoder also
// writes back to shared globals, so in a test that encodes twice the second image depends on the
// first call.
class ReceiverEncodeTest : public EncodeTest {
 protected:
  void SetUp() override {
    EncodeTest::SetUp();
    gIrRfZoneCount = 4;
    BlockRead(123, 0x33);
    Priorities();  // distinct, as PROGRAM requires
  }
  static void Priorities() {
    int16_t* const p[8] = {&gIrRfNew.Zone1Priority, &gIrRfNew.Zone2Priority, &gIrRfNew.Zone3Priority,
                           &gIrRfNew.Zone4Priority, &gIrRfNew.Zone5Priority, &gIrRfNew.Zone6Priority,
                           &gIrRfNew.Zone7Priority, &gIrRfNew.Zone8Priority};
    // Zone n gets priority n, so a byte's value tells which zone was packed there.
    for (int i = 0; i < 8; ++i) *p[i] = static_cast<int16_t>(i + 1);
  }
};

TEST_F(ReceiverEncodeTest, PrioritiesFourZoneReversedSixSpeedBytes) {
  Priorities();
  ASSERT_EQ(Chk_IrRfReceiver_ExtDs1(gTxBuf), 1);
  // Without the six-speed capability, zones 4 down to 1 go out as 16-bit values, high byte first;
  // with it, zones 1 to 8 take one byte each.
  EXPECT_EQ(Bytes(45, 8), (std::vector<uint8_t>{0x00, 0x04, 0x00, 0x03, 0x00, 0x02, 0x00, 0x01}));

  SetUp();
  Priorities();
  gPfIrRf_IRRFReceiver6SpeedCapable = 1;
  ASSERT_EQ(Chk_IrRfReceiver_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(Bytes(45, 8), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ReceiverEncodeTest, PowerCodes) {
  // Levels 1 to 4 are sent as 4 minus the level; 0 and 5 fall outside that range and get code 3,
  // like level 1.
  const std::pair<int32_t, uint8_t> cases[] = {{1, 3}, {2, 2}, {3, 1}, {4, 0}, {0, 3}, {5, 3}};
  for (auto [level, code] : cases) {
    gIrRfNew.RFTransmitPowerCode = level;
    gIrRfNew.RFZoneTransmitterAckTransmit = level;
    ASSERT_EQ(Chk_IrRfReceiver_ExtDs1(gTxBuf), 1);
    EXPECT_EQ(gTxBuf[41], code) << level;
    EXPECT_EQ(Bytes(63, 2), (std::vector<uint8_t>{0, code})) << level;
  }
}

TEST_F(ReceiverEncodeTest, TamperTimeInHundredths) {
  gIrRfNew.IRTamperTimeMin = 5;
  ASSERT_EQ(Chk_IrRfReceiver_ExtDs1(gTxBuf), 1);
  // 5 min x 60 x 100 = 30000 = 0x7530, in four bytes, high byte first.
  EXPECT_EQ(Bytes(25, 4), (std::vector<uint8_t>{0x00, 0x00, 0x75, 0x30}));
}

TEST_F(ReceiverEncodeTest, DefaultZoneSentOnce) {
  gIrRf_DefaultZoneSet = 1;
  gIrRf_StartUpZone = 2;
  gIrRfNew.DefaultZoneWord = 0x4321;
  ASSERT_EQ(Chk_IrRfReceiver_ExtDs1(gTxBuf), 1);
  // While the flag is set, bytes 15-16 carry 0xFFFF instead of DefaultZoneWord; encoding clears
  // the flag, so the next image carries 0x4321.
  EXPECT_EQ(Bytes(13, 4), (std::vector<uint8_t>{0x01, 0x02, 0xFF, 0xFF}));
  EXPECT_EQ(gIrRf_DefaultZoneSet, 0);
  ASSERT_EQ(Chk_IrRfReceiver_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(Bytes(13, 4), (std::vector<uint8_t>{0x01, 0x02, 0x43, 0x21}));
}

TEST_F(ReceiverEncodeTest, StartUpZoneBeyondTheZoneCountStartsAtZoneOne) {
  // With four zones, 5 becomes 1, but 0 passes through unchanged.
  const std::pair<uint16_t, uint8_t> cases[] = {{3, 3}, {4, 4}, {5, 1}, {0, 0}};
  for (auto [zone, sent] : cases) {
    gIrRf_StartUpZone = zone;
    ASSERT_EQ(Chk_IrRfReceiver_ExtDs1(gTxBuf), 1);
    EXPECT_EQ(Bytes(13, 2), (std::vector<uint8_t>{0x01, sent})) << zone;
  }
}

TEST_F(ReceiverEncodeTest, ZoneCountNormalised) {
  gIrRfNew.ReceiverSpeeds = 6;
  ASSERT_EQ(Chk_IrRfReceiver_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(gIrRfNew.ReceiverSpeeds, 4);
  EXPECT_EQ(gTxBuf[67], 4);

  gPfIrRf_IRRFReceiver6SpeedCapable = 1;
  // With the capability only 4 stays 4; 5 and 0 both become 6, in the setting as well as in byte
  // 67.
  for (auto [before, after] : {std::pair{4, 4}, std::pair{5, 6}, std::pair{0, 6}}) {
    gIrRfNew.ReceiverSpeeds = before;
    ASSERT_EQ(Chk_IrRfReceiver_ExtDs1(gTxBuf), 1);
    EXPECT_EQ(gIrRfNew.ReceiverSpeeds, after);
    EXPECT_EQ(gTxBuf[67], after);
  }
}

TEST_F(ReceiverEncodeTest, OptionBitsNeedTheirCapability) {
  IrRfReceiverSettings& n = gIrRfNew;
  n.ONOFFSettingsEnableIRReceive = n.ONOFFSettingsEnableRFReceive = 1;
  n.RFZoneTransmitterZoneLatchON = n.RFZoneTransmitterWarningAON = 1;
  n.RFZoneReceiverMasterON = 1;
  n.RFZoneReceiverVehicleToVehic = 1;
  ASSERT_EQ(Chk_IrRfReceiver_ExtDs1(gTxBuf), 1);
  // Bits 0 and 2; the switches of the features the receiver lacks (bits
  // 5-12, 14) and the bits no switch owns (13, 15-23) as read (0x33).
  EXPECT_EQ(Bytes(8, 3), (std::vector<uint8_t>{0x33, 0x33, 0x25}));

  // Once its capability is present, a switch that is off clears its bit: bit 8, set in the 0x33
  // read, is now 0.
  gPfIrRf_IRRFReceiverConvertedToZoneTransmitter = 1;
  gPfIrRf_IRRFTransmitterZoneLatchCapable = 1;
  gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable = 1;
  gPfIrRf_IRRFReceiverVehicleToVehicleComON = 1;
  ASSERT_EQ(Chk_IrRfReceiver_ExtDs1(gTxBuf), 1);
  // bits 0, 2, 5, 9, 12, 14; bits 13 and 15-23 as read
  EXPECT_EQ(Bytes(8, 3), (std::vector<uint8_t>{0x33, 0x72, 0x25}));
}

TEST_F(ReceiverEncodeTest, EveryByteFiveToSixtySevenWrittenTheRestAsRead) {
  gIrRf_FeatureWord = 0x123456;
  ASSERT_EQ(Chk_IrRfReceiver_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(Bytes(5, 3), (std::vector<uint8_t>{0x12, 0x34, 0x56}));
  // The 123 data bytes start at byte 5, so byte 127 is the last one read.
  for (int k = 68; k < 128; ++k) ASSERT_EQ(gTxBuf[static_cast<size_t>(k)], 0x33) << k;
  EXPECT_EQ(gTxBuf[128], 0);
}

}  // namespace
