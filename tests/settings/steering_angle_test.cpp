// Steering-angle range checks: messages and corrections per mode.
#include <gtest/gtest.h>

#include "platform/sys/message_box.h"
#include "settings/steering_angle.h"
#include "helper_fixture.h"
#include "settings/settings_records.h"

namespace {

// The limits themselves are outside the accepted range: 1.25 raises this message and 1.26 does
// not.
const std::string kStraightMsg =
    "The Straight/Center Steering Angle Value is Out of Range. The Range is: 1.250 Though 3.750";

class SteerAngle : public HelperFixture {
 protected:
  // Steer_Angle_Check reads these three globals and writes its corrections back into them.
  static void Set(Real left, Real straight, Real right) {
    gSteerMaxLeftV = left, gSteerStraightV = straight, gSteerMaxRightV = right;
  }
  // Checks the title and flags of each recorded message and returns the texts. It does not empty
  // the recorder, so a caller that runs several checks must reset it between them.
  static std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) {
      EXPECT_EQ(r.title, " ");
      EXPECT_EQ(r.flags, MsgBox_Ok | MsgBox_IconInformation);
      t.push_back(r.text);
    }
    return t;
  }
};

TEST_F(SteerAngle, ChecksByMode) {
  struct Case {
    int32_t mode;
    Real left, straight, right;
    Real left2, straight2, right2;
    std::string message;  // empty: none
  };
  // The low byte of the mode picks the value: 1 left, 2 straight, 3 right. Adding 0x100 still
  // reports a bad value but leaves it as it is. A corrected straight value becomes 2.5, and a
  // corrected end lands 0.001 inside the limit it crossed, so left 2.0 becomes 1.869 and right 5.0
  // becomes 4.994.
  const Case cases[] = {
      // Straight value: strictly between 1.25 and 3.75.
      {2, 1.0L, 1.25L, 3.2L, 1.0L, 2.5L, 3.2L, kStraightMsg},
      {2, 1.0L, 1.26L, 3.2L, 1.0L, 1.26L, 3.2L, ""},
      {0x102, 5.0L, 4.0L, 3.0L, 5.0L, 4.0L, 3.0L, kStraightMsg},
      // Left end below the centre: 0.005 .. 1.870.
      {1, 1.0L, 2.5L, 3.2L, 1.0L, 2.5L, 3.2L, ""},
      {1, 2.0L, 2.5L, 3.2L, 1.869L, 2.5L, 3.2L,
       "The Max Left Steering Angle Value is Invalid. The Range is : 0.005 Though 1.870"},
      {1, 0.0L, 2.5L, 3.2L, 0.006L, 2.5L, 3.2L,
       "The Max Left Steering Angle Value is Invalid. The Range is : 0.005 Though 1.870"},
      // An end equal to the centre counts as above it.
      {1, 2.5L, 2.5L, 3.2L, 3.131L, 2.5L, 3.2L,
       "The Max Left Steering Angle Value is Invalid. The Range is : 3.130 Though 4.995"},
      {0x101, 2.0L, 2.5L, 3.2L, 2.0L, 2.5L, 3.2L,
       "The Max Left Steering Angle Value is Invalid. The Range is : 0.005 Though 1.870"},
      // Right end above the centre: 3.130 .. 4.995.
      {3, 1.0L, 2.5L, 3.2L, 1.0L, 2.5L, 3.2L, ""},
      {3, 1.0L, 2.5L, 3.1L, 1.0L, 2.5L, 3.131L,
       "The Max Right Steering Angle Value is invalid. The Range is : 3.130 Though 4.995"},
      {3, 1.0L, 2.5L, 5.0L, 1.0L, 2.5L, 4.994L,
       "The Max Right Steering Angle Value is invalid. The Range is : 3.130 Though 4.995"},
      {0x103, 1.0L, 2.5L, 5.0L, 1.0L, 2.5L, 5.0L,
       "The Max Right Steering Angle Value is invalid. The Range is : 3.130 Though 4.995"},
      // Other modes: silent, nothing changes.
      {0, 2.0L, 1.0L, 5.0L, 2.0L, 1.0L, 5.0L, ""},
      {4, 2.0L, 1.0L, 5.0L, 2.0L, 1.0L, 5.0L, ""},
  };
  for (const Case& c : cases) {
    // Without the reset, messages of earlier cases would be counted for this one.
    Msg_ResetRecorder();
    Set(c.left, c.straight, c.right);
    Steer_Angle_Check(c.mode);
    const std::string where = "mode " + std::to_string(c.mode) + " left " + std::to_string((double)c.left);
    // All three values are compared in each case, so a check that alters a value it was not asked
    // about also fails.
    EXPECT_NEAR((double)gSteerMaxLeftV, (double)c.left2, 1e-12) << where;
    EXPECT_NEAR((double)gSteerStraightV, (double)c.straight2, 1e-12) << where;
    EXPECT_NEAR((double)gSteerMaxRightV, (double)c.right2, 1e-12) << where;
    const auto texts = Texts();
    if (c.message.empty()) {
      EXPECT_TRUE(texts.empty()) << where;
    } else {
      // Stops the test here, because reading texts[0] from an empty list would be undefined.
      ASSERT_EQ(texts.size(), 1u) << where;
      EXPECT_EQ(texts[0], c.message) << where;
    }
  }
}

TEST_F(SteerAngle, CapturedStraightValueIsCentreOfEndRanges) {
  // The straight value stays 4.0 V and the end checks use it as centre.
  Set(2.0L, 4.0L, 3.0L);
  // The end ranges reach from 0.630 to 2.495 V either side of the centre. Right 3.0 is below the
  // centre 4.0, so the lower side applies: 4.0 - 2.495 = 1.505 up to 4.0 - 0.630 = 3.370.
  Steer_Angle_Check(0x103);
  ASSERT_EQ(Texts().size(), 0u);  // right 3.0 lies in 1.505 .. 3.370
  // 4.0 is above the 3.75 limit, yet with 0x100 added it is kept and not set to 2.5.
  Steer_Angle_Check(0x102);
  EXPECT_EQ(gSteerStraightV, 4.0L);
}

}  // namespace
