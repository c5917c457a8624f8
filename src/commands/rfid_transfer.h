// The RF-ID list between the PC and the zone receiver, in packets of 24
// entries (the entry count travels in the identification block, so the
// caller passes it in):
//
//   RfIdList_ReadFromEcm   entries 1 to count of RfEcmList from the module
//   RfIdList_WriteToEcm    RfMainList sorted, entries 1 to count to the module
//
// A packet carries 120 data bytes: the 24 IDs (4 bytes each, least
// significant first), then the 24 attribute bytes (bits 0-3 zone number,
// bit 4 transition, bit 7 zone transmitter). Packet p is addressed by the
// offset 96 x p, high byte first in frame bytes 5 and 6. Reads are Cmd 0x0F
// / CmdSub 0x82 (Len 3, frame byte 7 = 0), writes Cmd 0xF0 / CmdSub 0x82 as
// 127-byte frames (Len 0x7A), slots beyond the count padded with 0xFF.
//
// Every packet goes to the receiver's address, taken once from the reply
// in hand before the first packet (0xA1 on a Gen 2 receiver). Both return
// true when every packet was accepted; a failed packet ends the transfer
// (the link has shown why), the entries or packets before it stay. A read
// reply with fewer than 120 data bytes is a failed packet.
#pragma once

#include <cstdint>

#include "settings/rfid_lists.h"

// False without sending for a count of 0 or above RfList_Capacity.
bool RfIdList_ReadFromEcm(uint16_t count);
// The Current RF-ID list of the roads that read a receiver (READ, the CAN
// activity monitor): entries 1 to RfEcmList_Count. A list that was not read
// whole is not kept as if it were: the Current list is left empty. A failed
// exchange is told by the link's own box alone; a list short of its count
// with nothing told (a reply shorter than a packet, a count beyond the
// capacity) gets kRfListNotReadText. True when every packet was read (or the
// list is empty).
bool RfIdList_ReadCurrent();
// Above RfList_Capacity: a message and false; 0: false. Sorts entries 1 to
// RfMainList_Count of RfMainList first.
bool RfIdList_WriteToEcm(uint16_t count);

// The attribute byte of an entry as it travels (the zone number masked to
// its four bits), and the entry fields an attribute byte gives.
uint8_t RfIdRec_WireAttribute(const RfIdRec& rec);
void RfIdRec_SetFromWireAttribute(RfIdRec& rec, uint8_t attribute);

// The message of a Current list that was not read.
extern const char* const kRfListNotReadText;
// The message of a list too long to program (the module ID follows it).
extern const char* const kRfListTooLongText;
