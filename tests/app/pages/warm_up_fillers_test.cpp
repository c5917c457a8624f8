// The engine warm-up screen's column fillers on a bare dialog that holds
// their controls (the screen itself comes later): the T6 truck's units and
// their conversion, the warm-up feature and switch on other modules; and the
// T6 temperature through PROGRAM and READ, and through Save and Open, in
// either New unit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/main_commands.h"
#include "app/pages/warm_up_fillers.h"
#include "app/startup.h"
#include "commands/module_roads.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "settings/feature_flags.h"
#include "settings/files/settings_file.h"
#include "settings/idle_settings.h"
#include "settings/module_state.h"
#include "settings/settings_copy.h"
#include "settings/shutdown_settings.h"
#include "sim/sim.h"

namespace {

// Checks how the warm-up temperature, its caption and its check boxes are shown, and whether the
// temperature survives a trip through the module and through a settings file. The values live in
// gIdleCur and gIdleNew, and one fill function for each writes them to its column. The New fill
// also converts the held value when the unit flag has changed, and gIdle_MetricUnitsApplied
// follows the unit of the last fill. Feature flags must be set before a fill, because they decide
// between the T6 units, volts and "N/A".
constexpr int kEnableCur = 0x6AE, kEnableNew = 0x6AF, kCoolantCur = 0x6B2, kCoolantNew = 0x6B1;
constexpr int kValueCur = 0x6AC, kValueNew = 0x6AD, kCaptionCur = 0x6B3, kCaptionNew = 0x6B4;

class WarmUpFillers : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    Msg_ResetRecorder();
    Link_ResetState();
    StartUp_SetStartValues();
    // Cleared after the start values are set, so each test begins without any module feature and
    // switches on just what it needs.
    gProductFeatureFlags = ProductFeatureFlags{};
    gIdleCur = gIdleNew = IdleCtrlSettings{};
    gSd_CoolantTripsBelowSetPoint = 0;
    dlg_ = Ui_DialogCreate(0, UiDialogDef{"Idle Control - Engine Warm Up", 0, 0, 480, 220, UiD_Caption, nullptr, 0},
                           nullptr);
    const UiControl controls[] = {
        {kEnableCur, UiKind_CheckBox, 0, "Enable Engine Warm Up", 20, 30, 120, 10},
        {kEnableNew, UiKind_CheckBox, UiS_TabStop, "Enable Engine Warm Up", 300, 30, 120, 10},
        {kCaptionCur, UiKind_Label, UiS_Right, "Engine Warm Temp  [V]", 20, 50, 100, 10},
        {kCaptionNew, UiKind_Label, UiS_Right, "Engine Warm Temp  [V]", 300, 50, 100, 10},
        {kValueCur, UiKind_Edit, UiS_ReadOnly | UiS_Right, "", 130, 48, 40, 13},
        {kValueNew, UiKind_Edit, UiS_TabStop | UiS_Right, "", 410, 48, 40, 13},
        {kCoolantCur, UiKind_CheckBox, 0, "Engine Coolant Trips Below Set Point", 20, 70, 160, 10},
        {kCoolantNew, UiKind_CheckBox, UiS_TabStop, "Engine Coolant Trips Below Set Point", 300, 70, 160, 10},
    };
    Ui_AddControls(dlg_, controls);
  }
  void TearDown() override {
    // Also stops a simulator left running when an ASSERT ends the last test before its own
    // Sim_Stop.
    Sim_Stop();
    UiTest_End();
    StartUp_SetStartValues();
  }
  void Fill() const {
    CurSet_Show_EngineWarmTemp(dlg_);
    NewSet_Show_EngineWarmTemp(dlg_);
  }
  std::string T(int id) const { return Ui_GetText(dlg_, id); }

  UiHandle dlg_ = 0;
};

TEST_F(WarmUpFillers, T6NewTemperatureConvertsOncePerChangeOfUnit) {
  gPfArdo_T6Truck = 1;
  // 68 degrees F is exactly 20 degrees C, (68 - 32) * 5 / 9, so going back and forth leaves no
  // rounding to allow for.
  gIdleCur.EngineWarmUpTempVoltV = gIdleNew.EngineWarmUpTempVoltV = 68;
  Fill();
  EXPECT_EQ(T(kCaptionCur), "Engine Warm Temp  [F]");
  EXPECT_EQ(T(kValueNew), "68.000");
  struct Step {
    int32_t celsius;
    const char* shown;
    const char* caption;
  };
  // Each fill after a change converts; a second fill converts nothing.
  for (const Step& s : {Step{1, "20.000", "Engine Warm Temp  [C]"}, Step{1, "20.000", "Engine Warm Temp  [C]"},
                        Step{0, "68.000", "Engine Warm Temp  [F]"}, Step{0, "68.000", "Engine Warm Temp  [F]"}}) {
    gIdleNew.WarmUpTempInCelsius = s.celsius;
    NewSet_Show_EngineWarmTemp(dlg_);
    EXPECT_EQ(T(kValueNew), s.shown);
    EXPECT_EQ(T(kCaptionNew), s.caption);
    EXPECT_EQ(gIdle_MetricUnitsApplied, s.celsius);
  }
  EXPECT_EQ(T(kValueCur), "68.000");  // the Current column is never converted
  // COPY brings both units back to degrees F.
  gIdleNew.WarmUpTempInCelsius = 1;
  NewSet_Show_EngineWarmTemp(dlg_);
  Copy_IdleCtrlBlock();
  // The copy has to reset the unit as well as the value. If 68 were still taken for degrees C,
  // this fill would turn it into 154.4.
  Fill();
  EXPECT_EQ(T(kCaptionCur), "Engine Warm Temp  [F]");
  EXPECT_EQ(T(kCaptionNew), "Engine Warm Temp  [F]");
  EXPECT_EQ(T(kValueNew), "68.000");
}

TEST_F(WarmUpFillers, OtherModulesFollowTheFeatureAndTheSwitch) {
  gIdleCur.EnableEngineWarmUp = gIdleNew.EnableEngineWarmUp = 1;
  gIdleCur.EngineWarmUpTempVoltV = gIdleNew.EngineWarmUpTempVoltV = 2.5L;
  gSd_CoolantTripsBelowSetPoint = 1;
  Fill();  // no warm-up feature
  for (int id : {kEnableCur, kEnableNew}) {
    EXPECT_FALSE(Ui_GetCheck(dlg_, id)) << id;
    EXPECT_FALSE(Ui_IsEnabled(dlg_, id)) << id;
  }
  // The fill changes the settings too, not just the boxes: without the feature it clears the
  // enable switch in both blocks.
  EXPECT_EQ(gIdleCur.EnableEngineWarmUp, 0);
  EXPECT_EQ(gIdleNew.EnableEngineWarmUp, 0);
  for (int id : {kValueCur, kValueNew}) EXPECT_EQ(T(id), "N/A") << id;

  gPfIdle_EngineWarmUpEnabled = 1;
  // Has to be set again, since the first fill cleared both switches.
  gIdleCur.EnableEngineWarmUp = gIdleNew.EnableEngineWarmUp = 1;
  Fill();
  for (int id : {kCoolantCur, kCoolantNew}) EXPECT_TRUE(Ui_GetCheck(dlg_, id)) << id;  // one shared flag
  EXPECT_EQ(T(kValueNew), "2.500");
  EXPECT_EQ(T(kCaptionNew), "Engine Warm Temp  [V]");
  // Turning the New switch off empties only the display: its coolant box loses tick and enabling,
  // while the shared flag behind it stays 1.
  gIdleNew.EnableEngineWarmUp = 0;
  NewSet_Show_EngineWarmTemp(dlg_);
  EXPECT_FALSE(Ui_GetCheck(dlg_, kCoolantNew));
  EXPECT_FALSE(Ui_IsEnabled(dlg_, kCoolantNew));
  EXPECT_EQ(T(kValueNew), "N/A");
  EXPECT_EQ(gSd_CoolantTripsBelowSetPoint, 1);
  EXPECT_EQ(gSd_EngineCoolantTripsBelowSetPoint, 1);
}

// A New temperature chosen in either unit reaches the module and the file
// as degrees C, and both come back as the same degrees F.
TEST_F(WarmUpFillers, T6UnitAgreesThroughProgramAndReadAndThroughSaveAndOpen) {
  // The process id keeps test runs that overlap from using the same file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("corvan_warmup_" + std::to_string(::getpid()) + ".txt");
  for (int32_t celsius : {0, 1}) {
    SCOPED_TRACE(celsius);
    ASSERT_TRUE(Sim_Start("ardo-t6-complete:gen2"));
    Link_ResetState();
    EcmIdTable_Init();
    gCorvanHighSpeed = 1;
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
    ASSERT_EQ(gPfArdo_T6Truck, 1);
    // Fills the whole New block from the module just read, so PROGRAM sends a complete set in
    // which only the temperature is changed.
    Main_Copy(0);
    gIdleNew.EngineWarmUpTempVoltV = 68;  // degrees F, as COPY leaves it held
    gIdleNew.WarmUpTempInCelsius = celsius;
    // With celsius 1 this turns the held 68 into 20, so PROGRAM starts from a different number in
    // each pass but must send the same temperature.
    NewSet_Show_EngineWarmTemp(dlg_);
    EXPECT_EQ(T(kValueNew), celsius ? "20.000" : "68.000");
    ASSERT_TRUE(Program_Module(RoadScreens{}));
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
    EXPECT_EQ(gIdleCur.EngineWarmUpTempVoltV, 68);
    EXPECT_EQ(gIdleCur.WarmUpTempInCelsius, 0);

    gSettingsFilePath = file.string();
    ASSERT_TRUE(SettingsFile_Save(file.string()));
    // Wiped so that the 68 checked next can only have come from the file.
    gIdleCur.EngineWarmUpTempVoltV = 0;
    ASSERT_TRUE(SettingsFile_Open(file.string(), 0));
    // Compared with a small tolerance, unlike the exact check after READ, as the value has passed
    // through the file in degrees C.
    EXPECT_NEAR(static_cast<double>(gIdleCur.EngineWarmUpTempVoltV), 68.0, 1e-9);
    CurSet_Show_EngineWarmTemp(dlg_);
    EXPECT_EQ(T(kCaptionCur), "Engine Warm Temp  [F]");
    Sim_Stop();
  }
  std::filesystem::remove(file);
}

}  // namespace
