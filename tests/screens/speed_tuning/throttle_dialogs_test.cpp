// The throttle dialogs and the ramp dialogs that share their frame: values
// taken when a box is left, clipped to their limits; the columns' fillers
// (feature gates, N/A, limits applied to what the Current column shows,
// the Current record kept as read); a ramp time of
// 0 from a module or a file; the tuning dialog's fuel-saving ramp box.
#include <cmath>

#include "app/pages/throttle_fillers.h"
#include "foundation/format_mask.h"
#include "screens/speed_config/throttle_ramp_dialogs.h"
#include "screens/speed_tuning/throttle_ramp.h"
#include "screens/speed_tuning/throttle_tune.h"
#include "tuning_fixture.h"

namespace {

class ThrottleDialogs : public TuningTest {
 protected:
  static std::string Ramp(Real seconds) { return Format_Mask(std::fabs(gWOTApps1V - gIdleApps1V) / seconds, "####0.000"); }
};

// ---- The field rule, on every dialog of the frame ----

TEST_F(ThrottleDialogs, TakenValuesAreClippedToTheirLimits) {
  enum Module { Plain, Smoothing, WideBand };
  struct Case {
    const char* what;
    int (*open)(UiHandle);
    Module module;
    int id;
    const char* typed;
    const char* shown;
    const Real* field;
    int rampId;  // the box that shows the resulting ramp of a time, 0: none
  };
  const Case cases[] = {
      {"ramp: time above 65 s", ThrottleRamp_Dlg, Plain, 0x6A9, "100", "65.000", &gArdoNew.ThrottleRampTimeS, 0x6AB},
      {"ramp: time 0", ThrottleRamp_Dlg, Plain, 0x6A9, "0", "0.260", &gArdoNew.ThrottleRampTimeS, 0x6AB},
      {"ramp: time 0, smoothing", ThrottleRamp_Dlg, Smoothing, 0x6A9, "0", "0.050", &gArdoNew.ThrottleRampTimeS, 0x6AB},
      {"ramp: end speed", ThrottleRamp_Dlg, Plain, 0x6B5, "9999", "1950.000", &gArdoNew.ThrottleRampTurnOFFSpeedHz, 0},
      {"ramp: end speed, wide band", ThrottleRamp_Dlg, WideBand, 0x6B5, "9999", "7800.000",
       &gArdoNew.ThrottleRampTurnOFFSpeedHz, 0},
      {"ramp: end speed 0", ThrottleRamp_Dlg, Plain, 0x6B5, "0", "1.000", &gArdoNew.ThrottleRampTurnOFFSpeedHz, 0},
      {"tune: speed range", ThrottleTune_Dlg, Plain, 0x6B8, "99999", "1950.000", &gArdoNew.ThrottleTuning1SpeedRange1Hz, 0},
      {"tune: speed range, wide band", ThrottleTune_Dlg, WideBand, 0x6E2, "99999", "7800.000",
       &gArdoNew.ThrottleTuning3SpeedRange2Hz, 0},
      {"tune: speed range 0", ThrottleTune_Dlg, Plain, 0x6DD, "0", "1.000", &gArdoNew.ThrottleTuning2SpeedRange1Hz, 0},
      {"tune: throttle", ThrottleTune_Dlg, Plain, 0x6B7, "150", "100.000", &gArdoNew.ThrottleTuning1MaxThrottlePct, 0},
      {"tune: throttle below 0", ThrottleTune_Dlg, Plain, 0x6E4, "-5", "0.000", &gArdoNew.ThrottleTuning3MaxThrottlePct2, 0},
      {"single: time", ArdoThrottleRamp_Dialog, Plain, 0x6A9, "100", "65.000", &gArdoNew.ThrottleRampTimeS, 0x6AB},
      {"single: letters", ArdoThrottleRamp_Dialog, Smoothing, 0x6A9, "abc", "0.050", &gArdoNew.ThrottleRampTimeS, 0x6AB},
      {"6 speed: a time", ArdoThrottleRamp6_Dialog, Plain, 0x5F8, "100", "65.000",
       &gArdoNew.Xds2ThrottleRampRampTimeToSlowSpeed1, 0x5F6},
      {"6 speed: the 0-speed time", ArdoThrottleRamp6_Dialog, Plain, 0x650, "0", "0.260",
       &gArdoNew.Xds2ThrottleRampRampTimeToSlow0Speed, 0x651},
      {"fuel: margin", FuelThrottleRamp_Dialog, Plain, 0x7BD, "120", "100.000",
       &gArdoNew.ThrottleRampMarginingForThrottleTuneRang, 0},
      {"fuel: threshold below 0", FuelThrottleRamp_Dialog, Plain, 0x7BA, "-5", "0.000",
       &gArdoNew.ThrottleRampAPSSThresholdForMarginingPct, 0},
      {"fuel: time", FuelThrottleRamp_Dialog, Plain, 0x6A9, "100", "65.000", &gArdoNew.ThrottleRampTimeS, 0x6AB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ThrottleFeatures();
    gPfArdo_Gen2SmoothingMirror = c.module == Smoothing ? 1 : 0;
    gPfArdo_ElectricForkLift = c.module == WideBand ? 1 : 0;
    Run(c.open, {[&] { UiTest_Type(c.id, c.typed); },
                 [&] {
                   EXPECT_EQ(UiTest_Text(c.id), c.shown);
                   EXPECT_EQ(Format_Mask(*c.field, "####0.000"), c.shown);
                   if (c.rampId != 0) {
                     EXPECT_EQ(UiTest_Text(c.rampId), Ramp(*c.field));
                   }
                   UiTest_Key(UiKey_Escape);
                 }});
  }
}

// A time of 0 can only come from a module or a file: its ramp has no value.
TEST_F(ThrottleDialogs, AStoredTimeOfZeroShowsNotApplicable) {
  struct Case {
    const char* what;
    int (*open)(UiHandle);
    int curRamp, newRamp;
  };
  const Case cases[] = {
      {"throttle ramp", ThrottleRamp_Dlg, 0x6AA, 0x6AB},
      {"single", ArdoThrottleRamp_Dialog, 0x6AA, 0x6AB},
      {"fuel", FuelThrottleRamp_Dialog, 0x6AA, 0x6AB},
      {"6 speed", ArdoThrottleRamp6_Dialog, 0x603, 0x5F6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ThrottleFeatures();
    for (ArdoSettings* s : {&gArdoCur, &gArdoNew}) s->ThrottleRampTimeS = s->Xds2ThrottleRampRampTimeToSlowSpeed1 = 0;
    gThrottleRampRateVps = 7;
    Run(c.open, {[&] {
      EXPECT_EQ(UiTest_Text(c.curRamp), "N/A");
      EXPECT_EQ(UiTest_Text(c.newRamp), "N/A");
      UiTest_Key(UiKey_Escape);
    }});
    EXPECT_EQ(gThrottleRampRateVps, 0);
  }
}

// ---- The throttle ramp ----

TEST_F(ThrottleDialogs, RampFillersShowTheRampAndFollowTheEnableBox) {
  ThrottleFeatures();
  gArdoCur.ThrottleRampTurnOFFSpeedHz = 2500;  // above the module's 1950
  gArdoNew.ThrottleRampTurnOFFSpeedHz = 2500;
  gArdoNew.ThrottleRampForSpeed2Disabled = 1;
  gWOTApps1V = 0.5L;  // an inverted pedal: the same ramp
  gIdleApps1V = 4.5L;
  Run(ThrottleRamp_Dlg, {[] {
                           EXPECT_EQ(UiTest_Text(0x6AA), "2.000");
                           EXPECT_EQ(UiTest_Text(0x6AB), "2.000");
                           EXPECT_EQ(UiTest_Text(0x6B4), "1950.000");
                           EXPECT_EQ(UiTest_Text(0x6B5), "2500.000");  // the New filler clips nothing
                           EXPECT_TRUE(UiTest_Checked(0x6BE));
                           UiTest_Click(0x5E3);
                         },
                         [] {
                           for (int id : {0x6A9, 0x6B5, 0x6AB}) {
                             EXPECT_EQ(UiTest_Text(id), "N/A") << id;
                             EXPECT_FALSE(UiTest_Enabled(id)) << id;
                           }
                           EXPECT_FALSE(UiTest_Checked(0x6BE));
                           EXPECT_FALSE(UiTest_Enabled(0x6BE));
                           UiTest_Click(0x5E3);
                         },
                         [] {
                           EXPECT_EQ(UiTest_Text(0x6A9), "2.000");
                           EXPECT_TRUE(UiTest_Checked(0x6BE));  // the stored flag, unchanged
                           UiTest_Click(0x5E2);                 // a Current box: nothing changes
                         },
                         [] {
                           EXPECT_TRUE(UiTest_Checked(0x5E2));
                           UiTest_Key(UiKey_Escape);
                         }});
  EXPECT_EQ(gArdoCur.ThrottleRampTurnOFFSpeedHz, 2500);  // shown at the ceiling, kept as read
  EXPECT_EQ(gArdoCur.ThrottleRampLimitEnabled, 1);
  EXPECT_EQ(gArdoNew.ThrottleRampForSpeed2Disabled, 1);
}

TEST_F(ThrottleDialogs, RampWithoutTheFeatureClearsTheNewFlagAndShowsNothing) {
  ThrottleFeatures();
  gPfArdo_ThrottleRampLimit = 0;
  Run(ThrottleRamp_Dlg, {[] {
    for (int id : {0x5E2, 0x5E3, 0x6BA, 0x6BD}) {
      EXPECT_FALSE(UiTest_Checked(id)) << id;
      EXPECT_FALSE(UiTest_Enabled(id)) << id;
    }
    for (int id : {0x6A8, 0x6A9, 0x6B4, 0x6B5, 0x6AA, 0x6AB}) EXPECT_EQ(UiTest_Text(id), "N/A") << id;
    UiTest_Key(UiKey_Escape);
  }});
  EXPECT_EQ(gArdoCur.ThrottleRampLimitEnabled, 1);  // shown unchecked, kept as read
  EXPECT_EQ(gArdoNew.ThrottleRampLimitEnabled, 0);
}

// ---- The throttle tuning ----

TEST_F(ThrottleDialogs, TuneFillersApplyTheGatesAndTheCurrentLimits) {
  ThrottleFeatures();
  gPfArdo_DuneValeSAEJ1939CAN = 0;
  for (ArdoSettings* s : {&gArdoCur, &gArdoNew}) s->ThrottleTuningIsSpeedLimitIndependent = 1;
  gArdoCur.ThrottleTuning1MaxThrottlePct2 = -5;
  gArdoCur.ThrottleTuning3SpeedRange1Hz = 3000;
  gArdoNew.ThrottleTuning2Enabled = 0;
  gArdoNew.ThrottleTuning2SpeedRange1Hz = 321;
  Run(ThrottleTune_Dlg, {[] {
                           EXPECT_EQ(UiTest_Text(0x6B4), "0.000");
                           EXPECT_EQ(UiTest_Text(0x6D6), "1950.000");
                           EXPECT_TRUE(UiTest_Shown(kThrottleTuneIdAtLimitNote)) << "the values at their limits";
                           for (int id : {0x6DD, 0x6DF, 0x6E1, 0x6E3}) {
                             EXPECT_EQ(UiTest_Text(id), "N/A") << id;
                             EXPECT_FALSE(UiTest_Enabled(id)) << id;
                           }
                           for (int id : {0x6E5, 0x6E6, 0x6E7, 0x6E8}) {
                             EXPECT_FALSE(UiTest_Checked(id)) << id;
                             EXPECT_FALSE(UiTest_Enabled(id)) << id;
                           }
                           UiTest_Click(0x6C3);
                         },
                         [] {
                           EXPECT_EQ(UiTest_Text(0x6DD), "321.000");
                           UiTest_Type(0x6E1, "100");  // range 2 below range 1: taken as typed
                         },
                         [] {
                           EXPECT_EQ(UiTest_Text(0x6E1), "100.000");
                           UiTest_Click(0x703);
                         }});
  // The Current column showed the limits; the Current record keeps what
  // was read.
  EXPECT_EQ(gArdoCur.ThrottleTuning1MaxThrottlePct2, -5);
  EXPECT_EQ(gArdoCur.ThrottleTuning3SpeedRange1Hz, 3000);
  EXPECT_EQ(gArdoCur.ThrottleTuningIsSpeedLimitIndependent, 1);
  EXPECT_EQ(gArdoNew.ThrottleTuningIsSpeedLimitIndependent, 0);
  EXPECT_EQ(gArdoNew.ThrottleRampLimitEnabled, 1);  // shown unchecked, not cleared
  EXPECT_EQ(gArdoNew.ThrottleTuning2Enabled, 1);

  // Every Current value within its limits: no note.
  gArdoCur.ThrottleTuning1MaxThrottlePct2 = 5;
  gArdoCur.ThrottleTuning3SpeedRange1Hz = 300;
  Run(ThrottleTune_Dlg, {[] {
        EXPECT_FALSE(UiTest_Shown(kThrottleTuneIdAtLimitNote));
        UiTest_Click(0x703);
      }});
}

// "Throttle Ramps 2, 3" opens the fuel-saving ramp and then shows its New
// enable flag as that dialog left it, whatever the click did to the box.
TEST_F(ThrottleDialogs, RampsBoxShowsWhatTheFuelSavingDialogLeft) {
  ThrottleFeatures();
  Run(ThrottleTune_Dlg, {[] {
                           EXPECT_TRUE(UiTest_Checked(0x6E8));
                           UiTest_Click(0x6E8);
                         },
                         [] {
                           EXPECT_EQ(UiTest_Caption(), "DuneVale - Throttle Ramp");
                           UiTest_Click(0x5E3);  // the ramp off
                         },
                         [] { UiTest_Key(UiKey_Escape); },
                         [] {
                           EXPECT_EQ(UiTest_Caption(), "Ardo1 - Throttle Tuning");
                           EXPECT_FALSE(UiTest_Checked(0x6E8));
                           UiTest_Click(0x6E8);
                         },
                         [] { UiTest_CloseBox(); },  // closed without a change: still off
                         [] {
                           EXPECT_FALSE(UiTest_Checked(0x6E8));
                           UiTest_Key(UiKey_Escape);
                         }});
  EXPECT_EQ(gArdoNew.ThrottleRampLimitEnabled, 0);
}

}  // namespace
