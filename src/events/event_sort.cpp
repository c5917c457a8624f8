// The fifteen sort orders of the event records (see event_records.h).
//
// Each comparator compares its keys in order, all ascending; the first key
// that differs decides. Numbers compare unsigned except RecordNo and
// EventData (signed 32-bit); SettingsVersion compares as one unsigned 32-bit
// number (first byte least significant); event names compare byte by byte
// as unsigned values, a name that begins another sorting first.
//
//   comparator  list column            keys
//   1           (file writer)          RecordNo
//   2           company name           CompanyId, FacilityCode
//   3           facility name          FacilityCode
//   4           vehicle ID             CompanyId, FacilityCode, VehicleId
//   5           vehicle model          CompanyId, FacilityCode, GroupId
//   6           main event             CompanyId, FacilityCode, main name, sub name
//   7           event parameter        CompanyId, FacilityCode, sub name
//   8           date                   CompanyId, FacilityCode, Year, Month, Day, Hour, Minute, Second
//   9           time                   CompanyId, FacilityCode, Hour, Minute, Second
//   10          user authority         CompanyId, FacilityCode, UserAuth
//   11          operator ID            CompanyId, FacilityCode, OperatorId
//   12          hour meter             CompanyId, FacilityCode, VehicleId, HourMeter
//   13          settings version       CompanyId, FacilityCode, SettingsVersion
//   14          event data             EventData
//   15          record length          CompanyId, FacilityCode, TagCount
#include <algorithm>

#include "events/event_records.h"

namespace {

template <class T>
int32_t Cmp(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Byte strings as unsigned bytes; a prefix sorts first.
int32_t CmpName(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return Cmp(a.size(), b.size());
}

// The first non-zero of the key comparisons, in order.
template <class... Keys>
int32_t First(Keys... keys) {
  int32_t r = 0;
  ((r = r != 0 ? r : keys()), ...);
  return r;
}

int32_t Place(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Cmp(a.CompanyId, b.CompanyId); }, [&] { return Cmp(a.FacilityCode, b.FacilityCode); });
}

int32_t Clock(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Cmp(a.Hour, b.Hour); }, [&] { return Cmp(a.Minute, b.Minute); },
               [&] { return Cmp(a.Second, b.Second); });
}

std::string MainName(const EvtRecord& r) { return EvtLog_EventName(1, r.MainEvent, r.SubEvent); }
std::string SubName(const EvtRecord& r) { return EvtLog_EventName(2, r.MainEvent, r.SubEvent); }

}  // namespace

int32_t EventRec_Compare1(const EvtRecord& a, const EvtRecord& b) { return Cmp(a.RecordNo, b.RecordNo); }

int32_t EventRec_Compare2(const EvtRecord& a, const EvtRecord& b) { return Place(a, b); }

int32_t EventRec_Compare3(const EvtRecord& a, const EvtRecord& b) { return Cmp(a.FacilityCode, b.FacilityCode); }

int32_t EventRec_Compare4(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Place(a, b); }, [&] { return Cmp(a.VehicleId, b.VehicleId); });
}

int32_t EventRec_Compare5(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Place(a, b); }, [&] { return Cmp(a.GroupId, b.GroupId); });
}

int32_t EventRec_Compare6(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Place(a, b); }, [&] { return CmpName(MainName(a), MainName(b)); },
               [&] { return CmpName(SubName(a), SubName(b)); });
}

int32_t EventRec_Compare7(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Place(a, b); }, [&] { return CmpName(SubName(a), SubName(b)); });
}

int32_t EventRec_Compare8(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Place(a, b); }, [&] { return Cmp(a.Year, b.Year); },
               [&] { return Cmp(a.Month, b.Month); }, [&] { return Cmp(a.Day, b.Day); },
               [&] { return Clock(a, b); });
}

int32_t EventRec_Compare9(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Place(a, b); }, [&] { return Clock(a, b); });
}

int32_t EventRec_Compare10(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Place(a, b); }, [&] { return Cmp(a.UserAuth, b.UserAuth); });
}

int32_t EventRec_Compare11(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Place(a, b); }, [&] { return Cmp(a.OperatorId, b.OperatorId); });
}

int32_t EventRec_Compare12(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Place(a, b); }, [&] { return Cmp(a.VehicleId, b.VehicleId); },
               [&] { return Cmp(a.HourMeter, b.HourMeter); });
}

int32_t EventRec_Compare13(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Place(a, b); },
               [&] { return Cmp(SettingsVersion_Value(a.SettingsVersion), SettingsVersion_Value(b.SettingsVersion)); });
}

int32_t EventRec_Compare14(const EvtRecord& a, const EvtRecord& b) { return Cmp(a.EventData, b.EventData); }

int32_t EventRec_Compare15(const EvtRecord& a, const EvtRecord& b) {
  return First([&] { return Place(a, b); }, [&] { return Cmp(a.TagCount, b.TagCount); });
}

EventRecCompare EventRec_Comparator(int number) {
  static const EventRecCompare kAll[] = {
      EventRec_Compare1,  EventRec_Compare2,  EventRec_Compare3,  EventRec_Compare4,  EventRec_Compare5,
      EventRec_Compare6,  EventRec_Compare7,  EventRec_Compare8,  EventRec_Compare9,  EventRec_Compare10,
      EventRec_Compare11, EventRec_Compare12, EventRec_Compare13, EventRec_Compare14, EventRec_Compare15};
  return number >= 1 && number <= 15 ? kAll[number - 1] : nullptr;
}

void EvtLog_SortRecords(std::array<EvtRecord, kEventRecordMax + 1>& records, int32_t count, EventRecCompare compare) {
  if (!compare || count <= 1) return;
  const int32_t n = std::min(count, kEventRecordMax);
  std::stable_sort(records.begin() + 1, records.begin() + 1 + n,
                   [compare](const EvtRecord& a, const EvtRecord& b) { return compare(a, b) < 0; });
}
