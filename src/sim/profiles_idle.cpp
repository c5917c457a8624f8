// Idle-control profiles beside those of profiles_settings.cpp: the
// structure-generation-1 idle control without the ISO start interlock, whose
// block carries the standard layout (and, when the identification marks the
// module as a particulate-filter idle control, the filter words over bytes
// 35-52).
//
// Frame offsets count from the reply's first byte (data begin at 5); all
// words high byte first.
#include "sim/sim_internal.h"

namespace {

void IdleBe16(std::vector<uint8_t>& d, int off, uint16_t v) {
  d[static_cast<size_t>(off - 5)] = static_cast<uint8_t>(v >> 8);
  d[static_cast<size_t>(off - 4)] = static_cast<uint8_t>(v);
}

// Idle control of structure generation 1 for trucks (sub-byte 0x21):
// feature word 0x00110F (idle-ups 1-3, truck, RPM and RPM-ramp capable),
// option word 0x001831, fault word 0x0042; 13 600, 15 60, 17 100, 19 50;
// 21-34 counts 0x0100 .. 0x0280; 35 warm-up 0x0150; 37 250, 39 125; 41 11,
// 43 22; 45 500; 47 150, 49 250; 51 5, 53 6; 55 400.
void IdleSeedIdleS1Std() {
  std::vector<uint8_t> d(0x7B, 0);
  d[0] = 0x00;
  d[1] = 0x11;
  d[2] = 0x0F;
  d[3] = 0x00;
  d[4] = 0x18;
  d[5] = 0x31;
  IdleBe16(d, 11, 0x0042);
  IdleBe16(d, 13, 600);
  IdleBe16(d, 15, 60);
  IdleBe16(d, 17, 100);
  IdleBe16(d, 19, 50);
  for (int i = 0; i < 7; ++i) IdleBe16(d, 21 + 2 * i, static_cast<uint16_t>(0x0100 + 0x0040 * i));
  const uint16_t rest[] = {0x0150, 250, 125, 11, 22, 500, 150, 250, 5, 6, 400};
  for (int i = 0; i < 11; ++i) IdleBe16(d, 35 + 2 * i, rest[i]);
  Sim_SetBlock(0x82, 0x00, 0, d);
}

const std::vector<SimModuleProfile> kIdleProfiles = {
    {"idle-s1-std", "idle control for trucks, structure generation 1 (sub-byte 0x21)", 0x96, 0x82, 0x21, 0x82,
     IdleSeedIdleS1Std},
};

}  // namespace

const std::vector<SimModuleProfile>& Sim_IdleProfiles() { return kIdleProfiles; }
