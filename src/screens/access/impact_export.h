// The impact event log export of the access/impact page: up to 1024 of the
// module's impact, reset, operator and alarm events, read from 0xAB and
// written as a readable "Event Log" text file.
//
// Refused before any exchange: without an impact sensor, or when the New
// event count differs from the Current one (the module was not read and
// copied), "Make sure an Access CTRL ECM is connected, and data is read &
// copied into Corvan"; with no event, "ECM does not have Impact/Reset data
// stored".
//
// Reads (Cmd 0x0F / 0x7F, Len 3 to 0xAB; frame bytes 5-6 the byte offset,
// high byte first, byte 7 as below; the data from reply byte 5 go into
// gEventBytes from byte 1):
//   telematics road (gPfTelem_BigQuill): 16-byte events, seven per request
//     (byte 7 = 0x70), then one request for the rest (16 x rest; 0 when the
//     count is a multiple of 7, which the module answers without data)
//   access road: 13-byte events with gPfAcc_ProgrammableAccessCodes2, else
//     11-byte ones, in 96-byte requests (byte 7 = 3) until they are covered
// The export stops at the first read that fails (the link reports it) or
// comes back shorter than asked ("Impact/Reset data could not be read from
// the ECM"), and writes no file.
//
// Event forms (bytes from 1; the 13-byte form decoded when both access-code
// flags are set, the first 11-byte form with programmable codes alone, the
// second without them; 13-byte events without programmable codes are
// stepped 13 bytes and decoded in the second 11-byte form):
//   field        16-byte        13-byte      11-byte, codes   11-byte
//   EvCode       1-2 hi first   1-2 hi       1                1
//   EvExtra                                                   2-3 hi
//   EvCardId     3-5 lo first   6-8 hi       4-6 hi           5-6 hi
//   EvFacility   6-8 lo first   3-5 hi       2-3 hi           4
//   date, time   9-13           9-13         7-11             7-11
//                (year after 2000, month, day, hour, minute)
//   EvAlarmKind  14
//   EvData       15-16 lo first
//
// The file (save loop of the listings, proposing gSaveFilePath; CR LF
// lines, text at column n): "Event Log" after 30 blanks, today's date after
// 25, "     Logged Events: " and the count, the layout's header and dashes,
// one line per event. Layouts: telematics (user code EvCode / 256; Impact,
// Reset, Operator, Alarm with the alarm kind; facility, ID, date, time,
// event data), programmable codes (user code EvCode / 256 with codes 2, else
// / 8; type EvCode AND 3), and the plain one (user code EvCode / 16, extra,
// facility, ID, date and time). The first two write a date or time field
// above 99 as 99.
#pragma once

#include <array>
#include <cstdint>

#include "platform/ui/ui.h"

#pragma pack(push, 1)
struct ImpactEventRec {
  uint16_t EvCode;
  uint16_t EvExtra;
  uint32_t EvFacility;
  uint32_t EvCardId;
  uint8_t EvYear;
  uint8_t EvMonth;
  uint8_t EvDay;
  uint8_t EvHour;
  uint8_t EvMinute;
  uint8_t EvAlarmKind;
  uint16_t EvData;
};
#pragma pack(pop)

constexpr int32_t kImpactExportMax = 1024;
constexpr int32_t kImpactRecordCount = 2500;
// The decoded events 1 to n of the last export (index 0 unused).
extern std::array<ImpactEventRec, kImpactRecordCount + 1> gImpactRecords20;

// The export; 1 when a file was written, else 0.
int32_t ImpactLog_Export(UiHandle owner);
