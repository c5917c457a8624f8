// The shut-down page (tab 3) in both layouts, driven through the main
// window's READ, COPY and PROGRAM against the complete simulated modules:
// what each column shows, the T6 units, the New entries with their limits,
// and the two indicator boxes that open the options and counters screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/main_commands.h"
#include "app/main_window_fixture.h"
#include "app/main_window_ids.h"
#include "app/pages/page_table.h"
#include "app/pages/shutdown_fillers.h"
#include "app/pages/shutdown_page.h"
#include "screens/shutdown/shutdown_screens.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/shared_inputs.h"
#include "settings/shutdown_settings.h"
#include "foundation/format_mask.h"

namespace {

class ShutDownPage : public MainWindowTest {
 protected:
  static UiHandle P() { return Main_Page(3); }
  static std::string T(int id) { return Ui_GetText(P(), id); }
  static bool C(int id) { return Ui_GetCheck(P(), id); }
  static bool E(int id) { return Ui_IsEnabled(P(), id); }
  static void ShowTab() { UiTest_SelectTab(IDC_TAB_Main, 2); }
  static void Shot(const std::string& name) {
    if (std::getenv("CORVAN_SHOTS")) UiTest_Shot(name);
  }
  // READ, COPY and the tab shown, then the steps, then EXIT.
  void ReadCopy(const std::string& profile, std::vector<std::function<void()>> steps) {
    Start(profile + ":gen2");
    std::vector<std::function<void()>> all = {[] { UiTest_Click(IDC_BUTTON_Read); },
                                              [] {
                                                EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
                                                UiTest_Click(IDC_BUTTON_Copy);
                                              },
                                              [] {
                                                ShowTab();
                                                Msg_ResetRecorder();
                                              }};
    all.insert(all.end(), steps.begin(), steps.end());
    all.push_back([] { UiTest_Click(IDC_BUTTON_Exit); });
    Run(all);
  }
};

// After READ the Current column, after COPY the New one, for the four
// complete modules (none can switch shut-down off, none has CAN or trip
// counters): values, unit captions, forced "Enable Shut Down", the
// indicators, and the N/A rule of a sensor the module lacks.
TEST_F(ShutDownPage, EachModuleFillsBothColumnsByItsFeatures) {
  struct Case {
    const char* profile;
    int variant;
    const char* coolant;  // both columns after COPY
    const char* coolantCaption;
    bool options;
    bool aux3;            // the module has Aux 3
  };
  const Case cases[] = {
      {"shutdown-gen1-complete", 1, "14.903", "Engine Coolant Temp  [V]", true, true},
      {"shutdown-gen2-complete", 1, "7.382", "Engine Coolant Temp  [V]", false, true},
      {"shutdown-s1-complete", 1, "2.500", "Engine Coolant Temp  [V]", true, false},
      {"ardo-t6-complete", 2, "212.000", "Engine Coolant Temp  [F]", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    ReadCopy(c.profile, {[&c] {
      EXPECT_EQ(MainPageVariant[3], c.variant);
      for (auto [cur, neu] : {std::pair{0x4D3, 0x4B6}, {0x4D0, 0x4B3}, {0x4E1, 0x4C4}}) EXPECT_EQ(T(cur), T(neu));
      EXPECT_EQ(T(0x4B6), c.coolant);
      EXPECT_EQ(T(0x4B3), c.coolantCaption);
      EXPECT_EQ(T(0x4C4), "3.000");
      for (int id : {0x4CE, 0x4B1}) {
        EXPECT_TRUE(C(id)) << "enabled without the ON/OFF feature: " << id;
        EXPECT_EQ(E(id), c.variant == 2) << "greyed on a standard module: " << id;
      }
      EXPECT_EQ(gSdCur.EnableShutDown, 1);
      EXPECT_EQ(gSdNew.EnableShutDown, 1);
      for (int id : {0x4D9, 0x4BC}) EXPECT_EQ(C(id), c.options) << id;
      for (int id : {0x4EF, 0x4F0}) EXPECT_FALSE(C(id) || E(id)) << "no trip counters: " << id;
      for (int id : {0x4CF, 0x4B2}) {
        EXPECT_EQ(C(id), c.variant == 2) << id;
        EXPECT_FALSE(E(id)) << "the CAN box only shows: " << id;
      }
      if (c.variant == 1) {
        EXPECT_EQ(gSdNew.Xds1EngineCoolantTempSdOn, 1) << "without CAN every sensor is on";
        for (int id : {0x4DC, 0x4EA, 0x4BF, 0x4CD}) EXPECT_EQ(E(id), c.aux3) << id;
        EXPECT_EQ(gSdNew.Xds1Aux3SdOn, c.aux3 ? 1 : 0);
      } else {
        EXPECT_EQ(T(0x510), "194.000");
        EXPECT_EQ(T(0x50D), "Engine Oil Pressure  [psi]");
        EXPECT_EQ(C(0x4CC), gSdNew.FaultEngOilTempFault != 0);
      }
      Shot(std::string("shutdown_page_") + c.profile);
    }});
  }
}

// A CAN module with trip counters (the truck module's settings, with the
// CAN and fault-counter features and counters 65535 and 1234 as a module
// reports them): blue Celsius captions, the counters indicator, and the
// counters screen. The counters stay after a module without counters is
// read.
TEST_F(ShutDownPage, CanModuleShowsBlueCaptionsAndItsTripCounters) {
  Start("shutdown-s1-complete:gen2");
  Run({[] { UiTest_Click(IDC_BUTTON_Read); },
       [] {
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         gPfSd_CANCapabilityFlag = gPfSd_FaultCounterFlag = 1;
         const int32_t counters[] = {65535, 1234, 7, 0, 55, 66};
         int32_t* fields[] = {&gSd_CoolantTempTripCounter, &gSd_TransmissionTempTripCounter, &gSd_FuelLevelTripCounter,
                              &gSd_OilPressureTripCounter, &gSd_Aux2TripCounter,           &gSd_Aux3TripCounter};
         for (size_t i = 0; i < 6; ++i) *fields[i] = counters[i];
         ShutDown_FormatValues(P());
         UiTest_Click(IDC_BUTTON_Copy);
       },
       [] {
         ShowTab();
         // The captions are blue (the shot shows them).
         for (int id : {0x4D0, 0x4B3}) EXPECT_EQ(T(id), "Engine Coolant Temp  [C]");
         for (int id : {0x4D1, 0x4B4}) EXPECT_EQ(T(id), "Transmission Temp  [C]");
         EXPECT_EQ(T(0x4EC), "CAN Enabled");
         for (int id : {0x4EF, 0x4F0}) EXPECT_TRUE(C(id) && E(id)) << id;
         EXPECT_TRUE(C(0x4B2));
         Shot("shutdown_page_can");
         UiTest_Click(0x4F0);
       },
       [] {
         EXPECT_EQ(UiTest_Text(0x6AB), "65,535");
         EXPECT_EQ(UiTest_Text(0x6AC), "1,234");
         EXPECT_EQ(UiTest_Text(0x6A7), "7");
         EXPECT_EQ(UiTest_Text(0x6AD), "0");
         for (int id : {0x6B0, 0x6B1}) {
           EXPECT_EQ(UiTest_Text(id), "0");
           EXPECT_FALSE(UiTest_Enabled(id));
         }
         EXPECT_FALSE(UiTest_Enabled(0x6AE));
         Shot("shutdown_counters");
         UiTest_Click(IDC_SDC_Exit);
       },
       [] {
         EXPECT_TRUE(C(0x4F0)) << "the indicator is recomputed";
         EXPECT_EQ(gSd_Aux2TripCounter, 0);
         EXPECT_EQ(gSd_CoolantTempTripCounter, 65535);
         UiTest_Click(IDC_BUTTON_Exit);
       }});
  Start("shutdown-gen2-complete:gen2");
  Run({[] { UiTest_Click(IDC_BUTTON_Read); },
       [] {
         // Nothing of the module read before survives READ.
         EXPECT_EQ(gSd_CoolantTempTripCounter, 0) << "a module without counters shows none";
         EXPECT_EQ(gSd_TransmissionTempTripCounter, 0);
         UiTest_Click(IDC_BUTTON_Exit);
       }});
}

// A READ that fails leaves both columns as they were.
TEST_F(ShutDownPage, FailedReadLeavesBothColumns) {
  ReadCopy("shutdown-gen1-complete", {[] {
             Sim_InjectFault(SimFault_Silence, 1, 3);
             UiTest_Click(IDC_BUTTON_Read);
           },
           [] {
             EXPECT_FALSE(Msg_Recorded().empty());
             EXPECT_EQ(T(0x4D3), "14.903");
             EXPECT_EQ(T(0x4B6), "14.903");
             EXPECT_TRUE(C(0x4D6));
             EXPECT_TRUE(C(0x4B9));
           }});
}

// T6 units: "Metric Units" converts the New temperatures and pressure and
// back; a second fill converts nothing; COPY brings back Fahrenheit and psi;
// PROGRAM in either unit gives the module its Celsius and kPa.
TEST_F(ShutDownPage, T6MetricUnitsConvertTheNewColumnOnce) {
  ReadCopy("ardo-t6-complete", {[] {
             gArdoCur.ChassisCanType = 0x101;  // a dialect that carries the oil pressure
             gSdNew.CoolantTempVoltDegC = 212;
             gSdNew.EngineOilTempDegC = 212;
             gSdNew.XmissionTempVoltDegC = 32;
             gSdNew.EngineOilPressureKPa = 100;
             ShutDown_FormatValues2(P());
             UiTest_Click(0x513);
           },
           [] {
             EXPECT_EQ(T(0x4B6), "100.000");
             EXPECT_EQ(T(0x510), "100.000");
             EXPECT_EQ(T(0x4B7), "0.000");
             EXPECT_EQ(T(0x511), "689.500");
             EXPECT_EQ(T(0x4B3), "Engine Coolant Temp  [C]");
             EXPECT_EQ(T(0x50D), "Engine Oil Pressure  [kPa]");
             ShutDown_FormatValues2(P());
             EXPECT_EQ(T(0x4B6), "100.000") << "a second fill converts nothing";
             Shot("shutdown_page_t6_metric");
             UiTest_Click(0x513);
           },
           [] {
             EXPECT_EQ(T(0x4B6), "212.000");
             EXPECT_EQ(T(0x4B7), "32.000");
             EXPECT_EQ(T(0x511), "100.000");
             UiTest_Click(0x513);
           },
           [] { UiTest_Click(IDC_BUTTON_Copy); },
           [] {
             EXPECT_FALSE(C(0x513));
             EXPECT_EQ(T(0x4B6), "212.000");
             EXPECT_EQ(T(0x4B3), "Engine Coolant Temp  [F]");
             UiTest_Click(0x513);
           },
           [] {
             Msg_ResetRecorder();
             UiTest_Click(IDC_BUTTON_Program);
           },
           [] { UiTest_Click(IDC_BUTTON_Read); },
           [] {
             EXPECT_EQ(T(0x4D3), "212.000") << "the module kept its Celsius value";
             EXPECT_EQ(T(0x50E), "194.000");
             EXPECT_FALSE(C(0x512));
           }});
}

// New entries with their limits, on a standard module without CAN and on
// the T6 page, then PROGRAM and READ give back every edited value.
TEST_F(ShutDownPage, NewEntriesClipToTheirLimitsAndProgram) {
  struct Entry {
    int id;
    const char* typed;
    const char* shown;
  };
  ReadCopy("shutdown-gen1-complete", {[] {
             const Entry entries[] = {
                 // The sender volts are held as the module's counts keep them.
                 {0x4B6, "20", "16.39"}, {0x4B7, "0.2", "0.41"}, {0x4B8, "14.903", "4.99"},
                 {0x4C4, "letters", "1.000"}, {0x4C5, "700", "655.000"},
             };
             for (const Entry& e : entries) {
               UiTest_Type(e.id, e.typed);
               EXPECT_EQ(T(e.id), e.shown) << e.typed;
             }
             UiTest_Focus(0x4B6);
             UiTest_Tab();
             EXPECT_EQ(T(0x4B6), "16.39") << "an unchanged box is rewritten with its mask";
             // Limp APPS1 on a rising pedal, then on an inverted one.
             gIdleApps1V = 0.5L;
             gWOTApps1V = 4.5L;
             UiTest_Type(0x4C6, "0.1");
             EXPECT_EQ(T(0x4C6), "0.200");
             EXPECT_EQ(T(0x4C7), Format_Mask(Input_Range_Check(gSdNew.APPS1LimpModeV), "###.000"));
             gIdleApps1V = 4.5L;
             gWOTApps1V = 0.5L;
             UiTest_Type(0x4C6, "4.9");
             EXPECT_EQ(T(0x4C6), "4.800");
             EXPECT_EQ(T(0x4C7), Format_Mask(Input_Range_Check(gSdNew.APPS1LimpModeV), "###.000"));
             gIdleApps1V = 0.5L;
             gWOTApps1V = 4.5L;
             UiTest_Type(0x4C6, "3.5");
             // The caption toggles its box while shut-down is enabled.
             const bool was = C(0x4BD);
             UiTest_Click(0x4EB);
             EXPECT_NE(C(0x4BD), was);
             EXPECT_EQ(gSdNew.OnOffGNDTripsEngineOilPressure, was ? 0 : 1);
             UiTest_Click(0x4C9);  // transmission fault off
             UiTest_Click(IDC_BUTTON_Program);
           },
           [] { UiTest_Click(IDC_BUTTON_Read); },
           [] {
             EXPECT_NEAR(static_cast<double>(gSdCur.CoolantTempVoltDegC), 16.4, 0.02);
             EXPECT_NEAR(static_cast<double>(gSdCur.XmissionTempVoltDegC), 0.4, 0.02);
             EXPECT_NEAR(static_cast<double>(gSdCur.FuelLevelPct), 5.0, 0.02);
             EXPECT_NEAR(static_cast<double>(gSdCur.BuzzerWarningTimeS), 1, 0.01);
             EXPECT_NEAR(static_cast<double>(gSdCur.LimpModeDurationS), 655, 0.01);
             EXPECT_NEAR(static_cast<double>(gSdCur.APPS1LimpModeV), 3.5, 0.01);
             EXPECT_EQ(gSdCur.OnOffGNDTripsEngineOilPressure, gSdNew.OnOffGNDTripsEngineOilPressure);
             EXPECT_EQ(gSdCur.FaultXmissionTempFault, 0);
           }});
  ReadCopy("ardo-t6-complete", {[] {
    gArdoCur.ChassisCanType = 0x101;  // a dialect that carries oil pressure and fuel
    ShutDown_FormatValues2(P());
    const Entry entries[] = {
        {0x4B6, "500", "400.00"}, {0x510, "-60", "-40.00"}, {0x4B8, "120", "100.00"}, {0x511, "-1", "0.00"},
    };
    for (const Entry& e : entries) {
      UiTest_Type(e.id, e.typed);
      EXPECT_EQ(T(e.id), e.shown) << e.typed;
    }
    UiTest_Click(0x4CC);
    EXPECT_EQ(gSdNew.FaultEngOilTempFault, gSdNew.FaultAux2Fault) << "one box, both flags";
  }});
}

// A shut-down module of structure generation 1 leaves the program no pedal
// calibration (a flat APPS1 track): a limp-mode APPS1 entry has no APPS2
// position to carry over, and APPS2 keeps the module's value through
// PROGRAM and READ.
TEST_F(ShutDownPage, WithoutAPedalCalibrationTheLimpApps1LeavesApps2) {
  ReadCopy("shutdown-s1-complete", {[] {
             ASSERT_EQ(gWOTApps1V, gIdleApps1V);
             const Real apps2 = gSdNew.APPS2LimpModeV;
             UiTest_Type(0x4C6, "1.5");
             EXPECT_EQ(T(0x4C6), "1.500");
             EXPECT_EQ(gSdNew.APPS2LimpModeV, apps2);
             EXPECT_EQ(T(0x4C7), Format_Mask(apps2, "###.000"));
             UiTest_Click(IDC_BUTTON_Program);
           },
           [] {
             EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
             UiTest_Click(IDC_BUTTON_Read);
           },
           [] {
             EXPECT_NEAR(static_cast<double>(gSdCur.APPS1LimpModeV), 1.5, 0.01);
             EXPECT_NEAR(static_cast<double>(gSdCur.APPS2LimpModeV), 2.5, 0.01);
           }});
}

// On a CAN module the temperatures are Celsius (-50 to 205); with shut-down
// switched off every value shows "N/A" and the caption no longer toggles,
// and switching it on brings the stored values back.
TEST_F(ShutDownPage, CanLimitsAndTheDisabledShutDown) {
  ReadCopy("shutdown-gen1-complete", {[] {
    gPfSd_CANCapabilityFlag = 1;
    gPfSd_ShutDownONOFFEnabled = 1;
    ShutDown_FormatValues2(P());
    UiTest_Type(0x4B6, "-60");
    EXPECT_EQ(T(0x4B6), "-50.00");
    UiTest_Type(0x4B7, "300");
    EXPECT_EQ(T(0x4B7), "205.00");
    UiTest_Click(0x4B1);
    EXPECT_EQ(gSdNew.EnableShutDown, 0);
    for (int id : {0x4B6, 0x4B7, 0x4B8, 0x4C4, 0x4C5, 0x4C6, 0x4C7}) {
      EXPECT_EQ(T(id), "N/A") << id;
      EXPECT_FALSE(E(id)) << id;
    }
    for (int id : {0x4B9, 0x4BD, 0x4C8, 0x4BC, 0x4F0}) EXPECT_FALSE(C(id) || E(id)) << id;
    const int32_t gnd = gSdNew.OnOffGNDTripsEngineOilPressure;
    UiTest_Click(0x4EB);
    EXPECT_EQ(gSdNew.OnOffGNDTripsEngineOilPressure, gnd) << "no toggle while shut-down is off";
    Shot("shutdown_page_disabled");
    UiTest_Click(0x4B1);
    EXPECT_EQ(T(0x4B6), "-50.000");
    EXPECT_TRUE(E(0x4B6));
  }});
}

// A sender voltage comes back as the page shows it, and the next PROGRAM
// takes it: the box holds the value of the count the layout keeps, within
// the limits (0.4 V and 0.1 V lie between two counts of every scale).
TEST_F(ShutDownPage, SenderVoltsComeBackAsShownAndProgramAgain) {
  struct Case {
    const char* profile;
    int newId, curId;
    const char* typed;
    Real ShutdownSettings::*field;
    Real lo;
  };
  const Case cases[] = {
      {"shutdown-gen1-complete", 0x4B7, 0x4D4, "0.4", &ShutdownSettings::XmissionTempVoltDegC, 0.4L},
      {"shutdown-gen1-complete", 0x4B8, 0x4D5, "0.1", &ShutdownSettings::FuelLevelPct, 0.1L},
      {"shutdown-gen2-complete", 0x4B7, 0x4D4, "0.4", &ShutdownSettings::XmissionTempVoltDegC, 0.4L},
      {"shutdown-s1-complete", 0x4B7, 0x4D4, "0.4", &ShutdownSettings::XmissionTempVoltDegC, 0.4L},
      {"shutdown-s1-complete", 0x4B8, 0x4D5, "0.1", &ShutdownSettings::FuelLevelPct, 0.1L},
      {"shutdown-s1-complete", 0x4B6, 0x4D3, "16.4", &ShutdownSettings::CoolantTempVoltDegC, 0.1L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " " + c.typed);
    std::string shown;
    ReadCopy(c.profile, {[&] {
                           UiTest_Type(c.newId, c.typed);
                           shown = T(c.newId);
                           UiTest_Click(IDC_BUTTON_Program);
                         },
                         [] {
                           EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
                           UiTest_Click(IDC_BUTTON_Read);
                         },
                         [&] {
                           EXPECT_EQ(Format_Mask(gSdCur.*c.field, "#####.00"), shown);
                           EXPECT_EQ(gSdCur.*c.field, gSdNew.*c.field) << "New holds what the module keeps";
                           EXPECT_GE(gSdCur.*c.field, c.lo);
                           UiTest_Click(IDC_BUTTON_Copy);
                         },
                         [] {
                           Msg_ResetRecorder();
                           UiTest_Click(IDC_BUTTON_Program);
                         },
                         [] { EXPECT_TRUE(Msg_Recorded().empty()) << "the value read back programs again: " << AllTexts(); }});
  }
}

// The T6 module carries the oil pressure and the fuel level only in the
// chassis CAN dialects it knows; with another both boxes say "N/A", greyed.
TEST_F(ShutDownPage, T6OilPressureAndFuelNeedADialectThatCarriesThem) {
  ReadCopy("ardo-t6-complete", {[] {
    for (int32_t dialect : {0x6901, 0x101, 0x401, 0}) {
      SCOPED_TRACE(dialect);
      gArdoCur.ChassisCanType = dialect;
      ShutDown_FormatValues(P());
      ShutDown_FormatValues2(P());
      const bool carried = dialect == 0x101 || dialect == 0x401;
      for (int id : {0x4B8, 0x511, 0x4D5, 0x50F}) {
        EXPECT_EQ(T(id) == "N/A", !carried) << id;
        if (id == 0x4B8 || id == 0x511) EXPECT_EQ(E(id), carried) << id;
      }
      EXPECT_TRUE(E(0x4B6)) << "the temperatures stay";
    }
  }});
}

}  // namespace
