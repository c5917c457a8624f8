// The I/O logic structure's binary speed-zone selection as the I/O logic
// screens remember it, and its decode-only form, which READ and Open run
// once they have loaded the structure (IoLogicRec, ardo_settings.h).
#pragma once

#include <cstdint>

// The screens' memory of the binary selection; both live for the run and
// start at 0. gIoBinaryLastSel is the last non-zero selection (1, 2, 4 or
// 8 = input A, B, C, D), gIoBinaryLastArg the selection the screen's last
// click passed (0 included).
extern int32_t gIoBinaryLastSel;
extern int32_t gIoBinaryLastArg;

// The selection that stands for a binary-select byte: 0 for 0, else the
// highest of bits 3..0 (8, 4, 2, 1), and 1 when only bits 4-7 are set.
int32_t IoLogic_HighestSelection(uint8_t binarySelect);

// Decode-only form: both memory values become the selection of the
// working structure's binary-select byte. Nothing else changes.
void IoLogic_DecodeOnly();
