// The I/O logic screen's option buttons (io_logic.h): the speed-threshold,
// aux-ignition and speed-change dialogs over the screen.
#include "screens/speed_config/aux_ign.h"
#include "screens/speed_config/io_logic.h"
#include "screens/speed_config/io_logic_lists.h"
#include "screens/speed_config/plugging.h"
#include "screens/speed_config/speed_threshold.h"
#include "settings/ardo_settings.h"

namespace {

constexpr uint8_t kAuxIgnDevice = 13;

// Aux-ignition pins 2..7 are the inputs A..F.
bool IsInputPin(int pin) { return pin >= 2 && pin <= 7; }

void SetDevice(UiHandle dlg, int input, uint8_t code) {
  IoLogicBlock.SetDevice(input, code);
  IoLogic_ShowDevice(dlg, input);
}

}  // namespace

void IoLogic_ThresholdButton(UiHandle dlg) {
  SpeedThreshold_Screen(dlg);
  IoLogic_RefreshOutputs(dlg);
}

// The chosen pin's input takes the aux-ignition code; the input that held
// it before gets back the code it had when the dialog opened.
void IoLogic_AuxIgnButton(UiHandle dlg) {
  AuxIgn_Screen(dlg);
  const int pin = gAuxIgnPin, prev = gAuxIgnPrevPin;
  if (IsInputPin(pin)) SetDevice(dlg, pin - 2, kAuxIgnDevice);
  if (prev != pin && IsInputPin(prev) && IoLogicBlock.Device(prev - 2) == kAuxIgnDevice)
    SetDevice(dlg, prev - 2, gAuxIgnSavedDevice[prev - 2]);
}

void IoLogic_SpeedChangeButton(UiHandle dlg) { Plugging_Screen(dlg); }
