// Idle-control validators: the check groups and their messages, the bytes
// of the standard, Ext Data Struct No 1 and No 2 images, and the
// particulate-filter counter-clear request, which goes out in one image only.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "settings/input_range.h"
#include "platform/sys/message_box.h"
#include "link/link_state.h"
#include "settings/idle_control_encode.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

constexpr uint8_t kStale = 0x5A;  // what earlier exchanges left in the image
constexpr uint8_t kJustRead = 0xEE;   // the block just read

enum class Kind { Gen1, Gen15, Gen2, Xds1, Xds1Gen1, Xds1Iso, Xds1Dpf, Xds2, Xds2T6 };

class IdleEncodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gProductFeatureFlags = ProductFeatureFlags{};
    gIdleNew = IdleCtrlSettings{};
    gArdoNew = ArdoSettings{};
    SharedInput_ClearAllState();
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
    Input_Range_Copy();  // idle 1 V, WOT 4 V: both tracks rising
    gIdle_FeatureWord = 0;
    gIdle_Gen15FeatureWord = 0;
    gEcmIdByte5 = gEcmOptionBits = 0;
    gTractionOptionBits_New = 0;
    gArdo_Faults = 0;
    gClearDpfRegenCounters = 0;
    gGen2Product = 0;
    gExtDataStructNo = 0;
    Msg_ResetRecorder();
    gTxBuf.fill(kStale);
    gRxBuf.fill(0);
    gRxBuf[4] = 123;
    for (int k = 5; k < 5 + 123; ++k) gRxBuf[static_cast<size_t>(k)] = kJustRead;
    // Settings that pass every check of every layout.
    IdleCtrlSettings& n = gIdleNew;
    n.IdleTimeMinutes = 10;
    n.AlarmTimeMinutes = 1;
    n.HornOnTimeS = n.HornOffTimeS = 0.5L;
    n.AppsIdleThresholdApps1V = n.AppsIdleThresholdApps2V = 1.0L;
    n.IdleUp1Apps1V = n.IdleUp1Apps2V = n.IdleUp2Apps1V = n.IdleUp2Apps2V = 1.0L;
    n.IdleUp3Apps1V = n.IdleUp3Apps2V = 1.0L;
    n.EngineWarmUpTempVoltV = 2.0L;
    n.OutofSeatIsGND = 1;  // condition C holds on Gen 2 modules
  }
  void TearDown() override {
    gProductFeatureFlags = ProductFeatureFlags{};
    gGen2Product = 0;
    Msg_ResetRecorder();
  }

  // Sets up the module kind and runs its validator.
  static int32_t Run(Kind k) {
    switch (k) {
      case Kind::Gen1: return Chk_IdleCtrl_Std(gTxBuf);
      case Kind::Gen15: gPfIdle_IdleCtrlGen15Flag = 1; return Chk_IdleCtrl_Std(gTxBuf);
      case Kind::Gen2: gGen2Product = 1; return Chk_IdleCtrl_Std(gTxBuf);
      case Kind::Xds1: gGen2Product = 1; return Chk_IdleCtrl_ExtDs1(gTxBuf);
      case Kind::Xds1Gen1: return Chk_IdleCtrl_ExtDs1(gTxBuf);
      case Kind::Xds1Iso:
        gGen2Product = 1;
        gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo = 1;
        return Chk_IdleCtrl_ExtDs1(gTxBuf);
      case Kind::Xds1Dpf:
        gGen2Product = 1;
        gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 1;
        return Chk_IdleCtrl_ExtDs1(gTxBuf);
      case Kind::Xds2: gGen2Product = 1; return Chk_IdleCtrl_ExtDs2(gTxBuf);
      case Kind::Xds2T6: gGen2Product = 1; gPfArdo_T6Truck = 1; return Chk_IdleCtrl_ExtDs2(gTxBuf);
    }
    return -1;
  }

  static std::vector<uint8_t> Bytes(int first, int count) {
    return std::vector<uint8_t>(gTxBuf.begin() + first, gTxBuf.begin() + first + count);
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) t.push_back(r.text);
    return t;
  }
  static void ExpectUntouched() {
    for (int k = 0; k < kLinkBufSize; ++k) ASSERT_EQ(gTxBuf[static_cast<size_t>(k)], kStale) << "byte " << k;
  }
  // Every data byte outside the listed ranges is the block just read.
  static void ExpectOnlyWritten(std::initializer_list<std::pair<int, int>> ranges) {
    for (int k = 5; k < 5 + 123; ++k) {
      bool listed = false;
      for (const auto& r : ranges) listed = listed || (k >= r.first && k <= r.second);
      if (!listed) {
        EXPECT_EQ(gTxBuf[static_cast<size_t>(k)], kJustRead) << "byte " << k;
      }
    }
  }
};

IdleCtrlSettings& N = gIdleNew;

// Bytes of the block just read, from frame byte at.
void SetRead(int at, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) gRxBuf[static_cast<size_t>(at++)] = b;
}

const char* kIdleTimeMsg = "Invalid Idle Time (valid Range is 0.083 - 1092 Minutes)";

// One value at an edge of its range: passes and is sent as the bytes, or
// fails with the message and leaves the image untouched.
struct EdgeCase {
  const char* name;
  Kind kind;
  std::function<void()> set;
  const char* message;  // nullptr: passes
  int at;
  std::vector<uint8_t> bytes;
};

TEST_F(IdleEncodeTest, EdgesOfTheRanges) {
  const std::vector<EdgeCase> cases = {
      // 1 s would read back as 0.01667 min, below the check: the count inside it.
      {"idle time 0.0171 min -> 2 s", Kind::Gen1, [] { N.IdleTimeMinutes = 0.0171L; }, nullptr, 9, {0x00, 0x02}},
      {"idle time 0.017 min", Kind::Gen1, [] { N.IdleTimeMinutes = 0.017L; }, kIdleTimeMsg, 0, {}},
      {"idle time 1092 min -> 65520 s", Kind::Gen2, [] { N.IdleTimeMinutes = 1092; }, nullptr, 43, {0xFF, 0xF0}},
      {"idle time 1092.01 min", Kind::Gen2, [] { N.IdleTimeMinutes = 1092.01L; }, kIdleTimeMsg, 0, {}},
      {"idle time 1.05 min -> 63 s", Kind::Gen2, [] { N.IdleTimeMinutes = 1.05L; }, nullptr, 43, {0x00, 63}},  // the nearest count
      {"Gen 2 alarm 0.017 min -> 1 s", Kind::Gen2, [] { N.AlarmTimeMinutes = 0.017L; }, nullptr, 45, {0x00, 0x01}},
      {"Gen 1 alarm 0.017 min", Kind::Gen1, [] { N.AlarmTimeMinutes = 0.017L; },
       "Invalid Alarm Time (Valid Range is 0.05 - 4.25 Minutes)", 0, {}},
      {"Gen 2 alarm 0.0165 min", Kind::Gen2, [] { N.AlarmTimeMinutes = 0.0165L; },
       "Invalid Alarm Time (Valid Range is 0.05 - 1092 Minutes)", 0, {}},
      {"Gen 1 horn 0.05 s", Kind::Gen1, [] { N.HornOnTimeS = 0.05L; },
       "Invalid Alarm/Horn On Time (Valid Range is 0.2 - 2.55 Seconds)", 0, {}},
      {"Gen 1 horn checked on a disabled idle control", Kind::Gen1,
       [] { gPfIdle_IdleCtrlIsDisabled = 1; N.HornOnTimeS = 0.1L; },
       "Invalid Alarm/Horn On Time (Valid Range is 0.2 - 2.55 Seconds)", 0, {}},
      {"Gen 1 horn off 2.56 s", Kind::Gen1, [] { N.HornOffTimeS = 2.56L; },
       "Invalid Alarm/Horn Off Time (Valid Range is 0.2 - 2.55 Seconds)", 0, {}},
      {"Gen 2 horn 0.05 s -> 5", Kind::Gen2, [] { N.HornOnTimeS = 0.05L; }, nullptr, 47, {0x00, 0x05}},
      {"Gen 2 horn 0.53 s -> 53", Kind::Gen2, [] { N.HornOnTimeS = 0.53L; }, nullptr, 47, {0x00, 53}},
      {"Gen 2 horn 655 s -> 65500", Kind::Gen2, [] { N.HornOnTimeS = 655; }, nullptr, 47, {0xFF, 0xDC}},
      {"Gen 2 horn 655.01 s", Kind::Gen2, [] { N.HornOnTimeS = 655.01L; },
       "Invalid Alarm/Horn On Time (Valid Range is 0.05 - 655 Seconds)", 0, {}},
      {"Gen 2 horn off 0.04 s", Kind::Gen2, [] { N.HornOffTimeS = 0.04L; },
       "Invalid Alarm/Horn Off Time (Valid Range is 0.05 - 655 Seconds)", 0, {}},
      {"Gen 1 threshold 3.125 V -> 175", Kind::Gen1, [] { N.AppsIdleThresholdApps1V = 3.125L; }, nullptr, 7,
       {0x00, 0xAF}},
      // The nearest count: 0.998 steps is step 1 (0.2083 V); 160 read back as 0 V, below the limit.
      {"Gen 1 threshold 0.208 V -> 161", Kind::Gen1, [] { N.AppsIdleThresholdApps1V = 0.208L; }, nullptr, 7,
       {0x00, 0xA1}},
      {"Gen 1 threshold 3.2 V", Kind::Gen1, [] { N.AppsIdleThresholdApps1V = 3.2L; },
       "Invalid Idle Apps Threshold (Valid Range is 0.208 - 3.125 [V])", 0, {}},
      {"Gen 2 threshold 5.01 V", Kind::Gen2, [] { N.AppsIdleThresholdApps1V = 5.01L; },
       "Invalid Idle Apps1 Threshold (Valid Range is 0.100 - 5.000 [V])", 0, {}},
      {"Gen 2 threshold 2 0.09 V", Kind::Gen2, [] { N.AppsIdleThresholdApps2V = 0.09L; },
       "Invalid Idle Apps2 Threshold (Valid Range is 0.100 - 5.000 [V])", 0, {}},
      {"generation 1.5 takes threshold 1 for 2", Kind::Gen15, [] { N.AppsIdleThresholdApps2V = 0.09L; }, nullptr, 7,
       {0x00, 0xCD}},
      {"idle up 1 3.01 V", Kind::Gen2, [] { gPfIdle_IdleCtrlHasIdleUp1 = 1; N.IdleUp1Apps2V = 3.01L; },
       "Invalid Idle Up1 (Valid Range is 0.100 - 3.000 [V])", 0, {}},
      {"idle up 2 0.09 V", Kind::Gen2, [] { gPfIdle_IdleCtrlHasIdleUp2 = 1; N.IdleUp2Apps1V = 0.09L; },
       "Invalid Idle Up2 (Valid Range is 0.100 - 3.000 [V])", 0, {}},
      {"idle up checked without condition C", Kind::Gen2,
       [] { N.OutofSeatIsGND = N.LiftDeployedIsGND = 0; gPfIdle_IdleCtrlHasIdleUp2 = 1; N.IdleUp2Apps2V = 3.01L; },
       "Invalid Idle Up2 (Valid Range is 0.100 - 3.000 [V])", 0, {}},
      // 719 would read back as 3.5107 V, above the check: the count inside it.
      {"idle up 3 3.51 V -> 718", Kind::Gen2, [] { gPfIdle_IdleCtrlHasIdleUp3 = 1; N.IdleUp3Apps1V = 3.51L; },
       nullptr, 61, {0x02, 0xCE}},
      {"idle up 3 3.52 V", Kind::Gen2, [] { gPfIdle_IdleCtrlHasIdleUp3 = 1; N.IdleUp3Apps2V = 3.52L; },
       "Invalid Idle Up3 (Valid Range is 0.100 - 3.500 [V])", 0, {}},
      {"idle up without the feature", Kind::Gen2, [] { N.IdleUp1Apps1V = 4.9L; }, nullptr, 53, {0x03, 0xEC}},
      {"warm-up 16.4 V", Kind::Gen2, [] { N.EnableEngineWarmUp = 1; N.EngineWarmUpTempVoltV = 16.4L; }, nullptr, 0, {}},
      {"warm-up 16.5 V", Kind::Gen2, [] { N.EnableEngineWarmUp = 1; N.EngineWarmUpTempVoltV = 16.5L; },
       "Invalid Engine Warm-Up Temp Volt (Valid Range is 0.1 - 32 Volts [V])", 0, {}},
      {"warm-up unchecked when off", Kind::Gen2, [] { N.EngineWarmUpTempVoltV = 30; }, nullptr, 0, {}},
      {"Ext 1 idle time 0.017 min", Kind::Xds1, [] { N.IdleTimeMinutes = 0.017L; }, kIdleTimeMsg, 0, {}},
      {"Ext 1 ISO: no idle-time check, at least 1 s", Kind::Xds1Iso, [] { N.IdleTimeMinutes = 0; }, nullptr, 13,
       {0x00, 0x01}},
      {"Ext 1 horn 655 s -> 65500", Kind::Xds1, [] { N.HornOnTimeS = 655; }, nullptr, 17, {0xFF, 0xDC}},
      {"Ext 1 horn 0.05 s -> 5", Kind::Xds1, [] { N.HornOnTimeS = 0.05L; }, nullptr, 17, {0x00, 0x05}},
      {"Ext 1 particulate filter: no checks", Kind::Xds1Dpf,
       [] { gPfIdle_IdleCtrlHasIdleUp1 = 1; N.HornOnTimeS = 999; N.IdleUp1Apps1V = 4.9L; }, nullptr, 0, {}},
      {"Ext 1 ISO interlock: no checks", Kind::Xds1Iso, [] { N.AlarmTimeMinutes = 2000; }, nullptr, 15,
       {0xD4, 0xC0}},
      {"Ext 1 without Gen 2: idle time only", Kind::Xds1Gen1, [] { N.HornOnTimeS = 999; }, nullptr, 0, {}},
      {"Ext 1 without Gen 2 checks the idle time", Kind::Xds1Gen1, [] { N.IdleTimeMinutes = 0; }, kIdleTimeMsg, 0, {}},
      {"Ext 2 horn 655 ms -> 66 tens", Kind::Xds2T6, [] { N.HornOnTimeS = 655; }, nullptr, 19, {0x42, 0x00}},  // 65.5, the nearest count (ties to even)
      // 0 tens would read back as 0, outside the 0.05 - 6555 check: the count inside it.
      {"Ext 2 horn 0.05 -> 1 ten", Kind::Xds2T6, [] { N.HornOffTimeS = 0.05L; }, nullptr, 21, {0x01, 0x00}},
      // The T6 page's milliseconds, up to its 6555, held at or below it.
      {"Ext 2 T6 horn 6555 ms -> 655 tens", Kind::Xds2T6, [] { N.HornOnTimeS = 6555; }, nullptr, 19, {0x8F, 0x02}},
      {"Ext 2 T6 horn off 3000 ms -> 300 tens", Kind::Xds2T6, [] { N.HornOffTimeS = 3000; }, nullptr, 21,
       {0x2C, 0x01}},
      {"Ext 2 T6 horn 6555.01 ms", Kind::Xds2T6, [] { N.HornOnTimeS = 6555.01L; },
       "Invalid Alarm/Horn On Time (Valid Range is 0.05 - 6555 mS)", 0, {}},
      {"Ext 2 T6 horn off 7000 ms", Kind::Xds2T6, [] { N.HornOffTimeS = 7000; },
       "Invalid Alarm/Horn Off Time (Valid Range is 0.05 - 6555 mS)", 0, {}},
      {"Ext 2 without T6 horn 656 s", Kind::Xds2, [] { N.HornOnTimeS = 656; },
       "Invalid Alarm/Horn On Time (Valid Range is 0.05 - 655 Seconds)", 0, {}},
      {"Ext 2 has no idle-time check", Kind::Xds2T6, [] { N.IdleTimeMinutes = 2000; }, nullptr, 15, {0xC0, 0xD4}},
      {"Ext 2 alarm checked always", Kind::Xds2, [] { N.OutofSeatIsGND = 0; N.AlarmTimeMinutes = 0; },
       "Invalid Alarm Time (Valid Range is 0.05 - 1092 Minutes)", 0, {}},
      {"Ext 2 has no threshold 2 check", Kind::Xds2, [] { N.AppsIdleThresholdApps2V = 0; }, nullptr, 0, {}},
      {"Ext 2 warm-up 400 F -> 244", Kind::Xds2T6, [] { N.EngineWarmUpTempVoltV = 400; }, nullptr, 23, {0xF4, 0x00}},
      {"Ext 2 warm-up -50 F -> -5", Kind::Xds2T6, [] { N.EngineWarmUpTempVoltV = -50; }, nullptr, 23, {0xFB, 0xFF}},  // -5.56: the count inside the -50 F check
      {"Ext 2 warm-up 100 C -> 140", Kind::Xds2T6,
       [] { N.WarmUpTempInCelsius = 1; N.EngineWarmUpTempVoltV = 100; }, nullptr, 23, {0x8C, 0x00}},
      {"Ext 2 warm-up 401 C", Kind::Xds2T6, [] { N.WarmUpTempInCelsius = 1; N.EngineWarmUpTempVoltV = 401; },
       "Invalid Engine Warm-Up Temp Volt (Valid Range is -50 through 400 [Deg F])", 0, {}},
      {"a value that is no number fails", Kind::Gen2,
       [] { N.HornOnTimeS = std::numeric_limits<Real>::quiet_NaN(); },
       "Invalid Alarm/Horn On Time (Valid Range is 0.05 - 655 Seconds)", 0, {}},
  };
  for (const EdgeCase& c : cases) {
    SetUp();
    c.set();
    const int32_t r = Run(c.kind);
    if (c.message != nullptr) {
      EXPECT_EQ(r, 0) << c.name;
      ASSERT_EQ(Boxes(), std::vector<std::string>{c.message}) << c.name;
      EXPECT_EQ(Msg_Recorded()[0].title, " ");
      EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, unsigned{MsgBox_IconError});
      ExpectUntouched();
    } else {
      EXPECT_EQ(r, 1) << c.name;
      EXPECT_TRUE(Boxes().empty()) << c.name << ": " << Boxes()[0];
      if (!c.bytes.empty()) {
        EXPECT_EQ(Bytes(c.at, static_cast<int>(c.bytes.size())), c.bytes) << c.name;
      }
    }
    TearDown();
  }
}

// One message per group, in group order, and nothing written.
TEST_F(IdleEncodeTest, OneMessagePerGroup) {
  gPfIdle_IdleCtrlHasIdleUp1 = gPfIdle_IdleCtrlHasIdleUp3 = 1;
  N.AlarmTimeMinutes = 0;
  N.HornOnTimeS = 0;  // same group as the alarm time: no second box
  N.IdleUp1Apps1V = 3.5L;
  N.IdleUp1Apps2V = 3.5L;  // same group
  N.IdleUp3Apps2V = 0;
  EXPECT_EQ(Run(Kind::Gen2), 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Invalid Alarm Time (Valid Range is 0.05 - 1092 Minutes)",
                                                "Invalid Idle Up1 (Valid Range is 0.100 - 3.000 [V])",
                                                "Invalid Idle Up3 (Valid Range is 0.100 - 3.500 [V])"}));
  ExpectUntouched();
  EXPECT_EQ(N.OptionWord, 0);  // working words rebuilt only after the checks pass
}

// Condition C: a disabled idle control, or a Gen 2 module with neither
// interlock input in use, skips the timer groups but packs the values.
TEST_F(IdleEncodeTest, TimerChecksSkippedWithoutConditionC) {
  N.IdleTimeMinutes = 0;
  N.AlarmTimeMinutes = 5000;
  N.OutofSeatIsGND = N.LiftDeployedIsGND = 0;
  EXPECT_EQ(Run(Kind::Gen2), 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Bytes(43, 4), (std::vector<uint8_t>{0x00, 0x01, 0x93, 0xE0}));  // 1 s, 300000 mod 65536

  SetUp();
  gPfIdle_IdleCtrlIsDisabled = 1;
  N.IdleTimeMinutes = 0;
  EXPECT_EQ(Run(Kind::Gen1), 1);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(IdleEncodeTest, FirstGenerationImage) {
  gPfIdle_IdleCtrlIsForBus = 1;
  N.LiftDeployedIsGND = 1;
  N.OutofSeatIsGND = 0;
  N.AppsIdleThresholdApps1V = 2.0L;  // 160 + 10 (9.6 steps: the nearest count)
  N.IdleTimeMinutes = 0.5L;
  N.AlarmTimeMinutes = 4.25L;
  N.HornOnTimeS = 0.2L;
  N.HornOffTimeS = 2.55L;
  ASSERT_EQ(Run(Kind::Gen1), 1);
  EXPECT_EQ(Bytes(0, 5), std::vector<uint8_t>(5, kStale));  // the transaction's header
  EXPECT_EQ(Bytes(7, 10), (std::vector<uint8_t>{0x00, 170, 0x00, 30, 0x00, 255, 0x00, 20, 0x00, 255}));
  // Bits 3, 4 and 6 beside bits 0, 1 and 5, which no switch writes, as the
  // block just read holds them (0xEE).
  EXPECT_EQ(gTxBuf[19], 0x7A);
  EXPECT_EQ(N.Gen1OptionByte, 0x7A);
  ExpectOnlyWritten({{7, 16}, {19, 19}});
}

TEST_F(IdleEncodeTest, Generation15Image) {
  gIdle_Gen15FeatureWord = 0x0103;
  gTurnOFFDelayS = 0.5L;
  N.OutofSeatIsGND = 1;
  N.ShortIdleTimeMinutes = 2;
  N.ShortAlarmTimeMinutes = 0;  // at least 1 s
  N.ParkBrakeOn = N.ExtraSeatSwitchOn = N.AppsThresholdOn = 1;
  N.EngineTurnsOFFWhenIdleCTRLTimerExpires = 0;  // bit 8 set
  N.ShortIdleProportionalAppsOn = N.StartInterlockParkBrakeInputBINVerted = 1;
  N.StartInterlockSeatSwitchInputAOn = 1;
  N.AppsIdleThresholdApps2V = 3.0L;
  ASSERT_EQ(Run(Kind::Gen15), 1);
  EXPECT_EQ(N.AppsIdleThresholdApps2V, 1.0L);
  EXPECT_EQ(Bytes(5, 2), (std::vector<uint8_t>{0x01, 0x03}));
  EXPECT_EQ(Bytes(7, 2), (std::vector<uint8_t>{0x00, 0xCD}));  // counts replace 160 + n
  EXPECT_EQ(Bytes(17, 2), (std::vector<uint8_t>{0x80, 0x11}));
  EXPECT_EQ(gTxBuf[19], 0xBE);  // bits 2, 3, 4, 7; 1 and 5 as the block just read holds them
  EXPECT_EQ(Bytes(21, 4), (std::vector<uint8_t>{0x00, 120, 0x00, 0x01}));
  EXPECT_EQ(Bytes(29, 2), (std::vector<uint8_t>{0x00, 100}));
  EXPECT_EQ(gTurnOFFDelayS, 1.0L);
  // The option bits no switch writes (6, 7, 10 and 15) as the block just
  // read holds them (0xEE each byte).
  EXPECT_EQ(Bytes(39, 4), (std::vector<uint8_t>{0x00, 0x00, 0x95, 0xE4}));
  EXPECT_EQ(N.OptionWord, 0x95E4);
  EXPECT_EQ(N.ShortIdleInterlockWord, 0x8011);
  ExpectOnlyWritten({{5, 19}, {21, 24}, {29, 30}, {39, 42}});
}

// The threshold copy of generation 1.5 happens in the check phase, even
// when a check fails.
TEST_F(IdleEncodeTest, Generation15CopiesTheThresholdEvenWhenRejected) {
  N.AppsIdleThresholdApps1V = 2.5L;
  N.HornOnTimeS = 0;
  EXPECT_EQ(Run(Kind::Gen15), 0);
  EXPECT_EQ(N.AppsIdleThresholdApps2V, 2.5L);
  ExpectUntouched();
}

struct Gen2Case {
  const char* name;
  std::function<void()> set;
  int at;
  std::vector<uint8_t> bytes;
};

TEST_F(IdleEncodeTest, Gen2Image) {
  const std::vector<Gen2Case> cases = {
      {"identification and feature bytes back as read", [] { gEcmIdByte5 = 0x1F0; gEcmOptionBits = 0x42;
         gIdle_FeatureWord = 0x12345678; }, 5, {0xF0, 0x42}},
      {"feature word low 16 bits", [] { gIdle_FeatureWord = 0x12345678; }, 37, {0x56, 0x78}},
      {"traction bits 0 and 2 follow the settings, others kept",
       [] { gPfArdo_Traction = gPfArdo_ThrottleRampLimit = 1; gTractionOptionBits_New = 0xFA; gTractionEnabled = 1;
         gArdoNew.ThrottleRampLimitEnabled = 0; }, 7, {0xFB}},
      {"traction bits without their features kept", [] { gTractionOptionBits_New = 0x05; gTractionEnabled = 0; }, 7,
       {0x05}},
      {"option bits", [] { SetRead(39, {0x00, 0x00});
         N.EnableIdleCtrlWhenInParkAndNoThrottle = N.EnableIdleUp3 = 1; N.EnableEngineWarmUp = 1;
         N.RPMBasedIdleUpTurnedON = 1; N.IdleUp2OverridesIdleCtrl = 1; N.RPMBasedIdleUpRamp2TurnedON = 1;
         gPfIdle_EngineWarmUpEnabled = gPfIdle_IdleCtrlHasRPMCapableIdleUp = 1; }, 39, {0x01, 0xC1, 0x00, 0x00}},
      {"option bits no switch of the module's features writes, as the module holds them",
       [] { SetRead(39, {0xFF, 0xFF}); N.EnableIdleUp1 = 1; }, 39, {0xFF, 0x9C}},
      {"school bus amends the option bits", [] { SetRead(39, {0x00, 0x00});
         gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown = 1;
         N.EnableIdleUp1 = N.EnableIdleUp2 = 1; N.ParkBrakeSETGND = 1; N.AppsThresholdOn = 1;
         N.TriggerAppsParameterBelowThreshold = 1; N.EngineTurnsOFFWhenIdleCTRLTimerExpires = 0; }, 39, {0x19, 0x02}},
      {"APPS voltages flipped on a backwards track the image sends", [] { gPfIdle_IdleCtrlIsForTruck = 1;
         gWOTApps1V = 1.0L; gIdleApps1V = 4.0L; N.AppsIdleThresholdApps1V = 4.0L; }, 51, {0x00, 0xCD}},
      // Without the shared inputs the module keeps its own calibration
      // (bytes 11-18 of the block just read), and READ flips by that one.
      {"APPS voltages not flipped on the module's rising track", [] { gWOTApps1V = 1.0L; gIdleApps1V = 4.0L;
         SetRead(11, {0x03, 0x33, 0x03, 0x33, 0x00, 0xCD, 0x00, 0xCD});
         N.AppsIdleThresholdApps1V = 4.0L; N.IdleUp1Apps2V = 1.5L; }, 51, {0x03, 0x33, 0x00, 0xCD, 0x01, 0x33}},
      {"APPS voltages flipped on the module's backwards tracks", [] {
         SetRead(11, {0x00, 0xCD, 0x00, 0xCD, 0x03, 0x33, 0x03, 0x33});
         N.AppsIdleThresholdApps1V = 4.0L; N.IdleUp1Apps2V = 1.5L; }, 51, {0x00, 0xCD, 0x03, 0x33, 0x02, 0xCD}},
      {"truck warm-up on 5 V", [] { gPfIdle_IdleCtrlIsForTruck = 1; N.EngineWarmUpTempVoltV = 2.5L; }, 65,
       {0x02, 0x00}},
      {"fork-lift warm-up on the 14.763 V divider", [] { gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown = 1;
         N.EngineWarmUpTempVoltV = 14.7631579L; }, 65, {0x04, 0x00}},
      {"warm-up not written for other kinds", [] { N.EngineWarmUpTempVoltV = 2.5L; }, 65, {kJustRead, kJustRead}},
      {"RPM periods (nearest count: 100 Hz 625, 0.5 Hz 125000 mod 65536); 0 Hz packs as 0", [] { N.IdleUp1RPMHz = 100; N.IdleUp2RPMHz = 0;
         N.IdleUp1RPMKp1 = 0x12345; N.IdleUp2RPMKp2 = -1; N.EngineIdleRPMHz = 0.5L; }, 67,
       {0x02, 0x71, 0x00, 0x00, 0x23, 0x45, 0xFF, 0xFF, 0xE8, 0x48}},
      {"speed transitions, wide-band input in quarter periods", [] { gPfArdo_Speed12TransitionsCapable = 1;
         gPfArdo_WideBandSpeedSensorAMP = 1; gArdoNew.Speed1To2TransitionsTransitionsSpeed1 = 400;
         gArdoNew.Speed1To2TransitionsTransitionsSpeed2 = 0; }, 77, {0x02, 0x71, 0x00, 0x00}},
      {"speed transitions only with that feature", [] { gArdoNew.Speed1To2TransitionsTransitionsSpeed1 = 400; }, 77,
       {kJustRead, kJustRead}},
      {"ramp times (655.35 s is 65535, no longer truncated to 65534)", [] { N.RPMRampTime1S = 1.5L; N.RPMRampTime2S = 655.35L; }, 81,
       {0x00, 150, 0xFF, 0xFF}},
      {"shared inputs only for the vehicle kinds", [] { gTurnOFFDelayS = 2; }, 8, {kJustRead, kJustRead, kJustRead}},
      {"shared inputs of a truck", [] { gPfIdle_IdleCtrlIsForTruck = 1; gVehicleSpeedSensorSignalHex = 0x21;
         gTurnOFFDelayS = 1.15L; }, 8,
       {0x21, 0x00, 115, 0x03, 0x33, 0x03, 0x33, 0x00, 0xCD, 0x00, 0xCD, kJustRead, kJustRead}},
      {"turn-off delay raised to 1 s", [] { gPfIdle_IdleCtrlIsForForkLift = 1; gTurnOFFDelayS = 0.5L; }, 9,
       {0x00, 100}},
      {"first traction bytes", [] { gPfIdle_IdleCtrlIsForTruck = 1; gPfArdo_Traction = 1;
         gMaxSpeedDifferentialBeforeTraction = 0x105; gMaxSpeedDifferentialDuringTraction = 6; gIdleMultiplier = 7;
         gNoiseMargin = 8; gWOTSpeedPerHz = 100; gMaxSpeedDifferential2BeforeTraction = 9;
         gMaxSpeedDifferential2OnSet = 10; }, 21, {0x05, 6, 7, 8, 0x02, 0x71, 9, 10}},
      {"Gen 2 traction at 977 Hz divides by 16", [] { gPfIdle_IdleCtrlIsForTruck = 1; gPfArdo_Traction = 1;
         gPfArdo_Gen2TractionEnabled = 1; gWOTSpeedPerHz = 977; gNoiseMarginHz = 100; gKp = 12.9L; }, 23,
       {0x06, 0x8E, 0x00, 0x40, 0x00, 13}},  // Kp 12.9: the nearest count
      {"Gen 2 traction at 976.9 Hz divides by 8", [] { gPfIdle_IdleCtrlIsForTruck = 1; gPfArdo_Traction = 1;
         gPfArdo_Gen2TractionEnabled = 1; gWOTSpeedPerHz = 976.9L; gNoiseMarginHz = 100; }, 23, {0x0D, 0x1B}},
      {"throttle ramp", [] { gPfIdle_IdleCtrlIsForTruck = 1; gPfArdo_ThrottleRampLimit = 1;
         gArdoNew.ThrottleRampTimeS = 2; gArdoNew.ThrottleRampTurnOFFSpeedHz = 100; }, 29, {0x00, 25, 0x02, 0x71}},  // the nearest count
      {"throttle ramp without a ramp time", [] { gPfIdle_IdleCtrlIsForTruck = 1; gPfArdo_ThrottleRampLimit = 1;
         gArdoNew.ThrottleRampTimeS = 0; }, 29, {0x00, 0x00}},
      {"bytes 19-20 and 33-36 never written", [] { gPfIdle_IdleCtrlIsForTruck = 1; gPfArdo_Traction = 1;
         gPfArdo_ThrottleRampLimit = 1; }, 33, {kJustRead, kJustRead, kJustRead, kJustRead}},
  };
  for (const Gen2Case& c : cases) {
    SetUp();
    c.set();
    ASSERT_EQ(Run(Kind::Gen2), 1) << c.name;
    EXPECT_EQ(Bytes(c.at, static_cast<int>(c.bytes.size())), c.bytes) << c.name;
    EXPECT_EQ(gTxBuf[19], kJustRead) << c.name;
    EXPECT_EQ(gTxBuf[85], kJustRead) << c.name;
    TearDown();
  }
}

TEST_F(IdleEncodeTest, Gen2TractionKeepsTheNoiseMarginCount) {
  gPfIdle_IdleCtrlIsForTruck = gPfArdo_Traction = gPfArdo_Gen2TractionEnabled = 1;
  gWOTSpeedPerHz = 977;
  gNoiseMarginHz = 100;
  ASSERT_EQ(Run(Kind::Gen2), 1);
  EXPECT_EQ(gNoiseMarginCount, (16776704.0L * 100) / (62500.0L * 16));
}

// The settings the Gen 2 image adjusts change only when the image is
// written: a rejected call leaves them as they were.
TEST_F(IdleEncodeTest, Gen2AdjustsSettingsOnlyWhenAccepted) {
  SetRead(39, {0x00, 0x00});  // the module's option word: no bit but the switches'
  gPfIdle_IdleCtrlIsForTruck = gPfArdo_Traction = gPfArdo_Gen2TractionEnabled = 1;
  gWOTSpeedPerHz = 500;
  gNoiseMarginHz = 10;
  gTractionEnabled = 1;
  gTurnOFFDelayS = 0.5L;
  N.HornOffTimeS = 700;
  EXPECT_EQ(Run(Kind::Gen2), 0);
  EXPECT_EQ(gTurnOFFDelayS, 0.5L);
  EXPECT_EQ(gTractionOptionBits_New, 0);
  EXPECT_EQ(gNoiseMarginCount, 0);
  EXPECT_EQ(N.OptionWord, 0);

  N.HornOffTimeS = 1;
  N.EnableIdleUp2 = 1;
  EXPECT_EQ(Run(Kind::Gen2), 1);
  EXPECT_EQ(gTurnOFFDelayS, 1.0L);
  EXPECT_EQ(Bytes(9, 2), (std::vector<uint8_t>{0x00, 100}));
  EXPECT_EQ(gTractionOptionBits_New, 1);
  EXPECT_EQ(gNoiseMarginCount, (16776704.0L * 10) / (62500.0L * 8));
  EXPECT_EQ(N.OptionWord, 0x20);
}

TEST_F(IdleEncodeTest, ExtDs1StandardImage) {
  gIdle_FeatureWord = 0x7A123456;
  gPfIdle_IdleCtrlHasRPMRampCapableIdleUp = gPfIdle_IdleCtrlExtendedDataStructureFlag = 1;
  N.EnableIdleCtrlWhenInParkAndNoSpeed = N.EnableIdleUp1 = N.RPMBasedIdleUpRamp1TurnedON = 1;
  N.RPMSignalFilterTurnedON = N.ThrottleBoostTurnedON = 1;
  N.AppsThresholdOn = 1;  // no fork-lift amendment here
  N.OptionWord2 = 0x1234;
  N.IdleTimeMinutes = 1;
  N.EngineWarmUpTempVoltV = 2.5L;
  N.IdleUp1RPMKi1 = 300;
  N.EngineMaxRPMHz = 50;
  ASSERT_EQ(Run(Kind::Xds1), 1);
  // Option word 0x002816 from the switches; the bits no switch of the
  // module's features writes (3, 7, 14, 15, 17-23) go back as the block just
  // read holds them (0xEE each byte).
  EXPECT_EQ(Bytes(5, 8), (std::vector<uint8_t>{0x12, 0x34, 0x56, 0xEE, 0xEE, 0x9E, 0x00, 0x00}));
  EXPECT_EQ(Bytes(13, 2), (std::vector<uint8_t>{0x00, 60}));
  EXPECT_EQ(Bytes(35, 2), (std::vector<uint8_t>{0x02, 0x00}));
  EXPECT_EQ(Bytes(51, 2), (std::vector<uint8_t>{0x01, 0x2C}));
  EXPECT_EQ(Bytes(55, 2), (std::vector<uint8_t>{0x04, 0xE2}));  // 50 Hz: 1250 ticks, the nearest count
  ExpectOnlyWritten({{5, 56}});
}

// Ext Data Struct No 1: the thresholds are flipped by the calibration READ
// flips them back by. A shift-lock or speed-control module holds the
// program's calibration (its identification block sends it); a joystick's
// own calibration goes there instead, and an idle control without either
// holds none: READ takes their thresholds as they come. Here the program
// holds backwards tracks (WOT 1 V, idle 4 V), as a file or another module
// may leave them.
TEST_F(IdleEncodeTest, ExtDs1ThresholdsFollowTheCalibrationTheModuleHolds) {
  struct Case {
    const char* name;
    int32_t products;
    int32_t joystick;
    std::vector<uint8_t> bytes;  // threshold, idle-up 1 APPS1, idle-up 1 APPS2
  } const cases[] = {
      {"idle control alone: not flipped", kProductBitIdleCtrl, 0, {0x03, 0x33, 0x00, 0xCD, 0x01, 0x33}},
      {"with a shut-down group: not flipped", kProductBitIdleCtrl | kProductBitShutdown, 0,
       {0x03, 0x33, 0x00, 0xCD, 0x01, 0x33}},
      {"with speed control: flipped", kProductBitIdleCtrl | kProductBitArdo, 0, {0x00, 0xCD, 0x03, 0x33, 0x02, 0xCD}},
      {"with a shift lock: flipped", kProductBitIdleCtrl | kProductBitTessarin, 0,
       {0x00, 0xCD, 0x03, 0x33, 0x02, 0xCD}},
      {"with a joystick's speed control: not flipped", kProductBitIdleCtrl | kProductBitArdo, 1,
       {0x03, 0x33, 0x00, 0xCD, 0x01, 0x33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const int32_t products = gProducts;
    gProducts = c.products;
    gExtDataStructNo = 1;
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = c.joystick;
    gWOTApps1V = gWOTApps2V = 1.0L;
    gIdleApps1V = gIdleApps2V = 4.0L;
    N.AppsIdleThresholdApps1V = 4.0L;
    N.IdleUp1Apps1V = 1.0L;
    N.IdleUp1Apps2V = 1.5L;
    EXPECT_EQ(Run(Kind::Xds1), 1);
    EXPECT_EQ(Bytes(21, 6), c.bytes);
    gProducts = products;
    gExtDataStructNo = 0;
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
    TearDown();
  }
}

// Without condition C the idle time is not checked: the standard layout
// sends 0 as 0, the ISO layout at least 1.
TEST_F(IdleEncodeTest, ExtDs1IdleTimeMinimumByLayout) {
  N.IdleTimeMinutes = 0;
  gPfIdle_IdleCtrlIsDisabled = 1;
  ASSERT_EQ(Run(Kind::Xds1), 1);
  EXPECT_EQ(Bytes(13, 2), (std::vector<uint8_t>{0x00, 0x00}));
  SetUp();
  N.IdleTimeMinutes = 0;
  ASSERT_EQ(Run(Kind::Xds1Iso), 1);
  EXPECT_EQ(Bytes(13, 2), (std::vector<uint8_t>{0x00, 0x01}));
}

TEST_F(IdleEncodeTest, ExtDs1IsoImage) {
  gIdle_FeatureWord = 0x00ABCDEF;
  N.SeatSwitchIsActiveHighPlus12V = N.ParkBrakeIsActiveHighPlus12V = 1;
  N.StartInterlockISO369182012StartInterLock = 1;
  N.EngineTurnsOFFWhenIdleCTRLTimerExpires = 1;
  N.ShortIdleParkBrakeInputBOn = 1;
  N.AppsIdleThresholdApps1V = 2.5L;
  gWOTApps1V = 1.0L;  // backwards track: the ISO layout does not flip
  gIdleApps1V = 4.0L;
  N.ShortIdleTimeMinutes = 0.5L;
  N.ShortAlarmTimeMinutes = 0.25L;
  ASSERT_EQ(Run(Kind::Xds1Iso), 1);
  // The option word's bits no switch writes (10, 15, 16-23) go back as the
  // block just read holds them (0xEE each byte).
  EXPECT_EQ(Bytes(5, 8), (std::vector<uint8_t>{0xAB, 0xCD, 0xEF, 0xEE, 0x86, 0xC0, 0x02, 0x00}));
  EXPECT_EQ(Bytes(21, 8), (std::vector<uint8_t>{0x02, 0x00, 0x00, 0x00, 0x00, 30, 0x00, 15}));
  ExpectOnlyWritten({{5, 28}});
}

TEST_F(IdleEncodeTest, ExtDs1ParticulateFilterImage) {
  gArdo_Faults = 0x1234;
  N.IdleCTRLMCFADPFPerkinsAudivleRegenWarnin = 1;
  N.IdleCTRLMCFADPFPerkinsDPFResetableRegenC = 0x10005;
  N.IdleCTRLMCFADPFPerkinsDPFRegenNeededThre = 80.9L;
  N.IdleCTRLMCFADPFPerkinsDPFRegenResetThres = 20;
  N.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring = 95;
  N.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring_2 = 0.01L;  // 0 s, sent as 2
  N.IdleCTRLMCFADPFPerkinsDPFRegenCounter = 7;
  N.IdleCTRLMCFADPFPerkinsDPFWarningONTimeS = 1.5L;
  N.IdleCTRLMCFADPFPerkinsDPFWarningOFFTimeS = 0.25L;
  N.IdleCTRLMCFADPFPerkinsDPFNumberOfWarning = 3;
  N.IdleTimeMinutes = 0;  // no checks on this layout
  ASSERT_EQ(Run(Kind::Xds1Dpf), 1);
  // The audible warning (bit 16) beside the bits no switch writes as the
  // block just read holds them (0xEE each byte), but the counter-clear
  // request (bit 23), which goes out only while one is pending.
  EXPECT_EQ(Bytes(8, 5), (std::vector<uint8_t>{0x6F, 0xEE, 0x8C, 0x00, 0x34}));
  // The regeneration-needed threshold 80.9: the nearest count, 81.
  EXPECT_EQ(Bytes(35, 18), (std::vector<uint8_t>{0x00, 0x05, 0x00, 81, 0x00, 20, 0x00, 95, 0x00, 0x02, 0x00, 0x07,
                                                 0x00, 150, 0x00, 25, 0x00, 0x03}));
  ExpectOnlyWritten({{5, 12}, {35, 52}});
}

// The clear request goes out in one image: bit 23 set and both counters 0,
// and the request is consumed, so the next PROGRAM sends bit 23 clear.
TEST_F(IdleEncodeTest, CounterClearRequestSentOnce) {
  N.IdleCTRLMCFADPFPerkinsDPFResetableRegenC = 12;
  N.IdleCTRLMCFADPFPerkinsDPFRegenCounter = 34;
  gClearDpfRegenCounters = 1;
  ASSERT_EQ(Run(Kind::Xds1Dpf), 1);
  EXPECT_EQ(gTxBuf[8] & 0x80, 0x80);
  EXPECT_EQ(Bytes(35, 2), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(Bytes(45, 2), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(gClearDpfRegenCounters, 0);
  EXPECT_EQ(N.IdleCTRLMCFADPFPerkinsDPFResetableRegenC, 0);
  EXPECT_EQ(N.IdleCTRLMCFADPFPerkinsDPFRegenCounter, 0);

  gTxBuf.fill(kStale);
  N.IdleCTRLMCFADPFPerkinsDPFRegenCounter = 2;  // what the module counted since
  ASSERT_EQ(Chk_IdleCtrl_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(gTxBuf[8] & 0x80, 0x00);
  EXPECT_EQ(Bytes(45, 2), (std::vector<uint8_t>{0, 2}));
}

// A request pending on a module of another layout waits for the filter
// layout; nothing consumes it there.
TEST_F(IdleEncodeTest, CounterClearRequestKeptByOtherLayouts) {
  gClearDpfRegenCounters = 1;
  N.IdleCTRLMCFADPFPerkinsDPFRegenCounter = 34;
  ASSERT_EQ(Run(Kind::Xds1), 1);
  ASSERT_EQ(Run(Kind::Xds2T6), 1);
  EXPECT_EQ(gClearDpfRegenCounters, 1);
  EXPECT_EQ(N.IdleCTRLMCFADPFPerkinsDPFRegenCounter, 34);
}

TEST_F(IdleEncodeTest, ExtDs2Image) {
  gIdle_FeatureWord = 0x12345678;
  N.EnableIdleCtrlWhenInParkAndNoThrottle = N.EnableEngineWarmUp = N.IdleUp2OverridesIdleCtrl = 1;
  N.EnableIdleUp1 = N.EnableIdleUp3 = 1;
  N.IdleTimeMinutes = 1;
  N.AlarmTimeMinutes = 0.5L;
  N.EngineWarmUpTempVoltV = 212;
  N.HornOnTimeS = 500;  // tens of milliseconds: 50
  N.HornOffTimeS = 59;  // 5.9 tens: the nearest count, 6
  N.AppsIdleThresholdApps1Dig = 0x0102;
  N.IdleUp1Apps1Dig = 0x0304;
  N.IdleUp2Apps1Dig = 0x0506;
  ASSERT_EQ(Run(Kind::Xds2T6), 1);
  // The option word: the switches' bits 0, 2, 5, 8 and 10 beside the bits
  // no switch writes (3, 6, 7, 11-31) as the block just read holds them.
  EXPECT_EQ(Bytes(5, 10), (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12, 0xED, 0xED, 0xEE, 0xEE, 0x00, 0x00}));
  EXPECT_EQ(Bytes(15, 16), (std::vector<uint8_t>{60, 0, 30, 0, 50, 0, 6, 0, 0x8C, 0x00, 0x02, 0x01, 0x04, 0x03,
                                                 0x06, 0x05}));
  ExpectOnlyWritten({{5, 30}});
}

TEST_F(IdleEncodeTest, ExtDs2WithoutT6WritesTheHeadOnly) {
  gIdle_FeatureWord = 0x01020304;
  N.EnableIdleUp1 = N.EnableEngineWarmUp = 1;
  ASSERT_EQ(Run(Kind::Xds2), 1);
  EXPECT_EQ(Bytes(5, 10), (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(N.OptionWord, 0);
  ExpectOnlyWritten({{5, 14}});
}

}  // namespace
