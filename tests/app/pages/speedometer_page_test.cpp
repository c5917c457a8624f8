// The speedometer page (tab 5, variant 1): READ of a speedometer module
// fills the Current column, COPY the New one; New edits commit on Tab,
// clipped to their ranges before they are stored; the Current column stays
// display-only.
#include <gtest/gtest.h>

#include "app/pages/speedometer_page.h"
#include "page_fixture.h"
#include "settings/settings_copy.h"
#include "settings/speedo_settings.h"
#include "settings/validate.h"

namespace {

// Drives the page through the UI harness and compares what its boxes show with what gSpeedoCur and
// gSpeedoNew hold. Module data reaches the Current column through CurSet_Show_Speedometer;
// Copy_SpeedoBlock and then NewSet_Show_Speedometer bring it to the New column. Typed text goes
// the other way, from a New edit into gSpeedoNew. The tests select tab 5 before they touch a
// control, and they reach both settings blocks directly as globals.
class SpeedometerPage : public PageTest {
 protected:
  static UiHandle P() { return Page(5, 1); }
  static std::string T(int id) { return Ui_GetText(P(), id); }
};

TEST_F(SpeedometerPage, ReadFillsTheCurrentColumnAndCopyMakesNewEqualToIt) {
  ReadModule("speedo-gen1-settings", 0x6F, Rx_Decode_Speedo);
  ASSERT_EQ(gProducts & 0x20, 0x20);
  Host({[] {
    SelectTab(5);
    ASSERT_TRUE(Ui_DialogShown(P()));
    CurSet_Show_Speedometer(P());
    struct Box {
      int cur, neu;
      const char* text;
    };
    // Only pairs with a fixed expected text stand here; the small axle and large transmission
    // gears are compared below, New against Current.
    const Box boxes[] = {
        {0x563, 0x564, "25.00"},  // wheel diameter
        {0x565, 0x568, "41.00"},  // large axle gear
        {0x56F, 0x570, "20.00"},  // small transmission gear
        {0x571, 0x572, "30.00"},  // sensor gear
        {0x573, 0x574, "50.00"},  // maximum speed
    };
    for (const Box& b : boxes) {
      EXPECT_EQ(T(b.cur), b.text) << b.cur;
      // Showing the Current column must not write the New one, which stays empty until the copy.
      EXPECT_EQ(T(b.neu), "") << b.neu;
    }
    EXPECT_TRUE(Ui_GetCheck(P(), 0x566));
    EXPECT_TRUE(Ui_GetCheck(P(), 0x56B));

    Copy_SpeedoBlock();
    NewSet_Show_Speedometer(P());
    for (const Box& b : boxes) EXPECT_EQ(T(b.neu), T(b.cur)) << b.neu;
    for (auto [cur, neu] : {std::pair{0x569, 0x56A}, {0x56D, 0x56E}}) EXPECT_EQ(T(neu), T(cur)) << neu;
    EXPECT_TRUE(Ui_GetCheck(P(), 0x567));
    EXPECT_TRUE(Ui_GetCheck(P(), 0x56C));
    Shot(P(), "speedometer_page");
  }});
}

TEST_F(SpeedometerPage, NewEditsAreClippedBeforeTheyAreStored) {
  Host({[] {
    SelectTab(5);
    struct Edit {
      int id;
      const char* typed;
      const char* shown;
      // A function, not a value: the field has to be read after Tab has stored the edit, while the
      // table is built before the first edit.
      std::function<Real()> field;
      Real stored;
    };
    const auto diameter = [] { return gSpeedoNew.WheelDiameterIn; };
    const auto largeAxle = [] { return Real(gSpeedoNew.NoOfTeethOnLargeAxleGear); };
    const auto smallAxle = [] { return Real(gSpeedoNew.NoOfTeethOnSmallAxleGear); };
    const auto largeTrans = [] { return Real(gSpeedoNew.NoOfTeethOnLargeTransmissionGear); };
    const auto smallTrans = [] { return Real(gSpeedoNew.NoOfTeethOnSmallTransmissionGear); };
    const auto sensorGear = [] { return Real(gSpeedoNew.NoOfTeethOnTransmissionSpeedSensorGear); };
    const auto maxSpeed = [] { return gSpeedoNew.MaxSpeed; };
    // Text without a number ends at the lower limit ("abc" gives 5). Tooth counts round halves to
    // even, so 12.5 gives 12 and 13.5 gives 14. The clip comes before any narrowing: 65546 cut to
    // 16 bits would be 10, yet 2000 is expected. Display rounding does not touch the stored value:
    // 20.125 shows as 20.12.
    const Edit edits[] = {
        {0x564, "200", "120.00", diameter, 120},       {0x564, "abc", "5.00", diameter, 5},
        {0x564, "20.125", "20.12", diameter, 20.125L}, {0x56A, "abc", "5.00", smallAxle, 5},
        {0x568, "12.5", "12.00", largeAxle, 12},       {0x568, "13.5", "14.00", largeAxle, 14},
        {0x568, "-1", "10.00", largeAxle, 10},         {0x572, "65546", "2000.00", sensorGear, 2000},
        {0x56E, "1e9", "2000.00", largeTrans, 2000},   {0x570, "499.6", "500.00", smallTrans, 500},
        {0x574, "150", "99.90", maxSpeed, 99.9L},      {0x574, "-3", "0.00", maxSpeed, 0},
    };
    for (const Edit& e : edits) {
      UiTest_SetEditText(e.id, e.typed);
      UiTest_Tab();
      // The box itself is rewritten on commit, so the user sees the value that was stored and not
      // the text typed.
      EXPECT_EQ(T(e.id), e.shown) << e.id << " " << e.typed;
      EXPECT_NEAR(static_cast<double>(e.field()), static_cast<double>(e.stored), 1e-12) << e.id << " " << e.typed;
    }
    // Typing alone changes nothing.
    UiTest_SetEditText(0x574, "12");
    // The last table row left 0 here, so a 12 would mean that typing alone had stored something.
    EXPECT_EQ(static_cast<double>(gSpeedoNew.MaxSpeed), 0.0);
    UiTest_Tab();
    EXPECT_NEAR(static_cast<double>(gSpeedoNew.MaxSpeed), 12.0, 1e-12);
    // Clipping is silent: none of the edits above may raise a message.
    EXPECT_TRUE(Msg_Recorded().empty());
  }});
}

// A value the page clips to a limit is one PROGRAM takes: page and validator
// share each limit, so the clip never lands a hair outside the check (the
// double 99.9 lies above the extended 99.9 the validator tests).
TEST_F(SpeedometerPage, ValuesClippedToTheirLimitsPassTheValidator) {
  // The validator is to judge a block read from a module, so that only the seven edits below can
  // make it refuse.
  ReadModule("speedo-gen1-settings", 0x6F, Rx_Decode_Speedo);
  Host({[] {
    SelectTab(5);
    Copy_SpeedoBlock();
    NewSet_Show_Speedometer(P());
    // The first pass puts all seven fields at their upper limits together, the second at their
    // lower ones.
    for (const char* typed : {"1e9", "-1e9"}) {
      for (int id : {0x564, 0x568, 0x56A, 0x56E, 0x570, 0x572, 0x574}) {
        UiTest_SetEditText(id, typed);
        UiTest_Tab();
      }
      Msg_ResetRecorder();
      EXPECT_EQ(Chk_Speedo_Std(gTxBuf), 1) << typed;
      EXPECT_TRUE(Msg_Recorded().empty()) << typed << ": " << (Msg_Recorded().empty() ? "" : Msg_Recorded()[0].text);
    }
  }});
}

TEST_F(SpeedometerPage, SensorBoxesStoreNewOnlyAndCurrentOnesIgnoreClicks) {
  // One Current flag on and one off, so the clicks below try to clear a tick as well as to set
  // one.
  gSpeedoCur.SpeedSensorInAxle = 1;
  Host({[] {
    SelectTab(5);
    CurSet_Show_Speedometer(P());
    UiTest_Click(0x567);
    UiTest_Click(0x56C);
    EXPECT_EQ(gSpeedoNew.SpeedSensorInAxle, 1);
    EXPECT_EQ(gSpeedoNew.SpeedSensorInTransmission, 1);
    UiTest_Click(0x566);
    UiTest_Click(0x56B);
    EXPECT_TRUE(Ui_GetCheck(P(), 0x566));
    EXPECT_FALSE(Ui_GetCheck(P(), 0x56B));
    EXPECT_EQ(gSpeedoCur.SpeedSensorInAxle, 1);
    EXPECT_EQ(gSpeedoCur.SpeedSensorInTransmission, 0);
    // A second click clears its own flag only; the two sensor boxes do not exclude each other.
    UiTest_Click(0x567);
    EXPECT_EQ(gSpeedoNew.SpeedSensorInAxle, 0);
    EXPECT_EQ(gSpeedoNew.SpeedSensorInTransmission, 1);
  }});
}

}  // namespace
