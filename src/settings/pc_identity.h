// The identity of this PC, recorded once at start-up: it travels to the
// speed-control module as its accountability record and into the settings
// file (written there as Base64). Same layout as AccntbltyRec
// (settings/ardo_settings.h):
//
//   OFFSET  SIZE  MEANING
//   0       6     MAC address, least significant byte first (all zero
//                 when no address was read)
//   6       32    user name, at most 31 characters, NUL-terminated, rest 0
//   38      16    computer name, at most 15 characters, NUL-terminated, rest 0
//   54      60    text, empty (all zero)
//   114     2     0
//   116     2     0
//   118     2     today's packed date ((year - 2000) x 512 + month x 32 + day)
//   120     2     0
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "settings/ardo_settings.h"

extern AccntbltyRec gPcIdentity;
// The same MAC address as text, six hexadecimal pairs joined by "-", most
// significant first ("00-1A-2B-3C-4D-5E"); empty while none was read.
extern std::string gPcMacText;

// Records the identity: mac holds the address most significant byte first
// (as written), hasMac false leaves it all zero. The six MAC bytes also go
// into the first six bytes of gArdoAccntbltyNew. Longer names are cut to
// their fields.
void PcIdentity_Record(const std::string& userName, const std::string& computerName,
                       const std::array<uint8_t, 6>& mac, bool hasMac, uint16_t packedDate);

// Puts the identity back to all zeros.
void PcIdentity_Reset();
