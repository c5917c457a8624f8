// The telematics page (tab 5, variant 2): the summary flags its refreshes
// derive, the row rules of both columns, the firmware and identity lines,
// the flags still derived while tab 5 shows the speedometer page, and the
// page's commands (the enable boxes that show their dialog's switch, the
// blank fill after the WiFi dialog, the identity line, every button and
// box opening its screen); READ and COPY of a BigQuill from the buttons.
#include <gtest/gtest.h>

#include "app/main_commands.h"
#include "app/main_window_fixture.h"
#include "app/main_window_ids.h"
#include "app/pages/telematics_page.h"
#include "app/vehicle/vehicle_ids.h"
#include "page_fixture.h"
#include "screens/telematics/can_dialogs.h"
#include "screens/telematics/data_port_dialogs.h"
#include "screens/telematics/productivity_hour_meter.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/id_block_encode.h"

namespace {

using T = TelematicsSettings;

// ---- The summary flags ----

struct Derived {
  // Filled by position, both in the case table and in `got` below, so the order must stay the same
  // in all three places. A case that wants {} expects seven zeros.
  int32_t wifi, can, impact, dataPort, display, canOn, dataPortOn;
};

TEST(TelematicsSummary, FlagsOfOneCopy) {
  struct Case {
    const char* name;
    std::function<void(T&)> set;
    Derived want;
  };
  // Makes a setter that switches on the listed hour meter bits. The list is captured by copy
  // because the setter runs long after the argument is gone.
  auto hour = [](std::vector<int32_t T::*> bits) {
    return [bits](T& t) {
      for (auto b : bits) t.*b = 1;
    };
  };
  // WiFi counts as configured only with both ports above 0: 587 with 1883 gives 1, 587 with 0 or
  // -1 gives 0. Bits 0 to 3 are triggers 1 to 4, and the display counts as configured when the
  // deciding trigger has one of its own sources. With bits 0, 2 and 8 set, trigger 1 decides; bit
  // 8 belongs to trigger 3, so the result is 0.
  const Case cases[] = {
      {"nothing", [](T&) {}, {0, 0, 0, 0, 0, 0, 0}},
      {"server port 0, e-mail port 587", [](T& t) { t.EMailPortNo = 587; }, {}},
      {"both ports", [](T& t) { t.EMailPortNo = 587, t.ServerPortNo = 1883; }, {1, 0, 0, 0, 0, 0, 0}},
      {"a negative port", [](T& t) { t.EMailPortNo = 587, t.ServerPortNo = -1; }, {}},
      {"all 23 counted CAN flags",
       [](T& t) {
         // The loop sets 22 fields to 1. The sum adds values and does not count nonzero fields:
         // the alarm field gives 1 here, but 11 in the alarm count case below.
         for (int32_t* f : {&t.CANSendOnImpactPercentThrottle, &t.CANSendOnImpactLandSpeedSelect,
                            &t.CANSendOnImpactEngineRPMSelect, &t.CANSendOnImpactSeatSwitchStatu,
                            &t.CANSendOnImpactTransmissionGea, &t.CANSendOnImpactBrakePedalStatu,
                            &t.CANSendOnImpactSteeringAngleSe, &t.CANCriticalHourMeterSelected,
                            &t.CANCriticalEngineOilPressureSe, &t.CANCriticalEngineCoolantTempSe,
                            &t.CANCriticalTransmissionFluidTe, &t.CANCriticalCheckEngineLightSel,
                            &t.CANCriticalBatteryVoltageSelec, &t.CANCriticalInchingSwitchStatus,
                            &t.CANCriticalFuelLevelSelected, &t.CANCriticalVINNoSelected, &t.CANCriticalOdometerSelected,
                            &t.CANCriticalSootLoadSelected, &t.CANCriticalAshLoadSelected,
                            &t.CANCriticalTotalIdleTimeSelect, &t.CANCriticalTotalFuelUsedSelect,
                            &t.CANCriticalAlarmParametersSet})
           *f = 1;
         // The 23rd counted flag, which brings the sum to the 23 expected.
         t.CANSendOnImpactSeatBeltStatusS = 1;
       },
       {0, 23, 0, 0, 0, 0, 0}},
      {"the vehicle ID alone", [](T& t) { t.CANSendOnImpactVehicleIDSelect = 1; }, {}},
      {"alarm count 11", [](T& t) { t.CANCriticalAlarmParametersSet = 11; }, {0, 11, 0, 0, 0, 0, 0}},
      {"impact X-Y and Z, two data port values, both type switches",
       [](T& t) {
         // Each impact axis adds one, so X-Y and Z together give 2.
         t.Xds2ImpactXYOn = t.Xds2ImpactZOn = 1;
         t.DataPortIncludeHourMeterSelect = t.DataPortIncludeVehcileTypeSele = 1;
         // The type switches pass straight into the two switch flags and add nothing to the
         // counts: CAN is switched on here while its configured count stays 0.
         t.CANTypeTurnedON = 1;
         t.DataPortTypeTurnedON = 1;
       },
       {0, 0, 2, 2, 0, 1, 1}},
      {"trigger 1 with its CAN source", hour({&T::HourMeterFlagBit0, &T::HourMeterFlagBit5}), {0, 0, 0, 0, 1, 0, 0}},
      {"triggers 1 and 3, only a source of 3: trigger 1 decides",
       hour({&T::HourMeterFlagBit0, &T::HourMeterFlagBit2, &T::HourMeterFlagBit8}), {}},
      {"trigger 2 with oil pressure", hour({&T::HourMeterFlagBit1, &T::HourMeterFlagBit7}), {0, 0, 0, 0, 1, 0, 0}},
      {"trigger 3 with ignition", hour({&T::HourMeterFlagBit2, &T::HourMeterFlagBit11}), {0, 0, 0, 0, 1, 0, 0}},
      {"trigger 4 with the internal sensor", hour({&T::HourMeterFlagBit3, &T::HourMeterFlagBit13}),
       {0, 0, 0, 0, 1, 0, 0}},
      {"no trigger, every source", hour({&T::HourMeterFlagBit5, &T::HourMeterFlagBit8, &T::HourMeterFlagBit13}), {}},
  };
  for (const Case& c : cases) {
    T t;
    // No case expects a 7, so a field the derivation left alone would fail the comparison.
    t.CANTurnedON = t.DataPortTurnedON = t.WiFiConfigured = 7;  // stale: all derived anew
    c.set(t);
    Telem_DeriveSummary(t);
    const Derived got{t.WiFiConfigured,   t.CANConfigured, t.InternalImpactSensorConfigured,
                      t.DataPortConfigured, t.DisplayConfigured, t.CANTurnedON, t.DataPortTurnedON};
    EXPECT_EQ(got.wifi, c.want.wifi) << c.name;
    EXPECT_EQ(got.can, c.want.can) << c.name;
    EXPECT_EQ(got.impact, c.want.impact) << c.name;
    EXPECT_EQ(got.dataPort, c.want.dataPort) << c.name;
    EXPECT_EQ(got.display, c.want.display) << c.name;
    EXPECT_EQ(got.canOn, c.want.canOn) << c.name;
    EXPECT_EQ(got.dataPortOn, c.want.dataPortOn) << c.name;
  }
}

TEST(TelematicsSummary, FirmwareAndIdentityLines) {
  struct Fw {
    std::array<uint8_t, 3> bytes;  // build, minor, major as stored
    const char* line;
  };
  // Only all three bytes at 0 or all three at 255 give the placeholder; a single 255 is an
  // ordinary number, as in 255.0.0. The bytes print from last to first: {12, 1, 6} becomes 6.1.12.
  for (const Fw& c : {Fw{{0, 0, 0}, "FirmWare Version: nnn.nnn.nnn"}, Fw{{255, 255, 255}, "FirmWare Version: nnn.nnn.nnn"},
                      Fw{{12, 1, 6}, "FirmWare Version: 6.1.12"}, Fw{{0, 0, 255}, "FirmWare Version: 255.0.0"},
                      Fw{{1, 0, 0}, "FirmWare Version: 0.0.1"}}) {
    gFirmwareVersion = c.bytes;
    EXPECT_EQ(Telem_FirmwareLine(), c.line);
  }
  struct Id {
    uint16_t vehicle, group;
    std::array<uint8_t, 4> version;  // revision first
    const char* line;
  };
  // The three parts are judged separately, so an unset vehicle can stand beside group 12. Both 0
  // and 65535 count as unset for either number, and the version follows the firmware rule: all 0
  // or all 255 gives the placeholder. {5, 11, 0, 2} prints from the back as 2.0.11.5.
  for (const Id& c : {Id{65535, 12, {0, 0, 0, 1}, "Veh ID: nnnnn,  Grp ID: 12,  Settings Vers.: 1.0.0.0"},
                      Id{0, 65535, {5, 11, 0, 2}, "Veh ID: nnnnn,  Grp ID: xxxxx,  Settings Vers.: 2.0.11.5"},
                      Id{4711, 0, {0, 0, 0, 0}, "Veh ID: 4711,  Grp ID: xxxxx,  Settings Vers.: nnn.nnn.nnn.nnn"},
                      Id{1, 2, {255, 255, 255, 255}, "Veh ID: 1,  Grp ID: 2,  Settings Vers.: nnn.nnn.nnn.nnn"},
                      Id{1, 2, {1, 0, 0, 0}, "Veh ID: 1,  Grp ID: 2,  Settings Vers.: 0.0.0.1"}}) {
    gVehicleIdNo = c.vehicle;
    gGroupId = c.group;
    gSettingsVersion = c.version;
    EXPECT_EQ(Telem_IdentityLine(), c.line);
  }
  // This test has no fixture to restore the globals, so it clears them itself for the tests that
  // follow.
  gFirmwareVersion = {};
  gSettingsVersion = {};
  gVehicleIdNo = gGroupId = 0;
}

// ---- The page ----

class TelematicsPage : public PageTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, and the two feature values are put on top of it.
    PageTest::SetUp();
    // Selects the telematics variant of tab 5; with 0 the tab shows the speedometer page instead,
    // as a later test does.
    gPfTelem_Gen2ExtendedDataStructureNo = 1;
    // Without the display feature the hour meter row is unticked and disabled whatever its
    // settings say.
    gPfTelem_DisplayEnabled = 1;
  }
  static UiHandle P() { return Page(5, 2); }
  // The column defaults to New, so a call without the second argument means the editable side.
  static int On(int row, bool cur = false) { return TelemPage_EnableId(row, cur); }
  static int Set(int row, bool cur = false) { return TelemPage_SettingsId(row, cur); }
  static bool Ticked(int id) { return Ui_GetCheck(P(), id); }
  static bool Enabled(int id) { return Ui_IsEnabled(P(), id); }
  // Has to return void, because ASSERT_TRUE leaves the function with a plain return.
  static void ShowTab5() {
    SelectTab(5);
    ASSERT_TRUE(Ui_DialogShown(P()));
  }
  // Checks the enable and settings boxes of a row: ticked and enabled.
  static void ExpectRow(int row, bool cur, bool onTicked, bool onEnabled, bool setTicked, bool setEnabled,
                        const char* why) {
    // A failure is reported at these shared lines, so `why` is what tells which call it came from.
    EXPECT_EQ(Ticked(On(row, cur)), onTicked) << why;
    EXPECT_EQ(Enabled(On(row, cur)), onEnabled) << why;
    EXPECT_EQ(Ticked(Set(row, cur)), setTicked) << why;
    EXPECT_EQ(Enabled(Set(row, cur)), setEnabled) << why;
  }
};

TEST_F(TelematicsPage, InitialTextsUntilTheFirstRefresh) {
  Host({[] {
    ShowTab5();
    // No refresh has run yet, so both columns show the state the dialog was built with: nothing
    // ticked and everything enabled, even settings boxes whose switch is off.
    for (int r = 0; r < kTelemRows; ++r)
      for (bool cur : {true, false}) ExpectRow(r, cur, false, true, false, true, "as built");
    EXPECT_EQ(Ui_GetText(P(), IDC_TP_CurCanType), "CAN - Generic");
    EXPECT_EQ(Ui_GetText(P(), IDC_TP_NewCanType), "CAN - Generic");
    EXPECT_EQ(Ui_GetText(P(), IDC_TP_EcmDate), "");
    // The built text spells "Firmware", while Telem_FirmwareLine writes "FirmWare"; the spelling
    // therefore shows that no refresh has replaced it.
    EXPECT_EQ(Ui_GetText(P(), IDC_TP_Firmware), "Firmware Version: nnn.nnn.nnn");
    EXPECT_EQ(Ui_GetText(P(), IDC_TP_Identity), "Veh ID: nnnnn,  Grp ID: xxxxx,  Settings Vers.: nnn.nnn.nnn.nnn");
    Shot(P(), "telematics_page_initial");
  }});
}

TEST_F(TelematicsPage, RowRulesOfBothColumns) {
  Host({[] {
    ShowTab5();
    T& c = gTelemCur;
    c.WiFiTurnedON = 1;
    c.EMailPortNo = 587;  // server port 0: not configured
    c.CANTypeTurnedON = 1;
    c.CANCriticalFuelLevelSelected = 1;
    c.CANFordSelected = 1;
    c.DataPortTypeTurnedON = 0;
    c.DataPortIncludeHourMeterSelect = 1;
    c.DisplayTurnedON = 1;
    // Bit 2 is trigger 3 and bit 9 one of its sources, which is enough for a configured hour
    // meter.
    c.HourMeterFlagBit2 = c.HourMeterFlagBit9 = 1;
    c.EcmDate = "03-02-2026";
    c.EcmTime = "09:15:00";
    T& n = gTelemNew;
    n.WiFiTurnedON = 0;
    n.ServerPortNo = n.EMailPortNo = 1;
    n.CANTypeTurnedON = 1;
    // With both types selected, Generic wins over Ford; the Current block has Ford alone and shows
    // Ford.
    n.CANGenericSelected = n.CANFordSelected = 1;
    n.DataPortTypeTurnedON = 1;
    n.DataPortIncludeHourMeterSelect = n.DataPortIncludeZImpactsSelecte = n.DataPortIncludeSeatSwitchSelec = 1;
    n.DisplayTurnedON = 1;
    n.HourMeterFlagBit2 = n.HourMeterFlagBit9 = 1;
    // Off for the Current refresh only; it comes back on before the New refresh, so the hour meter
    // row is seen under both states.
    gPfTelem_DisplayEnabled = 0;
    // Despite its name this refreshes the whole Current column: it derives the flags of gTelemCur
    // and then writes the rows, the CAN type and the clock boxes. EcmTitle_Ids does the same for
    // the New rows and CAN type from gTelemNew.
    EcmTitle_Firmware(P());
    EXPECT_FALSE(Ticked(On(0))) << "the Current refresh leaves the New column";
    // The enable box follows the switch and the settings box is enabled with it, but its tick also
    // needs a configured flag, which server port 0 prevents.
    ExpectRow(TelemRow_WiFi, true, true, true, false, true, "WiFi on, server port 0");
    ExpectRow(TelemRow_Can, true, true, true, true, true, "CAN on, one parameter");
    // One data port value is selected, yet the settings box stays unticked and disabled, since the
    // switch is off.
    ExpectRow(TelemRow_OzCan, true, false, true, false, false, "data port off");
    ExpectRow(TelemRow_HourMeter, true, false, false, false, false, "no display feature");
    EXPECT_EQ(c.DisplayConfigured, 1) << "derived all the same";
    EXPECT_EQ(Ui_GetText(P(), IDC_TP_CurCanType), "CAN - Ford");
    EXPECT_EQ(Ui_GetText(P(), IDC_TP_CurOzLabel), std::string(17, ' '));
    EXPECT_EQ(Ui_GetText(P(), IDC_TP_EcmDate), "03-02-2026");
    EXPECT_EQ(Ui_GetText(P(), IDC_TP_EcmTime), "09:15:00");

    gPfTelem_DisplayEnabled = 1;
    EcmTitle_Ids(P());
    // The same rule on the New side: the ports make WiFiConfigured 1, but a switch that is off
    // hides it from the settings box.
    ExpectRow(TelemRow_WiFi, false, false, true, false, false, "WiFi off, ports set");
    EXPECT_EQ(n.WiFiConfigured, 1);
    ExpectRow(TelemRow_Can, false, true, true, false, true, "CAN on, nothing counted");
    // The configured value is a count, here 3; anything above zero ticks the box.
    ExpectRow(TelemRow_OzCan, false, true, true, true, true, "three values count as ticked");
    EXPECT_EQ(n.DataPortConfigured, 3);
    ExpectRow(TelemRow_HourMeter, false, true, true, true, true, "trigger 3, logged in");
    EXPECT_EQ(Ui_GetText(P(), IDC_TP_NewCanType), "CAN - Generic");
    EXPECT_EQ(Ui_GetText(P(), IDC_TP_CurCanType), "CAN - Ford") << "the New refresh leaves the Current column";
    Shot(P(), "telematics_page_rows");
  }});
}

// A Current box moves its mark only; the next Current refresh sets it back.
TEST_F(TelematicsPage, CurrentBoxesChangeNoSetting) {
  Host({[] {
    ShowTab5();
    EcmTitle_Firmware(P());
    UiTest_Click(On(TelemRow_WiFi, true));
    EXPECT_EQ(gTelemCur.WiFiTurnedON, 0);
    // Checked as well because the click must not slip through to the New switch of the same row.
    EXPECT_EQ(gTelemNew.WiFiTurnedON, 0);
    EcmTitle_Firmware(P());
    EXPECT_FALSE(Ticked(On(TelemRow_WiFi, true)));
  }});
}

// With the speedometer page on tab 5 the refreshes write no control, yet
// derive the switches that PROGRAM puts into the identification block.
TEST_F(TelematicsPage, TheSpeedometerVariantStillDerivesTheFlagsTheImageTakes) {
  // Undoes the value from SetUp, and must come before the tab is selected for the speedometer page
  // to be chosen.
  gPfTelem_Gen2ExtendedDataStructureNo = 0;
  Host({[] {
    SelectTab(5);
    ASSERT_EQ(MainPageVariant[5], 1);
    const UiHandle speedo = Main_Page(5);
    ASSERT_EQ(speedo, Page(5, 1));
    // Taken before the refreshes, which are handed the speedometer's own handle and must not add a
    // control to it.
    const int before = Ui_ControlCount(speedo);
    gTelemNew.CANTypeTurnedON = 1;
    gTelemNew.DataPortTypeTurnedON = 1;
    gTelemNew.DataPortIncludeXYImpactsSelect = 1;
    EcmTitle_Ids(speedo);
    EcmTitle_Firmware(speedo);
    EXPECT_EQ(Ui_ControlCount(speedo), before);
    EXPECT_EQ(gTelemNew.CANTurnedON, 1);
    EXPECT_EQ(gTelemNew.DataPortTurnedON, 1);
    EXPECT_EQ(gTelemNew.DataPortConfigured, 1);
    // The CAN switch is on by now, so a refresh that did write to the hidden page would have
    // ticked this box.
    EXPECT_FALSE(Ticked(On(TelemRow_Can))) << "the hidden telematics page is not written";
  }});
  // The identification block of a BigQuill takes them (option word bits 14
  // and 21), as the image tests read them.
  gProducts = 0x100;
  gPfTelem_BigQuill = 1;
  IdBlock_ResetState();
  // Zeroed before the three bytes are set, so nothing an earlier test received is left in the
  // buffer.
  gRxBuf.fill(0);
  gRxBuf[2] = 0x0F;
  gRxBuf[3] = 0x80;
  gRxBuf[4] = 123;
  ASSERT_EQ(Chk_ArdoThrottleTune_ExtDs2(gTxBuf), 1) << (Msg_Recorded().empty() ? "" : Msg_Recorded()[0].text);
  // The option word lies low byte first in bytes 13 to 16. The cast on the top byte keeps a value
  // of 0x80 or more from being shifted into the sign bit of an int.
  const uint32_t word = gTxBuf[13] | gTxBuf[14] << 8 | gTxBuf[15] << 16 | static_cast<uint32_t>(gTxBuf[16]) << 24;
  // Compares these two bits and ignores the rest. Bit 14 is bit 6 of gTxBuf[14] and bit 21 is bit
  // 5 of gTxBuf[15]; they come from the flags that the refresh in the script above left in
  // gTelemNew.
  EXPECT_EQ(word & ((1u << 14) | (1u << 21)), (1u << 14) | (1u << 21));
}

// "Enable CAN Bus" and "Enable ozCAN" show their dialog's switch afterwards,
// not what the click made of the box.
TEST_F(TelematicsPage, EnableBoxesShowTheSwitchTheirDialogLeft) {
  // A click that opens a dialog ends its step, and the next step works on that dialog. After
  // Escape the following step is back on the page.
  Host({[] {
          ShowTab5();
          EcmTitle_Ids(P());
          UiTest_Click(On(TelemRow_Can));  // opens the CAN type dialog
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "CAN");
          UiTest_Key(UiKey_Escape);  // its switch left off
        },
        [] {
          // The click alone would have ticked the box; the tick is taken back because the dialog
          // left its switch off.
          EXPECT_FALSE(Ticked(On(TelemRow_Can)));
          EXPECT_EQ(gTelemNew.CANTurnedON, 0);
          UiTest_Click(On(TelemRow_Can));
        },
        [] {
          UiTest_Click(IDC_CANT_NewEnable);
          // Escape closes the dialog without undoing the switch just set: the next step finds
          // CANTypeTurnedON at 1.
          UiTest_Key(UiKey_Escape);
        },
        [] {
          EXPECT_TRUE(Ticked(On(TelemRow_Can)));
          EXPECT_TRUE(Enabled(Set(TelemRow_Can)));
          EXPECT_EQ(gTelemNew.CANTypeTurnedON, 1);
          UiTest_Click(On(TelemRow_OzCan));  // opens the data port selection
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Data Port - ECM Selection");
          UiTest_Key(UiKey_Escape);  // its switch left off
        },
        [] {
          EXPECT_FALSE(Ticked(On(TelemRow_OzCan)));
          EXPECT_EQ(gTelemNew.DataPortTurnedON, 0);
          UiTest_Click(On(TelemRow_OzCan));
        },
        [] {
          UiTest_Click(IDC_DPS_NewEnable);
          UiTest_Key(UiKey_Escape);
        },
        [] {
          EXPECT_TRUE(Ticked(On(TelemRow_OzCan)));
          EXPECT_EQ(gTelemNew.DataPortTurnedON, 1);
          // These two enable boxes open no dialog, so both clicks fit in one step and store their
          // switch directly.
          UiTest_Click(On(TelemRow_WiFi));
          UiTest_Click(On(TelemRow_HourMeter));
          EXPECT_EQ(gTelemNew.WiFiTurnedON, 1);
          EXPECT_EQ(gTelemNew.DisplayTurnedON, 1);
          // The settings boxes become usable at once, without a call to the column's refresh.
          EXPECT_TRUE(Enabled(Set(TelemRow_WiFi)));
          EXPECT_TRUE(Enabled(Set(TelemRow_HourMeter)));
        }});
}

// After the WiFi dialog every empty text of the 27 holds one blank, also
// those the dialog does not show; texts are kept, others stay empty.
TEST_F(TelematicsPage, WiFiSettingsFillsTheEmptyTextsWithABlank) {
  // The settings box can be clicked only while its switch is on.
  gTelemNew.WiFiTurnedON = 1;
  // This and the third e-mail address are the two of the 27 that hold text, which leaves 25 to be
  // filled.
  gTelemNew.VINNo = "1HGBH41JXMN109186";
  gTelemNew.EMailAddress3 = "fleet@example.com";
  Host({[] {
          ShowTab5();
          EcmTitle_Ids(P());
          UiTest_Click(Set(TelemRow_WiFi));
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "WiFi");
          // Nothing is typed, so the blanks come from closing the dialog and not from an edit.
          UiTest_Key(UiKey_Escape);
        },
        [] {
          const T& n = gTelemNew;
          EXPECT_EQ(n.VINNo, "1HGBH41JXMN109186");
          EXPECT_EQ(n.EMailAddress3, "fleet@example.com");
          int blanks = 0;
          for (const std::string* s :
               {&n.WiFiSSID, &n.WiFiUsername, &n.WiFiPassword, &n.WiFiSSID2, &n.WiFiUsername2, &n.WiFiPassword2,
                &n.EMailServer, &n.EMailUsername, &n.EMailPassword, &n.ServerURL, &n.ServerIPXxxXxxXxxXxx,
                &n.ServerUsername, &n.ServerPassWord, &n.Company, &n.FacilityName, &n.VehicleModel,
                &n.EMailAddress1, &n.EMailAddress2, &n.EMailAddress4, &n.EMailAddress5, &n.SpareText1,
                &n.SpareText2, &n.SpareText3, &n.SpareText4, &n.SpareText5})
            blanks += *s == " ";
          EXPECT_EQ(blanks, 25);
          EXPECT_EQ(n.EMailSubject, "") << "not one of the 27";
          EXPECT_EQ(n.EMailFrom, "");
          // The click on the box does not leave a tick behind; the box shows the configured flag
          // again, which is 0 without ports.
          EXPECT_FALSE(Ticked(Set(TelemRow_WiFi))) << "no ports yet";
        }});
}

// The identity line opens "Settings Info", stays clear and shows the new
// identity; nothing else of the column is refreshed.
TEST_F(TelematicsPage, IdentityLineOpensTheVehicleIdsDialogAndRebuildsOnlyItself) {
  gProducts = 0x100;
  Host({[] {
          ShowTab5();
          EcmTitle_Ids(P());
          // Set after the refresh on purpose: a full refresh of the column would tick the WiFi
          // box, which the last step expects unticked.
          gTelemNew.WiFiTurnedON = 1;  // not refreshed by the identity line
          UiTest_Click(IDC_TP_Identity);
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Settings Info");
          UiTest_Type(IDC_VI_VehicleId, "77");
          UiTest_Type(IDC_VI_Group, "12");
          UiTest_Type(IDC_VI_Major, "2");
          UiTest_Click(IDC_VI_Exit);
        },
        [] {
          EXPECT_FALSE(Ticked(IDC_TP_Identity));
          EXPECT_EQ(Ui_GetText(P(), IDC_TP_Identity), "Veh ID: 77,  Grp ID: 12,  Settings Vers.: 2.0.0.0");
          EXPECT_FALSE(Ticked(On(TelemRow_WiFi)));
        }});
}

// Every button and settings box opens its screen: the built dialogs by
// their captions, the screens still to come through their stand-ins. The
// buttons refresh nothing: the clock boxes keep the last READ's values.
TEST_F(TelematicsPage, EveryButtonAndSettingsBoxOpensItsScreen) {
  // All four switches are on, since a settings box is enabled only with its switch.
  gTelemNew.WiFiTurnedON = 1;
  gTelemNew.CANTypeTurnedON = 1;
  gTelemNew.DataPortTypeTurnedON = 1;
  gTelemNew.DisplayTurnedON = 1;
  gTelemCur.EcmDate = "01-02-2026";
  struct Opens {
    int id;
    const char* caption;
  };
  // Window captions only; the captions on the buttons differ from them in places and are compared
  // separately at the end.
  static const Opens opens[] = {
      {TelemPage_SettingsId(TelemRow_WiFi, false), "WiFi"},
      {TelemPage_SettingsId(TelemRow_Can, false), "CAN Parameters - Generic CAN"},
      {TelemPage_SettingsId(TelemRow_OzCan, false), "Data Port - Access Ctrl ECM"},
      {TelemPage_SettingsId(TelemRow_HourMeter, false), "Hour Meter"},
      {0x660, "Trace WIndow"},
      {0x661, "CAN Bus Analysis - Generic CAN"},
      {0x662, "Report Scheduler"},
      {0x663, "Maintenance"},
      {0x664, "Productivity"},
      {0x665, "x509 Certificates"},
      {0x666, "Set ECM Date and Time"},
  };
  // The script is built from the table: one opening step, two for each of the 11 entries and a
  // closing one, 24 in all.
  std::vector<std::function<void()>> steps{[] {
    ShowTab5();
    EcmTitle_Firmware(P());
    EcmTitle_Ids(P());
  }};
  for (const Opens& o : opens) {
    // The entry is captured by copy, as the steps run only inside Host, after this loop has ended.
    steps.push_back([o] {
      // Checked before the click, so a disabled box is reported by its id and not just as a wrong
      // caption in the next step.
      ASSERT_TRUE(Enabled(o.id)) << o.id;
      UiTest_Click(o.id);
    });
    steps.push_back([o] {
        EXPECT_EQ(UiTest_Caption(), o.caption);
        UiTest_Key(UiKey_Escape);
      });
  }
  steps.push_back([] { EXPECT_EQ(Ui_GetText(P(), IDC_TP_EcmDate), "01-02-2026"); });
  Host(steps);
  // An ASSERT because the loop below uses this count to index captions, which has seven entries; a
  // larger count would read past its end.
  ASSERT_EQ(kTelemPageButtonCount, 7u);
  const char* captions[] = {"Trace Window", "CAN Analyser", "Report Schedule", "Maintenance",
                            "Productivity", "x509 Certs",   "Set ECM Time"};
  for (size_t k = 0; k < kTelemPageButtonCount; ++k) EXPECT_STREQ(kTelemPageButtons[k].Caption, captions[k]);
}

// "Hour Meter Settings" shows the configured flag once its dialog closes.
TEST_F(TelematicsPage, HourMeterSettingsShowsWhetherTheMeterIsConfigured) {
  // Together with the display feature from SetUp this enables the settings box, which is otherwise
  // not clickable.
  gTelemNew.DisplayTurnedON = 1;
  gPfTelem_BigQuill = 1;  // the module that holds the hour meter
  Host({[] {
          ShowTab5();
          EcmTitle_Ids(P());
          UiTest_Click(Set(TelemRow_HourMeter));
        },
        [] {
          // One source is enough, because the trigger it belongs to is already chosen.
          UiTest_Click(IDC_HM_NewSeat);  // trigger 3 is the default
          UiTest_Key(UiKey_Escape);
        },
        [] {
          // No refresh is called here: closing the dialog derives the flag anew and sets the box
          // from it.
          EXPECT_TRUE(Ticked(Set(TelemRow_HourMeter)));
          EXPECT_EQ(gTelemNew.DisplayConfigured, 1);
        }});
}

// ---- READ and COPY from the main window's buttons ----

class TelematicsPageRoads : public MainWindowTest {};

TEST_F(TelematicsPageRoads, ReadFillsTheCurrentColumnAndCopyTheNewOne) {
  Start("bigquill-complete:gen2");
  Run({[] {
         // Drops whatever start-up recorded, so the check in the next step speaks of READ alone.
         Msg_ResetRecorder();
         UiTest_Click(IDC_BUTTON_Read);
       },
       [] {
         ASSERT_TRUE(Msg_Recorded().empty()) << AllTexts();
         // No step selects a tab, so READ has to bring the telematics page to the front by itself.
         ASSERT_EQ(gMainTabIndex, 5);
         ASSERT_EQ(MainPageVariant[5], 2);
         const UiHandle page = Main_Page(5);
         ASSERT_TRUE(Ui_DialogShown(page));
         const T& c = gTelemCur;
         // The expected values come from the decoded block rather than from literals, so the test
         // does not depend on what the simulated module holds.
         EXPECT_EQ(Ui_GetCheck(page, TelemPage_EnableId(TelemRow_WiFi, true)), c.WiFiTurnedON != 0);
         EXPECT_EQ(Ui_GetCheck(page, TelemPage_EnableId(TelemRow_Can, true)), c.CANTypeTurnedON != 0);
         EXPECT_EQ(Ui_GetCheck(page, TelemPage_EnableId(TelemRow_OzCan, true)), c.DataPortTypeTurnedON != 0);
         // The derived switch equals the type switch only once the Current refresh has run after
         // decoding.
         EXPECT_EQ(c.CANTurnedON, c.CANTypeTurnedON);
         EXPECT_EQ(Ui_GetText(page, IDC_TP_EcmDate), c.EcmDate);
         EXPECT_EQ(Ui_GetText(page, IDC_TP_EcmTime), c.EcmTime);
         EXPECT_NE(c.EcmDate, " ") << "the module's clock";
         EXPECT_EQ(Ui_GetText(page, IDC_TP_Firmware), Telem_FirmwareLine());
         EXPECT_EQ(Ui_GetText(page, IDC_TP_Identity),
                   "Veh ID: nnnnn,  Grp ID: xxxxx,  Settings Vers.: nnn.nnn.nnn.nnn")
             << "READ leaves the New column";
         UiTest_Click(IDC_BUTTON_Copy);
       },
       [] {
         const UiHandle page = Main_Page(5);
         for (int r = 0; r < kTelemRows; ++r) {
           // Goes through both box kinds by their id functions, so each row is compared in tick
           // and in enabled state, New against Current.
           for (auto id : {TelemPage_EnableId, TelemPage_SettingsId}) {
             EXPECT_EQ(Ui_GetCheck(page, id(r, false)), Ui_GetCheck(page, id(r, true))) << r;
             EXPECT_EQ(Ui_IsEnabled(page, id(r, false)), Ui_IsEnabled(page, id(r, true))) << r;
           }
         }
         EXPECT_EQ(Ui_GetText(page, IDC_TP_NewCanType), Ui_GetText(page, IDC_TP_CurCanType));
         // The text READ had left as a placeholder must by now be the line built from the current
         // identity values.
         EXPECT_EQ(Ui_GetText(page, IDC_TP_Identity), Telem_IdentityLine());
         UiTest_Shot("telematics_page_read_copy");
         UiTest_Click(IDC_BUTTON_Exit);
       }});
}

}  // namespace
