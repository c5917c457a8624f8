// The named vehicle-ID table (id_table.h).
#include "screens/shutdown/id_table.h"

#include <algorithm>

// Builds the vehicle-ID names and records and offers the names to a combo box. IdTable_Init writes
// the names and count through its parameters but the records straight into IdTable, while
// IdTable_ListFill reads gIdNames and gIdCount, so it lists only what was built into those two
// globals.
int32_t gIdCount = 0;
std::vector<std::string> gIdNames;
std::vector<IdTableEntry> IdTable;
int32_t gIdDefinedCount = 0;

namespace {

constexpr int32_t kIdNameCount = 16;
constexpr size_t kIdNameLength = 26;

std::string IdName(int i) {
  const char* name = i == 1 ? " Default ID" : i == 2 ? " CAT/MIT" : " Reserved ID";
  std::string s(name);
  // Pads with blanks to the fixed length: " CAT/MIT" has 8 characters and gets 18 blanks.
  s.resize(kIdNameLength, ' ');
  return s;
}

// Entries 1 and 2: the integer and real parameters 1 to 16.
constexpr int32_t kIdInts[2][16] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 2, 2, 3, 3, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 3},
};
constexpr Real kIdReals[2][16] = {
    {205, -50, 205, -50, 16.4L, 0.05L, 655, 0.25L, 655, 0.25L, 5, 0, 5, 0, 16.4L, 0.05L},
    {104, -90, 108, -95, 6, 2.5L, 10, 0.25L, 10, 0.25L, 1.5L, 0.2L, 0.75L, 0.1L, 16.4L, 2},
};

}  // namespace

void IdTable_Init(std::vector<std::string>& names, int32_t& count) {
  count = kIdNameCount;
  names.assign(static_cast<size_t>(count) + 1, std::string());
  IdTable.assign(static_cast<size_t>(count) + 1, IdTableEntry{});
  for (int i = 1; i <= count; ++i) names[static_cast<size_t>(i)] = IdName(i);
  IdTable_SetDefaults(count);
}

void IdTable_SetDefaults(int32_t&) {
  gIdDefinedCount = 2;
  // Makes room for elements 0 to 2, so the writes below stay in bounds even when IdTable_Init has
  // not run.
  if (IdTable.size() < 3) IdTable.resize(3);
  for (size_t e = 0; e < 2; ++e)
    for (size_t k = 0; k < 16; ++k) {
      IdTable[e + 1].IntParam[k + 1] = kIdInts[e][k];
      IdTable[e + 1].RealParam[k + 1] = kIdReals[e][k];
    }
}

void IdTable_ListFill(UiHandle dlg, int comboId, int32_t n) {
  Ui_ComboSetExtendedUi(dlg, comboId, true);
  // No more names than the table holds.
  const int32_t last = std::min({n, gIdCount, static_cast<int32_t>(gIdNames.size()) - 1});
  // An empty gIdNames makes last -1, and nothing is added.
  for (int32_t i = 1; i <= last; ++i) Ui_ListAdd(dlg, comboId, gIdNames[static_cast<size_t>(i)]);
}
