// The format-mask printer on any value and any mask.
//
// Input: 10 bytes of an 80-bit real as the extended-real codec reads them
// (so NaNs, infinities, denormals and the ends of the range all occur), one
// byte whose low bit picks the units rule, then the mask. Checks: a value
// that is not finite prints as 0 does, and the empty mask's shortest form of
// a normal value reads back (number reader) as the value to 17 significant
// digits (the reader takes a text below the normal range as 0).
#include <cmath>
#include <limits>

#include "foundation/extended_real.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  std::vector<uint8_t> bytes = in.Take(kExtendedRealSize);
  bytes.resize(kExtendedRealSize, 0);
  const Real v = ExtendedReal_Decode(bytes.data());
  const MaskUnits units = (in.Byte() & 1) ? MaskUnits_Bare : MaskUnits_Digit;
  const std::string mask = in.RestText();

  const std::string out = Format_Mask(v, mask, units);
  if (!std::isfinite(v)) FUZZ_CHECK(out == Format_Mask(0.0L, mask, units));

  if (mask.empty() && std::isnormal(v)) {
    size_t used = 0;
    const Real back = Number_Read(out, &used);
    FUZZ_CHECK(used == out.size());
    FUZZ_CHECK(std::fabs(back - v) <= std::fabs(v) * 1e-17L);
  }
  return 0;
}
