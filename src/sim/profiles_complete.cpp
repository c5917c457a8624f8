// Complete modules: one profile per module family and layout that holds a
// whole module - its identification block and every settings block READ
// reads and PROGRAM writes - so that READ, COPY, PROGRAM and a second READ
// run end to end against it (scripts/run --simulate=PROFILE).
//
// Each is built from the identification and settings seeds of the other
// profile files, under the sub-byte of its settings layout:
//
//   - Structure generation 0 keeps one settings block, which is also its
//     identification block: the settings seed's block and the bits of the
//     identification seed are merged (OR) into it. A main-block read (Cmd
//     0x0F, CmdSub 0x00, L < 3) answers that block too, and a block write
//     (Cmd 0xF0, CmdSub 0x00) replaces its first L data bytes.
//   - Structure generation 1 and 2 have the identification block (CmdSub
//     0x80) and the settings block (CmdSub 0x00, block 0) apart.
//
// Every reply carries the module's reported ID in byte 0, as the modules
// do: READ and PROGRAM find the module's own address from it. A module
// with groups at further addresses (a BigQuill's access control, a T6
// truck's shut-down and idle control) answers at those addresses too, each
// with its own blocks.
#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "platform/sys/clock.h"
#include "sim/sim_internal.h"

namespace {

void Run(const char* profile) { Sim_FindModule(profile)->seed(); }

void Le32(std::vector<uint8_t>& d, int off, uint32_t v) {
  for (int i = 0; i < 4; ++i) d[static_cast<size_t>(off - 5 + i)] = static_cast<uint8_t>(v >> (8 * i));
}
void Le16(std::vector<uint8_t>& d, int off, uint16_t v) {
  d[static_cast<size_t>(off - 5)] = static_cast<uint8_t>(v);
  d[static_cast<size_t>(off - 4)] = static_cast<uint8_t>(v >> 8);
}
void Be16(std::vector<uint8_t>& d, int off, uint16_t v) {
  d[static_cast<size_t>(off - 5)] = static_cast<uint8_t>(v >> 8);
  d[static_cast<size_t>(off - 4)] = static_cast<uint8_t>(v);
}
void Be24(std::vector<uint8_t>& d, int off, uint32_t v) {
  d[static_cast<size_t>(off - 5)] = static_cast<uint8_t>(v >> 16);
  Be16(d, off + 1, static_cast<uint16_t>(v));
}

// The one block of a structure-0 module: the settings seed's block 0 and
// the identification seed's block merged, at CmdSub 0x80.
void OneBlock(uint8_t address, const char* identSeed, const char* settingsSeed) {
  if (identSeed != nullptr) Run(identSeed);
  std::vector<uint8_t> id = Sim_Block(address, 0x80, 0);
  Run(settingsSeed);
  std::vector<uint8_t> block = Sim_Block(address, 0x00, 0);
  if (block.size() < id.size()) block.resize(id.size(), 0);
  for (size_t i = 0; i < id.size(); ++i) block[i] |= id[i];
  Sim_SetBlock(address, 0x80, 0, block);
}

// An identification block of structure generation 1 (high byte first):
// the product set, a 1.5 s turn-off delay at 15 and the pedal calibration
// at 17-24 (WOT APPS1 and APPS2 800 counts, idle 200).
void IdBlockGen1(uint8_t address, uint32_t products) {
  std::vector<uint8_t> id(0x7B, 0);
  Be24(id, 5, products);
  Be16(id, 15, 150);
  Be16(id, 17, 800);
  Be16(id, 19, 800);
  Be16(id, 21, 200);
  Be16(id, 23, 200);
  Sim_SetBlock(address, 0x80, 0, id);
}

// The settings identity's last byte (identification block, frame byte 126)
// is a spare that READ clears and PROGRAM writes back: a module holds 0
// there.
void SpareIdentityByte(uint8_t address) {
  std::vector<uint8_t> id = Sim_Block(address, 0x80, 0);
  id[126 - 5] = 0;
  Sim_SetBlock(address, 0x80, 0, id);
}

// Swaps two 16-bit words of a stored block (high byte first): settings
// seeds made for the decoders hold the throttle voltages in the order the
// validators refuse (release above set).
void SwapWords(uint8_t address, uint8_t cmdSub, int a, int b) {
  std::vector<uint8_t> d = Sim_Block(address, cmdSub, 0);
  std::swap(d[static_cast<size_t>(a - 5)], d[static_cast<size_t>(b - 5)]);
  std::swap(d[static_cast<size_t>(a - 4)], d[static_cast<size_t>(b - 4)]);
  Sim_SetBlock(address, cmdSub, 0, d);
}

// The first-generation shift lock as a programmed module holds it: the
// release voltage at least 0.3 V above idle (0x0110, 1.328 V; idle is
// 0x00CC), the APPS2 thresholds equal to their APPS1 ones (both pedal
// channels run 0x00CC to 0x0320) and the lift truck ID 0 (the settings
// seed's 0xFFFF is an erased word, which READ takes as 0).
void SeedTessGen1() {
  OneBlock(0x6F, "tessarin-gen1", "tessarin-gen1-settings");
  SwapWords(0x6F, 0x80, 5, 7);
  std::vector<uint8_t> d = Sim_Block(0x6F, 0x80, 0);
  Be16(d, 5, 0x0110);
  Be16(d, 25, 0x0300);  // as 21
  Be16(d, 27, 0x0280);  // as 23
  Be16(d, 41, 0);
  Sim_SetBlock(0x6F, 0x80, 0, d);
}
// Where the Gen 2 settings seed holds placeholders, a programmed module
// holds what PROGRAM makes of them: option byte 7 without the EAT bit
// (bit 1; none of these modules has the EAT controller), a throttle
// increment (512 counts; the seed's 0 is an erased word) and a WOT speed
// within the speed scale (period 625, 100 Hz).
void TessGen2Programmed(std::vector<uint8_t>& d) {
  d[7 - 5] = static_cast<uint8_t>(d[7 - 5] & ~0x02u);
  Be16(d, 19, 512);
  Be16(d, 25, 625);
}
// The plain Gen 2 shift lock besides: only the option bits its settings
// feed (0x00C2: no mast-limit, soft-stop or pedal-dance bits), the APPS2
// thresholds equal to their APPS1 ones, and, as it has the brake-pedal
// de-clutch, the throttle fractions of its voltages (fraction of the
// idle-to-WOT travel 0x00CC to 0x0320, in 16384ths): 77 of the set voltage
// at 45, 79 of the release voltage at 43, 81 of the engine-brake voltage at
// 57, 83 of the brake-pedal voltage at 75.
void SeedTessGen2() {
  OneBlock(0x6F, "tessarin-gen2", "tessarin-gen2-settings");
  std::vector<uint8_t> d = Sim_Block(0x6F, 0x80, 0);
  TessGen2Programmed(d);
  Be16(d, 39, 0x00C2);
  Be16(d, 61, 0x0139);  // as 57
  Be16(d, 63, 0x013B);  // as 59
  Be16(d, 77, 2667);    // (301 - 204) / 596
  Be16(d, 79, 2612);    // (299 - 204) / 596
  Be16(d, 81, 2996);    // (313 - 204) / 596
  Be16(d, 83, 3491);    // (331 - 204) / 596
  Sim_SetBlock(0x6F, 0x80, 0, d);
}
// The mast-limit controller's settings feed the option bits and the shared
// region of the seed; only the placeholders change.
void SeedTessMastLimit() {
  OneBlock(0x6F, "tessarin-mast-limit", "tessarin-gen2-settings");
  std::vector<uint8_t> d = Sim_Block(0x6F, 0x80, 0);
  TessGen2Programmed(d);
  Sim_SetBlock(0x6F, 0x80, 0, d);
}
// The mast-limit module without data logging (capability bit 15 clear):
// the page's middle slot then shows the mast-limit buttons.
void SeedTessMastOnly() {
  SeedTessMastLimit();
  std::vector<uint8_t> d = Sim_Block(0x6F, 0x80, 0);
  d[0x25 - 5] = static_cast<uint8_t>(d[0x25 - 5] & ~0x80u);
  Sim_SetBlock(0x6F, 0x80, 0, d);
}
// A Gen 2 shift lock whose capability word and option bits turn on one
// feature screen of the shift-lock page: the Gen 2 settings block under
// those identification bytes. Where the settings seed holds placeholders
// that PROGRAM recomputes, the module holds what PROGRAM writes back: only
// option bits a setting feeds (byte 7 without the EAT bit unless the EAT
// controller is there), a throttle increment (512 counts), a WOT speed
// within the speed scale (100 Hz), APPS2 thresholds equal to their APPS1
// ones (the pedal channels are calibrated alike). The feature's own words
// (high byte first) follow, in range and consistent (frequency and
// period), so that its screen opens on them unchanged.
void TessFeature(uint8_t options, uint16_t capability, uint8_t optionByte, uint16_t optionWord,
                 std::initializer_list<std::pair<int, uint16_t>> words) {
  OneBlock(0x6F, "tessarin-gen2", "tessarin-gen2-settings");
  std::vector<uint8_t> d = Sim_Block(0x6F, 0x80, 0);
  d[6 - 5] = options;
  d[7 - 5] = optionByte;
  Be16(d, 19, 512);
  Be16(d, 25, 625);
  Be16(d, 0x25, capability);
  Be16(d, 39, optionWord);
  Be16(d, 61, 313);  // as 57
  Be16(d, 63, 315);  // as 59
  for (const auto& [offset, word] : words) Be16(d, offset, word);
  Sim_SetBlock(0x6F, 0x80, 0, d);
}
// EAT controller (option bit 5), switched on (byte 7 bit 1): shift up at
// 20 Hz and down at 10 Hz before the offset of -1.0 Hz, filter count 7.
void SeedTessEat() { TessFeature(0xA3, 0x0031, 0x3B, 0x00C2, {{29, 3125}, {31, 6250}, {33, 0xFFF6}, {35, 7}}); }
// Wet brake (capability bit 14) on a ground-switched module: 100 Hz (period
// 624), duty 312 counts, PWM above 20 Hz, none below 10 Hz, 500 ms timer.
void SeedTessWetBrake() {
  TessFeature(0x83, 0x4031, 0x39, 0x00C2, {{73, 1000}, {75, 624}, {77, 312}, {79, 3125}, {81, 6250}, {83, 50}});
}
// Transmission brake (capability bit 3), on with coast (option bits 3, 2):
// reverse 100 Hz (period 624) at 312 counts, forward period 624 at 100
// counts, set at 20 Hz, reset at 10 Hz.
void SeedTessTransBrake() {
  TessFeature(0x83, 0x0039, 0x39, 0x00CE,
              {{73, 1000}, {75, 624}, {77, 312}, {67, 100}, {79, 3125}, {81, 6250}, {83, 624}});
}
// Soft stop (capability bit 12), option bits 13 (pulse before throttle
// reduction) and 14: 500 Hz (period 3999), vertical duty 2000, start duty
// 1000, maximum duty 3000 counts, positions and pedal clips within the
// pedal calibration.
void SeedTessSoftStop() {
  TessFeature(0x83, 0x1031, 0x39, 0x60C2,
              {{69, 5000}, {71, 3999}, {73, 400}, {75, 2000}, {77, 300}, {79, 1000}, {57, 313}, {61, 317},
               {81, 3000}, {83, 200}, {59, 100}, {63, 250}});
}
// The shift lock of structure generation 1 as a programmed module holds
// it. Settings block: only the option bits its settings feed (0x0000F2: no
// pedal-dance or brake-pedal de-clutch bits, features it lacks), no fault
// code in the status word (0x0100: it does not keep the APPS codes there),
// the release voltage at least 0.3 V above idle (0x0110; idle is 200
// counts) and the APPS2 thresholds equal to their APPS1 ones.
// Identification block: a turn-off delay of 1.5 s (150; a programmed module
// holds at least 1 s) and the maximum throttles of tuning sets 2 and 3 at
// 0 % (idle, 200 counts) instead of below it.
void SeedTessS1() {
  Run("tessarin-s1");
  Run("tessarin-s1-shiftlock");
  SwapWords(0x6F, 0x00, 13, 15);
  std::vector<uint8_t> d = Sim_Block(0x6F, 0x00, 0);
  Be24(d, 8, 0x0000F2);
  Be16(d, 11, 0x0100);
  Be16(d, 13, 0x0110);
  Be16(d, 31, 0x0300);  // as 27
  Be16(d, 33, 0x0280);  // as 29
  Sim_SetBlock(0x6F, 0x00, 0, d);
  std::vector<uint8_t> id = Sim_Block(0x6F, 0x80, 0);
  Be16(id, 15, 150);
  for (int at : {57, 61, 65, 69}) Be16(id, at, 200);
  Sim_SetBlock(0x6F, 0x80, 0, id);
}
// The shift lock of structure generation 2 as a programmed module holds
// it. Its settings block is the Gen 2 layout under the identification's
// product set and option bits (5-6: 0x02, 0x81), with the placeholders as
// above, only the option bits its settings feed (0x00C2), no fault code in
// the status word (0x0100), the APPS2 thresholds equal to their APPS1 ones
// and no electric de-clutch delays (69-72, a feature it lacks). The
// identification block (low byte first) carries the same turn-off delay,
// pedal calibration, WOT speed, Gen 2 traction values and throttle
// increment as the settings block: PROGRAM writes both from the same
// settings.
void SeedTessS2() {
  Run("tessarin-s2");
  Run("tessarin-gen2-settings");
  std::vector<uint8_t> d = Sim_Block(0x6F, 0x00, 0);
  d[5 - 5] = 0x02;
  d[6 - 5] = 0x81;
  TessGen2Programmed(d);
  Be16(d, 39, 0x00C2);
  Be16(d, 41, 0x0100);
  Be16(d, 61, 0x0139);  // as 57
  Be16(d, 63, 0x013B);  // as 59
  Be16(d, 69, 0);
  Be16(d, 71, 0);
  Sim_SetBlock(0x6F, 0x00, 0, d);
  std::vector<uint8_t> id = Sim_Block(0x6F, 0x80, 0);
  const std::pair<int, uint16_t> words[] = {{19, 150},   {21, 0x0320}, {23, 0x0320}, {25, 0x00CC}, {27, 0x00CC},
                                            {71, 625},   {99, 1000},   {101, 12},    {103, 512}};
  for (const auto& [at, w] : words) {
    id[static_cast<size_t>(at - 5)] = static_cast<uint8_t>(w);
    id[static_cast<size_t>(at - 4)] = static_cast<uint8_t>(w >> 8);
  }
  id[97 - 5] = 3;
  id[98 - 5] = 4;
  Sim_SetBlock(0x6F, 0x80, 0, id);
}
// The lift truck ID 0, as a programmed module holds it (the settings
// seed's 0xFFFF is an erased word, which READ takes as 0).
void SeedShutdownGen1() {
  OneBlock(0x6F, "shutdown-gen1", "shutdown-gen1-settings");
  std::vector<uint8_t> d = Sim_Block(0x6F, 0x80, 0);
  Be16(d, 41, 0);
  Sim_SetBlock(0x6F, 0x80, 0, d);
}
// Shut-down enabled (option word 0x0501, bit 7 clear: without the ON/OFF
// feature the page's New column keeps it on) and the fault word's fault
// code alone (0x0007; the fault screens show the word's other bits as switches).
void SeedShutdownGen2() {
  OneBlock(0x84, "shutdown-gen2", "shutdown-gen2-settings");
  std::vector<uint8_t> d = Sim_Block(0x84, 0x80, 0);
  Be16(d, 39, 0x0501);
  Be16(d, 67, 0x0007);
  Sim_SetBlock(0x84, 0x80, 0, d);
}
// The option word holds what the page's New column makes of it (0x7B0021):
// shut-down enabled and the engine switched off when the timer expires
// (bits 7 and 6 clear; a truck module without the ON/OFF feature), the
// sensor switches of the inputs it has on and aux 3 off.
void SeedShutdownS1() {
  IdBlockGen1(0x84, 0x08);
  Run("shutdown-s1-settings");
  std::vector<uint8_t> d = Sim_Block(0x84, 0x00, 0);
  Be24(d, 8, 0x7B0021);
  Sim_SetBlock(0x84, 0x00, 0, d);
  Sim_SetIdleLiveSample(0x84);
}
// The truck module of structure generation 1 as its CAN variant with trip
// counters (sub-byte 0x24): the same settings block.
// The flags hold what the page's New column makes of them (shut-down on,
// aux 3 off: this module has no aux 3 input). Its temperature thresholds
// are CAN temperatures (degrees C + 50): coolant 105 C, transmission 120 C.
void SeedShutdownS1Can() {
  IdBlockGen1(0x84, 0x08);
  Run("shutdown-s1-settings");
  std::vector<uint8_t> d = Sim_Block(0x84, 0x00, 0);
  Be24(d, 8, 0x510061);
  Be16(d, 13, 105 + 50);
  Be16(d, 15, 120 + 50);
  Sim_SetBlock(0x84, 0x00, 0, d);
  Sim_SetIdleLiveSample(0x84);
}
// Option word 3 (39-40) 0: the layout keeps it unused.
void SeedIdleGen15() {
  OneBlock(0x6F, "idle-gen15", "idle-gen1-settings");
  std::vector<uint8_t> d = Sim_Block(0x6F, 0x80, 0);
  Be16(d, 39, 0);
  Sim_SetBlock(0x6F, 0x80, 0, d);
  Sim_SetIdleLiveSample(0x6F);
}
// Gen 2 idle control for trucks (sub-byte 1): capability word 0x000F,
// idle-ups 1 to 3 and the truck application. It holds what a programmed
// module holds: only the option bits its settings feed (0x0030), option
// word 2 (41-42) 0, and the idle-ups' APPS2 thresholds equal to their
// APPS1 ones (55 as 53, 59 as 57, 63 as 61; both pedal channels run 0x00CC
// to 0x0320); and the idle live sample its captures read: the pedal at
// 2.5 V on both tracks, as its calibration (both tracks 0.996 to 3.906 V)
// has them alike.
void SeedIdleGen2() {
  std::vector<uint8_t> id(0x7B, 0);
  id[0] = 0x10;               // frame byte 5: product set
  Be16(id, 0x25, 0x000F);     // capability word
  Sim_SetBlock(0x82, 0x80, 0, id);
  OneBlock(0x82, nullptr, "idle-gen2-settings");
  std::vector<uint8_t> d = Sim_Block(0x82, 0x80, 0);
  Be16(d, 39, 0x0030);
  Be16(d, 41, 0);
  Be16(d, 55, 0x0140);
  Be16(d, 59, 0x01C0);
  Be16(d, 63, 0x0240);
  Sim_SetBlock(0x82, 0x80, 0, d);
  Sim_SetIdleLiveSample(0x82, SimIdleLiveSample{0x0200, 0x0200});
}
// Its interlock inputs unused (option bits 0 and 1 clear): an idle-only
// module's identification carries no pedal calibration, so with an
// interlock in use its APPS2 threshold could not pass the validator.
// Option word 2 (11-12) 0: no setting of this module feeds its bits.
void SeedIdleS1Std() {
  IdBlockGen1(0x82, 0x10);
  Run("idle-s1-std");
  std::vector<uint8_t> d = Sim_Block(0x82, 0x00, 0);
  d[10 - 5] &= 0xFC;
  Be16(d, 11, 0);
  Sim_SetBlock(0x82, 0x00, 0, d);
  Sim_SetIdleLiveSample(0x82);
}
// With engine warm-up (capability bit 6, frame byte 7 of the settings
// block): the idle page's "Warm Up" box opens the warm-up screen.
void SeedIdleS1WarmUp() {
  SeedIdleS1Std();
  std::vector<uint8_t> d = Sim_Block(0x82, 0x00, 0);
  d[7 - 5] |= 0x40;
  Sim_SetBlock(0x82, 0x00, 0, d);
}
// Without the particulate filter's audible warning (option word 0x000100,
// bit 16 clear: a feature it lacks) and option word 3 (23-24) 0, which the
// layout keeps unused.
void SeedIdleS1Iso() {
  IdBlockGen1(0x82, 0x10);
  Run("idle-s1-iso");
  std::vector<uint8_t> d = Sim_Block(0x82, 0x00, 0);
  Be24(d, 8, 0x000100);
  Be16(d, 23, 0);
  Sim_SetBlock(0x82, 0x00, 0, d);
  Sim_SetIdleLiveSample(0x82);
}
// Particulate-filter idle control (sub-byte 0x26, idle control alone):
// the standard block with the filter words over bytes 35-52 (trip counter
// 12, thresholds 80, 40 and 90 %, 30 min at idle, regen counter 345, warning
// 1.5 s on and 2.5 s off, 3 pulses) and the option word 0x010000 (the
// audible warning on). It answers the speed-control address too, where the particulate-
// filter CAN monitor asks: a J1939 live sample with the soot load (60 %) at
// 19 and the fuel rate (400, 20 L/h) at 21, the pedal at 40 % (100 at 17),
// so not at idle (bit 1 clear), as a truck's bus reports them together.
void SeedIdleS1Dpf() {
  SeedIdleS1Std();
  std::vector<uint8_t> d = Sim_Block(0x82, 0x00, 0);
  d[8 - 5] = 0x01;  // option word 0x010000: the audible warning alone
  d[9 - 5] = d[10 - 5] = 0;
  Be16(d, 11, 0x0042);  // the fault code, which this layout carries at 12
  const uint16_t words[] = {12, 80, 40, 90, 1800, 345, 150, 250, 3};
  for (int i = 0; i < 9; ++i) Be16(d, 35 + 2 * i, words[i]);
  Sim_SetBlock(0x82, 0x00, 0, d);
  SimJ1939Sample s;
  s.w17 = 100, s.w19 = 60, s.w21 = 400, s.distance = s.fuel = s.idle = 0, s.gear = 0, s.flags = 0x00;
  Sim_SetBlock(0x65, 0x41, 0x01, Sim_J1939LiveSampleBlock(s));
  Sim_MarkLiveSweep(0x65, SimSweepLayout::J1939);
}
// Its speed calibration factor (frame bytes 5-8) is the one its 25.00 in
// wheel and 41-tooth large axle gear give with the sensor on the axle,
// 35584214, as every PROGRAM computes it from them.
void SeedSpeedoGen1() {
  OneBlock(0x6F, "speedo-gen1", "speedo-gen1-settings");
  std::vector<uint8_t> block = Sim_Block(0x6F, 0x80, 0);
  Be16(block, 5, 0x021E);
  Be16(block, 7, 0xF8D6);
  Sim_SetBlock(0x6F, 0x80, 0, block);
}
// A receiver's first RF-ID list page holding count transmitters, IDs from
// first up (four bytes each, low byte first), the rest erased; from byte 96
// each entry's kind: the first, third, ... zone transmitters of zones 1 up with
// transition (0x90 | zone), the others pedestrian tags of zone 2 with flood.
void RfListFirstPage(uint32_t first, int count) {
  std::vector<uint8_t> page(120, 0xFF);
  for (int i = 0; i < count; ++i) {
    const uint32_t id = first + static_cast<uint32_t>(i);
    for (int k = 0; k < 4; ++k) page[static_cast<size_t>(4 * i + k)] = static_cast<uint8_t>(id >> (8 * k));
    page[static_cast<size_t>(96 + i)] = i % 2 == 0 ? static_cast<uint8_t>(0x90 | (i / 2 + 1)) : uint8_t{0x02};
  }
  Sim_SetBlock(0xA1, 0x82, 0, page);
}
// Its RF-ID list (the identification block counts 12 entries): IDs
// 0x00A10001 up, odd entries zone transmitters of zones 1 to 6 with
// transition, even ones pedestrian tags of zone 2 with flood. Its live
// reply: two subordinates, speed 12, no CAN fault, the master sees zone 3
// of RF zone 1, subordinate 1 acknowledges.
void SeedReceiverS1() {
  Run("zone-receiver-s1");
  Run("receiver-s1-settings");
  // The module is six-speed capable: its IR aliases (17-24) and zone
  // priorities (45-52) are a byte per zone, not the four words of a
  // four-speed receiver that the settings seed holds, and its number of
  // zones (67) is 6 (a receiver holds 4 or 6).
  std::vector<uint8_t> block = Sim_Block(0xA1, 0x00, 0);
  for (int z = 0; z < 8; ++z) {
    block[static_cast<size_t>(17 + z - 5)] = static_cast<uint8_t>(z + 1);
    block[static_cast<size_t>(45 + z - 5)] = static_cast<uint8_t>(z < 6 ? 6 - z : z + 1);
  }
  block[67 - 5] = 6;
  Sim_SetBlock(0xA1, 0x00, 0, block);
  SpareIdentityByte(0xA1);
  RfListFirstPage(0x00A10001u, 12);
  std::vector<uint8_t> live(64, 0);
  live[17 - 5] = 2;
  live[18 - 5] = 0x0C;
  live[21 - 5] = 0x03;
  live[25 - 5] = 0x01;
  Sim_SetBlock(0xA1, 0x41, 0x01, live);
  Sim_MarkLiveSweep(0xA1, SimSweepLayout::ZoneState);
}
// The same receiver neither converted into a zone transmitter nor in
// vehicle-to-vehicle communication (option bits 8 and 14 clear): the page's
// "CAN" and "Convert to Zone Transmitter" boxes take clicks.
void SeedReceiverS1Unconverted() {
  SeedReceiverS1();
  std::vector<uint8_t> block = Sim_Block(0xA1, 0x00, 0);
  block[9 - 5] = static_cast<uint8_t>(block[9 - 5] & ~0x41u);
  Sim_SetBlock(0xA1, 0x00, 0, block);
}
// Its identification reply counts 9 RF ID list entries (21-22): the list
// holds nine transmitters, on the first page (no transmitter has RF ID 0,
// and a page never written would read as entries of ID 0).
void SeedReceiverS2() {
  Run("receiver-s2");
  RfListFirstPage(0x00A20001u, 9);
}
// The checklist of a structure-2 access-control part: the items of
// Sim_SeedChecklist, and the settings block's counts following them (3
// engine-off and 2 engine-on items, 5 in all).
void AccessChecklist() {
  Sim_SeedChecklist();
  Sim_SetChecklistCounts(3, 2, 5);
}

void SeedAccessS2() {
  Run("access-s2");
  Run("access-s2-settings");
  AccessChecklist();
}
// A structure-1 module answers the checklist's item reads too, but its
// block (first-generation layout) announces none. Its card type (49-50) is
// one of the card formats a module reads: 34 bits.
void SeedAccessS1() {
  Run("access-s1");
  Run("access-s1-settings");
  std::vector<uint8_t> d = Sim_Block(0xAB, 0x00, 0);
  Be16(d, 49, 34);
  Sim_SetBlock(0xAB, 0x00, 0, d);
  Sim_SeedChecklist();
}
// With programmable access codes (capability bit 0, frame byte 7 of the
// settings block): the page's "Access Codes" button is enabled.
void SeedAccessS1Codes() {
  SeedAccessS1();
  std::vector<uint8_t> d = Sim_Block(0xAB, 0x00, 0);
  d[7 - 5] |= 0x01;
  Sim_SetBlock(0xAB, 0x00, 0, d);
}
// The days from 1 March of year 0 (a civil calendar count) and back.
long CivilDays(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}
uint16_t PackedDateFromDays(long z) {
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp + (mp < 10 ? 3 : -9);
  const long y = yoe + era * 400 + (m <= 2);
  return static_cast<uint16_t>((y - 2000) * 512 + m * 32 + d);
}

// The maintenance plan of the demo telematics modules: each period's run
// hours and calendar days as a fleet sets them (Monthly 250 h and 30 days,
// Quarterly 500 h and 91 days, Semi Ann. 1000 h and 182 days, Annually
// 2000 h and 365 days, Biennially 4000 h and 730 days, Custom 1 100 h and
// 14 days, Custom 2 50 h and 7 days); Monthly on both kinds, Quarterly on
// run hours and Annually on calendar time, an alert at 80 %; nothing
// tripped. Area 0x00C8 holds what is left of each period (within its
// alert share) and the due dates a few days to months from the PC's date,
// so that no counter is past its target whenever the demo runs.
void MaintenancePlan() {
  struct Period {
    uint16_t hoursTenths, daysFiftieths, leftTenths, dueInDays;
  };
  static const Period kPlan[7] = {
      {2500, 1500, 1200, 12},    {5000, 4550, 3105, 40},    {10000, 9100, 6400, 100}, {20000, 18250, 15000, 200},
      {40000, 36500, 30000, 400}, {1000, 700, 600, 6}, {500, 350, 300, 3},
  };
  std::vector<uint8_t> c = Sim_Block(0xBF, 0x00, 0x00C0);
  // Flags: Monthly run hours (bit 14) and calendar (13), Quarterly run
  // hours (12), Annually calendar (7), the alert (0); the status bits clear.
  Le16(c, 37, 0x7081);
  Le16(c, 39, 0);
  for (int i = 0; i < 7; ++i) {
    Le16(c, 41 + 4 * i, kPlan[i].hoursTenths);
    Le16(c, 43 + 4 * i, kPlan[i].daysFiftieths);
  }
  Le16(c, 69, 80);
  Sim_SetBlock(0xBF, 0x00, 0x00C0, c);
  SysTime today;
  Sys_LocalTime(today);
  const long now = CivilDays(today.wYear, today.wMonth, today.wDay);
  std::vector<uint8_t> m = Sim_Block(0xBF, 0x00, 0x00C8);
  for (int i = 0; i < 7; ++i) {
    Le16(m, 5 + 2 * i, kPlan[i].leftTenths);
    Le16(m, 19 + 2 * i, PackedDateFromDays(now + kPlan[i].dueInDays));
  }
  Sim_SetBlock(0xBF, 0x00, 0x00C8, m);
}

// The live sample a telematics module answers (0x41/0x01, 86 data bytes,
// low byte first): the truck's values its CAN bus analysis reads, in the
// counts of the Generic CAN the demo modules select (coolant 85 C, 1500
// RPM at 3.125 RPM a count, 12.4 mph, 1000.0 h, 26 % throttle, 13.8 V;
// seated, buckled, forward gear 2), the counts of the rows Generic CAN
// does not provide (fuel, soot and ash, the totals) as a J1939 bus gives
// them, and at data bytes 19-22 the hour meter the maintenance dialog
// reads (1000.000 h in thousandths; its low byte is the analysis's format
// byte, which selects no scale of its own here).
std::vector<uint8_t> TelemLiveSample() {
  std::vector<uint8_t> d(86, 0);
  Le16(d, 5, 135);         // coolant, 1 C a count from -50
  Le16(d, 9, 156);         // fuel level, 0.4 %
  Le16(d, 11, 480);        // engine speed
  Le16(d, 13, 200);        // land speed, 0.1 km/h
  Le32(d, 15, 10000);   // hour meter, 0.1 h
  Le16(d, 19, 66);         // throttle
  Le16(d, 21, 172);        // battery, 0.08 V
  Le16(d, 27, 20);         // soot load, 1 %
  Le16(d, 29, 5);          // ash load, 1 %
  Le32(d, 31, 3973404); // odometer, 5 m
  Le32(d, 35, 18927);   // fuel used, 0.5 L
  Le32(d, 39, 6000);    // idle time, 0.05 h
  d[48 - 5] = 1;        // seated
  d[49 - 5] = 1;        // buckled
  d[52 - 5] = 2;        // forward gear 2
  Le32(d, 23, 1000000); // the maintenance dialog's hour meter
  return d;
}

void SeedQuillMini() {
  Run("quillmini-s1");
  Run("quillmini-settings");
  MaintenancePlan();
  Sim_SetBlock(0xBF, 0x41, 0x01, TelemLiveSample());
}
// BigQuill with its access control at 0xAB (product set 0x180). Area 0's
// option bits 0-3 (frame byte 9) select the data-port modules of the
// other telematics layout, which a BigQuill has not: they are clear. Its
// access control's card type (15-16) is one of the card formats: 37 bits.
void SeedBigQuill() {
  Run("bigquill");
  SpareIdentityByte(0xBF);
  Run("bigquill-settings");
  std::vector<uint8_t> area0 = Sim_Block(0xBF, 0x00, 0);
  area0[9 - 5] &= 0xF0;
  Sim_SetBlock(0xBF, 0x00, 0, area0);
  Run("access-s2-settings");
  std::vector<uint8_t> access = Sim_Block(0xAB, 0x00, 0);
  access[15 - 5] = 37;
  access[16 - 5] = 0;
  Sim_SetBlock(0xAB, 0x00, 0, access);
  AccessChecklist();
  MaintenancePlan();
  Sim_SetBlock(0xBF, 0x41, 0x01, TelemLiveSample());
}
// A T6 truck: the speed-control module of structure generation 2 (sub-byte
// 0x47) with all seven extension blocks, its shut-down at 0x84 and its
// idle control at 0x82 (product set 0x1C).
//
// A T6 module's chassis CAN dialect (0x6901) has no identifier list of its
// own, so block 1 holds the count 0 there, as PROGRAM writes it; the idle
// control's option word 2 (frame bytes 13-14) holds 0, which its layout
// always sends.
void SeedArdoT6() {
  Run("ardo-s2-settings");
  std::vector<uint8_t> id = Sim_Block(0x65, 0x80, 0);
  Le32(id, 5, 0x1C);
  Sim_SetBlock(0x65, 0x80, 0, id);
  std::vector<uint8_t> b1 = Sim_Block(0x65, 0x00, 1);
  Be16(b1, 85, 0);
  Sim_SetBlock(0x65, 0x00, 1, b1);
  Run("shutdown-s2-t6");
  Run("idle-s2-t6");
  std::vector<uint8_t> idle = Sim_Block(0x82, 0x00, 0);
  Be16(idle, 13, 0);
  Sim_SetBlock(0x82, 0x00, 0, idle);
}

struct Complete {
  SimModuleProfile profile;
  bool oneBlock;                  // structure generation 0: one settings block
  std::vector<uint8_t> further;   // further addresses the module answers at
};

const std::vector<Complete> kComplete = {
    {{"tessarin-gen1-complete", "complete first-generation shift lock with traction (0x7E)", 0x7E, 0x6F, 0x00, 0x7E,
      SeedTessGen1}, true, {}},
    {{"tessarin-gen2-complete", "complete Gen 2 shift lock, structure generation 0 (0x87)", 0x87, 0x6F, 0x01, 0x87,
      SeedTessGen2}, true, {}},
    {{"tessarin-mast-limit-complete", "complete Gen 2 shift lock with mast limit controller (0x87)", 0x87, 0x6F,
      0x01, 0x87, SeedTessMastLimit}, true, {}},
    {{"tessarin-mast-only-complete", "complete Gen 2 shift lock with mast limit controller, no data logging (0x87)",
      0x87, 0x6F, 0x01, 0x87, SeedTessMastOnly}, true, {}},
    {{"tessarin-eat-complete", "complete Gen 2 shift lock with EAT controller (0x87)", 0x87, 0x6F, 0x01, 0x87,
      SeedTessEat}, true, {}},
    {{"tessarin-wet-brake-complete", "complete Gen 2 shift lock with wet brake controller (0x87)", 0x87, 0x6F, 0x01,
      0x87, SeedTessWetBrake}, true, {}},
    {{"tessarin-trans-brake-complete", "complete Gen 2 shift lock with transmission brake (0x87)", 0x87, 0x6F, 0x01,
      0x87, SeedTessTransBrake}, true, {}},
    {{"tessarin-soft-stop-complete", "complete Gen 2 shift lock with soft stop controller (0x87)", 0x87, 0x6F, 0x01,
      0x87, SeedTessSoftStop}, true, {}},
    {{"tessarin-s1-complete", "complete shift lock, structure generation 1 (sub-byte 0x21)", 0x87, 0x6F, 0x21, 0x87,
      SeedTessS1}, false, {}},
    {{"tessarin-s2-complete", "complete shift lock with Gen 2 traction, structure generation 2 (0x41)", 0x87, 0x6F,
      0x41, 0x87, SeedTessS2}, false, {}},
    {{"shutdown-gen1-complete", "complete first-generation shut-down (0x84 at 0x6F)", 0x84, 0x6F, 0x00, 0x84,
      SeedShutdownGen1}, true, {}},
    {{"shutdown-gen2-complete", "complete Gen 2 shut-down for fork lifts, structure generation 0 (0xB4)", 0xB4, 0x84,
      0x02, 0xB4, SeedShutdownGen2}, true, {}},
    {{"shutdown-s1-complete", "complete shut-down for trucks, structure generation 1 (sub-byte 0x21)", 0xB4, 0x84,
      0x21, 0xB4, SeedShutdownS1}, false, {}},
    {{"shutdown-s1-can-complete", "complete CAN shut-down with trip counters, structure generation 1 (sub-byte 0x24)",
      0xB4, 0x84, 0x24, 0xB4, SeedShutdownS1Can}, false, {}},
    {{"idle-gen15-complete", "complete generation-1.5 idle control (0x82 at 0x6F)", 0x82, 0x6F, 0x00, 0x82,
      SeedIdleGen15}, true, {}},
    {{"idle-gen2-complete", "complete Gen 2 idle control for trucks, structure generation 0 (0x96)", 0x96, 0x82,
      0x01, 0x96, SeedIdleGen2}, true, {}},
    {{"idle-s1-complete", "complete idle control for trucks, structure generation 1 (sub-byte 0x21)", 0x96, 0x82,
      0x21, 0x96, SeedIdleS1Std}, false, {}},
    {{"idle-s1-warmup-complete", "complete idle control for trucks with engine warm-up (sub-byte 0x21)", 0x96,
      0x82, 0x21, 0x96, SeedIdleS1WarmUp}, false, {}},
    {{"idle-s1-iso-complete", "complete idle control with ISO 3691-8 start interlock (sub-byte 0x23)", 0x96, 0x82,
      0x23, 0x96, SeedIdleS1Iso}, false, {}},
    {{"idle-s1-dpf-complete", "complete particulate-filter idle control, structure generation 1 (sub-byte 0x26)", 0x96,
      0x82, 0x26, 0x96, SeedIdleS1Dpf}, false, {0x65}},
    {{"speedo-gen1-complete", "complete first-generation speedometer (0x81 at 0x6F)", 0x81, 0x6F, 0x00, 0x81,
      SeedSpeedoGen1}, true, {}},
    {{"receiver-s1-complete", "complete zone receiver, structure generation 1 (sub-byte 0x22)", 0xA0, 0xA1, 0x22,
      0xA0, SeedReceiverS1}, false, {}},
    {{"receiver-s1-unconverted-complete", "complete zone receiver neither converted nor in vehicle-to-vehicle "
      "communication (sub-byte 0x22)", 0xA0, 0xA1, 0x22, 0xA0, SeedReceiverS1Unconverted}, false, {}},
    {{"receiver-s2-complete", "zone receiver of structure generation 2 (sub-byte 0x42): no layout to program", 0xA0,
      0xA1, 0x42, 0xA0, SeedReceiverS2}, false, {}},
    {{"access-s2-complete", "access control of structure generation 2 (sub-byte 0x41) on its own", 0xAA, 0xAB, 0x41,
      0xAA, SeedAccessS2}, false, {}},
    {{"access-s1-complete", "complete access control, structure generation 1 (sub-byte 0x22)", 0xAA, 0xAB, 0x22,
      0xAA, SeedAccessS1}, false, {}},
    {{"access-s1-codes-complete", "complete access control with programmable access codes (sub-byte 0x22)", 0xAA,
      0xAB, 0x22, 0xAA, SeedAccessS1Codes}, false, {}},
    {{"quillmini-complete", "complete QuillMini telematics, structure generation 1 (sub-byte 0x21)", 0xBE, 0xBF,
      0x21, 0xBE, SeedQuillMini}, false, {}},
    {{"bigquill-complete", "complete BigQuill telematics with access control at 0xAB (sub-byte 0x41)", 0xBE, 0xBF,
      0x41, 0xBE, SeedBigQuill}, false, {0xAB}},
    {{"ardo-t6-complete", "complete T6 truck: speed control (0x47) with shut-down at 0x84, idle control at 0x82",
      0x5F, 0x65, 0x47, 0x5F, SeedArdoT6}, false, {0x84, 0x82}},
};

std::vector<SimModuleProfile> Profiles() {
  std::vector<SimModuleProfile> v;
  for (const Complete& c : kComplete) v.push_back(c.profile);
  return v;
}

}  // namespace

const std::vector<SimModuleProfile>& Sim_CompleteProfiles() {
  static const std::vector<SimModuleProfile> v = Profiles();
  return v;
}

namespace {
// The profile of kComplete that a copy in Sim_CompleteProfiles stands for.
const Complete* ByCopy(const SimModuleProfile* m) {
  const std::vector<SimModuleProfile>& v = Sim_CompleteProfiles();
  for (size_t i = 0; i < v.size(); ++i)
    if (m == &v[i]) return &kComplete[i];
  return nullptr;
}
}  // namespace

bool Sim_ModuleAnswersAt(uint8_t address) {
  if (gSim.module == nullptr) return false;
  if (gSim.module->address == address) return true;
  const Complete* c = ByCopy(gSim.module);
  return c != nullptr && std::find(c->further.begin(), c->further.end(), address) != c->further.end();
}

bool Sim_CompleteReply(const std::vector<uint8_t>& f, std::vector<uint8_t>& reply) {
  const Complete* c = ByCopy(gSim.module);
  if (c == nullptr || !c->oneBlock || f.size() < 5 || f[0] != gSim.module->address || f[3] != 0x00) return false;
  const uint8_t cmd = f[2], len = f[4];
  std::vector<uint8_t> block = Sim_Block(f[0], 0x80, 0);
  if (cmd == 0x0F && len < 3) {
    reply = Sim_ReplyFrame(0x0F, 0x00, block);
    return true;
  }
  if (cmd == 0xF0) {
    const size_t n = std::min<size_t>(len, f.size() - 5);
    if (block.size() < n) block.resize(n, 0);
    std::copy(f.begin() + 5, f.begin() + 5 + static_cast<std::ptrdiff_t>(n), block.begin());
    Sim_SetBlock(f[0], 0x80, 0, block);
    reply = Sim_ReplyFrame(0xF0, 0x00, {0});
    return true;
  }
  return false;
}
