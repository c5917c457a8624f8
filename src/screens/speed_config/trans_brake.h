// "Trans Brake": the transmission-lock module's trans brake, a PWM output
// driven above a set speed (its own frequency and duty cycle in reverse and
// going forward) and stopped below a reset speed, with the engine-brake
// switch it depends on, the coast switch and the start-up timer. Current
// beside New; edits go into the New copy when a box loses the focus.
//
// The shift-lock page's engine-brake box opens it on modules with a trans
// brake: the page fills gTess_TransBrakeDlgEngineBrake_Cur / _New from the
// engine-brake switch before and takes the New copy back afterwards.
//
// The PWM timer: a frequency f Hz is held as F = f x 10, 10..1200; its period
// register PR3 = 625000 / F - 1 (rounded, halves to even); a duty cycle is a
// count D of the same timer, shown as D / (PR3 + 1) x 100 %.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int TransBrake_Dialog(UiHandle owner);
intptr_t TransBrake_Callback(UiHandle dlg, const UiEvent& ev);

// The control that had the focus when the dialog was last deactivated.
extern UiHandle gTransBrakeDlgSavedFocus;

// PR3 of a frequency in tenths of a hertz (limited to 10..1200 first).
uint16_t TransBrake_PeriodPR3(uint16_t freqX10);
