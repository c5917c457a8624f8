// The speed-control configuration screen and "ECM CAN Config" after READ of
// the structure-2 module (I/O logic, CAN and zone bytes) with the module
// variants set over it: the opening, the edits with their limits, the
// speed-input section, the I/O logic texts, the CAN group, the buttons and
// the refreshes after them, and a PROGRAM that keeps the edits.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/screen_size.h"
#include "commands/module_roads.h"
#include "screens/can/chassis_can_config.h"
#include "screens/speed_config/ardo_config.h"
#include "screens/speed_config/ecm_can_config.h"
#include "screens/speed_config/io_logic.h"
#include "screens/speed_tuning/apps_calc.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/idle_settings.h"
#include "settings/io_logic.h"
#include "settings/telematics_settings.h"
#include "settings/truck_catalogue.h"

namespace {

// Fixture shared by the tests here. A test calls Read, overrides the globals it cares about, then
// hands Open a list of steps. A new step starts wherever a click opens or closes a dialog, so each
// step acts on the dialog on top at that moment. The last step presses Escape on the configuration
// screen, and the expectations after Open look at what the screen left in the settings.
class ArdoCfg : public TuningTest {
 protected:
  // READ of the structure-2 module, its settings copied into New, and a
  // plain I/O logic structure: no function on, inputs A-D standard.
  static void Read() {
    Start("ardo-s2-settings");
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
    // Overwrites the New settings, so a test has to seed gArdoNew after Read and not before it.
    Copy_ArdoBlock();
    gIdleNew = IdleCtrlSettings{};
    IoLogicBlock = IoLogicRec{};
    // One byte of value 1 for each of the inputs A to D.
    IoLogicBlock.InputDevice = 0x01010101;
    gAuxIgnSource = 1;
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
    // A pedal now, not the module's dual joystick: its second track rises
    // as the first (the joystick's reverse track would flip the APPS2
    // thresholds out of range).
    gWOTApps2V = gWOTApps1V;
    gIdleApps2V = gIdleApps1V;
    // The widest starting point: the I/O logic, the inputs and the zone stop are all present. A
    // test about a module without one of them clears that flag after Read, as the greyed input
    // group test does.
    gPfArdo_IOLogicEnabled = gPfArdo_Ardo1IOEnabled = gPfArdo_Ardo1ZoneStopEnabled = 1;
    Msg_ResetRecorder();
  }
  // Returns once the steps have run and the screen is closed. Steps may therefore capture the
  // test's locals by reference, and the test can check the stored settings straight afterwards.
  static void Open(std::vector<std::function<void()>> steps) { Run(ArdoCfg_Dialog, std::move(steps)); }
  static std::string T(int id) { return UiTest_Text(id); }
};

// The opening itself corrects stored values that are out of range. With no zero-speed zone, zone 0
// becomes 1, reset zone 9 becomes 6 with six speeds, and a delay of 5 ms becomes 10.
TEST_F(ArdoCfg, OpeningClipsAndShowsTheIdentity) {
  Read();
  gPfArdo_0SpeedCapableAppsIdle = 0;
  gPfArdo_6SpeedSupportZoneStop = 1;
  gArdoNew.Xds2ZoneStopZoneStopTurnedOn = 1;
  gArdoNew.Xds2ZoneStopZoneStopZoneNumber = 0;
  gArdoNew.Xds2ZoneStopZoneStopResetToZone = 9;
  gArdoNew.Xds2ZoneStopZoneStopResetDelayMs = 5;
  gGroupId = 22345;
  gSettingsVersion = {4, 3, 2, 1};
  gFirmwareVersion = {12, 1, 6};
  Open({[] {
          EXPECT_EQ(T(IDC_CFG_ZoneStopZone), "1");
          EXPECT_EQ(T(IDC_CFG_ResetToZone), "6");
          EXPECT_EQ(T(IDC_CFG_ResetDelay), "10");
          EXPECT_EQ(T(IDC_CFG_Identity), "Group ID: 22345,  Settings Version: 1.2.3.4,  FirmWare Version: 6.1.12");
          UiTest_Shot("ardo_config_full");
          // Cleared before the click so that the text can only change if the screen rebuilds it
          // when the vehicle IDs screen closes. An all-zero version shows as nnn.nnn.nnn.
          gFirmwareVersion = {0, 0, 0};
          UiTest_Click(IDC_CFG_Identity);  // opens the vehicle IDs screen
        },
        [] { UiTest_Key(UiKey_Escape); },
        [] {
          // The identity box works as a button: the click must not leave it checked once the other
          // screen has closed.
          EXPECT_FALSE(UiTest_Checked(IDC_CFG_Identity));
          EXPECT_EQ(T(IDC_CFG_Identity),
                    "Group ID: 22345,  Settings Version: 1.2.3.4,  FirmWare Version: nnn.nnn.nnn");
          UiTest_Key(UiKey_Escape);
        }});
  // The corrected numbers must also reach the New settings, not just the boxes, even though
  // nothing was typed.
  EXPECT_EQ(gArdoNew.Xds2ZoneStopZoneStopZoneNumber, 1);
  EXPECT_EQ(gArdoNew.Xds2ZoneStopZoneStopResetToZone, 6);
  EXPECT_EQ(gArdoNew.Xds2ZoneStopZoneStopResetDelayMs, 10);
}

// Types one text into one box per case and compares both the number stored and the text shown,
// because the two differ for the special zones: the zero zone is stored as 9 and shown as "Zero",
// the maximum as 14 and "Max".
TEST_F(ArdoCfg, ZoneEntriesFollowTheModulesZones) {
  struct Case {
    int box;
    const char* typed;
    int32_t zeroZone, enhanced, sixSpeed;
    int32_t stored;
    const char* shown;
  };
  // Words count only if the module has the zone: "max" without the enhanced flag is no number and
  // ends at the lower limit, 1. With the zero zone, 0 and 9 both mean Zero, but 8 is clipped to 6.
  // The delay runs from 10 to 65535. Without six speeds the A and B zones stop at 4, so 6 becomes
  // 4, and 3.5 rounds to 4.
  const Case cases[] = {
      {IDC_CFG_ZoneStopZone, "z", 1, 0, 1, 9, "Zero"},
      {IDC_CFG_ZoneStopZone, "ZERO", 1, 0, 1, 9, "Zero"},
      {IDC_CFG_FromZone, "0", 1, 0, 1, 9, "Zero"},
      {IDC_CFG_ResetToZone, "9", 1, 0, 1, 9, "Zero"},
      {IDC_CFG_ZoneStopZone, "m", 1, 1, 1, 14, "Max"},
      {IDC_CFG_ZoneStopZone, "max", 1, 0, 1, 1, "1"},
      {IDC_CFG_ZoneStopZone, "8", 1, 0, 1, 6, "6"},
      {IDC_CFG_ZoneStopZone, "0", 0, 0, 1, 1, "1"},
      {IDC_CFG_ZoneStopZone, "7", 0, 0, 1, 6, "6"},
      {IDC_CFG_ResetDelay, "5", 0, 0, 1, 10, "10"},
      {IDC_CFG_ResetDelay, "70000", 0, 0, 1, 65535, "65535"},
      {IDC_CFG_ResetDelay, "word", 0, 0, 1, 10, "10"},
      {IDC_CFG_ZoneA, "6", 0, 0, 0, 4, "4"},
      {IDC_CFG_ZoneB, "3.5", 0, 0, 0, 4, "4"},
      {IDC_CFG_ZoneC, "6", 0, 0, 0, 6, "N/A"},  // stored; the box shows the module has no input C zone
      {IDC_CFG_ZoneA, "6", 0, 0, 1, 6, "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.box));
    Read();
    gPfArdo_0SpeedCapableAppsIdle = c.zeroZone;
    gPfArdo_EnhancedLowForksCANReverse = c.enhanced;
    gPfArdo_6SpeedSupportZoneStop = c.sixSpeed;
    ArdoSettings& n = gArdoNew;
    // The zone stop and its transition are on, and the inputs independent, so that each box under
    // test takes an entry. The park brake is off because it would take input B away; the seat
    // inputs are off as well.
    n.Xds2ZoneStopZoneStopTurnedOn = n.Xds2ZoneStopZoneStopTransitionTurnedOn = 1;
    n.Xds2ECMIOPinsSpeedABInputsLegacyModeOn = 0;
    n.Xds2ECMIOPinsSpeedAInputOn = n.Xds2ECMIOPinsSpeedBInputOn = n.Xds2ECMIOPinsSpeedCInputOn = 1;
    n.Xds2ECMIOPinsParkBrakeInputOn = n.Xds2ECMIOPinsSeatBeltInputOn = n.Xds2ECMIOPinsSeatSwitchInputOn = 0;
    Open({[&c] {
      UiTest_Type(c.box, c.typed);
      if (c.box != IDC_CFG_ZoneC) { EXPECT_EQ(T(c.box), c.shown); }
      UiTest_Key(UiKey_Escape);
    }});
    // Maps the box to the setting behind it. A new box in the table needs its own branch here,
    // otherwise it falls through to the input C zone.
    const int32_t stored = c.box == IDC_CFG_ZoneStopZone ? n.Xds2ZoneStopZoneStopZoneNumber
                           : c.box == IDC_CFG_FromZone   ? n.Xds2ZoneStopZoneStopTransitionFromZone
                           : c.box == IDC_CFG_ResetToZone ? n.Xds2ZoneStopZoneStopResetToZone
                           : c.box == IDC_CFG_ResetDelay ? n.Xds2ZoneStopZoneStopResetDelayMs
                           : c.box == IDC_CFG_ZoneA      ? n.Xds2ECMIOPinsZoneSpeedForInputA
                           : c.box == IDC_CFG_ZoneB      ? n.Xds2ECMIOPinsZoneSpeedForInputB
                                                         : n.Xds2ECMIOPinsZoneSpeedForInputC;
    EXPECT_EQ(stored, c.stored);
  }
}

// The speed-input section: effective enables, mode and zone texts.
TEST_F(ArdoCfg, SpeedInputSectionShowsTheEffectiveInputs) {
  struct Case {
    const char* name;
    int32_t classic, a, b, c, d, park, sixSpeed, ioActive;
    const char* zones[4];
    bool classicChecked;
    int32_t indepAfter;
    const char* classicCaption;
  };
  // In classic mode each input in use covers two zones: with A and B, A shows 1, 2 and B shows 3,
  // 4; with B to D the pairs start at B and A keeps its own zone. A, C and D without B is no
  // classic combination, so the screen falls back to independent and sets that flag. Classic pairs
  // begin with a blank, unlike the binary pairs of the I/O logic. In the last case the pairs stay
  // although Independent is checked.
  const Case cases[] = {
      {"classic A and B", 1, 1, 1, 0, 0, 0, 1, 0, {" 1, 2", " 3, 4", "N/A", "N/A"}, true, 0, "Classic Speed A - B on"},
      {"classic B, C, D", 1, 0, 1, 1, 1, 0, 1, 0, {"1", " 1, 2", " 3, 4", " 5, 6"}, true, 0, "Classic Speed B - D on"},
      {"classic without a combination", 1, 1, 0, 1, 1, 0, 1, 0, {"1", "2", "3", "4"}, false, 1, "Classic Speed B - D"},
      {"independent", 0, 1, 1, 1, 1, 0, 1, 0, {"1", "2", "3", "4"}, false, 1, "Classic Speed B - D"},
      {"park brake takes B", 0, 1, 1, 1, 1, 1, 1, 0, {"1", "2", "3", "4"}, false, 1, "Classic Speed B - D"},
      {"no six speeds", 0, 1, 1, 1, 1, 0, 0, 0, {"1", "2", "N/A", "N/A"}, false, 1, "Classic Speed A - B on"},
      {"I/O logic active: independent", 1, 1, 1, 0, 0, 0, 1, 1, {" 1, 2", " 3, 4", "N/A", "N/A"}, false, 0,
       "Classic Speed A - B on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read();
    gPfArdo_6SpeedSupportZoneStop = c.sixSpeed;
    gPfArdo_0SpeedCapableAppsIdle = 0;
    ArdoSettings& n = gArdoNew;
    n.Xds2ECMIOPinsSpeedABInputsLegacyModeOn = c.classic;
    n.Xds2ECMIOPinsSpeedAInputOn = c.a, n.Xds2ECMIOPinsSpeedBInputOn = c.b;
    n.Xds2ECMIOPinsSpeedCInputOn = c.c, n.Xds2ECMIOPinsSpeedDInputOn = c.d;
    n.Xds2ECMIOPinsParkBrakeInputOn = c.park;
    n.Xds2ECMIOPinsSeatBeltInputOn = n.Xds2ECMIOPinsSeatSwitchInputOn = 0;
    n.Xds2ECMIOPinsZoneSpeedForInputA = 1, n.Xds2ECMIOPinsZoneSpeedForInputB = 2;
    n.Xds2ECMIOPinsZoneSpeedForInputC = 3, n.Xds2ECMIOPinsZoneSpeedForInputD = 4;
    if (c.ioActive) IoLogicBlock.LogicFlags = 1u << 4;  // reverse speed, no input carries it
    Open({[&c] {
      const int zones[4] = {IDC_CFG_ZoneA, IDC_CFG_ZoneB, IDC_CFG_ZoneC, IDC_CFG_ZoneD};
      for (int i = 0; i < 4; ++i) EXPECT_EQ(T(zones[i]), c.zones[i]) << i;
      EXPECT_EQ(UiTest_Checked(IDC_CFG_Classic), c.classicChecked);
      // The two mode boxes act as a pair, with exactly one of them checked.
      EXPECT_EQ(UiTest_Checked(IDC_CFG_Indep), !c.classicChecked);
      EXPECT_EQ(UiTest_Shown(IDC_CFG_IoLogicOn), c.ioActive != 0);
      // The park brake occupies input B, so B shows as off and is greyed, together with its zone
      // and both mode boxes.
      if (c.park) {
        EXPECT_FALSE(UiTest_Checked(IDC_CFG_EnableB));
        EXPECT_FALSE(UiTest_Enabled(IDC_CFG_EnableB) || UiTest_Enabled(IDC_CFG_ZoneB) ||
                     UiTest_Enabled(IDC_CFG_Indep) || UiTest_Enabled(IDC_CFG_Classic));
      }
      if (c.sixSpeed == 0) { EXPECT_FALSE(UiTest_Checked(IDC_CFG_EnableC) || UiTest_Enabled(IDC_CFG_EnableD)); }
      EXPECT_EQ(T(IDC_CFG_Classic), c.classicCaption);
      UiTest_Key(UiKey_Escape);
    }});
    // The independent flag is the one value the opening may derive and store. It becomes 1 when
    // the classic mode is off or has no valid combination, but stays 0 when only an active I/O
    // logic function suppresses the classic mode.
    EXPECT_EQ(n.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn, c.indepAfter) << "independent flag";
    EXPECT_EQ(n.Xds2ECMIOPinsSpeedABInputsLegacyModeOn, c.classic) << "the classic flag stays";
    EXPECT_EQ(n.Xds2ECMIOPinsSpeedBInputOn, c.b) << "the settings' enable stays";
  }
}

// Here the classic mode is refused at the click, not at the opening: with the mast height function
// active, Independent stays checked and the classic flag is not set.
TEST_F(ArdoCfg, ClassicModeWhileAnIoLogicFunctionIsActiveStaysIndependent) {
  Read();
  gArdoNew.Xds2ECMIOPinsSpeedABInputsLegacyModeOn = 0;
  gArdoNew.Xds2ECMIOPinsParkBrakeInputOn = 0;
  IoLogicBlock.LogicFlags = 1u << 2;  // mast height
  Open({[] {
    UiTest_Click(IDC_CFG_Classic);
    EXPECT_TRUE(UiTest_Checked(IDC_CFG_Indep));
    EXPECT_TRUE(UiTest_Shown(IDC_CFG_IoLogicOn));
    UiTest_Key(UiKey_Escape);
  }});
  EXPECT_EQ(gArdoNew.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn, 1);
  EXPECT_EQ(gArdoNew.Xds2ECMIOPinsSpeedABInputsLegacyModeOn, 0);
}

// The I/O logic's zone texts and the reverse-speed summary.
TEST_F(ArdoCfg, IoLogicTextsMarkTheInputsInUse) {
  struct Case {
    const char* name;
    void (*seed)();
    const char* zones[4];
    bool inUse[4];
    bool summaryShown;
    const char* summary;
  };
  // A null summary goes with a hidden summary line, whose text is then not compared.
  const Case cases[] = {
      {"binary A and D",
       [] {
         IoLogicRec& s = IoLogicBlock;
         s.LogicFlags = 1u << 1;
         // Bit 0 is input A and bit 3 input D, so 0x09 selects A and D. Their boxes show the four
         // binary zones in pairs, 1, 2 on A and 3, 4 on D, while B and C keep their own.
         s.BinarySelect() = 0x09;
         for (int k = 0; k < 4; ++k) s.BinaryZoneNo(k) = static_cast<uint8_t>(k + 1);
       },
       {"1, 2", "2", "3", "3, 4"}, {true, false, false, true}, false, nullptr},
      {"binary D alone",
       [] {
         IoLogicBlock.LogicFlags = 1u << 1;
         // Only bit 3, input D. One input alone makes no binary selection, so the boxes keep their
         // plain zones and none is marked.
         IoLogicBlock.BinarySelect() = 0x08;
       },
       {"1", "2", "3", "4"}, {false, false, false, false}, false, nullptr},
      {"CAN reverse, reverse speed only",
       [] {
         gPfArdo_EnhancedLowForksCANReverse = 1;
         gArdoNew.Xds2ChassisCANChassisCANOn = 1;
         // With the enhanced reverse flag the summary has two places. Only the reverse speed is on
         // here, so the first place shows x and the second its zone, 3. With bit 5 alone, as in
         // the next case, there is nothing to list and the summary is hidden.
         IoLogicBlock.LogicFlags = (1u << 4) | (1u << 5);
         IoLogicBlock.ReverseZoneNo() = 3;
       },
       {"1", "2", "3", "4"}, {false, false, false, false}, true, "CAN Rev Spd:  x, 3"},
      {"CAN reverse, neither reverse speed",
       [] {
         gPfArdo_EnhancedLowForksCANReverse = 1;
         gArdoNew.Xds2ChassisCANChassisCANOn = 1;
         IoLogicBlock.LogicFlags = 1u << 5;
       },
       {"1", "2", "3", "4"}, {false, false, false, false}, false, nullptr},
      {"mast height on C, aux ignition on B, reverse by CAN",
       [] {
         gArdoNew.Xds2ChassisCANChassisCANOn = 1;
         IoLogicBlock.LogicFlags = (1u << 2) | (1u << 3) | (1u << 5);
         // Inputs count from 0, so index 2 is input C. Its box then shows the mast height zone, 5,
         // instead of its own 3, and the summary shows the mast height's reverse zone, 2.
         IoLogicBlock.SetDevice(2, 3);
         IoLogicBlock.MastHtZoneNo() = 5;
         IoLogicBlock.MastHtRevZoneNo() = 2;
         // Source 3 marks input B as in use without changing its zone text. Source 8, in the next
         // case, belongs to no input and adds "Aux IGN" to the summary instead.
         gAuxIgnSource = 3;
       },
       {"1", "2", "5", "4"}, {false, true, true, false}, true, "CAN Rev Spd:  2"},
      {"aux ignition from CAN",
       [] {
         gArdoNew.Xds2ChassisCANChassisCANOn = 1;
         IoLogicBlock.LogicFlags = (1u << 4) | (1u << 5);
         IoLogicBlock.ReverseZoneNo() = 6;
         gAuxIgnSource = 8;
       },
       {"1", "2", "3", "4"}, {false, false, false, false}, true, "CAN Rev Spd:  6; Aux IGN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read();
    gPfArdo_6SpeedSupportZoneStop = 1;
    gPfArdo_0SpeedCapableAppsIdle = 0;
    ArdoSettings& n = gArdoNew;
    n.Xds2ECMIOPinsSpeedABInputsLegacyModeOn = 0;
    n.Xds2ECMIOPinsSpeedAInputOn = n.Xds2ECMIOPinsSpeedBInputOn = 0;
    n.Xds2ECMIOPinsSpeedCInputOn = n.Xds2ECMIOPinsSpeedDInputOn = 0;
    n.Xds2ECMIOPinsParkBrakeInputOn = n.Xds2ECMIOPinsSeatBeltInputOn = n.Xds2ECMIOPinsSeatSwitchInputOn = 0;
    n.Xds2ECMIOPinsZoneSpeedForInputA = 1, n.Xds2ECMIOPinsZoneSpeedForInputB = 2;
    n.Xds2ECMIOPinsZoneSpeedForInputC = 3, n.Xds2ECMIOPinsZoneSpeedForInputD = 4;
    gArdo_Xds2ChassisCANUseCANLandSpeed = 1;
    // Runs last so that a case can override the defaults set just above.
    c.seed();
    Open({[&c] {
      const int zones[4] = {IDC_CFG_ZoneA, IDC_CFG_ZoneB, IDC_CFG_ZoneC, IDC_CFG_ZoneD};
      const int enables[4] = {IDC_CFG_EnableA, IDC_CFG_EnableB, IDC_CFG_EnableC, IDC_CFG_EnableD};
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(T(zones[i]), c.zones[i]) << i;
        EXPECT_EQ(UiTest_Checked(enables[i]), c.inUse[i]) << i;
        // An input the I/O logic uses shows as checked although its own enable is 0, and it is
        // locked together with its zone so that it can't be edited here.
        if (c.inUse[i]) { EXPECT_FALSE(UiTest_Enabled(enables[i]) || UiTest_Enabled(zones[i])) << i; }
      }
      EXPECT_EQ(UiTest_Shown(IDC_CFG_RevSummary), c.summaryShown);
      if (c.summary) { EXPECT_EQ(T(IDC_CFG_RevSummary), c.summary); }
      UiTest_Key(UiKey_Escape);
    }});
  }
}

// Compares the caption twice, at the opening and after the chassis CAN dialog has closed, because
// the two refreshes treat some codes differently.
TEST_F(ArdoCfg, ChassisCaptionNamesTheDialect) {
  struct Case {
    int32_t code, plus, auxIgn;
    const char* opening;
    const char* afterDialog;
  };
  // The generic dialect 0x6901 is named at the opening only with the aux-ignition flag, but after
  // the dialog in either case. For a vehicle the low byte is the model number, starting at 1:
  // 0x8608 asks for model 8 of 7 and 0x8634 for model 52, so both leave the caption as created.
  // 0x102 gives an empty caption.
  const Case cases[] = {
      {0x101, 1, 0, "Chassis CAN+ On - SAE-J1939", "Chassis CAN+ On - SAE-J1939"},
      {0x101, 0, 0, "Chassis CAN On - SAE-J1939", "Chassis CAN On - SAE-J1939"},
      {0x102, 0, 0, "", ""},
      {0x6901, 0, 0, "Chassis CAN On - ", "Chassis CAN On - Generic SAE-J1939"},
      {0x6901, 0, 1, "Chassis CAN On - Generic SAE-J1939", "Chassis CAN On - Generic SAE-J1939"},
      {0x1234, 0, 0, "Chassis CAN On - ", "Chassis CAN On - "},        // no caption: as created
      {0xF103, 0, 0, "Chassis CAN On: Yale - ", nullptr},               // a catalogue vehicle (below)
      {0x8600, 0, 0, "Chassis CAN On - ", "Chassis CAN On - "},        // model number 0
      {0x8634, 0, 0, "Chassis CAN On - ", "Chassis CAN On - "},        // model 52: beyond the list
      {0x8608, 0, 0, "Chassis CAN On - ", "Chassis CAN On - "},        // CAT has 7 models
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Read();
    gChassisCanType = c.code;
    gPfArdo_ChassisCanPlus = c.plus;
    gPfArdo_MoreFlgsAuxIGNEN = c.auxIgn;
    gPfArdo_T6Truck = 1;
    gPfArdo_ChassisCANOnCAN2Periph = 1;
    // With dual buses and a secondary chassis vehicle the same click opens no dialog, and the
    // steps below need the Rd1 screen to appear.
    gPfArdo_DualChassisCANBusses = 0;
    gPfArdo_PWMApps = 0;
    Open({[&c] {
            const std::string caption = T(IDC_CFG_ChassisCan);
            if (c.code == 0xF103) {
              // The model name comes from the catalogue, so only the start of the caption is
              // fixed, plus the rule that no blank trails after the name.
              EXPECT_EQ(caption.rfind("Chassis CAN On: Yale - ", 0), 0u) << caption;
              EXPECT_EQ(caption.back() == ' ', false) << "blanks trimmed: " << caption;
            } else {
              EXPECT_EQ(caption, c.opening);
            }
            UiTest_Click(IDC_CFG_ChassisCan);
          },
          [] {
            EXPECT_EQ(UiTest_Caption(), "Rd1 Chassis CAN Bus Config");
            UiTest_Click(IDC_CHCAN_Exit);
          },
          [&c] {
            if (c.afterDialog) { EXPECT_EQ(T(IDC_CFG_ChassisCan), c.afterDialog); }
            UiTest_Key(UiKey_Escape);
          }});
  }
}

// Switches the receiver on first and chassis CAN second. The later choice wins: the receiver is
// cleared in the settings, unchecked and greyed.
TEST_F(ArdoCfg, ReceiverAndChassisCanExcludeEachOtherUnderAPwmPedal) {
  Read();
  gPfArdo_PWMApps = 1;
  // Without this feature a click on the receiver box switches the flag directly. With it, the same
  // click opens "ECM CAN Config".
  gPfArdo_PluggingCapable = 0;
  gPfArdo_CANEnabled = 1;
  gPfArdo_DualChassisCANBusses = 0;
  gArdoNew.Xds2ChassisCANChassisCANOn = 0;
  gArdoNew.Xds2ConfigQuillZoneCANOn = 0;
  Open({[] {
          UiTest_Shot("ardo_config_pwm");
          ASSERT_TRUE(UiTest_Enabled(IDC_CFG_ReceiverCan));
          UiTest_Click(IDC_CFG_ReceiverCan);
          EXPECT_EQ(gArdoNew.Xds2ConfigQuillZoneCANOn, 1);
          EXPECT_FALSE(UiTest_Checked(IDC_CFG_ChassisCan));
          UiTest_Click(IDC_CFG_ChassisCan);
        },
        [] {
          // The chassis CAN screen turns chassis CAN on.
          EXPECT_EQ(UiTest_Caption(), "Rd1 Chassis CAN Bus Config");
          gArdoNew.Xds2ChassisCANChassisCANOn = 1;
          UiTest_Click(IDC_CHCAN_Exit);
        },
        [] {
          EXPECT_TRUE(UiTest_Checked(IDC_CFG_ChassisCan));
          EXPECT_FALSE(UiTest_Checked(IDC_CFG_ReceiverCan));
          EXPECT_FALSE(UiTest_Enabled(IDC_CFG_ReceiverCan));
          UiTest_Key(UiKey_Escape);
        }});
  EXPECT_EQ(gArdoNew.Xds2ConfigQuillZoneCANOn, 0);
}

// For the secondary bus the click is the whole action. It sets the flag in New and in Current
// along with the two secondary bus flags, and the Current one survives the close. As no dialog
// opens, one step covers everything.
TEST_F(ArdoCfg, SecondaryChassisCanWritesTheCurrentFlagAndOpensNothing) {
  Read();
  gPfArdo_DualChassisCANBusses = 1;
  gArdo_SecondaryChassisCanVeh = 1;
  gArdo_SecondaryChassisCanOn = 0;
  gArdoCur.Xds2ChassisCANChassisCANOn = 0;
  Open({[] {
    EXPECT_EQ(T(IDC_CFG_ChassisCan), "Secondary Chassis CAN On: ");
    UiTest_Click(IDC_CFG_ChassisCan);
    EXPECT_EQ(T(IDC_CFG_ChassisCan), "Secondary Chassis CAN On: ");
    UiTest_Key(UiKey_Escape);
  }});
  EXPECT_EQ(gArdoNew.Xds2ChassisCANChassisCANOn, 1);
  EXPECT_EQ(gArdoCur.Xds2ChassisCANChassisCANOn, 1);
  EXPECT_EQ(gArdo_SecondaryChassisCanOn, 1);
  EXPECT_EQ(gArdo_CanBlockChassisCanOn, 1);
}

// "ECM CAN Config" shows and edits the working values; "Load Changes"
// alone commits them.
TEST_F(ArdoCfg, EcmCanEditsTheWorkingCopyAndCommitsOnLoadChanges) {
  Read();
  gPfArdo_PluggingCapable = 1;
  gPfArdo_CANEnabled = 1;
  // The working and the New bytes get different fillings, so any byte copied from one to the other
  // by mistake would show. Byte 0 of the working copy has bit 0 clear, which means the ECM CAN
  // switch starts off.
  gIoOptions.fill(0x11);
  gIoOptions[0] = 0x10;
  gIoOptionsNew.fill(0x22);
  // Type 0 is below the first valid type. The opening raises it to 1 in New only, and the Current
  // type stays 0 until the user picks one.
  gArdoCur.Xds2CustomerECMCANCustomerECMCANType = 0;  // a cleared record
  gArdoNew.Xds2CustomerECMCANCustomerECMCANType = 0;
  gArdoNew.Xds2ConfigQuillZoneCANOn = 0;
  const ByteBlock<20> committed = gIoOptionsNew;
  Open({[] { UiTest_Click(IDC_CFG_ReceiverCan); },
        [] {
          EXPECT_EQ(UiTest_Caption(), "ECM CAN Config");
          EXPECT_EQ(Ui_ListSelected(UiTest_ActiveDialog(), IDC_ECMCAN_Type), 0) << "the New type, clipped to Blx";
          EXPECT_EQ(gArdoNew.Xds2CustomerECMCANCustomerECMCANType, 1);
          EXPECT_EQ(gArdoCur.Xds2CustomerECMCANCustomerECMCANType, 0) << "the working type waits for a choice";
          EXPECT_EQ(T(IDC_ECMCAN_Speed), "CAN Speed: 500  [kbit/S]") << "the working bus set-up of the working type";
          // List entries count from 0 and types from 1, so entry 4 is type 5, the value expected
          // in New at the end.
          UiTest_ChooseCombo(IDC_ECMCAN_Type, 4);  // "Ies - ECM CAN"
          EXPECT_EQ(T(IDC_ECMCAN_Speed), "CAN Speed: 800  [kbit/S]");
          UiTest_Click(IDC_ECMCAN_On);
          UiTest_Shot("ecm_can_config");
          UiTest_Click(IDC_ECMCAN_Exit);
        },
        [] { UiTest_Click(IDC_CFG_ReceiverCan); },  // reopened: the uncommitted edits
        [] {
          EXPECT_TRUE(UiTest_Checked(IDC_ECMCAN_On));
          EXPECT_EQ(T(IDC_ECMCAN_Speed), "CAN Speed: 800  [kbit/S]");
          UiTest_Click(IDC_ECMCAN_Load);
        },
        [] { UiTest_AdvanceMs(1000); },  // "Load Changes Complete" closes itself
        [] { UiTest_Key(UiKey_Escape); },
        [] {
          EXPECT_EQ(T(IDC_CFG_ReceiverCan), "ECM CAN On - Ies");
          UiTest_Key(UiKey_Escape);
        }});
  // The screen's close puts the working (Current) values back as READ
  // left them; New holds what "Load Changes" committed.
  EXPECT_EQ(gArdoCur.Xds2CustomerECMCANCustomerECMCANType, 0);
  EXPECT_EQ(gArdoNew.Xds2CustomerECMCANCustomerECMCANType, 5);
  EXPECT_EQ(gArdoNew.Xds2CustomerECMCANCustomerECMCANOn, 1);
  // 0x22 with bit 0 set gives 0x23. The other bits keep New's own filling and are not taken from
  // the working 0x11.
  EXPECT_EQ(gIoOptionsNew[0], 0x23) << "bit 0 only";
  for (size_t i = 1; i < 10; ++i) EXPECT_EQ(gIoOptionsNew[i], committed[i]) << i;
  // The speed is stored low byte first: 800 is 0x0320, so byte 10 holds 0x20 and byte 11 holds
  // 0x03.
  EXPECT_EQ(gIoOptionsNew[10] | (gIoOptionsNew[11] << 8), 800);
  EXPECT_EQ(gIoOptionsNew[13], 0x51);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(gIoOptions[i], i == 0 ? 0x10 : 0x11) << i;
}

// Runs the ECM CAN screen alone, without the configuration screen around it. Nothing restores the
// Current values on the way out, which is why the chosen type, entry 5 or type 6, is still in
// gArdoCur while New keeps type 1.
TEST_F(ArdoCfg, EcmCanExitCommitsNothing) {
  Read();
  gPfArdo_PluggingCapable = 1;
  gArdoCur.Xds2CustomerECMCANCustomerECMCANType = gArdoNew.Xds2CustomerECMCANCustomerECMCANType = 1;
  const ByteBlock<20> committed = gIoOptionsNew;
  const int32_t receiverBefore = gArdoNew.Xds2ConfigQuillZoneCANOn;
  Run(EcmCan_Config_Screen, {[] {
        UiTest_ChooseCombo(IDC_ECMCAN_Type, 5);
        EXPECT_EQ(T(IDC_ECMCAN_Speed), "CAN Speed: 250  [kbit/S]");
        UiTest_Click(IDC_ECMCAN_On);
        UiTest_Click(IDC_ECMCAN_Receiver);
        UiTest_Click(IDC_ECMCAN_Exit);
      }});
  EXPECT_EQ(gIoOptionsNew, committed);
  EXPECT_EQ(gArdoNew.Xds2CustomerECMCANCustomerECMCANType, 1);
  EXPECT_EQ(gArdoCur.Xds2CustomerECMCANCustomerECMCANType, 6);
  // The receiver box writes to New at the click and does not wait for "Load Changes", so Exit does
  // not undo it.
  EXPECT_EQ(gArdoNew.Xds2ConfigQuillZoneCANOn, receiverBefore != 0 ? 0 : 1) << "the receiver switch is final";
}

// Walks through the sub-dialogs one after another. Each time, the indicator on the configuration
// screen must change when the dialog closes, without the screen being reopened.
TEST_F(ArdoCfg, ButtonsOpenTheirDialogsAndRefreshTheIndicators) {
  Read();
  gPfArdo_ImpactSensorEnabled = 1;
  gPfArdo_6SpeedSupportZoneStop = 1;
  gPfArdo_ExtendedDataStructureFlag = 2;
  gArdoNew.FaultFlag = 1;
  // Cleared so that CAN 1, set below, is the switch that keeps the faults indicator on. Turning it
  // off must hide the indicator, and turning it on again must bring it back.
  gTelemNew = TelematicsSettings{};
  gTelem_FaultReportBit8_New = 1;
  gTelemNew.CAN1FaultON = 1;
  gTelemNew.Xds2ImpactXYOn = 0;
  gPfArdo_EnhancedLowForksCANReverse = 0;
  Open({[] {
          EXPECT_TRUE(UiTest_Shown(IDC_CFG_FaultsSet));
          EXPECT_FALSE(UiTest_Shown(0x13BB));
          UiTest_Click(IDC_CFG_Faults);
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Faults");
          UiTest_Click(1527);  // New CAN 1 off: no switch is left on
          UiTest_Key(UiKey_Escape);
        },
        [] {
          EXPECT_FALSE(UiTest_Shown(IDC_CFG_FaultsSet));
          UiTest_Click(IDC_CFG_Impact);
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Impact Control");
          // Set directly instead of through the dialog's controls, since the point is the refresh
          // after the close. The speed limit and the sensor steps further down do the same.
          gTelemNew.Xds2ImpactXYOn = 1;
          UiTest_Key(UiKey_Escape);
        },
        [] {
          EXPECT_TRUE(UiTest_Shown(0x13BB));
          EXPECT_FALSE(UiTest_Checked(IDC_CFG_CondIoLogic));
          UiTest_Click(IDC_CFG_IoLogic);
        },
        [] {
          // The first variant of the I/O logic screen: the zone stop on,
          // input D the mast height.
          EXPECT_EQ(UiTest_Caption(), "Rd1 Config - I/O Logic");
          EXPECT_FALSE(Ui_HasControl(UiTest_ActiveDialog(), IDC_IOL_AuxIgn));
          UiTest_Click(IDC_IOL_ZoneStopOn);
          // Entry 2 assigns the mast height to input D. After the close this shows in the caption
          // of D's inversion box, and the zone stop chosen here checks the I/O logic box.
          UiTest_ChooseCombo(IDC_IOL_DevD, 2);
          UiTest_Key(UiKey_Escape);
        },
        [] {
          EXPECT_TRUE(UiTest_Checked(IDC_CFG_CondIoLogic));
          EXPECT_EQ(T(IDC_CFG_InvD), "Inv. Spd D - Mast Ht");
          UiTest_Click(IDC_CFG_Faults);
        },
        [] {
          UiTest_Click(1527);  // New CAN 1 on again
          UiTest_Key(UiKey_Escape);
        },
        [] {
          EXPECT_TRUE(UiTest_Shown(IDC_CFG_FaultsSet));
          // Cleared before the ramp dialog opens, so its indicator has to be off once the dialog
          // is closed.
          gArdoNew.ThrottleRampLimitEnabled = 0;
          UiTest_Click(IDC_CFG_ThrottleRamp);
        },
        [] { UiTest_Key(UiKey_Escape); },
        [] {
          EXPECT_FALSE(UiTest_Shown(IDC_CFG_ThrottleRampOn));
          UiTest_Click(IDC_CFG_Speed34);
        },
        [] {
          gArdoNew.EnableSpeed3Limit = 1;
          UiTest_Key(UiKey_Escape);
        },
        [] {
          EXPECT_TRUE(UiTest_Shown(0x13B1));
          UiTest_Click(IDC_CFG_Sensors);
        },
        [] {
          gXds1WideBandSpeedSensorONEnabled = 1;
          UiTest_Key(UiKey_Escape);
        },
        [] {
          EXPECT_TRUE(UiTest_Shown(0x13C7));
          UiTest_Key(UiKey_Escape);
        }});
  EXPECT_EQ(gArdoNew.FaultFlag, 1);
  EXPECT_EQ(gTelem_FaultReportBit8_New, 1) << "no APPS fault switch changed";
}

TEST_F(ArdoCfg, ZeroSpeedAndApps1AtIdle) {
  struct Case {
    const char* name;
    int32_t joystick, wideBand, pct, pwm;
    int box;
    const char* typed;
    const char* shown;
  };
  // The zero speed is limited to 1 to 1950 Hz, and with the wide band sensor to 7800, four times
  // as much. The idle box takes volts up to 5, or percent up to 95 with a PWM pedal.
  const Case cases[] = {
      {"joystick: 0 Hz", 1, 0, 0, 0, IDC_CFG_ZeroSpeed, "0", "1.00"},
      {"joystick: 10000 Hz", 1, 0, 0, 0, IDC_CFG_ZeroSpeed, "10000", "1950.00"},
      {"joystick, wide band: 10000 Hz", 1, 1, 0, 0, IDC_CFG_ZeroSpeed, "10000", "7800.00"},
      {"percent throttle: 6 V", 0, 0, 1, 0, IDC_CFG_IdleApps1Zs, "6", "5.000"},
      {"PWM: 99 %", 0, 0, 1, 1, IDC_CFG_IdleApps1Zs, "99", "95.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read();
    gPfArdo_JoyStickApps = c.joystick;
    gXds1WideBandSpeedSensorONEnabled = c.wideBand;
    gPfArdo_PctThrottleEnabled = c.pct;
    gPfArdo_PWMApps = c.pwm;
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
    gPfArdo_ZoneStopProgrammable0SpdAndAppsIdleEnabl = gPfArdo_6SpeedSupportZoneStop = 1;
    gArdoNew.Xds2ZoneStopZoneStopTurnedOn = 1;
    gArdoNew.Xds2ZoneStop0SpeedHz = 100;
    gWOTApps1V = gWOTApps2V = 4;
    gIdleApps1V = gIdleApps2V = 1;
    // The counts as the screen's pedal makes them (its opening's
    // corrections stand while it is open).
    Open({[&c] {
      UiTest_Type(c.box, c.typed);
      EXPECT_EQ(T(c.box), c.shown);
      if (c.box == IDC_CFG_IdleApps1Zs) {
        // The box holds percent with a PWM pedal, so 95 is turned into volts before the counts are
        // compared. Otherwise the clipped 5 V is converted directly.
        const Real volts = c.pwm ? Pct_To_Volts(95) : 5.0L;
        EXPECT_EQ(gArdoNew.Xds2ZoneStopIdleApps1Dig, Sensor_ValueToCounts_A(volts));
        // The second track's counts come from the typed 6 after the input range check, through the
        // converter of the second channel.
        if (!c.pwm) { EXPECT_EQ(gArdoNew.Xds2ZoneStopIdleApps2Dig, Sensor_ValueToCounts_B(Input_Range_Check(6))); }
      }
      UiTest_Key(UiKey_Escape);
    }});
  }
}

// Without percent throttle the counts are not the screen's to change: the
// box is read-only and shows their value.
// The APPS summary fills the calculator's parked values that are 0 with
// the present calibration, as the calculator's own opening does; a value
// already parked stays.
TEST_F(ArdoCfg, TheAppsSummaryFillsTheUnsetCaptureValues) {
  Read();
  Real* const pedal[4] = {&gAppsPedalIdle1V, &gAppsPedalIdle2V, &gAppsPedalWot1V, &gAppsPedalWot2V};
  Real* const joy[4] = {&gAppsJoyIdle1V, &gAppsJoyIdle2V, &gAppsJoyWot1V, &gAppsJoyWot2V};
  for (int i = 0; i < 4; ++i) *pedal[i] = *joy[i] = 0;
  // One value is already parked. It has to survive while the other seven are filled.
  gAppsJoyWot2V = 3.25L;
  const Real present[4] = {gIdleApps1V, gIdleApps2V, gWOTApps1V, gWOTApps2V};
  // If the present calibration were 0 as well, a filled value could not be told from an untouched
  // one.
  ASSERT_NE(present[0], 0);
  Open({[] { UiTest_Key(UiKey_Escape); }});
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(*pedal[i], present[i]) << i;
    EXPECT_EQ(*joy[i], i == 3 ? 3.25L : present[i]) << i;
  }
}

TEST_F(ArdoCfg, Apps1AtIdleIsReadOnlyWithoutPercentThrottle) {
  Read();
  gPfArdo_PctThrottleEnabled = 0;
  gPfArdo_PWMApps = 0;
  gPfArdo_ZoneStopProgrammable0SpdAndAppsIdleEnabl = gPfArdo_6SpeedSupportZoneStop = 1;
  gArdoNew.Xds2ZoneStopZoneStopTurnedOn = 1;
  // Remembered so that typing into the read-only box can be shown to leave the stored counts alone
  // as well as the text.
  const uint16_t counts = gArdoNew.Xds2ZoneStopIdleApps1Dig;
  Open({[] {
    const std::string shown = T(IDC_CFG_IdleApps1Zs);
    EXPECT_TRUE(Ui_EditIsReadOnly(UiTest_ActiveDialog(), IDC_CFG_IdleApps1Zs));
    UiTest_Type(IDC_CFG_IdleApps1Zs, "2.5");
    EXPECT_EQ(T(IDC_CFG_IdleApps1Zs), shown);
    UiTest_Key(UiKey_Escape);
  }});
  EXPECT_EQ(gArdoNew.Xds2ZoneStopIdleApps1Dig, counts);
}

TEST_F(ArdoCfg, JoystickLendsItsValuesAndLeavesTheDefaultRanges) {
  Read();
  gPfArdo_JoyStickApps = 1;
  gPfArdo_PctThrottleEnabled = 0;
  gPfArdo_PWMApps = 0;
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
  // The joystick's ends differ from the pedal's, which shows where each box takes its value. The
  // WOT 2 box shows the first track's 4.5 as full forward, and the second idle box shows the 0.5
  // of the second track's WOT value.
  gArdo_WOTApps1V = 4.5L, gArdo_WOTApps2V = 0.5L, gArdo_IdleApps1V = 2.5L, gArdo_IdleApps2V = 2.5L;
  Open({[] {
    EXPECT_FALSE(UiTest_Shown(IDC_CFG_WotApps1));
    EXPECT_EQ(T(IDC_CFG_LabelWot2), "WOT Forw [V]");
    EXPECT_EQ(T(IDC_CFG_WotApps2), "4.50");
    EXPECT_EQ(T(IDC_CFG_IdleApps1), "2.50");
    EXPECT_EQ(T(IDC_CFG_IdleApps2), "0.50");
    UiTest_Shot("ardo_config_joystick");
    UiTest_Key(UiKey_Escape);
  }});
  // After the close the ordinary calibration holds the defaults, 4 V at full throttle and 1 V at
  // idle on both tracks, while the joystick's own values are unchanged.
  EXPECT_EQ(gWOTApps1V, 4.0L);
  EXPECT_EQ(gWOTApps2V, 4.0L);
  EXPECT_EQ(gIdleApps1V, 1.0L);
  EXPECT_EQ(gIdleApps2V, 1.0L);
  EXPECT_EQ(gArdo_WOTApps1V, 4.5L);
}

TEST_F(ArdoCfg, WithoutTheIoFeatureTheInputGroupIsGreyed) {
  Read();
  gPfArdo_Ardo1IOEnabled = 0;
  Open({[] {
    for (int id : {IDC_CFG_SeatSwitch, IDC_CFG_Indep, IDC_CFG_EnableA, IDC_CFG_ZoneD, IDC_CFG_ZoneLabelC})
      EXPECT_FALSE(UiTest_Enabled(id)) << id;
    // Only the input functions depend on the I/O feature; the inversion of input A stays
    // available.
    EXPECT_TRUE(UiTest_Enabled(IDC_CFG_InvA));
    EXPECT_EQ(T(IDC_CFG_InvC), "Inv. Spd C - Rev Input");
    EXPECT_FALSE(UiTest_Shown(IDC_CFG_IoLogicOn) || UiTest_Shown(IDC_CFG_RevSummary));
    UiTest_Shot("ardo_config_no_io");
    UiTest_Key(UiKey_Escape);
  }});
}

// Full round trip: edit on the screen, program the module, read it back, and compare what the
// module returns. The checks use gArdoCur because the second read fills it from the module.
TEST_F(ArdoCfg, ProgramThenReadKeepsTheEdits) {
  Read();
  gPfArdo_0SpeedCapableAppsIdle = 0;
  gPfArdo_6SpeedSupportZoneStop = 1;
  gArdoNew.Xds2ZoneStopZoneStopTurnedOn = 1;
  gArdoNew.Xds2ECMIOPinsSpeedABInputsLegacyModeOn = 0;
  gArdoNew.Xds2ECMIOPinsSpeedCInputOn = 1;
  gArdoNew.Xds2ECMIOPinsSeatBeltInputOn = 0;
  Open({[] {
    UiTest_Type(IDC_CFG_ZoneStopZone, "3");
    UiTest_Type(IDC_CFG_ResetDelay, "1230");  // the module keeps tens of ms
    UiTest_Type(IDC_CFG_ZoneC, "5");
    UiTest_Click(IDC_CFG_UseIr);
    UiTest_Key(UiKey_Escape);
  }});
  // The IR box is toggled from whatever the module held, so its expected value is taken from the
  // edited settings and not written as a constant.
  const ArdoSettings edited = gArdoNew;
  ASSERT_TRUE(Program_Module(RoadScreens{}));
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  const ArdoSettings& c = gArdoCur;
  EXPECT_EQ(c.Xds2ZoneStopZoneStopZoneNumber, 3);
  EXPECT_EQ(c.Xds2ZoneStopZoneStopResetDelayMs, 1230);
  EXPECT_EQ(c.Xds2ECMIOPinsZoneSpeedForInputC, 5);
  EXPECT_EQ(c.Xds2ZoneStopZoneStopUseIR, edited.Xds2ZoneStopZoneStopUseIR);
}

// Every caption the receiver box takes (the receiver and the ECM CAN with
// each device) shows whole in the CAN group, which is as wide as the
// screen has room for.
TEST_F(ArdoCfg, TheReceiverBoxShowsEveryCaptionWhole) {
  Read();
  gPfArdo_PluggingCapable = 1;
  gPfArdo_CANEnabled = 1;
  Open({[] {
    const UiHandle dlg = UiTest_ActiveDialog();
    // Goes through 28 combinations: seven device values, the ECM CAN switch off and on, and the
    // receiver off and on. The caption is rebuilt by calling its function directly, so one opening
    // of the screen covers them all.
    for (int32_t device = 0; device <= 6; ++device)
      for (int32_t options : {0, 1})
        for (int32_t receiver : {0, 1}) {
          gArdo_Xds2CustomerECMCANCustomerECMCANType = device;
          gIoOptionsNew[0] = static_cast<uint8_t>(options);
          gArdoNew.Xds2ConfigQuillZoneCANOn = receiver;
          ArdoCfg_EcmCaption(dlg);
          EXPECT_EQ(UiTest_CheckCaptions(dlg), 0) << T(IDC_CFG_ReceiverCan);
        }
    UiTest_Key(UiKey_Escape);
  }});
}

// Every caption the chassis box takes shows whole in the CAN group, at the
// default screen size and at the other sizes of the font tables: each
// dialect with and without the CAN+ feature and the aux-ignition flag,
// before and after the chassis CAN dialog, every vehicle of the catalogue,
// a code without a caption and the secondary bus's caption. The box is as
// wide as the group and reaches from the receiver box to near the frame's
// line.
class ArdoCfgSizes : public ArdoCfg, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ArdoCfgSizes, TheChassisBoxShowsEveryCaptionWhole) {
  const DialogFontChoice font = ScreenSize_DialogFont(GetParam());
  // The font has to be set before the screen opens, because the test measures captions in a dialog
  // built with it.
  Ui_SetDialogFont(font.Face, font.Points);
  int32_t base = font.Points;
  Font_Sizes_By_ScreenSize(base);
  Read();
  std::vector<int32_t> codes = {0x101, 0x201, 0x102, 0x202, 0x301, 0x401, 0x501, 0x601,
                                0x6501, 0x6601, 0x6701, 0x6801, 0x6901, 0x6A01, 0x1234};
  std::vector<std::string> makers;
  Truck_Main_Makers(makers);
  for (const std::string& maker : makers) {
    if (maker.empty()) continue;
    const int32_t code = Truck_Maker_To_Code(maker);
    std::vector<VehicleNameRec> records(kVehNameRecCount);
    // Only the number of models is used here. A vehicle's code is the maker's code plus the model
    // number from 1 up, the same form the caption test uses.
    const int32_t models = Truck_Model_Tables(code, gVehSpeedParams, gVehFnrParams, records, 0);
    for (int32_t m = 1; m <= models; ++m) codes.push_back(code + m);
  }
  Open({[&codes] {
    const UiHandle dlg = UiTest_ActiveDialog();
    std::set<std::string> shown;  // each caption checked once
    const auto check = [&] {
      // Most combinations repeat a caption already seen, and insert reports true only for a new
      // one, so each text is measured once. Cut captions are collected and examined after the
      // screen has closed.
      if (shown.insert(T(IDC_CFG_ChassisCan)).second) UiTest_CheckCaptions(dlg);
    };
    for (int32_t plus : {0, 1})
      for (int32_t auxIgn : {0, 1})
        for (bool afterDialog : {false, true})
          for (int32_t code : codes) {
            gPfArdo_ChassisCanPlus = plus;
            gPfArdo_MoreFlgsAuxIGNEN = auxIgn;
            gChassisCanType = code;
            // A code without a caption leaves the text as it is. Without this reset the previous
            // code's caption would remain and be taken for this one's.
            Ui_SetText(dlg, IDC_CFG_ChassisCan, "Chassis CAN On - ");  // as created
            ArdoCfg_ChassisCaption(dlg, afterDialog);
            check();
          }
    Ui_SetText(dlg, IDC_CFG_ChassisCan, "Secondary Chassis CAN On: ");
    check();
    // Makes sure the loops really produced the long captions, the untouched one and the empty one.
    // Without this the test could pass after measuring too little.
    for (const char* caption : {"Chassis CAN+ On - GM/Isuzu Gas-J1939-500k", "Chassis CAN On - Generic SAE-J1939-500k",
                                "Chassis CAN On: Jungheinrich - EFGC18L", "Chassis CAN On - ", ""})
      EXPECT_EQ(shown.count(caption), 1u) << caption;
    EXPECT_GT(shown.size(), 50u);  // both dialect sets and the catalogue vehicles
    gPfArdo_ChassisCanPlus = 1;
    gChassisCanType = 0x301;  // the widest dialect
    ArdoCfg_ChassisCaption(dlg, true);
    UiTest_Shot("ardo_config_chassis_size" + std::to_string(GetParam()));
    UiTest_Key(UiKey_Escape);
  }});
  // The measurement covers the whole dialog, but only the chassis box counts here. Another
  // control's cut caption does not fail this test.
  for (const UiTestCutCaption& c : UiTest_CutCaptions())
    EXPECT_NE(c.id, IDC_CFG_ChassisCan) << c.Describe();
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ArdoCfgSizes, ::testing::Values(3, 1, 5, 7),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return "Size" + std::to_string(i.param); });

}  // namespace

