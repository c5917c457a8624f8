// The event-log text file (EventLogFile): a fixed-column report of the event log in memory
// (event_records.h) for people to read, which the reader takes apart again
// by blank-separated fields. Lines end in CR LF; columns count from 1.
//
//   line      content
//   1         30 blanks, "BigQuill/QuillMini Event Log"
//   2, 4      " "
//   3         25 blanks, date and time of record 1: MM-DD-YYYY, HH:MM:00
//   5         5 blanks, "Company Name: " name
//   6         5 blanks, "Facility ID: " id ", Facility Name: " name
//   7         5 blanks, "Vehicle ID: " id ", Group ID: " id ", Settings Version: " a.b.c.d
//   8         5 blanks, "VIN: " vin
//   9         5 blanks, "Vehicle Model: " model
//   10        5 blanks, "Hr Meter: " hours
//   11, 13    " "
//   12        5 blanks, "Logged Events (Saved): " LoggedCount of record 1
//   14, 15    the column heads and their dashes
//   16 on     per record: its event line, then one tag line per tag slot
//             1 to min(TagCount, 15)
//   then      " ", and when a check list belongs to the log "<CKL>", " "
//             and one line per check-list entry; last "<EOF>"
//
// Event line columns: user 3, main code 15, main name 27, sub code 38, sub
// name 51, facility 65-67 (ends at 77), operator 80-82 (ends at 92), date 97,
// time 110, event data 120 (impacts in g with " [g]"), vehicle 137-138 (ends
// at 145), hour meter 149-150 (hours, three decimals). Tag line: first byte
// 3, main code 15, main name 27, Data_1 to Data_7 at 51, 61, ... 111.
// Check-list line: 5 blanks, " code1 ", 5 blanks, " code2 ", 5 blanks, text.
//
// The reader also takes an older form whose line 12 begins "Logged Events:"
// (two-digit years, no vehicle or hour meter after the event data; company,
// vehicle, group and settings version from the header).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "events/event_records.h"
#include "platform/ui/ui.h"

extern int32_t gEventChecklistNo;          // sub event of the file's first check-list event
extern int32_t gEventFileChecklistLines;   // check-list lines the file held
extern std::array<std::string, kEventChecklistMax + 1> gEventFileChecklistText;  // their texts, 1 to 64
extern int32_t gEventLogIndex;             // the writer's record index

// Writes the log in memory to a file the user chooses (sorting the records
// back into RecordNo order; date and time fields above 99 become 99).
void EvtLog_SaveTextFile(UiHandle hDlg);
// Loads a file the user chooses into the log in memory; returns the number
// of records loaded (0 when nothing was loaded), also left in
// gEventRecordCount except after the empty-file messages. A file that loads
// no event (its count 0, or no event line after the column heads) is
// refused with a message and changes nothing: the header is replaced only
// together with the records. At most 3,500 records and 15 tag slots per
// record are kept; a file with more says so.
int32_t EvtLog_OpenTextFile(UiHandle hDlg);
// Numbers events that repeat within one minute: record i with the same main
// and sub event, date, hour and minute as record i - 1 gets the second of
// record i - 1 plus one, but never more than 59, so that every time stays a
// time of day and the seconds never go back: a run of 61 or more ends in
// seconds 59. Returns 1.
int32_t EvtLog_NumberRepeats(int32_t count, std::array<EvtRecord, kEventRecordMax + 1>& records);
