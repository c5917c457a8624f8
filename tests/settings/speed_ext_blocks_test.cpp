// Extension blocks 1 and 2 of a generation-2 speed-control module: the
// checks, the byte layouts, and PROGRAM's pre-read, encode and write through
// the simulator.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/program_writers.h"
#include "../link/encode_fixture.h"
#include "settings/scaling_state.h"
#include "settings/limit_table.h"
#include "link/speed_control_decode.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/speed_ext_blocks.h"

namespace {

class ExtBlockTest : public EncodeTest {
 protected:
  void SetUp() override {
    EncodeTest::SetUp();
    SpeedExtBlocks_ResetState();
    for (auto& h : XdsBlockHeaders) h = XdsBlockHeader{};
  }
  static uint16_t Le16At(int k) { return static_cast<uint16_t>(gTxBuf[k] | (gTxBuf[k + 1] << 8)); }
  static uint32_t Le32At(int k) { return Le16At(k) | (static_cast<uint32_t>(Le16At(k + 2)) << 16); }
};

// ---- Block 1 ----

TEST_F(ExtBlockTest, Block1PeriodsDelaysAndActivationDelays) {
  ArdoSettings& n = gArdoNew;
  Real* on[4] = {&n.Xds2SpeedLimit5OnHz, &n.Xds2SpeedLimit6OnHz, &n.Xds2SpeedLimit7OnHz, &n.Xds2SpeedLimit8OnHz};
  const Real hz[4] = {1.0L, 5.0L, 100.0L, 250.0L};
  for (int i = 0; i < 4; ++i) *on[i] = hz[i];
  n.Xds2SpeedLimit7OffHz = 0;  // a speed not set up
  n.Xds2SpeedLimit5OnDelayMs = 512;
  n.Xds2SpeedLimit6OnDelayMs = 100;
  n.Xds2Speed5ActivationDelayMs = 4;
  n.Xds2Speed6ActivationDelayMs = 655350;
  ASSERT_EQ(Chk_ArdoSpeedLimits56_ExtDs2(gTxBuf, 1), 1);
  EXPECT_TRUE(Msg_Recorded().empty());
  const uint16_t periods[4] = {62500, 12500, 625, 250};  // the nearest counts
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Le16At(31 + 2 * i), periods[i]) << i;
  EXPECT_EQ(Le16At(43), 0);
  EXPECT_EQ(Le16At(47), 1000);
  EXPECT_EQ(Le16At(49), 195);
  EXPECT_EQ(n.Xds2Speed5ActivationDelayMs, 10.0L);  // raised in the settings
  EXPECT_EQ(Le16At(63), 1);
  EXPECT_EQ(Le16At(65), 65535);
  EXPECT_EQ(gTxBuf[127], 1);
  EXPECT_EQ(gArdo_FaultWordBit15, 1);
}

TEST_F(ExtBlockTest, Block1BothChainsFailTwoMessagesImageUntouched) {
  ArdoSettings& n = gArdoNew;
  n.Xds2EnableSpeed5 = n.Xds2EnableSpeed6 = 1;
  n.Xds2SpeedLimit5Apps1V = -1.0L;  // below 0 on every scale
  n.Xds2SpeedLimit6Apps1V = -1.0L;
  EXPECT_EQ(Chk_ArdoSpeedLimits56_ExtDs2(gTxBuf, 1), 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Invalid Speed Limit 5 [V] APPS1", "Invalid Speed Limit 6 [V] APPS1"}));
  ExpectImageUntouched();
}

TEST_F(ExtBlockTest, Block1DisabledSpeedIsEncodedUnchecked) {
  gArdoNew.Xds2SpeedLimit5Apps1V = -1.0L;
  gArdoNew.Xds2SpeedLimit5OnHz = 5.0L;
  EXPECT_EQ(Chk_ArdoSpeedLimits56_ExtDs2(gTxBuf, 1), 1);
  EXPECT_TRUE(Msg_Recorded().empty());
  EXPECT_EQ(Le16At(31), 12500);
}

TEST_F(ExtBlockTest, Block1SpeedTuningSendsGainsRaw) {
  ArdoSettings& n = gArdoNew;
  n.Xds2EnableSpeed5 = 1;
  n.Xds2Velomance5AlgorithmTurnedON = 1;
  n.Xds2SpeedLimit5OnHz = 10;
  n.Xds2SpeedLimit5OffHz = 500;  // a Kp gain
  n.Xds2SpeedLimit5OnDelayMs = 33.9L;
  n.Xds2SpeedLimit5OffDelayMs = 7.2L;
  n.Xds2SpeedLimit5OnDelayMs = 99999;  // out of range, but its row is not made
  ASSERT_EQ(Chk_ArdoSpeedLimits56_ExtDs2(gTxBuf, 1), 1);
  EXPECT_TRUE(Msg_Recorded().empty());
  n.Xds2SpeedLimit5OnDelayMs = 33.9L;
  ASSERT_EQ(Chk_ArdoSpeedLimits56_ExtDs2(gTxBuf, 1), 1);
  EXPECT_EQ(Le16At(39), 500);
  EXPECT_EQ(Le16At(47), 34);  // 33.9: the nearest count
  EXPECT_EQ(Le16At(55), 7);
  EXPECT_EQ(gArdo_Xds2VelomanceGainWords[0][0], 500);
}

TEST_F(ExtBlockTest, Block1OptionWord) {
  ArdoSettings& n = gArdoNew;
  n.Xds2Speed5ActivationDelayMs = n.Xds2Speed6ActivationDelayMs = 10;
  n.Xds2EnableSpeed5 = n.Xds2EnableSpeed6 = 1;
  n.Xds2Velomance6AlgorithmTurnedON = 1;
  gArdo_Xds2ChassisCANUseCANLandSpeed = 1;
  n.Xds2IOLogicInvInputA = 1;  // no I/O logic feature: not sent
  // Values inside the limit table of this module.
  n.Xds2SpeedLimit5OnHz = n.Xds2SpeedLimit6OnHz = 100;
  n.Xds2SpeedLimit5OffHz = n.Xds2SpeedLimit6OffHz = 90;
  n.Xds2SpeedLimit5OnDelayMs = n.Xds2SpeedLimit6OnDelayMs = 100;
  n.Xds2SpeedLimit5OffDelayMs = n.Xds2SpeedLimit6OffDelayMs = 100;
  XdsBlockHeaders[0].Header = 0xDDCCBBAA;
  const int32_t r = Chk_ArdoSpeedLimits56_ExtDs2(gTxBuf, 1);
  ASSERT_EQ(r, 1) << (Boxes().empty() ? "" : Boxes()[0]);
  EXPECT_EQ(Bytes(5, 10), (std::vector<uint8_t>{0xAA, 0xBB, 0xCC, 0xDD, 0x23, 0x00, 0x04, 0x00, 0, 0}));
  EXPECT_EQ(XdsBlockHeaders[0].NewOptionWord, 0x00040023u);
}

struct IdCase {
  int32_t dialect;
  int32_t plugging;
  int32_t canApps;
  int32_t enhanced;
  int32_t moreAuxIgn;
  int expectCount;
  uint32_t lastId;  // the last identifier sent (0: not looked at)
};

TEST_F(ExtBlockTest, Block1IdentifierLists) {
  ArdoSettings& n = gArdoNew;
  const IdCase cases[] = {
      {0x101, 0, 0, 0, 0, 10, 0},
      {0x601, 0, 0, 0, 0, 0, 0},
      {0x601, 1, 0, 0, 0, 1, 0x18FEF100},  // the gear identifier alone
      {0x601, 0, 1, 0, 0, 1, 0x0CF00400},  // CAN pedal: the land-speed identifier
      {0x7900, 0, 0, 1, 0, 3, 0x301},      // gear, steering angle, spare
      {0x7900, 0, 0, 1, 1, 7, 0x305},      // ... aux ignition, brakes, tach
  };
  for (const IdCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "dialect 0x" << std::hex << c.dialect << " count " << std::dec << c.expectCount);
    gTxBuf.fill(kStale);
    gChassisCanType = c.dialect;
    gPfArdo_PluggingCapable = c.plugging;
    gPfArdo_CANBasedApps = c.canApps;
    gPfArdo_EnhancedLowForksCANReverse = c.enhanced;
    gPfArdo_MoreFlgsAuxIGNEN = c.moreAuxIgn;
    n.Xds2ForwRevGearCANNoMaxSpdMph.CanId = 0x18FEF100;
    gArdo_Xds2CANAppsLandSpeedData.CanId = 0x0CF00400;
    n.Xds2CANBasedSteeringAngleCANParameters.CanId = 0x300;
    n.Xds2CANBasedSpareExtraCANParameters.CanId = 0x301;
    n.Xds2CANBasedAuxIGNCANParameters.CanId = 0x302;
    n.Xds2CANBasedParkBrakeFootBrakeCANParameters.CanId = 0x303;
    n.Xds2CANBasedAltFootBrakeCANParameters.CanId = 0x304;
    n.Xds2CANBasedTachCANParameters.CanId = 0x305;
    ASSERT_EQ(Chk_ArdoSpeedLimits56_ExtDs2(gTxBuf, 1), 1);
    EXPECT_EQ(Le16At(85), c.expectCount);
    EXPECT_EQ(gArdo_Xds2ChassisCanIdCount, c.expectCount);
    if (c.expectCount == 10) {
      EXPECT_NE(Le32At(123), 0u);  // the tenth ends at byte 126
    }
    if (c.enhanced != 0) {
      EXPECT_EQ(Le32At(87), 0x18FEF100u);  // the gear identifier first
    }
    if (c.lastId != 0) {
      EXPECT_EQ(Le32At(87 + 4 * (c.expectCount - 1)), c.lastId);
    }
    EXPECT_EQ(gTxBuf[127], 1);
  }
}

// ---- Block 2 ----

TEST_F(ExtBlockTest, Block2RampRates) {
  ArdoSettings& n = gArdoNew;
  const Real t[6] = {1.0L, 0.26L, 65.0L, 0.05L, 100.0L, 0.0L};
  // The nearest counts; 65 s, the checked maximum, takes 33 (63.5 s), since
  // 32 reads back as 65.52 s, above it.
  const uint16_t rate[6] = {2097, 8064, 33, 41933, 21, 0};
  Real* slow[6] = {&n.Xds2ThrottleRampRampTimeToSlowSpeed1, &n.Xds2ThrottleRampRampTimeToSlowSpeed2,
                   &n.Xds2ThrottleRampRampTimeToSlowSpeed3, &n.Xds2ThrottleRampRampTimeToSlowSpeed4,
                   &n.Xds2ThrottleRampRampTimeToSlowSpeed5, &n.Xds2ThrottleRampRampTimeToSlowSpeed6};
  for (int i = 0; i < 6; ++i) *slow[i] = t[i];
  n.Xds2ThrottleRampRampSpeed5On = 1;  // checks are off: 100 s goes through
  ASSERT_EQ(Chk_ArdoSpeedRamps_ExtDs2(gTxBuf, 2), 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Le16At(15 + 4 * i), rate[i]) << i;
  EXPECT_EQ(Le32At(9), 0x10u);
  EXPECT_EQ(gTxBuf[127], 2);
}

TEST_F(ExtBlockTest, Block2OneMessagePerInvalidSpeed) {
  ArdoSettings& n = gArdoNew;
  n.ThrottleRampLimitEnabled = 1;
  n.Xds2ThrottleRampRampSpeed1On = n.Xds2ThrottleRampRampSpeed3On = 1;
  n.Xds2ThrottleRampRampTimeToSlowSpeed1 = 70;
  n.Xds2ThrottleRampRampTimeToFastSpeed1 = 80;
  n.Xds2ThrottleRampRampTimeToSlowSpeed3 = 1;
  n.Xds2ThrottleRampRampTimeToFastSpeed3 = 66.5L;
  EXPECT_EQ(Chk_ArdoSpeedRamps_ExtDs2(gTxBuf, 2), 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Invalid Speed Ramp, Speed 1,  70", "Invalid Speed Ramp, Speed 3,  66.5"}));
  ExpectImageUntouched();
}

TEST_F(ExtBlockTest, Block2ChassisCanRecords) {
  gPfArdo_CANBasedApps = 1;
  gPfArdo_DualCANChassisCANBusDataStruct = 1;
  gArdo_Xds2CANAppsLandSpeedData.CanId = 0x18FEF100;
  gArdo_Xds2CANAppsLandSpeedData.CanIdExtended = 1;
  gArdo_Xds2CANAppsData.BitRate = 250;
  gArdo_Xds2CANAppsData.SamplePointPct = 81;  // not own timing: taken from the pedal bus
  gArdo_Xds2CANAppsLandSpeedData.AppsMin = 0x1234;
  ASSERT_EQ(Chk_ArdoSpeedRamps_ExtDs2(gTxBuf, 2), 1);
  EXPECT_EQ(Bytes(43, 2), (std::vector<uint8_t>{0xFA, 0x40}));
  EXPECT_EQ(Le32At(39), 0x98FEF100u);
  EXPECT_EQ(gTxBuf[45] & 0x80, 0x80);
  EXPECT_EQ(Le16At(49), 30);             // speed scale raised from 0
  EXPECT_EQ(gArdo_Xds2CANAppsLandSpeedData.SpeedScale, 30u);  // in the settings too
  EXPECT_EQ(Le16At(55), 0x1234);         // record bytes 16-17, not the zero-speed rate
  gArdo_Xds2CANAppsData.SamplePointPct = 80;
  gArdo_Xds2CANAppsLandSpeedData.SpeedScale = 45;  // as READ found it
  ASSERT_EQ(Chk_ArdoSpeedRamps_ExtDs2(gTxBuf, 2), 1);
  EXPECT_EQ(gTxBuf[44], 0x80);
  EXPECT_EQ(Le16At(49), 45);
  // Single-bus structure with the CAN pedal: the scale leads the record.
  gPfArdo_DualCANChassisCANBusDataStruct = 0;
  ASSERT_EQ(Chk_ArdoSpeedRamps_ExtDs2(gTxBuf, 2), 1);
  EXPECT_EQ(Le16At(39), 45);
  EXPECT_EQ(Le32At(47), 0x98FEF100u);
  // Single-bus structure without the CAN pedal: the record goes back as
  // READ left it (it was all zero here before, which wiped the module's).
  gPfArdo_CANBasedApps = 0;
  gPfArdo_DualCANChassisCANBusDataStruct = 0;
  std::vector<uint8_t> held(16);
  for (size_t i = 0; i < held.size(); ++i) held[i] = static_cast<uint8_t>(0x31 + i);
  std::copy(held.begin(), held.end(), gArdo_Xds2ChassisCanBusRec16.begin());
  ASSERT_EQ(Chk_ArdoSpeedRamps_ExtDs2(gTxBuf, 2), 1);
  EXPECT_EQ(Bytes(39, 16), held);
  // A module not read holds no record: zeros.
  gArdo_Xds2ChassisCanBusRec16.fill(0);
  ASSERT_EQ(Chk_ArdoSpeedRamps_ExtDs2(gTxBuf, 2), 1);
  EXPECT_EQ(Bytes(39, 16), std::vector<uint8_t>(16, 0));
}

TEST_F(ExtBlockTest, Block2IoLogicAndAuxIgnitionNormalised) {
  gPfArdo_IOLogicEnabled = 1;  // a module with the I/O logic feature
  IoLogicRec& s = gArdo_Xds2IOLogicStructureString;
  s.LogicFlags = 0x0002;  // bit 0 clear
  s.Bytes.fill(0x5F);
  gArdo_Xds2AuxIGNSettings[0] = 9;
  gArdo_Xds2AuxIGNSettings[1] = 0x85;
  ASSERT_EQ(Chk_ArdoSpeedRamps_ExtDs2(gTxBuf, 2), 1);
  for (int off : {6, 8, 9}) {
    EXPECT_EQ(s.Bytes[static_cast<size_t>(off - 6)], 0) << off;
    EXPECT_EQ(gTxBuf[57 + off], 0) << off;
  }
  EXPECT_EQ(gTxBuf[57 + 10], 0x0F);  // high four bits cleared
  EXPECT_EQ(gArdo_Xds2AuxIGNSettings[0], 0);
  EXPECT_EQ(gTxBuf[109], 0);
  EXPECT_EQ(gTxBuf[110], 0x85);
}

// ---- PROGRAM's sections through the simulator ----

class ExtBlockProgramTest : public ExtBlockTest {
 protected:
  void SetUp() override {
    ExtBlockTest::SetUp();
    Start("ardo-s2-settings");
    Open();
    gExtDataStructNo = 2;
    gGen2Product = 1;
  }
};

// Settings opened from a file (no READ), then PROGRAM: each block goes back
// with the header of its own pre-read, and the main block is not touched.
TEST_F(ExtBlockProgramTest, PreReadSendsBlockNumberAndHeaderIsEchoed) {
  const std::vector<uint8_t> main = Sim_Block(0x65, 0x00, 0);
  gPfArdo_6SpeedSupportZoneStop = 1;
  gPfArdo_6SpeedThrottleRamp = 1;
  Sim_ClearReceived();
  EXPECT_EQ(Ardo_ProgramXdsBlocks(), 1);
  const auto& rx = Sim_Received();
  ASSERT_GE(rx.size(), 4u);
  EXPECT_EQ(rx[0][2], 0x0F);
  EXPECT_EQ(rx[0][4], 3);
  EXPECT_EQ(rx[0][5], 1);  // block number
  EXPECT_EQ(rx[2][5], 2);
  const std::vector<uint8_t> b1 = Sim_Block(0x65, 0x00, 1), b2 = Sim_Block(0x65, 0x00, 2);
  EXPECT_EQ(std::vector<uint8_t>(b1.begin(), b1.begin() + 4), (std::vector<uint8_t>{0x11, 0x11, 0x11, 0x11}));
  EXPECT_EQ(std::vector<uint8_t>(b2.begin(), b2.begin() + 4), (std::vector<uint8_t>{0x22, 0x22, 0x22, 0x22}));
  EXPECT_EQ(b1[122], 1);
  EXPECT_EQ(b2[122], 2);
  EXPECT_EQ(Sim_Block(0x65, 0x00, 0), main);
}

// READ the blocks, take Current as New, PROGRAM, READ again: the settings
// come back as they were.
TEST_F(ExtBlockProgramTest, RoundTripOfBlocks1And2) {
  gPfArdo_6SpeedSupportZoneStop = 1;
  gPfArdo_6SpeedThrottleRamp = 1;
  gInputFullScale = 5.0L;
  gPfArdo_CANBasedApps = 1;
  gPfArdo_IOLogicEnabled = 1;
  std::vector<uint8_t> seeded = Sim_Block(0x65, 0x00, 2);
  seeded[39 - 5] = 45;  // the module's CAN speed scale (single-bus record)
  seeded[40 - 5] = 0;
  Sim_SetBlock(0x65, 0x00, 2, seeded);
  Ardo_ReadXdsBlocks(nullptr);
  const std::vector<uint8_t> before1 = Sim_Block(0x65, 0x00, 1), before2 = Sim_Block(0x65, 0x00, 2);
  gArdoNew = gArdoCur;
  gArdoNew.Xds2Speed5ActivationDelayMs = gArdoCur.Xds2Speed5ActivationDelayMs;
  const int32_t r = Ardo_ProgramXdsBlocks();
  ASSERT_EQ(r, 1) << (Boxes().empty() ? "" : Boxes()[0]);
  const std::vector<uint8_t> after1 = Sim_Block(0x65, 0x00, 1), after2 = Sim_Block(0x65, 0x00, 2);
  // Block 1: every byte but the block number (the profile leaves byte 127 0)
  // and the fault word (sent as 0).
  // The identifier list (bytes 85 on) follows this module's dialect rule,
  // not the profile's.
  for (size_t i = 0; i < 80; ++i)
    if (i != 8 && i != 9) {
      EXPECT_EQ(after1[i], before1[i]) << "block 1 frame byte " << i + 5;
    }
  // Block 2: head, rates and the chassis CAN record; the I/O logic is sent
  // normalised.
  for (size_t i = 0; i < 50; ++i) EXPECT_EQ(after2[i], before2[i]) << "block 2 frame byte " << i + 5;
  EXPECT_EQ(after2[34], 45);
  const ArdoSettings first = gArdoCur;
  Ardo_ReadXdsBlocks(nullptr);
  EXPECT_EQ(gArdoCur.Xds2SpeedLimit5OnHz, first.Xds2SpeedLimit5OnHz);
  EXPECT_EQ(gArdoCur.Xds2ThrottleRampRampTimeToSlowSpeed1, first.Xds2ThrottleRampRampTimeToSlowSpeed1);
}

}  // namespace

namespace {

// ---- Blocks 3 to 7 ----

TEST_F(ExtBlockTest, Block3CustomerCanIdentifiers) {
  gArdo_Xds2CustomerECMCANCustomerECMCANType = 3;
  EXPECT_EQ(Pack_ExtDs2_Blk2(gTxBuf, 3), 1);
  EXPECT_EQ(Bytes(83, 4), (std::vector<uint8_t>{0x03, 0x00, 0x02, 0x00}));
  EXPECT_EQ(Bytes(87, 16), (std::vector<uint8_t>{0x0A, 0x07, 0, 0, 0x0B, 0x07, 0, 0, 0x0A, 0x02, 0, 0, 0x0B, 0x02, 0, 0}));
  EXPECT_EQ(gCustomerCanIdCount, 2);
  for (int32_t type : {0, 7}) {
    BlockRead(0x7B, 0x5C);  // the pre-read's block
    gArdo_Xds2CustomerECMCANCustomerECMCANType = type;
    EXPECT_EQ(Pack_ExtDs2_Blk2(gTxBuf, 3), 1);
    EXPECT_EQ(Le16At(85), 0);
    EXPECT_EQ(gTxBuf[87], 0x5C) << type;  // as the module sent it
  }
}

TEST_F(ExtBlockTest, Block5CompensationAndImpact) {
  gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp2 = 10;
  gPfArdo_ForwRevAsymetricComp2 = 1;
  gTelemNew.Xds2ImpactXYThreshold = 0.75L;
  gTelemNew.Xds2ImpactZThreshold = 1.5L;
  gTelemNew.Xds2ImpactZCompensation = 0.5L;
  gTelemNew.Xds2ImpactHornOnTime10MSIncrements = 50;
  gTelemNew.Xds2ImpactDateOfFileEdit = "07-04-2024";
  gTelemNew.Xds2ImpactXYOn = 1;
  EXPECT_EQ(Pack_ExtDs2_Blk4(gTxBuf, 5), 1);
  EXPECT_EQ(gAdcFullCount, 1024);
  EXPECT_EQ(Le16At(97), 6250);
  EXPECT_EQ(Le16At(103), 0x0002);
  EXPECT_EQ(Le16At(107), 256);
  EXPECT_EQ(Le16At(109), 512);
  EXPECT_EQ(Le16At(111), 171);  // 0.5 g: 170.67, the nearest count
  EXPECT_EQ(Le16At(119), 5);
  EXPECT_EQ(Bytes(123, 4), (std::vector<uint8_t>{0x07, 0x04, 0xE8, 0x07}));
  gXds1WideBandSpeedSensorONEnabled = 1;
  gPfArdo_PctThrottleEnabled = 1;
  gPfArdo_ForwRevAsymetricComp2 = 0;
  gTxBuf.fill(kStale);
  EXPECT_EQ(Pack_ExtDs2_Blk4(gTxBuf, 5), 1);
  EXPECT_EQ(gAdcFullCount, 4096);
  EXPECT_EQ(Le16At(97), 25000);
  EXPECT_EQ(Bytes(103, 24), std::vector<uint8_t>(24, 0));  // prefilled from the (empty) pre-read
}

TEST_F(ExtBlockTest, Block6SpeedSetWords) {
  SeparateSpeedLimitRec& r3 = gArdoNew.Xds2SeparateForwRevSpeedLimits[2];
  r3.OnHz = 20;
  r3.OffHz = 15;
  r3.OnDelayMs = 512;
  r3.OffDelayMs = 1024;
  r3.ActivationDelayMs = 100;
  gArdoNew.Xds2SeparateForwRevSpeedLimits[0].On = 1;
  gArdoNew.Xds2SeparateForwRevSpeedLimits[7].On = 1;
  gArdoNew.Xds2SpeedSetEntries.Entries[2].Apps1Dig = 0x1234;
  SeparateSpeedLimitRec& r4 = gArdoNew.Xds2SeparateForwRevSpeedLimits[3];
  gArdoNew.Velomance4AlgorithmTurnedON = 1;
  r4.OffHz = 300.5L;
  r4.OnDelayMs = 301.5L;
  r4.OffDelayMs = 70000;
  EXPECT_EQ(Pack_ExtDs2_Blk5(gTxBuf, 6), 1);
  EXPECT_EQ(Bytes(9, 4), (std::vector<uint8_t>{0x81, 0, 0, 0}));
  const int e3 = 15 + 14 * 2, e4 = 15 + 14 * 3;
  EXPECT_EQ(Le16At(e3), 0x1234);
  const uint16_t w3[5] = {3125, 4167, 1000, 2000, 10};  // 20 Hz is 3125 ticks: the nearest counts
  for (int j = 0; j < 5; ++j) EXPECT_EQ(Le16At(e3 + 4 + 2 * j), w3[j]) << j;
  EXPECT_EQ(Le16At(e4 + 6), 300);
  EXPECT_EQ(Le16At(e4 + 8), 302);
  EXPECT_EQ(Le16At(e4 + 10), 65535);
  gXds1WideBandSpeedSensorONEnabled = 1;
  EXPECT_EQ(Pack_ExtDs2_Blk5(gTxBuf, 6), 1);
  EXPECT_EQ(Le16At(e3 + 4), 12500);  // the nearest count
  EXPECT_EQ(Le16At(e3 + 6), 16667);
}

// A frequency sent as a period must have one in 16 bits: with the quarter
// of a wide-band input nothing below 3.815 Hz has (1 Hz would go out as the
// low bits of 250,000 ticks, which READ gives back as 4.68 Hz). Block 1
// refuses such a frequency of speeds 5 to 8 that are on, and block 6 one of
// a reverse speed set that is on, from a file say, with the row's message;
// an Off value that is a gain, or a speed that is off, is not checked.
TEST_F(ExtBlockTest, FrequenciesWithoutAPeriodAreRefused) {
  struct Case {
    const char* name;
    int block;
    void (*set)(ArdoSettings&);
    const char* message;  // nullptr: passes
  };
  const Case cases[] = {
      {"speed 5 On 1 Hz", 1,
       [](ArdoSettings& n) {
         n.Xds2EnableSpeed5 = 1;
         n.Xds2SpeedLimit5OnHz = n.Xds2SpeedLimit5OffHz = 1;
         n.Xds2SpeedLimit5OnDelayMs = n.Xds2SpeedLimit5OffDelayMs = 100;  // within their limits
       },
       "Invalid Speed Limit 5 (On) [Hz]"},
      {"speed 7 On 1 Hz", 1,
       [](ArdoSettings& n) {
         n.Xds2EnableSpeed7 = 1;
         n.Xds2SpeedLimit7OnHz = 1;
       },
       "Invalid Speed Limit 7 (On) [Hz]"},
      {"speed 7 On -5 Hz", 1,
       [](ArdoSettings& n) {
         n.Xds2EnableSpeed7 = 1;
         n.Xds2SpeedLimit7OnHz = -5;
       },
       "Invalid Speed Limit 7 (On) [Hz]"},
      {"speed 8 Off 2 Hz", 1,
       [](ArdoSettings& n) {
         n.Xds2EnableSpeed8 = 1;
         n.Xds2SpeedLimit8OnHz = 3.9L;
         n.Xds2SpeedLimit8OffHz = 2;
       },
       "Invalid Speed Limit 8 (Off) [Hz]"},
      {"speed 8 Off 2 is a gain while the algorithm is on", 1,
       [](ArdoSettings& n) {
         n.Xds2EnableSpeed8 = n.Xds2Velomance8AlgorithmTurnedON = 1;
         n.Xds2SpeedLimit8OnHz = 3.9L;
         n.Xds2SpeedLimit8OffHz = 2;
       },
       nullptr},
      {"speed 7 off", 1, [](ArdoSettings& n) { n.Xds2SpeedLimit7OnHz = 1; }, nullptr},
      {"reverse 2 On 1 Hz", 6,
       [](ArdoSettings& n) {
         SeparateSpeedLimitRec& r = n.Xds2SeparateForwRevSpeedLimits[1];
         r.On = 1;
         r.OnHz = r.OffHz = 1;
       },
       "Invalid Speed Limit 2 (On) [Hz] - Reverse"},
      {"reverse 3 Off 2 Hz", 6,
       [](ArdoSettings& n) {
         SeparateSpeedLimitRec& r = n.Xds2SeparateForwRevSpeedLimits[2];
         r.On = 1;
         r.OnHz = 3.9L;
         r.OffHz = 2;
       },
       "Invalid Speed Limit 3 (Off) [Hz] - Reverse"},
      {"reverse 3 Off 2 is a gain while speed 3's algorithm is on", 6,
       [](ArdoSettings& n) {
         SeparateSpeedLimitRec& r = n.Xds2SeparateForwRevSpeedLimits[2];
         n.Velomance3AlgorithmTurnedON = r.On = 1;
         r.OnHz = 3.9L;
         r.OffHz = 2;
       },
       nullptr},
      {"reverse 8 off", 6, [](ArdoSettings& n) { n.Xds2SeparateForwRevSpeedLimits[7].OnHz = 1; }, nullptr},
  };
  for (const Case& c : cases) {
    for (const bool ownSwitch : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (ownSwitch ? ", the module's wide-band switch" : ", a wide-band amplifier"));
      gArdoNew = ArdoSettings{};
      gExtDataStructNo = 2;
      // The reverse sets take the quarter only with the module's own switch:
      // without it 1 Hz is 62,500 ticks, which fit.
      gXds1WideBandSpeedSensorONEnabled = ownSwitch ? 1 : 0;
      gPfArdo_WideBandSpeedSensorAMP = ownSwitch ? 0 : 1;
      c.set(gArdoNew);
      gTxBuf.fill(kStale);
      Msg_ResetRecorder();
      const int32_t r = c.block == 1 ? Chk_ArdoSpeedLimits56_ExtDs2(gTxBuf, 1) : Pack_ExtDs2_Blk5(gTxBuf, 6);
      const bool refused = c.message != nullptr && (c.block == 1 || ownSwitch);
      EXPECT_EQ(r, refused ? 0 : 1);
      EXPECT_EQ(Boxes(), refused ? std::vector<std::string>{c.message} : std::vector<std::string>{});
      if (refused) ExpectImageUntouched();
    }
  }
}

TEST_F(ExtBlockTest, Block7HeadOnly) {
  BlockRead(0x7B, 0x3C);
  XdsBlockHeaders[6].Header = 0x04030201;
  EXPECT_EQ(Pack_ExtDs2_Blk6(gTxBuf, 7), 1);
  EXPECT_EQ(Bytes(5, 10), (std::vector<uint8_t>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(15, 112), std::vector<uint8_t>(112, 0x3C));
  EXPECT_EQ(gTxBuf[127], 7);
}

// Every block through the simulator: pre-read by number, write back, and
// the records the READ decoders fill come back unchanged.
TEST_F(ExtBlockProgramTest, RoundTripOfBlocks3To7) {
  gPfArdo_PluggingCapable = gPfArdo_ForwRevAsymetricComp = gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  gPfArdo_SpeedChangeIdlePlugging = 1;  // READ keeps the record's two switches
  gInputFullScale = 5.0L;
  Ardo_ReadXdsBlocks(nullptr);
  std::vector<std::vector<uint8_t>> before;
  for (uint16_t k = 3; k <= 7; ++k) before.push_back(Sim_Block(0x65, 0x00, k));
  gArdoNew = gArdoCur;
  EXPECT_EQ(Ardo_ProgramXdsBlocks(), 1);
  for (uint16_t k = 3; k <= 7; ++k) {
    const std::vector<uint8_t> after = Sim_Block(0x65, 0x00, k);
    const auto& b = before[k - 3];
    EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.begin() + 4), std::vector<uint8_t>(b.begin(), b.begin() + 4))
        << "header of block " << k;
    EXPECT_EQ(after[122], k);
  }
  // Block 3 sends the speed-change/plugging record READ found.
  const std::vector<uint8_t> b3 = Sim_Block(0x65, 0x00, 3);
  EXPECT_EQ(std::vector<uint8_t>(b3.begin() + 10, b3.begin() + 20),
            std::vector<uint8_t>(before[0].begin() + 10, before[0].begin() + 20));
  // Block 4 carries its records byte for byte.
  const std::vector<uint8_t> b4 = Sim_Block(0x65, 0x00, 4);
  EXPECT_EQ(std::vector<uint8_t>(b4.begin() + 14, b4.begin() + 112),
            std::vector<uint8_t>(before[1].begin() + 14, before[1].begin() + 112));
  // Block 6 sends back the pedal counts of the eight separate speeds.
  const std::vector<uint8_t> b6 = Sim_Block(0x65, 0x00, 6);
  for (int n = 0; n < 8; ++n) {
    const size_t at = 10 + 14 * static_cast<size_t>(n);
    EXPECT_EQ(std::vector<uint8_t>(b6.begin() + at, b6.begin() + at + 4),
              std::vector<uint8_t>(before[3].begin() + at, before[3].begin() + at + 4))
        << "pedal counts of speed " << n + 1;
  }
  const ArdoSettings first = gArdoCur;
  Ardo_ReadXdsBlocks(nullptr);
  EXPECT_EQ(gArdoCur.Xds2SeparateForwRevSpeedLimits[0].OnHz, first.Xds2SeparateForwRevSpeedLimits[0].OnHz);
  EXPECT_EQ(gArdoCur.CanSteerData, first.CanSteerData);
}

}  // namespace
