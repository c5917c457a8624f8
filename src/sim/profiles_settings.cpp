// Module profiles with settings blocks: one per settings layout of the
// transmission-lock, idle-control, access-control, receiver, speedometer,
// shut-down and telematics groups. Each seeds the main block (sub-command
// 0x00, block 0) of the module's address with the values listed beside it,
// so that READ's decoders meet every field of their layout; the telematics
// profiles seed the configuration areas too (block number = area address).
// The identification blocks are those of the identification profiles; these
// profiles carry only what their group's decoder reads.
//
// Frame offsets count from the reply's first byte (data begin at 5). The
// first-generation and structure-generation-1 layouts are high byte first,
// structure generation 2 and the telematics module low byte first.
#include <string>

#include "sim/sim_internal.h"

namespace {

struct SettingsBlock {
  std::vector<uint8_t> d;
  explicit SettingsBlock(size_t size = 0x7B) : d(size, 0) {}
  SettingsBlock& B(int off, uint8_t v) {
    d[static_cast<size_t>(off - 5)] = v;
    return *this;
  }
  SettingsBlock& Be16(int off, uint16_t v) { return B(off, static_cast<uint8_t>(v >> 8)).B(off + 1, static_cast<uint8_t>(v)); }
  SettingsBlock& Be24(int off, uint32_t v) {
    return B(off, static_cast<uint8_t>(v >> 16)).Be16(off + 1, static_cast<uint16_t>(v));
  }
  SettingsBlock& Le16(int off, uint16_t v) { return B(off, static_cast<uint8_t>(v)).B(off + 1, static_cast<uint8_t>(v >> 8)); }
  SettingsBlock& Le32(int off, uint32_t v) { return Le16(off, static_cast<uint16_t>(v)).Le16(off + 2, static_cast<uint16_t>(v >> 16)); }
  SettingsBlock& Text(int off, const std::string& t) {
    for (size_t i = 0; i < t.size(); ++i) B(off + static_cast<int>(i), static_cast<uint8_t>(t[i]));
    return *this;
  }
  void Store(uint8_t address, uint16_t number = 0) { Sim_SetBlock(address, 0x00, number, d); }
};

// First-generation shift lock (0x7E at 0x6F), traction layout.
//   5 0x0200, 7 0x0100 throttle voltages; 9 1000, 11 2000 speed-limit
//   periods; 13 100, 15 200 delays; 17 30 idle delay; 19 A = 0xE3, 20 B =
//   0x01; 21-28 0x0300 0x0280 0x0100 0x0080; 29 150; 31/33 WOT 0x0320, 35/37
//   idle 0x00CC; 39 0x12; 40 8 (2 s aux delay); 41 0xFFFF; 43-46 5 6 7 8;
//   47 500 (WOT speed); 49 9, 50 10.
void SettingsSeedTessGen1() {
  SettingsBlock{}.Be16(5, 0x0200).Be16(7, 0x0100).Be16(9, 1000).Be16(11, 2000).Be16(13, 100).Be16(15, 200).Be16(17, 30)
      .B(19, 0xE3).B(20, 0x01).Be16(21, 0x0300).Be16(23, 0x0280).Be16(25, 0x0100).Be16(27, 0x0080)
      .Be16(29, 150).Be16(31, 0x0320).Be16(33, 0x0320).Be16(35, 0x00CC).Be16(37, 0x00CC).B(39, 0x12).B(40, 8)
      .Be16(41, 0xFFFF).B(43, 5).B(44, 6).B(45, 7).B(46, 8).Be16(47, 500).B(49, 9).B(50, 10)
      .Store(0x6F);
}

// Gen 2 shift lock, structure generation 0 (0x87 at 0x6F). Option byte 7 =
// 0x3B (traction, EAT, ramp, per-speed traction 3 and 4); 8 0x21; 9 150;
// 11/13 WOT 0x0320, 15/17 idle 0x00CC; 19 0 (throttle increment 65535);
// 21/22 3, 4; 23 1000 (noise-margin count); 25 8 (WOT speed 7812.5 Hz);
// 27 12 (Kp); 29 62500 (EAT up / ramp), 31 31250 (EAT down / ramp off
// speed), 33 0xFFF6 (offset -1.0 Hz), 35 7; 39 option word 0x62C2, 41
// status 0x0105; 43-84 the shared region, 0x0100 + offset everywhere.
void SettingsSeedTessGen2() {
  SettingsBlock b;
  b.B(7, 0x3B).B(8, 0x21).Be16(9, 150).Be16(11, 0x0320).Be16(13, 0x0320).Be16(15, 0x00CC).Be16(17, 0x00CC)
      .Be16(19, 0).B(21, 3).B(22, 4).Be16(23, 1000).Be16(25, 8).Be16(27, 12).Be16(29, 62500).Be16(31, 31250)
      .Be16(33, 0xFFF6).Be16(35, 7).Be16(39, 0x62C2).Be16(41, 0x0105);
  for (int off = 43; off <= 83; off += 2) b.Be16(off, static_cast<uint16_t>(0x0100 + off));
  b.B(65, 8);
  b.Store(0x6F);
}

// Shift lock of structure generation 1 (sub-byte 0x21, GND switched):
// capability 0x000030 (electric de-clutch with its signal flip), option
// word 0x0006F2, status 0x010A, then the shift-lock variant: 13 0x0200, 15
// 0x0100, 17 1000, 19 2000, 21 100, 23 200, 25 30, 27-34 0x0300 0x0280
// 0x0100 0x0080, 35 4 (1 s aux delay).
void SettingsSeedTessS1ShiftLock() {
  SettingsBlock{}.Be24(5, 0x000030).Be24(8, 0x0006F2).Be16(11, 0x010A).Be16(13, 0x0200).Be16(15, 0x0100).Be16(17, 1000)
      .Be16(19, 2000).Be16(21, 100).Be16(23, 200).Be16(25, 30).Be16(27, 0x0300).Be16(29, 0x0280)
      .Be16(31, 0x0100).Be16(33, 0x0080).B(35, 4)
      .Store(0x6F);
}

// Soft-stop module of structure generation 1 (sub-byte 0x24): option word
// 0x006000 (bits 13, 14), status 0; 13 1000 frequency, 15 99 (PR2), 17
// 0x0200, 19 40, 21 0x0100, 23 20, 25 50 (max duty), 27-35 voltages 0x0080
// to 0x0280.
void SettingsSeedTessS1SoftStop() {
  SettingsBlock{}.Be24(8, 0x006000).Be16(13, 1000).Be16(15, 99).Be16(17, 0x0200).Be16(19, 40).Be16(21, 0x0100).Be16(23, 20)
      .Be16(25, 50).Be16(27, 0x0080).Be16(29, 0x0100).Be16(31, 0x0180).Be16(33, 0x0200).Be16(35, 0x0280)
      .Store(0x6F);
}

// First-generation idle control (0x82 at 0x6F): 7 0x0200, 8 0xF3 (low
// nibble 3), 9 600 (10 min), 11-12 300 (byte 12 = 0x2C), 13-16 horn times
// 150 and 250 (bytes 14 = 0x96, 16 = 0xFA), 17 0x8001, 19 0xC0, 21 120, 23
// 60, 29 200, 39 0x1234, 41 option word 0x0100.
void SettingsSeedIdleGen1() {
  SettingsBlock{}.Be16(7, 0x0200).Be16(9, 600).Be16(11, 300).Be16(13, 150).Be16(15, 250).Be16(17, 0x8001).B(19, 0xC0)
      .Be16(21, 120).Be16(23, 60).Be16(29, 200).Be16(39, 0x1234).Be16(41, 0x0100)
      .Store(0x6F);
}

// Gen 2 idle control for school buses (0x96 at 0x82): 9 100; 11/13 WOT
// 0x0320, 15/17 idle 0x00CC; 39 option word 0x1A30 (bits 4, 5, 9, 11, 12),
// 41 status 0x0003; 43 1200, 45 60, 47 100, 49 50; 51-64 0x0100 .. 0x0280;
// 65 512; 67 250, 69 125; 71 11, 73 22; 75 500; 77 1000, 79 2000; 81 150,
// 83 250.
void SettingsSeedIdleGen2() {
  SettingsBlock b;
  b.Be16(9, 100).Be16(11, 0x0320).Be16(13, 0x0320).Be16(15, 0x00CC).Be16(17, 0x00CC).Be16(39, 0x1A30).Be16(41, 0x0003)
      .Be16(43, 1200).Be16(45, 60).Be16(47, 100).Be16(49, 50);
  for (int i = 0; i < 7; ++i) b.Be16(51 + 2 * i, static_cast<uint16_t>(0x0100 + 0x0040 * i));
  b.Be16(65, 512).Be16(67, 250).Be16(69, 125).Be16(71, 11).Be16(73, 22).Be16(75, 500).Be16(77, 1000).Be16(79, 2000)
      .Be16(81, 150).Be16(83, 250);
  b.Store(0x82);
}

// Idle control of structure generation 1 with the ISO 3691-8 start
// interlock (sub-byte 0x23): option word 0x010100, status 0x8001; 13 600,
// 15 60, 17 100, 19 50, 21 0x0200, 23 0xBEEF, 25 300, 27 30; particulate
// filter words 35-52 = 1 .. 9.
void SettingsSeedIdleS1Iso() {
  SettingsBlock b;
  b.Be24(8, 0x010100).Be16(11, 0x8001).Be16(13, 600).Be16(15, 60).Be16(17, 100).Be16(19, 50).Be16(21, 0x0200)
      .Be16(23, 0xBEEF).Be16(25, 300).Be16(27, 30);
  for (int i = 0; i < 9; ++i) b.Be16(35 + 2 * i, static_cast<uint16_t>(i + 1));
  b.Store(0x82);
}

// Idle control of structure generation 2 on a T6 truck (sub-byte 0x41, low
// byte first): option word 0x00000337, status 0x0002; 15 600, 17 60, 19 30
// and 21 6 (horn times 300 ms and 60 ms, tens of milliseconds), 23 90 (122 F),
// 25 102, 27 300, 29 500.
void SettingsSeedIdleS2() {
  SettingsBlock{}.Le32(9, 0x00000337).Le16(13, 0x0002).Le16(15, 600).Le16(17, 60).Le16(19, 30).Le16(21, 6).Le16(23, 90)
      .Le16(25, 102).Le16(27, 300).Le16(29, 500)
      .Store(0x82);
}

// Access control of structure generation 1 (0xAA at 0xAB, sub-byte 0x22).
void SettingsSeedAccessS1() {
  SettingsBlock b;
  b.Be24(8, 0x000015).Be16(11, 0x0042).B(13, 3).B(14, 7).Be16(15, 2024).Be16(17, 25).Be16(19, 7200).Be16(21, 120)
      .B(23, 9).B(24, 5).B(25, 0x18).B(26, 12).B(27, 31).B(28, 2).Be16(29, 1024).Be16(31, 512).Be16(33, 50)
      .Be16(35, 70).B(37, 6).B(38, 15).Be16(39, 2023).Be16(41, 4).Be16(43, 17).Be16(45, 0xFF00).Be16(47, 5)
      .Be16(49, 2).Be16(51, 40).Be16(55, 30).B(85, 1).B(86, 2).Be16(87, 2025);
  for (int i = 0; i < 28; ++i) b.B(57 + i, static_cast<uint8_t>(i + 1));
  b.Store(0xAB);
}

// Access control of structure generation 2 (sub-byte 0x41, low byte first).
void SettingsSeedAccessS2() {
  SettingsBlock b;
  b.Le32(9, 0x00000010).Le16(13, 0x0007).Le16(15, 3).Le16(17, 10).Le16(19, 20).Le16(21, 3600).Le16(23, 300)
      .Le16(25, 2).Le16(55, 12).Le16(57, 8).B(59, 2).B(60, 1).Le16(61, 0xCAFE).B(79, 12).B(80, 1).Le16(81, 2024)
      .Le16(83, 33).B(87, 2).B(88, 28).Le16(89, 2025).Le16(91, 44).B(95, 7).B(96, 4).Le16(97, 2026).Le16(99, 55);
  // The access codes (27-54) within the codes the module takes (0 to 31);
  // the operator actions (63-70), each a speed priority (1 to 4) and its
  // flags (0x80 acted on; the action 8 access denied, 4 limp speed, 2 speed
  // priority, 1 no action): a new driver at priority 3, a licence expired
  // denied, a critical checklist answer at limp speed, a service one at
  // priority 4.
  for (int i = 0; i < 28; ++i) b.B(27 + i, static_cast<uint8_t>(i + 3));
  const uint8_t actions[8] = {3, 0x82, 1, 0x88, 2, 0x84, 4, 0x82};
  for (int i = 0; i < 8; ++i) b.B(63 + i, actions[i]);
  b.Store(0xAB);
}

// Zone receiver of structure generation 1 (0xA0 at 0xA1, sub-byte 0x22):
// capability 0x004B00 (transmitter, zone latch, CAN master/subordinate,
// vehicle to vehicle), option bits 0x005F9F.
void SettingsSeedReceiverS1() {
  SettingsBlock{}.Be24(5, 0x004B00).Be24(8, 0x005F9F).Be16(11, 0x0003).Be16(13, 0x0103).Be16(15, 0x4321).Be16(17, 11)
      .Be16(19, 12).Be16(21, 13).Be16(23, 14).Be16(25, 0x0001).Be16(27, 0x7700).Be16(29, 2).Be16(31, 150).B(33, 1)
      .B(34, 8).Be16(35, 3).Be16(37, 9).Be16(39, 250).B(41, 2).B(42, 2).Be16(43, 350).Be16(45, 1).Be16(47, 2)
      .Be16(49, 3).Be16(51, 4).Be16(53, 10).Be16(55, 20).Be16(57, 30).Be16(59, 40).B(61, 3).B(62, 4)
      .Be16(63, 0).Be16(65, 77).B(67, 5)
      .Store(0xA1);
}

// First-generation speedometer (0x81 at 0x6F).
void SettingsSeedSpeedoGen1() {
  SettingsBlock{}.Be16(5, 0x0001).Be16(7, 0x86A0).Be16(9, 0x09C4).Be16(11, 41).Be16(13, 9).Be16(15, 0x8000).Be16(17, 30)
      .B(19, 0x82).Be16(21, 50).Be16(25, 20).B(39, 0x34)
      .Store(0x6F);
}

// First-generation shut-down (0x84 at 0x6F).
void SettingsSeedShutdownGen1() {
  SettingsBlock{}.Be16(9, 0x0400).Be16(11, 0x0400).Be16(13, 0x0100).Be16(15, 0x0100).Be16(17, 0x0080).Be16(21, 300)
      .Be16(23, 1000).B(25, 0x55).B(26, 0x05).B(27, 0x2A).Be16(29, 150).Be16(31, 0x0320).Be16(33, 0x0320)
      .Be16(35, 0x00CC).Be16(37, 0x00CC).Be16(41, 0xFFFF)
      .Store(0x6F);
}

// Gen 2 shut-down for fork lifts (0xB4 at 0x84), structure generation 0.
void SettingsSeedShutdownGen2() {
  SettingsBlock{}.Be16(9, 150).Be16(11, 0x0320).Be16(13, 0x0320).Be16(15, 0x00CC).Be16(17, 0x00CC).Be16(19, 0)
      .Be16(39, 0x0581).Be16(41, 0x0045).Be16(43, 0x0200).Be16(45, 0x0100).Be16(47, 0x0080).Be16(49, 0x0100)
      .Be16(51, 0x0200).Be16(53, 300).Be16(55, 1000).Be16(67, 0x00F7)
      .Store(0x84);
}

// Shut-down of structure generation 1 for trucks (sub-byte 0x21): feature
// word 0x000703 (oil pressure, aux 2, coolant, transmission, fuel level).
void SettingsSeedShutdownS1() {
  SettingsBlock b;
  b.Be24(5, 0x000703).Be24(8, 0x5500E1).Be16(11, 0x0013).Be16(13, 0x0200).Be16(15, 0x0100).Be16(17, 0x0080).Be16(19, 0x0100)
      .Be16(21, 0x0200).Be16(23, 300).Be16(25, 1000).Be16(27, 512).Be16(29, 0x1234).B(31, 4).B(32, 9).Be16(33, 2024);
  for (int i = 0; i < 6; ++i) b.Be16(57 + 2 * i, static_cast<uint16_t>(10 + i));
  b.Store(0x84);
}

// Shut-down of structure generation 2 on a CAN truck (sub-byte 0x41):
// feature word 0x00010F07.
void SettingsSeedShutdownS2() {
  SettingsBlock{}.Le32(5, 0x00010F07).Le32(9, 0x00001F07).Le16(13, 0x001F).Le16(15, 140).Le16(17, 130).Le16(19, 120).Le16(21, 400)
      .Le16(23, 125).Le16(25, 512).Le16(35, 3).Le16(37, 300).Le16(39, 1000).B(43, 11).B(44, 30).Le16(45, 2025)
      .Store(0x84);
}

// A telematics area holds whole 32-byte units, as a block write sends them:
// three (frame bytes 5-100) for area 0, 0x0060, 0x00C0 and the text areas,
// one (5-36) for 0x00C8.
constexpr size_t kTelemArea = 3 * 32;
constexpr size_t kTelemAreaC8 = 32;

// The telematics areas shared by both module forms.
void SettingsSeedTelemAreas(bool big) {
  // 0x0060: CAN select bit 16 and bit 0 (word-swapped), alarm bit 11,
  // thresholds, report words, scheduler.
  SettingsBlock{kTelemArea}.Le16(5, 0x0001).Le16(7, 0x0001).Le16(9, 0x0000).Le16(11, 0x0800).Le16(15, 0).Le16(17, 30).Le16(19, 150)
      .Le16(21, 15).Le16(23, 10000).Le16(25, 80).Le16(29, 1).Le16(31, 2).Le16(33, 3).Le16(69, 0x8000)
      .Le16(71, 0x0001).Le16(73, 0x0000).Le16(75, 0x0100).Le16(77, 24).B(79, 15).B(80, 2).B(81, 30).B(82, 6)
      .Le16(85, 100).Le16(87, 60).Le16(89, 5)
      .Store(0xBF, 0x0060);
  // 0x00C0: DST rule (March, Sunday week 2, 02:00; November, Sunday week 1,
  // 01:00, bias 60), zone bias 300, clock 03:04:05 01-02-2024, maintenance.
  SettingsBlock c{kTelemArea};
  c.B(19, 3).B(20, 0x12).B(21, 0).B(22, 2).B(23, 11).B(24, 0x11).B(25, 0).B(26, 1).Le16(27, 300).B(29, 60)
      .B(30, 5).B(31, 4).B(32, 3).B(33, 2).B(34, 1).B(35, 0x18).Le16(37, 0x6001).Le16(39, 0x0003);
  for (int i = 0; i < 7; ++i) c.Le16(41 + 4 * i, static_cast<uint16_t>(2500 + i)).Le16(43 + 4 * i, 1500);
  c.Le16(69, 80).B(71, 30).B(72, 14).B(73, 15).B(74, 6).Le16(75, 2024).Le32(77, 1234567).Le16(81, 0x0101);
  for (int i = 0; i < 9; ++i) c.Le16(83 + 2 * i, static_cast<uint16_t>(100 + i));
  c.Store(0xBF, 0x00C0);
  // 0x00C8: hour-meter states, packed dates (2026-07-01 = 0x34E1).
  SettingsBlock m{kTelemAreaC8};
  for (int i = 0; i < 7; ++i) m.Le16(5 + 2 * i, static_cast<uint16_t>(100 * (i + 1))).Le16(19 + 2 * i, 0x34E1);
  m.Store(0xBF, 0x00C8);
  // Text areas: slot texts "A<step>.<slot>" with blanks around the first.
  static const uint16_t other[6] = {0x00E0, 0x0140, 0x01A0, 0x0200, 0x0260, 0x02C0};
  static const uint16_t bigq[8] = {0x0100, 0x0160, 0x01C0, 0x0220, 0x0280, 0x02E0, 0x0340, 0x03A0};
  const int n = big ? 8 : 6;
  for (int s = 0; s < n; ++s) {
    SettingsBlock t{kTelemArea};
    for (int k = 0; k < 3; ++k) {
      std::string text = "T" + std::to_string(s + 4) + "." + std::to_string(k);
      if (k == 0) text = "  " + text + " ";
      t.Text(5 + 32 * k, text);
    }
    t.Store(0xBF, big ? bigq[s] : other[s]);
  }
}

// QuillMini telematics, structure generation 1 (0xBE at 0xBF, sub-byte 0x21).
void SettingsSeedQuillMini() {
  SettingsBlock{kTelemArea}.Le32(5, 0x0000030F).Le32(9, 0x0000250F).Le16(13, 0x00C7).Le16(15, 0x0007).Le16(19, 2).Le16(21, 1024)
      .Le16(23, 512).Le16(25, 50).Le16(27, 70).B(29, 5).B(30, 6).Le16(31, 2024).Le16(33, 0xFF00)
      .Store(0xBF, 0);
  SettingsSeedTelemAreas(false);
}

// BigQuill telematics, structure generation 2 (sub-byte 0x41).
void SettingsSeedBigQuill() {
  SettingsBlock{kTelemArea}.Le32(9, 0x0000310F).Le16(13, 0xC0FF).Le16(15, 0x1234).Le16(17, 7).Le16(19, 25).B(21, 4).B(22, 3).B(23, 2)
      .B(24, 1).Le16(25, 8080).Le16(27, 3).Le16(29, 4).Le16(37, 1).Le16(39, 1024).Le16(41, 512).Le16(43, 0x0100)
      .Le16(45, 50).Le16(47, 70).B(49, 8).B(50, 9).Le16(51, 2025).Le16(53, 300).Le16(55, 200).Le32(69, 0x000000A5)
      .Store(0xBF, 0);
  SettingsSeedTelemAreas(true);
}

const std::vector<SimModuleProfile> kSettingsProfiles = {
    {"tessarin-gen1-settings", "first-generation shift lock with traction settings (0x7E, address 0x6F)", 0x7E, 0x6F,
     0x00, 0x7E, SettingsSeedTessGen1},
    {"tessarin-gen2-settings", "Gen 2 shift lock settings, structure generation 0 (0x87, address 0x6F)", 0x87, 0x6F,
     0x01, 0x87, SettingsSeedTessGen2},
    {"tessarin-s1-shiftlock", "shift lock settings, structure generation 1 (sub-byte 0x21)", 0x87, 0x6F, 0x21, 0x87,
     SettingsSeedTessS1ShiftLock},
    {"tessarin-s1-softstop", "soft-stop settings, structure generation 1 (sub-byte 0x24)", 0x87, 0x6F, 0x24, 0x87,
     SettingsSeedTessS1SoftStop},
    {"idle-gen1-settings", "first-generation idle-control settings (0x82, address 0x6F)", 0x82, 0x6F, 0x00, 0x82,
     SettingsSeedIdleGen1},
    {"idle-gen2-settings", "Gen 2 idle control for school buses, settings (0x96, address 0x82)", 0x96, 0x82, 0x05, 0x96,
     SettingsSeedIdleGen2},
    {"idle-s1-iso", "idle control with ISO 3691-8 start interlock, structure generation 1 (sub-byte 0x23)", 0x96,
     0x82, 0x23, 0x82, SettingsSeedIdleS1Iso},
    {"idle-s2-t6", "idle control of a T6 truck, structure generation 2 (sub-byte 0x41)", 0x96, 0x82, 0x41, 0x82,
     SettingsSeedIdleS2},
    {"access-s1-settings", "access-control settings, structure generation 1 (0xAA, address 0xAB)", 0xAA, 0xAB, 0x22,
     0xAB, SettingsSeedAccessS1},
    {"access-s2-settings", "access-control settings, structure generation 2 (sub-byte 0x41)", 0xAA, 0xAB, 0x41, 0xAB,
     SettingsSeedAccessS2},
    {"receiver-s1-settings", "zone-receiver settings of a zone transmitter, structure generation 1 (0xA0, 0xA1)", 0xA0,
     0xA1, 0x22, 0xA1, SettingsSeedReceiverS1},
    {"speedo-gen1-settings", "first-generation speedometer settings (0x81, address 0x6F)", 0x81, 0x6F, 0x00, 0x81,
     SettingsSeedSpeedoGen1},
    {"shutdown-gen1-settings", "first-generation shut-down settings (0x84, address 0x6F)", 0x84, 0x6F, 0x00, 0x84,
     SettingsSeedShutdownGen1},
    {"shutdown-gen2-settings", "Gen 2 shut-down for fork lifts, settings (0xB4, address 0x84)", 0xB4, 0x84, 0x02, 0xB4,
     SettingsSeedShutdownGen2},
    {"shutdown-s1-settings", "shut-down for trucks, structure generation 1 (sub-byte 0x21)", 0xB4, 0x84, 0x21, 0x84,
     SettingsSeedShutdownS1},
    {"shutdown-s2-t6", "shut-down of a CAN truck, structure generation 2 (sub-byte 0x41)", 0xB4, 0x84, 0x41, 0x84,
     SettingsSeedShutdownS2},
    {"quillmini-settings", "QuillMini telematics with its configuration areas (0xBE, address 0xBF)", 0xBE, 0xBF, 0x21,
     0xBF, SettingsSeedQuillMini},
    {"bigquill-settings", "BigQuill telematics with its configuration areas (sub-byte 0x41)", 0xBE, 0xBF, 0x41, 0xBF,
     SettingsSeedBigQuill},
};

}  // namespace

const std::vector<SimModuleProfile>& Sim_SettingsProfiles() { return kSettingsProfiles; }
