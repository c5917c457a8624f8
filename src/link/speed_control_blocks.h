// Internal to the speed-control block decoders: the common head and the
// CAN sections shared between block files.
#pragma once

#include "link/speed_control_decode.h"
#include "link/speed_control_units.h"

// Stores bytes 5-8, 9-12 and 13-14 of the reply in entry `block` (1..7) of
// XdsBlockHeaders.
void Ardo_StoreBlockHead(const LinkBuf& rx, int block);
// The CAN section of block 1 (bytes 77 onward).
void Ardo_DecodeBlk1Can(const LinkBuf& rx);
// The two CAN parameter records of block 5 (bytes 15-50).
void Ardo_DecodeBlk5Can(const LinkBuf& rx);
