// The vehicle CAN bus a speed-control module hears, and its CAN decode
// functions behind Cmd 0x41 at address 0x65 (sim.h).
//
// Reply data, by frame byte (multi-byte values low byte first):
//   0x14  5 block, 6 count, 7 status (bit 0 error warning, bit 1 error
//         passive), 8 receive errors, 9 transmit errors, 10 0, 11.. the
//         block's identifiers, 4 bytes each
//   0x1A  7-9 as 0x14, 11-14 the captured identifier, 15-22 its data,
//         23-24 its period
//   0x1C  7-8 activity, 9-40 sixteen intervals, 41-42 0
//   0x18, 0x16  one 0 byte
#include <algorithm>

#include "sim/sim_internal.h"

namespace {

SimCanBus gBus;
SimCanModuleState gModule;
size_t gTimingNext = 0;

constexpr uint8_t kAddr = 0x65;

bool AtBusRate() { return gModule.captureKbps != 0 && gModule.captureKbps == gBus.kbps && !gBus.frames.empty(); }

void Status(std::vector<uint8_t>& d) {
  // Frame bytes 7 to 9 at data offsets 2 to 4.
  if (AtBusRate()) {
    d[2] = 0;
    d[3] = 0;
    d[4] = 0;
  } else {
    d[2] = 0x03;
    d[3] = 128;
    d[4] = 8;
  }
}

void Le(std::vector<uint8_t>& d, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) d[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> IdBlock(uint8_t block) {
  const size_t listed = AtBusRate() ? std::min<size_t>(gBus.frames.size(), 255) : 0;
  const int announced = AtBusRate() ? (gBus.announced >= 0 ? gBus.announced : static_cast<int>(listed)) : 0;
  const size_t from = std::min<size_t>(29u * block, listed);
  const size_t n = std::min<size_t>(29, listed - from);
  std::vector<uint8_t> d(6 + 4 * n, 0);
  d[0] = block;
  d[1] = static_cast<uint8_t>(std::clamp(announced, 0, 255));
  Status(d);
  for (size_t i = 0; i < n; ++i) Le(d, 6 + 4 * i, gBus.frames[from + i].id, 4);
  return d;
}

std::vector<uint8_t> Poll() {
  std::vector<uint8_t> d(20, 0);
  Status(d);
  Le(d, 6, gModule.captureId, 4);
  if (AtBusRate())
    for (const SimCanFrame& f : gBus.frames)
      if (f.id == gModule.captureId) {
        std::copy(f.data.begin(), f.data.end(), d.begin() + 10);
        Le(d, 18, f.periodTicks, 2);
        break;
      }
  return d;
}

SimCanTiming BitTimeSample() {
  SimCanTiming t;
  if (gBus.frames.empty() || gBus.kbps == 0) return t;
  static const uint16_t kBits[16] = {1, 2, 1, 1, 3, 1, 2, 5, 1, 1, 2, 1, 4, 1, 1, 2};
  const auto bit = static_cast<uint16_t>(48000 / gBus.kbps);
  t.activity = 1;
  for (size_t i = 0; i < 16; ++i) t.intervals[i] = static_cast<uint16_t>(bit * kBits[i]);
  return t;
}

std::vector<uint8_t> Timing() {
  SimCanTiming t = BitTimeSample();
  if (!gBus.timings.empty()) {
    t = gBus.timings[std::min(gTimingNext, gBus.timings.size() - 1)];
    if (gTimingNext < gBus.timings.size()) ++gTimingNext;
  }
  std::vector<uint8_t> d(38, 0);
  Le(d, 2, t.activity, 2);
  for (size_t i = 0; i < 16; ++i) Le(d, 4 + 2 * i, t.intervals[i], 2);
  d.resize(std::min<size_t>(gBus.timingLength, kSimMaxBlockData));
  return d;
}

}  // namespace

// The truck's bus runs at the rate the speed-control profiles' CAN
// definitions name (500 kbit/s, main block), and carries the 29-bit
// identifier 0x100 they decode besides the J1939 and 11-bit traffic.
SimCanBus Sim_DefaultCanBus() {
  SimCanBus b;
  b.kbps = 500;
  b.frames = {
      {0x80FDD600u, {0x00, 0x00, 0xFC, 0x01, 0x10, 0x00, 0xFF, 0xFF}, 9375},  // joystick, 50 ms
      {0x80FEF100u, {0xF3, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00}, 18750},  // vehicle speed, 100 ms
      {0x80F00400u, {0xF0, 0x7D, 0x80, 0xA0, 0x0F, 0x00, 0xF0, 0xFF}, 1875},  // engine, 10 ms
      {0x1A2, {0x00, 0x00, 0x32, 0x00, 0x00, 0x00, 0x00, 0x00}, 3750},       // pedal, 20 ms
      {0x190, {0x00, 0x00, 0x10, 0x27, 0x00, 0x00, 0x00, 0x00}, 3750},       // speed, 20 ms
      {0x80000100u, {0x00, 0x00, 0x00, 0x80, 0x0C, 0x00, 0x00, 0x00}, 9375},  // the module's message, 50 ms
  };
  return b;
}

void Sim_SetCanBus(const SimCanBus& bus) {
  gBus = bus;
  gTimingNext = 0;
}

SimCanModuleState Sim_CanModuleState() { return gModule; }

void Sim_CanBusClear() {
  gBus = Sim_DefaultCanBus();
  gModule = SimCanModuleState{};
  gTimingNext = 0;
}

bool Sim_CanBusReply(const std::vector<uint8_t>& f, std::vector<uint8_t>& reply) {
  if (f.size() < 6 || f[0] != kAddr || f[2] != 0x41 || !gSim.module || gSim.module->address != kAddr) return false;
  const uint8_t sub = f[3];
  auto at = [&f](size_t k) -> uint8_t { return k < f.size() ? f[k] : 0; };
  switch (sub) {
    case 0x18:
      gModule.captureId = static_cast<uint32_t>(at(5) | at(6) << 8 | at(7) << 16) | static_cast<uint32_t>(at(8)) << 24;
      gModule.captureKbps = static_cast<uint16_t>(at(9) | at(10) << 8);
      gModule.captureSample = at(11);
      reply = Sim_ReplyFrame(0x41, sub, {0});
      return true;
    case 0x14: reply = Sim_ReplyFrame(0x41, sub, IdBlock(at(5))); return true;
    case 0x1A: reply = Sim_ReplyFrame(0x41, sub, Poll()); return true;
    case 0x16:
      gModule.can2Kbps = static_cast<uint16_t>(at(5) | at(6) << 8);
      gModule.can2Sample = at(7);
      reply = Sim_ReplyFrame(0x41, sub, {0});
      return true;
    case 0x1C: reply = Sim_ReplyFrame(0x41, sub, Timing()); return true;
    default: return false;
  }
}
