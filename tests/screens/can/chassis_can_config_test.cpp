// The chassis CAN configuration screen: its dialect list by module, the
// code and list position both ways, the driver rules, delays, key-out,
// View Vehicle and Load Changes, and Load Changes through PROGRAM and READ.
#include "chassis_can_fixture.h"
#include "app/main_commands.h"
#include "commands/module_roads.h"

namespace {

// ---- The dialect list ----

TEST_F(ChassisCanTest, EachModuleKindGetsItsListAndEveryEntryRoundTrips) {
  // A row gives the module's feature flags and the list they must produce. The codes and texts of
  // the built-in entries are written out, and the count covers the catalogue entries that follow
  // them.
  struct Case {
    const char* what;
    int32_t t6, pwm, alt, plus;
    std::vector<int32_t> builtIn;  // the codes before the catalogue
    std::vector<const char*> texts;
    size_t count;
  };
  // The maker list has 6 built-in entries and 42 from the catalogue; the truck lists have built-in
  // entries alone, 6 of them or 8 with the _Alt dialects. The CAN+ flag changes the prefix of the
  // J1939 entries and leaves codes and order as they are.
  const Case cases[] = {
      {"maker list", 0, 0, 0, 0, {0x6501, 0x6601, 0x6701, 0x6801, 0x6901, 0x6A01},
       {"CAN, CAT - IC", "CAN, CROWN - Man up, JS", "CAN, RAYMOND - Man up, JS", "CAN, LINDE - H45T, HydroStatic - IC",
        "CAN, Generic - SAE-J1939, Generic", "CAN, Generic - SAE-J1939-500k, Generic"},
       48},
      {"maker list, CAN+", 0, 0, 0, 1, {0x6501, 0x6601, 0x6701, 0x6801, 0x6901, 0x6A01},
       {"CAN, CAT - IC", "CAN, CROWN - Man up, JS", "CAN, RAYMOND - Man up, JS", "CAN, LINDE - H45T, HydroStatic - IC",
        "CAN+, Generic - SAE-J1939, Generic", "CAN+, Generic - SAE-J1939-500k, Generic"},
       48},
      {"T6 truck list with the _Alt dialects", 1, 0, 1, 0, {0x101, 0x102, 0x201, 0x202, 0x301, 0x401, 0x501, 0x601},
       {"CAN+, SAE-J1939", "CAN+, SAE-J1939_Alt", "CAN+, SAE-J1939-500k", "CAN+, SAE-J1939-500k_Alt",
        "CAN+, GM/Isuzu Gas J1939-500k", "CAN, GM LAN (Hi-Spd)", "CAN, FORD", "CAN, DODGE"},
       8},
      {"PWM-APPS truck list", 0, 1, 0, 0, {0x101, 0x201, 0x301, 0x401, 0x501, 0x601},
       {"CAN, SAE-J1939", "CAN, SAE-J1939-500k", "CAN, GM/Isuzu Gas J1939-500k", "CAN, GM LAN (Hi-Spd)", "CAN, FORD",
        "CAN, DODGE"},
       6},
      {"T6 truck list, CAN+", 1, 0, 0, 1, {0x101, 0x201, 0x301, 0x401, 0x501, 0x601},
       {"CAN+, SAE-J1939", "CAN+, SAE-J1939-500k", "CAN+, GM/Isuzu Gas J1939-500k", "CAN, GM LAN (Hi-Spd)",
        "CAN, FORD", "CAN, DODGE"},
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gPfArdo_T6Truck = c.t6;
    gPfArdo_PWMApps = c.pwm;
    gPfArdo_AltLandSpeedSAEJ1939 = c.alt;
    gPfArdo_CanPlusDialects = c.plus;
    UiTest_SetShotName(c.t6 != 0 || c.pwm != 0 ? "truck-list" : "maker-list");
    gChassisCanTypeEdit = c.count == 48 ? 0xF103 : 0x101;  // a vehicle of the catalogue, or J1939
    RunScreen({[&c] {
      // The sizes are asserted and not just expected, because the loops below index the codes up
      // to the count.
      ASSERT_EQ(static_cast<size_t>(Ui_ListCount(Dlg(), IDC_CHCAN_Dialect)), c.count);
      const std::vector<int32_t>& codes = ChassisCan_ListCodes();
      ASSERT_EQ(codes.size(), c.count);
      // The codes and the texts on the screen run in parallel: the entry at index i of the list
      // box must have the code at index i of the list.
      for (size_t i = 0; i < c.builtIn.size(); ++i) {
        EXPECT_EQ(codes[i], c.builtIn[i]) << i;
        EXPECT_EQ(Entry(static_cast<int>(i)), c.texts[i]);
      }
      // For the truck lists the built-in entries already make up the full count, so this loop runs
      // for the maker lists alone.
      for (size_t i = c.builtIn.size(); i < c.count; ++i) {
        // Each maker's models stand together, in model-number order.
        const int32_t code = codes[i];
        // rfind with position 0 can match at the very start of the text or not at all, so this
        // asks whether the entry begins with its maker's name.
        EXPECT_EQ(Entry(static_cast<int>(i)).rfind(Truck_Code_To_Maker(code), 0), 0u) << Entry(static_cast<int>(i));
        EXPECT_EQ(MakerListIndex(code), static_cast<int>(i));
      }
      // Positions count from 1 while the list indexes count from 0. Turning a position into a code
      // and back must give the same position, which also shows that no two entries share a code.
      for (int p = 1; p <= static_cast<int>(c.count); ++p)
        EXPECT_EQ(ChassisCan_CodeToPosition(ChassisCan_PositionToCode(p, 0)), p);
      // Three entries of the catalogue are written out in full: the first one, at index 6 right
      // behind the built-in entries, the last at index 47, and one whose text says that it is not
      // supported.
      if (c.count == 48) {
        EXPECT_EQ(Entry(6), "CAT                  - EC15N3          - Cushion, Mercury Kai" + std::string(25, ' '));
        EXPECT_EQ(codes[6], 0x8601);
        EXPECT_EQ(codes[47], 0xF108);
        EXPECT_NE(Entry(MakerListIndex(0xB701)).find("NOT Supported!, IC Hydro Static, 9-bit"), std::string::npos);
      }
      UiTest_Click(IDC_CHCAN_Exit);
    }});
  }
}

TEST_F(ChassisCanTest, OpeningSelectsTheCodesOwnEntryAndClosingWithoutAChoiceKeepsTheCode) {
  struct Case {
    // The code before opening and the working code after it are given apart, since opening may
    // replace a code that it cannot use.
    int32_t t6, alt;
    int32_t code, opened;  // the stored code, the working code after opening
    int selected;          // -1: nothing selected
  };
  // Opening replaces 0 and 1 by 0x101 and 0xFFFF by 0xF701. A code such as 0x8608 that the current
  // list does not hold is kept as it is and selects nothing, so that merely looking at the screen
  // does not change the vehicle.
  const Case cases[] = {
      // The maker list holds neither the J1939 dialects nor makers without models.
      {0, 0, 0, 0x101, -1},       {0, 0, 0x101, 0x101, -1},   {0, 0, 0x6501, 0x6501, 0},
      {0, 0, 0x6A01, 0x6A01, 5},  {0, 0, 0xF103, 0xF103, MakerListIndex(0xF103)},
      {0, 0, 0x8601, 0x8601, 6},  {0, 0, 0xDF01, 0xDF01, -1}, {0, 0, 0x8608, 0x8608, -1},
      {0, 0, 0xFFFF, 0xF701, -1}, {0, 0, 0x6401, 0x6401, -1},
      {1, 1, 0x102, 0x102, 1},    {1, 1, 0x601, 0x601, 7},    {1, 1, 0x6501, 0x6501, -1},
      {1, 0, 0x102, 0x102, -1},   {1, 0, 0x201, 0x201, 1},    {1, 0, 0x1, 0x101, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code << " t6 " << c.t6 << " alt " << c.alt);
    gPfArdo_T6Truck = c.t6;
    gPfArdo_AltLandSpeedSAEJ1939 = c.alt;
    // The stored and the working code start out equal. Any difference that shows up later was made
    // by opening the screen or by a choice in the list.
    gChassisCanType = gChassisCanTypeEdit = c.code;
    RunScreen({[&c] {
      EXPECT_EQ(Selected(), c.selected);
      EXPECT_EQ(gChassisCanTypeEdit, c.opened);
      // The loaded code is the stored one as it was found, even where opening has put another into
      // the working copy: for 0xFFFF it stays 0xFFFF beside a working code of 0xF701.
      EXPECT_EQ(gChassisCanTypeLoaded, c.code);
      // Closing the list without a choice must not write a code. This matters most where nothing
      // is selected, as there is no entry from which a code could be taken.
      CloseListUnchosen();
      EXPECT_EQ(gChassisCanTypeEdit, c.opened);
      if (c.selected >= 0) {
        UiTest_ChooseCombo(IDC_CHCAN_Dialect, c.selected);
        EXPECT_EQ(gChassisCanTypeEdit, c.opened) << "the same entry again";
      }
      // Index 2 exists in the maker list and in both truck lists. A choice changes the working
      // code at once, while the stored code checked after the screen closes remains as it was.
      UiTest_ChooseCombo(IDC_CHCAN_Dialect, 2);
      EXPECT_EQ(gChassisCanTypeEdit, ChassisCan_ListCodes()[2]);
      UiTest_Click(IDC_CHCAN_Exit);
    }});
    EXPECT_EQ(gChassisCanType, c.code) << "Exit loads nothing";
  }
}

// ---- Opening switches ----

TEST_F(ChassisCanTest, OpeningShowsTheSwitchesAndTheyTakeEffectAtOnce) {
  // The switches are set beforehand so that the boxes have something to show; the clicks further
  // down then turn two of them off.
  gArdoNew.Xds2ChassisCANChassisCANOn = 1;
  gPfArdo_ChassisCANOnCAN2Periph = 1;
  gChassisCanShowBothLandSpeeds = 1;
  Start("ardo-s2-settings");
  Sim_SetChassisCanSample(0x65, {});
  RunScreen({[] {
    UiTest_Shot("maker-list");
    EXPECT_TRUE(UiTest_Checked(IDC_CHCAN_Enable));
    EXPECT_TRUE(UiTest_Checked(IDC_CHCAN_ShowBoth));
    EXPECT_TRUE(UiTest_Checked(IDC_CHCAN_UseLandSpeed));
    EXPECT_FALSE(UiTest_Enabled(IDC_CHCAN_UseLandSpeed)) << "land speed on the second CAN peripheral";
    // Nothing in this test stored the land speed choice. Opening the screen set it, because a
    // module with chassis CAN on the second peripheral has to use that land speed, which is also
    // why the box is disabled.
    EXPECT_EQ(gArdo_Xds2ChassisCANUseCANLandSpeed, 1);
    EXPECT_FALSE(UiTest_Shown(IDC_CHCAN_AltOilPres)) << "not a T6 truck";
    EXPECT_TRUE(UiTest_Enabled(IDC_CHCAN_ViewVehicle));
    // Neither switch waits for Load Changes. Each click writes its value directly, so leaving
    // through Exit keeps it.
    UiTest_Click(IDC_CHCAN_ShowBoth);
    UiTest_Click(IDC_CHCAN_Enable);
    UiTest_Click(IDC_CHCAN_Exit);
  }});
  EXPECT_EQ(gChassisCanShowBothLandSpeeds, 0);
  EXPECT_EQ(gArdoNew.Xds2ChassisCANChassisCANOn, 0);
  EXPECT_EQ(gArdoCur.Xds2ChassisCANChassisCANOn, 0);
  // A T6 truck shows the alternate oil pressure, a working-copy switch.
  gPfArdo_T6Truck = 1;
  // With this flag cleared the land speed box is free again, and the step below can click it.
  gPfArdo_ChassisCANOnCAN2Periph = 0;
  gChassisCanAltOilPresSel = 1;
  RunScreen({[] {
    EXPECT_TRUE(UiTest_Shown(IDC_CHCAN_AltOilPres));
    EXPECT_TRUE(UiTest_Checked(IDC_CHCAN_AltOilPres));
    UiTest_Click(IDC_CHCAN_AltOilPres);
    // This box was ticked at opening, from the choice stored by the first run. The click changes
    // the working copy only, and leaving through Exit drops it.
    UiTest_Click(IDC_CHCAN_UseLandSpeed);
    UiTest_Click(IDC_CHCAN_Exit);
  }});
  EXPECT_EQ(gChassisCanAltOilPresSel, 0);
  EXPECT_EQ(gArdo_Xds2ChassisCANUseAltCANOilPres, 0);
  EXPECT_EQ(gArdo_Xds2ChassisCANUseCANLandSpeed, 1) << "the stored choice waits for Load Changes";
  // Without plugging a module that is no T6 truck cannot view its vehicle.
  gPfArdo_T6Truck = 0;
  // Either property is enough to view the vehicle: the second run had the T6 truck, the first had
  // plugging. With both gone the button must be disabled.
  gPfArdo_PluggingCapable = 0;
  RunScreen({[] {
    EXPECT_FALSE(UiTest_Enabled(IDC_CHCAN_ViewVehicle));
    UiTest_Click(IDC_CHCAN_Exit);
  }});
}

// ---- Drivers ----

TEST_F(ChassisCanTest, ANonT6ModuleFixesEveryDriver) {
  // The four drivers get conditions that this module does not allow. Opening must replace them in
  // the working table, whatever was there.
  for (int k = 0; k < 4; ++k) gChassisCanDrvrWork[static_cast<size_t>(k)] = {0x1E, 0, 700};
  // The same item goes into the stored table. Opening sets the working item of driver 3 to 0, and
  // the check at the end shows that this did not reach the stored one.
  gArdo_Xds2ChassisCANDrvr3Item = 0x1E;
  gArdoNew.Xds2ChassisCANChassisCANOn = 0;
  RunScreen({[] {
    // Drivers count from 1 and condition boxes from 0. Where a driver lacks a box the lookup gives
    // 0, and the condition of the if passes over it.
    for (int k = 1; k <= 4; ++k)
      for (int b = 0; b < 6; ++b)
        if (const int id = ChassisCan_DriverBox(k, b)) {
          EXPECT_FALSE(UiTest_Enabled(id)) << id;
          // The first box of drivers 1 and 2 is the one that shows ticked, matching an item of 1;
          // drivers 3 and 4 show nothing.
          EXPECT_EQ(UiTest_Checked(id), b == 0 && (k == 1 || k == 2)) << id;
        }
    for (int id : {IDC_CHCAN_Delay2, IDC_CHCAN_Delay4}) {
      EXPECT_EQ(UiTest_Text(id), "N/A");
      EXPECT_FALSE(UiTest_Enabled(id));
    }
    EXPECT_FALSE(UiTest_Enabled(IDC_CHCAN_Delay2Label));
    UiTest_Click(IDC_CHCAN_Exit);
  }});
  EXPECT_EQ(gChassisCanDrvrWork[0].Item, 1);
  EXPECT_EQ(gChassisCanDrvrWork[2].Item, 0);
  EXPECT_EQ(gArdo_Xds2ChassisCANDrvr3Item, 0x1E) << "Exit keeps the stored items";
}

TEST_F(ChassisCanTest, T6DriverRules) {
  gPfArdo_T6Truck = 1;
  gPfArdo_SpdSnsOutPins46 = 1;
  gArdoNew.Xds2ChassisCANChassisCANOn = 1;
  // An item is a set of bits, one for each box: bit 0 is the idle switch of driver 2 and bit 5 the
  // land speed output. The start values give the rules something to correct: forbidden conditions
  // in driver 1, the idle switch in driver 2, and a delay of 99 in driver 4.
  gChassisCanDrvrWork = {{{0x3F, 0, 300}, {0x21, 0, 250}, {0x00, 0, 400}, {0x06, 0, 99}}};
  RunScreen({[] {
    // Drivers 1 and 3 are fixed; driver 2 loses the idle switch.
    EXPECT_EQ(gChassisCanDrvrWork[0].Item, 1);
    // 0x21 without bit 0 leaves 0x20. The idle switch goes because the pedal's idle switch is not
    // enabled, and the land speed output stays because the module has the pins for it.
    EXPECT_EQ(gChassisCanDrvrWork[1].Item, 0x20);
    for (int b = 0; b < 5; ++b) {
      EXPECT_FALSE(UiTest_Enabled(ChassisCan_DriverBox(1, b)));
      EXPECT_FALSE(UiTest_Enabled(ChassisCan_DriverBox(3, b)));
    }
    EXPECT_FALSE(UiTest_Enabled(IDC_CHCAN_IdleSwitch));
    EXPECT_TRUE(UiTest_Checked(IDC_CHCAN_LandSpeed2));
    EXPECT_TRUE(UiTest_Checked(ChassisCan_DriverBox(4, 1)));
    EXPECT_TRUE(UiTest_Enabled(ChassisCan_DriverBox(4, 1)));
    // Opening holds a delay to its limits but does not round it, so a stored 250 stays 250 while a
    // stored 99 becomes 100. Typing 250, further down, gives 200.
    EXPECT_EQ(UiTest_Text(IDC_CHCAN_Delay2), "250");
    EXPECT_EQ(UiTest_Text(IDC_CHCAN_Delay4), "100") << "clamped to 100 at opening";
    // Driver 4 takes the land speed: its conditions show unchecked while
    // its item keeps them, and driver 2 loses the output.
    UiTest_Click(IDC_CHCAN_LandSpeed4);
    // The land speed bit is added to the conditions and does not replace them: 0x06 with 0x20 is
    // 0x26. Keeping the lower bits is what lets the boxes return when driver 2 takes the output
    // back.
    EXPECT_EQ(gChassisCanDrvrWork[3].Item, 0x26);
    EXPECT_FALSE(UiTest_Checked(ChassisCan_DriverBox(4, 1)));
    // The land speed can go out on one of the two drivers at a time. Taking it for driver 4 clears
    // bit 5 of driver 2, whose item falls from 0x20 to 0.
    EXPECT_EQ(gChassisCanDrvrWork[1].Item, 0);
    EXPECT_FALSE(UiTest_Checked(IDC_CHCAN_LandSpeed2));
    // And back: driver 4 shows its conditions again.
    UiTest_Click(IDC_CHCAN_LandSpeed2);
    EXPECT_EQ(gChassisCanDrvrWork[3].Item, 0x06);
    EXPECT_TRUE(UiTest_Checked(ChassisCan_DriverBox(4, 1)));
    EXPECT_FALSE(UiTest_Checked(IDC_CHCAN_LandSpeed4));
    // Chassis CAN off disables the conditions of the free drivers, items unchanged.
    UiTest_Click(IDC_CHCAN_Enable);
    EXPECT_FALSE(UiTest_Enabled(ChassisCan_DriverBox(4, 1)));
    EXPECT_TRUE(UiTest_Enabled(IDC_CHCAN_LandSpeed4));
    EXPECT_EQ(gChassisCanDrvrWork[3].Item, 0x06);
    UiTest_Click(IDC_CHCAN_Enable);
    EXPECT_TRUE(UiTest_Enabled(ChassisCan_DriverBox(4, 1)));
    EXPECT_FALSE(UiTest_Enabled(IDC_CHCAN_IdleSwitch)) << "never enabled by the driver rule";
    // Box 4 stands for bit 4, so the item goes from 0x06 to 0x16 and the conditions already chosen
    // stay.
    UiTest_Click(ChassisCan_DriverBox(4, 4));
    EXPECT_EQ(gChassisCanDrvrWork[3].Item, 0x16);
    // Delays: whole hundreds from 100 to 25500.
    const struct { const char* typed; const char* shown; int32_t kept; } delays[] = {
        {"250", "200", 200}, {"99", "100", 100}, {"25501", "25500", 25500}, {"", "100", 100},
        {"abc", "100", 100}, {"1249.6", "1200", 1200},
    };
    // The entry is cut down to a whole hundred and not rounded to the nearest, so 1249.6 gives
    // 1200. Empty text and text that is no number end at the minimum of 100, and the working table
    // takes the same value that the field shows.
    for (const auto& d : delays) {
      UiTest_Type(IDC_CHCAN_Delay4, d.typed);
      EXPECT_EQ(UiTest_Text(IDC_CHCAN_Delay4), d.shown) << d.typed;
      EXPECT_EQ(gChassisCanDrvrWork[3].Delay, d.kept) << d.typed;
    }
    UiTest_Click(IDC_CHCAN_Exit);
  }});
  EXPECT_EQ(gArdo_Xds2ChassisCANDrvr4Item, 0) << "Exit keeps the stored driver table";
  EXPECT_EQ(gArdo_Xds2ChassisCANDrvr4Delay, 0);
  // Without the land-speed pins both land-speed boxes stay off; the items keep bit 5.
  gPfArdo_SpdSnsOutPins46 = 0;
  // This run turns around two conditions of the first: the pedal now has an idle switch, and the
  // module has no land speed pins. Driver 4 still asks for the land speed through bit 5.
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
  gChassisCanDrvrWork[3].Item = 0x20;
  RunScreen({[] {
    EXPECT_FALSE(UiTest_Checked(IDC_CHCAN_LandSpeed4));
    EXPECT_FALSE(UiTest_Enabled(IDC_CHCAN_LandSpeed4));
    EXPECT_FALSE(UiTest_Enabled(IDC_CHCAN_LandSpeed2));
    EXPECT_EQ(gChassisCanDrvrWork[3].Item, 0x20);
    // The idle switch pedal fixes driver 2.
    EXPECT_EQ(gChassisCanDrvrWork[1].Item, 1);
    EXPECT_TRUE(UiTest_Checked(IDC_CHCAN_IdleSwitch));
    EXPECT_FALSE(UiTest_Enabled(IDC_CHCAN_IdleSwitch));
    // A driver that is given over to the idle switch has no delay to set, so its field shows "N/A"
    // as for the other module kind.
    EXPECT_EQ(UiTest_Text(IDC_CHCAN_Delay2), "N/A");
    EXPECT_FALSE(UiTest_Enabled(IDC_CHCAN_Delay2));
    UiTest_Click(IDC_CHCAN_Exit);
  }});
}

// ---- Key-out ----

TEST_F(ChassisCanTest, KeyOutInputDefaultsToDAndFollowsItsSwitch) {
  gPfArdo_IGNKeyOut = 1;
  RunScreen({[] {
    // No input had been chosen, so opening picks D and writes it at once, even while key-out is
    // off and the choice cannot be changed.
    EXPECT_TRUE(UiTest_Checked(IDC_CHCAN_InputD));
    EXPECT_EQ(gArdo_Xds2InpDENGOff, 1);
    EXPECT_FALSE(UiTest_Enabled(IDC_CHCAN_InputA)) << "key-out off";
    UiTest_Click(IDC_CHCAN_KeyOut);
    EXPECT_EQ(gArdo_Xds2IGNKeyOutEN, 1);
    EXPECT_TRUE(UiTest_Enabled(IDC_CHCAN_InputA));
    // The ids of the four inputs follow one another, so adding 1 to the id of A gives B. The loop
    // from A to D further down relies on the same order.
    UiTest_Click(IDC_CHCAN_InputA + 1);
    UiTest_Click(IDC_CHCAN_Exit);
  }});
  EXPECT_EQ(gArdo_Xds2InpBENGOff, 1);
  // The inputs exclude one another: choosing B clears the D that opening had set, and the pair
  // below must be 0 as well.
  EXPECT_EQ(gArdo_Xds2InpDENGOff, 0);
  EXPECT_EQ(gArdo_Xds2InpAENGOff + gArdo_Xds2InpCENGOff, 0);
  // Without the feature key-out is off and nothing is chosen for it.
  gPfArdo_IGNKeyOut = 0;
  // Key-out is left on here although the module lacks the feature. Opening has to switch it off,
  // and with no input set it must not fall back to D either.
  gArdo_Xds2IGNKeyOutEN = 1;
  gArdo_Xds2InpBENGOff = 0;
  RunScreen({[] {
    EXPECT_FALSE(UiTest_Checked(IDC_CHCAN_KeyOut));
    EXPECT_FALSE(UiTest_Enabled(IDC_CHCAN_KeyOut));
    for (int id = IDC_CHCAN_InputA; id <= IDC_CHCAN_InputD; ++id) {
      EXPECT_FALSE(UiTest_Checked(id));
      EXPECT_FALSE(UiTest_Enabled(id));
    }
    UiTest_Click(IDC_CHCAN_Exit);
  }});
  EXPECT_EQ(gArdo_Xds2IGNKeyOutEN, 0);
  EXPECT_EQ(gArdo_Xds2InpDENGOff, 0);
}

// ---- View Vehicle ----

TEST_F(ChassisCanTest, ViewVehicleNamesTheEntryForTheParameterScreen) {
  // The parameter screen gets three separate names that have to be cut out of one list text, so
  // the rows cover the different forms of that text.
  struct Case {
    int index;
    const char *brand, *model, *descr;
  };
  // "CAN, LINDE - H45T, HydroStatic - IC" gives the brand LINDE, the model H45T and the rest as
  // description. An entry without a model, such as CROWN, gives a single blank as its model.
  // Catalogue entries are split by their own columns.
  const Case cases[] = {
      {1, "CROWN", " ", "Man up, JS"},
      {3, "LINDE", "H45T", "HydroStatic - IC"},
      {4, "Generic", " ", "SAE-J1939, Generic"},  // a dialect, though past position 4
      {MakerListIndex(0xA502), "Hyster", "H*0A", "Pneumatic, H40A through H70A     - IC"},
      // A model whose name holds "-": the description starts after it.
      {MakerListIndex(0xB701), "Linde", "H40-1204", "1204        - NOT Supported!, IC Hydro Static, 9-bit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The parameter screen opens on top of this one, so the second step runs in it and has to
    // leave it. The third step is then back here and closes the configuration screen.
    RunScreen({[&c] {
                 UiTest_ChooseCombo(IDC_CHCAN_Dialect, c.index);
                 UiTest_Click(IDC_CHCAN_ViewVehicle);
               },
               [&c] {
                 EXPECT_EQ(UiTest_Caption(), "View Vehicle/Chassis CAN Parameters");
                 EXPECT_EQ(gCanVehBrand, c.brand);
                 EXPECT_EQ(gCanVehModel, c.model);
                 EXPECT_EQ(gCanVehDescr, c.descr);
                 UiTest_Click(IDC_CANSPEC_Exit);
               },
               [] { UiTest_Click(IDC_CHCAN_Exit); }});
  }
}

// ---- Load Changes ----

TEST_F(ChassisCanTest, LoadChangesOfTheSameCodeKeepsTheLoadedRecords) {
  gPfArdo_T6Truck = 1;
  gArdoNew.Xds2ChassisCANChassisCANOn = 1;
  // Equal stored and working codes mean that no new vehicle was chosen. Load Changes then has no
  // reason to derive records, and the markers set below must all survive it.
  gChassisCanType = gChassisCanTypeEdit = 0x201;
  gArdoNew.GearCanRec.CanId = 0x123;
  gArdoNew.ArdoChassisCanRec.CanId = 0x456;
  gArdoNew.CanTachParams.CanId = 0x789;
  gSpeedConvDiv = 77;
  gXds1WideBandSpeedSensorONEnabled = 1;
  gChassisCanDrvrWork[3] = {0x02, 0, 800};
  RunScreen({[] {
               UiTest_Type(IDC_CHCAN_Delay4, "500");
               // The box is clicked as well as the delay so that the test sees both kinds of
               // choice arrive: driver table and land speed are stored by Load Changes even when
               // the code is unchanged.
               UiTest_Click(IDC_CHCAN_UseLandSpeed);
               UiTest_Click(IDC_CHCAN_LoadChanges);
             },
             [] {
               EXPECT_EQ(UiTest_Caption(), "Load Changes Complete");
               UiTest_AdvanceMs(1000);
             },
             [] { UiTest_Click(IDC_CHCAN_Exit); }});
  EXPECT_EQ(gChassisCanType, 0x201);
  EXPECT_EQ(gArdo_Xds2ChassisCANDrvr4Delay, 500);
  EXPECT_EQ(gArdo_Xds2ChassisCANDrvr4Item, 0x02);
  // The item was never entered by this test. Opening gave driver 1 its set value in the working
  // table, and Load Changes stored the table with it.
  EXPECT_EQ(gArdo_Xds2ChassisCANDrvr1Item, 1) << "the fixed driver 1";
  EXPECT_EQ(gArdo_Xds2ChassisCANUseCANLandSpeed, 1);
  EXPECT_EQ(gArdoNew.GearCanRec.CanId, 0x123u);
  EXPECT_EQ(gArdoNew.ArdoChassisCanRec.CanId, 0x456u);
  EXPECT_EQ(gArdoNew.CanTachParams.CanId, 0x789u);
  EXPECT_EQ(gSpeedConvDiv, 77);
  EXPECT_EQ(gXds1WideBandSpeedSensorONEnabled, 1) << "the speed set's wide-band flag stays with its records";
}

TEST_F(ChassisCanTest, LoadChangesOfANewCodeDerivesItsRecords) {
  // The count is derived from the top speed, rounded: 62,500 / 151 = 413.9 gives 414. The
  // wide-band vehicle uses 250,000 / 405 = 617.3 and gives 617. A vehicle without a top speed has
  // a count of 0.
  struct Case {
    const char* what;
    int32_t t6;
    int index;
    int32_t code;
    uint16_t div, count;  // top speed [Hz], period count at top speed
    uint32_t canId, fnrId;
  };
  const Case cases[] = {
      {"Hyster H3*A", 0, MakerListIndex(0xA501), 0xA501, 151, 414, 0xFEF100, 0xF00500},
      {"Crown, wide band", 0, 1, 0x6601, 405, 617, 0x188, 0},
      {"Dodge, no top speed", 1, 7, 0x601, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gPfArdo_T6Truck = c.t6;
    // The _Alt dialects lengthen the truck list to 8 entries, which is what puts code 0x601 at
    // index 7 for the last row.
    gPfArdo_AltLandSpeedSAEJ1939 = 1;
    // Each row starts from a code that differs from the one it chooses, because records are
    // derived only when the code changes.
    gChassisCanType = gChassisCanTypeEdit = 0x6501;
    gWOTSpeedPerHz = 77;
    gIoOptions = gIoOptionsNew = {};
    // The Current settings stand for what was read from the module. The marker proves that
    // deriving the records writes to the new settings alone.
    gArdoCur.ArdoChassisCanRec.CanId = 0x55;
    gArdoNew.ArdoCanAppsRec = CanBusRec{};
    RunScreen({[&c] {
                 UiTest_ChooseCombo(IDC_CHCAN_Dialect, c.index);
                 EXPECT_EQ(gChassisCanTypeEdit, c.code);
                 UiTest_Click(IDC_CHCAN_LoadChanges);
               },
               [] { UiTest_AdvanceMs(1000); }, [] { UiTest_Click(IDC_CHCAN_Exit); }});
    EXPECT_EQ(gChassisCanType, c.code);
    EXPECT_EQ(gChassisCanTypeLoaded, c.code);
    EXPECT_EQ(gArdoNew.ArdoChassisCanRec.CanId, c.canId);
    EXPECT_EQ(gArdoNew.GearCanRec.CanId, c.fnrId);
    EXPECT_EQ(gArdoCur.ArdoChassisCanRec.CanId, 0x55u) << "the Current records stay as read";
    EXPECT_EQ(gSpeedConvDiv, c.div);
    // Both the new option bytes and the working copy have to receive the count, low byte first;
    // 414 is 0x19E, so 0x9E comes before 0x01.
    for (const ByteBlock<20>* rec : {&gIoOptionsNew, &gIoOptions})
      EXPECT_EQ((*rec)[2] | ((*rec)[3] << 8), c.count);
    if (c.count != 0)
      EXPECT_DOUBLE_EQ(static_cast<double>(gWOTSpeedPerHz), 62500.0 / c.count);
    else
      EXPECT_EQ(gWOTSpeedPerHz, 77) << "no division by a top speed of 0";
  }
  // The Hyster's parameter sets and, on this plugging module, its FNR in the pedal record.
  gPfArdo_T6Truck = 0;
  // The two codes are made different by hand, which has the effect of a choice in the list: Load
  // Changes compares them and derives the records of 0xA501.
  gChassisCanType = 0x6501;
  gChassisCanTypeEdit = 0xA501;
  RunScreen({[] { UiTest_Click(IDC_CHCAN_LoadChanges); }, [] { UiTest_AdvanceMs(1000); },
             [] { UiTest_Click(IDC_CHCAN_Exit); }});
  EXPECT_EQ(gArdoNew.CanAuxIgnParams.CanId, 0xFEF700u);
  EXPECT_EQ(gArdoNew.CanSteerAngleParams.Data[12], 0x8D);
  EXPECT_EQ(gArdoCur.CanAuxIgnParams.CanId, 0u);
  // The id is the one that the first row above expects in the gear record. This module gets the
  // FNR message in the pedal record too, with its neutral bit given but not put to use.
  EXPECT_EQ(gArdoNew.ArdoCanAppsRec.CanId, 0xF00500u);
  EXPECT_EQ(gArdoNew.ArdoCanAppsRec.IdleSwitchByte, 3u);
  EXPECT_EQ(gArdoNew.ArdoCanAppsRec.NeutralBit, 125u);
  EXPECT_EQ(gArdoNew.ArdoCanAppsRec.UseNeutralBit, 0u);
  EXPECT_EQ(gArdoNew.ArdoCanAppsRec.MaxSpeedZero, 0u);
}

TEST_F(ChassisCanTest, LoadChangesThenProgramAndReadGiveItBack) {
  Read("ardo-s2-settings");
  // Equal copies are needed from the start: the later choice must be the one thing that makes them
  // differ and so starts the deriving of records.
  ASSERT_EQ(gChassisCanTypeEdit, gChassisCanType) << "READ sets both copies";
  Main_Copy(0);
  // The index is worked out before the screen opens and captured by value, so the step holds its
  // own copy when it runs.
  const int index = MakerListIndex(0xF103);
  RunScreen({[index] {
               UiTest_ChooseCombo(IDC_CHCAN_Dialect, index);
               UiTest_Click(IDC_CHCAN_LoadChanges);
             },
             [] { UiTest_AdvanceMs(1000); }, [] { UiTest_Click(IDC_CHCAN_Exit); }});
  ASSERT_TRUE(Program_Module(RoadScreens{})) << Texts();
  // The working code is wiped so that finding 0xF103 in it afterwards shows that READ wrote it,
  // and not that the earlier choice was still there.
  gChassisCanTypeEdit = 0;
  Msg_ResetRecorder();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << Texts();
  EXPECT_EQ(gChassisCanType, 0xF103);
  EXPECT_EQ(gChassisCanTypeEdit, 0xF103);
  EXPECT_EQ(gArdo_Xds2ChassisCANDrvr1Item, 1);
  // READ also refills the working driver table, with driver 1 at 1 and driver 3 at 0, the same
  // values that opening the screen gives these two.
  EXPECT_EQ(gChassisCanDrvrWork[0].Item, 1);
  EXPECT_EQ(gChassisCanDrvrWork[2].Item, 0);
}

}  // namespace
