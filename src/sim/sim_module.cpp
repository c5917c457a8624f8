// The simulated module behind the programmer: a keyed block store that
// answers reads, takes writes and runs capture streams.
//
// Block keys: (address, sub-command, number).
//   reads, Cmd 0x0F:
//     CmdSub 0x00, L = 1           number 0, the main block
//     CmdSub 0x00, L = 3, 0xBF     number = bytes 5 and 6, low byte first (area)
//     CmdSub 0x00, L = 3, others   number = byte 5 (block number)
//     CmdSub 0x80                  number 0, the identification block
//     any other CmdSub             number = byte 5 * 256 + byte 6 as sent
//   writes, Cmd 0xF0: the data bytes 5 .. 4+L replace the block (the
//   first 124 of them, all a module keeps)
//     CmdSub 0x00                  the block read last from that address
//     CmdSub 0x80                  the identification block
//     any other CmdSub             number = byte 5 * 256 + byte 6 as sent
//     CmdSub 0x82 (RF-ID list)     the page keeps frame bytes 7 .. 4+L, the
//                                  120 bytes after the offset
//   A block never written reads as 123 zero bytes (120 for list pages).
//
// Live functions, Cmd 0x41: CmdSub 1 answers the live-sample block (key
// 0x41 / 1); CmdSub 2 and 8 start a capture: a 6-byte reply, then, once RTS
// is raised again, N samples of 9 channels x 2 bytes (high byte first) and
// the confirmation ID, IDsub, 0x41, 4, 1, 0. Voltages go in counts of the
// module's A/D scale: 4096 to the 5 V full scale on a 12-bit module, 1024
// on the others. Other live CmdSubs and the
// legacy captures 'F' and 'K' echo with their block's data.
#include <algorithm>
#include <cmath>

#include "sim/sim_internal.h"

namespace {

constexpr size_t kBlockDefault = 0x7B;
constexpr size_t kListDefault = 0x78;

uint16_t ReadNumber(const std::vector<uint8_t>& f) {
  uint8_t address = f[0], cmdSub = f[3], len = f[4];
  uint8_t b5 = f.size() > 5 ? f[5] : 0, b6 = f.size() > 6 ? f[6] : 0;
  if (cmdSub == 0x80) return 0;
  if (cmdSub == 0x00) {
    if (len < 3) return 0;
    if (address == 0xBF) return static_cast<uint16_t>(b5 | (b6 << 8));
    return b5;
  }
  return static_cast<uint16_t>((b5 << 8) | b6);
}

std::vector<uint8_t> Stored(uint8_t address, uint8_t cmdSub, uint16_t number, size_t dflt) {
  const uint32_t key = Sim_BlockKey(address, cmdSub, number);
  // A sequence's next reply becomes the block.
  auto seq = gSim.sequences.find(key);
  if (seq != gSim.sequences.end() && !seq->second.empty()) {
    gSim.blocks[key] = std::move(seq->second.front());
    seq->second.pop_front();
  }
  auto it = gSim.blocks.find(key);
  if (it != gSim.blocks.end()) return it->second;
  return std::vector<uint8_t>(dflt, 0);
}

}  // namespace

std::vector<uint8_t> Sim_ReplyFrame(uint8_t cmd, uint8_t cmdSub, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> r(5 + data.size());
  r[0] = gSim.module->replyId;
  r[1] = gSim.module->idSub;
  r[2] = cmd;
  r[3] = cmdSub;
  r[4] = static_cast<uint8_t>(data.size());
  std::copy(data.begin(), data.end(), r.begin() + 5);
  return r;
}

uint32_t Sim_BlockKey(uint8_t address, uint8_t cmdSub, uint16_t number) {
  return (static_cast<uint32_t>(address) << 24) | (static_cast<uint32_t>(cmdSub) << 16) | number;
}

namespace {

// A triangle wave between 0 and 1 of the given period in seconds.
double Triangle(double t, double period) {
  const double p = std::fmod(t / period, 1.0);
  return p < 0.5 ? 2 * p : 2 - 2 * p;
}
// The A/D full scale of the module: 4096 counts on a speed-control module
// that converts with 12 bits, which its structure-generation-2
// identification says with capability bit 25 (frame bytes 9-12, low byte
// first), else 1024.

}  // namespace

double Sim_AdcFullCount() {
  if (!gSim.module || (gSim.module->idSub >> 5) != 2) return 1024;
  // Read in place: every capture value asks (each sample of a stream, the
  // faults log's 900), and a copy of the block each time cost more than the
  // value itself.
  const auto it = gSim.blocks.find(Sim_BlockKey(gSim.module->address, 0x80, 0));
  if (it == gSim.blocks.end()) return 1024;
  const std::vector<uint8_t>& id = it->second;
  return id.size() > 7 && (id[7] & 0x02) != 0 ? 4096 : 1024;
}

namespace {

uint16_t Counts(double volts, double full) {
  return static_cast<uint16_t>(std::lround(std::clamp(volts, 0.0, 5.0) * full / 5));
}
uint16_t Period(double hz) { return static_cast<uint16_t>(std::lround(62500 / std::max(hz, 1.0))); }

}  // namespace

// A function of the channel, the sample, the module's family (shut-down or
// not) and its A/D scale alone: the faults log is made once for each family
// and scale (sim_fault_log.cpp).
uint16_t Sim_CaptureValue(int channel, int sample) {
  const double t = static_cast<double>(sample) / kSimSamplesPerSecond;
  // The driver sweeps the pedal from 0.5 V to 4.5 V and back in 8 s; the
  // truck's speed follows it half a second later.
  const double pedal = 0.5 + 4.0 * Triangle(t, 8.0);
  const double speedHz = 20 + 280 * Triangle(t > 0.5 ? t - 0.5 : 0, 8.0);
  const bool shutdown = gSim.module && gSim.module->address == 0x84;
  const double full = Sim_AdcFullCount();
  auto Counts = [full](double volts) { return ::Counts(volts, full); };
  switch (channel) {
    case 0: return Counts(pedal);
    case 1: return Counts(5.0 - pedal);
    case 2: return shutdown ? Counts(1.0 + 2.0 * std::min(t / 600, 1.0)) : Counts(2.5 + 0.5 * std::sin(t * 6.283));
    case 3: return shutdown ? Counts(1.2 + 2.3 * std::min(t / 600, 1.0)) : Counts(3.3 - 0.2 * Triangle(t, 20));
    case 4: return shutdown ? Counts(4.0 - 0.1 * std::min(t / 600, 1.0)) : Period(speedHz);
    case 5: return Counts(std::min(pedal, 4.0));
    case 6: return Counts(std::min(5.0 - pedal, 4.0));
    case 7: return Period(shutdown ? speedHz : speedHz * 0.97);
    default: {
      // Inputs and outputs: one switches every 2 s, one follows the pedal,
      // one comes on at speed.
      uint16_t bits = 0;
      if ((sample / (2 * kSimSamplesPerSecond)) % 2 == 1) bits |= 1u << 0;
      if (pedal > 2.5) bits |= 1u << 3;
      if (speedHz > 150) bits |= 1u << 6;
      return bits;
    }
  }
}

void Sim_SetCaptureWord(int channel, int sample, uint16_t value) {
  gSim.captureWords[static_cast<uint32_t>(channel) << 16 | static_cast<uint32_t>(sample)] = value;
}

std::vector<uint8_t> Sim_ModuleReply(const std::vector<uint8_t>& f, std::vector<uint8_t>& stream) {
  uint8_t address = f[0], cmd = f[2], cmdSub = f[3], len = f[4];
  if (std::vector<uint8_t> r; Sim_CertReply(f, r) || Sim_ConsoleReply(f, r)) return r;
  if (std::vector<uint8_t> r; Sim_FaultLogReply(f, r)) return r;
  if (std::vector<uint8_t> r; Sim_CompleteReply(f, r)) return r;
  if (std::vector<uint8_t> r; Sim_TelematicsReply(f, r)) return r;
  if (std::vector<uint8_t> r; Sim_SpeedControlReply(f, r)) return r;
  if (std::vector<uint8_t> r; Sim_TuneReply(f, r)) return r;
  if (std::vector<uint8_t> r; Sim_CanBusReply(f, r)) return r;
  switch (cmd) {
    case 0x0F: {
      uint16_t n = ReadNumber(f);
      if (cmdSub == 0x00) gSim.lastRead[address] = n;
      size_t dflt = cmdSub == 0x00 || cmdSub == 0x80 ? kBlockDefault : kListDefault;
      return Sim_ReplyFrame(0x0F, cmdSub, Stored(address, cmdSub, n, dflt));
    }
    case 0xF0: {
      uint16_t n = cmdSub == 0x00 ? gSim.lastRead[address] : ReadNumber(f);
      // An RF-ID list page keeps its 120 data bytes, not the offset before them.
      const size_t from = cmdSub == 0x82 ? 7 : 5;
      const size_t to = std::min(f.size(), static_cast<size_t>(5) + len);
      Sim_SetBlock(address, cmdSub, n, std::vector<uint8_t>(f.begin() + static_cast<std::ptrdiff_t>(std::min(from, to)),
                                                            f.begin() + static_cast<std::ptrdiff_t>(to)));
      return Sim_ReplyFrame(0xF0, cmdSub, {0});
    }
    case 0x41: {
      if (cmdSub == 0x02 || cmdSub == 0x08) {
        int samples = f.size() > 6 ? (f[5] << 8) | f[6] : 0;
        stream.clear();
        for (int s = 0; s < samples; ++s)
          for (int c = 0; c < 9; ++c) {
            const auto seeded = gSim.captureWords.find(static_cast<uint32_t>(c) << 16 | static_cast<uint32_t>(s));
            uint16_t v = seeded != gSim.captureWords.end() ? seeded->second : Sim_CaptureValue(c, s);
            stream.push_back(static_cast<uint8_t>(v >> 8));
            stream.push_back(static_cast<uint8_t>(v));
          }
        for (uint8_t b : {gSim.module->replyId, gSim.module->idSub, uint8_t{0x41}, uint8_t{4}, uint8_t{1},
                          uint8_t{0}})
          stream.push_back(b);
        return Sim_ReplyFrame(0x41, cmdSub, {0});
      }
      if (cmdSub == 0x01) return Sim_ReplyFrame(0x41, cmdSub, Sim_LiveAnswer(address, Stored(address, 0x41, cmdSub, 16)));
      return Sim_ReplyFrame(0x41, cmdSub, Stored(address, 0x41, cmdSub, 16));
    }
    case 0x46:
    case 0x4B:
      return Sim_ReplyFrame(cmd, cmdSub, Stored(address, cmd, cmdSub, 16));
    default:
      return Sim_ReplyFrame(cmd, cmdSub, {0});
  }
}

std::vector<uint8_t> Sim_Block(uint8_t address, uint8_t cmdSub, uint16_t number) {
  auto it = gSim.blocks.find(Sim_BlockKey(address, cmdSub, number));
  return it == gSim.blocks.end() ? std::vector<uint8_t>{} : it->second;
}

std::vector<SimStoredBlock> Sim_StoredBlocks() {
  std::map<uint32_t, std::vector<uint8_t>> view = gSim.blocks;
  for (const auto& [area, data] : Sim_TelematicsWritten()) view[Sim_BlockKey(0xBF, 0x00, area)] = data;
  std::vector<SimStoredBlock> blocks;
  for (const auto& [key, data] : view)
    blocks.push_back({static_cast<uint8_t>(key >> 24), static_cast<uint8_t>(key >> 16), static_cast<uint16_t>(key),
                      data});
  return blocks;
}

void Sim_SetBlock(uint8_t address, uint8_t cmdSub, uint16_t number, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> d = data;
  if (d.size() > kSimMaxBlockData) d.resize(kSimMaxBlockData);
  gSim.blocks[Sim_BlockKey(address, cmdSub, number)] = d;
  // A live sample seeded byte for byte holds steady (the setters of the
  // swept layouts mark theirs again).
  if (cmdSub == 0x41 && number == 0x01) gSim.sweepLayouts.erase(address);
}
