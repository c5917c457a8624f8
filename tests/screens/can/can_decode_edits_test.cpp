// The decode window's lists and edits, the vehicle presets, Scale Data,
// Load ECM into the New settings (and through PROGRAM and READ), View
// Vehicle and the secondary chassis bus switch.

#include "app/main_commands.h"
#include "app/screen_size.h"
#include "can_decode_fixture.h"
#include "settings/files/ardo_section.h"
#include "support/heap_bytes.h"
#include "support/settings_sides.h"

namespace {

constexpr int kHysterRow = 13;   // "Hyster  E30HSD3    (StandUp)", 0-based
constexpr int kGenericRow = 1;   // "Generic_CAN  Joystick-1 ..."
constexpr int kJungRow = 22;     // "Jungheinrich  ETG ...": no speed pair

int VehicleRow() { return Ui_ListSelected(Ui_ActiveDialog(), IDC_COMBOBOX_CanDec_VehicleConfig); }
uint16_t Word(const ByteBlock<20>& b, int at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
std::vector<std::string> ListRows(int id) {
  std::vector<std::string> rows;
  const UiHandle d = Ui_ActiveDialog();
  for (int i = 0; i < Ui_ListCount(d, id); ++i) rows.push_back(Ui_ListText(d, id, i));
  return rows;
}

class CanDecodeEdits : public CanDecodeTest {
 protected:
  void SetUp() override {
    CanDecodeTest::SetUp();
    AppsDefinition();
  }
};

TEST_F(CanDecodeEdits, BusSpeedRowsFollowTheFeaturesAndListOnce) {
  struct Case {
    int32_t f1xx, f800;
    size_t rows;
    const char* last;
  };
  const Case cases[] = {{0, 0, 8, "500kbps"}, {1, 0, 11, "500kbps"}, {0, 1, 13, "1000kbps"}, {1, 1, 16, "1000kbps"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    gPfArdo_CANSpeeds1xxKbpsSupported = c.f1xx;
    gPfArdo_CANSpeed800KbpsSupported = c.f800;
    for (int opening = 0; opening < 2; ++opening) {
      UiTest_Then([c] {
        const std::vector<std::string> rows = ListRows(IDC_COMBOBOX_CanDec_BusSpeed);
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows.front(), " 50kbps");
        EXPECT_EQ(rows.back(), c.last);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "133kbps"), c.f1xx);
        EXPECT_EQ(ListRows(IDC_COMBOBOX_CanDec_SamplePoint),
                  (std::vector<std::string>{" 75.00%", " 81.25%", " 87.50%"}));
        EXPECT_EQ(ListRows(IDC_COMBOBOX_CanDec_VehicleConfig).size(), 27u);
        EXPECT_EQ(gHotKeyScreenOpen1, 1);
        if (c.rows == 16) UiTest_Shot("decode-window");
      });
      Run();
    }
  }
  EXPECT_EQ(gHotKeyScreenOpen1, 0);
}

TEST_F(CanDecodeEdits, OpeningClampsRateAndSamplePoint) {
  gCanAppsMsg.BitRate = 1500;
  Sync();
  UiTest_Then([] {
    EXPECT_EQ(Ui_ListSelected(Ui_ActiveDialog(), IDC_COMBOBOX_CanDec_BusSpeed), 0);
    EXPECT_EQ(gCanDecodeMsg.BitRate, 50);
    EXPECT_EQ(gCanDecodeMsg.SamplePointPct, 87) << "every opening";
    EXPECT_EQ(Ui_ListSelected(Ui_ActiveDialog(), IDC_COMBOBOX_CanDec_SamplePoint), 2);
  });
  Run();
}

TEST_F(CanDecodeEdits, FieldsClampAndRewrite) {
  struct Case {
    int id;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {IDC_EDIT_CanDec_CanId, "0x7FF", "0x000007FF"},     {IDC_EDIT_CanDec_CanId, "0x20000000", "0x1FFFFFFF"},
      {IDC_EDIT_CanDec_CanId, "-5", "0x00000000"},        {IDC_EDIT_CanDec_ScaleFactor, "0", "1.00"},
      {IDC_EDIT_CanDec_ScaleFactor, "70000", "65535.00"}, {IDC_EDIT_CanDec_Offset, "-99999", "-65535.00"},
      {IDC_EDIT_CanDec_Max, "1234.5", "1,234"},           {IDC_EDIT_CanDec_Min, "-70000", "-65,535"},
      {IDC_EDIT_CanDec_IdleByte, "9", "7"},               {IDC_EDIT_CanDec_Apps2Rev, "-3", "0"},
  };
  UiTest_Then([&cases] {
    for (const Case& c : cases) {
      UiTest_Type(c.id, c.typed);
      EXPECT_EQ(Text(c.id), c.shown) << c.typed;
    }
  });
  Run();
  EXPECT_EQ(gCanAppsMsg.CanId, 0u);
  EXPECT_EQ(gCanAppsMsg.ScaleFactor, 65535);
  EXPECT_EQ(CanMsg_MaxRaw(gCanAppsMsg), 1234);
  EXPECT_EQ(CanMsg_MinRaw(gCanAppsMsg), -65535);
}

TEST_F(CanDecodeEdits, UseBoxesGiveStartAndRun) {
  UiTest_Then([] {
    for (int n : {1, 2, 4}) UiTest_Click(CanDec_UseCheck(n));
    EXPECT_EQ(gCanUseStart, 1);
    EXPECT_EQ(gCanUseLength, 2);
    for (int n : {0, 3, 5, 6, 7}) UiTest_Click(CanDec_UseCheck(n));
    EXPECT_EQ(gCanUseStart, 0);
    EXPECT_EQ(gCanUseLength, 4);
    UiTest_Click(IDC_CHECKBOX_CanDec_ApplyApps1);
    EXPECT_EQ(Text(IDC_EDIT_CanDec_Apps1Byte), "0");
    EXPECT_EQ(Text(IDC_EDIT_CanDec_Apps1ByteLen), "4");
  });
  Run();
}

TEST_F(CanDecodeEdits, APresetRowStaysUntilAnEditLeavesIt) {
  UiTest_Then([] {
    UiTest_ChooseCombo(IDC_COMBOBOX_CanDec_VehicleConfig, kGenericRow);
    EXPECT_EQ(gCanVehicleCode, 0x3401);
    EXPECT_EQ(Text(IDC_EDIT_CanDec_CanId), "0x00FDD600");
    EXPECT_EQ(Text(IDC_EDIT_CanDec_ScaleFactor), "3.20");
    // 820 / 256 = 3.203125: 3.2 lies within 2.5 %, 3.0 does not.
    UiTest_Type(IDC_EDIT_CanDec_ScaleFactor, "3.2");
    EXPECT_EQ(VehicleRow(), kGenericRow);
    UiTest_Type(IDC_EDIT_CanDec_ScaleFactor, "3.0");
    EXPECT_EQ(VehicleRow(), 0);
    EXPECT_EQ(gCanVehicleCode, 0);
    // The preset's identifier keeps the row; another resets it.
    UiTest_ChooseCombo(IDC_COMBOBOX_CanDec_VehicleConfig, kGenericRow);
    UiTest_Type(IDC_EDIT_CanDec_CanId, "0xFDD600");
    EXPECT_EQ(VehicleRow(), kGenericRow);
    UiTest_Type(IDC_EDIT_CanDec_CanId, "0x7FF");
    EXPECT_EQ(VehicleRow(), 0);
  });
  Run();
}

TEST_F(CanDecodeEdits, ScaleDataMapsTheRawRange) {
  UiTest_Then([] {
    UiTest_Type(IDC_EDIT_CanDec_Min, "0");
    UiTest_Type(IDC_EDIT_CanDec_Max, "1000");
    UiTest_Click(IDC_BUTTON_CanDec_ScaleData);
    EXPECT_EQ(Text(IDC_EDIT_CanDec_ScaleFactor), "3.28");
    EXPECT_EQ(Text(IDC_EDIT_CanDec_Offset), "409.60");
    EXPECT_NEAR(static_cast<double>(gCanDecodeMsg.ScaleFactor), 3.2768000488, 1e-9);
    EXPECT_NEAR(static_cast<double>(gCanDecodeMsg.Offset), 409.6000061, 1e-6);
    // An empty range keeps scale and offset, and says so.
    UiTest_Type(IDC_EDIT_CanDec_Max, "0");
    UiTest_Type(IDC_EDIT_CanDec_ScaleFactor, "2");
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_CanDec_ScaleData);
    EXPECT_EQ(gCanDecodeMsg.ScaleFactor, 2);
    EXPECT_EQ(Text(IDC_EDIT_CanDec_Offset), "409.60");
    ASSERT_EQ(Msg_Recorded().size(), 1u);
    EXPECT_EQ(Msg_Recorded()[0].text, "Error: Max and Min are equal - nothing to Scale");
  });
  Run();
}

// Load ECM with a chosen preset on a module with CAN-based APPS and speed:
// both definitions, the speed pair, the CAN parameter records, the speed
// sensor words and the customer-ECM block go to the New settings.
TEST_F(CanDecodeEdits, LoadEcmWithAPresetTakesWhatTheRowStaged) {
  gIoOptions = {};
  gArdoNew.Xds2CustomerECMCANSpecData[16] = 0x81;
  UiTest_Then([] {
    UiTest_ChooseCombo(IDC_COMBOBOX_CanDec_VehicleConfig, kHysterRow);
    UiTest_Click(IDC_CHECKBOX_CanDec_BasisSpeed);  // the speed definition
    EXPECT_EQ(Text(IDC_EDIT_CanDec_CanId), "0x00000190");
    UiTest_Click(IDC_CHECKBOX_CanDec_CanSpeedOn);
    UiTest_Click(IDC_BUTTON_CanDec_LoadEcm);
  });
  UiTest_Then([] { UiTest_AdvanceMs(1000); });
  Run();
  const ArdoSettings& n = gArdoNew;
  EXPECT_EQ(n.ArdoChassisCanRec.CanId, 0x190u);
  EXPECT_EQ(n.ArdoCanAppsRec.CanId, 0x1A2u);
  EXPECT_EQ(n.ArdoCanAppsRec.ScaleRaw, 4193u);
  EXPECT_EQ(n.ArdoCanAppsRec.OffsetRaw, 2048);
  EXPECT_EQ(gCanVehicleConfig, 0x3B01);
  EXPECT_EQ(gArdo_Xds2ChassisCANUseCANLandSpeed, 1);
  EXPECT_EQ(gXds1WideBandSpeedSensorONEnabled, 1);
  EXPECT_EQ(gSpeedConvDiv, 800);
  EXPECT_EQ(gSpeedConvMul, 1024);
  EXPECT_EQ(Word(gIoOptionsNew, 2), 312) << "250000 / 800 = 312.5, half to even";
  EXPECT_EQ(Word(gIoOptionsNew, 4), 1024);
  EXPECT_EQ(Word(gIoOptions, 2), 0) << "the Current record stays";
  EXPECT_NEAR(static_cast<double>(gWOTSpeedPerHz), 62500.0 / 312, 1e-9);
  EXPECT_EQ(n.CanSteerAngleParams.CanId, 0x4ACu);
  EXPECT_EQ(n.CanSpareParams.CanId, 0x18Cu);
  const ByteBlock<18>& b = n.Xds2CustomerECMCANSpecData;
  EXPECT_EQ(b[2] | b[3] << 8, 20) << "top speed [mph]";
  EXPECT_EQ(b[4] | b[5] << 8, 0x1A2);
  EXPECT_EQ(b[16], 0x83) << "module flag 1 set, the other bits kept";
  EXPECT_EQ(gArdoCur.Xds2CustomerECMCANSpecData[2], 0) << "the Current block stays";
}

TEST_F(CanDecodeEdits, LoadEcmWithoutAPresetKeepsTheSpeedPairAndInputs) {
  struct Case {
    int row;  // -1: none chosen
    int32_t div;
  };
  for (const Case c : {Case{-1, 0}, Case{kJungRow, 0}, Case{kHysterRow, 3}}) {
    SCOPED_TRACE(c.row);
    gSpeedConvDiv = 111;
    gSpeedConvMul = 222;
    gIoOptionsNew = {};
    gIoOptionsNew[2] = 99;
    gWOTSpeedPerHz = 5;
    gArdoNew.CanSteerAngleParams.CanId = 0x77;
    UiTest_Then([c] {
      if (c.row >= 0) UiTest_ChooseCombo(IDC_COMBOBOX_CanDec_VehicleConfig, c.row);
      if (c.div != 0) gSpeedConvStaged = {static_cast<uint16_t>(c.div), 7};
      UiTest_Click(IDC_BUTTON_CanDec_LoadEcm);
    });
    UiTest_Then([] { UiTest_AdvanceMs(1000); });
    Run();
    if (c.row < 0) {
      EXPECT_EQ(gSpeedConvDiv, 111);
      EXPECT_EQ(gArdoNew.CanSteerAngleParams.CanId, 0x77u);
      EXPECT_EQ(gIoOptionsNew[2], 99);
    } else if (c.div == 0) {
      // A divisor of 0: the pair is taken, the words and the top speed stay.
      EXPECT_EQ(gSpeedConvDiv, 0);
      EXPECT_EQ(gIoOptionsNew[2], 99);
      EXPECT_EQ(gWOTSpeedPerHz, 5);
    } else {
      EXPECT_EQ(Word(gIoOptionsNew, 2), 65535) << "250000 / 3 clipped";
      EXPECT_NEAR(static_cast<double>(gWOTSpeedPerHz), 62500.0 / 65535, 1e-9);
    }
  }
}

TEST_F(CanDecodeEdits, LoadEcmByModuleKind) {
  struct Case {
    const char* kind;
    bool canApps, canSpeed, plugging;
  };
  const Case cases[] = {{"APPS only", true, false, false}, {"speed only", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    gProductFeatureFlags = ProductFeatureFlags{};
    Features(c.canApps, c.canSpeed);
    gPfArdo_PluggingCapable = c.plugging ? 1 : 0;
    gArdoNew.ArdoCanAppsRec = gArdoNew.ArdoChassisCanRec = CanMsgSpec{};
    AppsDefinition(0x321, 0);
    gCanSpeedMsg = gCanAppsMsg;
    gCanSpeedMsg.CanId = 0x654;
    Sync();
    gXds1WideBandSpeedSensorONEnabled = 1;
    UiTest_Then([] {
      UiTest_Type(IDC_EDIT_CanDec_CanId, "0x111");
      UiTest_Click(IDC_BUTTON_CanDec_LoadEcm);
    });
    UiTest_Then([] { UiTest_AdvanceMs(1000); });
    Run();
    if (c.canApps) {
      EXPECT_EQ(gArdoNew.ArdoCanAppsRec.CanId, 0x111u);
      EXPECT_EQ(gArdoNew.ArdoChassisCanRec.CanId, 0x654u) << "the speed New stays";
      EXPECT_EQ(gXds1WideBandSpeedSensorONEnabled, 1);
    } else {
      // Without CAN APPS the window decodes the speed signal.
      EXPECT_EQ(gArdoNew.ArdoChassisCanRec.CanId, 0x111u);
      EXPECT_EQ(gArdoNew.ArdoCanAppsRec.CanId, 0x321u);
      EXPECT_EQ(gXds1WideBandSpeedSensorONEnabled, 0);
    }
  }
}

TEST_F(CanDecodeEdits, LoadEcmThenProgramAndReadGiveItBack) {
  Read("ardo-s2-settings");
  Main_Copy(0);
  ASSERT_EQ(gPfArdo_PluggingCapable, 1);
  ASSERT_EQ(gPfArdo_CANBasedApps, 0);
  gCanDecodeSpeed = 1;
  UiTest_Then([] {
    UiTest_Type(IDC_EDIT_CanDec_CanId, "0x1A6");
    UiTest_ChooseCombo(IDC_COMBOBOX_CanDec_BusSpeed, 2);  // 125 kbit/s
    UiTest_Type(IDC_EDIT_CanDec_Max, "32767");
    // The speed definition's offset is a whole number: shown as it goes out.
    UiTest_Type(IDC_EDIT_CanDec_Offset, "-1234.6");
    EXPECT_EQ(Text(IDC_EDIT_CanDec_Offset), "-1235");
    UiTest_Click(IDC_BUTTON_CanDec_LoadEcm);
  });
  UiTest_Then([] { UiTest_AdvanceMs(1000); });
  Run();
  EXPECT_EQ(gArdoNew.ArdoChassisCanRec.CanId, 0x1A6u);
  EXPECT_EQ(gArdoNew.ArdoChassisCanRec.OffsetRaw, -1235);
  ASSERT_TRUE(Program_Module(RoadScreens{})) << Texts();
  Msg_ResetRecorder();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << Texts();
  EXPECT_EQ(gArdoCur.ArdoChassisCanRec.CanId, 0x1A6u);
  EXPECT_EQ(gArdoCur.ArdoChassisCanRec.BitRate, 125);
  EXPECT_EQ(CanMsg_MaxRaw(gArdoCur.ArdoChassisCanRec), 32767);
  EXPECT_EQ(gArdoCur.ArdoChassisCanRec.OffsetRaw, -1235);
  // The next opening shows what READ brought.
  UiTest_Then([] {
    EXPECT_EQ(Text(IDC_EDIT_CanDec_CanId), "0x000001A6");
    EXPECT_EQ(Text(IDC_EDIT_CanDec_Offset), "-1235");
  });
  Run();
}

// After READ and COPY, an identifier typed into the speed definition and
// taken by Load ECM is the one change, also at and past its limits. On a
// plugging truck the APPS definition READ built (a whole-number scale of 1,
// no real scale) stays; on a T6 truck "CAN Speed On" shows the CAN land-speed
// setting READ found, which Load ECM takes back unchanged.
TEST_F(CanDecodeEdits, LoadEcmOfOneEditedIdentifierChangesNothingElse) {
  struct Case {
    const char* typed;
    uint32_t id;
  };
  const Case cases[] = {
      {"0x18FEF200", 0x18FEF200}, {"0", 0}, {"0x1FFFFFFF", 0x1FFFFFFF}, {"-1", 0}, {"0x20000000", 0x1FFFFFFF}};
  for (const char* profile : {"ardo-s2-settings", "ardo-t6-complete"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(profile) + " " + c.typed);
      Read(profile);
      Main_Copy(0);
      ASSERT_EQ(gPfArdo_CANBasedApps, 0);
      if (gPfArdo_T6Truck == 0) {
        ASSERT_EQ(gArdoNew.ArdoCanAppsRec.ScaleRaw, 1u);
      } else {
        ASSERT_EQ(gArdo_Xds2ChassisCANUseCANLandSpeed, 1);
      }
      const sides::Snapshot before = sides::All();
      CanMsgSpec expected = gArdoNew.ArdoChassisCanRec;
      expected.CanId = c.id;
      UiTest_Then([c] {
        EXPECT_EQ(gCanDecodeSpeed, 1);
        EXPECT_EQ(UiTest_Checked(IDC_CHECKBOX_CanDec_CanSpeedOn), gArdo_Xds2ChassisCANUseCANLandSpeed != 0);
        UiTest_Type(IDC_EDIT_CanDec_CanId, c.typed);
        EXPECT_EQ(Text(IDC_EDIT_CanDec_CanId), CanDecode_Hex8(c.id));
        UiTest_Click(IDC_BUTTON_CanDec_LoadEcm);
      });
      UiTest_Then([] { UiTest_AdvanceMs(1000); });
      Run();
      EXPECT_EQ(sides::Join(sides::Differences(before, sides::All(), {"new.ardo.ArdoChassisCanRec"})), "");
      EXPECT_EQ(CanBusRec_ToBytes(gArdoNew.ArdoChassisCanRec), CanBusRec_ToBytes(expected));
    }
  }
}

// An edit not taken by Load ECM is kept to the next opening, also where the
// opening itself clears the CAN land-speed setting (CAN APPS without CAN
// speed); a land-speed setting changed elsewhere reloads the window from New
// and "CAN Speed On" shows it.
TEST_F(CanDecodeEdits, AnEditIsKeptToTheNextOpeningUntilNewChanges) {
  for (const bool canSpeed : {false, true}) {
    SCOPED_TRACE(canSpeed);
    Features(true, canSpeed);
    AppsDefinition(0x111 + canSpeed, 0);
    gArdo_Xds2ChassisCANUseCANLandSpeed = 1;
    UiTest_Then([] { UiTest_Type(IDC_EDIT_CanDec_CanId, "0x222"); });
    Run();
    UiTest_Then([] { EXPECT_EQ(Text(IDC_EDIT_CanDec_CanId), "0x00000222"); });
    Run();
    if (!canSpeed) continue;
    gArdo_Xds2ChassisCANUseCANLandSpeed = 0;
    UiTest_Then([] {
      EXPECT_EQ(Text(IDC_EDIT_CanDec_CanId), "0x00000112");
      EXPECT_FALSE(UiTest_Checked(IDC_CHECKBOX_CanDec_CanSpeedOn));
    });
    Run();
  }
}

// A definition with no scale at all takes the scale 1 (256 / 256).
TEST_F(CanDecodeEdits, LoadEcmGivesADefinitionWithoutAScaleTheScaleOne) {
  gCanAppsMsg = CanMsgSpec{};
  Sync();
  UiTest_Then([] { UiTest_Click(IDC_BUTTON_CanDec_LoadEcm); });
  UiTest_Then([] { UiTest_AdvanceMs(1000); });
  Run();
  EXPECT_EQ(gArdoNew.ArdoCanAppsRec.ScaleRaw, 256u);
  EXPECT_EQ(gArdoNew.ArdoCanAppsRec.ScaleFactor, 1);
}

TEST_F(CanDecodeEdits, SecondaryChassisBusOnIsTheChassisCanFlag) {
  gPfArdo_DualChassisCANBusses = 1;
  gArdoNew.Xds2ChassisCANChassisCANOn = 1;  // as the chassis CAN screen left it
  gCan2ndChassisVeh = 1;
  UiTest_Then([] {
    EXPECT_TRUE(UiTest_Enabled(IDC_CHECKBOX_CanDec_Chassis2On));
    EXPECT_TRUE(UiTest_Checked(IDC_CHECKBOX_CanDec_Chassis2On));
    UiTest_Click(IDC_CHECKBOX_CanDec_Chassis2On);
    EXPECT_EQ(gArdoNew.Xds2ChassisCANChassisCANOn, 0);
    EXPECT_EQ(gArdoCur.Xds2ChassisCANChassisCANOn, 0);
    UiTest_Click(IDC_CHECKBOX_CanDec_Chassis2On);
    EXPECT_EQ(gArdoNew.Xds2ChassisCANChassisCANOn, 1);
    EXPECT_EQ(gCanSpeedMsg.ChassisCanOn, 1u);
    // Without a secondary bus on the vehicle the switch is off and disabled.
    UiTest_Click(IDC_CHECKBOX_CanDec_Chassis2Veh);
    EXPECT_FALSE(UiTest_Enabled(IDC_CHECKBOX_CanDec_Chassis2On));
    EXPECT_FALSE(UiTest_Checked(IDC_CHECKBOX_CanDec_Chassis2On));
    UiTest_Click(IDC_CHECKBOX_CanDec_Chassis2Veh);
    // The speed basis on the secondary bus sends ID sub-byte 1.
    UiTest_Click(IDC_CHECKBOX_CanDec_BasisSpeed);
    UiTest_Click(IDC_BUTTON_CanDec_GetIds);
    EXPECT_EQ(LastRequest(0x18)[1], 1);
    UiTest_Click(IDC_CHECKBOX_CanDec_BasisSpeed);
    UiTest_Click(IDC_BUTTON_CanDec_GetIds);
    EXPECT_EQ(LastRequest(0x14)[1], 0);
  });
  Run();
}

TEST_F(CanDecodeEdits, ViewVehicleNamesTheRowToTheParameterScreen) {
  UiTest_Then([] {
    UiTest_ChooseCombo(IDC_COMBOBOX_CanDec_VehicleConfig, kHysterRow);
    UiTest_Click(IDC_BUTTON_CanDec_ViewVehicle);
  });
  UiTest_Then([] {
    EXPECT_EQ(UiTest_Caption(), "View Vehicle/Chassis CAN Parameters");
    EXPECT_EQ(gCanVehBrand, "Hyster");
    EXPECT_EQ(gCanVehModel, "E30HSD3");
    EXPECT_EQ(gCanVehDescr, "StandUp") << "without the blanks before it";
    UiTest_Click(IDC_CANSPEC_Exit);
  });
  UiTest_Then([] {
    EXPECT_EQ(gHotKeyScreenOpen1, 1);
    EXPECT_EQ(gCanViewRest, "   StandUp");
  });
  Run();
}

}  // namespace

// On a 1024 x 768 desktop at Screen Size 4, the largest its menu offers there,
// the window (1190 px wide at that size) opens within the screen at a smaller
// font, its buttons' fonts shrunk alike: Exit and "CAN Bus Spd" show without
// scrolling, and a click on Exit ends the window.
TEST_F(CanDecodeEdits, OnASmallDesktopAtTheLargestSizeTheWindowOpensWholeAtASmallerFont) {
  const DialogFontChoice f = ScreenSize_DialogFont(4);
  Ui_SetDialogFont(f.Face, f.Points);
  int32_t base = f.Points;
  Font_Sizes_By_ScreenSize(base);
  UiTest_SetWorkArea(0, 0, 1024, 768);
  UiTest_Then([] {
    const UiHandle d = UiTest_ActiveDialog();
    const UiRect r = UiTest_WindowRect(d);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1024 && r.bottom <= 768)
        << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
    for (int id : {IDC_BUTTON_CanDec_Exit, IDC_BUTTON_CanDec_BusSpeed}) EXPECT_TRUE(UiTest_ControlInView(d, id)) << std::hex << id;
    // The button font of Size 4 (entry 2) in the ratio of the smaller dialog font.
    EXPECT_LT(UiTest_FontPx(d, IDC_BUTTON_CanDec_Exit), gFont2Points * 96 / 72);
    UiTest_Shot("can_decode_1024x768_size4");
  });
  Run();
  int32_t standard = 8;
  Font_Sizes_By_ScreenSize(standard);
}

// Each opening used to leave some 200 KB behind (the style's pixmaps of a
// window that no longer exists) until the process had grown by tens of MB.
TEST_F(CanDecodeEdits, OpeningAndClosingLeavesNothingBehind) {
  Run();  // the first opening fills what every window shares (fonts, style)
  const UiTestLiveCounts before = UiTest_LiveCounts();
  const long heap = HeapBytesInUse();
  constexpr int kOpenings = 5;
  for (int i = 0; i < kOpenings; ++i) Run();
  EXPECT_EQ(UiTest_LiveCounts(), before);
  EXPECT_EQ(before, UiTestLiveCounts{});
  EXPECT_LT(HeapBytesInUse() - heap, kOpenings * 50'000L);
}
