// Module profiles for the identification: one per module family, module
// generation and structure generation that the identification tells apart.
// Each seeds the identification block (and, for structure generations 1 and
// 2, the settings it carries) with the bytes the layouts name.
//
// Frame offsets below count from the reply's first byte (data begin at 5).
// Generation 0 and 1 blocks are high byte first, generation 2 low byte
// first. Bytes not named stay 0.
#include "sim/sim_internal.h"

namespace {

struct Seed {
  std::vector<uint8_t> d = std::vector<uint8_t>(0x7B, 0);
  Seed& B(int off, uint8_t v) {
    d[static_cast<size_t>(off - 5)] = v;
    return *this;
  }
  Seed& Be16(int off, uint16_t v) { return B(off, static_cast<uint8_t>(v >> 8)).B(off + 1, static_cast<uint8_t>(v)); }
  Seed& Be24(int off, uint32_t v) {
    return B(off, static_cast<uint8_t>(v >> 16)).B(off + 1, static_cast<uint8_t>(v >> 8)).B(off + 2, static_cast<uint8_t>(v));
  }
  Seed& Be32(int off, uint32_t v) { return Be16(off, static_cast<uint16_t>(v >> 16)).Be16(off + 2, static_cast<uint16_t>(v)); }
  Seed& Le16(int off, uint16_t v) { return B(off, static_cast<uint8_t>(v)).B(off + 1, static_cast<uint8_t>(v >> 8)); }
  Seed& Le32(int off, uint32_t v) { return Le16(off, static_cast<uint16_t>(v)).Le16(off + 2, static_cast<uint16_t>(v >> 16)); }
  // Settings identity: vehicle 0x1234, group 7, settings 1.2.3.4, firmware
  // 5.6.7, last byte 0xEE (cleared by the decoder).
  Seed& Identity() {
    return Le16(115, 0x1234).Le16(117, 7).B(119, 4).B(120, 3).B(121, 2).B(122, 1).B(123, 7).B(124, 6).B(125, 5).B(126, 0xEE);
  }
  void Store(uint8_t address) { Sim_SetBlock(address, 0x80, 0, d); }
};

// ---- Structure generation 0, first-generation modules ----

// Shift lock with speed-control combination and traction (0x83).
void IdentSeedShiftLockCombo() { Seed{}.B(0x13, 0x08).Store(0x6F); }
// Idle control for buses (0x82): byte 0x13 bit 4.
void IdentSeedIdleGen1() { Seed{}.B(0x13, 0x10).Store(0x6F); }
// Idle control generation 1.5: byte 0x13 bits 2 and 4, option word 0x0003.
void IdentSeedIdleGen15() { Seed{}.B(0x13, 0x14).B(5, 0x00).B(6, 0x03).Store(0x6F); }
void IdentSeedShutdownGen1() { Seed{}.Store(0x6F); }
void IdentSeedSpeedoGen1() { Seed{}.Store(0x6F); }
// Speed control 0x62: APPS capture (0x0D bit 5), Velomance and encoder fault
// (0x2F bits 1 and 2).
// Its pedal captures answer 0x46 (pedal released: 0.5 V and 4.5 V of a 5 V,
// 1024-count input) and 0x4B (pressed: 4.5 V and 0.5 V).
void IdentSeedArdoGen1() {
  Seed{}.B(0x0D, 0x20).B(0x2F, 0x06).Store(0x65);
  auto sample = [](uint16_t apps1, uint16_t apps2) {
    std::vector<uint8_t> d(16, 0);
    d[0] = static_cast<uint8_t>(apps1 >> 8);
    d[1] = static_cast<uint8_t>(apps1);
    d[2] = static_cast<uint8_t>(apps2 >> 8);
    d[3] = static_cast<uint8_t>(apps2);
    return d;
  };
  Sim_SetBlock(0x65, 0x46, 1, sample(102, 922));
  Sim_SetBlock(0x65, 0x4B, 1, sample(922, 102));
}
void IdentSeedArdoGen1Unclassified() { Seed{}.Store(0x65); }

// ---- Structure generation 0, Gen 2 modules ----
//   5 product set, 6 option bits, 0x25/0x26 capability word (high, low)

// Tessarin: options 0x83 (traction, capture, Gen 2 traction), capability
// 0x0831 (bits 11, 5, 4, 0).
void IdentSeedTessGen2() { Seed{}.B(5, 0x02).B(6, 0x83).B(0x25, 0x08).B(0x26, 0x31).Store(0x6F); }
// The same with data logging (capability bit 15).
void IdentSeedTessGen2Log() { Seed{}.B(5, 0x02).B(6, 0x83).B(0x25, 0x88).B(0x26, 0x31).Store(0x6F); }
// Speed control, electric fork lift: options 0x48 (wide band, smoothing),
// capability 0x8083 (data logging, throttle tuning, 3rd speed, Velomance).
void IdentSeedArdoGen2S0() { Seed{}.B(5, 0x04).B(6, 0x48).B(0x25, 0x80).B(0x26, 0x83).Store(0x65); }
// Shut-down, fork lift: capability 0x8707.
void IdentSeedShutdownGen2() { Seed{}.B(5, 0x08).B(0x25, 0x87).B(0x26, 0x07).Store(0x84); }
// Idle control, school bus: capability 0x2803 (bits 13, 11, 1, 0).
void IdentSeedIdleGen2() { Seed{}.B(5, 0x10).B(0x25, 0x28).B(0x26, 0x03).Store(0x82); }

// ---- Structure generation 1 (high byte first) ----
//   5-7 product set, 8 speed sensor signal, 9-11 capability, 12-14 settings

// Speed control with maintenance timer (sub-byte 0x2A): capability bits 0,
// 7 and 21 (traction, Gen 2 traction, 10 V APPS); settings bit 0.
void IdentSeedArdoS1Maint() {
  Seed{}
      .Be24(5, 0x000004).B(8, 0x05).Be24(9, 0x200081).Be24(12, 0x000001)
      .Be16(15, 150).Be16(17, 800).Be16(19, 800).Be16(21, 200).Be16(23, 200).Be16(25, 0xFFFF)
      .B(27, 5).B(28, 3).Be16(29, 1000).Be16(31, 125).Be16(33, 40).Be16(71, 0)
      .B(77, 0x05).Be24(78, 2400).Be16(81, 480).Be32(83, 1800000).Be16(87, 250).Be16(89, 100).B(91, 3).B(92, 7)
      .Store(0x65);
}
// Speed control with DuneVale fuel data (sub-byte 0x29): the fuel-saving
// reference at 85-100 (idle 20000 counts = 1000 h, 15 March 2025, distance
// 1000000 counts = 5000 km, fuel 20000 counts = 10000 L) and a J1939 live
// sample 10 % further on (distance 1100000, fuel 22000, idle 20400).
void IdentSeedArdoS1DuneVale() {
  Seed{}
      .Be24(5, 0x000004).Be24(9, 0x000000).Be16(15, 150).Be16(17, 800).Be16(19, 800).Be16(21, 200).Be16(23, 200)
      .Be32(85, 20000).Be16(89, 2025).B(91, 3).B(92, 15).Be32(93, 1000000).Be32(97, 20000)
      .Store(0x65);
  Sim_SetBlock(0x65, 0x41, 0x01, Sim_J1939LiveSampleBlock());
  Sim_MarkLiveSweep(0x65, SimSweepLayout::J1939);
}
// Speed control of a particulate-filter engine (sub-byte 0x21; the
// particulate-filter flag comes from its settings file): its J1939 live
// sample carries the pedal (125 counts, 50 %), fuel rate (400, 20 L/h) and
// soot load (60 %) at 17, 19 and 21; with the pedal at 50 % it is not at
// idle (bit 7 clear).
void IdentSeedArdoS1Dpf() {
  Seed{}.Be24(5, 0x000004).Be16(15, 150).Be16(17, 800).Be16(19, 800).Be16(21, 200).Be16(23, 200).Store(0x65);
  SimJ1939Sample s;
  s.w17 = 125, s.w19 = 400, s.w21 = 60, s.distance = s.fuel = s.idle = 0, s.gear = 0, s.flags = 0x00;
  Sim_SetBlock(0x65, 0x41, 0x01, Sim_J1939LiveSampleBlock(s));
  Sim_MarkLiveSweep(0x65, SimSweepLayout::J1939);
}
// Shut-down with CAN and fault counter (sub-byte 0x24), data logging.
void IdentSeedShutdownS1Can() { Seed{}.Be24(5, 0x000008).Be24(9, 0x008000).Store(0x84); }
// Zone receiver, six speeds (sub-byte 0x22): RF portion, 3 s turn-off delay,
// 12 RF entries.
void IdentSeedZoneReceiverS1() {
  Seed{}.Be24(5, 0x000040).Be24(9, 0x000001).Be16(15, 300).Be16(17, 12).Identity().Store(0xA1);
}
// Access control with impact sensor (sub-byte 0x22), 5 s turn-off delay.
void IdentSeedAccessS1() { Seed{}.Be24(5, 0x000080).Be16(15, 500).Store(0xAB); }
// QuillMini telematics: display and impact capability, display, Wi-Fi and CAN
// switched on; vehicle 42, e-mail port 587, server 192.168.1.20:8883.
void IdentSeedQuillMiniS1() {
  Seed{}
      .Be24(5, 0x000100).Be24(9, 0x000003).Be24(12, 0x000015).Be16(15, 200).Be16(17, 42).Be16(19, 587)
      .B(21, 192).B(22, 168).B(23, 1).B(24, 20).Be16(25, 8883).Be16(27, 3)
      .Store(0xBF);
}
// Tessarin with wide-band amplifier, ramp limit and throttle tuning
// (capability bits 2, 3, 8, 16); ramp turn-off at 500 Hz, tuning speeds.
void IdentSeedTessS1() {
  Seed{}
      .Be24(5, 0x000002).Be24(9, 0x01010C).Be24(12, 0x000000)
      .Be16(17, 800).Be16(19, 800).Be16(21, 200).Be16(23, 200).Be16(35, 100).Be16(37, 125)
      .Be16(47, 250).Be16(49, 500).Be16(51, 125).Be16(53, 800)
      .Store(0x6F);
}

// ---- Structure generation 2 (low byte first) ----
//   5-8 product set, 9-12 capability, 13-16 settings, 17-18 fault report

// Joystick speed control (sub-byte 0x42) with extension words: capability
// bits 9, 10, 12, 14, 18, 25; extended capability bits 0, 8, 11, 12;
// extended settings bits 0, 5, 10; settings bits 18, 21, 23.
void IdentSeedArdoGen2Xds() {
  Seed{}
      .Le32(5, 0x00000004).Le32(9, 0x02045600).Le32(13, 0x00A40000).Le16(17, 0x00C0)
      .Le16(19, 250).Le16(21, 4096).Le16(23, 4096).Le16(25, 410).Le16(27, 410)
      .Le16(41, 512).Le16(43, 125).Le16(47, 102).Le16(51, 921).Le16(71, 125)
      .Le32(73, 0x00001901).Le32(77, 0x00000421).Le32(81, 0xCAFEF00D).Le16(107, 0xBEEF)
      .Identity()
      .Store(0x65);
}
// Speed control (sub-byte 0x43) without extension words: bytes 73 on carry
// the impact-sensor configuration (XY and Z on, Z compensation FF FF).
void IdentSeedArdoGen2NoExt() {
  Seed{}
      .Le32(5, 0x00000004).Le32(9, 0x00000000).Le16(19, 100)
      .Le16(73, 0x0006).Le16(75, 2).Le16(77, 1024).Le16(79, 512).Le16(81, 0xFFFF)
      .B(93, 3).B(94, 9).Le16(95, 2025)
      .Store(0x65);
}
// BigQuill telematics (sub-byte 0x41): product set 0x198 (masked to 0x180),
// capability and settings bits 18 and 21, fault report 0x80C0, 30 s
// turn-off delay, 17 events, hour-meter flags bits 13 and 0, 1000 hours.
void IdentSeedBigQuill() {
  Seed{}
      .Le32(5, 0x00000198).Le32(9, 0x00240000).Le32(13, 0x00240000).Le16(17, 0x80C0).Le16(19, 30)
      .Le16(25, 17).Le16(27, 0x2001).Le32(32, 1000000).Identity()
      .Store(0xBF);
}
// Zone receiver (sub-byte 0x42): 2.5 s turn-off delay, 9 RF entries.
void IdentSeedReceiverS2() { Seed{}.Le32(5, 0x00000040).Le16(19, 250).Le16(21, 9).Store(0xA1); }
// Access control (sub-byte 0x41): 1.2 s turn-off delay.
void IdentSeedAccessS2() { Seed{}.Le32(5, 0x00000080).Le16(19, 120).Store(0xAB); }
// Tessarin with Gen 2 traction (capability bits 0 and 7), traction on.
void IdentSeedTessS2() {
  Seed{}
      .Le32(5, 0x00000002).Le32(9, 0x00000081).Le32(13, 0x00000001).Le16(71, 64)
      .B(97, 6).B(98, 4).Le16(99, 2000).Le16(101, 33)
      .Store(0x6F);
}

// ---- Modules that cannot be classified ----

void IdentSeedUnknown() { Seed{}.Store(0x6F); }
// A speed-control module reporting structure generation 3.
void IdentSeedArdoS3() { Seed{}.Le32(5, 0x00000004).Store(0x65); }

const std::vector<SimModuleProfile> kIdentProfiles = {
    {"shiftlock-gen1-combo", "first-generation shift lock with speed-control combination and traction (0x83)",
     0x83, 0x6F, 0x00, 0x83, IdentSeedShiftLockCombo},
    {"idle-gen1", "first-generation idle control for buses (0x82)", 0x82, 0x6F, 0x00, 0x82, IdentSeedIdleGen1},
    {"idle-gen15", "generation-1.5 idle control with start interlocks (0x82)", 0x82, 0x6F, 0x00, 0x82,
     IdentSeedIdleGen15},
    {"shutdown-gen1", "first-generation shut-down module (0x84)", 0x84, 0x6F, 0x00, 0x84, IdentSeedShutdownGen1},
    {"speedo-gen1", "first-generation speedometer (0x81)", 0x81, 0x6F, 0x00, 0x81, IdentSeedSpeedoGen1},
    {"ardo-gen1", "first-generation speed control with traction (0x62, address 0x65)", 0x62, 0x65, 0x00, 0x62,
     IdentSeedArdoGen1},
    {"ardo-gen1-65", "first-generation speed control reporting 0x65 (unclassified)", 0x65, 0x65, 0x00, 0x65,
     IdentSeedArdoGen1Unclassified},
    {"tessarin-gen2", "Gen 2 shift lock, structure generation 0 (0x87, address 0x6F)", 0x87, 0x6F, 0x01, 0x87,
     IdentSeedTessGen2},
    {"tessarin-gen2-log", "Gen 2 shift lock with data logging, structure generation 0 (0x87, address 0x6F)", 0x87,
     0x6F, 0x01, 0x87, IdentSeedTessGen2Log},
    {"ardo-gen2-s0", "Gen 2 speed control for electric fork lifts, structure generation 0 (0x5F)", 0x5F, 0x65,
     0x03, 0x5F, IdentSeedArdoGen2S0},
    {"shutdown-gen2", "Gen 2 shut-down for fork lifts, structure generation 0 (0xB4, address 0x84)", 0xB4, 0x84,
     0x02, 0xB4, IdentSeedShutdownGen2},
    {"idle-gen2", "Gen 2 idle control for school buses, structure generation 0 (0x96, address 0x82)", 0x96, 0x82,
     0x05, 0x96, IdentSeedIdleGen2},
    {"ardo-s1-maint", "speed control with maintenance timer, structure generation 1 (sub-byte 0x2A)", 0x5F, 0x65,
     0x2A, 0x65, IdentSeedArdoS1Maint},
    {"ardo-s1-dunevale", "speed control with DuneVale fuel data over SAE J1939, structure generation 1 (sub-byte 0x29)",
     0x5F, 0x65, 0x29, 0x65, IdentSeedArdoS1DuneVale},
    {"ardo-s1-dpf", "speed control of a particulate-filter engine, J1939 live sample, structure generation 1", 0x5F,
     0x65, 0x21, 0x65, IdentSeedArdoS1Dpf},
    {"shutdown-s1-can", "shut-down with CAN and fault counter, structure generation 1 (sub-byte 0x24)", 0xB4,
     0x84, 0x24, 0x84, IdentSeedShutdownS1Can},
    {"zone-receiver-s1", "six-speed zone receiver, structure generation 1 (0xA0, address 0xA1)", 0xA0, 0xA1, 0x22,
     0xA1, IdentSeedZoneReceiverS1},
    {"access-s1", "access control with impact sensor, structure generation 1 (0xAA, address 0xAB)", 0xAA, 0xAB,
     0x22, 0xAB, IdentSeedAccessS1},
    {"quillmini-s1", "QuillMini telematics, structure generation 1 (0xBE, address 0xBF)", 0xBE, 0xBF, 0x21, 0xBF,
     IdentSeedQuillMiniS1},
    {"tessarin-s1", "Gen 2 shift lock with wide-band sensor and throttle tuning, structure generation 1", 0x87,
     0x6F, 0x21, 0x87, IdentSeedTessS1},
    {"ardo-gen2-xds", "joystick speed control with extension words, structure generation 2 (sub-byte 0x42)", 0x5F,
     0x65, 0x42, 0x65, IdentSeedArdoGen2Xds},
    {"ardo-gen2-noext", "PWM speed control without extension words, structure generation 2 (sub-byte 0x43)", 0x5F,
     0x65, 0x43, 0x65, IdentSeedArdoGen2NoExt},
    {"bigquill", "BigQuill telematics, structure generation 2 (0xBE, address 0xBF, sub-byte 0x41)", 0xBE, 0xBF,
     0x41, 0xBF, IdentSeedBigQuill},
    {"receiver-s2", "zone receiver, structure generation 2 (sub-byte 0x42)", 0xA0, 0xA1, 0x42, 0xA1,
     IdentSeedReceiverS2},
    {"access-s2", "access control, structure generation 2 (sub-byte 0x41)", 0xAA, 0xAB, 0x41, 0xAB, IdentSeedAccessS2},
    {"tessarin-s2", "Gen 2 shift lock with Gen 2 traction, structure generation 2", 0x87, 0x6F, 0x41, 0x87,
     IdentSeedTessS2},
    {"unknown-module", "a module whose reported id is not listed (0x90)", 0x90, 0x6F, 0x00, 0x90, IdentSeedUnknown},
    {"ardo-s3", "speed control reporting structure generation 3 (sub-byte 0x61)", 0x5F, 0x65, 0x61, 0x65,
     IdentSeedArdoS3},
};

}  // namespace

const std::vector<SimModuleProfile>& Sim_IdentificationProfiles() { return kIdentProfiles; }
