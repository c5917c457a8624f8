// The table of named vehicle IDs that start-up builds: sixteen names of 26
// characters (a leading blank, the name, blanks), each with a record of
// sixteen integers and sixteen reals. Entries 1 (" Default ID") and 2
// (" CAT/MIT") carry built-in sets; 3 to 16 are reserved and all 0. Nothing
// reads the records; IdTable_ListFill offers the names in a combo box, and
// no screen calls it yet. Arrays are indexed from 1 (element 0 unused).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/real.h"
#include "platform/ui/ui.h"

struct IdTableEntry {
  std::array<int32_t, 17> IntParam{};  // 1..16
  std::array<Real, 17> RealParam{};    // 1..16
};

extern int32_t gIdCount;                  // 16 after start-up
extern std::vector<std::string> gIdNames;  // 1..gIdCount
extern std::vector<IdTableEntry> IdTable;  // 1..gIdCount
extern int32_t gIdDefinedCount;            // entries with built-in sets: 2

// Builds the table afresh: count 16, the sixteen names, every record 0,
// then IdTable_SetDefaults.
void IdTable_Init(std::vector<std::string>& names, int32_t& count);
// Writes entries 1 and 2 (count is not used).
void IdTable_SetDefaults(int32_t& count);
// Switches the combo box to the extended keyboard interface and appends
// the first n names (at most gIdCount of them) in order.
void IdTable_ListFill(UiHandle dlg, int comboId, int32_t n);
