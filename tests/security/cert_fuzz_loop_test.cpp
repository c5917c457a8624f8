// A bounded, deterministic mutation loop over the certificate fuzz target
// (tests/fuzz/cert_der_fuzz.cpp), so that CTest, and the sanitizer build,
// run it on every change: the seed corpus as it stands, then mutated
// inputs. A finding aborts the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "fuzz/cert_der_fuzz.cpp"
#include "security/cert_test_support.h"
#include "support/source_root.h"

namespace {

class CertFuzzLoop : public CertTest {};

std::vector<std::vector<uint8_t>> Seeds() {
  std::vector<std::vector<uint8_t>> seeds;
  std::vector<std::string> names;
  const std::string corpus = std::string(kCorvanSourceRoot) + "/tests/fuzz/corpus/cert_der";
  for (const auto& e : std::filesystem::directory_iterator(corpus))
    names.push_back(e.path().string());
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) seeds.push_back(ReadBytes(n));
  return seeds;
}

// One to eight edits of the kinds that reach the length and tag paths.
void Mutate(std::vector<uint8_t>& b, std::mt19937& rng) {
  static const uint8_t kBytes[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x30, 0x31, 0x7F,
                                   0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0xA0, 0xFF, '=', '-'};
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int e = 0; e < edits; ++e) {
    const size_t at = b.empty() ? 0 : rng() % b.size();
    switch (rng() % 6) {
      case 0:
        if (!b.empty()) b[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1:
        if (!b.empty()) b[at] = kBytes[rng() % sizeof kBytes];
        break;
      case 2:
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), kBytes[rng() % sizeof kBytes]);
        break;
      case 3:
        if (!b.empty()) b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      case 4:
        b.resize(at);
        break;
      default: {  // a run copied elsewhere
        if (b.size() < 4) break;
        size_t from = rng() % b.size(), len = 1 + rng() % std::min<size_t>(32, b.size() - from);
        std::vector<uint8_t> run(b.begin() + static_cast<std::ptrdiff_t>(from),
                                 b.begin() + static_cast<std::ptrdiff_t>(from + len));
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
      }
    }
  }
}

}  // namespace

TEST_F(CertFuzzLoop, SeedsAndMutationsRunClean) {
  const auto seeds = Seeds();
  ASSERT_GE(seeds.size(), 5u) << "the seed corpus is tests/fuzz/corpus/cert_der";
  for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  LLVMFuzzerTestOneInput(nullptr, 0);
  std::mt19937 rng(20240615);
  for (int i = 0; i < 30000; ++i) {
    std::vector<uint8_t> b = seeds[rng() % seeds.size()];
    Mutate(b, rng);
    LLVMFuzzerTestOneInput(b.data(), b.size());
  }
}
