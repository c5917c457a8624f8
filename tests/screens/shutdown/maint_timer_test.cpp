// The maintenance timer screen, opened as the main window opens it (command
// 0xDA) against the simulated speed control with a maintenance timer
// (ardo-s1-settings, the maintenance-timer module with its settings): the
// N/A rules of both columns, the New entries with their limits and
// rounding, "Reset Timer", and PROGRAM then READ bringing the edits back.
#include "app/main_window_fixture.h"
#include "app/main_window_ids.h"
#include "screens/shutdown/maint_timer.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"

namespace {

class MaintTimer : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Start("ardo-s1-settings:gen2");  // ardo-s1-maint with its settings
  }
  // READ and COPY, then the screen through 0xDA with the steps; Esc closes
  // it, then the steps after run in the main window, which the last closes.
  void OnScreen(std::vector<std::function<void()>> steps, std::vector<std::function<void()>> after = {},
                std::function<void()> before = [] {}) {
    std::vector<std::function<void()>> all = {
        [] { UiTest_Click(IDC_BUTTON_Read); }, [] { UiTest_Click(IDC_BUTTON_Copy); },
        [before] {
          before();
          Msg_ResetRecorder();
          Ui_SendCommand(Ui_ActiveDialog(), IDM_MaintTimer);
        }};
    all.push_back([] { EXPECT_EQ(UiTest_Caption(), "Maintenance Timer"); });
    for (auto& s : steps) all.push_back(s);
    all.push_back([] { UiTest_Key(UiKey_Escape); });
    for (auto& s : after) all.push_back(s);
    all.push_back([] { UiTest_CloseBox(); });
    Run(all);
  }
};

TEST_F(MaintTimer, ColumnsShowTheModulesTimerAndItsNotApplicableRows) {
  OnScreen({[] {
    // 0x05: timer on, horn at start-up; 2400 / 240 = 10 h, 480 / 240 = 2 h,
    // 1800000 / 360000 = 5 h left.
    EXPECT_TRUE(UiTest_Checked(IDC_MT_EnableCur));
    EXPECT_TRUE(UiTest_Checked(IDC_MT_StartUpCur));
    EXPECT_FALSE(UiTest_Checked(IDC_MT_ContinuousCur));
    EXPECT_EQ(UiTest_Text(IDC_MT_ServiceCur), "10.000");
    EXPECT_EQ(UiTest_Text(IDC_MT_WarningCur), "2.000");
    EXPECT_EQ(UiTest_Text(IDC_MT_TimerCur), "5.000");
    EXPECT_EQ(UiTest_Text(IDC_MT_HornOnCur), "2.500");
    EXPECT_EQ(UiTest_Text(IDC_MT_PulsesEndCur), "7");
    EXPECT_EQ(UiTest_Text(IDC_MT_TimerNew), "5.000");
    // Both horn options off: the horn rows do not apply, the intervals do.
    UiTest_Click(IDC_MT_StartUpNew);
    for (int id : {IDC_MT_HornOnNew, IDC_MT_HornOffNew, IDC_MT_PulsesWarnNew, IDC_MT_PulsesEndNew}) {
      EXPECT_EQ(UiTest_Text(id), "N/A") << id;
      EXPECT_FALSE(UiTest_Enabled(id)) << id;
    }
    EXPECT_EQ(UiTest_Text(IDC_MT_ServiceNew), "10.000");
    // The timer off: only its box stays; the values stay stored.
    UiTest_Click(IDC_MT_EnableNew);
    EXPECT_EQ(UiTest_Text(IDC_MT_ServiceNew), "N/A");
    EXPECT_EQ(UiTest_Text(IDC_MT_TimerNew), "N/A");
    EXPECT_FALSE(UiTest_Enabled(IDC_MT_Reset));
    EXPECT_FALSE(UiTest_Enabled(IDC_MT_SpeedLimitNew));
    EXPECT_TRUE(UiTest_Enabled(IDC_MT_EnableNew));
    UiTest_Click(IDC_MT_EnableNew);
    UiTest_Click(IDC_MT_StartUpNew);
    EXPECT_EQ(UiTest_Text(IDC_MT_ServiceNew), "10.000");
    EXPECT_EQ(UiTest_Text(IDC_MT_HornOnNew), "2.500");
    // A click on a Current box changes nothing.
    UiTest_Click(IDC_MT_LowOilCur);
    EXPECT_FALSE(UiTest_Checked(IDC_MT_LowOilCur));
  }});
  EXPECT_EQ(gArdoNew.MaintServiceIntervalHrs, 10);
  EXPECT_EQ(gArdoCur.MaintLowOilPressureIsGND, 0);
}

TEST_F(MaintTimer, WithoutTheFeatureEveryControlIsGreyed) {
  OnScreen({[] {
    for (int id : {IDC_MT_EnableCur, IDC_MT_EnableNew, IDC_MT_StartUpNew, IDC_MT_LowOilCur, IDC_MT_Reset,
                   IDC_MT_ServiceNew, IDC_MT_TimerCur, IDC_MT_PulsesEndNew})
      EXPECT_FALSE(UiTest_Enabled(id)) << id;
    for (int id : {IDC_MT_ServiceCur, IDC_MT_WarningNew, IDC_MT_TimerNew, IDC_MT_HornOffCur})
      EXPECT_EQ(UiTest_Text(id), "N/A") << id;
    EXPECT_FALSE(UiTest_Checked(IDC_MT_EnableCur));
  }},
           {}, [] { gPfArdo_MaintenanceTimer = 0; });
  EXPECT_EQ(gArdoNew.MaintServiceIntervalHrs, 10) << "the values stay";
}

TEST_F(MaintTimer, EntriesAreClippedAndRounded) {
  OnScreen({[] {
    struct Entry {
      int id;
      const char* typed;
      const char* shown;
    };
    const Entry entries[] = {
        {IDC_MT_ServiceNew, "20000", "11000.000"}, {IDC_MT_ServiceNew, "-3", "0.000"},
        {IDC_MT_ServiceNew, "1.01", "1.008"},      {IDC_MT_WarningNew, "300", "255.000"},
        {IDC_MT_PulsesWarnNew, "2.5", "2"},        {IDC_MT_PulsesWarnNew, "3.5", "4"},
        {IDC_MT_PulsesWarnNew, "999", "255"},      {IDC_MT_PulsesEndNew, "-1", "0"},
        {IDC_MT_HornOnNew, "0.123", "0.123"},      {IDC_MT_HornOffNew, "251", "250.000"},
    };
    for (const Entry& e : entries) {
      UiTest_Type(e.id, e.typed);
      EXPECT_EQ(UiTest_Text(e.id), e.shown) << e.typed;
    }
    EXPECT_EQ(gArdoNew.MaintServiceIntervalHrs, 242.0L / 240);
    EXPECT_EQ(gArdoNew.MaintHornOnTimeS, 0.123L);
    // The timer row follows the service interval: 1.008 h less 5 h left.
    EXPECT_EQ(UiTest_Text(IDC_MT_TimerNew), "-3.992");
  }});
  EXPECT_TRUE(Msg_Recorded().empty());
}

// "Reset Timer": No changes nothing; Yes starts the countdown again and
// clears the module's state bits. PROGRAM takes the New values to the
// module and READ brings them back.
TEST_F(MaintTimer, ResetAndEditsReachTheModuleWithProgram) {
  gArdoCur.MaintTimerFlags = 0;
  OnScreen(
      {[] {
         gArdoNew.MaintTimerFlags = static_cast<uint8_t>(gArdoNew.MaintTimerFlags | 0xC0);
         Msg_QueueAnswer(MsgBox_IdNo);
         UiTest_Click(IDC_MT_Reset);
         ASSERT_EQ(Msg_Recorded().size(), 1u);
         EXPECT_EQ(Msg_Recorded()[0].text, "Confirm Maintenance Timer Reset? ");
         EXPECT_EQ(Msg_Recorded()[0].title, "Maintenance Timer Reset");
         EXPECT_EQ(UiTest_Text(IDC_MT_TimerNew), "5.000");
         EXPECT_EQ(gArdoNew.MaintTimerFlags & 0xC0, 0xC0);
         Msg_QueueAnswer(MsgBox_IdYes);
         UiTest_Click(IDC_MT_Reset);
         EXPECT_EQ(UiTest_Text(IDC_MT_TimerNew), "0.000");
         EXPECT_EQ(gArdoNew.MaintTimerFlags & 0xC0, 0);
         UiTest_Type(IDC_MT_ServiceNew, "12");
         EXPECT_EQ(UiTest_Text(IDC_MT_TimerNew), "2.000") << "the time left stays";
         UiTest_Type(IDC_MT_PulsesWarnNew, "9");
         UiTest_Click(IDC_MT_LowOilNew);
         UiTest_Click(IDC_MT_ContinuousNew);
       }},
      {[] {
        Msg_ResetRecorder();
        UiTest_Click(IDC_BUTTON_Program);
        EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
        UiTest_Click(IDC_BUTTON_Read);
      }});
  EXPECT_EQ(gArdoCur.MaintServiceIntervalHrs, 12);
  EXPECT_EQ(gArdoCur.MaintTimerHrs, 10);
  EXPECT_EQ(gArdoCur.MaintHornPulsesWarning, 9);
  EXPECT_EQ(gArdoCur.MaintLowOilPressureIsGND, 1);
  EXPECT_EQ(gArdoCur.MaintHornContinuousAtEndOfService, 1);
  EXPECT_EQ(gArdoCur.MaintTimerFlags & 0xC0, 0);
}

}  // namespace
