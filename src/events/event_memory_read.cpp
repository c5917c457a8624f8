// Reading the module's event memory (see event_memory_read.h).
#include "events/event_memory_read.h"

#include <algorithm>

#include "events/event_log_file.h"
#include "events/event_records.h"
#include "foundation/bytes.h"
#include "foundation/packed_date.h"
#include "link/checklist_read.h"
#include "link/corvan_commands.h"

// Reads the module's event memory into gEventBytes and turns it into the same records, tag slots
// and check list that the text-file reader fills. EvtLog_ReadFromModule first fetches the bytes
// with ReadChunks and, only if no request failed, lets Convert rebuild the records; a failed
// request leaves them untouched and returns 0. gEventReadCount goes in as the number of 16-byte
// entries wanted and comes out as the number received. Bytes, records and tags are counted from 1.
int32_t gEventChunkCount = 0;
int32_t gEventChunkRest = 0;
int32_t gEventMemOffset = 0;
int32_t gEventChunkBytes = 0;
int32_t gEventByteIndex = 0;

namespace {

constexpr int32_t kEntryBytes = 16;
constexpr int32_t kChunkEntries = 7;
constexpr int32_t kChunkBytes = kChunkEntries * kEntryBytes;
constexpr int32_t kReadEntriesMax = 1024;

// The chunks of gEventReadCount entries into gEventBytes. False when a chunk
// failed; a short chunk ends the memory and sets gEventReadCount.
bool ReadChunks() {
  // 20 entries are 320 bytes: two chunks of 112 and a rest of 6 entries, 96 bytes, fetched in the
  // extra last pass. With 14 entries the rest is 0 and that pass stops at once.
  gEventChunkCount = kEntryBytes * gEventReadCount / kChunkBytes;
  gEventChunkRest = std::max(gEventReadCount - kChunkEntries * gEventChunkCount, 0);
  gEventMemOffset = 0;
  for (int32_t chunk = 1; chunk <= gEventChunkCount + 1; ++chunk) {
    gEventChunkBytes = chunk <= gEventChunkCount ? kChunkBytes : kEntryBytes * gEventChunkRest;
    if (gEventChunkBytes == 0) break;
    gTxBuf[7] = static_cast<uint8_t>(gEventChunkBytes);
    const auto offset = static_cast<uint16_t>(gEventMemOffset);
    if (!Corvan_Request(EcmAddr_BigQuill, Cmd_ReadEventLog, 3, static_cast<uint8_t>(offset),
                        static_cast<uint8_t>(offset >> 8)))
      return false;
    // An answer longer than asked for is cut, so the copy stays inside the part of gEventBytes
    // meant for this chunk.
    const int32_t got = std::min<int32_t>(gReqLen, gEventChunkBytes);
    Mem_Copy(&gEventBytes[static_cast<size_t>(gEventMemOffset) + 1], &gRxBuf[5], got);
    gEventMemOffset += got;
    if (got < gEventChunkBytes) {
      // The module has no more: keep the whole entries it sent.
      gEventReadCount = gEventMemOffset / kEntryBytes;
      break;
    }
  }
  return true;
}

// Takes the lowest byte first: 34 12 in memory gives hexadecimal 1234.
uint32_t Le(int32_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | gEventBytes[static_cast<size_t>(at + i)];
  return v;
}

// Record n from the event entry whose first byte is at gEventBytes[at].
void FillRecord(EvtRecord& r, int32_t n, int32_t at) {
  r = EvtRecord{};
  r.UserAuth = gEventBytes[static_cast<size_t>(at)];
  r.MainEvent = gEventBytes[static_cast<size_t>(at + 1)];
  r.OperatorId = Le(at + 2, 3);
  r.FacilityCode = Le(at + 5, 3);
  const auto date = static_cast<uint16_t>(Le(at + 8, 2));
  r.Year = Date16_Year(date);
  r.Month = Date16_Month(date);
  r.Day = Date16_Day(date);
  r.TagCount = gEventBytes[static_cast<size_t>(at + 10)];
  r.Hour = gEventBytes[static_cast<size_t>(at + 11)];
  r.Minute = gEventBytes[static_cast<size_t>(at + 12)];
  r.SubEvent = gEventBytes[static_cast<size_t>(at + 13)];
  const auto data = static_cast<uint16_t>(Le(at + 14, 2));
  // Only impacts are signed: the same two bytes FFFE mean -2 there and 65534 for other events.
  r.EventData = r.MainEvent == 2 ? static_cast<int16_t>(data) : static_cast<int32_t>(data);
  r.VehicleId = static_cast<uint16_t>(gTelemNew.AssignedVehicleID);
  r.RecordNo = n;
  r.LoggedCount = gEventReadCount;
  const bool login = r.MainEvent == 3 && (r.SubEvent == 1 || r.SubEvent == 2);
  if (r.MainEvent == 1 || r.MainEvent == 13 || login) r.HourMeter = static_cast<uint32_t>(1000 * r.EventData);
}

bool EventMemoryReadCarriesHourMeter(uint8_t tagMain) {
  return tagMain == 7 || tagMain == 9 || tagMain == 11 || tagMain == 12 || tagMain == 15;
}

int32_t Convert() {
  gEventChecklistOk = 0;
  gEventChecklistCount = 0;
  gEventChecklist[1].EventRecNo = 255;
  // Position alone tells tags from events: the TagCount of an event says how many of the next
  // entries are its tags.
  int32_t n = 0, tagsExpected = 0, slot = 1;
  gEventByteIndex = 1;
  for (int32_t e = 0; e < gEventReadCount; ++e, gEventByteIndex += kEntryBytes) {
    if (tagsExpected == 0) {
      EvtRecord& r = gEventRecords[static_cast<size_t>(++n)];
      FillRecord(r, n, gEventByteIndex);
      gEventRecordTexts[static_cast<size_t>(n)] = EventTagBlock{};
      tagsExpected = r.TagCount;
      slot = 1;
      continue;
    }
    EventTag& tag = gEventRecordTexts[static_cast<size_t>(n)][static_cast<size_t>(slot)];
    // The raw copy needs EventTag to keep the size and byte layout of a memory entry.
    Mem_Copy(&tag, &gEventBytes[static_cast<size_t>(gEventByteIndex)], kEntryBytes);
    if (slot == 1 && EventMemoryReadCarriesHourMeter(tag.MainEvent)) gEventRecords[static_cast<size_t>(n)].HourMeter = Le(gEventByteIndex + 12, 4);
    --tagsExpected;
    // Surplus tags overwrite the last slot, while tagsExpected still counts them so that the next
    // event is found at the right entry.
    slot = std::min(slot + 1, kEventTagSlots);
  }
  return n;
}

void EventMemoryReadReadChecklist() {
  gEventChecklistOk = 0;
  gEventChecklistCount = 0;
  std::vector<ChecklistItemRec> work(kChecklistReadMax + 2);
  int32_t engineOff = 0, engineOn = 0;
  gEventChecklistOk = Checklist_ReadFromEcm(work.data(), engineOff, engineOn);
  if (gEventChecklistOk != 0) {
    gEventChecklistCount = std::clamp(engineOff + engineOn, 0, std::min(kEventChecklistMax, kChecklistReadMax));
    for (int32_t i = 1; i <= gEventChecklistCount; ++i) {
      EventChecklistEntry& entry = gEventChecklist[static_cast<size_t>(i)];
      entry = EventChecklistEntry{};
      Mem_Copy(&entry.Item, &work[static_cast<size_t>(i)], sizeof(ChecklistItemRec));
    }
  }
  gEventChecklist[1].EventRecNo = 255;
}

}  // namespace

int32_t EvtLog_ReadFromModule() {
  gEventReadCount = std::clamp(gEventReadCount, 0, kReadEntriesMax);
  if (!ReadChunks()) return 0;
  const int32_t n = Convert();
  EvtLog_NumberRepeats(n, gEventRecords);
  // Has to follow Convert, which sets the check-list flag and count back to 0.
  EventMemoryReadReadChecklist();
  return n;
}
