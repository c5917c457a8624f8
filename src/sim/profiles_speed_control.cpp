// Module profiles with speed-control settings: each builds on the
// identification profile of its family (profiles_identification.cpp) and
// adds the main settings block and, for structure generation 2, the seven
// extended blocks, with the values the decoder tests read back.
//
// Frame offsets count from the reply's first byte (data begin at 5). The
// first-generation and structure-0/1 layouts are high byte first, structure
// generation 2 and its blocks low byte first. Bytes not named stay 0.
#include <algorithm>
#include <cstddef>

#include "sim/sim_internal.h"

namespace {

struct SpeedControlBlock {
  std::vector<uint8_t> d;
  explicit SpeedControlBlock(std::vector<uint8_t> from) : d(std::move(from)) { d.resize(0x7B, 0); }
  SpeedControlBlock() : d(0x7B, 0) {}
  SpeedControlBlock& B(int off, uint8_t v) {
    d[static_cast<size_t>(off - 5)] = v;
    return *this;
  }
  SpeedControlBlock& Or(int off, uint8_t v) { return B(off, static_cast<uint8_t>(d[static_cast<size_t>(off - 5)] | v)); }
  SpeedControlBlock& Be16(int off, uint16_t v) { return B(off, static_cast<uint8_t>(v >> 8)).B(off + 1, static_cast<uint8_t>(v)); }
  SpeedControlBlock& Le16(int off, uint16_t v) { return B(off, static_cast<uint8_t>(v)).B(off + 1, static_cast<uint8_t>(v >> 8)); }
  SpeedControlBlock& Le32(int off, uint32_t v) { return Le16(off, static_cast<uint16_t>(v)).Le16(off + 2, static_cast<uint16_t>(v >> 16)); }
  uint32_t GetLe32(int off) const {
    const size_t i = static_cast<size_t>(off - 5);
    return d[i] | (d[i + 1] << 8) | (d[i + 2] << 16) | (static_cast<uint32_t>(d[i + 3]) << 24);
  }
};

// The identification profile's seed, and the steady-throttle live sample.
void SeedBase(const char* identProfile) {
  Sim_FindModule(identProfile)->seed();
  Sim_SetLiveSample(0x65);
}

// First generation, module 0x62 (traction): the main block is the
// identification reply. Option byte 13 adds speed 2, inching and speed
// tuning; scale bytes 59-62 = 1, 0x80, 2, 0 (1.5 as a plain 8.24 gain; the
// module calibrates itself, so with speed tuning 512 / 0x0200 = 1.0).
// The APPS2 thresholds (7-8, 11-12) are those of their APPS1 on the pedal
// calibration (39-46), as the settings make them: speed 1's 1024 lies
// beyond WOT, so APPS2 is WOT APPS2 (800); speed 2's 256 gives 250. The
// turn-off delay (37-38) is 2.5 s: a module takes 2 s at least.
void SeedArdoGen1Settings() {
  SeedBase("ardo-gen1");
  SpeedControlBlock b(Sim_Block(0x65, 0x80, 0));
  b.Be16(5, 1024).Be16(7, 800).Be16(9, 256).Be16(11, 250).Or(13, 0x0F).B(14, 0x11);
  b.Be16(15, 625).Be16(17, 1250).Be16(19, 2500).Be16(21, 5000).Be16(23, 1000).Be16(25, 2000).Be16(27, 3000)
      .Be16(29, 4000).Be16(31, 25).B(33, 0x5A).Be16(37, 250).Be16(39, 820).Be16(41, 800).Be16(43, 205)
      .Be16(45, 200).Be16(49, 0x1234).B(51, 5).B(52, 6).B(53, 7).B(54, 8).Be16(55, 625).B(57, 9).B(58, 10)
      .B(59, 1).B(60, 0x80).B(61, 0x02).B(62, 0);
  Sim_SetBlock(0x65, 0x80, 0, b.d);
}

// Gen 2, structure generation 0 (electric fork lift): the main block is the
// identification reply. Option word 0x0019 (speed 2, tuning of speeds 1
// and 2), status 0x0100 (fault), scale divisor 0x0200 (1.0). Option byte
// 7 is 0x40 (the accelerator-pedal idle switch): its bit 0, traction, is
// held only by a module with the traction feature. With the idle switch the
// APPS2 thresholds of speeds 1 and 2 (45-46, 49-50) are WOT APPS2 (800),
// their APPS1 lying above the switch's transition voltage. Throttle tuning
// sets 2 and 3 hold maximum throttles of 0 % (205, idle APPS1), not the
// counts below idle that would read as negative percentages.
void SeedArdoGen2S0Settings() {
  SeedBase("ardo-gen2-s0");
  SpeedControlBlock b(Sim_Block(0x65, 0x80, 0));
  b.B(7, 0x40).B(8, 0x22).Be16(9, 250).Be16(11, 820).Be16(13, 800).Be16(15, 205).Be16(17, 200).Be16(19, 0)
      .B(21, 3).B(22, 4).Be16(23, 1000).Be16(25, 625).Be16(27, 77).Be16(29, 625).Be16(31, 512).Be16(33, 312)
      .Be16(35, 600).Be16(39, 0x0019).Be16(41, 0x0100);
  for (int i = 0; i < 6; ++i) b.Be16(43 + 2 * i, static_cast<uint16_t>(100 + i));
  b.Be16(45, 800).Be16(49, 800);
  for (int i = 0; i < 6; ++i) b.Be16(55 + 2 * i, static_cast<uint16_t>(625 * (i + 1)));
  for (int i = 0; i < 6; ++i) b.Be16(67 + 2 * i, static_cast<uint16_t>(1000 + i));
  b.Be16(79, 25).Be16(81, 30).B(99, 0x02).B(100, 0x00);
  for (int off : {85, 89, 93, 97}) b.Be16(off, 205);
  Sim_SetBlock(0x65, 0x80, 0, b.d);
}

// The same electric fork lift with Gen 2 traction and APPS capture (option
// byte 0xCB: traction, APPS capture, wide band, smoothing, Gen 2 traction;
// traction switched on, bit 0 of byte 7;
// capability 0x8003 without throttle tuning, whose sets 2 and 3 would take
// the same bytes),
// traction at maximum steering angle on (option word bit 14) and its set in
// bytes 83-98: transition 64, ramps 5 and 3
// steps, noise count 1000, gain 300, throttle increments 1024 (20 mV), the
// steering voltages 1.0, 2.5 and 4.0 V as 1024-count A/D values; the live
// sample's steering word (bytes 17-18) reads 2.5 V.
void SeedArdoGen2S0Steering() {
  SeedArdoGen2S0Settings();
  SpeedControlBlock b(Sim_Block(0x65, 0x80, 0));
  b.B(6, 0xCB).Or(7, 0x01).B(38, 0x03).Be16(39, 0x4019).Be16(83, 64).B(85, 5).B(86, 3).Be16(87, 1000).Be16(89, 300).Be16(91, 1024).Be16(93, 205)
      .Be16(95, 512).Be16(97, 819);
  Sim_SetBlock(0x65, 0x80, 0, b.d);
  SimLiveSample sample;
  sample.pwm2 = 512;
  Sim_SetLiveSample(0x65, sample);
}

// Structure generation 1 (maintenance timer module): the main block is the
// second read. Capability word 0x002001 (speed 1-to-2 transitions, speed
// tuning), option bytes 0x00 0x04 0x03 (speed 4 tuned, speeds 2 and 3; the
// moving-speed bit 20 only with the moving-speed capability), status 0x0020
// (fault by bit 5).
// Its identification holds the settings word as PROGRAM writes it for a
// module with Gen 2 traction and no 3-speed smoothing (traction on, and
// traction for speeds 1-4, bits 3-5 and 12: 0x001039), the lift truck ID
// 0 (READ takes 0xFFFF as 0) and the throttle increments 0xFFFF (READ
// takes a count of 0 as 65535).
void SeedArdoS1Settings() {
  SeedBase("ardo-s1-maint");
  SpeedControlBlock id(Sim_Block(0x65, 0x80, 0));
  // A turn-off delay of 2.5 s (15-16): a module takes 2 s at least.
  id.B(12, 0x00).B(13, 0x10).B(14, 0x39).Be16(15, 250).Be16(25, 0).Be16(71, 0xFFFF);
  Sim_SetBlock(0x65, 0x80, 0, id.d);
  SpeedControlBlock b;
  b.B(5, 0x00).B(6, 0x20).B(7, 0x01).B(8, 0x00).B(9, 0x04).B(10, 0x03).Be16(11, 0x0020);
  for (int i = 0; i < 6; ++i) b.Be16(13 + 2 * i, static_cast<uint16_t>(512));
  for (int i = 0; i < 6; ++i) b.Be16(25 + 2 * i, 625);
  for (int i = 0; i < 6; ++i) b.Be16(37 + 2 * i, 1000);
  b.Be16(49, 25).Be16(51, 50).Be16(59, 1000).Be16(61, 100).Be16(63, 256).Be16(65, 256).Be16(67, 625)
      .Be16(73, 1250).Be16(75, 2000).Be16(77, 3000).Be16(79, 75).B(83, 0x02).B(84, 0x00);
  Sim_SetBlock(0x65, 0x00, 0, b.d);
}

// Structure generation 2 with all seven extended blocks: the joystick
// profile's identification with the block features switched on
// (capability bits 27 zone stop, 22 chassis CAN on CAN 2, 20 throttle ramp;
// extended bits 1 aux ignition, 4 forward/reverse speeds 1-8, 6 plugging
// settings, 7 aux tach at engine off). Its live sample carries what the
// chassis CAN screen reads of a warm 24 V truck (J1939 scales, low byte
// first): throttle 20 % (47-48: 50), coolant 85 C (52: 125), oil pressure
// 45 psi (53-54: 1241), oil 90 C and transmission 80 C (55-58: 11616,
// 11296, 1/32 C above -273 C), fuel 75 % (59-60: 188), the aux ignition
// count 480 (77-78: 24.00 V at 0.05 V a count, also the CAN parameter
// screen's aux ignition) and the steering straight ahead (79-80: 32000).
void SeedArdoS2Settings() {
  SeedBase("ardo-gen2-xds");
  SimCanLiveSample live;
  live.aux = 480;
  Sim_SetCanLiveSample(0x65, live);
  {
    std::vector<uint8_t> d = Sim_Block(0x65, 0x41, 0x01);
    const auto le16 = [&d](int at, uint16_t v) {
      d[static_cast<size_t>(at - 5)] = static_cast<uint8_t>(v);
      d[static_cast<size_t>(at - 4)] = static_cast<uint8_t>(v >> 8);
    };
    le16(47, 50);
    d[52 - 5] = 125;
    le16(53, 1241);
    le16(55, 11616);
    le16(57, 11296);
    le16(59, 188);
    le16(79, 32000);
    Sim_SetBlock(0x65, 0x41, 0x01, d);
    Sim_MarkLiveSweep(0x65, SimSweepLayout::Can);  // a block set anew sweeps no more
  }
  SpeedControlBlock id(Sim_Block(0x65, 0x80, 0));
  id.Le32(9, id.GetLe32(9) | (1u << 27) | (1u << 22) | (1u << 20));
  id.Le32(73, id.GetLe32(73) | (1u << 1) | (1u << 4) | (1u << 6) | (1u << 7));
  // The calibration of the dual joystick it reports (4096 counts to 5 V):
  // both sensors neutral at 2.5 V (2048), forward WOT 4.5 V (3686) on track
  // 1, reverse WOT 0.5 V (410) on track 2; the throttle output the same.
  id.Le16(21, 3686).Le16(23, 410).Le16(25, 2048).Le16(27, 2048);
  id.Le16(29, 3686).Le16(31, 410).Le16(33, 2048).Le16(35, 2048);
  // Throttle tuning sets 2 and 3 are off; their maximum throttles hold 0 %,
  // count 102 of the percent scale (102 to 921), not a count below it.
  for (int off : {55, 59, 63, 67}) id.Le16(off, 102);
  // The settings identity's spare byte (126) holds 0, as PROGRAM writes it.
  id.B(126, 0);
  Sim_SetBlock(0x65, 0x80, 0, id.d);

  // Option word 0x00810017: the park-brake input on speed B's pin (bit 23)
  // with speed B's own input off (bit 18 clear), as the module holds them.
  // The status word holds the CAN 1 slave number 10 (bits 4-7), the only
  // bits it carries.
  SpeedControlBlock m;
  m.Le32(5, 0x00006000).Le32(9, 0x00810017).Le16(13, 0x00A0);
  // The APPS1 and APPS2 counts of speeds 1-4 (300-330 twice: the throttle
  // output's calibration is the joystick's, so APPS2 holds APPS1's count).
  for (int i = 0; i < 8; ++i) m.Le16(15 + 2 * i, static_cast<uint16_t>(300 + 10 * (i % 4)));
  for (int i = 0; i < 4; ++i) m.Le16(31 + 2 * i, 625).Le16(39 + 2 * i, 1250);
  for (int i = 0; i < 8; ++i) m.Le16(47 + 2 * i, 1000);
  // Speed 1 is tuned: its delay words are the gains Ki 54 and Kd 80 beside
  // Kp 1250 (the Off period word), those of a tuned truck (Ki modulation
  // 22 % and Kd modulation 4 % of the speed limit's APPS1 300 counts).
  m.Le16(47, 54).Le16(55, 80);
  m.Le16(63, 25).Le16(65, 50).Le16(67, 75);
  for (int i = 0; i < 10; ++i) m.B(69 + i, static_cast<uint8_t>(i + 1));
  // The zone priorities of the six zones, distinct and within 1 to 6 as a
  // six-zone module holds them: zone 1 lowest (byte 74) to zone 6 (75).
  m.B(71, 4).B(72, 3).B(73, 2).B(74, 1).B(75, 6).B(76, 5);
  m.B(79, 3).B(80, 1).Le16(81, 200).Le16(83, 625).Le16(85, 0xFF00).Le16(87, 0x0A0B).Le16(95, 12).B(97, 2).B(98, 1)
      .B(99, 0x05).Le16(101, 0x6901).Le16(103, 0).Le16(105, 0x2105).Le16(107, 0x4321).Le16(109, 512)
      .Le16(111, 500).B(113, 0x01).B(114, 2).B(115, 4).B(116, 0x21).B(117, 0x00).B(118, 0x01).B(119, 0x00)
      .B(120, 0x80).Le16(121, 500).B(123, 87).B(124, 1).B(125, 1).B(126, 5);
  Sim_SetBlock(0x65, 0x00, 0, m.d);

  // Block 1: speeds 5-8 on, anti-saturation 5 and 6, inputs C and D, land
  // speed; fault word 0, as PROGRAM writes it; CAN section with a single
  // gear identifier (count 1), as a plugging module without CAN-based APPS
  // holds it.
  SpeedControlBlock b1;
  b1.Le32(5, 0x11111111).Le32(9, 0x0004330F).Le16(13, 0x0000);
  for (int i = 0; i < 8; ++i) b1.Le16(15 + 2 * i, static_cast<uint16_t>(400 + 10 * (i % 4)));
  for (int i = 0; i < 4; ++i) b1.Le16(31 + 2 * i, 625).Le16(39 + 2 * i, 1234);
  for (int i = 0; i < 8; ++i) b1.Le16(47 + 2 * i, 1000);
  for (int i = 0; i < 4; ++i) b1.Le16(63 + 2 * i, 25);
  b1.B(71, 5).B(72, 6).B(73, 7).B(74, 8).Le16(77, 15).B(79, 3).B(80, 4).B(81, 1).B(82, 2).B(83, 3).B(84, 4)
      .Le16(85, 1).Le32(87, 0x18FEF100);
  Sim_SetBlock(0x65, 0x00, 1, b1.d);

  // Block 2: ramps, 16-byte chassis CAN structure, I/O logic, aux ignition
  // from the CAN bus with aux tach at engine off.
  SpeedControlBlock b2;
  b2.Le32(5, 0x22222222).Le32(9, 0x00000105);
  for (int i = 0; i < 12; ++i) b2.Le16(15 + 2 * i, i % 2 == 0 ? 2048 : 256);
  b2.Le16(39, 0).Le16(41, 7).B(44, 1).B(45, 3).B(46, 2).Le32(47, 0x98FEF100).Le16(51, 900).Le16(53, 100)
      .Le16(55, 2048);
  for (int i = 0; i < 44; ++i) b2.B(57 + i, static_cast<uint8_t>(0xA0 + i));
  // The I/O logic flags 0xA5A4 (61-62) switch off the functions whose input
  // bytes are 63, 65-67, 69-70, 77, 79, 81 and 83: a module holds 0 there,
  // as every PROGRAM writes the structure.
  for (int off : {63, 65, 66, 67, 69, 70, 77, 79, 81, 83}) b2.B(off, 0);
  b2.B(109, 0x0C).B(110, 0x88);
  Sim_SetBlock(0x65, 0x00, 2, b2.d);

  // Block 3: plugging switches 03 03, I/O options FE 12 (bit 0 is the
  // customer ECM CAN switch, off on this module), customer CAN 0x1234.
  SpeedControlBlock b3;
  b3.Le32(5, 0x33333333).B(15, 3).B(16, 3).B(17, 0x40).B(59, 0xFE).B(60, 0x12).Le16(83, 0x1234);
  Sim_SetBlock(0x65, 0x00, 3, b3.d);

  // Block 4: the vehicle's top speed, 1000 Hz from the speed sensor and 25
  // mph (6400, mph x 256: 100 Hz is 2.5 mph), four CAN records and the
  // steering data.
  SpeedControlBlock b4;
  b4.Le32(5, 0x44444444).Le16(15, 1000).Le16(17, 25 * 256).Le32(19, 0x0CF00400).B(23, 0x11).Le32(37, 0x0CF00500)
      .Le32(81, 0x0CF00600).Le32(99, 0x0CF00700).B(116, 0x77);
  for (int i = 0; i < 26; ++i) b4.B(55 + i, static_cast<uint8_t>(i + 1));
  Sim_SetBlock(0x65, 0x00, 4, b4.d);

  // Block 5: two CAN records, compensation 2048 counts / 625, 1024 / 1250;
  // impact XY and Z on, Z compensation -256, horn 250 ms, edited 07-04-2024.
  SpeedControlBlock b5;
  b5.Le32(5, 0x55555555).Le32(15, 0x0CF00800).Le32(33, 0x0CF00900).B(50, 0x99).Le16(95, 2048).Le16(97, 625)
      .Le16(99, 1024).Le16(101, 1250).Le16(103, 0x0006).Le16(105, 2).Le16(107, 1024).Le16(109, 512)
      .Le16(111, 0xFF00).Le16(113, 100).Le16(115, 200).Le16(117, 4).Le16(119, 25).Le16(121, 50).B(123, 7)
      .B(124, 4).Le16(125, 2024);
  Sim_SetBlock(0x65, 0x00, 5, b5.d);

  // Block 6: separate limits of speeds 1 and 3 on. Their pedal counts are
  // reverse thresholds on the dual joystick's reverse track: 500 + 20 (n - 1)
  // for speed n, APPS1 and APPS2 alike (1.528 V for speed 1 down to 1.187 V
  // for speed 8).
  SpeedControlBlock b6;
  b6.Le32(5, 0x66666666).Le32(9, 0x00000005);
  for (int n = 0; n < 8; ++n) {
    const int g = 15 + 14 * n;
    b6.Le16(g, static_cast<uint16_t>(500 + 20 * n)).Le16(g + 2, static_cast<uint16_t>(500 + 20 * n)).Le16(g + 4, 625).Le16(g + 6, 1250).Le16(g + 8, 1000).Le16(g + 10, 2000)
        .Le16(g + 12, static_cast<uint16_t>(n + 1));
  }
  Sim_SetBlock(0x65, 0x00, 6, b6.d);

  // Block 7: the head only. It has no options, so its option and fault
  // words hold 0, as PROGRAM writes them.
  SpeedControlBlock b7;
  b7.B(5, 0x01).B(6, 0x02).B(7, 0x03).B(8, 0x04).B(20, 0xEE);
  Sim_SetBlock(0x65, 0x00, 7, b7.d);

  // Each extended block ends in its own number (frame byte 127), as every
  // PROGRAM writes it.
  for (uint16_t n = 1; n <= 7; ++n) {
    SpeedControlBlock b(Sim_Block(0x65, 0x00, n));
    b.B(127, static_cast<uint8_t>(n));
    Sim_SetBlock(0x65, 0x00, n, b.d);
  }
}

// Structure generation 1 with the Gen 2 electronic throttle (sub-byte 0x24),
// a module that runs the stepper start-up: identification product set
// 0x000004, capability bits 0x008002 (APPS capture, data logging); the
// main block's capability word 0x008000 (data logging), the rest 0.
void SeedArdoS1Etc() {
  SpeedControlBlock id;
  id.B(7, 0x04).B(10, 0x80).B(11, 0x02);
  Sim_SetBlock(0x65, 0x80, 0, id.d);
  SpeedControlBlock m;
  m.B(6, 0x80);
  Sim_SetBlock(0x65, 0x00, 0, m.d);
  Sim_SetLiveSample(0x65);
}

// Structure generation 1, sub-byte 0x21: a plain Gen 2 speed control with
// APPS capture (identification product set 0x000004, capability bits
// 0x000002), its main block all 0, the truck at a steady throttle. The three
// profiles differ in the speed-sensor period of the live sample: 625 (100
// Hz), 25 (2500 Hz) and 0 (no speed signal).
void SeedArdoCapture(uint16_t period) {
  SpeedControlBlock id;
  id.B(7, 0x04).B(11, 0x02);
  Sim_SetBlock(0x65, 0x80, 0, id.d);
  Sim_SetBlock(0x65, 0x00, 0, SpeedControlBlock().d);
  SimLiveSample sample;
  sample.period = period;
  Sim_SetLiveSample(0x65, sample);
}
void SeedArdoCapture100Hz() { SeedArdoCapture(625); }
void SeedArdoCapture2500Hz() { SeedArdoCapture(25); }
void SeedArdoCaptureNoSignal() { SeedArdoCapture(0); }

// A structure-0 module keeps one settings block: it is the identification
// reply (read with CmdSub 0x80), a main-block read (CmdSub 0x00, L < 3)
// answers the same block, and PROGRAM's block write (Cmd 0xF0, CmdSub 0x00)
// lands in it. A write replaces the first L data bytes only: the
// first-generation image is 2 or 4 bytes shorter than the block it was read
// from, and the module keeps the rest. The bytes that identify the module
// are its own: the first-generation status byte 47 reports the module's
// speed tuning (bit 1) and encoder fault (bit 2) features beside the
// fault-flag setting (bit 0), and a write changes bit 0 alone.
bool IsOneBlockModule() {
  return gSim.module != nullptr &&
         (gSim.module->seed == SeedArdoGen1Settings || gSim.module->seed == SeedArdoGen2S0Settings ||
          gSim.module->seed == SeedArdoGen2S0Steering);
}

void WriteOneBlock(const std::vector<uint8_t>& f) {
  std::vector<uint8_t> block = Sim_Block(0x65, 0x80, 0);
  const std::vector<uint8_t> before = block;
  const size_t len = std::min<size_t>(f[4], f.size() - 5);
  if (block.size() < len) block.resize(len, 0);
  std::copy(f.begin() + 5, f.begin() + 5 + static_cast<std::ptrdiff_t>(len), block.begin());
  auto keep = [&](int off, uint8_t mask) {
    const size_t i = static_cast<size_t>(off - 5);
    if (i >= before.size() || i >= block.size()) return;
    block[i] = static_cast<uint8_t>((block[i] & ~mask) | (before[i] & mask));
  };
  if (gSim.module->seed == SeedArdoGen1Settings) keep(47, 0xFE);
  Sim_SetBlock(0x65, 0x80, 0, block);
}

// The speed limits 3 to 6 modules: the settings of ardo-s2-settings with
// the identification's capability word (frame bytes 9-12) reporting maximum
// speed capture in Hz and mph (bit 6) and no percent throttle (bit 25
// clear; the "-pct" profile keeps it), and its extension word (bytes 73-76)
// adding the fine tuning of the APPS capture (bit 3) and separate forward
// and reverse speeds (bit 4). The plain and "-pct" modules report sub-byte
// 0x42 (joystick pedal input, switched off in the settings below the
// tests' own), "-pwm" 0x43 (a PWM pedal). Structure generation 2 gives
// speeds 3 and 4 and the tuning algorithm.
void SeedArdoSpeeds(bool pct) {
  SeedArdoS2Settings();
  SpeedControlBlock id(Sim_Block(0x65, 0x80, 0));
  uint32_t cap = (id.GetLe32(9) & ~(1u << 25)) | (1u << 6);
  if (pct) cap |= 1u << 25;
  id.Le32(9, cap).Le32(73, id.GetLe32(73) | (1u << 3) | (1u << 4));
  // Without percent throttle the module converts with 10 bits: the pedal
  // calibration (WOT 1 and 2, idle 1 and 2 at 21-28) in 1024 counts to 5 V,
  // 922 and 102 (4.5 and 0.5 V), not the 12-bit counts the profile it
  // builds on holds (4096 there would read as 20 V).
  // These modules keep the pedal calibration of the joystick profile
  // (both tracks 0.5 to 5.0 V) and no output calibration, not the dual
  // joystick's of ardo-s2-settings.
  if (pct)
    id.Le16(21, 4096).Le16(23, 4096).Le16(25, 410).Le16(27, 410);
  else
    id.Le16(21, 922).Le16(23, 922).Le16(25, 102).Le16(27, 102);
  for (int off = 29; off <= 35; off += 2) id.Le16(off, 0);
  Sim_SetBlock(0x65, 0x80, 0, id.d);
  // And the pedal counts of that calibration: APPS1 and APPS2 of speeds 1-4
  // 300-370 and of speeds 5-8 400-470, the separate limits 512/512.
  SpeedControlBlock m(Sim_Block(0x65, 0x00, 0)), b1(Sim_Block(0x65, 0x00, 1)), b6(Sim_Block(0x65, 0x00, 6));
  for (int i = 0; i < 8; ++i) {
    m.Le16(15 + 2 * i, static_cast<uint16_t>(300 + 10 * i));
    b1.Le16(15 + 2 * i, static_cast<uint16_t>(400 + 10 * i));
    b6.Le16(15 + 14 * i, 512).Le16(17 + 14 * i, 512);
  }
  Sim_SetBlock(0x65, 0x00, 0, m.d);
  Sim_SetBlock(0x65, 0x00, 1, b1.d);
  Sim_SetBlock(0x65, 0x00, 6, b6.d);
}
void SeedArdoSpeedsPlain() { SeedArdoSpeeds(false); }
void SeedArdoSpeedsPct() { SeedArdoSpeeds(true); }

// The I/O logic screen's second variant: the settings of ardo-s2-settings
// (I/O logic, plugging) with capability bits 8 (enhanced low forks and CAN
// reverse, speed-threshold output), 6 (dual CAN data structure: sequenced
// mast-height sensors) and 11 (combined reverse and low-forks inputs).
// Its chassis CAN dialect 0x6901 gives block 1 the identifier list of a
// generic SAE J1939 bus (PGNs F005, F00B, FD16, FEF7, FEF1 and F001, the
// identifier being the PGN shifted by a byte), which every PROGRAM writes.
void SeedArdoS2Enhanced() {
  SeedArdoS2Settings();
  SpeedControlBlock id(Sim_Block(0x65, 0x80, 0));
  id.Le32(9, id.GetLe32(9) | (1u << 11) | (1u << 8) | (1u << 6));
  Sim_SetBlock(0x65, 0x80, 0, id.d);
  SpeedControlBlock b1(Sim_Block(0x65, 0x00, 1));
  const uint32_t pgns[] = {0xF005, 0xF00B, 0xFD16, 0xFEF7, 0xFEF1, 0xF001};
  b1.Le16(85, 6);
  for (int i = 0; i < 6; ++i) b1.Le32(87 + 4 * i, pgns[i] << 8);
  Sim_SetBlock(0x65, 0x00, 1, b1.d);
}

// The same with capability bit 8 alone (enhanced low forks and CAN
// reverse): the I/O logic screen's second variant with its speed-change
// and aux-ignition dialogs, without the dual CAN data structure.
void SeedArdoS2LowForks() {
  SeedArdoS2Settings();
  SpeedControlBlock id(Sim_Block(0x65, 0x80, 0));
  id.Le32(9, id.GetLe32(9) | (1u << 8));
  Sim_SetBlock(0x65, 0x80, 0, id.d);
}

// The structure-1 module whose page shows "Moving Speed" and the speed 1
// to 2 transition: capability bit 20 (moving speed) beside bit 13, option
// bit 20 (moving speed on), and option bits 3 and 4 (speed tuning of
// speeds 1 and 2) beside speed 2.
void SeedArdoS1Transitions() {
  SeedArdoS1Settings();
  SpeedControlBlock b(Sim_Block(0x65, 0x00, 0));
  b.Or(5, 0x10).Or(8, 0x10).Or(10, 0x18);
  Sim_SetBlock(0x65, 0x00, 0, b.d);
}

const std::vector<SimModuleProfile> kSpeedControlProfiles = {
    {"ardo-gen1-settings", "first-generation speed control with traction (0x62) and its settings", 0x62, 0x65,
     0x00, 0x62, SeedArdoGen1Settings},
    {"ardo-gen2-s0-settings", "Gen 2 speed control, structure generation 0 (0x5F), with its settings", 0x5F, 0x65,
     0x03, 0x5F, SeedArdoGen2S0Settings},
    {"ardo-gen2-s0-steering", "the same with traction at maximum steering angle and its settings", 0x5F, 0x65,
     0x03, 0x5F, SeedArdoGen2S0Steering},
    {"ardo-s1-settings", "speed control of structure generation 1 (sub-byte 0x2A) with its main block", 0x5F,
     0x65, 0x2A, 0x65, SeedArdoS1Settings},
    {"ardo-s1-transitions", "the same with moving speed and the speed 1 to 2 transitions shown", 0x5F, 0x65, 0x2A,
     0x65, SeedArdoS1Transitions},
    {"ardo-s2-settings", "speed control of structure generation 2 (sub-byte 0x42) with all seven extended blocks",
     0x5F, 0x65, 0x42, 0x65, SeedArdoS2Settings},
    {"ardo-s2-enhanced", "the same with enhanced low forks and CAN reverse, sequenced mast height, combined inputs",
     0x5F, 0x65, 0x42, 0x65, SeedArdoS2Enhanced},
    {"ardo-s2-lowforks", "the same with enhanced low forks and CAN reverse alone (the I/O logic screen's second variant)",
     0x5F, 0x65, 0x42, 0x65, SeedArdoS2LowForks},
    {"ardo-s1-etc", "speed control with the Gen 2 electronic throttle, structure generation 1 (sub-byte 0x24)",
     0x5F, 0x65, 0x24, 0x65, SeedArdoS1Etc},
    {"ardo-s2-speeds", "speeds 3 to 6: maximum speed capture, fine tuning, forward and reverse speeds (sub-byte 0x42)",
     0x5F, 0x65, 0x42, 0x65, SeedArdoSpeedsPlain},
    {"ardo-s2-speeds-pct", "the same with percent throttle (4096-count APPS)", 0x5F, 0x65, 0x42, 0x65,
     SeedArdoSpeedsPct},
    {"ardo-s2-speeds-pwm", "the same with a PWM pedal (sub-byte 0x43)", 0x5F, 0x65, 0x43, 0x65, SeedArdoSpeedsPlain},
    {"ardo-capture", "speed control with APPS capture, structure generation 1 (sub-byte 0x21), speed sensor at 100 Hz",
     0x5F, 0x65, 0x21, 0x65, SeedArdoCapture100Hz},
    {"ardo-capture-2500hz", "the same with the speed sensor at 2500 Hz (period 25)", 0x5F, 0x65, 0x21, 0x65,
     SeedArdoCapture2500Hz},
    {"ardo-capture-still", "the same with no speed signal (period 0)", 0x5F, 0x65, 0x21, 0x65,
     SeedArdoCaptureNoSignal},
};

}  // namespace

const std::vector<SimModuleProfile>& Sim_SpeedControlProfiles() { return kSpeedControlProfiles; }

bool Sim_SpeedControlReply(const std::vector<uint8_t>& f, std::vector<uint8_t>& reply) {
  if (!IsOneBlockModule() || f.size() < 5 || f[0] != gSim.module->address || f[3] != 0x00) return false;
  const uint8_t cmd = f[2], len = f[4];
  if (cmd == 0x0F && len < 3) {
    std::vector<uint8_t> block = Sim_Block(0x65, 0x80, 0);
    if (block.empty()) block.assign(0x7B, 0);
    reply = Sim_ReplyFrame(0x0F, 0x00, block);
    return true;
  }
  if (cmd == 0xF0) {
    WriteOneBlock(f);
    reply = Sim_ReplyFrame(0xF0, 0x00, {0});
    return true;
  }
  return false;
}
