// Shift-lock validators: the thirteen checks at their bounds, the field
// check of the mast-limit and soft-stop controllers, and the bytes of the
// first-generation, Gen 2 and Ext Data Struct No 1 layouts.
#include <gtest/gtest.h>

#include <limits>

#include "encode_fixture.h"
#include "link/settings_decode.h"

namespace {

class ShiftLockEncodeTest : public EncodeTest {
 protected:
  void SetUp() override {
    EncodeTest::SetUp();
    TessarinSettings& n = gTessNew;
    n.SpeedLimitHighHz = 100;
    n.SpeedLimitLowHz = 50;
    n.SpeedLimitHighDelayMs = 100;
    n.SpeedLimitLowDelayMs = 100;
    n.ThrottleV = 1.0L;
    n.ThrottleV2 = 2.0L;
    n.IdleDelayMs = 1000;
    n.EngineBrakeMaxThrottleApps1V = n.EnableGearMaxThrottleApps1V = 2.5L;
    n.EngineBrakeMaxThrottleApps2V = n.EnableGearMaxThrottleApps2V = 2.5L;
    gTurnOFFDelayS = 2;
    BlockRead(123, 0x3C);
  }
};

struct TessBound {
  const char* what;
  void (*set)();
  const char* message;  // nullptr: accepted
};

const TessBound kBounds[] = {
    {"high 8.0", [] { gTessNew.SpeedLimitHighHz = 8.0L; gTessNew.SpeedLimitLowHz = 7.8L; }, nullptr},
    {"high 7.99", [] { gTessNew.SpeedLimitHighHz = 7.99L; gTessNew.SpeedLimitLowHz = 7.8L; },
     "Invalid Speed Limit (High) [Hz]"},
    {"high 1800", [] { gTessNew.SpeedLimitHighHz = 1800; }, nullptr},
    {"high 1800.01", [] { gTessNew.SpeedLimitHighHz = 1800.01L; }, "Invalid Speed Limit (High) [Hz]"},
    {"high 7800 wide band", [] { gTessNew.SpeedLimitHighHz = 7800; gPfTess_WideBandSpeedSensorAMP = 1; }, nullptr},
    {"low above high", [] { gTessNew.SpeedLimitLowHz = 100.5L; }, "Invalid Speed Limit (Low) [Hz]"},
    {"low 7.8", [] { gTessNew.SpeedLimitLowHz = 7.8L; }, nullptr},
    {"low 7.79", [] { gTessNew.SpeedLimitLowHz = 7.79L; }, "Invalid Speed Limit (Low) [Hz]"},
    {"high delay 0.512", [] { gTessNew.SpeedLimitHighDelayMs = 0.512L; }, nullptr},
    {"high delay 0.511", [] { gTessNew.SpeedLimitHighDelayMs = 0.511L; }, "Invalid Spd Limit (High) Delay"},
    {"low delay 33000", [] { gTessNew.SpeedLimitLowDelayMs = 33000; }, nullptr},
    {"low delay 33000.1", [] { gTessNew.SpeedLimitLowDelayMs = 33000.1L; }, "Invalid Spd Limit (Low) Delay"},
    {"set 5.0", [] { gTessNew.ThrottleV2 = 5.0L; }, nullptr},
    {"set 5.01", [] { gTessNew.ThrottleV2 = 5.01L; }, "Invalid Throttle (Set Delay) [V]"},
    {"release 0.5", [] { gTessNew.ThrottleV = 0.5L; }, nullptr},
    {"release 0.49", [] { gTessNew.ThrottleV = 0.49L; }, "Invalid Throttle (Release Delay) [V]"},
    {"release above set", [] { gTessNew.ThrottleV = 2.1L; }, "Invalid Throttle (Release Delay) [V]"},
    {"idle 10", [] { gTessNew.IdleDelayMs = 10; }, nullptr},
    {"idle 9.99", [] { gTessNew.IdleDelayMs = 9.99L; }, "Invalid Idle (to Shift) Delay"},
    {"idle 655350", [] { gTessNew.IdleDelayMs = 655350; }, nullptr},
    {"idle 655351", [] { gTessNew.IdleDelayMs = 655351; }, "Invalid Idle (to Shift) Delay"},
    {"engine brake 1 0.49", [] { gTessNew.EngineBrakeMaxThrottleApps1V = 0.49L; },
     "Invalid Engine Brake Max Throttle - APPS1"},
    {"enable gear 1 5.01", [] { gTessNew.EnableGearMaxThrottleApps1V = 5.01L; },
     "Invalid Enable Gear Max Throttle - APPS1"},
    {"engine brake 2 0.2", [] { gTessNew.EngineBrakeMaxThrottleApps2V = 0.2L; }, nullptr},
    {"engine brake 2 0.19", [] { gTessNew.EngineBrakeMaxThrottleApps2V = 0.19L; },
     "Invalid Engine Brake Max Throttle - APPS2"},
    {"enable gear 2 5.01", [] { gTessNew.EnableGearMaxThrottleApps2V = 5.01L; },
     "Invalid Enable Gear Max Throttle - APPS2"},
    {"enable gear 2 5.0", [] { gTessNew.EnableGearMaxThrottleApps2V = 5.0L; }, nullptr},
    {"engine brake 1 0.5", [] { gTessNew.EngineBrakeMaxThrottleApps1V = 0.5L; }, nullptr},
    {"high delay 33000, low delay 0.512",
     [] {
       gTessNew.SpeedLimitHighDelayMs = 33000;
       gTessNew.SpeedLimitLowDelayMs = 0.512L;
     },
     nullptr},
    {"high delay 33000.1", [] { gTessNew.SpeedLimitHighDelayMs = 33000.1L; }, "Invalid Spd Limit (High) Delay"},
    {"low delay 0.511", [] { gTessNew.SpeedLimitLowDelayMs = 0.511L; }, "Invalid Spd Limit (Low) Delay"},
    {"high 7800.01 wide band",
     [] {
       gTessNew.SpeedLimitHighHz = 7800.01L;
       gPfTess_WideBandSpeedSensorAMP = 1;
     },
     "Invalid Speed Limit (High) [Hz]"},
    // An inverted APPS1 (WOT below idle) is checked after mapping, the
    // release-above-set test on the voltages as stored.
    {"inverted APPS1 mapped into range",
     [] {
       gIdleApps1V = 4.5L;
       gWOTApps1V = 0.5L;
       gTessNew.ThrottleV = 0.2L;
       gTessNew.ThrottleV2 = 0.3L;
     },
     nullptr},
    {"inverted APPS1 set mapped below 0.5",
     [] {
       gIdleApps1V = 4.5L;
       gWOTApps1V = 0.5L;
       gTessNew.ThrottleV = 0.2L;
       gTessNew.ThrottleV2 = 4.6L;
     },
     "Invalid Throttle (Set Delay) [V]"},
};

TEST_F(ShiftLockEncodeTest, EachBoundAcceptedAndOneStepBeyondRejected) {
  for (int32_t (*chk)(LinkBuf&) : {Chk_Tessarin_Std, Chk_Tessarin_ExtDs1}) {
    for (const TessBound& c : kBounds) {
      SetUp();
      c.set();
      const bool accepted = c.message == nullptr;
      EXPECT_EQ(chk(gTxBuf), accepted ? 1 : 0) << c.what;
      if (accepted) {
        EXPECT_TRUE(Msg_Recorded().empty()) << c.what;
      } else {
        ExpectOneError(c.message);
        ExpectImageUntouched();
        EXPECT_EQ(gTurnOFFDelayS, 2.0L) << c.what;
      }
    }
  }
}

TEST_F(ShiftLockEncodeTest, FirstGenerationBytes) {
  gTessNew.SpeedLimitHighHz = 100;
  gTessNew.SpeedLimitLowHz = 8;
  gTessNew.ThrottleV = 0.5L;
  gTessNew.ThrottleV2 = 2.5L;
  gTurnOFFDelayS = 0.5L;
  gTess_AuxInputDelay = 3;
  gTess_EnableAuxInput = 0;
  gTractionEnabled = 1;
  gTessNew.EnableEngineBrake = 1;
  gPfTess_APPSCapture = 1;
  gTessNew.OutputFaultDetected = 1;
  ASSERT_EQ(Chk_Tessarin_Std(gTxBuf), 1);
  EXPECT_EQ(Bytes(5, 4), (std::vector<uint8_t>{0x00, 103, 0x02, 0x00}));  // 0.5 V: 103, the count inside the 0.5 V check
  EXPECT_EQ(Bytes(9, 4), (std::vector<uint8_t>{0x13, 0x88, 0xF4, 0x24}));  // 5000, 62500: the nearest count
  // Bits 2 and 4, no switch's, as the module holds them (0x3C).
  EXPECT_EQ(Bytes(19, 2), (std::vector<uint8_t>{0x9D, 0x01}));
  EXPECT_EQ(gTurnOFFDelayS, 1.0L);
  EXPECT_EQ(Bytes(29, 2), (std::vector<uint8_t>{0x00, 100}));
  EXPECT_EQ(gTxBuf[40], 0);
  // Without the traction feature 43-50 stay as read, as does 51 on.
  for (int k = 43; k < 128; ++k) ASSERT_EQ(gTxBuf[static_cast<size_t>(k)], 0x3C) << k;
}

TEST_F(ShiftLockEncodeTest, Gen2SpeedsAndFaultCodes) {
  gGen2Product = 1;
  gPfTess_AppsCodesStoredInTessarinFaults = 1;
  gArdo_Faults = 0x1F;
  ASSERT_EQ(Chk_Tessarin_Std(gTxBuf), 1);
  EXPECT_EQ(Bytes(47, 2), (std::vector<uint8_t>{0x02, 0x71}));  // 625
  EXPECT_EQ(gTxBuf[42], 0x0F);

  SetUp();
  gGen2Product = 1;
  gPfTess_WideBandSpeedSensorAMP = 1;
  ASSERT_EQ(Chk_Tessarin_Std(gTxBuf), 1);
  EXPECT_EQ(Bytes(47, 2), (std::vector<uint8_t>{0x09, 0xC4}));  // 2500
}

TEST_F(ShiftLockEncodeTest, Gen2EatOffsetSignedAndMastLimitVoltages) {
  gGen2Product = 1;
  gPfTess_ElectricDeClutchResumePreviousGearEnable2 = 1;
  gTessNew.Xds1EATCtrlRShiftOffSetHz = -2.5L;
  gTessNew.Xds1EATCtrlRShiftUpHz = 102.5L;
  gTessNew.Xds1EATCtrlRShiftDownHz = 52.5L;
  gTessNew.Xds1EATCtrlRTurnedON = 1;
  ASSERT_EQ(Chk_Tessarin_Std(gTxBuf), 1);
  EXPECT_EQ(Bytes(33, 2), (std::vector<uint8_t>{0xFF, 0xE7}));
  EXPECT_EQ(Bytes(29, 2), (std::vector<uint8_t>{0x02, 0x71}));  // 100 Hz: 625
  // The EAT bit; the others (no traction feature here) as the module holds
  // them (0x3C).
  EXPECT_EQ(gTxBuf[7], 0x3E);

  SetUp();
  gGen2Product = 1;
  gPfTess_MastLimitController = 1;
  gTessNew.MastLimitLoadLimitHiV = 2.5L;
  gTessNew.MastLimitLoadLimitLoV = 0.5L;
  ASSERT_EQ(Chk_Tessarin_Std(gTxBuf), 1);
  EXPECT_EQ(Bytes(43, 4), (std::vector<uint8_t>{0x02, 0x00, 0x00, 102}));
}

// Gen 2 traction: the noise margin in counts with the divisor that the WOT
// speed selects (16, 8, 4, 2, 1 from 977, 489, 245, 123 Hz down), the
// throttle increment rounded, the gain at its nearest count, the traction
// option bits.
TEST_F(ShiftLockEncodeTest, Gen2TractionNoiseMarginDivisorSteps) {
  // The nearest count: 167.77 is 168, 335.54 is 336.
  const std::pair<Real, uint16_t> cases[] = {{977, 168}, {976, 336}, {489, 336}, {488, 671},
                                             {245, 671}, {244, 1342}, {123, 1342}, {122, 2684}};
  for (auto [wot, count] : cases) {
    SetUp();
    gGen2Product = 1;
    gPfTess_Traction = 1;
    gPfTess_Gen2TractionEnabled = 1;
    gTractionEnabled = 1;
    gNoiseMarginHz = 10;
    gWOTSpeedPerHz = wot;
    gThrottleIncrements = 10;  // 524.288 counts
    gKp = 3.7L;
    gMaxSpeedDifferentialBeforeTraction = 0x105;
    gMaxSpeedDifferentialDuringTraction = 6;
    ASSERT_EQ(Chk_Tessarin_Std(gTxBuf), 1);
    const auto wotLabel = static_cast<double>(wot);
    EXPECT_EQ(Bytes(23, 2), (std::vector<uint8_t>{static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)}))
        << wotLabel;
    EXPECT_EQ(Bytes(19, 4), (std::vector<uint8_t>{0x02, 0x0C, 0x05, 6})) << wotLabel;
    EXPECT_EQ(Bytes(27, 2), (std::vector<uint8_t>{0, 4})) << wotLabel;  // 3.7: the nearest count
    // Traction on, all three speeds; bit 2, which no switch writes here, as
    // the module holds it (0x3C).
    EXPECT_EQ(gTxBuf[7], 0x3D) << wotLabel;
  }
}

// With 3-speed smoothing the image sends the traction switches of speeds 1
// to 3 whatever the traction form, and READ takes them back from the same
// bits: a module with smoothing but without Gen 2 traction keeps them.
TEST_F(ShiftLockEncodeTest, Gen2TractionForSpeedsComeBackWithSmoothingInEveryTractionForm) {
  struct Form {
    const char* name;
    int32_t traction, gen2Traction;
  };
  const Form forms[] = {{"no traction", 0, 0}, {"classic traction", 1, 0}, {"Gen 2 traction", 1, 1}};
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    SetUp();
    gGen2Product = 1;
    gPfTess_Gen2TractionSignalSmoothing3Spd = 1;
    gPfTess_Traction = form.traction;
    gPfTess_Gen2TractionEnabled = form.gen2Traction;
    gTractionEnabled = form.traction;
    gWOTSpeedPerHz = 500;
    gTractionForSpeed1 = 1;
    gTractionForSpeed2 = 0;
    gTractionForSpeed3 = 1;
    ASSERT_EQ(Chk_Tessarin_Std(gTxBuf), 1);
    EXPECT_EQ(gTxBuf[7] & 0x38, 0x28);
    gTxBuf[4] = gRxBuf[4];
    gTractionForSpeed1 = gTractionForSpeed2 = gTractionForSpeed3 = 0;
    Rx_Decode_Ramp(gTxBuf);
    EXPECT_EQ(gTractionForSpeed1, 1);
    EXPECT_EQ(gTractionForSpeed2, 0);
    EXPECT_EQ(gTractionForSpeed3, 1);
  }
}

// Controllers that skip the ranges still may not send a value its field
// cannot hold: it would wrap into something else in the module.
TEST_F(ShiftLockEncodeTest, ControllersSkipRangesButNotFieldWidths) {
  struct Case {
    const char* what;
    int32_t gen2, mast, soft;
    void (*set)();
    const char* message;
  } cases[] = {
      {"mast gen1 tiny delay", 0, 1, 0, [] { gTessNew.SpeedLimitHighDelayMs = 0.1L; }, nullptr},
      {"mast gen1 5000 Hz", 0, 1, 0, [] { gTessNew.SpeedLimitHighHz = 5000; }, nullptr},
      {"mast gen1 7 Hz wraps", 0, 1, 0, [] { gTessNew.SpeedLimitHighHz = 7; gTessNew.SpeedLimitLowHz = 7; },
       "Invalid Speed Limit (High) [Hz]"},
      {"soft gen1 idle wraps", 0, 0, 1, [] { gTessNew.IdleDelayMs = 700000; }, "Invalid Idle (to Shift) Delay"},
      {"soft gen1 negative volts", 0, 0, 1, [] { gTessNew.EngineBrakeMaxThrottleApps2V = -1; },
       "Invalid Engine Brake Max Throttle - APPS2"},
      {"soft gen2 zero Hz packs 0", 1, 0, 1, [] { gTessNew.SpeedLimitLowHz = 0; }, nullptr},
      {"soft gen2 not a number", 1, 0, 1, [] { gTessNew.SpeedLimitLowHz = std::numeric_limits<Real>::quiet_NaN(); },
       "Invalid Speed Limit (Low) [Hz]"},
      // The soft-stop block overwrites the engine-brake fields, the
      // mast-limit block every shift-lock field.
      {"soft gen2 overwritten volts", 1, 0, 1, [] { gTessNew.EngineBrakeMaxThrottleApps2V = -1; }, nullptr},
      {"mast gen2 overwritten speed", 1, 1, 0, [] { gTessNew.SpeedLimitLowHz = 0; }, nullptr},
  };
  for (const Case& c : cases) {
    SetUp();
    gGen2Product = c.gen2;
    gPfTess_MastLimitController = c.mast;
    gPfTess_SoftStopController = c.soft;
    c.set();
    EXPECT_EQ(Chk_Tessarin_Std(gTxBuf), c.message == nullptr ? 1 : 0) << c.what;
    if (c.message != nullptr) {
      ExpectOneError(c.message);
      ExpectImageUntouched();
    } else {
      EXPECT_TRUE(Msg_Recorded().empty()) << c.what;
    }
  }
}

TEST_F(ShiftLockEncodeTest, ExtDs1BypassOnlyForSoftStop) {
  gTessNew.SpeedLimitHighHz = 7;
  gPfTess_MastLimitController = 1;
  EXPECT_EQ(Chk_Tessarin_ExtDs1(gTxBuf), 0);
  ExpectOneError("Invalid Speed Limit (High) [Hz]");

  SetUp();
  gTessNew.SpeedLimitHighHz = 7;
  gPfTess_SoftStopController = 1;
  gTurnOFFDelayS = 0.5L;
  gTessNew.SoftStopPWMFrequency = 1000;
  gTessNew.SoftStopPWMSolenoidCurrentSensorMaxDutyV = 3.33L;
  gTessNew.SoftStopOverrideSwitchIsNormallyClosedTu = 1;
  EXPECT_EQ(Chk_Tessarin_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(gTurnOFFDelayS, 0.5L);  // neither raised nor sent
  // Bit 14; the bits no switch writes as the module holds them (0x3C).
  EXPECT_EQ(Bytes(8, 3), (std::vector<uint8_t>{0x3C, 0x5C, 0x3C}));
  EXPECT_EQ(Bytes(13, 2), (std::vector<uint8_t>{0x03, 0xE8}));
  EXPECT_EQ(Bytes(11, 2), (std::vector<uint8_t>{0x3C, 0x3C}));  // not written in soft-stop mode
  EXPECT_EQ(Bytes(37, 2), (std::vector<uint8_t>{0x04, 0x00}));
}

TEST_F(ShiftLockEncodeTest, ExtDs1ShiftLockBytes) {
  gTess_FeatureWord = 0x000030;
  gTessNew.EnableThrottleDelay = 1;
  gTessNew.OutputFaultDetected = 1;
  gPfTess_AppsCodesStoredInTessarinFaults = 1;
  gArdo_Faults = 0x1F;
  gTess_EnableAuxInput = 1;
  gTess_AuxInputDelay = 1;
  ASSERT_EQ(Chk_Tessarin_ExtDs1(gTxBuf), 1);
  // The option word: bit 1, and the bits no switch writes as the module
  // holds them (0x3C).
  EXPECT_EQ(Bytes(5, 8), (std::vector<uint8_t>{0x00, 0x00, 0x30, 0x3C, 0x3C, 0x1E, 0x01, 0x0F}));
  EXPECT_EQ(Bytes(17, 2), (std::vector<uint8_t>{0x02, 0x71}));
  EXPECT_EQ(gTxBuf[35], 4);
  for (int k = 36; k < 128; ++k) ASSERT_EQ(gTxBuf[static_cast<size_t>(k)], 0x3C) << k;
}

}  // namespace
