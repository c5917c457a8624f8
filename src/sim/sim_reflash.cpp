// The simulator's re-flash side: the G3 programmer's loader and its block
// transfer, the module's re-flash identification, keep-alive and block
// transfer, the Gen 2 programmer's firmware as its record stream leaves it,
// and the firmware each device holds afterwards.
//
// Frames it takes (from the host, outside a Gen 2 record stream):
//
//   FIRST BYTES   LENGTH  FRAME
//   60            70      re-flash block, 64 data bytes
//   61            102     re-flash block, 96 data bytes
//   FF            102     end block: the firmware's last block
//   A1 00 3C 00   6       module re-flash identification
//   5F 00 00 02   8       module keep-alive
//
// Re-flash block (a data line of a G3 or module firmware file):
//
//   OFFSET  SIZE  MEANING
//   0       1     kind: 0x60, 0x61, or 0xFF for the end block
//   1       3     load address, high byte first
//   4       n     data; in the end block bytes 4 to 6 are the version
//                 (major, minor, build) the new firmware reports
//   4+n     2     CRC-16 (polynomial 0x755B, initial 0, MSB first) of
//                 bytes 0 .. 3+n, low byte first
//
// Acknowledgement: ID, 0, command, 0, 1, code; the command is 0x33 from a
// G3 in its loader and 0x3C from a module; code 0x50 accepted, 0x14 CRC
// error (send again), 0x55 firmware complete (the end block), 0x80 the
// device was not waiting for blocks.
//
// The G3 enters its loader when it takes its start request (0x33, Len 1):
// its old firmware is gone and it answers version 0.0.0 until an end block
// completes an update; a replug does not end the loader, so a failed update
// can be repeated. A module enters re-flash synchronisation when it answers
// the identification and keeps it while a keep-alive or block reaches it
// at least every second; its first block erases its firmware, and it
// answers version 0.0.0 until an end block.
#include <algorithm>
#include <map>

#include "platform/sys/clock.h"
#include "platform/sys/install_settings.h"
#include "sim/sim_internal.h"

namespace {

constexpr uint64_t kSyncHoldMs = 1000;

struct FwState {
  bool valid = true;
  uint8_t version[3] = {0, 0, 0};
  std::vector<std::vector<uint8_t>> blocks, pending;  // pending: the Gen 2 records of an update
  // The blocks of an update by load address: a block sent again (after a
  // failure, the update repeated) replaces the one there.
  std::map<uint32_t, std::vector<uint8_t>> byAddress;
  int received = 0;
};

struct ReflashState {
  FwState programmer;
  bool g3Loader = false;
  FwState module;
  bool moduleSet = false;  // the module's answer chosen (defaults from its profile until then)
  uint16_t moduleWord = 0;
  std::string moduleText = "SIMECM";
  bool moduleSync = false;
  uint64_t lastContactMs = 0;
};
ReflashState gRf;

void ModuleDefaults() {
  if (gRf.moduleSet || !gSim.module) return;
  gRf.moduleSet = true;
  gRf.moduleWord = gSim.module->reportedId == 0xBE ? 256 : 1;
  gRf.module.version[0] = 1;
}

uint16_t Crc(const std::vector<uint8_t>& f, size_t n) {
  uint16_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    crc ^= static_cast<uint16_t>(f[i] << 8);
    for (int b = 0; b < 8; ++b) crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x755B : crc << 1);
  }
  return crc;
}

bool CrcOk(const std::vector<uint8_t>& f) {
  size_t n = f.size();
  return n >= 3 && Crc(f, n - 2) == static_cast<uint16_t>(f[n - 2] | (f[n - 1] << 8));
}

std::vector<uint8_t> Ack(uint8_t id, uint8_t cmd, uint8_t code) { return {id, 0, cmd, 0, 1, code}; }

void Commit(FwState& fw, const std::vector<uint8_t>& endBlock) {
  fw.blocks.clear();
  for (const auto& [address, block] : fw.byAddress) fw.blocks.push_back(block);
  fw.valid = true;
  for (int i = 0; i < 3; ++i) fw.version[i] = endBlock.size() > 6u ? endBlock[4 + static_cast<size_t>(i)] : 0;
}

bool InSync() {
  return gRf.moduleSync && Sys_MonotonicMs() - gRf.lastContactMs <= kSyncHoldMs;
}

uint8_t ModuleReplyId() { return gSim.module ? gSim.module->replyId : 0x6F; }

std::vector<uint8_t> Identify() {
  if (!gSim.module) return Ack(0x6F, 0x82, 0);
  ModuleDefaults();
  gRf.moduleSync = true;
  gRf.lastContactMs = Sys_MonotonicMs();
  std::vector<uint8_t> r = {gSim.module->reportedId, 0, 0x3C, 0, 11};
  r.push_back(static_cast<uint8_t>(gRf.moduleWord));
  r.push_back(static_cast<uint8_t>(gRf.moduleWord >> 8));
  for (uint8_t v : gRf.module.version) r.push_back(static_cast<uint8_t>('0' + (gRf.module.valid ? v % 10 : 0)));
  std::string text = gRf.moduleText;
  text.resize(6, '\0');
  r.insert(r.end(), text.begin(), text.end());
  return r;
}

std::vector<uint8_t> KeepAlive() {
  if (!gSim.module) return Ack(0x6F, 0x82, 0);
  if (InSync()) {
    gRf.lastContactMs = Sys_MonotonicMs();
    return Ack(ModuleReplyId(), 0x3C, 0x14);
  }
  gRf.moduleSync = false;
  return Ack(ModuleReplyId(), 0x3C, 0x80);
}

std::vector<uint8_t> Block(const SimUnitState& u, const std::vector<uint8_t>& f, int exchange) {
  bool g3 = u.unit.kind == SimProg_G3 && gRf.g3Loader;
  if (!g3 && !InSync()) {
    gRf.moduleSync = false;
    if (u.unit.kind == SimProg_G3 && !gSim.module) return Ack(0x6F, 0x33, 0x80);
    if (!gSim.module) return Ack(0x6F, 0x82, 0);
    return Ack(ModuleReplyId(), 0x3C, 0x80);
  }
  FwState& fw = g3 ? gRf.programmer : gRf.module;
  uint8_t id = g3 ? 0x6F : ModuleReplyId(), cmd = g3 ? 0x33 : 0x3C;
  if (!g3) {
    gRf.lastContactMs = Sys_MonotonicMs();
    if (fw.valid) {  // the module erases its firmware with the first block
      fw.valid = false;
      fw.byAddress.clear();
      fw.received = 0;
    }
  }
  uint8_t code = CrcOk(f) ? 0x50 : 0x14;
  if (Sim_FaultAt(exchange, SimFault_AckChecksum)) {
    Sim_NoteFired();
    code = 0x14;
  }
  if (Sim_FaultAt(exchange, SimFault_AckBad)) {
    Sim_NoteFired();
    code = 0x00;
  }
  if (const SimFault* x = Sim_FaultAt(exchange, SimFault_BlockAck)) {
    Sim_NoteFired();
    code = x->code;
  }
  if (code == 0x50 || code == 0x55) {
    fw.byAddress[uint32_t{f[1]} << 16 | uint32_t{f[2]} << 8 | f[3]] = f;
    ++fw.received;
    // Only the end block completes an update; a "complete" forced onto a
    // data block by a fault leaves the device waiting in its loader.
    if (f[0] == 0xFF) {
      code = 0x55;
      Commit(fw, f);
      if (g3) {
        gRf.g3Loader = false;
        gSim.fwMajor = fw.version[0];
        gSim.fwMinor = fw.version[1];
        gSim.fwBuild = fw.version[2];
      }
    }
  }
  return Ack(id, cmd, code);
}

}  // namespace

int Sim_ReflashFrameLength(const std::vector<uint8_t>& rx) {
  if (rx.empty()) return -1;
  switch (rx[0]) {
    case 0x60: return 70;
    case 0x61:
    case 0xFF: return 102;
    case 0x5F:
    case 0xA1: {
      if (rx.size() < 4) return -1;
      if (rx[0] == 0x5F && rx[1] == 0 && rx[2] == 0 && rx[3] == 2) return 8;
      if (rx[0] == 0xA1 && rx[1] == 0 && rx[2] == 0x3C && rx[3] == 0) return 6;
      return 0;
    }
    default: return 0;
  }
}

void Sim_ReflashHandle(SimUnitState& u, const std::vector<uint8_t>& f) {
  int e = 0;
  if (!Sim_ExchangeArrives(u, f, e)) return;
  std::vector<uint8_t> r = f[0] == 0xA1 ? Identify() : f[0] == 0x5F ? KeepAlive() : Block(u, f, e);
  if (const SimFault* x = f[0] == 0x5F ? Sim_FaultAt(e, SimFault_BlockAck) : nullptr) {
    Sim_NoteFired();
    r[5] = x->code;
  }
  if (const SimFault* x = Sim_FaultAt(e, SimFault_ReplyCode)) {
    Sim_NoteFired();
    r[2] = x->code;
  }
  if (Sim_FaultAt(e, SimFault_ShortReply)) {
    Sim_NoteFired();
    r.pop_back();
  }
  u.tx.insert(u.tx.end(), r.begin(), r.end());
}

void Sim_ReflashG3Start() {
  gRf.g3Loader = true;
  gRf.programmer.valid = false;
  gRf.programmer.byAddress.clear();
  gRf.programmer.received = 0;
  gSim.fwMajor = gSim.fwMinor = gSim.fwBuild = 0;
}

bool Sim_ReflashStartPatternOk(const std::vector<uint8_t>& f) {
  std::vector<uint8_t> pattern;
  if (f.size() < 5 + kReflashStartPatternSize || !Sys_Install_ReflashStartPattern(pattern)) return false;
  return std::equal(pattern.begin(), pattern.end(), f.begin() + 5);
}

void Sim_ReflashGen2Start() {
  gRf.programmer.valid = false;
  gRf.programmer.pending.clear();
  gRf.programmer.received = 0;
}

void Sim_ReflashGen2Record(const std::vector<uint8_t>& rec) {
  FwState& fw = gRf.programmer;
  fw.pending.push_back(rec);
  ++fw.received;
  bool sRecordEnd = rec[0] == 'S' && (rec[1] == '7' || rec[1] == '8' || rec[1] == '9');
  bool endRecord = rec[0] == 0xFF && rec[1] == 0xFF && rec[2] == 0xFF;
  if (!sRecordEnd && !endRecord) return;
  fw.blocks = fw.pending;
  fw.valid = true;
  if (endRecord) {
    // The end record of a sealed Gen 2 file carries the new version in its
    // first two data bytes.
    gSim.reflash = false;
    if (rec[3] >= 2) {
      gSim.fwMajor = rec[4];
      gSim.fwMinor = rec[5];
    }
  }
}

uint32_t Sim_G3IdentityValue() {
  uint32_t v = 0;
  return Sys_Install_G3IdentityValue(v) ? v : 0;
}

void Sim_ReflashReset() { gRf = ReflashState{}; }

SimFirmware Sim_ProgrammerFirmware() {
  SimFirmware s;
  s.valid = gRf.programmer.valid;
  s.version[0] = gSim.fwMajor;
  s.version[1] = gSim.fwMinor;
  s.version[2] = gSim.fwBuild;
  s.blocks = gRf.programmer.blocks;
  s.blocksReceived = gRf.programmer.received;
  return s;
}

SimFirmware Sim_ModuleFirmware() {
  ModuleDefaults();
  SimFirmware s;
  s.valid = gRf.module.valid;
  std::copy(gRf.module.version, gRf.module.version + 3, s.version);
  s.blocks = gRf.module.blocks;
  s.blocksReceived = gRf.module.received;
  return s;
}

void Sim_SetModuleFirmware(uint16_t word, uint8_t major, uint8_t minor, uint8_t build, const std::string& text) {
  gRf.moduleSet = true;
  gRf.moduleWord = word;
  gRf.module.version[0] = major;
  gRf.module.version[1] = minor;
  gRf.module.version[2] = build;
  gRf.moduleText = text;
}

bool Sim_ModuleInSync() { return InSync(); }
