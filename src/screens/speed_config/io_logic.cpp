// The I/O logic screen's builders, opening and commands (io_logic.h).
//
// Opening, in order (controls a variant lacks are left alone):
//   1  greys the option buttons the module lacks; the enhanced variant has
//      no "Inv. Rev Spd" in its reverse group
//   2  device codes 0 become 1; E and F are shown, greyed
//   3  the zone-stop and binary rows name their inputs' devices
//   4  the mast-height and reverse groups and the four captions
//   5  zone stop (I/O logic modules): the combination is AND, shown checked
//      and greyed; the lowest selected input
//   6  binary selection: zone numbers held to 1..6 without the zero-speed
//      zone; the stored pair chosen again (lowest, then the next)
//   7  no CAN reverse boxes without chassis CAN and CAN land speed
//   8  mast height; two sequenced sensors show the top and bottom labels
//   9  reverse and low forks; the first variant's group speaks of the low
//      forks while they are on
//   10-12 travel direction, outputs, forward input (plugging-capable I/O
//      logic modules; values outside their lists become 1), else entry 1
//      greyed with the stored value kept
#include "screens/speed_config/io_logic.h"

#include <initializer_list>
#include <string>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/real.h"
#include "screens/speed_config/io_logic_groups.h"
#include "screens/speed_config/io_logic_lists.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/speed_labels.h"

namespace {

bool IoLogicOn(int32_t v) { return v != 0; }
IoLogicRec& S() { return IoLogicBlock; }
bool Enhanced() { return IoLogicOn(gPfArdo_EnhancedLowForksCANReverse); }
bool PluggingIoLogic() { return IoLogicOn(gPfArdo_IOLogicEnabled) && IoLogicOn(gPfArdo_PluggingCapable); }
bool IoLogicZeroSpeedZone() { return IoLogicOn(gPfArdo_0SpeedCapableAppsIdle); }

// Indexed by input, 0 for A to 5 for F. The two tables below hold only A to D, so an index of 4 or
// 5 must not reach them.
constexpr int kDeviceIds[6] = {IDC_IOL_DevA, IDC_IOL_DevB, IDC_IOL_DevC, IDC_IOL_DevD, IDC_IOL_DevE, IDC_IOL_DevF};
constexpr int kZoneStopRows[4] = {IDC_IOL_ZoneStopA, IDC_IOL_ZoneStopB, IDC_IOL_ZoneStopC, IDC_IOL_ZoneStopD};
constexpr int kZoneStopInvs[4] = {IDC_IOL_ZoneStopInvA, IDC_IOL_ZoneStopInvB, IDC_IOL_ZoneStopInvC,
                                  IDC_IOL_ZoneStopInvD};

// Rewrites one bit of the 16-bit flag word and leaves the other fifteen as they were. The shift is
// done in unsigned int, so bit 15 (0x8000) works like the rest before the cast narrows the result.
void SetFlag(int bit, bool on) {
  S().LogicFlags = static_cast<uint16_t>(on ? S().LogicFlags | (1u << bit) : S().LogicFlags & ~(1u << bit));
}
void SetBit(uint8_t& byte, int bit, bool on) {
  byte = static_cast<uint8_t>(on ? byte | (1u << bit) : byte & ~(1u << bit));
}
bool Bit(uint8_t byte, int bit) { return ((byte >> bit) & 1u) != 0; }
// Returns a mask, not an index, and looks at bits 0 to 3 only: 0x0A gives 2, 0x08 gives 8, and
// 0xF0 gives 0 because the high half is not an input selection.
int32_t LowestBit(uint8_t byte) {
  for (int i = 0; i < 4; ++i)
    if (Bit(byte, i)) return 1 << i;
  return 0;
}
// The value a list stands for: its entry counted from 1, 0 with none.
uint8_t Chosen(UiHandle dlg, int id) { return static_cast<uint8_t>(Ui_ListSelected(dlg, id) + 1); }

// A zone number as the boxes show it.
std::string ZoneLabel(uint8_t zone) { return IoLogicZeroSpeedZone() ? Format_SpeedLabel(zone) : Format_Mask(zone, "###0"); }

// The four captions: both reverse inputs, the forward and the low-forks input.
void ReverseCaptions(UiHandle dlg) {
  Ui_SetText(dlg, IDC_IOL_MastRevCaption, IoLogic_ReverseCaption(dlg, 1));
  Ui_SetText(dlg, IDC_IOL_ReverseCaption, IoLogic_ReverseCaption(dlg, 2));
}
void LowForksCaption(UiHandle dlg) { Ui_SetText(dlg, IDC_IOL_LowForksCaption, IoLogic_LowForksCaption(dlg)); }
void FourCaptions(UiHandle dlg) {
  ReverseCaptions(dlg);
  Ui_SetText(dlg, IDC_IOL_ForwardCaption, IoLogic_ForwardCaption(dlg));
  LowForksCaption(dlg);
}

// The binary selection chosen again as stored: the lowest input, then the
// next one above it; 0 when none is selected.
void DecodeStoredPair(UiHandle dlg) {
  // Taken as a copy because IoLogic_DecodeSelection clears and rebuilds the low half of the stored
  // byte. Reading the field again after the first call could return a different selection.
  const uint8_t sel = S().BinarySelect();
  const int32_t first = LowestBit(sel);
  IoLogic_DecodeSelection(dlg, first);
  if (first == 0) return;
  // Masks off the first input and everything below it. For a stored 0x06, first is 2, (2 << 1) - 1
  // is 3, and 0x06 & ~3 leaves 4. The second call then joins 4 with the remembered 2, which gives
  // 0x06 again. If three inputs are stored, only the lowest two are replayed.
  const int32_t next = LowestBit(static_cast<uint8_t>(sel & 0x0F & ~((first << 1) - 1)));
  if (next != 0) IoLogic_DecodeSelection(dlg, next);
}

// The two mast-height label sets of the enhanced variant, at the height
// of the single-sensor label.
void ShowSequencedLabels(UiHandle dlg, bool sequenced) {
  Ui_Show(dlg, IDC_IOL_MastHtCaption, !sequenced);
  Ui_Move(dlg, IDC_IOL_MastHtTop, 501, 69, 102, 10);
  Ui_Move(dlg, IDC_IOL_MastHtBottom, 602, 69, 102, 10);
  Ui_Show(dlg, IDC_IOL_MastHtTop, sequenced);
  Ui_Show(dlg, IDC_IOL_MastHtBottom, sequenced);
}

// Must run before anything selects a list entry, since the selections in the opening are indexes
// into the entries added here.
void FillLists(UiHandle dlg) {
  for (int id : kDeviceIds) IoLogic_FillDeviceCombo(dlg, id, 30);
  IoLogic_FillTravelDirCombo(dlg, IDC_IOL_TravelDir);
  IoLogic_FillForwardSourceCombo(dlg, IDC_IOL_ForwardSource);
  IoLogic_FillForwardOutputCombo(dlg, IDC_IOL_ForwardOutput);
  IoLogic_FillReverseOutputCombo(dlg, IDC_IOL_ReverseOutput);
}

// Loads the screen from the working record, but also writes to it: device codes of 0, the
// zone-stop combination, zone numbers and list values outside their range are corrected in place.
// Opening the screen can therefore change the record before the user touches a control.
void IoLogicOpening(UiHandle dlg) {
  IoLogicRec& s = S();
  const bool ioLogic = IoLogicOn(gPfArdo_IOLogicEnabled), plugging = IoLogicOn(gPfArdo_PluggingCapable);
  // Both conditions are needed before a CAN reverse box can show a check. The stored flag bit 5 is
  // only masked for display and keeps its value when either one is off.
  const bool canReverse = IoLogicOn(gArdoNew.Xds2ChassisCANChassisCANOn) && IoLogicOn(gArdo_Xds2ChassisCANUseCANLandSpeed);
  FillLists(dlg);
  // 1.
  if (Enhanced()) {
    Ui_Enable(dlg, IDC_IOL_ReverseInv, false);
    Ui_Show(dlg, IDC_IOL_ReverseInv, false);
  }
  if (!plugging) Ui_Enable(dlg, IDC_IOL_Threshold, false);
  if (!IoLogicOn(gPfArdo_MoreFlgsAuxIGNEN)) Ui_Enable(dlg, IDC_IOL_AuxIgn, false);
  if (!IoLogicOn(gPfArdo_SpeedChangeIdlePlugging)) Ui_Enable(dlg, IDC_IOL_SpeedChange, false);
  // 2, 3.
  for (int i = 0; i < 6; ++i) {
    // List indexes are code - 1, so a code of 0 would ask for entry -1. Code 1 is the first entry,
    // "Std".
    if (s.Device(i) == 0) s.SetDevice(i, 1);
    IoLogic_ShowDevice(dlg, i);
  }
  Page_EnableControls(dlg, {IDC_IOL_DevE, IDC_IOL_DevF}, false);
  // 4.
  IoLogic_RefreshMastInputs(dlg);
  IoLogic_RefreshMastHeight(dlg);
  IoLogic_RefreshReverse(dlg);
  FourCaptions(dlg);
  // 5.
  if (ioLogic) {
    Ui_SetCheck(dlg, IDC_IOL_ZoneStopOn, s.Flag(0));
    // A store, not a display setting: whatever combination the record held is replaced by 0. The
    // box is then relabelled, checked and greyed to match, so the user cannot change it here.
    s.ZoneStopCombine() = 0;
    Ui_SetCheck(dlg, IDC_IOL_ZoneStopOr, true);
    Ui_SetText(dlg, IDC_IOL_ZoneStopOr, "AND");
    Ui_Enable(dlg, IDC_IOL_ZoneStopOr, false);
    for (int i = 0; i < 4; ++i) {
      Ui_SetCheck(dlg, kZoneStopRows[i], Bit(s.ZoneStopSelect(), i));
      Ui_SetCheck(dlg, kZoneStopInvs[i], Bit(s.ZoneStopInvert(), i));
    }
    // The ticks above show the whole stored selection, while the refresher is handed a single
    // input mask, the lowest one set, or 0 if none is.
    IoLogic_RefreshZoneStop(dlg, LowestBit(s.ZoneStopSelect()));
  } else {
    Ui_SetText(dlg, IDC_IOL_ZoneStopText, "ZoneStop I/O Logic OFF ");
    Page_EnableControls(dlg, {IDC_IOL_ZoneStopOn, IDC_IOL_ZoneStopOr}, false);
    for (int i = 0; i < 4; ++i) Page_EnableControls(dlg, {kZoneStopRows[i], kZoneStopInvs[i]}, false);
  }
  // 6.
  if (ioLogic) {
    Ui_SetCheck(dlg, IDC_IOL_BinaryOn, s.Flag(1));
    for (int i = 0; i < 4; ++i) {
      Ui_SetCheck(dlg, kIoBinaryRowIds[i], Bit(s.BinarySelect(), i));
      Ui_SetCheck(dlg, kIoBinaryInvIds[i], Bit(s.BinaryInvert(), i));
      uint8_t& zone = s.BinaryZoneNo(i);
      // The reference makes this a correction of the record itself: 0 becomes 1 and 9 becomes 6.
      // It is skipped with the zero-speed zone, where Format_SpeedLabel handles the stored value
      // and numbers above 6 can have a meaning.
      if (!IoLogicZeroSpeedZone()) zone = static_cast<uint8_t>(zone < 1 ? 1 : zone > 6 ? 6 : zone);
      Ui_SetText(dlg, kIoBinaryZoneIds[i], ZoneLabel(zone));
    }
    // Comes after the loop because it sets the row ticks again from the rebuilt selection, and
    // greys or enables the rows according to flag bit 1.
    DecodeStoredPair(dlg);
  } else {
    Ui_Enable(dlg, IDC_IOL_BinaryOn, false);
    for (int i = 0; i < 4; ++i)
      Page_EnableControls(dlg, {kIoBinaryRowIds[i], kIoBinaryInvIds[i], kIoBinaryZoneIds[i]}, false);
  }
  // 7.
  if (!canReverse) Page_EnableControls(dlg, {IDC_IOL_MastRevCan, IDC_IOL_ReverseCan}, false);
  // 8.
  if (ioLogic) {
    Ui_SetCheck(dlg, IDC_IOL_MastHtOn, s.Flag(2));
    if (plugging) {
      const bool seq = IoLogicOn(gPfArdo_MastHtSequencedCapable);
      // Without the sequenced capability the box and labels show the single-sensor form, but flag
      // bit 15 stays as stored.
      Ui_SetCheck(dlg, IDC_IOL_MastHtSeq, seq && s.Flag(15));
      if (!seq) Ui_Enable(dlg, IDC_IOL_MastHtSeq, false);
      ShowSequencedLabels(dlg, seq && s.Flag(15));
    }
    Ui_SetText(dlg, IDC_IOL_MastHtZone, ZoneLabel(s.MastHtZoneNo()));
    Ui_SetText(dlg, IDC_IOL_MastRevZone, ZoneLabel(s.MastHtRevZoneNo()));
    Ui_SetCheck(dlg, IDC_IOL_MastRevOn, s.Flag(3));
    Ui_SetCheck(dlg, IDC_IOL_MastRevCan, canReverse && s.Flag(5));
    Ui_SetCheck(dlg, IDC_IOL_MastRevInv, s.Flag(7));
    // Step 4 already ran this refresher, but before the mast-height and mast-reverse boxes had
    // been given their stored states.
    IoLogic_RefreshMastInputs(dlg);
  } else {
    Page_EnableControls(dlg,
                        {IDC_IOL_MastHtOn, IDC_IOL_MastHtZone, IDC_IOL_MastRevOn, IDC_IOL_MastRevZone,
                         IDC_IOL_MastRevCan, IDC_IOL_MastRevInv, IDC_IOL_MastHtSeq},
                        false);
    Ui_Show(dlg, IDC_IOL_MastHtTop, false);
    Ui_Show(dlg, IDC_IOL_MastHtBottom, false);
  }
  // 9.
  if (ioLogic) {
    Ui_SetCheck(dlg, IDC_IOL_ReverseOn, s.Flag(4));
    Ui_SetText(dlg, IDC_IOL_ReverseZone, ZoneLabel(s.ReverseZoneNo()));
    Ui_SetCheck(dlg, IDC_IOL_ReverseCan, canReverse && s.Flag(5));
    if (IoLogicOn(gPfArdo_CombinedReverseAndLowForksInputs)) {
      Ui_SetCheck(dlg, IDC_IOL_LowForksOn, s.Flag(6));
      // Only called here when the low forks are on, because the group's own wording already fits
      // the reverse input. The click handler calls it for both states, since there the wording may
      // have to change back.
      if (!Enhanced() && s.Flag(6)) IoLogic_RelabelLowForks(dlg);
    } else {
      Ui_SetCheck(dlg, IDC_IOL_LowForksOn, false);
      Ui_SetCheck(dlg, IDC_IOL_ReverseInv, false);
      Page_EnableControls(dlg, {IDC_IOL_LowForksOn, IDC_IOL_ReverseInv}, false);
    }
    IoLogic_RefreshReverse(dlg);
  } else {
    Page_EnableControls(dlg,
                        {IDC_IOL_ReverseOn, IDC_IOL_ReverseZone, IDC_IOL_ReverseCan, IDC_IOL_MastRevCan,
                         IDC_IOL_LowForksOn, IDC_IOL_ReverseInv},
                        false);
  }
  // 10-12.
  const bool lists = ioLogic && plugging;
  // Corrects the field through the reference and returns it, so one expression both repairs and
  // selects. Values past the end fall back to 1, not to the nearest limit as zone numbers do: with
  // last = 8, a stored 9 becomes 1 and selects index 0, while a stored 3 stays and selects index
  // 2.
  auto held = [](uint8_t& v, int last) {
    if (v == 0 || v > last) v = 1;
    return v;
  };
  if (lists) {
    Ui_SetCheck(dlg, IDC_IOL_TravelSwitch, s.Flag(10));
    Ui_ListSelect(dlg, IDC_IOL_TravelDir, held(s.TravelDirSource(), 3) - 1);
    IoLogic_RefreshTravelDir(dlg);
    Ui_SetCheck(dlg, IDC_IOL_OutputsOn, s.Flag(11));
    Ui_SetCheck(dlg, IDC_IOL_OutputsInvert, s.Flag(12));
    Ui_SetCheck(dlg, IDC_IOL_OutputsSwap, s.Flag(13));
    Ui_ListSelect(dlg, IDC_IOL_ForwardOutput, held(s.ForwardOutput(), 8) - 1);
    Ui_ListSelect(dlg, IDC_IOL_ReverseOutput, held(s.ReverseOutput(), 8) - 1);
    IoLogic_RefreshOutputs(dlg);
    Ui_SetCheck(dlg, IDC_IOL_DirSwitch, s.Flag(9));
    Ui_ListSelect(dlg, IDC_IOL_ForwardSource, held(s.ForwardInputSource(), 5) - 1);
    IoLogic_RefreshForwardInput(dlg, 0);
  } else {
    // Selects the first entry for display only. The held() correction is not applied on this path,
    // so the record's values survive on modules that cannot use them.
    for (int id : {IDC_IOL_TravelDir, IDC_IOL_ForwardOutput, IDC_IOL_ReverseOutput, IDC_IOL_ForwardSource})
      Ui_ListSelect(dlg, id, 0);
    Page_EnableControls(
        dlg,
        {IDC_IOL_TravelSwitch, IDC_IOL_TravelDir, IDC_IOL_OutputsOn, IDC_IOL_OutputsInvert, IDC_IOL_OutputsSwap,
         IDC_IOL_ForwardOutput, IDC_IOL_ReverseOutput, IDC_IOL_ForwardSource, IDC_IOL_DirSwitch},
        false);
  }
}

// ---- Commands ----

// What runs after a flag box has stored its bit.
void AfterMastHeight(UiHandle dlg) {
  // The refreshers run before the captions, and the forward caption is left out, unlike in
  // FourCaptions.
  IoLogic_RefreshMastInputs(dlg);
  IoLogic_RefreshMastHeight(dlg);
  ReverseCaptions(dlg);
  LowForksCaption(dlg);
}
void AfterSequenced(UiHandle dlg) {
  const bool seq = S().Flag(15);
  Ui_Show(dlg, IDC_IOL_MastHtCaption, !seq);
  Ui_Show(dlg, IDC_IOL_MastHtTop, seq);
  Ui_Show(dlg, IDC_IOL_MastHtBottom, seq);
  IoLogic_RefreshMastInputs(dlg);
  IoLogic_RefreshMastHeight(dlg);
}
void AfterMastReverse(UiHandle dlg) {
  IoLogic_RefreshMastInputs(dlg);
  ReverseCaptions(dlg);
  LowForksCaption(dlg);
}
// Shared by the two CAN reverse boxes. The argument is the refresher for the group that was
// clicked; the table entry has already copied the check to the other group's box.
void AfterCanReverse(UiHandle dlg, void (*first)(UiHandle)) {
  first(dlg);
  FourCaptions(dlg);
  if (!PluggingIoLogic()) return;
  IoLogic_RefreshForwardInput(dlg, 1);
  // Written a second time because the forward-input refresh ran after FourCaptions; the captions
  // should reflect the state it leaves.
  ReverseCaptions(dlg);
}
void AfterReverseOrLowForks(UiHandle dlg) {
  IoLogic_RefreshReverse(dlg);
  ReverseCaptions(dlg);
  LowForksCaption(dlg);
  if (!Enhanced()) IoLogic_RelabelLowForks(dlg);
}

// Ties a check box to its bit in LogicFlags and to the refresh that follows. Then may be null when
// storing the bit is enough. Bit 5 has two entries because two boxes show the same setting.
struct IoFlagBox {
  int Id;
  int Bit;
  void (*Then)(UiHandle dlg);
};
// clang-format off
const IoFlagBox kIoLogicFlagBoxes[] = {
    {IDC_IOL_ZoneStopOn, 0, [](UiHandle d) { IoLogic_RefreshZoneStop(d, LowestBit(S().ZoneStopSelect())); }},
    {IDC_IOL_BinaryOn, 1, DecodeStoredPair},
    {IDC_IOL_MastHtOn, 2, AfterMastHeight},
    {IDC_IOL_MastHtSeq, 15, AfterSequenced},
    {IDC_IOL_MastRevOn, 3, AfterMastReverse},
    {IDC_IOL_MastRevCan, 5, [](UiHandle d) {
       // Both CAN reverse boxes stand for flag bit 5, so the one that was not clicked has to be
       // brought into line or the screen would show two answers for one setting.
       Ui_SetCheck(d, IDC_IOL_ReverseCan, S().Flag(5));
       AfterCanReverse(d, IoLogic_RefreshMastInputs);
     }},
    {IDC_IOL_ReverseCan, 5, [](UiHandle d) {
       Ui_SetCheck(d, IDC_IOL_MastRevCan, S().Flag(5));
       AfterCanReverse(d, IoLogic_RefreshReverse);
     }},
    {IDC_IOL_ReverseOn, 4, [](UiHandle d) {
       // The reverse box also refreshes the outputs group, which the low-forks box does not, hence
       // the separate entry around the shared handler.
       AfterReverseOrLowForks(d);
       IoLogic_RefreshOutputs(d);
     }},
    {IDC_IOL_LowForksOn, 6, AfterReverseOrLowForks},
    {IDC_IOL_MastRevInv, 7, IoLogic_RefreshMastInputs},
    {IDC_IOL_DirSwitch, 9, nullptr},
    {IDC_IOL_TravelSwitch, 10, nullptr},
    {IDC_IOL_OutputsOn, 11, IoLogic_RefreshOutputs},
    {IDC_IOL_OutputsInvert, 12, nullptr},
    {IDC_IOL_OutputsSwap, 13, nullptr},
};
// clang-format on

// The boxes of the zone-stop and binary rows and their "INV" boxes.
bool RowBoxClicked(UiHandle dlg, int id) {
  // Finds the clicked box by its row and returns true once handled; false tells the callback that
  // the id may be a button.
  IoLogicRec& s = S();
  for (int i = 0; i < 4; ++i) {
    const bool on = Ui_GetCheck(dlg, id);
    const int32_t bit = 1 << i;
    if (id == kZoneStopRows[i]) {
      SetBit(s.ZoneStopSelect(), i, on);
      // A row being unticked passes 0, not its own bit, so the refresher can tell a removal from a
      // choice.
      IoLogic_RefreshZoneStop(dlg, on ? bit : 0);
    } else if (id == kZoneStopInvs[i]) {
      SetBit(s.ZoneStopInvert(), i, on);
      IoLogic_RefreshZoneStop(dlg, Bit(s.ZoneStopSelect(), i) ? bit : 0);
    } else if (id == kIoBinaryRowIds[i]) {
      SetBit(s.BinarySelect(), i, on);
      // The bit stored just above is provisional: the decode rebuilds the low four bits from this
      // click and the remembered input. Starting from nothing, ticking A, B and then C passes 1, 2
      // and 4; the last call keeps 4 and the remembered 2, so A is unticked and at most two inputs
      // stay selected.
      IoLogic_DecodeSelection(dlg, on ? bit : 0);
    } else if (id == kIoBinaryInvIds[i]) {
      SetBit(s.BinaryInvert(), i, on);
    } else {
      continue;
    }
    return true;
  }
  return false;
}

bool BoxClicked(UiHandle dlg, int id) {
  if (id == IDC_IOL_ReverseInv) {
    // It shows the reverse input's invert setting and changes nothing.
    Ui_SetCheck(dlg, id, !Ui_GetCheck(dlg, id));
    return true;
  }
  for (const IoFlagBox& b : kIoLogicFlagBoxes) {
    if (b.Id != id) continue;
    // The bit must be stored before Then runs, because the handlers read the flag back from the
    // record and not from the box.
    SetFlag(b.Bit, Ui_GetCheck(dlg, id));
    if (b.Then) b.Then(dlg);
    return true;
  }
  return RowBoxClicked(dlg, id);
}

// Despite the name, the notification code is not checked, here or by the caller. Covers inputs A
// to D; the lists of E and F are greyed by the opening and have no path that stores them. The
// mast-height group and captions are rebuilt because a device change can alter which input they
// name.
bool ListClosed(UiHandle dlg, int id) {
  IoLogicRec& s = S();
  for (int i = 0; i < 4; ++i) {
    if (id != kDeviceIds[i]) continue;
    s.SetDevice(i, Chosen(dlg, id));
    IoLogic_ShowDevice(dlg, i);
    IoLogic_RefreshMastHeight(dlg);
    FourCaptions(dlg);
    return true;
  }
  return false;
}

// Reached only for a close-up notification. Each list stores its entry counted from 1, so index 0
// is kept as 1, matching the index - 1 used when the opening selects it.
bool SourceListClosed(UiHandle dlg, int id) {
  IoLogicRec& s = S();
  switch (id) {
    case IDC_IOL_TravelDir:
      s.TravelDirSource() = Chosen(dlg, id);
      IoLogic_RefreshTravelDir(dlg);
      return true;
    case IDC_IOL_ForwardSource:
      s.ForwardInputSource() = Chosen(dlg, id);
      IoLogic_RefreshForwardInput(dlg, 0);
      ReverseCaptions(dlg);
      LowForksCaption(dlg);
      // The outputs are refreshed last, after the forward input and the captions have taken the
      // new source.
      IoLogic_RefreshOutputs(dlg);
      return true;
    case IDC_IOL_ForwardOutput:
    case IDC_IOL_ReverseOutput:
      (id == IDC_IOL_ForwardOutput ? s.ForwardOutput() : s.ReverseOutput()) = Chosen(dlg, id);
      IoLogic_RefreshOutputs(dlg);
      return true;
    default: return false;
  }
}

// Maps a zone box to its byte in the working record. The pointer aims into the record itself, so a
// write through it is the edit; null means the id is not a zone box.
uint8_t* ZoneField(int id) {
  IoLogicRec& s = S();
  for (int i = 0; i < 4; ++i)
    if (id == kIoBinaryZoneIds[i]) return &s.BinaryZoneNo(i);
  switch (id) {
    case IDC_IOL_MastHtZone: return &s.MastHtZoneNo();
    case IDC_IOL_MastRevZone: return &s.MastHtRevZoneNo();
    case IDC_IOL_ReverseZone: return &s.ReverseZoneNo();
    case IDC_IOL_LowForksZone: return &s.LowForksZoneNo();
    default: return nullptr;
  }
}

// Stores the typed zone, then writes the accepted value back so that box and record agree. Without
// the zero-speed zone, 2.6 becomes 3, 0 becomes 1 and 9 becomes 6.
void TakeZone(UiHandle dlg, int id, uint8_t& zone) {
  const std::string text = Ui_GetText(dlg, id);
  if (IoLogicZeroSpeedZone()) {
    zone = static_cast<uint8_t>(Format_SpeedValue(text));
  } else {
    zone = static_cast<uint8_t>(Real_RoundClamped(Number_Read(text), 1, 6));
  }
  Ui_SetText(dlg, id, ZoneLabel(zone));
}

UiHandle gIoLogicSavedFocus = 0;

// The two variants differ in width and control page only. They share the opening, the exit button
// and the saved focus, so code in the opening has to cope with controls that exist in just one of
// them.
const TuningDialog kIoDialog1{"Rd1 Config - I/O Logic", 634, 380, kIoLogicPage1, nullptr, IoLogicOpening, nullptr,
                              IDC_IOL_Exit, &gIoLogicSavedFocus};
const TuningDialog kIoDialog2{"Rd1 Config - I/O Logic", 720, 380, kIoLogicPage2, nullptr, IoLogicOpening, nullptr,
                              IDC_IOL_Exit, &gIoLogicSavedFocus};

}  // namespace

// Code 2 on input 1 selects index 1 and gives "Speed B  - Reverse" on both rows. Inputs E and F
// stop after the list because they have no rows to caption.
void IoLogic_ShowDevice(UiHandle dlg, int input) {
  const uint8_t code = S().Device(input);
  Ui_ListSelect(dlg, kDeviceIds[input], code - 1);
  if (input >= 4) return;
  const std::string letter(1, static_cast<char>('A' + input));
  const std::string caption = "Speed " + letter + "  - " + InputDevice_ShortName(code, letter);
  Ui_SetText(dlg, kZoneStopRows[input], caption);
  Ui_SetText(dlg, kIoBinaryRowIds[input], caption);
}

intptr_t IoLogic_Callback(UiHandle dlg, const UiEvent& ev) {
  // Both dialogs use this callback, so the variant is recognised by a control that only the
  // enhanced page is expected to have. Moving that control to the other page would pick the wrong
  // description.
  const TuningDialog& d = Ui_HasControl(dlg, IDC_IOL_LowForksZone) ? kIoDialog2 : kIoDialog1;
  if (ev.msg == UiMsg_Command) {
    const int id = ev.id;
    const bool typed = Page_LeftTyped(dlg, ev);
    // Focus loss is dealt with first and goes no further, because the list and box handlers below
    // do not all look at the notification code and would otherwise act on it. A zone box left
    // without typing is not stored again.
    if (ev.code == UiCode_KillFocus) {
      if (uint8_t* zone = ZoneField(id); zone && typed) TakeZone(dlg, id, *zone);
    } else if (ListClosed(dlg, id)) {
    } else if (ev.code == UiCode_CloseUp && SourceListClosed(dlg, id)) {
    } else if (BoxClicked(dlg, id)) {
    } else if (TuningFrame_Clicked(ev)) {
      // Exit has no case here; its id is part of the dialog description handed to the frame.
      switch (id) {
        case IDC_IOL_Load: IoLogic_LoadChanges(dlg); break;
        case IDC_IOL_Threshold: IoLogic_ThresholdButton(dlg); break;
        case IDC_IOL_AuxIgn: IoLogic_AuxIgnButton(dlg); break;
        case IDC_IOL_SpeedChange: IoLogic_SpeedChangeButton(dlg); break;
        default: break;
      }
    }
  }
  // Runs for every event, including commands already handled above, so the frame still sees them.
  return TuningFrame_Handle(dlg, d, ev);
}

int IoLogic_Dialog(UiHandle parent) { return TuningFrame_Show(parent, kIoDialog1, IoLogic_Callback); }
int IoLogic_Dialog2(UiHandle parent) { return TuningFrame_Show(parent, kIoDialog2, IoLogic_Callback); }
