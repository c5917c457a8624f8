// "Trans Brake": the PWM timer's frequency, period and duty, the speeds as
// they are taken, the start-up timer no module holds, the greying by engine
// and trans brake, and the timer through Save and Open.
#include <unistd.h>

#include <filesystem>

#include "screens/speed_config/trans_brake.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/files/settings_file.h"
#include "settings/module_state.h"

namespace {

class TransBrake : public TuningTest {
 protected:
  // Engine and trans brake on in both copies, 20 Hz both ways.
  static void BrakeOn() {
    for (TessarinSettings* s : {&gTessCur, &gTessNew}) {
      s->TransBrakeDlgEngineBrake = s->Xds1TransBrakeTurnedON = 1;
      s->Xds1TransBrakePWMFrequency = s->Xds1TransBrakePWMFrequency2 = 200;
    }
  }
};

TEST_F(TransBrake, FrequenciesAreLimitedAndGiveTheirPeriods) {
  struct Case {
    int box;
    const char* typed;
    const char* shown;
    uint16_t freq, period;
  };
  const Case cases[] = {
      {0x6B4, "0.5", "1.00", 10, 62499},     {0x6B4, "20", "20.00", 200, 3124},
      {0x6D1, "150", "120.00", 1200, 520},   {0x6D1, "-3", "1.00", 10, 62499},
      {0x6B4, "1e12", "120.00", 1200, 520},  {0x6D1, "12.34", "12.30", 123, 5080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    BrakeOn();
    Run(TransBrake_Dialog, {[&] { UiTest_Type(c.box, c.typed); },
                            [&] {
                              EXPECT_EQ(UiTest_Text(c.box), c.shown);
                              UiTest_Key(UiKey_Escape);
                            }});
    const bool reverse = c.box == 0x6B4;
    EXPECT_EQ(reverse ? gTessNew.Xds1TransBrakePWMFrequency : gTessNew.Xds1TransBrakePWMFrequency2, c.freq);
    EXPECT_EQ(reverse ? gTessNew.Xds1TransBrakePWMPeriodPR3 : gTessNew.Xds1TransBrakePWMPeriodPR32, c.period);
  }
}

TEST_F(TransBrake, DutyCyclesAreCountsOfThePeriod) {
  struct Case {
    std::vector<std::pair<int, const char*>> typed;  // box, text, in order
    uint16_t duty;
    const char* shown;
  };
  const Case cases[] = {
      {{{0x6B5, "50"}}, 1562, "49.98"},
      {{{0x6B5, "150"}}, 3125, "100.00"},
      {{{0x6B5, "-5"}}, 0, "0.00"},
      {{{0x6B5, "0"}}, 0, "0.00"},
      // Full duty stays full when the period shortens (not 199.94 %)...
      {{{0x6B5, "100"}, {0x6B4, "40"}}, 1563, "100.00"},
      // ...and a count within the new period is kept.
      {{{0x6B5, "50"}, {0x6B4, "40"}}, 1562, "99.94"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    BrakeOn();
    std::vector<std::function<void()>> steps;
    for (const auto& [box, text] : c.typed) steps.push_back([box = box, text = text] { UiTest_Type(box, text); });
    steps.push_back([&] {
      EXPECT_EQ(UiTest_Text(0x6B5), c.shown);
      UiTest_Key(UiKey_Escape);
    });
    Run(TransBrake_Dialog, steps);
    EXPECT_EQ(gTessNew.Xds1TransBrakeDutyCycle, c.duty);
  }
}

// The speeds are limited each on its own and held as periods of 16 us
// ticks: a typed speed becomes the speed of its nearest period, so the box
// shows what the module gets (1800 Hz is 34.7 ticks: 35, 1785.71 Hz). No
// module layout holds the start-up timer: both its boxes say so.
TEST_F(TransBrake, SpeedsAreLimitedAndHeldAsPeriodsAndTheTimerIsNotOffered) {
  BrakeOn();
  gTessCur.Xds1TransBrakeStartUpTimer = 250;
  gTessNew.Xds1TransBrakeStartUpTimer = 300;
  Run(TransBrake_Dialog, {[] {
                            for (int timer : {0x6AE, 0x6B8}) {
                              EXPECT_EQ(UiTest_Text(timer), "N/A");
                              EXPECT_FALSE(UiTest_Enabled(timer));
                            }
                            UiTest_Type(0x6B6, "0");
                          },
                          [] { UiTest_Type(0x6B7, "2000"); },
                          [] {
                            EXPECT_EQ(UiTest_Text(0x6B6), "1.00");
                            EXPECT_EQ(UiTest_Text(0x6B7), "1785.71");  // above the set speed: kept
                            UiTest_Type(0x6B6, "30");
                            EXPECT_EQ(UiTest_Text(0x6B6), "30.00");
                            UiTest_Key(UiKey_Escape);
                          }});
  EXPECT_NEAR(static_cast<double>(gTessNew.Xds1TransBrakeSetSpeedHz), 62500.0 / 2083, 1e-9);
  EXPECT_NEAR(static_cast<double>(gTessNew.Xds1TransBrakeResetSpeedHz), 62500.0 / 35, 1e-9);
  EXPECT_EQ(gTessNew.Xds1TransBrakeStartUpTimer, 300) << "kept as it was";
}

TEST_F(TransBrake, GreyingFollowsEngineAndTransBrake) {
  const std::vector<int> values = {0x6B4, 0x6B5, 0x6D1, 0x6D2, 0x6B6, 0x6B7, 0x6BC};
  struct Case {
    int32_t engine, trans;
    bool transBox, values;
  };
  const Case cases[] = {{0, 0, false, false}, {0, 1, false, false}, {1, 0, true, false}, {1, 1, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.engine << c.trans);
    gTessCur.TransBrakeDlgEngineBrake = gTessNew.TransBrakeDlgEngineBrake = c.engine;
    gTessCur.Xds1TransBrakeTurnedON = gTessNew.Xds1TransBrakeTurnedON = c.trans;
    Run(TransBrake_Dialog, {[&] {
      for (int side : {0, 1}) {  // Current, New
        const int engineBox = side ? 0x6BA : 0x6B9, transBox = side ? 0x6BE : 0x6BD, timer = side ? 0x6B8 : 0x6AE;
        EXPECT_TRUE(UiTest_Enabled(engineBox));
        EXPECT_FALSE(UiTest_Enabled(timer));
        EXPECT_EQ(UiTest_Enabled(transBox), c.transBox);
      }
      for (int id : values) EXPECT_EQ(UiTest_Enabled(id), c.values) << id;
      for (int id : {0x6AB, 0x6AC, 0x6CD, 0x6CE, 0x6AD, 0x6BF, 0x6BB}) EXPECT_EQ(UiTest_Enabled(id), c.values) << id;
      UiTest_Key(UiKey_Escape);
    }});
  }
  // Clicks on the New boxes grey again; trans brake stays ticked when
  // engine brake goes off.
  gTessNew.TransBrakeDlgEngineBrake = gTessNew.Xds1TransBrakeTurnedON = 0;
  Run(TransBrake_Dialog, {[&] { UiTest_Click(0x6BA); },
                          [&] {
                            EXPECT_TRUE(UiTest_Enabled(0x6BE));
                            EXPECT_FALSE(UiTest_Enabled(0x6B4));
                            UiTest_Click(0x6BE);
                          },
                          [&] {
                            for (int id : values) EXPECT_TRUE(UiTest_Enabled(id)) << id;
                            UiTest_Click(0x6BA);
                          },
                          [&] {
                            EXPECT_TRUE(UiTest_Checked(0x6BE));
                            EXPECT_FALSE(UiTest_Enabled(0x6BE));
                            for (int id : values) EXPECT_FALSE(UiTest_Enabled(id)) << id;
                            UiTest_Key(UiKey_Escape);
                          }});
  EXPECT_EQ(gTessNew.TransBrakeDlgEngineBrake, 0);
  EXPECT_EQ(gTessNew.Xds1TransBrakeTurnedON, 1);
}

// Opening limits the New frequencies and recomputes their periods; the
// Current column shows its own so limited, and the Current record keeps what
// the module sent.
TEST_F(TransBrake, OpeningLimitsNewFrequenciesAndShowsCurrentOnesLimited) {
  BrakeOn();
  gTessCur.Xds1TransBrakePWMFrequency = 0;
  gTessCur.Xds1TransBrakePWMPeriodPR3 = 7;
  gTessCur.Xds1TransBrakeDutyCycle = 31250;  // 50 % at 1 Hz
  gTessNew.Xds1TransBrakePWMFrequency2 = 5000;
  Run(TransBrake_Dialog, {[] {
    EXPECT_EQ(UiTest_Text(0x6AB), "1.00");
    EXPECT_EQ(UiTest_Text(0x6AC), "50.00");
    EXPECT_EQ(UiTest_Text(0x6D1), "120.00");
    UiTest_Key(UiKey_Escape);
  }});
  EXPECT_EQ(gTessCur.Xds1TransBrakePWMFrequency, 0);
  EXPECT_EQ(gTessCur.Xds1TransBrakePWMPeriodPR3, 7);
  EXPECT_EQ(gTessNew.Xds1TransBrakePWMPeriodPR32, 520);
}

// The settings file keeps the start-up timer, which the dialog leaves as
// it is.
TEST_F(TransBrake, TheStartUpTimerSurvivesTheDialogSaveAndOpen) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("corvan_transbrake_" + std::to_string(::getpid()) + ".txt");
  BrakeOn();
  gProducts = 0x2;
  gTessNew.Xds1TransBrakeStartUpTimer = 1234.5;
  Run(TransBrake_Dialog, {[] { UiTest_Key(UiKey_Escape); }});
  gSettingsFilePath = file.string();
  ASSERT_TRUE(SettingsFile_Save(file.string()));
  gTessCur.Xds1TransBrakeStartUpTimer = 0;
  ASSERT_TRUE(SettingsFile_Open(file.string(), 0));
  std::filesystem::remove(file);
  EXPECT_EQ(gTessCur.Xds1TransBrakeStartUpTimer, 1234.5L);
}

}  // namespace
