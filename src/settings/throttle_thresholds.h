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

// The New page's refresh (its filler, after COPY, the pedal calculator or
// the speed-control configuration): mode 0 where the pedal calibration
// (idle and WOT of track 1) differs from the one the New thresholds were
// taken or last brought in line at, or none is known; otherwise the
// thresholds stay as they are and only a fraction of 0 gains one from its
// voltage. A second refresh so moves nothing, and a module's own values
// taken by COPY go back as it holds them.
void Input_Curve_Refresh();

// The New thresholds as they stand are in line with the pedal calibration
// of now (COPY made them the module's own).
void Input_Curve_Taken();

// No calibration known (the program's start).
void Input_Curve_Forget();
