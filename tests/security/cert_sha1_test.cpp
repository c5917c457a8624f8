// SHA-1: the FIPS 180 vectors, OpenSSL's digest over every file of the
// corpus, how data is split into blocks, and the trace of one call.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "security/cert_sha1.h"
#include "security/cert_test_support.h"

namespace {

class CertSha1 : public CertTest {};

std::string Sha1Of(const void* data, size_t n) {
  Sha_Context ctx;
  uint8_t d[20];
  SHA1_HASH_SW(ctx, SHA_FLAGS_INIT | SHA_FLAGS_UPDATE | SHA_FLAGS_FINISH, data, static_cast<uint32_t>(n), d);
  return ToHex(d, 20);
}

std::string Sha1Of(const std::string& s) { return Sha1Of(s.data(), s.size()); }

}  // namespace

TEST_F(CertSha1, Fips180Vectors) {
  struct Case {
    std::string message;
    const char* digest;
  } cases[] = {
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "a49b2446a02c645bf419f995b67091253a04a259"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sha1Of(c.message), c.digest) << c.message.substr(0, 20);
}

TEST_F(CertSha1, PiecesInAnySplitGiveTheSameDigest) {
  std::vector<uint8_t> data(5000);
  std::mt19937 rng(19);
  for (uint8_t& b : data) b = static_cast<uint8_t>(rng());
  const std::string whole = Sha1Of(data.data(), data.size());
  for (int round = 0; round < 20; ++round) {
    Sha_Context ctx;
    SHA1_HASH_SW(ctx, SHA_FLAGS_INIT, nullptr, 0, nullptr);
    size_t at = 0;
    while (at < data.size()) {
      size_t n = std::min<size_t>(rng() % 150, data.size() - at);  // zero-length pieces too
      SHA1_HASH_SW(ctx, SHA_FLAGS_UPDATE, data.data() + at, static_cast<uint32_t>(n), nullptr);
      at += n;
    }
    uint8_t d[20];
    SHA1_HASH_SW(ctx, SHA_FLAGS_FINISH, nullptr, 0, d);
    EXPECT_EQ(ToHex(d, 20), whole) << round;
  }
  // "abc" as three one-byte calls between one initialising and one
  // finishing call.
  Sha_Context ctx;
  SHA1_HASH_SW(ctx, SHA_FLAGS_INIT, nullptr, 0, nullptr);
  for (char c : std::string("abc")) SHA1_HASH_SW(ctx, SHA_FLAGS_UPDATE, &c, 1, nullptr);
  uint8_t d[20];
  SHA1_Hash(ctx, SHA_FLAGS_FINISH, nullptr, 0, d);
  EXPECT_EQ(ToHex(d, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(CertSha1, EqualsOpensslOverEveryFileOfTheCorpus) {
  REQUIRE_OPENSSL();
  std::vector<std::string> files = Corpus_AllFiles();
  ASSERT_GT(files.size(), 50u);
  if (ReadBytes("/etc/ssl/certs/ca-certificates.crt").size() > 0) files.push_back("/etc/ssl/certs/ca-certificates.crt");
  std::vector<std::string> reference = Reference_Sha1(files);
  for (size_t i = 0; i < files.size(); ++i) {
    std::vector<uint8_t> bytes = ReadBytes(files[i]);
    EXPECT_EQ(reference[i].size(), 40u) << files[i];
    EXPECT_EQ(Sha1Of(bytes.data(), bytes.size()), reference[i]) << files[i];
  }
}

TEST_F(CertSha1, MessageLengthsAroundTheBlockBoundary) {
  REQUIRE_OPENSSL();
  TempFolder dir;
  std::vector<uint8_t> data(200);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
  // 55 bytes finish in one block, 56 to 63 need a padding-only block, 64 is
  // one whole block and a padding-only block.
  struct Case {
    size_t length;
    size_t blocks;
  } cases[] = {{0, 1}, {1, 1}, {55, 1}, {56, 2}, {63, 2}, {64, 2}, {65, 2}, {119, 2}, {120, 3}, {128, 3}, {200, 4}};
  for (const Case& c : cases) {
    std::vector<uint8_t> msg(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(c.length));
    const std::string path = dir.path + "/m" + std::to_string(c.length);
    WriteBytes(path, msg);
    TraceCapture trace;
    EXPECT_EQ(Sha1Of(msg.data(), msg.size()), Reference_Sha1(path)) << c.length;
    EXPECT_EQ(CountLines(trace.Lines(), "\tIn - SHA1ProcessBlock -  "), c.blocks) << c.length;
  }
}

TEST_F(CertSha1, WholeBlocksAreHashedInPlaceAndTheRestWaits) {
  std::vector<uint8_t> data(100);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  Sha_Context ctx;
  SHA1_HASH_SW(ctx, SHA_FLAGS_INIT, nullptr, 0, nullptr);
  TraceCapture trace;
  SHA1_HASH_SW(ctx, SHA_FLAGS_UPDATE, data.data(), 100, nullptr);
  std::vector<std::string> lines = trace.Lines();
  EXPECT_EQ(CountLines(lines, "\tIn - SHA1ProcessBlock -  "), 1u);
  EXPECT_EQ(CountLines(lines, "\tIn - Sha_HashUpdate - Before: FOR LOOP, u32NBlocks =  1"), 1u);
  EXPECT_EQ(ctx.u32TotalLength, 100u);
  EXPECT_EQ(std::memcmp(ctx.au8Block, data.data() + 64, 36), 0);

  // No data, or a length of 0, leaves the context as it was.
  Sha_Context kept = ctx;
  SHA1_HASH_SW(ctx, SHA_FLAGS_UPDATE, data.data(), 0, nullptr);
  SHA1_HASH_SW(ctx, SHA_FLAGS_UPDATE, nullptr, 50, nullptr);
  EXPECT_EQ(std::memcmp(&kept, &ctx, sizeof ctx), 0);
}

TEST_F(CertSha1, AContextNeverInitialisedGivesNoDigest) {
  Sha_Context ctx;
  std::memset(&ctx, 0, sizeof ctx);
  uint8_t d[20];
  std::memset(d, 0xEE, sizeof d);
  TraceCapture trace;
  SHA1_HASH_SW(ctx, SHA_FLAGS_UPDATE | SHA_FLAGS_FINISH, "abc", 3, d);
  for (uint8_t b : d) EXPECT_EQ(b, 0xEE);
  EXPECT_EQ(ctx.u32TotalLength, 0u);
  EXPECT_EQ(ctx.au32State[0], 0u);
  std::vector<std::string> lines = trace.Lines();
  EXPECT_EQ(CountLines(lines, "\tIn - Sha_HashUpdate - fpHash =  0"), 1u);
  EXPECT_EQ(CountLines(lines, "\tIn - SHA1_HASH_SW - FOR LOOP:  u8DigestSize =  0"), 1u);
  EXPECT_EQ(CountLines(lines, "\tIn - SHA1ProcessBlock -  "), 0u);
}

TEST_F(CertSha1, TraceOfOneCall) {
  TraceCapture trace;
  Sha_Context ctx;
  uint8_t d[20];
  SHA1_Hash(ctx, SHA_FLAGS_INIT | SHA_FLAGS_UPDATE | SHA_FLAGS_FINISH, "abc", 3, d);
  EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                               "\tIn - SHA1_HASH_SW -  u8Flags  =  7",
                               "\tIn - SHA1_HASH_SW - SHA_FLAGS_INIT ",
                               "\tIn - Sha_HashUpdate - u32DataLength =  3",
                               "\tIn - Sha_HashUpdate - fpHash =  256",
                               "\tIn - Sha_HashUpdate - u32ResidualBytes =  0",
                               "\tIn - Sha_HashUpdate - u8BlockSize =  64",
                               "\tIn - Sha_HashUpdate - FOR LOOP:  u32NBlocks =  0",
                               "\tIn - Sha_HashUpdate - Exiting Sub = ",
                               "\tIn - SHA1_HASH_SW - SHA_FLAGS_FINISH ",
                               "\tIn - SHA1_HASH_SW - before:  Sha_HashFinish ",
                               "\tIn - Sha_HashFinish - fpHash =  256",
                               "\tIn - SHA1ProcessBlock -  ",
                               "\tIN - SHA1_HASH_SW - before:  FOR LOOP, u8DigestSize =   20",
                               "\tIn - SHA1_HASH_SW - In:  FOR Loop, u8ByteIdx =   0",
                               "\tIn - SHA1_HASH_SW - In:  FOR Loop, u8ByteIdx =   4",
                               "\tIn - SHA1_HASH_SW - In:  FOR Loop, u8ByteIdx =   8",
                               "\tIn - SHA1_HASH_SW - In:  FOR Loop, u8ByteIdx =   12",
                               "\tIn - SHA1_HASH_SW - In:  FOR Loop, u8ByteIdx =   16",
                               "\tIn - SHA1_Hash - After:  SHA1_HASH_SW, u8DigestSize =   20",
                           }));
}

// The portable rounds and the processor's SHA instructions (where the
// processor has them) give the same digests.
TEST_F(CertSha1, BothBlockFunctionsAgreeWithOpenssl) {
  REQUIRE_OPENSSL();
  std::vector<std::string> files = Corpus_AllFiles();
  ASSERT_FALSE(files.empty());
  const std::vector<std::string> reference = Reference_Sha1(files);
  const bool processor = Sha1_ProcessorInstructions();
  for (bool useProcessor : {false, true}) {
    EXPECT_EQ(Sha1_UseProcessorInstructions(useProcessor), useProcessor && processor);
    EXPECT_EQ(Sha1Of(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f") << useProcessor;
    for (size_t i = 0; i < files.size(); ++i) {
      std::vector<uint8_t> bytes = ReadBytes(files[i]);
      EXPECT_EQ(Sha1Of(bytes.data(), bytes.size()), reference[i]) << files[i] << " " << useProcessor;
    }
  }
  Sha1_UseProcessorInstructions(true);
}

TEST_F(CertSha1, WordOperations) {
  EXPECT_EQ(Sha_Rotl(0x80000001u, 1), 0x00000003u);
  EXPECT_EQ(Sha_Rotr(0x00000003u, 1), 0x80000001u);
  EXPECT_EQ(Sha_Rotl(0x12345678u, 0), 0x12345678u);
  EXPECT_EQ(Sha_Shl(0x80000001u, 1), 0x00000002u);
  EXPECT_EQ(Sha_Shr(0x80000001u, 31), 1u);
  EXPECT_EQ(Sha_Shr(1u, 32), 0u);
  uint8_t b[6] = {0, 0x12, 0x34, 0x56, 0x78, 0};
  EXPECT_EQ(Sha_GetWord(b, 1), 0x12345678u);
  Sha_PutWord(b, 2, 0xA1B2C3D4u);
  EXPECT_EQ(std::vector<uint8_t>(b, b + 6), (std::vector<uint8_t>{0, 0x12, 0xA1, 0xB2, 0xC3, 0xD4}));
}
