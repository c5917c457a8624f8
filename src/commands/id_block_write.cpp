// The identification-block write of PROGRAM: the throttle-tuning checks and
// identification image of the module's structure generation, then the write
// with the length of the identification reply just read.
#include "commands/program_writers.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "settings/feature_flags.h"
#include "settings/id_block_encode.h"

int32_t IdBlock_ValidateAndWrite() {
  if ((gProducts & kProductNoBlocks) != 0) return 0;
  if (gRxBuf[2] != 0x0F || gRxBuf[3] != 0x80) return 0;  // not the identification reply
  const uint8_t len = gRxBuf[4];
  int32_t result = 0;
  if (gExtDataStructNo == 1)
    result = Chk_ArdoThrottleTune_ExtDs1(gTxBuf);
  else if (gExtDataStructNo == 2)
    result = Chk_ArdoThrottleTune_ExtDs2(gTxBuf);
  if (result != 1) return result;
  Corvan_RequestFixed(gEcmTargetId, Cmd_WriteIdBlock, len);
  return result;
}
