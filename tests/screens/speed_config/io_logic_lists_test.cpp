// The I/O logic lists on a small dialog holding them (the I/O logic
// screen's four lists and the speed-threshold dialog's): which entries are
// offered, where an unavailable choice moves, and that it always ends on an
// entry the list offers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screens/speed_config/io_logic_codes.h"
#include "screens/speed_config/io_logic_ids.h"
#include "screens/speed_config/io_logic_lists.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "screens/speed_tuning/tuning_frame.h"

namespace {

// clang-format off
const PageControl kIoListsControls[] = {
    {IDC_IOL_TravelDir, UiKind_Combo, UiS_TabStop | UiS_DropDown, "", 10, 10, 170, 220, 1},
    {IDC_IOL_ForwardSource, UiKind_Combo, UiS_TabStop | UiS_DropDown, "", 10, 30, 170, 220, 1},
    {IDC_IOL_ForwardOutput, UiKind_Combo, UiS_TabStop, "", 10, 50, 110, 220, 1},
    {IDC_IOL_ReverseOutput, UiKind_Combo, UiS_TabStop | UiS_DropDown, "", 130, 50, 110, 220, 1},
    {IDC_IOL_ThresholdList, UiKind_Combo, UiS_TabStop, "", 10, 70, 170, 220, 1},
    {IDC_IOL_MastRevCan, UiKind_CheckBox, UiS_TabStop, "Use CAN Rev Speed", 10, 90, 100, 11, 1},
    {IDC_IOL_ReverseCan, UiKind_CheckBox, UiS_TabStop, "CAN Rev Speed", 120, 90, 100, 11, 1},
    {IDC_IOL_OutputsInvert, UiKind_CheckBox, UiS_TabStop, "Invert Outputs", 10, 105, 100, 11, 1},
    {IDC_IOL_OutputsSwap, UiKind_CheckBox, UiS_TabStop, "Switch Forw && Rev", 120, 105, 100, 11, 1},
    {IDC_IOL_ForwardCaption, UiKind_Label, UiS_Center, "", 10, 120, 170, 10, 1},
};
// clang-format on
const TuningDialog kIoListsDialog{"I/O lists", 260, 140,
                                  PageDecl{kIoListsControls, std::size(kIoListsControls), nullptr, 0, kMaskUnits_Common},
                                  nullptr, nullptr, nullptr, 0, nullptr};

// Fills the lists on the init event, before the frame handles that event, because the refreshers
// under test rewrite and select entries that must already exist. Every event, init included, then
// goes on to the frame with this dialog's description.
intptr_t IoListsCallback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    IoLogic_FillTravelDirCombo(dlg, IDC_IOL_TravelDir);
    IoLogic_FillForwardSourceCombo(dlg, IDC_IOL_ForwardSource);
    IoLogic_FillForwardOutputCombo(dlg, IDC_IOL_ForwardOutput);
    IoLogic_FillReverseOutputCombo(dlg, IDC_IOL_ReverseOutput);
    // This list is filled by hand, in the order the stored field counts: field 1 is no threshold,
    // 2 to 5 are pins 3 to 6, and 6 is the ECM CAN. Changing the order would break the link
    // between a field value and its entry.
    for (const char* e : {"No Speed Threshold", "Speed Threshold - Pin 3", "Speed Threshold - Pin 4",
                          "Speed Threshold - Pin 5", "Speed Threshold - Pin 6", "Speed Threshold - ECM CAN"})
      Ui_ListAdd(dlg, IDC_IOL_ThresholdList, e);
  }
  return TuningFrame_Handle(dlg, kIoListsDialog, ev);
}
// Wraps the dialog as a function of its owner window, the form in which Run takes a screen to
// open.
int IoListsOpen(UiHandle owner) { return TuningFrame_Show(owner, kIoListsDialog, IoListsCallback); }

class IoLogicLists : public TuningTest {
 protected:
  void SetUp() override {
    TuningTest::SetUp();
    IoLogicBlock = IoLogicRec{};
    gIoOptions = {};
    // The refreshers fall back to these remembered choices, and they are globals, so a value left
    // by one test would change where the next one lands. 0 means that nothing is remembered yet.
    for (int32_t* m : {&gIoTravelDirLastSel, &gIoForwardSourceLastSel, &gIoForwardOutputLastSel,
                       &gIoReverseOutputLastSel, &gIoSpdThreshLastSel, &gIoForwardSourceLastNonCan})
      *m = 0;
  }
  // Runs check on the open dialog, then closes it.
  static void OnDialog(const std::function<void(UiHandle)>& check) {
    Run(IoListsOpen, {[check] {
                        check(UiTest_ActiveDialog());
                        UiTest_Key(UiKey_Escape);
                      }});
  }
  // Takes the 1-based number that the record's fields use; the list itself counts from 0.
  static std::string Entry(UiHandle dlg, int id, int n) { return Ui_ListText(dlg, id, n - 1); }
};

// The idle switch's pin and the outputs take the threshold's pins; each
// case ends on an entry the list offers, also where the memory points at
// an entry that a later test marks unavailable.
TEST_F(IoLogicLists, SpeedThresholdEndsOnAnOfferedEntry) {
  struct Case {
    const char* name;
    // The pin is used only to set three flags, at most one of them on; 0 leaves all three clear.
    int32_t idle, pins345, pin;     // idle switch on, the pins-3-4-5 feature, its pin (3, 4, 5 or 0)
    uint8_t fwdOut, revOut, opts;   // outputs, option byte 0
    uint8_t field;
    int32_t memory;
    uint8_t want;
    int selected;                   // entry shown
    const char* na;                 // entries shown "- N/A", as digits
  };
  // An unavailable choice moves to the remembered one, and to 1 if that is 0 or unavailable too.
  // With the idle switch on pin 4, field 3 and memory 2 end on 2; once pin 3 is taken as well, the
  // same values end on 1. An enabled idle switch takes pin 4 in this list even when it sits on pin
  // 3 or 5, hence "32" and "34".
  const Case cases[] = {
      {"free", 0, 0, 0, 1, 1, 0x01, 3, 0, 3, 3, ""},
      {"idle switch takes pin 4", 1, 0, 0, 1, 1, 0x01, 3, 2, 2, 2, "3"},
      {"first refresh falls back to 1", 1, 0, 0, 1, 1, 0x01, 3, 0, 1, 1, "3"},
      {"pin 4 to 2, then pin 3 taken too", 1, 1, 3, 1, 1, 0x01, 3, 2, 1, 1, "32"},
      {"pin 3 to the memory, pin 4 taken", 1, 1, 3, 1, 1, 0x01, 2, 3, 1, 1, "32"},
      {"idle on pin 5", 1, 1, 5, 1, 1, 0x01, 4, 5, 5, 5, "34"},
      {"outputs on pins 5 and 6", 0, 0, 0, 3, 4, 0x01, 5, 4, 1, 1, "45"},
      {"forward output on pin 4", 0, 0, 0, 2, 1, 0x01, 3, 0, 1, 1, "3"},
      {"no ECM CAN", 0, 0, 0, 1, 1, 0x00, 6, 2, 2, 2, "6"},
      {"ECM CAN shown by option bit 7", 0, 0, 0, 1, 1, 0x81, 2, 0, 2, 6, ""},
  };
  // Without this feature the list is greyed and the field is not touched, so the cases need it on;
  // the end of the test turns it off.
  gPfArdo_VehicleSpeedThresholdHzOutDrv = 1;
  OnDialog([&](UiHandle dlg) {
    for (const Case& c : cases) {
      gArdo_EtcAcceleratorPedalIdleSwitchEnabled = c.idle;
      gPfArdo_IdleSwitchOnPins345 = c.pins345;
      gArdo_IdleSwitchOnPin3 = c.pin == 3;
      gArdo_IdleSwitchOnPin4 = c.pin == 4;
      gArdo_IdleSwitchOnPin5 = c.pin == 5;
      // Output entries are numbered one lower than threshold entries for the same pin: output 2 is
      // pin 4, which is threshold entry 3. Outputs 3 and 4 therefore block threshold entries 4 and
      // 5.
      IoLogicBlock.ForwardOutput() = c.fwdOut;
      IoLogicBlock.ReverseOutput() = c.revOut;
      gIoOptions[0] = c.opts;
      IoLogicBlock.SpeedThresholdOutput() = c.field;
      gIoSpdThreshLastSel = c.memory;
      IoLogic_SpeedThresholdCaption(dlg);
      EXPECT_EQ(IoLogicBlock.SpeedThresholdOutput(), c.want) << c.name;
      // The memory follows the final choice, so the next refresh falls back to an entry that was
      // available this time.
      EXPECT_EQ(gIoSpdThreshLastSel, c.want) << c.name;
      // The entry shown can differ from the stored field: with option bit 7 set, entry 6 is shown
      // while the field and the memory stay at 2.
      EXPECT_EQ(Ui_ListSelected(dlg, IDC_IOL_ThresholdList), c.selected - 1) << c.name;
      EXPECT_TRUE(Ui_IsEnabled(dlg, IDC_IOL_ThresholdList)) << c.name;
      std::string na;
      // Entry 3 is looked at before entry 2, so the digits in the cases follow that order: both
      // taken reads "32", not "23".
      for (int n : {3, 2, 4, 5, 6}) {
        const std::string e = Entry(dlg, IDC_IOL_ThresholdList, n);
        if (e.find("N/A") != std::string::npos) na += static_cast<char>('0' + n);
      }
      EXPECT_EQ(na, c.na) << c.name;
    }
    EXPECT_EQ(Entry(dlg, IDC_IOL_ThresholdList, 6), "Speed Threshold - ECM CAN");
    // Clearing the option byte must mark entry 6 again, while entry 3, marked in earlier cases,
    // has its plain text back. The count of 6 shows that entries are replaced in place, not added.
    gIoOptions[0] = 0;
    IoLogic_SpeedThresholdCaption(dlg);
    EXPECT_EQ(Entry(dlg, IDC_IOL_ThresholdList, 6), "Spd Thresh - ECM CAN - N/A");
    EXPECT_EQ(Entry(dlg, IDC_IOL_ThresholdList, 3), "Speed Threshold - Pin 4");
    EXPECT_EQ(Ui_ListCount(dlg, IDC_IOL_ThresholdList), 6);
    // Without the output driver: entry 1, greyed, the field kept.
    gPfArdo_VehicleSpeedThresholdHzOutDrv = 0;
    IoLogicBlock.SpeedThresholdOutput() = 4;
    IoLogic_SpeedThresholdCaption(dlg);
    EXPECT_EQ(Ui_ListSelected(dlg, IDC_IOL_ThresholdList), 0);
    EXPECT_FALSE(Ui_IsEnabled(dlg, IDC_IOL_ThresholdList));
    EXPECT_EQ(IoLogicBlock.SpeedThresholdOutput(), 4);
  });
}

// The output lists: the idle switch's pin is not offered, the ECM CAN
// entry needs option bit 0, and unusable outputs show entry 1 greyed with
// their values kept.
TEST_F(IoLogicLists, OutputsYieldTheIdleSwitchPins) {
  struct Case {
    const char* name;
    int32_t idle, pins345, pin4, pin5;
    uint8_t opts, fwd, rev;
    int32_t fwdMem, revMem;
    uint8_t wantFwd, wantRev;
    int shownFwd;
  };
  // Each output falls back on its own memory: with pin 4 taken, forward goes from 2 to its memory
  // 3, while reverse has none and goes to 1. Unlike the threshold list, an idle switch on pin 5
  // leaves pin 4 free here, so forward can move from 3 to 2. In the last case ECM CAN is not
  // offered and the memory points at the taken pin 4, so forward ends on 1.
  const Case cases[] = {
      {"pin 4 without the pins feature", 1, 0, 0, 0, 0x01, 2, 2, 3, 0, 3, 1, 3},
      {"pin 5 with the feature", 1, 1, 0, 1, 0x01, 3, 3, 2, 0, 2, 1, 2},
      {"pin 3 takes no output pin", 1, 1, 0, 0, 0x01, 2, 3, 0, 0, 2, 3, 2},
      {"ECM CAN needs option bit 0", 0, 0, 0, 0, 0x00, 5, 5, 4, 0, 4, 1, 4},
      {"ECM CAN shown, field kept", 0, 0, 0, 0, 0x21, 2, 1, 0, 0, 2, 1, 5},
      {"memory on a taken pin ends on 1", 1, 0, 0, 0, 0x00, 5, 1, 2, 0, 1, 1, 1},
  };
  gPfArdo_IOLogicEnabled = gPfArdo_PluggingCapable = 1;
  OnDialog([&](UiHandle dlg) {
    IoLogicBlock.TravelDirSource() = 3;  // quadrature: the outputs are usable
    // Bit 11 enables the output controls; the travel source alone is not enough, as the check with
    // the bit clear shows below.
    IoLogicBlock.LogicFlags = 1u << 11;
    for (const Case& c : cases) {
      gArdo_EtcAcceleratorPedalIdleSwitchEnabled = c.idle;
      gPfArdo_IdleSwitchOnPins345 = c.pins345;
      gArdo_IdleSwitchOnPin4 = c.pin4;
      gArdo_IdleSwitchOnPin5 = c.pin5;
      gIoOptions[0] = c.opts;
      IoLogicBlock.ForwardOutput() = c.fwd;
      IoLogicBlock.ReverseOutput() = c.rev;
      gIoForwardOutputLastSel = c.fwdMem;
      gIoReverseOutputLastSel = c.revMem;
      IoLogic_RefreshOutputs(dlg);
      EXPECT_EQ(IoLogicBlock.ForwardOutput(), c.wantFwd) << c.name;
      EXPECT_EQ(IoLogicBlock.ReverseOutput(), c.wantRev) << c.name;
      EXPECT_EQ(gIoForwardOutputLastSel, c.wantFwd) << c.name;
      // With option byte 0x21 the list shows entry 5 while the field keeps 2, so the entry shown
      // is checked apart from the value.
      EXPECT_EQ(Ui_ListSelected(dlg, IDC_IOL_ForwardOutput), c.shownFwd - 1) << c.name;
    }
    // The option byte is still 0 from the last case, which is why the ECM CAN entries are expected
    // as unavailable below.
    gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
    gPfArdo_IdleSwitchOnPins345 = 0;
    IoLogic_RefreshOutputs(dlg);
    EXPECT_EQ(Entry(dlg, IDC_IOL_ForwardOutput, 2), "Forward Output - Pin 4 - N/A");
    EXPECT_EQ(Entry(dlg, IDC_IOL_ReverseOutput, 2), "Reverse Output - Pin 4 - N/A");
    EXPECT_EQ(Entry(dlg, IDC_IOL_ForwardOutput, 5), "Forw Out - ECM CAN - N/A");
    EXPECT_EQ(Entry(dlg, IDC_IOL_ReverseOutput, 5), "Rev Out - ECM CAN - N/A");
    EXPECT_EQ(Entry(dlg, IDC_IOL_ForwardOutput, 3), "Forward Output - Pin 5");
    // Bit 11 clear: rewritten but greyed.
    IoLogicBlock.LogicFlags = 0;
    IoLogic_RefreshOutputs(dlg);
    EXPECT_FALSE(Ui_IsEnabled(dlg, IDC_IOL_ForwardOutput));
    EXPECT_FALSE(Ui_IsEnabled(dlg, IDC_IOL_OutputsSwap));
    // Not usable: entry 1 shown, values kept.
    IoLogicBlock.LogicFlags = 1u << 11;
    // A travel source of 1 makes the outputs unusable even with bit 11 set. The list then shows
    // entry 1, but the stored 4 must not be overwritten by what is shown.
    IoLogicBlock.TravelDirSource() = 1;
    IoLogicBlock.ForwardOutput() = 4;
    IoLogic_RefreshOutputs(dlg);
    EXPECT_EQ(Ui_ListSelected(dlg, IDC_IOL_ForwardOutput), 0);
    EXPECT_FALSE(Ui_IsEnabled(dlg, IDC_IOL_ReverseOutput));
    EXPECT_EQ(IoLogicBlock.ForwardOutput(), 4);
  });
}

TEST_F(IoLogicLists, TravelDirectionMovesOffUnofferedSources) {
  struct Case {
    const char* name;
    int32_t chassisOn, dual;
    uint8_t field;
    int32_t memory;
    uint8_t want;
  };
  // Source 2 needs chassis CAN and source 3 the dual speed sensors. From an unavailable 2 the
  // choice moves to a remembered 3 if the sensors are there; a memory of 2 is just as unavailable
  // and ends on 1, as does 3 with memory 2 when both are off.
  const Case cases[] = {
      {"CAN without chassis CAN, memory 3", 0, 1, 2, 3, 3},
      {"CAN, memory 2 too", 0, 1, 2, 2, 1},
      {"both off, memory on the other", 0, 0, 3, 2, 1},
      {"CAN offered", 1, 0, 2, 0, 2},
  };
  OnDialog([&](UiHandle dlg) {
    for (const Case& c : cases) {
      gArdoNew.Xds2ChassisCANChassisCANOn = c.chassisOn;
      gPfArdo_DualSpeedSensorInputs = c.dual;
      IoLogicBlock.TravelDirSource() = c.field;
      gIoTravelDirLastSel = c.memory;
      IoLogic_RefreshTravelDir(dlg);
      EXPECT_EQ(IoLogicBlock.TravelDirSource(), c.want) << c.name;
      EXPECT_EQ(Ui_ListSelected(dlg, IDC_IOL_TravelDir), c.want - 1) << c.name;
    }
    gArdoNew.Xds2ChassisCANChassisCANOn = 0;
    IoLogic_RefreshTravelDir(dlg);
    EXPECT_EQ(Entry(dlg, IDC_IOL_TravelDir, 2), "CAN Based Vehicle Direction - N/A");
  });
}

// The forward source, flag bits 14 and 5 and the CAN reverse boxes agree
// with the source the list ends on.
TEST_F(IoLogicLists, ForwardSourceAndItsFlagsAgree) {
  struct Case {
    const char* name;
    int32_t chassisOn, joystick, init;
    uint16_t flags;
    uint8_t field;
    int32_t lastNonCan;
    uint8_t want;
    bool bit14, bit5;
    const char* caption;
  };
  // Bit 5 asks for CAN reverse and pulls the source to 4 if chassis CAN is on; otherwise the
  // refresh clears the bit and the source stays at 1. With bit 5 clear, a source of 4 returns to
  // the last non-CAN source, here 3. A joystick source without the joystick ends on 1. In each
  // case bit 14 ends up set exactly when the source is not 1.
  const Case cases[] = {
      {"CAN reverse switched on", 1, 0, 1, 1u << 5, 1, 2, 4, true, true, "CAN Based Forward"},
      {"switched on without chassis CAN", 0, 0, 1, 1u << 5, 1, 2, 1, false, false, "Speed F:  - Forward"},
      {"switched off: back to the last", 1, 0, 1, 0, 4, 3, 3, true, false, "Reverse Based Forward"},
      {"joystick not on", 0, 0, 0, 0, 5, 0, 1, false, false, "Speed F:  - Forward"},
      {"joystick", 0, 1, 0, 0, 5, 0, 5, true, false, "Joystick Based Forward"},
      {"forward input", 0, 0, 0, 1u << 14, 2, 0, 2, true, false, "Speed F:  - Forward"},
  };
  gPfArdo_IOLogicEnabled = gPfArdo_PluggingCapable = 1;
  gPfArdo_ChassisCANOnCAN2Periph = 1;
  OnDialog([&](UiHandle dlg) {
    IoLogicBlock.SetDevice(5, 10);  // input F: forward
    for (const Case& c : cases) {
      gArdoNew.Xds2ChassisCANChassisCANOn = c.chassisOn;
      gArdo_Xds1JoyStickAPPSTurnedONEnabled = c.joystick;
      // Bit 4 is added to every case, so the reverse group is active throughout; the checks on the
      // CAN boxes after the loop rely on it.
      IoLogicBlock.LogicFlags = static_cast<uint16_t>(c.flags | (1u << 4));
      IoLogicBlock.ForwardInputSource() = c.field;
      gIoForwardSourceLastNonCan = c.lastNonCan;
      // Cleared for each case, because the refresh would otherwise fall back to the source the
      // previous case ended on.
      gIoForwardSourceLastSel = 0;
      IoLogic_RefreshForwardInput(dlg, c.init);
      EXPECT_EQ(IoLogicBlock.ForwardInputSource(), c.want) << c.name;
      EXPECT_EQ(IoLogicBlock.Flag(14), c.bit14) << c.name;
      EXPECT_EQ(IoLogicBlock.Flag(5), c.bit5) << c.name;
      EXPECT_EQ(Ui_GetCheck(dlg, IDC_IOL_ReverseCan), c.bit5) << c.name;
      EXPECT_EQ(Ui_GetCheck(dlg, IDC_IOL_MastRevCan), c.bit5) << c.name;
      EXPECT_EQ(Ui_GetText(dlg, IDC_IOL_ForwardCaption), c.caption) << c.name;
    }
    // Input F is index 5, so its mask is 1 << 5 = 0x20.
    EXPECT_EQ(IoLogicBlock.ForwardInput(), 0x20);
    // The last case started with 0 here and ended on source 2, so the refresh itself recorded the
    // non-CAN source.
    EXPECT_EQ(gIoForwardSourceLastNonCan, 2);
    // The reverse group's box follows bit 4, the mast-height one bits 2 and 3.
    gArdoNew.Xds2ChassisCANChassisCANOn = 1;
    // The flags still hold bit 4 but neither bit 2 nor bit 3, so only the reverse group's box may
    // be enabled.
    IoLogic_RefreshForwardInput(dlg, 0);
    EXPECT_TRUE(Ui_IsEnabled(dlg, IDC_IOL_ReverseCan));
    EXPECT_FALSE(Ui_IsEnabled(dlg, IDC_IOL_MastRevCan));
    EXPECT_EQ(Entry(dlg, IDC_IOL_ForwardSource, 5), "Use JoyStick Forw & Rev - N/A");
    // No input coded 10.
    IoLogicBlock.SetDevice(5, 1);
    // With the forward input in use (2) or not (1), a missing code 10 gives the question marks and
    // must clear the 0x20 left in the mask.
    for (uint8_t src : {2, 1}) {
      IoLogicBlock.ForwardInputSource() = src;
      IoLogic_RefreshForwardInput(dlg, 0);
      EXPECT_EQ(Ui_GetText(dlg, IDC_IOL_ForwardCaption), "Speed ???:  - Forward");
      EXPECT_EQ(IoLogicBlock.ForwardInput(), 0);
    }
  });
}

}  // namespace
