// Raw memory helpers and the MAC address text.
//
// The helpers move and fill runs of bytes between plain addresses: a reply
// frame and a settings record, a record and the module image, a list entry
// and a file line. They know nothing of the data they move and check no
// address: the caller guarantees that both regions hold n bytes. A count
// below 1 does nothing; otherwise exactly n bytes are touched.
#pragma once

#include <cstdint>
#include <string>

// Copies n bytes, lowest address first, keeping their order. The regions
// must not overlap.
void Mem_Copy(void* dst, const void* src, int32_t n);

// Copies n bytes in reverse order: dst[i] = src[n - 1 - i]. Turns a
// big-endian run into a little-endian one and back. No overlap.
void Mem_Copy_Reversed(void* dst, const void* src, int32_t n);

// Sets n bytes from addr on to value.
void Mem_Fill(void* addr, uint8_t value, int32_t n);

// The written form of a MAC address kept least significant byte first:
// bytes[0] .. bytes[5] hold the address's elements 1 to 6; the text is the
// elements 6, 5, 4, 3, 2, 1 as upper-case hex pairs joined by "-"
// ("66-55-44-33-22-11" for 0x11 .. 0x66). A count other than 6 gives " ".
std::string Bytes6_To_Text(const uint8_t* bytes, uint16_t count);

// The name the CAN decode window uses for the reversed copy.
inline void Mem_Copy_Loop(void* dst, const void* src, int32_t n) { Mem_Copy_Reversed(dst, src, n); }
