// Benchmark of READ and PROGRAM over the paced link: Read_Module and then
// Program_Module of four complete simulated modules at 2,000,000 baud with a
// 1 ms USB latency, each beside its floor measured in the same run.
//
// The floor is the same road's traffic with nothing else: a first run of
// the road on the test clock (no real time) records every call it makes on
// the programmer port (the device list each transaction's open builds and
// the check of the handle held, the bytes written, the lengths read, the
// purges, time-outs and line calls) and every pause between them (the
// time the road's own waits moved the test clock); the floor then makes
// the same calls and the same pauses back to back on the real clock over a
// fresh module, with no decoding, no images, no records. READ, COPY (untimed)
// and PROGRAM, then the floors, run in turn for each module, three rounds;
// medians of the rounds' sums.
//
//   BM_RoadsPaced   read_ms, read_floor_ms, read_ratio; program_ms,
//                   program_floor_ms, program_ratio (the sums over the four
//                   modules); read_calls, program_calls (the paced port
//                   calls of a round: the floor must make as many, or the
//                   benchmark fails); goal: each ratio <= 1.1
//
// Run: build/<dir>/bench/corvan_bench --benchmark_filter=Roads
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_commands.h"
#include "app/startup.h"
#include "commands/module_roads.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/usb/ft_port.h"
#include "platform/usb/port_sim.h"
#include "sim/sim.h"
#include "support/state_reset.h"

namespace {

constexpr uint32_t kRoadsLatencyUs = 1000;
const char* const kRoadsProfiles[] = {"ardo-s2-settings", "tessarin-s2-complete", "idle-s1-complete",
                                      "bigquill-complete"};

// One call on the port, or a pause between calls.
struct PortCall {
  enum Kind {
    List, ListInfo, Info, Open, Close, Write, Read, Purge, Modem, Timeouts, Baud, Flow, Latency, Data, SetRts, ClrRts,
    Pause
  } kind;
  std::vector<uint8_t> bytes;  // written; the name opened by
  uint32_t a = 0, b = 0;       // lengths, masks, milliseconds, flags
  uint8_t c = 0, d = 0, e = 0;
};

PortCall Call(PortCall::Kind kind, uint32_t a = 0, uint32_t b = 0) {
  PortCall c{kind, {}, a, b, 0, 0, 0};
  return c;
}

std::vector<PortCall>* gRoadsLog = nullptr;
PortBackend gRoadsInner{};
uint64_t gRoadsLastMs = 0;

// Before a call: the pause since the last one ended, as the test clock saw it.
void RoadsBefore() {
  const uint64_t now = Sys_MonotonicMs();
  if (now > gRoadsLastMs) {
    gRoadsLog->push_back(Call(PortCall::Pause, static_cast<uint32_t>(now - gRoadsLastMs)));
  }
}
FT_STATUS RoadsAfter(FT_STATUS s, PortCall call) {
  gRoadsLog->push_back(std::move(call));
  gRoadsLastMs = Sys_MonotonicMs();
  return s;
}

FT_STATUS RecList(uint32_t* numDevs) {
  RoadsBefore();
  return RoadsAfter(gRoadsInner.createDeviceInfoList(numDevs), Call(PortCall::List));
}
FT_STATUS RecListInfo(FT_DEVICE_LIST_INFO_NODE* list, uint32_t* numDevs) {
  RoadsBefore();
  const uint32_t n = *numDevs;
  return RoadsAfter(gRoadsInner.getDeviceInfoList(list, numDevs), Call(PortCall::ListInfo, n));
}
FT_STATUS RecInfo(FT_HANDLE h, uint32_t* type, uint32_t* id, char* serial, char* desc) {
  RoadsBefore();
  return RoadsAfter(gRoadsInner.getDeviceInfo(h, type, id, serial, desc), Call(PortCall::Info));
}
FT_STATUS RecOpen(const char* arg, uint32_t flags, FT_HANDLE* h) {
  RoadsBefore();
  PortCall c = Call(PortCall::Open, flags);
  c.bytes.assign(arg, arg + std::strlen(arg) + 1);
  return RoadsAfter(gRoadsInner.openEx(arg, flags, h), std::move(c));
}
FT_STATUS RecClose(FT_HANDLE h) {
  RoadsBefore();
  return RoadsAfter(gRoadsInner.close(h), Call(PortCall::Close));
}
FT_STATUS RecWrite(FT_HANDLE h, const void* buf, uint32_t n, uint32_t* written) {
  RoadsBefore();
  const auto* p = static_cast<const uint8_t*>(buf);
  PortCall c = Call(PortCall::Write);
  c.bytes.assign(p, p + n);
  return RoadsAfter(gRoadsInner.write(h, buf, n, written), std::move(c));
}
FT_STATUS RecRead(FT_HANDLE h, void* buf, uint32_t n, uint32_t* got) {
  RoadsBefore();
  return RoadsAfter(gRoadsInner.read(h, buf, n, got), Call(PortCall::Read, n));
}
FT_STATUS RecPurge(FT_HANDLE h, uint32_t mask) {
  RoadsBefore();
  return RoadsAfter(gRoadsInner.purge(h, mask), Call(PortCall::Purge, mask));
}
FT_STATUS RecModem(FT_HANDLE h, uint32_t* status) {
  RoadsBefore();
  return RoadsAfter(gRoadsInner.getModemStatus(h, status), Call(PortCall::Modem));
}
FT_STATUS RecTimeouts(FT_HANDLE h, uint32_t r, uint32_t w) {
  RoadsBefore();
  return RoadsAfter(gRoadsInner.setTimeouts(h, r, w), Call(PortCall::Timeouts, r, w));
}
FT_STATUS RecBaud(FT_HANDLE h, uint32_t baud) {
  RoadsBefore();
  return RoadsAfter(gRoadsInner.setBaudRate(h, baud), Call(PortCall::Baud, baud));
}
FT_STATUS RecFlow(FT_HANDLE h, uint16_t flow, uint8_t xon, uint8_t xoff) {
  RoadsBefore();
  PortCall c = Call(PortCall::Flow, flow);
  c.c = xon;
  c.d = xoff;
  return RoadsAfter(gRoadsInner.setFlowControl(h, flow, xon, xoff), std::move(c));
}
FT_STATUS RecLatency(FT_HANDLE h, uint8_t ms) {
  RoadsBefore();
  PortCall c = Call(PortCall::Latency);
  c.c = ms;
  return RoadsAfter(gRoadsInner.setLatencyTimer(h, ms), std::move(c));
}
FT_STATUS RecData(FT_HANDLE h, uint8_t bits, uint8_t stop, uint8_t parity) {
  RoadsBefore();
  PortCall c = Call(PortCall::Data);
  c.c = bits;
  c.d = stop;
  c.e = parity;
  return RoadsAfter(gRoadsInner.setDataCharacteristics(h, bits, stop, parity), std::move(c));
}
FT_STATUS RecSetRts(FT_HANDLE h) {
  RoadsBefore();
  return RoadsAfter(gRoadsInner.setRts(h), Call(PortCall::SetRts));
}
FT_STATUS RecClrRts(FT_HANDLE h) {
  RoadsBefore();
  return RoadsAfter(gRoadsInner.clrRts(h), Call(PortCall::ClrRts));
}

// The calls and pauses of one run of road, made on the test clock over the
// port open on handle.
template <typename Road>
bool RoadsRecord(Road road, std::vector<PortCall>& log) {
  gRoadsInner = Port_Backend();
  PortBackend recorder = gRoadsInner;
  recorder.createDeviceInfoList = RecList;
  recorder.getDeviceInfoList = RecListInfo;
  recorder.getDeviceInfo = RecInfo;
  recorder.openEx = RecOpen;
  recorder.close = RecClose;
  recorder.write = RecWrite;
  recorder.read = RecRead;
  recorder.purge = RecPurge;
  recorder.getModemStatus = RecModem;
  recorder.setTimeouts = RecTimeouts;
  recorder.setBaudRate = RecBaud;
  recorder.setFlowControl = RecFlow;
  recorder.setLatencyTimer = RecLatency;
  recorder.setDataCharacteristics = RecData;
  recorder.setRts = RecSetRts;
  recorder.clrRts = RecClrRts;
  log.clear();
  gRoadsLog = &log;
  gRoadsLastMs = Sys_MonotonicMs();
  Port_SetBackend(&recorder);
  const bool ok = road();
  Port_SetBackend(&Port_SimBackend());
  gRoadsLog = nullptr;
  return ok;
}

// The recorded calls and pauses again, back to back, on the real clock,
// over the handle open in h (a handle opened anew takes its place).
bool RoadsReplay(const std::vector<PortCall>& log, FT_HANDLE& h) {
  const PortBackend& p = Port_Backend();
  std::vector<uint8_t> buf;
  std::vector<FT_DEVICE_LIST_INFO_NODE> list;
  bool ok = true;
  for (const PortCall& c : log) {
    uint32_t n = 0, status = 0, type = 0, id = 0;
    char serial[16] = {}, desc[64] = {};
    switch (c.kind) {
      case PortCall::List: ok = p.createDeviceInfoList(&n) == FT_OK && ok; break;
      case PortCall::ListInfo:
        list.resize(c.a);
        n = c.a;
        p.getDeviceInfoList(list.data(), &n);
        break;
      case PortCall::Info: p.getDeviceInfo(h, &type, &id, serial, desc); break;
      case PortCall::Open:
        ok = p.openEx(reinterpret_cast<const char*>(c.bytes.data()), c.a, &h) == FT_OK && ok;
        break;
      case PortCall::Close:
        p.close(h);
        h = 0;
        break;
      case PortCall::Write: ok = p.write(h, c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), &n) == FT_OK && ok; break;
      case PortCall::Read:
        buf.resize(c.a);
        ok = p.read(h, buf.data(), c.a, &n) == FT_OK && ok;
        break;
      case PortCall::Purge: p.purge(h, c.a); break;
      case PortCall::Modem: p.getModemStatus(h, &status); break;
      case PortCall::Timeouts: p.setTimeouts(h, c.a, c.b); break;
      case PortCall::Baud: p.setBaudRate(h, c.a); break;
      case PortCall::Flow: p.setFlowControl(h, static_cast<uint16_t>(c.a), c.c, c.d); break;
      case PortCall::Latency: p.setLatencyTimer(h, c.c); break;
      case PortCall::Data: p.setDataCharacteristics(h, c.c, c.d, c.e); break;
      case PortCall::SetRts: p.setRts(h); break;
      case PortCall::ClrRts: p.clrRts(h); break;
      case PortCall::Pause: Sys_SleepMs(c.a); break;
    }
  }
  return ok;
}

// The program as started over a fresh module of profile, the port open on
// the paced (or unpaced) wire; false when the module did not answer.
bool RoadsFresh(const char* profile, bool paced) {
  Sim_Stop();
  TestState_ResetIdentification();
  TestState_ResetSettings();
  StartUp_SetStartValues();
  Msg_ResetRecorder();
  if (!Sim_Start(std::string(profile) + ":gen2")) return false;
  Link_ResetState();
  EcmIdTable_Init();
  gCorvanHighSpeed = 1;  // the programmer check has switched the line
  PortSim_SetPacing(paced, paced ? kRoadsLatencyUs : 0);
  return Corvan_Open(gFtHandle) == 1;
}

double RoadsMs(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double RoadsMedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_RoadsPaced(benchmark::State& state) {
  Msg_SetHandler(nullptr);
  auto read = [] { return Read_Module(RoadScreens{}) == ReadResult::Done; };
  auto program = [] { return Program_Module(RoadScreens{}); };
  // The recordings, on the test clock.
  std::vector<std::vector<PortCall>> readLogs, programLogs;
  bool ok = true;
  Sys_TestClock_Enable(SysTime{2026, 3, 0, 2, 9, 0, 0, 0});
  for (const char* profile : kRoadsProfiles) {
    std::vector<PortCall> r, p;
    // PROGRAM writes what COPY took over from the module just read.
    ok = ok && RoadsFresh(profile, false) && RoadsRecord(read, r);
    if (ok) Main_Copy(0);
    ok = ok && RoadsRecord(program, p) && Msg_Recorded().empty();
    readLogs.push_back(std::move(r));
    programLogs.push_back(std::move(p));
  }
  Sys_TestClock_Disable();
  if (!ok) {
    Sim_Stop();
    state.SkipWithError("a recording run failed");
    return;
  }
  std::vector<double> reads, readFloors, programs, programFloors;
  // The paced calls each run made (PortSim_Paced): a floor that makes
  // fewer than its road leaves some of the road's traffic out.
  uint64_t readCalls = 0, readFloorCalls = 0, programCalls = 0, programFloorCalls = 0;
  auto charged = [](uint64_t& sum, uint64_t from) { sum += PortSim_Paced().latencies - from; };
  for (auto _ : state) {
    double r = 0, rf = 0, p = 0, pf = 0;
    for (size_t i = 0; i < std::size(kRoadsProfiles) && ok; ++i) {
      ok = RoadsFresh(kRoadsProfiles[i], true);
      uint64_t from = PortSim_Paced().latencies;
      auto t0 = std::chrono::steady_clock::now();
      ok = ok && read();
      r += RoadsMs(t0);
      charged(readCalls, from);
      if (ok) Main_Copy(0);
      from = PortSim_Paced().latencies;
      t0 = std::chrono::steady_clock::now();
      ok = ok && program() && Msg_Recorded().empty();
      p += RoadsMs(t0);
      charged(programCalls, from);
      ok = ok && RoadsFresh(kRoadsProfiles[i], true);
      from = PortSim_Paced().latencies;
      t0 = std::chrono::steady_clock::now();
      ok = ok && RoadsReplay(readLogs[i], gFtHandle);
      rf += RoadsMs(t0);
      charged(readFloorCalls, from);
      from = PortSim_Paced().latencies;
      t0 = std::chrono::steady_clock::now();
      ok = ok && RoadsReplay(programLogs[i], gFtHandle);
      pf += RoadsMs(t0);
      charged(programFloorCalls, from);
    }
    if (!ok) break;
    reads.push_back(r);
    readFloors.push_back(rf);
    programs.push_back(p);
    programFloors.push_back(pf);
    state.SetIterationTime((r + p) / 1e3);
  }
  PortSim_SetPacing(false, 0);
  Sim_Stop();
  StartUp_SetStartValues();
  Msg_ResetRecorder();
  if (!ok) {
    state.SkipWithError("a road or its floor failed");
    return;
  }
  if (readCalls != readFloorCalls || programCalls != programFloorCalls) {
    char why[160];
    std::snprintf(why, sizeof why,
                  "the floor's port calls are not the road's: READ %llu against %llu, PROGRAM %llu against %llu",
                  static_cast<unsigned long long>(readCalls), static_cast<unsigned long long>(readFloorCalls),
                  static_cast<unsigned long long>(programCalls), static_cast<unsigned long long>(programFloorCalls));
    state.SkipWithError(why);
    return;
  }
  constexpr double kGoal = 1.1;
  const double r = RoadsMedian(reads), rf = RoadsMedian(readFloors);
  const double p = RoadsMedian(programs), pf = RoadsMedian(programFloors);
  const double rr = rf > 0 ? r / rf : 0, pr = pf > 0 ? p / pf : 0;
  state.counters["read_ms"] = r;
  state.counters["read_floor_ms"] = rf;
  state.counters["read_ratio"] = rr;
  const double rounds = static_cast<double>(reads.size());
  state.counters["read_calls"] = static_cast<double>(readCalls) / rounds;
  state.counters["program_calls"] = static_cast<double>(programCalls) / rounds;
  state.counters["program_ms"] = p;
  state.counters["program_floor_ms"] = pf;
  state.counters["program_ratio"] = pr;
  state.counters["goal"] = kGoal;
  char label[200];
  std::snprintf(label, sizeof label,
                "floor: the same port calls and pauses back to back; READ ratio <= 1.1: %s; PROGRAM ratio <= 1.1: %s",
                rr > 0 && rr <= kGoal ? "met" : "MISSED", pr > 0 && pr <= kGoal ? "met" : "MISSED");
  state.SetLabel(label);
}
BENCHMARK(BM_RoadsPaced)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
