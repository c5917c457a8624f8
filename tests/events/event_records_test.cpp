// The event code tables, the reverse lookup and the fifteen sort orders.
#include <gtest/gtest.h>

#include "events/event_records.h"

namespace {

// One lookup by main and sub code with both expected texts. They are compared blank for blank, so
// the padding inside the quotes is part of the expectation.
struct NameCase {
  int main, sub;
  const char* mainName;
  const char* subName;
};

// The dashes stand for a code without a name. They can appear in the sub name alone, as for 9/8,
// or in both names, as for 4/1. Codes 0 and 26 check just outside the range 1 to 25.
const NameCase kNames[] = {
    {1, 1, "Reset   ", "Impact_Reset"},
    {2, 4, "Impact  ", "Soft_z     "},
    {3, 4, "Operator", "Oper_Expired"},
    {9, 5, "Crit_Par", "Fuel_Level  "},
    {9, 6, "Crit_Par", "Battery_Vlt "},
    {9, 7, "Crit_Par", "Soot_Load   "},
    {9, 8, "Crit_Par", "  ----  "},  // a sub code not in the list
    {10, 3, "Crit_Par2", "Idle_Time"},
    {15, 12, "Faults  ", "HTTP_Fault "},
    {16, 1, "I/O_Ctrl", "I/O_Control  "},
    {20, 9, "VCM_D2  ", "VCM_D2  "},  // 19 to 25: the main name for every sub code
    {25, 0, "OCM_D1  ", "OCM_D1  "},
    {4, 1, "  ----  ", "  ----  "},
    {5, 1, "  ----  ", "  ----  "},
    {17, 1, "  ----  ", "  ----  "},  // named only by the reverse table
    {18, 1, "  ----  ", "  ----  "},
    {0, 3, "  ----  ", "  ----  "},
    {26, 1, "  ----  ", "  ----  "},
};

// Every field but the record number keeps its default, so two such records differ only in the
// order by RecordNo until a test sets more.
EvtRecord Rec(int recordNo) {
  EvtRecord r;
  r.RecordNo = recordNo;
  return r;
}

}  // namespace

TEST(EventNames, MainAndSubNamesOfTheTables) {
  for (const auto& c : kNames) {
    EXPECT_EQ(EvtLog_EventName(1, c.main, c.sub), c.mainName) << c.main << "/" << c.sub;
    EXPECT_EQ(EvtLog_EventName(2, c.main, c.sub), c.subName) << c.main << "/" << c.sub;
  }
}

TEST(EventNames, TheTableLookupChoosesItsCodes) {
  // This record is 3/2, unlike the codes passed in the first calls, so a result taken from the
  // wrong source shows up as "Operator" or "Oper_Logout".
  gEventRecords[7].MainEvent = 3;
  // The last three arguments are the main-only code, the main code and the sub code. With 9, 2, 1
  // the name comes from 2/1 and the 9 is ignored.
  gEventRecords[7].SubEvent = 2;
  // Main and sub code given.
  EXPECT_EQ(EvtLog_EventNameTable(2, 7, gEventRecords, 9, 2, 1), "Impct_x-y  ");
  // Main code 0: the main-only code with sub code 0.
  EXPECT_EQ(EvtLog_EventNameTable(1, 7, gEventRecords, 11, 0, 5), "Alrm_Par");
  // The 5 passed as sub code plays no part while the main code is 0: the lookup is 11/0, which has
  // no sub name.
  EXPECT_EQ(EvtLog_EventNameTable(2, 7, gEventRecords, 11, 0, 5), "  ----  ");
  // Neither: the record at the index.
  EXPECT_EQ(EvtLog_EventNameTable(1, 7, gEventRecords, 0, 0, 0), "Operator");
  EXPECT_EQ(EvtLog_EventNameTable(2, 7, gEventRecords, 0, 0, 0), "Oper_Logout");
  // An index outside the records names nothing (and reads nothing).
  EXPECT_EQ(EvtLog_EventNameTable(1, 3501, gEventRecords, 0, 0, 0), "  ----  ");
  EXPECT_EQ(EvtLog_EventNameTable(1, -1, gEventRecords, 0, 0, 0), "  ----  ");
}

TEST(EventNames, ReverseLookupIsExactTrailingBlanksIncluded) {
  EXPECT_EQ(EvtLog_EventCode(1, "Reset   "), 1);
  // Without its three trailing blanks the name matches nothing, and 0 is the answer for no match.
  EXPECT_EQ(EvtLog_EventCode(1, "Reset"), 0);
  EXPECT_EQ(EvtLog_EventCode(1, "E-Mail  "), 17);
  EXPECT_EQ(EvtLog_EventCode(1, "MQTT_Msg"), 18);
  EXPECT_EQ(EvtLog_EventCode(1, "OCM_D1  "), 25);
  EXPECT_EQ(EvtLog_EventCode(1, " No Selection"), 0);
  // Every name of the forward table comes back to its code.
  for (int code = 1; code <= 25; ++code) {
    // Several codes, among them 4, 5, 17 and 18, share the dashes, so that text cannot lead back
    // to one code and is skipped.
    const std::string name = EvtLog_EventName(1, code, 1);
    if (name != "  ----  ") {
      EXPECT_EQ(EvtLog_EventCode(1, name), code) << name;
    }
  }
}

TEST(EventSort, ComparatorsDecideOnTheirKeysInOrder) {
  // Each setter changes a default record, so only the fields named in a row can decide the result.
  // The wanted value is exactly -1 or 1, not just a sign.
  struct Case {
    int comparator;
    void (*setA)(EvtRecord&);
    void (*setB)(EvtRecord&);
    int want;
  };
  // Rows with two differing fields pin the order of the keys. Comparator 2 puts company before
  // facility, while 3 puts facility first: facility 1 sorts before 2 although its company is
  // higher. In 9 the hour outranks the year, so hour 1 of year 30 precedes hour 2.
  const Case cases[] = {
      {14, [](EvtRecord& r) { r.EventData = -5; }, [](EvtRecord& r) { r.EventData = 3; }, -1},
      {13, [](EvtRecord& r) { r.SettingsVersion = {9, 9, 9, 1}; }, [](EvtRecord& r) { r.SettingsVersion = {1, 0, 0, 2}; },
       -1},  // 1.9.9.9 before 2.0.0.1
      {2, [](EvtRecord& r) { r.CompanyId = 2; }, [](EvtRecord& r) { r.CompanyId = 1; r.FacilityCode = 9; }, 1},
      {3, [](EvtRecord& r) { r.CompanyId = 2; r.FacilityCode = 1; }, [](EvtRecord& r) { r.FacilityCode = 2; }, -1},
      {4, [](EvtRecord& r) { r.VehicleId = 9; }, [](EvtRecord& r) { r.FacilityCode = 1; }, -1},
      {6, [](EvtRecord& r) { r.MainEvent = 11; }, [](EvtRecord& r) { r.MainEvent = 2; }, -1},  // "Alrm_Par" < "Impact  "
      {6, [](EvtRecord& r) { r.MainEvent = 9; }, [](EvtRecord& r) { r.MainEvent = 10; }, -1},  // "Crit_Par" prefix
      {7, [](EvtRecord& r) { r.MainEvent = 3; r.SubEvent = 1; }, [](EvtRecord& r) { r.MainEvent = 2; r.SubEvent = 1; },
       1},  // "Oper_Login " after "Impct_x-y  "
      {8, [](EvtRecord& r) { r.Year = 24; r.Second = 9; }, [](EvtRecord& r) { r.Year = 25; }, -1},
      {9, [](EvtRecord& r) { r.Year = 30; r.Hour = 1; }, [](EvtRecord& r) { r.Hour = 2; }, -1},
      {9, [](EvtRecord& r) { r.Second = 2; }, [](EvtRecord& r) { r.Second = 1; }, 1},
      {10, [](EvtRecord& r) { r.UserAuth = 200; }, [](EvtRecord& r) { r.UserAuth = 3; }, 1},
      {11, [](EvtRecord& r) { r.OperatorId = 0xFFFFFF; }, [](EvtRecord& r) { r.OperatorId = 1; }, 1},
      {12, [](EvtRecord& r) { r.VehicleId = 1; r.HourMeter = 9; }, [](EvtRecord& r) { r.VehicleId = 2; }, -1},
      {15, [](EvtRecord& r) { r.TagCount = 20; }, [](EvtRecord& r) { r.TagCount = 3; }, 1},
      {1, [](EvtRecord& r) { r.RecordNo = -1; }, [](EvtRecord& r) { r.RecordNo = 1; }, -1},
  };
  for (const auto& c : cases) {
    EvtRecord a, b;
    c.setA(a);
    c.setB(b);
    const EventRecCompare cmp = EventRec_Comparator(c.comparator);
    ASSERT_NE(cmp, nullptr);
    EXPECT_EQ(cmp(a, b), c.want) << "comparator " << c.comparator;
    // Swapping the arguments must flip the result; a comparator that broke this would give a sort
    // no consistent order.
    EXPECT_EQ(cmp(b, a), -c.want) << "comparator " << c.comparator;
  }
  // Equal keys compare 0 both ways, for every comparator.
  EvtRecord a, b;
  a.ImpactWord1 = 5;  // not a key of any order
  for (int n = 1; n <= 15; ++n) {
    EXPECT_EQ(EventRec_Comparator(n)(a, b), 0) << n;
    EXPECT_EQ(EventRec_Comparator(n)(b, a), 0) << n;
  }
  EXPECT_EQ(EventRec_Comparator(0), nullptr);
  EXPECT_EQ(EventRec_Comparator(16), nullptr);
}

TEST(EventSort, SortingByRecordNoRestoresTheReadingOrder) {
  EvtLog_Reset();
  const int n = 50;
  for (int i = 1; i <= n; ++i) {
    gEventRecords[i] = Rec(i);
    // The values run from -5 to 5 and repeat every 11 records: records 1 and 12 both get -1. The
    // sorts therefore meet ties as well as negative numbers.
    gEventRecords[i].EventData = (i * 37) % 11 - 5;
    gEventRecords[i].MainEvent = static_cast<uint8_t>(i % 26);
    gEventRecords[i].CompanyId = static_cast<uint16_t>(i % 3);
  }
  gEventRecords[n + 1] = Rec(999);  // beyond the count: left alone
  for (int column = 2; column <= 15; ++column) {
    EvtLog_SortRecords(gEventRecords, n, EventRec_Comparator(column));
    // Records start at index 1, so the first pair is 1 and 2. Equal neighbours are allowed, since
    // many records share a key.
    for (int i = 2; i <= n; ++i)
      EXPECT_LE(EventRec_Comparator(column)(gEventRecords[i - 1], gEventRecords[i]), 0) << column;
    EvtLog_SortRecords(gEventRecords, n, EventRec_Compare1);
    // Finding each number from 1 to 50 in its own slot also shows that the column sort neither
    // lost nor doubled a record. The next column then starts from the same order.
    for (int i = 1; i <= n; ++i) ASSERT_EQ(gEventRecords[i].RecordNo, i) << "after column " << column;
  }
  EXPECT_EQ(gEventRecords[n + 1].RecordNo, 999);
}

TEST(EventRecords, SettingsVersionIsLeastSignificantByteFirst) {
  // The first element is the low byte: 4 + 3 * 0x100 + 2 * 0x10000 + 1 * 0x1000000 gives
  // 0x01020304, and the conversion back must restore the same four bytes.
  const SettingsVersionBytes v = {4, 3, 2, 1};  // shown 1.2.3.4
  EXPECT_EQ(SettingsVersion_Value(v), 0x01020304u);
  EXPECT_EQ(SettingsVersion_FromValue(0x01020304u), v);
}
