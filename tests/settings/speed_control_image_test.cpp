// Speed-control main-block validators and images: the check chain (which
// group runs for which switches, with the exact messages), the conversions in
// 80-bit arithmetic, and the byte tables of the standard first-generation,
// standard Gen 2, Ext Data Struct No 1 and No 2 layouts.
#include <iterator>
#include <string>
#include <vector>

#include "ardo_test_support.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "platform/sys/message_box.h"
#include "link/link_state.h"
#include "settings/speed_control_image.h"
#include "link/speed_control_decode.h"
#include "settings/shared_inputs.h"

namespace {

class SpeedControlImageTest : public ardo_test::ArdoSettingsTest {
 protected:
  void SetUp() override {
    ArdoSettingsTest::SetUp();
    Clear();
    Baseline();
  }
  void TearDown() override {
    Clear();
    ArdoSettingsTest::TearDown();
  }
  static void Clear() {
    Msg_ResetRecorder();
    SpeedControlImage_ClearState();
    gTxBuf.fill(0);
    gRxBuf.fill(0);
    gRequestHeader = RequestHeader{};
    gGen2Product = 0;
    gExtDataStructNo = 0;
    gEcmIdByte5 = 0;
    gEcmOptionBits = 0;
  }
  // Settings that pass every check of every variant.
  static void Baseline() {
    gIdleApps1V = gIdleApps2V = 1.0L;
    gWOTApps1V = gWOTApps2V = 4.0L;
    ArdoSettings& n = gArdoNew;
    n.SpeedLimit1Apps1V = n.SpeedLimit1Apps2V = 2.5L;
    n.SpeedLimit1OnHz = 100;
    n.SpeedLimit1OffHz = 90;
    n.SpeedLimit1OnDelayMs = 500;
    n.SpeedLimit1OffDelayMs = 1000;
    for (int k = 2; k <= 3; ++k) {
      (k == 2 ? n.SpeedLimit2Apps1V : n.SpeedLimit3Apps1V) = 2.5L;
      (k == 2 ? n.SpeedLimit2Apps2V : n.SpeedLimit3Apps2V) = 2.5L;
      (k == 2 ? n.SpeedLimit2OnHz : n.SpeedLimit3OnHz) = 200;
      (k == 2 ? n.SpeedLimit2OffHz : n.SpeedLimit3OffHz) = 150;
      (k == 2 ? n.SpeedLimit2OnDelayMs : n.SpeedLimit3OnDelayMs) = 500;
      (k == 2 ? n.SpeedLimit2OffDelayMs : n.SpeedLimit3OffDelayMs) = 500;
    }
    n.Speed2ActivationDelayMs = n.Speed3ActivationDelayMs = 100;
    n.ThrottleRampTimeS = 2;
    n.ThrottleRampTurnOFFSpeedHz = 10;
    // Distinct zone priorities, as PROGRAM requires.
    n.Xds2ZonePriorityZoneWPriority1Lowest = 1;
    n.Xds2ZonePriorityZoneWPriority2 = 2;
    n.Xds2ZonePriorityZoneWPriority3 = 3;
    n.Xds2ZonePriorityZoneWPriority4 = 4;
    n.Xds2ZonePriorityZoneWPriority5 = 5;
    n.Xds2ZonePriorityZoneWPriority6 = 6;
    gRxBuf[51] = 1;  // gain 1.0 in the first-generation block (K = 51)
    gArdo_CalibOffset = 51;
    gReqLen = 58;
    gRxBuf[4] = 58;  // the reply's length byte
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const MsgBoxRecord& r : Msg_Recorded()) {
      EXPECT_EQ(r.title, " ");
      EXPECT_EQ(r.flags, static_cast<unsigned>(MsgBox_IconError));
      out.push_back(r.text);
    }
    return out;
  }
  static uint16_t BE(int n) { return static_cast<uint16_t>(gTxBuf[n] << 8 | gTxBuf[n + 1]); }
  static uint16_t LE(int n) { return static_cast<uint16_t>(gTxBuf[n] | gTxBuf[n + 1] << 8); }
};

using Msgs = std::vector<std::string>;

// ---- Conversions ----

// Each conversion gives the nearest count of the value: a frequency or time
// that is a whole number of ticks is that count, though the quotient in
// extended precision lies a little below it (100 Hz is 4999.9999... ticks).
TEST(SpeedControlConversions, ExtendedPrecisionTable) {
  struct Case {
    const char* what;
    uint16_t got, want;
  } cases[] = {
      {"100 Hz, 2 us", Ardo_Period2us(100), 5000},
      {"100 Hz, 16 us", Ardo_Period16us(100), 625},
      {"2000 Hz, 2 us", Ardo_Period2us(2000), 250},
      {"2000 Hz, 16 us", Ardo_Period16us(2000), 31},
      {"8 Hz, 2 us", Ardo_Period2us(8), 62500},
      {"25 Hz, 16 us", Ardo_Period16us(25), 2500},
      {"500 ms", Ardo_DelayTicks(500), 977},
      {"1000 ms", Ardo_DelayTicks(1000), 1953},
      {"2.5 V", Ardo_PedalCounts(2.5L), 512},
      {"4.5 V", Ardo_PedalCounts(4.5L), 922},
      {"2.55 s", Ardo_TurnOffTicks(2.55L), 255},
      {"0 Hz has no period", Ardo_Period16us(0), 0},
      {"gain 0", Ardo_PedalCountsGain(2.5L, 0, 5), 0},
      {"infinite gain", Ardo_PedalCountsGain(2.5L, 1 / Real(0), 5), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// ---- The check chain ----

struct ChainCase {
  const char* what;
  void (*arrange)(ArdoSettings&);
  bool extDs;
  int32_t result;
  Msgs messages;
};

TEST_F(SpeedControlImageTest, CheckChainTable) {
  const ChainCase cases[] = {
      {"baseline passes", [](ArdoSettings&) {}, false, 1, {}},
      {"On below Off, algorithm off",
       [](ArdoSettings& n) { n.SpeedLimit1OnHz = 50, n.SpeedLimit1OffHz = 60; }, false, 0,
       {"Invalid Speed Limit 1 (On) [Hz]"}},
      {"On below Off, algorithm on: ends as passed, speed 2 unchecked",
       [](ArdoSettings& n) {
         n.SpeedLimit1OnHz = 50, n.SpeedLimit1OffHz = 60, n.Velomance1AlgorithmTurnedON = 1;
         n.EnableSpeed2Limit = 1, n.SpeedLimit2Apps1V = 9;
       },
       false, 1, {}},
      {"speed 1 APPS1 above 5 V", [](ArdoSettings& n) { n.SpeedLimit1Apps1V = 5.01L; }, false,
       0, {"Invalid Speed Limit 1 [V] APPS1"}},
      {"speed 1 Off delay below 0.512", [](ArdoSettings& n) { n.SpeedLimit1OffDelayMs = 0.5L; },
       false, 0, {"Invalid Speed Limit 1 (Off) Delay"}},
      {"speeds 2 and 3 on: only speed 2 is checked",
       [](ArdoSettings& n) { n.EnableSpeed2Limit = n.EnableSpeed3Limit = 1, n.SpeedLimit3Apps1V = 9; },
       false, 1, {}},
      {"speed 2 APPS2 out of range",
       [](ArdoSettings& n) { n.EnableSpeed2Limit = 1, n.SpeedLimit2Apps2V = 6; }, false, 0,
       {"Invalid Speed Limit 2 [V] APPS2"}},
      {"speed 2 activation 9.99 ms",
       [](ArdoSettings& n) { n.EnableSpeed2Limit = 1, n.Speed2ActivationDelayMs = 9.99L; }, false,
       0, {"Invalid Speed 2 Activation Delay"}},
      {"speed 2 activation 10 ms",
       [](ArdoSettings& n) { n.EnableSpeed2Limit = 1, n.Speed2ActivationDelayMs = 10; }, false, 1,
       {}},
      {"speed 2 activation 655350 ms",
       [](ArdoSettings& n) { n.EnableSpeed2Limit = 1, n.Speed2ActivationDelayMs = 655350; }, false,
       1, {}},
      {"speed 3 activation 655350.01 ms",
       [](ArdoSettings& n) { n.EnableSpeed3Limit = 1, n.Speed3ActivationDelayMs = 655350.01L; },
       false, 0, {"Invalid Speed 3 Activation Delay"}},
      {"speed 2 On below Off, algorithm on: ends as passed, its delays unchecked",
       [](ArdoSettings& n) {
         n.EnableSpeed2Limit = 1, n.SpeedLimit2OnHz = 100, n.Velomance2AlgorithmTurnedON = 1;
         n.SpeedLimit2OnDelayMs = -1, n.Speed2ActivationDelayMs = 0;
       },
       false, 1, {}},
      {"joystick: APPS1 mirrored about the idle voltage before the test",
       [](ArdoSettings& n) {
         gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1, gArdo_IdleApps1V = 3.0L;
         n.SpeedLimit1Apps1V = 0.5L;  // tested as 5.5 V
       },
       false, 0, {"Invalid Speed Limit 1 [V] APPS1"}},
      {"speed 3 On below Off",
       [](ArdoSettings& n) {
         n.EnableSpeed3Limit = 1, n.SpeedLimit3OnHz = 40, n.SpeedLimit3OffHz = 60;
       },
       false, 0, {"Invalid Speed Limit 3 (On) [Hz]"}},
      {"ramp time exactly 65 s; tuning set 1 not checked",
       [](ArdoSettings& n) {
         n.ThrottleRampLimitEnabled = 1, n.ThrottleRampTimeS = 65, n.ThrottleTuning1Enabled = 1;
       },
       false, 1, {}},
      {"speed 3 and ramp on: the ramp is not checked",
       [](ArdoSettings& n) {
         n.EnableSpeed3Limit = 1, n.ThrottleRampLimitEnabled = 1, n.ThrottleRampTimeS = 0;
       },
       false, 1, {}},
      {"ramp OFF speed 0",
       [](ArdoSettings& n) { n.ThrottleRampLimitEnabled = 1, n.ThrottleRampTurnOFFSpeedHz = 0; },
       false, 0, {"Invalid Throttle Ramp OFF Speed [Hz]"}},
      {"ramp time 65.5 s",
       [](ArdoSettings& n) { n.ThrottleRampLimitEnabled = 1, n.ThrottleRampTimeS = 65.5L; },
       false, 0, {"Invalid Throttle Ramp Time [S] (from Idle to WOT)"}},
      {"tuning set 1, both ranges 0: two messages",
       [](ArdoSettings& n) { n.ThrottleTuning1Enabled = 1; }, false, 0,
       {"Invalid Speed Range 1 [Hz] - Throttle Tuning",
        "Invalid Speed Range 2 [Hz] - Throttle Tuning"}},
      {"tuning set 3, range 1 good, maxima bad",
       [](ArdoSettings& n) {
         n.ThrottleTuning3Enabled = 1, n.ThrottleTuning3SpeedRange1Hz = 10;
         n.ThrottleTuning3MaxThrottlePct = 101, n.ThrottleTuning3SpeedRange2Hz = 20;
         n.ThrottleTuning3MaxThrottlePct2 = -1;
       },
       false, 0,
       {"Invalid Max Throttle (Range 1) [%] - Throttle Tuning",
        "Invalid Max Throttle (Range 2) [%] - Throttle Tuning"}},
      {"tuning sets 1 and 2 on: only set 1 is checked",
       [](ArdoSettings& n) {
         n.ThrottleTuning1Enabled = n.ThrottleTuning2Enabled = 1;
         n.ThrottleTuning1SpeedRange1Hz = n.ThrottleTuning1SpeedRange2Hz = 10;
       },
       false, 1, {}},
      {"tuning set 2 checked before set 3",
       [](ArdoSettings& n) {
         n.ThrottleTuning2Enabled = n.ThrottleTuning3Enabled = 1;
         n.ThrottleTuning2SpeedRange1Hz = n.ThrottleTuning2SpeedRange2Hz = 10;
       },
       false, 1, {}},
      {"Ext Data Struct: no throttle groups",
       [](ArdoSettings& n) { n.ThrottleRampLimitEnabled = 1, n.ThrottleRampTimeS = 0; }, true, 1,
       {}},
      {"Ext Data Struct: 8 V on a 5 V module",
       [](ArdoSettings& n) { n.SpeedLimit1Apps1V = 8; }, true, 0,
       {"Invalid Speed Limit 1 [V] APPS1"}},
  };
  for (const ChainCase& c : cases) {
    Msg_ResetRecorder();
    ArdoSettings saved = gArdoNew;
    c.arrange(gArdoNew);
    Limits_Init(0);
    EXPECT_EQ(ArdoSpeed_CheckChain(c.extDs), c.result) << c.what;
    EXPECT_EQ(Messages(), c.messages) << c.what;
    gArdoNew = saved;
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
    gArdo_IdleApps1V = 0;
  }
}

TEST_F(SpeedControlImageTest, TenVoltPedalsRaiseTheExtDsBound) {
  gPfArdo_10VAPPS = 1;
  gArdoNew.SpeedLimit1Apps1V = 8;
  EXPECT_EQ(Chk_ArdoSpeedLimits_ExtDs1(gTxBuf), 1);
  EXPECT_TRUE(Msg_Recorded().empty());
}

TEST_F(SpeedControlImageTest, RejectedSettingsWriteNoImageByte) {
  gTxBuf.fill(0xEE);
  gRxBuf.fill(0x11);
  gArdoNew.SpeedLimit1OnHz = 5000;
  for (auto chk : {&Chk_ArdoSpeedLimits_Std, &Chk_ArdoSpeedLimits_ExtDs1,
                   &Chk_ArdoSpeedLimits_ExtDs2}) {
    EXPECT_EQ(chk(gTxBuf), 0);
    for (int k = 0; k < kLinkBufSize; ++k) ASSERT_EQ(gTxBuf[k], 0xEE) << k;
  }
  EXPECT_EQ(gReqLen, 58);
}

// ---- First-generation layout ----

TEST_F(SpeedControlImageTest, FirstGenerationByteTable) {
  gTxBuf.fill(0xEE);  // stale bytes of an earlier exchange
  gRxBuf[48] = 0x5A;  // a byte the layout does not write
  gTurnOFFDelayS = 0.5L;
  gLiftTruckID = 0x1234;
  gVehicleSpeedSensorSignalHex = 0x42;
  ASSERT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 1);
  EXPECT_EQ(gReqLen, 54);
  EXPECT_EQ(BE(5), 512);
  EXPECT_EQ(BE(15), 5000);
  EXPECT_EQ(BE(17), 5556);  // 90 Hz
  EXPECT_EQ(BE(23), 977);
  EXPECT_EQ(BE(25), 1953);
  EXPECT_EQ(BE(31), 10);
  EXPECT_EQ(BE(33), 1024);  // the gain word FIX(5 / 1.0 x 1024 / 5)
  EXPECT_EQ(BE(35), 1024);
  EXPECT_EQ(BE(37), 100);
  EXPECT_EQ(gTurnOFFDelayS, 1.0L);
  EXPECT_EQ(BE(39), 819);  // 4.0 V
  EXPECT_EQ(BE(43), 205);  // 1.0 V: 204.8 counts, the nearest
  EXPECT_EQ(gTxBuf[14], 0x42);
  EXPECT_EQ(BE(49), 0x1234);
  EXPECT_EQ(gTxBuf[48], 0x5A);  // from the block just read, not stale
  EXPECT_EQ(gTxBuf[55], 0);     // no traction: as read
  EXPECT_EQ(gTxBuf[51], 1);     // gain bytes not written: as read
}

TEST_F(SpeedControlImageTest, FirstGenerationElectronicThrottle) {
  gPfArdo_ETC = 1;
  gArdo_PulleyDiameter = 1.5L;
  gArdo_WOTSteps = 77;
  gRxBuf[53] = 0xAB;
  gRxBuf[54] = 0xCD;
  ASSERT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 1);
  EXPECT_EQ(gReqLen, 56);
  EXPECT_EQ(gArdo_AppsGain, 1.0L);
  EXPECT_EQ(BE(51), 6144);
  EXPECT_EQ(gTxBuf[53], 0xAB);
  EXPECT_EQ(gTxBuf[54], 0xCD);
  EXPECT_EQ(gTxBuf[34], 77);
  EXPECT_EQ(BE(35), 8192);  // equal spans: 1 x 65536 / 8
}

TEST_F(SpeedControlImageTest, FirstGenerationShortReplyIsRefused) {
  for (int len : {0, 3}) {
    Msg_ResetRecorder();
    gTxBuf.fill(0xEE);
    gReqLen = static_cast<uint8_t>(len);
    EXPECT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 0);
    EXPECT_EQ(gReqLen, len);
    EXPECT_EQ(Messages(), Msgs{"Invalid Speed Control Block Length"});
    EXPECT_EQ(gTxBuf[13], 0xEE);
  }
  gReqLen = 4;
  EXPECT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 1);
  EXPECT_EQ(gReqLen, 0);
}

TEST_F(SpeedControlImageTest, FirstGenerationPlainWordsForEitherAlgorithm) {
  gArdoNew.Velomance2AlgorithmTurnedON = 1;
  gArdoNew.SpeedLimit1OffHz = 60;
  ASSERT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 1);
  EXPECT_EQ(BE(17), 60);
  EXPECT_EQ(BE(23), 500);
  EXPECT_EQ(BE(21), 150);
  EXPECT_EQ(gTxBuf[13] & 0x08, 0x08);
}

TEST_F(SpeedControlImageTest, FirstGenerationZeroAutoCalGainPacksZero) {
  gPfArdo_AutoCal = 1;  // the gain bytes read are all 0 but the first
  ASSERT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 1);
  EXPECT_EQ(BE(5), 0);
  EXPECT_EQ(BE(33), 0);
}

// ---- Gen 2 layout ----

class SpeedControlGen2Test : public SpeedControlImageTest {
 protected:
  void SetUp() override {
    SpeedControlImageTest::SetUp();
    gGen2Product = 1;
    gRxBuf[99] = 2;  // gain 512 / 512 = 1.0
    gRxBuf[100] = 0;
  }
};

TEST_F(SpeedControlGen2Test, WideBandQuartersCopiesOnly) {
  gPfArdo_WideBandSpeedSensorAMP = 1;
  gArdoNew.SpeedLimit2OffHz = 100;
  gArdoNew.Velomance2AlgorithmTurnedON = 1;
  ASSERT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 1);
  EXPECT_EQ(BE(55), 2500);
  EXPECT_EQ(BE(61), 100);  // plain word
  EXPECT_EQ(gArdoNew.SpeedLimit1OnHz, 100);
  EXPECT_EQ(gArdoNew.SpeedLimit2OffHz, 100);
  EXPECT_EQ(gReqLen, 58);
  EXPECT_EQ(BE(43), 512);
  EXPECT_EQ(gTxBuf[99], 2);
}

// A wide-band module is sent the period of a quarter of each frequency in
// 16 us ticks: nothing below 3.815 Hz has one (1 Hz would go out as the low
// 16 bits of 250,000 ticks, 4.68 Hz). PROGRAM refuses such a frequency,
// from a file say, though it lies within the limits.
TEST_F(SpeedControlGen2Test, WideBandFrequenciesWithoutAPeriodAreRefused) {
  gPfArdo_WideBandSpeedSensorAMP = 1;
  struct Case {
    const char* name;
    Real on, off;
    int32_t algorithm;
    const char* message;  // nullptr: passes
    int32_t joystick;
  };
  const Case cases[] = {
      {"On 1 Hz", 1, 1, 0, "Invalid Speed Limit 1 (On) [Hz]", 0},
      {"On 3.8 Hz", 3.8L, 1, 0, "Invalid Speed Limit 1 (On) [Hz]", 0},
      {"On 3.9 Hz, Off 2 Hz", 3.9L, 2, 0, "Invalid Speed Limit 1 (Off) [Hz]", 0},
      {"On 3.9 Hz, Off 3.9 Hz", 3.9L, 3.9L, 0, nullptr, 0},
      {"Off 2 is a gain while the algorithm is on", 100, 2, 1, nullptr, 0},
      // Without its own wide-band switch a joystick module counts the
      // whole frequency: 1 Hz is 62,500 ticks.
      {"joystick module, On 1 Hz", 1, 1, 0, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Baseline();
    gGen2Product = 1;
    gRxBuf[99] = 2;
    gPfArdo_JoyStickApps = c.joystick;
    gArdoNew.SpeedLimit1OnHz = c.on;
    gArdoNew.SpeedLimit1OffHz = c.off;
    gArdoNew.Velomance1AlgorithmTurnedON = c.algorithm;
    EXPECT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), c.message == nullptr ? 1 : 0);
    EXPECT_EQ(Messages(), c.message == nullptr ? Msgs{} : Msgs{c.message});
  }
}

// What the image sends, the decoder of the same block gives back, under
// every wide-band condition: the speed limits and the ramp turn-off speed
// are quartered by the joystick form of the rule (a joystick module counts
// a quarter only with its own wide-band switch), the tuning ranges on any
// wide-band input. A joystick module with the wide-band amplifier and its
// switch off used to be sent a quarter of each speed limit, which READ
// gave back as that quarter.
TEST_F(SpeedControlGen2Test, FrequenciesComeBackAsSentUnderEveryWideBandCondition) {
  struct Read {
    const char* name;
    Real want;
    Real ArdoSettings::*field;
  };
  const Read speeds[] = {
      {"speed 1 On", 100, &ArdoSettings::SpeedLimit1OnHz},   {"speed 1 Off", 62.5L, &ArdoSettings::SpeedLimit1OffHz},
      {"speed 2 On", 250, &ArdoSettings::SpeedLimit2OnHz},   {"speed 2 Off", 125, &ArdoSettings::SpeedLimit2OffHz},
      {"speed 3 On", 500, &ArdoSettings::SpeedLimit3OnHz},   {"speed 3 Off", 50, &ArdoSettings::SpeedLimit3OffHz},
      {"ramp turn-off", 62.5L, &ArdoSettings::ThrottleRampTurnOFFSpeedHz},
  };
  const Read ranges[] = {
      {"set 1 range 1", 100, &ArdoSettings::ThrottleTuning1SpeedRange1Hz},
      {"set 1 range 2", 250, &ArdoSettings::ThrottleTuning1SpeedRange2Hz},
      {"set 2 range 1", 500, &ArdoSettings::ThrottleTuning2SpeedRange1Hz},
      {"set 2 range 2", 125, &ArdoSettings::ThrottleTuning2SpeedRange2Hz},
      {"set 3 range 1", 50, &ArdoSettings::ThrottleTuning3SpeedRange1Hz},
      {"set 3 range 2", 62.5L, &ArdoSettings::ThrottleTuning3SpeedRange2Hz},
  };
  for (int flags = 0; flags < 16; ++flags) {
    for (bool tuning : {false, true}) {  // the two share bytes 29-36
      Clear();
      Baseline();
      gGen2Product = 1;
      gRxBuf[99] = 2;
      gPfArdo_JoyStickApps = flags & 1;
      gPfArdo_ElectricForkLift = (flags >> 1) & 1;
      gPfArdo_WideBandSpeedSensorAMP = (flags >> 2) & 1;
      gXds1WideBandSpeedSensorONEnabled = (flags >> 3) & 1;
      gPfArdo_ThrottleRampLimit = tuning ? 0 : 1;
      gPfArdo_ThrottleTuningEnabled = tuning ? 1 : 0;
      const auto& reads = tuning ? std::vector<Read>(std::begin(ranges), std::end(ranges))
                                 : std::vector<Read>(std::begin(speeds), std::end(speeds));
      for (const Read& r : reads) gArdoNew.*r.field = r.want;
      ASSERT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 1) << flags;
      gArdoCur = ArdoSettings{};
      Rx_Decode_Main(gTxBuf);
      for (const Read& r : reads)
        EXPECT_NEAR(double(gArdoCur.*r.field), double(r.want), 1e-9)
            << r.name << ", joystick " << (flags & 1) << ", fork lift " << ((flags >> 1) & 1) << ", amplifier "
            << ((flags >> 2) & 1) << ", switch " << ((flags >> 3) & 1);
    }
  }
}

// With 3-speed smoothing the image sends the traction switches of speeds 1
// to 3 whatever the traction form, and READ takes them back from the same
// bits.
TEST_F(SpeedControlGen2Test, TractionForSpeedsComeBackWithSmoothingInEveryTractionForm) {
  struct Form {
    const char* name;
    int32_t traction, gen2Traction;
  };
  const Form forms[] = {{"no traction", 0, 0}, {"classic traction", 1, 0}, {"Gen 2 traction", 1, 1}};
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    Clear();
    Baseline();
    gGen2Product = 1;
    gRxBuf[99] = 2;
    gPfArdo_Gen2TractionSignalSmoothingAnd3Spd = 1;
    gPfArdo_Traction = form.traction;
    gPfArdo_Gen2TractionEnabled = form.gen2Traction;
    gWOTSpeedPerHz = 500;
    gTractionForSpeed1 = 1;
    gTractionForSpeed2 = 0;
    gTractionForSpeed3 = 1;
    ASSERT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 1);
    EXPECT_EQ(gTxBuf[7] & 0x38, 0x28);
    gTractionForSpeed1 = gTractionForSpeed2 = gTractionForSpeed3 = 0;
    Rx_Decode_Main(gTxBuf);
    EXPECT_EQ(gTractionForSpeed1, 1);
    EXPECT_EQ(gTractionForSpeed2, 0);
    EXPECT_EQ(gTractionForSpeed3, 1);
  }
}

// The same for the speeds the chain does not reach: speed 3 behind an
// enabled speed 2, and speed 4 of the extended structures. The extended
// structures quarter a joystick module's frequencies only with the
// module's own wide-band switch.
TEST_F(SpeedControlImageTest, FrequenciesOfTheSpeedsBeyondTheChainWithoutAPeriodAreRefused) {
  enum Layout { Std, Xds1, Xds2 };
  struct Case {
    const char* name;
    Layout layout;
    void (*set)(ArdoSettings&);
    const char* message;  // nullptr: passes
  };
  const Case cases[] = {
      {"standard: speed 3 On 1 Hz behind speed 2", Std,
       [](ArdoSettings& n) {
         n.EnableSpeed2Limit = n.EnableSpeed3Limit = 1;
         n.SpeedLimit3OnHz = n.SpeedLimit3OffHz = 1;
       },
       "Invalid Speed Limit 3 (On) [Hz]"},
      {"standard: speed 3 off", Std,
       [](ArdoSettings& n) {
         n.EnableSpeed2Limit = 1;
         n.SpeedLimit3OnHz = n.SpeedLimit3OffHz = 1;
       },
       nullptr},
      {"Ext Data Struct No 1: speed 4 On 1 Hz", Xds1,
       [](ArdoSettings& n) {
         n.EnableSpeed4Limit = 1;
         n.SpeedLimit4OnHz = 1;
       },
       "Invalid Speed Limit 4 (On) [Hz]"},
      {"Ext Data Struct No 1: speed 4 Off 2 Hz", Xds1,
       [](ArdoSettings& n) {
         n.EnableSpeed4Limit = 1;
         n.SpeedLimit4OnHz = 3.9L;
         n.SpeedLimit4OffHz = 2;
       },
       "Invalid Speed Limit 4 (Off) [Hz]"},
      {"Ext Data Struct No 1: speed 4 Off 2 is a gain while the algorithm is on", Xds1,
       [](ArdoSettings& n) {
         n.EnableSpeed4Limit = n.Velomance4AlgorithmTurnedON = 1;
         n.SpeedLimit4OnHz = 3.9L;
         n.SpeedLimit4OffHz = 2;
       },
       nullptr},
      {"Ext Data Struct No 2: speed 4 On 1 Hz", Xds2,
       [](ArdoSettings& n) {
         n.EnableSpeed4Limit = 1;
         n.SpeedLimit4OnHz = 1;
       },
       "Invalid Speed Limit 4 (On) [Hz]"},
      {"Ext Data Struct No 2: speed 4 off", Xds2, [](ArdoSettings& n) { n.SpeedLimit4OnHz = 1; }, nullptr},
      {"Ext Data Struct No 2: a joystick module without its own switch", Xds2,
       [](ArdoSettings& n) {
         gPfArdo_JoyStickApps = 1;
         n.EnableSpeed4Limit = 1;
         n.SpeedLimit4OnHz = 1;
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    gArdoNew = ArdoSettings{};
    Baseline();
    gPfArdo_JoyStickApps = 0;
    gPfArdo_WideBandSpeedSensorAMP = 1;
    c.set(gArdoNew);
    int32_t r = 0;
    if (c.layout == Std) {
      gGen2Product = 1;
      gRxBuf[99] = 2;
      r = Chk_ArdoSpeedLimits_Std(gTxBuf);
    } else if (c.layout == Xds1) {
      gExtDataStructNo = 1;
      gRxBuf[83] = 2;
      r = Chk_ArdoSpeedLimits_ExtDs1(gTxBuf);
    } else {
      gExtDataStructNo = 2;
      gReqLen = 123;
      r = Chk_ArdoSpeedLimits_ExtDs2(gTxBuf);
    }
    EXPECT_EQ(r, c.message == nullptr ? 1 : 0);
    EXPECT_EQ(Messages(), c.message == nullptr ? Msgs{} : Msgs{c.message});
  }
}

TEST_F(SpeedControlGen2Test, RampRateAndNoiseMargin) {
  struct Case {
    int32_t shadow;
    uint16_t rate;
  } cases[] = {{1, 786}, {0, 25}};  // the nearest counts
  for (const Case& c : cases) {
    gPfArdo_ThrottleRampLimit = 1;
    gPfArdo_Gen2TractionSmoothingShadow = c.shadow;
    gPfArdo_Traction = gPfArdo_Gen2TractionEnabled = 1;
    gWOTSpeedPerHz = 1000;
    gNoiseMarginHz = 10;
    ASSERT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 1);
    EXPECT_EQ(BE(29), c.rate);
    EXPECT_EQ(BE(23), 168);  // 167.77 counts, the nearest
    EXPECT_EQ(gTxBuf[7] & 0x38, 0x38);
  }
}

TEST_F(SpeedControlGen2Test, NoiseDivisorSteps) {
  struct Case {
    Real wot;
    int k;
  } cases[] = {{500, 8}, {976.9L, 8}, {977, 16}, {245, 4}, {123, 2}, {122.9L, 1}};
  gPfArdo_Traction = gPfArdo_Gen2TractionEnabled = 1;
  gNoiseMarginHz = 100;
  for (const Case& c : cases) {
    gWOTSpeedPerHz = c.wot;
    ASSERT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 1);
    EXPECT_EQ(gNoiseMarginCount, Real(100) * 16776704 / (62500 * Real(c.k))) << double(c.wot);
  }
}

TEST_F(SpeedControlGen2Test, TuningWinsOverRampAndFaultBit15Kept) {
  gPfArdo_ThrottleRampLimit = gPfArdo_ThrottleTuningEnabled = 1;
  gArdoNew.ThrottleTuning1SpeedRange1Hz = 100;
  gArdoNew.ThrottleTuning1MaxThrottlePct = 50;  // 1.0 + 1.5 V = 2.5 V
  gRxBuf[41] = 0x80;
  ASSERT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 1);
  EXPECT_EQ(BE(29), 625);
  EXPECT_EQ(BE(31), 512);
  EXPECT_EQ(gTxBuf[41] & 0x80, 0x80);
}

// Bytes 83-98 carry the steering set of an electric fork lift with Gen 2
// traction, else throttle tuning sets 2 and 3: the tuning does not write
// over the steering set.
TEST_F(SpeedControlGen2Test, SteeringSetKeepsItsBytesBesideThrottleTuning) {
  for (int32_t forkLift : {0, 1}) {
    gPfArdo_ThrottleTuningEnabled = 1;
    gPfArdo_Traction = gPfArdo_Gen2TractionEnabled = 1;
    gPfArdo_ElectricForkLift = forkLift;
    gWOTSpeedPerHz = 1000;
    gSteerParamTransition = 128;
    gSteerMaxSpeedIncrement = 7;
    gSteerAngleRightV = 2.5L;
    gArdoNew.ThrottleTuning2SpeedRange1Hz = 100;
    gArdoNew.ThrottleTuning3MaxThrottlePct2 = 50;
    ASSERT_EQ(Chk_ArdoSpeedLimits_Std(gTxBuf), 1);
    if (forkLift != 0) {
      EXPECT_EQ(BE(83), 128);
      EXPECT_EQ(gTxBuf[85], 7);
      EXPECT_EQ(BE(97), Ardo_PedalCounts(2.5L));
    } else {
      EXPECT_EQ(BE(83), 625);
      EXPECT_EQ(BE(97), 512);
    }
  }
}

// ---- Bits no switch writes ----

// The bits of the option byte and the fault word that no switch of the
// module's features writes go back as the block just read holds them; the
// bits a switch owns follow the switch (all off here).
TEST_F(SpeedControlImageTest, BitsNoSwitchWritesComeBackAsRead) {
  enum class Layout { Gen1, Gen2, ExtDs1 };
  const struct {
    const char* what;
    Layout layout;
    int32_t etc, velomance, traction;  // the module's features
    int at;
    uint8_t held, sent;
  } cases[] = {
      // First generation: traction (0), speed tuning (3) and the electronic
      // throttle's switches (4, 6, 7) of a module without those features.
      {"first-generation option byte, no features", Layout::Gen1, 0, 0, 0, 13, 0xD9, 0xD9},
      {"first-generation option byte, every feature", Layout::Gen1, 1, 1, 1, 13, 0xD9, 0x00},
      // Fault word bits 9-14; bit 8 is the fault flag, off.
      {"Gen 2 fault word", Layout::Gen2, 0, 0, 0, 41, 0x7F, 0x7E},
      {"Ext Data Struct No 1 fault word", Layout::ExtDs1, 0, 0, 0, 11, 0x7F, 0x7E},
      // The fault word's low byte, which READ takes with speed tuning only.
      {"Gen 2 fault word low byte, no speed tuning", Layout::Gen2, 0, 0, 0, 42, 0x25, 0x25},
      {"Gen 2 fault word low byte, speed tuning", Layout::Gen2, 0, 1, 0, 42, 0x25, 0x00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    Baseline();
    gPfArdo_ETC = c.etc;
    gPfArdo_Velomance = c.velomance;
    gPfArdo_Traction = c.traction;
    gArdo_Faults = 0;
    gGen2Product = c.layout == Layout::Gen2 ? 1 : 0;
    gRxBuf[99] = c.layout == Layout::Gen2 ? 2 : 0;  // gain 1.0
    gRxBuf[83] = c.layout == Layout::ExtDs1 ? 2 : 0;
    gRxBuf[static_cast<size_t>(c.at)] = c.held;
    ASSERT_EQ(c.layout == Layout::ExtDs1 ? Chk_ArdoSpeedLimits_ExtDs1(gTxBuf) : Chk_ArdoSpeedLimits_Std(gTxBuf), 1);
    EXPECT_EQ(gTxBuf[static_cast<size_t>(c.at)], c.sent);
  }
}

// ---- Ext Data Struct No 1 ----

TEST_F(SpeedControlImageTest, ExtDs1Layout) {
  gArdo_FeatureWord = 0x123456;
  gRxBuf[11] = 0x80;
  gRxBuf[83] = 2;
  gArdoNew.EnableSpeed4Limit = 1;
  gArdoNew.SpeedLimit4OnHz = 100;
  gArdoNew.SpeedLimit4Apps1V = 9;  // never checked, even when enabled
  ASSERT_EQ(Chk_ArdoSpeedLimits_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(gTxBuf[5], 0x12);
  EXPECT_EQ(gTxBuf[6], 0x34);
  EXPECT_EQ(gTxBuf[7], 0x56);
  EXPECT_EQ(gTxBuf[9] & 0x02, 0x02);  // option bit 9
  EXPECT_EQ(gTxBuf[11] & 0x80, 0x80);
  EXPECT_EQ(BE(13), 512);
  EXPECT_EQ(BE(25), 625);
  EXPECT_EQ(BE(67), 625);
  EXPECT_EQ(BE(63), 1843);  // 9 V with gain 1.0
  EXPECT_EQ(gReqLen, 58);
}

// In joystick mode the pedal voltages go out as set, never mirrored, even
// when track 1 runs backwards.
TEST_F(SpeedControlImageTest, ExtDs1JoystickPedalsGoAsSet) {
  gRxBuf[83] = 2;  // gain 1.0
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
  gArdo_IdleApps1V = 2.5L;
  gArdo_WOTApps1V = 1.0L;
  ASSERT_EQ(Input_Is_Inverted(), 1);
  gArdoNew.SpeedLimit1Apps1V = 1.0L;
  ASSERT_EQ(Chk_ArdoSpeedLimits_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(BE(13), 205);
}

// The wide-band division works on copies: a second PROGRAM sends the same
// transition bytes and the New frequencies keep their values.
TEST_F(SpeedControlImageTest, ExtDs1WideBandTransitionsRepeat) {
  gPfArdo_Speed12TransitionsCapable = 1;
  gXds1WideBandSpeedSensorONEnabled = 1;
  gArdoNew.Speed1To2TransitionsTransitionsSpeed1 = 100;
  gArdoNew.Speed1To2TransitionsTransitionsSpeed2 = 2000;
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(Chk_ArdoSpeedLimits_ExtDs1(gTxBuf), 1);
    EXPECT_EQ(BE(69), 2500) << run;  // the period of 25 Hz
    EXPECT_EQ(BE(71), 125) << run;   // the period of 500 Hz
    EXPECT_EQ(BE(25), 2500) << run;  // speed 1 On, 100 Hz
  }
  EXPECT_EQ(gArdoNew.Speed1To2TransitionsTransitionsSpeed1, 100);
  EXPECT_EQ(gArdoNew.Speed1To2TransitionsTransitionsSpeed2, 2000);
  EXPECT_EQ(gArdoNew.SpeedLimit1OnHz, 100);
}

TEST_F(SpeedControlImageTest, ExtDs1StepperAndMovingSpeed) {
  gPfArdo_Gen2ETC = 1;
  gArdo_MicroStepping0FullStep112Step214StepAnd3 = 2;
  gArdo_StepperMotorIndexSpeed = 500;
  gArdo_StepperMotorStartSpeed = 0;  // no period: packs as 0
  ASSERT_EQ(Chk_ArdoSpeedLimits_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(BE(57), 1000);
  EXPECT_EQ(BE(59), 0);
  gPfArdo_Ardo1MovingSpeedEnabled = 1;
  gArdoNew.Xds1MovingSpeedOnThresholdHz = 100;
  ASSERT_EQ(Chk_ArdoSpeedLimits_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(BE(59), 625);
}

// ---- Ext Data Struct No 2 ----

TEST_F(SpeedControlImageTest, ExtDs2MainBlock) {
  gArdo_FeatureWord = 0x1234;
  gArdoNew.Xds2CAN1QuillZoneSlaveNoWFault = 3;
  gArdoNew.Speed2ActivationDelayMs = 5;
  gArdoNew.EnableSpeed2Limit = 1;
  gArdoNew.Xds2CANBasedReverseSpeedSpeedLimit3On = 1;
  gRxBuf.fill(0x77);
  gReqLen = 123;
  ASSERT_EQ(Chk_ArdoSpeedLimits_ExtDs2(gTxBuf), 1);
  EXPECT_EQ(gArdoNew.Speed2ActivationDelayMs, 10);
  EXPECT_EQ(LE(63), 1);
  const uint8_t head[] = {0x34, 0x12, 0x00, 0x00};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gTxBuf[5 + i], head[i]);
  EXPECT_EQ(gTxBuf[13], 0x30);
  EXPECT_EQ(gTxBuf[14], 0x00);
  EXPECT_EQ(gTxBuf[12] & 0x08, 0);  // bit 27 only on T6 trucks
  EXPECT_EQ(LE(15), 512);
  EXPECT_EQ(LE(31), 625);
  EXPECT_EQ(gTxBuf[127], 0);
  EXPECT_EQ(gTxBuf[101], 0x77);  // no CAN flag: the CAN bytes stay as read
  EXPECT_EQ(gTxBuf[89], 0x77);
}

TEST_F(SpeedControlImageTest, ExtDs2DigitalPedalsAndT6Bits) {
  gPfArdo_PctThrottleEnabled = 1;
  gPfArdo_T6Truck = 1;
  gArdoNew.SpeedLimit1Apps1Dig = 0x0345;
  gArdoNew.Xds2CANBasedReverseSpeedSpeedLimit3On = 1;
  gArdoNew.Xds2CANBasedReverseSpeedSpeedLimit4On = 1;
  ASSERT_EQ(Chk_ArdoSpeedLimits_ExtDs2(gTxBuf), 1);
  EXPECT_EQ(LE(15), 0x0345);
  EXPECT_EQ(gTxBuf[12] & 0x18, 0x18);
}

TEST_F(SpeedControlImageTest, ExtDs2CanDefaultsAndOffset) {
  gPfArdo_CANBasedApps = 1;
  gArdo_Xds2CANAppsData.ScaleRaw = 0;
  gArdo_Xds2CANAppsData.OffsetRaw = -5;
  gArdo_Xds2CANAppsData.CanId = 0x18FF0001;
  gArdo_Xds2CANAppsData.CanIdExtended = 1;
  ASSERT_EQ(Chk_ArdoSpeedLimits_ExtDs2(gTxBuf), 1);
  EXPECT_EQ(LE(109), 256);
  EXPECT_EQ(gArdo_Xds2CanSpecWork.ScaleRaw, 256u);
  EXPECT_EQ(gArdo_Xds2CANAppsData.ScaleRaw, 0u);  // the settings block is not changed
  EXPECT_EQ(LE(111), 5);
  EXPECT_EQ(gTxBuf[113] & 1, 1);
  EXPECT_EQ(gTxBuf[120], 0x98);  // bit 31 for an extended identifier
  EXPECT_EQ(gArdoNew.Can2BaudCode, 0xFFFF);
  EXPECT_EQ(gTxBuf[126], 0);

  gPfArdo_CANBasedApps = 0;
  gPfArdo_ChassisCANOnCAN2Periph = 1;
  gArdo_Xds2CANAppsLandSpeedData.SpeedScale = 0;
  gChassisCanType = 7;
  ASSERT_EQ(Chk_ArdoSpeedLimits_ExtDs2(gTxBuf), 1);
  EXPECT_EQ(LE(109), 30);
  EXPECT_EQ(LE(101), 7);
}

}  // namespace
