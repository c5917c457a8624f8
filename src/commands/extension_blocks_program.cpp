// PROGRAM's extension-block sections of a generation-2 speed-control
// module: pre-read of each block by its number, its validator and encoder,
// and the write of the 123-byte block.
//
// The pre-read asks for block k itself (Len 3, byte 5 = k), and the header
// of that reply is what the block's encoder sends back: a pre-read without a
// block number would answer with the main block, and the encoder would echo
// the header of whatever module was read last (zeros after opening a
// settings file). Only the head of the reply (bytes 5-14) is taken over: the
// block decoders of READ would overwrite the New settings about to be sent.
#include <string>

#include "link/corvan_commands.h"
#include "link/link_transact.h"
#include "link/speed_control_blocks.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/speed_ext_blocks.h"
#include "commands/program_writers.h"

namespace {

using BlockEncoder = int32_t (*)(LinkBuf&, int32_t);

struct XdsSection {
  int32_t block;
  int32_t* flag;
  BlockEncoder encode;
};

// Pre-read of block k; true when the module answered with Cmd 0x0F.
bool PreRead(int32_t k) {
  gReqId = 0x65;
  gReqIdSub = 0;
  gReqCmd = 0x0F;
  gReqCmdSub = 0x00;
  gReqDat1 = static_cast<uint8_t>(k);
  gReqDat2 = 0;
  gReqLen = 3;
  Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
  return Corvan_ReplyAccepted(0x0F);
}

}  // namespace

int32_t Ardo_ProgramXdsBlocks() {
  const XdsSection sections[] = {
      {1, &gPfArdo_6SpeedSupportZoneStop, Chk_ArdoSpeedLimits56_ExtDs2},
      {2, &gPfArdo_6SpeedThrottleRamp, Chk_ArdoSpeedRamps_ExtDs2},
      {3, &gPfArdo_PluggingCapable, Pack_ExtDs2_Blk2},
      {4, &gPfArdo_ForwRevAsymetricComp, Pack_ExtDs2_Blk3},
      {5, &gPfArdo_ForwRevAsymetricComp, Pack_ExtDs2_Blk4},
      {6, &gPfArdo_ForwAndRevSpeedsForSpeeds18, Pack_ExtDs2_Blk5},
      {7, &gPfArdo_ForwAndRevSpeedsForSpeeds18, Pack_ExtDs2_Blk6},
  };
  int32_t result = 0;
  bool gone = false;  // an exchange failed and the programmer could not be opened again
  for (const XdsSection& s : sections) {
    if (*s.flag == 0) continue;
    const std::string name = "Speed Control Block " + std::to_string(s.block);
    gArdo_Xds2BlockNo = s.block;
    // Nothing more goes out once the programmer is gone: the blocks left
    // are noted as not written.
    if (gone || !PreRead(s.block)) {
      ProgramJournal_NotWritten(name);
      gone = gone || gLinkOpen == 0;
      continue;
    }
    Ardo_StoreBlockHead(gRxBuf, s.block);
    result = s.encode(gTxBuf, gArdo_Xds2BlockNo);
    if (result != 1) {
      ProgramJournal_NotWritten(name);
      continue;
    }
    if (!Program_WriteBlock(0x65, 0x00, 0x7B, name)) gone = gLinkOpen == 0;
  }
  return result;
}
