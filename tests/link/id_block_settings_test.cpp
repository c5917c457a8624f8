// Settings carried by the identification block, structure generations 1 and
// 2: decoded through the READ road from the simulator profiles, and from
// canned blocks for the worked examples.
#include <cmath>

#include "ident_fixture.h"
#include "link/id_block_units.h"

namespace {

using IdBlockSettingsTest = IdentTest;

// For values that pick up rounding in a scaling the test does not repeat. Where the test spells
// out the same arithmetic as the decoder, it compares exactly.
constexpr Real kIdBlockEps = 1e-12L;

// High byte first, the order of the generation-1 words: 800 = 0x0320 is stored as 0x03, 0x20. The
// offset counts from the start of the frame, not of the data.
void PutBe16(int off, uint16_t v) {
  gRxBuf[off] = static_cast<uint8_t>(v >> 8);
  gRxBuf[off + 1] = static_cast<uint8_t>(v);
}
// Low byte first, the order of the generation-2 words: 1024 = 0x0400 is stored as 0x00, 0x04.
void PutLe16(int off, uint16_t v) {
  gRxBuf[off] = static_cast<uint8_t>(v);
  gRxBuf[off + 1] = static_cast<uint8_t>(v >> 8);
}
// Low word first, so bit 25 ends up as bit 1 of the byte at off + 3.
void PutLe32(int off, uint32_t v) {
  PutLe16(off, static_cast<uint16_t>(v));
  PutLe16(off + 2, static_cast<uint16_t>(v >> 16));
}

// ---- Structure generation 1 ----

TEST_F(IdBlockSettingsTest, Gen1SpeedControlWithGen2TractionAndMaintenanceTimer) {
  ASSERT_EQ(Read("ardo-s1-maint"), IdentResult::Identified);
  EXPECT_EQ(gVehicleSpeedSensorSignalHex, 5);
  EXPECT_NEAR(gTurnOFFDelayS, 1.5L, kIdBlockEps);
  EXPECT_EQ(gInputFullScale, 11.56L);
  // 800 of 1024 counts on the 11.56 V scale is 9.03125 V. The same count on a 5 V scale would be
  // 3.90625 V, so the full scale must be known before the voltages are decoded.
  EXPECT_EQ(gWOTApps1V, 800.0L / 1024.0L * 11.56L);
  EXPECT_EQ(gIdleApps2V, 200.0L / 1024.0L * 11.56L);
  EXPECT_EQ(gLiftTruckID, 0);  // 0xFFFF is stored as 0
  EXPECT_EQ(gTractionEnabled, 1);
  EXPECT_EQ(gMaxSpeedDifferentialBeforeTraction, 5);
  EXPECT_EQ(gMaxSpeedDifferentialDuringTraction, 3);
  EXPECT_EQ(gNoiseMarginCount, 1000.0L);
  EXPECT_NEAR(gWOTSpeedPerHz, 500.0L, 1e-9L);
  EXPECT_EQ(gKp, 40.0L);
  // The factor 8 belongs to the WOT speed of 500 Hz, which lies between the thresholds 489 and
  // 977. The result is about 29.80 Hz, and it depends on the WOT speed being decoded first.
  EXPECT_EQ(gNoiseMarginHz, 8.0L * 1000.0L * 62500.0L / 16776704.0L);
  // With flags of 0 or 1, a sum of 4 means that all four are on.
  EXPECT_EQ(gTractionForSpeed1 + gTractionForSpeed2 + gTractionForSpeed3 + gTractionForSpeed4, 4);
  // The raw word is kept next to the value scaled from it, so both are checked.
  EXPECT_EQ(gThrottleIncrementsRaw, 0xFFFF);
  EXPECT_NEAR(gThrottleIncrements, 1249.98L, 0.01L);
  const ArdoSettings& a = gArdoCur;
  // 0x05 has two bits set, and two of the three switches below come out as 1.
  EXPECT_EQ(a.MaintTimerFlags, 0x05);
  EXPECT_EQ(a.MaintTimerEnabled, 1);
  EXPECT_EQ(a.MaintHornContinuousAtEndOfService, 0);
  EXPECT_EQ(a.MaintHornNotificationAtStartUp, 1);
  EXPECT_EQ(a.MaintServiceIntervalHrs, 10.0L);
  EXPECT_EQ(a.MaintWarningIntervalHrs, 2.0L);
  EXPECT_EQ(a.MaintTimerHrs, 5.0L);
  EXPECT_EQ(a.MaintHornOnTimeS, 2.5L);
  EXPECT_EQ(a.MaintHornOffTimeS, 1.0L);
  EXPECT_EQ(a.MaintHornPulsesWarning, 3);
  EXPECT_EQ(a.MaintHornPulsesEndOfService, 7);
}

// Wide-band amplifier, no joystick: every tuning speed is four times the
// period-derived value; percentages sit within the APPS1 range.
TEST_F(IdBlockSettingsTest, Gen1TessarinWideBandTuning) {
  ASSERT_EQ(Read("tessarin-s1"), IdentResult::Identified);
  EXPECT_EQ(gXds1WideBandSpeedSensorONEnabled, 1);
  const ArdoSettings& a = gArdoCur;
  // The period alone gives 250 Hz; the wide-band factor makes it 1000 Hz.
  EXPECT_NEAR(a.ThrottleTuning1SpeedRange1Hz, 4.0L * 250.0L, 1e-9L);
  EXPECT_NEAR(a.ThrottleTuning1SpeedRange2Hz, 4.0L * 500.0L, 1e-9L);
  EXPECT_NEAR(a.ThrottleTuning1MaxThrottlePct, 50.0L, 1e-12L);
  EXPECT_NEAR(a.ThrottleTuning1MaxThrottlePct2, 100.0L, 1e-12L);
  // A zero period has no frequency: the field is 0, never infinite.
  EXPECT_EQ(a.ThrottleTuning2SpeedRange1Hz, 0.0L);
  // The zero-period rule holds for the WOT speed as well.
  EXPECT_EQ(gWOTSpeedPerHz, 0.0L);
  EXPECT_EQ(gTess_FilterSpeedSensorPulsesThatExceedMaxSpee, 0);
}

// Works on a hand-filled buffer, so the product bit and feature flags that identification would
// set are set here before the decoder runs.
TEST_F(IdBlockSettingsTest, Gen1JoystickCopiesTheCalibrationAndResetsTheSharedOne) {
  gProducts = 0x04;
  gPfArdo_JoyStickApps = 1;
  gPfArdo_ThrottleTuningEnabled = 1;
  gRxBuf[12] = 0x80;  // S(23)
  // The four calibration words, on a 5 V scale: 800 gives 3.90625 V, 700 gives 3.41797 V and 200
  // gives 0.97656 V. The 300 at offset 23 must not show up in the result.
  PutBe16(17, 800);
  PutBe16(19, 700);
  PutBe16(21, 200);
  PutBe16(23, 300);
  PutBe16(49, 512);
  Rx_Decode_Main4(gRxBuf);
  EXPECT_EQ(gArdo_Xds1JoyStickAPPSTurnedONEnabled, 1);
  EXPECT_EQ(gArdo_WOTApps1V, 800.0L / 1024.0L * 5.0L);
  EXPECT_EQ(gArdo_WOTApps2V, 700.0L / 1024.0L * 5.0L);
  EXPECT_EQ(gArdo_IdleApps1V, 200.0L / 1024.0L * 5.0L);
  EXPECT_EQ(gArdo_IdleApps2V, gArdo_IdleApps1V);  // idle APPS2 follows APPS1 on a joystick
  // Once copied, the shared calibration holds the fixed range 1 V to 4 V instead of the block's
  // voltages.
  EXPECT_EQ(gWOTApps1V, 4.0L);
  EXPECT_EQ(gWOTApps2V, 4.0L);
  EXPECT_EQ(gIdleApps1V, 1.0L);
  EXPECT_EQ(gIdleApps2V, 1.0L);
  // 512 counts are 2.5 V, which is 50 % of the reset range 1 V to 4 V. Taken over the joystick's
  // own range it would be 52 %, so the reset has to come before the percentages are worked out.
  EXPECT_NEAR(gArdoCur.ThrottleTuning1MaxThrottlePct, 100.0L * (2.5L - 1.0L) / 3.0L, 1e-12L);
}

// Equal WOT and idle voltages leave no range: percentages and the ramp time
// are 0 instead of infinite, and the decoding goes on.
TEST_F(IdBlockSettingsTest, Gen1ZeroSpanGivesZeroNotInfinity) {
  gProducts = 0x04;
  gPfArdo_ThrottleTuningEnabled = 1;
  gPfArdo_ThrottleRampLimit = 1;
  // WOT and idle both get 500 counts, so the divisor of the percentage is 0.
  PutBe16(17, 500);
  PutBe16(21, 500);
  PutBe16(35, 0);
  // A tuning point away from the idle voltage makes the numerator non-zero, the case in which a
  // plain floating-point division would give infinity.
  PutBe16(49, 700);
  PutBe16(71, 256);
  Rx_Decode_Main4(gRxBuf);
  EXPECT_EQ(gArdoCur.ThrottleTuning1MaxThrottlePct, 0.0L);
  EXPECT_EQ(gArdoCur.ThrottleRampTimeS, 0.0L);
  EXPECT_EQ(gArdoCur.ThrottleRampTurnOFFSpeedHz, 0.0L);
  // Proves that the decoder did not return early at the zero span.
  EXPECT_EQ(gThrottleIncrementsRaw, 256);  // decoded after the zero-span fields
}

// A zone-speed-ramp or fuel-saving module carries no ramp turn-off speed and
// no ramp-disable switches: they keep their values. Otherwise the speed is
// decoded and, on a wide-band sensor, four times the period-derived value.
TEST_F(IdBlockSettingsTest, Gen1RampTurnOffSpeedAndDisableSwitches) {
  struct Case {
    const char* name;
    // Points to the feature flag to set, or is null for a plain module. A pointer is needed
    // because the reset inside the loop clears the flags before each case.
    int32_t* flag;
    Real hz;
    int32_t disabled;
  } const cases[] = {
      {"plain", nullptr, 500.0L, 0},
      {"wide band", &gPfArdo_WideBandSpeedSensorAMP, 2000.0L, 0},
      {"zone speed ramp", &gPfArdo_ZoneSpeedRamp, 7.0L, 1},
      {"fuel saving", &gPfArdo_DuneValeSAEJ1939CAN, 7.0L, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the flag is set, and it also removes the flag left by the case before.
    ResetIdentState();
    gProducts = 0x04;
    gPfArdo_ThrottleRampLimit = 1;
    if (c.flag != nullptr) *c.flag = 1;
    ArdoSettings& a = gArdoCur;
    // The starting values 7 and 1 cannot result from this block, which decodes to 500 or 2000 Hz
    // and to 0. Finding them afterwards therefore means that the fields were left alone.
    a.ThrottleRampTurnOFFSpeedHz = 7.0L;
    a.ThrottleRampForSpeed1Disabled = a.ThrottleRampForSpeed2Disabled = a.ThrottleRampForSpeed3Disabled = 1;
    PutBe16(37, 125);  // 500 Hz
    Rx_Decode_Main4(gRxBuf);
    EXPECT_NEAR(a.ThrottleRampTurnOFFSpeedHz, c.hz, 1e-9L);
    EXPECT_EQ(a.ThrottleRampForSpeed1Disabled, c.disabled);
    EXPECT_EQ(a.ThrottleRampForSpeed2Disabled, c.disabled);
    EXPECT_EQ(a.ThrottleRampForSpeed3Disabled, c.disabled);
  }
}

TEST_F(IdBlockSettingsTest, Gen1FuelSavingModuleReadsBytes93To100Twice) {
  // This byte, with sub-address 0x29 below, makes the identification raise the fuel-saving flag.
  // The decoder depends on that flag, so it is asserted before the block is filled further.
  gRxBuf[7] = 0x04;
  uint8_t address = 0x65, sub = 0x29;
  int32_t structNo = 1;
  Ecm_Decode_Id(address, sub, gProducts, structNo);
  ASSERT_EQ(gPfArdo_DuneValeSAEJ1939CAN, 1);
  gRxBuf[77] = 10;
  gRxBuf[80] = 40;
  PutBe16(81, 55);
  // Two words form one 32-bit number, high word first: 1 * 65536 + 2 = 65538.
  PutBe16(85, 1);
  PutBe16(87, 2);
  PutBe16(89, 2024);
  gRxBuf[91] = 6;
  gRxBuf[92] = 30;
  // Mileage as a high and a low word: 0 * 65536 + 512 = 512. The low word at offset 95 is also
  // read as the output WOT APPS2 voltage, 512 / 1024 * 5 = 2.5 V, and both results are expected
  // below.
  PutBe16(93, 0);
  PutBe16(95, 512);
  // 3 * 65536 + 4 = 196612 for the fuel used.
  PutBe16(97, 3);
  PutBe16(99, 4);
  Rx_Decode_Main4(gRxBuf);
  EXPECT_EQ(gArdoCur.ThrottleRampMarginingForThrottleTuneRang, 10.0L);
  EXPECT_EQ(gArdoCur.ThrottleRampMarginingForThrottleTuneRang4, 40.0L);
  EXPECT_EQ(gArdoCur.ThrottleRampAPSSThresholdForMarginingPct, 55.0L);
  EXPECT_EQ(gArdo_FuelRefIdleTime, 65538);
  EXPECT_EQ(gArdo_FuelRefMilage, 512);
  EXPECT_EQ(gArdo_FuelRefFuelUsed, 3 * 65536 + 4);
  EXPECT_EQ(gArdo_FuelRefYear, 2024);
  EXPECT_EQ(gArdo_FuelRefMonth, 6);
  EXPECT_EQ(gArdo_FuelRefDay, 30);
  EXPECT_EQ(gOutputWOTApps2V, 512.0L / 1024.0L * 5.0L);
}

// Three modules share this test, with a reset between them so that a value expected from one
// profile cannot be left over from the one before.
TEST_F(IdBlockSettingsTest, Gen1ReceiverAccessAndTelematics) {
  ASSERT_EQ(Read("zone-receiver-s1"), IdentResult::Identified);
  EXPECT_NEAR(gTurnOFFDelayS, 3.0L, kIdBlockEps);
  EXPECT_EQ(RfEcmList_Count, 12);
  EXPECT_EQ(SettingsIdentity.VehicleIdNo, 0x1234);
  EXPECT_EQ(SettingsIdentity.GroupId, 7);
  EXPECT_EQ(SettingsIdentity.Last, 0);

  ResetIdentState();
  // Set beforehand to show that decoding a module without telematics clears it, and does not
  // merely leave it at its starting value.
  gTelem_InitiateReFlashMode = 1;
  ASSERT_EQ(Read("access-s1"), IdentResult::Identified);
  EXPECT_NEAR(gTurnOFFDelayS, 5.0L, kIdBlockEps);
  EXPECT_EQ(gTelem_InitiateReFlashMode, 0);  // no telematics product

  ResetIdentState();
  ASSERT_EQ(Read("quillmini-s1"), IdentResult::Identified);
  const TelematicsSettings& t = gTelemCur;
  EXPECT_EQ(t.DisplayTurnedON, 1);
  EXPECT_EQ(t.InternalImpactSensorTurnedON, 0);
  EXPECT_EQ(t.WiFiTurnedON, 1);
  EXPECT_EQ(t.DataPortTurnedON, 0);
  EXPECT_EQ(t.CANTurnedON, 1);
  EXPECT_EQ(t.CANTypeTurnedON, 1);
  EXPECT_NEAR(gTurnOFFDelayS, 2.0L, kIdBlockEps);
  EXPECT_EQ(t.AssignedVehicleID, 42);
  EXPECT_EQ(t.EMailPortNo, 587);
  EXPECT_EQ(t.ServerIPXxxXxxXxxXxx, "192.168.1.20");
  EXPECT_EQ(t.ServerPortNo, 8883);
  EXPECT_EQ(t.WiFiSecurity, 3);
}

// ---- Structure generation 2 ----

TEST_F(IdBlockSettingsTest, Gen2JoystickSpeedControlOnThe12BitScale) {
  ASSERT_EQ(Read("ardo-gen2-xds"), IdentResult::Identified);
  EXPECT_EQ(gVehicleSpeedSensorSignalHex, 3);
  EXPECT_EQ(gFaultReportBits_Cur, 0x00C0);
  EXPECT_EQ(gTelemCur.CAN1FaultON, 1);
  EXPECT_EQ(gArdoCur.FaultFlag, 1);
  EXPECT_EQ(gTurnOFFDelayS, 250.0L);  // expanded turn-off delay: seconds
  // The count equals the divisor 4096, so the result is exactly full scale and can be compared
  // without a tolerance.
  EXPECT_EQ(gWOTApps1V, gInputFullScale);  // 4096 on the 12-bit scale
  // 410 counts on the 12-bit scale are about 0.5005 V; divided by 1024 they would come out four
  // times as high.
  EXPECT_EQ(gIdleApps1V, 5.0L * 410.0L / 4096.0L);
  // 819 / 2 / 100 = 4.095 s. The 819 is also the distance between the counts 102 and 921 that give
  // 0 % and 100 % below.
  EXPECT_NEAR(gArdoCur.ThrottleRampTimeS, 819.0L / 2.0L / 100.0L, kIdBlockEps);
  EXPECT_EQ(gArdoCur.ThrottleTuning1MaxThrottlePct, 0.0L);     // 102
  EXPECT_EQ(gArdoCur.ThrottleTuning1MaxThrottlePct2, 100.0L);  // 921
  EXPECT_EQ(gArdo_Xds1JoyStickAPPSTurnedONEnabled, 1);
  EXPECT_EQ(gArdo_WOTApps1V, 0.0L);  // no joystick copy on the 12-bit scale
  EXPECT_EQ(gArdoCur.Xds2ConfigQuillZoneCANOn, 1);
  EXPECT_EQ(gArdoCur.Xds2ConfigImpactSensorOn, 1);
  EXPECT_EQ(gArdoCur.Xds2ConfigBigQuillCANOn, 0);
  EXPECT_EQ(gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn, 1);
  EXPECT_EQ(gArdo_Xds2HVIdleSwitchDriveOnPin, 4);
  // With flags of 0 or 1, a sum of 1 means that a single pin flag is on, in keeping with the one
  // drive pin above.
  EXPECT_EQ(gArdo_Xds2HVIdleSwitchOnPin3 + gArdo_Xds2HVIdleSwitchOnPin4 + gArdo_Xds2HVIdleSwitchOnPin5, 1);
  EXPECT_EQ(gArdo_Xds2InpAENGOff, 1);
  EXPECT_EQ(gArdo_Xds2IGNKeyOutEN, 1);
  EXPECT_EQ(SettingsIdentity.VehicleIdNo, 0x1234);
  EXPECT_EQ(SettingsIdentity.Last, 0);
}

// The counterpart of the extension-word test below: here the block does carry an impact
// configuration, and its fields must be filled.
TEST_F(IdBlockSettingsTest, Gen2ImpactConfigurationWithoutExtensionWords) {
  ASSERT_EQ(Read("ardo-gen2-noext"), IdentResult::Identified);
  const TelematicsSettings& t = gTelemCur;
  EXPECT_EQ(t.Xds2ImpactFlags, 0x0006);
  EXPECT_EQ(t.Xds2ImpactXYOn, 1);
  EXPECT_EQ(t.Xds2ImpactZOn, 1);
  EXPECT_EQ(t.Xds2ImpactHornOn, 0);
  EXPECT_EQ(t.Xds2ImpactXYPlaneOrientation, 2);
  // 1024 steps of 0.002929687 come to just under 3.
  EXPECT_EQ(t.Xds2ImpactXYThreshold, 1024 * 0.002929687L);
  // One step below zero, so the stored word has to be taken as signed; read as unsigned it could
  // not give a negative result.
  EXPECT_EQ(t.Xds2ImpactZCompensation, -1 * 0.002929687L);
  EXPECT_EQ(t.Xds2ImpactDateOfFileEdit, "03-09-2025");
  EXPECT_NEAR(gTurnOFFDelayS, 100.0L, kIdBlockEps);
  EXPECT_EQ(gArdo_Xds1PWMAPPSPWMFrequency, 0.0L);  // zero period: no frequency
}

TEST_F(IdBlockSettingsTest, Gen2ExtensionWordsAreNotReadAsImpactConfiguration) {
  gRxBuf[5] = 0x04;
  PutLe32(9, 1u << 9);
  // The word that must go to the second option word and not into the impact flags. Both
  // destinations are checked below.
  PutLe16(73, 0x00FF);
  uint8_t address = 0x65, sub = 0x42;
  int32_t structNo = 2;
  Ecm_Decode_Id(address, sub, gProducts, structNo);
  // A marker set after identification and before decoding. It survives only if the decoder leaves
  // the impact fields alone.
  gTelemCur.Xds2ImpactXYPlaneOrientation = 7;
  Rx_Decode_Main5(gRxBuf);
  EXPECT_EQ(gTelemCur.Xds2ImpactXYPlaneOrientation, 7);
  EXPECT_EQ(gTelemCur.Xds2ImpactFlags, 0);
  EXPECT_EQ(gEcmOptionBits2, 0x00FFu);
}

TEST_F(IdBlockSettingsTest, Gen2ScalesAndClocks) {
  // The two rows differ in the percent-throttle flag. Full scale is 1024 counts without it and
  // 4096 with it, both giving 5 V. The same PWM period of 1000 gives 16000 Hz or 6000 Hz, so the
  // clock behind it is 16 MHz or 6 MHz.
  struct Case {
    int32_t pct;
    uint16_t wot, pwm;
    Real wotV, pwmHz;
  } const cases[] = {{0, 1024, 1000, 5.0L, 16000.0L}, {1, 4096, 1000, 5.0L, 6000.0L}};
  for (const Case& c : cases) {
    ResetIdentState();
    gProducts = 0x04;
    gPfArdo_PctThrottleEnabled = c.pct;
    gPfArdo_PWMApps = 1;
    gPfArdo_IGNKeyOut = 1;
    PutLe16(21, c.wot);
    PutLe16(39, c.pwm);
    Rx_Decode_Main5(gRxBuf);
    EXPECT_EQ(gWOTApps1V, c.wotV);
    EXPECT_EQ(gArdo_Xds1PWMAPPSPWMFrequency, c.pwmHz);
    // The feature flag alone does not turn the output on; the block's own bit is needed too, and
    // it is zero here.
    EXPECT_EQ(gArdo_Xds2IGNKeyOutEN, 0);
    EXPECT_EQ(gArdo_Xds2HVIdleSwitchDriveOnPin, 4);
    EXPECT_EQ(gArdoCur.ThrottleRampTimeS, 0.0L);  // zero rate
  }
}

// The decoder writes these two switches into the New settings itself, with no COPY in between.
TEST_F(IdBlockSettingsTest, Gen2ChassisAndCustomerCanWriteTheNewInstancesToo) {
  gProducts = 0x04;
  gPfArdo_T6Truck = 1;
  gPfArdo_PluggingCapable = 1;
  // Bits 25 and 30 of the option word, which put 0x42 into the byte at offset 16.
  PutLe32(13, (1u << 25) | (1u << 30));
  Rx_Decode_Main5(gRxBuf);
  EXPECT_EQ(gArdoCur.Xds2ChassisCANChassisCANOn, 1);
  EXPECT_EQ(gArdoNew.Xds2ChassisCANChassisCANOn, 1);
  EXPECT_EQ(gArdoCur.Xds2CustomerECMCANCustomerECMCANOn, 1);
  EXPECT_EQ(gArdoNew.Xds2CustomerECMCANCustomerECMCANOn, 1);
}

// Bit 15 of the option word is the large telematics module's option 15,
// taken where the capability bits have it too.
TEST_F(IdBlockSettingsTest, Gen2BigQuillOption15) {
  for (const uint32_t caps : {1u << 15, 0u}) {
    SCOPED_TRACE(caps);
    gProducts = 0x100;
    gPfTelem_BigQuill = 1;
    // Neither 0 nor 1, so a decoder that skipped the field would fail in both cases.
    gTelemCur.Option15On = 7;
    PutLe32(9, caps);
    // The option bit is set in both cases and just the capability word changes, so the result is
    // the AND of the two.
    PutLe32(13, 1u << 15);
    Rx_Decode_Main5(gRxBuf);
    EXPECT_EQ(gTelemCur.Option15On, caps != 0 ? 1 : 0);
  }
}

TEST_F(IdBlockSettingsTest, Gen2BigQuill) {
  ASSERT_EQ(Read("bigquill"), IdentResult::Identified);
  const TelematicsSettings& t = gTelemCur;
  EXPECT_EQ(gTelem_InitiateReFlashMode, 1);
  EXPECT_EQ(t.CAN2FaultON, 1);
  EXPECT_EQ(t.CAN1FaultON, 1);
  EXPECT_EQ(t.DisplayTurnedON, 1);
  EXPECT_EQ(t.WiFiTurnedON, 1);
  EXPECT_EQ(t.DataPortTurnedON, 1);
  EXPECT_EQ(t.InternalImpactSensorTurnedON, 1);
  EXPECT_EQ(t.CANTurnedON, 0);
  EXPECT_EQ(gTurnOFFDelayS, 30.0L);
  EXPECT_EQ(t.EventCount, 17);
  // The count reaches New directly as well. The round-trip test relies on getting the same 17 back
  // without editing it.
  EXPECT_EQ(gTelemNew.EventCount, 17);
  // 0x2001 is bits 13 and 0, which agrees with the flags checked below; bit 5 stands for the clear
  // ones.
  EXPECT_EQ(t.HourMeterFlags, 0x2001);
  EXPECT_EQ(t.HourMeterFlagBit13, 1);
  EXPECT_EQ(t.HourMeterFlagBit0, 1);
  EXPECT_EQ(t.HourMeterFlagBit5, 0);
  EXPECT_EQ(t.HourMeter, 1000);
  EXPECT_EQ(gInputFullScale, 5.0L);
  EXPECT_EQ(SettingsIdentity.GroupId, 7);
}

// The encoder writes the turn-off delay of receiver and access-control
// modules (and the receiver's RF list count) into a generation-2 block; READ
// decodes them, so that COPY and PROGRAM send the module's own values back.
TEST_F(IdBlockSettingsTest, Gen2ReceiverAndAccessControlKeepTurnOffDelayAndListCount) {
  ASSERT_EQ(Read("receiver-s2"), IdentResult::Identified);
  EXPECT_NEAR(gTurnOFFDelayS, 2.5L, kIdBlockEps);
  EXPECT_EQ(RfEcmList_Count, 9);
  ResetIdentState();
  ASSERT_EQ(Read("access-s2"), IdentResult::Identified);
  EXPECT_NEAR(gTurnOFFDelayS, 1.2L, kIdBlockEps);
}

// The module reports its RF list length in 16 bits; the list holds 1000.
TEST_F(IdBlockSettingsTest, ReceiverListCountIsHeldToTheListCapacity) {
  // For each generation: the capacity itself, one above it, and the largest 16-bit number. Values
  // above 1000 are cut to 1000, not rejected or set to 0.
  struct Case {
    int generation;
    uint16_t reported, count;
  } const cases[] = {
      {1, 1000, 1000}, {1, 1001, 1000}, {1, 0xFFFF, 1000},
      {2, 1000, 1000}, {2, 1001, 1000}, {2, 0xFFFF, 1000},
  };
  for (const Case& c : cases) {
    ResetIdentState();
    // The product bit decides what the word means: offset 17 in generation 1 and offset 21 in
    // generation 2 hold the WOT APPS1 count on a speed control.
    gProducts = 0x40;  // receiver
    if (c.generation == 1) {
      PutBe16(17, c.reported);
      Rx_Decode_Main4(gRxBuf);
    } else {
      PutLe16(21, c.reported);
      Rx_Decode_Main5(gRxBuf);
    }
    EXPECT_EQ(RfEcmList_Count, c.count) << "generation " << c.generation << ", " << c.reported;
  }
}

TEST_F(IdBlockSettingsTest, Gen2TractionIsDecodedOnlyForGen2Traction) {
  ASSERT_EQ(Read("tessarin-s2"), IdentResult::Identified);
  EXPECT_EQ(gTractionEnabled, 1);
  EXPECT_EQ(gMaxSpeedDifferentialBeforeTraction, 6);
  EXPECT_EQ(gMaxSpeedDifferentialDuringTraction, 4);
  EXPECT_EQ(gNoiseMarginCount, 2000.0L);
  EXPECT_EQ(gKp, 33.0L);
  EXPECT_EQ(gNoiseMarginHz, 8.0L * 2000.0L * 62500.0L / 16776704.0L);  // 976.56 Hz is below 977

  // First-generation traction keeps the earlier traction values.
  ResetIdentState();
  // The product has traction, but no flag for the second generation is set. The 99 in the block
  // must then not replace the earlier Kp of 12.
  gProducts = 0x02;
  gPfTess_Traction = 1;
  gKp = 12.0L;
  gRxBuf[101] = 99;
  Rx_Decode_Main5(gRxBuf);
  EXPECT_EQ(gKp, 12.0L);
}

TEST_F(IdBlockSettingsTest, NoiseMarginFactorTakesTheHigherBandAtItsThreshold) {
  // The factor doubles at 123, 245, 489 and 977 Hz, and the threshold belongs to the upper band:
  // 976.9 still gives 8 while 977 gives 16. With 100 counts, factor 16 comes to about 5.96 Hz.
  struct Case {
    Real wot, k;
  } const cases[] = {{977, 16}, {976.9L, 8}, {489, 8}, {245, 4}, {123, 2}, {122.9L, 1}};
  for (const Case& c : cases) {
    gWOTSpeedPerHz = c.wot;
    EXPECT_EQ(idblock::NoiseMarginHz(100), c.k * 100 * 62500.0L / 16776704.0L) << static_cast<double>(c.wot);
  }
}

}  // namespace
