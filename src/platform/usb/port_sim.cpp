// The sim backend of the programmer port (port_sim.h).
#include "platform/usb/port_sim.h"

#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <thread>
#include <vector>

#include "platform/sys/clock.h"

namespace {

struct SimHandle {
  int unit = 0;
  int session = 0;
  uint32_t baud = 9600;
  uint32_t readTimeoutMs = 3000;
  uint32_t writeTimeoutMs = 3000;
  bool flowRtsCts = false;
  std::deque<uint8_t> rx;  // the driver's receive buffer
};

const PortSimDevice* gDevice = nullptr;
std::map<FT_HANDLE, SimHandle> gHandles;
FT_HANDLE gPortSimNextHandle = 1;
std::vector<FT_DEVICE_LIST_INFO_NODE> gList;
bool gPacing = false;
uint32_t gLatencyUs = 0;
uint64_t gResidualUs = 0;
PortSimPaced gPaced;
int gLineSetups = 0;
FT_STATUS gListFailure = FT_OK;

void PortSimCopyText(char* dst, size_t size, const std::string& src) {
  std::strncpy(dst, src.c_str(), size - 1);
  dst[size - 1] = 0;
}

// On the real clock the modelled time runs ahead of the calls: each wait
// moves gPaceDue on, and the thread sleeps only when that is more than
// kPaceAheadUs away or when the host takes bytes it read (PaceSettle). A
// reply thus arrives when the model says, and an exchange's calls that
// each pay a USB latency cost one or two wake-ups, not one each (a wake-up
// costs tens of microseconds of CPU on a loaded machine).
constexpr std::chrono::microseconds kPaceAheadUs{4000};
std::chrono::steady_clock::time_point gPaceDue{};

// Waits us microseconds of simulated wire time.
void WaitUs(uint64_t us) {
  if (us == 0) return;
  if (Sys_TestClock_IsOn()) {
    gResidualUs += us;
    if (gResidualUs >= 1000) {
      Sys_SleepMs(static_cast<uint32_t>(gResidualUs / 1000));
      gResidualUs %= 1000;
    }
    return;
  }
  // Sleeps: a paced run waits at no CPU (the scheduler's wake-up jitter
  // adds a little to the modelled time).
  const auto now = std::chrono::steady_clock::now();
  if (gPaceDue < now) gPaceDue = now;
  gPaceDue += std::chrono::microseconds(us);
  if (gPaceDue - now > kPaceAheadUs) std::this_thread::sleep_until(gPaceDue);
}

// The modelled time caught up before the host sees what it read.
void PaceSettle() {
  if (!gPacing || Sys_TestClock_IsOn()) return;
  if (gPaceDue > std::chrono::steady_clock::now()) std::this_thread::sleep_until(gPaceDue);
}

void PaceCall() {
  if (!gPacing) return;
  ++gPaced.latencies;
  gPaced.us += gLatencyUs;
  WaitUs(gLatencyUs);
}

void PaceTransfer(const SimHandle& h, size_t bytes) {
  if (!gPacing) return;
  uint64_t wire = h.baud ? (static_cast<uint64_t>(bytes) * 10u * 1000000u + h.baud - 1) / h.baud : 0;
  ++gPaced.latencies;
  gPaced.us += gLatencyUs + wire;
  WaitUs(gLatencyUs + wire);
}

// The handle when it is open and its device still plugged in the session
// it was opened in; status tells why not otherwise.
SimHandle* Live(FT_HANDLE h, FT_STATUS* status) {
  auto it = gHandles.find(h);
  if (it == gHandles.end() || !gDevice) {
    *status = FT_INVALID_HANDLE;
    return nullptr;
  }
  if (gDevice->plugSession(it->second.unit) != it->second.session) {
    *status = FT_IO_ERROR;
    return nullptr;
  }
  *status = FT_OK;
  return &it->second;
}

bool UnitHeld(int unit) {
  for (auto& [h, s] : gHandles)
    if (s.unit == unit && gDevice->plugSession(unit) == s.session) return true;
  return false;
}

FT_STATUS PortSimCreateDeviceInfoList(uint32_t* numDevs) {
  PaceCall();
  gList.clear();
  if (gListFailure != FT_OK) return gListFailure;
  if (gDevice) {
    for (int u = 0; u < gDevice->unitCount(); ++u) {
      if (gDevice->plugSession(u) == 0) continue;
      PortSimUnitInfo in = gDevice->info(u);
      FT_DEVICE_LIST_INFO_NODE node;
      node.Type = in.type;
      node.ID = in.id;
      node.LocId = static_cast<uint32_t>(u + 1);
      PortSimCopyText(node.Description, sizeof node.Description, in.description);
      PortSimCopyText(node.SerialNumber, sizeof node.SerialNumber, in.serial);
      for (auto& [h, s] : gHandles)
        if (s.unit == u && gDevice->plugSession(u) == s.session) {
          node.Flags |= 1;
          node.ftHandle = h;
        }
      gList.push_back(node);
    }
  }
  *numDevs = static_cast<uint32_t>(gList.size());
  return FT_OK;
}

FT_STATUS PortSimGetDeviceInfoList(FT_DEVICE_LIST_INFO_NODE* list, uint32_t* numDevs) {
  uint32_t n = std::min<uint32_t>(*numDevs, static_cast<uint32_t>(gList.size()));
  for (uint32_t i = 0; i < n; ++i) list[i] = gList[i];
  *numDevs = n;
  return FT_OK;
}

FT_STATUS PortSimGetDeviceInfo(FT_HANDLE h, uint32_t* type, uint32_t* id, char* serial, char* desc) {
  FT_STATUS st;
  SimHandle* s = Live(h, &st);
  if (!s) return st == FT_IO_ERROR ? FT_DEVICE_NOT_FOUND : st;
  PortSimUnitInfo in = gDevice->info(s->unit);
  if (type) *type = in.type;
  if (id) *id = in.id;
  if (serial) PortSimCopyText(serial, 16, in.serial);
  if (desc) PortSimCopyText(desc, 64, in.description);
  return FT_OK;
}

FT_STATUS PortSimOpenEx(const char* arg, uint32_t flags, FT_HANDLE* h) {
  PaceCall();
  *h = 0;
  if (!gDevice) return FT_DEVICE_NOT_FOUND;
  for (int u = 0; u < gDevice->unitCount(); ++u) {
    int session = gDevice->plugSession(u);
    if (session == 0) continue;
    PortSimUnitInfo in = gDevice->info(u);
    const std::string& key = flags == FT_OPEN_BY_SERIAL_NUMBER ? in.serial : in.description;
    if (key != arg) continue;
    if (UnitHeld(u)) return FT_DEVICE_NOT_OPENED;
    SimHandle s;
    s.unit = u;
    s.session = session;
    *h = gPortSimNextHandle++;
    gHandles[*h] = s;
    gDevice->opened(u);
    gDevice->lineBaud(u, s.baud);
    return FT_OK;
  }
  return FT_DEVICE_NOT_FOUND;
}

FT_STATUS PortSimClose(FT_HANDLE h) {
  auto it = gHandles.find(h);
  if (it == gHandles.end()) return FT_INVALID_HANDLE;
  bool live = gDevice && gDevice->plugSession(it->second.unit) == it->second.session;
  int unit = it->second.unit;
  gHandles.erase(it);
  if (live) gDevice->closed(unit);
  return FT_OK;
}

FT_STATUS PortSimSetDataCharacteristics(FT_HANDLE h, uint8_t bits, uint8_t, uint8_t) {
  PaceCall();
  FT_STATUS st;
  if (!Live(h, &st)) return st;
  ++gLineSetups;
  return bits == 7 || bits == 8 ? FT_OK : FT_INVALID_PARAMETER;
}

FT_STATUS PortSimSetBaudRate(FT_HANDLE h, uint32_t baud) {
  PaceCall();
  FT_STATUS st;
  SimHandle* s = Live(h, &st);
  if (!s) return st;
  ++gLineSetups;
  if (baud == 0 || baud > 12000000) return FT_INVALID_BAUD_RATE;
  s->baud = baud;
  gDevice->lineBaud(s->unit, baud);
  return FT_OK;
}

FT_STATUS PortSimSetTimeouts(FT_HANDLE h, uint32_t readMs, uint32_t writeMs) {
  FT_STATUS st;
  SimHandle* s = Live(h, &st);
  if (!s) return st;
  ++gLineSetups;
  s->readTimeoutMs = readMs;
  s->writeTimeoutMs = writeMs;
  return FT_OK;
}

FT_STATUS PortSimSetFlowControl(FT_HANDLE h, uint16_t flow, uint8_t, uint8_t) {
  PaceCall();
  FT_STATUS st;
  SimHandle* s = Live(h, &st);
  if (!s) return st;
  ++gLineSetups;
  s->flowRtsCts = flow == FT_FLOW_RTS_CTS;
  return FT_OK;
}

FT_STATUS PortSimSetLatencyTimer(FT_HANDLE h, uint8_t) {
  FT_STATUS st;
  return Live(h, &st) ? FT_OK : st;
}

FT_STATUS PortSimPurge(FT_HANDLE h, uint32_t mask) {
  PaceCall();
  FT_STATUS st;
  SimHandle* s = Live(h, &st);
  if (!s) return st;
  if (mask & FT_PURGE_RX) {
    s->rx.clear();
    gDevice->purgeRx(s->unit);
  }
  return FT_OK;
}

FT_STATUS PortSimGetModemStatus(FT_HANDLE h, uint32_t* status) {
  PaceCall();
  FT_STATUS st;
  SimHandle* s = Live(h, &st);
  *status = 0;
  if (!s) return st;
  *status = gDevice->cts(s->unit) ? FT_MODEM_STATUS_CTS : 0;
  return FT_OK;
}

FT_STATUS PortSimWrite(FT_HANDLE h, const void* buf, uint32_t n, uint32_t* written) {
  FT_STATUS st;
  SimHandle* s = Live(h, &st);
  if (!s) return st;
  PaceTransfer(*s, n);
  gDevice->receive(s->unit, static_cast<const uint8_t*>(buf), n);
  *written = n;
  return FT_OK;
}

// Moves what the device sends now into the driver's receive buffer. The
// bytes of one pull travel together, as USB packets do: one latency plus
// their wire time, paid once; later reads served from the buffer are free.
void Pull(SimHandle& s) {
  uint8_t tmp[512];
  size_t total = 0;
  for (;;) {
    size_t got = gDevice->transmit(s.unit, tmp, sizeof tmp);
    if (got == 0) break;
    s.rx.insert(s.rx.end(), tmp, tmp + got);
    total += got;
  }
  if (total) PaceTransfer(s, total);
}

FT_STATUS PortSimRead(FT_HANDLE h, void* buf, uint32_t n, uint32_t* read) {
  FT_STATUS st;
  SimHandle* s = Live(h, &st);
  if (!s) return st;
  if (s->rx.size() < n) Pull(*s);
  // The device may still be sending (a module streams its samples as it
  // takes them): look again every millisecond until the count is there or
  // the time-out has passed.
  const uint64_t start = Sys_MonotonicMs();
  while (s->rx.size() < n && Sys_MonotonicMs() - start < s->readTimeoutMs) {
    // A device that streams at its own pace says when its next bytes leave
    // it: one wake-up for them rather than one every millisecond.
    uint64_t waitMs = 1;
    const uint64_t now = Sys_MonotonicMs();
    const uint64_t end = start + s->readTimeoutMs;
    if (gDevice->silent && Sys_TestClock_IsOn() && !Sys_TestClock_Listened() && gDevice->silent(s->unit)) {
      // Nothing can come before the time-out: the test clock goes there in
      // one step, to the value its steps of a millisecond would reach (no
      // listener sees the steps in between), and the read ends as it would.
      waitMs = end - now;
    } else if (gDevice->nextDueMs) {
      const uint64_t due = gDevice->nextDueMs(s->unit);
      if (due > now) waitMs = std::min<uint64_t>(due - now, end - now);
    }
    Sys_SleepMs(static_cast<uint32_t>(std::max<uint64_t>(waitMs, 1)));
    s = Live(h, &st);
    if (!s) return st;
    Pull(*s);
  }
  PaceSettle();
  uint32_t got = std::min<uint32_t>(n, static_cast<uint32_t>(s->rx.size()));
  auto* out = static_cast<uint8_t*>(buf);
  for (uint32_t i = 0; i < got; ++i) {
    out[i] = s->rx.front();
    s->rx.pop_front();
  }
  *read = got;
  return FT_OK;
}

FT_STATUS SetRtsState(FT_HANDLE h, bool raised) {
  PaceCall();
  FT_STATUS st;
  SimHandle* s = Live(h, &st);
  if (!s) return st;
  gDevice->rts(s->unit, raised);
  return FT_OK;
}

FT_STATUS PortSimSetRts(FT_HANDLE h) { return SetRtsState(h, true); }
FT_STATUS PortSimClrRts(FT_HANDLE h) { return SetRtsState(h, false); }

const PortBackend kSim = {
    "sim",          PortSimCreateDeviceInfoList, PortSimGetDeviceInfoList, PortSimGetDeviceInfo, PortSimOpenEx, PortSimClose,
    PortSimSetDataCharacteristics, PortSimSetBaudRate, PortSimSetTimeouts,      PortSimSetFlowControl, PortSimSetLatencyTimer,
    PortSimPurge,          PortSimGetModemStatus,       PortSimWrite,             PortSimRead,          PortSimSetRts, PortSimClrRts,
};

}  // namespace

void PortSim_Attach(const PortSimDevice* device) {
  gHandles.clear();
  gList.clear();
  gPortSimNextHandle = 1;
  gResidualUs = 0;
  gLineSetups = 0;
  gListFailure = FT_OK;
  gDevice = device;
  Port_SetBackend(device ? &kSim : nullptr);
}

const PortBackend& Port_SimBackend() { return kSim; }

void PortSim_SetPacing(bool on, uint32_t usbLatencyUs) {
  gPacing = on;
  gLatencyUs = usbLatencyUs;
  gPaced = PortSimPaced{};
  gPaceDue = {};
}
bool PortSim_PacingOn() { return gPacing; }
PortSimPaced PortSim_Paced() { return gPaced; }

void PortSim_FailDeviceList(FT_STATUS status) { gListFailure = status; }

int PortSim_OpenHandleCount() { return static_cast<int>(gHandles.size()); }

uint32_t PortSim_HandleBaud(FT_HANDLE h) {
  auto it = gHandles.find(h);
  return it == gHandles.end() ? 0 : it->second.baud;
}
uint32_t PortSim_HandleReadTimeout(FT_HANDLE h) {
  auto it = gHandles.find(h);
  return it == gHandles.end() ? 0 : it->second.readTimeoutMs;
}
bool PortSim_HandleFlowRtsCts(FT_HANDLE h) {
  auto it = gHandles.find(h);
  return it != gHandles.end() && it->second.flowRtsCts;
}
int PortSim_LineSetupCount() { return gLineSetups; }
