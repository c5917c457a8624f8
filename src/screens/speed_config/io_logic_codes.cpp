/*
 * Turns speed-input device codes into captions, answers two questions about the working I/O logic
 * record, fills the I/O logic screen's lists and applies its binary selection. List order is part
 * of the data format: the screen stores an entry's position counted from 1, so entries cannot be
 * reordered or inserted without changing what stored values mean. The selection rule depends on
 * earlier calls through gIoBinaryLastSel and gIoBinaryLastArg, and writes its result straight into
 * IoLogicBlock.
 */
#include "screens/speed_config/io_logic_codes.h"

#include <initializer_list>
#include <iterator>

#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/idle_settings.h"
#include "settings/io_logic.h"

namespace {

// Indexed by code - 1, in the same order as kDeviceList below; a change to one table needs the
// same change in the other.
const char* const kShortNames[] = {"Std",       "Reverse",        "Mast Ht",         "Camera",          "RF Tag",
                                   "Lidar",     "RF Rng",         "Low Forks",       "Low Forks, Rev",  "Forward",
                                   "Mast Ht Seq Top", "Mast Ht Seq Bot", "Aux IGN"};
const char* const kDeviceList[] = {"Std",       "Reverse",        "Mast Height",     "Camera",
                                   "RF Tag",    "Lidar",          "RF Ranging",      "Low Forks",
                                   "Low Forks & Rev", "Forward",  "Mast Height Sequenced Top",
                                   "Mast Height Sequenced Bottom", "Aux IGN"};

// Appends without clearing, so filling the same list twice would add the entries twice and shift
// none of the stored meanings, only lengthen the list.
void Fill(UiHandle dlg, int id, std::initializer_list<const char*> entries) {
  Ui_ComboSetExtendedUi(dlg, id, true);
  for (const char* e : entries) Ui_ListAdd(dlg, id, e);
}

// The output lists: their five outputs, then the three pin inputs on
// modules with the enhanced low-forks feature.
void FillOutputs(UiHandle dlg, int id, const char* noOutput, const char* word) {
  const std::string w = word;
  Fill(dlg, id, {noOutput});
  for (const char* pin : {" Output - Pin 4", " Output - Pin 5", " Output - Pin 6", " Output - ECM CAN"})
    Ui_ListAdd(dlg, id, w + pin);
  if (gPfArdo_EnhancedLowForksCANReverse == 0) return;
  for (const char* pin : {" Input - Pin 4", " Input - Pin 5", " Input - Pin 6"}) Ui_ListAdd(dlg, id, w + pin);
}

}  // namespace

// Later tests replace the text of earlier ones, so their order is the priority: device name,
// idle-up, override, then engine off. Code 14 gives "Dev 1" and 23 gives "Dev 10".
std::string InputDevice_ShortName(const uint8_t& code, const std::string& letter) {
  std::string text = " ";
  if (code >= 1 && code <= 13) {
    text = kShortNames[code - 1];
  } else if (code >= 14 && code <= 23) {
    text = "Dev " + std::to_string(code - 13);
  }
  if (gPfArdo_T6Truck == 0) return text;
  const IdleCtrlSettings& idle = gIdleNew;
  if (letter == "D") {
    if (idle.EnableIdleUp1 != 0 || idle.IdleUp1OverridesIdleCtrl != 0) text = "IdleUp 1";
    if (idle.IdleUp1OverridesIdleCtrl != 0) text = "Override 1";
  } else if (letter == "C") {
    if (idle.EnableIdleUp2 != 0 || idle.IdleUp2OverridesIdleCtrl != 0) text = "IdleUp 2";
    if (idle.IdleUp2OverridesIdleCtrl != 0) text = "Override 2";
  }
  if (gPfArdo_IGNKeyOut != 0 && gArdo_Xds2IGNKeyOutEN != 0) {
    if ((letter == "A" && gArdo_Xds2InpAENGOff != 0) || (letter == "B" && gArdo_Xds2InpBENGOff != 0) ||
        (letter == "C" && gArdo_Xds2InpCENGOff != 0) || (letter == "D" && gArdo_Xds2InpDENGOff != 0))
      text = "Eng Off";
  }
  return text;
}

int32_t IoLogic_AnyActive() {
  const IoLogicRec& s = IoLogicBlock;
  if (s.Flag(1) || s.Flag(2) || s.Flag(4)) return 1;
  return gPfArdo_EnhancedLowForksCANReverse != 0 && s.Flag(6) ? 1 : 0;
}

int32_t IoLogic_HasLowForksRevInput() {
  // Checks seven inputs, one more than the screen has device lists for, so a code 9 on input G
  // counts as well.
  for (int i = 0; i < 7; ++i)
    if (IoLogicBlock.Device(i) == 9) return 1;
  return 0;
}

void IoLogic_FillDeviceCombo(UiHandle dlg, int id, int32_t /*count*/) {
  Ui_ComboSetExtendedUi(dlg, id, true);
  for (const char* e : kDeviceList) Ui_ListAdd(dlg, id, e);
  // These follow the 13 named entries, so "Device 1" is code 14 and "Device 9" is code 22.
  for (int n = 1; n <= 9; ++n) Ui_ListAdd(dlg, id, "Device " + std::to_string(n));
}

void IoLogic_FillTravelDirCombo(UiHandle dlg, int id) {
  Fill(dlg, id, {"Standard Default", "CAN Based Vehicle Direction", "Quadrature Vehicle Direction"});
}

void IoLogic_FillForwardSourceCombo(UiHandle dlg, int id) {
  Fill(dlg, id, {"No Forward Input", "Use Forward Input", "Use Synthesized Forward from Reverse",
                 "Use CAN Based Forw & Rev", "Use JoyStick Forw & Rev"});
}

void IoLogic_FillForwardOutputCombo(UiHandle dlg, int id) { FillOutputs(dlg, id, "No Forward Output", "Forward"); }
void IoLogic_FillReverseOutputCombo(UiHandle dlg, int id) { FillOutputs(dlg, id, "No Reverse Output", "Reverse"); }

void IoLogic_DecodeSelection(UiHandle dlg, int32_t sel) {
  if (sel == 127) {
    IoLogic_DecodeOnly();
    return;
  }
  uint8_t& select = IoLogicBlock.BinarySelect();
  const bool on = IoLogicBlock.Flag(1);
  for (int i = 0; i < 4; ++i)
    for (int id : {kIoBinaryRowIds[i], kIoBinaryInvIds[i], kIoBinaryZoneIds[i]}) Ui_Enable(dlg, id, on);
  // Drops all four input bits before rebuilding them, and keeps the high half, which is not part
  // of this selection.
  select = static_cast<uint8_t>(select & 0xF0);
  for (int id : kIoBinaryRowIds) Ui_SetCheck(dlg, id, false);
  // With A then B ticked, the remembered input is B (2). A first 0 leaves only B selected; a
  // second 0 finds the last argument already 0, forgets B and empties the selection.
  if (sel == 0 && gIoBinaryLastArg == 0) gIoBinaryLastSel = 0;
  for (int32_t s : {sel, gIoBinaryLastSel})
    for (int i = 0; i < 4; ++i)
      if (s == (1 << i)) {
        select = static_cast<uint8_t>(select | s);
        Ui_SetCheck(dlg, kIoBinaryRowIds[i], true);
      }
  // Updated after the loop, which still needs the previous choice. A 0 does not overwrite it.
  if (sel > 0) gIoBinaryLastSel = sel;
  gIoBinaryLastArg = sel;
}
