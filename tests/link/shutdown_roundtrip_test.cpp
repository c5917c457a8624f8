// Shut-down round trips through the simulator, one per layout: the block is
// read and its feature word taken as PROGRAM's pre-read does, the New
// settings are validated and encoded, the image is written with the Len of
// the read, read back and decoded by READ's decoder into the Current
// settings, which must give back the New values to the resolution of their
// fields. Fields a layout does not carry are left out, each with the reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "roundtrip_fixture.h"
#include "link/module_identity.h"
#include "link/preread_decode.h"
#include "platform/sys/clock.h"
#include "settings/shutdown_encode.h"

namespace {

using Expect = RoundTripExpect;

class ShutdownRoundTripTest : public RoundTripFixture {
 protected:
  void SetUp() override {
    EncodeTest::SetUp();
    SysTime t;
    t.wYear = 2026;
    t.wMonth = 3;
    t.wDay = 7;
    t.wHour = 10;
    Sys_TestClock_Enable(t);
  }

  // Each case of a table starts from the fixture's clean state.
  static void FreshCase() {
    ResetIdentState();
    ResetSettings();
    Validate_ResetState();
    ScalingState_Reset();
    gTxBuf.fill(kStale);
    Msg_ResetRecorder();
  }

  // The pre-read decoders of structure generations 1 and 2: the group's
  // capability flags from the block, and the feature word that the encoder
  // sends back at bytes 5-7 (5-8).
  static void PreReadGeneration1() { Rx_Decode_181(gReqId, gReqIdSub, gProducts); }
  static void PreReadGeneration2() { Rx_Decode_182(gReqId, gReqIdSub, gProducts); }

  // READ clears the Current record before it decodes; the shared inputs are
  // cleared too, so that what comes back is what the block carried.
  static void ClearRead() {
    gSdCur = ShutdownSettings{};
    gSd_PropPullupTo5V = gSd_PropRefAt5V = gSd_PropRefAt12or24V = 0;
    gSd_Xds1DateModified.clear();
    gTurnOFFDelayS = gWOTApps1V = gWOTApps2V = gIdleApps1V = gIdleApps2V = 0;
    gLiftTruckID = 0;
    gArdo_Faults = 0;
  }

  // Every flag of list, Current against New.
  using FlagField = int32_t ShutdownSettings::*;
  static void Flags(std::vector<Expect>& out, std::initializer_list<std::pair<const char*, FlagField>> list) {
    for (auto [name, field] : list)
      out.push_back({name, [field = field] { return Real(gSdCur.*field); }, Real(gSdNew.*field != 0 ? 1 : 0), 0});
  }
  using RealField = Real ShutdownSettings::*;
  static void Reals(std::vector<Expect>& out, std::initializer_list<std::tuple<const char*, RealField, Real>> list) {
    for (auto [name, field, tol] : list) out.push_back({name, [field = field] { return gSdCur.*field; }, gSdNew.*field, tol});
  }

  // The on/off, trip-below and fault switches, set in a pattern of both
  // values so a swapped or dropped bit shows.
  static void SwitchesNew() {
    ShutdownSettings& n = gSdNew;
    n.PropTripCoolantTempBelow = 1;
    n.PropTripXmissionTempBelow = 0;
    n.PropTripFuelLevelBelow = 1;
    n.OnOffGNDTripsEngineOilPressure = 1;
    n.OnOffGNDTripsAux2 = 0;
    n.OnOffGNDTripsAux3 = 1;
    n.FaultCoolantTempFault = 1;
    n.FaultXmissionTempFault = 0;
    n.FaultFuelLevelFault = 1;
    n.FaultEngOilPressureFault = 0;
    n.FaultAux2Fault = 1;
    n.FaultAux3Fault = 1;
  }
  static void SwitchesExpect(std::vector<Expect>& out) {
    Flags(out, {{"trip coolant", &ShutdownSettings::PropTripCoolantTempBelow},
                {"trip xmission", &ShutdownSettings::PropTripXmissionTempBelow},
                {"trip fuel", &ShutdownSettings::PropTripFuelLevelBelow},
                {"GND oil", &ShutdownSettings::OnOffGNDTripsEngineOilPressure},
                {"GND aux2", &ShutdownSettings::OnOffGNDTripsAux2},
                {"GND aux3", &ShutdownSettings::OnOffGNDTripsAux3},
                {"fault coolant", &ShutdownSettings::FaultCoolantTempFault},
                {"fault xmission", &ShutdownSettings::FaultXmissionTempFault},
                {"fault fuel", &ShutdownSettings::FaultFuelLevelFault},
                {"fault oil", &ShutdownSettings::FaultEngOilPressureFault},
                {"fault aux2", &ShutdownSettings::FaultAux2Fault},
                {"fault aux3", &ShutdownSettings::FaultAux3Fault}});
  }

  static void SharedInputsExpect(std::vector<Expect>& out, Real wot1, Real idle1) {
    out.push_back({"turn-off", [] { return gTurnOFFDelayS; }, 2.5L, 0.01L});
    out.push_back({"WOT1", [] { return gWOTApps1V; }, wot1, kV});
    out.push_back({"WOT2", [] { return gWOTApps2V; }, 4.0L, kV});
    out.push_back({"idle1", [] { return gIdleApps1V; }, idle1, kV});
    out.push_back({"idle2", [] { return gIdleApps2V; }, 1.0L, kV});
  }
};

// First-generation layout at address 0x6F.
TEST_F(ShutdownRoundTripTest, FirstGeneration) {
  ReadBlock("shutdown-gen1-settings", 0x6F, 0, 0);
  uint8_t id = 0x84, sub = 0;
  Ecm_Identify(id, sub, gProducts);  // the pre-read's decoder of this generation
  Input_Range_Copy();
  ShutdownSettings& n = gSdNew;
  n.EnableShutDown = 1;
  n.CoolantTempVoltDegC = 2.5L;
  n.XmissionTempVoltDegC = 3.0L;
  n.FuelLevelPct = 1.5L;
  n.APPS1LimpModeV = 0.5L;
  n.APPS2LimpModeV = 0.75L;
  n.BuzzerWarningTimeS = 12.34L;
  n.LimpModeDurationS = 45.67L;
  SwitchesNew();
  gSd_PropPullupTo5V = 1;
  gSd_PropRefAt5V = 0;
  gSd_PropRefAt12or24V = 1;
  gTurnOFFDelayS = 2.5L;
  gLiftTruckID = 1234;

  constexpr Real kSensor = 3.3L * 4.5162L / 1024.0L;  // one count of the sensor inputs
  std::vector<Expect> want;
  Reals(want, {{"coolant", &ShutdownSettings::CoolantTempVoltDegC, kSensor},
               {"xmission", &ShutdownSettings::XmissionTempVoltDegC, kSensor},
               {"fuel", &ShutdownSettings::FuelLevelPct, kSensor},
               {"APPS1 limp", &ShutdownSettings::APPS1LimpModeV, kV},
               {"APPS2 limp", &ShutdownSettings::APPS2LimpModeV, kV},
               {"buzzer", &ShutdownSettings::BuzzerWarningTimeS, 0.01L},
               {"limp time", &ShutdownSettings::LimpModeDurationS, 0.01L}});
  SwitchesExpect(want);
  want.push_back({"pull-up", [] { return Real(gSd_PropPullupTo5V); }, 1, 0});
  want.push_back({"ref 5 V", [] { return Real(gSd_PropRefAt5V); }, 0, 0});
  want.push_back({"ref 12/24 V", [] { return Real(gSd_PropRefAt12or24V); }, 1, 0});
  want.push_back({"truck ID", [] { return Real(gLiftTruckID); }, 1234, 0});
  SharedInputsExpect(want, 4.0L, 1.0L);
  // Not compared: EnableShutDown (the layout has no enable bit; READ
  // always shows the function on).

  WriteAndReadBack(0x6F, Chk_Shutdown_Std);
  ClearRead();
  Rx_Decode_Shutdown(gRxBuf);
  Check(want, "first generation");
}

// Gen 2 layout, structure generation 0, for every kind of module; one kind
// on a backwards accelerator track, whose limp-mode voltages go out
// mirrored and come back mirrored again.
TEST_F(ShutdownRoundTripTest, Gen2ByModuleKind) {
  struct Kind {
    const char* name;
    int32_t truck, forkLift, schoolBus, aux3;
    bool backwards;
    Real coolantCount, xmissionCount, fuelCount;  // volts per count of 43-48
  };
  const Kind kinds[] = {
      {"truck", 1, 0, 0, 0, false, 5.0L / 1024, 14.608L / 1024, 14.608L / 1024},
      {"fork lift", 0, 1, 0, 0, false, 16.55L / 1024, 16.55L / 1024, 14.7631579L / 1024},
      {"fork lift with aux 3", 0, 1, 0, 1, true, 14.7631579L / 1024, 14.7631579L / 1024, 14.7631579L / 1024},
      {"school bus", 0, 0, 1, 0, false, 14.7631579L / 1024, 14.7631579L / 1024, 14.7631579L / 1024},
  };
  for (const Kind& k : kinds) {
    FreshCase();
    ReadBlock("shutdown-gen2-settings", 0x84, 1, 0);
    // As the identification of the module set them.
    gProducts = kProductBitShutdown;
    gPfSd_ShutDownForTruck = k.truck;
    gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown = k.forkLift;
    gPfSd_ShutDownForSchoolBusIdleCtrlAndShutDown = k.schoolBus;
    gPfSd_Aux3Enabled = k.aux3;
    gPfSd_EngineCoolantTempEnabled = gPfSd_TransmissionFluidTempEnabled = gPfSd_FuelLevelEnabled = 1;
    Input_Range_Copy();
    const Real wot1 = k.backwards ? 1.0L : 4.0L, idle1 = k.backwards ? 4.0L : 1.0L;
    gWOTApps1V = wot1;
    gIdleApps1V = idle1;
    gTurnOFFDelayS = 2.5L;
    gArdo_Faults = 0x0005;

    ShutdownSettings& n = gSdNew;
    n.EnableShutDown = 1;
    n.EngineTurnsOFFWhenShutDownTimerExpires = 0;
    n.CoolantTempVoltDegC = 2.5L;
    n.XmissionTempVoltDegC = 3.0L;
    n.FuelLevelPct = 4.0L;
    n.APPS1LimpModeV = k.backwards ? 3.5L : 0.6L;
    n.APPS2LimpModeV = 0.8L;
    n.BuzzerWarningTimeS = 30;
    n.LimpModeDurationS = 600.5L;
    SwitchesNew();

    std::vector<Expect> want;
    Reals(want, {{"coolant", &ShutdownSettings::CoolantTempVoltDegC, k.coolantCount},
                 {"xmission", &ShutdownSettings::XmissionTempVoltDegC, k.xmissionCount},
                 {"fuel", &ShutdownSettings::FuelLevelPct, k.fuelCount},
                 {"APPS1 limp", &ShutdownSettings::APPS1LimpModeV, kV},
                 {"APPS2 limp", &ShutdownSettings::APPS2LimpModeV, kV},
                 {"buzzer", &ShutdownSettings::BuzzerWarningTimeS, 0.01L},
                 {"limp time", &ShutdownSettings::LimpModeDurationS, 0.01L}});
    SwitchesExpect(want);
    Flags(want, {{"enable", &ShutdownSettings::EnableShutDown}});
    // The engine-off switch travels (fault-word bit 6) on fork-lift and bus
    // modules only.
    if (k.truck == 0) Flags(want, {{"engine off", &ShutdownSettings::EngineTurnsOFFWhenShutDownTimerExpires}});
    want.push_back({"speed-control faults", [] { return Real(gArdo_Faults); }, 5, 0});
    SharedInputsExpect(want, wot1, idle1);
    // Not compared: the proportional-input wiring (not in this layout; READ
    // clears it) and the lift truck ID (not in this layout; READ sets 0).

    WriteAndReadBack(0x84, Chk_Shutdown_Std);
    ClearRead();
    Rx_Decode_Shutdown(gRxBuf);
    Check(want, k.name);
  }
}

// Ext Data Struct No 1: the analog forms of a truck and of an electronic-
// throttle module, and the CAN form with temperatures below the offset.
TEST_F(ShutdownRoundTripTest, Generation1) {
  struct Case {
    const char* name;
    int32_t can, etc;
    Real coolant, xmission, fuel;
    Real coolantTol, xmissionTol, fuelTol;
  };
  const Case cases[] = {
      {"truck", 0, 0, 2.5L, 4.0L, 3.0L, 5.0L / 1024, 14.608L / 1024, 14.608L / 1024},
      {"electronic throttle", 0, 1, 2.5L, 0.4L, 3.0L, 14.256L / 1024, 14.256L / 1024, 14.256L / 1024},
      {"CAN", 1, 0, 95.0L, -60.0L, 3.3L, 1, 1, 4.95L / 1024},
  };
  for (const Case& c : cases) {
    FreshCase();
    ReadBlock("shutdown-s1-settings", 0x84, 1, 1);
    gPfSd_CANCapabilityFlag = c.can;
    gPfArdo_Gen2ETC = c.etc;
    gPfSd_FaultCounterFlag = 1;
    Input_Range_Copy();
    PreReadGeneration1();
    ASSERT_EQ(gSd_FeatureWord, 0x000703);
    ASSERT_EQ(gPfSd_ShutDownForTruck, 1);  // sub-byte 0x21

    ShutdownSettings& n = gSdNew;
    n.EnableShutDown = 1;
    n.EngineTurnsOFFWhenShutDownTimerExpires = 1;
    n.Xds1SDTurnsOFFAt0SpeedOn = 1;
    n.Xds1EngineOilPressureSdOn = 1;
    n.Xds1Aux2SdOn = 0;
    n.Xds1Aux3SdOn = 1;
    n.Xds1EngineCoolantTempSdOn = 1;
    n.Xds1TransmissionFluidTempSdOn = 0;
    n.Xds1FuelLevelSdOn = 1;
    n.Xds1LimpModeArdo1Speed4On = 1;
    n.CoolantTempVoltDegC = c.coolant;
    n.XmissionTempVoltDegC = c.xmission;
    n.FuelLevelPct = c.fuel;
    n.APPS1LimpModeV = 0.6L;
    n.APPS2LimpModeV = 0.7L;
    n.BuzzerWarningTimeS = 25.5L;
    n.LimpModeDurationS = 90;
    n.Xds1SDFuelLevelWarning = 2.2L;
    n.Xds1VehicleTruckID = 0x4321;
    SwitchesNew();

    std::vector<Expect> want;
    Reals(want, {{"coolant", &ShutdownSettings::CoolantTempVoltDegC, c.coolantTol},
                 {"xmission", &ShutdownSettings::XmissionTempVoltDegC, c.xmissionTol},
                 {"fuel", &ShutdownSettings::FuelLevelPct, c.fuelTol},
                 {"APPS1 limp", &ShutdownSettings::APPS1LimpModeV, kV},
                 {"APPS2 limp", &ShutdownSettings::APPS2LimpModeV, kV},
                 {"buzzer", &ShutdownSettings::BuzzerWarningTimeS, 0.01L},
                 {"limp time", &ShutdownSettings::LimpModeDurationS, 0.01L},
                 {"fuel warning", &ShutdownSettings::Xds1SDFuelLevelWarning, 4.95L / 1024}});
    SwitchesExpect(want);
    Flags(want, {{"enable", &ShutdownSettings::EnableShutDown},
                 {"engine off", &ShutdownSettings::EngineTurnsOFFWhenShutDownTimerExpires},
                 {"off at 0 speed", &ShutdownSettings::Xds1SDTurnsOFFAt0SpeedOn},
                 {"oil SD", &ShutdownSettings::Xds1EngineOilPressureSdOn},
                 {"aux2 SD", &ShutdownSettings::Xds1Aux2SdOn},
                 {"aux3 SD", &ShutdownSettings::Xds1Aux3SdOn},
                 {"coolant SD", &ShutdownSettings::Xds1EngineCoolantTempSdOn},
                 {"xmission SD", &ShutdownSettings::Xds1TransmissionFluidTempSdOn},
                 {"fuel SD", &ShutdownSettings::Xds1FuelLevelSdOn},
                 {"limp speed 4", &ShutdownSettings::Xds1LimpModeArdo1Speed4On}});
    want.push_back({"truck ID", [] { return Real(gSdCur.Xds1VehicleTruckID); }, 0x4321, 0});
    // The block's trip counters are not the program's: they go back as the
    // module sent them.
    want.push_back({"coolant trips", [] { return Real(gSd_CoolantTempTripCounter); }, 10, 0});
    want.push_back({"aux3 trips", [] { return Real(gSd_Aux3TripCounter); }, 15, 0});
    gSd_CoolantTempTripCounter = gSd_Aux3TripCounter = 0;

    WriteAndReadBack(0x84, Chk_Shutdown_ExtDs1);
    ClearRead();
    Rx_Decode_Shutdown2(gRxBuf);
    Check(want, c.name);
    // Date modified is the day of programming, not a New value.
    EXPECT_EQ(gSd_Xds1DateModified, "03-07-2026") << c.name;
    EXPECT_EQ(gSd_CapabilityWord, 0x000703u) << c.name;  // the feature word went back as read
  }
}

// Ext Data Struct No 2 on a T6 truck: every dialect, in degrees F and psi
// and in metric units. READ always gives degrees F and psi, so metric New
// values are compared converted.
TEST_F(ShutdownRoundTripTest, Generation2T6ByDialect) {
  struct Case {
    int32_t dialect;
    int32_t metric;
    Real pressureTol;  // one count of the dialect's pressure field, in psi
    Real fuelTol;
  };
  const Real kPsi = static_cast<Real>(6.895f);
  const Case cases[] = {
      {0x101, 0, 0.25L / kPsi, 0.4L},
      {0x101, 1, 0.25L / kPsi, 0.4L},
      {0x401, 0, 4.0L / kPsi, 100.0L / 255},
      {0x501, 1, 4.0L / kPsi, 100.0L / 255},
      {0x601, 0, 4.0L / kPsi, 100.0L / 255},
      // The pressure of 0x201 is read and written as kPa x 4, that of
      // 0x301 as psi x 4: one description for both sides, so the oil
      // pressure comes back (it came back 6.895 times too small or too large
      // while the encoder had the two dialects swapped).
      {0x201, 0, 0.25L / kPsi, 0.4L},
      {0x301, 0, 0.25L, 0.4L},
  };
  for (const Case& c : cases) {
    char label[32];
    std::snprintf(label, sizeof label, "dialect 0x%X%s", static_cast<unsigned>(c.dialect), c.metric ? " metric" : "");
    FreshCase();
    ReadBlock("shutdown-s2-t6", 0x84, 1, 2);
    gPfArdo_T6Truck = 1;
    gArdoCur.ChassisCanType = c.dialect;
    PreReadGeneration2();
    ASSERT_EQ(gSd_FeatureWord, 0x00010F07);

    ShutdownSettings& n = gSdNew;
    n.MetricUnits = c.metric;
    n.EnableShutDown = 1;
    n.EngineTurnsOFFWhenShutDownTimerExpires = 1;
    n.Xds1SDTurnsOFFAt0SpeedOn = 0;
    n.Xds1EngineCoolantTempSdOn = 1;
    n.Xds1EngineOilTempSdOn = 0;
    n.Xds1TransmissionFluidTempSdOn = 1;
    n.Xds1EngineOilPressureSdOn = 1;
    n.Xds1FuelLevelSdOn = 0;
    n.FaultCoolantTempFault = 1;
    n.FaultEngOilTempFault = 1;
    n.FaultXmissionTempFault = 0;
    n.FaultEngOilPressureFault = 1;
    n.FaultFuelLevelFault = 0;
    // Cold limits below the 40-degree offset travel in two's complement.
    n.CoolantTempVoltDegC = c.metric ? 93.0L : -50.0L;
    n.EngineOilTempDegC = c.metric ? 110.0L : 230.0L;
    n.XmissionTempVoltDegC = c.metric ? -45.0L : 180.0L;
    n.EngineOilPressureKPa = c.metric ? 275.0L : 40.0L;
    n.FuelLevelPct = 62.5L;
    n.Xds1LimpModeSpeedX = 4;
    n.BuzzerWarningTimeS = 25.5L;
    n.LimpModeDurationS = 90;
    n.Xds1SDFuelLevelWarning = 2.2L;

    auto toF = [&](Real t) { return c.metric ? t * 9 / 5 + 32 : t; };
    std::vector<Expect> want = {
        {"coolant", [] { return gSdCur.CoolantTempVoltDegC; }, toF(n.CoolantTempVoltDegC), 1.8L},
        {"oil temp", [] { return gSdCur.EngineOilTempDegC; }, toF(n.EngineOilTempDegC), 1.8L},
        {"xmission", [] { return gSdCur.XmissionTempVoltDegC; }, toF(n.XmissionTempVoltDegC), 1.8L},
        {"fuel", [] { return gSdCur.FuelLevelPct; }, 62.5L, c.fuelTol},
        {"limp speed", [] { return Real(gSdCur.Xds1LimpModeSpeedX); }, 4, 0},
        {"buzzer", [] { return gSdCur.BuzzerWarningTimeS; }, 25.5L, 0.01L},
        {"limp time", [] { return gSdCur.LimpModeDurationS; }, 90, 0.01L},
        {"fuel warning", [] { return gSdCur.Xds1SDFuelLevelWarning; }, 2.2L, 4.95L / 1024},
        {"units", [] { return Real(gSdCur.MetricUnits); }, 0, 0},
    };
    want.push_back({"oil pressure", [] { return gSdCur.EngineOilPressureKPa; },
                      c.metric ? n.EngineOilPressureKPa / kPsi : n.EngineOilPressureKPa, c.pressureTol});
    Flags(want, {{"enable", &ShutdownSettings::EnableShutDown},
                 {"engine off", &ShutdownSettings::EngineTurnsOFFWhenShutDownTimerExpires},
                 {"off at 0 speed", &ShutdownSettings::Xds1SDTurnsOFFAt0SpeedOn},
                 {"coolant SD", &ShutdownSettings::Xds1EngineCoolantTempSdOn},
                 {"oil temp SD", &ShutdownSettings::Xds1EngineOilTempSdOn},
                 {"xmission SD", &ShutdownSettings::Xds1TransmissionFluidTempSdOn},
                 {"oil SD", &ShutdownSettings::Xds1EngineOilPressureSdOn},
                 {"fuel SD", &ShutdownSettings::Xds1FuelLevelSdOn},
                 {"fault coolant", &ShutdownSettings::FaultCoolantTempFault},
                 {"fault oil temp", &ShutdownSettings::FaultEngOilTempFault},
                 {"fault xmission", &ShutdownSettings::FaultXmissionTempFault},
                 {"fault oil", &ShutdownSettings::FaultEngOilPressureFault},
                 {"fault fuel", &ShutdownSettings::FaultFuelLevelFault}});
    // Not compared: limp-mode voltages, input wiring, aux switches and the
    // aux faults (not in this layout).

    WriteAndReadBack(0x84, Chk_Shutdown_ExtDs2);
    ClearRead();
    Rx_Decode_Shutdown3(gRxBuf);
    Check(want, label);
    EXPECT_EQ(gSd_Xds1DateModified, "03-07-2026") << label;
    EXPECT_EQ(Sim_Block(0x84, 0, 0)[0], 0x07) << label;  // the feature word went back as read
  }
}

// Ext Data Struct No 2 on a module that is not a T6 truck: the block
// carries only the two words and the fuel-level warning, and the warning the
// technician set is the one READ shows afterwards.
TEST_F(ShutdownRoundTripTest, Generation2OtherModuleKeepsTheFuelWarning) {
  ReadBlock("shutdown-s2-t6", 0x84, 1, 2);
  PreReadGeneration2();
  gSdNew.EnableShutDown = 1;
  gSdNew.CoolantTempVoltDegC = 100;  // inside the checked range
  gSdNew.Xds1SDFuelLevelWarning = 3.1L;
  WriteAndReadBack(0x84, Chk_Shutdown_ExtDs2);
  ClearRead();
  Rx_Decode_Shutdown3(gRxBuf);
  EXPECT_NEAR(static_cast<double>(gSdCur.Xds1SDFuelLevelWarning), 3.1, static_cast<double>(4.95L / 1024));
  // The rest of the old block is as the module sent it.
  const std::vector<uint8_t> block = Sim_Block(0x84, 0, 0);
  EXPECT_EQ(block[15 - 5], 140);  // coolant 140 = 100 C + 40
  EXPECT_EQ(block[37 - 5], 300 & 0xFF);
}

}  // namespace
