// The shift-lock (Tessarin) feature modules: Gen 2 shift locks of structure
// generation 0 (reported id 0x87 at 0x6F) whose identification block turns
// on one feature screen of the shift-lock page. Each seeds the
// identification block (5 product set 0x02, 6 option bits, 0x25/0x26 the
// capability word, high byte first), a live sample (Cmd 0x41 / 1: APPS1 205
// and APPS2 410 counts, mast sensor 512, tilt sensor 307 of 1024 at 5 V:
// 1.0, 2.0, 2.5 and 1.5 V) and, for the transmission I/O monitor, channel 9
// of sample 10 of a capture stream: 0x0380 (bits 7, 8 and 9). One more,
// tessarin-s2-smoothing, is a variant of the complete structure-2 shift lock.
#include "sim/sim_internal.h"

namespace {

void Seed(uint8_t options, uint16_t capability) {
  std::vector<uint8_t> d(0x7B, 0);
  d[5 - 5] = 0x02;
  d[6 - 5] = options;
  d[0x25 - 5] = static_cast<uint8_t>(capability >> 8);
  d[0x26 - 5] = static_cast<uint8_t>(capability);
  Sim_SetBlock(0x6F, 0x80, 0, d);
  SimLiveSample live;
  live.apps1 = 205;
  live.apps2 = 410;
  live.mast = 512;
  live.tilt = 307;
  Sim_SetLiveSample(0x6F, live);
  Sim_SetCaptureWord(8, 9, 0x0380);
}

// Options 0x83 (traction, APPS capture, Gen 2 traction) as tessarin-gen2;
// capability bits 15 (data logging) and the feature's own.
void SeedMastLimit() { Seed(0x83, 0x8000 | 0x2000 | 0x0031); }
void SeedSoftStop() { Seed(0x83, 0x1000 | 0x0031); }
void SeedEat() { Seed(0x83 | 0x20, 0x8000 | 0x0031); }
void SeedLogNoGnd() { Seed(0x83, 0x8000 | 0x0031); }

// The programmed shift lock of structure generation 2 (tessarin-s2-complete)
// with 3-speed smoothing and classic traction: capability 0x41 (traction,
// smoothing; no Gen 2 traction) in the identification (9-12) and in the
// settings block's option bits (6), its traction switched on for speeds 1,
// 2 and 4 as PROGRAM writes the switches: settings option byte 7 bits 3
// and 4, identification option word 1 (13-16, low byte first) bits 0, 3, 4
// and 12 (0x1019).
void SeedS2Smoothing() {
  Sim_FindModule("tessarin-s2-complete")->seed();
  std::vector<uint8_t> id = Sim_Block(0x6F, 0x80, 0);
  id[9 - 5] = 0x41;
  id[13 - 5] = 0x19;
  id[14 - 5] = 0x10;
  Sim_SetBlock(0x6F, 0x80, 0, id);
  std::vector<uint8_t> d = Sim_Block(0x6F, 0x00, 0);
  d[6 - 5] = 0x41;
  d[7 - 5] = static_cast<uint8_t>((d[7 - 5] & ~0x38u) | 0x18u);
  Sim_SetBlock(0x6F, 0x00, 0, d);
}

const std::vector<SimModuleProfile> kProfiles = {
    {"tessarin-mast-limit", "Gen 2 shift lock with mast limit controller and data logging (capability bits 13, 15)",
     0x87, 0x6F, 0x01, 0x87, SeedMastLimit},
    {"tessarin-soft-stop", "Gen 2 shift lock with soft stop controller (capability bit 12)", 0x87, 0x6F, 0x01, 0x87,
     SeedSoftStop},
    {"tessarin-eat", "Gen 2 shift lock with EAT controller (option bit 5) and data logging", 0x87, 0x6F, 0x01, 0x87,
     SeedEat},
    {"tessarin-log-nognd", "Gen 2 shift lock with data logging, not ground-switched (sub-byte 0x02)", 0x87, 0x6F,
     0x02, 0x87, SeedLogNoGnd},
    {"tessarin-s2-smoothing", "shift lock of structure generation 2 with 3-speed smoothing and classic traction",
     0x87, 0x6F, 0x41, 0x87, SeedS2Smoothing},
};

}  // namespace

const std::vector<SimModuleProfile>& Sim_TessarinProfiles() { return kProfiles; }
