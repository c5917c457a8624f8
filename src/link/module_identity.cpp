// Module addressing: the reported-ID table, the target address of a
// reported ID and the structure generation of the ID sub-byte. The
// classifier of structure-generation-0 modules (Ecm_Identify) is the
// settings layer's (settings/module_classify.h).
#include "link/module_identity.h"

namespace {

struct IdEntry {
  uint8_t address;
  int32_t gen2;
};

// Address and module generation of each gEcmIdTable entry: ranges 1 to 5,
// then the singles 1 to 7.
constexpr IdEntry kRangeTarget[5] = {{0x6F, 0}, {0x65, 0}, {0x6F, 0}, {0x6F, 0}, {0x6F, 0}};
constexpr IdEntry kSingleTarget[7] = {{0x6F, 1}, {0x65, 1}, {0x84, 1}, {0x82, 1},
                                      {0xA1, 1}, {0xAB, 1}, {0xBF, 1}};

}  // namespace

void EcmIdTable_Init() {
  // Five ranges (low, high), tested 5, 4, 3, 2, 1, then seven single IDs.
  constexpr uint8_t kTable[kEcmIdTableSize] = {0x6F, 0x83, 0x61, 0x6E, 0x84, 0x84, 0x82, 0x82, 0x81,
                                              0x81, 0x87, 0x5F, 0xB4, 0x96, 0xA0, 0xAA, 0xBE};
  for (int i = 0; i < kEcmIdTableSize; ++i) gEcmIdTable[i] = kTable[i];
}

uint8_t Ecm_TargetId(uint8_t reportedId) {
  gGen2Product = 0;
  for (int r = 4; r >= 0; --r) {
    if (reportedId >= gEcmIdTable[2 * r] && reportedId <= gEcmIdTable[2 * r + 1] && gEcmIdTable[2 * r + 1] != 0)
      return kRangeTarget[r].address;
  }
  for (int s = 0; s < 7; ++s) {
    if (gEcmIdTable[10 + s] != 0 && reportedId == gEcmIdTable[10 + s]) {
      gGen2Product = kSingleTarget[s].gen2;
      return kSingleTarget[s].address;
    }
  }
  return kAddrProgrammer;
}

int32_t ExtDataStructNo_FromIdSub(uint8_t& idSub) {
  if (gGen2Product == 0) return 0;
  return idSub >> 5;
}
