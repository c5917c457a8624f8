// The telematics transfer: builds the module's blocks one after the other in
// gTxBuf and writes each one at once (module 0xBF, Cmd 0xF0).
//
// Frame of every block:
// OFFSET SIZE MEANING
//  0     5   request header (0xBF, 0, 0xF0, 0, Len 0x63 or 0x23)
//  5     2   the block's module address, low byte first
//  7     1   number of 32-byte units that follow: 3 or 1
//  8    96   data (32 for one unit); text blocks: three 32-byte text fields
//
// Each block starts from zeros, so no byte of an earlier block or text
// travels in a later one; block 0x000 starts from the module's own block
// 0x000 (the reply in hand), blocks 0x060, 0x0C0 and 0x0C8 from the areas
// as READ received them, each byte at its own data position (a byte no
// field holds goes back as the module holds it). A block the module does
// not accept ends the transfer with a message naming it.
#include <cstdio>

#include "settings/image_frame.h"
#include "settings/module_state.h"
#include "link/link_transact.h"
#include "link/settings_decode.h"
#include "settings/encode_bytes.h"
#include "settings/feature_flags.h"
#include "settings/telematics_blocks.h"
#include "settings/telematics_settings.h"
#include "commands/program_writers.h"

int32_t gTelem_FailedBlockAddress = -1;

namespace {

constexpr uint8_t kTelemAddress = 0xBF;

void ClearData(LinkBuf& img) {
  for (size_t k = 5; k < img.size(); ++k) img[k] = 0;
}

// The reply in hand carries block 0x000's data from reply byte 5, a block
// write from frame byte 8: the bytes block 0x000 does not write go back as
// the module sent them, three frame bytes further on.
void PrefillBlock000(LinkBuf& img) {
  if (&img == &gRxBuf) return;
  const int len = gRxBuf[4];
  for (int d = 0; 8 + d < kLinkBufSize; ++d)
    img[static_cast<size_t>(8 + d)] = d < len && 5 + d < kLinkBufSize ? gRxBuf[static_cast<size_t>(5 + d)] : 0;
}

// A structured area's block from the area as READ received it.
void PrefillArea(LinkBuf& img, int32_t address) {
  const std::vector<uint8_t>& held = Telem_StructuredAreaAsRead(address);
  for (size_t d = 0; d < held.size() && 8 + d < img.size(); ++d) img[8 + d] = held[d];
}

// Writes bytes 5-7 and sends the block; true when the module accepted it.
bool TelematicsTransferSendBlock(LinkBuf& img, int32_t address, int units) {
  gTelem_BlockAddress = address;
  img[5] = static_cast<uint8_t>(address);
  img[6] = static_cast<uint8_t>(address >> 8);
  img[7] = static_cast<uint8_t>(units);
  gReqId = kTelemAddress;
  gReqIdSub = 0;
  gReqCmd = 0xF0;
  gReqCmdSub = 0;
  gReqLen = units == 3 ? 0x63 : 0x23;
  Corvan_TransactFixed(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqOk, gReqSpare);
  return Corvan_ReplyAccepted(0xF0);
}

struct TextBlock {
  int32_t address;
  int32_t bigQuillAddress;  // 0: not sent by that layout
  std::string TelematicsSettings::*field[3];
};

const TextBlock kTextBlocks[] = {
    {0x0E0, 0x100, {&TelematicsSettings::VINNo, &TelematicsSettings::WiFiSSID, &TelematicsSettings::WiFiPassword}},
    {0x140, 0x160,
     {&TelematicsSettings::EMailServer, &TelematicsSettings::EMailPassword, &TelematicsSettings::ServerURL}},
    {0x1A0, 0x1C0,
     {&TelematicsSettings::ServerPassWord, &TelematicsSettings::WiFiUsername, &TelematicsSettings::EMailUsername}},
    {0x200, 0x220,
     {&TelematicsSettings::EMailFrom, &TelematicsSettings::EMailAddress1, &TelematicsSettings::EMailAddress2}},
    {0x260, 0x280,
     {&TelematicsSettings::EMailAddress3, &TelematicsSettings::EMailAddress4, &TelematicsSettings::EMailAddress5}},
    {0x2C0, 0x2E0,
     {&TelematicsSettings::ServerUsername, &TelematicsSettings::EMailSubject, &TelematicsSettings::EMailBody}},
    {0, 0x340,
     {&TelematicsSettings::WiFiSSID2, &TelematicsSettings::WiFiUsername2, &TelematicsSettings::WiFiPassword2}},
    {0, 0x3A0,
     {&TelematicsSettings::Company, &TelematicsSettings::FacilityName, &TelematicsSettings::VehicleModel}},
};

bool TelematicsTransferFailed(int32_t address) {
  gTelem_FailedBlockAddress = address;
  char text[96];
  std::snprintf(text, sizeof text, "Telematics block 0x%03X was not written: programming stopped.",
                static_cast<unsigned>(address));
  Msg_Box(text, " ", MsgBox_IconError);
  return false;
}

}  // namespace


int32_t Chk_Telematics_ExtDs2(LinkBuf& img) {
  gTelem_FailedBlockAddress = -1;
  const bool bigQuill = gPfTelem_BigQuill != 0;

  ClearData(img);
  PrefillBlock000(img);
  Telem_Build_Block000(img);
  if (!TelematicsTransferSendBlock(img, 0x000, 3)) return TelematicsTransferFailed(0x000) ? 1 : 0;

  struct Numeric {
    int32_t address;
    int units;
    void (*build)(LinkBuf&);
  };
  const Numeric numeric[] = {
      {0x060, 3, Telem_Build_Block060}, {0x0C0, 3, Telem_Build_Block0C0}, {0x0C8, 1, Telem_Build_Block0C8}};
  // Block 0x0C0 carries a pending clock set and its encoder takes the
  // request: the request stays for the next PROGRAM when the block is not
  // written.
  const int32_t clockPending = gTelem_ProgramEcmClock;
  for (const Numeric& b : numeric) {
    ClearData(img);
    PrefillArea(img, b.address);
    b.build(img);
    if (!TelematicsTransferSendBlock(img, b.address, b.units)) {
      if (b.address == 0x0C0) gTelem_ProgramEcmClock = clockPending;
      return TelematicsTransferFailed(b.address) ? 1 : 0;
    }
  }

  for (const TextBlock& t : kTextBlocks) {
    const int32_t address = bigQuill ? t.bigQuillAddress : t.address;
    if (address == 0) continue;
    ClearData(img);
    for (int f = 0; f < 3; ++f) Telem_Put_TextField(img, 8 + 32 * f, gTelemNew.*(t.field[f]));
    if (!TelematicsTransferSendBlock(img, address, 3)) return TelematicsTransferFailed(address) ? 1 : 0;
  }
  return 1;
}

int32_t Chk_Telematics_ExtDs1(LinkBuf& img) { return Chk_Telematics_ExtDs2(img); }
