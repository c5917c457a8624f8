// The PROGRAM writers: the roads that validate a group's New settings, build
// its image in gTxBuf and write it to the module through the link.
//
//   IdBlock_ValidateAndWrite   the identification block (throttle tuning)
//   Ardo_ProgramXdsBlocks      the speed-control extension blocks 1 to 7
//   Chk_Telematics_ExtDs1/2    every telematics block, one after the other
//   Program_WriteBlock         one block write, judged by its reply
//
// What PROGRAM did not write is kept in a journal: every block write goes
// through Program_WriteBlock, which notes a block the module did not accept
// (Corvan_ReplyAccepted(0xF0) false: a refusal, silence, a pulled
// programmer) under the name it is given; a rejected validation or a failed
// pre-read is noted the same way by the road. PROGRAM reports success only
// when the journal stays empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/image_frame.h"

// ---- The journal ----

void ProgramJournal_Begin();
// Notes a group or block that was not written (each name once).
void ProgramJournal_NotWritten(const std::string& what);
const std::vector<std::string>& ProgramJournal_NotWrittenList();

// Writes bytes 5 to 4 + len of gTxBuf to address (Cmd 0xF0, the sub-command
// given, ID sub-byte 0) through Corvan_TransactFixed. True when the module
// accepted the block; otherwise notes what as not written.
bool Program_WriteBlock(uint8_t address, uint8_t cmdSub, uint8_t len, const std::string& what);

// PROGRAM's identification-block step, run right after the identification
// block has been read into gRxBuf and Ecm_Decode_Id has classified it: for
// structure generation 1 or 2 and bit 0 of gProducts clear, runs the
// generation's validator and, on 1, writes the block to the module
// (address gEcmTargetId, Cmd 0xF0, CmdSub 0x80, Len of the reply just read).
// Returns the validator's result (0 when no validator applies or the reply
// in hand is not an identification block). A rejected block or a write the
// module did not accept is noted in the journal as "Identification Block".
int32_t IdBlock_ValidateAndWrite();

// PROGRAM's extension-block sections of a generation-2 speed-control module,
// after the main block was written: each block whose feature flag is set is
// pre-read with its block number (address 0x65, Cmd 0x0F, CmdSub 0, Len 3,
// byte 5 = block number), decoded, encoded and written (Cmd 0xF0, Len 123).
// A failed pre-read, a rejected block or a write the module did not accept
// skips that block only and is noted in the journal ("Speed Control Block
// k"). Returns the result of the last validator called (0 when none ran).
int32_t Ardo_ProgramXdsBlocks();

// Sends every telematics block; 1 when the module accepted all of them, else
// 0 after a message naming the first block that failed.
int32_t Chk_Telematics_ExtDs2(LinkBuf& img);
int32_t Chk_Telematics_ExtDs1(LinkBuf& img);

// Module address of the first block the last transfer failed on, -1 if none.
extern int32_t gTelem_FailedBlockAddress;
