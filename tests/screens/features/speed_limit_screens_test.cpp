// The speed limits 3 and 4 and 5 and 6 screens in both layouts, their
// refreshes, the speed 1-to-2 transitions screen, and the capture of speeds
// 3 to 6 against the simulator.
#include <cmath>
#include <string>

#include "foundation/format_mask.h"
#include "link/module_identity.h"
#include "screens/features/speed_limit_screens.h"
#include "screens/features/speed_transitions.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "screens/tuning_assistant/velomance_tuning.h"
#include "app/main_commands.h"
#include "app/pages/speed_page_state.h"
#include "commands/module_roads.h"
#include "settings/capture_handover.h"
#include "settings/input_range.h"
#include "settings/shared_inputs.h"

namespace {

// New ids of the first speed of each screen (speed 3 or 5) and the second.
struct NewIds {
  // Box numbers of the New column. The onHz, offHz, onDelay and offDelay boxes do double duty:
  // with the algorithm box ticked the same four show frequency, Kp, Ki and Kd.
  int enable, algorithm, apps1, onHz, offHz, onDelay, offDelay, activation, capture;
};
// Row 0 is speed 3 and row 1 speed 4, in the order of the NewIds fields. A number has meaning just
// within its own screen: 0x6C3 is speed 3's offDelay box here and speed 5's algorithm box in k56.
constexpr NewIds k34[2] = {{0x6A8, 0x6A6, 0x6BB, 0x6C6, 0x6C5, 0x6C4, 0x6C3, 0x6C2, 0x6C7},
                           {0x6C9, 0x6D0, 0x6DF, 0x6E2, 0x6E4, 0x6E6, 0x6E8, 0x6EA, 0x6CE}};
constexpr NewIds k56[2] = {{0x6AF, 0x6C3, 0x6BC, 0x6C1, 0x6CA, 0x6CE, 0x6D4, 0x6D6, 0x6C2},
                           {0x6E0, 0x6C6, 0x6E3, 0x6EC, 0x6ED, 0x6EE, 0x6EF, 0x6F0, 0x6FB}};

class SpeedLimits : public TuningTest {
 protected:
  // The base set-up runs first, then the tuning and page state are cleared so that nothing typed
  // in an earlier test carries over. The pedal spans 0.5 to 4.5 V here; the capture tests replace
  // it with 0 to 5 V.
  void SetUp() override {
    TuningTest::SetUp();
    Velomance_ResetState();
    SpeedPage_ResetState();
    gIdleApps1V = gIdleApps2V = 0.5L;
    gWOTApps1V = gWOTApps2V = 4.5L;
  }
  // A Gen 2 joystick-input module (switch off) with speeds 3 to 6, all on.
  static void Module(bool reverse) {
    // The feature flags come before Limits_Init. A test that changes the wide-band flag after
    // calling Module has to call Limits_Init(0) again.
    gGen2Product = 1;
    gPfArdo_JoyStickApps = gPfArdo_4thSpeed = gPfArdo_Velomance = 1;
    gPfArdo_ForwAndRevSpeedsForSpeeds18 = reverse ? 1 : 0;
    for (ArdoSettings* s : {&gArdoCur, &gArdoNew}) {
      s->EnableSpeed3Limit = s->EnableSpeed4Limit = s->Xds2EnableSpeed5 = s->Xds2EnableSpeed6 = 1;
      // Both records start at 500 Hz, a value inside the limits, so a later check for 500 in the
      // Current record proves that typing in the New column did not reach it.
      s->SpeedLimit3OnHz = s->SpeedLimit4OnHz = s->Xds2SpeedLimit5OnHz = s->Xds2SpeedLimit6OnHz = 500;
    }
    // The argument 0 goes with the New record and 1 with the Current one, as the pairs in the
    // refresh test below show.
    Limits_Init(0);
  }
};

// One screen variant to run a test body against. The bodies compare ids with k34 to decide whether
// to check the fields of speed 3 or those of speed 5.
struct Layout {
  const char* name;
  int (*open)(UiHandle);
  const NewIds* ids;
  // Handed to Module, so the feature flag agrees with the screen opened: the _Screen functions are
  // the layouts with reverse sets, the _Screen2 functions those without.
  bool reverse;
};
const Layout kLayouts[] = {{"3, 4 with reverse", ArdoSpd34_Screen, k34, true},
                           {"3, 4 forward", ArdoSpd34_Screen2, k34, false},
                           {"5, 6 with reverse", ArdoSpd56_Screen, k56, true},
                           {"5, 6 forward", ArdoSpd56_Screen2, k56, false}};

TEST_F(SpeedLimits, TypedValuesAreClippedInEveryLayout) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    // Speeds 5 and 6 go out on a period inside the limits: 1950 Hz is 32.05
    // ticks of 16 us, 32 would read back as 1953.125 Hz, so the box holds 33
    // ticks, 1893.939 Hz.
    const bool s34 = l.ids == k34;
    // The upper limit is 1950 Hz on both screens, but the highest value a box ends up with
    // differs, so the expected text and the stored number are chosen together.
    const char* const top = s34 ? "1950.000" : "1893.939";
    const Real topHz = s34 ? 1950.0L : 62500.0L / 33.0L;
    Module(l.reverse);
    gPfArdo_PWMApps = 0;
    const NewIds* ids = l.ids;
    Run(l.open, {[=] {
                   EXPECT_EQ(UiTest_Caption().rfind("Ardo1 - Speed Limits ", 0), 0u);
                   UiTest_Type(ids[0].onHz, "2500");
                   EXPECT_EQ(UiTest_Text(ids[0].onHz), top);
                   UiTest_Type(ids[1].onHz, "abc");
                   // Text that is no number is not refused; it ends at the lower limit, 1 Hz.
                   EXPECT_EQ(UiTest_Text(ids[1].onHz), "1.000");
                   UiTest_Type(ids[0].activation, "5");
                   EXPECT_EQ(UiTest_Text(ids[0].activation), "10.000");
                   UiTest_Type(ids[1].activation, "1000000");
                   // The activation delay runs from 10 to 655350. The entries 5 and 1000000 lie
                   // outside it on either side, and each lands on the nearer end.
                   EXPECT_EQ(UiTest_Text(ids[1].activation), "655350.000");
                   // Off above On becomes On while the algorithm is off.
                   UiTest_Type(ids[0].offHz, "3000");
                   // On was set to its top value a few steps earlier, so the 3000 typed here is
                   // bounded by that On and both boxes show the same text.
                   EXPECT_EQ(UiTest_Text(ids[0].offHz), top);
                   gPfArdo_PWMApps = 1;  // a PWM pedal: the APPS boxes take percent
                   UiTest_Type(ids[0].apps1, "99");
                   EXPECT_EQ(UiTest_Text(ids[0].apps1), "95.000");
                   UiTest_Type(ids[1].apps1, "3");
                   EXPECT_EQ(UiTest_Text(ids[1].apps1), "5.000");
                 },
                 [] { UiTest_Key(UiKey_Escape); }});
    // Checked after Escape has closed the screen: the typed values stay in the New record, so
    // Escape does not undo them.
    EXPECT_NEAR(s34 ? gArdoNew.SpeedLimit3OnHz : gArdoNew.Xds2SpeedLimit5OnHz, topHz, 1e-9L);
    EXPECT_NEAR(s34 ? gArdo_OldSpeedLimit3ONHz : gArdo_Xds2OldSpeedLimit5ONHz, topHz, 1e-9L) << "the kept store follows";
    // The box takes percent but the record holds volts, so the 99 typed, clipped to 95, is
    // expected as the volts of 95 percent.
    EXPECT_EQ(s34 ? gArdoNew.SpeedLimit3Apps1V : gArdoNew.Xds2SpeedLimit5Apps1V, Pct_To_Volts(95));
    EXPECT_EQ(s34 ? gArdoCur.SpeedLimit3OnHz : gArdoCur.Xds2SpeedLimit5OnHz, 500) << "Current untouched";
    gPfArdo_PWMApps = 0;
  }
}

// A typed Off above On becomes On; an On typed below Off leaves Off as it
// was, though the focus passes through the Off box on its way (it is not
// taken again and clipped to the new On).
TEST_F(SpeedLimits, AnOnTypedBelowOffLeavesOffAsItWas) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    Module(l.reverse);
    // Speed 3 and speed 5 both get the value, so one body serves all four layouts; the screen
    // under test reads the one that belongs to it.
    gArdoNew.SpeedLimit3OffHz = gArdoNew.Xds2SpeedLimit5OffHz = 50.65L;
    const NewIds* ids = l.ids;
    Run(l.open, {[=] {
                   EXPECT_EQ(UiTest_Text(ids[0].offHz), "50.650");
                   UiTest_Type(ids[0].onHz, "1");
                   EXPECT_EQ(UiTest_Text(ids[0].onHz), "1.000");
                   EXPECT_EQ(UiTest_Text(ids[0].offHz), "50.650");
                   // Raising On above Off again must not bring a changed Off to light: had the On
                   // of 1 Hz clipped it, the box would now show 1.000.
                   UiTest_Type(ids[0].onHz, "150");
                   EXPECT_EQ(UiTest_Text(ids[0].offHz), "50.650");
                 },
                 [] { UiTest_Click(0x77F); }});
    const Real off = l.ids == k34 ? gArdoNew.SpeedLimit3OffHz : gArdoNew.Xds2SpeedLimit5OffHz;
    // Compared exactly, because an Off that was never taken again has gone through no rounding or
    // conversion.
    EXPECT_EQ(off, 50.65L);
  }
}

// With the wide-band speed input the module is sent the period of a
// quarter of the frequency, in 16 bits of 16 us ticks: 65,535 ticks are
// 3.815 Hz. A frequency below that is held as 3.815 Hz, not sent as a
// period whose low 16 bits come back as 4.68 Hz.
TEST_F(SpeedLimits, AWideBandModuleHoldsNoFrequencyBelowItsLongestPeriod) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    Module(l.reverse);
    gXds1WideBandSpeedSensorONEnabled = 1;
    // Module already ran Limits_Init, but before the wide-band flag was set, so the limits are
    // worked out again with the flag on.
    Limits_Init(0);
    const NewIds* ids = l.ids;
    Run(l.open, {[=] {
                   UiTest_Type(ids[0].onHz, "1");
                   // A quarter of 1 Hz is 0.25 Hz, a period of 250,000 ticks. Its low 16 bits are
                   // 53,392, which would read back as 4 * 62500 / 53392 = 4.68 Hz; the box goes to
                   // the longest period that fits instead.
                   EXPECT_EQ(UiTest_Text(ids[0].onHz), "3.815");
                   UiTest_Type(ids[0].offHz, "2");
                   EXPECT_EQ(UiTest_Text(ids[0].offHz), "3.815");
                   UiTest_Type(ids[1].onHz, "5");
                   // A quarter of 5 Hz is 1.25 Hz, or 50,000 ticks, which fits in 16 bits.
                   EXPECT_EQ(UiTest_Text(ids[1].onHz), "5.000") << "a period that fits keeps the typed value";
                 },
                 [] { UiTest_Key(UiKey_Escape); }});
    const double held = 4 * 62500.0 / 65535;
    EXPECT_NEAR(static_cast<double>(l.ids == k34 ? gArdoNew.SpeedLimit3OnHz : gArdoNew.Xds2SpeedLimit5OnHz), held,
                1e-12);
    // Module does not set this flag, so it is cleared here before the next layout calls Module and
    // its Limits_Init.
    gXds1WideBandSpeedSensorONEnabled = 0;
  }
}

TEST_F(SpeedLimits, AlgorithmSwitchSwapsTheFourFieldsAndBringsThemBack) {
  Module(true);
  // The limits are given both in the New record and in the kept store, with the same numbers. The
  // tuning values get numbers of their own, so the text of the four boxes tells which set is
  // showing.
  gArdoNew.SpeedLimit3OnHz = 100, gArdoNew.SpeedLimit3OffHz = 90;
  gArdoNew.SpeedLimit3OnDelayMs = 50, gArdoNew.SpeedLimit3OffDelayMs = 60;
  gArdo_OldSpeedLimit3ONHz = 100, gArdo_OldSpeedLimit3OFFHz = 90;
  gArdo_OldSpeedLimit3ONDelayMs = 50, gArdo_OldSpeedLimit3OFFDelayMs = 60;
  gArdo_Velomance3Hz = 200, gArdo_Velomance3Kp = 300, gArdo_Velomance3Ki = 400, gArdo_Velomance3Kd = 500;
  // The index is the speed less one, so 2 is speed 3. The four values stand in the order of the
  // boxes: frequency, Kp, Ki, Kd.
  gArdo_RevVelomancePreserve[2] = {210, 310, 410, 510};
  const NewIds& i = k34[0];
  auto four = [=] {
    return UiTest_Text(i.onHz) + " " + UiTest_Text(i.offHz) + " " + UiTest_Text(i.onDelay) + " " +
           UiTest_Text(i.offDelay);
  };
  Run(ArdoSpd34_Screen,
      {[=] {
         EXPECT_EQ(UiTest_Text(0x6B2), "Spd 3 (Off)  [Hz]");
         UiTest_Click(i.algorithm);
         // Ticking the algorithm puts the tuning values into the four boxes and changes the label
         // of the Off row to the gain. The limits stay behind in the kept store.
         EXPECT_EQ(four(), "200.000 300.000 400.000 500.000");
         EXPECT_EQ(UiTest_Text(0x6B2), " Kp - Gain ");
         UiTest_Type(i.offHz, "1000");  // Kp: up to 65535, not bounded by On
         EXPECT_EQ(UiTest_Text(i.offHz), "1000.000");
         UiTest_Click(i.algorithm);
         // Back to the limits: Off is 90 again, so the 1000 typed as Kp in the same box went to
         // the tuning store and not to the kept Off limit.
         EXPECT_EQ(four(), "100.000 90.000 50.000 60.000");
         UiTest_Click(i.algorithm);
         // The third click leaves the algorithm on, and Kp returns with the typed 1000 rather than
         // the 300 it began with.
         EXPECT_EQ(four(), "200.000 1000.000 400.000 500.000");
       },
       [] { UiTest_Click(0x77F); }});
  EXPECT_EQ(gArdo_Velomance3Kp, 1000);
  EXPECT_EQ(gArdo_OldSpeedLimit3OFFHz, 90);
  // An odd number of switches ends with the algorithm on, so the Off field of the reverse set
  // holds its preserved Kp, 310.
  EXPECT_EQ(gArdoNew.Xds2SeparateForwRevSpeedLimits[2].OffHz, 310) << "the reverse set follows its speed";
}

TEST_F(SpeedLimits, WithoutTheTuningFeatureNeitherSpeedHasItsAlgorithmBox) {
  Module(false);
  gPfArdo_Velomance = 0;
  // The records say the algorithm is on for speeds 4 and 6, so the boxes must come up unticked
  // because the feature is missing and not because the setting was off.
  gArdoNew.Velomance4AlgorithmTurnedON = gArdoNew.Xds2Velomance6AlgorithmTurnedON = 1;
  for (int (*open)(UiHandle) : {ArdoSpd34_Screen2, ArdoSpd56_Screen2}) {
    const NewIds* ids = open == ArdoSpd34_Screen2 ? k34 : k56;
    Run(open, {[=] {
                 for (int k = 0; k < 2; ++k) {
                   EXPECT_FALSE(UiTest_Enabled(ids[k].algorithm)) << k;
                   EXPECT_FALSE(UiTest_Checked(ids[k].algorithm)) << k;
                 }
                 UiTest_Key(UiKey_Escape);
               }});
  }
}

TEST_F(SpeedLimits, CanReverseBoxesExcludeEachOther) {
  Module(false);
  gPfArdo_T6Truck = 1;
  Run(ArdoSpd34_Screen2, {[] {
                            UiTest_Click(0x6FF);
                            EXPECT_EQ(gArdoNew.Xds2CANBasedReverseSpeedSpeedLimit4On, 1);
                            EXPECT_EQ(gArdoNew.Xds2CANBasedReverseSpeedSpeedLimit3On, 0);
                            // Ticking the box of speed 3 clears speed 4 in the record and on the
                            // screen, so at most one of the two is on.
                            UiTest_Click(0x6FE);
                            EXPECT_EQ(gArdoNew.Xds2CANBasedReverseSpeedSpeedLimit3On, 1);
                            EXPECT_EQ(gArdoNew.Xds2CANBasedReverseSpeedSpeedLimit4On, 0);
                            EXPECT_FALSE(UiTest_Checked(0x6FF));
                            // Unticking speed 3 does not give the choice back to speed 4: both end
                            // up off.
                            UiTest_Click(0x6FE);
                            EXPECT_FALSE(UiTest_Checked(0x6FF));
                            EXPECT_EQ(gArdoNew.Xds2CANBasedReverseSpeedSpeedLimit3On, 0);
                          },
                          [] { UiTest_Key(UiKey_Escape); }});
}

TEST_F(SpeedLimits, NoFourthSpeedTurnsSpeedFourOff) {
  Module(false);
  gPfArdo_4thSpeed = 0;
  Run(ArdoSpd34_Screen2, {[] {
                            for (int id : {0x6C8, 0x6C9}) {
                              EXPECT_FALSE(UiTest_Enabled(id));
                              EXPECT_FALSE(UiTest_Checked(id));
                            }
                            EXPECT_EQ(UiTest_Text(k34[1].onHz), "N/A");
                            EXPECT_FALSE(UiTest_Enabled(k34[1].capture));
                            EXPECT_TRUE(UiTest_Enabled(k34[0].capture));
                            UiTest_Key(UiKey_Escape);
                          }});
  // Module had turned both flags on. Opening the screen without the feature clears them in both
  // records, Current included, unlike the frequency clips, which leave Current as READ gave it.
  EXPECT_EQ(gArdoCur.EnableSpeed4Limit, 0);
  EXPECT_EQ(gArdoNew.EnableSpeed4Limit, 0);
}

TEST_F(SpeedLimits, RefreshWithoutTheScreenChangesOnlyTheSettings) {
  Module(true);
  // The Current column only shows its clips (Current holds what READ
  // gave); the New column stores them.
  struct Side {
    // A reference, so the loop over temporary Side values still writes to the real records.
    ArdoSettings& copy;
    int limits;
    void (*refresh34)(UiHandle);
    void (*refresh56)(UiHandle);
    Real after;
  };
  for (const Side& c : {Side{gArdoCur, 1, ArdoSpd34_Refresh, ArdoSpd56_Refresh, 5000},
                        Side{gArdoNew, 0, ArdoSpd34_Refresh2, ArdoSpd56_Refresh2, 1950}}) {
    c.copy.SpeedLimit3OnHz = 5000;
    // Index 4 is the reverse set of speed 5. It is out of range like speed 3 above, so the refresh
    // of each screen has something to clip.
    c.copy.Xds2SeparateForwRevSpeedLimits[4].OnHz = 5000;
    c.copy.Xds2SeparateForwRevSpeedLimits[4].Apps1V = 2;
    c.copy.Xds2SeparateForwRevSpeedLimits[4].Apps2V = 0;
    Limits_Init(c.limits);
    // The handle 0 means no window is open: the refresh has no boxes to fill and its effect on the
    // record is all that can be checked.
    c.refresh34(0);
    c.refresh56(0);
    EXPECT_EQ(c.copy.SpeedLimit3OnHz, c.after);
    // The refresh brings the stored reverse frequency to the plain limit of 1950, whereas 2500
    // typed for speed 5 goes on to the period inside the limit, 1893.939.
    EXPECT_EQ(c.copy.Xds2SeparateForwRevSpeedLimits[4].OnHz, c.after);
    // The APPS2 beside APPS1 is only shown: the field keeps what it held.
    EXPECT_EQ(c.copy.Xds2SeparateForwRevSpeedLimits[4].Apps2V, 0);
  }
}

TEST_F(SpeedLimits, TitlesShowTheLimitsAsVehicleSpeeds) {
  Module(true);
  gPfArdo_MaxSpdHzAndMphCapture = 1;
  // With 256 and 100 the title shows a hundredth of the frequency: 520 Hz becomes 5.2 and 210 Hz
  // becomes 2.1. The first figure is the forward limit and the second the reverse one.
  gSpeedConvMul = 256;
  gSpeedConvDiv = 100;
  gArdoNew.SpeedLimit3OnHz = 520;
  gArdoNew.Xds2SeparateForwRevSpeedLimits[2].On = 1;
  gArdoNew.Xds2SeparateForwRevSpeedLimits[2].OnHz = 210;
  Run(ArdoSpd34_Screen, {[] {
                           EXPECT_EQ(UiTest_Text(0x6F3), "Speed 3 - 5.2  [mph] / 2.1  [mph]");
                           UiTest_Key(UiKey_Escape);
                         }});
}

// ---- Edited on the screens, programmed, read back ----

TEST_F(SpeedLimits, ProgrammedSpeedsThreeToSixReadBack) {
  Start("ardo-s2-speeds");
  gCorvanHighSpeed = 0;
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << (Texts().empty() ? "" : Texts()[0]);
  Main_Copy(0);
  gArdoNew.EnableSpeed3Limit = gArdoNew.EnableSpeed4Limit = gArdoNew.Xds2EnableSpeed5 = gArdoNew.Xds2EnableSpeed6 = 1;
  // Set after the read, because reading a module can leave the joystick switch on, as the PWM
  // pedal test below requires it to.
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
  gPfArdo_Velomance = 1;
  // Speeds 3 to 6 are edited on the layouts with reverse sets, so the module read has to have that
  // feature.
  ASSERT_EQ(gPfArdo_ForwAndRevSpeedsForSpeeds18, 1);
  Run(ArdoSpd34_Screen, {[] {
                           UiTest_Type(k34[0].onHz, "600");
                           UiTest_Type(k34[1].activation, "2000");
                           UiTest_Type(k34[1].onDelay, "250");
                           UiTest_Key(UiKey_Escape);
                         }});
  Run(ArdoSpd56_Screen, {[] {
                           UiTest_Type(k56[0].onHz, "700");
                           UiTest_Type(k56[1].offDelay, "300");
                           UiTest_Key(UiKey_Escape);
                         }});
  const Real want[] = {600, 2000, 250, 700, 300};
  const Real got[] = {gArdoNew.SpeedLimit3OnHz, gArdoNew.Speed4ActivationDelayMs, gArdoNew.SpeedLimit4OnDelayMs,
                      gArdoNew.Xds2SpeedLimit5OnHz, gArdoNew.Xds2SpeedLimit6OffDelayMs};
  // Proves that the typed values reached the New record unchanged before anything is sent, so a
  // difference found later comes from the trip to the module and back.
  for (size_t k = 0; k < 5; ++k) ASSERT_EQ(got[k], want[k]) << k;
  Msg_ResetRecorder();
  ASSERT_TRUE(Program_Module(RoadScreens{})) << (Texts().empty() ? "" : Texts()[0]);
  // The Current record is emptied first, so the values compared below can come from the second
  // read alone.
  gArdoCur = ArdoSettings{};
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << (Texts().empty() ? "" : Texts()[0]);
  // The comparison allows half a percent for the rounding to whole periods: 700 Hz returns as
  // 702.247, 2.247 away where 3.5 is allowed, and 600 Hz returns as 600.962 from 104 ticks.
  const Real back[] = {gArdoCur.SpeedLimit3OnHz, gArdoCur.Speed4ActivationDelayMs, gArdoCur.SpeedLimit4OnDelayMs,
                       gArdoCur.Xds2SpeedLimit5OnHz, gArdoCur.Xds2SpeedLimit6OffDelayMs};
  // Frequencies travel as periods of 16 us: 700 Hz comes back as 62500 / 89.
  for (size_t k = 0; k < 5; ++k)
    EXPECT_NEAR(static_cast<double>(back[k]), static_cast<double>(want[k]), 0.005 * static_cast<double>(want[k])) << k;
}

// A PWM pedal with the joystick switch on: each APPS1 box shows percent of
// the volts the joystick's scale gives back, and its text typed again keeps
// the threshold; a typed percentage is held as the scaled volts of that
// percentage.
TEST_F(SpeedLimits, APwmJoysticksApps1BoxesTakeBackWhatTheyShow) {
  Start("ardo-s2-speeds-pwm");
  gCorvanHighSpeed = 0;
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << (Texts().empty() ? "" : Texts()[0]);
  Main_Copy(0);
  // The profile has to give this combination of a PWM pedal, the joystick switch on and percent
  // throttle off; with another one the boxes need not go through the joystick's scale.
  ASSERT_NE(gPfArdo_PWMApps, 0);
  ASSERT_NE(gArdo_Xds1JoyStickAPPSTurnedONEnabled, 0);
  ASSERT_EQ(gPfArdo_PctThrottleEnabled, 0);
  ArdoSettings& n = gArdoNew;
  n.EnableSpeed3Limit = n.EnableSpeed4Limit = n.Xds2EnableSpeed5 = n.Xds2EnableSpeed6 = 1;
  n.SpeedLimit3Apps1V = n.SpeedLimit4Apps1V = n.Xds2SpeedLimit5Apps1V = n.Xds2SpeedLimit6Apps1V = Input_Scale(1.7L);
  struct Screen {
    int (*open)(UiHandle);
    const NewIds* ids;
    // Pointers into the New record, so each check after typing sees what the screen has just
    // stored.
    Real* apps1[2];
  };
  const Screen screens[] = {{ArdoSpd34_Screen, k34, {&n.SpeedLimit3Apps1V, &n.SpeedLimit4Apps1V}},
                            {ArdoSpd56_Screen, k56, {&n.Xds2SpeedLimit5Apps1V, &n.Xds2SpeedLimit6Apps1V}}};
  for (const Screen& sc : screens) {
    Run(sc.open, {[&sc] {
                    for (int k = 0; k < 2; ++k) {
                      SCOPED_TRACE(k);
                      const int box = sc.ids[k].apps1;
                      const Real before = *sc.apps1[k];
                      const std::string shown = UiTest_Text(box);
                      // From record to box the joystick's scale is undone first and the volts then
                      // become percent. A typed percentage takes the opposite way, to volts and
                      // then through Input_Scale.
                      EXPECT_EQ(shown, Format_Mask(Volts_To_Pct(Input_ScaleShown(before)), "####0.000"));
                      UiTest_Type(box, shown);
                      // The text has three decimals, so working the threshold out from it again
                      // could shift it slightly. Typing the shown text must leave the held value
                      // exactly as it was.
                      EXPECT_EQ(*sc.apps1[k], before) << shown;
                    }
                    UiTest_Type(sc.ids[0].apps1, "50");
                    EXPECT_EQ(*sc.apps1[0], Input_Scale(Pct_To_Volts(50)));
                    UiTest_Key(UiKey_Escape);
                  }});
  }
}

// ---- Speed 1-to-2 transitions ----

TEST_F(SpeedLimits, TransitionSpeedsKeepWithinTheSpeedLimits) {
  struct Case {
    Real t1;  // New T1 before
    int box;
    const char* typed;
    const char* shown;
  };
  // S1 = 100 Hz, S2 = 200 Hz: T1 within 20 .. 188.235, T2 within 1.0625 T1
  // .. 4 T1 and at most 200.
  const Case cases[] = {{50, 0x755, "10", "20.000"},  {50, 0x755, "195", "188.235"}, {50, 0x757, "40", "53.125"},
                        {50, 0x757, "300", "200.000"}, {50, 0x757, "150", "150.000"}, {30, 0x757, "150", "120.000"}};
  // Each pass sets all the values again, since an entry stays in the record after Escape. The
  // bounds trace as 200 / 1.0625 = 188.235, 50 * 1.0625 = 53.125 and 4 * 30 = 120; for 300 typed
  // at T1 = 50, 4 * T1 and S2 are both 200.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box) + " " + c.typed);
    gArdoNew.SpeedLimit1OnHz = 100;
    gArdoNew.SpeedLimit2OnHz = 200;
    gArdoNew.Speed1To2TransitionsTurnedON = 1;
    gArdoNew.Speed1To2TransitionsTransitionsSpeed1 = c.t1;
    gArdoNew.Speed1To2TransitionsTransitionsSpeed2 = 100;
    Run(SpeedTransitions_Screen, {[&c] {
                                    EXPECT_EQ(UiTest_Caption(), "Speed 1 and 2 Transitions");
                                    UiTest_Type(c.box, c.typed);
                                    EXPECT_EQ(UiTest_Text(c.box), c.shown);
                                    UiTest_Key(UiKey_Escape);
                                  }});
  }
  // Opening re-clips what lies outside the limits; the box off shows N/A.
  gArdoNew.SpeedLimit2OnHz = 100;  // lowered on the page: T1 at most 94.118
  // T1 falls to 100 / 1.0625 = 94.118. That leaves T2 a single value, since 1.0625 * T1 and S2 are
  // both 100, so the 120 left by the last case becomes 100.
  gArdoNew.Speed1To2TransitionsTransitionsSpeed1 = 150;
  Run(SpeedTransitions_Screen, {[] {
                                  EXPECT_EQ(UiTest_Text(0x755), "94.118");
                                  EXPECT_EQ(UiTest_Text(0x757), "100.000");
                                  EXPECT_EQ(UiTest_Text(0x754), "N/A") << "Current is off";
                                  UiTest_Click(0x753);
                                  EXPECT_EQ(UiTest_Text(0x755), "N/A");
                                  EXPECT_FALSE(UiTest_Enabled(0x757));
                                  UiTest_CloseBox();
                                }});
  EXPECT_EQ(gArdoNew.Speed1To2TransitionsTurnedON, 0);
  // The box showed N/A once the feature was off, but the clipped T1 stays in the record.
  EXPECT_NEAR(static_cast<double>(gArdoNew.Speed1To2TransitionsTransitionsSpeed1), 100 / 1.0625, 1e-9);
}

// ---- The capture of speeds 3 to 6 ----

class SpeedLimitCapture : public SpeedLimits {
 protected:
  // The percent-throttle module identified; speed 3 on; a pedal of 0 to
  // 5 V, so that a raw count of 1991 of 4096 is the A/D count 500.
  void Identify(const std::string& profile) {
    // The module is identified first and the pedal, speeds and flags are set afterwards, so what
    // the tests rely on is not overwritten by the identification.
    Start(profile);
    ASSERT_EQ(Ecm_IdentifyAgain(0), IdentResult::Identified);
    Msg_ResetRecorder();
    gIdleApps1V = gIdleApps2V = 0;
    gWOTApps1V = gWOTApps2V = 5;
    gArdoNew.EnableSpeed3Limit = gArdoNew.EnableSpeed4Limit = gArdoNew.Xds2EnableSpeed5 = 1;
    // With a value other than 0 the capture goes through the tuning window, as the last failure
    // case does.
    gSpeedConvMul = 0;  // the tuning window is not used
    gXds1WideBandSpeedSensorONEnabled = 0;
    gPfArdo_Velomance = 1;  // the main block's word, which READ would decode
    // The first number is the raw pedal count and the last the speed period: 625 ticks of 16 us
    // are 62500 / 625 = 100 Hz.
    Sim_SetLiveSample(0x65, SimLiveSample{1991, 1000, 625});
  }
  // A snapshot of what a capture of speed 3 can change: the limits, the tuning store, the kept On
  // limit and the pedal count. A new field written by the capture belongs here too, or the failure
  // test will not notice it.
  static std::vector<Real> Speed3() {
    return {gArdoNew.SpeedLimit3Apps1V,  gArdoNew.SpeedLimit3OnHz,   gArdoNew.SpeedLimit3OffHz,
            gArdoNew.SpeedLimit3OnDelayMs, gArdoNew.SpeedLimit3OffDelayMs, gArdo_Velomance3Hz,
            gArdo_Velomance3Kp,          gArdo_OldSpeedLimit3ONHz, static_cast<Real>(gArdoNew.SpeedLimit3Apps1Dig)};
  }
  static std::string Four(const NewIds& i) {
    return UiTest_Text(i.onHz) + " " + UiTest_Text(i.offHz) + " " + UiTest_Text(i.onDelay) + " " +
           UiTest_Text(i.offDelay);
  }
};

TEST_F(SpeedLimitCapture, LiveSampleGivesTheLimitAndTheGains) {
  Identify("ardo-s2-speeds-pct");
  ASSERT_EQ(gPfArdo_PctThrottleEnabled, 1);
  ASSERT_EQ(gPfArdo_ForwAndRevSpeedsForSpeeds18, 1);
  Run(ArdoSpd34_Screen, {[] {
                           UiTest_Click(k34[0].capture);
                           EXPECT_TRUE(Msg_Recorded().empty()) << Texts()[0];
                           // The 100 Hz sample gives On as 95 percent of it, 95 Hz, and Off as 90
                           // percent of On, 85.5 Hz. Both delays become 100.
                           EXPECT_EQ(Four(k34[0]), "95.000 85.500 100.000 100.000");
                           UiTest_Click(k34[0].algorithm);
                           UiTest_Click(k34[0].capture);
                           // With the algorithm on, the same sample fills the boxes with the full
                           // 100 Hz and the three gains instead.
                           EXPECT_EQ(Four(k34[0]), "100.000 611.680 184.151 274.281");
                         },
                         [] { UiTest_Key(UiKey_Escape); }});
  EXPECT_EQ(gArdoNew.SpeedLimit3Apps1Dig, 500);
  // The counts left above the captured pedal position: 921 - 500 = 421. A pedal at 921 leaves
  // none, which is the case without gains in the failure test.
  EXPECT_EQ(gSpeedCalcAppsHeadroom, 421);
  EXPECT_EQ(gArdo_Velomance3Hz, 100);
  EXPECT_NEAR(static_cast<double>(gArdo_Velomance3Kp), 611.680, 5e-4);
  EXPECT_NEAR(static_cast<double>(gArdo_Velomance3Ki), 184.151, 5e-4);
  EXPECT_NEAR(static_cast<double>(gArdo_Velomance3Kd), 274.281, 5e-4);
  EXPECT_NEAR(static_cast<double>(gArdo_OldSpeedLimit3OFFHz), 85.5, 1e-4);
}

TEST_F(SpeedLimitCapture, WideBandAndReverseSetsOfSpeedsFiveAndSix) {
  Identify("ardo-s2-speeds-pct");
  gXds1WideBandSpeedSensorONEnabled = 1;
  gArdoNew.Xds2SeparateForwRevSpeedLimits[4].On = 1;
  Run(ArdoSpd56_Screen, {[] {
                           UiTest_Click(k56[0].capture);
                           // With the wide-band input the period stands for a quarter of the
                           // frequency, so 625 ticks are 400 Hz, and 95 percent of that is 380.
                           EXPECT_EQ(UiTest_Text(k56[0].onHz), "380.000");
                           UiTest_Click(0x720);  // "Captr Rev 5"
                           EXPECT_TRUE(Msg_Recorded().empty()) << Texts()[0];
                           EXPECT_EQ(UiTest_Text(0x73B), "380.000");
                         },
                         [] { UiTest_Key(UiKey_Escape); }});
  // The tuning frequency is the full 400 Hz, yet Kp equals that of the 100 Hz capture above.
  EXPECT_EQ(gArdo_Xds2Velomance5Hz, 400);
  EXPECT_NEAR(static_cast<double>(gArdo_Xds2Velomance5Kp), 611.680, 5e-4) << "the gains of the base frequency";
  EXPECT_EQ(gArdo_RevVelomancePreserve[4][0], 400);
  // The reverse capture keeps its pedal count in the set entries, at index 4 for speed 5.
  EXPECT_EQ(gArdoNew.Xds2SpeedSetEntries.Entries[4].Apps1Dig, 500);
}

TEST_F(SpeedLimitCapture, FailuresChangeNothing) {
  struct Case {
    const char* name;
    // Run after Identify, which sets the live sample, the pedal volts and the conversion factor
    // and would otherwise undo the fault.
    std::function<void()> fault;
    // Compared as a prefix, so an empty string accepts whatever text the box has and just the
    // number of boxes is checked.
    const char* message;  // the one box begins so; nullptr: no box
    size_t boxes = 1;     // a wrong echo: the link's box and its dump of the reply
  };
  // A failed exchange: the link's box alone, the capture adds none.
  const char* const silent = "Corvan is not responding - ";
  const Case cases[] = {
      {"silent module-ID query", [] { Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways); }, silent},
      {"silent identification block", [] { Sim_InjectFault(SimFault_Silence, 2, kSimFaultAlways); }, silent},
      {"silent sample", [] { Sim_InjectFault(SimFault_Silence, 3, kSimFaultAlways); }, silent},
      {"short sample", [] { Sim_InjectFault(SimFault_ShortReply, 3, kSimFaultAlways); }, ""},
      {"wrong echo", [] { Sim_InjectFault(SimFault_WrongEcho, 3, kSimFaultAlways); }, "", 2},
      {"refused sample", [] { Sim_InjectFault(SimFault_ReplyCode, 3, kSimFaultAlways, 0x82); }, ""},
      {"period 0", [] { Sim_SetLiveSample(0x65, SimLiveSample{1991, 1000, 0}); },
       "Speed Sensor Capture Failed - No Speed Sensor Signal "},
      {"APPS1 at 921 counts", [] { Sim_SetLiveSample(0x65, SimLiveSample{4095, 1000, 625}); gWOTApps1V = 4.9L; },
       "Speed Sensor Capture Failed - Throttle Position Gives No Gains "},
      {"window closed without a capture", [] { gSpeedConvMul = 256; }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Identify("ardo-s2-speeds-pct");
    // The exchanges are counted from here: the capture asks for the module ID, then the
    // identification block, then the sample, which is why the faults name 1, 2 and 3.
    c.fault();
    // What the opening's refresh left is what must stay.
    static std::vector<Real> before;
    std::vector<std::function<void()>> steps = {[] {
      // Taken in the first step, after the screen has opened, because opening may itself clip or
      // fill fields.
      before = Speed3();
      UiTest_Click(k34[0].capture);
    }};
    // The fault has already run, so this sees the factor set by the last case. The extra step
    // closes the tuning window before the results are checked.
    if (gSpeedConvMul != 0) steps.push_back([] { UiTest_Click(0x1714); });  // "Exit" of the tuning window
    steps.push_back([&c] {
      if (c.message == nullptr) {
        EXPECT_TRUE(Msg_Recorded().empty()) << Texts()[0];
      } else {
        ASSERT_EQ(Texts().size(), c.boxes) << ::testing::PrintToString(Texts());
        EXPECT_EQ(Texts().front().rfind(c.message, 0), 0u) << Texts().front();
      }
      EXPECT_EQ(Speed3(), before);
      UiTest_Key(UiKey_Escape);
    });
    Run(ArdoSpd34_Screen, steps);
    // Equality with the snapshot would also hold for an infinity present in both, so the values
    // are checked to be finite as well.
    for (Real v : Speed3()) EXPECT_TRUE(std::isfinite(v));
    Sim_Stop();
  }
}

}  // namespace
