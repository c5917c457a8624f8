// Round trips of the speed-control main block through the simulator: READ
// decodes the module's block into Current, COPY makes New, the validator of
// the module's structure encodes it, PROGRAM's write goes to the simulator,
// and a second READ gives back the same speed-limit settings.
#include <cmath>
#include <string>

#include "link/ident_fixture.h"
#include "link/link_transact.h"
#include "link/speed_control_decode.h"
#include "sim/sim.h"
#include "foundation/message_box.h"
#include "settings/settings_records.h"
#include "settings/speed_control_image.h"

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
};

struct RoundTrip {
  const char* profile;
  int32_t structNo;
  int32_t (*validator)(LinkBuf&);
};

TEST_F(SpeedControlRoundTripTest, MainBlockOfEachStructure) {
  const RoundTrip cases[] = {
      {"ardo-s1-settings", 1, &Chk_ArdoSpeedLimits_ExtDs1},
      {"ardo-s2-settings", 2, &Chk_ArdoSpeedLimits_ExtDs2},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.profile);
    ASSERT_EQ(Read(c.profile), IdentResult::Identified);
    ASSERT_TRUE(Ardo_ReadMainBlock(NoRefresh));
    ASSERT_EQ(gExtDataStructNo, c.structNo);
    const ArdoSettings first = gArdoCur;
    Copy_ArdoBlock();
    // Keep the settings inside every check so that the block is written.
    gArdoNew.EnableSpeed2Limit = gArdoNew.EnableSpeed3Limit = 0;
    gArdoNew.ThrottleRampLimitEnabled = 0;
    gArdoNew.ThrottleTuning1Enabled = gArdoNew.ThrottleTuning2Enabled = 0;
    gArdoNew.ThrottleTuning3Enabled = 0;
    Msg_ResetRecorder();
    ASSERT_EQ(c.validator(gTxBuf), 1) << (Msg_Recorded().empty() ? "" : Msg_Recorded()[0].text);

    uint8_t id = 0x65, idSub = 0, cmd = 0xF0, cmdSub = 0, len = gReqLen;
    int32_t ok = 0;
    Corvan_TransactFixed(gFtHandle, id, idSub, cmd, cmdSub, len, ok);
    ASSERT_EQ(ok, 1);

    EXPECT_EQ(Sim_Block(0x65, 0x00, 0)[20], gTxBuf[25]);  // the module holds the image
    ASSERT_TRUE(Ardo_ReadMainBlock(NoRefresh));
    const ArdoSettings& again = gArdoCur;
    EXPECT_NEAR(double(again.SpeedLimit1OnHz), double(first.SpeedLimit1OnHz),
                double(first.SpeedLimit1OnHz) * 1e-3);
    EXPECT_EQ(again.EnableSpeed2Limit, 0);
    EXPECT_NEAR(double(again.SpeedLimit2OnHz), double(first.SpeedLimit2OnHz),
                double(first.SpeedLimit2OnHz) * 1e-3 + 0.01);
  }
}

}  // namespace
