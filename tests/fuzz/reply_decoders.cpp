// The reply decoders of the reply_decoders target and its input layout
// (reply_decoders.h).
#include "reply_decoders.h"

#include <algorithm>

#include "fuzz_support.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "link/preread_decode.h"
#include "link/settings_decode.h"
#include "link/speed_control_decode.h"
#include "settings/feature_flags.h"

namespace {

uint8_t Id() { return gRxBuf[0]; }
uint8_t IdSub() { return gRxBuf[1]; }

// A capability or pre-read decoder, with the reply's address, ID sub-byte
// and gProducts as their callers pass them.
template <void (*F)(uint8_t&, uint8_t&, int32_t&)>
void Caps() {
  // The decoder gets local copies of the two address bytes, so what it writes through those
  // references is dropped and gRxBuf keeps the reply's own. gProducts is passed itself, so a
  // change to it lasts.
  uint8_t id = Id(), idSub = IdSub();
  F(id, idSub, gProducts);
}
template <void (*F)(uint8_t&, uint8_t&, int32_t&, int32_t&)>
void CapsGen() {
  uint8_t id = Id(), idSub = IdSub();
  F(id, idSub, gProducts, gExtDataStructNo);
}
// A capability decoder, which reads the reply it is handed.
template <void (*F)(const LinkBuf&, uint8_t&, uint8_t&, int32_t&)>
void RxCaps() {
  uint8_t id = Id(), idSub = IdSub();
  F(gRxBuf, id, idSub, gProducts);
}
template <void (*F)(const LinkBuf&, uint8_t&, uint8_t&, int32_t&, int32_t&)>
void RxCapsGen() {
  uint8_t id = Id(), idSub = IdSub();
  F(gRxBuf, id, idSub, gProducts, gExtDataStructNo);
}
// The buffer goes in as a non-const reference, so a decoder run this way can change gRxBuf itself.
template <void (*F)(LinkBuf&, int32_t&)>
void Block() {
  F(gRxBuf, gExtDataStructNo);
}

}  // namespace

// The order is part of the input format, since byte 0 picks the entry modulo the count. With 60
// entries, byte 15 and byte 255 both run Telem. Seeds store the index itself, so an entry added at
// the end leaves them on the same decoder, while one inserted earlier would shift them.
const ReplyDecoder kReplyDecoders[] = {
    {"Ramp", [] { Rx_Decode_Ramp(gRxBuf); }},
    {"Ramp2", [] { Rx_Decode_Ramp2(gRxBuf); }},
    {"IdleCtrl", [] { Rx_Decode_IdleCtrl(gRxBuf); }},
    {"IdleCtrl2", [] { Rx_Decode_IdleCtrl2(gRxBuf); }},
    {"IdleCtrl3", [] { Rx_Decode_IdleCtrl3(gRxBuf); }},
    {"AccCtrl", [] { Rx_Decode_AccCtrl(gRxBuf); }},
    {"AccCtrl2", [] { Rx_Decode_AccCtrl2(gRxBuf); }},
    {"AccCtrlByGen", [] { Rx_Decode_AccCtrlByGen(gRxBuf); }},
    {"Acc_ReadSettings", [] { Acc_ReadSettings(); }},
    {"Rfid", [] { Rx_Decode_Rfid(gRxBuf); }},
    {"Speedo", [] { Rx_Decode_Speedo(gRxBuf); }},
    {"Speedo2", [] { Rx_Decode_Speedo2(gRxBuf); }},
    {"Shutdown", [] { Rx_Decode_Shutdown(gRxBuf); }},
    {"Shutdown2", [] { Rx_Decode_Shutdown2(gRxBuf); }},
    {"Shutdown3", [] { Rx_Decode_Shutdown3(gRxBuf); }},
    {"Telem", [] { Rx_Decode_Telem(gRxBuf); }},
    {"Telem2", [] { Rx_Decode_Telem2(gRxBuf); }},
    {"TelemReportArea", [] { Telem_DecodeReportArea(gRxBuf); }},
    {"TelemClockArea", [] { Telem_DecodeClockArea(gRxBuf); }},
    {"TelemMaintenanceArea", [] { Telem_DecodeMaintenanceArea(gRxBuf); }},
    {"Main", [] { Rx_Decode_Main(gRxBuf); }},
    {"Main2", Block<Rx_Decode_Main2>},
    {"Main3", Block<Rx_Decode_Main3>},
    {"Blk1", Block<Rx_Decode_65_Blk1>},
    {"Blk2", Block<Rx_Decode_65_Blk2>},
    {"Blk3", Block<Rx_Decode_65_Blk3>},
    {"Blk4", Block<Rx_Decode_65_Blk4>},
    {"Blk5", Block<Rx_Decode_65_Blk5>},
    {"Blk6", Block<Rx_Decode_65_Blk6>},
    {"Blk7", Block<Rx_Decode_65_Blk7>},
    {"Ardo_DecodeMainBlock", [] { Ardo_DecodeMainBlock(nullptr); }},
    {"Ardo_ReadMainBlock", [] { Ardo_ReadMainBlock(nullptr); }},
    {"Ardo_ReadXdsBlocks", [] { Ardo_ReadXdsBlocks(nullptr); }},
    {"Ecm_Identify", Caps<Ecm_Identify>},
    {"Ecm_Decode_Id", [] {
       uint8_t address = Id(), idSub = IdSub();
       Ecm_Decode_Id(address, idSub, gProducts, gExtDataStructNo);
     }},
    {"Main4", [] { Rx_Decode_Main4(gRxBuf); }},
    {"Main5", [] { Rx_Decode_Main5(gRxBuf); }},
    {"ArdoCaps", RxCapsGen<Rx_Decode_ArdoCaps>},
    {"AccCtrlCaps", RxCaps<Rx_Decode_AccCtrlCaps>},
    {"AccCtrlCaps2", RxCaps<Rx_Decode_AccCtrlCaps2>},
    {"TessCaps", RxCaps<Rx_Decode_TessCaps>},
    {"IdleCaps", RxCaps<Rx_Decode_IdleCaps>},
    {"IdleCaps2", RxCaps<Rx_Decode_IdleCaps2>},
    {"IrRfCaps", RxCaps<Rx_Decode_IrRfCaps>},
    {"SdCaps", RxCaps<Rx_Decode_SdCaps>},
    {"SdCaps2", RxCaps<Rx_Decode_SdCaps2>},
    {"TelemCaps", RxCaps<Rx_Decode_TelemCaps>},
    {"TelemCaps1", RxCaps<Rx_Decode_TelemCaps1>},
    {"174", Caps<Rx_Decode_174>},
    {"175", Caps<Rx_Decode_175>},
    {"176", Caps<Rx_Decode_176>},
    {"177", Caps<Rx_Decode_177>},
    {"178", Caps<Rx_Decode_178>},
    {"179", Caps<Rx_Decode_179>},
    {"180", CapsGen<Rx_Decode_180>},
    {"181", Caps<Rx_Decode_181>},
    {"182", Caps<Rx_Decode_182>},
    {"184", Caps<Rx_Decode_184>},
    {"185", Caps<Rx_Decode_185>},
    {"Ranges", [] {
       // The word is the first two data bytes, high byte first: 0x12 and 0x34 give 0x1234. A reply
       // without data gives 0, as the buffer is zeroed on loading.
       uint16_t w = static_cast<uint16_t>(gRxBuf[5] << 8 | gRxBuf[6]);
       Rx_Decode_Ranges(w);
     }},
};
// Counted here because the header declares the array without a bound, so its users cannot take the
// size themselves.
const size_t kReplyDecoderCount = sizeof kReplyDecoders / sizeof kReplyDecoders[0];

size_t ReplyDecoder_Index(std::string_view name) {
  for (size_t i = 0; i < kReplyDecoderCount; ++i)
    if (name == kReplyDecoders[i].name) return i;
  return kReplyDecoderCount;
}

namespace {
// Room for 192 flags. Another size would move the reply header from offset 28 and change the
// meaning of every stored input.
constexpr size_t kFlagBytes = 24;
}  // namespace

// Takes the fields strictly in layout order, as each take starts where the last one ended. The
// result refers to an entry of the static table, so it stays valid.
const ReplyDecoder& ReplyInput_Load(const uint8_t* data, size_t size, std::vector<uint8_t>& script,
                                    bool& gen2Programmer) {
  FuzzBytes in(data, size);
  const ReplyDecoder& decoder = kReplyDecoders[in.Byte() % kReplyDecoderCount];
  const uint8_t state = in.Byte();
  const int32_t products = in.Word() & 0x1FF;
  std::vector<uint8_t> flags = in.Take(kFlagBytes);
  // An input that ends early leaves the remaining flags off.
  flags.resize(kFlagBytes, 0);

  gGen2Product = state & 1;
  // The shift binds before the mask. A state of 0x1B gives gGen2Product 1, gExtDataStructNo 5 and
  // a Gen 2 programmer.
  gExtDataStructNo = state >> 1 & 7;
  gen2Programmer = (state & 0x10) != 0;
  gProducts = products;
  size_t bit = 0;
  Pf_VisitAllFlags(gProductFeatureFlags, [&](const char*, int32_t& f) {
    // Stops the run before the index passes the flag bytes, should the flag list outgrow them.
    // Flag 10, counted from 0, is bit 2 of byte 1.
    FUZZ_CHECK(bit < kFlagBytes * 8);
    f = flags[bit / 8] >> (bit % 8) & 1;
    ++bit;
  });

  gRxBuf.fill(0);
  std::vector<uint8_t> header = in.Take(5);
  header.resize(5, 0);
  // A header asking for 200 bytes takes at most 124, and if only 10 are left, 10. The length byte
  // is then set to what arrived, before the header is copied, so that gRxBuf[4] and gReqLen agree
  // with the data.
  std::vector<uint8_t> body = in.Take(std::min<size_t>(header[4], kLinkMaxReplyData));
  header[4] = static_cast<uint8_t>(body.size());
  std::copy(header.begin(), header.end(), gRxBuf.begin());
  std::copy(body.begin(), body.end(), gRxBuf.begin() + 5);
  gReqId = gRxBuf[0];
  gReqIdSub = gRxBuf[1];
  gReqCmd = gRxBuf[2];
  gReqCmdSub = gRxBuf[3];
  gReqLen = gRxBuf[4];
  gReqOk = 1;
  script = in.Rest();
  return decoder;
}

// Must write the fields exactly as ReplyInput_Load takes them. The name has to be in the table:
// the not-found index equals the count and would load as entry 0.
std::vector<uint8_t> ReplyInput_Make(std::string_view decoder, const std::vector<uint8_t>& script) {
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(ReplyDecoder_Index(decoder)));
  // Bit 4 stays 0, so a made input runs against the G3 programmer.
  out.push_back(static_cast<uint8_t>((gGen2Product & 1) | (gExtDataStructNo & 7) << 1));
  out.push_back(static_cast<uint8_t>(gProducts & 0xFF));
  out.push_back(static_cast<uint8_t>(gProducts >> 8 & 1));
  std::vector<uint8_t> flags(kFlagBytes, 0);
  size_t bit = 0;
  Pf_VisitAllFlags(gProductFeatureFlags, [&](const char*, int32_t& f) {
    // Any nonzero flag is stored as one set bit and loads back as 1.
    if (f) flags[bit / 8] = static_cast<uint8_t>(flags[bit / 8] | 1 << (bit % 8));
    ++bit;
  });
  out.insert(out.end(), flags.begin(), flags.end());
  out.insert(out.end(), gRxBuf.begin(), gRxBuf.begin() + 5 + std::min<int>(gRxBuf[4], kLinkMaxReplyData));
  out.insert(out.end(), script.begin(), script.end());
  return out;
}
