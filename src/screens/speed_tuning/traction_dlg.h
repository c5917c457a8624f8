// The traction-control dialogs of the speed-control and shift-lock modules,
// both editing the one-instance traction settings in place:
//   "Traction Control" (Traction_Dlg): first-generation traction;
//   "Gen2 Traction Control" (Gen2Traction_Dlg): second-generation traction,
//   whose "Enable Steering Angle" opens the steering-angle dialog.
// Traction_Open chooses for the main window's "Traction Control" (0xD5):
// the Gen 2 dialog with a Gen 2 traction flag, else the first-generation
// one with a traction flag, else the Gen 2 one (all "N/A").
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "platform/ui/ui.h"

int Traction_Dlg(UiHandle owner);
intptr_t Traction_Callback(UiHandle dlg, const UiEvent& ev);
int Gen2Traction_Dlg(UiHandle owner);
intptr_t Gen2Traction_Callback(UiHandle dlg, const UiEvent& ev);
void Traction_Open(UiHandle owner);

// 32767 over the speed band of gWOTSpeedPerHz (1952, 976, 488, 244 or 122
// Hz); set by the Gen 2 dialog, read by the steering-angle dialog.
extern Real gTractionRampScale;
Real Traction_RampScale(Real wotSpeedHz);

// The accelerator pedal as traction sees it: the idle and full-throttle
// voltages, mirrored back when the pedal runs backwards and the joystick
// input is off (the full-throttle voltage is then the larger).
struct TractionPedal {
  Real Idle, Wot;
};
TractionPedal Traction_Pedal();
// The A/D counts (1024 to 5 V) in 5 % of a full-throttle voltage.
Real Traction_FivePercentCount(Real wotV);
