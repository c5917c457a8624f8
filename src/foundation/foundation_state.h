// State owned by the foundation helpers: the CRC engine's parameter set and
// its table.
#pragma once

#include <array>
#include <cstdint>

// The CRC engine's parameter set (crc.cpp). The re-flash screens set it to
// polynomial 0x755B, initial value 0, final XOR 0, no reflection.
struct CrcParams {
  uint16_t Crc16_Poly = 0;    // generator polynomial, top bit implicit
  uint16_t Crc16_Init = 0;    // initial register value
  uint16_t Crc16_XorOut = 0;  // XORed onto the final register
  uint8_t Crc_RefIn = 0;      // 1: reflect every input byte before use
  uint8_t Crc_RefOut = 0;     // 1: reflect the final register before the XOR
};
extern CrcParams gCrcParams;

// Built from gCrcParams.Crc16_Poly by Crc16_BuildTable; all zero until the
// first build.
extern std::array<uint16_t, 256> gCrc16Table;
