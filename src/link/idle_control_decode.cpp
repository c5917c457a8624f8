// Idle-control settings decoding: the first-generation layout with its
// generation-1.5 extension and the Gen 2 layout (Rx_Decode_IdleCtrl),
// structure generation 1 (Rx_Decode_IdleCtrl2) and structure generation 2
// (Rx_Decode_IdleCtrl3), into gIdleCur and the shared input fields.
//
// First-generation layout (high byte first):
//   OFFSET  SIZE  MEANING
//   7       2     APPS threshold (generation 1.5: counts / 1024 x 5 V)
//   8       1     APPS threshold, low nibble (5 x n / 24 V)
//   9       2     idle time (s)
//   11/12   2/1   alarm time (s; generation 1 the byte at 12)
//   13/14   2/1   horn on time (10 ms; generation 1 the byte at 14)
//   15/16   2/1   horn off time (10 ms; generation 1 the byte at 16)
//   17      2     short-idle and start-interlock bits (generation 1.5)
//   19      1     option byte: bit 7 out of seat is GND, bit 6 lift deployed is GND
//   21, 23  2, 2  short idle time, short alarm time (s)
//   29      2     turn-off delay (0.01 s)
//   39, 41  2, 2  kept word, option word
//
// Gen 2 layout (high byte first): 9 turn-off delay, 11-18 WOT/idle APPS1/2,
// 39 option word, 41 status word, 43-50 idle time, alarm time, horn on/off,
// 51-64 APPS threshold and idle-up voltages, 65 warm-up temperature, 67-76
// idle-up RPMs (periods) and gains, 77/79 speed 1/2 transitions, 81/83 RPM
// ramp times.
//
// Structure generation 1 (high byte first): 5 capability word, 8 option word
// (24 bits), 11 status word, 13 onward the variant's fields.
// Structure generation 2 (low byte first): 5 capability word, 9 option word
// (32 bits), 13 status word, 15 onward the T6 truck's fields.
#include "settings/sensor_scaling.h"
#include "link/settings_decode.h"

using namespace sdec;

namespace {

IdleCtrlSettings& C = gIdleCur;
using Opt = std::optional<uint32_t>;

// Group P: park and idle-up switches.
void GroupP(const Opt& o) {
  PutBit(C.EnableIdleCtrlWhenInParkAndNoThrottle, o, 0);
  PutBit(C.OutofSeatIsGND, o, 0);
  PutBit(C.EnableIdleCtrlWhenInParkAndNoSpeed, o, 1);
  PutBit(C.LiftDeployedIsGND, o, 1);
  PutBit(C.EnableIdleUp1, o, 4);
  PutBit(C.EnableIdleUp2, o, 5);
  PutBit(C.EnableIdleUp3, o, 6);
  PutBit(C.EnableEngineWarmUp, o, 7);
  PutBit(C.RPMBasedIdleUpTurnedON, o, 8);
  PutBit(C.RPMBasedIdleUpRamp1TurnedON, o, 11);
  PutBit(C.RPMBasedIdleUpRamp2TurnedON, o, 12);
  PutBit(C.IdleUp1OverridesIdleCtrl, o, 9);
  PutBit(C.IdleUp2OverridesIdleCtrl, o, 10);
}

// Group S: seat, park brake and APPS conditions.
void GroupS(const Opt& o) {
  PutBit(C.AppsThresholdOn, o, 12);
  PutBit(C.TriggerAppsParameterBelowThreshold, o, 11);
  PutBit(C.ExtraSeatSwitchOn, o, 5);
  PutBit(C.ParkBrakeOn, o, 2);
  PutBit(C.SeatSwitchOutOfSeatGND, o, 4);
  PutBit(C.SeatSwitchINVertParamter, o, 3);
  PutBit(C.ParkBrakeSETGND, o, 1);
  PutBit(C.ParkBrakeINVertParamter, o, 0);
  // -1 (true) when the bit is clear.
  if (o) C.EngineTurnsOFFWhenIdleCTRLTimerExpires = Bit(*o, 8) ? 0 : -1;
}

// Group X: the other generation-1.5 and ISO switches.
void GroupX(const Opt& o) {
  PutBit(C.SeatSwitchIsActiveHighPlus12V, o, 7);
  PutBit(C.ParkBrakeIsActiveHighPlus12V, o, 6);
  PutBit(C.SeatSwitchInputAORedNextParameterParkBra, o, 13);
  PutBit(C.APPSProportionalInputORedNextParameterSe, o, 14);
  PutBit(C.StartInterlockISO369182012StartInterLock, o, 9);
}

// Group I: the bits of the short-idle and start-interlock word.
void GroupI(const Opt& w) {
  PutBit(C.ShortIdleProportionalAppsOn, w, 15);
  PutBit(C.ShortIdleProportionalAppsORedNextParamet, w, 14);
  PutBit(C.ShortIdleTriggerProportionalAppsParamete, w, 13);
  PutBit(C.ShortIdleSeatSwitchInputAOn, w, 12);
  PutBit(C.ShortIdleSeatSwitchInputAORedNextParamet, w, 11);
  PutBit(C.ShortIdleSeatSwitchInputAINVerted, w, 10);
  PutBit(C.ShortIdleParkBrakeInputBOn, w, 9);
  PutBit(C.ShortIdleParkBrakeInputBINVerted, w, 8);
  PutBit(C.StartInterlockProportionalAppsOn, w, 7);
  PutBit(C.StartInterlockProportionalAppsORedNextPa, w, 6);
  PutBit(C.StartInterlockTriggerProportionalAppsPar, w, 5);
  PutBit(C.StartInterlockSeatSwitchInputAOn, w, 4);
  PutBit(C.StartInterlockSeatSwitchInputAORedNextPa, w, 3);
  PutBit(C.StartInterlockSeatSwitchInputAINVerted, w, 2);
  PutBit(C.StartInterlockParkBrakeInputBOn, w, 1);
  PutBit(C.StartInterlockParkBrakeInputBINVerted, w, 0);
}

// The idle input-flip step over the APPS threshold and idle-up voltages at
// the given positions, then the APPS2 threshold that goes with APPS1.
void IdleFlip(const Frame& f, int threshold1, int up1a1, int up1a2, int up2a1, int up2a2, int up3a1, int up3a2) {
  InputFlip({{&C.AppsIdleThresholdApps1V, f.Has(threshold1, 2)},
             {&C.IdleUp1Apps1V, f.Has(up1a1, 2)},
             {&C.IdleUp2Apps1V, f.Has(up2a1, 2)},
             {&C.IdleUp3Apps1V, f.Has(up3a1, 2)}},
            {{&C.IdleUp1Apps2V, f.Has(up1a2, 2)}, {&C.IdleUp2Apps2V, f.Has(up2a2, 2)}, {&C.IdleUp3Apps2V, f.Has(up3a2, 2)}});
  if (f.Has(threshold1, 2)) C.AppsIdleThresholdApps2V = Input_Range_Check(C.AppsIdleThresholdApps1V);
}

bool ForkLiftOrSchoolBus() {
  return gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown != 0 || gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown != 0;
}

void ClearOverridesUnlessCapable() {
  if (gPfIdle_OverrideIdleCtrlIdleUp1Or2 == 0) C.IdleUp1OverridesIdleCtrl = C.IdleUp2OverridesIdleCtrl = 0;
}

void DecodeGen1(const Frame& f) {
  const auto flags = f.B(19);
  Put(C.FlagsByte, flags);
  PutBit(C.OutofSeatIsGND, flags, 7);
  PutBit(C.LiftDeployedIsGND, flags, 6);
  if (auto b = f.B(8)) C.AppsIdleThresholdApps1V = 5.0L * static_cast<Real>(*b & 0x0F) / 24.0L;
  Put(C.IdleTimeMinutes, f.W(9), Minutes);
  Put(C.AlarmTimeMinutes, f.B(12), Minutes);
  Put(C.HornOnTimeS, f.B(14), Centiseconds);
  Put(C.HornOffTimeS, f.B(16), Centiseconds);
  C.EnableEngineWarmUp = 0;
  C.IdleUp1OverridesIdleCtrl = 0;
  C.IdleUp2OverridesIdleCtrl = 0;

  if (gPfIdle_IdleCtrlGen15Flag == 0) return;
  Put(C.AppsIdleThresholdApps1V, f.W(7), IdleVolts);
  Put(C.IdleTimeMinutes, f.W(9), Minutes);
  Put(C.AlarmTimeMinutes, f.W(11), Minutes);
  Put(C.HornOnTimeS, f.W(13), Centiseconds);
  Put(C.HornOffTimeS, f.W(15), Centiseconds);
  Put(C.ShortIdleTimeMinutes, f.W(21), Minutes);
  Put(C.ShortAlarmTimeMinutes, f.W(23), Minutes);
  const Opt opt = f.W(41);
  Put(C.OptionWord, opt);
  const Opt interlock = f.W(17);
  Put(C.ShortIdleStartInterlockBits, interlock);
  Put(C.ExtraWord, f.W(39));
  GroupS(opt);
  GroupX(opt);
  GroupI(interlock);
  Put(gTurnOFFDelayS, f.W(29), TurnOffDelayS);
}

void DecodeGen2(const Frame& f) {
  const Opt opt = f.W(39);
  Put(C.OptionWord, opt);
  Put(C.StatusWord, f.W(41));
  GroupP(opt);
  if (ForkLiftOrSchoolBus()) GroupS(opt);

  Put(gWOTApps1V, f.W(11), Volts);
  Put(gWOTApps2V, f.W(13), Volts);
  Put(gIdleApps1V, f.W(15), Volts);
  Put(gIdleApps2V, f.W(17), Volts);
  Put(gTurnOFFDelayS, f.W(9), TurnOffDelayS);
  Put(C.IdleTimeMinutes, f.W(43), Minutes);
  Put(C.AlarmTimeMinutes, f.W(45), Minutes);
  Put(C.HornOnTimeS, f.W(47), Centiseconds);
  Put(C.HornOffTimeS, f.W(49), Centiseconds);
  Put(C.AppsIdleThresholdApps1V, f.W(51), IdleVolts);
  Put(C.IdleUp1Apps1V, f.W(53), IdleVolts);
  Put(C.IdleUp1Apps2V, f.W(55), IdleVolts);
  Put(C.IdleUp2Apps1V, f.W(57), IdleVolts);
  Put(C.IdleUp2Apps2V, f.W(59), IdleVolts);
  Put(C.IdleUp3Apps1V, f.W(61), IdleVolts);
  Put(C.IdleUp3Apps2V, f.W(63), IdleVolts);

  IdleFlip(f, 51, 53, 55, 57, 59, 61, 63);
  if (gPfIdle_EngineWarmUpEnabled == 0) C.EnableEngineWarmUp = 0;
  if (auto w = f.W(65)) {
    if (gPfIdle_IdleCtrlIsForTruck != 0)
      C.EngineWarmUpTempVoltV = 5.0L * static_cast<Real>(*w) / 1024.0L;
    else if (ForkLiftOrSchoolBus())
      C.EngineWarmUpTempVoltV = 3.3L * static_cast<Real>(*w) * 4.47368L / 1024.0L;
  }
  ClearOverridesUnlessCapable();

  Put(C.IdleUp1RPMHz, f.W(67), HzGen2);
  Put(C.IdleUp2RPMHz, f.W(69), HzGen2);
  Put(C.IdleUp1RPMKp1, f.W(71));
  Put(C.IdleUp2RPMKp2, f.W(73));
  Put(C.EngineIdleRPMHz, f.W(75), HzGen2);

  if (gPfArdo_Speed12TransitionsCapable != 0) {
    const bool x4 =
        gPfArdo_WideBandSpeedSensorAMP != 0 || gPfArdo_ElectricForkLift != 0 || gXds1WideBandSpeedSensorONEnabled != 0;
    const Real k = x4 ? 4.0L : 1.0L;
    Put(gArdoCur.Speed1To2TransitionsTransitionsSpeed1, f.W(77), [k](uint16_t w) { return HzGen2(w) * k; });
    Put(gArdoCur.Speed1To2TransitionsTransitionsSpeed2, f.W(79), [k](uint16_t w) { return HzGen2(w) * k; });
  }
  Put(C.RPMRampTime1S, f.W(81), Centiseconds);
  Put(C.RPMRampTime2S, f.W(83), Centiseconds);
}

void StandardGen1(const Frame& f, const Opt& opt) {
  GroupP(opt);
  PutBit(C.ThrottleBoostTurnedON, opt, 13);
  PutBit(C.RPMSignalFilterTurnedON, opt, 2);
  Put(C.IdleTimeMinutes, f.W(13), Minutes);
  Put(C.AlarmTimeMinutes, f.W(15), Minutes);
  Put(C.HornOnTimeS, f.W(17), Centiseconds);
  Put(C.HornOffTimeS, f.W(19), Centiseconds);
  Put(C.AppsIdleThresholdApps1V, f.W(21), IdleVolts);
  Put(C.IdleUp1Apps1V, f.W(23), IdleVolts);
  Put(C.IdleUp1Apps2V, f.W(25), IdleVolts);
  Put(C.IdleUp2Apps1V, f.W(27), IdleVolts);
  Put(C.IdleUp2Apps2V, f.W(29), IdleVolts);
  Put(C.IdleUp3Apps1V, f.W(31), IdleVolts);
  Put(C.IdleUp3Apps2V, f.W(33), IdleVolts);
  IdleFlip(f, 21, 23, 25, 27, 29, 31, 33);
  if (gPfIdle_EngineWarmUpEnabled == 0) C.EnableEngineWarmUp = 0;
  Put(C.EngineWarmUpTempVoltV, f.W(35), IdleVolts);
  ClearOverridesUnlessCapable();
  Put(C.IdleUp1RPMHz, f.W(37), HzGen2);
  Put(C.IdleUp2RPMHz, f.W(39), HzGen2);
  Put(C.IdleUp1RPMKp1, f.W(41));
  Put(C.IdleUp2RPMKp2, f.W(43));
  Put(C.EngineIdleRPMHz, f.W(45), HzGen2);
  Put(C.RPMRampTime1S, f.W(47), Centiseconds);
  Put(C.RPMRampTime2S, f.W(49), Centiseconds);
  Put(C.IdleUp1RPMKi1, f.W(51));
  Put(C.IdleUp2RPMKi2, f.W(53));
  Put(C.EngineMaxRPMHz, f.W(55), HzGen2);
}

void IsoGen1(const Frame& f, const Opt& opt, const std::optional<uint16_t>& status) {
  Put(C.ShortIdleStartInterlockBits, status);
  C.StatusWord = 0;
  Put(C.IdleTimeMinutes, f.W(13), Minutes);
  Put(C.AlarmTimeMinutes, f.W(15), Minutes);
  Put(C.HornOnTimeS, f.W(17), Centiseconds);
  Put(C.HornOffTimeS, f.W(19), Centiseconds);
  Put(C.AppsIdleThresholdApps1V, f.W(21), IdleVolts);
  Put(C.ExtraWord, f.W(23));
  Put(C.ShortIdleTimeMinutes, f.W(25), Minutes);
  Put(C.ShortAlarmTimeMinutes, f.W(27), Minutes);
  GroupS(opt);
  GroupX(opt);
  GroupI(status ? Opt(*status) : Opt());
}

void ParticulateFilterGen1(const Frame& f, const Opt& opt) {
  PutBit(C.IdleCTRLMCFADPFPerkinsAudivleRegenWarnin, opt, 16);
  gArdo_Faults = C.StatusWord;
  Put(C.IdleCTRLMCFADPFPerkinsDPFResetableRegenC, f.W(35));
  Put(C.IdleCTRLMCFADPFPerkinsDPFRegenNeededThre, f.W(37));
  Put(C.IdleCTRLMCFADPFPerkinsDPFRegenResetThres, f.W(39));
  Put(C.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring, f.W(41));
  Put(C.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring_2, f.W(43), Minutes);
  Put(C.IdleCTRLMCFADPFPerkinsDPFRegenCounter, f.W(45));
  Put(C.IdleCTRLMCFADPFPerkinsDPFWarningONTimeS, f.W(47), Centiseconds);
  Put(C.IdleCTRLMCFADPFPerkinsDPFWarningOFFTimeS, f.W(49), Centiseconds);
  Put(C.IdleCTRLMCFADPFPerkinsDPFNumberOfWarning, f.W(51));
}

}  // namespace

void Rx_Decode_IdleCtrl(LinkBuf& rx) {
  const Frame f(rx);
  if (gGen2Product == 0)
    DecodeGen1(f);
  else
    DecodeGen2(f);
}

void Rx_Decode_IdleCtrl2(LinkBuf& rx) {
  const Frame f(rx);
  const Opt opt = f.W24(8);
  Put(C.OptionWord, opt);
  Rx_Decode_IdleCaps(rx, gReqId, gReqIdSub, gProducts);
  const auto status = f.W(11);
  Put(C.StatusWord, status);
  if (gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo == 0)
    StandardGen1(f, opt);
  else
    IsoGen1(f, opt, status);
  if (gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0) ParticulateFilterGen1(f, opt);
}

void Rx_Decode_IdleCtrl3(LinkBuf& rx) {
  const Frame f(rx);
  const Opt opt = f.L32(9);
  Put(C.OptionWord, opt);
  Rx_Decode_IdleCaps2(rx, gReqId, gReqIdSub, gProducts);
  Put(C.StatusWord, f.L(13));
  if (gPfArdo_T6Truck == 0) return;

  PutBit(C.EnableIdleCtrlWhenInParkAndNoThrottle, opt, 0);
  PutBit(C.OutofSeatIsGND, opt, 0);
  PutBit(C.EnableIdleCtrlWhenInParkAndNoSpeed, opt, 1);
  PutBit(C.LiftDeployedIsGND, opt, 1);
  PutBit(C.IdleUp1OverridesIdleCtrl, opt, 4);
  PutBit(C.IdleUp2OverridesIdleCtrl, opt, 5);
  PutBit(C.EnableIdleUp1, opt, 8);
  PutBit(C.EnableIdleUp2, opt, 9);
  PutBit(C.EnableEngineWarmUp, opt, 2);
  Put(C.IdleTimeMinutes, f.L(15), Minutes);
  Put(C.AlarmTimeMinutes, f.L(17), Minutes);
  // The T6 truck's module counts its horn times in tens of seconds.
  Put(C.HornOnTimeS, f.L(19), TensOfSeconds);
  Put(C.HornOffTimeS, f.L(21), TensOfSeconds);
  if (auto w = f.L(23)) {
    C.EngineWarmUpTempVoltV = (static_cast<Real>(*w) - 40.0L) * 9.0L / 5.0L + 32.0L;
    C.WarmUpTempInCelsius = 0;
  }
  struct Row {
    int at;
    uint16_t& dig;
    Real& apps1;
    Real& apps2;
  };
  const Row rows[] = {{25, C.AppsIdleThresholdApps1Dig, C.AppsIdleThresholdApps1V, C.AppsIdleThresholdApps2V},
                      {27, C.IdleUp1Apps1Dig, C.IdleUp1Apps1V, C.IdleUp1Apps2V},
                      {29, C.IdleUp2Apps1Dig, C.IdleUp2Apps1V, C.IdleUp2Apps2V}};
  for (const Row& r : rows)
    if (auto w = f.L(r.at)) {
      r.dig = *w;
      r.apps1 = Sensor_CountsToValue_A(*w);
    }
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0 && Input_Is_Inverted() != 0)
    for (const Row& r : rows)
      if (f.Has(r.at, 2)) r.apps1 = Input_Flip(r.apps1);
  for (const Row& r : rows)
    if (f.Has(r.at, 2)) r.apps2 = Input_Range_Check(r.apps1);
}
