// Extension blocks 3 to 7 of a generation-2 speed-control module: encoders
// that copy records and New settings into fixed positions. Only block 6
// checks: a reverse frequency its period cannot carry is refused.
//
// Common head of every block (low byte first): 5-8 block header as read,
// 9-12 option word, 13-14 fault word (0), 127 block number.
//
// Block 3 (Pack_ExtDs2_Blk2):
//   OFFSET  SIZE  MEANING
//   15      10    speed-change / plugging settings
//   59      20    I/O option record (gIoOptionsNew)
//   83      2     customer ECM CAN type
//   85      2     identifier-pair count
//   87      8n    customer CAN identifiers, 32-bit each
// Block 4 (Pack_ExtDs2_Blk3):
//   15      2     gSpeedConvDiv          17  2   gSpeedConvMul
//   19      18    steering angle CAN parameters
//   37      18    spare/extra CAN parameters
//   55      26    steering data
//   81      18    aux ignition CAN parameters
//   99      18    park/foot brake CAN parameters
// Block 5 (Pack_ExtDs2_Blk4):
//   15      18    alternative foot brake CAN parameters
//   33      18    tach CAN parameters
//   95      2     Comp in counts of gAdcFullCount to full scale   97  2  c2, 16 us period
//   99      2     Comp3 likewise                                  101 2  c4, 16 us period
//                 (nearest counts; c2 and c4 a quarter with the wide-band sensor)
//   103     24    impact-sensor settings (with the second asymmetric feature)
// Block 6 (Pack_ExtDs2_Blk5):
//   15      112   separate reverse limits of speeds 1-8, seven words each
// Block 7 (Pack_ExtDs2_Blk6): the head only.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/bytes.h"
#include "settings/can_tables.h"
#include "settings/scaling_state.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/id_block_encode.h"
#include "settings/speed_control_image.h"
#include "settings/speed_ext_blocks.h"
#include "settings/telematics_blocks.h"
#include "settings/telematics_settings.h"
#include "settings/validate.h"

std::vector<uint32_t> gCustomerCanIdList;
int32_t gCustomerCanIdCount = 0;

void SpeedExtBlocks_ResetState() {
  gChassisCanIdList.clear();
  gCustomerCanIdList.clear();
  gCustomerCanIdCount = 0;
}

namespace {

// The common head; option word as given.
void Head(LinkBuf& image, int32_t block, uint32_t option) {
  XdsBlockHeader& h = XdsBlockHeaders[static_cast<size_t>(block - 1)];
  Image_Le32(image, 5, h.Header);
  h.NewOptionWord = option;
  h.NewFaultWord = 0;
  Image_Le32(image, 9, h.NewOptionWord);
  Image_Le16(image, 13, h.NewFaultWord);
}

void CopyParams(LinkBuf& image, int at, const CanParamRec& r) {
  Image_Le32(image, at, r.CanId);
  Mem_Copy(&image[static_cast<size_t>(at + 4)], r.Data.data(), 14);
}

// A decimal number read from part of a text; not a number reads as 0.
Real Number(const std::string& t) {
  if (t.empty()) return 0;
  char* end = nullptr;
  const long double v = std::strtold(t.c_str(), &end);
  return end != nullptr && *end == '\0' ? static_cast<Real>(v) : 0;
}

// Pieces of a date text mm-dd-yyyy: its three numbers (IdBlock_DashedDate),
// or else characters 1-2, 4-5 and the last four.
void DateNumbers(const std::string& d, int64_t out[3]) {
  if (IdBlock_DashedDate(d, out)) return;
  const auto piece = [&d](size_t from, size_t n) { return from < d.size() ? d.substr(from, n) : std::string(); };
  out[0] = Real_RoundEven(Number(piece(0, 2)));
  out[1] = Real_RoundEven(Number(piece(3, 2)));
  out[2] = Real_RoundEven(Number(d.size() >= 4 ? d.substr(d.size() - 4) : d));
}

uint16_t Raw16(Real v) { return v > 65535.0L ? 65535 : Low16(Real_RoundEven(v)); }

}  // namespace

int32_t Pack_ExtDs2_Blk2(LinkBuf& image, int32_t blockNo) {
  Limits_Init(0);
  Image_Prefill(image);
  Head(image, 3, 0);
  // Without the speed-change feature READ takes the record's two switches
  // (bit 0 of bytes 15 and 16) as off: they go back as the block just read
  // holds them.
  const uint8_t heldSwitches[2] = {static_cast<uint8_t>(image[15] & 0x01), static_cast<uint8_t>(image[16] & 0x01)};
  Mem_Copy(&image[15], gArdo_Xds2SpdChangeFastToSlowIdlePluggingSettings.data(), 10);
  if (gPfArdo_SpeedChangeIdlePlugging == 0)
    for (int i = 0; i < 2; ++i) image[15 + i] = static_cast<uint8_t>((image[15 + i] & 0xFE) | heldSwitches[i]);
  Mem_Copy(&image[59], gIoOptionsNew.data(), 20);
  const int32_t type = gArdo_Xds2CustomerECMCANCustomerECMCANType;
  Image_Le16(image, 83, Low16(type));
  gCustomerCanIdList.assign(11, 0);
  gCustomerCanIdCount = CanIds_ByDevice(type, gCustomerCanIdList);
  Image_Le16(image, 85, Low16(gCustomerCanIdCount));
  // Pairs of identifiers; the frame holds five pairs (bytes 87 to 126).
  const int ids = std::min<int>({2 * gCustomerCanIdCount, static_cast<int>(gCustomerCanIdList.size()), 10});
  for (int i = 0; i < ids; ++i) Image_Le32(image, 87 + 4 * i, gCustomerCanIdList[static_cast<size_t>(i)]);
  image[127] = static_cast<uint8_t>(blockNo);
  return 1;
}

int32_t Pack_ExtDs2_Blk3(LinkBuf& image, int32_t blockNo) {
  ArdoSettings& n = gArdoNew;
  Limits_Init(0);
  Image_Prefill(image);
  Head(image, 4, 0);
  Image_Le16(image, 15, gSpeedConvDiv);
  Image_Le16(image, 17, gSpeedConvMul);
  CopyParams(image, 19, n.Xds2CANBasedSteeringAngleCANParameters);
  CopyParams(image, 37, n.Xds2CANBasedSpareExtraCANParameters);
  Mem_Copy(&image[55], n.Xds2CANBasedSteeringAngleSteeringData.data(), 26);
  CopyParams(image, 81, n.Xds2CANBasedAuxIGNCANParameters);
  CopyParams(image, 99, n.Xds2CANBasedParkBrakeFootBrakeCANParameters);
  image[127] = static_cast<uint8_t>(blockNo);
  return 1;
}

int32_t Pack_ExtDs2_Blk4(LinkBuf& image, int32_t blockNo) {
  ArdoSettings& n = gArdoNew;
  TelematicsSettings& t = gTelemNew;
  Limits_Init(0);
  Image_Prefill(image);
  Head(image, 5, 0);
  CopyParams(image, 15, n.Xds2CANBasedAltFootBrakeCANParameters);
  CopyParams(image, 33, n.Xds2CANBasedTachCANParameters);
  gAdcFullCount = gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024;
  Real c2 = gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp2, c4 = gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp4;
  if (gXds1WideBandSpeedSensorONEnabled != 0) {
    c2 = c2 / 4.0L;
    c4 = c4 / 4.0L;
  }
  const Real full = static_cast<Real>(gAdcFullCount);
  const CountScale comp = Count_Linear(full, Input_Full_Scale());
  Image_Le16(image, 95, Count_Of16(comp, gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp));
  Image_Le16(image, 97, Enc_Period16(c2));
  Image_Le16(image, 99, Count_Of16(comp, gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp3));
  Image_Le16(image, 101, Enc_Period16(c4));
  if (gPfArdo_ForwRevAsymetricComp2 != 0) {
    Telem_Put_ImpactRows(image, 103, t);
    IdBlock_KeepImpactFlagBits(image, 103, t.Xds2ImpactFlags);
    int64_t date[3];
    DateNumbers(t.Xds2ImpactDateOfFileEdit, date);
    image[123] = Low8(date[0]);
    image[124] = Low8(date[1]);
    Image_Le16(image, 125, Low16(date[2]));
  }
  image[127] = static_cast<uint8_t>(blockNo);
  return 1;
}

int32_t Pack_ExtDs2_Blk5(LinkBuf& image, int32_t blockNo) {
  ArdoSettings& n = gArdoNew;
  Limits_Init(0);
  if (ArdoSpeed_ReversePeriodsCarried() == 0) return 0;
  Image_Prefill(image);
  uint32_t option = 0;
  for (int k = 0; k < 8; ++k)
    if (n.Xds2SeparateForwRevSpeedLimits[static_cast<size_t>(k)].On != 0) option |= 1u << k;
  Head(image, 6, option);
  const int32_t velo[8] = {n.Velomance1AlgorithmTurnedON,     n.Velomance2AlgorithmTurnedON,
                           n.Velomance3AlgorithmTurnedON,     n.Velomance4AlgorithmTurnedON,
                           n.Xds2Velomance5AlgorithmTurnedON, n.Xds2Velomance6AlgorithmTurnedON,
                           n.Xds2Velomance7AlgorithmTurnedON, n.Xds2Velomance8AlgorithmTurnedON};
  const Real d = gXds1WideBandSpeedSensorONEnabled != 0 ? 4.0L : 1.0L;
  const auto period = [d](Real f) { return Enc_Period16(f / d); };
  for (int k = 0; k < 8; ++k) {
    const SeparateSpeedLimitRec& r = n.Xds2SeparateForwRevSpeedLimits[static_cast<size_t>(k)];
    SpeedSetEntry& e = gArdo_Xds2SpeedSetEntries.Entries[static_cast<size_t>(k)];
    e.Words[0] = period(r.OnHz);
    e.Words[1] = Raw16(r.OffHz);
    e.Words[2] = Raw16(r.OnDelayMs);
    e.Words[3] = Raw16(r.OffDelayMs);
    if (velo[k] == 0) {
      e.Words[1] = period(r.OffHz);
      e.Words[2] = Enc_D512(r.OnDelayMs);
      e.Words[3] = Enc_D512(r.OffDelayMs);
    }
    e.Words[4] = Enc_D10(r.ActivationDelayMs);
    const int at = 15 + 14 * k;
    Image_Le16(image, at, e.Apps1Dig);
    Image_Le16(image, at + 2, e.Apps2Dig);
    for (int j = 0; j < 5; ++j) Image_Le16(image, at + 4 + 2 * j, e.Words[static_cast<size_t>(j)]);
  }
  image[127] = static_cast<uint8_t>(blockNo);
  return 1;
}

int32_t Pack_ExtDs2_Blk6(LinkBuf& image, int32_t blockNo) {
  Limits_Init(0);
  Image_Prefill(image);
  Head(image, 7, 0);
  image[127] = static_cast<uint8_t>(blockNo);
  return 1;
}
