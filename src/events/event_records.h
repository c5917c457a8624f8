// The event log in memory: the event records with their tag data, the
// counters beside them, the event-log header and the event check list; the
// event code tables that name main and sub event codes; the fifteen sort
// orders of the records.
//
// BigQuill and QuillMini modules keep their event log as a run of 16-byte
// entries, each an event or one of the tag entries that follow an event
// (multi-byte fields little-endian):
//
//   raw event
//   OFFSET  SIZE  MEANING
//   0       1     user access authority of the operator
//   1       1     main event code
//   2       3     operator ID
//   5       3     facility code
//   8       2     packed date: (year - 2000) x 512 + month x 32 + day
//   10      1     tag count: tag entries that follow this event
//   11      1     hour
//   12      1     minute
//   13      1     sub event code
//   14      2     event data: signed for main event 2 (impact), else unsigned
//
//   tag entry (EventTag)
//   0       1     the entry's first byte, kept unchanged (Kind)
//   1       1     main event code of the tag
//   2       14    Data_1 to Data_7, unsigned 16-bit words
//
// In the first tag of an event whose tag main code is 7, 9, 11, 12 or 15,
// bytes 12-15 (Data_6 low half, Data_7 high half) carry the hour meter in
// thousandths of an hour.
//
// Every reader (the module, the event-log file, the database) replaces the
// log whole: it fills records from 1 up and leaves their number in
// gEventRecordCount. A record's tag data live at the index of its RecordNo,
// not at its position: sorting moves records and leaves the tag data where
// they are, and a sort by RecordNo (EventRec_Compare1) brings every record
// back to its tag data. Users read tag slots 1 to min(TagCount, 15); a tag
// entry after the 15th overwrites slot 15.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "settings/checklist_item.h"
#include "settings/telematics_settings.h"

constexpr int32_t kEventRecordMax = 3500;  // records, tag blocks, impact entries
constexpr int32_t kEventTagSlots = 15;     // tag entries kept per record
constexpr int32_t kEventByteMax = 60000;   // bytes of module event memory kept
constexpr int32_t kEventChecklistMax = 64;

#pragma pack(push, 1)
struct EventTag {
  uint8_t Kind = 0;       // the entry's first byte (0 for tags read back from a file or the database)
  uint8_t MainEvent = 0;  // main event code of the tag
  uint16_t Data[7] = {};  // Data_1 .. Data_7
};
#pragma pack(pop)
static_assert(sizeof(EventTag) == 16, "EventTag is one 16-byte entry");

// Four bytes of a settings version; as a number the first byte is the
// least significant, shown most significant first ("1.2.3.4" is {4, 3, 2, 1}).
using SettingsVersionBytes = std::array<uint8_t, 4>;
uint32_t SettingsVersion_Value(const SettingsVersionBytes& v);
SettingsVersionBytes SettingsVersion_FromValue(uint32_t value);

struct EvtRecord {
  uint8_t UserAuth = 0;        // user access authority
  uint8_t MainEvent = 0;
  uint32_t FacilityCode = 0;   // 24 bits from a module
  uint32_t OperatorId = 0;     // 24 bits from a module
  uint8_t Year = 0;            // year - 2000
  uint8_t Month = 0;
  uint8_t Day = 0;
  uint8_t TagCount = 0;        // tag entries the event had; may exceed 15
  uint8_t Hour = 0;
  uint8_t Minute = 0;
  uint8_t Second = 0;
  uint8_t SubEvent = 0;
  int32_t EventData = 0;       // sign-extended for main event 2, else zero-extended
  uint16_t CompanyId = 0;      // Co_Id
  uint16_t VehicleId = 0;      // Veh_ID
  uint16_t GroupId = 0;        // Grp_Id (keys the vehicle model)
  SettingsVersionBytes SettingsVersion = {};
  uint32_t HourMeter = 0;      // thousandths of an hour
  int32_t RecordNo = 0;        // 1-based reading order; index of the tag data
  int32_t LoggedCount = 0;     // 16-byte entries read for this log
  uint16_t ImpactWord1 = 0;    // the impact-sensor screen's own reading
  uint16_t ImpactWord2 = 0;
};

// The tag data of one record: slots 1 to 15 (slot 0 unused).
using EventTagBlock = std::array<EventTag, kEventTagSlots + 1>;

// The event-log header: who the log belongs to. Texts hold at most 31
// characters (32-character zero-terminated fields in the files).
struct EventLogHeader {
  uint16_t CompanyId = 0;
  uint32_t FacilityId = 0;
  uint16_t VehicleId = 0;
  uint16_t GroupId = 0;
  uint32_t HourMeter = 0;  // hours, a whole number
  SettingsVersionBytes SettingsVersion = {};
  std::string CompanyName, FacilityName, Vin, VehicleModel;
  // The event chosen in the event log window, for the event data window.
  std::string SelCompanyName, SelFacilityName, SelVin, SelVehicleModel;
};
constexpr size_t kEventHeaderTextMax = 31;

struct EventChecklistEntry {
  ChecklistItemRec Item;  // codes and text (at most 63 characters)
  uint32_t DataWindowFlag = 0;
  int32_t EventRecNo = 0;  // entry 1: the record the check list belongs to
};

// ---- The shared log (arrays indexed from 1; element 0 is not used) ----

extern std::array<uint8_t, kEventByteMax + 1> gEventBytes;  // byte k = memory offset k - 1
extern std::array<EvtRecord, kEventRecordMax + 1> gEventRecords;
extern std::array<EventTagBlock, kEventRecordMax + 1> gEventRecordTexts;
extern std::array<std::array<uint8_t, 16>, kEventRecordMax + 1> gEventAux16;  // impact-sensor screen
extern int32_t gEventRecordCount;
extern int32_t gEventReadCount;  // 16-byte entries to read from the module
// Entries the module reports stored, as its identity block gives it.
inline uint16_t& gEventStoredCount = gTelemCur.EventCount;

extern EventLogHeader gEventLogHeader;
extern std::array<EventChecklistEntry, kEventChecklistMax + 1> gEventChecklist;
extern int32_t gEventChecklistCount;
extern int32_t gEventChecklistOk;  // 1 when a check list belongs to the log in memory

// The index of a record's tag data: its RecordNo, or its position when the
// RecordNo is no index of the tag data.
int32_t EvtLog_TagIndex(const EvtRecord& record, int32_t position);

// Puts the log, the header and the check list back to their start values.
void EvtLog_Reset();

// ---- Event names ----

// The main (kind 1) or sub (any other kind: 2) event name of the codes. Main
// code 0 and codes not in the tables give "  ----  ".
std::string EvtLog_EventName(int32_t kind, int32_t mainCode, int32_t subCode);
// The name of codes chosen thus: main and sub code when the main code is not
// 0; otherwise the main-only code with sub code 0 when that is not 0;
// otherwise MainEvent and SubEvent of records[index] (index 0 to 3500; any
// other index gives "  ----  ").
std::string EvtLog_EventNameTable(int32_t kind, int32_t index, const std::array<EvtRecord, kEventRecordMax + 1>& records,
                                  int32_t mainOnly, int32_t mainCode, int32_t subCode);
// The main event code of a main event name (exact, trailing blanks
// included; "E-Mail  " 17 and "MQTT_Msg" 18 too); 0 for any other text.
int32_t EvtLog_EventCode(int32_t kind, const std::string& name);

// ---- Sort orders ----

// -1 when a sorts before b, 1 after, 0 when every key is equal. 1: RecordNo;
// 2 to 15: the event list's columns (see event_sort.cpp for the keys).
using EventRecCompare = int32_t (*)(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare1(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare2(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare3(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare4(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare5(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare6(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare7(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare8(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare9(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare10(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare11(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare12(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare13(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare14(const EvtRecord& a, const EvtRecord& b);
int32_t EventRec_Compare15(const EvtRecord& a, const EvtRecord& b);
// EventRec_Compare1 to EventRec_Compare15 by number; nullptr for any other.
EventRecCompare EventRec_Comparator(int number);
// Sorts records 1 to count (at most 3500) ascending with compare.
void EvtLog_SortRecords(std::array<EvtRecord, kEventRecordMax + 1>& records, int32_t count, EventRecCompare compare);
