// The configuration screen's speed-input section (ardo_config.h).
//
// Three input pins are shared: the park brake takes the pin of speed input
// B, the seat belt C's and the seat switch D's; idle-up 1 takes D and
// idle-up 2 C; on T6 trucks with the ignition key-out the engine-off input
// takes one. The section shows each input's effective enable (its setting
// less the pins taken) and leaves the settings' enables and zones as they
// are. The I/O logic functions then write their zones over the inputs they
// use and mark them in use (checked and greyed).
#include <array>
#include <initializer_list>
#include <string>

#include "foundation/format_mask.h"
#include "screens/speed_config/ardo_config.h"
#include "screens/speed_config/io_logic_codes.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/idle_settings.h"
#include "settings/speed_labels.h"

namespace {

// Position 0 to 3 stands for input A to D in these tables. The same index is used for on[],
// zones[], text[], Summary::inUse and IoLogicBlock.Device(), so the orders must stay alike.
constexpr int kEnableIds[4] = {IDC_CFG_EnableA, IDC_CFG_EnableB, IDC_CFG_EnableC, IDC_CFG_EnableD};
constexpr int kZoneIds[4] = {IDC_CFG_ZoneA, IDC_CFG_ZoneB, IDC_CFG_ZoneC, IDC_CFG_ZoneD};
constexpr int kZoneLabelIds[4] = {IDC_CFG_ZoneLabelA, IDC_CFG_ZoneLabelB, IDC_CFG_ZoneLabelC, IDC_CFG_ZoneLabelD};
constexpr int kInvertIds[4] = {IDC_CFG_InvA, IDC_CFG_InvB, IDC_CFG_InvC, IDC_CFG_InvD};

std::string Number(int32_t z, const char* mask) { return Format_Mask(z, mask); }

// Sets one box and clears the other, so the two act as an exclusive pair. Only the screen changes;
// the mode settings are written by the caller.
void SelectMode(UiHandle dlg, int id) {
  Ui_SetCheck(dlg, IDC_CFG_Indep, id == IDC_CFG_Indep);
  Ui_SetCheck(dlg, IDC_CFG_Classic, id == IDC_CFG_Classic);
}

// ---- The I/O logic's zone texts ----

struct Summary {
  UiHandle dlg;
  // Set by Write and by the aux-ignition step, and never cleared. The last loop of
  // ArdoCfg_IoSummaryText greys the inputs marked here.
  bool inUse[4] = {};

  static std::string Zone(int32_t z) {
    return gPfArdo_0SpeedCapableAppsIdle != 0 ? Format_SpeedLabel(z) : Format_Mask(z, "#0");
  }
  static std::string Pair(int32_t a, int32_t b) { return Zone(a) + ", " + Zone(b); }

  // A second write to the same input replaces the first text, so the order of the steps in
  // ArdoCfg_IoSummaryText decides which zone is finally shown.
  void Write(int input, const std::string& text) {
    Ui_SetText(dlg, kZoneIds[input], text);
    inUse[input] = true;
  }
  // The first of inputs A-D whose device code is one of codes; -1 none.
  static int First(std::initializer_list<uint8_t> codes) {
    // The input order goes before the order of the codes: for {2, 9} with code 9 on A and code 2
    // on B, the result is 0 (input A).
    for (int i = 0; i < 4; ++i)
      for (uint8_t c : codes)
        if (IoLogicBlock.Device(i) == c) return i;
    return -1;
  }
  // Writes text to the first input with one of codes; true when one had it.
  bool WriteFirst(std::initializer_list<uint8_t> codes, const std::string& text) {
    const int i = First(codes);
    // With no matching input nothing is written or marked, so a text from an earlier step stays.
    if (i < 0) return false;
    Write(i, text);
    return true;
  }
};

}  // namespace

// Rebuilds the section from the New settings. It first enables everything and resets the mode
// captions, and the later steps only take away, so a repeated call also brings back controls that
// an earlier call greyed.
void ArdoCfg_SpeedModeText(UiHandle dlg) {
  ArdoSettings& n = gArdoNew;
  const IdleCtrlSettings& idle = gIdleNew;
  // 1, 2, 3.
  Page_EnableControls(dlg,
                      {IDC_CFG_SeatSwitch, IDC_CFG_InSeatGnd, IDC_CFG_SeatBelt, IDC_CFG_SeatBeltGnd, IDC_CFG_ParkBrake,
                       IDC_CFG_ParkBrakeGnd, IDC_CFG_Classic, IDC_CFG_Indep},
                      true);
  for (int i = 0; i < 4; ++i) Page_EnableControls(dlg, {kEnableIds[i], kZoneIds[i], kZoneLabelIds[i]}, true);
  Ui_SetText(dlg, IDC_CFG_Indep, "Indep. Speeds A - D");
  Ui_SetText(dlg, IDC_CFG_Classic, "Classic Speed B - D");
  Ui_SetCheck(dlg, IDC_CFG_SeatSwitch, n.Xds2ECMIOPinsSeatSwitchInputOn != 0);
  Ui_SetCheck(dlg, IDC_CFG_InSeatGnd, n.Xds2ECMIOPinsOperatorInSeatIsGND != 0);
  Ui_SetCheck(dlg, IDC_CFG_SeatBelt, n.Xds2ECMIOPinsSeatBeltInputOn != 0);
  Ui_SetCheck(dlg, IDC_CFG_SeatBeltGnd, n.Xds2ECMIOPinsSeatBeltOnIsGND != 0);
  Ui_SetCheck(dlg, IDC_CFG_ParkBrake, n.Xds2ECMIOPinsParkBrakeInputOn != 0);
  Ui_SetCheck(dlg, IDC_CFG_ParkBrakeGnd, n.Xds2ECMIOPinsParkBrakeAppliedIsGND != 0);
  // 4. The effective enables A-D.
  const bool seat = n.Xds2ECMIOPinsSeatSwitchInputOn != 0, belt = n.Xds2ECMIOPinsSeatBeltInputOn != 0,
             park = n.Xds2ECMIOPinsParkBrakeInputOn != 0;
  // Working copy of the enables. The steps below clear entries here and never in the settings, so
  // an input gets its own enable back once the function that took its pin is switched off.
  std::array<bool, 4> on = {n.Xds2ECMIOPinsSpeedAInputOn != 0, !park && n.Xds2ECMIOPinsSpeedBInputOn != 0,
                            !belt && n.Xds2ECMIOPinsSpeedCInputOn != 0, !seat && n.Xds2ECMIOPinsSpeedDInputOn != 0};
  Ui_Enable(dlg, IDC_CFG_InSeatGnd, seat);
  Ui_Enable(dlg, IDC_CFG_SeatBeltGnd, belt);
  Ui_Enable(dlg, IDC_CFG_ParkBrakeGnd, park);
  // 5. Idle-up.
  if (idle.EnableIdleUp1 != 0 || idle.IdleUp1OverridesIdleCtrl != 0) {
    // The seat switch wants the same pin, so its boxes are greyed along with input D. Idle-up 2
    // does likewise with the seat belt and input C.
    on[3] = false;
    Page_EnableControls(dlg, {IDC_CFG_EnableD, IDC_CFG_SeatSwitch, IDC_CFG_InSeatGnd}, false);
  }
  if (idle.EnableIdleUp2 != 0 || idle.IdleUp2OverridesIdleCtrl != 0) {
    on[2] = false;
    Page_EnableControls(dlg, {IDC_CFG_EnableC, IDC_CFG_SeatBelt, IDC_CFG_SeatBeltGnd}, false);
  }
  // 6. The engine-off input: the first that holds.
  if (gPfArdo_T6Truck != 0 && gPfArdo_IGNKeyOut != 0 && gArdo_Xds2IGNKeyOutEN != 0) {
    // Only one input is taken, with A before B, C and D. If both the B and the D flag are set, B
    // is cleared and D keeps its state.
    if (gArdo_Xds2InpAENGOff != 0) {
      on[0] = false;
      Ui_Enable(dlg, IDC_CFG_EnableA, false);
    } else if (gArdo_Xds2InpBENGOff != 0) {
      on[1] = false;
      Ui_Enable(dlg, IDC_CFG_EnableB, false);
    } else if (gArdo_Xds2InpCENGOff != 0) {
      on[2] = false;
      Page_EnableControls(dlg, {IDC_CFG_EnableC, IDC_CFG_SeatBelt, IDC_CFG_SeatBeltGnd}, false);
    } else if (gArdo_Xds2InpDENGOff != 0) {
      on[3] = false;
      Page_EnableControls(dlg, {IDC_CFG_EnableD, IDC_CFG_SeatSwitch, IDC_CFG_InSeatGnd}, false);
    }
  }
  // 7, 8, 9.
  for (int i = 0; i < 4; ++i) Page_EnableControls(dlg, {kZoneIds[i], kZoneLabelIds[i]}, on[i]);
  // Both classic layouts below need input B, which the park brake has taken, so the choice of mode
  // is greyed as well.
  if (park)
    Page_EnableControls(dlg, {IDC_CFG_EnableB, IDC_CFG_ZoneB, IDC_CFG_ZoneLabelB, IDC_CFG_Indep, IDC_CFG_Classic},
                        false);
  if (belt) Page_EnableControls(dlg, {IDC_CFG_EnableC, IDC_CFG_ZoneC, IDC_CFG_ZoneLabelC}, false);
  if (seat) Page_EnableControls(dlg, {IDC_CFG_EnableD, IDC_CFG_ZoneD, IDC_CFG_ZoneLabelD}, false);
  // 10. Mode and zone texts.
  const int32_t zones[4] = {n.Xds2ECMIOPinsZoneSpeedForInputA, n.Xds2ECMIOPinsZoneSpeedForInputB,
                            n.Xds2ECMIOPinsZoneSpeedForInputC, n.Xds2ECMIOPinsZoneSpeedForInputD};
  // Only the value 1 means classic; any other value is handled as independent.
  const bool classic = n.Xds2ECMIOPinsSpeedABInputsLegacyModeOn == 1;
  std::array<std::string, 4> text;
  for (int i = 0; i < 4; ++i) text[static_cast<size_t>(i)] = Number(zones[i], "###0");
  bool classicBCD = false;
  if (classic) {
    // Provisional: the fallback branch below sets it to 1 again when the enabled inputs fit
    // neither classic layout. The legacy flag itself is not touched, so classic comes back when
    // the inputs fit again.
    n.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn = 0;
    // Two-input layout: with just A and B on, each shows two speeds, A "1, 2" and B "3, 4". The
    // zone fields are greyed because these texts are fixed and do not come from the zone settings.
    if (on[0] && on[1] && !on[2] && !on[3]) {
      SelectMode(dlg, IDC_CFG_Classic);
      text[0] = " 1, 2";
      text[1] = " 3, 4";
      Page_EnableControls(dlg, {IDC_CFG_ZoneA, IDC_CFG_ZoneB, IDC_CFG_ZoneLabelA, IDC_CFG_ZoneLabelB}, false);
    } else if (on[1] && on[2] && on[3]) {
      classicBCD = true;
      SelectMode(dlg, IDC_CFG_Classic);
      text[1] = " 1, 2";
      text[2] = " 3, 4";
      text[3] = " 5, 6";
      Page_EnableControls(
          dlg,
          {IDC_CFG_ZoneB, IDC_CFG_ZoneC, IDC_CFG_ZoneD, IDC_CFG_ZoneLabelB, IDC_CFG_ZoneLabelC, IDC_CFG_ZoneLabelD},
          false);
    } else {
      SelectMode(dlg, IDC_CFG_Indep);
      n.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn = 1;
    }
  } else {
    n.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn = 1;
    SelectMode(dlg, IDC_CFG_Indep);
  }
  // 11, 12.
  for (int i = 0; i < 4; ++i) {
    Ui_SetCheck(dlg, kEnableIds[i], on[i]);
    std::string shown = text[static_cast<size_t>(i)];
    // Only with the classic setting off, since labels would otherwise replace the fixed pairs such
    // as " 1, 2".
    if (!classic && gPfArdo_0SpeedCapableAppsIdle != 0) shown = Format_SpeedLabel(zones[i]);
    Ui_SetText(dlg, kZoneIds[i], shown);
  }
  // 13, 14.
  const bool sixSpeed = gPfArdo_6SpeedSupportZoneStop != 0;
  // Comes after the loop that writes the zone texts, which would otherwise overwrite "N/A" on C
  // and D.
  if (!sixSpeed || (classic && !on[2] && !on[3])) {
    Ui_SetText(dlg, IDC_CFG_Indep, "Indep. Speeds A - B");
    Ui_SetText(dlg, IDC_CFG_Classic, on[0] && on[1] ? "Classic Speed A - B on" : "Classic Speed A - B");
    Ui_SetText(dlg, IDC_CFG_ZoneC, "N/A");
    Ui_SetText(dlg, IDC_CFG_ZoneD, "N/A");
  } else if (classic && classicBCD) {
    Ui_SetText(dlg, IDC_CFG_Classic, "Classic Speed B - D on");
  }
  // The loop above may have ticked C or D from the settings; without six-speed support both boxes
  // are cleared and greyed here, on the screen only.
  if (!sixSpeed) {
    for (int id : {IDC_CFG_EnableC, IDC_CFG_EnableD}) {
      Ui_SetCheck(dlg, id, false);
      Ui_Enable(dlg, id, false);
    }
  }
  // 15.
  if (gPfArdo_SpeedAAndBActiveHigh != 0) {
    Ui_SetText(dlg, IDC_CFG_EnableB, "Enable Speed B  - (Active Hi)");
    Ui_SetText(dlg, IDC_CFG_EnableC, "Enable Speed C  - (Active Hi)");
    Ui_SetText(dlg, IDC_CFG_EnableD, "Enable Speed D  - (Active Hi)");
  }
  // 16.
  const bool ioLogic = gPfArdo_IOLogicEnabled != 0 && IoLogic_AnyActive() != 0;
  // Changes just the boxes: the independent and legacy settings keep the values given above.
  if (ioLogic) SelectMode(dlg, IDC_CFG_Indep);
  Ui_Show(dlg, IDC_CFG_IoLogicOn, ioLogic);
}

// Has to run after ArdoCfg_SpeedModeText, which rewrites the zone texts and enables the controls
// again. This function only greys inputs and has no step that frees one.
void ArdoCfg_IoSummaryText(UiHandle dlg) {
  if (gPfArdo_IOLogicEnabled == 0) return;
  IoLogicRec& s = IoLogicBlock;
  Summary sum{dlg};
  const bool enhanced = gPfArdo_EnhancedLowForksCANReverse != 0;
  const bool combined = gPfArdo_CombinedReverseAndLowForksInputs != 0;
  const bool chassisOn = gArdoNew.Xds2ChassisCANChassisCANOn != 0;
  const bool joystick = gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0;
  // True when the reverse signal does not need an input pin. The steps that look for a reverse
  // input are then skipped. Without the enhanced feature, the land-speed setting is required too.
  const bool canReverse = enhanced ? (chassisOn && s.Flag(5)) || joystick
                                   : chassisOn && s.Flag(5) && gArdo_Xds2ChassisCANUseCANLandSpeed != 0;
  // 1. The binary selection: the first of A-C selected shows codes 0 and 1,
  // the next selected after it codes 2 and 3.
  if (s.Flag(1)) {
    // Bit i stands for input A + i. For 0b1101, A shows zones 0 and 1, C shows zones 2 and 3, and
    // D gets nothing because both loops stop after their first hit. D alone (0b1000) writes
    // nothing, as the outer loop ends at C.
    const uint8_t sel = s.BinarySelect();
    for (int i = 0; i < 3; ++i) {
      if (((sel >> i) & 1u) == 0) continue;
      sum.Write(i, Summary::Pair(s.BinaryZoneNo(0), s.BinaryZoneNo(1)));
      for (int j = i + 1; j < 4; ++j)
        if ((sel >> j) & 1u) {
          sum.Write(j, Summary::Pair(s.BinaryZoneNo(2), s.BinaryZoneNo(3)));
          break;
        }
      break;
    }
  }
  // 2. Mast height.
  if (s.Flag(2)) {
    const std::string z = Summary::Zone(s.MastHtZoneNo());
    // The sequenced form has two mast-height inputs, codes 11 and 12, and both show the same zone.
    // Otherwise one input with code 3 carries it.
    if (gPfArdo_MastHtSequencedCapable != 0 && s.Flag(15)) {
      sum.WriteFirst({11}, z);
      sum.WriteFirst({12}, z);
    } else {
      sum.WriteFirst({3}, z);
    }
  }
  // 3, 4. Mast-height reverse, reverse.
  if (!canReverse && s.Flag(3)) sum.WriteFirst({2, 9}, Summary::Zone(s.MastHtRevZoneNo()));
  if (!canReverse && s.Flag(4)) {
    if (combined && s.Flag(6))
      sum.WriteFirst({8, 9}, Summary::Zone(s.ReverseZoneNo()));
    else
      sum.WriteFirst({2, 9}, Summary::Zone(s.ReverseZoneNo()));
  }
  // 5, 6. Low forks; the reverse zone shown is the low-forks zone when
  // both signals come from one input.
  bool lowForks = false;
  // Stays false when no input has code 8 or 9, even with the flags set; the reverse zone is then
  // used unchanged below.
  if (enhanced && combined && s.Flag(6)) lowForks = sum.WriteFirst({8, 9}, Summary::Zone(s.LowForksZoneNo()));
  const int32_t reverseZone = lowForks && s.ReverseInput() == s.LowForksInput() ? s.LowForksZoneNo() : s.ReverseZoneNo();
  // 7.
  if (!canReverse && s.Flag(2) && s.Flag(3) && s.Flag(4))
    sum.WriteFirst({2, 9}, Summary::Pair(reverseZone, s.MastHtRevZoneNo()));
  // 8, 9. The reverse-speed summary.
  std::string summary;
  if (enhanced) {
    if (canReverse) {
      // "x" holds the place of a signal that has no zone to show. With only flag 4 set the line
      // reads "x, " and the reverse zone; with neither signal it is hidden.
      std::string a = "x", b = "x";
      if (s.Flag(2) && s.Flag(3)) a = Summary::Zone(s.MastHtRevZoneNo());
      if (s.Flag(4)) b = Summary::Zone(s.ReverseZoneNo());
      Ui_Show(dlg, IDC_CFG_RevSummary, !(a == "x" && b == "x"));
      summary = std::string(joystick ? "JoyStick Rev Spd:  " : "CAN Rev Spd:  ") + a + ", " + b;
      Ui_SetText(dlg, IDC_CFG_RevSummary, summary);
    } else {
      Ui_Show(dlg, IDC_CFG_RevSummary, false);
    }
  } else if (s.Flag(5) && chassisOn) {
    Ui_Show(dlg, IDC_CFG_RevSummary, true);
    // Here the reverse zone goes to the input with code 8 or 9, so the line names only the
    // mast-height reverse zone.
    if (combined && s.Flag(6) && s.Flag(4)) {
      sum.WriteFirst({8, 9}, Summary::Zone(s.ReverseZoneNo()));
      if (s.Flag(2) && s.Flag(3)) summary = "CAN Rev Spd:  " + Summary::Zone(s.MastHtRevZoneNo());
    } else if (s.Flag(2) && s.Flag(3) && s.Flag(4)) {
      summary = "CAN Rev Spd:  " + Summary::Pair(s.ReverseZoneNo(), s.MastHtRevZoneNo());
    } else if (s.Flag(4)) {
      summary = "CAN Rev Spd:  " + Summary::Zone(s.ReverseZoneNo());
    } else if (s.Flag(2) && s.Flag(3)) {
      summary = "CAN Rev Spd:  " + Summary::Zone(s.MastHtRevZoneNo());
    } else {
      Ui_Show(dlg, IDC_CFG_RevSummary, false);
    }
    Ui_SetText(dlg, IDC_CFG_RevSummary, summary);
  } else {
    Ui_Show(dlg, IDC_CFG_RevSummary, false);
  }
  // 10. The aux-ignition source (the whole byte).
  const uint8_t aux = gAuxIgnSource;
  // Entries 2 to 5 are inputs A to D: a value of 3 marks inUse[1], input B. No zone text is
  // written, so the field keeps what it showed.
  if (aux >= 2 && aux <= 5) sum.inUse[aux - 2] = true;
  if (aux == 8) {
    summary += "; Aux IGN";
    Ui_SetText(dlg, IDC_CFG_RevSummary, summary);
  }
  // 11.
  for (int i = 0; i < 4; ++i) {
    if (!sum.inUse[i]) continue;
    Ui_SetCheck(dlg, kEnableIds[i], true);
    Ui_Enable(dlg, kEnableIds[i], false);
    Ui_Enable(dlg, kZoneIds[i], false);
  }
}

// Reads the device codes at the moment of the call, so the captions must be written again after a
// code has changed.
void ArdoCfg_InvertCaptions(UiHandle dlg) {
  static const char* const kLetters[4] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) {
    const uint8_t code = IoLogicBlock.Device(i);
    Ui_SetText(dlg, kInvertIds[i], std::string("Inv. Spd ") + kLetters[i] + " - " + InputDevice_ShortName(code, kLetters[i]));
  }
}
