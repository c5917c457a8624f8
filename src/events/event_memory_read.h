// Reading the event memory of a BigQuill or QuillMini module into the event
// records, their tag data and the check list (event_records.h).
//
// Read request, one per chunk of at most 112 bytes (7 entries), offsets
// counted from 0 upward:
//
//   frame byte  value
//   0           0xBF (the BigQuill family)
//   1           0
//   2           0x0F (read)
//   3           0x7F (event log)
//   4           3
//   5, 6        offset in the event memory, low byte first
//   7           bytes asked for: 112, or 16 x the entries of the last chunk
//
// Reply: the 5-byte header, then the memory bytes from frame byte 5 on. A
// chunk counts as read when the reply is complete and echoes 0x0F.
#pragma once

#include <cstdint>

#include "link/corvan_commands.h"

// The module address of the BigQuill family.
constexpr uint8_t EcmAddr_BigQuill = kAddrTelematics;

// Work counters of the last read (kept after the call).
extern int32_t gEventChunkCount;  // full chunks of 112 bytes
extern int32_t gEventChunkRest;   // entries of the last, partial chunk (0: none)
extern int32_t gEventMemOffset;   // offset of the next chunk
extern int32_t gEventChunkBytes;  // bytes asked for in the current chunk
extern int32_t gEventByteIndex;   // running index into gEventBytes while converting

// Reads gEventReadCount entries (0 to 1024) from the module and builds the
// records; returns their number (0 to 1024), 0 also after a failed chunk,
// when no record is built and the check list stays as it was (the link has
// shown why). The caller stores the result as gEventRecordCount.
//
// Each record takes its VehicleId from the telematics settings' assigned
// vehicle (New side), RecordNo its place, LoggedCount the entries read; the
// module's events carry no second, company, group or settings version, which
// are 0, except that events repeating within one minute are numbered through
// their seconds (EvtLog_NumberRepeats), which the event database stores
// with them. A module that answers a chunk with fewer bytes than asked
// has no more events: the read ends with the whole entries it did send, and
// gEventReadCount becomes their number.
//
// After the events the module's inspection check list is read into
// gEventChecklist (gEventChecklistOk 1 when it was read, entries capped at 64).
int32_t EvtLog_ReadFromModule();
