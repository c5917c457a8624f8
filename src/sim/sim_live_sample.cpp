// The live samples a speed-control and an idle-control module answer to Cmd
// 0x41 / 1 (layouts in sim.h): the values the captures read.
#include <algorithm>

#include "sim/sim.h"

namespace {

void PutLe16(std::vector<uint8_t>& d, size_t frameOffset, uint16_t v) {
  d[frameOffset - 5] = static_cast<uint8_t>(v);
  d[frameOffset - 4] = static_cast<uint8_t>(v >> 8);
}

void PutBe16(std::vector<uint8_t>& d, size_t frameOffset, uint16_t v) {
  d[frameOffset - 5] = static_cast<uint8_t>(v >> 8);
  d[frameOffset - 4] = static_cast<uint8_t>(v);
}

}  // namespace

std::vector<uint8_t> Sim_LiveSampleBlock(const SimLiveSample& sample) {
  std::vector<uint8_t> d(0x40, 0);
  PutBe16(d, 5, sample.apps1);
  PutBe16(d, 7, sample.apps2);
  PutBe16(d, 9, sample.period);
  PutBe16(d, 11, sample.mast);
  PutBe16(d, 13, sample.tilt);
  PutBe16(d, 15, sample.pwm1);
  PutBe16(d, 17, sample.pwm2);
  PutBe16(d, 19, sample.pwmPeriod);
  return d;
}

void Sim_SetLiveSample(uint8_t address, const SimLiveSample& sample) {
  Sim_SetBlock(address, 0x41, 0x01, Sim_LiveSampleBlock(sample));
}

std::vector<uint8_t> Sim_CanLiveSampleBlock(const SimCanLiveSample& s) {
  std::vector<uint8_t> d = Sim_LiveSampleBlock(s.base);
  d.resize(80, 0);
  PutLe16(d, 29, s.apps1);
  PutLe16(d, 31, s.apps2);
  PutLe16(d, 45, s.tach);
  d[49 - 5] = s.gear;
  d[50 - 5] = s.park;
  d[51 - 5] = s.foot;
  d[63 - 5] = s.dirSelected;
  d[64 - 5] = s.dirVehicle;
  PutLe16(d, 67, s.period1);
  PutLe16(d, 69, s.period2);
  d[71 - 5] = s.steer;
  d[72 - 5] = s.oper;
  PutLe16(d, 77, s.aux);
  d[83 - 5] = s.altFoot;
  return d;
}

void Sim_SetCanLiveSample(uint8_t address, const SimCanLiveSample& sample) {
  Sim_SetBlock(address, 0x41, 0x01, Sim_CanLiveSampleBlock(sample));
}

std::vector<uint8_t> Sim_IdleLiveSampleBlock(const SimIdleLiveSample& sample) {
  std::vector<uint8_t> d(0x40, 0);
  PutBe16(d, 5, sample.apps1);
  PutBe16(d, 7, sample.apps2);
  PutBe16(d, 15, sample.period);
  return d;
}

void Sim_SetIdleLiveSample(uint8_t address, const SimIdleLiveSample& sample) {
  Sim_SetBlock(address, 0x41, 0x01, Sim_IdleLiveSampleBlock(sample));
}

void Sim_SetImpactAxes(uint8_t address, int16_t x, int16_t y, int16_t z, int first) {
  std::vector<uint8_t> d = Sim_Block(address, 0x41, 0x01);
  const size_t end = static_cast<size_t>(first) + 6 - 5;
  if (d.size() < end) d.resize(std::max<size_t>(end, 16), 0);
  const int16_t counts[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) PutBe16(d, static_cast<size_t>(first + 2 * k), static_cast<uint16_t>(counts[k]));
  Sim_SetBlock(address, 0x41, 0x01, d);
}
