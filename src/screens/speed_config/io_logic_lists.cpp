// The I/O logic lists (io_logic_lists.h).
#include "screens/speed_config/io_logic_lists.h"

#include <array>
#include <utility>
#include <vector>

#include "app/pages/page_decl.h"
#include "screens/speed_config/io_logic_ids.h"
#include "settings/ardo_settings.h"
#include "settings/bit_predicates.h"
#include "settings/feature_flags.h"

// Refreshes the combo boxes for travel direction, forward source, the two direction outputs and
// the speed threshold, and holds the input search and caption helpers that the group refreshers
// share. A list's entries are marked available or not, its field in IoLogicBlock is moved off an
// unavailable entry, and the result is selected on screen and remembered in one of these
// variables. That order matters, since settling relies on the marks and on the value remembered
// from the refresh before.
int32_t gIoTravelDirLastSel = 0;
int32_t gIoForwardSourceLastSel = 0;
int32_t gIoForwardOutputLastSel = 0;
int32_t gIoReverseOutputLastSel = 0;
int32_t gIoSpdThreshLastSel = 0;
// Holds the source to return to when an initial refresh finds flag bit 5 clear. Zero means nothing
// is remembered yet, and IoLogic_RefreshForwardInput turns it into 1 before use.
int32_t gIoForwardSourceLastNonCan = 0;

namespace {

bool ListsOn(int32_t v) { return v != 0; }
bool Option(int bit) { return ((gIoOptions[0] >> bit) & 1u) != 0; }
bool CanFeatureB() { return Ecm_Has_Feature_B() != 0; }
bool ListsPluggingIoLogic() { return ListsOn(gPfArdo_IOLogicEnabled) && ListsOn(gPfArdo_PluggingCapable); }

// One list being refreshed: its entries are rewritten as they are marked,
// then Settle moves the field off the unavailable ones.
class IoList {
 public:
  IoList(UiHandle dlg, int id, uint8_t& field, int32_t memory) : dlg_(dlg), id_(id), field_(field), memory_(memory) {}

  // Entries count from 1 and list rows from 0, so entry 2 is row 1. An entry beyond the list's end
  // is not rewritten, yet it is still noted as unavailable, so Settle moves the field off it all
  // the same.
  void Mark(int entry, bool available, const std::string& plain, const std::string& na) {
    const int i = entry - 1;
    if (i < Ui_ListCount(dlg_, id_)) {
      Ui_ListDelete(dlg_, id_, i);
      Ui_ListInsert(dlg_, id_, i, available ? plain : na);
    }
    if (!available) unavailable_.push_back(entry);
  }
  void Mark(int entry, bool available, const std::string& plain) { Mark(entry, available, plain, plain + " - N/A"); }

  // The entries' tests in their order, again while the field has landed on
  // an unavailable entry: to the memory when that is another non-zero
  // value, else to 1 (always available).
  void Settle() {
    // With field 3, memory 2 and entries 2 and 3 unavailable (marked in that order), the first
    // pass moves 3 to 2, the second finds 2 equal to the memory and moves it to 1, and the third
    // moves nothing and returns.
    for (int pass = 0; pass < 3; ++pass) {
      bool moved = false;
      for (int n : unavailable_) {
        if (field_ != n) continue;
        field_ = static_cast<uint8_t>(memory_ != n && memory_ != 0 ? memory_ : 1);
        moved = true;
      }
      if (!moved) return;
    }
    field_ = 1;
  }
  void Select(int value) const { Ui_ListSelect(dlg_, id_, value - 1); }

 private:
  UiHandle dlg_;
  int id_;
  uint8_t& field_;
  int32_t memory_;
  std::vector<int> unavailable_;
};

// The pins the accelerator's idle switch drives for the output lists.
bool IdleOnPin4() {
  // Where the pin cannot be chosen, an enabled idle switch takes pin 4; otherwise the pin 4
  // setting decides.
  return ListsOn(gArdo_EtcAcceleratorPedalIdleSwitchEnabled) &&
         (!ListsOn(gPfArdo_IdleSwitchOnPins345) || ListsOn(gArdo_IdleSwitchOnPin4));
}
bool IdleOnPin5() {
  return ListsOn(gArdo_EtcAcceleratorPedalIdleSwitchEnabled) && ListsOn(gPfArdo_IdleSwitchOnPins345) &&
         ListsOn(gArdo_IdleSwitchOnPin5);
}

void RefreshOutputList(UiHandle dlg, int id, uint8_t& field, int32_t& memory, const char* word, const char* canNa,
                       int optionBit) {
  IoList list(dlg, id, field, memory);
  const std::string w = word;
  list.Mark(2, !IdleOnPin4(), w + " Output - Pin 4");
  list.Mark(3, !IdleOnPin5(), w + " Output - Pin 5");
  list.Mark(5, Option(0), w + " Output - ECM CAN", canNa);
  list.Settle();
  // With both option bits set the list shows the ECM CAN entry although the field keeps its own
  // value, and that stored value goes to the memory, not 5.
  list.Select(Option(0) && Option(optionBit) ? 5 : field);
  memory = field;
}

}  // namespace

// ---- Caption helpers ----

IoLogicInput IoLogic_FindInput(std::initializer_list<uint8_t> codes) {
  // The outer loop runs over the inputs, so the lowest input wins whatever the order of the codes.
  // A match on C gives index 2 and mask 0x04.
  for (int i = 0; i < 7; ++i) {
    const uint8_t code = IoLogicBlock.Device(i);
    for (uint8_t c : codes)
      if (code == c) return IoLogicInput{i, static_cast<uint8_t>(1u << i)};
  }
  return {};
}

std::string IoLogic_CaptionHead(const IoLogicInput& in) {
  if (in.Index < 0) return "Speed ???:  - ";
  return std::string("Speed ") + static_cast<char>('A' + in.Index) + ":  - ";
}

void IoLogic_LabelColors(UiHandle dlg, int id, bool missing) {
  Ui_SetColors(dlg, id, kPageGrey, missing ? Ui_Rgb(255, 0, 0) : UiColor_Default);
}

// ---- The refreshers ----

void IoLogic_RefreshTravelDir(UiHandle dlg) {
  uint8_t& f = IoLogicBlock.TravelDirSource();
  IoList list(dlg, IDC_IOL_TravelDir, f, gIoTravelDirLastSel);
  list.Mark(2, CanFeatureB(), "CAN Based Vehicle Direction");
  list.Mark(3, ListsOn(gPfArdo_DualSpeedSensorInputs), "Quadrature Vehicle Direction");
  list.Settle();
  list.Select(f);
  gIoTravelDirLastSel = f;
}

void IoLogic_RefreshForwardInput(UiHandle dlg, int32_t init) {
  IoLogicRec& s = IoLogicBlock;
  uint8_t& f = s.ForwardInputSource();
  const bool chassisCan = ListsOn(gPfArdo_T6Truck) || ListsOn(gPfArdo_ChassisCANOnCAN2Periph)
                              ? ListsOn(gArdoNew.Xds2ChassisCANChassisCANOn)
                              : ListsOn(gPfArdo_CANBasedApps);
  if (gIoForwardSourceLastNonCan == 0) gIoForwardSourceLastNonCan = 1;
  // An initial refresh takes the source from flag bit 5 and discards the field's old value; other
  // refreshes start from the field. Zero has no list entry, so it becomes 1 before the list is
  // settled.
  if (init != 0) f = static_cast<uint8_t>(s.Flag(5) ? 4 : gIoForwardSourceLastNonCan);
  if (f == 0) f = 1;
  IoList list(dlg, IDC_IOL_ForwardSource, f, gIoForwardSourceLastSel);
  list.Mark(4, CanFeatureB() && chassisCan, "Use CAN Based Forw & Rev");
  list.Mark(5, ListsOn(gArdo_Xds1JoyStickAPPSTurnedONEnabled), "Use JoyStick Forw & Rev");
  list.Settle();
  // Both flag bits follow the source the list ends on.
  auto setFlag = [&s](int bit, bool on) {
    s.LogicFlags = static_cast<uint16_t>(on ? s.LogicFlags | (1u << bit) : s.LogicFlags & ~(1u << bit));
  };
  // Source 4 sets bits 14 and 5, source 5 sets bit 14 alone, and source 1 clears both. Done before
  // Settle, this could leave bit 5 set after the field has moved off entry 4.
  setFlag(14, f > 1);
  list.Select(f);
  Ui_SetText(dlg, IDC_IOL_ForwardCaption, IoLogic_ForwardCaption(dlg));
  gIoForwardSourceLastSel = f;
  if (f != 4) gIoForwardSourceLastNonCan = f;
  setFlag(5, f == 4);
  if (!ListsPluggingIoLogic()) return;
  Ui_SetCheck(dlg, IDC_IOL_ReverseCan, s.Flag(5));
  Ui_SetCheck(dlg, IDC_IOL_MastRevCan, s.Flag(5));
  if (CanFeatureB()) {
    Ui_Enable(dlg, IDC_IOL_MastRevCan, s.Flag(2) && s.Flag(3));
    Ui_Enable(dlg, IDC_IOL_ReverseCan, s.Flag(4));
  } else {
    Ui_Enable(dlg, IDC_IOL_MastRevCan, false);
    Ui_Enable(dlg, IDC_IOL_ReverseCan, false);
  }
}

std::string IoLogic_ForwardCaption(UiHandle dlg) {
  IoLogicRec& s = IoLogicBlock;
  const uint8_t src = s.ForwardInputSource();
  IoLogic_LabelColors(dlg, IDC_IOL_ForwardCaption, false);
  // Source 4 without Ecm_Has_Feature_B falls through to the input search, as does source 5 with
  // the joystick pedal off.
  if (src == 4 && CanFeatureB()) {
    s.ForwardInput() = 0x80;
    return "CAN Based Forward";
  }
  if (ListsOn(gArdo_Xds1JoyStickAPPSTurnedONEnabled) && src == 5) {
    s.ForwardInput() = 0x80;
    return "Joystick Based Forward";
  }
  if (src == 3) {
    s.ForwardInput() = 0x80;
    return "Reverse Based Forward";
  }
  const IoLogicInput in = IoLogic_FindInput({10});
  s.ForwardInput() = in.Mask;
  if (in.Index < 0 && src >= 2) IoLogic_LabelColors(dlg, IDC_IOL_ForwardCaption, true);
  return IoLogic_CaptionHead(in) + "Forward";
}

void IoLogic_RefreshOutputs(UiHandle dlg) {
  if (!ListsPluggingIoLogic()) return;
  IoLogicRec& s = IoLogicBlock;
  const uint8_t src = s.ForwardInputSource();
  const bool usable = (src == 4 && CanFeatureB()) || ((src == 2 || src == 3) && s.Flag(4)) ||
                      ListsOn(gArdo_Xds1JoyStickAPPSTurnedONEnabled) || s.TravelDirSource() == 3;
  const int ids[] = {IDC_IOL_ForwardOutput, IDC_IOL_ReverseOutput, IDC_IOL_OutputsInvert, IDC_IOL_OutputsSwap};
  if (!usable) {
    // Unusable outputs show the first entry and are locked, but the stored fields and remembered
    // selections stay as they were, so the choice can return later.
    Ui_ListSelect(dlg, IDC_IOL_ForwardOutput, 0);
    Ui_ListSelect(dlg, IDC_IOL_ReverseOutput, 0);
    for (int id : ids) Ui_Enable(dlg, id, false);
    return;
  }
  RefreshOutputList(dlg, IDC_IOL_ForwardOutput, s.ForwardOutput(), gIoForwardOutputLastSel, "Forward",
                    "Forw Out - ECM CAN - N/A", 5);
  RefreshOutputList(dlg, IDC_IOL_ReverseOutput, s.ReverseOutput(), gIoReverseOutputLastSel, "Reverse",
                    "Rev Out - ECM CAN - N/A", 6);
  for (int id : ids) Ui_Enable(dlg, id, s.Flag(11));
}

void IoLogic_SpeedThresholdCaption(UiHandle dlg) {
  const int id = IDC_IOL_ThresholdList;
  if (!ListsOn(gPfArdo_VehicleSpeedThresholdHzOutDrv)) {
    Ui_ListSelect(dlg, id, 0);
    Ui_Enable(dlg, id, false);
    return;
  }
  Ui_Enable(dlg, id, true);
  IoLogicRec& s = IoLogicBlock;
  const bool idle = ListsOn(gArdo_EtcAcceleratorPedalIdleSwitchEnabled);
  int pin = 0;
  if (ListsOn(gPfArdo_IdleSwitchOnPins345) && idle) {
    // Pin 3 is also the fallback when none of the three settings is on. The pin stays 0 when the
    // idle switch is off or its pin cannot be chosen.
    pin = ListsOn(gArdo_IdleSwitchOnPin3) ? 3 : ListsOn(gArdo_IdleSwitchOnPin4) ? 4 : ListsOn(gArdo_IdleSwitchOnPin5) ? 5 : 3;
  }
  auto output = [&s](uint8_t v) { return s.ForwardOutput() == v || s.ReverseOutput() == v; };
  uint8_t& f = s.SpeedThresholdOutput();
  IoList list(dlg, id, f, gIoSpdThreshLastSel);
  // Entry numbers here are one ahead of the output lists: pin 4 is 3 here but 2 there, pin 5 is 4
  // here but 3 there. So a forward output of 3 blocks threshold entry 4.
  list.Mark(3, !(idle || output(2) || pin == 4), "Speed Threshold - Pin 4");
  list.Mark(2, pin != 3, "Speed Threshold - Pin 3");
  list.Mark(4, !(pin == 5 || output(3)), "Speed Threshold - Pin 5");
  list.Mark(5, !output(4), "Speed Threshold - Pin 6");
  list.Mark(6, Option(0), "Speed Threshold - ECM CAN", "Spd Thresh - ECM CAN - N/A");
  list.Settle();
  list.Select(Option(0) && Option(7) ? 6 : f);
  gIoSpdThreshLastSel = f;
}
