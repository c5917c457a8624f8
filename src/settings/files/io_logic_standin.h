// STAND-IN for a name that the I/O logic configuration screens own and that
// has not landed yet: the decode-only form of their selection routine, which
// derives the screens' speed-input selection from the I/O logic structure
// once READ or Open has loaded it. The declaration repeats the owner's name
// and type (as the module decoder's stand-in does); the definition in
// io_logic_standin.cpp is weak and does nothing, so the owner's replaces it
// at link time. Remove both when the screens land.
#pragma once

#include <cstdint>

// The speed-control page of the main window and the selector of the
// decode-only form.
inline constexpr int32_t kIoLogicArdoPage = 2;
inline constexpr int32_t kIoLogicDecodeOnly = 0x7F;

int32_t IoLogic_DecodeSelection(int32_t page, int32_t selector);
