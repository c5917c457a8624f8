// The validators and encoders of the seven extension blocks of a
// speed-control module of structure generation 2, and PROGRAM's section that
// reads and writes them.
//
// Every extension block is 123 data bytes, low byte first, with this head:
//
//   OFFSET  SIZE  MEANING
//   5       4     block header, as the module sent it in the pre-read
//   9       4     option word, rebuilt from the New settings
//   13      2     fault word (always 0)
//   15      112   the block's own fields
//   127     1     block number
#pragma once

#include <cstdint>
#include <vector>

#include "settings/image_frame.h"
#include "settings/module_state.h"

// Extension block 1: speed limits 5 to 8, zone speeds, chassis CAN drivers
// and identifier list. Checks speeds 5 and 6.
int32_t Chk_ArdoSpeedLimits56_ExtDs2(LinkBuf& image, int32_t blockNo);
// Extension block 2: ramp rates, chassis CAN bus record, I/O logic, aux
// ignition. Checks the ramp times of speeds 1 to 6.
int32_t Chk_ArdoSpeedRamps_ExtDs2(LinkBuf& image, int32_t blockNo);
// Extension blocks 3 to 7 (no checks; always 1).
int32_t Pack_ExtDs2_Blk2(LinkBuf& image, int32_t blockNo);  // block 3
int32_t Pack_ExtDs2_Blk3(LinkBuf& image, int32_t blockNo);  // block 4
int32_t Pack_ExtDs2_Blk4(LinkBuf& image, int32_t blockNo);  // block 5
int32_t Pack_ExtDs2_Blk5(LinkBuf& image, int32_t blockNo);  // block 6
int32_t Pack_ExtDs2_Blk6(LinkBuf& image, int32_t blockNo);  // block 7

// The chassis CAN identifiers last sent in block 1 (elements 0 to 10).
extern std::vector<uint32_t> gChassisCanIdList;
// The customer CAN identifiers last sent in block 3 and their pair count.
extern std::vector<uint32_t> gCustomerCanIdList;
extern int32_t gCustomerCanIdCount;

// Ardo_ProgramXdsBlocks, the PROGRAM road of these blocks, is a command
// (commands/program_writers.h).

// Puts the globals above back to their start-up values.
void SpeedExtBlocks_ResetState();
