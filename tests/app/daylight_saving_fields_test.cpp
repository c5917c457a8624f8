// The module date/time dialog's daylight-saving and clock fields.
#include <gtest/gtest.h>

#include "app/daylight_saving_fields.h"
#include "platform/ui/ui_test_harness.h"

namespace {

// The fields of the date/time dialog that the rule and clock routines fill.
const UiControl kFields[] = {
    {IDC_DST_StartMonth, UiKind_Combo, UiS_TabStop, "", 5, 5, 60, 80},
    {IDC_DST_StartWeekday, UiKind_Combo, UiS_TabStop, "", 70, 5, 60, 80},
    {IDC_DST_StartWeek, UiKind_Combo, UiS_TabStop, "", 135, 5, 40, 80},
    {IDC_DST_StartTime, UiKind_Edit, UiS_TabStop, "", 180, 5, 40, 12},
    {IDC_DST_StartMinutes, UiKind_Edit, UiS_TabStop, "", 225, 5, 30, 12},
    {IDC_DST_EndMonth, UiKind_Combo, UiS_TabStop, "", 5, 20, 60, 80},
    {IDC_DST_EndWeekday, UiKind_Combo, UiS_TabStop, "", 70, 20, 60, 80},
    {IDC_DST_EndWeek, UiKind_Combo, UiS_TabStop, "", 135, 20, 40, 80},
    {IDC_DST_EndTime, UiKind_Edit, UiS_TabStop, "", 180, 20, 40, 12},
    {IDC_DST_EndMinutes, UiKind_Edit, UiS_TabStop, "", 225, 20, 30, 12},
    {IDC_DST_PresetUs, UiKind_Radio, UiS_Group | UiS_TabStop, "US", 5, 35, 30, 10},
    {IDC_DST_PresetEu, UiKind_Radio, 0, "EU", 40, 35, 30, 10},
    {IDC_DST_PresetOther, UiKind_Radio, 0, "Other", 75, 35, 30, 10},
    {IDC_DST_BiasMinutes, UiKind_Edit, UiS_TabStop, "", 110, 35, 30, 12},
    {IDC_CLK_UtcDate, UiKind_Edit, UiS_ReadOnly, "", 5, 50, 50, 12},
    {IDC_CLK_UtcDay, UiKind_Edit, UiS_ReadOnly, "", 60, 50, 50, 12},
    {IDC_CLK_UtcTime, UiKind_Edit, UiS_ReadOnly, "", 115, 50, 50, 12},
    {IDC_CLK_DstDate, UiKind_Edit, UiS_ReadOnly, "", 5, 65, 50, 12},
    {IDC_CLK_DstDay, UiKind_Edit, UiS_ReadOnly, "", 60, 65, 50, 12},
    {IDC_CLK_DstTime, UiKind_Edit, UiS_ReadOnly, "", 115, 65, 50, 12},
    {IDC_CLK_DstMinutes, UiKind_Edit, UiS_ReadOnly, "", 170, 65, 30, 12},
    {IDC_CLK_DstHours, UiKind_Edit, UiS_ReadOnly, "", 205, 65, 30, 12},
    {IDC_CLK_StdMinutes, UiKind_Edit, UiS_ReadOnly, "", 170, 80, 30, 12},
    {IDC_CLK_StdHours, UiKind_Edit, UiS_ReadOnly, "", 205, 80, 30, 12},
    {IDC_CLK_ZoneList, UiKind_Combo, UiS_TabStop, "", 5, 95, 80, 80},
    {IDC_CLK_ZoneDate, UiKind_Edit, UiS_ReadOnly, "", 90, 95, 50, 12},
    {IDC_CLK_ZoneTime, UiKind_Edit, UiS_ReadOnly, "", 145, 95, 50, 12},
    {IDC_CLK_ZoneMinutes, UiKind_Edit, UiS_ReadOnly, "", 200, 95, 30, 12},
    {IDC_CLK_ZoneHours, UiKind_Edit, UiS_ReadOnly, "", 235, 95, 30, 12},
};

// Builds a bare dialog holding just the rule and clock fields, with its lists filled, so the
// routines can be called directly on its handle without running the real dialog.
class DaylightSavingFields : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    // The routines work on globals that outlive a test, so each test starts from a cleared state.
    // The zeroed rule backup is what the "Other" preset relies on below to come up empty.
    gEcmClockTexts = {};
    gDstRuleBackup = {};
    gDstRuleSavePending = 0;
    gPcClock = {};
    gTelemNew = {};
    gTelem_EcmUseDaylightSaving = 1;
    gTelem_EcmManualTimeZone = 0;
    dlg = Ui_DialogCreate(0, UiDialogDef{"Set ECM Date and Time", 0, 0, 280, 120, UiD_Caption, nullptr, 0},
                          nullptr);
    Ui_AddControls(dlg, kFields);
    // The order of these texts matters: the tests check selections by zero-based list index, so
    // March is 2 and October is 9.
    const char* months[] = {"January", "February", "March", "April", "May", "June", "July",
                            "August", "September", "October", "November", "December"};
    const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // "Last" sits at index 4, after the four numbered weeks.
    const char* weeks[] = {"1st", "2nd", "3rd", "4th", "Last"};
    for (int id : {IDC_DST_StartMonth, IDC_DST_EndMonth})
      for (const char* m : months) Ui_ListAdd(dlg, id, m);
    for (int id : {IDC_DST_StartWeekday, IDC_DST_EndWeekday})
      for (const char* d : days) Ui_ListAdd(dlg, id, d);
    for (int id : {IDC_DST_StartWeek, IDC_DST_EndWeek})
      for (const char* w : weeks) Ui_ListAdd(dlg, id, w);
    // Time zone rows count from 1 but list entries from 0, so row N is selected as index N - 1.
    for (int row = 1; row <= kTimeZoneRows; ++row) Ui_ListAdd(dlg, IDC_CLK_ZoneList, TimeZone_OffsetText(row));
  }
  void TearDown() override {
    // The dialog goes before the harness that it was created under is ended.
    Ui_DestroyDialog(dlg);
    UiTest_End();
  }
  UiHandle dlg = 0;
};

}  // namespace

TEST_F(DaylightSavingFields, PresetsFillTheRuleFieldsWithTheStartBiasNegated) {
  Dst_ApplyPreset(dlg, 2);
  EXPECT_EQ(Ui_ListSelected(dlg, IDC_DST_StartMonth), 2);  // March
  EXPECT_EQ(Ui_ListSelected(dlg, IDC_DST_StartWeekday), 0);
  EXPECT_EQ(Ui_ListSelected(dlg, IDC_DST_StartWeek), 4);   // Last
  EXPECT_EQ(Ui_ListSelected(dlg, IDC_DST_EndMonth), 9);    // October
  EXPECT_EQ(Ui_GetText(dlg, IDC_DST_StartTime), "01:00:00");
  // The start bias is shown with its sign turned: a bias of -60 minutes reads as 60 here and in
  // the bias field, while the end field reads -60.
  EXPECT_EQ(Ui_GetText(dlg, IDC_DST_StartMinutes), "60");
  EXPECT_EQ(Ui_GetText(dlg, IDC_DST_EndMinutes), "-60");
  EXPECT_EQ(Ui_GetText(dlg, IDC_DST_BiasMinutes), "60");
  Dst_ShowPreset(dlg);
  EXPECT_TRUE(Ui_GetCheck(dlg, IDC_DST_PresetEu));
  EXPECT_FALSE(Ui_GetCheck(dlg, IDC_DST_PresetOther));

  // "Other" without a kept rule: nothing chosen, empty times.
  Dst_ApplyPreset(dlg, 3);
  // An index of -1 means that no entry is selected, which differs from index 0, January.
  EXPECT_EQ(Ui_ListSelected(dlg, IDC_DST_StartMonth), -1);
  EXPECT_EQ(Ui_GetText(dlg, IDC_DST_StartTime), "");
  Dst_ShowPreset(dlg);
  EXPECT_TRUE(Ui_GetCheck(dlg, IDC_DST_PresetOther));
  EXPECT_FALSE(Ui_GetCheck(dlg, IDC_DST_PresetEu));
  EXPECT_EQ(gDstRuleSavePending, 1);

  // A kept rule with the most negative bias shows its negation in full.
  gDstRuleBackup.DstStartBias = INT32_MIN;
  Dst_ApplyPreset(dlg, 3);
  // Negating -2147483648 gives 2147483648, one more than an int32_t can hold, so the negation has
  // to be done in a wider type to give this text.
  EXPECT_EQ(Ui_GetText(dlg, IDC_DST_StartMinutes), "2147483648");
  EXPECT_EQ(Ui_GetText(dlg, IDC_DST_BiasMinutes), "2147483648");
}

TEST_F(DaylightSavingFields, ClockRowsOfAZoneWithoutDaylightSaving) {
  // The bias is the minutes to add to local time to get UTC, so a negative one lies east of
  // Greenwich: -345 is 345 minutes ahead, or 5 hours 45 minutes.
  gPcClock.ZoneBias = -345;
  Ecm_Clock_From_Pc(dlg, 1);
  EXPECT_EQ(Ui_GetText(dlg, IDC_CLK_UtcDate), "01-01-2024");
  EXPECT_EQ(Ui_GetText(dlg, IDC_CLK_UtcDay), "Monday");
  // Without daylight saving the row shows a zeroed date rather than a blank, and weekday 0 of that
  // date reads as Sunday.
  EXPECT_EQ(Ui_GetText(dlg, IDC_CLK_DstDate), "00-00-0000");
  EXPECT_EQ(Ui_GetText(dlg, IDC_CLK_DstDay), "Sunday");
  EXPECT_EQ(Ui_GetText(dlg, IDC_CLK_DstMinutes), "0");
  // Negating a floating-point zero gives a negative zero, which would print with a minus sign.
  EXPECT_EQ(Ui_GetText(dlg, IDC_CLK_DstHours), "0.00");  // never "-0.00"
  EXPECT_EQ(Ui_GetText(dlg, IDC_CLK_StdHours), "0.00");
  EXPECT_EQ(Ui_ListSelected(dlg, IDC_CLK_ZoneList), 23);  // row 24, UTC + 05:45
  // 17:45 less the offset of 5:45 is 12:00 UTC, so the local date is still the same day.
  EXPECT_EQ(Ui_GetText(dlg, IDC_CLK_ZoneTime), "17:45:00");
  // Minutes and hours show the offset with the bias's sign turned: 345 / 60 = 5.75, a decimal
  // fraction of an hour and not hours and minutes.
  EXPECT_EQ(Ui_GetText(dlg, IDC_CLK_ZoneMinutes), "345");
  EXPECT_EQ(Ui_GetText(dlg, IDC_CLK_ZoneHours), "5.75");
}
