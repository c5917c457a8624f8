// The validators' shared contract: the rejection message, the image prefill
// and the byte stores (see validate.h).
#include "settings/validate.h"

#include "settings/count_scale.h"

#include <algorithm>

#include "platform/sys/message_box.h"

// Gives the settings validators their common tools: message boxes that yield 0, and stores and
// reads of multi-byte words in a module image. An encoder first fills the image from the reply in
// gRxBuf, then overwrites the words it knows. Each word goes byte by byte through one range check,
// which keeps the five header bytes out of reach.
int32_t gAccessCardListPending = 0;
int32_t gPasswordListPending = 0;
int32_t gChecklistListPending = 0;
Real gPi = 3.14159265359L;

// Also restores gPi and the throttle increment, which are writable globals like the flags, so a
// changed value does not carry over.
void Validate_ResetState() {
  gAccessCardListPending = gPasswordListPending = gChecklistListPending = 0;
  gPi = 3.14159265359L;
  gThrottleIncrementsCount = 0;
}

int32_t Chk_Reject(const std::string& text) {
  Msg_Box(text, " ", MsgBox_Ok | MsgBox_IconError);
  return 0;
}

// Compares the values pair by pair and stops at the first match, so several equal priorities still
// show one message; a count of 0 or 1 passes.
int32_t Chk_ZonePrioritiesDistinct(const int32_t* values, int count) {
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (values[i] == values[j]) {
        Msg_Box("Error: Zones cannot have the same priority.", "Zone Priority Error", MsgBox_Ok | MsgBox_IconError);
        return 0;
      }
  return 1;
}

void Image_Prefill(LinkBuf& image) {
  // end is exclusive: a Len of 10 gives 15, so bytes 5 to 14 are copied. The cap holds end within
  // the image for a large Len.
  const int end = std::min<int>(5 + gRxBuf[4], kLinkBufSize);
  for (int k = 5; k < kLinkBufSize; ++k) image[static_cast<size_t>(k)] = k < end ? gRxBuf[static_cast<size_t>(k)] : 0;
}

namespace {
void ValidatePut(LinkBuf& image, int n, uint32_t v) {
  // A store outside the data is dropped silently, and the cast keeps the low 8 bits, so callers
  // can pass shifted words unmasked.
  if (n >= 5 && n < kLinkBufSize) image[static_cast<size_t>(n)] = static_cast<uint8_t>(v);
}
uint32_t ValidateGet(const LinkBuf& image, int n) {
  return n >= 5 && n < kLinkBufSize ? image[static_cast<size_t>(n)] : 0u;
}
}  // namespace

uint32_t Image_GetBe16(const LinkBuf& image, int n) { return ValidateGet(image, n) << 8 | ValidateGet(image, n + 1); }
uint32_t Image_GetBe24(const LinkBuf& image, int n) { return ValidateGet(image, n) << 16 | Image_GetBe16(image, n + 1); }
uint32_t Image_GetLe16(const LinkBuf& image, int n) { return ValidateGet(image, n) | ValidateGet(image, n + 1) << 8; }
uint32_t Image_GetLe32(const LinkBuf& image, int n) { return Image_GetLe16(image, n) | Image_GetLe16(image, n + 2) << 16; }

void Image_Be16(LinkBuf& image, int n, uint32_t v) {
  ValidatePut(image, n, v >> 8);
  ValidatePut(image, n + 1, v);
}
void Image_Be24(LinkBuf& image, int n, uint32_t v) {
  ValidatePut(image, n, v >> 16);
  Image_Be16(image, n + 1, v);
}
void Image_Be32(LinkBuf& image, int n, uint32_t v) {
  Image_Be16(image, n, v >> 16);
  Image_Be16(image, n + 2, v);
}
void Image_Le16(LinkBuf& image, int n, uint32_t v) {
  ValidatePut(image, n, v);
  ValidatePut(image, n + 1, v >> 8);
}
void Image_Le32(LinkBuf& image, int n, uint32_t v) {
  Image_Le16(image, n, v);
  Image_Le16(image, n + 2, v >> 16);
}

uint16_t Enc_Counts(Real v) { return Count_Of16(scale::kInput5V, v); }
uint16_t Enc_Period2(Real f) { return Count_Of16(scale::kPeriod2us, f); }
uint16_t Enc_Period16(Real f) { return Count_Of16(scale::kPeriod16us, f); }
uint16_t Enc_D512(Real ms) { return Count_Of16(scale::kTicks512us, ms); }
uint16_t Enc_D10(Real ms) { return Count_Of16(scale::kTensOfMs, ms); }
uint16_t Enc_Cs(Real s) { return Count_Of16(scale::kCentiseconds, s); }
