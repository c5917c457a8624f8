// Speed selection codes of the speed-control screens and their labels:
// 1..6 = speed limit 1..6, 9 = zero speed, 14 = maximum speed (only on
// modules with the enhanced low-forks CAN reverse feature).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

constexpr int32_t kSpeedCodeZero = 9;
constexpr int32_t kSpeedCodeMax = 14;

// Code of a typed speed field: "M..." or "14" = Max (with the feature),
// "Z...", "9" or "0" = Zero, else the leading number rounded half to even
// and limited to 1..6.
int32_t Parse_SpeedValue(std::string text);

// Label of a code: "Max", "Zero", or the speed limit 1..6 (codes outside
// are shown as the nearer of 1 and 6).
std::string Format_SpeedLabel(int32_t code);

// The name the speed-control screens use for the same operation.
inline int32_t Format_SpeedValue(std::string text) { return Parse_SpeedValue(std::move(text)); }
