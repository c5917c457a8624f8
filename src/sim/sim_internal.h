// The simulator's state, shared by its files (not for use outside src/sim).
//
//   sim_bus.cpp       the units on the bus, the port's device end, faults,
//                     starting and stopping
//   sim_programmer.cpp framing, programmer commands, firmware records
//   sim_module.cpp    the module: block store, reads, writes, live values,
//                     capture streams
//   sim_profiles.cpp  the named module profiles and programmer kinds
//   sim_reflash.cpp   the G3 loader, module re-flash, the firmware held
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "sim/sim.h"

// A module profile: who the module says it is and what it holds at start.
struct SimModuleProfile {
  const char* name;
  const char* summary;
  uint8_t reportedId;  // what Cmd_ReadModuleId returns as reply byte 0
  uint8_t address;     // the address it answers at
  uint8_t idSub;       // byte 1 of its replies (structure generation in bits 5-7)
  uint8_t replyId;     // byte 0 of its replies
  void (*seed)();      // fills the block store
};

struct SimProgrammerKindInfo {
  const char* name;
  const char* summary;
  std::vector<SimUnit> units;
};

struct SimUnitState {
  SimUnit unit;
  std::string serial;
  int session = 0;  // 0 = unplugged
  uint32_t hostBaud = 0;
  bool rts = false;
  std::vector<uint8_t> rxFrame;  // bytes of a request still arriving
  std::deque<uint8_t> tx;        // reply bytes waiting for RTS
  std::vector<uint8_t> stream;   // a capture stream waiting for RTS
  bool streamArmed = false;
  uint64_t streamStartMs = 0;    // when it started flowing
  size_t streamSent = 0;         // bytes of it sent so far
  size_t streamUnplugAt = 0;     // pulled out once this many bytes went (0: never)
};

struct SimFault {
  SimFaultKind kind;
  int first;  // absolute exchange number (NoCts: CTS wait number)
  int last;   // -1: no end
  uint8_t code;
};

// The live tuning answer (sim_tuning.cpp): Cmd 0x41 / 0x63 at the
// speed-control address. True when it took the frame.
bool Sim_TuneReply(const std::vector<uint8_t>& frame, std::vector<uint8_t>& reply);

// The layouts the live sweep knows (sim_live_sample.cpp), by the setter or
// profile that seeded the live sample of an address.
enum class SimSweepLayout { Plain, Can, ChassisCan, ChassisCanPwm, IoMonitor, IoMonitorPwm, Idle, J1939, ZoneState };

struct SimState {
  bool running = false;
  std::vector<SimUnitState> units;
  int nextSession = 1;
  const SimModuleProfile* module = nullptr;
  std::map<uint32_t, std::vector<uint8_t>> blocks;
  std::map<uint32_t, uint16_t> captureWords;  // (channel << 16 | sample) -> word
  std::map<uint8_t, uint16_t> lastRead;  // per address: block number of the last read
  uint8_t fwMajor = 6, fwMinor = 1, fwBuild = 12;
  std::vector<SimFault> faults;
  int fired = 0;
  int exchanges = 0;
  int ctsWaits = 0;            // CTS waits begun (for SimFault_NoCts)
  uint64_t ctsLowUntilMs = 0;  // end of the CTS wait being refused
  bool ctsRefusing = false;
  std::vector<std::vector<uint8_t>> received;
  bool reflash = false;
  int reflashAccepted = 0;
  // The inspection checklist of a module's access-control part: items 1 to
  // 128 as 60-byte module items (index 0 unused); empty for a module
  // without one.
  std::vector<std::vector<uint8_t>> checklist;
  // Its counts as the settings block announces them: engine-off items,
  // engine-on items, all items (Sim_SetChecklistCounts).
  uint16_t checklistCounts[3] = {3, 2, 5};
  std::vector<SimTuneSetPoint> tuneSetPoints;  // accepted set-point writes, oldest first
  std::map<uint32_t, std::deque<std::vector<uint8_t>>> sequences;  // Sim_SetBlockSequence, by block key
  bool liveSweep = false;                           // Sim_SetLiveSweep
  uint64_t liveSweepFromMs = 0;                     // when it was switched on
  std::map<uint8_t, SimSweepLayout> sweepLayouts;  // per address: the layout of its live sample
};
extern SimState gSim;

// sim_live_sample.cpp: marks the live sample just seeded at address as one
// of a layout the sweep moves; the live sample as the module answers it now
// (the stored one moved by the sweep when it is on).
void Sim_MarkLiveSweep(uint8_t address, SimSweepLayout layout);
std::vector<uint8_t> Sim_LiveAnswer(uint8_t address, std::vector<uint8_t> stored);
// sim_module.cpp: the A/D full scale of the module in counts (4096 or 1024).
double Sim_AdcFullCount();

// The most data bytes a module keeps of one block: a reply frame carries no
// more (129 bytes, 5 of them header). A longer write keeps its first 124.
constexpr size_t kSimMaxBlockData = 124;

// sim_bus.cpp
const SimFault* Sim_FaultAt(int exchange, SimFaultKind kind);
void Sim_NoteFired();

// sim_programmer.cpp: a complete frame (or record) arrived on unit u.
void Sim_HandleBytes(SimUnitState& u, const uint8_t* data, size_t n);
// Counts and records an exchange that arrived; false when it ends there
// (the programmer pulled out as it arrives, or silence), true when it is to
// be answered. exchange receives its number.
bool Sim_ExchangeArrives(SimUnitState& u, const std::vector<uint8_t>& frame, int& exchange);

// sim_reflash.cpp: the re-flash side. The length of the re-flash frame at
// the start of rx (> 0), 0 when rx starts no re-flash frame, -1 until more
// bytes tell; its handling; the hooks of the programmer's update commands
// and records; the installation's G3 identity word (0 when it cannot be had).
int Sim_ReflashFrameLength(const std::vector<uint8_t>& rx);
void Sim_ReflashHandle(SimUnitState& u, const std::vector<uint8_t>& frame);
void Sim_ReflashG3Start();
bool Sim_ReflashStartPatternOk(const std::vector<uint8_t>& frame);
void Sim_ReflashGen2Start();
void Sim_ReflashGen2Record(const std::vector<uint8_t>& record);
uint32_t Sim_G3IdentityValue();
void Sim_ReflashReset();

// sim_module.cpp: the module's reply to a request frame addressed to it;
// stream receives a capture stream to send after the reply, if any.
std::vector<uint8_t> Sim_ModuleReply(const std::vector<uint8_t>& frame, std::vector<uint8_t>& stream);
// A reply of the module: its reported ID and ID sub-byte, cmd, cmdSub, the
// data's length and the data.
std::vector<uint8_t> Sim_ReplyFrame(uint8_t cmd, uint8_t cmdSub, const std::vector<uint8_t>& data);
uint32_t Sim_BlockKey(uint8_t address, uint8_t cmdSub, uint16_t number);

// sim_profiles.cpp
const SimModuleProfile* Sim_FindModule(const std::string& name);
const SimProgrammerKindInfo* Sim_FindProgrammer(const std::string& name);
const std::vector<SimModuleProfile>& Sim_ModuleTable();
// profiles_identification.cpp: the identification profiles, found by name
// after those of Sim_ModuleTable.
const std::vector<SimModuleProfile>& Sim_IdentificationProfiles();
// profiles_speed_control.cpp: identification profiles with speed-control
// settings and extended blocks, found after the identification profiles.
const std::vector<SimModuleProfile>& Sim_SpeedControlProfiles();
// profiles_apps.cpp: the APPS calculator's speed controls.
const std::vector<SimModuleProfile>& Sim_AppsProfiles();
// The structure-0 speed-control modules' single settings block: their answer
// to a main-block read or write (false for any other frame).
bool Sim_SpeedControlReply(const std::vector<uint8_t>& frame, std::vector<uint8_t>& reply);
// The telematics module (sim_telematics.cpp): its profiles, and its answer
// to a block write, or to a read of a block it was written (false when the
// frame is neither: the block store of the settings profiles answers it).
const std::vector<SimModuleProfile>& Sim_TelematicsProfiles();
bool Sim_TelematicsReply(const std::vector<uint8_t>& frame, std::vector<uint8_t>& reply);
void Sim_TelematicsClear();  // forgets the written blocks (every start)
// The written blocks by block address (Sim_StoredBlocks).
std::map<uint16_t, std::vector<uint8_t>> Sim_TelematicsWritten();
// profiles_settings.cpp: the settings-block profiles, found by name after the
// identification profiles.
const std::vector<SimModuleProfile>& Sim_SettingsProfiles();
// profiles_idle.cpp: further idle-control settings profiles.
const std::vector<SimModuleProfile>& Sim_IdleProfiles();
// profiles_tessarin.cpp: the shift-lock feature modules (mast limit, soft
// stop, EAT, without ground switching).
const std::vector<SimModuleProfile>& Sim_TessarinProfiles();
const std::vector<SimProgrammerKindInfo>& Sim_ProgrammerTable();
// profiles_complete.cpp: the complete modules, found by name after the
// other profiles; whether the module answers at an address (its own, or a
// further one of a complete module); and the one-block answer of a
// complete structure-0 module (false for any frame it does not take).
const std::vector<SimModuleProfile>& Sim_CompleteProfiles();
bool Sim_ModuleAnswersAt(uint8_t address);
bool Sim_CompleteReply(const std::vector<uint8_t>& frame, std::vector<uint8_t>& reply);

// sim_certs.cpp: the telematics module's certificate download and
// read-back (Cmd 0xF0 and 0x0F, CmdSub 0x7E at 0xBF; false for any other
// frame); Sim_CertClear puts the area back to its start (every start).
bool Sim_CertReply(const std::vector<uint8_t>& frame, std::vector<uint8_t>& reply);
void Sim_CertClear();

// sim_console.cpp: the telematics console's commands and status records
// (Cmd 0x41, CmdSub 0x10 and 0x11 at 0xBF; false for any other frame), the
// next waiting trace frame into tx (false when none waits), and the
// defaults back (every start).
bool Sim_ConsoleReply(const std::vector<uint8_t>& frame, std::vector<uint8_t>& reply);
bool Sim_ConsoleNextFrame(std::deque<uint8_t>& tx);
void Sim_ConsoleClear();

// sim_events.cpp: the event-memory profiles, and their answers to the
// event-memory read and to the access-control reads of their check list
// (false for any other frame).
const std::vector<SimModuleProfile>& Sim_EventProfiles();
bool Sim_EventsReply(const std::vector<uint8_t>& frame, std::vector<uint8_t>& reply);
// The checklist of the access-control part at 0xAB (gSim.checklist): its
// item reads (Cmd 0x0F, CmdSub 0x7D, Len 4, bytes 5-6 = 64 x the pair) and
// PROGRAM's item writes (Cmd 0xF0, CmdSub 0x7D, bytes 5-6 = 128 x the pair,
// items from byte 8); false for any other frame, and on a module without a
// checklist. Sim_SeedChecklist fills it: items 1 to 5 "Horn", "Brakes"
// (critical), "Forks, chains" (service) with the engine off, "Lights"
// (critical), "Seat belt" (service) with it running, and item 6, the spare
// slot after an odd count, "(spare slot)".
bool Sim_ChecklistReply(const std::vector<uint8_t>& frame, std::vector<uint8_t>& reply);
void Sim_SeedChecklist();

// sim_can_bus.cpp: the speed-control module's CAN decode functions (false
// for any other frame); Sim_CanBusClear restores the default bus.
bool Sim_CanBusReply(const std::vector<uint8_t>& frame, std::vector<uint8_t>& reply);
void Sim_CanBusClear();

// sim_impact.cpp: the access-control module's impact event store read and
// accelerometer read (false for any other frame, and without an
// access-control function at 0xAB); Sim_ImpactClear empties the store and
// restores the default sample (every start).
bool Sim_ImpactReply(const std::vector<uint8_t>& frame, std::vector<uint8_t>& reply);
void Sim_ImpactClear();

// sim_fault_log.cpp: the speed-control module's faults-log read (false for
// any other frame); Sim_FaultLogReset restores the log of every start.
bool Sim_FaultLogReply(const std::vector<uint8_t>& frame, std::vector<uint8_t>& reply);
void Sim_FaultLogReset();
