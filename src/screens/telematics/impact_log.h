// "Export Event Log" of the impact dialog: the module's event memory read
// in chunks, unpacked into the shared event arrays, and written as the
// fixed-column "Event Log" text report.
//
// Refused before any exchange: without an impact sensor, or when the New
// event count differs from the Current one (not read and copied), "Make
// sure a BigQuill ECM is connected, and data is read & copied into
// Corvan"; with no stored event, "ECM does not have any event data
// stored". n is the New count, at most 1024 (into gEventLogCount).
//
// BigQuill (gPfTelem_BigQuill): 16-byte entries, Cmd 0x0F / 0x7F, Len 3
// to 0xBF, frame bytes 5-6 the byte address low byte first, byte 7 the
// bytes asked for: 112 per full chunk of seven entries, 16 x the rest in
// a last one. Entries are events and the data records announced by an
// event's byte 11; an event fills the gEventRecords fields the report
// shows (user code, main and sub code, facility, ID, packed date, count,
// hour, minute, ImpactWord1/2 the event value), a data record user code 0
// and its main code, and its 16 bytes into gEventAux16 (cleared for
// entries 1..n first, so a head event whose user code is 0 prints zeros).
//
// Access-control module: 13-byte entries with gPfAcc_ProgrammableAccessCodes2,
// else 11-byte ones, in 96-byte chunks to 0xAB (address high byte first,
// byte 7 = 3); with both programmable-code flags the 13-byte entries go
// into gImpactRecords20 (code, facility, card id high byte first, then
// year, month, day, hour, minute). Its report holds the header lines only.
//
// A chunk that fails (the link has shown why) or comes back shorter than
// asked or cut off ("Event data could not be read from the ECM") ends the read: the
// bytes received stay in gEventBytes, nothing is unpacked and no file is
// written.
//
// The report (the listings' save loop from gSaveFilePath: "Replace
// Existing File ?", ".txt" only, "Failure to Save Specified File:  "):
// "Event Log", today's date, "Logged Events: " n, then for a BigQuill the
// header, its underline and one line per entry, fields at fixed columns
// (a field whose column the line has passed starts a new line).
#pragma once

#include <cstdint>
#include <string>

#include "events/event_records.h"
#include "foundation/text_file_dialogs.h"
#include "platform/ui/ui.h"

// The number of entries the impact read left in the event arrays, and the
// path of the last event or impact log file (the listings' save path).
inline int32_t& gEventLogCount = gEventRecordCount;
inline std::string& gEventLogFilePath = gSaveFilePath;

// n (1 to 1024) when the entries were read, 0 when a check or a read
// failed.
int32_t ImpactLog_ReadEvents(UiHandle dlg);
// Asks for the file and writes the report of the gEventLogCount entries.
void ImpactLog_ExportText(UiHandle dlg);

// The report's names of a main code ("Impact  ") and of a head event's sub
// code ("Impct x-y  "); "" where the tables have none.
const char* ImpactLog_EventText(int32_t mainCode);
const char* ImpactLog_Event2Text(int32_t mainCode, int32_t subCode);
