// The live samples a speed-control and an idle-control module answer to Cmd
// 0x41 / 1 (layouts in sim.h): the values the captures read.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/sys/clock.h"
#include "sim/sim_internal.h"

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
  Sim_MarkLiveSweep(address, SimSweepLayout::Plain);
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
  Sim_MarkLiveSweep(address, SimSweepLayout::Can);
}

std::vector<uint8_t> Sim_ChassisCanSampleBlock(const SimChassisCanSample& s, bool pwmApps) {
  std::vector<uint8_t> d = Sim_LiveSampleBlock();
  d.resize(84, 0);
  const size_t m = pwmApps ? 47 : 43, a = m + 30;
  PutLe16(d, m, s.land);
  PutLe16(d, m + 2, s.engine);
  PutLe16(d, m + 4, s.throttle);
  d[m + 6 - 5] = s.gear;
  d[m + 7 - 5] = s.park;
  d[m + 8 - 5] = s.foot;
  d[m + 9 - 5] = s.coolant;
  PutLe16(d, m + 10, s.oilPressure);
  PutLe16(d, m + 12, s.oilTemp);
  PutLe16(d, m + 14, s.transTemp);
  PutLe16(d, m + 16, s.fuel);
  d[m + 18 - 5] = s.switches;
  PutLe16(d, a, s.land2);
  PutLe16(d, a + 2, s.auxSpeed);
  PutLe16(d, a + 4, s.ignition);
  PutLe16(d, a + 6, s.steering);
  PutLe16(d, a + 8, s.selectedGear);
  d[a + 10 - 5] = s.altBrake;
  return d;
}

void Sim_SetChassisCanSample(uint8_t address, const SimChassisCanSample& sample, bool pwmApps) {
  Sim_SetBlock(address, 0x41, 0x01, Sim_ChassisCanSampleBlock(sample, pwmApps));
  Sim_MarkLiveSweep(address, pwmApps ? SimSweepLayout::ChassisCanPwm : SimSweepLayout::ChassisCan);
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
  Sim_MarkLiveSweep(address, SimSweepLayout::Idle);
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

std::vector<uint8_t> Sim_IoMonitorSampleBlock(const SimIoStatus& st, bool pwm) {
  std::vector<uint8_t> d = Sim_LiveSampleBlock();
  d.resize(66, 0);
  const size_t b = pwm ? 27 : 23;
  const uint16_t words[] = {st.s1,
                            st.s2,
                            st.s3,
                            st.apps1,
                            st.apps2,
                            st.period,
                            st.s4,
                            static_cast<uint16_t>(st.ax),
                            static_cast<uint16_t>(st.ay),
                            static_cast<uint16_t>(st.az)};
  for (size_t k = 0; k < std::size(words); ++k) PutLe16(d, b + 2 * k, words[k]);
  PutLe16(d, b + 40, st.s5);
  PutLe16(d, b + 42, st.s6);
  return d;
}

void Sim_SetIoMonitorSample(uint8_t address, const SimIoStatus& status, bool pwm) {
  Sim_SetBlock(address, 0x41, 0x01, Sim_IoMonitorSampleBlock(status, pwm));
  Sim_MarkLiveSweep(address, pwm ? SimSweepLayout::IoMonitorPwm : SimSweepLayout::IoMonitor);
}

void Sim_SetImpactAxes(uint8_t address, int16_t x, int16_t y, int16_t z, int first) {
  std::vector<uint8_t> d = Sim_Block(address, 0x41, 0x01);
  const size_t end = static_cast<size_t>(first) + 6 - 5;
  if (d.size() < end) d.resize(std::max<size_t>(end, 16), 0);
  const int16_t counts[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) PutBe16(d, static_cast<size_t>(first + 2 * k), static_cast<uint16_t>(counts[k]));
  Sim_SetBlock(address, 0x41, 0x01, d);
}

// ---- The live sweep ----
//
// One position p (0 to 1) moves every swept value: a triangle of 40 s,
// stepped once a second, so that a value holds for a second and a screen
// polling four times a second shows each step. From p:
//   pedal   0.5 V + 4 V x p on APPS1, 5 V less that on APPS2 (counts of
//           the module's A/D scale), 0.5 to 4.5 V
//   speed   200 Hz x p from the speed sensor (period 62500 / Hz in 16 us
//           counts; 0, no signal, at p = 0), 0 to 200 Hz
//   engine  800 + 1200 rpm x p, 800 to 2000 rpm (J1939 counts of 1/8 rpm)
// The layouts' further values are in docs/simulator.md.

namespace {

constexpr uint64_t kSweepPeriodS = 40;

uint16_t SweepCounts(double volts) {
  return static_cast<uint16_t>(std::lround(std::clamp(volts, 0.0, 5.0) * Sim_AdcFullCount() / 5));
}
uint16_t SweepPeriod(double hz) { return hz <= 0 ? 0 : static_cast<uint16_t>(std::lround(62500 / hz)); }

// Writes v at a frame offset of the sample when the sample reaches it.
void SweepLe16(std::vector<uint8_t>& d, size_t frameOffset, uint16_t v) {
  if (frameOffset - 4 < d.size()) PutLe16(d, frameOffset, v);
}
void SweepBe16(std::vector<uint8_t>& d, size_t frameOffset, uint16_t v) {
  if (frameOffset - 4 < d.size()) PutBe16(d, frameOffset, v);
}
void SweepByte(std::vector<uint8_t>& d, size_t frameOffset, uint8_t v) {
  if (frameOffset - 5 < d.size()) d[frameOffset - 5] = v;
}

}  // namespace

void Sim_SetLiveSweep(bool on) {
  gSim.liveSweep = on;
  gSim.liveSweepFromMs = Sys_MonotonicMs();
}

bool Sim_LiveSweepOn() { return gSim.liveSweep; }

double Sim_LiveSweepPosition(uint64_t ms) {
  const uint64_t s = (ms / 1000) % kSweepPeriodS, half = kSweepPeriodS / 2;
  return static_cast<double>(s < half ? s : kSweepPeriodS - s) / static_cast<double>(half);
}

void Sim_MarkLiveSweep(uint8_t address, SimSweepLayout layout) { gSim.sweepLayouts[address] = layout; }

std::vector<uint8_t> Sim_LiveAnswer(uint8_t address, std::vector<uint8_t> d) {
  const auto layout = gSim.sweepLayouts.find(address);
  if (!gSim.liveSweep || layout == gSim.sweepLayouts.end()) return d;
  const double p = Sim_LiveSweepPosition(Sys_MonotonicMs() - gSim.liveSweepFromMs);
  const double pedal = 0.5 + 4.0 * p, hz = 200 * p, rpm = 800 + 1200 * p;
  const uint16_t apps1 = SweepCounts(pedal), apps2 = SweepCounts(5.0 - pedal), period = SweepPeriod(hz);
  const uint16_t engine = static_cast<uint16_t>(std::lround(rpm * 8));
  const uint16_t land = static_cast<uint16_t>(std::lround(20 * p * 256));
  switch (layout->second) {
    case SimSweepLayout::Plain:
    case SimSweepLayout::Can:
    case SimSweepLayout::ChassisCan:
    case SimSweepLayout::ChassisCanPwm:
    case SimSweepLayout::IoMonitor:
    case SimSweepLayout::IoMonitorPwm:
      // The steady-throttle part every speed-control layout starts with.
      SweepBe16(d, 5, apps1);
      SweepBe16(d, 7, apps2);
      SweepBe16(d, 9, period);
      break;
    case SimSweepLayout::Idle:
      SweepBe16(d, 5, apps1);
      SweepBe16(d, 7, apps2);
      SweepBe16(d, 15, SweepPeriod(25 + 50 * p));  // the engine signal, 25 to 75 Hz
      break;
    case SimSweepLayout::J1939:
      SweepBe16(d, 13, static_cast<uint16_t>(std::lround(20 + 60 * p)));  // load, 20 to 80 %
      SweepBe16(d, 15, engine);
      break;
    case SimSweepLayout::ZoneState:
      // The speed the receiver reports (low nibble), 0 to 15; its CAN fault
      // code (high nibble) as held.
      if (d.size() > 18 - 5) d[18 - 5] = static_cast<uint8_t>((d[18 - 5] & 0xF0) | std::lround(15 * p));
      break;
  }
  switch (layout->second) {
    case SimSweepLayout::Can:
      SweepLe16(d, 29, apps1);
      SweepLe16(d, 31, apps2);
      // Frame bytes 43-46 are also the chassis CAN screen's land and engine
      // speeds: the land speed 0 to 20 km/h (1/256 km/h), the tachometer
      // count the engine speed.
      SweepLe16(d, 43, land);
      SweepLe16(d, 45, engine);
      SweepLe16(d, 67, period);
      SweepLe16(d, 69, SweepPeriod(0.8 * hz));
      break;
    case SimSweepLayout::ChassisCan:
    case SimSweepLayout::ChassisCanPwm: {
      const size_t m = layout->second == SimSweepLayout::ChassisCanPwm ? 47 : 43;
      SweepLe16(d, m, land);
      SweepLe16(d, m + 2, engine);
      SweepByte(d, m + 9, static_cast<uint8_t>(std::lround(40 + 60 + 30 * p)));  // coolant, 60 to 90 degC
      break;
    }
    case SimSweepLayout::IoMonitor:
    case SimSweepLayout::IoMonitorPwm: {
      const size_t b = layout->second == SimSweepLayout::IoMonitorPwm ? 27 : 23;
      SweepLe16(d, b + 6, apps1);
      SweepLe16(d, b + 8, apps2);
      SweepLe16(d, b + 10, period);
      break;
    }
    default: break;
  }
  return d;
}
