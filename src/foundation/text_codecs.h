// Hexadecimal, base64 and XOR codecs over byte strings.
//
// A text here is a byte string of any content (zero bytes included); one
// character is one byte. None of the codecs reports an error: malformed
// input yields bytes by the rules below, so a damaged settings-file line
// decodes to something rather than stopping the reader.
#pragma once

#include <cstdint>
#include <string>

// Each byte as two upper-case hex digits, in input order, no separators.
std::string Bytes_To_Hex(std::string text);

// One byte per pair of characters; a last unpaired character is ignored.
// A pair is read as hex ("0"-"9", "A"-"F", "a"-"f") up to its first
// character that is not a digit: "3Z" gives 3, "Z3" and " 3" give 0.
std::string Hex_To_Bytes(std::string text);

// The value of the hex pair at p[0], p[1] read as Hex_To_Bytes reads it.
uint8_t Hex_Pair_Value(const char* p);

// The block of n bytes XOR the text. Works in units of 4 bytes when n is a
// multiple of 4, else 2 when n is even, else 1, over min(n / unit,
// text length / unit) whole units: a 16-byte block and a 10-byte text give
// 8 bytes. The block is not changed.
std::string Mem_Xor(const void* block, uint32_t n, const std::string& text);

// Standard base64 ("A-Za-z0-9+/", "=" padding), no line breaks.
std::string Base64_Encode(const std::string& text);

// Reads groups of four characters for as long as a group's first position
// lies inside the text. Every character outside the alphabet ("=", blanks,
// line ends) and every missing position of the last group counts as a pad:
// it gives the six-bit value 63 and lowers the group's byte count (from 3)
// by one. Nothing is skipped, so a blank shifts the groups after it.
std::string Base64_Decode_Str(const std::string& text);

// The name the settings-file code uses for the XOR with a key.
inline std::string Bytes_To_Words(const void* block, uint32_t n, const std::string& key) {
  return Mem_Xor(block, n, key);
}
