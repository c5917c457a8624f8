// Small bit queries of the CAN decode and I/O-logic screens.
#pragma once

#include <array>
#include <cstdint>

// First set bit among bits 0..7 of mask (0 when none of them is set) and,
// in `length`, the number of consecutive set bits from there upward, at
// most 4. A zero mask gives -1 and length 0.
int32_t Mask_Bit_Field(int32_t mask, int32_t& length);

// The eight bit flags of a CAN data byte as ticked on the CAN decode screen,
// bit 0 first (the form of gCanDecodeBits).
using CanDecodeBits = std::array<int32_t, 8>;

// Index 0..7 of the first set flag of `bits`, -1 when none is set. The CAN
// decode screen passes gCanDecodeBits, its own state; the no-argument form
// Option8_Index() that reads it directly comes with that screen's state.
int32_t Option8_Index(const CanDecodeBits& bits);

// 1 when bit 5 of gIoLogicFlags is set and chassis CAN is on in the New
// settings, else 0.
int32_t Ecm_Has_Feature_A();

// 1 when chassis CAN is on in the New settings or the module has a CAN-based
// accelerator with CAN-based speed, else 0.
int32_t Ecm_Has_Feature_B();
