// The shut-down options screen in both layouts: its entries with their
// limits, what opening it does to the limp-mode speed and the engine-off
// switch, the rows of features a module lacks, and the two CAN-parameter
// switches that only BigQuill telematics offers and that outlive COPY.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/screen_size.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/shutdown/shutdown_screens.h"
#include "settings/feature_flags.h"
#include "settings/settings_copy.h"
#include "settings/settings_reset.h"
#include "settings/shutdown_settings.h"

namespace {

// The feature flags and both settings records are globals, so each test starts by clearing them
// and then switches on just the features it is about.
class ShutDownScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    UiTest_SetShotName(std::string(info->test_suite_name()) + "." + info->name());
    Msg_ResetRecorder();
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    gProducts = 0;
    Settings_ResetAll();
    // Tests plant their values in these records after SetUp, since this assignment would wipe
    // anything set earlier.
    gSdCur = gSdNew = ShutdownSettings{};
    const DialogFontChoice font = ScreenSize_DialogFont(3);
    Ui_SetDialogFont(font.Face, font.Points);
    int32_t base = font.Points;
    Font_Sizes_By_ScreenSize(base);
  }
  void TearDown() override { UiTest_End(); }

  // A standard module with CAN and every sensor.
  static void CanModule() {
    for (int32_t* f : {&gPfSd_CANCapabilityFlag, &gPfSd_EngineCoolantTempEnabled, &gPfSd_TransmissionFluidTempEnabled,
                       &gPfSd_FuelLevelEnabled, &gPfSd_EngineOilPressureEnabled, &gPfSd_Aux2Enabled, &gPfSd_Aux3Enabled})
      *f = 1;
  }
  // Opens a screen and runs the steps in it; Esc closes it after the last.
  static void OnScreen(int (*open)(UiHandle), std::vector<std::function<void()>> steps) {
    // The steps are queued before the screen opens because open() returns only once the screen has
    // closed. The queued Esc comes last, so the checks after OnScreen see the records as closing
    // left them.
    for (auto& s : steps) UiTest_Then(std::move(s));
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    EXPECT_EQ(open(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    // The recorder is reset in SetUp, not here, so this covers every screen the test has opened so
    // far.
    EXPECT_TRUE(Msg_Recorded().empty()) << "the screens show no message";
  }
  struct Entry {
    const char* typed;
    const char* shown;
  };
};

// Both starting values lie outside 1 to 6: the Current 0 shows as 1 and the New 9 as 6.
TEST_F(ShutDownScreens, LimpModeSpeedIsAWholeNumberFromOneToSix) {
  gPfArdo_T6Truck = 1;
  gSdCur.Xds1LimpModeSpeedX = 0;
  gSdNew.Xds1LimpModeSpeedX = 9;
  OnScreen(ShutDown_Options_Screen2, {[] {
             EXPECT_EQ(UiTest_Caption(), "Shut Down - Options Screen");
             EXPECT_EQ(UiTest_Text(0x6D6), "1");
             EXPECT_EQ(UiTest_Text(0x6D8), "6");
             // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. Text that is no
             // number, and an empty box, end at the lower limit, as -3 does.
             const Entry entries[] = {{"7", "6"}, {"2.5", "2"}, {"3.5", "4"}, {"word", "1"}, {"-3", "1"}, {"", "1"}};
             for (const Entry& e : entries) {
               UiTest_Type(0x6D8, e.typed);
               EXPECT_EQ(UiTest_Text(0x6D8), e.shown) << e.typed;
             }
             // The table's last entry left 1 in the box; 5 is a value no limit produces, so the
             // check after closing proves that the typed number was stored.
             UiTest_Type(0x6D8, "5");
             // CanModule is not called in this test, so these rows are enabled without the CAN and
             // sensor flags.
             for (int id : {0x6AA, 0x6D4, 0x6AD, 0x6B1, 0x6AF, 0x6BC, 0x6B7})
               EXPECT_TRUE(UiTest_Enabled(id)) << "every T6 row applies: " << id;
             UiTest_Click(0x6D4);
           }});
  EXPECT_EQ(gSdCur.Xds1LimpModeSpeedX, 0) << "shown as 1; the Current record keeps what the module sent";
  EXPECT_EQ(gSdNew.Xds1LimpModeSpeedX, 5);
  EXPECT_EQ(gSdNew.Xds1EngineOilTempSdOn, 1);
  // The first layout has no limp-mode speed: it stays as it is.
  gPfArdo_T6Truck = 0;
  // 0 is outside the range, so a first layout that applied the limit on opening or closing would
  // turn it into 1.
  gSdNew.Xds1LimpModeSpeedX = 0;
  OnScreen(ShutDown_Options_Screen, {[] {}});
  EXPECT_EQ(gSdCur.Xds1LimpModeSpeedX, 0);
  EXPECT_EQ(gSdNew.Xds1LimpModeSpeedX, 0);
}

TEST_F(ShutDownScreens, FuelWarningClipsAndTheRowsFollowTheFeatures) {
  CanModule();
  // This must follow CanModule, which sets the Aux3 flag to 1.
  gPfSd_Aux3Enabled = 0;
  gSdNew.Xds1Aux3SdOn = 1;
  gSdNew.Xds1SDFuelLevelWarning = 2.25L;
  gSdCur.Xds1DateModified = "05-17-2024";
  OnScreen(ShutDown_Options_Screen, {[] {
             EXPECT_EQ(UiTest_Text(0x6C2), "2.250");
             EXPECT_EQ(UiTest_Text(0x6C0), "05-17-2024");
             // The limits are 0.1 and 5: 12 is cut to 5.000, while 0 and a word both give 0.100.
             // The last entry puts 2.25 back.
             const Entry entries[] = {{"12", "5.000"}, {"0", "0.100"}, {"word", "0.100"}, {"2.25", "2.250"}};
             for (const Entry& e : entries) {
               UiTest_Type(0x6C2, e.typed);
               EXPECT_EQ(UiTest_Text(0x6C2), e.shown) << e.typed;
             }
             // The New switch is stored as 1, yet its box must show unchecked while the feature is
             // off.
             for (int id : {0x6B4, 0x6B5}) EXPECT_FALSE(UiTest_Enabled(id) || UiTest_Checked(id)) << id;
             EXPECT_TRUE(UiTest_Enabled(0x6B7)) << "a CAN module chooses engine-off itself";
             UiTest_Click(0x6B9);
           }});
  EXPECT_EQ(gSdNew.Xds1Aux3SdOn, 1) << "a greyed row keeps its switch";
  EXPECT_EQ(gSdNew.Xds1LimpModeArdo1Speed4On, 1);
}

TEST_F(ShutDownScreens, ModuleWithoutCanGreysEveryOptionAndForcesEngineOff) {
  // A sensor flag is set without the CAN flag, to show that the sensor alone does not enable its
  // row.
  gPfSd_EngineCoolantTempEnabled = 1;
  OnScreen(ShutDown_Options_Screen, {[] {
             for (int id : {0x6AA, 0x6AB, 0x6AD, 0x6B1, 0x6B9, 0x6BC})
               EXPECT_FALSE(UiTest_Enabled(id) || UiTest_Checked(id)) << id;
             for (int id : {0x6C1, 0x6C2, 0x6C0}) EXPECT_EQ(UiTest_Text(id), "N/A") << id;
             // Engine-off is shown checked and locked in both columns, but the checks after
             // closing find 1 in the New record only.
             for (int id : {0x6B6, 0x6B7}) EXPECT_TRUE(UiTest_Checked(id) && !UiTest_Enabled(id)) << id;
             UiTest_Shot("shutdown_options_no_can");
           }});
  EXPECT_EQ(gSdCur.EngineTurnsOFFWhenShutDownTimerExpires, 0) << "shown checked; the Current record keeps it";
  EXPECT_EQ(gSdNew.EngineTurnsOFFWhenShutDownTimerExpires, 1);
}

TEST_F(ShutDownScreens, CanParameterSwitchesNeedBigQuillAndOutliveCopy) {
  CanModule();
  OnScreen(ShutDown_Options_Screen, {[] {
             for (int id : {0x6C3, 0x6C4, 0x6C5, 0x6C6}) EXPECT_FALSE(UiTest_Enabled(id)) << "without BigQuill: " << id;
           }});
  // The flag is set between two openings, and the next opening has to pick it up for the click on
  // 0x6C4 to work.
  gPfTelem_BigQuill = 1;
  OnScreen(ShutDown_Options_Screen, {[] { UiTest_Click(0x6C4); }});
  EXPECT_EQ(gSdNew.CriticalCanParamsOn, 1);
  // The New switch is 1 and its Current twin 0 here, so a COPY that carried this field over would
  // uncheck 0x6C4 in the next opening.
  Copy_ShutdownBlock();
  OnScreen(ShutDown_Options_Screen, {[] {
             EXPECT_TRUE(UiTest_Checked(0x6C4)) << "set on the last opening, kept by COPY";
             EXPECT_FALSE(UiTest_Checked(0x6C6));
             EXPECT_FALSE(UiTest_Checked(0x6C3)) << "the Current twin stays 0";
             UiTest_Shot("shutdown_options");
           }});
  gPfArdo_T6Truck = 1;
  // BigQuill and the CAN flags are still on for this picture of the second layout. Its only checks
  // are those OnScreen makes: a return value of 0, no harness failure and no message.
  OnScreen(ShutDown_Options_Screen2, {[] { UiTest_Shot("shutdown_options2"); }});
}

}  // namespace
