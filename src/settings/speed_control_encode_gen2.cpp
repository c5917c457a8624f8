// The Gen 2 image of the speed-control block, standard structure (built by
// Chk_ArdoSpeedLimits_Std when gGen2Product is set). Big-endian; speed
// periods in 16 us ticks; the write length stays as read.
//
//   OFFSET   SIZE  MEANING
//   5, 6, 7  3     gEcmIdByte5, gEcmOptionBits, traction option bits (low bytes)
//   8        1     gVehicleSpeedSensorSignalHex
//   9        2     gTurnOFFDelayS (at least 1 s): 10 ms ticks
//   11       8     WOT APPS1, APPS2, idle APPS1, APPS2: counts without gain
//   19       2     throttle increments count (Gen 2 traction)
//   21       8     traction values (classic or Gen 2 form); 25-26 also with
//                  speed-sensor filtering
//   29       8     throttle ramp (29-32) or throttle tuning set 1 (29-36)
//   37       2     gArdo_FeatureWord (low 16 bits)
//   39       2     option word, bits 15 to 0
//   41       1     fault word, bits 15 to 8 (9-14 as the block just read
//                  holds them)
//   42       1     low byte of gArdo_Faults (with speed tuning, else as
//                  the block just read holds it)
//   43       12    APPS1, APPS2 of speeds 1, 2, 3: counts with gain
//   55       12    On, Off frequency of speeds 1, 2, 3: 16 us periods
//   67       12    On, Off delay of speeds 1, 2, 3: 0.512 ms ticks
//   79       4     activation delays of speeds 2, 3: 10 ms ticks
//   83       16    steering-angle traction set (electric fork lift with Gen 2
//                  traction), else throttle tuning sets 2, 3
//   99, 100  2     gain bytes
//
// A speed whose algorithm is on sends its Off frequency and both delays as
// plain words. With a wide-band speed input the frequencies are divided by 4
// on copies; the New settings keep their values.
#include <cmath>

#include "settings/limit_table.h"
#include "settings/scaling_state.h"
#include "settings/input_range.h"
#include "settings/settings_records.h"
#include "settings/speed_control_image.h"
#include "settings/speed_wide_band.h"

namespace {

// The Gen 2 noise-margin divisor for the module's WOT speed.
Real NoiseDivisor(Real wotHz) {
  if (wotHz >= 977) return 16;
  if (wotHz >= 489) return 8;
  if (wotHz >= 245) return 4;
  if (wotHz >= 123) return 2;
  return 1;
}

}  // namespace

uint32_t ArdoSpeed_OptionBits0To7(const ArdoSettings& n) {
  uint32_t option = 0;
  if (n.EnableSpeed2Limit) option |= 1u << 0;
  if (n.EnableSpeed3Limit) option |= 1u << 1;
  if (n.EnableInchingSpeedLimit) option |= 1u << 2;
  if (n.Velomance1AlgorithmTurnedON) option |= 1u << 3;
  if (n.Velomance2AlgorithmTurnedON) option |= 1u << 4;
  if (n.Velomance3AlgorithmTurnedON) option |= 1u << 5;
  if (n.Speed3VsSpeed1Priority0Spd3OveridesSpd11) option |= 1u << 6;
  if (n.Speed3VsSpeed2Priority0Spd3OveridesSpd21) option |= 1u << 7;
  return option;
}

void ArdoSpeed_StorePlainWords(const ArdoSettings& n, int speeds) {
  const Real words[3][3] = {{n.SpeedLimit1OffHz, n.SpeedLimit1OnDelayMs, n.SpeedLimit1OffDelayMs},
                            {n.SpeedLimit2OffHz, n.SpeedLimit2OnDelayMs, n.SpeedLimit2OffDelayMs},
                            {n.SpeedLimit3OffHz, n.SpeedLimit3OnDelayMs, n.SpeedLimit3OffDelayMs}};
  uint16_t* const kept[3][3] = {{&gArdo_Speed1OffHzWord, &gArdo_Speed1OnDelayWord, &gArdo_Speed1OffDelayWord},
                                {&gArdo_Speed2OffHzWord, &gArdo_Speed2OnDelayWord, &gArdo_Speed2OffDelayWord},
                                {&gArdo_Speed3OffHzWord, &gArdo_Speed3OnDelayWord, &gArdo_Speed3OffDelayWord}};
  for (int s = 0; s < speeds && s < 3; ++s)
    for (int k = 0; k < 3; ++k) *kept[s][k] = Count_Of16(scale::kWhole, words[s][k]);
}

uint16_t ArdoSpeed_FaultBits(const ArdoSettings& n, uint8_t heldHigh) {
  // Bits 9-14 are the module's: no switch writes them.
  uint16_t fault = static_cast<uint16_t>((heldHigh & 0x7Eu) << 8);
  if (n.FaultFlag) fault |= 1u << 8;
  if (gArdo_FaultWordBit15) fault |= 1u << 15;
  return fault;
}

void ArdoSpeed_EncodeGen2Std(LinkBuf& image) {
  const ArdoSettings& n = gArdoNew;
  const LinkBuf& rx = gRxBuf;

  // 1.
  image[5] = Low8(gEcmIdByte5);
  image[6] = Low8(gEcmOptionBits);
  Image_Be16(image, 37, Low16(gArdo_FeatureWord));

  // 2. Bit 15 of the fault word the module sent.
  gArdo_FaultWordBit15 = ((rx[41] * 256 + rx[42]) >> 15) & 1;

  // 3. Option, fault and traction bits.
  uint32_t traction = 0, option = ArdoSpeed_OptionBits0To7(n);
  uint16_t fault = ArdoSpeed_FaultBits(n, rx[41]);
  if (gPfArdo_Traction && gTractionEnabled) traction |= 1u << 0;
  if (gPfArdo_ThrottleRampLimit) {
    if (n.ThrottleRampLimitEnabled) traction |= 1u << 2;
    if (n.ThrottleRampForSpeed1Disabled) option |= 1u << 8;
    if (n.ThrottleRampForSpeed2Disabled) option |= 1u << 9;
    if (n.ThrottleRampForSpeed3Disabled) option |= 1u << 10;
  }
  if (gPfArdo_ThrottleTuningEnabled) {
    if (n.ThrottleTuning1Enabled) option |= 1u << 8;
    if (n.ThrottleTuning2Enabled) option |= 1u << 9;
    if (n.ThrottleTuning3Enabled) option |= 1u << 10;
  }
  if (gPfArdo_Gen2TractionSignalSmoothingAnd3Spd) {
    if (gTractionForSpeed1) traction |= 1u << 3;
    if (gTractionForSpeed2) traction |= 1u << 4;
    if (gTractionForSpeed3) traction |= 1u << 5;
  } else if (gPfArdo_Gen2TractionEnabled) {
    traction |= 0x38;
  }
  if (gPfArdo_ElectricForkLift && gArdo_EtcAcceleratorPedalIdleSwitchEnabled) traction |= 1u << 6;
  if (gPfArdo_SpeedSensorFilteringCapable) {
    if (gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee) option |= 1u << 11;
    if (gArdo_FilterIncrementalSpeedSensorPulsesThatEx) option |= 1u << 12;
    Image_Be16(image, 25, Ardo_Period16us(gWOTSpeedPerHz));
  }
  if (gPfArdo_Speed12TransitionsCapable && n.EnableSpeed2Limit && n.Velomance1AlgorithmTurnedON &&
      n.Velomance2AlgorithmTurnedON && n.Speed1To2TransitionsTurnedON)
    option |= 1u << 13;
  if (gPfArdo_StartUpSpeedLimitONOFFCapable && gArdo_StartUpSpeedLimitTurnedOFF) option |= 1u << 15;
  // The electric fork lift's own traction switch, which READ takes with the
  // second traction form only.
  const bool eflTraction = gPfArdo_ElectricForkLift && gPfArdo_Traction && gPfArdo_Gen2TractionEnabled;
  if (eflTraction && gSteeringAngleTractionEnabled) option |= 1u << 14;
  // The bits of a feature the module lacks, and those no switch writes, go
  // back as the module sent them: READ takes nothing from them.
  const bool velo = gPfArdo_Velomance != 0;
  uint32_t tractionWritten = 0, optionWritten = 0xC7;
  if (gPfArdo_Traction) tractionWritten |= 1u << 0;
  if (gPfArdo_ThrottleRampLimit) tractionWritten |= 1u << 2;
  if (gPfArdo_Gen2TractionSignalSmoothingAnd3Spd || gPfArdo_Gen2TractionEnabled) tractionWritten |= 0x38;
  if (gPfArdo_ElectricForkLift) tractionWritten |= 1u << 6;
  if (velo) optionWritten |= 0x38;
  if (gPfArdo_ThrottleRampLimit || gPfArdo_ThrottleTuningEnabled) optionWritten |= 0x0700;
  if (gPfArdo_SpeedSensorFilteringCapable) optionWritten |= 0x1800;
  if (gPfArdo_Speed12TransitionsCapable) optionWritten |= 1u << 13;
  if (eflTraction) optionWritten |= 1u << 14;
  if (gPfArdo_StartUpSpeedLimitONOFFCapable) optionWritten |= 1u << 15;
  traction |= rx[7] & ~tractionWritten & 0xFFu;
  option |= (static_cast<uint32_t>(rx[39]) << 8 | rx[40]) & ~optionWritten & 0xFFFFu;
  gTractionOptionBits_New = static_cast<int32_t>(traction);
  gArdo_OptionWord = static_cast<int32_t>(option);
  gArdo_FaultWord = fault;
  image[7] = Low8(traction);
  Image_Be16(image, 39, Low16(option));
  image[41] = static_cast<uint8_t>(fault >> 8);
  // READ takes the fault bits of the low byte only with the speed tuning
  // feature; without it the byte goes back as the block just read holds it.
  image[42] = velo ? Low8(gArdo_Faults) : rx[42];

  // 4. Gain.
  if (!gPfArdo_ETC) {
    gArdo_AppsGainByteHi = rx[99];
    gArdo_AppsGainByteLo = rx[100];
    gArdo_AppsGain = 512 / (Real(gArdo_AppsGainByteHi) * 256 + Real(gArdo_AppsGainByteLo));
  }
  image[99] = gArdo_AppsGainByteHi;
  image[100] = gArdo_AppsGainByteLo;
  const Real g = gArdo_AppsGain;

  // 5. Pedal voltages.
  auto a1 = [](Real v) { return Input_Is_Inverted() == 1 ? Input_Flip(v) : v; };
  auto a2 = [](Real v) { return Input_Is_Inverted2() == 1 ? Input_Flip2(v) : v; };
  Image_Be16(image, 43, Ardo_PedalCountsGain(a1(n.SpeedLimit1Apps1V), g, 5));
  Image_Be16(image, 45, Ardo_PedalCountsGain(a2(n.SpeedLimit1Apps2V), g, 5));
  Image_Be16(image, 47, Ardo_PedalCountsGain(a1(n.SpeedLimit2Apps1V), g, 5));
  Image_Be16(image, 49, Ardo_PedalCountsGain(a2(n.SpeedLimit2Apps2V), g, 5));
  Image_Be16(image, 51, Ardo_PedalCountsGain(a1(n.SpeedLimit3Apps1V), g, 5));
  Image_Be16(image, 53, Ardo_PedalCountsGain(a2(n.SpeedLimit3Apps2V), g, 5));

  // 6. Wide-band speed input: the frequencies are divided by 4 on copies,
  // by the rule the decoder multiplies them back with: the speed limits
  // and the ramp turn-off speed of a joystick module only with its own
  // wide-band switch, the tuning ranges on any wide-band input.
  const bool wide = ArdoSpeed_WideBand();
  auto hz = [wide](Real f) { return wide ? f / 4 : f; };
  const bool wideTuning = ArdoSpeed_WideBandAny();
  auto tuningHz = [wideTuning](Real f) { return wideTuning ? f / 4 : f; };

  // 7.
  Image_Be16(image, 55, Ardo_Period16us(hz(n.SpeedLimit1OnHz)));
  Image_Be16(image, 57, Ardo_Period16us(hz(n.SpeedLimit1OffHz)));
  Image_Be16(image, 59, Ardo_Period16us(hz(n.SpeedLimit2OnHz)));
  Image_Be16(image, 61, Ardo_Period16us(hz(n.SpeedLimit2OffHz)));
  Image_Be16(image, 63, Ardo_Period16us(hz(n.SpeedLimit3OnHz)));
  Image_Be16(image, 65, Ardo_Period16us(hz(n.SpeedLimit3OffHz)));
  Image_Be16(image, 67, Ardo_DelayTicks(n.SpeedLimit1OnDelayMs));
  Image_Be16(image, 69, Ardo_DelayTicks(n.SpeedLimit1OffDelayMs));
  Image_Be16(image, 71, Ardo_DelayTicks(n.SpeedLimit2OnDelayMs));
  Image_Be16(image, 73, Ardo_DelayTicks(n.SpeedLimit2OffDelayMs));
  Image_Be16(image, 75, Ardo_DelayTicks(n.SpeedLimit3OnDelayMs));
  Image_Be16(image, 77, Ardo_DelayTicks(n.SpeedLimit3OffDelayMs));
  Image_Be16(image, 79, Ardo_ActivationTicks(n.Speed2ActivationDelayMs));
  Image_Be16(image, 81, Ardo_ActivationTicks(n.Speed3ActivationDelayMs));
  ArdoSpeed_StorePlainWords(n, 3);
  if (n.Velomance1AlgorithmTurnedON) {
    Image_Be16(image, 57, gArdo_Speed1OffHzWord);
    Image_Be16(image, 67, gArdo_Speed1OnDelayWord);
    Image_Be16(image, 69, gArdo_Speed1OffDelayWord);
  }
  if (n.Velomance2AlgorithmTurnedON) {
    Image_Be16(image, 61, gArdo_Speed2OffHzWord);
    Image_Be16(image, 71, gArdo_Speed2OnDelayWord);
    Image_Be16(image, 73, gArdo_Speed2OffDelayWord);
  }
  if (n.Velomance3AlgorithmTurnedON) {
    Image_Be16(image, 65, gArdo_Speed3OffHzWord);
    Image_Be16(image, 75, gArdo_Speed3OnDelayWord);
    Image_Be16(image, 77, gArdo_Speed3OffDelayWord);
  }

  // 8.
  image[8] = gVehicleSpeedSensorSignalHex;
  if (gTurnOFFDelayS < 1.0L) gTurnOFFDelayS = 1.0L;
  Image_Be16(image, 9, Ardo_TurnOffTicks(gTurnOFFDelayS));
  Image_Be16(image, 11, Ardo_PedalCounts(gWOTApps1V));
  Image_Be16(image, 13, Ardo_PedalCounts(gWOTApps2V));
  Image_Be16(image, 15, Ardo_PedalCounts(gIdleApps1V));
  Image_Be16(image, 17, Ardo_PedalCounts(gIdleApps2V));

  // 9. Traction.
  if (gPfArdo_Traction) {
    image[21] = Low8(gMaxSpeedDifferentialBeforeTraction);
    image[22] = Low8(gMaxSpeedDifferentialDuringTraction);
    Image_Be16(image, 25, Ardo_Period16us(gWOTSpeedPerHz));
    if (!gPfArdo_Gen2TractionEnabled) {
      image[23] = Low8(gIdleMultiplier);
      image[24] = Low8(gNoiseMargin);
      image[27] = Low8(gMaxSpeedDifferential2BeforeTraction);
      image[28] = Low8(gMaxSpeedDifferential2OnSet);
    } else {
      const Real k = NoiseDivisor(gWOTSpeedPerHz);
      gNoiseMarginCount = gNoiseMarginHz * 16776704 / (62500 * k);
      gThrottleIncrementsCount = Count_Of16(scale::kThrottleIncrementMv, gThrottleIncrements);
      Image_Be16(image, 19, gThrottleIncrementsCount);
      Image_Be16(image, 23, Low16(Real_RoundEven(gNoiseMarginCount)));
      Image_Be16(image, 27, Count_Of16(scale::kWhole, gKp));
      if (gPfArdo_ElectricForkLift) {
        gSteerTraction_NoiseMarginCount = gSteerNoiseMarginHz * 16776704 / (62500 * k);
        gSteerTraction_ThrottleIncrementsCount = Count_Of16(scale::kThrottleIncrementMv, gSteerThrottleIncrements);
        Image_Be16(image, 83, gSteerParamTransition);
        image[85] = Low8(gSteerMaxSpeedIncrement);
        image[86] = Low8(gSteerInTractionSpeedIncrement);
        Image_Be16(image, 87, Low16(Real_RoundEven(gSteerTraction_NoiseMarginCount)));
        Image_Be16(image, 89, Count_Of16(scale::kWhole, gSteerKp));
        Image_Be16(image, 91, gSteerTraction_ThrottleIncrementsCount);
        Image_Be16(image, 93, Ardo_PedalCounts(gSteerAngleLeftV));
        Image_Be16(image, 95, Ardo_PedalCounts(gSteerAngleStraightV));
        Image_Be16(image, 97, Ardo_PedalCounts(gSteerAngleRightV));
      }
    }
  }

  const Real span = std::fabs(gWOTApps1V - gIdleApps1V);

  // 10. Throttle ramp. A ramp time of 0 (the ramp not enabled, so not
  // checked) has no rate and packs as 0.
  if (gPfArdo_ThrottleRampLimit) {
    Image_Be16(image, 31, Ardo_Period16us(hz(n.ThrottleRampTurnOFFSpeedHz)));
    const Real t = n.ThrottleRampTimeS;
    const uint16_t rate = ThrottleRamp_Rate(scale::ThrottleRamp(span, 5, gPfArdo_Gen2TractionSmoothingShadow != 0), t);
    Image_Be16(image, 29, rate);
  }

  // 11. Throttle tuning. Sets 2 and 3 share bytes 83-98 with the steering
  // set of an electric fork lift: there the steering set stays, so that
  // PROGRAM does not write tuning values over the module's steering
  // calibration.
  const bool steeringSet = gPfArdo_Traction && gPfArdo_Gen2TractionEnabled && gPfArdo_ElectricForkLift;
  if (gPfArdo_ThrottleTuningEnabled) {
    const Real base = gWOTApps1V > gIdleApps1V ? gIdleApps1V : gWOTApps1V;
    auto pct = [&](Real p) { return Ardo_PedalCounts(base + p * span / 100); };
    auto set = [&](int at, Real r1, Real p1, Real r2, Real p2) {
      Image_Be16(image, at, Ardo_Period16us(tuningHz(r1)));
      Image_Be16(image, at + 2, pct(p1));
      Image_Be16(image, at + 4, Ardo_Period16us(tuningHz(r2)));
      Image_Be16(image, at + 6, pct(p2));
    };
    set(29, n.ThrottleTuning1SpeedRange1Hz, n.ThrottleTuning1MaxThrottlePct,
        n.ThrottleTuning1SpeedRange2Hz, n.ThrottleTuning1MaxThrottlePct2);
    if (!steeringSet) {
      set(83, n.ThrottleTuning2SpeedRange1Hz, n.ThrottleTuning2MaxThrottlePct,
          n.ThrottleTuning2SpeedRange2Hz, n.ThrottleTuning2MaxThrottlePct2);
      set(91, n.ThrottleTuning3SpeedRange1Hz, n.ThrottleTuning3MaxThrottlePct,
          n.ThrottleTuning3SpeedRange2Hz, n.ThrottleTuning3MaxThrottlePct2);
    }
  }
}
