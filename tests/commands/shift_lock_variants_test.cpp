// Gen 2 shift locks with a feature mix the complete profiles lack, made
// from a complete profile by changing its capability bits: READ, COPY,
// PROGRAM of the module's own settings gives back what READ showed, and
// PROGRAM of what READ then gives writes the same bytes again.
#include "roads_fixture.h"

#include <utility>

#include "app/main_commands.h"

namespace {

void PutBe16(std::vector<uint8_t>& d, int at, uint16_t w) {
  d[static_cast<size_t>(at - 5)] = static_cast<uint8_t>(w >> 8);
  d[static_cast<size_t>(at - 4)] = static_cast<uint8_t>(w);
}
uint16_t Be16At(const std::vector<uint8_t>& d, int at) {
  return static_cast<uint16_t>(d[static_cast<size_t>(at - 5)] << 8 | d[static_cast<size_t>(at - 4)]);
}

// A shift lock of structure generation 2 with the throttle ramp (and with
// or without the traction-signal smoothing) carries the ramp in its
// identification block, where PROGRAM writes it; its settings block holds
// the shift speeds at 29-32 and other option bits in byte 7, which PROGRAM
// does not fill from the ramp. READ shows the ramp PROGRAM sent, and a
// second PROGRAM of what READ gives sends the same identification block.
TEST_F(RoadsTest, ShiftLockRampReadsBackAsProgrammed) {
  for (const bool smoothing : {true, false}) {
    for (const Real t : {2.0L, 10.0L}) {
      const std::string what =
          std::string(smoothing ? "smoothing, " : "no smoothing, ") + std::to_string(static_cast<int>(t)) + " s";
      FreshProgram();
      Start("tessarin-s2-complete");
      std::vector<uint8_t> id = Sim_Block(0x6F, 0x80, 0);
      uint8_t& caps = id[9 - 5];
      caps = static_cast<uint8_t>(smoothing ? caps | 0x44 : (caps | 0x04) & ~0x40);
      Sim_SetBlock(0x6F, 0x80, 0, id);
      std::vector<uint8_t> block = Sim_Block(0x6F, 0x00, 0);
      // With the smoothing a shift speed of 20 Hz, without it a ramp time
      // of 4.8 s on the module's pedal span.
      PutBe16(block, 29, smoothing ? 3125 : 10);
      PutBe16(block, 31, 6250);
      Sim_SetBlock(0x6F, 0x00, 0, block);

      ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
      const Real held = gArdoCur.ThrottleRampTimeS;
      Main_Copy(0);
      gArdoNew.ThrottleRampLimitEnabled = 1;
      gArdoNew.ThrottleRampTimeS = t;
      gArdoNew.ThrottleRampTurnOFFSpeedHz = 100.0L;
      Msg_ResetRecorder();
      ASSERT_TRUE(Program_Module(RoadScreens{})) << what << ": " << FirstText();
      ASSERT_TRUE(Msg_Recorded().empty()) << what << ": " << FirstText();
      const std::vector<uint8_t> sent = Sim_Block(0x6F, 0x80, 0);

      ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
      EXPECT_EQ(gArdoCur.ThrottleRampLimitEnabled, 1) << what;
      EXPECT_NEAR(static_cast<double>(gArdoCur.ThrottleRampTurnOFFSpeedHz), 100.0, 0.1) << what;
      // Without the smoothing no block carries a typed time: it stays as the
      // module held it.
      EXPECT_NEAR(static_cast<double>(gArdoCur.ThrottleRampTimeS / (smoothing ? t : held)), 1.0, 0.02) << what;
      Main_Copy(0);
      Msg_ResetRecorder();
      ASSERT_TRUE(Program_Module(RoadScreens{})) << what << ": " << FirstText();
      EXPECT_EQ(Sim_Block(0x6F, 0x80, 0), sent) << what << ": the second PROGRAM changed the identification block";
    }
  }
}

// A mast-limit controller without the electric de-clutch (capability bit
// 4 clear) keeps its tilt-limit override counter in 69-70, where a module
// with the de-clutch keeps the de-clutch delay: PROGRAM leaves it as the
// module counted it, and READ shows it.
TEST_F(RoadsTest, MastLimitWithoutDeClutchKeepsItsOverrideCounter) {
  FreshProgram();
  Start("tessarin-mast-limit-complete");
  std::vector<uint8_t> block = Sim_Block(0x6F, 0x80, 0);
  block[0x26 - 5] = static_cast<uint8_t>(block[0x26 - 5] & ~0x30u);
  PutBe16(block, 69, 1234);
  Sim_SetBlock(0x6F, 0x80, 0, block);

  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  ASSERT_EQ(gTessCur.TiltLimitOverrideCounter, 1234);
  Main_Copy(0);
  Msg_ResetRecorder();
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  ASSERT_TRUE(Msg_Recorded().empty()) << FirstText();
  EXPECT_EQ(Be16At(Sim_Block(0x6F, 0x80, 0), 69), 1234);
  // The module counts on: the next PROGRAM keeps its newer count too.
  block = Sim_Block(0x6F, 0x80, 0);
  PutBe16(block, 69, 1240);
  Sim_SetBlock(0x6F, 0x80, 0, block);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  EXPECT_EQ(gTessCur.TiltLimitOverrideCounter, 1240);
  Main_Copy(0);
  Msg_ResetRecorder();
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  EXPECT_EQ(Be16At(Sim_Block(0x6F, 0x80, 0), 69), 1240);
}

}  // namespace
