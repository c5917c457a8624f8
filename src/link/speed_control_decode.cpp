// Main settings block of a speed-control module whose structure generation
// is neither 1 nor 2: the first-generation layout and the Gen 2 layout of
// structure generation 0 (also used for generations 3 to 7).
//
// First-generation layout (gGen2Product 0), words high byte first:
//
//   OFFSET  SIZE  MEANING
//   5       8     speed limits 1 and 2: APPS1, APPS2 thresholds (x scale)
//   13      1     option byte: 0 traction, 1 speed 2, 2 inching, 3 speed
//                 tuning, 4 increased pedal range, 6 idle to GND, 7 idle
//                 switch (4, 6, 7 with the electronic throttle)
//   14      1     speed sensor signal
//   15      8     On/Off period of speed limits 1 and 2 (2 us ticks)
//   23      8     On/Off delay of speed limits 1 and 2 (0.512 ms)
//   31      2     speed 2 activation delay (10 ms)
//   33      1     fault bits (speed tuning)
//   34      1     WOT steps (electronic throttle)
//   37      2     turn-off delay (0.01 s)
//   39      8     WOT APPS1, WOT APPS2, idle APPS1, idle APPS2 (/1024 x 5 V)
//   47      1     status byte: bit 0 fault flag
//   49*     2     lift-truck ID; 51*-58 traction fields; scale bytes at 59*
//                 (51* without traction) -- * positions set by Ecm_Identify
//
// Gen 2 layout (gGen2Product 1) as in the table of Rx_Decode_Gen2 below.
#include <cmath>

#include "link/speed_control_decode.h"
#include "link/speed_control_units.h"
#include "settings/ardo_settings.h"

using namespace ardo_units;
#include "link/id_block_units.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/sensor_scaling.h"

namespace {

// Speed tuning replaces the Off frequency, On delay and Off delay of a tuned
// speed by its raw words (the tuning algorithm's gains).
void SubstituteRaw(Real& offHz, Real& onDelay, Real& offDelay, uint16_t rawOff, uint16_t rawOn,
                   uint16_t rawOffDelay) {
  offHz = Count_Value(scale::kWhole, rawOff);
  onDelay = Count_Value(scale::kWhole, rawOn);
  offDelay = Count_Value(scale::kWhole, rawOffDelay);
}

void Rx_Decode_Gen1(LinkBuf& rx) {
  ArdoSettings& c = gArdoCur;
  // 1. Option and status bytes.
  c.Gen1OptionByte = rx[13];
  c.Gen1StatusByte = rx[47];
  const uint8_t opt = c.Gen1OptionByte;
  // 2. Speed tuning.
  if (gPfArdo_Velomance != 0 && Bit(opt, 3) != 0) {
    c.VelomanceAnyOn = 1;
    c.Velomance1AlgorithmTurnedON = 1;
    c.Velomance2AlgorithmTurnedON = 1;
    c.Velomance3AlgorithmTurnedON = 0;
  } else {
    c.VelomanceAnyOn = 0;
    c.Velomance1AlgorithmTurnedON = 0;
    c.Velomance2AlgorithmTurnedON = 0;
    c.Velomance3AlgorithmTurnedON = 0;
  }
  // 3. Fault bits.
  if (gPfArdo_Velomance != 0) gArdo_Faults = rx[33];
  // 4. Option and status bits.
  if (gPfArdo_Traction != 0) gTractionEnabled = Bit(opt, 0);
  c.EnableSpeed2Limit = Bit(opt, 1);
  c.EnableInchingSpeedLimit = Bit(opt, 2);
  c.FaultFlag = Bit(c.Gen1StatusByte, 0);
  c.EnableSpeed3Limit = 0;
  // 5. Scale.
  const int p = gArdoScaleBytesPos;
  const Real b0 = rx[static_cast<size_t>(p)], b1 = rx[static_cast<size_t>(p + 1)];
  const Real b2 = rx[static_cast<size_t>(p + 2)], b3 = rx[static_cast<size_t>(p + 3)];
  gArdo_AppsScaleFactor = b0 + b1 / 256.0L + b2 / 65536.0L + b3 / 16777216.0L;
  if (gPfArdo_ETC != 0) {
    gArdo_AppsScaleFactor = 1.0L;
    gArdo_WOTSteps = rx[34];
    gArdo_PulleyDiameter = Count_Value(scale::kPulleyDiameter, rx[static_cast<size_t>(p)] * 256u + rx[static_cast<size_t>(p + 1)]);
    gArdo_EtcIncreasedPedalRange = Bit(opt, 4);
    gArdo_EtcIdleGND = Bit(opt, 6);
    gArdo_EtcAcceleratorPedalIdleSwitchEnabled = Bit(opt, 7);
  } else if (gPfArdo_AutoCal != 0) {
    const Real divisor = b2 * 256.0L + b3;
    // A zero divisor leaves the neutral scale rather than an infinite one.
    if (divisor == 0.0L)
      gArdo_AppsScaleFactor = 1.0L;
    else if (gPfArdo_Velomance != 0)
      gArdo_AppsScaleFactor = 512.0L / divisor;
    else
      gArdo_AppsScaleFactor = (b0 * 256.0L + b1) / divisor;
  }
  // 6. Reference voltages.
  c.Apps1RefV = 5.0L;
  c.Apps2RefV = 5.0L;
  // 7. The fields.
  const Real scale = gArdo_AppsScaleFactor;
  auto thr = [&](int k) { return static_cast<Real>(Be16(rx, k)) * scale / 1024.0L * 5.0L; };
  c.SpeedLimit1Apps1V = thr(5);
  c.SpeedLimit1Apps2V = thr(7);
  c.SpeedLimit2Apps1V = thr(9);
  c.SpeedLimit2Apps2V = thr(11);
  gVehicleSpeedSensorSignalHex = rx[14];
  c.SpeedLimit1OnHz = FreqGen1(Be16(rx, 15));
  c.SpeedLimit1OffHz = FreqGen1(Be16(rx, 17));
  c.SpeedLimit2OnHz = FreqGen1(Be16(rx, 19));
  c.SpeedLimit2OffHz = FreqGen1(Be16(rx, 21));
  c.SpeedLimit1OnDelayMs = DelayMs(Be16(rx, 23));
  c.SpeedLimit1OffDelayMs = DelayMs(Be16(rx, 25));
  c.SpeedLimit2OnDelayMs = DelayMs(Be16(rx, 27));
  c.SpeedLimit2OffDelayMs = DelayMs(Be16(rx, 29));
  c.Speed2ActivationDelayMs = ActivationMs(Be16(rx, 31));
  gTurnOFFDelayS = TurnOffS(Be16(rx, 37));
  gWOTApps1V = CalVolts(Be16(rx, 39));
  gWOTApps2V = CalVolts(Be16(rx, 41));
  gIdleApps1V = CalVolts(Be16(rx, 43));
  gIdleApps2V = CalVolts(Be16(rx, 45));
  // 8. Raw speed-tuning words and the substitution.
  gArdo_VeloRawSpeed1OffHz = Be16(rx, 17);
  gArdo_VeloRawSpeed2OffHz = Be16(rx, 21);
  gArdo_VeloRawSpeed1OnDelay = Be16(rx, 23);
  gArdo_VeloRawSpeed1OffDelay = Be16(rx, 25);
  gArdo_VeloRawSpeed2OnDelay = Be16(rx, 27);
  gArdo_VeloRawSpeed2OffDelay = Be16(rx, 29);
  if (c.VelomanceAnyOn == 1) {
    SubstituteRaw(c.SpeedLimit1OffHz, c.SpeedLimit1OnDelayMs, c.SpeedLimit1OffDelayMs, gArdo_VeloRawSpeed1OffHz,
                  gArdo_VeloRawSpeed1OnDelay, gArdo_VeloRawSpeed1OffDelay);
    SubstituteRaw(c.SpeedLimit2OffHz, c.SpeedLimit2OnDelayMs, c.SpeedLimit2OffDelayMs, gArdo_VeloRawSpeed2OffHz,
                  gArdo_VeloRawSpeed2OnDelay, gArdo_VeloRawSpeed2OffDelay);
  }
  // 9. Lift-truck ID and traction.
  gLiftTruckID = Be16(rx, gArdoLiftTruckIdPos);
  if (gPfArdo_Traction != 0) {
    gMaxSpeedDifferentialBeforeTraction = rx[static_cast<size_t>(gArdoTractionDiffPos)];
    gMaxSpeedDifferentialDuringTraction = rx[static_cast<size_t>(gArdoTractionDiffPos + 1)];
    gIdleMultiplier = rx[static_cast<size_t>(gArdoTractionIdleNoisePos)];
    gNoiseMargin = rx[static_cast<size_t>(gArdoTractionIdleNoisePos + 1)];
    gWOTSpeedPerHz = FreqGen1(Be16(rx, gArdoTractionWotSpeedPos));
    gMaxSpeedDifferential2BeforeTraction = rx[static_cast<size_t>(gArdoTractionDiff2Pos)];
    gMaxSpeedDifferential2OnSet = rx[static_cast<size_t>(gArdoTractionDiff2Pos + 1)];
  }
}

// raw / 256 x 5 / 1024 x 1000 [mV]; a raw 0 is kept as 65535.
Real Increments(uint16_t& raw, uint16_t word) {
  raw = word == 0 ? 65535 : word;
  return static_cast<Real>(raw) / 256.0L * 5.0L / 1024.0L * 1000.0L;
}


// (5 x w / 1024 - min(WOT1, idle1)) / |WOT1 - idle1| x 100 [%].
Real Percent(uint16_t w) {
  const Real lo = std::fmin(gWOTApps1V, gIdleApps1V);
  const Real range = std::fabs(gWOTApps1V - gIdleApps1V);
  if (range == 0.0L) return 0.0L;
  return (5.0L * static_cast<Real>(w) / 1024.0L - lo) / range * 100.0L;
}

//   OFFSET  SIZE  MEANING (Gen 2, structure generation 0, high byte first)
//   7       1     option byte: 0 traction, 2 throttle ramp, 3-5 traction
//                 per speed, 6 idle switch (electric fork lift)
//   8       1     speed sensor signal
//   9       2     turn-off delay
//   11      8     WOT APPS1/2, idle APPS1/2
//   19      2     throttle increments
//   21      16    traction / throttle ramp / throttle tuning 1 (by feature)
//   39      2     option word; 41 status word
//   43      12    speed limits 1-3: APPS1, APPS2 thresholds
//   55      12    On/Off period of speed limits 1-3
//   67      12    On/Off delay of speed limits 1-3
//   79      4     activation delays of speeds 2 and 3
//   83      16    throttle tuning 2, 3 / electric fork-lift traction
//   99      2     scale divisor high, low (not with the electronic throttle)
void Rx_Decode_Gen2(LinkBuf& rx) {
  ArdoSettings& c = gArdoCur;
  // 1. Option byte, option word, status word.
  gEcmOptionByte_Cur = rx[7];
  c.OptionWord = Be16(rx, 39);
  c.StatusWord = Be16(rx, 41);
  const uint32_t opt = static_cast<uint32_t>(c.OptionWord);
  const uint32_t st = c.StatusWord;
  const uint32_t ob = gEcmOptionByte_Cur;
  // 2. Speed tuning of speeds 1 to 3.
  const bool velo = gPfArdo_Velomance != 0;
  c.Velomance1AlgorithmTurnedON = velo ? Bit(opt, 3) : 0;
  c.Velomance2AlgorithmTurnedON = velo ? Bit(opt, 4) : 0;
  c.Velomance3AlgorithmTurnedON = velo ? Bit(opt, 5) : 0;
  c.VelomanceAnyOn =
      (c.Velomance1AlgorithmTurnedON | c.Velomance2AlgorithmTurnedON | c.Velomance3AlgorithmTurnedON) != 0 ? 1 : 0;
  // 3. Fault bits.
  if (velo) gArdo_Faults = c.StatusWord;
  // 4. Option byte, option word and status word bits.
  if (gPfArdo_Traction != 0) gTractionEnabled = Bit(ob, 0);
  if (gPfArdo_ThrottleRampLimit != 0) c.ThrottleRampLimitEnabled = Bit(ob, 2);
  if (gPfArdo_ElectricForkLift != 0) gArdo_EtcAcceleratorPedalIdleSwitchEnabled = Bit(ob, 6);
  c.EnableSpeed2Limit = Bit(opt, 0);
  c.EnableSpeed3Limit = Bit(opt, 1);
  c.EnableInchingSpeedLimit = Bit(opt, 2);
  c.Speed3VsSpeed1Priority0Spd3OveridesSpd11 = Bit(opt, 6);
  c.Speed3VsSpeed2Priority0Spd3OveridesSpd21 = Bit(opt, 7);
  if (gPfArdo_ThrottleRampLimit != 0) {
    c.ThrottleRampForSpeed1Disabled = Bit(opt, 8);
    c.ThrottleRampForSpeed2Disabled = Bit(opt, 9);
    c.ThrottleRampForSpeed3Disabled = Bit(opt, 10);
  }
  if (gPfArdo_ThrottleTuningEnabled != 0) {
    c.ThrottleTuning1Enabled = Bit(opt, 8);
    c.ThrottleTuning2Enabled = Bit(opt, 9);
    c.ThrottleTuning3Enabled = Bit(opt, 10);
  }
  const bool filtering = gPfArdo_SpeedSensorFilteringCapable != 0;
  gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee = filtering ? Bit(opt, 11) : 0;
  gArdo_FilterIncrementalSpeedSensorPulsesThatEx = filtering ? Bit(opt, 12) : 0;
  c.Speed1To2TransitionsTurnedON = gPfArdo_Speed12TransitionsCapable != 0 ? Bit(opt, 13) : 0;
  // Bit 14 switches the electric fork lift's own traction control; it is
  // taken with the rest of those settings (second traction form only).
  if (gPfArdo_Traction != 0 && gPfArdo_Gen2TractionEnabled != 0 && gPfArdo_ElectricForkLift != 0)
    gEflTractionEnabled = Bit(opt, 14);
  gArdo_StartUpSpeedLimitTurnedOFF = gPfArdo_StartUpSpeedLimitONOFFCapable != 0 ? Bit(opt, 15) : 0;
  c.FaultFlag = Bit(st, 8);
  gArdo_StatusBit15 = Bit(st, 15);
  if (filtering) gWOTSpeedPerHz = FreqGen2(Be16(rx, 25));
  // 5. Scale.
  if (gPfArdo_ETC == 0) {
    gArdo_AppsScaleHi = rx[99];
    gArdo_AppsScaleLo = rx[100];
    const Real divisor = static_cast<Real>(gArdo_AppsScaleHi) * 256.0L + gArdo_AppsScaleLo;
    gArdo_AppsScaleFactor = divisor == 0.0L ? 1.0L : 512.0L / divisor;
    c.Apps1RefV = 5.0L;
    c.Apps2RefV = 5.0L;
  }
  // 6. Base fields.
  gVehicleSpeedSensorSignalHex = rx[8];
  gTurnOFFDelayS = TurnOffS(Be16(rx, 9));
  gWOTApps1V = CalVolts(Be16(rx, 11));
  gWOTApps2V = CalVolts(Be16(rx, 13));
  gIdleApps1V = CalVolts(Be16(rx, 15));
  gIdleApps2V = CalVolts(Be16(rx, 17));
  gThrottleIncrements = Increments(gThrottleIncrementsRaw, Be16(rx, 19));
  gLiftTruckID = 0;
  // 7. Thresholds, frequencies, delays.
  const Real scale = gArdo_AppsScaleFactor;
  auto thr = [&](int k) { return static_cast<Real>(Be16(rx, k)) * scale / 1024.0L * 5.0L; };
  c.SpeedLimit1Apps1V = thr(43);
  c.SpeedLimit1Apps2V = thr(45);
  c.SpeedLimit2Apps1V = thr(47);
  c.SpeedLimit2Apps2V = thr(49);
  c.SpeedLimit3Apps1V = thr(51);
  c.SpeedLimit3Apps2V = thr(53);
  Real* freqs[] = {&c.SpeedLimit1OnHz, &c.SpeedLimit1OffHz, &c.SpeedLimit2OnHz,
                   &c.SpeedLimit2OffHz, &c.SpeedLimit3OnHz, &c.SpeedLimit3OffHz};
  for (int i = 0; i < 6; ++i) *freqs[i] = FreqGen2(Be16(rx, 55 + 2 * i));
  if (ArdoSpeed_WideBand())
    for (Real* f : freqs) *f *= 4.0L;
  c.SpeedLimit1OnDelayMs = DelayMs(Be16(rx, 67));
  c.SpeedLimit1OffDelayMs = DelayMs(Be16(rx, 69));
  c.SpeedLimit2OnDelayMs = DelayMs(Be16(rx, 71));
  c.SpeedLimit2OffDelayMs = DelayMs(Be16(rx, 73));
  c.SpeedLimit3OnDelayMs = DelayMs(Be16(rx, 75));
  c.SpeedLimit3OffDelayMs = DelayMs(Be16(rx, 77));
  c.Speed2ActivationDelayMs = ActivationMs(Be16(rx, 79));
  c.Speed3ActivationDelayMs = ActivationMs(Be16(rx, 81));
  // 8. Raw speed-tuning words and the substitution per tuned speed.
  gArdo_VeloRawSpeed1OffHz = Be16(rx, 57);
  gArdo_VeloRawSpeed2OffHz = Be16(rx, 61);
  gArdo_VeloRawSpeed3OffHz = Be16(rx, 65);
  gArdo_VeloRawSpeed1OnDelay = Be16(rx, 67);
  gArdo_VeloRawSpeed1OffDelay = Be16(rx, 69);
  gArdo_VeloRawSpeed2OnDelay = Be16(rx, 71);
  gArdo_VeloRawSpeed2OffDelay = Be16(rx, 73);
  gArdo_VeloRawSpeed3OnDelay = Be16(rx, 75);
  gArdo_VeloRawSpeed3OffDelay = Be16(rx, 77);
  if (c.Velomance1AlgorithmTurnedON == 1)
    SubstituteRaw(c.SpeedLimit1OffHz, c.SpeedLimit1OnDelayMs, c.SpeedLimit1OffDelayMs, gArdo_VeloRawSpeed1OffHz,
                  gArdo_VeloRawSpeed1OnDelay, gArdo_VeloRawSpeed1OffDelay);
  if (c.Velomance2AlgorithmTurnedON == 1)
    SubstituteRaw(c.SpeedLimit2OffHz, c.SpeedLimit2OnDelayMs, c.SpeedLimit2OffDelayMs, gArdo_VeloRawSpeed2OffHz,
                  gArdo_VeloRawSpeed2OnDelay, gArdo_VeloRawSpeed2OffDelay);
  if (c.Velomance3AlgorithmTurnedON == 1)
    SubstituteRaw(c.SpeedLimit3OffHz, c.SpeedLimit3OnDelayMs, c.SpeedLimit3OffDelayMs, gArdo_VeloRawSpeed3OffHz,
                  gArdo_VeloRawSpeed3OnDelay, gArdo_VeloRawSpeed3OffDelay);
  // 9. Traction, first form or second form.
  if (gPfArdo_Traction != 0) {
    gMaxSpeedDifferentialBeforeTraction = rx[21];
    gMaxSpeedDifferentialDuringTraction = rx[22];
    gWOTSpeedPerHz = FreqGen2(Be16(rx, 25));
    if (gPfArdo_Gen2TractionEnabled == 0) {
      gIdleMultiplier = rx[23];
      gNoiseMargin = rx[24];
      gMaxSpeedDifferential2BeforeTraction = rx[27];
      gMaxSpeedDifferential2OnSet = rx[28];
    } else {
      gNoiseMarginCount = Be16(rx, 23);
      gNoiseMarginHz = idblock::NoiseMarginHz(gNoiseMarginCount);
      gKp = Be16(rx, 27);
      if (gPfArdo_Gen2TractionSignalSmoothingAnd3Spd == 0)
        gTractionForSpeed1 = gTractionForSpeed2 = gTractionForSpeed3 = 1;
      if (gPfArdo_ElectricForkLift != 0) {
        gEflSteerTransitionParameter = Be16(rx, 83);
        gEflMaxSpeedDifferentialBeforeTraction = rx[85];
        gEflMaxSpeedDifferentialDuringTraction = rx[86];
        gEflNoiseMarginCount = Be16(rx, 87);
        gEflNoiseMarginHz = idblock::NoiseMarginHz(gEflNoiseMarginCount);
        gEflKp = Be16(rx, 89);
        gEflThrottleIncrements = Increments(gEflThrottleIncrementsRaw, Be16(rx, 91));
        gSteerMaxLeftV = CalVolts(Be16(rx, 93));
        gSteerStraightV = CalVolts(Be16(rx, 95));
        gSteerMaxRightV = CalVolts(Be16(rx, 97));
      }
    }
  }
  // Traction for speeds 1 to 3: with 3-speed smoothing the image sends the
  // switches whatever the traction features, so READ takes them back.
  if (gPfArdo_Gen2TractionSignalSmoothingAnd3Spd != 0) {
    gTractionForSpeed1 = Bit(ob, 3);
    gTractionForSpeed2 = Bit(ob, 4);
    gTractionForSpeed3 = Bit(ob, 5);
  }
  // 10. Throttle ramp.
  if (gPfArdo_ThrottleRampLimit != 0) {
    const uint16_t w = Be16(rx, 29);
    const Real range = std::fabs(gWOTApps1V - gIdleApps1V);
    c.ThrottleRampTimeS = Count_Value(scale::ThrottleRamp(range, 5, gPfArdo_Gen2SmoothingMirror != 0), w);
    c.ThrottleRampTurnOFFSpeedHz = FreqGen2(Be16(rx, 31));
    if (ArdoSpeed_WideBand()) c.ThrottleRampTurnOFFSpeedHz *= 4.0L;
  }
  // 11. Input flip.
  if (Input_Is_Inverted() != 0) {
    c.SpeedLimit1Apps1V = Input_Flip(c.SpeedLimit1Apps1V);
    c.SpeedLimit2Apps1V = Input_Flip(c.SpeedLimit2Apps1V);
    c.SpeedLimit3Apps1V = Input_Flip(c.SpeedLimit3Apps1V);
  }
  if (Input_Is_Inverted2() != 0) {
    c.SpeedLimit1Apps2V = Input_Flip2(c.SpeedLimit1Apps2V);
    c.SpeedLimit2Apps2V = Input_Flip2(c.SpeedLimit2Apps2V);
    c.SpeedLimit3Apps2V = Input_Flip2(c.SpeedLimit3Apps2V);
  }
  // 12. Throttle tuning.
  if (gPfArdo_ThrottleTuningEnabled != 0) {
    const bool x4 = ArdoSpeed_WideBandAny();
    auto hz = [&](int k) { return FreqGen2(Be16(rx, k)) * (x4 ? 4.0L : 1.0L); };
    c.ThrottleTuning1SpeedRange1Hz = hz(29);
    c.ThrottleTuning1MaxThrottlePct = Percent(Be16(rx, 31));
    c.ThrottleTuning1SpeedRange2Hz = hz(33);
    c.ThrottleTuning1MaxThrottlePct2 = Percent(Be16(rx, 35));
    c.ThrottleTuning2SpeedRange1Hz = hz(83);
    c.ThrottleTuning2MaxThrottlePct = Percent(Be16(rx, 85));
    c.ThrottleTuning2SpeedRange2Hz = hz(87);
    c.ThrottleTuning2MaxThrottlePct2 = Percent(Be16(rx, 89));
    c.ThrottleTuning3SpeedRange1Hz = hz(91);
    c.ThrottleTuning3MaxThrottlePct = Percent(Be16(rx, 93));
    c.ThrottleTuning3SpeedRange2Hz = hz(95);
    c.ThrottleTuning3MaxThrottlePct2 = Percent(Be16(rx, 97));
  }
  // 13. Idle switch of the electric fork lift.
  if (gPfArdo_ElectricForkLift != 0) gArdo_EtcAcceleratorPedalIdleSwitchEnabled = Bit(gEcmOptionByte_Cur, 6);
}

}  // namespace

void Rx_Decode_Main(LinkBuf& rx) {
  if (gGen2Product == 0)
    Rx_Decode_Gen1(rx);
  else
    Rx_Decode_Gen2(rx);
}

void Ardo_SubstituteTunedSpeeds1To4() {
  ArdoSettings& c = gArdoCur;
  if (c.Velomance1AlgorithmTurnedON == 1)
    SubstituteRaw(c.SpeedLimit1OffHz, c.SpeedLimit1OnDelayMs, c.SpeedLimit1OffDelayMs, gArdo_VeloRawSpeed1OffHz,
                  gArdo_VeloRawSpeed1OnDelay, gArdo_VeloRawSpeed1OffDelay);
  if (c.Velomance2AlgorithmTurnedON == 1)
    SubstituteRaw(c.SpeedLimit2OffHz, c.SpeedLimit2OnDelayMs, c.SpeedLimit2OffDelayMs, gArdo_VeloRawSpeed2OffHz,
                  gArdo_VeloRawSpeed2OnDelay, gArdo_VeloRawSpeed2OffDelay);
  if (c.Velomance3AlgorithmTurnedON == 1)
    SubstituteRaw(c.SpeedLimit3OffHz, c.SpeedLimit3OnDelayMs, c.SpeedLimit3OffDelayMs, gArdo_VeloRawSpeed3OffHz,
                  gArdo_VeloRawSpeed3OnDelay, gArdo_VeloRawSpeed3OffDelay);
  if (c.Velomance4AlgorithmTurnedON == 1)
    SubstituteRaw(c.SpeedLimit4OffHz, c.SpeedLimit4OnDelayMs, c.SpeedLimit4OffDelayMs, gArdo_VeloRawSpeed4OffHz,
                  gArdo_VeloRawSpeed4OnDelay, gArdo_VeloRawSpeed4OffDelay);
}

void Ardo_FlipThresholds1To4() {
  ArdoSettings& c = gArdoCur;
  if (Input_Is_Inverted() != 0)
    for (Real* v : {&c.SpeedLimit1Apps1V, &c.SpeedLimit2Apps1V, &c.SpeedLimit3Apps1V, &c.SpeedLimit4Apps1V})
      *v = Input_Flip(*v);
  if (Input_Is_Inverted2() != 0)
    for (Real* v : {&c.SpeedLimit1Apps2V, &c.SpeedLimit2Apps2V, &c.SpeedLimit3Apps2V, &c.SpeedLimit4Apps2V})
      *v = Input_Flip2(*v);
}
