// Accelerator input-range arithmetic shared by the validators, encoders,
// settings pages and speed-control screens: backwards tracks, mirroring onto
// a rising scale and back, the APPS2 voltage that goes with an APPS1 voltage,
// volts <-> percent of full scale, and the speed-control module's standard
// pedal scale.
//
// Track 1 runs backwards when its WOT voltage lies below its idle voltage:
// the shared pair (gIdleApps1V, gWOTApps1V) with the joystick off, the
// speed-control pair (gArdo_IdleApps1V, gArdo_WOTApps1V) with it on. With
// the joystick on a joystick is centred on its idle voltage, and track 1 is
// mirrored about that centre.
//
// The predicates return 1 for true, not -1.
#pragma once

#include <cstdint>

#include "foundation/real.h"

// 1 when track 1 (track 2) runs backwards, else 0.
int32_t Input_Is_Inverted();
int32_t Input_Is_Inverted2();

// Mirror of x on track 1 (track 2).
Real Input_Flip(Real x);
Real Input_Flip2(Real x);

// A raw track-1 voltage on the rising scale, and back.
Real Input_Map(Real x);
Real Input_Map2(Real x);

// A track-2 voltage between raw and rising scale (the same either way).
Real Input_Map_Inv(Real x);
Real Input_Map2_Inv(Real x);

// The forward clip of a settings page: a raw voltage v of track 1 (apps2
// false: forward Input_Map, back Input_Map2) or track 2 (Input_Map_Inv and
// Input_Map2_Inv) whose forward value lies above hi becomes the raw value of
// hi; then one below lo the raw value of lo. The raw value of a limit is
// moved by the least steps that keep its forward value within the limit, for
// a mirror there and back can land a hair outside it (5 - (5 - 0.2) is below
// 0.2): a validator that tests the same forward value against the same limit
// then always takes what the page gave.
Real Input_ForwardClip(Real v, Real lo, Real hi, bool apps2);

// Resets the shared calibration: idle 1.0 V, WOT 4.0 V on both tracks.
void Input_Range_Copy();

// The APPS2 voltage that goes with the APPS1 voltage x.
Real Input_Range_Check(Real x);
// The same under the name the feature screens use.
inline Real Input_Apps2_From_Apps1(Real x) { return Input_Range_Check(x); }

// Full-scale input voltage: 11.56 V for a 10 V pedal, else 5.0 V.
Real Input_Full_Scale();

// Volts for p percent of full scale, and percent for v volts.
Real Pct_To_Volts(Real p);
Real Volts_To_Pct(Real v);

// A calibrated track-1 voltage on the speed-control module's standard pedal
// scale (idle at count 204 of 1024, travel stretched to 3 V), and back.
Real Input_Scale(Real x);
Real Input_Scale2(Real x);
// What a box shows for a threshold x on the standard scale: the raw
// track-1 voltage in the middle of those that Input_Scale takes onto x's
// count, so that the shown text (three decimals, in volts or percent)
// typed again gives the same count. Input_Scale2 gives the lowest raw
// count's voltage, or one below them, and typed again it moves the
// threshold down a count.
Real Input_ScaleShown(Real x);
