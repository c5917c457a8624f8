// Main settings block of a speed-control function of structure generation 1
// ("Ext Data Struct No 1"), every word high byte first:
//
//   OFFSET  SIZE  MEANING
//   5       3     capability word (Rx_Decode_ArdoCaps)
//   8       3     option word, bits 16-23, 8-15, 0-7
//   11      2     status word: 5 and 8 fault, 15 kept
//   13      12    speed limits 1-3: APPS1, APPS2 thresholds
//   25      12    On/Off period of speed limits 1-3
//   37      12    On/Off delay of speed limits 1-3
//   49      4     activation delays of speeds 2 and 3
//   53      10    stepper motor (Gen 2 throttle actuator): WOT steps, micro
//                 stepping, pulley, index, start, acceleration steps
//   59      4     moving-speed On/Off thresholds (moving-speed modules)
//   63      4     speed limit 4: APPS1, APPS2 thresholds
//   67      2     speed limit 4 On period
//   69      4     speed 1 to 2 transition speeds
//   73      2     speed limit 4 Off period
//   75      4     speed limit 4 On/Off delay
//   79      2     speed 4 activation delay
//   83      2     scale divisor high, low
#include "link/module_identity.h"
#include "link/speed_control_decode.h"
#include "link/speed_control_units.h"
#include "settings/ardo_settings.h"
#include "settings/settings_records.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/sensor_scaling.h"

using namespace ardo_units;

namespace {

// 2000000 / (2^m x value), rounded to nearest (ties to even), low 16 bits.
// A zero divisor gives 0 steps per second.
uint16_t StepperSpeed(Real d, Real value) {
  const Real divisor = d * value;
  if (divisor == 0.0L) return 0;
  return Low16(Real_RoundEven(2000000.0L / divisor));
}

}  // namespace

void Rx_Decode_Main2(LinkBuf& rx, int32_t& structNo) {
  ArdoSettings& c = gArdoCur;
  // 1. Option word (24 bits).
  c.OptionWord = static_cast<int32_t>(rx[8]) * 65536 + Be16(rx, 9);
  // 2. Capability word.
  Rx_Decode_ArdoCaps(rx, gReqId, gReqIdSub, gProducts, structNo);
  // 3. Status word.
  c.StatusWord = Be16(rx, 11);
  const uint32_t opt = static_cast<uint32_t>(c.OptionWord);
  const uint32_t st = c.StatusWord;
  // 4. Speed tuning of speeds 1 to 3.
  const bool velo = gPfArdo_Velomance != 0;
  c.Velomance1AlgorithmTurnedON = velo ? Bit(opt, 3) : 0;
  c.Velomance2AlgorithmTurnedON = velo ? Bit(opt, 4) : 0;
  c.Velomance3AlgorithmTurnedON = velo ? Bit(opt, 5) : 0;
  c.VelomanceAnyOn =
      (c.Velomance1AlgorithmTurnedON | c.Velomance2AlgorithmTurnedON | c.Velomance3AlgorithmTurnedON) != 0 ? 1 : 0;
  // 5. Fault bits.
  if (velo) gArdo_Faults = c.StatusWord;
  // 6. Option and status bits.
  c.EnableSpeed2Limit = Bit(opt, 0);
  c.EnableSpeed3Limit = Bit(opt, 1);
  c.EnableInchingSpeedLimit = Bit(opt, 2);
  c.Speed3VsSpeed1Priority0Spd3OveridesSpd11 = Bit(opt, 6);
  c.Speed3VsSpeed2Priority0Spd3OveridesSpd21 = Bit(opt, 7);
  c.Xds1OptionBit8 = Bit(opt, 8);
  c.EnableSpeed4Limit = Bit(opt, 9);
  c.Velomance4AlgorithmTurnedON = Bit(opt, 10);
  c.Speed1To2TransitionsTurnedON = gPfArdo_Speed12TransitionsCapable != 0 ? Bit(opt, 13) : 0;
  gArdo_StartUpSpeedLimitTurnedOFF = gPfArdo_StartUpSpeedLimitONOFFCapable != 0 ? Bit(opt, 15) : 0;
  c.EnableArdo1Ext1AntiSaturationForSpeed1 = Bit(opt, 16);
  c.EnableArdo1Ext1AntiSaturationForSpeed2 = Bit(opt, 17);
  c.EnableArdo1Ext1AntiSaturationForSpeed3 = Bit(opt, 18);
  c.EnableArdo1Ext1AntiSaturationForSpeed4 = Bit(opt, 19);
  c.Xds1MovingSpeedTurnedON = gPfArdo_Ardo1MovingSpeedEnabled != 0 ? Bit(opt, 20) : 0;
  c.FaultFlag = Bit(st, 8);
  if (Bit(st, 5) != 0) c.FaultFlag = 1;
  gArdo_StatusBit15 = Bit(st, 15);
  // 7. Scale and throttle actuator.
  if (gPfTelem_BigQuill != 0) {
    gArdo_AppsScaleFactor = 1.0L;
    c.StatusWord = 0;
  } else if (gPfArdo_Gen2ETC != 0) {
    gArdo_AppsScaleFactor = 1.0L;
    gArdo_WOTSteps = rx[53];
    gArdo_MicroStepping0FullStep112Step214StepAnd3 = rx[54];
    Real d = 1.0L;
    for (int i = 0; i < rx[54]; ++i) d *= 2.0L;
    gArdo_PulleyDiameter = Count_Value(scale::kPulleyDiameter, Be16(rx, 55));
    gArdo_StepperMotorIndexSpeed = StepperSpeed(d, Be16(rx, 57));
    const uint16_t start = Be16(rx, 59);
    gArdo_StepperMotorMaxSpeed = start;
    gArdo_StepperMotorStartSpeed = StepperSpeed(d, start);
    gArdo_NumberOfStepperMotorAcceleratonSteps = Be16(rx, 61);
    const uint16_t n = gArdo_NumberOfStepperMotorAcceleratonSteps;
    gArdo_StepperMotorMaxSpeed =
        n == 0 ? 0 : StepperSpeed(d, static_cast<Real>(gArdo_StepperMotorMaxSpeed) / static_cast<Real>(n));
  } else {
    gArdo_AppsScaleHi = rx[83];
    gArdo_AppsScaleLo = rx[84];
    const Real divisor = static_cast<Real>(gArdo_AppsScaleHi) * 256.0L + gArdo_AppsScaleLo;
    gArdo_AppsScaleFactor = divisor == 0.0L ? 1.0L : 512.0L / divisor;
    c.Apps1RefV = 5.0L;
    c.Apps2RefV = 5.0L;
  }
  // 8. Input full scale.
  gInputFullScale = Input_Full_Scale();
  // 9. Thresholds, frequencies, delays.
  const Real scale = gArdo_AppsScaleFactor;
  auto thr = [&](int k) { return static_cast<Real>(Be16(rx, k)) * scale / 1024.0L * gInputFullScale; };
  c.SpeedLimit1Apps1V = thr(13);
  c.SpeedLimit1Apps2V = thr(15);
  c.SpeedLimit2Apps1V = thr(17);
  c.SpeedLimit2Apps2V = thr(19);
  c.SpeedLimit3Apps1V = thr(21);
  c.SpeedLimit3Apps2V = thr(23);
  c.SpeedLimit4Apps1V = thr(63);
  c.SpeedLimit4Apps2V = thr(65);
  c.SpeedLimit1OnHz = FreqGen2(Be16(rx, 25));
  c.SpeedLimit1OffHz = FreqGen2(Be16(rx, 27));
  c.SpeedLimit2OnHz = FreqGen2(Be16(rx, 29));
  c.SpeedLimit2OffHz = FreqGen2(Be16(rx, 31));
  c.SpeedLimit3OnHz = FreqGen2(Be16(rx, 33));
  c.SpeedLimit3OffHz = FreqGen2(Be16(rx, 35));
  c.SpeedLimit4OnHz = FreqGen2(Be16(rx, 67));
  c.SpeedLimit4OffHz = FreqGen2(Be16(rx, 73));
  if (ArdoSpeed_WideBand())
    for (Real* f : {&c.SpeedLimit1OnHz, &c.SpeedLimit1OffHz, &c.SpeedLimit2OnHz, &c.SpeedLimit2OffHz,
                    &c.SpeedLimit3OnHz, &c.SpeedLimit3OffHz, &c.SpeedLimit4OnHz, &c.SpeedLimit4OffHz})
      *f *= 4.0L;
  c.SpeedLimit1OnDelayMs = DelayMs(Be16(rx, 37));
  c.SpeedLimit1OffDelayMs = DelayMs(Be16(rx, 39));
  c.SpeedLimit2OnDelayMs = DelayMs(Be16(rx, 41));
  c.SpeedLimit2OffDelayMs = DelayMs(Be16(rx, 43));
  c.SpeedLimit3OnDelayMs = DelayMs(Be16(rx, 45));
  c.SpeedLimit3OffDelayMs = DelayMs(Be16(rx, 47));
  c.SpeedLimit4OnDelayMs = DelayMs(Be16(rx, 75));
  c.SpeedLimit4OffDelayMs = DelayMs(Be16(rx, 77));
  c.Speed2ActivationDelayMs = ActivationMs(Be16(rx, 49));
  c.Speed3ActivationDelayMs = ActivationMs(Be16(rx, 51));
  c.Speed4ActivationDelayMs = ActivationMs(Be16(rx, 79));
  // 10. Raw speed-tuning words and the substitution.
  gArdo_VeloRawSpeed1OffHz = Be16(rx, 27);
  gArdo_VeloRawSpeed2OffHz = Be16(rx, 31);
  gArdo_VeloRawSpeed3OffHz = Be16(rx, 35);
  gArdo_VeloRawSpeed4OffHz = Be16(rx, 73);
  gArdo_VeloRawSpeed1OnDelay = Be16(rx, 37);
  gArdo_VeloRawSpeed1OffDelay = Be16(rx, 39);
  gArdo_VeloRawSpeed2OnDelay = Be16(rx, 41);
  gArdo_VeloRawSpeed2OffDelay = Be16(rx, 43);
  gArdo_VeloRawSpeed3OnDelay = Be16(rx, 45);
  gArdo_VeloRawSpeed3OffDelay = Be16(rx, 47);
  gArdo_VeloRawSpeed4OnDelay = Be16(rx, 75);
  gArdo_VeloRawSpeed4OffDelay = Be16(rx, 77);
  Ardo_SubstituteTunedSpeeds1To4();
  // 11. Speed 1 to 2 transitions.
  if (gPfArdo_Speed12TransitionsCapable != 0) {
    c.Speed1To2TransitionsTransitionsSpeed1 = FreqGen2(Be16(rx, 69));
    c.Speed1To2TransitionsTransitionsSpeed2 = FreqGen2(Be16(rx, 71));
    if (ArdoSpeed_WideBand()) {
      c.Speed1To2TransitionsTransitionsSpeed1 *= 4.0L;
      c.Speed1To2TransitionsTransitionsSpeed2 *= 4.0L;
    }
  }
  // 12. Input flip (not with a joystick).
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0) Ardo_FlipThresholds1To4();
  // 13. Moving speed.
  if (gPfArdo_Ardo1MovingSpeedEnabled != 0) {
    const Real x = gXds1WideBandSpeedSensorONEnabled != 0 ? 4.0L : 1.0L;
    c.Xds1MovingSpeedOnThresholdHz = FreqGen2(Be16(rx, 59)) * x;
    c.Xds1MovingSpeedOffThresholdHz = FreqGen2(Be16(rx, 61)) * x;
  }
}
