// The I/O logic screen's captions and group refreshers (io_logic_groups.h).
#include "screens/speed_config/io_logic_groups.h"

#include <initializer_list>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "screens/speed_config/io_logic_codes.h"
#include "screens/speed_config/io_logic_ids.h"
#include "screens/speed_config/io_logic_lists.h"
#include "settings/ardo_settings.h"
#include "settings/bit_predicates.h"
#include "settings/feature_flags.h"
#include "settings/speed_labels.h"

namespace {

// Turns the device codes of the speed inputs into the captions and control states of the
// mast-height, reverse, low-forks and zone-stop groups. A caption routine looks up its signal,
// stores the input mask in the shared IoLogicBlock record and then runs the refreshers, which work
// from the stored masks, so the store has to come first. The refreshers derive zone texts and
// enable states from masks, logic flag bits and feature flags. IoLogic_RefreshMastHeight goes the
// other way and calls the captions.
bool GroupsOn(int32_t v) { return v != 0; }
IoLogicRec& GroupsRec() { return IoLogicBlock; }
bool GroupsEnhanced() { return GroupsOn(gPfArdo_EnhancedLowForksCANReverse); }
bool Combined() { return GroupsOn(gPfArdo_CombinedReverseAndLowForksInputs); }
bool GroupsPluggingIoLogic() { return GroupsOn(gPfArdo_IOLogicEnabled) && GroupsOn(gPfArdo_PluggingCapable); }
bool FeatureB() { return Ecm_Has_Feature_B() != 0; }
bool ChassisOn() { return GroupsOn(gArdoNew.Xds2ChassisCANChassisCANOn); }
bool GroupsJoystick() { return GroupsOn(gArdo_Xds1JoyStickAPPSTurnedONEnabled); }

std::string ZoneText(uint8_t zone, uint8_t mask) {
  if (mask == 0) return "NONE";
  return GroupsOn(gPfArdo_0SpeedCapableAppsIdle) ? Format_SpeedLabel(zone) : Format_Mask(zone, "###0");
}

// The New invert setting of input 0..3 (A-D); E, F, G have none.
bool InputInverted(int input) {
  // The index may be -1 (no input found) or 4 to 6 (E to G); the range test stands before the
  // array access so that those give false.
  const int32_t inv[4] = {gArdoNew.Xds2IOLogicInvInputA, gArdoNew.Xds2IOLogicInvInputB,
                          gArdoNew.Xds2IOLogicInvInputC, gArdoNew.Xds2IOLogicInvInputD};
  return input >= 0 && input < 4 && inv[input] != 0;
}

// The reverse signal from the chassis CAN.
bool CanReverse() {
  if (GroupsPluggingIoLogic()) return GroupsRec().Flag(5) && FeatureB();
  return GroupsRec().ForwardInputSource() == 4 && Ecm_Has_Feature_A() != 0;
}

// The mask parameter refers to a field of the record, so the assignment below is the store that
// IoLogic_RefreshMastInputs then reads. The colour is reset first because a label turned red by an
// earlier call would otherwise stay red once an input is found.
std::string MastCaption(UiHandle dlg, int label, uint8_t code, uint8_t& mask, const char* ending) {
  IoLogic_LabelColors(dlg, label, false);
  const IoLogicInput in = IoLogic_FindInput({code});
  mask = in.Mask;
  if (in.Index < 0 && GroupsRec().Flag(2)) IoLogic_LabelColors(dlg, label, true);
  IoLogic_RefreshMastInputs(dlg);
  return IoLogic_CaptionHead(in) + ending;
}

constexpr int kGroupsZoneStopRows[4] = {IDC_IOL_ZoneStopA, IDC_IOL_ZoneStopB, IDC_IOL_ZoneStopC, IDC_IOL_ZoneStopD};
constexpr int kGroupsZoneStopInvs[4] = {IDC_IOL_ZoneStopInvA, IDC_IOL_ZoneStopInvB, IDC_IOL_ZoneStopInvC,
                                  IDC_IOL_ZoneStopInvD};

}  // namespace

void IoLogic_RefreshMastHeight(UiHandle dlg) {
  if (GroupsOn(gPfArdo_MastHtSequencedCapable) && GroupsRec().Flag(15)) {
    Ui_SetText(dlg, IDC_IOL_MastHtTop, IoLogic_MastHtTopCaption(dlg));
    Ui_SetText(dlg, IDC_IOL_MastHtBottom, IoLogic_MastHtBottomCaption(dlg));
  } else {
    Ui_SetText(dlg, IDC_IOL_MastHtCaption, IoLogic_MastHtCaption(dlg));
  }
}

std::string IoLogic_MastHtCaption(UiHandle dlg) {
  return MastCaption(dlg, IDC_IOL_MastHtCaption, 3, GroupsRec().MastHtInput(), "Mast Height");
}
std::string IoLogic_MastHtTopCaption(UiHandle dlg) {
  // Writes the same MastHtInput field as the single-sensor caption, so whichever ran last decides
  // the mask; IoLogic_RefreshMastHeight calls one or the other.
  return MastCaption(dlg, IDC_IOL_MastHtTop, 11, GroupsRec().MastHtInput(), "Mast Ht Top");
}
std::string IoLogic_MastHtBottomCaption(UiHandle dlg) {
  return MastCaption(dlg, IDC_IOL_MastHtBottom, 12, GroupsRec().MastHtBottomInput(), "Mast Ht Bot");
}

// Any which other than 1 means the plain reverse group. The chassis CAN is tried first, then the
// joystick, then the inputs, and the first source that fits gives the mask, caption and invert
// state.
std::string IoLogic_ReverseCaption(UiHandle dlg, int32_t which) {
  IoLogicRec& s = GroupsRec();
  const bool mastRev = which == 1;
  const int label = mastRev ? IDC_IOL_MastRevCaption : IDC_IOL_ReverseCaption;
  IoLogic_LabelColors(dlg, label, false);
  const bool enh = GroupsEnhanced(), lowForks = s.Flag(6);
  const bool canRev = CanReverse();
  const bool joystick = GroupsJoystick() && s.ForwardInputSource() == 5;
  const char* name = "Reverse";
  if (!mastRev && lowForks) name = enh && IoLogic_HasLowForksRevInput() == 0 ? "Reverse" : "Low Forks";
  std::string caption;
  uint8_t mask = 0;
  bool inverted = false, none = false;
  // While the plain reverse group stands for the low forks without the enhanced feature, CAN and
  // joystick are passed over, as they carry the reverse signal. The value 0x80 lies above the
  // masks of A to G (0x01 to 0x40), so it counts as present without naming an input.
  if (canRev && (mastRev || enh || !lowForks)) {
    mask = 0x80;
    caption = "CAN Based Reverse";
  } else if (joystick && (mastRev ? GroupsPluggingIoLogic() : enh || (!lowForks && GroupsPluggingIoLogic()))) {
    mask = 0x80;
    caption = "Joystick Based Reverse";
  } else {
    const bool lowForksCodes = !mastRev && lowForks && !enh;
    // Code 9 is in both lists, so a device with it serves either signal. The search goes by input,
    // not by code: with code 9 on A and code 2 on C, the reverse caption names Speed A.
    const IoLogicInput in = lowForksCodes ? IoLogic_FindInput({8, 9}) : IoLogic_FindInput({2, 9});
    mask = in.Mask;
    inverted = InputInverted(in.Index);
    none = in.Index < 0;
    const bool groupOn = mastRev ? s.Flag(2) && s.Flag(3) : s.Flag(4);
    if (none && groupOn) IoLogic_LabelColors(dlg, label, true);
    caption = IoLogic_CaptionHead(in) + name;
  }
  (mastRev ? s.MastHtRevInput() : s.ReverseInput()) = mask;
  if (Combined()) {
    if (mastRev) {
      if (lowForks && !canRev) inverted = s.Flag(7);
      Ui_SetCheck(dlg, IDC_IOL_MastRevInv, inverted);
    } else {
      Ui_SetCheck(dlg, IDC_IOL_ReverseInv, !none && inverted);
    }
  }
  IoLogic_RefreshMastInputs(dlg);
  IoLogic_RefreshReverse(dlg);
  return caption;
}

std::string IoLogic_LowForksCaption(UiHandle dlg) {
  if (!GroupsEnhanced()) return " ";
  IoLogic_LabelColors(dlg, IDC_IOL_LowForksCaption, false);
  const IoLogicInput in = IoLogic_FindInput({8, 9});
  GroupsRec().LowForksInput() = in.Mask;
  if (in.Index < 0 && GroupsRec().Flag(6)) IoLogic_LabelColors(dlg, IDC_IOL_LowForksCaption, true);
  IoLogic_RefreshLowForks(dlg);
  return IoLogic_CaptionHead(in) + "Low Forks";
}

void IoLogic_RelabelLowForks(UiHandle dlg) {
  const bool lf = GroupsRec().Flag(6);
  Ui_SetText(dlg, IDC_IOL_ReverseOn, lf ? "Use Low Forks Speed" : "Use Reverse Speed");
  Ui_SetText(dlg, IDC_IOL_ReverseTitle, lf ? "Low Forks Input" : "Reverse Input");
  Ui_SetText(dlg, IDC_IOL_ReverseZoneLabel, lf ? "Low Forks Speed Zone No.:" : "Reverse Speed Zone No.:");
  Ui_SetText(dlg, IDC_IOL_ReverseInv, lf ? "Inv. LoFk Spd" : "Inv. Rev Spd");
}

void IoLogic_RefreshZoneStop(UiHandle dlg, int32_t sel) {
  IoLogicRec& s = GroupsRec();
  const bool on = s.Flag(0);
  for (int i = 0; i < 4; ++i) Page_EnableControls(dlg, {kGroupsZoneStopRows[i], kGroupsZoneStopInvs[i]}, on);
  uint8_t& select = s.ZoneStopSelect();
  // The low nibble holds the selected input and the high nibble is kept: 0xA4 becomes 0xA0 here,
  // and sel 8 then makes it 0xA8.
  select = static_cast<uint8_t>(select & 0xF0);
  for (int id : kGroupsZoneStopRows) Ui_SetCheck(dlg, id, false);
  std::string text = "ZoneStop I/O Logic OFF ";
  for (int i = 0; i < 4; ++i) {
    // Only an exact 1, 2, 4 or 8 matches. Another value, such as 0 or 3, leaves the nibble
    // cleared, the boxes unchecked and the OFF text in place.
    if (sel != (1 << i)) continue;
    select = static_cast<uint8_t>(select | sel);
    Ui_SetCheck(dlg, kGroupsZoneStopRows[i], true);
    const bool inverted = ((s.ZoneStopInvert() >> i) & 1u) != 0;
    text = std::string("ZoneStop Triggered AND") + (inverted ? " NOT " : " ") + "Speed " +
           static_cast<char>('A' + i) + " ";
  }
  if (!on) text = "ZoneStop I/O Logic OFF ";
  Ui_SetText(dlg, IDC_IOL_ZoneStopText, text);
}

void IoLogic_RefreshMastInputs(UiHandle dlg) {
  IoLogicRec& s = GroupsRec();
  const bool canA = Ecm_Has_Feature_A() != 0;
  Ui_SetText(dlg, IDC_IOL_MastHtZone, ZoneText(s.MastHtZoneNo(), s.MastHtInput()));
  Ui_SetText(dlg, IDC_IOL_MastRevZone, ZoneText(s.MastHtRevZoneNo(), s.ReverseInput()));
  // The flags are nested: bit 2 is the whole mast-height group, bit 3 its reverse part. Each early
  // return first disables what depends on the bit that is off.
  if (!s.Flag(2)) {
    Page_EnableControls(dlg,
                        {IDC_IOL_MastHtZone, IDC_IOL_MastRevOn, IDC_IOL_MastRevZone, IDC_IOL_MastRevCan,
                         IDC_IOL_MastRevInv, IDC_IOL_MastHtSeq},
                        false);
    return;
  }
  Ui_Enable(dlg, IDC_IOL_MastHtZone, s.MastHtInput() > 0);
  Ui_Enable(dlg, IDC_IOL_MastRevOn, true);
  if (GroupsOn(gPfArdo_MastHtSequencedCapable)) Ui_Enable(dlg, IDC_IOL_MastHtSeq, true);
  if (!s.Flag(3)) {
    Page_EnableControls(dlg, {IDC_IOL_MastRevZone, IDC_IOL_MastRevCan, IDC_IOL_MastRevInv}, false);
    return;
  }
  Ui_Enable(dlg, IDC_IOL_MastRevZone, s.ReverseInput() > 0);
  if (GroupsPluggingIoLogic() ? FeatureB() : ChassisOn() && GroupsOn(gArdo_Xds2ChassisCANUseCANLandSpeed))
    Ui_Enable(dlg, IDC_IOL_MastRevCan, true);
  // With the low forks off the box merely mirrors the input's invert setting, so it is locked.
  Ui_Enable(dlg, IDC_IOL_MastRevInv, Combined() && s.Flag(6) && !canA);
}

void IoLogic_RefreshReverse(UiHandle dlg) {
  IoLogicRec& s = GroupsRec();
  Ui_SetText(dlg, IDC_IOL_ReverseZone, ZoneText(s.ReverseZoneNo(), s.ReverseInput()));
  if (!s.Flag(4)) {
    Page_EnableControls(dlg, {IDC_IOL_ReverseZone, IDC_IOL_ReverseCan, IDC_IOL_ReverseInv}, false);
    // Without the enhanced feature the low-forks box belongs to the reverse group and is locked
    // with it; with the feature it has a group of its own.
    if (!GroupsEnhanced()) Ui_Enable(dlg, IDC_IOL_LowForksOn, false);
    return;
  }
  Ui_Enable(dlg, IDC_IOL_ReverseZone, s.ReverseInput() > 0);
  if (GroupsPluggingIoLogic()) {
    if (FeatureB()) {
      Ui_Enable(dlg, IDC_IOL_ReverseCan, true);
      // On these modules the CAN reverse depends on the chassis CAN being on. Clearing bit 5
      // (0x20) as well as locking the box makes later CanReverse calls return false, so the next
      // caption looks to the joystick or the inputs.
      if ((GroupsOn(gPfArdo_T6Truck) || GroupsOn(gPfArdo_ChassisCANOnCAN2Periph)) && !ChassisOn()) {
        Ui_Enable(dlg, IDC_IOL_ReverseCan, false);
        s.LogicFlags = static_cast<uint16_t>(s.LogicFlags & ~(1u << 5));
      }
    }
  } else if (ChassisOn() && GroupsOn(gArdo_Xds2ChassisCANUseCANLandSpeed)) {
    Ui_Enable(dlg, IDC_IOL_ReverseCan, true);
  }
  if (GroupsEnhanced()) {
    const bool canRev = s.Flag(5) && FeatureB();
    const bool joy = GroupsJoystick() && s.ForwardInputSource() == 5;
    IoLogic_RefreshOutputs(dlg);
    // This has to come after the zone text and enable state set above, because it replaces them
    // with NONE and a locked box.
    if (s.Flag(6) && IoLogic_HasLowForksRevInput() != 0 && !canRev && !joy) {
      Ui_SetText(dlg, IDC_IOL_ReverseZone, "NONE");
      Ui_Enable(dlg, IDC_IOL_ReverseZone, false);
    }
  } else if (Combined()) {
    Ui_Enable(dlg, IDC_IOL_LowForksOn, true);
    // While the group stands for the low forks it takes no CAN source, so the CAN box that may
    // have been enabled above is locked again.
    if (s.Flag(6))
      Ui_Enable(dlg, IDC_IOL_ReverseCan, false);
    else
      IoLogic_RefreshOutputs(dlg);
    Ui_Enable(dlg, IDC_IOL_ReverseInv, false);
  }
}

void IoLogic_RefreshLowForks(UiHandle dlg) {
  if (!GroupsEnhanced()) return;
  IoLogicRec& s = GroupsRec();
  Ui_SetText(dlg, IDC_IOL_LowForksZone, ZoneText(s.LowForksZoneNo(), s.LowForksInput()));
  Ui_Enable(dlg, IDC_IOL_LowForksZone, s.Flag(6) && s.LowForksInput() > 0);
}
