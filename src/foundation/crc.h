// Table-driven CRC-16 engine of the parameterised model (polynomial,
// initial value, reflect-in, reflect-out, final XOR) and the helpers that
// check the lines of a re-flash file against the CRC they carry.
//
// Calling order: Crc16_SetParams, Crc16_BuildTable, then any number of
// calculations. The parameter set and table live in foundation_globals.h.
//
// Two line forms carry their own check value, low byte first:
//   binary data line: ... data ... | CRC low byte | CRC high byte
//     sound when Rec_Word_Value(line) == Crc16_Of_Record(line)
//   text line:        ... text ... | 2 hex digits low | 2 hex digits high
//     sound when Hex4_Tail_Value(line) == Crc16_Of_Text(line)
// A line shorter than its check field reads as check value 0 and a CRC over
// no bytes.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/foundation_state.h"

// Stores the parameter set; any non-zero reflect flag is stored as 1. The
// table is not rebuilt.
void Crc16_SetParams(uint16_t poly, uint16_t init, uint16_t xorOut, int32_t refIn, int32_t refOut);

// Rebuilds gCrc16Table (MSB first) from the current polynomial.
void Crc16_BuildTable();

// CRC of the first n bytes with the current parameter set and table.
uint16_t Crc16_Calc(const void* bytes, uint32_t n);

// The value with its bit order reversed (bit 0 becomes the top bit).
uint8_t Crc_Reflect8(uint8_t v);
uint16_t Crc_Reflect16(uint16_t v);
uint32_t Crc_Reflect32(uint32_t v);

// The last two characters as a 16-bit number, second-last the low byte.
uint16_t Rec_Word_Value(const std::string& line);
// CRC of the line without its last two characters.
uint16_t Crc16_Of_Record(const std::string& line);
// The last four characters as two hex pairs, the first pair the low byte
// ("...3412" gives 0x1234).
uint16_t Hex4_Tail_Value(const std::string& line);
// CRC of the line without its last four characters.
uint16_t Crc16_Of_Text(const std::string& line);
