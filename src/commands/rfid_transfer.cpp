// The RF-ID list transfer with the zone receiver (rfid_transfer.h).
#include "commands/rfid_transfer.h"

#include <string>

#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"

const char* const kRfListTooLongText = "The maximum number of RF IDs is exceeded, cannot store this data set. ";

const char* const kRfListNotReadText = "RF ID List Read Failed - The Current RF ID List Is Left Empty ";

namespace {

constexpr int kPerPacket = 24;
constexpr int kPacketIdBytes = 96;
constexpr int kPacketBytes = 120;

// The receiver's address from the reply in hand; the lookup leaves the
// generation as the identification found it.
uint8_t ReceiverAddress() {
  const int32_t gen2 = gGen2Product;
  const uint8_t address = Ecm_TargetId(gReqId);
  gGen2Product = gen2;
  return address;
}

int Packets(int count) { return (count + kPerPacket - 1) / kPerPacket; }

}  // namespace

uint8_t RfIdRec_WireAttribute(const RfIdRec& rec) {
  uint8_t a = static_cast<uint8_t>(rec.ZoneNo & 0x0F);
  if (rec.ZonePed != 0) a |= 0x80;
  if (rec.TransFlood != 0) a |= 0x10;
  return a;
}

void RfIdRec_SetFromWireAttribute(RfIdRec& rec, uint8_t a) {
  rec.ZoneNo = static_cast<uint8_t>(a & 0x0F);
  rec.ZonePed = static_cast<uint8_t>(a & 0x80);
  rec.TransFlood = static_cast<uint8_t>(a & 0x10);
}

namespace {

// How a list read ended: whole, at an exchange the link has already told of,
// or short of the list with nothing told (a count beyond the capacity, a
// reply that holds less than a packet).
enum class RfReadEnd { Whole, LinkTold, Untold };

RfReadEnd ReadPackets(uint16_t count) {
  if (count == 0 || count > RfList_Capacity) return RfReadEnd::Untold;
  const uint8_t address = ReceiverAddress();
  int stored = 0;
  for (int p = 0; p < Packets(count); ++p) {
    const int offset = kPacketIdBytes * p;
    gTxBuf[7] = 0;
    if (!Corvan_Request(address, Cmd_ReadRfIdList, 3, static_cast<uint8_t>(offset >> 8),
                        static_cast<uint8_t>(offset & 0xFF)))
      return RfReadEnd::LinkTold;
    if (gReqLen < kPacketBytes) return RfReadEnd::Untold;  // the reply does not hold a whole packet
    const int first = stored;
    for (int s = 0; s < kPerPacket && stored < count; ++s) {
      ++stored;
      const size_t b = 5 + 4 * static_cast<size_t>(s);
      RfEcmList[static_cast<size_t>(stored)].RfId =
          static_cast<uint32_t>(gRxBuf[b]) | (static_cast<uint32_t>(gRxBuf[b + 1]) << 8) |
          (static_cast<uint32_t>(gRxBuf[b + 2]) << 16) | (static_cast<uint32_t>(gRxBuf[b + 3]) << 24);
    }
    for (int s = 0; first + s < stored; ++s)
      RfIdRec_SetFromWireAttribute(RfEcmList[static_cast<size_t>(first + s + 1)],
                                   gRxBuf[5 + kPacketIdBytes + static_cast<size_t>(s)]);
  }
  return RfReadEnd::Whole;
}

}  // namespace

bool RfIdList_ReadFromEcm(uint16_t count) { return ReadPackets(count) == RfReadEnd::Whole; }

bool RfIdList_ReadCurrent() {
  const uint16_t count = RfEcmList_Count;
  if (count == 0) return true;
  const RfReadEnd end = ReadPackets(count);
  if (end == RfReadEnd::Whole) return true;
  // The packets before the failed one would read like the whole list (as
  // after a reset, readers go by the count).
  RfEcmList_Count = 0;
  // One failure, one box: where the link has told of the failed exchange,
  // its box is the one.
  if (end == RfReadEnd::Untold) Msg_Box(kRfListNotReadText, " ", MsgBox_IconError);
  return false;
}

bool RfIdList_WriteToEcm(uint16_t count) {
  if (count > RfList_Capacity) {
    // The number as the number-to-text conversion writes it: a blank before it.
    std::string text = kRfListTooLongText;
    text += ' ';
    text += std::to_string(gReqId);
    Msg_Box(text, "", MsgBox_TaskModal);
    return false;
  }
  if (count == 0) return false;
  RfIdList_Sort(RfMainList, RfMainList_Count);
  const uint8_t address = ReceiverAddress();
  int sent = 0;
  for (int p = 0; p < Packets(count); ++p) {
    for (int s = 0; s < kPerPacket; ++s) {
      const size_t id = 7 + 4 * static_cast<size_t>(s);
      const size_t attr = 7 + kPacketIdBytes + static_cast<size_t>(s);
      if (sent < count) {
        const RfIdRec& rec = RfMainList[static_cast<size_t>(++sent)];
        for (int k = 0; k < 4; ++k) gTxBuf[id + static_cast<size_t>(k)] = static_cast<uint8_t>(rec.RfId >> (8 * k));
        gTxBuf[attr] = RfIdRec_WireAttribute(rec);
      } else {
        for (int k = 0; k < 4; ++k) gTxBuf[id + static_cast<size_t>(k)] = 0xFF;
        gTxBuf[attr] = 0xFF;
      }
    }
    const int offset = kPacketIdBytes * p;
    gTxBuf[5] = static_cast<uint8_t>(offset >> 8);
    gTxBuf[6] = static_cast<uint8_t>(offset & 0xFF);
    if (!Corvan_RequestFixed(address, Cmd_WriteRfIdList, 0x7A)) return false;
  }
  return true;
}
