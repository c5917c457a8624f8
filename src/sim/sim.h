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
  SimFault_StalledStream,    // a capture stream stops after half of its samples
  SimFault_BadConfirmation,  // a capture's end confirmation has CmdSub 5
  SimFault_NoConfirmation,   // a capture sends all its samples but no confirmation
  SimFault_NoCts,            // CTS stays low while the host waits for it
  SimFault_AckChecksum,      // a firmware record is answered 0x14
  SimFault_AckBad,           // a firmware record is answered 0x00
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
// The value a capture stream sends for channel c (0..8) of sample s (0-based).
uint16_t Sim_CaptureValue(int channel, int sample);
// The telematics module's block at a block address and unit count, as last
// written (data from frame byte 8 on); empty when never written.
std::vector<uint8_t> Sim_TelematicsBlock(uint16_t address, uint8_t units);
