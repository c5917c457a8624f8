// Steering-angle checks: the straight (centre) voltage must lie strictly
// between 1.25 V and 3.75 V, and each end voltage between 0.63 V and 2.495 V
// away from it, on the side of the straight value where the end lies now.
#include "settings/steering_angle.h"

#include <string>

#include "foundation/format_mask.h"
#include "platform/sys/message_box.h"
#include "foundation/real.h"
#include "settings/settings_records.h"

namespace {

constexpr Real kCentreV = 2.5L;
constexpr Real kCentreHalfWidthV = 1.25L;
constexpr Real kEndMinDistanceV = 0.63L;
constexpr Real kEndMaxDistanceV = 2.495L;
// A corrected end value is placed this far inside its range.
constexpr Real kCorrectionStepV = 0.001L;

const char* const kMask = "##0.000";

struct Range {
  Real min;
  Real max;
};

// Range of an end value: below the centre when the end lies below it, else
// above it (an end equal to the centre counts as above).
Range EndRange(Real centre, Real end) {
  if (centre > end) return {centre - kEndMaxDistanceV, centre - kEndMinDistanceV};
  return {centre + kEndMinDistanceV, centre + kEndMaxDistanceV};
}

void Inform(const std::string& text) { Msg_Box(text, " ", MsgBox_Ok | MsgBox_IconInformation); }

// Reports and, when `correct` is set, corrects one end value.
void CheckEnd(Real& value, const Range& r, bool report, bool correct, const std::string& lead) {
  const bool above = value > r.max;
  if (!above && !(value < r.min)) return;
  if (report) Inform(lead + Format_Mask(r.min, kMask) + " Though " + Format_Mask(r.max, kMask));
  if (correct) value = above ? r.max - kCorrectionStepV : r.min + kCorrectionStepV;
}

}  // namespace

void Steer_Angle_Check(int32_t mode) {
  // 1. The straight value; the end ranges below use it as corrected here.
  const Real lo = kCentreV - kCentreHalfWidthV;
  const Real hi = kCentreV + kCentreHalfWidthV;
  if (gSteerStraightV <= lo || gSteerStraightV >= hi) {
    if (mode == SteerCheck_StraightTyped || mode == SteerCheck_StraightCaptured) {
      Inform("The Straight/Center Steering Angle Value is Out of Range. The Range is: " +
             Format_Mask(lo, kMask) + " Though " + Format_Mask(hi, kMask));
    }
    if (mode == SteerCheck_StraightTyped) gSteerStraightV = kCentreV;
  }
  const Real centre = gSteerStraightV;

  // 2.-5. The two ends.
  const Range left = EndRange(centre, gSteerMaxLeftV);
  const Range right = EndRange(centre, gSteerMaxRightV);
  CheckEnd(gSteerMaxLeftV, left, mode == SteerCheck_LeftTyped || mode == SteerCheck_LeftCaptured,
           mode == SteerCheck_LeftTyped, "The Max Left Steering Angle Value is Invalid. The Range is : ");
  CheckEnd(gSteerMaxRightV, right, mode == SteerCheck_RightTyped || mode == SteerCheck_RightCaptured,
           mode == SteerCheck_RightTyped, "The Max Right Steering Angle Value is invalid. The Range is : ");
}
