// The identification-block validators of structure generations 1 and 2:
// the throttle checks and their messages, and byte tables of the images
// (option-word bits, turn-off delay, server address, traction counts, pedal
// voltages, the bytes two fields share, and the bytes no row writes).
#include <gtest/gtest.h>

#include <functional>

#include "../link/encode_fixture.h"
#include "settings/scaling_state.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/id_block_encode.h"
#include "settings/rfid_lists.h"
#include "settings/shared_inputs.h"
#include "settings/telematics_settings.h"

namespace {

// Checks the identification-block image that the two validators build, one for each structure
// generation. A test fills the globals, lets the fixture supply a block just read in gRxBuf, and
// calls a validator, which returns 1 and fills gTxBuf or returns 0 after a message. The bytes are
// then compared by offset, and bytes that nothing sets must still hold the value read. Multi-byte
// numbers mostly go high byte first in generation 1 and low byte first in generation 2. Loops call
// SetUp again for each case, so a case must make its changes after that call.
constexpr uint8_t kRead = 0x11;  // every data byte of the block just read

class IdBlockImageTest : public EncodeTest {
 protected:
  // Starts from a block filled with one value, so a byte that was carried over can be told from
  // one written as 0. The pedal voltages are those of a normal pedal, with wide open throttle
  // above idle, and the tests that need an inverted pedal swap them. The single bytes of gRxBuf
  // must be set after BlockRead, which fills the data bytes.
  void SetUp() override {
    EncodeTest::SetUp();
    IdBlock_ResetState();
    SettingsIdentity = SettingsIdentityRec{};
    RfMainList_Count = 0;
    // The identification block just read: 123 data bytes of kRead.
    BlockRead(123, kRead);
    gRxBuf[2] = 0x0F;
    gRxBuf[3] = 0x80;
    gWOTApps1V = 4.0L;
    gIdleApps1V = 1.0L;
    gWOTSpeedPerHz = 250.0L;
  }
  // Reads a word with its high byte at the lower offset, as most of the generation 1 fields have
  // it.
  static uint16_t Be16(int k) { return static_cast<uint16_t>(gTxBuf[k] << 8 | gTxBuf[k + 1]); }
  // Three bytes, the highest first: 12 34 56 gives 0x123456. The generation 1 option word has this
  // width.
  static uint32_t Be24(int k) { return static_cast<uint32_t>(gTxBuf[k]) << 16 | Be16(k + 1); }
  static uint16_t Le16(int k) { return static_cast<uint16_t>(gTxBuf[k] | gTxBuf[k + 1] << 8); }
  // Joins two low-byte-first words, the lower one first, so the bytes D4 C3 B2 A1 give 0xA1B2C3D4.
  static uint32_t Le32(int k) { return Le16(k) | static_cast<uint32_t>(Le16(k + 2)) << 16; }
};

using Validator = int32_t (*)(LinkBuf&);

// ---- The checks ----

struct CheckCase {
  const char* name;
  // Runs after SetUp and after the product is set, so it holds only what differs from the
  // fixture's state.
  std::function<void()> setup;
  Validator validator;
  // Compared as a whole list, so the order and number of the messages count too.
  std::vector<std::string> messages;  // empty: accepted
};

TEST_F(IdBlockImageTest, ThrottleChecksAndTheirMessages) {
  const char* kRamp = "Invalid Throttle Ramp Time [S] (from Idle to WOT)";
  const char* kOff = "Invalid Throttle Ramp OFF Speed [Hz]";
  const char* kS1 = "Invalid Speed Range 1 [Hz] - Throttle Tuning";
  const char* kM1 = "Invalid Max Throttle (Range 1) [%] - Throttle Tuning";
  const char* kS2 = "Invalid Speed Range 2 [Hz] - Throttle Tuning";
  const char* kM2 = "Invalid Max Throttle (Range 2) [%] - Throttle Tuning";
  ArdoSettings& n = gArdoNew;
  // Turns the ramp switch on as well, since the limits are tested only for a ramp that is enabled.
  const auto ramp = [&](Real t, Real off) {
    n.ThrottleRampLimitEnabled = 1;
    n.ThrottleRampTimeS = t;
    n.ThrottleRampTurnOFFSpeedHz = off;
  };
  // Fills tuning set 2 in the order speed 1, maximum 1, speed 2, maximum 2, which is also the
  // order of the checks.
  const auto set2 = [&](Real s1, Real m1, Real s2, Real m2) {
    n.ThrottleTuning2Enabled = 1;
    n.ThrottleTuning2SpeedRange1Hz = s1;
    n.ThrottleTuning2MaxThrottlePct = m1;
    n.ThrottleTuning2SpeedRange2Hz = s2;
    n.ThrottleTuning2MaxThrottlePct2 = m2;
  };
  // Within a pair the first failure ends the checks: a bad ramp time hides the OFF speed, and a
  // bad range speed hides its maximum. The two ranges are checked separately, so one tuning set
  // can give two messages. With both switches on, the ramp is checked and the tuning is not,
  // unless the 6-speed ramp feature in generation 2 turns this round: there a ramp of 99 s goes
  // unreported and the range speed of 0 is refused.
  const CheckCase cases[] = {
      {"ramp time 65.0 s passes", [&] { ramp(65.0L, 100); }, Chk_ArdoThrottleTune_ExtDs1, {}},
      {"ramp time at the lower limit passes", [&] { ramp(0.26L, 100); }, Chk_ArdoThrottleTune_ExtDs1, {}},
      {"ramp time 65.01 s fails, OFF speed then not tested", [&] { ramp(65.01L, 0); }, Chk_ArdoThrottleTune_ExtDs1,
       {kRamp}},
      {"ramp OFF speed below 1 Hz", [&] { ramp(2, 0.5L); }, Chk_ArdoThrottleTune_ExtDs1, {kOff}},
      {"no OFF-speed check with the zone speed ramp",
       [&] {
         ramp(2, 0.5L);
         gPfArdo_ZoneSpeedRamp = 1;
       },
       Chk_ArdoThrottleTune_ExtDs1, {}},
      {"ramp switch wins over a tuning switch",
       [&] {
         ramp(2, 100);
         set2(0, 200, 0, 200);
       },
       Chk_ArdoThrottleTune_ExtDs1, {}},
      {"bad range-1 speed skips its max; range-2 max still checked",
       [&] {
         n.ThrottleTuning1Enabled = 1;
         n.ThrottleTuning1SpeedRange1Hz = 0.5L;
         n.ThrottleTuning1MaxThrottlePct = 500;
         n.ThrottleTuning1SpeedRange2Hz = 10;
         n.ThrottleTuning1MaxThrottlePct2 = 101;
       },
       Chk_ArdoThrottleTune_ExtDs1, {kS1, kM2}},
      {"1.0 Hz, 0 % and 100 % pass", [&] { set2(1.0L, 0, 1.0L, 100); }, Chk_ArdoThrottleTune_ExtDs1, {}},
      {"range-1 max and range-2 speed", [&] { set2(5, -1, 0, 50); }, Chk_ArdoThrottleTune_ExtDs1, {kM1, kS2}},
      {"set 3 range-1 speed above the ceiling",
       [&] {
         n.ThrottleTuning3Enabled = 1;
         n.ThrottleTuning3SpeedRange1Hz = 1e9L;
         n.ThrottleTuning3SpeedRange2Hz = 10;
       },
       Chk_ArdoThrottleTune_ExtDs1, {kS1}},
      {"generation 2 takes the same ramp check", [&] { ramp(65.01L, 100); }, Chk_ArdoThrottleTune_ExtDs2, {kRamp}},
      {"6-speed throttle ramp: the tuning switch decides",
       [&] {
         ramp(99, 0);
         set2(0, 50, 10, 50);
         gPfArdo_6SpeedThrottleRamp = 1;
       },
       Chk_ArdoThrottleTune_ExtDs2, {kS1}},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left in the settings, the image and the recorded messages; the
    // product and the case's own setup must follow it.
    SetUp();
    gProducts = 0x04;
    c.setup();
    const int32_t r = c.validator(gTxBuf);
    EXPECT_EQ(Boxes(), c.messages);
    EXPECT_EQ(r, c.messages.empty() ? 1 : 0);
    if (!c.messages.empty()) {
      for (const auto& rec : Msg_Recorded()) EXPECT_EQ(rec.title, " ");
      // A refused block must leave the transmit image as it was, so no half-built image remains.
      ExpectImageUntouched();
    }
  }
}

TEST_F(IdBlockImageTest, WithoutSpeedControlNoCheckRunsAndTheHeadIsWritten) {
  gProducts = 0x40;  // a receiver
  gArdoNew.ThrottleRampLimitEnabled = 1;
  gArdoNew.ThrottleRampTimeS = 1000;  // would fail
  TuningLimits[60] = 123;             // Limits_Init would overwrite it
  gEcmIdByte5 = 0x000040;
  gEcmOptionBits = 0x123456;
  // A ramp time of 1000 s is accepted, because the throttle checks run only for a speed-control
  // product.
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs1(gTxBuf), 1);
  EXPECT_TRUE(Msg_Recorded().empty());
  EXPECT_EQ(TuningLimits[60], 123);
  // The head is still written without speed control: the number takes three bytes from offset 5,
  // high byte first, and the option bits three from offset 9.
  EXPECT_EQ(Bytes(5, 3), (std::vector<uint8_t>{0x00, 0x00, 0x40}));
  EXPECT_EQ(Bytes(9, 3), (std::vector<uint8_t>{0x12, 0x34, 0x56}));
  // No switch of a receiver owns a bit of the option word: it goes back as
  // the module holds it.
  EXPECT_EQ(Be24(12), 0x111111u);
}

// A bit of the option word that no switch of the module's features owns
// goes back as the block just read holds it; an owned bit follows its
// switch.
TEST_F(IdBlockImageTest, OptionWordBitsNoSwitchOwnsGoBackAsTheModuleHoldsThem) {
  gProducts = 0x04;
  gRxBuf[12] = 0x00;
  gRxBuf[13] = 0x00;
  gRxBuf[14] = 0x07;  // traction, idle GND, throttle ramp
  // The feature makes traction own bit 0, and the switch is off, so of the 0x07 read only that bit
  // is cleared and 0x06 goes back.
  gPfArdo_Traction = 1;
  gTractionEnabled = 0;
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(Be24(12), 0x06u);  // traction off; no idle switch or ramp feature
  // The global copy of the option word must agree with the bytes in the image.
  EXPECT_EQ(static_cast<uint32_t>(gTractionOptionBits_New), 0x06u);

  // Generation 2 (bytes 13-16, low byte first): the same, and a large
  // telematics bit follows its switch only where the capability bits have
  // it, as READ takes it.
  SetUp();
  gProducts = 0x04;
  gRxBuf[13] = 0x07;
  gRxBuf[14] = gRxBuf[15] = gRxBuf[16] = 0x00;
  gPfArdo_Traction = 1;
  gTractionEnabled = 0;
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs2(gTxBuf), 1);
  EXPECT_EQ(Le32(13), 0x06u);
  SetUp();
  gProducts = 0x100;
  gPfTelem_BigQuill = 1;
  // Capability bits are given for 14 and 15 only. Bit 14 then follows its switch and is cleared,
  // while bits 18 and 21 go back as read.
  gEcmOptionBits = (1 << 14) | (1 << 15);
  gRxBuf[13] = 0x00;
  gRxBuf[14] = 0xC0;  // bits 14 and 15
  // Byte 15 holds bits 16 to 23 of the word, so 0x24 stands for bits 18 and 21.
  gRxBuf[15] = 0x24;  // bits 18 and 21, without their capability bits
  gRxBuf[16] = 0x00;
  gTelemNew.CANTurnedON = 0;
  gTelemNew.Option15On = 0;  // no page or file line: the module's bit goes back
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs2(gTxBuf), 1);
  EXPECT_EQ(Le32(13), (1u << 15) | (1u << 18) | (1u << 21));
}

// ---- Option words ----

struct BitCase {
  // One setup serves both generations, with the word expected from each: generation 1 has it in
  // bytes 12 to 14, generation 2 in bytes 13 to 16.
  const char* name;
  int32_t products;
  std::function<void()> setup;
  uint32_t word1;  // generation 1 word (24 bits)
  uint32_t word2;  // generation 2 word 1
};

TEST_F(IdBlockImageTest, OptionWordBitsOfBothGenerations) {
  // Most switches have the same bit in both words. Turn-off on APPS1 moves from bit 18 to bit 24,
  // and the plain telematics switches appear only in generation 1. Gen 2 traction without
  // smoothing sets all four speed bits, 3, 4, 5 and 12, while with smoothing each speed follows
  // its own switch. A switch counts only when its feature and product are present, as the receiver
  // case shows.
  const BitCase cases[] = {
      {"nothing set", 0x04, [] {}, 0, 0},
      {"traction on", 0x04,
       [] {
         gPfArdo_Traction = 1;
         gTractionEnabled = 1;
       },
       1u << 0, 1u << 0},
      {"Gen 2 traction without smoothing: speeds 1-4", 0x04, [] { gPfArdo_Gen2TractionEnabled = 1; },
       (1u << 3) | (1u << 4) | (1u << 5) | (1u << 12), (1u << 3) | (1u << 4) | (1u << 5) | (1u << 12)},
      {"smoothing: the speed switches", 0x04,
       [] {
         gPfArdo_Gen2TractionSignalSmoothingAnd3Spd = 1;
         gTractionForSpeed2 = 1;
       },
       1u << 4, 1u << 4},
      {"ramp and speeds 1 and 3 without ramp", 0x04,
       [] {
         gPfArdo_ThrottleRampLimit = 1;
         gArdoNew.ThrottleRampLimitEnabled = 1;
         gArdoNew.ThrottleRampTimeS = 2;
         gArdoNew.ThrottleRampTurnOFFSpeedHz = 10;
         gArdoNew.ThrottleRampForSpeed1Disabled = 1;
         gArdoNew.ThrottleRampForSpeed3Disabled = 1;
       },
       (1u << 2) | (1u << 8) | (1u << 10), (1u << 2) | (1u << 8) | (1u << 10)},
      {"filtering: shift-lock switch ORed in", 0x04,
       [] {
         gPfArdo_SpeedSensorFilteringCapable = 1;
         gTess_FilterIncrementalSpeedSensorPulsesThatEx = 1;
       },
       1u << 17, 1u << 17},
      {"turn-off on APPS1", 0x04,
       [] {
         gPfArdo_TurnOffOnApps1 = 1;
         gArdo_Xds1TurnOffOnApps1 = 1;
       },
       1u << 18, 1u << 24},
      {"joystick and wide band", 0x04,
       [] {
         gPfArdo_JoyStickApps = 1;
         gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
         gXds1WideBandSpeedSensorONEnabled = 1;
       },
       (1u << 23) | (1u << 11), (1u << 23) | (1u << 11)},
      {"speed-control rows need a speed-control product", 0x40,
       [] {
         gPfArdo_Traction = 1;
         gTractionEnabled = 1;
       },
       0, 0},
      {"plain telematics", 0x100,
       [] {
         gPfTelem_DisplayEnabled = 1;
         gTelemNew.DisplayTurnedON = 1;
         gTelemNew.WiFiTurnedON = 1;
         gTelemNew.CANTurnedON = 1;
       },
       (1u << 0) | (1u << 2) | (1u << 4), 0},
      {"large telematics", 0x100,
       [] {
         gPfTelem_BigQuill = 1;
         gTelemNew.CANTurnedON = 1;
         gTelemNew.Option15On = 1;
         gTelemNew.InternalImpactSensorTurnedON = 1;
         gTelemNew.DataPortTurnedON = 1;
       },
       (1u << 14) | (1u << 15) | (1u << 18) | (1u << 21), (1u << 14) | (1u << 15) | (1u << 18) | (1u << 21)},
  };
  for (const BitCase& c : cases) {
    for (int gen = 1; gen <= 2; ++gen) {
      SCOPED_TRACE(std::string(c.name) + (gen == 1 ? " (generation 1)" : " (generation 2)"));
      SetUp();
      gProducts = c.products;
      // Starting with these bits set shows that the word is not built on top of its last value.
      gTractionOptionBits_New = 0x7FFFFFFF;  // rebuilt from zero
      // Offsets 12 to 16 cover the word of either generation. With 0x11 left there, bits that no
      // switch owns would be carried into the result.
      for (int k = 12; k <= 16; ++k) gRxBuf[k] = 0;  // the module holds no bit of the word
      c.setup();
      const int32_t r = gen == 1 ? Chk_ArdoThrottleTune_ExtDs1(gTxBuf) : Chk_ArdoThrottleTune_ExtDs2(gTxBuf);
      // When a validator refuses a case, the first message box is printed to show which check
      // stopped it.
      ASSERT_EQ(r, 1) << (Msg_Recorded().empty() ? "" : Msg_Recorded()[0].text);
      if (gen == 1) {
        EXPECT_EQ(Be24(12), c.word1);
      } else {
        EXPECT_EQ(Le32(13), c.word2);
      }
      EXPECT_EQ(static_cast<uint32_t>(gTractionOptionBits_New), gen == 1 ? c.word1 : c.word2);
    }
  }
}

TEST_F(IdBlockImageTest, Generation2HeadLowByteFirstAndTurnOffBit24) {
  gProducts = 0x04;
  gEcmOptionBits = 0xA1B2C3D4;
  gPfArdo_TurnOffOnApps1 = 1;
  gArdo_Xds1TurnOffOnApps1 = 1;
  for (int k = 13; k <= 16; ++k) gRxBuf[k] = 0;  // the module holds no bit of the word
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs2(gTxBuf), 1);
  // All 32 capability bits are sent in generation 2, where generation 1 has room for 24.
  EXPECT_EQ(Bytes(9, 4), (std::vector<uint8_t>{0xD4, 0xC3, 0xB2, 0xA1}));
  // Byte 16 holds bits 24 to 31, so bit 24 of the word is its lowest bit.
  EXPECT_EQ(gTxBuf[16], 0x01);
  EXPECT_EQ(gTxBuf[15] & 0x04, 0);  // bit 18 clear
}

TEST_F(IdBlockImageTest, Generation2WordTwoHighVoltageIdleSwitchPin) {
  struct PinCase {
    int32_t hardWired36;
    uint32_t bit;
    int32_t pin;
  };
  // Pin 5 is selected both times. Without the hard-wired feature it gives bit 6 and pin 5; with
  // the feature the selection is overridden and gives bit 4 and pin 3.
  for (const PinCase& c : {PinCase{0, 1u << 6, 5}, PinCase{1, 1u << 4, 3}}) {
    SCOPED_TRACE(c.pin);
    SetUp();
    gProducts = 0x04;
    // Word 2 gets its bits only with this value and the Fwd/Rev feature together; otherwise it
    // goes out as 0.
    gPfArdo_ExtendedDataStructureFlag = 2;
    gPfArdo_ForwRevAsymetricComp2 = 1;
    gPfArdo_IdleSwitchOnPins345 = 1;
    gPfArdo_IdleSwitchIs3648VHardWired = c.hardWired36;
    gArdo_HVIdleSwitchPin3Sel = 0;
    gArdo_HVIdleSwitchPin4Sel = 0;
    gArdo_HVIdleSwitchPin5Sel = 1;
    ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs2(gTxBuf), 1);
    // The mask covers bits 4 to 6, so the test also fails if a second pin bit is set.
    EXPECT_EQ(Le32(77) & 0x70u, c.bit);
    EXPECT_EQ(gArdo_Xds2HVIdleSwitchDriveOnPin, c.pin);
  }
}

TEST_F(IdBlockImageTest, Generation2FwdRevWordsReplaceTheImpactSettings) {
  gProducts = 0x04;
  gPfArdo_ForwRevAsymetricComp2 = 1;
  gEcmMoreFlags = 0x11223344;
  gEcmMoreFlags2 = 0x55667788;
  gEcmIdExtraWord = 0xBEEF;
  gTelemNew.Xds2ImpactXYOn = 1;  // not sent with the Fwd/Rev words
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs2(gTxBuf), 1);
  EXPECT_EQ(Le32(73), 0x11223344u);
  EXPECT_EQ(Le32(77), 0u);  // word 2 carries bits only with the extended structure flag 2
  EXPECT_EQ(Le32(81), 0x55667788u);
  // This word and the one at 109 are written as 0; left alone they would read 0x11111111.
  EXPECT_EQ(Le32(85), 0u);
  EXPECT_EQ(Le32(109), 0u);
  EXPECT_EQ(Le16(107), 0xBEEF);
  // The impact switch is on, yet these eight bytes go back as read, because the Fwd/Rev words take
  // the place of the impact settings.
  EXPECT_EQ(Bytes(89, 8), std::vector<uint8_t>(8, kRead));  // no impact settings
}

TEST_F(IdBlockImageTest, Generation2ImpactSettings) {
  gProducts = 0x04;
  TelematicsSettings& t = gTelemNew;
  t.Xds2ImpactXYOn = t.Xds2ImpactSoftZOn = 1;
  t.Xds2ImpactXYThreshold = 3.0L;
  t.Xds2ImpactZCompensation = -0.5L;
  t.Xds2ImpactHornOnTime10MSIncrements = 250;
  t.Xds2ImpactDateOfFileEdit = "03-09-2025";
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs2(gTxBuf), 1);
  // The two switches set bits 1 and 6, and the rest of the word is 0.
  EXPECT_EQ(Le16(73), 0x42);
  EXPECT_EQ(Le16(77), 1024);                      // 3.0 g / 0.002929687, the nearest count
  EXPECT_EQ(Le16(81), static_cast<uint16_t>(-171));  // signed: -170.67, the nearest count
  // The setting of 250 is sent as a tenth of its number, 25.
  EXPECT_EQ(Le16(89), 25);
  // The date text is split into month 3, day 9 and the year, whose two bytes go low byte first:
  // 2025 is 0x07E9.
  EXPECT_EQ(Bytes(93, 4), (std::vector<uint8_t>{3, 9, 0xE9, 0x07}));
}

// ---- Byte tables ----

TEST_F(IdBlockImageTest, TurnOffDelayByModuleKind) {
  struct DelayCase {
    const char* name;
    int gen;
    int32_t products;
    int32_t bigQuill;
    int32_t expanded;
    Real delay;
    uint16_t sent;
  };
  // The delay is sent in hundredths of a second, so 2.5 s is 250. The expanded delay and the large
  // telematics module in generation 2 send whole seconds instead. A delay under 1.0 s is raised to
  // 1.0 s first, so 0.2 s goes out as 100.
  const DelayCase cases[] = {
      {"speed control 0.5 s raised to 1.0 s", 1, 0x04, 0, 0, 0.5L, 100},
      {"expanded delay in seconds", 1, 0x04, 0, 1, 0.5L, 1},
      {"receiver", 1, 0x40, 0, 0, 2.5L, 250},
      {"generation 2 large telematics in whole seconds", 2, 0x100, 1, 0, 2.7L, 3},  // the nearest count
      {"generation 2 receiver", 2, 0x40, 0, 0, 2.7L, 270},
      {"generation 2 speed control", 2, 0x04, 0, 0, 0.2L, 100},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gProducts = c.products;
    gPfTelem_BigQuill = c.bigQuill;
    gPfArdo_ExpandedTurnOffDelay = c.expanded;
    gTurnOFFDelayS = c.delay;
    const int32_t r = c.gen == 1 ? Chk_ArdoThrottleTune_ExtDs1(gTxBuf) : Chk_ArdoThrottleTune_ExtDs2(gTxBuf);
    ASSERT_EQ(r, 1);
    EXPECT_EQ(c.gen == 1 ? Be16(15) : Le16(19), c.sent);
    // The raised delay is also stored back in the setting, so the value on hand agrees with the
    // one sent.
    EXPECT_GE(gTurnOFFDelayS, 1.0L);
  }
}

TEST_F(IdBlockImageTest, ServerAddressOfATelematicsModule) {
  // Dots and dashes both separate the parts, and blanks around a part are ignored. A missing or
  // unreadable part gives 0, a part over 255 keeps its low byte (300 - 256 = 44), and a fifth part
  // is dropped.
  const struct {
    const char* text;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"10.1.2.3", {10, 1, 2, 3}},
      {"10-1-2-3", {10, 1, 2, 3}},
      {"192.168.1", {192, 168, 1, 0}},
      {"300.x.2.2.5", {44, 0, 2, 2}},
      {"10.1.2.3 ", {10, 1, 2, 3}},  // a trailing blank or line end does not lose the last part
      {"10.1.2.3\r", {10, 1, 2, 3}},
      {" 10 . 1 . 2 . 3", {10, 1, 2, 3}},
  };
  // Both telematics modules: the QuillMini reads these bytes back.
  for (int32_t bigQuill : {1, 0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.text) + (bigQuill ? " (BigQuill)" : " (QuillMini)"));
      SetUp();
      gProducts = 0x100;
      gPfTelem_BigQuill = bigQuill;
      gTelemNew.ServerIPXxxXxxXxxXxx = c.text;
      gTelemNew.AssignedVehicleID = 0x12345;
      gTelemNew.ServerPortNo = 8883;
      ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs1(gTxBuf), 1);
      EXPECT_EQ(Bytes(21, 4), c.bytes);
      // Only the low 16 bits of the vehicle number fit, so 0x12345 is sent as 0x2345.
      EXPECT_EQ(Be16(17), 0x2345);
      EXPECT_EQ(Be16(25), 8883);
    }
  }
}

TEST_F(IdBlockImageTest, NoiseMarginBandAndTractionBytes) {
  const struct {
    Real wot;
    Real k;
  } cases[] = {{976.9L, 8}, {977.0L, 16}, {122.0L, 1}};
  // The speed picks the divisor, which doubles from 8 to 16 between 976.9 and 977.0 Hz. A margin
  // of 10 Hz then gives 335.53, 167.77 or 2684.27 counts, sent as 336, 168 and 2684.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.wot));
    SetUp();
    gProducts = 0x04;
    gPfArdo_Traction = gPfArdo_Gen2TractionEnabled = 1;
    gWOTSpeedPerHz = c.wot;
    gNoiseMarginHz = 10;
    gKp = 33;
    gMaxSpeedDifferentialBeforeTraction = 0x1206;
    ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs1(gTxBuf), 1);
    const Real expected = 16776704 * 10.0L / (62500 * c.k);
    // The global keeps the unrounded quotient; rounding happens only on the way into the image.
    EXPECT_EQ(gNoiseMarginCount, expected);
    EXPECT_EQ(Be16(29), Low16(Real_RoundEven(expected)));  // the nearest count
    EXPECT_EQ(gTxBuf[27], 0x06);  // low byte only
    EXPECT_EQ(Be16(33), 33);
  }
}

TEST_F(IdBlockImageTest, TuningSetPointsNormalAndInvertedPedal) {
  for (const bool inverted : {false, true}) {
    SCOPED_TRACE(inverted ? "inverted" : "normal");
    SetUp();
    gProducts = 0x04;
    gPfArdo_ThrottleTuningEnabled = 1;
    if (inverted) {
      // The inverted pedal has its higher voltage at idle, so the same percentages must be taken
      // from the other ends.
      gWOTApps1V = 1.0L;
      gIdleApps1V = 4.0L;
    }
    ArdoSettings& n = gArdoNew;
    n.ThrottleTuning1Enabled = 1;
    n.ThrottleTuning1SpeedRange1Hz = 100;
    n.ThrottleTuning1MaxThrottlePct = 0;
    n.ThrottleTuning1SpeedRange2Hz = 100;
    n.ThrottleTuning1MaxThrottlePct2 = 100;
    ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs1(gTxBuf), 1);
    EXPECT_EQ(Be16(47), 625);  // 62500 / 100, the nearest count
    // Five volts make 1024 counts, so 1.0 V is 204.8 and goes out as 205, and 4.0 V is 819.2 and
    // goes out as 819. Both pedals give the same two counts, as 0 % stands for the lower voltage
    // whichever end that is.
    EXPECT_EQ(Be16(49), Low16(Real_RoundEven(1024 * (inverted ? gWOTApps1V : gIdleApps1V) / 5)));  // 0 %: the lower voltage
    EXPECT_EQ(Be16(53), Low16(Real_RoundEven(1024 * (inverted ? gIdleApps1V : gWOTApps1V) / 5)));
    // With tuning set 1 enabled, bit 8 of the option word is set.
    EXPECT_EQ(Be24(12) & (1u << 8), 1u << 8);
  }
}

TEST_F(IdBlockImageTest, Generation2PercentThrottleAndRampRate) {
  gProducts = 0x04;
  gPfArdo_PctThrottleEnabled = 1;
  gPfArdo_ThrottleTuningEnabled = gPfArdo_ThrottleRampLimit = 1;
  ArdoSettings& n = gArdoNew;
  n.ThrottleTuning3Enabled = 1;
  n.ThrottleTuning3SpeedRange1Hz = n.ThrottleTuning3SpeedRange2Hz = 50;
  n.ThrottleTuning3MaxThrottlePct = 50;
  n.ThrottleTuning3MaxThrottlePct2 = 100;
  n.ThrottleRampTimeS = 2;
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs2(gTxBuf), 1);
  EXPECT_EQ(Le16(63), 512);  // 50 x 819 / 100 + 102 = 511.5, the nearest count (ties to even)
  // The same formula at 100 % gives 819 + 102 = 921.
  EXPECT_EQ(Le16(67), 921);
  EXPECT_EQ(Bytes(41, 2), (std::vector<uint8_t>{kRead, kRead}));  // no smoothing shadow: not written
  SetUp();
  gProducts = 0x04;
  // The copy of the smoothing flag is what lets the ramp rate be written. The first half has the
  // ramp feature and the same time, but not the copy, and bytes 41 and 42 stay as read.
  gPfArdo_PctThrottleEnabled = gPfArdo_ThrottleRampLimit = gPfArdo_Gen2TractionSignalSmoothingAnd3SpdCopy = 1;
  gArdoNew.ThrottleRampTimeS = 2;
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs2(gTxBuf), 1);
  // The exact value is 1048.32, and the 200 is the ramp time of 2 s times 100.
  EXPECT_EQ(Le16(41), 1048);  // 256 x 819 / 200
}

// ---- Bytes no row writes, and bytes two fields share ----

TEST_F(IdBlockImageTest, UnwrittenBytesGoBackAsTheModuleSentThem) {
  gProducts = 0x04;
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs1(gTxBuf), 1);
  // These offsets belong to no field for this setup, so the module gets back the bytes it sent.
  for (int k : {45, 46, 73, 74, 101, 114}) EXPECT_EQ(gTxBuf[k], kRead) << k;
  SetUp();
  gProducts = 0x04;
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs2(gTxBuf), 1);
  for (int k : {113, 114}) EXPECT_EQ(gTxBuf[k], kRead) << k;
}

TEST_F(IdBlockImageTest, Generation1IdentityIsNotOverwrittenByTheFaultWord) {
  gProducts = 0x100;
  gPfTelem_BigQuill = 1;
  // Both faults are on so that the fault word is not 0; written over the identity it would change
  // the bytes compared below.
  gTelemNew.Apps1FaultON = gTelemNew.CAN2FaultON = 1;
  gInitiateReflashMode = 1;
  gVehicleIdNo = 0x1234;
  gGroupId = 7;
  gSettingsVersion = {4, 3, 2, 1};
  gFirmwareVersion = {7, 6, 5};
  SettingsIdentity.Last = 0xEE;
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs1(gTxBuf), 1);
  // The vehicle and group numbers go low byte first even in generation 1. The four settings
  // version numbers, the three firmware numbers and the last identity byte follow.
  EXPECT_EQ(Bytes(115, 12), (std::vector<uint8_t>{0x34, 0x12, 7, 0, 4, 3, 2, 1, 7, 6, 5, 0xEE}));
  // The last identity byte is sent as 0xEE and then cleared in the record, so it does not go out a
  // second time.
  EXPECT_EQ(SettingsIdentity.Last, 0);
  // The fault word, with bits 1, 7 and 15, is still worked out and kept in the global, though not
  // placed in the identity bytes.
  EXPECT_EQ(gFaultReportFlags_New, 0x8082);  // rebuilt for the telematics blocks
}

TEST_F(IdBlockImageTest, Generation2HourMeterKeepsItsOwnBytes) {
  // A large telematics module whose product bits also name speed control:
  // the pedal rows would put output APPS words over the hour meter.
  gProducts = 0x104;
  gPfTelem_BigQuill = 1;
  // Output voltages are given so that pedal rows, if they were written, would leave visible counts
  // in the hour meter's bytes.
  gOutputWOTApps2V = 4.0L;
  gOutputIdleApps2V = 1.0L;
  gTelemNew.HourMeter = 1234.567L;
  gTelemNew.HourMeterFlagBit13 = gTelemNew.HourMeterFlagBit0 = 1;
  gRxBuf[25] = 17;  // events stored in the module
  gRxBuf[26] = 0;
  gTelem_ImpactEventCount = 99;  // left by another module
  gTurnOFFDelayS = 30;
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs2(gTxBuf), 1);
  // The hour meter is sent in thousandths: 1234.567 becomes 1234567.
  EXPECT_EQ(Le32(32), 1234567u);
  // The two switches give bits 13 and 0, which is 0x2001, and bit 4 from the byte read makes it
  // 0x2011.
  EXPECT_EQ(Le16(27), 0x2001 | (kRead & 0x10));  // bit 4, no switch's, as read
  // The count comes from the block read, where it is 17, and not from the global that still holds
  // 99.
  EXPECT_EQ(Le16(25), 17);
  // This module takes whole seconds, so 30 s is sent as 30 and not as 3000.
  EXPECT_EQ(Le16(19), 30);
  EXPECT_EQ(Bytes(29, 3), std::vector<uint8_t>(3, kRead));
  EXPECT_EQ(gTxBuf[36], kRead);
}

TEST_F(IdBlockImageTest, Generation2HourMeterGoesBackAsRead) {
  // Readings whose quotient by 1000 is not exact in extended precision.
  for (const uint32_t count : {1u, 2u, 4u, 1000001u, 2999999u}) {
    // A product such as 0.001 times 1000 can fall just below 1, and cutting off the fraction would
    // lose a count at each read and write. Only rounding brings the same number back.
    SCOPED_TRACE(count);
    SetUp();
    gProducts = 0x100;
    gPfTelem_BigQuill = 1;
    gTelemNew.HourMeter = static_cast<Real>(count) / 1000.0L;  // as READ leaves it
    ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs2(gTxBuf), 1);
    EXPECT_EQ(Le32(32), count);
  }
}

TEST_F(IdBlockImageTest, FuelReferencesComeFromTheBlockJustRead) {
  gProducts = 0x04;
  gPfArdo_DuneValeSAEJ1939CAN = 1;
  gRefDateYear = 1999;  // left by an earlier module
  gRefMileageHi = 0xDEAD;
  // The bytes 07 E9 are the year 2025, high byte first. It must replace the 1999 left in the
  // global, both there and in the image.
  gRxBuf[89] = 0x07;
  gRxBuf[90] = 0xE9;
  gArdoNew.ThrottleRampMarginingForThrottleTuneRang2 = 12.9L;
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(Be16(89), 2025);
  EXPECT_EQ(gRefDateYear, 2025);
  // The mileage word is the 0x11 bytes of the block read; the old 0xDEAD must not be sent.
  EXPECT_EQ(Be16(93), 0x1111);
  EXPECT_EQ(gTxBuf[78], 13);  // 12.9: the nearest count
}

TEST_F(IdBlockImageTest, MaintenanceTimerRows) {
  gProducts = 0x04;
  gPfArdo_MaintenanceTimer = 1;
  ArdoSettings& n = gArdoNew;
  n.MaintTimerFlags = 0xFF;  // bits 5-7 (no switch's) kept, 0-4 rebuilt
  n.MaintTimerEnabled = 1;
  n.MaintLowOilPressureIsGND = 1;
  n.MaintServiceIntervalHrs = 10;
  n.MaintTimerHrs = 5;
  n.MaintHornPulsesEndOfService = 0x107;
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs1(gTxBuf), 1);
  // The upper three bits are kept as 0xE0 and the two switches add bits 0 and 4, giving 0xF1. The
  // other low bits were set before and are cleared, as their switches are off.
  EXPECT_EQ(gTxBuf[77], 0xF1);
  EXPECT_EQ(n.MaintTimerFlags, 0xF1);
  // The service interval is sent in three bytes at 240 counts an hour, so 10 hours make 2400.
  EXPECT_EQ(Be24(78), 2400u);
  // The running timer counts hundredths of a second: 5 x 3600 x 100 = 1800000. It needs 32 bits,
  // sent as two words with the high one first.
  EXPECT_EQ(Be16(83) << 16 | Be16(85), 1800000);
  // One byte is sent, so 0x107 loses its upper part.
  EXPECT_EQ(gTxBuf[92], 0x07);
}

TEST(IdBlockTextNumber, PiecesOutsideTheTextReadAsZero) {
  // Positions count from 1, so the month starts at 1 and the day at 4, after the dash.
  EXPECT_EQ(IdBlock_TextNumber("03-09-2025", 1, 2), 3);
  EXPECT_EQ(IdBlock_TextNumber("03-09-2025", 4, 2), 9);
  // Position 0 with a length of -4 takes the last four characters, which are the year.
  EXPECT_EQ(IdBlock_TextNumber("03-09-2025", 0, -4), 2025);
  // A start beyond the end of the text gives 0 and no error, so a date that is too short still
  // yields numbers.
  EXPECT_EQ(IdBlock_TextNumber("3", 4, 2), 0);
  EXPECT_EQ(IdBlock_TextNumber("", 0, -4), 0);
  EXPECT_EQ(IdBlock_TextNumber("ab-cd", 1, 2), 0);
  EXPECT_EQ(IdBlock_TextNumber("12.5", 1, 4), 12);  // ties to even
}

}  // namespace
