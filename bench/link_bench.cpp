// Benchmarks of the programmer link against the device simulator.
//
//   BM_TransactionCpu     the CPU cost of one Corvan_Transact (a 123-byte
//                         block read) with the wire at zero latency
//   BM_ReadSequencePaced  the time of a READ-sized sequence (module id,
//                         identification block, eight 123-byte blocks) at
//                         2,000,000 baud with a 1 ms USB latency, against
//                         the modelled floor: what the paced wire charges
//                         for the protocol's calls (one USB latency for each
//                         port call that goes over USB, seven an exchange,
//                         plus the bytes' wire time). "ratio" is time /
//                         floor; round_trips counts the latencies of one
//                         sequence, wire_ms is the bare wire time of its bytes
//
// Run: build/dev/bench/corvan_bench --benchmark_filter='Transaction|ReadSequence'
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/sys/message_box.h"
#include "link/corvan_commands.h"
#include "platform/usb/port_sim.h"
#include "sim/sim.h"

namespace {

constexpr uint32_t kLinkBaud = 2000000;
constexpr uint32_t kLatencyUs = 1000;

bool StartLink(bool paced) {
  Link_ResetState();
  if (!Sim_Start("ardo-gen2:gen2")) return false;
  gCorvanHighSpeed = 1;  // open the Gen 2 programmer at 2,000,000 baud
  PortSim_SetPacing(paced, paced ? kLatencyUs : 0);
  return Corvan_Open(gFtHandle) == 1;
}

// Bytes on the wire in both directions for one sequence, counted from the
// frames the link sends and the simulator answers.
size_t SequenceBytes() {
  size_t bytes = 6 + 6;              // module id: request, reply
  bytes += 6 + 5 + 0x7B;             // identification block
  bytes += 8 * (8 + 5 + 0x7B);       // eight blocks by number
  return bytes;
}

bool ReadSequence() {
  bool ok = Corvan_Request(kAddrProgrammer, Cmd_ReadModuleId, 1);
  ok = ok && Corvan_Request(kAddrArdo, Cmd_ReadIdBlock, 1);
  for (uint8_t b = 0; b < 8 && ok; ++b) ok = Corvan_Request(kAddrArdo, Cmd_ReadBlock, 3, b);
  return ok;
}

void BM_TransactionCpu(benchmark::State& state) {
  if (!StartLink(false)) {
    state.SkipWithError("simulator did not start");
    return;
  }
  for (auto _ : state) {
    bool ok = Corvan_Request(kAddrArdo, Cmd_ReadBlock, 3, 2);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("transaction failed");
  }
  state.SetLabel("no floor: one transaction's CPU against the unpaced simulator");
  Msg_ResetRecorder();
  Sim_Stop();
}
BENCHMARK(BM_TransactionCpu);

void BM_ReadSequencePaced(benchmark::State& state) {
  if (!StartLink(true)) {
    state.SkipWithError("simulator did not start");
    return;
  }
  double totalMs = 0, modelledMs = 0;
  uint64_t latencies = 0;
  int runs = 0;
  for (auto _ : state) {
    const PortSimPaced before = PortSim_Paced();
    auto t0 = std::chrono::steady_clock::now();
    bool ok = ReadSequence();
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const PortSimPaced after = PortSim_Paced();
    modelledMs += static_cast<double>(after.us - before.us) / 1000;
    latencies += after.latencies - before.latencies;
    ++runs;
    if (!ok) state.SkipWithError("sequence failed");
  }
  const double wireMs = static_cast<double>(SequenceBytes()) * 10.0 * 1000.0 / kLinkBaud;
  const double seqMs = runs ? totalMs / runs : 0, floorMs = runs ? modelledMs / runs : 0;
  state.counters["sequence_ms"] = seqMs;
  state.counters["floor_ms"] = floorMs;
  state.counters["wire_ms"] = wireMs;
  state.counters["round_trips"] = runs ? static_cast<double>(latencies) / runs : 0;
  state.counters["ratio"] = floorMs > 0 ? seqMs / floorMs : 0;
  state.SetLabel("floor: the paced simulator's modelled time of the sequence");
  Msg_ResetRecorder();
  Sim_Stop();
}
BENCHMARK(BM_ReadSequencePaced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace


