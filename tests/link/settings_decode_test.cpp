// Settings decoders of the shift-lock, idle-control, access-control,
// receiver, speedometer and shut-down groups against the simulator's
// settings blocks (profiles_settings.cpp lists the bytes).
#include "decode_fixture.h"
#include "settings/sensor_scaling.h"

// ---- Shift lock ----

TEST_F(DecodeTest, TessarinFirstGenerationLayout) {
  ReadBlock("tessarin-gen1-settings", 0x6F, 0, 0);
  gPfTess_Traction = 1;
  gXds1WideBandSpeedSensorONEnabled = 1;  // no frequency rule in this layout
  gWOTApps1V = 1.0L;                      // decoded anew; no flip either
  Rx_Decode_Ramp(gRxBuf);
  const TessarinSettings& c = gTessCur;
  EXPECT_EQ(c.FlagsA, 0xE3);
  EXPECT_EQ(c.FlagsB, 0x01);
  EXPECT_NEAR(c.ThrottleV, 2.5, kEps);
  EXPECT_NEAR(c.ThrottleV2, 1.25, kEps);
  EXPECT_NEAR(c.SpeedLimitHighHz, 500.0, kEps);
  EXPECT_NEAR(c.SpeedLimitLowHz, 250.0, kEps);
  EXPECT_NEAR(c.SpeedLimitHighDelayMs, 51.2, kEps);
  EXPECT_NEAR(c.IdleDelayMs, 300.0, kEps);
  EXPECT_NEAR(c.EngineBrakeMaxThrottleApps1V, 3.75, kEps);
  EXPECT_NEAR(c.EnableGearMaxThrottleApps2V, 0.625, kEps);
  EXPECT_EQ(c.EnableThrottleDelay, 1);
  EXPECT_EQ(c.EnableShiftAboveThrehsoldLimitHigh, 1);
  EXPECT_EQ(c.EnableEngineBrake, 1);
  EXPECT_EQ(c.OutputFaultDetected, 1);
  EXPECT_NEAR(gTurnOFFDelayS, 1.5, kEps);
  EXPECT_NEAR(gWOTApps1V, 3.90625, kEps);
  EXPECT_NEAR(gIdleApps2V, 0.99609375, kEps);
  EXPECT_EQ(gVehicleSpeedSensorSignalHex, 0x12);
  EXPECT_NEAR(gTess_AuxInputDelay, 2.0, kEps);
  EXPECT_EQ(gTess_EnableAuxInput, 1);
  EXPECT_EQ(gTess_AuxInputInActiveGND, 1);
  EXPECT_EQ(gLiftTruckID, 0);  // 0xFFFF
  EXPECT_EQ(gTractionEnabled, 1);
  EXPECT_EQ(gMaxSpeedDifferentialBeforeTraction, 5);
  EXPECT_EQ(gNoiseMargin, 8);
  EXPECT_NEAR(gWOTSpeedPerHz, 1000.0, kEps);
  EXPECT_EQ(gMaxSpeedDifferential2OnSet, 10);
}

TEST_F(DecodeTest, TessarinFirstGenerationEdgeBytes) {
  // Without traction the traction fields keep their values; another truck
  // ID is stored as it is; an aux-delay byte of 0 turns the aux input off;
  // both tracks run backwards (WOT 0x00CC, idle 0x0320) and the throttle
  // thresholds still come as the module sends them.
  Start("tessarin-gen1-settings");
  std::vector<uint8_t> d = Sim_Block(0x6F, 0x00, 0);
  d[40 - 5] = 0;
  d[41 - 5] = 0x12;
  d[42 - 5] = 0x34;
  for (int at : {31, 33}) d[at - 5] = 0x00, d[at + 1 - 5] = 0xCC;
  for (int at : {35, 37}) d[at - 5] = 0x03, d[at + 1 - 5] = 0x20;
  Sim_SetBlock(0x6F, 0x00, 0, d);
  Open();
  gReqId = 0x6F; gReqIdSub = 0; gReqCmd = 0x0F; gReqCmdSub = 0; gReqLen = 1;
  Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
  ASSERT_TRUE(Corvan_ReplyAccepted(0x0F));
  gTess_EnableAuxInput = 1;
  gMaxSpeedDifferentialBeforeTraction = 77;
  gWOTSpeedPerHz = 12.0L;
  Rx_Decode_Ramp(gRxBuf);
  EXPECT_EQ(gLiftTruckID, 0x1234);
  EXPECT_EQ(gTess_EnableAuxInput, 0);
  EXPECT_NEAR(gTess_AuxInputDelay, 0.0, kEps);
  EXPECT_EQ(gMaxSpeedDifferentialBeforeTraction, 77);
  EXPECT_NEAR(gWOTSpeedPerHz, 12.0, kEps);
  EXPECT_NEAR(gWOTApps1V, V(0xCC), kEps);
  EXPECT_NEAR(gTessCur.ThrottleV, 2.5, kEps);
  EXPECT_NEAR(gTessCur.EngineBrakeMaxThrottleApps1V, 3.75, kEps);
  EXPECT_NEAR(gTessCur.EnableGearMaxThrottleApps2V, 0.625, kEps);
}

TEST_F(DecodeTest, TessarinGen2Layout) {
  ReadBlock("tessarin-gen2-settings", 0x6F, 1, 0);
  gPfTess_Traction = gPfTess_Gen2TractionEnabled = 1;
  gPfTess_ThrottleRampLimit = 1;
  gPfTess_ElectricDeClutchResumePreviousGearEnable2 = 1;
  gPfTess_AppsCodesStoredInTessarinFaults = 1;
  gPfTess_WetBrakeController = gPfTess_GNDSwitched = 1;
  gPfTess_WideBandSpeedSensorAMP = 1;
  gTess_FilterSpeedSensorPulsesThatExceedMaxSpee = 1;  // cleared without the filtering feature
  Rx_Decode_Ramp(gRxBuf);
  const TessarinSettings& c = gTessCur;
  EXPECT_EQ(gEcmOptionByte_Cur, 0x3Bu);
  EXPECT_EQ(c.OptionWord, 0x62C2);
  EXPECT_EQ(c.StatusWord, 0x0105);
  EXPECT_EQ(gArdo_Faults, 5);
  EXPECT_EQ(c.OutputFaultDetected, 1);
  EXPECT_EQ(gLiftTruckID, 0);
  EXPECT_EQ(gThrottleIncrementsRaw, 65535);
  EXPECT_NEAR(gThrottleIncrements, 65535.0 / 256 * 5 / 1024 * 1000, 1e-9);
  EXPECT_NEAR(c.ThrottleV, V(0x100 + 43), kEps);
  // Frequency rule: four times the Gen 2 frequency of 0x100 + 47 ticks.
  EXPECT_NEAR(c.SpeedLimitHighHz, 4.0 / (0.000002 * (0x100 + 47) * 8), 1e-9);
  EXPECT_NEAR(gTess_AuxInputDelay, 2.0, kEps);
  // Traction, Gen 2 form: WOT speed 7812.5 Hz >= 977 gives k = 16.
  EXPECT_NEAR(gWOTSpeedPerHz, 7812.5, kEps);
  EXPECT_NEAR(gNoiseMarginHz, 16.0 * 1000 * 62500 / 16776704, 1e-9);
  EXPECT_NEAR(gKp, 12.0, kEps);
  EXPECT_EQ(gTractionForSpeed1, 1);
  // EAT: raw 1 Hz and 2 Hz, offset -1.0 Hz.
  EXPECT_EQ(c.Xds1EATCtrlRTurnedON, 1);
  EXPECT_NEAR(c.Xds1EATCtrlRShiftOffSetHz, -1.0, kEps);
  EXPECT_NEAR(c.Xds1EATCtrlRShiftUpHz, 2.0, kEps);
  EXPECT_NEAR(c.Xds1EATCtrlRShiftDownHz, 3.0, kEps);
  EXPECT_EQ(c.Xds1EATCtrlRFilterCount, 7);
  EXPECT_EQ(gTess_FilterSpeedSensorPulsesThatExceedMaxSpee, 0);
  // Throttle ramp with the wide-band rule on the turn-off speed.
  EXPECT_EQ(gArdoCur.ThrottleRampLimitEnabled, 0);
  EXPECT_NEAR(gArdoCur.ThrottleRampTurnOFFSpeedHz, 8.0, kEps);
  EXPECT_NEAR(gArdoCur.ThrottleRampTimeS, 1024 * (3.90625 - 0.99609375) * 0.08 / 5 / 62500, 1e-12);
  // The shared region read for every feature of the family.
  EXPECT_EQ(c.WetBrakePWMFrequency, 0x100 + 73);  // the wet-brake overwrite
  EXPECT_EQ(c.Xds1TransBrakeDutyCycle2, 0x100 + 67);
  EXPECT_EQ(c.Xds1TransBrakePWMFrequency2, 1838);  // 1.6e8 / (340 x 256)
  EXPECT_NEAR(c.MastLimitLoadLimitHiV, V(0x100 + 43), kEps);
  EXPECT_EQ(gTess_TiltLimitOverrideCounter, 0x100 + 69);
  EXPECT_EQ(c.TiltLimitOverrideCounter, 0x100 + 69);  // what the tilt-limit screen shows
  EXPECT_EQ(c.TiltLimitTurnedON, 1);
  EXPECT_EQ(c.SoftStopBit14, 1);
  // The enable-gear fraction; the brake-pedal values go into Current only
  // (READ leaves New to COPY).
  EXPECT_NEAR(c.Xds1EnableGearMaxApps, (V(0x100 + 59) - 0.99609375) / (3.90625 - 0.99609375), 1e-12);
  // Bytes 73-84 hold the ground-switched wet brake here, not the brake pedal.
  EXPECT_EQ(c.Xds1BreakPedalDeClutchDelayS, 0);
  EXPECT_EQ(gTessNew.Xds1BreakPedalMaxApps1V, 0);
  EXPECT_EQ(gTessNew.Xds1BreakPedalDeClutchDelayS, 0);
  EXPECT_EQ(gTessNew.Xds1BreakPedalMaxApps1, 0);
}

TEST_F(DecodeTest, TessarinGen2FractionsAndFlip) {
  ReadBlock("tessarin-gen2-settings", 0x6F, 1, 0);
  // An enable-gear voltage above WOT gives a fraction of 1.
  gRxBuf[59] = 0x03;
  gRxBuf[60] = 0xFF;
  Rx_Decode_Ramp(gRxBuf);
  EXPECT_NEAR(gTessCur.Xds1EnableGearMaxApps, 1.0, kEps);
  // One below idle is negative and stored as it comes.
  gRxBuf[59] = 0x00;
  gRxBuf[60] = 0x66;
  Rx_Decode_Ramp(gRxBuf);
  EXPECT_NEAR(gTessCur.Xds1EnableGearMaxApps, (0x66 - 0xCC) / static_cast<double>(0x320 - 0xCC), 1e-12);

  // A backwards track 1: the shift thresholds are mirrored; New stays.
  gRxBuf[11] = 0x00;  // WOT APPS1 0x00CC
  gRxBuf[12] = 0xCC;
  gRxBuf[15] = 0x03;  // idle APPS1 0x0320
  gRxBuf[16] = 0x20;
  Rx_Decode_Ramp(gRxBuf);
  const Real sum = V(0xCC) + V(0x320);
  EXPECT_NEAR(gTessCur.ThrottleV, sum - V(0x100 + 43), kEps);
  EXPECT_NEAR(gTessCur.Xds1BreakPedalMaxApps1V, sum - V(0x100 + 75), kEps);
  EXPECT_EQ(gTessNew.Xds1BreakPedalMaxApps1V, 0);
  EXPECT_NEAR(gTessCur.EngineBrakeMaxThrottleApps2V, V(0x100 + 61), kEps);  // track 2 rises
}

// A Gen 2 module with the mast-limit controller holds its load limits,
// times, compensations and clip voltages where the shift lock's speed
// limits, delays and thresholds stand (bytes 43-64); one with the soft stop
// holds its clip and sensor voltages in the thresholds' bytes (57-64).
// Those bytes go into the other feature's fields only: the shift-lock
// fields keep what they held (here 1.5), the others still take theirs.
TEST_F(DecodeTest, TessarinGen2ShiftLockFieldsTakeOnlyTheBytesTheModuleLendsThemNot) {
  struct Case {
    const char* name;
    int32_t mast, soft;
    bool limits, thresholds;
  } const cases[] = {
      {"shift lock", 0, 0, true, true},
      {"mast limit", 1, 0, false, false},
      {"soft stop", 0, 1, true, false},
      {"mast limit and soft stop", 1, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSettings();
    ReadBlock("tessarin-gen2-settings", 0x6F, 1, 0);
    gPfTess_MastLimitController = c.mast;
    gPfTess_SoftStopController = c.soft;
    gPfTess_WideBandSpeedSensorAMP = 1;  // the frequency rule leaves a kept limit alone too
    gWOTApps1V = 1.0L;                   // and so does the flip of a backwards track
    gIdleApps1V = 4.0L;
    TessarinSettings& t = gTessCur;
    Real* const limits[] = {&t.ThrottleV,        &t.ThrottleV2,           &t.SpeedLimitHighHz, &t.SpeedLimitLowHz,
                            &t.SpeedLimitHighDelayMs, &t.SpeedLimitLowDelayMs, &t.IdleDelayMs};
    Real* const thresholds[] = {&t.EngineBrakeMaxThrottleApps1V, &t.EnableGearMaxThrottleApps1V,
                                &t.EngineBrakeMaxThrottleApps2V, &t.EnableGearMaxThrottleApps2V,
                                &t.Xds1EnableGearMaxApps};
    for (Real* v : limits) *v = 1.5L;
    for (Real* v : thresholds) *v = 1.5L;
    Rx_Decode_Ramp(gRxBuf);
    for (Real* v : limits) EXPECT_EQ(*v == 1.5L, !c.limits) << static_cast<double>(*v);
    for (Real* v : thresholds) EXPECT_EQ(*v == 1.5L, !c.thresholds) << static_cast<double>(*v);
    if (c.limits) EXPECT_NEAR(t.SpeedLimitHighHz, 4.0 / (0.000002 * (0x100 + 47) * 8), 1e-9);
    // The option bits of the shift lock are held by every layout.
    EXPECT_EQ(t.EnableThrottleDelay, 1);
    EXPECT_EQ(t.EnableEngineBrake, 1);
    // The features that own the bytes take them.
    EXPECT_NEAR(t.MastLimitLoadLimitHiV, V(0x100 + 43), kEps);
    EXPECT_NEAR(t.MastLimitApps2ClipVoltageV, V(0x100 + 63), kEps);
    EXPECT_NEAR(t.TiltLimitOverrideTimeS, (0x100 + 47) / 100.0, kEps);
    EXPECT_NEAR(t.SoftStopApps1ClipVoltageV, V(0x100 + 57), kEps);
  }
}

// Bytes 73-84 hold the brake-pedal de-clutch and throttle-delay values only
// where no other feature of the family writes its own values there: the
// ground-switched wet brake, the transmission brake, the mast limit (with
// the tilt limit) and the soft stop each do. Elsewhere the brake-pedal
// fields keep what they held (here 0.75), and the feature takes the bytes.
TEST_F(DecodeTest, TessarinGen2BrakePedalFieldsTakeOnlyTheBytesNoOtherFeatureHolds) {
  struct Case {
    const char* name;
    int32_t wetBrake, groundSwitched, transBrake, mast, soft;
    bool held;
  } const cases[] = {
      {"shift lock", 0, 0, 0, 0, 0, true},
      {"wet brake, not ground-switched (67-72)", 1, 0, 0, 0, 0, true},
      {"ground switching without a wet brake", 0, 1, 0, 0, 0, true},
      {"ground-switched wet brake", 1, 1, 0, 0, 0, false},
      {"transmission brake", 0, 0, 1, 0, 0, false},
      {"mast limit", 0, 0, 0, 1, 0, false},
      {"soft stop", 0, 0, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSettings();
    ReadBlock("tessarin-gen2-settings", 0x6F, 1, 0);
    gPfTess_WetBrakeController = c.wetBrake;
    gPfTess_GNDSwitched = c.groundSwitched;
    gPfTess_TransBrake = c.transBrake;
    gPfTess_MastLimitController = c.mast;
    gPfTess_SoftStopController = c.soft;
    gRxBuf[11] = 0x00;  // a backwards track 1 (WOT 0x00CC, idle 0x0320): the
    gRxBuf[12] = 0xCC;  // flip leaves a kept voltage alone too
    gRxBuf[15] = 0x03;
    gRxBuf[16] = 0x20;
    TessarinSettings& t = gTessCur;
    Real* const fields[] = {&t.Xds1BreakPedalDeClutchDelayS, &t.Xds1BreakPedalMaxApps1V, &t.Xds1ThrottleDelaySet,
                            &t.Xds1ThrottleDelayReset,       &t.Xds1EngineBreakMaxApps,  &t.Xds1BreakPedalMaxApps1};
    for (Real* v : fields) *v = 0.75L;
    Rx_Decode_Ramp(gRxBuf);
    for (Real* v : fields) EXPECT_EQ(*v == 0.75L, !c.held) << static_cast<double>(*v);
    if (c.held) {
      EXPECT_NEAR(t.Xds1BreakPedalDeClutchDelayS, (0x100 + 73) / 100.0, kEps);
      EXPECT_NEAR(t.Xds1BreakPedalMaxApps1V, V(0xCC) + V(0x320) - V(0x100 + 75), kEps);
      EXPECT_NEAR(t.Xds1ThrottleDelaySet, (0x100 + 77) / 16384.0, kEps);
      EXPECT_NEAR(t.Xds1BreakPedalMaxApps1, (0x100 + 83) / 16384.0, kEps);
    }
    // The features that own the bytes take them.
    EXPECT_EQ(t.Xds1TransBrakePWMFrequency, 0x100 + 73);
    EXPECT_EQ(t.MastLimitWarningHornONTimeMs, 10 * (0x100 + 73));
    EXPECT_NEAR(t.TiltLimitNoGoWeightV, V(0x100 + 83), kEps);
    EXPECT_NEAR(t.SoftStopVerticalSensorVoltageV, V(0x100 + 73), kEps);
    if (c.wetBrake != 0 && c.groundSwitched != 0) EXPECT_EQ(t.WetBrakeStartUpTimer, 10 * (0x100 + 83));
  }
}

TEST_F(DecodeTest, TessarinGen2TransBrakeFrequencyOfTheSecondPeriod) {
  // Tenths of a hertz from the period register at 83-84; a register below 9
  // gives more than 16 bits hold and keeps the largest value.
  struct Case {
    uint16_t pr32;
    uint16_t tenthsHz;
  } const cases[] = {{9, 62500}, {339, 1838}, {8, 65535}, {0, 65535}, {0xFFFF, 10}};
  for (const Case& c : cases) {
    ReadBlock("tessarin-gen2-settings", 0x6F, 1, 0);
    gRxBuf[83] = static_cast<uint8_t>(c.pr32 >> 8);
    gRxBuf[84] = static_cast<uint8_t>(c.pr32);
    Rx_Decode_Ramp(gRxBuf);
    EXPECT_EQ(gTessCur.Xds1TransBrakePWMPeriodPR32, c.pr32);
    EXPECT_EQ(gTessCur.Xds1TransBrakePWMFrequency2, c.tenthsHz) << c.pr32;
  }
}

TEST_F(DecodeTest, TessarinNoiseMarginBand) {
  // 977 Hz is the first WOT speed of band 16; just below it band 8 applies.
  struct Case {
    Real wot;
    Real k;
  } cases[] = {{977.0L, 16.0L}, {976.9L, 8.0L}, {489.0L, 8.0L}, {245.0L, 4.0L}, {123.0L, 2.0L}, {122.9L, 1.0L}};
  for (const Case& c : cases) {
    gWOTSpeedPerHz = c.wot;
    gNoiseMarginCount = 1000.0L;
    EXPECT_NEAR(sdec::NoiseMarginHz(), c.k * 1000 * 62500 / 16776704, 1e-12) << static_cast<double>(c.wot);
  }
}

TEST_F(DecodeTest, TessarinGeneration1ShiftLock) {
  ReadBlock("tessarin-s1-shiftlock", 0x6F, 1, 1);
  Rx_Decode_Ramp2(gRxBuf);
  EXPECT_EQ(gPfTess_GNDSwitched, 1);  // from the sub-byte, by the capability decoder
  EXPECT_EQ(gTessCur.OptionWord, 0x0006F2);
  EXPECT_EQ(gTessCur.StatusWord, 0x010A);
  EXPECT_EQ(gArdo_Faults, 0);  // apps codes not kept in this module's faults
  EXPECT_NEAR(gTessCur.ThrottleV, 2.5, kEps);
  EXPECT_NEAR(gTessCur.SpeedLimitHighHz, 62.5, kEps);
  EXPECT_NEAR(gTessCur.SpeedLimitLowDelayMs, 102.4, kEps);
  EXPECT_EQ(gTessCur.OutputFaultDetected, 1);
  EXPECT_NEAR(gTess_AuxInputDelay, 1.0, kEps);
  EXPECT_EQ(gTess_Xds1ElectricDeClutchTurnedONEnabled, 1);
  EXPECT_EQ(gTess_Xds1ElectricDeClutchTurnedActiveOnIronON, 1);

  // A wide-band sensor quadruples the speed limits; a backwards track 1
  // (from the identification block) mirrors the APPS1 thresholds only.
  gXds1WideBandSpeedSensorONEnabled = 1;
  gWOTApps1V = 1.0L;
  gIdleApps1V = 4.5L;
  Rx_Decode_Ramp2(gRxBuf);
  EXPECT_NEAR(gTessCur.SpeedLimitHighHz, 250.0, kEps);
  EXPECT_NEAR(gTessCur.SpeedLimitLowHz, 125.0, kEps);
  EXPECT_NEAR(gTessCur.ThrottleV, 5.5 - 2.5, kEps);
  EXPECT_NEAR(gTessCur.EnableGearMaxThrottleApps1V, 5.5 - V(0x280), kEps);
  EXPECT_NEAR(gTessCur.EngineBrakeMaxThrottleApps2V, 1.25, kEps);
}

TEST_F(DecodeTest, TessarinGeneration1SoftStopLeavesShiftLock) {
  ReadBlock("tessarin-s1-softstop", 0x6F, 1, 1);
  gTessCur.ThrottleV = 1.5L;
  gTessCur.EngineBrakeMaxThrottleApps1V = 1.5L;
  gWOTApps1V = 1.0L;  // a backwards track: the shift-lock fields still stay
  gIdleApps1V = 4.0L;
  Rx_Decode_Ramp2(gRxBuf);
  EXPECT_EQ(gPfTess_SoftStopController, 1);
  EXPECT_NEAR(gTessCur.ThrottleV, 1.5, kEps);
  EXPECT_NEAR(gTessCur.EngineBrakeMaxThrottleApps1V, 1.5, kEps);
  EXPECT_EQ(gTessCur.SoftStopPWMFrequency, 1000);
  EXPECT_NEAR(gTessCur.SoftStopVerticalSensorVoltageV, 2.5, kEps);
  EXPECT_EQ(gTessCur.SoftStopBit14, 1);
  EXPECT_EQ(gTessCur.SoftStopOverrideSwitchIsNormallyClosedTu, 1);
  EXPECT_EQ(gTessCur.SoftStopNegativeTiltSensorPulseDetectedB, 1);
  EXPECT_NEAR(gTessCur.SoftStopPWMSolenoidCurrentSensorMaxDutyV, 50.0L / 100 * 1.75 * 0.25 * 100 / 22.1, 1e-12);
}

// ---- Idle control ----

TEST_F(DecodeTest, IdleFirstGenerationAndGen15) {
  ReadBlock("idle-gen1-settings", 0x6F, 0, 0);
  Rx_Decode_IdleCtrl(gRxBuf);
  const IdleCtrlSettings& c = gIdleCur;
  EXPECT_NEAR(c.AppsIdleThresholdApps1V, 0.0, kEps);  // byte 8 = 0x00
  EXPECT_NEAR(c.IdleTimeMinutes, 10.0, kEps);
  EXPECT_NEAR(c.AlarmTimeMinutes, 0x2C / 60.0, kEps);
  EXPECT_NEAR(c.HornOnTimeS, 1.5, kEps);
  EXPECT_NEAR(c.HornOffTimeS, 2.5, kEps);
  EXPECT_EQ(c.OutofSeatIsGND, 1);
  EXPECT_EQ(c.LiftDeployedIsGND, 1);

  gPfIdle_IdleCtrlGen15Flag = 1;
  Rx_Decode_IdleCtrl(gRxBuf);
  EXPECT_NEAR(c.AppsIdleThresholdApps1V, 2.5, kEps);
  EXPECT_NEAR(c.AlarmTimeMinutes, 5.0, kEps);
  EXPECT_NEAR(c.ShortIdleTimeMinutes, 2.0, kEps);
  EXPECT_NEAR(c.ShortAlarmTimeMinutes, 1.0, kEps);
  EXPECT_EQ(c.OptionWord, 0x0100);
  EXPECT_EQ(c.EngineTurnsOFFWhenIdleCTRLTimerExpires, 0);  // bit 8 set
  EXPECT_EQ(c.ShortIdleProportionalAppsOn, 1);
  EXPECT_EQ(c.StartInterlockParkBrakeInputBINVerted, 1);
  EXPECT_EQ(c.ShortIdleSeatSwitchInputAOn, 0);
  EXPECT_EQ(c.ExtraWord, 0x1234);
  EXPECT_NEAR(gTurnOFFDelayS, 2.0, kEps);
}

TEST_F(DecodeTest, IdleThresholdNibbleAndSingleByteTimes) {
  // Byte 8 = 0xF3: only the low nibble counts, 5 x 3 / 24 V. Without the
  // generation-1.5 flag the alarm and horn times are the single bytes 12,
  // 14 and 16, whatever the bytes before them hold.
  ReadBlock("idle-gen1-settings", 0x6F, 0, 0);
  gRxBuf[8] = 0xF3;
  gRxBuf[13] = gRxBuf[15] = 0x01;
  Rx_Decode_IdleCtrl(gRxBuf);
  EXPECT_NEAR(gIdleCur.AppsIdleThresholdApps1V, 0.625, kEps);
  EXPECT_NEAR(gIdleCur.AlarmTimeMinutes, 0x2C / 60.0, kEps);
  EXPECT_NEAR(gIdleCur.HornOnTimeS, 1.5, kEps);
  EXPECT_NEAR(gIdleCur.HornOffTimeS, 2.5, kEps);
}

TEST_F(DecodeTest, IdleGen2Layout) {
  ReadBlock("idle-gen2-settings", 0x82, 1, 0);
  gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown = 1;
  gPfArdo_Speed12TransitionsCapable = 1;
  Rx_Decode_IdleCtrl(gRxBuf);
  const IdleCtrlSettings& c = gIdleCur;
  EXPECT_EQ(c.EnableIdleUp1, 1);
  EXPECT_EQ(c.EnableIdleUp2, 1);
  EXPECT_EQ(c.ExtraSeatSwitchOn, 1);  // bit 5 for the school-bus product
  EXPECT_EQ(c.EngineTurnsOFFWhenIdleCTRLTimerExpires, -1);
  EXPECT_NEAR(c.RPMBasedIdleUpRamp1TurnedON, 1.0, kEps);
  EXPECT_EQ(c.IdleUp1OverridesIdleCtrl, 0);  // no override feature
  EXPECT_NEAR(c.IdleTimeMinutes, 20.0, kEps);
  EXPECT_NEAR(c.HornOnTimeS, 1.0, kEps);
  EXPECT_NEAR(c.AppsIdleThresholdApps1V, 1.25, kEps);
  EXPECT_NEAR(c.AppsIdleThresholdApps2V, 1.25, kEps);  // both tracks alike
  EXPECT_NEAR(c.EngineWarmUpTempVoltV, 3.3 * 512 * 4.47368 / 1024, 1e-12);
  EXPECT_NEAR(c.IdleUp1RPMHz, 250.0, kEps);
  EXPECT_EQ(c.IdleUp2RPMKp2, 22);
  EXPECT_NEAR(c.EngineIdleRPMHz, 125.0, kEps);
  EXPECT_NEAR(gArdoCur.Speed1To2TransitionsTransitionsSpeed1, 62.5, kEps);
  EXPECT_NEAR(c.RPMRampTime2S, 2.5, kEps);
}

TEST_F(DecodeTest, IdleGeneration1IsoWithParticulateFilter) {
  ReadBlock("idle-s1-iso", 0x82, 1, 1);
  gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 1;
  gArdo_Faults = 9;
  Rx_Decode_IdleCtrl2(gRxBuf);
  const IdleCtrlSettings& c = gIdleCur;
  EXPECT_EQ(gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo, 1);
  EXPECT_EQ(c.ShortIdleStartInterlockBits, 0x8001);
  EXPECT_EQ(c.StatusWord, 0);
  EXPECT_EQ(c.ShortIdleProportionalAppsOn, 1);
  EXPECT_EQ(c.StartInterlockParkBrakeInputBINVerted, 1);
  EXPECT_EQ(gArdo_Faults, 0);
  EXPECT_EQ(c.ExtraWord, 0xBEEF);
  EXPECT_NEAR(c.ShortIdleTimeMinutes, 5.0, kEps);
  EXPECT_EQ(c.IdleCTRLMCFADPFPerkinsAudivleRegenWarnin, 1);
  EXPECT_EQ(c.IdleCTRLMCFADPFPerkinsDPFResetableRegenC, 1);
  EXPECT_NEAR(c.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring_2, 5.0 / 60, kEps);
  EXPECT_EQ(c.IdleCTRLMCFADPFPerkinsDPFNumberOfWarning, 9);
}

TEST_F(DecodeTest, IdleGeneration2T6Truck) {
  ReadBlock("idle-s2-t6", 0x82, 1, 2);
  gPfArdo_T6Truck = 1;
  gIdleCur.WarmUpTempInCelsius = 1;
  Rx_Decode_IdleCtrl3(gRxBuf);
  const IdleCtrlSettings& c = gIdleCur;
  EXPECT_EQ(c.OptionWord, 0x337);
  EXPECT_EQ(c.StatusWord, 2);
  EXPECT_EQ(c.EnableIdleCtrlWhenInParkAndNoThrottle, 1);
  EXPECT_EQ(c.EnableEngineWarmUp, 1);
  EXPECT_EQ(c.EnableIdleUp2, 1);
  EXPECT_NEAR(c.IdleTimeMinutes, 10.0, kEps);
  // Horn times in tens of milliseconds: 30 -> 300 ms.
  EXPECT_NEAR(c.HornOnTimeS, 300.0, kEps);
  EXPECT_NEAR(c.HornOffTimeS, 60.0, kEps);
  EXPECT_NEAR(c.EngineWarmUpTempVoltV, 122.0, kEps);
  EXPECT_EQ(c.WarmUpTempInCelsius, 0);
  EXPECT_EQ(c.IdleUp2Apps1Dig, 500);
  EXPECT_NEAR(c.IdleUp1Apps1V, Sensor_CountsToValue_A(300), kEps);
}

TEST_F(DecodeTest, IdleGeneration2WithoutT6ChangesNoSetting) {
  ReadBlock("idle-s2-t6", 0x82, 1, 2);
  gIdleCur.HornOnTimeS = 7.0L;
  Rx_Decode_IdleCtrl3(gRxBuf);
  EXPECT_EQ(gIdleCur.OptionWord, 0x337);
  EXPECT_NEAR(gIdleCur.HornOnTimeS, 7.0, kEps);
  EXPECT_NEAR(gIdleCur.IdleTimeMinutes, 0.0, kEps);
}

// ---- Access control ----

TEST_F(DecodeTest, AccessGeneration1) {
  ReadBlock("access-s1-settings", 0xAB, 1, 1);
  gAccCur.HornAtImpactTurnedON = 1;
  gAcc_ProgramEcmWithDateAndTime = 1;
  Rx_Decode_AccCtrl(gRxBuf);
  const AccessCtrlSettings& c = gAccCur;
  EXPECT_EQ(c.VehicleInspectionTimerTurne, 1);
  EXPECT_EQ(c.VehicleImpactXYHorizontalPl, 0);
  EXPECT_EQ(c.VehicleImpactZVerticalPlane, 1);
  EXPECT_EQ(c.HornAtImpactTurnedON, 0);  // cleared first
  EXPECT_EQ(c.OperatorInSeatGNDON, 1);
  EXPECT_EQ(gAcc_ProgramEcmWithDateAndTime, 0);
  EXPECT_EQ(c.AccessFaults, 0x42);
  EXPECT_EQ(c.CardFileDate, "03-07-2024");
  EXPECT_EQ(c.NoOfCards, 25);
  EXPECT_EQ(c.PasswordFileDate, "01-02-2025");
  EXPECT_EQ(c.NoOfPasswords, 40);
  EXPECT_EQ(gPasswordCount_Cur, 40);
  EXPECT_NEAR(c.VehicleInspectionTimerHrs, 2.0, kEps);
  EXPECT_EQ(c.EcmTime, "09:05");
  EXPECT_EQ(c.EcmDate, "12-31-2024");
  EXPECT_NEAR(c.AccelerometerThresholdXYHor, 1024 * 0.002929687, 1e-12);
  EXPECT_EQ(c.HornAfterImpactONTimeMS, 500);
  EXPECT_EQ(c.ImpactDataEditDate, "06-15-2023");
  EXPECT_EQ(c.NoOfImpactsResets, 17);
  EXPECT_EQ(gAccNew.NoOfImpactsResets, 17);
  EXPECT_NEAR(c.ImpactZPaneCompensationForG, -256 * 0.002929687, 1e-12);
  EXPECT_NEAR(c.SeatSwitchLogoutDelaySecs, 30.0, kEps);
  EXPECT_EQ(gAcc_ResetAuthorizationCode4, 4);
  EXPECT_EQ(gAcc_VehicleAccessAuthorizationG, 5);
  EXPECT_EQ(gAcc_VehicleAccessAuthorizationG24, 28);
  EXPECT_EQ(gAcc_VehicleAccessAuthorizationG1Copy, 5);
}

TEST_F(DecodeTest, AccessGeneration2) {
  ReadBlock("access-s2-settings", 0xAB, 1, 2);
  gAccCur.EcmDate = "kept";
  Rx_Decode_AccCtrl2(gRxBuf);
  const AccessCtrlSettings& c = gAccCur;
  EXPECT_EQ(c.OperatorInSeatGNDON, 1);
  EXPECT_EQ(c.VehicleInspectionTimerTurne, 0);
  EXPECT_EQ(c.RFIDCardType, 3);
  EXPECT_NEAR(c.VehicleInspectionTimerHrs, 1.0, kEps);
  EXPECT_EQ(gAcc_ResetAuthorizationCode1, 3);
  EXPECT_EQ(gAcc_VehicleAccessAuthorizationG1Copy, 7);
  EXPECT_EQ(gAcc_ChecklistGroup1Count, 12);
  EXPECT_EQ(gAcc_ChecklistMode, 2);
  EXPECT_EQ(gAcc_ChecklistRandomize, 1);
  EXPECT_EQ(gAcc_ChecklistWord61, 0xCAFE);
  EXPECT_EQ(c.ActionConfig, (AccActionConfig{3, 0x82, 1, 0x88, 2, 0x84, 4, 0x82}));
  EXPECT_EQ(c.CardFileDate, "12-01-2024");
  EXPECT_EQ(c.NoOfCards, 33);
  EXPECT_EQ(c.ChecklistFileDate, "07-04-2026");
  EXPECT_EQ(gChecklistCount_Cur, 55);
  EXPECT_EQ(c.EcmDate, "kept");  // no clock in this generation
}

// List counts come in 16 bits; each is held to the capacity of its list.
TEST_F(DecodeTest, AccessListCountsAreHeldToTheirLists) {
  struct Case {
    uint16_t reported;
    int32_t cards, passwords, checklist;
  } const cases[] = {
      {128, 128, 128, 128},
      {129, 129, 129, 128},
      {1001, 1001, 1000, 128},
      {0xFFFF, 10003, 1000, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    ReadBlock("access-s1-settings", 0xAB, 1, 1);
    for (int at : {17, 51}) {
      gRxBuf[static_cast<size_t>(at)] = static_cast<uint8_t>(c.reported >> 8);
      gRxBuf[static_cast<size_t>(at + 1)] = static_cast<uint8_t>(c.reported);
    }
    Rx_Decode_AccCtrl(gRxBuf);
    EXPECT_EQ(gAccCur.NoOfCards, c.cards);
    EXPECT_EQ(gAccCur.NoOfPasswords, c.passwords);
    EXPECT_EQ(gAccessCardCount_Cur, c.cards);
    EXPECT_EQ(gPasswordCount_Cur, c.passwords);

    ReadBlock("access-s2-settings", 0xAB, 1, 2);
    for (int at : {83, 91, 99}) {
      gRxBuf[static_cast<size_t>(at)] = static_cast<uint8_t>(c.reported);
      gRxBuf[static_cast<size_t>(at + 1)] = static_cast<uint8_t>(c.reported >> 8);
    }
    Rx_Decode_AccCtrl2(gRxBuf);
    EXPECT_EQ(gAccCur.NoOfCards, c.cards);
    EXPECT_EQ(gAccCur.NoOfPasswords, c.passwords);
    EXPECT_EQ(gAccCur.NoOfChecklistItems, c.checklist);
    EXPECT_EQ(gChecklistCount_Cur, c.checklist);
  }
}

TEST_F(DecodeTest, AccessReaderChoosesTheDecoderByGeneration) {
  // A generation-1 module read by the checklist reader: the generation-1
  // layout, so the card date comes from bytes 13 to 16.
  Start("access-s1-settings");
  Open();
  gExtDataStructNo = 1;
  EXPECT_TRUE(Acc_ReadSettings());
  EXPECT_EQ(gAccCur.CardFileDate, "03-07-2024");
  EXPECT_EQ(gAccCur.EcmTime, "09:05");

  Start("access-s2-settings");
  Open();
  gExtDataStructNo = 2;
  EXPECT_TRUE(Acc_ReadSettings());
  EXPECT_EQ(gAccCur.CardFileDate, "12-01-2024");

  gExtDataStructNo = 0;
  gAccCur.CardFileDate = "kept";
  EXPECT_FALSE(Acc_ReadSettings());
  EXPECT_EQ(gAccCur.CardFileDate, "kept");
}

// ---- Receiver and speedometer ----

TEST_F(DecodeTest, ReceiverGeneration1) {
  ReadBlock("receiver-s1-settings", 0xA1, 1, 1);
  gIrRfZoneCount = 4;
  Rx_Decode_Rfid(gRxBuf);
  const IrRfReceiverSettings& r = gIrRfCur;
  EXPECT_EQ(r.ONOFFSettingsEnableIRReceive, 1);
  EXPECT_EQ(r.ONOFFSettingsEnablePedAlertG, 1);
  EXPECT_EQ(r.RFZoneReceiverVehicleToVehic, 1);
  EXPECT_EQ(r.ONOFFSettingsConvertRecVrToR, 1);
  EXPECT_EQ(r.ONOFFSettingsConvertRecVrToR_2, 1);
  EXPECT_EQ(r.ConvertToZoneTransmitterDlg, 1);  // the transmitter dialog's Current side
  EXPECT_EQ(r.RFZoneTransmitterZoneLatchON, 1);
  EXPECT_EQ(r.RFZoneReceiverMasterON, 1);
  EXPECT_EQ(r.RFZoneReceiverSlaveON, 0);
  EXPECT_EQ(r.StartUpZone, 3);
  EXPECT_EQ(gIrRf_Word15, 0x4321);
  EXPECT_EQ(r.IRZone1Alias, 11);
  EXPECT_EQ(r.IRZone5Alias, 5);
  EXPECT_NEAR(r.IRTamperTimeMin, 16.0, kEps);
  EXPECT_EQ(r.Zone4Priority, 1);
  EXPECT_EQ(r.Zone1Priority, 4);
  EXPECT_EQ(r.Zone8Priority, 8);
  EXPECT_EQ(r.RFTransmitPowerCode, 2);
  EXPECT_EQ(r.RFZoneTransmitterAckTransmit, 4);
  EXPECT_EQ(r.RFZoneTransmitterZoneNo, 2);
  EXPECT_EQ(r.NoOfSpeeds, 4);
  EXPECT_EQ(r.ReceiverSpeeds, 4);  // what COPY and PROGRAM send back at byte 67
  EXPECT_EQ(r.FaultZoneNo, 4);
}

TEST_F(DecodeTest, ReceiverStartZonePowerCodesAndSpeeds) {
  ReadBlock("receiver-s1-settings", 0xA1, 1, 1);
  gIrRfZoneCount = 4;
  struct Case {
    uint8_t zone;
    int expected;
  } zones[] = {{5, 1}, {3, 3}, {0, 0}};
  for (const Case& z : zones) {
    gRxBuf[14] = z.zone;
    Rx_Decode_Rfid(gRxBuf);
    EXPECT_EQ(gIrRfCur.StartUpZone, z.expected) << int{z.zone};
  }
  const int levels[][2] = {{3, 1}, {2, 2}, {1, 3}, {0, 4}, {7, 1}};
  for (const auto& l : levels) {
    gRxBuf[41] = static_cast<uint8_t>(l[0]);
    Rx_Decode_Rfid(gRxBuf);
    EXPECT_EQ(gIrRfCur.RFTransmitPowerCode, l[1]) << l[0];
  }
  // A 6-speed receiver; its caps decoder leaves the 6-speed flag alone.
  gPfIrRf_IRRFReceiver6SpeedCapable = 1;
  gRxBuf[67] = 5;
  Rx_Decode_Rfid(gRxBuf);
  EXPECT_EQ(gIrRfCur.NoOfSpeeds, 6);
  EXPECT_EQ(gIrRfCur.ReceiverSpeeds, 6);
  EXPECT_EQ(gIrRfCur.FaultZoneNo, 6);
  EXPECT_EQ(gIrRfCur.Zone1Priority, 0);  // byte 45
  gRxBuf[67] = 4;
  Rx_Decode_Rfid(gRxBuf);
  EXPECT_EQ(gIrRfCur.NoOfSpeeds, 4);
  EXPECT_EQ(gIrRfCur.ReceiverSpeeds, 4);
  EXPECT_EQ(gIrRfCur.FaultZoneNo, 4);
}

TEST_F(DecodeTest, ReceiverNotConvertedLeavesTransmitterFlags) {
  ReadBlock("receiver-s1-settings", 0xA1, 1, 1);
  gRxBuf[5] = gRxBuf[6] = gRxBuf[7] = 0;  // no capability bits
  gIrRfCur.RFZoneReceiverMasterON = 1;
  gIrRfCur.ConvertToZoneTransmitterDlg = 1;
  Rx_Decode_Rfid(gRxBuf);
  EXPECT_EQ(gIrRfCur.ONOFFSettingsConvertRecVrToR, 0);
  EXPECT_EQ(gIrRfCur.ConvertToZoneTransmitterDlg, 0);
  EXPECT_EQ(gIrRfCur.RFZoneTransmitterZoneLatchON, 0);
  EXPECT_EQ(gIrRfCur.RFZoneReceiverMasterON, 0);
  EXPECT_EQ(gIrRfCur.RFZoneReceiverVehicleToVehic, 0);
}

TEST_F(DecodeTest, Speedometer) {
  ReadBlock("speedo-gen1-settings", 0x6F, 0, 0);
  Rx_Decode_Speedo(gRxBuf);
  const SpeedoSettings& s = gSpeedoCur;
  EXPECT_EQ(gSpeedo_FlagsByte, 0x82);
  EXPECT_EQ(s.SpeedSensorInAxle, 1);
  EXPECT_EQ(s.SpeedSensorInTransmission, 1);
  EXPECT_EQ(s.SpeedCalibrationFactor, 100000);
  EXPECT_NEAR(s.WheelDiameterIn, 25.0, kEps);
  EXPECT_EQ(s.NoOfTeethOnLargeAxleGear, 41);
  EXPECT_EQ(s.NoOfTeethOnSmallTransmissionGear, 20);
  EXPECT_EQ(s.NoOfTeethOnTransmissionSpeedSensorGear, 30);
  EXPECT_NEAR(s.MaxSpeed, 50.0, kEps);
  EXPECT_EQ(gVehicleSpeedSensorSignalHex, 0x34);

  gSpeedoCur = SpeedoSettings{};
  Rx_Decode_Speedo2(gRxBuf);
  EXPECT_EQ(gSpeedoCur.SpeedCalibrationFactor, 0);
}

// ---- Shut-down ----

TEST_F(DecodeTest, ShutdownFirstGeneration) {
  ReadBlock("shutdown-gen1-settings", 0x6F, 0, 0);
  Rx_Decode_Shutdown(gRxBuf);
  const ShutdownSettings& c = gSdCur;
  EXPECT_NEAR(c.CoolantTempVoltDegC, 14.90346, 1e-9);
  EXPECT_NEAR(c.XmissionTempVoltDegC, 14.90346, 1e-9);
  EXPECT_NEAR(c.APPS1LimpModeV, 1.25, kEps);
  EXPECT_NEAR(c.LimpModeDurationS, 10.0, kEps);
  EXPECT_EQ(c.PropTripCoolantTempBelow, 1);
  EXPECT_EQ(c.PropTripXmissionTempBelow, 0);
  EXPECT_EQ(gSd_PropPullupTo5V, 1);
  EXPECT_EQ(gSd_PropRefAt5V, 0);
  EXPECT_EQ(gSd_PropRefAt12or24V, 1);
  EXPECT_EQ(c.OnOffGNDTripsAux3, 1);
  EXPECT_EQ(c.FaultXmissionTempFault, 1);
  EXPECT_EQ(c.FaultAux3Fault, 1);
  EXPECT_EQ(c.FaultCoolantTempFault, 0);
  EXPECT_EQ(gLiftTruckID, 0);
  EXPECT_EQ(c.EnableShutDown, 1);
  EXPECT_EQ(gThrottleIncrementsRaw, 0);  // not in this layout
}

TEST_F(DecodeTest, ShutdownGen2ForkLift) {
  ReadBlock("shutdown-gen2-settings", 0x84, 1, 0);
  gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown = 1;
  gProducts = kProductBitShutdown;
  Rx_Decode_Shutdown(gRxBuf);
  const ShutdownSettings& c = gSdCur;
  EXPECT_NEAR(c.CoolantTempVoltDegC, 512.0 / 1024 * 16.55, 1e-12);
  EXPECT_NEAR(c.FuelLevelPct, 128.0 / 1024 * 3.3 * 4.47368, 1e-12);
  EXPECT_EQ(c.EnableShutDown, 0);  // flag bit 7
  EXPECT_EQ(c.PropTripCoolantTempBelow, 1);
  EXPECT_EQ(c.PropTripFuelLevelBelow, 1);
  EXPECT_EQ(c.OnOffGNDTripsEngineOilPressure, 1);
  EXPECT_EQ(c.FaultFuelLevelFault, 1);
  EXPECT_EQ(c.EngineTurnsOFFWhenShutDownTimerExpires, 0);  // fault bit 6
  EXPECT_EQ(gArdo_Faults, 0x00F7);  // the whole word: APPS codes 7 and the throttle-control faults above them
  EXPECT_EQ(gThrottleIncrementsRaw, 65535);
  EXPECT_NEAR(gThrottleIncrements, 1249.98, 0.005);

  // With speed control present the speed-control faults stay.
  gArdo_Faults = 0;
  gProducts = kProductBitShutdown | kProductBitArdo;
  Rx_Decode_Shutdown(gRxBuf);
  EXPECT_EQ(gArdo_Faults, 0);
}

TEST_F(DecodeTest, ShutdownGeneration1Truck) {
  ReadBlock("shutdown-s1-settings", 0x84, 1, 1);
  gPfSd_FaultCounterFlag = 1;
  Rx_Decode_Shutdown2(gRxBuf);
  const ShutdownSettings& c = gSdCur;
  EXPECT_EQ(gPfSd_ShutDownForTruck, 1);
  EXPECT_NEAR(c.CoolantTempVoltDegC, 2.5, kEps);
  EXPECT_NEAR(c.XmissionTempVoltDegC, 256.0 / 1024 * 14.608, 1e-12);
  EXPECT_EQ(c.EnableShutDown, 0);
  EXPECT_EQ(c.EngineTurnsOFFWhenShutDownTimerExpires, 0);
  EXPECT_EQ(c.Xds1SDTurnsOFFAt0SpeedOn, 1);
  EXPECT_EQ(c.Xds1EngineOilPressureSdOn, 1);
  EXPECT_EQ(c.Xds1Aux2SdOn, 0);
  EXPECT_EQ(c.Xds1TransmissionFluidTempSdOn, 1);
  EXPECT_EQ(c.Xds1LimpModeArdo1Speed4On, 1);
  EXPECT_EQ(c.FaultAux2Fault, 1);
  EXPECT_NEAR(c.Xds1SDFuelLevelWarning, 2.475, kEps);
  EXPECT_EQ(c.Xds1VehicleTruckID, 0x1234);
  EXPECT_EQ(gSd_Xds1DateModified, "04-09-2024");
  EXPECT_EQ(gSd_CoolantTempTripCounter, 10);
  EXPECT_EQ(gSd_Aux3TripCounter, 15);

  // The CAN form: temperatures are counts less 50.
  gPfSd_CANCapabilityFlag = 1;
  gRxBuf[13] = gRxBuf[14] = 0;
  Rx_Decode_Shutdown2(gRxBuf);
  EXPECT_NEAR(c.CoolantTempVoltDegC, -50.0, kEps);
  EXPECT_EQ(c.Xds1CANCapability, 1);
}

TEST_F(DecodeTest, ShutdownGeneration1WithoutKindKeepsSensorValues) {
  ReadBlock("shutdown-s1-settings", 0x84, 1, 1);
  gRxBuf[1] = 0x20;  // no kind from the sub-byte
  gReqIdSub = 0x20;
  gSdCur.CoolantTempVoltDegC = 33.0L;
  Rx_Decode_Shutdown2(gRxBuf);
  EXPECT_NEAR(gSdCur.CoolantTempVoltDegC, 33.0, kEps);
}

TEST_F(DecodeTest, ShutdownGeneration2TruckHasNoMirrorStep) {
  ReadBlock("shutdown-s2-t6", 0x84, 1, 2);
  gPfArdo_T6Truck = 1;
  gArdoCur.ChassisCanType = 0x301;
  gWOTApps1V = 1.0L;  // a backwards accelerator track
  gIdleApps1V = 4.0L;
  gWOTApps2V = 1.0L;
  gIdleApps2V = 4.0L;
  Rx_Decode_Shutdown3(gRxBuf);
  const ShutdownSettings& c = gSdCur;
  EXPECT_NEAR(c.CoolantTempVoltDegC, 212.0, kEps);
  EXPECT_NEAR(c.EngineOilTempDegC, 194.0, kEps);
  EXPECT_NEAR(c.XmissionTempVoltDegC, 176.0, kEps);
  EXPECT_NEAR(c.EngineOilPressureKPa, 100.0, 1e-9);
  EXPECT_NEAR(c.FuelLevelPct, 50.0, kEps);
  EXPECT_EQ(c.MetricUnits, 0);
  EXPECT_EQ(c.Xds1LimpModeSpeedX, 3);
  EXPECT_EQ(gSd_Xds1DateModified, "11-30-2025");
  EXPECT_EQ(c.Xds1FuelLevelSdOn, 1);
  EXPECT_EQ(c.FaultFuelLevelFault, 1);
  EXPECT_NEAR(c.Xds1SDFuelLevelWarning, 2.475, kEps);
  // The layout carries no limp-mode voltages: they stay as they were.
  EXPECT_NEAR(c.APPS1LimpModeV, 0.0, kEps);
  EXPECT_NEAR(c.APPS2LimpModeV, 0.0, kEps);
}

TEST_F(DecodeTest, ShutdownGeneration2OtherModule) {
  ReadBlock("shutdown-s2-t6", 0x84, 1, 2);
  Rx_Decode_Shutdown3(gRxBuf);
  EXPECT_NEAR(gSdCur.Xds1SDFuelLevelWarning, 2.475, kEps);
  EXPECT_NEAR(gSdCur.CoolantTempVoltDegC, 0.0, kEps);
  EXPECT_EQ(gSdCur.EnableShutDown, 0);
}

// ---- Short replies: a field the reply does not carry keeps its value ----

TEST_F(DecodeTest, ShortBlocksDecodeOnlyWhatTheyCarry) {
  struct Case {
    const char* profile;
    uint8_t address;
    int32_t gen2, structNo;
    size_t dataBytes;  // the reply carries frame bytes 5 .. 4 + dataBytes
    void (*decode)(LinkBuf&);
    Real* late;        // a field beyond the cut
    Real* early;       // a field inside it
    int32_t* kind = nullptr;  // a feature flag the layout needs, set to 1
  } cases[] = {
      {"tessarin-gen1-settings", 0x6F, 0, 0, 20, Rx_Decode_Ramp, &gTurnOFFDelayS, &gTessCur.ThrottleV},
      {"tessarin-gen2-settings", 0x6F, 1, 0, 40, Rx_Decode_Ramp, &gTessCur.SoftStopChassisSensorVoltageV,
       &gWOTApps1V},
      {"idle-gen2-settings", 0x82, 1, 0, 50, Rx_Decode_IdleCtrl, &gIdleCur.RPMRampTime2S, &gIdleCur.IdleTimeMinutes},
      {"access-s1-settings", 0xAB, 1, 1, 30, Rx_Decode_AccCtrl, &gAccCur.ImpactZPaneCompensationForG,
       &gAccCur.VehicleInspectionTimerHrs},
      {"speedo-gen1-settings", 0x6F, 0, 0, 10, Rx_Decode_Speedo, &gSpeedoCur.MaxSpeed, &gSpeedoCur.WheelDiameterIn},
      {"shutdown-s1-settings", 0x84, 1, 1, 20, Rx_Decode_Shutdown2, &gSdCur.Xds1SDFuelLevelWarning,
       &gSdCur.CoolantTempVoltDegC},
      {"access-s2-settings", 0xAB, 1, 2, 16, Rx_Decode_AccCtrl2, &gAccCur.VehicleInspectionTimerHrs,
       &gAccCur.SeatSwitchTurnOffDelaySecs},
      {"shutdown-gen1-settings", 0x6F, 0, 0, 30, Rx_Decode_Shutdown, &gIdleApps1V, &gWOTApps1V},
      {"shutdown-gen2-settings", 0x84, 1, 0, 44, Rx_Decode_Shutdown, &gSdCur.APPS1LimpModeV, &gSdCur.FuelLevelPct},
      {"shutdown-s2-t6", 0x84, 1, 2, 20, Rx_Decode_Shutdown3, &gSdCur.Xds1SDFuelLevelWarning,
       &gSdCur.CoolantTempVoltDegC, &gPfArdo_T6Truck},
      {"quillmini-settings", 0xBF, 1, 1, 24, Rx_Decode_Telem2, &gTelemCur.Xds2ImpactZCompensation,
       &gTelemCur.Xds2ImpactXYThreshold},
  };
  for (const Case& c : cases) {
    ResetSettings();
    ReadBlock(c.profile, c.address, c.gen2, c.structNo, c.dataBytes);
    gPfSd_ShutDownForTruck = 1;
    if (c.kind != nullptr) *c.kind = 1;
    *c.late = 99.0L;
    *c.early = 99.0L;
    c.decode(gRxBuf);
    EXPECT_NEAR(*c.late, 99.0, kEps) << c.profile;
    EXPECT_NE(*c.early, 99.0L) << c.profile;
    if (c.kind != nullptr) *c.kind = 0;
  }
}
