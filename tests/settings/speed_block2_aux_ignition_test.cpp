// Aux ignition through extension block 2 of a generation-2 speed-control
// module: READ decodes bytes 109-110 into the aux-ignition fields and the
// aux-ignition record, PROGRAM sends the record back, and the module ends
// with the selection it had.
#include <gtest/gtest.h>

#include "commands/program_writers.h"
#include "../link/encode_fixture.h"
#include "link/speed_control_decode.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/speed_ext_blocks.h"

namespace {

class AuxIgnitionRoundTripTest : public EncodeTest {
 protected:
  void SetUp() override {
    EncodeTest::SetUp();
    SpeedExtBlocks_ResetState();
    for (auto& h : XdsBlockHeaders) h = XdsBlockHeader{};
    Start("ardo-s2-settings");
    Open();
    gExtDataStructNo = 2;
    gGen2Product = 1;
    gInputFullScale = 5.0L;
    gPfArdo_6SpeedThrottleRamp = 1;  // block 2 only
    gPfArdo_IOLogicEnabled = 1;
  }

  // The module's block 2 with aux-ignition bytes mask and source.
  static void SeedAuxIgnition(uint8_t mask, uint8_t source) {
    std::vector<uint8_t> b2 = Sim_Block(0x65, 0x00, 2);
    b2[109 - 5] = mask;
    b2[110 - 5] = source;
    Sim_SetBlock(0x65, 0x00, 2, b2);
  }
};

TEST_F(AuxIgnitionRoundTripTest, ProgramSendsBackWhatReadFound) {
  struct Case {
    uint8_t mask, source;
    int32_t tachFeature;
    uint8_t sentMask, sentSource;
  } cases[] = {
      {0x80, 0x88, 1, 0x80, 0x88},  // CAN bus, tach at engine off
      {0x80, 0x88, 0, 0x80, 0x88},  // no tach function: bit 7 goes back as the module holds it
      {0x02, 0x83, 1, 0x02, 0x83},  // input B with the tach
      {0x02, 0x03, 0, 0x02, 0x03},  // input B
      {0x04, 0x01, 0, 0x00, 0x01},  // none: the mask goes out cleared
      {0x04, 0x00, 0, 0x00, 0x01},  // none as 0: read as 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "source 0x" << std::hex << int(c.source) << " tach " << c.tachFeature);
    gPfArdo_AuxTachSignalENGOff = c.tachFeature;
    gArdo_Xds2AuxIGNSettings = {};
    SeedAuxIgnition(c.mask, c.source);
    Ardo_ReadXdsBlocks(nullptr);
    EXPECT_EQ(gArdo_Xds2AuxIGNSettings[0], c.mask);
    EXPECT_EQ(gArdo_Xds2AuxIGNSettings[1], gAuxIgnSource);
    EXPECT_EQ(gArdo_Xds2AuxIGNSettings[30], gAuxTachEngOff);

    gArdoNew = gArdoCur;
    ASSERT_EQ(Ardo_ProgramXdsBlocks(), 1) << (Boxes().empty() ? "" : Boxes()[0]);
    const std::vector<uint8_t> b2 = Sim_Block(0x65, 0x00, 2);
    EXPECT_EQ(b2[109 - 5], c.sentMask);
    EXPECT_EQ(b2[110 - 5], c.sentSource);
    // The tach flag rides in the frame only: the record keeps the bare
    // choice, which its dialog reads again.
    EXPECT_EQ(gArdo_Xds2AuxIGNSettings[1], c.sentSource & 0x0F);

    const uint8_t source = gAuxIgnSource;
    const int32_t on = gAuxIgnOn, fromCan = gAuxIgnFromCan, tach = gAuxTachEngOff;
    Ardo_ReadXdsBlocks(nullptr);
    EXPECT_EQ(gAuxIgnSource, source);
    EXPECT_EQ(gAuxIgnOn, on);
    EXPECT_EQ(gAuxIgnFromCan, fromCan);
    EXPECT_EQ(gAuxTachEngOff, tach);
  }
}

// A module without I/O logic has no aux ignition: the record is cleared with
// the fields, so PROGRAM sends no selection left from another module.
TEST_F(AuxIgnitionRoundTripTest, NoIoLogicClearsTheRecord) {
  gArdo_Xds2AuxIGNSettings.fill(0x77);
  gPfArdo_IOLogicEnabled = 0;
  Ardo_ReadXdsBlocks(nullptr);
  for (uint8_t b : gArdo_Xds2AuxIGNSettings) ASSERT_EQ(b, 0);
}

}  // namespace
