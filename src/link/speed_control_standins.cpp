// STAND-IN definition for speed_control_standins.h: weak, so that the
// configuration screens' definition replaces it when they land.
#include "link/speed_control_standins.h"

__attribute__((weak)) int32_t IoLogic_DecodeSelection(int32_t /*page*/, int32_t /*selector*/) { return 0; }
