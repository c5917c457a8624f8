// The byte and text codecs on any input: hexadecimal, base64, the XOR with
// a key, Windows-1252 <-> UTF-8, the 10-byte extended real and the packed
// 16-bit date with its date texts.
//
// Checks, each a promise of the codec's header: encoding then decoding gives
// the bytes back (hex, base64, Windows-1252 through UTF-8, the real's value,
// the packed date's fields); the decoders of malformed text give the sizes
// their rules say; the XOR takes the whole units the rule says and undoes
// itself.
#include <cmath>

#include "foundation/cp1252.h"
#include "foundation/extended_real.h"
#include "foundation/packed_date.h"
#include "foundation/text_codecs.h"
#include "fuzz_support.h"
#include "platform/sys/clock.h"

namespace {

void Hex(const std::string& s) {
  FUZZ_CHECK(Hex_To_Bytes(Bytes_To_Hex(s)) == s);
  FUZZ_CHECK(Hex_To_Bytes(s).size() == s.size() / 2);
}

void Base64(const std::string& s) {
  const std::string e = Base64_Encode(s);
  FUZZ_CHECK(e.size() == (s.size() + 2) / 3 * 4);
  FUZZ_CHECK(Base64_Decode_Str(e) == s);
  // Groups start at every fourth position below the last; each gives at
  // most three bytes.
  FUZZ_CHECK(Base64_Decode_Str(s).size() <= (s.size() + 3) / 4 * 3);
}

void Xor(const std::string& s) {
  const std::string block = s.substr(0, s.size() / 2), key = s.substr(s.size() / 2);
  const uint32_t n = static_cast<uint32_t>(block.size());
  const size_t unit = n % 4 == 0 ? 4 : n % 2 == 0 ? 2 : 1;
  const std::string x = Mem_Xor(block.data(), n, key);
  FUZZ_CHECK(x.size() == std::min(n / unit, key.size() / unit) * unit);
  FUZZ_CHECK(Mem_Xor(block.data(), static_cast<uint32_t>(x.size()), x) == key.substr(0, x.size()));
}

void Cp1252(const std::string& s) {
  FUZZ_CHECK(Utf8_ToCp1252(Cp1252_ToUtf8(s)) == s);
  Cp1252_ToUtf8(Utf8_ToCp1252(s));
}

void ExtendedReal(const std::string& s) {
  for (size_t at = 0; at + kExtendedRealSize <= s.size() && at < 4 * kExtendedRealSize; at += kExtendedRealSize) {
    const Real v = ExtendedReal_Decode(reinterpret_cast<const uint8_t*>(s.data() + at));
    uint8_t bytes[kExtendedRealSize];
    ExtendedReal_Encode(v, bytes);
    const Real w = ExtendedReal_Decode(bytes);
    FUZZ_CHECK(std::signbit(v) == std::signbit(w));
    FUZZ_CHECK(std::isnan(v) ? std::isnan(w) : v == w);
  }
}

void PackedDate(const std::string& s) {
  uint16_t packed = 0;
  if (s.size() >= 2) packed = static_cast<uint16_t>(static_cast<uint8_t>(s[0]) | static_cast<uint8_t>(s[1]) << 8);
  SysTime rec;
  Date16_Unpack(packed, rec);
  FUZZ_CHECK(Date_Pack16_FromRec(rec) == packed);
  Date_Pack16(s);
  std::string text = s;
  const Real days = s.size() >= 3 ? static_cast<int8_t>(s[2]) * 1000.0L : 0.0L;
  Date_Pack16_PlusDays(days, text);
  Real fromToday = 0;
  Date16_MinusDaysText(days, packed, fromToday);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Sys_TestClock_Enable(SysTime{2026, 3, 0, 1, 8, 0, 0, 0});
  const std::string s(reinterpret_cast<const char*>(data), size);
  Hex(s);
  Base64(s);
  Xor(s);
  Cp1252(s);
  ExtendedReal(s);
  PackedDate(s);
  return 0;
}
