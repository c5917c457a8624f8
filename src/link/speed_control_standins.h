// STAND-IN for a name that the speed-control configuration screens own and
// that has not landed yet: the I/O logic selection decoder. The declaration
// repeats the owner's name and type; the definition in
// speed_control_standins.cpp is weak, so the owner's replaces it at link
// time. Remove it when the screens land.
#pragma once

#include <cstdint>

#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/sensor_scaling.h"

// Derives the I/O logic's speed-input selection mode from IoLogicBlock for
// the configuration screens of page `page`; READ does not use the result.
int32_t IoLogic_DecodeSelection(int32_t page, int32_t selector);
