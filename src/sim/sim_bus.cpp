// The simulated USB bus: its units, the device end the port's sim backend
// talks to, the fault plan, and starting and stopping the simulator.
#include <cstdio>
#include <algorithm>

#include "platform/sys/clock.h"
#include "platform/usb/port_sim.h"
#include "sim/sim_internal.h"

SimState gSim;

namespace {

// How long CTS stays low for one refused wait: longer than the host's
// 500 polls of 1 ms, so the wait gives up.
constexpr uint64_t kCtsRefusalMs = 600;

// The USB latency modelled in --simulate runs.
constexpr uint32_t kSimUsbLatencyUs = 1000;

SimUnitState* Unit(int u) {
  if (u < 0 || u >= static_cast<int>(gSim.units.size())) return nullptr;
  return &gSim.units[static_cast<size_t>(u)];
}

int DevUnitCount() { return static_cast<int>(gSim.units.size()); }
int DevPlugSession(int u) {
  SimUnitState* s = Unit(u);
  return s ? s->session : 0;
}
PortSimUnitInfo DevInfo(int u) {
  PortSimUnitInfo in;
  if (SimUnitState* s = Unit(u)) {
    in.type = s->unit.chipType;
    in.id = (0x0403u << 16) | (s->unit.productId & 0xFFFFu);
    in.description = s->unit.description;
    in.serial = s->serial;
  }
  return in;
}
void DevOpened(int u) {
  if (SimUnitState* s = Unit(u)) {
    s->rts = false;
    s->rxFrame.clear();
    s->tx.clear();
  }
}
void DevClosed(int u) { DevOpened(u); }
void DevLineBaud(int u, uint32_t baud) {
  if (SimUnitState* s = Unit(u)) s->hostBaud = baud;
}

bool DevCts(int u) {
  SimUnitState* s = Unit(u);
  if (!s || s->unit.kind == SimProg_None) return false;
  uint64_t now = Sys_MonotonicMs();
  if (gSim.ctsRefusing) {
    if (now < gSim.ctsLowUntilMs) return false;
    gSim.ctsRefusing = false;  // that wait has given up; a new one may be refused too
  }
  const SimFault* f = Sim_FaultAt(gSim.ctsWaits + 1, SimFault_NoCts);
  ++gSim.ctsWaits;
  if (f) {
    Sim_NoteFired();
    gSim.ctsRefusing = true;
    gSim.ctsLowUntilMs = now + kCtsRefusalMs;
    return false;
  }
  return true;
}

void DevRts(int u, bool raised) {
  SimUnitState* s = Unit(u);
  if (!s) return;
  // A capture stream starts flowing at the first raise of RTS after its
  // start request has been answered.
  if (raised && !s->rts && s->tx.empty() && !s->stream.empty() && !s->streamArmed) {
    s->streamArmed = true;
    s->streamStartMs = Sys_MonotonicMs();
    s->streamSent = 0;
  }
  // The telematics console sends its trace frames unasked, one at a raise.
  if (raised && !s->rts && s->tx.empty() && s->stream.empty() && s->session != 0) Sim_ConsoleNextFrame(s->tx);
  s->rts = raised;
}

void DevReceive(int u, const uint8_t* data, size_t n) {
  if (SimUnitState* s = Unit(u)) Sim_HandleBytes(*s, data, n);
}

size_t DevTransmit(int u, uint8_t* out, size_t max) {
  SimUnitState* s = Unit(u);
  if (!s || !s->rts) return 0;
  size_t n = 0;
  while (n < max && !s->tx.empty()) {
    out[n++] = s->tx.front();
    s->tx.pop_front();
  }
  if (n < max && s->streamArmed && !s->stream.empty()) {
    // The module takes a sample every 10 ms and sends it at once: no more
    // than the samples due by now leave it (the confirmation after the last).
    const uint64_t elapsed = Sys_MonotonicMs() - s->streamStartMs;
    const size_t due = static_cast<size_t>(elapsed * kSimSamplesPerSecond / 1000 + 1) * 18;
    // The stream stays whole while it flows (bytes from streamSent on are
    // still to go), so handing it out costs what is handed out.
    const size_t total = s->stream.size();
    const size_t allowed = due + 6 >= total ? total : due;
    size_t take = std::min({max - n, total - s->streamSent, allowed > s->streamSent ? allowed - s->streamSent : 0});
    if (s->streamUnplugAt != 0) take = std::min(take, s->streamUnplugAt - s->streamSent);
    const auto from = s->stream.begin() + static_cast<long>(s->streamSent);
    std::copy(from, from + static_cast<long>(take), out + n);
    s->streamSent += take;
    n += take;
    if (s->streamUnplugAt != 0 && s->streamSent >= s->streamUnplugAt) {
      s->streamUnplugAt = 0;
      s->stream.clear();
      s->streamArmed = false;
      Sim_Unplug(u);
      return n;
    }
    if (s->streamSent >= total) {
      s->stream.clear();
      s->streamArmed = false;
    }
  }
  return n;
}

void DevPurgeRx(int u) {
  if (SimUnitState* s = Unit(u)) {
    s->tx.clear();
    s->rxFrame.clear();
    if (s->streamArmed) {  // a purge ends a capture that is under way
      s->stream.clear();
      s->streamArmed = false;
    }
  }
}

// A flowing capture stream's next sample leaves the module when its 10 ms
// have passed (the rule of DevTransmit).
uint64_t DevNextDueMs(int u) {
  SimUnitState* s = Unit(u);
  if (!s || !s->rts || !s->tx.empty() || !s->streamArmed || s->stream.empty()) return 0;
  const uint64_t sent = s->streamSent / 18;  // whole samples handed out
  return s->streamStartMs + (sent * 1000 + kSimSamplesPerSecond - 1) / kSimSamplesPerSecond;
}

// Nothing leaves a unit but what DevTransmit hands out: the replies queued
// when the host wrote or moved RTS, and a flowing capture stream.
bool DevSilent(int u) {
  SimUnitState* s = Unit(u);
  return !s || !s->rts || (s->tx.empty() && (!s->streamArmed || s->stream.empty()));
}

const PortSimDevice kDevice = {
    DevUnitCount, DevPlugSession, DevInfo,    DevOpened,   DevClosed,  DevLineBaud,
    DevCts,       DevRts,         DevReceive, DevTransmit, DevPurgeRx, DevNextDueMs,
    DevSilent,
};

void ResetState() {
  gSim = SimState{};
  Sim_ReflashReset();
}

}  // namespace

const SimFault* Sim_FaultAt(int exchange, SimFaultKind kind) {
  for (const SimFault& f : gSim.faults)
    if (f.kind == kind && exchange >= f.first && (f.last < 0 || exchange <= f.last)) return &f;
  return nullptr;
}
void Sim_NoteFired() { ++gSim.fired; }

bool Sim_Start(const std::string& profile) {
  std::string module = profile, programmer = "gen2";
  if (size_t colon = profile.find(':'); colon != std::string::npos) {
    module = profile.substr(0, colon);
    programmer = profile.substr(colon + 1);
  }
  if (module.empty()) module = kSimDefaultProfile;
  const SimModuleProfile* m = Sim_FindModule(module);
  const SimProgrammerKindInfo* p = Sim_FindProgrammer(programmer);
  if (!m || !p) return false;
  ResetState();
  gSim.running = true;
  gSim.module = m->address ? m : nullptr;
  Sim_TelematicsClear();
  Sim_ImpactClear();
  Sim_CanBusClear();
  Sim_CertClear();
  Sim_ConsoleClear();
  Sim_FaultLogReset();
  if (gSim.module && gSim.module->seed) gSim.module->seed();
  for (const SimUnit& u : p->units) Sim_AddUnit(u);
  PortSim_Attach(&kDevice);
  return true;
}

void Sim_Stop() {
  ResetState();
  PortSim_Attach(nullptr);
  PortSim_SetPacing(false, 0);
}

bool Sim_Running() { return gSim.running; }

bool Port_UseSimulator(const std::string& profile) {
  if (!Sim_Start(profile)) return false;
  PortSim_SetPacing(true, kSimUsbLatencyUs);
  // A technician trying the program sees the live screens follow the module.
  Sim_SetLiveSweep(true);
  return true;
}

std::string Port_SimulatorProfileList() {
  auto lines = [](const std::vector<SimProfileInfo>& list) {
    std::string out;
    for (const SimProfileInfo& p : list) {
      char line[160];
      std::snprintf(line, sizeof line, "  %-24s %s\n", p.name.c_str(), p.summary.c_str());
      out += line;
    }
    return out;
  };
  return "Modules (MODULE; without one: " + std::string(kSimDefaultProfile) + "):\n" + lines(Sim_ModuleProfiles()) +
         "Programmers (:PROGRAMMER after the module; without one: gen2):\n" + lines(Sim_ProgrammerKinds());
}

void Sim_ClearBus() { gSim.units.clear(); }

int Sim_AddUnit(const SimUnit& unit) {
  SimUnitState s;
  s.unit = unit;
  s.serial = "CVSIM" + std::to_string(gSim.units.size() + 1);
  s.session = gSim.nextSession++;
  gSim.units.push_back(s);
  return static_cast<int>(gSim.units.size()) - 1;
}

void Sim_Unplug(int unit) {
  if (SimUnitState* s = Unit(unit)) {
    s->session = 0;
    s->tx.clear();
    s->rxFrame.clear();
    s->stream.clear();
    s->streamArmed = false;
    s->rts = false;
    gSim.reflash = false;
  }
}

void Sim_Replug(int unit) {
  if (SimUnitState* s = Unit(unit))
    if (s->session == 0) s->session = gSim.nextSession++;
}

int Sim_UnitCount() { return static_cast<int>(gSim.units.size()); }

void Sim_SetFirmwareVersion(uint8_t major, uint8_t minor, uint8_t build) {
  gSim.fwMajor = major;
  gSim.fwMinor = minor;
  gSim.fwBuild = build;
}

void Sim_InjectFault(SimFaultKind kind, int exchange, int count, uint8_t code) {
  if (exchange < 1) exchange = 1;
  int base = kind == SimFault_NoCts ? gSim.ctsWaits : gSim.exchanges;
  SimFault f{kind, base + exchange, count < 0 ? -1 : base + exchange + count - 1, code};
  gSim.faults.push_back(f);
}

void Sim_ClearFaults() {
  gSim.faults.clear();
  gSim.ctsRefusing = false;
}

int Sim_FaultsFired() { return gSim.fired; }

const std::vector<std::vector<uint8_t>>& Sim_Received() { return gSim.received; }
void Sim_ClearReceived() { gSim.received.clear(); }
int Sim_ExchangeCount() { return gSim.exchanges; }
bool Sim_InReflash() { return gSim.reflash; }
int Sim_ReflashRecordsAccepted() { return gSim.reflashAccepted; }
