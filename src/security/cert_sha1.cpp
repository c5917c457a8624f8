// SHA-1 (see cert_sha1.h).
#include "security/cert_sha1.h"

#include <cstring>
#include <utility>

#include "security/cert_trace.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <cpuid.h>
#include <immintrin.h>
#define CORVAN_SHA1_X86 1
#endif

namespace {

constexpr uint32_t kSha1Init[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};

void Sha1_Init(Sha_Context& ctx) {
  std::memset(&ctx, 0, sizeof ctx);
  ctx.fpHash = kSha_HashSha1;
  ctx.u8BlockSize = 64;
  ctx.u8DigestSize = 20;
  for (int i = 0; i < 5; ++i) ctx.au32State[i] = kSha1Init[i];
}

// Round T of the portable compression: e takes the new value, b is
// rotated; the callers rotate the names of the five working variables
// instead of moving their values. The schedule lives in 16 words, word T
// replacing word T - 16 (W[T] = rotl1(W[T-3] ^ W[T-8] ^ W[T-14] ^ W[T-16])).
template <int T>
inline void Sha1_Round(uint32_t a, uint32_t& b, uint32_t c, uint32_t d, uint32_t& e, uint32_t* w, const uint8_t* block) {
  uint32_t x;
  if constexpr (T < 16) {
    x = Sha_GetWord(block, 4 * T);
    w[T] = x;
  } else {
    x = Sha_Rotl(w[(T - 3) & 15] ^ w[(T - 8) & 15] ^ w[(T - 14) & 15] ^ w[T & 15], 1);
    w[T & 15] = x;
  }
  uint32_t f, k;
  if constexpr (T < 20) {
    f = d ^ (b & (c ^ d));  // (b & c) | (~b & d)
    k = 0x5A827999;
  } else if constexpr (T < 40) {
    f = b ^ c ^ d;
    k = 0x6ED9EBA1;
  } else if constexpr (T < 60) {
    f = (b & c) + (d & (b ^ c));  // majority: the two terms share no bit
    k = 0x8F1BBCDC;
  } else {
    f = b ^ c ^ d;
    k = 0xCA62C1D6;
  }
  e += Sha_Rotl(a, 5) + f + k + x;
  b = Sha_Rotl(b, 30);
}

// Five rounds from T on; after them the names are back where they were.
template <int T>
inline void Sha1_Five(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, uint32_t& e, uint32_t* w,
                      const uint8_t* block) {
  Sha1_Round<T>(a, b, c, d, e, w, block);
  Sha1_Round<T + 1>(e, a, b, c, d, w, block);
  Sha1_Round<T + 2>(d, e, a, b, c, w, block);
  Sha1_Round<T + 3>(c, d, e, a, b, w, block);
  Sha1_Round<T + 4>(b, c, d, e, a, w, block);
}

// Inlined whatever the compiler's size limits say: as a call of its own the
// working variables would live in memory, at less than half the speed.
template <int... Step>
__attribute__((always_inline)) inline void Sha1_Rounds(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, uint32_t& e, uint32_t* w,
                        const uint8_t* block, std::integer_sequence<int, Step...>) {
  (Sha1_Five<5 * Step>(a, b, c, d, e, w, block), ...);
}

// The compression itself, without the trace line: the 80 rounds, every one
// written out, so the schedule and the working variables stay in registers.
inline void Sha1_Compress(uint32_t* h, const uint8_t* block) {
  uint32_t w[16];
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
  Sha1_Rounds(a, b, c, d, e, w, block, std::make_integer_sequence<int, 16>{});
  h[0] += a;
  h[1] += b;
  h[2] += c;
  h[3] += d;
  h[4] += e;
}

#ifdef CORVAN_SHA1_X86
// The same compression with the processor's SHA instructions, over blocks
// consecutive blocks. Each vector holds four schedule words, the first in
// the highest lane: M[i] = W[4i..4i+3], and from M[4] on
// M[i] = sha1msg2(sha1msg1(M[i-4], M[i-3]) ^ M[i-2], M[i-1]); each step of
// four rounds takes E (plus the words) from the A of the step before.
__attribute__((target("sha,sse4.1,ssse3"))) void Sha1_CompressShaNi(uint32_t* h, const uint8_t* p, size_t blocks) {
  const __m128i kByteOrder = _mm_set_epi64x(0x0001020304050607LL, 0x08090A0B0C0D0E0FLL);
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h)), 0x1B);
  __m128i e0 = _mm_set_epi32(static_cast<int>(h[4]), 0, 0, 0);
  for (; blocks > 0; --blocks, p += 64) {
    __m128i m[20];
    for (int i = 0; i < 4; ++i)
      m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)), kByteOrder);
    for (int i = 4; i < 20; ++i)
      m[i] = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(m[i - 4], m[i - 3]), m[i - 2]), m[i - 1]);
    const __m128i abcdKept = abcd, eKept = e0;
    __m128i in = _mm_add_epi32(e0, m[0]);
    __m128i prev = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, in, 0);
    for (int i = 1; i < 5; ++i) {
      in = _mm_sha1nexte_epu32(prev, m[i]);
      prev = abcd;
      abcd = _mm_sha1rnds4_epu32(abcd, in, 0);
    }
    for (int i = 5; i < 10; ++i) {
      in = _mm_sha1nexte_epu32(prev, m[i]);
      prev = abcd;
      abcd = _mm_sha1rnds4_epu32(abcd, in, 1);
    }
    for (int i = 10; i < 15; ++i) {
      in = _mm_sha1nexte_epu32(prev, m[i]);
      prev = abcd;
      abcd = _mm_sha1rnds4_epu32(abcd, in, 2);
    }
    for (int i = 15; i < 20; ++i) {
      in = _mm_sha1nexte_epu32(prev, m[i]);
      prev = abcd;
      abcd = _mm_sha1rnds4_epu32(abcd, in, 3);
    }
    e0 = _mm_sha1nexte_epu32(prev, eKept);
    abcd = _mm_add_epi32(abcd, abcdKept);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(h), _mm_shuffle_epi32(abcd, 0x1B));
  h[4] = static_cast<uint32_t>(_mm_extract_epi32(e0, 3));
}

bool ProcessorHasSha() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  const bool ssse3 = c & (1u << 9), sse41 = c & (1u << 19);
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
  return ssse3 && sse41 && (b & (1u << 29));
}
#endif

bool gSha1UseProcessor = Sha1_ProcessorInstructions();

// Whole blocks straight from the data.
void Sha1_CompressBlocks(uint32_t* h, const uint8_t* p, size_t blocks) {
#ifdef CORVAN_SHA1_X86
  if (gSha1UseProcessor) {
    Sha1_CompressShaNi(h, p, blocks);
    return;
  }
#endif
  for (; blocks > 0; --blocks, p += 64) Sha1_Compress(h, p);
}

}  // namespace

bool Sha1_ProcessorInstructions() {
#ifdef CORVAN_SHA1_X86
  static const bool has = ProcessorHasSha();
  return has;
#else
  return false;
#endif
}

bool Sha1_UseProcessorInstructions(bool on) {
  gSha1UseProcessor = on && Sha1_ProcessorInstructions();
  return gSha1UseProcessor;
}

void SHA1ProcessBlock(Sha_Context& ctx, const uint8_t* block) {
  Cert_Trace("In - SHA1ProcessBlock -  ");
  if (ctx.fpHash != kSha_HashSha1) return;
  Sha1_CompressBlocks(ctx.au32State, block, 1);
}

void Sha_HashUpdate(Sha_Context& ctx, const void* data, uint32_t length) {
  Cert_TraceNum("In - Sha_HashUpdate - u32DataLength = ", length);
  if (length == 0 || data == nullptr) {
    Cert_Trace("In - Sha_HashUpdate - Exiting Sub = ");
    return;
  }
  Cert_TraceNum("In - Sha_HashUpdate - fpHash = ", ctx.fpHash);
  if (ctx.fpHash == 0) {
    Cert_Trace("In - Sha_HashUpdate - Exiting Sub = ");
    return;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  const uint32_t bs = ctx.u8BlockSize;
  if (bs == 0) return;
  uint32_t r = ctx.u32TotalLength % bs;
  Cert_TraceNum("In - Sha_HashUpdate - u32ResidualBytes = ", r);
  Cert_TraceNum("In - Sha_HashUpdate - u8BlockSize = ", bs);
  ctx.u32TotalLength += length;
  if (r > 0) {
    Cert_TraceNum("In - Sha_HashUpdate - u8BlockSize = ", bs);
    if (r + length < bs) {
      std::memcpy(ctx.au8Block + r, p, length);
      Cert_Trace("In - Sha_HashUpdate - Exiting Sub = ");
      return;
    }
    uint32_t fill = bs - r;
    std::memcpy(ctx.au8Block + r, p, fill);
    SHA1ProcessBlock(ctx, ctx.au8Block);
    p += fill;
    length -= fill;
  }
  uint32_t blocks = length / bs;
  if (blocks > 0) {
    Cert_TraceNum("In - Sha_HashUpdate - Before: FOR LOOP, u32NBlocks = ", blocks);
  } else {
    Cert_TraceNum("In - Sha_HashUpdate - FOR LOOP:  u32NBlocks = ", blocks);
  }
  if (Cert_TraceOn()) {
    for (uint32_t i = 0; i < blocks; ++i) SHA1ProcessBlock(ctx, p + i * bs);
  } else if (ctx.fpHash == kSha_HashSha1 && bs == 64) {
    Sha1_CompressBlocks(ctx.au32State, p, blocks);
  }
  p += blocks * bs;
  uint32_t rest = length % bs;
  if (rest > 0) std::memcpy(ctx.au8Block, p, rest);
  Cert_Trace("In - Sha_HashUpdate - Exiting Sub = ");
}

void Sha_HashFinish(Sha_Context& ctx, const uint8_t* lengthField, uint32_t size) {
  Cert_TraceNum("In - Sha_HashFinish - fpHash = ", ctx.fpHash);
  if (ctx.fpHash == 0) return;
  const uint32_t bs = ctx.u8BlockSize;
  if (bs == 0) return;
  if (size > bs) size = bs;
  uint32_t r = ctx.u32TotalLength % bs;
  ctx.au8Block[r] = 0x80;
  std::memset(ctx.au8Block + r + 1, 0, bs - r - 1);
  if (bs - r - 1 < size) {
    SHA1ProcessBlock(ctx, ctx.au8Block);
    std::memset(ctx.au8Block, 0, bs);
  }
  std::memcpy(ctx.au8Block + bs - size, lengthField, size);
  SHA1ProcessBlock(ctx, ctx.au8Block);
}

void SHA1_HASH_SW(Sha_Context& ctx, uint8_t u8Flags, const void* data, uint32_t length, uint8_t* digest) {
  Cert_TraceNum("In - SHA1_HASH_SW -  u8Flags  = ", u8Flags);
  if (u8Flags & SHA_FLAGS_INIT) {
    Cert_Trace("In - SHA1_HASH_SW - SHA_FLAGS_INIT ");
    Sha1_Init(ctx);
  }
  if ((u8Flags & SHA_FLAGS_UPDATE) && data != nullptr) Sha_HashUpdate(ctx, data, length);
  if (u8Flags & SHA_FLAGS_FINISH) {
    Cert_Trace("In - SHA1_HASH_SW - SHA_FLAGS_FINISH ");
    uint64_t bits = static_cast<uint64_t>(ctx.u32TotalLength) * 8;
    uint8_t field[8];
    for (int i = 0; i < 8; ++i) field[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    Cert_Trace("In - SHA1_HASH_SW - before:  Sha_HashFinish ");
    Sha_HashFinish(ctx, field, 8);
    if (ctx.u8DigestSize >= 4) {
      Cert_TraceNum("IN - SHA1_HASH_SW - before:  FOR LOOP, u8DigestSize =  ", ctx.u8DigestSize);
      for (uint32_t i = 0; i + 4 <= ctx.u8DigestSize && i / 4 < 17; i += 4) {
        Cert_TraceNum("In - SHA1_HASH_SW - In:  FOR Loop, u8ByteIdx =  ", i);
        if (digest != nullptr) Sha_PutWord(digest, i, ctx.au32State[i / 4]);
      }
    } else {
      Cert_TraceNum("In - SHA1_HASH_SW - FOR LOOP:  u8DigestSize = ", ctx.u8DigestSize);
    }
  }
}

void SHA1_Hash(Sha_Context& ctx, uint8_t u8Flags, const void* data, uint32_t length, uint8_t* digest) {
  SHA1_HASH_SW(ctx, u8Flags, data, length, digest);
  Cert_TraceNum("In - SHA1_Hash - After:  SHA1_HASH_SW, u8DigestSize =  ", ctx.u8DigestSize);
}

// The macros stay in this file (the libraries compile as unity files).
#undef CORVAN_SHA1_X86
