// The identification-block write of PROGRAM: the throttle-tuning checks and
// identification image of the module's structure generation, then the write
// with the length of the identification reply just read.
#include "commands/program_writers.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/id_block_encode.h"

namespace {
const char* const kIdBlockName = "Identification Block";
}  // namespace

int32_t IdBlock_ValidateAndWrite() {
  if ((gProducts & kProductNoBlocks) != 0) return 0;
  if (gRxBuf[2] != 0x0F || gRxBuf[3] != 0x80) return 0;  // not the identification reply
  if (gExtDataStructNo != 1 && gExtDataStructNo != 2) return 0;
  const uint8_t len = gRxBuf[4];
  const int32_t result =
      gExtDataStructNo == 1 ? Chk_ArdoThrottleTune_ExtDs1(gTxBuf) : Chk_ArdoThrottleTune_ExtDs2(gTxBuf);
  if (result != 1) {
    ProgramJournal_NotWritten(kIdBlockName);
    return result;
  }
  // A reset fuel-saving reference has reached the module once the block is in.
  if (Program_WriteBlock(gEcmTargetId, Cmd_WriteIdBlock.cmdSub, len, kIdBlockName)) gArdo_DuneValeRefResetPending = 0;
  return result;
}
