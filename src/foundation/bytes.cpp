// Raw memory helpers and the MAC address text (see bytes.h).
#include "foundation/bytes.h"

#include <cstring>

// Moves, reverses and fills byte runs and spells six bytes as hex; signed counts are tested first
// because a negative one cast to size_t would become enormous.
void Mem_Copy(void* dst, const void* src, int32_t n) {
  if (n < 1) return;
  std::memcpy(dst, src, static_cast<size_t>(n));
}

void Mem_Copy_Reversed(void* dst, const void* src, int32_t n) {
  if (n < 1) return;
  auto* d = static_cast<uint8_t*>(dst);
  const auto* s = static_cast<const uint8_t*>(src);
  // With dst equal to src, the second half would read bytes already overwritten.
  for (int32_t i = 0; i < n; ++i) d[i] = s[n - 1 - i];
}

void Mem_Fill(void* addr, uint8_t value, int32_t n) {
  if (n < 1) return;
  std::memset(addr, value, static_cast<size_t>(n));
}

std::string Bytes6_To_Text(const uint8_t* bytes, uint16_t count) {
  if (count != 6) return " ";
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int i = 5; i >= 0; --i) {
    // The high nibble goes first, so 0x0A gives "0A", keeping its zero.
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0x0F];
    if (i > 0) out += '-';
  }
  return out;
}
