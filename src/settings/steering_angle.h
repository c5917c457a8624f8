// Range checks of the steering-angle sensor voltages (SteerAngles) that the
// steering-angle screen calls after each change of one of them.
#pragma once

#include <cstdint>

// Which value changed and how: typed values are reported and corrected,
// captured ones only reported.
enum SteerCheckMode : int32_t {
  SteerCheck_LeftTyped = 1,
  SteerCheck_StraightTyped = 2,
  SteerCheck_RightTyped = 3,
  SteerCheck_LeftCaptured = 0x101,
  SteerCheck_StraightCaptured = 0x102,
  SteerCheck_RightCaptured = 0x103,
};

// Checks gSteerStraightV against its centre range and the two end voltages
// against the ranges the straight value allows. The check that `mode`
// selects reports an out-of-range value in an information box and, for a
// typed value, moves it into its range. Any other mode changes nothing and
// shows nothing.
void Steer_Angle_Check(int32_t mode);
