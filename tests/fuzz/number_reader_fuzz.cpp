// The number reader on any text: the value is always finite, the count of
// characters taken stays inside the text, and the characters taken alone
// read as the same number (reading stops where the number ends, so what
// follows cannot change it). The integer readers give the low bits of the
// rounded value (the signed 32-bit one its out-of-range value beyond its
// range), also where they read a plain whole number without the real. A
// text the settings reader's inline plain-decimal path takes reads there
// as the general reader reads it, to the last bit and the sign of zero.
#include <cmath>

#include "foundation/number_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t used = 0;
  const Real v = Number_Read(text, &used);
  FUZZ_CHECK(Real_IsFinite(v));
  FUZZ_CHECK(used <= text.size());
  size_t again = 0;
  const Real w = Number_Read(text.substr(0, used), &again);
  FUZZ_CHECK(again == used);
  FUZZ_CHECK(w == v);
  const int64_t rounded = Real_RoundEven(v);
  FUZZ_CHECK(Number_Read8(text) == Low8(rounded));
  FUZZ_CHECK(Number_Read16(text) == Low16(rounded));
  FUZZ_CHECK(Number_ReadLow32(text) == Low32(rounded));
  FUZZ_CHECK(Number_Read32(text) == Real_RoundToInt32(v));
  Real plain = 0;
  if (Number_ReadPlainDecimal(text, plain)) {
    FUZZ_CHECK(used == text.size());
    FUZZ_CHECK(plain == v && std::signbit(plain) == std::signbit(v));
  }
  return 0;
}
