// Benchmarks of the programmer link against the device simulator.
//
//   BM_TransactionCpu     the CPU cost of one Corvan_Transact (a 123-byte
//                         block read) with the wire at zero latency
//   BM_ReadSequencePaced  the time of a READ-sized sequence (module id,
//                         identification block, eight 123-byte blocks) at
//                         2,000,000 baud with a 1 ms USB latency, beside the
//                         wire-time floor of the same bytes, as a ratio
//
// Run: build/debug/bench/corvan_bench
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/sys/message_box.h"
#include "link/corvan_commands.h"
#include "platform/usb/port_sim.h"
#include "sim/sim.h"

namespace {

constexpr uint32_t kBaud = 2000000;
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
  Msg_ResetRecorder();
  Sim_Stop();
}
BENCHMARK(BM_TransactionCpu);

void BM_ReadSequencePaced(benchmark::State& state) {
  if (!StartLink(true)) {
    state.SkipWithError("simulator did not start");
    return;
  }
  double totalMs = 0;
  int runs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    bool ok = ReadSequence();
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++runs;
    if (!ok) state.SkipWithError("sequence failed");
  }
  double floorMs = static_cast<double>(SequenceBytes()) * 10.0 * 1000.0 / kBaud;
  double seqMs = runs ? totalMs / runs : 0;
  state.counters["sequence_ms"] = seqMs;
  state.counters["wire_floor_ms"] = floorMs;
  state.counters["ratio"] = floorMs > 0 ? seqMs / floorMs : 0;
  Msg_ResetRecorder();
  Sim_Stop();
}
BENCHMARK(BM_ReadSequencePaced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace


