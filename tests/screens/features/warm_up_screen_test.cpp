// "Idle Control - Engine Warm Up" in both layouts: the T6 truck's degrees
// with the "Metric Units" conversion and captions, the clips, a module
// without the warm-up feature, the shared coolant-trip flag, and the road
// from the idle-control page through PROGRAM and READ.
#include <gtest/gtest.h>

#include "idle_screens_fixture.h"
#include "screens/features/warm_up_screen.h"
#include "settings/ardo_settings.h"
#include "settings/settings_copy.h"
#include "settings/shutdown_settings.h"

namespace {

class WarmUpScreen : public IdleScreenTest {
 protected:
  void SetUp() override {
    IdleScreenTest::SetUp();
    gIdleCur = gIdleNew = IdleCtrlSettings{};
    gIdle_MetricUnitsApplied = 0;
    gSd_EngineCoolantTripsBelowSetPoint = 0;
    gPfIdle_EngineWarmUpEnabled = 1;
    gPfArdo_T6Truck = 0;
    gIdleCur.EnableEngineWarmUp = gIdleNew.EnableEngineWarmUp = 1;
  }
  static void Open(void (*screen)(UiHandle), std::vector<std::function<void()>> steps) {
    steps.push_back([] { UiTest_Key(UiKey_Escape); });
    Screen([screen] { screen(0); }, std::move(steps));
  }
};

TEST_F(WarmUpScreen, T6DegreesFollowTheMetricUnitsBoxAndAreClipped) {
  gPfArdo_T6Truck = 1;
  gIdleCur.EngineWarmUpTempVoltV = 122;
  gIdleNew.EngineWarmUpTempVoltV = 212;
  Open(WarmUp_Screen2, {[] {
         EXPECT_EQ(T(IDC_WARMUP_ValueNew), "212.000");
         EXPECT_EQ(T(IDC_WARMUP_CaptionCur), "Engine Warm Temp  [F]");
         UiTest_Click(IDC_WARMUP_MetricNew);
         EXPECT_EQ(T(IDC_WARMUP_ValueNew), "100.000");
         EXPECT_EQ(T(IDC_WARMUP_CaptionNew), "Engine Warm Temp  [C]");
         EXPECT_EQ(T(IDC_WARMUP_CaptionCur), "Engine Warm Temp  [F]") << "Current keeps its unit";
         EXPECT_EQ(gIdle_MetricUnitsApplied, 1);
         EXPECT_EQ(gIdleNew.WarmUpTempInCelsius, 1) << "the image's encoder reads the unit the value is held in";
         UiTest_Click(IDC_WARMUP_MetricNew);
         EXPECT_EQ(T(IDC_WARMUP_ValueNew), "212.000");
         EXPECT_EQ(T(IDC_WARMUP_CaptionNew), "Engine Warm Temp  [F]");
         UiTest_Type(IDC_WARMUP_ValueNew, "500");
         EXPECT_EQ(T(IDC_WARMUP_ValueNew), "400.00");
         UiTest_Type(IDC_WARMUP_ValueNew, "-60");
         EXPECT_EQ(T(IDC_WARMUP_ValueNew), "-40.00");
         EXPECT_EQ(gIdleNew.EngineWarmUpTempVoltV, -40);
         UiTest_Click(IDC_WARMUP_MetricNew);
         UiTest_Type(IDC_WARMUP_ValueNew, "500");
         EXPECT_EQ(gIdleNew.EngineWarmUpTempVoltV, 400) << "the limits hold in either unit";
       }});
  EXPECT_EQ(gIdleNew.MetricUnits, 1) << "the unit stays chosen after the screen";
  // COPY brings the Current temperature, in degrees F, and the F unit.
  Copy_IdleCtrlBlock();
  EXPECT_EQ(gIdleNew.MetricUnits | gIdleNew.WarmUpTempInCelsius | gIdle_MetricUnitsApplied, 0);
  Open(WarmUp_Screen2, {[] {
         EXPECT_EQ(T(IDC_WARMUP_ValueNew), "122.000");
         EXPECT_EQ(T(IDC_WARMUP_CaptionNew), "Engine Warm Temp  [F]");
         EXPECT_FALSE(UiTest_Checked(IDC_WARMUP_MetricNew));
       }});
  gIdleNew.MetricUnits = 1;
  gIdle_MetricUnitsApplied = 1;
  gIdleNew.EngineWarmUpTempVoltV = 400;
  // Layout A on a T6 truck still shows the degrees captions, and the unit
  // held stays as the other layout left it.
  Open(WarmUp_Screen, {[] {
         EXPECT_EQ(T(IDC_WARMUP_CaptionNew), "Engine Warm Temp  [C]");
         EXPECT_EQ(T(IDC_WARMUP_ValueNew), "400.000");
       }});
}

TEST_F(WarmUpScreen, StandardVoltsAreClippedAndTheCoolantFlagIsShared) {
  gIdleNew.EngineWarmUpTempVoltV = 2.5L;
  gSd_EngineCoolantTripsBelowSetPoint = 1;
  Open(WarmUp_Screen, {[] {
         EXPECT_EQ(T(IDC_WARMUP_CaptionNew), "Engine Warm Temp  [V]");
         EXPECT_TRUE(UiTest_Checked(IDC_WARMUP_CoolantCur));
         UiTest_Type(IDC_WARMUP_ValueNew, "20");
         EXPECT_EQ(T(IDC_WARMUP_ValueNew), "16.40");
         UiTest_Type(IDC_WARMUP_ValueNew, "0.05");
         EXPECT_EQ(T(IDC_WARMUP_ValueNew), ".10");
         EXPECT_EQ(gIdleNew.EngineWarmUpTempVoltV, 0.1L);
         UiTest_Click(IDC_WARMUP_CoolantNew);
         EXPECT_EQ(gSd_EngineCoolantTripsBelowSetPoint, 0);
         EXPECT_EQ(gSd_CoolantTripsBelowSetPoint, 0);
         // Unticking the enable box greys the value and the coolant box; the
         // shared flag keeps its value and shows again when ticked.
         UiTest_Click(IDC_WARMUP_CoolantNew);
         UiTest_Click(IDC_WARMUP_EnableNew);
         EXPECT_EQ(T(IDC_WARMUP_ValueNew), "N/A");
         EXPECT_FALSE(UiTest_Checked(IDC_WARMUP_CoolantNew));
         EXPECT_FALSE(UiTest_Enabled(IDC_WARMUP_CoolantNew));
         EXPECT_EQ(gSd_EngineCoolantTripsBelowSetPoint, 1);
         UiTest_Click(IDC_WARMUP_EnableNew);
         EXPECT_TRUE(UiTest_Checked(IDC_WARMUP_CoolantNew));
         EXPECT_EQ(T(IDC_WARMUP_ValueNew), "0.100");
         // A Current box changes nothing.
         UiTest_Click(IDC_WARMUP_EnableCur);
         EXPECT_TRUE(UiTest_Checked(IDC_WARMUP_EnableCur));
         EXPECT_EQ(gIdleCur.EnableEngineWarmUp, 1);
       }});
}

TEST_F(WarmUpScreen, WithoutTheWarmUpFeatureBothSwitchesAreCleared) {
  gPfIdle_EngineWarmUpEnabled = 0;
  for (void (*screen)(UiHandle) : {WarmUp_Screen, WarmUp_Screen2}) {
    gIdleCur.EnableEngineWarmUp = gIdleNew.EnableEngineWarmUp = 1;
    Open(screen, {[] {
           for (int id : {IDC_WARMUP_EnableCur, IDC_WARMUP_EnableNew}) {
             EXPECT_FALSE(UiTest_Checked(id));
             EXPECT_FALSE(UiTest_Enabled(id));
           }
           EXPECT_EQ(T(IDC_WARMUP_ValueCur), "N/A");
           EXPECT_EQ(T(IDC_WARMUP_ValueNew), "N/A");
         }});
    EXPECT_EQ(gIdleCur.EnableEngineWarmUp, 0);
    EXPECT_EQ(gIdleNew.EnableEngineWarmUp, 0);
  }
}

// A T6 truck's page opens layout B; the degrees chosen there reach the
// module in degrees C and come back from READ in degrees F.
TEST_F(WarmUpScreen, OpensFromTheT6PageAndTheModuleKeepsTheTemperature) {
  ReadCopyThen("ardo-t6-complete", {[] {
                                      ASSERT_EQ(MainPageVariant[4], 3);
                                      UiTest_Click(IDC_IDLE_WarmUpNew);
                                    },
                                    [] {
                                      UiTest_Click(IDC_WARMUP_MetricNew);
                                      UiTest_Type(IDC_WARMUP_ValueNew, "80");
                                      UiTest_Key(UiKey_Escape);
                                    },
                                    [] {
                                      EXPECT_EQ(Ui_GetCheck(Page(), IDC_IDLE_WarmUpNew),
                                                gIdleNew.EnableEngineWarmUp != 0);
                                      ProgramThenRead();
                                    },
                                    [] {
                                      EXPECT_NEAR(static_cast<double>(gIdleCur.EngineWarmUpTempVoltV), 176.0, 0.01)
                                          << "80 C read back as degrees F";
                                    }});
}

}  // namespace
