// The telematics module's certificate area (address 0xBF): 4,096 bytes of
// flash that the certificate screen downloads into and reads back.
//
// Download, Cmd 0xF0 / CmdSub 0x7E (a 6-byte reply: ID, IDsub, 0xF0, 0x7E,
// 1, one data byte; a refusal is the reply of Len 3 with two zeros after):
//   Len 3, 00 00 01   control 1: data = chip ID low byte
//   Len 3, 00 00 02   control 2: data = chip ID high byte; enters download
//                     mode, unless the module refuses (Len 3)
//   Len 3, FF FF 00   leaves download mode
//   Len 3 + N         a block: bytes 5-6 the offset (low byte first), byte 7
//                     the count N, N bytes from byte 8 into the area; taken
//                     only in download mode and inside the area, else Len 3
// Read-back, Cmd 0x0F / CmdSub 0x7E, Len 3:
//   00 00 00          control 1: enters upload mode; data = chip ID, low
//                     byte first (Len 2), or the refusal (Len 3)
//   00 00 01          control 2: Len 1
//   off lo, off hi, N a block: N bytes of the area from the offset (at most
//                     124, never past the area) in upload mode, else Len 3
#include <algorithm>

#include "sim/sim_internal.h"

namespace {

constexpr size_t kAreaSize = 4096;

struct CertArea {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kAreaSize, 0xFF);
  uint16_t chipId = 0x1234;
  bool refuse = false;
  bool download = false, upload = false;
};
CertArea gArea;

std::vector<uint8_t> Refusal(uint8_t cmd, uint8_t first = 0) { return Sim_ReplyFrame(cmd, 0x7E, {first, 0, 0}); }

std::vector<uint8_t> Write(const std::vector<uint8_t>& f) {
  const uint8_t b5 = f[5], b6 = f[6], b7 = f[7];
  if (f[4] == 3) {
    if (b5 == 0 && b6 == 0 && b7 == 1) return Sim_ReplyFrame(0xF0, 0x7E, {static_cast<uint8_t>(gArea.chipId)});
    if (b5 == 0 && b6 == 0 && b7 == 2) {
      const uint8_t high = static_cast<uint8_t>(gArea.chipId >> 8);
      if (gArea.refuse) return Refusal(0xF0, high);
      gArea.download = true;
      gArea.upload = false;
      return Sim_ReplyFrame(0xF0, 0x7E, {high});
    }
    if (b5 == 0xFF && b6 == 0xFF) gArea.download = false;
    return Sim_ReplyFrame(0xF0, 0x7E, {0});
  }
  const size_t offset = static_cast<size_t>(b5 | b6 << 8), count = b7;
  if (!gArea.download || f.size() < 8 + count || f[4] != 3 + count || offset + count > kAreaSize)
    return Refusal(0xF0);
  std::copy(f.begin() + 8, f.begin() + static_cast<long>(8 + count), gArea.bytes.begin() + static_cast<long>(offset));
  return Sim_ReplyFrame(0xF0, 0x7E, {0});
}

std::vector<uint8_t> Read(const std::vector<uint8_t>& f) {
  const uint8_t b5 = f[5], b6 = f[6], b7 = f[7];
  if (b5 == 0 && b6 == 0 && b7 == 0) {
    const uint8_t low = static_cast<uint8_t>(gArea.chipId), high = static_cast<uint8_t>(gArea.chipId >> 8);
    if (gArea.refuse) return Sim_ReplyFrame(0x0F, 0x7E, {low, high, 0});
    gArea.upload = true;
    gArea.download = false;
    return Sim_ReplyFrame(0x0F, 0x7E, {low, high});
  }
  if (b5 == 0 && b6 == 0 && b7 == 1) return Sim_ReplyFrame(0x0F, 0x7E, {0});
  const size_t offset = static_cast<size_t>(b5 | b6 << 8);
  if (!gArea.upload || offset >= kAreaSize) return Refusal(0x0F);
  const size_t count = std::min({static_cast<size_t>(b7), kSimMaxBlockData, kAreaSize - offset});
  return Sim_ReplyFrame(0x0F, 0x7E,
                        std::vector<uint8_t>(gArea.bytes.begin() + static_cast<long>(offset),
                                             gArea.bytes.begin() + static_cast<long>(offset + count)));
}

}  // namespace

bool Sim_CertReply(const std::vector<uint8_t>& f, std::vector<uint8_t>& reply) {
  if (!gSim.module || gSim.module->address != 0xBF || f[0] != 0xBF || f[3] != 0x7E || f.size() < 8) return false;
  if (f[2] == 0xF0) reply = Write(f);
  else if (f[2] == 0x0F && f[4] == 3) reply = Read(f);
  else return false;
  return true;
}

void Sim_CertClear() { gArea = CertArea{}; }

std::vector<uint8_t> Sim_CertArea() { return gArea.bytes; }
void Sim_SetCertArea(const std::vector<uint8_t>& bytes) {
  gArea.bytes.assign(kAreaSize, 0xFF);
  std::copy_n(bytes.begin(), std::min(bytes.size(), kAreaSize), gArea.bytes.begin());
}
void Sim_SetCertChipId(uint16_t id) { gArea.chipId = id; }
void Sim_SetCertRefusal(bool refuse) { gArea.refuse = refuse; }
bool Sim_CertDownloadMode() { return gArea.download; }
