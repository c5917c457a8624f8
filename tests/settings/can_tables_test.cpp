// CAN identifier lists, customer device names and bit-rate records.
#include <gtest/gtest.h>

#include "settings/can_tables.h"
#include "helper_fixture.h"
#include "settings/settings_records.h"

namespace {

using CanTables = HelperFixture;
using Ids = std::vector<uint32_t>;

// Marks list entries that a function did not write; it is none of the identifiers expected below.
constexpr uint32_t kUntouched = 0xDEADBEEF;

// The first `count` entries of a list that started as eleven marker values.
Ids Counted(int32_t (*fn)(int32_t, Ids&), int32_t code, int32_t* count) {
  Ids ids(11, kUntouched);
  *count = fn(code, ids);
  // A negative count is taken as an empty list. A count may not be larger than the list, because
  // the end of the copied range is worked out from it.
  return Ids(ids.begin(), ids.begin() + std::max(*count, 0));
}

TEST_F(CanTables, IdentifiersByProtocol) {
  const Ids j1939 = {0xE00000, 0xF00300, 0xF00400, 0xF00500, 0xFED900,
                     0xFEEE00, 0xFEEF00, 0xFEF100, 0xFEF800, 0xFEFC00};
  struct Case { int32_t code; Ids ids; };
  // Three codes share one list. 0x601, 0x102 and 0x6901 give none, although 0x6901 has a list in
  // CanIds_ByProtocol2.
  const Case cases[] = {
      {0x101, j1939},
      {0x201, j1939},
      {0x301, j1939},
      {0x401, {0x000, 0x0C9, 0x0F1, 0x1F5, 0x4C1, 0x4D1}},
      {0x501, {0x000, 0x0C8, 0x201, 0x205, 0x228, 0x420, 0x430}},
      {0x601, {}},
      {0x6501, {0x000, 0x202, 0x204, 0x206, 0x212, 0x224, 0x225, 0x226}},
      {0x102, {}},
      {0x6901, {}},
  };
  for (const Case& c : cases) {
    int32_t count = -1;
    EXPECT_EQ(Counted(CanIds_ByProtocol, c.code, &count), c.ids) << std::hex << c.code;
    EXPECT_EQ(count, static_cast<int32_t>(c.ids.size())) << std::hex << c.code;
  }
  // Counted cuts the list to the count and would hide stray writes, so the whole list is checked
  // here for a code without identifiers.
  Ids ids(11, kUntouched);
  CanIds_ByProtocol(0x102, ids);
  EXPECT_EQ(ids, Ids(11, kUntouched));
}

TEST_F(CanTables, CanBasedAcceleratorListensForTheChassisRecordId) {
  gPfArdo_CANBasedApps = 1;
  gArdoNew.ArdoChassisCanRec.CanId = 0x18FF1234;
  // With CAN-based accelerator input the protocol code no longer matters: even 0x102 and 0x7777,
  // which select no list, give the single identifier of the chassis record.
  for (int32_t code : {0x101, 0x401, 0x6501, 0x102, 0x7777}) {
    int32_t count = 0;
    EXPECT_EQ(Counted(CanIds_ByProtocol, code, &count), Ids{0x18FF1234}) << std::hex << code;
    EXPECT_EQ(count, 1);
  }
}

TEST_F(CanTables, IdentifiersByProtocol2) {
  const Ids generic = {0xF00500, 0xF00B00, 0xFD1600, 0xFEF700, 0xFEF100, 0xF00100};
  for (int32_t code : {0x6901, 0x6A01}) {
    int32_t count = 0;
    // Counted returns exactly count entries, so equality with the six identifiers checks the count
    // too.
    EXPECT_EQ(Counted(CanIds_ByProtocol2, code, &count), generic) << std::hex << code;
  }
  Ids ids(11, kUntouched);
  EXPECT_EQ(CanIds_ByProtocol2(0x101, ids), 0);
  EXPECT_EQ(ids, Ids(11, kUntouched));
}

TEST_F(CanTables, CustomerDevices) {
  struct Case { int32_t code; int32_t pairs; const char* name; uint16_t kbps; uint8_t timing; };
  // Codes 0 and 7 belong to no device: no pairs and a blank name, but still a usable bit rate of
  // 500 with 87.
  const Case cases[] = {
      {1, 2, "Blx", 500, 87}, {2, 2, "Mtx", 500, 87}, {3, 2, "Ltm", 500, 87}, {4, 2, "Elc", 500, 87},
      {5, 2, "Ies", 800, 81}, {6, 2, "Sra", 250, 75}, {7, 0, " ", 500, 87},   {0, 0, " ", 500, 87},
  };
  for (const Case& c : cases) {
    int32_t pairs = -1;
    const Ids ids = Counted(CanIds_ByDevice, c.code, &pairs);
    EXPECT_EQ(pairs, c.pairs) << c.code;
    // The result counts pairs, so 2 stands for four identifiers. Counted would return only the
    // first two, hence the second call with a full list.
    if (c.pairs == 2) {
      Ids all(11, kUntouched);
      CanIds_ByDevice(c.code, all);
      EXPECT_EQ(Ids(all.begin(), all.begin() + 4), (Ids{0x70A, 0x70B, 0x20A, 0x20B}));
    }
    EXPECT_EQ(CanDevice_Name(c.code), c.name) << c.code;
    CanBitRateRecord rec;
    // Filled with 0xAA so that the zero bytes of the record must really be written.
    rec.fill(0xAA);
    EXPECT_EQ(CanDevice_BitRate(c.code, rec), 1);
    // The rate is stored low byte first: 500 is 0x01F4 and gives F4 01, 800 is 0x0320 and gives 20
    // 03.
    const CanBitRateRecord expected = {static_cast<uint8_t>(c.kbps & 0xFF), static_cast<uint8_t>(c.kbps >> 8), 0,
                                       c.timing, 0, 0, 2, 10};
    EXPECT_EQ(rec, expected) << c.code;
  }
}

TEST_F(CanTables, ShortListIsGrownNotOverrun) {
  // The other tests pass eleven entries; this one starts with none, so the function has to enlarge
  // the list before it writes ten identifiers.
  Ids ids;
  EXPECT_EQ(CanIds_ByProtocol(0x101, ids), 10);
  EXPECT_GE(ids.size(), 10u);
}

}  // namespace
