// Idle-control round trips through the simulator, one per layout: the block
// is read and its pre-read decoder runs as PROGRAM does, the New settings
// are validated and encoded, the image is written with the Len of the read,
// read back and decoded by READ's decoder into the Current settings, which
// must give back the New values (to the resolution of their fields), while
// the feature words the module reported go back unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "roundtrip_fixture.h"
#include "link/preread_decode.h"
#include "settings/idle_control_encode.h"
#include "settings/shared_inputs.h"

namespace {

using Expect = RoundTripExpect;

// Short names for the expectation tables. As references at namespace scope they can be used in
// lambdas without a capture, and the const on C keeps the checks from changing what was decoded.
IdleCtrlSettings& N = gIdleNew;
const IdleCtrlSettings& C = gIdleCur;

class IdleRoundTripTest : public RoundTripFixture {
 protected:
  // Clears the inputs that the encoders take from outside the idle settings, so that a test sends
  // a clear request, fault bits or traction options only when it sets them itself.
  void SetUp() override {
    EncodeTest::SetUp();
    // An empty Current ensures that a non-zero value found after the read-back was put there by
    // the decoder.
    gIdleCur = IdleCtrlSettings{};
    gClearDpfRegenCounters = 0;
    gArdo_Faults = 0;
    gTractionOptionBits_New = 0;
  }

  // Starts profile with some bytes of its block at address replaced
  // (frame offset, value), then reads the block as the pre-read does.
  void ReadPatched(const std::string& profile, uint8_t address, int32_t gen2, int32_t structNo,
                   std::initializer_list<std::pair<int, uint8_t>> patch) {
    // The profile has to be running before its block can be fetched and patched, and the patch has
    // to be in place before the block is read.
    Start(profile);
    std::vector<uint8_t> d = Sim_Block(address, 0x00, 0);
    // The stored block starts after the five leading frame bytes, so frame offset 19 is index 14.
    // Offsets below 5 are not allowed: the difference would wrap to a huge index.
    for (const auto& p : patch) d[static_cast<size_t>(p.first - 5)] = p.second;
    Sim_SetBlock(address, 0x00, 0, d);
    Open();
    ReadBlockAgain(address);
    // Set by hand after the read, because the decoder that each test calls next works with the
    // generation and structure number already in place.
    gGen2Product = gen2;
    gExtDataStructNo = structNo;
  }

};

TEST_F(IdleRoundTripTest, FirstGeneration) {
  // No patch: the profile's own feature bytes already describe the plain first generation.
  ReadPatched("idle-gen1-settings", 0x6F, 0, 0, {});
  Ecm_Identify(gReqId, gReqIdSub, gProducts);  // the identification of path D
  // Guards the rest of the test. With the 1.5 flag set, the block would be laid out differently
  // and the comparisons below would mean nothing.
  ASSERT_EQ(gPfIdle_IdleCtrlGen15Flag, 0);
  N.IdleTimeMinutes = 5;
  N.AlarmTimeMinutes = 2;
  N.HornOnTimeS = 1.5L;
  N.HornOffTimeS = 2.0L;
  // This layout stores the threshold coarsely, hence the tolerance of 5 / 24 = 0.208 V. 1.25 V is
  // exactly 6 such steps.
  N.AppsIdleThresholdApps1V = 1.25L;
  N.OutofSeatIsGND = 1;
  N.LiftDeployedIsGND = 0;
  // Validates and encodes New through the given function, writes the image and reads it back. The
  // new reply is then in gRxBuf for the decoder on the next line.
  WriteAndReadBack(0x6F, Chk_IdleCtrl_Std);
  Rx_Decode_IdleCtrl(gRxBuf);
  Check({
      {"idle time", [] { return C.IdleTimeMinutes; }, 5, 0},
      {"alarm time", [] { return C.AlarmTimeMinutes; }, 2, 0},
      {"horn on", [] { return C.HornOnTimeS; }, 1.5L, 0.01L},
      {"horn off", [] { return C.HornOffTimeS; }, 2.0L, 0.01L},
      {"threshold", [] { return C.AppsIdleThresholdApps1V; }, 1.25L, 5.0L / 24},
      {"out of seat GND", [] { return Flag(C.OutofSeatIsGND); }, 1, 0},
      {"lift deployed GND", [] { return Flag(C.LiftDeployedIsGND); }, 0, 0},
  });
}

TEST_F(IdleRoundTripTest, Generation15) {
  // Bytes 5-6 the generation-1.5 feature word, byte 19 bits 2 and 4.
  ReadPatched("idle-gen1-settings", 0x6F, 0, 0, {{5, 0x01}, {6, 0x02}, {19, 0x14}});
  Ecm_Identify(gReqId, gReqIdSub, gProducts);
  // Confirms that the patched bytes switched the decoder to generation 1.5, on which the extra
  // fields below depend.
  ASSERT_EQ(gPfIdle_IdleCtrlGen15Flag, 1);
  N.IdleTimeMinutes = 3;
  // Half a minute checks that this layout keeps fractions of a minute; the short alarm below does
  // the same with a quarter.
  N.AlarmTimeMinutes = 0.5L;
  N.HornOnTimeS = 0.25L;
  N.HornOffTimeS = 0.75L;
  N.AppsIdleThresholdApps1V = 1.5L;
  N.ShortIdleTimeMinutes = 1;
  N.ShortAlarmTimeMinutes = 0.25L;
  // One switch from each of several groups is turned on. Some neighbours stay off and are checked
  // as 0, so a bit written to the wrong place shows up on either side.
  N.ParkBrakeSETGND = N.SeatSwitchOutOfSeatGND = N.AppsThresholdOn = 1;
  N.APPSProportionalInputORedNextParameterSe = N.StartInterlockISO369182012StartInterLock = 1;
  N.EngineTurnsOFFWhenIdleCTRLTimerExpires = 1;
  N.ShortIdleSeatSwitchInputAOn = N.StartInterlockProportionalAppsOn = N.StartInterlockParkBrakeInputBOn = 1;
  gTurnOFFDelayS = 2.5L;
  WriteAndReadBack(0x6F, Chk_IdleCtrl_Std);
  EXPECT_EQ(gRxBuf[5], 0x01);  // the feature word went back as read
  EXPECT_EQ(gRxBuf[6], 0x02);
  // The delay is a shared input without a New and Current pair. Clearing it before decoding means
  // that the 2.5 s checked below can come only from the block.
  gTurnOFFDelayS = 0;
  Rx_Decode_IdleCtrl(gRxBuf);
  Check({
      {"idle time", [] { return C.IdleTimeMinutes; }, 3, 0},
      {"alarm time", [] { return C.AlarmTimeMinutes; }, 0.5L, 0},
      {"horn on", [] { return C.HornOnTimeS; }, 0.25L, 0.01L},
      {"horn off", [] { return C.HornOffTimeS; }, 0.75L, 0.01L},
      {"threshold", [] { return C.AppsIdleThresholdApps1V; }, 1.5L, kV},
      {"short idle", [] { return C.ShortIdleTimeMinutes; }, 1, 0},
      {"short alarm", [] { return C.ShortAlarmTimeMinutes; }, 0.25L, 0},
      {"park brake GND", [] { return Flag(C.ParkBrakeSETGND); }, 1, 0},
      {"park brake on", [] { return Flag(C.ParkBrakeOn); }, 0, 0},
      {"seat GND", [] { return Flag(C.SeatSwitchOutOfSeatGND); }, 1, 0},
      {"threshold on", [] { return Flag(C.AppsThresholdOn); }, 1, 0},
      {"APPS ORed", [] { return Flag(C.APPSProportionalInputORedNextParameterSe); }, 1, 0},
      {"ISO interlock", [] { return Flag(C.StartInterlockISO369182012StartInterLock); }, 1, 0},
      {"engine turns off", [] { return Flag(C.EngineTurnsOFFWhenIdleCTRLTimerExpires); }, 1, 0},
      {"short idle seat", [] { return Flag(C.ShortIdleSeatSwitchInputAOn); }, 1, 0},
      {"interlock APPS", [] { return Flag(C.StartInterlockProportionalAppsOn); }, 1, 0},
      {"interlock park brake", [] { return Flag(C.StartInterlockParkBrakeInputBOn); }, 1, 0},
      {"interlock seat", [] { return Flag(C.StartInterlockSeatSwitchInputAOn); }, 0, 0},
      {"turn-off delay", [] { return gTurnOFFDelayS; }, 2.5L, 0.01L},
  });
}

// The fullest of the layouts tested here: besides the idle settings the block carries the APPS
// calibration, the turn-off delay and the two transition speeds, which live in other settings
// groups.
TEST_F(IdleRoundTripTest, Gen2SchoolBus) {
  // Bytes 5 and 6 the identification values, 37-38 the capability word:
  // idle-ups 1-3, warm-up, RPM and RPM-ramp capable, override.
  ReadPatched("idle-gen2-settings", 0x82, 1, 0, {{5, 0x10}, {6, 0x0C}, {37, 0x13}, {38, 0x47}});
  Ecm_Identify(gReqId, gReqIdSub, gProducts);  // the pre-read decoder of this generation
  ASSERT_EQ(gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown, 1);
  // Bytes 37 and 38 are joined high byte first, 0x13 and 0x47 giving 0x1347.
  ASSERT_EQ(gIdle_FeatureWord, 0x1347);
  // Set after the identification, so that the identification cannot overwrite it before the block
  // is encoded.
  gPfArdo_Speed12TransitionsCapable = 1;
  // Gives the pedal an upward range of 0.5 V to 4.5 V. The threshold and the three idle-up points
  // below lie inside it in rising order: 1.5, 2.0, 2.5 and 3.0 V.
  gWOTApps1V = gWOTApps2V = 4.5L;
  gIdleApps1V = gIdleApps2V = 0.5L;
  gTurnOFFDelayS = 3;
  N.OutofSeatIsGND = 1;
  N.IdleTimeMinutes = 20;
  N.AlarmTimeMinutes = 1;
  N.HornOnTimeS = 0.75L;
  N.HornOffTimeS = 1.25L;
  N.AppsIdleThresholdApps1V = N.AppsIdleThresholdApps2V = 1.5L;
  N.IdleUp1Apps1V = N.IdleUp1Apps2V = 2.0L;
  N.IdleUp2Apps1V = N.IdleUp2Apps2V = 2.5L;
  N.IdleUp3Apps1V = N.IdleUp3Apps2V = 3.0L;
  N.EnableIdleUp3 = N.EnableEngineWarmUp = 1;
  // Above the 5 V range of the pedal signals, so this field needs a scale of its own; its check
  // has a separate tolerance.
  N.EngineWarmUpTempVoltV = 7.5L;
  N.IdleUp1OverridesIdleCtrl = 1;
  // One bit cannot hold two different answers, so ramp 1 and the trigger switch set below must
  // agree for both to come back as edited.
  N.RPMBasedIdleUpRamp1TurnedON = 1;
  N.TriggerAppsParameterBelowThreshold = 1;  // shares bit 11 with ramp 1 on buses
  N.ParkBrakeOn = N.SeatSwitchINVertParamter = 1;
  N.EngineTurnsOFFWhenIdleCTRLTimerExpires = 1;
  N.IdleUp1RPMHz = 40;
  N.IdleUp2RPMHz = 50;
  N.EngineIdleRPMHz = 25;
  N.IdleUp1RPMKp1 = 17;
  // Too large for one byte, so the gain must travel as a wider number; cut to 8 bits, 300 would
  // come back as 44.
  N.IdleUp2RPMKp2 = 300;
  N.RPMRampTime1S = 2.5L;
  N.RPMRampTime2S = 4;
  // Speeds are sent as periods, so one tick is worth more the higher the speed: twice the speed
  // makes it four times as much. That is why the check allows 0.7 at 200 but 2.6 at 400.
  gArdoNew.Speed1To2TransitionsTransitionsSpeed1 = 200;
  gArdoNew.Speed1To2TransitionsTransitionsSpeed2 = 400;
  WriteAndReadBack(0x82, Chk_IdleCtrl_Std);
  EXPECT_EQ(gRxBuf[5], 0x10);  // identification values and feature word back as read
  EXPECT_EQ(gRxBuf[6], 0x0C);
  EXPECT_EQ(gRxBuf[37], 0x13);
  EXPECT_EQ(gRxBuf[38], 0x47);
  // Wipes the calibration and the turn-off delay before decoding, so the values checked at the end
  // of the table have to come out of the block.
  SharedInput_ClearAllState();
  Rx_Decode_IdleCtrl(gRxBuf);
  const Real hz = 0.05L;  // a period tick at these speeds
  Check({
      {"idle time", [] { return C.IdleTimeMinutes; }, 20, 0},
      {"alarm time", [] { return C.AlarmTimeMinutes; }, 1, 0},
      {"horn on", [] { return C.HornOnTimeS; }, 0.75L, 0.01L},
      {"horn off", [] { return C.HornOffTimeS; }, 1.25L, 0.01L},
      {"threshold", [] { return C.AppsIdleThresholdApps1V; }, 1.5L, kV},
      {"up1 APPS1", [] { return C.IdleUp1Apps1V; }, 2.0L, kV},
      {"up1 APPS2", [] { return C.IdleUp1Apps2V; }, 2.0L, kV},
      {"up2 APPS1", [] { return C.IdleUp2Apps1V; }, 2.5L, kV},
      {"up2 APPS2", [] { return C.IdleUp2Apps2V; }, 2.5L, kV},
      {"up3 APPS1", [] { return C.IdleUp3Apps1V; }, 3.0L, kV},
      {"up3 APPS2", [] { return C.IdleUp3Apps2V; }, 3.0L, kV},
      {"warm-up V", [] { return C.EngineWarmUpTempVoltV; }, 7.5L, 0.015L},
      {"idle up 3", [] { return Flag(C.EnableIdleUp3); }, 1, 0},
      {"warm-up on", [] { return Flag(C.EnableEngineWarmUp); }, 1, 0},
      {"up1 overrides", [] { return Flag(C.IdleUp1OverridesIdleCtrl); }, 1, 0},
      {"up2 overrides", [] { return Flag(C.IdleUp2OverridesIdleCtrl); }, 0, 0},
      {"RPM based", [] { return Flag(C.RPMBasedIdleUpTurnedON); }, 0, 0},
      {"ramp 1", [] { return Flag(C.RPMBasedIdleUpRamp1TurnedON); }, 1, 0},
      {"trigger below", [] { return Flag(C.TriggerAppsParameterBelowThreshold); }, 1, 0},
      {"threshold on", [] { return Flag(C.AppsThresholdOn); }, 0, 0},
      {"park brake on", [] { return Flag(C.ParkBrakeOn); }, 1, 0},
      {"seat inverted", [] { return Flag(C.SeatSwitchINVertParamter); }, 1, 0},
      {"extra seat", [] { return Flag(C.ExtraSeatSwitchOn); }, 0, 0},
      {"engine turns off", [] { return Flag(C.EngineTurnsOFFWhenIdleCTRLTimerExpires); }, 1, 0},
      {"up1 RPM", [] { return C.IdleUp1RPMHz; }, 40, hz},
      {"up2 RPM", [] { return C.IdleUp2RPMHz; }, 50, hz},
      {"idle RPM", [] { return C.EngineIdleRPMHz; }, 25, hz},
      {"Kp1", [] { return Real(C.IdleUp1RPMKp1); }, 17, 0},
      {"Kp2", [] { return Real(C.IdleUp2RPMKp2); }, 300, 0},
      {"ramp time 1", [] { return C.RPMRampTime1S; }, 2.5L, 0.01L},
      {"ramp time 2", [] { return C.RPMRampTime2S; }, 4, 0.01L},
      {"speed 1", [] { return gArdoCur.Speed1To2TransitionsTransitionsSpeed1; }, 200, 0.7L},
      {"speed 2", [] { return gArdoCur.Speed1To2TransitionsTransitionsSpeed2; }, 400, 2.6L},
      {"WOT1", [] { return gWOTApps1V; }, 4.5L, kV},
      {"WOT2", [] { return gWOTApps2V; }, 4.5L, kV},
      {"idle1", [] { return gIdleApps1V; }, 0.5L, kV},
      {"idle2", [] { return gIdleApps2V; }, 0.5L, kV},
      {"turn-off delay", [] { return gTurnOFFDelayS; }, 3, 0.01L},
  });
}

// Generation 2 with structure number 1 uses its own trio of functions: Rx_Decode_177 for the
// pre-read, Chk_IdleCtrl_ExtDs1 for the encoding and Rx_Decode_IdleCtrl2 for READ.
TEST_F(IdleRoundTripTest, ExtDs1IsoStartInterlock) {
  ReadPatched("idle-s1-iso", 0x82, 1, 1, {{5, 0x00}, {6, 0x01}, {7, 0x23}});
  Rx_Decode_177(gReqId, gReqIdSub, gProducts);
  // This flag, raised by the patched feature bytes, selects the layout with the start interlock
  // and the short idle times.
  ASSERT_EQ(gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo, 1);
  N.IdleTimeMinutes = 15;
  N.AlarmTimeMinutes = 2;
  N.HornOnTimeS = 0.5L;
  N.HornOffTimeS = 1.0L;
  N.AppsIdleThresholdApps1V = 0.75L;
  N.ShortIdleTimeMinutes = 4;
  N.ShortAlarmTimeMinutes = 1;
  N.SeatSwitchIsActiveHighPlus12V = N.ParkBrakeINVertParamter = N.ExtraSeatSwitchOn = 1;
  N.SeatSwitchInputAORedNextParameterParkBra = 1;
  // Switched off explicitly, so that a 0 is also sent and checked.
  N.EngineTurnsOFFWhenIdleCTRLTimerExpires = 0;
  N.ShortIdleProportionalAppsORedNextParamet = N.ShortIdleParkBrakeInputBINVerted = 1;
  N.StartInterlockTriggerProportionalAppsPar = 1;
  WriteAndReadBack(0x82, Chk_IdleCtrl_ExtDs1);
  // Index 2 of the stored block is frame byte 7. The check looks at what the module holds, not at
  // the receive buffer.
  EXPECT_EQ(Sim_Block(0x82, 0, 0)[2], 0x23);  // the feature word went back as read
  Rx_Decode_IdleCtrl2(gRxBuf);
  Check({
      {"idle time", [] { return C.IdleTimeMinutes; }, 15, 0},
      {"alarm time", [] { return C.AlarmTimeMinutes; }, 2, 0},
      {"horn on", [] { return C.HornOnTimeS; }, 0.5L, 0.01L},
      {"horn off", [] { return C.HornOffTimeS; }, 1.0L, 0.01L},
      {"threshold", [] { return C.AppsIdleThresholdApps1V; }, 0.75L, kV},
      {"short idle", [] { return C.ShortIdleTimeMinutes; }, 4, 0},
      {"short alarm", [] { return C.ShortAlarmTimeMinutes; }, 1, 0},
      {"seat active high", [] { return Flag(C.SeatSwitchIsActiveHighPlus12V); }, 1, 0},
      {"park brake active high", [] { return Flag(C.ParkBrakeIsActiveHighPlus12V); }, 0, 0},
      {"park brake inverted", [] { return Flag(C.ParkBrakeINVertParamter); }, 1, 0},
      {"extra seat", [] { return Flag(C.ExtraSeatSwitchOn); }, 1, 0},
      {"seat ORed", [] { return Flag(C.SeatSwitchInputAORedNextParameterParkBra); }, 1, 0},
      {"engine turns off", [] { return Flag(C.EngineTurnsOFFWhenIdleCTRLTimerExpires); }, 0, 0},
      {"short idle APPS ORed", [] { return Flag(C.ShortIdleProportionalAppsORedNextParamet); }, 1, 0},
      {"short idle park inverted", [] { return Flag(C.ShortIdleParkBrakeInputBINVerted); }, 1, 0},
      {"interlock trigger", [] { return Flag(C.StartInterlockTriggerProportionalAppsPar); }, 1, 0},
      {"interlock APPS", [] { return Flag(C.StartInterlockProportionalAppsOn); }, 0, 0},
  });
}

TEST_F(IdleRoundTripTest, ExtDs1Standard) {
  ReadPatched("idle-s1-std", 0x82, 1, 1, {});
  Rx_Decode_177(gReqId, gReqIdSub, gProducts);
  // Three bytes, high byte first: 0x00, 0x11, 0x0F. The later check on bytes 5 to 7 expects the
  // same three back.
  ASSERT_EQ(gIdle_FeatureWord, 0x00110F);
  ASSERT_EQ(gPfIdle_IdleCtrlHasRPMRampCapableIdleUp, 1);
  // The program holds a backwards track 1 (a file's, or another module's).
  // This module holds no calibration: READ starts from a cleared one and no
  // block of an idle control alone carries any, so the thresholds go out and
  // come back as they stand.
  gWOTApps1V = 0.5L;
  // Track 1 now falls from 4.5 V at idle to 0.5 V at full throttle, while track 2 below rises
  // between the same voltages.
  gIdleApps1V = 4.5L;
  gWOTApps2V = 4.5L;
  gIdleApps2V = 0.5L;
  gPfIdle_IdleCtrlExtendedDataStructureFlag = 1;
  N.OutofSeatIsGND = 1;
  N.IdleTimeMinutes = 8;
  N.AlarmTimeMinutes = 0.75L;
  N.HornOnTimeS = 0.5L;
  N.HornOffTimeS = 0.5L;
  // The two tracks describe the same pedal positions. 4.0 V on the falling track and 1.0 V on the
  // rising one are both 12.5 % of the travel; the idle-up points follow at 25, 37.5 and 50 %,
  // where both tracks read 2.5 V.
  N.AppsIdleThresholdApps1V = 4.0L;
  N.AppsIdleThresholdApps2V = 1.0L;
  N.IdleUp1Apps1V = 3.5L;
  N.IdleUp1Apps2V = 1.5L;
  N.IdleUp2Apps1V = 3.0L;
  N.IdleUp2Apps2V = 2.0L;
  N.IdleUp3Apps1V = 2.5L;
  N.IdleUp3Apps2V = 2.5L;
  N.EngineWarmUpTempVoltV = 2.0L;
  // Idle-up 2 is enabled while idle-up 1 stays off, and likewise ramp 2, so exchanged bits would
  // be noticed.
  N.EnableIdleCtrlWhenInParkAndNoThrottle = N.EnableIdleUp2 = N.RPMBasedIdleUpRamp2TurnedON = 1;
  N.RPMSignalFilterTurnedON = N.ThrottleBoostTurnedON = 1;
  N.IdleUp1RPMHz = 40;
  N.IdleUp2RPMHz = 45;
  N.EngineIdleRPMHz = 20;
  N.EngineMaxRPMHz = 100;
  // Four consecutive, different gains: two fields swapped between encoder and decoder would not
  // match.
  N.IdleUp1RPMKp1 = 5;
  N.IdleUp2RPMKp2 = 6;
  N.IdleUp1RPMKi1 = 7;
  N.IdleUp2RPMKi2 = 8;
  N.RPMRampTime1S = 1.5L;
  N.RPMRampTime2S = 3;
  WriteAndReadBack(0x82, Chk_IdleCtrl_ExtDs1);
  EXPECT_EQ(std::vector<uint8_t>(gRxBuf.begin() + 5, gRxBuf.begin() + 8), (std::vector<uint8_t>{0x00, 0x11, 0x0F}));
  // The reversed calibration is dropped before decoding. The thresholds must still come back as
  // sent, so reading them does not depend on it.
  SharedInput_ResetApps();
  Rx_Decode_IdleCtrl2(gRxBuf);
  // Twice the tolerance of the school bus test for the idle and idle-up speeds; the maximum RPM of
  // 100 Hz gets 0.2, as a tick weighs more there.
  const Real hz = 0.1L;
  Check({
      {"idle time", [] { return C.IdleTimeMinutes; }, 8, 0},
      {"alarm time", [] { return C.AlarmTimeMinutes; }, 0.75L, 0},
      {"horn on", [] { return C.HornOnTimeS; }, 0.5L, 0.01L},
      {"horn off", [] { return C.HornOffTimeS; }, 0.5L, 0.01L},
      {"threshold", [] { return C.AppsIdleThresholdApps1V; }, 4.0L, kV},
      {"up1 APPS1", [] { return C.IdleUp1Apps1V; }, 3.5L, kV},
      {"up1 APPS2", [] { return C.IdleUp1Apps2V; }, 1.5L, kV},
      {"up2 APPS1", [] { return C.IdleUp2Apps1V; }, 3.0L, kV},
      {"up2 APPS2", [] { return C.IdleUp2Apps2V; }, 2.0L, kV},
      {"up3 APPS1", [] { return C.IdleUp3Apps1V; }, 2.5L, kV},
      {"up3 APPS2", [] { return C.IdleUp3Apps2V; }, 2.5L, kV},
      {"warm-up V", [] { return C.EngineWarmUpTempVoltV; }, 2.0L, kV},
      {"park no throttle", [] { return Flag(C.EnableIdleCtrlWhenInParkAndNoThrottle); }, 1, 0},
      {"park no speed", [] { return Flag(C.EnableIdleCtrlWhenInParkAndNoSpeed); }, 0, 0},
      {"idle up 1", [] { return Flag(C.EnableIdleUp1); }, 0, 0},
      {"idle up 2", [] { return Flag(C.EnableIdleUp2); }, 1, 0},
      {"ramp 2", [] { return Flag(C.RPMBasedIdleUpRamp2TurnedON); }, 1, 0},
      {"signal filter", [] { return Flag(C.RPMSignalFilterTurnedON); }, 1, 0},
      {"throttle boost", [] { return Flag(C.ThrottleBoostTurnedON); }, 1, 0},
      {"up1 RPM", [] { return C.IdleUp1RPMHz; }, 40, hz},
      {"up2 RPM", [] { return C.IdleUp2RPMHz; }, 45, hz},
      {"idle RPM", [] { return C.EngineIdleRPMHz; }, 20, hz},
      {"max RPM", [] { return C.EngineMaxRPMHz; }, 100, 0.2L},
      {"Kp1", [] { return Real(C.IdleUp1RPMKp1); }, 5, 0},
      {"Kp2", [] { return Real(C.IdleUp2RPMKp2); }, 6, 0},
      {"Ki1", [] { return Real(C.IdleUp1RPMKi1); }, 7, 0},
      {"Ki2", [] { return Real(C.IdleUp2RPMKi2); }, 8, 0},
      {"ramp time 1", [] { return C.RPMRampTime1S; }, 1.5L, 0.01L},
      {"ramp time 2", [] { return C.RPMRampTime2S; }, 3, 0.01L},
  });
}

// The particulate-filter idle control: a pending counter-clear request goes
// to the module in the first PROGRAM only.
TEST_F(IdleRoundTripTest, ExtDs1ParticulateFilterClearsTheCountersOnce) {
  ReadPatched("idle-s1-std", 0x82, 1, 1, {});
  // Has to be set before the pre-read decoder runs. The ASSERT after it checks that decoding has
  // not cleared the flag again.
  gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 1;  // as the identification block marks it
  Rx_Decode_177(gReqId, gReqIdSub, gProducts);
  ASSERT_EQ(gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF, 1);
  // More than a byte on purpose: the block carries the low eight bits, so 0x37 is expected back.
  gArdo_Faults = 0x0137;
  N.IdleCTRLMCFADPFPerkinsAudivleRegenWarnin = 1;
  // This counter and the 34 below are given non-zero values although a clear is pending. Both must
  // come back as 0, so the request wins over edited counts.
  N.IdleCTRLMCFADPFPerkinsDPFResetableRegenC = 12;
  N.IdleCTRLMCFADPFPerkinsDPFRegenNeededThre = 80;
  N.IdleCTRLMCFADPFPerkinsDPFRegenResetThres = 30;
  // Two fields with nearly the same name follow, the second ending in _2. The different values 90
  // and 20 keep them from being mistaken for each other.
  N.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring = 90;
  N.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring_2 = 20;
  N.IdleCTRLMCFADPFPerkinsDPFRegenCounter = 34;
  N.IdleCTRLMCFADPFPerkinsDPFWarningONTimeS = 0.5L;
  N.IdleCTRLMCFADPFPerkinsDPFWarningOFFTimeS = 1.5L;
  N.IdleCTRLMCFADPFPerkinsDPFNumberOfWarning = 4;
  gClearDpfRegenCounters = 1;
  WriteAndReadBack(0x82, Chk_IdleCtrl_ExtDs1);
  // Index 3 of the stored block is frame byte 8, and the request is its top bit.
  EXPECT_EQ(Sim_Block(0x82, 0, 0)[3] & 0x80, 0x80);  // frame byte 8: the clear request
  // Dropped once the block has been written; otherwise each later PROGRAM would wipe the counters
  // again.
  EXPECT_EQ(gClearDpfRegenCounters, 0);
  // Cleared so that the fault byte checked below must come from the block.
  gArdo_Faults = 0;
  Rx_Decode_IdleCtrl2(gRxBuf);
  Check({
      {"regen warning", [] { return Flag(C.IdleCTRLMCFADPFPerkinsAudivleRegenWarnin); }, 1, 0},
      {"fault byte", [] { return Real(gArdo_Faults); }, 0x37, 0},
      {"resettable counter", [] { return Real(C.IdleCTRLMCFADPFPerkinsDPFResetableRegenC); }, 0, 0},
      {"needed", [] { return C.IdleCTRLMCFADPFPerkinsDPFRegenNeededThre; }, 80, 0},
      {"reset", [] { return C.IdleCTRLMCFADPFPerkinsDPFRegenResetThres; }, 30, 0},
      {"on occurring", [] { return C.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring; }, 90, 0},
      {"duration", [] { return C.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring_2; }, 20, 0},
      {"counter", [] { return Real(C.IdleCTRLMCFADPFPerkinsDPFRegenCounter); }, 0, 0},
      {"warning on", [] { return C.IdleCTRLMCFADPFPerkinsDPFWarningONTimeS; }, 0.5L, 0.01L},
      {"warning off", [] { return C.IdleCTRLMCFADPFPerkinsDPFWarningOFFTimeS; }, 1.5L, 0.01L},
      {"warnings", [] { return Real(C.IdleCTRLMCFADPFPerkinsDPFNumberOfWarning); }, 4, 0},
  });

  // The next PROGRAM: pre-read, validate, write; the request is gone.
  Rx_Decode_177(gReqId, gReqIdSub, gProducts);
  // With no request pending, an edited count is sent as it stands.
  N.IdleCTRLMCFADPFPerkinsDPFRegenCounter = 3;
  WriteAndReadBack(0x82, Chk_IdleCtrl_ExtDs1);
  const std::vector<uint8_t> block = Sim_Block(0x82, 0, 0);
  EXPECT_EQ(block[3] & 0x80, 0x00);
  // The counter is stored high byte first in frame bytes 45 and 46, so 3 appears as 0x00, 0x03.
  // Subtracting 5 turns the frame offset into an index of the stored block.
  EXPECT_EQ(block[45 - 5], 0x00);
  EXPECT_EQ(block[46 - 5], 0x03);
}

// Structure number 2 has its own functions again, Rx_Decode_178, Chk_IdleCtrl_ExtDs2 and
// Rx_Decode_IdleCtrl3, and several fields change their unit.
TEST_F(IdleRoundTripTest, ExtDs2T6Truck) {
  ReadPatched("idle-s2-t6", 0x82, 1, 2, {{5, 0x44}, {6, 0x33}, {7, 0x22}, {8, 0x11}});
  Rx_Decode_178(gReqId, gReqIdSub, gProducts);
  // Here the feature word is four bytes with the low byte first, the reverse of structure number
  // 1: 0x44, 0x33, 0x22, 0x11 give 0x11223344.
  ASSERT_EQ(gIdle_FeatureWord, 0x11223344);
  // Set after the pre-read decoder and before the encoding, which needs it for the truck's units
  // and counts.
  gPfArdo_T6Truck = 1;  // as the identification marks the truck
  N.IdleTimeMinutes = 12;
  N.AlarmTimeMinutes = 1.5L;
  // 40 therefore means 0.4 s and the 250 below 2.5 s, although the field names end in S.
  N.HornOnTimeS = 40;  // tens of milliseconds on this layout
  N.HornOffTimeS = 250;
  N.AppsIdleThresholdApps1V = 1.0L;
  // The field holds a temperature here and not a voltage: (122 - 32) * 5 / 9 = 50. The check
  // allows 1.8 degrees F, which is one degree C.
  N.EngineWarmUpTempVoltV = 122;  // degrees F: 50 C
  // On this truck the pedal points are raw counts. They pass through without scaling, so they are
  // compared exactly.
  N.AppsIdleThresholdApps1Dig = 210;
  N.IdleUp1Apps1Dig = 400;
  N.IdleUp2Apps1Dig = 600;
  N.EnableIdleCtrlWhenInParkAndNoSpeed = N.EnableEngineWarmUp = N.IdleUp1OverridesIdleCtrl = 1;
  // Idle-up 2 without idle-up 1, so that the two enable bits can be told apart after the
  // read-back.
  N.EnableIdleUp2 = 1;
  WriteAndReadBack(0x82, Chk_IdleCtrl_ExtDs2);
  EXPECT_EQ(std::vector<uint8_t>(gRxBuf.begin() + 5, gRxBuf.begin() + 9),
            (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11}));
  Rx_Decode_IdleCtrl3(gRxBuf);
  Check({
      {"idle time", [] { return C.IdleTimeMinutes; }, 12, 0},
      {"alarm time", [] { return C.AlarmTimeMinutes; }, 1.5L, 0},
      {"horn on", [] { return C.HornOnTimeS; }, 40, 0.01L},
      {"horn off", [] { return C.HornOffTimeS; }, 250, 0.01L},
      {"warm-up F", [] { return C.EngineWarmUpTempVoltV; }, 122, 1.8L},
      {"threshold count", [] { return Real(C.AppsIdleThresholdApps1Dig); }, 210, 0},
      {"up1 count", [] { return Real(C.IdleUp1Apps1Dig); }, 400, 0},
      {"up2 count", [] { return Real(C.IdleUp2Apps1Dig); }, 600, 0},
      {"park no throttle", [] { return Flag(C.EnableIdleCtrlWhenInParkAndNoThrottle); }, 0, 0},
      {"park no speed", [] { return Flag(C.EnableIdleCtrlWhenInParkAndNoSpeed); }, 1, 0},
      {"warm-up on", [] { return Flag(C.EnableEngineWarmUp); }, 1, 0},
      {"up1 overrides", [] { return Flag(C.IdleUp1OverridesIdleCtrl); }, 1, 0},
      {"up2 overrides", [] { return Flag(C.IdleUp2OverridesIdleCtrl); }, 0, 0},
      {"idle up 1", [] { return Flag(C.EnableIdleUp1); }, 0, 0},
      {"idle up 2", [] { return Flag(C.EnableIdleUp2); }, 1, 0},
  });
}

}  // namespace
