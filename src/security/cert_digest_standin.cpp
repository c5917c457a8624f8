// STAND-IN digest stream for the certificate decoder (see
// cert_digest_standin.h).
#include "security/cert_digest_standin.h"

#include <cstring>

#include "security/cert_sha1.h"
#include "security/cert_trace.h"

namespace {

// ---- SHA-256 ----

constexpr uint32_t kK256[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie in 1..31; with 0 the left shift would cover the full 32 bits, which C++ leaves
// undefined.
inline uint32_t R32(uint32_t x, int n) { return x >> n | x << (32 - n); }
inline uint64_t R64(uint64_t x, int n) { return x >> n | x << (64 - n); }

// Folds one 64-byte block into the chaining state. The state sits in the 64-bit slots it shares
// with the SHA-512 code, so it is narrowed to 32-bit words here and widened again at the end.
void Block256(uint64_t* h64, const uint8_t* p) {
  uint32_t h[8];
  for (int i = 0; i < 8; ++i) h[i] = static_cast<uint32_t>(h64[i]);
  uint32_t w[64];
  for (int t = 0; t < 16; ++t) w[t] = Sha_GetWord(p, 4 * t);
  for (int t = 16; t < 64; ++t) {
    uint32_t s0 = R32(w[t - 15], 7) ^ R32(w[t - 15], 18) ^ (w[t - 15] >> 3);
    uint32_t s1 = R32(w[t - 2], 17) ^ R32(w[t - 2], 19) ^ (w[t - 2] >> 10);
    // The sum wraps modulo 2^32, as SHA-256 requires. w[16] draws on w[0], w[1], w[9] and w[14],
    // so the words must be built in rising order.
    w[t] = w[t - 16] + s0 + w[t - 7] + s1;
  }
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
  for (int t = 0; t < 64; ++t) {
    uint32_t t1 = k + (R32(e, 6) ^ R32(e, 11) ^ R32(e, 25)) + ((e & f) ^ (~e & g)) + kK256[t] + w[t];
    uint32_t t2 = (R32(a, 2) ^ R32(a, 13) ^ R32(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    // Each variable takes its neighbour's old value, so the moves run from the last to the first;
    // e must take d + t1 before d is overwritten, and a is set last.
    k = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
  }
  const uint32_t v[8] = {a, b, c, d, e, f, g, k};
  for (int i = 0; i < 8; ++i) h64[i] = static_cast<uint32_t>(h[i] + v[i]);
}

// ---- SHA-512 and SHA-384 ----

constexpr uint64_t kK512[80] = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc, 0x3956c25bf348b538,
    0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118, 0xd807aa98a3030242, 0x12835b0145706fbe,
    0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2, 0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235,
    0xc19bf174cf692694, 0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5, 0x983e5152ee66dfab,
    0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4, 0xc6e00bf33da88fc2, 0xd5a79147930aa725,
    0x06ca6351e003826f, 0x142929670a0e6e70, 0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed,
    0x53380d139d95b3df, 0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30, 0xd192e819d6ef5218,
    0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8, 0x19a4c116b8d2d0c8, 0x1e376c085141ab53,
    0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8, 0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373,
    0x682e6ff3d6b2b8a3, 0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b, 0xca273eceea26619c,
    0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178, 0x06f067aa72176fba, 0x0a637dc5a2c898a6,
    0x113f9804bef90dae, 0x1b710b35131c471b, 0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc,
    0x431d67c49c100d4c, 0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817};

uint64_t Get64(const uint8_t* p) {
  return static_cast<uint64_t>(Sha_GetWord(p, 0)) << 32 | Sha_GetWord(p, 4);
}

// Folds one 128-byte block into the state. SHA-384 uses it too, since it differs from SHA-512 just
// in the starting values and in how many state words Finish writes out.
void Block512(uint64_t* h, const uint8_t* p) {
  uint64_t w[80];
  for (int t = 0; t < 16; ++t) w[t] = Get64(p + 8 * t);
  for (int t = 16; t < 80; ++t) {
    uint64_t s0 = R64(w[t - 15], 1) ^ R64(w[t - 15], 8) ^ (w[t - 15] >> 7);
    uint64_t s1 = R64(w[t - 2], 19) ^ R64(w[t - 2], 61) ^ (w[t - 2] >> 6);
    w[t] = w[t - 16] + s0 + w[t - 7] + s1;
  }
  uint64_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
  for (int t = 0; t < 80; ++t) {
    uint64_t t1 = k + (R64(e, 14) ^ R64(e, 18) ^ R64(e, 41)) + ((e & f) ^ (~e & g)) + kK512[t] + w[t];
    uint64_t t2 = (R64(a, 28) ^ R64(a, 34) ^ R64(a, 39)) + ((a & b) ^ (a & c) ^ (b & c));
    k = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
  }
  const uint64_t v[8] = {a, b, c, d, e, f, g, k};
  for (int i = 0; i < 8; ++i) h[i] += v[i];
}

// ---- One stream ----

enum Kind { kNone, kSha1, kSha256, kSha384, kSha512 };

// State of the digest in progress. For SHA-1, sha1 holds it and the fields below stay zero; for
// the others, h holds the chaining value and block the bytes that do not yet fill a block. Their
// number is not stored: it is total modulo the block size.
struct Stream {
  Kind kind = kNone;
  Sha_Context sha1{};
  uint64_t h[8]{};
  uint8_t block[128]{};
  uint64_t total = 0;  // bytes fed
};
// The one stream of this unit: a digest must be finished before another is opened, since phase 1
// discards what has been fed so far.
Stream gStream;

constexpr uint64_t kInit256[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                  0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
constexpr uint64_t kInit384[8] = {0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17, 0x152fecd8f70e5939,
                                  0x67332667ffc00b31, 0x8eb44a8768581511, 0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4};
constexpr uint64_t kInit512[8] = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1,
                                  0x510e527fade682d1, 0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};

size_t BlockSize(Kind k) { return k == kSha256 ? 64 : 128; }

void Compress(Kind k, const uint8_t* p) {
  if (k == kSha256) {
    Block256(gStream.h, p);
  } else {
    Block512(gStream.h, p);
  }
}

void Open(const std::string& algorithm) {
  // Clears what an unfinished stream left behind. An unknown name then leaves kind at kNone, so
  // Feed drops its data and Finish returns an empty text.
  gStream = Stream{};
  if (algorithm == "SHA1") {
    gStream.kind = kSha1;
    Cert_TraceMute(true);
    SHA1_HASH_SW(gStream.sha1, SHA_FLAGS_INIT, nullptr, 0, nullptr);
    Cert_TraceMute(false);
  } else if (algorithm == "SHA256") {
    gStream.kind = kSha256;
    std::memcpy(gStream.h, kInit256, sizeof gStream.h);
  } else if (algorithm == "SHA384") {
    gStream.kind = kSha384;
    std::memcpy(gStream.h, kInit384, sizeof gStream.h);
  } else if (algorithm == "SHA512") {
    gStream.kind = kSha512;
    std::memcpy(gStream.h, kInit512, sizeof gStream.h);
  }
}

// Tops up the partial block first, then compresses whole blocks straight from the caller's bytes
// and keeps the tail. With 60 bytes held and 70 fed to SHA-256, 4 complete the block, 64 go
// straight through and 2 are kept.
void Feed(const uint8_t* p, size_t n) {
  Kind k = gStream.kind;
  if (k == kNone || n == 0) return;
  if (k == kSha1) {
    Cert_TraceMute(true);
    SHA1_HASH_SW(gStream.sha1, SHA_FLAGS_UPDATE, p, static_cast<uint32_t>(n), nullptr);
    Cert_TraceMute(false);
    return;
  }
  const size_t bs = BlockSize(k);
  // r must be taken before total grows, because it is the count of bytes already waiting in block.
  size_t r = gStream.total % bs;
  gStream.total += n;
  if (r > 0) {
    size_t fill = bs - r < n ? bs - r : n;
    std::memcpy(gStream.block + r, p, fill);
    p += fill;
    n -= fill;
    if (r + fill < bs) return;
    Compress(k, gStream.block);
  }
  for (; n >= bs; p += bs, n -= bs) Compress(k, p);
  // The tail goes to the start of block, which is free now: total modulo bs equals n at this
  // point.
  if (n > 0) std::memcpy(gStream.block, p, n);
}

std::string Finish() {
  Kind k = gStream.kind;
  std::string out;
  if (k == kSha1) {
    uint8_t d[20];
    Cert_TraceMute(true);
    SHA1_HASH_SW(gStream.sha1, SHA_FLAGS_FINISH, nullptr, 0, d);
    Cert_TraceMute(false);
    out.assign(reinterpret_cast<const char*>(d), sizeof d);
  } else if (k != kNone) {
    const size_t bs = BlockSize(k);
    const size_t lenBytes = bs == 64 ? 8 : 16;
    size_t r = gStream.total % bs;
    // r is below bs because Feed compresses a block as soon as it fills, so there is room for the
    // marker byte.
    gStream.block[r] = 0x80;
    std::memset(gStream.block + r + 1, 0, bs - r - 1);
    // The length needs 8 or 16 bytes at the block's end. For SHA-256 a tail of 55 bytes still
    // leaves 8, but 56 leaves 7, so the padding runs on into a second, zeroed block.
    if (bs - r - 1 < lenBytes) {
      Compress(k, gStream.block);
      std::memset(gStream.block, 0, bs);
    }
    uint64_t bits = gStream.total * 8;
    // Writes the bit count with its lowest byte last. For the 128-byte block the upper 8 of the 16
    // length bytes keep the zeros set above.
    for (int i = 0; i < 8; ++i) gStream.block[bs - 1 - i] = static_cast<uint8_t>(bits >> (8 * i));
    Compress(k, gStream.block);
    const size_t words = k == kSha256 ? 8 : (k == kSha384 ? 6 : 8);
    for (size_t i = 0; i < words; ++i) {
      if (k == kSha256) {
        for (int b = 3; b >= 0; --b) out += static_cast<char>(gStream.h[i] >> (8 * b));
      } else {
        for (int b = 7; b >= 0; --b) out += static_cast<char>(gStream.h[i] >> (8 * b));
      }
    }
  }
  // Back to kNone, so the next call opens a new stream whatever its phase.
  gStream = Stream{};
  return out;
}

}  // namespace

std::string Cert_Digest_Buf(const std::string& algorithm, const std::string& data, int32_t phase) {
  // A call with no stream open starts one itself, so a first piece sent in phase 2 is not lost.
  // Data given in phase 1 or 3 is fed too, in phase 3 before the digest is taken.
  if (phase == 1 || gStream.kind == kNone) Open(algorithm);
  Feed(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  return phase == 3 ? Finish() : std::string();
}
