// Chk_ArdoSpeedLimits_ExtDs1: the speed-control validator and image of
// structure generation 1. Big-endian, 24-bit feature and option words, speed
// periods in 16 us ticks; the write length stays as read.
//
//   OFFSET   SIZE  MEANING
//   5        3     gArdo_FeatureWord (bits 23 to 0)
//   8        3     option word (bits 23 to 0)
//   11       2     fault word (bits 9-14 as the block just read holds them)
//   13       12    APPS1, APPS2 of speeds 1, 2, 3: counts with gain
//   25       12    On, Off frequency of speeds 1, 2, 3: 16 us periods
//   37       12    On, Off delay of speeds 1, 2, 3: 0.512 ms ticks
//   49       4     activation delays of speeds 2, 3: 10 ms ticks
//   53       10    stepper-motor values (electronic throttle); 59-62 the
//                  moving-speed thresholds when that feature is present
//   63       4     APPS1, APPS2 of speed 4
//   67       2     speed 4 On frequency
//   69       4     speed 1-to-2 transition speeds (when capable)
//   73       2     speed 4 Off frequency
//   75       4     speed 4 On, Off delay
//   79       2     speed 4 activation delay
//   83, 84   2     gain bytes (no Big Quill, no electronic throttle)
#include <cmath>

#include "settings/scaling_state.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/settings_records.h"
#include "settings/speed_control_image.h"
#include "settings/speed_wide_band.h"

namespace {

void EncodeXds1(LinkBuf& image) {
  const ArdoSettings& n = gArdoNew;
  const LinkBuf& rx = gRxBuf;

  // 1.
  Image_Be24(image, 5, static_cast<uint32_t>(gArdo_FeatureWord));

  // 2.
  gArdo_FaultWordBit15 = ((rx[11] * 256 + rx[12]) >> 15) & 1;

  // 3.
  uint32_t option = ArdoSpeed_OptionBits0To7(n);
  // READ takes the fault bits of the low byte only with the speed tuning
  // feature; without it the byte goes back as the block just read holds it.
  const uint8_t faultLow = gPfArdo_Velomance != 0 ? Low8(gArdo_Faults) : rx[12];
  uint16_t fault = static_cast<uint16_t>(faultLow | ArdoSpeed_FaultBits(n, rx[11]));
  if (gPfArdo_StartUpSpeedLimitONOFFCapable && gArdo_StartUpSpeedLimitTurnedOFF) option |= 1u << 15;
  if (gPfArdo_Speed12TransitionsCapable && n.Speed1To2TransitionsTurnedON) option |= 1u << 13;
  if (n.EnableSpeed4Limit) option |= 1u << 9;
  if (n.Velomance4AlgorithmTurnedON) option |= 1u << 10;
  // No page switch holds bit 8: it goes back as the block just read holds
  // it (the settings file does not carry it), or set by the speed limits 3
  // and 4 screen's option.
  if ((rx[9] & 0x01) != 0 || gArdo_Speed34ScreenOption != 0) option |= 1u << 8;
  if (n.EnableArdo1Ext1AntiSaturationForSpeed1) option |= 1u << 16;
  if (n.EnableArdo1Ext1AntiSaturationForSpeed2) option |= 1u << 17;
  if (n.EnableArdo1Ext1AntiSaturationForSpeed3) option |= 1u << 18;
  if (n.EnableArdo1Ext1AntiSaturationForSpeed4) option |= 1u << 19;
  if (gPfArdo_Ardo1MovingSpeedEnabled && n.Xds1MovingSpeedTurnedON) option |= 1u << 20;
  // The bits no switch of the module's features writes (11, 12, 14, 21-23,
  // and those of a feature it lacks) go back as the block just read holds
  // them.
  uint32_t written = 0xF07FFu & ~(gPfArdo_Velomance != 0 ? 0u : 0x38u);
  if (gPfArdo_StartUpSpeedLimitONOFFCapable) written |= 1u << 15;
  if (gPfArdo_Speed12TransitionsCapable) written |= 1u << 13;
  if (gPfArdo_Ardo1MovingSpeedEnabled) written |= 1u << 20;
  const uint32_t held = Image_GetBe24(rx, 8);
  option |= held & ~written & 0xFFFFFFu;
  gArdo_OptionWord = static_cast<int32_t>(option);
  gArdo_FaultWord = fault;
  Image_Be24(image, 8, option);
  Image_Be16(image, 11, fault);

  // 4. Gain and throttle actuator.
  if (gPfTelem_BigQuill) {
    gArdo_AppsGain = 1.0L;
  } else if (gPfArdo_Gen2ETC) {
    gArdo_AppsGain = 1.0L;
    const uint8_t m = gArdo_MicroStepping0FullStep112Step214StepAnd3;
    image[53] = gArdo_WOTSteps;
    image[54] = m;
    Image_Be16(image, 55, Count_Of16(scale::kPulleyDiameter, gArdo_PulleyDiameter));
    const Real steps = std::ldexp(Real(1), m);
    // A speed of 0 steps per second has no period and packs as 0.
    Image_Be16(image, 57, Low16(Real_RoundEven(2000000 / (steps * gArdo_StepperMotorIndexSpeed))));
    Image_Be16(image, 59, Low16(Real_RoundEven(2000000 / (steps * gArdo_StepperMotorStartSpeed))));
    Image_Be16(image, 61, gArdo_NumberOfStepperMotorAcceleratonSteps);
  } else {
    gArdo_AppsGainByteHi = rx[83];
    gArdo_AppsGainByteLo = rx[84];
    gArdo_AppsGain = 512 / (Real(gArdo_AppsGainByteHi) * 256 + Real(gArdo_AppsGainByteLo));
    image[83] = gArdo_AppsGainByteHi;
    image[84] = gArdo_AppsGainByteLo;
  }
  const Real g = gArdo_AppsGain;

  // 5. Pedal voltages: as set in joystick mode, else mapped.
  gInputFullScale = Input_Full_Scale();
  const Real fs = gInputFullScale;
  const bool joystick = gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0;
  auto a1 = [joystick](Real v) {
    return !joystick && Input_Is_Inverted() == 1 ? Input_Flip(v) : v;
  };
  auto a2 = [joystick](Real v) {
    return !joystick && Input_Is_Inverted2() == 1 ? Input_Flip2(v) : v;
  };
  auto pedal = [&](int at, Real v1, Real v2) {
    Image_Be16(image, at, Ardo_PedalCountsGain(a1(v1), g, fs));
    Image_Be16(image, at + 2, Ardo_PedalCountsGain(a2(v2), g, fs));
  };

  // 6. Frequencies divided by 4 on copies.
  const bool wide = ArdoSpeed_WideBand();
  auto hz = [wide](Real f) { return wide ? f / 4 : f; };

  // 7.
  pedal(13, n.SpeedLimit1Apps1V, n.SpeedLimit1Apps2V);
  pedal(17, n.SpeedLimit2Apps1V, n.SpeedLimit2Apps2V);
  pedal(21, n.SpeedLimit3Apps1V, n.SpeedLimit3Apps2V);
  Image_Be16(image, 25, Ardo_Period16us(hz(n.SpeedLimit1OnHz)));
  Image_Be16(image, 27, Ardo_Period16us(hz(n.SpeedLimit1OffHz)));
  Image_Be16(image, 29, Ardo_Period16us(hz(n.SpeedLimit2OnHz)));
  Image_Be16(image, 31, Ardo_Period16us(hz(n.SpeedLimit2OffHz)));
  Image_Be16(image, 33, Ardo_Period16us(hz(n.SpeedLimit3OnHz)));
  Image_Be16(image, 35, Ardo_Period16us(hz(n.SpeedLimit3OffHz)));
  Image_Be16(image, 37, Ardo_DelayTicks(n.SpeedLimit1OnDelayMs));
  Image_Be16(image, 39, Ardo_DelayTicks(n.SpeedLimit1OffDelayMs));
  Image_Be16(image, 41, Ardo_DelayTicks(n.SpeedLimit2OnDelayMs));
  Image_Be16(image, 43, Ardo_DelayTicks(n.SpeedLimit2OffDelayMs));
  Image_Be16(image, 45, Ardo_DelayTicks(n.SpeedLimit3OnDelayMs));
  Image_Be16(image, 47, Ardo_DelayTicks(n.SpeedLimit3OffDelayMs));
  Image_Be16(image, 49, Ardo_ActivationTicks(n.Speed2ActivationDelayMs));
  Image_Be16(image, 51, Ardo_ActivationTicks(n.Speed3ActivationDelayMs));
  pedal(63, n.SpeedLimit4Apps1V, n.SpeedLimit4Apps2V);
  Image_Be16(image, 67, Ardo_Period16us(hz(n.SpeedLimit4OnHz)));
  Image_Be16(image, 73, Ardo_Period16us(hz(n.SpeedLimit4OffHz)));
  Image_Be16(image, 75, Ardo_DelayTicks(n.SpeedLimit4OnDelayMs));
  Image_Be16(image, 77, Ardo_DelayTicks(n.SpeedLimit4OffDelayMs));
  Image_Be16(image, 79, Ardo_ActivationTicks(n.Speed4ActivationDelayMs));

  struct Plain {
    uint16_t& offHz;
    uint16_t& onDelay;
    uint16_t& offDelay;
    Real offHzV, onDelayV, offDelayV;
    int32_t on;
    int atOffHz, atOnDelay, atOffDelay;
  };
  Plain plain[] = {
      {gArdo_Speed1OffHzWord, gArdo_Speed1OnDelayWord, gArdo_Speed1OffDelayWord,
       n.SpeedLimit1OffHz, n.SpeedLimit1OnDelayMs, n.SpeedLimit1OffDelayMs,
       n.Velomance1AlgorithmTurnedON, 27, 37, 39},
      {gArdo_Speed2OffHzWord, gArdo_Speed2OnDelayWord, gArdo_Speed2OffDelayWord,
       n.SpeedLimit2OffHz, n.SpeedLimit2OnDelayMs, n.SpeedLimit2OffDelayMs,
       n.Velomance2AlgorithmTurnedON, 31, 41, 43},
      {gArdo_Speed3OffHzWord, gArdo_Speed3OnDelayWord, gArdo_Speed3OffDelayWord,
       n.SpeedLimit3OffHz, n.SpeedLimit3OnDelayMs, n.SpeedLimit3OffDelayMs,
       n.Velomance3AlgorithmTurnedON, 35, 45, 47},
      {gArdo_Speed4OffHzWord, gArdo_Speed4OnDelayWord, gArdo_Speed4OffDelayWord,
       n.SpeedLimit4OffHz, n.SpeedLimit4OnDelayMs, n.SpeedLimit4OffDelayMs,
       n.Velomance4AlgorithmTurnedON, 73, 75, 77},
  };
  for (Plain& p : plain) {
    p.offHz = Count_Of16(scale::kWhole, p.offHzV);
    p.onDelay = Count_Of16(scale::kWhole, p.onDelayV);
    p.offDelay = Count_Of16(scale::kWhole, p.offDelayV);
    if (p.on) {
      Image_Be16(image, p.atOffHz, p.offHz);
      Image_Be16(image, p.atOnDelay, p.onDelay);
      Image_Be16(image, p.atOffDelay, p.offDelay);
    }
  }

  // 8.
  if (gPfArdo_Speed12TransitionsCapable) {
    Image_Be16(image, 69, Ardo_Period16us(hz(n.Speed1To2TransitionsTransitionsSpeed1)));
    Image_Be16(image, 71, Ardo_Period16us(hz(n.Speed1To2TransitionsTransitionsSpeed2)));
  }

  // 9.
  if (gPfArdo_Ardo1MovingSpeedEnabled) {
    const bool quarter = gXds1WideBandSpeedSensorONEnabled != 0;
    auto mv = [quarter](Real f) { return quarter ? f / 4 : f; };
    Image_Be16(image, 59, Ardo_Period16us(mv(n.Xds1MovingSpeedOnThresholdHz)));
    Image_Be16(image, 61, Ardo_Period16us(mv(n.Xds1MovingSpeedOffThresholdHz)));
  }
}

}  // namespace

int32_t Chk_ArdoSpeedLimits_ExtDs1(LinkBuf& image) {
  Limits_Init(0);
  if (ArdoSpeed_CheckChain(true) == 0 || ArdoSpeed_PeriodsCarried(1, 4) == 0) return 0;
  Image_Prefill(image);
  EncodeXds1(image);
  return 1;
}
