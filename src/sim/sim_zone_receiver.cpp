// The zone receiver's live reply in its two forms, and reply sequences
// (sim.h).
#include <algorithm>

#include "sim/sim_internal.h"

namespace {

// frameOffset counts from the start of the reply frame, whose data begins at byte 5, so it must be
// at least 5: offset 7 fills d[2] to d[5], high byte first.
void PutBe32(std::vector<uint8_t>& d, size_t frameOffset, uint32_t v) {
  for (size_t k = 0; k < 4; ++k) d[frameOffset - 5 + k] = static_cast<uint8_t>(v >> (24 - 8 * k));
}

constexpr size_t kLiveData = 64;

}  // namespace

std::vector<uint8_t> Sim_ZoneStateBlock(const SimZoneState& s) {
  std::vector<uint8_t> d(kLiveData, 0);
  d[5 - 5] = s.ir;
  d[6 - 5] = s.ped;
  for (size_t k = 0; k < 4; ++k) d[7 - 5 + k] = s.rf[k];
  d[18 - 5] = s.speed;
  return d;
}

// Each id takes five bytes, its rfByte and then four id bytes: the first fills d[1] to d[5], the
// second d[6] to d[10].
std::vector<uint8_t> Sim_TwoIdBlock(const SimTwoIds& ids) {
  std::vector<uint8_t> d(kLiveData, 0);
  d[5 - 5] = ids.ir;
  d[6 - 5] = ids.first.rfByte;
  PutBe32(d, 7, ids.first.id);
  d[11 - 5] = ids.second.rfByte;
  PutBe32(d, 12, ids.second.id);
  return d;
}

void Sim_SetBlockSequence(uint8_t address, uint8_t cmdSub, uint16_t number,
                          const std::vector<std::vector<uint8_t>>& replies) {
  // The lookup creates a missing entry, so empty replies still leave an empty queue under this
  // key.
  std::deque<std::vector<uint8_t>>& q = gSim.sequences[Sim_BlockKey(address, cmdSub, number)];
  q.clear();
  if (cmdSub == 0x41 && number == 0x01) gSim.sweepLayouts.erase(address);  // a sequence holds steady
  for (const std::vector<uint8_t>& r : replies)
    q.emplace_back(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(std::min(r.size(), kSimMaxBlockData)));
}

// Looks up with find so that asking adds no entry; an absent sequence and an empty one both give
// 0.
size_t Sim_BlockSequenceLeft(uint8_t address, uint8_t cmdSub, uint16_t number) {
  auto it = gSim.sequences.find(Sim_BlockKey(address, cmdSub, number));
  return it == gSim.sequences.end() ? 0 : it->second.size();
}
