// Keeps the five throttle thresholds of the transmission-lock (Tessarin) New
// settings consistent: each is held as an APPS1 voltage and, on modules with
// the brake-pedal de-clutch feature, as a fraction 0..1 of the pedal travel
// from idle to WOT; every threshold stays a minimum distance from idle.
#pragma once

#include <cstdint>

// mode 0: the New page is refreshed from the New settings (voltages follow
//         their stored fractions while the two agree within 2.5 %);
// mode 1..5: threshold `mode` was edited as a voltage (its fraction follows);
// other modes: only the floors apply.
void Input_Curve_Calc(int32_t mode);
