// STAND-IN for the accelerator input-range mapping of the foundation
// (input_range.h, being built on the foundation's branch): the four
// track-direction routines and Input_Range_Check that the settings decoders
// call. The declarations repeat the owner's names and types; the
// definitions in input_range_standins.cpp are weak, so the owner's
// definitions replace them at link time. Remove this file when the owner's
// header lands.
#pragma once

#include <cstdint>

#include "foundation/real.h"

int32_t Input_Is_Inverted();   // 1 when track 1 runs backwards
int32_t Input_Is_Inverted2();  // 1 when track 2 runs backwards
Real Input_Flip(Real x);       // track-1 mirror of x
Real Input_Flip2(Real x);      // track-2 mirror of x
Real Input_Range_Check(Real x);  // the APPS2 voltage that goes with APPS1 voltage x
