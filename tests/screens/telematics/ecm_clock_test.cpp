// The module clock dialog under fixed PC time zones: the rule filled at
// opening and the preset it ticks, a zone choice in both modes, the manual
// boxes with their clips and remembered biases, the rule's boxes, the
// "Other" preset kept and brought back, and the clock block that PROGRAM
// sends and READ gives back.
#include "app/main_commands.h"
#include "app/startup.h"
#include "commands/module_roads.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/time_zone.h"
#include "screens/telematics/ecm_clock.h"
#include "telem_fixture.h"

namespace {

int32_t OpenClock(UiHandle owner) {
  EcmDateTime_Dialog(owner);
  return 0;
}

class EcmClock : public TelemDialogTest {
 protected:
  void SetUp() override {
    TelemDialogTest::SetUp();
    ClearClock();
    ASSERT_TRUE(Sys_TimeZone_SetTest("US Eastern"));
  }
  void TearDown() override {
    Sys_TimeZone_SetTest("");
    ClearClock();
    TelemDialogTest::TearDown();
  }
  static void ClearClock() {
    gEcmClockTexts = EcmClockTexts{};
    gDstRuleBackup = EcmClockTexts{};
    gDstRuleSavePending = 0;
    gPcClock = PcClockView{};
    gTelem_UseDaylightSaving = gTelem_ManualTimeZoneConfig = gTelem_ProgramEcmClock = 0;
    gTelem_ManualUtcBiasMin = gTelem_ManualDstBiasMin = 0;
  }
  static void Clock(std::vector<std::function<void()>> steps) { OnDialog(OpenClock, std::move(steps)); }
  static int Ticked() {
    for (int id : {IDC_DST_PresetUs, IDC_DST_PresetEu, IDC_DST_PresetOther})
      if (UiTest_Checked(id)) return id;
    return 0;
  }
  static void Manual() {
    if (!UiTest_Checked(IDC_ECK_Manual)) UiTest_Click(IDC_ECK_Manual);
  }
};

// The test clock stands at 2024-01-01 12:00:00 UTC.
TEST_F(EcmClock, OpeningFillsTheUnsetRuleFromThePcOrTheUsPreset) {
  struct Case {
    const char* zone;
    EcmClockTexts rule;
    int ticked;
    int zoneRow;  // selected zone list row, 1-based
    const char* localTime;
  };
  const Case cases[] = {
      {"US Eastern", {3, 1, 2, "02:00:00", -60, 11, 1, 1, "02:00:00", -60}, IDC_DST_PresetUs, 9, "07:00:00"},
      {"Europe/Berlin", {3, 1, 5, "02:00:00", -60, 10, 1, 5, "03:00:00", -60}, IDC_DST_PresetOther, 16, "13:00:00"},
      {"UTC", {3, 1, 2, "02:00:00", -60, 11, 1, 1, "02:00:00", -60}, IDC_DST_PresetUs, 15, "12:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    ClearClock();
    ASSERT_TRUE(Sys_TimeZone_SetTest(c.zone));
    Clock({[&] {
      EXPECT_EQ(Ticked(), c.ticked);
      EXPECT_EQ(Ui_ListSelected(UiTest_ActiveDialog(), IDC_CLK_ZoneList) + 1, c.zoneRow);
      EXPECT_EQ(UiTest_Text(IDC_CLK_UtcTime), "12:00:00");
      EXPECT_EQ(UiTest_Text(IDC_CLK_LocalTime), c.localTime);
      EXPECT_EQ(UiTest_Text(IDC_DST_StartTime), c.rule.DstStartTime);
      EXPECT_EQ(UiTest_Text(IDC_DST_StartMinutes), "60");
      EXPECT_EQ(UiTest_Text(IDC_DST_EndMinutes), "-60");
    }});
    const EcmClockTexts& r = gEcmClockTexts;
    EXPECT_EQ(std::tie(r.DstStartMonth, r.DstStartWeekday, r.DstStartWeek, r.DstStartTime, r.DstStartBias),
              std::tie(c.rule.DstStartMonth, c.rule.DstStartWeekday, c.rule.DstStartWeek, c.rule.DstStartTime,
                       c.rule.DstStartBias));
    EXPECT_EQ(std::tie(r.DstEndMonth, r.DstEndWeekday, r.DstEndWeek, r.DstEndTime, r.DstEndBias),
              std::tie(c.rule.DstEndMonth, c.rule.DstEndWeekday, c.rule.DstEndWeek, c.rule.DstEndTime,
                       c.rule.DstEndBias));
  }
}

TEST_F(EcmClock, OpeningKeepsTheRuleFieldsAlreadySet) {
  gEcmClockTexts.DstStartMonth = 4;
  gEcmClockTexts.DstEndTime = "03:30:00";
  Clock({[] {
    EXPECT_EQ(UiTest_Text(IDC_DST_StartMonth), "April");
    EXPECT_EQ(Ticked(), IDC_DST_PresetOther);
  }});
  EXPECT_EQ(gEcmClockTexts.DstStartMonth, 4);
  EXPECT_EQ(gEcmClockTexts.DstEndTime, "03:30:00");
  EXPECT_EQ(gEcmClockTexts.DstStartWeek, 2);
  EXPECT_EQ(gDstRuleSavePending, 1);
}

TEST_F(EcmClock, ZoneChoiceSetsTheNewClockOnlyInAutomaticMode) {
  gTelemNew.EcmDate = "05-05-2025";
  Clock({[] {
           UiTest_ChooseCombo(IDC_CLK_ZoneList, 23);  // "UTC + 05:45   NPT         Nepal"
           EXPECT_EQ(UiTest_Text(IDC_CLK_ZoneTime), "17:45:00");
           EXPECT_EQ(UiTest_Text(IDC_CLK_ZoneMinutes), "345");
           EXPECT_EQ(UiTest_Text(IDC_CLK_ZoneHours), "5.75");
           EXPECT_EQ(UiTest_Text(IDC_ECK_UtcBias), "345");
           EXPECT_EQ(UiTest_Text(IDC_ECK_Date), "01-01-2024");
           EXPECT_EQ(UiTest_Text(IDC_ECK_Time), "17:45:00");
         },
         [] {
           Manual();
           UiTest_ChooseCombo(IDC_CLK_ZoneList, 0);  // UTC - 12:00
           EXPECT_EQ(UiTest_Text(IDC_CLK_ZoneTime), "00:00:00");
           EXPECT_EQ(UiTest_Text(IDC_ECK_UtcBias), "345");
         }});
  EXPECT_EQ(gTelemNew.EcmTimeZoneBias, -345);
  EXPECT_EQ(gTelemNew.EcmTime, "17:45:00");
  EXPECT_EQ(gTelemNew.EcmTimeText, "17:45:00");
  EXPECT_EQ(gPcClock.ZoneBias, 720);
}

TEST_F(EcmClock, ManualBoxesClipAndTheBiasesAreRemembered) {
  Clock({[] {
           // The zone list has the focus at opening; leaving it chooses no
           // zone, so the New bias stays 0.
           UiTest_Click(IDC_ECK_UseDst);
           UiTest_Type(IDC_ECK_UtcBias, "-200");  // automatic mode: discarded
           EXPECT_EQ(UiTest_Text(IDC_ECK_UtcBias), "0");
           Manual();
           UiTest_Type(IDC_ECK_UtcBias, "-300");
           EXPECT_EQ(UiTest_Text(IDC_ECK_Time), "07:00:00");
           UiTest_Type(IDC_ECK_UtcBias, "2000");
           EXPECT_EQ(UiTest_Text(IDC_ECK_UtcBias), "1440");
           EXPECT_EQ(UiTest_Text(IDC_ECK_Date), "01-02-2024");
           EXPECT_EQ(UiTest_Text(IDC_ECK_Time), "12:00:00");
           UiTest_Type(IDC_ECK_DstBias, "900");
           EXPECT_EQ(UiTest_Text(IDC_ECK_DstBias), "720");
         },
         [] {
           struct Typed {
             int id;
             const char* text;
             const char* shown;
           };
           const Typed typed[] = {
               {IDC_ECK_Date, "02-30-2024", "02-29-2024"}, {IDC_ECK_Date, "13-05-2025", "12-05-2025"},
               {IDC_ECK_Date, "06-15-2018", "06-15-2019"}, {IDC_ECK_Date, "-1-00-2030", "12-01-2030"},
               {IDC_ECK_Time, "2:30:00", "02:00:00"},      {IDC_ECK_Time, "-1:75:-3", "23:59:59"},
               {IDC_ECK_Time, "11:22", "11:22:00"},
           };
           for (const Typed& t : typed) {
             UiTest_Type(t.id, t.text);
             EXPECT_EQ(UiTest_Text(t.id), t.shown) << t.text;
           }
         },
         [] {
           UiTest_Click(IDC_ECK_Manual);  // off: the zone's bias and the rule's again
           EXPECT_EQ(UiTest_Text(IDC_ECK_UtcBias), "-300");
           EXPECT_EQ(UiTest_Text(IDC_ECK_DstBias), "60");
           UiTest_Click(IDC_ECK_Manual);  // on: the remembered biases
           EXPECT_EQ(UiTest_Text(IDC_ECK_UtcBias), "1440");
           EXPECT_EQ(UiTest_Text(IDC_ECK_DstBias), "720");
         }});
  EXPECT_EQ(gTelemNew.EcmTimeZoneBias, -1440);
  EXPECT_EQ(gTelem_ManualUtcBiasMin, -1440);
  EXPECT_EQ(gTelemNew.EcmDstBias, -720);
  EXPECT_EQ(gTelemNew.EcmDate, "01-02-2024");
}

// In manual mode the focus passing through the UTC bias box leaves the date
// and time the user typed; a new bias recomputes them from the snapshot.
TEST_F(EcmClock, ManualDateAndTimeSurviveTheFocusPassingThroughTheBias) {
  Clock({[] {
    Manual();
    UiTest_Type(IDC_ECK_Date, "06-15-2025");
    UiTest_Type(IDC_ECK_Time, "11:22:33");
    UiTest_Focus(IDC_ECK_UtcBias);
    UiTest_Tab();
    EXPECT_EQ(UiTest_Text(IDC_ECK_Date), "06-15-2025");
    EXPECT_EQ(UiTest_Text(IDC_ECK_Time), "11:22:33");
    EXPECT_EQ(gTelemNew.EcmDate, "06-15-2025");
    EXPECT_EQ(gTelemNew.EcmTime, "11:22:33");
    UiTest_Type(IDC_ECK_UtcBias, "-200");
    EXPECT_EQ(UiTest_Text(IDC_ECK_Time), "08:40:00") << "a new bias recomputes them";
  }});
}

// In automatic mode too, the New clock and the rule (a weekday the lists
// do not hold included) stay as they are while the focus only passes
// through the zone and rule lists.
TEST_F(EcmClock, TheFocusPassingThroughTheListsChangesNothing) {
  gTelemNew.EcmTimeZoneBias = 120;
  gTelemNew.EcmDate = gTelemNew.EcmDateText = "03-04-2025";
  gTelemNew.EcmTime = gTelemNew.EcmTimeText = "05:06:07";
  gEcmClockTexts = {3, 1, 2, "02:00:00", -60, 11, 9, 1, "02:00:00", -60};
  const EcmClockTexts rule = gEcmClockTexts;
  Clock({[] {
    for (int id : {IDC_CLK_ZoneList, IDC_DST_StartMonth, IDC_DST_StartWeekday, IDC_DST_StartWeek, IDC_DST_EndMonth,
                   IDC_DST_EndWeekday, IDC_DST_EndWeek}) {
      UiTest_Focus(id);
      UiTest_Tab();
    }
    EXPECT_EQ(UiTest_Text(IDC_ECK_UtcBias), "-120");
  }});
  EXPECT_EQ(gTelemNew.EcmTimeZoneBias, 120);
  EXPECT_EQ(gTelemNew.EcmDate, "03-04-2025");
  EXPECT_EQ(gTelemNew.EcmTime, "05:06:07");
  const EcmClockTexts& r = gEcmClockTexts;
  EXPECT_EQ(std::tie(r.DstStartMonth, r.DstStartWeekday, r.DstStartWeek, r.DstEndMonth, r.DstEndWeekday, r.DstEndWeek),
            std::tie(rule.DstStartMonth, rule.DstStartWeekday, rule.DstStartWeek, rule.DstEndMonth, rule.DstEndWeekday,
                     rule.DstEndWeek));
}

// In both modes the New clock, the rule and the remembered biases stay as
// they are while the focus only passes through the dialog's boxes, or each
// box's shown text is typed back (a module's daylight-saving bias that
// differs from the rule's included).
TEST_F(EcmClock, TheFocusPassingThroughTheBoxesChangesNothing) {
  for (const auto& [manual, typedBack] : {std::pair{0, false}, {1, false}, {0, true}, {1, true}}) {
    SCOPED_TRACE(testing::Message() << "manual " << manual << (typedBack ? ", typed back" : ""));
    static bool retype;
    retype = typedBack;
    ClearClock();
    gTelem_ManualTimeZoneConfig = manual;
    gTelem_UseDaylightSaving = 1;
    gTelemNew.EcmTimeZoneBias = 120;
    gTelemNew.EcmDstBias = -30;
    gTelemNew.EcmDate = gTelemNew.EcmDateText = "03-04-2025";
    gTelemNew.EcmTime = gTelemNew.EcmTimeText = "05:06:07";
    gEcmClockTexts = {3, 1, 2, "02:00:00", -60, 11, 1, 1, "02:00:00", -60};
    Clock({[] {
      for (int id : {int{IDC_ECK_Date}, int{IDC_ECK_Time}, int{IDC_ECK_UtcBias}, int{IDC_ECK_DstBias}, int{IDC_DST_StartTime},
                     int{IDC_DST_StartMinutes}, int{IDC_DST_EndTime}, int{IDC_DST_EndMinutes}}) {
        if (retype) {
          const std::string shown = UiTest_Text(id);
          UiTest_Type(id, shown);
          EXPECT_EQ(UiTest_Text(id), shown) << id;
          continue;
        }
        UiTest_Focus(id);
        UiTest_Tab();
      }
    }});
    EXPECT_EQ(gTelemNew.EcmTimeZoneBias, 120);
    EXPECT_EQ(gTelemNew.EcmDstBias, -30);
    EXPECT_EQ(gTelemNew.EcmDate, "03-04-2025");
    EXPECT_EQ(gTelemNew.EcmTime, "05:06:07");
    EXPECT_EQ(gEcmClockTexts.DstStartBias, -60);
    EXPECT_EQ(gEcmClockTexts.DstEndBias, -60);
    EXPECT_EQ(gEcmClockTexts.DstStartTime, "02:00:00");
    EXPECT_EQ(gTelem_ManualUtcBiasMin, manual ? 120 : 0);
    EXPECT_EQ(gTelem_ManualDstBiasMin, manual ? -30 : 0);
  }
}

TEST_F(EcmClock, DaylightSavingSwitchAndRuleBoxes) {
  Clock({[] {
           UiTest_Click(IDC_ECK_UseDst);  // on in automatic mode: the rule's start bias
           EXPECT_EQ(UiTest_Text(IDC_ECK_DstBias), "60");
           UiTest_Type(IDC_DST_StartTime, "2:30:00");
           EXPECT_EQ(UiTest_Text(IDC_DST_StartTime), "02:00:00");
           EXPECT_EQ(Ticked(), IDC_DST_PresetUs);
           UiTest_Type(IDC_DST_StartMinutes, "45");
           EXPECT_EQ(UiTest_Text(IDC_DST_StartMinutes), "45");
           EXPECT_EQ(UiTest_Text(IDC_DST_EndMinutes), "-45");
           EXPECT_EQ(UiTest_Text(IDC_ECK_DstBias), "45");
           EXPECT_EQ(Ticked(), IDC_DST_PresetOther);
           UiTest_Type(IDC_DST_EndMinutes, "10");
           EXPECT_EQ(UiTest_Text(IDC_DST_EndMinutes), "-45");
           UiTest_ChooseCombo(IDC_DST_EndMonth, 9);  // October
         },
         [] {
           UiTest_Click(IDC_ECK_UseDst);  // off: no daylight saving
           EXPECT_EQ(UiTest_Text(IDC_ECK_DstBias), "0");
         }});
  EXPECT_EQ(gEcmClockTexts.DstStartBias, -45);
  EXPECT_EQ(gEcmClockTexts.DstEndBias, -45);
  EXPECT_EQ(gEcmClockTexts.DstEndMonth, 10);
  EXPECT_EQ(gTelemNew.EcmDstBias, 0);
}

TEST_F(EcmClock, OtherKeepsTheEditedRuleAcrossAPresetAndAnOpening) {
  Clock({[] {
           UiTest_Type(IDC_DST_EndTime, "03:00:00");
           EXPECT_EQ(Ticked(), IDC_DST_PresetOther);
           UiTest_Click(IDC_DST_PresetEu);
           EXPECT_EQ(UiTest_Text(IDC_DST_EndTime), "01:00:00");
           EXPECT_EQ(UiTest_Text(IDC_DST_StartWeek), "Last");
           UiTest_Click(IDC_DST_PresetUs);  // a second preset keeps the rule kept first
         }});
  EXPECT_EQ(gEcmClockTexts.DstEndMonth, 11);
  Clock({[] {
    EXPECT_EQ(Ticked(), IDC_DST_PresetUs);
    UiTest_Click(IDC_DST_PresetOther);
    EXPECT_EQ(UiTest_Text(IDC_DST_EndTime), "03:00:00");
    EXPECT_EQ(UiTest_Text(IDC_DST_EndMonth), "November");
  }});
  EXPECT_EQ(gEcmClockTexts.DstEndTime, "03:00:00");
}

TEST_F(EcmClock, DateAndTimeTakesANewSnapshot) {
  Clock({[] {
    UiTest_ChooseCombo(IDC_CLK_ZoneList, 15);  // UTC + 01:00
    UiTest_AdvanceMs(90 * 60 * 1000);
    EXPECT_EQ(UiTest_Text(IDC_ECK_Time), "13:00:00");
    UiTest_Click(IDC_ECK_Now);
    EXPECT_EQ(UiTest_Text(IDC_CLK_UtcTime), "13:30:00");
    EXPECT_EQ(UiTest_Text(IDC_ECK_Time), "14:30:00");
    EXPECT_EQ(Ui_ListSelected(UiTest_ActiveDialog(), IDC_CLK_ZoneList), 15);
    UiTest_Click(IDC_ECK_Program);
    UiTest_Click(IDC_ECK_Notes);
  }});
  EXPECT_EQ(gTelem_ProgramEcmClock, 1);
  EXPECT_EQ(gTelemNew.EcmTimeZoneBias, -60);
  // Exit and the close box close it as Esc does, keeping every change.
  for (bool closeBox : {false, true}) {
    UiTest_Then([closeBox] {
      UiTest_Click(IDC_ECK_UseDst);
      if (closeBox)
        UiTest_CloseBox();
      else
        UiTest_Click(IDC_ECK_Exit);
    });
    EcmDateTime_Dialog(0);
  }
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(gTelem_UseDaylightSaving, 0) << "switched on, then off";
}

// With daylight saving in use the transition rows show the rule's dates of
// the current year (the test clock's 2024), whatever the PC zone has; with
// it off, the PC zone's own (none for UTC). The table: the preset chosen
// and the rows it gives.
TEST_F(EcmClock, TransitionRowsShowTheRulesDatesOfThisYear) {
  ASSERT_TRUE(Sys_TimeZone_SetTest("UTC"));
  struct Case {
    int preset;
    const char *start, *end;
  };
  static const Case kCases[] = {{IDC_DST_PresetUs, "03-10-2024", "11-03-2024"},
                                {IDC_DST_PresetEu, "03-31-2024", "10-27-2024"}};
  Clock({[] {
    EXPECT_EQ(UiTest_Text(IDC_CLK_DstDate), "00-00-0000") << "the PC zone has no daylight saving";
    UiTest_Click(IDC_ECK_UseDst);
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.start);
      UiTest_Click(c.preset);
      for (int press : {0, static_cast<int>(IDC_ECK_Now)}) {
        if (press != 0) UiTest_Click(press);
        EXPECT_EQ(UiTest_Text(IDC_CLK_DstDate), c.start);
        EXPECT_EQ(UiTest_Text(IDC_CLK_DstDay), "Sunday");
        EXPECT_EQ(UiTest_Text(IDC_CLK_StdDate), c.end);
        EXPECT_EQ(UiTest_Text(IDC_CLK_StdDay), "Sunday");
        EXPECT_EQ(UiTest_Text(IDC_CLK_DstMinutes), "60");
        EXPECT_EQ(UiTest_Text(IDC_CLK_DstHours), "1.00");
      }
    }
    EXPECT_EQ(UiTest_Text(IDC_CLK_DstTime), "01:00:00") << "the EU rule's hour";
    UiTest_Click(IDC_DST_PresetUs);
    EXPECT_EQ(UiTest_Text(IDC_CLK_DstTime), "02:00:00");
    UiTest_Shot("rule-dates");
    UiTest_Click(IDC_ECK_UseDst);
    EXPECT_EQ(UiTest_Text(IDC_CLK_DstDate), "00-00-0000");
    EXPECT_EQ(UiTest_Text(IDC_CLK_DstMinutes), "0");
  }});
}

// ---- PROGRAM and READ ----

class EcmClockRoads : public EcmClock {
 protected:
  void SetUp() override {
    EcmClock::SetUp();
    Link_ResetState();
    StartUp_SetStartValues();
    ASSERT_TRUE(Sim_Start("bigquill-complete:gen2"));
    Link_ResetState();
    EcmIdTable_Init();
    gCorvanHighSpeed = 1;
  }
  void TearDown() override {
    EcmClock::TearDown();
    StartUp_SetStartValues();
  }
  // Frame byte 39 of the clock block written (0x00C0), -1 when none.
  static int ClockMarker() {
    for (const auto& f : Sim_Received())
      if (f.size() > 39 && f[0] == 0xBF && f[2] == 0xF0 && (f[5] | f[6] << 8) == 0xC0) return f[39];
    return -1;
  }
};

TEST_F(EcmClockRoads, ProgramSendsTheClockAndReadGivesItBack) {
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  Main_Copy(0);
  Clock({[] {
    Manual();
    // The bias first: leaving its box sets the date and time from the PC,
    // so the focus goes back to the date box, not on to the bias box.
    UiTest_Type(IDC_ECK_UtcBias, "-360");
    UiTest_Type(IDC_ECK_Date, "07-04-2026");
    UiTest_SetEditText(IDC_ECK_Time, "13:45:09");
    UiTest_Focus(IDC_ECK_Date);
  }});
  Sim_ClearReceived();
  ASSERT_TRUE(Program_Module(RoadScreens{}));
  EXPECT_EQ(ClockMarker(), 0) << "no set-clock request without the check box";

  Clock({[] { UiTest_Click(IDC_ECK_Program); }});
  Sim_ClearReceived();
  ASSERT_TRUE(Program_Module(RoadScreens{}));
  EXPECT_EQ(ClockMarker(), 0x55);
  EXPECT_EQ(gTelem_ProgramEcmClock, 0) << "the request is consumed";
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  EXPECT_EQ(gTelemCur.EcmDate, "07-04-2026");
  EXPECT_EQ(gTelemCur.EcmTime, "13:45:09");
  EXPECT_EQ(gTelemCur.EcmTimeZoneBias, 360);
}

// The zone sets the clock: PROGRAM sends the time at which it runs, not the
// dialog's snapshot of the last press half a minute before.
TEST_F(EcmClockRoads, ProgramSendsTheTimeOfTheProgram) {
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  Main_Copy(0);
  Clock({[] {
    UiTest_ChooseCombo(IDC_CLK_ZoneList, 15);  // UTC + 01:00
    UiTest_Click(IDC_ECK_Now);
    EXPECT_EQ(UiTest_Text(IDC_ECK_Time), "13:00:00");
    UiTest_Click(IDC_ECK_Program);
  }});
  Sys_TestClock_AdvanceMs(30 * 1000);
  ASSERT_TRUE(Program_Module(RoadScreens{}));
  EXPECT_EQ(ClockMarker(), 0x55);
  EXPECT_EQ(gTelemNew.EcmTime, "13:00:30") << "the New clock shows what went out";
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  EXPECT_EQ(gTelemCur.EcmDate, "01-01-2024");
  EXPECT_EQ(gTelemCur.EcmTime, "13:00:30");
  EXPECT_EQ(gTelemCur.EcmTimeZoneBias, -60);
}

}  // namespace
