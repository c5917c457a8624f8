// Benchmark of opening a sealed firmware file.
//
//   BM_OpenSealed4MiB   loads a sealed G3 firmware file of 4 MiB from disk
//                       (ReflashFile_Load: read, seal count, HMAC over every
//                       stored byte, decryption of every data line) and runs
//                       the file check on its plain lines (a CRC-16 per line,
//                       the version line, the count), beside its floor: the
//                       file's bytes read in one call, HMAC-SHA256 and
//                       AES-256-CTR over them with libcrypto. Target: at
//                       most 3 times the floor.
//
// The file is made once, in a temporary folder under an installation
// settings file of its own, from plain re-flash blocks of 96 data bytes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/crc.h"
#include "foundation/text_codecs.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"
#include "security/reflash_files.h"
#include "security/sealed_file.h"

namespace {

constexpr size_t kTargetBytes = 4u << 20;

std::string WithCrc(std::string bytes) {
  uint16_t crc = Crc16_Calc(bytes.data(), static_cast<uint32_t>(bytes.size()));
  bytes += static_cast<char>(crc & 0xFF);
  bytes += static_cast<char>(crc >> 8);
  return bytes;
}

std::string VersionLine() {
  std::string t = ";Firmware Version 6.1.12 - G3 - 12-22-2019, benchmark image ";
  uint16_t c = Crc16_Calc(t.data(), static_cast<uint32_t>(t.size()));
  std::string lowHigh = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return t + Bytes_To_Hex(lowHigh);
}

// Seals a file of about kTargetBytes into folder; returns its path.
std::string MakeFile(const std::string& folder, size_t& bytes) {
  ReflashFile_SetCrc();
  std::vector<std::string> plain(1);
  // A 102-byte block seals to 152 characters and a line end.
  size_t lines = kTargetBytes / 154;
  for (size_t i = 0; i + 1 < lines; ++i) {
    std::string b = {'\x61', static_cast<char>(i >> 16), static_cast<char>(i >> 8), static_cast<char>(i)};
    for (int k = 0; k < 96; ++k) b += static_cast<char>(i * 31 + static_cast<size_t>(k));
    plain.push_back(Bytes_To_Hex(WithCrc(b)));
  }
  std::string end = {'\xFF', '\xFF', '\xFF', '\x00', 6, 1, 12};  // "FFFFFF00": the end record
  end.resize(100, '\0');
  plain.push_back(Bytes_To_Hex(WithCrc(end)));
  plain.push_back(VersionLine());
  std::string path = folder + "/CorvanG3_ReFlash/Corvan_G3_Code_6xx.txt";
  std::filesystem::create_directories(folder + "/CorvanG3_ReFlash");
  if (!Fw_File_SealToPath(plain, static_cast<int32_t>(plain.size()) - 1, path, FwFileMode_Counter, 1)) return "";
  bytes = std::filesystem::file_size(path);
  return path;
}

// The floor: read the file, HMAC-SHA256 over it and AES-256-CTR over it.
double SealedFloorMs(const std::string& path) {
  const auto t0 = std::chrono::steady_clock::now();
  std::string bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fseek(f, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
  static const unsigned char kKey[32] = {1, 2, 3}, kIv[16] = {4, 5, 6};
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int macLen = 0;
  HMAC(EVP_sha256(), kKey, sizeof kKey, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), mac,
       &macLen);
  std::string plain(bytes.size(), '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0;
  EVP_DecryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, kKey, kIv);
  EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &n,
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  EVP_CIPHER_CTX_free(ctx);
  benchmark::DoNotOptimize(mac);
  benchmark::DoNotOptimize(plain.data());
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_OpenSealed4MiB(benchmark::State& state) {
  char tmpl[] = "/tmp/corvan_bench_XXXXXX";
  if (!mkdtemp(tmpl)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string dir = tmpl;
  Sys_Install_SetPath(dir + "/installation.conf");
  size_t bytes = 0;
  std::string path = MakeFile(dir, bytes);
  if (path.empty()) {
    state.SkipWithError("the file could not be sealed");
  } else {
    std::string search = dir + "/CorvanG3_ReFlash";
    std::vector<double> open, floor;
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      std::vector<std::string> lines;
      int32_t count = 0;
      int32_t result = ReflashFile_Load("Corvan_G3_Code_6xx.txt", search, lines, count);
      uint16_t version[3];
      std::string date;
      ReflashFile_SetCrc();
      int32_t intact = ReflashFile_Check(lines, count, gFwSealLineCount, result, false, version, date);
      if (result != FwFile_Opened || intact != 1) state.SkipWithError("the file did not open and check");
      benchmark::DoNotOptimize(lines.data());
      open.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      floor.push_back(SealedFloorMs(path));
    }
    std::sort(open.begin(), open.end());
    std::sort(floor.begin(), floor.end());
    const double openMs = open.empty() ? 0 : open[open.size() / 2], floorMs = floor.empty() ? 0 : floor[floor.size() / 2];
    state.counters["file_MiB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["open_ms"] = openMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0 ? openMs / floorMs : 0;
    state.SetLabel(floorMs > 0 && openMs <= 3 * floorMs ? "target <= 3x the floor: met"
                                                         : "target <= 3x the floor: MISSED");
  }
  Msg_ResetRecorder();
  Sys_Install_SetPath("");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenSealed4MiB)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
