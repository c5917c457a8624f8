// The speed-control module's answer to the live tuning window's set-point
// write (Cmd 0x41 / 0x63): the guard words are checked against the
// installation's (the program reads the same keys, so both ends agree),
// the set point is recorded for tests and the live sample is the answer.
#include <vector>

#include "platform/sys/install_settings.h"
#include "sim/sim_internal.h"

namespace {

constexpr uint8_t kRefused = 0x14;

uint16_t Le16(const std::vector<uint8_t>& f, size_t at) {
  return static_cast<uint16_t>(f[at] | (f[at + 1] << 8));
}

bool GuardWords(uint16_t& g1, uint16_t& g2) {
  std::vector<std::vector<uint8_t>> v;
  if (!Sys_Install_GetGenerated({"FineTuneGuard1", "FineTuneGuard2"}, 2, v)) return false;
  g1 = static_cast<uint16_t>((v[0][0] << 8) | v[0][1]);
  g2 = static_cast<uint16_t>((v[1][0] << 8) | v[1][1]);
  return true;
}

}  // namespace

bool Sim_TuneReply(const std::vector<uint8_t>& f, std::vector<uint8_t>& reply) {
  if (f.size() < 5 || f[2] != 0x41 || f[3] != 0x63 || f[0] != 0x65) return false;
  uint16_t g1 = 0, g2 = 0;
  const bool whole = f.size() >= 15 && f[4] >= 10;
  if (!whole || !GuardWords(g1, g2) || Le16(f, 7) != g1 || Le16(f, 9) != g2) {
    reply = {gSim.module->replyId, gSim.module->idSub, kRefused, 0x63, 1, 0};
    return true;
  }
  gSim.tuneSetPoints.push_back(SimTuneSetPoint{g1, g2, Le16(f, 11), Le16(f, 13)});
  std::vector<uint8_t> sample = Sim_Block(0x65, 0x41, 0x01);
  if (sample.empty()) sample.assign(16, 0);
  sample = Sim_LiveAnswer(0x65, sample);
  reply = Sim_ReplyFrame(0x41, 0x63, sample);
  return true;
}

const std::vector<SimTuneSetPoint>& Sim_TuneSetPoints() { return gSim.tuneSetPoints; }
