// "Idle Control - Engine Warm Up": whether the idle-control module holds
// back its idle control until the engine is warm, and the warm threshold,
// Current beside New. On standard modules the threshold is a sensor voltage;
// on T6 trucks a coolant temperature, in degrees F or, with the New "Metric
// Units" box ticked, degrees C.
//
// Two layouts, one handler (WarmUp_ScreenCB):
//   WarmUp_Screen   layout A: the voltage caption, the "Engine Coolant Trips
//                   Below Set Point" boxes (a flag shared with the shut-down
//                   screens) and the note on shut-down
//   WarmUp_Screen2  layout B: the degrees caption and the "Metric Units" boxes
// The column fillers (CurSet_Show_EngineWarmTemp, NewSet_Show_EngineWarmTemp,
// app/pages/warm_up_fillers.h) write the captions from the module type, so
// either layout shows temperatures on a T6 truck; the New filler converts
// the New temperature when the unit chosen with the New "Metric Units" box
// differs from the one it is held in, and the unit stays chosen until COPY.
// Opening the screen on a module without the warm-up feature clears both
// warm-up switches (the Current one too).
#pragma once

#include "platform/ui/ui.h"

void WarmUp_Screen(UiHandle owner);
void WarmUp_Screen2(UiHandle owner);
intptr_t WarmUp_ScreenCB(UiHandle dlg, const UiEvent& ev);

enum WarmUpId : int {
  IDC_WARMUP_EnableCur = 0x6AE, IDC_WARMUP_EnableNew = 0x6AF,
  IDC_WARMUP_CoolantCur = 0x6B2, IDC_WARMUP_CoolantNew = 0x6B1,
  IDC_WARMUP_ValueCur = 0x6AC, IDC_WARMUP_ValueNew = 0x6AD,
  IDC_WARMUP_CaptionCur = 0x6B3, IDC_WARMUP_CaptionNew = 0x6B4,
  IDC_WARMUP_MetricCur = 0x6C2, IDC_WARMUP_MetricNew = 0x6C1,
  IDC_WARMUP_Exit = 0x6C3,
};
