// SHA-1 as FIPS 180-4 defines it, in software, with an explicit context and
// one entry point whose flags select initialisation, hashing of a piece of
// data and finishing, in any combination within one call. Every step writes
// lines to the certificate trace (cert_trace.h); with no trace sink open
// those cost one test each.
//
// Whole 64-byte blocks are hashed in place from the caller's data; only the
// bytes of an incomplete block are copied into the context. The block
// function uses the processor's SHA instructions where it has them (x86
// with the SHA extensions), else the portable rounds; both give the same
// digest.
#pragma once

#include <cstdint>

// One digest computation in progress; the caller owns it.
struct Sha_Context {
  uint32_t au32State[17];   // H0..H4 (room for 17 words)
  uint8_t au8Block[129];    // bytes of an incomplete block (64 used)
  uint32_t u32TotalLength;  // message bytes given so far
  uint16_t fpHash;          // 0x100 = SHA-1 (set by the initialisation), 0 = not initialised
  uint8_t u8BlockSize;      // 64
  uint8_t u8DigestSize;     // 20
};
// Invariant: the bytes waiting in au8Block are u32TotalLength modulo
// u8BlockSize, from its start.

constexpr uint16_t kSha_HashSha1 = 0x100;

enum Sha_Flags : uint8_t {
  SHA_FLAGS_INIT = 1,
  SHA_FLAGS_UPDATE = 2,
  SHA_FLAGS_FINISH = 4,
};

// Runs, in this order and each only when its flag is set: initialisation;
// hashing of length bytes at data (also only when data is not null);
// finishing, which writes u8DigestSize bytes (20) to digest. The context is
// not reset by finishing.
void SHA1_HASH_SW(Sha_Context& ctx, uint8_t u8Flags, const void* data, uint32_t length, uint8_t* digest);
// SHA1_HASH_SW, then the trace line "In - SHA1_Hash - After:  SHA1_HASH_SW,
// u8DigestSize =  " with u8DigestSize.
void SHA1_Hash(Sha_Context& ctx, uint8_t u8Flags, const void* data, uint32_t length, uint8_t* digest);

// Adds data to the computation (nothing for no data, a length of 0 or a
// context that is not initialised).
void Sha_HashUpdate(Sha_Context& ctx, const void* data, uint32_t length);
// Pads the last block, puts the size bytes of the length field (8, most
// significant first) at its end and processes it.
void Sha_HashFinish(Sha_Context& ctx, const uint8_t* lengthField, uint32_t size);
// The compression function over one 64-byte block.
void SHA1ProcessBlock(Sha_Context& ctx, const uint8_t* block);

// True when the processor has the SHA instructions. The block function uses
// them unless a test turns them off; returns whether they are used now.
bool Sha1_ProcessorInstructions();
bool Sha1_UseProcessorInstructions(bool on);

// Word operations of the block function.
inline uint32_t Sha_Rotl(uint32_t x, unsigned n) { return n % 32 == 0 ? x : (x << (n % 32)) | (x >> (32 - n % 32)); }
inline uint32_t Sha_Rotr(uint32_t x, unsigned n) { return n % 32 == 0 ? x : (x >> (n % 32)) | (x << (32 - n % 32)); }
inline uint32_t Sha_Shl(uint32_t x, unsigned n) { return n >= 32 ? 0 : x << n; }
inline uint32_t Sha_Shr(uint32_t x, unsigned n) { return n >= 32 ? 0 : x >> n; }
// The word from four bytes at offset, most significant byte first.
inline uint32_t Sha_GetWord(const uint8_t* p, uint32_t offset) {
  return static_cast<uint32_t>(p[offset]) << 24 | static_cast<uint32_t>(p[offset + 1]) << 16 |
         static_cast<uint32_t>(p[offset + 2]) << 8 | p[offset + 3];
}
// The word into four bytes at offset, most significant byte first.
inline void Sha_PutWord(uint8_t* p, uint32_t offset, uint32_t w) {
  p[offset] = static_cast<uint8_t>(w >> 24);
  p[offset + 1] = static_cast<uint8_t>(w >> 16);
  p[offset + 2] = static_cast<uint8_t>(w >> 8);
  p[offset + 3] = static_cast<uint8_t>(w);
}
