// Round trips of the speed-control main block through the simulator: READ
// decodes the module's block into Current, COPY makes New, a few settings are
// edited, the validator of the module's structure encodes the block, PROGRAM's
// write goes to the simulator, and a second READ gives back the edits and the
// module's own identity.
//
// Structure generation 0 keeps its settings in the identification block: READ
// decodes the identification reply, PROGRAM writes it back with sub-command 0
// (the first-generation image 4 bytes shorter), and the next identification
// read returns what was written.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "settings/scaling_state.h"
#include "platform/sys/message_box.h"
#include "link/ident_fixture.h"
#include "link/link_transact.h"
#include "link/preread_decode.h"
#include "link/speed_control_decode.h"
#include "settings/feature_flags.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"
#include "settings/speed_control_image.h"
#include "sim/sim.h"

namespace {

void NoRefresh() {}

class SpeedControlRoundTripTest : public IdentTest {
 protected:
  void SetUp() override {
    IdentTest::SetUp();
    Msg_ResetRecorder();
    SpeedControlImage_ClearState();
  }
  void TearDown() override {
    Msg_ResetRecorder();
    SpeedControlImage_ClearState();
    IdentTest::TearDown();
  }

  // PROGRAM's speed-control section on the block still in gRxBuf: the
  // validator, then the block write with the length it leaves in gReqLen.
  static void Program(int32_t (*validator)(LinkBuf&)) {
    // PROGRAM's pre-read decoder takes the feature word from the head of
    // the block just read; structure 0 gets it from the identification.
    if (gExtDataStructNo != 0) {
      uint8_t id = gReqId, idSub = gReqIdSub;
      Rx_Decode_180(id, idSub, gProducts, gExtDataStructNo);
    }
    Msg_ResetRecorder();
    ASSERT_EQ(validator(gTxBuf), 1) << (Msg_Recorded().empty() ? "" : Msg_Recorded()[0].text);
    uint8_t id = 0x65, idSub = 0, cmd = 0xF0, cmdSub = 0, len = gReqLen;
    int32_t ok = 0;
    Corvan_TransactFixed(gFtHandle, id, idSub, cmd, cmdSub, len, ok);
    ASSERT_EQ(ok, 1);
  }

  // READ once more without restarting the simulated module.
  static void ReadAgain() {
    ASSERT_EQ(Ecm_ReadIdentity(true), IdentResult::Identified);
    ASSERT_TRUE(Ardo_ReadMainBlock(NoRefresh));
  }
};

struct RoundTrip {
  const char* profile;
  int32_t structNo;
  int32_t gen2;
  int32_t (*validator)(LinkBuf&);
};

TEST_F(SpeedControlRoundTripTest, MainBlockOfEachStructure) {
  const RoundTrip cases[] = {
      {"ardo-gen1-settings", 0, 0, &Chk_ArdoSpeedLimits_Std},
      {"ardo-gen2-s0-settings", 0, 1, &Chk_ArdoSpeedLimits_Std},
      {"ardo-s1-settings", 1, 1, &Chk_ArdoSpeedLimits_ExtDs1},
      {"ardo-s2-settings", 2, 1, &Chk_ArdoSpeedLimits_ExtDs2},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.profile);
    ASSERT_EQ(Read(c.profile), IdentResult::Identified);
    ASSERT_TRUE(Ardo_ReadMainBlock(NoRefresh));
    ASSERT_EQ(gExtDataStructNo, c.structNo);
    ASSERT_EQ(gGen2Product, c.gen2);
    ASSERT_NE(gPfArdo_Velomance, 0);  // every profile can tune its speeds
    const int32_t products = gProducts;
    const uint8_t blockLen = gReqLen;
    const std::vector<uint8_t> idBlock = Sim_Block(0x65, 0x80, 0);

    Copy_ArdoBlock();
    // Inside every check, so that the block is written.
    gArdoNew.EnableSpeed2Limit = gArdoNew.EnableSpeed3Limit = 0;
    gArdoNew.ThrottleRampLimitEnabled = 0;
    gArdoNew.ThrottleTuning1Enabled = gArdoNew.ThrottleTuning2Enabled = 0;
    gArdoNew.ThrottleTuning3Enabled = 0;
    // The edits: APPS1 threshold 1.0 V, On at 100 Hz, speed 1 tuned.
    gArdoNew.SpeedLimit1Apps1V = 1.0L;
    // A percent-throttle module takes its thresholds as sensor counts
    // whatever the volts say (the volts are derived from the counts).
    const bool counts = gPfArdo_PctThrottleEnabled != 0;
    if (counts) gArdoNew.SpeedLimit1Apps1Dig = 193;
    gArdoNew.SpeedLimit1OnHz = 100.0L;
    gArdoNew.Velomance1AlgorithmTurnedON = 1;
    const Real offHz = gArdoNew.SpeedLimit1OffHz;
    const Real onDelay = gArdoNew.SpeedLimit1OnDelayMs;
    Program(c.validator);
    if (c.structNo == 0 && c.gen2 == 0) {
      EXPECT_EQ(gReqLen, blockLen - 4);  // the last 4 bytes stay behind
    }

    ReadAgain();
    const ArdoSettings& again = gArdoCur;
    EXPECT_EQ(gProducts, products);
    EXPECT_NE(gPfArdo_Velomance, 0);  // the module still reports its speed tuning
    EXPECT_EQ(again.EnableSpeed2Limit, 0);
    EXPECT_EQ(again.Velomance1AlgorithmTurnedON, 1);
    if (counts) {
      EXPECT_EQ(again.SpeedLimit1Apps1Dig, 193);
    } else {
      // One count of the module's scale (full scale / 1024 x gain).
      EXPECT_NEAR(double(again.SpeedLimit1Apps1V), 1.0, double(gInputFullScale * gArdo_AppsScaleFactor / 1024));
    }
    // The period is truncated: 100 Hz comes back a little above 100.
    EXPECT_GE(double(again.SpeedLimit1OnHz), 100.0);
    EXPECT_NEAR(double(again.SpeedLimit1OnHz), 100.0, 0.2);
    // A tuned speed's Off frequency and delays travel as plain words, at
    // their nearest counts.
    EXPECT_EQ(again.SpeedLimit1OffHz, std::nearbyint(offHz));      // the nearest count
    EXPECT_EQ(again.SpeedLimit1OnDelayMs, std::nearbyint(onDelay));  // the nearest count
    if (c.structNo == 0) {
      // The identification block took the image and kept its length.
      EXPECT_EQ(gReqLen, blockLen);
      ASSERT_EQ(Sim_Block(0x65, 0x80, 0).size(), idBlock.size());
    }
  }
}

// A first-generation module takes back 4 bytes fewer than it sent (2 with
// the electronic throttle): the bytes after the image stay as they were, and
// the status byte keeps the module's own feature bits beside the fault flag.
TEST_F(SpeedControlRoundTripTest, FirstGenerationModuleKeepsWhatTheImageLeavesOut) {
  ASSERT_EQ(Read("ardo-gen1-settings"), IdentResult::Identified);
  ASSERT_TRUE(Ardo_ReadMainBlock(NoRefresh));
  std::vector<uint8_t> block = Sim_Block(0x65, 0x80, 0);
  ASSERT_EQ(block.size(), 0x7Bu);
  block[0x7B - 1] = 0x5C;  // the last data byte, beyond the shorter write
  Sim_SetBlock(0x65, 0x80, 0, block);
  ASSERT_EQ(Ecm_ReadIdentity(true), IdentResult::Identified);
  ASSERT_TRUE(Ardo_ReadMainBlock(NoRefresh));
  const int32_t encoderFault = gPfArdo_EncoderFaultEnabled;

  Copy_ArdoBlock();
  gArdoNew.EnableSpeed2Limit = 0;
  gArdoNew.FaultFlag = 1;
  Program(&Chk_ArdoSpeedLimits_Std);
  const std::vector<uint8_t> after = Sim_Block(0x65, 0x80, 0);
  ASSERT_EQ(after.size(), block.size());
  EXPECT_EQ(after[0x7B - 1], 0x5C);
  EXPECT_EQ(after[47 - 5], block[47 - 5] | 0x01);  // fault flag set, feature bits kept

  ReadAgain();
  EXPECT_EQ(gArdoCur.FaultFlag, 1);
  EXPECT_EQ(gPfArdo_EncoderFaultEnabled, encoderFault);
  EXPECT_NE(gPfArdo_Velomance, 0);
}

// The Gen 2 standard image sends the module's product set, option bits and
// capability word back where the identification read them, so the module is
// the same module after PROGRAM.
TEST_F(SpeedControlRoundTripTest, Gen2Structure0KeepsItsIdentification) {
  ASSERT_EQ(Read("ardo-gen2-s0-settings"), IdentResult::Identified);
  ASSERT_TRUE(Ardo_ReadMainBlock(NoRefresh));
  const std::vector<uint8_t> before = Sim_Block(0x65, 0x80, 0);
  const ProductFeatureFlags flags = gProductFeatureFlags;
  Copy_ArdoBlock();
  gArdoNew.EnableSpeed2Limit = 0;
  Program(&Chk_ArdoSpeedLimits_Std);
  const std::vector<uint8_t> after = Sim_Block(0x65, 0x80, 0);
  for (int off : {5, 6, 37, 38}) EXPECT_EQ(after[off - 5], before[off - 5]) << off;
  ReadAgain();
  EXPECT_EQ(std::memcmp(&gProductFeatureFlags, &flags, sizeof flags), 0);
}

}  // namespace
