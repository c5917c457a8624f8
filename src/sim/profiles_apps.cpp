// The APPS calculator's modules: speed controls whose identification
// reports the pedal kinds the calculator tells apart, each with the
// steady-throttle live sample (or a sample of its own).
//
// Structure generation 2 (low byte first): 5-8 product set, 9-12
// capability word, 73-76 extended capability word (with capability bit 9).
// A structure-2 speed control of sub-byte 0x42 (joystick pedal input) or
// 0x43 (PWM pedal) has APPS capture, the idle switch, data logging, output
// mapping and the fault delay; 0x42 adds the joystick feature. Structure generation 1
// (high byte first): 5-7 product set, 9-11 capability word.
#include "sim/sim_internal.h"

namespace {

struct Id {
  std::vector<uint8_t> d = std::vector<uint8_t>(0x7B, 0);
  Id& B(int off, uint8_t v) {
    d[static_cast<size_t>(off - 5)] = v;
    return *this;
  }
  Id& Le32(int off, uint32_t v) {
    for (int i = 0; i < 4; ++i) B(off + i, static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Id& Be24(int off, uint32_t v) {
    for (int i = 0; i < 3; ++i) B(off + i, static_cast<uint8_t>(v >> (16 - 8 * i)));
    return *this;
  }
  void Store() { Sim_SetBlock(0x65, 0x80, 0, d); }
};

void SeedS2(uint32_t cap, uint32_t ext, const SimLiveSample& sample = {}) {
  Id{}.Le32(5, 0x04).Le32(9, cap | 1u << 9).Le32(73, ext).Store();
  Sim_SetBlock(0x65, 0x00, 0, std::vector<uint8_t>(0x7B, 0));
  Sim_SetLiveSample(0x65, sample);
}

void SeedApps() { SeedS2(0, 0); }
// A PWM pedal (sub-byte 0x43) on a percent-throttle module (6 MHz timer):
// 100 Hz, 10 % and 30 % duty.
void SeedAppsPwm() {
  SimLiveSample s;
  s.pwm1 = 6000;
  s.pwm2 = 18000;
  s.pwmPeriod = 60000;
  SeedS2(1u << 25, 0, s);
}
void SeedApps10V() { SeedS2(1u << 21, 0); }
void SeedAppsPct() { SeedS2(1u << 25, 0); }
// Sub-byte 0x42 with the second joystick sensor (extended bit 0).
void SeedAppsDual() { SeedS2(0, 1u << 0); }

// Structure generation 1, sub-byte 0x25: three pedal sensors and APPS
// capture (capability bit 1); APPS3 at 1.0 V (count 205 of 1024).
void SeedApps3() {
  Id{}.Be24(5, 0x04).Be24(9, 0x000002).Store();
  Sim_SetBlock(0x65, 0x00, 0, std::vector<uint8_t>(0x7B, 0));
  SimLiveSample s;
  s.pwm2 = 205;
  Sim_SetLiveSample(0x65, s);
}
// Structure generation 1, sub-byte 0x21, capability word 0: no APPS
// capture, no data logging, no idle switch.
void SeedAppsNoCapture() {
  Id{}.Be24(5, 0x04).Store();
  Sim_SetBlock(0x65, 0x00, 0, std::vector<uint8_t>(0x7B, 0));
  Sim_SetLiveSample(0x65);
}

const std::vector<SimModuleProfile> kAppsProfiles = {
    {"ardo-apps", "speed control with APPS capture and data logging, structure generation 2 (sub-byte 0x42)", 0x5F,
     0x65, 0x42, 0x65, SeedApps},
    {"ardo-apps-pwm", "the same with a PWM pedal and percent throttle (sub-byte 0x43), 100 Hz, 10 % and 30 %", 0x5F,
     0x65, 0x43, 0x65, SeedAppsPwm},
    {"ardo-apps-10v", "the same with 10 V pedal sensors", 0x5F, 0x65, 0x42, 0x65, SeedApps10V},
    {"ardo-apps-pct", "the same with percent throttle (4096-count APPS)", 0x5F, 0x65, 0x42, 0x65, SeedAppsPct},
    {"ardo-apps-dual", "the same with a dual joystick", 0x5F, 0x65, 0x42, 0x65, SeedAppsDual},
    {"ardo-apps-3", "speed control with three pedal sensors, structure generation 1 (sub-byte 0x25)", 0x5F, 0x65,
     0x25, 0x65, SeedApps3},
    {"ardo-apps-nocapture", "speed control without APPS capture or data logging, structure generation 1", 0x5F,
     0x65, 0x21, 0x65, SeedAppsNoCapture},
};

}  // namespace

const std::vector<SimModuleProfile>& Sim_AppsProfiles() { return kAppsProfiles; }
