// "Rd1 Config - I/O Logic" in both variants after READ of the I/O logic
// and plugging module (ardo-s2-settings) and of its enhanced twin
// (ardo-s2-enhanced): what the opening corrects and shows, the commands,
// "Load Changes", and a PROGRAM of the committed structure.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/module_roads.h"
#include "screens/speed_config/io_logic.h"
#include "screens/speed_config/io_logic_lists.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/idle_settings.h"
#include "settings/io_logic.h"

namespace {

using IoOpen = int (*)(UiHandle);

class IoLogicScreen : public TuningTest {
 protected:
  // READ, then a plain structure: no function on, inputs A-F standard.
  static void Read(const char* profile) {
    Start(profile);
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
    Copy_ArdoBlock();
    gIdleNew = IdleCtrlSettings{};
    IoLogicBlock = IoLogicRec{};
    IoLogicBlock.InputDevice = 0x01010101;
    IoLogicBlock.InputDeviceE() = IoLogicBlock.InputDeviceF() = 1;
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
    // A pedal now, not the module's dual joystick: its second track rises
    // as the first (the joystick's reverse track would flip the APPS2
    // thresholds out of range).
    gWOTApps2V = gWOTApps1V;
    gIdleApps2V = gIdleApps1V;
    gIoBinaryLastSel = gIoBinaryLastArg = 0;
    for (int32_t* m : {&gIoTravelDirLastSel, &gIoForwardSourceLastSel, &gIoForwardOutputLastSel,
                       &gIoReverseOutputLastSel, &gIoSpdThreshLastSel, &gIoForwardSourceLastNonCan})
      *m = 0;
    Msg_ResetRecorder();
  }
  static std::string T(int id) { return UiTest_Text(id); }
  static int Selected(int id) { return Ui_ListSelected(UiTest_ActiveDialog(), id) + 1; }
};

struct IoVariant {
  const char* name;
  const char* profile;
  IoOpen open;
};
const IoVariant kIoVariants[] = {{"first", "ardo-s2-settings", IoLogic_Dialog},
                                 {"enhanced", "ardo-s2-enhanced", IoLogic_Dialog2}};

// The opening corrects values outside their lists and ranges, keeps the
// zone stop at one input and the binary selection at its stored pair.
TEST_F(IoLogicScreen, OpeningCorrectsTheStructure) {
  for (const IoVariant& v : kIoVariants) {
    SCOPED_TRACE(v.name);
    Read(v.profile);
    ASSERT_EQ(gPfArdo_IOLogicEnabled, 1);
    ASSERT_EQ(gPfArdo_PluggingCapable, 1);
    ASSERT_EQ(gPfArdo_EnhancedLowForksCANReverse, v.open == IoLogic_Dialog2 ? 1 : 0);
    gPfArdo_0SpeedCapableAppsIdle = 0;
    IoLogicRec& s = IoLogicBlock;
    s.SetDevice(0, 0);
    s.SetDevice(1, 2);
    s.SetDevice(3, 10);
    s.InputDeviceE() = 0;
    s.LogicFlags = (1u << 0) | (1u << 1) | (1u << 4);
    s.ZoneStopCombine() = 5;
    s.ZoneStopSelect() = 0x06;
    s.ZoneStopInvert() = 0x02;
    s.BinarySelect() = 0x0A;
    s.BinaryZoneNo(0) = 0;
    s.BinaryZoneNo(1) = 7;
    s.BinaryZoneNo(2) = 3;
    s.BinaryZoneNo(3) = 9;
    s.ReverseZoneNo() = 9;  // not held
    s.TravelDirSource() = 4;
    s.ForwardOutput() = 9;
    s.ForwardInputSource() = 6;
    Run(v.open, {[] {
      EXPECT_EQ(UiTest_Caption(), "Rd1 Config - I/O Logic");
      EXPECT_EQ(T(IDC_IOL_ZoneStopA), "Speed A  - Std");
      EXPECT_EQ(T(kIoBinaryRowIds[1]), "Speed B  - Reverse");
      EXPECT_EQ(T(IDC_IOL_ZoneStopD), "Speed D  - Forward");
      EXPECT_EQ(T(IDC_IOL_ZoneStopOr), "AND");
      EXPECT_TRUE(UiTest_Checked(IDC_IOL_ZoneStopOr));
      EXPECT_FALSE(UiTest_Enabled(IDC_IOL_ZoneStopOr));
      EXPECT_FALSE(UiTest_Enabled(IDC_IOL_DevE));
      EXPECT_FALSE(UiTest_Checked(IDC_IOL_ZoneStopC));
      EXPECT_TRUE(UiTest_Checked(IDC_IOL_ZoneStopB));
      EXPECT_EQ(T(IDC_IOL_ZoneStopText), "ZoneStop Triggered AND NOT Speed B ");
      EXPECT_TRUE(UiTest_Checked(kIoBinaryRowIds[1]) && UiTest_Checked(kIoBinaryRowIds[3]));
      EXPECT_EQ(T(kIoBinaryZoneIds[0]), "1");
      EXPECT_EQ(T(kIoBinaryZoneIds[1]), "6");
      EXPECT_EQ(T(kIoBinaryZoneIds[3]), "6");
      EXPECT_EQ(T(IDC_IOL_ReverseZone), "9");
      EXPECT_EQ(T(IDC_IOL_ReverseCaption), "Speed B:  - Reverse");
      EXPECT_EQ(T(IDC_IOL_ForwardCaption), "Speed D:  - Forward");
      EXPECT_EQ(Selected(IDC_IOL_TravelDir), 1);
      EXPECT_EQ(Selected(IDC_IOL_ForwardSource), 1);
      EXPECT_EQ(Selected(IDC_IOL_DevA), 1);
      UiTest_Key(UiKey_Escape);
    }});
    EXPECT_EQ(s.Device(0), 1);
    EXPECT_EQ(s.InputDeviceE(), 1);
    EXPECT_EQ(s.ZoneStopCombine(), 0);
    EXPECT_EQ(s.ZoneStopSelect(), 0x02);
    EXPECT_EQ(s.BinarySelect(), 0x0A);
    EXPECT_EQ(gIoBinaryLastSel, 8);
    EXPECT_EQ(s.BinaryZoneNo(0), 1);
    EXPECT_EQ(s.BinaryZoneNo(1), 6);
    EXPECT_EQ(s.ReverseZoneNo(), 9);
    EXPECT_EQ(s.TravelDirSource(), 1);
    EXPECT_EQ(s.ForwardOutput(), 1);
    EXPECT_EQ(s.ForwardInputSource(), 1);
    EXPECT_EQ(s.ReverseInput(), 0x02);
    EXPECT_EQ(s.ForwardInput(), 0x08);
    Sim_Stop();
  }
}

// Binary selections rebuild their pair: 1010 runs the decoder with 2, then
// 8; 0111 with 1, then 2; none once with 0.
TEST_F(IoLogicScreen, OpeningRebuildsTheBinaryPair) {
  const struct {
    uint8_t stored, shown;
    int32_t lastSel;
  } cases[] = {{0x0A, 0x0A, 8}, {0x07, 0x03, 2}, {0x00, 0x00, 0}};
  Read("ardo-s2-settings");
  for (const auto& c : cases) {
    IoLogicBlock.LogicFlags = 1u << 1;
    IoLogicBlock.BinarySelect() = c.stored;
    IoLogic_DecodeOnly();  // as READ leaves the screen's memory
    Run(IoLogic_Dialog, {[] { UiTest_Key(UiKey_Escape); }});
    EXPECT_EQ(IoLogicBlock.BinarySelect(), c.shown) << int{c.stored};
    EXPECT_EQ(gIoBinaryLastSel, c.lastSel) << int{c.stored};
  }
}

// Without the plugging feature the lists show entry 1, greyed, and the
// structure keeps its values; without I/O logic every group is greyed.
TEST_F(IoLogicScreen, ListsNeedBothFeatures) {
  Read("ardo-s2-settings");
  IoLogicBlock.TravelDirSource() = 4;
  IoLogicBlock.ForwardInputSource() = 6;
  gPfArdo_PluggingCapable = 0;
  Run(IoLogic_Dialog, {[] {
    EXPECT_EQ(Selected(IDC_IOL_TravelDir), 1);
    EXPECT_FALSE(UiTest_Enabled(IDC_IOL_TravelDir));
    EXPECT_FALSE(UiTest_Enabled(IDC_IOL_Threshold));
    UiTest_Key(UiKey_Escape);
  }});
  EXPECT_EQ(IoLogicBlock.TravelDirSource(), 4);
  EXPECT_EQ(IoLogicBlock.ForwardInputSource(), 6);
  gPfArdo_IOLogicEnabled = 0;
  Run(IoLogic_Dialog, {[] {
    EXPECT_EQ(T(IDC_IOL_ZoneStopText), "ZoneStop I/O Logic OFF ");
    for (int id : {IDC_IOL_ZoneStopOn, IDC_IOL_BinaryOn, IDC_IOL_MastHtOn, IDC_IOL_ReverseOn, IDC_IOL_ForwardSource})
      EXPECT_FALSE(UiTest_Enabled(id)) << id;
    UiTest_Key(UiKey_Escape);
  }});
}

// The enhanced variant: its own buttons and low-forks group, the sequenced
// mast-height labels, no "Inv. Rev Spd" in the reverse group.
TEST_F(IoLogicScreen, EnhancedVariantShowsItsOwnGroups) {
  Read("ardo-s2-enhanced");
  ASSERT_EQ(gPfArdo_MastHtSequencedCapable, 1);
  // The rows are as wide as the layout gives them: the sequenced sensors'
  // names are cut there.
  for (int id : {int{IDC_IOL_ZoneStopC}, int{IDC_IOL_ZoneStopD}, kIoBinaryRowIds[2], kIoBinaryRowIds[3]}) UiTest_AllowCut(id);
  IoLogicRec& s = IoLogicBlock;
  s.LogicFlags = (1u << 2) | (1u << 6) | (1u << 15);
  s.SetDevice(2, 11);
  s.SetDevice(3, 12);
  s.SetDevice(1, 8);
  s.LowForksZoneNo() = 14;
  Run(IoLogic_Dialog2, {[] {
    EXPECT_EQ(T(IDC_IOL_Threshold), "Spd Threshold");
    EXPECT_TRUE(UiTest_Shown(IDC_IOL_AuxIgn) && UiTest_Shown(IDC_IOL_SpeedChange));
    EXPECT_FALSE(UiTest_Shown(IDC_IOL_ReverseInv));
    EXPECT_FALSE(UiTest_Shown(IDC_IOL_MastHtCaption));
    EXPECT_TRUE(UiTest_Shown(IDC_IOL_MastHtTop) && UiTest_Shown(IDC_IOL_MastHtBottom));
    EXPECT_EQ(T(IDC_IOL_MastHtTop), "Speed C:  - Mast Ht Top");
    EXPECT_EQ(T(IDC_IOL_MastHtBottom), "Speed D:  - Mast Ht Bot");
    EXPECT_EQ(T(IDC_IOL_LowForksCaption), "Speed B:  - Low Forks");
    EXPECT_EQ(T(IDC_IOL_LowForksZone), "Max");
    EXPECT_TRUE(UiTest_Enabled(IDC_IOL_LowForksZone));
    UiTest_Shot("io_logic_enhanced");
    // Clearing "2 Sequenced Sns's" brings back the single-sensor label.
    UiTest_Click(IDC_IOL_MastHtSeq);
    EXPECT_TRUE(UiTest_Shown(IDC_IOL_MastHtCaption));
    EXPECT_FALSE(UiTest_Shown(IDC_IOL_MastHtTop));
    EXPECT_EQ(T(IDC_IOL_MastHtCaption), "Speed ???:  - Mast Height");
    UiTest_Key(UiKey_Escape);
  }});
  EXPECT_EQ(s.MastHtInput(), 0);
  EXPECT_EQ(s.MastHtBottomInput(), 0x08);
  EXPECT_EQ(s.LowForksInput(), 0x02);
  EXPECT_FALSE(s.Flag(15));
}

// The commands of the first variant: the device lists rename their rows,
// the CAN reverse boxes are one setting, the low-forks wording, the
// mast-height label, the zone numbers, the undone "Inv. Rev Spd".
TEST_F(IoLogicScreen, CommandsStoreAtOnce) {
  Read("ardo-s2-settings");
  gPfArdo_CombinedReverseAndLowForksInputs = 1;
  gPfArdo_MastHtSequencedCapable = 1;
  gPfArdo_0SpeedCapableAppsIdle = 0;
  gArdoNew.Xds2ChassisCANChassisCANOn = 1;
  gArdo_Xds2ChassisCANUseCANLandSpeed = 1;
  gArdoNew.Xds2IOLogicInvInputC = 1;
  IoLogicRec& s = IoLogicBlock;
  s.LogicFlags = (1u << 2) | (1u << 3) | (1u << 4);
  Run(IoLogic_Dialog, {[] {
    UiTest_ChooseCombo(IDC_IOL_DevC, 1);  // Reverse
    EXPECT_EQ(T(IDC_IOL_ZoneStopC), "Speed C  - Reverse");
    EXPECT_EQ(T(kIoBinaryRowIds[2]), "Speed C  - Reverse");
    EXPECT_EQ(T(IDC_IOL_ReverseCaption), "Speed C:  - Reverse");
    EXPECT_EQ(T(IDC_IOL_MastRevCaption), "Speed C:  - Reverse");
    EXPECT_TRUE(UiTest_Checked(IDC_IOL_ReverseInv)) << "input C's invert setting";
    // The box is greyed on this module; a click that reached it would be
    // undone.
    const UiHandle dlg = UiTest_ActiveDialog();
    Ui_SetCheck(dlg, IDC_IOL_ReverseInv, false);
    IoLogic_Callback(dlg, UiEvent{UiMsg_Command, IDC_IOL_ReverseInv, UiCode_Clicked});
    EXPECT_TRUE(UiTest_Checked(IDC_IOL_ReverseInv));
    UiTest_Click(IDC_IOL_ReverseCan);
    EXPECT_TRUE(UiTest_Checked(IDC_IOL_MastRevCan));
    EXPECT_EQ(T(IDC_IOL_ReverseCaption), "CAN Based Reverse");
    EXPECT_EQ(Selected(IDC_IOL_ForwardSource), 4) << "the CAN based forward source goes with it";
    UiTest_Click(IDC_IOL_MastRevCan);
    EXPECT_FALSE(UiTest_Checked(IDC_IOL_ReverseCan));
    UiTest_Click(IDC_IOL_LowForksOn);
    EXPECT_EQ(T(IDC_IOL_ReverseOn), "Use Low Forks Speed");
    EXPECT_EQ(T(IDC_IOL_ReverseTitle), "Low Forks Input");
    EXPECT_EQ(T(IDC_IOL_ReverseCaption), "Speed ???:  - Low Forks");
    UiTest_Click(IDC_IOL_MastHtSeq);
    EXPECT_FALSE(UiTest_Shown(IDC_IOL_MastHtCaption));
    UiTest_Click(IDC_IOL_MastHtSeq);
    EXPECT_TRUE(UiTest_Shown(IDC_IOL_MastHtCaption));
    UiTest_Shot("io_logic_first");
    UiTest_Key(UiKey_Escape);
  }});
  EXPECT_EQ(s.Device(2), 2);
  EXPECT_FALSE(s.Flag(5));
  EXPECT_TRUE(s.Flag(6));
  EXPECT_EQ(s.ReverseInput(), 0);
  EXPECT_EQ(s.MastHtRevInput(), 0x04);
}

// Zone numbers: with the zero-speed zone through the speed codes, else the
// number rounded (halves to even) and held to 1..6.
TEST_F(IoLogicScreen, ZoneNumbersTakeTheirCodes) {
  struct Case {
    int32_t zeroSpeed, enhanced;
    const char* typed;
    uint8_t stored;
    const char* shown;
  };
  const Case cases[] = {
      {1, 0, "z", 9, "Zero"}, {1, 0, "0", 9, "Zero"}, {1, 1, "m", 14, "Max"}, {1, 0, "m", 1, "1"},
      {0, 0, "0", 1, "1"},    {0, 0, "255", 6, "6"},  {0, 0, "2.5", 2, "2"},  {0, 0, "3.5", 4, "4"},
      {0, 0, "abc", 1, "1"},
  };
  Read("ardo-s2-settings");
  IoLogicBlock.LogicFlags = (1u << 1) | (1u << 4);
  for (const Case& c : cases) {
    gPfArdo_0SpeedCapableAppsIdle = c.zeroSpeed;
    gPfArdo_EnhancedLowForksCANReverse = c.enhanced;
    Run(IoLogic_Dialog, {[&c] {
      UiTest_Type(kIoBinaryZoneIds[2], c.typed);
      EXPECT_EQ(T(kIoBinaryZoneIds[2]), c.shown) << c.typed;
      UiTest_Key(UiKey_Escape);
    }});
    EXPECT_EQ(IoLogicBlock.BinaryZoneNo(2), c.stored) << c.typed;
  }
}

// "Load Changes": the structure and the options into New (a set ECM CAN
// bit kept), the speed conversion from a normalised scale word (a word of
// 0 names no scale: the conversion stays), the aux tach flag into both
// tach records; Esc before it commits nothing.
TEST_F(IoLogicScreen, LoadChangesCommitsTheWorkingCopies) {
  struct Case {
    int32_t wide;
    uint16_t word;
    uint16_t div;
    Real wot;
    uint16_t stored;
    uint16_t mul;
  };
  const Case cases[] = {{0, 125, 500, 500, 125, 0x1900},
                        {1, 125, 2000, 500, 125, 0x1900},
                        {1, 0, 7, 250, 0, 9},
                        // 30 ticks are 2,083.33 Hz, which the next COPY
                        // lowers to 1,800: 35 ticks hold 1,785.71.
                        {1, 3, 8333, 62500.0L / 35, 30, 0x1900}};
  Read("ardo-s2-settings");
  ASSERT_EQ(gPfArdo_AuxTachSignalENGOff, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    gXds1WideBandSpeedSensorONEnabled = c.wide;
    gIoOptions.fill(0);
    gIoOptions[2] = static_cast<uint8_t>(c.word);
    gIoOptions[3] = static_cast<uint8_t>(c.word >> 8);
    gIoOptions[4] = 0x00;
    gIoOptions[5] = 0x19;  // 25 mph
    gIoOptionsNew.fill(0);
    gIoOptionsNew[0] = 1;
    gAuxTachEngOff = 1;
    gArdoCur.CanTachParams.Data[12] = gArdoNew.CanTachParams.Data[12] = 0x10;
    IoLogicBlock.SetDevice(1, 2);
    gSpeedConvDiv = gArdoCur.SpeedConvDiv = 7;
    gSpeedConvMul = gArdoCur.SpeedConvMul = 9;
    gWOTSpeedPerHz = 250;
    gIoLogicBlockNew = IoLogicRec{};
    // Esc first: nothing is committed.
    Run(IoLogic_Dialog, {[] { UiTest_Key(UiKey_Escape); }});
    EXPECT_EQ(gSpeedConvDiv, 7);
    EXPECT_NE(gIoLogicBlockNew.Device(1), 2);
    Run(IoLogic_Dialog, {[] { UiTest_Click(IDC_IOL_Load); },
                         [] {
                           EXPECT_EQ(UiTest_Caption(), "Load Changes Complete");
                           UiTest_AdvanceMs(1000);
                         },
                         [] { UiTest_Key(UiKey_Escape); }});
    EXPECT_EQ(gIoLogicBlockNew.Device(1), 2);
    EXPECT_EQ(gSpeedConvDiv, c.div);
    EXPECT_EQ(gArdoCur.SpeedConvDiv, c.div);
    EXPECT_EQ(gSpeedConvMul, c.mul);
    EXPECT_EQ(gArdoCur.SpeedConvMul, c.mul);
    EXPECT_DOUBLE_EQ(static_cast<double>(gWOTSpeedPerHz), static_cast<double>(c.wot));
    EXPECT_EQ(gIoOptionsNew[2] | (gIoOptionsNew[3] << 8), c.stored);
    EXPECT_EQ(gIoOptionsNew[0], 1) << "ECM CAN stays on";
    EXPECT_EQ(gArdoCur.CanTachParams.Data[12], 0x11);
    EXPECT_EQ(gArdoNew.CanTachParams.Data[12], 0x11);
  }
  // Both ECM CAN bits clear stay clear; the tach flag follows off.
  gIoOptionsNew[0] = 0;
  gAuxTachEngOff = 0;
  Run(IoLogic_Dialog, {[] { UiTest_Click(IDC_IOL_Load); }, [] { UiTest_AdvanceMs(1000); },
                       [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gIoOptionsNew[0], 0);
  EXPECT_EQ(gArdoNew.CanTachParams.Data[12], 0x10);
}

// PROGRAM sends the committed structure; READ brings it back.
TEST_F(IoLogicScreen, ProgramThenReadReturnsTheEditedStructure) {
  Read("ardo-s2-settings");
  IoLogicBlock.LogicFlags = (1u << 2) | (1u << 4);
  Run(IoLogic_Dialog, {[] {
                         UiTest_ChooseCombo(IDC_IOL_DevA, 2);  // Mast Height
                         UiTest_ChooseCombo(IDC_IOL_DevB, 1);  // Reverse
                         UiTest_Type(IDC_IOL_ReverseZone, "3");
                         UiTest_Click(IDC_IOL_Load);
                       },
                       [] { UiTest_AdvanceMs(1000); }, [] { UiTest_Key(UiKey_Escape); }});
  const IoLogicRec committed = gIoLogicBlockNew;
  ASSERT_EQ(committed.Device(0), 3);
  const bool programmed = Program_Module(RoadScreens{});
  for (const auto& m : Msg_Recorded()) ADD_FAILURE() << m.text;
  ASSERT_TRUE(programmed);
  IoLogicBlock = gIoLogicBlockNew = IoLogicRec{};
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  IoLogicRec& s = IoLogicBlock;
  EXPECT_EQ(s.Device(0), 3);
  EXPECT_EQ(s.Device(1), 2);
  EXPECT_EQ(s.ReverseZoneNo(), 3);
  EXPECT_EQ(s.ReverseInput(), 0x02);
  EXPECT_EQ(s.MastHtInput(), 0x01);
  EXPECT_EQ(s.LogicFlags, committed.LogicFlags);
}

}  // namespace

namespace {

// A step for an option dialog: closes it with Esc when it is the active
// dialog (it returns at once where it only has an entry point).
std::function<void()> IoCloseOption(const char* caption) {
  return [caption] {
    if (UiTest_Caption() == caption) UiTest_Key(UiKey_Escape);
  };
}

// "Aux IGN": the dialog leaves the chosen pin in gAuxIgnPin and, from its
// opening, the input that held the aux-ignition code (gAuxIgnPrevPin) and
// the others' codes (gAuxIgnSavedDevice); they are set here as it sets
// them for these codes. The chosen input takes code 13, the previous one
// gets its code back.
TEST_F(IoLogicScreen, AuxIgnMovesTheAuxIgnitionCode) {
  struct Case {
    const char* name;
    uint8_t pin;
    uint8_t wantB, wantC;
    const char* rowB;
  };
  const Case cases[] = {
      {"to input C", 4, 2, 13, "Speed B  - Reverse"},
      {"none", 1, 2, 1, "Speed B  - Reverse"},
      {"the CAN bus", 8, 2, 1, "Speed B  - Reverse"},
      {"unchanged", 3, 13, 1, "Speed B  - Aux IGN"},
  };
  Read("ardo-s2-enhanced");
  ASSERT_EQ(gPfArdo_MoreFlgsAuxIGNEN, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IoLogicBlock.SetDevice(1, 13);  // B: aux ignition, before that reverse
    IoLogicBlock.SetDevice(2, 1);
    Run(IoLogic_Dialog2, {[&c] {
                            gAuxIgnPrevPin = 3;
                            const uint8_t saved[6] = {1, 2, 1, 1, 1, 1};
                            for (int i = 0; i < 6; ++i) gAuxIgnSavedDevice[i] = saved[i];
                            gAuxIgnPin = c.pin;
                            UiTest_Click(IDC_IOL_AuxIgn);
                          },
                          IoCloseOption("Aux Ignition Switch"),
                          [&c] {
                            EXPECT_EQ(Selected(IDC_IOL_DevC), c.wantC);
                            EXPECT_EQ(T(IDC_IOL_ZoneStopB), c.rowB);
                            EXPECT_EQ(T(kIoBinaryRowIds[1]), c.rowB);
                            UiTest_Key(UiKey_Escape);
                          }});
    EXPECT_EQ(IoLogicBlock.Device(1), c.wantB);
    EXPECT_EQ(IoLogicBlock.Device(2), c.wantC);
  }
}

// The speed threshold's dialog returns to refreshed output lists; "Speed
// Change" opens its dialog.
TEST_F(IoLogicScreen, OptionButtonsOpenTheirDialogs) {
  Read("ardo-s2-enhanced");
  IoLogicBlock.LogicFlags = (1u << 4) | (1u << 11);
  IoLogicBlock.ForwardInputSource() = 3;  // forward from reverse: the outputs are usable
  IoLogicBlock.ForwardOutput() = 2;
  gPfArdo_IdleSwitchOnPins345 = 0;
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 0;
  Run(IoLogic_Dialog2, {[] {
                          EXPECT_EQ(Selected(IDC_IOL_ForwardOutput), 2);
                          gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;  // the idle switch takes pin 4
                          UiTest_Click(IDC_IOL_Threshold);
                        },
                        IoCloseOption("Vehicle Speed Threshold"),
                        [] {
                          EXPECT_EQ(Selected(IDC_IOL_ForwardOutput), 1);
                          UiTest_Click(IDC_IOL_SpeedChange);
                        },
                        [] {
                          EXPECT_EQ(UiTest_Caption(), "Speed Change - Fast to Slow");
                          UiTest_Key(UiKey_Escape);
                        },
                        [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(IoLogicBlock.ForwardOutput(), 1);
}

}  // namespace
