// The named vehicle-ID table: what start-up leaves, a rebuild, and the
// combo-box filler, which adds no more names than the table holds.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/shutdown/id_table.h"

namespace {

// Both passes run the same checks: pass 0 on what StartUp_SetStartValues leaves, pass 1 after
// IdTable_Init has run on a filled table. A rebuild that appended instead of replacing would break
// the size checks of 17.
TEST(IdTable, StartUpBuildsSixteenNamesWithTwoDefinedEntries) {
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) {
      StartUp_SetStartValues();
    } else {
      // One defined entry, one reserved entry and one name are altered, so a rebuild that skipped
      // any of these would fail below.
      IdTable[1].IntParam[3] = 9;  // changed, then the table built again
      IdTable[7].RealParam[2] = 1;
      gIdNames[4] = "x";
      IdTable_Init(gIdNames, gIdCount);
    }
    ASSERT_EQ(gIdCount, 16);
    EXPECT_EQ(gIdDefinedCount, 2);
    // The 16 entries sit at indexes 1 to 16, hence 17 slots. ASSERT ends the test before the loops
    // could index past a shorter table.
    ASSERT_EQ(gIdNames.size(), 17u);
    ASSERT_EQ(IdTable.size(), 17u);
    EXPECT_EQ(gIdNames[1], " Default ID               ");
    EXPECT_EQ(gIdNames[2], " CAT/MIT                  ");
    for (int i = 1; i <= 16; ++i) {
      EXPECT_EQ(gIdNames[i].size(), 26u) << i;
      if (i > 2) {
        EXPECT_EQ(gIdNames[i], " Reserved ID              ") << i;
      }
    }
    // These arrays count from 0 and the parameters from 1, so IntParam[16] of entry 2 is compared
    // with ints2[15], which is 3.
    const int32_t ints2[16] = {0, 2, 2, 3, 3, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 3};
    const Real reals1[16] = {205, -50, 205, -50, 16.4L, 0.05L, 655, 0.25L, 655, 0.25L, 5, 0, 5, 0, 16.4L, 0.05L};
    const Real reals2[16] = {104, -90, 108, -95, 6, 2.5L, 10, 0.25L, 10, 0.25L, 1.5L, 0.2L, 0.75L, 0.1L, 16.4L, 2};
    for (int k = 1; k <= 16; ++k) {
      EXPECT_EQ(IdTable[1].IntParam[k], 1) << k;
      EXPECT_EQ(IdTable[2].IntParam[k], ints2[k - 1]) << k;
      EXPECT_EQ(IdTable[1].RealParam[k], reals1[k - 1]) << k;
      EXPECT_EQ(IdTable[2].RealParam[k], reals2[k - 1]) << k;
      for (int e = 3; e <= 16; ++e) {
        EXPECT_EQ(IdTable[e].IntParam[k], 0);
        EXPECT_EQ(IdTable[e].RealParam[k], 0);
      }
    }
  }
}

TEST(IdTable, ListFillAddsNoMoreNamesThanTheTableHolds) {
  UiTest_Begin();
  IdTable_Init(gIdNames, gIdCount);
  const UiDialogDef def = {"Ids", 0, 0, 200, 100, UiD_Caption, nullptr, 0};
  const UiHandle dlg = Ui_DialogCreate(0, def, [](UiHandle, const UiEvent&) -> intptr_t { return 0; });
  Ui_AddControl(dlg, UiControl{0x10, UiKind_Combo, 0, "", 5, 5, 150, 80});
  // Asking for 20 names yields 16. List rows count from 0, so row 15 holds gIdNames[16].
  IdTable_ListFill(dlg, 0x10, 20);
  EXPECT_EQ(Ui_ListCount(dlg, 0x10), 16);
  EXPECT_EQ(Ui_ListText(dlg, 0x10, 0), gIdNames[1]);
  EXPECT_EQ(Ui_ListText(dlg, 0x10, 15), gIdNames[16]);
  // Without the clear, the 16 names already listed would hide whether the second fill stops at 2.
  Ui_ListClear(dlg, 0x10);
  IdTable_ListFill(dlg, 0x10, 2);
  EXPECT_EQ(Ui_ListCount(dlg, 0x10), 2);
  UiTest_End();
}

}  // namespace
