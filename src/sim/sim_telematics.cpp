// The simulated telematics module (address 0xBF): it keeps its parameter
// and text blocks keyed by block address and unit count, as a write sent
// them, and answers a read of the same address and count with them.
//
// Write (Cmd 0xF0, CmdSub 0):
// OFFSET SIZE MEANING
//  5     2   block address, low byte first
//  7     1   unit count (32-byte units)
//  8   32xN  the block's data, stored whole
// Read (Cmd 0x0F, CmdSub 0, Len 3, bytes 5-6 the address, byte 7 the count):
// the reply's data start with data byte 8 of the written block. The main
// block read (Cmd 0x0F, CmdSub 0, Len below 3) reads area 0, so it answers
// area 0 as written. A block not written since the start is answered by the
// ordinary block store (the seeded telematics profiles), or as zeros.
#include <algorithm>
#include <map>

#include "sim/sim_internal.h"

namespace {

std::map<uint32_t, std::vector<uint8_t>> gTelemBlocks;

uint32_t Key(uint16_t address, uint8_t units) { return (static_cast<uint32_t>(address) << 8) | units; }

std::vector<uint8_t> Reply(const SimModuleProfile& m, uint8_t cmd, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> r(5 + data.size());
  r[0] = m.replyId;
  r[1] = m.idSub;
  r[2] = cmd;
  r[4] = static_cast<uint8_t>(data.size());
  std::copy(data.begin(), data.end(), r.begin() + 5);
  return r;
}

void SeedTelematics() {}

const std::vector<SimModuleProfile> kTelematics = {
    {"telematics-gen2", "telematics module, structure generation 2 (reported id 0xBF, address 0xBF)", 0xBF, 0xBF,
     0x41, 0xBF, SeedTelematics},
};

}  // namespace

const std::vector<SimModuleProfile>& Sim_TelematicsProfiles() { return kTelematics; }

void Sim_TelematicsClear() { gTelemBlocks.clear(); }

bool Sim_TelematicsReply(const std::vector<uint8_t>& f, std::vector<uint8_t>& reply) {
  if (!gSim.module || gSim.module->address != 0xBF || f.size() < 5 || f[0] != 0xBF || f[3] != 0) return false;
  if (f[2] == 0x0F && f[4] < 3) {
    auto it = gTelemBlocks.find(Key(0x000, 3));
    if (it == gTelemBlocks.end()) return false;
    reply = Reply(*gSim.module, 0x0F, it->second);
    return true;
  }
  if (f.size() < 8) return false;
  const uint16_t address = static_cast<uint16_t>(f[5] | f[6] << 8);
  const uint8_t units = f[7];
  if (f[2] == 0xF0) {
    const size_t end = 5u + std::min<size_t>(f[4], kSimMaxBlockData);  // what a module keeps
    std::vector<uint8_t> data(f.begin() + 8, f.begin() + static_cast<long>(end < f.size() ? end : f.size()));
    gTelemBlocks[Key(address, units)] = data;
    reply = Reply(*gSim.module, 0xF0, {0});
    return true;
  }
  if (f[2] == 0x0F && f[4] == 3) {
    auto it = gTelemBlocks.find(Key(address, units));
    if (it == gTelemBlocks.end()) return false;
    reply = Reply(*gSim.module, 0x0F, it->second);
    return true;
  }
  return false;
}

std::vector<uint8_t> Sim_TelematicsBlock(uint16_t address, uint8_t units) {
  auto it = gTelemBlocks.find(Key(address, units));
  return it != gTelemBlocks.end() ? it->second : std::vector<uint8_t>{};
}

std::map<uint16_t, std::vector<uint8_t>> Sim_TelematicsWritten() {
  std::map<uint16_t, std::vector<uint8_t>> written;
  for (const auto& [key, data] : gTelemBlocks) written[static_cast<uint16_t>(key >> 8)] = data;
  return written;
}
