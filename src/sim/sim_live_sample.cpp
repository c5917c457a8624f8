// The live samples a speed-control and an idle-control module answer to Cmd
// 0x41 / 1 (layouts in sim.h): the values the captures read.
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

std::vector<uint8_t> Sim_J1939LiveSampleBlock(const SimJ1939Sample& s) {
  std::vector<uint8_t> d(0x40, 0);
  PutBe16(d, 13, s.load);
  PutBe16(d, 15, s.speed);
  PutBe16(d, 17, s.w17);
  PutBe16(d, 19, s.w19);
  PutBe16(d, 21, s.w21);
  const uint32_t totals[] = {s.distance, s.fuel, s.idle};
  for (size_t i = 0; i < 3; ++i) {
    PutBe16(d, 23 + 4 * i, static_cast<uint16_t>(totals[i] >> 16));
    PutBe16(d, 25 + 4 * i, static_cast<uint16_t>(totals[i]));
  }
  d[35 - 5] = s.gear;
  d[36 - 5] = s.flags;
  return d;
}
