// The simulator's named profiles: the modules it can have behind the
// programmer and the programmer kinds it can plug in.
//
// A profile seeds the block store with what the module holds at start: its
// identification block, its settings blocks and its live-sample block. The
// seeds carry the heads the identification and capability decoders read
// (product set, capability bits, block headers); the rest of each block is
// zero until a later profile revision fills it. Multi-byte values follow the
// module's structure generation: generation 2 low byte first, the older
// layouts high byte first.
#include "sim/sim_internal.h"

namespace {

void Put32Le(std::vector<uint8_t>& d, size_t frameOffset, uint32_t v) {
  for (int i = 0; i < 4; ++i) d[frameOffset - 5 + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> LiveBlock(uint8_t seed) {
  std::vector<uint8_t> d(0x40);
  for (size_t i = 0; i < d.size(); ++i) d[i] = static_cast<uint8_t>(seed + i * 3);
  return d;
}

// Gen 2 speed-control module of structure generation 2 at address 0x65.
//
// Identification block (frame offsets, low byte first):
//   OFFSET  SIZE  MEANING
//   5       4     product set: bit 2 (speed control)
//   9       4     capability bits: 0x00000200 (bit 9: extension words present)
//   13      4     setting bits: 0
//   73      4     extended capability bits: 0
// Main block: bytes 5-8 capability word 0x0000E00B (Velomance, third and
// fourth speed, speed 1/2 transitions, start-up limit switch, data logging).
// Blocks 1 to 7: bytes 5-8 the block header (its number), 9-12 option bits.
// The live sample is the steady-throttle one of Sim_LiveSampleBlock.
void SeedArdoGen2() {
  std::vector<uint8_t> id(0x7B, 0);
  Put32Le(id, 5, 0x00000004);
  Put32Le(id, 9, 0x00000200);
  Sim_SetBlock(0x65, 0x80, 0, id);
  std::vector<uint8_t> main(0x7B, 0);
  Put32Le(main, 5, 0x0000E00B);
  Sim_SetBlock(0x65, 0x00, 0, main);
  for (uint16_t b = 1; b <= 7; ++b) {
    std::vector<uint8_t> blk(0x7B, 0);
    Put32Le(blk, 5, b);
    Sim_SetBlock(0x65, 0x00, b, blk);
  }
  Sim_SetLiveSample(0x65);
}

// First-generation shift-lock (Tessarin) module, reported id 0x7E at 0x6F.
// Identification block: frame byte 0x13 bit 3 (accelerator capture).
void SeedTessarinGen1() {
  std::vector<uint8_t> id(0x50, 0);
  id[0x13 - 5] = 0x08;
  Sim_SetBlock(0x6F, 0x80, 0, id);
  Sim_SetBlock(0x6F, 0x00, 0, std::vector<uint8_t>(0x60, 0));
  Sim_SetBlock(0x6F, 0x41, 0x01, LiveBlock(0x20));
}

void SeedRetired() {}

const std::vector<SimModuleProfile> kModules = {
    {"ardo-gen2", "Gen 2 speed-control module, structure generation 2 (reported id 0x5F, address 0x65)",
     0x5F, 0x65, 0x41, 0x65, SeedArdoGen2},
    {"tessarin-gen1", "first-generation shift-lock module (reported id 0x7E, address 0x6F)", 0x7E, 0x6F,
     0x00, 0x7E, SeedTessarinGen1},
    {"retired-tessarin", "a retired shift-lock module (reported id 0x71)", 0x71, 0x6F, 0x00, 0x71,
     SeedRetired},
    {"retired-ardo1", "a retired speed-control module (reported id 0x66, address 0x65)", 0x66, 0x65, 0x00,
     0x66, SeedRetired},
    {"no-module", "the programmer alone, no module connected", 0, 0, 0, 0, nullptr},
};

const SimUnit kGen2{0xD879, 5, "Corvan Device Programmer - Gen 2", SimProg_Gen2, 2000000};
const SimUnit kGen2Slow{0xD879, 5, "Corvan Device Programmer - Gen 2", SimProg_Gen2, 115200};
const SimUnit kGen2DefaultPid{0x6001, 5, "Corvan Device Programmer - Gen 2", SimProg_Gen2, 2000000};
const SimUnit kG3{0x6014, 8, "Corvan G3 Device Programmer", SimProg_G3, 6000000};
const SimUnit kGen1{0xD878, 0, "Corvan Device Programmer", SimProg_Gen1, 115200};
const SimUnit kForeign{0x6001, 5, "FT232R USB UART", SimProg_None, 0};

const std::vector<SimProgrammerKindInfo> kProgrammers = {
    {"gen2", "Gen 2 programmer (0xD879, FT232R) whose firmware runs at 2,000,000 baud", {kGen2}},
    {"gen2-115k", "Gen 2 programmer that still answers at 115,200 baud", {kGen2Slow}},
    {"gen2-6001", "Gen 2 programmer with the chip's default product id 0x6001", {kGen2DefaultPid}},
    {"g3", "G3 programmer (0x6014, FT232H) at 6,000,000 baud", {kG3}},
    {"g3+gen2", "a G3 and a Gen 2 programmer plugged in together", {kGen2, kG3}},
    {"gen1", "a first-generation programmer (0xD878, FT232BM), refused", {kGen1}},
    {"foreign", "an FTDI device that is no Corvan programmer", {kForeign}},
    {"none", "no USB device at all", {}},
};

}  // namespace

const SimModuleProfile* Sim_FindModule(const std::string& name) {
  for (const auto& m : kModules)
    if (name == m.name) return &m;
  for (const auto& m : Sim_TelematicsProfiles())
    if (name == m.name) return &m;
  for (const auto& m : Sim_IdentificationProfiles())
    if (name == m.name) return &m;
  for (const auto& m : Sim_SpeedControlProfiles())
    if (name == m.name) return &m;
  for (const auto& m : Sim_AppsProfiles())
    if (name == m.name) return &m;
  for (const auto& m : Sim_SettingsProfiles())
    if (name == m.name) return &m;
  for (const auto& m : Sim_IdleProfiles())
    if (name == m.name) return &m;
  for (const auto& m : Sim_TessarinProfiles())
    if (name == m.name) return &m;
  for (const auto& m : Sim_EventProfiles())
    if (name == m.name) return &m;
  for (const auto& m : Sim_CompleteProfiles())
    if (name == m.name) return &m;
  return nullptr;
}

const SimProgrammerKindInfo* Sim_FindProgrammer(const std::string& name) {
  for (const auto& p : kProgrammers)
    if (name == p.name) return &p;
  return nullptr;
}

const std::vector<SimModuleProfile>& Sim_ModuleTable() { return kModules; }
const std::vector<SimProgrammerKindInfo>& Sim_ProgrammerTable() { return kProgrammers; }

std::vector<SimProfileInfo> Sim_ModuleProfiles() {
  std::vector<SimProfileInfo> v;
  for (const auto& m : kModules) v.push_back({m.name, m.summary});
  for (const auto& m : Sim_IdentificationProfiles()) v.push_back({m.name, m.summary});
  for (const auto& m : Sim_SpeedControlProfiles()) v.push_back({m.name, m.summary});
  for (const auto& m : Sim_AppsProfiles()) v.push_back({m.name, m.summary});
  for (const auto& m : Sim_TelematicsProfiles()) v.push_back({m.name, m.summary});
  for (const auto& m : Sim_SettingsProfiles()) v.push_back({m.name, m.summary});
  for (const auto& m : Sim_IdleProfiles()) v.push_back({m.name, m.summary});
  for (const auto& m : Sim_TessarinProfiles()) v.push_back({m.name, m.summary});
  for (const auto& m : Sim_EventProfiles()) v.push_back({m.name, m.summary});
  for (const auto& m : Sim_CompleteProfiles()) v.push_back({m.name, m.summary});
  return v;
}

std::vector<SimProfileInfo> Sim_ProgrammerKinds() {
  std::vector<SimProfileInfo> v;
  for (const auto& p : kProgrammers) v.push_back({p.name, p.summary});
  return v;
}
