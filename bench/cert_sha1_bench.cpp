// SHA-1 throughput of the certificate code's own SHA-1 against OpenSSL's,
// each of its two block functions against OpenSSL on the matching path
// (target: the portable rounds at least a quarter of OpenSSL's rounds on a
// processor without the SHA instructions).
//
//   BM_Sha1_Own/N             SHA1_HASH_SW, one call with all three flags,
//                             on the path this processor gets
//   BM_Sha1_OpenSSL/N         EVP_sha1 over the same bytes, one digest
//                             context reused by every call
//   BM_Sha1_Path/portable     the portable rounds over 1 MiB; OpenSSL
//                             without the SHA instructions (its vector
//                             rounds) and, for the counters *_scalar, with
//                             no vector extension at all (its integer rounds)
//   BM_Sha1_Path/processor    the SHA instructions against OpenSSL's
//
// OpenSSL picks its path once, as libcrypto loads, from the processor and
// the variable OPENSSL_ia32cap: its figures come from this program run again
// as a child (BM_Sha1_OpenSSL/1048576 alone, the variable set, the median of
// three runs). The counter own_per_openssl is the own throughput as a share
// of OpenSSL's.
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=Sha1
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "security/cert_sha1.h"

extern char** environ;

namespace {

constexpr size_t kPathBytes = 1 << 20;

std::vector<uint8_t> Buffer(size_t n) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 131 + 7);
  return b;
}

void Own(const std::vector<uint8_t>& b, uint8_t* d) {
  Sha_Context ctx;
  SHA1_HASH_SW(ctx, SHA_FLAGS_INIT | SHA_FLAGS_UPDATE | SHA_FLAGS_FINISH, b.data(), static_cast<uint32_t>(b.size()),
               d);
}

// One context for every call, as a caller that hashes many short texts
// keeps it: what is timed is the digest, not OpenSSL's per-call set-up.
void Openssl(const std::vector<uint8_t>& b, uint8_t* d) {
  static EVP_MD_CTX* const ctx = EVP_MD_CTX_new();
  static const EVP_MD* const md = EVP_sha1();
  unsigned int n = 0;
  EVP_DigestInit_ex(ctx, md, nullptr);
  EVP_DigestUpdate(ctx, b.data(), b.size());
  EVP_DigestFinal_ex(ctx, d, &n);
}

void BM_Sha1_Own(benchmark::State& state) {
  const auto b = Buffer(static_cast<size_t>(state.range(0)));
  uint8_t d[20];
  for (auto _ : state) {
    Own(b, d);
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  state.SetLabel("floor: BM_Sha1_OpenSSL of the same size (ratio: BM_Sha1_Path's own_per_openssl)");
}

void BM_Sha1_OpenSSL(benchmark::State& state) {
  const auto b = Buffer(static_cast<size_t>(state.range(0)));
  uint8_t d[EVP_MAX_MD_SIZE];
  for (auto _ : state) {
    Openssl(b, d);
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  state.SetLabel("the floor of BM_Sha1_Own");
}

// OpenSSL's throughput in MB/s over 1 MiB with OPENSSL_ia32cap set to cap
// (nullptr: unset, the processor's own choice), or 0 when the child failed.
double OpensslMBps(const char* cap) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "OPENSSL_ia32cap=", 16) != 0) env.emplace_back(*e);
  if (cap) env.push_back(std::string("OPENSSL_ia32cap=") + cap);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string args[] = {"corvan_bench", "--benchmark_filter=^BM_Sha1_OpenSSL/1048576$", "--benchmark_format=csv",
                        "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  if (spawned != 0) return 0;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;

  // CSV: a header naming the columns, then one row per aggregate.
  std::istringstream lines(text);
  std::string line;
  int column = -1;
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    if (column < 0) {
      for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == "bytes_per_second") column = static_cast<int>(i);
    } else if (!cells.empty() && cells[0].find("_median") != std::string::npos &&
               static_cast<size_t>(column) < cells.size()) {
      return std::strtod(cells[static_cast<size_t>(column)].c_str(), nullptr) / 1e6;
    }
  }
  return 0;
}

// The masks of OPENSSL_ia32cap: the first word holds CPUID leaf 1 (EDX, then
// ECX from bit 32: SSSE3 bit 41, AVX bit 60), the second leaf 7 (EBX: BMI1
// bit 3, AVX2 bit 5, BMI2 bit 8, SHA bit 29).
constexpr const char* kNoShaInstructions = ":~0x20000000";
constexpr const char* kNoVectorExtensions = "~0x1000020000000000:~0x20000128";

void BM_Sha1_Path(benchmark::State& state, bool processor) {
  if (processor && !Sha1_ProcessorInstructions()) {
    state.SkipWithError("this processor has no SHA instructions");
    return;
  }
  const double openssl = OpensslMBps(processor ? nullptr : kNoShaInstructions);
  const double scalar = processor ? 0 : OpensslMBps(kNoVectorExtensions);
  if (openssl <= 0 || (!processor && scalar <= 0)) {
    state.SkipWithError("the OpenSSL child run failed");
    return;
  }
  Sha1_UseProcessorInstructions(processor);
  const auto b = Buffer(kPathBytes);
  uint8_t d[20];
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    Own(b, d);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(d);
  }
  Sha1_UseProcessorInstructions(true);
  const double own = seconds > 0 ? static_cast<double>(state.iterations()) * kPathBytes / seconds / 1e6 : 0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kPathBytes));
  state.counters["own_MBps"] = own;
  state.counters["openssl_MBps"] = openssl;
  state.counters["own_per_openssl"] = own / openssl;
  if (!processor) {
    state.counters["openssl_scalar_MBps"] = scalar;
    state.counters["own_per_openssl_scalar"] = own / scalar;
    state.SetLabel(std::string(own / openssl >= 0.25 ? "target >= 0.25: met" : "target >= 0.25: MISSED") +
                   "; floor: OpenSSL without the SHA instructions (openssl_MBps), ratio own_per_openssl");
  } else {
    state.SetLabel("floor: OpenSSL on the same path (openssl_MBps), ratio own_per_openssl");
  }
}

}  // namespace

BENCHMARK(BM_Sha1_Own)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_Sha1_OpenSSL)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_Sha1_Path, portable, false);
BENCHMARK_CAPTURE(BM_Sha1_Path, processor, true);
