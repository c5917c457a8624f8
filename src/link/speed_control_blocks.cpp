// Extended blocks 1 to 7 of a structure-generation-2 speed-control module:
// the common head, block 7, the main-block dispatch and READ's block fetch.
//
// Request: address 0x65, command 0x0F, sub-command 0x00, length 3, data
// byte 5 = block number, byte 6 = 0. Head of every block reply (low byte
// first):
//
//   OFFSET  SIZE  MEANING
//   5       4     block header, sent back unchanged by the block encoder
//   9       4     option bits of the block
//   13      2     option word of the block (not interpreted)
//   15      ...   block contents
#include "link/corvan_commands.h"
#include "link/link_transact.h"
#include "link/speed_control_blocks.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/sensor_scaling.h"

using namespace ardo_units;

void Ardo_StoreBlockHead(const LinkBuf& rx, int block) {
  XdsBlockHeader& h = XdsBlockHeaders[static_cast<size_t>(block - 1)];
  h.Header = Le32(rx, 5);
  h.OptionBitsCur = Le32(rx, 9);
  h.OptionWordCur = Le16(rx, 13);
}

void Rx_Decode_65_Blk7(LinkBuf& rx, int32_t& /*structNo*/) { Ardo_StoreBlockHead(rx, 7); }

void Ardo_DecodeMainBlock(ArdoPageRefresh refresh) {
  if (gExtDataStructNo == 1)
    Rx_Decode_Main2(gRxBuf, gExtDataStructNo);
  else if (gExtDataStructNo == 2)
    Rx_Decode_Main3(gRxBuf, gExtDataStructNo);
  else
    Rx_Decode_Main(gRxBuf);
  Limits_Init(1);
  if (refresh != nullptr) refresh();
}

namespace {

using BlockDecoder = void (*)(LinkBuf&, int32_t&);

void FetchBlock(uint8_t block, BlockDecoder decode, ArdoPageRefresh refresh, int& requested) {
  gReqId = 0x65;
  gReqIdSub = 0;
  gReqCmd = 0x0F;
  gReqCmdSub = 0x00;
  gReqDat1 = block;
  gReqDat2 = 0;
  gReqLen = 3;
  ++requested;
  Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
  if (!Corvan_ReplyAccepted(0x0F)) return;
  if (gExtDataStructNo == 2) decode(gRxBuf, gExtDataStructNo);
  Limits_Init(1);
  if (refresh != nullptr) refresh();
}

}  // namespace

int Ardo_ReadXdsBlocks(ArdoPageRefresh refresh) {
  int requested = 0;
  if (gPfArdo_6SpeedSupportZoneStop != 0) FetchBlock(1, Rx_Decode_65_Blk1, refresh, requested);
  if (gPfArdo_6SpeedThrottleRamp != 0) FetchBlock(2, Rx_Decode_65_Blk2, refresh, requested);
  if (gPfArdo_PluggingCapable != 0) FetchBlock(3, Rx_Decode_65_Blk3, refresh, requested);
  if (gPfArdo_ForwRevAsymetricComp != 0) {
    FetchBlock(4, Rx_Decode_65_Blk4, refresh, requested);
    FetchBlock(5, Rx_Decode_65_Blk5, refresh, requested);
  }
  if (gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0) {
    FetchBlock(6, Rx_Decode_65_Blk6, refresh, requested);
    FetchBlock(7, Rx_Decode_65_Blk7, refresh, requested);
  }
  return requested;
}

bool Ardo_ReadMainBlock(ArdoPageRefresh refresh) {
  // Structure generation 0 carries the main block in the identification
  // reply, which the identification left in gRxBuf.
  if (gExtDataStructNo == 0) {
    Ardo_DecodeMainBlock(refresh);
    return true;
  }
  const bool wide = gPfTelem_Gen2ExtendedDataStructureNo != 0 || gPfArdo_6SpeedSupportZoneStop != 0;
  gReqId = 0x65;
  gReqIdSub = 0;
  gReqCmd = 0x0F;
  gReqCmdSub = 0x00;
  gReqDat1 = 0;
  gReqDat2 = 0;
  gReqLen = wide ? 3 : 1;
  Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
  if (!Corvan_ReplyAccepted(0x0F)) return false;
  Ardo_DecodeMainBlock(refresh);
  return true;
}
