// SHA-1 (see cert_sha1.h).
#include "security/cert_sha1.h"

#include <cstring>

#include "security/cert_trace.h"

namespace {

constexpr uint32_t kSha1Init[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};

void Sha1_Init(Sha_Context& ctx) {
  std::memset(&ctx, 0, sizeof ctx);
  ctx.fpHash = kSha_HashSha1;
  ctx.u8BlockSize = 64;
  ctx.u8DigestSize = 20;
  for (int i = 0; i < 5; ++i) ctx.au32State[i] = kSha1Init[i];
}

// The compression itself, without the trace line.
inline void Sha1_Compress(uint32_t* h, const uint8_t* block) {
  uint32_t w[80];
  for (uint32_t t = 0; t < 16; ++t) w[t] = Sha_GetWord(block, 4 * t);
  for (uint32_t t = 16; t < 80; ++t) w[t] = Sha_Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
  auto round = [&](uint32_t f, uint32_t k, uint32_t wt) {
    uint32_t t = Sha_Rotl(a, 5) + f + e + k + wt;
    e = d;
    d = c;
    c = Sha_Rotl(b, 30);
    b = a;
    a = t;
  };
  for (int t = 0; t < 20; ++t) round((b & c) | (~b & d), 0x5A827999, w[t]);
  for (int t = 20; t < 40; ++t) round(b ^ c ^ d, 0x6ED9EBA1, w[t]);
  for (int t = 40; t < 60; ++t) round((b & c) | (b & d) | (c & d), 0x8F1BBCDC, w[t]);
  for (int t = 60; t < 80; ++t) round(b ^ c ^ d, 0xCA62C1D6, w[t]);
  h[0] += a;
  h[1] += b;
  h[2] += c;
  h[3] += d;
  h[4] += e;
}

}  // namespace

void SHA1ProcessBlock(Sha_Context& ctx, const uint8_t* block) {
  Cert_Trace("In - SHA1ProcessBlock -  ");
  if (ctx.fpHash != kSha_HashSha1) return;
  Sha1_Compress(ctx.au32State, block);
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
  } else if (ctx.fpHash == kSha_HashSha1) {
    for (uint32_t i = 0; i < blocks; ++i) Sha1_Compress(ctx.au32State, p + i * bs);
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
