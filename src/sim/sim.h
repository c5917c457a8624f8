// The device simulator: a software Corvan programmer with a module behind it.
//
// It speaks the programmer's byte protocol on the sim backend of the port
// (platform/usb/port_sim.h): framing by the length byte, CTS before each
// request, replies sent only while RTS is raised, reply codes, fixed 6-byte
// replies for block writes, RTS-gated capture streams with their 6-byte
// confirmation, the Gen 2 firmware records and their acknowledgements. The
// module side is a keyed block store seeded by a named profile; writes are
// stored and read back.
//
// Faults are injected per exchange (one exchange = one request frame or
// firmware record received by the programmer), counted from the moment
// they are injected. See docs/simulator.md for the profiles and faults.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// ---- Starting ----

// Starts the simulator with a profile "MODULE[:PROGRAMMER]" (both parts as
// listed in docs/simulator.md; an empty text is the default profile) and
// installs the sim backend of the port. Returns false, changing nothing,
// for a name it does not know.
bool Sim_Start(const std::string& profile);
// Detaches the simulator; the port falls back to libftdi.
void Sim_Stop();
bool Sim_Running();

// What the program calls at start for --simulate[=PROFILE]
// (Port_UseSimulator, declared with the port's sim backend in
// platform/usb/port_sim.h) is Sim_Start plus wire-speed pacing (the line's
// baud rate and a 1 ms USB latency).

// The profile used when none is named.
constexpr const char* kSimDefaultProfile = "ardo-s2-settings";

struct SimProfileInfo {
  std::string name;
  std::string summary;
};
// The module profiles, then the programmer kinds, for --help and the docs.
std::vector<SimProfileInfo> Sim_ModuleProfiles();
std::vector<SimProfileInfo> Sim_ProgrammerKinds();

// ---- The simulated bus ----

// One USB unit. Units with a programmer kind answer the protocol; others
// (a foreign FTDI device) only show in the device list.
enum SimProgrammerKind {
  SimProg_None,     // not a Corvan programmer
  SimProg_Gen1,     // FT232BM, refused by the system
  SimProg_Gen2,     // FT232R
  SimProg_G3,       // FT232H
};
struct SimUnit {
  uint32_t productId = 0;
  uint32_t chipType = 0;
  std::string description;
  SimProgrammerKind kind = SimProg_None;
  uint32_t lineBaud = 0;  // the baud rate the programmer listens at
};
// Removes every unit (the module profile stays).
void Sim_ClearBus();
// Plugs a unit in; returns its index.
int Sim_AddUnit(const SimUnit& unit);
void Sim_Unplug(int unit);
void Sim_Replug(int unit);
int Sim_UnitCount();
// Programmer firmware version reported by every programmer unit.
void Sim_SetFirmwareVersion(uint8_t major, uint8_t minor, uint8_t build);

// ---- Faults ----

enum SimFaultKind {
  SimFault_Unplugged,        // the programmer is pulled out when the exchange arrives
  SimFault_Silence,          // no reply at all
  SimFault_ShortReply,       // the reply is cut one byte short
  SimFault_WrongEcho,        // the reply's Cmd byte is neither the echo nor a code
  SimFault_ReplyCode,        // a 6-byte reply carrying the code given
  SimFault_OverlongReply,    // the length byte announces more than 124 data bytes
  SimFault_StalledStream,    // a capture stream stops after half of its samples (code != 0: after code samples)
  SimFault_BadConfirmation,  // a capture's end confirmation has CmdSub 5
  SimFault_NoConfirmation,   // a capture sends all its samples but no confirmation
  SimFault_NoCts,            // CTS stays low while the host waits for it
  SimFault_AckChecksum,      // a firmware record is answered 0x14 (a re-flash block: byte 5 = 0x14)
  SimFault_AckBad,           // a firmware record is answered 0x00 (a re-flash block: byte 5 = 0x00)
  SimFault_BlockAck,         // a re-flash block's or keep-alive's answer carries the code given in byte 5
  SimFault_ShortSample,      // a capture stream ends one byte into its middle sample
  SimFault_UnplugMidStream,  // the programmer is pulled out half-way through a capture stream
};
constexpr int kSimFaultAlways = -1;
// Injects a fault on the exchange-th exchange from now (1 = the next one)
// and the count-1 exchanges after it (kSimFaultAlways: every one from then).
void Sim_InjectFault(SimFaultKind kind, int exchange = 1, int count = 1, uint8_t code = 0);
void Sim_ClearFaults();
// How often an injected fault took effect since start.
int Sim_FaultsFired();

// ---- What the simulator saw and holds ----

// Every request frame and firmware record received, oldest first.
const std::vector<std::vector<uint8_t>>& Sim_Received();
void Sim_ClearReceived();
// Exchanges (frames and records) received since start.
int Sim_ExchangeCount();
// True while the Gen 2 programmer takes firmware records.
bool Sim_InReflash();
// Records accepted since the last update start.
int Sim_ReflashRecordsAccepted();

// Block store of the module. key: the CmdSub of the read, then the block
// or area number (or list offset) the read selects; see docs/simulator.md.
std::vector<uint8_t> Sim_Block(uint8_t address, uint8_t cmdSub, uint16_t number);
void Sim_SetBlock(uint8_t address, uint8_t cmdSub, uint16_t number, const std::vector<uint8_t>& data);
// Every block the module holds as its reads answer it: the block store, and
// for the telematics module its written blocks in place of the seeds of the
// same block address (number = the address, CmdSub 0). For tests that
// compare a whole module before and after.
struct SimStoredBlock {
  uint8_t address = 0, cmdSub = 0;
  uint16_t number = 0;
  std::vector<uint8_t> data;
};
std::vector<SimStoredBlock> Sim_StoredBlocks();
// The value a capture stream sends for channel c (0..8) of sample s
// (0-based): signals that move as on a running truck (a throttle sweep, a
// speed that follows it, inputs that switch), by the family of the module.
// Voltages are counts of the module's A/D scale (4096 to 5 V on a 12-bit
// speed-control module, 1024 otherwise). A module sends 100 samples a
// second.
uint16_t Sim_CaptureValue(int channel, int sample);
// Replaces the word a capture stream sends for channel c (0..8) of sample s
// (0-based) until the next start: a test's or a profile's fixed value (the
// transmission I/O monitor reads channel 9 of sample 10, Sim_SetCaptureWord(8,
// 9, 0x0380)). Every other word stays Sim_CaptureValue's.
void Sim_SetCaptureWord(int channel, int sample, uint16_t value);
// ---- The live sweep (sim_live_sample.cpp) ----

// With the sweep on, the live samples a module answers (Cmd 0x41 / 1, and
// the tuning window's set-point answer) move as on a truck being driven:
// one triangle of 40 s, stepped once a second from the moment the sweep was
// switched on, moves the pedal, the speed and the engine values of each
// layout seeded through its setter above (Sim_SetLiveSample,
// Sim_SetCanLiveSample, Sim_SetChassisCanSample, Sim_SetIoMonitorSample,
// Sim_SetIdleLiveSample) or by a profile; every other byte answers as held.
// A block seeded with Sim_SetBlock or a block sequence holds steady. Off
// at every start (tests see the held samples); Port_UseSimulator, what
// --simulate starts, switches it on. Bytes and ranges: docs/simulator.md.
void Sim_SetLiveSweep(bool on);
bool Sim_LiveSweepOn();
// The sweep's position (0 to 1) ms milliseconds after it was switched on:
// 0 at 0 s, rising 0.05 a second to 1 at 20 s, back to 0 at 40 s; whole
// seconds only.
double Sim_LiveSweepPosition(uint64_t ms);

// ---- Re-flash (sim_reflash.cpp) ----

// The firmware a device holds: valid once an update has ended with its end
// block (or end record), the version it reports, and what the last
// complete update brought: re-flash blocks in load-address order (a block
// sent again replaces the earlier one), Gen 2 records as received. An update started and not
// ended leaves valid false: a G3 then waits in its loader (it answers
// version 0.0.0 and takes blocks again without a new start request, also
// after being pulled and plugged back), a module answers its
// identification with version 0.0.0 and takes a new re-flash.
struct SimFirmware {
  bool valid = true;
  uint8_t version[3] = {0, 0, 0};
  std::vector<std::vector<uint8_t>> blocks;  // empty until an update completed
  int blocksReceived = 0;                    // accepted in the update under way or the last one
};
SimFirmware Sim_ProgrammerFirmware();
SimFirmware Sim_ModuleFirmware();
// What the module answers to the re-flash identification: module word,
// firmware version (one decimal digit each) and six-character text.
void Sim_SetModuleFirmware(uint16_t word, uint8_t major, uint8_t minor, uint8_t build, const std::string& text);
// True while the module keeps re-flash synchronisation (identified, and
// reached by a keep-alive or block within the last second).
bool Sim_ModuleInSync();

constexpr int kSimSamplesPerSecond = 100;
// The live sample of a speed-control module: what Cmd 0x41 / 1 answers
// (64 data bytes; frame offsets, high byte first).
//   OFFSET  SIZE  MEANING
//   5       2     APPS1 A/D count
//   7       2     APPS2 A/D count
//   9       2     speed-sensor period in 16 us units
//   11      2     mast (position) sensor A/D count (shift-lock modules);
//                 speed-sensor amplitude A/D count (speed-control modules)
//   13      2     tilt (reference) sensor A/D count (shift-lock modules)
//   15      2     PWM APPS1 pulse width in clock counts
//   17      2     PWM APPS2 pulse width in clock counts; the APPS3 A/D
//                 count of three-sensor modules and the steering-angle
//                 count of electric fork lifts read the same word
//   19      2     PWM pedal period in clock counts
// The default is a truck held at a steady throttle with its drive wheels
// raised: APPS1 at 3.0 V and APPS2 at 2.0 V of a 5 V, 1024-count input,
// 100 Hz from the speed sensor, 50 % and 30 % duty of a 1 kHz PWM pedal at
// 16 MHz. The speed-control profiles are seeded with it.
struct SimLiveSample {
  uint16_t apps1 = 614;
  uint16_t apps2 = 410;
  uint16_t period = 625;
  uint16_t pwm1 = 8000;
  uint16_t pwm2 = 4800;
  uint16_t mast = 0;
  uint16_t tilt = 0;
  uint16_t pwmPeriod = 16000;
};
std::vector<uint8_t> Sim_LiveSampleBlock(const SimLiveSample& sample = {});
// The set-point writes of the live tuning window (Cmd 0x41 / 0x63, Len 10:
// Dat1, Dat2, then guard word 1, guard word 2, APPS1 and APPS2 counts, each
// low byte first) that the module took, oldest first. A write whose guard
// words are not the installation's FineTuneGuard1 and FineTuneGuard2 (the
// keys the program reads) is refused with reply code 0x14 and not
// recorded; a taken one is answered with the live sample.
struct SimTuneSetPoint {
  uint16_t guard1, guard2, apps1, apps2;
  bool operator==(const SimTuneSetPoint&) const = default;
};
const std::vector<SimTuneSetPoint>& Sim_TuneSetPoints();
// Seeds the live-sample block of the module at address.
void Sim_SetLiveSample(uint8_t address, const SimLiveSample& sample = {});
// Puts the impact sensor's X, Y and Z counts (0.002929687 g each, signed,
// high byte first) into the live sample of the module at address, from
// frame byte first on (17; 21 for a speed-control module with a PWM
// pedal), lengthening the block as needed. The "bigquill-events" profile
// answers X 0.1 g, Y -0.05 g, Z 1.02 g at 17.
void Sim_SetImpactAxes(uint8_t address, int16_t x, int16_t y, int16_t z, int first = 17);
// The live sample of a speed-control module with chassis CAN signals (80
// data bytes): the steady-throttle sample above, then the values the CAN
// parameter screen's live view reads (frame offsets, low byte first):
//   OFFSET  SIZE  MEANING
//   29      4     APPS 1 and APPS 2 A/D counts
//   45      2     tachometer count
//   49      3     effective gear code, park brake byte, foot brake byte
//   63      2     selected and vehicle travel direction (bit 7: reverse)
//   67      4     land speed 1 and 2 periods (16 us counts)
//   71      2     steering angle (signed degrees), operator switches
//   77      2     aux ignition count
//   83      1     alt foot brake byte
// The default: the raised truck of the steady-throttle sample in forward
// gear 1, seat belt and left pedal closed, 62.5 and 50 Hz land speeds.
struct SimCanLiveSample {
  SimLiveSample base{};
  uint16_t apps1 = 614, apps2 = 410;
  uint16_t tach = 4096;
  uint8_t gear = 4, park = 0, foot = 0;
  uint8_t dirSelected = 1, dirVehicle = 1;
  uint16_t period1 = 1000, period2 = 1250;
  uint8_t steer = 0xFB, oper = 0x28;
  uint16_t aux = 2000;
  uint8_t altFoot = 0;
};
std::vector<uint8_t> Sim_CanLiveSampleBlock(const SimCanLiveSample& sample = {});
void Sim_SetCanLiveSample(uint8_t address, const SimCanLiveSample& sample = {});
// The live sample of a speed-control module as the chassis CAN screen reads
// it (84 data bytes): the steady-throttle sample, then the chassis values'
// main block from frame byte 43 (47 for a PWM-APPS module) and their
// auxiliary block 30 bytes after it, two-byte values low byte first:
//   MAIN  land speed, engine speed, throttle (2 each), gear, park, foot
//         brake, coolant (1 each), oil pressure, oil and transmission
//         temperatures, fuel level (2 each), switches (1), 1 unused
//   AUX   secondary land speed, auxiliary speed, ignition, steering angle,
//         selected gear (2 each), alternate brake (1), 1 unused
// The default: a truck at rest whose bus sends nothing.
struct SimChassisCanSample {
  uint16_t land = 0, engine = 0, throttle = 0;
  uint8_t gear = 0, park = 0, foot = 0, coolant = 0;
  uint16_t oilPressure = 0, oilTemp = 0, transTemp = 0, fuel = 0;
  uint8_t switches = 0;
  uint16_t land2 = 0, auxSpeed = 0, ignition = 0, steering = 0, selectedGear = 0;
  uint8_t altBrake = 0;
};
std::vector<uint8_t> Sim_ChassisCanSampleBlock(const SimChassisCanSample& sample, bool pwmApps = false);
void Sim_SetChassisCanSample(uint8_t address, const SimChassisCanSample& sample, bool pwmApps = false);
// The live sample as the speed control's I/O monitor reads it (66 data
// bytes): the steady-throttle sample above (high byte first), then from
// frame byte 23 (27 with PWM APPS) the status words, least significant
// byte first: S1, S2, S3, APPS 1 and 2 counts, the land-speed period, S4,
// the accelerations x, y, z; S5 (directions) and S6 (ECM speed) at 40 and
// 42 bytes past the base.
struct SimIoStatus {
  uint16_t s1 = 0, s2 = 0, s3 = 0, apps1 = 614, apps2 = 410, period = 625, s4 = 0;
  int16_t ax = 0, ay = 0, az = 0;
  uint16_t s5 = 0, s6 = 0;
};
std::vector<uint8_t> Sim_IoMonitorSampleBlock(const SimIoStatus& status, bool pwm = false);
void Sim_SetIoMonitorSample(uint8_t address, const SimIoStatus& status, bool pwm = false);
// The live sample of an idle-control module (Cmd 0x41 / 1; frame offsets,
// high byte first): APPS1 count at 5, APPS2 count at 7, the engine speed
// signal's period in 16 us ticks at 15. The default is an engine at 50 Hz
// with the pedal at 2.5 V and 1.25 V of a 5 V, 1024-count input; the idle
// profiles and the truck shut-down profile are seeded with it.
struct SimIdleLiveSample {
  uint16_t apps1 = 0x0200;
  uint16_t apps2 = 0x0100;
  uint16_t period = 1250;
};
std::vector<uint8_t> Sim_IdleLiveSampleBlock(const SimIdleLiveSample& sample = {});
void Sim_SetIdleLiveSample(uint8_t address, const SimIdleLiveSample& sample = {});
// The live sample of a speed-control module that passes on the truck's SAE
// J1939 engine values (Cmd 0x41 / 1 at 0x65, 64 data bytes; frame offsets,
// high byte first): engine load at 13, speed (1/8 rpm) at 15, the words at
// 17, 19 and 21 (wheel speed and the two fuel economies of a DuneVale
// module; pedal, fuel rate and soot load of a particulate-filter engine, in
// the order the reading screen takes them), total distance (5 m), fuel
// (0.5 L) and idle hours (0.05 h) at 23, 27 and 31, gear code at 35, flags
// at 36. The default: an engine at 1500 rpm and 20 % load in gear 3.
struct SimJ1939Sample {
  uint16_t load = 20, speed = 12000;
  uint16_t w17 = 5120, w19 = 3072, w21 = 2560;
  uint32_t distance = 1100000, fuel = 22000, idle = 20400;
  uint8_t gear = 3, flags = 0x01;
};
std::vector<uint8_t> Sim_J1939LiveSampleBlock(const SimJ1939Sample& sample = {});
// The zone receiver's live reply (Cmd 0x41 / 1 at 0xA1, sim_zone_receiver.cpp),
// 64 data bytes, in its two forms. The zone-state form of receivers with CAN
// and master/subordinate (frame offsets):
//   5   IR zone (low nibble)          6   pedestrian guard zone (low nibble)
//   7-10  RF zone channels 1 to 4: low nibble the zone, bit 4 latched
//   18  speed (low nibble), CAN fault code (high nibble)
// The two-ID form of the others:
//   5   IR byte: bit 7 transition, low nibble the IR zone (0: none)
//   6   first RF byte: bit 7 zone (else pedestrian), bit 4 transition, low
//       nibble the zone (0: none heard)
//   7-10  first RF ID, high byte first
//   11  second RF byte, 12-15 second RF ID, as the first
struct SimZoneState {
  uint8_t ir = 0, ped = 0;
  uint8_t rf[4] = {0, 0, 0, 0};
  uint8_t speed = 0;
};
std::vector<uint8_t> Sim_ZoneStateBlock(const SimZoneState& state = {});
struct SimHeardRf {
  uint8_t rfByte = 0;
  uint32_t id = 0;
};
struct SimTwoIds {
  uint8_t ir = 0;
  SimHeardRf first{}, second{};
};
std::vector<uint8_t> Sim_TwoIdBlock(const SimTwoIds& ids = {});
// Successive reads of one block answer the successive replies given (one
// per exchange that reaches the module: a silenced exchange takes none); the
// last one then stays the block. An empty sequence ends an earlier one.
void Sim_SetBlockSequence(uint8_t address, uint8_t cmdSub, uint16_t number,
                          const std::vector<std::vector<uint8_t>>& replies);
// The replies of a sequence not yet read.
size_t Sim_BlockSequenceLeft(uint8_t address, uint8_t cmdSub, uint16_t number);
// The telematics module's block at a block address and unit count, as last
// written (data from frame byte 8 on); empty when never written.
std::vector<uint8_t> Sim_TelematicsBlock(uint16_t address, uint8_t units);

// ---- The vehicle CAN bus behind the speed-control module (sim_can_bus.cpp) ----

// What the module hears on its CAN interface and how its CAN decode
// functions (Cmd 0x41 at 0x65; layouts in screens/can/can_decode.h) answer:
// 0x18 starts a capture at a rate and sample point (identifier 0x80000000:
// every identifier); 0x14 reads the identifier list in blocks of 29, which
// is empty, with both error flags and 128 receive errors, unless the capture
// runs at the bus's rate; 0x1A answers the captured identifier's bytes and
// period (zeros for one not on the bus or at another rate); 0x16 sets the
// second interface's rate; 0x1C answers the bus timing samples in turn (the
// last one stays). The default: a 250 kbit/s J1939 bus of five identifiers
// (three 29-bit, two 11-bit) and timing samples of its bit time.
struct SimCanFrame {
  uint32_t id = 0;  // bit 31: a 29-bit identifier
  std::array<uint8_t, 8> data{};
  uint16_t periodTicks = 0;  // in 1/187,500 s
};
struct SimCanTiming {
  uint16_t activity = 0;
  std::array<uint16_t, 16> intervals{};  // in 1/48 us
};
struct SimCanBus {
  uint16_t kbps = 250;
  std::vector<SimCanFrame> frames;  // at most 255 are listed
  int announced = -1;               // the count the list reports; -1: the frames listed
  std::vector<SimCanTiming> timings;  // empty: samples of the bus's bit time
  uint8_t timingLength = 38;          // data bytes of a 0x1C reply
};
SimCanBus Sim_DefaultCanBus();
void Sim_SetCanBus(const SimCanBus& bus);
// What the module was last told: the capture's identifier, rate and sample
// point (0 before any), the second interface's rate and sample point.
struct SimCanModuleState {
  uint32_t captureId = 0;
  uint16_t captureKbps = 0;
  uint8_t captureSample = 0;
  uint16_t can2Kbps = 0;
  uint8_t can2Sample = 0;
};
SimCanModuleState Sim_CanModuleState();

// ---- Certificate area of the telematics module (sim_certs.cpp) ----

// The 4,096 bytes the certificate download writes and the read-back reads
// (0xFF at start); a shorter seed is padded with 0xFF. The chip ID both
// modes report (0x1234 at start); with the refusal switch on the module
// refuses download and upload mode (replies of Len 3). True while the
// module is in download mode.
std::vector<uint8_t> Sim_CertArea();
void Sim_SetCertArea(const std::vector<uint8_t>& bytes);
void Sim_SetCertChipId(uint16_t id);
void Sim_SetCertRefusal(bool refuse);
bool Sim_CertDownloadMode();

// ---- Console of the telematics module (sim_console.cpp) ----

// The trace frames a console command (Cmd 0x41 / 0x10, byte 5 the code 1
// to 6) makes the module send: one text frame per text (CmdSub 0x10, Len
// the text's length), then, with endFrame, the end frame (CmdSub 4). They
// are sent unasked, one at each raise of RTS with nothing else to send.
// Without endFrame the read after the last text meets silence. Every code
// has a short default trace (docs/simulator.md).
void Sim_SetConsoleReplies(uint8_t code, const std::vector<std::string>& texts, bool endFrame = true);
// The status record's data (from frame byte 5) that Cmd 0x41 / 0x11 answers
// for code 1 (layout A) or 3 (layout B).
void Sim_SetConsoleStatus(uint8_t code, const std::vector<uint8_t>& data);
// Trace frames waiting to be sent.
size_t Sim_ConsoleFramesLeft();

// ---- Event memory (sim_events.cpp; profiles bigquill-events, quillmini-events) ----

// One event entry of the memory (16 bytes: authority, main code, operator
// and facility 24-bit, packed date, tag count, hour, minute, sub code, data,
// multi-byte fields low byte first; year less 2000), and one tag entry
// (first byte 0, the tag's main code, seven words).
std::vector<uint8_t> Sim_EventEntry(uint8_t auth, uint8_t main, uint8_t sub, uint16_t data, uint8_t tags,
                                    uint32_t oper, uint32_t facility, int year, int month, int day, int hour,
                                    int minute);
std::vector<uint8_t> Sim_TagEntry(uint8_t main, const uint16_t (&words)[7]);
// The event memory of an events profile: 16-byte entries from offset 0.
std::vector<uint8_t> Sim_EventMemory();
// Replaces it (a read past its end gets fewer bytes, then none).
void Sim_SetEventMemory(const std::vector<uint8_t>& bytes);
// ---- Faults log of a speed-control module (sim_fault_log.cpp) ----

// Read at 0x65 (Cmd 0x0F / 0x81, Len 3): frame bytes 5-6 the byte offset,
// high byte first, byte 7 the 32-byte blocks asked for; the reply's data
// bytes 0-1 are the log's total length (high byte first), the log bytes
// from the offset follow. At every start: 100 samples of 9 channels (1,800
// bytes), words high byte first. Sim_SetFaultLog replaces it; the replies
// announce announcedTotal (-1: the number of bytes given).
void Sim_SetFaultLog(const std::vector<uint8_t>& bytes, int announcedTotal = -1);
std::vector<uint8_t> Sim_FaultLog();
// ---- Impact events and accelerometer of an access-control module (sim_impact.cpp) ----

// One impact event and its bytes in one of the module's event forms (the
// telematics 16-byte form, multi-byte fields low byte first but the code;
// the 13-byte and the two 11-byte forms high byte first).
struct SimImpactEvent {
  uint16_t code = 0, extra = 0;
  uint32_t facility = 0, card = 0;
  uint8_t year = 0, month = 0, day = 0, hour = 0, minute = 0, alarm = 0;
  uint16_t data = 0;
};
enum class SimImpactForm { Telematics16, Codes13, Codes11, Plain11 };
std::vector<uint8_t> Sim_ImpactEventBytes(const SimImpactEvent& e, SimImpactForm form);
// The event store read at 0xAB (Cmd 0x0F / 0x7F, offset high byte first at
// frame bytes 5-6, byte 7 the bytes asked for, 3 for 96); empty at start.
void Sim_SetImpactEvents(const std::vector<uint8_t>& bytes);
// The accelerometer read at 0x65 (Cmd 0x41 / 1, Len 3, 0xFF first): axis
// counts of 0.002929687 g and three diagnostics. The default is a module
// lying flat: X 0.02 g, Y -0.03 g, Z 1.01 g.
struct SimAccelSample {
  int16_t x = 7, y = -10, z = 345;
  uint8_t diag1 = 0, diag2 = 0;
  uint16_t diag3 = 0;
};
void Sim_SetAccelSample(const SimAccelSample& sample);

// Check-list item index (1 to 128) of the module's access-control part.
void Sim_SetChecklistItem(int index, uint8_t itemClass, uint8_t engineState, const std::string& text);
// The checklist counts of the access-control settings block (0xAB, block 0;
// low byte first): engine-off items at frame bytes 55-56, engine-on items at
// 57-58, the item count at 99-100. An odd count makes the last item read
// come with the module's spare slot after it; PROGRAM's block write replaces
// all three.
void Sim_SetChecklistCounts(uint16_t engineOff, uint16_t engineOn, uint16_t items);
