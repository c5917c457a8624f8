// The stand-in engine for compilers without libFuzzer (cmake/fuzz.cmake,
// engine "driver"): replays the corpus, then runs a bounded, deterministic
// mutation loop over it, calling the target's LLVMFuzzerTestOneInput. It
// takes the part of libFuzzer's command line that scripts/fuzz uses:
//
//   TARGET [-runs=N] [-max_total_time=S] [-seed=N] [-max_len=N]
//          [-artifact_prefix=P] [-OTHER=...] DIR_OR_FILE...
//
// Files named alone are replayed once each (reproducing a crash); with a
// folder, every file in it is replayed and then mutants of them are run
// until N runs or S seconds (default 10000 runs). The mutants follow from
// the seed alone, so a run can be repeated. It has no coverage feedback and
// writes no new inputs. A crash (a sanitizer report, or an abort of a failed
// check) writes the input to P + "crash-<hash>" before the process ends.
#include <dirent.h>
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace {

using Input = std::vector<uint8_t>;

const Input* gCurrent = nullptr;
char gCrashPath[4096];

// Writes the input that is running to the crash file (async-signal-safe).
void SaveCurrent() {
  if (!gCurrent) return;
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : *gCurrent) h = (h ^ b) * 1099511628211ull;
  char name[4096];
  size_t n = std::strlen(gCrashPath);
  std::memcpy(name, gCrashPath, n);
  static const char kHex[] = "0123456789abcdef";
  const char* prefix = "crash-";
  std::memcpy(name + n, prefix, 6);
  n += 6;
  for (int i = 15; i >= 0; --i) name[n++] = kHex[(h >> (4 * i)) & 15];
  name[n] = 0;
  int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    if (!gCurrent->empty() && write(fd, gCurrent->data(), gCurrent->size()) < 0) {
    }
    close(fd);
    const char msg[] = "fuzz driver: the crashing input was written to ";
    if (write(2, msg, sizeof msg - 1) < 0 || write(2, name, n) < 0 || write(2, "\n", 1) < 0) {
    }
  }
  gCurrent = nullptr;
}

void OnSignal(int sig) {
  SaveCurrent();
  signal(sig, SIG_DFL);
  raise(sig);
}

// splitmix64: the driver's only source of choices.
struct Rng {
  uint64_t s;
  uint64_t Next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
};

void Mutate(Input& x, const std::vector<Input>& corpus, Rng& rng, size_t maxLen) {
  static const uint8_t kInteresting[] = {0, 1, 2, 3, 4, 5, 0x7B, 0x7C, 0x7D, 0x7F, 0x80, 0x81, 0xFE, 0xFF};
  const int steps = 1 + static_cast<int>(rng.Below(4));
  for (int s = 0; s < steps; ++s) {
    switch (rng.Below(8)) {
      case 0:
        if (!x.empty()) x[rng.Below(x.size())] ^= static_cast<uint8_t>(1u << rng.Below(8));
        break;
      case 1:
        if (!x.empty()) x[rng.Below(x.size())] = static_cast<uint8_t>(rng.Next());
        break;
      case 2:
        if (!x.empty()) x[rng.Below(x.size())] = kInteresting[rng.Below(sizeof kInteresting)];
        break;
      case 3:
        x.insert(x.begin() + static_cast<long>(rng.Below(x.size() + 1)), static_cast<uint8_t>(rng.Next()));
        break;
      case 4:
        if (!x.empty()) {
          size_t at = rng.Below(x.size()), n = 1 + rng.Below(std::min<size_t>(16, x.size() - at));
          x.erase(x.begin() + static_cast<long>(at), x.begin() + static_cast<long>(at + n));
        }
        break;
      case 5:
        if (!x.empty()) {
          size_t at = rng.Below(x.size()), n = 1 + rng.Below(std::min<size_t>(32, x.size() - at));
          Input part(x.begin() + static_cast<long>(at), x.begin() + static_cast<long>(at + n));
          x.insert(x.begin() + static_cast<long>(rng.Below(x.size() + 1)), part.begin(), part.end());
        }
        break;
      case 6: {
        const Input& other = corpus[rng.Below(corpus.size())];
        if (!other.empty()) {
          size_t at = rng.Below(other.size()), n = 1 + rng.Below(std::min<size_t>(64, other.size() - at));
          size_t to = rng.Below(x.size() + 1);
          x.resize(std::max(x.size(), to + n));
          std::copy(other.begin() + static_cast<long>(at), other.begin() + static_cast<long>(at + n),
                    x.begin() + static_cast<long>(to));
        }
        break;
      }
      default:
        x.resize(rng.Below(x.size() + 8));
        break;
    }
  }
  if (x.size() > maxLen) x.resize(maxLen);
}

void Run(const Input& x) {
  gCurrent = &x;
  LLVMFuzzerTestOneInput(x.data(), x.size());
  gCurrent = nullptr;
}

bool ReadFile(const std::string& path, Input& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void ReadDir(const std::string& dir, std::vector<Input>& corpus) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(dir + "/" + e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    Input x;
    if (!IsDir(n) && ReadFile(n, x)) corpus.push_back(std::move(x));
  }
}

}  // namespace

int main(int argc, char** argv) {
  long runs = -1, seconds = -1;
  uint64_t seed = 1;
  size_t maxLen = 4096;
  std::vector<std::string> dirs, files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      size_t n = std::strlen(flag);
      return a.compare(0, n, flag) == 0 ? a.c_str() + n : nullptr;
    };
    if (const char* v = value("-runs=")) runs = std::atol(v);
    else if (const char* v = value("-max_total_time=")) seconds = std::atol(v);
    else if (const char* v = value("-seed=")) seed = std::strtoull(v, nullptr, 10);
    else if (const char* v = value("-max_len=")) maxLen = static_cast<size_t>(std::atol(v));
    else if (const char* v = value("-artifact_prefix=")) std::snprintf(gCrashPath, sizeof gCrashPath, "%s", v);
    else if (a[0] == '-') continue;  // libFuzzer flags the driver does not need
    else if (IsDir(a)) dirs.push_back(a);
    else files.push_back(a);
  }
  __sanitizer_set_death_callback(SaveCurrent);
  signal(SIGABRT, OnSignal);
  signal(SIGSEGV, OnSignal);

  std::vector<Input> corpus;
  for (const std::string& f : files) {
    Input x;
    if (!ReadFile(f, x)) {
      std::fprintf(stderr, "fuzz driver: cannot read %s\n", f.c_str());
      return 1;
    }
    corpus.push_back(std::move(x));
  }
  for (const std::string& d : dirs) ReadDir(d, corpus);
  for (const Input& x : corpus) Run(x);
  std::fprintf(stderr, "fuzz driver: replayed %zu inputs\n", corpus.size());
  if (dirs.empty()) return 0;

  if (corpus.empty()) corpus.push_back({});
  if (runs < 0 && seconds < 0) runs = 10000;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds < 0 ? 1L << 30 : seconds);
  Rng rng{seed};
  long done = 0;
  for (; (runs < 0 || done < runs) && std::chrono::steady_clock::now() < end; ++done) {
    Input x = corpus[rng.Below(corpus.size())];
    Mutate(x, corpus, rng, maxLen);
    Run(x);
  }
  std::fprintf(stderr, "fuzz driver: %ld mutants, seed %llu, no crash\n", done,
               static_cast<unsigned long long>(seed));
  return 0;
}
