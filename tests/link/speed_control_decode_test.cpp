// Speed-control settings decoders: the main block in its four layouts, the
// CAN span routines, the seven extended blocks and READ's block fetch, from
// simulator replies and from frames built by the tests.
#include <cmath>

#include "ident_fixture.h"
#include "link/speed_control_decode.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/io_logic.h"
#include "settings/telematics_settings.h"

namespace {

int gRefreshes = 0;
void CountRefresh() { ++gRefreshes; }

constexpr Real kTol = 1e-12L;

class SpeedControlTest : public IdentTest {
 protected:
  void SetUp() override {
    IdentTest::SetUp();
    gRefreshes = 0;
    gCanIdList.fill(0);
    gCanIdListCount = 0;
    gAdcFullCount = 0;
  }
  // A READ of the main block after the identification.
  void ReadMain(const std::string& profile) {
    ASSERT_EQ(Read(profile), IdentResult::Identified);
    ASSERT_TRUE(Ardo_ReadMainBlock(CountRefresh));
    EXPECT_EQ(gRefreshes, 1);
  }
  // An empty reply frame of a whole block (123 data bytes) for a test to fill.
  static void NewBlock() {
    gRxBuf.fill(0);
    gRxBuf[4] = 0x7B;
  }
  // A frame of structure generation 2 (low byte first) built by the test.
  static void Le16(int k, uint16_t v) {
    gRxBuf[static_cast<size_t>(k)] = static_cast<uint8_t>(v);
    gRxBuf[static_cast<size_t>(k + 1)] = static_cast<uint8_t>(v >> 8);
  }
  static void Le32(int k, uint32_t v) {
    Le16(k, static_cast<uint16_t>(v));
    Le16(k + 2, static_cast<uint16_t>(v >> 16));
  }
  static void Be16(int k, uint16_t v) {
    gRxBuf[static_cast<size_t>(k)] = static_cast<uint8_t>(v >> 8);
    gRxBuf[static_cast<size_t>(k + 1)] = static_cast<uint8_t>(v);
  }
  int32_t s2 = 2;
};

// ---- First generation ----

TEST_F(SpeedControlTest, FirstGenerationWithTractionReadsTheMovablePositions) {
  ReadMain("ardo-gen1-settings");
  ASSERT_EQ(gGen2Product, 0);
  ASSERT_NE(gPfArdo_Traction, 0);
  EXPECT_EQ(gArdoScaleBytesPos, 59);
  // Scale bytes 1, 0x80, 0, 0 (no electronic throttle, no auto calibration).
  if (gPfArdo_ETC == 0 && gPfArdo_AutoCal == 0) {
    EXPECT_NEAR(static_cast<double>(gArdo_AppsScaleFactor), 1.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(gArdoCur.SpeedLimit1Apps1V), 7.5, 1e-12);  // 1024 x 1.5 / 1024 x 5
  }
  EXPECT_EQ(gLiftTruckID, 0x1234);
  EXPECT_EQ(gMaxSpeedDifferentialBeforeTraction, 5);
  EXPECT_EQ(gMaxSpeedDifferentialDuringTraction, 6);
  EXPECT_EQ(gIdleMultiplier, 7);
  EXPECT_EQ(gNoiseMargin, 8);
  EXPECT_NEAR(static_cast<double>(gWOTSpeedPerHz), 800.0, 1e-9);  // 625 in 2 us ticks
  EXPECT_EQ(gMaxSpeedDifferential2BeforeTraction, 9);
  EXPECT_EQ(gMaxSpeedDifferential2OnSet, 10);
  EXPECT_NEAR(static_cast<double>(gArdoCur.SpeedLimit1OnHz), 800.0, 1e-9);
  EXPECT_EQ(gArdoCur.EnableSpeed2Limit, 1);
  EXPECT_EQ(gArdoCur.EnableInchingSpeedLimit, 1);
  EXPECT_EQ(gArdoCur.EnableSpeed3Limit, 0);
  // Tuned speeds keep the raw On delay (1000), untuned ones 0.512 ms ticks.
  EXPECT_NEAR(static_cast<double>(gArdoCur.SpeedLimit1OnDelayMs), gPfArdo_Velomance != 0 ? 1000.0 : 512.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(gArdoCur.Speed2ActivationDelayMs), 250.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(gTurnOFFDelayS), 2.5, 1e-12);
  EXPECT_EQ(gArdo_VeloRawSpeed1OffHz, 1250);
  if (gPfArdo_Velomance != 0) {
    // Speed tuning on (option bit 3): the Off frequency holds the raw word.
    EXPECT_EQ(gArdoCur.VelomanceAnyOn, 1);
    EXPECT_EQ(gArdoCur.SpeedLimit1OffHz, 1250.0L);
    EXPECT_EQ(gArdo_Faults, 0x5A);
  }
}

TEST_F(SpeedControlTest, FirstGenerationScaleAndTractionPositionsByModule) {
  gGen2Product = 0;
  NewBlock();
  struct Case {
    int scalePos;
    int32_t etc, traction;
    Real scale;
  } cases[] = {{59, 0, 1, 1.5L}, {51, 0, 0, 1.5L}, {59, 1, 1, 1.0L}};
  for (const Case& k : cases) {
    NewBlock();
    gArdoScaleBytesPos = k.scalePos;
    gArdoLiftTruckIdPos = 49;
    gArdoTractionDiffPos = 51;
    gArdoTractionIdleNoisePos = 53;
    gArdoTractionWotSpeedPos = 55;
    gArdoTractionDiff2Pos = 57;
    gPfArdo_ETC = k.etc;
    gPfArdo_Traction = k.traction;
    gMaxSpeedDifferentialBeforeTraction = 77;
    gRxBuf[static_cast<size_t>(k.scalePos)] = 1;
    gRxBuf[static_cast<size_t>(k.scalePos + 1)] = 0x80;
    Be16(5, 1024);
    Rx_Decode_Main(gRxBuf);
    EXPECT_EQ(gArdo_AppsScaleFactor, k.scale) << k.scalePos;
    EXPECT_NEAR(static_cast<double>(gArdoCur.SpeedLimit1Apps1V), static_cast<double>(5.0L * k.scale), 1e-12);
    if (k.etc != 0) { EXPECT_EQ(gArdo_PulleyDiameter, 1.5L / 16.0L); }
    // Without traction the traction bytes (here the scale) are not read.
    if (k.traction == 0) { EXPECT_EQ(gMaxSpeedDifferentialBeforeTraction, 77); }
  }
}

// ---- Gen 2, structure generation 0 ----

TEST_F(SpeedControlTest, Gen2Structure0FromTheSimulator) {
  ReadMain("ardo-gen2-s0-settings");
  ASSERT_EQ(gGen2Product, 1);
  ASSERT_EQ(gExtDataStructNo, 0);
  EXPECT_EQ(gLiftTruckID, 0);
  EXPECT_EQ(gEcmOptionByte_Cur, 0x40u);
  EXPECT_EQ(gArdoCur.OptionWord, 0x0019);
  EXPECT_EQ(gArdoCur.FaultFlag, 1);
  EXPECT_EQ(gArdoCur.EnableSpeed2Limit, 1);
  EXPECT_EQ(gThrottleIncrementsRaw, 65535);
  EXPECT_NEAR(static_cast<double>(gThrottleIncrements), 65535.0 / 256 * 5 / 1024 * 1000, 1e-9);
  const Real x4 = gPfArdo_ElectricForkLift != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 ||
                          gXds1WideBandSpeedSensorONEnabled != 0
                      ? 4.0L
                      : 1.0L;
  if (gPfArdo_JoyStickApps == 0) { EXPECT_NEAR(static_cast<double>(gArdoCur.SpeedLimit1OnHz), 100.0 * x4, 1e-9); }
  if (gPfArdo_ETC == 0) {
    EXPECT_EQ(gArdo_AppsScaleFactor, 1.0L);  // 512 / 0x0200
    EXPECT_NEAR(static_cast<double>(gArdoCur.SpeedLimit1Apps1V), 100.0 / 1024 * 5, 1e-12);
  }
  if (gPfArdo_Velomance != 0) {
    EXPECT_EQ(gArdoCur.Velomance1AlgorithmTurnedON, 1);
    EXPECT_EQ(gArdoCur.Velomance2AlgorithmTurnedON, 1);
    EXPECT_EQ(gArdoCur.Velomance3AlgorithmTurnedON, 0);
    EXPECT_EQ(gArdoCur.SpeedLimit1OffHz, 1250.0L);  // raw word, not a frequency
  }
}

TEST_F(SpeedControlTest, Gen2RuleOfFourNoiseMarginAndTuningSubstitution) {
  gGen2Product = 1;
  struct Case {
    int32_t efl, wide, joy;
    Real hz;
  } cases[] = {{0, 0, 0, 100}, {1, 0, 0, 400}, {0, 1, 0, 400}, {1, 0, 1, 100}, {0, 1, 1, 400}};
  for (const Case& k : cases) {
    NewBlock();
    gPfArdo_ElectricForkLift = k.efl;
    gXds1WideBandSpeedSensorONEnabled = k.wide;
    gPfArdo_JoyStickApps = k.joy;
    Be16(55, 625);
    Rx_Decode_Main(gRxBuf);
    EXPECT_NEAR(static_cast<double>(gArdoCur.SpeedLimit1OnHz), static_cast<double>(k.hz), 1e-9)
        << k.efl << k.wide << k.joy;
  }
  gPfArdo_ElectricForkLift = gXds1WideBandSpeedSensorONEnabled = gPfArdo_JoyStickApps = 0;
  // Noise margin: factor 16 from a WOT speed of 977 Hz (word 63: 992 Hz),
  // 8 just below (word 64: 976.5625 Hz).
  gPfArdo_Traction = 1;
  gPfArdo_Gen2TractionEnabled = 1;
  for (auto [word, k] : {std::pair<uint16_t, Real>{63, 16}, {64, 8}, {127, 8}, {200, 4}, {400, 2}, {600, 1}}) {
    NewBlock();
    Be16(25, word);
    Be16(23, 1000);
    Rx_Decode_Main(gRxBuf);
    EXPECT_EQ(gNoiseMarginHz, k * 1000.0L * 62500.0L / 16776704.0L) << word;
  }
  // Speed tuning of speeds 1 and 3 (option bits 3 and 5).
  gPfArdo_Traction = gPfArdo_Gen2TractionEnabled = 0;
  gPfArdo_Velomance = 1;
  NewBlock();
  Be16(39, 0x0028);
  Be16(57, 1234);
  Be16(61, 625);
  Be16(65, 4321);
  Rx_Decode_Main(gRxBuf);
  EXPECT_EQ(gArdoCur.VelomanceAnyOn, 1);
  EXPECT_EQ(gArdoCur.SpeedLimit1OffHz, 1234.0L);
  EXPECT_NEAR(static_cast<double>(gArdoCur.SpeedLimit2OffHz), 100.0, 1e-9);
  EXPECT_EQ(gArdoCur.SpeedLimit3OffHz, 4321.0L);
}

TEST_F(SpeedControlTest, Gen2ElectricForkLiftTractionTakesBit14WithItsFields) {
  gGen2Product = 1;
  struct Case {
    int32_t traction, secondForm, efl;
    int32_t enabled;
    Real kp;
  } cases[] = {{1, 1, 1, 1, 0x0102}, {1, 0, 1, 0, -1}, {0, 0, 1, 0, -1}, {1, 1, 0, 0, -1}};
  for (const Case& k : cases) {
    NewBlock();
    gPfArdo_Traction = k.traction;
    gPfArdo_Gen2TractionEnabled = k.secondForm;
    gPfArdo_ElectricForkLift = k.efl;
    gEflTractionEnabled = 0;
    gEflKp = -1;
    Be16(39, 0x4000);  // option word bit 14
    Be16(89, 0x0102);
    Rx_Decode_Main(gRxBuf);
    EXPECT_EQ(gEflTractionEnabled, k.enabled) << k.traction << k.secondForm << k.efl;
    EXPECT_EQ(gEflKp, k.kp) << k.traction << k.secondForm << k.efl;
  }
}

TEST_F(SpeedControlTest, ThresholdScaleAndInputFlipPerLayout) {
  // Track 1 runs backwards (WOT below idle), track 2 forwards.
  struct Case {
    int32_t structNo, etc, joystick;
    Real apps1, apps2;  // speed limit 1 thresholds
  } cases[] = {
      // Gen 2: divisor 0x0100 gives scale 2: 512 -> 5 V, APPS1 mirrored on
      // idle + WOT = (205 + 820) / 1024 x 5 V.
      {0, 0, 0, 1025.0L / 1024.0L * 5.0L - 5.0L, 5.0L},
      // With the electronic throttle the scale stays 1.0 whatever bytes 99-100 say.
      {0, 1, 0, 1025.0L / 1024.0L * 5.0L - 2.5L, 2.5L},
      // Structure 1: 256 -> 1.25 V of a 5 V input, mirrored on idle + WOT = 5 V.
      {1, 0, 0, 3.75L, 1.25L},
      // A joystick accelerator is never mirrored.
      {1, 0, 1, 1.25L, 1.25L},
  };
  for (const Case& k : cases) {
    NewBlock();
    gArdo_AppsScaleFactor = 1.0L;
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = k.joystick;
    gArdo_WOTApps1V = 1.0L;
    gArdo_IdleApps1V = 4.0L;
    if (k.structNo == 0) {
      gGen2Product = 1;
      gPfArdo_ETC = k.etc;
      Be16(11, 205);  // WOT APPS1
      Be16(13, 820);  // WOT APPS2
      Be16(15, 820);  // idle APPS1
      Be16(17, 205);  // idle APPS2
      Be16(43, 512);
      Be16(45, 512);
      gRxBuf[99] = 0x01;
      Rx_Decode_Main(gRxBuf);
    } else {
      gGen2Product = 1;
      gWOTApps1V = gIdleApps2V = 1.0L;
      gIdleApps1V = gWOTApps2V = 4.0L;
      Be16(13, 256);
      Be16(15, 256);
      Be16(63, 256);
      Be16(65, 256);
      gRxBuf[83] = 0x02;
      int32_t s1 = 1;
      Rx_Decode_Main2(gRxBuf, s1);
      ASSERT_EQ(gInputFullScale, 5.0L);
      EXPECT_EQ(gArdoCur.SpeedLimit4Apps1V, k.apps1);
      EXPECT_EQ(gArdoCur.SpeedLimit4Apps2V, k.apps2);
    }
    EXPECT_EQ(gArdoCur.SpeedLimit1Apps1V, k.apps1) << k.structNo << k.etc << k.joystick;
    EXPECT_EQ(gArdoCur.SpeedLimit1Apps2V, k.apps2) << k.structNo << k.etc << k.joystick;
  }
}

TEST_F(SpeedControlTest, NoiseMarginFactorBoundaryAt977) {
  gGen2Product = 1;
  gPfArdo_Traction = 1;
  gPfArdo_Gen2TractionEnabled = 1;
  NewBlock();
  Be16(23, 1000);
  Rx_Decode_Main(gRxBuf);
  // WOT word 0 gives 0 Hz: factor 1.
  EXPECT_EQ(gNoiseMarginHz, 1000.0L * 62500.0L / 16776704.0L);
  EXPECT_EQ(gWOTSpeedPerHz, 0.0L);
}

// ---- Structure generation 1 ----

TEST_F(SpeedControlTest, Structure1FromTheSimulator) {
  ASSERT_EQ(Read("ardo-s1-settings"), IdentResult::Identified);
  // The moving-speed option bit (20) on a module that may lack the feature.
  std::vector<uint8_t> block = Sim_Block(0x65, 0x00, 0);
  block[8 - 5] |= 0x10;
  Sim_SetBlock(0x65, 0x00, 0, block);
  ASSERT_TRUE(Ardo_ReadMainBlock(CountRefresh));
  ASSERT_EQ(gExtDataStructNo, 1);
  EXPECT_EQ(gArdoCur.OptionWord, 0x100403);
  EXPECT_EQ(gArdoCur.Velomance4AlgorithmTurnedON, 1);  // bit 10, whatever the feature says
  EXPECT_EQ(gArdoCur.EnableSpeed2Limit, 1);
  EXPECT_EQ(gArdoCur.EnableSpeed3Limit, 1);
  EXPECT_EQ(gArdoCur.FaultFlag, 1);  // status bit 5 alone
  EXPECT_EQ(gArdoCur.Xds1MovingSpeedTurnedON, gPfArdo_Ardo1MovingSpeedEnabled != 0 ? 1 : 0);
  EXPECT_EQ(gArdoCur.SpeedLimit4OffHz, 1250.0L);  // speed 4 tuned: raw word
  EXPECT_NEAR(static_cast<double>(gArdoCur.Speed4ActivationDelayMs), 750.0, 1e-9);
  if (gPfTelem_BigQuill == 0 && gPfArdo_Gen2ETC == 0) {
    EXPECT_EQ(gArdo_AppsScaleFactor, 1.0L);
    EXPECT_NEAR(static_cast<double>(gArdoCur.SpeedLimit4Apps1V),
                static_cast<double>(256.0L / 1024.0L * gInputFullScale), 1e-12);
  }
}

TEST_F(SpeedControlTest, Structure1StepperSpeedsAndBigQuill) {
  int32_t s1 = 1;
  gPfArdo_Gen2ETC = 1;
  NewBlock();
  gRxBuf[54] = 2;  // micro-stepping: d = 4
  Be16(57, 1000);
  Be16(59, 1000);
  Be16(61, 100);
  gReqIdSub = 0x24;
  Rx_Decode_Main2(gRxBuf, s1);
  ASSERT_NE(gPfArdo_Gen2ETC, 0);  // ID sub-byte 0x24: Gen 2 throttle actuator
  ASSERT_EQ(gPfTelem_BigQuill, 0);
  EXPECT_EQ(gArdo_StepperMotorIndexSpeed, 500);
  EXPECT_EQ(gArdo_StepperMotorStartSpeed, 500);
  EXPECT_EQ(gArdo_StepperMotorMaxSpeed, 50000);
  EXPECT_EQ(gArdo_AppsScaleFactor, 1.0L);
  // BigQuill: the status word is read for the flags, then cleared.
  gPfTelem_BigQuill = 1;
  NewBlock();
  Be16(11, 0x0120);
  Rx_Decode_Main2(gRxBuf, s1);
  EXPECT_EQ(gArdoCur.FaultFlag, 1);
  EXPECT_EQ(gArdoCur.StatusWord, 0);
  EXPECT_EQ(gArdo_AppsScaleFactor, 1.0L);
}

// ---- Structure generation 2 and the extended blocks ----

TEST_F(SpeedControlTest, CanSpanRoutines) {
  struct A {
    int32_t a, b;
    Real r;
  } as[] = {{0, 900, 1000}, {-900, 900, -1000}, {-450, 900, 1000}, {0, -900, 1000}};
  for (A k : as) EXPECT_NEAR(static_cast<double>(Rx_Field_A(k.a, k.b)), static_cast<double>(k.r), 1e-9);
  struct B {
    Real x;
    int32_t n;
    Real r;
  } bs[] = {{1000, -1, -1000}, {1000, 0, 0}, {-1000, -5, 1000}};
  for (B k : bs) EXPECT_EQ(Rx_Field_B(k.x, k.n), k.r);
}

// PROGRAM sends the signed-values switch as the high nibble 0xF of byte
// 113: it reads back as the switch, 1, as the module's own 0x1 does.
TEST_F(SpeedControlTest, SignedValuesNibbleReadsAsASwitch) {
  for (uint8_t byte113 : {uint8_t{0x11}, uint8_t{0xF1}, uint8_t{0x01}}) {
    ASSERT_EQ(Read("ardo-s2-settings"), IdentResult::Identified);
    std::vector<uint8_t> block = Sim_Block(0x65, 0x00, 0);
    block[113 - 5] = byte113;
    Sim_SetBlock(0x65, 0x00, 0, block);
    ASSERT_TRUE(Ardo_ReadMainBlock(CountRefresh));
    const CanBusRec& r = gPfArdo_CANBasedApps != 0 ? gArdoCur.ArdoCanAppsRec : gArdoCur.ArdoChassisCanRec;
    EXPECT_EQ(r.SignedValues, byte113 >= 0x10 ? 1u : 0u) << int(byte113);
    EXPECT_EQ(r.OffsetNegative, 1u) << int(byte113);
    Sim_Stop();
  }
}

TEST_F(SpeedControlTest, Structure2MainBlockAndCanPart) {
  ReadMain("ardo-s2-settings");
  ASSERT_EQ(gExtDataStructNo, 2);
  const ArdoSettings& c = gArdoCur;
  EXPECT_EQ(c.Xds2CAN1QuillZoneSlaveNoWFault, 10);  // status 0x00A5, bits 4-7
  // Option bits 16, 18 and 23: the park-brake input stays, speed B goes off.
  EXPECT_EQ(c.Xds2ECMIOPinsParkBrakeInputOn, 1);
  EXPECT_EQ(c.Xds2ECMIOPinsSpeedBInputOn, 0);
  EXPECT_EQ(gArdo_StatusBit15, 1);
  EXPECT_EQ(c.Xds2ZonePriorityCountA, 9);
  EXPECT_EQ(gArdoNew.Xds2ZonePriorityCountB, 10);
  EXPECT_EQ(c.Xds2ZoneStopIdleApps1Dig, 200);
  EXPECT_EQ(c.Xds2ZoneStopIdleApps2Dig, 200);
  EXPECT_EQ(c.Xds2ZoneStopZoneStopResetDelayMs, 120);
  EXPECT_EQ(c.Xds2ZoneStopZoneStopUseIR, 1);
  EXPECT_EQ(c.Xds2ZoneStopZoneStopUseLumbrel, 1);
  if (gPfArdo_PctThrottleEnabled != 0) { EXPECT_EQ(c.SpeedLimit1Apps1Dig, 300); }
  if (gPfArdo_Velomance != 0) { EXPECT_EQ(c.SpeedLimit1OffHz, 1250.0L); }
  // CAN part: byte 113 = 0x01 with O = 500, raw range 0 (AppsMax, 103) to
  // 0xFF00 (AppsMin, 85); S = 512; id bytes 00 01 00 80. The sign extension
  // of a signed range is CanRecordCopiesKeepTheirRealsExact's.
  const CanBusRec& r = gPfArdo_CANBasedApps != 0 ? c.ArdoCanAppsRec : c.ArdoChassisCanRec;
  EXPECT_EQ(r.OffsetRaw, -500);
  EXPECT_EQ(r.SignedValues, 0u);
  EXPECT_EQ(r.OffsetNegative, 1u);
  EXPECT_EQ(r.AppsMax, 0);
  EXPECT_EQ(r.AppsMin, 0xFF00);
  EXPECT_EQ(r.ScaleRaw, 512u);
  EXPECT_EQ(r.SpeedScale, 512u);
  EXPECT_EQ(r.ScaleFactor, 2.0L);
  EXPECT_EQ(r.CanId, 0x100u);
  EXPECT_EQ(r.CanIdExtended, 1u);
  EXPECT_EQ(r.A1ByteLength, 1u);
  EXPECT_EQ(r.A2ByteLength, 2u);
  EXPECT_EQ(r.Span, Rx_Field_A(const_cast<int32_t&>(r.AppsMin), const_cast<int32_t&>(r.AppsMax)));
  EXPECT_EQ(r.SpanOffset, Rx_Field_B(const_cast<Real&>(r.Span), const_cast<int32_t&>(r.AppsMax)));
  EXPECT_EQ(gChassisCanType, 0x6901);
  EXPECT_EQ(c.ChassisCanType, 0x6901);
  EXPECT_EQ(gCanAppsWord2, 0x4321);
  EXPECT_EQ(c.GearCanRec.SpecWord, 0x0A0B);
  EXPECT_EQ(gArdoNew.GearCanRec.SpecWord, 0x0A0B);
}

TEST_F(SpeedControlTest, Structure2OptionBitsAndSharedZoneBytes) {
  struct Case {
    uint32_t caps, opt;
    int32_t velo1, anyOn, parkBrake, speedB;
  } cases[] = {
      {0x0000, 0x000000F0, 7, 7, 0, 0},  // no speed tuning: its flags keep their values
      {0x0001, 0x00000010, 1, 1, 0, 0},
      {0x0001, 0x00850000, 0, 0, 1, 0},  // bits 16, 18, 23: speed B goes off
      {0x0001, 0x00050000, 0, 0, 0, 1},  // bit 23 clear: the park brake goes off
  };
  for (const Case& k : cases) {
    NewBlock();
    Le32(5, k.caps);
    Le32(9, k.opt);
    gArdoCur.Velomance1AlgorithmTurnedON = 7;
    gArdoCur.VelomanceAnyOn = 7;
    Rx_Decode_Main3(gRxBuf, s2);
    EXPECT_EQ(gArdoCur.Velomance1AlgorithmTurnedON, k.velo1) << std::hex << k.opt;
    EXPECT_EQ(gArdoCur.VelomanceAnyOn, k.anyOn) << std::hex << k.opt;
    EXPECT_EQ(gArdoCur.Xds2ECMIOPinsParkBrakeInputOn, k.parkBrake) << std::hex << k.opt;
    EXPECT_EQ(gArdoCur.Xds2ECMIOPinsSpeedBInputOn, k.speedB) << std::hex << k.opt;
  }
  // Bytes 81-84 are the transition speeds and the zone-stop values at once.
  NewBlock();
  Le32(5, 1u << 13);
  Le16(81, 625);
  Le16(83, 1250);
  Rx_Decode_Main3(gRxBuf, s2);
  ASSERT_NE(gPfArdo_Speed12TransitionsCapable, 0);
  EXPECT_NEAR(static_cast<double>(gArdoCur.Speed1To2TransitionsTransitionsSpeed1), 100.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(gArdoCur.Speed1To2TransitionsTransitionsSpeed2), 50.0, 1e-9);
  EXPECT_EQ(gArdoCur.Xds2ZoneStopIdleApps1Dig, 625);
  EXPECT_EQ(gArdoNew.Xds2ZoneStopIdleApps2Dig, 625);
  EXPECT_NEAR(static_cast<double>(gArdoCur.Xds2ZoneStop0SpeedHz), 50.0, 1e-9);
}

TEST_F(SpeedControlTest, Block1SpeedTuningAndCountThresholds) {
  struct Case {
    int32_t velomance, pct;
    Real off6, apps5V, apps7V;
    uint16_t apps5Dig;
  } cases[] = {
      // Without the feature the earlier flag of speed 6 (on) still selects
      // the raw Off word.
      {0, 0, 1234.0L, 2.5L, 5.0L * 100 / 1024, 0},
      // With it bits 4-7 (all 0) switch speed 6's tuning off.
      {1, 0, 62500.0L / 1234.0L, 2.5L, 5.0L * 100 / 1024, 0},
      // Counts: speeds 5 and 6 get volts, 7 and 8 keep what they held.
      {0, 1, 1234.0L, -1.0L, 9.0L, 512},
  };
  for (const Case& k : cases) {
    NewBlock();
    gPfArdo_Velomance = k.velomance;
    gPfArdo_PctThrottleEnabled = k.pct;
    gInputFullScale = 5.0L;
    gArdoCur.Xds2Velomance6AlgorithmTurnedON = 1;
    gArdoCur.VelomanceAnyOn = 1;
    gArdoCur.Xds2SpeedLimit7Apps1V = 9.0L;
    Le16(15, 512);  // APPS 1 of speed 5
    Le16(19, 100);  // APPS 1 of speed 7
    Le16(41, 1234);  // Off period of speed 6
    Rx_Decode_65_Blk1(gRxBuf, s2);
    const ArdoSettings& c = gArdoCur;
    EXPECT_EQ(c.VelomanceAnyOn, 1) << k.velomance << k.pct;  // the main block's 1 stays
    EXPECT_NEAR(static_cast<double>(c.Xds2SpeedLimit6OffHz), static_cast<double>(k.off6), 1e-9)
        << k.velomance << k.pct;
    EXPECT_NEAR(static_cast<double>(c.Xds2SpeedLimit7Apps1V), static_cast<double>(k.apps7V), 1e-12)
        << k.velomance << k.pct;
    if (k.pct != 0) {
      EXPECT_EQ(c.Xds2SpeedLimit5Apps1Dig, k.apps5Dig);
      EXPECT_EQ(c.Xds2SpeedLimit5Apps1V, Sensor_CountsToValue_A(k.apps5Dig));
    } else {
      EXPECT_EQ(c.Xds2SpeedLimit5Apps1V, k.apps5V);
    }
  }
}

TEST_F(SpeedControlTest, Blocks3To5FromBuiltFrames) {
  // Block 3: the two feature switches and the customer ECM CAN bit.
  struct Case {
    int32_t feature, ecmCan;
    uint8_t byte15, byte59, kept15, kept59;
  } cases[] = {{0, 1, 0x03, 0x00, 0x02, 0x01}, {1, 0, 0x03, 0xFF, 0x03, 0xFE}};
  for (const Case& k : cases) {
    NewBlock();
    gPfArdo_SpeedChangeIdlePlugging = k.feature;
    gArdoCur.Xds2CustomerECMCANCustomerECMCANOn = k.ecmCan;
    gRxBuf[15] = gRxBuf[16] = k.byte15;
    gRxBuf[59] = k.byte59;
    Rx_Decode_65_Blk3(gRxBuf, s2);
    EXPECT_EQ(gArdo_Xds2SpdChangeIdlePluggingSettings[0], k.kept15) << k.feature;
    EXPECT_EQ(gArdo_Xds2SpdChangeIdlePluggingSettings[1], k.kept15) << k.feature;
    EXPECT_EQ(gIoOptions[0], k.kept59) << k.ecmCan;
    EXPECT_EQ(gIoOptionsNew[0], k.kept59) << k.ecmCan;
  }
  // Block 4: only 0xFFFF means no maximum speed.
  NewBlock();
  Le16(15, 0xFFFE);
  Rx_Decode_65_Blk4(gRxBuf, s2);
  EXPECT_EQ(gArdoCur.VehicleMaxSpeedHz, 0xFFFE);
  EXPECT_EQ(gSpeedConvDiv, 0xFFFE);
  NewBlock();
  Le16(15, 0xFFFF);
  Rx_Decode_65_Blk4(gRxBuf, s2);
  EXPECT_EQ(gArdoCur.VehicleMaxSpeedHz, 0);
  EXPECT_EQ(gSpeedConvDiv, 0);
  // Block 5 without the second compensation: 1024 counts, nothing read from
  // byte 103 on.
  NewBlock();
  gPfArdo_PctThrottleEnabled = 0;
  gPfArdo_ForwRevAsymetricComp2 = 0;
  gTelemCur.Xds2ImpactHornOnTime10MSIncrements = 99;
  Le16(95, 512);
  Le16(119, 25);
  Rx_Decode_65_Blk5(gRxBuf, s2);
  EXPECT_EQ(gAdcFullCount, 1024);
  EXPECT_EQ(gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp, Input_Full_Scale() * 512.0L / 1024.0L);
  EXPECT_EQ(gTelemCur.Xds2ImpactHornOnTime10MSIncrements, 99);
}

TEST_F(SpeedControlTest, NetworkEngineVersionClamp) {
  struct Case {
    int32_t auxIgn;
    uint8_t in;
    int32_t out;
  } cases[] = {{1, 0, 1}, {1, 1, 255}, {1, 14, 14}, {1, 15, 255}, {0, 0, 0}, {0, 2, 255}};
  for (const Case& k : cases) {
    NewBlock();
    gPfArdo_PWMApps = 1;
    gPfArdo_MoreFlgsAuxIGNEN = k.auxIgn;
    gRxBuf[126] = k.in;
    gReqIdSub = 0x42;
    Rx_Decode_Main3(gRxBuf, s2);
    EXPECT_EQ(gArdo_NetworkEngineVersion, k.out) << k.auxIgn << " " << int(k.in);
  }
  // A scale word of 0 gives the factor 1.0 and the speed scale 30.
  EXPECT_EQ(gArdoCur.ArdoChassisCanRec.ScaleFactor, 1.0L);
  EXPECT_EQ(gArdoCur.ArdoChassisCanRec.SpeedScale, 30u);
}

TEST_F(SpeedControlTest, ReadIssuesTheBlockRequestsInOrderAndDecodesThem) {
  ReadMain("ardo-s2-settings");
  // The binary inputs of I/O logic byte 10 (frame byte 67) as a module
  // holds them with that function on: 0xAA.
  std::vector<uint8_t> io = Sim_Block(0x65, 0x00, 2);
  io[67 - 5] = 0xAA;
  Sim_SetBlock(0x65, 0x00, 2, io);
  // And a head word in block 7 (frame bytes 13-14), which its decoder keeps.
  std::vector<uint8_t> b7 = Sim_Block(0x65, 0x00, 7);
  b7[13 - 5] = 0x77;
  b7[14 - 5] = 0x07;
  Sim_SetBlock(0x65, 0x00, 7, b7);
  Sim_ClearReceived();
  ASSERT_NE(gPfArdo_6SpeedSupportZoneStop, 0);
  ASSERT_NE(gPfArdo_ForwAndRevSpeedsForSpeeds18, 0);
  ASSERT_NE(gPfArdo_PluggingCapable, 0);
  EXPECT_EQ(Ardo_ReadXdsBlocks(CountRefresh), 7);
  const auto& frames = Sim_Received();
  std::vector<int> blocks;
  for (const auto& f : frames) {
    ASSERT_GE(f.size(), 7u);
    EXPECT_EQ(f[0], 0x65);
    EXPECT_EQ(f[2], 0x0F);
    EXPECT_EQ(f[3], 0x00);
    EXPECT_EQ(f[4], 3);
    EXPECT_EQ(f[6], 0);
    blocks.push_back(f[5]);
  }
  EXPECT_EQ(blocks, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(gRefreshes, 1 + 7);
  EXPECT_TRUE(Texts().empty());

  const ArdoSettings& c = gArdoCur;
  // Block 1.
  EXPECT_EQ(XdsBlockHeaders[0].Header, 0x11111111u);
  EXPECT_EQ(c.Xds2EnableSpeed5, 1);
  EXPECT_EQ(c.Xds2EnableSpeed8, 1);
  EXPECT_EQ(c.Xds2AntiSaturationForSpeed5, 1);
  EXPECT_EQ(c.Xds2AntiSaturationForSpeed7, 0);
  EXPECT_EQ(c.Xds2ECMIOPinsSpeedCInputOn, 1);
  EXPECT_EQ(gArdo_Xds2ChassisCANUseCANLandSpeed, 1);
  EXPECT_EQ(c.Xds2ECMIOPinsZoneSpeedForInputF, 8);
  EXPECT_EQ(gArdo_AppsSyncSpeed5, 1);
  EXPECT_EQ(gArdo_Xds2ChassisCANDrvr2Delay, 300);
  EXPECT_EQ(gArdo_Xds2ChassisCANDrvr4Delay, 400);
  EXPECT_EQ(gArdo_Xds2ChassisCANDrvr3Item, 3);
  EXPECT_EQ(c.GearCanRec.MaxSpeedMph, 15);
  EXPECT_EQ(gArdoNew.GearCanRec.MaxSpeedMph, 15);
  EXPECT_NEAR(static_cast<double>(c.Xds2SpeedLimit5OnDelayMs), 512.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(c.Xds2Speed6ActivationDelayMs), 250.0, 1e-9);
  EXPECT_EQ(gArdo_VeloRawSpeed6OffHz, 1234);
  if (gPfArdo_PctThrottleEnabled != 0) { EXPECT_EQ(c.Xds2SpeedLimit5Apps1Dig, 400); }
  // Block 2: ramps 2048 -> 1.02375 s, 256 -> 8.19 s; aux ignition 0x88.
  EXPECT_NEAR(static_cast<double>(c.Xds2ThrottleRampRampTimeToSlowSpeed1), 1.02375, 1e-12);
  EXPECT_NEAR(static_cast<double>(c.Xds2ThrottleRampRampTimeToFastSpeed1), 8.19, 1e-12);
  EXPECT_NEAR(static_cast<double>(c.Xds2ThrottleRampRampTimeToSlow0Speed), 1.02375, 1e-12);
  EXPECT_EQ(c.Xds2ThrottleRampRampSpeed1On, 1);
  EXPECT_EQ(c.Xds2ThrottleRampRampSpeed3On, 1);
  EXPECT_EQ(c.Xds2ThrottleRampRamp0SpeedOn, 1);
  EXPECT_EQ(c.Xds2ThrottleRampRampSpeed2On, 0);
  if (gPfArdo_IOLogicEnabled != 0) {
    EXPECT_EQ(gAuxIgnSource, 8);
    EXPECT_EQ(gAuxIgnOn, 1);
    EXPECT_EQ(gAuxIgnFromCan, 1);
    EXPECT_EQ(gAuxIgnFromInput, 0);
    EXPECT_EQ(gAuxTachEngOff, gPfArdo_AuxTachSignalENGOff != 0 ? 1 : 0);
    EXPECT_EQ(gAuxIgnSourceSaved, 8);
    EXPECT_EQ(IoLogicBlock.InputDevice, static_cast<int32_t>(0xA3A2A1A0u));
    EXPECT_EQ(gIoLogicBlockNew.Bytes[37], 0xA0 + 43);
    EXPECT_EQ(gIoBinaryLastSel, 8);  // byte 10, 0xAA: input D is the highest selected
  }
  // Block 3.
  EXPECT_EQ(gArdo_Xds2SpdChangeIdlePluggingSettings[0], gPfArdo_SpeedChangeIdlePlugging != 0 ? 3 : 2);
  EXPECT_EQ(gArdo_Xds2SpdChangeIdlePluggingSettings[2], 0x40);
  EXPECT_EQ(gIoOptions[0], c.Xds2CustomerECMCANCustomerECMCANOn != 0 ? 0xFF : 0xFE);
  EXPECT_EQ(gIoOptionsNew, gIoOptions);
  EXPECT_EQ(c.Xds2CustomerECMCANCustomerECMCANType, 0x1234);
  EXPECT_EQ(gArdo_Xds2CustomerECMCANCustomerECMCANType, 0x1234);
  // Block 4.
  EXPECT_EQ(c.VehicleMaxSpeedHz, 1000);
  EXPECT_EQ(gSpeedConvDiv, 1000);
  EXPECT_EQ(gSpeedConvMul, 25 * 256);
  EXPECT_EQ(c.CanSteerAngleParams.CanId, 0x0CF00400u);
  EXPECT_EQ(c.CanSteerAngleParams.Data[0], 0x11);
  EXPECT_EQ(gArdoNew.CanParkFootBrakeParams.CanId, 0x0CF00700u);
  EXPECT_EQ(gArdoNew.CanParkFootBrakeParams.Data[13], 0x77);
  EXPECT_EQ(c.CanSteerData[25], 26);
  // Block 5.
  EXPECT_EQ(gAdcFullCount, gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024);
  EXPECT_EQ(c.CanAltFootBrakeParams.CanId, 0x0CF00800u);
  EXPECT_EQ(gArdoNew.CanTachParams.Data[13], 0x99);
  const Real fs = Input_Full_Scale();
  EXPECT_EQ(gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp, fs * 2048.0L / gAdcFullCount);
  EXPECT_NEAR(static_cast<double>(gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp2),
              gXds1WideBandSpeedSensorONEnabled != 0 ? 400.0 : 100.0, 1e-9);
  if (gPfArdo_ForwRevAsymetricComp2 != 0) {
    EXPECT_EQ(gTelemCur.Xds2ImpactXYOn, 1);
    EXPECT_EQ(gTelemCur.Xds2ImpactZOn, 1);
    EXPECT_EQ(gTelemCur.Xds2ImpactHornOn, 0);
    EXPECT_EQ(gTelemCur.Xds2ImpactZCompensation, -256.0L * 0.002929687L);
    EXPECT_EQ(gTelemCur.Xds2ImpactHornOnTime10MSIncrements, 250);
    EXPECT_EQ(gTelemCur.Xds2ImpactDateOfFileEdit, "07-04-2024");
  }
  // Block 6: speeds 1 and 3 on.
  const SpeedSetArray& s = c.Xds2SeparateSpeedLimits;
  EXPECT_EQ(s[0].On, 1);
  EXPECT_EQ(s[1].On, 0);
  EXPECT_EQ(s[2].On, 1);
  for (int32_t code : gArdo_Xds2SeparateSpeedAppsSync) EXPECT_EQ(code, -1);
  EXPECT_EQ(gArdo_Xds2SeparateSpeedRaw[7][6], 8);
  EXPECT_NEAR(static_cast<double>(s[7].ActivationDelayMs), 80.0, 1e-9);
  // Block 7: the header goes back bit for bit.
  EXPECT_EQ(XdsBlockHeaders[6].Header, 0x04030201u);
  EXPECT_EQ(XdsBlockHeaders[6].OptionWordCur, 0x0777);
}

TEST_F(SpeedControlTest, Block5IsRequestedWhenBlock4Fails) {
  ReadMain("ardo-s2-settings");
  Sim_ClearReceived();
  // Blocks 1, 2 and 3 take one exchange each; block 4's fails.
  Sim_InjectFault(SimFault_ReplyCode, 4, 1, 0x21);
  Ardo_ReadXdsBlocks(CountRefresh);
  std::vector<int> blocks;
  for (const auto& f : Sim_Received())
    if (blocks.empty() || blocks.back() != f[5]) blocks.push_back(f[5]);
  EXPECT_EQ(blocks, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(gArdoCur.VehicleMaxSpeedMph, 0);  // block 4 not decoded
  EXPECT_NE(gAdcFullCount, 0);                // block 5 decoded
  EXPECT_EQ(gRefreshes, 1 + 6);
  EXPECT_FALSE(Texts().empty());  // the transaction reported the failure
}

TEST_F(SpeedControlTest, OtherStructureGenerationsRefreshWithoutDecoding) {
  gExtDataStructNo = 1;
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  Start("ardo-s2-settings");
  Open();
  EXPECT_EQ(Ardo_ReadXdsBlocks(CountRefresh), 2);
  EXPECT_EQ(gRefreshes, 2);
  EXPECT_EQ(XdsBlockHeaders[5].Header, 0u);
  EXPECT_EQ(XdsBlockHeaders[6].Header, 0u);
}

// ---- Faults mended ----

TEST_F(SpeedControlTest, ChassisCanIdentifierCountIsClampedToListAndFrame) {
  gPfArdo_EnhancedLowForksCANReverse = 1;
  gChassisCanType = 0x7900;
  int32_t st = 2;
  struct Case {
    uint16_t count;
    uint16_t kept;
  } cases[] = {{3, 3}, {10, 10}, {11, 10}, {0xFFFF, 10}};
  for (const Case& k : cases) {
    NewBlock();
    Le16(85, k.count);
    for (int i = 0; i * 4 + 87 + 3 <= 128; ++i) Le32(87 + 4 * i, 0x100u * (i + 1));
    gRxBuf[127] = 0xEE;
    gRxBuf[128] = 0xEE;
    gCanIdList.fill(0xDEAD);
    Rx_Decode_65_Blk1(gRxBuf, st);
    EXPECT_EQ(gCanIdListCount, k.kept) << k.count;
    for (int i = 0; i < 11; ++i)
      EXPECT_EQ(gCanIdList[static_cast<size_t>(i)], i < k.kept ? 0x100u * (i + 1) : 0u) << k.count << " " << i;
  }
  // Case A without CAN-APPS, count 3: gear 0x100, steering 0x200, spare 0x300.
  EXPECT_EQ(gArdoCur.GearCanRec.CanId, 0x100u);
  EXPECT_EQ(gArdoNew.ArdoCanAppsRec.CanId, 0x100u);
  EXPECT_EQ(gArdoCur.CanSteerAngleParams.CanId, 0x200u);
  EXPECT_EQ(gArdoNew.CanSpareParams.CanId, 0x300u);
  EXPECT_EQ(gArdoCur.GearCanRec.Flags & 2u, 2u);  // bytes 77-78 are 0
}

TEST_F(SpeedControlTest, CanRecordCopiesKeepTheirRealsExact) {
  // The 152-byte record is copied as a record: every extended real of the
  // work record arrives unchanged in both instances.
  gPfArdo_CANBasedApps = 1;
  NewBlock();
  Le16(85, 7);
  Le16(103, 0xFF00);
  gRxBuf[113] = 0x10;
  Le16(109, 300);
  // The gear record goes to New as its 18 saved bytes: the high half of
  // New's Flags word stays.
  gArdoCur.GearCanRec.Flags = 0x0002;
  gArdoNew.GearCanRec.Flags = 0x00050000;
  Rx_Decode_Main3(gRxBuf, s2);
  EXPECT_EQ(gArdoNew.GearCanRec.Flags, 0x00050002u);
  const CanBusRec& w = gCanBusRecWork;
  EXPECT_EQ(w.ScaleFactor, 300.0L / 256.0L);
  EXPECT_EQ(w.Span, 256.0L / 0.9L);
  EXPECT_EQ(w.SpanOffset, -(256.0L / 0.9L));
  for (const CanBusRec* r : {&gArdoCur.ArdoCanAppsRec, &gArdoNew.ArdoCanAppsRec}) {
    EXPECT_EQ(r->ScaleFactor, w.ScaleFactor);
    EXPECT_EQ(r->Span, w.Span);
    EXPECT_EQ(r->SpanOffset, w.SpanOffset);
    EXPECT_EQ(r->Offset, w.Offset);
  }
}

TEST_F(SpeedControlTest, Block2ChassisStructureTimingAndIdentifier) {
  gPfArdo_CANBasedApps = 1;
  gPfArdo_DualCANChassisCANBusDataStruct = 1;
  gPfArdo_DualChassisCANBusses = 1;
  gArdoCur.ArdoCanAppsRec.BitRate = 250;
  gArdoCur.ArdoCanAppsRec.SamplePointPct = 80;
  struct Case {
    uint16_t timing;
    uint8_t flags;
    uint16_t rate, sample;
    uint32_t on;
  } cases[] = {{0x81F4, 0x11, 500, 87, 1}, {0xC1F4, 0x11, 500, 87, 1}, {0x01F4, 0x11, 500, 75, 1},
               {0x81F4, 0x01, 250, 80, 0}};
  for (const Case& k : cases) {
    NewBlock();
    Le32(39, 0x98FEF100);
    Le16(43, k.timing);
    gRxBuf[45] = k.flags;
    Rx_Decode_65_Blk2(gRxBuf, s2);
    const CanBusRec& r = gArdoCur.ArdoChassisCanRec;
    EXPECT_EQ(r.BitRate, k.rate) << k.timing;
    EXPECT_EQ(r.SamplePointPct, k.sample) << k.timing;
    EXPECT_EQ(r.ChassisCanOn, k.on);
    EXPECT_EQ(gArdoCur.Xds2ChassisCANChassisCANOn, static_cast<int32_t>(k.on));
    EXPECT_EQ(r.CanId, 0x18FEF100u);
    EXPECT_EQ(r.CanIdExtended, 1u);
    EXPECT_EQ(r.SpeedScale, 30u);  // word 0
    EXPECT_EQ(gArdoNew.ChassisCanStruct18[10], 0);  // the New copy keeps the 0
  }
  // Without CAN-APPS the structure is still copied, the record not touched.
  gPfArdo_CANBasedApps = 0;
  gArdoCur.ArdoChassisCanRec.CanId = 0x55;
  gArdoCur.Xds2ChassisCANChassisCANOn = 7;
  gRxBuf[42] = 0x18;
  Rx_Decode_65_Blk2(gRxBuf, s2);
  EXPECT_EQ(gArdoCur.ArdoChassisCanRec.CanId, 0x55u);
  EXPECT_EQ(gArdoCur.Xds2ChassisCANChassisCANOn, 7);
  EXPECT_EQ(gArdoNew.ChassisCanStruct18[3], 0x18);
}

TEST_F(SpeedControlTest, Block6SeparateLimitsWithTuningAndWideBand) {
  gArdoCur.Velomance2AlgorithmTurnedON = 1;
  gXds1WideBandSpeedSensorONEnabled = 1;
  NewBlock();
  Le32(9, 0x05);
  for (int n = 0; n < 8; ++n) {
    Le16(15 + 14 * n + 4, 625);
    Le16(15 + 14 * n + 6, 625);
    Le16(15 + 14 * n + 8, 1000);
  }
  Rx_Decode_65_Blk6(gRxBuf, s2);
  const SpeedSetArray& s = gArdoCur.Xds2SeparateSpeedLimits;
  EXPECT_NEAR(static_cast<double>(s[0].OffHz), 400.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(s[1].OnHz), 400.0, 1e-9);
  EXPECT_EQ(s[1].OffHz, 625.0L);
  EXPECT_EQ(s[1].OnDelayMs, 1000.0L);
  EXPECT_NEAR(static_cast<double>(s[0].OnDelayMs), 512.0, 1e-9);
}

TEST_F(SpeedControlTest, Block2AuxIgnitionSourceCodes) {
  gPfArdo_IOLogicEnabled = 1;
  struct Case {
    int32_t tachFlag;
    uint8_t byte110;
    uint8_t source;
    int32_t on, fromInput, fromCan, tach;
  } cases[] = {{1, 0x88, 8, 1, 0, 1, 1}, {0, 0x88, 8, 1, 0, 1, 0}, {1, 0x00, 1, 0, 0, 0, 0},
               {1, 0x01, 1, 0, 0, 0, 0}, {1, 0x02, 2, 1, 1, 0, 0}, {1, 0x85, 5, 1, 1, 0, 1}};
  for (const Case& k : cases) {
    NewBlock();
    gPfArdo_AuxTachSignalENGOff = k.tachFlag;
    gAuxIgnFromInput = gAuxIgnFromCan = 7;
    gRxBuf[110] = k.byte110;
    Rx_Decode_65_Blk2(gRxBuf, s2);
    EXPECT_EQ(gAuxIgnSource, k.source) << int(k.byte110);
    EXPECT_EQ(gAuxIgnOn, k.on) << int(k.byte110);
    EXPECT_EQ(gAuxIgnFromInput, k.fromInput) << int(k.byte110);
    EXPECT_EQ(gAuxIgnFromCan, k.fromCan) << int(k.byte110);
    EXPECT_EQ(gAuxTachEngOff, k.tach) << int(k.byte110);
    EXPECT_EQ(gAuxIgnSourceSaved, k.source);
  }
  // Without I/O logic the structure and the aux-ignition run are cleared.
  gPfArdo_IOLogicEnabled = 0;
  gRxBuf[57] = 0x55;
  Rx_Decode_65_Blk2(gRxBuf, s2);
  EXPECT_EQ(IoLogicBlock.InputDevice, 0);
  EXPECT_EQ(gAuxIgnSource, 0);
  EXPECT_EQ(gAuxIgnOn, 0);
}

TEST_F(SpeedControlTest, Block1GearFlagsPerCase) {
  struct Case {
    int32_t enhanced, canApps, plugging;
    int32_t chassisType;
    uint16_t maxMph;
    uint32_t flagsBefore, flagsAfter;
  } cases[] = {
      {1, 0, 0, 0x7900, 0, 0, 2},       // case A: no maximum speed
      {1, 0, 0, 0x7900, 12, 2, 0},      // case A with a maximum speed
      {1, 1, 0, 0x0101, 0, 0, 0},       // case A with CAN-APPS: unchanged
      {1, 0, 0, 0x6901, 0, 2, 0},       // case B: always cleared
      {0, 0, 1, 0x0101, 0, 0, 2},       // case C: single identifier
      {0, 0, 0, 0x0101, 0, 8, 8},       // no case: nothing
  };
  for (const Case& k : cases) {
    NewBlock();
    gPfArdo_EnhancedLowForksCANReverse = k.enhanced;
    gPfArdo_CANBasedApps = k.canApps;
    gPfArdo_PluggingCapable = k.plugging;
    gChassisCanType = k.chassisType;
    gArdoCur.GearCanRec.Flags = gArdoNew.GearCanRec.Flags = k.flagsBefore;
    gArdoCur.ArdoCanAppsRec.CanId = 0x777;
    Le16(77, k.maxMph);
    Le16(85, 1);
    Le32(87, 0x123);
    Rx_Decode_65_Blk1(gRxBuf, s2);
    EXPECT_EQ(gArdoCur.GearCanRec.Flags, k.flagsAfter) << k.enhanced << k.canApps << k.plugging;
    EXPECT_EQ(gArdoNew.GearCanRec.Flags, k.flagsAfter);
    if (k.enhanced == 1 && k.canApps == 1) { EXPECT_EQ(gArdoCur.GearCanRec.CanId, 0x777u); }
    if (k.plugging == 1) { EXPECT_EQ(gArdoNew.ArdoCanAppsRec.CanId, 0x123u); }
  }
}

}  // namespace
