// Daylight-saving presets, kept custom rules, transition dates, the zone
// table and the clock view.
#include <gtest/gtest.h>

#include "settings/daylight_saving.h"
#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"

namespace {

// Sets date and time only. The weekday is not worked out, so a test that needs one must get it
// from the code it checks.
SysTime At(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0, uint16_t s = 0) {
  SysTime t;
  t.wYear = y;
  t.wMonth = mo;
  t.wDay = d;
  t.wHour = h;
  t.wMinute = mi;
  t.wSecond = s;
  return t;
}

// The rule, its backup and the clock view are globals, so each test starts from cleared ones. Zone
// and clock are fixed to UTC and noon on 15 June 2024, which makes results independent of the PC
// and the day of the run.
class DaylightSaving : public ::testing::Test {
 protected:
  void SetUp() override {
    gEcmClockTexts = {};
    gTelemNew = {};
    gTelem_EcmUseDaylightSaving = 0;
    gTelem_EcmManualTimeZone = 0;
    gDstRuleBackup = {};
    gDstRuleSavePending = 0;
    gPcClock = {};
    Sys_TimeZone_SetTest("UTC");
    Sys_TestClock_Enable(At(2024, 6, 15, 12, 0, 0));
  }
  void TearDown() override {
    // Gives back the real clock, so that tests running later in the same program do not see the
    // fixed date.
    Sys_TestClock_Disable();
    Sys_TimeZone_SetTest("");
  }
};

// Month, time and bias differ from the US and the EU rule on both sides, so this rule can only
// match as "other".
EcmClockTexts CustomRule() {
  EcmClockTexts r;
  r.DstStartMonth = 4;
  r.DstStartWeekday = 1;
  r.DstStartWeek = 1;
  r.DstStartTime = "03:00:00";
  r.DstStartBias = -30;
  r.DstEndMonth = 9;
  r.DstEndWeekday = 7;
  r.DstEndWeek = 5;
  r.DstEndTime = "03:00:00";
  r.DstEndBias = -30;
  return r;
}

// Compares only the ten values of the rule, five for the start and five for the end.
bool SameRule(const EcmClockTexts& a, const EcmClockTexts& b) {
  return a.DstStartMonth == b.DstStartMonth && a.DstStartWeekday == b.DstStartWeekday &&
         a.DstStartWeek == b.DstStartWeek && a.DstStartTime == b.DstStartTime &&
         a.DstStartBias == b.DstStartBias && a.DstEndMonth == b.DstEndMonth &&
         a.DstEndWeekday == b.DstEndWeekday && a.DstEndWeek == b.DstEndWeek &&
         a.DstEndTime == b.DstEndTime && a.DstEndBias == b.DstEndBias;
}

}  // namespace

TEST_F(DaylightSaving, PresetMatchingComparesAllFiveValuesAndTheTimeAsText) {
  struct Case { int32_t m, wd, wk; const char* time; int32_t bias; int32_t start, end; };
  // 1 is the US rule, 2 the EU rule and 3 anything else. Start and end are judged separately, so
  // the US start values give 1 as a start but 3 as an end. "2:00:00" without the leading zero and
  // a bias of +60 match nothing.
  const Case cases[] = {
      {3, 1, 2, "02:00:00", -60, 1, 3},  {11, 1, 1, "02:00:00", -60, 3, 1},
      {3, 1, 5, "01:00:00", -60, 2, 3},  {10, 1, 5, "01:00:00", -60, 3, 2},
      {3, 1, 2, "2:00:00", -60, 3, 3},   {3, 1, 2, "02:00:00", 60, 3, 3},
      {3, 2, 2, "02:00:00", -60, 3, 3},  {0, 0, 0, "", 0, 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dst_StartRulePreset(c.m, c.wd, c.wk, c.time, c.bias), c.start) << c.m << " " << c.time;
    EXPECT_EQ(Dst_EndRulePreset(c.m, c.wd, c.wk, c.time, c.bias), c.end) << c.m << " " << c.time;
  }
}

TEST_F(DaylightSaving, MixedUsStartAndEuEndIsOtherAndMarksTheRuleForKeeping) {
  Dst_SetPreset(1);
  EXPECT_EQ(Dst_MatchPreset(), 1);
  EXPECT_EQ(gDstRuleSavePending, 0);
  Dst_SetPreset(2);
  EXPECT_EQ(Dst_MatchPreset(), 2);
  // Month, week and time are enough to turn the EU start into the US one, since weekday and bias
  // are the same in both.
  gEcmClockTexts.DstStartMonth = 3;
  gEcmClockTexts.DstStartWeek = 2;
  gEcmClockTexts.DstStartTime = "02:00:00";  // US start, EU end
  EXPECT_EQ(Dst_MatchPreset(), 3);
  EXPECT_EQ(gDstRuleSavePending, 1);
}

TEST_F(DaylightSaving, CustomRuleIsKeptByUsAndBroughtBackByOther) {
  const EcmClockTexts custom = CustomRule();
  gEcmClockTexts = custom;
  // This call is needed for more than its result: it marks the rule for keeping. Without the mark,
  // Dst_SetPreset(1) would overwrite the custom rule without saving it.
  ASSERT_EQ(Dst_MatchPreset(), 3);

  Dst_SetPreset(1);
  EXPECT_EQ(gEcmClockTexts.DstStartWeek, 2);
  EXPECT_EQ(gEcmClockTexts.DstEndMonth, 11);
  // Saving uses up the mark, which is why the next preset leaves the backup alone.
  EXPECT_EQ(gDstRuleSavePending, 0);
  EXPECT_TRUE(SameRule(gDstRuleBackup, custom));

  // EU now keeps nothing: the kept rule is still the custom one.
  Dst_SetPreset(2);
  EXPECT_EQ(gEcmClockTexts.DstStartWeek, 5);
  EXPECT_EQ(gEcmClockTexts.DstEndTime, "01:00:00");
  EXPECT_TRUE(SameRule(gDstRuleBackup, custom));

  Dst_SetPreset(3);
  EXPECT_TRUE(SameRule(gEcmClockTexts, custom));
}

TEST_F(DaylightSaving, OtherWithoutAKeptRuleGivesTheEmptyRule) {
  Dst_SetPreset(1);
  // Nothing was marked for keeping, so the backup is still the cleared one from SetUp, and that is
  // what "other" copies back.
  Dst_SetPreset(3);
  EXPECT_TRUE(SameRule(gEcmClockTexts, EcmClockTexts{}));
}

TEST_F(DaylightSaving, PresetTransitionsFallOnTheirDatesOf2024) {
  // 1 March 2024 is a Friday.
  struct Case { int32_t week, weekday; uint16_t month, hour; uint16_t day; };
  // Weekdays count from 1 for Sunday to 7 for Saturday, and week 5 means the last one. From Friday
  // 1 March the first Sunday is the 3rd, so the second is the 10th and the last the 31st.
  const Case cases[] = {
      {2, 1, 3, 2, 10},   // US start: second Sunday of March
      {5, 1, 3, 1, 31},   // EU start: last Sunday of March
      {1, 1, 11, 2, 3},   // US end: first Sunday of November
      {5, 1, 10, 1, 27},  // EU end: last Sunday of October
      {0, 1, 3, 2, 3},    // week 0 and 6: the first occurrence
      {6, 1, 3, 2, 3},
      {1, 6, 3, 0, 1},    // a month that starts on the weekday itself
      {5, 5, 2, 0, 29},   // last Thursday of a leap February
      {4, 7, 6, 0, 22},   // fourth Saturday of June
  };
  for (const Case& c : cases) {
    // Year 0 and day 9 are there to be replaced: the year must come out as that of the test clock
    // and the day from the rule, while month and time of day pass through.
    SysTime src = At(0, c.month, 9, c.hour, 30, 15);
    SysTime out;
    Dst_TransitionDate(c.week, c.weekday, src, out);
    EXPECT_EQ(out.wYear, 2024);
    EXPECT_EQ(out.wMonth, c.month);
    EXPECT_EQ(out.wDay, c.day) << "week " << c.week << " month " << c.month;
    EXPECT_EQ(out.wHour, c.hour);
    EXPECT_EQ(out.wMinute, 30);
    EXPECT_EQ(out.wSecond, 15);
    // The weekday stays 1-based as in the rule, unlike the 0-based one in the clock view's
    // ZoneTime.
    EXPECT_EQ(out.wDayOfWeek, c.weekday);
  }
}

TEST_F(DaylightSaving, TransitionOfTheEmptyRuleReadsNoMonthTable) {
  SysTime out;
  // Months 0 and 13 have no number of days to look up. They are passed through unchanged and the
  // day becomes 1.
  Dst_TransitionDate(5, 1, At(0, 0, 0), out);
  EXPECT_EQ(out.wMonth, 0);
  EXPECT_EQ(out.wDay, 1);
  Dst_TransitionDate(2, 1, At(0, 13, 0), out);
  EXPECT_EQ(out.wMonth, 13);
  EXPECT_EQ(out.wDay, 1);
}

TEST_F(DaylightSaving, ZoneTableBothDirections) {
  struct Case { int32_t bias, row; };
  // The bias is in minutes and is added to local time to get UTC, so zones west of Greenwich are
  // positive: 570 reads as "UTC - 09:30" and -345 as "UTC + 05:45". A bias in no row, such as 100,
  // gives 0.
  const Case cases[] = {{720, 1}, {570, 4}, {0, 15}, {-345, 24}, {-765, 36}, {-840, 38}, {100, 0}};
  for (const Case& c : cases) EXPECT_EQ(TimeZone_IndexFromBias(c.bias), c.row) << c.bias;
  // Going there and back for each row also proves that no two rows share a bias, since the lookup
  // would then return the same row for both.
  for (int row = 1; row <= kTimeZoneRows; ++row)
    EXPECT_EQ(TimeZone_IndexFromBias(TimeZone_BiasFromIndex(row)), row);
  EXPECT_EQ(TimeZone_BiasFromIndex(15), 0);
  // Indexes just outside the table, 0 and 39, give 840 instead of reading past its ends.
  EXPECT_EQ(TimeZone_BiasFromIndex(0), 840);
  EXPECT_EQ(TimeZone_BiasFromIndex(39), 840);
  EXPECT_EQ(TimeZone_OffsetText(4), "UTC - 09:30");
  EXPECT_EQ(TimeZone_OffsetText(24), "UTC + 05:45");
  EXPECT_EQ(TimeZone_OffsetText(15), "UTC + 00:00");
}

TEST_F(DaylightSaving, ClockViewOfAZoneWithoutDaylightSaving) {
  Sys_TestClock_Enable(At(2024, 12, 31, 20, 0, 5));
  Dst_ClockFromPc(1);
  // A reference to the global, so it shows what the call above has just stored.
  const PcClockView& c = gPcClock;
  EXPECT_EQ(c.DstInUse, 0);
  EXPECT_EQ(c.DstBias, 0);
  EXPECT_EQ(c.DstDateText, "00-00-0000");
  // The unset transition has weekday 0, which reads as Sunday even though there is no date.
  EXPECT_EQ(c.DstDayName, "Sunday");
  EXPECT_EQ(c.UtcDateText, "12-31-2024");
  EXPECT_EQ(c.UtcDayName, "Tuesday");
  EXPECT_EQ(c.UtcTimeText, "20:00:05");
  EXPECT_EQ(c.LocalOffset, 0);
  // A module zone of UTC takes the PC's zone bias when the dialog opens.
  EXPECT_EQ(c.ZoneBias, 0);
  EXPECT_EQ(c.ZoneIndex, 15);
}

TEST_F(DaylightSaving, ZoneTimeCrossesTheYearEnd) {
  Sys_TestClock_Enable(At(2024, 12, 31, 20, 0, 0));
  // A bias other than 0 is kept by the reset, which then only looks up its row. With 0 the PC's
  // own bias would replace it.
  gPcClock.ZoneBias = -840;
  Dst_ClockFromPc(1);
  EXPECT_EQ(gPcClock.ZoneIndex, 38);
  EXPECT_EQ(gPcClock.ZoneDateText, "01-01-2025");
  // Local time is UTC minus the bias: 20:00 plus 14 hours is 10:00 on the next day, which is
  // already in 2025.
  EXPECT_EQ(gPcClock.ZoneTimeText, "10:00:00");
  EXPECT_EQ(gPcClock.ZoneTime.wDayOfWeek, 3);  // Wednesday, 0-based
  EXPECT_EQ(gPcClock.ZoneDayName, "Wednesday");
  EXPECT_EQ(gPcClock.ZoneBiasHours, -14);

  // Without reset the zone index is left alone.
  gPcClock.ZoneBias = 300;
  // Bias 300 belongs to row 9, so a 7 that is still there afterwards proves that the index was not
  // looked up again. Time and date do follow the new bias: 20:00 less 5 hours is 15:00 on the same
  // day.
  gPcClock.ZoneIndex = 7;
  Dst_ClockFromPc(0);
  EXPECT_EQ(gPcClock.ZoneIndex, 7);
  EXPECT_EQ(gPcClock.ZoneTimeText, "15:00:00");
  EXPECT_EQ(gPcClock.ZoneDateText, "12-31-2024");
}

TEST_F(DaylightSaving, PresetChoiceSetsTheNewBiasOnlyForAnAutomaticDaylightSavingZone) {
  struct Case { int32_t useDst, manual, want; };
  const Case cases[] = {{1, 0, -60}, {0, 0, 7}, {1, 1, 7}};
  for (const Case& c : cases) {
    // 7 is a marker for "not touched"; it is set anew for each row because the first one
    // overwrites it with -60.
    gTelemNew.EcmDstBias = 7;
    gTelem_EcmUseDaylightSaving = c.useDst;
    gTelem_EcmManualTimeZone = c.manual;
    Dst_SetPreset(2);
    EXPECT_EQ(gTelemNew.EcmDstBias, c.want) << c.useDst << c.manual;
  }
}

TEST_F(DaylightSaving, ClockViewOfAUsEasternPc) {
  // Without this zone the values below mean nothing, so the test stops here if it cannot be set.
  ASSERT_TRUE(Sys_TimeZone_SetTest("US Eastern"));
  struct Case { uint16_t month; int32_t offset; };
  // The standard bias is 300 minutes. In July the daylight bias of -60 is added, which leaves 240.
  const Case cases[] = {{1, 300}, {7, 240}};
  for (const Case& k : cases) {
    Sys_TestClock_Enable(At(2024, k.month, 15, 8, 0, 0));
    // Cleared for each month: the first pass leaves a zone bias of 300, and only a bias of 0 shows
    // that the PC's value is taken over.
    gPcClock = {};
    Dst_ClockFromPc(1);
    const PcClockView& c = gPcClock;
    EXPECT_EQ(c.DstInUse, 1);
    // The place of the day holds the week number and the year is 0, because this is a yearly rule
    // and not a date.
    EXPECT_EQ(c.DstDateText, "03-02-0000");  // second week of March
    EXPECT_EQ(c.DstDayName, "Sunday");
    EXPECT_EQ(c.DstTimeText, "02:00:00");
    EXPECT_EQ(c.DstBias, -60);
    EXPECT_EQ(c.StdDateText, "11-01-0000");
    EXPECT_EQ(c.StdBias, 300);
    EXPECT_EQ(c.StdBiasHours, 5);
    EXPECT_EQ(c.LocalTimeText, "08:00:00");
    EXPECT_EQ(c.LocalOffset, k.offset) << k.month;
    // The module zone of UTC takes the PC's standard bias: row 9, UTC - 05:00.
    EXPECT_EQ(c.ZoneBias, 300);
    EXPECT_EQ(c.ZoneIndex, 9);
  }
}
