// Round trips through the simulator, one per layout: the block is read and
// decoded as PROGRAM's pre-read does, the New settings are validated and
// encoded, the image is written with the Len of the read, read back and
// decoded by READ's decoder into the Current settings, which must give back
// the New values (to the resolution of their fields).
#include <gtest/gtest.h>

#include <functional>

#include "roundtrip_fixture.h"
#include "link/preread_decode.h"

namespace {

using Expect = RoundTripExpect;

// Holds the helpers the shift-lock tests share. They are static because what they touch lives in
// globals: New settings go out from gTessNew, decoded ones arrive in gTessCur, and a few values
// have one variable for both directions. Those few must be cleared between the write and the
// decode, or a check would only see what the test itself stored.
class RoundTripTest : public RoundTripFixture {
 protected:

  // About 4.9 mV, used as the tolerance for voltages. 2.5 V is exactly 512 counts, but 1.5 V is
  // 307.2 and 4.0 V is 819.2, so a value kept as a whole count can come back slightly off.
  static constexpr Real kV = 5.0L / 1024.0L;  // one count of a 5 V input

  // These inputs are plain globals with no New and Current pair. A test that wants them back has
  // to compare against literals, since the variables are cleared and then refilled by the decoder.
  static void SharedInputs() {
    gWOTApps1V = gWOTApps2V = 4.0L;
    gIdleApps1V = gIdleApps2V = 1.0L;
    gTurnOFFDelayS = 1.5L;
  }
  // The six voltages all differ, as do the two speeds and the two speed delays, so a field packed
  // or decoded in its neighbour's place fails a check instead of passing by chance.
  static void ShiftLockNew() {
    TessarinSettings& n = gTessNew;
    n.SpeedLimitHighHz = 100;
    n.SpeedLimitLowHz = 50;
    n.SpeedLimitHighDelayMs = 102.4L;
    n.SpeedLimitLowDelayMs = 51.2L;
    n.ThrottleV = 1.5L;
    n.ThrottleV2 = 2.5L;
    n.IdleDelayMs = 300;
    n.EngineBrakeMaxThrottleApps1V = 3.0L;
    n.EnableGearMaxThrottleApps1V = 2.0L;
    n.EngineBrakeMaxThrottleApps2V = 3.5L;
    n.EnableGearMaxThrottleApps2V = 1.0L;
    n.EnableThrottleDelay = 1;
    n.EnableEngineBrake = 1;
    n.OutputFaultDetected = 1;
    // The three auxiliary-input values sit outside TessarinSettings and are read back through
    // these same variables, which is why ClearShiftLockRead resets them separately.
    gTess_EnableAuxInput = 1;
    gTess_AuxInputDelay = 2.0L;
    gTess_AuxInputInActiveGND = 1;
  }
  // The shift-lock values, read after the shared values were cleared; hzTol
  // is the resolution of the period field at these speeds.
  static std::vector<Expect> ShiftLockExpect(Real hzTol) {
    // The wanted numbers are copied when the list is built, while the lambdas read the globals
    // only when they are called. The list can therefore be made before the write and checked after
    // the decode.
    const TessarinSettings n = gTessNew;
    // Columns are label, getter, wanted value and tolerance. Flags and the auxiliary delay must
    // match exactly. "shift above" is wanted as 0 while the other flags are 1, so a flag decoded
    // from the wrong bit would show.
    return {
        {"high Hz", [] { return gTessCur.SpeedLimitHighHz; }, n.SpeedLimitHighHz, hzTol},
        {"low Hz", [] { return gTessCur.SpeedLimitLowHz; }, n.SpeedLimitLowHz, hzTol},
        {"high delay", [] { return gTessCur.SpeedLimitHighDelayMs; }, n.SpeedLimitHighDelayMs, 0.52L},
        {"low delay", [] { return gTessCur.SpeedLimitLowDelayMs; }, n.SpeedLimitLowDelayMs, 0.52L},
        {"release V", [] { return gTessCur.ThrottleV; }, n.ThrottleV, kV},
        {"set V", [] { return gTessCur.ThrottleV2; }, n.ThrottleV2, kV},
        {"idle delay", [] { return gTessCur.IdleDelayMs; }, n.IdleDelayMs, 10},
        {"EB1", [] { return gTessCur.EngineBrakeMaxThrottleApps1V; }, n.EngineBrakeMaxThrottleApps1V, kV},
        {"EG1", [] { return gTessCur.EnableGearMaxThrottleApps1V; }, n.EnableGearMaxThrottleApps1V, kV},
        {"EB2", [] { return gTessCur.EngineBrakeMaxThrottleApps2V; }, n.EngineBrakeMaxThrottleApps2V, kV},
        {"EG2", [] { return gTessCur.EnableGearMaxThrottleApps2V; }, n.EnableGearMaxThrottleApps2V, kV},
        {"throttle delay", [] { return Real(gTessCur.EnableThrottleDelay); }, 1, 0},
        {"shift above", [] { return Real(gTessCur.EnableShiftAboveThrehsoldLimitHigh); }, 0, 0},
        {"engine brake", [] { return Real(gTessCur.EnableEngineBrake); }, 1, 0},
        {"output fault", [] { return Real(gTessCur.OutputFaultDetected); }, 1, 0},
        {"aux delay", [] { return gTess_AuxInputDelay; }, 2.0L, 0},
        {"aux on", [] { return Real(gTess_EnableAuxInput); }, 1, 0},
        {"aux GND", [] { return Real(gTess_AuxInputInActiveGND); }, 1, 0},
    };
  }
  // Call this after WriteAndReadBack and before the decoder. Earlier, it would wipe the
  // auxiliary-input values before they are encoded; left out, those values would still be there
  // from ShiftLockNew. gTessNew is left alone.
  static void ClearShiftLockRead() {
    gTessCur = TessarinSettings{};
    gTess_AuxInputDelay = 0;
    gTess_EnableAuxInput = gTess_AuxInputInActiveGND = 0;
  }
};

// The longest of the shift-lock trips: besides the common values it carries the shared pedal
// inputs, the truck ID and the traction fields, which are appended to the common list as literals.
TEST_F(RoundTripTest, ShiftLockFirstGeneration) {
  ReadBlock("tessarin-gen1-settings", 0x6F, 0, 0);
  // Set by hand after the read and before any New value, because this test also sends the traction
  // settings and expects them back.
  gPfTess_Traction = 1;
  SharedInputs();
  ShiftLockNew();
  gTractionEnabled = 1;
  gLiftTruckID = 1234;
  gMaxSpeedDifferentialBeforeTraction = 5;
  gWOTSpeedPerHz = 500;
  // The speed is stored as a period, so its error grows with the square of the frequency. A
  // tolerance of 0.05 Hz at 100 Hz stands for a period change of 5 µs, and the same change at 50
  // Hz moves the result by only 0.0125 Hz. The 100 Hz value therefore decides the tolerance.
  std::vector<Expect> want = ShiftLockExpect(0.05L);
  want.push_back({"turn-off", [] { return gTurnOFFDelayS; }, 1.5L, 0.01L});
  want.push_back({"WOT1", [] { return gWOTApps1V; }, 4.0L, kV});
  want.push_back({"idle2", [] { return gIdleApps2V; }, 1.0L, kV});
  want.push_back({"truck ID", [] { return Real(gLiftTruckID); }, 1234, 0});
  want.push_back({"traction", [] { return Real(gTractionEnabled); }, 1, 0});
  want.push_back({"diff", [] { return Real(gMaxSpeedDifferentialBeforeTraction); }, 5, 0});
  want.push_back({"WOT speed", [] { return gWOTSpeedPerHz; }, 500, 0.6L});
  // New values must be complete by this point. On return gRxBuf holds the block read back, which
  // is what the decoder below works on.
  WriteAndReadBack(0x6F, Chk_Tessarin_Std);
  ClearShiftLockRead();
  // Has to follow the write, because the shared inputs are encoded from the same globals the
  // decoder fills.
  SharedInput_ClearAllState();
  Rx_Decode_Ramp(gRxBuf);
  Check(want);
}

// Uses the same check function and decoder as the first generation, but with a coarser speed
// tolerance: 0.2 Hz at 100 Hz, or 20 µs of period. It also carries the speed sensor signal byte.
TEST_F(RoundTripTest, ShiftLockGen2) {
  ReadBlock("tessarin-gen2-settings", 0x6F, 1, 0);
  SharedInputs();
  ShiftLockNew();
  gVehicleSpeedSensorSignalHex = 0x21;
  std::vector<Expect> want = ShiftLockExpect(0.2L);
  want.push_back({"turn-off", [] { return gTurnOFFDelayS; }, 1.5L, 0.01L});
  want.push_back({"signal", [] { return Real(gVehicleSpeedSensorSignalHex); }, 0x21, 0});
  WriteAndReadBack(0x6F, Chk_Tessarin_Std);
  ClearShiftLockRead();
  SharedInput_ClearAllState();
  Rx_Decode_Ramp(gRxBuf);
  Check(want);
}

// Here the read is followed by an explicit pre-read decode, and the block goes through its own
// check function and through Rx_Decode_Ramp2 instead of Rx_Decode_Ramp.
TEST_F(RoundTripTest, ShiftLockExtDs1) {
  ReadBlock("tessarin-s1-shiftlock", 0x6F, 1, 1);
  Rx_Decode_176(gReqId, gReqIdSub, gProducts);  // the pre-read's decoder
  SharedInputs();
  ShiftLockNew();
  gTess_Xds1ElectricDeClutchTurnedONEnabled = 1;
  std::vector<Expect> want = ShiftLockExpect(0.2L);
  want.push_back({"de-clutch", [] { return Real(gTess_Xds1ElectricDeClutchTurnedONEnabled); }, 1, 0});
  WriteAndReadBack(0x6F, Chk_Tessarin_ExtDs1);
  ClearShiftLockRead();
  // ClearShiftLockRead does not cover this flag, and it serves both directions, so it is reset
  // here to make the decoder supply the 1.
  gTess_Xds1ElectricDeClutchTurnedONEnabled = 0;
  Rx_Decode_Ramp2(gRxBuf);
  Check(want);
  // Looks at the block held by the simulator, not at decoded settings, so it proves what was
  // actually written to byte 2.
  EXPECT_EQ(Sim_Block(0x6F, 0, 0)[2], 0x30);  // the capability word went back as read
}

TEST_F(RoundTripTest, SoftStopExtDs1) {
  ReadBlock("tessarin-s1-softstop", 0x6F, 1, 1);
  Rx_Decode_176(gReqId, gReqIdSub, gProducts);
  // The pre-read decode must have recognised a soft-stop controller. ASSERT ends the test here if
  // it did not, since the soft-stop checks below would then mean nothing.
  ASSERT_EQ(gPfTess_SoftStopController, 1);
  TessarinSettings& n = gTessNew;
  n.SoftStopPWMFrequency = 1200;
  n.SoftStopPWMPeriodPR2 = 99;
  n.SoftStopVerticalSensorVoltageV = 2.5L;
  n.SoftStopVerticalMastDutyCycle = 40;
  n.SoftStopPWMStartPositionSensorVoltageV = 1.25L;
  n.SoftStopPWMStartPositionDutyCycle = 20;
  n.SoftStopPWMMaxDutyCycle = 50;
  n.SoftStopThrottleClipPositionSensorVoltag = 0.625L;
  n.SoftStopDeadHeadMastPositionSensorVoltag = 3.75L;
  n.SoftStopApps1ClipVoltageV = 4.0L;
  n.SoftStopApps2ClipVoltageV = 4.5L;
  n.SoftStopChassisSensorVoltageV = 1.0L;
  n.SoftStopNegativeTiltSensorPulseDetectedB = 1;
  // Voltages are allowed one input count; frequency, PR2, duty cycles and the tilt flag must
  // return exactly. The duty cycles 40, 20 and 50 differ so that a mix-up between them is seen.
  const std::vector<Expect> want = {
      {"frequency", [] { return Real(gTessCur.SoftStopPWMFrequency); }, 1200, 0},
      {"PR2", [] { return Real(gTessCur.SoftStopPWMPeriodPR2); }, 99, 0},
      {"vertical V", [] { return gTessCur.SoftStopVerticalSensorVoltageV; }, 2.5L, kV},
      {"vertical duty", [] { return Real(gTessCur.SoftStopVerticalMastDutyCycle); }, 40, 0},
      {"start V", [] { return gTessCur.SoftStopPWMStartPositionSensorVoltageV; }, 1.25L, kV},
      {"start duty", [] { return Real(gTessCur.SoftStopPWMStartPositionDutyCycle); }, 20, 0},
      {"max duty", [] { return Real(gTessCur.SoftStopPWMMaxDutyCycle); }, 50, 0},
      {"clip V", [] { return gTessCur.SoftStopThrottleClipPositionSensorVoltag; }, 0.625L, kV},
      {"dead head", [] { return gTessCur.SoftStopDeadHeadMastPositionSensorVoltag; }, 3.75L, kV},
      {"APPS1 clip", [] { return gTessCur.SoftStopApps1ClipVoltageV; }, 4.0L, kV},
      {"APPS2 clip", [] { return gTessCur.SoftStopApps2ClipVoltageV; }, 4.5L, kV},
      {"chassis", [] { return gTessCur.SoftStopChassisSensorVoltageV; }, 1.0L, kV},
      {"negative tilt", [] { return Real(gTessCur.SoftStopNegativeTiltSensorPulseDetectedB); }, 1, 0},
  };
  WriteAndReadBack(0x6F, Chk_Tessarin_ExtDs1);
  // Clearing this one struct is enough, because every getter in the list above reads from
  // gTessCur.
  gTessCur = TessarinSettings{};
  Rx_Decode_Ramp2(gRxBuf);
  Check(want);
}

// Sends gear teeth, wheel size and top speed, then compares the decoded struct field by field
// instead of through an Expect list.
TEST_F(RoundTripTest, Speedometer) {
  ReadBlock("speedo-gen1-settings", 0x6F, 0, 0);
  SpeedoSettings& n = gSpeedoNew;
  n.SpeedSensorInTransmission = 1;
  n.WheelDiameterIn = 20.5L;
  n.NoOfTeethOnLargeAxleGear = 50;
  n.NoOfTeethOnSmallAxleGear = 10;
  n.NoOfTeethOnLargeTransmissionGear = 40;
  n.NoOfTeethOnSmallTransmissionGear = 10;
  n.NoOfTeethOnTransmissionSpeedSensorGear = 30;
  n.MaxSpeed = 25.5L;
  gVehicleSpeedSensorSignalHex = 0x12;
  WriteAndReadBack(0x6F, Chk_Speedo_Std);
  gSpeedoCur = SpeedoSettings{};
  // The signal byte has a single variable for sending and reading, so it is zeroed to make sure
  // 0x12 comes from the decoder.
  gVehicleSpeedSensorSignalHex = 0;
  Rx_Decode_Speedo(gRxBuf);
  const SpeedoSettings& c = gSpeedoCur;
  // The test never sets the calibration factor. Since n is a reference, the comparison uses
  // whatever gSpeedoNew holds after the write, and the decoded factor must equal it exactly.
  EXPECT_EQ(c.SpeedCalibrationFactor, n.SpeedCalibrationFactor);
  EXPECT_NEAR(static_cast<double>(c.WheelDiameterIn), 20.5, 0.01);
  EXPECT_NEAR(static_cast<double>(c.MaxSpeed), 25.5, 0.002);
  EXPECT_EQ(c.SpeedSensorInTransmission, 1);
  EXPECT_EQ(c.SpeedSensorInAxle, 0);
  EXPECT_EQ(c.NoOfTeethOnLargeAxleGear, 50);
  EXPECT_EQ(c.NoOfTeethOnSmallAxleGear, 10);
  EXPECT_EQ(c.NoOfTeethOnLargeTransmissionGear, 40);
  EXPECT_EQ(c.NoOfTeethOnSmallTransmissionGear, 10);
  EXPECT_EQ(c.NoOfTeethOnTransmissionSpeedSensorGear, 30);
  EXPECT_EQ(gVehicleSpeedSensorSignalHex, 0x12);
}

TEST_F(RoundTripTest, Receiver) {
  ReadBlock("receiver-s1-settings", 0xA1, 1, 1);
  Rx_Decode_179(gReqId, gReqIdSub, gProducts);
  // The remaining checks rely on the features the pre-read found in this block, so a different
  // feature word stops the test at once.
  ASSERT_EQ(gIrRf_FeatureWord, 0x004B00);
  // Comes back under another name: the decoder reports the zone count as NoOfSpeeds, which is
  // wanted as 4 below.
  gIrRfZoneCount = 4;
  IrRfReceiverSettings& n = gIrRfNew;
  // Starts from defaults so that flags not set below go out as 0. The checks for "IR tamper" and
  // "warning A" depend on this.
  n = IrRfReceiverSettings{};
  n.ONOFFSettingsEnableIRReceive = n.ONOFFSettingsEnablePedAlert = 1;
  n.ONOFFSettingsConvertRecVrToR = n.ONOFFSettingsTransmitConfirm = 1;
  n.RFZoneTransmitterZoneLatchON = n.RFZoneTransmitterWarningBON = 1;
  n.RFZoneReceiverCANMasterSlave = n.RFZoneReceiverMasterON = 1;
  n.RFZoneReceiverVehicleToVehic = 1;
  n.RFZoneReceiverCANFaults = 0x0102;
  // Sent from this global but checked through StartUpZone of the Current settings.
  gIrRf_StartUpZone = 3;
  // Aliases run 4 to 1 and priorities 2, 1, 4, 3, so no zone's alias or priority equals its own
  // number. The four priorities must also differ from one another for PROGRAM to send them.
  n.IRZone1Alias = 4;
  n.IRZone2Alias = 3;
  n.IRZone3Alias = 2;
  n.IRZone4Alias = 1;
  n.Zone1Priority = 2;
  n.Zone2Priority = 1;
  n.Zone3Priority = 4;
  n.Zone4Priority = 3;
  n.IRTamperTimeMin = 5;
  n.IRTamperZone = 2;
  n.IRHoldTimeS = 1.5L;
  n.RFPedAlertGlobalZone = 3;
  n.RFPedALertHoldTimeS = 2.5L;
  n.RFTransmitPowerCode = 2;
  n.RFZoneTransmitterZoneNo = 6;
  n.RFZoneHoldTimeS = 3.5L;
  n.RFZoneTransmitterWarningAONT = 0.5L;
  n.RFZoneTransmitterWarningBOFF = 0.25L;
  n.RFZoneTransmitterWarningANoO = 3;
  n.RFZoneTransmitterAckTransmit = 4;
  n.RFZoneTransmitterWarningAPWM_2 = 77;
  n.RFZoneReceiverMasterIDNumber = 7;
  n.RFZoneReceiverSlaveIDNumber = 8;
  n.RFZoneReceiverTotalNumberOfS = 3;
  WriteAndReadBack(0xA1, Chk_IrRfReceiver_ExtDs1);
  gIrRfCur = IrRfReceiverSettings{};
  Rx_Decode_Rfid(gRxBuf);
  const IrRfReceiverSettings& c = gIrRfCur;
  // The integer fields are widened to one type so that a single loop can compare them, and the
  // label names the field that failed. These must match exactly; the times follow separately.
  for (auto [name, cur, want] : std::initializer_list<std::tuple<const char*, int32_t, int32_t>>{
           {"IR receive", c.ONOFFSettingsEnableIRReceive, 1},
           {"IR tamper", c.ONOFFSettingsEnableIRTamperP, 0},
           {"ped alert", c.ONOFFSettingsEnablePedAlert, 1},
           {"converted", c.ONOFFSettingsConvertRecVrToR, 1},
           {"confirm", c.ONOFFSettingsTransmitConfirm, 1},
           {"latch", c.RFZoneTransmitterZoneLatchON, 1},
           {"warning B", c.RFZoneTransmitterWarningBON, 1},
           {"warning A", c.RFZoneTransmitterWarningAON, 0},
           {"CAN", c.RFZoneReceiverCANMasterSlave, 1},
           {"master", c.RFZoneReceiverMasterON, 1},
           {"V2V", c.RFZoneReceiverVehicleToVehic, 1},
           {"faults", c.RFZoneReceiverCANFaults, 0x0102},
           {"start-up zone", c.StartUpZone, 3},
           {"alias 1", c.IRZone1Alias, 4},
           {"alias 4", c.IRZone4Alias, 1},
           {"prio 1", c.Zone1Priority, 2},
           {"prio 3", c.Zone3Priority, 4},
           {"tamper zone", c.IRTamperZone, 2},
           {"ped zone", c.RFPedAlertGlobalZone, 3},
           {"power", c.RFTransmitPowerCode, 2},
           {"zone no", c.RFZoneTransmitterZoneNo, 6},
           {"pulses A", c.RFZoneTransmitterWarningANoO, 3},
           {"ack power", c.RFZoneTransmitterAckTransmit, 4},
           {"PWM", c.RFZoneTransmitterWarningAPWM_2, 77},
           {"master ID", c.RFZoneReceiverMasterIDNumber, 7},
           {"slave ID", c.RFZoneReceiverSlaveIDNumber, 8},
           {"subordinates", c.RFZoneReceiverTotalNumberOfS, 3},
           {"zones", c.NoOfSpeeds, 4},
       })
    EXPECT_EQ(cur, want) << name;
  // The tolerance covers only floating-point noise, so the times chosen above have to be values
  // their fields can hold exactly.
  EXPECT_NEAR(static_cast<double>(c.IRTamperTimeMin), 5.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(c.IRHoldTimeS), 1.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(c.RFPedALertHoldTimeS), 2.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(c.RFZoneHoldTimeS), 3.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(c.RFZoneTransmitterWarningAONT), 0.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(c.RFZoneTransmitterWarningBOFF), 0.25, 1e-9);
}

// The six-speed receiver packs its aliases and priorities as single bytes
// in zone order and keeps a start-up zone up to 6.
TEST_F(RoundTripTest, ReceiverSixSpeed) {
  ReadBlock("receiver-s1-settings", 0xA1, 1, 1);
  Rx_Decode_179(gReqId, gReqIdSub, gProducts);
  gPfIrRf_IRRFReceiver6SpeedCapable = 1;  // as the identification of a six-speed receiver sets it
  // Two zones more than in the four-speed test, yet all eight alias and priority slots are filled
  // and checked below.
  gIrRfZoneCount = 6;
  IrRfReceiverSettings& n = gIrRfNew;
  n = IrRfReceiverSettings{};
  // Pointers into gIrRfNew let one loop fill the separately named fields. The order here must
  // match curAlias and curPrio further down.
  int16_t* const alias[8] = {&n.IRZone1Alias, &n.IRZone2Alias, &n.IRZone3Alias, &n.IRZone4Alias,
                             &n.IRZone5Alias, &n.IRZone6Alias, &n.IRZone7Alias, &n.IRZone8Alias};
  int16_t* const prio[8] = {&n.Zone1Priority, &n.Zone2Priority, &n.Zone3Priority, &n.Zone4Priority,
                            &n.Zone5Priority, &n.Zone6Priority, &n.Zone7Priority, &n.Zone8Priority};
  // Aliases become 20 to 27 and priorities 8 down to 1, so zone 3 gets alias 22 and priority 6.
  // The two ranges do not overlap, which exposes an alias stored where a priority belongs.
  for (int i = 0; i < 8; ++i) {
    *alias[i] = static_cast<int16_t>(20 + i);
    *prio[i] = static_cast<int16_t>(8 - i);
  }
  gIrRf_StartUpZone = 6;
  n.ReceiverSpeeds = 6;
  WriteAndReadBack(0xA1, Chk_IrRfReceiver_ExtDs1);
  gIrRfCur = IrRfReceiverSettings{};
  gIrRf_StartUpZone = 0;
  Rx_Decode_Rfid(gRxBuf);
  const IrRfReceiverSettings& c = gIrRfCur;
  // These are copies, not pointers, so they have to be taken after Rx_Decode_Rfid has filled
  // gIrRfCur.
  const int16_t curAlias[8] = {c.IRZone1Alias, c.IRZone2Alias, c.IRZone3Alias, c.IRZone4Alias,
                               c.IRZone5Alias, c.IRZone6Alias, c.IRZone7Alias, c.IRZone8Alias};
  const int16_t curPrio[8] = {c.Zone1Priority, c.Zone2Priority, c.Zone3Priority, c.Zone4Priority,
                              c.Zone5Priority, c.Zone6Priority, c.Zone7Priority, c.Zone8Priority};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(curAlias[i], 20 + i) << "alias " << i + 1;
    EXPECT_EQ(curPrio[i], 8 - i) << "priority " << i + 1;
  }
  EXPECT_EQ(c.StartUpZone, 6);
  EXPECT_EQ(c.NoOfSpeeds, 6);
}

// New values common to both access control tests, partly in gAccNew and partly in globals. Card
// and password lists get different dates and counts (33 and 44) so they cannot be confused. The
// literals must be kept in step with ExpectAccessCommon.
void AccessNew() {
  AccessCtrlSettings& n = gAccNew;
  n.VehicleInspectionTimerTurne = n.HornAtImpactTurnedON = 1;
  n.AccessFaults = 0x0203;
  n.VehicleInspectionTimerHrs = 2;
  n.VehicleInspectionDelayMin = 5;
  n.VehicleCategoryTugger4ForkL = 5;
  n.SeatSwitchTurnOffDelaySecs = 10;
  n.SeatSwitchLogoutDelaySecs = 20;
  gAcc_RFIDCardType = 3;
  gAcc_ResetAuthorizationCode2 = 0x42;
  gAcc_VehicleAccessAuthorizationG24 = 0x17;
  gAccessCardListDate = "12-31-2024";
  gAccessCardCount = 33;
  gPasswordListDate = "01-02-2025";
  gPasswordCount = 44;
}

// Counterpart of AccessNew, run after the decode. The card type, list dates and counts were sent
// from globals but are checked in gAccCur, whereas the two authorization codes return in the
// globals they were sent from.
void ExpectAccessCommon() {
  const AccessCtrlSettings& c = gAccCur;
  EXPECT_EQ(c.VehicleInspectionTimerTurne, 1);
  EXPECT_EQ(c.HornAtImpactTurnedON, 1);
  EXPECT_EQ(c.VehicleImpactXYHorizontalPl, 0);
  EXPECT_EQ(c.AccessFaults, 0x0203);
  EXPECT_NEAR(static_cast<double>(c.VehicleInspectionTimerHrs), 2.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(c.VehicleInspectionDelayMin), 5.0, 1e-9);
  EXPECT_EQ(c.VehicleCategoryTugger4ForkL, 5);
  EXPECT_EQ(c.SeatSwitchTurnOffDelaySecs, 10);
  EXPECT_EQ(c.SeatSwitchLogoutDelaySecs, 20);
  EXPECT_EQ(c.RFIDCardType, 3);
  EXPECT_EQ(gAcc_ResetAuthorizationCode2, 0x42);
  EXPECT_EQ(gAcc_VehicleAccessAuthorizationG24, 0x17);
  EXPECT_EQ(c.CardFileDate, "12-31-2024");
  EXPECT_EQ(c.NoOfCards, 33);
  EXPECT_EQ(c.PasswordFileDate, "01-02-2025");
  EXPECT_EQ(c.NoOfPasswords, 44);
}

// Belongs between the write and the decode. The two codes are reset because they share one
// variable for both directions; gAccNew is not touched.
void ClearAccessRead() {
  gAccCur = AccessCtrlSettings{};
  gAcc_ResetAuthorizationCode2 = gAcc_VehicleAccessAuthorizationG24 = 0;
}

// Adds to the common values the clock and the impact settings, which the other access control test
// does not set.
TEST_F(RoundTripTest, AccessControlExtDs1) {
  ReadBlock("access-s1-settings", 0xAB, 1, 1);
  Rx_Decode_174(gReqId, gReqIdSub, gProducts);
  AccessNew();
  gAccNew.EcmDate = "06-15-2024";
  gAccNew.EcmTime = "09:05:07";
  gAccNew.AccelerometerThresholdXYHor = 1.5L;
  gAccNew.HornAfterImpactONTimeMS = 250;
  gAccNew.ImpactDataEditDate = "03-04-2023";
  WriteAndReadBack(0xAB, Chk_AccessCtrl_ExtDs1);
  ClearAccessRead();
  Rx_Decode_AccCtrl(gRxBuf);
  ExpectAccessCommon();
  EXPECT_EQ(gAccCur.EcmDate, "06-15-2024");
  // Only hours and minutes survive the trip: "09:05:07" was sent and the seconds are gone.
  EXPECT_EQ(gAccCur.EcmTime, "09:05");
  EXPECT_NEAR(static_cast<double>(gAccCur.AccelerometerThresholdXYHor), 1.5, 0.003);
  EXPECT_EQ(gAccCur.HornAfterImpactONTimeMS, 250);
  EXPECT_EQ(gAccCur.ImpactDataEditDate, "03-04-2023");
}

TEST_F(RoundTripTest, AccessControlExtDs2) {
  ReadBlock("access-s2-settings", 0xAB, 1, 2);
  Rx_Decode_AccCtrl2(gRxBuf);  // the READ before PROGRAM keeps the module's word 61
  Rx_Decode_175(gReqId, gReqIdSub, gProducts);
  AccessNew();
  gChecklistListDate = "03-04-2026";
  gChecklistCount = 10;
  // The checklist is split at this count. With 10 items and 4 here, the decoder must report 4 in
  // group 1 and 10 - 4 = 6 in group 2.
  gAcc_ChecklistEngineOffCount = 4;
  gAcc_ChecklistRandomize = 1;
  // Eight different values, so two actions swapped on the way make the comparison fail.
  gAccNew.OperatorActions = {1, 2, 3, 4, 5, 6, 7, 8};
  WriteAndReadBack(0xAB, Chk_AccessCtrl_ExtDs2);
  ClearAccessRead();
  // Not covered by ClearAccessRead, and used for both sending and reading, so it is zeroed
  // separately.
  gAcc_ChecklistRandomize = 0;
  Rx_Decode_AccCtrl2(gRxBuf);
  ExpectAccessCommon();
  EXPECT_EQ(gAccCur.ChecklistFileDate, "03-04-2026");
  EXPECT_EQ(gAccCur.NoOfChecklistItems, 10);
  EXPECT_EQ(gAcc_ChecklistGroup1Count, 4);
  EXPECT_EQ(gAcc_ChecklistGroup2Count, 6);
  EXPECT_EQ(gAcc_ChecklistRandomize, 1);
  EXPECT_EQ(gAccCur.OperatorActions, (AccessOperatorActions{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(gAcc_Xds2Word61, 0xCAFE);  // sent back as read
}

}  // namespace

// The word at bytes 15-16 is only kept and sent back: a READ then PROGRAM
// must return the module's own value, not 0.
TEST_F(RoundTripTest, ReceiverSendsBackTheWordItRead) {
  ReadBlock("receiver-s1-settings", 0xA1, 1, 1);
  Rx_Decode_179(gReqId, gReqIdSub, gProducts);
  gIrRfZoneCount = 4;
  // Patches the received bytes before decoding to stand for a module with its own value here. The
  // high byte comes first, so 0x12 and 0x34 give 0x1234.
  gRxBuf[15] = 0x12;
  gRxBuf[16] = 0x34;
  Rx_Decode_Rfid(gRxBuf);
  EXPECT_EQ(gIrRfCur.DefaultZoneWord, 0x1234);
  // The decoder must fill the New settings as well, since PROGRAM encodes from them. For the same
  // reason this test does not reset gIrRfNew to defaults as the other receiver tests do; that
  // would lose the word.
  EXPECT_EQ(gIrRfNew.DefaultZoneWord, 0x1234);
  gIrRfNew.Zone1Priority = 1;  // the zone priorities PROGRAM sends must differ
  gIrRfNew.Zone2Priority = 2;
  gIrRfNew.Zone3Priority = 3;
  gIrRfNew.Zone4Priority = 4;
  WriteAndReadBack(0xA1, Chk_IrRfReceiver_ExtDs1);
  // Compares the raw bytes of the block read back, so the result does not depend on the decoder.
  EXPECT_EQ(gRxBuf[15], 0x12);
  EXPECT_EQ(gRxBuf[16], 0x34);
}
