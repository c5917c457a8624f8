// CRC-16 engine and the re-flash line checks (see crc.h).
#include "foundation/crc.h"

#include <array>

#include "foundation/text_codecs.h"

// Computes a CRC-16 from one shared parameter set and one shared lookup table, and applies it to
// lines that end in their own check value. The polynomial acts through the table alone, while the
// initial value, the reflect flags and the final XOR are read at each calculation. Building the
// table also derives eight slice tables, which let long unreflected input advance eight bytes a
// step with the same result as the bytewise loop.
CrcParams gCrcParams;
std::array<uint16_t, 256> gCrc16Table{};

void Crc16_SetParams(uint16_t poly, uint16_t init, uint16_t xorOut, int32_t refIn, int32_t refOut) {
  gCrcParams.Crc16_Poly = poly;
  gCrcParams.Crc16_Init = init;
  gCrcParams.Crc16_XorOut = xorOut;
  gCrcParams.Crc_RefIn = refIn != 0 ? 1 : 0;
  gCrcParams.Crc_RefOut = refOut != 0 ? 1 : 0;
}

namespace {

// Eight bytes a step for the MSB-first CRC: entry k of a byte is what the
// byte contributes with k zero bytes after it. Built from gCrc16Table, and
// used only while that table is the one it was built from.
std::array<std::array<uint16_t, 256>, 8> gCrc16Slices{};
bool gCrc16SlicesBuilt = false;

void BuildSlices() {
  gCrc16Slices[0] = gCrc16Table;
  for (size_t k = 1; k < 8; ++k)
    for (size_t i = 0; i < 256; ++i) {
      // Appending one more zero byte is one ordinary table step: the high byte picks the entry and
      // the low byte moves up.
      const uint16_t c = gCrc16Slices[k - 1][i];
      gCrc16Slices[k][i] = static_cast<uint16_t>((c << 8) ^ gCrc16Table[c >> 8]);
    }
  gCrc16SlicesBuilt = true;
}

// Compares the contents, so a gCrc16Table changed without Crc16_BuildTable sends Crc16_Calc to the
// bytewise loop.
bool SlicesCurrent() { return gCrc16SlicesBuilt && gCrc16Slices[0] == gCrc16Table; }

}  // namespace

void Crc16_BuildTable() {
  for (uint32_t i = 0; i < 256; ++i) {
    // The byte starts in the top half and is shifted out bit by bit. With polynomial 0x1021, entry
    // 1 shifts from 0x0100 to 0x8000 in seven steps, and the eighth gives 0x1021.
    uint16_t c = static_cast<uint16_t>(i << 8);
    for (int k = 0; k < 8; ++k)
      c = (c & 0x8000) ? static_cast<uint16_t>((c << 1) ^ gCrcParams.Crc16_Poly)
                       : static_cast<uint16_t>(c << 1);
    gCrc16Table[i] = c;
  }
  BuildSlices();
}

uint16_t Crc16_Calc(const void* bytes, uint32_t n) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  uint16_t r = gCrcParams.Crc16_Init;
  uint32_t i = 0;
  // The slices take bytes unreflected, so reflected input stays with the loop below. For n = 20,
  // two slice steps cover 16 bytes and that loop takes the last 4.
  if (!gCrcParams.Crc_RefIn && n >= 16 && SlicesCurrent()) {
    const auto& t = gCrc16Slices;
    for (; i + 8 <= n; i += 8) {
      const uint8_t* b = p + i;
      r = static_cast<uint16_t>(t[7][(r >> 8) ^ b[0]] ^ t[6][(r & 0xFF) ^ b[1]] ^ t[5][b[2]] ^ t[4][b[3]] ^
                                t[3][b[4]] ^ t[2][b[5]] ^ t[1][b[6]] ^ t[0][b[7]]);
    }
  }
  for (; i < n; ++i) {
    uint8_t b = gCrcParams.Crc_RefIn ? Crc_Reflect8(p[i]) : p[i];
    r = static_cast<uint16_t>((r << 8) ^ gCrc16Table[(r >> 8) ^ b]);
  }
  if (gCrcParams.Crc_RefOut) r = Crc_Reflect16(r);
  return static_cast<uint16_t>(r ^ gCrcParams.Crc16_XorOut);
}

uint8_t Crc_Reflect8(uint8_t v) {
  uint8_t r = 0;
  for (int i = 0; i < 8; ++i) r = static_cast<uint8_t>(r | ((v >> i & 1) << (7 - i)));
  return r;
}

uint16_t Crc_Reflect16(uint16_t v) {
  // Each half is reversed and the halves change places: 0x0001 becomes 0x8000.
  return static_cast<uint16_t>(Crc_Reflect8(static_cast<uint8_t>(v)) << 8 |
                               Crc_Reflect8(static_cast<uint8_t>(v >> 8)));
}

uint32_t Crc_Reflect32(uint32_t v) {
  return static_cast<uint32_t>(Crc_Reflect16(static_cast<uint16_t>(v))) << 16 |
         Crc_Reflect16(static_cast<uint16_t>(v >> 16));
}

uint16_t Rec_Word_Value(const std::string& line) {
  if (line.size() < 2) return 0;
  auto lo = static_cast<uint8_t>(line[line.size() - 2]);
  auto hi = static_cast<uint8_t>(line[line.size() - 1]);
  return static_cast<uint16_t>(hi << 8 | lo);
}

uint16_t Crc16_Of_Record(const std::string& line) {
  // The size test keeps the unsigned subtraction from wrapping. Over no bytes the CRC is the
  // initial value after the output reflection and final XOR, which need not be 0.
  return Crc16_Calc(line.data(), line.size() < 2 ? 0 : static_cast<uint32_t>(line.size() - 2));
}

uint16_t Hex4_Tail_Value(const std::string& line) {
  if (line.size() < 4) return 0;
  const char* tail = line.data() + line.size() - 4;
  return static_cast<uint16_t>(Hex_Pair_Value(tail + 2) << 8 | Hex_Pair_Value(tail));
}

uint16_t Crc16_Of_Text(const std::string& line) {
  return Crc16_Calc(line.data(), line.size() < 4 ? 0 : static_cast<uint32_t>(line.size() - 4));
}
