// "Aux Ignition Switch" (aux_ign.h), 460 x 250.
//
// Source list (1-based entry = SourceChoice of the aux-ignition record):
//   1 "No Aux IGN"                  mask unchanged
//   2..5 inputs A..D                0x01, 0x02, 0x04, 0x08; "- N/A" while the
//                                   input carries another function (a device
//                                   code above 1 other than 13, aux ignition)
//   6, 7 inputs E, F                never available
//   8 the CAN bus                   0x80; "- N/A" without a CAN-capable
//                                   module (T6 truck, chassis CAN on CAN 2, PWM
//                                   pedal)
// A choice is taken when the list's selection moves off the stored one;
// opening and closing the list, or picking the stored entry again, change
// nothing (applying the entry again would tick "Apps Idle on IGN Off" again
// behind the user's back). An entry shown "- N/A"
// snaps the list back to the last accepted entry, which is applied again. The three boxes of the selection section only
// show the record's AuxIgnOn, UseInputPin and UseCan. "Apps Idle on IGN
// Off" and the tach box store their state at once; the tach box is usable
// only on modules with the tach function and a CAN source, and is cleared
// otherwise.
//
// Opening takes a snapshot for the I/O logic screen: PrevAuxInput, the
// entry of the (last) input holding code 13, and SavedDevice, the codes of
// the other inputs (0 kept as 1).
#include "screens/speed_config/aux_ign.h"

#include <string>

#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"

namespace {

constexpr int kIdOn = 0x1A02, kIdList = 0x1A04, kIdUsePin = 0x1A05, kIdUseCan = 0x1A06, kIdAppsIdle = 0x1A07;
constexpr int kIdTach = 0x1A08, kIdExit = 0x1A0B;
constexpr int kEntries = 8, kEntryCan = 8;
constexpr uint8_t kAuxIgnCode = 13;

struct Entry {
  const char* available;
  const char* unavailable;
  uint8_t mask;
};
const Entry kEntry[kEntries] = {
    {"No Aux IGN", "No Aux IGN", 0},
    {"Aux IGN Signal on Input A", "Aux IGN Signal - Input A - N/A", 0x01},
    {"Aux IGN Signal on Input B", "Aux IGN Signal - Input B - N/A", 0x02},
    {"Aux IGN Signal on Input C", "Aux IGN Signal - Input C - N/A", 0x04},
    {"Aux IGN Signal on Input D", "Aux IGN Signal - Input D - N/A", 0x08},
    {nullptr, "Aux IGN Signal - Input E - N/A", 0x10},
    {nullptr, "Aux IGN Signal - Input F - N/A", 0x20},
    {"Aux IGN Signal on CAN Bus", "Aux IGN Signal - CAN Bus - N/A", 0x80},
};

// clang-format off
const PageControl kControls[] = {
    // In the tab order: the list, the two switches, "Exit".
    Tf_NewCheck(kIdOn, "Use/Turn On Aux Ignition", 40, 44, 150),
    Tf_Note(0x1A03, "Aux IGN Input Pin", 40, 60, 120, 10),
    {kIdList, UiKind_Combo, UiS_TabStop, "", 40, 71, 160, 120, 1},
    Tf_NewCheck(kIdUsePin, "Use Input Pin for Aux Ignition Signal", 235, 62, 190),
    Tf_NewCheck(kIdUseCan, "Use CAN for Aux Ignition Signal", 235, 78, 190),
    Tf_NewCheck(kIdAppsIdle, "Apps Idle on IGN Off", 40, 112, 150),
    Tf_NewCheck(kIdTach, "Use/Turn On Tach for Engine Off", 40, 150, 190),
    Tf_Button(kIdExit, "Exit", 195, 225),
    Tf_Note(0x1A09, "NOTE 1:  Aux IGN prevents nuisance CAN Codes during IGN Off.", 20, 176, 420, 10),
    Tf_Note(0x1A0A, "NOTE 2:  Tach prevents nuisance CAN Codes (engine off) for Idle Control/Shut Down", 20, 190,
            420, 10),
    Tf_Frame(0x1A0C, 20, 28, 420, 72),
    Tf_Header(0x1A0D, "Aux Ignition Input Selection", 20, 28, 420, 10, PageColors_SectionRose),
    Tf_Frame(0x1A0E, 20, 130, 420, 36),
    Tf_Header(0x1A0F, "Tach Input Selection", 20, 130, 420, 10, PageColors_SectionRose),
    Tf_Band(0x1A10, 0, 0, 460, 22),
    Tf_Title(0x1A01, "Aux Ignition", 0, 3, 460, 16),
    Tf_Band(0x1A11, 0, 220, 460, 30),
    Tf_Band(0x1A12, 0, 0, 3, 250), Tf_Band(0x1A13, 457, 0, 3, 250),
};
const PageField kFields[] = {
    {PageF_Flag, 0, kIdAppsIdle, {}, PageRef(&gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn)},
};
// clang-format on
enum Row : size_t { kAppsIdleRow };

const PageDecl kAuxIgnPage = Page_Decl(kControls, kFields);

const AuxIgnWord& LastSourceChoice() { return gAuxIgnSourceSaved; }
const AuxIgnWord& LastPinChoice() { return gAuxIgnLastPin; }

bool CanSource() { return gPfArdo_T6Truck != 0 || gPfArdo_ChassisCANOnCAN2Periph != 0 || gPfArdo_PWMApps != 0; }

bool ShownNA(UiHandle dlg, int entry) {
  const std::string t = Ui_ListText(dlg, kIdList, entry - 1);
  return t.size() >= 5 && t.compare(t.size() - 5, 5, "- N/A") == 0;
}

void MarkNA(UiHandle dlg, int entry) {
  Ui_ListDelete(dlg, kIdList, entry - 1);
  Ui_ListInsert(dlg, kIdList, entry - 1, kEntry[entry - 1].unavailable);
}

void AuxIgnShowIndicators(UiHandle dlg) {
  Ui_SetCheck(dlg, kIdOn, gAuxIgnOn != 0);
  Ui_SetCheck(dlg, kIdUsePin, gAuxIgnFromInput != 0);
  Ui_SetCheck(dlg, kIdUseCan, gAuxIgnFromCan != 0);
}

// The inputs' codes for the I/O logic screen, which moves the aux-ignition
// code when the dialog has closed.
void Snapshot() {
  gAuxIgnPrevPin = 0;
  for (int i = 0; i < 6; ++i) {
    const uint8_t code = IoLogicBlock.Device(i);
    if (code == kAuxIgnCode)
      gAuxIgnPrevPin = static_cast<uint8_t>(i + 2);
    else
      gAuxIgnSavedDevice[i] = code;
  }
  for (int i = 0; i < 6; ++i)
    if (gAuxIgnSavedDevice[i] == 0) gAuxIgnSavedDevice[i] = 1;
}

void Normalise() {
  if (gAuxIgnPin <= 1) {
    gAuxIgnPin = 1;
    if (LastSourceChoice() <= 1) LastSourceChoice() = kEntryCan;
  } else if (LastSourceChoice() <= 1) {
    LastSourceChoice() = 1;
  }
  if (LastPinChoice() < 2 || LastPinChoice() > 5) {
    LastPinChoice() = 2;
    gAuxIgnInputMask = 0x01;
  }
  if (gAuxIgnPin > kEntryCan) gAuxIgnPin = kEntryCan;
}

void Fill(UiHandle dlg) {
  Snapshot();
  AuxIgnShowIndicators(dlg);
  for (int i = 0; i < 4; ++i) {
    const uint8_t code = IoLogicBlock.Device(i);
    if (code > 1 && code != kAuxIgnCode) MarkNA(dlg, i + 2);
  }
  if (!CanSource()) MarkNA(dlg, kEntryCan);
  Normalise();
  Ui_ListSelect(dlg, kIdList, gAuxIgnPin - 1);
  if (ShownNA(dlg, gAuxIgnPin)) {
    gAuxIgnPin = static_cast<uint8_t>(int32_t{LastSourceChoice()});
    Ui_ListSelect(dlg, kIdList, gAuxIgnPin - 1);
  }
  const PageColumn c{dlg, kAuxIgnPage, PageSide_New};
  c.Show(kAppsIdleRow);
  for (int id : {kIdOn, kIdUsePin, kIdUseCan}) Ui_Enable(dlg, id, false);
  if (gPfArdo_AuxTachSignalENGOff != 0 && CanSource()) {
    Ui_SetCheck(dlg, kIdTach, gAuxTachEngOff != 0);
  } else {
    gAuxTachEngOff = 0;
    Ui_SetCheck(dlg, kIdTach, false);
    Ui_Enable(dlg, kIdTach, false);
  }
}

void ChooseSource(UiHandle dlg) {
  const int selected = Ui_ListSelected(dlg, kIdList) + 1;
  gAuxIgnPin = static_cast<uint8_t>(selected);
  if (selected >= 1 && ShownNA(dlg, selected)) gAuxIgnPin = static_cast<uint8_t>(int32_t{LastSourceChoice()});
  Ui_ListSelect(dlg, kIdList, gAuxIgnPin - 1);
  const int choice = gAuxIgnPin;
  if (choice > 1) {
    gAuxIgnOn = 1;
    gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn = 1;
    const bool can = choice == kEntryCan;
    gAuxIgnFromCan = can ? 1 : 0;
    gAuxIgnFromInput = can ? 0 : 1;
    if (!can) LastPinChoice() = choice;
    if (choice <= kEntries) gAuxIgnInputMask = kEntry[choice - 1].mask;
  } else {
    gAuxIgnOn = gAuxIgnFromInput = gAuxIgnFromCan = 0;
  }
  LastSourceChoice() = choice;
  AuxIgnShowIndicators(dlg);
  const PageColumn c{dlg, kAuxIgnPage, PageSide_New};
  c.Show(kAppsIdleRow);
}

UiHandle gAuxIgnSavedFocus = 0;

const TuningDialog kAuxIgnDialog{"Aux Ignition Switch", 460, 250, kAuxIgnPage, nullptr, Fill, nullptr, kIdExit,
                           &gAuxIgnSavedFocus};

}  // namespace

void AuxIgn_FillList(UiHandle dlg, int id) {
  Ui_ComboSetExtendedUi(dlg, id, true);
  for (const Entry& e : kEntry) Ui_ListAdd(dlg, id, e.available ? e.available : e.unavailable);
}

intptr_t AuxIgn_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) AuxIgn_FillList(dlg, kIdList);
  if (ev.msg == UiMsg_Command) {
    if (ev.id == kIdList) {
      if (ev.code == UiCode_SelChange && Ui_ListSelected(dlg, kIdList) + 1 != gAuxIgnPin) ChooseSource(dlg);
      return 0;
    }
    if (ev.id == kIdTach) {
      gAuxTachEngOff = Ui_GetCheck(dlg, kIdTach) ? 1 : 0;
      return 0;
    }
  }
  return TuningFrame_Handle(dlg, kAuxIgnDialog, ev);
}

int AuxIgn_Screen(UiHandle parent) { return TuningFrame_Show(parent, kAuxIgnDialog, AuxIgn_ScreenCB); }
