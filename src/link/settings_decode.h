// The settings decoders of READ for the transmission-lock, idle-control,
// access-control, receiver, speedometer, shut-down and telematics groups:
// each turns one settings reply in gRxBuf into the Current instance of its
// group's record (settings/*_settings.h) and the shared input fields.
//
// Every decoder takes the reply frame by reference (frame byte k is element
// k; the reply header is bytes 0 to 4, byte 4 the number of data bytes, the
// data begin at byte 5) and reads only the bytes the reply carries: a field
// whose bytes lie beyond 5 + byte 4 keeps its value, as does any value
// derived from it. Fields a layout does not name keep their values too; READ
// resets every group before it decodes.
//
// Callers run a decoder only on a reply that arrived complete and echoes
// command 0x0F (Corvan_ReplyAccepted(0x0F)). The decoders send nothing and
// show nothing, except the telematics decoder, which reads the module's
// further configuration areas itself.
#pragma once

#include <vector>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <string>

#include "foundation/real.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"
#include "settings/count_scale.h"
#include "settings/input_range.h"

// ---- Transmission lock (Tessarin) ----

// Every structure generation but 1: the first-generation layout when
// gGen2Product is 0, the Gen 2 layout when it is 1.
void Rx_Decode_Ramp(LinkBuf& rx);
// Structure generation 1: the shift-lock or the soft-stop variant.
void Rx_Decode_Ramp2(LinkBuf& rx);

// ---- Idle control ----

// Every structure generation but 1 and 2 (first-generation layout with its
// generation-1.5 extension, or the Gen 2 layout).
void Rx_Decode_IdleCtrl(LinkBuf& rx);
// Structure generation 1: standard or ISO 3691-8 start-interlock variant.
void Rx_Decode_IdleCtrl2(LinkBuf& rx);
// Structure generation 2 (low byte first); settings of the T6 truck only.
void Rx_Decode_IdleCtrl3(LinkBuf& rx);

// ---- Access control ----

void Rx_Decode_AccCtrl(LinkBuf& rx);   // structure generation 1, high byte first
void Rx_Decode_AccCtrl2(LinkBuf& rx);  // structure generation 2, low byte first
// The access-control decoder of the module's structure generation
// (gExtDataStructNo): 1 and 2 have their decoders; any other generation
// decodes nothing and returns false. For every reader of the access-control
// block, READ and the checklist reader alike.
bool Rx_Decode_AccCtrlByGen(LinkBuf& rx);
// Reads the access-control block (address 0xAB, command 0x0F, sub-command
// 0x00, length 1) and decodes it by generation. False, with the Current
// fields untouched, when the read fails (the transaction shows why) or the
// generation has no decoder. The checklist reader calls it before it reads
// the checklist items.
bool Acc_ReadSettings();

// ---- Zone receiver and speedometer ----

void Rx_Decode_Rfid(LinkBuf& rx);    // receiver, structure generation 1
void Rx_Decode_Speedo(LinkBuf& rx);  // speedometer, every generation but 1
void Rx_Decode_Speedo2(LinkBuf& rx); // speedometer, generation 1: decodes nothing

// ---- Shut-down ----

void Rx_Decode_Shutdown(LinkBuf& rx);   // generations 0 and 3 to 7
void Rx_Decode_Shutdown2(LinkBuf& rx);  // generation 1
void Rx_Decode_Shutdown3(LinkBuf& rx);  // generation 2

// ---- Telematics ----

// Structure generation 1: passes the reply to Rx_Decode_Telem2.
void Rx_Decode_Telem(LinkBuf& rx);
// Decodes area 0 (the reply handed in), then reads and decodes up to eleven
// further configuration areas, stopping at the first read that fails.
void Rx_Decode_Telem2(LinkBuf& rx);

// The three structured areas of the telematics configuration memory, one
// accepted reply each.
void Telem_DecodeReportArea(const LinkBuf& rx);       // area 0x0060
void Telem_DecodeClockArea(const LinkBuf& rx);        // area 0x00C0
void Telem_DecodeMaintenanceArea(const LinkBuf& rx);  // area 0x00C8

// The data bytes of one of those three areas (0x0060, 0x00C0, 0x00C8) as
// the last READ received them, from the reply's frame byte 5; empty when
// that READ did not read the area. PROGRAM's block of the area starts from
// them, so that a byte no field holds goes back as the module holds it.
const std::vector<uint8_t>& Telem_StructuredAreaAsRead(int32_t address);

// One step of the telematics area reading.
struct TelemAreaStep {
  uint16_t address;       // area address of the other modules
  uint16_t addressBig;    // area address of the BigQuill
  uint8_t byte7;          // frame byte 7 of the request
  bool bigQuillOnly;      // the area exists on the BigQuill alone
};
constexpr int kTelemAreaSteps = 11;
extern const TelemAreaStep kTelemAreas[kTelemAreaSteps];

// ---- The frame reader the decoders share ----

namespace sdec {

// Reads the reply's bytes; every reader returns nothing for a position the
// reply does not carry.
struct Frame {
  const LinkBuf& rx;
  int end;  // one past the last frame byte of the reply
  explicit Frame(const LinkBuf& r) : rx(r), end(std::min<int>(5 + r[4], kLinkBufSize)) {}

  bool Has(int first, int count) const { return first >= 0 && first + count <= end; }
  std::optional<uint8_t> B(int n) const {
    if (!Has(n, 1)) return std::nullopt;
    return rx[static_cast<size_t>(n)];
  }
  // 16-bit word, high byte first.
  std::optional<uint16_t> W(int n) const {
    if (!Has(n, 2)) return std::nullopt;
    return static_cast<uint16_t>(rx[static_cast<size_t>(n)] << 8 | rx[static_cast<size_t>(n + 1)]);
  }
  // 16-bit word, low byte first.
  std::optional<uint16_t> L(int n) const {
    if (!Has(n, 2)) return std::nullopt;
    return static_cast<uint16_t>(rx[static_cast<size_t>(n)] | rx[static_cast<size_t>(n + 1)] << 8);
  }
  // 24-bit number, high byte first.
  std::optional<uint32_t> W24(int n) const {
    if (!Has(n, 3)) return std::nullopt;
    return static_cast<uint32_t>(rx[static_cast<size_t>(n)]) << 16 |
           static_cast<uint32_t>(rx[static_cast<size_t>(n + 1)]) << 8 | rx[static_cast<size_t>(n + 2)];
  }
  // 32-bit number, high byte first.
  std::optional<uint32_t> W32(int n) const {
    if (!Has(n, 4)) return std::nullopt;
    return static_cast<uint32_t>(*W(n)) << 16 | *W(n + 2);
  }
  // 32-bit number, low byte first.
  std::optional<uint32_t> L32(int n) const {
    if (!Has(n, 4)) return std::nullopt;
    return static_cast<uint32_t>(*L(n)) | static_cast<uint32_t>(*L(n + 2)) << 16;
  }
  // 32-bit number, word-swapped: the first low-byte-first word gives bits
  // 16 to 31, the second bits 0 to 15.
  std::optional<uint32_t> Swapped32(int n) const {
    if (!Has(n, 4)) return std::nullopt;
    return static_cast<uint32_t>(*L(n)) << 16 | *L(n + 2);
  }
};

// Stores conv(v) into field when the value is there. An integer field takes
// the rounded value (ties to even); a real field the value as computed.
template <class T>
void Store(T& field, Real v) {
  if constexpr (std::is_same_v<T, Real>)
    field = v;
  else
    field = static_cast<T>(Real_RoundEven(Real_IsFinite(v) ? v : 0.0L));
}
template <class T, class V, class F>
void Put(T& field, const std::optional<V>& v, F conv) {
  if (v) Store(field, static_cast<Real>(conv(*v)));
}
// Stores the raw value (zero-extended, or its low bits for a narrower field).
template <class T, class V>
void Put(T& field, const std::optional<V>& v) {
  if (v) field = static_cast<T>(*v);
}
// Stores a list count when it is there, held to the capacity of the list it
// counts, so no reader of the count runs past the list.
template <class T, class V>
void PutCount(T& field, const std::optional<V>& v, int32_t capacity) {
  if (v) field = static_cast<T>(std::min<int64_t>(*v, capacity));
}
// Stores bit n of w (0 or 1) when w is there.
template <class T, class V>
void PutBit(T& field, const std::optional<V>& w, int n) {
  if (w) field = static_cast<T>((static_cast<uint64_t>(*w) >> n) & 1u);
}
inline bool Bit(uint64_t v, int n) { return ((v >> n) & 1u) != 0; }

// a / b; 0 when b is 0 or the quotient is not finite (a zero period or span
// has no physical value, and the decoding goes on).
inline Real Div(Real a, Real b) {
  if (b == 0.0L) return 0.0L;
  const Real q = a / b;
  return Real_IsFinite(q) ? q : 0.0L;
}

// Conversions of the module units.
// The scaled fields, through the scales the encoders write them back with
// (settings/count_scale.h).
inline Real Volts(uint32_t w) { return Count_Value(scale::kInput5V, w); }
inline Real IdleVolts(uint32_t w) { return Count_Value(scale::kInput5V, w); }
inline Real HzGen1(uint32_t w) { return Count_Value(scale::kPeriod2us, w); }
inline Real HzGen2(uint32_t w) { return Count_Value(scale::kPeriod16us, w); }
inline Real DelayMs(uint32_t w) { return Count_Value(scale::kTicks512us, w); }
inline Real TimeX10(uint32_t w) { return Count_Value(scale::kTensOfMs, w); }
inline Real TurnOffDelayS(uint32_t w) { return Count_Value(scale::kCentiseconds, w); }
inline Real Centiseconds(uint32_t w) { return Count_Value(scale::kCentiseconds, w); }
inline Real TensOfSeconds(uint32_t w) { return Count_Value(scale::kTensOfMs, w); }
inline Real Fraction(uint32_t w) { return Count_Value(scale::kFraction16384, w); }
inline Real Minutes(uint32_t w) { return Count_Value(scale::kMinutesInSeconds, w); }
// The conversion of a field's count through its scale, for Put.
inline auto By(const CountScale& s) {
  return [s](uint32_t w) { return Count_Value(s, w); };
}

// Raw throttle increment (0 stands for 65535) and its value in mV.
void ThrottleIncrements(uint16_t w);
// Noise margin in Hz from gNoiseMarginCount, by the band of gWOTSpeedPerHz.
Real NoiseMarginHz();
// The input-flip step: on a backwards track 1 each APPS1 voltage of track1
// is mirrored (Input_Flip), then on a backwards track 2 each APPS2 voltage
// of track2 (Input_Flip2). A voltage whose bytes the reply did not carry
// (second of the pair false) is left as it is.
using FlipItem = std::pair<Real*, bool>;
void InputFlip(std::initializer_list<FlipItem> track1, std::initializer_list<FlipItem> track2);

// Date text MM-DD-YYYY and time texts HH:MM and HH:MM:SS, each number with
// the mask "00" (the year "0000"); no range check.
std::string DateText(uint32_t month, uint32_t day, uint32_t year);
std::string TimeText(uint32_t hour, uint32_t minute);
std::string TimeTextSec(uint32_t hour, uint32_t minute, uint32_t second);

}  // namespace sdec
