// The speed-control (address 0x65) settings decoders of READ: the main block
// in its four layouts, the CAN span routines, the seven extended blocks of a
// structure-generation-2 module and the block fetch that runs them.
//
// Every decoder reads the reply in gRxBuf (frame byte k is element k, data
// from byte 5) and writes the Current speed-control settings (gArdoCur), the
// group's single-instance fields and, where the module keeps a structure as
// an opaque run of bytes, its New twin. None of them sends, shows or fails.
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "link/link_state.h"
#include "settings/can_apps_scaling.h"

// Main block of every module whose structure generation is neither 1 nor 2:
// the first-generation layout (gGen2Product 0) and the Gen 2 layout of
// structure generation 0 (and 3 to 7).
void Rx_Decode_Main(LinkBuf& rx);
// Main block of structure generation 1 (high byte first).
void Rx_Decode_Main2(LinkBuf& rx, int32_t& structNo);
// Main block of structure generation 2 (low byte first), with the CAN
// accelerator-pedal record and part of the gear CAN record.
void Rx_Decode_Main3(LinkBuf& rx, int32_t& structNo);

// Extended blocks 1 to 7 of a structure-generation-2 module.
void Rx_Decode_65_Blk1(LinkBuf& rx, int32_t& structNo);
void Rx_Decode_65_Blk2(LinkBuf& rx, int32_t& structNo);
void Rx_Decode_65_Blk3(LinkBuf& rx, int32_t& structNo);
void Rx_Decode_65_Blk4(LinkBuf& rx, int32_t& structNo);
void Rx_Decode_65_Blk5(LinkBuf& rx, int32_t& structNo);
void Rx_Decode_65_Blk6(LinkBuf& rx, int32_t& structNo);
void Rx_Decode_65_Blk7(LinkBuf& rx, int32_t& structNo);

// Refreshes the speed-control page of the main window from the Current
// settings; READ passes its page filler, tests a counter. May be null.
using ArdoPageRefresh = void (*)();

// Runs the main-block decoder that the structure generation selects on the
// reply in gRxBuf (generation 1: Rx_Decode_Main2, 2: Rx_Decode_Main3, any
// other: Rx_Decode_Main), then Limits_Init(1) and the page refresh.
void Ardo_DecodeMainBlock(ArdoPageRefresh refresh);

// Reads and decodes the main block: structure generation 0 decodes the
// identification reply still in gRxBuf; the others read address 0x65
// (command 0x0F, sub-command 0x00, length 1, or length 3 with data 0, 0 on
// modules with the extended structure number or the 6-speed zone stop) and
// decode it with Ardo_DecodeMainBlock. False when the exchange failed.
bool Ardo_ReadMainBlock(ArdoPageRefresh refresh);

// Fetches the extended blocks of a speed-control module in READ's order,
// each only when its feature flag is set: block 1 (6-speed zone stop), 2
// (6-speed throttle ramp), 3 (plugging), 4 and 5 (forward/reverse asymmetry
// compensation), 6 and 7 (forward and reverse speeds 1-8). Block 5 follows
// block 4 and block 7 block 6 whatever became of the first. After each
// successful exchange that echoes 0x0F: the block's decoder (structure
// generation 2 only), Limits_Init(1) and the page refresh. A failed exchange
// is skipped; Corvan_Transact has shown its message. Returns the number of
// blocks requested.
int Ardo_ReadXdsBlocks(ArdoPageRefresh refresh);
