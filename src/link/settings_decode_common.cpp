// Helpers shared by the settings decoders: the throttle-increment and
// noise-margin conversions, the input-flip step and the date and time texts.
#include "foundation/format_mask.h"
#include "link/settings_decode.h"
#include "link/id_block_units.h"

namespace sdec {

void ThrottleIncrements(uint16_t w) {
  // A received 0 is stored as 0xFFFF, and the conversion below reads that stored word, so 0 and
  // 0xFFFF give the same increment.
  gThrottleIncrementsRaw = w == 0 ? 0xFFFF : w;
  gThrottleIncrements = Count_Value(scale::kThrottleIncrementMv, gThrottleIncrementsRaw);
}

// Converts whatever gNoiseMarginCount holds at the call, so the count must be stored first.
Real NoiseMarginHz() { return idblock::NoiseMarginHz(gNoiseMarginCount); }

// Flips values in place, so call it once, after they are stored. The shut-down decoders pass Has()
// as each flag, so a value absent from the frame is not flipped again.
void InputFlip(std::initializer_list<FlipItem> track1, std::initializer_list<FlipItem> track2) {
  if (Input_Is_Inverted() != 0)
    for (const FlipItem& v : track1)
      if (v.second) *v.first = Input_Flip(*v.first);
  if (Input_Is_Inverted2() != 0)
    for (const FlipItem& v : track2)
      if (v.second) *v.first = Input_Flip2(*v.first);
}

// Parts are not range-checked here; DateModified pads or cuts the text to 10 characters.
std::string DateText(uint32_t month, uint32_t day, uint32_t year) {
  return Format_Mask(month, "00") + "-" + Format_Mask(day, "00") + "-" + Format_Mask(year, "0000");
}

std::string TimeText(uint32_t hour, uint32_t minute) {
  return Format_Mask(hour, "00") + ":" + Format_Mask(minute, "00");
}

std::string TimeTextSec(uint32_t hour, uint32_t minute, uint32_t second) {
  return TimeText(hour, minute) + ":" + Format_Mask(second, "00");
}

}  // namespace sdec
