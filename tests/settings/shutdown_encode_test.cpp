// Shut-down validators: range checks and their messages, the turn-off delay
// clamp, and the bytes of the standard, Ext Data Struct No 1 and No 2 images.
#include <gtest/gtest.h>

#include <vector>

#include "settings/input_range.h"
#include "platform/sys/message_box.h"
#include "link/link_state.h"
#include "platform/sys/clock.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "settings/shutdown_encode.h"
#include "settings/shutdown_settings.h"

namespace {

class ShutdownEncodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gProductFeatureFlags = ProductFeatureFlags{};
    gSdNew = ShutdownSettings{};
    gArdoCur = ArdoSettings{};
    gArdoNew = ArdoSettings{};
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
    Input_Range_Copy();
    gTurnOFFDelayS = 2;
    gLiftTruckID = 0;
    gSd_FeatureWord = 0;
    gSd_PropPullupTo5V = gSd_PropRefAt5V = gSd_PropRefAt12or24V = 0;
    gGen2Product = 0;
    Msg_ResetRecorder();
    SysTime t;
    t.wYear = 2026;
    t.wMonth = 3;
    t.wDay = 7;
    t.wHour = 10;
    Sys_TestClock_Enable(t);
    gTxBuf.fill(0x5A);  // stale bytes of earlier exchanges
    gRxBuf.fill(0xEE);  // the block just read
    gRxBuf[4] = 124;
    // A setting set that passes every check.
    gSdNew.EnableShutDown = 1;
    gSdNew.CoolantTempVoltDegC = 2.5L;
    gSdNew.XmissionTempVoltDegC = 2.5L;
    gSdNew.FuelLevelPct = 2.5L;
    gSdNew.APPS1LimpModeV = 0.5L;
    gSdNew.APPS2LimpModeV = 0.5L;
    gSdNew.BuzzerWarningTimeS = 10;
    gSdNew.LimpModeDurationS = 10;
  }
  void TearDown() override {
    Sys_TestClock_Disable();
    Msg_ResetRecorder();
    gProductFeatureFlags = ProductFeatureFlags{};
    gGen2Product = 0;
  }
  static uint16_t BE(int at) { return static_cast<uint16_t>(gTxBuf[at] << 8 | gTxBuf[at + 1]); }
  static uint16_t LE(int at) { return static_cast<uint16_t>(gTxBuf[at] | gTxBuf[at + 1] << 8); }
  static void ExpectUntouched(int from, int to) {
    for (int k = from; k <= to; ++k) EXPECT_EQ(gTxBuf[k], 0xEE) << "byte " << k;
  }
};

TEST_F(ShutdownEncodeTest, StdChecksAcceptBoundsAndRejectWithTheirMessage) {
  gPfSd_EngineCoolantTempEnabled = 1;
  struct Case {
    Real coolant;
    Real buzzer;
    bool ok;
    const char* msg;
  } cases[] = {
      {0.1L, 1, true, nullptr},
      {16.4L, 655, true, nullptr},
      {16.5L, 10, false, "Invalid Coolant Temp Voltage (valid Range is 0.1 - 32 Volts)"},
      {0.09L, 10, false, "Invalid Coolant Temp Voltage (valid Range is 0.1 - 32 Volts)"},
      {2.5L, 655.01L, false, "Invalid Buzzer Warning Time (Valid Range is 1 - 655 Seconds)"},
      {2.5L, 0.99L, false, "Invalid Buzzer Warning Time (Valid Range is 1 - 655 Seconds)"},
  };
  for (const Case& c : cases) {
    Msg_ResetRecorder();
    gTxBuf.fill(0xEE);
    gSdNew.CoolantTempVoltDegC = c.coolant;
    gSdNew.BuzzerWarningTimeS = c.buzzer;
    EXPECT_EQ(Chk_Shutdown_Std(gTxBuf), c.ok ? 1 : 0);
    if (c.ok) {
      EXPECT_TRUE(Msg_Recorded().empty());
    } else {
      ASSERT_EQ(Msg_Recorded().size(), 1u);
      EXPECT_EQ(Msg_Recorded()[0].text, c.msg);
      EXPECT_EQ(Msg_Recorded()[0].title, " ");
      EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, static_cast<unsigned>(MsgBox_IconError));
      for (int k = 0; k <= 128; ++k) EXPECT_EQ(gTxBuf[k], 0xEE) << k;
    }
  }
}

TEST_F(ShutdownEncodeTest, DisabledShutDownSkipsChecksAndSetsTheDisableBit) {
  gSdNew.EnableShutDown = 0;
  gSdNew.BuzzerWarningTimeS = 0;
  gGen2Product = 1;
  EXPECT_EQ(Chk_Shutdown_Std(gTxBuf), 1);
  EXPECT_TRUE(Msg_Recorded().empty());
  EXPECT_EQ(BE(53), 0);
  EXPECT_EQ(BE(39) & 0x80, 0x80);
}

TEST_F(ShutdownEncodeTest, StdFirstGenerationBytes) {
  gTurnOFFDelayS = 0.5L;
  gLiftTruckID = 0x1234;
  gSdNew.FaultAux3Fault = 7;
  gSd_PropRefAt12or24V = 1;
  EXPECT_EQ(Chk_Shutdown_Std(gTxBuf), 1);
  EXPECT_EQ(gTurnOFFDelayS, 1.0L);
  EXPECT_EQ(gTxBuf[9], 0x00);
  EXPECT_EQ(gTxBuf[10], 0xAC);  // the nearest count
  EXPECT_EQ(BE(15), 102);
  EXPECT_EQ(BE(29), 100);
  EXPECT_EQ(gTxBuf[25], 0xC8);  // bit 6; bits 3 and 7, no switch's, as the module holds them (0xEE)
  EXPECT_EQ(gTxBuf[26], 0xE8);  // no switch on; bits 3-7 as the module holds them
  EXPECT_EQ(gTxBuf[27], 0xE0);  // aux 3; bits 6-7, no switch's, as the module holds them
  EXPECT_EQ(BE(31), 819);  // 4.0 V
  EXPECT_EQ(BE(35), 205);  // 1.0 V: 204.8 counts, the nearest
  EXPECT_EQ(BE(41), 0x1234);
  ExpectUntouched(5, 8);
  ExpectUntouched(19, 20);
  EXPECT_EQ(gTxBuf[28], 0xEE);
  ExpectUntouched(39, 40);
  ExpectUntouched(43, 128);
}

TEST_F(ShutdownEncodeTest, StdGen2TruckAndForkLiftKinds) {
  gGen2Product = 1;
  gTurnOFFDelayS = 0.5L;
  gPfSd_ShutDownForTruck = 1;
  EXPECT_EQ(Chk_Shutdown_Std(gTxBuf), 1);
  EXPECT_EQ(BE(9), 100);
  EXPECT_EQ(gTxBuf[43], 0x02);
  EXPECT_EQ(gTxBuf[44], 0x00);
  EXPECT_EQ(gTxBuf[45], 0x00);
  EXPECT_EQ(gTxBuf[46], 0xAF);
  ExpectUntouched(19, 38);
  ExpectUntouched(57, 66);
  ExpectUntouched(69, 128);

  // A fork-lift module without aux 3: coolant and transmission on 16.55,
  // fuel on 14.7631579; the engine stays on when the timer expires.
  gTxBuf.fill(0xEE);
  gPfSd_ShutDownForTruck = 0;
  gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown = 1;
  EXPECT_EQ(Chk_Shutdown_Std(gTxBuf), 1);
  EXPECT_EQ(BE(43), 155);  // 2.5 x 1024 / 16.55 = 154.68, the nearest count
  EXPECT_EQ(BE(47), 173);  // 2.5 x 1024 / 14.7631579
  EXPECT_EQ(BE(41) & 0x40, 0x40);

  // No module kind: 43-48 unwritten.
  gTxBuf.fill(0xEE);
  gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown = 0;
  EXPECT_EQ(Chk_Shutdown_Std(gTxBuf), 1);
  ExpectUntouched(43, 48);
}

TEST_F(ShutdownEncodeTest, ExtDs1CanTemperaturesFeatureWordAndDate) {
  gPfSd_CANCapabilityFlag = 1;
  gSd_FeatureWord = 0x123456;
  gSdNew.CoolantTempVoltDegC = 90;     // not range-checked on a CAN module
  gSdNew.XmissionTempVoltDegC = -60;
  gSdNew.Xds1LimpModeArdo1Speed4On = 1;
  EXPECT_EQ(Chk_Shutdown_ExtDs1(gTxBuf), 1);
  EXPECT_EQ(gTxBuf[5], 0x12);
  EXPECT_EQ(gTxBuf[6], 0x34);
  EXPECT_EQ(gTxBuf[7], 0x56);
  EXPECT_EQ(gTxBuf[8], 0xC0);  // bit 22; bit 23, no switch's, as the module holds it (0xEE)
  EXPECT_EQ(gTxBuf[10], 0x48); // engine stays on: bit 6; bits 3-4 as the module holds them
  EXPECT_EQ(gTxBuf[13], 0x00);
  EXPECT_EQ(gTxBuf[14], 0x8C);
  EXPECT_EQ(gTxBuf[15], 0xFF);
  EXPECT_EQ(gTxBuf[16], 0xF6);
  const std::vector<uint8_t> date(gTxBuf.begin() + 31, gTxBuf.begin() + 35);
  EXPECT_EQ(date, (std::vector<uint8_t>{0x03, 0x07, 0x07, 0xEA}));
  ExpectUntouched(35, 128);
}

TEST_F(ShutdownEncodeTest, ExtDs1Gen2EtcForcesTheTransmissionVoltage) {
  gPfArdo_Gen2ETC = 1;
  gSdNew.XmissionTempVoltDegC = 0;  // would fail check 2
  gSdNew.BuzzerWarningTimeS = 0;    // fails check 6
  EXPECT_EQ(Chk_Shutdown_ExtDs1(gTxBuf), 0);
  EXPECT_EQ(gSdNew.XmissionTempVoltDegC, 0.4L);
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "Invalid Buzzer Warning Time (Valid Range is 1 - 655 Seconds)");
}

TEST_F(ShutdownEncodeTest, ExtDs2TemperaturesPressureAndFuelByDialect) {
  gPfArdo_T6Truck = 1;
  gSdNew.CoolantTempVoltDegC = 212;
  gSdNew.XmissionTempVoltDegC = -50;
  gSdNew.EngineOilPressureKPa = 40;
  gSdNew.FuelLevelPct = 50;
  gSdNew.BuzzerWarningTimeS = 700;  // not checked here: wraps
  struct Case {
    int32_t dialect;
    uint16_t pressure;
    uint16_t fuel;
  } cases[] = {// 40 psi: 275.8 kPa x 4 = 1103.2, / 4 = 68.95 (the nearest count);
               // fuel 127.5 ties to even.
               {0x101, 1103, 125}, {0x401, 69, 128}, {0x501, 69, 128}, {0x601, 69, 128},
               // The dialects whose figures READ takes as kPa x 4 (0x201) and
               // psi x 4 (0x301) are written back so: psi to kPa and back with
               // the same single-precision factor gives exactly 40 x 4.
               {0x201, 1103, 125}, {0x301, 160, 125}};
  for (const Case& c : cases) {
    gTxBuf.fill(0xEE);
    gArdoCur.ChassisCanType = c.dialect;
    EXPECT_EQ(Chk_Shutdown_ExtDs2(gTxBuf), 1);
    EXPECT_EQ(gTxBuf[15], 0x8C);
    EXPECT_EQ(gTxBuf[16], 0x00);
    EXPECT_EQ(gTxBuf[19], 0xFB);  // -50 F: -45.56 C + 40 = -5.56, the count -5 inside the -50 F check
    EXPECT_EQ(gTxBuf[20], 0xFF);
    EXPECT_EQ(LE(21), c.pressure) << std::hex << c.dialect;
    EXPECT_EQ(LE(23), c.fuel) << std::hex << c.dialect;
    EXPECT_EQ(gTxBuf[37], 0x70);
    EXPECT_EQ(gTxBuf[38], 0x11);
    const std::vector<uint8_t> date(gTxBuf.begin() + 43, gTxBuf.begin() + 47);
    EXPECT_EQ(date, (std::vector<uint8_t>{0x03, 0x07, 0xEA, 0x07}));
  }
  EXPECT_EQ(gSdNew.CoolantTempVoltDegC, 212);  // the settings stay in degrees F

  gTxBuf.fill(0xEE);
  gArdoCur.ChassisCanType = 0x999;
  EXPECT_EQ(Chk_Shutdown_ExtDs2(gTxBuf), 1);
  ExpectUntouched(21, 24);
  ExpectUntouched(27, 34);
}

// Without the T6 flag only the two words and the fuel-level warning go out
// (the warning at 25-26 is what the module's block carries for every module
// of this generation).
TEST_F(ShutdownEncodeTest, ExtDs2WithoutT6ClearsTheWordsAndSendsTheFuelWarning) {
  gSd_FeatureWord = 0x04030201;
  gSdNew.Xds1SDFuelLevelWarning = 2.5L;  // 2.5 x 1024 / 4.95 = 517.17
  EXPECT_EQ(Chk_Shutdown_ExtDs2(gTxBuf), 1);
  const std::vector<uint8_t> head(gTxBuf.begin() + 5, gTxBuf.begin() + 15);
  EXPECT_EQ(head, (std::vector<uint8_t>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
  ExpectUntouched(15, 24);
  EXPECT_EQ(LE(25), 517);
  ExpectUntouched(27, 128);
}

TEST_F(ShutdownEncodeTest, ExtDs2RejectsTemperaturesOutOfRange) {
  gSdNew.XmissionTempVoltDegC = 400.5L;
  EXPECT_EQ(Chk_Shutdown_ExtDs2(gTxBuf), 0);
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "Invalid Trans Temp Voltage (valid Range is -50 through 400 [Deg F])");
  for (int k = 0; k <= 128; ++k) EXPECT_EQ(gTxBuf[k], 0x5A) << k;  // a rejected image stays as it was
}

}  // namespace
