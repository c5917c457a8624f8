// Chk_ArdoSpeedLimits_Std: the speed-control validator of the standard
// structure, and its first-generation image (Gen 2 modules get the layout of
// speed_control_encode_gen2.cpp). Big-endian throughout.
//
// First-generation image (frame bytes; K = gArdo_CalibOffset, 59 with
// traction, else 51):
//
//   OFFSET   SIZE  MEANING
//   5        4     speed 1 APPS1, APPS2 voltages (as set): counts with gain
//   9        4     speed 2 APPS1, APPS2 voltages: counts with gain
//   13       1     option bits (gArdo_Gen1OptionBits)
//   14       1     gVehicleSpeedSensorSignalHex
//   15       8     On, Off frequency of speeds 1 and 2: 2 us periods
//   23       8     On, Off delay of speeds 1 and 2: 0.512 ms ticks
//   31       2     speed 2 activation delay: 10 ms ticks
//   33       1     low byte of gArdo_Faults (speed-algorithm modules), or
//                  high byte of the gain word (no algorithm, no ETC)
//   34       1     gArdo_WOTSteps (ETC) or low byte of the gain word
//   35       2     pedal ratio (ETC) or the gain word (no algorithm, no ETC)
//   37       2     gTurnOFFDelayS (at least 1 s): 10 ms ticks
//   39       8     WOT APPS1, APPS2, idle APPS1, APPS2: counts without gain
//   47       1     fault bits (gArdo_Gen1FaultBits)
//   48       1     not written
//   49       2     gLiftTruckID
//   51       8     traction values (traction modules only)
//   K        2     pulley diameter x 4096 (ETC only)
//
// With a speed algorithm of speed 1 or 2 on (or gArdo_Gen1VelomanceOn) the
// Off frequencies and both delays of speeds 1 and 2 go out as plain words.
#include "settings/id_block_encode.h"
#include "settings/limit_table.h"
#include "settings/settings_records.h"
#include "settings/speed_control_image.h"
#include "settings/speed_wide_band.h"

namespace {

// The block holds at least the four bytes that are dropped from its length.
constexpr int kGen1MinReplyLen = 4;

void SpeedControlStdEncodeGen1(LinkBuf& image) {
  const ArdoSettings& n = gArdoNew;
  const LinkBuf& rx = gRxBuf;
  const int K = gArdo_CalibOffset;
  const bool etc = gPfArdo_ETC != 0;
  const bool velomanceFeature = gPfArdo_Velomance != 0;

  // 1. The module takes back fewer bytes than it sent.
  gReqLen = static_cast<uint8_t>(gReqLen - (etc ? 2 : 4));

  // 2. Option and fault bits.
  gArdo_Gen1FaultBits = n.FaultFlag != 0 ? 0x01 : 0;
  uint8_t opt = 0;
  if (gPfArdo_APPSCapture) opt |= 1u << 5;
  if (n.EnableInchingSpeedLimit) opt |= 1u << 2;
  if (n.EnableSpeed2Limit) opt |= 1u << 1;
  const bool plain = gArdo_Gen1VelomanceOn || n.Velomance1AlgorithmTurnedON ||
                     n.Velomance2AlgorithmTurnedON;
  if (plain) opt |= 1u << 3;
  if (gPfArdo_Traction && gTractionEnabled) opt |= 1u << 0;
  if (etc) {
    if (gArdo_EtcIncreasedPedalRange) opt |= 1u << 4;
    if (gArdo_EtcAcceleratorPedalIdleSwitchEnabled) opt |= 1u << 7;
    if (gArdo_EtcIdleGND) opt |= 1u << 6;
  }
  // The switches of a feature the module lacks (traction, speed tuning, the
  // electronic throttle's 4, 6 and 7) go back as the block just read holds
  // them: READ takes nothing from them. Bit 5 is the module's own APPS
  // capture, which its identification reads from this byte.
  uint8_t written = 0x26;
  if (gPfArdo_Traction) written |= 1u << 0;
  if (velomanceFeature) written |= 1u << 3;
  if (etc) written |= 0xD0;
  opt |= rx[13] & static_cast<uint8_t>(~written);
  gArdo_Gen1OptionBits = opt;
  image[13] = gArdo_Gen1OptionBits;
  image[47] = gArdo_Gen1FaultBits;

  // 3.
  if (velomanceFeature) image[33] = Low8(gArdo_Faults);

  // 4. The calibration gain of the block just read, unsigned 8.24.
  Real g = Real(rx[K]) + Real(rx[K + 1]) / 256 + Real(rx[K + 2]) / 65536 +
           Real(rx[K + 3]) / 16777216;
  if (etc) {
    // 5.
    g = 1.0L;
    image[34] = gArdo_WOTSteps;
    Image_Be16(image, K, Count_Of16(scale::kPulleyDiameter, gArdo_PulleyDiameter));
    Image_Be16(image, 35,
            Fix16((gWOTApps1V - gIdleApps1V) / (gWOTApps2V - gIdleApps2V) * 65536 / 8));
  } else {
    // 6.
    if (gPfArdo_AutoCal) {
      const Real lower = Real(rx[K + 2]) * 256 + Real(rx[K + 3]);
      g = velomanceFeature ? 512 / lower : (Real(rx[K]) * 256 + Real(rx[K + 1])) / lower;
    }
    if (!velomanceFeature) {
      const Real five1 = 5.0L;
      const Real five2 = 5.0L;
      const uint16_t word = Fix16(five1 / g * 1024 / five2);
      Image_Be16(image, 33, word);
      Image_Be16(image, 35, word);
    }
  }
  gArdo_AppsGain = g;

  // 7. The table.
  const Real fs = 5;
  Image_Be16(image, 5, Ardo_PedalCountsGain(n.SpeedLimit1Apps1V, g, fs));
  Image_Be16(image, 7, Ardo_PedalCountsGain(n.SpeedLimit1Apps2V, g, fs));
  Image_Be16(image, 9, Ardo_PedalCountsGain(n.SpeedLimit2Apps1V, g, fs));
  Image_Be16(image, 11, Ardo_PedalCountsGain(n.SpeedLimit2Apps2V, g, fs));
  image[14] = gVehicleSpeedSensorSignalHex;
  Image_Be16(image, 15, Ardo_Period2us(n.SpeedLimit1OnHz));
  Image_Be16(image, 17, Ardo_Period2us(n.SpeedLimit1OffHz));
  Image_Be16(image, 19, Ardo_Period2us(n.SpeedLimit2OnHz));
  Image_Be16(image, 21, Ardo_Period2us(n.SpeedLimit2OffHz));
  Image_Be16(image, 23, Ardo_DelayTicks(n.SpeedLimit1OnDelayMs));
  Image_Be16(image, 25, Ardo_DelayTicks(n.SpeedLimit1OffDelayMs));
  Image_Be16(image, 27, Ardo_DelayTicks(n.SpeedLimit2OnDelayMs));
  Image_Be16(image, 29, Ardo_DelayTicks(n.SpeedLimit2OffDelayMs));
  Image_Be16(image, 31, Ardo_ActivationTicks(n.Speed2ActivationDelayMs));
  if (gTurnOFFDelayS < 1.0L) gTurnOFFDelayS = 1.0L;
  Image_Be16(image, 37, Ardo_TurnOffTicks(gTurnOFFDelayS));
  Image_Be16(image, 39, Ardo_PedalCounts(gWOTApps1V));
  Image_Be16(image, 41, Ardo_PedalCounts(gWOTApps2V));
  Image_Be16(image, 43, Ardo_PedalCounts(gIdleApps1V));
  Image_Be16(image, 45, Ardo_PedalCounts(gIdleApps2V));
  Image_Be16(image, 49, gLiftTruckID);
  if (gPfArdo_Traction) {
    image[51] = Low8(gMaxSpeedDifferentialBeforeTraction);
    image[52] = Low8(gMaxSpeedDifferentialDuringTraction);
    image[53] = Low8(gIdleMultiplier);
    image[54] = Low8(gNoiseMargin);
    Image_Be16(image, 55, Ardo_Period2us(gWOTSpeedPerHz));
    image[57] = Low8(gMaxSpeedDifferential2BeforeTraction);
    image[58] = Low8(gMaxSpeedDifferential2OnSet);
  }

  // 8. Plain words.
  ArdoSpeed_StorePlainWords(n, 2);
  if (plain) {
    Image_Be16(image, 17, gArdo_Speed1OffHzWord);
    Image_Be16(image, 23, gArdo_Speed1OnDelayWord);
    Image_Be16(image, 25, gArdo_Speed1OffDelayWord);
    Image_Be16(image, 21, gArdo_Speed2OffHzWord);
    Image_Be16(image, 27, gArdo_Speed2OnDelayWord);
    Image_Be16(image, 29, gArdo_Speed2OffDelayWord);
  }
}

}  // namespace

int32_t Chk_ArdoSpeedLimits_Std(LinkBuf& image) {
  Limits_Init(0);
  if (ArdoSpeed_CheckChain(false) == 0 || ArdoSpeed_PeriodsCarried(1, 3) == 0) return 0;

  if (gGen2Product == 0 && gReqLen < kGen1MinReplyLen) {
    // Dropping 2 or 4 bytes from a shorter block would wrap the length and
    // send a frame of some 250 bytes.
    Chk_Reject("Invalid Speed Control Block Length");
    return 0;
  }

  // The Gen 2 layout carries the three tuning sets, whose speed ranges go
  // out as periods of a quarter on a wide-band input.
  if (gGen2Product != 0 && gPfArdo_ThrottleTuningEnabled != 0)
    IdBlock_NoteTuningAtLimits([](Real hz) { return Ardo_Period16us(ArdoSpeed_WideBandAny() ? hz / 4 : hz); });

  Image_Prefill(image);
  if (gGen2Product == 0)
    SpeedControlStdEncodeGen1(image);
  else
    ArdoSpeed_EncodeGen2Std(image);
  return 1;
}
