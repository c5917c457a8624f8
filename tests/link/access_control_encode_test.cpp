// Access-control images of structure generations 1 and 2: dates, the
// accelerometer values, list counts and the option bits.
#include <gtest/gtest.h>

#include "encode_fixture.h"

namespace {

// Compares the byte images that two encoders, one per structure generation, build in gTxBuf from
// the access-control globals. SetUp seeds the block as read with 0x77 and sets fixed dates, so a
// byte the encoder leaves alone shows up as 0x77. Each test then changes a few globals, encodes
// and looks at fixed offsets; the ASSERT on the result 1 ends a test before it reads an image that
// was not built. The multi-byte values checked go high byte first in generation 1 and low byte
// first in generation 2.
class AccessEncodeTest : public EncodeTest {
 protected:
  void SetUp() override {
    EncodeTest::SetUp();
    BlockRead(123, 0x77);
    gAccessCardListDate = "12-31-2024";
    gPasswordListDate = "01-02-2025";
    gChecklistListDate = "03-04-2026";
    gAccNew.ImpactDataEditDate = " ";
    gAccNew.EcmDate = "06-15-2024";
    gAccNew.EcmTime = "09:05:07";
  }
};

TEST_F(AccessEncodeTest, ListDatesInBothByteOrders) {
  ASSERT_EQ(Chk_AccessCtrl_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(Bytes(13, 4), (std::vector<uint8_t>{12, 31, 0x07, 0xE8}));
  EXPECT_EQ(Bytes(85, 4), (std::vector<uint8_t>{1, 2, 0x07, 0xE9}));

  gAccessCardCount = 33;
  gPasswordCount = 44;
  gChecklistCount = 55;
  ASSERT_EQ(Chk_AccessCtrl_ExtDs2(gTxBuf), 1);
  // Month, day, year low byte first (2024 is 0x07E8), then the list's count in two bytes; the
  // records start 8 bytes apart but only 6 bytes of each are written.
  EXPECT_EQ(Bytes(79, 6), (std::vector<uint8_t>{12, 31, 0xE8, 0x07, 33, 0}));
  EXPECT_EQ(Bytes(87, 6), (std::vector<uint8_t>{1, 2, 0xE9, 0x07, 44, 0}));
  EXPECT_EQ(Bytes(95, 6), (std::vector<uint8_t>{3, 4, 0xEA, 0x07, 55, 0}));
  // The records' last two bytes, and 71-78, are the module's.
  for (int k : {71, 78, 85, 86, 93, 94, 101, 102}) EXPECT_EQ(gTxBuf[static_cast<size_t>(k)], 0x77) << k;
}

TEST_F(AccessEncodeTest, ModuleClockAndBlankImpactDate) {
  ASSERT_EQ(Chk_AccessCtrl_ExtDs1(gTxBuf), 1);
  // Hour, minute, two-digit year, month, day: the order is neither that of the date text nor that
  // of the list dates.
  EXPECT_EQ(Bytes(23, 5), (std::vector<uint8_t>{9, 5, 24, 6, 15}));
  EXPECT_EQ(Bytes(37, 4), (std::vector<uint8_t>{0, 0, 0, 0}));

  gAccNew.EcmDate = "";
  ASSERT_EQ(Chk_AccessCtrl_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(gTxBuf[25], 0x30);  // 0 - 2000, low 8 bits
}

TEST_F(AccessEncodeTest, AccelerometerAndHornValues) {
  gAccNew.AccelerometerThresholdXYHor = 1.5L;
  gAccNew.AccelerometerThresholdZVert = 1;
  gAccNew.ImpactZPaneCompensationForG = 0.1L;
  gAccNew.HornAfterImpactONTimeMS = 250;
  gAccNew.HornAfterImpactOFFTimeMS = 1000;
  gAccNew.VerticalAccelerometerOrient = 3;
  ASSERT_EQ(Chk_AccessCtrl_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(gTxBuf[28], 3);
  // The scale fits 1024/3 counts per unit: 1.5 gives 512 (0x0200), 1 gives 341 (0x0155), and the
  // 0.1 checked below gives 34.
  EXPECT_EQ(Bytes(29, 4), (std::vector<uint8_t>{0x02, 0x00, 0x01, 0x55}));  // 512, 341
  // Horn times are stored in units of 10 ms: 250 becomes 25, 1000 becomes 100.
  EXPECT_EQ(Bytes(33, 4), (std::vector<uint8_t>{0, 25, 0, 100}));
  EXPECT_EQ(Bytes(45, 2), (std::vector<uint8_t>{0, 34}));
}

TEST_F(AccessEncodeTest, ValuesBeyondTheirFieldWrap) {
  gAccNew.VehicleInspectionTimerHrs = 24;  // 86400 s
  gAcc_VehicleAccessAuthorizationG24 = 0x1FF;
  ASSERT_EQ(Chk_AccessCtrl_ExtDs1(gTxBuf), 1);
  // 86400 is 0x15180; only the low 16 bits, 0x5180, fit the field.
  EXPECT_EQ(Bytes(19, 2), (std::vector<uint8_t>{0x51, 0x80}));  // 20864
  EXPECT_EQ(gTxBuf[84], 0xFF);
}

TEST_F(AccessEncodeTest, ChecklistCountsOfGenerationTwo) {
  gChecklistCount = 10;
  gAcc_ChecklistEngineOffCount = 4;
  ASSERT_EQ(Chk_AccessCtrl_ExtDs2(gTxBuf), 1);
  // The total of 10 is split into 4 engine-off items and the remaining 6.
  EXPECT_EQ(Bytes(55, 4), (std::vector<uint8_t>{4, 0, 6, 0}));
  EXPECT_EQ(gTxBuf[12] & 0x70, 0);  // no list file loaded: bits 28-30 clear
}

TEST_F(AccessEncodeTest, OptionBitsByGeneration) {
  gAcc_SetEcmDateTime = 1;
  gAccessCardListPending = 1;
  gAccNew.VehicleInspectionTimerTurne = 1;
  gAccNew.OperatorInSeatGNDON = 1;
  ASSERT_EQ(Chk_AccessCtrl_ExtDs1(gTxBuf), 1);
  // The switches and requests; the bits no switch owns as read (0x77).
  EXPECT_EQ(Bytes(8, 3), (std::vector<uint8_t>{0xF7, 0x77, 0x71}));

  gAcc_SetEcmDateTime = gAccessCardListPending = 0;
  ASSERT_EQ(Chk_AccessCtrl_ExtDs1(gTxBuf), 1);
  // Bit 22 was already set in the 0x77 read, so only this second encoding proves that the encoder
  // clears it.
  EXPECT_EQ(gTxBuf[8], 0x37);  // no request pending: bits 22-23 clear

  gAccessCardListPending = gPasswordListPending = gChecklistListPending = 1;
  ASSERT_EQ(Chk_AccessCtrl_ExtDs2(gTxBuf), 1);
  EXPECT_EQ(Bytes(9, 4), (std::vector<uint8_t>{0x71, 0x77, 0x77, 0x77}));  // bit 23 as read
  EXPECT_EQ(gAccNew.OptionWord, 0x77777771);
  // The bytes read already have bits 28-30 set, so the pending case alone would look the same as
  // an untouched byte; clearing the requests shows that the encoder owns these bits.
  gAccessCardListPending = gPasswordListPending = gChecklistListPending = 0;
  ASSERT_EQ(Chk_AccessCtrl_ExtDs2(gTxBuf), 1);
  EXPECT_EQ(gTxBuf[12], 0x07);  // no list pending: bits 28-30 clear
}

TEST_F(AccessEncodeTest, CodesAndOperatorActions) {
  gAcc_ResetAuthorizationCode1 = 0x101;
  gAcc_VehicleAccessAuthorizationG = 7;
  gAcc_VehicleAccessAuthorizationG17 = 9;
  gAccNew.OperatorActions = {1, 2, 3, 4, 5, 6, 7, 8};
  gAcc_Xds2Word61 = 0xCAFE;
  ASSERT_EQ(Chk_AccessCtrl_ExtDs2(gTxBuf), 1);
  EXPECT_EQ(gTxBuf[27], 0x01);
  EXPECT_EQ(gTxBuf[31], 7);
  EXPECT_EQ(gTxBuf[47], 9);
  EXPECT_EQ(Bytes(61, 10), (std::vector<uint8_t>{0xFE, 0xCA, 1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_EQ(Chk_AccessCtrl_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(gTxBuf[57], 0x01);
  // The generation 2 image left 0xFE at this offset, so the 7 can only come from the generation 1
  // layout, where these codes sit 30 bytes later.
  EXPECT_EQ(gTxBuf[61], 7);
  EXPECT_EQ(gTxBuf[77], 9);
  EXPECT_EQ(Bytes(53, 2), (std::vector<uint8_t>{0x77, 0x77}));  // not written: as read
}

}  // namespace
