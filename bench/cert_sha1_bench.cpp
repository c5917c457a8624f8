// SHA-1 throughput of the certificate code's own SHA-1 against OpenSSL's
// on the same buffer (target: at least a quarter of OpenSSL's).
//
//   BM_Sha1_Own/N      SHA1_HASH_SW, one call with all three flags
//   BM_Sha1_OpenSSL/N  EVP_Digest with EVP_sha1 over the same bytes
//   BM_Sha1_Ratio      both over 1 MiB; the counter own_per_openssl is the
//                      own throughput as a share of OpenSSL's
//
// Run: build/debug/bench/corvan_bench --benchmark_filter=Sha1
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "security/cert_sha1.h"

namespace {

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

void Openssl(const std::vector<uint8_t>& b, uint8_t* d) {
  unsigned int n = 0;
  EVP_Digest(b.data(), b.size(), d, &n, EVP_sha1(), nullptr);
}

void BM_Sha1_Own(benchmark::State& state) {
  const auto b = Buffer(static_cast<size_t>(state.range(0)));
  uint8_t d[20];
  for (auto _ : state) {
    Own(b, d);
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Sha1_OpenSSL(benchmark::State& state) {
  const auto b = Buffer(static_cast<size_t>(state.range(0)));
  uint8_t d[EVP_MAX_MD_SIZE];
  for (auto _ : state) {
    Openssl(b, d);
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Sha1_Ratio(benchmark::State& state) {
  const auto b = Buffer(1 << 20);
  uint8_t d[EVP_MAX_MD_SIZE];
  double own = 0, ref = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Own(b, d);
    auto t1 = std::chrono::steady_clock::now();
    Openssl(b, d);
    auto t2 = std::chrono::steady_clock::now();
    own += std::chrono::duration<double>(t1 - t0).count();
    ref += std::chrono::duration<double>(t2 - t1).count();
    benchmark::DoNotOptimize(d);
  }
  state.counters["own_per_openssl"] = own > 0 ? ref / own : 0;
  state.counters["own_MBps"] = own > 0 ? state.iterations() * double(b.size()) / own / 1e6 : 0;
  state.counters["openssl_MBps"] = ref > 0 ? state.iterations() * double(b.size()) / ref / 1e6 : 0;
}

}  // namespace

BENCHMARK(BM_Sha1_Own)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_Sha1_OpenSSL)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_Sha1_Ratio);
