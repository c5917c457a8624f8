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
// Gen 2 layout (high byte first): 7 option bits (gTractionOptionBits_Cur), 8
// vehicle speed-sensor signal (a module of a vehicle kind), 9 turn-off delay, 11-18 WOT/idle APPS1/2,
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

IdleCtrlSettings& IdleControlC = gIdleCur;
using Opt = std::optional<uint32_t>;

// Group P: park and idle-up switches.
void GroupP(const Opt& o) {
  PutBit(IdleControlC.EnableIdleCtrlWhenInParkAndNoThrottle, o, 0);
  PutBit(IdleControlC.OutofSeatIsGND, o, 0);
  PutBit(IdleControlC.EnableIdleCtrlWhenInParkAndNoSpeed, o, 1);
  PutBit(IdleControlC.LiftDeployedIsGND, o, 1);
  PutBit(IdleControlC.EnableIdleUp1, o, 4);
  PutBit(IdleControlC.EnableIdleUp2, o, 5);
  PutBit(IdleControlC.EnableIdleUp3, o, 6);
  PutBit(IdleControlC.EnableEngineWarmUp, o, 7);
  PutBit(IdleControlC.RPMBasedIdleUpTurnedON, o, 8);
  PutBit(IdleControlC.RPMBasedIdleUpRamp1TurnedON, o, 11);
  PutBit(IdleControlC.RPMBasedIdleUpRamp2TurnedON, o, 12);
  PutBit(IdleControlC.IdleUp1OverridesIdleCtrl, o, 9);
  PutBit(IdleControlC.IdleUp2OverridesIdleCtrl, o, 10);
}

// Group S: seat, park brake and APPS conditions.
void GroupS(const Opt& o) {
  PutBit(IdleControlC.AppsThresholdOn, o, 12);
  PutBit(IdleControlC.TriggerAppsParameterBelowThreshold, o, 11);
  PutBit(IdleControlC.ExtraSeatSwitchOn, o, 5);
  PutBit(IdleControlC.ParkBrakeOn, o, 2);
  PutBit(IdleControlC.SeatSwitchOutOfSeatGND, o, 4);
  PutBit(IdleControlC.SeatSwitchINVertParamter, o, 3);
  PutBit(IdleControlC.ParkBrakeSETGND, o, 1);
  PutBit(IdleControlC.ParkBrakeINVertParamter, o, 0);
  // -1 (true) when the bit is clear.
  if (o) IdleControlC.EngineTurnsOFFWhenIdleCTRLTimerExpires = Bit(*o, 8) ? 0 : -1;
}

// Group X: the other generation-1.5 and ISO switches.
void GroupX(const Opt& o) {
  PutBit(IdleControlC.SeatSwitchIsActiveHighPlus12V, o, 7);
  PutBit(IdleControlC.ParkBrakeIsActiveHighPlus12V, o, 6);
  PutBit(IdleControlC.SeatSwitchInputAORedNextParameterParkBra, o, 13);
  PutBit(IdleControlC.APPSProportionalInputORedNextParameterSe, o, 14);
  PutBit(IdleControlC.StartInterlockISO369182012StartInterLock, o, 9);
}

// Group I: the bits of the short-idle and start-interlock word.
void GroupI(const Opt& w) {
  PutBit(IdleControlC.ShortIdleProportionalAppsOn, w, 15);
  PutBit(IdleControlC.ShortIdleProportionalAppsORedNextParamet, w, 14);
  PutBit(IdleControlC.ShortIdleTriggerProportionalAppsParamete, w, 13);
  PutBit(IdleControlC.ShortIdleSeatSwitchInputAOn, w, 12);
  PutBit(IdleControlC.ShortIdleSeatSwitchInputAORedNextParamet, w, 11);
  PutBit(IdleControlC.ShortIdleSeatSwitchInputAINVerted, w, 10);
  PutBit(IdleControlC.ShortIdleParkBrakeInputBOn, w, 9);
  PutBit(IdleControlC.ShortIdleParkBrakeInputBINVerted, w, 8);
  PutBit(IdleControlC.StartInterlockProportionalAppsOn, w, 7);
  PutBit(IdleControlC.StartInterlockProportionalAppsORedNextPa, w, 6);
  PutBit(IdleControlC.StartInterlockTriggerProportionalAppsPar, w, 5);
  PutBit(IdleControlC.StartInterlockSeatSwitchInputAOn, w, 4);
  PutBit(IdleControlC.StartInterlockSeatSwitchInputAORedNextPa, w, 3);
  PutBit(IdleControlC.StartInterlockSeatSwitchInputAINVerted, w, 2);
  PutBit(IdleControlC.StartInterlockParkBrakeInputBOn, w, 1);
  PutBit(IdleControlC.StartInterlockParkBrakeInputBINVerted, w, 0);
}

// The idle input-flip step over the APPS threshold and idle-up voltages at
// the given positions, then the APPS2 threshold that goes with APPS1.
void IdleFlip(const Frame& f, int threshold1, int up1a1, int up1a2, int up2a1, int up2a2, int up3a1, int up3a2) {
  InputFlip({{&IdleControlC.AppsIdleThresholdApps1V, f.Has(threshold1, 2)},
             {&IdleControlC.IdleUp1Apps1V, f.Has(up1a1, 2)},
             {&IdleControlC.IdleUp2Apps1V, f.Has(up2a1, 2)},
             {&IdleControlC.IdleUp3Apps1V, f.Has(up3a1, 2)}},
            {{&IdleControlC.IdleUp1Apps2V, f.Has(up1a2, 2)}, {&IdleControlC.IdleUp2Apps2V, f.Has(up2a2, 2)}, {&IdleControlC.IdleUp3Apps2V, f.Has(up3a2, 2)}});
  if (f.Has(threshold1, 2)) IdleControlC.AppsIdleThresholdApps2V = Input_Range_Check(IdleControlC.AppsIdleThresholdApps1V);
}

bool ForkLiftOrSchoolBus() {
  return gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown != 0 || gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown != 0;
}

void ClearOverridesUnlessCapable() {
  if (gPfIdle_OverrideIdleCtrlIdleUp1Or2 == 0) IdleControlC.IdleUp1OverridesIdleCtrl = IdleControlC.IdleUp2OverridesIdleCtrl = 0;
}

void DecodeGen1(const Frame& f) {
  const auto flags = f.B(19);
  Put(IdleControlC.FlagsByte, flags);
  PutBit(IdleControlC.OutofSeatIsGND, flags, 7);
  PutBit(IdleControlC.LiftDeployedIsGND, flags, 6);
  if (auto b = f.B(8)) IdleControlC.AppsIdleThresholdApps1V = Count_Value(scale::kIdleThresholdSteps, *b & 0x0Fu);
  Put(IdleControlC.IdleTimeMinutes, f.W(9), Minutes);
  Put(IdleControlC.AlarmTimeMinutes, f.B(12), Minutes);
  Put(IdleControlC.HornOnTimeS, f.B(14), Centiseconds);
  Put(IdleControlC.HornOffTimeS, f.B(16), Centiseconds);
  IdleControlC.EnableEngineWarmUp = 0;
  IdleControlC.IdleUp1OverridesIdleCtrl = 0;
  IdleControlC.IdleUp2OverridesIdleCtrl = 0;

  if (gPfIdle_IdleCtrlGen15Flag == 0) return;
  Put(IdleControlC.AppsIdleThresholdApps1V, f.W(7), IdleVolts);
  Put(IdleControlC.IdleTimeMinutes, f.W(9), Minutes);
  Put(IdleControlC.AlarmTimeMinutes, f.W(11), Minutes);
  Put(IdleControlC.HornOnTimeS, f.W(13), Centiseconds);
  Put(IdleControlC.HornOffTimeS, f.W(15), Centiseconds);
  Put(IdleControlC.ShortIdleTimeMinutes, f.W(21), Minutes);
  Put(IdleControlC.ShortAlarmTimeMinutes, f.W(23), Minutes);
  const Opt opt = f.W(41);
  Put(IdleControlC.OptionWord, opt);
  const Opt interlock = f.W(17);
  Put(IdleControlC.ShortIdleStartInterlockBits, interlock);
  Put(IdleControlC.ExtraWord, f.W(39));
  GroupS(opt);
  GroupX(opt);
  GroupI(interlock);
  Put(gTurnOFFDelayS, f.W(29), TurnOffDelayS);
}

void DecodeGen2(const Frame& f) {
  const Opt opt = f.W(39);
  Put(IdleControlC.OptionWord, opt);
  Put(IdleControlC.StatusWord, f.W(41));
  GroupP(opt);
  if (ForkLiftOrSchoolBus()) GroupS(opt);

  Put(gWOTApps1V, f.W(11), Volts);
  Put(gWOTApps2V, f.W(13), Volts);
  Put(gIdleApps1V, f.W(15), Volts);
  Put(gIdleApps2V, f.W(17), Volts);
  Put(gTurnOFFDelayS, f.W(9), TurnOffDelayS);
  // The vehicle speed-sensor signal, which PROGRAM writes back to byte 8
  // for a module of a vehicle kind.
  if (gPfIdle_IdleCtrlIsForTruck != 0 || gPfIdle_IdleCtrlIsForForkLift != 0 ||
      gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown != 0 || gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown != 0)
    Put(gVehicleSpeedSensorSignalHex, f.B(8));
  // Byte 7, the option bits PROGRAM sends back but for the traction and
  // throttle-ramp switches.
  Put(gTractionOptionBits_Cur, f.B(7));
  Put(IdleControlC.IdleTimeMinutes, f.W(43), Minutes);
  Put(IdleControlC.AlarmTimeMinutes, f.W(45), Minutes);
  Put(IdleControlC.HornOnTimeS, f.W(47), Centiseconds);
  Put(IdleControlC.HornOffTimeS, f.W(49), Centiseconds);
  Put(IdleControlC.AppsIdleThresholdApps1V, f.W(51), IdleVolts);
  Put(IdleControlC.IdleUp1Apps1V, f.W(53), IdleVolts);
  Put(IdleControlC.IdleUp1Apps2V, f.W(55), IdleVolts);
  Put(IdleControlC.IdleUp2Apps1V, f.W(57), IdleVolts);
  Put(IdleControlC.IdleUp2Apps2V, f.W(59), IdleVolts);
  Put(IdleControlC.IdleUp3Apps1V, f.W(61), IdleVolts);
  Put(IdleControlC.IdleUp3Apps2V, f.W(63), IdleVolts);

  IdleFlip(f, 51, 53, 55, 57, 59, 61, 63);
  if (gPfIdle_EngineWarmUpEnabled == 0) IdleControlC.EnableEngineWarmUp = 0;
  if (auto w = f.W(65)) {
    if (gPfIdle_IdleCtrlIsForTruck != 0)
      IdleControlC.EngineWarmUpTempVoltV = Count_Value(scale::kInput5V, *w);
    else if (ForkLiftOrSchoolBus())
      IdleControlC.EngineWarmUpTempVoltV = Count_Value(scale::kSdSender3v3, *w);
  }
  ClearOverridesUnlessCapable();

  Put(IdleControlC.IdleUp1RPMHz, f.W(67), HzGen2);
  Put(IdleControlC.IdleUp2RPMHz, f.W(69), HzGen2);
  Put(IdleControlC.IdleUp1RPMKp1, f.W(71));
  Put(IdleControlC.IdleUp2RPMKp2, f.W(73));
  Put(IdleControlC.EngineIdleRPMHz, f.W(75), HzGen2);

  if (gPfArdo_Speed12TransitionsCapable != 0) {
    const bool x4 =
        gPfArdo_WideBandSpeedSensorAMP != 0 || gPfArdo_ElectricForkLift != 0 || gXds1WideBandSpeedSensorONEnabled != 0;
    const Real k = x4 ? 4.0L : 1.0L;
    Put(gArdoCur.Speed1To2TransitionsTransitionsSpeed1, f.W(77), [k](uint16_t w) { return HzGen2(w) * k; });
    Put(gArdoCur.Speed1To2TransitionsTransitionsSpeed2, f.W(79), [k](uint16_t w) { return HzGen2(w) * k; });
  }
  Put(IdleControlC.RPMRampTime1S, f.W(81), Centiseconds);
  Put(IdleControlC.RPMRampTime2S, f.W(83), Centiseconds);
}

void StandardGen1(const Frame& f, const Opt& opt) {
  GroupP(opt);
  PutBit(IdleControlC.ThrottleBoostTurnedON, opt, 13);
  PutBit(IdleControlC.RPMSignalFilterTurnedON, opt, 2);
  Put(IdleControlC.IdleTimeMinutes, f.W(13), Minutes);
  Put(IdleControlC.AlarmTimeMinutes, f.W(15), Minutes);
  Put(IdleControlC.HornOnTimeS, f.W(17), Centiseconds);
  Put(IdleControlC.HornOffTimeS, f.W(19), Centiseconds);
  Put(IdleControlC.AppsIdleThresholdApps1V, f.W(21), IdleVolts);
  Put(IdleControlC.IdleUp1Apps1V, f.W(23), IdleVolts);
  Put(IdleControlC.IdleUp1Apps2V, f.W(25), IdleVolts);
  Put(IdleControlC.IdleUp2Apps1V, f.W(27), IdleVolts);
  Put(IdleControlC.IdleUp2Apps2V, f.W(29), IdleVolts);
  Put(IdleControlC.IdleUp3Apps1V, f.W(31), IdleVolts);
  Put(IdleControlC.IdleUp3Apps2V, f.W(33), IdleVolts);
  IdleFlip(f, 21, 23, 25, 27, 29, 31, 33);
  if (gPfIdle_EngineWarmUpEnabled == 0) IdleControlC.EnableEngineWarmUp = 0;
  Put(IdleControlC.EngineWarmUpTempVoltV, f.W(35), IdleVolts);
  ClearOverridesUnlessCapable();
  Put(IdleControlC.IdleUp1RPMHz, f.W(37), HzGen2);
  Put(IdleControlC.IdleUp2RPMHz, f.W(39), HzGen2);
  Put(IdleControlC.IdleUp1RPMKp1, f.W(41));
  Put(IdleControlC.IdleUp2RPMKp2, f.W(43));
  Put(IdleControlC.EngineIdleRPMHz, f.W(45), HzGen2);
  Put(IdleControlC.RPMRampTime1S, f.W(47), Centiseconds);
  Put(IdleControlC.RPMRampTime2S, f.W(49), Centiseconds);
  Put(IdleControlC.IdleUp1RPMKi1, f.W(51));
  Put(IdleControlC.IdleUp2RPMKi2, f.W(53));
  Put(IdleControlC.EngineMaxRPMHz, f.W(55), HzGen2);
}

void IsoGen1(const Frame& f, const Opt& opt, const std::optional<uint16_t>& status) {
  Put(IdleControlC.ShortIdleStartInterlockBits, status);
  IdleControlC.StatusWord = 0;
  Put(IdleControlC.IdleTimeMinutes, f.W(13), Minutes);
  Put(IdleControlC.AlarmTimeMinutes, f.W(15), Minutes);
  Put(IdleControlC.HornOnTimeS, f.W(17), Centiseconds);
  Put(IdleControlC.HornOffTimeS, f.W(19), Centiseconds);
  Put(IdleControlC.AppsIdleThresholdApps1V, f.W(21), IdleVolts);
  Put(IdleControlC.ExtraWord, f.W(23));
  Put(IdleControlC.ShortIdleTimeMinutes, f.W(25), Minutes);
  Put(IdleControlC.ShortAlarmTimeMinutes, f.W(27), Minutes);
  GroupS(opt);
  GroupX(opt);
  GroupI(status ? Opt(*status) : Opt());
}

void ParticulateFilterGen1(const Frame& f, const Opt& opt) {
  PutBit(IdleControlC.IdleCTRLMCFADPFPerkinsAudivleRegenWarnin, opt, 16);
  gArdo_Faults = IdleControlC.StatusWord;
  Put(IdleControlC.IdleCTRLMCFADPFPerkinsDPFResetableRegenC, f.W(35));
  Put(IdleControlC.IdleCTRLMCFADPFPerkinsDPFRegenNeededThre, f.W(37), By(scale::kWhole));
  Put(IdleControlC.IdleCTRLMCFADPFPerkinsDPFRegenResetThres, f.W(39), By(scale::kWhole));
  Put(IdleControlC.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring, f.W(41), By(scale::kWhole));
  Put(IdleControlC.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring_2, f.W(43), Minutes);
  Put(IdleControlC.IdleCTRLMCFADPFPerkinsDPFRegenCounter, f.W(45));
  Put(IdleControlC.IdleCTRLMCFADPFPerkinsDPFWarningONTimeS, f.W(47), Centiseconds);
  Put(IdleControlC.IdleCTRLMCFADPFPerkinsDPFWarningOFFTimeS, f.W(49), Centiseconds);
  Put(IdleControlC.IdleCTRLMCFADPFPerkinsDPFNumberOfWarning, f.W(51));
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
  Put(IdleControlC.OptionWord, opt);
  Rx_Decode_IdleCaps(rx, gReqId, gReqIdSub, gProducts);
  const auto status = f.W(11);
  Put(IdleControlC.StatusWord, status);
  if (gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo == 0)
    StandardGen1(f, opt);
  else
    IsoGen1(f, opt, status);
  if (gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0) ParticulateFilterGen1(f, opt);
}

void Rx_Decode_IdleCtrl3(LinkBuf& rx) {
  const Frame f(rx);
  const Opt opt = f.L32(9);
  Put(IdleControlC.OptionWord, opt);
  Rx_Decode_IdleCaps2(rx, gReqId, gReqIdSub, gProducts);
  Put(IdleControlC.StatusWord, f.L(13));
  if (gPfArdo_T6Truck == 0) return;

  PutBit(IdleControlC.EnableIdleCtrlWhenInParkAndNoThrottle, opt, 0);
  PutBit(IdleControlC.OutofSeatIsGND, opt, 0);
  PutBit(IdleControlC.EnableIdleCtrlWhenInParkAndNoSpeed, opt, 1);
  PutBit(IdleControlC.LiftDeployedIsGND, opt, 1);
  PutBit(IdleControlC.IdleUp1OverridesIdleCtrl, opt, 4);
  PutBit(IdleControlC.IdleUp2OverridesIdleCtrl, opt, 5);
  PutBit(IdleControlC.EnableIdleUp1, opt, 8);
  PutBit(IdleControlC.EnableIdleUp2, opt, 9);
  // Bit 10, idle-up 3, which no row of the T6 page shows: PROGRAM writes it
  // from this switch, so it goes back as the module holds it.
  PutBit(IdleControlC.EnableIdleUp3, opt, 10);
  PutBit(IdleControlC.EnableEngineWarmUp, opt, 2);
  Put(IdleControlC.IdleTimeMinutes, f.L(15), Minutes);
  Put(IdleControlC.AlarmTimeMinutes, f.L(17), Minutes);
  // The T6 truck's module counts its horn times in tens of milliseconds.
  Put(IdleControlC.HornOnTimeS, f.L(19), TensOfSeconds);
  Put(IdleControlC.HornOffTimeS, f.L(21), TensOfSeconds);
  if (auto w = f.L(23)) {
    IdleControlC.EngineWarmUpTempVoltV = Count_Value(scale::kCelsiusPlus40, *w) * 9.0L / 5.0L + 32.0L;
    IdleControlC.WarmUpTempInCelsius = 0;
  }
  struct Row {
    int at;
    uint16_t& dig;
    Real& apps1;
    Real& apps2;
  };
  const Row rows[] = {{25, IdleControlC.AppsIdleThresholdApps1Dig, IdleControlC.AppsIdleThresholdApps1V, IdleControlC.AppsIdleThresholdApps2V},
                      {27, IdleControlC.IdleUp1Apps1Dig, IdleControlC.IdleUp1Apps1V, IdleControlC.IdleUp1Apps2V},
                      {29, IdleControlC.IdleUp2Apps1Dig, IdleControlC.IdleUp2Apps1V, IdleControlC.IdleUp2Apps2V}};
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
