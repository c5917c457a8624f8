// The PROGRAM writers: the roads that validate a group's New settings, build
// its image in gTxBuf and write it to the module through the link.
//
//   IdBlock_ValidateAndWrite   the identification block (throttle tuning)
//   Ardo_ProgramXdsBlocks      the speed-control extension blocks 1 to 7
//   Chk_Telematics_ExtDs1/2    every telematics block, one after the other
#pragma once

#include <cstdint>

#include "settings/image_frame.h"

// PROGRAM's identification-block step, run right after the identification
// block has been read into gRxBuf and Ecm_Decode_Id has classified it: for
// structure generation 1 or 2 and bit 0 of gProducts clear, runs the
// generation's validator and, on 1, writes the block to the module
// (address gEcmTargetId, Cmd 0xF0, CmdSub 0x80, Len of the reply just read).
// Returns the validator's result (0 when no validator applies or the reply
// in hand is not an identification block).
int32_t IdBlock_ValidateAndWrite();

// PROGRAM's extension-block sections of a generation-2 speed-control module,
// after the main block was written: each block whose feature flag is set is
// pre-read with its block number (address 0x65, Cmd 0x0F, CmdSub 0, Len 3,
// byte 5 = block number), decoded, encoded and written (Cmd 0xF0, Len 123).
// A failed pre-read or a rejected block skips that block only. Returns the
// result of the last validator called (0 when none ran).
int32_t Ardo_ProgramXdsBlocks();

// Sends every telematics block; 1 when the module accepted all of them, else
// 0 after a message naming the first block that failed.
int32_t Chk_Telematics_ExtDs2(LinkBuf& img);
int32_t Chk_Telematics_ExtDs1(LinkBuf& img);

// Module address of the first block the last transfer failed on, -1 if none.
extern int32_t gTelem_FailedBlockAddress;
