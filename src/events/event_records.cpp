// The event log in memory (see event_records.h): the shared arrays and
// counters, the header, the check list and the settings-version numbers.
#include "events/event_records.h"

// Holds the one shared event log in fixed-size global arrays, tied together by index alone, with
// helpers that find a record's tag data after sorting and clear everything in one go.
std::array<uint8_t, kEventByteMax + 1> gEventBytes;
std::array<EvtRecord, kEventRecordMax + 1> gEventRecords;
std::array<EventTagBlock, kEventRecordMax + 1> gEventRecordTexts;
std::array<std::array<uint8_t, 16>, kEventRecordMax + 1> gEventAux16;
int32_t gEventRecordCount = 0;
int32_t gEventReadCount = 0;

EventLogHeader gEventLogHeader;
std::array<EventChecklistEntry, kEventChecklistMax + 1> gEventChecklist;
int32_t gEventChecklistCount = 0;
int32_t gEventChecklistOk = 0;

// Widening each byte before its shift keeps a top byte of 128 or more out of the sign bit of int;
// {4, 3, 2, 1} gives 0x01020304.
uint32_t SettingsVersion_Value(const SettingsVersionBytes& v) {
  return static_cast<uint32_t>(v[0]) | static_cast<uint32_t>(v[1]) << 8 | static_cast<uint32_t>(v[2]) << 16 |
         static_cast<uint32_t>(v[3]) << 24;
}

SettingsVersionBytes SettingsVersion_FromValue(uint32_t value) {
  return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 24)};
}

// RecordNo 7 sorted to position 2 still gives 7; RecordNo 0 or 3501 gives position, which is
// returned unchecked.
int32_t EvtLog_TagIndex(const EvtRecord& record, int32_t position) {
  return record.RecordNo >= 1 && record.RecordNo <= kEventRecordMax ? record.RecordNo : position;
}

// Leaves gEventStoredCount alone, since that refers into gTelemCur.
void EvtLog_Reset() {
  gEventBytes.fill(0);
  gEventRecords.fill(EvtRecord{});
  gEventRecordTexts.fill(EventTagBlock{});
  for (auto& e : gEventAux16) e.fill(0);
  gEventRecordCount = 0;
  gEventReadCount = 0;
  gEventLogHeader = EventLogHeader{};
  gEventChecklist.fill(EventChecklistEntry{});
  gEventChecklistCount = 0;
  gEventChecklistOk = 0;
}
