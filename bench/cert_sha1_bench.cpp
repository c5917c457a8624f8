// SHA-1 throughput of the certificate code's own SHA-1 against OpenSSL's,
// each of its two block functions against OpenSSL on the matching path, both
// timed in one process and in turn, so that the load of the machine falls on
// both alike.
//
//   BM_Sha1_Own/N             SHA1_HASH_SW, one call with all three flags,
//                             on the path this processor gets
//   BM_Sha1_OpenSSL/N         EVP_sha1 over the same bytes, one digest
//                             context reused by every call
//   BM_Sha1_Path/portable     the portable rounds over 1 MiB against OpenSSL
//                             without the SHA instructions (its vector
//                             rounds); goal: own_per_openssl >= 0.5. The
//                             counters *_scalar: OpenSSL with no vector
//                             extension at all (its integer rounds)
//   BM_Sha1_Path/processor    the SHA instructions against OpenSSL's; goal:
//                             own_per_openssl >= 0.8
//   BM_Sha1_PathRun/N         the measuring run of a path (N = 1: the SHA
//                             instructions), started by BM_Sha1_Path
//
// OpenSSL picks its path once, as libcrypto starts, from the processor and
// the variable OPENSSL_ia32cap: each path is measured in a process of its own,
// this program started again with the variable set (BM_Sha1_PathRun), where
// rounds time one digest of each in turn; its figures are the medians of
// the rounds: own_MBps, openssl_MBps and own_per_openssl (the median of the
// rounds' own / OpenSSL).
//
// Run: build/<dir>/bench/corvan_bench --benchmark_filter=Sha1
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
constexpr int kPathRounds = 31;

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
  state.SetLabel("throughput only; judged by BM_Sha1_Path");
}

void BM_Sha1_OpenSSL(benchmark::State& state) {
  const auto b = Buffer(static_cast<size_t>(state.range(0)));
  uint8_t d[EVP_MAX_MD_SIZE];
  for (auto _ : state) {
    Openssl(b, d);
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  state.SetLabel("throughput only; judged by BM_Sha1_Path");
}

// The masks of OPENSSL_ia32cap: the first word holds CPUID leaf 1 (EDX, then
// ECX from bit 32: SSSE3 bit 41, AVX bit 60), the second leaf 7 (EBX: BMI1
// bit 3, AVX2 bit 5, BMI2 bit 8, SHA bit 29).
constexpr const char* kNoShaInstructions = ":~0x20000000";
constexpr const char* kNoVectorExtensions = "~0x1000020000000000:~0x20000128";
// Set in the environment of a measuring run.
constexpr const char* kPathRunVariable = "CORVAN_SHA1_PATH_RUN";

double Seconds(const std::chrono::steady_clock::time_point& t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The measuring run: the own rounds on the path (range 1: the SHA
// instructions) and OpenSSL on the path its process was started with, one
// digest of 1 MiB each in turn.
void BM_Sha1_PathRun(benchmark::State& state) {
  if (std::getenv(kPathRunVariable) == nullptr) {
    state.SkipWithError("a measuring run of BM_Sha1_Path, started by it");
    return;
  }
  const bool processor = state.range(0) != 0;
  if (processor && !Sha1_ProcessorInstructions()) {
    state.SkipWithError("this processor has no SHA instructions");
    return;
  }
  Sha1_UseProcessorInstructions(processor);
  const auto b = Buffer(kPathBytes);
  uint8_t d[EVP_MAX_MD_SIZE];
  std::vector<double> own, ref, ratio;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Own(b, d);
    own.push_back(Seconds(t0));
    benchmark::DoNotOptimize(d);
    t0 = std::chrono::steady_clock::now();
    Openssl(b, d);
    ref.push_back(Seconds(t0));
    benchmark::DoNotOptimize(d);
    ratio.push_back(ref.back() / own.back());
    state.SetIterationTime(own.back());
  }
  Sha1_UseProcessorInstructions(true);
  const double mb = static_cast<double>(kPathBytes) / 1e6;
  state.counters["own_MBps"] = mb / Median(own);
  state.counters["openssl_MBps"] = mb / Median(ref);
  state.counters["own_per_openssl"] = Median(ratio);
}

// A measuring run's counters (own_MBps, openssl_MBps, own_per_openssl) with
// OPENSSL_ia32cap set to cap (nullptr: unset, the processor's own choice);
// false when the run failed.
bool PathRun(bool processor, const char* cap, double& ownMBps, double& opensslMBps, double& perOpenssl) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "OPENSSL_ia32cap=", 16) != 0) env.emplace_back(*e);
  if (cap) env.push_back(std::string("OPENSSL_ia32cap=") + cap);
  env.push_back(std::string(kPathRunVariable) + "=1");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string args[] = {"corvan_bench", std::string("--benchmark_filter=^BM_Sha1_PathRun/") + (processor ? "1" : "0"),
                        "--benchmark_format=csv"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return false;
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
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;

  // CSV: a header naming the columns, then the run's row.
  std::istringstream lines(text);
  std::vector<std::string> header;
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) {
      if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
      cells.push_back(cell);
    }
    if (header.empty()) {
      if (!cells.empty() && cells[0] == "name") header = cells;
      continue;
    }
    auto cell = [&](const char* name) {
      for (size_t i = 0; i < header.size() && i < cells.size(); ++i)
        if (header[i] == name) return std::strtod(cells[i].c_str(), nullptr);
      return 0.0;
    };
    ownMBps = cell("own_MBps");
    opensslMBps = cell("openssl_MBps");
    perOpenssl = cell("own_per_openssl");
    return perOpenssl > 0;
  }
  return false;
}

void BM_Sha1_Path(benchmark::State& state, bool processor) {
  if (processor && !Sha1_ProcessorInstructions()) {
    state.SkipWithError("this processor has no SHA instructions");
    return;
  }
  double own = 0, openssl = 0, perOpenssl = 0, ownS = 0, scalar = 0, perScalar = 0;
  for (auto _ : state) {
    if (!PathRun(processor, processor ? nullptr : kNoShaInstructions, own, openssl, perOpenssl) ||
        (!processor && !PathRun(false, kNoVectorExtensions, ownS, scalar, perScalar))) {
      state.SkipWithError("the measuring run failed");
      return;
    }
  }
  const double goal = processor ? 0.8 : 0.5;
  state.counters["own_MBps"] = own;
  state.counters["openssl_MBps"] = openssl;
  state.counters["own_per_openssl"] = perOpenssl;
  state.counters["goal"] = goal;
  if (!processor) {
    state.counters["openssl_scalar_MBps"] = scalar;
    state.counters["own_per_openssl_scalar"] = perScalar;
  }
  const std::string floor = processor ? "OpenSSL on its SHA instructions" : "OpenSSL without the SHA instructions";
  state.SetLabel("floor: " + floor + ", timed in turn in one process; ratio own_per_openssl >= " +
                 (processor ? std::string("0.8") : std::string("0.5")) + (perOpenssl >= goal ? ": met" : ": MISSED"));
}

}  // namespace

BENCHMARK(BM_Sha1_Own)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_Sha1_OpenSSL)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_Sha1_PathRun)->Arg(0)->Arg(1)->UseManualTime()->Iterations(kPathRounds);
BENCHMARK_CAPTURE(BM_Sha1_Path, portable, false)->Iterations(1);
BENCHMARK_CAPTURE(BM_Sha1_Path, processor, true)->Iterations(1);
