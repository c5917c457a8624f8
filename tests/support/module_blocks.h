// The simulated module's stored blocks by name ("0xADDR/0xSUB/N"), for the
// tests that compare what a module holds before and after a road.
#pragma once

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sim/sim.h"

using ModuleBlocks = std::map<std::string, std::vector<uint8_t>>;

inline ModuleBlocks ModuleBlocks_Stored() {
  ModuleBlocks m;
  for (const SimStoredBlock& b : Sim_StoredBlocks()) {
    std::ostringstream k;
    k << std::hex << "0x" << int(b.address) << "/0x" << int(b.cmdSub) << "/" << std::dec << b.number;
    m[k.str()] = b.data;
  }
  return m;
}
