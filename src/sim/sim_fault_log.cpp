// The faults log of a speed-control module: the samples it stored while a
// fault was set, read back in 32-byte blocks.
//
// Faults-log read (address 0x65, Cmd 0x0F, CmdSub 0x81, Len 3):
//   OFFSET  SIZE  MEANING
//   5       2     byte offset into the log, high byte first
//   7       1     32-byte blocks asked for
// The reply carries the log's total length in bytes (data bytes 0-1, high
// byte first), then the log bytes from the offset, 32 per block asked
// (fewer at the end, none past it). At every start the log holds 100
// samples of 9 channels (1,800 bytes, one second), words high byte first,
// channel 1 first, from the signals of Sim_CaptureValue.
#include <algorithm>

#include "sim/sim_internal.h"

namespace {

std::vector<uint8_t> gLog;
int gAnnounced = -1;

}  // namespace

void Sim_FaultLogReset() {
  // The samples follow from the module's family alone (Sim_CaptureValue:
  // the shut-down module's signals, the A/D scale), so each of the four
  // logs is worked out once and copied at every later start: the 900
  // values cost more than the rest of a start.
  static std::vector<uint8_t> made[2][2];
  const bool shutdown = gSim.module && gSim.module->address == 0x84;
  const bool twelveBit = Sim_AdcFullCount() == 4096;
  std::vector<uint8_t>& samples = made[shutdown][twelveBit];
  if (samples.empty()) {
    for (int s = 0; s < kSimSamplesPerSecond; ++s)
      for (int c = 0; c < 9; ++c) {
        const uint16_t v = Sim_CaptureValue(c, s);
        samples.push_back(static_cast<uint8_t>(v >> 8));
        samples.push_back(static_cast<uint8_t>(v));
      }
  }
  gLog = samples;
  gAnnounced = -1;
}

void Sim_SetFaultLog(const std::vector<uint8_t>& bytes, int announcedTotal) {
  gLog = bytes;
  gAnnounced = announcedTotal;
}

std::vector<uint8_t> Sim_FaultLog() { return gLog; }

bool Sim_FaultLogReply(const std::vector<uint8_t>& f, std::vector<uint8_t>& reply) {
  if (!gSim.module || f.size() < 8 || f[0] != 0x65 || f[2] != 0x0F || f[3] != 0x81) return false;
  const size_t offset = static_cast<size_t>(f[5] << 8 | f[6]);
  const size_t from = std::min(offset, gLog.size());
  const size_t to = std::min(from + 32u * f[7], gLog.size());
  const auto total = static_cast<uint16_t>(gAnnounced >= 0 ? gAnnounced : static_cast<int>(gLog.size()));
  std::vector<uint8_t> data(std::min(2 + to - from, kSimMaxBlockData));
  data[0] = static_cast<uint8_t>(total >> 8);
  data[1] = static_cast<uint8_t>(total);
  std::copy_n(gLog.begin() + static_cast<long>(from), data.size() - 2, data.begin() + 2);
  reply = Sim_ReplyFrame(0x0F, 0x81, data);
  return true;
}
